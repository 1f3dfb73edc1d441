/*
 * Draws and runs the kit's text, buttons, avatar and in-window menu, taking colours and fonts from
 * the active theme at paint time. The free text functions either wrap through one shared line
 * breaker, so a measured height matches the painted lines, or shrink and then cut a single line.
 * TeksTema measures through a small cache and lays the text out again for painting and hit
 * testing, and both layouts must break alike. KontrolKlik turns a press and a release into diklik,
 * on which the clickable controls build. MenuPil covers its window, is placed by _tata, and closes
 * itself before it reports a choice.
 */
#include "widgets/kontrol.h"

#include "widgets/lapisan_muat.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ikon.h"

namespace lotwise {

namespace {

constexpr int kRadiusMenu = 14;
// Space on all four sides between the panel's edge and its entries; _tata counts it in the panel's
// size and rectEntri adds it back to each position, so both must use the same value.
constexpr int kPadMenu = 6;

// QTextLayout doesn't break at a newline character, but does at U+2028. The swap is one character
// for one, so positions found in the laid-out text are also valid in the original text.
QString teksTata(QString s)
{
    s.replace(u'\n', QChar::LineSeparator);
    return s;
}

} // namespace

// Takes off at most one style suffix, so "check_rounded" gives "check" and a name without a suffix
// comes back unchanged.
QString namaIkonFont(const QString &nama)
{
    for (const QLatin1String akhiran : {QLatin1String("_outlined"), QLatin1String("_rounded"), QLatin1String("_sharp")})
        if (nama.endsWith(akhiran))
            return nama.left(nama.size() - akhiran.size());
    return nama;
}

void lukisIkonMaterial(QPainter &p, const QRectF &r, const QString &nama, const QColor &warna, qreal ukuranPx)
{
    lukisIkon(p, r, namaIkonFont(nama), warna, ukuranPx);
}

QEasingCurve kurvaShell()
{
    return motion::kurva();
}

namespace {

struct BarisBungkus {
    QString teks;
    qreal tinggi;
    qreal ascent;
};

// Breaks the text into lines ready to draw, each with its height and baseline offset. A barisMaks
// of 0 or less means no limit. Measuring and painting both go through here, so the same arguments
// give the same lines.
QList<BarisBungkus> bungkus(const QString &teks, const QFont &font, qreal lebar, int barisMaks, bool diSpasi)
{
    QList<BarisBungkus> hasil;
    const QString s = teksTata(teks);
    QTextLayout tata(s, font);
    QTextOption opsi;
    // With diSpasi a line breaks at word boundaries and a long word may run past the width, which
    // the cut further down handles; otherwise such a word is split between characters.
    opsi.setWrapMode(diSpasi ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    tata.setTextOption(opsi);
    tata.beginLayout();
    const QFontMetricsF fm(font);
    while (true) {
        QTextLine l = tata.createLine();
        if (!l.isValid())
            break;
        // A zero or negative width is laid out as 1 px.
        l.setLineWidth(std::max<qreal>(1, lebar));
        QString isi = s.mid(l.textStart(), l.textLength());
        const bool terakhir = barisMaks > 0 && hasil.size() + 1 == barisMaks;
        if (terakhir && l.textStart() + l.textLength() < s.size()) {
            // The last allowed line takes all the text that is left, not just its own share, so
            // the ellipsis falls at the edge of the width. Line breaks in that rest become spaces,
            // since it is drawn as one line.
            QString sisa = s.mid(l.textStart());
            sisa.replace(QChar::LineSeparator, u' ');
            isi = fm.elidedText(sisa, Qt::ElideRight, lebar);
        } else if (diSpasi && l.naturalTextWidth() > lebar) {
            // A word wider than the line stays whole on it: cut it.
            isi.remove(QChar::LineSeparator);
            isi = fm.elidedText(isi.trimmed(), Qt::ElideRight, lebar);
        }
        // A line that ended at a forced break still holds its separator, which must not be
        // measured or drawn as a character.
        isi.remove(QChar::LineSeparator);
        hasil.append({isi, l.height(), l.ascent()});
        if (terakhir)
            break;
    }
    tata.endLayout();
    return hasil;
}

} // namespace

qreal lukisTeksBungkus(QPainter &p, const QRectF &r, const QString &teks, const QFont &font, const QColor &warna,
                       int barisMaks, Qt::Alignment align, bool diSpasi)
{
    // The height of `r` neither limits nor clips the text: lines run on downwards until the text
    // or barisMaks ends. The caller gets the height used, and the painter's font and pen are
    // restored.
    const QList<BarisBungkus> baris = bungkus(teks, font, r.width(), barisMaks, diSpasi);
    p.save();
    p.setFont(font);
    p.setPen(warna);
    const QFontMetricsF fm(font);
    qreal y = r.top();
    for (const BarisBungkus &b : baris) {
        qreal x = r.left();
        const qreal w = fm.horizontalAdvance(b.teks);
        if (align & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        else if (align & Qt::AlignRight)
            x = r.right() - w;
        // drawText with a point expects the baseline, so the line's ascent is added to its top.
        p.drawText(QPointF(x, y + b.ascent), b.teks);
        y += b.tinggi;
    }
    p.restore();
    return y - r.top();
}

// Gives the height lukisTeksBungkus will use, provided font, width, line limit and diSpasi are the
// same in both calls.
qreal tinggiTeksBungkus(const QString &teks, const QFont &font, qreal lebar, int barisMaks, bool diSpasi)
{
    qreal h = 0;
    for (const BarisBungkus &b : bungkus(teks, font, lebar, barisMaks, diSpasi))
        h += b.tinggi;
    return h;
}

QStringList barisTeksBungkus(const QString &teks, const QFont &font, qreal lebar, int barisMaks, bool diSpasi)
{
    QStringList h;
    for (const BarisBungkus &b : bungkus(teks, font, lebar, barisMaks, diSpasi))
        h.append(b.teks);
    return h;
}

namespace {

// The measure must go with the way the text is drawn: figures of equal width take another total
// width than the font's own, so angkaTetap has to be the same for measuring and painting.
qreal lebarTeks(const QFont &f, const QString &teks, bool angkaTetap)
{
    return angkaTetap ? lebarTeksAngkaTetap(f, teks) : QFontMetricsF(f).horizontalAdvance(teks);
}

// `f` at `faktor` of its size.
QFont fontSkala(QFont f, qreal faktor)
{
    // A font sized in pixels reports a point size of -1, so just one branch applies. Pixel sizes
    // are whole and are rounded down: 13 px at 0.9 is 11.7 and becomes 11, with 1 px as the least.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * faktor);
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * faktor))));
    return f;
}

} // namespace

