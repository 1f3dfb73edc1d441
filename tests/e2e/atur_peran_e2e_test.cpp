// The role settings page in the real application: offered to the IT account and opened from
// the shell, saved there so that this machine's menus follow at once; not offered to the
// manager, who reads "Khusus IT" when it is opened anyway.
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/home_screen.h"
#include "screens/peran/atur_peran_screen.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::tunggu;

class AturPeranE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    AturPeranScreen *bukaHalaman(ShellHost *sh)
    {
        tunggu(sh->ke(sh, Hal::atur));
        KontenShell *b = sh->bingkaiAtas();
        if (!b || b->hal() != Hal::atur)
            return nullptr;
        auto *layar = qobject_cast<AturPeranScreen *>(b->isi());
        if (!layar || !uji::tungguSampai([&] { return layar->siap() || layar->tertutup(); }, 20000))
            return nullptr;
        return layar;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }
    void cleanup() { tutupAplikasi(); }

    void itMembukaDanMenyimpan()
    {
        const UserSession s = masuk(QStringLiteral("admin"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        QTRY_VERIFY_WITH_TIMEOUT(nav::halAdmin(s).contains(Hal::atur), 10000);
        AturPeranScreen *layar = bukaHalaman(sh);
        QVERIFY(layar);
        QVERIFY(!layar->tertutup());

        // The full role loses the mortgage page: the admin's own rail follows the save.
        QTRY_VERIFY_WITH_TIMEOUT(sh->rail()->halamanMenu().contains(Hal::kpr), 5000);
        layar->pilihPeran(Peran::lengkap);
        layar->setMenu(Hal::kpr, false);
        layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->klik();
        QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi"))));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->dirty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!sh->rail()->halamanMenu().contains(Hal::kpr), 1000);

        // and back, so that the other cases see the seed's menus
        layar->setMenu(Hal::kpr, true);
        layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->klik();
        QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi"))));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->dirty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(sh->rail()->halamanMenu().contains(Hal::kpr), 1000);
    }

    void manajerTertutup()
    {
        const UserSession s = masuk(QStringLiteral("manajer"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        QVERIFY(!nav::halAdmin(s).contains(Hal::atur));
        AturPeranScreen *layar = bukaHalaman(sh);
        QVERIFY(layar);
        QVERIFY(layar->tertutup());
    }
};

QTEST_MAIN(AturPeranE2eTest)
#include "atur_peran_e2e_test.moc"
