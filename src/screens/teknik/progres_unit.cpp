/*
 * Shows the progress of a group of units or of one unit, in views that are rebuilt from a few
 * state fields. buka picks the frame and creates the dialog; _bangun then picks one of four views
 * from _sempit and _unit. Clicks change _unit, _urut or _tampil and call _bangun again, except in
 * the narrow unit view, where setTampil only switches which section is visible. The facility
 * panels act back on the dialog: their unsaved changes feed the close question, and a running save
 * blocks closing by a tap outside. The units are a copy taken at opening, while the facility
 * status is read from shared state at each build.
 */
#include "screens/teknik/progres_unit.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "models/saring_bangun.h"
#include "models/teknik_spk.h"
#include "screens/teknik/fasilitas_unit.h"
#include "screens/teknik/kartu_spk.h"
#include "screens/teknik/kolom_teknik.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/dua_pilihan.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// A null nama leaves the widget unnamed, so lookups by name do not find it.
QWidget *wadah(QWidget *parent, const char *nama = nullptr)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    if (nama)
        w->setObjectName(QLatin1String(nama));
    return w;
}

// With a null w the layout has no owner yet: the caller must pass it to addLayout, which takes it
// over. Margins are always set, because a layout otherwise takes them from the style.
template <typename L> L *lapis(QWidget *w, int jarak, QMargins tepi = {})
{
    auto *l = new L(w);
    l->setContentsMargins(tepi);
    l->setSpacing(jarak);
    return l;
}

TeksTema *buatTeks(const QString &isi, const GayaTeksTema &st, QWidget *parent, const char *nama = nullptr)
{
    auto *t = new TeksTema(isi, st, parent);
    if (nama)
        t->setObjectName(QLatin1String(nama));
    return t;
}

// The drag handle at the top of the sheet.
class Pegangan : public QWidget {
public:
    explicit Pegangan(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("progres.pegangan"));
        setFixedSize(40, 4);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tok().garis);
        // A radius of 2 is half the height of 4, so the ends are fully round.
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

const QString kPisah = QStringLiteral("  ·  ");
const QString kKosongPekerjaan = QStringLiteral("Belum ada progres pekerjaan tercatat.");

// A tile value: bold tabular figures.
TeksTema *teksInfo(const QString &isi, WarnaTema warna = &Tok::teks)
{
    // Created without a parent; ubin hands it on to the tile.
    auto *t = new TeksTema(isi, GayaTeksTema::dengan(15, 700, std::move(warna)));
    t->setObjectName(QStringLiteral("progres.nilai"));
    return t;
}

// With lebar 0 the tile takes its size from its content. A positive lebar, such as 260 for the
// progress bar, fixes both the value and the tile at that width.
QWidget *ubin(const QString &judul, QWidget *nilai, QWidget *parent, int lebar = 0)
{
    auto *info = new InfoTeknik(judul, nilai, parent);
    if (lebar > 0) {
        nilai->setFixedWidth(lebar);
        // Maximum lets the tile be lower than its size hint but not higher, so it does not stretch
        // beside taller ones.
        info->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
        info->setFixedWidth(lebar);
    }
    return info;
}

QWidget *bungkusUbin(const QList<QWidget *> &isi, QWidget *parent)
{
    auto *w = wadah(parent, "progres.ubin");
    auto *b = new TataBungkus(w, 28, 12);
    for (QWidget *u : isi) {
        // The tiles come in without a parent; from here w owns and deletes them.
        u->setParent(w);
        b->addWidget(u);
    }
    return w;
}

// Gives "–" without a date, the date with "hari ini" for 0 days, and for 5 days the date with "5
// hari lalu".
QString updateLengkap(const ProgresUnit &u)
{
    const auto tgl = u.tanggal();
    if (!tgl)
        return QStringLiteral("–");
    const qint64 hari = u.hariSejakUpdate().value_or(0);
    return dmy(*tgl) + (hari == 0 ? QStringLiteral(" · hari ini")
                                  : QStringLiteral(" · ") + QString::number(hari) + QStringLiteral(" hari lalu"));
}