// Fits one line into `lebar` by shrinking the font down to `batas` of its size, and cuts the text
// if that isn't enough. The returned text and font belong together: drawing that text in the
// original font could overflow again.
TeksMuat teksMuat(const QString &teks, const QFont &font, qreal lebar, bool angkaTetap, qreal batas)
{
    const qreal w = lebarTeks(font, teks, angkaTetap);
    if (w <= lebar || teks.isEmpty())
        return {teks, font};
    // A text of 120 px in a width of 100 starts at factor 0.833; in a width of 60 it would need
    // 0.5, so with a floor of 0.8 it stays at 0.8 and is cut below.
    const qreal faktor = lebar > 0 ? std::max(batas, lebar / w) : batas;
    // Sizes are not continuous: step down until it really fits, or the floor is reached.
    QFont f = fontSkala(font, faktor);
    // Each step takes off 0.02 and lands exactly on the floor, so the loop ends: from 0.833 with a
    // floor of 0.8 it tries 0.813, then 0.8.
    for (qreal k = faktor; k > batas && lebarTeks(f, teks, angkaTetap) > lebar;) {
        k = std::max(batas, k - 0.02);
        f = fontSkala(font, k);
    }
    if (lebarTeks(f, teks, angkaTetap) <= lebar)
        return {teks, f};
    const QString elipsis(QChar(0x2026));
    // Tries the longest prefix first, so the first that fits keeps the most text. It starts one
    // short of the full length, which is already known not to fit.
    for (qsizetype n = teks.size() - 1; n > 0; --n) {
        // A cut after a high surrogate would leave half a character, so that length is passed
        // over.
        if (teks.at(n - 1).isHighSurrogate())
            continue;
        QString t = teks.left(n);
        // Spaces before the cut are dropped, so the ellipsis follows the last visible character.
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        t += elipsis;
        if (lebarTeks(f, t, angkaTetap) <= lebar)
            return {t, f};
    }
    // Not even one character fits beside the ellipsis. It is returned alone, even where it is
    // wider than the space itself.
    return {elipsis, f};
}

qreal lukisTeksMuat(QPainter &p, const QRectF &r, Qt::Alignment align, const QString &teks, const QFont &font,
                    bool angkaTetap, qreal batas)
{
    // Draws the fitted line and returns the width it really takes, so a caller can place something
    // after it. An alignment without a vertical part is centred in the height. The painter keeps
    // the fitted font afterwards.
    const TeksMuat m = teksMuat(teks, font, r.width(), angkaTetap, batas);
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    p.setFont(m.font);
    if (angkaTetap)
        lukisTeksAngkaTetap(p, r, align, m.teks);
    else
        p.drawText(r, static_cast<int>(align) | Qt::TextSingleLine | Qt::TextDontClip, m.teks);
    return lebarTeks(m.font, m.teks, angkaTetap);
}

// ---------------------------------------------------------------------------------------------
// TeksTema

GarisTipis::GarisTipis(QWidget *parent, int inden)
    : QWidget(parent)
    , _inden(inden)
{
    setFixedHeight(1);
    setAttribute(Qt::WA_TranslucentBackground);
}

void GarisTipis::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An inset larger than the widget gives a width of 0, so nothing is drawn instead of a
    // rectangle with negative width.
    p.fillRect(QRect(_inden, 0, std::max(0, width() - _inden), 1), Tok::aktif().garis);
}

TeksTema::TeksTema(const QString &teks, const GayaTeksTema &st, QWidget *parent)
    : QWidget(parent)
    , _st(st)
{
    setAttribute(Qt::WA_TranslucentBackground);
    _bagian = {BagianTeks{teks, _st.warna, std::nullopt}};
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A text limited to one line has the same height at any width; the others must be asked for
    // their height once the layout knows the width.
    sp.setHeightForWidth(_st.barisMaks != 1);
    setSizePolicy(sp);
}

void TeksTema::setTeks(const QString &teks)
{
    // The same text again costs nothing and keeps the selection. Several runs are replaced even if
    // their joined text is equal, since their colours and weights would otherwise stay.
    if (_bagian.size() == 1 && _bagian.front().teks == teks)
        return;
    _bagian = {BagianTeks{teks, _st.warna, std::nullopt}};
    // The selection holds positions in the old text, which could lie past the end of the new one,
    // so it collapses to the start.
    _jangkar = _kursor = 0;
    _lupakanUkuran();
    updateGeometry();
    update();
}

void TeksTema::setBagian(const QList<BagianTeks> &bagian)
{
    _bagian = bagian;
    _jangkar = _kursor = 0;
    _lupakanUkuran();
    updateGeometry();
    update();
}

void TeksTema::setGaya(const GayaTeksTema &st)
{
    // A single run takes the new style's colour, even if setBagian gave it its own; with several
    // runs each keeps its colour.
    const bool satuWarna = _bagian.size() == 1;
    _st = st;
    if (satuWarna)
        _bagian.front().warna = _st.warna;
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(_st.barisMaks != 1);
    setSizePolicy(sp);
    _lupakanUkuran();
    updateGeometry();
    update();
}

QString TeksTema::teks() const
{
    QString s;
    for (const BagianTeks &b : _bagian)
        s += b.teks;
    return s;
}

QFont TeksTema::fontTeks(std::optional<int> bobot) const
{
    QFont f = Tema::aktif().fontPx(_st.ukuran, bobot.value_or(_st.bobot), _st.jarak);
    f.setStrikeOut(_st.coret);
    f.setItalic(_st.miring);
    return f;
}

// The cached measures are found by font and width alone. Each change of text, runs or style
// therefore has to clear them, or the old lines would be returned for the new content.
void TeksTema::_lupakanUkuran()
{
    _ukur.clear();
    _lebarAlami.reset();
}

// Returns the measured lines for a width, from the cache where possible. The font's key is part of
// the lookup, so a theme that yields another font misses the old entries by itself. The oldest
// entry is dropped at six, whether or not it was used lately.
QList<TeksTema::Baris> TeksTema::_tata(qreal lebar) const
{
    const QString font = fontTeks().key();
    for (const UkurTata &u : std::as_const(_ukur))
        if (u.lebar == lebar && u.font == font)
            return u.baris;
    QList<Baris> hasil = _ukurTata(lebar);
    // A few widths are enough: the width laid out now, the natural one and those a layout tries.
    if (_ukur.size() >= 6)
        _ukur.removeFirst();
    _ukur.append({font, lebar, hasil});
    return hasil;
}

