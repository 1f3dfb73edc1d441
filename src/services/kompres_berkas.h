#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPdfDocument>
#include <QSizeF>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace lotwise {

// Document compression: a chosen file larger than the upload target is shrunk in memory before
// it is uploaded. An image becomes a smaller JPEG (the image ladder); a PDF is rebuilt from page
// images at a lower resolution (the PDF ladder). Decoding, resizing and encoding run on
// background workers; the ladders are driven from the calling (UI) thread.

// A successful compression.
struct HasilKompres {
    QByteArray bytes;      // the compressed file
    QString nama;          // the file name to upload under
    QString mime;          // "image/jpeg" or "application/pdf"
    qint64 ukuranAsli = 0; // size of the chosen file in bytes
    int halaman = 1;       // page count; 1 for an image

    // The share saved in whole percent (halves away from zero); 0 when ukuranAsli is 0.
    int hemat() const;
};

// A failure with one user-facing message (what() is the message in UTF-8).
class GagalKompres : public std::runtime_error {
public:
    explicit GagalKompres(const QString &pesan)
        : std::runtime_error(pesan.toStdString())
        , message(pesan)
    {
    }
    QString message;
};

// The user cancelled; carries no message and is never shown.
class KompresDibatalkan : public std::exception {
public:
    const char *what() const noexcept override { return "kompres dibatalkan"; }
};

// floor(clamp(batasMb, 1, 5) × 1,048,576 × 0.97) bytes: only a file strictly larger is compressed.
qint64 targetKompres(int batasMb);
// "<n> KB" (kilobytes rounded up) below 1,048,576 bytes, else "<m,d> MB" with one decimal.
QString ukuranFile(qint64 n);

// One page as the rasteriser delivers it: 8-bit RGBA pixels, row by row.
struct RasterHalaman {
    int lebar = 0;
    int tinggi = 0;
    QByteArray rgba;
};

// A page that would be rasterised beyond the bounds of a page raster at the pass's resolution
// (kompres::batasPikselHalaman, kompres::batasSisiHalaman); a lower resolution may fit.
class HalamanTerlaluBesar : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One rasterising pass over a document at one resolution; pages come one at a time, in order.
// Dropping the pass stops rasterising.
class PutaranRaster {
public:
    virtual ~PutaranRaster() = default;
    // The next page, or nothing after the last one. Throws HalamanTerlaluBesar for a page above
    // the bounds, another std::exception when the document or the page cannot be rasterised.
    virtual QCoro::Task<std::optional<RasterHalaman>> berikut() = 0;
};

// The PDF rasterising service.
class LayananRasterPdf {
public:
    virtual ~LayananRasterPdf() = default;
    virtual bool tersedia() const = 0; // whether this machine can rasterise PDF pages
    virtual std::unique_ptr<PutaranRaster> mulai(const QByteArray &pdf, int dpi) = 0;

    // QtPdf in this process: the document is opened and each page rendered on a background
    // worker, each call into the library within `batasWaktu`. A call that does not come back in
    // time fails the pass as unreadable and is left behind on its worker: nothing waits for it,
    // not even the end of the application. The library serialises every document behind one
    // lock, so such a call also fails every later pass of the session.
    static std::unique_ptr<LayananRasterPdf> qtPdf(std::chrono::milliseconds batasWaktu);
    // QtPdf in the helper process `program` (see kompres::layaniPekerjaPdf): each pass starts a
    // fresh process, which opens the document and renders the pages asked for, each within
    // `batasWaktu`; one that does not answer in time is killed and fails the pass as unreadable,
    // and the next pass is not touched by it. Without the program (empty, or no executable file
    // there) the passes run in this process as qtPdf(), which is logged once.
    static std::unique_ptr<LayananRasterPdf> qtPdfPekerja(std::chrono::milliseconds batasWaktu, const QString &program);
    // The helper process beside the application ("lotwise-pdf-pekerja"), 30 seconds for each call.
    static LayananRasterPdf &bawaan();
};

// The helper process's path: "lotwise-pdf-pekerja" (".exe" on Windows) in the application's folder.
QString programPekerjaPdf();

