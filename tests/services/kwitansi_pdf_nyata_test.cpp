// The written receipts as other programs see them: every style, single pages and sheets, checked
// with qpdf (structure), pdfinfo (page sizes), pdftotext (the printed texts) and, for the bca
// style, its QR code rasterised by pdftoppm and read back by zbarimg. A test skips when one of
// these tools is not installed.

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "build_config.h"
#include "services/kwitansi.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

// Qt Test stores the values of a data row by their meta type, so addColumn() and QFETCH need these
// types declared. The macro has to stand outside any namespace, hence before the unnamed one and
// with full names.
Q_DECLARE_METATYPE(lotwise::GayaKwitansi)
Q_DECLARE_METATYPE(lotwise::TataCetak)
Q_DECLARE_METATYPE(lotwise::LembarKwitansi)
Q_DECLARE_METATYPE(QList<lotwise::LembarKwitansi>)

namespace {

// A kode of -1 means that the tool did not run to a normal end; the output is then empty, so
// checks on the exit code or on an expected text fail.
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
    // waitForFinished() also returns false when the program could not be started, so a missing
    // tool, a timeout and a crash all end in the untouched h.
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
    // The order of the list decides which name is shown when several tools are missing.
    for (const QString &a : alat)
        if (QStandardPaths::findExecutable(a).isEmpty())
            return a;
    return QString();
}

// A macro and not a function because QSKIP returns from the function it stands in: inside a helper
// it would leave just the helper, and the test would go on. The do/while makes it one statement
// and keeps hilang local to it.
#define BUTUH_ALAT(...)                                                                                                \
    do {                                                                                                               \
        const QString hilang = alatHilang({__VA_ARGS__});                                                              \
        if (!hilang.isEmpty())                                                                                         \
            QSKIP(qPrintable(hilang + QStringLiteral(" tidak terpasang")));                                            \
    } while (false)

// A small picture as PNG bytes.
QByteArray gambarPng()
{
    QImage g(60, 20, QImage::Format_RGB32);
    g.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer b(&bytes);
    // The buffer has to be open for writing before save() can put the PNG into bytes.
    b.open(QIODevice::WriteOnly);
    g.save(&b, "PNG");
    return bytes;
}

// The base record of all tests here. It is a transfer without a transfer date, and its block has a
// dash, because several expected texts depend on that. A change to a value here also changes the
// texts that dokumen(), qrBca() and isiHalaman() look for. The payer appears in guna as well.
DataKwitansi::Isian isianContoh(GayaKwitansi gaya, const QString &nama = QStringLiteral("Budi"))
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
    return i;
}

DataKwitansi contoh(GayaKwitansi gaya, const QString &nama = QStringLiteral("Budi"))
{
    return DataKwitansi(isianContoh(gaya, nama));
}

// The record of the example changed as a case of isiHalaman names it.
DataKwitansi contohDengan(GayaKwitansi gaya, const QString &ubah)
{
    DataKwitansi::Isian i = isianContoh(gaya);
    // The names must match those in the data rows exactly. An empty or unknown name falls through
    // all branches and gives the unchanged example, so a misspelt row would test the plain record.
    // Where a branch sets several fields, the comma operator joins them into one statement.
    if (ubah == u"tunai")
        i.metode = QStringLiteral("Tunai");
    else if (ubah == u"tunai bertanggal transfer")
        i.metode = QStringLiteral("Tunai"), i.tanggalTransfer = QDate(2024, 3, 1);
    else if (ubah == u"perusahaan")
        i.perusahaan = QStringLiteral("PT Kencana Wisma Lestari");
    else if (ubah == u"logo")
        i.logo = gambarPng();
    else if (ubah == u"logo rusak")
        i.logo = QByteArray("bukan gambar");
    else if (ubah == u"blok tanpa strip")
        i.blok = QStringLiteral("B12");
    else if (ubah == u"tanpa kota")
        i.kota.clear();
    else if (ubah == u"tanpa rekening")
        i.namaBank.clear(), i.bank.clear(), i.atasNama.clear(), i.noRekening.clear();
    else if (ubah == u"bank lain")
        i.namaBank = QStringLiteral("Nusantara Jaya");
    else if (ubah == u"berjudul")
        i.judul = QStringLiteral("GRIYA ASRI");
    else if (ubah == u"isi tinggi") {
        // Long title, project, account holder and kind, so that their rows wrap over several
        // lines. Number, payer, amount and date stay as they are, so the code must still read the
        // same as for the short record.
        i.judul = QStringLiteral("PERUMAHAN GRIYA ASRI RESIDENCE TAHAP KEDUA CLUSTER BOUGENVILLE PERMAI SIDOARJO "
                                 "JAWA TIMUR INDONESIA");
        i.namaProyek =
            QStringLiteral("Griya Asri Residence Tahap Kedua Cluster Bougenville Permai Sidoarjo Jawa Timur");
        i.atasNama = QStringLiteral("PT Kencana Raya Sejahtera Abadi Makmur Sentosa Jaya Gemilang Perkasa Nusantara "
                                    "Indah Permai Lestari Mandiri Utama Sejati");
        i.jenis = QStringLiteral("Pembayaran Angsuran Uang Muka Tahap Kedua Belas Beserta Denda Keterlambatan Dan "
                                 "Biaya Administrasi Serta Biaya Balik Nama Sertifikat Dan Pajak Bumi Dan Bangunan");
    }
    return DataKwitansi(i);
}

