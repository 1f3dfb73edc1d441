/*
 * Checks the arithmetic, payment schedule and validation of a property sale record, mostly by
 * typing amounts as text into a `PenjualanInput` and comparing the figures derived from them.
 * Those figures build on one another: the price, discount, VAT and other costs give a total, the
 * total less the down payment gives the instalments, and the schedule rows feed the per-tab
 * problem lists. Tests begin from a bare record or from the complete sale of `saleLengkap`.
 * Table-driven ones may carry a function that changes a fresh copy of that sale. No state passes
 * from one test to another. The splitting function `bagi` and the edit refusal `alasanTolakUbah`
 * are checked directly.
 */
#include "models/penjualan.h"

#include "models/baris.h"
#include "models/booking.h"

#include "json_uji.h"
#include "penjualan_contoh.h"
#include "utils/format.h"
#include "utils/json.h"

#include <QTest>

#include <functional>

using namespace lotwise;
using lotwise::uji::objek;

using Ubah = std::function<void(PenjualanInput &)>;
// Lets the function type travel as a test table column: QtTest stores cells as variants, so
// `addColumn<Ubah>` and `QFETCH(Ubah, ...)` need it registered as a metatype.
Q_DECLARE_METATYPE(Ubah)

namespace {

// Builds a payment way from its id; the label follows from the id and the rest stays empty. The id
// is what steers the tests: "42" makes `isKpr()` true, "6" makes it false, and "99" is reported as
// unsupported.
CaraBayar cara(const QString &id)
{
    return CaraBayar{id, QStringLiteral("Cara ") + id, QString(), {}};
}

// A sale that passes every check: project, customer, sales person with coordinator, unit,
// payment way "6", price 100,000,000, down payment 20,000,000 with a booking fee of
// 5,000,000 counted in it, three down-payment instalments and four of the rest.
PenjualanInput saleLengkap()
{
    // The booking date fixes the dates in the tables below: `jatuhTempo` comes out 14 days later,
    // on 2024-01-24, and is where the instalments after the booking fee start.
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("d1"));
    Unit u;
    u.id = QStringLiteral("u1");
    u.hargaStandar = 100000000;
    uji::lengkapkan(p, u, cara(QStringLiteral("6")));
    // The counts divide without remainder: (20,000,000 − 5,000,000) ÷ 3 = 5,000,000 and 80,000,000
    // ÷ 4 = 20,000,000. Tests that want a remainder change the sale first.
    p.terminUm = 3;
    p.terminAngsuran = 4;
    return p;
}

// "kode nominal yyyy-mm-dd" of each row, for compact tables.
QStringList ringkas(const QList<TerminRow> &rows)
{
    // The VAT, the percentage and the row number are left out, so a match here says nothing about
    // them; `ppnPerBaris` checks those.
    QStringList out;
    for (const auto &r : rows)
        out << r.kode + u' ' + QString::number(r.nominal) + u' ' + ymd(r.tanggal);
    return out;
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in `_data` runs before the test
// it is named after and fills its table, so the two names must stay in step. With no member
// fields, the tests do not depend on their order.
class PenjualanTest : public QObject {
    Q_OBJECT

private slots:
    void bagiRata_data();
    void bagiRata();
    void nomPpn_data();
    void nomPpn();
    void persenKeNominal_data();
    void persenKeNominal();
    void nominalKePersen_data();
    void nominalKePersen();
    void hitungUlangUrut();
    void kprBiayaLain();
    void jadwalOtomatis_data();
    void jadwalOtomatis();
    void ppnPerBaris();
    void ppnTanpaTotal();
    void manualLawanOtomatis();
    void tambahDanHapusTermin();
    void titipanBaris();
    void titipanDariHarga();
    void operasiRecord();
    void teksIsian();
    void masalah_data();
    void masalah();
    void batasNominal_data();
    void batasNominal();
    void itemBaru();
    void tabLengkapJadwal();
    void tolakUbah_data();
    void tolakUbah();
};

// The rule in this table: the parts before the last are nominal ÷ n with the fraction cut off, and
// the last part takes whatever is left, so the parts add up to the amount exactly.
void PenjualanTest::bagiRata_data()
{
    QTest::addColumn<qint64>("nominal");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<qint64>>("bagian");
    // 1,000,000 ÷ 3 is cut to 333,333, and 1,000,000 − 2 × 333,333 leaves 333,334.
    QTest::newRow("sisa di akhir") << qint64(1000000) << 3 << QList<qint64>{333333, 333333, 333334};
    QTest::newRow("rata") << qint64(900) << 3 << QList<qint64>{300, 300, 300};
    // A count below 1 is read as one part, which also keeps the division away from zero.
    QTest::newRow("n nol jadi satu") << qint64(10) << 0 << QList<qint64>{10};
    QTest::newRow("n negatif jadi satu") << qint64(10) << -4 << QList<qint64>{10};
    // 2 ÷ 4 is cut to 0, so the leading parts are 0 and the last holds the full amount. The parts
    // still number n.
    QTest::newRow("lebih kecil dari n") << qint64(2) << 4 << QList<qint64>{0, 0, 0, 2};
    // Cutting goes toward zero, not down: −10 ÷ 3 gives −3, and the last part is −10 + 6 = −4.
    QTest::newRow("negatif terpotong ke nol") << qint64(-10) << 3 << QList<qint64>{-3, -3, -4};
}

void PenjualanTest::bagiRata()
{
    QFETCH(qint64, nominal);
    QFETCH(int, n);
    QFETCH(QList<qint64>, bagian);
    QCOMPARE(bagi(nominal, n), bagian);
}

// VAT is the percentage of price less discount, rounded to a whole amount with halves going away
// from zero. `pPpn` is the percentage in effect, which is 0 when VAT is off or the text cannot be
// read.
void PenjualanTest::nomPpn_data()
{
    QTest::addColumn<QString>("harga");
    QTest::addColumn<QString>("diskon");
    QTest::addColumn<bool>("aktif");
    QTest::addColumn<QString>("persen");
    QTest::addColumn<qint64>("ppn");
    QTest::addColumn<double>("pPpn");
    // 50 × 11 ÷ 100 = 5.5, a true half, which goes up to 6.
    QTest::newRow("setengah ke atas") << "50"
                                      << "" << true << "11" << qint64(6) << 11.0;
    // 11 % of 100,000,005 is 11,000,000.55. In amounts the dots group thousands, while in the
    // percent texts below a dot or a comma marks the decimals.
    QTest::newRow("dasar besar") << "100.000.005"
                                 << "" << true << "11" << qint64(11000001) << 11.0;
    QTest::newRow("koma desimal") << "1.000"
                                  << "" << true << "11,5" << qint64(115) << 11.5;
    QTest::newRow("titik desimal") << "1.000"
                                   << "" << true << "11.5" << qint64(115) << 11.5;
    // 5,500 × 0.7 ÷ 100 is exactly 38.5; doubles give 38.4999... and would round down.
    QTest::newRow("tepat tanpa double") << "5.500"
                                        << "" << true << "0,7" << qint64(39) << 0.7;
    // An empty price counts as 0, so the base is −50 and the tax −5.5, rounded to −6 and not to
    // −5.
    QTest::newRow("negatif menjauhi nol") << ""
                                          << "50" << true << "11" << qint64(-6) << 11.0;
    // The percent sign makes the text unreadable, and the result is 0 percent; the leading 11 is
    // not picked out.
    QTest::newRow("tidak terbaca") << "1.000"
                                   << "" << true << "11%" << qint64(0) << 0.0;
    QTest::newRow("kosong") << "1.000"
                            << "" << true << "" << qint64(0) << 0.0;
    // The typed 11 stays in the field, yet `pPpn` reports 0, so callers need not look at the
    // switch themselves.
    QTest::newRow("ppn mati") << "1.000"
                              << "" << false << "11" << qint64(0) << 0.0;
}

void PenjualanTest::nomPpn()
{
    QFETCH(QString, harga);
    QFETCH(QString, diskon);
    QFETCH(bool, aktif);
    QFETCH(QString, persen);
    QFETCH(qint64, ppn);
    QFETCH(double, pPpn);
    PenjualanInput p(QDate(2024, 1, 1));
    p.hargaStandar.setTeks(harga);
    p.diskon.setTeks(diskon);
    p.ppnAktif = aktif;
    p.ppnPersen.setTeks(persen);
    QCOMPARE(p.nomPpn(), ppn);
    QCOMPARE(p.pPpn(), pPpn);
    // Ties the two figures together for the negative and switched-off cases as well: the subtotal
    // is the taxable base plus the rounded VAT.
    QCOMPARE(p.subtotal(), p.dasarPpn() + ppn);
}

// Percent to amount, rounded like the VAT. A result of 0 is written as empty text, not as "0", so
// the expected column holds text.
void PenjualanTest::persenKeNominal_data()
{
    QTest::addColumn<QString>("harga");
    QTest::addColumn<QString>("persen");
    QTest::addColumn<QString>("diskon");
    QTest::newRow("biasa") << "1.000.000"
                           << "12,5"
                           << "125.000";
    QTest::newRow("setengah menjauhi nol") << "5"
                                           << "10"
                                           << "1"; // 0.5 → 1
    QTest::newRow("di bawah setengah") << "4"
                                       << "10"
                                       << ""; // 0.4 → 0 → empty
    QTest::newRow("persen tak terbaca") << "1.000"
                                        << "x"
                                        << "";
    // 1,500 × 2.3 ÷ 100 is a half that a double may miss by a hair, which would give 34. The row
    // holds the calculation to exact decimals.
    QTest::newRow("tepat tanpa double") << "1.500"
                                        << "2.3"
                                        << "35"; // exactly 34.5
}

void PenjualanTest::persenKeNominal()
{
    QFETCH(QString, harga);
    QFETCH(QString, persen);
    QFETCH(QString, diskon);
    PenjualanInput p(QDate(2024, 1, 1));
    p.hargaStandar.setTeks(harga);
    p.diskonPersen.setTeks(persen);
    p.diskonDariPersen();
    QCOMPARE(p.diskon.teks(), diskon);
    // The down-payment percent works on the same rule, over the sale total.
    p.diskon.kosongkan();
    // The discount has to be gone by now because it lowers the sale total. In the row with price 5
    // it would leave 4, and 10 % of that is 0.4, which rounds to nothing where 1 is expected.
    p.umPersen.setTeks(persen);
    p.umDariPersen();
    QCOMPARE(p.uangMuka.teks(), diskon);
}

// Amount to percent: at most four decimals, halves rounded up, and no trailing zeros or bare
// decimal point in the text.
void PenjualanTest::nominalKePersen_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("nominal");
    QTest::addColumn<QString>("persen");
    QTest::newRow("sepertiga") << "3"
                               << "1"
                               << "33.3333";
    QTest::newRow("dua pertiga naik") << "3"
                                      << "2"
                                      << "66.6667";
    QTest::newRow("utuh tanpa titik") << "4"
                                      << "1"
                                      << "25";
    QTest::newRow("desimal pendek") << "32"
                                    << "1"
                                    << "3.125";
    // 1 of 2,000,000 is 0.00005 %, exactly half a step at the fourth decimal, so it goes up to
    // 0.0001.
    QTest::newRow("setengah di desimal keempat") << "2.000.000"
                                                 << "1"
                                                 << "0.0001";
    QTest::newRow("nol") << "3"
                         << ""
                         << "";
    // With nothing to take a share of, the percent is left empty and no division by zero takes
    // place.
    QTest::newRow("dasar nol") << ""
                               << "5"
                               << "";
    // Shares above 100 are passed through and not capped; refusing such a sale is left to
    // `masalah`.
    QTest::newRow("lebih dari seratus") << "2"
                                        << "3"
                                        << "150";
}

