/*
 * Checks the sums of DataBayar: what was paid on a contract, what is left, what is left of the KPR
 * part and the last payment date. Three helpers build payments, booking fees and a contract that
 * belong together by default through K-1 and B-1. Tests then mix in foreign records, server
 * totals, odd dates and huge amounts.
 */
#include "models/data_bayar.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// Pass another contract number to get a payment that must be ignored.
PembayaranKonsumen bayar(const char *nominal, const char *tanggal, const char *kontrak = "K-1")
{
    boost::json::object o{{"arkon_no", kontrak}, {"cinv_byr_nom", nominal}, {"cinv_byr_tgl", tanggal}};
    return PembayaranKonsumen(Baris::dari(o));
}

PenerimaanBf fee(const char *nominal, const char *terima, const char *tanggal, const char *book = "B-1")
{
    return PenerimaanBf::fromJson(
        boost::json::object{{"book_id", book}, {"trmb_nom", nominal}, {"terima_bf", terima}, {"trmb_tgl", tanggal}});
}

KontrakBayar kontrak(const char *tambahan)
{
    boost::json::object o = objek(uji::j(tambahan));
    // The ids are set after the extra fields, so a test text cannot replace them and break the
    // link to the payments.
    o["arkon_no"] = "K-1";
    o["book_id"] = "B-1";
    return KontrakBayar(Baris::dari(o));
}

} // namespace

class DataBayarTest : public QObject {
    Q_OBJECT

private slots:
    void hitung_data()
    {
        QTest::addColumn<QByteArray>("kontrak");
        QTest::addColumn<qint64>("dibayar");
        QTest::addColumn<qint64>("sisa");
        QTest::addColumn<qint64>("sisaKpr");
        // Payments of 1.000.000 and 2.500.000 and a booking fee of 500.000 (one of another
        // contract and one of another booking do not count).
        QTest::newRow("jumlah") << uji::j("{'nom_jual_total':'200000000','nom_total_kpr':'120000000'}")
                                << qint64(4000000) << qint64(196000000) << qint64(120000000);
        // nom_total_terbayar replaces the own sum. The rest is 84000000 - 4000000 = 80000000,
        // which is less than the KPR of 120000000 and so caps it.
        QTest::newRow("angka server") << uji::j("{'nom_jual_total':'84000000','nom_total_kpr':'120000000',"
                                                "'nom_total_terbayar':'4000000'}")
                                      << qint64(4000000) << qint64(80000000) << qint64(80000000);
        // The key is present but empty: that still counts as a server figure of 0, and the
        // payments are not added up.
        QTest::newRow("angka server nol") << uji::j("{'nom_jual_total':'154000000','nom_total_terbayar':''}")
                                          << qint64(0) << qint64(154000000) << qint64(0);
        // Overpaying gives a negative rest, 3000000 - 4000000, but the KPR rest stops at 0.
        QTest::newRow("lebih bayar") << uji::j("{'nom_jual_total':'3000000','nom_total_kpr':'120000000'}")
                                     << qint64(4000000) << qint64(-1000000) << qint64(0);
        QTest::newRow("sisa kpr di bawah plafon")
            << uji::j("{'nom_jual_total':'154000000','nom_total_kpr':'120000000','nom_total_terbayar':'4000000'}")
            << qint64(4000000) << qint64(150000000) << qint64(120000000);
    }
    void hitung()
    {
        QFETCH(QByteArray, kontrak);
        QFETCH(qint64, dibayar);
        QFETCH(qint64, sisa);
        QFETCH(qint64, sisaKpr);
        const DataBayar d({bayar("1000000", "2024-03-01"), bayar("2500000", "1 Apr 2024"), bayar("7", "", "K-2")},
                          {fee("500000", "0", "2024-01-05"), fee("9", "0", "", "B-2")});
        // The leading :: is needed because QFETCH made a local variable named kontrak that hides
        // the helper.
        const KontrakBayar k = ::kontrak(kontrak.constData());
        QCOMPARE(d.dibayar(k), dibayar);
        QCOMPARE(d.sisa(k), sisa);
        QCOMPARE(d.sisaKpr(k), sisaKpr);
        QCOMPARE(d.pembayaran(k).size(), 2);
        QCOMPARE(d.bookingFee(k).size(), 1);
        QCOMPARE(d.terakhir(k)->date(), QDate(2024, 4, 1));
    }

    void feeTanpaNominalDanTanggal()
    {
        // The fee amount is 0, so terima_bf counts: 1000000 + 5 + 750000 = 1750005. Payments with
        // a date before 1990 or an unreadable one are summed but give no last date.
        const DataBayar d({bayar("1000000", "1989-12-31"), bayar("5", "bukan tanggal")}, {fee("0", "750000", "")});
        const KontrakBayar k = kontrak("{}");
        QCOMPARE(d.dibayar(k), qint64(1750005));
        QVERIFY(!d.terakhir(k));
        const DataBayar kosong;
        QVERIFY(kosong.pembayaran(k).isEmpty());
        QVERIFY(kosong.bookingFee(k).isEmpty());
        QCOMPARE(kosong.dibayar(k), qint64(0));
        QVERIFY(!kosong.terakhir(k));
    }

    // Sums of amounts read from outside are held at the ends of qint64, never wrapped.
    void jumlahTertahan()
    {
        const DataBayar d({bayar("9223372036854775807", ""), bayar("9223372036854775807", "")}, {});
        const KontrakBayar k = kontrak("{'nom_jual_total':'-5'}");
        QCOMPARE(d.dibayar(k), std::numeric_limits<qint64>::max());
        // -5 minus the held maximum lies below the smallest qint64, so it stops there.
        QCOMPARE(d.sisa(k), std::numeric_limits<qint64>::min());
        QCOMPARE(d.sisaKpr(k), qint64(0));
    }
};

QTEST_GUILESS_MAIN(DataBayarTest)
#include "data_bayar_test.moc"
