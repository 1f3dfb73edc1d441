/*
 * Draws and lays out the building blocks of the app's forms: pills and chips, cards with a head,
 * rows that stack, steppers, segment switches, and fields that open a picker or a calendar.
 * Stepper2, ChipPil, SegmenPil and DateField do not change their own value on input: a click works
 * out the new choice and hands it to the callback, and the owner shows it through setNilai or
 * setDipilih, or builds the widget anew. Panel, BarisForm and DeretUbin remember their last
 * arrangement and look at the window again on resize and show. Paddings used in a paintEvent
 * return as sums in the size hints, so the two change together.
 */
#include "widgets/form_parts.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include "ikon.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/motion.h"
#include "widgets/tata_kartu.h"

namespace lotwise {

namespace {

QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// The width is fractional. The size hints built on it round up, because a width rounded down would
// cut the last glyph.
qreal lebarTeks(const QFont &f, const QString &s)
{
    return QFontMetricsF(f).horizontalAdvance(s);
}

} // namespace

// Reads RRGGBB, or eight digits with the alpha first, with or without a '#'. "#1E88E5" becomes
// "FF1E88E5" and gives red 30, green 136, blue 229, alpha 255.
QColor warnaHex(const QString &teks, const QColor &cadangan)
{
    QString s = teks;
    // One '#' is removed wherever it stands; a second one stays in the text, makes the conversion
    // fail and so leads to cadangan.
    const qsizetype pagar = s.indexOf(QLatin1Char('#'));
    if (pagar >= 0)
        s.remove(pagar, 1);
    // Six digits carry no alpha. Without the prefix the top byte would be 0 and the colour fully
    // transparent.
    if (s.size() == 6)
        s.prepend(QStringLiteral("FF"));
    bool ok = false;
    const quint64 n = s.toULongLong(&ok, 16);
    if (!ok || s.isEmpty())
        return cadangan;
    // QColor takes the alpha last although the text has it first: "80FF0000" is red 255 with alpha
    // 128.
    return QColor(int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF), int((n >> 24) & 0xFF));
}

// ---------------------------------------------------------------------------------------------
// Pill

Pill::Pill(const QString &teks, std::optional<WarnaTema> warna, QWidget *parent)
    : QWidget(parent)
    , _teks(teks)
    , _warna(std::move(warna))
{
    // Fixed both ways: a layout gives the pill exactly its sizeHint, so the ellipsis in paintEvent
    // appears only where something else forces a smaller width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Pill::warna() const
{
    // Without a colour of its own the pill asks the theme at the time of the call, so the next
    // repaint after a theme change picks up the new colour.
    return _warna ? _warna->warna() : Tok::aktif().aksenTeks;
}

QFont Pill::_font() const
{
    return fontPx(11.5, 600);
}

QSize Pill::sizeHint() const
{
    // The 20 covers the 8 px inset that paintEvent leaves on both sides of the text, plus 4 px to
    // spare.
    const QFontMetricsF fm(_font());
    return {int(std::ceil(fm.horizontalAdvance(_teks))) + 20, int(std::ceil(fm.height())) + 6};
}

void Pill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor w = warna();
    // The half-pixel inset keeps the antialiased edge inside the widget instead of clipping it at
    // the border.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // The tint scales with the colour's own alpha: an opaque colour gives 0.12, one at half
    // opacity 0.06.
    p.setBrush(alfa(w, 0.12 * w.alphaF()));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(_font());
    p.setPen(w);
    // The extra pixel tolerates rounding, so that a text that just fits is not given an ellipsis.
    p.drawText(QRectF(rect()).adjusted(8, 0, -8, 0), Qt::AlignCenter,
               QFontMetricsF(_font()).elidedText(_teks, Qt::ElideRight, width() - 16 + 1));
}

// ---------------------------------------------------------------------------------------------
// TagChip

TagChip::TagChip(const UnitTag &tag, QWidget *parent)
    : QWidget(parent)
    , _tag(tag)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor TagChip::warna() const
{
    // The tag keeps its colour as text; where that cannot be read as hexadecimal the theme's aksen
    // takes its place.
    return warnaHex(_tag.warna, Tok::aktif().aksen);
}

QColor TagChip::warnaTeks() const
{
    const QColor w = warna();
    // The background is a 16% tint of the same colour, so text in the plain tag colour would stand
    // out little. It is moved towards white in a dark theme and towards black in a light one.
    return Tema::aktif().gelap() ? campur(w, Qt::white, 0.5) : campur(w, Qt::black, 0.45);
}

QSize TagChip::sizeHint() const
{
    const QFontMetricsF fm(fontPx(11, 600));
    // The 16 is the 6 px inset of paintEvent on both sides plus 4 px to spare.
    return {int(std::ceil(fm.horizontalAdvance(_tag.judul))) + 16, int(std::ceil(fm.height())) + 6};
}

void TagChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(warna(), 0.16));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QFont f = fontPx(11, 600);
    p.setFont(f);
    p.setPen(warnaTeks());
    p.drawText(QRectF(rect()).adjusted(6, 0, -6, 0), Qt::AlignCenter,
               QFontMetricsF(f).elidedText(_tag.judul, Qt::ElideRight, width() - 12 + 1));
}

// ---------------------------------------------------------------------------------------------
// Panel

Panel::Panel(const IsiPanel &isi, QWidget *parent)
    : Kartu(parent)
    , _isi(isi)
{
    _lapis = new QVBoxLayout(this);
    _lapis->setSpacing(_isi.jarak);
    // Icon, subtitle and action all live in the head, and the head exists only with a title: an
    // IsiPanel with an empty judul shows none of them.
    if (!_isi.judul.isEmpty()) {
        _kepala = new QWidget(this);
        _kepala->setObjectName(QStringLiteral("kepalaPanel"));
        auto *h = new QHBoxLayout(_kepala);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        if (!_isi.ikon.isEmpty())
            h->addWidget(new IkonLabel(_isi.ikon, 22, &Tok::aksenTeks, _kepala), 0, Qt::AlignTop);
        auto *teks = new QVBoxLayout;
        teks->setSpacing(2);
        GayaTeksTema gj;
        gj.ukuran = GayaTeks::dari(Teks::TitleMedium).ukuran;
        gj.bobot = GayaTeks::dari(Teks::TitleMedium).bobot;
        gj.barisMaks = 2; // beside a wide action the title wraps rather than being cut
        gj.kataUtuh = true;
        teks->addWidget(new TeksTema(_isi.judul, gj, _kepala));
        if (!_isi.subjudul.isEmpty()) {
            GayaTeksTema gs;
            gs.ukuran = 12.5;
            gs.warna = &Tok::teksSekunder;
            gs.barisMaks = 2;
            teks->addWidget(new TeksTema(_isi.subjudul, gs, _kepala));
        }
        // The stretch gives the text the free width, which keeps the action at the right edge.
        h->addLayout(teks, 1);
        // Both layouts are kept because _letakkanAksi moves the action between them later.
        _barisKepala = h;
        _teksKepala = teks;
        if (_isi.aksi) {
            _isi.aksi->setParent(_kepala);
            // Maximum lets the layout squeeze the action below its size hint but not widen it
            // beyond that.
            _isi.aksi->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            h->addWidget(_isi.aksi, 0, Qt::AlignVCenter);
        }
        _lapis->addWidget(_kepala);
        _lapis->addSpacing(4);
    }
    // The panel becomes the parent of the given widgets, so they are deleted together with it.
    // They stand below the head in list order.
    for (QWidget *w : std::as_const(_isi.anak)) {
        w->setParent(this);
        _lapis->addWidget(w);
    }
    // Sets the padding before the first layout. The window may not be the final one yet at this
    // point, which is why resizeEvent and showEvent run it again.
    _tata();
}