void PenjualanTest::nominalKePersen()
{
    QFETCH(QString, total);
    QFETCH(QString, nominal);
    QFETCH(QString, persen);
    PenjualanInput p(QDate(2024, 1, 1));
    p.hargaStandar.setTeks(total);
    p.diskon.setTeks(nominal);
    p.diskonKePersen();
    QCOMPARE(p.diskonPersen.teks(), persen);

    // A second record is needed: in the first one the amount sits in the discount and lowers the
    // total, so the same amount as a down payment would be a different share.
    PenjualanInput q(QDate(2024, 1, 1));
    q.hargaStandar.setTeks(total);
    q.uangMuka.setTeks(nominal);
    q.umKePersen();
    QCOMPARE(q.umPersen.teks(), persen);
    // And back: the percent gives the amount again.
    if (!persen.isEmpty() && persen != u"0.0001") {
        // The old amount is cleared so that a match must come from the percent. The 0.0001 row is
        // kept out because its rounding cannot be undone: 0.0001 % of 2,000,000 is 2, while the
        // amount was 1.
        q.uangMuka.kosongkan();
        q.umDariPersen();
        QCOMPARE(q.uangMuka.teks(), nominal);
    }
}

void PenjualanTest::hitungUlangUrut()
{
    // The discount is worked out first, since the down-payment base depends on it.
    PenjualanInput p(QDate(2024, 1, 1));
    p.hargaStandar.setTeks(QStringLiteral("1.000.000"));
    p.diskonPersen.setTeks(QStringLiteral("10"));
    p.umPersen.setTeks(QStringLiteral("50"));
    // No VAT percent is typed in this test; a new record starts at 11, and the expected figures
    // rest on that.
    p.ppnAktif = true;
    // In the other order the down payment would be half of 1,110,000, that is 555,000, because the
    // discount would still be missing from its base.
    p.hitungUlangPersen();
    QCOMPARE(p.diskon.teks(), QStringLiteral("100.000"));
    // 900,000 + 11 % = 999,000, half of it.
    QCOMPARE(p.uangMuka.teks(), QStringLiteral("499.500"));

    // An empty percent leaves a typed amount alone.
    PenjualanInput q(QDate(2024, 1, 1));
    q.hargaStandar.setTeks(QStringLiteral("1.000"));
    q.diskon.setTeks(QStringLiteral("7"));
    q.uangMuka.setTeks(QStringLiteral("9"));
    q.hitungUlangPersen();
    QCOMPARE(q.diskon.teks(), QStringLiteral("7"));
    QCOMPARE(q.uangMuka.teks(), QStringLiteral("9"));

    // Typed amounts: grouped, signed and empty.
    q.hargaStandar.setTeks(QStringLiteral("Rp 1.500.000"));
    QCOMPARE(q.harga(), 1500000);
    // The sign is ignored and the digits are read, so typing a minus does not produce a negative
    // price.
    q.hargaStandar.setTeks(QStringLiteral("-5"));
    QCOMPARE(q.harga(), 5);
    q.hargaStandar.kosongkan();
    QCOMPARE(q.harga(), 0);
}

