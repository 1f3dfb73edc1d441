// The team alarms of the real application against the sandbox, with the alarm hours set around
// now by the IT administrator (every day an alarm day): the cashier's alarm and its snoozes up to
// "Alarm Berlanjut" and a no-work reason, the project leader's report of it (not again once
// followed up), the Area Manager's report after its time, silence once all tasks are done and the
// weekly summary once on a summary day.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTime>

#include <boost/json.hpp>

#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/alarm_tim.h"
#include "services/auth_service.h"
#include "services/beranda_data.h"
#include "services/http.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/penjaga_alarm.h"
#include "services/tugas_hari_ini.h"
#include "shell/shell.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

// The alarm window of that name that is up, or null.
JendelaAlarm *jendela(const QString &nama)
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *j = qobject_cast<JendelaAlarm *>(w); j && j->objectName() == nama && j->isVisible() && !j->tertutup())
            return j;
    return nullptr;
}

JendelaAlarm *tungguJendela(const QString &nama, int ms = 30000)
{
    JendelaAlarm *j = nullptr;
    tungguSampai([&] { return (j = jendela(nama)) != nullptr; }, ms);
    return j;
}

QString teksDi(QWidget *w, const QString &nama)
{
    const TeksTema *t = w ? w->findChild<TeksTema *>(nama) : nullptr;
    return t ? t->teks() : QStringLiteral("<tidak ada %1>").arg(nama);
}

