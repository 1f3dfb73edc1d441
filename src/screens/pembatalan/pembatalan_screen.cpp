/*
 * Shows one project's cancellations: a request loads the whole list, and the filters, search, sort
 * and row limit then work on the loaded rows without fetching again. segarkan() starts a load and
 * _jalankan() stores its result, after which _perbarui() redraws the page from the fields. The
 * list area is not patched in place; _perbaruiDaftar() builds a new widget and swaps it for the
 * old one. Rows and index share their positions, so filtering and sorting pass around lists of
 * positions and pick the records last. Callbacks and coroutines hold a QPointer to the page,
 * because it can be closed while a request or dialog is open.
 */
#include "screens/pembatalan/pembatalan_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

#include "ikon.h"
#include "screens/pembatalan/form_pembatalan.h"
#include "screens/pembatalan/pembatalan_tabel.h"
#include "screens/pembatalan/rincian_batal.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/dialog_rentang.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// The filled icon button of the narrow header: 40 × 40, rounded 12, the icon on the accent (on
// the strong fill while disabled), with a tooltip.
class TombolIkonIsi : public KontrolKlik {
public:
    TombolIkonIsi(QString ikon, const QString &tooltip, std::function<void()> aksi, QWidget *parent = nullptr)
        : KontrolKlik(parent)
        , _ikon(std::move(ikon))
        , _aksi(std::move(aksi))
    {
        setToolTip(tooltip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }
    // Public, so that code can trigger the button as a click does. A direct call does not pass
    // through Qt's blocking of input to disabled widgets, hence the test of the enabled state
    // here.
    void klik()
    {
        if (isEnabled() && _aksi)
            _aksi();
    }

protected:
    void diklik() override { klik(); }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange)
            update();
        KontrolKlik::changeEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel comes off each side, so the 40 × 40 rect becomes 39 × 39 and its
        // antialiased edge stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? t.aksen : t.isianKuat);
        p.drawRoundedRect(r, 12, 12);
        // A white veil over the fill marks the pointer: 0.18 while pressed, which wins over the
        // 0.10 of a plain hover. A disabled button gets none.
        if (isEnabled() && (hover() || tekan())) {
            p.setBrush(alfa(Qt::white, tekan() ? 0.18 : 0.10));
            p.drawRoundedRect(r, 12, 12);
        }
        lukisIkonMaterial(p, r, _ikon, isEnabled() ? t.diAtasAksen : t.teksRedup, 20);
    }

private:
    QString _ikon;
    std::function<void()> _aksi;
};

// A tile on a card of its own, so that it casts the cards' shadow and the row measures it by its
// card edge.
QWidget *kartuUbin(UbinAngka *u)
{
    // The card starts without a parent, so the caller has to place it in one. Adding the tile to
    // the layout makes it a child of the card, and it is deleted with the card.
    auto *k = new Kartu;
    k->setObjectName(QStringLiteral("pembatalan.ubin"));
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(u);
    return k;
}

} // namespace

// ---------------------------------------------------------------------------------------------

PembatalanScreen::PilihRentang &PembatalanScreen::pemilihRentang()
{
    // Made once, on the first call, and returned by reference: an assignment replaces the picker
    // for every page in the process until the next assignment. With an empty function,
    // pilihPeriode() ignores the custom period.
    static PilihRentang f = [](QWidget *w, PilihanRentang p) {
        return dialogRentang(w, p, QStringLiteral("Pilih periode tanggal pembatalan"), QStringLiteral("pembatalan"));
    };
    return f;
}

// The same kind of replaceable slot for the form. buat() and rincian() copy the function before
// they call it and do nothing when it is empty.
PembatalanScreen::BukaForm &PembatalanScreen::pembukaForm()
{
    static BukaForm f = [](QWidget *w, std::shared_ptr<KaveraApi> api, Proyek proyek,
                           std::optional<PembatalanPenjualan> ubah) {
        return FormPembatalan::buka(w, std::move(api), std::move(proyek), std::move(ubah));
    };
    return f;
}

