/*
 * Draws the work-order groups, units and work items of the construction progress page as wide
 * table rows or narrow cards. GrupSpk and BarisUnit keep their inputs as members and call
 * siapkan() last in their constructors; BarisResponsif then calls their bangun(), and calls it
 * again from resize and show events when the window crosses the narrow limit. Rows and cards are
 * put together from bars, pills and icons that work out their colours while painting. Facility
 * stages are not passed in but read from the shared FasilitasProyek, where a missing map means
 * "not known yet" and is kept apart from "nothing done". A tap runs the onTap callback that was
 * handed down through bangun() to the row or card.
 */
#include "screens/teknik/kartu_spk.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#include "ikon.h"
#include "models/fasilitas.h"
#include "models/saring_bangun.h"
#include "screens/teknik/kolom_teknik.h"
#include "services/fasilitas_proyek.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tag_unit.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// ---- the project's facility state ----------------------------------------------------------

bool petaAda()
{
    // A null map means the project's facility state is not there yet. Callers test this before
    // they count or colour anything, so that an unknown state is not shown as zero finished
    // facilities.
    return FasilitasProyek::status.value() != nullptr;
}

// The stage of one kind of a unit; none without an entry.
std::optional<TahapFasilitas> tahapJenis(const QString &unitId, JenisFasilitas jenis)
{
    // Two lookups can miss: the unit may have no entry at all, or its entry may lack this kind.
    // Both give none, and the icon code turns that into TahapFasilitas::belum with value_or.
    const auto tahap = FasilitasProyek::unit(unitId);
    if (!tahap)
        return std::nullopt;
    const auto it = tahap->constFind(jenis);
    if (it == tahap->cend())
        return std::nullopt;
    return *it;
}

// The icon name of a facility kind, passed to lukisIkon by IkonFasilitas::paintEvent. A new kind
// needs its own case here.
QString ikonJenis(JenisFasilitas j)
{
    switch (j) {
    case JenisFasilitas::saluran:
        return QStringLiteral("water_damage");
    case JenisFasilitas::kwh:
        return QStringLiteral("bolt");
    case JenisFasilitas::air:
        return QStringLiteral("water_drop");
    case JenisFasilitas::jalan:
        return QStringLiteral("add_road");
    }
    // Reached only with a value outside the four cases; the empty name keeps the function defined
    // for it.
    return {};
}

// ---- layout helpers ------------------------------------------------------------------------

QWidget *wadah(QWidget *parent)
{
    // A plain container with a translucent background, so the row or card behind it shows through.
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// Makes a layout with explicit margins and spacing, so the style's defaults do not creep in. With
// a widget the layout is installed on it at once. With nullptr, as for the inner rows of the
// cards, it has no owner until the caller passes it to addLayout().
template <typename L> L *lapis(QWidget *w, int jarak, QMargins tepi = {})
{
    auto *l = new L(w);
    l->setContentsMargins(tepi);
    l->setSpacing(jarak);
    return l;
}

// Makes a themed text. The optional object name is what findChild() can look it up by; without one
// the name stays empty.
TeksTema *buatTeks(const QString &isi, const GayaTeksTema &st, QWidget *parent, const char *nama = nullptr)
{
    auto *t = new TeksTema(isi, st, parent);
    if (nama)
        t->setObjectName(QLatin1String(nama));
    return t;
}

// The second line under a unit's block, used by both the wide row and the narrow card so that the
// two show the same text.
QString clusterTipe(const ProgresUnit &u)
{
    return gabungIsi({judulKapital(u.teks("sprop_cluster")), u.tipe()}, QStringLiteral(" · "));
}

// The accent-tinted square holding a group card's icon.
class KotakIkon : public QWidget {
public:
    KotakIkon(const QString &ikon, QWidget *parent)
        : QWidget(parent)
        , _ikon(ikon)
    {
        // A 20 px icon in a 36 px square leaves 8 px on each side.
        setFixedSize(36, 36);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    // The colours are taken from tok() at each paint and not stored, so a repaint is enough to
    // pick up the current theme.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tok().aksenLembut);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        lukisIkon(p, QRectF(rect()), _ikon, tok().aksenTeks, 20);
    }

private:
    QString _ikon;
};

// Shared by the wide facility cell and the narrow facility pill, which show the same count.
const QString kTooltipLengkap = QStringLiteral("Unit dengan Saluran, KWH, Air & Jalan selesai");

} // namespace

