/*
 * Checks how cancellation data is read and sent. In one direction JSON rows become typed records
 * (a cancellation, a candidate, the funds of a detail, a recap line) whose values are compared one
 * by one. In the other, plain amounts and texts become the form body that is posted, compared with
 * stored fixtures or field by field. Much of the weight lies on money at the ends of qint64, where
 * results must be exact or held at the end. One test, tanggalLokal(), changes the time zone of the
 * whole process and has to put it back before its first check.
 */
#include "models/pembatalan.h"

#include "fixture_uji.h"
#include "json_uji.h"

#include <QFile>
#include <QTest>

#include <ctime>
#include <limits>

using namespace lotwise;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::objek;

namespace {

constexpr qint64 kMaks = std::numeric_limits<qint64>::max();
// Its magnitude is one more than that of kMaks, so it cannot be negated within qint64; a
// subtraction written as adding the negative would fail on it.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Takes JSON text written with single quotes and gives the row type that the record constructors
// read.
Baris baris(const char *teks)
{
    return Baris::dari(objek(teks));
}

// Fixes the fields that are not money, so that a test can vary the four amounts alone. They go in
// the order funds, deposits, deduction, deposit deduction. jumlahKembali() orders them
// differently, and since all are qint64 a swap would compile without a warning.
FormBody bodyUang(qint64 diterima, qint64 titipan, qint64 potongan, qint64 potonganTitipan)
{
    return bodyPembatalan(QString(), QStringLiteral("BTL-1"), QDate(2026, 3, 1), QStringLiteral("B"),
                          QStringLiteral("1"), QString(), QStringLiteral("Lainnya"), QString(), QStringLiteral("11"),
                          diterima, titipan, potongan, potonganTitipan);
}

} // namespace

class PembatalanTest : public QObject {
    Q_OBJECT

private slots:
    // An amount is written with a point and two decimals, and 0 is written out as "0.00". Leaving
    // a field empty is decided later, when the body is built.
    void uang_data()
    {
        QTest::addColumn<qint64>("rupiah");
        QTest::addColumn<QString>("harap");
        QTest::newRow("750") << qint64(750) << "750.00";
        QTest::newRow("nol") << qint64(0) << "0.00";
        // Must be formatted from the integer: a double cannot hold this value and would print a
        // number ending in 808.
        QTest::newRow("terbesar") << kMaks << "9223372036854775807.00";
    }
    void uang()
    {
        QFETCH(qint64, rupiah);
        QFETCH(QString, harap);
        QCOMPARE(_uang(rupiah), harap);
    }

    void persen_data()
    {
        QTest::addColumn<qint64>("potongan");
        QTest::addColumn<qint64>("dasar");
        QTest::addColumn<QString>("harap");
        // The share is deduction × 100 / base, with at most twelve decimals and no trailing zeros:
        // 1 of 8 is 12.5, and 1 of 4 is plain 25.
        QTest::newRow("1 dari 8") << qint64(1) << qint64(8) << "12.5";
        QTest::newRow("1 dari 3") << qint64(1) << qint64(3) << "33.333333333333";
        // Rounded, not cut: the decimals run on as 6, so the twelfth becomes 7.
        QTest::newRow("2 dari 3") << qint64(2) << qint64(3) << "66.666666666667";
        QTest::newRow("1 dari 4") << qint64(1) << qint64(4) << "25";
        // The digits go on with 2857, so this one rounds down and the twelfth decimal stays 4.
        QTest::newRow("1 dari 7") << qint64(1) << qint64(7) << "14.285714285714";
        QTest::newRow("seluruhnya") << qint64(10'000'000) << qint64(10'000'000) << "100";
        QTest::newRow("2,5 juta dari 10 juta") << qint64(2'500'000) << qint64(10'000'000) << "25";
        // Rounding at the twelfth decimal carries into the whole number: no decimal mark left.
        QTest::newRow("hampir seratus") << qint64(299'999'999'999'999) << qint64(300'000'000'000'000) << "100";
        // About 0.00000000000000001 percent rounds to nothing at twelve decimals. The result is
        // "0" and not empty, because there is a deduction.
        QTest::newRow("hampir nol") << qint64(1) << kMaks << "0";
        // A deduction or base that is zero or negative gives an empty text, which also keeps the
        // division away from a base of 0.
        QTest::newRow("potongan nol") << qint64(0) << qint64(8) << "";
        QTest::newRow("dasar nol") << qint64(1) << qint64(0) << "";
        QTest::newRow("negatif") << qint64(-1) << qint64(8) << "";
        QTest::newRow("dasar negatif") << qint64(1) << qint64(-8) << "";
        // Beyond what qint64 holds once multiplied by 100: still exact.
        QTest::newRow("terbesar") << kMaks << qint64(1) << "922337203685477580700";
        QTest::newRow("terbesar dari terbesar") << kMaks << kMaks << "100";
        // The whole part alone has 21 digits, more than a qint64 or the precision of a double can
        // carry, so both the multiplication and the division need wider exact arithmetic.
        QTest::newRow("terbesar dari 3") << kMaks << qint64(3) << "307445734561825860233.333333333333";
    }
    void persen()
    {
        QFETCH(qint64, potongan);
        QFETCH(qint64, dasar);
        QFETCH(QString, harap);
        QCOMPARE(persenPotongan(potongan, dasar), harap);
    }

