// The sandbox's team-alarm service over loopback: each user's status of the day, the actions and
// the reports they make, the settings with their guard against stale copies, the test alarms with
// the open streams, the weekly summary, and the hooks that age, break, hold and record it.
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QScopeGuard>
#include <QTest>
#include <QTime>
#include <QUrl>

#include <boost/json.hpp>

#include <memory>

#include "aliran_kabar.h"
#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

QStringList teksDaftar(const bj::array &a)
{
    QStringList hasil;
    for (const bj::value &v : a)
        hasil.append(v.is_string() ? QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()))
                                   : QString());
    return hasil;
}

QStringList kolom(const bj::array &a, std::string_view kunci)
{
    QStringList hasil;
    for (const bj::value &v : a)
        hasil.append(v.is_object() ? teks(v.get_object(), kunci) : QString());
    return hasil;
}

QDateTime waktu(const bj::object &o, std::string_view kunci)
{
    return QDateTime::fromString(teks(o, kunci), Qt::ISODateWithMs);
}

} // namespace

class SandboxAlarmTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession kasir, kpr, pm, manajer, admin, legal;

    QUrl url(const QString &query = {}) const
    {
        return QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/alarm/KRS") + query);
    }
    static DaftarHeader kepala(const UserSession &s)
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    JawabanHttp baca(const UserSession &s, const QString &query = {})
    {
        return tunggu(http::kirim("GET", url(query), kepala(s), {}, 60000, http::Ulang::boleh));
    }
    JawabanHttp kirim(const UserSession &s, const bj::object &body)
    {
        return tunggu(http::kirim("POST", url(), kepala(s), QByteArray::fromStdString(bj::serialize(body)), 60000));
    }
    bj::object status(const UserSession &s)
    {
        const JawabanHttp j = baca(s);
        return j.status == 200 ? objek(j) : bj::object();
    }
    static bj::object hariIni(const bj::object &status) { return status.at("hari_ini").as_object(); }
    static bj::array laporan(const bj::object &status, std::string_view level)
    {
        return status.at("laporan").as_object().at(level).as_array();
    }
    std::unique_ptr<uji::AliranKabar> aliran(const UserSession &s)
    {
        return std::make_unique<uji::AliranKabar>(sandbox.alamatPendamping() + QStringLiteral("/api/kabar/KRS"), s);
    }
    // Settings around now on every day of the week: the Area Manager time already passed.
    bj::object konfigSekarang()
    {
        bj::object k = objek(baca(admin)).at("konfigurasi").as_object();
        const QTime kini = QTime::currentTime();
        const QTime batas = kini.addSecs(-60) > kini ? QTime(0, 0) : kini.addSecs(-60);
        k["mulai"] = "00:00";
        k["batas_am"] = batas.toString(QStringLiteral("HH:mm")).toStdString();
        k["selesai"] = "24:00";
        k["hari"] = bj::array{1, 2, 3, 4, 5, 6, 7};
        k["ringkasan"] = bj::array();
        return k;
    }