// The directory lives as long as this object and takes the file with it, so a caller must keep the
// object until the last tool has read path.
struct Pdf {
    QTemporaryDir dir;
    QString path;
};

std::unique_ptr<Pdf> tulis(const DataKwitansi &d, const QList<LembarKwitansi> &lembar, const TataCetak &tata,
                           const QString &pencetak = QStringLiteral("Rina Kasir"))
{
    // Held by pointer because a QTemporaryDir cannot be copied.
    auto pdf = std::make_unique<Pdf>();
    const QByteArray bytes = tunggu(buatKwitansiPdf(d, pencetak, lembar, tata));
    pdf->path = pdf->dir.filePath(QStringLiteral("kwitansi.pdf"));
    // An empty path tells the caller that the write failed; tests check it before they run a tool.
    if (!uji::tulisFile(pdf->path, bytes))
        pdf->path.clear();
    return pdf;
}

// The text of one page, its runs of white space made single blanks.
QString teksHalaman(const QString &path, int halaman)
{
    // The first and last page are the same, so one page is extracted. Pages count from 1, and "-"
    // sends the text to standard output.
    const Hasil h =
        jalankan(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(halaman), QStringLiteral("-l"),
                                               QString::number(halaman), path, QStringLiteral("-")});
    return QString::fromUtf8(h.keluar).simplified();
}

// The page sizes that pdfinfo lists, in points.
QList<QSizeF> ukuranHalaman(const QString &path)
{
    // Given a page range, pdfinfo prints one numbered size line per page, which is the form the
    // pattern below expects. Without it there is a single "Page size" line that would not match.
    // Pages after 99 would not be listed.
    const Hasil h = jalankan(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("99"), path});
    QList<QSizeF> ukuran;
    // The multiline option lets ^ match at the start of each line and not just at the start of the
    // whole output.
    static const QRegularExpression baris(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                          QRegularExpression::MultilineOption);
    for (auto it = baris.globalMatch(QString::fromUtf8(h.keluar)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ukuran.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return ukuran;
}

// The writer's pages are whole points (595 × 420 for A5 landscape): a size matches the one
// asked for when each side is within half a point of it.
bool ukuranSama(const QList<QSizeF> &ada, const QList<QSizeF> &diminta)
{
    // A different number of pages is a mismatch; it also keeps the loop from reading past the
    // shorter list.
    if (ada.size() != diminta.size())
        return false;
    // For A5 landscape the differences are 595.28 - 595 = 0.28 and 420 - 419.53 = 0.47, both
    // within the limit.
    for (qsizetype i = 0; i < ada.size(); ++i)
        if (std::abs(ada.at(i).width() - diminta.at(i).width()) > 0.5 ||
            std::abs(ada.at(i).height() - diminta.at(i).height()) > 0.5)
            return false;
    return true;
}

// Used in the failure message, to show the found sizes beside the expected ones.
QString teksUkuran(const QList<QSizeF> &ukuran)
{
    QStringList s;
    for (const QSizeF &u : ukuran)
        s.append(QStringLiteral("%1 x %2").arg(u.width()).arg(u.height()));
    return s.join(QStringLiteral(", "));
}

// The copy name that a style prints on a receipt (the kavera style prints none).
QString namaLembar(GayaKwitansi gaya, LembarKwitansi l)
{
    // There is no default branch, so a compiler can warn when a style is added without a case
    // here. The return after the switch covers values outside the enumeration.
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
    // pdftoppm adds ".png" to this prefix. With -singlefile it leaves the page number out of the
    // name, so the file is hal.png for any page, and a later call with the same directory writes
    // over it.
    const QString awalan = dir.filePath(QStringLiteral("hal"));
    jalankan(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QString::number(halaman), QStringLiteral("-l"),
                                          QString::number(halaman), QStringLiteral("-singlefile"), pdf, awalan});
    // --raw prints the bare content without the kind of code in front, and trimmed() removes the
    // line end after it.
    const Hasil h = jalankan(QStringLiteral("zbarimg"),
                             {QStringLiteral("--raw"), QStringLiteral("-q"), awalan + QStringLiteral(".png")});
    return QString::fromUtf8(h.keluar).trimmed();
}

