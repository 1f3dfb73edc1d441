/*
 * Checks how payment rows received as JSON are turned into values: money into sen, English and
 * standard dates, and the row types for payments, contracts, arrears and edits. The first tests
 * pin the parsing helpers and the later ones the types. Unreadable amounts and dates fall back to
 * zero or to nothing, whereas a list or object of the wrong shape throws DataTidakValid. The edit
 * tests then decide whether a payment may be changed at all.
 */
#include "models/bayar.h"

#include "json_uji.h"
#include "utils/json.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

Baris baris(const char *teks)
{
    return Baris::dari(objek(uji::j(teks)));
}

// Wraps the text in a JSON string so that sen() takes its path for text. Numbers and null are
// covered separately in senAngkaDanKosong.
qint64 senTeks(const QString &teks)
{
    const boost::json::value v(json::keString(teks));
    return sen(&v);
}

} // namespace

class BayarTest : public QObject {
    Q_OBJECT

private slots:
    void senDariTeks_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qint64>("harap");
        // Commas are thousands separators and the dot marks the decimals, the reverse of the
        // dotted rupiah shown to users.
        QTest::newRow("ribuan dengan koma") << "1,500,000.50" << qint64(150000050);
        // 1.345 is 134,5 sen and rounds to 135. The negative row gives -135, so a half goes away
        // from zero on both sides.
        QTest::newRow("desimal tiga angka") << "1.345" << qint64(135);
        QTest::newRow("negatif") << "-1.345" << qint64(-135);
        QTest::newRow("setengah ke bawah") << "0.004" << qint64(0);
        QTest::newRow("kosong") << "" << qint64(0);
        QTest::newRow("huruf") << "abc" << qint64(0);
        // The largest qint64 read as sen. One sen more, in the next row, gives 0 rather than the
        // limit or a wrapped negative amount.
        QTest::newRow("batas atas") << "92233720368547758.07" << std::numeric_limits<qint64>::max();
        QTest::newRow("lewat batas") << "92233720368547758.08" << qint64(0);
        QTest::newRow("angka sangat panjang") << QString(5000, u'9') << qint64(0);
        // Leading zeros do not change the value, yet the expected result is 0 and not 500: text
        // this long is not read as an amount.
        QTest::newRow("nol panjang") << QString(70, u'0') + QStringLiteral("5") << qint64(0);
        // A huge exponent must end in 0 as well, without overflowing on the way.
        QTest::newRow("pangkat besar") << "1e999999999999999999" << qint64(0);
    }
    void senDariTeks()
    {
        QFETCH(QString, teks);
        QFETCH(qint64, harap);
        QCOMPARE(senTeks(teks), harap);
    }

    void senAngkaDanKosong()
    {
        const Baris b = baris("{'a':12.5,'b':null}");
        QCOMPARE(sen(b, "a"), qint64(1250));
        // Null and a missing key both read as zero, so a caller cannot tell them from a real zero.
        QCOMPARE(sen(b, "b"), qint64(0));
        QCOMPARE(sen(b, "tidak_ada"), qint64(0));
    }

    void tanggalInggris_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDate>("harap");
        QTest::newRow("nama penuh") << "5 March 2024" << QDate(2024, 3, 5);
        QTest::newRow("singkat") << "05-Mar-2024" << QDate(2024, 3, 5);
        // "Ma" fits both March and May, and "ju" both June and July. The earlier month wins, and
        // case does not matter.
        QTest::newRow("awalan Ma") << "1 Ma 2024" << QDate(2024, 3, 1);
        QTest::newRow("awalan Ju") << "1-ju-2024" << QDate(2024, 6, 1);
        QTest::newRow("Sept") << "9 Sept 2024" << QDate(2024, 9, 9);
        // February 2024 has 29 days, so day 31 runs two days over into 2 March instead of being
        // refused.
        QTest::newRow("lewat akhir bulan") << "31-Feb-2024" << QDate(2024, 3, 2);
        // The text must be the beginning of a month name. "Smarch" merely contains one and gives
        // no date.
        QTest::newRow("bulan salah") << "5 Smarch 2024" << QDate();
        // The standard form is refused here on purpose of separation: tanggalBayar below accepts
        // it as well as the English one.
        QTest::newRow("bentuk baku") << "2024-03-05" << QDate();
        QTest::newRow("dua spasi") << "5  March 2024" << QDate();
        QTest::newRow("tahun pendek") << "5 March 24" << QDate();
    }
    void tanggalInggris()
    {
        QFETCH(QString, teks);
        QFETCH(QDate, harap);
        const std::optional<QDateTime> t = tglInggris(teks);
        // No result is compared as an invalid QDate, which equals the default QDate() in the rows.
        QCOMPARE(t ? t->date() : QDate(), harap);
        if (t)
            QCOMPARE(t->time(), QTime(0, 0));
    }

    void tanggalBayarMemakaiCadangan()
    {
        // Column a is in the English form and b in the standard one. A zero date gives nothing,
        // and so does d, which is well formed but lies in 1989.
        const Baris b = baris("{'a':'05-Mar-2024','b':'2024-03-05 10:00:00','c':'0000-00-00','d':'1 Jan 1989'}");
        QCOMPARE(tanggalBayar(b, "a")->date(), QDate(2024, 3, 5));
        QCOMPARE(tanggalBayar(b, "b")->date(), QDate(2024, 3, 5));
        QVERIFY(!tanggalBayar(b, "c"));
        QVERIFY(!tanggalBayar(b, "d"));
    }

    void pembayaranKonsumen()
    {
        const PembayaranKonsumen p(baris(
            "{'cinv_byr_no':'BM/01','cus_nm':'Sari','no_unit':'A-1','sprop_cluster':'Melati',"
            "'arkon_no':'K-9','metode_bayar':'Transfer','kui_no':'KW-7','total':'0','cinv_byr_nom':'2500000',"
            "'bnk_nm':'BCA*Bank Central','cinv_byr_ket':' angsuran  3, ANGSURAN 3,booking fee ,, kpr ppjb*K-9*X'}"));
        // A total of 0 gives way to cinv_byr_nom. The check further down with 7 and 9 shows that a
        // total other than zero wins.
        QCOMPARE(p.total(), qint64(2500000));
        QCOMPARE(p.bank(), QStringLiteral("Bank Central"));
        // Text from the first star on is dropped and the rest is split at commas. Blank parts
        // disappear, inner spaces shrink to one, and parts differing in case or spacing are
        // counted together, hence "×2". KPR and PPJB stay in capitals.
        QCOMPARE(p.untuk(), QStringLiteral("Angsuran 3 ×2, Booking Fee, KPR PPJB"));
        // The search text is lower-cased but otherwise raw: double spaces and the text after the
        // stars remain. The bank and the receipt number KW-7 are not part of it.
        QCOMPARE(
            p.teksCari(),
            QStringLiteral("bm/01 sari a-1 melati k-9 transfer angsuran  3, angsuran 3,booking fee ,, kpr ppjb*k-9*x"));
        QCOMPARE(PembayaranKonsumen(baris("{'bnk_nm':'BCA','total':'7'}")).bank(), QStringLiteral("BCA"));
        QCOMPARE(PembayaranKonsumen(baris("{'total':'7','cinv_byr_nom':'9'}")).total(), qint64(7));
        QCOMPARE(PembayaranKonsumen(baris("{}")).untuk(), QString());
    }

    void kontrakBayar()
    {
        const KontrakBayar k(baris("{'nom_jual_total':'0','nom_jual_total_head':'350000000','arkon_status':'0'}"));
        // The contract's own total is preferred, and the _head column steps in when it is 0. These
        // totals are whole rupiah, not sen.
        QCOMPARE(k.totalTagihan(), qint64(350000000));
        QCOMPARE(KontrakBayar(baris("{'nom_jual_total':'0','nom_jual_total_head':'0'}")).totalTagihan(), qint64(0));
        QCOMPARE(KontrakBayar(baris("{'nom_jual_total':'300','nom_jual_total_head':'350'}")).totalTagihan(),
                 qint64(300));
        // A missing column means the paid amount is unknown, while an empty one means 0. Callers
        // have to keep the two apart.
        QVERIFY(!k.terbayar());
        QCOMPARE(KontrakBayar(baris("{'nom_total_terbayar':''}")).terbayar(), std::optional<qint64>(0));
        QVERIFY(k.aktif());
        // An empty status counts as active, just like "0".
        QVERIFY(KontrakBayar(baris("{'arkon_status':''}")).aktif());
        for (const char *st : {"{'arkon_status':'1'}", "{'arkon_status':'2'}", "{'arkon_status':'3'}"})
            QVERIFY(!KontrakBayar(baris(st)).aktif());
    }

    void tunggakan_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("adaPpn");
        QTest::addColumn<QStringList>("belumLunas");
        // PPN on the contract is enough, even though the term itself carries 0.
        QTest::newRow("ppn kontrak") << uji::j("{'ppn_persen':'11','termin':[{'arkond_id':'1','saldo':'5','ppn':'0'}]}")
                                     << true << QStringList{"1"};
        // A single sen of PPN on one term is enough too. That term has no saldo, so it is not
        // listed as owed.
        QTest::newRow("ppn termin") << uji::j("{'ppn_persen':'0','termin':[{'arkond_id':'1','ppn':'0.01'}]}") << true
                                    << QStringList();
        // Owed from a rupiah up: less than that left on a term counts as paid.
        QTest::newRow("tanpa ppn") << uji::j("{'ppn_persen':'x','termin':[{'arkond_id':'1','saldo':'0.00'},"
                                             "{'arkond_id':'2','saldo':'-3'},{'arkond_id':'3','saldo':'1.00'},"
                                             "{'arkond_id':'4','saldo':'0.99'}]}")
                                   << false << QStringList{"3"};
        QTest::newRow("tanpa termin") << uji::j("{}") << false << QStringList();
    }
    void tunggakan()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, adaPpn);
        QFETCH(QStringList, belumLunas);
        const Tunggakan t(Baris::dari(objek(data)));
        QCOMPARE(t.adaPpn(), adaPpn);
        QStringList id;
        for (const TerminTagihan &tt : t.belumLunas())
            id << tt.id();
        QCOMPARE(id, belumLunas);
    }

    void tunggakanRusak()
    {
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, Tunggakan(baris("{'termin':'x'}")));
        // One entry that is not an object rejects the whole list. A missing list is accepted, as
        // the "tanpa termin" row shows.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, Tunggakan(baris("{'termin':[{},3]}")));
        const Tunggakan t(baris("{'termin':[{'link_acuan':'booking_fee','terlambat':'12'}]}"));
        // A booking fee is grouped with the down payment.
        QVERIFY(t.termin[0].uangMuka());
        QCOMPARE(t.termin[0].terlambat(), qint64(12));
        QCOMPARE(t.ppnPersen(), QStringLiteral("0"));
    }

    void alasanTidakBisa_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // "" when the edit is allowed
        const QString web = QStringLiteral("Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.");
        // Without an editable block the edit is allowed, and terms paid with 0 do no harm beside a
        // paid one.
        QTest::newRow("boleh") << uji::j("{'data':{'termin_edit':[{'nom_bayar':'100'},{'nom_bayar':'0'}]}}") << "";
        QTest::newRow("ditolak dengan pesan")
            << uji::j("{'data':{},'editable':{'allow_edit':false,'err_msg':'Sudah diposting'}}") << "Sudah diposting";
        QTest::newRow("ditolak tanpa pesan") << uji::j("{'data':{},'editable':{'allow_edit':false}}")
                                             << "Kavera tidak mengizinkan pembayaran ini diubah.";
        // Only a real JSON false refuses the edit. The text 'false' does not.
        QTest::newRow("allow_edit teks") << uji::j("{'data':{'termin_edit':[{'nom_bayar':'1'}]},'editable':"
                                                   "{'allow_edit':'false'}}")
                                         << "";
        // The stray 7 is skipped instead of throwing, unlike in Tunggakan. No paid term is left,
        // which is a reason of its own.
        QTest::newRow("tanpa termin dibayar")
            << uji::j("{'data':{'termin_edit':[{'nom_bayar':'0'},7]},'editable':{'allow_edit':true}}")
            << "Rincian termin pembayaran ini tidak ditemukan.";
        // One sen of fine on a paid term blocks the edit. In the last row the fine sits on an
        // unpaid term and is ignored.
        QTest::newRow("denda satu sen") << uji::j("{'data':{'termin_edit':[{'nom_bayar':'100','denda':'0.01'}]}}")
                                        << web;
        QTest::newRow("ppn kepala") << uji::j("{'data':{'cinv_nom_ppn':'11','termin_edit':[{'nom_bayar':'100'}]}}")
                                    << web;
        QTest::newRow("denda termin tak dibayar")
            << uji::j("{'data':{'termin_edit':[{'nom_bayar':'100'},{'nom_bayar':'0','denda':'5'}]}}") << "";
    }
    void alasanTidakBisa()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        const EditPembayaran e = EditPembayaran::dariJson(Baris::dari(objek(jawaban)));
        QCOMPARE(e.alasanTidakBisa().value_or(QString()), harap);
    }

    void editRusak()
    {
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, EditPembayaran::dariJson(baris("{'data':[]}")));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, EditPembayaran::dariJson(baris("{}")));
        // termin_edit may be missing, as in the call below, but if present it has to be an array.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, EditPembayaran::dariJson(baris("{'data':{'termin_edit':{}}}")));
        const EditPembayaran e = EditPembayaran::dariJson(
            baris("{'data':{'cinv_byr_no':' BM/1 ','cinv_byr_tgl':'05-Mar-2024'},'editable':'x'}"));
        QCOMPARE(e.nomor(), QStringLiteral("BM/1"));
        QCOMPARE(e.tanggal()->date(), QDate(2024, 3, 5));
        // An editable value that is not an object leaves the edit allowed.
        QVERIFY(e.bolehUbah);
    }
};

QTEST_GUILESS_MAIN(BayarTest)
#include "bayar_test.moc"