QSize Panel::minimumSizeHint() const
{
    // An action that would like 180 px and can shrink to 60 adds 120 px to the minimum width here.
    QSize s = Kartu::minimumSizeHint();
    // In a wide window the head's action keeps its whole size: a row of cards too narrow for it
    // stacks them instead (only a narrow window scales the action down).
    if (_isi.aksi && _kepala && !Layar::sempit(this))
        s.rwidth() += std::max(0, _isi.aksi->sizeHint().width() - _isi.aksi->minimumSizeHint().width());
    return s;
}

// Moves the action between its place at the right of the title and a line of its own under the
// title. It does nothing when there is no action, no head, or the action is already in the wanted
// place.
void Panel::_letakkanAksi(bool bawah)
{
    if (!_isi.aksi || !_barisKepala || bawah == _aksiBawah)
        return;
    _aksiBawah = bawah;
    // Only one of the two layouts holds the action, and removing it from the other has no effect.
    // It has to come out first: only then is the spacing the last item of _teksKepala, where the
    // way back to the row looks for it.
    _barisKepala->removeWidget(_isi.aksi);
    _teksKepala->removeWidget(_isi.aksi);
    if (bawah) {
        _teksKepala->addSpacing(8);
        // Left alignment keeps the action at its own width; without it the column would offer it
        // the full width.
        _teksKepala->addWidget(_isi.aksi, 0, Qt::AlignLeft);
    } else {
        // The spacing added under the title goes with it.
        if (QLayoutItem *jarak = _teksKepala->itemAt(_teksKepala->count() - 1); jarak && jarak->spacerItem())
            delete _teksKepala->takeAt(_teksKepala->count() - 1);
        _barisKepala->addWidget(_isi.aksi, 0, Qt::AlignVCenter);
    }
}

void Panel::_tata()
{
    const bool sempit = Layar::sempit(this);
    if (_isi.aksiDiBawahSaatSempit)
        _letakkanAksi(sempit);
    const int r = ruangUntuk(_isi.ruang, sempit);
    // This runs on each resize, and new margins start another layout pass, so they are set only
    // when the padding differs from the one in force.
    if (r == _ruangAktif)
        return;
    _ruangAktif = r;
    _lapis->setContentsMargins(r, r, r, r);
}

void Panel::resizeEvent(QResizeEvent *e)
{
    Kartu::resizeEvent(e);
    _tata();
}

void Panel::showEvent(QShowEvent *e)
{
    Kartu::showEvent(e);
    _tata();
}

// ---------------------------------------------------------------------------------------------
// BarisForm

TeksTema *judulBagianForm(const QString &teks, QWidget *parent)
{
    return new TeksTema(teks.toUpper(), GayaTeksTema::dengan(11, 700, &Tok::teksRedup), parent);
}

BarisForm::BarisForm(const QList<QWidget *> &anak, const QList<int> &flex, QWidget *parent)
    : QWidget(parent)
    , _anak(anak)
    , _flex(flex)
{
    _lapis = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::as_const(_anak))
        w->setParent(this);
    _bertumpuk = !Layar::sempit(this); // force the first layout
    _tata();
}

namespace {

// Used both as the layout's spacing and in the width sums below. If the two differed, the computed
// shares would no longer add up to the row's width.
constexpr int kJarakBarisForm = 12;

// A widget without a layout may report a hint of -1, and a width fixed by the caller shows only in
// minimumWidth(), so the larger of the two counts.
int lebarMinimum(const QWidget *w)
{
    return std::max(w->minimumSizeHint().width(), w->minimumWidth());
}

} // namespace

// Example: width 424, three children with weights 1, 1, 2 and minimums 150, 50, 50. After two gaps
// 400 px remain; the first child's share of 100 is below 150, so it keeps 150. The other 250 px
// are split 1 to 2 into 83 and 166.
QList<int> BarisForm::_lebarSejajar(int lebar) const
{
    // Each child its flex share of the width; a child whose share is below its minimum width
    // keeps its minimum, and the others share what is left by their weights.
    const qsizetype n = _anak.size();
    // -1 marks a child whose width is still open.
    QList<int> hasil(n, -1);
    // Can fall below zero in a very narrow row or after several minimums are taken off; the
    // divisions below therefore use at least 0.
    int sisa = lebar - kJarakBarisForm * static_cast<int>(std::max<qsizetype>(0, n - 1));
    for (bool ubah = true; ubah;) {
        ubah = false;
        int jumlahFlex = 0;
        for (qsizetype i = 0; i < n; ++i)
            if (hasil[i] < 0)
                jumlahFlex += i < _flex.size() && _flex[i] > 0 ? _flex[i] : 1;
        for (qsizetype i = 0; i < n && jumlahFlex > 0; ++i) {
            if (hasil[i] >= 0)
                continue;
            const int f = i < _flex.size() && _flex[i] > 0 ? _flex[i] : 1;
            const int m = lebarMinimum(_anak[i]);
            // The product is formed in 64 bits so that a wide row with a large weight cannot
            // overflow int.
            if (qint64(std::max(0, sisa)) * f / jumlahFlex < m) {
                hasil[i] = m;
                sisa -= m;
                ubah = true;
                // Taking out one child changes the remainder and the sum of weights for the
                // others, including those already checked, so the round starts again. Each repeat
                // settles one more child, which bounds the number of rounds.
                break;
            }
        }
    }
    // What is still open now gets at least its minimum from its share. The division rounds down,
    // so the sum may miss the width by a few pixels.
    int jumlahFlex = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (hasil[i] < 0)
            jumlahFlex += i < _flex.size() && _flex[i] > 0 ? _flex[i] : 1;
    for (qsizetype i = 0; i < n; ++i)
        if (hasil[i] < 0)
            hasil[i] = int(qint64(std::max(0, sisa)) * (i < _flex.size() && _flex[i] > 0 ? _flex[i] : 1) /
                           std::max(1, jumlahFlex));
    return hasil;
}

bool BarisForm::_muatSejajar(int lebar) const
{
    // Two children with minimums 150 and 200 need 362 px with the gap; at 361 the row stacks.
    // Hidden children add no minimum, but their gaps are still counted.
    int perlu = kJarakBarisForm * static_cast<int>(std::max<qsizetype>(0, _anak.size() - 1));
    for (const QWidget *w : _anak)
        if (!w->isHidden())
            perlu += lebarMinimum(w);
    return perlu <= lebar;
}

