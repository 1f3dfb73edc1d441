/*
 * Exercises the client of the team alarm endpoint: the body each action sends, the error text a
 * bad answer gives, and when an answer may replace the shared `AlarmTim::status`. A case prepares
 * answers on a local server, awaits an `AlarmTim` call with `tunggu`, then looks at the recorded
 * request and the stored status. `statusJson` gives answers different snooze counts, so
 * `tundaTersimpan` shows which one was applied. For overlapping requests a `PintuUji` holds an
 * answer until the test opens it, so the order does not hang on timing. The state outlives a case,
 * so `init` resets it.
 */
#include <QObject>
#include <QTest>

#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "services/alamat.h"
#include "services/alarm_tim.h"
#include "test_server.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::PintuUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

const QByteArray kJalur = "/api/alarm/KRS";

// The company is in lower case while `kJalur` has it in capitals, so requests reach the prepared
// answer only when the code is upper-cased for the path.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("krs");
    return s;
}

// A status answer whose day says `tunda` snoozes, so that each answer is told apart.
QByteArray statusJson(int tunda)
{
    // The text stops right after `'tunda':`, so the number and two braces complete it; the braces
    // close `hari_ini` and the whole object.
    return uji::j(R"({'status':true,'konfigurasi':{'mulai':'13:00','selesai':'17:00'},)"
                  R"('saya':{'level':{'staff':['GAR']}},'hari_ini':{'tunda':)") +
           QByteArray::number(tunda) + "}}";
}

// Returns -1 when no status is stored, which keeps that case apart from a stored status with 0
// snoozes.
int tundaTersimpan()
{
    const std::optional<StatusAlarmTim> s = AlarmTim::status.value();
    return s ? s->tunda() : -1;
}

// Fails where the body differs from the fixture: the keys in order, then each value by key.
void bandingkanJson(const bj::object &isi, const bj::object &harap)
{
    // The key order is compared separately, because equality of `boost::json` objects ignores it.
    // Equal lists also rule out missing and extra keys, so `at` below finds every key.
    QStringList kunciIsi, kunciHarap;
    for (const auto &e : isi)
        kunciIsi.append(QString::fromUtf8(e.key().data(), qsizetype(e.key().size())));
    for (const auto &e : harap)
        kunciHarap.append(QString::fromUtf8(e.key().data(), qsizetype(e.key().size())));
    QCOMPARE(kunciIsi, kunciHarap);
    for (const auto &e : harap) {
        const bj::value &a = isi.at(e.key());
        // Nested objects are compared recursively, so a failure names the innermost key that
        // differs. Arrays are compared as serialised text, where element order and the key order
        // inside elements count.
        if (a.is_object() && e.value().is_object()) {
            bandingkanJson(a.get_object(), e.value().get_object());
            // A failed `QCOMPARE` returns only from the function it stands in, so the outer call
            // has to ask whether the inner one failed before going on.
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        QVERIFY2(json::tulis(a) == json::tulis(e.value()),
                 qPrintable(QStringLiteral("%1: %2 ≠ %3")
                                .arg(QString::fromUtf8(e.key().data(), qsizetype(e.key().size())),
                                     QString::fromStdString(json::tulis(a)),
                                     QString::fromStdString(json::tulis(e.value())))));
    }
}

bj::object bodyTerakhir(const uji::ServerUji &server)
{
    return uji::objek(server.terakhir().body);
}

} // namespace

class AlarmTimTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;

