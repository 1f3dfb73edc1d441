// The page "Reminder WA" in the real application against the sandbox: the IT administrator opens
// it from the account menu, finds the account's projects, copies a project's text and opens its
// share link; the cashier is not offered the page.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/alarm/reminder_wa_screen.h"
#include "services/reminder_wa.h"
#include "shell/shell.h"
#include "shell/shell_akun.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/snack.h"

using namespace lotwise;

namespace {

// Starts the application anew for each case under one role and drives it through the account menu
// and mouse clicks. layarWa finds the visible page under the shell, and kontrolKartu then finds a
// named control inside one project's card. The link opener is a setting shared through
// ReminderWaScreen: initTestCase saves it, admin() replaces it, and cleanup() puts it back after
// each case.
ReminderWaScreen *layarWa(ShellHost *sh)
{
    for (ReminderWaScreen *l : sh->findChildren<ReminderWaScreen *>())
        if (l->isVisible())
            return l;
    return nullptr;
}

// The control `nama` of the card of the project titled `judul`.
template <class T> T *kontrolKartu(ReminderWaScreen *l, const QString &judul, const QString &nama)
{
    // Titles and cards are paired by position, so the page must give both in the same order: the
    // title at index 2 belongs to the third card. An unknown title gives -1; that, or a title
    // without a card, returns null for the caller to check.
    const QStringList judulKartu = l->judulKartu();
    const QList<KartuLaporan *> kartu = l->findChildren<KartuLaporan *>(QStringLiteral("reminderWa.kartu"));
    const qsizetype i = judulKartu.indexOf(judul);
    if (i < 0 || i >= kartu.size())
        return nullptr;
    return kartu.at(i)->findChild<T *>(nama);
}

} // namespace

class ReminderWaE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    ReminderWaScreen::PembukaTautan pembukaAsli;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        pembukaAsli = ReminderWaScreen::pembukaTautan();
    }
    void cleanup()
    {
        tutupAplikasi();
        // The opener set in admin() appends to a local list of that case, so it must not stay in
        // place for the next one.
        ReminderWaScreen::pembukaTautan() = pembukaAsli;
    }

    void admin()
    {
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("admin")));
        QVERIFY(uji::tungguBeranda(sh));
        PilAkun *akun = sh->barAtas()->akun();
        QTRY_VERIFY(akun->nilaiMenu().contains(QStringLiteral("wa")));
        akun->jalankan(QStringLiteral("wa"));
        ReminderWaScreen *l = nullptr;
        // The assignment is repeated at each poll, so l holds the page as soon as it is visible.
        QTRY_VERIFY((l = layarWa(sh)));
        QTRY_VERIFY_WITH_TIMEOUT(!l->memuat(), 20000);
        QVERIFY(!l->tanpaProyek());
        const QString griya = QStringLiteral("Griya Asri Residence");
        QVERIFY2(l->judulKartu().contains(griya), qPrintable(l->judulKartu().join(u',')));
        QStringList urut = l->judulKartu();
        // The expected order ignores case: "alam" comes before "Bumi", which a plain comparison
        // would reverse.
        std::sort(urut.begin(), urut.end(),
                  [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
        QCOMPARE(l->judulKartu(), urut);

        auto *salin = kontrolKartu<Tombol>(l, griya, QStringLiteral("reminderWa.salin"));
        QVERIFY(salin);
        QTest::mouseClick(salin, Qt::LeftButton);
        QCOMPARE(snack::sekarang(l),
                 QStringLiteral("Teks reminder tim Griya Asri Residence disalin \u2014 tempel di WhatsApp"));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral(" tim Griya Asri Residence ")));

        QList<QUrl> dibuka;
        ReminderWaScreen::pembukaTautan() = [&dibuka](const QUrl &url) {
            dibuka.append(url);
            return true;
        };
        auto *kirim = kontrolKartu<IkonBulat>(l, griya, QStringLiteral("reminderWa.whatsapp"));
        QVERIFY(kirim);
        QTest::mouseClick(kirim, Qt::LeftButton);
        QCOMPARE(dibuka.size(), 1);
        // The clipboard still holds the copied text, so rebuilding the link from it shows that
        // copying and sharing use the same wording.
        QCOMPARE(dibuka.first(), reminder_wa::tautanBagikan(QGuiApplication::clipboard()->text()));
    }

    void kasir()
    {
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("kasir")));
        QVERIFY(uji::tungguBeranda(sh));
        QVERIFY(!sh->barAtas()->akun()->nilaiMenu().contains(QStringLiteral("wa")));
    }
};

QTEST_MAIN(ReminderWaE2eTest)
#include "reminder_wa_e2e_test.moc"
