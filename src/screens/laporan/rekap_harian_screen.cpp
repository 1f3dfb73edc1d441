/*
 * Shows one project's receipts for one day as a table with totals, lets a row be corrected for
 * this recap alone, takes attachments, and exports everything as a PDF. A load goes from segarkan
 * through _jalankan into _hasil, with the project and day it was read for beside it; corrections
 * stay apart in _ubahan and are laid over the raw rows whenever they are shown or exported.
 * Drawing is one way: actions change the state, then _perbarui, _perbaruiTombol or _perbaruiKonten
 * redraws from it. Code that resumes after a wait first checks through a QPointer that the screen
 * still exists.
 */
#include "screens/laporan/rekap_harian_screen.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <exception>
#include <utility>

#include "screens/halaman/halaman_daftar.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "services/rekap_harian_pdf.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

const QString kJudul = QStringLiteral("Rekap Penjualan Harian");

// Whole rupiah of an amount in sen, rounded once, half away from zero.
qint64 rupiahDariSen(qint64 sen)
{
    // C++ division cuts toward zero and the remainder keeps the sign of the amount, so both signs
    // need their own test. 12350 gives 123 and 50, hence 124; -12350 gives -123 and -50, hence
    // -124; -12349 leaves -49 and stays at -123.
    const qint64 utuh = sen / 100;
    const qint64 sisa = sen % 100;
    if (sisa >= 50)
        return utuh + 1;
    if (sisa <= -50)
        return utuh - 1;
    return utuh;
}

// An empty text becomes a NilaiUrut without a value instead of one holding "", so that sorting can
// tell a missing entry from a real text.
NilaiUrut nilaiTeks(const QString &t)
{
    return t.isEmpty() ? NilaiUrut() : NilaiUrut(t);
}

// For codes such as receipt and block numbers. Upper case comes first, so that "a-2" and "A-2"
// give the same sort key.
NilaiUrut nilaiAlami(const QString &t)
{
    return t.isEmpty() ? NilaiUrut() : NilaiUrut(TeksAlami(t.toUpper()));
}

// The position in this list is the column number used elsewhere: nilai() switches on it for
// sorting, and _bangunTabel puts its cells in the same order. Moving or adding a column means
// changing those two as well.
const QList<KolomDaftar> &kolomRekap()
{
    static const QList<KolomDaftar> k{
        {QStringLiteral("Nama"), 4, std::nullopt, false},         {QStringLiteral("No. KWT"), 2, std::nullopt, false},
        {QStringLiteral("Blok · LB/LT"), 2, std::nullopt, false}, {QStringLiteral("Type"), 2, std::nullopt, false},
        {QStringLiteral("Jumlah"), 3, std::nullopt, true},        {QStringLiteral("Ket"), 3, std::nullopt, false},
        {QStringLiteral("Via"), 3, std::nullopt, false},          {QStringLiteral("Sales"), 3, std::nullopt, false},
    };
    return k;
}

// A cell of two lines whose full text shows on hover (a long note or name is cut).
TeksDua *sel(const QString &utama, const QString &kedua = {}, bool kanan = false,
             std::optional<WarnaTema> warna = std::nullopt)
{
    // An empty second line is passed as "no line", and the tooltip below leaves out its line break
    // for the same reason.
    auto *t = new TeksDua(utama, kedua.isEmpty() ? std::nullopt : std::optional<QString>(kedua), kanan, warna);
    const QString semua = kedua.isEmpty() ? utama : utama + u'\n' + kedua;
    setTooltipPolos(t, semua);
    return t;
}

// The amount goes in as sen, without the rounding that rupiahDariSen does for the total.
QString teksJumlah(const BarisRekap &b)
{
    return QStringLiteral("Rp ") + teksJumlahRekap(b.jumlahSen);
}

// ---- the edit dialog of one row

class DialogUbah final : public KerangkaDialog {
public:
    // Edits copies of the row's texts and stores nothing itself: ubahBaris reads them through
    // isian() when the dialog closes on "Simpan". The title and subtitle come from the row as
    // shown, with earlier corrections already in it.
    DialogUbah(const BarisRekap &tampil, const QDate &tglAwal, QPointer<DialogMotion> dialog, QWidget *parent)
        : KerangkaDialog(tampil.konsumen, subjudul(tampil), nullptr, std::move(dialog), parent)
        , _kwitansi(tampil.kwitansi)
        , _ket(tampil.ket)
        , _via(tampil.via)
        , _sales(tampil.sales)
        , _tanggal(tglAwal)
    {
        setObjectName(QStringLiteral("rekap.dialogUbah"));
        setLebarMaks(560);
        tombolTutup()->setToolTip(QStringLiteral("Tutup"));
        auto *isi = new QWidget(bungkusIsi());
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        const KeadaanIsian ctx;
        // Takes the text by reference, so the field edits the member of this dialog directly. That
        // is why the destructor has to remove the fields before these members go.
        const auto teks = [&](TeksIsian &t, const QString &label, const QString &ikon, const QString &nama,
                              std::optional<QString> hint = std::nullopt) {
            OpsiTeks o;
            o.hint = std::move(hint);
            IsianForm *f = isian::teks(ctx, t, label, ikon, o, isi);
            f->setObjectName(nama);
            v->addWidget(f);
        };
        teks(_kwitansi, QStringLiteral("No. Kwitansi"), QStringLiteral("receipt_long"),
             QStringLiteral("rekap.isiKwitansi"));
        // The callback holds a plain this, which is enough because the field sits inside _badan
        // and the destructor deletes that before the members are gone.
        _fieldTanggal = new DateField(
            QStringLiteral("Tanggal Kwitansi"), _tanggal, true, [this](const QDate &d) { pilihTanggal(d); },
            QDate(2020, 1, 1), QDate(2100, 12, 31), isi);
        _fieldTanggal->setObjectName(QStringLiteral("rekap.isiTanggal"));
        v->addWidget(_fieldTanggal);
        teks(_ket, QStringLiteral("Ket (mis. DP, UTJ)"), QStringLiteral("notes"), QStringLiteral("rekap.isiKet"));
        teks(_via, QStringLiteral("Via"), QStringLiteral("account_balance"), QStringLiteral("rekap.isiVia"),
             QStringLiteral("mis. M-MANDIRI 13/11/26, QRIS 12/11/26"));
        teks(_sales, QStringLiteral("Sales"), QStringLiteral("badge"), QStringLiteral("rekap.isiSales"));
        auto *catatan =
            new TeksTema(QStringLiteral("Hanya untuk rekap ini (tersimpan di perangkat), tidak mengubah data Kavera."),
                         GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 3), isi);
        catatan->setObjectName(QStringLiteral("rekap.catatanUbah"));
        v->addWidget(catatan);
        setIsi(isi);
        _badan = isi;