    // Whole bodies are compared with stored text files, one for each way of saving: a new booking,
    // a new contract and an edit.
    void bodyFixture_data()
    {
        QTest::addColumn<FormBody>("body");
        QTest::addColumn<QString>("fixture");
        // A booking: no uc_id at all, and arkon_id "0" whatever the candidate carries.
        QTest::newRow("booking baru") << bodyPembatalan(QString(), QStringLiteral("BTL/GAR/2603/0004"),
                                                        QDate(2026, 3, 12), QStringLiteral("B"), QStringLiteral("4471"),
                                                        QStringLiteral("55"), QStringLiteral("Mengundurkan Diri"),
                                                        QStringLiteral("Konsumen pindah kota"), QStringLiteral("11"),
                                                        15'000'000, 0, 5'000'000, 0)
                                      << "pembatalan_booking.txt";
        // Both deductions are set here, so both shares are computed: 2.500.000 of 10.000.000 is
        // 25, and 125.000 of 1.000.000 is 12.5.
        QTest::newRow("kontrak baru") << bodyPembatalan(QString(), QStringLiteral("BTL/GAR/2603/0005"),
                                                        QDate(2026, 3, 31), QStringLiteral("K"), QStringLiteral("4380"),
                                                        QStringLiteral("812"), QStringLiteral("Ganti Unit"),
                                                        QStringLiteral("Ganti ke blok C-07"), QStringLiteral("11"),
                                                        10'000'000, 1'000'000, 2'500'000, 125'000)
                                      << "pembatalan_kontrak.txt";
        // The first argument, "97", is what makes this an edit; the two new ones pass an empty id.
        // The case also pairs zero funds with deposits of 2.000.000 and no deductions.
        QTest::newRow("ubah") << bodyPembatalan(QStringLiteral("97"), QStringLiteral("BTL/GAR/2602/0011"),
                                                QDate(2026, 2, 28), QStringLiteral("K"), QStringLiteral("4102"),
                                                QStringLiteral("776"), QStringLiteral("Ditolak Bank"),
                                                QStringLiteral("Gagal KPR"), QStringLiteral("14"), 0, 2'000'000, 0, 0)
                              << "pembatalan_ubah.txt";
    }
    void bodyFixture()
    {
        QFETCH(FormBody, body);
        QFETCH(QString, fixture);
        bandingkan(body, bacaFixture(fixture));
    }

    // The money fields by their amounts: zero funds are still sent, zero deposits and zero
    // deductions are empty.
    void bodyUang_data()
    {
        QTest::addColumn<qint64>("diterima");
        QTest::addColumn<qint64>("titipan");
        QTest::addColumn<qint64>("potongan");
        QTest::addColumn<qint64>("potTitipan");
        QTest::addColumn<QStringList>("harap"); // uc_nominal, uc_pot, uc_nom_pot, and the three of the deposits
        QTest::newRow("semua nol") << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                   << QStringList{"0.00", "", "", "", "", ""};
        QTest::newRow("750") << qint64(750) << qint64(0) << qint64(0) << qint64(0)
                             << QStringList{"750.00", "", "", "", "", ""};
        // With no funds there is nothing to take a share of, so the percentage is empty while the
        // deducted amount is still filled in.
        QTest::newRow("potongan tanpa dana")
            << qint64(0) << qint64(0) << qint64(500) << qint64(0) << QStringList{"0.00", "", "500.00", "", "", ""};
        // The share of the deposit deduction is measured against the deposits, not the funds: 1 of
        // 8 gives 12.5.
        QTest::newRow("titipan saja") << qint64(0) << qint64(8) << qint64(0) << qint64(1)
                                      << QStringList{"0.00", "", "", "8.00", "12.5", "1.00"};
        // A negative amount is written out for the funds alone; the other fields stay empty for
        // anything not above zero.
        QTest::newRow("negatif") << qint64(-5) << qint64(-5) << qint64(-1) << qint64(-1)
                                 << QStringList{"-5.00", "", "", "", "", ""};
        QTest::newRow("terbesar") << kMaks << kMaks << kMaks << kMaks
                                  << QStringList{"9223372036854775807.00", "100", "9223372036854775807.00",
                                                 "9223372036854775807.00", "100", "9223372036854775807.00"};
    }
    void bodyUang()
    {
        QFETCH(qint64, diterima);
        QFETCH(qint64, titipan);
        QFETCH(qint64, potongan);
        QFETCH(qint64, potTitipan);
        QFETCH(QStringList, harap);
        // The leading :: is needed because inside the class bodyUang names the test slot, which
        // takes no arguments and hides the helper.
        const FormBody f = ::bodyUang(diterima, titipan, potongan, potTitipan);
        // The number of fields is the same in each row of the table, so an amount without a value
        // is present as an empty field rather than left out.
        QCOMPARE(f.size(), 18);
        QStringList nyata;
        // The order of these names must match the order of the expected values in the table.
        for (const char *k : {"uc_nominal", "uc_pot", "uc_nom_pot", "uc_nominal_ttp", "uc_pot_ttp", "uc_nom_pot_ttp"})
            nyata << f[QString::fromLatin1(k)];
        QCOMPARE(nyata, harap);
    }

    // The row mixes quoted and bare numbers, padded texts and a lower-case kind, since the reader
    // has to take all of these. Ids come out as trimmed text whether they arrive as ' 97 ' or as
    // the number 4102.
    void penjualan()
    {
        const PembatalanPenjualan p(
            baris("{'uc_id':' 97 ','book_id':4102,'arkon_id':'776','tran_jns':'k','uc_no':'BTL/GAR/2602/0011',"
                  "'uc_nominal':'10000000','uc_nom_pot':'2500000.00','uc_nominal_ttp':1000000,'uc_nom_pot_ttp':'0',"
                  "'nom_saldo_kembali':'8500000','nom_total_telah_kembali':'0','nom_penjualan':'350000000',"
                  "'nom_angsuran_diterima':'9000000.4','nom_bfee_diterima':'2000000.5','approval_status':' Menunggu ',"
                  "'bnk_nm':'BTN','cara_bayar_label':'KPR','tgl_reff':'2025-11-02','mrk_nm':'Dedi',"
                  "'sprop_type':'36/72','cus_kd':'C-0042','cus_nm':'Budi Santoso','sprop_blok':'A-04',"
                  "'sprop_cluster':'Melati','no_reff':'KTR/GAR/2511/0002','uc_ket':'Ganti Unit',"
                  "'keterangan':'Pindah ke C-07','usr_nm':'Sari','uc_tgl':'1900-01-01'}"));
        QCOMPARE(p.id(), QStringLiteral("97"));
        QCOMPARE(p.bookId(), QStringLiteral("4102"));
        QCOMPARE(p.arkonId(), QStringLiteral("776"));
        // The kind is raised to upper case on reading; the candidate made from this record further
        // down is a contract because of it.
        QCOMPARE(p.jenis(), QStringLiteral("K"));
        QCOMPARE(p.diterima(), 10'000'000);
        QCOMPARE(p.potongan(), 2'500'000);
        QCOMPARE(p.diterimaTitipan(), 1'000'000);
        QCOMPARE(p.potonganTitipan(), 0);
        // Computed from the four amounts, 10.000.000 − 2.500.000 + 1.000.000 − 0, and not taken
        // from nom_saldo_kembali, which merely has the same value in this row.
        QCOMPARE(p.dikembalikan(), 8'500'000);
        QCOMPARE(p.saldoKembali(), 8'500'000);
        QCOMPARE(p.telahDikembalikan(), 0);
        QCOMPARE(p.nilaiPenjualan(), 350'000'000);
        // Fractions round to the nearest rupiah with halves going up: 9000000.4 gives 9.000.000,
        // and 2000000.5 in the booking fee below gives 2.000.001.
        QCOMPARE(p.angsuranDiterima(), 9'000'000);
        QCOMPARE(p.bookingFeeDiterima(), 2'000'001);
        QCOMPARE(p.status(), QStringLiteral("Menunggu"));
        QCOMPARE(p.bank(), QStringLiteral("BTN"));
        QCOMPARE(p.caraBayar(), QStringLiteral("KPR"));
        // Dereferenced without a check first, so if this date stopped being readable the test
        // would run into undefined behaviour instead of a clear failure.
        QCOMPARE(p.tanggalReferensi()->date(), QDate(2025, 11, 2));
        QCOMPARE(p.marketing(), QStringLiteral("Dedi"));
        QCOMPARE(p.tipe(), QStringLiteral("36/72"));
        QCOMPARE(p.kodeKonsumen(), QStringLiteral("C-0042"));
        // Eleven fields in a fixed order, in lower case. The bank and the payment method are not
        // among them, so a search for "btn" would not find this row.
        QCOMPARE(p.teksCari(), QStringLiteral("btl/gar/2602/0011 budi santoso c-0042 a-04 melati 36/72 "
                                              "ktr/gar/2511/0002 ganti unit pindah ke c-07 dedi sari"));
        // The list reads its dates with no lower limit on the year.
        QCOMPARE(p.t("uc_tgl")->date(), QDate(1900, 1, 1));

        // A stored cancellation can stand in for the candidate it was made from, so an edit can
        // use the same form functions as a new one.
        const CalonBatal c = CalonBatal::dariPembatalan(p);
        QCOMPARE(c.jenis, QStringLiteral("K"));
        QCOMPARE(c.bookId, QStringLiteral("4102"));
        QCOMPARE(c.arkonId, QStringLiteral("776"));
        // The number and date of the candidate come from no_reff and tgl_reff, which belong to the
        // sale; uc_no and uc_tgl are those of the cancellation itself.
        QCOMPARE(c.nomor, QStringLiteral("KTR/GAR/2511/0002"));
        QCOMPARE(c.tanggal->date(), QDate(2025, 11, 2));
        QCOMPARE(c.konsumen, QStringLiteral("Budi Santoso"));
        QCOMPARE(c.blok, QStringLiteral("A-04"));
        QCOMPARE(c.cluster, QStringLiteral("Melati"));
        QCOMPARE(c.tipe, QStringLiteral("36/72"));
        QCOMPARE(c.caraBayar, QStringLiteral("KPR"));
    }

    void penjualanKosong()
    {
        // Apart from an unknown kind the row is empty: absent amounts count as 0 and absent dates
        // give no value.
        const PembatalanPenjualan p(baris("{'tran_jns':'x'}"));
        QCOMPARE(p.dikembalikan(), 0);
        QVERIFY(!p.tanggalReferensi());
        QVERIFY(!p.t("uc_tgl"));
        // Ten spaces: the eleven empty fields are still joined, not skipped.
        QCOMPARE(p.teksCari(), QStringLiteral("          "));
        // Any kind but "K" is a booking.
        QCOMPARE(CalonBatal::dariPembatalan(p).jenis, QStringLiteral("B"));
    }

    // Amounts at the ends of what a row can carry: the refund is held at the end it runs past,
    // never wrapped; numbers that cannot be read count as 0.
    void dikembalikanBatas_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<qint64>("harap");
        // kMaks + 1 + kMaks lies far above the range, as a negative deduction adds to the refund.
        QTest::newRow("terbesar") << QByteArray("{'uc_nominal':'9223372036854775807','uc_nom_pot':'-1',"
                                                "'uc_nominal_ttp':'9223372036854775807'}")
                                  << kMaks;
        QTest::newRow("terkecil") << QByteArray("{'uc_nominal':'-9223372036854775808','uc_nom_pot':'1',"
                                                "'uc_nominal_ttp':'-9223372036854775808','uc_nom_pot_ttp':'1'}")
                                  << kMin;
        // The large amounts cancel out, kMaks − 0 + 0 − kMaks, so the exact 0 must come back and
        // not a held end.
        QTest::newRow("saling hapus") << QByteArray("{'uc_nominal':'9223372036854775807','uc_nom_pot':'0',"
                                                    "'uc_nominal_ttp':'0','uc_nom_pot_ttp':'9223372036854775807'}")
                                      << qint64(0);
        // 1e400 is too large even for a double. Quoted or bare, it is read as 0, which leaves 0 −
        // 0 + 0 − 5 = −5.
        QTest::newRow("1e400") << QByteArray("{'uc_nominal':'1e400','uc_nom_pot':'-1e400','uc_nominal_ttp':1e400,"
                                             "'uc_nom_pot_ttp':'5'}")
                               << qint64(-5);
    }
    void dikembalikanBatas()
    {
        QFETCH(QByteArray, row);
        QFETCH(qint64, harap);
        QCOMPARE(PembatalanPenjualan(baris(row.constData())).dikembalikan(), harap);
    }

