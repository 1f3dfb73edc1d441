#include <QTemporaryDir>
#include <QTest>

#include "services/kartu_tugas.h"
#include "services/preferensi.h"
#include "sesi_contoh.h"
#include "uji.h"
#include "utils/jam.h"

using namespace lotwise;

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(23, 59, 30));

} // namespace

class KartuTugasTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void init()
    {
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        preferensi().clear();
        jam::aturUji([] { return kSekarang; });
    }
    void cleanup()
    {
        jam::aturUji({});
        aturPreferensiUji(QString());
    }

    void kunci_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("kunci");
        QTest::newRow("kasir") << "kasir"
                               << "tugas.KRS.kasir1.2026-03-10";
        QTest::newRow("marketing") << "marketing"
                                   << "tugas.marketing.KRS.kasir1.2026-03-10";
        QTest::newRow("kpr") << "kpr"
                             << "tugas.kpr.KRS.kasir1.2026-03-10";
        QTest::newRow("legal") << "legal"
                               << "tugas.legal.KRS.kasir1.2026-03-10";
    }
    void kunci()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, kunci);
        QCOMPARE(KartuTugas::_kunciHari(uji::sesiKasir(), jenis), kunci);
        // Another day, given or on the clock.
        const QString besok = QString(kunci).replace(QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11"));
        QCOMPARE(KartuTugas::_kunciHari(uji::sesiKasir(), jenis, QDate(2026, 3, 11)), besok);
        jam::aturUji([] { return kSekarang.addSecs(30); });
        QCOMPARE(KartuTugas::_kunciHari(uji::sesiKasir(), jenis), besok);
    }

    // A tick is kept once, in first-ticked order, under today's cashier key; revisi rises each
    // time, also for a repeat.
    void centang()
    {
        const UserSession s = uji::sesiKasir();
        const int awal = KartuTugas::revisi.value();
        QVERIFY(!uji::tunggu(KartuTugas::sudahDicentang(s)));
        uji::tunggu(KartuTugas::centang(s, QStringLiteral("kontrak")));
        uji::tunggu(KartuTugas::centang(s, QStringLiteral("penjualan")));
        uji::tunggu(KartuTugas::centang(s, QStringLiteral("kontrak")));
        QCOMPARE(KartuTugas::revisi.value(), awal + 3);
        QCOMPARE(KartuTugas::dicentang(s, QStringLiteral("kasir")), QStringList({"kontrak", "penjualan"}));
        QVERIFY(uji::tunggu(KartuTugas::sudahDicentang(s)));
        QVERIFY(KartuTugas::dicentang(s, QStringLiteral("kpr")).isEmpty());

        // Kept in the store: a fresh read of the file sees them.
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        QCOMPARE(preferensi().value(QStringLiteral("tugas.KRS.kasir1.2026-03-10")).toStringList(),
                 QStringList({"kontrak", "penjualan"}));

        // The next day starts with nothing ticked; yesterday's key stays.
        jam::aturUji([] { return kSekarang.addSecs(60); });
        QVERIFY(!uji::tunggu(KartuTugas::sudahDicentang(s)));
        QVERIFY(KartuTugas::dicentang(s, QStringLiteral("kasir")).isEmpty());
        QVERIFY(preferensi().contains(QStringLiteral("tugas.KRS.kasir1.2026-03-10")));
    }

    // A walk-through of yesterday, ticking after midnight, writes nothing for today (nor for
    // yesterday), but still tells the cards to read again.
    void centangHariLain()
    {
        const UserSession s = uji::sesiKasir();
        const QDate sesiMulai = kSekarang.date();
        jam::aturUji([] { return kSekarang.addSecs(31); }); // 00:00:01 of the next day
        const int awal = KartuTugas::revisi.value();
        uji::tunggu(KartuTugas::centang(s, QStringLiteral("um"), sesiMulai));
        QCOMPARE(KartuTugas::revisi.value(), awal + 1);
        QVERIFY(KartuTugas::dicentang(s, QStringLiteral("kasir")).isEmpty());
        QVERIFY(KartuTugas::dicentang(s, QStringLiteral("kasir"), sesiMulai).isEmpty());
        QVERIFY(preferensi().allKeys().isEmpty());
        // Given today's date the tick goes in.
        uji::tunggu(KartuTugas::centang(s, QStringLiteral("um"), jam::hariIni()));
        QCOMPARE(KartuTugas::dicentang(s, QStringLiteral("kasir")), QStringList({"um"}));
    }

    // What the store holds is read with care: one id comes back as a plain text from an ini
    // file; repeats and empty ids are left out.
    void bacaSimpanan_data()
    {
        QTest::addColumn<QVariant>("nilai");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("satu") << QVariant(QStringLiteral("penjualan")) << QStringList({"penjualan"});
        QTest::newRow("daftar") << QVariant(QStringList({"bf", "", "um", "bf"})) << QStringList({"bf", "um"});
        QTest::newRow("kosong") << QVariant(QString()) << QStringList();
    }
    void bacaSimpanan()
    {
        QFETCH(QVariant, nilai);
        QFETCH(QStringList, harap);
        preferensi().setValue(QStringLiteral("tugas.KRS.kasir1.2026-03-10"), nilai);
        preferensi().sync();
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        QCOMPARE(KartuTugas::dicentang(uji::sesiKasir(), QStringLiteral("kasir")), harap);
    }
};

QTEST_GUILESS_MAIN(KartuTugasTest)
#include "kartu_tugas_test.moc"
