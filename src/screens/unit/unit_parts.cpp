/*
 * Turns a stock unit and its status into widgets: badges, tags, table cells, the tile map of a
 * cluster and the detail dialog. Each view that shows a status first settles code, label and
 * colour with tampilStatus, then passes them through warnaStatusTema, so badge, legend and tile
 * agree on a colour. PetakCluster paints its tiles itself and derives painting, hit testing and
 * height from the same _susun geometry. Taps leave it through the buka callback. DialogUnit
 * answers through the value with which its dialog closes, and the coroutine buka turns that value
 * into a result.
 */
#include "screens/unit/unit_parts.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "models/stok_unit.h"
#include "screens/unit/form_unit.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tag_unit.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tooltip_polos.h"

namespace lotwise::unit {

namespace {

QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// A see-through holder for a layout, so the surface behind it stays visible between the child
// widgets.
QWidget *wadah(QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// Undoes the sRGB curve for one channel of 0 to 255 and returns 0 to 1. Values up to 10 (10 / 255
// = 0.0392) take the linear branch, from 11 on the power branch.
qreal kanal(int v)
{
    const qreal c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance as a weighted sum of the linear channels, from 0 for black to 1 for white.
// Pure red gives 0.2126 and pure yellow 0.2126 + 0.7152 = 0.9278.
qreal luminansi(const QColor &c)
{
    return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
}

// Swaps in the dash for an empty text alone; a text of spaces passes unchanged, so trim before
// calling where that matters.
QString tanda(const QString &t)
{
    return t.isEmpty() ? QStringLiteral("–") : t;
}

// A square of the legend: the colour at 18%, outlined in it.
class KotakLegenda : public QWidget {
public:
    KotakLegenda(WarnaTema warna, QWidget *parent)
        : QWidget(parent)
        , _warna(warna)
    {
        setFixedSize(12, 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = _warna.warna();
        p.setPen(QPen(c, 1));
        p.setBrush(alfa(c, 0.18));
        // The one-pixel pen is centred on the path. Moving the path in by half a pixel keeps the
        // whole outline inside the 12 x 12 square.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }

private:
    WarnaTema _warna;
};

} // namespace

// The order of the tests matters: code "0" wins even when a colour was given, and the missing
// colour must be ruled out before it is read.
WarnaTema warnaStatusTema(const QString &kode, const std::optional<QColor> &warna)
{
    if (kode == u"0")
        return &Tok::sukses;
    if (!warna)
        return &Tok::teksSekunder;
    // Rebuilt from red, green and blue, so an alpha in the given colour is dropped and callers
    // apply their own opacity to a solid colour.
    const QColor c(warna->red(), warna->green(), warna->blue());
    // Such a colour would be hard to read as text on a light surface. Yellow at 0.9278 falls back
    // to the secondary text colour, red at 0.2126 is kept.
    if (luminansi(c) > 0.7)
        return &Tok::teksSekunder;
    return c;
}

// Resolves the same choice against the given theme, for code that paints by hand and needs a plain
// QColor.
QColor warnaStatus(const Tok &t, const QString &kode, const std::optional<QColor> &warna)
{
    return warnaStatusTema(kode, warna).warna(t);
}

// Label and colour fall back separately: a listed status without a colour keeps its own label but
// takes the unit's colour. The code comes from the unit in both cases, so a status missing from
// the list still colours correctly.
TampilStatus tampilStatus(const UnitStok &u, const std::optional<StatusStok> &status)
{
    TampilStatus s;
    s.kode = u.teks("prop_status");
    s.label = status ? status->label : u.statusLabel().trimmed();
    s.warna = status && status->warna ? status->warna : u.statusWarna();
    return s;
}

// Returns a copy, so the result stays valid after the list is gone. A code that occurs twice
// yields the earlier entry.
std::optional<StatusStok> statusDari(const QList<StatusStok> &daftar, const QString &kode)
{
    for (const StatusStok &s : daftar)
        if (s.id == kode)
            return s;
    return std::nullopt;
}

QWidget *lencanaStatus(const TampilStatus &s, QWidget *parent)
{
    auto *p = new Pill(tanda(s.label), warnaStatusTema(s.kode, s.warna), parent);
    p->setObjectName(QStringLiteral("unit.lencana"));
    // The tooltip gets the label itself, not the dash that the pill shows for an empty one.
    setTooltipPolos(p, s.label);
    return p;
}

QWidget *tagUnit(const TagStok &t, QWidget *parent)
{
    auto *w = new LabelTag(t.judul, t.warna, parent);
    w->setObjectName(QStringLiteral("unit.tag"));
    return w;
}

// Keeps the value next to the label widget that shows it, so nilai() can return it without
// searching the children. Without a colour the value takes the main text colour.
InfoUnit::InfoUnit(const QString &label, const QString &nilai, std::optional<WarnaTema> warna, bool ringkas,
                   QWidget *parent)
    : QWidget(parent)
    , _nilai(nilai)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(new TeksTema(label, GayaTeksTema::dengan(11.5, 500, &Tok::teksRedup), this));
    auto *n = new TeksTema(nilai,
                           GayaTeksTema::dengan(ringkas ? 13.5 : 18, ringkas ? 500 : 700,
                                                warna.value_or(WarnaTema(&Tok::teks)), ringkas ? 3 : 1),
                           this);
    n->setObjectName(QStringLiteral("unit.info.nilai"));
    v->addWidget(n);
}

QWidget *legenda(const QList<StatusStok> &status, QWidget *parent)
{
    auto *w = wadah(parent);
    w->setObjectName(QStringLiteral("unit.legenda"));
    auto *tata = new TataBungkus(w, 16, 8);
    for (const StatusStok &s : status) {
        // Each square and its label share one holder, so a line wrap moves them together and never
        // parts a label from its colour.
        auto *e = wadah(w);
        auto *h = new QHBoxLayout(e);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(new KotakLegenda(warnaStatusTema(s.id, s.warna), e), 0, Qt::AlignVCenter);
        h->addWidget(new TeksTema(s.label, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder), e));
        tata->addWidget(e);
    }
    return w;
}

// Builds the cells in the column order of the table and without a parent, so the caller has to
// place them in one. Changing the order of the returned list means changing the table's columns
// too.
QList<QWidget *> selBaris(const UnitStok &u, const std::optional<StatusStok> &status)
{
    // Collected as a list and joined, so a unit with just a cluster or just a type shows no stray
    // separator.
    QStringList kedua;
    if (const QString c = u.teks("sprop_cluster"); !c.isEmpty())
        kedua << judulKapital(c);
    if (const QString t = u.tipe(); !t.isEmpty())
        kedua << t;
    auto *unit = new TeksDua(u.blok(), kedua.join(QStringLiteral(" · ")));

    auto *badgeWadah = wadah();
    auto *hb = new QHBoxLayout(badgeWadah);
    hb->setContentsMargins(0, 0, 0, 0);
    hb->addWidget(lencanaStatus(tampilStatus(u, status), badgeWadah));
    // The stretch takes the spare width, which leaves the badge at its natural size on the left of
    // the cell.
    hb->addStretch(1);

    QWidget *lot = nullptr;
    const QList<TagStok> tags = u.tags();
    const QString sub = stok_unit::isi(u.teks("subkategori_nama"));
    if (!tags.isEmpty()) {
        lot = wadah();
        auto *v = new QVBoxLayout(lot);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto *deret = wadah(lot);
        auto *tata = new TataBungkus(deret, 10, 2);
        // The row shows at most two tags to stay low; the dialog lists them all. The subcategory
        // then moves to a small line below, while a unit without tags shows it as the cell's main
        // text.
        for (qsizetype i = 0; i < std::min<qsizetype>(2, tags.size()); ++i)
            tata->addWidget(tagUnit(tags.at(i), deret));
        v->addWidget(deret);
        if (!sub.isEmpty())
            v->addWidget(new TeksTema(sub, GayaTeksTema::dengan(11.5, 400, &Tok::teksRedup), lot));
    } else {
        lot = new TeksTema(tanda(sub),
                           GayaTeksTema::dengan(12.5, 400, sub.isEmpty() ? &Tok::teksRedup : &Tok::teksSekunder));
    }

    auto *luas =
        new TeksTema(u.luas() + QStringLiteral(" m²"),
                     GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 1, Qt::AlignRight | Qt::AlignVCenter));
    // A price of 0 counts as no price: it becomes a muted dash, as in the dialog and the tile
    // tooltip.
    const qint64 h = u.harga();
    auto *harga = new TeksTema(
        h == 0 ? QStringLiteral("–") : rupiah(h),
        GayaTeksTema::dengan(13, 600, h == 0 ? &Tok::teksRedup : &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter));
    harga->setObjectName(QStringLiteral("unit.harga"));
    auto *panah = new IkonLabel(QStringLiteral("chevron_right"), 20, &Tok::teksRedup);
    return {unit, badgeWadah, lot, luas, harga, panah};
}

// ---------------------------------------------------------------------------------------------
// PetakCluster

namespace {
constexpr int kTinggiPetak = 40;
constexpr int kJarakPetak = 8;
} // namespace

// Prepares everything that painting needs for each unit once. _status and _blokTampil run parallel
// to _unit by index, and no method changes these lists later; code that did would have to change
// all three together.
PetakCluster::PetakCluster(QList<UnitStok> unit, QList<StatusStok> status, std::function<void(const UnitStok &)> buka,
                           QWidget *parent)
    : QWidget(parent)
    , _unit(std::move(unit))
    , _buka(std::move(buka))
{
    setObjectName(QStringLiteral("unit.petak"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events just while a button is held, and neither the hover
    // look nor the tooltip timer would work.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _status.reserve(_unit.size());
    _blokTampil.reserve(_unit.size());
    for (const UnitStok &u : std::as_const(_unit)) {
        _status.append(tampilStatus(u, statusDari(status, u.teks("prop_status"))));
        _blokTampil.append(u.blok());
    }
    _tundaTooltip.setSingleShot(true);
    _tundaTooltip.setInterval(400);
    // The tile is looked up again when the timer fires, as the layout may have changed meanwhile,
    // and underMouse() drops a tooltip whose pointer has left. The tile's rectangle tells Qt to
    // hide the text once the pointer moves out of it.
    connect(&_tundaTooltip, &QTimer::timeout, this, [this] {
        const int i = petakDi(_posTooltip);
        if (i >= 0 && underMouse())
            QToolTip::showText(mapToGlobal(_posTooltip), teksTooltipPolos(tooltip(i)), this, kotakPetak(i));
    });
}

// The one source of tile geometry, in whole pixels. A width below one tile still gives one tile
// per line at the minimum width, so perBaris is never 0 and the divisions by it hold.
PetakCluster::Susun PetakCluster::_susun(int w) const
{
    const int min = Layar::sempit(this) ? 54 : 64;
    Susun s;
    // n tiles need n - 1 gaps, hence the extra gap added to the width. At width 400 and minimum 64
    // this is 408 / 72 = 5 tiles, each (400 - 32) / 5 = 73 wide, with 3 pixels left over at the
    // right.
    s.perBaris = std::max(1, (w + kJarakPetak) / (min + kJarakPetak));
    // The tiles stretch to fill each line, so the tiles of a cluster line up.
    s.lebar = std::max(min, (w - (s.perBaris - 1) * kJarakPetak) / s.perBaris);
    return s;
}

QRect PetakCluster::kotakPetak(int i) const
{
    const Susun s = _susun(width());
    const int baris = i / s.perBaris, kolom = i % s.perBaris;
    return {kolom * (s.lebar + kJarakPetak), baris * (kTinggiPetak + kJarakPetak), s.lebar, kTinggiPetak};
}

// Inverse of kotakPetak: finds the cell by division, then confirms it against the tile's
// rectangle.
int PetakCluster::petakDi(const QPoint &p) const
{
    const Susun s = _susun(width());
    // Tested before dividing, since integer division rounds towards zero and would put a point at
    // x = -3 in column 0.
    if (p.x() < 0 || p.y() < 0)
        return -1;
    const int kolom = p.x() / (s.lebar + kJarakPetak), baris = p.y() / (kTinggiPetak + kJarakPetak);
    if (kolom >= s.perBaris)
        return -1;
    const int i = baris * s.perBaris + kolom;
    // The division counts the gap as part of the tile before it. With tiles of 73, x = 75 gives
    // column 0 though that tile ends at 72, so contains() refuses it. The size test covers the
    // free cells after the last tile.
    if (i >= _unit.size() || !kotakPetak(i).contains(p))
        return -1;
    return i;
}

QString PetakCluster::tooltip(int i) const
{
    if (i < 0 || i >= _unit.size())
        return QString();
    const UnitStok &u = _unit.at(i);
    QString t = u.blok() + QStringLiteral(" · ") + _status.at(i).label;
    if (const qint64 h = u.harga(); h != 0)
        t += QStringLiteral(" · ") + rupiah(h);
    return t;
}

// Ignores an index outside the list and an unset callback, as calling an empty std::function
// throws.
void PetakCluster::ketuk(int i)
{
    if (i >= 0 && i < _unit.size() && _buka)
        _buka(_unit.at(i));
}

QSize PetakCluster::sizeHint() const
{
    // The card around the tiles asks for the height at the width it has now.
    const int w = width() > 0 ? width() : 400;
    return {400, heightForWidth(w)};
}

// setFixedHeight can bring a second resize event. The width is the same then, so the computed
// height equals the current one and the sequence ends.
void PetakCluster::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The card takes the tiles' height at the width they have: a fixed height follows each
    // width, as the card's own layout asks no height for a width.
    if (const int h = heightForWidth(e->size().width()); h != height())
        setFixedHeight(h);
}

QSize PetakCluster::minimumSizeHint() const
{
    return {54, kTinggiPetak};
}

// Rounds the number of lines up: 12 units at 5 per line give (12 + 4) / 5 = 3 lines, so 3 * 40 + 2
// * 8 = 136. An empty list returns early, as zero lines would give -8.
int PetakCluster::heightForWidth(int w) const
{
    if (_unit.isEmpty())
        return 0;
    const Susun s = _susun(w);
    const int baris = int((_unit.size() + s.perBaris - 1) / s.perBaris);
    return baris * kTinggiPetak + (baris - 1) * kJarakPetak;
}

bool PetakCluster::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // Shown by the timer: the tooltip waits 400 ms on one tile.
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

// Draws the tiles that touch the exposed area. Fonts and metrics are made once per call and shared
// by all tiles, and backgrounds come from the _latar cache.
void PetakCluster::paintEvent(QPaintEvent *e)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont tebal = fontPx(12.5, 700);
    const QFont sedang = fontPx(12.5, 600);
    const QFontMetricsF fmTebal(tebal);
    const QFontMetricsF fmSedang(sedang);
    const QRect klip = e->rect();
    for (int i = 0; i < _unit.size(); ++i) {
        const QRect r = kotakPetak(i);
        // Tiles are stored line by line, so once one starts below the exposed area all later ones
        // do too.
        if (r.top() > klip.bottom())
            break;
        if (!r.intersects(klip))
            continue;
        const TampilStatus &s = _status.at(i);
        const bool tersedia = s.kode == u"0";
        const QColor c = warnaStatus(t, s.kode, s.warna);
        // Tiles of one look share one drawn background.
        const bool hover = i == _hover;
        // The colour fills the upper 32 bits, the width starts at bit 4, and bits 0 and 1 hold
        // available and hovered. An available, hovered tile 73 wide has 1168 + 3 = 1171 in the
        // lower half. Any new property that alters the background must enter this key.
        const quint64 kunci =
            (quint64(c.rgba()) << 32) ^ (quint64(r.width()) << 4) ^ (tersedia ? 1 : 0) ^ (hover ? 2 : 0);
        auto pm = _latar.constFind(kunci);
        if (pm == _latar.cend()) {
            const qreal dpr = devicePixelRatioF();
            // The pixmap is sized in device pixels and told its ratio, so the drawing below keeps
            // using logical sizes and stays sharp on dense screens.
            QPixmap gambar(QSize(r.width(), r.height()) * dpr);
            gambar.setDevicePixelRatio(dpr);
            gambar.fill(Qt::transparent);
            QPainter g(&gambar);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(alfa(c, tersedia ? 0.8 : 0.35), 1));
            g.setBrush(alfa(c, hover ? (tersedia ? 0.26 : 0.18) : (tersedia ? 0.16 : 0.10)));
            g.drawRoundedRect(QRectF(0, 0, r.width(), r.height()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            // Painting must end before the pixmap is copied into the cache.
            g.end();
            pm = _latar.insert(kunci, gambar);
        }
        p.drawPixmap(r.topLeft(), *pm);
        p.setPen(c);
        // Plain text drawing keeps a 500-tile card within one frame; a block wider than its
        // tile is cut with an ellipsis.
        p.setFont(tersedia ? tebal : sedang);
        // Four pixels stay free on each side, so a tile 73 wide has 65 for its text.
        const QRectF rt = QRectF(r).adjusted(4, 0, -4, 0);
        const QFontMetricsF &fm = tersedia ? fmTebal : fmSedang;
        const QString &blok = _blokTampil.at(i);
        if (fm.horizontalAdvance(blok) <= rt.width())
            p.drawText(rt, Qt::AlignCenter, blok);
        else
            p.drawText(rt, Qt::AlignCenter, fm.elidedText(blok, Qt::ElideRight, rt.width()));
    }
}

// Repaints and hides the old tooltip when the tile under the pointer changes, not on each move.
// The timer restarts with every move over a tile, so the tooltip appears after the pointer has
// rested.
void PetakCluster::mouseMoveEvent(QMouseEvent *e)
{
    const int i = petakDi(e->position().toPoint());
    if (i != _hover) {
        _hover = i;
        QToolTip::hideText();
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    _posTooltip = e->position().toPoint();
    if (i >= 0)
        _tundaTooltip.start();
    else
        _tundaTooltip.stop();
}

// Remembers the tile of a left press; -1 stands for a press in a gap.
void PetakCluster::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        _tekan = petakDi(e->position().toPoint());
}

// A tap counts if press and release hit the same tile, so dragging off a tile cancels it. The test
// for i >= 0 keeps a press and release in gaps, both -1, from matching.
void PetakCluster::mouseReleaseEvent(QMouseEvent *e)
{
    const int i = petakDi(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i >= 0 && i == _tekan)
        ketuk(i);
    _tekan = -1;
}

// Clears the hover state and stops the pending tooltip, as no further move event reports that the
// pointer is gone.
void PetakCluster::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    _hover = -1;
    _tundaTooltip.stop();
    update();
}

// Rounds to a whole percent, halves upwards: 3 of 8 is 37.5 and shows as 38%. The early return
// also avoids a division by zero.
QString persenTersedia(qsizetype tersedia, qsizetype total)
{
    if (total <= 0)
        return QString();
    return QString::number(std::llround(double(tersedia) * 100.0 / double(total))) + u'%';
}

KartuLaporan *petaCluster(const QString &nama, QList<UnitStok> unit, const QList<StatusStok> &status,
                          std::function<void(const UnitStok &)> buka, QWidget *parent)
{
    // Both counts are taken before the list is moved into the tiles below; afterwards it could no
    // longer be relied on.
    const qsizetype n = unit.size();
    const qsizetype m = std::count_if(unit.begin(), unit.end(), [](const UnitStok &u) { return u.tersedia(); });
    auto *persen =
        new TeksTema(persenTersedia(m, n), GayaTeksTema::dengan(14, 700, m >= 1 ? &Tok::sukses : &Tok::teksRedup, 1,
                                                                Qt::AlignRight | Qt::AlignVCenter));
    persen->setObjectName(QStringLiteral("unit.peta.persen"));
    auto *petak = new PetakCluster(std::move(unit), status, std::move(buka));
    auto *k = new KartuLaporan(nama.isEmpty() ? QStringLiteral("Tanpa cluster") : judulKapital(nama), petak,
                               QStringLiteral("%1 unit · %2 tersedia").arg(ribuan(n), ribuan(m)), persen, parent);
    // Uses the name as received, not the capitalised title, so an unnamed cluster ends in the bare
    // prefix.
    k->setObjectName(QStringLiteral("unit.peta.") + nama);
    return k;
}

// ---------------------------------------------------------------------------------------------
// DialogUnit

namespace {

QString subjudulUnit(const UnitStok &u)
{
    QStringList b;
    if (const QString c = u.teks("sprop_cluster"); !c.isEmpty())
        b << judulKapital(c);
    if (const QString t = u.tipe(); !t.isEmpty())
        b << t;
    return b.join(QStringLiteral("  ·  "));
}

} // namespace

// The base class is initialised before _unit, so the title and subtitle are read while the
// parameter still holds the unit. After the move the body must read _unit, through u.
DialogUnit::DialogUnit(UnitStok unit, std::optional<StatusStok> status, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(unit.blok(), subjudulUnit(unit), nullptr, std::move(dialog), parent)
    , _unit(std::move(unit))
{
    setObjectName(QStringLiteral("dialogUnit"));
    setLebarMaks(640);
    const UnitStok &u = _unit;
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("unit.dialog.isi"));
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);

