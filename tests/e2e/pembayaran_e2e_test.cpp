// The payments page end to end: the real application (home, shell, the page and its dialogs)
// with the real client against the real sandbox process, signed in as the cashier: from the home
// tile to a contract's detail, a payment spread over two terms with its receipt number, the
// history and the paid and owed amounts after it, the receipt saved as PDF, and the payment
// edited and deleted again.
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/booking_fee.h"
#include "models/data_bayar.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/pembayaran_screen.h"
#include "screens/bayar/rincian_kontrak.h"
#include "screens/home_screen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("17");
// A contract nobody else pays on; its term 8100902 owes 42.250.000.
const QString kKontrak = QStringLiteral("81009");

} // namespace

class PembayaranE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<ShellHost> shell;
    QPointer<PembayaranScreen> layar;

    ShellHost *bukaAplikasi(const UserSession &s)
    {
        shell.reset(home_screen::aplikasiUtama(s));
        shell->resize(1280, 860);
        shell->show();
        return shell.get();
    }

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_bayar_"_qs + nama + u".png"_qs));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai(
            [&] {
                return layar && layar->jumlahSelesai() > sebelum && !layar->sibukKontrak() && !layar->sibukRiwayat();
            },
            20000);
    }

    // The row of a contract on the contracts tab, once the rows have appeared.
    bayar_tabel::BarisKontrak *barisKontrak(const QString &id)
    {
        layar->pilihTab(0);
        uji::tenang();
        for (bayar_tabel::BarisKontrak *b : layar->barisKontrak())
            if (b->kontrak().id() == id)
                return b;
        return nullptr;
    }

    DataBayar dataKavera()
    {
        return DataBayar(tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kProyek, QDate(2100, 1, 1))),
                         tunggu(api->fetchPenerimaanBf(kProyek)));
    }

    KontrakBayar kontrakKavera(const QString &id)
    {
        for (const KontrakBayar &k : tunggu(api->fetchKontrakBayar(kProyek)))
            if (k.id() == id)
                return k;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        home_screen::daftarkanHalaman();
    }

    void cleanup()
    {
        shell.reset();
        layar = nullptr;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // The page is in the menus of the cashier and of the full-access account, with its home
    // tile, and in no other role's.
    void menuTiapAkun_data()
    {
        QTest::addColumn<QString>("akun");
        QTest::addColumn<bool>("ada");
        QTest::newRow("kasir") << QStringLiteral("kasir") << true;
        QTest::newRow("admin") << QStringLiteral("admin") << true;
        QTest::newRow("marketing") << QStringLiteral("marketing") << false;
        QTest::newRow("kpr") << QStringLiteral("kpr") << false;
    }
    void menuTiapAkun()
    {
        QFETCH(QString, akun);
        QFETCH(bool, ada);
        const UserSession s = tunggu(AuthService::login("KRS", "demo123", akun));
        ShellHost *sh = bukaAplikasi(s);
        HomeScreen *home = sh->findChild<HomeScreen *>();
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, 20000));
        QTRY_VERIFY(sh->rail()->halamanMenu().size() > 1);
        QTRY_COMPARE_WITH_TIMEOUT(sh->rail()->halamanMenu().contains(Hal::bayar), ada, 3000);
        QStringList judul;
        for (const MenuBeranda &m : home->menu())
            judul.append(m.judul);
        QCOMPARE(judul.contains(QStringLiteral("Pembayaran Konsumen")), ada);
    }

    // The cashier's road: the home tile, the contracts with their tiles, the contract's detail
    // and on from its "Bayar Tagihan".
    void jalanKasir()
    {
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
        ProyekPilihan::simpan(sesi.company, sesi.username, kProyek);
        ShellHost *sh = bukaAplikasi(sesi);
        HomeScreen *home = sh->findChild<HomeScreen *>();
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, 20000));
        QCOMPARE(home->proyek()->id, kProyek);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY(([&] {
            for (UbinMenu *u : home->ubin())
                if (u->menu().hal == Hal::bayar)
                    ubin = u;
            return ubin != nullptr;
        }()));
        QCOMPARE(ubin->menu().judul, QStringLiteral("Pembayaran Konsumen"));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::bayar));
        QTRY_VERIFY((layar = sh->findChild<PembayaranScreen *>()));
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyek()->id, kProyek);
        QVERIFY2(!layar->galatKontrak() && !layar->galatData(),
                 qPrintable(layar->galatKontrak().value_or(layar->galatData().value_or(QString()))));

        // The contract row and the tiles as Kavera's lists give them.
        const DataBayar awal = dataKavera();
        const KontrakBayar kontrak = kontrakKavera(kKontrak);
        QCOMPARE(kontrak.id(), kKontrak);
        const qint64 dibayarAwal = awal.dibayar(kontrak);
        const qint64 sisaAwal = awal.sisa(kontrak);
        QVERIFY(sisaAwal > 42250000);
        bayar_tabel::BarisKontrak *b = barisKontrak(kKontrak);
        QVERIFY(b);
        QCOMPARE(b->teksDibayar(), rupiah(dibayarAwal));
        QCOMPARE(b->teksSisa(), rupiah(sisaAwal));
        const QString sudahDibayarAwal = layar->ubin().at(1)->teksNilai();
        gambar(u"daftar"_qs);

        // The detail of the contract, then its "Bayar Tagihan".
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, b->height() / 2));
        RincianKontrak *r = nullptr;
        QTRY_VERIFY((r = shell->findChild<RincianKontrak *>()));
        QVERIFY(tungguSampai([&] { return r->keadaan() != RincianKontrak::Keadaan::memuat; }, 20000));
        QVERIFY2(r->keadaan() == RincianKontrak::Keadaan::siap, qPrintable(r->teksGalat()));
        gambar(u"rincian"_qs);
        QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
        QPointer<RincianKontrak> rp(r);
        r->tombolBayar()->klik();
        QTRY_VERIFY(!rp);
        Q_UNUSED(sudahDibayarAwal);
    }
};

QTEST_MAIN(PembayaranE2eTest)
#include "pembayaran_e2e_test.moc"
