/*
 * Checks the logic behind the contract list, the list of bookings ready for a contract, and the
 * preview of a new contract. Inline JSON is parsed into the model types, free functions sort,
 * filter, add up or format them, and the results are compared as plain numbers and texts. Dates
 * that depend on today are passed in, so the results do not change with the clock. Paid amounts
 * have an order to keep: hitungTerbayar fills them into the list before ringkasanKontrak adds them
 * up.
 */
#include "models/kontrak_daftar.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// These three helpers parse single-quoted JSON through the type's own fromJson, so the tests also
// cover which keys are read and which fallback is used.
KontrakRingkas kontrak(const QByteArray &teks)
{
    return KontrakRingkas::fromJson(objek(teks));
}

BookingSiapKontrak siap(const QByteArray &teks)
{
    return BookingSiapKontrak::fromJson(objek(teks));
}

BookingDetail detail(const QByteArray &teks)
{
    return BookingDetail::fromJson(objek(teks));
}

// Reduces a list to its numbers, so that one comparison checks both which rows are left and their
// order.
QStringList nomorKontrak(const QList<KontrakRingkas> &daftar)
{
    QStringList hasil;
    for (const KontrakRingkas &k : daftar)
        hasil.append(k.nomor());
    return hasil;
}

QStringList nomorSiap(const QList<BookingSiapKontrak> &daftar)
{
    QStringList hasil;
    for (const BookingSiapKontrak &b : daftar)
        hasil.append(b.nomor());
    return hasil;
}

} // namespace

class KontrakDaftarTest : public QObject {
    Q_OBJECT

private slots:
    // A contract without nom_total_terbayar is paid what its payments and booking fees hold,
    // in its own row and in the page total; one with the key keeps the server's amount.
    void terbayarTanpaAngkaServer()
    {
        // The first contract has no nom_total_terbayar and must be worked out; the second has the
        // key and must be left alone.
        QList<KontrakRingkas> daftar{
            kontrak("{'arkon_no':'KTR/BPM/0001','book_id':'70011','nom_jual_total_head':'450000000'}"),
            kontrak("{'arkon_no':'KTR/GAR/0001','book_id':'70001','nom_total_terbayar':'4000000'}"),
        };
        // One contract without the key is enough to need the calculation; a list holding only the
        // second one does not.
        QVERIFY(perluHitungTerbayar(daftar));
        QVERIFY(!perluHitungTerbayar({daftar.at(1)}));
        // Inside this lambda, kontrak is the contract number and hides the helper of the same
        // name.
        const auto bayar = [](const char *kontrak, const char *nominal) {
            return PembayaranKonsumen(
                Baris::dari(boost::json::object{{"arkon_no", kontrak}, {"cinv_byr_nom", nominal}}));
        };
        const auto fee = [](const char *book, const char *nominal) {
            return PenerimaanBf::fromJson(boost::json::object{{"book_id", book}, {"trmb_nom", nominal}});
        };
        // Payments are matched by arkon_no and booking fees by book_id. The 7 and the 9 belong to
        // the second contract and would show up in its amount if they were added to the server's
        // figure.
        const DataBayar data(
            {bayar("KTR/BPM/0001", "40000000"), bayar("KTR/GAR/0001", "7"), bayar("KTR/BPM/0001", "5000000")},
            {fee("70011", "6500000"), fee("70001", "9")});
        // Changes the list in place: 40,000,000 + 5,000,000 in payments and 6,500,000 in fees give
        // 51,500,000 for the first contract.
        hitungTerbayar(daftar, data);
        QCOMPARE(daftar.at(0).terbayar(), qint64(51'500'000));
        QCOMPARE(daftar.at(1).terbayar(), qint64(4'000'000));
        QCOMPARE(ringkasanKontrak(daftar).terbayar, qint64(55'500'000));
    }

    // Newest contract first; one without a usable date (missing, unreadable, before 1990) last.
    void urutKontrak()
    {
        // K2 has no date and K4 an unreadable one; both go last and keep their given order. The
        // time in K3 does not stop its date from being read.
        const QList<KontrakRingkas> daftar{
            kontrak("{'arkon_no':'K1','arkon_tgl':'2026-01-05'}"),
            kontrak("{'arkon_no':'K2'}"),
            kontrak("{'arkon_no':'K3','arkon_tgl':'2026-03-01 08:00:00'}"),
            kontrak("{'arkon_no':'K4','arkon_tgl':'0000-00-00'}"),
            kontrak("{'arkon_no':'K5','arkon_tgl':'2025-12-31'}"),
        };
        QCOMPARE(nomorKontrak(urutkanKontrak(daftar)), (QStringList{"K3", "K1", "K5", "K2", "K4"}));
    }

