// The receipts of deposit payments: the record built from a deposit payment with the project's
// letterhead, the KWL project's special ROW deposit with its fixed letterhead, and both written
// as PDFs that qpdf and pdftotext read back (a test skips when those tools are not installed).

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include "build_config.h"
#include "models/titipan.h"
#include "services/kwitansi.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

// Lets the enum be stored in the test data columns, which hold their values by metatype. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(lotwise::GayaKwitansi)

namespace {

QString dariBangun(const char *teks)
{
    return QString::fromUtf8(teks).trimmed();
}

// A complete payment row in which the given pairs replace or add single fields. The spaces around
// the customer name are deliberate, as the tests expect the name without them.
Baris baris(std::initializer_list<std::pair<const char *, boost::json::value>> ubah)
{
    boost::json::object o{{"prop_ttp_id", "7"},
                          {"prop_ttp_no", "BKM/TTP/0007"},
                          {"kui_no", "00043/KWT-GAR/III/24"},
                          {"prop_ttp_tgl", "2024-03-05"},
                          {"cus_nm", " Budi Santoso "},
                          {"sprop_blok", "A1-07"},
                          {"sprop_type", "36"},
                          {"arkon_no", "KTR/GAR/0012"},
                          {"metode_bayar", "Transfer"},
                          {"usr_nm", "siti"},
                          {"prop_ttp_ket", "PENERIMAAN TITIPAN 05 Mar 2024, KTR/GAR/0012* a/n Budi Santoso"},
                          {"total_pembayaran", "2500000"}};
    for (const auto &[k, v] : ubah)
        o[k] = v;
    return Baris::dari(std::move(o));
}

// One deposit payment of two paid terms: 2.500.000 + 5.000.000.
PembayaranTitipan bayar(std::initializer_list<std::pair<const char *, boost::json::value>> ubah = {})
{
    // The changes go into the first row only; the second keeps the defaults apart from its amount.
    // A test that empties kui_no therefore also proves that the number is taken from the first
    // row, because the second still carries one. Both rows share prop_ttp_id 7 and have to merge
    // into one payment.
    const QList<PembayaranTitipan> p =
        PembayaranTitipan::gabung({baris(ubah), baris({{"total_pembayaran", "5000000"}})});
    return p.value(0);
}

// City and address are in capitals on purpose, so that the tests can see them converted for the
// letterhead.
Proyek proyek(const QString &kode, const QString &nama)
{
    Proyek p;
    p.id = QStringLiteral("23");
    p.kode = kode;
    p.nama = nama;
    p.kota = QStringLiteral("KABUPATEN SIDOARJO");
    p.alamat = QStringLiteral("JL. RAYA CANDI NO. 12");
    return p;
}

// The number has 16 digits without separators; the tests expect it grouped as 5, 2, 2, 6 and 1
// digits, giving 00234.56.78.901234.5.
Rekening rekening(const QString &nama, const QString &jenis = QStringLiteral("B"))
{
    Rekening r;
    r.id = QStringLiteral("4");
    r.nama = nama;
    r.nomor = QStringLiteral("0023456789012345");
    r.jenis = jenis;
    r.keterangan = QStringLiteral("a.n. PT Kencana Raya Sejahtera");
    return r;
}

// Encodes a real PNG, since the PDF test hands it to the receipt writer. Repeated calls have to
// give identical bytes, because titipan() compares the logo with a second call.
QByteArray logoPng()
{
    QImage g(60, 20, QImage::Format_RGB32);
    g.fill(Qt::darkBlue);
    QByteArray bytes;
    // The buffer writes into bytes through this pointer, so bytes has to be declared first and
    // outlive it.
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    g.save(&b, "PNG");
    return bytes;
}

// The code stays -1 unless the program ran to a normal end, so a check for 0 also catches a failed
// start, a timeout and a crash.
struct Hasil {
    int kode = -1;
    QByteArray keluar;
    QByteArray galat;
};

// Runs a program from the search path to its end and collects both output streams.
Hasil jalankan(const QString &alat, const QStringList &argumen)
{
    Hasil h;
    QProcess p;
    p.start(QStandardPaths::findExecutable(alat), argumen);
    // Waits at most 60 seconds. A program that is not found fails here too, as its path is empty
    // and the start does not succeed. On a timeout the QProcess destructor kills the program that
    // is still running.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return h;
    h.kode = p.exitCode();
    h.keluar = p.readAllStandardOutput();
    h.galat = p.readAllStandardError();
    return h;
}

bool adaAlat(const QString &alat)
{
    return !QStandardPaths::findExecutable(alat).isEmpty();
}

} // namespace