    // Tests the sum on its own, with combinations that need no row: funds − deduction + deposits −
    // deposit deduction.
    void jumlahKembali_data()
    {
        QTest::addColumn<QList<qint64>>("angka"); // funds, deduction, deposits, deposit deduction
        QTest::addColumn<qint64>("harap");
        QTest::newRow("contoh") << QList<qint64>{10'000'000, 2'500'000, 1'000'000, 0} << qint64(8'500'000);
        QTest::newRow("nol") << QList<qint64>{0, 0, 0, 0} << qint64(0);
        // 2 × kMaks is held at the upper end.
        QTest::newRow("lewat atas") << QList<qint64>{kMaks, 0, kMaks, 0} << kMaks;
        // 0 − kMaks + kMin − 1 is about twice as low as qint64 reaches, so it is held at kMin.
        QTest::newRow("lewat bawah") << QList<qint64>{0, kMaks, kMin, 1} << kMin;
        // kMaks − kMin is 2^64 − 1. Negating kMin as a first step would already overflow.
        QTest::newRow("selisih terbesar") << QList<qint64>{kMaks, kMin, 0, 0} << kMaks;
        // kMaks − 0 − 5 − kMaks is exactly −5, so a large first amount must not make the result
        // stick to the end.
        QTest::newRow("kembali ke tengah") << QList<qint64>{kMaks, 0, -5, kMaks} << qint64(-5);
    }
    void jumlahKembali()
    {
        QFETCH(QList<qint64>, angka);
        QFETCH(qint64, harap);
        // Deduction before deposits here, whereas the bodyUang() helper takes deposits second. The
        // :: again reaches past the slot of the same name.
        QCOMPARE(::jumlahKembali(angka[0], angka[1], angka[2], angka[3]), harap);
    }