// ---------------------------------------------------------------------------------------------
// Rules

UjiLengkap ujiLengkapProyek()
{
    // Returning none instead of a test that fails for each unit lets the receiver tell "not
    // loaded" from "not complete".
    if (!petaAda())
        return std::nullopt;
    // The lambda captures nothing and looks the unit up when it is called, so a test that is kept
    // for a while answers by the facility state of that moment, not of the moment it was made.
    return std::function<bool(const ProgresUnit &)>(
        [](const ProgresUnit &u) { return fasilitasLengkap(FasilitasProyek::unit(u.propId())); });
}

// GrupSpk::bangun and KartuSpkHp call this only after petaAda(), because a plain int cannot say
// that the state is unknown.
int jumlahLengkapProyek(const QList<ProgresUnit> &unit)
{
    return jumlahLengkap(unit, ujiLengkapProyek());
}

// Forwards to the overload with a fourth parameter, the facility test; the extra argument is what
// keeps this call from recursing.
QList<GrupUnitSpk> kelompokSpk(const QList<ProgresUnit> &terlihat, UrutBangun urut, const UrutTabel &urutTabel)
{
    return kelompokSpk(terlihat, urut, urutTabel, ujiLengkapProyek());
}

// Gives a theme entry, not a fixed colour; warna() resolves it later. For example 100 gives
// sukses, 0.5 gives aksen, and 0 or a negative value gives teksRedup.
WarnaTema warnaPersen(double persen)
{
    if (persen >= 100)
        return &Tok::sukses;
    // NaN fails both comparisons and would fall through to the muted colour, so it is tested by
    // name.
    if (persen > 0 || std::isnan(persen))
        return &Tok::aksen;
    return &Tok::teksRedup;
}

// ---------------------------------------------------------------------------------------------
// Bars

BilahHp::BilahHp(double persen, QWidget *parent)
    : QWidget(parent)
    , _persen(persen)
{
    // The animation runs from 0 to 1 as a share of the final length and not as the percent itself;
    // fraksiTampil() multiplies the two. It starts here, at construction, so a bar that is first
    // shown more than 420 ms later appears fully grown.
    setObjectName(QStringLiteral("teknik.bilah"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    _tumbuh.setStartValue(0.0);
    _tumbuh.setEndValue(1.0);
    _tumbuh.setDuration(420);
    _tumbuh.setEasingCurve(motion::kurva());
    connect(&_tumbuh, &QVariantAnimation::valueChanged, this, [this] { update(); });
    _tumbuh.start();
}

// The target share times the growth so far. With 50 percent and an animation value of 0.5 the
// result is 0.25; with 150 percent the target is clamped to 1. NaN is turned into 0 first, since
// clamping would let it through into the painted width.
double BilahHp::fraksiTampil() const
{
    const double tujuan = std::isnan(_persen) ? 0.0 : std::clamp(_persen / 100.0, 0.0, 1.0);
    // Once the animation is no longer running the factor is exactly 1, so the finished length does
    // not hang on the last animated value.
    const double t = _tumbuh.state() == QAbstractAnimation::Running ? _tumbuh.currentValue().toDouble() : 1.0;
    return tujuan * t;
}

// Uses the unclamped percent, so the colour stands from the first frame and does not change while
// the bar grows.
QColor BilahHp::warnaIsi() const
{
    return warnaPersen(_persen).warna();
}

void BilahHp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The track is at most 8 px high and centred: in a widget 20 px high it starts at y = 6. A
    // lower widget gets a track of its full height.
    const qreal h = std::min<qreal>(height(), 8);
    const QRectF jalur(0, (height() - h) / 2, width(), h);
    p.setBrush(tok().isian);
    p.drawRoundedRect(jalur, h / 2, h / 2);
    const double f = fraksiTampil();
    // Must come before the minimum width below, or a bar at zero would still show a dot.
    if (f <= 0)
        return;
    QRectF isi = jalur;
    // A fill narrower than its height could not keep its round ends, so it is at least h wide. On
    // a 100 px track 3 percent would be 3 px and is drawn as 8 px; from 8 percent on the length is
    // true to the value.
    isi.setWidth(std::max(h, jalur.width() * f));
    p.setBrush(warnaIsi());
    p.drawRoundedRect(isi, h / 2, h / 2);
}

// The parameter is called nilai because one called persen would hide the formatting function
// persen() used for the label.
BilahPersen::BilahPersen(double nilai, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teknik.bilahPersen"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *h = lapis<QHBoxLayout>(this, 10);
    _bilah = new BilahHp(nilai, this);
    h->addWidget(_bilah, 1);
    auto *label = buatTeks(persen(nilai),
                           GayaTeksTema::dengan(13, 700, nilai >= 100 ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks),
                                                1, Qt::AlignRight | Qt::AlignVCenter),
                           this, "teknik.persen");
    // Short and long percent texts take the same width as long as they fit in 48 px, so the bars
    // of rows under each other end at the same place.
    label->setMinimumWidth(48);
    _label = label;
    h->addWidget(label);
}