// Lays the text out for its measures alone: colours are left out as they don't move anything.
// Weights, wrap mode, least width and line limit must stay equal to those in _susun, since
// painting pairs the lines of both by index.
QList<TeksTema::Baris> TeksTema::_ukurTata(qreal lebar) const
{
    QList<Baris> hasil;
    const QString s = teksTata(teks());
    QTextLayout tata(s, fontTeks());
    QList<QTextLayout::FormatRange> format;
    int pos = 0;
    for (const BagianTeks &b : _bagian) {
        if (b.bobot && !b.teks.isEmpty()) {
            QTextCharFormat f;
            f.setFont(fontTeks(b.bobot));
            format.append({pos, int(b.teks.size()), f});
        }
        pos += int(b.teks.size());
    }
    tata.setFormats(format);
    QTextOption opsi;
    // One-line texts break at forced breaks alone, so a text that is too long stays on its line
    // and shows up below as wider than the space.
    opsi.setWrapMode(_st.barisMaks == 1 ? QTextOption::ManualWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    tata.setTextOption(opsi);
    tata.beginLayout();
    while (true) {
        QTextLine baris = tata.createLine();
        if (!baris.isValid())
            break;
        baris.setLineWidth(std::max<qreal>(1, lebar));
        hasil.append({baris.textStart(), baris.textLength(), baris.height(), baris.ascent(), false});
        if (_st.barisMaks > 0 && hasil.size() == _st.barisMaks) {
            const int akhir = baris.textStart() + baris.textLength();
            // The line needs an ellipsis when text is left after it or when it is too wide itself.
            // Half a pixel is allowed for rounding: at a width of 100, a line of 100.4 is drawn
            // whole and one of 101 is cut.
            hasil.back().potong = akhir < s.size() || baris.naturalTextWidth() > lebar + 0.5;
            break;
        }
    }
    tata.endLayout();
    // Without a laid-out line the widget still reports one line's height, and callers may take the
    // first element without a check.
    if (hasil.isEmpty()) {
        const QFontMetricsF fm(fontTeks());
        hasil.append({0, 0, fm.height(), fm.ascent(), false});
    }
    return hasil;
}

// The natural width is that of the widest line between forced breaks. It is cached without the
// margins, which are added on each call. The extra pixel after rounding up keeps a widget of
// exactly this size from wrapping or cutting its own text.
QSize TeksTema::sizeHint() const
{
    const QString kunciFont = fontTeks().key();
    const QMargins m = contentsMargins();
    if (_lebarAlami && _lebarAlami->first == kunciFont) {
        const int w = int(std::ceil(_lebarAlami->second)) + 1 + m.left() + m.right();
        return {w, heightForWidth(w)};
    }
    const QString s = teksTata(teks());
    qreal lebar = 0;
    for (const QString &baris : s.split(QChar::LineSeparator)) {
        QTextLayout tata(baris, fontTeks());
        tata.beginLayout();
        QTextLine l = tata.createLine();
        if (l.isValid()) {
            // A width no text reaches, so the line is measured unwrapped.
            l.setLineWidth(1e6);
            lebar = std::max(lebar, l.naturalTextWidth());
        }
        tata.endLayout();
    }
    // Runs of another weight are a little wider or narrower; measure them apart.
    qreal tambah = 0;
    // Differences are added over all runs, even those on different lines, and a narrower run takes
    // nothing off. A run of 52 px that measures 48 in the base weight adds 4; one of 45 adds 0.
    // The hint may come out a little wide.
    for (const BagianTeks &b : _bagian)
        if (b.bobot && *b.bobot != _st.bobot)
            tambah += std::max<qreal>(0, QFontMetricsF(fontTeks(b.bobot)).horizontalAdvance(b.teks) -
                                             QFontMetricsF(fontTeks()).horizontalAdvance(b.teks));
    _lebarAlami = std::pair<QString, qreal>(kunciFont, lebar + tambah);
    const int w = int(std::ceil(lebar + tambah)) + 1 + m.left() + m.right();
    return {w, heightForWidth(w)};
}

// The least size is one line high and wide enough for an ellipsis. With kataUtuh a wrapping text
// also asks for its longest word, so words aren't split. The natural width caps it, so a short
// text never demands more than it needs.
QSize TeksTema::minimumSizeHint() const
{
    const QFontMetricsF fm(fontTeks());
    const QMargins m = contentsMargins();
    const int satu = int(std::ceil(_tata(1e6).front().tinggi)) + m.top() + m.bottom();
    qreal lebar = fm.horizontalAdvance(QStringLiteral("…")) + 4;
    if (_st.kataUtuh && _st.barisMaks != 1) {
        const QFontMetricsF fb(fontTeks(_st.bobot));
        for (const QString &kata : teks().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            lebar = std::max(lebar, fb.horizontalAdvance(kata) + 2);
    }
    return {std::min(sizeHint().width(), int(std::ceil(lebar)) + m.left() + m.right()), satu};
}

// The fractional line heights are summed first and rounded up once, so several lines don't each
// gain a pixel.
int TeksTema::heightForWidth(int w) const
{
    const QMargins m = contentsMargins();
    qreal h = 0;
    for (const Baris &b : _tata(w - m.left() - m.right()))
        h += b.tinggi;
    return int(std::ceil(h)) + m.top() + m.bottom();
}

void TeksTema::changeEvent(QEvent *e)
{
    // These changes can alter the resolved font, so the cached sizes go and the parent layout is
    // asked to measure again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        _lupakanUkuran();
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

// Builds the coloured layout used for painting and hit testing. The returned lines point into
// `tata`, so the caller must keep that layout alive as long as it uses them.
QList<QTextLine> TeksTema::_susun(QTextLayout &tata, qreal lebar) const
{
    const Tok &t = Tok::aktif();
    QList<QTextLayout::FormatRange> format;
    int pos = 0;
    for (const BagianTeks &b : _bagian) {
        QTextCharFormat f;
        f.setFont(fontTeks(b.bobot));
        f.setForeground(b.warna.warna(t));
        if (!b.teks.isEmpty())
            format.append({pos, int(b.teks.size()), f});
        pos += int(b.teks.size());
    }
    tata.setFormats(format);
    QTextOption opsi;
    opsi.setWrapMode(_st.barisMaks == 1 ? QTextOption::ManualWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    tata.setTextOption(opsi);
    QList<QTextLine> baris;
    tata.beginLayout();
    while (true) {
        QTextLine l = tata.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(std::max<qreal>(1, lebar));
        baris.append(l);
        if (_st.barisMaks > 0 && baris.size() == _st.barisMaks)
            break;
    }
    tata.endLayout();
    return baris;
}

// The top of the text block in the content area. It is negative when the text is taller than the
// area: 20 px of text centred in 14 starts at -3 and overflows equally above and below.
qreal TeksTema::_atas(const QList<Baris> &ukur, qreal tinggiIsi) const
{
    qreal tinggi = 0;
    for (const Baris &b : ukur)
        tinggi += b.tinggi;
    if (_st.align & Qt::AlignVCenter)
        return (tinggiIsi - tinggi) / 2;
    if (_st.align & Qt::AlignBottom)
        return tinggiIsi - tinggi;
    return 0;
}

qreal TeksTema::_kiri(qreal lebarBaris, qreal lebar) const
{
    if (_st.align & Qt::AlignHCenter)
        return (lebar - lebarBaris) / 2;
    if (_st.align & Qt::AlignRight)
        return lebar - lebarBaris;
    return 0;
}

void TeksTema::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString s = teksTata(teks());
    const QRect isi = contentsRect();
    p.translate(isi.topLeft());
    const qreal lebar = isi.width();
    const qreal tinggiIsi = isi.height();

    QTextLayout tata(s, fontTeks());
    // The drawable lines and their measures come from two layouts of the same text and width;
    // `ukur` adds what a line itself doesn't tell, namely whether it must be cut.
    const QList<QTextLine> baris = _susun(tata, lebar);
    const QList<Baris> ukur = _tata(lebar);
    qreal y = _atas(ukur, tinggiIsi);
    const int pilihAwal = std::min(_jangkar, _kursor), pilihAkhir = std::max(_jangkar, _kursor);

    const QColor warnaAwal = _bagian.isEmpty() ? _st.warna.warna(t) : _bagian.front().warna.warna(t);
    p.setPen(warnaAwal);
    for (int i = 0; i < baris.size() && i < ukur.size(); ++i) {
        const QTextLine &l = baris[i];
        const Baris &b = ukur[i];
        // The selected part of the line, behind its text.
        if (_bisaDipilih && pilihAkhir > pilihAwal) {
            // The selection is a range over the whole text, so each line takes the part that
            // overlaps its own range. Lines outside it end up with z not above a and get no
            // background.
            const int a = std::max(pilihAwal, l.textStart());
            const int z = std::min(pilihAkhir, l.textStart() + l.textLength());
            if (z > a) {
                const qreal x = _kiri(l.naturalTextWidth(), lebar) - l.x();
                const qreal xa = l.cursorToX(a), xz = l.cursorToX(z);
                // In text running right to left the later position lies further left, hence the
                // smaller x and the absolute width.
                p.fillRect(QRectF(x + std::min(xa, xz), y, std::abs(xz - xa), b.tinggi), t.aksenLembut);
            }
        }
        if (b.potong) {
            // The run that holds the line's start gives the colour and weight of the elided rest.
            int awal = 0;
            // Runs lie end to end in the text. With runs of 5 and 7 characters, a line starting at
            // 8 passes the first (0 to 4) and matches the second (5 to 11). If none matches, the
            // first run is used.
            const BagianTeks *run = _bagian.isEmpty() ? nullptr : &_bagian.front();
            for (const BagianTeks &bt : _bagian) {
                if (b.awal >= awal && b.awal < awal + bt.teks.size()) {
                    run = &bt;
                    break;
                }
                awal += int(bt.teks.size());
            }
            const QFont f = fontTeks(run ? run->bobot : std::nullopt);
            const QFontMetricsF fm(f);
            // The elided line is drawn from all the remaining text, so the visible part fills the
            // width up to the ellipsis; it has one colour and weight even if further runs follow
            // in it.
            QString sisa = s.mid(b.awal);
            sisa.replace(QChar::LineSeparator, u' ');
            const QString potong = fm.elidedText(sisa, Qt::ElideRight, lebar);
            const qreal w = fm.horizontalAdvance(potong);
            const qreal x = _kiri(w, lebar);
            p.setFont(f);
            p.setPen(run ? run->warna.warna(t) : warnaAwal);
            p.drawText(QPointF(x, y + b.ascent), potong);
        } else {
            const qreal x = _kiri(l.naturalTextWidth(), lebar);
            // draw adds the line's own position in the layout, so it is taken off here and the
            // place comes from the alignment and the running y alone.
            l.draw(&p, QPointF(x - l.x(), y - l.y()));
        }
        y += b.tinggi;
    }
}

// Maps a point to a text position using the same lines and offsets as paintEvent, so a click lands
// on the character seen there. A point above the text counts for the first line, one below it for
// the last.
int TeksTema::posisiDi(QPointF titik) const
{
    const QString s = teksTata(teks());
    const QRect isi = contentsRect();
    const qreal lebar = isi.width();
    QTextLayout tata(s, fontTeks());
    const QList<QTextLine> baris = _susun(tata, lebar);
    const QList<Baris> ukur = _tata(lebar);
    const QPointF p = titik - QPointF(isi.topLeft());
    qreal y = _atas(ukur, isi.height());
    for (int i = 0; i < baris.size() && i < ukur.size(); ++i) {
        const QTextLine &l = baris[i];
        if (p.y() < y + ukur[i].tinggi || i == baris.size() - 1 || i == ukur.size() - 1)
            return l.xToCursor(p.x() - _kiri(l.naturalTextWidth(), lebar) + l.x());
        y += ukur[i].tinggi;
    }
    return 0;
}

// Switching clears the selection. Focus on click is part of it: without the focus the copy and
// select-all keys would not reach this widget.
void TeksTema::setBisaDipilih(bool bisa)
{
    _bisaDipilih = bisa;
    _jangkar = _kursor = 0;
    setCursor(bisa ? Qt::IBeamCursor : Qt::ArrowCursor);
    setFocusPolicy(bisa ? Qt::ClickFocus : Qt::NoFocus);
    setContextMenuPolicy(bisa ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    update();
}

// Dragging backwards leaves the cursor before the anchor, so both are ordered first: anchor 7 and
// cursor 3 give the four characters from 3 to 6.
QString TeksTema::teksTerpilih() const
{
    const int a = std::min(_jangkar, _kursor), z = std::max(_jangkar, _kursor);
    return _bisaDipilih ? teks().mid(a, z - a) : QString();
}

void TeksTema::pilihSemua()
{
    if (!_bisaDipilih)
        return;
    _jangkar = 0;
    _kursor = int(teks().size());
    update();
}

void TeksTema::_salin() const
{
    // With nothing selected the clipboard keeps what it held.
    if (const QString t = teksTerpilih(); !t.isEmpty())
        QGuiApplication::clipboard()->setText(t);
}

void TeksTema::mousePressEvent(QMouseEvent *e)
{
    if (!_bisaDipilih || e->button() != Qt::LeftButton) {
        // The base handler ignores the event, so a press on plain text goes on to the parent, such
        // as a clickable row.
        QWidget::mousePressEvent(e);
        return;
    }
    // A press sets both ends to the same position, which clears the old selection; dragging then
    // moves the cursor end alone.
    _jangkar = _kursor = posisiDi(e->position());
    update();
    e->accept();
}

void TeksTema::mouseMoveEvent(QMouseEvent *e)
{
    if (!_bisaDipilih || !(e->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    _kursor = posisiDi(e->position());
    update();
    e->accept();
}

void TeksTema::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (!_bisaDipilih || e->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(e);
        return;
    }
    // The word under the pointer.
    const QString s = teks();
    const int di = std::clamp(posisiDi(e->position()), 0, int(s.size()));
    int a = di, z = di;
    // A word ends at white space, so punctuation is taken along. In "ab cd" position 2 gives 0 to
    // 2: the word to the left wins when the position is just behind it.
    while (a > 0 && !s.at(a - 1).isSpace())
        --a;
    while (z < s.size() && !s.at(z).isSpace())
        ++z;
    _jangkar = a;
    _kursor = z;
    update();
    e->accept();
}

void TeksTema::keyPressEvent(QKeyEvent *e)
{
    if (_bisaDipilih && e->matches(QKeySequence::Copy)) {
        _salin();
        e->accept();
        return;
    }
    if (_bisaDipilih && e->matches(QKeySequence::SelectAll)) {
        pilihSemua();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TeksTema::contextMenuEvent(QContextMenuEvent *e)
{
    if (!_bisaDipilih) {
        QWidget::contextMenuEvent(e);
        return;
    }
    QMenu menu(this);
    QAction *salin = menu.addAction(QStringLiteral("Salin"));
    salin->setEnabled(!teksTerpilih().isEmpty());
    QAction *semua = menu.addAction(QStringLiteral("Pilih Semua"));
    // exec waits until the menu closes and returns null when it was dismissed, which matches
    // neither action.
    QAction *dipilih = menu.exec(e->globalPos());
    if (dipilih == salin)
        _salin();
    else if (dipilih == semua)
        pilihSemua();
}

void TeksTema::focusOutEvent(QFocusEvent *e)
{
    // The selection goes when another control takes the focus, not for the context menu.
    if (_bisaDipilih && e->reason() != Qt::PopupFocusReason && _jangkar != _kursor) {
        _jangkar = _kursor = 0;
        update();
    }
    QWidget::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Pil

Pil::Pil(QWidget *anak, QWidget *parent, const GayaPil &st)
    : QWidget(parent)
    , _anak(anak)
    , _st(st)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QHBoxLayout(this);
    // The margins hold the room for the shadow plus the padding, so the child sits inside the
    // pill's body and the shadow is painted within the widget's own bounds.
    tata->setContentsMargins(_st.ruangBayangan + _st.padding);
    tata->setSpacing(0);
    if (_anak)
        tata->addWidget(_anak);
}

QRectF Pil::rectPil() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(_st.ruangBayangan));
}

void Pil::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    const QRectF r = rectPil();
    // The radius is capped at half the shorter side: a body 40 px high with a very large radius
    // gets 20 and so has fully round ends.
    const qreal radius = std::min(_st.radius, std::min(r.height(), r.width()) / 2);
    lukisKartu(p, r, t, radius, _st.latar.warna(t), _st.bayangan);
}

// ---------------------------------------------------------------------------------------------
// IkonBulat

void KontrolKlik::enterEvent(QEnterEvent *e)
{
    _hover = true;
    keadaanBerubah();
    QWidget::enterEvent(e);
}

// Leaving also drops a held press, so a release that comes later is not taken as a tap.
void KontrolKlik::leaveEvent(QEvent *e)
{
    _hover = false;
    _tekan = false;
    keadaanBerubah();
    QWidget::leaveEvent(e);
}

void KontrolKlik::mousePressEvent(QMouseEvent *e)
{
    // A refused press leaves _tekan false, so its release is passed on as well and can't reach
    // diklik.
    if (e->button() != Qt::LeftButton || !bolehTekan()) {
        QWidget::mousePressEvent(e);
        return;
    }
    _tekan = true;
    keadaanBerubah();
    e->accept();
}

void KontrolKlik::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !_tekan) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // The state and the event are settled before diklik runs, because the action may delete this
    // control; nothing after that call touches it. A release outside the control ends the press
    // without a tap.
    _tekan = false;
    keadaanBerubah();
    e->accept();
    if (rect().contains(e->position().toPoint()))
        diklik();
}

IkonBulat::IkonBulat(const QString &ikon, const QString &tooltip, std::function<void()> aksi, bool aktif,
                     QWidget *parent, const GayaIkonBulat &st)
    : KontrolKlik(parent)
    , _ikon(ikon)
    , _aksi(std::move(aksi))
    , _aktif(aktif)
    , _st(st)
    , _nilaiAktif(this, _st.durasiMs, aktif ? 1 : 0)
{
    // The animated value already starts at its end state in the initialiser, so a button created
    // active appears so at once.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setFixedSize(_st.ukuran, _st.ukuran);
    setToolTip(tooltip);
    setCursor(_aksi ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void IkonBulat::setIkon(const QString &ikon)
{
    _ikon = ikon;
    update();
}

void IkonBulat::setAksi(std::function<void()> aksi)
{
    _aksi = std::move(aksi);
    setCursor(_aksi ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void IkonBulat::setAktif(bool aktif)
{
    if (aktif == _aktif)
        return;
    _aktif = aktif;
    // A hidden button jumps to the new state, so it doesn't play an old change when it is shown
    // later.
    if (!isVisible()) {
        _nilaiAktif.setel(aktif ? 1 : 0);
        update();
        return;
    }
    _nilaiAktif.ke(aktif ? 1.0 : 0.0);
}

// A count above 0 shows a dot without the number; 0 or less removes it.
void IkonBulat::setLencana(int jumlah)
{
    _lencana = jumlah;
    update();
}

void IkonBulat::setWarnaIkon(std::optional<WarnaTema> warna)
{
    _warnaIkon = warna;
    update();
}

void IkonBulat::klik()
{
    if (!_aksi)
        return;
    // The action may rebuild the bar that holds this button: run a copy.
    const std::function<void()> aksi = _aksi;
    aksi();
}

void IkonBulat::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // Runs from 0 to 1 during a change: the disc fades in with it while the icon's colour moves
    // towards the page background, so the icon stays readable on the disc.
    const qreal nilaiAktif = _nilaiAktif.nilai();
    if (nilaiAktif > 0) {
        p.setBrush(alfa(t.teks, nilaiAktif));
        p.drawEllipse(r);
    }
    if (_aksi && (hover() || tekan())) {
        // The hover tint has to contrast with what lies below it, so it switches to the page
        // colour once the disc is more than half in.
        const QColor dasar = nilaiAktif > 0.5 ? t.latarHalaman : t.teks;
        p.setBrush(alfa(dasar, tekan() ? 0.14 : 0.07));
        p.drawEllipse(r);
    }
    const QColor biasa = _warnaIkon ? _warnaIkon->warna(t) : t.teks;
    lukisIkonMaterial(p, r, _ikon, campur(biasa, t.latarHalaman, nilaiAktif), _st.ukuranIkon);
    if (_lencana > 0) {
        // The dot keeps 3 px from the top and right edges: in a button 40 px wide it spans x 27 to
        // 37. Its border in the surface colour sets it off from the icon.
        const QRectF titik(width() - 13, 3, 10, 10);
        p.setBrush(t.bahaya);
        p.setPen(QPen(t.permukaan, 2));
        p.drawEllipse(titik);
    }
}

// ---------------------------------------------------------------------------------------------
// Tombol

Tombol::Tombol(const QString &label, std::function<void()> aksi, QWidget *parent, const GayaTombol &st,
               const QString &ikon)
    : KontrolKlik(parent)
    , _label(label)
    , _ikon(ikon)
    , _aksi(std::move(aksi))
    , _st(st)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(_st.tinggi);
}

void Tombol::setLabel(const QString &label)
{
    _label = label;
    updateGeometry();
    // The row is centred on the label's width, so another label also moves a running spinner.
    _tataPutar();
    update();
}

// The spinner exists just while the button is busy and takes the icon's place. The button is
// disabled meanwhile, which stops taps as well as klik(). Ending the busy state enables it, even
// if it was disabled before.
void Tombol::setSibuk(bool sibuk)
{
    if (sibuk == this->sibuk())
        return;
    if (sibuk) {
        _putar = new IndikatorPutar(16, 2, this);
        _putar->setAttribute(Qt::WA_TransparentForMouseEvents);
        _tataPutar();
        _putar->show();
    } else {
        delete _putar;
        _putar = nullptr;
    }
    setEnabled(!sibuk);
    update();
}

// Centres icon, label and trailing icon as one row and returns the first box. In a width of 200
// with a label of 80 and an icon (18 plus a gap of 8), it starts at 47 and the label at 73.
// Without icon or spinner, its x is where the label starts.
QRectF Tombol::_kotakIkon(qreal wTeks) const
{
    const qreal wIkon = _ikon.isEmpty() && !_putar ? 0 : 18 + 8;
    const qreal wAkhir = _st.ikonAkhir.isEmpty() ? 0 : 18 + 4;
    return {(width() - wTeks - wIkon - wAkhir) / 2, (height() - 18) / 2.0, 18, 18};
}

void Tombol::_tataPutar()
{
    if (!_putar)
        return;
    const QFontMetricsF fm(Tema::aktif().fontPx(_st.ukuranTeks, _st.bobot));
    const QRectF kotak = _kotakIkon(fm.horizontalAdvance(_label));
    // The 16 px spinner is centred in the 18 px icon box, 1 px in from each side.
    _putar->setGeometry(QRectF(kotak.center() - QPointF(8, 8), QSizeF(16, 16)).toRect());
}

void Tombol::resizeEvent(QResizeEvent *e)
{
    KontrolKlik::resizeEvent(e);
    _tataPutar();
}

void Tombol::klik()
{
    if (!isEnabled() || !_aksi)
        return;
    // The action runs from a copy, so it can delete this button or replace its action without
    // destroying the function being run.
    const std::function<void()> aksi = _aksi;
    aksi();
}

QSize Tombol::sizeHint() const
{
    const QFontMetricsF fm(Tema::aktif().fontPx(_st.ukuranTeks, _st.bobot));
    // The widths here repeat those of _kotakIkon. A label of 60.3 with padding 16 and an icon
    // gives 60.3 + 32 + 26 = 118.3, rounded up to 119.
    qreal w = fm.horizontalAdvance(_label) + 2 * _st.padding;
    if (!_ikon.isEmpty())
        w += 18 + 8;
    if (!_st.ikonAkhir.isEmpty())
        w += 18 + 4;
    return {int(std::ceil(w)), _st.tinggi};
}

void Tombol::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        klik();
        // Returning without the base call leaves the key accepted, so Enter doesn't also travel to
        // the parent.
        return;
    }
    QWidget::keyPressEvent(e);
}

void Tombol::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // `latar` is the fill of a filled button, but in the outlined and text kinds it colours the
    // label, the border and the tints.
    const QColor utama = _st.latar.warna(t);
    QColor warnaTeks = utama;
    p.setPen(Qt::NoPen);
    switch (_st.jenis) {
    case GayaTombol::Jenis::Isi:
        p.setBrush(isEnabled() ? utama : t.isianKuat);
        p.drawRoundedRect(r, _st.radius, _st.radius);
        if (hover() || tekan()) {
            p.setBrush(alfa(Qt::white, tekan() ? 0.18 : 0.10));
            p.drawRoundedRect(r, _st.radius, _st.radius);
        }
        warnaTeks = isEnabled() ? _st.teks.warna(t) : t.teksRedup;
        break;
    case GayaTombol::Jenis::Garis:
        p.setBrush(alfa(utama, tekan() ? 0.12 : hover() ? 0.06 : 0));
        p.setPen(QPen(alfa(utama, 0.45), 1.2));
        p.drawRoundedRect(r, _st.radius, _st.radius);
        break;
    case GayaTombol::Jenis::Teks:
        p.setBrush(alfa(utama, tekan() ? 0.12 : hover() ? 0.06 : 0));
        p.drawRoundedRect(r, _st.radius, _st.radius);
        break;
    }
    if (!isEnabled())
        warnaTeks = t.teksRedup;
    // The focus ring is drawn for the outlined and text kinds alone.
    if (hasFocus() && _st.jenis != GayaTombol::Jenis::Isi) {
        p.setPen(QPen(alfa(utama, 0.6), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), _st.radius, _st.radius);
    }
    const QFont f = Tema::aktif().fontPx(_st.ukuranTeks, _st.bobot);
    const QFontMetricsF fm(f);
    const qreal wTeks = fm.horizontalAdvance(_label);
    const QRectF kotak = _kotakIkon(wTeks);
    qreal x = kotak.x();
    // While the spinner runs the icon isn't painted, but its space is kept for the spinner, so the
    // label is drawn to the right of it.
    if (!_ikon.isEmpty() || _putar) {
        if (!_putar)
            lukisIkonMaterial(p, kotak, _ikon, warnaTeks, 18);
        x += 18 + 8;
    }
    p.setFont(f);
    p.setPen(warnaTeks);
    p.drawText(QRectF(x, 0, wTeks + 2, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
    if (!_st.ikonAkhir.isEmpty())
        lukisIkonMaterial(p, QRectF(x + wTeks + 4, (height() - 18) / 2.0, 18, 18), _st.ikonAkhir, warnaTeks, 18);
}

// ---------------------------------------------------------------------------------------------
// Avatar

void lukisAvatar(QPainter &p, const QRectF &r, const QString &huruf)
{
    const Tok &t = Tok::aktif();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.aksenLembut);
    p.drawEllipse(r);
    // The letters scale with the circle: a height of 40 gives 16.8 px.
    p.setFont(Tema::aktif().fontPx(r.height() * 0.42, 700));
    p.setPen(t.aksenTeks);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, huruf);
    p.restore();
}

Avatar::Avatar(const QString &huruf, int ukuran, QWidget *parent)
    : QWidget(parent)
    , _huruf(huruf)
    , _ukuran(ukuran)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(ukuran, ukuran);
}

void Avatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    lukisAvatar(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _huruf);
}

// ---------------------------------------------------------------------------------------------
// MenuPil

MenuPil::MenuPil(QWidget *jendela, QWidget *jangkar, QList<EntriMenu> entri,
                 std::function<void(const QString &)> saatPilih, const Opsi &opsi)
    : QWidget(jendela)
    , _jangkar(jangkar)
    , _entri(std::move(entri))
    , _saatPilih(std::move(saatPilih))
    , _opsi(opsi)
    , _masuk(this, 160)
{
    setObjectName(QStringLiteral("menuPil"));
    // Mouse events on the menu stay in it, so a press meant to close it doesn't reach the window
    // underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    jendela->installEventFilter(this);
    // The widget covers the whole window, not just the panel; that is how it receives presses
    // outside the panel and can close on them.
    setGeometry(jendela->rect());
    // The choice and the painters belong to the page of the anchor: when the anchor goes, the
    // menu forgets them and closes, so a late choice calls nothing.
    if (jangkar && !jangkar->isAncestorOf(this))
        connect(jangkar, &QObject::destroyed, this, [this] {
            // The anchor is already being destroyed here, so it has to be forgotten before tutup,
            // which would otherwise look at it to give the focus back.
            _jangkar = nullptr;
            _saatPilih = {};
            for (EntriMenu &e : _entri)
                e.lukisDepan = {};
            tutup();
        });
    // This must come before the scrolling below, which needs the entry tops and the panel height
    // it computes.
    _tata();
    // A long list opens with its current entry in view.
    for (qsizetype i = 0; i < _entri.size(); ++i)
        if (_entri.at(i).pilih) {
            // Puts the entry in the middle of the panel: a top of 420, a panel of 300 and an entry
            // of 42 give 420 - 129 = 291. _gulirKe limits this near the ends of the list.
            _gulirKe(_atas.at(i) - (_panel.height() - _tinggiEntri(_entri.at(i))) / 2);
            break;
        }
}