void BarisForm::_tata()
{
    // Stacked in a narrow window, and where the children's minimum widths do not fit side by
    // side (their labels and figures would be cut).
    const bool sempit = Layar::sempit(this) || (width() > 0 && !_muatSejajar(width()));
    // The layout is refilled only when the arrangement flips, or on the first run, when it is
    // still empty.
    if (sempit != _bertumpuk || _lapis->count() != _anak.size()) {
        _bertumpuk = sempit;
        // Deletes the layout items, not the widgets, which remain children of the row and are
        // added again below.
        while (_lapis->count() > 0)
            delete _lapis->takeAt(0);
        _lapis->setDirection(sempit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        _lapis->setSpacing(sempit ? 14 : kJarakBarisForm);
        for (int i = 0; i < _anak.size(); ++i) {
            const int f = sempit ? 0 : (i < _flex.size() && _flex[i] > 0 ? _flex[i] : 1);
            if (!sempit) {
                // With Ignored the child's size hint no longer influences the width, which leaves
                // the stretch factors as the only measure.
                QSizePolicy sp = _anak[i]->sizePolicy();
                sp.setHorizontalPolicy(QSizePolicy::Ignored);
                _anak[i]->setSizePolicy(sp);
            }
            // Side by side, the children share a top edge at their own heights; stacked, they take
            // the full width.
            _lapis->addWidget(_anak[i], f, sempit ? Qt::Alignment() : Qt::AlignTop);
        }
    }
    if (_bertumpuk || width() <= 0)
        return;
    // The shares as stretch factors in pixels: the children ignore their size hints, so the row
    // divides its width exactly by these.
    const QList<int> lebar = _lebarSejajar(width());
    // setStretch asks for another layout, and the LayoutRequest that follows comes back here
    // through event(). The comparison ends that circle: the second time the factors are equal and
    // nothing is set.
    bool ubah = false;
    for (int i = 0; i < _anak.size(); ++i)
        if (_lapis->stretch(i) != std::max(1, lebar[i])) {
            // At least 1, since a factor of 0 gives a widget in a QBoxLayout no part in sharing
            // out the stretch.
            _lapis->setStretch(i, std::max(1, lebar[i]));
            ubah = true;
        }
    // Places the children with the new factors at once, rather than leaving them at the old widths
    // until the next layout pass.
    if (ubah)
        _lapis->setGeometry(rect());
}

QSize BarisForm::minimumSizeHint() const
{
    // It stacks when narrower than its children side by side: the widest child's minimum.
    QSize s = QWidget::minimumSizeHint();
    // With minimums 150 and 200 this gives 200, not 362: a parent can therefore make the row
    // narrow enough to reach its stacked form.
    int w = 0;
    for (const QWidget *a : _anak)
        if (!a->isHidden())
            w = std::max(w, lebarMinimum(a));
    s.setWidth(w);
    return s;
}

bool BarisForm::event(QEvent *e)
{
    // A child's minimum may change (text size, content): the division follows before the layout
    // places them.
    if (e->type() == QEvent::LayoutRequest)
        _tata();
    return QWidget::event(e);
}

void BarisForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void BarisForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _tata();
}

// ---------------------------------------------------------------------------------------------
// DeretUbin

DeretUbin::DeretUbin(const QList<QWidget *> &ubin, const QList<int> &flex, QWidget *parent)
    : QWidget(parent)
    , _ubin(ubin)
    , _flex(flex)
{
    // Gaps are measured between the card edges: the card layout, in lines of its own making
    // (one line, or pairs), each tile at the height of the highest in its line.
    auto *tata = new TataKartu(this);
    tata->setSempit(false);
    tata->setTinggiSama(true);
    // The first tile's shadow room is used for the whole row. first() must not be called on an
    // empty list, hence the plain margins there.
    tata->setContentsMargins(_ubin.isEmpty() ? QMargins() : TataKartu::ruangBayangan(_ubin.first()));
    _lapis = tata;
    for (QWidget *w : std::as_const(_ubin)) {
        w->setParent(this);
        // The widths come from the weights (or the equal halves of a pair), not from the tiles.
        QSizePolicy sp = w->sizePolicy();
        sp.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(sp);
    }
    // Forced, because no line has been made yet whatever _berpasangan says.
    _tata(true);
}

// Lays the tiles in one weighted line in a wide window and in pairs in a narrow one. Without paksa
// it returns when that choice has not changed.
void DeretUbin::_tata(bool paksa)
{
    const bool sempit = Layar::sempit(this);
    if (!paksa && sempit == _berpasangan)
        return;
    _berpasangan = sempit;
    auto *tata = static_cast<TataKartu *>(_lapis);
    // Only the items are deleted; the tiles stay children of this widget and go into the new
    // lines.
    while (QLayoutItem *it = tata->takeAt(0))
        delete it;
    tata->setJarak(sempit ? 10 : 12);
    if (!sempit) {
        tata->tambahBaris(_ubin, _flex);
        return;
    }
    // Five tiles give the lines (0, 1), (2, 3) and (4), as mid() simply returns fewer at the end.
    // The weights are not used for pairs.
    for (qsizetype i = 0; i < _ubin.size(); i += 2)
        tata->tambahBaris(_ubin.mid(i, 2));
}

void DeretUbin::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void DeretUbin::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _tata();
}

// ---------------------------------------------------------------------------------------------
// InfoTile

InfoTile::InfoTile(const QString &label, const QString &nilai, bool tegas, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    GayaTeksTema gl;
    gl.ukuran = 11.5;
    gl.bobot = 500;
    gl.warna = &Tok::teksRedup;
    v->addWidget(new TeksTema(label, gl, this));
    GayaTeksTema gn;
    gn.ukuran = tegas ? 17 : 14;
    gn.bobot = tegas ? 700 : 500;
    gn.warna = tegas ? WarnaTema(&Tok::aksenTeks) : WarnaTema(&Tok::teks);
    // An empty value becomes a dash, so the tile keeps its second line. nilaiTampil() then returns
    // the dash and not the empty text it was given.
    _nilai = new TeksTema(nilai.isEmpty() ? QStringLiteral("–") : nilai, gn, this);
    _nilai->setObjectName(QStringLiteral("nilai"));
    v->addWidget(_nilai);
}

QString InfoTile::nilaiTampil() const
{
    return _nilai->teks();
}

// ---------------------------------------------------------------------------------------------
// SummaryRow

SummaryRow::SummaryRow(const QString &label, qint64 jumlah, bool tegas, std::optional<WarnaTema> warna, QWidget *parent)
    : QWidget(parent)
    , _tegas(tegas)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(16, tegas ? 14 : 11, 16, tegas ? 14 : 11);
    h->setSpacing(12);
    GayaTeksTema gl;
    gl.ukuran = tegas ? 14 : 13;
    gl.bobot = tegas ? 600 : 500;
    gl.warna = tegas ? WarnaTema(&Tok::aksenTeks) : WarnaTema(&Tok::teksSekunder);
    gl.barisMaks = 2; // beside a long amount the label wraps rather than being cut
    _label = new TeksTema(label, gl, this);
    // The label takes the free width and the amount none, which puts the amount against the right
    // edge.
    h->addWidget(_label, 1);
    GayaAngka ga;
    ga.teks = Teks::TitleMedium;
    ga.ukuran = tegas ? 18.0 : 14.0;
    ga.bobot = tegas ? 700 : 600;
    // A colour given by the caller wins over the emphasis; tegas decides only where there is none.
    ga.warna = warna ? *warna : (tegas ? WarnaTema(&Tok::aksenTeks) : WarnaTema(&Tok::teks));
    ga.align = Qt::AlignRight | Qt::AlignVCenter;
    _angka = new AngkaAnimasi(jumlah, &rupiah, this, ga);
    _angka->setObjectName(QStringLiteral("jumlah"));
    h->addWidget(_angka, 0);
}

void SummaryRow::setJumlah(qint64 jumlah)
{
    _angka->setNilai(jumlah);
}

qint64 SummaryRow::jumlah() const
{
    return _angka->nilai();
}

void SummaryRow::setTunggu(bool tunggu)
{
    _angka->setTeksTunggu(tunggu ? QStringLiteral("Rp …") : QString());
}

