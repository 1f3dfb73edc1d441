/*
 * Checks how KaveraApi reads document types and unit files and how it saves them, against a fake
 * server that a fixture starts anew for each test. A test first loads the fake's answer for a
 * path, then runs one client call to its end with tunggu or pesan, and last compares the result
 * and the form that was posted. The same fixture also receives the activity log posts, so a save
 * is judged by its result and by whether a log entry followed it.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/legalitas.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

} // namespace

class KaveraApiLegalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Qt Test runs init and cleanup around each data row as well, so the answers and request
    // counts of one row never reach the next.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // A type without an lt_id (empty, blank or missing) is left out, as is a row that is no
    // object; the others keep the answer's order.
    void jenisDokumen()
    {
        // Of the six elements two survive: the string id '3' and the number 1, which is read as
        // "1". The surviving name is trimmed too, from ' SERTIFIKAT HAK MILIK '.
        kavera->server.jawab("/api/Berkas_unit/get_dokumen",
                             ok("{'status':true,'list_data':[{'lt_id':'3','lt_kd':'biaya_imb','lt_nm':'IMB'},"
                                "{'lt_id':'','lt_nm':'KOSONG'},{'lt_nm':'TANPA ID'},'x',{'lt_id':' ','lt_nm':'SPASI'},"
                                "{'lt_id':1,'lt_kd':'biaya_Sertifikat','lt_nm':' SERTIFIKAT HAK MILIK '}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<JenisDokumen> d = tunggu(api.fetchJenisDokumen(QStringLiteral("11")));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0], (JenisDokumen{"3", "biaya_imb", "IMB"}));
        QCOMPARE(d[1], (JenisDokumen{"1", "biaya_Sertifikat", "SERTIFIKAT HAK MILIK"}));
        // Medan is a list of pairs and not a map, so the comparison fixes the order of the fields
        // as well as their values.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"prj_id", "11"}}));
    }

    // An empty propId stands for the call without the third argument; both rows expect a prop_id
    // field in the form, empty in the first and "5012" in the second.
    void berkasUnit_data()
    {
        QTest::addColumn<QString>("propId");
        QTest::newRow("semua unit") << QString();
        QTest::newRow("satu unit") << QStringLiteral("5012");
    }
    void berkasUnit()
    {
        QFETCH(QString, propId);
        // The bare 7 between the two objects must be skipped without failing the read, which
        // leaves units 5012 and 5013 at positions 0 and 1.
        kavera->server.jawab("/api/Berkas_unit/get_detail",
                             ok("{'status':true,'list_data':[{'sprop_id':'5012','plt_no':'-'},7,"
                                "{'sprop_id':'5013','plt_status':'1'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<BerkasUnit> d =
            propId.isEmpty() ? tunggu(api.fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("3")))
                             : tunggu(api.fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("3"), propId));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].unitId(), QStringLiteral("5012"));
        QCOMPARE(d[1].status(), StatusBerkas::tersedia);
        // Unused filters are still posted, as empty text, while status_bast and is_periode_bast go
        // out as "0". Leaving a field out or moving it fails this comparison.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"lt_id", "3"},
                                                        {"lt_status", ""},
                                                        {"pjns_id", ""},
                                                        {"sprop_cluster", ""},
                                                        {"sprop_blok", ""},
                                                        {"tp_id", ""},
                                                        {"prop_id", propId},
                                                        {"cr_byr", ""},
                                                        {"no_kontrak", ""},
                                                        {"cus_nm", ""},
                                                        {"status_kredit", ""},
                                                        {"is_periode_tanggal_aju", ""},
                                                        {"tanggal_aju_awal", ""},
                                                        {"tanggal_aju_akhir", ""},
                                                        {"tanggal_selesai_awal", ""},
                                                        {"tanggal_selesai_akhir", ""},
                                                        {"pct_byr", ""},
                                                        {"status_upload", ""},
                                                        {"is_periode_tanggal_selesai", ""},
                                                        {"status_barcode", ""},
                                                        {"keterangan", ""},
                                                        {"status_bast", "0"},
                                                        {"is_periode_bast", "0"},
                                                        {"tanggal_bast_awal", ""},
                                                        {"tanggal_bast_akhir", ""}}));
    }

    void daftarRusakAtauKosong_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the failure, "" for an empty list
        // A refusal that says nothing was found counts as an empty list, and so does a null list.
        // A text in place of the list is an error with its own message, and another refusal passes
        // on the server's words.
        QTest::newRow("tidak ditemukan") << j("{'status':false,'message':'Data tidak ditemukan'}") << "";
        QTest::newRow("null") << j("{'status':true,'list_data':null}") << "";
        QTest::newRow("bukan daftar") << j("{'status':true,'list_data':'x'}")
                                      << "Data \"list_data\" dari server bukan daftar.";
        QTest::newRow("ditolak") << j("{'status':false,'message':'Akses ditolak'}") << "Akses ditolak";
    }
    void daftarRusakAtauKosong()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        for (const char *path : {"/api/Berkas_unit/get_dokumen", "/api/Berkas_unit/get_detail"})
            kavera->server.jawab(path, JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        // pesan yields "<berhasil>" for a call that does not fail, so the empty expectation is
        // turned into that text before comparing.
        const QString h = harap.isEmpty() ? QStringLiteral("<berhasil>") : harap;
        QCOMPARE(pesan(api.fetchJenisDokumen(QStringLiteral("11"))), h);
        QCOMPARE(pesan(api.fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("3"))), h);
    }

    // Offline, the cached answer of the same request is given.
    void cacheSaatTerputus()
    {
        kavera->server.jawab("/api/Berkas_unit/get_detail", ok("{'status':true,'list_data':[{'sprop_id':'9'}]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("3"))).size(), 1);
        // The cache is written through a queue; without this wait the connection could be cut
        // before the first answer is stored, and the second read would have nothing to fall back
        // on.
        uji::tungguAntrianTulis();
        kavera->server.jawab("/api/Berkas_unit/get_detail", JawabanUji::terputus());
        const QList<BerkasUnit> d = tunggu(api.fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("3")));
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].unitId(), QStringLiteral("9"));
        // Serving from the cache must not hide the lost connection: the offline time has to be set
        // even though the read succeeded.
        QVERIFY(api.offlineSejak.value().has_value());
    }

    void simpan_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        QTest::newRow("berhasil") << ok("{'status':true,'message':'Data berhasil disimpan'}") << true
                                  << "Data berhasil disimpan";
        QTest::newRow("ditolak") << ok("{'status':false,'message':'Tanggal tidak valid'}") << false
                                 << "Tanggal tidak valid";
        // A cut connection leaves open whether the server stored the data, so the expected text is
        // the one for an unknown outcome and not the one for a failed connection.
        QTest::newRow("terputus") << JawabanUji::terputus() << false << kavera::simpanTakPasti;
    }
    void simpan()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Berkas_unit/update_berkas", jawaban);
        KaveraApi api(uji::sesiKasir());
        // One unit's fields become a JSON array inside the single field item_berkas, here
        // [{"prop_id":"5012"}], next to lt_id "3" and prj_id "11".
        const FormBody body =
            bodyUpdateBerkas({FormBody{{"prop_id", "5012"}}}, QStringLiteral("3"), QStringLiteral("11"));
        const BookingResult r = tunggu(api.simpanBerkas(body, QStringLiteral("IMB · Budi (A-12) · status Tersedia")));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // The request is looked up by its path because a successful save also posts a log entry,
        // which may already be the server's latest request.
        QCOMPARE(
            kavera->ke("/api/Berkas_unit/update_berkas").last().form,
            Medan({{"company", "KRS"}, {"lt_id", "3"}, {"prj_id", "11"}, {"item_berkas", "[{\"prop_id\":\"5012\"}]"}}));
        if (berhasil) {
            // The log entry may arrive after the save has returned, so the count is polled instead
            // of being read once.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), QStringLiteral("legalitas|IMB · Budi (A-12) · status Tersedia"));
        } else {
            // A zero count proves something only after the network has gone quiet; read earlier,
            // it would miss a log entry still on its way.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(KaveraApiLegalTest)
#include "kavera_api_legal_test.moc"
