/*
 * Turns a list of blocks (text, tiles, side-by-side columns, tables, full-page images) into the
 * bytes of a landscape A4 PDF. It works in two passes: Penata measures the blocks and records
 * drawing operations page by page, then DokumenPdf::tulis paints those records and adds headers
 * and footers, which need the final page count. Both passes take their faces from one TokoFont
 * bound to the PDF writer, so text is measured as it is painted. The header and footer callbacks
 * run in both passes, first on a Kanvas without a painter to reserve their height. Between pages
 * the coroutine gives the event loop a turn.
 */
#include "services/tabel_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

namespace lotwise::tabel_pdf {

// ---------------------------------------------------------------------------------------------
// Faces and measures

struct TokoFont {
    // A face with its metrics. The first three fields are the search key; colour is not among
    // them, so texts that differ in colour alone share a face and take the colour from their own
    // Huruf.
    struct Wajah {
        qreal pt;
        bool tebal;
        bool garisBawah;
        QFont font;
        QFontMetricsF ukuran;
    };

    // The device is borrowed, not owned, and must outlive this object: the metrics are made for
    // it, since widths depend on the device's resolution.
    TokoFont(FontDokumen f, QPaintDevice *p)
        : font(std::move(f))
        , perangkat(p)
    {
    }

    // Returns the face for a size and style, creating it on first use. Sizes are compared exactly,
    // so each new size adds an entry that stays until the TokoFont is destroyed.
    const Wajah &wajah(const Huruf &h)
    {
        for (const Wajah &w : _wajah)
            if (w.pt == h.pt && w.tebal == h.tebal && w.garisBawah == h.garisBawah)
                return w;
        // Regular and bold can be separate families. The weight has to suit the family that was
        // loaded, hence `beratTebal` instead of a fixed bold.
        QFont f(h.tebal ? font.tebal : font.biasa);
        f.setPointSizeF(h.pt);
        f.setWeight(h.tebal ? QFont::Weight(font.beratTebal) : QFont::Normal);
        f.setUnderline(h.garisBawah);
        // Unhinted advances: the document is set at point sizes, not screen pixels.
        f.setHintingPreference(QFont::PreferNoHinting);
        // Without shaping: Inter's contextual alternates (the raised colon and hyphen between
        // capitals and digits) would reach the PDF as glyphs that copy and search as other
        // characters.
        f.setStyleStrategy(QFont::PreferNoShaping);
        _wajah.push_back(Wajah{h.pt, h.tebal, h.garisBawah, f, QFontMetricsF(f, perangkat)});
        return _wajah.back();
    }