void SummaryRow::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_tegas ? t.aksenLembut : t.isian);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void SummaryRow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // In a narrow window the amount takes at most 45% of the window and is scaled down to fit.
    if (Layar::sempit(this)) {
        const QWidget *j = window();
        // In a window 360 px wide the amount gets at most 162 px. Together with the minimum of 0
        // and the Maximum policy, the layout may then squeeze it below its natural width.
        const int maks = int((j ? j->width() : width()) * 0.45);
        _angka->setMaximumWidth(maks);
        _angka->setMinimumWidth(0);
        _angka->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    } else {
        // QWIDGETSIZE_MAX is Qt's value for no limit: it lifts the cap set while the window was
        // narrow.
        _angka->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// ---------------------------------------------------------------------------------------------
// TeksDua

namespace {

// `teks` cut with an ellipsis to fit `lebar` when drawn with figures of equal width.
QString potongAngkaTetap(const QFont &f, const QString &teks, qreal lebar)
{
    // QFontMetricsF::elidedText would measure the figures with their normal widths, while this
    // text is drawn with equal ones, so the cut is searched for here with the matching measure.
    if (lebarTeksAngkaTetap(f, teks) <= lebar)
        return teks;
    const QString elipsis(QChar(0x2026));
    // Tries the longest beginning first: "ABCDE" is tested as "ABCD…", then "ABC…", and so on
    // until one fits.
    for (qsizetype n = teks.size() - 1; n > 0; --n) {
        // A cut behind a high surrogate would split a character in two, so that length is passed
        // over.
        if (teks.at(n - 1).isHighSurrogate())
            continue;
        const QString t = teks.left(n) + elipsis;
        if (lebarTeksAngkaTetap(f, t) <= lebar)
            return t;
    }
    // Not even one character fits beside the ellipsis, so it stands alone, even if it is itself
    // wider than lebar.
    return elipsis;
}

constexpr qreal kJarakTeksDua = 2;

} // namespace

TeksDua::TeksDua(const QString &utama, std::optional<QString> kedua, bool kanan, std::optional<WarnaTema> warnaUtama,
                 std::optional<WarnaTema> warnaKedua, QWidget *parent)
    : QWidget(parent)
    , _utama(utama)
    , _kedua(std::move(kedua))
    , _kanan(kanan)
    , _warnaUtama(std::move(warnaUtama))
    , _warnaKedua(std::move(warnaKedua))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TeksDua::setTeks(const QString &utama, std::optional<QString> kedua)
{
    // Equal texts cost neither a new layout nor a repaint, so the owner may call this on each
    // refresh.
    if (utama == _utama && kedua == _kedua)
        return;
    _utama = utama;
    _kedua = std::move(kedua);
    updateGeometry();
    update();
}

QColor TeksDua::warnaUtama() const
{
    return _warnaUtama ? _warnaUtama->warna() : Tok::aktif().teks;
}

QColor TeksDua::warnaKedua() const
{
    return _warnaKedua ? _warnaKedua->warna() : Tok::aktif().teksRedup;
}

QFont TeksDua::_fontUtama() const
{
    return fontPx(13.5, 600);
}

QFont TeksDua::_fontKedua() const
{
    // A second line with its own colour is also set heavier. This choice changes the width, so
    // sizeHint and paintEvent both take the font from here.
    return fontPx(12, _warnaKedua ? 600 : 400);
}

QSize TeksDua::sizeHint() const
{
    const QFont fu = _fontUtama(), fk = _fontKedua();
    qreal w = lebarTeksAngkaTetap(fu, _utama);
    qreal h = QFontMetricsF(fu).height();
    if (adaKedua()) {
        // The two lines are measured in different ways because they are drawn in different ways:
        // the first with figures of equal width, the second as normal text.
        w = qMax(w, lebarTeks(fk, *_kedua));
        h += kJarakTeksDua + QFontMetricsF(fk).height();
    }
    return {int(std::ceil(w)) + 1, int(std::ceil(h))};
}

QSize TeksDua::minimumSizeHint() const
{
    const QSize s = sizeHint();
    // The widget may be squeezed down to 24 px, since paintEvent cuts both lines with an ellipsis.
    // The height is not given up.
    return {qMin(s.width(), 24), s.height()};
}

void TeksDua::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont fu = _fontUtama(), fk = _fontKedua();
    const qreal hu = QFontMetricsF(fu).height();
    // Includes the gap above the second line, which is why the drawing below takes it off again.
    const qreal hk = adaKedua() ? kJarakTeksDua + QFontMetricsF(fk).height() : 0;
    // Centres the two lines as one block: with height 60 and lines of 18 and 17 px it starts at
    // 12.5. In a widget that is too low the block starts at 0, so the first line stays visible.
    const qreal atas = qMax<qreal>(0, (height() - hu - hk) / 2);
    const qreal w = width();
    const Qt::Alignment h = _kanan ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(fu);
    p.setPen(warnaUtama());
    lukisTeksAngkaTetap(p, QRectF(0, atas, w, hu), h | Qt::AlignVCenter, potongAngkaTetap(fu, _utama, w));
    if (adaKedua()) {
        p.setFont(fk);
        p.setPen(warnaKedua());
        p.drawText(QRectF(0, atas + hu + kJarakTeksDua, w, hk - kJarakTeksDua), h | Qt::AlignVCenter,
                   QFontMetricsF(fk).elidedText(*_kedua, Qt::ElideRight, w));
    }
}

// ---------------------------------------------------------------------------------------------
// Inisial

Inisial::Inisial(const QString &nama, int ukuran, QWidget *parent)
    : QWidget(parent)
    , _huruf(dariNama(nama))
    , _ukuran(qMax(1, ukuran))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

// Takes the first character of the first two words in capitals: "toko sumber rejeki" gives "TS", a
// single word one letter, and blank text nothing. Any run of white space separates words.
QString Inisial::dariNama(const QString &nama)
{
    QString huruf;
    int kata = 0;
    bool diKata = false;
    for (qsizetype i = 0; i < nama.size() && kata < 2; ++i) {
        const QChar c = nama.at(i);
        if (c.isSpace()) {
            diKata = false;
            continue;
        }
        if (diKata)
            continue;
        diKata = true;
        // Words are counted instead of the length of huruf, because one character may take two
        // code units there.
        ++kata;
        huruf += c;
        // A character outside the basic plane is two code units: keep both halves.
        if (c.isHighSurrogate() && i + 1 < nama.size() && nama.at(i + 1).isLowSurrogate())
            huruf += nama.at(i + 1);
    }
    return huruf.toUpper();
}

void Inisial::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // _ukuran is the radius, so the circle is twice as wide; the letters scale with it, 13.2 px
    // for a radius of 20.
    const QRectF r = QRectF(0, 0, 2.0 * _ukuran, 2.0 * _ukuran);
    p.setPen(Qt::NoPen);
    p.setBrush(t.aksenLembut);
    p.drawEllipse(r);
    // A name without letters leaves the plain circle.
    if (_huruf.isEmpty())
        return;
    p.setFont(fontPx(0.66 * _ukuran, 600));
    p.setPen(t.aksenTeks);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, _huruf);
}

// ---------------------------------------------------------------------------------------------
// Stepper2

