// The home page and the follow-up notes: loaded when the page opens (tlSiap), refreshed by the
// page's timer only while the event stream is down, and refreshed before a task session with a
// wait of at most a few seconds.
#include <QElapsedTimer>
#include <QObject>
#include <QTest>

#include "app/daftar_halaman.h"
#include "lingkungan_shell.h"
#include "screens/home_screen.h"
#include "services/kabar.h"
#include "services/tindak_lanjut.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

const QByteArray kProyek = R"({"status":true,"daftarProyek":[{"prj_id":"2","prj_nm":"TAMAN INDAH"}]})";
const QByteArray kTim = "/api/tim/KRS";

UserSession sesi()
{
    return uji::sesiSari(QStringLiteral("h.o.me"), QStringLiteral("Kasir"));
}

} // namespace

class HomeTindakLanjutTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;
    uji::PenjagaHook penjaga;
    int intervalAsli = 0;

    HomeScreen *buka()
    {
        daftarkanHalaman();
        shell.reset(home_screen::aplikasiUtama(sesi()));
        shell->resize(1280, 800);
        shell->show();
        return shell->findChild<HomeScreen *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        pasang();
        intervalAsli = HomeScreen::intervalTimerMs();
    }

    void init()
    {
        siapkan();
        TindakLanjutStore::pulihkanUntukUji();
        jabatan(QStringLiteral("KASIR"));
        server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(kProyek));
        server.jawab(kTim, JawabanUji::json(R"({"status":true,"catatan":[]})"));
    }

    void cleanup()
    {
        shell.reset();
        penjaga.pulihkan();
        Kabar::tersambung = false;
        bereskan();
    }

    // The notes of the store are ready when the page opens, and their refresh is asked for; a
    // session waits for that same refresh at most up to its limit.
    void siapSaatDibuka()
    {
        auto pintu = std::make_shared<uji::PintuUji>();
        server.antri(kTim, JawabanUji::json(R"({"status":true,"catatan":[]})").ditahan(pintu));
        HomeScreen *home = buka();
        QVERIFY(home);
        QVERIFY(home->tlSiap().sah());
        QTRY_VERIFY(home->tlSiap().selesai());
        QVERIFY(home->tlSiap().berhasil());
        QTRY_COMPARE(server.jumlah(kTim), 1);
        QElapsedTimer jam;
        jam.start();
        tunggu(home->segarkanTL(200));
        QVERIFY(jam.elapsed() >= 150);
        QCOMPARE(server.jumlah(kTim), 1);
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
    }

    // The timer's tick refreshes the notes while the stream is down, and not while it is up.
    void timerSaatKabarPutus()
    {
        penjaga.ganti(HomeScreen::intervalTimerMs(), 40);
        HomeScreen *home = buka();
        QTRY_VERIFY(home->tlSiap().selesai());
        Kabar::tersambung = false;
        QTRY_VERIFY(home->segarkanTimer() >= 2);
        QTRY_VERIFY(server.jumlah(kTim) >= 2);

        HomeScreen::intervalTimerMs() = intervalAsli;
        shell.reset();
        home = buka();
        QTRY_VERIFY(home->tlSiap().selesai());
        QVERIFY(uji::tungguJaringanSepi());
        const int sebelum = server.jumlah(kTim);
        Kabar::tersambung = true;
        home->tikTimer();
        QCOMPARE(home->segarkanTimer(), 0);
        Kabar::tersambung = false;
        home->tikTimer();
        QCOMPARE(home->segarkanTimer(), 1);
        QTRY_COMPARE(server.jumlah(kTim), sebelum + 1);
    }

    // Before a session: the refresh is waited for when it answers in time, and left to run on
    // when it takes longer than the limit.
    void segarkanSebelumSesi()
    {
        HomeScreen *home = buka();
        QTRY_VERIFY(home->tlSiap().selesai());
        QVERIFY(uji::tungguJaringanSepi());
        int sebelum = server.jumlah(kTim);
        tunggu(home->segarkanTL());
        QCOMPARE(server.jumlah(kTim), sebelum + 1);

        auto pintu = std::make_shared<uji::PintuUji>();
        server.antri(kTim, JawabanUji::json(R"({"status":true,"catatan":[]})").ditahan(pintu));
        sebelum = server.jumlah(kTim);
        QElapsedTimer jam;
        jam.start();
        tunggu(home->segarkanTL(200));
        QVERIFY(jam.elapsed() >= 150);
        // The refresh is still held at the gate: the wait ended at the limit.
        QCOMPARE(server.jumlah(kTim), sebelum + 1);
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
    }
};

QTEST_MAIN(HomeTindakLanjutTest)
#include "home_tindak_lanjut_test.moc"