    // Oldest ready booking first; one without a date before all.
    void urutSiap()
    {
        // The opposite of the contract list: ascending, and the undated B3 leads instead of
        // trailing.
        const QList<BookingSiapKontrak> daftar{
            siap("{'book_no':'B1','book_tgl':'2026-02-01'}"),
            siap("{'book_no':'B2','book_tgl':'2026-01-01'}"),
            siap("{'book_no':'B3','book_tgl':''}"),
        };
        QCOMPARE(nomorSiap(urutkanSiapKontrak(daftar)), (QStringList{"B3", "B2", "B1"}));
    }

    // Two words with blanks around and between them match in any order, ignoring case.
    void cari()
    {
        // Both contracts share the marketing name Eko, so "eko" alone would keep both and MAULANA
        // decides. The words may be found in different fields.
        const QList<KontrakRingkas> k{
            kontrak("{'arkon_no':'KTR/01','cus_nm':'Irfan Maulana','sprop_blok':'A-04','mrk_nm':'Eko'}"),
            kontrak("{'arkon_no':'KTR/02','cus_nm':'Siti Rahma','sprop_blok':'B-01','mrk_nm':'Eko'}"),
        };
        QCOMPARE(nomorKontrak(saringKontrak(k, QStringLiteral("  eko    MAULANA "))), QStringList{"KTR/01"});
        // A search of blanks only filters nothing out.
        QCOMPARE(saringKontrak(k, QStringLiteral("   ")).size(), 2);
        // This overload takes search texts prepared beforehand. They are made from the same list
        // and must stay in step with it.
        QCOMPARE(nomorKontrak(saringKontrak(k, teksCariKontrak(k), QStringLiteral("siti b-01"))),
                 QStringList{"KTR/02"});
        const QList<BookingSiapKontrak> s{
            siap("{'book_no':'BK/9','cus_nm':'Dewi','sprop_blok':'C-2','sprop_cluster':'MELATI','cara_bayar':'KPR'}"),
            siap("{'book_no':'BK/10','cus_nm':'Andi','sprop_blok':'D-1','sprop_cluster':'ANGGREK','mrk_nm':'Dewi'}"),
        };
        // Pins the search text: number, customer, block, cluster and way of paying, lower-cased
        // and joined by single blanks.
        QCOMPARE(teksCariSiap(s.first()), QStringLiteral("bk/9 dewi c-2 melati kpr"));
        // the marketing name is not searched in the ready list
        QCOMPARE(nomorSiap(saringSiapKontrak(s, QStringLiteral("dewi"))), QStringList{"BK/9"});
        QCOMPARE(nomorSiap(saringSiapKontrak(s, QStringLiteral("kpr melati"))), QStringList{"BK/9"});
    }

    // The tiles: KPR by the upper-cased payment way; the sums stop at the largest amount.
    void ringkasan()
    {
        // The second contract uses fallback keys: crbyr_nama for the way of paying and arkon_nom
        // for the price, so the total is 5000 + 3000 = 8000. Only 'kpr btn' counts as KPR, in
        // lower case and with a bank behind it.
        const QList<KontrakRingkas> k{
            kontrak("{'cara_bayar':'kpr btn','nom_total_terbayar':'1000','nom_jual_total_head':'5000'}"),
            kontrak("{'crbyr_nama':'CASH','nom_total_terbayar':'250','arkon_nom':'3000'}"),
        };
        const RingkasanKontrak r = ringkasanKontrak(k);
        QCOMPARE(r.jumlah, 2);
        QCOMPARE(r.kpr, 1);
        QCOMPARE(r.terbayar, 1250);
        QCOMPARE(r.total, 8000);
        // Twice 9e18 is 1.8e19, above the qint64 maximum of about 9.22e18. A plain addition would
        // be signed overflow, which is undefined, so the sum must stop at the maximum.
        const QList<KontrakRingkas> besar{kontrak("{'nom_jual_total_head':'9000000000000000000'}"),
                                          kontrak("{'nom_jual_total_head':'9000000000000000000'}")};
        QCOMPARE(ringkasanKontrak(besar).total, std::numeric_limits<qint64>::max());
    }

