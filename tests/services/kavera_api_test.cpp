/*
 * Runs the KaveraApi client against a scripted HTTP test server and checks both sides: the request
 * that arrives, and the result, error text, cache file or offline mark that comes out. A test
 * registers an answer for a path, builds a client from a test session, runs its coroutine to the
 * end with tunggu, then compares. The offline mark, the last project id and the session-expired
 * handler live outside the client objects, so their state must be set or removed around a test.
 * Cache writes are queued, so a test that looks at the cache first drains that queue.
 */
#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTimer>

#include <QCoroTimer>
#include <QTest>

#include "kavera_uji.h"
#include "services/alamat.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "services/log_aktivitas.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// Using-declarations lift the base members to public so the tests can call the request steps one
// by one. This compiles only while KaveraApi keeps them at least protected. The inherited
// constructors let a client be built straight from a session.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_headers;
    using KaveraApi::_json;
    using KaveraApi::_kirimLangsung;
    using KaveraApi::_list;
    using KaveraApi::_listBolehKosong;
    using KaveraApi::_post;
    using KaveraApi::_simpan;
    using KaveraApi::_simpanLangsung;
    using KaveraApi::KaveraApi;
};

// Turns a read into one comparable text: the ApiException's message, or "<berhasil>" when nothing
// was thrown. The parsed answer is dropped, so a test that needs its values calls _json itself.
QString pesanBaca(ApiUji &api, const QString &path, const FormBody &f = {}, bool cache = false, int timeout = 30)
{
    try {
        // _json takes the time limit before the cache flag, the reverse of this helper's own
        // parameters. Both convert silently between int and bool, so a swap would still compile.
        tunggu(api._json(path, f, timeout, cache));
        return QStringLiteral("<berhasil>");
    } catch (const ApiException &e) {
        return e.message;
    }
}

// Waits until every queued cache write has run.
void tungguAntrian()
{
    // The empty task joins the same queue as the cache writes, so its completion means the ones
    // queued before it are done.
    tunggu(_serial(std::function<QCoro::Task<void>()>([]() -> QCoro::Task<void> { co_return; })));
}

// Bytes written with %XX for the ones that are not text (invalid UTF-8, Latin-1, a BOM).
QByteArray bita(const char *teks)
{
    // "Caf%E9" becomes four bytes, the last one 0xE9. Other characters pass through unchanged, so
    // a literal percent sign would have to be written %25.
    return QByteArray::fromPercentEncoding(teks);
}

// Gives a port number on which nothing listens any more: the system picks a free port, and the
// number is read before the destructor closes the socket.
quint16 portTertutup()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort(); // closed again when s goes
}

} // namespace

