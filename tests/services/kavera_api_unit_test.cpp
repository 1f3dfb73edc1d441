/*
 * Exercises the unit-stock, unit-form and building-progress calls of KaveraApi against a scripted
 * server that is rebuilt for every test run. A test sets the answer for a path, waits for the call
 * with tunggu or takes its failure text with pesan, then compares the result and the recorded
 * form. The reads differ in how they treat a bad answer: some give an empty list, the stock
 * statuses fall back to built-in ones, and a single unit or the categories raise an error. Saving
 * returns a BookingResult and writes to the activity log only on success.
 */
#include <QObject>

#include <QTest>

#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/teknik.h"
#include "models/unit.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// Republishes _simpanUnit, whose last argument is the wait limit, so the timeout test need not sit
// through the normal wait.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanUnit;
    using KaveraApi::KaveraApi;
};

// Keeps order and duplicates, so a comparison also shows which rows were dropped and whether any
// were moved.
QStringList idUnit(const QList<UnitStok> &d)
{
    QStringList h;
    for (const UnitStok &u : d)
        h.append(u.id());
    return h;
}

// Writes each choice as "id=label", which keeps missing parts visible: a row without an id becomes
// "=X", and one without a name becomes "13=".
QStringList teksPilihan(const QList<PilihanUnit> &d)
{
    QStringList h;
    for (const PilihanUnit &p : d)
        h.append(p.id + u'=' + p.label);
    return h;
}

// Cluster, block and type are the values that reappear in the log entry as "MELATI A12 · Tipe 36",
// so changing them here means changing that expectation too.
FormUnit formContoh()
{
    FormUnit f;
    f.proyekId = QStringLiteral("11");
    f.kategoriId = QStringLiteral("1");
    f.tipe = QStringLiteral("Tipe 36");
    f.cluster = QStringLiteral("MELATI");
    f.blok = QStringLiteral("A12");
    f.luasBangunan = QStringLiteral("36");
    f.luasTanah = QStringLiteral("72.5");
    f.subkategoriId = QStringLiteral("0");
    return f;
}

} // namespace

