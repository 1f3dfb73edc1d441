// Pictures of the reports (LOTWISE_GAMBAR): the real application against the real sandbox,
// signed in as the project manager: the home with its team report card, the team report page and
// a section dialog, the monthly sales recap and a month's transactions, the unit monitoring report
// with its column menu and the legal papers, and the failure panels once the sandbox has stopped;
// wide and narrow, light and dark.
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/home_screen.h"
#include "screens/laporan/dialog_transaksi.h"
#include "screens/laporan/laporan_mikro_screen.h"
#include "screens/laporan/laporan_tim_screen.h"
#include "screens/laporan/rekap_penjualan_screen.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kolom_unit_parts.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_geser.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

// Walks one signed-in session through the report pages and saves a picture at each settled state.
// Most checks only confirm that a page got there; the content of the pictures is not compared. Qt
// Test runs the slots in declared order, and gagal() has to stay behind gambar() because it stops
// the sandbox that gambar() reads from.
class LaporanGambarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession pm;
    QString folder;
    // Ending of the picture names, width plus theme, such as "600_gelap". Each pass sets it before
    // its first simpan(); otherwise one pass would overwrite the pictures of another.
    QString akhir;

    // Saves `w`, or the whole shell when it is null, and returns false when the page does not
    // settle or the file cannot be written. Callers wrap it in QVERIFY, so a missing picture ends
    // the test function.
    bool simpan(const QString &nama, QWidget *w = nullptr)
    {
        // The pointer is parked in the bottom left corner so that no hover effect stays in the
        // picture. This comes before the wait, which then also covers an effect fading out.
        QTest::mouseMove(shell.get(), QPoint(2, shell->height() - 2));
        if (!uji::tungguJaringanSepi() || !uji::tungguGerakDiam(shell.get()))
            return false;
        QWidget *sumber = w ? w : shell.get();
        QPixmap p(sumber->size());
        // A new QPixmap holds undefined pixels, and DrawChildren alone leaves out the widget's own
        // window background, so the page colour is laid down first.
        p.fill(Tok::aktif().latarHalaman);
        sumber->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        return p.save(folder + QStringLiteral("/%1_%2.png").arg(nama, akhir));
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = uji::folderGambar();
        // QSKIP here skips the test functions too and returns before the sandbox is started.
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        pm = masuk(QStringLiteral("pm"));
    }
    // Also runs when a QVERIFY has left a test function early, so a failed pass does not leave its
    // application open.
    void cleanup() { tutupAplikasi(); }

    void gambar()
    {
        // Four passes, two themes by two widths. The theme is applied before the application
        // opens, and each pass closes its own shell, so findChild cannot return a page from the
        // pass before.
        for (bool gelap : {false, true}) {
            for (const QSize ukuran : {QSize(1600, 1000), QSize(600, 1000)}) {
                uji::terapkanTema(gelap);
                akhir =
                    QString::number(ukuran.width()) + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));
                ShellHost *sh = bukaAplikasi(pm, QStringLiteral("17"), ukuran);
                HomeScreen *home = uji::tungguBeranda(sh);
                QVERIFY(home);
                KartuLaporanTim *kartu = nullptr;
                QVERIFY(tungguSampai(
                    [&] {
                        kartu = home->kartuLaporanTim();
                        // Sections are required as well as the end of loading: a load that ended
                        // without them runs into the timeout instead of being pictured.
                        return kartu && !kartu->keadaan().memuat && kartu->keadaan().bagian;
                    },
                    30000));
                QVERIFY(simpan(QStringLiteral("beranda_pm")));
                QVERIFY(simpan(QStringLiteral("kartu_laporan_tim"), kartu));

                // The team report and the dialog of its late files.
                QTest::mouseClick(kartu->tombolBuka(), Qt::LeftButton);
                QPointer<LaporanTimScreen> tim;
                QVERIFY(tungguSampai(
                    [&] {
                        tim = sh->findChild<LaporanTimScreen *>();
                        // Not loading is not enough, as it could also hold before the first load
                        // begins; the finished count must have moved too.
                        return tim && tim->jumlahSelesai() > 0 && !tim->memuat();
                    },
                    30000));
                QVERIFY(simpan(QStringLiteral("laporan_tim")));
                // bukaBagian() takes a position in bagian(), so the section is looked up by its
                // title: were it third, `telat` would stop at 2.
                int telat = 0;
                while (telat < tim->bagian()->size() && tim->bagian()->at(telat).judul != u"KPR terlambat")
                    ++telat;
                // The task is kept and not awaited here, because the dialog must be pictured while
                // open. It is awaited after tutup(), so it has ended before the next page is
                // pushed.
                QCoro::Task<void> dialog = tim->bukaBagian(telat);
                QVERIFY(tungguSampai([&] { return tim->dialogBagian() && tim->dialogBagian()->isVisible(); }));
                QVERIFY(simpan(QStringLiteral("laporan_tim_dialog")));
                tim->dialogBagian()->dialog()->tutup();
                uji::tunggu(std::move(dialog));

                // The sales recap of Taman Sentosa, every year, and a month's bookings.
                sh->dorong(RekapPenjualanScreen::halaman(pm, QStringLiteral("14")));
                QPointer<RekapPenjualanScreen> rekap;
                QVERIFY(tungguSampai(
                    [&] {
                        rekap = sh->findChild<RekapPenjualanScreen *>();
                        return rekap && rekap->jumlahSelesai() > 0 && !rekap->memuat();
                    },
                    30000));
                rekap->pilihTahun(std::nullopt);
                QVERIFY(simpan(QStringLiteral("rekap_penjualan")));
                // Opens the first row whose second cell can be tapped, passing over rows without a
                // handler. The break keeps it to a single dialog.
                for (const QList<SelTabel> &b : rekap->tabel()->baris())
                    if (b.at(1).onTap) {
                        b.at(1).onTap();
                        break;
                    }
                DialogTransaksi *d = nullptr;
                QVERIFY(tungguSampai(
                    [&] { return (d = shell->findChild<DialogTransaksi *>()) && d->isVisible() && !d->memuat(); }));
                QVERIFY(simpan(QStringLiteral("rekap_transaksi")));
                d->dialog()->tutup();
                // Either outcome counts as closed: the dialog destroyed, or still a child of the
                // shell but hidden.
                QTRY_VERIFY(!shell->findChild<DialogTransaksi *>() ||
                            !shell->findChild<DialogTransaksi *>()->isVisible());

                // The unit monitoring report of Griya Asri: Mikro with every unit, its column menu,
                // then Akad with the legal papers.
                sh->dorong(LaporanMikroScreen::halaman(pm, QStringLiteral("11")));
                QPointer<LaporanMikroScreen> mikro;
                QVERIFY(tungguSampai(
                    [&] {
                        mikro = sh->findChild<LaporanMikroScreen *>();
                        return mikro && mikro->jumlahSelesai() > 0 && !mikro->memuat();
                    },
                    30000));
                // Mikro opens with progress bounds of 80 and 100. Emptying the lower one lets in
                // units below 80, such as one at 45.
                mikro->setProgMin(QString());
                QVERIFY(simpan(QStringLiteral("mikro")));
                // 1 << 20 is 1048576, an offset far beyond the table's width, so the right end is
                // asked for without measuring it.
                mikro->tabel()->setGulir(1 << 20);
                QVERIFY(simpan(QStringLiteral("mikro_kanan")));
                // Scrolled back first, so the column menu is pictured over the left end of the
                // table.
                mikro->tabel()->setGulir(0);
                mikro->menuKolom()->buka();
                QVERIFY(simpan(QStringLiteral("mikro_kolom")));
                mikro->menuKolom()->tutup();
                mikro->pilihMode(ModeLaporan::akad);
                mikro->setLegal(true);
                QVERIFY(simpan(QStringLiteral("mikro_akad_legal")));
                // The legal papers at the right end of the table.
                mikro->tabel()->setGulir(1 << 20);
                QVERIFY(simpan(QStringLiteral("mikro_akad_legal_kanan")));
                tutupAplikasi();
            }
        }
    }

    // Last: the failure panels, with the sandbox stopped, on projects never read.
    void gagal()
    {
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            akhir = QStringLiteral("1600") + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));
            // Only the light pass, which runs first, does this: it reaches the home once while the
            // sandbox still answers, then stops it. Every later opening, the dark pass included,
            // has no server behind it.
            if (!gelap) {
                ShellHost *sh = bukaAplikasi(pm, QStringLiteral("17"), QSize(1600, 1000));
                QVERIFY(uji::tungguBeranda(sh));
                tutupAplikasi();
                sandbox.berhenti();
            }
            ShellHost *sh = bukaAplikasi(pm, QStringLiteral("17"), QSize(1600, 1000));
            QVERIFY(uji::tungguBeranda(sh, 30000));
            // gambar() read the team report of 17, the recap of 14 and the unit report of 11. The
            // projects here differ from those for each page, and the team and unit reports also
            // change between the two passes.
            sh->dorong(LaporanTimScreen::halaman(pm, gelap ? QStringLiteral("11") : QStringLiteral("14")));
            QPointer<LaporanTimScreen> tim;
            QVERIFY(tungguSampai(
                [&] {
                    tim = sh->findChild<LaporanTimScreen *>();
                    // Waits for the panel itself, since a finished load would not tell failure
                    // from success.
                    return tim && tim->pesan();
                },
                60000));
            QVERIFY(simpan(QStringLiteral("laporan_tim_gagal")));
            sh->dorong(RekapPenjualanScreen::halaman(pm, QStringLiteral("11")));
            QPointer<RekapPenjualanScreen> rekap;
            QVERIFY(tungguSampai(
                [&] {
                    rekap = sh->findChild<RekapPenjualanScreen *>();
                    return rekap && rekap->pesan();
                },
                60000));
            QVERIFY(simpan(QStringLiteral("rekap_penjualan_gagal")));
            sh->dorong(LaporanMikroScreen::halaman(pm, gelap ? QStringLiteral("17") : QStringLiteral("14")));
            QPointer<LaporanMikroScreen> mikro;
            QVERIFY(tungguSampai(
                [&] {
                    mikro = sh->findChild<LaporanMikroScreen *>();
                    return mikro && mikro->pesan();
                },
                60000));
            QVERIFY(simpan(QStringLiteral("mikro_gagal")));
            tutupAplikasi();
        }
    }
};

QTEST_MAIN(LaporanGambarE2eTest)
#include "laporan_gambar_e2e_test.moc"
