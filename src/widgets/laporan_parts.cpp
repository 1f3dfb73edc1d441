/*
 * Draws the parts of report pages: a sortable table, tiles of figures, messages with a retry
 * button and a titled card. The table keeps its rows as given and lets _bangun make the shown,
 * sorted ones after setBaris or klikJudul; headers are made anew, cell controls are used again.
 * Table and tile row each have one layout function that either measures or places, so
 * heightForWidth and resizeEvent agree on the sizes. Both then hold heights that follow from their
 * width, and the table fixes its own height to the result.
 */
#include "widgets/laporan_parts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "utils/format.h"
#include "widgets/kartu.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// The width one flex unit needs at least. Columns of flex 3, 2 and 2 give 7 * 46 = 322 px, and a
// narrower table scrolls sideways.
constexpr int kPxPerFlex = 46;
constexpr int kJarakUbin = 12;
// Stands for zero in SelTabel::angka, and Sel::warnaTeks compares with it to draw such a cell
// faint, so both must use this one string.
const QString kStrip = QStringLiteral("\u2013");

QFont fontPx(qreal px, int bobot, qreal jarak = 0)
{
    return Tema::aktif().fontPx(px, bobot, jarak);
}

// One line of text in `r`, aligned left or right and vertically centred, figures of equal width
// when the text fits and elided at its end when it does not.
void lukisSatuBaris(QPainter &p, const QRectF &r, const QString &teks, const QFont &font, const QColor &warna,
                    bool kanan)
{
    p.save();
    p.setFont(font);
    p.setPen(warna);
    const Qt::Alignment align = (kanan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (lebarTeksAngkaTetap(font, teks) <= r.width()) {
        lukisTeksAngkaTetap(p, r, align, teks);
    } else {
        const QFontMetricsF fm(font);
        // Here the text is wider than its room, so the equal-width drawing is given up for one
        // elided line.
        p.drawText(r, align | Qt::TextSingleLine, fm.elidedText(teks, Qt::ElideRight, r.width()));
    }
    p.restore();
}

qreal tinggiBaris(const QFont &font)
{
    // Rounded up, so that line heights add up to whole pixels and the bottom of a line is not cut.
    return std::ceil(QFontMetricsF(font).height());
}

// The hover and press ink of tappable parts: a rounded fill (radius 8).
void lukisTinta(QPainter &p, const QRectF &r, bool hover, bool tekan, const Tok &t)
{
    if (!hover && !tekan)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A press wins over the hover.
    p.setBrush(tekan ? t.isianKuat : t.isian);
    p.drawRoundedRect(r, 8, 8);
    p.restore();
}

// The control that draws one cell with its column's alignment and the bold flag.
class Sel final : public KontrolKlik {
public:
    Sel(SelTabel sel, bool kanan, bool tebal, QWidget *parent)
        : KontrolKlik(parent)
    {
        atur(std::move(sel), kanan, tebal);
    }

    // Another cell in this control (the table reuses its cell controls when its rows change and
    // repaints its body as a whole, so the control itself asks for no repaint).
    void atur(SelTabel sel, bool kanan, bool tebal)
    {
        // Read before _sel is replaced below; the cursor is touched when a cell goes from plain to
        // tappable or back.
        const bool tautLama = static_cast<bool>(_sel.onTap);
        const bool tooltipSama = sel.tooltip == _sel.tooltip && _diatur;
        _sel = std::move(sel);
        _kanan = kanan;
        _tebal = tebal;
        // Setting the same tooltip again is skipped, as a long table sends thousands of cells
        // through here. An old tooltip must be cleared, or the reused control would show it for
        // its new cell.
        if (!tooltipSama) {
            if (_sel.tooltip)
                setTooltipPolos(this, *_sel.tooltip);
            else if (!toolTip().isEmpty())
                setToolTip(QString());
        }
        if (static_cast<bool>(_sel.onTap) != tautLama || !_diatur) {
            if (_sel.onTap)
                setCursor(Qt::PointingHandCursor);
            else
                unsetCursor();
        }
        // Until this is set, tooltip and cursor count as changed, so the first cell gets both
        // whatever its values.
        _diatur = true;
    }

    const SelTabel &data() const { return _sel; }
    QFont fontTeks() const { return fontPx(13.5, _tebal ? 700 : (_sel.onTap ? 600 : 500)); }
    QFont fontSub() const { return fontPx(11.5, 400); }

    int tinggi() const
    {
        // The 9 px above and below are the same that paintEvent takes off. With a first line of 17
        // and a second of 15 the cell is 9 + 17 + 9 + 15 = 50 high.
        qreal h = 9 + tinggiBaris(fontTeks()) + 9;
        if (_sel.sub)
            h += tinggiBaris(fontSub());
        return int(h);
    }
    // The same from line heights measured once per layout pass: a bold, a link and a plain
    // first line, and the second line.
    struct Ukuran {
        qreal tebal = 0;
        qreal taut = 0;
        qreal biasa = 0;
        qreal sub = 0;
        static Ukuran ukur()
        {
            Ukuran u;
            u.tebal = tinggiBaris(fontPx(13.5, 700));
            u.taut = tinggiBaris(fontPx(13.5, 600));
            u.biasa = tinggiBaris(fontPx(13.5, 500));
            u.sub = tinggiBaris(fontPx(11.5, 400));
            return u;
        }
    };
    int tinggi(const Ukuran &u) const
    {
        // Must pick the line height by the same order as fontTeks (bold, then link, then plain),
        // or rows would be laid out at another height than their text needs.
        qreal h = 9 + (_tebal ? u.tebal : (_sel.onTap ? u.taut : u.biasa)) + 9;
        if (_sel.sub)
            h += u.sub;
        return int(h);
    }
    QSize sizeHint() const override { return {80, tinggi()}; }

    QColor warnaTeks(const Tok &t) const
    {
        // Tested before the cell's own colour, so a dash stays faint even in a coloured column.
        if (_sel.teks == kStrip)
            return t.teksRedup;
        if (_sel.warna)
            return _sel.warna->warna(t);
        return _sel.onTap ? t.aksenTeks : t.teks;
    }

protected:
    void diklik() override
    {
        // A copy: the action may give this control another cell.
        if (const std::function<void()> aksi = _sel.onTap)
            aksi();
    }
    // A cell without an action takes no press, which also keeps the ink away from it.
    bool bolehTekan() const override { return static_cast<bool>(_sel.onTap); }

    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        if (_sel.onTap)
            lukisTinta(p, rect(), hover(), tekan(), t);
        // The 8 px at the sides match the inset that Isi::tata gives the headers, so a title and
        // its figures line up.
        const QRectF isi = QRectF(rect()).adjusted(8, 9, -8, -9);
        const QFont ft = fontTeks();
        const qreal h1 = tinggiBaris(ft);
        lukisSatuBaris(p, QRectF(isi.left(), isi.top(), isi.width(), h1), _sel.teks, ft, warnaTeks(t), _kanan);
        if (_sel.sub) {
            const QFont fs = fontSub();
            lukisSatuBaris(p, QRectF(isi.left(), isi.top() + h1, isi.width(), tinggiBaris(fs)), *_sel.sub, fs,
                           t.teksRedup, _kanan);
        }
    }

private:
    SelTabel _sel;
    bool _kanan = false;
    bool _tebal = false;
    bool _diatur = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// SelTabel

SelTabel SelTabel::angka(qint64 n, std::function<void()> onTap, std::optional<WarnaTema> warna)
{
    // Zero becomes a dash without an action, since there is nothing behind it to open. The number
    // itself goes into nilai, so sorting compares 0 and not the dash.
    SelTabel s;
    s.teks = n == 0 ? kStrip : ribuan(n);
    if (n != 0)
        s.onTap = std::move(onTap);
    s.warna = std::move(warna);
    s.nilai = NilaiUrut(n);
    return s;
}

NilaiUrut SelTabel::nilaiUrut() const
{
    // A value given for sorting wins; otherwise one is derived from the shown text.
    return nilai ? *nilai : nilaiUrutTeks(teks);
}

int lebarMinTabel(const QList<KolomTabel> &kolom)
{
    int w = 0;
    for (const KolomTabel &k : kolom)
        w += k.flex * kPxPerFlex;
    return w;
}

// ---------------------------------------------------------------------------------------------
// JudulUrut

JudulUrut::JudulUrut(const QString &label, bool aktif, bool turun, std::function<void()> onTap, Qt::Alignment rata,
                     std::optional<GayaJudul> tampilan, int maksBaris, QWidget *parent)
    : KontrolKlik(parent)
    , _label(label)
    , _aktif(aktif)
    , _turun(turun)
    , _onTap(std::move(onTap))
    , _rata(rata & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft)
    , _st(tampilan.value_or(GayaJudul::bawaan()))
    , _maksBaris(std::max(1, maksBaris))
{
    // One shot of 600 ms, started by keadaanBerubah when the pointer is on the header; the handler
    // checks again, as the action or the hover may have gone meanwhile.
    _tundaTooltip.setSingleShot(true);
    _tundaTooltip.setInterval(600);
    connect(&_tundaTooltip, &QTimer::timeout, this, [this] {
        // The label may be a server's name (a legal paper's): shown as written.
        if (bisaKlik() && hover())
            QToolTip::showText(QCursor::pos(), teksTooltipPolos(teksTooltip()), this);
    });
    if (bisaKlik())
        setCursor(Qt::PointingHandCursor);
}

QString JudulUrut::teksTooltip() const
{
    return bisaKlik() ? QStringLiteral("Urutkan ") + _label.toLower() : QString();
}

QStringList JudulUrut::barisLabel() const
{
    const QString teks = _label.toUpper();
    // Font and width are worked out as in paintEvent, including the one spare pixel, so these are
    // the lines that get painted.
    const QFont font = _font(_lebarLabel(width()));
    const qreal lebar =
        bisaKlik() ? std::min(_lebarLabel(width()), QFontMetricsF(font).horizontalAdvance(teks)) + 1 : width();
    QStringList h = barisTeksBungkus(teks, font, lebar, _maksBaris, _st.bungkusKata);
    for (QString &b : h)
        b = b.trimmed();
    return h;
}

QString JudulUrut::ikonUrut() const
{
    if (!bisaKlik())
        return {};
    if (!_aktif)
        return QStringLiteral("unfold_more");
    return _turun ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward");
}

void JudulUrut::setKeadaan(bool aktif, bool turun)
{
    // The same state asks for no repaint. The icon takes the same room in its three forms, so no
    // new layout is needed either.
    if (_aktif == aktif && _turun == turun)
        return;
    _aktif = aktif;
    _turun = turun;
    update();
}

void JudulUrut::setAksi(std::function<void()> onTap)
{
    _onTap = std::move(onTap);
    setCursor(bisaKlik() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Gaining or losing the action adds or removes the 15 px for the icon, which changes how the
    // label wraps.
    updateGeometry();
    update();
}

void JudulUrut::klik()
{
    if (!bisaKlik())
        return;
    auto aksi = _onTap; // the action may replace this header
    aksi();
}

QFont JudulUrut::_font() const
{
    return fontPx(_st.ukuran, _st.bobot, _st.jarak);
}

QFont JudulUrut::_font(qreal lebar) const
{
    // Without wrapping at words the font stays as it is. With it, the font shrinks until the
    // longest word fits on one line, so that a word need not be broken.
    const QFont biasa = _font();
    if (!_st.bungkusKata)
        return biasa;
    // Measured in capitals, as the label is drawn.
    const QStringList kata = _label.toUpper().split(u' ', Qt::SkipEmptyParts);
    const auto muat = [&](const QFont &f) {
        const QFontMetricsF m(f);
        for (const QString &k : kata)
            if (m.horizontalAdvance(k) > lebar)
                return false;
        return true;
    };
    if (muat(biasa))
        return biasa;
    QFont f = fontPx(_st.ukuran, _st.bobot, 0);
    // The first try drops the letter spacing at full size, then the size falls in steps of 0.25
    // down to 80 %. From 11 the floor is 8.8, so 9 is the last size tried; the 1e-9 keeps a step
    // that lands on the floor from being lost to rounding.
    for (qreal ukuran = _st.ukuran; ukuran >= _st.ukuran * 0.8 - 1e-9; ukuran -= 0.25) {
        f = fontPx(ukuran, _st.bobot, 0);
        if (muat(f))
            return f;
    }
    // No size was small enough, so the last one tried is used and the word stays wider than its
    // room.
    return f;
}

QColor JudulUrut::_warnaLabel(const Tok &t) const
{
    // The accent needs an action too: with a single row the table makes its headers inert, and the
    // sorted column then looks like the others.
    return bisaKlik() && _aktif ? t.aksenTeks : _st.warna.warna(t);
}

// The room left for the label in a header `lebar` wide.
qreal JudulUrut::_lebarLabel(qreal lebar) const
{
    // The 15 px are a gap of 2 and the icon of 13, so a header 100 wide leaves 85. The result is
    // at least 1, as the text functions divide up a width.
    return std::max<qreal>(1, bisaKlik() ? lebar - 15 : lebar);
}

QSize JudulUrut::sizeHint() const
{
    // The line breaker counts the letter spacing after the last letter too, and rounds: at a bare
    // advance a title would break before its last letter.
    const qreal lebarLabel = QFontMetricsF(_font()).horizontalAdvance(_label.toUpper()) + _st.jarak;
    const int w = int(std::ceil(lebarLabel)) + 1 + (bisaKlik() ? 15 : 0);
    return {w, heightForWidth(w)};
}

QSize JudulUrut::minimumSizeHint() const
{
    // At 30 px a sortable header still has 15 left for its label.
    return {bisaKlik() ? 30 : 16, heightForWidth(bisaKlik() ? 30 : 16)};
}

int JudulUrut::heightForWidth(int w) const
{
    const qreal h =
        tinggiTeksBungkus(_label.toUpper(), _font(_lebarLabel(w)), _lebarLabel(w), _maksBaris, _st.bungkusKata);
    if (!bisaKlik())
        return int(std::ceil(h));
    // At least as high as the icon, plus the 2 px above and below that paintEvent leaves: a label
    // of 11 gives 13 + 4 = 17.
    return int(std::ceil(std::max<qreal>(h, 13))) + 4;
}

void JudulUrut::keadaanBerubah()
{
    if (hover() && bisaKlik())
        _tundaTooltip.start();
    else {
        _tundaTooltip.stop();
        // A press ends the delay here without the pointer having left, so the text is hidden only
        // when the hover is over.
        if (!hover())
            QToolTip::hideText();
    }
    update();
}

bool JudulUrut::event(QEvent *e)
{
    // The hover text has its own 600 ms delay (above).
    if (e->type() == QEvent::ToolTip)
        return true;
    return KontrolKlik::event(e);
}

void JudulUrut::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    const QString teks = _label.toUpper();
    const QFont font = _font(_lebarLabel(width()));
    const bool kanan = _rata & Qt::AlignRight;
    if (!bisaKlik()) {
        // Without an action there is no icon or ink, and the label has the whole width.
        lukisTeksBungkus(p, rect(), teks, font, _warnaLabel(t), _maksBaris, kanan ? Qt::AlignRight : Qt::AlignLeft,
                         _st.bungkusKata);
        return;
    }
    // Label and icon as one block at the header's side.
    const qreal lebarLabel = std::min(_lebarLabel(width()), QFontMetricsF(font).horizontalAdvance(teks));
    const qreal tinggiLabel = tinggiTeksBungkus(teks, font, _lebarLabel(width()), _maksBaris, _st.bungkusKata);
    const qreal lebarBlok = lebarLabel + 15;
    const qreal tinggiBlok = std::max<qreal>(tinggiLabel, 13);
    // On the right the block ends at the header's edge with the icon first: width 100 and label 60
    // give a block of 75, the icon at 25 and the label at 40. On the left the label starts at 0
    // and the icon at 62.
    const qreal x0 = kanan ? width() - lebarBlok : 0;
    const QRectF blok(x0, 2, lebarBlok, tinggiBlok);
    lukisTinta(p, blok.adjusted(-4, -2, 4, 2), hover(), tekan(), t);

    const qreal xLabel = kanan ? x0 + 15 : x0;
    const qreal xIkon = kanan ? x0 : x0 + lebarLabel + 2;
    lukisTeksBungkus(p, QRectF(xLabel, 2 + (tinggiBlok - tinggiLabel) / 2, lebarLabel + 1, tinggiLabel), teks, font,
                     _warnaLabel(t), _maksBaris, kanan ? Qt::AlignRight : Qt::AlignLeft, _st.bungkusKata);
    // The icon of a column that is not sorted is faded to 55 % of the faint colour's own opacity.
    const QColor warnaIkon = _aktif ? t.aksenTeks : alfa(t.teksRedup, t.teksRedup.alphaF() * 0.55);
    lukisIkon(p, QRectF(xIkon, 2 + (tinggiBlok - 13) / 2, 13, 13), ikonUrut(), warnaIkon, 13);
}

// ---------------------------------------------------------------------------------------------
// TabelLaporan

// The table's body inside the horizontal scroller: places the headers and cells by the columns'
// flex shares and paints the lines and the total band.
class TabelLaporan::Isi final : public QWidget {
public:
    // Made without a parent; QScrollArea::setWidget takes it over in the table's constructor.
    explicit Isi(TabelLaporan *tabel)
        : QWidget(nullptr)
        , _tabel(tabel)
    {
    }

    QList<JudulUrut *> judul;
    QList<QList<Sel *>> sel; // shown rows
    QList<Sel *> total;

    // The old headers leave at once but are deleted later: a click on a header rebuilds the
    // table while that header is still handling its mouse event. The cell controls are kept for
    // the next rows (ambilSel): making and deleting thousands of controls on every change of a
    // long table costs far more than giving each a new cell.
    void kosongkan()
    {
        for (JudulUrut *j : judul)
            buang(j);
        judul.clear();
        // The controls move to _sisa and stay shown where they were, until ambilSel hands them out
        // again or buangSisa removes them.
        for (const auto &b : sel)
            for (Sel *c : b)
                _sisa.append(c);
        sel.clear();
        for (Sel *c : total)
            _sisa.append(c);
        total.clear();
        _pakai = 0;
    }

    // A cell control for the next cell: a kept one, else a new one.
    Sel *ambilSel(SelTabel s, bool kanan, bool tebal)
    {
        // A control handed out stays in _sisa until buangSisa empties the list, so a rebuild must
        // run kosongkan, the ambilSel calls and buangSisa in this order. Left out, the last step
        // would keep controls in two lists at once.
        if (_pakai < _sisa.size()) {
            Sel *c = _sisa.at(_pakai++);
            c->atur(std::move(s), kanan, tebal);
            return c;
        }
        return new Sel(std::move(s), kanan, tebal, this);
    }

    // The kept controls no cell took go.
    void buangSisa()
    {
        // Going from 10 rows of 4 cells to 3 keeps 40 controls, hands out 12 and deletes the other
        // 28.
        for (qsizetype i = _pakai; i < _sisa.size(); ++i)
            buang(_sisa.at(i));
        _sisa.clear();
        _pakai = 0;
    }

    // Lays the children out at width w (when terapkan) and gives the height.
    int tata(int w, bool terapkan)
    {
        const QList<KolomTabel> &kolom = _tabel->_kolom;
        int jumlahFlex = 0;
        for (const KolomTabel &k : kolom)
            jumlahFlex += std::max(0, k.flex);
        // Column edges are rounded from running sums, not widths one by one, so the columns fill w
        // exactly: three equal ones in 100 px have edges 0, 33, 67 and 100.
        QList<int> x{0};
        int kumulatif = 0;
        for (const KolomTabel &k : kolom) {
            kumulatif += std::max(0, k.flex);
            x.append(jumlahFlex > 0 ? int(std::lround(double(w) * kumulatif / jumlahFlex)) : 0);
        }
        auto lebar = [&](qsizetype i) { return x[i + 1] - x[i]; };

        int y = 8;
        int hJudul = 0;
        for (qsizetype i = 0; i < judul.size(); ++i)
            hJudul = std::max(hJudul, judul[i]->heightForWidth(lebar(i) - 16));
        if (terapkan) {
            for (qsizetype i = 0; i < judul.size(); ++i) {
                const int h = judul[i]->heightForWidth(lebar(i) - 16);
                // Headers are aligned at the bottom, so a title of one line sits just above the
                // rule beside one of two lines.
                judul[i]->setGeometry(x[i] + 8, y + hJudul - h, std::max(1, lebar(i) - 16), h);
            }
        }
        y += hJudul + 8;
        // Collects where the 1 px rules go: one below the headers and one below each row.
        QList<int> garis{y};
        y += 1;
        // The four line heights are measured once for this pass instead of once per cell.
        const Sel::Ukuran ukuran = Sel::Ukuran::ukur();
        // A row is as high as its tallest cell, and the others are stretched to it, so the
        // tappable area fills the row.
        auto tataBaris = [&](const QList<Sel *> &baris) {
            int h = 0;
            for (Sel *s : baris)
                h = std::max(h, s->tinggi(ukuran));
            if (terapkan)
                for (qsizetype i = 0; i < baris.size() && i < kolom.size(); ++i)
                    baris[i]->setGeometry(x[i], y, lebar(i), h);
            return h;
        };
        for (const auto &baris : sel) {
            y += tataBaris(baris);
            garis.append(y);
            y += 1;
        }
        QRect pita;
        if (!total.isEmpty()) {
            const int h = tataBaris(total);
            pita = QRect(0, y, w, h);
            y += h;
        }
        // A pass that only measures, often at another width, must leave the painted rules and the
        // band alone.
        if (terapkan) {
            _garis = garis;
            _pita = pita;
            update();
        }
        return y;
    }

protected:
    // Only a change of size comes through here; _bangun calls tata itself, because new rows can
    // leave the size as it was.
    void resizeEvent(QResizeEvent *) override { tata(width(), true); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        for (int y : _garis)
            p.fillRect(QRect(0, y, width(), 1), t.garis);
        if (!_pita.isNull()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(t.isian);
            p.drawRoundedRect(_pita, 8, 8);
        }
    }

private:
    static void buang(QWidget *w)
    {
        // Hidden at once and deleted from the event loop, since the control may be in the middle
        // of its own mouse event.
        w->hide();
        w->deleteLater();
    }

    TabelLaporan *_tabel;
    QList<int> _garis;
    QRect _pita;
    QList<Sel *> _sisa;
    qsizetype _pakai = 0;
};

TabelLaporan::TabelLaporan(QList<KolomTabel> kolom, QList<QList<SelTabel>> baris, std::optional<QList<SelTabel>> total,
                           QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _gulir(new QScrollArea(this))
    , _isi(new Isi(this))
{
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    // The table makes itself as high as its content, so the scroller has to move sideways only.
    _gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _gulir->setBackgroundRole(QPalette::NoRole);
    _gulir->viewport()->setAutoFillBackground(false);
    _gulir->setWidget(_isi);
    _isi->setAutoFillBackground(false);
    // The scroller stretches the body to its own width, but not below this minimum; from there on
    // it scrolls.
    _isi->setMinimumWidth(lebarMin());
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // Comes last, as it builds the headers and cells inside _isi and sets the height.
    setBaris(std::move(baris), std::move(total));
}

void TabelLaporan::setBaris(QList<QList<SelTabel>> baris, std::optional<QList<SelTabel>> total)
{
    // The sort order in _urut is left as it is, so new rows appear in the order chosen before.
    _baris = std::move(baris);
    _total = std::move(total);
    _bangun();
}

void TabelLaporan::klikJudul(int i)
{
    if (i < 0 || i >= _kolom.size())
        return;
    _urut = _urut.klik(i);
    _bangun();
}

JudulUrut *TabelLaporan::judul(int i) const
{
    return i >= 0 && i < _isi->judul.size() ? _isi->judul[i] : nullptr;
}

QWidget *TabelLaporan::sel(int ri, int ki) const
{
    // A negative row means the total. Other rows count in the shown, sorted order, not the order
    // they were given in.
    const QList<Sel *> *baris = ri < 0 ? &_isi->total : (ri < _isi->sel.size() ? &_isi->sel[ri] : nullptr);
    if (!baris || ki < 0 || ki >= baris->size())
        return nullptr;
    return (*baris)[ki];
}

void TabelLaporan::_bangun()
{
    // The given rows stay untouched in _baris. A row too short to have the sorted column counts
    // with an empty value.
    _tampil = urutkan(_baris, _urut, [](const QList<SelTabel> &b, const QVariant &k) -> NilaiUrut {
        const int i = k.toInt();
        return i >= 0 && i < b.size() ? b[i].nilaiUrut() : NilaiUrut{};
    });
    _isi->kosongkan();
    // With one row or none there is nothing to sort, so the headers get no action.
    const bool bisaUrut = _baris.size() > 1;
    for (qsizetype i = 0; i < _kolom.size(); ++i) {
        const KolomTabel &k = _kolom[i];
        std::function<void()> aksi;
        if (bisaUrut) {
            // The header copies its action before running it, so the action holds a guarded
            // pointer and does nothing once the table is gone.
            QPointer<TabelLaporan> hidup(this);
            aksi = [hidup, i] {
                if (hidup)
                    hidup->klikJudul(int(i));
            };
        }
        auto *j = new JudulUrut(k.label, _urut.aktif(int(i)), _urut.turun, std::move(aksi),
                                k.kanan ? Qt::AlignRight : Qt::AlignLeft, std::nullopt, 2, _isi);
        j->setObjectName(QStringLiteral("judul_%1").arg(i));
        // A child added to a parent already on screen stays hidden until it is shown explicitly;
        // the cells below are shown for the same reason.
        j->show();
        _isi->judul.append(j);
    }
    // The first column is bold when it is left-aligned, as with names; a first column of
    // right-aligned figures stays plain.
    const bool kolomPertamaKiri = !_kolom.isEmpty() && !_kolom.first().kanan;
    for (const QList<SelTabel> &b : _tampil) {
        QList<Sel *> baris;
        // Cells past the last column are dropped, and a short row simply ends early.
        for (qsizetype i = 0; i < b.size() && i < _kolom.size(); ++i)
            baris.append(_isi->ambilSel(b[i], _kolom[i].kanan, i == 0 && kolomPertamaKiri));
        _isi->sel.append(baris);
    }
    if (_total)
        for (qsizetype i = 0; i < _total->size() && i < _kolom.size(); ++i)
            _isi->total.append(_isi->ambilSel((*_total)[i], _kolom[i].kanan, true));
    // Must follow the rows and the total, as both take from the kept controls.
    _isi->buangSisa();
    for (const auto &b : _isi->sel)
        for (Sel *c : b)
            c->show();
    for (Sel *c : _isi->total)
        c->show();
    _isi->setMinimumWidth(lebarMin());
    // Laid out directly, because no resize event comes when the body keeps its size.
    _isi->tata(std::max(_isi->width(), lebarMin()), true);
    _isi->update();
    updateGeometry();
    // Before the first layout there may be no width to go by; resizeEvent then sets the height.
    if (width() > 0)
        setFixedHeight(heightForWidth(width()));
}

QSize TabelLaporan::sizeHint() const
{
    return {lebarMin(), heightForWidth(lebarMin())};
}

QSize TabelLaporan::minimumSizeHint() const
{
    // The minimum width is 0 because a narrow table scrolls instead of pushing its page wider.
    return {0, heightForWidth(lebarMin())};
}

int TabelLaporan::heightForWidth(int w) const
{
    const int lebarIsi = std::max(w, lebarMin());
    int h = _isi->tata(lebarIsi, false);
    // The horizontal bar takes its height from the viewport: with a minimum of 322 a table 300
    // wide needs that much more, or its last row would be cut.
    if (w < lebarMin())
        h += _gulir->horizontalScrollBar()->sizeHint().height();
    return h;
}

void TabelLaporan::resizeEvent(QResizeEvent *e)
{
    _gulir->setGeometry(rect());
    const int h = heightForWidth(e->size().width());
    // Fixing the height brings another resize event. The height follows from the width alone, so
    // the second pass finds it equal and stops.
    if (h != height())
        setFixedHeight(h);
    QWidget::resizeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// UbinAngka

namespace {

QFont fontLabelUbin()
{
    return fontPx(12.5, 600);
}
QFont fontNilaiUbin()
{
    return fontPx(22, 700);
}
QFont fontSubUbin()
{
    return fontPx(12, 400);
}

} // namespace

UbinAngka::UbinAngka(const QString &label, const QString &nilai, const QString &ikon, WarnaTema warna, bool sorot,
                     std::optional<QString> sub, std::function<void()> onTap, QWidget *parent)
    : KontrolKlik(parent)
    , _label(label)
    , _nilai(nilai)
    , _ikon(ikon)
    , _warna(std::move(warna))
    , _sorot(sorot)
    , _sub(std::move(sub))
    , _onTap(std::move(onTap))
{
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void UbinAngka::setNilai(const QString &nilai, std::optional<QString> sub)
{
    _nilai = nilai;
    // Called without sub, this removes the old second text, which changes the height and so needs
    // the new layout asked for below.
    _sub = std::move(sub);
    updateGeometry();
    update();
}

void UbinAngka::klik()
{
    if (_onTap)
        _onTap();
}

QColor UbinAngka::warnaKartu(const Tok &t) const
{
    // Public to the row as well, which paints the shadow in the same colour as the tile.
    return _sorot ? t.aksen : t.permukaan;
}

QSize UbinAngka::sizeHint() const
{
    return {170, heightForWidth(170)};
}

int UbinAngka::heightForWidth(int w) const
{
    // Padding 16, the label line (at least the icon's 18), a gap of 6, the value and 16 again: a
    // label of 16 and a value of 27 give 16 + 18 + 6 + 27 + 16 = 83. The 36 below are the 18 px at
    // both sides.
    qreal h = 16 + std::max<qreal>(18, tinggiBaris(fontLabelUbin())) + 6 + tinggiBaris(fontNilaiUbin());
    if (_sub)
        h += tinggiTeksBungkus(*_sub, fontSubUbin(), std::max(1, w - 36), 2);
    return int(std::ceil(h + 16));
}

void UbinAngka::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is painted by the row around the tile (it lies outside the tile).
    lukisKartu(p, rect(), t, 20, warnaKartu(t), Bayangan::tanpa());
    if (_onTap && (hover() || tekan())) {
        p.setPen(Qt::NoPen);
        // The tint takes the colour of what stands on the card, so it shows on the accent as well
        // as on the plain surface.
        p.setBrush(alfa(_sorot ? t.diAtasAksen : t.teks, tekan() ? 0.10 : 0.05));
        p.drawRoundedRect(QRectF(rect()), 20, 20);
    }
    const QRectF isi = QRectF(rect()).adjusted(18, 16, -18, -16);
    const QColor warnaIkon = _sorot ? t.diAtasAksen : _warna.warna(t);
    const QColor warnaLabel = _sorot ? alfa(t.diAtasAksen, 0.8) : t.teksSekunder;
    const QColor warnaNilai = _sorot ? t.diAtasAksen : t.teks;
    const QColor warnaSub = _sorot ? alfa(t.diAtasAksen, 0.75) : t.teksRedup;

    const QFont fl = fontLabelUbin();
    const qreal h1 = std::max<qreal>(18, tinggiBaris(fl));
    lukisIkon(p, QRectF(isi.left(), isi.top() + (h1 - 18) / 2, 18, 18), _ikon, warnaIkon, 18);
    // The label starts after the icon of 18 and a gap of 8.
    lukisSatuBaris(p, QRectF(isi.left() + 26, isi.top(), std::max<qreal>(1, isi.width() - 26), h1), _label, fl,
                   warnaLabel, false);
    qreal y = isi.top() + h1 + 6;
    const QFont fn = fontNilaiUbin();
    const qreal h2 = tinggiBaris(fn);
    lukisSatuBaris(p, QRectF(isi.left(), y, isi.width(), h2), _nilai, fn, warnaNilai, false);
    y += h2;
    if (_sub)
        lukisTeksBungkus(p, QRectF(isi.left(), y, isi.width(), isi.bottom() - y + 1), *_sub, fontSubUbin(), warnaSub,
                         2);
}

// ---------------------------------------------------------------------------------------------
// BarisUbin

BarisUbin::BarisUbin(QList<UbinAngka *> ubin, int lebarMin, QWidget *parent)
    : QWidget(parent)
    , _ubin(std::move(ubin))
    , _lebarMin(std::max(1, lebarMin))
{
    setObjectName(QStringLiteral("ringkasan"));
    // The row becomes the parent of its tiles, so they are placed in its coordinates and deleted
    // with it.
    for (UbinAngka *u : _ubin)
        u->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int BarisUbin::perBaris(int w) const
{
    // n tiles have n - 1 gaps, so one gap is added to the width before dividing: 540 px and a
    // minimum of 170 give 552 / 182 = 3.
    const int n = (w + kJarakUbin) / (_lebarMin + kJarakUbin);
    // Not more than there are tiles, so a few tiles share the whole width, and at least 1, so the
    // divisions in _tata hold.
    return std::clamp(n, 1, std::max<int>(1, int(_ubin.size())));
}

int BarisUbin::_tata(int w, bool terapkan)
{
    // Without this an empty row would return the negative of one gap at the end.
    if (_ubin.isEmpty())
        return 0;
    const int n = perBaris(w);
    const qreal slot = std::max<qreal>(1, (w - kJarakUbin * (n - 1)) / qreal(n));
    int y = 0;
    for (qsizetype awal = 0; awal < _ubin.size(); awal += n) {
        const qsizetype akhir = std::min<qsizetype>(awal + n, _ubin.size());
        // The tiles of one line share the height of the tallest; other lines have their own.
        int h = 0;
        for (qsizetype i = awal; i < akhir; ++i)
            h = std::max(h, _ubin[i]->heightForWidth(int(slot)));
        if (terapkan) {
            for (qsizetype i = awal; i < akhir; ++i) {
                const auto kol = static_cast<qreal>(i - awal);
                // Both edges are rounded from the exact position, so errors do not add up: at 541
                // px three tiles span 0 to 172, 184 to 357 and 369 to 541.
                const int x0 = int(std::lround(kol * (slot + kJarakUbin)));
                const int x1 = int(std::lround(kol * (slot + kJarakUbin) + slot));
                _ubin[i]->setGeometry(x0, y, x1 - x0, h);
            }
        }
        y += h + kJarakUbin;
    }
    // Takes off the gap that the last line added below itself.
    return y - kJarakUbin;
}

QSize BarisUbin::sizeHint() const
{
    const int n = int(_ubin.size());
    // The preferred width puts the tiles side by side at their minimum: four of 170 need 4 * 182 -
    // 12 = 716.
    const int w = std::max(1, n) * (_lebarMin + kJarakUbin) - kJarakUbin;
    return {w, heightForWidth(w)};
}

QSize BarisUbin::minimumSizeHint() const
{
    return {_lebarMin, heightForWidth(_lebarMin)};
}

int BarisUbin::heightForWidth(int w) const
{
    // The cast is sound because _tata with false moves no tile and changes no member.
    return const_cast<BarisUbin *>(this)->_tata(w, false);
}

void BarisUbin::resizeEvent(QResizeEvent *e)
{
    _tata(e->size().width(), true);
    QWidget::resizeEvent(e);
}

void BarisUbin::paintEvent(QPaintEvent *)
{
    // The tiles' soft shadows, behind the tiles.
    const Tok &t = Tok::aktif();
    QPainter p(this);
    for (UbinAngka *u : _ubin)
        if (u->isVisible())
            lukisKartu(p, u->geometry(), t, 20, u->warnaKartu(t));
}

// ---------------------------------------------------------------------------------------------
// PesanLaporan

namespace {

// Icon, title, message and the optional retry button, centred in `lay`; gives the button.
Tombol *isiPesan(QWidget *host, QVBoxLayout *lay, const QString &ikon, const QString &judul, const QString &pesan,
                 std::function<void()> onCoba)
{
    lay->setSpacing(0);
    // The widgets are made as children of host and placed by its layout, so host deletes them.
    auto *ik = new IkonLabel(ikon, 40, &Tok::teksRedup, host);
    lay->addWidget(ik, 0, Qt::AlignHCenter);
    lay->addSpacing(10);

    auto gaya = [](Teks jenis) {
        const GayaTeks &g = GayaTeks::dari(jenis);
        GayaTeksTema s;
        s.ukuran = g.ukuran;
        s.bobot = g.bobot;
        s.jarak = g.jarak;
        s.warna = g.warna;
        s.barisMaks = 0;
        s.align = Qt::AlignHCenter | Qt::AlignTop;
        return s;
    };
    auto *tJudul = new TeksTema(judul, gaya(Teks::TitleMedium), host);
    tJudul->setObjectName(QStringLiteral("judul"));
    lay->addWidget(tJudul);
    lay->addSpacing(4);
    auto *tPesan = new TeksTema(pesan, gaya(Teks::BodyMedium), host);
    tPesan->setObjectName(QStringLiteral("pesan"));
    lay->addWidget(tPesan);

    // Stays null without an action, so callers must expect no button.
    Tombol *coba = nullptr;
    if (onCoba) {
        lay->addSpacing(14);
        coba = new Tombol(QStringLiteral("Coba lagi"), std::move(onCoba), host, GayaTombol::garis(),
                          QStringLiteral("refresh"));
        coba->setObjectName(QStringLiteral("coba"));
        lay->addWidget(coba, 0, Qt::AlignHCenter);
    }
    // With this policy the size hint is the greatest height, so the message does not take up spare
    // room in a page.
    host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return coba;
}

} // namespace

PesanLaporan::PesanLaporan(const QString &ikon, const QString &judul, const QString &pesan,
                           std::function<void()> onCoba, QWidget *parent)
    : Kartu(parent)
    , _judul(judul)
    , _pesan(pesan)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(20, 54, 20, 54);
    // Sets this card's size policy on the way, so the call must stay ahead of the policy set
    // below.
    _coba = isiPesan(this, lay, ikon, judul, pesan, std::move(onCoba));
    // As tall as its wrapped message needs: a height held at the size hint is the height of a
    // one-line message, and a narrow page would cut the rest off.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

PesanKosong::PesanKosong(const QString &ikon, const QString &judul, const QString &pesan, std::function<void()> onCoba,
                         int ruang, QWidget *parent)
    : QWidget(parent)
    , _judul(judul)
    , _pesan(pesan)
{
    auto *lay = new QVBoxLayout(this);
    // ruang is the empty space above and below the message; the sides stay at 20.
    lay->setContentsMargins(20, ruang, 20, ruang);
    _coba = isiPesan(this, lay, ikon, judul, pesan, std::move(onCoba));
}

// ---------------------------------------------------------------------------------------------
// KartuLaporan

namespace {

// A free function, because the base class needs the finished contents before the card's own
// members exist.
IsiPanel isiKartuLaporan(const QString &judul, QWidget *isi, const QString &subjudul, QWidget *aksi)
{
    IsiPanel p;
    p.judul = judul;
    p.subjudul = subjudul;
    p.aksi = aksi;
    // A null content leaves the list of children empty, so the panel is not handed a null widget.
    if (isi)
        p.anak = {isi};
    return p;
}

} // namespace

KartuLaporan::KartuLaporan(const QString &judul, QWidget *isi, const QString &subjudul, QWidget *aksi, QWidget *parent)
    : Panel(isiKartuLaporan(judul, isi, subjudul, aksi), parent)
    , _isiKartu(isi)
{
    setObjectName(QStringLiteral("kartuLaporan"));
}

} // namespace lotwise