// With a mortgage, other costs can be paid along with the down payment. That takes two conditions,
// a mortgage payment way and the `biayaLainKeUm` switch, and the test turns off one at a time.
void PenjualanTest::kprBiayaLain()
{
    PenjualanInput p(QDate(2024, 1, 1));
    p.hargaStandar.setTeks(QStringLiteral("200.000.000"));
    p.biayaLain.setTeks(QStringLiteral("5.000.000"));
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    p.caraBayar = cara(QStringLiteral("42"));
    QVERIFY(p.isKpr());
    QCOMPARE(p.biayaLainDiUm(), 5000000);
    // 20,000,000 typed as down payment plus the 5,000,000 of other costs.
    QCOMPARE(p.nomUmTotal(), 25000000);
    // Costs that are already moved into the down payment are taken out of the base for its
    // percentage: 205,000,000 − 5,000,000 = 200,000,000.
    QCOMPARE(p.dasarUm(), p.total() - 5000000);
    // What is left to finance is 180,000,000. The other costs raise the total and are then paid
    // with the down payment, so they cancel out here.
    QCOMPARE(p.sisaAngsuran(), 200000000 + 5000000 - 20000000 - 5000000);
    QCOMPARE(p.targetJadwal(), p.totalUm() + p.sisaAngsuran());
    // The switch was on without being set, so a new record moves the costs by default.
    p.biayaLainKeUm = false;
    QCOMPARE(p.biayaLainDiUm(), 0);
    p.biayaLainKeUm = true;
    p.caraBayar = cara(QStringLiteral("6"));
    QVERIFY(!p.isKpr());
    QCOMPARE(p.biayaLainDiUm(), 0);
    // A sale without a payment way counts as no mortgage; the question may be asked before one is
    // chosen.
    p.caraBayar.reset();
    QVERIFY(!p.isKpr());
}

// Automatic schedules, starting from the complete sale. The order is booking fee on the booking
// date, down payment from `jatuhTempo`, then the rest from one month after the last down-payment
// row.
void PenjualanTest::jadwalOtomatis_data()
{
    QTest::addColumn<Ubah>("ubah");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("booking fee dalam uang muka")
        << Ubah([](PenjualanInput &) {})
        << QStringList{"71 5000000 2024-01-10",  "83 5000000 2024-01-24",  "83 5000000 2024-02-24",
                       "83 5000000 2024-03-24",  "69 20000000 2024-04-24", "69 20000000 2024-05-24",
                       "69 20000000 2024-06-24", "69 20000000 2024-07-24"};
    // A booking fee outside the down payment gets no row, and the down payment is split in full:
    // 20,000,000 ÷ 3 = 6,666,666, with the last part 6,666,668 taking the remainder.
    QTest::newRow("booking fee terpisah") << Ubah([](PenjualanInput &p) {
        p.bookingFeeTermasuk = false;
        p.terminAngsuran = 1;
    })
                                          << QStringList{"83 6666666 2024-01-24", "83 6666666 2024-02-24",
                                                         "83 6666668 2024-03-24", "69 80000000 2024-04-24"};
    // The mortgage amount is one row of 80,000,000 even though 12 instalments are set. The down
    // payment still follows its own count.
    QTest::newRow("kpr satu plafon") << Ubah([](PenjualanInput &p) {
        p.caraBayar = cara(QStringLiteral("42"));
        p.terminAngsuran = 12;
        p.terminUm = 1;
    }) << QStringList{"71 5000000 2024-01-10", "83 15000000 2024-01-24", "80 80000000 2024-02-24"};
    // The down payment covers the total, so nothing remains and no rows of amount 0 are added for
    // the four instalments. Its single row is 100,000,000 − 5,000,000.
    QTest::newRow("tanpa sisa angsuran") << Ubah([](PenjualanInput &p) {
        p.uangMuka.setTeks(QStringLiteral("100.000.000"));
        p.terminUm = 1;
    }) << QStringList{"71 5000000 2024-01-10", "83 95000000 2024-01-24"};
    // With the price fields emptied there is nothing to pay, and the schedule is an empty list,
    // not a row of 0.
    QTest::newRow("semua nol") << Ubah([](PenjualanInput &p) {
        for (TeksIsian *t : p.teksHarga())
            t->kosongkan();
    }) << QStringList{};
    // Each date is a month after the row before it, not counted from the first date. Once February
    // cuts the 31st to the 29th, the later rows stay on the 29th and do not return to the 31st.
    QTest::newRow("akhir bulan kabisat") << Ubah([](PenjualanInput &p) {
        p.bookingFee.kosongkan();
        p.jatuhTempo = QDate(2024, 1, 31);
        p.terminAngsuran = 1;
    })
                                         << QStringList{"83 6666666 2024-01-31", "83 6666666 2024-02-29",
                                                        "83 6666668 2024-03-29", "69 80000000 2024-04-29"};
    // The same drift in a year without a leap day, where the rows settle on the 28th.
    QTest::newRow("akhir bulan bukan kabisat") << Ubah([](PenjualanInput &p) {
        p.bookingFee.kosongkan();
        p.jatuhTempo = QDate(2023, 1, 31);
        p.terminAngsuran = 1;
    })
                                               << QStringList{"83 6666666 2023-01-31", "83 6666666 2023-02-28",
                                                              "83 6666668 2023-03-28", "69 80000000 2023-04-28"};
}

void PenjualanTest::jadwalOtomatis()
{
    QFETCH(Ubah, ubah);
    QFETCH(QStringList, rows);
    // A new sale is built for each table row, so a change made by one row cannot reach the next.
    PenjualanInput p = saleLengkap();
    ubah(p);
    const auto j = p.jadwal();
    QCOMPARE(ringkas(j), rows);
    // The rows must add up to what is owed. `sisaBayar` already leaves out an included booking
    // fee, which does have a row, so it is added back: 95,000,000 + 5,000,000 = 100,000,000 in the
    // first case.
    qint64 jumlah = 0;
    for (const auto &r : j)
        jumlah += r.nominal;
    if (!rows.isEmpty())
        QCOMPARE(jumlah, p.sisaBayar() + (p.bookingFeeTermasuk ? p.nomBookingFee() : 0));
}

// VAT is spread over the rows in proportion to their amounts and rounded per row. The last row
// gets the difference, which keeps the sum equal to `nomPpn()` whatever the rounding did.
void PenjualanTest::ppnPerBaris()
{
    PenjualanInput p = saleLengkap();
    // Without a down payment, and with the booking fee not counted in it, the schedule is nothing
    // but equal instalments, which makes the rounding easy to follow.
    p.uangMuka.kosongkan();
    p.ppnAktif = true; // 11 % of 100,000,000; T = 111,000,000
    p.terminAngsuran = 3;
    p.bookingFeeTermasuk = false;
    auto j = p.jadwal();
    QCOMPARE(ringkas(j), (QStringList{"69 37000000 2024-01-24", "69 37000000 2024-02-24", "69 37000000 2024-03-24"}));
    // 37,000,000 × 11,000,000 ÷ 111,000,000 = 3,666,666.67 → 3,666,667; the last takes the rest.
    QCOMPARE(j[0].ppn, 3666667);
    QCOMPARE(j[1].ppn, 3666667);
    QCOMPARE(j[2].ppn, 3666666);
    // The percentage is the row's share of the total and is kept as an unrounded fraction.
    QCOMPARE(j[0].persen, 100.0 / 3);
    QCOMPARE(j[0].nomor, 1);
    QCOMPARE(j[2].nomor, 3);

    // A booking-fee row is number 0 and the others count on from 1.
    p.bookingFeeTermasuk = true;
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    p.terminUm = 1;
    j = p.jadwal();
    // One booking-fee row, one down-payment row and three instalments.
    QCOMPARE(j.size(), 5);
    QCOMPARE(j[0].nomor, 0);
    QCOMPARE(j[1].nomor, 1);
    QCOMPARE(j[4].nomor, 4);
    // Holds for uneven rows too: 5,000,000, 15,000,000 and three larger ones still share out the
    // VAT to the last unit.
    qint64 ppn = 0;
    for (const auto &r : j)
        ppn += r.ppn;
    QCOMPARE(ppn, p.nomPpn());
    QCOMPARE(j[0].ppn, 495495); // 5,000,000 × 11,000,000 ÷ 111,000,000 = 495,495.49
}

