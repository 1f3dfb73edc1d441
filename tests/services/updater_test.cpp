/*
 * Exercises the update check from its small parts up to a whole request: ordering two releases,
 * reading a build number, parsing the version record, and fetching version.json from a local test
 * server. Slots ending in _data declare columns and rows, and the slot with the matching name
 * fetches them by column name and runs once per row. The request cases share one piece of global
 * state, the address override, which has to be set before the Updater is used and is undone after
 * the run. An outcome of the request is either an optional offer or an exception, so the cases
 * check both paths.
 */
#include <QTest>

#include <boost/json.hpp>

#include "build_config.h"
#include "services/alamat.h"
#include "services/http.h"
#include "services/updater.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using namespace lotwise::uji;

class TestUpdater : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void lebihBaru_data();
    void lebihBaru();
    void nomorBuild_data();
    void nomorBuild();
    void infoUpdate();
    void versiSekarang();
    void cek_data();
    void cek();
    void cekTanpaServer();
};

// Qt Test finds this slot by its name and runs it after each test function, and after each row of
// a data-driven one, even when that one failed. Without it the address set by one row would still
// be in force for the next.
void TestUpdater::cleanup()
{
    alamat::pulihkan();
}

void TestUpdater::lebihBaru_data()
{
    QTest::addColumn<QString>("versi");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("versiSekarang");
    QTest::addColumn<int>("buildSekarang");
    QTest::addColumn<bool>("baru");
    QTest::newRow("sama") << "1.4.2" << 17 << "1.4.2" << 17 << false;
    QTest::newRow("build lebih tinggi") << "1.4.2" << 18 << "1.4.2" << 17 << true;
    QTest::newRow("build lebih rendah") << "1.4.2" << 16 << "1.4.2" << 17 << false;
    // The version decides first: 1.4.3 beats 1.4.2 although its build is 0 against 99. The build
    // only breaks a tie.
    QTest::newRow("patch menang atas build") << "1.4.3" << 0 << "1.4.2" << 99 << true;
    QTest::newRow("lebih lama") << "1.4.1" << 99 << "1.4.2" << 0 << false;
    // As text "1.10.0" sorts before "1.9.9"; as numbers 10 is above 9.
    QTest::newRow("angka, bukan abjad") << "1.10.0" << 0 << "1.9.9" << 0 << true;
    QTest::newRow("mayor") << "2" << 0 << "1.99.99" << 5 << true;
    // A missing part counts as 0, so 1.4 ties with 1.4.0, and the equal builds leave nothing
    // newer.
    QTest::newRow("diisi nol") << "1.4" << 3 << "1.4.0" << 3 << false;
    QTest::newRow("bagian keempat diabaikan") << "1.4.2.9" << 1 << "1.4.2" << 1 << false;
    // The build comes from its own argument. Were the 99 taken from the text, it would beat build
    // 2 and turn the answer to true.
    QTest::newRow("sesudah plus diabaikan") << "1.4.2+99" << 1 << "1.4.2" << 2 << false;
    // The part "x" counts as 0, which makes the comparison 1.0.5 against 1.0.4.
    QTest::newRow("bagian bukan angka = 0") << "1.x.5" << 0 << "1.0.4" << 0 << true;
    // The part "2-beta" is not a number as a whole, so it is 0 and not 2: 1.4.0 is older than
    // 1.4.1.
    QTest::newRow("akhiran huruf = 0") << "1.4.2-beta" << 0 << "1.4.1" << 0 << false;
    QTest::newRow("kosong") << "" << 0 << "0.0.0" << 0 << false;
}

void TestUpdater::lebihBaru()
{
    QFETCH(QString, versi);
    QFETCH(int, build);
    QFETCH(QString, versiSekarang);
    QFETCH(int, buildSekarang);
    QFETCH(bool, baru);
    QCOMPARE(updater::lebihBaru({versi, build}, {versiSekarang, buildSekarang}), baru);
}

void TestUpdater::nomorBuild_data()
{
    QTest::addColumn<QByteArray>("json"); // the value of "b" in {"b": ...}; empty: absent
    QTest::addColumn<int>("build");
    QTest::newRow("bilangan") << QByteArray("17") << 17;
    QTest::newRow("teks") << QByteArray(R"(" 8 ")") << 8;
    QTest::newRow("negatif") << QByteArray("-2") << -2;
    // A fraction is not cut to 3; it is no build number at all and gives 0.
    QTest::newRow("pecahan") << QByteArray("3.5") << 0;
    QTest::newRow("teks pecahan") << QByteArray(R"("17.0")") << 0;
    QTest::newRow("bukan angka") << QByteArray(R"("abc")") << 0;
    // The value lies above the largest 32-bit int, 2147483647. It must give 0 and not some wrapped
    // number.
    QTest::newRow("terlalu besar") << QByteArray("99999999999") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
    QTest::newRow("tidak ada") << QByteArray() << 0;
}

void TestUpdater::nomorBuild()
{
    QFETCH(QByteArray, json);
    QFETCH(int, build);
    // The value is pasted in as raw JSON, so 17 becomes {"b":17}. The empty case becomes {}, where
    // if_contains yields a null pointer that nomorBuild has to accept.
    const QByteArray teks = json.isEmpty() ? QByteArray("{}") : QByteArray("{\"b\":" + json + "}");
    const std::optional<boost::json::object> o = json::uraiObjek(teks.toStdString());
    QVERIFY(o);
    QCOMPARE(updater::nomorBuild(o->if_contains("b")), build);
}

