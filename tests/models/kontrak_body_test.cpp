/*
 * Checks the form bodies built for a new contract and for a contract that is given a bank, and the
 * reason that refuses the second. Small helpers turn a data file or inline JSON into a Baris, the
 * builder under test makes a FormBody from it, and the slot compares the whole body with a text
 * fixture or one field with a table row. The builders treat bad lists differently: the
 * new-contract body throws DataTidakValid, while the bank body sends an empty list or drops the
 * bad element. The slots share no state, so one can run alone.
 */
#include "models/kontrak.h"

#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lotwise;
using lotwise::uji::bacaData;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::objek;

namespace {

// Loads a JSON data file whose top level must be an object; an array or a broken file ends the
// run.
Baris barisData(const QString &nama)
{
    const QByteArray b = bacaData(nama);
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(b));
    // qFatal aborts the whole program, not just the running slot, so the dereference below is
    // reached only with a parsed object.
    if (!o)
        qFatal("fixture %s is no object", qPrintable(nama));
    return Baris::dari(std::move(*o));
}

// Takes JSON written with single quotes, which keeps the literals below free of escapes; objek
// turns it into the object.
Baris baris(const char *teks)
{
    return Baris::dari(objek(teks));
}

// Number and date are fixed, so a difference between two bodies made here can come only from the
// booking text.
FormBody baru(const char *teks)
{
    return bodyKontrakBaru(baris(teks), QStringLiteral("K-1"), QDate(2026, 3, 10));
}

} // namespace

// QTest calls the private slots by itself. A slot named like another plus "_data" fills that one's
// table, and the test then runs once per row, so renaming one of a pair means renaming both.
class KontrakBodyTest : public QObject {
    Q_OBJECT

private slots:
    void bodyBaru()
    {
        bandingkan(bodyKontrakBaru(barisData(QStringLiteral("kontrak_booking.json")),
                                   QStringLiteral("KTR/BPM/2603/0007"), QDate(2026, 3, 10)),
                   bacaFixture(QStringLiteral("kontrak_baru.txt")));
    }

    // A booking with nothing attached: the fixed and empty forms.
    void bodyBaruKosong_data()
    {
        // One booking serves all rows; a row names the field to look at and the text it must hold.
        // Empty does not mean one thing here: deposit amounts become "0.00", bnk_id and a blank
        // discount become "0", cusp_id and the tax percentage stay empty, and lists become "[]".
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("harap");
        for (const char *f :
             {"arkon_nom_bphtb2", "arkon_nom_adm", "arkon_nom_notaris", "arkon_nom_lain2", "arkon_nom_lain3"})
            QTest::newRow(f) << f << "0.00";
        QTest::newRow("cusp_id") << "cusp_id"
                                 << "";
        QTest::newRow("arkon_disc") << "arkon_disc"
                                    << "0";
        QTest::newRow("bnk_id") << "bnk_id"
                                << "0";
        QTest::newRow("arkon_ppn_persen") << "arkon_ppn_persen"
                                          << "";
        for (const char *f : {"arkon_termin_cicilan", "arkon_termin_titipan", "arkon_item_hadiah", "konsumen_berkas",
                              "arkon_item_diskon"})
            QTest::newRow(f) << f << "[]";
    }
    void bodyBaruKosong()
    {
        QFETCH(QString, field);
        QFETCH(QString, harap);
        // Mixes the ways a value can be empty: a blank text, an empty text, a null list, an empty
        // list, and keys left out altogether, such as list_hadiah. None of them may throw.
        const FormBody f =
            baru("{'book_disc':' ','ppn_persen':'','jadwal_pembayaran_cicilan':null,'kerabat_konsumen':[]}");
        // The count catches a field that was added or dropped, which the lookup of a single field
        // would not show. Change it together with the builder.
        QCOMPARE(f.size(), 53);
        QCOMPARE(f[field], harap);
    }

    // Deposits are added per link_acuan and rounded to two decimals. 0.1 + 0.2 + 1.005 is exactly
    // 1.305 and must give 1.31; summed as binary doubles it lands just under 1.305 and would print
    // 1.30.
    void titipanDijumlahTepat()
    {
        const FormBody f = baru("{'jadwal_pembayaran_titipan':["
                                "{'link_acuan':'uang_titipan_adm','bookd3_ttp_nom':'0.1'},"
                                "{'link_acuan':'uang_titipan_adm','bookd3_ttp_nom':'0.2'},"
                                "{'link_acuan':'uang_titipan_adm','bookd3_ttp_nom':'1.005'},"
                                "{'link_acuan':'uang_titipan_lain_3','bookd3_ttp_nom':'-2.5'},"
                                "{'link_acuan':'uang_titipan_lain','bookd3_ttp_nom':'9'}]}");
        QCOMPARE(f[QStringLiteral("arkon_nom_adm")], QStringLiteral("1.31"));
        // A negative deposit keeps its sign and is padded to two decimals.
        QCOMPARE(f[QStringLiteral("arkon_nom_lain3")], QStringLiteral("-2.50"));
        // The deposit of 9 has the link uang_titipan_lain, without a number, and must not be
        // counted as lain2.
        QCOMPARE(f[QStringLiteral("arkon_nom_lain2")], QStringLiteral("0.00"));
    }