    void calon()
    {
        // Carries both payment fields, to show that cara_bayar is the one a contract uses.
        const Baris kontrak = baris("{'book_id':'4380','arkon_id':' 812 ','arkon_no':'KTR/GAR/2601/0003',"
                                    "'arkon_tgl':'2026-01-15','cara_bayar':'KPR','crbyr_nama':'Tunai',"
                                    "'cus_nm':'Ani','sprop_blok':'B-02','sprop_cluster':'Anggrek','sprop_type':'45'}");
        const CalonBatal k = CalonBatal::kontrak(kontrak);
        QCOMPARE(k.jenis, QStringLiteral("K"));
        QCOMPARE(k.bookId, QStringLiteral("4380"));
        QCOMPARE(k.arkonId, QStringLiteral("812"));
        QCOMPARE(k.nomor, QStringLiteral("KTR/GAR/2601/0003"));
        QCOMPARE(k.tanggal->date(), QDate(2026, 1, 15));
        QCOMPARE(k.caraBayar, QStringLiteral("KPR"));
        QCOMPARE(k.konsumen, QStringLiteral("Ani"));
        QCOMPARE(k.blok, QStringLiteral("B-02"));
        QCOMPARE(k.cluster, QStringLiteral("Anggrek"));
        QCOMPARE(k.tipe, QStringLiteral("45"));

        // Each field here is a trap for the booking reader: an arkon_id that does not belong to a
        // booking, a date that is no date, and a payment method of one space.
        const CalonBatal b = CalonBatal::booking(baris("{'book_id':4471,'arkon_id':'812','book_no':'BK/GAR/0009',"
                                                       "'book_tgl':'garbage','cara_bayar':' ','crbyr_nama':'Tunai'}"));
        QCOMPARE(b.jenis, QStringLiteral("B"));
        QCOMPARE(b.bookId, QStringLiteral("4471"));
        // The contract id is dropped although the row has one, so a booking candidate cannot carry
        // it into the form.
        QCOMPARE(b.arkonId, QString());
        QCOMPARE(b.nomor, QStringLiteral("BK/GAR/0009"));
        // Text that cannot be read as a date gives no value.
        QVERIFY(!b.tanggal);
        // A blank cara_bayar counts as missing, and a booking then falls back to crbyr_nama.
        QCOMPARE(b.caraBayar, QStringLiteral("Tunai"));
        QCOMPARE(b.konsumen, QString());
        // A contract row reads cara_bayar alone.
        QCOMPARE(CalonBatal::kontrak(baris("{'crbyr_nama':'Tunai'}")).caraBayar, QString());
    }