        // The button values are what the dialog closes with: true for "Simpan", false for "Batal",
        // and ubahBaris keeps the fields for true alone. this->dialog() is spelled out because the
        // constructor parameter of the same name hides the method and has already been moved from.
        setKaki(buatKakiDialog(
            this->dialog(),
            {{QStringLiteral("Batal"), QVariant(false), GayaTombol::garis(), {}, QStringLiteral("rekap.batalUbah")},
             {QStringLiteral("Simpan"), QVariant(true), GayaTombol::bawaan(), QStringLiteral("check"),
              QStringLiteral("rekap.simpanUbah")}}));
    }

    // The fields go before the texts they edit.
    ~DialogUbah() override
    {
        // Clearing the focus first lets a field being typed in handle its focus loss while the
        // field and its text both still exist.
        if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
            f->clearFocus();
        // Child widgets would otherwise be deleted by the QWidget destructor, which runs after
        // this class's members are destroyed, and the fields would then refer to texts that are
        // gone. _badan is a QPointer, so a body already deleted makes this a delete of null, which
        // does nothing.
        delete _badan.data();
        for (TeksIsian *t : {&_kwitansi, &_ket, &_via, &_sales})
            t->lepas();
    }

    // Filled by position: receipt number, note, via, sales, date. A change in the order of
    // IsianRekap's fields would swap texts here without a compile error, since four of them are
    // strings.
    IsianRekap isian() const { return {_kwitansi.teks(), _ket.teks(), _via.teks(), _sales.teks(), _tanggal}; }

private:
    // Static because it runs while the base class is being constructed, before this object has any
    // members of its own.
    static QString subjudul(const BarisRekap &b)
    {
        return b.nomor + QStringLiteral(" · ") + rupiah(b.jumlah()) + QStringLiteral(" · ") + b.blok;
    }

    // Keeps the date for isian() and hands it back to the field, so that what is shown and what is
    // saved stay the same.
    void pilihTanggal(const QDate &d)
    {
        _tanggal = d;
        _fieldTanggal->setNilai(d);
    }

    TeksIsian _kwitansi;
    TeksIsian _ket;
    TeksIsian _via;
    TeksIsian _sales;
    QDate _tanggal;
    DateField *_fieldTanggal = nullptr;
    QPointer<QWidget> _badan;
};

// ---- the export dialog

class DialogEkspor final : public KerangkaDialog {
public:
    // Built like DialogUbah: two texts start from the suggested names, the fields edit them in
    // place, and ekspor reads them when the dialog closes on "Buat PDF". The summary of rows,
    // total and attachment pages is the subtitle.
    DialogEkspor(const QString &ringkasan, const QString &pembuat, const QString &penyetuju,
                 QPointer<DialogMotion> dialog, QWidget *parent)
        : KerangkaDialog(QStringLiteral("Ekspor Rekap PDF"), ringkasan, nullptr, std::move(dialog), parent)
        , _pembuat(pembuat)
        , _penyetuju(penyetuju)
    {
        setObjectName(QStringLiteral("rekap.dialogEkspor"));
        setLebarMaks(520);
        tombolTutup()->setToolTip(QStringLiteral("Tutup"));
        auto *isi = new QWidget(bungkusIsi());
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        const KeadaanIsian ctx;
        IsianForm *a =
            isian::teks(ctx, _pembuat, QStringLiteral("Dibuat oleh (kasir)"), QStringLiteral("person"), {}, isi);
        a->setObjectName(QStringLiteral("rekap.isiPembuat"));
        v->addWidget(a);
        IsianForm *b = isian::teks(ctx, _penyetuju, QStringLiteral("Menyetujui"), QStringLiteral("verified"), {}, isi);
        b->setObjectName(QStringLiteral("rekap.isiPenyetuju"));
        v->addWidget(b);
        setIsi(isi);
        _badan = isi;

        setKaki(buatKakiDialog(
            this->dialog(),
            {{QStringLiteral("Batal"), QVariant(false), GayaTombol::garis(), {}, QStringLiteral("rekap.batalEkspor")},
             {QStringLiteral("Buat PDF"), QVariant(true), GayaTombol::bawaan(), QStringLiteral("picture_as_pdf"),
              QStringLiteral("rekap.buatPdf")}}));
    }

    // Same order as in DialogUbah: focus, then the fields, then the texts they are bound to.
    ~DialogEkspor() override
    {
        if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
            f->clearFocus();
        delete _badan.data();
        _pembuat.lepas();
        _penyetuju.lepas();
    }