// setWidget makes the scroll area the owner of isi, so callers may build the content with a null
// parent. The content is resized with the viewport, which is what lets the horizontal bar stay
// off.
QScrollArea *gulir(QWidget *isi, QWidget *parent)
{
    auto *g = new QScrollArea(parent);
    g->setObjectName(QStringLiteral("progres.gulir"));
    g->setFrameShape(QFrame::NoFrame);
    g->setWidgetResizable(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->viewport()->setAutoFillBackground(false);
    g->setWidget(isi);
    // setWidget fills the content with the window colour; the dialog's surface shows through.
    isi->setAutoFillBackground(false);
    g->setAutoFillBackground(false);
    return g;
}

} // namespace

// The labels double as keys: _isiUnit finds the picked section by comparing texts, so the two must
// stay different.
QString DialogProgres::labelTampil(Tampil t)
{
    return t == Tampil::fasilitas ? QStringLiteral("Saluran · KWH · Air · Jalan") : QStringLiteral("Progres pekerjaan");
}

// The arguments are taken by value because a coroutine keeps its own copies of them across the
// await; references could outlive what they point to.
QCoro::Task<void> DialogProgres::buka(QWidget *konteks, std::optional<QString> spk, QList<ProgresUnit> daftarUnit,
                                      std::optional<ProgresUnit> awal, std::shared_ptr<KaveraApi> api, QString proyekId)
{
    if (!konteks)
        co_return;
    // Read once for the frame: a window resized later switches the content between wide and narrow
    // in resizeEvent, but a sheet stays a sheet and a dialog stays a dialog.
    const bool sempit = Layar::sempit(konteks);
    QPointer<QWidget> pembuka(konteks);
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        // The close callbacks can run after the dialog is gone, so they hold a guarded pointer and
        // do nothing once it is empty.
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogProgres(
            spk, daftarUnit, awal, api, proyekId,
            [dp] {
                if (dp)
                    dp->tutup();
            },
            &d);
        // The dialog closes with the page that opened it.
        if (pembuka && !pembuka->isAncestorOf(&d))
            QObject::connect(pembuka, &QObject::destroyed, w, [dp] {
                // An opener that is an ancestor of the dialog gets no such connection, since Qt
                // deletes children along with their parent. With w as the context, the connection
                // ends when the view goes first.
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    // Just one of the two branches runs, so bangun is moved only once.
    QCoro::Task<std::optional<QVariant>> t =
        sempit ? tampilLembar(konteks, std::move(bangun), true) : tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(t);
}

DialogProgres::DialogProgres(std::optional<QString> spk, QList<ProgresUnit> daftarUnit, std::optional<ProgresUnit> awal,
                             std::shared_ptr<KaveraApi> api, QString proyekId, std::function<void()> tutup,
                             QWidget *parent)
    : Kartu(parent)
    , _spk(std::move(spk))
    , _daftar(std::move(daftarUnit))
    , _unit(std::move(awal))
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _tutup(std::move(tutup))
{
    setObjectName(QStringLiteral("progresUnit"));
    // _lapis and _sempit must be set before _bangun runs at the end: it adds the view to the one
    // and picks the view by the other.
    _lapis = lapis<QVBoxLayout>(this, 0);
    _sempit = Layar::sempit(parent ? parent : this);
    // Null when the parent is another kind of widget; _pasangPanel then leaves the barrier alone.
    _dialog = qobject_cast<DialogMotion *>(parent);
    // A tap outside or Escape asks before it drops facility input not yet saved.
    auto *pantau = new PantauPerubahan(this, _dialog, [this] {
        // One entry for each changed facility, made of the panel's name and the facility's number:
        // value 2 on unit A1 gives "fasilitas-A1:2". The panels are looked up on each call,
        // because every rebuild replaces them.
        QStringList v;
        const QList<PanelFasilitas *> panel = findChildren<PanelFasilitas *>();
        for (const PanelFasilitas *p : panel)
            for (JenisFasilitas j : p->berubah())
                v << p->objectName() + u':' + QString::number(int(j));
        return v;
    });
    // Marked before the first build, while there is no panel and so no change to list.
    pantau->tandaiAwal();
    _bangun();
}

void DialogProgres::_pasangPanel(PanelFasilitas *panel)
{
    // While a facility saves, a tap outside must not close the dialog over it.
    QPointer<DialogProgres> hidup(this);
    connect(panel, &PanelFasilitas::berubahKeadaan, this, [hidup] {
        if (!hidup || !hidup->_dialog)
            return;
        // Asks every panel in the dialog, not just the one that sent the signal: one running save
        // is enough to block the tap, and it is allowed again when none is left.
        bool menyimpan = false;
        const QList<PanelFasilitas *> semua = hidup->findChildren<PanelFasilitas *>();
        for (const PanelFasilitas *p : semua)
            menyimpan = menyimpan || p->menyimpan();
        hidup->_dialog->setBarrierDismissible(!menyimpan);
    });
}

// On a narrow window the sheet takes the full width up to 720 and 94 % of the height: 400 × 800
// gives 400 × 752. On a wide one the dialog leaves margins within limits: 1200 × 800 gives 1000 ×
// 720, and a height of 400 gives 360, the lower limit.
QSize DialogProgres::sizeHint() const
{
    const QWidget *jendela = parentWidget() ? parentWidget()->window() : window();
    const QSize w = jendela ? jendela->size() : QSize(1200, 900);
    if (_sempit)
        return {std::min(w.width(), 720), std::max(1, int(w.height() * 0.94))};
    return {std::min(1000, std::max(320, w.width() - 48)), std::clamp(w.height() - 80, 360, 900)};
}

void DialogProgres::resizeEvent(QResizeEvent *e)
{
    Kartu::resizeEvent(e);
    const bool s = Layar::sempit(parentWidget() ? parentWidget() : this);
    // Rebuilds only when the width class changes, not on each resize. _sempit is set first because
    // _bangun reads it, and so a resize caused by the rebuild finds nothing to change.
    if (s != _sempit) {
        _sempit = s;
        _bangun();
    }
}

// _tampil is left as it is, so the next unit opens on the section chosen last. _silang must come
// after _bangun, since it fades whatever _isi points to.
void DialogProgres::bukaUnit(const ProgresUnit &unit)
{
    _unit = unit;
    _bangun();
    _silang();
}

void DialogProgres::kembali()
{
    // Without a group there is no list to return to. An empty work order still counts as a group,
    // because the test is for a value, not for text. _urut is untouched, so the list comes back in
    // the same order.
    if (!_spk || !_unit)
        return;
    _unit.reset();
    _bangun();
    _silang();
}

void DialogProgres::klikJudul(int kolom)
{
    // klik returns the new sort state. The rows are sorted while the list is built, so the view
    // must be rebuilt to show it.
    _urut = _urut.klik(kolom);
    _bangun();
}

void DialogProgres::setTampil(Tampil t)
{
    if (_tampil == t)
        return;
    // Set before the switch is updated below: should setNilai report back, the check above ends
    // the call instead of looping.
    _tampil = t;
    if (_sempit && _unit) {
        // Both sections stay; only the chosen one is shown.
        if (auto *panel = findChild<QWidget *>(QStringLiteral("progres.bagianFasilitas")))
            panel->setVisible(t == Tampil::fasilitas);
        if (auto *daftar = findChild<QWidget *>(QStringLiteral("progres.bagianPekerjaan")))
            daftar->setVisible(t == Tampil::pekerjaan);
        // The section can also be set from outside, without a tap on the switch, so the switch is
        // brought in line here. True stands for its right side, the work items.
        if (auto *dua = findChild<DuaPilihan *>())
            dua->setNilai(t == Tampil::pekerjaan);
        return;
    }
    // The wide view holds just the chosen section and has to be built anew. While the group's list
    // is shown the choice changes nothing visible, but it applies to the next unit opened.
    _bangun();
}

// The new view fades in over 300 ms.
void DialogProgres::_silang()
{
    if (!_isi)
        return;
    auto *efek = new QGraphicsOpacityEffect(_isi);
    efek->setOpacity(0);
    _isi->setGraphicsEffect(efek);
    // The animation belongs to the effect and the effect to the view, so a view replaced in
    // mid-fade takes both with it.
    auto *anim = new QPropertyAnimation(efek, "opacity", efek);
    anim->setDuration(300);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setEasingCurve(motion::kurva());
    QPointer<QWidget> isi(_isi);
    connect(anim, &QPropertyAnimation::finished, _isi, [isi] {
        // Removing the effect deletes it and its animation. Left in place, it would keep drawing
        // the whole view through an offscreen pixmap even at full opacity.
        if (isi)
            isi->setGraphicsEffect(nullptr);
    });
    anim->start();
}

QList<ProgresUnit> DialogProgres::_terurut() const
{
    // Holding the shared pointer keeps the map alive during the sort, even if the status is
    // replaced meanwhile. The map may be absent, and nilaiUnit then gets null. _daftar keeps the
    // order it was given in.
    const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
    return urutkan(_daftar, _urut,
                   [&peta](const ProgresUnit &u, const QVariant &k) { return nilaiUnit(u, k.toInt(), peta.get()); });
}

void DialogProgres::_bangun()
{
    // The old view may be the one whose tap got here: it goes once the event is done, and is no
    // longer a part of the dialog meanwhile.
    if (_isi) {
        _isi->hide();
        // Leaving the parent also takes the old view out of findChild and findChildren, so
        // setTampil, the change list and the save check do not meet its widgets before deleteLater
        // removes them.
        _isi->setParent(nullptr);
        _isi->deleteLater();
    }
    auto *isi = wadah(this, "progres.isi");
    // Each builder fills isi itself, so the returned pointer is not needed here.
    if (_sempit)
        _unit ? _unitHp(isi) : _spkHp(isi);
    else
        _unit ? _isiUnit(isi) : _isiSpk(isi);
    _isi = isi;
    _lapis->addWidget(isi);
    isi->show();
    // sizeHint depends on _sempit, which may have changed since the last build, so the enclosing
    // layout must ask again.
    updateGeometry();
}

// ---- wide frame

QWidget *DialogProgres::_kepala(const QString &judul, const QString &subjudul, QWidget *parent)
{
    auto *kepala = wadah(parent, "progres.kepala");
    auto *h = lapis<QHBoxLayout>(kepala, 12);
    // The same condition as in kembali, so the arrow appears only where it has somewhere to go.
    if (_spk && _unit) {
        auto *balik = new IkonBulat(
            QStringLiteral("arrow_back"), QStringLiteral("Kembali ke daftar unit SPK"), [this] { kembali(); }, false,
            kepala);
        balik->setObjectName(QStringLiteral("progres.kembali"));
        h->addWidget(balik, 0, Qt::AlignTop);
    }
    auto *kolom = lapis<QVBoxLayout>(nullptr, 2);
    kolom->addWidget(buatTeks(judul, GayaTeksTema::dengan(22, 700, &Tok::teks), kepala, "progres.judul"));
    if (!subjudul.isEmpty())
        kolom->addWidget(
            buatTeks(subjudul, GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 2), kepala, "progres.subjudul"));
    // The stretch gives the titles all spare width and keeps the close button at the right edge.
    h->addLayout(kolom, 1);
    auto *tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [this] {
            // The constructor accepts an empty tutup; calling an empty std::function would throw.
            if (_tutup)
                _tutup();
        },
        false, kepala);
    tutup->setObjectName(QStringLiteral("progres.tutup"));
    h->addWidget(tutup, 0, Qt::AlignTop);
    return kepala;
}

