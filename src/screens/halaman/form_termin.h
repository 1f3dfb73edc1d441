#pragma once

// The form that pays a contract's listed terms (FormTermin), of which the customer payment and the
// deposit payment are kinds, with what it is built from: the accounts it offers, how it opens over
// a page and the fields under the terms. The form holds the input, the voucher-number preview, the
// method and account menus, the footer and the save; a kind gives its record (its terms and their
// rules), its rows and its texts.
//
//   QCoro::Task<QList<Rekening>> t = muatRekeningPenerima(api, proyekId);
//   QCoro::Task<bool> b = bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) {
//       return new FormBayar(api, kontrak, proyek, d, &induk);
//   });

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/format_kwt.h"
#include "services/simpan_uang.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

class QLineEdit;
class QObject;
class QVBoxLayout;
class QWidget;

namespace lotwise {

class DateField;
class DialogMotion;
class FieldTotal;
class IsianForm;
class IsianKwt;
class KakiSimpan;
class KaveraApi;
class MunculAnak;
class PantauPerubahan;
class PickerField;
class SummaryRow;
class TeksIsian;
class TeksTema;
class Tombol;

// The accounts a payment may go to: the project's own, or the company's when the project has
// none (or no project is known).
QCoro::Task<QList<Rekening>> muatRekeningPenerima(std::shared_ptr<KaveraApi> api, QString proyekId);

// Opens the form that `bangun` makes over the window of `konteks`; only the form's own buttons
// close it (a tap outside or Escape would lose what was typed) and it closes with the page of
// `konteks`. true only when the form closed with true (a saved payment).
using BangunFormTermin = std::function<QWidget *(QPointer<DialogMotion> dialog, DialogMotion &induk)>;
QCoro::Task<bool> bukaFormTermin(QWidget *konteks, BangunFormTermin bangun);

// The fields under the terms, in order: the date and the method, the account and the voucher
// number's tile, the giro number (shown by its MunculAnak), the receipt number, the note, the total
// paid and the last failure of a save (shown by its MunculAnak). Each is named "<awalan>.<part>".
struct BagianIsianTermin {
    DateField *tanggal = nullptr;
    PickerField *metode = nullptr;
    PickerField *rekening = nullptr;
    QWidget *wadahTile = nullptr;
    MunculAnak *munculGiro = nullptr;
    IsianForm *giro = nullptr;
    IsianKwt *kwt = nullptr;
    IsianForm *keterangan = nullptr;
    SummaryRow *total = nullptr;
    MunculAnak *munculGalat = nullptr;
    TeksTema *galat = nullptr;
};

// What the fields ask of their form. `siapTile` gets the tile's holder (a stacking layout) as
// soon as it exists, to put the voucher number in it.
struct AksiIsianTermin {
    std::function<void(const QDate &)> tanggal;
    std::function<void()> menuMetode;
    std::function<void()> menuRekening;
    std::function<void()> giroDiubah;
    std::function<void()> keteranganDiubah;
    std::function<void(QWidget *wadahTile)> siapTile;
};

struct IsiIsianTermin {
    QString awalan;
    // Whether the receipt field is named "<awalan>.kwt" (else it keeps its own name).
    bool namaKwt = false;
    QDate tanggal;
    TeksIsian *giro = nullptr;
    TeksIsian *keterangan = nullptr;
    TeksIsian *kuitansi = nullptr;
    HasilBersama<FormatKwt> formatKwt;
    HasilBersama<QStringList> kwtDipakai;
    // Watches the two MunculAnak (the form refits itself while they grow and shrink).
    QObject *pengamat = nullptr;
};

// Adds the fields to `v`, the layout of `isi`.
BagianIsianTermin bangunIsianTermin(QWidget *isi, QVBoxLayout *v, const IsiIsianTermin &data, AksiIsianTermin aksi);

// What the fields under the terms show.
struct KeadaanIsianTermin {
    // No save runs: the fields take input.
    bool bebas = true;
    // The form is on screen (the giro and failure parts grow and shrink in view).
    bool tampak = false;
    QDate tanggal;
    std::optional<MetodeBayar> metode;
    std::optional<Rekening> rekening;
    // The total paid, in whole rupiah.
    qint64 jumlah = 0;
    std::optional<QString> galat;
};
void perbaruiIsianTermin(const BagianIsianTermin &b, const KeadaanIsianTermin &k);

// Puts the voucher number's tile "No. Bukti (otomatis)" showing `teks` (named `nama`) in
// `wadahTile`, in place of `tile`; nothing changes when `tile` already shows `teks`.
void gantiTileNomor(QWidget *wadahTile, QWidget *&tile, QString &teksTile, const QString &teks, const QString &nama);

// The names and texts of one kind of term-payment form.
struct JenisFormTermin {
    // Its parts are named "<awalan>.<part>" ("bayar", "titipan").
    QString awalan;
    QString nama;       // the form's objectName
    QString judul;      // the dialog's title
    QString memuat;     // the loading line ("Memuat tagihan")
    QString gagalMuat;  // put before a load's failure ("Tagihan tidak dapat dimuat: ")
    QString lunasi;     // the total's button before the terms are read ("Lunasi UM")
    QString konfirmasi; // the confirmation's title ("Simpan pembayaran?")
    bool namaKwt = false;
    int bagianSimpan = 1;
};

// The dialog that records one payment of a contract's unpaid terms: the amount typed is spread
// over the terms in order, or terms are ticked and given an amount each; the date, the method, the
// account (with a preview of the voucher number), a giro number when the method needs one, the
// receipt number and a note. The save asks first, then goes through the money save service; a
// post without an answer is looked up by its voucher number before anything is posted again. A
// form that has left the screen posts nothing new, and a failure is brought into view.
class FormTermin : public KerangkaDialog {
    Q_OBJECT

public:
    ~FormTermin() override;

