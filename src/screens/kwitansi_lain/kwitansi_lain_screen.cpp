/*
 * Lists a project's other receipts in a searchable, sortable table and runs the dialogs that
 * create, change, delete and print them. segarkan() starts a read and _tunggu() stores its result
 * in _semua and _indeks; a new search text or sort column then only rebuilds the content from
 * memory through _perbaruiKonten(). After a save or a deletion the list is read again instead of
 * being patched in place. The dialogs are coroutines during which the page may be closed, so code
 * that goes on using the page after a wait tests a QPointer to it first. _bangun() has to run
 * before the update methods, which use the widgets it makes.
 */
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "models/penjualan.h"
#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/kwitansi.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tooltip_polos.h"
#include "widgets/ubah_pembayaran.h"

namespace lotwise {

namespace {

// Given to the last column, which holds the print, PDF and menu buttons. The two icon buttons of
// 36 with their gaps of 2 take 76 of it, which leaves 48 for the menu.
constexpr int kLebarAksi = 124;

// The order is shared with two other places: _bangunTabel() lists its cells in the same sequence,
// and the header reports a clicked column by index to klikKolom(), from where it reaches the sort.
// Moving an entry means changing those as well.
const QList<KolomDaftar> &kolom()
{
    static const QList<KolomDaftar> k{
        {QStringLiteral("Tanggal"), 2, std::nullopt, false},
        {QStringLiteral("No. KWT"), 3, std::nullopt, false},
        {QStringLiteral("Terima dari"), 3, std::nullopt, false},
        {QStringLiteral("Untuk pembayaran"), 4, std::nullopt, false},
        {QStringLiteral("Jumlah"), 2, std::nullopt, true},
        {QStringLiteral("Metode"), 2, std::nullopt, false},
        {QStringLiteral("Dibuat"), 2, std::nullopt, false},
        {QString(), 1, kLebarAksi, true},
    };
    return k;
}

// A table cell of one or two lines. An empty `bawah` becomes nullopt, so the cell has no second
// line, and the tooltip then repeats `atas` alone; with "Budi" and "A1" it shows both, one under
// the other.
TeksDua *dua(const QString &atas, const QString &bawah, bool kanan = false)
{
    auto *t = new TeksDua(atas, bawah.isEmpty() ? std::nullopt : std::optional<QString>(bawah), kanan);
    setTooltipPolos(t, bawah.isEmpty() ? atas : atas + u'\n' + bawah);
    return t;
}

// The delete dialog: the receipt, the reason and the note; "Hapus Kwitansi" once the reason
// has three characters.
class DialogHapus : public KerangkaDialog {
public:
    DialogHapus(const KwitansiLain &k, QPointer<DialogMotion> dialog, QWidget *parent)
        : KerangkaDialog(QStringLiteral("Hapus kwitansi?"), {}, nullptr, std::move(dialog), parent)
    {
        setObjectName(QStringLiteral("kwtLain.dialogHapus"));
        setLebarMaks(420);
        auto *isi = new QWidget(bungkusIsi());
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        auto *baris = new TeksTema(k.nomor + QStringLiteral(" · ") + k.nama + QStringLiteral(" · ") + rupiah(k.nominal),
                                   GayaTeksTema::dengan(13.5, 600, &Tok::teks, 2), isi);
        baris->setObjectName(QStringLiteral("kwtLain.hapusRingkas"));
        v->addWidget(baris);
        auto *guna = new TeksTema(k.guna, GayaTeksTema::dengan(12, 400, &Tok::teksSekunder, 3), isi);
        v->addWidget(guna);
        v->addSpacing(12);
        IsianForm::Opsi o;
        o.label = QStringLiteral("Alasan hapus *");
        o.hint = QStringLiteral("mis. salah input nominal");
        // The field works on _teks, a member of this dialog, so it must be gone before _teks is;
        // the destructor sees to that.
        _alasan = new IsianForm(KeadaanIsian(), _teks, o, isi);
        _alasan->setObjectName(QStringLiteral("kwtLain.alasan"));
        v->addWidget(_alasan);
        v->addSpacing(8);
        v->addWidget(
            new TeksTema(QStringLiteral("Nomor kwitansinya bisa dipakai lagi. Tetap tercatat di log aktivitas."),
                         GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 3), isi));
        setIsi(isi);

