/*
 * Builds sales as a PenjualanInput, turns them into the form bodies for creating and updating a
 * booking, and checks field order, number formats, percents and the schedule rows carried inside
 * as JSON text. Two tests compare a whole body with a stored fixture; the rest change a few inputs
 * and look at single fields. Data runs from the typed text set with setTeks, through
 * toBookingFields or toUpdateFields, to a FormBody, whose list fields are parsed back into arrays
 * before the rows are read. Each test builds its own sale, so no test depends on another.
 */
#include "models/penjualan.h"

#include "fixture_uji.h"

#include "penjualan_contoh.h"
#include "utils/format.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lotwise;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
namespace bj = boost::json;

namespace {

// Supplies a fully filled unit. Its standard price is not what the bodies are priced from: tests
// put the price into the sale's own text field, and an empty one there gives 0, not these
// 90,000,000.
Unit unitGriya()
{
    Unit u;
    u.id = QStringLiteral("u1");
    u.proyekId = QStringLiteral("1");
    u.proyek = QStringLiteral("Griya");
    u.kategoriId = QStringLiteral("2");
    u.tipeId = QStringLiteral("t36");
    u.tipe = QStringLiteral("36/72");
    u.cluster = QStringLiteral("Melati");
    u.blok = QStringLiteral("A-1");
    u.hargaStandar = 90000000;
    return u;
}

// The sale of the reference bodies: price 90,000,000 + 10,000,000 − 10,000,000, VAT 11 %,
// other costs 100,000 (total 100,000,000), down payment 20,000,000 in three parts with a
// booking fee of 5,000,000 counted in it, the rest in two instalments, and a notary deposit
// of 3,000,000 in two parts.
PenjualanInput saleAcuan()
{
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("d1"));
    p.proyek = uji::proyekGriya();
    // Some texts carry blanks at their ends on purpose, so the comparison with the fixture also
    // fixes how such blanks are sent.
    p.bookNo.setTeks(QStringLiteral(" BK/001 "));
    p.nama.setTeks(QStringLiteral(" Budi "));
    p.nik.setTeks(QStringLiteral("3201"));
    p.hp.setTeks(QStringLiteral("0812 "));
    p.email.setTeks(QStringLiteral("budi@x.id"));
    p.profesi.setTeks(QStringLiteral("Guru"));
    p.alamat.setTeks(QStringLiteral("Jl. Mawar 1"));
    p.pilihMarketing(uji::marketingSari());
    p.unit = unitGriya();
    p.caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Tunai"), QStringLiteral("Tunai"), {}};
    // The amounts go in as display text with dots between thousands. The VAT on 90,000,000 is
    // 9,900,000, which with the 100,000 of other costs makes the total exactly 100,000,000 and
    // leaves 80,000,000 after the down payment.
    p.hargaStandar.setTeks(QStringLiteral("90.000.000"));
    p.tambahan.setTeks(QStringLiteral("10.000.000"));
    p.diskon.setTeks(QStringLiteral("10.000.000"));
    p.ppnAktif = true;
    p.ppnPersen.setTeks(QStringLiteral("11"));
    p.biayaLain.setTeks(QStringLiteral("100.000"));
    p.keterangan.setTeks(QStringLiteral(" catatan "));
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
    p.terminUm = 3;
    p.terminAngsuran = 2;
    p.titipan.append(ItemTitipan(
        JenisTitipan{QStringLiteral("9"), QStringLiteral("Biaya Notaris"), QStringLiteral("uang_titipan_notaris")},
        QDate(2024, 2, 1), 3000000, 2));
    return p;
}

// Parses one list field of a body and returns the array by value, so the rows outlive the parsed
// document. The field must hold a JSON array; Q_ASSERT stands here because QVERIFY fails by a bare
// return, which a function with a result cannot use.
bj::array daftar(const FormBody &f, const QString &kunci)
{
    const QByteArray b = f[kunci].toUtf8();
    const auto v = json::urai(json::sv(b));
    Q_ASSERT(v && v->is_array());
    return v->get_array();
}

