/*
 * Shows a project's sales contracts and its bookings ready for a contract as two views of one
 * page, under project, period and search filters. A new project or period goes through segarkan,
 * which raises a generation number and starts _jalankan; that loads both lists through _muat,
 * stores them or the error, and redraws through _perbarui. Search and view changes ask the server
 * nothing and rebuild the content from the stored lists. Callbacks that reach back to the page
 * hold a QPointer, because dialogs and requests can finish after it is gone.
 */
#include "screens/kontrak/kontrak_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

#include "ikon.h"
#include "screens/kontrak/kontrak_tabel.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/kontrak/rincian_ppjb.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "services/muat_bayar.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "utils/warna.h"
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

using kontrak::dua;

// One summary tile: a card with the icon beside the label over the counting value; the
// emphasised one on the accent.
class Ubin : public Kartu {
public:
    Ubin(const QString &label, const QString &ikon, bool sorot, bool sempit, AngkaAnimasi::Format format,
         QWidget *parent = nullptr)
        : Kartu(parent, [sorot] {
            // The base class takes its style at construction, so a lambda called on the spot
            // builds it before the constructor body runs. Without sorot the default colour of
            // GayaKartu stays.
            GayaKartu g;
            if (sorot)
                g.warna = WarnaTema(&Tok::aksen);
            return g;
        }())
    {
        setObjectName(QStringLiteral("kontrak.ubin.") + label);
        const int ruang = sempit ? 14 : 18;
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(ruang, ruang, ruang, ruang);
        h->setSpacing(sempit ? 10 : 12);
        h->addWidget(new IkonLabel(ikon, sempit ? 18 : 22, sorot ? &Tok::diAtasAksen : &Tok::aksen, this), 0,
                     Qt::AlignVCenter);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        GayaTeksTema gl = GayaTeksTema::dengan(sempit ? 12 : 12.5, 400, &Tok::teksSekunder);
        // This colour is computed from the theme active at construction, while the other colours
        // here name a token.
        if (sorot)
            gl.warna = alfa(Tok::aktif().diAtasAksen, 0.75);
        v->addWidget(new TeksTema(label, gl, this));
        GayaAngka ga;
        ga.ukuran = sempit ? 17 : 20;
        ga.bobot = 700;
        ga.warna = sorot ? WarnaTema(&Tok::diAtasAksen) : WarnaTema(&Tok::teks);
        ga.susut = sempit;
        // The number starts at 0; _bangunKontrak sets the real value through angka().
        _angka = new AngkaAnimasi(0, std::move(format), this, ga);
        _angka->setObjectName(QStringLiteral("kontrak.ubin.nilai"));
        v->addWidget(_angka);
        h->addLayout(v, 1);
    }
    AngkaAnimasi *angka() const { return _angka; }

private:
    AngkaAnimasi *_angka;
};

// The information banner of the ready bookings: an info icon on the accent tint.
class Spanduk : public QWidget {
public:
    explicit Spanduk(const QString &teks, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("kontrak.spanduk"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(16, 12, 16, 12);
        h->setSpacing(10);
        h->addWidget(new IkonLabel(QStringLiteral("info"), 20, &Tok::aksenTeks, this), 0, Qt::AlignTop);
        h->addWidget(new TeksTema(teks, GayaTeksTema::dengan(13, 400, &Tok::teks, 0), this), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is read at every paint, so a change of theme shows at the next repaint.
        p.setBrush(Tok::aktif().aksenLembut);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// A status or age pill right-aligned in its cell, or an empty cell.
QWidget *selPill(const QString &teks, WarnaTema warna)
{
    // An empty text still gives a widget, a transparent one of 1 by 1, so that the row's list
    // keeps one entry for each column.
    if (teks.isEmpty()) {
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_TranslucentBackground);
        w->setFixedSize(1, 1);
        return w;
    }
    return new Pill(teks, warna);
}

QString unitBaris(const QString &blok, const QString &cluster)
{
    return blok + QStringLiteral(" · ") + judulKapital(cluster);
}

} // namespace

// ---------------------------------------------------------------------------------------------

KontrakScreen::PilihRentang &KontrakScreen::pemilihRentang()
{
    // The picker is one static function object returned by reference: assigning to it replaces the
    // range dialog for all pages, and pilihPeriode reads it anew at each call.
    static PilihRentang f = [](QWidget *w, PilihanRentang p) {
        return dialogRentang(w, p, QStringLiteral("Pilih periode tanggal kontrak"), QStringLiteral("kontrak"));
    };
    return f;
}

KontenShell *KontrakScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::kontrak, new KontrakScreen(session, std::move(proyekId)));
}

