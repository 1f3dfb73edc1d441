// Every list page, opened from its home tile by the demo account of the role that works on it, in
// the real application against the sandbox: it opens, its reads answer without a failure panel,
// and it is drawn wide and narrow. With LOTWISE_GAMBAR the two pictures of each page are written
// there ("tur_<page>_lebar.png", "tur_<page>_sempit.png") to compare by eye across a change.
#include <QPixmap>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "screens/home_screen.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"

using namespace lotwise;

Q_DECLARE_METATYPE(lotwise::Hal)

namespace {

// The page's widget under the shell once it is the page shown.
QWidget *halamanTampil(ShellHost *sh)
{
    for (KontenShell *k : sh->findChildren<KontenShell *>())
        if (k->isVisible())
            return k;
    return nullptr;
}

// A loading layer of the page that still covers it.
bool masihMemuat(QWidget *halaman)
{
    for (const LapisanMuat *l : halaman->findChildren<LapisanMuat *>())
        if (l->isVisible() && l->sibuk())
            return true;
    return false;
}

} // namespace

class TurHalamanE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }
    void cleanup() { tutupAplikasi(); }

    void tiapHalaman_data()
    {
        QTest::addColumn<Hal>("hal");
        QTest::addColumn<QString>("akun");
        QTest::newRow("booking") << Hal::booking << QStringLiteral("penjualan");
        QTest::newRow("kontrak") << Hal::kontrak << QStringLiteral("penjualan");
        QTest::newRow("pembatalan") << Hal::pembatalan << QStringLiteral("penjualan");
        QTest::newRow("bookingfee") << Hal::bookingFee << QStringLiteral("kasir");
        QTest::newRow("bayar") << Hal::bayar << QStringLiteral("kasir");
        QTest::newRow("titipan") << Hal::titipan << QStringLiteral("kasir");
        QTest::newRow("kwitansilain") << Hal::kwitansiLain << QStringLiteral("kasir");
        QTest::newRow("kpr") << Hal::kpr << QStringLiteral("kpr");
        QTest::newRow("legal") << Hal::legal << QStringLiteral("legal");
        QTest::newRow("unit") << Hal::unit << QStringLiteral("marketing");
        QTest::newRow("teknik") << Hal::teknik << QStringLiteral("pm");
    }
    void tiapHalaman()
    {
        QFETCH(Hal, hal);
        QFETCH(QString, akun);
        const QString folder = uji::folderGambar();
        ShellHost *sh = bukaAplikasi(masuk(akun), QString(), QSize(1280, 800));
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, hal)));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(hal));
        QWidget *halaman = nullptr;
        QTRY_VERIFY((halaman = halamanTampil(sh)));
        QVERIFY(uji::tungguJaringanSepi());
        QTRY_VERIFY(!masihMemuat(halaman));
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        for (const auto &[lebar, ukuran] : {std::pair{QStringLiteral("lebar"), QSize(1280, 800)},
                                            std::pair{QStringLiteral("sempit"), QSize(600, 900)}}) {
            sh->resize(ukuran);
            // The pointer rests in a corner, so that no row shows its hover.
            QTest::mouseMove(sh, QPoint(2, ukuran.height() - 2));
            QVERIFY(uji::tungguJaringanSepi());
            QVERIFY(uji::tungguGerakDiam(sh));
            // A narrow window may build the page anew: it is the page shown all the same.
            QCOMPARE(sh->halamanSekarang(), std::optional<Hal>(hal));
            QTRY_VERIFY((halaman = halamanTampil(sh)));
            QTRY_VERIFY(!masihMemuat(halaman));
            if (!folder.isEmpty()) {
                // The host is drawn over the page colour, as the main window lays it under the host.
                QPixmap gambar(sh->size());
                gambar.fill(Tok::aktif().latarHalaman);
                sh->render(&gambar, QPoint(), QRegion(), QWidget::DrawChildren);
                QVERIFY(gambar.save(folder + QStringLiteral("/tur_%1_%2.png").arg(nama, lebar)));
            }
        }
    }
};

QTEST_MAIN(TurHalamanE2eTest)
#include "tur_halaman_e2e_test.moc"