// "HH:mm" of now moved by `menit`, never before midnight; past the day's end the hour goes on
// counting (25:10), which the settings read as the next day.
QString jamDari(int menit)
{
    const QTime kini = QTime::currentTime();
    const int m = qMax(0, kini.hour() * 60 + kini.minute() + menit);
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Clicks a control of the kit once it is laid out and shown (a press outside its rectangle,
// as on a control not yet sized, does nothing).
bool klik(QWidget *w)
{
    if (!w || !tungguSampai([w] { return w->isVisible() && w->isEnabled() && !w->rect().isEmpty(); }))
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// Runs one check of the guard; true once it has ended without a window (a window keeps it busy).
QCoro::Task<void> jalankanCek(PenjagaAlarm *penjaga, bool *selesai)
{
    QCoro::Task<void> t = penjaga->cek();
    co_await std::move(t);
    *selesai = true;
}

} // namespace

class AlarmE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession admin;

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
    // The seed's recipients with the hours moved around now, as the administrator saves them.
    void aturJam(int mulai, int batasAm, int selesai, bj::array ringkasan = {}, const QString &jamRingkasan = {})
    {
        bj::object k = status(admin).at("konfigurasi").as_object();
        k["mulai"] = jamDari(mulai).toStdString();
        k["batas_am"] = jamDari(batasAm).toStdString();
        k["selesai"] = jamDari(selesai).toStdString();
        k["tunda"] = bj::array{15, 30, 60};
        k["maks_tunda"] = 3;
        k["hari"] = bj::array{1, 2, 3, 4, 5, 6, 7};
        k["ringkasan"] = std::move(ringkasan);
        k["jam_ringkasan"] = jamRingkasan.isEmpty() ? std::string("00:00") : jamRingkasan.toStdString();
        const bj::object body{{"aksi", "konfigurasi"}, {"konfigurasi", std::move(k)}};
        const JawabanHttp j =
            tunggu(http::kirim("POST", url(), kepala(admin), QByteArray::fromStdString(bj::serialize(body)), 60000));
        QVERIFY2(j.status == 200, j.body.constData());
    }
    // The posts of an action to the sandbox so far.
    int jumlahAksi(const QString &aksi)
    {
        int n = 0;
        for (const bj::value &v : sandbox.alarmKiriman())
            n += uji::teks(v.as_object(), "aksi") == aksi && v.as_object().at("http").as_int64() == 200;
        return n;
    }
    // A check of the guard of `sh` shows nothing.
    bool senyap(ShellHost *sh)
    {
        PenjagaAlarm *penjaga = sh->findChild<PenjagaAlarm *>();
        if (!penjaga)
            return false;
        // A window's flow ends with a status read; a check started before that would stop at once.
        if (!tungguSampai([penjaga] { return !penjaga->sibuk(); }))
            return false;
        bool selesai = false;
        QCoro::Task<void> t = jalankanCek(penjaga, &selesai);
        tungguSampai([&] {
            return selesai || jendela(QStringLiteral("layarAlarm")) || jendela(QStringLiteral("layarLaporan")) ||
                   jendela(QStringLiteral("layarRingkasan"));
        });
        return selesai && !jendela(QStringLiteral("layarAlarm")) && !jendela(QStringLiteral("layarLaporan")) &&
               !jendela(QStringLiteral("layarRingkasan"));
    }
    static Tombol *tombolTunda(QWidget *w, int menit)
    {
        for (Tombol *b : w->findChildren<Tombol *>(QStringLiteral("layarAlarm.tunda")))
            if (b->property("menit").toInt() == menit)
                return b;
        return nullptr;
    }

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
        if (QWidget *d = onboardingTerbuka())
            d->close();
        tutupAplikasi();
        BerandaData::bersihkan();
        // As a session end does: the next account starts without this one's progress.
        TugasHariIni::reset();
        AlarmTim::reset();
    }

    // The cashier: greeted with three snoozes; a snooze is quiet until it has run out; after the
    // third the urgent window without snoozes, which says the project leader was told; a no-work
    // reason closes it and reaches the server.
    void kasirSampaiBerlanjut()
    {
        aturJam(-60, 100, 120);
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        QVERIFY(uji::tungguBeranda(sh));
        // Today's progress as the cashier's task card counts it (1 of 4): the alarm needs it known
        // and not done.
        if (!TugasHariIni::siap())
            TugasHariIni::progres = TugasHariIni::Pasangan{1, 4};
        for (int sisa = 3; sisa >= 1; --sisa) {
            JendelaAlarm *w = tungguJendela(QStringLiteral("layarAlarm"));
            QVERIFY2(w, qPrintable(QStringLiteral("alarm dengan sisa %1").arg(sisa)));
            QCOMPARE(teksDi(w, QStringLiteral("layarAlarm.judul")), QStringLiteral("Hai, Rina 👋"));
            QCOMPARE(teksDi(w, QStringLiteral("layarAlarm.judulTunda")),
                     QStringLiteral("TUNDA — SISA %1× HARI INI").arg(sisa));
            Tombol *b = tombolTunda(w, 15);
            QVERIFY(b && b->isEnabled());
            QCOMPARE(b->label(), QStringLiteral("15 menit"));
            QVERIFY(klik(b));
            QVERIFY(tungguSampai([&] { return jumlahAksi(QStringLiteral("tunda")) == 4 - sisa; }));
            QVERIFY(tungguSampai([] { return !jendela(QStringLiteral("layarAlarm")); }));
            // Quiet while the snooze runs, then aged past it.
            QVERIFY(senyap(sh));
            QVERIFY(sandbox.alarmGeser(16, QStringLiteral("kasir")));
        }

        JendelaAlarm *w = tungguJendela(QStringLiteral("layarAlarm"));
        QVERIFY(w);
        QCOMPARE(teksDi(w, QStringLiteral("layarAlarm.judul")), QStringLiteral("Alarm Berlanjut"));
        QCOMPARE(teksDi(w, QStringLiteral("layarAlarm.judulTunda")), QStringLiteral("TUNDA TIDAK TERSEDIA"));
        QCOMPARE(teksDi(w, QStringLiteral("layarAlarm.laporan")),
                 QStringLiteral("Laporan sudah dikirim ke Pimpro proyekmu."));
        for (Tombol *b : w->findChildren<Tombol *>(QStringLiteral("layarAlarm.tunda")))
            QVERIFY(!b->isEnabled());

        Tombol *buka = w->findChild<Tombol *>(QStringLiteral("layarAlarm.bukaTidakAda"));
        QVERIFY(buka);
        QVERIFY(klik(buka));
        auto *alasan = w->findChild<QPlainTextEdit *>(QStringLiteral("layarAlarm.alasan"));
        QVERIFY(alasan);
        QVERIFY(tungguSampai([alasan] { return alasan->isVisible(); }));
        alasan->setFocus();
        QTest::keyClicks(alasan, QStringLiteral("Tidak ada transaksi hari ini"));
        Tombol *kirim = w->findChild<Tombol *>(QStringLiteral("layarAlarm.kirim"));
        QVERIFY(kirim);
        QVERIFY(tungguSampai([kirim] { return kirim->isEnabled(); }));
        QVERIFY(klik(kirim));
        QVERIFY(tungguSampai([&] { return jumlahAksi(QStringLiteral("tidak_ada")) == 1; }));
        QVERIFY(tungguSampai([] { return !jendela(QStringLiteral("layarAlarm")); }));
        const bj::object hariIni = status(masuk(QStringLiteral("kasir"))).at("hari_ini").as_object();
        QCOMPARE(uji::teks(hariIni, "tidak_ada"), QStringLiteral("Tidak ada transaksi hari ini"));
        QCOMPARE(hariIni.at("tunda").as_int64(), 3);
        // A reason given: no more alarm today.
        QVERIFY(sandbox.alarmGeser(60, QStringLiteral("kasir")));
        QVERIFY(senyap(sh));
    }

    // The project leader gets the report of the cashier who snoozed to the limit, once: after
    // "Saya tindak lanjuti" the same line does not open it again.
    void pimproSekali()
    {
        aturJam(-60, 100, 120);
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        const auto kirimKasir = [&](const bj::object &body) {
            return tunggu(
                http::kirim("POST", url(), kepala(kasir), QByteArray::fromStdString(bj::serialize(body)), 60000));
        };
        QCOMPARE(kirimKasir({{"aksi", "progres"}, {"selesai", 1}, {"total", 4}}).status, 200);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(kirimKasir({{"aksi", "tunda"}, {"menit", 15}}).status, 200);

        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("pm")));
        QVERIFY(sh);
        JendelaAlarm *w = tungguJendela(QStringLiteral("layarLaporan"));
        QVERIFY(w);
        QCOMPARE(teksDi(w, QStringLiteral("judul")), QStringLiteral("1 staff menunda alarm"));
        QVERIFY(tungguSampai([w] {
            return teksDi(w, QStringLiteral("keadaan")) ==
                   QStringLiteral("Kasir · Griya Asri Residence · 1 dari 4 tugas selesai · menunda 3×");
        }));
        QCOMPARE(teksDi(w, QStringLiteral("nama")), QStringLiteral("Rina Wulandari"));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("baru")));
        Tombol *tindak = w->findChild<Tombol *>(QStringLiteral("tombolUtama"));
        QVERIFY(tindak);
        QCOMPARE(tindak->label(), QStringLiteral("Saya tindak lanjuti"));
        QVERIFY(klik(tindak));
        QVERIFY(tungguSampai([&] { return jumlahAksi(QStringLiteral("baca")) == 1; }));
        QVERIFY(tungguSampai([] { return !jendela(QStringLiteral("layarLaporan")); }));
        QVERIFY(!status(masuk(QStringLiteral("pm")))
                     .at("laporan")
                     .as_object()
                     .at("pimpro")
                     .as_array()
                     .at(0)
                     .as_object()
                     .at("baru")
                     .as_bool());
        QVERIFY(senyap(sh));
    }

    // The Area Manager: once the report time has passed, the staff not done, those who never
    // opened the app among them.
    void areaManager()
    {
        aturJam(-60, -1, 120);
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("manajer")));
        QVERIFY(sh);
        JendelaAlarm *w = tungguJendela(QStringLiteral("layarLaporan"));
        QVERIFY(w);
        const int n =
            int(status(masuk(QStringLiteral("manajer"))).at("laporan").as_object().at("am").as_array().size());
        QVERIFY(n >= 5);
        QCOMPARE(teksDi(w, QStringLiteral("judul")), QStringLiteral("%1 staff belum mengisi").arg(n));
        bool belumBuka = false;
        for (TeksTema *t : w->findChildren<TeksTema *>(QStringLiteral("keadaan")))
            belumBuka = belumBuka ||
                        t->teks() == QStringLiteral("Teknik · Griya Asri Residence · Belum membuka aplikasi hari ini");
        QVERIFY(belumBuka);
        QVERIFY(klik(w->findChild<Tombol *>(QStringLiteral("tombolUtama"))));
        QVERIFY(tungguSampai([&] { return jumlahAksi(QStringLiteral("baca")) == 1; }));
        QVERIFY(tungguSampai([] { return !jendela(QStringLiteral("layarLaporan")); }));
        QVERIFY(senyap(sh));
    }

    // All of today's tasks done: silence in the alarm hours, and the server knows the progress.
    void semuaSelesai()
    {
        aturJam(-60, 100, 120);
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        QVERIFY(uji::tungguBeranda(sh));
        TugasHariIni::progres = TugasHariIni::Pasangan{4, 4};
        QVERIFY(tungguSampai([&] { return jumlahAksi(QStringLiteral("progres")) >= 1; }));
        QVERIFY(senyap(sh));
        const bj::object hariIni = status(masuk(QStringLiteral("kasir"))).at("hari_ini").as_object();
        QCOMPARE(hariIni.at("selesai").as_int64(), 4);
        QCOMPARE(hariIni.at("total").as_int64(), 4);
    }

    // On a summary day (today, from midnight) the weekly summary shows once; no alarm that day.
    void ringkasanSekali()
    {
        aturJam(-60, 100, 120, bj::array{QDate::currentDate().dayOfWeek()}, QStringLiteral("00:00"));
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        JendelaAlarm *w = tungguJendela(QStringLiteral("layarRingkasan"));
        QVERIFY(w);
        QVERIFY(klik(w->findChild<Tombol *>(QStringLiteral("tombolUtama"))));
        QVERIFY(tungguSampai([] { return !jendela(QStringLiteral("layarRingkasan")); }));
        QVERIFY(senyap(sh));
    }
};

QTEST_MAIN(AlarmE2eTest)
#include "alarm_e2e_test.moc"