QWidget *DialogProgres::_isiSpk(QWidget *isi)
{
    const RingkasSpk r = RingkasSpk::dari(_daftar);
    const qsizetype n = _daftar.size();
    auto *v = lapis<QVBoxLayout>(isi, 16, {24, 20, 24, 0});
    // A missing and an empty work order both read "Tanpa SPK".
    const QString judul = _spk && !_spk->isEmpty() ? *_spk : QStringLiteral("Tanpa SPK");
    const QString sub =
        gabungIsi({r.mandorUtama.isEmpty() ? QString() : QStringLiteral("Mandor ") + judulKapital(r.mandorUtama),
                   QString::number(n) + QStringLiteral(" unit"), r.daftarCluster},
                  kPisah);
    v->addWidget(_kepala(judul, sub, isi));
    // The tiles get no parent here, as bungkusUbin adopts them.
    QList<QWidget *> ubinan{
        ubin(QStringLiteral("Rata-rata progres"), new BilahPersen(r.rataProgres), nullptr, 260),
        ubin(QStringLiteral("Unit selesai"),
             teksInfo(QString::number(r.jumlahSelesai) + QStringLiteral(" / ") + QString::number(n),
                      r.jumlahSelesai == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks)),
             nullptr),
        ubin(QStringLiteral("Update terakhir"),
             teksInfo(r.updateTerakhir ? dmy(*r.updateTerakhir) : QStringLiteral("–")), nullptr),
    };
    if (r.jumlahMandek > 0)
        ubinan << ubin(QStringLiteral("Belum update ≥ 30 hari"),
                       teksInfo(QString::number(r.jumlahMandek) + QStringLiteral(" unit"), &Tok::peringatan), nullptr);
    v->addWidget(bungkusUbin(ubinan, isi));
    v->addWidget(new GarisTipis(isi));
    // The list takes all the remaining height and scrolls inside it, so the header and tiles stay
    // in view.
    v->addWidget(gulir(_daftarUnit(false, nullptr), isi), 1);
    return isi;
}

