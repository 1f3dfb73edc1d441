// The receipt-number format page end to end: the real application against the real sandbox
// process. IT staff open it from its home tile, put tokens at the cursor of a project's pattern,
// save it into the company's role settings and return it to the default; the master-data hub
// lists it; a manager reads only, and his own save is refused by the server.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/format_kwt_screen.h"
#include "screens/home_screen.h"
#include "screens/master_data_hub_screen.h"
#include "services/auth_service.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("23"); // no stored setting at start

// Walks the top-level windows and returns the first dialog found beneath one of them. Null means
// none exists yet, which ubah uses to keep polling.
DialogFormatKwt *dialogTerbuka()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = w->findChild<DialogFormatKwt *>())
            return d;
    return nullptr;
}

} // namespace

// Both tests enter through bukaDariBeranda, then find cards, status pills and buttons by object
// name, so renaming those in the page breaks the lookups. The sandbox lives through both tests,
// while the application is opened and closed for each. The first test removes the setting it
// stored, leaving kProyek as it found it.
class FormatKwtLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    // The application for the account, and the page opened from its home tile.
    FormatKwtScreen *bukaDariBeranda(const UserSession &s)
    {
        bukaAplikasi(s, QString(), QSize(1280, 800));
        HomeScreen *home = shell->findChild<HomeScreen *>();
        // Tiles are looked for only once the home screen has its role ready; a missing home screen
        // or a timeout gives null, which the callers check.
        if (!home || !tungguSampai([&] { return home->jabatanSiap(); }, 20000))
            return nullptr;
        UbinMenu *ubin = nullptr;
        // The tiles are read again on each try, and ubin itself tells whether one was found, so
        // the returned bool is not needed.
        tungguSampai([&] {
            for (UbinMenu *u : home->ubin())
                if (u->menu().hal == Hal::formatKwt)
                    ubin = u;
            return ubin != nullptr;
        });
        if (!ubin || ubin->menu().judul != u"Format Nomor KWT")
            return nullptr;
        QTest::mouseClick(ubin, Qt::LeftButton);
        FormatKwtScreen *layar = nullptr;
        // The page can exist before its data does, so the wait also asks for a completed load.
        tungguSampai([&] { return (layar = shell->findChild<FormatKwtScreen *>()) && layar->jumlahSelesai() > 0; },
                     20000);
        return layar;
    }

    // For project 23 the name looked up is formatKwt.kartu.23.
    static QWidget *kartu(FormatKwtScreen *layar, const QString &id)
    {
        return layar->findChild<QWidget *>(QStringLiteral("formatKwt.kartu.") + id);
    }
    // A missing card or pill gives an empty string, so QTRY_COMPARE can keep calling this even
    // while a card is absent.
    static QString status(FormatKwtScreen *layar, const QString &id)
    {
        QWidget *k = kartu(layar, id);
        const Pill *p = k ? k->findChild<Pill *>(QStringLiteral("formatKwt.status")) : nullptr;
        return p ? p->teks() : QString();
    }
    // The card and its button must already exist, which the callers ensure by comparing the status
    // first. Returns null when no dialog appears in time.
    static DialogFormatKwt *ubah(FormatKwtScreen *layar, const QString &id)
    {
        auto *t = kartu(layar, id)->findChild<Tombol *>(QStringLiteral("formatKwt.ubah"));
        QTest::mouseClick(t, Qt::LeftButton);
        DialogFormatKwt *d = nullptr;
        tungguSampai([&] { return (d = dialogTerbuka()) != nullptr; });
        return d;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup() { tutupAplikasi(); }

    void itMengaturPola()
    {
        const UserSession admin = masuk("admin");
        FormatKwtScreen *layar = bukaDariBeranda(admin);
        QVERIFY(layar);
        QVERIFY(layar->bolehUbah());
        QTRY_COMPARE(shell->halamanSekarang(), std::optional<Hal>(Hal::formatKwt));
        QCOMPARE(status(layar, kProyek), QStringLiteral("Bawaan"));
        // The menus lead to the master-data hub, whose "Transaksi" card is this page.
        QVERIFY(shell->laci()->item(Hal::masterData));
        const QList<MasterDataHubScreen::Grup> grup =
            MasterDataHubScreen::grupTerlihat(InfoAkun::navigasi(admin, InfoAkun::jabatanTersimpan(admin)));
        QVERIFY(std::any_of(grup.cbegin(), grup.cend(), [](const MasterDataHubScreen::Grup &g) {
            return g.judul == u"Transaksi" && g.halaman.contains(Hal::formatKwt);
        }));

        // The default "{NO}" with tokens put at the cursor: "{KODE}-" before it, "/{TAHUN}" after.
        DialogFormatKwt *d = ubah(layar, kProyek);
        QVERIFY(d);
        QCOMPARE(d->pola(), QStringLiteral("{NO}"));
        QLineEdit *pola = d->fieldPola()->lineEdit();
        // Chips insert at the cursor, so its place decides the result: {NO}, then {KODE}{NO},
        // {KODE}-{NO}, {KODE}-{NO}/ and at last {KODE}-{NO}/{TAHUN}. The dash typed after the
        // first chip relies on the cursor standing right behind the inserted token.
        pola->setFocus();
        pola->setCursorPosition(0);
        QTest::mouseClick(d->findChild<ChipPil *>(QStringLiteral("formatKwt.dialog.token.KODE")), Qt::LeftButton);
        QTest::keyClicks(pola, QStringLiteral("-"));
        // False moves the cursor without selecting; a selection would be replaced by the next key.
        pola->end(false);
        QTest::keyClicks(pola, QStringLiteral("/"));
        QTest::mouseClick(d->findChild<ChipPil *>(QStringLiteral("formatKwt.dialog.token.TAHUN")), Qt::LeftButton);
        QCOMPARE(d->pola(), QStringLiteral("{KODE}-{NO}/{TAHUN}"));
        // Typed in lower case with spaces around it, the code comes out as KWL in the sample and
        // in the stored setting.
        QTest::keyClicks(d->fieldKode()->lineEdit(), QStringLiteral(" kwl "));
        QVERIFY(d->contoh().endsWith(u"KWL-00123/"_qs + QString::number(QDate::currentDate().year())));
        // The spy is made before the click, as it records only signals sent after it exists.
        QSignalSpy simpan(layar, &FormatKwtScreen::tersimpan);
        QTest::mouseClick(d->tombolSimpan(), Qt::LeftButton);
        QVERIFY(simpan.wait(20000));
        QVERIFY(simpan.first().first().toBool());
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Format nomor KWT Kirana Wangsa Lestari tersimpan."));
        QTRY_COMPARE(status(layar, kProyek), QStringLiteral("Diatur"));
        // Loaded again before comparing, so the check covers what the server stored and not what
        // the page left in memory.
        tunggu(PengaturanPeranStore::muat(admin));
        QCOMPARE(PengaturanPeranStore::aktif.value().kwtUntuk(kProyek),
                 std::optional<AturKwt>(AturKwt{QStringLiteral("{KODE}-{NO}/{TAHUN}"), 5, QStringLiteral("KWL")}));

        // Back to the default: the entry goes.
        d = ubah(layar, kProyek);
        QVERIFY(d && d->tombolBawaan());
        QSignalSpy bawaan(layar, &FormatKwtScreen::tersimpan);
        QTest::mouseClick(d->tombolBawaan(), Qt::LeftButton);
        QVERIFY(bawaan.wait(20000));
        QTRY_COMPARE(status(layar, kProyek), QStringLiteral("Bawaan"));
        tunggu(PengaturanPeranStore::muat(admin));
        QVERIFY(!PengaturanPeranStore::aktif.value().kwtUntuk(kProyek));
    }

    void manajerHanyaMembaca()
    {
        const UserSession manajer = masuk("manajer");
        FormatKwtScreen *layar = bukaDariBeranda(manajer);
        QVERIFY(layar);
        QVERIFY(!layar->bolehUbah());
        QVERIFY(layar->findChild<QWidget *>(QStringLiteral("formatKwt.kunci")));
        // The button is still there for a reader, only disabled, so the lookup finds it.
        QVERIFY(!kartu(layar, kProyek)->findChild<Tombol *>(QStringLiteral("formatKwt.ubah"))->isEnabled());
        // The gate is the server's too.
        const BookingResult r = tunggu(PengaturanPeranStore::simpan(
            manajer, PengaturanPeranStore::aktif.value().aturKwt(kProyek, AturKwt{QStringLiteral("{NO}"), 5, {}})));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran."));
    }
};

QTEST_MAIN(FormatKwtLayarE2eTest)
#include "format_kwt_layar_e2e_test.moc"