// The VAT share of a row is normally amount × VAT ÷ total, which cannot be worked out when the
// total is 0. The shares and percentages then become 0.
void PenjualanTest::ppnTanpaTotal()
{
    // T = 0 with VAT present: price 0, discount 100 (VAT −11), other costs 111.
    PenjualanInput p(QDate(2024, 1, 1));
    p.diskon.setTeks(QStringLiteral("100"));
    p.ppnAktif = true;
    p.biayaLain.setTeks(QStringLiteral("111"));
    QCOMPARE(p.nomPpn(), -11);
    // The rows are put in by hand because a total of 0 has no automatic schedule to test with.
    p.manualAktif = true;
    p.manual = {TerminManual(labelBiaya::angsuran, kodeBiaya::angsuran, QDate(2024, 2, 1), 10),
                TerminManual(labelBiaya::angsuran, kodeBiaya::angsuran, QDate(2024, 3, 1), 10)};
    const auto j = p.jadwal();
    QCOMPARE(j.size(), 2);
    QCOMPARE(j[0].ppn, 0);
    // The rule that the last row takes the rest still applies, so the VAT of −11 is not lost: −11
    // − 0 = −11.
    QCOMPARE(j[1].ppn, -11);
    QCOMPARE(j[0].persen, 0.0);
    QCOMPARE(j[1].persen, 0.0);
}

// `ubahManual` copies the automatic rows into `manual`, and from then on `jadwal()` reads from
// there. `kembaliOtomatis` drops the copy, together with any edits made in it.
void PenjualanTest::manualLawanOtomatis()
{
    PenjualanInput p = saleLengkap();
    const QStringList otomatis = ringkas(p.jadwal());
    p.ubahManual();
    QVERIFY(p.manualAktif);
    // One booking-fee row, three of the down payment and four instalments, each now an editable
    // entry with its amount as grouped text.
    QCOMPARE(p.manual.size(), 8);
    QCOMPARE(p.manual[0].jenis, labelBiaya::bookingFee);
    QCOMPARE(p.manual[0].nominal.teks(), QStringLiteral("5.000.000"));
    QCOMPARE(ringkas(p.jadwal()), otomatis);
    // The booking fee belongs to the down-payment side of the sum: 5,000,000 + 3 × 5,000,000.
    QCOMPARE(p.umManual(), 20000000);
    QCOMPARE(p.totalManual(), 100000000);

    // The hand-kept rows stay when the price changes, and follow their own edits.
    p.hargaStandar.setTeks(QStringLiteral("120.000.000"));
    QCOMPARE(ringkas(p.jadwal()), otomatis);
    // Index 4 is the first instalment, after the booking fee and the three down-payment rows.
    p.manual[4].nominal.setTeks(QStringLiteral("1"));
    QCOMPARE(p.jadwal()[4].nominal, 1);

    // Back to automatic: the rows go and the schedule follows the prices again.
    p.kembaliOtomatis();
    QVERIFY(!p.manualAktif);
    QVERIFY(p.manual.isEmpty());
    // (120,000,000 − 20,000,000) ÷ 4, which shows that the price typed during manual mode was kept
    // and is now used.
    QCOMPARE(p.jadwal().last().nominal, 25000000);

    // Choosing a unit goes back to automatic too.
    p.ubahManual();
    // Even choosing the same unit again discards the hand-kept rows.
    p.pilihUnit(p.unit);
    QVERIFY(!p.manualAktif);
    QVERIFY(p.manual.isEmpty());
}

// A new row is proposed from the rows already there: it takes the kind of the last one, a date one
// month on, and the amount still missing from the target.
void PenjualanTest::tambahDanHapusTermin()
{
    PenjualanInput p = saleLengkap();
    p.manualAktif = true;
    p.tambahTermin(); // no rows: the whole target, at jatuhTempo, an instalment
    QCOMPARE(p.manual.size(), 1);
    QCOMPARE(p.manual[0].jenisId, kodeBiaya::angsuran);
    QCOMPARE(p.manual[0].tempo, p.jatuhTempo);
    QCOMPARE(p.manual[0].nominal.teks(), QStringLiteral("100.000.000"));
    p.manual[0].nominal.setTeks(QStringLiteral("60.000.000"));
    p.manual[0].jenis = labelBiaya::uangMuka;
    p.manual[0].jenisId = kodeBiaya::uangMuka;
    // The last day of January is chosen to show the month step being cut to 29 February. The row
    // after it then falls on 29 March, since it counts from its neighbour.
    p.manual[0].tempo = QDate(2024, 1, 31);
    p.tambahTermin(); // kind of the last row, a month later, what is missing
    QCOMPARE(p.manual[1].jenisId, kodeBiaya::uangMuka);
    QCOMPARE(p.manual[1].tempo, QDate(2024, 2, 29));
    // 100,000,000 − 60,000,000 already entered.
    QCOMPARE(p.manual[1].nominal.teks(), QStringLiteral("40.000.000"));
    p.tambahTermin(); // nothing missing: empty amount
    QCOMPARE(p.manual[2].nominal.teks(), QString());
    QCOMPARE(p.manual[2].tempo, QDate(2024, 3, 29));
    p.hapusTermin(0);
    QCOMPARE(p.manual.size(), 2);
    // Removing the first row leaves the 40,000,000 row and the empty one, which counts as 0. The
    // amounts of the remaining rows are not adjusted to make up for it.
    QCOMPARE(p.totalManual(), 40000000);
    p.hapusTermin(9); // out of range: nothing
    QCOMPARE(p.manual.size(), 2);

    PenjualanInput k = saleLengkap();
    // In a mortgage the first row added is the loan amount instead of an instalment.
    k.caraBayar = cara(QStringLiteral("42"));
    k.tambahTermin();
    QCOMPARE(k.manual[0].jenis, labelBiaya::plafonKredit);
    QCOMPARE(k.manual[0].jenisId, kodeBiaya::plafonKredit);
}

// Deposits are items with a kind, a start date, an amount and a number of parts. `jadwalTitipan`
// expands them into monthly rows with the same split as `bagi`, and skips items that lack a kind
// or an amount.
void PenjualanTest::titipanBaris()
{
    PenjualanInput p(QDate(2024, 1, 10));
    const JenisTitipan a{QStringLiteral("3"), QStringLiteral("Listrik"), QStringLiteral("PLN")};
    const JenisTitipan b{QStringLiteral("4"), QStringLiteral("Air"), QStringLiteral("PDAM")};
    p.titipan.append(ItemTitipan(a, QDate(2024, 1, 31), 1000000, 3));
    // The new item starts on `jatuhTempo`. It is given 999 below so that a row or total which
    // wrongly included it would show up.
    p.tambahTitipan(); // no kind: counts nowhere
    p.titipan.last().nominal.setTeks(QStringLiteral("999"));
    QCOMPARE(p.titipan.last().mulai, p.jatuhTempo);
    // Without a count the item is paid in one part.
    p.titipan.append(ItemTitipan(b, QDate(2024, 5, 1), 500));
    p.titipan.append(ItemTitipan(b, QDate(2024, 5, 1))); // amount 0: no rows
    QCOMPARE(p.titipan.last().nominal.teks(), QString());

    const auto rows = p.jadwalTitipan();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], (BarisTitipan{1, a, QDate(2024, 1, 31), 333333}));
    QCOMPARE(rows[1], (BarisTitipan{2, a, QDate(2024, 2, 29), 333333}));
    QCOMPARE(rows[2], (BarisTitipan{3, a, QDate(2024, 3, 29), 333334}));
    // Row numbers run on across items, and skipped items use up no number, so this row is 4 and
    // does not restart at 1.
    QCOMPARE(rows[3], (BarisTitipan{4, b, QDate(2024, 5, 1), 500}));
    // 1,000,000 + 500; the 999 without a kind is not in it.
    QCOMPARE(p.totalTitipan(), 1000500);
    // Sums by the reference of the kind, the third field, not by its id or name.
    QCOMPARE(p.titipanAcuan(QStringLiteral("PLN")), 1000000);
    QCOMPARE(p.titipanAcuan(QStringLiteral("PDAM")), 500);
    p.hapusTitipan(0);
    QCOMPARE(p.totalTitipan(), 500);
}