// The order matters: dokumen() expects the copies on the pages in the order of the list.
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
        QTest::addColumn<QList<QSizeF>>("ukuran");

        // Millimetres as points, mm * 72 / 25.4: 210 mm is 595.28, 148 mm is 419.53 and 297 mm is
        // 841.89.
        const QSizeF a5(595.28, 419.53), a4(595.28, 841.89);
        const QList<LembarKwitansi> bawaan;
        // One receipt per page: the default copies of each style.
        QTest::newRow("kavera satu per halaman") << GayaKwitansi::kavera << bawaan << TataCetak() << QList{a5, a5, a5};
        // The number of sizes also pins how many default copies a style has: four for tarvel and
        // bca, three for kavera.
        QTest::newRow("tarvel satu per halaman")
            << GayaKwitansi::tarvel << bawaan << TataCetak() << QList{a5, a5, a5, a5};
        QTest::newRow("bca satu per halaman") << GayaKwitansi::bca << bawaan << TataCetak() << QList{a4, a4, a4, a4};
        // Sheets: A4 with one (turned), two and three per sheet, bawaan with two (A4), the half
        // continuous form, a paper of its own size.
        QTest::newRow("kavera A4 satu") << GayaKwitansi::kavera << QList{LembarKwitansi::admin}
                                        << TataCetak(KertasKwitansi::a4, 1) << QList{QSizeF(841.89, 595.28)};
        QTest::newRow("tarvel A4 dua") << GayaKwitansi::tarvel << empat << TataCetak(KertasKwitansi::a4, 2)
                                       << QList{a4, a4};
        // Four copies at three per sheet need two sheets, the second with a single receipt.
        QTest::newRow("bca A4 tiga") << GayaKwitansi::bca << empat << TataCetak(KertasKwitansi::a4, 3) << QList{a4, a4};
        QTest::newRow("bca bawaan dua") << GayaKwitansi::bca << QList{LembarKwitansi::konsumen, LembarKwitansi::sales}
                                        << TataCetak(KertasKwitansi::bawaan, 2) << QList{a4};
        // The same copy asked for twice is printed twice; duplicates are not merged. 684 x 396
        // points are 9.5 x 5.5 inches.
        QTest::newRow("kavera continuous setengah")
            << GayaKwitansi::kavera << QList{LembarKwitansi::konsumen, LembarKwitansi::konsumen}
            << TataCetak(KertasKwitansi::continuousSetengah, 1) << QList{QSizeF(684, 396), QSizeF(684, 396)};
        // The last two arguments are width and height in millimetres: 100 mm is 283.46 points and
        // 200 mm is 566.93. Four copies at three per sheet give two pages.
        QTest::newRow("tarvel ukuran sendiri tiga")
            << GayaKwitansi::tarvel << empat << TataCetak(KertasKwitansi::custom, 3, 100, 200)
            << QList{QSizeF(283.46, 566.93), QSizeF(283.46, 566.93)};
    }

    // Each document is sound, has the pages of its layout and prints on every receipt its number,
    // payer, amount in words and (where the style names it) the copy.
    void dokumen()
    {
        BUTUH_ALAT(QStringLiteral("qpdf"), QStringLiteral("pdfinfo"), QStringLiteral("pdftotext"));
        QFETCH(GayaKwitansi, gaya);
        QFETCH(QList<LembarKwitansi>, lembar);
        QFETCH(TataCetak, tata);
        QFETCH(QList<QSizeF>, ukuran);

        const auto pdf = tulis(contoh(gaya), lembar, tata);
        QVERIFY(!pdf->path.isEmpty());
        const Hasil cek = jalankan(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf->path});
        // An exit code other than 0 fails, and so does the -1 of a tool that did not finish.
        // Warnings on standard error are refused separately below.
        QVERIFY2(cek.kode == 0, QByteArray(cek.keluar + cek.galat).constData());
        QVERIFY2(!cek.galat.contains("WARNING"), cek.galat.constData());
        const QList<QSizeF> ada = ukuranHalaman(pdf->path);
        QVERIFY2(ukuranSama(ada, ukuran), qPrintable(teksUkuran(ada) + QStringLiteral(" | ") + teksUkuran(ukuran)));

        // An empty list asks for the default copies of the style, so the expected copies are taken
        // from the same function.
        const QList<LembarKwitansi> dicetak = lembar.isEmpty() ? lembarBawaan(gaya) : lembar;
        // Receipts on one page, needed to find the page of a copy. The default paper with one per
        // page or less gives 1, which also keeps the division below from dividing by zero in that
        // case.
        const int per = tata.kertas() == KertasKwitansi::bawaan && tata.perHalaman() <= 1 ? 1 : tata.perHalaman();
        QStringList halaman;
        // pdftotext counts pages from 1 and the list from 0. The size check above has already
        // shown that the PDF has exactly this many pages.
        for (int h = 1; h <= ukuran.size(); ++h)
            halaman.append(teksHalaman(pdf->path, h));
        const QString dieja = QStringLiteral("Satu Juta Lima Ratus Ribu Rupiah");
        for (qsizetype i = 0; i < dicetak.size(); ++i) {
            // Copies fill the pages in order. With two per sheet, copies 0 and 1 are on the first
            // page and copies 2 and 3 on the second (2 / 2 = 1).
            const QString &isi = halaman.at(i / per);
            QVERIFY2(isi.contains(QStringLiteral("0001")), qPrintable(isi));
            QVERIFY2(isi.contains(QStringLiteral("Budi")), qPrintable(isi));
            QVERIFY2(isi.contains(dieja), qPrintable(isi));
            const QString nama = namaLembar(gaya, dicetak.at(i));
            if (!nama.isEmpty())
                QVERIFY2(isi.contains(nama), qPrintable(nama + QStringLiteral(" | ") + isi));
        }
        // A receipt per slot: the sheets hold the copies and no more.
        int jumlahNomor = 0;
        // The amount in words stands once on each receipt, so counting it counts receipts. For bca
        // at three per sheet the pages hold 3 + 1 = 4; filling the free slots with repeats would
        // give 6.
        for (const QString &isi : halaman)
            jumlahNomor += int(isi.count(dieja));
        QCOMPARE(jumlahNomor, int(dicetak.size()));
    }

    void qrBca_data()
    {
        QTest::addColumn<TataCetak>("tata");
        QTest::addColumn<QString>("ubah");
        QTest::newRow("satu per halaman") << TataCetak() << QString();
        // A receipt on a shared sheet has less room, so this checks that the code can still be
        // read at that size.
        QTest::newRow("tiga per lembar A4") << TataCetak(KertasKwitansi::a4, 3) << QString();
        // Rows that wrap to more than the receipt's 480 pt: the code stays whole.
        QTest::newRow("isi tinggi") << TataCetak() << QStringLiteral("isi tinggi");
        QTest::newRow("isi tinggi tiga per lembar") << TataCetak(KertasKwitansi::a4, 3) << QStringLiteral("isi tinggi");
    }

    // The bca receipt's code reads back as number|payer|amount|date.
    void qrBca()
    {
        BUTUH_ALAT(QStringLiteral("pdftoppm"), QStringLiteral("zbarimg"));
        QFETCH(TataCetak, tata);
        QFETCH(QString, ubah);
        // One copy is printed, so the page has one code. zbarimg writes a line for each code it
        // finds, and a second one would break the comparison.
        const auto pdf = tulis(contohDengan(GayaKwitansi::bca, ubah), {LembarKwitansi::konsumen}, tata);
        QVERIFY(!pdf->path.isEmpty());
        // The amount is in plain digits and the date in ISO form, unlike the words and dates
        // printed on the page.
        QCOMPARE(bacaQr(pdf->path, 1, pdf->dir), QStringLiteral("0001|Budi|1500000|2024-03-05"));
    }

    // Each copy carries the code of its own receipt, also when another receipt was written just
    // before it.
    void qrBcaTiapLembar()
    {
        BUTUH_ALAT(QStringLiteral("pdftoppm"), QStringLiteral("zbarimg"));
        // Both documents are written before either is read, so code data carried over from the
        // first receipt to the second shows up in the comparisons below.
        const auto pertama = tulis(contoh(GayaKwitansi::bca), empat, TataCetak());
        DataKwitansi::Isian i = isianContoh(GayaKwitansi::bca, QStringLiteral("Sari"));
        i.nomor = QStringLiteral("0002");
        i.jumlah = 2'750'000;
        const auto kedua = tulis(DataKwitansi(i), empat, TataCetak());
        QVERIFY(!pertama->path.isEmpty() && !kedua->path.isEmpty());
        // With the default layout each of the four copies has its own page, so h runs over copies
        // as well as pages.
        for (int h = 1; h <= 4; ++h) {
            QCOMPARE(bacaQr(pertama->path, h, pertama->dir), QStringLiteral("0001|Budi|1500000|2024-03-05"));
            QCOMPARE(bacaQr(kedua->path, h, kedua->dir), QStringLiteral("0002|Sari|2750000|2024-03-05"));
        }
    }

    void isiHalaman_data()
    {
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<QString>("ubah");
        QTest::addColumn<LembarKwitansi>("lembar");
        QTest::addColumn<QString>("pencetak");
        QTest::addColumn<QStringList>("ada");
        QTest::addColumn<QStringList>("tidak");

        const auto t = GayaKwitansi::tarvel;
        const auto b = GayaKwitansi::bca;
        const auto k = LembarKwitansi::konsumen;
        const QString rina = QStringLiteral("Rina Kasir");
        // The heading texts come from the build configuration, so the rows also hold for a build
        // with other values.
        const QString nama = QString::fromUtf8(bangun::tarvelNama), tempat = QString::fromUtf8(bangun::tarvelTempat);
        // The colour legend names all the copies on this page, so the absence check uses "Lembar
        // Konsumen", which the legend's "Putih : Konsumen" does not contain.
        QTest::newRow("tarvel lembar admin")
            << t << QString() << LembarKwitansi::admin << rina
            << QStringList{"Lembar Admin (Merah)", "Putih : Konsumen", "Merah : Admin", "Kuning : Arsip"}
            << QStringList{"Lembar Konsumen"};
        // The example has no transfer date, so a transfer shows the date of the receipt.
        QTest::newRow("tarvel transfer tanpa tanggal")
            << t << QString() << k << rina << QStringList{"Tanggal Transfer : 5 Maret 2024"} << QStringList{};
        // For cash the label stays but its value is empty: the label alone must be found, the
        // label with the receipt date must not.
        QTest::newRow("tarvel tunai") << t << QStringLiteral("tunai") << k << rina << QStringList{"Tanggal Transfer :"}
                                      << QStringList{"Tanggal Transfer : 5 Maret"};
        // A transfer date that was set is printed even when the method is cash.
        QTest::newRow("tarvel tanggal transfer") << t << QStringLiteral("tunai bertanggal transfer") << k << rina
                                                 << QStringList{"Tanggal Transfer : 1 Maret 2024"} << QStringList{};
        QTest::newRow("tarvel tanpa logo") << t << QString() << k << rina << QStringList{nama, tempat} << QStringList{};
        // Bytes that are not a picture are treated like a missing logo: the name and place are
        // printed as text. A readable logo, in the next row, takes their place.
        QTest::newRow("tarvel logo rusak")
            << t << QStringLiteral("logo rusak") << k << rina << QStringList{nama, tempat} << QStringList{};
        QTest::newRow("tarvel logo") << t << QStringLiteral("logo") << k << rina << QStringList{}
                                     << QStringList{nama, tempat};
        // A company name in the record replaces both the name and the place from the build
        // configuration.
        QTest::newRow("tarvel perusahaan") << t << QStringLiteral("perusahaan") << k << rina
                                           << QStringList{"PT Kencana Wisma Lestari"} << QStringList{nama, tempat};
        // The block is split at its dash: A1-07 gives block A1 and number 07. Without a dash, as
        // in the next row, the whole text is the block.
        QTest::newRow("tarvel blok") << t << QString() << k << rina << QStringList{"Blok : A1", "No : 07"}
                                     << QStringList{};
        QTest::newRow("tarvel blok tanpa strip") << t << QStringLiteral("blok tanpa strip") << k << rina
                                                 << QStringList{"Blok : B12"} << QStringList{"No : 07"};
        // An empty city falls back to the one from the build configuration.
        QTest::newRow("tarvel tanpa kota")
            << t << QStringLiteral("tanpa kota") << k << rina
            << QStringList{QString::fromUtf8(bangun::tarvelKota) + QStringLiteral(", 5 Maret 2024")} << QStringList{};

        // The consumer copy is the one marked ORIGINAL. A transfer stamps "TF TGL" with the date
        // as dd/MM/yy, the block is split as on the tarvel page, and the short name BCA is written
        // out as the bank's full name.
        QTest::newRow("bca konsumen") << b << QString() << k << rina
                                      << QStringList{"ORIGINAL",
                                                     "Print by Rina Kasir on",
                                                     "Lembar Konsumen",
                                                     "TF TGL 05/03/24",
                                                     "Perumahan Griya Asri Residence / A1 / 07",
                                                     "Bank Transfer / Bank: Bank Central Asia (BCA) / a.n : PT Kencana"}
                                      << QStringList{};
        // Without a printer name the "by" is dropped, so the line reads "Print on" and not "Print
        // by on".
        QTest::newRow("bca arsip tanpa pencetak")
            << b << QString() << LembarKwitansi::arsip << QString() << QStringList{"Print on", "Lembar Arsip"}
            << QStringList{"ORIGINAL", "Print by"};
        // The stamp changes to CASH, while the bank details stay in the payment row.
        QTest::newRow("bca tunai") << b << QStringLiteral("tunai") << LembarKwitansi::sales << rina
                                   << QStringList{"CASH TGL 05/03/24", ": Tunai / Bank:"} << QStringList{"TF TGL"};
        // Empty bank and holder drop out together with their labels, but the "No Rek:" label
        // remains.
        QTest::newRow("bca tanpa rekening") << b << QStringLiteral("tanpa rekening") << k << rina
                                            << QStringList{": Bank Transfer / No Rek:"} << QStringList{"Bank:", "a.n"};
        // A bank name without a known long form is printed as given.
        QTest::newRow("bca bank lain") << b << QStringLiteral("bank lain") << k << rina
                                       << QStringList{"Bank: Nusantara Jaya /"} << QStringList{};
        // A title replaces the whole "Perumahan" text with the project name, while block and
        // number still follow it.
        QTest::newRow("bca berjudul") << b << QStringLiteral("berjudul") << k << rina
                                      << QStringList{"GRIYA ASRI / A1 / 07"} << QStringList{"Perumahan"};
    }

    // What the tarvel and bca pages print for records and copies that differ. Compared without
    // white space: pdftotext breaks lines and the turned stamp where it likes.
    void isiHalaman()
    {
        BUTUH_ALAT(QStringLiteral("pdftotext"));
        QFETCH(GayaKwitansi, gaya);
        QFETCH(QString, ubah);
        QFETCH(LembarKwitansi, lembar);
        QFETCH(QString, pencetak);
        QFETCH(QStringList, ada);
        QFETCH(QStringList, tidak);
        static const QRegularExpression spasi(QStringLiteral("\\s+"));
        // The parameter is a copy, so the original text stays readable for the failure message.
        // Both sides go through it: "Blok : A1" is searched as "Blok:A1".
        const auto rapat = [](QString s) { return s.remove(spasi); };
        const auto pdf = tulis(contohDengan(gaya, ubah), {lembar}, TataCetak(), pencetak);
        const QString isi = teksHalaman(pdf->path, 1);
        for (const QString &a : ada)
            QVERIFY2(rapat(isi).contains(rapat(a)), qPrintable(a + QStringLiteral(" | ") + isi));
        // The unwanted texts are squeezed too; otherwise a line break inside one of them would
        // hide it and the check would pass wrongly.
        for (const QString &a : tidak)
            QVERIFY2(!rapat(isi).contains(rapat(a)), qPrintable(a + QStringLiteral(" | ") + isi));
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
        // The name has one character of each sort: ë (U+00EB) lies within Latin-1, Š (U+0160)
        // beyond it.
        const auto pdf = tulis(contoh(gaya, QStringLiteral("Zoë Šantoso")), {LembarKwitansi::konsumen}, TataCetak());
        const QString isi = teksHalaman(pdf->path, 1);
        // One character becomes exactly one "?", and the rest of the word is kept.
        QVERIFY2(isi.contains(QStringLiteral("Zoë ?antoso")), qPrintable(isi));
    }
};

QTEST_MAIN(KwitansiPdfNyataTest)
#include "kwitansi_pdf_nyata_test.moc"