    auto *atas = wadah(isi);
    auto *ha = new QHBoxLayout(atas);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->addWidget(lencanaStatus(tampilStatus(u, status), atas));
    ha->addStretch(1);
    v->addWidget(atas);

    auto *angka = wadah(isi);
    auto *ta = new TataBungkus(angka, 32, 10);
    const qint64 h = u.harga();
    ta->addWidget(new InfoUnit(QStringLiteral("Harga"), h == 0 ? QStringLiteral("–") : rupiah(h),
                               WarnaTema(&Tok::aksenTeks), false, angka));
    ta->addWidget(new InfoUnit(QStringLiteral("LB/LT"), u.luas() + QStringLiteral(" m²"), std::nullopt, false, angka));
    v->addWidget(angka);
    if (const QList<TagStok> tags = u.tags(); !tags.isEmpty()) {
        v->addWidget(new TeksTema(QStringLiteral("LOT / Tag"), GayaTeksTema::dengan(11.5, 500, &Tok::teksRedup), isi));
        auto *deret = wadah(isi);
        deret->setObjectName(QStringLiteral("unit.dialog.tag"));
        auto *tt = new TataBungkus(deret, 12, 6);
        for (const TagStok &t : tags)
            tt->addWidget(tagUnit(t, deret));
        v->addWidget(deret);
    }
    v->addWidget(new GarisTipis(isi));