    QString pembuat() const { return _pembuat.teks(); }
    QString penyetuju() const { return _penyetuju.teks(); }

private:
    TeksIsian _pembuat;
    TeksIsian _penyetuju;
    QPointer<QWidget> _badan;
};

// open() returns at once, so the event loop keeps running while the coroutine waits for finished.
// A cancelled dialog gives an empty list, which tambahLampiran takes as nothing to do.
QCoro::Task<QStringList> pilihBerkasBawaan(QWidget *induk)
{
    QPointer<QFileDialog> d = new QFileDialog(induk, QStringLiteral("Tambah lampiran"), QString(),
                                              QStringLiteral("Gambar / PDF (*.jpg *.jpeg *.png *.pdf)"));
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFiles);
    d->open();
    const int hasil = co_await qCoro(d.data(), &QDialog::finished);
    // The dialog is a child of induk and can be deleted along with it during the wait; the
    // QPointer is null then and the selection can no longer be read.
    if (!d)
        co_return QStringList();
    const QStringList pilihan = d->selectedFiles();
    // The selection is copied before this. deleteLater is used because the coroutine may be
    // running from within the dialog's own signal, where a direct delete would destroy the sender
    // in mid-emission.
    d->deleteLater();
    if (hasil != QDialog::Accepted)
        co_return QStringList();
    co_return pilihan;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Hooks

RekapHarianScreen::Muat &RekapHarianScreen::pemuat()
{
    // This and the hooks below hand out a reference to one static function object. Assigning to it
    // replaces what later calls use, on every screen of this kind, until it is assigned again.
    static Muat f = [](std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari) {
        return muatRekapHarian(std::move(api), std::move(proyekId), hari);
    };
    return f;
}

RekapHarianScreen::BacaProyek &RekapHarianScreen::pembacaProyek()
{
    static BacaProyek f = [](UserSession s) { return InfoAkun::akses(s); };
    return f;
}

RekapHarianScreen::PilihBerkas &RekapHarianScreen::pemilihBerkas()
{
    static PilihBerkas f = [](QWidget *w) { return pilihBerkasBawaan(w); };
    return f;
}

RekapHarianScreen::BacaRekening &RekapHarianScreen::pembacaRekening()
{
    // The lambda is itself a coroutine and captures nothing; its parameters are copied into the
    // coroutine frame, so the shared_ptr keeps the API object alive until the read ends, even if
    // the screen goes first.
    static BacaRekening f = [](std::shared_ptr<KaveraApi> api, QString proyekId) -> QCoro::Task<QList<Rekening>> {
        QCoro::Task<QList<Rekening>> t = api->fetchRekeningProyek(std::move(proyekId));
        co_return co_await std::move(t);
    };
    return f;
}

RekapHarianScreen::BuatPdf &RekapHarianScreen::pembuatPdf()
{
    static BuatPdf f = [](QList<BarisRekap> baris, QString kota, QList<QImage> gambar, QString setuju, QString pembuat,
                          QString pt, QString proyek, QDate hari) {
        return buatRekapHarianPdf(std::move(baris), std::move(kota), std::move(gambar), std::move(setuju),
                                  std::move(pembuat), std::move(pt), std::move(proyek), hari);
    };
    return f;
}

RekapHarianScreen::Pratinjau &RekapHarianScreen::pratinjau()
{
    static Pratinjau f = [](QWidget *w, QByteArray pdf, QString judul, QString nama) {
        return pratinjau_pdf::pratinjauPdf(w, std::move(pdf), std::move(judul), std::move(nama));
    };
    return f;
}

QString RekapHarianScreen::namaBerkasPdf(const QString &proyek, const QDate &hari)
{
    return QStringLiteral("Rekap UM UTJ ") + judulKapital(proyek) + u' ' + ymd(hari) + QStringLiteral(".pdf");
}

// The sort key of a row for a column of kolomRekap. The amount sorts by its number of sen rather
// than its text, which would put "1.000" before "900". A column outside 0 to 7 gives a key without
// a value.
NilaiUrut RekapHarianScreen::nilai(const BarisRekap &b, int kolom)
{
    switch (kolom) {
    case 0:
        return nilaiTeks(b.konsumen);
    case 1:
        return nilaiAlami(b.kwitansi);
    case 2:
        return nilaiAlami(b.blok);
    case 3:
        return nilaiTeks(b.tipe);
    case 4:
        return NilaiUrut(b.jumlahSen);
    case 5:
        return nilaiTeks(b.ket);
    case 6:
        return nilaiTeks(b.via);
    case 7:
        return nilaiTeks(b.sales);
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// RekapHarianScreen

KontenShell *RekapHarianScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::rekapHarian, new RekapHarianScreen(session, std::move(proyekId)));
}

