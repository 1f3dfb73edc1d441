/*
 * Runs the activity log's writer and reader against a local HTTP test server, and the answer
 * parser directly for its limits. Posts are judged by the request the server last received: path,
 * headers and exact body bytes. Reads are judged by the entries or the ApiException that come back
 * for a scripted answer. The last project id, the version source and the server addresses outlive
 * a single test, so the order of the slots matters and tests that change the version source or
 * addresses set them again at their end.
 */
#include <QObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "token_memori.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// The company is lower-case here while the scripted path is /api/log/KRS, so each request that
// reaches that answer also shows that the code is upper-cased for the URL.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("admin");
    s.idKaryawan = QStringLiteral("1");
    s.company = QStringLiteral("krs");
    return s;
}

// Makes the client's _log callable from a test and inherits the constructors, so an ApiUji is
// built from a session just as KaveraApi is.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_log;
    using KaveraApi::KaveraApi;
};

} // namespace

class LogAktivitasTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds the preferences file of the sign-in test; QTemporaryDir deletes the folder when the
    // test object goes.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // The third address is the one log calls depend on: later tests redirect and restore them
        // by passing it alone. The login answer is scripted under /api as well.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        LogAktivitas::aturSumberVersi([] { return QStringLiteral("1.4.2+17"); });
        server.jawab("/api/log/KRS", JawabanUji::json(R"({"status":true})"));
    }
    // Runs before each test: request counts start again from zero and the log path accepts posts
    // once more. A test that needs another answer sets it in its own body, after this.
    void init() { server.bersihkan(), server.jawab("/api/log/KRS", JawabanUji::json(R"({"status":true})")); }

    // Must run first: no project id has been seen yet in this process.
    void tulisTanpaProyek()
    {
        QVERIFY(!idProyekTerakhir());
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("login"), QStringLiteral("Masuk ke aplikasi")));
        const auto r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/api/log/KRS"));
        // Compared as bytes, so the order of the keys counts too. With no project passed and none
        // remembered, proyek is a JSON null, not an empty string.
        QCOMPARE(r.body,
                 QByteArray(R"({"aksi":"login","detail":"Masuk ke aplikasi","versi":"1.4.2+17","proyek":null})"));
        const QList<QByteArray> nama = r.namaHeader();
        QVERIFY(nama.indexOf("Authorization") < nama.indexOf("Content-Type"));
        QVERIFY(nama.indexOf("Content-Type") < nama.indexOf("Accept"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
    }

    void tulisDenganProyek()
    {
        // This id stays for the whole process: the first post below passes no project and
        // therefore carries "12".
        aturIdProyekTerakhir(QStringLiteral("12"));
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("master"), QStringLiteral("Unit \"A-1\"")));
        const QByteArray diharapkan =
            "{\"aksi\":\"master\",\"detail\":\"Unit \\\"A-1\\\"\",\"versi\":\"1.4.2+17\",\"proyek\":\"12\"}";
        QCOMPARE(server.terakhir().body, diharapkan);
        // An empty project passed on purpose is not the same as none passed: it is sent as "" and
        // the remembered "12" is not put in its place.
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("master"), QString(), QString()));
        QCOMPARE(server.terakhir().body, QByteArray(R"({"aksi":"master","detail":"","versi":"1.4.2+17","proyek":""})"));

        // through the client: started without waiting
        ApiUji api(sesi());
        // _log returns before the request is done, so the count is polled. Two awaited posts came
        // before it in this test, which makes this one the third.
        api._log(QStringLiteral("pembatalan"), QStringLiteral("Batal B-1"), QStringLiteral("5"));
        QTRY_COMPARE(server.jumlah("/api/log/KRS"), 3);
        QVERIFY(server.terakhir().body.contains(R"("proyek":"5")"));
    }

    // The project of the last post belongs to its session: after a sign-out, and after a new
    // sign-in, entries without a project of their own carry none, not the previous user's.
    void sesiBaruTanpaProyekLama()
    {
        aturPreferensiUji(dir.filePath(QStringLiteral("pref.ini")));
        uji::pasangTokenMemori();
        // Posts an entry without a project and returns the body the server got. It uses the same
        // fixed sesi() each time, so a change in proyek can only come from the remembered id and
        // not from the session passed in.
        const auto proyekEntri = [&] {
            tunggu(LogAktivitas::catat(sesi(), QStringLiteral("login"), QStringLiteral("Masuk ke aplikasi")));
            return QString::fromUtf8(server.terakhir().body);
        };

        aturIdProyekTerakhir(QStringLiteral("17"));
        QVERIFY(proyekEntri().contains(uR"("proyek":"17")"));
        tunggu(AuthService::logout());
        QVERIFY2(proyekEntri().contains(uR"("proyek":null)"), qPrintable(proyekEntri()));

        // The sign-out has just cleared the id, so it is set again; otherwise the null after the
        // login would prove nothing about the login itself.
        aturIdProyekTerakhir(QStringLiteral("17"));
        server.jawab("/api/Welcome/login",
                     JawabanUji::json(R"({"status":true,"message":"ok","datauser":{"namauser":"umum",)"
                                      R"("namakaryawan":"Umum","idkaryawan":3,"user_token":"dd.ee.ff",)"
                                      R"("myrole":[{"rol_nm":"Umum"}]},"perusahaan":{"nama":"PT Karya Sentosa"}})"));
        tunggu(AuthService::login(QStringLiteral("KRS"), QStringLiteral("demo123"), QStringLiteral("umum")));
        QVERIFY2(proyekEntri().contains(uR"("proyek":null)"), qPrintable(proyekEntri()));
    }

    void versiGagalSekaliKosongSeterusnya()
    {
        // Earlier posts have already fetched a version and it is kept; without forgetting it the
        // new source would not be asked.
        LogAktivitas::lupakanVersi();
        int panggil = 0;
        LogAktivitas::aturSumberVersi([&]() -> QString {
            ++panggil;
            throw std::runtime_error("tidak ada versi");
        });
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("a"), QStringLiteral("b")));
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("a"), QStringLiteral("c")));
        // Two posts, one call: a failed lookup is remembered as an empty version and not tried
        // again for the next entry.
        QCOMPARE(panggil, 1);
        QVERIFY(server.terakhir().body.contains(R"("versi":"")"));
        // The throwing source holds a reference to the local counter, so it has to be replaced
        // before this method returns. Forgetting the empty version lets the next post ask the new
        // source.
        LogAktivitas::lupakanVersi();
        LogAktivitas::aturSumberVersi([] { return QStringLiteral("1.4.2+17"); });
    }

    // There is no check to read here: the test passes when none of the three waits throws. They
    // cover a dropped connection, a 500 answer and an address where the connection itself is
    // expected to fail.
    void tulisTakPernahGagal()
    {
        server.jawab("/api/log/KRS", JawabanUji::terputus());
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("a"), QStringLiteral("b")));
        server.jawab("/api/log/KRS", JawabanUji::dengan(500, "oops"));
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("a"), QStringLiteral("b")));
        alamat::aturUntukUji({}, {}, QStringLiteral("http://127.0.0.1:1"));
        tunggu(LogAktivitas::catat(sesi(), QStringLiteral("a"), QStringLiteral("b")));
        alamat::aturUntukUji({}, {}, server.alamat());
    }

    void baca()
    {
        // Four elements give two entries: the number and the bare text are skipped without failing
        // the rest. The last object has a time that can't be read, yet it is kept, with no time
        // set.
        server.jawab("/api/log/KRS", JawabanUji::json(R"({"log":[
            {"aksi":" penjualan ","detail":"Booking B-1 · Budi","waktu":"2026-12-25T03:00:00Z","oleh":"Sari",
             "user":"sari","jabatan":"Kasir","versi":"1.4.2+17","proyek":12},
            7, "teks",
            {"aksi":"login","waktu":"kemarin","proyek":null}]})"));
        // The widened bounds cross a month end and a year end: 1 December becomes 30 November, and
        // 31 December becomes 1 January 2027.
        const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi(), QDate(2026, 12, 1), QDate(2026, 12, 31)));
        QCOMPARE(server.terakhir().metode, QByteArray("GET"));
        // one day more on each side: the server may keep its days in UTC
        QCOMPARE(server.terakhir().query, QByteArray("dari=2026-11-30&sampai=2027-01-01"));
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].aksi, QStringLiteral("penjualan"));
        // The server sent the number 12; it is held as text, so ids compare alike whether they
        // came as numbers or strings.
        QCOMPARE(log[0].proyek, QStringLiteral("12"));
        QCOMPARE(log[0].waktu, QDateTime(QDate(2026, 12, 25), QTime(3, 0), Qt::UTC).toLocalTime());
        QCOMPARE(log[0].waktu->timeSpec(), Qt::LocalTime);
        // The search text is action, detail, writer, user name and position, lower-cased and
        // joined by spaces. Version and project are not part of it.
        QCOMPARE(log[0].teksCari(), QStringLiteral("penjualan booking b-1 · budi sari sari kasir"));
        QCOMPARE(log[1].aksi, QStringLiteral("login"));
        QVERIFY(!log[1].waktu);
        QCOMPARE(log[1].proyek, QString());
    }

    // The companion server's answer is read by the charset it names; without one as UTF-8.
    void bacaCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The same é in three encodings: C3 A9 in UTF-8, E9 in windows-1252, E9 00 in UTF-16LE.
        // The first row also shows that a text/plain answer is still parsed as JSON.
        QTest::newRow("tanpa charset") << QByteArray("text/plain")
                                       << QByteArray("{\"log\":[{\"aksi\":\"caf\xC3\xA9\"}]}");
        QTest::newRow("windows-1252") << QByteArray("application/json; charset=windows-1252")
                                      << QByteArray("{\"log\":[{\"aksi\":\"caf\xE9\"}]}");
        QTest::newRow("utf-16le") << QByteArray("application/json; charset=utf-16le")
                                  << QByteArray(QStringEncoder(QStringConverter::Utf16LE)(
                                         u"{\"log\":[{\"aksi\":\"caf\u00e9\"}]}"));
    }
    void bacaCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        server.jawab("/api/log/KRS", JawabanUji::dengan(200, body, contentType));
        // The entry has no time, so this date range does not drop it.
        const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi(), QDate(2026, 1, 1), QDate(2026, 1, 2)));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].aksi, QStringLiteral("café"));
    }

    void bacaKosongDanGagal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pesan"); // empty: no failure and no entries
        // A missing or null log counts as an empty one as long as the answer does not refuse.
        QTest::newRow("log null") << 200 << QByteArray(R"({"log":null})") << QString();
        QTest::newRow("objek kosong") << 200 << QByteArray("{}") << QString();
        // The server's own message is shown when it is text; with null, no message or an
        // unreadable body, the fallback names the HTTP status instead.
        QTest::newRow("500 dengan pesan")
            << 500 << QByteArray(R"({"message":"Basis data sibuk"})") << "Basis data sibuk";
        QTest::newRow("404 html") << 404 << QByteArray("<html>Not found</html>") << "Gagal memuat log (HTTP 404).";
        QTest::newRow("200 tak terbaca") << 200 << QByteArray("\xC3\x28") << "Gagal memuat log (HTTP 200).";
        QTest::newRow("message null") << 403 << QByteArray(R"({"message":null})") << "Gagal memuat log (HTTP 403).";
        // a refusal in the body of a 200 is no empty log
        QTest::newRow("200 status false")
            << 200 << QByteArray(R"({"status":false,"message":"Token kedaluwarsa"})") << "Token kedaluwarsa";
        QTest::newRow("200 status false tanpa pesan")
            << 200 << QByteArray(R"({"status":false})") << "Gagal memuat log (HTTP 200).";
        QTest::newRow("200 status false log null")
            << 200 << QByteArray(R"({"status":false,"log":null})") << "Gagal memuat log (HTTP 200).";
        QTest::newRow("200 status true tanpa log") << 200 << QByteArray(R"({"status":true})") << QString();
        QTest::newRow("log bukan daftar")
            << 200 << QByteArray(R"({"log":{"aksi":"login"}})") << "Format log dari server tidak dikenali.";
    }
    void bacaKosongDanGagal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, pesan);
        server.jawab("/api/log/KRS", JawabanUji::dengan(status, body));
        try {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi(), QDate(2026, 1, 1), QDate(2026, 1, 2)));
            // Reached only if nothing was thrown, so a row that expects a message fails here when
            // the call succeeds.
            QVERIFY(pesan.isEmpty());
            QVERIFY(log.isEmpty());
        } catch (const ApiException &e) {
            QCOMPARE(e.message, pesan);
        }
    }

    void hariLokal();
    void jawabanBesar();
    void entriTerbatas();
};