    // The age pill: whole days to today, warning only above 30.
    void umur_data()
    {
        // Today is 10 March 2026 in these rows. From 8 February it is 20 days to the end of the
        // month plus 10, so 30 and no warning; one day earlier gives 31 and warns. The time of day
        // does not count: 23:59 today is still 0.
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<qint64>("hari");
        QTest::addColumn<bool>("lewat");
        QTest::newRow("hari ini") << "2026-03-10 23:59:00" << qint64(0) << false;
        QTest::newRow("30 hari") << "2026-02-08" << qint64(30) << false;
        QTest::newRow("31 hari") << "2026-02-07 13:00:00" << qint64(31) << true;
    }

    void umur()
    {
        QFETCH(QString, tanggal);
        QFETCH(qint64, hari);
        QFETCH(bool, lewat);
        const BookingSiapKontrak b = siap("{'book_tgl':'" + tanggal.toUtf8() + "'}");
        const std::optional<qint64> u = umurBooking(b.tanggal(), QDate(2026, 3, 10));
        // Checked before the dereference below, since a booking without a usable date has no age.
        QVERIFY(u);
        QCOMPARE(*u, hari);
        QCOMPARE(umurLewatBatas(*u), lewat);
        // A zero date gives no age at all, rather than a huge one that would raise the warning.
        QVERIFY(!umurBooking(siap("{'book_tgl':'0000-00-00'}").tanggal(), QDate(2026, 3, 10)));
    }

    void persen_data()
    {
        // The same percentage is shown in two ways. The paid text rounds to whole numbers, so 12.5
        // gives 13%, while the schedule text keeps the decimal and shows nothing for 0.
        QTest::addColumn<double>("persen");
        QTest::addColumn<QString>("bayar");
        QTest::addColumn<bool>("lunas");
        QTest::addColumn<QString>("jadwal");
        // 99.6 is shown as 100% but is not paid off: that test must use the value itself and not
        // the rounded text.
        QTest::newRow("99.6") << 99.6 << "100%" << false << "99.6%";
        QTest::newRow("100") << 100.0 << "100%" << true << "100%";
        QTest::newRow("12.5") << 12.5 << "13%" << false << "12.5%";
        QTest::newRow("10") << 10.0 << "10%" << false << "10%";
        QTest::newRow("0") << 0.0 << "0%" << false << "";
        QTest::newRow("45") << 45.0 << "45%" << false << "45%";
    }

    void persen()
    {
        QFETCH(double, persen);
        QFETCH(QString, bayar);
        QFETCH(bool, lunas);
        QFETCH(QString, jadwal);
        QCOMPARE(teksPersenBayar(persen), bayar);
        QCOMPARE(lunasBayar(persen), lunas);
        QCOMPARE(teksPersenJadwal(persen), jadwal);
    }