// The fixture is held by pointer so that it can be replaced between runs without rebuilding the
// test object.
class KaveraApiUnitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Called before each test function and each data row. Without a fresh server, the log counts
    // in simpan would carry over from one row to the next.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    // Takes the server down only after the test's local client has been destroyed.
    void cleanup() { kavera.reset(); }

    // The whole stock with every filter empty; rows without a unit id are left out, "0" is an id.
    void unitStok()
    {
        // An empty id and a missing id are both dropped, and the numeric 5002 becomes text. The
        // "0" row stays, unlike in the progress list, where 0 does not name a unit.
        kavera->server.jawab("/api/Unit/getAll",
                             ok("{'status':true,'list_data':[{'sprop_id':'5001','sprop_blok':'A-01'},"
                                "{'sprop_id':'','sprop_blok':'X'},{'sprop_blok':'Y'},{'sprop_id':'0','sprop_blok':'Z'},"
                                "{'sprop_id':5002,'sprop_blok':'A-02'}]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(idUnit(tunggu(api.fetchUnitStok(QStringLiteral("11")))), QStringList({"5001", "0", "5002"}));
        // Unused filters are still sent, as empty text, and in this order: the comparison fails if
        // one is left out or moved.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"kategori_id", ""},
                                                        {"kategori", ""},
                                                        {"cluster", ""},
                                                        {"properti_id", ""},
                                                        {"blok", ""},
                                                        {"type", ""},
                                                        {"status", ""},
                                                        {"subkategori_id", ""},
                                                        {"tag", ""}}));
        // "Not found" for a project means it has no stock, so the call gives an empty list instead
        // of raising.
        kavera->server.jawab("/api/Unit/getAll", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(tunggu(api.fetchUnitStok(QStringLiteral("23"))).isEmpty());
    }

    // Only the asked unit's own row fills the form; anything else is "Unit tidak ditemukan.".
    void unitSatu_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        // pesan returns "<berhasil>" when the call succeeds, and the failure message otherwise, so
        // one text column covers both outcomes.
        QTest::newRow("unitnya") << j("{'status':true,'data':{'sprop_id':'5001','sprop_blok':'A-01'}}") << "<berhasil>";
        QTest::newRow("null") << j("{'status':true,'data':null}") << "Unit tidak ditemukan.";
        // A list is refused even though its only row has the requested id: the data must be an
        // object.
        QTest::newRow("daftar") << j("{'status':true,'data':[{'sprop_id':'5001'}]}") << "Unit tidak ditemukan.";
        QTest::newRow("objek kosong") << j("{'status':true,'data':{}}") << "Unit tidak ditemukan.";
        // The returned id is compared with the requested 5001. Without that check the form would
        // show unit 5002 while the user believes they are editing 5001.
        QTest::newRow("unit lain") << j("{'status':true,'data':{'sprop_id':'5002','sprop_blok':'A-02'}}")
                                   << "Unit tidak ditemukan.";
        QTest::newRow("tanpa data") << j("{'status':true}") << "Unit tidak ditemukan.";
    }
    void unitSatu()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Unit/get", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchUnitStokSatu(QStringLiteral("5001"))), harap);
        // The unit id travels as properti_id in the request but comes back as sprop_id in the
        // answer.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"properti_id", "5001"}}));
    }

    // Never from the cache: a unit that cannot be read now is not filled from an old copy.
    void unitSatuTanpaCache()
    {
        // The first read succeeds, so a copy would exist if the call kept one. The second read of
        // the same unit then loses its connection and must report that, not return A-01 again.
        kavera->server.jawab("/api/Unit/get", ok("{'status':true,'data':{'sprop_id':'5001','sprop_blok':'A-01'}}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.fetchUnitStokSatu(QStringLiteral("5001"))).blok(), QStringLiteral("A-01"));
        kavera->server.jawab("/api/Unit/get", JawabanUji::terputus());
        QCOMPARE(pesan(api.fetchUnitStokSatu(QStringLiteral("5001"))), kavera::tidakTerhubung);
    }

    // Only a usable, non-empty list replaces the built-in statuses. A refusal, a server error, a
    // lost connection and a value of the wrong type all end in the same fallback, so the status
    // choices are never empty in these cases.
    void statusStok_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QStringList>("harap");
        // The order is part of the expectation and does not follow the ids: 3 comes before 1 and
        // 2.
        const QStringList bawaan{"0:Open", "3:Reservasi", "1:Booking", "2:Terjual"};
        QTest::newRow("satu") << ok("{'status':true,'list_data':[{'id':'5','label':'Blokir','warna':'#9E9E9E'}]}")
                              << QStringList{"5:Blokir"};
        QTest::newRow("kosong") << ok("{'status':true,'list_data':[]}") << bawaan;
        QTest::newRow("ditolak") << ok("{'status':false,'message':'Akses ditolak'}") << bawaan;
        // The body is not JSON either, so the fallback must not depend on reading an error message
        // from it.
        QTest::newRow("500") << JawabanUji::json("oops", 500) << bawaan;
        QTest::newRow("terputus") << JawabanUji::terputus() << bawaan;
        QTest::newRow("bukan daftar") << ok("{'status':true,'list_data':'x'}") << bawaan;
    }
    // A failure must not reach the caller: an exception from fetchStatusStok would end the row
    // before the comparison.
    void statusStok()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QStringList, harap);
        kavera->server.jawab("/api/Unit/get_item_status_stock", jawaban);
        KaveraApi api(uji::sesiKasir());
        QStringList h;
        for (const StatusStok &s : tunggu(api.fetchStatusStok()))
            h.append(s.id + u':' + s.label);
        QCOMPARE(h, harap);
    }

    // The unit form's lists: fields in order, ids as text, only type names and clusters trimmed.
    void pilihanForm()
    {
        KaveraApi api(uji::sesiKasir());
        // The spaces around "Rumah" survive, and the row without an id is kept with an empty one.
        // Categories are passed on as received apart from the numeric id becoming text.
        kavera->server.jawab(
            "/api/Ctrl_215_kategori/kategori_select",
            ok("{'status':true,'daftarKategori':[{'pjns_id':1,'pjns_nm':' Rumah '},{'pjns_nm':'X'}]}"));
        QCOMPARE(teksPilihan(tunggu(api.fetchKategoriUnit(QStringLiteral("11")))), QStringList({"1= Rumah ", "=X"}));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"idprj", "11"}}));

        // The "0" entry with label "-" is a real choice and must not be filtered out; formContoh
        // uses that id.
        kavera->server.jawab("/api/Ctrl_215_kategori/subkategori_unit_select",
                             ok("{'status':true,'list_subkategori_unit':[{'subkategori_id':'0','subkategori_nama':'-'},"
                                "{'subkategori_id':'11','subkategori_nama':'Hook'}]}"));
        QCOMPARE(teksPilihan(tunggu(api.fetchSubkategoriUnit())), QStringList({"0=-", "11=Hook"}));
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"subkategori_id", ""}, {"subkategori_nama", ""}}));

        // Trimming comes with dropping blanks: the empty name and the row without a name
        // disappear. Duplicates are not merged, so "  Melati " and "Melati" give two equal
        // entries.
        kavera->server.jawab("/api/Ctrl_11800_list/list_unit_cluster",
                             ok("{'status':true,'daftarCluster':[{'sprop_cluster':'  Melati '},{'sprop_cluster':''},"
                                "{'sprop_cluster':'Melati'},{}]}"));
        QCOMPARE(tunggu(api.fetchClusterUnit(QStringLiteral("11"))), QStringList({"Melati", "Melati"}));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"idprj", "11"}, {"idpjns", ""}}));

        // The name is trimmed here, and a type without a name stays in the list with an empty
        // label, since its id can still be chosen.
        kavera->server.jawab("/api/Ctrl_214_type/tipe_select",
                             ok("{'status':true,'daftartipe':[{'tp_id':12,'tp_nm':' Tipe 36 '},{'tp_id':'13'}]}"));
        QCOMPARE(teksPilihan(tunggu(api.fetchTipeUnit(QStringLiteral("11"), QStringLiteral("1")))),
                 QStringList({"12=Tipe 36", "13="}));
        // This call fills its unused filters with "-", where the cluster and subcategory calls
        // send empty text.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"bergambar", "f"},
                                                        {"prjid", "11"},
                                                        {"idkategori", "1"},
                                                        {"cluster", "-"},
                                                        {"tpnm", "-"},
                                                        {"kategori", "-"}}));

        // Clusters and types read "not found" as none; categories raise it.
        const JawabanUji kosong = ok("{'status':false,'message':'Data tidak ditemukan'}");
        kavera->server.jawab("/api/Ctrl_11800_list/list_unit_cluster", kosong);
        kavera->server.jawab("/api/Ctrl_214_type/tipe_select", kosong);
        kavera->server.jawab("/api/Ctrl_215_kategori/kategori_select",
                             ok("{'status':false,'message':'Akses ditolak'}"));
        QVERIFY(tunggu(api.fetchClusterUnit(QStringLiteral("14"))).isEmpty());
        QVERIFY(tunggu(api.fetchTipeUnit(QStringLiteral("14"), QStringLiteral("2"))).isEmpty());
        // A refusal of the category list reaches the caller with the server's own message.
        QCOMPARE(pesan(api.fetchKategoriUnit(QStringLiteral("14"))), QStringLiteral("Akses ditolak"));
    }

    // A new unit goes to create, an edit to update; the activity entry only after a success.
    void simpan_data()
    {
        // The ubah flag decides both the path and whether an old row is passed to the save.
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        QTest::newRow("tambah") << false << ok("{'status':true,'message':'Data unit berhasil ditambahkan.'}") << true
                                << "Data unit berhasil ditambahkan.";
        QTest::newRow("ubah") << true << ok("{'status':true,'message':'Data unit berhasil diubah.'}") << true
                              << "Data unit berhasil diubah.";
        QTest::newRow("ditolak") << false << ok("{'status':false,'message':'Blok A12 di cluster Melati sudah ada.'}")
                                 << false << "Blok A12 di cluster Melati sudah ada.";
        // The lost connection is tried on an edit, the refusal on a create, so both failure kinds
        // are covered without a row for each pairing.
        QTest::newRow("terputus") << true << JawabanUji::terputus() << false << kavera::unitTakPasti;
    }
    // Checks the result, the body sent and the log for one row. A refusal carries the server's own
    // message, while a lost connection carries the text for an unknown outcome.
    void simpan()
    {
        QFETCH(bool, ubah);
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        const QByteArray path = ubah ? "/api/Unit/update" : "/api/Unit/create";
        // Only the expected path gets an answer, so a save sent to the other one would not return
        // the message the row expects.
        kavera->server.jawab(path, jawaban);
        KaveraApi api(uji::sesiKasir());
        std::optional<UnitStok> lama;
        // The presence of the old row is what makes the save an edit. It carries unit 5001 in
        // project 11, and without it the same form is a create.
        if (ubah)
            lama = UnitStok(Baris::dari(uji::objek(j("{'sprop_id':'5001','prj_id':'11'}"))));
        const FormUnit form = formContoh();
        const BookingResult r = tunggu(api.simpanUnit(form, lama));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // A reset after the post is an unknown outcome (Kavera may hold it); every other failure is plain.
        QCOMPARE(r.takPasti, QByteArray(QTest::currentDataTag()) == "terputus");
        // At least one post is required, not exactly one, and the body check then takes the latest
        // of them.
        QVERIFY(kavera->server.jumlah(path) >= 1);
        // The expected body is the company followed by the form's own fields. Because those come
        // from form.body, this proves that they are sent unchanged and in order, not that their
        // contents are right.
        Medan harapBody{{"company", "KRS"}};
        harapBody.append(form.body(lama).fields());
        QCOMPARE(kavera->ke(path).last().form, harapBody);
        if (berhasil) {
            // The entry is posted separately from the save, so it is polled for instead of being
            // read at once.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), (ubah ? u"ubah_unit"_qs : u"tambah_unit"_qs) + u"|MELATI A12 · Tipe 36"_qs);
        } else {
            // Lets pending requests finish first; a count taken immediately could be zero merely
            // because the entry had not arrived yet.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // A create that went out and got no answer in time may be held by Kavera: the result says
    // the outcome is unknown, so the form reloads rather than adding the unit twice.
    void simpanWaktuHabis()
    {
        // The gate holds the answer back until buka is called, so the limit of 1 runs out however
        // slow the machine is. A fixed delay would have to be tuned against that limit.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab("/api/Unit/create", ok("{'status':true}").ditahan(pintu));
        ApiUji api(uji::sesiKasir());
        // The missing old row makes this a create, the case where a blind retry could add a second
        // unit.
        const BookingResult r = tunggu(api._simpanUnit(formContoh(), std::nullopt, 1));
        // Opened only once the result is in, and before the wait for a quiet network, so that the
        // held request can finish. The late success must then change nothing: no log entry may
        // follow.
        pintu->buka();
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::unitTakPasti);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    // The progress of every unit, only the rows that name a real unit.
    void progres()
    {
        // The second row has id 0 and the third has an empty block, so both are dropped and two of
        // four remain. Progress of 120 is past full and must still read as finished.
        kavera->server.jawab("/api/Ctrl_3015_progres_pekerjaan_unit/get_all",
                             ok("{'status':true,'list_data':[{'prop_id':'5001','sprop_blok':'A-01','prog_real':'45'},"
                                "{'prop_id':'0','sprop_blok':'X'},{'prop_id':'5002','sprop_blok':''},"
                                "{'prop_id':'5003','sprop_blok':'A-03','prog_real':'120'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<ProgresUnit> d = tunggu(api.fetchProgresUnit(QStringLiteral("11")));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d.at(0).propId(), QStringLiteral("5001"));
        QCOMPARE(d.at(1).status(), StatusBangun::selesai);
        // The period switch is off, yet both dates are sent, spanning 2000 to 2100. The other
        // filters go out empty, so the project alone narrows the list.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"is_periode", "0"},
                                                        {"tanggal_awal", "2000-01-01"},
                                                        {"tanggal_akhir", "2100-12-31"},
                                                        {"pjns_id", ""},
                                                        {"sprop_type", ""},
                                                        {"sprop_cluster", ""},
                                                        {"sprop_blok", ""},
                                                        {"sup_nm", ""},
                                                        {"spk_no", ""},
                                                        {"minggu_ke", ""},
                                                        {"tag", ""},
                                                        {"isHttpStatus", "true"}}));
        // A project without progress rows is a normal state and gives an empty list.
        kavera->server.jawab("/api/Ctrl_3015_progres_pekerjaan_unit/get_all",
                             ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(tunggu(api.fetchProgresUnit(QStringLiteral("23"))).isEmpty());
    }
};

// Only an event loop is needed for the network calls, so no GUI application is created. The
// include after it brings in the moc code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(KaveraApiUnitTest)
#include "kavera_api_unit_test.moc"