void TestUpdater::infoUpdate()
{
    // In the raw string \n is a JSON escape, so the parser turns it into a real line break, which
    // then has to be trimmed from the note.
    const std::optional<boost::json::object> o = json::uraiObjek(
        R"({"versi":" 1.4.2 ","build":"17","url":" https://x/l.zip ","sha256":" ABCDEF ","catatan":"\n Perbaikan \n"})");
    QVERIFY(o);
    const InfoUpdate u = InfoUpdate::dari(*o);
    QCOMPARE(u.versi, QStringLiteral("1.4.2"));
    QCOMPARE(u.build, 17);
    QCOMPARE(u.url, QStringLiteral("https://x/l.zip"));
    QCOMPARE(u.sha256, QStringLiteral("abcdef"));
    QCOMPARE(u.catatan, QStringLiteral("Perbaikan"));
    QCOMPARE(u.label(), QStringLiteral("1.4.2+17"));

    // An unreadable build becomes 0, absent texts become empty, and a label with build 0 has no
    // "+0" at its end.
    const InfoUpdate kosong = InfoUpdate::dari(*json::uraiObjek(R"({"versi":"2.0","build":"x"})"));
    QCOMPARE(kosong.build, 0);
    QVERIFY(kosong.url.isEmpty() && kosong.sha256.isEmpty() && kosong.catatan.isEmpty());
    QCOMPARE(kosong.label(), QStringLiteral("2.0"));
}

// The expected values come from the build constants, so the test needs no edit when the version
// changes.
void TestUpdater::versiSekarang()
{
    const VersiRilis v = Updater::versiSekarang();
    QCOMPARE(v.versi, QString::fromUtf8(bangun::versi));
    QCOMPARE(v.build, QByteArray(bangun::nomorBuild).toInt());
    QVERIFY(!v.versi.isEmpty());
}

void TestUpdater::cek_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("galat"); // empty: no failure
    QTest::addColumn<bool>("ditawarkan");

    const QByteArray lengkap = R"({"versi":"99.0.0","build":3,"url":"https://x/l.zip","sha256":"AB"})";
    QTest::newRow("lebih baru") << 200 << lengkap << QString() << true;
    // The space after \xBF ends the hex escape; a hex digit there would be taken into it. The byte
    // order mark and the blank space around the object must not spoil the parse.
    QTest::newRow("bom dan spasi") << 200 << QByteArray("\xEF\xBB\xBF \n" + lengkap + "\n") << QString() << true;
    QTest::newRow("tidak lebih baru") << 200 << QByteArray(R"({"versi":"0.0.1","build":99,"url":"u","sha256":"s"})")
                                      << QString() << false;
    // The body is complete and newer, so the status alone must cause the failure.
    QTest::newRow("HTTP 500") << 500 << lengkap << "Server pembaruan menjawab HTTP 500." << false;
    QTest::newRow("HTTP 404") << 404 << QByteArray() << "Server pembaruan menjawab HTTP 404." << false;
    QTest::newRow("bukan json") << 200 << QByteArray("<html>") << "version.json tidak valid." << false;
    QTest::newRow("bukan objek") << 200 << QByteArray("[1]") << "version.json tidak valid." << false;
    QTest::newRow("kosong") << 200 << QByteArray() << "version.json tidak valid." << false;
    QTest::newRow("tanpa versi") << 200 << QByteArray(R"({"build":3,"url":"u","sha256":"s"})")
                                 << "version.json tidak lengkap." << false;
    // Spaces are trimmed before the check for completeness, so this counts as no version.
    QTest::newRow("versi hanya spasi") << 200 << QByteArray(R"({"versi":"  ","url":"u","sha256":"s"})")
                                       << "version.json tidak lengkap." << false;
    QTest::newRow("tanpa url") << 200 << QByteArray(R"({"versi":"99.0.0","sha256":"s"})")
                               << "version.json tidak lengkap." << false;
    QTest::newRow("tanpa sha256") << 200 << QByteArray(R"({"versi":"99.0.0","url":"u"})")
                                  << "version.json tidak lengkap." << false;
}

void TestUpdater::cek()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, galat);
    QFETCH(bool, ditawarkan);
    ServerUji srv;
    srv.jawab("/version.json", JawabanUji::json(body, status));
    // The base is given with a slash at its end, and the address compared below still has exactly
    // one before version.json.
    alamat::aturUntukUji({}, {}, srv.alamat() + u'/');
    const Updater u;
    QCOMPARE(u.alamatVersi, srv.alamat() + QStringLiteral("/version.json"));
    try {
        const std::optional<InfoUpdate> info = tunggu(u.cek());
        // Reached only when nothing was thrown, so a row that expects a failure stops here and
        // shows the message it missed.
        QVERIFY2(galat.isEmpty(), qPrintable(galat));
        QCOMPARE(info.has_value(), ditawarkan);
        if (info) {
            QCOMPARE(info->label(), QStringLiteral("99.0.0+3"));
            QCOMPARE(info->sha256, QStringLiteral("ab"));
        }
    } catch (const UpdateException &e) {
        QCOMPARE(e.pesan, galat);
    }
    // Runs for the failing rows too: whatever the answer was, the request must have been a GET
    // that asks caches not to serve a stale copy.
    const PermintaanTercatat p = srv.terakhir();
    QCOMPARE(p.metode, QByteArray("GET"));
    QCOMPARE(p.header("Cache-Control"), QByteArray("no-cache"));
}

// The transport's own failure goes through as it is.
void TestUpdater::cekTanpaServer()
{
    QString alamatMati;
    {
        // The server lives only inside this block. Its address is kept, and by the time of the
        // check below nothing answers there.
        ServerUji srv;
        alamatMati = srv.alamat();
    }
    alamat::aturUntukUji({}, {}, alamatMati);
    QVERIFY_THROWS_EXCEPTION(GagalHttp, tunggu(Updater().cek()));
}

QTEST_GUILESS_MAIN(TestUpdater)
#include "updater_test.moc"