QString BilahPersen::teks() const
{
    // The header holds the label as a plain QWidget. The cast is valid because the constructor
    // sets _label to the result of buatTeks() and nothing here changes it; a different label type
    // would need this and warnaTeks() changed too.
    return static_cast<TeksTema *>(_label)->teks();
}

QColor BilahPersen::warnaTeks() const
{
    return static_cast<TeksTema *>(_label)->gaya().warna.warna();
}

// ---------------------------------------------------------------------------------------------
// Pill, caption, facility icons

PilHp::PilHp(const QString &isi, WarnaTema warna, const QString &ikon, QWidget *parent)
    : QWidget(parent)
    , _teks(isi)
    , _warna(std::move(warna))
    , _ikon(ikon)
{
    setObjectName(QStringLiteral("teknik.pil"));
    // Maximum keeps the pill from being stretched beyond its text, while minimumSizeHint() still
    // lets a layout squeeze it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Measuring and painting both take the font from here; with different fonts the size hint would no
// longer fit the drawn text.
QFont PilHp::_font() const
{
    return Tema::aktif().fontPx(12, 600);
}

// The width is the text, plus 14 px icon and 4 px gap if there is an icon, plus 10 px padding on
// each side. A text of 50.3 px with an icon gives ceil(68.3) + 20 = 89. paintEvent() lays out with
// the same numbers, so change them together.
QSize PilHp::sizeHint() const
{
    const QFontMetricsF fm(_font());
    const qreal ikon = _ikon.isEmpty() ? 0 : 14 + 4;
    return {int(std::ceil(fm.horizontalAdvance(_teks) + ikon)) + 20, int(std::ceil(fm.height())) + 8};
}

// The same sum with only an ellipsis for text: the least width at which a squeezed pill can still
// show that text was cut.
QSize PilHp::minimumSizeHint() const
{
    const QFontMetricsF fm(_font());
    const qreal ikon = _ikon.isEmpty() ? 0 : 14 + 4;
    return {int(std::ceil(fm.horizontalAdvance(QStringLiteral("…")) + ikon)) + 20, int(std::ceil(fm.height())) + 8};
}

void PilHp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = _warna.warna();
    // The half pixel inset keeps the antialiased edge inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(c, 0.10));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    qreal x = 10;
    if (!_ikon.isEmpty()) {
        lukisIkon(p, QRectF(x, 0, 14, height()), _ikon, c, 14);
        // The 14 px icon and its 4 px gap, as counted in sizeHint().
        x += 18;
    }
    const QFont f = _font();
    p.setFont(f);
    p.setPen(c);
    const QRectF t(x, 0, width() - x - 10, height());
    // The text is cut with an ellipsis when the pill is narrower than its hint. The extra pixel
    // absorbs rounding, so that a text which just fits is not elided.
    p.drawText(t, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_teks, Qt::ElideRight, t.width() + 1));
}