namespace {

// The compact minus and plus buttons: a rounded square in permukaan with the icon in aksenTeks.
class TombolLangkah final : public KontrolKlik {
public:
    TombolLangkah(const QString &ikon, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _ikon(ikon)
        , _aksi(std::move(aksi))
    {
        setFixedSize(32, 32);
    }

protected:
    void diklik() override
    {
        if (_aksi)
            _aksi();
    }
    void changeEvent(QEvent *e) override
    {
        // The steppers enable and disable their buttons as the value reaches a limit, often with
        // the pointer still on them, so the cursor and the look follow at once.
        if (e->type() == QEvent::EnabledChange) {
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
            update();
        }
        KontrolKlik::changeEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.4);
        // Pressed wins over hover, and a disabled button shows neither.
        QColor latar = t.permukaan;
        if (isEnabled() && tekan())
            latar = t.isianKuat;
        else if (isEnabled() && hover())
            latar = campur(t.permukaan, t.isianKuat, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        lukisIkon(p, QRectF(rect()), _ikon, t.aksenTeks, 18);
    }

private:
    QString _ikon;
    std::function<void()> _aksi;
};

} // namespace

Stepper2::Stepper2(const QString &label, int nilai, int min, int maks, bool aktif, std::function<void(int)> onChanged,
                   QWidget *parent)
    : QWidget(parent)
    , _nilai(nilai)
    , _min(min)
    , _maks(maks)
    , _aktif(aktif)
    , _onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(14, 8, 8, 8);
    h->setSpacing(6);
    GayaTeksTema gl;
    gl.ukuran = 13.5;
    gl.bobot = 500;
    gl.warna = &Tok::teksSekunder;
    auto *teksLabel = new TeksTema(label, gl, this);
    teksLabel->setObjectName(QStringLiteral("label"));
    // The label is never cut: the stepper asks for its whole width (a row of fields stacks
    // when it has no room for it).
    teksLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    h->addWidget(teksLabel, 1);
    _kurang = new TombolLangkah(
        QStringLiteral("remove"), [this] { kurang(); }, this);
    _kurang->setObjectName(QStringLiteral("kurang"));
    h->addWidget(_kurang);
    GayaTeksTema gn;
    gn.ukuran = 15;
    gn.bobot = 700;
    gn.align = Qt::AlignCenter;
    _teksNilai = new TeksTema(QString(), gn, this);
    _teksNilai->setObjectName(QStringLiteral("nilai"));
    // A fixed width keeps the buttons in place as the number gains or loses digits; otherwise the
    // plus could move away under the pointer.
    _teksNilai->setFixedWidth(44);
    h->addWidget(_teksNilai);
    _tambah = new TombolLangkah(
        QStringLiteral("add"), [this] { tambah(); }, this);
    _tambah->setObjectName(QStringLiteral("tambah"));
    h->addWidget(_tambah);
    // Fills in the number and the button states, so it has to come after the number label and both
    // buttons have been made.
    _segarkan();
}

void Stepper2::_segarkan()
{
    GayaTeksTema gn = _teksNilai->gaya();
    gn.warna = _aktif ? WarnaTema(&Tok::teks) : WarnaTema(&Tok::teksRedup);
    _teksNilai->setGaya(gn);
    _teksNilai->setTeks(QString::number(_nilai));
    _kurang->setEnabled(bolehKurang());
    _tambah->setEnabled(bolehTambah());
}

// Only shows the value: _onChanged is not called, and a value outside the range is kept as it is.
void Stepper2::setNilai(int nilai)
{
    if (nilai == _nilai)
        return;
    _nilai = nilai;
    _segarkan();
}

bool Stepper2::bolehKurang() const
{
    // An empty range, with min above maks, blocks both directions. In the range 1 to 5, the value
    // 1 can only go up and 5 only down.
    return _aktif && _min <= _maks && _nilai > _min;
}

bool Stepper2::bolehTambah() const
{
    return _aktif && _min <= _maks && _nilai < _maks;
}

QColor Stepper2::warnaNilai() const
{
    return _teksNilai->gaya().warna.warna();
}

// Passes the next lower value to the callback and leaves _nilai alone; the number changes when the
// owner answers with setNilai or a new stepper. With 9 shown and maks 5 the callback gets min(8,
// 5) = 5.
void Stepper2::kurang()
{
    // Asked again here because the method can also be called from code, where no disabled button
    // stands in the way.
    if (!bolehKurang())
        return;
    // A value the caller gave above maks steps down into the range, not one below itself.
    const int baru = qMin(_nilai - 1, _maks);
    // The caller may rebuild (and so delete) this stepper from the callback: touch nothing after.
    const std::function<void(int)> f = _onChanged;
    if (f)
        f(baru);
}

void Stepper2::tambah()
{
    if (!bolehTambah())
        return;
    // The mirror of kurang(): a value below the range steps up to its start. From -3 with min 0
    // the callback gets max(-2, 0) = 0.
    const int baru = qMax(_nilai + 1, _min);
    // The copy keeps the function alive while it runs, even when the callback deletes this stepper
    // and its _onChanged with it.
    const std::function<void(int)> f = _onChanged;
    if (f)
        f(baru);
}

QSize Stepper2::sizeHint() const
{
    const QSize s = QWidget::sizeHint();
    return {qMax(s.width(), 220), qMax(s.height(), 48)};
}

void Stepper2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Tok::aktif().isian);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// ---------------------------------------------------------------------------------------------
// ChipPil

ChipPil::ChipPil(const QString &label, bool dipilih, std::function<void()> onTap, std::optional<QString> jumlah,
                 const QString &ikon, bool titik, QWidget *parent, const GayaChipPil &st)
    : KontrolKlik(parent)
    , _label(label)
    , _dipilih(dipilih)
    , _onTap(std::move(onTap))
    , _jumlah(std::move(jumlah))
    , _ikon(ikon)
    , _titik(titik)
    , _st(st)
    , _t(this, motion::kDurasiKecilMs, dipilih ? 1 : 0)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChipPil::setDipilih(bool dipilih)
{
    if (dipilih == _dipilih)
        return;
    _dipilih = dipilih;
    // _t runs between 0 and 1, and paintEvent blends its colours by that value. The label's weight
    // follows _dipilih and switches at once.
    _t.ke(dipilih ? 1.0 : 0.0);
    updateGeometry();
    update();
}

void ChipPil::klik()
{
    if (_onTap)
        _onTap();
}

void ChipPil::setAksiHapus(std::function<void()> onHapus)
{
    // Adds the cross at the right end and 22 px of width; an empty function takes both away again.
    _onHapus = std::move(onHapus);
    updateGeometry();
    update();
}

void ChipPil::hapus()
{
    if (_onHapus)
        _onHapus();
}

QRectF ChipPil::_kotakHapus() const
{
    // The box is 16 px with its right edge 14 px from the chip's: in a chip 100 wide and 32 high
    // it starts at (70, 8).
    return {width() - 14.0 - 16, height() / 2.0 - 8, 16, 16};
}

void ChipPil::mousePressEvent(QMouseEvent *e)
{
    // Whether a click removes or selects is settled at the press, since diklik() gets no position.
    // The zone reaches beyond the small cross to make it easier to hit, and event() uses the same
    // margins for the tooltip.
    _tekanHapus = _onHapus && _kotakHapus().adjusted(-6, -8, 8, 8).contains(e->position());
    KontrolKlik::mousePressEvent(e);
}

void ChipPil::diklik()
{
    if (_tekanHapus) {
        // Cleared before the action, so that a later diklik() without a mouse press before it does
        // not remove again.
        _tekanHapus = false;
        hapus();
        return;
    }
    klik();
}

