/*
 * Checks the list of cancelled sales: the amounts and percentages of one row, the refund planned
 * in the form, and the filter, tiles and sorting of the whole list. List work goes through an
 * index: indeksBatal() builds it from the rows, saringBatal() and urutkanBatal() answer with
 * positions, and barisDi() turns those back into rows. Positions are valid only for the list the
 * index was built from, so the helpers here pass the same list to both ends. Several tests push
 * amounts to the ends of qint64, where sums must stop instead of wrapping.
 */
#include "models/pembatalan_daftar.h"

#include "json_uji.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

constexpr qint64 kMaks = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

PembatalanPenjualan batal(const QByteArray &teks)
{
    return PembatalanPenjualan::fromJson(objek(teks));
}

// The cancellation numbers identify the rows and keep their order, so filter and sort results can
// be compared as plain lists.
QStringList nomor(const QList<PembatalanPenjualan> &daftar)
{
    QStringList h;
    for (const PembatalanPenjualan &p : daftar)
        h.append(p.s("uc_no"));
    return h;
}

// Five cancellations: two bookings ("B" and an empty kind), two contracts ("K" and "k"), and one
// without a date.
QList<PembatalanPenjualan> contoh()
{
    // Used by the filter, category, tile and sort tests, so changing a row here changes their
    // expected values. The kinds "B", empty and "X" count as bookings, "k" and "K" as contracts.
    // Rows differ on purpose in capitals ("Ganti Unit" and "ganti unit", "BK/10" and "bk/9"), and
    // some members are absent to check the defaults.
    return {
        batal("{'uc_id':'1','uc_no':'BTL/01','uc_tgl':'2026-03-10 09:00:00','tran_jns':'B','no_reff':'BK/10',"
              "'uc_ket':'Mengundurkan diri','keterangan':'Pindah kota','cus_nm':'Irfan Maulana','sprop_blok':'A-1',"
              "'usr_nm':'eko','uc_nominal':'10000000','uc_nom_pot':'2500000','uc_nominal_ttp':'1000000'}"),
        batal("{'uc_id':'2','uc_no':'BTL/02','uc_tgl':'2026-03-01','tran_jns':'k','no_reff':'KTR/2',"
              "'uc_ket':'Ganti Unit','cus_nm':'siti rahma','uc_nominal':'50000000'}"),
        batal("{'uc_id':'3','uc_no':'BTL/03','uc_tgl':'2026-02-27','tran_jns':'','no_reff':'bk/9',"
              "'uc_ket':'Mengundurkan diri','cus_nm':'Budi','uc_nominal':'3000000','uc_nom_pot':'3000000'}"),
        batal("{'uc_id':'4','uc_no':'BTL/04','tran_jns':'K','no_reff':'KTR/10','uc_ket':'','cus_nm':'Andi',"
              "'uc_nominal_ttp':'2000000','uc_nom_pot_ttp':'500000'}"),
        batal("{'uc_id':'5','uc_no':'BTL/05','uc_tgl':'2025-12-31','tran_jns':'X','no_reff':'BK/2',"
              "'uc_ket':'ganti unit','cus_nm':'Citra','uc_nominal':'1000000'}"),
    };
}

// Every position in list order, for the functions that work on a chosen set of rows.
QList<qsizetype> semua(const QList<PembatalanPenjualan> &d)
{
    QList<qsizetype> h;
    for (qsizetype i = 0; i < d.size(); ++i)
        h.append(i);
    return h;
}

// The list is kept in a variable because contoh() builds a new one on each call, and index and
// result must refer to the same one.
QList<PembatalanPenjualan> saring(const SaringBatal &s)
{
    const QList<PembatalanPenjualan> d = contoh();
    return barisDi(d, saringBatal(indeksBatal(d), s));
}

RingkasanBatal ringkasanSemua(const QList<PembatalanPenjualan> &d)
{
    return ringkasanBatal(indeksBatal(d), semua(d));
}

// Sorting starts from list order, so rows with equal values show whether the sort is stable.
QList<PembatalanPenjualan> urutkan(const QList<PembatalanPenjualan> &d, const UrutTabel &u)
{
    return barisDi(d, urutkanBatal(indeksBatal(d), semua(d), u));
}

} // namespace

class PembatalanDaftarTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers are rounded to two decimals and written with a decimal comma; zeros at the end of
    // the fraction are dropped, so 7.999 becomes 8,00 and then "8".
    void angka_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("teks");
        QTest::newRow("utuh") << 25.0 << "25";
        QTest::newRow("nol") << 0.0 << "0";
        QTest::newRow("satu desimal") << 2.5 << "2,5";
        QTest::newRow("dua desimal") << 12.75 << "12,75";
        QTest::newRow("bulat ke atas") << 7.999 << "8";
        QTest::newRow("bulat ke bawah") << 12.001 << "12";
        QTest::newRow("sepertiga") << 100.0 / 3 << "33,33";
        QTest::newRow("negatif") << -2.5 << "-2,5";
        // Rounds to zero, which must not keep the minus sign.
        QTest::newRow("nol negatif") << -0.001 << "0";
        // At this size a double still holds the half exactly, so the fraction must appear.
        QTest::newRow("besar pecahan") << 1e15 + 0.5 << "1000000000000000,5";
        // Larger than qint64 can hold (about 9.2e18), so going through an integer would overflow;
        // all digits are expected, without an exponent.
        QTest::newRow("1e21") << 1e21 << "1000000000000000000000";
        QTest::newRow("-1e21") << -1e21 << "-1000000000000000000000";
        // Infinity and NaN have no digits to show and are written as "0".
        QTest::newRow("tak hingga") << std::numeric_limits<double>::infinity() << "0";
        QTest::newRow("bukan angka") << std::nan("") << "0";
    }

    void angka()
    {
        QFETCH(double, x);
        QFETCH(QString, teks);
        QCOMPARE(angkaRingkas(x), teks);
    }

    // Received, forfeited and refunded of one row; sums of amounts at the ends of qint64 stop
    // there (the sanitizer would stop a wrapped one).
    void uang_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<qint64>("diterima");
        QTest::addColumn<qint64>("potongan");
        QTest::addColumn<qint64>("kembali");
        // Received is funds plus deposits, 10,000,000 + 1,000,000; less the deduction of 2,500,000
        // that leaves 8,500,000 to refund.
        QTest::newRow("contoh") << QByteArray("{'uc_nominal':'10000000','uc_nom_pot':'2500000',"
                                              "'uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'0'}")
                                << qint64(11'000'000) << qint64(2'500'000) << qint64(8'500'000);
        // Unreadable text counts as 0 and "1.5" rounds to 2. The refund of a row may fall below
        // zero, unlike the one planned in the form.
        QTest::newRow("teks rusak") << QByteArray("{'uc_nominal':'abc','uc_nom_pot':'1.5'}") << qint64(0) << qint64(2)
                                    << qint64(-2);
        QTest::newRow("maks") << QByteArray(
                                     "{'uc_nominal':'9223372036854775807','uc_nominal_ttp':'9223372036854775807',"
                                     "'uc_nom_pot':'9223372036854775807','uc_nom_pot_ttp':'9223372036854775807'}")
                              << kMaks << kMaks << qint64(0);
        // The received sum would pass the lower end by 5 and stops at kMin; subtracting kMaks from
        // it must stop there again.
        QTest::newRow("min") << QByteArray("{'uc_nominal':'-9223372036854775808','uc_nominal_ttp':'-5',"
                                           "'uc_nom_pot':'9223372036854775807'}")
                             << kMin << kMaks << kMin;
    }

    void uang()
    {
        QFETCH(QByteArray, baris);
        QFETCH(qint64, diterima);
        QFETCH(qint64, potongan);
        QFETCH(qint64, kembali);
        const PembatalanPenjualan p = batal(baris);
        QCOMPARE(diterimaBatal(p), diterima);
        QCOMPARE(potonganBatal(p), potongan);
        QCOMPARE(dikembalikanBatal(p), kembali);
    }

    // The percent beside the deductions: Kavera's uc_pot where there is a funds deduction, its
    // share of the funds where uc_pot says nothing, none for a deduction from the deposits alone.
    void persen_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("teks");
        QTest::newRow("dana") << QByteArray("{'uc_nominal':'10000000','uc_nom_pot':'2500000','uc_pot':'25'}") << "25%";
        QTest::newRow("desimal") << QByteArray("{'uc_nominal':'8','uc_nom_pot':'1','uc_pot':'12.5'}") << "12,5%";
        // The deposit deduction, 5 of 5, has no part in the percentage: with it the share would be
        // 6 of 8, or 75%.
        QTest::newRow("dua potongan") << QByteArray("{'uc_nominal':'3','uc_nom_pot':'1','uc_pot':'33.333333333333',"
                                                    "'uc_nominal_ttp':'5','uc_nom_pot_ttp':'5'}")
                                      << "33,33%";
        QTest::newRow("titipan saja") << QByteArray("{'uc_nominal':'10000000','uc_nom_pot':'0','uc_pot':'0',"
                                                    "'uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'1000000'}")
                                      << "";
        // A percentage without a deduction is not shown, whatever uc_pot says.
        QTest::newRow("tanpa potongan") << QByteArray("{'uc_nominal':'10','uc_pot':'20'}") << "";
        QTest::newRow("uc_pot kosong") << QByteArray("{'uc_nominal':'4000000','uc_nom_pot':'1000000','uc_pot':''}")
                                       << "25%";
        // Text that can't be read counts as no percentage, so the share is worked out: 1 of 3.
        QTest::newRow("uc_pot rusak") << QByteArray("{'uc_nominal':'3','uc_nom_pot':'1','uc_pot':'x'}") << "33,33%";
        // There are no funds to divide by, so no share is given.
        QTest::newRow("tanpa dasar") << QByteArray("{'uc_nominal':'0','uc_nom_pot':'5'}") << "";
    }

    void persen()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, teks);
        // No percentage is compared as empty text, which lets the table describe both cases in one
        // column.
        QCOMPARE(teksPersenPotongan(batal(baris)).value_or(QString()), teks);
    }

    // The form's figures: the refund never below 0, the share of a deduction in its maximum.
    void rencana_data()
    {
        // Column a is the deduction from the funds received and b the one from the deposits; the
        // share is a measured against the funds alone.
        QTest::addColumn<qint64>("diterima");
        QTest::addColumn<qint64>("titipan");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("kembali");
        QTest::addColumn<QString>("bagianA");
        QTest::newRow("contoh") << qint64(10'000'000) << qint64(1'000'000) << qint64(2'500'000) << qint64(0)
                                << qint64(8'500'000) << "25%";
        // The refund stops at 0, but the share is not capped: 20 of 10 shows as 200%, so too large
        // a deduction stays visible.
        QTest::newRow("lebih") << qint64(10) << qint64(0) << qint64(20) << qint64(0) << qint64(0) << "200%";
        QTest::newRow("titipan") << qint64(0) << qint64(5) << qint64(0) << qint64(6) << qint64(0) << "";
        QTest::newRow("sepertiga") << qint64(3) << qint64(0) << qint64(1) << qint64(0) << qint64(2) << "33,33%";
        // A deduction of 0 has no share at all rather than "0%".
        QTest::newRow("maks") << kMaks << kMaks << qint64(0) << qint64(0) << kMaks << "";
        // The exact result is kMaks + kMaks - kMaks = kMaks. Stopping the sum of the receipts at
        // kMaks first and subtracting afterwards would give 0, so the order of the calculation
        // matters.
        QTest::newRow("maks dikurangi") << kMaks << kMaks << kMaks << qint64(0) << kMaks << "100%";
        QTest::newRow("maks habis") << kMaks << qint64(5) << kMaks << qint64(5) << qint64(0) << "100%";
        QTest::newRow("potongan maks") << qint64(0) << qint64(0) << kMaks << kMaks << qint64(0) << "";
    }

    void rencana()
    {
        QFETCH(qint64, diterima);
        QFETCH(qint64, titipan);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, kembali);
        QFETCH(QString, bagianA);
        QCOMPARE(pengembalianRencana(diterima, titipan, a, b), kembali);
        QCOMPARE(teksBagianPotongan(a, diterima).value_or(QString()), bagianA);
    }

    // Period (undated rows only under "Semua"), kind ("k" a contract, anything but "K" a
    // booking), category (exactly), search (every word anywhere, any order, any case).
    void saringan_data()
    {
        QTest::addColumn<QDate>("dari");
        QTest::addColumn<QDate>("sampai");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QStringList>("hasil");
        const QStringList semua{"BTL/01", "BTL/02", "BTL/03", "BTL/04", "BTL/05"};
        QTest::newRow("semua") << QDate() << QDate() << ""
                               << ""
                               << "" << semua;
        // BTL/01 is dated 10 March at 09:00 and still falls inside a period ending that day: dates
        // are compared without the time.
        QTest::newRow("maret") << QDate(2026, 3, 1) << QDate(2026, 3, 10) << ""
                               << ""
                               << "" << QStringList{"BTL/01", "BTL/02"};
        // Both ends belong to the period, so a single day can be chosen by giving it twice.
        QTest::newRow("ujung") << QDate(2026, 2, 27) << QDate(2026, 2, 27) << ""
                               << ""
                               << "" << QStringList{"BTL/03"};
        QTest::newRow("booking") << QDate() << QDate() << "B"
                                 << ""
                                 << "" << QStringList{"BTL/01", "BTL/03", "BTL/05"};
        QTest::newRow("kontrak") << QDate() << QDate() << "K"
                                 << ""
                                 << "" << QStringList{"BTL/02", "BTL/04"};
        // BTL/05 has the same words in small letters and is left out, although sorting treats the
        // two as equal.
        QTest::newRow("kategori") << QDate() << QDate() << ""
                                  << "Ganti Unit"
                                  << "" << QStringList{"BTL/02"};
        // A search of only spaces holds no words and filters nothing.
        QTest::newRow("spasi") << QDate() << QDate() << ""
                               << ""
                               << "   " << semua;
        // The words may be found in different fields: "kota" in the remark, "irfan" in the
        // customer's name.
        QTest::newRow("dua kata") << QDate() << QDate() << ""
                                  << ""
                                  << "  KOTA   irfan " << QStringList{"BTL/01"};
        // Finds "bk/9" too, as part of a word and without regard to capitals.
        QTest::newRow("referensi") << QDate() << QDate() << ""
                                   << ""
                                   << "BK/" << QStringList{"BTL/01", "BTL/03", "BTL/05"};
        // All conditions must hold together. BTL/03 passes each: dated 27 February, an empty kind
        // read as booking, the exact category and the customer Budi.
        QTest::newRow("gabungan") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << "B"
                                  << "Mengundurkan diri"
                                  << "budi" << QStringList{"BTL/03"};
    }

    void saringan()
    {
        QFETCH(QDate, dari);
        QFETCH(QDate, sampai);
        QFETCH(QString, jenis);
        QFETCH(QString, kategori);
        QFETCH(QString, cari);
        QFETCH(QStringList, hasil);
        SaringBatal s;
        // An invalid QDate stands for an open end in the table; the filter's own member is then
        // left unset.
        if (dari.isValid())
            s.dari = dari;
        if (sampai.isValid())
            s.sampai = sampai;
        s.jenis = jenis;
        // Empty in the table means no category filter, so the member is left unset instead of
        // being given empty text.
        if (!kategori.isEmpty())
            s.kategori = kategori;
        s.cari = cari;
        QCOMPARE(nomor(saring(s)), hasil);
    }

    // The category choices: distinct, non-empty, in character-code order (capitals first).
    void kategori()
    {
        // BTL/01 and BTL/03 share a category that appears once, and the empty one of BTL/04 is
        // left out.
        QCOMPARE(kategoriBatal(indeksBatal(contoh())), (QStringList{"Ganti Unit", "Mengundurkan diri", "ganti unit"}));
        QCOMPARE(kategoriBatal({}), QStringList());
    }

    // The tiles: counts by kind and sums that stop at the ends of qint64.
    void ringkasan()
    {
        // Received is 11 + 50 + 3 + 2 + 1 = 67 million, and deducted is 2.5 + 0 + 3 + 0.5 + 0 = 6
        // million, which leaves 61 million refunded.
        const RingkasanBatal r = ringkasanSemua(contoh());
        QCOMPARE(r.jumlah, 5);
        QCOMPARE(r.booking, 3);
        QCOMPARE(r.kontrak, 2);
        QCOMPARE(r.diterima, 67'000'000);
        QCOMPARE(r.potongan, 6'000'000);
        QCOMPARE(r.dikembalikan, 61'000'000);
        QCOMPARE(teksJenisRingkasan(r), QStringLiteral("3 booking · 2 kontrak"));
        // Counts are grouped with a dot, and a kind with no rows is still named with 0.
        RingkasanBatal banyak;
        banyak.booking = 1234;
        QCOMPARE(teksJenisRingkasan(banyak), QStringLiteral("1.234 booking · 0 kontrak"));

        const PembatalanPenjualan besar = batal("{'uc_nominal':'9223372036854775807','uc_nom_pot':'0'}");
        const PembatalanPenjualan rugi = batal("{'uc_nominal':'0','uc_nom_pot':'9223372036854775807'}");
        // The refunds are added row by row and stop at each step: kMaks, still kMaks, 0, -kMaks,
        // then kMin. The exact total would be -kMaks, one above kMin, and received less deducted
        // would be 0, so neither shortcut gives the expected value.
        const RingkasanBatal b = ringkasanSemua({besar, besar, rugi, rugi, rugi});
        QCOMPARE(b.diterima, kMaks);
        QCOMPARE(b.potongan, kMaks);
        QCOMPARE(b.dikembalikan, kMin);
        // the tiles of some of the rows: positions outside the list count nothing
        const RingkasanBatal dua = ringkasanBatal(indeksBatal(contoh()), {1, 3, 9, -1});
        // Positions 1 and 3 are BTL/02 and BTL/04, both contracts, with 50 and 2 million received.
        QCOMPARE(dua.jumlah, 2);
        QCOMPARE(dua.kontrak, 2);
        QCOMPARE(dua.diterima, 52'000'000);
    }

    // Sorting: dates and texts with the absent ones last in both directions, the reference in
    // natural order without regard to case, amounts by value, equal values in the given order.
    void urut_data()
    {
        // Descending is not simply ascending reversed: rows without a value stay last and ties
        // keep their list order. The column numbers are those passed to klik(), so moving a column
        // means changing them here.
        QTest::addColumn<int>("kolom");
        QTest::addColumn<QStringList>("naik");
        QTest::addColumn<QStringList>("turun");
        QTest::newRow("tanggal") << 0 << QStringList{"BTL/05", "BTL/03", "BTL/02", "BTL/01", "BTL/04"}
                                 << QStringList{"BTL/01", "BTL/02", "BTL/03", "BTL/05", "BTL/04"};
        QTest::newRow("konsumen") << 1 << QStringList{"BTL/04", "BTL/03", "BTL/05", "BTL/01", "BTL/02"}
                                  << QStringList{"BTL/02", "BTL/01", "BTL/05", "BTL/03", "BTL/04"};
        // Numbers inside the reference compare by value: BK/2, bk/9, BK/10. Plain text order would
        // put BK/10 first.
        QTest::newRow("referensi") << 2 << QStringList{"BTL/05", "BTL/03", "BTL/01", "BTL/02", "BTL/04"}
                                   << QStringList{"BTL/04", "BTL/02", "BTL/01", "BTL/03", "BTL/05"};
        // "Ganti Unit" and "ganti unit" are equal here, so BTL/02 stays ahead of BTL/05 in both
        // directions; the empty category comes last in both.
        QTest::newRow("kategori") << 3 << QStringList{"BTL/02", "BTL/05", "BTL/01", "BTL/03", "BTL/04"}
                                  << QStringList{"BTL/01", "BTL/03", "BTL/02", "BTL/05", "BTL/04"};
        QTest::newRow("diterima") << 4 << QStringList{"BTL/05", "BTL/04", "BTL/03", "BTL/01", "BTL/02"}
                                  << QStringList{"BTL/02", "BTL/01", "BTL/03", "BTL/04", "BTL/05"};
        // BTL/02 and BTL/05 both have no deduction. That is the amount 0, not an absent value, so
        // they come first when ascending and last when descending.
        QTest::newRow("potongan") << 5 << QStringList{"BTL/02", "BTL/05", "BTL/04", "BTL/01", "BTL/03"}
                                  << QStringList{"BTL/03", "BTL/01", "BTL/04", "BTL/02", "BTL/05"};
        QTest::newRow("dikembalikan") << 6 << QStringList{"BTL/03", "BTL/05", "BTL/04", "BTL/01", "BTL/02"}
                                      << QStringList{"BTL/02", "BTL/01", "BTL/04", "BTL/05", "BTL/03"};
    }

    // Clicks on one column go round in three steps: ascending, descending, then back to unsorted.
    // klik() returns the new state, so its result has to be assigned.
    void urut()
    {
        QFETCH(int, kolom);
        QFETCH(QStringList, naik);
        QFETCH(QStringList, turun);
        const QList<PembatalanPenjualan> d = contoh();
        UrutTabel u;
        QCOMPARE(nomor(urutkan(d, u)), nomor(d));
        u = u.klik(kolom);
        QCOMPARE(nomor(urutkan(d, u)), naik);
        u = u.klik(kolom);
        QCOMPARE(nomor(urutkan(d, u)), turun);
        u = u.klik(kolom);
        QCOMPARE(nomor(urutkan(d, u)), nomor(d));
    }
};

// Starts the tests without a GUI application; the moc include must come after the class it belongs
// to.
QTEST_GUILESS_MAIN(PembatalanDaftarTest)
#include "pembatalan_daftar_test.moc"