// A PDF document open for showing or printing: its page sizes, and pictures of its pages at the
// size asked for. One call of gambar() at a time.
class DokumenPdf {
public:
    virtual ~DokumenPdf() = default;
    virtual int jumlahHalaman() const = 0;
    // Page `i`'s size in points; empty when the library gives none.
    virtual QSizeF ukuranHalaman(int i) const = 0;
    // Page `i` drawn at `piksel`: a null image when the page cannot be drawn (or would be larger
    // than the bounds of a page raster); nothing when the document no longer answers (its helper
    // did not answer within the limit and was killed, or ended), and nothing for every later call.
    virtual QCoro::Task<std::optional<QImage>> gambar(int i, QSize piksel) = 0;
};

// Opens `pdf` for showing in a fresh helper process `program` (see kompres::layaniPekerjaPdf),
// which answers each request within `batas` or is killed; the process ends with the document.
// Without the program (empty, or no executable file there) the document is opened in this
// process through bukaPdfDiPekerja, which is logged once. Nothing when the bytes are no readable
// PDF with pages or the document was not opened within `batas`, or when `pemilik` (if given) is
// destroyed first (its helper is killed then).
QCoro::Task<std::unique_ptr<DokumenPdf>> bukaDokumenPdf(QByteArray pdf, std::chrono::milliseconds batas,
                                                        QString program, QObject *pemilik = nullptr);

// Opens `pdf` with QtPdf on a worker of the PDF pool, within `batas`, and hands the document
// over to the calling thread (its device is a child of it and moves along). Nothing when QtPdf
// reports an error, the document has no page or the worker did not come back in time; a worker
// left behind closes its document itself, on its own thread, if it ever comes back.
QCoro::Task<std::unique_ptr<QPdfDocument>> bukaPdfDiPekerja(QByteArray pdf, std::chrono::milliseconds batas);
// Called on the worker just before the document is opened (tests). Empty: nothing is called.
void setKaitBukaPdf(std::function<void()> kait);
// Waits up to `ms` until no job runs on the PDF workers and no helper process of a document is
// left (tests: a worker a test held up has finished, and a preview closed while it waited for its
// helper has let go of it, before the program ends), running this thread's events meanwhile.
// False when one still runs then.
bool tungguPekerjaPdf(int ms);

// Compresses the file until it is at most `target` bytes. `dibatalkan` is asked as each PDF
// page arrives (true: stop with KompresDibatalkan); `kemajuan` gets the pages finished in the
// current step and the step's index (0 first). MIME "application/pdf" takes the PDF ladder, any
// other "image/..." the image ladder; throws GagalKompres with the user's message on failure.
// A PDF whose page tree leads back into itself is refused as unreadable before it reaches the
// rasteriser; a PDF with a page too large to rasterise even at the last step's resolution, and an
// image of more than kompres::batasPikselGambar pixels, are refused as too large.
// `raster` is the PDF rasteriser (the QtPdf one when null).
QCoro::Task<HasilKompres> kompresBerkas(QByteArray bytes, std::function<bool()> dibatalkan,
                                        std::function<void(int halaman, int langkah)> kemajuan, QString mime,
                                        QString nama, qint64 target, LayananRasterPdf *raster = nullptr);

