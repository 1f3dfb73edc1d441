/*
 * Draws the booking table from separate widgets that must look like one card: a heading bar,
 * booking rows and pulsing loading rows. They line up because tataKolom() splits the same inner
 * width by the same weights for each of them. The measuring code (heightForWidth, _tataPill) and
 * the painting code repeat the same paddings and fonts, so a change to one has to be made in the
 * other. Clicks leave through callbacks given at construction, and the widgets hold no other link
 * to the page. Narrow windows switch a row to a card, and the row checks for that on resize and on
 * show.
 */
#include "screens/booking/booking_rows.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/laporan_parts.h"

namespace lotwise::booking {

namespace {

// Shared by the heading bar's top corners and the last row's bottom corners, so the stacked
// widgets close into one card.
constexpr qreal kRadius = 20;
constexpr qreal kJarakSel = 12; // room kept at the right of a cell's text

QFont fontAtas(qreal ukuran = 13.5)
{
    return Tema::aktif().fontPx(ukuran, 600, -0.1);
}
QFont fontBawah()
{
    return Tema::aktif().fontPx(12);
}
QFont fontJudul()
{
    return Tema::aktif().fontPx(11, 600, 0.4);
}

// Rounded up, so 15.2 counts as 16. Line heights stay whole, and the int() in heightForWidth cuts
// nothing off a text line.
qreal tinggi(const QFont &f)
{
    return std::ceil(QFontMetricsF(f).height());
}

// A negative width, as when a card is narrower than its pill plus the gap, is raised to 0 before
// the text is shortened.
void lukisElide(QPainter &p, const QRectF &r, const QString &teks, const QFont &f, const QColor &warna,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(f);
    p.setPen(warna);
    p.drawText(r, int(align), QFontMetricsF(f).elidedText(teks, Qt::ElideRight, std::max<qreal>(0, r.width())));
}

// The frame of a row: the surface (tinted while hovered), a hairline along the bottom of every
// row but the last, which instead has rounded bottom corners.
void lukisBingkai(QPainter &p, const QRectF &r, bool terakhir, bool hover)
{
    const Tok &t = Tok::aktif();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bentuk;
    if (terakhir) {
        // Runs clockwise from the top left. Qt measures arc angles anticlockwise from three
        // o'clock, so 0 with a sweep of -90 goes from the right side down to the bottom edge, and
        // 270 with -90 goes from the bottom up to the left side.
        bentuk.moveTo(r.topLeft());
        bentuk.lineTo(r.topRight());
        bentuk.lineTo(r.right(), r.bottom() - kRadius);
        bentuk.arcTo(QRectF(r.right() - 2 * kRadius, r.bottom() - 2 * kRadius, 2 * kRadius, 2 * kRadius), 0, -90);
        bentuk.lineTo(r.left() + kRadius, r.bottom());
        bentuk.arcTo(QRectF(r.left(), r.bottom() - 2 * kRadius, 2 * kRadius, 2 * kRadius), 270, -90);
        bentuk.closeSubpath();
    } else {
        bentuk.addRect(r);
    }
    // The surface goes down first and the hover tint over it, so a tint with alpha blends with the
    // surface and not with what lies behind the translucent widget.
    p.fillPath(bentuk, t.permukaan);
    if (hover)
        p.fillPath(bentuk, t.aksenLembut);
    if (!terakhir) {
        // Without antialiasing the line fills exactly the last pixel row. The hint stays off
        // afterwards, so a caller that draws curves next has to set it again.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), t.garis);
    }
}

} // namespace

PesanKosong *kosongGagal(const QString &pesan, std::function<void()> cobaLagi, QWidget *parent)
{
    return new PesanKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat data booking"), pesan,
                           std::move(cobaLagi), 60, parent);
}

// Passes an empty function where kosongGagal() passes its retry action.
PesanKosong *kosongTanpaData(QWidget *parent)
{
    return new PesanKosong(QStringLiteral("inbox"), QStringLiteral("Tidak ada booking"),
                           QStringLiteral("Belum ada booking pada proyek & periode ini."), {}, 60, parent);
}

PesanKosong *kosongTakCocok(QWidget *parent)
{
    return new PesanKosong(QStringLiteral("search_off"), QStringLiteral("Tidak ada yang cocok"),
                           QStringLiteral("Ubah kata kunci atau filter status."), {}, 60, parent);
}

// ---------------------------------------------------------------------------------------------
// Columns