    FontDokumen font;
    QPaintDevice *perangkat;

private:
    // Few faces per document: a list looked through is quicker than a hash. A deque keeps the
    // references handed out valid.
    std::deque<Wajah> _wajah;
};

namespace {

// QTextLayout starts a new line at this character, whereas it does not treat a plain "\n" as a
// break.
constexpr QChar kPutus = QChar::LineSeparator;
const QString kElipsis = QStringLiteral("\u2026");

// Line breaks as the layout's separator, other control characters as blanks.
QString bersihkan(const QString &teks)
{
    QString s;
    s.reserve(teks.size());
    for (qsizetype i = 0; i < teks.size(); ++i) {
        const QChar c = teks.at(i);
        // A "\r\n" pair counts as one break, so the "\n" is skipped; a lone "\r" is a break of its
        // own.
        if (c == u'\r') {
            s += kPutus;
            if (i + 1 < teks.size() && teks.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || c == QChar::ParagraphSeparator || c == kPutus) {
            s += kPutus;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            s += u' ';
        } else {
            s += c;
        }
    }
    return s;
}

// Drops the break and the blanks at a line's end. Otherwise they would count in the line's width
// and shift right-aligned or centred text to the left.
QString tanpaUjung(QString s)
{
    while (!s.isEmpty() && (s.back() == kPutus || s.back().isSpace()))
        s.chop(1);
    return s;
}

// The line with "…" at its end, shortened so that both fit.
QString akhiri(const QString &baris, const QFontMetricsF &fm, qreal lebar)
{
    const QString penuh = baris + kElipsis;
    if (fm.horizontalAdvance(penuh) <= lebar)
        return penuh;
    // Reached only when the line with its ellipsis is too wide, so elidedText has to shorten it
    // from the right.
    return fm.elidedText(baris + kElipsis + kElipsis, Qt::ElideRight, lebar);
}

// Breaks text into lines no wider than `lebar`. A `batas` of 0 or less means no limit on lines;
// with a limit, the last line ends in "…" if text was left out. Empty text gives an empty list,
// and callers that need a height count that as one line.
QStringList pecah(const QString &asli, const TokoFont::Wajah &w, QPaintDevice *perangkat, qreal lebar, int batas)
{
    if (asli.isEmpty())
        return {};
    lebar = std::max<qreal>(lebar, 1);
    QString s = bersihkan(asli);
    // The usual short cell: one line that fits.
    if (s.size() <= 400 && !s.contains(kPutus) && w.ukuran.horizontalAdvance(s) <= lebar)
        return {s};
    // No line holds more characters than its width over the narrowest glyph's; what lies beyond
    // the limit's lines is never laid out (a detail of 20,000 characters costs six lines).
    bool dipotong = false;
    const qreal sempit = std::max<qreal>(w.pt * 0.12, 0.5);
    // With a width of 100, 8 pt type and a limit of 6, the narrowest glyph is taken as 0.96, so a
    // line gets 105 + 2 characters and the text 6 × 107 + 16 = 658. Without a line limit the cut
    // is at 200,000 characters.
    const qsizetype maks = batas > 0 ? qsizetype(batas) * (qsizetype(std::ceil(lebar / sempit)) + 2) + 16 : 200'000;
    if (s.size() > maks) {
        s.truncate(maks);
        // Remembered apart from `lebih`, because the shortened text may end within the line limit
        // and must still show that something is missing.
        dipotong = true;
    }
    QTextLayout tata(s, w.font, perangkat);
    QTextOption opsi;
    // Lines break between words where possible; a word wider than the line is split instead of
    // running out of its cell.
    opsi.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opsi.setUseDesignMetrics(true);
    tata.setTextOption(opsi);
    tata.beginLayout();
    QStringList hasil;
    bool lebih = false;
    for (QTextLine baris = tata.createLine(); baris.isValid(); baris = tata.createLine()) {
        // The layout has just produced a further valid line, which proves that text remains beyond
        // the limit. With a limit of 2, it is the third line that sets `lebih`.
        if (batas > 0 && hasil.size() == batas) {
            lebih = true;
            break;
        }
        baris.setLineWidth(lebar);
        hasil.append(tanpaUjung(s.mid(baris.textStart(), baris.textLength())));
    }
    tata.endLayout();
    if ((lebih || dipotong) && !hasil.isEmpty())
        hasil.back() = akhiri(hasil.back(), w.ukuran, lebar);
    return hasil;
}

// The left edge of a text within a box. For a box at 10 that is 100 wide and a text of 30, right
// gives 80 and centre 45; other alignments start at the box's left edge.
qreal rataX(Qt::Alignment rata, qreal kiri, qreal lebar, qreal lebarTeks)
{
    if (rata & Qt::AlignRight)
        return kiri + lebar - lebarTeks;
    if (rata & Qt::AlignHCenter)
        return kiri + (lebar - lebarTeks) / 2;
    return kiri;
}

// What a page holds, recorded while it is laid out and painted afterwards.
struct OpTeks {
    QPointF asal; // the baseline's start
    QString teks;
    QFont font;
    QColor warna;
};
struct OpGaris {
    QPointF a, b;
    qreal tebal;
    QColor warna;
};
struct OpIsi {
    QRectF kotak;
    QColor warna;
    qreal radius;
};
struct OpGambar {
    QRectF kotak;
    QImage gambar;
};
using Op = std::variant<OpTeks, OpGaris, OpIsi, OpGambar>;

// The operations are painted in the order they were recorded, so backgrounds have to be added
// before the text and rules that lie on them.
struct Halaman {
    std::vector<Op> op;
    bool polos = false; // no header or footer
};

// The single place that draws, used both for recorded pages and for what a Kanvas paints directly.
// Each operation sets the pen it needs, so none relies on what was painted before it.
void lukis(QPainter &p, const Op &op)
{
    if (const auto *t = std::get_if<OpTeks>(&op)) {
        p.setFont(t->font);
        p.setPen(t->warna);
        p.drawText(t->asal, t->teks);
    } else if (const auto *g = std::get_if<OpGaris>(&op)) {
        // The square cap lengthens a line by half its thickness at each end, which closes the
        // corners where table rules meet.
        p.setPen(QPen(g->warna, g->tebal, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(g->a, g->b);
    } else if (const auto *i = std::get_if<OpIsi>(&op)) {
        p.setPen(Qt::NoPen);
        p.setBrush(i->warna);
        if (i->radius > 0)
            p.drawRoundedRect(i->kotak, i->radius, i->radius);
        else
            p.drawRect(i->kotak);
        // The brush is cleared again so that the fill does not carry over into later shapes.
        p.setBrush(Qt::NoBrush);
    } else if (const auto *m = std::get_if<OpGambar>(&op)) {
        p.drawImage(m->kotak, m->gambar);
    }
}

QString xml(const QString &s)
{
    return s.toHtmlEscaped();
}

// Builds the metadata packet that carries the author. Qt does not merge a packet set by hand with
// the title and creator set on the writer, so both are repeated here. The two values are escaped
// first, and one arg call fills them in, so a "%2" in the title stays as text.
QByteArray xmp(const QString &judul, const QString &penulis)
{
    return QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                          "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                          "<xmp:CreatorTool>Lotwise</xmp:CreatorTool>\n"
                          "</rdf:Description>\n"
                          "</rdf:RDF>\n"
                          "</x:xmpmeta>\n"
                          "<?xpacket end=\"w\"?>")
        .arg(xml(judul), xml(penulis))
        .toUtf8();
}

} // namespace

QCoro::Task<void> beriGiliran()
{
    // A zero timer: the events queued meanwhile (paints, input) run before the work goes on.
    QCoro::Task<> t = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await t;
}

// ---------------------------------------------------------------------------------------------
// Kanvas

Kanvas::Kanvas(TokoFont &toko, QPainter *pelukis)
    : _toko(toko)
    , _p(pelukis)
{
}

QFont Kanvas::font(const Huruf &h) const
{
    return _toko.wajah(h).font;
}

qreal Kanvas::lebar(const Huruf &h, const QString &teks) const
{
    return _toko.wajah(h).ukuran.horizontalAdvance(teks);
}

qreal Kanvas::tinggi(const Huruf &h) const
{
    return _toko.wajah(h).ukuran.height();
}

// Draws one line, shortened with "…" to the box's width, and returns the line height. The height
// is the same when there is no painter or no text, so a callback that adds up these results gets
// equal heights when measuring and when painting.
qreal Kanvas::teks(const QRectF &kotak, const QString &isi, const Huruf &h, Qt::Alignment rata)
{
    const TokoFont::Wajah &w = _toko.wajah(h);
    const qreal tinggiBaris = w.ukuran.height();
    if (!_p || isi.isEmpty())
        return tinggiBaris;
    QString satu = bersihkan(isi);
    // Breaks become blanks because this text is a single line. The cut at 2000 characters limits
    // the work of shortening a very long text.
    satu.replace(kPutus, u' ');
    if (satu.size() > 2000)
        satu = satu.left(2000);
    satu = w.ukuran.elidedText(satu, Qt::ElideRight, kotak.width());
    // Measured after the shortening, so that alignment uses the width really drawn.
    const qreal x = rataX(rata, kotak.left(), kotak.width(), w.ukuran.horizontalAdvance(satu));
    qreal atas = kotak.top();
    if (rata & Qt::AlignBottom)
        atas = kotak.bottom() - tinggiBaris;
    else if (rata & Qt::AlignVCenter)
        atas = kotak.top() + (kotak.height() - tinggiBaris) / 2;
    // drawText expects the baseline, so the ascent is added to the top of the line.
    lukis(*_p, OpTeks{QPointF(x, atas + w.ukuran.ascent()), satu, w.font, h.warna});
    return tinggiBaris;
}

// Without a painter this does nothing, which lets the same callback run for measuring alone.
void Kanvas::garis(const QPointF &a, const QPointF &b, qreal tebal, const QColor &warna)
{
    if (_p)
        lukis(*_p, OpGaris{a, b, tebal, warna});
}

void Kanvas::isi(const QRectF &kotak, const QColor &warna, qreal radius)
{
    if (_p)
        lukis(*_p, OpIsi{kotak, warna, radius});
}

// Breaks text as a document would, without producing one: the PDF writer serves just as the device
// for the metrics and its output is dropped. The resolution of 72 matches the one in
// DokumenPdf::tulis; with another one the breaks could differ from the finished page.
QStringList pecahBaris(const QString &teks, const FontDokumen &font, const Huruf &h, qreal lebar, int batas)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(72);
    TokoFont toko(font, &pdf);
    return pecah(teks, toko.wajah(h), &pdf, lebar, batas);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// One measured table row: each cell's lines and face.
struct BarisUkur {
    // `sel` and `huruf` run in parallel, one entry per column. `tinggi` already includes the
    // padding above and below.
    std::vector<QStringList> sel;
    std::vector<Huruf> huruf;
    qreal tinggi = 0;
};

// Places the blocks one after the other and records the result. `_y` is the top of the next piece
// and `_bawah` the limit for it on the current page. The settings and blocks are held by
// reference, so they must stay unchanged until the layout is done, also while the caller awaits
// between steps.
class Penata {
public:
    Penata(TokoFont &toko, const AturHalaman &atur, const std::vector<Blok> &blok)
        : _toko(toko)
        , _atur(atur)
        , _blok(blok)
        , _area(QPointF(atur.tepi.left(), atur.tepi.top()),
                QPointF(kA4Lanskap.width() - atur.tepi.right(), kA4Lanskap.height() - atur.tepi.bottom()))
    {
    }

    // Lays out until a page is started or everything is placed; false when done.
    bool langkah()
    {
        // Counting from at least 1 keeps the very first page from ending the step: the first call
        // returns once page 2 exists, later calls once one more page has been added.
        const size_t awal = std::max<size_t>(_halaman.size(), 1);
        while (_iBlok < _blok.size()) {
            satu();
            if (_halaman.size() > awal)
                return true;
        }
        // A document without blocks still gets one page, so there is something to paint.
        if (_halaman.empty())
            halamanBaru();
        return false;
    }

    std::vector<Halaman> &halaman() { return _halaman; }
    const QRectF &area() const { return _area; }

private:
    const TokoFont::Wajah &wajah(const Huruf &h) { return _toko.wajah(h); }

    // Starts a page and finds the room for its content. The callbacks run on a canvas without a
    // painter and with a total of 0, since the page count is not known yet; just the heights they
    // return are used. The heights are asked per page number, so page 1 may have a taller header.
    void halamanBaru()
    {
        _halaman.emplace_back();
        const int n = int(_halaman.size());
        Kanvas ukur(_toko, nullptr);
        _y = _area.top() + (_atur.kepala ? _atur.kepala(ukur, _area, n, 0) : 0);
        _bawah = _area.bottom() - (_atur.kaki ? _atur.kaki(ukur, _area, n, 0) : 0);
        _kosong = true;
        _perluBaru = false;
    }

    // Called by the blocks that need room on a normal page. The page after an image is opened here
    // and not by the image itself, so a document that ends with an image gets no blank page after
    // it.
    void pastikanHalaman()
    {
        if (_halaman.empty() || _perluBaru)
            halamanBaru();
    }

    std::vector<Op> &op() { return _halaman.back().op; }

    // Records lines downwards from `atas`. An empty line records nothing but keeps its place,
    // because positions come from the index.
    void teksBaris(const QStringList &baris, const Huruf &h, Qt::Alignment rata, qreal kiri, qreal lebar, qreal atas)
    {
        const TokoFont::Wajah &w = wajah(h);
        const qreal lh = w.ukuran.height();
        for (qsizetype i = 0; i < baris.size(); ++i) {
            if (baris.at(i).isEmpty())
                continue;
            const qreal x = rataX(rata, kiri, lebar, w.ukuran.horizontalAdvance(baris.at(i)));
            op().push_back(OpTeks{QPointF(x, atas + qreal(i) * lh + w.ukuran.ascent()), baris.at(i), w.font, h.warna});
        }
    }

    // Teks
    static constexpr int kBarisTeks = 20;
    // Returns the height and, if asked, the lines, so that taruhTeks does not break the text
    // twice. Empty text counts as one line.
    qreal tinggiTeks(const Teks &t, QStringList *baris = nullptr)
    {
        const QStringList b = pecah(t.teks, wajah(t.huruf), _toko.perangkat, _area.width(), kBarisTeks);
        if (baris)
            *baris = b;
        return qreal(std::max<qsizetype>(b.size(), 1)) * wajah(t.huruf).ukuran.height();
    }

    void taruhTeks(const Teks &t)
    {
        pastikanHalaman();
        QStringList baris;
        const qreal h = tinggiTeks(t, &baris);
        // The space above is left out at the top of a page, both in this sum and when the text is
        // placed. The space below is not part of the check, as blank space may run past the limit.
        qreal perlu = (_kosong ? 0 : t.atas) + h;
        // Adds the first piece of the next block, so a heading moves to the new page together with
        // what it introduces. The look ahead is one block deep.
        if (t.denganBerikut && _iBlok + 1 < _blok.size())
            perlu += tinggiAwal(_blok.at(_iBlok + 1));
        // On a page that is still empty no break is made: a new page would offer no more room and
        // leave a blank one behind.
        if (!_kosong && _y + perlu > _bawah)
            halamanBaru();
        if (!_kosong)
            _y += t.atas;
        teksBaris(baris, t.huruf, t.rata, _area.left(), _area.width(), _y);
        _y += h + t.bawah;
        _kosong = false;
    }

    // Tiles
    qreal tinggiUbin(const DeretUbin &u)
    {
        return u.dalam.top() + wajah(u.label).ukuran.height() + 2 + wajah(u.nilai).ukuran.height() + u.dalam.bottom();
    }

    void taruhUbin(const DeretUbin &u)
    {
        pastikanHalaman();
        const qreal h = tinggiUbin(u);
        if (!_kosong && _y + h > _bawah)
            halamanBaru();
        const qsizetype n = u.ubin.size();
        if (n > 0) {
            // Tiles share the width left after the gaps: four tiles in 770 with gaps of 10 are
            // (770 - 30) / 4 = 185 wide. The check on `n` avoids a division by zero; a row without
            // tiles still takes up its height.
            const qreal w = (_area.width() - u.jarak * qreal(n - 1)) / qreal(n);
            const TokoFont::Wajah &wl = wajah(u.label);
            const TokoFont::Wajah &wn = wajah(u.nilai);
            for (qsizetype i = 0; i < n; ++i) {
                const QRectF kotak(_area.left() + qreal(i) * (w + u.jarak), _y, w, h);
                op().push_back(OpIsi{kotak, u.latar, u.radius});
                const qreal dalamL = std::max<qreal>(kotak.width() - u.dalam.left() - u.dalam.right(), 1);
                const qreal kiri = kotak.left() + u.dalam.left();
                const qreal atas = kotak.top() + u.dalam.top();
                const QString label = wl.ukuran.elidedText(u.ubin.at(i).label, Qt::ElideRight, dalamL);
                op().push_back(OpTeks{QPointF(kiri, atas + wl.ukuran.ascent()), label, wl.font, u.label.warna});
                const QString nilai = wn.ukuran.elidedText(u.ubin.at(i).nilai, Qt::ElideRight, dalamL);
                op().push_back(OpTeks{QPointF(kiri, atas + wl.ukuran.height() + 2 + wn.ukuran.ascent()), nilai, wn.font,
                                      u.nilai.warna});
            }
        }
        _y += h;
        _kosong = false;
    }

    // Tables
    Huruf hurufSel(const Tabel &t, qsizetype kolom, const Sel &s) const
    {
        // Starts from the table's body style. The cell's own bold setting wins over the column's,
        // and a size given in the cell wins over the table's.
        Huruf h = t.gaya.isi;
        h.tebal = s.tebal.value_or(t.kolom.at(kolom).tebal);
        if (s.pt)
            h.pt = *s.pt;
        return h;
    }

    // Works out each column's left edge and width, then measures the heading. Fixed widths are
    // taken off first and the rest is split by share: in 700 with one column fixed at 100, shares
    // of 1 and 2 become 200 and 400. The results replace those of the previous table, so this must
    // run before rows of `t` are measured or placed.
    void siapkanKolom(const Tabel &t)
    {
        _kiri.clear();
        _lebar.clear();
        qreal tetap = 0, bagian = 0;
        for (const Kolom &k : t.kolom) {
            if (k.tetap > 0)
                tetap += k.tetap;
            else
                bagian += std::max<qreal>(k.bagian, 0);
        }
        const qreal sisa = std::max<qreal>(_area.width() - tetap, 0);
        qreal x = _area.left();
        for (const Kolom &k : t.kolom) {
            const qreal w = k.tetap > 0 ? k.tetap : (bagian > 0 ? sisa * std::max<qreal>(k.bagian, 0) / bagian : 0);
            _kiri.push_back(x);
            _lebar.push_back(w);
            x += w;
        }
        // The heading row, measured once for the table.
        _kepalaTabel = BarisUkur{};
        const TokoFont::Wajah &wj = wajah(t.gaya.judul);
        qsizetype paling = 1;
        for (qsizetype i = 0; i < t.kolom.size(); ++i) {
            const QString judul = t.gaya.judulKapital ? t.kolom.at(i).judul.toUpper() : t.kolom.at(i).judul;
            // Headings get at most two lines, the second ending in "…" if there is more. `paling`
            // starts at 1, so a table with blank headings still has a heading row of one line.
            _kepalaTabel.sel.push_back(
                pecah(judul, wj, _toko.perangkat, std::max<qreal>(_lebar.at(size_t(i)) - 2 * t.gaya.padX, 1), 2));
            _kepalaTabel.huruf.push_back(t.gaya.judul);
            paling = std::max(paling, _kepalaTabel.sel.back().size());
        }
        _kepalaTabel.tinggi = qreal(paling) * wj.ukuran.height() + 2 * t.gaya.padY;
    }

    // Breaks each cell's text for its column and takes the tallest cell as the row's height. A row
    // with fewer cells than columns is filled up with blank ones. It needs the widths set by
    // siapkanKolom and records nothing, so a row may be measured more than once.
    BarisUkur ukurBaris(const Tabel &t, const QList<Sel> &baris, int batas)
    {
        BarisUkur u;
        qreal paling = 0;
        for (qsizetype i = 0; i < t.kolom.size(); ++i) {
            const Sel s = i < baris.size() ? baris.at(i) : Sel{};
            Huruf h = hurufSel(t, i, s);
            const qreal ruang = std::max<qreal>(_lebar.at(size_t(i)) - 2 * t.gaya.padX, 1);
            if (t.kolom.at(i).satuBaris) {
                // Single-line cells look at the first 200 characters only, with breaks turned into
                // blanks.
                QString satu = bersihkan(s.teks.left(200));
                satu.replace(kPutus, u' ');
                const qreal w = wajah(h).ukuran.horizontalAdvance(satu);
                if (w > ruang) {
                    // Advances do not scale exactly with the size: stepped down until it fits.
                    h.pt = std::max<qreal>(std::floor(h.pt * ruang / w * 20) / 20, 3);
                    while (h.pt > 3 && wajah(h).ukuran.horizontalAdvance(satu) > ruang)
                        h.pt = std::max<qreal>(h.pt - 0.1, 3);
                }
                u.sel.push_back(satu.isEmpty() ? QStringList()
                                               : QStringList{wajah(h).ukuran.elidedText(satu, Qt::ElideRight, ruang)});
            } else {
                u.sel.push_back(pecah(s.teks, wajah(h), _toko.perangkat, ruang, batas));
            }
            u.huruf.push_back(h);
            paling = std::max(paling, qreal(std::max<qsizetype>(u.sel.back().size(), 1)) * wajah(h).ukuran.height());
        }
        u.tinggi = paling + 2 * t.gaya.padY;
        return u;
    }

    // The boxed style draws the row's top, the left edge of each column and the right edge; other
    // styles skip these. The lower rule is drawn in both cases. Each row brings its own rules, so
    // a table that goes over to another page is closed on both.
    void garisBaris(const Tabel &t, qreal atas, qreal tinggi, bool kepala)
    {
        const qreal kanan = _kiri.empty() ? _area.left() : _kiri.back() + _lebar.back();
        const GayaTabel &g = t.gaya;
        if (g.garis == GarisTabel::kotak) {
            op().push_back(OpGaris{QPointF(_area.left(), atas), QPointF(kanan, atas), g.tebalGaris, g.warnaGaris});
            for (size_t i = 0; i < _kiri.size(); ++i)
                op().push_back(
                    OpGaris{QPointF(_kiri[i], atas), QPointF(_kiri[i], atas + tinggi), g.tebalGaris, g.warnaGaris});
            op().push_back(OpGaris{QPointF(kanan, atas), QPointF(kanan, atas + tinggi), g.tebalGaris, g.warnaGaris});
        }
        Q_UNUSED(kepala);
        op().push_back(
            OpGaris{QPointF(_area.left(), atas + tinggi), QPointF(kanan, atas + tinggi), g.tebalGaris, g.warnaGaris});
    }

    // Records the cells of a measured row at `_y` without moving it. Centring uses the cell's own
    // line count, so a short cell sits in the middle beside a tall one. Alignment comes in as a
    // function because headings and body rows choose it differently.
    void taruhSel(const Tabel &t, const BarisUkur &u, const std::function<Qt::Alignment(qsizetype)> &rata)
    {
        for (size_t i = 0; i < u.sel.size(); ++i) {
            const Huruf &h = u.huruf[i];
            const TokoFont::Wajah &w = wajah(h);
            const qreal tinggiSel = qreal(u.sel[i].size()) * w.ukuran.height();
            const qreal atas = t.gaya.tengahVertikal ? _y + (u.tinggi - tinggiSel) / 2 : _y + t.gaya.padY;
            teksBaris(u.sel[i], h, rata(qsizetype(i)), _kiri[i] + t.gaya.padX, _lebar[i] - 2 * t.gaya.padX, atas);
        }
    }

    void taruhKepalaTabel(const Tabel &t)
    {
        const qreal kanan = _kiri.empty() ? _area.left() : _kiri.back() + _lebar.back();
        // The background goes in before the text and the rules, which would otherwise be covered
        // by it.
        if (t.gaya.latarJudul.alpha() > 0)
            op().push_back(
                OpIsi{QRectF(_area.left(), _y, kanan - _area.left(), _kepalaTabel.tinggi), t.gaya.latarJudul, 0});
        taruhSel(t, _kepalaTabel, [&t](qsizetype i) { return t.gaya.rataJudul.value_or(t.kolom.at(i).rata); });
        garisBaris(t, _y, _kepalaTabel.tinggi, true);
        _y += _kepalaTabel.tinggi;
        _kosong = false;
        // Tells taruhTabel that nothing but the heading stands above the next row, so that another
        // page break would gain no room.
        _hanyaKepala = true;
    }

    // One step of a table: its start (and heading) or one row.
    void taruhTabel(const Tabel &t)
    {
        if (_iBaris == 0 && !_tabelMulai) {
            pastikanHalaman();
            siapkanKolom(t);
            // The heading must fit together with the first row, so it is not left alone at the
            // foot of a page.
            qreal perlu = _kepalaTabel.tinggi;
            if (!t.baris.isEmpty())
                perlu += ukurBaris(t, t.baris.front(), t.gaya.batasBaris).tinggi;
            if (!_kosong && _y + perlu > _bawah)
                halamanBaru();
            taruhKepalaTabel(t);
            _tabelMulai = true;
        }
        if (_iBaris < t.baris.size()) {
            const QList<Sel> &baris = t.baris.at(_iBaris);
            BarisUkur u = ukurBaris(t, baris, t.gaya.batasBaris);
            // A row that does not fit goes to a new page, where the heading is repeated first.
            // Directly under a heading this is skipped, as the next page would not offer the row
            // more space.
            if (_y + u.tinggi > _bawah && !_hanyaKepala) {
                halamanBaru();
                taruhKepalaTabel(t);
            }
            if (_y + u.tinggi > _bawah) {
                // Taller than a page below its heading: as many lines as the page holds.
                qreal lh = 0;
                for (qsizetype i = 0; i < t.kolom.size(); ++i)
                    lh = std::max(lh, wajah(hurufSel(t, i, i < baris.size() ? baris.at(i) : Sel{})).ukuran.height());
                // With 300 left, a padding of 4 and lines of 12, (300 - 8) / 12 gives 24 whole
                // lines. The tallest face in the row decides, and at least one line is kept. The
                // row is then measured again with that limit, so its text ends in "…" and does not
                // continue on the next page.
                const int muat = std::max(1, int((_bawah - _y - 2 * t.gaya.padY) / std::max<qreal>(lh, 1)));
                u = ukurBaris(t, baris, t.gaya.batasBaris > 0 ? std::min(t.gaya.batasBaris, muat) : muat);
            }
            taruhSel(t, u, [&](qsizetype i) {
                return i < baris.size() && baris.at(i).rata ? *baris.at(i).rata : t.kolom.at(i).rata;
            });
            garisBaris(t, _y, u.tinggi, false);
            _y += u.tinggi;
            _hanyaKepala = false;
            ++_iBaris;
        }
        // The row state is reset for the next table and the block index moves on here, not in
        // satu, because a table takes one call per row.
        if (_iBaris >= t.baris.size()) {
            _iBaris = 0;
            _tabelMulai = false;
            ++_iBlok;
        }
    }

    // Side-by-side columns
    qreal tinggiKolom(const KolomDeret &k)
    {
        // Each text counts as a single line, since taruhDeret shortens and never wraps. The sum
        // must match the steps of the drawing loop there.
        qreal h = 0;
        for (const Teks &t : k.baris)
            h += t.atas + wajah(t.huruf).ukuran.height();
        return h;
    }

    qreal tinggiDeret(const DeretKolom &d)
    {
        qreal h = 0;
        for (const KolomDeret &k : d.kolom)
            h = std::max(h, tinggiKolom(k));
        return h;
    }

    void taruhDeret(const DeretKolom &d)
    {
        pastikanHalaman();
        const qreal h = tinggiDeret(d);
        if (!_kosong && _y + h > _bawah)
            halamanBaru();
        std::vector<qreal> lebar;
        qreal terpakai = 0, bagian = 0;
        for (const KolomDeret &k : d.kolom) {
            // A column with a share gets part of the free width, even if a fixed width is set as
            // well. Otherwise the fixed width applies, and without one the column is as wide as
            // its widest text.
            qreal w = k.tetap;
            if (w <= 0 && k.bagian <= 0)
                for (const Teks &t : k.baris)
                    w = std::max(w, wajah(t.huruf).ukuran.horizontalAdvance(t.teks));
            if (k.bagian > 0)
                bagian += k.bagian;
            else
                terpakai += w;
            lebar.push_back(w);
        }
        const qreal bebas = std::max<qreal>(_area.width() - terpakai, 0);
        qreal x = _area.left();
        for (size_t i = 0; i < size_t(d.kolom.size()); ++i) {
            const KolomDeret &k = d.kolom.at(qsizetype(i));
            // With a width of 700 and 300 already used, shares of 1 and 3 get 100 and 300.
            // `bagian` cannot be zero here, because a column with a share has added to it.
            const qreal w = k.bagian > 0 ? bebas * k.bagian / bagian : lebar[i];
            qreal y = _y;
            for (const Teks &t : k.baris) {
                y += t.atas;
                const TokoFont::Wajah &wj = wajah(t.huruf);
                const QString satu = wj.ukuran.elidedText(t.teks, Qt::ElideRight, std::max<qreal>(w, 1));
                teksBaris({satu}, t.huruf, t.rata, x, w, y);
                y += wj.ukuran.height();
            }
            x += w;
        }
        _y += h;
        _kosong = false;
    }

    // An image has a page to itself, with its own margins and without header or footer. A null
    // image or margins that leave no room give an empty page.
    void taruhGambar(const HalamanGambar &g)
    {
        _halaman.emplace_back();
        _halaman.back().polos = true;
        const QRectF dalam(QPointF(g.tepi.left(), g.tepi.top()),
                           QPointF(kA4Lanskap.width() - g.tepi.right(), kA4Lanskap.height() - g.tepi.bottom()));
        if (!g.gambar.isNull() && dalam.isValid()) {
            // Scaled to the largest size that fits without distortion, then centred: an image of
            // 2000 × 1000 in a space of 800 × 560 becomes 800 × 400.
            QRectF kotak(QPointF(), QSizeF(g.gambar.size()).scaled(dalam.size(), Qt::KeepAspectRatio));
            kotak.moveCenter(dalam.center());
            op().push_back(OpGambar{kotak, g.gambar});
        }
        // `_y` and `_bawah` still belong to an earlier page, so the next block that needs a
        // position must open a new one first.
        _perluBaru = true;
    }

    // The height of a block's first piece that cannot be split (for text kept with it).
    qreal tinggiAwal(const Blok &b)
    {
        if (const auto *t = std::get_if<Teks>(&b))
            return t->atas + tinggiTeks(*t);
        if (const auto *u = std::get_if<DeretUbin>(&b))
            return tinggiUbin(*u);
        if (const auto *d = std::get_if<DeretKolom>(&b))
            return tinggiDeret(*d);
        if (const auto *t = std::get_if<Tabel>(&b)) {
            // This overwrites the column state, which does no harm: it is called while a text is
            // being placed, and the table sets its columns up again when its turn comes.
            siapkanKolom(*t);
            return _kepalaTabel.tinggi +
                   (t->baris.isEmpty() ? 0 : ukurBaris(*t, t->baris.front(), t->gaya.batasBaris).tinggi);
        }
        // A space or an image has nothing that must stay with the text before it.
        return 0;
    }

    void satu()
    {
        const Blok &b = _blok.at(_iBlok);
        // Returns early because a table advances `_iBlok` itself after its last row; the other
        // blocks are done in one call and fall through to the increment.
        if (const auto *t = std::get_if<Tabel>(&b))
            return taruhTabel(*t);
        if (const auto *t = std::get_if<Teks>(&b))
            taruhTeks(*t);
        else if (const auto *s = std::get_if<Spasi>(&b)) {
            pastikanHalaman();
            // Space is dropped at the top of a page. Elsewhere it may push `_y` past the limit,
            // and then the next block starts a new page.
            if (!_kosong)
                _y += s->tinggi;
        } else if (const auto *u = std::get_if<DeretUbin>(&b))
            taruhUbin(*u);
        else if (const auto *d = std::get_if<DeretKolom>(&b))
            taruhDeret(*d);
        else if (const auto *g = std::get_if<HalamanGambar>(&b))
            taruhGambar(*g);
        ++_iBlok;
    }

    TokoFont &_toko;
    const AturHalaman &_atur;
    const std::vector<Blok> &_blok;
    const QRectF _area;
    std::vector<Halaman> _halaman;
    qreal _y = 0;
    qreal _bawah = 0;
    // True while nothing stands on the current page; it suppresses leading space and pointless
    // page breaks.
    bool _kosong = true;
    bool _perluBaru = false;
    size_t _iBlok = 0;
    qsizetype _iBaris = 0;
    bool _tabelMulai = false;
    bool _hanyaKepala = false;
    std::vector<qreal> _kiri, _lebar;
    BarisUkur _kepalaTabel;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Document

struct DokumenPdf::Data {
    FontDokumen font;
    QString judul;
    QString penulis;
    AturHalaman atur;
    std::vector<Blok> blok;
    // Stays 0 until tulis has finished painting.
    int jumlahHalaman = 0;
};

DokumenPdf::DokumenPdf(FontDokumen font, QString judul)
    : _d(std::make_unique<Data>())
{
    _d->font = std::move(font);
    _d->judul = std::move(judul);
}

DokumenPdf::~DokumenPdf() = default;

void DokumenPdf::aturHalaman(AturHalaman atur)
{
    _d->atur = std::move(atur);
}

void DokumenPdf::aturPenulis(const QString &penulis)
{
    _d->penulis = penulis;
}

// Blocks appear in the order in which they are added.
void DokumenPdf::tambah(Blok blok)
{
    _d->blok.push_back(std::move(blok));
}

int DokumenPdf::jumlahHalaman() const
{
    return _d->jumlahHalaman;
}

// Writes the document and returns its bytes. The object must live and its blocks and settings stay
// unchanged until the task has finished, because the work is suspended between pages and holds
// references to them. The blocks are only read, so a later call lays everything out afresh.
QCoro::Task<QByteArray> DokumenPdf::tulis()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter and the writer before the buffer is read at the
        // end.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(_d->judul);
        pdf.setCreator(QStringLiteral("Lotwise"));
        if (!_d->penulis.isEmpty())
            pdf.setDocumentXmpMetadata(xmp(_d->judul, _d->penulis));
        // At 72 dots per inch one unit is one point, so type sizes and positions share a measure.
        // It has to be set before TokoFont creates its first metrics for this device.
        pdf.setResolution(72);
        // The writer gets no margins of its own, because Penata already keeps the margins from the
        // page settings.
        if (!pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                           QPageLayout::Point)))
            throw std::runtime_error("ukuran halaman tidak dapat dipakai");
        TokoFont toko(_d->font, &pdf);

