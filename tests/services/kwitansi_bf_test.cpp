// The receipt of a received booking fee: the record built from the listed receipt with the
// project's letterhead and account, and written as a PDF that qpdf and pdftotext read back (the
// PDF case skips when those tools are not installed).

#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "json_uji.h"
#include "models/booking_fee.h"
#include "services/kwitansi.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Builds a receipt from a full default JSON record, with the keys in ubah laid over it one by one.
// Keys that ubah leaves out keep their defaults, so a case names only what it changes; it can
// empty a field but not remove one.
PenerimaanBf terima(const char *ubah = "{}")
{
    // The defaults matter to the cases: the payer name has blanks around it so that trimming
    // shows, and the note contains " a/n " so that it is taken as the purpose unchanged.
    boost::json::object o = uji::objek("{'trmb_id':'80001','trmb_no':'BKM/GAR/0001','kui_no':'KWT-00044',"
                                       "'trmb_tgl':'2026-03-05','book_no':'BK/GAR/0004','prj_id':'11',"
                                       "'prj_nm':'Griya Asri Residence','cus_nm':' Mega Susanti ','sprop_blok':'B-02',"
                                       "'sprop_cluster':'ANGGREK','sprop_type':'Tipe 36/72','cons_nm':'TRANSFER',"
                                       "'bnk_nm':'BCA','rek_nomor':'4681203357','trmb_nom':'5000000',"
                                       "'terima_bf':'5000000','trmb_ket':'BOOKING FEE , Unit : B-02 Tipe 36/72 "
                                       "Cluster: ANGGREK, a/n Mega Susanti','usr_nm':'kasir'}");
    for (const auto &kv : uji::objek(ubah))
        o[kv.key()] = kv.value();
    return PenerimaanBf::fromJson(o);
}

Proyek proyek()
{
    Proyek p;
    p.id = QStringLiteral("11");
    p.kode = QStringLiteral("GAR");
    // Differs from the prj_nm of the listed receipt, "Griya Asri Residence", so a case can tell
    // which of the two names ended up on the record.
    p.nama = QStringLiteral("Griya Asri");
    p.kota = QStringLiteral("KABUPATEN SIDOARJO");
    p.alamat = QStringLiteral("JL. RAYA CANDI NO. 12");
    return p;
}

// Gives the account printed on the receipt. With jenis "B" the record shows the bank, "BCA"
// becoming "Bank BCA"; with "K" the bank and the account number stay empty.
Rekening rekening(const QString &jenis = QStringLiteral("B"))
{
    Rekening r;
    r.id = QStringLiteral("4");
    r.nama = QStringLiteral("BCA");
    r.nomor = QStringLiteral("4681203357");
    r.jenis = jenis;
    r.keterangan = QStringLiteral("a.n. PT Kencana Raya Sejahtera");
    return r;
}

// Runs a command line tool and returns its standard output followed by its error output, so a
// message is found whichever stream it went to.
QByteArray jalankan(const QString &alat, const QStringList &argumen, int *kode = nullptr)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(alat), argumen);
    // A tool that does not start or runs past 60 seconds gives an empty result and leaves kode
    // untouched, so the caller must preset kode to a value that means failure.
    if (!p.waitForFinished(60000))
        return {};
    if (kode)
        *kode = p.exitCode();
    return p.readAllStandardOutput() + p.readAllStandardError();
}

} // namespace

