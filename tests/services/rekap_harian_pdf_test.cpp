// The end-of-day recap as a real PDF, read back with qpdf and poppler's tools (the cases that
// need them skip when they are not installed).

#include <QImage>
#include <QObject>
#include <QTest>

#include <QTemporaryDir>

#include <limits>
#include <stdexcept>

#include "pdf_uji.h"
#include "services/rekap_harian_pdf.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Amounts are in sen, a hundredth of a rupiah, so 150000050 prints as 1.500.000,50. Both dates and
// the other columns stay unset, which lets a test fill only the cells it is about.
BarisRekap baris(const QString &nama, qint64 sen, const QString &kwitansi = {})
{
    BarisRekap b;
    b.kunci = QStringLiteral("BAYAR:") + nama;
    b.jenis = QStringLiteral("BAYAR");
    b.konsumen = nama;
    b.kwitansi = kwitansi;
    b.jumlahSen = sen;
    return b;
}

// Waits for the PDF, so a failure inside buatRekapHarianPdf surfaces here as an exception, which
// gambarRusak relies on. The fixed names and the date 5 March 2026 reappear in the expected title,
// headings and signature lines; changing one here means changing those too.
QByteArray buat(const QList<BarisRekap> &b, const QList<QImage> &gambar = {})
{
    return tunggu(buatRekapHarianPdf(b, QStringLiteral("Sidoarjo"), gambar, QStringLiteral("Ir. Hartono"),
                                     QStringLiteral("Siti Aminah"), QStringLiteral("PT Kencana Raya"),
                                     QStringLiteral("Griya Asri Residence"), QDate(2026, 3, 5)));
}

// Writes a page as a picture for viewing, and only when folderGambarPolos names a folder. A
// failing QVERIFY returns from this helper alone: the test is marked failed, but its remaining
// lines still run.
void lihat(const QByteArray &pdf, int halaman, const QString &nama)
{
    const QString folder = uji::folderGambarPolos();
    if (!folder.isEmpty())
        QVERIFY(!uji::pngPdf(pdf, halaman, folder, nama, 80).isEmpty());
}

} // namespace

class RekapHarianPdfTest : public QObject {
    Q_OBJECT

private slots:
    // The title date has no leading zero and an upper-case Indonesian month name, whatever the
    // locale of the machine. An invalid QDate gives an empty text rather than a broken date.
    void tanggalJudul_data()
    {
        QTest::addColumn<QDate>("hari");
        QTest::addColumn<QString>("teks");
        QTest::newRow("tanpa nol di depan") << QDate(2026, 3, 5) << "5 MARET 2026";
        QTest::newRow("januari") << QDate(2027, 1, 31) << "31 JANUARI 2027";
        QTest::newRow("desember") << QDate(2024, 12, 1) << "1 DESEMBER 2024";
        QTest::newRow("tanpa tanggal") << QDate() << "";
    }
    void tanggalJudul()
    {
        QFETCH(QDate, hari);
        QFETCH(QString, teks);
        QCOMPARE(tglRekap(hari), teks);
    }

