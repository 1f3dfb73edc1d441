// Pictures of the end-of-day recap (LOTWISE_GAMBAR): the real application against the real
// sandbox, signed in as the cashier: today's rows of Griya Asri Residence with an attachment, the
// edit dialog, the export dialog, a day without receipts and the failure panel; wide and narrow,
// light and dark.
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/home_screen.h"
#include "screens/laporan/rekap_harian_screen.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

// Opens the application anew for each mix of theme and window size and saves five pictures per
// round: 2 themes × 2 sizes × 5 states give 20 files. A picture that can't be written fails the
// test, but what it shows is not compared with anything.
class RekapHarianGambarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    QString folder;
    // The tail of the file name, set at the top of each round: width, then theme, as in
    // "1920_terang" or "600_gelap".
    QString akhir;
    QPointer<RekapHarianScreen> layar;
    uji::PenjagaHook penjaga;
    // The answer of the replaced file picker. The hook reads it when it is called, so the list may
    // be filled after the hook is set.
    QStringList berkas;

    bool simpan(const QString &nama)
    {
        // Parks the pointer in the bottom left corner, so that no hover state from the last click
        // gets into the picture.
        QTest::mouseMove(shell.get(), QPoint(2, shell->height() - 2));
        if (!uji::tungguJaringanSepi() || !uji::tungguGerakDiam(shell.get()))
            return false;
        QPixmap p(shell->size());
        // A new pixmap has undefined content, and DrawChildren alone leaves out the shell's own
        // background; without the fill, gaps between the children would show noise.
        p.fill(Tok::aktif().latarHalaman);
        shell->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        return p.save(folder + QStringLiteral("/rekap_harian_%1_%2.png").arg(nama, akhir));
    }

    bool tungguMuat(int sebelum)
    {
        // Waits for a load newer than the count given. Read that count before starting the load,
        // or a quick one may already be in it and the wait runs out after 30 seconds.
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 30000);
    }

    KerangkaDialog *dialog(const QString &nama)
    {
        KerangkaDialog *d = nullptr;
        const bool ada =
            tungguSampai([&] { return (d = shell->findChild<KerangkaDialog *>(nama)) != nullptr && d->isVisible(); });
        Q_UNUSED(ada);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = uji::folderGambar();
        // Skipping here skips the whole class, before the application and the sandbox are started.
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("kasir");
        penjaga.ganti(RekapHarianScreen::pemilihBerkas(), [this](QWidget *) -> QCoro::Task<QStringList> {
            QStringList kopi = berkas;
            co_return kopi;
        });
    }

    void cleanup()
    {
        layar = nullptr;
        // Also needed when a failed check leaves gambar in the middle of a round, with the
        // application still open.
        tutupAplikasi();
    }

    void gambar()
    {
        QTemporaryDir dir;
        QImage g(800, 600, QImage::Format_RGB32);
        g.fill(QColor(30, 140, 90));
        // The angle brackets and the ampersand are there on purpose: read as markup, "<BCA>" would
        // vanish from the name in the picture.
        berkas = {dir.filePath(QStringLiteral("Bukti transfer <BCA> & Mandiri.jpg"))};
        QVERIFY(g.save(berkas.first(), "JPG"));
        for (bool gelap : {false, true}) {
            for (const QSize ukuran : {QSize(1920, 1080), QSize(600, 1000)}) {
                uji::terapkanTema(gelap);
                akhir =
                    QString::number(ukuran.width()) + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));
                ShellHost *sh = bukaAplikasi(sesi, QStringLiteral("11"), ukuran);
                HomeScreen *home = uji::tungguBeranda(sh);
                QVERIFY(home);
                UbinMenu *ubin = nullptr;
                QVERIFY(tungguSampai([&] { return (ubin = uji::ubinHalaman(home, Hal::rekapHarian)) != nullptr; }));
                QTest::mouseClick(ubin, Qt::LeftButton);
                QVERIFY(tungguSampai([&] { return (layar = sh->findChild<RekapHarianScreen *>()) != nullptr; }));
                QVERIFY(tungguMuat(0));
                // The spy must exist before the call. The isEmpty test covers a signal sent at
                // once, which wait would miss because it looks only for a later one.
                QSignalSpy lampiran(layar, &RekapHarianScreen::selesaiLampiran);
                layar->tambahLampiran();
                QVERIFY(!lampiran.isEmpty() || lampiran.wait(20000));
                QVERIFY(simpan(QStringLiteral("baris")));

                layar->ketukBaris(0);
                KerangkaDialog *d = dialog(QStringLiteral("rekap.dialogUbah"));
                QVERIFY(d);
                QVERIFY(simpan(QStringLiteral("ubah")));
                d->dialog()->tutup();
                // The edit dialog has to be gone before the next one opens, or it could still be
                // in the export picture.
                QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("rekap.dialogUbah")));

                layar->ekspor();
                d = dialog(QStringLiteral("rekap.dialogEkspor"));
                QVERIFY(d);
                QVERIFY(simpan(QStringLiteral("ekspor")));
                d->dialog()->tutup();
                QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("rekap.dialogEkspor")));

                int muat = layar->jumlahSelesai();
                layar->gantiTanggal(QDate(2020, 1, 2));
                QVERIFY(tungguMuat(muat));
                QVERIFY(simpan(QStringLiteral("kosong")));

                muat = layar->jumlahSelesai();
                // The refusal has to be in place before segarkan sends its request. Its text holds
                // markup characters, so the picture tells whether they are drawn as plain text.
                QVERIFY(sandbox.tolakJalur(QStringLiteral("Pembayaran_konsumen/get_all"), 1,
                                           QStringLiteral("Sesi <b>Kavera</b> & server sibuk")));
                layar->segarkan();
                QVERIFY(tungguMuat(muat));
                QVERIFY(simpan(QStringLiteral("gagal")));
                layar = nullptr;
                tutupAplikasi();
            }
        }
    }
};

QTEST_MAIN(RekapHarianGambarE2eTest)
#include "rekap_harian_gambar_e2e_test.moc"