    const auto isiAtau = [](const QString &s) { return stok_unit::isi(s); };
    // Kept apart so that the unit of measure is added to a real value alone; a bare " m²" would
    // prevent the dash in the grid.
    const QString efektif = isiAtau(u.teks("sprop_luas_splan"));
    // Rows without a value stay in the list and show a dash, so every detail keeps its place in
    // the grid from unit to unit.
    _rincian = {
        {QStringLiteral("Kategori"), judulKapital(u.kategori())},
        {QStringLiteral("Subkategori"), isiAtau(u.teks("subkategori_nama"))},
        {QStringLiteral("Tipe"), u.tipe()},
        {QStringLiteral("Cluster"), judulKapital(u.teks("sprop_cluster"))},
        {QStringLiteral("Luas bangunan"), luasM2(u.luasBangunan())},
        {QStringLiteral("Luas tanah"), luasM2(u.luasTanah())},
        {QStringLiteral("Luas efektif"), efektif.isEmpty() ? QString() : efektif + QStringLiteral(" m²")},
        {QStringLiteral("No. ident"), isiAtau(u.teks("sprop_no_ident"))},
        {QStringLiteral("No. sertifikat"), isiAtau(u.teks("sprop_no_sert"))},
        {QStringLiteral("View"), isiAtau(u.teks("sprop_ket"))},
        {QStringLiteral("KIR"), isiAtau(u.teks("sprop_kir"))},
        {QStringLiteral("Spesifikasi"), isiAtau(u.teks("sprop_spesifikasi"))},
    };
    auto *grid = wadah(isi);
    grid->setObjectName(QStringLiteral("unit.dialog.rincian"));
    auto *g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(12);
    const int kolom = Layar::sempit(parent ? parent : this) ? 2 : 3;
    for (int i = 0; i < _rincian.size(); ++i)
        g->addWidget(new InfoUnit(_rincian.at(i).first, tanda(_rincian.at(i).second), std::nullopt, true, grid),
                     i / kolom, i % kolom);
    for (int c = 0; c < kolom; ++c)
        g->setColumnStretch(c, 1);
    v->addWidget(grid);
    // Appended after the grid is filled, so the location appears in rincian() but gets a line of
    // its own at full width. A blank one is left out altogether.
    if (const QString lokasi = u.lokasi().trimmed(); !lokasi.isEmpty()) {
        _rincian.append({QStringLiteral("Lokasi"), lokasi});
        v->addWidget(new InfoUnit(QStringLiteral("Lokasi"), lokasi, std::nullopt, true, isi));
    }
    setIsi(isi);

