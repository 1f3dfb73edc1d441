#pragma once

// The dialog "Bayar Titipan" (FormBayarTitipan): records one deposit payment of one contract in
// Kavera. The amount typed is spread over the unpaid deposit terms in schedule order, or the
// cashier ticks terms and types each term's amount; picks the date, the method, the receiving
// account, a giro/cheque number when the method needs one, the receipt number and a note. The
// save asks for a confirmation, takes a fresh voucher number from the deposit numbering, posts
// the payment and checks that Kavera kept the receipt number (a missing one is reported, not
// corrected). A post that got no answer in time is looked up by its voucher number before
// anything is posted again, so that one payment is never recorded twice.
//
//   QCoro::Task<bool> t = FormBayarTitipan::buka(this, kontrak, api);
//   const bool disimpan = co_await std::move(t);   // true: saved; false: left without saving

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/format_kwt.h"
#include "models/titipan.h"
#include "models/titipan_form.h"
#include "screens/halaman/form_termin.h"
#include "services/kavera_api.h"
#include "services/simpan_uang.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class DateField;
class DialogMotion;
class FieldTotal;
class IsianKwt;
class KakiSimpan;
class KontrolKlik;
class MunculAnak;
class PickerField;
class SummaryRow;
class TeksIsian;
class TeksTema;
class Tombol;

class IsianForm;

// One unpaid deposit term of the form: the tick box, the title and its due date, the remaining
// and what the term holds, and the amount field "Dibayar" (usable while the term is ticked and
// no save runs).
class BarisTerminTitipan : public QWidget {
    Q_OBJECT

public:
    BarisTerminTitipan(const TerminTitipan &termin, TeksIsian &nominal, bool terakhir, bool sempit,
                       std::function<void(bool)> centang, std::function<void(const QString &)> ubah,
                       QWidget *parent = nullptr);

    const TerminTitipan &termin() const { return _termin; }
    void setKeadaan(bool dicentang, bool aktif);
    bool dicentang() const;
    KontrolKlik *kotakCentang() const { return _centang; }
    IsianForm *fieldNominal() const { return _field; }
    // The title, the due line and the two amounts as shown (narrow: the joined line).
    QStringList teksTampil() const;

private:
    TerminTitipan _termin;
    KontrolKlik *_centang = nullptr;
    TeksTema *_judul = nullptr;
    TeksTema *_info = nullptr;
    QWidget *_uang = nullptr;
    QStringList _teks;
    IsianForm *_field = nullptr;
};

class FormBayarTitipan : public FormTermin {
    Q_OBJECT

public:
    FormBayarTitipan(KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                     QWidget *parent = nullptr);
    ~FormBayarTitipan() override;

    // Opens the form over the window of `konteks` (a tap outside does not close it); it closes
    // with the page of `konteks`. true only after a saved payment.
    static QCoro::Task<bool> buka(QWidget *konteks, KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The post of a new deposit payment: the client's createPembayaranTitipan (tests put one with
    // a shorter time-out).
    using BuatTitipan = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static BuatTitipan &buatTitipan();
    // The clock of the payment time (tests put a fixed one).
    static std::function<QDateTime()> &jam();
    // The message after a save: the window, the text and how long it stays (tests watch it).
    using TampilPesan = std::function<void(QWidget *, const QString &, int)>;
    static TampilPesan &tampilPesan();

    const IsianTitipan &isian() const { return _isian; }
    const QList<BarisTerminTitipan *> &barisTermin() const { return _baris; }
    BarisTerminTitipan *baris(const QString &id) const;

private:
    QString _proyekId() const override;
    QCoro::Task<std::function<void()>> _bacaRekam() override;
    HasilBersama<FormatKwt> _formatKwtBaru() override;
    void _bangunJudul(QWidget *isi, QVBoxLayout *v) override;
    bool _adaTermin() const override { return !_isian.belumLunas().isEmpty(); }
    void _bangunBaris() override;
    void _ketikTotal(const QString &teks) override { _isian.ketikTotal(teks); }
    void _ketikNominal(const QString &id, const QString &teks) override { _isian.ketikNominal(id, teks); }
    void _centangTermin(const QString &id, bool centang) override { _isian.centang(id, centang); }
    void _lunasiTermin() override { _isian.lunasi(); }
    QString _teksTotal() const override { return _isian.total(); }
    QString _teksNominal(const QString &id) const override { return _isian.nominal(id); }
    void _perbaruiTermin(bool bebas) override;
    qint64 _jumlahRupiah() const override { return _isian.jumlah(); }
    std::optional<QString> _masalahIsian() const override;
    QString _keteranganOtomatis() const override;
    QCoro::Task<QString> _mintaNomor(const Rekening &rekening, const QDate &tanggal) const override;
    QString _teksKonfirmasi() const override;
    QCoro::Task<bool> _tanya(QString judul, QString teks) override;
    SimpanUang _siapkanSimpan(const MetodeBayar &metode, const Rekening &rekening) override;
    void _tampilPesan(QWidget *tuan, const QString &teks, int ms) override;

    KontrakTitipan _kontrak;
    IsianTitipan _isian;
    QList<BarisTerminTitipan *> _baris;
};

} // namespace lotwise
