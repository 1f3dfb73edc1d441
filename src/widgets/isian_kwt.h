#pragma once

// The receipt-number field of the forms that record money received. The page gives it the
// project's receipt-number format and the numbers in use (services/format_kwt_proyek reads the
// format); the field reads nothing itself.
//
// The cashier types only the running number; the field shows under it the number that saving
// will store, built from the project's pattern and the transaction date, and offers the next
// running number after the highest one in use. The field only shows and edits the text: the
// form that holds it builds the number with FormatKwt::susun when it saves.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/format_kwt.h"
#include "models/master.h"
#include "utils/hasil_bersama.h"

class QLineEdit;

namespace lotwise {

class TeksIsian;
class TeksTema;
class Tombol;

class IsianKwt : public QWidget {
    Q_OBJECT

public:
    // `teks` holds what the cashier types and must outlive the field. The format and the
    // numbers in use are awaited once, here; later handles are not followed. An empty handle
    // counts as a failed one: the field then works without a format.
    IsianKwt(TeksIsian &teks, HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai, QDate tanggal,
             bool aktif, QWidget *parent = nullptr);
    ~IsianKwt() override;

    // The transaction date (the month and year of the number shown).
    void setTanggal(const QDate &tanggal);
    const QDate &tanggal() const { return _tanggal; }
    // Whether the field takes input (off while the form saves).
    void setAktif(bool aktif);
    bool aktif() const { return _aktif; }

    // Whether the format and the numbers in use have both arrived.
    bool dimuat() const { return _format.has_value(); }
    // The loaded format, if any.
    const std::optional<FormatKwt> &format() const { return _format; }
    // The proposal of the next running number, if any.
    const std::optional<NomorBerikut> &saran() const { return _saran; }

    // What the field shows now.
    QString hint() const;
    QString keterangan() const;
    // True while text is typed: the caption is drawn emphasised.
    bool keteranganTegas() const;
    bool tombolTampil() const;

    QLineEdit *lineEdit() const { return _edit; }
    Tombol *tombolBerikutnya() const { return _berikut; }
    TeksTema *teksKeterangan() const { return _keterangan; }

    // As "Pakai berikutnya" does: the next running number replaces the typed text.
    void pakaiBerikutnya();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The format and the numbers in use have arrived, or failed.
    void dimuatSelesai();

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _muat(HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai);
    void _diketik(const QString &teks);
    void _segarkan();
    void _terapkanGaya();
    void _letakkan();

    TeksIsian *_sumber;
    int _kunciDengar = 0;
    QMetaObject::Connection _pantauFokus;
    QDate _tanggal;
    bool _aktif = true;
    bool _menulis = false;
    std::optional<FormatKwt> _format;
    std::optional<NomorBerikut> _saran;
    QWidget *_kotak = nullptr;
    QLineEdit *_edit = nullptr;
    Tombol *_berikut = nullptr;
    TeksTema *_keterangan = nullptr;
};

} // namespace lotwise