// hp changes only the rows, cards instead of table lines; the sortable header is the same in both
// frames.
QWidget *DialogProgres::_daftarUnit(bool hp, QWidget *parent)
{
    auto *w = wadah(parent, "progres.daftar");
    auto *v = lapis<QVBoxLayout>(w, 0, {0, 0, 0, 16});
    QPointer<DialogProgres> hidup(this);
    v->addWidget(new KepalaDaftar(
        kolomUnitBangun(int(_daftar.size()), true), {}, true, _urut,
        [hidup](int k) {
            if (hidup)
                hidup->klikJudul(k);
        },
        w));
    const QList<ProgresUnit> urut = _terurut();
    for (qsizetype i = 0; i < urut.size(); ++i) {
        // A copy, because the click callback keeps the unit after this sorted list is gone.
        const ProgresUnit u = urut.at(i);
        auto buka = [hidup, u] {
            if (hidup)
                hidup->bukaUnit(u);
        };
        if (hp)
            v->addWidget(new KartuUnitHp(u, buka, w));
        else
            v->addWidget(new BarisUnit(u, i == urut.size() - 1, true, buka, w));
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    v->addStretch(1);
    return w;
}

QWidget *DialogProgres::_isiUnit(QWidget *isi)
{
    // Refers into _unit, so nothing may reset or replace _unit while this view is being built.
    const ProgresUnit &u = *_unit;
    auto *v = lapis<QVBoxLayout>(isi, 16, {24, 20, 24, 0});
    QStringList bagian{judulKapital(u.teks("sprop_cluster")), u.tipe()};
    for (const TagUnit &t : u.tags())
        bagian << t.judul;
    bagian << (u.mandor().isEmpty() ? QString() : QStringLiteral("Mandor ") + judulKapital(u.mandor()));
    bagian << (u.spk().isEmpty() ? QString() : QStringLiteral("SPK ") + u.spk());
    v->addWidget(_kepala(u.blok(), gabungIsi(bagian, kPisah), isi));
    // The colour of the update tile follows the same rule as the mandek filter.
    const bool mandek = saring::cocok(SaringBangun::mandek, u);
    v->addWidget(bungkusUbin(
        {
            ubin(QStringLiteral("Progres"), new BilahPersen(u.progres()), nullptr, 260),
            ubin(QStringLiteral("Update terakhir"),
                 teksInfo(updateLengkap(u), mandek ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teks)), nullptr),
            ubin(QStringLiteral("Item pekerjaan"), teksInfo(QString::number(u.pekerjaan().size())), nullptr),
        },
        isi));
    v->addWidget(new GarisTipis(isi));

    auto *badan = wadah(nullptr, "progres.badan");
    auto *vb = lapis<QVBoxLayout>(badan, 16, {0, 0, 0, 16});
    QPointer<DialogProgres> hidup(this);
    auto *segmen = new SegmenPil(
        {labelTampil(Tampil::fasilitas), labelTampil(Tampil::pekerjaan)}, labelTampil(_tampil),
        [hidup](const QString &pilih) {
            if (hidup)
                hidup->setTampil(pilih == labelTampil(Tampil::pekerjaan) ? Tampil::pekerjaan : Tampil::fasilitas);
        },
        badan);
    segmen->setObjectName(QStringLiteral("progres.segmen"));
    vb->addWidget(segmen, 0, Qt::AlignLeft);
    // Only the chosen section is created here, unlike in the narrow view, which holds both.
    if (_tampil == Tampil::fasilitas) {
        auto *panel = new PanelFasilitas(_api, _proyekId, u.propId(), u.blok(), false, badan);
        // The name carries the unit's id, which keeps entries of different units apart in the list
        // of unsaved changes.
        panel->setObjectName(QStringLiteral("fasilitas-") + u.propId());
        _pasangPanel(panel);
        vb->addWidget(panel);
    } else {
        vb->addWidget(_progresPekerjaan(badan));
    }
    vb->addStretch(1);
    v->addWidget(gulir(badan, isi), 1);
    return isi;
}