// The range is the user's local days, whatever days the server keeps.
void LogAktivitasTest::hariLokal()
{
    const QByteArray tzAwal = qgetenv("TZ");
    // POSIX writes the offset with its sign turned round: -7 means seven hours ahead of UTC.
    // tzset() makes the C library take up the changed variable.
    qputenv("TZ", "<+07>-7");
    tzset();
    // In UTC+7, a falls at 06:30 on the 25th and c at 23:59:59, both inside. b is 23:59 on the
    // 24th and d is midnight on the 26th, both outside. e has no time and is kept, f names no
    // zone, and g is 06:00 local.
    server.jawab("/api/log/KRS", JawabanUji::json(R"({"log":[
        {"aksi":"a","waktu":"2026-12-24T23:30:00Z"},
        {"aksi":"b","waktu":"2026-12-24T16:59:00Z"},
        {"aksi":"c","waktu":"2026-12-25T16:59:59Z"},
        {"aksi":"d","waktu":"2026-12-25T17:00:00Z"},
        {"aksi":"e"},
        {"aksi":"f","waktu":"2026-12-25 00:00:00"},
        {"aksi":"g","waktu":"2026-12-25T08:00:00+09:00"}]})"));
    const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi(), QDate(2026, 12, 25), QDate(2026, 12, 25)));
    QCOMPARE(server.terakhir().query, QByteArray("dari=2026-12-24&sampai=2026-12-26"));
    QStringList aksi;
    for (const EntriLog &e : log)
        aksi << e.aksi;
    QCOMPARE(aksi, (QStringList{"a", "c", "e", "f", "g"}));
    QCOMPARE(log[0].waktu->time(), QTime(6, 30));
    qputenv("TZ", tzAwal);
    tzset();
}