        // Every page laid out first, so that the footers know how many there are.
        Penata penata(toko, _d->atur, _d->blok);
        while (penata.langkah()) {
            QCoro::Task<void> g = beriGiliran();
            co_await g;
        }
        std::vector<Halaman> &halaman = penata.halaman();
        const int total = int(halaman.size());

        QPainter p;
        if (!p.begin(&pdf))
            throw std::runtime_error("dokumen PDF tidak dapat dibuat");
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < total; ++i) {
            // Beginning the painter already opens page 1, so a new page is asked for from the
            // second one on.
            if (i > 0) {
                QCoro::Task<void> g = beriGiliran();
                co_await g;
                pdf.newPage();
            }
            Halaman &h = halaman[size_t(i)];
            for (const Op &op : h.op)
                lukis(p, op);
            // What is painted is let go: a long report does not hold every page twice.
            std::vector<Op>().swap(h.op);
            // Header and footer are painted over the page's content, now with the real total. The
            // room for them was reserved with a total of 0, so their height must not depend on
            // that number.
            if (!h.polos) {
                Kanvas k(toko, &p);
                if (_d->atur.kepala)
                    _d->atur.kepala(k, penata.area(), i + 1, total);
                if (_d->atur.kaki)
                    _d->atur.kaki(k, penata.area(), i + 1, total);
            }
        }
        // Ending the painter completes the document; a failure is reported here, before the page
        // count is stored and the bytes are returned.
        if (!p.end())
            throw std::runtime_error("dokumen PDF tidak dapat ditulis");
        _d->jumlahHalaman = total;
    }
    co_return buffer.data();
}

// Loads the regular face and the chosen heavier one and throws if either cannot be read, so a
// caller never gets half a pair.
FontDokumen fontInter(WajahInter tebal)
{
    FontDokumen font;
    for (const WajahInter w : {WajahInter::regular, tebal}) {
        const std::optional<QString> keluarga = muatInter(w);
        if (!keluarga)
            throw std::runtime_error(QStringLiteral("font %1 tidak dapat dibaca").arg(namaWajahInter(w)).toStdString());
        (w == WajahInter::regular ? font.biasa : font.tebal) = *keluarga;
    }
    // The weight follows the face that was loaded: semi-bold asks for DemiBold, any other choice
    // for Bold. TokoFont applies it to bold text.
    font.beratTebal = tebal == WajahInter::semiBold ? QFont::DemiBold : QFont::Bold;
    return font;
}

} // namespace lotwise::tabel_pdf
