// The written receipts as other programs see them: every style, single pages and sheets, checked
// with qpdf (structure), pdfinfo (page sizes), pdftotext (the printed texts) and, for the bca
// style, its QR code rasterised by pdftoppm and read back by zbarimg. A test skips when one of
// these tools is not installed.

#include <QDir>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "services/kwitansi.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

Q_DECLARE_METATYPE(lotwise::GayaKwitansi)
Q_DECLARE_METATYPE(lotwise::TataCetak)
Q_DECLARE_METATYPE(QList<lotwise::LembarKwitansi>)

namespace {

struct Hasil {
    int kode = -1;
    QByteArray keluar;
    QByteArray galat;
};

// Runs an installed tool to its end (at most 60 s).
Hasil jalankan(const QString &alat, const QStringList &argumen)
{
    Hasil h;
    QProcess p;
    p.start(QStandardPaths::findExecutable(alat), argumen);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return h;
    h.kode = p.exitCode();
    h.keluar = p.readAllStandardOutput();
    h.galat = p.readAllStandardError();
    return h;
}

// The first of the tools that is not installed; empty when all are.
QString alatHilang(const QStringList &alat)
{
    for (const QString &a : alat)
        if (QStandardPaths::findExecutable(a).isEmpty())
            return a;
    return QString();
}

#define BUTUH_ALAT(...)                                                                                                \
    do {                                                                                                               \
        const QString hilang = alatHilang({__VA_ARGS__});                                                              \
        if (!hilang.isEmpty())                                                                                         \
            QSKIP(qPrintable(hilang + QStringLiteral(" tidak terpasang")));                                            \
    } while (false)

DataKwitansi contoh(GayaKwitansi gaya, const QString &nama = QStringLiteral("Budi"))
{
    DataKwitansi::Isian i;
    i.nomor = QStringLiteral("0001");
    i.tanggal = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
    i.nama = nama;
    i.jumlah = 1'500'000;
    i.guna = QStringLiteral("UANG MUKA - Type 36 - A1-07 a/n ") + nama;
    i.kodeProyek = QStringLiteral("GAR");
    i.namaProyek = QStringLiteral("Griya Asri Residence");
    i.kota = QStringLiteral("Sidoarjo");
    i.alamat = QStringLiteral("Jl. Raya Candi No. 12, Sidoarjo");
    i.telepon = QStringLiteral("0812-3456-7890");
    i.atasNama = QStringLiteral("PT Kencana Raya Sejahtera");
    i.bank = QStringLiteral("Bank BCA KCP Taman");
    i.noRekening = QStringLiteral("468-155-7720");
    i.blok = QStringLiteral("A1-07");
    i.tipe = QStringLiteral("Type 36");
    i.noSpkp = QStringLiteral("SPKP/0042/III/24");
    i.metode = QStringLiteral("Transfer");
    i.gaya = gaya;
    i.jenis = QStringLiteral("Uang Muka");
    i.kasir = QStringLiteral("siti");
    i.namaBank = QStringLiteral("BCA");
    return DataKwitansi(i);
}

struct Pdf {
    QTemporaryDir dir;
    QString path;
};

std::unique_ptr<Pdf> tulis(const DataKwitansi &d, const QList<LembarKwitansi> &lembar, const TataCetak &tata)
{
    auto pdf = std::make_unique<Pdf>();
    const QByteArray bytes = tunggu(buatKwitansiPdf(d, QStringLiteral("Rina Kasir"), lembar, tata));
    pdf->path = pdf->dir.filePath(QStringLiteral("kwitansi.pdf"));
    if (!uji::tulisFile(pdf->path, bytes))
        pdf->path.clear();
    return pdf;
}

// The text of one page, its runs of white space made single blanks.
QString teksHalaman(const QString &path, int halaman)
{
    const Hasil h = jalankan(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(halaman),
                                                           QStringLiteral("-l"), QString::number(halaman), path,
                                                           QStringLiteral("-")});
    return QString::fromUtf8(h.keluar).simplified();
}