MenuPil *MenuPil::buka(QWidget *jangkar, QList<EntriMenu> entri, std::function<void(const QString &)> saatPilih,
                       const Opsi &opsi)
{
    if (!jangkar || !jangkar->window())
        return nullptr;
    // A window has one open menu at a time, whichever control opened the earlier one.
    if (MenuPil *lama = terbuka(jangkar))
        lama->tutup();
    auto *m = new MenuPil(jangkar->window(), jangkar, std::move(entri), std::move(saatPilih), opsi);
    m->show();
    m->raise();
    m->setFocus(Qt::PopupFocusReason);
    m->_masuk.ke(1);
    return m;
}

MenuPil *MenuPil::terbuka(const QWidget *w)
{
    if (!w || !w->window())
        return nullptr;
    const QList<MenuPil *> semua = w->window()->findChildren<MenuPil *>(Qt::FindDirectChildrenOnly);
    // A closed menu stays a child of the window until its deferred deletion, so it has to be
    // passed over.
    for (MenuPil *m : semua)
        if (!m->_tutup)
            return m;
    return nullptr;
}

QStringList MenuPil::nilai() const
{
    QStringList hasil;
    for (const EntriMenu &e : _entri)
        if (e.jenis == EntriMenu::Jenis::Item)
            hasil.append(e.nilai);
    return hasil;
}