private slots:
    void initTestCase() { alamat::aturUntukUji({}, {}, server.alamat()); }
    void init()
    {
        server.bersihkan();
        AlarmTim::reset();
        // Undoes the 300 set by `segarkanGagalMemberiYangLama`, which would otherwise apply to the
        // cases after it.
        AlarmTim::_aturBatasMs(0);
        jam::aturUji({});
    }
    void cleanup() { QVERIFY(uji::tungguJaringanSepi()); }

    void bodiAksi_data()
    {
        // The name selects both the call made in `bodiAksi` and the expected body in
        // alarm_aksi.json, so a new row needs a branch there and an entry in the fixture.
        QTest::addColumn<QString>("nama");
        QTest::newRow("aktif") << "aktif";
        QTest::newRow("progres") << "progres";
        QTest::newRow("oke") << "oke";
        QTest::newRow("oke tanpa progres") << "oke_tanpa_progres";
        QTest::newRow("tunda") << "tunda";
        QTest::newRow("tidak ada") << "tidak_ada";
        QTest::newRow("baca") << "baca";
        QTest::newRow("uji tampil") << "uji_tampil";
        QTest::newRow("uji") << "uji";
    }
    void bodiAksi()
    {
        QFETCH(QString, nama);
        server.jawab(kJalur, JawabanUji::json(statusJson(0)));
        const UserSession s = sesi();
        if (nama == u"aktif")
            tunggu(AlarmTim::aktif(s));
        else if (nama == u"progres")
            tunggu(AlarmTim::progres(s, {2, 5}));
        else if (nama == u"oke")
            tunggu(AlarmTim::oke(s, AlarmTim::Progres{3, 4}));
        else if (nama == u"oke_tanpa_progres")
            tunggu(AlarmTim::oke(s, std::nullopt));
        else if (nama == u"tunda")
            tunggu(AlarmTim::tunda(s, 15));
        else if (nama == u"tidak_ada")
            tunggu(AlarmTim::tidakAda(s, QStringLiteral("Libur proyek \"GAR\"")));
        else if (nama == u"baca")
            tunggu(AlarmTim::baca(s, LevelAlarm::pimpro, {"2027-01-04|1001", "2027-01-04|1003"}));
        else if (nama == u"uji_tampil")
            tunggu(AlarmTim::ujiTampil(s, QStringLiteral("u-7"), QStringLiteral("notifikasi")));
        else if (nama == u"uji")
            tunggu(AlarmTim::kirimUji(s, {"1001", "1003"}, JenisUji::tundaHabis));

        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("POST"));
        QCOMPARE(r.path, kJalur);
        const QList<QByteArray> header = r.namaHeader();
        // `indexOf` gives -1 for a missing header, which could pass as "earlier"; the value checks
        // below catch that.
        QVERIFY(header.indexOf("Authorization") < header.indexOf("Content-Type"));
        QVERIFY(header.indexOf("Content-Type") < header.indexOf("Accept"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        const bj::object semua = uji::objek(uji::bacaData(QStringLiteral("alarm_aksi.json")));
        bandingkanJson(bodyTerakhir(server), semua.at(nama.toStdString()).get_object());
        // Every answer but that to a test send is a status, stored.
        if (nama != u"uji")
            QCOMPARE(tundaTersimpan(), 0);
    }

    // The settings go out as the fixture has them: keys in order, every level of every project
    // written, the server's stamps never.
    void konfigurasiKeJson()
    {
        server.jawab(kJalur, JawabanUji::json(statusJson(0)));
        KonfigAlarm k;
        k.mulai = QStringLiteral("13:30");
        k.tunda = {15, 30};
        k.maksTunda = 2;
        k.hari = {1, 2, 3, 4, 5};
        k.jamRingkasan = QStringLiteral("10:00");
        // `gar` fills the first two receiver slots and `tsn` just the third, so both projects go
        // out with empty levels that still have to appear in the body.
        ProyekAlarm gar{QStringLiteral("GAR"), {}};
        gar.penerima[0] = {{QStringLiteral("1001"), QStringLiteral("Kasir"), DivisiAlarm::kasir},
                           {QStringLiteral("1301"), QStringLiteral("Teknik"), std::nullopt}};
        gar.penerima[1] = {{QStringLiteral("1005"), QStringLiteral("Pimpro"), std::nullopt}};
        ProyekAlarm tsn{QStringLiteral("TSN"), {}};
        tsn.penerima[2] = {{QStringLiteral("1006"), QStringLiteral("Area Manager"), std::nullopt}};
        k.proyek = {gar, tsn};
        // These two stamps are filled in so that leaving them out can be seen: `bandingkanJson`
        // fails on a key the fixture does not have.
        k.diubah = QStringLiteral("2027-01-04T09:00:00+07:00");
        k.oleh = QStringLiteral("Yoga Pratama");
        QCOMPARE(tunggu(AlarmTim::simpanKonfig(sesi(), k)), std::optional<QString>());
        const QList<uji::PermintaanTercatat> r = server.permintaan();
        // A successful save is followed by a fresh read of the status, so the settings are in the
        // first request and not in the last.
        QCOMPARE(r.size(), 2);
        bandingkanJson(uji::objek(r[0].body), uji::objek(uji::bacaData(QStringLiteral("alarm_konfigurasi.json"))));
    }

    void galatAksi_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("galat"); // empty: success
        // The server's message is trimmed before it is shown, and a 200 with `status` false is
        // still a failure.
        QTest::newRow("200 ditolak, pesan berspasi")
            << JawabanUji::json(uji::j("{'status':false,'message':'  Sudah lewat jam kerja. '}"))
            << "Sudah lewat jam kerja.";
        // A message of spaces counts as none, so the general text with the HTTP code takes its
        // place.
        QTest::newRow("200 ditolak tanpa pesan")
            << JawabanUji::json(uji::j("{'status':false,'message':'   '}")) << "Gagal menyimpan (HTTP 200).";
        QTest::newRow("500 bukan JSON") << JawabanUji::dengan(500, "<html>oops</html>", "text/html")
                                        << "Gagal menyimpan (HTTP 500).";
        QTest::newRow("403 dengan pesan") << JawabanUji::json(uji::j("{'message':'Sesi habis'}"), 403) << "Sesi habis";
        // A malformed level list of the user makes the whole answer unreadable, unlike a malformed
        // project in the last row.
        QTest::newRow("level bukan daftar")
            << JawabanUji::json(uji::j("{'status':true,'saya':{'level':{'staff':'GAR'}}}"))
            << "Gagal menyimpan (HTTP 200).";
        // The text 'true' does not pass for the boolean, so the answer is refused.
        QTest::newRow("status bukan boolean")
            << JawabanUji::json(uji::j("{'status':'true'}")) << "Gagal menyimpan (HTTP 200).";
        QTest::newRow("terputus") << JawabanUji::terputus() << "Tidak dapat terhubung ke server.";
        // One project whose level is not a list is left out; the answer still reads.
        QTest::newRow("satu proyek rusak")
            << JawabanUji::json(uji::j("{'status':true,'konfigurasi':{'proyek':{'GAR':{'staff':'1001'},"
                                       "'TSN':{'staff':[{'id':'1001'}]}}},'hari_ini':{'tunda':2}}"))
            << "";
    }
    void galatAksi()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, galat);
        // A status with 1 snooze is stored first, so it shows afterwards whether the second answer
        // replaced it (2) or left it alone (1).
        server.jawab(kJalur, JawabanUji::json(statusJson(1)));
        tunggu(AlarmTim::segarkan(sesi()));
        QCOMPARE(tundaTersimpan(), 1);

        server.jawab(kJalur, jawaban);
        const std::optional<QString> hasil = tunggu(AlarmTim::tunda(sesi(), 15));
        if (galat.isEmpty()) {
            QCOMPARE(hasil, std::optional<QString>());
            QCOMPARE(tundaTersimpan(), 2);
            // GAR, whose `staff` is text, was dropped; TSN is the one project left.
            QCOMPARE(AlarmTim::status.value()->konfigurasi.proyek.size(), 1);
            QCOMPARE(AlarmTim::status.value()->konfigurasi.proyek[0].id, QStringLiteral("TSN"));
        } else {
            QCOMPARE(hasil, std::optional<QString>(galat));
            QCOMPARE(tundaTersimpan(), 1); // a failure never touches the status
        }
    }

    void segarkanGagalMemberiYangLama()
    {
        // The short limit lets a request whose answer is held at the gate run out after 300 ms.
        AlarmTim::_aturBatasMs(300);
        auto pintu = std::make_shared<PintuUji>();
        server.jawab(kJalur, JawabanUji::json(statusJson(0)).ditahan(pintu));
        // There is no earlier status to fall back on yet, so a failed refresh gives nothing.
        QCOMPARE(tunggu(AlarmTim::segarkan(sesi())).has_value(), false);

        server.jawab(kJalur, JawabanUji::json(statusJson(1)));
        QCOMPARE(tunggu(AlarmTim::segarkan(sesi()))->tunda(), 1);
        server.jawab(kJalur, JawabanUji::json(statusJson(0)).ditahan(pintu));
        // The held answer says 0, but the request ran out, so the stored status with 1 is
        // returned. The refusal below ends the same way.
        QCOMPARE(tunggu(AlarmTim::segarkan(sesi()))->tunda(), 1);
        server.jawab(kJalur, JawabanUji::json(uji::j("{'status':false}")));
        QCOMPARE(tunggu(AlarmTim::segarkan(sesi()))->tunda(), 1);
        QCOMPARE(tundaTersimpan(), 1);
        QCOMPARE(server.terakhir().metode, QByteArray("GET"));
        QCOMPARE(server.terakhir().query, QByteArray());
        // Lets the answers still held at the gate go, so that `cleanup` can find the network
        // quiet.
        pintu->buka();
    }

    void simpanKonfig_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("galat");
        QTest::addColumn<bool>("dibacaLagi");
        // A 200 counts as saved whatever its body, unless the body says `status` false.
        QTest::newRow("200 apa saja") << JawabanUji::dengan(200, "ok", "text/plain") << "" << true;
        QTest::newRow("200 status true") << JawabanUji::json(uji::j("{'status':true}")) << "" << true;
        QTest::newRow("200 status false")
            << JawabanUji::json(uji::j("{'status':false,'message':'Versi lama'}")) << "Versi lama" << false;
        QTest::newRow("200 status false tanpa pesan")
            << JawabanUji::json(uji::j("{'status':false}")) << "Gagal menyimpan (HTTP 200)." << false;
        QTest::newRow("403 dengan pesan")
            << JawabanUji::json(uji::j("{'status':false,'message':'Hanya jabatan IT yang boleh mengubah pengaturan "
                                       "alarm.'}"),
                                403)
            << "Hanya jabatan IT yang boleh mengubah pengaturan alarm." << false;
    }
    void simpanKonfig()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, galat);
        QFETCH(bool, dibacaLagi);
        // The queued answer serves the save; the standing one, with 4 snoozes, serves the read
        // that follows it.
        server.antri(kJalur, jawaban);
        server.jawab(kJalur, JawabanUji::json(statusJson(4)));
        const std::optional<QString> hasil = tunggu(AlarmTim::simpanKonfig(sesi(), KonfigAlarm{}));
        QCOMPARE(hasil.value_or(QString()), galat);
        // Two requests are the save and the read after it. A failed save stops at one, and the
        // stored status stays empty (-1).
        QCOMPARE(server.jumlah(kJalur), dibacaLagi ? 2 : 1);
        QCOMPARE(tundaTersimpan(), dibacaLagi ? 4 : -1);
        if (dibacaLagi)
            QCOMPARE(server.terakhir().metode, QByteArray("GET"));
    }

    void detakJantung()
    {
        server.jawab(kJalur, JawabanUji::json(statusJson(0)));
        QDateTime sekarang(QDate(2027, 1, 4), QTime(14, 0));
        // Captured by reference, so moving `sekarang` forward moves the clock that `aktif` reads.
        jam::aturUji([&] { return sekarang; });
        tunggu(AlarmTim::aktif(sesi()));
        // 119 seconds after the first heartbeat nothing is sent. One second later, at 120, the
        // next one goes out; the skipped call did not restart the wait.
        sekarang = sekarang.addSecs(119);
        tunggu(AlarmTim::aktif(sesi()));
        QCOMPARE(server.jumlah(kJalur), 1);
        sekarang = sekarang.addSecs(1);
        tunggu(AlarmTim::aktif(sesi()));
        QCOMPARE(server.jumlah(kJalur), 2);
        // `reset` also forgets the last heartbeat, so the next is sent at once although the clock
        // has not moved.
        AlarmTim::reset();
        tunggu(AlarmTim::aktif(sesi()));
        QCOMPARE(server.jumlah(kJalur), 3);

        // The clock moves before the request: a second heartbeat while the first is still out
        // sends nothing, and a failed one does not bring the next forward.
        AlarmTim::reset();
        auto pintu = std::make_shared<PintuUji>();
        server.jawab(kJalur, JawabanUji::terputus().ditahan(pintu));
        // Started but not awaited, so that it is still out when the second call is made. The task
        // is kept in a variable and awaited later.
        QCoro::Task<void> pertama = AlarmTim::aktif(sesi());
        // Runs the event loop until the first request has reached the server; without it the
        // second call could come too early to prove anything.
        QTRY_COMPARE(server.jumlah(kJalur), 4);
        tunggu(AlarmTim::aktif(sesi()));
        pintu->buka();
        tunggu(std::move(pertama));
        tunggu(AlarmTim::aktif(sesi()));
        QVERIFY(server.jumlah(kJalur) <= 5); // Qt may send a reset request once more itself
        QCOMPARE(server.permintaan().last().body, QByteArray(R"({"aksi":"aktif"})"));
    }

    void kirimUji_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("galat");
        QTest::addColumn<QStringList>("online");
        QTest::addColumn<QStringList>("uji");
        // A 404 with plain text is reported as a failed connection, not with its HTTP code.
        QTest::newRow("404 teks biasa") << JawabanUji::dengan(404, "Not Found", "text/plain")
                                        << "Tidak dapat terhubung ke server." << QStringList() << QStringList();
        // `status` true is not enough here: without a `uji` list the server is taken not to
        // support tests.
        QTest::newRow("200 tanpa uji") << JawabanUji::json(uji::j("{'status':true}"))
                                       << "Server belum mendukung uji alarm (HTTP 200)." << QStringList()
                                       << QStringList();
        QTest::newRow("200 bukan objek") << JawabanUji::json("[1]") << "Server belum mendukung uji alarm (HTTP 200)."
                                         << QStringList() << QStringList();
        QTest::newRow("403 pesan") << JawabanUji::json(uji::j("{'status':false,'message':' Bukan IT '}"), 403)
                                   << "Bukan IT" << QStringList() << QStringList();
        QTest::newRow("terputus") << JawabanUji::terputus() << "Tidak dapat terhubung ke server." << QStringList()
                                  << QStringList();
        // The number 1003 in `online` becomes the text "1003". An entry with an empty id and one
        // with the unknown kind 'apa' are dropped, which leaves u-1 and u-3.
        QTest::newRow("diterima") << JawabanUji::json(uji::j(
                                         "{'status':true,'online':['1001',1003],'uji':[{'id':'u-1','jenis':'staff',"
                                         "'kepada':'1001'},{'id':'','jenis':'staff'},{'id':'u-2','jenis':'apa'},"
                                         "{'id':'u-3','jenis':'am'}]}"))
                                  << "" << QStringList{"1001", "1003"} << QStringList{"u-1", "u-3"};
        // An empty `uji` list is a valid answer, and a missing `online` means nobody is online.
        QTest::newRow("diterima tanpa online")
            << JawabanUji::json(uji::j("{'status':true,'uji':[]}")) << "" << QStringList() << QStringList();
    }
    void kirimUji()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, galat);
        QFETCH(QStringList, online);
        QFETCH(QStringList, uji);
        server.jawab(kJalur, jawaban);
        const AlarmTim::HasilUji h = tunggu(AlarmTim::kirimUji(sesi(), {"1001"}, JenisUji::staff));
        QCOMPARE(h.galat.value_or(QString()), galat);
        QStringList o = h.online.values();
        // `online` has no fixed order, so the ids are sorted before comparing.
        o.sort();
        QCOMPARE(o, online);
        QStringList id;
        for (const UjiAlarm &u : h.uji)
            id.append(u.id);
        QCOMPARE(id, uji);
        // The answer to a test send is not a status and must leave the stored one as it was, here
        // empty.
        QCOMPARE(AlarmTim::status.value().has_value(), false);
    }

    void bacaDenganQuery_data()
    {
        // Chooses the call: `ringkasan` when true, `dataUji` when false. The `ada` column says
        // whether the answer should be accepted.
        QTest::addColumn<bool>("ringkasan");
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("ada");
        QTest::newRow("ringkasan") << true
                                   << JawabanUji::json(uji::j("{'status':true,'tanggal':[{'tanggal':'2027-01-04',"
                                                              "'alarm':true}],'staff':[]}"))
                                   << true;
        // The list of dates is required; a `staff` list alone is refused, and so is a `staff` that
        // is not a list.
        QTest::newRow("ringkasan tanpa tanggal")
            << true << JawabanUji::json(uji::j("{'status':true,'staff':[]}")) << false;
        QTest::newRow("ringkasan staff bukan daftar")
            << true << JawabanUji::json(uji::j("{'status':true,'tanggal':[],'staff':3}")) << false;
        // The body is well formed, but the HTTP code 500 alone refuses it.
        QTest::newRow("ringkasan 500") << true << JawabanUji::json(uji::j("{'status':true,'tanggal':[]}"), 500)
                                       << false;
        QTest::newRow("data uji") << false << JawabanUji::json(uji::j("{'status':true,'pengguna':[{'id':'1001'}]}"))
                                  << true;
        QTest::newRow("data uji tanpa pengguna")
            << false << JawabanUji::json(uji::j("{'status':true,'uji':[]}")) << false;
        QTest::newRow("data uji status false")
            << false << JawabanUji::json(uji::j("{'status':false,'pengguna':[]}")) << false;
    }
    void bacaDenganQuery()
    {
        QFETCH(bool, ringkasan);
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, ada);
        server.jawab(kJalur, jawaban);
        const bool dapat =
            ringkasan ? tunggu(AlarmTim::ringkasan(sesi())).has_value() : tunggu(AlarmTim::dataUji(sesi())).has_value();
        QCOMPARE(dapat, ada);
        QCOMPARE(server.terakhir().metode, QByteArray("GET"));
        QCOMPARE(server.terakhir().query, ringkasan ? QByteArray("ringkasan=1") : QByteArray("uji=1"));
        // Neither read stores anything in the shared status, whether or not its answer was
        // accepted.
        QCOMPARE(AlarmTim::status.value().has_value(), false);
    }

    // Answers apply in the order their requests were started: a read begun before a snooze
    // and answered after it does not bring back the status the snooze's answer replaced.
    void jawabanLamaDibuang()
    {
        auto pintu = std::make_shared<PintuUji>();
        // The queued, held answer with 0 must go to the refresh, and the standing one with 1 to
        // the snooze. That is why the refresh has to reach the server before `tunda` is called.
        server.antri(kJalur, JawabanUji::json(statusJson(0)).ditahan(pintu));
        server.jawab(kJalur, JawabanUji::json(statusJson(1)));
        QCoro::Task<std::optional<StatusAlarmTim>> baca = AlarmTim::segarkan(sesi());
        QTRY_COMPARE(server.jumlah(kJalur), 1);
        QCOMPARE(tunggu(AlarmTim::tunda(sesi(), 15)), std::optional<QString>());
        QCOMPARE(tundaTersimpan(), 1);
        pintu->buka();
        // The refresh drops its late answer with 0 and returns what is stored by then.
        QCOMPARE(tunggu(std::move(baca))->tunda(), 1); // the newer status, not the old answer
        QCOMPARE(tundaTersimpan(), 1);
    }

    // An answer that ends after reset belongs to the last session: it is not stored.
    void jawabanSetelahResetDibuang()
    {
        auto pintu = std::make_shared<PintuUji>();
        server.jawab(kJalur, JawabanUji::json(statusJson(2)).ditahan(pintu));
        // One read and one action are left open together, because both kinds of answer can store a
        // status and both must respect `reset`.
        QCoro::Task<std::optional<StatusAlarmTim>> baca = AlarmTim::segarkan(sesi());
        QCoro::Task<AlarmTim::Hasil> aksi = AlarmTim::progres(sesi(), {1, 4});
        QTRY_COMPARE(server.jumlah(kJalur), 2);
        AlarmTim::reset();
        pintu->buka();
        // The answer did arrive, but with the state reset there is no status to return.
        QCOMPARE(tunggu(std::move(baca)).has_value(), false);
        tunggu(std::move(aksi));
        QCOMPARE(AlarmTim::status.value().has_value(), false);

        server.jawab(kJalur, JawabanUji::json(statusJson(3)));
        // Only requests begun before the reset are dropped; a new one is stored as usual.
        QCOMPARE(tunggu(AlarmTim::segarkan(sesi()))->tunda(), 3);
        QCOMPARE(tundaTersimpan(), 3);
    }

    // Events that come while a refresh is out share one more refresh after it; the counter
    // still rises once per event, also when the refresh fails.
    void kabarSatuPutaran()
    {
        auto pintu = std::make_shared<PintuUji>();
        // The first refresh gets the held status with 5; any later one gets a 500.
        server.antri(kJalur, JawabanUji::json(statusJson(5)).ditahan(pintu));
        server.jawab(kJalur, JawabanUji::dengan(500, "rusak", "text/plain"));
        // Taken as the starting point because the checks below count events relative to it.
        const int awal = AlarmTim::kabar.value();
        QCoro::Task<void> a = AlarmTim::terimaKabar(sesi());
        QTRY_COMPARE(server.jumlah(kJalur), 1);
        QCoro::Task<void> b = AlarmTim::terimaKabar(sesi());
        QCoro::Task<void> c = AlarmTim::terimaKabar(sesi());
        QCoro::Task<void> d = AlarmTim::terimaKabar(sesi());
        // Gives a request that should not exist time to show up before the count is checked.
        uji::tenang();
        QCOMPARE(server.jumlah(kJalur), 1);
        // The counter waits for the refresh: an event that has arrived but has not been refreshed
        // for is not counted yet.
        QCOMPARE(AlarmTim::kabar.value(), awal);
        pintu->buka();
        tunggu(std::move(a));
        QCOMPARE(AlarmTim::kabar.value(), awal + 1);
        QCOMPARE(tundaTersimpan(), 5);
        tunggu(std::move(b));
        tunggu(std::move(c));
        tunggu(std::move(d));
        // Four events, two requests: one for `a`, and one shared by `b`, `c` and `d`.
        QCOMPARE(server.jumlah(kJalur), 2);
        // 1 from `a` and 3 from the events that shared the failed refresh.
        QCOMPARE(AlarmTim::kabar.value(), awal + 4);
        QCOMPARE(tundaTersimpan(), 5); // the failed refresh kept the status

        // Once quiet, the next event starts a refresh of its own at once.
        tunggu(AlarmTim::terimaKabar(sesi()));
        QCOMPARE(server.jumlah(kJalur), 3);
        QCOMPARE(AlarmTim::kabar.value(), awal + 5);
    }
};

QTEST_GUILESS_MAIN(AlarmTimTest)
#include "alarm_tim_test.moc"
