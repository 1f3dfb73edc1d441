#pragma once

// The dialog "Bayar Tagihan" (FormBayar): records one customer payment against one sales
// contract in Kavera. The cashier types the amount received, which the form spreads over the
// contract's unpaid terms in schedule order, or ticks terms and types an amount per term; picks
// the date, the method, the receiving account (one of the project's own), a giro/cheque number
// when the method needs one, the receipt number and a note. Contracts whose payments Kavera must
// record itself (VAT, an active fine) and inconsistent input are refused before anything is sent.
// The save asks for a confirmation, takes a fresh voucher number, posts the payment and makes sure
// Kavera kept the receipt number. A post that got no answer in time is looked up by its voucher
// number before anything is posted again, so that one payment is never recorded twice.
//
//   QCoro::Task<bool> t = FormBayar::buka(this, api, kontrak, proyek);
//   const bool disimpan = co_await std::move(t);   // true: saved; false: left without saving

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "models/bayar.h"
#include "models/bayar_form.h"
#include "models/booking.h"
#include "models/format_kwt.h"
#include "models/master.h"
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
class GarisTipis;
class IsianKwt;
class KakiSimpan;
class KotakCentang;
class MunculAnak;
class PickerField;
class SegmenPil;
class SummaryRow;
class TeksIsian;
class TeksTema;
class Tombol;

class IsianForm;

// One listed unpaid term: the tick box, the title and its due date, the balance and what was paid,
// and the amount field "Dibayar" (enabled while the term is ticked and no save runs).
class BarisTermin : public QWidget {
    Q_OBJECT

public:
    BarisTermin(const TerminTagihan &termin, TeksIsian &nominal, bool terakhir, bool sempit,
                std::function<void(bool)> centang, std::function<void(const QString &)> ubah,
                QWidget *parent = nullptr);

    const TerminTagihan &termin() const { return _termin; }
    void setKeadaan(bool dicentang, bool aktif);
    bool dicentang() const;
    QWidget *kotakCentang() const;
    IsianForm *fieldNominal() const { return _field; }
    TeksTema *teksInfo() const { return _info; }
    // The title, the information line and the two amounts as shown.
    QStringList teksTampil() const;

private:
    TerminTagihan _termin;
    KotakCentang *_centang = nullptr;
    TeksTema *_judul = nullptr;
    TeksTema *_info = nullptr;
    TeksTema *_sisa = nullptr;
    TeksTema *_terbayar = nullptr;
    IsianForm *_field = nullptr;
};

class FormBayar : public FormTermin {
    Q_OBJECT

public:
    FormBayar(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek, QPointer<DialogMotion> dialog,
              QWidget *parent = nullptr);
    ~FormBayar() override;

    // Opens the form over the window of `konteks` (a tap outside does not close it); it closes
    // with the page of `konteks`. true only after a successful save.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                  Proyek proyek);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The post of a new payment: the client's createPembayaran (tests put one with a shorter
    // time-out).
    using BuatPembayaran = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static BuatPembayaran &buatPembayaran();

    const IsianBayar &isian() const { return _isian; }
    SegmenPil *pilihMode() const { return _pilihMode; }
    const QList<BarisTermin *> &barisTermin() const { return _baris; }
    // The row of a term, or nullptr when it is not listed.
    BarisTermin *baris(const QString &id) const;

    void setMode(ModeTermin mode);

private:
    QString _proyekId() const override { return _proyek.id; }
    QCoro::Task<std::function<void()>> _bacaRekam() override;
    HasilBersama<FormatKwt> _formatKwtBaru() override;
    void _bangunJudul(QWidget *isi, QVBoxLayout *v) override;
    bool _adaTermin() const override { return !_isian.belumLunas().isEmpty(); }
    void _bangunBaris() override;
    void _ketikTotal(const QString &teks) override;
    void _ketikNominal(const QString &id, const QString &teks) override { _isian.ketikNominal(id, teks); }
    void _centangTermin(const QString &id, bool centang) override { _isian.centang(id, centang); }
    void _lunasiTermin() override;
    QString _teksTotal() const override { return _isian.total(); }
    QString _teksNominal(const QString &id) const override { return _isian.nominal(id); }
    void _perbaruiTermin(bool bebas) override;
    qint64 _jumlahRupiah() const override { return _isian.totalSen() / 100; }
    std::optional<QString> _masalahIsian() const override;
    QString _keteranganOtomatis() const override;
    QCoro::Task<QString> _mintaNomor(const Rekening &rekening, const QDate &tanggal) const override;
    QString _teksKonfirmasi() const override;
    QCoro::Task<bool> _tanya(QString judul, QString teks) override;
    SimpanUang _siapkanSimpan(const MetodeBayar &metode, const Rekening &rekening) override;

    KontrakBayar _kontrak;
    Proyek _proyek;
    FormatKwt _format;
    IsianBayar _isian;

    SegmenPil *_pilihMode = nullptr;
    QList<BarisTermin *> _baris;
};

} // namespace lotwise