InfoTeknik::InfoTeknik(const QString &judul, QWidget *kontrol, QWidget *parent)
    : QWidget(parent)
    , _judul(judul)
    , _kontrol(kontrol)
{
    setObjectName(QStringLiteral("teknik.info"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *v = lapis<QVBoxLayout>(this, 4);
    v->addWidget(buatTeks(judul, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), this, "teknik.info.judul"));
    // The caption takes over the control, which is then deleted together with it. The control must
    // not be null, as it is used here without a test.
    kontrol->setParent(this);
    v->addWidget(kontrol);
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With Maximum in both directions the pair does not grow past its size hint when the
    // surrounding layout has room to spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

IkonFasilitas::IkonFasilitas(const QString &unitId, QWidget *parent)
    : QWidget(parent)
    , _unitId(unitId)
{
    setObjectName(QStringLiteral("teknik.ikonFasilitas"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    // The callback captures this, so the notifier is kept as a member: it unsubscribes when the
    // widget is destroyed. A repaint is enough after a change, because the colours and tooltips
    // are looked up on demand and nothing is cached.
    _pantau = FasilitasProyek::status.addNotifier([this] { update(); });
}

namespace {
constexpr int kIkon = 18;
constexpr int kJarakIkon = 6;
} // namespace

// Four icons and three gaps: 4 * 18 + 3 * 6 = 90 px wide and 18 + 4 = 22 px high. There is no gap
// after the last icon.
QSize IkonFasilitas::sizeHint() const
{
    return {4 * kIkon + 3 * kJarakIkon, kIkon + 4};
}

// Finds the icon under a point from x alone, as the icons use the full height; -1 means none. Each
// icon with its gap takes 24 px: x = 30 gives slot 1 at offset 6, so icon 1; x = 20 gives slot 0
// at offset 20, past the icon's 18 px, so the gap and -1; x = 100 gives slot 4, so -1.
int IkonFasilitas::_ikonDi(const QPoint &p) const
{
    const int i = p.x() / (kIkon + kJarakIkon);
    if (i < 0 || i > 3 || p.x() - i * (kIkon + kJarakIkon) > kIkon)
        return -1;
    return i;
}

// The index must be 0 to 3, as it goes straight into the list of kinds. Without a map the text
// says that the state is loading; with a map, a unit or kind without an entry reads as belum.
QString IkonFasilitas::tooltip(int i) const
{
    const JenisFasilitas j = fasilitas::semua().at(i);
    if (!petaAda())
        return fasilitas::label(j) + QStringLiteral(": memuat…");
    return fasilitas::label(j) + QStringLiteral(": ") +
           fasilitas::labelTahap(tahapJenis(_unitId, j).value_or(TahapFasilitas::belum));
}

QColor IkonFasilitas::warnaIkon(int i) const
{
    const Tok &t = tok();
    // The line colour stands for "not known yet" and differs from the faded text colour of belum
    // below.
    if (!petaAda())
        return t.garis;
    switch (tahapJenis(_unitId, fasilitas::semua().at(i)).value_or(TahapFasilitas::belum)) {
    case TahapFasilitas::selesai:
        return t.sukses;
    case TahapFasilitas::proses:
        return t.peringatan;
    case TahapFasilitas::belum:
        break;
    }
    // Scales the alpha the theme colour already has and does not replace it: an alpha of 1.0
    // becomes 0.45, one of 0.6 becomes 0.27.
    return alfa(t.teksRedup, t.teksRedup.alphaF() * 0.45);
}

bool IkonFasilitas::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const int i = _ikonDi(he->pos());
        // Between two icons the tooltip still open from the last icon is closed. Ignoring the
        // event lets Qt offer it to the parent widget, although true is returned.
        if (i < 0) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        // The rectangle limits the tooltip to one icon: Qt hides it when the cursor leaves that
        // area, so the next icon asks for its own text.
        QToolTip::showText(he->globalPos(), teksTooltipPolos(tooltip(i)), this,
                           QRect(i * (kIkon + kJarakIkon), 0, kIkon, height()));
        return true;
    }
    return QWidget::event(e);
}

void IkonFasilitas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The slots are placed with the same step that _ikonDi() divides by, and the kinds come from
    // the same list as in tooltip() and warnaIkon(); so picture, colour and tooltip of one index
    // belong together.
    for (int i = 0; i < 4; ++i)
        lukisIkon(p, QRectF(i * (kIkon + kJarakIkon), 0, kIkon, height()), ikonJenis(fasilitas::semua().at(i)),
                  warnaIkon(i), kIkon);
}

// ---------------------------------------------------------------------------------------------
// Responsive rows

BarisResponsif::BarisResponsif(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Installed here so that siapkan() and _ikuti() can reach it through layout().
    auto *v = lapis<QVBoxLayout>(this, 0);
    Q_UNUSED(v)
}

// Must be called from the constructor of the derived class, after its members are set. The base
// constructor cannot do it: bangun() is still pure virtual there, and the data it reads does not
// exist yet.
void BarisResponsif::siapkan()
{
    _sempit = Layar::sempit(this);
    _isi = bangun(_sempit);
    _isi->setParent(this);
    layout()->addWidget(_isi);
}

// Rebuilds the content only when the narrow state has flipped or the content is gone, so ordinary
// resizing within one form costs a comparison and bar animations do not restart.
void BarisResponsif::_ikuti()
{
    const bool s = Layar::sempit(this);
    if (s == _sempit && _isi)
        return;
    _sempit = s;
    // The deletion is put off to the event loop, as this runs inside a resize or show event and
    // the old content may still be in use further up the call stack.
    if (_isi)
        _isi->deleteLater();
    _isi = bangun(_sempit);
    _isi->setParent(this);
    layout()->addWidget(_isi);
    // A child added to a parent that is already visible stays hidden until it is shown.
    _isi->show();
}

void BarisResponsif::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _ikuti();
}

