/*
 * Checks logging in, saving, restoring and dropping a session by running AuthService against a
 * local test server, with an in-memory token store and a temporary preferences file in place of
 * the real ones. The server, the token store and the preferences are shared state, so they are set
 * up or cleared before each test. A test queues an answer, awaits the service call, then looks at
 * the result, the request the server received and what was left in the two stores. Data-driven
 * tests reduce a login to one text, so accepted and refused answers fit the same table.
 */
#include <QCryptographicHash>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/penyimpan_token.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "token_memori.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// The id is a number and the name differs in case from the typed "kasir1", so tests can tell what
// comes from the answer. A non-empty tambahan must begin with a comma, as it lands between the
// perusahaan object and the closing brace.
QByteArray bodyMasuk(const char *tambahan = "")
{
    return QByteArray(R"({"status":true,"message":"ok","datauser":{"namauser":"Kasir1","namakaryawan":"Sari Dewi",)"
                      R"("idkaryawan":17,"user_token":"aa.bb.cc","myrole":[{"rol_nm":"Kasir"},{"rol_nm":"Lain"}]},)"
                      R"("perusahaan":{"nama":"PT Karya Sentosa"})") +
           tambahan + "}";
}

// Turns a login into text: the message of an AuthException, or "<berhasil>" when none is thrown.
// Another kind of exception is not caught and fails the test. The password is the second argument
// of login and the username the third.
QString pesanMasuk()
{
    try {
        tunggu(AuthService::login(QStringLiteral("KRS"), QStringLiteral("rahasia"), QStringLiteral("kasir1")));
        return QStringLiteral("<berhasil>");
    } catch (const AuthException &e) {
        return e.message;
    }
}

} // namespace

class AuthServiceTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // The service appends its path to this base, hence "/api/Welcome/login" in the queued
        // answers. The second address comes back as the Referer, with a slash added.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), QStringLiteral("http://kavera.test"));
        uji::pasangTokenMemori();
    }
    void init()
    {
        // QTest runs init before each data row too, but currentTestFunction gives no row name, so
        // the rows of one test share a preferences file. Replacing the whole token state also
        // undoes a rusak flag set by an earlier row.
        aturPreferensiUji(dir.filePath(QStringLiteral("pref-%1.ini").arg(QTest::currentTestFunction())));
        uji::tokenMemori() = {};
        server.bersihkan();
    }

    void masukMenyimpanSesi()
    {
        server.jawab("/api/Welcome/login", JawabanUji::json(bodyMasuk()));
        const UserSession s =
            tunggu(AuthService::login(QStringLiteral("KRS"), QStringLiteral("  rahasia "), QStringLiteral("kasir1")));
        QCOMPARE(s.token, QStringLiteral("aa.bb.cc"));
        QCOMPARE(s.username, QStringLiteral("Kasir1"));
        QCOMPARE(s.idKaryawan, QStringLiteral("17"));
        QCOMPARE(s.perusahaan, QStringLiteral("PT Karya Sentosa"));
        QCOMPARE(s.role, QStringLiteral("Kasir"));
        QCOMPARE(s.company, QStringLiteral("KRS"));
        QCOMPARE(s.displayName(), QStringLiteral("Sari Dewi"));

        const auto r = server.terakhir();
        QCOMPARE(r.bagian.size(), 3);
        QCOMPARE(r.bagian[0].nama, QByteArray("company"));
        QCOMPARE(r.bagian[1].nama, QByteArray("uname"));
        QCOMPARE(r.bagian[2].nama, QByteArray("passwd"));
        // The password is hashed with its spaces: trimming "  rahasia " first would give another
        // MD5 and fail here.
        QCOMPARE(r.bagian[2].isi, QCryptographicHash::hash("  rahasia ", QCryptographicHash::Md5).toHex());
        QVERIFY(!r.punyaHeader("Authorization"));
        QVERIFY(!r.punyaHeader("X-KVR-Company-Code"));
        QCOMPARE(r.header("Referer"), QByteArray("http://kavera.test/"));

        // Saved without the token; the token lives in the credential store.
        const QString tersimpan = preferensi().value("session").toString();
        QVERIFY(!tersimpan.contains(u"aa.bb.cc"));
        // Compared as exact text, so key order, compact form and the id as a string all count.
        QCOMPARE(tersimpan, QStringLiteral(R"({"username":"Kasir1","namaKaryawan":"Sari Dewi","idKaryawan":"17",)"
                                           R"("company":"KRS","perusahaan":"PT Karya Sentosa","role":"Kasir"})"));
        QCOMPARE(uji::tokenMemori().token, std::optional<QString>(QStringLiteral("aa.bb.cc")));

        // Rebuilt from both stores: equality with s includes the token, which the saved text
        // lacks.
        const std::optional<UserSession> kembali = tunggu(AuthService::loadSession());
        QVERIFY(kembali);
        QCOMPARE(*kembali, s);

        tunggu(AuthService::logout());
        QVERIFY(!preferensi().contains("session"));
        QVERIFY(!uji::tokenMemori().token);
        QVERIFY(!tunggu(AuthService::loadSession()));
    }

    void jawabanMasuk_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pesan");
        // A true status is not enough: without datauser the login fails with the server's own
        // message.
        QTest::newRow("status true tanpa datauser")
            << 200 << QByteArray(R"({"status":true,"message":"Akun dikunci"})") << "Akun dikunci";
        QTest::newRow("tanpa status diterima")
            << 200 << QByteArray(R"({"datauser":{"idkaryawan":"1","user_token":"a.b.c"}})") << "<berhasil>";
        QTest::newRow("ditolak tanpa pesan") << 200 << QByteArray(R"({"status":false})") << "Login gagal.";
        QTest::newRow("ditolak dengan pesan")
            << 200 << QByteArray(R"({"status":false,"message":"Username atau password salah."})")
            << "Username atau password salah.";
        // "salah" does not have three dot-separated parts, so the outer "x.y.z" is taken. In the
        // next row two parts and four parts are both refused.
        QTest::newRow("token atas dipakai")
            << 200 << QByteArray(R"({"token":"x.y.z","datauser":{"idkaryawan":"1","user_token":"salah"}})")
            << "<berhasil>";
        QTest::newRow("tanpa token tiga bagian")
            << 200 << QByteArray(R"({"token":"x.y","datauser":{"idkaryawan":"1","user_token":"a.b.c.d"}})")
            << "Login berhasil tetapi server tidak mengirim token. Coba lagi beberapa saat lagi.";
        QTest::newRow("bukan json") << 500 << QByteArray("<html>") << "Respon server tidak valid (HTTP 500).";
        QTest::newRow("json daftar") << 200 << QByteArray("[]") << "Respon server tidak valid (HTTP 200).";
    }
    void jawabanMasuk()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, pesan);
        server.jawab("/api/Welcome/login", JawabanUji::dengan(status, body));
        QCOMPARE(pesanMasuk(), pesan);
    }

    void gagalTidakMengubahSesiTersimpan()
    {
        server.jawab("/api/Welcome/login", JawabanUji::json(bodyMasuk()));
        // Result ignored on purpose: this login only puts a session in place for the broken
        // connection to leave alone.
        pesanMasuk();
        server.jawab("/api/Welcome/login", JawabanUji::terputus());
        QCOMPARE(pesanMasuk(), QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet Anda."));
        QVERIFY(tunggu(AuthService::loadSession()));
    }

    void tokenDanRekamanMasuk()
    {
        const auto o = [](const char *t) { return *json::uraiObjek(t); };
        // A usable user_token wins over the outer token and is trimmed. A datauser that is plain
        // text is passed over.
        QCOMPARE(AuthService::tokenDari(o(R"({"token":"x.y.z","datauser":{"user_token":" a.b.c "}})")),
                 QStringLiteral("a.b.c"));
        QCOMPARE(AuthService::tokenDari(o(R"({"token":"x.y.z","datauser":"a.b.c"})")), QStringLiteral("x.y.z"));
        const UserSession s = AuthService::fromLogin(
            o(R"({"datauser":{"namauser":"u","myrole":"Kasir"},"perusahaan":"PT"})"), QStringLiteral("KRS"));
        // Values of the wrong shape give empty fields instead of an error, and the display name
        // falls back to the username.
        QCOMPARE(s.role, QString());
        QCOMPARE(s.perusahaan, QString());
        QCOMPARE(s.displayName(), QStringLiteral("u"));
        QCOMPARE(AuthService::fromLogin(o(R"({"datauser":{"myrole":[]}})"), "KRS").role, QString());
    }

    void sesiTersimpanRusak_data()
    {
        QTest::addColumn<QString>("simpanan");
        QTest::addColumn<bool>("adaToken");
        QTest::addColumn<bool>("pulih");
        // Has no namaKaryawan, perusahaan or role, yet must load.
        const QString baik = QStringLiteral(R"({"username":"u","idKaryawan":"5","company":"KRS"})");
        QTest::newRow("baik") << baik << true << true;
        QTest::newRow("tanpa token") << baik << false << false;
        QTest::newRow("tanpa idKaryawan") << QStringLiteral(R"({"username":"u","company":"KRS"})") << true << false;
        QTest::newRow("bukan json") << QStringLiteral("{rusak") << true << false;
        QTest::newRow("bukan objek") << QStringLiteral("[1]") << true << false;
        QTest::newRow("nilai bukan teks") << QStringLiteral(R"({"username":5,"idKaryawan":"5"})") << true << false;
    }
    void sesiTersimpanRusak()
    {
        QFETCH(QString, simpanan);
        QFETCH(bool, adaToken);
        QFETCH(bool, pulih);
        preferensi().setValue("session", simpanan);
        if (adaToken)
            uji::tokenMemori().token = QStringLiteral("a.b.c");
        QCOMPARE(tunggu(AuthService::loadSession()).has_value(), pulih);
        // With the token store failing, even the "baik" row yields no session, and loadSession
        // must return empty, since an exception would come out of tunggu and fail the test.
        uji::tokenMemori().rusak = true;
        QVERIFY(!tunggu(AuthService::loadSession()));
    }
};

QTEST_GUILESS_MAIN(AuthServiceTest)
#include "auth_service_test.moc"
