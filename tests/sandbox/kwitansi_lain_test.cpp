// The sandbox's companion service for other receipts, driven over loopback with raw requests:
// what it lists, stores, refuses and deletes, and that a company code cannot reach another path.
#include <QObject>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/log_aktivitas.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

QString teks(const bj::object &o, std::string_view k)
{
    return json::teksNilai(o.if_contains(k)).value_or(QString());
}

} // namespace

class KwitansiLainSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    JawabanHttp kirim(const QByteArray &metode, const QString &jalur, const QByteArray &body = {},
                      const QString &token = {})
    {
        const QUrl url(sandbox.alamatPendamping() + jalur, QUrl::StrictMode);
        const DaftarHeader h{{"Authorization", "Bearer " + (token.isEmpty() ? sesi.token : token).toUtf8()},
                             {"Content-Type", "application/json"}};
        return tunggu(http::kirim(metode, url, h, body, 10000));
    }
    bj::object objek(const JawabanHttp &j)
    {
        return json::uraiObjek(std::string_view(j.body.constData(), std::size_t(j.body.size()))).value_or(bj::object());
    }
    QByteArray simpanBody(const QString &id, const QString &nomor, const QString &nama, qint64 nominal = 1000)
    {
        bj::object k{{"proyek", "14"},          {"nomor", json::keString(nomor)},
                     {"tanggal", "2025-04-03"}, {"nama", json::keString(nama)},
                     {"nominal", nominal},      {"jenis", "Biaya Notaris"},
                     {"guna", "BIAYA NOTARIS"}, {"metode", "TUNAI"}};
        if (!id.isEmpty())
            k["id"] = json::keString(id);
        return json::tulisBytes(bj::object{{"aksi", "simpan"}, {"kwitansi", k}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
    }

    void daftarBenih()
    {
        const JawabanHttp j = kirim("GET", QStringLiteral("/api/kwitansi/krs?proyek=11"));
        QCOMPARE(j.status, 200);
        const bj::object o = objek(j);
        QVERIFY(o.at("status").as_bool());
        QCOMPARE(o.at("kwitansi").as_array().size(), std::size_t(4));
        QCOMPARE(kirim("GET", QStringLiteral("/api/kwitansi/KRS?proyek=99")).status, 200);
        QVERIFY(objek(kirim("GET", QStringLiteral("/api/kwitansi/KRS?proyek=99"))).at("kwitansi").as_array().empty());
    }

    void tolakMasukanBuruk_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("bukan json") << QByteArray("aksi=simpan") << 400 << QStringLiteral("Data kwitansi tidak valid.");
        QTest::newRow("bukan objek") << QByteArray("[1]") << 400 << QStringLiteral("Data kwitansi tidak valid.");
        QTest::newRow("bukan utf8") << QByteArray("{\"aksi\":\"simp\xff\"}") << 400
                                    << QStringLiteral("Data kwitansi tidak valid.");
        QTest::newRow("aksi asing") << QByteArray(R"({"aksi":"ubah"})") << 400 << QStringLiteral("Aksi tidak dikenal.");
        QTest::newRow("tanpa kwitansi") << QByteArray(R"({"aksi":"simpan","kwitansi":"x"})") << 422
                                        << QStringLiteral("Data kwitansi wajib dikirim.");
        QTest::newRow("tanpa nama") << QByteArray(
                                           R"({"aksi":"simpan","kwitansi":{"proyek":"14","jenis":"a","guna":"b"}})")
                                    << 422 << QStringLiteral("Nama penyetor wajib diisi.");
        QTest::newRow("nominal nol")
            << QByteArray(
                   R"({"aksi":"simpan","kwitansi":{"proyek":"14","nama":"a","jenis":"a","guna":"b","tanggal":"2025-04-03","nominal":0}})")
            << 422 << QStringLiteral("Nominal harus lebih dari 0.");
        QTest::newRow("hapus tanpa alasan") << QByteArray(R"({"aksi":"hapus","id":"1","alasan":" a "})") << 422
                                            << QStringLiteral("Alasan hapus wajib diisi.");
    }
    void tolakMasukanBuruk()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, pesan);
        const JawabanHttp j = kirim("POST", QStringLiteral("/api/kwitansi/KRS"), body);
        QCOMPARE(j.status, status);
        QCOMPARE(teks(objek(j), "message"), pesan);
    }

    // Only the token's own company, and a code with "/" or ".." stays one path segment.
    void perusahaan()
    {
        QCOMPARE(kirim("GET", QStringLiteral("/api/kwitansi/LAIN?proyek=11")).status, 403);
        QCOMPARE(kirim("GET", QStringLiteral("/api/kwitansi/KRS?proyek=11"), {}, QStringLiteral("x.y.z")).status, 401);
        const JawabanHttp j = kirim("GET", QStringLiteral("/api/kwitansi/KRS%2F..%2Flog%2FKRS?proyek=11"));
        QVERIFY(j.status != 200);
        QVERIFY(!objek(j).contains("log"));
    }

    // A new id and the creator from the token; a number in use in the project, in any case, is
    // refused; a change keeps the creator and names who changed it; a delete is logged.
    void simpanUbahHapus()
    {
        JawabanHttp j = kirim("POST", QStringLiteral("/api/kwitansi/KRS"),
                              simpanBody({}, QStringLiteral("UJI/7"), QStringLiteral("Ani")));
        QCOMPARE(j.status, 200);
        const bj::object k = objek(j).at("kwitansi").as_object();
        const QString id = teks(k, "id");
        QVERIFY(!id.isEmpty());
        QVERIFY(!teks(k, "oleh").isEmpty());
        QVERIFY(teks(k, "diubah_oleh").isEmpty());

        j = kirim("POST", QStringLiteral("/api/kwitansi/KRS"),
                  simpanBody({}, QStringLiteral("uji/7"), QStringLiteral("Budi")));
        QCOMPARE(j.status, 409);
        QCOMPARE(teks(objek(j), "message"),
                 QStringLiteral("Nomor kwitansi uji/7 sudah dipakai kwitansi lain-lain Ani."));

        j = kirim("POST", QStringLiteral("/api/kwitansi/KRS"),
                  simpanBody(id, QStringLiteral("UJI/7"), QStringLiteral("Ani S")));
        QCOMPARE(j.status, 200);
        const bj::object u = objek(j).at("kwitansi").as_object();
        QCOMPARE(teks(u, "id"), id);
        QCOMPARE(teks(u, "oleh"), teks(k, "oleh"));
        QVERIFY(!teks(u, "diubah_oleh").isEmpty());
        QCOMPARE(kirim("POST", QStringLiteral("/api/kwitansi/KRS"),
                       simpanBody(QStringLiteral("999999"), {}, QStringLiteral("X")))
                     .status,
                 404);

        const QByteArray hapus =
            json::tulisBytes(bj::object{{"aksi", "hapus"}, {"id", json::keString(id)}, {"alasan", "salah input"}});
        QCOMPARE(kirim("POST", QStringLiteral("/api/kwitansi/KRS"), hapus).status, 200);
        QCOMPARE(kirim("POST", QStringLiteral("/api/kwitansi/KRS"), hapus).status, 404);
        const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, QDate::currentDate(), QDate::currentDate()));
        QVERIFY(std::any_of(log.cbegin(), log.cend(), [](const EntriLog &e) {
            return e.aksi == u"Hapus kwitansi lain-lain"_qs && e.detail.contains(u"salah input"_qs);
        }));
    }
};

QTEST_GUILESS_MAIN(KwitansiLainSandboxTest)
#include "kwitansi_lain_test.moc"
