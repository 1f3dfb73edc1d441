// Which pages each demo role of the sandbox finds in the real application: for every account, the
// navigation rail and the home tiles hold the pages it may open and not the pages it may not,
// with the tile's title (and the mortgage page's tile highlighted for the mortgage admin only);
// the master-data hub holds the cards of the master pages it may open, and a page filtered by
// project opens on the home's project.
#include <QTest>

#include <algorithm>

#include "aplikasi_uji.h"
#include "screens/home_screen.h"
#include "screens/master/data_master_screen.h"
#include "screens/master_data_hub_screen.h"
#include "services/auth_service.h"
#include "shell/halaman.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

Q_DECLARE_METATYPE(QList<lotwise::Hal>)

namespace {

// A page the table checks: its home tile's title (empty: not checked), whether the rail is checked
// too, and the account whose tile is highlighted (empty: not checked).
struct HalamanMenu {
    HalamanMenu(Hal h, QString j, bool r = true, QString s = QString())
        : hal(h)
        , judul(std::move(j))
        , rail(r)
        , sorotUntuk(std::move(s))
    {
    }
    Hal hal;
    QString judul;
    bool rail;
    QString sorotUntuk;
};

// The role x page table: the accounts that find the page and those that do not. An account in
// neither list is not checked for that page.
struct BarisMenu {
    HalamanMenu halaman;
    QStringList ada;
    QStringList tidak;
};

const QList<BarisMenu> &tabelMenu()
{
    static const QList<BarisMenu> t = {
        // the cashier, the sales admin and the full-access account
        {{Hal::bookingFee, QStringLiteral("Penerimaan Booking Fee")},
         {QStringLiteral("kasir"), QStringLiteral("penjualan"), QStringLiteral("admin")},
         {QStringLiteral("kpr")}},
        // the roles that make, follow or read contracts
        {{Hal::kontrak, QStringLiteral("Kontrak Penjualan")},
         {QStringLiteral("penjualan"), QStringLiteral("kpr"), QStringLiteral("legal"), QStringLiteral("pm"),
          QStringLiteral("manajer"), QStringLiteral("admin")},
         {QStringLiteral("kasir"), QStringLiteral("marketing"), QStringLiteral("umum")}},
        // the mortgage admin (highlighted), sales, the project manager and the full role
        {{Hal::kpr, QStringLiteral("Proses KPR"), true, QStringLiteral("kpr")},
         {QStringLiteral("kpr"), QStringLiteral("marketing"), QStringLiteral("pm"), QStringLiteral("manajer"),
          QStringLiteral("admin")},
         {QStringLiteral("kasir"), QStringLiteral("legal"), QStringLiteral("umum")}},
        // the cashier and the full-access account
        {{Hal::kwitansiLain, QStringLiteral("Kwitansi Lain-lain")},
         {QStringLiteral("kasir"), QStringLiteral("admin")},
         {QStringLiteral("marketing"), QStringLiteral("kpr")}},
        // the legal staff, the project manager and the full role
        {{Hal::legal, QString()},
         {QStringLiteral("legal"), QStringLiteral("pm"), QStringLiteral("manajer"), QStringLiteral("admin")},
         {QStringLiteral("kasir")}},
        // the sales administration and the full role (manager and IT)
        {{Hal::pembatalan, QStringLiteral("Pembatalan")},
         {QStringLiteral("penjualan"), QStringLiteral("manajer"), QStringLiteral("admin")},
         {QStringLiteral("kasir"), QStringLiteral("marketing"), QStringLiteral("kpr"), QStringLiteral("legal"),
          QStringLiteral("pm"), QStringLiteral("umum")}},
        // the cashier and the full-access account
        {{Hal::bayar, QStringLiteral("Pembayaran Konsumen")},
         {QStringLiteral("kasir"), QStringLiteral("admin")},
         {QStringLiteral("marketing"), QStringLiteral("kpr")}},
        {{Hal::titipan, QStringLiteral("Pembayaran Titipan")},
         {QStringLiteral("kasir"), QStringLiteral("admin")},
         {QStringLiteral("marketing"), QStringLiteral("kpr")}},
        // the project manager, the manager and the full role
        {{Hal::teknik, QString()},
         {QStringLiteral("pm"), QStringLiteral("manajer"), QStringLiteral("admin")},
         {QStringLiteral("kasir")}},
        // the roles that may look at the unit stock (its home tile only)
        {{Hal::unit, QString(), false},
         {QStringLiteral("kasir"), QStringLiteral("penjualan"), QStringLiteral("marketing"), QStringLiteral("pm"),
          QStringLiteral("manajer"), QStringLiteral("admin")},
         {QStringLiteral("legal")}},
    };
    return t;
}

} // namespace

