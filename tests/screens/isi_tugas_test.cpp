// The forms today's task items open when filled at once: the sales form in a full content page
// whose back link returns to the walk-through, and the notice of a missing contract.
#include <QPointer>
#include <QTest>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/isi_tugas.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/langkah_tugas.h"
#include "shell/wadah_konten.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

// Checks the installed task actions through langkah_tugas::aksiIsi(), the way a caller reaches
// them, instead of building the forms directly. The sandbox, the signed-in session and the
// installed actions are set up once and shared by the tests, while the data folder is new for each
// one. The two dialog tests start an action as a coroutine, find its widget in the window, click
// its button and then expect the coroutine to finish.
class IsiTugasTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // Written through the returned reference, so the 1 ms duration holds for every later test
        // in this program.
        DialogMotion::durasiMs() = 1;
        sesi = masuk(QStringLiteral("kasir"));
        // Has to run before any test, since each of them calls the actions through aksiIsi().
        pasangAksiIsiTugas();
    }
    void init() { data = std::make_unique<uji::FolderDataUji>(); }
    void cleanup()
    {
        // Queued writes and network traffic have to end before the data folder is dropped, or late
        // work of one test could run into the next test's folder.
        uji::tungguAntrianTulis();
        QVERIFY(uji::tungguJaringanSepi());
        data.reset();
    }

    void hookTerpasang()
    {
        const AksiIsiTugas &a = langkah_tugas::aksiIsi();
        QVERIFY(a.penjualan);
        QVERIFY(a.kontrak);
        QVERIFY(a.bookingFee);
        QVERIFY(a.bayar);
        QVERIFY(a.bank);
        QVERIFY(a.rincianKpr);
        QVERIFY(a.pemberitahuan);
        QVERIFY(a.pantau);
        // The watcher has to outlive the widget it watches: it answers true while w exists and
        // false after the delete.
        QWidget *w = new QWidget;
        const std::function<bool()> hidup = a.pantau(w);
        QVERIFY(hidup());
        delete w;
        QVERIFY(!hidup());
    }

    // The sales form over the whole window; its back link leaves the form and ends the action.
    void penjualan()
    {
        QWidget jendela;
        jendela.resize(1280, 800);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        bool selesai = false;
        // The captures live in the lambda object, not in the coroutine frame, so jalan has to stay
        // in scope until the coroutine has finished; a temporary lambda would leave the references
        // dangling after the first suspension.
        auto jalan = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> t = langkah_tugas::aksiIsi().penjualan(&jendela, sesi, QStringLiteral("11"));
            co_await std::move(t);
            selesai = true;
        };
        QCoro::Task<void> tugas = jalan();
        WadahKonten *wadah = nullptr;
        // The predicate also stores what it finds, so wadah is set once the wait succeeds.
        QVERIFY(tungguSampai([&] { return (wadah = jendela.findChild<WadahKonten *>()) != nullptr; }));
        QVERIFY(wadah->findChild<PenjualanFormScreen *>());
        QCOMPARE(wadah->tombolKembali()->label(), QStringLiteral("Kembali ke onboarding"));
        QVERIFY(wadah->bingkai());
        // Position and size are compared only after movement has stopped; during a transition they
        // could still be intermediate values.
        QVERIFY(uji::tungguGerakDiam(&jendela));
        // The page covers the window.
        QCOMPARE(wadah->mapTo(&jendela, QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(wadah->size(), jendela.size());
        // The 700-pixel resize check sits in this branch too, so it runs only when a picture
        // folder is set.
        if (const QString keluar = uji::folderGambar(); !keluar.isEmpty()) {
            QVERIFY(jendela.grab().save(keluar + QStringLiteral("/isi_tugas_penjualan.png")));
            // Narrow and dark: the page follows the window.
            uji::terapkanTema(true);
            jendela.resize(700, 800);
            QVERIFY(uji::tungguGerakDiam(&jendela));
            QCOMPARE(wadah->size(), jendela.size());
            QVERIFY(jendela.grab().save(keluar + QStringLiteral("/isi_tugas_penjualan_sempit_gelap.png")));
            uji::terapkanTema(false);
        }
        // Shows that the action is still pending, so its end below can be put down to the click.
        QVERIFY(!selesai);

        wadah->tombolKembali()->klik();
        QVERIFY(tungguSampai([&] { return selesai; }));
        // Polled separately, because the page may be removed only after the action has returned.
        QVERIFY(tungguSampai([&] { return !jendela.findChild<WadahKonten *>(); }));
    }

    void pemberitahuan()
    {
        QWidget jendela;
        jendela.resize(900, 700);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        bool selesai = false;
        auto jalan = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> t =
                langkah_tugas::aksiIsi().pemberitahuan(&jendela, QStringLiteral("Kontrak belum ada"),
                                                       QStringLiteral("Booking <b>A-12</b> belum punya kontrak."));
            co_await std::move(t);
            selesai = true;
        };
        QCoro::Task<void> tugas = jalan();
        Kartu *kartu = nullptr;
        // Looked up by object name, as a window can hold other Kartu widgets.
        QVERIFY(tungguSampai(
            [&] { return (kartu = jendela.findChild<Kartu *>(QStringLiteral("pemberitahuanTugas"))) != nullptr; }));
        QCOMPARE(kartu->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"))->teks(),
                 QStringLiteral("Kontrak belum ada"));
        // Shown as it stands, markup included.
        QCOMPARE(kartu->findChild<TeksTema *>(QStringLiteral("konfirmasi.teks"))->teks(),
                 QStringLiteral("Booking <b>A-12</b> belum punya kontrak."));
        auto *oke = kartu->findChild<Tombol *>(QStringLiteral("dialog.oke"));
        QVERIFY(oke);
        QCOMPARE(oke->label(), QStringLiteral("Oke"));
        // The notice has to keep its caller waiting until the button is pressed.
        QVERIFY(!selesai);
        oke->klik();
        QVERIFY(tungguSampai([&] { return selesai; }));
    }
};

QTEST_MAIN(IsiTugasTest)
#include "isi_tugas_test.moc"