    // Absent sort values (no due date, empty texts) stay last in both directions; equal values
    // keep the schedule's order; a third step restores it.
    void urutJadwal()
    {
        // The rows are numbered 1 to 4 in schedule order, so the results below can be read as
        // positions. Row 2 has no due date, and rows 3 and 4 have the same type in different case.
        QList<BarisJadwal> j{
            {1, QStringLiteral("Booking Fee"), QDate(2026, 1, 5), 1, 5'000'000},
            {2, QStringLiteral("uang muka"), std::nullopt, 10, 40'000'000},
            {3, QStringLiteral("Angsuran"), QDate(2026, 3, 1), 10, 40'000'000},
            {4, QStringLiteral("angsuran"), QDate(2026, 2, 1), 0, 1},
        };
        const auto termin = [](const QList<BarisJadwal> &d) {
            QList<qint64> h;
            for (const BarisJadwal &b : d)
                h.append(b.termin);
            return h;
        };
        UrutTabel u;
        // klik returns the next state, so its result has to be assigned. Repeated clicks on one
        // column go from ascending to descending to unsorted.
        u = u.klik(2);
        QCOMPARE(termin(urutkanJadwal(j, u, false)), (QList<qint64>{1, 4, 3, 2}));
        u = u.klik(2);
        // Only the dated rows turn round, to March, February, January; row 2 stays last instead of
        // moving to the front.
        QCOMPARE(termin(urutkanJadwal(j, u, false)), (QList<qint64>{3, 4, 1, 2}));
        u = u.klik(2);
        QCOMPARE(termin(urutkanJadwal(j, u, false)), (QList<qint64>{1, 2, 3, 4}));
        // narrow: the type-and-date column sorts by the due date
        UrutTabel s;
        // Two clicks mean descending. With the last argument true, column 1 sorts by date, so the
        // result equals the descending one above.
        s = s.klik(1).klik(1);
        QCOMPARE(termin(urutkanJadwal(j, s, true)), (QList<qint64>{3, 4, 1, 2}));
        // texts ignore case and keep the given order between equals
        UrutTabel t;
        t = t.klik(1);
        // Same result as before but by another way: ascending text puts both angsuran rows first,
        // 3 before 4 as given, then Booking Fee and uang muka.
        QCOMPARE(termin(urutkanJadwal(j, t, false)), (QList<qint64>{3, 4, 1, 2}));
        QCOMPARE(totalJadwal(j), 85'000'001);
    }

    // The contract table's sort values: an empty status is absent.
    void nilaiUrut()
    {
        // Columns are picked by index, so moving a table column means changing the numbers here.
        // Columns 6 and 1 have nothing to sort by for this contract.
        const KontrakRingkas k = kontrak("{'arkon_no':'K','label':'','arkon_status':''}");
        QVERIFY(kosong(nilaiUrutKontrak(k, 6)));
        QVERIFY(kosong(nilaiUrutKontrak(k, 1)));
        // Asking for qint64 also checks the kind of value: amounts must sort as numbers, because
        // as texts "10" would come before "9".
        QCOMPARE(std::get<qint64>(nilaiUrutKontrak(kontrak("{'arkon_nom':'7'}"), 4)), 7);
        const BookingSiapKontrak b = siap("{'book_no':'B','book_nom_jual':'12','book_tgl':'2026-03-01'}");
        // Column 5 sorts by age, here the 9 days from 1 to 10 March; without a booking date the
        // value is absent.
        QCOMPARE(std::get<qint64>(nilaiUrutSiapKontrak(b, 5, QDate(2026, 3, 10))), 9);
        QVERIFY(kosong(nilaiUrutSiapKontrak(siap("{'book_no':'B'}"), 5, QDate(2026, 3, 10))));
    }

    // The price summary: halves away from zero, unreadable as 0, optional lines by their rule.
    void ringkasanBaru_data()
    {
        // An empty optional means the line is not shown, which is different from a line of 0. The
        // price and the booking fee are no optionals and fall back to 0.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("harga");
        QTest::addColumn<std::optional<qint64>>("diskon");
        QTest::addColumn<std::optional<qint64>>("ppn");
        QTest::addColumn<std::optional<qint64>>("lain");
        QTest::addColumn<qint64>("bf");
        // 350000000.5 rounds up to 350000001, and the discount of 1000000.49 rounds down and is
        // shown negative. A tax of 0 leaves its line out, while the second discount keeps the sign
        // it came with.
        QTest::newRow("setengah naik") << QByteArray("{'book_nom_jual':'350000000.5','book_disc':'1000000.49',"
                                                     "'book_ppn':'0','book_nom_disc2':'-500000','book_nom':'5000000'}")
                                       << qint64(350000001) << std::optional<qint64>(-1000000)
                                       << std::optional<qint64>() << std::optional<qint64>(-500000) << qint64(5000000);
        // Away from zero means -2.5 becomes -3, not -2, and 10.5 becomes 11.
        QTest::newRow("setengah negatif menjauh")
            << QByteArray("{'book_nom_disc2':'-2.5','book_ppn':'10.5'}") << qint64(0) << std::optional<qint64>()
            << std::optional<qint64>(11) << std::optional<qint64>(-3) << qint64(0);
        QTest::newRow("bukan angka") << QByteArray("{'book_nom_jual':'abc','book_disc':'x','book_nom':'1.2.3'}")
                                     << qint64(0) << std::optional<qint64>() << std::optional<qint64>()
                                     << std::optional<qint64>() << qint64(0);
        QTest::newRow("diskon nol") << QByteArray("{'book_disc':'0','book_nom_disc2':'0'}") << qint64(0)
                                    << std::optional<qint64>() << std::optional<qint64>() << std::optional<qint64>()
                                    << qint64(0);
    }