// _api and _ubahan are made from the member _session, since the parameter has been moved from by
// then; _session therefore has to stay declared ahead of both.
RekapHarianScreen::RekapHarianScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _proyekAwal(std::move(proyekId))
    , _tanggal(QDate::currentDate())
    , _ubahan(_session.company)
{
    setObjectName(QStringLiteral("rekapHarianScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun creates the widgets that _perbarui writes to, so it has to come first.
    _bangun();
    _perbarui();
    QPointer<RekapHarianScreen> hidup(this);
    // The session is copied into the first function, so reading the projects does not depend on
    // this screen; the second one may be called after the screen is gone and checks for that.
    _h->muatProyek([sesi = _session] { return pembacaProyek()(sesi); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

RekapHarianScreen::~RekapHarianScreen() = default;

const std::optional<Proyek> &RekapHarianScreen::proyek() const
{
    return _h->proyek();
}

const std::optional<QList<Proyek>> &RekapHarianScreen::proyekList() const
{
    return _h->daftarProyek();
}

LapisanMuat *RekapHarianScreen::lapisan() const
{
    return _h->lapisan();
}

Tombol *RekapHarianScreen::tombolMuatUlang() const
{
    return _h->tombolMuatUlang();
}

IkonBulat *RekapHarianScreen::ikonMuatUlang() const
{
    return _h->ikonMuatUlang();
}

PickerField *RekapHarianScreen::fieldProyek() const
{
    return _h->fieldProyek();
}

QWidget *RekapHarianScreen::konten() const
{
    return _switcher ? _switcher->anak() : nullptr;
}

// Searched afresh at each call because _perbaruiKonten replaces the content that holds the tiles.
// Pointers from here should not be kept across a redraw.
QList<UbinAngka *> RekapHarianScreen::ubin() const
{
    QWidget *k = konten();
    return k ? k->findChildren<UbinAngka *>() : QList<UbinAngka *>();
}

// A failure panel is the content itself, whereas the notice for a day without receipts lies inside
// the content beside the tiles. Hence the cast first and the search after it.
PesanLaporan *RekapHarianScreen::pesan() const
{
    QWidget *k = konten();
    if (auto *p = qobject_cast<PesanLaporan *>(k))
        return p;
    return k ? k->findChild<PesanLaporan *>() : nullptr;
}

// Found by object name, so that a chip used for something else in the content would not be
// counted.
QList<ChipPil *> RekapHarianScreen::chipLampiran() const
{
    QWidget *k = konten();
    return k ? k->findChildren<ChipPil *>(QStringLiteral("rekap.chipLampiran")) : QList<ChipPil *>();
}

QString RekapHarianScreen::teksPetunjuk() const
{
    return (_h->sempit() ? QStringLiteral("Ketuk") : QStringLiteral("Klik")) +
           QStringLiteral(" baris untuk melengkapi No. KWT, tanggal kwitansi, Ket, Via (bank pengirim) atau Sales.");
}

// ---- rows

QList<BarisRekap> RekapHarianScreen::barisTampil() const
{
    // Lays the stored corrections over copies of the raw rows and keeps their order; _hasil stays
    // as it was read. They are looked up under _proyekHasil, the project the rows came from,
    // because the chosen project may already be another one while its load runs. Without a result
    // the list is empty.
    QList<BarisRekap> hasil;
    if (!_hasil)
        return hasil;
    hasil.reserve(_hasil->size());
    for (const BarisRekap &b : *_hasil)
        hasil.append(_ubahan.terapkan(_proyekHasil, b));
    return hasil;
}

// Must sort exactly as _bangunIsi does for the table: a click reports a row's position there, and
// ketukBaris looks that position up in this list.
QList<BarisRekap> RekapHarianScreen::barisTabel() const
{
    return urutkan(barisTampil(), _urut, [](const BarisRekap &b, const QVariant &k) { return nilai(b, k.toInt()); });
}

// Counts on corrected rows, so a receipt number typed in the edit dialog lowers the count. With 3
// of 10 rows lacking one it reads "3 belum ada no. kwitansi"; with none lacking it shows the day
// of the rows, or the picked day before a first result.
QString RekapHarianScreen::subTransaksi() const
{
    qsizetype tanpa = 0;
    for (const BarisRekap &b : barisTampil())
        if (b.kwitansi.isEmpty())
            ++tanpa;
    if (tanpa > 0)
        return ribuan(tanpa) + QStringLiteral(" belum ada no. kwitansi");
    return tanggalPanjang(_tanggalHasil.isValid() ? _tanggalHasil : _tanggal);
}

qint64 RekapHarianScreen::totalDiterima() const
{
    // The sen are added up first and rounded once. Two rows of 50 sen make 100 sen and so Rp 1;
    // rounded one by one they would make Rp 2.
    return rupiahDariSen(jumlahkanSen(barisTampil()));
}

// ---- load

void RekapHarianScreen::segarkan()
{
    // Without a project there is nothing to read, and the state stays untouched.
    if (!_h->proyek())
        return;
    // The new number makes the results of earlier loads that are still running void. The previous
    // rows stay in place meanwhile, but _memuat blocks their export until this load ends.
    ++_generasi;
    _memuat = true;
    _h->lapisan()->setPesan(QStringLiteral("Memuat penerimaan ") + dmy(_tanggal));
    _perbarui();
    // The task is not awaited: _jalankan runs on by itself and reports through the state and
    // selesaiMuat.
    _jalankan(_generasi, _h->proyek()->id, _tanggal);
}

QCoro::Task<void> RekapHarianScreen::_jalankan(int generasi, QString proyekId, QDate hari)
{
    // The arguments are taken by value because they must outlive the waits. Suppose load 4 is
    // running when the day changes and load 5 starts: when 4 returns, _generasi is 5, so it leaves
    // without touching anything, and _memuat stays true for load 5.
    QPointer<RekapHarianScreen> hidup(this);
    std::optional<QList<BarisRekap>> baris;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<BarisRekap>> t = pemuat()(_api, proyekId, hari);
        baris = co_await std::move(t);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    // Only the newest load ends the busy state and shows its outcome.
    if (!hidup || generasi != _generasi)
        co_return;
    _memuat = false;
    // On success galat is empty, so this also clears the message of an earlier failure.
    _galat = galat;
    if (baris) {
        // Rows, project and day are set together. Corrections, the empty-day notice and the export
        // rely on the last two to describe these rows rather than what is currently picked.
        _hasil = std::move(baris);
        _proyekHasil = proyekId;
        _tanggalHasil = hari;
        _h->tandaiDimuat();
    } else {
        // A failed load drops the old rows, so that they cannot be taken for the day that failed;
        // ekspor relies on this, testing _hasil and not _galat.
        _hasil.reset();
        _h->setDimuat(std::nullopt);
    }
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

// The project has to be set first, as segarkan reads it back from _h.
void RekapHarianScreen::pilihProyek(const Proyek &p)
{
    _h->setProyek(p);
    _perbarui();
    segarkan();
}

void RekapHarianScreen::gantiTanggal(const QDate &hari)
{
    if (!hari.isValid())
        return;
    _tanggal = hari;
    // Attachments belong to one day; a change of project keeps them.
    _lampiran.clear();
    // Dates also arrive from the arrow buttons, which do not go through the field, so it is set
    // here for both ways.
    _fieldTanggal->setNilai(_tanggal);
    segarkan();
    // Needed when no project is chosen: segarkan then returns without drawing, and the cleared
    // attachments and the state of the next-day button would not show.
    _perbarui();
}

// Sorting works on the rows already loaded, so the content is redrawn without another read.
void RekapHarianScreen::klikJudul(int kolom)
{
    _urut = _urut.klik(kolom);
    _perbaruiKonten();
}

// k is a position in the sorted table, not in _hasil. Clicking the top row gives 0, whose kunci
// may belong to, say, the sixth row read; the search by kunci finds that raw row, which is what
// corrections are stored against.
void RekapHarianScreen::ketukBaris(int k)
{
    const QList<BarisRekap> tabel = barisTabel();
    if (k < 0 || k >= tabel.size() || !_hasil)
        return;
    const QString kunci = tabel.at(k).kunci;
    for (const BarisRekap &asli : std::as_const(*_hasil))
        if (asli.kunci == kunci) {
            // Passed by value, so a load that replaces _hasil while the dialog is open leaves the
            // row being edited intact.
            ubahBaris(asli);
            return;
        }
}

QCoro::Task<void> RekapHarianScreen::ubahBaris(BarisRekap asli)
{
    QPointer<RekapHarianScreen> hidup(this);
    // Taken before the dialog opens, so that the correction is stored under the project of this
    // row even if another one is loaded meanwhile.
    const QString proyekId = _proyekHasil;
    const BarisRekap tampil = _ubahan.terapkan(proyekId, asli);
    // The dialog starts at the receipt date if there is one, else at the row's own date, else at
    // the picked day. A row of the 12th with a receipt dated the 13th opens at the 13th.
    const QDate awal = tampil.tglKwt ? *tampil.tglKwt : tampil.tanggal ? *tampil.tanggal : _tanggal;
    // Shared between the close handler, which fills it, and this coroutine, which reads it after
    // the wait, when the dialog may be gone. It stays empty unless "Simpan" was pressed.
    auto isian = std::make_shared<std::optional<IsianRekap>>();
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, tampil, awal, isian](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogUbah(tampil, awal, dp, &d);
        QPointer<DialogUbah> pw(w);
        QObject::connect(&d, &DialogMotion::ditutup, w, [pw, isian](const std::optional<QVariant> &v) {
            if (pw && v && v->toBool())
                *isian = pw->isian();
        });
        // A dialog without its screen would have nowhere to save to, so it closes when the screen
        // is destroyed. With w as context the connection ends with the dialog's content.
        if (hidup)
            QObject::connect(hidup, &QObject::destroyed, w, [dp] {
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    co_await std::move(t);
    if (!hidup || !*isian)
        co_return;
    // The raw row goes in beside the new values, not the corrected one the dialog showed. The
    // redraw then renews the table, the count and the total without a read.
    _ubahan.simpan(proyekId, asli, **isian);
    _perbaruiKonten();
}

// ---- attachments

QCoro::Task<void> RekapHarianScreen::tambahLampiran()
{
    // Cancelling the file dialog ends here, without selesaiLampiran being sent.
    QPointer<RekapHarianScreen> hidup(this);
    QCoro::Task<QStringList> t = pemilihBerkas()(this);
    const QStringList berkas = co_await std::move(t);
    if (!hidup || berkas.isEmpty())
        co_return;
    // The files are read one after another; one that cannot be read is reported and skipped.
    const QDate hari = _tanggal;
    for (const QString &path : berkas) {
        std::optional<LampiranRekap> l;
        QString galat;
        try {
            QCoro::Task<LampiranRekap> baca = bacaLampiran(path);
            l = co_await std::move(baca);
        } catch (const GagalLampiran &e) {
            galat = e.pesan;
        } catch (const std::exception &e) {
            galat = QString::fromUtf8(e.what());
        }
        if (!hidup)
            co_return;
        // A file read while the day changed belongs to the day it was picked for.
        if (_tanggal != hari)
            break;
        // The content is redrawn after each file, so attachments appear one by one in the order
        // picked. Of three files with an unreadable second, the first and third are added and a
        // message names the second.
        if (l) {
            _lampiran.append(std::move(*l));
            _perbaruiKonten();
        } else {
            snack::tampil(this, namaLampiran(path) + QStringLiteral(" tidak bisa dibaca: ") + galat,
                          snack::Jenis::galat);
        }
    }
    emit selesaiLampiran();
}

void RekapHarianScreen::hapusLampiran(int i)
{
    // The index comes from a chip built at the last redraw. Removing item 1 of 0, 1, 2 turns the
    // old 2 into 1, and the redraw below makes chips with the new numbers.
    if (i < 0 || i >= _lampiran.size())
        return;
    _lampiran.removeAt(i);
    _perbaruiKonten();
    _perbaruiTombol();
}

// ---- export

QCoro::Task<void> RekapHarianScreen::ekspor()
{
    // Repeats the conditions of the export buttons. A failed load needs no test of its own, since
    // it leaves _hasil empty.
    if (!_hasil || _memuat || _mengekspor || !_h->proyek())
        co_return;
    QPointer<RekapHarianScreen> hidup(this);
    // Everything the document shows is taken now: a change of day or project while the dialog or
    // the account read waits cannot put these rows under another day.
    const QList<BarisRekap> baris = barisTampil();
    const QDate hari = _tanggalHasil;
    Proyek proyek = *_h->proyek();
    // Rows read for one project must not go out under the name of another.
    if (proyek.id != _proyekHasil)
        co_return;
    const QList<QImage> gambar = gambarLampiran(_lampiran);
    const qint64 total = rupiahDariSen(jumlahkanSen(baris));
    // The attachment part counts the images that go into the document, not the files: it uses
    // gambar, while _lampiran merely decides whether the part appears.
    QString ringkasan = ribuan(baris.size()) + QStringLiteral(" transaksi · ") + rupiah(total);
    if (!_lampiran.isEmpty())
        ringkasan += QStringLiteral(" · ") + ribuan(gambar.size()) + QStringLiteral(" halaman lampiran");
    const QString pembuatAwal = pembuatRekap(baris, _session);
    const QString penyetujuAwal = penyetujuRekap(_session.company, proyek.id);

    // Holds the two names once "Buat PDF" was pressed and stays empty otherwise, in the same way
    // as isian in ubahBaris.
    auto pilihan = std::make_shared<std::optional<std::pair<QString, QString>>>();
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, ringkasan, pembuatAwal, penyetujuAwal,
                                                       pilihan](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogEkspor(ringkasan, pembuatAwal, penyetujuAwal, dp, &d);
        QPointer<DialogEkspor> pw(w);
        QObject::connect(&d, &DialogMotion::ditutup, w, [pw, pilihan](const std::optional<QVariant> &v) {
            if (pw && v && v->toBool())
                *pilihan = std::pair{pw->pembuat(), pw->penyetuju()};
        });
        if (hidup)
            QObject::connect(hidup, &QObject::destroyed, w, [dp] {
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    co_await std::move(t);
    // Cancelling also counts as the end of an export and is signalled, but a destroyed screen can
    // no longer send anything.
    if (!hidup || !*pilihan) {
        if (hidup)
            emit selesaiEkspor();
        co_return;
    }
    const QString pembuat = (*pilihan)->first.trimmed();
    const QString penyetuju = (*pilihan)->second.trimmed();
    // Set after the dialog, so that cancelling leaves no busy state to undo. From here on, every
    // way out with the screen still alive has to pass the reset below.
    _mengekspor = true;
    _perbaruiTombol();
    // Stored before the document is built, so the name is kept for the next export even if this
    // one fails.
    simpanPenyetujuRekap(_session.company, proyek.id, penyetuju);
    std::optional<QByteArray> pdf;
    QString galat;
    try {
        QList<Rekening> rekening;
        // This inner try keeps a failed account read from ending the export: rekening stays empty
        // and the work goes on. Errors in building the PDF reach the outer handlers instead.
        try {
            QCoro::Task<QList<Rekening>> tr = pembacaRekening()(_api, proyek.id);
            rekening = co_await std::move(tr);
        } catch (const std::exception &) {
            // The session's company name stands in.
        }
        // Checked between the two waits as well, because the next lines use _session.
        if (!hidup)
            co_return;
        const QString perusahaan = perusahaanRekap(rekening, _session);
        // Rows, images, project and day come from the copies taken at the start, not from the
        // members, which may have changed by now.
        QCoro::Task<QByteArray> tp =
            pembuatPdf()(baris, kotaRekap(proyek), gambar, penyetuju, pembuat, perusahaan, proyek.nama, hari);
        pdf = co_await std::move(tp);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    if (!hidup)
        co_return;
    // Reached after success and failure alike, and before the preview, so the export buttons do
    // not stay busy for as long as the preview is open.
    _mengekspor = false;
    _perbaruiTombol();
    if (!pdf) {
        snack::tampil(this, QStringLiteral("Gagal membuat PDF: ") + galat, snack::Jenis::galat);
        emit selesaiEkspor();
        co_return;
    }
    QCoro::Task<void> tp = pratinjau()(this, *pdf, kJudul, namaBerkasPdf(proyek.nama, hari));
    co_await std::move(tp);
    if (hidup)
        emit selesaiEkspor();
}

// ---- building

void RekapHarianScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("rekap");
    opsi.pesanMuat = QStringLiteral("Memuat penerimaan ") + dmy(_tanggal);
    opsi.awalSubjudul = QStringLiteral("Penerimaan UTJ, DP & pembayaran per hari dari Kavera");
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<RekapHarianScreen> hidup(this);
    // The state is asked for through this function rather than pushed, so it is worked out from
    // the members at the moment of the call. Reloading is offered under the condition segarkan
    // itself needs: a chosen project, and no load running.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        k.bisaMuatUlang = !hidup->_memuat && hidup->_h->proyek().has_value();
        return k;
    });
    const auto aksiEkspor = [hidup] {
        if (hidup)
            hidup->ekspor();
    };
    // Two forms of one action: the labelled button for wide pages and the round icon for narrow
    // ones. _perbaruiTombol shows one of them at a time. Both have to exist before pasangJudul,
    // whose last function hands them over.
    _ekspor = new Tombol(QStringLiteral("Ekspor PDF"), aksiEkspor, nullptr, GayaTombol::bawaan(),
                         QStringLiteral("picture_as_pdf"));
    _ekspor->setObjectName(QStringLiteral("rekap.ekspor"));
    _eksporIkon = new IkonBulat(QStringLiteral("picture_as_pdf"), QStringLiteral("Ekspor PDF"), aksiEkspor, true);
    _eksporIkon->setObjectName(QStringLiteral("rekap.eksporIkon"));
    _h->pasangJudul(
        kJudul,
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{mu.tombol, _ekspor, mu.ikon, _eksporIkon};
        });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p);
    });

    auto *hari = new QWidget;
    hari->setObjectName(QStringLiteral("rekap.hari"));
    hari->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(hari);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    _sebelum = new IkonBulat(QStringLiteral("chevron_left"), QStringLiteral("Hari sebelumnya"), [hidup] {
        if (hidup)
            hidup->gantiTanggal(hidup->_tanggal.addDays(-1));
    });
    _sebelum->setObjectName(QStringLiteral("rekap.sebelum"));
    _fieldTanggal = new DateField(
        QStringLiteral("Tanggal"), _tanggal, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->gantiTanggal(d);
        },
        QDate(2020, 1, 1), QDate::currentDate());
    _fieldTanggal->setObjectName(QStringLiteral("rekap.tanggal"));
    // Does not go past today. With today the 13th and the 12th picked, one click leads to the
    // 13th; there the test fails, and _perbaruiTombol disables the button too.
    _berikut = new IkonBulat(QStringLiteral("chevron_right"), QStringLiteral("Hari berikutnya"), [hidup] {
        if (hidup && hidup->_tanggal < QDate::currentDate())
            hidup->gantiTanggal(hidup->_tanggal.addDays(1));
    });
    _berikut->setObjectName(QStringLiteral("rekap.berikut"));
    h->addWidget(_sebelum, 0, Qt::AlignVCenter);
    h->addWidget(_fieldTanggal, 1);
    h->addWidget(_berikut, 0, Qt::AlignVCenter);

    _bar = new BarFilter({proyek, hari}, {1, 1}, {}, {});
    _bar->setObjectName(QStringLiteral("rekap.filter"));
    _h->tambah(_bar, 1, QStringLiteral("rekap.filter"), 16);
    // _perbaruiKonten puts each new content into this switcher, and konten() reads it back from
    // there.
    _switcher = _h->pasangKonten(2);
}

// Brings the whole page in line with the state. The date field is the exception: gantiTanggal sets
// it.
void RekapHarianScreen::_perbarui()
{
    _h->perbaruiJudul();
    _h->perbaruiFieldProyek();
    _h->lapisan()->setSibuk(_memuat);
    _perbaruiTombol();
    _perbaruiKonten();
}

void RekapHarianScreen::_perbaruiTombol()
{
    const bool sempit = _h->sempit();
    // Export needs a finished, successful load and no other export in progress. A day without
    // receipts qualifies too, since its result is an empty list and not a missing one.
    const bool bisa = _hasil.has_value() && !_galat && !_memuat && !_mengekspor;
    _ekspor->setVisible(!sempit);
    _eksporIkon->setVisible(sempit);
    _ekspor->setSibuk(_mengekspor);
    _ekspor->setEnabled(bisa);
    _eksporIkon->setEnabled(bisa);
    _eksporIkon->setIkon(_mengekspor ? QStringLiteral("hourglass_top") : QStringLiteral("picture_as_pdf"));
    _berikut->setEnabled(_tanggal < QDate::currentDate());
    _h->perbaruiJudul();
}

// Failure comes before rows, and the loading panel stands for having no result yet, which includes
// the time before a project is chosen. During a reload the old content stays, as _hasil and _galat
// change when the load ends.
void RekapHarianScreen::_perbaruiKonten()
{
    QWidget *isi = nullptr;
    QString kunci;
    QPointer<RekapHarianScreen> hidup(this);
    if (_galat) {
        auto *p =
            new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat penerimaan"), *_galat, [hidup] {
                if (hidup)
                    hidup->segarkan();
            });
        p->setObjectName(QStringLiteral("rekap.gagal"));
        isi = p;
        kunci = QStringLiteral("gagal");
    } else if (!_hasil) {
        isi = _h->panelMemuat();
        kunci = QStringLiteral("memuat");
    } else {
        isi = _bangunIsi();
        kunci = QStringLiteral("isi");
    }
    // The key names the kind of content, not its data: a new sort order, a corrected row or
    // another day's rows all keep "isi".
    _switcher->setAnak(isi, kunci, 0);
    _h->tata();
}

QWidget *RekapHarianScreen::_bangunIsi()
{
    // Read once for the count and the table. The tiles get their subtitle and total from methods
    // that start from the same corrected rows, so the figures agree.
    const QList<BarisRekap> tampil = barisTampil();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rekap.isi"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    auto *transaksi = new UbinAngka(QStringLiteral("Transaksi"), ribuan(tampil.size()), QStringLiteral("receipt_long"),
                                    &Tok::aksen, false, subTransaksi());
    transaksi->setObjectName(QStringLiteral("rekap.ubinTransaksi"));
    auto *total = new UbinAngka(QStringLiteral("Total Diterima"), rupiah(totalDiterima()), QStringLiteral("payments"),
                                &Tok::aksen, true);
    total->setObjectName(QStringLiteral("rekap.ubinTotal"));
    auto *deret = new DeretUbin({transaksi, total}, {1, 2});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    // The tiles' edges line up with the cards' under them.
    v->addWidget(HalamanDaftar::rataKartu(deret));

    if (tampil.isEmpty()) {
        // Names the day the rows were read for, which can differ from the picked day while a new
        // load runs.
        auto *p = new PesanLaporan(QStringLiteral("inbox"), QStringLiteral("Belum ada penerimaan"),
                                   QStringLiteral("Tidak ada booking fee, pembayaran, atau titipan tercatat di Kavera "
                                                  "pada ") +
                                       tanggalPanjang(_tanggalHasil) + u'.');
        p->setObjectName(QStringLiteral("rekap.kosong"));
        v->addWidget(p);
    } else {
        auto *petunjuk = new TeksTema(teksPetunjuk(), GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2));
        petunjuk->setObjectName(QStringLiteral("rekap.petunjuk"));
        v->addWidget(HalamanDaftar::rataKartu(petunjuk));
        v->addWidget(_bangunTabel(
            urutkan(tampil, _urut, [](const BarisRekap &b, const QVariant &k) { return nilai(b, k.toInt()); })));
    }
    // Added with and without rows, so files can also be attached on a day without receipts.
    v->addWidget(_bangunLampiran());
    return w;
}

