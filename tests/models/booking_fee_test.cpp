/*
 * Checks the booking fee receipts from end to end: reading them and the booking's detail from
 * JSON, splitting a received amount into base, VAT and income tax, validating the input, building
 * the form body, and filtering the waiting and received lists. The body tests start from one
 * shared input and rest on the same split that the calculation tests pin down. Amounts are
 * compared to the sen, a hundredth of a rupiah, because rounding decides whether the parts add up
 * to what was received. Tests share no data; the only process-wide state touched is the time zone,
 * which is put back before the result is checked.
 */
#include "models/booking_fee.h"

#include "json_uji.h"
#include "utils/json.h"

#include <QTest>

#include <ctime>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// Makes a detail from JSON text written with single quotes, which spares escaping in the C++
// literals. Numbers are given as strings, as in the other rows of these tests.
DetailBookingFee detail(const char *tulisan)
{
    return DetailBookingFee::fromJson(objek(tulisan));
}

using Medan = QList<QPair<QString, QString>>;

// A complete receipt of 5,000,000 with 11 % VAT, a 2.5 % income tax and no reservation. Tests copy
// it and change what they need; the expected body below depends on these values.
InputTerimaBf masukan()
{
    InputTerimaBf in;
    in.proyekId = QStringLiteral("11");
    in.bookId = QStringLiteral("77");
    in.detail = detail("{'ppn_persen':'11','nom_reserve':'0','nom_dpp_reserve':'0','book_terbayar_nom':'0'}");
    in.tanggal = QStringLiteral("2026-03-05");
    in.nomor = QStringLiteral("BKM/2026/0001");
    in.metode = QStringLiteral("4");
    in.rekening.id = QStringLiteral("9");
    in.rekening.nomor = QStringLiteral("1234567");
    in.rekening.nama = QStringLiteral("BCA");
    in.giro = QStringLiteral("GR-01");
    // The blanks around the number are there to show that the body sends it trimmed.
    in.kuitansi = QStringLiteral(" KW-0007 ");
    in.keterangan = QStringLiteral("UTJ A-12");
    in.nominal = 5000000;
    in.pph = Pph{QStringLiteral("2"), QStringLiteral("PPh Final 2.5%"), 2.5};
    in.adm = 10000;
    in.lain = 2500;
    return in;
}

// Reduces the bookings to their numbers in the order given, so one comparison covers both which
// ones were kept and how they were sorted.
QStringList nomorBooking(const QList<BookingRingkas> &d)
{
    QStringList hasil;
    for (const BookingRingkas &b : d)
        hasil.append(b.nomor);
    return hasil;
}

// Sets just the fields that the waiting filter is tested on. Without a date, tanggal is left as a
// new BookingRingkas has it.
BookingRingkas booking(const QString &no, const QString &prj, qint64 fee, qint64 sisa, const QString &kode,
                       std::optional<QDate> tgl)
{
    BookingRingkas b;
    b.nomor = no;
    b.proyekId = prj;
    b.bookingFee = fee;
    b.sisaBookingFee = sisa;
    b.status = StatusBooking::dari(kode);
    if (tgl)
        b.tanggal = QDateTime(*tgl, QTime(9, 0));
    return b;
}

// A receipt with number, project and date only; the project defaults to 11, the one the filter
// tests grant access to.
PenerimaanBf resi(const QString &no, std::optional<QDate> tgl, const QString &prj = QStringLiteral("11"))
{
    PenerimaanBf p;
    p.nomor = no;
    p.proyekId = prj;
    if (tgl)
        p.tanggal = QDateTime(*tgl, QTime(10, 0));
    return p;
}

} // namespace

