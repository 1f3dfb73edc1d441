/*
 * Shows one project's sales recap by month: five tiles, a sortable table whose counts open the
 * transactions behind them, and a note. Choosing a project or reloading goes through _minta, which
 * replaces the shared result _rekap, repaints and starts _tunggu; that coroutine repaints again
 * when the result ends, unless a newer request has taken its place. The year and the "Ganti unit"
 * switch are applied to the loaded data while painting, so changing them sends no request.
 * Painting goes through _perbarui, which needs the frame, filter bar and switcher made by _bangun.
 * Callbacks hold a QPointer to the page because they can outlive it.
 */
#include "screens/laporan/rekap_penjualan_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "screens/halaman/halaman_daftar.h"
#include "screens/laporan/dialog_transaksi.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/saklar.h"

namespace lotwise {

namespace {

const QString kJudul = QStringLiteral("Rekap Penjualan");

// Reads the clock on each call. A page left open over New Year keeps its old _tahun until reset()
// or a chip sets it, while _aktif already compares with the new year.
int tahunIni()
{
    return QDate::currentDate().year();
}

// The order is a contract: _isiTabel fills its rows and its total by position, eight cells each,
// and the kept sort refers to a column by its index here. Moving or adding a column means changing
// both cell lists too.
const QList<KolomTabel> &kolomBulan()
{
    static const QList<KolomTabel> k{
        {QStringLiteral("Bulan"), 3, false},        {QStringLiteral("Booking"), 2, true},
        {QStringLiteral("Nilai booking"), 3, true}, {QStringLiteral("Kontrak"), 2, true},
        {QStringLiteral("Akad"), 2, true},          {QStringLiteral("Nilai akad"), 3, true},
        {QStringLiteral("Batal"), 2, true},         {QStringLiteral("Nett"), 2, true},
    };
    return k;
}

// A value cell: the short amount ("–" for none) with the whole amount on hover.
SelTabel selNilai(qint64 n)
{
    SelTabel s;
    // Zero leaves before the tooltip is set, so the dash has nothing on hover. A negative amount
    // is not caught here and is written like a positive one.
    if (n == 0) {
        s.teks = QStringLiteral("–");
        return s;
    }
    s.teks = rupiahRingkas(n);
    s.tooltip = QStringLiteral("Rp ") + ribuan(n);
    return s;
}

// Nett is booking minus batal, so it can fall below zero: 2 bookings and 5 cancellations give −3,
// drawn in the danger colour. Zero keeps the normal colour.
SelTabel selNett(qint64 n)
{
    SelTabel s;
    s.teks = ribuan(n);
    if (n < 0)
        s.warna = WarnaTema(&Tok::bahaya);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What the page calls

RekapPenjualanScreen::MuatRekap &RekapPenjualanScreen::pemuatRekap()
{
    // The function is static and handed out by reference, so a replacement holds for the whole
    // process. _minta looks it up on each request, so open pages use the new one from their next
    // load. paksa is false when a project is chosen and true on a reload.
    static MuatRekap f = [](const KaveraApi &api, const QString &proyekId, bool paksa) {
        return LaporanUnit::rekap(api, proyekId, paksa);
    };
    return f;
}

RekapPenjualanScreen::BacaProyek &RekapPenjualanScreen::pembacaProyek()
{
    static BacaProyek f = [](UserSession s) { return InfoAkun::akses(s); };
    return f;
}

// ---------------------------------------------------------------------------------------------
// The page

KontenShell *RekapPenjualanScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::rekap, new RekapPenjualanScreen(session, std::move(proyekId)));
}

// _api is built from the member _session because the parameter has already been moved from.
// Members are initialised in declaration order, so _session has to stay declared before _api.
RekapPenjualanScreen::RekapPenjualanScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _proyekAwal(std::move(proyekId))
    , _tahun(tahunIni())
{
    setObjectName(QStringLiteral("rekapPenjualanScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun comes first because _perbarui uses the frame, the bar and the switcher it creates.
    // The first paint shows the loading panel, as no project is set yet.
    _bangun();
    _perbarui();
    QPointer<RekapPenjualanScreen> hidup(this);
    // The loader captures a copy of the session instead of the page, so it does not depend on the
    // page being alive. The second callback does touch the page and therefore checks hidup.
    _h->muatProyek([sesi = _session] { return pembacaProyek()(sesi); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

RekapPenjualanScreen::~RekapPenjualanScreen() = default;

// ---- state

bool RekapPenjualanScreen::memuat() const
{
    // True only between a request and its end. Before a project is chosen this is false, although
    // _perbaruiKonten shows the loading panel then as well.
    return _idProyek && _rekap.sah() && !_rekap.selesai();
}

const DataRekap *RekapPenjualanScreen::data() const
{
    // Null without a project or a request. The pointer belongs to the result in _rekap, which
    // _minta replaces, so fetch it anew after a request or a co_await instead of keeping it.
    return _idProyek && _rekap.sah() ? _rekap.nilai() : nullptr;
}

QList<int> RekapPenjualanScreen::daftarTahun() const
{
    const DataRekap *d = data();
    // An empty list also hides the year filter: _aktif then adds no year chip and _bagian no year
    // section.
    return d ? tahunRekap(d->rekap) : QList<int>();
}

std::optional<int> RekapPenjualanScreen::tahunTampil() const
{
    // _tahun is the year asked for; the year shown is worked out on each call against the years in
    // the data. The wish itself is left unchanged, so it carries over to another project. No value
    // means all years.
    return tahunEfektif(_tahun, daftarTahun());
}

QList<AngkaRekap> RekapPenjualanScreen::bulan() const
{
    const DataRekap *d = data();
    // Computed from the loaded data on each call and not stored, which is why a filter change
    // needs just a repaint.
    return d ? bulanTampil(*d, tahunTampil(), _termasukPeralihan) : QList<AngkaRekap>();
}

// ---- parts

LapisanMuat *RekapPenjualanScreen::lapisan() const
{
    return _h->lapisan();
}

Tombol *RekapPenjualanScreen::tombolMuatUlang() const
{
    return _h->tombolMuatUlang();
}

IkonBulat *RekapPenjualanScreen::ikonMuatUlang() const
{
    return _h->ikonMuatUlang();
}

PickerField *RekapPenjualanScreen::fieldProyek() const
{
    return _h->fieldProyek();
}

QString RekapPenjualanScreen::teksSubjudul() const
{
    return _h->teksSubjudul();
}

QWidget *RekapPenjualanScreen::konten() const
{
    return _switcher ? _switcher->anak() : nullptr;
}

QList<UbinAngka *> RekapPenjualanScreen::ubin() const
{
    // The tiles exist only while the table body is shown; _perbaruiKonten clears the pointer for
    // the loading, failed and empty states.
    return _barisUbin ? _barisUbin->ubin() : QList<UbinAngka *>();
}

TabelLaporan *RekapPenjualanScreen::tabel() const
{
    return _tabel;
}

KartuLaporan *RekapPenjualanScreen::kartuTabel() const
{
    return _kartu;
}

PesanLaporan *RekapPenjualanScreen::pesan() const
{
    // The failed and empty states put a PesanLaporan straight into the switcher, so the cast finds
    // it. The body with the table is a plain QWidget and gives null.
    return qobject_cast<PesanLaporan *>(konten());
}

TeksTema *RekapPenjualanScreen::catatan() const
{
    return _catatan;
}

// ---- actions

void RekapPenjualanScreen::pilihProyek(const QString &id)
{
    _h->pilihId(id);
    // Must be set before _minta, which dereferences it without a check.
    _idProyek = id;
    _minta(false);
}

void RekapPenjualanScreen::segarkan()
{
    // Guards the dereference in _minta: without a project there is nothing to reload.
    if (!_idProyek)
        return;
    _minta(true);
}

void RekapPenjualanScreen::_minta(bool paksa)
{
    // The order matters. The old failure text goes first, then _rekap is replaced so that
    // _perbarui sees the new state, and _tunggu comes last because it compares its result with
    // _rekap. A result that is already complete is painted at once here; _tunggu still counts it
    // and sends the signal.
    _galat.reset();
    _rekap = pemuatRekap()(*_api, *_idProyek, paksa);
    _perbarui();
    _tunggu(_rekap);
}

// Takes the result by value, so the coroutine holds its own handle while _rekap may move on.
// _minta drops the returned task; a QCoro task runs on without its owner.
QCoro::Task<void> RekapPenjualanScreen::_tunggu(HasilBersama<DataRekap> hasil)
{
    QPointer<RekapPenjualanScreen> hidup(this);
    std::optional<QString> galat;
    try {
        // Awaited for its end and its exception only. The painting reads the value through data().
        const DataRekap d = co_await hasil;
        Q_UNUSED(d);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Rekap tidak dapat dimuat."));
    }
    // Only the recap still asked for is shown (another project or a reload may have come).
    if (!hidup || !(hasil == _rekap))
        co_return;
    // A success stores an empty value here. The signal comes after the repaint, so listeners find
    // the final page, and nothing of the page is touched after it. For a result that was
    // overtaken, say project A when B was chosen meanwhile, neither the counter nor the signal
    // moves.
    _galat = std::move(galat);
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

void RekapPenjualanScreen::pilihTahun(std::optional<int> tahun)
{
    // No value stands for all years. Nothing is fetched; the loaded months are filtered again.
    _tahun = tahun;
    _perbarui();
}

void RekapPenjualanScreen::setTermasukPeralihan(bool termasuk)
{
    _termasukPeralihan = termasuk;
    _perbarui();
}

void RekapPenjualanScreen::reset()
{
    // Restores the two filters only; the project and its loaded recap stay.
    _tahun = tahunIni();
    _termasukPeralihan = false;
    _perbarui();
}

QCoro::Task<void> RekapPenjualanScreen::buka(QDate bulan, JenisTransaksiRekap jenis)
{
    const DataRekap *d = data();
    // Leaving here opens no dialog and sends no dialogDitutup.
    if (!d || !_idProyek || !bulan.isValid())
        co_return;
    QPointer<RekapPenjualanScreen> hidup(this);
    // The project and d->pembatalan are read before the wait. While the dialog is open a reload
    // may replace _rekap, so d must not be used after the co_await.
    QCoro::Task<void> t = DialogTransaksi::tampil(this, _api, *_idProyek, bulan, jenis, d->pembatalan);
    co_await std::move(t);
    if (hidup)
        emit dialogDitutup();
}

// ---- building

void RekapPenjualanScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("rekapPenjualan");
    opsi.pesanMuat = QStringLiteral("Memuat rekap penjualan");
    opsi.awalSubjudul = QStringLiteral("Booking, kontrak, akad & batal per bulan");
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<RekapPenjualanScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->memuat();
        k.bisaMuatUlang = !hidup->memuat();
        return k;
    });
    _h->pasangJudul(kJudul, [hidup] {
        if (hidup)
            hidup->segarkan();
    });
    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    // _aktif() already runs here, before any recap exists; data() is null then, so it yields no
    // year chip.
    _bar = new BarFilter(
        {proyek}, {1}, [hidup] { return hidup ? hidup->_bagian() : QList<BagianFilter>(); }, _aktif(),
        [hidup] {
            if (hidup)
                hidup->reset();
        });
    _bar->setObjectName(QStringLiteral("rekapPenjualan.filter"));
    _h->tambah(_bar, 1, QStringLiteral("rekapPenjualan.filter"), 16);
    _switcher = _h->pasangKonten(2);
}

QList<FilterAktif> RekapPenjualanScreen::_aktif()
{
    QList<FilterAktif> aktif;
    QPointer<RekapPenjualanScreen> hidup(this);
    if (!daftarTahun().isEmpty()) {
        const std::optional<int> efektif = tahunTampil();
        FilterAktif f{efektif ? QStringLiteral("Tahun ") + QString::number(*efektif) : QStringLiteral("Semua tahun"),
                      {}};
        // The current year is the default, so its chip gets no remove action. With today in 2026,
        // "Tahun 2025" can be removed and goes back to 2026; "Semua tahun" can be too, since an
        // empty optional differs from any number.
        if (efektif != tahunIni())
            f.onHapus = [hidup] {
                if (hidup)
                    hidup->pilihTahun(tahunIni());
            };
        aktif.append(f);
    }
    if (_termasukPeralihan)
        aktif.append({QStringLiteral("Termasuk peralihan"), [hidup] {
                          if (hidup)
                              hidup->setTermasukPeralihan(false);
                      }});
    return aktif;
}

// Each section is a function that builds its widget on demand, so the years and the selected chip
// are read at that moment. The page may be gone by then, hence the further checks inside.
QList<BagianFilter> RekapPenjualanScreen::_bagian()
{
    QPointer<RekapPenjualanScreen> hidup(this);
    QList<BagianFilter> bagian;
    if (!daftarTahun().isEmpty())
        bagian.append({QStringLiteral("Tahun"), [hidup]() -> QWidget * {
                           auto *d = new DeretChip;
                           d->setObjectName(QStringLiteral("rekapPenjualan.tahun"));
                           // Still returns a widget, an empty row, when the page is gone.
                           if (!hidup)
                               return d;
                           const std::optional<int> efektif = hidup->tahunTampil();
                           for (int t : hidup->daftarTahun()) {
                               // The year is captured by value, as the loop variable is gone when
                               // the chip is tapped.
                               auto *c = new ChipPil(QString::number(t), efektif == t, [hidup, t] {
                                   if (hidup)
                                       hidup->pilihTahun(t);
                               });
                               c->setObjectName(QStringLiteral("rekapPenjualan.tahun.") + QString::number(t));
                               d->tambah(c);
                           }
                           auto *semua = new ChipPil(QStringLiteral("Semua tahun"), !efektif, [hidup] {
                               if (hidup)
                                   hidup->pilihTahun(std::nullopt);
                           });
                           semua->setObjectName(QStringLiteral("rekapPenjualan.tahun.semua"));
                           d->tambah(semua);
                           return d;
                       }});
    bagian.append({QStringLiteral("Pembatalan"), [hidup]() -> QWidget * {
                       auto *w = new QWidget;
                       w->setObjectName(QStringLiteral("rekapPenjualan.peralihan"));
                       w->setAttribute(Qt::WA_TranslucentBackground);
                       auto *h = new QHBoxLayout(w);
                       h->setContentsMargins(0, 0, 0, 0);
                       h->setSpacing(12);
                       auto *t =
                           new TeksTema(QStringLiteral("Hitung pembatalan \"Ganti unit\" (pindah unit) sebagai batal"),
                                        GayaTeksTema::dengan(13.5, 400, &Tok::teks, 0), w);
                       h->addWidget(t, 1);
                       // The switch reads its state from the page through a function, so the
                       // page's flag stays the single source.
                       auto *s = new Saklar([hidup] { return hidup && hidup->_termasukPeralihan; },
                                            [hidup](bool nyala) {
                                                if (hidup)
                                                    hidup->setTermasukPeralihan(nyala);
                                            },
                                            w);
                       s->setObjectName(QStringLiteral("rekapPenjualan.saklarPeralihan"));
                       h->addWidget(s, 0, Qt::AlignVCenter);
                       return w;
                   }});
    return bagian;
}

void RekapPenjualanScreen::_perbarui()
{
    if (!_h)
        return;
    // Data marked offline is labelled as cached, with its own time. While a load runs or after it
    // failed without data, the time is removed.
    if (const DataRekap *d = data()) {
        if (d->offline)
            _h->setDimuatCache(d->waktu);
        else
            _h->setDimuat(d->waktu);
    } else {
        _h->setDimuat(std::nullopt);
    }
    _h->perbaruiJudul();
    _h->perbaruiFieldProyek();
    _h->lapisan()->setSibuk(memuat());
    QPointer<RekapPenjualanScreen> hidup(this);
    _bar->perbarui(_aktif(), [hidup] {
        if (hidup)
            hidup->reset();
    });
    _perbaruiKonten();
}

void RekapPenjualanScreen::_perbaruiKonten()
{
    // Saved before the table can be dropped or replaced. On a reload the loading state clears
    // _tabel, later calls skip this line, and _bangunIsi gives the kept sort to the new table.
    if (_tabel)
        _urutBulan = _tabel->urut();
    QPointer<RekapPenjualanScreen> hidup(this);
    QWidget *isi = nullptr;
    QString kunci;
    const DataRekap *d = data();
    // A page without a project counts as loading. Past this test the request has ended, so the
    // branches below deal only with failure or data.
    if (!_idProyek || memuat() || !_rekap.sah()) {
        isi = _h->panelMemuat();
        kunci = QStringLiteral("memuat");
    } else if (_rekap.gagal()) {
        // _galat may still be empty when a result has already failed at the moment of the request;
        // the fallback text stands until _tunggu fills it in.
        auto *p = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat rekap"),
                                   _galat.value_or(QStringLiteral("Rekap tidak dapat dimuat.")), [hidup] {
                                       if (hidup)
                                           hidup->segarkan();
                                   });
        p->setObjectName(QStringLiteral("rekapPenjualan.gagal"));
        isi = p;
        kunci = QStringLiteral("gagal");
    } else if (d && d->rekap.isEmpty()) {
        // The test looks at the whole recap, before the filters. If only the filters leave no
        // months, the table body is still shown.
        auto *p = new PesanLaporan(QStringLiteral("inbox"), QStringLiteral("Belum ada penjualan"),
                                   QStringLiteral("Tidak ada transaksi di periode ini."));
        p->setObjectName(QStringLiteral("rekapPenjualan.kosong"));
        isi = p;
        kunci = QStringLiteral("kosong");
    } else if (d) {
        const QList<AngkaRekap> tampil = bulan();
        // The shown body follows in place (the table keeps the user's sort); a change of width
        // class builds it anew.
        if (_switcher->kunci() == u"isi" && _tabel && _barisUbin && _isiSempit == _h->sempit()) {
            _isiUbin(tampil);
            _isiTabel(tampil);
            // The note depends on the switch, so it has to be rewritten along with the figures.
            // Returning here leaves the switcher alone.
            _catatan->setTeks(catatanRekap(_termasukPeralihan));
            _h->tata();
            return;
        }
        isi = _bangunIsi(tampil);
        kunci = QStringLiteral("isi");
    }
    if (kunci != u"isi") {
        // Cleared by hand because the old body may outlive the change of state. Otherwise the
        // accessors would hand out widgets no longer shown.
        _barisUbin.clear();
        _tabel.clear();
        _kartu.clear();
        _catatan.clear();
    }
    _switcher->setAnak(isi, kunci, kunci == u"isi" ? 1 : 0);
    _h->tata();
}

QWidget *RekapPenjualanScreen::_bangunIsi(const QList<AngkaRekap> &tampil)
{
    const bool sempit = _h->sempit();
    // Remembers the width class this body was built for; _perbaruiKonten compares it to decide
    // between filling in place and building anew.
    _isiSempit = sempit;
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rekapPenjualan.isi"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // _isiUbin addresses the tiles by position, 0 to 4, so this order must match it.
    QList<UbinAngka *> ubin{
        new UbinAngka(QStringLiteral("Booking"), {}, QStringLiteral("bookmark_added"), &Tok::aksen),
        new UbinAngka(QStringLiteral("Kontrak"), {}, QStringLiteral("description"), &Tok::aksen),
        new UbinAngka(QStringLiteral("Akad"), {}, QStringLiteral("account_balance"), &Tok::sukses),
        new UbinAngka(QStringLiteral("Batal"), {}, QStringLiteral("cancel"), &Tok::bahaya),
        new UbinAngka(QStringLiteral("Nett"), {}, QStringLiteral("trending_up"), &Tok::diAtasAksen, true),
    };
    for (UbinAngka *u : ubin)
        u->setObjectName(QStringLiteral("rekapPenjualan.ubin.") + u->label());
    _barisUbin = new BarisUbin(ubin, sempit ? 150 : 190);
    _barisUbin->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    _isiUbin(tampil);
    v->addWidget(new Muncul(HalamanDaftar::rataKartu(_barisUbin), 2, w, QStringLiteral("rekapPenjualan.ubin")));
    v->addSpacing(16);

    _tabel = new TabelLaporan(kolomBulan());
    _tabel->setObjectName(QStringLiteral("rekapPenjualan.tabel"));
    _isiTabel(tampil);
    // The user's sort of the table it replaces: ascending is one step of the header, descending two.
    if (_urutBulan.adaKolom()) {
        // The new table has to start unsorted for this to work. For "Akad" descending, k is 4 and
        // the header is clicked twice; ascending, once.
        const int k = _urutBulan.kolom.toInt();
        _tabel->klikJudul(k);
        if (_urutBulan.turun)
            _tabel->klikJudul(k);
    }
    _kartu = new KartuLaporan(QStringLiteral("Per bulan"), _tabel,
                              sempit ? QStringLiteral("Ketuk angka untuk melihat transaksinya.")
                                     : QStringLiteral("Klik angka untuk melihat transaksinya."));
    _kartu->setObjectName(QStringLiteral("tabel"));
    _kartu->setProperty("titikPanduan", QStringLiteral("tabel"));
    v->addWidget(new Muncul(_kartu, 3, w, QStringLiteral("rekapPenjualan.kartuTabel")));
    v->addSpacing(12);

    _catatan = new TeksTema(catatanRekap(_termasukPeralihan), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 0));
    _catatan->setObjectName(QStringLiteral("rekapPenjualan.catatan"));
    v->addWidget(HalamanDaftar::rataKartu(_catatan));
    return w;
}

void RekapPenjualanScreen::_isiUbin(const QList<AngkaRekap> &tampil)
{
    if (!_barisUbin)
        return;
    // The tiles and the table's total row both sum the same shown months through ringkasRekap, so
    // they agree under any filter.
    const RingkasanRekap r = ringkasRekap(tampil);
    const std::optional<int> tahun = tahunTampil();
    const QList<UbinAngka *> &u = _barisUbin->ubin();
    u.at(0)->setNilai(ribuan(r.booking), subUbinBooking(r, tahun));
    u.at(1)->setNilai(ribuan(r.kontrak), QStringLiteral("Rp ") + rupiahRingkas(r.nilaiKontrak));
    u.at(2)->setNilai(ribuan(r.akad), QStringLiteral("Rp ") + rupiahRingkas(r.nilaiAkad));
    u.at(3)->setNilai(ribuan(r.batal), subUbinBatal(r, _termasukPeralihan));
    u.at(4)->setNilai(ribuan(r.nett), QStringLiteral("booking − batal"));
}

void RekapPenjualanScreen::_isiTabel(const QList<AngkaRekap> &tampil)
{
    if (!_tabel)
        return;
    QPointer<RekapPenjualanScreen> hidup(this);
    // Makes the tap action of one count cell. The month and the kind are copied into it because
    // the loop's variables end before a tap comes. The task from buka is dropped and runs on by
    // itself.
    const auto aksi = [hidup](const QDate &awal, JenisTransaksiRekap jenis) -> std::function<void()> {
        return [hidup, awal, jenis] {
            if (hidup)
                hidup->buka(awal, jenis);
        };
    };
    QList<QList<SelTabel>> baris;
    baris.reserve(tampil.size());
    for (const AngkaRekap &a : tampil) {
        // A row needs a valid month for its label and its tap actions, so an entry without one
        // gets no row.
        const std::optional<QDate> awal = a.awal();
        if (!awal)
            continue;
        const RekapBulan &b = a.baris;
        SelTabel batal;
        // A month without cancellations shows a dash that cannot be tapped. Its sort value is set
        // to 0 explicitly, as the text is not a number.
        if (a.batalQty() == 0) {
            batal.teks = QStringLiteral("–");
            batal.nilai = NilaiUrut(qint64(0));
        } else {
            batal.teks = ribuan(a.batal());
            batal.warna = WarnaTema(&Tok::bahaya);
            batal.onTap = aksi(*awal, JenisTransaksiRekap::batal);
            batal.sub = subSelBatal(a);
            if (a.peralihan != 0)
                batal.tooltip = ribuan(a.peralihan) + QStringLiteral(" peralihan unit (Ganti unit)");
        }
        // The cells follow the order of kolomBulan. Counts open the transactions of their month
        // and kind; amounts and nett have no action.
        baris.append({
            SelTabel{labelBulan(*awal)},
            SelTabel::angka(b.angka("book_qty"), aksi(*awal, JenisTransaksiRekap::booking)),
            selNilai(b.angka("book_dpp")),
            SelTabel::angka(b.angka("kontrak_qty"), aksi(*awal, JenisTransaksiRekap::kontrak)),
            SelTabel::angka(b.angka("akad_qty"), aksi(*awal, JenisTransaksiRekap::akad)),
            selNilai(b.angka("akad_dpp")),
            batal,
            selNett(a.nett()),
        });
    }
    // Totals carry no tap action, since they belong to no single month, and their amounts skip
    // selNilai, so a zero total is not turned into a dash.
    const RingkasanRekap r = ringkasRekap(tampil);
    SelTabel nilaiBooking{rupiahRingkas(r.nilaiBooking)};
    nilaiBooking.tooltip = rupiah(r.nilaiBooking);
    SelTabel nilaiAkad{rupiahRingkas(r.nilaiAkad)};
    nilaiAkad.tooltip = rupiah(r.nilaiAkad);
    QList<SelTabel> total{
        SelTabel{QStringLiteral("Total")}, SelTabel::angka(r.booking), nilaiBooking,
        SelTabel::angka(r.kontrak),        SelTabel::angka(r.akad),    nilaiAkad,
        SelTabel::angka(r.batal),          SelTabel{ribuan(r.nett)},
    };
    _tabel->setBaris(std::move(baris), std::move(total));
}

void RekapPenjualanScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // When the frame reports a change, the repaint finds a body built for the other width class
    // and replaces it. The layout pass below runs on every resize, also when nothing is rebuilt.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
