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

class FormBayarTitipan : public KerangkaDialog {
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

    static constexpr int kLebar = 860;

    // ---- state
    bool memuat() const { return !_dimuat && !_galatMuat; }
    bool dimuat() const { return _dimuat; }
    const std::optional<QString> &galatMuat() const { return _galatMuat; }
    const IsianTitipan &isian() const { return _isian; }
    const QDate &tanggal() const { return _tanggal; }
    const std::optional<MetodeBayar> &metode() const { return _metode; }
    const std::optional<Rekening> &rekening() const { return _rekening; }
    const QList<MetodeBayar> &daftarMetode() const { return _daftarMetode; }
    const QList<Rekening> &daftarRekening() const { return _daftarRekening; }
    QString giro() const;
    QString keterangan() const;
    QString kuitansi() const;
    bool keteranganDiubah() const { return _ketDiubah; }
    // The tile's text: "Memuat…", the voucher number or "Tidak dapat diambil".
    QString teksNomorBukti() const;
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galatSimpan() const { return _galatSimpan; }
    // The first failing check, if any.
    std::optional<QString> masalah() const;
    // The voucher number of a post that got no answer in time and is looked up before the next.
    std::optional<QString> nomorTakPasti() const;
    // How many voucher-number previews have ended (tests wait for them).
    int pratinjauSelesai() const { return _pratinjauSelesai; }

    // ---- parts
    QWidget *fieldTotal() const;
    QLineEdit *editTotal() const;
    Tombol *tombolLunasi() const;
    const QList<BarisTerminTitipan *> &barisTermin() const { return _baris; }
    BarisTerminTitipan *baris(const QString &id) const;
    TeksTema *teksKosong() const { return _teksKosong; }
    DateField *fieldTanggal() const { return _bagian.tanggal; }
    PickerField *fieldMetode() const { return _bagian.metode; }
    PickerField *fieldRekening() const { return _bagian.rekening; }
    MunculAnak *munculGiro() const { return _bagian.munculGiro; }
    IsianForm *fieldGiro() const { return _bagian.giro; }
    IsianKwt *fieldKwt() const { return _bagian.kwt; }
    IsianForm *fieldKeterangan() const { return _bagian.keterangan; }
    SummaryRow *barisTotal() const { return _bagian.total; }
    TeksTema *teksGalat() const { return _bagian.galat; }
    TeksTema *teksMasalah() const { return _teksMasalah; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    void setTanggal(const QDate &tanggal);
    void pilihMetode(const QString &id);
    void pilihRekening(const QString &id);
    void lunasi();
    QCoro::Task<void> simpan();

Q_SIGNALS:
    // Something the form shows changed (a load, a preview or a save ended).
    void berubah();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _muatNomor();
    void _awal(DetailTitipan detail, QList<MetodeBayar> metode, QList<Rekening> rekening);
    void _bangunMuat();
    void _bangunIsi();
    QWidget *_bangunKaki();
    void _bangunTile();
    void _diubahTotal(const QString &teks);
    void _diubahTermin(const QString &id, const QString &teks);
    void _dicentang(const QString &id, bool centang);
    void _perbaruiKeterangan();
    void _segarkanIsian();
    void _perbarui();
    void _gagalSimpan(QString pesan);
    void _bukaMenuMetode();
    void _bukaMenuRekening();
    QString _proyekId() const;

    std::shared_ptr<KaveraApi> _api;
    KontrakTitipan _kontrak;
    HasilBersama<FormatKwt> _formatKwt;
    HasilBersama<QStringList> _kwtDipakai;

    bool _dimuat = false;
    std::optional<QString> _galatMuat;
    IsianTitipan _isian;
    QList<MetodeBayar> _daftarMetode;
    QList<Rekening> _daftarRekening;
    QDate _tanggal;
    std::optional<MetodeBayar> _metode;
    std::optional<Rekening> _rekening;
    std::unique_ptr<TeksIsian> _giro;
    std::unique_ptr<TeksIsian> _keterangan;
    std::unique_ptr<TeksIsian> _kuitansi;
    std::map<QString, std::unique_ptr<TeksIsian>> _nominalTermin;
    bool _ketDiubah = false;
    bool _menulisKeterangan = false;
    int _generasiNomor = 0;
    int _pratinjauSelesai = 0;
    enum class Pratinjau { memuat, ada, gagal };
    Pratinjau _pratinjau = Pratinjau::memuat;
    QString _nomorPratinjau;
    bool _sibuk = false;
    std::optional<QString> _galatSimpan;
    // The post whose answer was lost: looked up before the next try posts anything.
    std::optional<KirimanUang> _takPasti;

    QWidget *_isi = nullptr;
    FieldTotal *_fieldTotal = nullptr;
    QList<BarisTerminTitipan *> _baris;
    TeksTema *_teksKosong = nullptr;
    QWidget *_wadahTile = nullptr;
    QWidget *_tile = nullptr;
    QString _teksTile;
    TeksTema *_teksMasalah = nullptr;
    // The fields under the terms.
    BagianIsianTermin _bagian;
    KakiSimpan *_kaki = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