KontenShell *PembatalanScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::pembatalan, new PembatalanScreen(session, std::move(proyekId)));
}

// The initialisers read the members and not the moved-from parameters: _api is made from _session
// and _master from _api. The class must therefore keep declaring them in that order.
PembatalanScreen::PembatalanScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("pembatalanScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun() creates the frame, the bar and the buttons that _perbarui() dereferences, so it
    // has to come first.
    _bangun();
    _perbarui();
    // The project list arrives later; the pointer turns null when the page is destroyed, and the
    // callback then does nothing.
    QPointer<PembatalanScreen> hidup(this);
    MasterData *master = _master.get();
    _h->muatProyek([master] { return master->proyekAkses(); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

// Defined here because the header only forward-declares MasterData, and unique_ptr needs the
// complete type to delete it.
PembatalanScreen::~PembatalanScreen() = default;

// Not inline in the header, since QPointer casts from QObject and needs the complete table type.
// Gives null once the table has been destroyed.
pembatalan::TabelBatal *PembatalanScreen::tabel() const
{
    return _tabel;
}

// ---- load

QCoro::Task<void> PembatalanScreen::_jalankan(int generasi)
{
    // After the co_await the page may be gone, so this pointer is tested before any member is
    // read.
    QPointer<PembatalanScreen> hidup(this);
    if (!_h->proyek())
        co_return;
    // The coroutine holds its own reference, which keeps the client alive until the request ends
    // even if the page is destroyed meanwhile.
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QList<PembatalanPenjualan>> daftar;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<PembatalanPenjualan>> t = api->fetchDaftarPembatalan(_h->proyek()->id);
        daftar = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // A load replaced by a later one, or whose page went, changes nothing.
    if (!hidup || generasi != _generasi)
        co_return;
    // Only the newest load gets this far. After two quick calls of segarkan() on a new page
    // _generasi is 2; the answer of load 1 leaves without clearing _memuat, so the page stays busy
    // until load 2 ends.
    _memuat = false;
    // Assigned on success too, where it is empty and so removes the message of an earlier failure.
    _galat = galat;
    // A failed load keeps the previous rows and _adaData. The failure panel still replaces them,
    // because _bangunDaftar() looks at _galat first.
    if (daftar) {
        _baris = std::move(*daftar);
        // Must be remade whenever _baris changes: positions found in the index are used to pick
        // records from _baris.
        _indeks = indeksBatal(_baris);
        _adaData = true;
        _h->tandaiDimuat();
    }
    // Count and redraw come before the signal, so a listener already sees the new state.
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

void PembatalanScreen::segarkan()
{
    if (!_h->proyek())
        return;
    // The new number makes any load still running stale; its answer will be dropped.
    ++_generasi;
    _memuat = true;
    // The list is not rebuilt here. The old content stays under the busy layer until the load
    // ends.
    _perbaruiJudul();
    _h->lapisan()->setSibuk(true);
    // A QCoro task runs at once up to its first suspension, so the busy state has to be set before
    // this call. Set afterwards, it could overwrite the result of a load that ended immediately.
    // The coroutine carries on although the returned task is dropped.
    _jalankan(_generasi);
}

void PembatalanScreen::pilihProyek(const Proyek &p)
{
    _h->setProyek(p);
    // The category names come from the loaded rows, so one chosen in the old project may not exist
    // in the new one. Period, kind and search carry over.
    _kategori.reset();
    _perbarui();
    segarkan();
}

QCoro::Task<void> PembatalanScreen::pilihPeriode(Periode p)
{
    QPointer<PembatalanScreen> hidup(this);
    // Only the custom period waits, for the picker. If the user cancels, both the period and the
    // remembered range stay as they were.
    if (p == Periode::kustom) {
        const PilihRentang pemilih = pemilihRentang();
        if (!pemilih)
            co_return;
        QCoro::Task<std::optional<RentangTanggal>> t =
            pemilih(this, pilihanRentang(QDateTime::currentDateTime(), _rentangKustom));
        const std::optional<RentangTanggal> r = co_await std::move(t);
        if (!hidup || !r)
            co_return;
        // Stored before the period changes, so that the redraw finds a range for it. It is kept
        // when another period is chosen and handed to the picker the next time.
        _rentangKustom = r;
    }
    _periode = p;
    _perbarui();
}

void PembatalanScreen::setCari(const QString &teks)
{
    // Compared after trimming, so typing a space after "A1" does not rebuild the list.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _perbaruiDaftar();
}

// An empty string means both kinds; "B" selects bookings and "K" contracts.
void PembatalanScreen::pilihJenis(const QString &jenis)
{
    _jenis = jenis;
    _perbarui();
}

void PembatalanScreen::pilihKategori(std::optional<QString> kategori)
{
    _kategori = std::move(kategori);
    _perbarui();
}

// A negative limit becomes 0. Changing the filters, the sort or the project leaves the limit as it
// is.
void PembatalanScreen::setBatas(qint64 n)
{
    _batas = std::max<qint64>(0, n);
    _perbaruiDaftar();
}

void PembatalanScreen::klikKolom(int kolom)
{
    // The bounds are the seven columns of pembatalan::kolom(), 0 to 6; a change in their number
    // has to be made here as well.
    if (kolom < 0 || kolom > 6)
        return;
    _urut = _urut.klik(kolom);
    _perbaruiDaftar();
}

// Clears what the filter bar governs. The search text, the sort, the row limit and the remembered
// custom range are kept, and nothing is fetched.
void PembatalanScreen::reset()
{
    _periode = Periode::semua;
    _jenis.clear();
    _kategori.reset();
    _perbarui();
}

QCoro::Task<void> PembatalanScreen::buat()
{
    if (!_h->proyek())
        co_return;
    QPointer<PembatalanScreen> hidup(this);
    const BukaForm buka = pembukaForm();
    if (!buka)
        co_return;
    // The form receives its own copy of the project and shares the client, so it does not depend
    // on the page's fields while open.
    QCoro::Task<bool> t = buka(this, _api, *_h->proyek(), std::nullopt);
    const bool disimpan = co_await std::move(t);
    if (hidup && disimpan)
        hidup->segarkan();
}

// Takes the record by value, because a reload can replace _baris while the detail is open.
QCoro::Task<void> PembatalanScreen::rincian(PembatalanPenjualan p)
{
    QPointer<PembatalanScreen> hidup(this);
    QCoro::Task<std::optional<PembatalanPenjualan>> t = RincianBatal::buka(this, _api, std::move(p));
    const std::optional<PembatalanPenjualan> ubah = co_await std::move(t);
    // A returned record means that it is to be edited; without one the detail was merely closed.
    // The project is tested again after the wait because it is dereferenced below.
    if (!hidup || !ubah || !_h->proyek())
        co_return;
    const BukaForm buka = pembukaForm();
    if (!buka)
        co_return;
    QCoro::Task<bool> tf = buka(this, _api, *_h->proyek(), ubah);
    const bool disimpan = co_await std::move(tf);
    if (hidup && disimpan)
        hidup->segarkan();
}

// ---- derived values

std::optional<RentangTanggal> PembatalanScreen::rentang(const QDate &hariIni) const
{
    return rentangPeriode(_periode, hariIni, _rentangKustom);
}

// The result is empty both when no row matches and when the custom period has no range. For the
// period "semua" the date limits of the filter stay unset.
QList<qsizetype> PembatalanScreen::posisiTampil() const
{
    SaringBatal s;
    if (_periode != Periode::semua) {
        // A custom period is only chosen with its range; without one no date lies in it.
        const std::optional<RentangTanggal> r = rentang();
        if (!r)
            return {};
        s.dari = r->awal;
        s.sampai = r->akhir;
    }
    s.jenis = _jenis;
    s.kategori = _kategori;
    s.cari = _cari;
    return saringBatal(_indeks, s);
}

QList<qsizetype> PembatalanScreen::posisiUrut() const
{
    return urutkanBatal(_indeks, posisiTampil(), _urut);
}

QList<PembatalanPenjualan> PembatalanScreen::tampil() const
{
    return barisDi(_baris, posisiTampil());
}

QList<PembatalanPenjualan> PembatalanScreen::tampilUrut() const
{
    return barisDi(_baris, posisiUrut());
}

// ---- filters

QList<FilterAktif> PembatalanScreen::aktif()
{
    // Each chip carries the action that lifts its own filter, through the same setter that the
    // filter sheet uses. The search text has no chip.
    QPointer<PembatalanScreen> hidup(this);
    QList<FilterAktif> hasil;
    hasil.append(filterPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    }));
    if (!_jenis.isEmpty())
        hasil.append({_jenis == u"K" ? QStringLiteral("Kontrak") : QStringLiteral("Booking"), [hidup] {
                          if (hidup)
                              hidup->pilihJenis(QString());
                      }});
    if (_kategori)
        hasil.append({*_kategori, [hidup] {
                          if (hidup)
                              hidup->pilihKategori(std::nullopt);
                      }});
    return hasil;
}

QList<BagianFilter> PembatalanScreen::bagian()
{
    QPointer<PembatalanScreen> hidup(this);
    QList<BagianFilter> hasil;
    hasil.append(bagianPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    }));
    // The section holds a function that makes the chips, so they show the choice at the moment it
    // runs and not when this list was made. If the page is gone it returns an empty row.
    hasil.append({QStringLiteral("Yang dibatalkan"), [hidup]() -> QWidget * {
                      auto *deret = new DeretChip;
                      deret->setObjectName(QStringLiteral("pembatalan.chipJenis"));
                      if (!hidup)
                          return deret;
                      const QList<std::pair<QString, QString>> pilihan{{QStringLiteral("Semua"), QString()},
                                                                       {QStringLiteral("Booking"), u"B"_qs},
                                                                       {QStringLiteral("Kontrak"), u"K"_qs}};
                      // The init-capture gives each chip its own copy of the value; the local list
                      // no longer exists when a chip is clicked.
                      for (const auto &[label, jenis] : pilihan)
                          deret->tambah(new ChipPil(label, hidup->_jenis == jenis, [hidup, j = jenis] {
                              if (hidup)
                                  hidup->pilihJenis(j);
                          }));
                      return deret;
                  }});
    // Without any category in the loaded rows the whole section is left out, since "Semua" would
    // be its only chip.
    if (!kategoriBatal(_indeks).isEmpty())
        hasil.append({QStringLiteral("Kategori"), [hidup]() -> QWidget * {
                          auto *deret = new DeretChip;
                          deret->setObjectName(QStringLiteral("pembatalan.chipKategori"));
                          if (!hidup)
                              return deret;
                          // With no category chosen this chip alone is marked: an empty optional
                          // equals none of the names compared below.
                          deret->tambah(new ChipPil(QStringLiteral("Semua"), !hidup->_kategori, [hidup] {
                              if (hidup)
                                  hidup->pilihKategori(std::nullopt);
                          }));
                          for (const QString &k : kategoriBatal(hidup->_indeks))
                              deret->tambah(new ChipPil(k, hidup->_kategori == k, [hidup, k] {
                                  if (hidup)
                                      hidup->pilihKategori(k);
                              }));
                          return deret;
                      }});
    return hasil;
}

