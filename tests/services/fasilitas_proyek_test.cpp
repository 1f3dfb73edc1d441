/*
 * Drives the facility loading of a project against a fake server: scripted answers go in, and the
 * tests read back the published map, the error value and the number of requests that arrived. A
 * project load first asks for the document types, then for the rows of each type that names a
 * facility, and turns them into one stage per unit and kind. The status, the error and the
 * remembered types are static state shared by the tests, so they are cleared before and after each
 * one. Races are staged with a gate that holds an answer back until the test opens it.
 */
#include <QObject>
#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// The two reads behind a load: the list of types, then the rows of one type. The same paths serve
// to script an answer and to count the requests that reached the server.
const QByteArray kJenis = "/api/Berkas_unit/get_dokumen";
const QByteArray kBaris = "/api/Berkas_unit/get_detail";

// The types of a project with three facility types (no road) besides a legal paper; the
// meter's type named in lower case with blanks.
JawabanUji jenisTanpaJalan()
{
    // Only ids 7, 5 and 8 should lead to row reads. ' kwh ' must match after trimming and without
    // regard to case, while 'KWH LISTRIK' must not match merely because it starts with a known
    // name.
    return ok("{'status':true,'list_data':[{'lt_id':'1','lt_nm':'SERTIFIKAT'},{'lt_id':'7','lt_nm':' kwh '},"
              "{'lt_id':'5','lt_nm':'SALURAN'},{'lt_id':'8','lt_nm':'AIR'},{'lt_id':'9','lt_nm':'KWH LISTRIK'}]}");
}

// The rows of each type by lt_id.
JawabanUji barisMenurutJenis(const uji::PermintaanTercatat &r)
{
    // The type id sent in the form picks the rows, so the answers don't depend on the order in
    // which the reads arrive.
    const QString lt = r.field(QStringLiteral("lt_id"));
    if (lt == u"7")
        return ok("{'status':true,'list_data':[{'sprop_id':'501','plt_status':'1'},{'sprop_id':'502','plt_no':'55'},"
                  "{'sprop_id':'503'}]}");
    // 501 and 502 both carry status 2 and differ only in the date, which is what lifts 501 to
    // selesai and leaves 502 at proses. The row with an empty sprop_id has a finished status, so
    // if it were kept the map would show a fourth unit.
    if (lt == u"5")
        return ok("{'status':true,'list_data':[{'sprop_id':'501','plt_status':'2','plt_tgls':'2024-05-01'},"
                  "{'sprop_id':'502','plt_status':'2'},{'sprop_id':'','plt_status':'1'}]}");
    // 502 appears twice with 501 in between: the first row has only a remark, the second status 1.
    // The stage expected later, selesai, can come only from the second.
    if (lt == u"8")
        return ok(
            "{'status':true,'list_data':[{'sprop_id':'502','plt_ket':'sumur'},{'sprop_id':'501','plt_status':'1'},"
            "{'sprop_id':'502','plt_status':'1'}]}");
    return JawabanUji::dengan(404, "{}");
}

// With a single type, one project load makes exactly one row read, which keeps the request counts
// in the tests below easy to follow.
JawabanUji satuJenis()
{
    return ok("{'status':true,'list_data':[{'lt_id':'7','lt_nm':'KWH'}]}");
}

} // namespace

class FasilitasProyekTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<KaveraApi> api;