// The page sizes that pdfinfo lists, as "595.28 x 419.53".
QStringList ukuranHalaman(const QString &path)
{
    const Hasil h = jalankan(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("99"), path});
    QStringList ukuran;
    static const QRegularExpression baris(QStringLiteral("^Page +\\d+ size: +([0-9.]+ x [0-9.]+) pts"),
                                          QRegularExpression::MultilineOption);
    for (auto it = baris.globalMatch(QString::fromUtf8(h.keluar)); it.hasNext();)
        ukuran.append(it.next().captured(1));
    return ukuran;
}

// The copy name that a style prints on a receipt (the kavera style prints none).
QString namaLembar(GayaKwitansi gaya, LembarKwitansi l)
{
    switch (gaya) {
    case GayaKwitansi::kavera:
        return QString();
    case GayaKwitansi::tarvel:
        return QStringLiteral("Lembar ") + labelLembar(l) + QStringLiteral(" (") + warnaLembar(l) + QStringLiteral(")");
    case GayaKwitansi::bca:
        return QStringLiteral("Lembar ") + labelLembar(l);
    }
    return QString();
}

// The text of the code that zbarimg reads in the page rendered at 200 dpi; empty for none.
QString bacaQr(const QString &pdf, int halaman, QTemporaryDir &dir)
{
    const QString awalan = dir.filePath(QStringLiteral("hal"));
    jalankan(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QString::number(halaman), QStringLiteral("-l"),
                                          QString::number(halaman), QStringLiteral("-singlefile"), pdf, awalan});
    const Hasil h = jalankan(QStringLiteral("zbarimg"),
                             {QStringLiteral("--raw"), QStringLiteral("-q"), awalan + QStringLiteral(".png")});
    return QString::fromUtf8(h.keluar).trimmed();
}

const QList<LembarKwitansi> empat{LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales,
                                  LembarKwitansi::arsip};

} // namespace

class KwitansiPdfNyataTest : public QObject {
    Q_OBJECT

private slots:
    void dokumen_data()
    {
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<QList<LembarKwitansi>>("lembar");
        QTest::addColumn<TataCetak>("tata");
        QTest::addColumn<QStringList>("ukuran");

        const QString a5 = QStringLiteral("595.28 x 419.53"), a4 = QStringLiteral("595.28 x 841.89");
        const QList<LembarKwitansi> bawaan;
        // One receipt per page: the default copies of each style.
        QTest::newRow("kavera satu per halaman") << GayaKwitansi::kavera << bawaan << TataCetak() << QStringList{a5, a5, a5};
        QTest::newRow("tarvel satu per halaman") << GayaKwitansi::tarvel << bawaan << TataCetak()
                                                 << QStringList{a5, a5, a5, a5};
        QTest::newRow("bca satu per halaman") << GayaKwitansi::bca << bawaan << TataCetak() << QStringList{a4, a4, a4, a4};
        // Sheets: A4 with one (turned), two and three per sheet, bawaan with two (A4), the half
        // continuous form, a paper of its own size.
        QTest::newRow("kavera A4 satu") << GayaKwitansi::kavera << QList{LembarKwitansi::admin}
                                        << TataCetak(KertasKwitansi::a4, 1) << QStringList{QStringLiteral("841.89 x 595.28")};
        QTest::newRow("tarvel A4 dua") << GayaKwitansi::tarvel << empat << TataCetak(KertasKwitansi::a4, 2)
                                       << QStringList{a4, a4};
        QTest::newRow("bca A4 tiga") << GayaKwitansi::bca << empat << TataCetak(KertasKwitansi::a4, 3)
                                     << QStringList{a4, a4};
        QTest::newRow("bca bawaan dua") << GayaKwitansi::bca << QList{LembarKwitansi::konsumen, LembarKwitansi::sales}
                                        << TataCetak(KertasKwitansi::bawaan, 2) << QStringList{a4};
        QTest::newRow("kavera continuous setengah")
            << GayaKwitansi::kavera << QList{LembarKwitansi::konsumen, LembarKwitansi::konsumen}
            << TataCetak(KertasKwitansi::continuousSetengah, 1)
            << QStringList{QStringLiteral("684 x 396"), QStringLiteral("684 x 396")};
        QTest::newRow("tarvel ukuran sendiri tiga")
            << GayaKwitansi::tarvel << empat << TataCetak(KertasKwitansi::custom, 3, 100, 200)
            << QStringList{QStringLiteral("283.465 x 566.929"), QStringLiteral("283.465 x 566.929")};
    }