class KwitansiTitipanTest : public QObject {
    Q_OBJECT

private slots:
    // An empty bank name stands for no account at all, which titipan() turns into nullopt.
    void titipan_data()
    {
        QTest::addColumn<bool>("denganProyek");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("jenisRekening");
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<QString>("bankCetak");
        QTest::addColumn<QString>("noRekening");
        QTest::newRow("proyek biasa") << true << "BTN"
                                      << "B" << GayaKwitansi::kavera << "Bank BTN"
                                      << "00234.56.78.901234.5";
        // The account has the same number as in the row above, but under the name KAS neither bank
        // nor number may be printed.
        QTest::newRow("rekening kas") << true << "KAS"
                                      << "B" << GayaKwitansi::kavera << ""
                                      << "";
        // Without a project the style still has to be kavera, while code, name, city and address
        // stay empty.
        QTest::newRow("tanpa proyek") << false << ""
                                      << "" << GayaKwitansi::kavera << ""
                                      << "";
    }
    void titipan()
    {
        QFETCH(bool, denganProyek);
        QFETCH(QString, bank);
        QFETCH(QString, jenisRekening);
        const std::optional<Proyek> p =
            denganProyek ? std::optional(proyek(QStringLiteral("PNG"), QStringLiteral("Permata Niaga"))) : std::nullopt;
        const std::optional<Rekening> r = bank.isEmpty() ? std::nullopt : std::optional(rekening(bank, jenisRekening));
        // The kind is padded with spaces to show that they are gone from both guna and jenis.
        const DataKwitansi d = DataKwitansi::titipan(bayar(), QStringLiteral(" Biaya Pinggir "), logoPng(), p, r);
        QCOMPARE(d.nomor(), QStringLiteral("00043/KWT-GAR/III/24"));
        // The row holds a date only, so the time has to be midnight.
        QCOMPARE(d.tanggal(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(d.nama(), QStringLiteral("Budi Santoso"));
        // The sum over both rows, 2,500,000 + 5,000,000, not the amount of the first one.
        QCOMPARE(d.jumlah(), 7'500'000);
        // Put together from kind, type, block and customer: "Biaya Pinggir", "36", "A1-07" and
        // "Budi Santoso".
        QCOMPARE(d.guna(), QStringLiteral("Biaya Pinggir - 36 - A1-07 a/n Budi Santoso"));
        QCOMPARE(d.jenis(), QStringLiteral("Biaya Pinggir"));
        QCOMPARE(d.blok(), QStringLiteral("A1-07"));
        QCOMPARE(d.tipe(), QStringLiteral("36"));
        QCOMPARE(d.noSpkp(), QStringLiteral("KTR/GAR/0012"));
        QCOMPARE(d.metode(), QStringLiteral("Transfer"));
        QCOMPARE(d.kasir(), QStringLiteral("siti"));
        QCOMPARE(d.keterangan(), QStringLiteral("PENERIMAAN TITIPAN 05 Mar 2024, KTR/GAR/0012* a/n Budi Santoso"));
        QCOMPARE(d.logo(), std::optional<QByteArray>(logoPng()));
        QTEST(d.gaya(), "gaya");
        QTEST(d.bank(), "bankCetak");
        QTEST(d.noRekening(), "noRekening");
        QCOMPARE(d.kodeProyek(), denganProyek ? QStringLiteral("PNG") : QString());
        QCOMPARE(d.namaProyek(), denganProyek ? QStringLiteral("Permata Niaga") : QString());
        // The word KABUPATEN is dropped and the rest gets initial capitals, so KABUPATEN SIDOARJO
        // becomes Sidoarjo.
        QCOMPARE(d.kota(), denganProyek ? QStringLiteral("Sidoarjo") : QString());
        QCOMPARE(d.alamat(), denganProyek ? QStringLiteral("Jl. Raya Candi No. 12") : QString());
        QCOMPARE(d.perusahaan(), QString());
        QCOMPARE(d.tanggalTransfer(), std::nullopt);
    }

    void titipanTanpaKuitansi()
    {
        // No receipt number: the voucher number; a date that does not read: now.
        const DataKwitansi d =
            DataKwitansi::titipan(bayar({{"kui_no", ""}, {"prop_ttp_tgl", "bukan"}}), QStringLiteral("UANG TITIPAN"),
                                  std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(d.nomor(), QStringLiteral("BKM/TTP/0007"));
        // The fallback time was taken a moment earlier than this one, so the comparison allows a
        // difference of under 60 seconds instead of asking for equality.
        QVERIFY(std::abs(d.tanggal().secsTo(QDateTime::currentDateTime())) < 60);
        // jenis is given initial capitals, while guna below keeps the spelling of the caller.
        QCOMPARE(d.jenis(), QStringLiteral("Uang Titipan"));
        QCOMPARE(d.guna(), QStringLiteral("UANG TITIPAN - 36 - A1-07 a/n Budi Santoso"));
        // The KWL project through the letterhead lookup: its own account, tarvel style.
        const DataKwitansi kwl = DataKwitansi::titipan(
            bayar(), QStringLiteral("Titipan"), std::nullopt,
            proyek(QStringLiteral("KWL"), QStringLiteral("Kirana Wangsa Lestari")), rekening(QStringLiteral("BTN")));
        QCOMPARE(kwl.gaya(), GayaKwitansi::tarvel);
        // The account passed in has its own number, but for this project the one from the build
        // configuration has to win.
        QCOMPARE(kwl.noRekening(), dariBangun(bangun::kopKwlRekening));
        QCOMPARE(kwl.namaBank(), QStringLiteral("BTN"));
    }

    // jenisBaru is the kind as it opens guna, jenisCetak the same text as jenis returns it.
    void titipanQmt_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("jenisBaru");
        QTest::addColumn<QString>("jenisCetak");
        // The kind does not mention ROW, so " ROW > 4M" is appended. Initial capitals then turn
        // "4M" into "4m", because the digit is the first character of that word.
        QTest::newRow("tanpa ROW") << "Titipan"
                                   << "Titipan ROW > 4M"
                                   << "Titipan Row > 4m";
        // ROW is recognised in lower case as well, so nothing is appended and the spelling stays.
        QTest::newRow("ROW huruf kecil") << "Titipan row"
                                         << "Titipan row"
                                         << "Titipan Row";
        QTest::newRow("ROW di tengah") << "UANG TITIPAN ROW JALAN"
                                       << "UANG TITIPAN ROW JALAN"
                                       << "Uang Titipan Row Jalan";
        // A blank kind leaves just the suffix, without a space in front.
        QTest::newRow("kosong") << "  "
                                << "ROW > 4M"
                                << "Row > 4m";
    }
    void titipanQmt()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, jenisBaru);
        const DataKwitansi d = DataKwitansi::titipanQmt(bayar(), jenis);
        // The name from the build configuration has to appear in four fields: project name,
        // account holder, title and company.
        const QString perusahaan = dariBangun(bangun::kwtQmtPerusahaan);
        QCOMPARE(d.guna(), jenisBaru + QStringLiteral(" - 36 - A1-07 a/n Budi Santoso"));
        QTEST(d.jenis(), "jenisCetak");
        QCOMPARE(d.nomor(), QStringLiteral("00043/KWT-GAR/III/24"));
        QCOMPARE(d.nama(), QStringLiteral("Budi Santoso"));
        QCOMPARE(d.jumlah(), 7'500'000);
        QCOMPARE(d.noSpkp(), QStringLiteral("KTR/GAR/0012"));
        QCOMPARE(d.kasir(), QStringLiteral("siti"));
        QCOMPARE(d.gaya(), GayaKwitansi::tarvel);
        // titipanQmt is given no project, so code, city, address and account are all fixed values.
        QCOMPARE(d.kodeProyek(), QStringLiteral("KWL"));
        QCOMPARE(d.namaProyek(), perusahaan);
        QCOMPARE(d.atasNama(), perusahaan);
        QCOMPARE(d.judul(), perusahaan);
        QCOMPARE(d.perusahaan(), perusahaan);
        QCOMPARE(d.kota(), dariBangun(bangun::kwtQmtKota));
        QCOMPARE(d.alamat(), dariBangun(bangun::kwtQmtAlamat));
        QCOMPARE(d.telepon(), dariBangun(bangun::kwtQmtTelp));
        QCOMPARE(d.bank(), dariBangun(bangun::kwtQmtBank));
        QCOMPARE(d.noRekening(), dariBangun(bangun::kwtQmtRekening));
        QCOMPARE(d.namaBank(), QString());
        QCOMPARE(d.logo(), std::nullopt);
        QCOMPARE(d.bankPengirim(), QString());
        QCOMPARE(d.tanggalTransfer(), std::nullopt);
    }