// The cases keep no state in the object, so each can be run alone.
class KwitansiBfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bidang()
    {
        const DataKwitansi d = DataKwitansi::bookingFee(terima(), std::nullopt, proyek(), rekening());
        QCOMPARE(d.nomor(), QStringLiteral("KWT-00044"));
        QCOMPARE(d.tanggal().date(), QDate(2026, 3, 5));
        QCOMPARE(d.nama(), QStringLiteral("Mega Susanti"));
        QCOMPARE(d.jumlah(), 5000000);
        // A note naming the payer is the purpose as it is.
        QCOMPARE(d.guna(), QStringLiteral("BOOKING FEE , Unit : B-02 Tipe 36/72 Cluster: ANGGREK, a/n Mega Susanti"));
        QCOMPARE(d.jenis(), QStringLiteral("Booking Fee"));
        QCOMPARE(d.noSpkp(), QStringLiteral("BK/GAR/0004"));
        QCOMPARE(d.metode(), QStringLiteral("TRANSFER"));
        QCOMPARE(d.kasir(), QStringLiteral("kasir"));
        QCOMPARE(d.namaProyek(), QStringLiteral("Griya Asri"));
        QCOMPARE(d.namaBank(), QStringLiteral("BCA"));
        QCOMPARE(d.bank(), QStringLiteral("Bank BCA"));
    }

    // No receipt number: the proof number; no date: now; terima_bf when trmb_nom is below 1; a
    // note without " a/n " composes the purpose; without a project its listed name.
    void cadangan()
    {
        // The second of slack lets the default date pass even if it were cut to whole seconds.
        const QDateTime sebelum = QDateTime::currentDateTime().addSecs(-1);
        const DataKwitansi d = DataKwitansi::bookingFee(
            terima("{'kui_no':'','trmb_tgl':'','trmb_nom':'0','terima_bf':'3000000','trmb_ket':'UTJ B-02'}"),
            std::nullopt, std::nullopt, rekening(QStringLiteral("K")));
        QCOMPARE(d.nomor(), QStringLiteral("BKM/GAR/0001"));
        QVERIFY(d.tanggal() >= sebelum);
        QCOMPARE(d.jumlah(), 3000000);
        // Only parts of the composed purpose are checked, so its exact wording may change without
        // breaking this case.
        QVERIFY2(d.guna().contains(QStringLiteral("BOOKING FEE")), qPrintable(d.guna()));
        QVERIFY(d.guna().contains(QStringLiteral("Mega Susanti")));
        QCOMPARE(d.keterangan(), QStringLiteral("UTJ B-02"));
        QCOMPARE(d.namaProyek(), QStringLiteral("Griya Asri Residence"));
        // A cash account prints no bank lines.
        QCOMPARE(d.bank(), QString());
        QCOMPARE(d.noRekening(), QString());
    }

    void pdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("qpdf atau pdftotext tidak terpasang");
        // The empty kui_no makes the number fall back to "BKM/GAR/0001", whose slashes must become
        // underscores in the file name; left in, they would point to folders that do not exist in
        // the temporary directory.
        const DataKwitansi d = DataKwitansi::bookingFee(terima("{'kui_no':''}"), std::nullopt, proyek(), rekening());
        // Deletes the folder and the PDF when it goes out of scope, so it has to outlive both tool
        // runs.
        QTemporaryDir dir;
        const QString path = dir.filePath(d.namaFile());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kuitansi No _ BKM_GAR_0001.pdf"));
        QVERIFY(uji::tulisFile(
            path, tunggu(buatKwitansiPdf(d, QStringLiteral("Rina"), {LembarKwitansi::konsumen}, TataCetak()))));
        // Stays -1 when qpdf does not finish, so an empty output is not mistaken for a passed
        // check.
        int kode = -1;
        const QByteArray cek = jalankan(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &kode);
        // The exit code and the text are both tested, and qpdf's own output becomes the failure
        // message.
        QVERIFY2(kode == 0 && !cek.contains("WARNING"), cek.constData());
        // Whitespace is removed from both the page text and the expected text, because pdftotext
        // may break a line or space words differently from the source. "Lima Juta Rupiah" is thus
        // searched as "LimaJutaRupiah".
        static const QRegularExpression spasi(QStringLiteral("\\s+"));
        // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
        const QString isi =
            QString::fromUtf8(jalankan(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})).remove(spasi);
        for (const QString &a :
             {QStringLiteral("BKM/GAR/0001"), QStringLiteral("Mega Susanti"), QStringLiteral("Lima Juta Rupiah"),
              QStringLiteral("Booking Fee"), QStringLiteral("4681203357")})
            QVERIFY2(isi.contains(QString(a).remove(spasi)), qPrintable(a + QStringLiteral(" | ") + isi));
    }
};

QTEST_MAIN(KwitansiBfTest)
#include "kwitansi_bf_test.moc"