QWidget *DialogProgres::_progresPekerjaan(QWidget *parent)
{
    const ProgresUnit &u = *_unit;
    const QList<PekerjaanUnit> &kerja = u.pekerjaan();
    if (kerja.isEmpty()) {
        auto *kosong = buatTeks(kKosongPekerjaan, GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0, Qt::AlignCenter),
                                parent, "progres.kosong");
        kosong->setMinimumHeight(80);
        return kosong;
    }
    // The cells of each row and of the total are matched to these columns by position, so a change
    // of order must be made in all three places.
    static const QList<KolomTabel> kKolom{
        {QStringLiteral("Pekerjaan"), 4, false}, {QStringLiteral("Bobot"), 2, true},
        {QStringLiteral("Progres"), 2, true},    {QStringLiteral("Nilai"), 2, true},
        {QStringLiteral("Update"), 2, true},     {QStringLiteral("Mandor · SPK"), 4, false},
    };
    QList<QList<SelTabel>> baris;
    double bobot = 0;
    for (const PekerjaanUnit &p : kerja) {
        bobot += p.bobot;
        SelTabel nama{p.nama};
        // The count appears from the second update on: 3 gives "3× update", 1 gives no second
        // line.
        if (p.jumlahUpdate >= 2)
            nama.sub = QString::number(p.jumlahUpdate) + QStringLiteral("× update");
        SelTabel b{persen(p.bobot)};
        // The cell carries the plain number beside its formatted text; the date cell below does
        // the same, but stays without a value when there is no date.
        b.nilai = p.bobot;
        SelTabel pr{persen(p.progres)};
        pr.nilai = p.progres;
        pr.warna = warnaPersen(p.progres);
        SelTabel ni{persen(p.nilai)};
        ni.nilai = p.nilai;
        SelTabel tg{p.tanggal ? dmy(*p.tanggal) : QStringLiteral("–")};
        if (p.tanggal)
            tg.nilai = *p.tanggal;
        SelTabel md{p.mandor.isEmpty() ? QStringLiteral("–") : judulKapital(p.mandor)};
        if (!p.spk.isEmpty()) {
            md.sub = p.spk;
            // The work-order number is Kavera's text: shown as it is, never as markup.
            md.tooltip = teksTooltipPolos(QStringLiteral("SPK ") + p.spk);
        }
        baris.append({nama, b, pr, ni, tg, md});
    }
    // The total under "Nilai" is the unit's own progress, not a sum over the rows. Only the
    // weights are added up here: 20, 30 and 50 give 100. "Progres" stays blank in the total row.
    SelTabel nilaiTotal{persen(u.progres())};
    nilaiTotal.warna = warnaPersen(u.progres());
    QList<SelTabel> total{
        SelTabel{QStringLiteral("Total")},
        SelTabel{persen(bobot)},
        SelTabel{QString()},
        nilaiTotal,
        SelTabel{u.tanggal() ? dmy(*u.tanggal()) : QStringLiteral("–")},
        SelTabel{QString()},
    };
    auto *tabel = new TabelLaporan(kKolom, baris, total, parent);
    tabel->setObjectName(QStringLiteral("progres.tabel"));
    return tabel;
}