// A sale whose schedule is the given hand-kept amounts (all "Angsuran").
PenjualanInput saleManual(qint64 harga, const QList<qint64> &rows, bool ppn = false)
{
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("m"));
    p.unit = unitGriya();
    p.hargaStandar.setTeks(ribuan(harga));
    p.ppnAktif = ppn;
    // Makes the body take its schedule from the manual list and not from computed terms.
    p.manualAktif = true;
    // Due dates start on 1 February 2024 and move one month per row, so {1, 2} falls due on 1
    // February and 1 March.
    QDate t(2024, 2, 1);
    for (qint64 n : rows) {
        p.manual.append(TerminManual(labelBiaya::angsuran, kodeBiaya::angsuran, t, n));
        t = t.addMonths(1);
    }
    return p;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with its rows by
// the suffix _data, so both names must change together.
class BookingBodyTest : public QObject {
    Q_OBJECT

private slots:
    void bodyBuat();
    void bodyUbah();
    void barisPpn();
    void persenBaris();
    void persenUm_data();
    void persenUm();
    void sisaAngsuranNegatif();
    void ketUnitKosong();
    void bentukKetikan_data();
    void bentukKetikan();
    void kprBiayaLainDiUm();
    void tanpaUnit();
    void ubahTanpaAsal();
};

// The stored body is the reference for the whole create form; a wanted change in any field of it
// means changing the fixture too.
void BookingBodyTest::bodyBuat()
{
    bandingkan(saleAcuan().toBookingFields(QStringLiteral("KAV01")), bacaFixture(QStringLiteral("booking_create.txt")));
}

void BookingBodyTest::bodyUbah()
{
    PenjualanInput p = saleAcuan();
    p.bookId = QStringLiteral("B77");
    // Values of the row being edited, which toUpdateFields can draw on for fields the sale itself
    // does not hold. Two of the keys, company and oldbook_id, must not reach the update body.
    p.asal = {{"book_id", "B77"},  {"book_stat", "2"},  {"tran_jns", ""},    {"quot_no", "Q-9"},
              {"prospek_id", ""},  {"sims_id", "12"},   {"cusp_nm", "Ani"},  {"book_nom", "1"},
              {"company", "LAIN"}, {"oldbook_id", "3"}, {"book_cancel", "0"}};
    const FormBody f = p.toUpdateFields(QStringLiteral("KAV01"));
    bandingkan(f, bacaFixture(QStringLiteral("booking_update.txt")));
    QVERIFY(!f.contains(QStringLiteral("company")));
    QVERIFY(!f.contains(QStringLiteral("oldbook_id")));
}

// A row of 111 holding 11 VAT.
void BookingBodyTest::barisPpn()
{
    // The rate is not set here, so 11 is the one a new sale starts with: 11 % of 100 is 11, and
    // the single row of 111 covers price and VAT together.
    PenjualanInput p = saleManual(100, {111}, true);
    QCOMPARE(p.nomPpn(), 11);
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    const bj::array rows = daftar(f, QStringLiteral("booking_termin_cicilan"));
    QCOMPARE(rows.size(), std::size_t(1));
    const bj::object &r = rows[0].as_object();
    for (const auto &[kunci, nilai] :
         {std::pair{"bookd_nom", "100.00"}, std::pair{"bookd_ppn", "11.00"}, std::pair{"bookd_subtotal", "111.00"},
          std::pair{"bookd_disc", "0"}, std::pair{"bookd_bphtb", "0"}}) {
        // The kind is checked first so that a failure names the key. Row amounts are JSON strings,
        // while the percents and ids below are JSON numbers.
        QVERIFY2(r.at(kunci).is_string(), kunci);
        QCOMPARE(json::q(r.at(kunci).as_string()), QString::fromLatin1(nilai));
    }
    // The share is taken of the total with VAT: 111 of 111 is 100.
    QCOMPARE(r.at("bookd_persen").as_int64(), 100);
    QCOMPARE(r.at("ppn_persen").as_int64(), 11);
    QCOMPARE(r.at("mtu_id").as_int64(), 1);
    QCOMPARE(f[QStringLiteral("book_ppn")], QStringLiteral("11"));
    // With no down payment the whole 111 remains to be paid in instalments.
    QCOMPARE(f[QStringLiteral("nom_kpr")], QStringLiteral("111.00"));
}