// The pieces of the ladders, each a pure function (callable from any thread).
namespace kompres {

struct Langkah {
    int ukuran;   // long side in pixels (images) or dots per inch (PDFs)
    int kualitas; // JPEG quality
};
const QList<Langkah> &tanggaGambar();        // 2400/82, 2000/72, 1600/65, 1280/58, 1024/50
const QList<Langkah> &tanggaPdf();           // 150/72, 130/62, 110/55, 96/48, 80/42, 72/35
inline constexpr qint64 cadanganPdf = 65536; // a PDF step stops once its pages exceed target − this
// The bounds of what is decoded or rasterised: a page raster holds at most this many pixels and
// neither side is longer than this; an image is decoded only up to this many pixels (as 32-bit
// pixels that is the reader's allocation limit, batasAlokasiGambarMb).
inline constexpr qint64 batasPikselHalaman = 40'000'000;
inline constexpr int batasSisiHalaman = 16384;
inline constexpr qint64 batasPikselGambar = 64'000'000;
inline constexpr int batasAlokasiGambarMb = 256;

// "scan.PNG" → "scan.jpg": from the last "." on is dropped when that "." is not the first
// character, then ".jpg" is appended (".png" → ".png.jpg").
QString gantiEkstensi(const QString &nama);

// Whether the image's header gives more than batasPikselGambar pixels (false when it gives no
// size; the decoder's allocation limit still holds then).
bool gambarTerlaluBesar(const QByteArray &bytes);
// The picture the image ladder starts from: decoded, turned upright by its own orientation
// mark; a null image when the bytes cannot be decoded or hold more than batasPikselGambar pixels.
QImage gambarTegak(const QByteArray &bytes);
// One step: resized by area averaging to a long side of `sisi` when it is longer, laid over
// white when it has an alpha channel.
QImage gambarLangkah(const QImage &tegak, int sisi);
QByteArray jpeg(const QImage &gambar, int kualitas);

// The image ladder on one worker's side: the first step whose JPEG is at most the target, else
// the fifth step's JPEG; nothing when the bytes are no image. `langkah` gets the step used.
std::optional<QByteArray> jpegDariGambar(const QByteArray &bytes, qint64 target, int *langkah = nullptr);

// The RGB picture of a page raster: opaque pixels as they are, others over white
// ((c × a + 255 × (255 − a)) ÷ 255, remainder dropped); pixels the input lacks stay white.
QImage rgbDariRgba(int lebar, int tinggi, const QByteArray &rgba);
QByteArray jpegDariRgba(int lebar, int tinggi, const QByteArray &rgba, int kualitas);

// A kept page of a PDF step.
struct HalamanJpeg {
    int lebar = 0;
    int tinggi = 0;
    QByteArray jpeg;
};
// A PDF of one page per JPEG, each page width × 72 ÷ dpi by height × 72 ÷ dpi points, the JPEG
// stretched over it (embedded as it is), titled `judul`.
QByteArray pdfDariJpeg(const QList<HalamanJpeg> &halaman, int dpi, const QString &judul);

// The helper process's side over standard input and output: it reads the document (its length
// as 8 bytes, most significant first, then its bytes), opens it, and answers each request in
// turn. Every answer is a kind byte and two numbers of 4 bytes (most significant first), for
// most kinds a width and a height: 'H' a page (followed by width × height × 4 bytes of RGBA),
// 'E' after the last page, 'B' a page beyond the bounds, 'G' a page that cannot be rendered,
// 'X' a document that cannot be opened, and 'D' the document (the page count and 0, followed by
// each page's width and height in hundredths of a point, 4 bytes each). The requests:
//   'n'                     the next page at `dpi` (one pass over the document);
//   'd'                     the document;
//   'r' page width height   (4 bytes each) the page drawn at width × height pixels.
// Returns the exit code once the input ends.
// With LOTWISE_PDF_PEKERJA_MACET set in its environment it never answers (tests).
int layaniPekerjaPdf(int dpi);

// One answer of the helper, as read by the application.
struct JawabanPekerja {
    char jenis = 0;
    RasterHalaman halaman; // 'H'
    QList<QSizeF> ukuran;  // 'D': the page sizes in points
};
// The most pages a document of the helper may have, and the largest side of a page it may give
// (in points).
inline constexpr int batasHalamanPekerja = 100'000;
inline constexpr int batasTitikPekerja = 1'000'000;
enum class BacaPekerja { Kurang, Lengkap, Rusak };
// Takes the first answer off the front of `terima` into `jawaban` (Lengkap); Kurang while it is
// not complete yet (nothing is taken); Rusak for what no helper sends: an unknown kind, a page
// raster beyond batasSisiHalaman or batasPikselHalaman, a count beyond batasHalamanPekerja or a
// page side beyond batasTitikPekerja.
BacaPekerja ambilJawabanPekerja(QByteArray &terima, JawabanPekerja &jawaban);

} // namespace kompres

} // namespace lotwise