// Deposits from a price list replace the current items, but only when at least one usable entry
// comes out of the list.
void PenjualanTest::titipanDariHarga()
{
    PenjualanInput p(QDate(2024, 1, 10));
    // An item that exists beforehand, to tell "kept" from "replaced" below.
    p.titipan.append(ItemTitipan(std::nullopt, QDate(2024, 1, 1), 7));
    const JenisTitipan dikenal{QStringLiteral("3"), QStringLiteral("Listrik PLN"), QStringLiteral("PLN")};

    HargaUnit kosong;
    // Neither entry is usable: the first has the kind id "0" although it has an amount, and the
    // second has a kind but an amount of 0.
    kosong.titipan = {objek("{'link_id':'0','ttpd_ttp_nom':'500'}"), objek("{'link_id':'9','ttpd_ttp_nom':'0'}")};
    p.terapkanHarga(kosong, {dikenal});
    QCOMPARE(p.titipan.size(), 1); // nothing made: the items stay
    QCOMPARE(p.titipan[0].nominal.teks(), QStringLiteral("7"));

    HargaUnit h;
    // The mixed forms are deliberate: ids and amounts arrive as text or as numbers, and 3 and "3"
    // must meet in one item. The last entry has no kind id and is dropped. Kind 8 is not in the
    // known list, so its name and reference come from the entry, with runs of white space reduced
    // to one space.
    h.titipan = {
        objek("{'link_id':'8','link_nama':'  Air \\n bersih ','link_acuan':'PDAM','ttpd_ttp_nom':'250.5',"
              "'ttpd_ttp_tgl':'2023-12-01'}"),
        objek("{'link_id':3,'ttpd_ttp_nom':1000000,'ttpd_ttp_tgl':'2024-03-15'}"),
        objek("{'link_id':'3','ttpd_ttp_nom':'2000000','ttpd_ttp_tgl':'2024-09-01'}"),
        objek("{'ttpd_ttp_nom':'5'}"),
    };
    p.terapkanHarga(h, {dikenal});
    QCOMPARE(p.titipan.size(), 2);
    // Made from the entry; the date before the booking date becomes jatuhTempo; 250.5 rounds up.
    QCOMPARE(p.titipan[0].jenis,
             (JenisTitipan{QStringLiteral("8"), QStringLiteral("Air bersih"), QStringLiteral("PDAM")}));
    QCOMPARE(p.titipan[0].mulai, p.jatuhTempo);
    QCOMPARE(p.titipan[0].nominal.teks(), QStringLiteral("251"));
    // Two entries of one kind: one item, two parts, the sum, the first date.
    QCOMPARE(p.titipan[1].jenis, dikenal);
    QCOMPARE(p.titipan[1].termin, 2);
    // 1,000,000 + 2,000,000. The item keeps just the sum and the count, so the separate amounts
    // and the second date, 2024-09-01, are not preserved.
    QCOMPARE(p.titipan[1].nominal.teks(), QStringLiteral("3.000.000"));
    QCOMPARE(p.titipan[1].mulai, QDate(2024, 3, 15));
}

// Walks one record through the choices of a sale in sequence. The later steps rely on what earlier
// ones left behind, so moving a block changes the results after it.
void PenjualanTest::operasiRecord()
{
    PenjualanInput p = saleLengkap();
    QCOMPARE(p.jatuhTempo, QDate(2024, 1, 24));
    QCOMPARE(p.koordinator, (Koordinator{QStringLiteral("7"), QStringLiteral("Andi"), true}));
    QVERIFY(p.koordinator->atasanMarketing);
    // The sales person chosen here has "0" as coordinator id, which means none. The coordinator of
    // the previous sales person must not stay behind.
    p.pilihMarketing(MarketingItem{QStringLiteral("6"), QStringLiteral("Rina"), {}, QStringLiteral("0"), {}});
    QVERIFY(!p.koordinator);

    // Price list: price, additions and booking fee, VAT in number form, instalments.
    HargaUnit h;
    h.harga = 150000000;
    h.tambahanTanah = 0;
    h.bookingFee = 2500000;
    h.ppn = 11.5;
    h.terminAngsuran = 24;
    // Both values are set before the price list is applied: the 9 must be wiped by the list's 0,
    // and the 10 % must lead to a new down payment.
    p.tambahan.setTeks(QStringLiteral("9"));
    p.umPersen.setTeks(QStringLiteral("10"));
    p.terapkanHarga(h, {});
    QCOMPARE(p.hargaStandar.teks(), QStringLiteral("150.000.000"));
    QCOMPARE(p.tambahan.teks(), QString());
    QCOMPARE(p.bookingFee.teks(), QStringLiteral("2.500.000"));
    QVERIFY(p.ppnAktif);
    QCOMPARE(p.ppnPersen.teks(), QStringLiteral("11.5"));
    QCOMPARE(p.terminAngsuran, 24);
    // The percent is worked out after the new price and VAT are in: 150,000,000 + 11.5 % =
    // 167,250,000. Taken too early, it would rest on the old price.
    QCOMPARE(p.uangMuka.teks(), QStringLiteral("16.725.000")); // 10 % of 167,250,000
    // A list price of 0 means the list has none, so the typed price survives. The VAT from the
    // same list is still taken over.
    h.harga = 0;
    h.ppn = 11;
    p.hargaStandar.setTeks(QStringLiteral("1.000"));
    p.caraBayar = cara(QStringLiteral("42"));
    p.terapkanHarga(h, {});
    QCOMPARE(p.hargaStandar.teks(), QStringLiteral("1.000")); // kept
    QCOMPARE(p.ppnPersen.teks(), QStringLiteral("11"));
    QCOMPARE(p.terminAngsuran, 24); // a mortgage keeps its count

    Unit nol;
    // Unlike a price list, choosing a unit without a standard price empties the price field, so
    // the price of an earlier unit cannot linger.
    p.pilihUnit(nol);
    QCOMPARE(p.hargaStandar.teks(), QString());

    // A registered customer, then a project change that unlinks and empties it.
    Konsumen k{QStringLiteral("c9"),     QStringLiteral("K-9"),    QStringLiteral("Dewi"),  QStringLiteral("3202"),
               QStringLiteral("0813"),   QStringLiteral("d@x.id"), QStringLiteral("Jl. A"), QStringLiteral("01.2"),
               QStringLiteral("Dokter"), QStringLiteral("Umum"),   QStringLiteral("Jl. B")};
    p.pilihKonsumen(k);
    QCOMPARE(p.nik.teks(), QStringLiteral("3202"));
    QCOMPARE(p.alamatSurat.teks(), QStringLiteral("Jl. B"));
    // With false the link to the registered customer is cut but the typed details stay, so the
    // form can go on as a new customer.
    p.lepasKonsumen(false);
    QVERIFY(p.konsumenId.isEmpty());
    QCOMPARE(p.nama.teks(), QStringLiteral("Dewi"));
    // Fills the customer, deposits, manual rows, booking number and number note, so that the
    // checks after the project change have something to see removed.
    p.pilihKonsumen(k);
    p.tambahTitipan();
    p.ubahManual();
    p.bookNo.setTeks(QStringLiteral("BK/1"));
    p.catatanNomor = QStringLiteral("gagal");
    p.gantiProyek(Proyek{QStringLiteral("2"), QStringLiteral("Lain"), 0, {}, {}, {}, {}});
    QCOMPARE(p.proyek->id, QStringLiteral("2"));
    QVERIFY(!p.unit && !p.marketing && !p.koordinator && !p.caraBayar && !p.hargaUnit);
    QVERIFY(p.titipan.isEmpty());
    QVERIFY(!p.manualAktif && p.manual.isEmpty());
    QVERIFY(!p.ppnAktif);
    QCOMPARE(p.ppnPersen.teks(), QStringLiteral("11"));
    QCOMPARE(p.hargaStandar.teks(), QString());
    QCOMPARE(p.bookNo.teks(), QString());
    QVERIFY(!p.catatanNomor);
    QVERIFY(p.konsumenId.isEmpty());
    QCOMPARE(p.nama.teks(), QString());
    // The record has a project at this point, yet counts as empty: a chosen project alone is not
    // content.
    QVERIFY(p.isEmpty());

    PenjualanInput a(QDate(2024, 1, 1));
    PenjualanInput b(QDate(2024, 1, 1));
    // Records made for the same date still get different draft ids.
    QVERIFY(a.draftId != b.draftId);
    QVERIFY(a.draftId.contains(u'-'));
    QCOMPARE(a.status, KirimStatus::draft);
    QCOMPARE(a.tab, TabForm::konsumen);
    QVERIFY(a.isEmpty());
    // One filled customer field is enough to make the record count as not empty.
    a.alamat.setTeks(QStringLiteral(" x "));
    QVERIFY(!a.isEmpty());
}