// _api is built from the member _session, since the parameter has been moved from by then, and
// _master is built from _api. Members are initialised in the order of their declaration, so the
// declarations must keep this order.
KontrakScreen::KontrakScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("kontrakScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun makes the widgets that _perbarui and the callback below use, so it has to run first.
    // The redraw then shows the empty state, as no list is loaded yet.
    _bangun();
    _perbarui();
    QPointer<KontrakScreen> hidup(this);
    MasterData *master = _master.get();
    // The callback only redraws. Loading contracts starts once pilihProyek has set _proyekId.
    _h->muatProyek([master] { return master->proyekAkses(); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

// Defined here, where MasterData is a complete type, which a unique_ptr needs to destroy what it
// holds.
KontrakScreen::~KontrakScreen() = default;

// Null while no table is shown: each rebuild of the content clears the pointer, and a list without
// rows sets none.
kontrak::Tabel *KontrakScreen::tabel() const
{
    return _tabel;
}

QWidget *KontrakScreen::konten() const
{
    return _switcher ? _switcher->anak() : nullptr;
}

// ---- load

QCoro::Task<KontrakScreen::Muatan> KontrakScreen::_muat(QString proyekId, std::optional<RentangTanggal> r)
{
    // This copy keeps the client alive in the coroutine even if the page is destroyed during a
    // wait. Nothing after this line touches a member of the page, and that must stay so, because
    // there is no check for a destroyed page here.
    const std::shared_ptr<KaveraApi> api = _api;
    // Both requests are in flight at once; the first failure is the load's.
    QCoro::Task<QList<KontrakRingkas>> tk =
        r ? api->fetchKontrak(proyekId, r->awal, r->akhir) : api->fetchKontrak(proyekId);
    // The ready bookings are asked by project alone, so the period filter narrows only the
    // contracts.
    QCoro::Task<QList<BookingSiapKontrak>> ts = api->fetchBookingSiapKontrak(proyekId);
    // A failure is kept rather than thrown at once, so that the second request is awaited too
    // before the load ends. If both fail, the error of the contract list is the one reported, even
    // when the other arrived earlier, because that list is awaited first.
    std::exception_ptr gagal;
    Muatan m;
    try {
        m.kontrak = co_await std::move(tk);
    } catch (...) {
        gagal = std::current_exception();
    }
    try {
        m.siap = co_await std::move(ts);
    } catch (...) {
        if (!gagal)
            gagal = std::current_exception();
    }
    if (gagal)
        std::rethrow_exception(gagal);
    // A contract without the server's paid amount is paid what its payments and booking fees
    // hold, never a shown 0.
    if (perluHitungTerbayar(m.kontrak)) {
        // This further request is made only when paid amounts are lacking. Its failure is not
        // caught here, so it fails the whole load instead of showing contracts with wrong amounts.
        QCoro::Task<DataBayar> td = muatDataBayar(api, proyekId);
        const DataBayar dibayar = co_await std::move(td);
        hitungTerbayar(m.kontrak, dibayar);
    }
    m.kontrak = urutkanKontrak(std::move(m.kontrak));
    m.siap = urutkanSiapKontrak(std::move(m.siap));
    co_return m;
}

QCoro::Task<void> KontrakScreen::_jalankan(int generasi)
{
    QPointer<KontrakScreen> hidup(this);
    if (!_proyekId)
        co_return;
    std::optional<Muatan> m;
    // Failures become text here because segarkan does not await this task, so an exception leaving
    // it would reach no caller that could show it.
    std::optional<QString> galat;
    try {
        // Project and period are read once and passed by value, so a filter changed during the
        // wait does not alter this request.
        QCoro::Task<Muatan> t = _muat(*_proyekId, rentang());
        m = co_await std::move(t);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const DataTidakValid &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    // Only the newest load may write to the page. If load 4 runs for one project and a switch
    // starts load 5, the answer of load 4 finds 4 against 5 and is dropped, and _memuat stays true
    // for load 5. The pointer is tested first because _generasi is itself a member.
    if (!hidup || generasi != _generasi)
        co_return;
    _memuat = false;
    // The update time names only a load whose rows are shown, never one that failed.
    _h->setDimuat(m ? std::optional<QDateTime>(QDateTime::currentDateTime()) : std::nullopt);
    _galat = galat;
    if (m) {
        _kontrak = std::move(m->kontrak);
        _siap = std::move(m->siap);
        // The search texts are prepared once per load from the sorted list now stored.
        // kontrakTampil passes both to the filter together, so neither may be replaced without the
        // other.
        _teksCariKontrak = teksCariKontrak(*_kontrak);
    } else {
        // A failed load also drops the earlier rows, so that those of another project or period do
        // not stand under the new filter. The error view depends on this too, as it appears only
        // when _kontrak is empty.
        _teksCariKontrak.clear();
        _kontrak.reset();
        _siap.reset();
    }
    // Counts loads that reached the page, failed ones included; overtaken loads returned above.
    // The signal follows the redraw, so listeners find the new content in place.
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

void KontrakScreen::segarkan()
{
    if (!_proyekId)
        return;
    // Raising the number makes any load still running outdated. That load is not cancelled; its
    // answer is ignored when it arrives.
    ++_generasi;
    _memuat = true;
    // This redraw turns on the busy layer before the request starts. The lists are not cleared, so
    // earlier rows stay until the new result replaces them.
    _perbarui();
    _jalankan(_generasi);
}

void KontrakScreen::pilihProyek(const QString &id)
{
    // An unset _proyekId equals no id, so the first choice always loads. Because the member is set
    // before the field is told, the same id reported back through the field's callback would stop
    // here.
    if (_proyekId == id)
        return;
    _proyekId = id;
    _h->pilihId(id);
    segarkan();
}

QCoro::Task<void> KontrakScreen::pilihPeriode(Periode p)
{
    QPointer<KontrakScreen> hidup(this);
    if (p == Periode::kustom) {
        QCoro::Task<std::optional<RentangTanggal>> t =
            pemilihRentang()(this, pilihanRentang(QDateTime::currentDateTime(), _rentangKustom));
        const std::optional<RentangTanggal> r = co_await std::move(t);
        // A cancelled dialog leaves both the period and the earlier range as they were, so the
        // custom period is never set without a range.
        if (!hidup || !r)
            co_return;
        _rentangKustom = r;
    }
    _periode = p;
    segarkan();
    // Without a project segarkan returns before it redraws, so the filter bar is brought up to the
    // new period here.
    if (!_proyekId)
        _perbarui();
}

void KontrakScreen::setCari(const QString &teks)
{
    // The comparison uses the trimmed text: typing a space after "budi" gives "budi" again and
    // rebuilds nothing.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    // Only the content is rebuilt, as the search changes neither the title nor the filter bar.
    _perbaruiKonten();
}

void KontrakScreen::pilihTampilan(int i)
{
    // View 0 is the contracts and view 1 the ready bookings. The chooser's callback finds the
    // number with indexOf, which gives -1 for a label that is no longer current, and that is
    // refused here.
    if (i == _tampilan || i < 0 || i > 1)
        return;
    _tampilan = i;
    _perbarui();
}

void KontrakScreen::bukaKontrak(const KontrakRingkas &k)
{
    RincianPpjb::buka(this, k, _api);
}

QCoro::Task<void> KontrakScreen::bukaSiap(const BookingSiapKontrak &b)
{
    QPointer<KontrakScreen> hidup(this);
    // The page reloads when the contract was made, or may have been, also after the dialog went.
    QCoro::Task<std::optional<bool>> t = PratinjauKontrak::buka(this, b, _api, _proyekId.value_or(QString()), [hidup] {
        if (hidup)
            hidup->segarkan();
    });
    // The answer is not needed, since the callback above does the reload.
    co_await std::move(t);
}

// ---- derived values

std::optional<RentangTanggal> KontrakScreen::rentang(const QDate &hariIni) const
{
    // Without a range, _muat asks for the contracts with no date limits.
    return rentangPeriode(_periode, hariIni, _rentangKustom);
}

QList<KontrakRingkas> KontrakScreen::kontrakTampil() const
{
    return _kontrak ? saringKontrak(*_kontrak, _teksCariKontrak, _cari) : QList<KontrakRingkas>();
}

QList<BookingSiapKontrak> KontrakScreen::siapTampil() const
{
    return _siap ? saringSiapKontrak(*_siap, _cari) : QList<BookingSiapKontrak>();
}

// The position of a label is its view number: the chooser reports a label and its callback looks
// up the index here, so the order must match _tampilan.
QStringList KontrakScreen::labelSegmen() const
{
    QString a = _h->sempit() ? QStringLiteral("Kontrak") : QStringLiteral("Daftar Kontrak");
    QString b = _h->sempit() ? QStringLiteral("Siap Kontrak") : QStringLiteral("Booking Siap Kontrak");
    // The counts are those of the whole loaded lists, not of the search. With 12 contracts and 3
    // bookings the wide labels read "Daftar Kontrak · 12" and "Booking Siap Kontrak · 3"; before a
    // load, or after a failed one, they carry no number.
    if (_kontrak && _siap) {
        a += QStringLiteral(" · ") + QString::number(_kontrak->size());
        b += QStringLiteral(" · ") + QString::number(_siap->size());
    }
    return {a, b};
}

// The numbers come in the order of the tiles. The list is empty in the view of ready bookings and
// in the error and empty states, which have no tiles.
QList<qint64> KontrakScreen::nilaiUbin() const
{
    QList<qint64> hasil;
    for (const AngkaAnimasi *a : _angkaUbin)
        if (a)
            hasil.append(a->nilai());
    return hasil;
}

// ---- filters

QList<FilterAktif> KontrakScreen::_aktif()
{
    QPointer<KontrakScreen> hidup(this);
    return {filterPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    })};
}

QList<BagianFilter> KontrakScreen::_bagian()
{
    QPointer<KontrakScreen> hidup(this);
    return {bagianPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    })};
}

// ---- building

void KontrakScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("kontrak");
    opsi.pesanMuat = QStringLiteral("Memuat kontrak");
    // The helper must exist before the rest is built: the fields come from it, and labelSegmen
    // asks it whether the page is narrow.
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<KontrakScreen> hidup(this);
    // The helper asks for the state through this function, so nothing has to be pushed to it.
    // Reloading is offered only with a project chosen and no load running, and a destroyed page
    // yields the default state.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        k.bisaMuatUlang = !hidup->_memuat && hidup->_proyekId.has_value();
        return k;
    });
    _h->pasangJudul(QStringLiteral("Kontrak Penjualan"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    auto *cari =
        new KolomCari(QStringLiteral("kontrak.cari"),
                      QStringLiteral("No. kontrak/booking, konsumen, blok, atau marketing"), [hidup](const QString &t) {
                          if (hidup)
                              hidup->setCari(t);
                      });
    _editCari = cari->edit();
    // The period section is passed as a function and so reads the current period whenever the bar
    // calls it. The active filters are passed as a value, which is why _perbarui has to hand them
    // over again.
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->_bagian() : QList<BagianFilter>(); }, _aktif(),
        [hidup] {
            if (hidup)
                hidup->pilihPeriode(Periode::semua);
        });
    _bar->setObjectName(QStringLiteral("kontrak.filter"));
    _h->tambah(_bar, 1, QStringLiteral("kontrak.filter"), 16);

    _segmen = new SegmenPil(labelSegmen(), labelSegmen().first(), [hidup](const QString &label) {
        if (hidup)
            hidup->pilihTampilan(int(hidup->labelSegmen().indexOf(label)));
    });
    _segmen->setObjectName(QStringLiteral("kontrak.tab"));
    _segmen->setProperty("titikPanduan", QStringLiteral("kontrak.tab"));
    _h->tambahBarisSegmen(_segmen, 2, QStringLiteral("kontrak.tab"), 12);
    _switcher = _h->pasangKonten(3);
}