// QtTest calls init and cleanup around each test function and each row of a _data table, so each
// case gets a fresh server and data folder. The test object itself lives through the whole run,
// which matters for what is registered under its address.
class KaveraApiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup()
    {
        // The handlers capture locals of the test by reference, and a failed check returns from
        // the test early. Removing the handler here keeps it from being called in a later test
        // after those locals are gone.
        hapusPenanganSesiBerakhir(this);
        kavera.reset();
    }

    // Passes company between two other fields to show that the client moves it to the front, and
    // checks the headers of the same request.
    void headerDanUrutan()
    {
        kavera->server.jawab("/api/Kontrak/getAll", JawabanUji::json(R"({"status":true})"));
        ApiUji api(uji::sesiKasir());
        tunggu(api._post(QStringLiteral("Kontrak/getAll"), {{"a", "1"}, {"company", "LAIN"}, {"b", "x y&z"}}));
        const auto r = kavera->server.terakhir();
        QCOMPARE(r.metode, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/api/Kontrak/getAll"));

        const QList<QByteArray> kami = {"Accept",  "Accept-Language", "Access-Device",     "Origin",
                                        "Referer", "Authorization",   "X-KVR-Company-Code"};
        // Picks out the client's own headers in the order they arrived and leaves out those the
        // network layer adds. The name is matched without regard to case, but the expected
        // spelling is stored, so the comparison fails on a wrong order, a missing header or one
        // sent twice, not on letter case.
        QList<QByteArray> urutan;
        for (const QByteArray &n : r.namaHeader())
            for (const QByteArray &k : kami)
                if (n.compare(k, Qt::CaseInsensitive) == 0)
                    urutan << k;
        QCOMPARE(urutan, kami);
        QCOMPARE(r.header("Accept"), QByteArray("application/json, text/plain, */*"));
        QCOMPARE(r.header("Accept-Language"), QByteArray("id-ID,id;"));
        QCOMPARE(r.header("Access-Device"), QByteArray("w"));
        QCOMPARE(r.header("Origin"), QByteArray("http://kavera.test"));
        QCOMPARE(r.header("Referer"), QByteArray("http://kavera.test/"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
        // The header stays KRS although the form says LAIN: a company field from the caller
        // replaces the form value alone.
        QCOMPARE(r.header("X-KVR-Company-Code"), QByteArray("KRS"));
        QVERIFY(r.header("Content-Type").startsWith("application/x-www-form-urlencoded"));

        // company first, with the caller's value in its place; the rest in the caller's order
        const QList<QPair<QString, QString>> form = {{"company", "LAIN"}, {"a", "1"}, {"b", "x y&z"}};
        // Compared as a list of pairs, so order and duplicates count. The value "x y&z" also shows
        // that the encoding holds: an unescaped & would have split it into two fields.
        QCOMPARE(r.form, form);

        // With no company from the caller the session's KRS is put in first. value(0) gives an
        // empty pair for an empty form, so that case fails the comparison instead of reading past
        // the end.
        tunggu(api._post(QStringLiteral("Kontrak/getAll"), {{"a", "1"}}));
        QCOMPARE(kavera->server.terakhir().form.value(0), (QPair<QString, QString>("company", "KRS")));
    }

    // An absent token and an empty one differ. Without arguments there are five headers ending in
    // Referer; a null QString still counts as a token and adds "Bearer " with its trailing space
    // as the sixth, while nullopt for the company adds nothing.
    void headerTanpaTokenDanPerusahaan()
    {
        const DaftarHeader h = AuthService::headers();
        QCOMPARE(h.size(), 5);
        QCOMPARE(h.last().first, QByteArray("Referer"));
        const DaftarHeader kosong = AuthService::headers(QString(), std::nullopt);
        QCOMPARE(kosong.size(), 6);
        QCOMPARE(kosong.last(), (QPair<QByteArray, QByteArray>("Authorization", "Bearer ")));
    }

    // The rows fix which field names the project: prj_id before prjid before idprj, by name and
    // not by position in the form. When none gives a usable id, the earlier value 1 stays.
    void idProyekTerakhir_data()
    {
        QTest::addColumn<QStringList>("medan"); // name, value, name, value ...
        QTest::addColumn<QString>("sebelum");
        QTest::addColumn<QString>("sesudah");
        QTest::newRow("prj_id") << QStringList{"prj_id", "12"} << "1"
                                << "12";
        // A prj_id that is present but empty still decides: prjid=7 is not looked at, and the
        // result remains 1.
        QTest::newRow("prj_id kosong menutup prjid") << QStringList{"prj_id", "", "prjid", "7"} << "1"
                                                     << "1";
        QTest::newRow("idprj sendiri") << QStringList{"idprj", "7"} << "1"
                                       << "7";
        // A project id of "0" counts as no project and does not overwrite the stored 1.
        QTest::newRow("prj_id nol") << QStringList{"prj_id", "0"} << "1"
                                    << "1";
        // idprj=9 comes first in the form, yet prjid=8 wins.
        QTest::newRow("prjid sebelum idprj") << QStringList{"idprj", "9", "prjid", "8"} << "1"
                                             << "8";
        QTest::newRow("tanpa proyek") << QStringList{"cus_nm", "Budi"} << "1"
                                      << "1";
    }
    // The server answers 500 with a body that is not JSON, so the read fails; the id is recorded
    // all the same, which shows that recording does not depend on a good answer.
    void idProyekTerakhir()
    {
        QFETCH(QStringList, medan);
        QFETCH(QString, sebelum);
        QFETCH(QString, sesudah);
        kavera->server.jawab("/api/x", JawabanUji::dengan(500, "gagal"));
        aturIdProyekTerakhir(sebelum);
        FormBody f;
        // Walks the flat list two at a time. The i + 1 bound keeps a name without a value from
        // being read past the end.
        for (qsizetype i = 0; i + 1 < medan.size(); i += 2)
            f.set(medan[i], medan[i + 1]);
        ApiUji api(uji::sesiKasir());
        QCOMPARE(pesanBaca(api, QStringLiteral("x"), f), QStringLiteral("Respon server tidak valid (HTTP 500)."));
        // The qualifier is needed: inside this class the plain name finds the test slot, which
        // hides the free function.
        QCOMPARE(lotwise::idProyekTerakhir().value_or(QString()), sesudah);
    }

    // A direct post sends the caller's fields as they are and does not touch the stored project:
    // prj_id=5 goes out, and the last id is still 1.
    void postLangsungTidakMencatatProyek()
    {
        kavera->server.jawab("/api/Booking/create", JawabanUji::json(R"({"status":true})"));
        aturIdProyekTerakhir(QStringLiteral("1"));
        ApiUji api(uji::sesiKasir());
        const auto j =
            tunggu(api._kirimLangsung(QStringLiteral("Booking/create"), {{"prj_id", "5"}, {"b", "2"}}, {}, false, 60));
        QVERIFY(j.has_value());
        QCOMPARE(lotwise::idProyekTerakhir(), std::optional<QString>(QStringLiteral("1")));
        const QList<QPair<QString, QString>> form = {{"prj_id", "5"}, {"b", "2"}}; // no company field
        QCOMPARE(kavera->server.terakhir().form, form);
    }

    void multipartLangsung()
    {
        kavera->server.jawab("/api/Booking/update", JawabanUji::json(R"({"status":true,"message":"Data tersimpan"})"));
        ApiUji api(uji::sesiKasir());
        const BookingResult r = tunggu(api._simpanLangsung(
            QStringLiteral("Booking/update"), {{"book_id", "3"}, {"cus_nm", "Budi Ñ"}},
            {{QStringLiteral("file_upload"), QStringLiteral("ktp.jpg"), QStringLiteral("image/jpeg"), "JPEGDATA"}},
            true, 60));
        QVERIFY(r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Data tersimpan"));
        const auto req = kavera->server.terakhir();
        // The text fields come first in the caller's order and the file last, at index 2. The Ñ in
        // the second part is compared as UTF-8 bytes.
        QCOMPARE(req.bagian.size(), 3);
        QCOMPARE(req.bagian[0].nama, QByteArray("book_id"));
        QCOMPARE(req.bagian[1].isi, QStringLiteral("Budi Ñ").toUtf8());
        QCOMPARE(req.bagian[2].nama, QByteArray("file_upload"));
        QCOMPARE(req.bagian[2].namaFile, QByteArray("ktp.jpg"));
        QCOMPARE(req.bagian[2].jenis, QByteArray("image/jpeg"));
        QCOMPARE(req.bagian[2].isi, QByteArray("JPEGDATA"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));

        // Registering the same path again replaces its answer; from here the connection is dropped
        // instead of answered.
        kavera->server.jawab("/api/Booking/update", JawabanUji::terputus());
        const BookingResult gagal =
            tunggu(api._simpanLangsung(QStringLiteral("Booking/update"), {{"book_id", "3"}}, {}, true, 60));
        QVERIFY(!gagal.ok);
        // The post went out: the save may have landed.
        QVERIFY(gagal.takPasti);
        QCOMPARE(gagal.pesan, kavera::simpanTakPasti);
    }

    void waktuHabisMembuangJawabanTerlambat()
    {
        // The answer is held until the read has given up: only the time limit can end it.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab("/api/lambat", JawabanUji::json(R"({"status":true,"data":[]})").ditahan(pintu));
        ApiUji api(uji::sesiKasir());
        // The read gives up after a limit of 1 while the answer is still held. Cache is on so that
        // a late answer, if it were accepted, would leave an entry to find; no entry exists yet,
        // so the timeout surfaces as the connection message.
        QCOMPARE(pesanBaca(api, QStringLiteral("lambat"), {}, true, 1),
                 QStringLiteral("Tidak dapat terhubung ke server."));
        // Opened only after the read has failed. The offline mark is then set by hand, because a
        // late answer taken as a success would clear it.
        pintu->buka();
        // The late answer never reaches the cache or clears the offline mark.
        KaveraApi::offlineSejak = QDateTime::currentDateTime();
        // The request was let go at its time limit; a reply kept alive would be waited for here
        // until its late answer had been read.
        QVERIFY(uji::tungguJaringanSepi());
        // Without draining the queue, a write still waiting in it would go unseen and the next
        // check would pass for the wrong reason.
        tungguAntrian();
        QVERIFY(!ApiCache::baca(KaveraApi::kunciCache("KRS", "lambat", {})));
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
    }

    // Follows one token through several refusals, then a second token. The handler may be called
    // more than once for a token, so the counting rests on tokenBaruBerakhir.
    void sesiDitolakSekaliPerToken()
    {
        int berakhir = 0;
        QStringList token;
        aturPenanganSesiBerakhir(this, [&](UserSession s) -> QCoro::Task<void> {
            // True only the first time a token is reported. The old token is refused by two reads
            // and a save, yet berakhir stays at 1.
            if (tokenBaruBerakhir(s.token)) {
                ++berakhir;
                token << s.token;
            }
            co_return;
        });
        kavera->server.jawab("/api/a", JawabanUji::json(R"({"status":false,"message":"Token kedaluwarsa"})", 401));
        kavera->server.jawab(
            "/api/b", JawabanUji::json(R"({"status":false,"message":"Silakan PERIKSA KEMBALI Kode Perusahaan"})"));

        ApiUji lama(uji::sesiKasir(QStringLiteral("t.lama.1")));
        QCOMPARE(pesanBaca(lama, QStringLiteral("a")), QStringLiteral("Token kedaluwarsa"));
        QCOMPARE(pesanBaca(lama, QStringLiteral("b")), QStringLiteral("Silakan PERIKSA KEMBALI Kode Perusahaan"));
        QCOMPARE(berakhir, 1);
        const BookingResult r = tunggu(lama._simpan(QStringLiteral("a"), {}));
        QVERIFY(!r.ok);
        QCOMPARE(berakhir, 1);

        // A different token is a new session end, so the same refused path now raises the count to
        // 2.
        ApiUji baru(uji::sesiKasir(QStringLiteral("t.baru.2")));
        QCOMPARE(pesanBaca(baru, QStringLiteral("a")), QStringLiteral("Token kedaluwarsa"));
        QCOMPARE(berakhir, 2);
        QCOMPARE(token, (QStringList{"t.lama.1", "t.baru.2"}));

        // Another owner cannot clear the shell's operation; the shell itself can.
        QObject lain;
        // Removal is tied to the owner that registered the handler: passing another object leaves
        // it in place.
        hapusPenanganSesiBerakhir(&lain);
        QVERIFY(adaPenanganSesiBerakhir());
        hapusPenanganSesiBerakhir(this);
        QVERIFY(!adaPenanganSesiBerakhir());
        // With no handler set, the refusal still reaches the caller as its message; the count
        // stays at 2.
        ApiUji ketiga(uji::sesiKasir(QStringLiteral("t.tiga.3")));
        QCOMPARE(pesanBaca(ketiga, QStringLiteral("a")), QStringLiteral("Token kedaluwarsa"));
        QCOMPARE(berakhir, 2);

        // 401 with a body that is no JSON
        kavera->server.jawab("/api/c", JawabanUji::dengan(401, "<h1>401</h1>", "text/html"));
        QCOMPARE(pesanBaca(ketiga, QStringLiteral("c")), QStringLiteral("Respon server tidak valid (HTTP 401)."));
    }

    void klienDilepasSaatMenunggu()
    {
        // The screen lets go of its client while a refused request is still on its way.
        int berakhir = 0;
        // The handler itself suspends on a timer, so it is still running after the refusal has
        // been noticed. That makes it a test of whether the work outlives the client object.
        aturPenanganSesiBerakhir(this, [&berakhir](UserSession) -> QCoro::Task<void> {
            QTimer t;
            t.start(20);
            co_await t;
            ++berakhir;
        });
        kavera->server.jawab("/api/t",
                             JawabanUji::json(R"({"status":false,"message":"Token ditolak"})", 401).ditunda(200));
        auto api = std::make_shared<ApiUji>(uji::sesiKasir());
        // A QCoro task starts running when it is called, so the request is already under way when
        // api.reset() gives up this last visible reference. The delayed answer then arrives with
        // the caller's client gone.
        QCoro::Task<Baris> baca = api->_json(QStringLiteral("t"), {});
        api.reset();
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(baca)));
        // The exception can reach the caller before the handler's timer has fired, so this check
        // keeps the event loop turning until the count changes.
        QTRY_COMPARE(berakhir, 1);
    }

    // Each row gives an HTTP status, a Content-Type and raw bytes, with the text the read must end
    // in. Three outcomes recur: an unreadable answer names the HTTP code, a refusal shows its
    // message, and bytes broken for their charset count as no connection.
    void gagalBaca_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pesan");
        const QByteArray js = "application/json";
        QTest::newRow("bukan json") << 200 << js << QByteArray("<html>error</html>")
                                    << "Respon server tidak valid (HTTP 200).";
        QTest::newRow("kosong") << 200 << js << QByteArray("") << "Respon server tidak valid (HTTP 200).";
        QTest::newRow("terpotong") << 502 << js << QByteArray("{\"status\":true,\"da")
                                   << "Respon server tidak valid (HTTP 502).";
        // Valid JSON is not enough: the top level must be an object, so a list or a bare string is
        // an invalid answer.
        QTest::newRow("json daftar") << 200 << js << QByteArray("[1,2]") << "Respon server tidak valid (HTTP 200).";
        QTest::newRow("json teks") << 200 << js << QByteArray(R"("ok")") << "Respon server tidak valid (HTTP 200).";
        // Tags are removed and runs of white space become one blank. The \n is a JSON escape
        // inside the raw string, so the message holds a real line break.
        QTest::newRow("tag dan baris baru")
            << 200 << js << QByteArray(R"({"status":false,"message":"Data <b>tidak</b>\nditemukan  lagi"})")
            << "Data tidak ditemukan lagi";
        // Nothing is left once the tags are gone, so the standard refusal text stands in, as it
        // does for a missing or null message.
        QTest::newRow("hanya tag") << 200 << js << QByteArray(R"({"status":false,"message":"<br/><p></p>"})")
                                   << "Permintaan ditolak server.";
        QTest::newRow("tanpa message") << 200 << js << QByteArray(R"({"status":false})")
                                       << "Permintaan ditolak server.";
        QTest::newRow("message null") << 200 << js << QByteArray(R"({"status":false,"message":null})")
                                      << "Permintaan ditolak server.";
        QTest::newRow("message angka") << 200 << js << QByteArray(R"({"status":false,"message":404})") << "404";
        // Only the JSON boolean false refuses a read; the text "false" does not.
        QTest::newRow("status teks false berhasil") << 200 << js << QByteArray(R"({"status":"false"})") << "<berhasil>";
        // For a read, the body outweighs the HTTP status: a 500 with a readable object succeeds.
        // Blanks around the object do no harm.
        QTest::newRow("500 dengan status true") << 500 << js << QByteArray(R"( {"status":true} )") << "<berhasil>";
        // With text/html and no charset, the lone byte E9 is read as Latin-1 é. The same byte
        // would be invalid as UTF-8.
        QTest::newRow("latin1 tanpa charset")
            << 200 << QByteArray("text/html") << bita("{\"status\":false,\"message\":\"Caf%E9\"}") << "Café";
        QTest::newRow("charset iso-8859-1") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                            << bita("{\"status\":false,\"message\":\"Caf%E9\"}") << "Café";
        QTest::newRow("utf8 sah") << 200 << js << bita("{\"status\":false,\"message\":\"Caf%C3%A9\"}") << "Café";
        // C3 opens a two-byte UTF-8 sequence and 28 cannot continue it, so decoding fails before
        // any JSON is read.
        QTest::newRow("utf8 rusak") << 200 << js << bita("{\"status\":true,\"m\":\"%C3%28\"}")
                                    << "Tidak dapat terhubung ke server.";
        QTest::newRow("charset utf-8 rusak") << 200 << QByteArray("text/plain; charset=\"utf-8\"") << bita("%FF%FE")
                                             << "Tidak dapat terhubung ke server.";
        // The three BOM bytes must be dropped before parsing, otherwise the object would not start
        // at the first character.
        QTest::newRow("bom utf8") << 200 << js << bita("%EF%BB%BF{\"status\":true}") << "<berhasil>";
        // Other charsets are read by what the Content-Type names, not byte by byte.
        const QString tolak = QStringLiteral(R"({"status":false,"message":"Harga € naik – café"})");
        const QString pesanTolak = QStringLiteral("Harga € naik – café");
        // In windows-1252 the bytes 80 and 96 are the euro sign and the en dash; in ISO-8859-1
        // they are control codes, so a Latin-1 reading would give another text.
        QTest::newRow("windows-1252") << 200 << QByteArray("text/html; charset=windows-1252")
                                      << bita("{\"status\":false,\"message\":\"Harga %80 naik %96 caf%E9\"}")
                                      << pesanTolak;
        // A4 is the euro sign here but the general currency sign in ISO-8859-1, which tells the
        // two charsets apart.
        QTest::newRow("iso-8859-15") << 200 << QByteArray("application/json; charset=ISO-8859-15")
                                     << bita("{\"status\":false,\"message\":\"%A4 caf%E9\"}") << "€ café";
        // The name UTF-16 leaves the byte order open, so the BOM has to settle it; this row uses
        // little endian.
        QTest::newRow("utf-16 dengan bom")
            << 200 << QByteArray("application/json; charset=UTF-16")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(tolak))
            << pesanTolak;
        // The byte order is in the name, so no BOM is sent. The header also has quotes and no
        // blank after the semicolon, which the charset lookup must cope with.
        QTest::newRow("utf-16be") << 200 << QByteArray("application/json;charset=\"utf-16be\"")
                                  << QByteArray(QStringEncoder(QStringConverter::Utf16BE)(tolak)) << pesanTolak;
        QTest::newRow("charset tak dikenal dibaca utf-8")
            << 200 << QByteArray("text/html; charset=x-tidak-ada")
            << bita("{\"status\":false,\"message\":\"Caf%C3%A9\"}") << "Café";
    }
    void gagalBaca()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, pesan);
        kavera->server.jawab("/api/baca", JawabanUji::dengan(status, body, contentType));
        ApiUji api(uji::sesiKasir());
        QCOMPARE(pesanBaca(api, QStringLiteral("baca")), pesan);
    }

    void gagalSambung_data()
    {
        QTest::addColumn<bool>("tertutup");
        QTest::newRow("ditolak") << true;
        QTest::newRow("putus") << false;
    }
    void gagalSambung()
    {
        QFETCH(bool, tertutup);
        // Points the client at a closed port before it is built, so the request is refused without
        // going out. In the other row the server takes the request and drops the connection.
        if (tertutup)
            alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:%1/api").arg(portTertutup()));
        kavera->server.jawab("/api/baca", JawabanUji::terputus());
        ApiUji api(uji::sesiKasir());
        QCOMPARE(pesanBaca(api, QStringLiteral("baca")), QStringLiteral("Tidak dapat terhubung ke server."));
        const BookingResult r = tunggu(api._simpan(QStringLiteral("baca"), {}));
        QVERIFY(!r.ok);
        // A save that never went out cannot have landed; one whose answer was lost may have.
        QCOMPARE(r.takPasti, !tertutup);
        QCOMPARE(r.pesan, tertutup ? kavera::tidakTerhubung : kavera::simpanTakPasti);
    }

    void daftar()
    {
        kavera->server.jawab("/api/ada", JawabanUji::json(R"({"status":true,"rows":[{"id":"1","n":2},{"id":"2"}]})"));
        // The tag, the line break and the capitals show that "tidak ditemukan" is recognised after
        // the message is cleaned and without regard to case.
        kavera->server.jawab("/api/hilang",
                             JawabanUji::json(R"({"status":false,"message":"Data <b>Tidak</b>\nDitemukan"})"));
        kavera->server.jawab("/api/lain", JawabanUji::json(R"({"status":false,"message":"Akses ditolak"})"));
        kavera->server.jawab("/api/null", JawabanUji::json(R"({"status":true,"rows":null})"));
        kavera->server.jawab("/api/bukan", JawabanUji::json(R"({"status":true,"rows":{"id":1}})"));
        kavera->server.jawab("/api/baris", JawabanUji::json(R"({"status":true,"rows":[{"id":1},7]})"));
        ApiUji api(uji::sesiKasir());

        const QList<Baris> rows = tunggu(api._list(QStringLiteral("ada"), {}, QStringLiteral("rows")));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(baca::s(rows[0].nilai("n")), QStringLiteral("2"));
        QCOMPARE(baca::s(rows[1].nilai("id")), QStringLiteral("2"));
        QVERIFY(tunggu(api._list(QStringLiteral("hilang"), {}, QStringLiteral("rows"))).isEmpty());
        QVERIFY(tunggu(api._listBolehKosong(QStringLiteral("hilang"), {}, QStringLiteral("rows"))).isEmpty());
        // A missing key and a null both read as an empty list, not as an error.
        QVERIFY(tunggu(api._list(QStringLiteral("ada"), {}, QStringLiteral("tidakada"))).isEmpty());
        QVERIFY(tunggu(api._list(QStringLiteral("null"), {}, QStringLiteral("rows"))).isEmpty());
        // Any other refusal must throw, so that denied access is not mistaken for an empty list.
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(api._list(QStringLiteral("lain"), {}, QStringLiteral("rows"))));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid,
                                 tunggu(api._list(QStringLiteral("bukan"), {}, QStringLiteral("rows"))));
        // One row that is not an object, here the 7, rejects the whole list; the good row before
        // it is not returned.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid,
                                 tunggu(api._list(QStringLiteral("baris"), {}, QStringLiteral("rows"))));
        // _json itself does not turn "tidak ditemukan" into anything
        QCOMPARE(pesanBaca(api, QStringLiteral("hilang")), QStringLiteral("Data Tidak Ditemukan"));
    }

    void simpan_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("berhasil tanpa message")
            << 200 << QByteArray(R"({"status":true})") << true << "Berhasil disimpan.";
        QTest::newRow("objek kosong") << 201 << QByteArray("{}") << true << "Berhasil disimpan.";
        // Saves are stricter than reads: status true does not rescue an HTTP 422, whereas a read
        // accepts a 500 with the same body.
        QTest::newRow("422") << 422 << QByteArray(R"({"status":true})") << false << "Gagal (HTTP 422).";
        // Here each tag becomes a blank and runs are kept, hence the two blanks in "Gagal
        // simpan". The errors follow after a dash, and the empty one for b is left out.
        QTest::newRow("message dan errors")
            << 200
            << QByteArray(R"({"status":false,"message":"Gagal <b>simpan</b>","errors":{"a":"Nomor wajib","b":""}})")
            << false << "Gagal  simpan — Nomor wajib";
        // With no message the errors stand alone. A list is written in brackets, and the null
        // entry for y is skipped.
        QTest::newRow("errors daftar") << 400 << QByteArray(R"({"errors":{"x":["Satu","Dua"],"y":null}})") << false
                                       << "[Satu, Dua]";
        QTest::newRow("bukan json") << 200 << QByteArray("<html>") << false << "Gagal (HTTP 200).";
        QTest::newRow("status false tanpa pesan")
            << 200 << QByteArray(R"({"status":false})") << false << "Gagal (HTTP 200).";
        // A missing status counts as success when the HTTP code is good, and the message is
        // trimmed.
        QTest::newRow("pesan berhasil") << 200 << QByteArray(R"({"message":"  Tersimpan  "})") << true << "Tersimpan";
    }
    void simpan()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, pesan);
        kavera->server.jawab("/api/simpan", JawabanUji::dengan(status, body));
        ApiUji api(uji::sesiKasir());
        const BookingResult r = tunggu(api._simpan(QStringLiteral("simpan"), {{"x", "1"}}));
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.pesan, pesan);
    }

    void namaFileCache()
    {
        kavera->server.jawab("/api/Kontrak/getAll", JawabanUji::json(R"({"status":true,"data":[{"a":1}]})"));
        ApiUji api(uji::sesiKasir());
        // cus_nm is sent first, yet the file name has arkon_no first: the fields are put in name
        // order, the slash becomes an underscore, and the empty value of arkon_no leaves no
        // doubled underscore.
        tunggu(api._json(QStringLiteral("Kontrak/getAll"), {{"cus_nm", "Budi"}, {"arkon_no", ""}}, 30, true));
        tungguAntrian();
        QVERIFY(
            QFile::exists(QDir(kavera->folder.path()).filePath("cache_KRS_Kontrak_getAll_arkon_no_cus_nm_Budi.json")));
        // same fields in another order share the entry
        QCOMPARE(KaveraApi::kunciCache("KRS", "Kontrak/getAll", {{"arkon_no", ""}, {"cus_nm", "Budi"}}),
                 KaveraApi::kunciCache("KRS", "Kontrak/getAll", {{"cus_nm", "Budi"}, {"arkon_no", ""}}));
    }

    void cacheDanTandaOffline()
    {
        ApiUji api(uji::sesiKasir());
        // Builds a cache entry of known age: a good read writes it, its file time is set by hand,
        // and the path is then switched to a dropped connection so that the next read must use the
        // entry. The queue has to be drained before the file is opened.
        const auto simpanEntri = [&](const QString &path, const QByteArray &isi, const QTime &jam) {
            kavera->server.jawab(("/api/" + path).toUtf8(), JawabanUji::json(isi));
            tunggu(api._json(path, {}, 30, true));
            tungguAntrian();
            QFile f(QDir(kavera->folder.path()).filePath(ApiCache::_nama(KaveraApi::kunciCache("KRS", path, {}))));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 30), jam), QFileDevice::FileModificationTime));
            kavera->server.jawab(("/api/" + path).toUtf8(), JawabanUji::terputus());
        };
        simpanEntri("p9", R"({"status":true,"n":9})", QTime(9, 0));
        simpanEntri("p8", R"({"status":true,"n":8})", QTime(8, 0));
        simpanEntri("p10", R"({"status":true,"n":10})", QTime(10, 0));
        QVERIFY(!KaveraApi::offlineSejak.value());

        // The answer now comes from the cache, and the mark takes the entry's file time, 09:00,
        // not the current time.
        QCOMPARE(baca::i(tunggu(api._json("p9", {}, 30, true)).nilai("n")), 9);
        QCOMPARE(KaveraApi::offlineSejak.value(), QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
        // The mark keeps the oldest answer shown: the 08:00 entry moves it back, and the 10:00
        // entry after it leaves it at 08:00.
        tunggu(api._json("p8", {}, 30, true));
        QCOMPARE(KaveraApi::offlineSejak.value(), QDateTime(QDate(2026, 12, 30), QTime(8, 0)));
        tunggu(api._json("p10", {}, 30, true));
        QCOMPARE(KaveraApi::offlineSejak.value(), QDateTime(QDate(2026, 12, 30), QTime(8, 0)));

        // without cache the same failure is an error, and the mark stays
        QCOMPARE(pesanBaca(api, "p9"), QStringLiteral("Tidak dapat terhubung ke server."));
        // refusals and undecodable answers leave the mark
        kavera->server.jawab("/api/tolak", JawabanUji::json(R"({"status":false,"message":"Tidak boleh"})"));
        pesanBaca(api, "tolak");
        kavera->server.jawab("/api/rusak", JawabanUji::json("<html>"));
        QCOMPARE(pesanBaca(api, "rusak", {}, true), QStringLiteral("Respon server tidak valid (HTTP 200)."));
        QVERIFY(KaveraApi::offlineSejak.value());
        // one good answer of any read clears it
        kavera->server.jawab("/api/baik", JawabanUji::json(R"({"status":true})"));
        // Clearing does not depend on the cache flag: this read runs without it.
        tunggu(api._json("baik", {}));
        QVERIFY(!KaveraApi::offlineSejak.value());
    }

    void cacheRusakAtauTakTerbaca_data()
    {
        QTest::addColumn<QByteArray>("isi");
        QTest::newRow("setengah tertulis") << QByteArray("{\"status\":true,\"da");
        QTest::newRow("bukan objek") << QByteArray("[1]");
        QTest::newRow("kosong") << QByteArray("");
        QTest::newRow("utf8 rusak") << bita("{\"a\":\"%C3%28\"}");
    }
    void cacheRusakAtauTakTerbaca()
    {
        QFETCH(QByteArray, isi);
        // Built with the client's own key and name functions, so the planted file is exactly the
        // one the read will look for.
        const QString path =
            QDir(kavera->folder.path()).filePath(ApiCache::_nama(KaveraApi::kunciCache("KRS", "r", {})));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(isi);
        f.close();
        kavera->server.jawab("/api/r", JawabanUji::terputus());
        ApiUji api(uji::sesiKasir());
        QCOMPARE(pesanBaca(api, "r", {}, true), QStringLiteral("Tidak dapat terhubung ke server."));
        // A damaged entry counts as none: the connection error comes through, and the mark stays
        // unset because no old answer was shown.
        QVERIFY(!KaveraApi::offlineSejak.value());
    }

    void utf8RusakMemakaiCache()
    {
        ApiUji api(uji::sesiKasir());
        kavera->server.jawab("/api/u", JawabanUji::json(R"({"status":true,"n":1})"));
        tunggu(api._json("u", {}, 30, true));
        tungguAntrian();
        // The HTTP exchange itself succeeds, but the bytes are not valid UTF-8. That is handled
        // like a lost connection, so the stored n=1 is returned and the offline mark is set.
        kavera->server.jawab("/api/u", JawabanUji::json(bita("{\"status\":true,\"n\":\"%C3%28\"}")));
        QCOMPARE(baca::i(tunggu(api._json("u", {}, 30, true)).nilai("n")), 1);
        QVERIFY(KaveraApi::offlineSejak.value());
    }

    void folderDataTakBisaDibuat()
    {
        // A plain file takes the place of the parent folder, so the data folder below it cannot be
        // created. The live read must still return its answer; only the later fallback has nothing
        // to offer.
        const QString berkas = QDir(kavera->folder.path()).filePath("bukan-folder");
        QFile f(berkas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        aturDirektoriDataUji(berkas + QStringLiteral("/data"));
        ApiUji api(uji::sesiKasir());
        kavera->server.jawab("/api/d", JawabanUji::json(R"({"status":true,"n":1})"));
        QCOMPARE(baca::i(tunggu(api._json("d", {}, 30, true)).nilai("n")), 1);
        tungguAntrian();
        kavera->server.jawab("/api/d", JawabanUji::terputus());
        QCOMPARE(pesanBaca(api, "d", {}, true), QStringLiteral("Tidak dapat terhubung ke server."));
    }

    void jawabanBesar()
    {
        // About 50 MB: 50,000 rows of 40 fields.
        QByteArray body = R"({"status":true,"rows":[)";
        body.reserve(52 * 1024 * 1024);
        for (int r = 0; r < 50'000; ++r) {
            if (r)
                body += ',';
            body += '{';
            for (int k = 0; k < 40; ++k) {
                if (k)
                    body += ',';
                body += "\"field_" + QByteArray::number(k) + "\":\"" + QByteArray::number(r) + "-" +
                        QByteArray(12, 'x') + "\"";
            }
            body += '}';
        }
        body += "]}";
        // Guards the test itself: if the rows were made shorter, it would no longer exercise a
        // large body.
        QVERIFY(body.size() > 40 * 1024 * 1024);
        kavera->server.jawab("/api/besar", JawabanUji::json(body));
        ApiUji api(uji::sesiKasir());
        const QList<Baris> rows = tunggu(api._list("besar", {}, "rows", 120));
        QCOMPARE(rows.size(), 50'000);
        // Last row and last field together show that the answer was read through to its end: row
        // 49999, field 39.
        QCOMPARE(baca::s(rows.last().nilai("field_39")), QStringLiteral("49999-xxxxxxxxxxxx"));

        // the same size of garbage is just an invalid answer
        body.replace('{', '(');
        kavera->server.jawab("/api/besar", JawabanUji::json(body));
        QCOMPARE(pesanBaca(api, "besar", {}, false, 120), QStringLiteral("Respon server tidak valid (HTTP 200)."));
    }
};

// Starts a QCoreApplication, which gives the network and timers an event loop without needing a
// display. The .moc include below is required because a Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(KaveraApiTest)
#include "kavera_api_test.moc"