// ---- building

void PembatalanScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("pembatalan");
    opsi.pesanMuat = QStringLiteral("Memuat pembatalan");
    opsi.awalSubjudul = QStringLiteral("Booking & kontrak yang dibatalkan");
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<PembatalanScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        // Reloading needs a project and no load in progress.
        k.bisaMuatUlang = hidup->proyek().has_value() && !hidup->_memuat;
        return k;
    });
    const auto buatBaru = [hidup] {
        if (hidup)
            hidup->buat();
    };
    // Two buttons for the same action, one with text and one with just the icon. The width of the
    // page decides which is visible.
    _buatTombol =
        new Tombol(QStringLiteral("Buat Pembatalan"), buatBaru, nullptr, GayaTombol::bawaan(), QStringLiteral("add"));
    _buatTombol->setObjectName(QStringLiteral("buatPembatalan"));
    _buatTombol->setProperty("titikPanduan", QStringLiteral("buatPembatalan"));
    _buatIkon = new TombolIkonIsi(QStringLiteral("add"), QStringLiteral("Buat Pembatalan"), buatBaru);
    _buatIkon->setObjectName(QStringLiteral("buatPembatalanIkon"));
    _buatIkon->setProperty("titikPanduan", QStringLiteral("buatPembatalan"));
    // The create buttons have to exist before this call, because the last callback hands them to
    // the title row.
    _h->pasangJudul(
        QStringLiteral("Pembatalan"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{mu.tombol, mu.ikon, _buatTombol, _buatIkon};
        });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p);
    });
    auto *cari =
        new KolomCari(QStringLiteral("pembatalan.cari"),
                      QStringLiteral("Konsumen, blok, no. pembatalan, no. booking/kontrak"), [hidup](const QString &t) {
                          if (hidup)
                              hidup->setCari(t);
                      });
    _editCari = cari->edit();
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(),
        [hidup] {
            if (hidup)
                hidup->reset();
        });
    _bar->setObjectName(QStringLiteral("pembatalan.filter"));
    _h->tambah(_bar, 1, QStringLiteral("pembatalan.filter"), 18);

    // This container stays for the life of the page while _perbaruiDaftar() swaps its content, so
    // the Muncul wrapper below is made only once.
    _tempatDaftar = new QWidget;
    _tempatDaftar->setObjectName(QStringLiteral("pembatalan.daftar"));
    _tempatDaftar->setAttribute(Qt::WA_TranslucentBackground);
    _lapisDaftar = new QVBoxLayout(_tempatDaftar);
    _lapisDaftar->setContentsMargins(0, 0, 0, 0);
    _lapisDaftar->setSpacing(0);
    GayaMuncul gm;
    gm.jarak = 18;
    _h->lapis()->addWidget(new Muncul(_tempatDaftar, 2, _h->isi(), QStringLiteral("pembatalan.daftar"), true, gm));
    // Takes up the spare height, so a short list stays at the top.
    _h->lapis()->addStretch(1);
    _buatTombol->setVisible(!_h->sempit());
    _buatIkon->setVisible(_h->sempit());
}