bool MenuPil::pilih(const QString &nilai)
{
    if (_tutup)
        return false; // a closed menu (its page may have gone) chooses nothing
    for (const EntriMenu &e : _entri) {
        if (e.jenis != EntriMenu::Jenis::Item || e.nilai != nilai)
            continue;
        // Closed before the choice runs: the choice may open the next thing (a dialog, a page).
        const std::function<void(const QString &)> saatPilih = _saatPilih;
        // The argument may refer to the entry's own string, and the menu is due for deletion after
        // tutup, so the choice runs on copies of both value and function. With equal values, the
        // first item is taken.
        const QString dipilih = e.nilai;
        tutup();
        if (saatPilih)
            saatPilih(dipilih);
        return true;
    }
    return false;
}

void MenuPil::tutup()
{
    if (_tutup)
        return;
    // Set before the signal, so a receiver that calls tutup again returns at once and the signal
    // is sent once.
    _tutup = true;
    hide();
    Q_EMIT ditutup();
    if (_jangkar && _jangkar->isVisible())
        _jangkar->setFocus(Qt::PopupFocusReason);
    // Deletion waits for the event loop, because tutup is also called from the menu's own mouse
    // and key handlers, which are still running.
    deleteLater();
}

int MenuPil::_tinggiEntri(const EntriMenu &e) const
{
    // A height set on the entry wins over the fixed height of its kind. Layout, hit testing and
    // painting all get the height from here, so they agree.
    if (e.tinggi > 0)
        return e.tinggi;
    switch (e.jenis) {
    case EntriMenu::Jenis::Judul:
        return 32;
    case EntriMenu::Jenis::Garis:
        return 9;
    case EntriMenu::Jenis::Item:
        return e.subjudul.isEmpty() ? 42 : 54;
    }
    return 42;
}