// Input fields tell their listeners about a change of text, whether it comes from typing or from
// the record itself. Listeners belong to one particular record and end with `dispose`.
void PenjualanTest::teksIsian()
{
    PenjualanInput p(QDate(2024, 1, 1));
    int kali = 0;
    p.hargaStandar.dengar([&kali] { ++kali; });
    p.hargaStandar.setTeks(QStringLiteral("1"));
    p.hargaStandar.setTeks(QStringLiteral("1")); // unchanged: no notice
    QCOMPARE(kali, 1);
    p.gantiProyek(std::nullopt); // the record empties the price texts
    // Exactly one more notice: the project change empties the field once.
    QCOMPARE(kali, 2);
    const PenjualanInput salinan = p; // a copy carries no listeners
    QCOMPARE(salinan.hargaStandar.jumlahPendengar(), 0);
    p.titipan.append(ItemTitipan(std::nullopt, QDate(2024, 1, 1)));
    // Gives the deposit item a listener of its own, so that `dispose` also has to deal with fields
    // inside list items.
    p.titipan[0].nominal.dengar([] {});
    p.dispose();
    QCOMPARE(p.hargaStandar.jumlahPendengar(), 0);
    QVERIFY(p.titipan.isEmpty());
    // The field can still be written after `dispose`; the counter stays at 2 because nobody is
    // listening any more.
    p.hargaStandar.setTeks(QStringLiteral("2"));
    QCOMPARE(kali, 2);
}