    // The three titipan rows share the project code PRJ, so the differing styles can only follow
    // from the project name. ada lists texts that have to be found in the finished PDF, besides
    // those that pdf() adds for every row.
    void pdf_data()
    {
        QTest::addColumn<bool>("qmt");
        QTest::addColumn<QString>("namaProyek");
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<QStringList>("ada");
        QTest::newRow("titipan kavera") << false << "Permata Niaga" << GayaKwitansi::kavera
                                        << QStringList{"BIAYA PINGGIR", "Bank BTN"};
        QTest::newRow("titipan tarvel") << false << "Tarvel Residence" << GayaKwitansi::tarvel
                                        << QStringList{"BIAYA PINGGIR", "KTR/GAR/0012"};
        // The kind is passed in capitals and the search is case-sensitive, so this style has to
        // print it with initial capitals.
        QTest::newRow("titipan bca") << false << "Griya Asri Residence" << GayaKwitansi::bca
                                     << QStringList{"Biaya Pinggir"};
        // The project name is empty because this branch does not use one.
        QTest::newRow("titipanQmt") << true << "" << GayaKwitansi::tarvel
                                    << QStringList{"UANG TITIPAN ROW > 4M", dariBangun(bangun::kwtQmtPerusahaan),
                                                   dariBangun(bangun::kwtQmtRekening)};
    }
    void pdf()
    {
        if (!adaAlat(QStringLiteral("qpdf")) || !adaAlat(QStringLiteral("pdftotext")))
            QSKIP("qpdf atau pdftotext tidak terpasang");
        QFETCH(bool, qmt);
        QFETCH(QString, namaProyek);
        QFETCH(QStringList, ada);
        const DataKwitansi d =
            qmt ? DataKwitansi::titipanQmt(bayar(), QStringLiteral("UANG TITIPAN"))
                : DataKwitansi::titipan(bayar(), QStringLiteral("BIAYA PINGGIR"), logoPng(),
                                        proyek(QStringLiteral("PRJ"), namaProyek), rekening(QStringLiteral("BTN")));
        // Checked before any PDF is written, so a wrong style is reported as such and not as a
        // missing text.
        QTEST(d.gaya(), "gaya");

        // The directory is deleted with this object, so it has to live until the last program has
        // read the file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kwitansi.pdf"));
        QVERIFY(uji::tulisFile(
            path, tunggu(buatKwitansiPdf(d, QStringLiteral("Rina"), {LembarKwitansi::konsumen}, TataCetak()))));
        const Hasil cek = jalankan(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        // The message joins both streams, so a failure shows what qpdf said wherever it wrote it.
        QVERIFY2(cek.kode == 0, QByteArray(cek.keluar + cek.galat).constData());
        QVERIFY2(!cek.galat.contains("WARNING"), cek.galat.constData());

        // pdftotext may break lines or space words differently from the layout, so whitespace is
        // removed on both sides before searching: "Tujuh Juta" and "Tujuh", line break, "Juta"
        // both become "TujuhJuta".
        static const QRegularExpression spasi(QStringLiteral("\\s+"));
        const auto rapat = [](QString s) { return s.remove(spasi); };
        // The dash makes pdftotext write to standard output instead of a file. If it fails, the
        // text is empty and the first search below reports it.
        const QString isi =
            QString::fromUtf8(jalankan(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).keluar);
        // Expected in every style: the receipt number, the payer, and the total of 7,500,000 in
        // words.
        ada << QStringLiteral("00043/KWT-GAR/III/24") << QStringLiteral("Budi Santoso")
            << QStringLiteral("Tujuh Juta Lima Ratus Ribu Rupiah");
        for (const QString &a : std::as_const(ada))
            QVERIFY2(rapat(isi).contains(rapat(a)), qPrintable(a + QStringLiteral(" | ") + isi.simplified()));

        const QString folder = uji::folderGambarPolos();
        // Only the special receipt is rendered, and only if a picture folder is given. The result
        // is ignored, so a failed rendering does not fail the test.
        if (qmt && !folder.isEmpty() && adaAlat(QStringLiteral("pdftoppm")))
            jalankan(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                      QStringLiteral("-singlefile"), path, folder + QStringLiteral("/kwitansi_titipan")});
    }
};

QTEST_MAIN(KwitansiTitipanTest)
#include "kwitansi_titipan_test.moc"
