// The content container outside the shell: the page's frame registers with it (not with a shell),
// its back link runs the page's own back action or closes the container, and a page that closes
// itself closes the container.
#include <QSignalSpy>
#include <QTest>

#include "shell/halaman.h"
#include "shell/wadah_konten.h"
#include "widgets/kontrol.h"

using namespace lotwise;

class WadahKontenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kembali_data()
    {
        QTest::addColumn<bool>("punyaKembali");
        QTest::newRow("halaman punya aksi kembali") << true;
        QTest::newRow("tanpa aksi kembali") << false;
    }
    void kembali()
    {
        QFETCH(bool, punyaKembali);
        auto *bingkai = new KontenShell(Hal::penjualan, new QWidget);
        int kembaliDipanggil = 0;
        if (punyaKembali)
            bingkai->setKembali([&kembaliDipanggil] { ++kembaliDipanggil; });
        WadahKonten w(bingkai);
        QSignalSpy ditutup(&w, &WadahKonten::ditutup);
        QCOMPARE(w.bingkai(), bingkai);
        QCOMPARE(bingkai->wadah(), &w);
        QVERIFY(!bingkai->shell());
        QCOMPARE(w.tombolKembali()->label(), QStringLiteral("Kembali ke onboarding"));

        w.tombolKembali()->klik();
        QCOMPARE(kembaliDipanggil, punyaKembali ? 1 : 0);
        QCOMPARE(ditutup.size(), punyaKembali ? 0 : 1);

        // The page closing itself (as the sales form does when it is done) closes the container,
        // once.
        shell::kembaliDari(bingkai);
        shell::kembaliDari(bingkai);
        QCOMPARE(ditutup.size(), 1);
        QVERIFY(w.tertutup());
    }

    // A frame that goes forgets its container; a frame elsewhere does not close it.
    void lepas()
    {
        auto *bingkai = new KontenShell(Hal::penjualan, new QWidget);
        WadahKonten w(bingkai);
        QSignalSpy ditutup(&w, &WadahKonten::ditutup);
        KontenShell lain(Hal::booking, new QWidget);
        shell::kembaliDari(&lain);
        QCOMPARE(ditutup.size(), 0);
        delete bingkai;
        QVERIFY(!w.bingkai());
        w.kembali();
        QCOMPARE(ditutup.size(), 1);
    }
};

QTEST_MAIN(WadahKontenTest)
#include "wadah_konten_test.moc"