// Each row breaks the complete sale in one place and names the tab and the exact messages
// expected. Many rows also change other fields, to stop one fault from setting off further rules
// and adding messages.
void PenjualanTest::masalah_data()
{
    QTest::addColumn<Ubah>("ubah");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("teks");
    const int K = int(TabForm::konsumen), P = int(TabForm::penjualan), J = int(TabForm::jadwal);
    QTest::newRow("lengkap") << Ubah([](PenjualanInput &) {}) << J << QStringList{};
    QTest::newRow("1 proyek") << Ubah([](PenjualanInput &p) { p.proyek.reset(); }) << K << QStringList{"Pilih proyek"};
    // Text made of spaces counts as not filled in; the phone row does the same with a tab
    // character.
    QTest::newRow("2 nama") << Ubah([](PenjualanInput &p) { p.nama.setTeks(QStringLiteral("  ")); }) << K
                            << QStringList{"Nama konsumen wajib diisi"};
    QTest::newRow("3 nik") << Ubah([](PenjualanInput &p) { p.nik.kosongkan(); }) << K
                           << QStringList{"Nomor identitas wajib diisi"};
    QTest::newRow("4 hp") << Ubah([](PenjualanInput &p) { p.hp.setTeks(QStringLiteral("\t")); }) << K
                          << QStringList{"Nomor HP wajib diisi"};
    QTest::newRow("5 profesi") << Ubah([](PenjualanInput &p) { p.profesi.kosongkan(); }) << K
                               << QStringList{"Profesi wajib diisi"};
    QTest::newRow("6 marketing") << Ubah([](PenjualanInput &p) { p.marketing.reset(); }) << K
                                 << QStringList{"Pilih marketing"};
    // A coordinator object is present here, but its id "0" counts as no choice, just like the
    // missing one in the next row.
    QTest::newRow("7 koordinator nol") << Ubah([](PenjualanInput &p) {
        p.koordinator = Koordinator{QStringLiteral("0"), QStringLiteral("X"), false};
    }) << K << QStringList{"Pilih koordinator marketing"};
    QTest::newRow("7 tanpa koordinator") << Ubah([](PenjualanInput &p) { p.koordinator.reset(); }) << K
                                         << QStringList{"Pilih koordinator marketing"};
    QTest::newRow("8 unit") << Ubah([](PenjualanInput &p) { p.unit.reset(); }) << P << QStringList{"Pilih unit"};
    QTest::newRow("9 cara bayar") << Ubah([](PenjualanInput &p) { p.caraBayar.reset(); }) << P
                                  << QStringList{"Pilih cara bayar"};
    QTest::newRow("10 belum didukung") << Ubah([](PenjualanInput &p) { p.caraBayar = cara(QStringLiteral("99")); }) << P
                                       << QStringList{"Cara bayar belum didukung"};
    // The down payment and booking fee must go too: against a total of 0, 20,000,000 would be
    // reported as more than the sale price.
    QTest::newRow("11 harga") << Ubah([](PenjualanInput &p) {
        p.hargaStandar.kosongkan();
        p.uangMuka.kosongkan();
        p.bookingFee.kosongkan();
    }) << P << QStringList{"Harga standar wajib diisi"};
    // The limit itself is allowed: a discount equal to the price gives a total of 0 and no
    // message.
    QTest::newRow("12 diskon sama dengan harga boleh") << Ubah([](PenjualanInput &p) {
        p.diskon.setTeks(QStringLiteral("100.000.000"));
        p.uangMuka.kosongkan();
        p.bookingFee.kosongkan();
    }) << P << QStringList{};
    // One above the limit. The other cost of 1 brings the total from −1 back to 0, so the empty
    // down payment is not above the total and the discount message stands alone.
    QTest::newRow("12 diskon melebihi") << Ubah([](PenjualanInput &p) {
        p.diskon.setTeks(QStringLiteral("100.000.001"));
        p.biayaLain.setTeks(QStringLiteral("1"));
        p.uangMuka.kosongkan();
        p.bookingFee.kosongkan();
    }) << P << QStringList{"Diskon melebihi harga"};
    QTest::newRow("13 uang muka") << Ubah([](PenjualanInput &p) { p.uangMuka.setTeks(QStringLiteral("100.000.001")); })
                                  << P << QStringList{"Uang muka melebihi total harga jual"};
    // A down-payment discount above the down payment always leaves the rest of it below 0 too.
    QTest::newRow("14 diskon uang muka")
        << Ubah([](PenjualanInput &p) { p.diskonUm.setTeks(QStringLiteral("20.000.001")); }) << P
        << QStringList{"Diskon uang muka melebihi uang muka",
                       "Booking fee melebihi uang muka (ubah status booking fee atau naikkan uang muka)"};
    // 25,000,000 is above the down payment of 20,000,000 that is meant to contain it.
    QTest::newRow("15 booking fee") << Ubah([](PenjualanInput &p) {
        p.bookingFee.setTeks(QStringLiteral("25.000.000"));
    }) << P
                                    << QStringList{"Booking fee melebihi uang muka (ubah status booking fee atau "
                                                   "naikkan uang muka)"};
    // Manual mode is switched on without copying the automatic rows, so the schedule has none.
    QTest::newRow("16 jadwal kosong") << Ubah([](PenjualanInput &p) { p.manualAktif = true; }) << J
                                      << QStringList{"Jadwal bayar kosong"};
    // The copied rows already reach the target, so the total is right and the empty amount is the
    // one fault.
    QTest::newRow("17 nominal termin") << Ubah([](PenjualanInput &p) {
        p.ubahManual();
        p.tambahTermin(); // nothing missing: an empty row
    }) << J << QStringList{"Isi nominal setiap termin (atau hapus barisnya)"};
    // The last instalment goes from 20,000,000 to 20,000,001, which puts the sum 1 too high.
    QTest::newRow("18 total jadwal") << Ubah([](PenjualanInput &p) {
        p.ubahManual();
        p.manual.last().nominal.setTeks(QStringLiteral("20.000.001"));
    }) << J << QStringList{"Total jadwal Rp 100.000.001 belum sama dengan yang harus dibayar Rp 100.000.000"};
    QTest::newRow("19 uang muka di jadwal")
        << Ubah([](PenjualanInput &p) {
               // One unit moves from a down-payment row to the last instalment. The sum stays
               // 100,000,000, so the total rule is silent, but the down-payment side is 5,000,000
               // + 4,999,999 + 2 × 5,000,000 = 19,999,999.
               p.ubahManual();
               p.manual[1].nominal.setTeks(QStringLiteral("4.999.999"));
               p.manual.last().nominal.setTeks(QStringLiteral("20.000.001"));
           })
        << J
        << QStringList{"Total Booking Fee + Uang Muka + SBUM di jadwal Rp 19.999.999 harus sama dengan uang muka "
                       "Rp 20.000.000 (ubah uang muka di tab Penjualan bila perlu)"};
    QTest::newRow("20 titipan tanpa jenis") << Ubah([](PenjualanInput &p) {
        p.tambahTitipan();
        p.titipan.last().nominal.setTeks(QStringLiteral("5"));
    }) << J << QStringList{"Lengkapi jenis & nominal uang titipan (atau hapus barisnya)"};
    QTest::newRow("20 titipan tanpa nominal") << Ubah([](PenjualanInput &p) {
        p.titipan.append(ItemTitipan(JenisTitipan{QStringLiteral("3"), {}, {}}, p.jatuhTempo));
    }) << J << QStringList{"Lengkapi jenis & nominal uang titipan (atau hapus barisnya)"};
    // A price list being fetched: the sale is not ready until it is in.
    QTest::newRow("harga dimuat") << Ubah([](PenjualanInput &p) { p.memuatHarga = true; }) << P
                                  << QStringList{"Harga unit masih dimuat dari Kavera"};
    // An amount of more than 15 digits (an old draft, a loaded booking) is reported as such;
    // it reads as the largest amount, so the sale's other checks see it as too large.
    QTest::newRow("uang muka 16 digit") << Ubah([](PenjualanInput &p) {
        p.uangMuka.setTeks(QStringLiteral("1.000.000.000.000.000"));
    }) << P << QStringList{"Nominal paling banyak 15 digit", "Uang muka melebihi total harga jual"};
    QTest::newRow("termin 16 digit") << Ubah([](PenjualanInput &p) {
        p.ubahManual();
        // Sixteen digits once the leading zeros are gone. The row reads as 999,999,999,999,999,
        // and with the other 80,000,000 that gives the total in the message. It is an instalment,
        // so the down-payment rule is not involved.
        p.manual.last().nominal.setTeks(QStringLiteral("0001.000.000.000.000.000"));
    }) << J
                                     << QStringList{
                                            "Total jadwal Rp 1.000.000.079.999.999 belum sama dengan yang harus "
                                            "dibayar Rp 100.000.000",
                                            "Nominal paling banyak 15 digit"};
}

void PenjualanTest::masalah()
{
    QFETCH(Ubah, ubah);
    QFETCH(int, tab);
    QFETCH(QStringList, teks);
    PenjualanInput p = saleLengkap();
    ubah(p);
    const auto m = p.masalah();
    // The map has an entry for each of the three tabs, also where the list is empty, so a reader
    // can look one up without checking first.
    QCOMPARE(m.size(), 3);
    for (TabForm t : {TabForm::konsumen, TabForm::penjualan, TabForm::jadwal}) {
        QVERIFY(m.contains(t));
        // The tabs that the row does not name must have no messages, which catches a rule
        // reporting under the wrong tab.
        QCOMPARE(m.value(t), int(t) == tab ? teks : QStringList{});
        // The schedule tab needs more than an empty list of its own to be complete;
        // `tabLengkapJadwal` covers it.
        if (t != TabForm::jadwal)
            QCOMPARE(p.tabLengkap(t), m.value(t).isEmpty());
    }
    QCOMPARE(p.lengkap(), teks.isEmpty());
}