// Computes the entry tops, the content height and the panel's place in the window. It runs at
// creation and after each resize of the window.
void MenuPil::_tata()
{
    QWidget *jendela = parentWidget();
    if (!jendela)
        return;
    const QFontMetricsF fmLabel(Tema::aktif().fontPx(14, 600));
    const QFontMetricsF fmSub(Tema::aktif().fontPx(12));
    const QFontMetricsF fmJudul(Tema::aktif().fontPx(11, 700, 0.8));
    qreal lebar = 0;
    int tinggi = 2 * kPadMenu;
    _atas.resize(_entri.size());
    // A short list measures every entry; a long one only the current entry and those with the
    // longest texts (the widest is all but always among them), so thousands open within a frame.
    constexpr qsizetype kUkurSemua = 256;
    constexpr std::size_t kUkurPanjang = 64;
    std::vector<char> ukur(std::size_t(_entri.size()), _entri.size() <= kUkurSemua ? 1 : 0);
    if (_entri.size() > kUkurSemua) {
        std::vector<std::pair<qsizetype, qsizetype>> panjang; // (text length, index)
        panjang.reserve(ukur.size());
        for (qsizetype i = 0; i < _entri.size(); ++i) {
            const EntriMenu &e = _entri.at(i);
            panjang.emplace_back(std::max(e.label.size(), e.subjudul.size()), i);
            if (e.pilih)
                ukur[std::size_t(i)] = 1;
        }
        const auto akhir = panjang.begin() + qsizetype(std::min(kUkurPanjang, panjang.size()));
        // This brings the 64 longest texts to the front without sorting the rest. The range is
        // valid because this branch has more than 256 entries.
        std::nth_element(panjang.begin(), akhir, panjang.end(), std::greater<>());
        for (auto it = panjang.begin(); it != akhir; ++it)
            ukur[std::size_t(it->second)] = 1;
    }
    for (qsizetype i = 0; i < _entri.size(); ++i) {
        const EntriMenu &e = _entri.at(i);
        // Tops are counted from the first entry, without the padding already in `tinggi`. Entries
        // of 42, 9 and 42 get the tops 0, 42 and 51, and the total becomes 105 with 12 of padding.
        // Heights count for unmeasured entries too.
        _atas[i] = tinggi - 2 * kPadMenu;
        tinggi += _tinggiEntri(e);
        if (!ukur[std::size_t(i)])
            continue;
        qreal w = 0;
        if (e.jenis == EntriMenu::Jenis::Item) {
            // A label of 100 gives 128; a plain icon adds 32 and the check mark 28, which makes
            // 188, and the panel's padding brings it to 200.
            w = 14 + std::max(fmLabel.horizontalAdvance(e.label), fmSub.horizontalAdvance(e.subjudul)) + 14;
            if (e.lukisDepan)
                w += e.lebarDepan + 12;
            else if (e.kotak || !e.ikon.isEmpty())
                w += (e.kotak ? 28 : 20) + 12;
            if (e.pilih)
                w += 28;
        } else if (e.jenis == EntriMenu::Jenis::Judul) {
            w = 14 + fmJudul.horizontalAdvance(e.label) + 14;
        }
        lebar = std::max(lebar, w + 2 * kPadMenu);
    }
    // The upper bound is raised to lebarMin if it is below it, because clamp needs an ordered
    // range.
    const int w = std::clamp(int(std::ceil(lebar)), _opsi.lebarMin, std::max(_opsi.lebarMin, _opsi.lebarMaks));
    QRect jangkar;
    if (_jangkar) {
        const QRect bagian = _opsi.bagianJangkar.value_or(_jangkar->rect());
        jangkar = QRect(_jangkar->mapTo(jendela, bagian.topLeft()), bagian.size());
    }
    // QRect::right() is the last pixel inside, hence the + 1 to line up the right edges. An anchor
    // at 100 with width 80 and a panel of 200 give -20, which is then moved to the 8 px window
    // margin.
    int x = _opsi.kanan ? jangkar.right() + 1 - w : jangkar.left();
    int y = jangkar.bottom() + 1 + _opsi.jarak;
    const int h = std::min(tinggi, std::max(80, jendela->height() - 16));
    x = std::clamp(x, 8, std::max(8, jendela->width() - w - 8));
    // If the panel doesn't fit below the anchor it moves up until it ends 8 px above the window's
    // bottom, and may then cover the anchor: height 300 in a window of 600 puts it at 292.
    if (y + h > jendela->height() - 8)
        y = std::max(8, jendela->height() - 8 - h);
    _panel = QRect(x, y, w, h);
    _tinggiIsi = tinggi;
    // Sets the same offset again to bring it within the new range, since a taller panel leaves
    // less to scroll.
    _gulirKe(_gulir);
    update();
}

int MenuPil::_entriPada(int y) const
{
    // _atas rises with the index: the last entry whose top is at or above y.
    const auto it = std::upper_bound(_atas.cbegin(), _atas.cend(), y);
    // With tops 0, 42 and 51, y = 45 finds the third as the first one beyond it and returns index
    // 1. A negative y gives 0, and so does an empty list, so callers check for that themselves.
    return std::max(0, int(it - _atas.cbegin()) - 1);
}

void MenuPil::_gulirKe(int y)
{
    // Content shorter than the panel makes this 0, so such a menu doesn't scroll.
    const int maks = std::max(0, _tinggiIsi - _panel.height());
    const int baru = std::clamp(y, 0, maks);
    if (baru != _gulir) {
        _gulir = baru;
        update();
    }
}

void MenuPil::wheelEvent(QWheelEvent *e)
{
    e->accept();
    const QPoint px = e->pixelDelta();
    // Touchpads report pixels, which are used as they are; a wheel reports angle units, where one
    // usual notch of 120 scrolls 60 px. The event is accepted even at the end of the list, so the
    // page behind stays still.
    _gulirKe(_gulir - (px.isNull() ? e->angleDelta().y() / 2 : px.y()));
}

// The place of an entry in widget coordinates with the scroll applied. It may lie partly or wholly
// outside the panel, so hit testing also checks the panel and painting clips to it.
QRect MenuPil::rectEntri(int i) const
{
    if (i < 0 || i >= _entri.size() || i >= _atas.size())
        return {};
    return QRect(_panel.left() + kPadMenu, _panel.top() + kPadMenu + _atas.at(i) - _gulir,
                 _panel.width() - 2 * kPadMenu, _tinggiEntri(_entri.at(i)));
}