private Q_SLOTS:
    void initTestCase()
    {
        sandbox.setAlarm(true);
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        kasir = masuk(QStringLiteral("kasir"));
        kpr = masuk(QStringLiteral("kpr"));
        legal = masuk(QStringLiteral("legal"));
        pm = masuk(QStringLiteral("pm"));
        manajer = masuk(QStringLiteral("manajer"));
        admin = masuk(QStringLiteral("admin"));
    }
    void init() { QVERIFY(sandbox.alarmReset()); }

    // Who receives what comes from the settings' recipients by employee id; the settings are
    // served as they were saved, odd values included, with their stamp.
    void statusAwal()
    {
        const bj::object s = status(kasir);
        QVERIFY(ok(s));
        const bj::object level = s.at("saya").as_object().at("level").as_object();
        QCOMPARE(teksDaftar(level.at("staff").as_array()), (QStringList{"11", "14", "17"}));
        QVERIFY(level.at("pimpro").as_array().empty());
        QCOMPARE(teksDaftar(status(pm).at("saya").as_object().at("level").as_object().at("pimpro").as_array()),
                 (QStringList{"11", "14", "17"}));
        QCOMPARE(teksDaftar(status(manajer).at("saya").as_object().at("level").as_object().at("am").as_array()),
                 (QStringList{"11", "14", "17"}));
        QCOMPARE(hariIni(s).at("tunda").as_int64(), 0);
        QVERIFY(!hariIni(s).contains("tunda_sampai"));

        const bj::object k = s.at("konfigurasi").as_object();
        QCOMPARE(bj::serialize(k.at("maks_tunda")), std::string(R"("2.5")"));
        QCOMPARE(bj::serialize(k.at("tunda")), std::string(R"(["15","x",3.06E1])"));
        QVERIFY(k.at("proyek").as_object().at("20").is_string());
        QCOMPARE(teks(k, "oleh"), QStringLiteral("Yoga Pratama"));
        QVERIFY(waktu(k, "diubah").isValid());
        // The tests waiting for the cashier are the seed's two a reader drops.
        const bj::array ujiKasir = s.at("uji").as_array();
        QCOMPARE(kolom(ujiKasir, "jenis"), (QStringList{"TUNDA_HABIS", "staff"}));
        QCOMPARE(kolom(ujiKasir, "id"), (QStringList{"uji-seed-4", ""}));

        QCOMPARE(tunggu(http::kirim("GET", url(), {}, {}, 60000, http::Ulang::boleh)).status, 401);
        const JawabanHttp lain =
            tunggu(http::kirim("GET", QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/alarm/XYZ")),
                               kepala(kasir), {}, 60000, http::Ulang::boleh));
        QCOMPARE(lain.status, 403);
    }

    // Snoozes count up to the (rounded) limit of 2.5 = 3; the third makes one Pimpro line for
    // the project leader, under the first project they share, new until that reader reads it.
    void tundaSampaiPimpro()
    {
        auto aliranPm = aliran(pm), aliranManajer = aliran(manajer);
        QVERIFY(aliranPm->terbuka() && aliranManajer->terbuka());
        QCOMPARE(kirim(kasir, {{"aksi", "progres"}, {"selesai", 1}, {"total", 4}}).status, 200);
        for (int n = 1; n <= 3; ++n) {
            const QDateTime sebelum = QDateTime::currentDateTime();
            const bj::object o = objek(kirim(kasir, {{"aksi", "tunda"}, {"menit", 15}}));
            QVERIFY(ok(o));
            QCOMPARE(hariIni(o).at("tunda").as_int64(), n);
            const QDateTime sampai = waktu(hariIni(o), "tunda_sampai");
            QVERIFY(sampai >= sebelum.addSecs(15 * 60 - 1) && sampai <= QDateTime::currentDateTime().addSecs(15 * 60));
            QVERIFY(laporan(status(pm), "pimpro").empty() == (n < 3));
        }
        const JawabanHttp habis = kirim(kasir, {{"aksi", "tunda"}, {"menit", 15}});
        QCOMPARE(habis.status, 422);
        QCOMPARE(teks(objek(habis), "message"), QStringLiteral("Jatah tunda hari ini sudah habis."));
        QCOMPARE(hariIni(status(kasir)).at("tunda").as_int64(), 3);

        const bj::array baris = laporan(status(pm), "pimpro");
        QCOMPARE(baris.size(), 1u);
        const bj::object b = baris.at(0).as_object();
        QCOMPARE(teks(b, "id"), QStringLiteral("1001"));
        QCOMPARE(teks(b, "nama"), QStringLiteral("Rina Wulandari"));
        QCOMPARE(teks(b, "proyek"), QStringLiteral("11"));
        QCOMPARE(teks(b, "divisi"), QStringLiteral("kasir"));
        QCOMPARE(b.at("selesai").as_int64(), 1);
        QCOMPARE(b.at("total").as_int64(), 4);
        QCOMPARE(b.at("tunda").as_int64(), 3);
        QVERIFY(b.at("buka").as_bool() && b.at("baru").as_bool());
        // The Area Manager hears of the changes too but gets no Pimpro line.
        QVERIFY(laporan(status(manajer), "pimpro").empty());
        QVERIFY(
            uji::tungguSampai([&] { return aliranPm->jumlah("alarm") >= 4 && aliranManajer->jumlah("alarm") >= 4; }));

        const bj::object dibaca =
            objek(kirim(pm, {{"aksi", "baca"}, {"level", "pimpro"}, {"kunci", bj::array{b.at("kunci")}}}));
        QVERIFY(ok(dibaca));
        QVERIFY(!laporan(dibaca, "pimpro").at(0).as_object().at("baru").as_bool());
        QVERIFY(!laporan(status(pm), "pimpro").at(0).as_object().at("baru").as_bool());
    }

    void aksiDitolak_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("tunda 0") << QByteArray(R"({"aksi":"tunda","menit":0})") << 422
                                 << "Durasi tunda harus 1 sampai 240 menit.";
        QTest::newRow("tunda minus") << QByteArray(R"({"aksi":"tunda","menit":-15})") << 422
                                     << "Durasi tunda harus 1 sampai 240 menit.";
        QTest::newRow("tunda 241") << QByteArray(R"({"aksi":"tunda","menit":241})") << 422
                                   << "Durasi tunda harus 1 sampai 240 menit.";
        QTest::newRow("tunda kata") << QByteArray(R"({"aksi":"tunda","menit":"lima"})") << 422
                                    << "Durasi tunda harus 1 sampai 240 menit.";
        QTest::newRow("progres terbalik")
            << QByteArray(R"({"aksi":"progres","selesai":5,"total":4})") << 422 << "Progres tugas tidak valid.";
        QTest::newRow("tanpa alasan") << QByteArray(R"({"aksi":"tidak_ada","catatan":"   "})") << 422
                                      << "Alasan wajib diisi.";
        QTest::newRow("level asing") << QByteArray(R"({"aksi":"baca","level":"PIMPRO","kunci":[]})") << 422
                                     << "Level laporan tidak dikenal.";
        QTest::newRow("uji bukan IT") << QByteArray(R"({"aksi":"uji","kepada":["1003"],"jenis":"staff"})") << 403
                                      << "Hanya jabatan IT yang boleh mengirim uji alarm.";
        QTest::newRow("konfigurasi bukan IT") << QByteArray(R"({"aksi":"konfigurasi","konfigurasi":{}})") << 403
                                              << "Hanya jabatan IT yang boleh mengubah pengaturan alarm.";
        QTest::newRow("aksi asing") << QByteArray(R"({"aksi":"hapus"})") << 400 << "Aksi tidak dikenal: hapus";
        QTest::newRow("bukan objek") << QByteArray("[1,2]") << 400 << "Data alarm tidak valid.";
    }
    // A refused action changes nothing of the day and is recorded with its answer.
    void aksiDitolak()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, http);
        QFETCH(QString, pesan);
        const bj::object sebelum = status(kasir);
        const JawabanHttp j = tunggu(http::kirim("POST", url(), kepala(kasir), body, 60000));
        QCOMPARE(j.status, http);
        QVERIFY(!ok(objek(j)));
        QCOMPARE(teks(objek(j), "message"), pesan);
        const bj::object sesudah = status(kasir);
        QCOMPARE(sesudah.at("hari_ini"), sebelum.at("hari_ini"));
        QCOMPARE(sesudah.at("konfigurasi"), sebelum.at("konfigurasi"));
        const bj::array k = sandbox.alarmKiriman();
        QVERIFY(!k.empty());
        const bj::object terakhir = k.back().as_object();
        QCOMPARE(terakhir.at("http").as_int64(), http);
        QCOMPARE(teks(terakhir, "message"), pesan);
        QCOMPARE(teks(terakhir, "user"), QStringLiteral("kasir"));
    }

    void okeLalu_data()
    {
        QTest::addColumn<bool>("maju");
        QTest::newRow("tanpa progres") << false;
        QTest::newRow("dengan progres") << true;
    }
    // An acknowledgement keeps the alarm quiet for 15 minutes; once that has passed without
    // progress it counts as a snooze and is stamped, once.
    void okeLalu()
    {
        QFETCH(bool, maju);
        const QDateTime sebelum = QDateTime::currentDateTime();
        const bj::object o = objek(kirim(kasir, {{"aksi", "oke"}, {"selesai", 1}, {"total", 4}}));
        QVERIFY(ok(o));
        const QDateTime sampai = waktu(hariIni(o), "oke_sampai");
        QVERIFY(sampai >= sebelum.addSecs(15 * 60 - 1) && sampai <= QDateTime::currentDateTime().addSecs(15 * 60));
        QCOMPARE(hariIni(o).at("oke").as_int64(), 1);
        if (maju)
            QVERIFY(ok(objek(kirim(kasir, {{"aksi", "progres"}, {"selesai", 2}, {"total", 4}}))));
        // Not yet run out: nothing judged.
        QVERIFY(!hariIni(status(kasir)).contains("oke_gagal_waktu"));
        QVERIFY(sandbox.alarmGeser(16, QStringLiteral("kasir")));
        for (int i = 0; i < 2; ++i) { // a second read judges nothing again
            const bj::object h = hariIni(status(kasir));
            QCOMPARE(h.at("oke_gagal").as_int64(), maju ? 0 : 1);
            QCOMPARE(h.at("tunda").as_int64(), maju ? 0 : 1);
            QCOMPARE(h.contains("oke_gagal_waktu"), !maju);
            if (!maju)
                QCOMPARE(waktu(h, "oke_gagal_waktu"), waktu(h, "oke_sampai"));
        }
    }

    // After the Area Manager time of an alarm day: every staff member not done and without a
    // reason, once each, those who never opened the app and the one without a name included.
    void laporanAreaManager()
    {
        QCOMPARE(kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", konfigSekarang()}}).status, 200);
        QVERIFY(ok(objek(kirim(kpr, {{"aksi", "progres"}, {"selesai", 3}, {"total", 3}}))));
        QVERIFY(ok(objek(kirim(legal, {{"aksi", "tidak_ada"}, {"catatan", "Notaris libur"}}))));
        QVERIFY(ok(objek(kirim(kasir, {{"aksi", "progres"}, {"selesai", 1}, {"total", 4}}))));

        const bj::array am = laporan(status(manajer), "am");
        QCOMPARE(kolom(am, "id"), (QStringList{"1001", "1301", "1099", "1302", "1304"}));
        QCOMPARE(kolom(am, "proyek"), (QStringList{"11", "11", "14", "17", "17"}));
        const bj::object kasirBaris = am.at(0).as_object(), tanpaNama = am.at(4).as_object();
        QVERIFY(kasirBaris.at("buka").as_bool());
        QCOMPARE(kasirBaris.at("selesai").as_int64(), 1);
        QVERIFY(!am.at(1).as_object().at("buka").as_bool());
        QCOMPARE(teks(tanpaNama, "nama"), QString());
        QVERIFY(!tanpaNama.at("buka").as_bool());
        QVERIFY(!am.at(3).as_object().contains("divisi"));
        // Lines for the Area Manager only; the project leader's list stays empty.
        QVERIFY(laporan(status(pm), "am").empty());

        // Done later: off the list.
        QVERIFY(ok(objek(kirim(kasir, {{"aksi", "progres"}, {"selesai", 4}, {"total", 4}}))));
        QCOMPARE(kolom(laporan(status(manajer), "am"), "id"), (QStringList{"1301", "1099", "1302", "1304"}));
    }

    // Only IT saves; the save is stamped with the saver and announced to every open stream; a
    // save from a copy older than the stored one is refused and changes nothing.
    void simpanKonfigurasi()
    {
        auto aliranKasir = aliran(kasir);
        QVERIFY(aliranKasir->terbuka());
        const bj::object awal = status(admin).at("konfigurasi").as_object();
        const std::string dasar = std::string(teks(awal, "diubah").toStdString());

        bj::object baru = awal;
        baru["mulai"] = "14:00";
        const JawabanHttp j = kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", baru}, {"diubah_dasar", dasar}});
        QCOMPARE(j.status, 200);
        const bj::object o = objek(j);
        QVERIFY(ok(o));
        QCOMPARE(teks(o, "oleh"), QStringLiteral("Yoga Pratama"));
        QVERIFY(waktu(o, "diubah") > waktu(awal, "diubah"));
        const bj::object tersimpan = status(kasir).at("konfigurasi").as_object();
        QCOMPARE(teks(tersimpan, "mulai"), QStringLiteral("14:00"));
        QCOMPARE(teks(tersimpan, "diubah"), teks(o, "diubah"));
        QVERIFY(!tersimpan.contains("diubah_dasar"));
        QVERIFY(uji::tungguSampai([&] { return aliranKasir->jumlah("alarm") >= 1; }));

        // The first copy again: stale now.
        baru["mulai"] = "15:00";
        const JawabanHttp basi =
            kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", baru}, {"diubah_dasar", dasar}});
        QCOMPARE(basi.status, 409);
        QVERIFY(
            teks(objek(basi), "message").startsWith(QStringLiteral("Pengaturan alarm sudah diubah oleh Yoga Pratama")));
        QCOMPARE(teks(status(kasir).at("konfigurasi").as_object(), "mulai"), QStringLiteral("14:00"));
        // The stored stamp written another way (in UTC) names the same change.
        const std::string utc =
            waktu(o, "diubah").toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
        QCOMPARE(kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", baru}, {"diubah_dasar", utc}}).status, 200);
        QCOMPARE(teks(status(kasir).at("konfigurasi").as_object(), "mulai"), QStringLiteral("15:00"));
        // Without a base stamp the save goes through (a client that sends none).
        baru["mulai"] = "13:30";
        QCOMPARE(kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", baru}}).status, 200);
        QCOMPARE(teks(status(kasir).at("konfigurasi").as_object(), "mulai"), QStringLiteral("13:30"));
    }

    // A test goes to its recipients' open streams at once and names those online; it waits 30
    // minutes for the others; shown once, it is recorded with its time and way, and the sender
    // hears of it.
    void ujiAlarm()
    {
        auto aliranKasir = aliran(kasir), aliranAdmin = aliran(admin);
        QVERIFY(aliranKasir->terbuka() && aliranAdmin->terbuka());
        const JawabanHttp j =
            kirim(admin, {{"aksi", "uji"}, {"kepada", bj::array{"1001", "1003", "1001"}}, {"jenis", "pimpro"}});
        QCOMPARE(j.status, 200);
        const bj::object o = objek(j);
        QVERIFY(ok(o));
        QCOMPARE(teksDaftar(o.at("online").as_array()), QStringList{"1001"});
        const bj::array dikirim = o.at("uji").as_array();
        QCOMPARE(kolom(dikirim, "kepada").mid(0, 2), (QStringList{"1003", "1001"}));
        QVERIFY(uji::tungguSampai([&] { return aliranKasir->jumlah("alarm") >= 1; }));

        bj::array ujiKasir = status(kasir).at("uji").as_array();
        QCOMPARE(ujiKasir.size(), 3u); // the seed's two and this one
        const bj::object baru = ujiKasir.back().as_object();
        QCOMPARE(teks(baru, "jenis"), QStringLiteral("pimpro"));
        QCOMPARE(teks(baru, "oleh"), QStringLiteral("Yoga Pratama"));
        QCOMPARE(waktu(baru, "waktu").secsTo(waktu(baru, "sampai")), 30 * 60);
        QVERIFY(baru.at("tampil").is_null());

        const int adminSebelum = aliranAdmin->jumlah("alarm");
        const bj::object tampil =
            objek(kirim(kasir, {{"aksi", "uji_tampil"}, {"id", baru.at("id")}, {"cara", "aplikasi"}}));
        QVERIFY(ok(tampil));
        QCOMPARE(tampil.at("uji").as_array().size(), 2u);
        QVERIFY(uji::tungguSampai([&] { return aliranAdmin->jumlah("alarm") > adminSebelum; }));
        const bj::object data = objek(baca(admin, QStringLiteral("?uji=1")));
        const std::optional<bj::object> riwayat = uji::cari(daftar(data, "uji"), "id", teks(baru, "id"));
        QVERIFY(riwayat);
        QCOMPARE(teks(*riwayat, "cara"), QStringLiteral("aplikasi"));
        QVERIFY(waktu(*riwayat, "tampil").isValid());
        // Someone else's test cannot be marked.
        QCOMPARE(kirim(kpr, {{"aksi", "uji_tampil"}, {"id", baru.at("id")}, {"cara", "aplikasi"}}).status, 404);

        // Unseen after 30 minutes: no longer offered.
        QVERIFY(!status(kpr).at("uji").as_array().empty());
        QVERIFY(sandbox.alarmGeser(31));
        QVERIFY(status(kpr).at("uji").as_array().empty());
        QCOMPARE(kirim(admin, {{"aksi", "uji"}, {"kepada", bj::array{"1003"}}, {"jenis", "TUNDA_HABIS"}}).status, 422);
        QCOMPARE(kirim(admin, {{"aksi", "uji"}, {"kepada", bj::array{}}, {"jenis", "staff"}}).status, 422);
    }

    // The test data: every demo account (the second IT account too) with its last activity (the
    // seed's in three stamp forms) and whether a stream of theirs is open; the tests of the last
    // 24 hours, newest first.
    void dataUji()
    {
        auto aliranKasir = aliran(kasir);
        QVERIFY(aliranKasir->terbuka());
        const bj::object o = objek(baca(admin, QStringLiteral("?uji=1")));
        QVERIFY(ok(o));
        const bj::array pengguna = daftar(o, "pengguna");
        QCOMPARE(pengguna.size(), 11u);
        const auto orang = [&](const QString &id) { return *uji::cari(pengguna, "id", id); };
        QVERIFY(orang("1001").at("online").as_bool());
        QVERIFY(!orang("1003").at("online").as_bool());
        QVERIFY(teks(orang("1003"), "terakhir").endsWith('Z'));
        QVERIFY(teks(orang("1004"), "terakhir").endsWith(QStringLiteral("+08:00")));
        QCOMPARE(teks(orang("1005"), "terakhir").size(), 19); // "yyyy-MM-dd HH:mm:ss", no zone
        QVERIFY(orang("1006").at("terakhir").is_null());
        QCOMPARE(teks(orang("1010"), "jabatan"), QString());
        QCOMPARE(teks(orang("1001"), "jabatan"), QStringLiteral("KASIR"));
        const bj::array riwayat = daftar(o, "uji");
        QCOMPARE(kolom(riwayat, "id"), (QStringList{"", "uji-seed-4", "uji-seed-3", "uji-seed-2", "uji-seed-1"}));
        QCOMPARE(teks(riwayat.at(4).as_object(), "cara"), QStringLiteral("notifikasi"));
    }

    // The week from Monday to today, from the stored days: a supervisor sees their staff, a staff
    // member their own entry; the large one holds 2,000 more.
    void ringkasan()
    {
        QVERIFY(ok(objek(kirim(kasir, {{"aksi", "tidak_ada"}, {"catatan", "Tidak ada transaksi hari ini"}}))));
        const bj::object o = objek(baca(pm, QStringLiteral("?ringkasan=1")));
        QVERIFY(ok(o));
        const QDate hari = QDate::currentDate();
        const bj::array tanggal = daftar(o, "tanggal");
        QCOMPARE(qsizetype(tanggal.size()), qsizetype(hari.dayOfWeek()));
        QCOMPARE(teks(tanggal.front().as_object(), "tanggal"),
                 hari.addDays(1 - hari.dayOfWeek()).toString(Qt::ISODate));
        QCOMPARE(teks(tanggal.back().as_object(), "tanggal"), hari.toString(Qt::ISODate));
        const bj::array staff = daftar(o, "staff");
        QCOMPARE(kolom(staff, "id"), (QStringList{"1001", "1003", "1004", "1301", "1099", "1302", "1304"}));
        const bj::object rina = staff.at(0).as_object();
        QVERIFY(!rina.at("saya").as_bool());
        QCOMPARE(teksDaftar(rina.at("proyek").as_array()), (QStringList{"11", "14", "17"}));
        const bj::object hariIniRina =
            rina.at("hari").as_object().at(hari.toString(Qt::ISODate).toStdString()).as_object();
        QCOMPARE(teks(hariIniRina, "tidak_ada"), QStringLiteral("Tidak ada transaksi hari ini"));
        QCOMPARE(hariIniRina.at("alasan").as_object().at("Tidak ada transaksi hari ini").as_int64(), 1);
        QVERIFY(staff.at(3).as_object().at("hari").as_object().empty()); // never opened the app
        QVERIFY(!staff.at(5).as_object().contains("divisi"));

        const bj::array sendiri = daftar(objek(baca(kasir, QStringLiteral("?ringkasan=1"))), "staff");
        QCOMPARE(kolom(sendiri, "id"), QStringList{"1001"});
        QVERIFY(sendiri.at(0).as_object().at("saya").as_bool());

        QCOMPARE(daftar(objek(baca(pm, QStringLiteral("?ringkasan=1&besar=1"))), "staff").size(), 2007u);
        QVERIFY(sandbox.alarmBesar(true));
        QCOMPARE(daftar(objek(baca(kasir, QStringLiteral("?ringkasan=1"))), "staff").size(), 2001u);
    }

    void rusak_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("pesan"); // "": the body is not JSON
        QTest::newRow("gagal") << "gagal" << 500 << "Server alarm sedang tidak dapat diakses.";
        QTest::newRow("bukan json") << "bukan_json" << 200 << "";
        QTest::newRow("tolak 200") << "tolak200" << 200 << "Permintaan alarm ditolak server (uji sandbox).";
    }
    // A broken service answers reads and posts alike and stores nothing; "normal" ends it.
    void rusak()
    {
        QFETCH(QString, cara);
        QFETCH(int, http);
        QFETCH(QString, pesan);
        QVERIFY(sandbox.alarmRusak(cara));
        for (const JawabanHttp &j : {baca(kasir), kirim(kasir, {{"aksi", "tunda"}, {"menit", 15}})}) {
            QCOMPARE(j.status, http);
            const bj::object o = objek(j);
            QCOMPARE(o.empty(), pesan.isEmpty());
            if (!pesan.isEmpty()) {
                QVERIFY(!ok(o));
                QCOMPARE(teks(o, "message"), pesan);
            }
        }
        QCOMPARE(sandbox.alarmKiriman().back().as_object().at("http").as_int64(), http);
        QVERIFY(sandbox.alarmRusak(QStringLiteral("normal")));
        QCOMPARE(hariIni(status(kasir)).at("tunda").as_int64(), 0);
    }

    // The hold of /_sandbox/tunda covers the alarm posts (not the reads).
    void tahanKiriman()
    {
        QVERIFY(sandbox.tunda(600));
        const auto lepas = qScopeGuard([this] { sandbox.tunda(0); });
        QElapsedTimer t;
        t.start();
        QCOMPARE(kirim(kasir, {{"aksi", "aktif"}}).status, 200);
        QVERIFY(t.elapsed() >= 600);
        t.restart();
        QCOMPARE(baca(kasir).status, 200);
        QVERIFY(t.elapsed() < 600);
    }

    // Started quiet (as for every other test program), nobody receives anything and no test
    // waits for anyone.
    void senyap()
    {
        uji::ProsesSandbox sepi;
        QVERIFY2(sepi.mulai(), qPrintable(sepi.galat()));
        const QByteArray sandi = QCryptographicHash::hash("demo123", QCryptographicHash::Md5).toHex();
        const JawabanHttp masukSepi = tunggu(http::kirim(
            "POST", QUrl(sepi.alamatKavera() + QStringLiteral("/Welcome/login")),
            {{"Content-Type", "application/x-www-form-urlencoded"}}, "company=KRS&uname=kasir&passwd=" + sandi, 60000));
        UserSession s;
        s.token = teks(objek(masukSepi), "token");
        QVERIFY(!s.token.isEmpty());
        const bj::object o =
            objek(tunggu(http::kirim("GET", QUrl(sepi.alamatPendamping() + QStringLiteral("/api/alarm/KRS")), kepala(s),
                                     {}, 60000, http::Ulang::boleh)));
        QVERIFY(ok(o));
        QVERIFY(o.at("saya").as_object().at("level").as_object().at("staff").as_array().empty());
        QVERIFY(o.at("konfigurasi").as_object().at("proyek").as_object().empty());
        QVERIFY(o.at("uji").as_array().empty());
    }
};

QTEST_GUILESS_MAIN(SandboxAlarmTest)
#include "alarm_test.moc"