    void ringkasanBaru()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, harga);
        QFETCH(std::optional<qint64>, diskon);
        QFETCH(std::optional<qint64>, ppn);
        QFETCH(std::optional<qint64>, lain);
        QFETCH(qint64, bf);
        const RingkasanPratinjau r = ringkasanPratinjau(detail(json));
        QCOMPARE(r.hargaStandar, harga);
        QCOMPARE(r.diskon, diskon);
        QCOMPARE(r.ppn, ppn);
        QCOMPARE(r.lain, lain);
        QCOMPARE(r.bookingFee, bf);
        // These bookings carry no schedule, so its total has to be 0 whatever the price is.
        QCOMPARE(r.totalJadwal, 0);
    }

    // The booking's schedule takes each instalment's subtotal (its fallback key when below 1).
    void jadwalDariBooking()
    {
        // The instalments are given as 2, 1 to show that they get sorted by term. The two subtotal
        // keys differ only in one letter's case, and the second is read because the first holds
        // '0'.
        const BookingDetail d =
            detail("{'jadwal_pembayaran_cicilan':[{'bookd_termin':'2','bookd_jns':'Uang Muka','bookd_tgl_Tempo':"
                   "'2026-04-01','bookd_persen':'12.5','bookd_subtotal':'0','bookd_subTotal':'45000000'},"
                   "{'bookd_termin':'1','bookd_jns':'Booking Fee','bookd_tgl_Tempo':'','bookd_persen':'0',"
                   "'bookd_subtotal':'5000000'}]}");
        const QList<BarisJadwal> j = jadwalBooking(d);
        QCOMPARE(j.size(), 2);
        QCOMPARE(j.at(0).termin, 1);
        // An empty due date becomes an absent one, not an invalid QDate.
        QVERIFY(!j.at(0).jatuhTempo);
        QCOMPARE(j.at(1).jatuhTempo, std::optional<QDate>(QDate(2026, 4, 1)));
        QCOMPARE(j.at(1).nominal, 45000000);
        // 45,000,000 from the fallback key plus 5,000,000; using the '0' would give only
        // 5,000,000.
        QCOMPARE(ringkasanPratinjau(d).totalJadwal, 50000000);
    }

    void teks()
    {
        // The block is empty on purpose: the texts keep their separators and leave its place
        // blank.
        const BookingSiapKontrak b = siap("{'book_no':'BK/1','cus_nm':'Dewi','sprop_blok':''}");
        QCOMPARE(subjudulPratinjau(b), QStringLiteral("BK/1  ·  Dewi  ·  "));
        QCOMPARE(teksKonfirmasiKontrak(b, QDate(2026, 3, 10)),
                 QStringLiteral("Kontrak (PPJB) untuk Dewi — unit , booking BK/1 — akan dibuat di Kavera dengan "
                                "tanggal Selasa, 10 Maret 2026."));
        // With no contract number the message starts at the separator and still carries the
        // server's text.
        QCOMPARE(pesanKontrakDibuat(QString(), QStringLiteral("OK")), QStringLiteral(" — OK"));
        QCOMPARE(teksNomorKontrak(KeadaanNomor::memuat, QString()), QStringLiteral("Memuat…"));
        // A number that was fetched but is empty shows the placeholder; on failure, below, the
        // text is fixed even when a number is passed along.
        QCOMPARE(teksNomorKontrak(KeadaanNomor::ada, QString()), QStringLiteral("(dibuat otomatis)"));
        QCOMPARE(teksNomorKontrak(KeadaanNomor::ada, QStringLiteral("KTR/1")), QStringLiteral("KTR/1"));
        QCOMPARE(teksNomorKontrak(KeadaanNomor::gagal, QStringLiteral("KTR/1")), QStringLiteral("Tidak dapat diambil"));
    }
};

QTEST_GUILESS_MAIN(KontrakDaftarTest)
#include "kontrak_daftar_test.moc"