        auto *kaki = new QWidget;
        kaki->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addStretch(1);
        // The button callbacks and the text handler hold this guarded pointer instead of `this`,
        // so a call that comes after the dialog has gone does nothing.
        QPointer<DialogHapus> hidup(this);
        _batal = new Tombol(
            QStringLiteral("Batal"),
            [hidup] {
                // Closes without a value, which tanyaAlasanBawaan() turns into "no reason given",
                // and hapus() then leaves the receipt alone.
                if (hidup && hidup->dialog())
                    hidup->dialog()->tutup();
            },
            kaki, GayaTombol::garis());
        _batal->setObjectName(QStringLiteral("kwtLain.hapusBatal"));
        GayaTombol gb;
        gb.latar = &Tok::bahaya;
        _ya = new Tombol(
            QStringLiteral("Hapus Kwitansi"),
            [hidup] {
                // The rule is tested again at the press, not only through the button's enabled
                // state. The trimmed reason travels as the dialog's result to tanyaAlasanBawaan().
                if (hidup && hidup->bisa() && hidup->dialog())
                    hidup->dialog()->tutup(QVariant(hidup->alasan()));
            },
            kaki, gb, QStringLiteral("delete"));
        _ya->setObjectName(QStringLiteral("kwtLain.hapusYa"));
        h->addWidget(_batal);
        h->addWidget(_ya);
        setKaki(kaki);
        // The field starts empty and textChanged has not fired yet, so the button must be switched
        // off by hand here; from then on the handler below keeps it in step with bisa().
        _ya->setEnabled(false);
        QObject::connect(_alasan->lineEdit(), &QLineEdit::textChanged, this, [hidup] {
            if (hidup)
                hidup->_ya->setEnabled(hidup->bisa());
        });
        // Focus is asked for on the next turn of the event loop, because the dialog is still under
        // construction here and not yet on screen.
        QTimer::singleShot(0, _alasan->lineEdit(), [e = QPointer<QLineEdit>(_alasan->lineEdit())] {
            if (e)
                e->setFocus();
        });
    }
    ~DialogHapus() override
    {
        // Members are destroyed before the base class deletes the child widgets. Left to that
        // order, the input field would outlive the _teks it works on, so the content is deleted
        // first and _teks released after it.
        delete isi();
        _teks.lepas();
    }