bool ChipPil::event(QEvent *e)
{
    // The tooltip belongs to the cross alone; elsewhere on the chip the base class handles the
    // event.
    if (e->type() == QEvent::ToolTip && _onHapus) {
        auto *he = static_cast<QHelpEvent *>(e);
        if (_kotakHapus().adjusted(-6, -8, 8, 8).contains(he->pos())) {
            QToolTip::showText(he->globalPos(), QStringLiteral("Hapus"), this);
            return true;
        }
    }
    return KontrolKlik::event(e);
}

QFont ChipPil::_fontLabel(bool pilih) const
{
    return fontPx(_st.ukuranTeks, pilih ? _st.bobotPilih : _st.bobot);
}

QFont ChipPil::_fontJumlah() const
{
    return fontPx(_st.ukuranTeks - 1.5, 600);
}

QSize ChipPil::sizeHint() const
{
    // Measured in the weight of the selected state even when not selected, so choosing a chip does
    // not change its width and the row does not wrap anew. A 50 px label with an icon and a 10 px
    // count gives 78 + 22 + 16 = 116.
    qreal w = 14 + lebarTeks(_fontLabel(true), _label) + 14;
    if (_titik)
        w += 6 + 6;
    if (!_ikon.isEmpty())
        w += 16 + 6;
    if (_jumlah)
        w += 6 + lebarTeks(_fontJumlah(), *_jumlah);
    if (_onHapus)
        w += 6 + 16;
    return {int(std::ceil(w)), _st.tinggi};
}

void ChipPil::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The style's opacity multiplies the alpha the colour already has instead of replacing it.
    const QColor latarMati = alfa(_st.latar.warna(t), _st.latar.warna(t).alphaF() * _st.opasitasLatar);
    QColor latar = campur(latarMati, _st.latarPilih.warna(t), _t.nilai());
    if (hover() && !_dipilih)
        latar = campur(latar, t.isianKuat, 0.5);
    p.setBrush(latar);
    // The outline blends into the selected background, so it disappears as the chip becomes
    // selected.
    if (_st.garis)
        p.setPen(QPen(campur(_st.garis->warna(t), _st.latarPilih.warna(t), _t.nilai()), 1));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);

    const QColor isi = campur(_st.isi.warna(t), _st.isiPilih.warna(t), _t.nilai());
    // x moves on by 12 for the dot, 22 for the icon, and the label's width plus 6. These are the
    // steps sizeHint adds up; a change in one place needs the other.
    qreal x = 14;
    const qreal cy = r.center().y();
    if (_titik) {
        p.setPen(Qt::NoPen);
        p.setBrush(_st.warnaTitik ? _st.warnaTitik->warna(t) : isi);
        p.drawEllipse(QPointF(x + 3, cy), 3, 3);
        x += 12;
    }
    if (!_ikon.isEmpty()) {
        lukisIkon(p, QRectF(x, cy - 8, 16, 16), _ikon, isi, 16);
        x += 22;
    }
    const QFont fl = _fontLabel(_dipilih);
    p.setFont(fl);
    p.setPen(isi);
    const qreal wl = lebarTeks(fl, _label);
    p.drawText(QRectF(x, 0, wl + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    x += wl + 6;
    if (_jumlah) {
        p.setFont(_fontJumlah());
        const QColor wj = campur(t.teksRedup, alfa(_st.isiPilih.warna(t), 0.7), _t.nilai());
        p.setPen(wj);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, *_jumlah);
    }
    if (_onHapus)
        lukisIkon(p, _kotakHapus(), QStringLiteral("close"), isi, 16);
}

// ---------------------------------------------------------------------------------------------
// SegmenPil

namespace {
constexpr qreal kPadTrek = 4;
constexpr qreal kPadSegmen = 16;
} // namespace

SegmenPil::SegmenPil(const QStringList &pilihan, const QString &nilai, std::function<void(const QString &)> onChanged,
                     QWidget *parent)
    : QWidget(parent)
    , _pilihan(pilihan)
    , _nilai(nilai)
    , _onChanged(std::move(onChanged))
    , _posisi(this, motion::kDurasiSwitchMs, qreal(pilihan.indexOf(nilai)))
{
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QFont SegmenPil::_font(bool pilih) const
{
    return fontPx(13, pilih ? 600 : 500);
}

// Measured in the selected weight, so the segments keep their places when the choice changes. A
// text of 40.3 px gives 41 + 32 = 73.
QList<qreal> SegmenPil::_lebar() const
{
    QList<qreal> l;
    const QFont f = _font(true);
    for (const QString &s : _pilihan)
        l.append(std::ceil(lebarTeks(f, s)) + 2 * kPadSegmen);
    return l;
}

int SegmenPil::_tinggi() const
{
    return Layar::sempit(this) ? 44 : 38;
}

int SegmenPil::lebarAlami() const
{
    qreal w = 2 * kPadTrek;
    for (qreal x : _lebar())
        w += x;
    return int(std::ceil(w));
}

QSize SegmenPil::sizeHint() const
{
    return {lebarAlami(), _tinggi()};
}

QSize SegmenPil::minimumSizeHint() const
{
    // May be narrower than its segments: from there on the track scrolls by dragging or with the
    // wheel.
    return {qMin(lebarAlami(), 80), _tinggi()};
}

QRectF SegmenPil::rectSegmen(int i) const
{
    const QList<qreal> l = _lebar();
    if (i < 0 || i >= l.size())
        return {};
    // In widget coordinates with the scroll offset taken off. With widths 60 and 80 and no
    // scrolling, segment 1 starts at 4 + 60 = 64. An index outside the list gave an empty
    // rectangle above, which contains no point.
    qreal x = kPadTrek - _geser;
    for (int k = 0; k < i; ++k)
        x += l[k];
    return {x, kPadTrek, l[i], height() - 2 * kPadTrek};
}

int SegmenPil::_indeksDi(QPointF pos) const
{
    for (int i = 0; i < _pilihan.size(); ++i)
        if (rectSegmen(i).contains(pos))
            return i;
    return -1;
}

void SegmenPil::setNilai(const QString &nilai)
{
    if (nilai == _nilai)
        return;
    _nilai = nilai;
    const int i = static_cast<int>(_pilihan.indexOf(nilai));
    // -1 stands for a value that is not among the choices, and then no indicator is drawn. Going
    // to or from that state jumps, as there is no segment to slide from or to.
    if (i < 0 || _posisi.nilai() < 0) {
        _posisi.setel(i);
        update();
        return;
    }
    _posisi.ke(qreal(i));
}

void SegmenPil::_setGeser(qreal g)
{
    // With 300 px of segments in a width of 200 the offset may run from 0 to 100; when everything
    // fits it stays 0.
    const qreal maks = qMax(0, lebarAlami() - width());
    _geser = qBound(0.0, g, qreal(maks));
    update();
}

void SegmenPil::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A wider widget allows less scrolling, so the old offset is limited again; otherwise a gap
    // would open behind the last segment.
    _setGeser(_geser);
}

