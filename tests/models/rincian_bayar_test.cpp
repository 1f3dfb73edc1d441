/*
 * Checks the payment breakdown of one contract: totals with the paid share, the state of each
 * instalment, the merged payment history and the subtitle. Each test writes its input as small
 * JSON texts, turns them into rows through baris() or kontrak(), runs the model functions and
 * compares the plain values they return. For total() and termin(), QTest first calls the function
 * of the same name ending in _data and then runs the test once per row, so the column names and
 * types there must match the QFETCH lines.
 */
#include "models/rincian_bayar.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

Baris baris(const QByteArray &teks)
{
    return Baris::dari(objek(teks));
}

// The two keys are written after the extras are parsed, so a test can add fields but cannot change
// the contract or booking number. riwayat() relies on this: its payments and fees are matched
// against K-1 and B-1.
KontrakBayar kontrak(const char *tambahan = "{}")
{
    boost::json::object o = objek(j(tambahan));
    o["arkon_no"] = "K-1";
    o["book_id"] = "B-1";
    return KontrakBayar(Baris::dari(o));
}

} // namespace

class RincianBayarTest : public QObject {
    Q_OBJECT

private slots:
    // The bill, what remains, what is paid and the share paid with its label.
    void total_data()
    {
        QTest::addColumn<QByteArray>("jadwal");
        QTest::addColumn<QByteArray>("tunggakan");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("sisa");
        QTest::addColumn<qint64>("dibayar");
        QTest::addColumn<QString>("label");
        // arkond_subtotal, or arkond_nom when the subtotal is below 1.
        QTest::newRow("62,5%") << j("[{'arkond_id':'1','arkond_subtotal':'600000'},"
                                    "{'arkond_id':'2','arkond_subtotal':'0','arkond_nom':'200000'}]")
                               << j("[{'arkond_id':'2','saldo':'300000.00'}]") << qint64(800000) << qint64(300000)
                               << qint64(500000) << QStringLiteral("62,5% terbayar");
        // Two balances of 50 sen make one rupiah of what remains; neither alone would.
        QTest::newRow("sen dijumlah dulu")
            << j("[{'arkond_id':'1','arkond_subtotal':'1000'}]")
            << j("[{'arkond_id':'1','saldo':'0.50'},{'arkond_id':'9','saldo':'0.50'},{'arkond_id':'8','saldo':'0.40'}]")
            << qint64(1000) << qint64(1) << qint64(999) << QStringLiteral("99,9% terbayar");
        // With an empty schedule the total falls back to the contract's nom_jual_total, which
        // total() sets to 154000000.
        QTest::newRow("tanpa jadwal") << j("[]") << j("[]") << qint64(154000000) << qint64(0) << qint64(154000000)
                                      << QStringLiteral("100,0% terbayar");
        // The schedule is not empty here, so the contract's price is not used and the total stays
        // 0. A share of 0 out of 0 has no value of its own; it must read as fully paid.
        QTest::newRow("total nol") << j("[{'arkond_id':'1','arkond_subtotal':'0','arkond_nom':'0'}]") << j("[]")
                                   << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("100,0% terbayar");
        // The paid amount may go negative: 1000 - 2500 = -1500 is reported as it is, while the
        // label stops at 0,0%.
        QTest::newRow("sisa di atas total")
            << j("[{'arkond_id':'1','arkond_subtotal':'1000'}]") << j("[{'arkond_id':'1','saldo':'2500'}]")
            << qint64(1000) << qint64(2500) << qint64(-1500) << QStringLiteral("0,0% terbayar");
        // The sum, 18000000000000000000, is above the largest qint64, 9223372036854775807, so the
        // total must stop at that limit instead of wrapping to a negative number.
        QTest::newRow("jumlah besar tertahan")
            << j("[{'arkond_id':'1','arkond_subtotal':'9000000000000000000'},"
                 "{'arkond_id':'2','arkond_subtotal':'9000000000000000000'}]")
            << j("[]") << std::numeric_limits<qint64>::max() << qint64(0) << std::numeric_limits<qint64>::max()
            << QStringLiteral("100,0% terbayar");
    }
    void total()
    {
        QFETCH(QByteArray, jadwal);
        QFETCH(QByteArray, tunggakan);
        QFETCH(qint64, total);
        QFETCH(qint64, sisa);
        QFETCH(qint64, dibayar);
        QFETCH(QString, label);
        const KontrakDetail d = KontrakDetail::fromJson(baris("{\"jadwal_pembayaran_cicilan\":" + jadwal + "}"));
        const Tunggakan t(baris("{\"termin\":" + tunggakan + "}"));
        const TotalRincian h = hitungTotalRincian(kontrak("{'nom_jual_total':'154000000'}"), d, t);
        QCOMPARE(h.total, total);
        QCOMPARE(h.sisa, sisa);
        QCOMPARE(h.dibayar, dibayar);
        QCOMPARE(teksTerbayar(h.rasio), label);
        QCOMPARE(h.lunas(), sisa <= 0);
    }