// Redraws the page from its members without asking the server, so it can be called after any
// change of state. It needs everything that _bangun makes.
void KontrakScreen::_perbarui()
{
    _h->perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<KontrakScreen> hidup(this);
    _bar->perbarui(_aktif(), [hidup] {
        if (hidup)
            hidup->pilihPeriode(Periode::semua);
    });
    _perbaruiKonten();
    _h->lapisan()->setSibuk(_memuat);
}

void KontrakScreen::_perbaruiKonten()
{
    const QStringList label = labelSegmen();
    // The chooser is made again when its labels change (the counts arrive).
    if (_segmen->pilihan() != label) {
        QPointer<KontrakScreen> hidup(this);
        auto *baru = new SegmenPil(label, label.at(_tampilan), [hidup](const QString &l) {
            if (hidup)
                hidup->pilihTampilan(int(hidup->labelSegmen().indexOf(l)));
        });
        baru->setObjectName(QStringLiteral("kontrak.tab"));
        baru->setProperty("titikPanduan", QStringLiteral("kontrak.tab"));
        QLayout *l = _segmen->parentWidget()->layout();
        // replaceWidget returns the layout item of the old widget, which then belongs to the
        // caller, hence the delete. The widget itself is not removed by this.
        delete l->replaceWidget(_segmen, baru);
        _segmen->hide();
        // Deletion is deferred because this code can run inside the chooser's own callback, by way
        // of pilihTampilan; deleting it at once would destroy the object whose handler is still
        // running.
        _segmen->deleteLater();
        _segmen = baru;
        baru->show();
    } else if (_segmen->nilai() != label.at(_tampilan)) {
        // The labels are the same and only the choice differs, as when pilihTampilan was called by
        // other code than the chooser.
        _segmen->setNilai(label.at(_tampilan));
    }

    QWidget *isi = nullptr;
    // The table and the tile numbers belong to the content about to be replaced. The pointers are
    // cleared first, and the builders below set them again only for what they make.
    _tabel = nullptr;
    _angkaUbin.clear();
    QPointer<KontrakScreen> hidup(this);
    if (_galat && !_kontrak) {
        isi = new PesanKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat kontrak"), *_galat, [hidup] {
            if (hidup)
                hidup->segarkan();
        });
        isi->setObjectName(QStringLiteral("kontrak.gagal"));
    } else if (!_kontrak || !_siap) {
        // There is neither an error nor a loaded list yet, so a transparent placeholder stands in
        // for the content.
        isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setMinimumHeight(1);
        isi->setObjectName(QStringLiteral("kontrak.kosong"));
    } else {
        isi = _tampilan == 0 ? _bangunKontrak() : _bangunSiap();
    }
    // The key names the state and not its data: "gagal", "kosong", "0" or "1". A search within the
    // contracts keeps "0", while a change of view goes from "0" to "1".
    const QString kunci = _galat && !_kontrak ? QStringLiteral("gagal")
                          : !_kontrak         ? QStringLiteral("kosong")
                                              : QString::number(_tampilan);
    _switcher->setAnak(isi, kunci, _tampilan);
    _h->tata();
}

