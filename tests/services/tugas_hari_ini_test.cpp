#include <QTest>

#include <limits>

#include "services/tugas_hari_ini.h"

using namespace lotwise;

using Progres = std::optional<TugasHariIni::Pasangan>;
Q_DECLARE_METATYPE(Progres)

class TugasHariIniTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { TugasHariIni::reset(); }

    void keadaan_data()
    {
        QTest::addColumn<Progres>("progres");
        QTest::addColumn<bool>("siap");
        QTest::addColumn<bool>("beres");
        QTest::addColumn<int>("sisa");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("belum diketahui") << Progres() << false << false << 0 << "Memeriksa tugas hari ini…";
        QTest::newRow("tanpa tugas") << Progres({0, 0}) << true << true << 0 << "Tidak ada tugas hari ini.";
        QTest::newRow("semua selesai") << Progres({3, 3}) << true << true << 0
                                       << "Semua 3 tugas hari ini sudah selesai. Pertahankan!";
        QTest::newRow("sebagian") << Progres({1, 4}) << true << false << 3
                                  << "Masih ada 3 dari 4 tugas hari ini yang belum selesai.";
        QTest::newRow("belum ada yang selesai")
            << Progres({0, 2}) << true << false << 2 << "Masih ada 2 dari 2 tugas hari ini yang belum selesai.";
        QTest::newRow("selesai melebihi jumlah")
            << Progres({5, 3}) << true << true << 0 << "Semua 3 tugas hari ini sudah selesai. Pertahankan!";
        QTest::newRow("selesai di bawah nol") << Progres({std::numeric_limits<int>::min(), 4}) << true << false << 4
                                              << "Masih ada 4 dari 4 tugas hari ini yang belum selesai.";
    }
    void keadaan()
    {
        QFETCH(Progres, progres);
        QFETCH(bool, siap);
        QFETCH(bool, beres);
        QFETCH(int, sisa);
        QFETCH(QString, pesan);
        TugasHariIni::progres = progres;
        QCOMPARE(TugasHariIni::siap(), siap);
        QCOMPARE(TugasHariIni::beres(), beres);
        QCOMPARE(TugasHariIni::sisa(), sisa);
        QCOMPARE(TugasHariIni::pesan(), pesan);
    }

    // Listeners hear each change, the reset included.
    void pendengar()
    {
        int kabar = 0;
        const QPropertyNotifier n = TugasHariIni::progres.addNotifier([&kabar] { ++kabar; });
        TugasHariIni::progres = TugasHariIni::Pasangan(1, 2);
        TugasHariIni::progres = TugasHariIni::Pasangan(2, 2);
        TugasHariIni::reset();
        QCOMPARE(kabar, 3);
        QVERIFY(!TugasHariIni::siap());
    }
};

QTEST_GUILESS_MAIN(TugasHariIniTest)
#include "tugas_hari_ini_test.moc"