    // Input that must stop the new-contract body. The two deposits of the last row make 1.8e17,
    // which a qint64 of whole units could still hold (up to about 9.2e18), so the limit for an
    // amount is tighter than that.
    void bodyBaruRusak_data()
    {
        QTest::addColumn<QByteArray>("booking");
        for (const char *k : {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "list_hadiah",
                              "kelengkapan_dokumen_konsumen", "list_diskon", "kerabat_konsumen"}) {
            // addRow formats its name like printf, giving each key two rows: a text where a list
            // belongs, and a list with a bad element.
            QTest::addRow("%s teks", k) << QByteArray("{'") + k + "':'x'}";
            // The good element {} comes before the 7, so checking only the first element would not
            // be enough to pass.
            QTest::addRow("%s elemen", k) << QByteArray("{'") + k + "':[{},7]}";
        }
        // A sum beyond what an amount can hold.
        QTest::newRow("titipan meluap") << QByteArray("{'jadwal_pembayaran_titipan':["
                                                      "{'link_acuan':'uang_titipan_adm','bookd3_ttp_nom':'9e16'},"
                                                      "{'link_acuan':'uang_titipan_adm','bookd3_ttp_nom':'9e16'}]}");
    }
    void bodyBaruRusak()
    {
        QFETCH(QByteArray, booking);
        try {
            // The result is dropped because only the exception counts. If the call returns, QFAIL
            // on the next line fails the row; an exception of another type is not caught here.
            baru(booking.constData());
            QFAIL("no failure");
        } catch (const DataTidakValid &e) {
            QVERIFY(!e.message.isEmpty());
        }
    }

    void bodyIsiBank()
    {
        bandingkan(bodyIsiBankKontrak(barisData(QStringLiteral("kontrak_detail.json")), QStringLiteral("4")),
                   bacaFixture(QStringLiteral("kontrak_isi_bank.txt")));
    }

