#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace lotwise {

// The text of one input field: the form's field edits it, the record reads and sets it.
// Listeners are told (synchronously) after every change of the text. Copying or moving a
// TeksIsian copies the text only; the listeners stay with the original.
class TeksIsian {
public:
    TeksIsian() = default;
    explicit TeksIsian(QString teks)
        : _teks(std::move(teks))
    {
    }
    TeksIsian(const TeksIsian &lain)
        : _teks(lain._teks)
    {
    }
    TeksIsian &operator=(const TeksIsian &lain);
    TeksIsian(TeksIsian &&lain) noexcept
        : _teks(std::move(lain._teks))
    {
    }
    TeksIsian &operator=(TeksIsian &&lain) noexcept;
    ~TeksIsian() = default;

    const QString &teks() const { return _teks; }
    // Replaces the whole text; listeners are told only when it differs.
    void setTeks(const QString &teks);
    void kosongkan() { setTeks(QString()); }

    // Adds a listener; the returned key removes it with berhentiDengar.
    int dengar(std::function<void()> pendengar);
    void berhentiDengar(int kunci);
    // Releases the text: drops every listener (the text itself stays readable).
    void lepas() { _pendengar.clear(); }
    qsizetype jumlahPendengar() const { return _pendengar.size(); }

private:
    void beriTahu();

    QString _teks;
    QList<std::pair<int, std::function<void()>>> _pendengar;
    int _kunciBerikut = 1;
};

} // namespace lotwise