QWidget *RekapHarianScreen::_bangunTabel(const QList<BarisRekap> &tabel)
{
    QPointer<RekapHarianScreen> hidup(this);
    const QList<KolomDaftar> &kolom = kolomRekap();
    auto *kepala = new KepalaDaftar(kolom, {}, false, _urut, [hidup](int i) {
        if (hidup)
            hidup->klikJudul(i);
    });
    kepala->setObjectName(QStringLiteral("tabel"));
    QList<QWidget *> baris;
    baris.reserve(tabel.size());
    for (qsizetype i = 0; i < tabel.size(); ++i) {
        const BarisRekap &b = tabel.at(i);
        // Receipt date before the row's own date, the same preference as in ubahBaris, so that the
        // table and the dialog show the same day.
        const std::optional<QDate> tgl = b.tglKwt ? b.tglKwt : b.tanggal;
        // One cell per column, in the order of kolomRekap. A missing receipt number shows as a
        // dash in the warning colour; these are the rows subTransaksi counts.
        QList<QWidget *> isi{
            sel(b.konsumen, b.nomor),
            b.kwitansi.isEmpty()
                ? sel(QStringLiteral("–"), tgl ? dmy(*tgl) : QString(), false, WarnaTema(&Tok::peringatan))
                : sel(b.kwitansi, tgl ? dmy(*tgl) : QString()),
            sel(b.blok, b.lbLt),
            sel(b.tipe),
            sel(teksJumlah(b), {}, true),
            sel(b.ket),
            sel(b.via),
            sel(b.sales.isEmpty() ? QStringLiteral("–") : b.sales),
        };
        // The row remembers its place in the sorted list and not its data; the table is rebuilt on
        // every sort, load or correction, which keeps the places in step with barisTabel.
        auto *r = new BarisDaftar(kolom, isi, i + 1 == tabel.size(), false, [hidup, k = int(i)] {
            if (hidup)
                hidup->ketukBaris(k);
        });
        r->setObjectName(QStringLiteral("rekap.baris"));
        baris.append(r);
    }
    QWidget *kartu = _h->bungkusTabel(kepala, baris, nullptr);
    return kartu;
}