    // What the contract holds goes back as read (deposit totals, the contract it replaced, the
    // buyer's relative, each term's discount): a bank update must not clear it.
    void isiBankMenjagaNilai_data()
    {
        // Amounts reach the body in two styles. arkon_nom_bphtb2 turns '7500000' into
        // "7500000.00", while arkon_nom_bphtb and arkon_nom_lain go back without added decimals.
        QTest::addColumn<QByteArray>("kontrak");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("harap");
        QTest::newRow("bphtb") << QByteArray("{'arkon_nom_bphtb2':'7500000'}") << "arkon_nom_bphtb2"
                               << "7500000.00";
        // The amount is a JSON number here and a text in the other amount rows; both kinds must be
        // read.
        QTest::newRow("adm") << QByteArray("{'arkon_nom_adm':1250000.5}") << "arkon_nom_adm"
                             << "1250000.50";
        QTest::newRow("notaris") << QByteArray("{'arkon_nom_notaris':'3000000.00'}") << "arkon_nom_notaris"
                                 << "3000000.00";
        QTest::newRow("lain2") << QByteArray("{'arkon_nom_lain2':'450000'}") << "arkon_nom_lain2"
                               << "450000.00";
        QTest::newRow("lain3") << QByteArray("{'arkon_nom_lain3':'125000.25'}") << "arkon_nom_lain3"
                               << "125000.25";
        QTest::newRow("kontrak asal") << QByteArray("{'old_arkon_id':'805'}") << "old_arkon_id"
                                      << "805";
        // The default differs by field: an absent notary amount gives "0", while the null bphtb2
        // in the next row gives "0.00".
        QTest::newRow("tanpa notaris") << QByteArray("{}") << "arkon_nom_notaris"
                                       << "0";
        QTest::newRow("tanpa bphtb") << QByteArray("{'arkon_nom_bphtb2':null}") << "arkon_nom_bphtb2"
                                     << "0.00";
        QTest::newRow("tanpa kontrak asal") << QByteArray("{'old_arkon_id':''}") << "old_arkon_id"
                                            << "0";
        // Blanks around the relative's name are trimmed, those inside it stay.
        QTest::newRow("kerabat") << QByteArray("{'cusp_nm':' Sari Dewi ','cusp_telp':'0812'}") << "cusp_nm"
                                 << "Sari Dewi";
        QTest::newRow("telp kerabat") << QByteArray("{'cusp_telp':'0812'}") << "cusp_telp"
                                      << "0812";
        QTest::newRow("hubungan") << QByteArray("{'cusp_status_hub':'ISTRI'}") << "cusp_status_hub"
                                  << "ISTRI";
        QTest::newRow("profesi") << QByteArray("{'cus_profesi_desc':'Guru'}") << "cus_profesi_desc"
                                 << "Guru";
        QTest::newRow("bphtb lama") << QByteArray("{'arkon_nom_bphtb':'2500000'}") << "arkon_nom_bphtb"
                                    << "2500000";
        QTest::newRow("lain") << QByteArray("{'arkon_nom_lain':'100000'}") << "arkon_nom_lain"
                              << "100000";
        // The expected text is compared character by character, so key order and number style
        // count too. arkond_id is the position from 1, the given discount stays "250000", and a
        // null one becomes "0". An absent arkond_nom becomes "0.00", but an absent subtotal stays
        // empty.
        QTest::newRow("diskon termin")
            << QByteArray("{'jadwal_pembayaran_cicilan':[{'arkond_disc':'250000'},{'arkond_disc':null}]}")
            << "arkon_termin_cicilan"
            << "[{\"arkond_id\":1,\"arkond_termin\":\"\",\"arkond_jns_byr\":\"\",\"arkond_tgl\":\"\",\"arkond_persen\":"
               "\"\","
               "\"arkond_nom\":\"0.00\",\"arkond_disc\":\"250000\",\"arkond_ppn\":\"0.00\",\"arkond_bphtb\":0,"
               "\"arkond_subtotal\":\"\",\"arkond_ket\":\"\",\"inv_stat\":0,\"mtu_id\":\"\",\"ppn_persen\":\"\"},"
               "{\"arkond_id\":2,\"arkond_termin\":\"\",\"arkond_jns_byr\":\"\",\"arkond_tgl\":\"\",\"arkond_persen\":"
               "\"\","
               "\"arkond_nom\":\"0.00\",\"arkond_disc\":\"0\",\"arkond_ppn\":\"0.00\",\"arkond_bphtb\":0,"
               "\"arkond_subtotal\":\"\",\"arkond_ket\":\"\",\"inv_stat\":0,\"mtu_id\":\"\",\"ppn_persen\":\"\"}]";
    }
    void isiBankMenjagaNilai()
    {
        QFETCH(QByteArray, kontrak);
        QFETCH(QString, field);
        QFETCH(QString, harap);
        const FormBody f = bodyIsiBankKontrak(baris(kontrak.constData()), QStringLiteral("4"));
        // Even the row with an empty contract must give all 62 fields: a value that is absent is
        // sent as its default, not left out.
        QCOMPARE(f.size(), 62);
        QCOMPARE(f[field], harap);
    }

