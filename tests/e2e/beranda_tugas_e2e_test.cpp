// The home page of the real application against the sandbox on the first opening of the day: the
// cashier's task loader and walk-through, the loader's failure with its retry, and the IT demo.
#include <QKeyEvent>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/home_screen.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/auth_service.h"
#include "services/beranda_data.h"
#include "services/keadaan_onboarding.h"
#include "shell/shell.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

namespace {

const QString kLabelKasir = QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…");

void tutupDenganEsc(QWidget *dialog)
{
    QKeyEvent tekan(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QWidget *sasaran = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QCoreApplication::sendEvent(sasaran, &tekan);
}

} // namespace

class BerandaTugasE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    QStringList label;
    QPropertyNotifier pantau;

private slots:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void init()
    {
        label.clear();
        pantau = PemuatTugas::status.addNotifier([this] {
            if (const std::optional<StatusPemuat> st = PemuatTugas::status.value(); st && !st->galat)
                label.append(st->label);
        });
    }

    void cleanup()
    {
        if (QWidget *d = onboardingTerbuka())
            tutupDenganEsc(d);
        pantau = {};
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // The cashier: the loader with the cashier's label, then the walk-through over the home page
    // and the loader gone.
    void kasirHariPertama()
    {
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        QVERIFY(tungguSampai([] { return onboardingTerbuka() != nullptr; }, 30000));
        QVERIFY(label.contains(kLabelKasir));
        QVERIFY(tungguSampai([] { return !PemuatTugas::status.value(); }));
        HomeScreen *home = sh->findChild<HomeScreen *>();
        QVERIFY(home && home->onboardingMulai() && home->onboardingTerbuka());
        QVERIFY(keadaanOnboardingTerbuka());
        QVERIFY(PemuatTugas::keluar());
    }

    // The summary refused: the loader's failure with a retry, which then opens the walk-through.
    void ringkasanDitolak()
    {
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Booking/getAll"), 1));
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(sh);
        QVERIFY(tungguSampai(
            [] { return PemuatTugas::status.value() && PemuatTugas::status.value()->galat.has_value(); }, 30000));
        QVERIFY(PemuatTugas::status.value()->ulangi);
        QVERIFY(!onboardingTerbuka());
        const std::function<void()> ulangi = PemuatTugas::status.value()->ulangi;
        ulangi();
        QVERIFY(tungguSampai([] { return onboardingTerbuka() != nullptr; }, 30000));
        QVERIFY(tungguSampai([] { return !PemuatTugas::status.value(); }));
    }

    // IT: no loader of its own, the demo card, and the demo opens in demo mode; Esc closes it.
    void demoIt()
    {
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("admin")));
        QVERIFY(sh);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QVERIFY(tungguSampai([home] { return home->demoTampil() && home->kartuDemo() && home->ringkasan().selesai(); },
                             30000));
        QVERIFY(!home->onboardingMulai());
        QCoro::Task<void> t = home->demo(Peran::kasir);
        QVERIFY(tungguSampai([] { return onboardingTerbuka() != nullptr; }, 30000));
        QVERIFY(keadaanOnboardingTerbuka()->demo());
        tutupDenganEsc(onboardingTerbuka());
        QVERIFY(tungguSampai([] { return onboardingTerbuka() == nullptr; }));
        QVERIFY(tungguSampai([home] { return !home->demoPeran(); }));
    }
};

QTEST_MAIN(BerandaTugasE2eTest)
#include "beranda_tugas_e2e_test.moc"