    static constexpr int kLebar = 860;

    // ---- state
    bool memuat() const { return !_dimuat && !_galatMuat; }
    bool dimuat() const { return _dimuat; }
    const std::optional<QString> &galatMuat() const { return _galatMuat; }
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
    FormTermin(JenisFormTermin jenis, const QString &subjudul, std::shared_ptr<KaveraApi> api,
               QPointer<DialogMotion> dialog, QWidget *parent);
    // The kind's constructor ends with this: the loading line, then the reads.
    void _mulai();
    // The kind's destructor starts with this: the fields go first, while the kind is whole.
    void _bongkar();
    bool eventFilter(QObject *o, QEvent *e) override;

    // The confirmation of the kinds: "Batal" and "Iya, Simpan", named "<awalan>.konfirmasi".
    static QCoro::Task<bool> tanyaSimpan(QWidget *konteks, QString awalan, QString judul, QString teks);

    // ---- what a kind gives
    virtual QString _proyekId() const = 0;
    // Reads the kind's record of the contract. The answer puts it (and an amount text per unpaid
    // term in _nominalTermin) into the form; it is called only while the form is there.
    virtual QCoro::Task<std::function<void()>> _bacaRekam() = 0;
    virtual HasilBersama<FormatKwt> _formatKwtBaru() = 0;
    // The heading above the total.
    virtual void _bangunJudul(QWidget *isi, QVBoxLayout *v) = 0;
    // Whether an unpaid term is listed (the total field shows then).
    virtual bool _adaTermin() const = 0;
    // Fills _lapisBaris (in _panel) with the rows, or the text of none.
    virtual void _bangunBaris() = 0;
    virtual void _ketikTotal(const QString &teks) = 0;
    virtual void _ketikNominal(const QString &id, const QString &teks) = 0;
    virtual void _centangTermin(const QString &id, bool centang) = 0;
    virtual void _lunasiTermin() = 0;
    virtual QString _teksTotal() const = 0;
    virtual QString _teksNominal(const QString &id) const = 0;
    // The heading and the rows follow the input (`bebas`: no save runs).
    virtual void _perbaruiTermin(bool bebas) = 0;
    virtual qint64 _jumlahRupiah() const = 0;
    virtual std::optional<QString> _masalahIsian() const = 0;
    virtual QString _keteranganOtomatis() const = 0;
    virtual QCoro::Task<QString> _mintaNomor(const Rekening &rekening, const QDate &tanggal) const = 0;
    virtual QString _teksKonfirmasi() const = 0;
    virtual QCoro::Task<bool> _tanya(QString judul, QString teks) = 0;
    // The kind's part of the save: its kind of record, its body and its amount.
    virtual SimpanUang _siapkanSimpan(const MetodeBayar &metode, const Rekening &rekening) = 0;
    // The message after a save (a snack).
    virtual void _tampilPesan(QWidget *tuan, const QString &teks, int ms);

