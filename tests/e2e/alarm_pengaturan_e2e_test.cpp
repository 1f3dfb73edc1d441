// The IT administrator's alarm settings page of the real application against the sandbox: a save
// for every device with the saver's name, the question on leaving with edits, and a test alarm
// to a cashier whose application is open, with the history of how it was shown.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTime>

#include <boost/json.hpp>

#include "aliran_kabar.h"
#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/pengaturan_alarm_screen.h"
#include "screens/alarm/uji_alarm_section.h"
#include "services/alarm_tim.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/penjaga_alarm.h"
#include "shell/shell.h"
#include "widgets/kontrol.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

// Whether some text of the window of `w` reads `teks` (contains it, with `sebagian`).
bool adaTeks(QWidget *w, const QString &teks, bool sebagian = false)
{
    for (TeksTema *t : w->window()->findChildren<TeksTema *>())
        if (t->isVisible() && (sebagian ? t->teks().contains(teks) : t->teks() == teks))
            return true;
    return false;
}

// Clicks a control of the kit once it is laid out, shown and enabled.
bool klik(QWidget *w)
{
    if (!w || !tungguSampai([w] { return w->isVisible() && w->isEnabled() && !w->rect().isEmpty(); }))
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

JendelaAlarm *jendelaAlarm()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *j = qobject_cast<JendelaAlarm *>(w); j && j->isVisible() && !j->tertutup())
            return j;
    return nullptr;
}

} // namespace

