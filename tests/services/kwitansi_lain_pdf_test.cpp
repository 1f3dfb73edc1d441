// The receipt of an other receipt as a real PDF, read back with pdftotext: a transfer prints its
// sender bank and, without a transfer date of its own, the receipt date as the transfer date.
// Skips when pdftotext is not installed.
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "services/kwitansi.h"
#include "services/kwitansi_lain.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// pdftotext is given a file path, so the bytes first go to a temporary file, which is deleted with
// its directory on return. A failed write or a run of over 60 s gives an empty string, and the
// first text check in transfer() then fails.
QString teksPdf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.pdf"));
    if (!uji::tulisFile(path, pdf))
        return {};
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    // Line breaks and runs of blanks become single blanks, so that a phrase the page wraps over
    // two lines is still found by contains().
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file; without it the
// meta-object code is not compiled in and the test does not link.
class KwitansiLainPdfTest : public QObject {
    Q_OBJECT

private slots:
    void transfer_data()
    {
        QTest::addColumn<std::optional<QDate>>("tanggalTransfer");
        QTest::addColumn<QString>("tercetak");
        QTest::newRow("tanggal sendiri") << std::optional<QDate>(QDate(2025, 4, 1)) << QStringLiteral("1 April 2025");
        // An empty optional: the expected date is then that of k.tanggal in transfer(), 3 April.
        QTest::newRow("tanggal kwitansi") << std::optional<QDate>() << QStringLiteral("3 April 2025");
    }
    void transfer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext tidak terpasang");
        QFETCH(std::optional<QDate>, tanggalTransfer);
        QFETCH(QString, tercetak);
        KwitansiLain k;
        k.proyek = QStringLiteral("30");
        k.proyekNama = QStringLiteral("Tarvel Residence");
        k.nomor = QStringLiteral("KWT/TRV/0012");
        k.tanggal = QDateTime(QDate(2025, 4, 3), QTime(0, 0));
        k.nama = QStringLiteral("Budi Santoso");
        k.nominal = 1500000;
        k.jenis = QStringLiteral("Biaya Balik Nama");
        k.guna = QStringLiteral("BIAYA BALIK NAMA a/n BUDI SANTOSO");
        k.metode = QStringLiteral("TRANSFER");
        k.bankPengirim = QStringLiteral("MANDIRI");
        k.tanggalTransfer = tanggalTransfer;
        Proyek p;
        p.id = k.proyek;
        p.nama = k.proyekNama;
        const DataKwitansi d = DataKwitansi::lain(k, std::nullopt, p, std::nullopt);
        // The texts below are checked for the tarvel style, so a record that selects another style
        // stops here and not on a missing text.
        QCOMPARE(d.gaya(), GayaKwitansi::tarvel);
        const QString teks = teksPdf(tunggu(buatKwitansiPdf(d, QStringLiteral("Rina Kasir"), {}, TataCetak())));
        QVERIFY2(teks.contains(QStringLiteral("KWT/TRV/0012")), qPrintable(teks));
        QVERIFY2(teks.contains(QStringLiteral("Budi Santoso")), qPrintable(teks));
        // The nominal of 1500000 spelled out in words.
        QVERIFY2(teks.contains(QStringLiteral("Satu Juta Lima Ratus Ribu Rupiah")), qPrintable(teks));
        QVERIFY2(teks.contains(QStringLiteral("MANDIRI")), qPrintable(teks));
        QVERIFY2(teks.contains(tercetak), qPrintable(teks));
    }
};

QTEST_MAIN(KwitansiLainPdfTest)
#include "kwitansi_lain_pdf_test.moc"