QWidget *RekapHarianScreen::_bangunLampiran()
{
    QPointer<RekapHarianScreen> hidup(this);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rekap.lampiran"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(10);
    auto *kepala = new QHBoxLayout;
    kepala->setContentsMargins(0, 0, 0, 0);
    auto *judul = new TeksTema(QStringLiteral("Lampiran (bukti transfer, scan kwitansi)"),
                               GayaTeksTema::dengan(15, 700, &Tok::teks, 2));
    judul->setObjectName(QStringLiteral("rekap.judulLampiran"));
    auto *tambah = new Tombol(
        QStringLiteral("Tambah"),
        [hidup] {
            if (hidup)
                hidup->tambahLampiran();
        },
        nullptr, GayaTombol::teksSaja(), QStringLiteral("add"));
    tambah->setObjectName(QStringLiteral("rekap.tambahLampiran"));
    kepala->addWidget(judul, 1);
    kepala->addWidget(tambah);
    v->addLayout(kepala);
    if (_lampiran.isEmpty()) {
        auto *opsional =
            new TeksTema(QStringLiteral("Opsional — gambar (JPG/PNG) atau PDF, ikut di halaman setelah tabel rekap."),
                         GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 3));
        opsional->setObjectName(QStringLiteral("rekap.tanpaLampiran"));
        v->addWidget(opsional);
    } else {
        auto *deret = new DeretChip;
        deret->setObjectName(QStringLiteral("rekap.deretLampiran"));
        for (qsizetype i = 0; i < _lampiran.size(); ++i) {
            // The icon goes by the number of images, not by the file type: an attachment with
            // three gets the PDF icon, one with a single image gets the image icon.
            auto *chip = new ChipPil(labelLampiran(_lampiran.at(i)), false, {}, std::nullopt,
                                     _lampiran.at(i).gambar.size() > 1 ? QStringLiteral("picture_as_pdf")
                                                                       : QStringLiteral("image"));
            chip->setObjectName(QStringLiteral("rekap.chipLampiran"));
            // The captured index holds until the list changes; hapusLampiran and tambahLampiran
            // both redraw after a change, which gives the chips fresh ones.
            chip->setAksiHapus([hidup, i] {
                if (hidup)
                    hidup->hapusLampiran(int(i));
            });
            setTooltipPolos(chip, _lampiran.at(i).nama);
            deret->tambah(chip);
        }
        v->addWidget(deret);
    }
    return HalamanDaftar::rataKartu(w);
}

void RekapHarianScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // When ukurUlang reports a change, everything is redrawn, because the choice of export button
    // and the wording of the hint depend on whether the page is narrow. The layout call after it
    // runs on every resize.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