class AlarmPengaturanE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession admin;
    QPointer<PengaturanAlarmScreen> layar;

    static DaftarHeader kepala(const UserSession &s)
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    QUrl url(const QString &query = {}) const
    {
        return QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/alarm/KRS") + query);
    }
    bj::object status(const UserSession &s)
    {
        return uji::objek(tunggu(http::kirim("GET", url(), kepala(s), {}, 60000, http::Ulang::boleh)));
    }
    JawabanHttp kirim(const UserSession &s, const bj::object &body)
    {
        return tunggu(http::kirim("POST", url(), kepala(s), QByteArray::fromStdString(bj::serialize(body)), 60000));
    }

    // The test of that id in the sender's history of the last 24 hours.
    std::optional<bj::object> ujiTerkirim(const QString &id)
    {
        const bj::object d = uji::objek(
            tunggu(http::kirim("GET", url(QStringLiteral("?uji=1")), kepala(admin), {}, 60000, http::Ulang::boleh)));
        return uji::cari(uji::daftar(d, "uji"), "id", id);
    }
    // No alarm day at all: only test alarms show.
    void hanyaUji()
    {
        bj::object k = status(admin).at("konfigurasi").as_object();
        k["hari"] = bj::array();
        k["ringkasan"] = bj::array();
        QCOMPARE(kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", std::move(k)}}).status, 200);
    }

    // The administrator's app on the alarm settings page once it has loaded.
    ShellHost *bukaHalaman()
    {
        ShellHost *sh = bukaAplikasi(admin);
        if (!sh || !uji::tungguBeranda(sh))
            return nullptr;
        sh->dorong(PengaturanAlarmScreen::halaman(admin));
        if (!tungguSampai([&] { return (layar = sh->findChild<PengaturanAlarmScreen *>()) != nullptr; }))
            return nullptr;
        if (!tungguSampai([&] { return layar->findChild<QWidget *>(QStringLiteral("alarm.panelJadwal")) != nullptr; },
                          30000))
            return nullptr;
        return sh;
    }
    Tombol *tombol(const QString &nama) const { return layar ? layar->findChild<Tombol *>(nama) : nullptr; }
    // A control of the page by name, found again each time (an edit rebuilds its panel).
    QWidget *kontrol(const QString &nama) const { return layar ? layar->findChild<QWidget *>(nama) : nullptr; }

private Q_SLOTS:
    void initTestCase()
    {
        sandbox.setAlarm(true);
        // The event stream with its receivers, as the application starts them.
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        admin = masuk(QStringLiteral("admin"));
    }
    void init() { QVERIFY(sandbox.alarmReset()); }
    void cleanup()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *j = qobject_cast<JendelaAlarm *>(w); j && !j->tertutup())
                j->tutup();
        tutupAplikasi();
    }

    // An edit enables "Simpan"; the save is for every device and names its saver; leaving with a
    // further edit asks first, "Tetap di sini" keeps the page and its edit, "Buang" leaves.
    void simpanLaluBuang()
    {
        ShellHost *sh = bukaHalaman();
        QVERIFY(sh);
        Tombol *simpan = tombol(QStringLiteral("alarm.simpan"));
        QVERIFY(simpan && !simpan->isEnabled());
        QVERIFY(adaTeks(layar, QStringLiteral("terakhir oleh Yoga Pratama"), true));
        QCOMPARE(bj::serialize(status(admin).at("konfigurasi").as_object().at("maks_tunda")),
                 std::string(R"("2.5")")); // shown as 3
        QVERIFY(klik(kontrol(QStringLiteral("alarm.maksTunda.kurang"))));
        QVERIFY(tungguSampai([&] { return tombol(QStringLiteral("alarm.simpan"))->isEnabled(); }));
        QVERIFY(klik(tombol(QStringLiteral("alarm.simpan"))));
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(layar),
                                  QStringLiteral("Pengaturan alarm tersimpan untuk semua perangkat."), 20000);
        const bj::object k = status(admin).at("konfigurasi").as_object();
        QCOMPARE(bj::serialize(k.at("maks_tunda")), std::string("2"));
        QCOMPARE(uji::teks(k, "oleh"), QStringLiteral("Yoga Pratama"));
        QVERIFY(adaTeks(layar, QStringLiteral("terakhir oleh Yoga Pratama"), true));
        QVERIFY(!tombol(QStringLiteral("alarm.simpan"))->isEnabled());

        QVERIFY(klik(kontrol(QStringLiteral("alarm.maksTunda.kurang"))));
        QVERIFY(tungguSampai([&] { return tombol(QStringLiteral("alarm.simpan"))->isEnabled(); }));
        QVERIFY(sh->tanganiKembali());
        QPointer<QWidget> tanya = uji::tungguKonfirmasi(sh, QStringLiteral("alarm.buang"));
        QVERIFY(tanya);
        const TeksTema *judul = tanya->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"));
        QVERIFY(judul);
        QCOMPARE(judul->teks(), QStringLiteral("Buang perubahan?"));
        QVERIFY(klik(tanya->findChild<Tombol *>(QStringLiteral("dialog.tidak"))));
        QVERIFY(tungguSampai([&] { return !tanya || !tanya->isVisible(); }));
        // Still on the page, the edit kept.
        QVERIFY(layar);
        QVERIFY(tombol(QStringLiteral("alarm.simpan"))->isEnabled());

        QVERIFY(sh->tanganiKembali());
        tanya = uji::tungguKonfirmasi(sh, QStringLiteral("alarm.buang"));
        QVERIFY(tanya);
        QVERIFY(uji::jawabYa(tanya));
        QVERIFY(tungguSampai([&] { return !layar; }));
        // The unsaved edit went nowhere.
        QCOMPARE(bj::serialize(status(admin).at("konfigurasi").as_object().at("maks_tunda")), std::string("2"));
    }

    // A test to a cashier whose application is open: the message counts them as online, and once
    // their device has shown it the history says when and how.
    void ujiKeKasirOnline()
    {
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        uji::AliranKabar aliranKasir(sandbox.alamatPendamping() + QStringLiteral("/api/kabar/KRS"), kasir);
        QVERIFY(aliranKasir.terbuka());
        QVERIFY(bukaHalaman());
        KirimUji *bagian = nullptr;
        QVERIFY(tungguSampai([&] { return (bagian = layar->findChild<KirimUji *>()) != nullptr; }));
        QVERIFY(
            tungguSampai([&] { return bagian->findChild<Tombol *>(QStringLiteral("ujiAlarm.kirimUji")) != nullptr; }));
        bagian->setKepada({OrangAlarm{QStringLiteral("1001"), QStringLiteral("Rina Wulandari"), std::nullopt}});
        Tombol *kirimUji = nullptr;
        QVERIFY(tungguSampai([&] {
            kirimUji = bagian->findChild<Tombol *>(QStringLiteral("ujiAlarm.kirimUji"));
            return kirimUji && kirimUji->isEnabled();
        }));
        QVERIFY(klik(kirimUji));
        QTRY_COMPARE_WITH_TIMEOUT(
            snack::sekarang(layar),
            QStringLiteral("Uji \"Alarm staff\" dikirim ke 1 orang. 1 sedang membuka aplikasi — langsung tampil."),
            20000);

        // The cashier's device shows it.
        const bj::array menunggu = status(kasir).at("uji").as_array();
        QVERIFY(!menunggu.empty());
        const bj::object baru = menunggu.back().as_object();
        QCOMPARE(uji::teks(baru, "jenis"), QStringLiteral("staff"));
        QCOMPARE(kirim(kasir, {{"aksi", "uji_tampil"}, {"id", baru.at("id")}, {"cara", "aplikasi"}}).status, 200);
        const std::optional<bj::object> tercatat = ujiTerkirim(uji::teks(baru, "id"));
        QVERIFY(tercatat);
        const QString jam =
            QDateTime::fromString(uji::teks(*tercatat, "tampil"), Qt::ISODateWithMs).toLocalTime().toString(u"HH:mm");
        QVERIFY(tungguSampai([&] { return adaTeks(bagian, QStringLiteral("Tampil %1 · aplikasi").arg(jam)); }, 20000));
    }

    // A test sent to a cashier whose application is open shows there at once and is recorded as
    // shown in the application.
    void ujiTampilDiAplikasi()
    {
        hanyaUji();
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        QVERIFY(tungguSampai([&] { return sh->findChild<PenjagaAlarm *>() != nullptr; }));
        // Its stream is open once the server counts it online.
        QVERIFY(tungguSampai(
            [&] {
                const bj::object d = uji::objek(tunggu(
                    http::kirim("GET", url(QStringLiteral("?uji=1")), kepala(admin), {}, 60000, http::Ulang::boleh)));
                const std::optional<bj::object> k = uji::cari(uji::daftar(d, "pengguna"), "id", QStringLiteral("1001"));
                return k && k->at("online").as_bool();
            },
            20000));
        const bj::object o =
            uji::objek(kirim(admin, {{"aksi", "uji"}, {"kepada", bj::array{"1001"}}, {"jenis", "pimpro"}}));
        const bj::array online = o.at("online").as_array();
        QCOMPARE(online.size(), 1u);
        QCOMPARE(online.at(0), bj::value("1001"));
        // A Pimpro test is the report window in test mode.
        QVERIFY(tungguSampai([] { return jendelaAlarm() && jendelaAlarm()->objectName() == u"layarLaporan"; }, 30000));
        QVERIFY(tungguSampai([&] {
            for (const bj::value &v : sandbox.alarmKiriman())
                if (uji::teks(v.as_object(), "aksi") == u"uji_tampil" && v.as_object().at("http").as_int64() == 200)
                    return uji::teks(v.as_object().at("body").as_object(), "cara") == u"aplikasi";
            return false;
        }));
    }
};

QTEST_MAIN(AlarmPengaturanE2eTest)
#include "alarm_pengaturan_e2e_test.moc"