// ---- narrow sheet

QWidget *DialogProgres::_kepalaHp(const QString &judul, const QString &subjudul, const QList<QWidget *> &pil,
                                  QWidget *parent)
{
    auto *kepala = wadah(parent, "progres.kepala");
    auto *v = lapis<QVBoxLayout>(kepala, 10);
    auto *pegangan = new Pegangan(kepala);
    v->addWidget(pegangan, 0, Qt::AlignHCenter);
    auto *h = lapis<QHBoxLayout>(nullptr, 8);
    if (_spk && _unit) {
        auto *balik = new IkonBulat(
            QStringLiteral("arrow_back"), QStringLiteral("Kembali ke daftar unit SPK"), [this] { kembali(); }, false,
            kepala);
        balik->setObjectName(QStringLiteral("progres.kembali"));
        h->addWidget(balik, 0, Qt::AlignTop);
    }
    auto *kolom = lapis<QVBoxLayout>(nullptr, 2);
    kolom->addWidget(buatTeks(judul, GayaTeksTema::dengan(20, 800, &Tok::teks), kepala, "progres.judul"));
    if (!subjudul.isEmpty())
        kolom->addWidget(
            buatTeks(subjudul, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 2), kepala, "progres.subjudul"));
    h->addLayout(kolom, 1);
    auto *tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [this] {
            if (_tutup)
                _tutup();
        },
        false, kepala);
    tutup->setObjectName(QStringLiteral("progres.tutup"));
    h->addWidget(tutup, 0, Qt::AlignTop);
    v->addLayout(h);
    auto *wrap = wadah(kepala, "progres.pil");
    auto *b = new TataBungkus(wrap, 6, 6);
    // The pills arrive without a parent and belong to wrap from here on.
    for (QWidget *p : pil) {
        p->setParent(wrap);
        b->addWidget(p);
    }
    v->addWidget(wrap);
    return kepala;
}