    void _diubahTotal(const QString &teks);
    void _diubahTermin(const QString &id, const QString &teks);
    void _dicentang(const QString &id, bool centang);
    void _perbarui();

    // One row per term of `daftar` in _lapisBaris, each on its amount text and with the tick and
    // amount actions of the form. `Baris` is the kind's row.
    template <class Baris, class Termin> QList<Baris *> _isiBaris(const QList<Termin> &daftar)
    {
        QList<Baris *> hasil;
        const bool sempit = _sempit();
        for (qsizetype i = 0; i < daftar.size(); ++i) {
            const QString id = daftar[i].id();
            auto *b = new Baris(daftar[i], *_nominalTermin.at(id), i + 1 == daftar.size(), sempit, _aksiCentang(id),
                                _aksiNominal(id), _panel);
            _tambahBaris(b);
            hasil.append(b);
        }
        return hasil;
    }

    JenisFormTermin _jenis;
    std::shared_ptr<KaveraApi> _api;
    HasilBersama<FormatKwt> _formatKwt;
    HasilBersama<QStringList> _kwtDipakai;

    bool _dimuat = false;
    std::optional<QString> _galatMuat;
    QList<MetodeBayar> _daftarMetode;
    QList<Rekening> _daftarRekening;
    QDate _tanggal;
    std::optional<MetodeBayar> _metode;
    std::optional<Rekening> _rekening;
    std::unique_ptr<TeksIsian> _giro;
    std::unique_ptr<TeksIsian> _keterangan;
    std::unique_ptr<TeksIsian> _kuitansi;
    std::map<QString, std::unique_ptr<TeksIsian>> _nominalTermin;
    bool _sibuk = false;

    FieldTotal *_fieldTotal = nullptr;
    QWidget *_panel = nullptr;
    QVBoxLayout *_lapisBaris = nullptr;
    TeksTema *_teksKosong = nullptr;

private:
    bool _sempit() const;
    std::function<void(bool)> _aksiCentang(const QString &id);
    std::function<void(const QString &)> _aksiNominal(const QString &id);
    void _tambahBaris(QWidget *baris);
    QCoro::Task<void> _muat();
    QCoro::Task<void> _muatNomor();
    void _awal(std::function<void()> terapkan, QList<MetodeBayar> metode, QList<Rekening> rekening);
    void _bangunMuat();
    void _bangunIsi();
    QWidget *_bangunKaki();
    void _bangunTile();
    void _perbaruiKeterangan();
    void _segarkanIsian();
    void _bukaMenuMetode();
    void _bukaMenuRekening();

    bool _ketDiubah = false;
    bool _menulisKeterangan = false;
    int _generasiNomor = 0;
    int _pratinjauSelesai = 0;
    enum class Pratinjau { memuat, ada, gagal };
    Pratinjau _pratinjau = Pratinjau::memuat;
    QString _nomorPratinjau;
    std::optional<QString> _galatSimpan;
    // The post whose answer was lost: looked up before the next try posts anything.
    std::optional<KirimanUang> _takPasti;

    QWidget *_isi = nullptr;
    PantauPerubahan *_pantau = nullptr;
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