    // Dots group the digits by three, counted from the right, and the minus sign is not a digit:
    // -999 must not become "-.999". The smallest qint64 has no positive counterpart, so code that
    // negates the number before grouping it would overflow on the last row.
    void rupiah_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("teks");
        QTest::newRow("nol") << qint64(0) << "0";
        QTest::newRow("999 tanpa titik") << qint64(999) << "999";
        QTest::newRow("seribu") << qint64(1000) << "1.000";
        QTest::newRow("jutaan") << qint64(1234567) << "1.234.567";
        QTest::newRow("negatif") << qint64(-1500000) << "-1.500.000";
        QTest::newRow("negatif tiga digit") << qint64(-999) << "-999";
        QTest::newRow("terbesar") << std::numeric_limits<qint64>::max() << "9.223.372.036.854.775.807";
        QTest::newRow("terkecil") << std::numeric_limits<qint64>::min() << "-9.223.372.036.854.775.808";
    }
    void rupiah()
    {
        QFETCH(qint64, n);
        QFETCH(QString, teks);
        QCOMPARE(rpRekap(n), teks);
    }

    // Runs before each test and each data row. The skip goes by name: a test that calls the PDF
    // tools must start with "dok", or it fails instead of being skipped where they are not
    // installed.
    void init()
    {
        if (QByteArray(QTest::currentTestFunction()).startsWith("dok") && !uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
    }

    // The fixture's table, its total and signatures, exactly; one page per image after it.
    void dokumen()
    {
        // The total is worked out in sen: 150000050 + 250000000 - 150000000 = 250000050, printed
        // as 2.500.000,50. The second name holds a tag and an entity on purpose: both must come
        // out letter for letter, not be read as markup.
        QList<BarisRekap> b{baris(QStringLiteral("Budi Santoso"), 150000050, QStringLiteral("KW-0043")),
                            baris(QStringLiteral("Ani <b>Wijaya</b> &amp;"), 250000000),
                            baris(QStringLiteral("Candra"), -150000000)};
        // The first line has both dates, the second only the transaction date and the third
        // neither, which covers the three cases of the date cell.
        b[0].tanggal = QDate(2026, 3, 5);
        b[0].tglKwt = QDate(2026, 3, 4);
        b[0].blok = QStringLiteral("A1-07");
        b[0].lbLt = QStringLiteral("36/72");
        b[0].tipe = QStringLiteral("TIPE ROSE");
        b[0].ket = QStringLiteral("Angsuran 3");
        b[0].via = QStringLiteral("BCA 05/03/26");
        b[0].sales = QStringLiteral("Dewi");
        b[1].tanggal = QDate(2026, 3, 5);
        // One picture wider than the page's shape and one taller, so that fitting by width and by
        // height both occur. The plain fill makes the pixel checks below possible.
        QImage lebar(400, 200, QImage::Format_RGB32), tegak(200, 400, QImage::Format_RGB32);
        lebar.fill(Qt::darkGreen);
        tegak.fill(Qt::red);
        const QByteArray pdf = buat(b, {lebar, tegak});
        lihat(pdf, 1, QStringLiteral("rekap_pdf"));
        lihat(pdf, 3, QStringLiteral("rekap_pdf_tegak"));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        // One page for the table and one for each of the two images.
        QCOMPARE(uji::halamanPdf(pdf), 3);
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Title")),
                 QStringLiteral("Rekap UM & UTJ Griya Asri Residence 5 MARET 2026"));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Creator")), QStringLiteral("Lotwise"));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));
        // Lines are compared after blank ones are dropped and runs of spaces joined, so the checks
        // hold the order of the cells and not their exact spacing. An index past the end gives an
        // empty string with value(), hence a failed comparison and not a crash.
        const QStringList tata = uji::teksPdf(pdf, 1, true).split(u'\n');
        QStringList isi;
        for (const QString &l : tata)
            if (!l.simplified().isEmpty())
                isi.append(l.simplified());
        QCOMPARE(isi.value(0), QStringLiteral("REKAP UM & UTJ PT KENCANA RAYA"));
        QCOMPARE(isi.value(1), QStringLiteral("PROYEK GRIYA ASRI RESIDENCE TGL 5 MARET 2026"));
        // "TGL KWITANSI" takes two lines in its narrow heading, centred around the others.
        QCOMPARE(isi.value(2), QStringLiteral("TGL"));
        QCOMPARE(isi.value(3), QStringLiteral("NO. NAMA NO. KWTS BLOK LB/LT TYPE JUMLAH KET VIA SALES"));
        QCOMPARE(isi.value(4), QStringLiteral("KWITANSI"));
        // From here the three heading lines are 0 to 2 and the first row of the table is 3.
        isi = isi.mid(2);
        // The receipt date before the transaction date; neither leaves the cell empty.
        QCOMPARE(isi.value(3), QStringLiteral("1 Budi Santoso 4 Mar 2026 KW-0043 A1-07 36/72 TIPE ROSE "
                                              "1.500.000,50 Angsuran 3 BCA 05/03/26 Dewi"));
        QCOMPARE(isi.value(4), QStringLiteral("2 Ani <b>Wijaya</b> &amp; 5 Mar 2026 2.500.000"));
        // With no date at all the cell stays blank, and the name is followed directly by the
        // amount.
        QCOMPARE(isi.value(5), QStringLiteral("3 Candra -1.500.000"));
        QCOMPARE(isi.value(6), QStringLiteral("TOTAL 2.500.000,50"));
        QCOMPARE(isi.value(7), QStringLiteral("SIDOARJO, 5 MARET 2026 Menyetujui"));
        QCOMPARE(isi.value(8), QStringLiteral("SITI AMINAH Ir. Hartono"));
        // An image page carries no text: no heading and no page number.
        QCOMPARE(uji::teksPdf(pdf, 2).trimmed(), QString());

        // The portrait picture: fitted to the inner height, centred, white at its sides.
        QTemporaryDir dir;
        // The sample points below are fractions of the picture's own size, so they don't depend on
        // the resolution asked for here.
        const QString png = uji::pngPdf(pdf, 3, dir.path(), QStringLiteral("tegak"), 36);
        QVERIFY(!png.isEmpty());
        const QImage hal(png);
        // The picture may be stored as JPEG: colours within a few steps.
        const auto merah = [](const QColor &c) { return c.red() > 240 && c.green() < 16 && c.blue() < 16; };
        const auto putih = [](const QColor &c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; };
        // On the 842 x 595 page, a border of 24 points leaves 547 in height. A 1:2 picture is then
        // about 273 wide and spans roughly 284 to 558 across. The middle is therefore red, while a
        // quarter (210) and three quarters (631) of the width are white. The 3 pixels added at top
        // and bottom keep clear of the blended edge.
        QVERIFY(merah(hal.pixelColor(hal.width() / 2, hal.height() / 2)));
        QVERIFY(merah(hal.pixelColor(hal.width() / 2, hal.height() * 24 / 595 + 3)));
        QVERIFY(merah(hal.pixelColor(hal.width() / 2, hal.height() - hal.height() * 24 / 595 - 3)));
        QVERIFY(putih(hal.pixelColor(hal.width() / 4, hal.height() / 2)));
        QVERIFY(putih(hal.pixelColor(hal.width() * 3 / 4, hal.height() / 2)));
        QVERIFY(putih(hal.pixelColor(hal.width() / 2, 1)));
    }

    void dokumenKosong()
    {
        // A day without lines still gives a valid page with heading, total and signatures. The
        // space after "TOTAL 0" makes sure the number ends there.
        const QByteArray pdf = buat({});
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QCOMPARE(uji::halamanPdf(pdf), 1);
        const QString teks = uji::teksPdf(pdf, 1, true).simplified();
        QVERIFY2(teks.contains(
                     QStringLiteral("TGL NO. NAMA NO. KWTS BLOK LB/LT TYPE JUMLAH KET VIA SALES KWITANSI TOTAL 0 ")),
                 qPrintable(teks));
    }

    // A table longer than a page repeats its heading row; TOTAL and signatures follow the last row.
    void dokumenPanjang()
    {
        // 90 lines of 1.000.000 each, enough to pass one page and adding up to 90.000.000.
        QList<BarisRekap> b;
        for (int i = 0; i < 90; ++i)
            b.append(baris(QStringLiteral("Konsumen %1").arg(i + 1), 100000000));
        const QByteArray pdf = buat(b);
        QCOMPARE(uji::cekQpdf(pdf), QString());
        const int n = uji::halamanPdf(pdf);
        QVERIFY(n >= 2);
        for (int h = 1; h <= n; ++h)
            QVERIFY(
                uji::teksPdf(pdf, h, true)
                    .simplified()
                    .contains(QStringLiteral("TGL NO. NAMA NO. KWTS BLOK LB/LT TYPE JUMLAH KET VIA SALES KWITANSI")));
        // The last row and TOTAL are matched as one string, so neither a repeated heading nor a
        // page break may come between them.
        const QString akhir = uji::teksPdf(pdf, n, true).simplified();
        QVERIFY(akhir.contains(QStringLiteral("90 Konsumen 90 1.000.000 TOTAL 90.000.000")));
        QVERIFY(akhir.contains(QStringLiteral("Menyetujui")));
        QVERIFY(!uji::teksPdf(pdf, 1).contains(QStringLiteral("TOTAL")));
        lihat(pdf, n, QStringLiteral("rekap_pdf_akhir"));
    }

    // Amounts near the bounds of qint64: the total holds at the bound instead of overflowing.
    void dokumenDekatBatas()
    {
        // Two amounts just under the maximum overflow when added plainly. The expected total is
        // made with jumlahkanSen and teksJumlahRekap, so it follows their rule instead of a number
        // fixed here.
        const qint64 maks = std::numeric_limits<qint64>::max();
        const QByteArray pdf = buat({baris(QStringLiteral("A"), maks - 5), baris(QStringLiteral("B"), maks - 5),
                                     baris(QStringLiteral("C"), std::numeric_limits<qint64>::min())});
        lihat(pdf, 1, QStringLiteral("rekap_pdf_batas"));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        const QString teks = uji::teksPdf(pdf, 1, true).simplified();
        QVERIFY(teks.contains(
            QStringLiteral("TOTAL ") +
            teksJumlahRekap(jumlahkanSen({baris(QStringLiteral("A"), maks - 5), baris(QStringLiteral("B"), maks - 5),
                                          baris(QStringLiteral("C"), std::numeric_limits<qint64>::min())}))));
        // Each amount whole on one line, set smaller.
        QVERIFY(teks.contains(QStringLiteral("1 A ") + teksJumlahRekap(maks - 5) + QStringLiteral(" 2 B")));
        // The smallest qint64 as sen: the last two digits become the decimals, and 08 keeps its
        // leading zero.
        QVERIFY(teks.contains(QStringLiteral("-92.233.720.368.547.758,08")));
    }

    // A null image must stop the whole document with an exception, not leave a blank page. It
    // needs no PDF tools, so its name stays outside the "dok" skip.
    void gambarRusak() { QVERIFY_THROWS_EXCEPTION(std::runtime_error, buat({}, {QImage()})); }
};

// Unlike the guiless variant, this main creates a GUI application when Qt Gui is linked, which Qt
// needs for fonts and text drawing. The .moc include below is required because the Q_OBJECT class
// is defined in a .cpp.
QTEST_MAIN(RekapHarianPdfTest)
#include "rekap_harian_pdf_test.moc"
