/*
 * Drives the sales-entry page, which edits a batch of sales one sale and one step at a time, or
 * changes one existing booking. State lives in the sales and in a few members, and handlers change
 * that state and then call _bangun, which pushes it into the form view, the cart panel and the
 * bottom bar. Loads of projects, numbers and prices are coroutines that may finish after the page
 * or the choice has gone, so they check both before they write. _tataUlang rebuilds the widgets
 * for a new width and has to be followed by _bangun, which creates the view.
 */
#include "screens/penjualan/penjualan_form_screen.h"

#include "ikon.h"
#include "screens/penjualan/keranjang.h"
#include "screens/penjualan/penjualan_form_view.h"
#include "screens/penjualan/tab_jadwal.h"
#include "screens/penjualan/tab_konsumen.h"
#include "screens/penjualan/tab_penjualan.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "services/preferensi.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/json.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/pesan_bawah.h"
#include "widgets/snack.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lotwise {

using namespace penjualan;

namespace {

// Read once in the constructor and written by toggleSidebar, so the collapsed state carries over
// to the next page.
constexpr const char *kPrefSidebar = "ui.sidebarCollapsed";

QString namaLangkah(TabForm t)
{
    switch (t) {
    case TabForm::konsumen:
        return QStringLiteral("Data Konsumen");
    case TabForm::penjualan:
        return QStringLiteral("Penjualan");
    case TabForm::jadwal:
        return QStringLiteral("Jadwal Bayar");
    }
    // Reached only for a value outside the three steps; the switch has no default, so a compiler
    // can warn when a step is added.
    return {};
}

// The answer of a question that can no longer be put.
QCoro::Task<bool> tidak()
{
    // The confirmation callback in kirimSemua is a plain lambda that returns tasks, so its "no"
    // has to be a task as well.
    co_return false;
}

// True while a sale is being sent or once it has been sent. Loading a number or a price and the
// spreading of a project pass over such a sale, so its data stays as it was posted.
bool terkunci(const PenjualanInput &p)
{
    return p.status == KirimStatus::sending || p.status == KirimStatus::success;
}

QString blokCluster(const PenjualanInput &p)
{
    // Without a unit the text is empty, so a table cell stays blank instead of showing a lone
    // separator.
    if (!p.unit)
        return {};
    return p.unit->blok + QStringLiteral(" · ") + p.unit->cluster;
}

// A dialog card: rounded surface with the given width.
Permukaan *kartuDialog(int lebar)
{
    auto *kartu = new Permukaan(nullptr, GayaPermukaan::dengan(&Tok::permukaan, 24));
    kartu->setFixedWidth(lebar);
    return kartu;
}

// The bottom bar's card: the surface with a 1 px outline.
Permukaan *kartuBar(QWidget *parent)
{
    GayaPermukaan g = GayaPermukaan::dengan(&Tok::permukaan, 24);
    g.garis = &Tok::garis;
    g.setengahPiksel = true;
    return new Permukaan(parent, g);
}

// The bottom sheet around the narrow cart: the surface with rounded top corners, a drag handle,
// and the content scrolling when it is taller than the sheet may be.
class WadahLembar final : public QWidget {
public:
    explicit WadahLembar(QWidget *isi)
        : _isi(isi)
    {
        auto *v = new QVBoxLayout(this);
        // The 22 px at the top leave room for the drag handle, painted from y 9 to 13. sizeHint
        // adds the same 22, so the two must change together.
        v->setContentsMargins(0, 22, 0, 0);
        auto *gulir = new QScrollArea(this);
        gulir->setFrameShape(QFrame::NoFrame);
        gulir->setWidgetResizable(true);
        gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gulir->setWidget(isi);
        // QScrollArea::setWidget turns on the background fill of its content, so both fills are
        // switched off after that call. Otherwise a plain rectangle would cover the rounded
        // surface painted below.
        gulir->viewport()->setAutoFillBackground(false);
        isi->setAutoFillBackground(false);
        v->addWidget(gulir);
    }
    QSize sizeHint() const override { return {600, _isi->sizeHint().height() + 22}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        // The bottom corners lie below the widget: only the top ones are round.
        lukisPermukaan(p, QRectF(rect()).adjusted(0, 0, 0, 28), t.permukaan, 28);
        // The handle is 40 by 4 px and centred: at a width of 600 it runs from x 280 to 320.
        lukisPermukaan(p, QRectF(width() / 2.0 - 20, 9, 40, 4), t.garis, 2);
    }

private:
    // Owned by the scroll area since setWidget; kept here for the height in sizeHint.
    QWidget *_isi;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The summary of a list of sales (confirmation and done dialogs)

namespace {

// Returns a widget without a parent, which the caller has to place. The sales come from daftar,
// while batch serves to number them, so a list holding just the second and fourth sale shows 2 and
// 4, the numbers the user knows from the form.
QWidget *tabelRingkas(const QList<const PenjualanInput *> &daftar, const BatchPenjualan &batch, bool sempit)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Compares addresses, so daftar must point at the very objects of the batch; a sale that is
    // not among them gets 0.
    const auto posisi = [&](const PenjualanInput *p) {
        for (size_t i = 0; i < batch.items.size(); ++i)
            if (batch.items[i].get() == p)
                return int(i) + 1;
        return 0;
    };
    // A narrow window gets stacked rows, with number, unit and payment method on one line under
    // the name, because five columns would not fit.
    if (sempit) {
        for (const PenjualanInput *p : daftar) {
            auto *baris = new QWidget;
            auto *h = new QHBoxLayout(baris);
            h->setContentsMargins(0, 10, 0, 10);
            h->setSpacing(8);
            auto *no = new TeksTema(QString::number(posisi(p)), GayaTeksTema::dengan(13, 600, &Tok::teksRedup));
            no->setFixedWidth(24);
            h->addWidget(no);
            auto *tengah = new QVBoxLayout;
            tengah->setSpacing(2);
            tengah->addWidget(new TeksTema(p->nama.teks().trimmed(), GayaTeksTema::dengan(14, 600, &Tok::teks)));
            QStringList bagian;
            // Empty parts are left out before the join, so no separator stands at an end or twice
            // in a row.
            if (!p->bookNo.teks().trimmed().isEmpty())
                bagian << p->bookNo.teks().trimmed();
            if (p->unit)
                bagian << blokCluster(*p);
            if (p->caraBayar && !p->caraBayar->label.isEmpty())
                bagian << p->caraBayar->label;
            tengah->addWidget(
                new TeksTema(bagian.join(QStringLiteral("  ·  ")), GayaTeksTema::dengan(12, 400, &Tok::teksRedup)));
            h->addLayout(tengah, 1);
            h->addWidget(
                new TeksTema(QStringLiteral("Rp ") + ribuan(p->total()), GayaTeksTema::dengan(13.5, 600, &Tok::teks)));
            v->addWidget(baris);
            v->addWidget(new GarisTipis);
        }
        return w;
    }
    // Builds one row of the wide table, used for the head and for the sales alike, which keeps the
    // columns aligned.
    const auto barisTabel = [](const QList<QWidget *> &sel) {
        auto *baris = new QWidget;
        auto *h = new QHBoxLayout(baris);
        // Room at both ends, so that the number and the totals keep clear of the row's band.
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(8);
        // Stretch factors of the columns; the first is unused because the number column has a
        // fixed width. In a row 660 px wide, margins, gaps and the number column take 88, and the
        // other 572 are shared 30:24:16:22, about 187, 149, 99 and 137. A sixth cell would need a
        // sixth factor.
        const QList<int> bagi{0, 30, 24, 16, 22};
        for (int i = 0; i < sel.size(); ++i) {
            if (i == 0) {
                sel[i]->setFixedWidth(32);
                h->addWidget(sel[i]);
            } else {
                // The Ignored policy makes the layout disregard the width of the text, so the
                // stretch factors alone set the columns. With the natural widths a long name would
                // shift its row against the head.
                sel[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                h->addWidget(sel[i], bagi[i]);
            }
        }
        return baris;
    };
    const auto kepala = [](const QString &t, bool kanan = false) {
        return new TeksTema(t, GayaTeksTema::dengan(11, 600, &Tok::teksRedup, 1,
                                                    (kanan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    };
    v->addWidget(
        barisTabel({kepala(QStringLiteral("#")), kepala(QStringLiteral("KONSUMEN")), kepala(QStringLiteral("UNIT")),
                    kepala(QStringLiteral("CARA BAYAR")), kepala(QStringLiteral("TOTAL"), true)}));
    v->addWidget(new GarisTipis);
    for (const PenjualanInput *p : daftar) {
        auto *konsumen = new QWidget;
        auto *kv = new QVBoxLayout(konsumen);
        kv->setContentsMargins(0, 0, 0, 0);
        kv->setSpacing(2);
        kv->addWidget(new TeksTema(p->nama.teks().trimmed(), GayaTeksTema::dengan(13.5, 600, &Tok::teks)));
        kv->addWidget(new TeksTema(p->bookNo.teks().trimmed(), GayaTeksTema::dengan(11.5, 400, &Tok::teksRedup)));
        v->addWidget(barisTabel(
            {new TeksTema(QString::number(posisi(p)), GayaTeksTema::dengan(13, 500, &Tok::teksSekunder)), konsumen,
             new TeksTema(blokCluster(*p), GayaTeksTema::dengan(13, 400, &Tok::teks)),
             new TeksTema(p->caraBayar ? p->caraBayar->label : QString(), GayaTeksTema::dengan(13, 400, &Tok::teks)),
             new TeksTema(QStringLiteral("Rp ") + ribuan(p->total()),
                          GayaTeksTema::dengan(13, 600, &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter))}));
        v->addWidget(new GarisTipis);
    }
    return w;
}

// A modal question with a title, a text, optional content and two buttons; true for yes.
QCoro::Task<bool> tanya(QWidget *konteks, QString judul, QString teks, std::function<QWidget *()> isi, QString tidak,
                        QString ya, QString ikonYa, int lebar)
{
    // Captures by value, because the builder is handed to the dialog and has to keep its own
    // copies of the texts and of isi.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        // The buttons hold a guarded pointer, so a click that arrives after the dialog has gone
        // does nothing.
        QPointer<DialogMotion> dialog(&d);
        // Keeps 20 px free at both sides of the window but never goes below 300. With lebar 660, a
        // window of 1200 gives 660, one of 500 gives 460 and one of 320 gives 300.
        auto *kartu = kartuDialog(std::min(lebar, std::max(300, konteks->window()->width() - 40)));
        auto *v = new QVBoxLayout(kartu);
        v->setContentsMargins(26, 24, 26, 20);
        v->setSpacing(12);
        v->addWidget(new TeksTema(judul, GayaTeksTema::dengan(19, 600, &Tok::teks, 2)));
        v->addWidget(new TeksTema(teks, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0)));
        // Both an empty function and a builder returning null mean a question without extra
        // content; the edit confirmation passes an empty one.
        if (isi)
            if (QWidget *w = isi())
                v->addWidget(w);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addStretch(1);
        auto *n = new Tombol(
            tidak,
            [dialog] {
                if (dialog)
                    dialog->tutup(QVariant(false));
            },
            kartu, GayaTombol::garis());
        n->setObjectName(QStringLiteral("dialog.tidak"));
        auto *y = new Tombol(
            ya,
            [dialog] {
                if (dialog)
                    dialog->tutup(QVariant(true));
            },
            kartu, GayaTombol::bawaan(), ikonYa);
        y->setObjectName(QStringLiteral("dialog.ya"));
        h->addWidget(n);
        h->addWidget(y);
        v->addSpacing(6);
        v->addLayout(h);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(tugas);
    // A dialog closed without either button yields no value, and that counts as no.
    co_return hasil && hasil->toBool();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PenjualanFormScreen

int &PenjualanFormScreen::intervalDrafMs()
{
    // Handed out by reference so that the interval can be changed. The constructor reads it once,
    // so a change reaches pages opened afterwards and not a timer that is already running.
    static int ms = 2000;
    return ms;
}

// Without a given api the page makes one from its session; the master data uses the same one. The
// batch is shared because dialogs, loads and a send can hold it longer than the page lives.
PenjualanFormScreen::PenjualanFormScreen(Argumen arg, std::shared_ptr<KaveraApi> api, QWidget *parent)
    : QWidget(parent)
    , _session(arg.session)
    , _api(api ? std::move(api) : std::make_shared<KaveraApi>(arg.session))
    , _master(std::make_shared<MasterData>(_api))
    , _batch(std::make_shared<BatchPenjualan>())
    , _draf(arg.session)
    , _proyekId(arg.proyekId)
    , _kirimAwal(arg.kirim)
    , _modeUbah(arg.ubah.has_value())
{
    setObjectName(QStringLiteral("penjualanForm"));
    // Fixes the order of the batch: the booking to edit, then the stored drafts, then the
    // requested number of new sales.
    if (arg.ubah)
        _batch->items.push_back(std::make_unique<PenjualanInput>(std::move(*arg.ubah)));
    for (const Draf &d : std::as_const(arg.draf))
        _batch->items.push_back(std::make_unique<PenjualanInput>(d.toInput()));
    for (int i = 0; i < arg.jumlah; ++i)
        _batch->items.push_back(std::make_unique<PenjualanInput>(QDate::currentDate()));
    // The batch must hold at least one sale, since ctx and _bangun take the current sale without
    // checking for an empty list.
    if (_batch->items.empty())
        _batch->items.push_back(std::make_unique<PenjualanInput>(QDate::currentDate()));

    // "ui.sidebarCollapsed"; a missing key keeps the panel open.
    _sidebarCiut = preferensi().value(QString::fromLatin1(kPrefSidebar), false).toBool();
    // Taken before the user can type, so the first timer tick finds no difference and does not
    // write the drafts that were just read.
    _jejakTerakhir = jejak();

    _sempit = Layar::sempit(this);
    _tataUlang();

    // Runs on without being awaited. There is no view yet, so its first part skips the refresh,
    // and the list arrives with a later _bangun.
    QCoro::Task<void> muat = _muatProyek();
    Q_UNUSED(muat);
    // A booking being edited already has its number and project and is not kept as a draft, so the
    // timer, the number loading and the choice of a first project are left out.
    if (_modeUbah) {
        _bangun();
        return;
    }
    _timerDraf.setInterval(intervalDrafMs());
    connect(&_timerDraf, &QTimer::timeout, this, [this] { simpanDraf(false); });
    _timerDraf.start();
    // Stored drafts may come with a project. muatNomor itself passes over those with a manual
    // number or an existing booking.
    for (const auto &p : _batch->items)
        if (p->proyek)
            muatNomor(p.get());
    _pilihProyekAwal();
    _bangun();
}

PenjualanFormScreen::~PenjualanFormScreen()
{
    // From here on _bangun returns at once, so a change reported by a widget being torn down does
    // not refresh half-deleted parts.
    _tertutup = true;
    _timerDraf.stop();
    // Has to run before dispose, while the texts of the sales can still be read.
    _simpanSaatTutup();
    // The cart sheet lives in the window's layer and listens to the sales' texts: it goes first.
    delete _lembar.data();
    // The views edit the sales' texts: they (and a view still sliding out) go before the sales
    // are released.
    delete _switcher;
    _switcher = nullptr;
    _view = nullptr;
    delete _keranjang;
    _keranjang = nullptr;
    // Done explicitly rather than left to the release of the batch, because a send or a dialog may
    // still share the batch after the page has gone.
    for (const auto &p : _batch->items)
        p->dispose();
}

void PenjualanFormScreen::_simpanSaatTutup()
{
    // An edited booking is never stored as a draft.
    if (_modeUbah)
        return;
    // The draft forms are taken before simpan returns, so the sales may go right after. The
    // sale whose post is in flight is left to the send, which records Kavera's answer and
    // stores the drafts again once it has it.
    QList<const PenjualanInput *> daftar;
    for (const auto &p : _batch->items)
        if (p.get() != _diposting)
            daftar.append(p.get());
    QCoro::Task<int> t = _draf.simpan(daftar);
    // Awaits the write with no page behind it and swallows a failure, as nobody is left to tell.
    // The task is passed as a parameter because parameters live in the coroutine frame, while
    // captures would go with the temporary lambda.
    [](QCoro::Task<int> tugas) -> QCoro::Task<void> {
        try {
            co_await std::move(tugas);
        } catch (...) {
        }
    }(std::move(t));
}

// Wraps the form in the shell's page and wires leaving and going back to it. The callbacks hold
// guarded pointers, since the shell may call them after the form has gone.
KontenShell *PenjualanFormScreen::halaman(Argumen arg, std::shared_ptr<KaveraApi> api)
{
    auto *layar = new PenjualanFormScreen(std::move(arg), std::move(api));
    auto *bingkai = new KontenShell(Hal::penjualan, layar);
    QPointer<PenjualanFormScreen> hidup(layar);
    bingkai->setPanduan(QStringLiteral("penjualanForm"));
    bingkai->setBolehPindah([hidup]() -> QCoro::Task<bool> {
        // Without a form there is nothing to save, so leaving is allowed.
        if (!hidup)
            co_return true;
        const bool boleh = co_await hidup->bolehPindah();
        co_return boleh;
    });
    bingkai->setKembali([hidup] {
        if (hidup)
            hidup->kembali();
    });
    QPointer<KontenShell> b(bingkai);
    // The page is left whether or not something was saved, so the flag of the signal is ignored
    // here.
    connect(layar, &PenjualanFormScreen::ditutup, bingkai, [b](bool) {
        if (b)
            shell::kembaliDari(b);
    });
    return bingkai;
}

// ---- state -----------------------------------------------------------------------------------

int PenjualanFormScreen::_posisi(const PenjualanInput *p) const
{
    // Counts from 1, as the user sees it, and gives 0 for a sale outside the batch. Callers that
    // subtract 1 to get an index therefore get -1 for an unknown sale.
    for (size_t i = 0; i < _batch->items.size(); ++i)
        if (_batch->items[i].get() == p)
            return int(i) + 1;
    return 0;
}

// Compares the address without reading through p, so it can be asked about a pointer whose sale
// may be gone. Loads use it after an await, before they touch the sale.
PenjualanInput *PenjualanFormScreen::_cari(const PenjualanInput *p) const
{
    for (const auto &x : _batch->items)
        if (x.get() == p)
            return x.get();
    return nullptr;
}

// A fingerprint of what is worth storing as a draft: the JSON of the sales that are neither sent
// nor empty. simpanDraf compares two of these strings to see whether anything changed. With no
// such sale it is "[]", never an empty string.
QString PenjualanFormScreen::jejak() const
{
    boost::json::array daftar;
    for (const auto &p : _batch->items)
        if (p->status != KirimStatus::success && !p->isEmpty())
            daftar.push_back(p->toJson());
    return QString::fromStdString(boost::json::serialize(daftar));
}

// Builds the view's access to the page. The callbacks look up the current sale when they run
// instead of keeping the one of now, and they do nothing once the page has gone.
FormCtx PenjualanFormScreen::ctx()
{
    FormCtx c;
    c.item = &cur();
    c.nomor = _indeks + 1;
    c.jumlah = int(_batch->items.size());
    c.master = _master.get();
    c.semuaProyek = &_proyek;
    c.tampilMasalah = _tampilMasalah;
    QPointer<PenjualanFormScreen> hidup(this);
    c.unitDipakai = [hidup]() -> QMap<QString, int> {
        return hidup ? hidup->unitDipakai(&hidup->cur()) : QMap<QString, int>();
    };
    c.muatUlangProyek = [hidup] {
        if (hidup)
            hidup->_muatProyek();
    };
    c.ambilNomor = [hidup]() -> QCoro::Task<void> {
        if (!hidup)
            co_return;
        // Forced, so a request from the form drops the number already fetched for this project and
        // month and asks the server again.
        QCoro::Task<void> t = hidup->muatNomor(&hidup->cur(), true);
        co_await std::move(t);
    };
    c.isiManual = [hidup] {
        if (!hidup)
            return;
        // The flag keeps susunNomor and unforced loads from overwriting what the user types.
        hidup->cur().nomorManual = true;
        hidup->cur().catatanNomor.reset();
        hidup->_bangun();
    };
    c.muatHarga = [hidup]() -> QCoro::Task<void> {
        if (!hidup)
            co_return;
        QCoro::Task<void> t = hidup->muatHarga(&hidup->cur());
        co_await std::move(t);
    };
    c.berubah = [hidup] {
        if (hidup)
            hidup->_bangun();
    };
    c.pilihProyek = [hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(&hidup->cur(), p);
    };
    c.pilihTanggal = [hidup](const QDate &d) {
        if (hidup)
            hidup->pilihTanggal(&hidup->cur(), d);
    };
    c.pilihUnit = [hidup](const Unit &u) {
        if (hidup)
            hidup->pilihUnit(&hidup->cur(), u);
    };
    c.pilihCaraBayar = [hidup](const CaraBayar &cb) {
        if (hidup)
            hidup->pilihCaraBayar(&hidup->cur(), cb);
    };
    c.pilihTab = [hidup](TabForm t) {
        if (!hidup)
            return;
        // The step is stored in the sale itself, so a sale picked again in the cart opens at the
        // step where it was left.
        hidup->cur().tab = t;
        hidup->_bangun();
    };
    return c;
}

// Maps the unit ids taken by the other sales to the number of the sale that holds them. If sales 2
// and 3 both hold one unit, the entry says 3, as the later insert replaces the earlier.
QMap<QString, int> PenjualanFormScreen::unitDipakai(const PenjualanInput *p) const
{
    QMap<QString, int> hasil;
    for (size_t i = 0; i < _batch->items.size(); ++i) {
        const PenjualanInput *x = _batch->items[i].get();
        if (x == p || !x->unit)
            continue;
        hasil.insert(x->unit->id, int(i) + 1);
    }
    return hasil;
}

// ---- layout ----------------------------------------------------------------------------------

void PenjualanFormScreen::_tataUlang()
{
    // Everything but the sales is rebuilt for the new width.
    delete _switcher;
    // The switcher has taken the view over, so _view is dropped with it. Clearing _viewUntuk as
    // well makes the next _bangun create a new view.
    _switcher = nullptr;
    _view = nullptr;
    _viewUntuk = nullptr;
    delete _keranjang;
    _keranjang = nullptr;
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget accepts a new layout only once its old one is deleted.
    delete layout();
    // These widgets went with the children above. _bangun tests the pointers for null, and
    // _teksPosisi stays null in the narrow layout.
    _tombolSebelum = nullptr;
    _tombolBerikut = nullptr;
    _teksPosisi = nullptr;

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *kiri = new QWidget(this);
    auto *v = new QVBoxLayout(kiri);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The form view scrolls by itself.
    _wadahView = new QWidget(kiri);
    _wadahView->setObjectName(QStringLiteral("penjualan.form"));
    auto *wv = new QVBoxLayout(_wadahView);
    wv->setContentsMargins(0, 0, 0, 0);
    // Another sale slides in vertically, in the direction of the move, a shorter way than steps.
    GayaArahSwitcher geser;
    geser.sumbu = Sumbu::Vertikal;
    geser.jarak = 0.035;
    geser.durasiMs = 300;
    geser.penuh = true;
    _switcher = new ArahSwitcher(_wadahView, geser);
    wv->addWidget(_switcher);
    // The page comes in: the form first, then the bottom bar (and the cart beside the form).
    v->addWidget(new Muncul(_wadahView, 1, kiri, QStringLiteral("penjualan.form")), 1);

    auto *bar = kartuBar(kiri);
    bar->setObjectName(QStringLiteral("penjualan.kirim"));
    // Messages of the page stand above the bar, so that its buttons stay in sight.
    tandaiBarBawah(bar);
    _bar = bar;
    auto *bh = new QHBoxLayout(bar);
    // The narrow layout has tighter margins, a previous button without text and a cart button that
    // opens the sheet in place of the position text.
    const int tepi = _sempit ? 10 : 16;
    bh->setContentsMargins(tepi, 10, tepi, 10);
    bh->setSpacing(12);
    _tombolSebelum = new Tombol(
        _sempit ? QString() : QStringLiteral("Sebelumnya"), [this] { sebelumnya(); }, bar, GayaTombol::garis(),
        QStringLiteral("chevron_left"));
    _tombolSebelum->setToolTip(QStringLiteral("Sebelumnya"));
    _tombolSebelum->setObjectName(QStringLiteral("penjualan.sebelumnya"));
    bh->addWidget(_tombolSebelum);
    if (_sempit) {
        auto *keranjang = new Tombol(
            QString::number(_batch->items.size()), [this] { _bukaLembar(); }, bar, GayaTombol::garis(),
            QStringLiteral("shopping_bag"));
        keranjang->setToolTip(QStringLiteral("Keranjang"));
        keranjang->setObjectName(QStringLiteral("penjualan.keranjang"));
        bh->addWidget(keranjang);
    } else {
        _teksPosisi = new TeksTema({}, GayaTeksTema::dengan(13, 500, &Tok::teksRedup, 1, Qt::AlignCenter), bar);
        bh->addWidget(_teksPosisi, 1);
    }
    // Created without a label; _bangun sets both its label and whether it is enabled.
    _tombolBerikut = new Tombol(
        QString(), [this] { berikutnya(); }, bar);
    _tombolBerikut->setObjectName(QStringLiteral("penjualan.berikutnya"));
    bh->addWidget(_tombolBerikut, _sempit ? 1 : 0);

    auto *wadahBar = new QWidget(kiri);
    auto *wb = new QVBoxLayout(wadahBar);
    wb->setContentsMargins(_sempit ? 10 : 24, 0, _sempit ? 10 : 24, _sempit ? 10 : 18);
    wb->addWidget(bar);
    GayaMuncul gayaBar;
    gayaBar.jarak = 10;
    v->addWidget(new Muncul(wadahBar, 2, kiri, QStringLiteral("penjualan.kirim"), true, gayaBar));
    h->addWidget(kiri, 1);

    // The side panel exists only in the wide layout; a null _keranjang is how _bangun knows that
    // there is none to refresh.
    if (!_sempit) {
        _keranjang = new KeranjangPanel(_dataKeranjang(), this);
        _keranjang->setObjectName(QStringLiteral("penjualan.keranjang"));
        h->addWidget(new Muncul(_keranjang, 1, this, QStringLiteral("penjualan.keranjang")));
    }
}

// A snapshot of the state for the cart, made anew at every refresh of the panel. tutupLembar stays
// empty here, and _bukaLembar fills it in for the sheet.
DataKeranjang PenjualanFormScreen::_dataKeranjang()
{
    DataKeranjang isi;
    // Plain pointers into the batch, which remains the owner; the destructor therefore deletes the
    // cart widgets before it disposes of the sales.
    isi.batch = _batch->ubah();
    isi.indeks = _indeks;
    isi.mengirim = _mengirim;
    isi.ciut = _sidebarCiut;
    isi.labelAkun = _session.perusahaan.isEmpty() ? _session.company
                                                  : _session.perusahaan + QStringLiteral(" · ") + _session.company;
    QPointer<PenjualanFormScreen> hidup(this);
    isi.toggleCiut = [hidup] {
        if (hidup)
            hidup->toggleSidebar();
    };
    isi.pilih = [hidup](int i) {
        if (hidup)
            hidup->pilihPenjualan(i);
    };
    isi.kirimSemua = [hidup] {
        if (hidup)
            hidup->kirimSemua();
    };
    return isi;
}

void PenjualanFormScreen::_bukaLembar()
{
    // The cart as a sheet: picking a sale or sending closes it first.
    QPointer<PenjualanFormScreen> hidup(this);
    std::function<QWidget *(DialogMotion &)> bangun = [hidup](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dialog(&d);
        // Remembered so that the destructor can delete an open sheet before the sales whose texts
        // it listens to.
        hidup->_lembar = dialog;
        DataKeranjang isi = hidup->_dataKeranjang();
        isi.tutupLembar = [dialog] {
            if (dialog)
                dialog->tutup();
        };
        return new WadahLembar(new LembarKeranjang(isi));
    };
    tampilLembar(this, std::move(bangun), true);
}

void PenjualanFormScreen::_gantiView()
{
    // One view serves all three steps of a sale, so a change of step keeps it and reaches it
    // through segarkan. Only another sale gets a new view.
    if (_view && _viewUntuk == &cur())
        return;
    PembuatLangkah pembuat = [](const FormCtx &c, TabForm t, QWidget *parent) -> LangkahForm * {
        switch (t) {
        case TabForm::konsumen:
            return new TabKonsumen(c, parent);
        case TabForm::penjualan:
            return new TabPenjualan(c, parent);
        case TabForm::jadwal:
            return new TabJadwal(c, parent);
        }
        return nullptr;
    };
    // The switcher takes the view over and lets the one before it slide out.
    _view = new PenjualanFormView(ctx(), std::move(pembuat));
    // Must be set along with _view, as the check at the top relies on the pair; a stale value
    // would leave the form of the previous sale on screen.
    _viewUntuk = &cur();
    _switcher->setAnak(_view, cur().draftId, _indeks);
}

void PenjualanFormScreen::_bangun()
{
    // Covers signals fired during destruction and callbacks that still reach the page then.
    if (_tertutup)
        return;
    // A refresh asked for while one runs (a field reporting a change the refresh made)
    // runs once more afterwards.
    if (_sedangBangun) {
        // Many requests during one run are folded into a single repeat, and the nested call
        // returns at once, which prevents endless recursion.
        _bangunLagi = true;
        return;
    }
    _sedangBangun = true;
    do {
        _bangunLagi = false;
        // The view has to exist and belong to the current sale before segarkan is called on it.
        _gantiView();
        _view->segarkan(ctx());
        // Another step or sale starts at the top of the form.
        const std::pair<const PenjualanInput *, TabForm> langkah{&cur(), cur().tab};
        if (langkah != _langkahTerakhir) {
            _langkahTerakhir = langkah;
            if (auto *gulir = _view->findChild<QScrollArea *>())
                gulir->verticalScrollBar()->setValue(0);
        }
        if (_keranjang) {
            _keranjang->segarkan(_dataKeranjang());
        }
        if (_tombolBerikut) {
            const bool akhir = cur().tab == TabForm::jadwal && _indeks == int(_batch->items.size()) - 1;
            _tombolBerikut->setLabel(labelBerikutnya());
            _tombolBerikut->setEnabled(berikutnyaAktif());
            Q_UNUSED(akhir);
        }
        if (_tombolSebelum)
            _tombolSebelum->setEnabled(sebelumnyaAktif());
        // The step number is the enum value plus 1, so the order of TabForm must match the order
        // of the steps. Sale 3 of 5 at its second step reads "Penjualan 3 dari 5  ·  Langkah 2
        // dari 3".
        if (_teksPosisi)
            _teksPosisi->setTeks(QStringLiteral("Penjualan %1 dari %2  ·  Langkah %3 dari 3")
                                     .arg(_indeks + 1)
                                     .arg(_batch->items.size())
                                     .arg(int(cur().tab) + 1));
    } while (_bangunLagi && !_tertutup);
    _sedangBangun = false;
    // Emitted once the repeats are done, so a listener sees the settled state; a nested request
    // that returned early emits nothing of its own.
    Q_EMIT dibangun();
}

QString PenjualanFormScreen::labelBerikutnya() const
{
    const PenjualanInput &p = cur();
    if (p.tab == TabForm::konsumen || p.tab == TabForm::penjualan) {
        if (_sempit)
            return QStringLiteral("Lanjut");
        return QStringLiteral("Lanjut: ") +
               namaLangkah(p.tab == TabForm::konsumen ? TabForm::penjualan : TabForm::jadwal);
    }
    // _indeks counts from 0, so the next sale carries the number _indeks + 2: from the first sale,
    // index 0, the button reads "Penjualan 2".
    if (_indeks < int(_batch->items.size()) - 1)
        return QStringLiteral("Penjualan %1").arg(_indeks + 2);
    return _modeUbah ? QStringLiteral("Simpan Perubahan") : QStringLiteral("Periksa & Kirim");
}

bool PenjualanFormScreen::berikutnyaAktif() const
{
    // Blocks the button during a send. Otherwise it is disabled only at the last step of the last
    // sale, where it would send, and only when all sales have been sent already.
    if (_mengirim)
        return false;
    const bool akhir = cur().tab == TabForm::jadwal && _indeks == int(_batch->items.size()) - 1;
    if (!akhir)
        return true;
    for (const auto &p : _batch->items)
        if (p->status != KirimStatus::success)
            return true;
    return false;
}

bool PenjualanFormScreen::sebelumnyaAktif() const
{
    return !(_indeks == 0 && cur().tab == TabForm::konsumen);
}

void PenjualanFormScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        // Stored at once, so the resize events that follow are compared with the new layout and do
        // not queue a rebuild each.
        _sempit = sempit;
        // Rebuilt on the next turn: never from inside a resize of our own children.
        QTimer::singleShot(0, this, [this, sempit] {
            // Drops a rebuild that the width has overtaken. When a window goes from wide to narrow
            // and back within one turn, the first queued call finds the width wide again and
            // leaves, and the second rebuilds the wide layout.
            if (_tertutup || sempit != Layar::sempit(this))
                return;
            _tataUlang();
            _bangun();
        });
    }
}

void PenjualanFormScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events recur, for instance after a page was hidden, but the send requested at opening
    // must start once.
    if (_sudahTampil)
        return;
    _sudahTampil = true;
    if (_kirimAwal) {
        QPointer<PenjualanFormScreen> hidup(this);
        // Waits for the next turn, so the confirmation dialog is not opened from inside the show
        // event.
        QTimer::singleShot(0, this, [hidup] {
            if (hidup)
                hidup->kirimSemua();
        });
    }
}

// ---- moving between steps and sales -----------------------------------------------------------

void PenjualanFormScreen::berikutnya()
{
    // The send moves _indeks itself to follow its progress, so stepping forward is refused
    // meanwhile.
    if (_mengirim)
        return;
    PenjualanInput &p = cur();
    if (p.tab == TabForm::konsumen) {
        p.tab = TabForm::penjualan;
    } else if (p.tab == TabForm::penjualan) {
        p.tab = TabForm::jadwal;
    } else if (_indeks < int(_batch->items.size()) - 1) {
        // Going forward, the next sale opens at its first step, whatever step it was left at.
        ++_indeks;
        cur().tab = TabForm::konsumen;
    } else {
        // Last step of the last sale: kirimSemua refreshes the page itself, hence the return
        // without _bangun.
        if (berikutnyaAktif())
            kirimSemua();
        return;
    }
    _bangun();
}

void PenjualanFormScreen::sebelumnya()
{
    PenjualanInput &p = cur();
    if (p.tab == TabForm::jadwal) {
        p.tab = TabForm::penjualan;
    } else if (p.tab == TabForm::penjualan) {
        p.tab = TabForm::konsumen;
    } else if (_indeks > 0) {
        // Going back continues where the previous sale ends: from the first step of sale 2 to the
        // last step of sale 1.
        --_indeks;
        cur().tab = TabForm::jadwal;
    } else {
        return;
    }
    _bangun();
}

void PenjualanFormScreen::pilihPenjualan(int indeks)
{
    // An index outside the batch is ignored. Unlike berikutnya, this keeps the step at which the
    // sale was left.
    if (indeks < 0 || indeks >= int(_batch->items.size()))
        return;
    _indeks = indeks;
    _bangun();
}

void PenjualanFormScreen::toggleSidebar()
{
    // The page is refreshed before the setting is written, so the panel starts moving first.
    _sidebarCiut = !_sidebarCiut;
    _bangun();
    preferensi().setValue(QString::fromLatin1(kPrefSidebar), _sidebarCiut);
}

// ---- drafts ----------------------------------------------------------------------------------

QCoro::Task<int> PenjualanFormScreen::simpanDraf(bool paksa)
{
    // Returns the number of drafts the store reports as saved; 0 also stands for edit mode,
    // nothing changed and a failed write.
    if (_modeUbah)
        co_return 0;
    const QString j = jejak();
    // The timer calls without force and usually ends here. Leaving the page forces a write so that
    // the user can be told the count.
    if (!paksa && j == _jejakTerakhir)
        co_return 0;
    // Set before the write rather than after it: what the user types while it runs then differs
    // from this fingerprint and is saved by the next tick.
    _jejakTerakhir = j;
    QPointer<PenjualanFormScreen> hidup(this);
    // A copy, so the write does not depend on a page that may close during the await.
    const DraftStore store = _draf;
    QCoro::Task<int> t = store.simpan(_batch->semua());
    try {
        const int n = co_await std::move(t);
        if (hidup) {
            hidup->_bangun();
            if (const QString pesan = DraftStore::ambilPemberitahuan(); !pesan.isEmpty())
                snack::tampil(hidup, pesan, snack::Jenis::galat);
        }
        co_return n;
    } catch (...) {
        if (hidup)
            hidup->_jejakTerakhir.clear();
    }
    co_return 0;
}

// Asked by the shell before another page opens. It refuses during a send; otherwise it stores the
// drafts and agrees, even when the write failed and n is 0.
QCoro::Task<bool> PenjualanFormScreen::bolehPindah()
{
    if (_mengirim)
        co_return false;
    QPointer<PenjualanFormScreen> hidup(this);
    QCoro::Task<int> t = simpanDraf(true);
    const int n = co_await std::move(t);
    if (hidup)
        hidup->_kabarDrafTersimpan(n);
    co_return true;
}

QCoro::Task<void> PenjualanFormScreen::kembali()
{
    if (_mengirim)
        co_return;
    QPointer<PenjualanFormScreen> hidup(this);
    QCoro::Task<int> t = simpanDraf(true);
    const int n = co_await std::move(t);
    if (hidup) {
        hidup->_kabarDrafTersimpan(n);
        // Closes after the write has answered, so the count can still be shown from this page.
        hidup->_tutup(false);
    }
}

void PenjualanFormScreen::_kabarDrafTersimpan(int n)
{
    // Shown in the window, so it stays while the next page comes in.
    if (n > 0)
        snack::tampil(this, QStringLiteral("%1 draf penjualan tersimpan di komputer ini.").arg(n));
}

void PenjualanFormScreen::_tutup(bool disimpan)
{
    // The page does not delete itself; it reports that it is done, and whoever shows it takes it
    // away.
    Q_EMIT ditutup(disimpan);
}

// ---- projects, numbers, prices ------------------------------------------------------------------

QCoro::Task<void> PenjualanFormScreen::_muatProyek()
{
    QPointer<PenjualanFormScreen> hidup(this);
    // Numbers the loads. When the user reloads while one is running, the older answer finds a
    // higher number afterwards and is dropped, so it cannot overwrite the newer list.
    const int generasi = ++_generasiProyek;
    // Clears the old list and any old error, so the form does not show them while the new load
    // runs.
    _proyek = DaftarProyek{};
    if (_view)
        _bangun();
    // The local copy keeps the master data alive across the await, even if the page is closed
    // meanwhile.
    std::shared_ptr<MasterData> master = _master;
    QCoro::Task<QList<Proyek>> t = master->proyek();
    DaftarProyek hasil;
    try {
        hasil.isi = co_await std::move(t);
        hasil.memuat = false;
    } catch (...) {
        hasil.memuat = false;
        hasil.galat = pesanGalat(std::current_exception());
    }
    if (!hidup || hidup->_generasiProyek != generasi)
        co_return;
    hidup->_proyek = hasil;
    hidup->_bangun();
}

QCoro::Task<void> PenjualanFormScreen::_pilihProyekAwal()
{
    QPointer<PenjualanFormScreen> hidup(this);
    std::shared_ptr<MasterData> master = _master;
    QCoro::Task<QList<Proyek>> t = master->proyek();
    QList<Proyek> daftar;
    try {
        daftar = co_await std::move(t);
    } catch (...) {
        // Silent, because _muatProyek asks for the same list and puts the error into the form.
        co_return;
    }
    if (!hidup)
        co_return;
    // Only projects with units can be preselected. The project passed at opening wins; failing
    // that, a single remaining project is taken, and with two or more the user has to choose.
    QList<Proyek> berunit;
    for (const Proyek &p : std::as_const(daftar))
        if (p.unit > 0)
            berunit.append(p);
    std::optional<Proyek> pilih;
    for (const Proyek &p : std::as_const(berunit))
        if (hidup->_proyekId && p.id == *hidup->_proyekId)
            pilih = p;
    if (!pilih && berunit.size() == 1)
        pilih = berunit.first();
    if (!pilih)
        co_return;
    // One call is enough: pilihProyek gives the project to the other sales that have none, so the
    // loop stops at the first free one.
    for (const auto &x : hidup->_batch->items)
        if (!x->proyek && !terkunci(*x)) {
            hidup->pilihProyek(x.get(), *pilih);
            break;
        }
}

// Booking numbers are shared per project and month, so this is the key of both number caches.
// Project "7" on any day of March 2025 gives "7|2025-3".
QString PenjualanFormScreen::kunci(const PenjualanInput &p)
{
    return (p.proyek ? p.proyek->id : QString()) + u'|' + QString::number(p.tanggal.year()) + u'-' +
           QString::number(p.tanggal.month());
}

QCoro::Task<void> PenjualanFormScreen::muatNomor(PenjualanInput *p, bool paksa)
{
    // Force overrides a manually entered number, but not a locked sale or one that already has a
    // booking id; those keep their number in any case.
    if (!p || !p->proyek || terkunci(*p) || !p->bookId.isEmpty() || (p->nomorManual && !paksa))
        co_return;
    p->nomorManual = false;
    const QString k = kunci(*p);
    // Forgets both the running or finished fetch and its result, so the block below has to start a
    // new one.
    if (paksa) {
        _nomorProses.remove(k);
        _nomorDasar.remove(k);
    }
    // Sales of the same project and month wait for one shared fetch. Five new sales in one project
    // cause one request, and susunNomor spreads its answer over them.
    if (!_nomorProses.contains(k)) {
        QPointer<PenjualanFormScreen> hidup(this);
        std::shared_ptr<KaveraApi> api = _api;
        HasilBersama<QString> h(api->fetchNomorBooking(p->proyek->id, p->tanggal));
        h.saatSelesai([hidup, k, h](bool ok) {
            if (!hidup)
                return;
            // Only the fetch still filed under the key may set or drop it.
            const auto it = hidup->_nomorProses.find(k);
            if (it == hidup->_nomorProses.end() || !(*it == h))
                return;
            // A failed fetch is taken out so that a later call tries again; a successful one stays
            // and answers later sales without a request.
            if (!ok)
                hidup->_nomorProses.remove(k);
        });
        _nomorProses.insert(k, h);
    }
    HasilBersama<QString> proses = _nomorProses.value(k);
    p->memuatNomor = true;
    p->catatanNomor.reset();
    _bangun();

    QPointer<PenjualanFormScreen> hidup(this);
    // Holds the batch, and with it the sale behind p, across the await.
    std::shared_ptr<BatchPenjualan> batch = _batch;
    try {
        const QString nomor = co_await proses;
        // A forced reload or a finished send may have replaced or cleared the fetch meanwhile; a
        // superseded answer must not become the base number.
        if (hidup && hidup->_nomorProses.contains(k) && hidup->_nomorProses.value(k) == proses)
            hidup->_nomorDasar.insert(k, nomor);
    } catch (...) {
        // The note is set only if the sale still has the project and month the fetch was for, as
        // it would mislead after a change of either.
        if (hidup && kunci(*p) == k)
            p->catatanNomor = QStringLiteral("Nomor otomatis gagal dimuat — isi manual atau coba lagi");
    }
    if (!hidup)
        co_return;
    p->memuatNomor = false;
    // Renumbers the whole batch and not just p, since the number of a sale depends on the sales
    // before it.
    hidup->susunNomor();
    hidup->_bangun();
}

// Gives the sales consecutive numbers in batch order, counted separately per project and month.
// With one base, the first automatic sale gets the base raised by 0, the second by 1, the third by
// 2. It starts over at each call, so repeating it changes nothing.
void PenjualanFormScreen::susunNomor()
{
    QHash<QString, int> hitung;
    for (const auto &x : _batch->items) {
        PenjualanInput &p = *x;
        // Sent, manually numbered and already booked sales are skipped before the count goes up,
        // so they use up no number of the sequence.
        if (!p.proyek || p.status == KirimStatus::success || p.nomorManual || !p.bookId.isEmpty())
            continue;
        const QString k = kunci(p);
        const auto dasar = _nomorDasar.find(k);
        // The base has not arrived yet: the text stays as it is, and muatNomor calls this again
        // when it does.
        if (dasar == _nomorDasar.end())
            continue;
        const int n = hitung.value(k, 0);
        p.bookNo.setTeks(tambahNomor(*dasar, n));
        p.catatanNomor.reset();
        hitung.insert(k, n + 1);
    }
}

void PenjualanFormScreen::pilihProyek(PenjualanInput *p, const Proyek &proyek)
{
    if (!p)
        return;
    p->gantiProyek(proyek);
    // Sales without a project follow the choice, so a batch for one project needs it picked once.
    // Sales that have one already, or are locked, are left alone.
    for (const auto &x : _batch->items)
        if (x.get() != p && !x->proyek && !terkunci(*x))
            x->gantiProyek(proyek);
    // A base number already known for this key shows at once; the loads below fill in the rest.
    susunNomor();
    _bangun();
    for (const auto &x : _batch->items)
        if (x->proyek && x->proyek->id == proyek.id) {
            muatNomor(x.get());
            _caraBayarAwal(x.get());
        }
    // Warm the customer and sales-staff lists for the customer step; failures are ignored.
    std::shared_ptr<MasterData> master = _master;
    const QString id = proyek.id;
    [](std::shared_ptr<MasterData> m, QString pid) -> QCoro::Task<void> {
        try {
            QCoro::Task<QList<Konsumen>> k = m->konsumen(pid);
            co_await std::move(k);
        } catch (...) {
        }
        // A try block of its own, so a failed customer list does not keep the staff list from
        // being loaded.
        try {
            QCoro::Task<QList<MarketingItem>> mk = m->marketing(pid);
            co_await std::move(mk);
        } catch (...) {
        }
    }(master, id);
}

QCoro::Task<void> PenjualanFormScreen::_caraBayarAwal(PenjualanInput *p)
{
    if (!p || !p->proyek)
        co_return;
    // Copied so that the answer can be matched against the project the sale has by then.
    const QString proyekId = p->proyek->id;
    QPointer<PenjualanFormScreen> hidup(this);
    std::shared_ptr<MasterData> master = _master;
    QCoro::Task<QList<CaraBayar>> t = master->caraBayar(proyekId);
    QList<CaraBayar> daftar;
    try {
        daftar = co_await std::move(t);
    } catch (...) {
        co_return;
    }
    // _cari comes before any access through p, as the sale may be gone. A payment method chosen
    // during the load is kept.
    if (!hidup || !hidup->_cari(p) || !p->proyek || p->proyek->id != proyekId || p->caraBayar)
        co_return;
    std::optional<CaraBayar> pilih;
    // Id 42 is preferred wherever it stands in the list. Without it, the first entry with id 6 or
    // 43 is taken, in list order; with none of them the choice is left to the user.
    for (const CaraBayar &c : std::as_const(daftar))
        if (c.id == u"42") {
            pilih = c;
            break;
        }
    if (!pilih)
        for (const CaraBayar &c : std::as_const(daftar))
            if (c.id == u"6" || c.id == u"43") {
                pilih = c;
                break;
            }
    if (pilih)
        hidup->pilihCaraBayar(p, *pilih);
}

void PenjualanFormScreen::pilihTanggal(PenjualanInput *p, const QDate &tanggal)
{
    if (!p || !tanggal.isValid())
        return;
    p->tanggal = tanggal;
    // A due date before the new date is moved to 14 days after it: with the date set to 20 March,
    // a due date of 10 March becomes 3 April. One on or after the new date is kept.
    if (p->jatuhTempo < tanggal)
        p->jatuhTempo = tanggal.addDays(14);
    _bangun();
    // The month is part of the number's key, so another month needs another base; within the same
    // month the shared fetch answers.
    muatNomor(p);
}

void PenjualanFormScreen::pilihUnit(PenjualanInput *p, const Unit &unit)
{
    if (!p)
        return;
    p->pilihUnit(unit);
    _bangun();
    // Does nothing until a payment method is chosen too; pilihCaraBayar then starts the load.
    muatHarga(p);
}

void PenjualanFormScreen::pilihCaraBayar(PenjualanInput *p, const CaraBayar &cara)
{
    if (!p)
        return;
    p->caraBayar = cara;
    // The price belongs to the pair of unit and payment method, so the old one is removed before
    // the refresh and is not shown beside the new method.
    p->hargaUnit.reset();
    p->galatHarga.reset();
    if (p->isKpr())
        p->terminAngsuran = 1;
    p->kembaliOtomatis();
    _bangun();
    muatHarga(p);
}

QCoro::Task<void> PenjualanFormScreen::muatHarga(PenjualanInput *p)
{
    if (!p || !p->unit || !p->caraBayar || terkunci(*p))
        co_return;
    // The ids are copied because both choices can change while the price is on its way; masihSama
    // compares against them.
    const QString unitId = p->unit->id;
    const QString caraId = p->caraBayar->id;
    const QString proyekUnit = p->unit->proyekId;
    p->memuatHarga = true;
    p->galatHarga.reset();
    _bangun();

    QPointer<PenjualanFormScreen> hidup(this);
    std::shared_ptr<KaveraApi> api = _api;
    std::shared_ptr<MasterData> master = _master;
    // The order of the tests matters: the page first, then whether the sale is still in the batch,
    // and only then a look through p.
    const auto masihSama = [&]() {
        return hidup && hidup->_cari(p) && p->unit && p->caraBayar && p->unit->id == unitId &&
               p->caraBayar->id == caraId;
    };
    std::optional<HargaUnit> harga;
    QList<JenisTitipan> jenis;
    std::optional<QString> galat;
    try {
        QCoro::Task<HargaUnit> t = api->fetchHargaUnit(caraId, proyekUnit, unitId);
        harga = co_await std::move(t);
        // The deposit types are fetched only when the price has deposits. If that fails, the price
        // is applied with an empty list instead of being lost.
        if (!harga->titipan.isEmpty()) {
            try {
                QCoro::Task<QList<JenisTitipan>> tj = master->jenisTitipan();
                jenis = co_await std::move(tj);
            } catch (...) {
                jenis.clear();
            }
        }
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // The unit or payment method was changed meanwhile. The load for the new pair owns memuatHarga
    // now, so this one leaves the flag alone.
    if (!masihSama())
        co_return;
    if (harga)
        p->terapkanHarga(*harga, jenis);
    if (galat)
        p->galatHarga = galat;
    p->memuatHarga = false;
    hidup->_bangun();
}

// ---- sending ---------------------------------------------------------------------------------

QCoro::Task<bool> PenjualanFormScreen::_konfirmasiKirim(QList<PenjualanInput *> daftar)
{
    // Adds up the sales the service offers for sending, which need not be the whole batch.
    qint64 total = 0;
    QList<const PenjualanInput *> ringkas;
    for (const PenjualanInput *p : std::as_const(daftar)) {
        total += p->total();
        ringkas.append(p);
    }
    // The list holds plain pointers, so the dialog's builder shares the batch to keep their sales
    // alive.
    std::shared_ptr<BatchPenjualan> batch = _batch;
    const bool sempit = Layar::sempit(this);
    std::function<QWidget *()> isi = [ringkas, batch, total, sempit]() -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 4, 0, 0);
        v->setSpacing(10);
        auto *gulir = new QScrollArea;
        gulir->setFrameShape(QFrame::NoFrame);
        gulir->setWidgetResizable(true);
        gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget *tabel = tabelRingkas(ringkas, *batch, sempit);
        gulir->setWidget(tabel);
        gulir->setMaximumHeight(320);
        // The list is as tall as its table up to 320 px and scrolls beyond that: a table of 150
        // gets at least 152, one of 500 gets 320.
        gulir->setMinimumHeight(std::min(320, tabel->sizeHint().height() + 2));
        v->addWidget(gulir);
        v->addWidget(new SummaryRow(QStringLiteral("Total nilai"), total, true));
        return w;
    };
    QCoro::Task<bool> t =
        tanya(this, QStringLiteral("Kirim ke Kavera?"),
              QStringLiteral("%1 penjualan akan disimpan sebagai booking. Nomor booking final diambil "
                             "ulang dari server saat dikirim.")
                  .arg(daftar.size()),
              std::move(isi), QStringLiteral("Periksa lagi"), QStringLiteral("Kirim Sekarang"),
              QStringLiteral("arrow_upward"), 660);
    const bool ya = co_await std::move(t);
    co_return ya;
}

QCoro::Task<void> PenjualanFormScreen::_dialogSelesai()
{
    std::shared_ptr<BatchPenjualan> batch = _batch;
    const bool sempit = Layar::sempit(this);
    QWidget *konteks = this;
    std::function<QWidget *(DialogMotion &)> bangun = [batch, sempit, konteks](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dialog(&d);
        auto *kartu = kartuDialog(std::min(660, std::max(300, konteks->window()->width() - 40)));
        auto *v = new QVBoxLayout(kartu);
        v->setContentsMargins(26, 26, 26, 22);
        v->setSpacing(12);
        v->addWidget(new IkonLabel(QStringLiteral("check_circle"), 56, &Tok::sukses), 0, Qt::AlignHCenter);
        v->addWidget(new TeksTema(QStringLiteral("Semua penjualan terkirim"),
                                  GayaTeksTema::dengan(19, 600, &Tok::teks, 2, Qt::AlignCenter)));
        // Lists the whole batch, including sales that an earlier send had already delivered.
        v->addWidget(tabelRingkas(batch->semua(), *batch, sempit));
        auto *selesai = new Tombol(
            QStringLiteral("Selesai"),
            [dialog] {
                if (dialog)
                    dialog->tutup();
            },
            kartu);
        selesai->setObjectName(QStringLiteral("dialog.selesai"));
        v->addWidget(selesai, 0, Qt::AlignHCenter);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    co_await std::move(t);
}

QCoro::Task<bool> PenjualanFormScreen::_konfirmasiUbah(PenjualanInput *p)
{
    // The texts are copied out before the question is shown, so it describes the booking as it was
    // when asked.
    const QString nomor = p->bookNo.teks();
    const QString nama = p->nama.teks().trimmed();
    const QString blok = p->unit ? p->unit->blok : QString();
    // The three values go into one arg call, which fills the places in a single pass; a "%1" typed
    // in a customer name is not replaced.
    QCoro::Task<bool> t = tanya(this, QStringLiteral("Simpan perubahan booking?"),
                                QStringLiteral("Booking %1 (%2, %3) akan diubah di Kavera, termasuk harga, uang muka & "
                                               "jadwal pembayarannya. Pembayaran yang sudah masuk tidak ikut berubah.")
                                    .arg(nomor, nama, blok),
                                {}, QStringLiteral("Batal"), QStringLiteral("Iya, Simpan"), QString(), 520);
    const bool ya = co_await std::move(t);
    co_return ya;
}

QCoro::Task<void> PenjualanFormScreen::kirimSemua()
{
    QPointer<PenjualanFormScreen> hidup(this);
    std::shared_ptr<BatchPenjualan> batch = _batch;
    const bool ubah = _modeUbah;
    // Stays set from the first attempt on, so the form keeps marking what is missing while the
    // user completes it.
    _tampilMasalah = true;
    _bangun();

    // The rules of the send live in the service; the page asks, shows the progress and then
    // the outcome.
    KirimPenjualan k{batch, _api, _master, _draf, _session.company, {}, {}, {}};
    // An edit concerns a single booking, so its question is about the first entry; a batch gets
    // the table of all sales offered.
    k.konfirmasi = [hidup, ubah](QList<PenjualanInput *> daftar) -> QCoro::Task<bool> {
        if (!hidup)
            return tidak();
        return ubah ? hidup->_konfirmasiUbah(daftar.first()) : hidup->_konfirmasiKirim(std::move(daftar));
    };
    k.kemajuan = [hidup, ubah](const KemajuanKirim &m) {
        if (!hidup)
            return;
        switch (m.tahap) {
        case TahapKirim::mulai:
            hidup->_mengirim = true;
            break;
        case TahapKirim::penjualan:
            // The form follows the send by making the sale in progress the current one.
            hidup->_indeks = hidup->_posisi(m.penjualan) - 1;
            break;
        case TahapKirim::posting:
            // Tells _simpanSaatTutup which sale to leave out if the page closes during the post.
            // Nothing visible changes, so there is no refresh.
            hidup->_diposting = m.penjualan;
            return;
        case TahapKirim::dijawab:
            hidup->_diposting = nullptr;
            // An edit is over with its answer. In a batch the flag stays set until the last stage,
            // so the page is not usable between two posts.
            if (ubah)
                hidup->_mengirim = false;
            break;
        case TahapKirim::selesai:
            // Numbers fetched before the send are outdated after it; with empty caches muatNomor
            // asks the server again for the sales that failed.
            hidup->_nomorProses.clear();
            hidup->_nomorDasar.clear();
            hidup->_mengirim = false;
            hidup->_bangun();
            // The send stores the drafts next, as simpanDraf(true) would: their fingerprint now.
            hidup->_jejakTerakhir = hidup->jejak();
            return;
        }
        hidup->_bangun();
    };
    // Lets the service find out whether the page still exists, without knowing the page.
    k.hidup = [hidup] { return !hidup.isNull(); };
    // The sales as the send takes them, in the order of its outcomes.
    const QList<PenjualanInput *> awal = batch->ubah();
    QCoro::Task<HasilKirim> tk = ubah ? KirimPenjualan::simpanUbah(std::move(k)) : KirimPenjualan::kirim(std::move(k));
    const HasilKirim hasil = co_await std::move(tk);
    // Up to the closing dialog nothing suspends any more, so the members can be used directly
    // below this check.
    if (!hidup)
        co_return;

    switch (hasil.akhir) {
    case AkhirKirim::aksesDitolak:
        _indeks = hasil.pertama;
        cur().tab = TabForm::konsumen;
        _bangun();
        snack::tampil(this, hasil.pesan, snack::Jenis::galat);
        co_return;
    case AkhirKirim::belumLengkap:
        _indeks = hasil.pertama;
        // Opens the first incomplete step of the first incomplete sale, so the user lands where
        // input is needed.
        for (TabForm t : {TabForm::konsumen, TabForm::penjualan, TabForm::jadwal})
            if (!cur().tabLengkap(t)) {
                cur().tab = t;
                break;
            }
        _bangun();
        snack::tampil(this, hasil.pesan, snack::Jenis::galat);
        co_return;
    case AkhirKirim::kosong:
    case AkhirKirim::batal:
    case AkhirKirim::ditinggal:
        // Nothing was sent and there is nothing to report; the page stays as it is.
        co_return;
    case AkhirKirim::semuaTerkirim:
    case AkhirKirim::adaGagal:
        break;
    }
    if (ubah) {
        if (hasil.akhir == AkhirKirim::semuaTerkirim) {
            // Taken before _tutup, because the page leaves the window then and the message has to
            // appear in the window that remains.
            QWidget *jendela = window();
            _tutup(true);
            snack::tampil(jendela, hasil.pesan);
        } else {
            snack::tampil(this, hasil.pesan, snack::Jenis::galat);
        }
        co_return;
    }
    // What simpanDraf(true) does once its write has answered.
    if (hasil.drafGagal)
        _jejakTerakhir.clear();
    else
        _bangun();
    // The page was usable again while the drafts were written: the failed sales are found anew.
    int pertama = -1;
    // awal and the outcomes run in the same order, so index i means the same sale in both. _cari
    // returns null for a sale that has left the batch, which is then skipped.
    for (qsizetype i = 0; i < hasil.penjualan.size(); ++i)
        if (PenjualanInput *p = hasil.penjualan[i].gagal() ? _cari(awal[i]) : nullptr) {
            if (pertama < 0)
                pertama = _posisi(p) - 1;
            // A failed sale needs a fresh number, as its old one may have been used up by the
            // sales sent in the same run.
            muatNomor(p);
        }
    if (hasil.akhir == AkhirKirim::adaGagal) {
        // Shows the first failed sale in batch order; the others can be reached through the cart.
        if (pertama >= 0)
            _indeks = pertama;
        _bangun();
        snack::tampil(this, hasil.pesan, snack::Jenis::galat);
        co_return;
    }
    QCoro::Task<void> td = _dialogSelesai();
    co_await std::move(td);
    // Checked again, since the page can be closed while the dialog is open.
    if (hidup)
        hidup->_tutup(false);
}

} // namespace lotwise