QWidget *DialogProgres::_spkHp(QWidget *isi)
{
    const RingkasSpk r = RingkasSpk::dari(_daftar);
    const qsizetype n = _daftar.size();
    auto *v = lapis<QVBoxLayout>(isi, 12, {16, 10, 16, 0});
    const QString judul = _spk && !_spk->isEmpty() ? *_spk : QStringLiteral("Tanpa SPK");
    QString sub = QString::number(n) + QStringLiteral(" unit");
    if (!r.mandorUtama.isEmpty())
        sub += QStringLiteral(" · Mandor ") + judulKapital(r.mandorUtama);
    QList<QWidget *> pil{
        new PilHp(persen(r.rataProgres), warnaPersen(r.rataProgres), QStringLiteral("insights")),
        new PilHp(QString::number(r.jumlahSelesai) + u'/' + QString::number(n) + QStringLiteral(" selesai"),
                  r.jumlahSelesai == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teksSekunder)),
    };
    // Without a loaded facility status there is nothing to count, so the pill is left out.
    if (FasilitasProyek::status.value())
        pil << new PilHp(QStringLiteral("Fasilitas ") + QString::number(jumlahLengkapProyek(_daftar)) + u'/' +
                             QString::number(n),
                         &Tok::aksenTeks);
    if (r.jumlahMandek > 0)
        pil << new PilHp(QString::number(r.jumlahMandek) + QStringLiteral(" unit ≥30 hari"), &Tok::peringatan);
    v->addWidget(_kepalaHp(judul, sub, pil, isi));
    v->addWidget(gulir(_daftarUnit(true, nullptr), isi), 1);
    return isi;
}

