#pragma once

// SaranField: a text field with a briefcase icon and a drop-down arrow, bound to a TeksIsian
// (models/penjualan.h); while it has the focus, the suggestions matching its text hang below it
// in a raised card in the window. Every change of its text by the user, typed or chosen from the
// list, runs the berubah callback; a locked field takes no input and shows no list. The
// TeksIsian must outlive the field.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lotwise {

class TeksIsian;

// The suggestions offered for a typed text: those containing the trimmed, lower-cased text (all
// when it is empty), in list order, at most `maks`.
QStringList saranCocok(const QStringList &saran, const QString &teks, int maks = 8);

class SaranField : public QWidget {
    Q_OBJECT

public:
    SaranField(TeksIsian &teks, const QString &label, QStringList saran, QWidget *parent = nullptr);
    ~SaranField() override;

    // Runs after every change of the text by the user.
    void setBerubah(std::function<void()> berubah);
    void setTerkunci(bool terkunci);
    bool terkunci() const { return _terkunci; }
    void setSaran(const QStringList &saran);

    QLineEdit *lineEdit() const { return _edit; }
    // The suggestions offered for the text now in the field.
    QStringList saranTampil() const;
    // True while the list is shown.
    bool daftarTerbuka() const;
    QWidget *daftar() const;
    // As choosing a suggestion does.
    void pilih(const QString &saran);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void _diketik(const QString &teks);
    void _perbaruiDaftar();
    void _tutupDaftar();
    void _letakkanDaftar();
    void _ikutiLeluhur();
    void _terapkanGaya();

    TeksIsian *_sumber;
    int _kunciDengar = 0;
    QStringList _saran;
    std::function<void()> _berubah;
    bool _terkunci = false;
    bool _menulis = false;
    bool _sembunyi = false; // the list stays closed after a choice until the next edit
    QWidget *_kotak = nullptr;
    QLineEdit *_edit = nullptr;
    QPointer<QWidget> _daftar;
    QList<QPointer<QObject>> _leluhur;
};

} // namespace lotwise
