#include <QTemporaryDir>
#include <QTest>

#include "services/kartu_tugas.h"
#include "services/pengaturan_peran.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "sesi_contoh.h"
#include "uji.h"
#include "utils/jam.h"

using namespace lotwise;

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(23, 59, 30));

// What the card rules read of a task.
struct T {
    QString id;
    QString judul;
    bool otomatis = false;
    bool bisaManual = false;
};

QStringList judul(const QList<T> &daftar)
{
    QStringList hasil;
    for (const T &t : daftar)
        hasil.append(t.id + u'=' + t.judul);
    return hasil;
}

using Pasangan = KartuTugas::Pasangan;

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
        TugasHariIni::reset();
    }

    // The role's settings switch tasks off and retitle them (their own title trimmed, else the
    // built-in sentence, never the card's title); a task without a setting is kept as it is, and
    // the order stays. The card title is the role's task title in upper case, else the default.
    void saringPeran()
    {
        AturPeran atur;
        atur.tugas = {AturTugas{"kontrak", "Kontrak dibuat", true, "  Cek kontrak baru  "},
                      AturTugas{"bf", "Booking fee diterima", true, "   "},
                      AturTugas{"um", "Uang muka", false, "Tidak tampil"}, AturTugas{"bf", "Setelan kedua", false, ""}};
        const QList<T> tugas{{"penjualan", "Input penjualan"}, {"bf", "BF"}, {"um", "UM"}, {"kontrak", "Kontrak"}};
        QCOMPARE(judul(KartuTugas::saring(tugas, atur)),
                 QStringList({"penjualan=Input penjualan", "bf=Booking fee diterima", "kontrak=Cek kontrak baru"}));

        QCOMPARE(KartuTugas::judulKartu(atur, "TUGAS KASIR HARI INI"), QString("TUGAS KASIR HARI INI"));
        atur.judulTugas = "  tugas kasir  ";
        QCOMPARE(KartuTugas::judulKartu(atur, "TUGAS KASIR HARI INI"), QString("TUGAS KASIR"));

        // Every task off: nothing left, a count of (0, 0).
        for (AturTugas &t : atur.tugas)
            t.aktif = false;
        atur.tugas.append(AturTugas{"penjualan", "Input", false, ""});
        QVERIFY(KartuTugas::saring(tugas, atur).isEmpty());
        QCOMPARE(KartuTugas::hitung(KartuTugas::saring(tugas, atur), {}), Pasangan(0, 0));
    }

    // Done is by the data, or by a tick of a task that may be ticked by hand; a tick left for a
    // task now done by the data, or one that cannot be ticked, counts nothing more.
    void hitung()
    {
        const QList<T> tugas{{"penjualan", "", false, true},
                             {"bf", "", true, true},
                             {"um", "", false, false},
                             {"kontrak", "", false, true}};
        QCOMPARE(KartuTugas::hitung(tugas, {}), Pasangan(1, 4));
        QCOMPARE(KartuTugas::hitung(tugas, {"bf", "um", "lama"}), Pasangan(1, 4));
        QCOMPARE(KartuTugas::hitung(tugas, {"penjualan", "bf", "kontrak"}), Pasangan(3, 4));
    }

    // A tick writes its one id into the list as the store holds it now: an id written
    // meanwhile by another card of the same kind (or by centang) stays. Removing takes out only
    // that id; the last one leaves no key behind.
    void tandaiSatuId()
    {
        const UserSession s = uji::sesiKasir();
        const QDate hari = jam::hariIni();
        QCOMPARE(KartuTugas::tandai(s, "legal", "akad", true, hari), QStringList({"akad"}));
        // Meanwhile another card of the kind writes its own tick.
        preferensi().setValue(KartuTugas::_kunciHari(s, "legal"), QStringList({"akad", "bank"}));
        QCOMPARE(KartuTugas::tandai(s, "legal", "ajb", true, hari), QStringList({"akad", "bank", "ajb"}));
        QCOMPARE(KartuTugas::tandai(s, "legal", "akad", true, hari), QStringList({"akad", "bank", "ajb"}));
        QCOMPARE(KartuTugas::tandai(s, "legal", "bank", false, hari), QStringList({"akad", "ajb"}));
        QCOMPARE(KartuTugas::dicentang(s, "legal"), QStringList({"akad", "ajb"}));
        KartuTugas::tandai(s, "legal", "akad", false, hari);
        KartuTugas::tandai(s, "legal", "ajb", false, hari);
        QVERIFY(!preferensi().contains(KartuTugas::_kunciHari(s, "legal")));

        // Under the day given, whatever the clock says; other kinds are untouched.
        const QDate kemarin = hari.addDays(-1);
        KartuTugas::tandai(s, "legal", "akad", true, kemarin);
        QCOMPARE(KartuTugas::dicentang(s, "legal", kemarin), QStringList({"akad"}));
        QVERIFY(KartuTugas::dicentang(s, "legal").isEmpty());
        QVERIFY(KartuTugas::dicentang(s, "kasir", kemarin).isEmpty());
    }

    // Two cards of two roles add up. The home page's pair follows its cards also while they
    // load; today's progress waits until none loads. A card that goes leaves the sum of the
    // others; the last one leaves the progress as it is.
    void jumlahProgres()
    {
        QProperty<std::optional<Pasangan>> beranda;
        int a = 0;
        int b = 0;
        QCOMPARE(KartuTugas::jumlahKartu(), 0);
        KartuTugas::laporProgres(&a, {1, 4}, true, &beranda);
        QCOMPARE(beranda.value(), std::optional<Pasangan>(Pasangan(1, 4)));
        QCOMPARE(TugasHariIni::progres.value(), std::nullopt);
        KartuTugas::laporProgres(&a, {2, 4}, false, &beranda);
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(2, 4)));
        KartuTugas::laporProgres(&b, {0, 3}, true, &beranda);
        QCOMPARE(beranda.value(), std::optional<Pasangan>(Pasangan(2, 7)));
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(2, 4)));
        KartuTugas::laporProgres(&b, {3, 3}, false, &beranda);
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(5, 7)));
        QVERIFY(!TugasHariIni::beres());
        // A report again from the same card replaces its pair.
        KartuTugas::laporProgres(&a, {4, 4}, false, &beranda);
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(7, 7)));
        QVERIFY(TugasHariIni::beres());

        KartuTugas::laporProgres(&a, {1, 4}, false, &beranda);
        KartuTugas::lupakan(&a);
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(3, 3)));
        KartuTugas::lupakan(&b);
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(3, 3)));
        QCOMPARE(KartuTugas::jumlahKartu(), 0);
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