int MenuPil::_entriDi(const QPoint &p) const
{
    if (_entri.isEmpty() || !_panel.contains(p))
        return -1;
    const int i = _entriPada(p.y() - _panel.top() - kPadMenu + _gulir);
    // The search returns the nearest entry even for a point in the padding, so its rectangle is
    // checked too. Headings and divider lines count as no entry.
    if (_entri[i].jenis == EntriMenu::Jenis::Item && rectEntri(i).contains(p))
        return i;
    return -1;
}

bool MenuPil::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent() && e->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget *>(obj)->rect());
        _tata();
    }
    // The filter just watches, and the window still handles its own resize.
    return QWidget::eventFilter(obj, e);
}

void MenuPil::mouseMoveEvent(QMouseEvent *e)
{
    const int i = _entriDi(e->position().toPoint());
    if (i != _hover) {
        _hover = i;
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void MenuPil::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    if (!_panel.contains(e->position().toPoint())) {
        tutup();
        return;
    }
    _tekan = _entriDi(e->position().toPoint());
    update();
}

void MenuPil::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    const int i = _entriDi(e->position().toPoint());
    const int ditekan = _tekan;
    _tekan = -1;
    update();
    // An item is chosen when press and release fall on the same one; sliding off before the
    // release cancels it. pilih comes last because it closes the menu.
    if (i >= 0 && i == ditekan)
        pilih(_entri[i].nilai);
}

void MenuPil::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        tutup();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int langkah = e->key() == Qt::Key_Down ? 1 : -1;
        int i = _hover;
        for (int n = 0; n < _entri.size(); ++n) {
            // Adding the size keeps the sum from going negative, so the keys wrap around: among 5
            // entries Down from 4 gives 0 and Up from 0 gives 4. The loop is bounded by the number
            // of entries, and an empty list never reaches the division.
            i = (i + langkah + int(_entri.size())) % int(_entri.size());
            if (_entri[i].jenis == EntriMenu::Jenis::Item)
                break;
        }
        _hover = i;
        // The entry under the keys stays in view.
        if (const QRect r = rectEntri(i); r.isValid()) {
            // Scrolls by just the hidden part, so the list moves no further than needed.
            if (r.top() < _panel.top() + kPadMenu)
                _gulirKe(_gulir - (_panel.top() + kPadMenu - r.top()));
            else if (r.bottom() > _panel.bottom() - kPadMenu)
                _gulirKe(_gulir + (r.bottom() - _panel.bottom() + kPadMenu));
        }
        update();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Mouse and arrow keys share _hover, so Enter chooses the highlighted item whichever of
        // them set it.
        if (_hover >= 0 && _hover < _entri.size())
            pilih(_entri[_hover].nilai);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

void MenuPil::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::clamp<qreal>(_masuk.nilai(), 0, 1));
    // The panel slides down 6 px while it fades in: halfway it is half opaque and 3 px above its
    // place. Hit testing uses the final position throughout.
    const QRectF panel = QRectF(_panel).translated(0, (1 - _masuk.nilai()) * -6);
    lukisKartu(p, panel, t, kRadiusMenu, t.permukaan, Bayangan::menu());
    p.setPen(QPen(t.garis, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), kRadiusMenu, kRadiusMenu);
    p.save();
    p.setClipRect(panel);
    // rectEntri gives final positions, so the entries are shifted by the same amount as the
    // sliding panel.
    p.translate(0, panel.top() - _panel.top());

    const QFont fLabel = Tema::aktif().fontPx(14, 500);
    const QFont fLabelPilih = Tema::aktif().fontPx(14, 700);
    const QFont fSub = Tema::aktif().fontPx(12);
    const QFont fJudul = Tema::aktif().fontPx(11, 700, 0.8);
    // Only the entries in view are painted.
    for (int i = _entri.isEmpty() ? 0 : _entriPada(_gulir); i < _entri.size(); ++i) {
        const EntriMenu &e = _entri[i];
        const QRectF r = rectEntri(i);
        if (r.top() > _panel.bottom())
            break;
        switch (e.jenis) {
        case EntriMenu::Jenis::Garis:
            p.setPen(QPen(t.garis, 1));
            p.drawLine(QPointF(r.left() + 4, r.center().y()), QPointF(r.right() - 4, r.center().y()));
            break;
        case EntriMenu::Jenis::Judul:
            p.setFont(fJudul);
            p.setPen(t.teksRedup);
            p.drawText(r.adjusted(14, 0, -14, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e.label);
            break;
        case EntriMenu::Jenis::Item: {
            if (i == _hover || i == _tekan) {
                p.setPen(Qt::NoPen);
                p.setBrush(i == _tekan ? t.isianKuat : t.isian);
                p.drawRoundedRect(r, 10, 10);
            }
            qreal x = r.left() + 12;
            const QColor warnaIkon = e.bahaya ? t.bahaya : t.teksSekunder;
            if (e.lukisDepan) {
                // The entry's own painter gets a box 16 px lower than the row and centred in it:
                // 26 px in a row of 42.
                const QRectF kotak(x, r.center().y() - (r.height() - 16) / 2, e.lebarDepan, r.height() - 16);
                e.lukisDepan(p, kotak);
                x += e.lebarDepan + 12;
            } else if (e.kotak) {
                const QRectF kotak(x, r.center().y() - 14, 28, 28);
                p.setPen(Qt::NoPen);
                p.setBrush(e.pilih ? t.aksen : t.isian);
                p.drawRoundedRect(kotak, 8, 8);
                const QColor isi = e.pilih ? t.diAtasAksen : t.teksSekunder;
                if (e.nomor) {
                    p.setFont(Tema::aktif().fontPx(13, 700));
                    p.setPen(isi);
                    p.drawText(kotak, Qt::AlignCenter, QString::number(*e.nomor));
                } else {
                    lukisIkonMaterial(p, kotak, e.ikon, isi, 16);
                }
                x += 28 + 12;
            } else if (!e.ikon.isEmpty()) {
                lukisIkonMaterial(p, QRectF(x, r.center().y() - 10, 20, 20), e.ikon, warnaIkon, 20);
                x += 20 + 12;
            }
            // An item with a check mark ends its label 26 px earlier, so the text is cut before
            // the mark. The width stays at 10 px or more, even if the leading part takes up the
            // row.
            const qreal kanan = r.right() - 12 - (e.pilih ? 26 : 0);
            const qreal lebar = std::max<qreal>(10, kanan - x);
            const QColor warnaLabel = e.bahaya ? t.bahaya : e.pilih ? t.aksenTeks : t.teks;
            p.setFont(e.pilih ? fLabelPilih : fLabel);
            p.setPen(warnaLabel);
            const QFontMetricsF fm(p.font());
            if (e.subjudul.isEmpty()) {
                p.drawText(QRectF(x, r.top(), lebar, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           fm.elidedText(e.label, Qt::ElideRight, lebar));
            } else {
                p.drawText(QRectF(x, r.top() + 8, lebar, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           fm.elidedText(e.label, Qt::ElideRight, lebar));
                p.setFont(fSub);
                p.setPen(t.teksRedup);
                p.drawText(QRectF(x, r.top() + 28, lebar, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           QFontMetricsF(fSub).elidedText(e.subjudul, Qt::ElideRight, lebar));
            }
            if (e.pilih)
                lukisIkonMaterial(p, QRectF(r.right() - 12 - 20, r.center().y() - 10, 20, 20),
                                  QStringLiteral("check_rounded"), t.aksenTeks, 20);
            break;
        }
        }
    }
    p.restore();
}

} // namespace lotwise