// Row numbers and percents of a hand-kept schedule: a percent that is not whole stays a real
// number, ids count every row.
void BookingBodyTest::persenBaris()
{
    PenjualanInput p = saleManual(3, {1, 2});
    // A booking fee row of zero goes in front, giving three rows of 0, 1 and 2. It takes id 1 but
    // term number 0, so the instalments have ids 2 and 3 and terms 1 and 2.
    p.manual.prepend(TerminManual(labelBiaya::bookingFee, kodeBiaya::bookingFee, QDate(2024, 1, 10), 0));
    const bj::array rows = daftar(p.toBookingFields(QStringLiteral("K")), QStringLiteral("booking_termin_cicilan"));
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0].at("bookd_id").as_int64(), 1);
    QCOMPARE(rows[0].at("bookd_termin").as_int64(), 0);
    QCOMPARE(rows[0].at("bookd_persen").as_int64(), 0);
    QCOMPARE(rows[1].at("bookd_id").as_int64(), 2);
    QCOMPARE(rows[1].at("bookd_termin").as_int64(), 1);
    // One of three is 33.33... percent and must be stored as a double; the share of 0 above stays
    // an integer. as_int64 and as_double throw on the other kind, so these checks cover the type
    // as well as the value.
    QVERIFY(rows[1].at("bookd_persen").is_double());
    QCOMPARE(rows[1].at("bookd_persen").as_double(), 100.0 / 3);
    QCOMPARE(rows[2].at("bookd_termin").as_int64(), 2);
    QCOMPARE(rows[1].at("ppn_persen").as_int64(), 0);
}

// The column types are matched strictly at run time, so whole amounts need the qint64 cast; a
// plain int literal would stop the test.
void BookingBodyTest::persenUm_data()
{
    QTest::addColumn<qint64>("harga");
    QTest::addColumn<qint64>("um");
    QTest::addColumn<qint64>("diskon");
    QTest::addColumn<QString>("persenUm");
    QTest::addColumn<QString>("persenDisc");
    // The last digits depend on the order of the arithmetic: 1 * 100 / 3 gives this text, while 1
    // / 3 * 100 ends in 33 and would fail.
    QTest::newRow("sepertiga") << qint64(3) << qint64(1) << qint64(0) << "33.333333333333336"
                               << "0";
    // The two percents have different bases. The down payment is measured against the price after
    // discount, 100 * 100 / 199, and the discount against the price before it, 1 * 100 / 200 =
    // 0.5.
    QTest::newRow("setengah") << qint64(200) << qint64(100) << qint64(1) << "50.25125628140704"
                              << "0.5";
    // A total of zero must give 0 and not the result of a division by zero.
    QTest::newRow("harga nol") << qint64(0) << qint64(0) << qint64(0) << "0"
                               << "0";
}

void BookingBodyTest::persenUm()
{
    QFETCH(qint64, harga);
    QFETCH(qint64, um);
    QFETCH(qint64, diskon);
    QFETCH(QString, persenUm);
    QFETCH(QString, persenDisc);
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("p"));
    p.unit = unitGriya();
    p.hargaStandar.setTeks(ribuan(harga));
    p.uangMuka.setTeks(ribuan(um));
    p.diskon.setTeks(ribuan(diskon));
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f[QStringLiteral("persen_um")], persenUm);
    QCOMPARE(f[QStringLiteral("persen_disc")], persenDisc);
}

void BookingBodyTest::sisaAngsuranNegatif()
{
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("n"));
    p.unit = unitGriya();
    p.hargaStandar.setTeks(QStringLiteral("100"));
    p.uangMuka.setTeks(QStringLiteral("150"));
    // Paying more than the price is not cut off at zero: 100 - 150 stays -50 and is sent with its
    // sign.
    QCOMPARE(p.sisaAngsuran(), -50);
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f[QStringLiteral("nom_kpr")], QStringLiteral("-50.00"));
    QCOMPARE(f[QStringLiteral("nom_um")], QStringLiteral("150.00"));
}