// An answer too large to hold is cut off while it comes, not read whole.
void LogAktivitasTest::jawabanBesar()
{
    JawabanUji j = JawabanUji::json({});
    // Spaces are legal between JSON tokens, so the body stays plausible while it grows. The 100
    // list items share one buffer, so the test does not hold 100 MiB itself.
    const QByteArray megabyte(1024 * 1024, ' ');
    j.potongan = QList<QByteArray>(100, megabyte);
    j.potongan.prepend(R"({"log":[)");
    j.chunked = true;
    server.jawab("/api/log/KRS", j);
    try {
        tunggu(LogAktivitas::ambil(sesi(), QDate(2026, 1, 1), QDate(2026, 1, 2)));
        QFAIL("no failure");
    } catch (const ApiException &e) {
        // The text is checked because this unfinished JSON could also fail as unreadable; only the
        // size message shows that the limit stopped it.
        QVERIFY2(e.message.contains(u"terlalu besar"), qPrintable(e.message));
    }
}

void LogAktivitasTest::entriTerbatas()
{
    // Builds an answer with n empty objects without going through the server. Two give
    // {"log":[{},{}]}, 15 bytes, or 3n + 9, which fits the reserved 3n + 16.
    const auto jawaban = [](qsizetype n) {
        JawabanHttp j;
        j.status = 200;
        QByteArray isi;
        isi.reserve(n * 3 + 16);
        isi += R"({"log":[)";
        for (qsizetype i = 0; i < n; ++i)
            isi += i ? ",{}" : "{}";
        isi += "]}";
        j.body = isi;
        return j;
    };
    // The limit itself is allowed and each {} counts as an entry. One more makes the whole read
    // fail; the list is not quietly shortened.
    QCOMPARE(bacaJawabanLog(jawaban(kEntriLogMaks), QDate(2026, 1, 1), QDate(2026, 1, 1)).size(), kEntriLogMaks);
    QVERIFY_THROWS_EXCEPTION(ApiException,
                             bacaJawabanLog(jawaban(kEntriLogMaks + 1), QDate(2026, 1, 1), QDate(2026, 1, 1)));
    JawabanHttp besar;
    besar.status = 200;
    besar.body = QByteArray(kIsiLogMaks + 1, ' ');
    QVERIFY_THROWS_EXCEPTION(ApiException, bacaJawabanLog(besar, QDate(2026, 1, 1), QDate(2026, 1, 1)));
}

// Starts a QCoreApplication without a GUI. The .moc include below is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(LogAktivitasTest)
#include "log_aktivitas_test.moc"