    QString alasan() const { return _alasan->lineEdit()->text().trimmed(); }
    QLineEdit *editAlasan() const { return _alasan->lineEdit(); }
    // Counts characters after trimming: "  ab " gives 2 and is refused, "abc" gives 3 and is
    // accepted.
    bool bisa() const { return alasan().size() >= 3; }

private:
    TeksIsian _teks;
    IsianForm *_alasan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_ya = nullptr;
};

// The stock way to ask for a deletion reason, used by hapus() through penanyaAlasan(). The receipt
// is taken by value because a coroutine's reference parameters could dangle once the caller has
// moved on while the dialog is open.
QCoro::Task<std::optional<QString>> tanyaAlasanBawaan(QWidget *konteks, KwitansiLain k)
{
    std::function<QWidget *(DialogMotion &)> bangun = [k](DialogMotion &d) -> QWidget * {
        auto *w = new DialogHapus(k, QPointer<DialogMotion>(&d), &d);
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // A dialog closed without an answer and an empty answer both count as a cancel, so a caller
    // that gets a value knows it has text.
    if (!jawab || !jawab->canConvert<QString>() || jawab->toString().isEmpty())
        co_return std::nullopt;
    co_return jawab->toString();
}

// A free coroutine that takes the service by value: its frame holds a share of the API object
// until the answer arrives, so closing the page in the middle of a read does not destroy the
// object under it. The two functions below work the same way.
QCoro::Task<QList<NomorDipakai>> dipakaiProyek(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<NomorDipakai>> t = api->pemakaianKuitansi(std::move(proyekId));
    co_return co_await std::move(t);
}

// Serves the page's own list as well as the form, which gets one read at opening and can ask for
// fresh ones through Masukan::daftar.
QCoro::Task<QList<KwitansiLain>> bacaDaftar(std::shared_ptr<KwitansiLainApi> api, QString proyekId)
{
    QCoro::Task<QList<KwitansiLain>> t = api->daftar(std::move(proyekId));
    co_return co_await std::move(t);
}

QCoro::Task<KwitansiLain> simpanLewat(std::shared_ptr<KwitansiLainApi> api, KwitansiLain k)
{
    QCoro::Task<KwitansiLain> t = api->simpan(std::move(k));
    co_return co_await std::move(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------

KwitansiLainScreen::BukaForm &KwitansiLainScreen::pembukaForm()
{
    // Returned by reference, so assigning to it replaces the form opener for the whole process,
    // not for one page. form() takes a copy before using it and does nothing when it is empty.
    static BukaForm f = [](QWidget *w, FormKwitansiLain::Masukan m) { return FormKwitansiLain::buka(w, std::move(m)); };
    return f;
}

KwitansiLainScreen::TanyaAlasan &KwitansiLainScreen::penanyaAlasan()
{
    // Replaceable like the form opener. With an empty function hapus() returns before anything is
    // deleted.
    static TanyaAlasan f = tanyaAlasanBawaan;
    return f;
}

KwitansiLainScreen::Cetak &KwitansiLainScreen::pencetak()
{
    // Empty by default, which sends cetak() down its normal path through _aksi; once set, it takes
    // over printing and PDF saving completely.
    static Cetak f;
    return f;
}

KontenShell *KwitansiLainScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::kwitansiLain, new KwitansiLainScreen(session, std::move(proyekId)));
}

// The services are built from _session and not from the parameter, which has already been moved
// from. Members are initialized in the order the class declares them, so _session must be declared
// ahead of the ones that read it.
KwitansiLainScreen::KwitansiLainScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KwitansiLainApi>(_session))
    , _kavera(std::make_shared<KaveraApi>(_session))
    , _aksi(std::make_unique<AksiKuitansi>(_session, BahanKuitansi::untuk(_session)))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("kwitansiLainScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Order matters: the two updates use the header, the buttons and the content layout made by
    // _bangun(). With nothing read yet, _perbaruiKonten() puts up the blank placeholder.
    _bangun();
    _perbaruiJudul();
    _perbaruiKonten();
    QPointer<KwitansiLainScreen> hidup(this);
    // The loader captures a copy of the session and not the page, so it stays valid if the page
    // closes while the projects are being read; only the callback needs the page, and it tests for
    // it.
    _h->muatProyek([session = _session] { return InfoAkun::akses(session); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbaruiJudul();
                   });
}

KwitansiLainScreen::~KwitansiLainScreen() = default;

// Rows that have been deleted meanwhile leave a null entry and are passed over, so the result
// holds live widgets only.
QList<BarisDaftar *> KwitansiLainScreen::baris() const
{
    QList<BarisDaftar *> hasil;
    for (const auto &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

KepalaDaftar *KwitansiLainScreen::kepala() const
{
    return _kepala;
}

PesanLaporan *KwitansiLainScreen::pesan() const
{
    return _pesan;
}

// ---- rules of the list

NilaiUrut KwitansiLainScreen::nilai(const KwitansiLain &k, int kolom)
{
    return nilaiKwitansiLain(k, kolom);
}

bool KwitansiLainScreen::cocok(const KwitansiLain &k, const QString &cari)
{
    return cocokKwitansiLain(k, cari);
}

QList<KwitansiLain> KwitansiLainScreen::tampil() const
{
    // An empty result means either that no list is held or that the search matched nothing;
    // _perbaruiKonten() tells the two apart by looking at _semua.
    return _semua ? _indeks.tampil(_cari, _urut) : QList<KwitansiLain>();
}

qint64 KwitansiLainScreen::total() const
{
    // Adds up the receipts the search lets through, not the whole project; with no list loaded it
    // is the total of an empty list.
    return totalKwitansiLain(tampil());
}

// ---- load

void KwitansiLainScreen::pilihProyek(const Proyek &p)
{
    // The project must be set before segarkan(), which takes the project id from _h.
    _h->setProyek(p);
    _h->perbaruiFieldProyek();
    segarkan();
}

// Starts a new read of the chosen project's receipts, or does nothing while no project is chosen.
// The content is not rebuilt here: the previous rows stay under the busy layer until _tunggu() has
// the answer.
void KwitansiLainScreen::segarkan()
{
    if (!_h->proyek())
        return;
    // Has to be in place before _tunggu() is called, because _tunggu() compares its own read with
    // _data to see whether it is still the latest.
    _data = HasilBersama<QList<KwitansiLain>>(bacaDaftar(_api, _h->proyek()->id));
    _memuat = true;
    _perbaruiJudul();
    _h->lapisan()->setSibuk(true);
    // The returned task is dropped on purpose: a QCoro coroutine starts running when called and
    // carries on without its Task object.
    _tunggu(_data);
}

// Waits for one read and shows its result, unless a newer read has replaced it. Failures are
// turned into text here, so none reaches segarkan(), which does not await this coroutine.
QCoro::Task<void> KwitansiLainScreen::_tunggu(HasilBersama<QList<KwitansiLain>> data)
{
    QPointer<KwitansiLainScreen> hidup(this);
    std::optional<QList<KwitansiLain>> isi;
    std::optional<QString> galat;
    try {
        isi = co_await data;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // `hidup` must be tested first, since _data belongs to the page. If project A is chosen and
    // then B, A's late answer finds _data holding B's read and is dropped; it leaves the busy
    // state alone because B's own _tunggu() will clear it.
    if (!hidup || data != _data)
        co_return;
    // After a failed read `isi` is empty, so the old rows are discarded too and _perbaruiKonten()
    // shows the error message instead of a stale list.
    _semua = std::move(isi);
    // The index must be rebuilt together with _semua: tampil() checks _semua but takes its rows
    // from _indeks.
    _indeks = IndeksKwitansiLain(_semua.value_or(QList<KwitansiLain>()));
    _galat = std::move(galat);
    _memuat = false;
    // Counts the reads whose outcome was taken over, failed ones included; overtaken reads are not
    // counted and do not emit selesaiMuat either.
    ++_jumlahSelesai;
    _h->lapisan()->setSibuk(false);
    _perbaruiJudul();
    _perbaruiKonten();
    emit selesaiMuat();
}

void KwitansiLainScreen::setCari(const QString &teks)
{
    // Unchanged text returns early, which spares a rebuild of the whole table. Searching never
    // goes back to the server.
    if (teks == _cari)
        return;
    _cari = teks;
    _perbaruiKonten();
}

void KwitansiLainScreen::klikKolom(int kolom)
{
    // klik() yields the next sort state for that column. _urut is kept apart from the data, so the
    // chosen order survives a reload.
    _urut = _urut.klik(kolom);
    _perbaruiKonten();
}

// ---- dialogs

QCoro::Task<void> KwitansiLainScreen::form(std::optional<KwitansiLain> k)
{
    // Opens the form for a new receipt, or for changing `k` when it has a value, then reloads the
    // list, reports the save and goes on to printing. The page may be closed while the form is
    // open, hence the guarded pointer.
    QPointer<KwitansiLainScreen> hidup(this);
    const BukaForm buka = pembukaForm();
    if (!_h->proyek() || !buka)
        co_return;
    const bool baru = !k.has_value();
    // The save and read callbacks below capture this share and the project id instead of the page,
    // so the form can still finish its work if the page goes away.
    const std::shared_ptr<KwitansiLainApi> api = _api;
    const QString proyekId = _h->proyek()->id;
    FormKwitansiLain::Masukan m;
    m.proyek = *_h->proyek();
    m.asal = std::move(k);
    // These three reads start right here, as QCoro tasks do not wait to be awaited, so they run
    // side by side while the form is being opened.
    m.formatKwt = HasilBersama<FormatKwt>(formatKwtProyek(_session, proyekId));
    m.dipakai = HasilBersama<QList<NomorDipakai>>(dipakaiProyek(_kavera, proyekId));
    m.lainnya = HasilBersama<QList<KwitansiLain>>(bacaDaftar(api, proyekId));
    m.simpan = [api](KwitansiLain r) { return simpanLewat(api, std::move(r)); };
    m.daftar = [api, proyekId] { return bacaDaftar(api, proyekId); };
    QCoro::Task<std::optional<KwitansiLain>> t = buka(this, std::move(m));
    const std::optional<KwitansiLain> tersimpan = co_await std::move(t);
    // Without a stored receipt nothing has changed, so there is no reload, no message and no print
    // step.
    if (!hidup || !tersimpan)
        co_return;
    // Not awaited: the list reloads in the background while the message and the print step go
    // ahead with the receipt the form returned.
    hidup->segarkan();
    // A receipt saved without a number (the server gives none back) is named without one.
    hidup->_kabar(gabungIsi({baru ? QStringLiteral("Kwitansi") : QStringLiteral("Perubahan kwitansi"),
                             tersimpan->nomor.trimmed(), QStringLiteral("tersimpan")},
                            QStringLiteral(" ")));
    QCoro::Task<void> tc = hidup->cetak(*tersimpan, true);
    co_await std::move(tc);
}

// Asks for a reason, deletes on the server and reads the list again. `k` is a copy because the row
// it came from may be rebuilt while the dialog is open.
QCoro::Task<void> KwitansiLainScreen::hapus(KwitansiLain k)
{
    QPointer<KwitansiLainScreen> hidup(this);
    const TanyaAlasan tanya = penanyaAlasan();
    if (!tanya)
        co_return;
    QCoro::Task<std::optional<QString>> t = tanya(this, k);
    const std::optional<QString> alasan = co_await std::move(t);
    if (!hidup || !alasan)
        co_return;
    const std::shared_ptr<KwitansiLainApi> api = _api;
    try {
        QCoro::Task<void> th = api->hapus(k.id, alasan->trimmed());
        co_await std::move(th);
    } catch (...) {
        // The page may have closed during the request, in which case there is nowhere to show the
        // message. After a failure the list is left as it is, without a reload.
        if (hidup)
            hidup->_kabar(QStringLiteral("Gagal menghapus: ") + pesanGalat(std::current_exception()), true);
        co_return;
    }
    if (!hidup)
        co_return;
    hidup->_kabar(QStringLiteral("Kwitansi ") + k.nomor + QStringLiteral(" dihapus"));
    hidup->segarkan();
}

// Prints when `cetak` is true and saves a PDF when it is false; inside this method the parameter
// hides the method's name. Nothing of the page is used after the waits, so no guarded pointer is
// needed here.
QCoro::Task<void> KwitansiLainScreen::cetak(KwitansiLain k, bool cetak)
{
    if (const Cetak c = pencetak()) {
        QCoro::Task<void> t = c(this, k, cetak);
        co_await std::move(t);
        co_return;
    }
    // Combines a copy of the receipt with the project, account and logo that _aksi supplies when
    // it calls this.
    const AksiKuitansi::PembuatKwitansi pembuat =
        [k](const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening,
            const std::optional<QByteArray> &logo) { return DataKwitansi::lain(k, logo, proyek, rekening); };
    QCoro::Task<void> t = _aksi->buka(this, cetak, k.proyek, QString(), pembuat, std::nullopt, QString(), false);
    co_await std::move(t);
}

void KwitansiLainScreen::_kabar(const QString &teks, bool gagal)
{
    snack::tampil(this, teks, gagal ? snack::Jenis::galat : snack::Jenis::biasa);
}

// ---- building

void KwitansiLainScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("kwtLain");
    opsi.pesanMuat = QStringLiteral("Memuat kwitansi");
    opsi.subjudulTetap = QStringLiteral("Biaya di luar UM, angsuran & titipan · format & blangko sesuai proyek");
    opsi.panduanMuatUlang = false;
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<KwitansiLainScreen> hidup(this);
    // The reload control is available only with a project chosen and no read running. Once the
    // page is gone the test stops at `hidup` and answers false.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        k.bisaMuatUlang = hidup && hidup->proyek().has_value() && !hidup->_memuat;
        return k;
    });
    // Shared by the labelled button and the icon button, of which one is shown at a time depending
    // on the width. Calling form() without a receipt makes a new one.
    const auto buat = [hidup] {
        if (hidup)
            hidup->form();
    };
    _buat = new Tombol(QStringLiteral("Buat Kwitansi"), buat, nullptr, GayaTombol::bawaan(), QStringLiteral("add"));
    _buat->setObjectName(QStringLiteral("kwtLain.buat"));
    _buatIkon = new IkonBulat(QStringLiteral("add"), QStringLiteral("Buat Kwitansi"), buat);
    _buatIkon->setObjectName(QStringLiteral("kwtLain.buatIkon"));
    _h->pasangJudul(
        QStringLiteral("Kwitansi Lain-lain"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            // Reads _buat and _buatIkon, so both have to be created before pasangJudul() is
            // called.
            return QList<QWidget *>{mu.tombol, mu.ikon, _buat, _buatIkon};
        });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p);
    });
    auto *cari = new KolomCari(QStringLiteral("kwtLain.cari"), QStringLiteral("Nama, no. kwitansi, keterangan, blok"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    _bar = new BarFilter({proyek, cari}, {1, 1}, [] { return QList<BagianFilter>(); }, {});
    _bar->setObjectName(QStringLiteral("kwtLain.filter"));
    _h->tambah(_bar, 1, QStringLiteral("kwtLain.filter"), 16);

    // This container stays for the life of the page; _perbaruiKonten() swaps only the widget
    // inside it, so the entrance wrapper around it is built once.
    _wadahKonten = new QWidget;
    _wadahKonten->setAttribute(Qt::WA_TranslucentBackground);
    _lapisKonten = new QVBoxLayout(_wadahKonten);
    _lapisKonten->setContentsMargins(0, 0, 0, 0);
    GayaMuncul gm;
    gm.jarak = 18;
    _h->lapis()->addWidget(new Muncul(_wadahKonten, 2, _h->isi(), QStringLiteral("kwtLain.konten"), true, gm));
    _h->lapis()->addStretch(1);
    _buat->setVisible(!_h->sempit());
    _buatIkon->setVisible(_h->sempit());
}

void KwitansiLainScreen::_perbaruiJudul()
{
    _h->perbaruiJudul();
    // Creating is blocked during a read too, so callers must set _memuat before calling this.
    const bool bisa = proyek().has_value() && !_memuat;
    _buat->setEnabled(bisa);
    _buatIkon->setEnabled(bisa);
}

// Rebuilds what lies below the filter bar from the current state: an error message, a blank area
// before the first result, or the tiles with a table or an empty-list message.
void KwitansiLainScreen::_perbaruiKonten()
{
    // The stored pointers are cleared before the old widgets go, so baris(), kepala() and pesan()
    // cannot hand out parts of the content being replaced.
    _ubin.clear();
    _baris.clear();
    _kepala = nullptr;
    _pesan = nullptr;
    if (_konten) {
        // This may run from a click inside the old content, such as on a column header, so
        // deleting it at once would destroy the widget whose handler is still running. It is
        // hidden now and deleted when control is back in the event loop.
        _konten->hide();
        _konten->deleteLater();
    }
    QPointer<KwitansiLainScreen> hidup(this);
    QWidget *baru = nullptr;
    if (_galat && !_semua) {
        auto *p = new PesanLaporan(
            QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat kwitansi"), *_galat,
            [hidup] {
                if (hidup)
                    hidup->segarkan();
            },
            _wadahKonten);
        p->setObjectName(QStringLiteral("kwtLain.gagal"));
        _pesan = p;
        baru = p;
    } else if (!_semua) {
        baru = new QWidget(_wadahKonten);
        baru->setObjectName(QStringLiteral("kwtLain.kosongMuat"));
        baru->setAttribute(Qt::WA_TranslucentBackground);
        // A fixed height holds the space open until the first list arrives, so the content area
        // does not collapse to nothing.
        baru->setFixedHeight(240);
    } else {
        // Filtered and sorted once, then used for the count, the total and the table, so the three
        // agree.
        const QList<KwitansiLain> t = tampil();
        const qint64 jumlah = totalKwitansiLain(t);
        // Made inside the page, so that the parts see the window's width from the start.
        baru = new QWidget(_wadahKonten);
        baru->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(baru);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(14);
        // Only affects the tile's caption: a search of nothing but spaces is still captioned as
        // the project's full list.
        const bool mencari = !_cari.trimmed().isEmpty();
        auto *ubinJumlah =
            new UbinAngka(QStringLiteral("Kwitansi"), ribuan(t.size()), QStringLiteral("receipt"), &Tok::aksen, false,
                          mencari ? QStringLiteral("Hasil pencarian") : QStringLiteral("Tersimpan untuk proyek ini"));
        auto *ubinTotal =
            new UbinAngka(QStringLiteral("Total"), rupiah(jumlah), QStringLiteral("payments"), &Tok::aksen, true);
        ubinJumlah->setObjectName(QStringLiteral("kwtLain.ubinJumlah"));
        ubinTotal->setObjectName(QStringLiteral("kwtLain.ubinTotal"));
        _ubin = {ubinJumlah, ubinTotal};
        auto *deret = new DeretUbin({ubinJumlah, ubinTotal}, {1, 2}, baru);
        deret->setObjectName(QStringLiteral("ringkasan"));
        v->addWidget(HalamanDaftar::rataKartu(deret));
        if (t.isEmpty()) {
            PesanLaporan *p =
                _semua->isEmpty()
                    ? new PesanLaporan(QStringLiteral("receipt"), QStringLiteral("Belum ada kwitansi lain-lain"),
                                       QStringLiteral("Klik \"Buat Kwitansi\" untuk penerimaan di luar uang "
                                                      "muka, angsuran & titipan."))
                    : new PesanLaporan(QStringLiteral("receipt"), QStringLiteral("Tidak ditemukan"),
                                       QStringLiteral("Tidak ada kwitansi yang cocok dengan \"") + _cari +
                                           QStringLiteral("\"."));
            p->setObjectName(QStringLiteral("kwtLain.kosong"));
            _pesan = p;
            v->addWidget(p);
        } else {
            v->addWidget(_bangunTabel(t, baru));
        }
    }
    _konten = baru;
    _lapisKonten->addWidget(baru);
    // The layout is worked out again only after the new content is in place, so that it takes the
    // new parts into account.
    _h->tata();
}

// Builds the card with the header and one row per receipt, and records them in _kepala and _baris,
// which _perbaruiKonten() has emptied beforehand.
QWidget *KwitansiLainScreen::_bangunTabel(const QList<KwitansiLain> &tampil, QWidget *induk)
{
    QPointer<KwitansiLainScreen> hidup(this);
    auto *kartu = new Kartu(induk);
    kartu->setObjectName(QStringLiteral("kwtLain.tabel"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Stays at its default unless a column has been chosen, so the header then gets no sort column
    // from the page.
    UrutTabel urut;
    if (_urut.adaKolom())
        urut = _urut;
    _kepala = new KepalaDaftar(
        kolom(), {}, true, urut,
        [hidup](int i) {
            if (hidup)
                hidup->klikKolom(i);
        },
        kartu);
    v->addWidget(_kepala);
    GayaIkonBulat gi;
    gi.ukuran = 36;
    gi.ukuranIkon = 18;
    for (qsizetype i = 0; i < tampil.size(); ++i) {
        const KwitansiLain &k = tampil.at(i);
        auto *aksi = new QWidget;
        aksi->setAttribute(Qt::WA_TranslucentBackground);
        auto *ha = new QHBoxLayout(aksi);
        ha->setContentsMargins(0, 0, 0, 0);
        ha->setSpacing(2);
        ha->addStretch(1);
        auto *cetak = new IkonBulat(
            QStringLiteral("print"), QStringLiteral("Cetak"),
            [hidup, k] {
                // The callbacks capture `k` by copy: it refers into a list local to
                // _perbaruiKonten(), which is gone by the time a button is pressed.
                if (hidup)
                    hidup->cetak(k, true);
            },
            false, nullptr, gi);
        cetak->setObjectName(QStringLiteral("kwtLain.cetak"));
        auto *pdf = new IkonBulat(
            QStringLiteral("download"), QStringLiteral("Simpan PDF"),
            [hidup, k] {
                if (hidup)
                    hidup->cetak(k, false);
            },
            false, nullptr, gi);
        pdf->setObjectName(QStringLiteral("kwtLain.pdf"));
        auto *menu = new MenuUbahHapus(
            [hidup, k] {
                if (hidup)
                    hidup->form(k);
            },
            [hidup, k] {
                if (hidup)
                    hidup->hapus(k);
            });
        menu->setObjectName(QStringLiteral("kwtLain.menu"));
        ha->addWidget(cetak);
        ha->addWidget(pdf);
        ha->addWidget(menu);
        const QString metode = judulKapital(k.metode);
        // The sender's bank appears under the method only for a transfer that names one; otherwise
        // the cell has a single line.
        const QString dari =
            k.transfer() && !k.bankPengirim.isEmpty() ? QStringLiteral("dari ") + k.bankPengirim : QString();
        // Eight cells for the eight entries of kolom(), in the same order; a cell added or moved
        // here needs the matching change there.
        const QList<QWidget *> sel{
            dua(dmy(k.tanggal.date()), {}),
            dua(k.nomor, {}),
            dua(k.nama, k.blok),
            dua(k.guna, k.jenis),
            dua(QStringLiteral("Rp ") + ribuan(k.nominal), {}, true),
            dua(metode, dari),
            dua(k.oleh.isEmpty() ? QStringLiteral("–") : k.oleh,
                k.diubahOleh.isEmpty() ? QString() : QStringLiteral("diubah ") + k.diubahOleh),
            aksi,
        };
        // The first flag marks the last row: with three receipts it is true at i = 2. Clicking the
        // row itself prints, just like its print button.
        auto *b = new BarisDaftar(
            kolom(), sel, i + 1 == tampil.size(), true,
            [hidup, k] {
                if (hidup)
                    hidup->cetak(k, true);
            },
            kartu);
        // The receipt id in the name lets one row be found whatever the sort order.
        b->setObjectName(QStringLiteral("kwtLain.baris.") + k.id);
        _baris.append(b);
        v->addWidget(b);
    }
    return kartu;
}

void KwitansiLainScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _h->ukurUlang();
    // Repeats the choice made at the end of _bangun(), after ukurUlang() has dealt with the new
    // size and before tata() arranges the page, so the layout sees the right one of the two
    // buttons.
    _buat->setVisible(!_h->sempit());
    _buatIkon->setVisible(_h->sempit());
    _h->tata();
}

} // namespace lotwise