    // Each document is sound, has the pages of its layout and prints on every receipt its number,
    // payer, amount in words and (where the style names it) the copy.
    void dokumen()
    {
        BUTUH_ALAT(QStringLiteral("qpdf"), QStringLiteral("pdfinfo"), QStringLiteral("pdftotext"));
        QFETCH(GayaKwitansi, gaya);
        QFETCH(QList<LembarKwitansi>, lembar);
        QFETCH(TataCetak, tata);
        QFETCH(QStringList, ukuran);

        const auto pdf = tulis(contoh(gaya), lembar, tata);
        QVERIFY(!pdf->path.isEmpty());
        const Hasil cek = jalankan(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf->path});
        QVERIFY2(cek.kode == 0, QByteArray(cek.keluar + cek.galat).constData());
        QVERIFY2(!cek.galat.contains("WARNING"), cek.galat.constData());
        QCOMPARE(ukuranHalaman(pdf->path), ukuran);

        const QList<LembarKwitansi> dicetak = lembar.isEmpty() ? lembarBawaan(gaya) : lembar;
        const int per = tata.kertas() == KertasKwitansi::bawaan && tata.perHalaman() <= 1 ? 1 : tata.perHalaman();
        for (qsizetype i = 0; i < dicetak.size(); ++i) {
            const int halaman = int(i / per) + 1;
            const QString isi = teksHalaman(pdf->path, halaman);
            QVERIFY2(isi.count(QStringLiteral("0001")) >= 1, qPrintable(isi));
            QVERIFY2(isi.contains(QStringLiteral("Budi")), qPrintable(isi));
            QVERIFY2(isi.contains(QStringLiteral("Satu Juta Lima Ratus Ribu Rupiah")), qPrintable(isi));
            const QString nama = namaLembar(gaya, dicetak.at(i));
            if (!nama.isEmpty())
                QVERIFY2(isi.contains(nama), qPrintable(nama + QStringLiteral(" | ") + isi));
        }
        // A receipt per slot: the sheets hold the copies and no more.
        int jumlahNomor = 0;
        for (int h = 1; h <= ukuran.size(); ++h)
            jumlahNomor += int(teksHalaman(pdf->path, h).count(QStringLiteral("Satu Juta Lima Ratus Ribu Rupiah")));
        QCOMPARE(jumlahNomor, int(dicetak.size()));
    }

    void qrBca_data()
    {
        QTest::addColumn<TataCetak>("tata");
        QTest::newRow("satu per halaman") << TataCetak();
        QTest::newRow("tiga per lembar A4") << TataCetak(KertasKwitansi::a4, 3);
    }

    // The bca receipt's code reads back as number|payer|amount|date.
    void qrBca()
    {
        BUTUH_ALAT(QStringLiteral("pdftoppm"), QStringLiteral("zbarimg"));
        QFETCH(TataCetak, tata);
        const auto pdf = tulis(contoh(GayaKwitansi::bca), {LembarKwitansi::konsumen}, tata);
        QVERIFY(!pdf->path.isEmpty());
        QCOMPARE(bacaQr(pdf->path, 1, pdf->dir), QStringLiteral("0001|Budi|1500000|2024-03-05"));
    }

    void latin1_data()
    {
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::newRow("kavera") << GayaKwitansi::kavera;
        QTest::newRow("tarvel") << GayaKwitansi::tarvel;
        QTest::newRow("bca") << GayaKwitansi::bca;
    }

    // Characters beyond Latin-1 print as "?", those within it as themselves.
    void latin1()
    {
        BUTUH_ALAT(QStringLiteral("pdftotext"));
        QFETCH(GayaKwitansi, gaya);
        const auto pdf = tulis(contoh(gaya, QStringLiteral("Zoë Šantoso")), {LembarKwitansi::konsumen}, TataCetak());
        const QString isi = teksHalaman(pdf->path, 1);
        QVERIFY2(isi.contains(QStringLiteral("Zoë ?antoso")), qPrintable(isi));
    }
};

QTEST_MAIN(KwitansiPdfNyataTest)
#include "kwitansi_pdf_nyata_test.moc"
