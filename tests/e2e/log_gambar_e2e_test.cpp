// Pictures of the activity-log page (LOTWISE_GAMBAR): the real application against the real
// sandbox, signed in as the administrator: the project grid, an open project's days, the detail
// dialog and the export question, a search that matches nothing, an empty range and a failed read;
// and the page for the cashier ("Khusus IT"); wide and narrow, light and dark.
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "screens/laporan/log_aktivitas_screen.h"
#include "services/galat.h"
#include "shell/shell.h"
#include "shell/shell_akun.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;

// Drives the running application through the activity-log page and saves a PNG at each stop, for
// two window sizes in two themes. One long test walks the states in a fixed order on a single
// page: real entries first, then the search, then replaced readers for the empty and the failed
// range. The reader is a static hook shared by the whole process, so it has to be put back before
// the next lap and after a failure. The file name suffix in akhir ties every picture to its lap.
class LogGambarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    QString folder;
    QString akhir;

    // Moves the pointer to the bottom left corner so that no hover effect is drawn, then waits for
    // network and animations to settle. DrawChildren leaves out the window's own background, which
    // is why the pixmap is first filled with the theme's page colour. Returns false when settling
    // times out or the file cannot be written.
    bool simpan(QWidget *akar, const QString &nama)
    {
        QTest::mouseMove(akar, QPoint(2, akar->height() - 2));
        if (!uji::tungguJaringanSepi() || !uji::tungguGerakDiam(akar))
            return false;
        QPixmap p(akar->size());
        p.fill(Tok::aktif().latarHalaman);
        akar->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        return p.save(folder + QStringLiteral("/log_gambar_%1_%2.png").arg(nama, akhir));
    }

    LogAktivitasScreen *bukaLog()
    {
        PilAkun *akun = shell->barAtas()->akun();
        if (!uji::tungguSampai([&] { return akun->nilaiMenu().contains(QStringLiteral("log")); }, 20000))
            return nullptr;
        akun->jalankan(QStringLiteral("log"));
        LogAktivitasScreen *l = nullptr;
        // The condition also assigns l: while the page does not exist the null pointer ends the
        // test early, and afterwards the first read must have been counted.
        if (!uji::tungguSampai([&] { return (l = shell->findChild<LogAktivitasScreen *>()) && l->jumlahBaca() >= 1; },
                               30000))
            return nullptr;
        return l;
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = uji::folderGambar();
        // A skip here leaves out the test functions too, so without a folder no application is
        // started.
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
    }

    void cleanup()
    {
        // A failed QVERIFY leaves gambar() at once, perhaps with a replaced reader still
        // installed; cleanup() runs even then and restores the real one.
        LogAktivitasScreen::bacaLog() = [](UserSession s, QDate d, QDate t) {
            return LogAktivitas::ambil(std::move(s), d, t);
        };
        tutupAplikasi();
    }

    void gambar()
    {
        const UserSession admin = masuk(QStringLiteral("admin"));
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        for (bool gelap : {false, true}) {
            for (const QSize ukuran : {QSize(1920, 1080), QSize(600, 1000)}) {
                uji::terapkanTema(gelap);
                // Gives for example "1920_terang" or "600_gelap", so the grid picture becomes
                // log_gambar_grid_1920_terang.png and laps do not overwrite each other.
                akhir =
                    QString::number(ukuran.width()) + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));
                bukaAplikasi(admin, QString(), ukuran);
                QVERIFY(uji::tungguBeranda(shell.get()));
                LogAktivitasScreen *l = bukaLog();
                QVERIFY(l);
                l->pilihRentang(RentangLog::tujuh);
                // Opening the page was read one and the new range is read two; waiting for the
                // count as well keeps the finished first read from passing as the second.
                QVERIFY(uji::tungguSampai([&] { return l->jumlahBaca() >= 2 && !l->memuat(); }, 30000));
                QVERIFY(simpan(shell.get(), QStringLiteral("grid")));

                // The busiest project's days.
                const GrupProyek &g = l->hasil().grup.at(l->hasil().urutanGrid.first());
                l->bukaProyek(g.kunci);
                QVERIFY(l->daftarHari());
                QVERIFY(simpan(shell.get(), QStringLiteral("proyek")));
                l->rincian(l->tampil().first());
                QTRY_VERIFY(shell->findChild<KerangkaDialog *>(QStringLiteral("log.rincian")));
                QVERIFY(simpan(shell.get(), QStringLiteral("rincian")));
                shell->findChild<KerangkaDialog *>(QStringLiteral("log.rincian"))
                    ->findChild<Tombol *>(QStringLiteral("log.rincian.tutup"))
                    ->klik();
                // The dialog must be gone before the next step, or it would still be in the
                // following pictures.
                QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("log.rincian")));
                l->tutupProyek();

                l->eksporPdf();
                QTRY_VERIFY(shell->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor")));
                QVERIFY(simpan(shell.get(), QStringLiteral("ekspor")));
                shell->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor"))
                    ->findChild<Tombol *>(QStringLiteral("log.ekspor.batal"))
                    ->klik();
                QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor")));

                l->setCari(QStringLiteral("tidak ada yang seperti ini"));
                QVERIFY(simpan(shell.get(), QStringLiteral("tidak_cocok")));
                l->setCari(QString());

                LogAktivitasScreen::bacaLog() = [](UserSession, QDate, QDate) -> QCoro::Task<QList<EntriLog>> {
                    co_return QList<EntriLog>{};
                };
                l->segarkan();
                QVERIFY(uji::tungguSampai([&] { return !l->memuat(); }, 30000));
                QVERIFY(simpan(shell.get(), QStringLiteral("kosong")));
                LogAktivitasScreen::bacaLog() = [](UserSession, QDate, QDate) -> QCoro::Task<QList<EntriLog>> {
                    throw ApiException(QStringLiteral("Gagal memuat log (HTTP 500)."));
                    // Never reached, but a co_return makes the lambda a coroutine: the exception
                    // is then stored in the task and reaches the page when it awaits the read, not
                    // at the call itself.
                    co_return QList<EntriLog>{};
                };
                l->segarkan();
                QVERIFY(uji::tungguSampai([&] { return !l->memuat(); }, 30000));
                QVERIFY(simpan(shell.get(), QStringLiteral("gagal")));
                tutupAplikasi();
                // The next lap needs real entries again, since it takes the first project of the
                // grid and the first entry shown.
                LogAktivitasScreen::bacaLog() = [](UserSession s, QDate d, QDate t) {
                    return LogAktivitas::ambil(std::move(s), d, t);
                };

                // This page stands alone, without a shell around it, so it gets its size here and
                // is owned by the pointer until the lap ends.
                std::unique_ptr<KontenShell> k(LogAktivitasScreen::halaman(kasir));
                k->resize(ukuran);
                k->show();
                auto *lk = qobject_cast<LogAktivitasScreen *>(k->isi());
                QTRY_VERIFY_WITH_TIMEOUT(lk->jabatanSiap(), 20000);
                QVERIFY(simpan(k.get(), QStringLiteral("khusus_it")));
            }
        }
    }
};

QTEST_MAIN(LogGambarE2eTest)
#include "log_gambar_e2e_test.moc"
