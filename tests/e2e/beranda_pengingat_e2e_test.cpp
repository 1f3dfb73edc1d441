// The home page of the real application against the sandbox: every demo account gets the
// reminder cards of its roles, in their order, each loaded from the sandbox's data without a
// failure, with the alarm panel only in the first role's first card.
#include <QKeyEvent>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/alarm/kartu_pengingat.h"
#include "screens/home_screen.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/beranda_data.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kartu_tugas_view.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

class BerandaPengingatE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        // A walk-through of the day may be open over the page (cashier, mortgage).
        if (QWidget *d = onboardingTerbuka()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d, &esc);
        }
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    void kartuAkun_data()
    {
        QTest::addColumn<QString>("akun");
        QTest::addColumn<QStringList>("kartu");
        QTest::addColumn<bool>("laporanTim");
        QTest::newRow("kasir") << "kasir" << QStringList{"PengingatKasir"} << false;
        QTest::newRow("kpr") << "kpr" << QStringList{"PengingatKpr"} << false;
        QTest::newRow("legal") << "legal" << QStringList{"PengingatLegal"} << false;
        QTest::newRow("marketing") << "marketing" << QStringList{"PengingatMarketing"} << false;
        QTest::newRow("manajer") << "manajer" << QStringList{"PengingatKasir", "PengingatKpr", "PengingatLegal"}
                                 << false;
        QTest::newRow("pm") << "pm" << QStringList{} << true;
        QTest::newRow("penjualan") << "penjualan" << QStringList{} << false;
        QTest::newRow("umum") << "umum" << QStringList{} << false;
        QTest::newRow("tambahan") << "tambahan" << QStringList{"PengingatLegal", "PengingatKasir"} << false;
    }
    void kartuAkun()
    {
        QFETCH(QString, akun);
        QFETCH(QStringList, kartu);
        QFETCH(bool, laporanTim);
        ShellHost *sh = bukaAplikasi(masuk(akun));
        QVERIFY(sh);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        // Once the day's summary has come the page has its cards; then every card has loaded.
        QVERIFY(tungguSampai([&] { return home->ringkasan().selesai(); }, 30000));
        uji::tenang();
        QVERIFY(tungguSampai(
            [&] {
                const QList<KartuPengingat *> d = home->kartuPengingat();
                return d.size() == kartu.size() && bool(home->kartuLaporanTim()) == laporanTim &&
                       std::none_of(d.cbegin(), d.cend(), [](KartuPengingat *k) { return k->isi().memuat; });
            },
            30000));
        QStringList nama;
        for (KartuPengingat *k : home->kartuPengingat()) {
            nama << QString::fromLatin1(k->metaObject()->className()).remove(QStringLiteral("lotwise::"));
            QVERIFY2(!k->isi().galat, qPrintable(k->isi().galat.value_or(QString())));
            QVERIFY(!k->kartu()->baris().isEmpty());
        }
        QCOMPARE(nama, kartu);
        QCOMPARE(bool(home->kartuLaporanTim()), laporanTim);
        const QList<KartuPengingat *> d = home->kartuPengingat();
        for (int i = 0; i < d.size(); ++i)
            QCOMPARE(d[i]->kartu()->panelAlarm() != nullptr, i == 0);

        // With LOTWISE_GAMBAR: the cards on the sandbox's data, light and dark.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || d.isEmpty())
            return;
        QTest::qWait(900); // the cards' entrance
        for (const bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            QTest::qWait(400);
            for (int i = 0; i < d.size(); ++i)
                QVERIFY(d[i]->grab().save(folder + QStringLiteral("/pengingat_sandbox_%1_%2%3.png")
                                                       .arg(akun)
                                                       .arg(i)
                                                       .arg(gelap ? QStringLiteral("_gelap") : QString())));
        }
        uji::terapkanTema(false);
    }
};

QTEST_MAIN(BerandaPengingatE2eTest)
#include "beranda_pengingat_e2e_test.moc"
