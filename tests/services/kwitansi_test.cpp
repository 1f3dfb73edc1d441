/*
 * Checks the receipt code from input to printed page: reading a print layout from JSON, fitting
 * receipts on paper, choosing a letterhead, building a record from a payment, and writing the PDF.
 * Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per row. The
 * helpers in the unnamed namespace build a valid payment, project, account or record, so a test
 * states only what differs. PDF tests read the finished bytes back with QPdfDocument, and one of
 * them also uses qpdf and pdftotext where they are installed. The test class holds no data
 * members, so nothing is passed from one slot to another.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include "build_config.h"
#include "models/bayar.h"
#include "services/kwitansi.h"
#include "services/kwitansi_halaman.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

// Test tables store cells by metatype, so both enums are declared here, ahead of the addColumn and
// QFETCH calls that use them.
Q_DECLARE_METATYPE(KertasKwitansi)
Q_DECLARE_METATYPE(GayaKwitansi)

namespace {

// Expected letterhead texts are read from the build constants in bangun, not written out here, so
// the checks follow whatever values the build is configured with.
QString dariBangun(const char *teks)
{
    return QString::fromUtf8(teks);
}

// A filled record for the tests that skip the payment step. Style and logo are left at their
// defaults, and the PDF tests search for these exact texts, so changing a value here means
// changing those expectations too.
DataKwitansi::Isian isianContoh()
{
    DataKwitansi::Isian i;
    i.nomor = QStringLiteral("00042/KWT-BPM/III/24");
    i.tanggal = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    i.nama = QStringLiteral("Budi Santoso");
    // Whole rupiah: the page shows this as "Rp. 1.250.000,00" and spells it out in words.
    i.jumlah = 1'250'000;
    i.guna = QStringLiteral("UANG MUKA - 36 - E-07 a/n Budi Santoso");
    i.kodeProyek = QStringLiteral("BPM");
    i.namaProyek = QStringLiteral("Bukit Permata");
    i.kota = QStringLiteral("Malang");
    i.alamat = QStringLiteral("Ruko Bukit Permata Blok R-3, Jl. Raya Tlogomas, Malang");
    i.telepon = QStringLiteral("0812-3300-4517");
    // Stands without "a.n.", since the form prints its own "A/N " before it.
    i.atasNama = QStringLiteral("PT Kencana Raya Sejahtera");
    i.bank = QStringLiteral("Bank BTN KC Malang");
    i.noRekening = QStringLiteral("0023456789");
    return i;
}

// Makes a payment from a complete row and then lays the given pairs over it. A pair replaces the
// value under its key, so {"kui_no", ""} gives a payment with an empty receipt number and
// everything else intact. Values are text, even the total, which has to come out as the number
// 1250000; the customer name is padded to show that it is trimmed.
PembayaranKonsumen bayarDengan(std::initializer_list<std::pair<const char *, boost::json::value>> ubah)
{
    boost::json::object o{{"cinv_byr_id", "86001"},
                          {"cinv_byr_no", "BM/BPM/0001"},
                          {"kui_no", "KWT/BPM/0001"},
                          {"cinv_byr_tgl", "2024-03-05"},
                          {"cus_nm", " Budi Santoso "},
                          {"no_unit", "E-07"},
                          {"sprop_type", "36"},
                          {"metode_bayar", "Transfer"},
                          {"arkon_no", "KTR/BPM/0003"},
                          {"usr_nm", "kasir"},
                          {"total", "1250000"},
                          {"cinv_byr_ket", "Uang Muka *KTR/BPM/0003*Bukit Permata - 36 - E-07 a/n Budi Santoso"}};
    // The list gives constant access to its pairs, so each value is copied into the row.
    for (const auto &[k, v] : ubah)
        o[k] = v;
    return PembayaranKonsumen(Baris::dari(std::move(o)));
}

// The defaults use the raw spelling of stored data, a "Kota " prefix and a capitalised address,
// because tidying these up is part of what the payment tests check.
Proyek proyek(const QString &kode, const QString &nama, const QString &kota = QStringLiteral("Kota Malang"),
              const QString &alamat = QStringLiteral("JL. RAYA TLOGOMAS NO. 45"))
{
    Proyek p;
    p.id = QStringLiteral("17");
    p.kode = kode;
    p.nama = nama;
    p.kota = kota;
    p.alamat = alamat;
    return p;
}

// The default kind "B" makes an account whose details are printed; kind "K" is what the cash row
// passes to have them left out.
Rekening rekening(const QString &nama, const QString &nomor, const QString &jenis = QStringLiteral("B"),
                  const QString &pemilik = QStringLiteral("a.n. PT Kencana Raya Sejahtera"))
{
    Rekening r;
    r.id = QStringLiteral("4");
    r.nama = nama;
    r.nomor = nomor;
    r.jenis = jenis;
    r.keterangan = pemilik;
    return r;
}

// Encodes a plain coloured rectangle as PNG in memory. Two calls must give equal bytes, because
// one test compares the logo stored in a record with a fresh call.
QByteArray logoPng()
{
    QImage g(120, 60, QImage::Format_RGB32);
    g.fill(QColor(0x28, 0x35, 0x93));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    g.save(&b, "PNG");
    return bytes;
}

// Opens PDF bytes for reading back. The document reads from the buffer for as long as it is open,
// so the buffer is declared first and therefore destroyed last; swapping the two members would
// leave the document with a dead device.
struct Pdf {
    QBuffer buffer;
    QPdfDocument dok;
    explicit Pdf(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        dok.load(&buffer);
    }
    // Line breaks and runs of spaces collapse to one space, so a test can look for a phrase even
    // where the page wraps it.
    QString teks(int halaman) { return dok.getAllText(halaman).text().simplified(); }
    // In points, 72 to the inch, which is why expected sizes in millimetres are multiplied by 72 /
    // 25.4.
    QSizeF ukuran(int halaman) { return dok.pagePointSize(halaman); }
};

// Runs a tool of poppler or qpdf; nothing when it is not installed.
std::optional<QString> alat(const QString &program, const QStringList &argumen, int *kode = nullptr)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, argumen);
    // A tool that fails to start or runs longer than a minute also gives nothing, so callers treat
    // it like one that is not installed.
    if (!p.waitForFinished(60000))
        return std::nullopt;
    // Written only after the tool has finished; otherwise the caller's starting value stays.
    if (kode)
        *kode = p.exitCode();
    // Standard output comes first, then the error stream, so a message is found whichever of the
    // two the tool writes it to.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Qt's PDF writer gives pages whole points: 595.28 × 419.53 becomes 595 × 420.
bool dekat(const QSizeF &a, const QSizeF &b)
{
    // Half a point is the most that rounding to whole points can shift a side: 419.53 to 420 is
    // off by 0.47, and 595.28 to 595 by 0.28.
    return std::abs(a.width() - b.width()) <= 0.5 && std::abs(a.height() - b.height()) <= 0.5;
}

} // namespace

// The private slots are the tests, found through the meta-object; a slot moved out of this section
// would no longer run.
class KwitansiTest : public QObject {
    Q_OBJECT

private slots:
    // Columns hold the JSON text and the four values expected from it. What cannot be used falls
    // back to the defaults bawaan, 1, 210 and 297, each value on its own, so one bad entry does
    // not spoil the others.
    void tataDariJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<KertasKwitansi>("kertas");
        QTest::addColumn<int>("per");
        QTest::addColumn<double>("lebar");
        QTest::addColumn<double>("tinggi");
        QTest::newRow("tersimpan") << "{\"kertas\":\"continuousSetengah\",\"per\":2,\"lebar\":100,\"tinggi\":150}"
                                   << KertasKwitansi::continuousSetengah << 2 << 100.0 << 150.0;
        // The two kinds of limit differ: a count of 7, even given as text, is pulled down to 3,
        // while a width of 20 is outside 50 to 1000 and is replaced by 210, not raised to 50.
        QTest::newRow("teks dan batas") << "{\"kertas\":\"x\",\"per\":\"7\",\"lebar\":\"20\"}" << KertasKwitansi::bawaan
                                        << 3 << 210.0 << 297.0;
        // Both ends of the size range, 50 and 1000, are still accepted, and a count of -4 is
        // raised to 1.
        QTest::newRow("ujung ukuran") << "{\"kertas\":\"custom\",\"per\":\"-4\",\"lebar\":\"50\",\"tinggi\":1000}"
                                      << KertasKwitansi::custom << 1 << 50.0 << 1000.0;
        // Just past either end the default size returns: 49.99 gives 210 and 1000.5 gives 297.
        QTest::newRow("di luar ukuran") << "{\"kertas\":\"custom\",\"lebar\":49.99,\"tinggi\":1000.5}"
                                        << KertasKwitansi::custom << 1 << 210.0 << 297.0;
        // A count written as a JSON decimal is not taken as an integer, even when it is whole, so
        // 2.0 gives the default 1.
        QTest::newRow("per desimal") << "{\"kertas\":\"a4\",\"per\":2.0}" << KertasKwitansi::a4 << 1 << 210.0 << 297.0;
        // Digits in text that overflow an integer count as unreadable and give 1. The next row's
        // number still fits in 64 bits, so it is read and limited to 3.
        QTest::newRow("per raksasa") << "{\"kertas\":\"a4\",\"per\":\"99999999999999999999999\"}" << KertasKwitansi::a4
                                     << 1 << 210.0 << 297.0;
        QTest::newRow("per besar") << "{\"kertas\":\"a4\",\"per\":9223372036854775807}" << KertasKwitansi::a4 << 3
                                   << 210.0 << 297.0;
        // Paper names are case-sensitive, a boolean is no count, and text spelling a non-finite
        // number is no size.
        QTest::newRow("bukan angka") << "{\"kertas\":\"A4\",\"per\":true,\"lebar\":\"NaN\",\"tinggi\":\"Infinity\"}"
                                     << KertasKwitansi::bawaan << 1 << 210.0 << 297.0;
        QTest::newRow("objek di dalam") << "{\"kertas\":{\"a\":1},\"per\":[2],\"lebar\":{\"x\":100},\"tinggi\":null}"
                                        << KertasKwitansi::bawaan << 1 << 210.0 << 297.0;
        // The paper name is matched without trimming, so " a4" is unknown, whereas the count " 2 "
        // is trimmed and read as 2.
        QTest::newRow("nama tidak persis")
            << "{\"kertas\":\" a4\",\"per\":\" 2 \"}" << KertasKwitansi::bawaan << 2 << 210.0 << 297.0;
        // A root that is not an object gives the full set of defaults and does not throw.
        QTest::newRow("bukan objek") << "\"a4\"" << KertasKwitansi::bawaan << 1 << 210.0 << 297.0;
        QTest::newRow("daftar") << "[{\"kertas\":\"a4\"}]" << KertasKwitansi::bawaan << 1 << 210.0 << 297.0;
    }
    void tataDariJson()
    {
        QFETCH(QString, json);
        // The text goes through the real parser, so number kinds such as 2.0 against 2 reach
        // dariJson as they would from stored JSON.
        const TataCetak t = TataCetak::dariJson(boost::json::parse(json.toStdString()));
        QTEST(t.kertas(), "kertas");
        QTEST(t.perHalaman(), "per");
        QTEST(t.lebarMm(), "lebar");
        QTEST(t.tinggiMm(), "tinggi");
    }

    void tataJsonBolakBalik()
    {
        // The width 100.5 has a fraction, so a size stored as a whole number would fail the round
        // trip below.
        const TataCetak t(KertasKwitansi::custom, 2, 100.5, 200);
        const boost::json::object o = t.toJson();
        QCOMPARE(o.at("kertas").as_string(), "custom");
        QCOMPARE(o.at("per").as_int64(), 2);
        QCOMPARE(TataCetak::dariJson(o), t);
        // A long text in place of a value is not read.
        const std::string panjang(100'000, '7');
        QCOMPARE(TataCetak::dariJson(boost::json::object{{"per", panjang}, {"lebar", panjang}}), TataCetak());
        // salin replaces what it is given; the count stays within 1..3.
        QCOMPARE(t.salin({.perHalaman = 5}), TataCetak(KertasKwitansi::custom, 3, 100.5, 200));
        // Only the named fields change: the count 2 and the width 100.5 survive while paper and
        // height are replaced.
        QCOMPARE(t.salin({.kertas = KertasKwitansi::a5, .tinggiMm = 150.0}),
                 TataCetak(KertasKwitansi::a5, 2, 100.5, 150));
        // Spells out the defaults that the fallback rows of tataDariJson rely on.
        QCOMPARE(TataCetak(), TataCetak(KertasKwitansi::bawaan, 1, 210, 297));
    }

    // Each row gives a style and a layout, then the page in points, the scale as a rounded
    // percentage and the summary line expected from them.
    void susun_data()
    {
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<KertasKwitansi>("kertas");
        QTest::addColumn<int>("per");
        QTest::addColumn<double>("lebarMm");
        QTest::addColumn<double>("tinggiMm");
        QTest::addColumn<QSizeF>("halaman");
        QTest::addColumn<int>("persen");
        QTest::addColumn<QString>("ringkas");
        // A4 upright, and A5 lying on its side, which is the kavera style's own page.
        const QSizeF a4(595.28, 841.89), a5m(595.28, 419.53);
        // On default paper with one receipt the page takes the style's own size, and the summary
        // leaves out the scale.
        QTest::newRow("kavera bawaan") << GayaKwitansi::kavera << KertasKwitansi::bawaan << 1 << 210.0 << 297.0 << a5m
                                       << 100 << "210 × 148 mm mendatar · 1 kwitansi per halaman";
        QTest::newRow("bca bawaan") << GayaKwitansi::bca << KertasKwitansi::bawaan << 1 << 210.0 << 297.0 << a4 << 100
                                    << "210 × 297 mm tegak · 1 kwitansi per halaman";
        // A single kavera receipt turns A4 on its side; from two receipts on, the sheet stays
        // upright and they share its height.
        QTest::newRow("kavera a4 1") << GayaKwitansi::kavera << KertasKwitansi::a4 << 1 << 210.0 << 297.0
                                     << a4.transposed() << 100 << "A4 mendatar · 1 kwitansi per halaman · ukuran 100%";
        // Two kavera receipts fit at full size, as 2 × 419.53 = 839.06 is within the 841.89 points
        // of the sheet.
        QTest::newRow("kavera a4 2") << GayaKwitansi::kavera << KertasKwitansi::a4 << 2 << 210.0 << 297.0 << a4 << 100
                                     << "A4 tegak · 2 kwitansi per halaman · ukuran 100%";
        // Each receipt gets 841.89 / 3 = 280.63 points of height, and 280.63 / 419.53 is 0.669,
        // hence 67%.
        QTest::newRow("kavera a4 3") << GayaKwitansi::kavera << KertasKwitansi::a4 << 3 << 210.0 << 297.0 << a4 << 67
                                     << "A4 tegak · 3 kwitansi per halaman · ukuran 67%";
        QTest::newRow("bca a4 2") << GayaKwitansi::bca << KertasKwitansi::a4 << 2 << 210.0 << 297.0 << a4 << 88
                                  << "A4 tegak · 2 kwitansi per halaman · ukuran 88%";
        QTest::newRow("bca a4 3") << GayaKwitansi::bca << KertasKwitansi::a4 << 3 << 210.0 << 297.0 << a4 << 58
                                  << "A4 tegak · 3 kwitansi per halaman · ukuran 58%";
        // The form is 9.5 × 72 = 684 by 5.5 × 72 = 396 points. Height is the tighter side: 396 /
        // 419.53 gives 94%.
        QTest::newRow("kavera continuous ½") << GayaKwitansi::kavera << KertasKwitansi::continuousSetengah << 1 << 210.0
                                             << 297.0 << QSizeF(684, 396) << 94
                                             << "Continuous ½ (9,5\" × 5,5\") mendatar · 1 kwitansi per halaman · "
                                                "ukuran 94%";
        // Default paper switches to A4 once a sheet carries more than one receipt, with the same
        // result as asking for A4.
        QTest::newRow("bawaan 3") << GayaKwitansi::kavera << KertasKwitansi::bawaan << 3 << 210.0 << 297.0 << a4 << 67
                                  << "A4 tegak · 3 kwitansi per halaman · ukuran 67%";
        // A custom size keeps the orientation it was given, although kavera is a wide form. Width
        // then decides the scale: 283.46 / 595.28 is 48%.
        QTest::newRow("custom tidak diputar") << GayaKwitansi::kavera << KertasKwitansi::custom << 1 << 100.0 << 200.0
                                              << QSizeF(100 * 72 / 25.4, 200 * 72 / 25.4) << 48
                                              << "100 × 200 mm tegak · 1 kwitansi per halaman · ukuran 48%";
        // The summary rounds 210.5 up to 211 and 148.4 down to 148, but the page keeps the exact
        // size. The paper is slightly larger than the form, and the scale still stops at 100%.
        QTest::newRow("custom setengah dibulatkan") << GayaKwitansi::tarvel << KertasKwitansi::custom << 1 << 210.5
                                                    << 148.4 << QSizeF(210.5 * 72 / 25.4, 148.4 * 72 / 25.4) << 100
                                                    << "211 × 148 mm mendatar · 1 kwitansi per halaman · ukuran 100%";
        // A size that is not a number or is negative is replaced by 210 and 297 in the constructor
        // path too, not just when reading JSON.
        QTest::newRow("custom tak terbaca")
            << GayaKwitansi::kavera << KertasKwitansi::custom << 1 << qQNaN() << -5.0 << QSizeF(595.28, 841.89) << 100
            << "210 × 297 mm tegak · 1 kwitansi per halaman · ukuran 100%";
        // Half of 792 is 396 points per receipt, so height again sets 396 / 419.53, or 94%; the
        // width of 612 would have allowed full size.
        QTest::newRow("letter 2") << GayaKwitansi::tarvel << KertasKwitansi::letter << 2 << 210.0 << 297.0
                                  << QSizeF(612, 792) << 94 << "Letter tegak · 2 kwitansi per halaman · ukuran 94%";
    }
    void susun()
    {
        QFETCH(GayaKwitansi, gaya);
        QFETCH(KertasKwitansi, kertas);
        QFETCH(int, per);
        QFETCH(double, lebarMm);
        QFETCH(double, tinggiMm);
        QFETCH(QSizeF, halaman);
        const TataCetak tata(kertas, per, lebarMm, tinggiMm);
        const SusunanCetak s = susunTataCetak(gaya, tata);
        // A hundredth of a point absorbs the difference between sizes worked out from millimetres
        // and the two-decimal figures in the table; 210 mm is 595.2756 points.
        QVERIFY2(std::abs(s.halaman.width() - halaman.width()) < 0.01 &&
                     std::abs(s.halaman.height() - halaman.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 × %2").arg(s.halaman.width()).arg(s.halaman.height())));
        // Receipts are only ever shrunk to fit, not enlarged to fill a bigger sheet.
        QVERIFY(s.skala <= 1);
        QTEST(int(std::lround(s.skala * 100)), "persen");
        QTEST(ringkasTataCetak(gaya, tata), "ringkas");
    }

    // Rows pair a project's code and name with the letterhead they must select. Empty cells matter
    // as well: they show which parts a letterhead leaves unset.
    void kop_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<QString>("alamat");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("noRekening");
        QTest::addColumn<QString>("cabang");
        const QString kaveraKode = dariBangun(bangun::kopKaveraKode);
        // The code alone decides here, whatever the project is called.
        QTest::newRow("kode kavera") << kaveraKode << "Nama Apa Pun" << GayaKwitansi::kavera
                                     << dariBangun(bangun::kopKaveraAlamat) << ""
                                     << "" << dariBangun(bangun::kopKaveraCabang);
        // A lower-case code with digits after it still selects this letterhead, which uses the
        // tarvel style but has an account number of its own.
        QTest::newRow("kode KWL") << "kwl02"
                                  << "Griya Lain" << GayaKwitansi::tarvel << dariBangun(bangun::kopKwlAlamat)
                                  << dariBangun(bangun::kopKwlJudul).toUpper() << dariBangun(bangun::kopKwlRekening)
                                  << "";
        // With a code that says nothing, a word inside the name decides, and its case does not
        // matter.
        QTest::newRow("kata KWL") << "XYZ"
                                  << QStringLiteral("Taman %1 Indah").arg(dariBangun(bangun::kwlKata).toLower())
                                  << GayaKwitansi::tarvel << dariBangun(bangun::kopKwlAlamat)
                                  << dariBangun(bangun::kopKwlJudul).toUpper() << dariBangun(bangun::kopKwlRekening)
                                  << "";
        QTest::newRow("tarvel") << "TRV"
                                << "Perumahan Tarvel Asri" << GayaKwitansi::tarvel
                                << dariBangun(bangun::kopTarvelAlamat) << dariBangun(bangun::kopTarvelJudul).toUpper()
                                << "" << dariBangun(bangun::kopTarvelCabang);
        // Unlike the tarvel-style titles, this one is expected exactly as configured, not turned
        // to capitals.
        QTest::newRow("bca") << "ABC" << QStringLiteral("Perum %1 Baru").arg(dariBangun(bangun::kopBcaKata).toLower())
                             << GayaKwitansi::bca << "" << dariBangun(bangun::kopBcaJudul) << ""
                             << "";
        // With no match the style is kavera and the letterhead texts stay empty.
        QTest::newRow("lainnya") << "PNG"
                                 << "Permata Niaga" << GayaKwitansi::kavera << ""
                                 << ""
                                 << ""
                                 << "";
        // The code is tried before the name: a name that would select tarvel loses to the kavera
        // code.
        QTest::newRow("kode kavera dahulu")
            << kaveraKode << "Tarvel" << GayaKwitansi::kavera << dariBangun(bangun::kopKaveraAlamat) << ""
            << "" << dariBangun(bangun::kopKaveraCabang);
    }
    void kop()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        const KopKuitansi k = KopKuitansi::untuk(proyek(kode, nama));
        QTEST(k.gaya, "gaya");
        QTEST(k.alamat, "alamat");
        QTEST(k.judul, "judul");
        QTEST(k.noRekening, "noRekening");
        QTEST(k.cabang, "cabang");
        // No project at all gives the same letterhead as a default-constructed one.
        QCOMPARE(KopKuitansi::untuk(std::nullopt), KopKuitansi());
    }

    // Follows one payment with project, logo and bank account through to each field of the record,
    // including those that must stay empty.
    void pembayaranDenganProyek()
    {
        const QString kode = dariBangun(bangun::kopKaveraKode);
        const DataKwitansi d =
            DataKwitansi::pembayaran(bayarDengan({}), logoPng(), proyek(kode, QStringLiteral(" Bukit Permata ")),
                                     rekening(QStringLiteral("BTN"), QStringLiteral("0023456789012345")));
        // The receipt number kui_no is preferred; the payment number is used only when it is
        // empty, as the next test shows.
        QCOMPARE(d.nomor(), QStringLiteral("KWT/BPM/0001"));
        // The row holds just a date, so the time of day is midnight.
        QCOMPARE(d.tanggal(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(d.nama(), QStringLiteral("Budi Santoso"));
        QCOMPARE(d.jumlah(), 1'250'000);
        // The note has a "*": the purpose is composed.
        QCOMPARE(d.guna(), QStringLiteral("UANG MUKA - 36 - E-07 a/n Budi Santoso"));
        QCOMPARE(d.jenis(), QStringLiteral("Uang Muka"));
        QCOMPARE(d.blok(), QStringLiteral("E-07"));
        QCOMPARE(d.tipe(), QStringLiteral("36"));
        QCOMPARE(d.noSpkp(), QStringLiteral("KTR/BPM/0003"));
        QCOMPARE(d.metode(), QStringLiteral("Transfer"));
        QCOMPARE(d.kasir(), QStringLiteral("kasir"));
        QCOMPARE(d.keterangan(), QStringLiteral("Uang Muka *KTR/BPM/0003*Bukit Permata - 36 - E-07 a/n Budi Santoso"));
        QCOMPARE(d.kodeProyek(), kode);
        QCOMPARE(d.namaProyek(), QStringLiteral("Bukit Permata"));
        QCOMPARE(d.kota(), QStringLiteral("Malang"));
        QCOMPARE(d.alamat(), dariBangun(bangun::kopKaveraAlamat));
        QCOMPARE(d.telepon(), dariBangun(bangun::kopKaveraTelp));
        QCOMPARE(d.namaBank(), QStringLiteral("BTN"));
        QCOMPARE(d.atasNama(), QStringLiteral("a.n. PT Kencana Raya Sejahtera"));
        // Composed as "Bank", the account's name and the letterhead's branch; namaBank above keeps
        // the bare name.
        QCOMPARE(d.bank(), QStringLiteral("Bank BTN ") + dariBangun(bangun::kopKaveraCabang));
        // The kavera style groups sixteen digits as 5.2.2.6.1.
        QCOMPARE(d.noRekening(), QStringLiteral("00234.56.78.901234.5"));
        QCOMPARE(d.gaya(), GayaKwitansi::kavera);
        QCOMPARE(d.judul(), QString());
        // The logo bytes are carried over unchanged; decoding waits until the page is drawn.
        QCOMPARE(d.logo(), std::optional<QByteArray>(logoPng()));
        QCOMPARE(d.perusahaan(), QString());
        // A payment row does not supply the sending bank or the transfer date; they are added
        // afterwards through salin.
        QCOMPARE(d.bankPengirim(), QString());
        QCOMPARE(d.tanggalTransfer(), std::nullopt);
        // The label joins the code and the capitalised name with a hyphen.
        QCOMPARE(d.labelProyek(), kode + QStringLiteral("-BUKIT PERMATA"));
    }

    // Three ways to end up without bank details: no account, an account of kind "K" whatever its
    // name, and an account named "kas" in lower case although its kind is "B".
    void pembayaranTanpaProyek_data()
    {
        QTest::addColumn<bool>("adaRekening");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("jenis");
        QTest::newRow("tanpa rekening") << false << ""
                                        << "";
        QTest::newRow("kas jenis K") << true << "Mandiri"
                                     << "K";
        QTest::newRow("kas nama") << true << "kas"
                                  << "B";
    }
    void pembayaranTanpaProyek()
    {
        QFETCH(bool, adaRekening);
        QFETCH(QString, bank);
        QFETCH(QString, jenis);
        const std::optional<Rekening> r =
            adaRekening ? std::optional(rekening(bank, QStringLiteral("123"), jenis)) : std::nullopt;
        // Also empties the receipt number and breaks the date, to exercise both fallbacks in the
        // same call.
        const DataKwitansi d = DataKwitansi::pembayaran(
            bayarDengan({{"kui_no", ""}, {"cinv_byr_tgl", "bukan tanggal"}}), std::nullopt, std::nullopt, r);
        QCOMPARE(d.nomor(), QStringLiteral("BM/BPM/0001"));
        // An unreadable date becomes the current time. The minute of slack covers the time between
        // building the record and this check.
        QVERIFY(std::abs(d.tanggal().secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(d.gaya(), GayaKwitansi::kavera);
        QCOMPARE(d.kodeProyek(), QString());
        QCOMPARE(d.namaProyek(), QString());
        QCOMPARE(d.kota(), QString());
        QCOMPARE(d.alamat(), QString());
        QCOMPARE(d.telepon(), QString());
        QCOMPARE(d.namaBank(), QString());
        QCOMPARE(d.atasNama(), QString());
        QCOMPARE(d.bank(), QString());
        QCOMPARE(d.noRekening(), QString());
        QCOMPARE(d.labelProyek(), QString());
    }

    void pembayaranLainnya()
    {
        // Without a letterhead of its own: the project's city and address.
        const Proyek biasa = proyek(QStringLiteral("PNG"), QStringLiteral("Permata Niaga"),
                                    QStringLiteral("KOTA SURABAYA"), QStringLiteral("JL. KENJERAN NO. 210"));
        // A note with " a/n " and no "*" is used word for word as the purpose. The date comes in
        // the second accepted spelling, with a month name.
        const DataKwitansi d = DataKwitansi::pembayaran(
            bayarDengan({{"cinv_byr_ket", "Titip bayar a/n Bapak Ahmad"}, {"cinv_byr_tgl", "05-Mar-2024"}}),
            std::nullopt, biasa, rekening(QStringLiteral("BCA"), QStringLiteral("4681203357")));
        QCOMPARE(d.guna(), QStringLiteral("Titip bayar a/n Bapak Ahmad"));
        QCOMPARE(d.jenis(), bayarDengan({{"cinv_byr_ket", "Titip bayar a/n Bapak Ahmad"}}).untuk());
        QCOMPARE(d.tanggal().date(), QDate(2024, 3, 5));
        // "KOTA SURABAYA" loses its prefix and its capitals; the address below gets the same
        // change of case.
        QCOMPARE(d.kota(), QStringLiteral("Surabaya"));
        QCOMPARE(d.alamat(), QStringLiteral("Jl. Kenjeran No. 210"));
        QCOMPARE(d.telepon(), QString());
        // Without a branch the text ends after the bank's name.
        QCOMPARE(d.bank(), QStringLiteral("Bank BCA"));
        // Ten digits are left ungrouped; grouping is shown here for sixteen-digit numbers.
        QCOMPARE(d.noRekening(), QStringLiteral("4681203357"));
        // A note without " a/n " and without a purpose: the kind reads "PEMBAYARAN".
        const DataKwitansi kosong =
            DataKwitansi::pembayaran(bayarDengan({{"cinv_byr_ket", ""}}), std::nullopt, biasa, std::nullopt);
        // The kind is stored in title case, while the composed purpose puts it in capitals before
        // type, unit and customer.
        QCOMPARE(kosong.jenis(), QStringLiteral("Pembayaran"));
        QCOMPARE(kosong.guna(), QStringLiteral("PEMBAYARAN - 36 - E-07 a/n Budi Santoso"));

        // The KWL letterhead brings its own account and city; its number is printed as set.
        const DataKwitansi kwl = DataKwitansi::pembayaran(
            bayarDengan({}), std::nullopt, proyek(QStringLiteral("KWL"), QStringLiteral("Kirana")),
            rekening(QStringLiteral("BTN"), QStringLiteral("0023456789012345")));
        QCOMPARE(kwl.gaya(), GayaKwitansi::tarvel);
        QCOMPARE(kwl.kota(), dariBangun(bangun::kopKwlKota));
        QCOMPARE(kwl.atasNama(), dariBangun(bangun::kopKwlAtasNama));
        QCOMPARE(kwl.bank(), dariBangun(bangun::kopKwlBank));
        QCOMPARE(kwl.noRekening(), dariBangun(bangun::kopKwlRekening));
        // The account's own name is still recorded, even though the printed bank line comes from
        // the letterhead.
        QCOMPARE(kwl.namaBank(), QStringLiteral("BTN"));
        QCOMPARE(kwl.judul(), dariBangun(bangun::kopKwlJudul).toUpper());

        // The tarvel style groups sixteen digits 5.2.2.7 and appends its branch words.
        const DataKwitansi tarvel = DataKwitansi::pembayaran(
            bayarDengan({}), std::nullopt, proyek(QStringLiteral("TRV"), QStringLiteral("Tarvel")),
            rekening(QStringLiteral("BTN"), QStringLiteral("0023456789012345")));
        QCOMPARE(tarvel.noRekening(), QStringLiteral("00234.56.78.9012345"));
        QCOMPARE(tarvel.bank(), QStringLiteral("Bank BTN ") + dariBangun(bangun::kopTarvelCabang));
    }

    // Receipt numbers contain characters that file names cannot hold; each row gives a number and
    // the file name it must become.
    void salinDanNamaFile_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("berkas");
        QTest::newRow("garis miring") << "001/KWT-ABC/IV/24"
                                      << "Kuitansi No _ 001_KWT-ABC_IV_24.pdf";
        // A whole run of such characters turns into one underscore: the nine between A and B leave
        // "A_B".
        QTest::newRow("deretan") << "A:/\\*?\"<>|B"
                                 << "Kuitansi No _ A_B.pdf";
        QTest::newRow("polos") << "00042"
                               << "Kuitansi No _ 00042.pdf";
    }
    // The Kavera receipt's two notes stand apart (further than the lines of one note), with or
    // without the office phone and the account holder, and still fit their box.
    void catatanKaveraTerpisah_data()
    {
        QTest::addColumn<QString>("telepon");
        QTest::addColumn<QString>("atasNama");
        QTest::newRow("lengkap") << "0812-3300-4517"
                                 << "PT Kencana Raya Sejahtera";
        // An empty phone shortens the notes, which must not pull the second one up against the
        // first.
        QTest::newRow("tanpa telepon") << ""
                                       << "PT Kencana Raya Sejahtera";
        // A long account holder makes the notes wrap further, which is the case that tests the
        // height limit.
        QTest::newRow("nama panjang") << "0812-3300-4517"
                                      << "PT Kencana Raya Sejahtera Abadi Makmur Sentosa Jaya Perkasa Nusantara";
    }
    void catatanKaveraTerpisah()
    {
        QFETCH(QString, telepon);
        QFETCH(QString, atasNama);
        DataKwitansi::Isian i = isianContoh();
        i.telepon = telepon;
        i.atasNama = atasNama;
        const kwitansi::CatatanKavera c = kwitansi::catatanKavera(DataKwitansi(i));
        // Guards the distances below: with an empty note the gap would say nothing.
        QVERIFY(c.satu.baris.size() >= 1 && c.dua.baris.size() >= 2);
        // From the bottom of the first note to the top of the second there must be more than the
        // spacing between lines, or the two would read as one paragraph.
        QVERIFY2(c.atasDua - c.satu.tinggi > c.spasi, qPrintable(QString::number(c.atasDua - c.satu.tinggi)));
        QVERIFY(c.skala <= 1);
        // The notes are scaled as one block, so the end of the second, after scaling, must stay
        // within 59 points; the extra 0.01 allows for rounding.
        QVERIFY((c.atasDua + c.dua.tinggi) * c.skala <= 59.01);
    }

    void salinDanNamaFile()
    {
        QFETCH(QString, nomor);
        const DataKwitansi asal(isianContoh());
        // salin returns a changed copy: fields not named in the argument keep their value, and the
        // source record is left alone.
        const DataKwitansi d = asal.salin({.nomor = nomor});
        QTEST(d.namaFile(), "berkas");
        QCOMPARE(d.tanggal(), asal.tanggal());
        QCOMPARE(asal.nomor(), isianContoh().nomor); // the original is unchanged

        const DataKwitansi t = d.salin({.tanggal = QDateTime(QDate(2024, 4, 1), QTime(0, 0)),
                                        .bankPengirim = QStringLiteral("BRI"),
                                        .tanggalTransfer = QDate(2024, 3, 30)});
        QCOMPARE(t.nomor(), d.nomor());
        QCOMPARE(t.tanggal().date(), QDate(2024, 4, 1));
        QCOMPARE(t.bankPengirim(), QStringLiteral("BRI"));
        QCOMPARE(t.tanggalTransfer(), std::optional(QDate(2024, 3, 30)));
        // An absent transfer date keeps the one there is.
        QCOMPARE(t.salin({.nomor = QStringLiteral("1")}).tanggalTransfer(), std::optional(QDate(2024, 3, 30)));
    }

    void labelProyek()
    {
        // Without a code the label is the capitalised name alone, with no leading hyphen.
        DataKwitansi::Isian i = isianContoh();
        i.kodeProyek.clear();
        i.namaProyek = QStringLiteral("Bukit permata");
        QCOMPARE(DataKwitansi(i).labelProyek(), QStringLiteral("BUKIT PERMATA"));
        // Fields are trimmed.
        i.kodeProyek = QStringLiteral(" BPM ");
        QCOMPARE(DataKwitansi(i).labelProyek(), QStringLiteral("BPM-BUKIT PERMATA"));
        // A record named field by field; an empty change is the same record.
        const DataKwitansi singkat({.nomor = QStringLiteral("1"), .namaProyek = QStringLiteral(" Taman ")});
        QCOMPARE(singkat.labelProyek(), QStringLiteral("TAMAN"));
        QCOMPARE(singkat.salin({}), singkat);
        // Fields that are set only through salin take part in equality too.
        QVERIFY(!(singkat.salin({.bankPengirim = QStringLiteral("BRI")}) == singkat));
    }

    // The default copies decide the page counts of the PDF tests that pass an empty list: three
    // for kavera, four for bca.
    void lembar()
    {
        QCOMPARE(lembarBawaan(GayaKwitansi::kavera).size(), 3);
        QCOMPARE(lembarBawaan(GayaKwitansi::bca),
                 (QList<LembarKwitansi>{LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales,
                                        LembarKwitansi::arsip}));
        QCOMPARE(warnaLembar(LembarKwitansi::sales), QStringLiteral("Hijau"));
        QCOMPARE(labelLembar(LembarKwitansi::arsip), QStringLiteral("Arsip"));
        QCOMPARE(labelKertas(KertasKwitansi::continuous), QStringLiteral("Continuous form 9,5\" × 11\""));
        QCOMPARE(namaGaya(GayaKwitansi::tarvel), QStringLiteral("tarvel"));
    }

    // ---- Real documents of the kavera style

    void pdfKavera_data()
    {
        QTest::addColumn<KertasKwitansi>("kertas");
        QTest::addColumn<int>("per");
        QTest::addColumn<int>("lembar");
        QTest::addColumn<int>("halaman");
        QTest::addColumn<QSizeF>("ukuran");
        QTest::addColumn<int>("diAkhir"); // receipts on the last page
        const QSizeF a4(595.28, 841.89);
        // Zero copies means an empty list, which stands for the style's default three, so three
        // pages come out.
        QTest::newRow("tunggal bawaan") << KertasKwitansi::bawaan << 1 << 0 << 3 << QSizeF(595.28, 419.53) << 1;
        QTest::newRow("tunggal lima") << KertasKwitansi::bawaan << 1 << 5 << 5 << QSizeF(595.28, 419.53) << 1;
        QTest::newRow("a4 satu") << KertasKwitansi::a4 << 1 << 3 << 3 << a4.transposed() << 1;
        // Three copies at two to a sheet need two sheets, the second holding one receipt.
        QTest::newRow("bawaan dua") << KertasKwitansi::bawaan << 2 << 3 << 2 << a4 << 1;
        // Five copies at three to a sheet split as 3 + 2.
        QTest::newRow("a4 tiga, lima lembar") << KertasKwitansi::a4 << 3 << 5 << 2 << a4 << 2;
        QTest::newRow("ukuran sendiri") << KertasKwitansi::custom << 1 << 2 << 2
                                        << QSizeF(100 * 72 / 25.4, 200 * 72 / 25.4) << 1;
    }
    void pdfKavera()
    {
        QFETCH(KertasKwitansi, kertas);
        QFETCH(int, per);
        QFETCH(int, lembar);
        QList<LembarKwitansi> daftar;
        // Cycles through the four kinds of copy, so five copies repeat the first kind; repeats are
        // printed, not merged.
        for (int i = 0; i < lembar; ++i)
            daftar.append(LembarKwitansi(i % 4));
        DataKwitansi::Isian isi = isianContoh();
        isi.logo = logoPng();
        const DataKwitansi data(isi);
        // Every row passes 100 × 200 mm, but only the custom paper uses it; the other rows show
        // that it is ignored.
        const QByteArray bytes =
            tunggu(buatKwitansiPdf(data, QStringLiteral("kasir"), daftar, TataCetak(kertas, per, 100, 200)));
        QVERIFY(bytes.startsWith("%PDF"));
        Pdf pdf(bytes);
        QTEST(pdf.dok.pageCount(), "halaman");
        QFETCH(QSizeF, ukuran);
        for (int i = 0; i < pdf.dok.pageCount(); ++i)
            QVERIFY2(dekat(pdf.ukuran(i), ukuran),
                     qPrintable(
                         QStringLiteral("%1: %2 × %3").arg(i).arg(pdf.ukuran(i).width()).arg(pdf.ukuran(i).height())));
        QCOMPARE(pdf.dok.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Kuitansi 00042/KWT-BPM/III/24"));
        QCOMPARE(pdf.dok.metaData(QPdfDocument::MetaDataField::Creator).toString(), QStringLiteral("Lotwise"));
        // The capitalised heading is printed once per receipt, so counting it on the last page
        // gives the number of receipts there.
        QTEST(int(pdf.teks(pdf.dok.pageCount() - 1).count(QStringLiteral("KUITANSI"))), "diAkhir");
        const QString t = pdf.teks(0);
        QVERIFY2(t.contains(QStringLiteral("00042/KWT-BPM/III/24")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Budi Santoso")));

        // The outside tools need a real file; the directory and the file in it go away when the
        // row ends.
        QTemporaryDir dir;
        const QString jalur = dir.filePath(QStringLiteral("k.pdf"));
        QVERIFY(uji::tulisFile(jalur, bytes));
        // Starts at a value that differs from success, so only a finished run of qpdf can make it
        // 0.
        int kode = -1;
        const std::optional<QString> cek = alat(QStringLiteral("qpdf"), {QStringLiteral("--check"), jalur}, &kode);
        if (cek) {
            QCOMPARE(kode, 0);
            QVERIFY2(cek->contains(QStringLiteral("No syntax or stream encoding errors")), qPrintable(*cek));
        }
        // The "-" makes pdftotext write to standard output, which alat returns.
        const std::optional<QString> teks = alat(QStringLiteral("pdftotext"), {jalur, QStringLiteral("-")});
        // Skipping comes last on purpose: by now the checks through QPdfDocument and qpdf have
        // already counted for this row.
        if (!teks)
            QSKIP("pdftotext is not installed");
        const QString satu = teks->simplified();
        QVERIFY2(satu.contains(QStringLiteral("00042/KWT-BPM/III/24")), qPrintable(satu));
        QVERIFY(satu.contains(QStringLiteral("Budi Santoso")));
        // The amount in words, framed by "#" marks: 1,250,000 is one million two hundred and fifty
        // thousand.
        QVERIFY(satu.contains(QStringLiteral("# Satu Juta Dua Ratus Lima Puluh Ribu Rupiah#")));
        QVERIFY(satu.contains(QStringLiteral("Rp. 1.250.000,00")));
        QVERIFY(satu.contains(QStringLiteral("Malang, 05-Mar-2024")));
    }

    void pdfKaveraIsi()
    {
        // Every line of the form, and the lines that depend on the record.
        const QByteArray penuh = kwitansi::tulisPdf(DataKwitansi(isianContoh()), QString(), {LembarKwitansi::konsumen},
                                                    TataCetak(), QDateTime::currentDateTime());
        const QString t = Pdf(penuh).teks(0);
        // The searched text doubles as the failure message, so a missing line names itself.
        for (const char *baris :
             {"KUITANSI", "No. :", "Telah diterima dari", "Uang Sebanyak", "Guna Pembayaran",
              "UANG MUKA - 36 - E-07 a/n Budi Santoso", "BPM-BUKIT PERMATA",
              "KANTOR PEMASARAN :", "Pembayaran dapat di Transfer melalui Bank", "A/N PT Kencana Raya Sejahtera",
              "Bank BTN KC Malang : 0023456789", "Telp. 0812-3300-4517", "di Whatsapp Ke No. 0812-3300-4517",
              "kasir pengembang PT Kencana Raya Sejahtera adalah TIDAK SAH"})
            QVERIFY2(t.contains(QString::fromUtf8(baris)), baris);

        // Clears the optional fields one group at a time: first phone, city and account holder,
        // then the account number, to see which sentences vanish or change with them.
        DataKwitansi::Isian i = isianContoh();
        i.telepon.clear();
        i.kota.clear();
        i.atasNama.clear();
        i.nama = QStringLiteral("Ünal Čapek 王");
        const QString tanpa = Pdf(kwitansi::tulisPdf(DataKwitansi(i), QString(), {LembarKwitansi::konsumen},
                                                     TataCetak(), QDateTime::currentDateTime()))
                                  .teks(0);
        // With no phone the confirmation sentence points to the cashier instead of a WhatsApp
        // number.
        QVERIFY(tanpa.contains(QStringLiteral("harap dikonfirmasi ke kasir")));
        QVERIFY(!tanpa.contains(QStringLiteral("Telp.")));
        QVERIFY(!tanpa.contains(QStringLiteral("A/N ")));
        QVERIFY(tanpa.contains(QStringLiteral("kasir pengembang adalah TIDAK SAH")));
        QVERIFY(tanpa.contains(QStringLiteral("Bank BTN KC Malang : 0023456789")));
        // Without a city the date stands alone, so its leading comma has to go as well.
        QVERIFY(!tanpa.contains(QStringLiteral(", 05-Mar-2024")));
        QVERIFY(tanpa.contains(QStringLiteral("05-Mar-2024")));
        // Characters outside Latin-1 are printed as "?": Č and 王 are replaced while Ü stays.
        QVERIFY2(tanpa.contains(QStringLiteral("Ünal ?apek ?")), qPrintable(tanpa));

        // The account number controls the whole transfer note: the bank name is still set, yet
        // neither the sentence nor the bank line may appear.
        i.noRekening.clear();
        const QString tanpaBank = Pdf(kwitansi::tulisPdf(DataKwitansi(i), QString(), {LembarKwitansi::konsumen},
                                                         TataCetak(), QDateTime::currentDateTime()))
                                      .teks(0);
        QVERIFY(!tanpaBank.contains(QStringLiteral("melalui Bank")));
        QVERIFY(!tanpaBank.contains(QStringLiteral("Bank BTN")));
    }

    void formatGaya_data()
    {
        QTest::addColumn<GayaKwitansi>("gaya");
        QTest::addColumn<int>("halaman");
        QTest::addColumn<QSizeF>("ukuran");
        // Four pages from an empty list, one for each of the style's default copies.
        QTest::newRow("tarvel") << GayaKwitansi::tarvel << 4 << QSizeF(595.28, 419.53);
        QTest::newRow("bca") << GayaKwitansi::bca << 4 << QSizeF(595.28, 841.89);
    }
    void formatGaya()
    {
        // Single mode of the other styles: their default copies, each on a page of the style.
        DataKwitansi::Isian i = isianContoh();
        QFETCH(GayaKwitansi, gaya);
        i.gaya = gaya;
        Pdf pdf(tunggu(buatKwitansiPdf(DataKwitansi(i), QStringLiteral("kasir"), {}, TataCetak())));
        QTEST(pdf.dok.pageCount(), "halaman");
        QFETCH(QSizeF, ukuran);
        QVERIFY(dekat(pdf.ukuran(0), ukuran));
        // Two per sheet: on A4 at the style's scale.
        Pdf lembar(tunggu(buatKwitansiPdf(DataKwitansi(i), QString(),
                                          {LembarKwitansi::arsip, LembarKwitansi::arsip, LembarKwitansi::sales},
                                          TataCetak(KertasKwitansi::bawaan, 2))));
        // Three copies at two to a sheet give two pages, although the same kind of copy is asked
        // for twice.
        QCOMPARE(lembar.dok.pageCount(), 2);
        QVERIFY(dekat(lembar.ukuran(1), QSizeF(595.28, 841.89)));
    }

    // Bytes that do not decode as an image must not stop the receipt: the three default copies are
    // still written.
    void pdfLogoRusak()
    {
        DataKwitansi::Isian i = isianContoh();
        i.logo = QByteArray("bukan gambar");
        const QByteArray bytes = tunggu(buatKwitansiPdf(DataKwitansi(i), QString(), {}, TataCetak()));
        QCOMPARE(Pdf(bytes).dok.pageCount(), 3);
    }

    void potongHanyaDiminta()
    {
        // The cut mark of the kavera page is the only thing drawn below the frame.
        const auto gambar = [](bool potong) {
            // The 595.28 × 419.53 page rounded up to whole pixels, so that nothing at its right or
            // bottom edge is lost.
            QImage g(596, 420, QImage::Format_RGB32);
            g.setDotsPerMeterX(2835); // 72 dpi: a point is a pixel
            g.setDotsPerMeterY(2835);
            g.fill(Qt::white);
            QPainter p(&g);
            p.setRenderHint(QPainter::Antialiasing);
            kwitansi::halamanKavera(p, DataKwitansi(isianContoh()), std::nullopt, potong, QRectF(0, 0, 595.28, 419.53));
            // The painter has to let go of the image before it is returned.
            p.end();
            return g;
        };
        // Looks for a pixel that is not pure white in rows y0 up to but not including y1, so even
        // the faint edge of a smoothed line counts as ink.
        const auto adaTinta = [](const QImage &g, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < g.width(); ++x)
                    if (g.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        QVERIFY(adaTinta(gambar(true), 335, 350));
        // Searches down to the bottom edge, wider than the strip above, so a mark that merely
        // moved would be caught too.
        QVERIFY(!adaTinta(gambar(false), 335, 420));
    }

    // A paragraph wraps greedily by word (inside a word only where it is wider than the line),
    // gives each line's width as the line measured whole, and comes out the same whether the
    // widths are kept or not.
    void paragraf_data()
    {
        QTest::addColumn<QString>("isi");
        QTest::addColumn<bool>("helvetica");
        QTest::addColumn<qreal>("lebar");
        QTest::addColumn<int>("maksBaris");
        // The expected number of lines. In the column before it, 0 means no limit on lines.
        QTest::addColumn<int>("jumlahBaris");

        QTest::newRow("satu baris") << QStringLiteral("UANG MUKA Type 36") << false << 300.0 << 0 << 1;
        QTest::newRow("per kata") << QStringLiteral("Telah diterima dari Budi Santoso untuk pembayaran uang muka")
                                  << false << 90.0 << 0 << 4;
        QTest::newRow("spasi ganda dan baris baru")
            << QStringLiteral("  Blok   C3-17 \nTipe  45/90  ") << true << 60.0 << 0 << 2;
        // The long word is wider than the line, so it has to be broken inside, which takes the
        // text to seven lines.
        QTest::newRow("kata dipatahkan") << QStringLiteral("a/n PEMBAYARANSANGATPANJANGTANPASPASI selesai") << true
                                         << 50.0 << 0 << 7;
        // The text needs more than three lines at this width, and the limit cuts it there.
        QTest::newRow("dipotong") << QStringLiteral("satu dua tiga empat lima enam tujuh delapan") << false << 40.0 << 3
                                  << 3;
        // The euro sign lies above Latin-1 and é within it, so measuring has to cope with both in
        // one text.
        QTest::newRow("di atas Latin-1") << QStringLiteral("Rp \u20ac 1.000 \u00e9t\u00e9") << false << 30.0 << 0 << 3;
    }
    void paragraf()
    {
        QFETCH(QString, isi);
        QFETCH(bool, helvetica);
        QFETCH(qreal, lebar);
        QFETCH(int, maksBaris);
        QFETCH(int, jumlahBaris);
        const QFont f = helvetica ? kwitansi::helvetica(10) : kwitansi::times(11, true);

        // Measured before any UkuranTersimpan exists in this slot, as the reference for the second
        // run below. The last argument is the space between lines.
        const kwitansi::Paragraf biasa = kwitansi::susunParagraf(isi, f, lebar, maksBaris, 2);
        QCOMPARE(biasa.baris.size(), jumlahBaris);
        qreal terlebar = 0;
        for (qsizetype i = 0; i < biasa.baris.size(); ++i) {
            const QString &baris = biasa.baris.at(i);
            // Only a line of a single character may be wider than the limit, since a break inside
            // a word has to leave at least one character. The tiny allowance covers rounding in
            // the sums of widths.
            QVERIFY2(kwitansi::lebarTeks(f, baris) <= lebar + 1e-6 || baris.size() == 1, qPrintable(baris));
            terlebar = std::max(terlebar, kwitansi::lebarTeks(f, baris));
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < biasa.baris.size() && !baris.contains(u'\n')) {
                const QString berikut = biasa.baris.at(i + 1).section(u' ', 0, 0);
                // The second condition excuses lines that were not split at a single space: the
                // pieces of a broken word, joined with a space, do not occur in the source text,
                // so the width says nothing about them.
                QVERIFY2(kwitansi::lebarTeks(f, baris + u' ' + berikut) > lebar + 1e-6 ||
                             isi.indexOf(baris + u' ' + berikut) < 0,
                         qPrintable(baris));
            }
        }
        QCOMPARE(biasa.lebar, terlebar);
        // Spacing lies between lines only, so three lines are three line heights plus 2 × 2.
        QCOMPARE(biasa.tinggi, jumlahBaris * kwitansi::tinggiBaris(f) + (jumlahBaris - 1) * 2);

        // Not used by name: it must simply stay alive while the paragraph is set again and the
        // widths are asked for below.
        const kwitansi::UkuranTersimpan simpan;
        const kwitansi::Paragraf tersimpan = kwitansi::susunParagraf(isi, f, lebar, maksBaris, 2);
        QCOMPARE(tersimpan.baris, biasa.baris);
        QCOMPARE(tersimpan.lebar, biasa.lebar);
        // Asks for the same width twice within that scope, so a repeated answer has to equal the
        // first.
        QCOMPARE(kwitansi::lebarTeks(f, isi), kwitansi::lebarTeks(f, isi));
    }
};

// Supplies main with the application object that fonts and painting need. The moc output is
// included after it because the class is defined in a source file, not in a header.
QTEST_MAIN(KwitansiTest)
#include "kwitansi_test.moc"
