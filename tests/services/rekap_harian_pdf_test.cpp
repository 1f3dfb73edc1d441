// The end-of-day recap as a real PDF, read back with qpdf and poppler's tools (the cases that
// need them skip when they are not installed).

#include <QImage>
#include <QObject>
#include <QTest>

#include <limits>

#include "pdf_uji.h"
#include "services/rekap_harian_pdf.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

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

QByteArray buat(const QList<BarisRekap> &b, const QList<QImage> &gambar = {})
{
    return tunggu(buatRekapHarianPdf(b, QStringLiteral("Sidoarjo"), gambar, QStringLiteral("Ir. Hartono"),
                                     QStringLiteral("Siti Aminah"), QStringLiteral("PT Kencana Raya"),
                                     QStringLiteral("Griya Asri Residence"), QDate(2026, 3, 5)));
}

} // namespace

class RekapHarianPdfTest : public QObject {
    Q_OBJECT

private slots:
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

    void dokumenSah()
    {
        if (!uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
        QImage g(300, 200, QImage::Format_RGB32);
        g.fill(Qt::darkGreen);
        const QByteArray pdf = buat({baris(QStringLiteral("Budi Santoso"), 150000000)}, {g});
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QCOMPARE(uji::halamanPdf(pdf), 2);
        const QString teks = uji::teksPdf(pdf);
        QVERIFY2(teks.contains(QStringLiteral("PROYEK GRIYA ASRI RESIDENCE TGL 5 MARET 2026")), qPrintable(teks));
        QVERIFY(teks.contains(QStringLiteral("Budi Santoso")));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Title")),
                 QStringLiteral("Rekap UM & UTJ Griya Asri Residence 5 MARET 2026"));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Creator")), QStringLiteral("Lotwise"));
    }
};

QTEST_MAIN(RekapHarianPdfTest)
#include "rekap_harian_pdf_test.moc"