// bookd_ket keeps the blank before the (empty) unit part; bookd3_ttp_ket joins only what it has.
void BookingBodyTest::ketUnitKosong()
{
    PenjualanInput p = saleManual(100, {100});
    // An empty unit is not the same as no unit: the sale still has one, but all its texts are
    // blank.
    p.unit = Unit{};
    p.manual.prepend(TerminManual(labelBiaya::bookingFee, kodeBiaya::bookingFee, QDate(2024, 1, 10), 0));
    p.titipan.append(ItemTitipan(JenisTitipan{QStringLiteral("4"), QStringLiteral("Adm"), QStringLiteral("x")},
                                 QDate(2024, 3, 1), 500));
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    const bj::array rows = daftar(f, QStringLiteral("booking_termin_cicilan"));
    QCOMPARE(json::q(rows[0].at("bookd_ket").as_string()), QStringLiteral("BOOKING FEE "));
    QCOMPARE(json::q(rows[1].at("bookd_ket").as_string()), QStringLiteral("ANGSURAN 1 "));
    const bj::array ttp = daftar(f, QStringLiteral("booking_termin_titipan"));
    QCOMPARE(json::q(ttp[0].at("bookd3_ttp_ket").as_string()), QStringLiteral("ADM 1"));

    // Only some parts of the unit: the empty ones are left out, the rest in upper case.
    p.unit = Unit{};
    p.unit->proyek = QStringLiteral("Griya");
    p.unit->blok = QStringLiteral("b-2");
    const FormBody g = p.toBookingFields(QStringLiteral("K"));
    // Row 1 is the first instalment, since the booking fee was put in front. Its text takes
    // project and block, while the deposit row below takes the block without the project.
    QCOMPARE(json::q(daftar(g, QStringLiteral("booking_termin_cicilan"))[1].at("bookd_ket").as_string()),
             QStringLiteral("ANGSURAN 1 GRIYA B-2"));
    QCOMPARE(json::q(daftar(g, QStringLiteral("booking_termin_titipan"))[0].at("bookd3_ttp_ket").as_string()),
             QStringLiteral("ADM 1 B-2"));
}

// Typed amounts are sent as whole numbers, typed percents in number form.
void BookingBodyTest::bentukKetikan_data()
{
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<QString>("harga");
    QTest::addColumn<QString>("ppnPersen");
    QTest::addColumn<QString>("bookPpn");
    QTest::addColumn<QString>("bookNomJual");
    // A comma in a percent is the decimal sign: 12.5 % of 1,500,000 is 187,500.
    QTest::newRow("koma") << "12,5"
                          << "1.500.000"
                          << "12.5"
                          << "187500"
                          << "1500000";
    // The dot has two meanings. In the percent it is the decimal sign, so 11.0 becomes 11; in the
    // amount it separates thousands, so 2.000 is two thousand and the VAT is 220.
    QTest::newRow("titik") << "11.0"
                           << "Rp 2.000"
                           << "11"
                           << "220"
                           << "2000";
    // Unreadable or empty text counts as zero and does not stop the body from being built.
    QTest::newRow("tak terbaca") << "x"
                                 << ""
                                 << "0"
                                 << "0"
                                 << "0";
}

void BookingBodyTest::bentukKetikan()
{
    QFETCH(QString, ppn);
    QFETCH(QString, harga);
    QFETCH(QString, ppnPersen);
    QFETCH(QString, bookPpn);
    QFETCH(QString, bookNomJual);
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("k"));
    p.unit = unitGriya();
    p.ppnAktif = true;
    p.ppnPersen.setTeks(ppn);
    p.hargaStandar.setTeks(harga);
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f[QStringLiteral("ppn_persen")], ppnPersen);
    QCOMPARE(f[QStringLiteral("book_ppn")], bookPpn);
    QCOMPARE(f[QStringLiteral("book_nom_jual")], bookNomJual);
    const bj::array rows = daftar(f, QStringLiteral("booking_termin_cicilan"));
    // A sale worth nothing may have no rows to look at. Where there is one, its JSON number must
    // be written with the same text as the form field.
    if (!rows.empty())
        QCOMPARE(json::tulis(rows[0].at("ppn_persen")), ppnPersen.toStdString());
    // The typed percent stays in its field, yet with VAT switched off the body sends 0.
    p.ppnAktif = false;
    QCOMPARE(p.toBookingFields(QStringLiteral("K"))[QStringLiteral("ppn_persen")], QStringLiteral("0"));
}

