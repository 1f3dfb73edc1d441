/*
 * Checks how attachments are turned into images and which inputs are refused. The helpers build
 * PNG and PDF bytes in memory; the slots pass them to lampiranDariBytes, or write a file and go
 * through bacaLampiran, with uji::tunggu running each task to its end. Successful loads are
 * compared by image sizes, page counts and labels. Refusals go through pesanGagal, which turns the
 * thrown GagalLampiran into plain text, so a table row can hold the exact wording expected.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "services/kompres_berkas.h"
#include "services/lampiran_rekap.h"
#include "uji.h"

using namespace lotwise;

namespace {

QByteArray png(int lebar, int tinggi, QColor warna = Qt::red)
{
    QImage g(lebar, tinggi, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before saving.
    g.fill(warna);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    g.save(&buf, "PNG");
    return b;
}

// A PDF of `n` A4 pages, each with its number written on it.
QByteArray pdf(int n)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dpi one painter unit is one PDF point, so the square below is 100 points on a side on
    // each page.
    w.setResolution(72);
    QPainter p(&w);
    for (int i = 0; i < n; ++i) {
        // Starting the painter already opens the first page. Calling newPage() for i = 0 as well
        // would leave a blank page in front and give n + 1 pages.
        if (i > 0)
            w.newPage();
        p.fillRect(QRect(40, 40, 100, 100), Qt::black);
    }
    // Ending the painter writes the closing part of the PDF into b, so it has to happen before b
    // is returned.
    p.end();
    return b;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table.
quint32 crc32(const QByteArray &data)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be
        // sign-extended and disturb the upper 24 bits.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// One PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data; 13 bytes of IHDR data give the length 00 00 00 0D.
QByteArray potong(const QByteArray &jenis, const QByteArray &isi)
{
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(quint32(isi.size()), b.data());
    const QByteArray badan = jenis + isi;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(badan), crc.data());
    return b + badan + crc;
}

// The header of a PNG that declares lebar × tinggi pixels, with no pixel data behind it.
QByteArray kepalaPng(quint32 lebar, quint32 tinggi)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(lebar, ihdr.data());
    qToBigEndian<quint32>(tinggi, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // RGB
    // The byte counts are passed explicitly because the IDAT bytes contain zeros, where a plain C
    // string would end.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + potong("IHDR", ihdr) +
           potong("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + potong("IEND", {});
}

// A load that succeeds gives a marker text instead of a message, so a missing refusal shows up as
// a failed comparison. Exceptions of other types pass through.
QString pesanGagal(QCoro::Task<LampiranRekap> &&t)
{
    try {
        uji::tunggu(std::move(t));
    } catch (const GagalLampiran &e) {
        return e.pesan;
    }
    return QStringLiteral("<berhasil>");
}

} // namespace

class LampiranRekapTest : public QObject {
    Q_OBJECT

private slots:
    void nama_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("nama");
        QTest::newRow("windows") << "C:\\Users\\kasir\\Bukti TF.jpg"
                                 << "Bukti TF.jpg";
        QTest::newRow("unix") << "/home/kasir/scan.pdf"
                              << "scan.pdf";
        QTest::newRow("tanpa folder") << "kwitansi.png"
                                      << "kwitansi.png";
    }
    void nama()
    {
        QFETCH(QString, path);
        QFETCH(QString, nama);
        QCOMPARE(namaLampiran(path), nama);
    }

    // An image is decoded when it is added; the chip shows a page count only from two pages.
    void gambarDidekode()
    {
        const LampiranRekap l = uji::tunggu(lampiranDariBytes(QStringLiteral("bukti.JPG"), png(40, 30)));
        QCOMPARE(l.gambar.size(), 1);
        QCOMPARE(l.gambar.first().size(), QSize(40, 30));
        QCOMPARE(labelLampiran(l), QStringLiteral("bukti.JPG"));
        LampiranRekap tiga{QStringLiteral("scan.pdf"),
                           {QImage(2, 2, QImage::Format_RGB32), QImage(2, 2, QImage::Format_RGB32),
                            QImage(2, 2, QImage::Format_RGB32)}};
        QCOMPARE(labelLampiran(tiga), QStringLiteral("scan.pdf (3 hal)"));
        // One page from the picture plus three from the scan.
        QCOMPARE(jumlahHalamanLampiran({l, tiga}), 4);
        QCOMPARE(gambarLampiran({l, tiga}).first().size(), QSize(40, 30));
    }

    // A large picture is kept at the bound's long side, its proportions kept.
    void gambarBesarDiperkecil()
    {
        // Twice the bound by 100 is halved on both sides, giving the bound by 50.
        const QImage g = bacaGambarLampiran(png(lampiran_rekap::sisiMaks * 2, 100));
        QCOMPARE(g.width(), lampiran_rekap::sisiMaks);
        QCOMPARE(g.height(), 50);
    }

    void berkasDitolak_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QByteArray>("isi");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("bukan gambar") << "foto.jpg" << QByteArray("bukan gambar sama sekali")
                                      << "bukan gambar JPG/PNG yang utuh";
        QTest::newRow("kosong") << "foto.png" << QByteArray() << "file kosong";
        // 900 million pixels are declared but none supplied, so this wording can only come from a
        // check of the declared size, not from a finished decode.
        QTest::newRow("30000 x 30000") << "peta.png" << kepalaPng(30000, 30000)
                                       << "gambar terlalu besar (30.000 × 30.000 piksel; paling besar 64 juta piksel)";
        QTest::newRow("pdf rusak") << "bukti.pdf" << QByteArray("%PDF-1.4 rusak") << "bukan PDF yang bisa dibuka";
        QTest::newRow("500 halaman") << "arsip.pdf" << pdf(500)
                                     << "PDF berisi 500 halaman; paling banyak 40 halaman per lampiran. Pisahkan "
                                        "halaman yang perlu saja.";
        // The content is no picture either, so the expected text also shows that the size is
        // judged before the content.
        QTest::newRow("26 MB") << "besar.png" << QByteArray(26 * 1024 * 1024, 'x')
                               << "ukuran 26,0 MB melebihi batas 25 MB";
    }
    void berkasDitolak()
    {
        QFETCH(QString, nama);
        QFETCH(QByteArray, isi);
        QFETCH(QString, pesan);
        QCOMPARE(pesanGagal(lampiranDariBytes(nama, isi)), pesan);
    }

    // Every page of a PDF at 110 dpi, in order, on white.
    void pdfTigaHalaman()
    {
        const LampiranRekap l = uji::tunggu(lampiranDariBytes(QStringLiteral("Bukti.PDF"), pdf(3)));
        QCOMPARE(l.gambar.size(), 3);
        QCOMPARE(labelLampiran(l), QStringLiteral("Bukti.PDF (3 hal)"));
        for (const QImage &g : l.gambar) {
            // A4 is 595 × 842 points: 909 × 1287 pixels at 110 dpi.
            QVERIFY(qAbs(g.width() - 909) <= 1);
            QVERIFY(qAbs(g.height() - 1287) <= 1);
            // Nothing is drawn near this corner, so it shows the background put under the page.
            QCOMPARE(QColor(g.pixel(g.width() - 5, g.height() - 5)), QColor(Qt::white));
            // Pixel 80 at 110 dpi lies about 52 points in, inside the black square. The threshold
            // leaves room for smoothing.
            QCOMPARE(QColor(g.pixel(80, 80)).lightness() < 60, true);
        }
    }

    // From disk: the name is the path's last part; a file over the bound is refused unread.
    void dariBerkas()
    {
        QTemporaryDir dir;
        const QString kecil = dir.filePath(QStringLiteral("tf.png"));
        QVERIFY(uji::tulisFile(kecil, png(10, 10)));
        const LampiranRekap l = uji::tunggu(bacaLampiran(kecil));
        QCOMPARE(l.nama, QStringLiteral("tf.png"));
        QCOMPARE(l.gambar.size(), 1);

        const QString besar = dir.filePath(QStringLiteral("besar.jpg"));
        QFile f(besar);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Gives the file its length without building 100 MB of content in memory.
        QVERIFY(f.resize(100LL * 1024 * 1024));
        f.close();
        QCOMPARE(pesanGagal(bacaLampiran(besar)), QStringLiteral("ukuran 100,0 MB melebihi batas 25 MB"));
        // Only the fact of a refusal is checked here, not its wording.
        QVERIFY(pesanGagal(bacaLampiran(dir.filePath(QStringLiteral("tidak-ada.png")))) != "<berhasil>");
    }
};

QTEST_MAIN(LampiranRekapTest)
#include "lampiran_rekap_test.moc"
