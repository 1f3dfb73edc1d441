// The task loader in the real application against the real sandbox: it lies over the whole
// shell with the window's drag strip and caption buttons on top, a dialog opened meanwhile (the
// sign-out question of "Keluar") comes above it, and signing out from it ends the session; and
// pictures of it over the real home page.
#include <QSignalSpy>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/home_screen.h"
#include "shell/shell.h"
#include "shell/window_controls.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

class PemuatTugasE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QTest::qWait(600); // the backdrop taken again after the last resize or theme change
        QVERIFY(shell->grab().save(folder + QStringLiteral("/aplikasi_pemuat_") + nama + QStringLiteral(".png")));
    }

private slots:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        PemuatTugas::tutup();
        PemuatTugas::aturKeluar({});
        tutupAplikasi();
        uji::terapkanTema();
    }

    void diAtasAplikasi()
    {
        const UserSession sesi = masuk(QStringLiteral("penjualan"));
        ShellHost *sh = bukaAplikasi(sesi);
        QVERIFY(uji::tungguBeranda(sh));
        LapisanPemuatTugas *lapisan = sh->pemuat();
        QVERIFY(lapisan);
        // The home shows the loader until the job title says this account has no task session.
        QTRY_VERIFY(!lapisan->tampil());
        QPointer<ShellHost> hidup(sh);
        PemuatTugas::aturKeluar([hidup] {
            if (hidup)
                hidup->keluarAkun(hidup.data());
        });
        PemuatTugas::tampil(QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…"));
        QTRY_VERIFY(lapisan->isVisible());
        QCOMPARE(lapisan->geometry(), sh->rect());
        QVERIFY(lapisan->hasFocus());
        QWidget *strip = lapisan->stripAtas();
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(strip->geometry(), QRect(0, 0, sh->width(), LapisanPemuatTugas::kTinggiStrip));
        QVERIFY(qobject_cast<WindowDragArea *>(strip));
        auto *tombol = strip->findChild<WindowButtons *>();
        QVERIFY(tombol && tombol->isVisible());
        QCOMPARE(tombol->height(), 52);
        QCOMPARE(tombol->mapTo(sh, QPoint(tombol->width(), 0)).x(), sh->width());
        gambar(QStringLiteral("menyiapkan"));

        PemuatTugas::gagal(QStringLiteral("Exception: Ringkasan beranda ditolak (HTTP 500)."), [] {});
        QVERIFY(lapisan->tombolKeluar() && lapisan->tombolCobaLagi());
        gambar(QStringLiteral("gagal"));
        sh->resize(700, 860);
        QTRY_COMPARE(lapisan->geometry(), sh->rect());
        gambar(QStringLiteral("gagal_sempit"));
        uji::terapkanTema(true);
        gambar(QStringLiteral("gagal_sempit_gelap"));

        // "Keluar": its question comes above the overlay, and a yes ends the session.
        QSignalSpy keluar(sh, &ShellHost::keluar);
        lapisan->tombolKeluar()->klik();
        QWidget *tanya = uji::tungguKonfirmasi(sh, QStringLiteral("dialogKeluar"));
        QVERIFY(tanya);
        DialogMotion *dialog = nullptr;
        for (QWidget *w = tanya; w && !dialog; w = w->parentWidget())
            dialog = qobject_cast<DialogMotion *>(w);
        QVERIFY(dialog);
        QVERIFY(sh->children().indexOf(dialog) > sh->children().indexOf(lapisan));
        const QPoint tengah = tanya->mapTo(sh, tanya->rect().center());
        QCOMPARE(sh->childAt(tengah)->window(), sh->window());
        QVERIFY(tanya->isAncestorOf(sh->childAt(tengah)) || sh->childAt(tengah) == tanya);
        auto *ya = tanya->findChild<Tombol *>(QStringLiteral("keluar"));
        QVERIFY(ya);
        ya->klik();
        QVERIFY(tungguSampai([&] { return keluar.count() == 1; }, 20000));
    }
};

QTEST_MAIN(PemuatTugasE2eTest)
#include "pemuat_tugas_e2e_test.moc"
