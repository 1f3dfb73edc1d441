#pragma once

// The drawing of one receipt, one function per style, and the blocks the styles share. Private
// to the receipt's files (services/kwitansi*.cpp).

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

#include "services/kwitansi.h"

namespace lotwise::kwitansi {

// ---- Pages

// Each page draws one receipt of the record's style. `kotak` is the receipt's area in the
// painter's coordinates, of the style's own size (ukuranKwitansi): its top-left corner is the
// receipt's origin and the page clips to it. The painter's unit is the point; the painter's
// state is the same after the call. `logo` is the record's logo decoded once by the writer.

// Kavera: the cut mark under the receipt only when `potong` is set; no copy name.
void halamanKavera(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, bool potong,
                   const QRectF &kotak);
// Tarvel: prints the copy.
void halamanTarvel(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, LembarKwitansi lembar,
                   const QRectF &kotak);
// Bca: prints the copy, the name of the user who prints and the time of printing (taken once
// by the writer). In single mode its area is the top of an A4 page.
void halamanBca(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, LembarKwitansi lembar,
                const QString &pencetak, const QDateTime &waktuCetak, const QRectF &kotak);

// The whole document, synchronously; the time of printing is given (buatKwitansiPdf takes the
// local time). Throws GagalKwitansi.
QByteArray tulisPdf(const DataKwitansi &data, const QString &pencetak, const QList<LembarKwitansi> &lembar,
                    const TataCetak &tata, const QDateTime &waktuCetak);

// The logo bytes as an image; nothing for no bytes or bytes that are not an image.
std::optional<QImage> bacaLogo(const std::optional<QByteArray> &bytes);

// ---- Fonts

// The receipts' faces: metric twins of the PDF format's standard Times and Helvetica, embedded
// in the application under family names of their own so that no system font stands in.
enum class Keluarga { times, helvetica };
// The family name of the faces, registering them on first use; GagalKwitansi when they cannot
// be loaded.
QString namaKeluarga(Keluarga k);
// A font of the family at `pt` points (the painter's unit), unhinted, without kerning games.
QFont font(Keluarga k, qreal pt, bool tebal = false, bool miring = false);
inline QFont times(qreal pt, bool tebal = false, bool miring = false)
{
    return font(Keluarga::times, pt, tebal, miring);
}
inline QFont helvetica(qreal pt, bool tebal = false)
{
    return font(Keluarga::helvetica, pt, tebal);
}

// ---- Measures and drawing blocks. Every text passes through _l1 inside these.

// The advance width of one line of text.
qreal lebarTeks(const QFont &f, const QString &teks);
// While one lives, the widths measured on its thread are kept (per font and text) and a font's
// measuring tools are made once: a receipt sets the same labels on every copy and wraps its
// paragraphs word by word. The writer holds one for a document; they nest.
class UkuranTersimpan {
public:
    UkuranTersimpan();
    ~UkuranTersimpan();
    UkuranTersimpan(const UkuranTersimpan &) = delete;
    UkuranTersimpan &operator=(const UkuranTersimpan &) = delete;

    struct Isi;

private:
    std::unique_ptr<Isi> _isi;
    Isi *_sebelum;
};
// The height of one line of the font (ascent + descent).
qreal tinggiBaris(const QFont &f);
// The distance from a line's top to its baseline (the face's ascent).
qreal naik(const QFont &f);

// One line with its top-left corner at `kiriAtas`; not wrapped. Its width.
qreal teks(QPainter &p, QPointF kiriAtas, const QString &teks, const QFont &f, const QColor &warna = Qt::black);
// One line aligned in the box (horizontally and vertically), not wrapped and not clipped.
void teksDalam(QPainter &p, const QRectF &kotak, const QString &teks, const QFont &f, Qt::Alignment rata,
               const QColor &warna = Qt::black);
// One line aligned in the box, scaled down (never up) as a whole to fit the box's width and
// height.
void teksMuat(QPainter &p, const QRectF &kotak, const QString &teks, const QFont &f, Qt::Alignment rata,
              const QColor &warna = Qt::black);

// A paragraph wrapped at word boundaries (anywhere inside a word too long for a line) to
// `lebar`, at most `maksBaris` lines (0: no limit) and cut off after them, with `spasi` extra
// space between lines. The lines of the text.
struct Paragraf {
    QStringList baris;
    qreal tinggi = 0; // lines × line height + spaces between them
    qreal lebar = 0;  // the widest line
};
Paragraf susunParagraf(const QString &teks, const QFont &f, qreal lebar, int maksBaris = 0, qreal spasi = 0);
// Draws it with its top at `atas`, each line aligned horizontally in [kiri, kiri + lebar].
void gambarParagraf(QPainter &p, const Paragraf &par, const QFont &f, qreal kiri, qreal atas, qreal lebar,
                    Qt::Alignment rata = Qt::AlignLeft, qreal spasi = 0, const QColor &warna = Qt::black);

// The two notes for the payer at the foot of the Kavera receipt, in a column 268 wide before the
// column is shrunk as a whole (by `skala`) into its 268 × 59 box: the first note at the top, the
// second at `atasDua`, more than a line's spacing below the first so that the two stand apart.
struct CatatanKavera {
    Paragraf satu, dua;
    qreal atasDua = 0;
    qreal spasi = 0; // between the lines of one note
    qreal skala = 1;
};
CatatanKavera catatanKavera(const DataKwitansi &data);

// A rectangle's border of `tebal` drawn inside the rectangle (the outer edge on the box).
void bingkai(QPainter &p, const QRectF &kotak, qreal tebal, const QColor &warna = Qt::black);
// A horizontal row of `jumlah` dashes from `awal` (the left end of the row, on its centre line),
// each `panjang` long and `tebal` thick, each followed by a gap of `jarak`.
void garisPutus(QPainter &p, QPointF awal, int jumlah, qreal panjang, qreal tebal, qreal jarak, const QColor &warna);
// The image fitted whole into the box (aspect kept) and centred in it.
void gambarMuat(QPainter &p, const QRectF &kotak, const QImage &gambar);

} // namespace lotwise::kwitansi