// A row built before it was placed in its window may have judged the width without that window, so
// the choice is checked again when it is shown.
void BarisResponsif::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _ikuti();
}

// ---------------------------------------------------------------------------------------------
// Work-order group

GrupSpk::GrupSpk(QString spk, QList<ProgresUnit> unit, bool terakhir, std::function<void()> onTap, QWidget *parent)
    : BarisResponsif(parent)
    , _spk(std::move(spk))
    , _unit(std::move(unit))
    , _terakhir(terakhir)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("teknik.grupSpk"));
    // Comes last, because bangun() reads the members set above.
    siapkan();
}

QWidget *GrupSpk::bangun(bool sempit)
{
    // Summed up anew at each build from the stored units, and shared by both forms, so the wide
    // row and the card show the same figures.
    const RingkasSpk r = RingkasSpk::dari(_unit);
    if (sempit)
        return new KartuSpkHp(_spk, _unit, r, _onTap, this);

    const qsizetype n = _unit.size();
    // The cells are collected from left to right and handed over together with kolomSpkBangun(),
    // so a change to the columns needs the same change here.
    QList<QWidget *> sel;
    QString kedua = QString::number(n) + QStringLiteral(" unit");
    if (!r.daftarCluster.isEmpty())
        kedua += QStringLiteral(" · ") + r.daftarCluster;
    auto *spk = _spk.isEmpty() ? new TeksDua(QStringLiteral("Tanpa SPK"), kedua, false, WarnaTema(&Tok::teksRedup))
                               : new TeksDua(_spk, kedua);
    spk->setObjectName(QStringLiteral("teknik.grup.spk"));
    sel << spk;

    sel << (r.mandorUtama.isEmpty() ? buatTeks(QStringLiteral("–"), GayaTeksTema::dengan(13, 400, &Tok::teksRedup),
                                               nullptr, "teknik.grup.mandor")
                                    : buatTeks(judulKapital(r.mandorUtama), GayaTeksTema::dengan(13, 400, &Tok::teks),
                                               nullptr, "teknik.grup.mandor"));
    sel << new BilahPersen(r.rataProgres);

    const auto kanan = Qt::AlignRight | Qt::AlignVCenter;
    sel << buatTeks(
        QString::number(r.jumlahSelesai) + QStringLiteral(" / ") + QString::number(n),
        GayaTeksTema::dengan(13, 600, r.jumlahSelesai == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks), 1, kanan),
        nullptr, "teknik.grup.selesai");
    // The wide row needs a cell in this column even while the state is unknown, hence the
    // ellipsis; the narrow card simply leaves its pill out.
    if (!petaAda()) {
        sel << buatTeks(QStringLiteral("…"), GayaTeksTema::dengan(13, 600, &Tok::teksRedup, 1, kanan), nullptr,
                        "teknik.grup.fasilitas");
    } else {
        const int c = jumlahLengkapProyek(_unit);
        // The full count is tested first. Of 5 units, 5 complete gives the success colour, 3 the
        // normal text colour and 0 the muted one.
        const WarnaTema w = c == n  ? WarnaTema(&Tok::sukses)
                            : c > 0 ? WarnaTema(&Tok::teks)
                                    : WarnaTema(&Tok::teksRedup);
        auto *f = buatTeks(QString::number(c) + QStringLiteral(" / ") + QString::number(n),
                           GayaTeksTema::dengan(13, 600, w, 1, kanan), nullptr, "teknik.grup.fasilitas");
        f->setToolTip(kTooltipLengkap);
        sel << f;
    }
    // The second line appears only when the group has stalled units; otherwise none is passed, not
    // an empty text.
    auto *upd = new TeksDua(
        r.updateTerakhir ? dmy(*r.updateTerakhir) : QStringLiteral("–"),
        r.jumlahMandek > 0 ? std::optional<QString>(QString::number(r.jumlahMandek) + QStringLiteral(" unit ≥ 30 hari"))
                           : std::nullopt,
        true, std::nullopt, WarnaTema(&Tok::peringatan));
    upd->setObjectName(QStringLiteral("teknik.grup.update"));
    sel << upd;
    sel << new PanahBaris;
    return new BarisDaftar(kolomSpkBangun(), sel, _terakhir, false, _onTap, this);
}