class MenuPeranE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }
    void cleanup() { tutupAplikasi(); }

    void menuTiapAkun_data()
    {
        QTest::addColumn<QString>("akun");
        QStringList akun;
        for (const BarisMenu &b : tabelMenu())
            for (const QString &a : b.ada + b.tidak)
                if (!akun.contains(a))
                    akun.append(a);
        for (const QString &a : std::as_const(akun))
            QTest::newRow(qPrintable(a)) << a;
    }
    void menuTiapAkun()
    {
        QFETCH(QString, akun);
        ShellHost *sh = bukaAplikasi(masuk(akun));
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QTRY_VERIFY(sh->rail()->halamanMenu().size() > 1);
        for (const BarisMenu &b : tabelMenu()) {
            if (!b.ada.contains(akun) && !b.tidak.contains(akun))
                continue;
            const bool ada = b.ada.contains(akun);
            const HalamanMenu &h = b.halaman;
            const QByteArray nama = QByteArray::number(int(h.hal)) + ' ' + h.judul.toUtf8();
            if (h.rail)
                QTRY_COMPARE_WITH_TIMEOUT(sh->rail()->halamanMenu().contains(h.hal), ada, 3000);
            const QList<MenuBeranda> menu = home->menu();
            const auto ubin =
                std::find_if(menu.begin(), menu.end(), [&](const MenuBeranda &m) { return m.hal == h.hal; });
            QVERIFY2((ubin != menu.end()) == ada, nama.constData());
            if (h.judul.isEmpty())
                continue;
            QVERIFY2(std::any_of(menu.begin(), menu.end(), [&](const MenuBeranda &m) { return m.judul == h.judul; }) ==
                         ada,
                     nama.constData());
            if (ada) {
                QCOMPARE(ubin->judul, h.judul);
                if (!h.sorotUntuk.isEmpty())
                    QCOMPARE(ubin->sorot, akun == h.sorotUntuk);
            }
        }
    }

    // The hub's cards of the people, project and budget pages: all of them for the manager and
    // the administrator, only the customers for the sales admin, none for the cashier. A card
    // shows once its page is registered; the budget items always are. A page filtered by
    // project opens on the home's project.
    void hubTiapAkun_data()
    {
        QTest::addColumn<QString>("akun");
        QTest::addColumn<QList<Hal>>("kartu");
        const QList<Hal> semua{Hal::proyek,  Hal::konsumen, Hal::supplier,  Hal::marketing, Hal::karyawan,
                               Hal::jabatan, Hal::pejabat,  Hal::pekerjaan, Hal::rab};
        QTest::newRow("admin") << "admin" << semua;
        QTest::newRow("manajer") << "manajer" << semua;
        QTest::newRow("penjualan") << "penjualan" << QList<Hal>{Hal::konsumen};
        QTest::newRow("kasir") << "kasir" << QList<Hal>{};
    }
    void hubTiapAkun()
    {
        QFETCH(QString, akun);
        QFETCH(QList<Hal>, kartu);
        const QString proyekBeranda = QStringLiteral("14");
        ShellHost *sh = bukaAplikasi(masuk(akun), proyekBeranda);
        QVERIFY(uji::tungguBeranda(sh));
        QVERIFY(RegistriHal::ada(Hal::rab));
        ItemLaci *item = sh->laci()->item(Hal::masterData);
        QVERIFY(item);
        item->klik();
        QVERIFY(tungguSampai([&] { return sh->findChild<MasterDataHubScreen *>() != nullptr; }, 20000));
        const auto kartuDi = [&](Hal h) {
            const QWidget *k = sh->findChild<QWidget *>(QStringLiteral("masterData.kartu.") + hal::kunci(h));
            return k && k->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(kartuDi(Hal::unit), 20000);
        for (Hal h : {Hal::proyek, Hal::konsumen, Hal::supplier, Hal::marketing, Hal::karyawan, Hal::jabatan,
                      Hal::pejabat, Hal::pekerjaan, Hal::rab})
            QVERIFY2(kartuDi(h) == (kartu.contains(h) && RegistriHal::ada(h)), qPrintable(hal::kunci(h)));

        for (Hal h : {Hal::pekerjaan, Hal::supplier, Hal::konsumen}) {
            if (!kartuDi(h))
                continue;
            QTest::mouseClick(sh->findChild<QWidget *>(QStringLiteral("masterData.kartu.") + hal::kunci(h)),
                              Qt::LeftButton);
            DataMasterScreen *layar = nullptr;
            QVERIFY(tungguSampai(
                [&] {
                    layar = sh->findChild<DataMasterScreen *>();
                    return layar && sh->halamanSekarang() == std::optional<Hal>(h);
                },
                20000));
            QCOMPARE(layar->proyek(), std::optional<QString>(proyekBeranda));
            // The drawer knows the page once the shell has redrawn for it (the next turn).
            uji::tenang();
            sh->laci()->item(Hal::masterData)->klik();
            QVERIFY(tungguSampai([&] { return kartuDi(h); }, 20000));
        }
    }
};

QTEST_MAIN(MenuPeranE2eTest)
#include "menu_peran_e2e_test.moc"
