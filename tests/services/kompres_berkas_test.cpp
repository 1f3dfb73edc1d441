// Document compression: the target and size texts, the image ladder (sizes, qualities,
// orientation, transparency), the page conversion, and the PDF ladder against QtPdf and
// against a scripted rasteriser (cancellation between pages, the running-sum abort).
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QObject>
#include <QPdfDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <QTest>

#include "services/kompres_berkas.h"
#include "uji.h"
#include "utils/pohon_pdf.h"

using namespace lotwise;
using lotwise::uji::bacaFile;
using lotwise::uji::tunggu;

namespace {

QImage urai(const QByteArray &bytes)
{
    // The format is detected from the bytes. Bytes that cannot be decoded leave a null image,
    // whose 0 × 0 size fails the size comparisons made on it.
    QImage g;
    g.loadFromData(bytes);
    return g;
}

// PNG is lossless, so an image sent through it comes back with the same pixels. That is what lets
// the tests compare a JPEG made from the PNG bytes with one made straight from the source image.
QByteArray sebagai(const QImage &g, const char *format)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    g.save(&buf, format);
    return b;
}

// A photo-like picture: smooth colour ramps with noise, so that every step of the ladder
// gives a clearly smaller JPEG than the one before.
QImage foto(int w, int h)
{
    QImage g(w, h, QImage::Format_RGB32);
    // The seed is fixed, so each run draws the same picture. The tests compare whole JPEGs byte
    // for byte and use their sizes as targets, which random input would make unstable.
    QRandomGenerator acak(7);
    for (int y = 0; y < h; ++y) {
        auto *baris = reinterpret_cast<QRgb *>(g.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(acak.bounded(60));
            // Each channel is a ramp from 0 to 254 plus noise of 0 to 59, wrapped at 256. In a
            // picture 3000 wide, x = 1500 gives a red of 127 + n, while near the right edge 254 +
            // n wraps round to dark values.
            baris[x] = qRgb((x * 255 / w + n) % 256, (y * 255 / h + n) % 256, (x + y + n) % 256);
        }
    }
    return g;
}

// Turns the outcome of a compression into one text, so a test needs a single comparison: the
// message of a refusal, or a marker in angle brackets for success and for cancellation. Another
// kind of exception is not caught here and surfaces as a failure of the test itself.
QString gagal(QCoro::Task<HasilKompres> &&task)
{
    try {
        tunggu(std::move(task));
        return QStringLiteral("<berhasil>");
    } catch (const GagalKompres &e) {
        return e.message;
    } catch (const KompresDibatalkan &) {
        return QStringLiteral("<dibatalkan>");
    }
}

QByteArray noise(int w, int h, quint32 benih)
{
    // The width is widened before the multiplication, so the byte count is not computed in int.
    // The buffer may start uninitialised because the loop writes each byte: every fourth one is an
    // opaque alpha of 255, the rest are random.
    QByteArray rgba(qsizetype(w) * h * 4, Qt::Uninitialized);
    QRandomGenerator acak(benih);
    for (qsizetype i = 0; i < rgba.size(); ++i)
        rgba[i] = (i % 4 == 3) ? char(255) : char(acak.bounded(256));
    return rgba;
}

// A scripted rasteriser: `halaman` noise pages of 1 × 1 inch at the pass's dpi; records
// every page asked for as "dpi:page" and every pass that ended.
struct RasterUji final : LayananRasterPdf {
    int halaman = 4;
    bool bisa = true;
    int gagalDi = -1; // the page index that fails, -1 for none
    // Filled in the order the pages are asked for, so the tests can check both which pages were
    // rasterised and where a pass was cut short.
    QStringList diminta;
    QList<int> selesai; // dpi of every pass dropped

    // At 1 inch square a page has dpi × dpi pixels. The seed depends on dpi and page, so page 1 at
    // 150 dpi is drawn from 15001 each time. A test can therefore rebuild the exact page a pass
    // delivered and work out its JPEG size beforehand.
    static RasterHalaman buat(int dpi, int i) { return {dpi, dpi, noise(dpi, dpi, quint32(dpi * 100 + i))}; }

    // One pass over the pages at one dpi. It keeps a reference to the rasteriser and writes to it
    // even while being destroyed, so the RasterUji must outlive its passes.
    struct Putaran final : PutaranRaster {
        RasterUji &r;
        int dpi;
        int ke = 0;
        Putaran(RasterUji &raster, int d)
            : r(raster)
            , dpi(d)
        {
        }
        // Recording in the destructor catches a pass however it ends: read to the end, cut short
        // by size, cancelled or failed.
        ~Putaran() override { r.selesai << dpi; }
        QCoro::Task<std::optional<RasterHalaman>> berikut() override
        {
            // Past the last page the pass answers with an empty optional and stays there, since
            // the counter no longer moves. With zero pages the very first call does so, which is
            // how the "no pages" case is produced.
            if (ke >= r.halaman)
                co_return std::nullopt;
            const int i = ke++;
            // The request is noted before the scripted failure below, so a page that fails still
            // counts as asked for.
            r.diminta << QStringLiteral("%1:%2").arg(dpi).arg(i);
            if (i == r.gagalDi)
                throw std::runtime_error("rusak");
            co_return buat(dpi, i);
        }
    };

    bool tersedia() const override { return bisa; }
    // The document bytes are ignored, which is why the tests with this rasteriser can pass a bare
    // "%PDF". Each call starts a new pass at page 0, as every step of the ladder needs its own.
    std::unique_ptr<PutaranRaster> mulai(const QByteArray &, int dpi) override
    {
        return std::make_unique<Putaran>(*this, dpi);
    }
    int jumlahDiminta(int dpi) const
    {
        // The colon belongs to the prefix: without it a count for 15 dpi would also match "150:0".
        return int(std::count_if(diminta.begin(), diminta.end(),
                                 [dpi](const QString &s) { return s.startsWith(QString::number(dpi) + u':'); }));
    }
};

// Expected for damaged files, looping page trees and a page that fails while being rasterised, so
// the wording is kept in one place.
const QString kTidakTerbaca =
    QStringLiteral("PDF tidak bisa dibaca untuk dikompres (mungkin terkunci kata sandi atau rusak).");