// The full redraw, for changes that the title, the project field or the filter bar also show.
// Search, sort and row limit need just _perbaruiDaftar().
void PembatalanScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<PembatalanScreen> hidup(this);
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->reset();
    });
    _perbaruiDaftar();
    _h->lapisan()->setSibuk(_memuat);
}

void PembatalanScreen::_perbaruiJudul()
{
    _h->perbaruiJudul();
    // The form cannot open without a project, so both create buttons are disabled until there is
    // one.
    const bool ada = proyek().has_value();
    _buatTombol->setEnabled(ada);
    _buatIkon->setEnabled(ada);
}

void PembatalanScreen::_perbaruiDaftar()
{
    // Resets _tabel and _ubin as well, so these never go on pointing into the list being removed.
    QWidget *baru = _bangunDaftar();
    if (_daftar) {
        _lapisDaftar->removeWidget(_daftar);
        // Leaving the layout does not hide a widget, and this one lives on until the event loop
        // deletes it. Deletion has to wait because a click on a header of the old table can lead
        // here while its handler is still running.
        _daftar->hide();
        _daftar->deleteLater();
    }
    _daftar = baru;
    _lapisDaftar->addWidget(_daftar);
    _daftar->show();
    _h->tata();
}

QWidget *PembatalanScreen::_bangunDaftar()
{
    // Cleared before the early returns, so that the failure panel and the blank leave no table or
    // tiles behind.
    _tabel = nullptr;
    _ubin.clear();
    QPointer<PembatalanScreen> hidup(this);
    if (_galat) {
        auto *p =
            new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat pembatalan"), *_galat, [hidup] {
                if (hidup)
                    hidup->segarkan();
            });
        p->setObjectName(QStringLiteral("pembatalan.gagal"));
        return p;
    }
    // No load has delivered yet: a blank of fixed height holds the place.
    if (!_adaData) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("pembatalan.kosong"));
        w->setAttribute(Qt::WA_TranslucentBackground);
        w->setFixedHeight(240);
        return w;
    }
    const QList<qsizetype> posisi = posisiUrut();
    const QList<PembatalanPenjualan> tampilan = barisDi(_baris, posisi);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("pembatalan.isiDaftar"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    // Sums all the matching rows, not just those the table shows: with 200 matches and a limit of
    // 60, the tiles cover 200.
    const RingkasanBatal r = ringkasanBatal(_indeks, posisi);
    _ubin = {
        new UbinAngka(QStringLiteral("Pembatalan"), ribuan(r.jumlah), QStringLiteral("block"), &Tok::bahaya, false,
                      teksJenisRingkasan(r)),
        new UbinAngka(QStringLiteral("Dana Diterima"), rupiah(r.diterima), QStringLiteral("savings"), &Tok::aksen),
        new UbinAngka(QStringLiteral("Potongan (Hangus)"), rupiah(r.potongan), QStringLiteral("content_cut"),
                      &Tok::peringatan),
        new UbinAngka(QStringLiteral("Dikembalikan"), rupiah(r.dikembalikan), QStringLiteral("undo"), &Tok::aksen,
                      true),
    };
    auto *deret = new DeretUbin(
        {kartuUbin(_ubin.at(0)), kartuUbin(_ubin.at(1)), kartuUbin(_ubin.at(2)), kartuUbin(_ubin.at(3))}, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);

    // The tiles stay above the panel. Its text tells a project without cancellations from filters
    // that match nothing.
    if (tampilan.isEmpty()) {
        const bool kosong = _baris.isEmpty();
        auto *p = new PesanLaporan(
            QStringLiteral("inbox"),
            kosong ? QStringLiteral("Belum ada pembatalan") : QStringLiteral("Tidak ada pembatalan yang cocok"),
            kosong ? QStringLiteral("Proyek ini belum punya booking atau kontrak yang dibatalkan.")
                   : QStringLiteral("Ubah kata kunci, periode, atau saringan lainnya."));
        p->setObjectName(QStringLiteral("pembatalan.tanpaBaris"));
        v->addWidget(p);
        return w;
    }
    // The table gets all the matches plus the limit. Its callbacks end in the setters above, which
    // replace it with a new table.
    auto *tabel = new pembatalan::TabelBatal(
        tampilan, _urut, _batas,
        [hidup](int k) {
            if (hidup)
                hidup->klikKolom(k);
        },
        [hidup](qint64 n) {
            if (hidup)
                hidup->setBatas(n);
        },
        [hidup](const PembatalanPenjualan &p) {
            if (hidup)
                hidup->rincian(p);
        });
    _tabel = tabel;
    v->addWidget(tabel);
    return w;
}

void PembatalanScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Resize events come in quick succession, so the costly rebuild of the list happens only when
    // the frame reports a change.
    const bool berubah = _h->ukurUlang();
    _buatTombol->setVisible(!_h->sempit());
    _buatIkon->setVisible(_h->sempit());
    if (berubah)
        _perbaruiDaftar();
    _h->tata();
}

} // namespace lotwise