KartuSpkHp::KartuSpkHp(const QString &spk, const QList<ProgresUnit> &unit, const RingkasSpk &r,
                       std::function<void()> onTap, QWidget *parent)
    : Kartu(parent)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("teknik.kartuSpk"));
    setCursor(Qt::PointingHandCursor);
    const qsizetype n = unit.size();
    auto *v = lapis<QVBoxLayout>(this, 10, {14, 14, 14, 14});

    auto *atas = lapis<QHBoxLayout>(nullptr, 10);
    auto *kotak = new KotakIkon(QStringLiteral("assignment"), this);
    kotak->setObjectName(QStringLiteral("teknik.kartuSpk.ikon"));
    atas->addWidget(kotak, 0, Qt::AlignTop);
    auto *kolom = lapis<QVBoxLayout>(nullptr, 2);
    auto *judul =
        buatTeks(spk.isEmpty() ? QStringLiteral("Tanpa SPK") : spk,
                 GayaTeksTema::dengan(15, 700, spk.isEmpty() ? WarnaTema(&Tok::teksSekunder) : WarnaTema(&Tok::teks)),
                 this, "teknik.kartuSpk.judul");
    // Keeps the layout from squeezing the title below the height it asks for.
    judul->setMinimumHeight(judul->sizeHint().height());
    kolom->addWidget(judul);
    QString sub = QString::number(n) + QStringLiteral(" unit");
    if (!r.mandorUtama.isEmpty())
        sub += QStringLiteral(" · ") + judulKapital(r.mandorUtama);
    kolom->addWidget(buatTeks(sub, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), this, "teknik.kartuSpk.sub"));
    atas->addLayout(kolom, 1);
    atas->addWidget(new IkonLabel(QStringLiteral("chevron_right"), 20, &Tok::teksRedup, this));
    v->addLayout(atas);

    auto *bilah = lapis<QHBoxLayout>(nullptr, 10);
    bilah->addWidget(new BilahHp(r.rataProgres, this), 1);
    bilah->addWidget(
        buatTeks(persen(r.rataProgres),
                 GayaTeksTema::dengan(14, 800, r.rataProgres >= 100 ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks)),
                 this, "teknik.kartuSpk.persen"));
    v->addLayout(bilah);

    auto *pil = new QWidget(this);
    pil->setObjectName(QStringLiteral("teknik.kartuSpk.pil"));
    pil->setAttribute(Qt::WA_TranslucentBackground);
    auto *bungkus = new TataBungkus(pil, 6, 6);
    bungkus->addWidget(
        new PilHp(QString::number(r.jumlahSelesai) + u'/' + QString::number(n) + QStringLiteral(" selesai"),
                  r.jumlahSelesai == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teksSekunder), {}, pil));
    // Without a map there is no facility pill, so pil() returns one pill fewer. The count is taken
    // once, while the card is being built.
    if (petaAda()) {
        const int c = jumlahLengkapProyek(unit);
        auto *f = new PilHp(QStringLiteral("Fasilitas ") + QString::number(c) + u'/' + QString::number(n),
                            c == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksenTeks), {}, pil);
        f->setToolTip(kTooltipLengkap);
        bungkus->addWidget(f);
    }
    if (r.jumlahMandek > 0)
        bungkus->addWidget(
            new PilHp(QString::number(r.jumlahMandek) + QStringLiteral(" unit ≥30 hari"), &Tok::peringatan, {}, pil));
    v->addWidget(pil);
}