// A hand-written PDF of these objects (numbered from 1, the first the catalog) with its
// cross-reference table.
QByteArray pdfTangan(const QList<QByteArray> &objek)
{
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> posisi;
    for (qsizetype i = 0; i < objek.size(); ++i) {
        // The offset is taken before the object is appended, because the cross-reference table
        // must point at the first byte of "N 0 obj". The header line is 9 bytes long, so object 1
        // starts at 9.
        posisi << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objek[i] + "\nendobj\n";
    }
    // One more than the number of objects, since the table also has the entry for object 0, the
    // head of the free list.
    const QByteArray jumlah = QByteArray::number(objek.size() + 1);
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + jumlah + "\n0000000000 65535 f \n";
    // Entries have a fixed width of 20 bytes, line end included, so offsets are padded to ten
    // digits: 9 becomes "0000000009 00000 n " and a newline.
    for (const qsizetype p : posisi)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + jumlah + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The same objects without "endobj", as some writers leave them.
QByteArray pdfTanpaEndobj(const QList<QByteArray> &objek)
{
    // There is no cross-reference table either, so a reader has to find the objects by scanning
    // the text for their headers.
    QByteArray pdf("%PDF-1.4\n");
    for (qsizetype i = 0; i < objek.size(); ++i)
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objek[i] + "\n";
    return pdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

// A page tree of `halaman` pages under one node, without "endobj"; the first page is listed
// again at the end when `ulang`.
QByteArray pdfLebar(int halaman, bool ulang)
{
    QByteArray kids;
    // The pages are numbered from 3, after the catalog (1) and the node (2). Two pages give "3 0 R
    // 4 0 R ", and with the repeat "3 0 R" follows once more. The objects themselves are appended
    // below in the same order, so the numbers match.
    for (int n = 3; n < halaman + 3; ++n)
        kids += QByteArray::number(n) + " 0 R ";
    if (ulang)
        kids += "3 0 R";
    QList<QByteArray> objek{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [" + kids + "] >>"};
    for (int n = 0; n < halaman; ++n)
        objek << QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    return pdfTanpaEndobj(objek);
}

// A PDF whose catalog and page tree node live in a compressed object stream (object 3), the
// node's /Kids naming `kids`; object 4 is a page written in the open.
QByteArray pdfAliranObjek(const QByteArray &kids)
{
    const QByteArray obj1 = "<< /Type /Catalog /Pages 2 0 R >>\n";
    const QByteArray obj2 = "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>\n";
    // The head of an object stream lists pairs of object number and offset, the offsets counted
    // from /First. The catalog text is 34 bytes long, so the head reads "1 0 2 34" and a newline:
    // 9 bytes, which is the value written as /First.
    const QByteArray kepala = "1 0 2 " + QByteArray::number(obj1.size()) + "\n";
    const QByteArray data = qCompress(kepala + obj1 + obj2).mid(4); // without Qt's length prefix
    QByteArray pdf("%PDF-1.5\n");
    pdf += "3 0 obj\n<< /Type /ObjStm /N 2 /First " + QByteArray::number(kepala.size()) +
           " /Filter /FlateDecode /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream\nendobj\n";
    pdf += "4 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\nendobj\n";
    // Objects 1 and 2 appear nowhere in plain text, and no table says where they are. Only a
    // reader that unpacks object 3 can follow /Root to the page tree.
    return pdf + "trailer\n<< /Size 5 /Root 1 0 R >>\n%%EOF\n";
}

// One blank page of this media box.
QByteArray pdfSatuHalaman(const QByteArray &mediaBox)
{
    // The box is given in points, 72 to the inch: "0 0 612 792" is 8.5 × 11 inches, or 1275 × 1650
    // pixels at 150 dpi.
    return pdfTangan({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                      "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] >>"});
}

// A page tree whose root lists itself as its only kid.
QByteArray pdfPohonMelingkar()
{
    return pdfTangan({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// The file with the reference after its trailer's /Root replaced (an empty text drops the key).
QByteArray rootDiganti(QByteArray pdf, const QByteArray &rujukan)
{
    // The searched text must match what the builders above write, or the file comes back
    // unchanged. The trailer stands after the objects and the table, so a replacement of another
    // length does not shift any recorded offset.
    return pdf.replace("/Root 1 0 R", rujukan.isEmpty() ? QByteArray() : "/Root " + rujukan);
}

// Most significant byte first, the order used both in PNG chunks and in the helper's answers
// below: 61200 (0xEF10) becomes 00 00 EF 10.
QByteArray be32(quint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (24 - 8 * i)) & 0xFFu);
    return b;
}

// The checksum PNG requires, computed bit by bit from the low end. The register starts as all ones
// and is inverted at the end; a chunk with any other checksum is treated as corrupt by PNG
// readers.
quint32 crc32(const QByteArray &b)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char x : b) {
        // The cast to unsigned matters where char is signed: a byte such as 0xFF would otherwise
        // be sign-extended and flip the upper 24 bits too.
        c ^= uchar(x);
        // 0 − (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The length field counts the content alone, while the checksum covers the type and the content.
// IEND therefore has length 0 but still a checksum over its four letters.
QByteArray potonganPng(const QByteArray &jenis, const QByteArray &isi)
{
    const QByteArray t = jenis + isi;
    return be32(quint32(isi.size())) + t + be32(crc32(t));
}

// A white 1-bit greyscale PNG: a small file for a picture of many pixels.
QByteArray pngPutih(int lebar, int tinggi)
{
    // A row is one filter byte followed by the pixels packed eight to a byte, rounded up. A width
    // of 10,000 gives 1 + 1250 = 1251 bytes. Set bits are white.
    QByteArray baris(1 + (lebar + 7) / 8, char(0xFF));
    baris[0] = 0;                                                        // no filter
    const QByteArray data = qCompress(baris.repeated(tinggi), 1).mid(4); // the zlib stream alone
    // Both literals carry an explicit length. The five bytes that end the IHDR content (bit depth
    // 1, then colour type, compression, filter and interlace as 0) contain zero bytes, at which a
    // plain C string would stop after the first byte.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) +
           potonganPng("IHDR", be32(quint32(lebar)) + be32(quint32(tinggi)) + QByteArray("\x01\x00\x00\x00\x00", 5)) +
           potonganPng("IDAT", data) + potonganPng("IEND", {});
}

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot whose name ends in _data fills
// the table for the slot before that suffix, which then runs once per row. The order matters at
// the end: the last test leaves a thread stuck, so new tests belong above it.
class KompresBerkasTest : public QObject {
    Q_OBJECT

private slots:
    // The expected values are 97 % of the megabytes, rounded down: 1,048,576 × 0.97 = 1,017,118.72
    // gives 1017118, and for 4 MB 4,068,474.88 gives 4068474. Requests outside 1 to 5 are pulled
    // to the nearer end.
    void target_data()
    {
        QTest::addColumn<int>("mb");
        QTest::addColumn<qint64>("harap");
        QTest::newRow("1") << 1 << qint64(1017118);
        QTest::newRow("2") << 2 << qint64(2034237);
        QTest::newRow("3") << 3 << qint64(3051356);
        QTest::newRow("4") << 4 << qint64(4068474);
        QTest::newRow("5") << 5 << qint64(5085593);
        QTest::newRow("0 dijepit ke 1") << 0 << qint64(1017118);
        QTest::newRow("20 dijepit ke 5") << 20 << qint64(5085593);
    }
    void target()
    {
        QFETCH(int, mb);
        QFETCH(qint64, harap);
        QCOMPARE(targetKompres(mb), harap);
    }

    // Below 1 MiB the size is in whole KB rounded up, so 1025 bytes are 2 KB and 1048575 bytes are
    // still "1024 KB". From 1 MiB on it has one decimal, rounded to the nearest, with a comma:
    // 12345678 / 1048576 = 11.77 gives "11,8 MB". Thousands are not separated.
    void ukuran_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("harap");
        QTest::newRow("0") << qint64(0) << "0 KB";
        QTest::newRow("1") << qint64(1) << "1 KB";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        QTest::newRow("1025") << qint64(1025) << "2 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1,0 MB";
        QTest::newRow("target 5 MB") << qint64(5085593) << "4,8 MB";
        QTest::newRow("12345678") << qint64(12345678) << "11,8 MB";
        QTest::newRow("tanpa ribuan") << qint64(2000LL * 1048576) << "2000,0 MB";
    }
    void ukuran()
    {
        QFETCH(qint64, n);
        QFETCH(QString, harap);
        QCOMPARE(ukuranFile(n), harap);
    }

    // The saving is a whole percentage of the original size. 1000 bytes down to 125 save 87.5 %,
    // shown as 88; growth to 1100 shows as −10. An original size of 0 must give 0, as there is
    // nothing to divide by.
    void hemat_data()
    {
        QTest::addColumn<qint64>("asli");
        QTest::addColumn<int>("baru");
        QTest::addColumn<int>("harap");
        QTest::newRow("75") << qint64(10000000) << 2500000 << 75;
        QTest::newRow("asli 0") << qint64(0) << 10 << 0;
        QTest::newRow("setengah ke atas") << qint64(1000) << 125 << 88; // 87.5
        QTest::newRow("lebih besar") << qint64(1000) << 1100 << -10;
    }
    void hemat()
    {
        QFETCH(qint64, asli);
        QFETCH(int, baru);
        QFETCH(int, harap);
        HasilKompres h;
        // The saving follows from the length of the result, so the content can be anything.
        h.bytes = QByteArray(baru, 'x');
        h.ukuranAsli = asli;
        QCOMPARE(h.hemat(), harap);
    }

    // Only the text after the last dot is replaced, so "kk.2026.png" keeps its "2026". A dot in
    // first place does not start an extension: ".png" counts as a whole name and gets ".jpg"
    // added.
    void ekstensi_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("harap");
        QTest::newRow("png besar") << "scan.PNG"
                                   << "scan.jpg";
        QTest::newRow("jpeg") << "ktp.jpeg"
                              << "ktp.jpg";
        QTest::newRow("titik ganda") << "kk.2026.png"
                                     << "kk.2026.jpg";
        QTest::newRow("hanya ekstensi") << ".png"
                                        << ".png.jpg";
        QTest::newRow("tanpa titik") << "foto"
                                     << "foto.jpg";
    }
    void ekstensi()
    {
        QFETCH(QString, nama);
        QFETCH(QString, harap);
        QCOMPARE(kompres::gantiEkstensi(nama), harap);
    }

    // The first step at or below the target wins; each step is the upright source resized by
    // area averaging to its long side and encoded at its quality.
    void tanggaGambar_data()
    {
        QTest::addColumn<int>("langkah");
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QStringLiteral("langkah %1").arg(i + 1))) << i;
    }
    void tanggaGambar()
    {
        QFETCH(int, langkah);
        // The test function runs once for each of the five rows. Static objects let the 3000 ×
        // 2000 picture and its PNG be made once and shared.
        static const QImage sumber = foto(3000, 2000);
        static const QByteArray png = sebagai(sumber, "PNG");
        // Long side and quality of each step, with the short side rounded to the nearest pixel:
        // 2000 × 2000 / 3000 = 1333.3 gives 1333, and 2000 × 1600 / 3000 = 1066.7 gives 1067.
        const QList<QPair<QSize, int>> harap = {
            {{2400, 1600}, 82}, {{2000, 1333}, 72}, {{1600, 1067}, 65}, {{1280, 853}, 58}, {{1024, 683}, 50}};
        QList<QByteArray> jpegLangkah;
        for (const auto &[ukuran, q] : harap)
            jpegLangkah << kompres::jpeg(sumber.scaled(ukuran, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), q);
        // This is the precondition for the check that follows. The target is the exact size of one
        // step's JPEG, so that step is the first to fit only if all earlier steps are strictly
        // larger.
        for (int i = 1; i < jpegLangkah.size(); ++i)
            QVERIFY(jpegLangkah[i].size() < jpegLangkah[i - 1].size());

        int dipakai = -1;
        // With the target equal to the step's own size, the test also shows that a JPEG of exactly
        // the target size is accepted.
        const std::optional<QByteArray> hasil = kompres::jpegDariGambar(png, jpegLangkah[langkah].size(), &dipakai);
        QVERIFY(hasil);
        QCOMPARE(dipakai, langkah);
        QCOMPARE(urai(*hasil).size(), harap[langkah].first);
        QCOMPARE(*hasil, jpegLangkah[langkah]);
    }

    void gambarKecilTetapUkurannya()
    {
        const QImage sumber = foto(800, 600);
        int dipakai = -1;
        // No JPEG fits in 1 byte, so the ladder runs to its last step, index 4. It still returns
        // that smallest JPEG; turning "too large" into a refusal happens in kompresBerkas, as a
        // later test shows.
        const std::optional<QByteArray> hasil = kompres::jpegDariGambar(sebagai(sumber, "PNG"), 1, &dipakai);
        QVERIFY(hasil);
        QCOMPARE(dipakai, 4);
        QCOMPARE(*hasil, kompres::jpeg(sumber, 50));
        // Each step's long side is above 800, so a small picture keeps its size throughout and
        // only the quality drops. Scaling up would add bytes without adding detail.
        for (const kompres::Langkah &l : kompres::tanggaGambar())
            QCOMPARE(kompres::gambarLangkah(sumber, l.ukuran).size(), QSize(800, 600));
    }

    void gambarLolosLangkahPertama()
    {
        const QImage sumber = foto(900, 1200);
        QList<QPair<int, int>> kemajuan;
        const HasilKompres h = tunggu(kompresBerkas(
            sebagai(sumber, "PNG"), [] { return false; },
            [&](int n, int k) {
                kemajuan.append({n, k});
            },
            QStringLiteral("image/png"), QStringLiteral("scan.PNG"), targetKompres(5)));
        // The long side of 1200 is below the first step's 2400, so the result must equal the
        // unscaled source encoded at quality 82.
        QCOMPARE(h.bytes, kompres::jpeg(sumber, 82));
        QCOMPARE(h.nama, QStringLiteral("scan.jpg"));
        QCOMPARE(h.mime, QStringLiteral("image/jpeg"));
        QCOMPARE(h.ukuranAsli, qint64(sebagai(sumber, "PNG").size()));
        QCOMPARE(h.halaman, 1);
        // A picture counts as one page, numbered from 1, while steps are numbered from 0. A single
        // report therefore means that no second step was tried.
        QCOMPARE(kemajuan, (QList<QPair<int, int>>{{1, 0}}));
    }

    void gambarMasihTerlaluBesar()
    {
        const QImage sumber = foto(800, 600);
        // The message names the size reached by the last step at quality 50, not the target. The
        // target of 1000 bytes is out of reach for this picture.
        const QString harap =
            QStringLiteral("Sudah dikompres maksimal tapi masih %1.").arg(ukuranFile(kompres::jpeg(sumber, 50).size()));
        QCOMPARE(gagal(kompresBerkas(sebagai(sumber, "PNG"), {}, {}, QStringLiteral("image/png"),
                                     QStringLiteral("a.png"), 1000)),
                 harap);
    }

    void pesanGagal_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("harap");
        QTest::newRow("bukan gambar") << QByteArray("bukan gambar sama sekali") << "image/jpeg"
                                      << "Gambar tidak bisa dibaca.";
        QTest::newRow("jenis lain") << QByteArray("teks") << "text/plain"
                                    << "Jenis file ini tidak bisa dikompres.";
        // The MIME type is compared with its case, so "application/PDF" is an unknown kind even
        // though the bytes start like a PDF.
        QTest::newRow("pdf huruf besar bukan pdf") << QByteArray("%PDF") << "application/PDF"
                                                   << "Jenis file ini tidak bisa dikompres.";
        QTest::newRow("pdf rusak") << QByteArray("%PDF-1.4\nrusak di tengah") << "application/pdf" << kTidakTerbaca;
        // 10,000 × 10,000 pixels in a 16 KB file: refused from its header, before it is decoded.
        QTest::newRow("gambar terlalu banyak piksel") << pngPutih(10000, 10000) << "image/png"
                                                      << "Gambar terlalu besar untuk dikompres.";
    }
    void pesanGagal()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mime);
        QFETCH(QString, harap);
        QCOMPARE(gagal(kompresBerkas(bytes, {}, {}, mime, QStringLiteral("x"), 1000)), harap);
    }

    // Stored sideways (3000 × 1200, red left) with orientation 6: upright it is 1200 × 3000
    // with red on top, and the long side is measured after the turn.
    void orientasiExif()
    {
        const QByteArray bytes = bacaFile(QFINDTESTDATA("data/berkas_miring.jpg"));
        QVERIFY(!bytes.isEmpty());
        const QImage tegak = kompres::gambarTegak(bytes);
        QCOMPARE(tegak.size(), QSize(1200, 3000));
        const std::optional<QByteArray> hasil = kompres::jpegDariGambar(bytes, targetKompres(5));
        QVERIFY(hasil);
        const QImage g = urai(*hasil);
        // The turn comes before the scaling: the upright long side 3000 becomes 2400, a factor of
        // 0.8, so the width 1200 becomes 960.
        QCOMPARE(g.size(), QSize(960, 2400));
        // The samples lie on the centre line, at one eighth and seven eighths of the height, away
        // from the border between the colours. JPEG changes colours slightly, hence limits instead
        // of exact values.
        QVERIFY2(qRed(g.pixel(480, 300)) > 180 && qBlue(g.pixel(480, 300)) < 80, "atas merah");
        QVERIFY2(qBlue(g.pixel(480, 2100)) > 180 && qRed(g.pixel(480, 2100)) < 80, "bawah biru");
    }

    void transparanJadiPutih()
    {
        const QByteArray bytes = bacaFile(QFINDTESTDATA("data/berkas_transparan.png"));
        QVERIFY(!bytes.isEmpty());
        // Makes sure the sample has transparency to begin with; otherwise the checks on the white
        // area would prove nothing.
        QVERIFY(kompres::gambarTegak(bytes).hasAlphaChannel());
        const HasilKompres h = tunggu(
            kompresBerkas(bytes, {}, {}, QStringLiteral("image/png"), QStringLiteral("ttd.png"), targetKompres(1)));
        const QImage g = urai(h.bytes);
        QCOMPARE(g.size(), QSize(400, 300));
        QVERIFY(!g.hasAlphaChannel());
        QVERIFY2(qGray(g.pixel(50, 150)) > 245, "bagian transparan menjadi putih");
        QVERIFY2(qGray(g.pixel(350, 150)) < 10, "bagian hitam tetap hitam");
        QCOMPARE(h.nama, QStringLiteral("ttd.jpg"));
    }

    // Each channel is (colour × alpha + 255 × (255 − alpha)) / 255. At alpha 128 a green of 200
    // gives (25600 + 32385) / 255 = 227, and at alpha 100 a grey of 200 gives (20000 + 39525) /
    // 255 = 233, the remainders 100 and 110 being dropped.
    void rgbaDiAtasPutih_data()
    {
        QTest::addColumn<QByteArray>("piksel"); // one RGBA pixel
        QTest::addColumn<QRgb>("harap");
        // The explicit lengths keep the zero bytes in the pixels, which would otherwise end the
        // string early.
        QTest::newRow("buram penuh") << QByteArray("\x0A\x14\x1E\xFF", 4) << qRgb(10, 20, 30);
        QTest::newRow("transparan") << QByteArray("\x00\x00\x00\x00", 4) << qRgb(255, 255, 255);
        QTest::newRow("setengah") << QByteArray("\x00\xC8\xFF\x80", 4) << qRgb(127, 227, 255);
        QTest::newRow("sisa dibuang") << QByteArray("\xC8\xC8\xC8\x64", 4) << qRgb(233, 233, 233);
    }
    void rgbaDiAtasPutih()
    {
        QFETCH(QByteArray, piksel);
        QFETCH(QRgb, harap);
        const QImage g = kompres::rgbDariRgba(1, 1, piksel);
        QCOMPARE(g.pixel(0, 0), harap);
    }

    void rgbaBerhentiDiUjungTerpendek()
    {
        // Two pixels for a 2 × 2 picture: the rest stays white; extra input is ignored.
        const QByteArray dua("\x00\x00\x00\xFF\x10\x20\x30\xFF", 8);
        const QImage g = kompres::rgbDariRgba(2, 2, dua);
        QCOMPARE(g.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(g.pixel(1, 0), qRgb(16, 32, 48));
        QCOMPARE(g.pixel(0, 1), qRgb(255, 255, 255));
        QCOMPARE(kompres::rgbDariRgba(1, 1, dua).pixel(0, 0), qRgb(0, 0, 0));
        // Input that is too short is not an error for the encoder either: it still gets a complete
        // picture, the unfilled part white.
        QVERIFY(!kompres::jpegDariRgba(2, 2, dua, 50).isEmpty());
    }

    // The real rasteriser on a three-page PDF whose first step fits: one pass, the pages kept
    // at their sizes, JPEG-only pages, the file name as the title.
    void pdfLangkahPertamaCukup()
    {
        const QByteArray bytes = bacaFile(QFINDTESTDATA("data/berkas_tiga_halaman.pdf"));
        QVERIFY(!bytes.isEmpty());
        // QPdfDocument reads from the device it was given, so the buffer is declared first. Locals
        // are destroyed in reverse order, and the document is gone before its buffer.
        QBuffer sumberBuf;
        sumberBuf.setData(bytes);
        sumberBuf.open(QIODevice::ReadOnly);
        QPdfDocument sumber;
        sumber.load(&sumberBuf);
        QCOMPARE(sumber.pageCount(), 3);

        QList<QPair<int, int>> kemajuan;
        const HasilKompres h = tunggu(kompresBerkas(
            bytes, [] { return false; },
            [&](int n, int k) {
                kemajuan.append({n, k});
            },
            QStringLiteral("application/pdf"), QStringLiteral("ktp konsumen.pdf"), targetKompres(5)));
        QCOMPARE(h.halaman, 3);
        QCOMPARE(h.mime, QStringLiteral("application/pdf"));
        QCOMPARE(h.nama, QStringLiteral("ktp konsumen.pdf"));
        QCOMPARE(h.ukuranAsli, qint64(bytes.size()));
        QCOMPARE(kemajuan, (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
        // DCTDecode is the PDF filter for JPEG data. The absence of FlateDecode shows that no
        // image or other stream was stored in deflated form instead.
        QVERIFY(h.bytes.contains("/DCTDecode"));
        QVERIFY(!h.bytes.contains("/FlateDecode"));

        QBuffer hasilBuf;
        hasilBuf.setData(h.bytes);
        hasilBuf.open(QIODevice::ReadOnly);
        QPdfDocument hasil;
        hasil.load(&hasilBuf);
        QCOMPARE(hasil.status(), QPdfDocument::Status::Ready);
        QCOMPARE(hasil.pageCount(), 3);
        QCOMPARE(hasil.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("ktp konsumen.pdf"));
        for (int i = 0; i < 3; ++i) {
            const QSizeF a = sumber.pagePointSize(i);
            const QSizeF b = hasil.pagePointSize(i);
            // Pages pass through whole pixels, and at 150 dpi one pixel is 72 / 150 = 0.48 points,
            // so the size may differ by up to half a point.
            QVERIFY2(qAbs(a.width() - b.width()) < 0.5 && qAbs(a.height() - b.height()) < 0.5,
                     qPrintable(QStringLiteral("halaman %1").arg(i + 1)));
            const QImage g = hasil.render(i, QSize(120, int(120 * b.height() / b.width())));
            QVERIFY(!g.isNull());
        }
    }

    void pdfPertamaCukupSatuPutaran()
    {
        RasterUji r;
        const HasilKompres h = tunggu(kompresBerkas(QByteArray("%PDF"), {}, {}, QStringLiteral("application/pdf"),
                                                    QStringLiteral("a.pdf"), targetKompres(5), &r));
        QCOMPARE(h.halaman, 4);
        // All requests are at 150 dpi: the first step fitted, so no second pass was started.
        QCOMPARE(r.diminta, (QStringList{"150:0", "150:1", "150:2", "150:3"}));
    }

    // The running sum of step 1 may reach target − 64 KiB; one byte more ends the step at
    // that page, before its PDF is built, and the next step starts.
    void pdfJumlahBerjalan_data()
    {
        QTest::addColumn<qint64>("lebih"); // target − 65,536 − (pages 1 and 2)
        QTest::addColumn<int>("halamanLangkah1");
        QTest::newRow("tepat sama, lanjut") << qint64(0) << 3;
        QTest::newRow("lewat satu byte, berhenti") << qint64(-1) << 2;
    }
    void pdfJumlahBerjalan()
    {
        QFETCH(qint64, lebih);
        QFETCH(int, halamanLangkah1);
        // Predicts the size of a page's JPEG by rebuilding the scripted page and encoding it the
        // way the ladder does. Step 1 is 150 dpi at quality 72; if the ladder's first step
        // changes, these numbers must change with it.
        const auto ukuranJpeg = [](int dpi, int i, int q) {
            const RasterHalaman p = RasterUji::buat(dpi, i);
            return qint64(kompres::jpegDariRgba(p.lebar, p.tinggi, p.rgba, q).size());
        };
        const qint64 duaHalaman = ukuranJpeg(150, 0, 72) + ukuranJpeg(150, 1, 72);
        RasterUji r;
        r.halaman = 6;
        QList<QPair<int, int>> kemajuan;
        // The outcome is dropped on purpose: whether a later step fits depends on the noise, and
        // only the requests and reports are checked.
        gagal(kompresBerkas(
            QByteArray("%PDF"), {},
            [&](int n, int k) {
                kemajuan.append({n, k});
            },
            QStringLiteral("application/pdf"), QStringLiteral("a.pdf"), duaHalaman + kompres::cadanganPdf + lebih, &r));
        // With 0 extra the sum after page 2 equals the limit exactly, so page 3 is asked for and
        // exceeds it. With one byte less the step ends after page 2.
        QCOMPARE(r.jumlahDiminta(150), halamanLangkah1);
        QVERIFY(r.jumlahDiminta(130) > 0); // went on with the next step
        // The reports of step 1 fill the places before this index, so the entry here is the first
        // of the next step: page 1, step index 1.
        QCOMPARE(kemajuan.value(halamanLangkah1), (QPair<int, int>{1, 1}));
    }

    void pdfLangkahKeenamTerlaluBesar()
    {
        RasterUji r;
        // The target of 2000 bytes is smaller than the 65,536 held back for the PDF frame, so the
        // limit for the running sum is negative and the first page of a step already exceeds it.
        const QString pesan = gagal(kompresBerkas(QByteArray("%PDF"), {}, {}, QStringLiteral("application/pdf"),
                                                  QStringLiteral("a.pdf"), 2000, &r));
        static const QRegularExpression pola(QStringLiteral(
            "^Sudah dikompres maksimal tapi masih \\d+( KB|,\\d MB) \\(4 halaman\\)\\. Pisahkan PDF-nya menjadi "
            "beberapa file\\.$"));
        QVERIFY2(pola.match(pesan).hasMatch(), qPrintable(pesan));
        // Steps 1 to 5 stop at their first page; the sixth rasterises every page.
        for (int dpi : {150, 130, 110, 96, 80})
            QCOMPARE(r.jumlahDiminta(dpi), 1);
        // The last step is not cut short, because its message gives the size and page count of the
        // whole document.
        QCOMPARE(r.jumlahDiminta(72), 4);
        QCOMPARE(r.selesai, (QList<int>{150, 130, 110, 96, 80, 72}));
    }

    void pdfDibatalkanDiAntaraHalaman()
    {
        RasterUji r;
        r.halaman = 6;
        int ditanya = 0;
        QList<QPair<int, int>> kemajuan;
        // The cancel question is asked once per page, and the third answer is yes. Three pages are
        // requested but two are reported, so the question comes after a page is rasterised and
        // before its progress report.
        const QString hasil = gagal(kompresBerkas(
            QByteArray("%PDF"), [&] { return ++ditanya == 3; },
            [&](int n, int k) {
                kemajuan.append({n, k});
            },
            QStringLiteral("application/pdf"), QStringLiteral("a.pdf"), targetKompres(5), &r));
        QCOMPARE(hasil, QStringLiteral("<dibatalkan>"));
        QCOMPARE(r.diminta, (QStringList{"150:0", "150:1", "150:2"})); // nothing asked after page 3
        // Cancelling must also drop the running pass, so that the rasteriser is not left holding
        // the document.
        QCOMPARE(r.selesai, QList<int>{150});
        QCOMPARE(kemajuan, (QList<QPair<int, int>>{{1, 0}, {2, 0}}));
    }

    // Files from outside against the QtPdf rasteriser: each is refused with its message without
    // hanging and without allocating beyond the bounds of a page raster, or kept at a lower step.
    void pdfDariLuar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("harap");
        QTest::addColumn<int>("langkah"); // the step of the last progress report, -1 for none
        // 200 × 200 inches: 207 megapixels even at 72 dpi.
        QTest::newRow("halaman 14400 pt")
            << pdfSatuHalaman("0 0 14400 14400") << "Halaman PDF terlalu besar untuk dikompres." << -1;
        QTest::newRow("pohon halaman menunjuk dirinya") << pdfPohonMelingkar() << kTidakTerbaca << -1;
        QTest::newRow("pohon halaman lewat Kids rujukan")
            << pdfTangan({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 3 0 R /Count 1 >>", "[4 0 R]",
                          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"})
            << kTidakTerbaca << -1;
        // QtPdf would not come back from it: refused before it gets there.
        QTest::newRow("pohon dalam aliran objek menunjuk dirinya") << pdfAliranObjek("2 0 R") << kTidakTerbaca << -1;
        QTest::newRow("rusak: hanya kepala dan EOF") << QByteArray("%PDF-1.4\n%%EOF") << kTidakTerbaca << -1;
        // 16,667 pixels wide at 150 dpi, above the longest side; 14,444 at 130 dpi.
        QTest::newRow("sisi panjang turun ke langkah 2") << pdfSatuHalaman("0 0 8000 100") << "<berhasil>" << 1;
    }
    void pdfDariLuar()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, harap);
        QFETCH(int, langkah);
        QList<QPair<int, int>> kemajuan;
        QString hasil;
        try {
            const HasilKompres h = tunggu(kompresBerkas(
                bytes, {},
                [&](int n, int k) {
                    kemajuan.append({n, k});
                },
                QStringLiteral("application/pdf"), QStringLiteral("luar.pdf"), targetKompres(5)));
            hasil = QStringLiteral("<berhasil>");
            QBuffer buf;
            buf.setData(h.bytes);
            buf.open(QIODevice::ReadOnly);
            QPdfDocument dok;
            dok.load(&buf);
            // These checks run for a row that succeeds, and the only such row is the 8000 × 100
            // point page. Another successful row with a different page needs its own expected
            // size.
            QCOMPARE(dok.pageCount(), 1);
            const QSizeF titik = dok.pagePointSize(0);
            QVERIFY2(qAbs(titik.width() - 8000) < 1 && qAbs(titik.height() - 100) < 1, "ukuran halaman tetap");
        } catch (const GagalKompres &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        // The second number of a report is the step index, so 1 means the file was kept at step 2.
        // A file refused before any page is finished leaves no report, giving −1.
        QCOMPARE(kemajuan.isEmpty() ? -1 : kemajuan.last().second, langkah);
    }

    // The page tree check: loops and repeated nodes are found, sound trees, trees the scan
    // cannot follow and other bytes pass.
    void pohonHalaman_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("berulang");
        QTest::newRow("menunjuk dirinya") << pdfPohonMelingkar() << true;
        QTest::newRow("lingkaran dua simpul")
            << pdfTangan({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"})
            << true;
        QTest::newRow("halaman tercantum dua kali")
            << pdfTangan({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"})
            << true;
        QTest::newRow("satu halaman") << pdfSatuHalaman("0 0 612 792") << false;
        QTest::newRow("aliran objek menunjuk dirinya") << pdfAliranObjek("2 0 R") << true;
        QTest::newRow("aliran objek, halaman dua kali") << pdfAliranObjek("4 0 R 4 0 R") << true;
        QTest::newRow("aliran objek sehat") << pdfAliranObjek("4 0 R") << false;
        QTest::newRow("berkas tiga halaman") << bacaFile(QFINDTESTDATA("data/berkas_tiga_halaman.pdf")) << false;
        // The check looks at the page tree and not at the pictures, so the placeholder text "jpeg"
        // is enough as image data.
        QTest::newRow("hasil kompres") << kompres::pdfDariJpeg(
                                              {{10, 10, QByteArray("jpeg")}, {10, 10, QByteArray("jpeg")}}, 72, "x")
                                       << false;
        QTest::newRow("tanpa Root") << QByteArray("%PDF-1.4\n%%EOF") << false;
        QTest::newRow("kosong") << QByteArray() << false;
        QTest::newRow("Root terpotong") << QByteArray("%PDF-1.4\ntrailer << /Root 1") << false;
        // Without a /Root that leads to a catalog, QtPdf rebuilds the file and takes the catalog
        // objects it finds: their trees are checked.
        QTest::newRow("Root rusak, katalog melingkar") << rootDiganti(pdfPohonMelingkar(), "1 0 \xff\xff R") << true;
        QTest::newRow("Root ke objek yang tidak ada, katalog melingkar")
            << rootDiganti(pdfPohonMelingkar(), "9 0 R") << true;
        QTest::newRow("tanpa Root, katalog melingkar") << rootDiganti(pdfPohonMelingkar(), "") << true;
        QTest::newRow("Root rusak, katalog sehat") << rootDiganti(pdfSatuHalaman("0 0 612 792"), "1 0 \xff R") << false;
        // Without "endobj" a body ends at the next object: a page does not take the /Kids of the
        // node written after it.
        QTest::newRow("tanpa endobj, sehat")
            << pdfTanpaEndobj({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                               "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] >>",
                               "<< /Type /Page /Parent 4 0 R >>"})
            << false;
        QTest::newRow("tanpa endobj, melingkar")
            << pdfTanpaEndobj({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] >>"})
            << true;
        // The pages are objects 3 to 20002. The second mention of object 3 comes at the very end
        // of the list, so it is found only after all the other kids have been passed.
        QTest::newRow("20000 halaman tanpa endobj, satu dua kali") << pdfLebar(20000, true) << true;
        QTest::newRow("20000 halaman tanpa endobj") << pdfLebar(20000, false) << false;
    }
    void pohonHalaman()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, berulang);
        QCOMPARE(pohon_pdf::berulang(bytes), berulang);
    }

    // A check told to stop ends with no answer.
    void pohonHalamanBerhenti()
    {
        // The flag is already set when the check begins. The same file with the flag clear gives
        // true below, so the missing answer comes from the flag and not from the document.
        const std::atomic<bool> berhenti(true);
        QCOMPARE(pohon_pdf::berulang(pdfLebar(20000, true), &berhenti), std::nullopt);
        const std::atomic<bool> jalan(false);
        QCOMPARE(pohon_pdf::berulang(pdfLebar(20000, true), &jalan), std::optional<bool>(true));
    }

    void pdfGagal_data()
    {
        QTest::addColumn<int>("halaman");
        QTest::addColumn<bool>("bisa");
        QTest::addColumn<int>("gagalDi");
        QTest::addColumn<QString>("harap");
        QTest::newRow("tidak bisa merender")
            << 3 << false << -1 << "Perangkat ini belum bisa membaca halaman PDF untuk dikompres.";
        QTest::newRow("tanpa halaman") << 0 << true << -1 << "PDF tidak berisi halaman.";
        QTest::newRow("halaman rusak") << 3 << true << 1 << kTidakTerbaca;
    }
    void pdfGagal()
    {
        QFETCH(int, halaman);
        QFETCH(bool, bisa);
        QFETCH(int, gagalDi);
        QFETCH(QString, harap);
        RasterUji r;
        r.halaman = halaman;
        r.bisa = bisa;
        r.gagalDi = gagalDi;
        QCOMPARE(gagal(kompresBerkas(QByteArray("%PDF"), {}, {}, QStringLiteral("application/pdf"),
                                     QStringLiteral("a.pdf"), targetKompres(5), &r)),
                 harap);
        // A failing page ends the whole compression, not just the step: one pass at 150 dpi was
        // made and dropped, and no lower step was tried.
        if (gagalDi >= 0)
            QCOMPARE(r.selesai, QList<int>{150}); // rasterising stopped first
    }

    // A PDF that hangs the library, or a helper that hangs, fails at the limit and leaves the
    // next file alone: that one renders in a fresh helper process.
    void pekerjaMacetTidakMenular_data()
    {
        QTest::addColumn<QByteArray>("pertama");
        QTest::addColumn<bool>("pekerjaMacet");
        QTest::newRow("pustaka macet") << pdfPohonMelingkar() << false;
        QTest::newRow("pekerja macet") << pdfSatuHalaman("0 0 612 792") << true;
    }
    void pekerjaMacetTidakMenular()
    {
        QFETCH(QByteArray, pertama);
        QFETCH(bool, pekerjaMacet);
        // The time limit is 3 seconds, and the path of the helper program is passed to the
        // compiler by the build.
        const std::unique_ptr<LayananRasterPdf> raster =
            LayananRasterPdf::qtPdfPekerja(std::chrono::milliseconds(3000), QStringLiteral(LOTWISE_PDF_PEKERJA_BIN));
        {
            std::unique_ptr<PutaranRaster> macet = raster->mulai(pertama, 150);
            // A child process inherits the environment, so the variable has to be set before the
            // helper is started for this pass.
            if (pekerjaMacet)
                qputenv("LOTWISE_PDF_PEKERJA_MACET", "1");
            QElapsedTimer jam;
            jam.start();
            // Only a general failure counts. HalamanTerlaluBesar has its own handler, placed
            // first, which leaves the flag false, so a refusal for page size does not pass as a
            // timeout.
            bool gagalBaca = false;
            try {
                tunggu(macet->berikut());
            } catch (const HalamanTerlaluBesar &) {
            } catch (const std::exception &) {
                gagalBaca = true;
            }
            // Cleared before the checks, since a failing QVERIFY returns at once and would leave
            // the variable set for the helpers of later tests.
            qunsetenv("LOTWISE_PDF_PEKERJA_MACET");
            QVERIFY(gagalBaca);
            QVERIFY2(jam.elapsed() >= 2500, qPrintable(QString::number(jam.elapsed()))); // at its (coarse) limit
        }
        // The stuck pass was destroyed at the end of the block above, while the service itself is
        // reused. This shows that it recovers, not merely that a new service works.
        std::unique_ptr<PutaranRaster> sehat = raster->mulai(pdfSatuHalaman("0 0 612 792"), 150);
        const std::optional<RasterHalaman> halaman = tunggu(sehat->berikut());
        QVERIFY(halaman);
        // 612 / 72 × 150 = 1275 and 792 / 72 × 150 = 1650, with four bytes per pixel in the next
        // check.
        QCOMPARE(QSize(halaman->lebar, halaman->tinggi), QSize(1275, 1650));
        QCOMPARE(halaman->rgba.size(), qsizetype(1275) * 1650 * 4);
        QVERIFY(!tunggu(sehat->berikut()));
    }

    // The helper's answers as the application reads them: a complete one is taken off the front,
    // an incomplete one waits, and what no helper sends is refused from its first bytes.
    void jawabanPekerja_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("harap");
        QTest::addColumn<int>("sisa"); // bytes left afterwards
        // An answer starts with 9 bytes: a type letter and two big-endian 32-bit numbers. The
        // return type is spelled out so that a real QByteArray comes back, and not a lazy
        // concatenation that refers to temporaries.
        auto kepala = [](char jenis, quint32 a, quint32 b) -> QByteArray {
            return QByteArray(1, jenis) + be32(a) + be32(b);
        };
        const int kurang = int(kompres::BacaPekerja::Kurang);
        const int lengkap = int(kompres::BacaPekerja::Lengkap);
        const int rusak = int(kompres::BacaPekerja::Rusak);
        QTest::newRow("kosong") << QByteArray() << kurang << 0;
        QTest::newRow("kepala terpotong") << kepala('E', 0, 0).left(8) << kurang << 8;
        // Exactly the 9 bytes of the finished answer are removed; the "X" stays at the front for
        // the next read.
        QTest::newRow("akhir, lalu jawaban berikutnya") << QByteArray(kepala('E', 0, 0) + "X") << lengkap << 1;
        QTest::newRow("halaman 2×1") << QByteArray(kepala('H', 2, 1) + QByteArray(8, '\x7f')) << lengkap << 0;
        // A 2 × 1 page needs 2 × 1 × 4 = 8 bytes after the header and only 7 are there. Nothing is
        // removed, so all 16 bytes stay until more arrive.
        QTest::newRow("halaman belum lengkap") << QByteArray(kepala('H', 2, 1) + QByteArray(7, 'x')) << kurang << 16;
        QTest::newRow("halaman lebar 0") << kepala('H', 0, 5) << rusak << 9;
        QTest::newRow("halaman sisi negatif") << kepala('H', 0xFFFFFFFFu, 4) << rusak << 9;
        // A side of 16384 is still allowed and 16385 is not, but 16384 × 16384 exceeds the limit
        // on pixels. The header alone decides this, before memory for the page is needed.
        QTest::newRow("halaman di atas batas piksel") << kepala('H', 16384, 16384) << rusak << 9;
        QTest::newRow("halaman di atas batas sisi") << kepala('H', 16385, 1) << rusak << 9;
        // The first number is the page count. Then come width and height for each page in
        // hundredths of a point: 61200 is 612 points and 1 is 0.01.
        QTest::newRow("dokumen 2 halaman")
            << QByteArray(kepala('D', 2, 0) + be32(61200) + be32(79200) + be32(0) + be32(1)) << lengkap << 0;
        QTest::newRow("dokumen jumlah negatif") << kepala('D', 0xFFFFFFFFu, 0) << rusak << 9;
        QTest::newRow("dokumen terlalu banyak halaman") << kepala('D', 100001, 0) << rusak << 9;
        // Read as a signed number, 0xFFFFFFF0 is −16. The page count of 1 is acceptable, so the
        // refusal comes from the sizes; the 17 bytes are left in place.
        QTest::newRow("dokumen ukuran negatif")
            << QByteArray(kepala('D', 1, 0) + be32(0xFFFFFFF0u) + be32(10)) << rusak << 17;
        QTest::newRow("dokumen ukuran di atas batas")
            << QByteArray(kepala('D', 1, 0) + be32(100000001) + be32(10)) << rusak << 17;
        QTest::newRow("jenis asing") << kepala('Q', 0, 0) << rusak << 9;
    }
    void jawabanPekerja()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, harap);
        QFETCH(int, sisa);
        kompres::JawabanPekerja j;
        // The call takes a complete answer off the front of bytes, so the length checked next is
        // what remains.
        QCOMPARE(int(kompres::ambilJawabanPekerja(bytes, j)), harap);
        QCOMPARE(bytes.size(), qsizetype(sisa));
        if (harap != int(kompres::BacaPekerja::Lengkap))
            return;
        // The expected contents belong to the single complete row of each type. Another complete
        // row of type H or D needs its own values here.
        if (j.jenis == 'H') {
            QCOMPARE(QSize(j.halaman.lebar, j.halaman.tinggi), QSize(2, 1));
            QCOMPARE(j.halaman.rgba, QByteArray(8, '\x7f'));
        }
        if (j.jenis == 'D')
            QCOMPARE(j.ukuran, (QList<QSizeF>{QSizeF(612, 792), QSizeF(0, 0.01)}));
    }

    // A document shown through its own helper: page sizes first, then each page at the size
    // asked, as this process draws it; a helper that hangs gives nothing at the limit.
    void dokumenLewatPekerja()
    {
        const QString program = QStringLiteral(LOTWISE_PDF_PEKERJA_BIN);
        // Fills a blue rectangle from (100, 100) to (400, 500) in points, measured from the bottom
        // left corner of the page.
        const QByteArray isi = "0 0 1 rg 100 100 300 400 re f";
        const QByteArray pdf = pdfTangan(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
             QByteArray("<< /Length " + QByteArray::number(isi.size()) + " >>\nstream\n" + isi + "\nendstream"),
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] >>"});
        const std::unique_ptr<DokumenPdf> dok = tunggu(bukaDokumenPdf(pdf, std::chrono::seconds(30), program));
        // With an empty program name the document is drawn inside this process, which gives the
        // reference the helper's pictures are compared with.
        const std::unique_ptr<DokumenPdf> diSini = tunggu(bukaDokumenPdf(pdf, std::chrono::seconds(30), QString()));
        QVERIFY(dok && diSini);
        QCOMPARE(dok->jumlahHalaman(), 2);
        QCOMPARE(dok->ukuranHalaman(0), QSizeF(612, 792));
        QCOMPARE(dok->ukuranHalaman(1), diSini->ukuranHalaman(1));
        const std::optional<QImage> g = tunggu(dok->gambar(0, QSize(306, 396)));
        const std::optional<QImage> h = tunggu(diSini->gambar(0, QSize(306, 396)));
        QVERIFY(g && h);
        QCOMPARE(g->size(), QSize(306, 396));
        // The two ways may deliver different pixel formats, so both are converted to one before
        // the comparison.
        QCOMPARE(g->convertToFormat(QImage::Format_ARGB32), h->convertToFormat(QImage::Format_ARGB32));
        // At half size, pixel (100, 250) is 200 points from the left and 500 from the top, which
        // is 792 − 500 = 292 from the bottom and inside the rectangle.
        QCOMPARE(g->pixelColor(100, 250), QColor(Qt::blue));
        // A page that is not there, or larger than a page raster may be, is drawn as nothing.
        for (const auto &[i, piksel] : {std::pair{2, QSize(10, 10)}, std::pair{1, QSize(16385, 10)}}) {
            // The answer is present but holds a null image. That keeps "nothing to draw" apart
            // from an empty optional, and the helper is still there for the next request.
            const std::optional<QImage> kosong = tunggu(dok->gambar(i, piksel));
            QVERIFY(kosong && kosong->isNull());
        }
        QVERIFY(!tunggu(bukaDokumenPdf("bukan PDF", std::chrono::seconds(30), program)));
        qputenv("LOTWISE_PDF_PEKERJA_MACET", "1");
        const std::unique_ptr<DokumenPdf> macet = tunggu(bukaDokumenPdf(pdf, std::chrono::milliseconds(300), program));
        qunsetenv("LOTWISE_PDF_PEKERJA_MACET");
        QVERIFY(!macet);
        // The first document was opened before the hanging one and is asked again after it, which
        // shows that each document depends on its own helper alone.
        const std::optional<QImage> lagi = tunggu(dok->gambar(1, QSize(421, 298)));
        QVERIFY(lagi && lagi->size() == QSize(421, 298));
    }

    // The ladder through the helper process: every answer it gives comes out as in this process.
    void pdfLewatPekerja_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("harap");
        QTest::newRow("satu halaman") << pdfSatuHalaman("0 0 612 792") << "<berhasil>";
        QTest::newRow("sisi panjang turun ke langkah 2") << pdfSatuHalaman("0 0 8000 100") << "<berhasil>";
        QTest::newRow("halaman 14400 pt")
            << pdfSatuHalaman("0 0 14400 14400") << "Halaman PDF terlalu besar untuk dikompres.";
        QTest::newRow("rusak: hanya kepala dan EOF") << QByteArray("%PDF-1.4\n%%EOF") << kTidakTerbaca;
    }
    void pdfLewatPekerja()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, harap);
        // The limit of 30 seconds is far above what these small files need, so a timeout does not
        // hide the answer under test.
        const std::unique_ptr<LayananRasterPdf> raster =
            LayananRasterPdf::qtPdfPekerja(std::chrono::seconds(30), QStringLiteral(LOTWISE_PDF_PEKERJA_BIN));
        QString hasil;
        try {
            const HasilKompres h = tunggu(kompresBerkas(bytes, {}, {}, QStringLiteral("application/pdf"),
                                                        QStringLiteral("a.pdf"), targetKompres(5), raster.get()));
            // Both rows that succeed have one page. A refusal skips this line and is compared by
            // its message instead.
            QCOMPARE(h.halaman, 1);
            hasil = QStringLiteral("<berhasil>");
        } catch (const GagalKompres &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
    }

    // Last of all, since it leaves a worker stuck inside the library until the program ends:
    // the rasteriser gives up on a call that does not come back in time, and neither it nor the
    // end of the program waits for that worker.
    void qtPdfTidakMenungguPustaka()
    {
        const std::unique_ptr<LayananRasterPdf> raster = LayananRasterPdf::qtPdf(std::chrono::milliseconds(300));
        std::unique_ptr<PutaranRaster> putaran = raster->mulai(pdfPohonMelingkar(), 150);
        QElapsedTimer jam;
        jam.start();
        bool gagalBaca = false;
        try {
            tunggu(putaran->berikut());
        } catch (const HalamanTerlaluBesar &) {
        } catch (const std::exception &) {
            gagalBaca = true;
        }
        QVERIFY(gagalBaca);
        // The limit is 300 ms, and coarse timers may fire a little early, hence 250. A shorter
        // time would mean that the library itself had returned an error and the timeout had not
        // been tested.
        QVERIFY2(jam.elapsed() >= 250, "pustaka menjawab sendiri"); // it gave up at its (coarse) time limit
        QVERIFY2(jam.elapsed() < 10000, qPrintable(QString::number(jam.elapsed())));
        // Destroyed here and not at the end of the scope, so that the time taken by the destructor
        // is included in the check below.
        putaran.reset(); // dropping the pass does not wait either
        QVERIFY(jam.elapsed() < 10000);
    }
};

// Runs the tests with an event loop but without a window system, so they work on a machine with no
// display. The moc output is included afterwards because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(KompresBerkasTest)
#include "kompres_berkas_test.moc"