// With a mortgage the other costs paid with the down payment are part of nom_um.
void BookingBodyTest::kprBiayaLainDiUm()
{
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("kpr"));
    p.unit = unitGriya();
    p.caraBayar = CaraBayar{QStringLiteral("42"), QStringLiteral("KPR"), QStringLiteral("KPR"), {}};
    p.hargaStandar.setTeks(QStringLiteral("100.000.000"));
    p.biayaLain.setTeks(QStringLiteral("5.000.000"));
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    // The total is 105,000,000. By default the 5,000,000 of other costs joins the down payment, so
    // 20,000,000 becomes 25,000,000 and 80,000,000 is left for the mortgage.
    FormBody f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f[QStringLiteral("nom_um")], QStringLiteral("25000000.00"));
    QCOMPARE(f[QStringLiteral("nom_kpr")], QStringLiteral("80000000.00"));
    QCOMPARE(f[QStringLiteral("book_nom_disc2")], QStringLiteral("5000000"));
    QCOMPARE(f[QStringLiteral("persen_um")], bentukAngka(25000000.0 * 100.0 / 105000000.0));
    // Now the other costs move to the mortgage part: 20,000,000 and 85,000,000, still 105,000,000
    // together.
    p.biayaLainKeUm = false;
    f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f[QStringLiteral("nom_um")], QStringLiteral("20000000.00"));
    QCOMPARE(f[QStringLiteral("nom_kpr")], QStringLiteral("85000000.00"));
}

// A sale without unit, payment way, sales person or coordinator still gives the whole body.
void BookingBodyTest::tanpaUnit()
{
    PenjualanInput p(QDate(2024, 1, 10), QStringLiteral("x"));
    // The flag is sent inverted: a booking fee not counted in the down payment gives book_exclude
    // 1.
    p.bookingFeeTermasuk = false;
    const FormBody f = p.toBookingFields(QStringLiteral("K"));
    QCOMPARE(f.size(), 68);
    for (const char *k : {"prj_id", "prop_id", "type_id", "pjns_id", "cr_byr", "mrk_id", "kry_id2"})
        QVERIFY2(f[QString::fromLatin1(k)].isEmpty(), k);
    QCOMPARE(f[QStringLiteral("book_exclude")], QStringLiteral("1"));
    // Empty lists are sent as an empty JSON array, not as empty text, so the fields can still be
    // parsed.
    QCOMPARE(f[QStringLiteral("booking_termin_cicilan")], QStringLiteral("[]"));
    QCOMPARE(f[QStringLiteral("booking_termin_titipan")], QStringLiteral("[]"));
}

// Without the edited row, the edit sends the create values and "0" for the three ids.
void BookingBodyTest::ubahTanpaAsal()
{
    // Only the id is set; asal stays empty, so there is nothing to carry over from an edited row.
    PenjualanInput p = saleAcuan();
    p.bookId = QStringLiteral("B1");
    const FormBody buat = p.toBookingFields(QStringLiteral("K"));
    const FormBody ubah = p.toUpdateFields(QStringLiteral("K"));
    QCOMPARE(ubah.size(), 68);
    QCOMPARE(ubah.fields().first(), FormBody::Field(QStringLiteral("book_id"), QStringLiteral("B1")));
    QCOMPARE(ubah.fields().last(), FormBody::Field(QStringLiteral("file_upload"), QString()));
    // The id is checked above and has no counterpart to compare with here. is_upload is 0 like the
    // three ids, file_upload is the empty last field, and everything else must equal the create
    // body.
    for (const auto &[k, v] : ubah) {
        if (k == u"book_id")
            continue;
        if (k == u"prospek_id" || k == u"sims_id" || k == u"cus_sumber_id" || k == u"is_upload")
            QCOMPARE(v, QStringLiteral("0"));
        else if (k != u"file_upload")
            QCOMPARE(v, buat[k]);
    }
}

// These tests need no window system, so a core application is enough. The moc output is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(BookingBodyTest)
#include "booking_body_test.moc"