    // The principal is the total paid less the deposits, kept between 0 and 2^52 =
    // 4503599627370496.
    void pokok_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<qint64>("harap");
        QTest::newRow("biasa") << QByteArray(
                                      "{'nom_total_terima_konsumen':'12000000','nom_titipan_diterima':'2000000'}")
                               << qint64(10'000'000);
        QTest::newRow("titipan lebih besar")
            << QByteArray("{'nom_total_terima_konsumen':'4000000','nom_titipan_diterima':'5000000'}") << qint64(0);
        QTest::newRow("kosong") << QByteArray("{}") << qint64(0);
        QTest::newRow("tepat 2^52") << QByteArray("{'nom_total_terima_konsumen':'4503599627370496'}")
                                    << qint64(4'503'599'627'370'496);
        // One rupiah above the limit comes back as the limit itself.
        QTest::newRow("lewat 2^52") << QByteArray("{'nom_total_terima_konsumen':'4503599627370497'}")
                                    << qint64(4'503'599'627'370'496);
        // kMaks − kMin does not fit in qint64, yet the upper limit must come out, so the
        // difference may not wrap before it is held.
        QTest::newRow("ujung qint64")
            << QByteArray("{'nom_total_terima_konsumen':'9223372036854775807','nom_titipan_diterima':"
                          "'-9223372036854775808'}")
            << qint64(4'503'599'627'370'496);
        // The mirror case: the true difference is far below zero and ends at 0, where a wrapped
        // one would come out positive.
        QTest::newRow("ujung bawah")
            << QByteArray("{'nom_total_terima_konsumen':'-9223372036854775808','nom_titipan_diterima':"
                          "'9223372036854775807'}")
            << qint64(0);
        // Both numbers are unreadable and count as 0, so the difference is 0 too.
        QTest::newRow("1e400") << QByteArray("{'nom_total_terima_konsumen':1e400,'nom_titipan_diterima':'-1e400'}")
                               << qint64(0);
    }
    void pokok()
    {
        QFETCH(QByteArray, detail);
        QFETCH(qint64, harap);
        QCOMPARE(DetailBatal(baris(detail.constData())).pokok(), harap);
    }

    // total() gives the 4.000.000 of the row as it stands, although the deposits alone are
    // 5.000.000. The lower limit of 0 applies to pokok() and leaves the other figures untouched.
    void detail()
    {
        const DetailBatal d(baris("{'nom_penjualan':'350000000','nom_angsuran_diterima':'9000000',"
                                  "'nom_bfee_diterima':'2000000','nom_titipan_diterima':'5000000',"
                                  "'nom_total_terima_konsumen':4000000}"));
        QCOMPARE(d.nilaiPenjualan(), 350'000'000);
        QCOMPARE(d.angsuran(), 9'000'000);
        QCOMPARE(d.bookingFee(), 2'000'000);
        QCOMPARE(d.titipan(), 5'000'000);
        QCOMPARE(d.total(), 4'000'000);
        QCOMPARE(d.pokok(), 0);
    }

    // A cancellation is a transfer when its category is "Ganti Unit" or its flag is 1; either is
    // enough, so the first row passes with the flag at '0'.
    void rekap_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("peralihan");
        QTest::newRow("ganti unit") << QByteArray("{'uc_ket':'Ganti Unit','is_peralihan':'0'}") << true;
        // The category is compared without regard to case or outer spaces.
        QTest::newRow("ganti unit huruf") << QByteArray("{'uc_ket':' GANTI unit '}") << true;
        QTest::newRow("tanda peralihan") << QByteArray("{'uc_ket':'Lainnya','is_peralihan':'1'}") << true;
        QTest::newRow("tanda angka") << QByteArray("{'uc_ket':'Lainnya','is_peralihan':1}") << true;
        // The flag, unlike the category, is not trimmed: ' 1' does not count as set.
        QTest::newRow("tanda berspasi") << QByteArray("{'is_peralihan':' 1'}") << false;
        // The whole category must match, not just its beginning.
        QTest::newRow("bukan") << QByteArray("{'uc_ket':'Ganti Unit Lain','is_peralihan':'0'}") << false;
        QTest::newRow("kosong") << QByteArray("{}") << false;
    }
    void rekap()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, peralihan);
        QCOMPARE(Pembatalan(baris(row.constData())).peralihan(), peralihan);
    }

    // Ids given as bare numbers become text, and an id the row lacks is an empty text.
    void rekapBaris()
    {
        const Pembatalan p(baris("{'uc_id':5,'uc_tgl':'2026-03-05 10:12:00','uc_ket':' Ganti Unit ',"
                                 "'jenis_cancel':'Kontrak'}"));
        QCOMPARE(p.id(), QStringLiteral("5"));
        QCOMPARE(p.tanggal()->date(), QDate(2026, 3, 5));
        QCOMPARE(p.kategori(), QStringLiteral("Ganti Unit"));
        QCOMPARE(p.jenis(), QStringLiteral("Kontrak"));
        QCOMPARE(p.bookId(), QString());
        const Pembatalan unit(baris("{'book_id':' 41 ','prop_id':7}"));
        QCOMPARE(unit.bookId(), QStringLiteral("41"));
        QCOMPARE(unit.propId(), QStringLiteral("7"));
        // The recap's date reader: before 1990 is no date.
        QVERIFY(!Pembatalan(baris("{'uc_tgl':'1900-01-01'}")).tanggal());
        // The zero date gives no value here, so such a cancellation has no day to be counted
        // under.
        QVERIFY(!Pembatalan(baris("{'uc_tgl':'0000-00-00'}")).tanggal());
    }

    // Cancellations count by the local day: a zoned time just after midnight of the 1st stays on
    // the 1st in that zone (read as UTC it would fall on the last day of the month before).
    void tanggalLokal_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDateTime>("harap");
        // 00:30 at +07:00 is 17:30 UTC on 29 February; Jakarta is seven hours ahead, which brings
        // it back to 00:30 on 1 March.
        QTest::newRow("+07:00 di Jakarta")
            << QByteArray("Asia/Jakarta") << "2024-03-01T00:30:00+07:00" << QDateTime(QDate(2024, 3, 1), QTime(0, 30));
        // The same instant written in UTC has to land on the same local day.
        QTest::newRow("Z di Jakarta") << QByteArray("Asia/Jakarta") << "2024-02-29 17:30:00Z"
                                      << QDateTime(QDate(2024, 3, 1), QTime(0, 30));
        // A time without a zone is taken as local and not shifted.
        QTest::newRow("tanpa zona") << QByteArray("Asia/Jakarta") << "2024-03-01 00:30:00"
                                    << QDateTime(QDate(2024, 3, 1), QTime(0, 30));
        // A POSIX zone string: the name is "-05", and the 5 counts hours west of UTC, hence the
        // opposite sign. 17:30 UTC becomes 12:30 on 29 February, so the local day differs from the
        // one written in the text.
        QTest::newRow("+07:00 di UTC-5") << QByteArray("<-05>5") << "2024-03-01T00:30:00+07:00"
                                         << QDateTime(QDate(2024, 2, 29), QTime(12, 30));
    }
    void tanggalLokal()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QString, teks);
        QFETCH(QDateTime, harap);
        // qgetenv() returns an empty value both for an unset variable and for an empty one. The
        // two are restored differently, so the difference is recorded first.
        const bool adaZona = qEnvironmentVariableIsSet("TZ");
        const QByteArray zonaAwal = qgetenv("TZ");
        qputenv("TZ", zona);
        // Makes the C library read the new TZ; changing the variable alone does not promise that.
        tzset();
        boost::json::object o{{"uc_tgl", teks.toStdString()}};
        const std::optional<QDateTime> t = Pembatalan(Baris::dari(o)).tanggal();
        // Spec, date and time are all taken while the test zone is active, because a local
        // QDateTime may be worked out again under whatever zone is current. Falling back to an
        // empty QDateTime lets these reads run even when nothing was parsed.
        const QDateTime tanggal = t.value_or(QDateTime());
        const Qt::TimeSpec spec = tanggal.timeSpec();
        const QDate hari = tanggal.date();
        const QTime jam = tanggal.time();
        // The zone is put back before the first check: a failing QVERIFY or QCOMPARE returns from
        // the slot at once and would leave the changed zone to the tests that follow.
        if (adaZona)
            qputenv("TZ", zonaAwal);
        else
            qunsetenv("TZ");
        tzset();
        QVERIFY(t);
        // The value must be marked as local time, not merely show the right hour in UTC or at a
        // fixed offset.
        QCOMPARE(spec, Qt::LocalTime);
        // The expected values were built in the _data slot under the zone of the process, so day
        // and time are compared separately; comparing the two as instants would depend on that
        // zone.
        QCOMPARE(hari, harap.date());
        QCOMPARE(jam, harap.time());
    }
};

// No window system is needed here either, just a core application around the test object.
QTEST_GUILESS_MAIN(PembatalanTest)
#include "pembatalan_test.moc"