void SegmenPil::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track fills the widget even when the segments are narrower than it.
    const qreal wTrek = qMax<qreal>(lebarAlami(), width());
    const QRectF trek(-_geser, 0, wTrek, height());
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(trek, height() / 2.0, height() / 2.0);

    const QList<qreal> l = _lebar();
    if (_posisi.nilai() >= 0 && !l.isEmpty()) {
        // The indicator between the two segments the animated index lies between.
        const int a = qBound(0, int(std::floor(_posisi.nilai())), int(l.size()) - 1);
        const int b = qMin(a + 1, int(l.size()) - 1);
        // How far the indicator is on its way from a to b. At position 1.25 with segments of 60,
        // 80 and 100 px it lies a quarter between x 64 and 144, at 84, and is 85 wide. On the last
        // segment a and b are the same.
        const qreal f = _posisi.nilai() - a;
        const QRectF ra = rectSegmen(a), rb = rectSegmen(b);
        const QRectF ind(ra.x() + (rb.x() - ra.x()) * f, ra.y(), ra.width() + (rb.width() - ra.width()) * f,
                         ra.height());
        // Soft shadow: black at 8%, 1 px down, blur 6.
        const Bayangan bayangan = Bayangan::indikatorSegmen();
        // The blur is made of three stacked shapes, the widest and faintest first. Where they
        // overlap the colour adds up, so the shadow is darkest next to the indicator.
        for (int k = 3; k >= 1; --k) {
            QColor lapis = bayangan.warna;
            lapis.setAlpha(bayangan.warna.alpha() - 2 * (k - 1));
            p.setBrush(lapis);
            const QRectF s = ind.translated(bayangan.geser).adjusted(-k, -k + 1, k, k);
            p.drawRoundedRect(s, s.height() / 2, s.height() / 2);
        }
        p.setBrush(t.permukaan);
        p.drawRoundedRect(ind, ind.height() / 2, ind.height() / 2);
    }
    // The heavier text follows _nilai at once, while the indicator may still be sliding.
    const qsizetype dipilih = _pilihan.indexOf(_nilai);
    for (int i = 0; i < _pilihan.size(); ++i) {
        const bool pilih = i == dipilih;
        p.setFont(_font(pilih));
        p.setPen(pilih ? t.teks : t.teksSekunder);
        p.drawText(rectSegmen(i), Qt::AlignCenter, _pilihan[i]);
    }
}

void SegmenPil::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    _tekan = e->position();
    // A drag is measured from the offset at the press, not from the last move, so the content
    // stays under the pointer.
    _geserAwal = _geser;
    _seret = false;
}

void SegmenPil::mouseMoveEvent(QMouseEvent *e)
{
    setCursor(_indeksDi(e->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (_tekan && (e->buttons() & Qt::LeftButton)) {
        const qreal dx = e->position().x() - _tekan->x();
        // Up to 4 px of movement still counts as a click. Once a drag has begun it stays one until
        // the release, even if the pointer returns to its start.
        if (std::abs(dx) > 4 && lebarAlami() > width())
            _seret = true;
        if (_seret)
            _setGeser(_geserAwal - dx);
    }
}

void SegmenPil::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !_tekan)
        return QWidget::mouseReleaseEvent(e);
    // The press state is copied and cleared before the callback runs, so the callback finds no
    // press in progress.
    const bool seret = _seret;
    _tekan.reset();
    _seret = false;
    // A drag only scrolls and does not choose a segment.
    if (seret)
        return;
    // The release point decides, not the press. A release outside the segments chooses nothing,
    // and one on the current segment still reaches the callback.
    const int i = _indeksDi(e->position());
    if (i >= 0 && _onChanged)
        _onChanged(_pilihan[i]);
}