// Relies on the constructor always making the container under this name, even if it holds a single
// pill. The pills come back in the order they were created as its children, which is the order
// they were added to the wrapping layout.
QList<PilHp *> KartuSpkHp::pil() const
{
    return findChild<QWidget *>(QStringLiteral("teknik.kartuSpk.pil"))->findChildren<PilHp *>();
}

// Accepting the press makes this card the receiver of the matching release; an ignored press would
// pass to the parent and the tap would be lost.
void KartuSpkHp::mousePressEvent(QMouseEvent *e)
{
    e->accept();
}

// A tap counts on release, with the left button and still inside the card, so dragging off the
// card before letting go cancels it. An empty callback is skipped.
void KartuSpkHp::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
        _onTap();
}

// ---------------------------------------------------------------------------------------------
// Unit

namespace {

// The update line of a unit: "hari ini" or "<d> hari lalu"; none without a date.
std::optional<QString> teksHariLalu(const ProgresUnit &u)
{
    const auto d = u.hariSejakUpdate();
    if (!d)
        return std::nullopt;
    // Zero days gets its own wording; 3 gives "3 hari lalu".
    if (*d == 0)
        return QStringLiteral("hari ini");
    return QString::number(*d) + QStringLiteral(" hari lalu");
}

} // namespace

BarisUnit::BarisUnit(ProgresUnit unit, bool terakhir, bool datar, std::function<void()> onTap, QWidget *parent)
    : BarisResponsif(parent)
    , _unit(std::move(unit))
    , _terakhir(terakhir)
    , _datar(datar)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("teknik.barisUnit"));
    // Last for the same reason as in GrupSpk: bangun() needs the unit and the callback in place.
    siapkan();
}

QWidget *BarisUnit::bangun(bool sempit)
{
    if (sempit)
        return new KartuUnitHp(_unit, _onTap, this);
    QList<QWidget *> sel;
    auto *blok = new TeksDua(_unit.blok(), clusterTipe(_unit));
    blok->setObjectName(QStringLiteral("teknik.unit.blok"));
    sel << blok;

    auto *lot = wadah(nullptr);
    lot->setObjectName(QStringLiteral("teknik.unit.lot"));
    lot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *v = lapis<QVBoxLayout>(lot, 4);
    const QList<TagUnit> &tags = _unit.tags();
    if (tags.isEmpty()) {
        v->addWidget(buatTeks(QStringLiteral("–"), GayaTeksTema::dengan(13, 400, &Tok::teksRedup), lot));
    } else {
        auto *t = wadah(lot);
        auto *b = new TataBungkus(t, 10, 4);
        // At most two tags are shown, to keep the row low: of five, the first two appear and the
        // others are left out without a mark.
        for (qsizetype i = 0; i < std::min<qsizetype>(2, tags.size()); ++i)
            b->addWidget(new LabelTag(tags.at(i).judul, tags.at(i).warna, t));
        v->addWidget(t);
    }
    v->addWidget(
        buatTeks(_unit.mandor().isEmpty() ? QStringLiteral("Mandor belum tercatat") : judulKapital(_unit.mandor()),
                 GayaTeksTema::dengan(12, 400, &Tok::teksRedup), lot, "teknik.unit.mandor"));
    sel << lot;
    sel << new BilahPersen(_unit.progres());
    sel << new IkonFasilitas(_unit.propId());
    const auto tgl = _unit.tanggal();
    // The warning colour follows the same saring::cocok() test with SaringBangun::mandek as the
    // narrow card, so both forms mark the same units.
    auto *upd = new TeksDua(tgl ? dmy(*tgl) : QStringLiteral("–"), teksHariLalu(_unit), true, std::nullopt,
                            saring::cocok(SaringBangun::mandek, _unit) ? std::optional<WarnaTema>(&Tok::peringatan)
                                                                       : std::nullopt);
    upd->setObjectName(QStringLiteral("teknik.unit.update"));
    sel << upd;
    sel << new PanahBaris;
    return new BarisDaftar(kolomUnitBangun(0, true), sel, _terakhir, _datar, _onTap, this);
}