    // The button callbacks hold a guarded pointer, which turns null when the dialog content is
    // deleted, so a late click does nothing.
    QPointer<DialogUnit> hidup(this);
    _tutupBawah = new Tombol(
        QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup();
        },
        nullptr, GayaTombol::garis());
    _tutupBawah->setObjectName(QStringLiteral("unit.dialog.tutup"));
    // Closes with true, the value for which buka() looks; the other button closes without one.
    _ubah = new Tombol(
        QStringLiteral("Ubah Data"),
        [hidup] {
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup(QVariant(true));
        },
        nullptr, GayaTombol::bawaan(), QStringLiteral("edit"));
    _ubah->setObjectName(QStringLiteral("unit.dialog.ubah"));
    setKaki(new TombolBawah({_tutupBawah, _ubah}));
}

// Shows the dialog and suspends until it closes. The builder copies the unit and status, since the
// dialog is made from them inside tampilDialog.
QCoro::Task<std::optional<bool>> DialogUnit::buka(QWidget *konteks, UnitStok unit, std::optional<StatusStok> status)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new DialogUnit(unit, status, dp, &d);
        // When the context is an ancestor, Qt deletes the dialog along with it. Otherwise the
        // dialog would outlive its page, so the page's destruction closes it. Using f as receiver
        // ends the connection with the content.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // A dismissed dialog and an answer other than true both count as no choice.
    if (!jawab || !jawab->toBool())
        co_return std::nullopt;
    co_return true;
}

} // namespace lotwise::unit