QWidget *KontrakScreen::_bangunKontrak()
{
    // The lambdas below hold their own copy of this list, so a row number keeps meaning the same
    // contract even after a load has replaced _kontrak. QList shares its data, which makes these
    // copies cheap.
    const QList<KontrakRingkas> tampil = kontrakTampil();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("kontrak.daftarKontrak"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    // The summary is made from the rows the search leaves, so the tiles agree with the table,
    // while the labels of the chooser keep counting the whole list.
    const RingkasanKontrak r = ringkasanKontrak(tampil);
    const auto formatRibuan = [](qint64 n) { return ribuan(n); };
    const auto formatRupiah = [](qint64 n) { return rupiah(n); };
    QList<Ubin *> ubin{
        new Ubin(QStringLiteral("Jumlah Kontrak"), QStringLiteral("description"), false, _h->sempit(), formatRibuan),
        new Ubin(QStringLiteral("Cara Bayar KPR"), QStringLiteral("account_balance"), false, _h->sempit(),
                 formatRibuan),
        new Ubin(QStringLiteral("Sudah Terbayar"), QStringLiteral("savings"), false, _h->sempit(), formatRupiah),
        new Ubin(QStringLiteral("Total Nilai Kontrak"), QStringLiteral("payments"), true, _h->sempit(), formatRupiah),
    };
    // Values and tiles are matched by position, so both lists must keep the same order and length.
    const QList<qint64> nilai{r.jumlah, r.kpr, r.terbayar, r.total};
    for (int i = 0; i < ubin.size(); ++i) {
        ubin.at(i)->angka()->setNilai(nilai.at(i));
        _angkaUbin.append(ubin.at(i)->angka());
    }
    auto *deret = new DeretUbin({ubin.at(0), ubin.at(1), ubin.at(2), ubin.at(3)}, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);

    // The tiles stay above the message when no row is left, and _tabel remains null.
    if (tampil.isEmpty()) {
        auto *p = new PesanKosong(QStringLiteral("inbox"), QStringLiteral("Tidak ada kontrak"),
                                  QStringLiteral("Belum ada kontrak pada proyek & periode ini, atau tidak cocok "
                                                 "dengan pencarian."));
        p->setObjectName(QStringLiteral("kontrak.tanpaKontrak"));
        v->addWidget(p);
        return w;
    }
    // The position of a column ties three things together: its heading here, the number k given to
    // nilaiUrutKontrak for sorting, and the place of its widget in the list that bangun returns.
    // Moving or adding a column means changing all three.
    const QList<KolomDaftar> kolom{
        {QStringLiteral("NO. KONTRAK"), 4, std::nullopt, false},
        {QStringLiteral("KONSUMEN"), 4, std::nullopt, false},
        {QStringLiteral("UNIT"), 3, std::nullopt, false},
        {QStringLiteral("CARA BAYAR"), 3, std::nullopt, false},
        {QStringLiteral("TOTAL HARGA"), 3, std::nullopt, true},
        {QStringLiteral("PROGRES BAYAR"), 3, std::nullopt, true},
        {QStringLiteral("STATUS"), 2, std::nullopt, true},
    };
    QList<kontrak::KunciUrut> kunci;
    for (int k = 0; k < kolom.size(); ++k)
        kunci.append([tampil, k](int i) { return nilaiUrutKontrak(tampil.at(i), k); });
    const auto bangun = [tampil](int i) -> QList<QWidget *> {
        const KontrakRingkas &k = tampil.at(i);
        const std::optional<QDateTime> tgl = k.tanggal();
        // The invalid QColor is the fallback for a status colour that cannot be used; the pill
        // below recognises it with isValid and takes the accent instead.
        const QColor warna = warnaHexStatus(k.statusWarna(), QColor());
        return {
            dua(k.nomor(), tgl ? dmy(tgl->date()) : QString()),
            dua(k.konsumen(),
                k.marketing().isEmpty() ? QString() : QStringLiteral("Marketing ") + judulKapital(k.marketing())),
            dua(unitBaris(k.blok(), k.cluster()), k.tipe()),
            dua(k.caraBayar(), k.bank()),
            new TeksDua(rupiah(k.total()), std::nullopt, true),
            new kontrak::BilahBayar(k.persenBayar()),
            selPill(k.statusLabel(), warna.isValid() ? WarnaTema(warna) : WarnaTema(&Tok::aksen)),
        };
    };
    QPointer<KontrakScreen> hidup(this);
    auto *tabel = new kontrak::Tabel(
        kolom, kunci, int(tampil.size()), bangun,
        [hidup, tampil](int i) {
            if (hidup)
                hidup->bukaKontrak(tampil.at(i));
        },
        QStringLiteral("kontrak"));
    _tabel = tabel;
    v->addWidget(tabel);
    return w;
}

QWidget *KontrakScreen::_bangunSiap()
{
    const QList<BookingSiapKontrak> tampil = siapTampil();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("kontrak.daftarSiap"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    // The banner is added before the check for rows, so it also stands above the message of an
    // empty list.
    v->addWidget(HalamanDaftar::rataKartu(
        new Spanduk(QStringLiteral("Booking aktif yang belum dibuatkan kontrak (PPJB). Klik untuk "
                                   "memeriksa ringkasannya lalu buat kontrak."))));
    if (tampil.isEmpty()) {
        auto *p = new PesanKosong(QStringLiteral("task_alt"), QStringLiteral("Semua booking sudah dibuatkan kontrak"),
                                  QStringLiteral("Tidak ada booking yang menunggu kontrak."));
        p->setObjectName(QStringLiteral("kontrak.tanpaSiap"));
        v->addWidget(p);
        return w;
    }
    // Today's date is taken once and shared by the cells and the sort keys, so the shown age and
    // the sorting agree even when midnight passes while the page is open. The next rebuild takes
    // the new date.
    const QDate hariIni = QDate::currentDate();
    // As in the contract table, the column order must match both nilaiUrutSiapKontrak and the
    // widgets made in bangun.
    const QList<KolomDaftar> kolom{
        {QStringLiteral("NO. BOOKING"), 4, std::nullopt, false},
        {QStringLiteral("KONSUMEN"), 4, std::nullopt, false},
        {QStringLiteral("UNIT"), 3, std::nullopt, false},
        {QStringLiteral("CARA BAYAR"), 2, std::nullopt, false},
        {QStringLiteral("HARGA"), 3, std::nullopt, true},
        {QStringLiteral("UMUR BOOKING"), 2, std::nullopt, true},
    };
    QList<kontrak::KunciUrut> kunci;
    for (int k = 0; k < kolom.size(); ++k)
        kunci.append([tampil, k, hariIni](int i) { return nilaiUrutSiapKontrak(tampil.at(i), k, hariIni); });
    const auto bangun = [tampil, hariIni](int i) -> QList<QWidget *> {
        const BookingSiapKontrak &b = tampil.at(i);
        const std::optional<QDateTime> tgl = b.tanggal();
        // A booking may lack a date and then has no age, which leaves its cell empty. An age of 12
        // shows as "12 hari", in the warning colour once umurLewatBatas holds for it.
        const std::optional<qint64> umur = umurBooking(tgl, hariIni);
        auto *cara = new TeksTema(b.s("cara_bayar"), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder));
        return {
            dua(b.nomor(), tgl ? dmy(tgl->date()) : QString()),
            dua(b.s("cus_nm")),
            dua(unitBaris(b.s("sprop_blok"), b.cluster()), b.kategori()),
            cara,
            new TeksDua(rupiah(b.harga()), std::nullopt, true),
            selPill(umur ? QString::number(*umur) + QStringLiteral(" hari") : QString(),
                    umur && umurLewatBatas(*umur) ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksSekunder)),
        };
    };
    QPointer<KontrakScreen> hidup(this);
    auto *tabel = new kontrak::Tabel(
        kolom, kunci, int(tampil.size()), bangun,
        [hidup, tampil](int i) {
            if (hidup)
                hidup->bukaSiap(tampil.at(i));
        },
        QStringLiteral("siap"));
    _tabel = tabel;
    v->addWidget(tabel);
    return w;
}

void KontrakScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The labels and the tiles take their narrow or wide form when they are built, so a change
    // reported by ukurUlang needs a full redraw. Any other resize only lays the page out again.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