QWidget *DialogProgres::_unitHp(QWidget *isi)
{
    const ProgresUnit &u = *_unit;
    auto *v = lapis<QVBoxLayout>(isi, 12, {16, 10, 16, 0});
    const QString sub =
        gabungIsi({judulKapital(u.teks("sprop_cluster")), u.tipe(),
                   u.mandor().isEmpty() ? QString() : QStringLiteral("Mandor ") + judulKapital(u.mandor())},
                  QStringLiteral(" · "));
    QList<QWidget *> pil{new PilHp(persen(u.progres()), warnaPersen(u.progres()), QStringLiteral("construction"))};
    // A unit without a date gets no update pill, where the wide view shows "–".
    if (const auto tgl = u.tanggal()) {
        const qint64 hari = u.hariSejakUpdate().value_or(0);
        const bool mandek = saring::cocok(SaringBangun::mandek, u);
        // For an update made today the pill shows the date itself; 3 days give "Update 3 hari
        // lalu".
        const QString teksUpdate = hari != 0 ? QString::number(hari) + QStringLiteral(" hari lalu") : dmy(*tgl);
        pil << new PilHp(QStringLiteral("Update ") + teksUpdate,
                         mandek ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksSekunder),
                         QStringLiteral("update"));
    }
    // Only the first tag fits in here; the wide header lists them all.
    if (!u.tags().isEmpty())
        pil << new PilHp(u.tags().first().judul, &Tok::aksenTeks, QStringLiteral("sell"));
    v->addWidget(_kepalaHp(u.blok(), sub, pil, isi));

    QPointer<DialogProgres> hidup(this);
    auto *dua = new DuaPilihan(
        QStringLiteral("Fasilitas"), QStringLiteral("Progres pekerjaan"), _tampil == Tampil::pekerjaan,
        [hidup](bool kanan) {
            if (hidup)
                hidup->setTampil(kanan ? Tampil::pekerjaan : Tampil::fasilitas);
        },
        isi);
    dua->setObjectName(QStringLiteral("progres.dua"));
    v->addWidget(dua);

    // Both sections stay, so neither loses its state while the other is shown.
    auto *fas = wadah(nullptr, "progres.bagianFasilitas");
    auto *vf = lapis<QVBoxLayout>(fas, 0, {0, 0, 0, 16});
    auto *panel = new PanelFasilitas(_api, _proyekId, u.propId(), u.blok(), true, fas);
    panel->setObjectName(QStringLiteral("fasilitas-") + u.propId());
    _pasangPanel(panel);
    vf->addWidget(panel);
    vf->addStretch(1);
    auto *gf = gulir(fas, isi);
    gf->setObjectName(QStringLiteral("progres.bagianFasilitas"));
    // The scroll area has just taken over this name, so the content gives it up. setTampil must
    // find the scroll area: hiding the content alone would leave an empty area taking up its share
    // of the height.
    fas->setObjectName(QString());

    auto *kerja = wadah(nullptr);
    auto *vk = lapis<QVBoxLayout>(kerja, 0, {0, 0, 0, 16});
    if (u.pekerjaan().isEmpty()) {
        auto *kosong = buatTeks(kKosongPekerjaan, GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0, Qt::AlignCenter),
                                kerja, "progres.kosong");
        kosong->setMinimumHeight(80);
        vk->addWidget(kosong);
    } else {
        for (const PekerjaanUnit &p : u.pekerjaan())
            vk->addWidget(new KartuPekerjaanHp(p, kerja));
    }
    vk->addStretch(1);
    auto *gk = gulir(kerja, isi);
    gk->setObjectName(QStringLiteral("progres.bagianPekerjaan"));

    // Both areas have the same stretch, but a hidden widget takes no space in a layout, so the
    // visible one fills the rest of the sheet.
    v->addWidget(gf, 1);
    v->addWidget(gk, 1);
    // The starting state has to agree with the value given to the switch above; later changes go
    // through setTampil.
    gf->setVisible(_tampil == Tampil::fasilitas);
    gk->setVisible(_tampil == Tampil::pekerjaan);
    return isi;
}

} // namespace lotwise