KartuUnitHp::KartuUnitHp(const ProgresUnit &unit, std::function<void()> onTap, QWidget *parent)
    : Kartu(parent)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("teknik.kartuUnit"));
    setCursor(Qt::PointingHandCursor);
    auto *v = lapis<QVBoxLayout>(this, 10, {14, 14, 14, 14});
    auto *atas = lapis<QHBoxLayout>(nullptr, 10);
    auto *kolom = lapis<QVBoxLayout>(nullptr, 2);
    kolom->addWidget(buatTeks(unit.blok(), GayaTeksTema::dengan(16, 800, &Tok::teks), this, "teknik.kartuUnit.blok"));
    kolom->addWidget(
        buatTeks(clusterTipe(unit), GayaTeksTema::dengan(12, 400, &Tok::teksRedup), this, "teknik.kartuUnit.sub"));
    atas->addLayout(kolom, 1);
    // The pill and the bar below get the same progress and both colour it through warnaPersen(),
    // so they agree at each value.
    atas->addWidget(new PilHp(persen(unit.progres()), warnaPersen(unit.progres()), {}, this), 0, Qt::AlignTop);
    v->addLayout(atas);
    v->addWidget(new BilahHp(unit.progres(), this));
    auto *bawah = lapis<QHBoxLayout>(nullptr, 10);
    bawah->addWidget(new IkonFasilitas(unit.propId(), this));
    bawah->addStretch(1);
    const auto hari = unit.hariSejakUpdate();
    // The missing date is tested first, since *hari may only be read when there is a value. Unlike
    // the wide row, which shows a dash for the date, the card has this one text and so spells the
    // case out.
    const QString upd = !hari        ? QStringLiteral("Belum ada update")
                        : *hari != 0 ? QString::number(*hari) + QStringLiteral(" hari lalu")
                                     : QStringLiteral("Update hari ini");
    const bool mandek = saring::cocok(SaringBangun::mandek, unit);
    bawah->addWidget(buatTeks(upd,
                              GayaTeksTema::dengan(12, mandek ? 600 : 400,
                                                   mandek ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksRedup), 1,
                                                   Qt::AlignRight | Qt::AlignVCenter),
                              this, "teknik.kartuUnit.update"));
    v->addLayout(bawah);
}

// Needed for the release below to arrive at this card, as in KartuSpkHp.
void KartuUnitHp::mousePressEvent(QMouseEvent *e)
{
    e->accept();
}

void KartuUnitHp::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
        _onTap();
}

// ---------------------------------------------------------------------------------------------
// Work item

KartuPekerjaanHp::KartuPekerjaanHp(const PekerjaanUnit &p, QWidget *parent)
    : Kartu(parent)
{
    setObjectName(QStringLiteral("teknik.kartuPekerjaan"));
    auto *v = lapis<QVBoxLayout>(this, 8, {14, 12, 14, 12});
    auto *atas = lapis<QHBoxLayout>(nullptr, 10);
    atas->addWidget(
        buatTeks(judulKapital(p.nama), GayaTeksTema::dengan(14, 600, &Tok::teks), this, "teknik.kartuPekerjaan.nama"),
        1);
    atas->addWidget(buatTeks(persen(p.progres), GayaTeksTema::dengan(14, 800, warnaPersen(p.progres)), this,
                             "teknik.kartuPekerjaan.persen"));
    v->addLayout(atas);
    v->addWidget(new BilahHp(p.progres, this));
    // Weight, date and foreman go into one line; a work item without a date passes an empty string
    // in its place, as the date may only be read when it is set.
    const QString ket = gabungIsi(
        {QStringLiteral("Bobot ") + persen(p.bobot), p.tanggal ? dmy(*p.tanggal) : QString(), judulKapital(p.mandor)},
        QStringLiteral(" · "));
    v->addWidget(buatTeks(ket, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), this, "teknik.kartuPekerjaan.ket"));
}

} // namespace lotwise
