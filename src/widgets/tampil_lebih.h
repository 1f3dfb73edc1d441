#pragma once

// The show-more footer under long lists shown in slices: "Menampilkan 60 dari 250 kontrak",
// a button for the next hundred and, when more than a hundred are left, one for all of them.
// The screen keeps the number shown; the footer only reports the new number through onTampil.

#include <QWidget>

#include <functional>

namespace lotwise {

class TampilLebih : public QWidget {
    Q_OBJECT

public:
    // How many rows each press adds.
    static constexpr qint64 kLangkah = 100;
    // How many rows the screens start with.
    static constexpr qint64 kAwal = 60;

    TampilLebih(qint64 tampil, qint64 total, const QString &satuan, std::function<void(qint64)> onTampil,
                QWidget *parent = nullptr);

    // Whether the footer shows anything (tampil below total).
    bool ada() const { return _tampil < _total; }
    // "Menampilkan <tampil> dari <total> <satuan>".
    QString teks() const;
    // The number of rows the next press adds: the smaller of what is left and 100.
    qint64 berikut() const;

private:
    qint64 _tampil;
    qint64 _total;
    QString _satuan;
    std::function<void(qint64)> _onTampil;
};

} // namespace lotwise
