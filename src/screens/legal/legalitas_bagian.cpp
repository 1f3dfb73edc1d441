/*
 * Draws three pieces of the legal papers page: a count tile, a paper cell and a floating selection
 * bar. The tile and the bar each run one QVariantAnimation between 0 and 1 whose direction follows
 * a bool; at rest the bool alone decides what is shown. The cell keeps its own copy of a paper and
 * derives both text lines from it on each paint. Sizes are worked out by hand, so painted icons,
 * layout margins and height formulas have to agree with each other.
 */
#include "screens/legal/legalitas_bagian.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ikon.h"
#include "utils/format.h"
#include "widgets/motion.h"

namespace lotwise::legal {

namespace {

QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// Inner margin of the tile. The layout, heightForWidth() and paintEvent() all count from it, so
// the painted icons and the child widgets stay aligned only while they share it.
constexpr int kRuang = 16;

QColor warnaHijau(const Tok &t)
{
    return t.sukses;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// UbinLegal

UbinLegal::UbinLegal(const QString &ikon, WarnaTema warna, bool kuat, bool sempit, std::function<void()> onTap,
                     QWidget *parent)
    : KontrolKlik(parent)
    , _ikon(ikon)
    , _warna(std::move(warna))
    , _kuat(kuat)
    , _sempit(sempit)
    , _onTap(std::move(onTap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    GayaTeksTema gl = GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, sempit ? 4 : 2);
    if (kuat)
        gl.warna = alfa(Qt::white, 0.75);
    _label = new TeksTema(QString(), gl, this);
    _label->setObjectName(QStringLiteral("ubin.label"));
    GayaAngka ga;
    ga.ukuran = sempit ? 20 : 24;
    ga.bobot = 700;
    ga.warna = kuat ? WarnaTema(Qt::white) : WarnaTema(&Tok::teks);
    ga.susut = true;
    _angka = new AngkaAnimasi(
        0, [](qint64 n) { return ribuan(n); }, this, ga);
    _angka->setObjectName(QStringLiteral("ubin.nilai"));
    auto *v = new QVBoxLayout(this);
    // The extra 28 px at the top leave room for the 22 px icon that paintEvent() draws, plus a gap
    // of 6. No child widget holds that space.
    v->setContentsMargins(kRuang, kRuang + 28, kRuang, kRuang);
    v->setSpacing(4);
    v->addWidget(_label);
    v->addStretch(1);
    v->addWidget(_angka);
    _garis.setDuration(180);
    _garis.setStartValue(0.0);
    _garis.setEndValue(1.0);
    _garis.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_garis, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void UbinLegal::setLabel(const QString &label)
{
    _label->setTeks(label);
    updateGeometry();
}

QString UbinLegal::label() const
{
    return _label->teks();
}

void UbinLegal::setNilai(qint64 nilai)
{
    _angka->setNilai(nilai);
}

qint64 UbinLegal::nilai() const
{
    return _angka->nilai();
}

void UbinLegal::setAktif(bool aktif)
{
    if (aktif == _aktif)
        return;
    _aktif = aktif;
    // Starting from the stopped state begins at the end that fits the direction: Forward runs 0 to
    // 1, Backward 1 to 0. One pair of start and end values therefore serves both changes.
    _garis.stop();
    _garis.setDirection(aktif ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    _garis.start();
}

void UbinLegal::klik()
{
    if (_onTap)
        _onTap();
}

QSize UbinLegal::sizeHint() const
{
    return {180, heightForWidth(180)};
}

QSize UbinLegal::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

// Repeats the constructor's layout as a sum: top margin, label, spacing of 4, number, bottom
// margin. For w = 180 the label wraps at 148; with a label of 18 and a number of 30 the tile is 16
// + 28 + 18 + 4 + 30 + 16 = 112 high. A change to the margins or the spacing has to be made here
// too.
int UbinLegal::heightForWidth(int w) const
{
    const int label = _label->heightForWidth(std::max(40, w - 2 * kRuang));
    return kRuang + 28 + std::max(label, 18) + 4 + _angka->sizeHint().height() + kRuang;
}

void UbinLegal::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Strength of the active marks. Outside a running animation it comes from _aktif, so a tile
    // that has never been animated also paints correctly.
    const qreal g = _garis.state() == QAbstractAnimation::Running ? _garis.currentValue().toReal() : (_aktif ? 1 : 0);
    p.setBrush(_kuat ? t.aksen : (hover() ? campur(t.permukaan, t.isian, 0.6) : t.permukaan));
    p.setPen(_kuat ? Qt::NoPen : QPen(t.garis, 1));
    p.drawRoundedRect(r, 16, 16);
    if (g > 0) {
        // The strong tile is already filled with the accent, so an accent border would vanish on
        // it; the text colour is used instead.
        QColor c = _kuat ? t.teks : t.aksen;
        c.setAlphaF(float(g));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
    const QColor ikon = _kuat ? QColor(Qt::white) : _warna.warna(t);
    lukisIkon(p, QRectF(kRuang, kRuang, 22, 22), _ikon, ikon, 22);
    if (g > 0) {
        QColor c = _kuat ? QColor(Qt::white) : t.aksen;
        c.setAlphaF(float(g));
        lukisIkon(p, QRectF(width() - kRuang - 20, kRuang, 20, 20), QStringLiteral("check_circle"), c, 20);
    }
}

// ---------------------------------------------------------------------------------------------
// SelDokumen

namespace {
// Where the first line starts: after the 18 px icon and its gap.
constexpr qreal kXTeks = 24;
} // namespace

SelDokumen::SelDokumen(std::optional<BerkasUnit> berkas, bool sorot, QWidget *parent)
    : QWidget(parent)
    , _b(std::move(berkas))
    , _sorot(sorot)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through to the widget underneath, so the cell itself handles no click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("selDokumen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString SelDokumen::baris1() const
{
    if (!_b)
        return QStringLiteral("–");
    switch (_b->status()) {
    case StatusBerkas::belum:
        return QStringLiteral("Isi");
    case StatusBerkas::proses:
        return _b->nomor().isEmpty() ? QStringLiteral("Proses") : _b->nomor();
    case StatusBerkas::tersedia:
        break;
    }
    return _b->nomor().isEmpty() ? QStringLiteral("Tersedia") : _b->nomor();
}

// Empty when the status has no date line or its date is missing; paintEvent() then centres the
// first line alone.
QString SelDokumen::baris2() const
{
    if (!_b)
        return QString();
    if (_b->status() == StatusBerkas::proses)
        if (const std::optional<QDate> d = _b->tanggalAju())
            return QStringLiteral("diajukan ") + dmy(*d);
    if (_b->status() == StatusBerkas::tersedia)
        if (const std::optional<QDate> d = _b->tanggalSelesai())
            return dmy(*d);
    return QString();
}

QString SelDokumen::baris2Tampil() const
{
    // The font has to equal f2 in paintEvent(), or the text would be cut for a width other than
    // the one drawn.
    return QFontMetricsF(fontPx(11, 400)).elidedText(baris2(), Qt::ElideRight, width());
}

QSize SelDokumen::sizeHint() const
{
    return {126, 40};
}

void SelDokumen::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_b) {
        p.setFont(fontPx(13, 400));
        p.setPen(t.teksRedup);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("–"));
        return;
    }
    const StatusBerkas s = _b->status();
    if (s == StatusBerkas::belum) {
        const QFont f = fontPx(11.5, 600);
        // Beyond the text's own width the pill adds 40 px. A text of 18 px gives w = 58: the icon
        // spans 8 to 24, the text starts at 26 and has w - 30 = 28 px to stand in.
        const qreal w = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Isi")) + 16 + 10 + 14;
        const QRectF pil(0.5, height() / 2.0 - 13, w, 26);
        const QColor warna = _sorot ? t.aksenTeks : t.teksSekunder;
        p.setPen(QPen(_sorot ? t.aksen : t.garis, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pil, 13, 13);
        lukisIkon(p, QRectF(pil.left() + 8, pil.center().y() - 8, 16, 16), QStringLiteral("add"),
                  _sorot ? t.aksen : t.teksRedup, 16);
        p.setFont(f);
        p.setPen(warna);
        p.drawText(QRectF(pil.left() + 26, pil.top(), w - 30, pil.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Isi"));
        return;
    }
    const bool proses = s == StatusBerkas::proses;
    const QColor warna = proses ? t.aksen : warnaHijau(t);
    const QString dua = baris2();
    const QFont f1 = fontPx(12, 600);
    const QFont f2 = fontPx(11, 400);
    const qreal h1 = 17, h2 = dua.isEmpty() ? 0 : 15;
    // Centres the block of one or two lines. In a cell 40 high with a date, y = (40 - 17 - 15) / 2
    // = 4 and the date starts at 4 + 17 + 1 = 22; without a date y is 11.5.
    const qreal y = (height() - h1 - h2) / 2;
    // The icon stands beside the first line; a date line runs under it at the cell's full
    // width, so that "diajukan dd/mm/yyyy" is never cut in the grid's column.
    const qreal yIkon = dua.isEmpty() ? height() / 2.0 - 9 : y + h1 / 2 - 9;
    lukisIkon(p, QRectF(0, yIkon, 18, 18), proses ? QStringLiteral("autorenew") : QStringLiteral("check_circle"), warna,
              18);
    const qreal x = kXTeks, w = width() - x;
    p.setFont(f1);
    p.setPen(warna);
    p.drawText(QRectF(x, y, w, h1), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f1).elidedText(baris1(), Qt::ElideRight, w));
    if (!dua.isEmpty()) {
        p.setFont(f2);
        p.setPen(t.teksRedup);
        p.drawText(QRectF(0, y + h1 + 1, width(), h2), Qt::AlignLeft | Qt::AlignVCenter, baris2Tampil());
    }
}

QString tooltipDokumen(const JenisDokumen &jenis, const BerkasUnit &berkas)
{
    const QString s = berkas.statusTeks();
    // Compares the raw status text, so an empty or unknown status counts as not yet filled. A
    // number alone is enough to turn the wording into "mengubah".
    const bool isi = s != u"1" && s != u"2" && berkas.nomor().isEmpty();
    return jenis.label() + QStringLiteral(" · klik untuk ") +
           (isi ? QStringLiteral("mengisi") : QStringLiteral("mengubah"));
}

// ---------------------------------------------------------------------------------------------
// BilahPilihan

BilahPilihan::BilahPilihan(std::function<void()> onBatal, std::function<void(QWidget *)> onUbah, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("legal.bilahPilihan"));
    setAttribute(Qt::WA_TranslucentBackground);
    _teks = new TeksTema(QString(), GayaTeksTema::dengan(14, 600, &Tok::teks), this);
    _teks->setObjectName(QStringLiteral("legal.bilahPilihan.teks"));
    _batal = new Tombol(QStringLiteral("Batal Pilih"), std::move(onBatal), this, GayaTombol::teksSaja());
    _batal->setObjectName(QStringLiteral("legal.batalPilih"));
    QPointer<BilahPilihan> hidup(this);
    // The button does not exist yet while its action is being built, so the action reads _ubah
    // through hidup at click time. The page receives the button as the anchor for its menu.
    _ubah = new Tombol(
        QString(),
        [hidup, onUbah = std::move(onUbah)] {
            if (hidup && onUbah)
                onUbah(hidup->_ubah);
        },
        this, GayaTombol::bawaan(), QStringLiteral("edit"));
    _ubah->setObjectName(QStringLiteral("legal.ubahDokumen"));
    _efek = new QGraphicsOpacityEffect(this);
    _efek->setOpacity(0);
    setGraphicsEffect(_efek);
    _gerak.setDuration(300);
    _gerak.setStartValue(0.0);
    _gerak.setEndValue(1.0);
    _gerak.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_gerak, &QVariantAnimation::valueChanged, this, [this] { tempatkan(_tepi); });
    // The signal also comes at the end of sliding in, hence the test: the widget is hidden only
    // once it has fully left.
    connect(&_gerak, &QVariantAnimation::finished, this, [this] {
        if (!_tampil)
            hide();
    });
    hide();
}

// The new number changes the width of the button's label, so the row is laid out again.
void BilahPilihan::setJumlah(int n)
{
    _n = n;
    _teks->setTeks(QString::number(n) + QStringLiteral(" unit dipilih"));
    _ubah->setLabel(QStringLiteral("Ubah Dokumen ") + QString::number(n) + QStringLiteral(" Unit"));
    _tata();
}

void BilahPilihan::setTampil(bool tampil)
{
    if (tampil == _tampil)
        return;
    _tampil = tampil;
    // The widget must be visible before the slide starts, and above its siblings because it floats
    // over them. On the way out it stays visible until the animation finishes.
    if (tampil) {
        show();
        raise();
    }
    _gerak.stop();
    _gerak.setDirection(tampil ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    _gerak.start();
}

// Only rearranges the children inside the present geometry. The height from tinggiBilah() changes
// as well, so tempatkan() has to follow.
void BilahPilihan::setSempit(bool sempit)
{
    _sempit = sempit;
    _tata();
}

int BilahPilihan::tinggiBilah() const
{
    return _sempit ? 112 : 64;
}

// Keeps the side distance so that each animation step can call it again. In a parent of 1000 x 800
// with tepi 16, the wide bar is 968 x 64; its y goes from 716 + int(25.6) = 741 at v = 0 to 716 at
// v = 1.
void BilahPilihan::tempatkan(int tepi)
{
    _tepi = tepi;
    if (!parentWidget())
        return;
    const qreal v = _gerak.state() == QAbstractAnimation::Running ? _gerak.currentValue().toReal() : (_tampil ? 1 : 0);
    const int h = tinggiBilah();
    const int w = std::max(0, parentWidget()->width() - 2 * tepi);
    const int y = parentWidget()->height() - 20 - h + int(0.4 * h * (1 - v));
    setGeometry(tepi, y, w, h);
    _efek->setOpacity(v);
    // Shown in full, the bar draws without the effect.
    _efek->setEnabled(v < 1);
    _tata();
}

// Wide, the parts are placed from right to left, since each needs the position of the one before.
// With w = 968 and buttons of 200 and 100, _ubah starts at 754, _batal at 646, and the text runs
// from 44 to 638, 8 px short of _batal. Narrow, _ubah drops to a second line at y = 58.
void BilahPilihan::_tata()
{
    const int pad = 14;
    const int w = width();
    const int baris = 64;
    const QSize ub = _ubah->sizeHint();
    const QSize bb = _batal->sizeHint();
    if (_sempit) {
        _batal->setGeometry(w - pad - bb.width(), (baris - bb.height()) / 2, bb.width(), bb.height());
        _teks->setGeometry(pad + 30, 0, std::max(0, w - 2 * pad - 30 - bb.width() - 8), baris);
        _ubah->setGeometry(pad, baris - 6, std::max(0, w - 2 * pad), ub.height());
    } else {
        _ubah->setGeometry(w - pad - ub.width(), (baris - ub.height()) / 2, ub.width(), ub.height());
        _batal->setGeometry(_ubah->x() - 8 - bb.width(), (baris - bb.height()) / 2, bb.width(), bb.height());
        _teks->setGeometry(pad + 30, 0, std::max(0, _batal->x() - pad - 38), baris);
    }
    update();
}

void BilahPilihan::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.garis, 1));
    p.setBrush(t.permukaan);
    p.drawRoundedRect(r, 18, 18);
    // Centred in the first 64 px row rather than in the whole height, so it stays beside the text
    // in the narrow bar too. It ends at 36; the text starts at 44.
    lukisIkon(p, QRectF(14, 64 / 2.0 - 11, 22, 22), QStringLiteral("check_circle"), t.aksen, 22);
}

} // namespace lotwise::legal