const QList<Kolom> &semuaKolom()
{
    // Built on the first call and shared from then on. The order equals that of the enum, so a
    // column's position is also int(Kolom): status is 6 in both. BarisBooking::_tataPill() indexes
    // by that value and would place the pill in the wrong cell if the two orders differed.
    static const QList<Kolom> k{Kolom::tanggal,   Kolom::konsumen, Kolom::unit,  Kolom::marketing,
                                Kolom::caraBayar, Kolom::total,    Kolom::status};
    return k;
}

int bobot(Kolom k)
{
    // The weights add up to 20 (3+4+3+3+2+3+2). There is no default branch, so a compiler with
    // switch warnings on can point here when a column is added; the return below covers values
    // outside the enum.
    switch (k) {
    case Kolom::konsumen:
        return 4;
    case Kolom::caraBayar:
    case Kolom::status:
        return 2;
    case Kolom::tanggal:
    case Kolom::unit:
    case Kolom::marketing:
    case Kolom::total:
        return 3;
    }
    return 1;
}

QString judulLebar(Kolom k)
{
    switch (k) {
    case Kolom::tanggal:
        return QStringLiteral("NO. BOOKING");
    case Kolom::konsumen:
        return QStringLiteral("KONSUMEN");
    case Kolom::unit:
        return QStringLiteral("UNIT");
    case Kolom::marketing:
        return QStringLiteral("MARKETING");
    case Kolom::caraBayar:
        return QStringLiteral("CARA BAYAR");
    case Kolom::total:
        return QStringLiteral("TOTAL");
    case Kolom::status:
        return QStringLiteral("STATUS");
    }
    return {};
}

QString labelSempit(Kolom k)
{
    switch (k) {
    case Kolom::tanggal:
        return QStringLiteral("Tanggal");
    case Kolom::konsumen:
        return QStringLiteral("Konsumen");
    case Kolom::unit:
        return QStringLiteral("Unit");
    case Kolom::marketing:
        return QStringLiteral("Marketing");
    case Kolom::caraBayar:
        return QStringLiteral("Cara bayar");
    case Kolom::total:
        return QStringLiteral("Total");
    case Kolom::status:
        return QStringLiteral("Status");
    }
    return {};
}

// Cells touch without gaps and are not rounded, so no error builds up towards the right. An inner
// width of 684 gives 136.8 to weight 4, 102.6 to weight 3 and 68.4 to weight 2. Room between texts
// has to be taken off by the caller, with kJarakSel.
QList<QRectF> tataKolom(const QRectF &dalam)
{
    int jumlah = 0;
    for (Kolom k : semuaKolom())
        jumlah += bobot(k);
    QList<QRectF> hasil;
    qreal x = dalam.left();
    for (Kolom k : semuaKolom()) {
        const qreal w = dalam.width() * bobot(k) / jumlah;
        hasil.append(QRectF(x, dalam.top(), w, dalam.height()));
        x += w;
    }
    return hasil;
}

// ---------------------------------------------------------------------------------------------
// BarisJudulTabel