// The slots are written inside the class, and each test with a data table stands right after the
// slot that fills it. Qt Test matches them by name.
class BookingFeeTest : public QObject {
    Q_OBJECT

private slots:
    // Covers the fallbacks between fields. In the first receipt trmb_nom is 0 and rek_nomor is
    // empty, so the amount comes from terima_bf and the account number from rek_no.
    void penerimaan()
    {
        const PenerimaanBf p = PenerimaanBf::fromJson(
            objek("{'trmb_id':501,'trmb_no':'BKM/001','kui_no':'KW-7','trmb_tgl':'2026-03-05 09:30:00','book_id':'77',"
                  "'book_no':'BK-001','prj_id':'11','prj_nm':'Griya Asri','cus_nm':'Budi Santoso','sprop_blok':'A-12',"
                  "'sprop_cluster':'Mawar','sprop_type':'36/72','cons_nm':'Transfer','bnk_nm':'BCA','rek_nomor':'',"
                  "'rek_no':'1234567','giro_no':'','trmb_nom':'0','terima_bf':'5000000','trmb_nompph':'112612.61',"
                  "'trmb_nomadm':'10000','trmb_nomlain':'0','trmb_ket':' UTJ ','usr_nm':'kasir'}"));
        QCOMPARE(p.id, QStringLiteral("501"));
        QCOMPARE(p.nomor, QStringLiteral("BKM/001"));
        QCOMPARE(p.kuitansi, QStringLiteral("KW-7"));
        QCOMPARE(p.tanggal, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(9, 30))));
        QCOMPARE(p.bookId, QStringLiteral("77"));
        QCOMPARE(p.bookNo, QStringLiteral("BK-001"));
        QCOMPARE(p.proyekId, QStringLiteral("11"));
        QCOMPARE(p.proyekNama, QStringLiteral("Griya Asri"));
        QCOMPARE(p.konsumen, QStringLiteral("Budi Santoso"));
        QCOMPARE(p.blok, QStringLiteral("A-12"));
        QCOMPARE(p.cluster, QStringLiteral("Mawar"));
        QCOMPARE(p.tipe, QStringLiteral("36/72"));
        QCOMPARE(p.metode, QStringLiteral("Transfer"));
        QCOMPARE(p.bank, QStringLiteral("BCA"));
        QCOMPARE(p.rekening, QStringLiteral("1234567"));
        QCOMPARE(p.giro, QString());
        QCOMPARE(p.nominal, 5000000);
        // Whole-rupiah amounts are rounded, not cut: 112612.61 becomes 112613.
        QCOMPARE(p.nominalPph, 112613);
        QCOMPARE(p.nominalAdm, 10000);
        QCOMPARE(p.nominalLain, 0);
        QCOMPARE(p.keterangan, QStringLiteral("UTJ"));
        QCOMPARE(p.petugas, QStringLiteral("kasir"));
        // The search text is in lower case and leaves out the project, unit type, account number
        // and note, so a search cannot find a receipt by those.
        QCOMPARE(p.teksCari(), QStringLiteral("bkm/001 kw-7 bk-001 budi santoso a-12 mawar transfer bca"));

        const PenerimaanBf q =
            PenerimaanBf::fromJson(objek("{'trmb_nom':'4504504.5','terima_bf':'1','rek_nomor':'99','rek_no':'1'}"));
        // Here the first choices are filled and win over terima_bf and rek_no. The amount is kept
        // twice, rounded to 4504505 and exactly as 450450450 sen.
        QCOMPARE(q.nominal, 4504505);
        QCOMPARE(q.nominalSen, 450450450);
        QCOMPARE(q.rekening, QStringLiteral("99"));
        QVERIFY(!q.tanggal);

        // "Total Diterima" rounds once: two receipts of x,50 add one rupiah, not two.
        const PenerimaanBf r = PenerimaanBf::fromJson(objek("{'trmb_nom':'0','terima_bf':'1000.50'}"));
        QCOMPARE(r.nominalSen, 100050);
        // The sum runs over sen: 450450450 + 100050 = 450550500, or 4505505 rupiah. Adding the
        // rounded amounts 4504505 and 1001 would give 4505506.
        QCOMPARE(totalDiterimaBf({q, r}), qint64(4504504 + 1001));
        QCOMPARE(totalDiterimaBf({}), qint64(0));
    }

    void sisa_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<qint64>("bookingFee");
        QTest::addColumn<qint64>("sisa");
        // With no balance and nom_booking_fee at 0 the fee comes from book_nom, and the rest is
        // 2,000,000 - 500,000.
        QTest::newRow("selisih") << "{'saldo_booking_fee':'0','nom_booking_fee':'0','book_nom':'2000000',"
                                    "'total_sdh_nom_terima':'500000'}"
                                 << qint64(2000000) << qint64(1500000);
        // A balance above zero is taken as it is, even though the subtraction would give
        // 1,500,000.
        QTest::newRow("saldo menang") << "{'saldo_booking_fee':'700000','nom_booking_fee':'2000000',"
                                         "'total_sdh_nom_terima':'500000'}"
                                      << qint64(2000000) << qint64(700000);
        // A balance of -5 is passed over, but the computed rest may itself be negative: 1,000,000
        // - 1,200,000 is not raised to zero. The 9 in book_nom shows that a filled nom_booking_fee
        // comes first.
        QTest::newRow("saldo negatif diabaikan") << "{'saldo_booking_fee':'-5','nom_booking_fee':'1000000',"
                                                    "'book_nom':'9','total_sdh_nom_terima':'1200000'}"
                                                 << qint64(1000000) << qint64(-200000);
        QTest::newRow("kosong") << "{}" << qint64(0) << qint64(0);
    }
    void sisa()
    {
        QFETCH(QString, baris);
        QFETCH(qint64, bookingFee);
        QFETCH(qint64, sisa);
        // The bytes from toUtf8 are a temporary that lives until the end of this statement, so the
        // pointer must not be kept after the call.
        const DetailBookingFee d = detail(baris.toUtf8().constData());
        QCOMPARE(d.bookingFee(), bookingFee);
        QCOMPARE(d.sisa(), sisa);
    }

    void getterDetail()
    {
        const DetailBookingFee d = detail("{'ppn_persen':'11','nom_reserve':'1000000.4','nom_dpp_reserve':'900900.9',"
                                          "'book_terbayar_nom':'3','total_sdh_nom_terima':'12'}");
        QCOMPARE(d.ppnPersen(), 11.0);
        // The reservation is rounded to whole rupiah, while its base below keeps its decimals
        // because the VAT is worked out from it.
        QCOMPARE(d.reservasi(), 1000000);
        QCOMPARE(d.dppReservasi(), 900900.9);
        QCOMPARE(d.terbayar(), 3);
        QCOMPARE(d.sudahDiterima(), 12);
        // An unknown key counts as 0, which is why the tables can leave fields out.
        QCOMPARE(d.n("tidak_ada"), 0);
    }

    void hitung_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<double>("persenPph");
        QTest::addColumn<double>("dpp");
        QTest::addColumn<double>("ppn");
        QTest::addColumn<double>("pph");
        // 5,000,000 / 1.11 rounds to 4,504,504.50. The VAT is the remainder, 495,495.50, so the
        // two always add up to the amount received, and 2.5 % of the base is 112,612.61.
        QTest::newRow("contoh") << "{'ppn_persen':'11'}" << qint64(5000000) << 2.5 << 4504504.50 << 495495.50
                                << 112612.61;
        QTest::newRow("tanpa pph") << "{'ppn_persen':'11'}" << qint64(1000000) << 0.0 << 900900.90 << 99099.10 << 0.0;
        // At a rate of 0 the whole amount is base. The VAT shown belongs to the reservation alone:
        // 1,000,000 - 900,900.90 = 99,099.10.
        QTest::newRow("ppn 0") << "{'ppn_persen':'0','nom_reserve':'1000000','nom_dpp_reserve':'900900.9'}"
                               << qint64(2000000) << 0.0 << 2000000.0 << 99099.10 << 0.0;
        // The reservation adds to both taxes but not to the base returned. VAT is 396,396.40 +
        // 99,099.10, and income tax is 2.5 % of 3,603,603.60 + 900,900.90.
        QTest::newRow("dengan reservasi") << "{'ppn_persen':'11','nom_reserve':'1000000','nom_dpp_reserve':'900900.90'}"
                                          << qint64(4000000) << 2.5 << 3603603.60 << 495495.50 << 112612.61;
        // Once something is paid the reservation went with the first receipt: its VAT and base
        // are not counted again.
        QTest::newRow("bagian kedua")
            << "{'ppn_persen':'11','nom_reserve':'1000000','nom_dpp_reserve':'900900.90','book_terbayar_nom':'1000000'}"
            << qint64(4000000) << 2.5 << 3603603.60 << 396396.40 << 90090.09;
        QTest::newRow("1.110.000") << "{'ppn_persen':'11'}" << qint64(1110000) << 2.5 << 1000000.0 << 110000.0
                                   << 25000.0;
        // Even with nothing received now, the VAT of the unpaid reservation is still reported.
        QTest::newRow("nol") << "{'ppn_persen':'11','nom_reserve':'1000000','nom_dpp_reserve':'900900.90'}" << qint64(0)
                             << 0.0 << 0.0 << 99099.10 << 0.0;
        // 1 / 1.1 = 0.90909...: rounds down; 5 / 1.1 = 4.5454...: 4.55; halves away from zero
        QTest::newRow("pembulatan") << "{'ppn_persen':'10'}" << qint64(5) << 10.0 << 4.55 << 0.45 << 0.46;
    }
    // In the row of 5 the tax is taken from the rounded base: 10 % of 4.55 is 0.455, which rounds
    // to 0.46. From the unrounded 4.5454... it would be 0.45.
    void hitung()
    {
        QFETCH(QString, baris);
        QFETCH(qint64, nominal);
        QFETCH(double, persenPph);
        QFETCH(double, dpp);
        QFETCH(double, ppn);
        QFETCH(double, pph);
        const RincianTerimaBf r = RincianTerimaBf::hitung(detail(baris.toUtf8().constData()), nominal, persenPph);
        // exact to the sen: compared in whole sen
        QCOMPARE(qRound64(r.dpp * 100), qRound64(dpp * 100));
        QCOMPARE(qRound64(r.ppn * 100), qRound64(ppn * 100));
        QCOMPARE(qRound64(r.pph * 100), qRound64(pph * 100));
        // The same values must also give the same form text, since that text is what the body
        // sends.
        QCOMPARE(angkaForm(r.dpp), angkaForm(dpp));
        QCOMPARE(angkaForm(r.ppn), angkaForm(ppn));
        QCOMPARE(angkaForm(r.pph), angkaForm(pph));
    }

    void persen_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("teks");
        QTest::newRow("bulat") << 11.0 << "11";
        QTest::newRow("setengah") << 11.5 << "11,5";
        QTest::newRow("dua desimal") << 2.25 << "2,25";
        QTest::newRow("nol") << 0.0 << "0";
        // A percent is not cut to two decimals; it is written with as many digits as the number
        // needs, with a comma as decimal sign.
        QTest::newRow("sepertiga") << 1.0 / 3.0 << "0,3333333333333333";
    }
    void persen()
    {
        QFETCH(double, x);
        QFETCH(QString, teks);
        QCOMPARE(angkaPersen(x), teks);
    }

    // Display form of an amount: dots between thousands and a comma before the sen, with either
    // two decimals or none.
    void rupiahSen_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("teks");
        QTest::newRow("1234.5") << 1234.5 << "Rp 1.234,50";
        QTest::newRow("0.07") << 0.07 << "Rp 0,07";
        QTest::newRow("10") << 10.0 << "Rp 10";
        // Rounding to the sen comes before the test for a whole number, otherwise this would read
        // 10,00.
        QTest::newRow("9.999") << 9.999 << "Rp 10";
        QTest::newRow("0") << 0.0 << "Rp 0";
        QTest::newRow("dpp") << 4504504.5 << "Rp 4.504.504,50";
        QTest::newRow("negatif") << -1234.5 << "Rp -1.234,50";
        // A value that is not a number is shown as zero.
        QTest::newRow("nan") << qQNaN() << "Rp 0";
    }
    void rupiahSen()
    {
        QFETCH(double, x);
        QFETCH(QString, teks);
        QCOMPARE(rupiahDesimal(x), teks);
    }

    // The checks in their order: each row fails only the check it names and every later one.
    void masalah_data()
    {
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<qint64>("adm");
        QTest::addColumn<qint64>("lain");
        QTest::addColumn<bool>("metode");
        QTest::addColumn<bool>("giroMetode");
        QTest::addColumn<QString>("giro");
        QTest::addColumn<QString>("ket");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("kosong") << qint64(0) << qint64(99'000'000) << qint64(0) << false << false << ""
                                << ""
                                << "Isi nominal diterima.";
        // The limit is the 600,000 passed in by the test. One rupiah more fails, while the exact
        // amount passes in the rows further down.
        QTest::newRow("lebih") << qint64(600'001) << qint64(99'000'000) << qint64(0) << false << false << ""
                               << ""
                               << "Nominal melebihi sisa booking fee Rp 600.000.";
        // The admin fee is weighed against the receipt plus the other income: 50,000 is more than
        // 30,000 + 10,000.
        QTest::newRow("admin") << qint64(30'000) << qint64(50'000) << qint64(10'000) << false << false << ""
                               << ""
                               << "Biaya admin melebihi nominal diterima.";
        // With 20,000 of other income both sides are 50,000. Equality passes, so the next check,
        // for method and account, is the one that reports.
        QTest::newRow("admin pas") << qint64(30'000) << qint64(50'000) << qint64(20'000) << false << false << ""
                                   << ""
                                   << "Pilih metode bayar dan rekening.";
        // A number made of blanks counts as missing when the method is giro or cheque.
        QTest::newRow("giro") << qint64(600'000) << qint64(0) << qint64(0) << true << true << "  "
                              << ""
                              << "Isi nomor giro/cek.";
        QTest::newRow("keterangan") << qint64(600'000) << qint64(0) << qint64(0) << true << true << "G-1"
                                    << " "
                                    << "Isi keterangan.";
        // A transfer needs no giro number, so the empty text is accepted and no message comes
        // back.
        QTest::newRow("lolos") << qint64(600'000) << qint64(0) << qint64(0) << true << false << ""
                               << "BF"
                               << "";
    }
    void masalah()
    {
        QFETCH(qint64, nominal);
        QFETCH(qint64, adm);
        QFETCH(qint64, lain);
        QFETCH(bool, metode);
        QFETCH(bool, giroMetode);
        QFETCH(QString, giro);
        QFETCH(QString, ket);
        QFETCH(QString, pesan);
        // Method and account are both given or both left out, so the table does not tell apart
        // which of the two is missing.
        std::optional<MetodeBayar> m;
        std::optional<Rekening> r;
        if (metode) {
            m = MetodeBayar{QStringLiteral("3"), giroMetode ? QStringLiteral("G") : QStringLiteral("T"),
                            giroMetode ? QStringLiteral("GIRO / CEK") : QStringLiteral("TRANSFER")};
            r = Rekening{QStringLiteral("9"), QStringLiteral("123"), QStringLiteral("BCA"), QString(), QString()};
        }
        // No message becomes an empty string here, which compares equal to the empty text of the
        // passing row.
        QCOMPARE(masalahTerimaBf(nominal, 600'000, adm, lain, m, r, giro, ket).value_or(QString()), pesan);
    }

    void keterangan()
    {
        BookingRingkas b;
        b.blok = QStringLiteral("A-03");
        b.tipe = QStringLiteral("Tipe 36/72");
        b.cluster = QStringLiteral("ANGGREK");
        b.konsumen = QStringLiteral("Eka Putri");
        // The blank before the first comma belongs to the expected text, as do the uneven blanks
        // around the colons.
        QCOMPARE(keteranganTerimaBf(b),
                 QStringLiteral("BOOKING FEE , Unit : A-03 Tipe 36/72 Cluster: ANGGREK, a/n Eka Putri"));
    }

    // The look-up by proof number: the number trimmed, the booking when both know it.
    void cari()
    {
        PenerimaanBf a, b;
        a.nomor = QStringLiteral("BM/1");
        a.bookId = QStringLiteral("7");
        b.nomor = QStringLiteral("BM/2");
        b.bookId = QStringLiteral("8");
        const QList<PenerimaanBf> d{a, b};
        QCOMPARE(cariTerimaBf(d, QStringLiteral(" BM/2 "))->bookId, QStringLiteral("8"));
        // The number alone would match, but the booking asked for is 7 and the receipt belongs to
        // 8, so nothing is found.
        QVERIFY(!cariTerimaBf(d, QStringLiteral("BM/2"), QStringLiteral("7")));
        // An empty number finds nothing, rather than the first receipt.
        QVERIFY(!cariTerimaBf(d, QString()));
    }

    // Form numbers use a dot as decimal sign and no thousands separator. Whole values have no
    // decimals, others exactly two, so 12.5 becomes 12.50; this differs from both display formats
    // above.
    void angka_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("teks");
        QTest::newRow("bulat") << 12.0 << "12";
        QTest::newRow("setengah") << 12.5 << "12.50";
        QTest::newRow("sen") << 4504504.5 << "4504504.50";
        QTest::newRow("dua desimal") << 112612.61 << "112612.61";
        QTest::newRow("nol") << 0.0 << "0";
        // Negative zero must lose its sign, or the form would carry -0.
        QTest::newRow("minus nol") << -0.0 << "0";
        QTest::newRow("negatif") << -99099.1 << "-99099.10";
        // Large amounts must be written out in full, without an exponent.
        QTest::newRow("besar") << 385000000000.0 << "385000000000";
        QTest::newRow("nan") << qQNaN() << "0";
    }
    void angka()
    {
        QFETCH(double, x);
        QFETCH(QString, teks);
        QCOMPARE(angkaForm(x), teks);
    }

    void bodyLengkap()
    {
        // trmb_nom carries the base, not the 5,000,000 received; with trmb_nomppn it adds up to
        // that sum. The giro date repeats the receipt date.
        const Medan harap = {{"prj_id", "11"},
                             {"trmb_tgl", "2026-03-05"},
                             {"trmb_no", "BKM/2026/0001"},
                             {"book_id", "77"},
                             {"cr_byr", "4"},
                             {"is_reclass", "0"},
                             {"rek_id", "9"},
                             {"rek_no", "1234567"},
                             {"trmb_giro", "GR-01"},
                             {"kui_no", "KW-0007"},
                             {"trmb_giro_tgl", "2026-03-05"},
                             {"trmb_ket", "UTJ A-12"},
                             {"trmb_nom", "4504504.50"},
                             {"trmb_persenppn", "11"},
                             {"trmb_nomppn", "495495.50"},
                             {"pph_id", "2"},
                             {"trmb_persenpph", "2.50"},
                             {"trmb_nompph", "112612.61"},
                             {"trmb_nomlain", "2500"},
                             {"trmb_nomadm", "10000"},
                             {"res_nom", "0"},
                             {"jurnal_res", "1"}};
        const Medan hasil = bodyTerimaBf(masukan()).fields();
        // The sizes are compared before the loop so that indexing stays in range. Pairs are then
        // compared by position, which makes the field order part of the test.
        QCOMPARE(hasil.size(), harap.size());
        for (qsizetype k = 0; k < harap.size(); ++k)
            QCOMPARE(hasil[k], harap[k]);
    }

    void bodyTanpaPphDanKuitansi()
    {
        // Changes three things at once: no income tax, a receipt number of blanks only, and
        // nothing received while a reservation is open.
        InputTerimaBf in = masukan();
        in.pph.reset();
        in.kuitansi = QStringLiteral("  ");
        in.nominal = 0;
        in.detail = detail("{'ppn_persen':'11','nom_reserve':'1000000','nom_dpp_reserve':'900900.90',"
                           "'book_terbayar_nom':'0'}");
        const FormBody b = bodyTerimaBf(in);
        QVERIFY(!b.contains(QStringLiteral("kui_no")));
        // Without kui_no the later fields move up by one, so index 9 holds the giro date and the
        // size is 21 instead of 22.
        QCOMPARE(b.fields().at(9).first, QStringLiteral("trmb_giro_tgl"));
        QCOMPARE(b[QStringLiteral("trmb_nom")], QStringLiteral("0"));
        // With nothing received the rate is sent as 0, although the detail says 11; the VAT amount
        // below is still that of the reservation.
        QCOMPARE(b[QStringLiteral("trmb_persenppn")], QStringLiteral("0"));
        QCOMPARE(b[QStringLiteral("trmb_nomppn")], QStringLiteral("99099.10"));
        // value returns an optional, which tells a field that is present but empty from one that
        // is absent. Without income tax the id and percent must be sent empty, while kui_no is
        // dropped altogether.
        QCOMPARE(b.value(QStringLiteral("pph_id")), std::optional<QString>(QString()));
        QCOMPARE(b.value(QStringLiteral("trmb_persenpph")), std::optional<QString>(QString()));
        QCOMPARE(b[QStringLiteral("trmb_nompph")], QStringLiteral("0"));
        // the first receipt carries the reservation
        QCOMPARE(b[QStringLiteral("res_nom")], QStringLiteral("1000000"));
        QCOMPARE(b.size(), 21);
    }

    // The id may arrive as a number and is kept as text; the rate is read from pph_nom.
    void pph()
    {
        const Pph p = Pph::fromJson(objek("{'pph_id':2,'pph_nm':' PPh Final ','pph_nom':'2.5'}"));
        QCOMPARE(p.id, QStringLiteral("2"));
        QCOMPARE(p.nama, QStringLiteral("PPh Final"));
        QCOMPARE(p.persen, 2.5);
    }

    // What a load keeps: statuses booking and contract with a fee and something owed, newest
    // first, undated last; other statuses, unknown codes, paid or fee-less bookings and other
    // projects never wait.
    void saringMenunggu()
    {
        const QSet<QString> akses{QStringLiteral("11")};
        // Each unwanted booking breaks a single condition, so a check that stops working lets
        // through a row whose name tells which one. Codes 0 and 2 are the ones that wait.
        const QList<BookingRingkas> d{
            booking(QStringLiteral("lama"), u"11"_qs, 5, 5, u"0"_qs, QDate(2026, 1, 1)),
            booking(QStringLiteral("kontrak"), u"11"_qs, 5, 5, u"2"_qs, QDate(2026, 3, 1)),
            booking(QStringLiteral("tanpa tanggal"), u"11"_qs, 5, 2, u"0"_qs, std::nullopt),
            booking(QStringLiteral("batal"), u"11"_qs, 5, 5, u"1"_qs, QDate(2026, 3, 2)),
            booking(QStringLiteral("peralihan"), u"11"_qs, 5, 5, u"3"_qs, QDate(2026, 3, 2)),
            booking(QStringLiteral("kode lain"), u"11"_qs, 5, 5, u"9"_qs, QDate(2026, 3, 2)),
            booking(QStringLiteral("lunas"), u"11"_qs, 5, 0, u"0"_qs, QDate(2026, 3, 2)),
            booking(QStringLiteral("tanpa fee"), u"11"_qs, 0, 5, u"0"_qs, QDate(2026, 3, 2)),
            booking(QStringLiteral("proyek lain"), u"20"_qs, 5, 5, u"0"_qs, QDate(2026, 3, 2))};
        QCOMPARE(nomorBooking(saringMenungguBf(d, akses)), (QStringList{"kontrak", "lama", "tanpa tanggal"}));
    }

    // "Bulan Ini" on 15 March: 1 and 15 March stay, 28 February, 16 March and the undated go;
    // without a range the undated one stays too.
    void saringDiterima()
    {
        // The receipts go in oldest first, so the expected order also proves the sorting. The one
        // of project 20 lies inside the range and is dropped for its project alone.
        const QList<PenerimaanBf> d{
            resi(u"28feb"_qs, QDate(2026, 2, 28)), resi(u"1mar"_qs, QDate(2026, 3, 1)),
            resi(u"15mar"_qs, QDate(2026, 3, 15)), resi(u"16mar"_qs, QDate(2026, 3, 16)),
            resi(u"tanpa"_qs, std::nullopt),       resi(u"lain"_qs, QDate(2026, 3, 5), u"20"_qs)};
        const QSet<QString> akses{QStringLiteral("11")};
        QStringList h;
        for (const PenerimaanBf &p : saringDiterimaBf(d, akses, QDate(2026, 3, 1), QDate(2026, 3, 15)))
            h << p.nomor;
        // Both ends of the range are included: 1 and 15 March stay.
        QCOMPARE(h, (QStringList{"15mar", "1mar"}));
        h.clear();
        for (const PenerimaanBf &p : saringDiterimaBf(d, akses))
            h << p.nomor;
        QCOMPARE(h, (QStringList{"16mar", "15mar", "1mar", "28feb", "tanpa"}));

        // A time with a zone counts on its local day: 23:30 UTC of 28 February is 1 March in UTC+7.
        const QByteArray tz = qgetenv("TZ");
        // POSIX zone strings count the offset westwards, so -7 means seven hours ahead of UTC; the
        // part in angle brackets is just the name.
        qputenv("TZ", "<+07>-7");
        // Makes the C library read the changed variable again.
        tzset();
        PenerimaanBf utc = resi(u"utc"_qs, std::nullopt);
        // 23:30 UTC is 06:30 on 1 March in this zone. The range below is that single day, so
        // comparing UTC dates would drop the receipt.
        utc.tanggal = QDateTime(QDate(2026, 2, 28), QTime(23, 30), Qt::UTC);
        h.clear();
        for (const PenerimaanBf &p : saringDiterimaBf({utc}, akses, QDate(2026, 3, 1), QDate(2026, 3, 1)))
            h << p.nomor;
        // The zone is restored before the comparison because a failing QCOMPARE leaves the
        // function at once and would leave the changed zone to the rest of the process.
        if (tz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", tz);
        tzset();
        QCOMPARE(h, QStringList{"utc"});
    }
};

// No graphical application is needed, and the moc output follows because the test class is
// declared in this source file.
QTEST_GUILESS_MAIN(BookingFeeTest)
#include "booking_fee_test.moc"