private slots:
    // The facility state outlives a test object, so it is cleared here too: a test must not start
    // with a map or types left from an earlier one.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        FasilitasProyek::bersihkan();
    }
    void cleanup()
    {
        // Requests still under way are waited for first. The client and the fake server may go
        // only after that, or a late answer would arrive in the middle of the teardown or in the
        // next test.
        QVERIFY(uji::tungguJaringanSepi());
        FasilitasProyek::bersihkan();
        api.reset();
        kavera.reset();
    }

    // One read per facility type for all units; a later row of the same unit and kind wins,
    // rows without a unit id are left out; the types are asked once per project.
    void muatPeta()
    {
        kavera->server.jawab(kJenis, jenisTanpaJalan());
        kavera->server.jawabDengan(barisMenurutJenis);
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        QCOMPARE(FasilitasProyek::galat.value(), std::nullopt);
        const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
        QVERIFY(peta);
        QCOMPARE(peta->size(), 3);
        // All three are selesai, though by different routes: status 1 for kwh and air, status 2
        // together with a date for saluran.
        QCOMPARE(peta->value(QStringLiteral("501")), (TahapUnit{{JenisFasilitas::kwh, TahapFasilitas::selesai},
                                                                {JenisFasilitas::saluran, TahapFasilitas::selesai},
                                                                {JenisFasilitas::air, TahapFasilitas::selesai}}));
        // A number without a status (kwh, '55') is enough for proses, and so is status 2 without a
        // date (saluran).
        QCOMPARE(peta->value(QStringLiteral("502")), (TahapUnit{{JenisFasilitas::kwh, TahapFasilitas::proses},
                                                                {JenisFasilitas::saluran, TahapFasilitas::proses},
                                                                {JenisFasilitas::air, TahapFasilitas::selesai}}));
        // A row with nothing but the unit id gives belum. Kinds that have no row for the unit get
        // no entry at all, so 503 holds kwh alone.
        QCOMPARE(peta->value(QStringLiteral("503")), (TahapUnit{{JenisFasilitas::kwh, TahapFasilitas::belum}}));
        // Even 501, finished in all three kinds the project has, doesn't count as complete, so a
        // kind absent from the map is not taken as done.
        for (const TahapUnit &t : *peta)
            QVERIFY(!fasilitasLengkap(t));
        // Three kinds at selesai make 6, that is 2 for each.
        QCOMPARE(skorFasilitas(FasilitasProyek::unit(QStringLiteral("501"))), 6);
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("999")), std::nullopt);

        const QList<uji::PermintaanTercatat> baris = kavera->ke(kBaris);
        // Five types were listed but three row reads were made, so the certificate and 'KWH
        // LISTRIK' caused no request. The empty prop_id shows that each read asks for all units
        // and not for one.
        QCOMPARE(baris.size(), 3);
        for (const uji::PermintaanTercatat &r : baris)
            QCOMPARE(r.field(QStringLiteral("prop_id")), QString());

        // The second load takes the types from memory but reads the rows afresh: 1 type read in
        // total, and 3 + 3 = 6 row reads.
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        QCOMPARE(kavera->server.jumlah(kJenis), 1);
        QCOMPARE(kavera->server.jumlah(kBaris), 6);
    }

    // A load started while another waits is the only one to publish, whether the earlier
    // answers later with rows or with a failure.
    void terbaruMenang_data()
    {
        QTest::addColumn<bool>("lamaGagal");
        QTest::newRow("late rows") << false;
        QTest::newRow("late failure") << true;
    }
    void terbaruMenang()
    {
        QFETCH(bool, lamaGagal);
        kavera->server.jawab(kJenis, satuJenis());
        // Fetching the types beforehand means that both loads below go straight to the row read,
        // so the queue of row answers is the only thing that sets their timing.
        tunggu(jenisDokumenProyek(api, QStringLiteral("12")));
        auto pintu = std::make_shared<uji::PintuUji>();
        const JawabanUji lama = lamaGagal ? JawabanUji::terputus()
                                          : ok("{'status':true,'list_data':[{'sprop_id':'LAMA','plt_status':'1'}]}");
        // Queued answers are handed out in order: the first load gets the held one, the second
        // gets BARU at once.
        kavera->server.antri(kBaris, lama.ditahan(pintu));
        kavera->server.antri(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'BARU','plt_no':'1'}]}"));

        QCoro::Task<void> pertama = FasilitasProyek::muat(api, QStringLiteral("12"));
        // The second load may start only after the first request has arrived. Otherwise it could
        // take the held answer itself and the roles would be swapped.
        QVERIFY(tungguSampai([&] { return kavera->server.jumlah(kBaris) == 1; }));
        QVERIFY(!FasilitasProyek::status.value());
        tunggu(FasilitasProyek::muat(api, QStringLiteral("12")));
        const std::shared_ptr<const PetaFasilitas> baru = FasilitasProyek::status.value();
        QVERIFY(baru && baru->contains(QStringLiteral("BARU")));

        pintu->buka();
        tunggu(std::move(pertama));
        // Compares the pointers, not the contents: the late load must not even replace the map
        // with an equal one. The error must stay empty as well, which matters in the row where the
        // old load fails.
        QCOMPARE(FasilitasProyek::status.value(), baru);
        QCOMPARE(FasilitasProyek::galat.value(), std::nullopt);
    }

    // A failed type read goes to galat and is forgotten, so the next load asks again.
    void gagal()
    {
        kavera->server.jawab(kJenis, JawabanUji::terputus());
        tunggu(FasilitasProyek::muat(api, QStringLiteral("13")));
        QVERIFY(!FasilitasProyek::status.value());
        QVERIFY(FasilitasProyek::galat.value().has_value());
        QVERIFY(!FasilitasProyek::galat.value()->isEmpty());

        // The count is taken after the failure, so the check below asks for one more request and
        // doesn't depend on how many the failed load made.
        const int sebelum = kavera->server.jumlah(kJenis);
        kavera->server.jawab(kJenis, satuJenis());
        kavera->server.jawab(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'1','plt_status':'1'}]}"));
        tunggu(FasilitasProyek::muat(api, QStringLiteral("13")));
        QCOMPARE(kavera->server.jumlah(kJenis), sebelum + 1);
        QVERIFY(FasilitasProyek::status.value());
        // A load that succeeds also clears the error the failed one left behind.
        QCOMPARE(FasilitasProyek::galat.value(), std::nullopt);
    }

    // Callers at the same time share one type read.
    void jenisBersama()
    {
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kJenis, satuJenis().ditahan(pintu));
        // Both calls are started before either is awaited, and the held answer keeps the first
        // read open while the second call comes in.
        QCoro::Task<QList<JenisDokumen>> a = jenisDokumenProyek(api, QStringLiteral("14"));
        QCoro::Task<QList<JenisDokumen>> b = jenisDokumenProyek(api, QStringLiteral("14"));
        QVERIFY(tungguSampai([&] { return kavera->server.jumlah(kJenis) == 1; }));
        pintu->buka();
        QCOMPARE(tunggu(std::move(a)).size(), 1);
        QCOMPARE(tunggu(std::move(b)).size(), 1);
        QCOMPARE(kavera->server.jumlah(kJenis), 1);
    }

    // A stage is recorded only in the held map of the latest project, always as a new map.
    void tandai()
    {
        // Nothing has been loaded yet, so there is no map to record in, and the call must not
        // create one.
        FasilitasProyek::tandai(QStringLiteral("15"), QStringLiteral("1"), JenisFasilitas::kwh,
                                TahapFasilitas::selesai);
        QVERIFY(!FasilitasProyek::status.value());

        kavera->server.jawab(kJenis, satuJenis());
        kavera->server.jawab(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'1'}]}"));
        tunggu(FasilitasProyek::muat(api, QStringLiteral("15")));
        const std::shared_ptr<const PetaFasilitas> awal = FasilitasProyek::status.value();
        QVERIFY(awal);
        int kabar = 0;
        // The notifier has to stay in a variable, because its destruction ends the subscription
        // and kabar would stay at 0.
        const QPropertyNotifier n = FasilitasProyek::status.addNotifier([&] { ++kabar; });

        // Project 99 is not the one loaded, so the same map object stays in place and no one is
        // notified.
        FasilitasProyek::tandai(QStringLiteral("99"), QStringLiteral("1"), JenisFasilitas::kwh,
                                TahapFasilitas::selesai);
        QCOMPARE(FasilitasProyek::status.value(), awal);
        QCOMPARE(kabar, 0);

        // The second call changes no stage, yet it notifies again, since each call publishes a new
        // map object: two calls, kabar 2.
        FasilitasProyek::tandai(QStringLiteral("15"), QStringLiteral("2"), JenisFasilitas::air, TahapFasilitas::proses);
        FasilitasProyek::tandai(QStringLiteral("15"), QStringLiteral("2"), JenisFasilitas::air, TahapFasilitas::proses);
        QCOMPARE(kabar, 2);
        const std::shared_ptr<const PetaFasilitas> baru = FasilitasProyek::status.value();
        // Unit 2 wasn't among the loaded rows, so recording adds it with this one kind. Unit 1
        // keeps its loaded stage.
        QCOMPARE(baru->value(QStringLiteral("2")), (TahapUnit{{JenisFasilitas::air, TahapFasilitas::proses}}));
        QCOMPARE(baru->value(QStringLiteral("1")), (TahapUnit{{JenisFasilitas::kwh, TahapFasilitas::belum}}));
        // The map fetched earlier is unchanged, so whoever still holds it can go on reading it as
        // a fixed snapshot.
        QVERIFY(!awal->contains(QStringLiteral("2")));
    }

    // One unit's rows: the read names the unit, the first row of that unit is taken, a type
    // without one gives no row, a kind without a type is missing, and of two types naming the
    // same kind the later wins.
    void muatSatuUnit()
    {
        kavera->server.jawab(kJenis, ok("{'status':true,'list_data':[{'lt_id':'7','lt_nm':'KWH'},"
                                        "{'lt_id':'5','lt_nm':'SALURAN'},{'lt_id':'6','lt_nm':'Kwh'}]}"));
        // The fake server sends rows of unit 77 although 501 was asked for, so the choice of the
        // right row has to be made on the client side.
        kavera->server.jawabDengan([](const uji::PermintaanTercatat &r) {
            const QString lt = r.field(QStringLiteral("lt_id"));
            if (lt == u"5")
                return ok("{'status':true,'list_data':[{'sprop_id':'77','plt_status':'1'}]}");
            if (lt == u"6")
                return ok("{'status':true,'list_data':[{'sprop_id':'501','plt_no':'LATER'}]}");
            return ok("{'status':true,'list_data':[{'sprop_id':'77'},{'sprop_id':'501','plt_no':'A'},"
                      "{'sprop_id':'501','plt_no':'B'}]}");
        });
        const DataFasilitas d = tunggu(muatFasilitas(api, QStringLiteral("16"), QStringLiteral("501")));
        // Saluran keeps its key although its type has no row for 501; air is missing because no
        // type names it.
        QCOMPARE(d.keys(), (QList<JenisFasilitas>{JenisFasilitas::saluran, JenisFasilitas::kwh}));
        // Types 7 and 6 both name kwh. Type 6 comes later in the list, so both the type id and the
        // row are taken from it, not from 7.
        QCOMPARE(d.value(JenisFasilitas::kwh).jenis.id, QStringLiteral("6"));
        QCOMPARE(d.value(JenisFasilitas::kwh).unit->nomor(), QStringLiteral("LATER"));
        QVERIFY(!d.value(JenisFasilitas::saluran).unit);
        const QList<uji::PermintaanTercatat> r = kavera->ke(kBaris);
        QCOMPARE(r.size(), 3);
        for (const uji::PermintaanTercatat &x : r)
            QCOMPARE(x.field(QStringLiteral("prop_id")), QStringLiteral("501"));
    }

    // A failed row read fails the unit's load.
    void muatSatuUnitGagal()
    {
        kavera->server.jawab(kJenis, satuJenis());
        kavera->server.jawab(kBaris, JawabanUji::terputus());
        // Unlike a project load, which puts its error in galat, this one hands the failure to its
        // caller through the task.
        QVERIFY(uji::pesan(muatFasilitas(api, QStringLiteral("17"), QStringLiteral("1"))) != u"<berhasil>");
    }

    // The session's end forgets the map and the types, and a load still running publishes
    // nothing.
    void bersihkan()
    {
        kavera->server.jawab(kJenis, satuJenis());
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'1'}]}").ditahan(pintu));
        QCoro::Task<void> t = FasilitasProyek::muat(api, QStringLiteral("18"));
        // Clearing has to fall in the middle of the row read, so the test first waits until that
        // request is at the server.
        QVERIFY(tungguSampai([&] { return kavera->server.jumlah(kBaris) == 1; }));
        FasilitasProyek::bersihkan();
        pintu->buka();
        tunggu(std::move(t));
        QVERIFY(!FasilitasProyek::status.value());
        tunggu(jenisDokumenProyek(api, QStringLiteral("18")));
        // One type read came from the load and one from the call after the clearing. A count of 1
        // would mean the types had survived it.
        QCOMPARE(kavera->server.jumlah(kJenis), 2);
    }
};

// The guiless main gives the tests an event loop without needing a display. The moc include has to
// follow the class, because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(FasilitasProyekTest)
#include "fasilitas_proyek_test.moc"