    void isiBankTepi_data()
    {
        // Edge cases of the bank body, one field per row. Unlike the new-contract body, it must
        // not throw on a list of the wrong type.
        QTest::addColumn<QByteArray>("kontrak");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("harap");
        // Sent as read: "[]" would clear the contract's deposits.
        QTest::newRow("titipan pertama tanpa jenis")
            << QByteArray("{'prj_id':'11','jadwal_pembayaran_titipan':[{'link_id':'0','arkond5_ttp_nom':'500000'},"
                          "{'link_id':'2'}]}")
            << "arkon_termin_titipan"
            << "[{\"arkond5_id\":1,\"arkond5_ttp_termin\":\"\",\"arkond5_ttp_tgl\":\"\",\"arkond5_ttp_nom\":\"500000\","
               "\"arkond5_ttp_ket\":\"\",\"prj_id\":\"11\",\"cus_id\":\"\",\"prop_id\":\"\",\"link_id\":\"0\"},"
               "{\"arkond5_id\":2,\"arkond5_ttp_termin\":\"\",\"arkond5_ttp_tgl\":\"\",\"arkond5_ttp_nom\":\"\","
               "\"arkond5_ttp_ket\":\"\",\"prj_id\":\"11\",\"cus_id\":\"\",\"prop_id\":\"\",\"link_id\":\"2\"}]";
        QTest::newRow("tanpa titipan") << QByteArray("{'jadwal_pembayaran_titipan':[]}") << "arkon_termin_titipan"
                                       << "[]";
        QTest::newRow("titipan bukan daftar")
            << QByteArray("{'jadwal_pembayaran_titipan':'x'}") << "arkon_termin_titipan"
            << "[]";
        // The two dates differ when empty: tgl_akad falls back to 1900-01-01, tgl_serahterima
        // stays empty.
        QTest::newRow("akad kosong") << QByteArray("{'tgl_akad':''}") << "tgl_akad"
                                     << "1900-01-01";
        QTest::newRow("serah terima kosong") << QByteArray("{'tgl_serahterima':''}") << "tgl_serahterima"
                                             << "";
        // The time part is cut off and only the date is sent.
        QTest::newRow("serah terima") << QByteArray("{'tgl_serahterima':'2026-05-02 00:00:00'}") << "tgl_serahterima"
                                      << "2026-05-02";
        // A source of '0' means none and is sent empty, the same as an empty text; 12 passes
        // through.
        QTest::newRow("sumber 0") << QByteArray("{'cus_sumber_id':'0'}") << "cus_sumber_id"
                                  << "";
        QTest::newRow("sumber kosong") << QByteArray("{'cus_sumber_id':''}") << "cus_sumber_id"
                                       << "";
        QTest::newRow("sumber 12") << QByteArray("{'cus_sumber_id':'12'}") << "cus_sumber_id"
                                   << "12";
        // The element 5 is no object and is skipped without an error. The remaining one gets the
        // id "1" as a text, "-" for its absent note, and two decimals.
        QTest::newRow("diskon dua desimal")
            << QByteArray("{'list_diskon':[{'arkond6_nm':'Promo','arkond6_nom':'1500000'},5]}") << "arkon_item_diskon"
            << "[{\"arkond6_id\":\"1\",\"arkond6_nm\":\"Promo\",\"arkond6_ket\":\"-\",\"arkond6_nom\":\"1500000.00\"}]";
        QTest::newRow("jadwal bukan daftar")
            << QByteArray("{'jadwal_pembayaran_cicilan':{'a':1}}") << "arkon_termin_cicilan"
            << "[]";
    }
    void isiBankTepi()
    {
        QFETCH(QByteArray, kontrak);
        QFETCH(QString, field);
        QFETCH(QString, harap);
        QCOMPARE(bodyIsiBankKontrak(baris(kontrak.constData()), QStringLiteral("4"))[field], harap);
    }

    void alasanTolak_data()
    {
        // The rows also fix the order of the checks: id first, then the way of paying, then the
        // bank. The first row has a valid way of paying, so only its blank id can refuse it.
        QTest::addColumn<QByteArray>("kontrak");
        QTest::addColumn<QString>("harap"); // "-": none
        QTest::newRow("tanpa id") << QByteArray("{'arkon_id':' ','arkon_cr_byr':'42'}")
                                  << "Data kontrak tidak ditemukan — coba muat ulang.";
        QTest::newRow("tunai tanpa bank")
            << QByteArray("{'arkon_id':'1','arkon_cr_byr':'6','bnk_id':'0'}") << "Cara bayar kontrak ini bukan KPR.";
        QTest::newRow("kpr tanpa bank") << QByteArray("{'arkon_id':'1','arkon_cr_byr':'42','bnk_id':'0'}") << "-";
        QTest::newRow("kpr bank kosong") << QByteArray("{'arkon_id':'1','arkon_cr_byr':'42','bnk_id':''}") << "-";
        // A bank name of "-" counts as no name, so the message leaves it out; the next row trims '
        // BTN ' before showing it and gives the ids as numbers.
        QTest::newRow("bank strip") << QByteArray("{'arkon_id':'1','arkon_cr_byr':'42','bnk_id':'7','bnk_nm':'-'}")
                                    << "Kontrak sudah memakai bank — muat ulang Proses KPR.";
        QTest::newRow("bank bernama") << QByteArray("{'arkon_id':'1','arkon_cr_byr':42,'bnk_id':7,'bnk_nm':' BTN '}")
                                      << "Kontrak sudah memakai bank BTN — muat ulang Proses KPR.";
    }
    void alasanTolak()
    {
        QFETCH(QByteArray, kontrak);
        QFETCH(QString, harap);
        // "-" stands in for an empty optional, so one QCOMPARE covers both the refused and the
        // accepted rows.
        QCOMPARE(alasanTolakIsiBank(baris(kontrak.constData())).value_or(QStringLiteral("-")), harap);
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The .moc include must follow the
// class, because its Q_OBJECT sits in a .cpp file.
QTEST_GUILESS_MAIN(KontrakBodyTest)
#include "kontrak_body_test.moc"
