// The texts and rules of the mortgage bank and cash-signing dialogs.
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include "models/kpr_form.h"
#include "utils/format.h"

using namespace lotwise;

namespace {

// Takes strict JSON with double quotes. Both parse and as_object throw on unfit text, so a
// mistyped row fails its test instead of passing as an empty object.
boost::json::object objek(const char *teks)
{
    return boost::json::parse(teks).as_object();
}

} // namespace

// The functions under test build texts and decisions from ProsesKpr, AkadUnit and a contract row,
// with no window or server involved. Missing keys are part of the input: several rows leave out
// most of the fields.
class KprFormTest : public QObject {
    Q_OBJECT

private slots:
    void kepalaIsiBank_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("subjudul");
        QTest::addColumn<QString>("konfirmasi");
        QTest::addColumn<QString>("detail");
        // The subtitle joins its parts with two blanks on each side of the dot, the detail text
        // with one.
        QTest::newRow("lengkap") << R"({"sprop_blok":"E-02","cus_nm":"Gilang Pratama","arkon_no":"KTR/BPM/0003"})"
                                 << "E-02  ·  Gilang Pratama  ·  KTR/BPM/0003"
                                 << "Kontrak KTR/BPM/0003 (Gilang Pratama, E-02) akan memakai bank MANDIRI."
                                 << "Gilang Pratama (E-02) · KTR/BPM/0003 · bank MANDIRI";
        // A blank contract number is trimmed away. The subtitle drops the part together with its
        // separator, while the other two texts are fixed patterns and keep the gap.
        QTest::newRow("tanpa nomor") << R"({"sprop_blok":"A-1","cus_nm":"Ani","arkon_no":" "})"
                                     << "A-1  ·  Ani"
                                     << "Kontrak  (Ani, A-1) akan memakai bank MANDIRI."
                                     << "Ani (A-1) ·  · bank MANDIRI";
        QTest::newRow("kosong") << R"({})"
                                << ""
                                << "Kontrak  (, ) akan memakai bank MANDIRI."
                                << " () ·  · bank MANDIRI";
    }
    void kepalaIsiBank()
    {
        QFETCH(QString, json);
        const ProsesKpr p = ProsesKpr::fromJson(objek(json.toUtf8().constData()));
        // QTEST compares with the column of that name in the current row, so the expected texts
        // need no QFETCH. The column name is a plain string, checked at run time.
        QTEST(subjudulIsiBank(p), "subjudul");
        QTEST(konfirmasiIsiBank(p, QStringLiteral("MANDIRI")), "konfirmasi");
        QTEST(detailIsiBank(p, QStringLiteral("MANDIRI")), "detail");
    }

    // A failed load outranks the contract; a contract may take a bank; nothing while loading.
    void alasanTolak_data()
    {
        QTest::addColumn<QString>("gagal");   // "-": none
        QTest::addColumn<QString>("kontrak"); // "": none
        QTest::addColumn<QString>("harap");   // "-": no refusal
        // No failure and no contract together mean that loading is still going on, so there is no
        // reason to give yet.
        QTest::newRow("memuat") << "-"
                                << ""
                                << "-";
        QTest::newRow("gagal") << "Tidak dapat terhubung ke server."
                               << ""
                               << "Gagal memuat kontrak: Tidak dapat terhubung ke server.";
        // Having no contract arrives as a failure text too, and so gets the same opening words as
        // a lost connection.
        QTest::newRow("belum punya kontrak")
            << "Unit ini belum punya kontrak (PPJB) di Kavera — buat kontraknya dulu."
            << ""
            << "Gagal memuat kontrak: Unit ini belum punya kontrak (PPJB) di Kavera — buat kontraknya dulu.";
        // Allowed: code 42 passes as KPR, and a bnk_id of 0 means no bank yet. The next row
        // differs in the code alone and is refused.
        QTest::newRow("boleh") << "-"
                               << R"({"arkon_id":"9","arkon_cr_byr":"42","bnk_id":"0"})"
                               << "-";
        QTest::newRow("cash") << "-"
                              << R"({"arkon_id":"9","arkon_cr_byr":"41","bnk_id":"0"})"
                              << "Cara bayar kontrak ini bukan KPR.";
        // The bank id decides, not the name: id 3 is refused although bnk_nm is a dash. The id may
        // also come as a JSON number.
        QTest::newRow("sudah ada bank") << "-"
                                        << R"({"arkon_id":"9","arkon_cr_byr":"42","bnk_id":3,"bnk_nm":"-"})"
                                        << "Kontrak sudah memakai bank — muat ulang Proses KPR.";
    }
    void alasanTolak()
    {
        QFETCH(QString, gagal);
        QFETCH(QString, kontrak);
        std::optional<Baris> k;
        // Left unset for an empty column, which is how a contract not yet loaded is passed on.
        if (!kontrak.isEmpty())
            k = Baris::dari(objek(kontrak.toUtf8().constData()));
        const std::optional<QString> g = gagal == u"-" ? std::nullopt : std::optional<QString>(gagal);
        // The namespace is needed, since the slot of the same name would hide the free function.
        // No refusal is turned into the dash used in the column.
        QTEST(isi_bank::alasanTolak(g, k).value_or(QStringLiteral("-")), "harap");
    }
    // The paid share, the facts lines and the warning.
    void bayar_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("persen");
        QTest::addColumn<QString>("harga");
        QTest::addColumn<QString>("dibayar");
        QTest::addColumn<QString>("peringatan"); // "-": none
        // A price of 0 must not be divided by. The share is 0%, the price text stays empty, and
        // the warning still appears.
        QTest::newRow("harga nol") << R"({"nom_jual":"0","total_bayar":"5000000"})" << 0 << ""
                                   << "Rp 5.000.000 (0%)"
                                   << "Pembayaran baru 0% dari harga jual.";
        // The share is cut, not rounded: 99.9 shown as 100% would call a unit paid up while 1,000
        // is still owed.
        QTest::newRow("99,9 persen") << R"({"nom_jual":"1000000","total_bayar":"999000"})" << 99 << "Rp 1.000.000"
                                     << "Rp 999.000 (99%)"
                                     << "Pembayaran baru 99% dari harga jual.";
        // 0.29 × 100 is 28.999… as a double.
        QTest::newRow("29 persen") << R"({"nom_jual":"1000000","total_bayar":"290000"})" << 29 << "Rp 1.000.000"
                                   << "Rp 290.000 (29%)"
                                   << "Pembayaran baru 29% dari harga jual.";
        // At 100 the word lunas replaces the percentage and the warning goes away.
        QTest::newRow("lunas") << R"({"nom_jual":"1000000","total_bayar":"1000000"})" << 100 << "Rp 1.000.000"
                               << "Rp 1.000.000 (lunas)"
                               << "-";
        // More paid than the price is held to 100, although 260 of 250 million would be 104%.
        QTest::newRow("lebih") << R"({"nom_jual":250000000,"total_bayar":260000000})" << 100 << "Rp 250.000.000"
                               << "Rp 260.000.000 (lunas)"
                               << "-";
        QTest::newRow("bukan angka") << R"({"nom_jual":"satu","total_bayar":"x"})" << 0 << ""
                                     << "Rp 0 (0%)"
                                     << "Pembayaran baru 0% dari harga jual.";
        // Multiplying the paid amount by 100 would overflow qint64, and a double would round it up
        // to the price and give 100. The expected 99 rules out both ways.
        QTest::newRow("sangat besar") << R"({"nom_jual":"9000000000000000000","total_bayar":"8999999999999999999"})"
                                      << 99 << "Rp 9.000.000.000.000.000.000"
                                      << "Rp 8.999.999.999.999.999.999 (99%)"
                                      << "Pembayaran baru 99% dari harga jual.";
    }
    void bayar()
    {
        QFETCH(QString, json);
        const AkadUnit u = AkadUnit::fromJson(objek(json.toUtf8().constData()));
        QTEST(persenBayarBulat(u), "persen");
        QTEST(teksHargaJual(u), "harga");
        QTEST(teksSudahDibayar(u), "dibayar");
        QTEST(peringatanBayar(u, true).value_or(QStringLiteral("-")), "peringatan");
        // With false as the second argument there is no warning for any row, whatever the share
        // paid.
        QVERIFY(!peringatanBayar(u, false));
    }

    void faktaAkad_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("subjudul");
        QTest::addColumn<QString>("ppjb");
        QTest::addColumn<QString>("akad");
        QTest::addColumn<QDate>("awal");
        // Stands in for today, so that the result does not depend on the day of the run. It must
        // equal the date passed to tanggalAkadAwal in faktaAkad.
        const QDate hari(2026, 12, 31);
        // The two raw literals join into one JSON object, so the comma closing the first is
        // needed. CASH KERAS is shown as Cash Keras, and the contract date follows its number day
        // first.
        QTest::newRow("belum") << R"({"blok":"A-01","cus_nm":"Taufik Ismail","cr_bayar":"CASH KERAS",)"
                                  R"("arkon_no":"KTR/BPM/0001","arkon_tgl":"2024-03-05","isAkad":"0"})"
                               << "A-01  ·  Taufik Ismail  ·  Cash Keras"
                               << "KTR/BPM/0001 · 05/03/2024"
                               << "Belum" << hari;
        // A saved date is the start even when the unit is not marked as signed.
        QTest::newRow("tanggal tersimpan")
            << R"({"blok":"A-02","cus_nm":"","cr_bayar":"inhouse","arkon_no":"K/2","isAkad":"0","tgl_akad":"2025-06-01"})"
            << "A-02  ·  Inhouse"
            << "K/2"
            << "Belum" << QDate(2025, 6, 1);
        // Without a contract number the PPJB text is empty. The signing date is shown because the
        // unit is marked as signed; the row before has the same date and shows just Belum.
        QTest::newRow("sudah") << R"({"blok":"B-1","cus_nm":"Ani","arkon_no":"","isAkad":"1","tgl_akad":"2025-06-01"})"
                               << "B-1  ·  Ani"
                               << ""
                               << "Sudah · 01/06/2025" << QDate(2025, 6, 1);
        // A date before 1990 counts as none: Sudah stands alone, and the start falls back to the
        // day passed in.
        QTest::newRow("sudah tanpa tanggal") << R"({"isAkad":"1","tgl_akad":"1989-12-31"})"
                                             << ""
                                             << ""
                                             << "Sudah" << hari;
    }
    void faktaAkad()
    {
        QFETCH(QString, json);
        const AkadUnit u = AkadUnit::fromJson(objek(json.toUtf8().constData()));
        QTEST(subjudulAkadCash(u), "subjudul");
        QTEST(teksPpjb(u), "ppjb");
        QTEST(teksAkadSaatIni(u), "akad");
        QTEST(tanggalAkadAwal(u, QDate(2026, 12, 31)), "awal");
    }

    void teksSimpanAkad()
    {
        const AkadUnit u =
            AkadUnit::fromJson(objek(R"({"blok":"A-01","cus_nm":"Taufik Ismail","cr_bayar":"CASH KERAS"})"));
        const QDate d(2025, 3, 9);
        // The long date comes from tanggalPanjang itself, so this checks the sentence around it
        // and not how the date is spelled.
        QCOMPARE(konfirmasiAkadCash(u, true, d),
                 QStringLiteral("Taufik Ismail (A-01) akan ditandai SUDAH AKAD tanggal ") + tanggalPanjang(d) + u'.');
        // With false the date argument has no effect: the sentence announces that the signing date
        // is cleared.
        QCOMPARE(konfirmasiAkadCash(u, false, d),
                 QStringLiteral("Taufik Ismail (A-01) akan ditandai BELUM AKAD dan tanggal akadnya dikosongkan."));
        // The detail text uses the short day-first date, 09/03/2025, and leaves the date out when
        // the unit is not signed.
        QCOMPARE(detailAkadCash(u, true, d),
                 QStringLiteral("Taufik Ismail (A-01) · Cash Keras · sudah akad tgl 09/03/2025"));
        QCOMPARE(detailAkadCash(u, false, d), QStringLiteral("Taufik Ismail (A-01) · Cash Keras · belum akad"));
    }
};

QTEST_GUILESS_MAIN(KprFormTest)
#include "kpr_form_test.moc"