void SegmenPil::wheelEvent(QWheelEvent *e)
{
    // With nothing to scroll the wheel goes to the base class, so that the page around the control
    // can use it.
    if (lebarAlami() <= width())
        return QWidget::wheelEvent(e);
    const QPoint d = e->angleDelta();
    // A horizontal movement is preferred, else the vertical one scrolls sideways. One usual wheel
    // step of 120 moves the track by 60 px.
    _setGeser(_geser - (d.x() != 0 ? d.x() : d.y()) / 2.0);
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// PickerField and DateField share the look of a filled form field.

namespace {

// The height of the filled box alone; the error text of a PickerField comes below it.
constexpr int kTinggiField = 56;

void lukisField(QPainter &p, const QWidget *w, bool hover, bool aktif, bool galat)
{
    const Tok &t = Tok::aktif();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(0, 0, w->width(), kTinggiField).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(aktif && hover ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
    p.setPen(galat ? QPen(t.bahaya, 1.2) : Qt::NoPen);
    p.drawRoundedRect(r, 12, 12);
}

} // namespace

PickerField::PickerField(const QString &label, std::optional<QString> nilai, const QString &hint, const QString &ikon,
                         OnTap onTap, Validator validator, QWidget *parent)
    : KontrolKlik(parent)
    , _label(label)
    , _nilai(std::move(nilai))
    , _hint(hint)
    , _ikon(ikon)
    , _onTap(std::move(onTap))
    , _validator(std::move(validator))
{
    // A field without an action is disabled, which also dims its icon and value in paintEvent.
    setEnabled(static_cast<bool>(_onTap));
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PickerField::setNilai(std::optional<QString> nilai)
{
    _nilai = std::move(nilai);
    update();
}

// Runs the validator and shows its message below the field. Returns true when there is no
// validator or no complaint.
bool PickerField::validasi()
{
    std::optional<QString> g = _validator ? _validator() : std::nullopt;
    // An empty message counts as valid; otherwise the field would turn red with no text to explain
    // it.
    if (g && g->isEmpty())
        g.reset();
    if (g != _galat) {
        _galat = std::move(g);
        // The error line adds 20 px to the size hints, so the layout has to ask again.
        updateGeometry();
        update();
    }
    return !_galat.has_value();
}

QCoro::Task<void> PickerField::ketuk()
{
    if (!_onTap)
        co_return;
    // The field may be deleted while the picker is open. The pointer shows that after the wait,
    // and the copy of the action keeps the captures of its function alive until it has finished.
    QPointer<PickerField> hidup(this);
    OnTap aksi = _onTap;
    co_await aksi();
    // Checked again only if an error was already showing: it goes away once a value is chosen, and
    // an untouched field is not marked just for being opened.
    if (hidup && hidup->_galat)
        hidup->validasi();
}

void PickerField::diklik()
{
    // The returned task is dropped: a QCoro task starts at once and runs on without being held.
    ketuk();
}

QSize PickerField::sizeHint() const
{
    return {240, kTinggiField + (_galat ? 20 : 0)};
}

QSize PickerField::minimumSizeHint() const
{
    // Room for the whole label (the value may be cut with an ellipsis).
    const qreal label = QFontMetricsF(fontPx(11.5, 500)).horizontalAdvance(_label);
    // The text starts at 46 with an icon (14, the 20 px icon, 12) and at 14 without; 40 is kept
    // for the arrow. A 70 px label with an icon needs 46 + 70 + 40 + 2 = 158.
    const int depan = _ikon.isEmpty() ? 14 : 46;
    return {std::max(120, depan + int(std::ceil(label)) + 40 + 2), kTinggiField + (_galat ? 20 : 0)};
}

void PickerField::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisField(p, this, hover(), isEnabled(), _galat.has_value());
    qreal x = 14;
    if (!_ikon.isEmpty()) {
        lukisIkon(p, QRectF(x, kTinggiField / 2.0 - 10, 20, 20), _ikon, isEnabled() ? t.teksSekunder : t.teksRedup, 20);
        x += 32;
    }
    const qreal wTeks = width() - x - 40;
    const QFont fl = fontPx(11.5, 500);
    p.setFont(fl);
    p.setPen(_galat ? t.bahaya : t.teksRedup);
    p.drawText(QRectF(x, 8, wTeks, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fl).elidedText(_label, Qt::ElideRight, wTeks));
    const QFont fn = fontPx(14.5, _nilai ? 500 : 400);
    p.setFont(fn);
    p.setPen(_nilai ? (isEnabled() ? t.teks : t.teksRedup) : t.teksRedup);
    p.drawText(QRectF(x, 26, wTeks, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fn).elidedText(_nilai.value_or(_hint), Qt::ElideRight, wTeks));
    lukisIkon(p, QRectF(width() - 34, kTinggiField / 2.0 - 10, 20, 20), QStringLiteral("chevron_right"), t.teksRedup,
              20);
    // Drawn in the extra 20 px that sizeHint asks for while an error is set.
    if (_galat) {
        const QFont fg = fontPx(12, 400);
        p.setFont(fg);
        p.setPen(t.bahaya);
        p.drawText(QRectF(14, kTinggiField + 2, width() - 28, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fg).elidedText(*_galat, Qt::ElideRight, width() - 28));
    }
}

DateField::DateField(const QString &label, const QDate &nilai, bool aktif, std::function<void(const QDate &)> onChanged,
                     std::optional<QDate> awal, std::optional<QDate> akhir, QWidget *parent)
    : KontrolKlik(parent)
    , _label(label)
    , _nilai(nilai)
    , _aktif(aktif)
    , _onChanged(std::move(onChanged))
    , _awal(awal)
    , _akhir(akhir)
{
    setEnabled(aktif);
    if (aktif)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DateField::setNilai(const QDate &nilai)
{
    _nilai = nilai;
    update();
}

// The text stands in for a missing date, and bukaPada is the day the calendar opens on in that
// case. Both are used only while _nilai is invalid.
void DateField::setKosong(const QString &teks, const QDate &bukaPada)
{
    _kosong = std::pair{teks, bukaPada};
    update();
}

QSize DateField::sizeHint() const
{
    return {std::max(200, minimumSizeHint().width()), kTinggiField};
}

QSize DateField::minimumSizeHint() const
{
    // Room for the whole label and a whole date after the icon.
    const qreal label = QFontMetricsF(fontPx(11.5, 500)).horizontalAdvance(_label);
    // A sample in the length of a full date, so the field does not change its minimum with the day
    // shown.
    const qreal tanggal = QFontMetricsF(fontPx(14.5, 500)).horizontalAdvance(QStringLiteral("00/00/0000"));
    return {46 + int(std::ceil(std::max(label, tanggal))) + 14 + 2, kTinggiField};
}

// Shows the calendar and gives the chosen day, or nothing when closed without one. The parameters
// are taken by value because the coroutine outlives the call: references could be gone by the time
// it resumes.
QCoro::Task<std::optional<QDate>> dialogTanggal(QWidget *konteks, QString judul, QDate awal, QDate pertama,
                                                QDate terakhir)
{
    // A start day outside the limits is moved to the nearest one, and an invalid one is replaced
    // by today within the limits. pertama must not lie after terakhir, as qBound requires.
    const QDate mula =
        awal.isValid() ? qBound(pertama, awal, terakhir) : qBound(pertama, QDate::currentDate(), terakhir);
    std::function<QWidget *(DialogMotion &)> bangun = [pertama, terakhir, mula, judul](DialogMotion &d) -> QWidget * {
        auto *kartu = new Kartu(nullptr, [] {
            GayaKartu g;
            g.radius = 20;
            return g;
        }());
        kartu->setObjectName(QStringLiteral("pemilihTanggal"));
        auto *v = new QVBoxLayout(kartu);
        v->setContentsMargins(20, 18, 20, 16);
        v->setSpacing(12);
        GayaTeksTema gj;
        gj.ukuran = 13;
        gj.bobot = 600;
        gj.warna = &Tok::teksSekunder;
        v->addWidget(new TeksTema(judul, gj, kartu));
        auto *kal = new QCalendarWidget(kartu);
        kal->setObjectName(QStringLiteral("kalender"));
        kal->setMinimumDate(pertama);
        kal->setMaximumDate(terakhir);
        kal->setSelectedDate(mula);
        kal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        kal->setGridVisible(false);
        kal->setFirstDayOfWeek(Qt::Monday);
        v->addWidget(kal);
        auto *h = new QHBoxLayout;
        h->addStretch(1);
        // The card's buttons may still fire when the dialog object is gone, so they reach it
        // through a guarded pointer.
        QPointer<DialogMotion> dp(&d);
        h->addWidget(new Tombol(
            QStringLiteral("Batal"),
            [dp] {
                if (dp)
                    dp->tutup();
            },
            kartu, GayaTombol::teksSaja()));
        h->addWidget(new Tombol(
            QStringLiteral("Pilih"),
            [dp, kal] {
                // The plain pointer to the calendar holds here because button and calendar are
                // children of the same card.
                if (dp)
                    dp->tutup(QVariant(kal->selectedDate()));
            },
            kartu));
        v->addLayout(h);
        // Qt emits activated on a double click or the Enter key, so either picks the day without
        // the button.
        QObject::connect(kal, &QCalendarWidget::activated, kartu, [dp](QDate tgl) {
            if (dp)
                dp->tutup(QVariant(tgl));
        });
        kartu->setFixedSize(380, 400);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil)
        co_return std::nullopt;
    const QDate tgl = hasil->toDate();
    // A result that does not convert to a date counts as no choice.
    if (!tgl.isValid())
        co_return std::nullopt;
    co_return tgl;
}

QCoro::Task<void> DateField::buka()
{
    if (!_aktif)
        co_return;
    // The field may be deleted while the dialog is open; neither it nor its callback is touched
    // afterwards unless it still exists.
    QPointer<DateField> hidup(this);
    // The field's own date comes first; the day from setKosong serves only when that date is
    // invalid.
    const QDate buka = !_nilai.isValid() && _kosong ? _kosong->second : _nilai;
    QCoro::Task<std::optional<QDate>> t = dialogTanggal(this, _label, buka, awal(), akhir());
    const std::optional<QDate> tgl = co_await std::move(t);
    // The choice goes to the owner and _nilai stays as it was; the field shows the new day after
    // setNilai.
    if (hidup && tgl && hidup->_onChanged)
        hidup->_onChanged(*tgl);
}

void DateField::diklik()
{
    buka();
}

void DateField::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisField(p, this, hover(), _aktif, false);
    lukisIkon(p, QRectF(14, kTinggiField / 2.0 - 10, 20, 20), QStringLiteral("calendar_today"),
              _aktif ? t.teksSekunder : t.teksRedup, 20);
    const qreal x = 46, w = width() - x - 14;
    const QFont fl = fontPx(11.5, 500);
    p.setFont(fl);
    p.setPen(t.teksRedup);
    p.drawText(QRectF(x, 8, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fl).elidedText(_label, Qt::ElideRight, w));
    // The replacement text needs both an invalid date and an earlier setKosong; it is drawn
    // fainter and lighter than a real date.
    const bool kosong = !_nilai.isValid() && _kosong;
    p.setPen(_aktif && !kosong ? t.teks : t.teksRedup);
    lukisTeksMuat(p, QRectF(x, 26, w, 22), Qt::AlignLeft | Qt::AlignVCenter, kosong ? _kosong->first : dmy(_nilai),
                  fontPx(14.5, kosong ? 400 : 500));
}

TeksDua *teksDua(const QString &judul, const QString &sub)
{
    // An empty sub becomes no second line at all, so the widget is one line high instead of
    // keeping a blank one.
    auto *t = new TeksDua(judul, sub.isEmpty() ? std::nullopt : std::optional<QString>(sub));
    // Replaces the policy set in the constructor, so that in a row the text takes the free width.
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

} // namespace lotwise