// Amounts stay exact and bounded on the whole path: every typed amount reads as at most 15
// digits, amounts made from a percentage are capped there too, and the sums over the rows
// do not overflow whatever the texts hold.
void PenjualanTest::batasNominal_data()
{
    // The largest amount of 15 digits. Twelve of these come to about 1.2 × 10^16, far below the
    // limit of a 64-bit integer near 9.2 × 10^18.
    constexpr qint64 kMaks = 999'999'999'999'999;
    QTest::addColumn<Ubah>("ubah");
    QTest::addColumn<qint64>("nomUm");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("sisaBayar");
    QTest::addColumn<QString>("umPersen");

    // The largest amount is accepted as typed. The share falls short of 100 by far less than four
    // decimals can show, so the text is "100".
    QTest::newRow("15 digit tepat") << Ubah([](PenjualanInput &p) {
        p.hargaStandar.setTeks(QStringLiteral("999.999.999.999.999"));
        p.uangMuka.setTeks(QStringLiteral("999.999.999.999.998"));
        p.umKePersen();
    }) << qint64(999'999'999'999'998)
                                    << qint64(999'999'999'999'999) << qint64(999'999'999'999'999 - 5'000'000)
                                    << QStringLiteral("100");
    // The percent is taken from the capped amount: 999,999,999,999,999 of 100,000,000 is
    // 999,999,999.999999 %, which rounds to 1,000,000,000.
    QTest::newRow("17 digit dibaca batas") << Ubah([](PenjualanInput &p) {
        p.uangMuka.setTeks(QStringLiteral("99.999.999.999.999.999"));
        p.umKePersen();
    }) << kMaks << qint64(100'000'000) << qint64(100'000'000 - 5'000'000)
                                           << QStringLiteral("1000000000");
    // Twenty digits do not fit in 64 bits. A failed conversion would give 0 and hide the amount,
    // so it must read as the cap. The percent is not recalculated here and stays 20.
    QTest::newRow("20 digit tidak menjadi 0")
        << Ubah([](PenjualanInput &p) { p.uangMuka.setTeks(QStringLiteral("99999999999999999999")); }) << kMaks
        << qint64(100'000'000) << qint64(100'000'000 - 5'000'000) << QStringLiteral("20");
    // The exact result would be near 10^23, so the cap has to come before the value becomes an
    // integer. The percent text itself is left as typed.
    QTest::newRow("persen raksasa dibatasi") << Ubah([](PenjualanInput &p) {
        p.umPersen.setTeks(QStringLiteral("99999999999999999"));
        p.umDariPersen();
    }) << kMaks << qint64(100'000'000) << qint64(100'000'000 - 5'000'000)
                                             << QStringLiteral("99999999999999999");
    // Exponent notation is readable as a percent. The VAT stops at the cap, but the total adds the
    // price to it, so a total may exceed 15 digits.
    QTest::newRow("ppn raksasa dibatasi") << Ubah([](PenjualanInput &p) {
        p.ppnAktif = true;
        p.ppnPersen.setTeks(QStringLiteral("1e30"));
    }) << qint64(20'000'000) << qint64(100'000'000) + kMaks
                                          << qint64(100'000'000) + kMaks - 5'000'000 << QStringLiteral("20");
}

void PenjualanTest::batasNominal()
{
    constexpr qint64 kMaks = 999'999'999'999'999;
    QFETCH(Ubah, ubah);
    PenjualanInput p = saleLengkap();
    // A known starting text: rows that do not recalculate the percent expect to find this 20
    // again.
    p.umPersen.setTeks(QStringLiteral("20"));
    ubah(p);
    QTEST(p.nomUm(), "nomUm");
    QTEST(p.total(), "total");
    QTEST(p.sisaBayar(), "sisaBayar");
    QTEST(p.umPersen.teks(), "umPersen");

    // Rows holding more digits than an amount may have read as the largest amount, not as 0
    // and not wrapped, and their sums stay above them.
    p.ubahManual();
    // Taken after the copy to manual rows, so the comparison below sees just what the twelve added
    // rows contribute.
    const qint64 sebelum = p.totalManual();
    for (int i = 0; i < 12; ++i) {
        p.manual.append(TerminManual(labelBiaya::uangMuka, kodeBiaya::uangMuka, p.jatuhTempo));
        p.manual.last().nominal.setTeks(QStringLiteral("9.223.372.036.854.775.807"));
    }
    QCOMPARE(p.totalManual(), sebelum + 12 * kMaks);
    // A lower bound is enough, since the down-payment side also holds the booking-fee and
    // down-payment rows copied from the schedule.
    QVERIFY(p.umManual() >= 12 * kMaks);
    QVERIFY(!p.lengkap());
}

// A new record lists what is missing in the order of the form. Having no schedule rows is not
// reported on it, so the schedule list is empty while the sale is not complete.
void PenjualanTest::itemBaru()
{
    PenjualanInput p(QDate(2024, 1, 1));
    const auto m = p.masalah();
    QCOMPARE(
        m.value(TabForm::konsumen),
        (QStringList{"Pilih proyek", "Nama konsumen wajib diisi", "Nomor identitas wajib diisi", "Nomor HP wajib diisi",
                     "Profesi wajib diisi", "Pilih marketing", "Pilih koordinator marketing"}));
    QCOMPARE(m.value(TabForm::penjualan), (QStringList{"Pilih unit", "Pilih cara bayar", "Harga standar wajib diisi"}));
    QCOMPARE(m.value(TabForm::jadwal), QStringList{});
    QVERIFY(!p.lengkap());
}

// For the schedule tab, "no messages" and "done" are different things: it is done when the other
// tabs have no problem and there are rows to pay.
void PenjualanTest::tabLengkapJadwal()
{
    PenjualanInput p = saleLengkap();
    QVERIFY(p.tabLengkap(TabForm::jadwal));
    p.unit.reset(); // the penjualan tab has a problem, the jadwal list is still empty
    QVERIFY(p.masalah().value(TabForm::jadwal).isEmpty());
    QVERIFY(!p.tabLengkap(TabForm::jadwal));
    // A clean sale whose total is 0 has no schedule: the tab is not done.
    PenjualanInput q = saleLengkap();
    // The discount equals the price, so the total is 0. The down payment and booking fee are
    // emptied because they would exceed it.
    q.diskon.setTeks(QStringLiteral("100.000.000"));
    q.uangMuka.kosongkan();
    q.bookingFee.kosongkan();
    // `lengkap` asks just for the absence of problems, so it is true here even though the schedule
    // tab does not count as done.
    QVERIFY(q.lengkap());
    QVERIFY(!q.tabLengkap(TabForm::jadwal));
    QVERIFY(q.tabLengkap(TabForm::penjualan));
}

// Each row is a booking as JSON with the reason expected for refusing an edit; an empty reason
// means that editing is allowed.
void PenjualanTest::tolakUbah_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("alasan");
    const QString batal = QStringLiteral("Booking sudah dibatalkan.");
    const QString hadiah = QStringLiteral("Booking ini memakai hadiah / item diskon — ubah lewat web Kavera.");
    // This local name hides the function `cara` from the top of the file within this table.
    const QString cara = QStringLiteral("Cara bayar booking tidak diketahui.");
    QTest::newRow("boleh") << "{'book_cancel':'0','cr_byr':'6','list_hadiah':[]}" << QString();
    // Both reasons apply, and the cancellation is the one reported, so it has to be tested before
    // the gifts.
    QTest::newRow("batal menang atas hadiah") << "{'book_cancel':'1','cr_byr':'6','list_hadiah':[{'a':1}]}" << batal;
    QTest::newRow("hadiah") << "{'cr_byr':'6','list_hadiah':[{'a':1}]}" << hadiah;
    QTest::newRow("item diskon") << "{'cr_byr':'6','list_diskon':[1]}" << hadiah;
    QTest::newRow("item diskon booking") << "{'cr_byr':'6','booking_item_diskon':[{}]}" << hadiah;
    // A gift value that is not a list counts as no gifts and does not block the edit.
    QTest::newRow("hadiah bukan daftar") << "{'cr_byr':'6','list_hadiah':'ada'}" << QString();
    // A payment way made of a space is treated like a missing one.
    QTest::newRow("tanpa cara bayar") << "{'book_cancel':'0','cr_byr':' '}" << cara;
}

void PenjualanTest::tolakUbah()
{
    QFETCH(QString, row);
    QFETCH(QString, alasan);
    // The row is set directly: the detail reader refuses a gift key that is not a list.
    BookingDetail b;
    b.data = Baris::dari(objek(row.toUtf8().constData()));
    QCOMPARE(alasanTolakUbah(b).value_or(QString()), alasan);
    // Needed beside the comparison above, where a missing reason and an empty one look the same;
    // this line demands that no reason is returned at all when editing is allowed.
    QCOMPARE(alasanTolakUbah(b).has_value(), !alasan.isEmpty());
}

// Runs the tests with a core application and no windows, so no display is needed. The moc output
// is included below because the `Q_OBJECT` class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(PenjualanTest)
#include "penjualan_test.moc"