    // Each term's paid and remaining amounts and its status, first rule that holds.
    void termin_data()
    {
        QTest::addColumn<QByteArray>("tunggakan");
        QTest::addColumn<qint64>("terbayar");
        QTest::addColumn<qint64>("sisa");
        QTest::addColumn<QString>("status");
        // The schedule in termin() holds one term, id 7, of 1000000. A term with no entry among
        // the arrears counts as paid in full.
        QTest::newRow("tidak di tunggakan") << j("[]") << qint64(1000000) << qint64(0) << QStringLiteral("Lunas");
        // The 0.50 is cut to 0 whole rupiah before the status is chosen, so the term is settled
        // and its 12 days late are not shown.
        QTest::newRow("sisa 50 sen") << j("[{'arkond_id':'7','saldo':'0.50','terlambat':'12'}]") << qint64(1000000)
                                     << qint64(0) << QStringLiteral("Lunas");
        // The balance may carry thousands commas: 400,000.00 is read as 400000, which leaves
        // 600000 paid. Being late outranks being partly paid.
        QTest::newRow("terlambat sebagian") << j("[{'arkond_id':'7','saldo':'400,000.00','terlambat':'37'}]")
                                            << qint64(600000) << qint64(400000) << QStringLiteral("Terlambat 37 hari");
        QTest::newRow("belum dibayar") << j("[{'arkond_id':'7','saldo':'1000000','terlambat':'0'}]") << qint64(0)
                                       << qint64(1000000) << QStringLiteral("Belum dibayar");
        // Sen are dropped, not rounded: 999999.99 leaves 999999, so 1 rupiah counts as paid and
        // the status is partial rather than unpaid.
        QTest::newRow("sebagian") << j("[{'arkond_id':'7','saldo':'999999.99'}]") << qint64(1) << qint64(999999)
                                  << QStringLiteral("Sebagian");
    }
    void termin()
    {
        QFETCH(QByteArray, tunggakan);
        QFETCH(qint64, terbayar);
        QFETCH(qint64, sisa);
        QFETCH(QString, status);
        const KontrakDetail d = KontrakDetail::fromJson(
            baris(j("{'jadwal_pembayaran_cicilan':[{'arkond_id':'7','arkond_termin':'3','link_nama':'Angsuran',"
                    "'arkond_tgl':'2026-02-10','arkond_subtotal':'1000000'}]}")));
        const QList<TerminRincian> b = terminRincian(d, Tunggakan(baris("{\"termin\":" + tunggakan + "}")));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.at(0).nama, QStringLiteral("Angsuran"));
        QCOMPARE(b.at(0).termin, qint64(3));
        QCOMPARE(b.at(0).jatuhTempo, std::optional<QDate>(QDate(2026, 2, 10)));
        QCOMPARE(b.at(0).tagihan, qint64(1000000));
        QCOMPARE(b.at(0).terbayar, terbayar);
        QCOMPARE(b.at(0).sisa, sisa);
        QCOMPARE(b.at(0).teksStatus(), status);
    }

    // Payments of the contract and fees of its booking, newest first, undated last; the rows'
    // fields from either source.
    void riwayat()
    {
        // The K-2 payment has the latest date of these four, so it would come first if the filter
        // on the contract number failed. BM/1 has an empty metode_byr and a total of 0, which
        // makes the history take metode_bayar and cinv_byr_nom instead.
        const QList<PembayaranKonsumen> bayar{
            PembayaranKonsumen(baris(j("{'arkon_no':'K-1','cinv_byr_no':'BM/1','kui_no':'KW/1','cinv_byr_tgl':"
                                       "'2026-01-05','cinv_byr_ket':'Angsuran 1 *K-1*X','metode_byr':'',"
                                       "'metode_bayar':'Transfer','bnk_nm':'12*BANK X','usr_nm':'kasir',"
                                       "'total':'0','cinv_byr_nom':'1500000'}"))),
            PembayaranKonsumen(baris(j("{'arkon_no':'K-1','cinv_byr_no':'BM/2','cinv_byr_ket':'*K-1*X',"
                                       "'bnk_nm':'BCA','total':'700000.4'}"))),
            PembayaranKonsumen(baris(j("{'arkon_no':'K-2','cinv_byr_no':'LAIN','cinv_byr_tgl':'2026-03-01'}"))),
            PembayaranKonsumen(baris(j("{'arkon_no':'K-1','cinv_byr_no':'BM/3','cinv_byr_tgl':'2026-02-01',"
                                       "'total':'2000000'}"))),
        };
        const QList<PenerimaanBf> fee{
            PenerimaanBf::fromJson(objek(j("{'book_id':'B-1','trmb_no':'BF/1','kui_no':'KW/BF','trmb_tgl':"
                                           "'2025-12-20','cons_nm':'Tunai','bnk_nm':'12*KAS','usr_nm':'sari',"
                                           "'trmb_nom':'0','terima_bf':'5000000'}"))),
            PenerimaanBf::fromJson(objek(j("{'book_id':'B-2','trmb_no':'BF/LAIN','trmb_tgl':'2026-04-01'}"))),
        };
        const QList<EntriRiwayat> r = riwayatBayar(DataBayar(bayar, fee), kontrak());
        QStringList urut;
        for (const EntriRiwayat &b : r)
            urut << b.no;
        // The checks below index r by this order, and a failed QCOMPARE leaves the function, so
        // the order is compared first.
        QCOMPARE(urut, (QStringList{"BM/3", "BM/1", "BF/1", "BM/2"}));
        const EntriRiwayat &b1 = r.at(1);
        QCOMPARE(b1.sub, QStringLiteral("KW/1"));
        // The note loses its *K-1*X tail together with the space before it.
        QCOMPARE(b1.untuk, QStringLiteral("Angsuran 1"));
        QCOMPARE(b1.metode, QStringLiteral("Transfer"));
        QCOMPARE(b1.bank, QStringLiteral("BANK X"));
        QCOMPARE(b1.oleh, QStringLiteral("kasir"));
        QCOMPARE(b1.nom, qint64(1500000));
        const EntriRiwayat &f = r.at(2);
        QCOMPARE(f.untuk, QStringLiteral("Booking Fee"));
        QCOMPARE(f.sub, QStringLiteral("KW/BF"));
        QCOMPARE(f.metode, QStringLiteral("Tunai"));
        QCOMPARE(f.bank, QStringLiteral("12*KAS")); // as received
        QCOMPARE(f.nom, qint64(5000000));
        // The note of BM/2 is nothing but the *K-1*X tail, so a fixed word takes its place.
        QCOMPARE(r.at(3).untuk, QStringLiteral("Pembayaran"));
        QCOMPARE(r.at(3).bank, QStringLiteral("BCA"));
        QCOMPARE(r.at(3).nom, qint64(700000));
        QVERIFY(!r.at(3).tgl);
        QCOMPARE(jumlahRiwayat(r), qint64(2000000 + 1500000 + 5000000 + 700000));
    }

    void subjudul()
    {
        QCOMPARE(subjudulRincian(kontrak("{'cus_nm':'Taufik','sprop_blok':'F-08','sprop_cluster':'PERMATA BIRU',"
                                         "'cara_bayar':'KPR'}")),
                 QStringLiteral("Taufik  ·  F-08 Permata Biru  ·  K-1  ·  KPR"));
        // A missing cluster or payment method must not leave an empty part or a doubled separator.
        QCOMPARE(subjudulRincian(kontrak("{'cus_nm':'Taufik','sprop_blok':'F-08'}")),
                 QStringLiteral("Taufik  ·  F-08  ·  K-1"));
    }
};

// The tests need no display, so this main sets up only a QCoreApplication. The moc file has to
// follow because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RincianBayarTest)
#include "rincian_bayar_test.moc"