BarisJudulTabel::BarisJudulTabel(Kolom kolom, bool turun, std::function<void(Kolom)> onKlik, QWidget *parent)
    : QWidget(parent)
    , _kolom(kolom)
    , _turun(turun)
    , _onKlik(std::move(onKlik))
    , _putar(this, motion::kDurasiSwitchMs, turun ? 0 : 1)
{
    setObjectName(QStringLiteral("booking.judulTabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and headings would not
    // light up under a resting pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarisJudulTabel::setUrut(Kolom kolom, bool turun)
{
    // Setting the state already shown starts no animation and no repaint.
    if (kolom == _kolom && turun == _turun)
        return;
    // The turn is animated only when the arrow stays under its heading. On another column it takes
    // its final direction at once, since a turn there would suggest that this column had been
    // sorted the other way before.
    if (kolom == _kolom)
        _putar.ke(turun ? 0 : 1);
    else
        _putar.setel(turun ? 0 : 1);
    _kolom = kolom;
    _turun = turun;
    update();
}

// The side margins of 18 match those of the rows and loading rows; changing one alone would shift
// headings against their cells. The bottom pixel is left to the hairline. A column missing from
// semuaKolom() yields an empty rectangle, because value() accepts the index -1.
QRectF BarisJudulTabel::rectSel(Kolom k) const
{
    const QList<QRectF> r = tataKolom(QRectF(rect()).adjusted(18, 0, -18, -1));
    return r.value(int(semuaKolom().indexOf(k)));
}

void BarisJudulTabel::klik(Kolom k)
{
    // The callback runs from a copy, because the handler may delete this widget and with it the
    // member. Nothing of the widget is used after the call.
    const std::function<void(Kolom)> f = _onKlik;
    if (f)
        f(k);
}

QSize BarisJudulTabel::sizeHint() const
{
    return {720, HeaderTabel::tinggiUntuk(Tema::aktif().data().skala)};
}

// Each heading is widened by 4 on both sides, so neighbours overlap in a band 8 wide, where the
// left one wins. At a width of 720 the first border lies at 120.6; a pointer at 122 is inside both
// widened cells and gives 0. The result is -1 outside the headings.
int BarisJudulTabel::_kolomDi(const QPointF &p) const
{
    for (int i = 0; i < semuaKolom().size(); ++i)
        if (rectSel(semuaKolom().at(i)).adjusted(-4, 0, 4, 0).contains(p))
            return i;
    return -1;
}

void BarisJudulTabel::mouseMoveEvent(QMouseEvent *e)
{
    const int i = _kolomDi(e->position());
    if (i != _hover) {
        _hover = i;
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void BarisJudulTabel::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    _hover = -1;
    update();
}

void BarisJudulTabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        _tekan = _kolomDi(e->position());
}

void BarisJudulTabel::mouseReleaseEvent(QMouseEvent *e)
{
    // The pressed heading is forgotten before klik() runs, because the handler may delete the
    // widget. A click counts only if press and release fall on the same heading, so dragging away
    // cancels it.
    const int tekan = _tekan;
    _tekan = -1;
    if (e->button() == Qt::LeftButton && tekan >= 0 && _kolomDi(e->position()) == tekan)
        klik(semuaKolom().at(tekan));
}

void BarisJudulTabel::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath bentuk;
    // The shape reaches one pixel below the widget, so its lower edge is clipped and the bar meets
    // the first row without a seam.
    bentuk.moveTo(r.left(), r.bottom() + 1);
    bentuk.lineTo(r.left(), r.top() + kRadius);
    bentuk.arcTo(QRectF(r.left(), r.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    bentuk.lineTo(r.right() - kRadius, r.top());
    bentuk.arcTo(QRectF(r.right() - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    bentuk.lineTo(r.right(), r.bottom() + 1);
    bentuk.closeSubpath();
    p.fillPath(bentuk, t.permukaan);
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), t.garis); // the last pixel row

    const QFont f = fontJudul();
    const QFontMetricsF fm(f);
    constexpr qreal kMark = 13;
    for (int i = 0; i < semuaKolom().size(); ++i) {
        const Kolom k = semuaKolom().at(i);
        const QRectF sel = rectSel(k);
        const bool aktif = k == _kolom;
        const bool kanan = k == Kolom::total;
        if (i == _hover) {
            QPainterPath h;
            // The highlight extends 4 to the left only; on the right the cell already holds its
            // empty gap.
            h.addRoundedRect(sel.adjusted(-4, 6, 0, -6), 6, 6);
            p.fillPath(h, t.isian);
        }
        // Room for the heading after the right gap, the space of 2 and the mark: a cell of 102.6
        // leaves 75.6. Longer headings are shortened, so the mark always stays inside the cell.
        const qreal ruang = sel.width() - kJarakSel - 2 - kMark;
        const QString judul = fm.elidedText(judulLebar(k), Qt::ElideRight, std::max<qreal>(0, ruang));
        const qreal lebar = fm.horizontalAdvance(judul);
        // For the total column, text and mark are pushed right until the mark ends at kJarakSel
        // from the cell's edge, which is where the right-aligned amounts in the rows end.
        const qreal x = kanan ? sel.right() - kJarakSel - kMark - 2 - lebar : sel.left();
        p.setFont(f);
        p.setPen(aktif ? t.aksen : t.teksRedup);
        // The extra pixel keeps a fractional text width from cutting the last letter.
        p.drawText(QRectF(x, sel.top(), lebar + 1, sel.height()), Qt::AlignLeft | Qt::AlignVCenter, judul);
        const QRectF tanda(x + lebar + 2, sel.center().y() - kMark / 2, kMark, kMark);
        if (aktif) {
            p.save();
            // The origin moves to the centre of the mark so that it turns in place: 0 gives 0
            // degrees, 0.5 gives 90 and 1 gives 180, pointing up. The surrounding save and restore
            // keep the later headings unrotated.
            p.translate(tanda.center());
            p.rotate(180 * _putar.nilai());
            lukisIkonMaterial(p, QRectF(-kMark / 2, -kMark / 2, kMark, kMark), QStringLiteral("arrow_downward"),
                              t.aksen, kMark);
            p.restore();
        } else {
            lukisIkonMaterial(p, tanda, QStringLiteral("unfold_more"), alfa(t.teksRedup, t.teksRedup.alphaF() * 0.55),
                              kMark);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// HeaderTabel

HeaderTabel::HeaderTabel(QWidget *isi, int tepi, int tinggi, QWidget *parent)
    : QWidget(parent)
    , _isi(isi)
    , _tepi(tepi)
    , _tinggi(tinggi)
{
    setObjectName(QStringLiteral("booking.headerTabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(_tinggi);
    // Makes the strip the owner of the content. Its position is set by the first resize event.
    if (_isi)
        _isi->setParent(this);
}

void HeaderTabel::setIsi(QWidget *isi)
{
    if (isi == _isi)
        return;
    // Deleted through the event loop, not at once, because the replacement may have been triggered
    // by a click handler that is still running inside the old content.
    if (_isi)
        _isi->deleteLater();
    _isi = isi;
    if (_isi) {
        _isi->setParent(this);
        // setParent() leaves a widget hidden, so content put into a strip already on screen has to
        // be shown explicitly.
        _isi->show();
    }
    _tata();
}

void HeaderTabel::setTepi(int tepi)
{
    if (tepi == _tepi)
        return;
    _tepi = tepi;
    _tata();
}

void HeaderTabel::setTinggi(int tinggi)
{
    if (tinggi == _tinggi)
        return;
    _tinggi = tinggi;
    setFixedHeight(_tinggi);
    _tata();
}

int HeaderTabel::tinggiUntuk(qreal skala)
{
    // Rounded to the nearest pixel: scale 1 gives 44, scale 1.25 gives 47.5 and so 48.
    // BarisJudulTabel::sizeHint() uses the same formula, which keeps bar and strip equally high.
    return int(std::lround(14 * skala + 30));
}

void HeaderTabel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void HeaderTabel::_tata()
{
    // A strip narrower than its two margins gives the content width 0: width 30 with margins of 20
    // would otherwise come to -10.
    if (_isi)
        _isi->setGeometry(_tepi, 0, std::max(0, width() - 2 * _tepi), _tinggi);
}

// ---------------------------------------------------------------------------------------------
// BarisBooking

BarisBooking::BarisBooking(BookingRingkas baris, bool terakhir, std::function<void()> onTap, QWidget *parent)
    : KontrolKlik(parent)
    , _baris(std::move(baris))
    , _terakhir(terakhir)
    , _onTap(std::move(onTap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // An invalid colour serves as the sign for an unreadable status colour. The pill then gets the
    // theme's own entry instead of a fixed colour.
    const QColor c = warnaHex(_baris.statusWarna, QColor());
    _pill = new Pill(_baris.statusLabel, c.isValid() ? WarnaTema(c) : WarnaTema(&Tok::teksRedup), this);
    // Lets hover and clicks on the pill reach the row beneath it.
    _pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Provisional, taken from the row's own width. _ikutiSempit() replaces it with the window's
    // answer on resize and show.
    _sempit = Layar::sempitLebar(width());
}

QColor BarisBooking::warnaStatus() const
{
    return warnaHex(_baris.statusWarna, Tok::aktif().teksRedup);
}

BarisBooking::Sel BarisBooking::sel(Kolom k) const
{
    const BookingRingkas &b = _baris;
    switch (k) {
    case Kolom::tanggal:
        return {b.nomor, b.tanggal ? dmy(b.tanggal->date()) : QString()};
    case Kolom::konsumen:
        return {b.konsumen, b.telepon};
    case Kolom::unit:
        return {b.blok + QStringLiteral(" · ") + b.cluster, gabungIsi({b.tipe, b.tag}, QStringLiteral(" · "))};
    case Kolom::marketing:
        return {b.marketing, b.koordinator};
    case Kolom::caraBayar:
        return {b.caraBayar, {}};
    case Kolom::total:
        return {rupiah(b.harga), {}};
    case Kolom::status:
        return {b.statusLabel, {}};
    }
    return {};
}

// paintEvent() picks these lines by position (0 number, 1 customer, 2 unit, 3 total), so their
// order must not change.
QStringList BarisBooking::teksKartu() const
{
    QString unit = _baris.blok + QStringLiteral(" · ") + _baris.cluster;
    if (_baris.tanggal)
        unit += QStringLiteral("  ·  ") + dmy(_baris.tanggal->date());
    return {_baris.nomor, _baris.konsumen, unit, rupiah(_baris.harga)};
}

QSize BarisBooking::sizeHint() const
{
    return {720, heightForWidth(720)};
}

// Adds up the same parts that paintEvent() draws; `w` plays no role, since lines are shortened and
// never wrapped. Wide, with lines of 17 and 15 and a pill of 22: 12 + 32 + 12 = 56. Narrow, with a
// first line of 15, a customer line of 18 and the same pill: 12 + 22 + 4 + 18 + 2 + 17 + 12 = 87.
int BarisBooking::heightForWidth(int w) const
{
    const qreal pil = _pill->sizeHint().height();
    (void)w;
    if (Layar::sempit(this)) {
        const qreal h1 = std::max(tinggi(Tema::aktif().fontPx(12, 600)), pil);
        const qreal h3 = std::max(tinggi(fontBawah()), tinggi(fontAtas()));
        return int(12 + h1 + 4 + tinggi(fontAtas(14.5)) + 2 + h3 + 12);
    }
    const qreal isi = std::max(tinggi(fontAtas()) + tinggi(fontBawah()), pil);
    return int(12 + isi + 12);
}

void BarisBooking::diklik()
{
    const std::function<void()> f = _onTap;
    if (f)
        f();
}

void BarisBooking::_ikutiSempit()
{
    const bool s = Layar::sempit(this);
    if (s != _sempit) {
        _sempit = s;
        // Card and row differ in height, so the layout has to ask heightForWidth() again. The pill
        // is placed on each call, because its position also depends on the width.
        updateGeometry();
    }
    _tataPill();
}

void BarisBooking::resizeEvent(QResizeEvent *e)
{
    KontrolKlik::resizeEvent(e);
    _ikutiSempit();
}

void BarisBooking::showEvent(QShowEvent *e)
{
    KontrolKlik::showEvent(e);
    _ikutiSempit();
}

void BarisBooking::_tataPill()
{
    const QSize ps = _pill->sizeHint();
    if (_sempit) {
        const qreal h1 = std::max<qreal>(tinggi(Tema::aktif().fontPx(12, 600)), ps.height());
        // Right-aligned at the card's margin and centred in the first line: in a card 360 wide, a
        // pill of 80 starts at 266.
        _pill->setGeometry(width() - 14 - ps.width(), int(12 + (h1 - ps.height()) / 2), ps.width(), ps.height());
        return;
    }
    const QRectF sel = tataKolom(QRectF(rect()).adjusted(18, 12, -18, -12)).value(int(Kolom::status));
    // The pill starts 14 into its cell and is limited to what remains: a cell of 68.4 leaves 54,
    // so a pill that wants 80 is narrowed to 54.
    const int w = std::min(ps.width(), std::max(0, int(sel.width()) - 14));
    _pill->setGeometry(int(sel.left()) + 14, int(sel.center().y() - ps.height() / 2.0), w, ps.height());
}

void BarisBooking::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisBingkai(p, rect(), _terakhir, hover());
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont fa = fontAtas();
    const QFont fb = fontBawah();
    const qreal ha = tinggi(fa);
    const qreal hb = tinggi(fb);

    if (_sempit) {
        const QRectF dalam = QRectF(rect()).adjusted(14, 12, -14, -12);
        const QFont fn = Tema::aktif().fontPx(12, 600);
        const qreal h1 = std::max<qreal>(tinggi(fn), _pill->height());
        const QStringList k = teksKartu();
        lukisElide(p, QRectF(dalam.left(), dalam.top(), dalam.width() - _pill->width() - 8, h1), k.at(0), fn,
                   t.teksSekunder);
        const QFont fk = fontAtas(14.5);
        const qreal y2 = dalam.top() + h1 + 4;
        lukisElide(p, QRectF(dalam.left(), y2, dalam.width(), tinggi(fk)), k.at(1), fk, t.teks);
        const qreal y3 = y2 + tinggi(fk) + 2;
        const qreal h3 = std::max(ha, hb);
        p.setFont(fa);
        // The total is measured first and drawn in full; the unit line gets what is left minus a
        // gap of 10 and is the one that is shortened.
        const qreal lebarTotal = std::ceil(lebarTeksAngkaTetap(fa, k.at(3)));
        p.setPen(t.teks);
        lukisTeksAngkaTetap(p, QRectF(dalam.right() - lebarTotal, y3, lebarTotal, h3), Qt::AlignRight | Qt::AlignBottom,
                            k.at(3));
        lukisElide(p, QRectF(dalam.left(), y3, dalam.width() - lebarTotal - 10, h3), k.at(2), fb, t.teksRedup,
                   Qt::AlignLeft | Qt::AlignBottom);
        return;
    }

    const QRectF dalam = QRectF(rect()).adjusted(18, 12, -18, -12);
    const QList<QRectF> kolom = tataKolom(dalam);
    for (int i = 0; i < semuaKolom().size(); ++i) {
        const Kolom k = semuaKolom().at(i);
        const QRectF r = kolom.at(i).adjusted(0, 0, -kJarakSel, 0);
        const Sel s = sel(k);
        switch (k) {
        case Kolom::caraBayar:
            lukisElide(p, r, s.atas, Tema::aktif().fontPx(13), t.teksSekunder);
            break;
        case Kolom::total:
            p.setFont(fa);
            p.setPen(t.teks);
            lukisTeksAngkaTetap(p, r, Qt::AlignRight | Qt::AlignVCenter, s.atas);
            break;
        case Kolom::status:
            break; // the pill
        default: {
            // Centres the lines as one block. In a cell centred at 28, lines of 17 and 15 start at
            // 12, while a 17 line alone starts at 19.5.
            const qreal h = s.bawah.isEmpty() ? ha : ha + hb;
            const qreal y = r.center().y() - h / 2;
            lukisElide(p, QRectF(r.left(), y, r.width(), ha), s.atas, fa, t.teks);
            if (!s.bawah.isEmpty())
                lukisElide(p, QRectF(r.left(), y + ha, r.width(), hb), s.bawah, fb, t.teksRedup);
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// BarisMemuat

BarisMemuat::BarisMemuat(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("booking.barisMemuat"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _denyut.setDuration(1800);
    _denyut.setStartValue(0.45);
    _denyut.setKeyValueAt(0.5, 1.0);
    _denyut.setEndValue(0.45);
    // Loops without end. Start and end value are equal, so the opacity does not jump when a round
    // begins again.
    _denyut.setLoopCount(-1);
    connect(&_denyut, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _opasitas = v.toReal();
        update();
    });
}

QSize BarisMemuat::sizeHint() const
{
    if (Layar::sempit(this))
        return {320, 16 + 11 * 3 + 8 * 2 + 16};
    return {720, 16 + 11 + 16};
}

void BarisMemuat::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Whether the window is narrow may read differently once the row is in it, so the layout is
    // asked to fetch sizeHint() again: 81 high when narrow, 43 when wide.
    updateGeometry();
    _denyut.start();
}

void BarisMemuat::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Keeps a hidden row from going on ticking and asking for repaints.
    _denyut.stop();
}

void BarisMemuat::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.fillRect(rect(), t.permukaan);
    p.setRenderHint(QPainter::Antialiasing);
    // Set after the surface is filled, so only the bars pulse and the background stays solid.
    p.setOpacity(_opasitas);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    const QRectF dalam = QRectF(rect()).adjusted(18, 16, -18, -16);
    if (Layar::sempit(this)) {
        qreal y = dalam.top();
        for (qreal w : {90.0, 180.0, 130.0}) {
            p.drawRoundedRect(QRectF(dalam.left(), y, std::min(w, dalam.width()), 11), 6, 6);
            y += 11 + 8;
        }
        return;
    }
    const QList<QRectF> kolom = tataKolom(dalam);
    for (int i = 0; i < kolom.size(); ++i) {
        // Bars stop before the cell's right gap: in a row 720 wide the customer bar is 124.8
        // instead of 140, and the payment bar 56.4 instead of 80. Cells narrower than the gap give
        // a negative value, which the next statement raises to 0.
        const qreal w =
            std::min<qreal>(semuaKolom().at(i) == Kolom::konsumen ? 140 : 80, kolom.at(i).width() - kJarakSel);
        p.drawRoundedRect(QRectF(kolom.at(i).left(), kolom.at(i).center().y() - 5.5, std::max<qreal>(0, w), 11), 6, 6);
    }
}

} // namespace lotwise::booking
