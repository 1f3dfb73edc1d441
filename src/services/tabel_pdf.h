#pragma once

// One flowing page set for the report documents: blocks (lines of text, a row of tiles, tables
// whose heading row repeats on every page they cover, a row of side-by-side columns, a page
// holding one picture) are laid out on A4 landscape pages with a page header and footer, then
// painted into a PDF held in memory. Everything is laid out first, so that a footer knows the
// number of pages; both passes go page by page and hand the event loop a turn between pages.
//
//   DokumenPdf d(font, QStringLiteral("Laporan"));
//   d.aturHalaman({QMarginsF(32, 28, 32, 26), kepala, kaki});
//   d.tambah(Teks{QStringLiteral("Judul"), Huruf{17, true}});
//   d.tambah(std::move(tabel));
//   const QByteArray pdf = co_await d.tulis();
//
// Texts are drawn as they stand (never read as markup); a cell's text is cut at its line limit
// with "…", so no row grows taller than a page.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "services/font_dokumen.h"

class QFont;
class QPainter;

namespace lotwise::tabel_pdf {

// A4 in landscape, in whole points as the PDF writer sets its page.
inline constexpr QSizeF kA4Lanskap{842, 595};

// The two faces of a document: the regular one and the one of bold text, each a family name
// and its weight (QFont::Weight).
struct FontDokumen {
    QString biasa;
    QString tebal;
    int beratTebal = 700;
};

// Inter's regular face and `tebal` (semi-bold or bold) as a document's faces. Throws
// std::runtime_error ("font Inter-… tidak dapat dibaca") when either cannot be loaded.
FontDokumen fontInter(WajahInter tebal);

// How a piece of text is set.
struct Huruf {
    qreal pt = 8.6;
    bool tebal = false;
    QColor warna = Qt::black;
    bool garisBawah = false;
};

// Where the content goes and what each page carries above and below it. The header is drawn
// from the top of the area, the footer up from its bottom; each returns the height it takes
// (gap to the content included), which must not depend on the total. Either may be empty.
class Kanvas;
struct AturHalaman {
    QMarginsF tepi{24, 24, 24, 24};
    std::function<qreal(Kanvas &k, const QRectF &area, int halaman, int total)> kepala;
    std::function<qreal(Kanvas &k, const QRectF &area, int halaman, int total)> kaki;
};

// A line (wrapped when long) of text.
struct Teks {
    QString teks;
    Huruf huruf;
    Qt::Alignment rata = Qt::AlignLeft;
    qreal atas = 0;             // space before it (left out at the top of a page)
    qreal bawah = 0;            // space after it
    bool denganBerikut = false; // moves to the next page with the start of the following block
};

// Vertical space (left out at the top of a page).
struct Spasi {
    qreal tinggi = 0;
};

// A row of equal tiles, each a label above a number.
struct Ubin {
    QString label;
    QString nilai;
};
struct DeretUbin {
    QList<Ubin> ubin;
    qreal jarak = 6;
    qreal radius = 4;
    QMarginsF dalam{10, 7, 10, 7};
    Huruf label{7.6};
    Huruf nilai{15, true};
    QColor latar{243, 243, 247};
};

// One cell; what is not set comes from the column.
struct Sel {
    QString teks;
    std::optional<Qt::Alignment> rata = std::nullopt;
    std::optional<bool> tebal = std::nullopt;
    std::optional<qreal> pt = std::nullopt;
};

// A column: a fixed width in points, or (fixed 0) a share of what the fixed ones leave.
struct Kolom {
    QString judul;
    qreal tetap = 0;
    qreal bagian = 1;
    Qt::Alignment rata = Qt::AlignLeft;
    bool tebal = false;
    // Cells on one line, set smaller where they would not fit (amounts are never broken).
    bool satuBaris = false;
};

enum class GarisTabel {
    kotak, // every cell bordered
    baris, // a line between rows and under the last one, no vertical lines
};

struct GayaTabel {
    Huruf isi{8.4};
    Huruf judul{7, true};
    bool judulKapital = false;
    std::optional<Qt::Alignment> rataJudul = std::nullopt; // the column's when not set
    QColor latarJudul = Qt::transparent;
    GarisTabel garis = GarisTabel::baris;
    qreal tebalGaris = 0.5;
    QColor warnaGaris{220, 220, 227};
    qreal padX = 4;
    qreal padY = 3;
    bool tengahVertikal = false; // cells centred vertically, else at the top
    int batasBaris = 6;          // the most lines of a cell (0: as many as fit on a page)
};

struct Tabel {
    QList<Kolom> kolom;
    GayaTabel gaya;
    QList<QList<Sel>> baris;
};

// Columns side by side, each a stack of centred lines: a fixed width, a share of the free
// space, or (both 0) as wide as its widest line.
struct KolomDeret {
    QList<Teks> baris;
    qreal tetap = 0;
    qreal bagian = 0;
};
struct DeretKolom {
    QList<KolomDeret> kolom;
};

// A page of its own, without header or footer: the picture scaled to fit inside the margins,
// undistorted, and centred.
struct HalamanGambar {
    QImage gambar;
    QMarginsF tepi{24, 24, 24, 24};
};

using Blok = std::variant<Teks, Spasi, DeretUbin, Tabel, DeretKolom, HalamanGambar>;

// The faces and metrics of one document (inside tabel_pdf.cpp).
struct TokoFont;

// What the header and footer draw with: measures, and single lines cut to their box. While the
// pages are laid out it only measures.
class Kanvas {
public:
    Kanvas(TokoFont &toko, QPainter *pelukis);

    QFont font(const Huruf &h) const;
    qreal lebar(const Huruf &h, const QString &teks) const;
    qreal tinggi(const Huruf &h) const;
    // One line in the box at the alignment (Qt::AlignTop, AlignVCenter or AlignBottom
    // vertically), cut with "…" to the box's width; returns the line's height.
    qreal teks(const QRectF &kotak, const QString &teks, const Huruf &h, Qt::Alignment rata = Qt::AlignLeft);
    void garis(const QPointF &a, const QPointF &b, qreal tebal, const QColor &warna);
    void isi(const QRectF &kotak, const QColor &warna, qreal radius = 0);

private:
    TokoFont &_toko;
    QPainter *_p;
};

// The lines a text breaks into at `lebar` with these faces, at most `batas` of them (0: no
// limit), the last one cut with "…" when text is left over. Line breaks of the text are kept;
// other control characters read as blanks.
QStringList pecahBaris(const QString &teks, const FontDokumen &font, const Huruf &h, qreal lebar, int batas);

// One turn of the event loop (a zero timer): for the callers that prepare many blocks.
QCoro::Task<void> beriGiliran();

class DokumenPdf {
public:
    explicit DokumenPdf(FontDokumen font, QString judul);
    ~DokumenPdf();
    DokumenPdf(const DokumenPdf &) = delete;
    DokumenPdf &operator=(const DokumenPdf &) = delete;

    void aturHalaman(AturHalaman atur);
    // Named in the document's metadata as its author (empty: none).
    void aturPenulis(const QString &penulis);
    void tambah(Blok blok);

    // The document's bytes (creator "Lotwise"). Throws std::runtime_error when the PDF cannot
    // be written.
    QCoro::Task<QByteArray> tulis();
    // The number of pages of the last tulis().
    int jumlahHalaman() const;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise::tabel_pdf
