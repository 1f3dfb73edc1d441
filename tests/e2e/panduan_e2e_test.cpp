// The page guide in the real application against the sandbox, wide (1280) and narrow (700):
// every registered page's tour opened from the help button and walked by keys, with the hole on
// each named anchor the page has and the card centred where it has none. With LOTWISE_GAMBAR a
// guide step is written there ("panduan_<page>_<width>.png").
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "penjualan_contoh.h"
#include "screens/home_screen.h"
#include "screens/penjualan/draft_screen.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/draft_store.h"
#include "services/isi_panduan.h"
#include "services/preferensi.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/panduan.h"
#include "widgets/snack.h"

using namespace lotwise;

namespace {

// A loading layer of the page that still covers it.
bool masihMemuat(QWidget *halaman)
{
    for (const LapisanMuat *l : halaman->findChildren<LapisanMuat *>())
        if (l->isVisible() && l->sibuk())
            return true;
    return false;
}

// Where the hole of `titik` belongs in the window of `sh`.
QRect lubangUntuk(ShellHost *sh, QWidget *titik)
{
    if (!titik)
        return {};
    return panduan::lubang(QRect(titik->mapTo(sh, QPoint(0, 0)), titik->size()), sh->size()).value_or(QRect());
}

// Anchors no control of this build carries yet: their steps show the card centred.
bool belumAda(const QString &kunci, const QString &titik, bool sempit)
{
    static const QStringList semua{QStringLiteral("chat"), QStringLiteral("beranda.utama"),
                                   QStringLiteral("beranda.tugas")};
    // The bookings page marks only its wide reload button; the log lists its projects first and
    // shows its table inside an opened project.
    return semua.contains(titik) ||
           (sempit && kunci == QStringLiteral("booking") && titik == QStringLiteral("muatUlang")) ||
           (kunci == QStringLiteral("log") && titik == QStringLiteral("tabel"));
}

} // namespace

class PanduanE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }
    void cleanup()
    {
        Panduan::otomatisAktif() = false;
        Panduan::skalaTundaUji() = 1;
        tutupAplikasi();
    }

    void tiapTur_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("akun");
        QTest::addColumn<int>("lebar");
        const QList<std::pair<QString, QString>> halaman{
            {QStringLiteral("beranda"), QStringLiteral("manajer")},
            {QStringLiteral("penjualanForm"), QStringLiteral("manajer")},
            {QStringLiteral("draf"), QStringLiteral("manajer")},
            {QStringLiteral("booking"), QStringLiteral("manajer")},
            {QStringLiteral("bookingFee"), QStringLiteral("manajer")},
            {QStringLiteral("kontrak"), QStringLiteral("manajer")},
            {QStringLiteral("bayar"), QStringLiteral("manajer")},
            {QStringLiteral("titipan"), QStringLiteral("manajer")},
            {QStringLiteral("kpr"), QStringLiteral("manajer")},
            {QStringLiteral("legal"), QStringLiteral("manajer")},
            {QStringLiteral("teknik"), QStringLiteral("manajer")},
            {QStringLiteral("unit"), QStringLiteral("manajer")},
            {QStringLiteral("log"), QStringLiteral("admin")},
        };
        for (const int lebar : {1280, 700})
            for (const auto &[kunci, akun] : halaman)
                QTest::addRow("%s_%d", qPrintable(kunci), lebar) << kunci << akun << lebar;
    }
    void tiapTur()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, akun);
        QFETCH(int, lebar);
        const QString folder = uji::folderGambar();
        const UserSession sesi = masuk(akun);
        ShellHost *sh = bukaAplikasi(sesi, QString(), QSize(lebar, 860));
        QVERIFY(uji::tungguBeranda(sh));
        if (kunci == QStringLiteral("penjualanForm")) {
            PenjualanFormScreen::Argumen arg;
            arg.session = sesi;
            arg.jumlah = 1;
            sh->dorong(PenjualanFormScreen::halaman(std::move(arg)));
        } else if (kunci == QStringLiteral("draf")) {
            // One stored draft, so that the list shows its table.
            PenjualanInput draf(QDate::currentDate());
            uji::lengkapkan(draf);
            QCOMPARE(uji::tunggu(DraftStore(sesi).simpan(QList<PenjualanInput>{draf})), 1);
            sh->dorong(DraftScreen::halaman(sesi, [](QList<Draf>, bool) {}));
        } else if (kunci != QStringLiteral("beranda")) {
            const std::optional<Hal> hal = hal::dariKunci(kunci);
            QVERIFY(hal);
            sh->ke(sh, *hal);
        }
        QTRY_VERIFY(sh->bingkaiAtas() && sh->bingkaiAtas()->idPanduan() == kunci);
        KontenShell *bingkai = sh->bingkaiAtas();
        QVERIFY(uji::tungguJaringanSepi(20000, 300));
        QTRY_VERIFY(!masihMemuat(bingkai));
        QTest::mouseMove(sh, QPoint(2, sh->height() - 2));
        QVERIFY(uji::tungguGerakDiam(sh));

        // The window is the active one (under a bare X server nothing activates it), so that the
        // focus can be checked.
        QApplication::setActiveWindow(sh);
        // The help button of the bar shown (top bar or phone bar) opens the tour.
        auto *tombol = qobject_cast<IkonBulat *>(Panduan::cari(sh, QStringLiteral("tombolPanduan")));
        QVERIFY(tombol);
        QTest::mouseClick(tombol, Qt::LeftButton);
        QWidget *l = nullptr;
        QTRY_VERIFY((l = sh->findChild<QWidget *>(QStringLiteral("panduan.lapisan"))));
        QVERIFY(Panduan::aktif());
        const bool sempit = lebar < panduan::kLebarSempit;
        const QList<LangkahPanduan> harap = isi_panduan::langkahTampil(kunci, sempit);
        QCOMPARE(l->property("jumlahLangkah").toInt(), int(harap.size()));
        auto *judul = sh->findChild<TeksTema *>(QStringLiteral("panduan.judul"));
        QWidget *isi = sh->findChild<QWidget *>(QStringLiteral("panduan.isi"));
        QVERIFY(judul && isi);
        QTRY_VERIFY(
            sh->findChild<QWidget *>(QStringLiteral("panduan.kartu"))->isAncestorOf(QApplication::focusWidget()));

        QStringList tanpaTitik;
        for (qsizetype i = 0; i < harap.size(); ++i) {
            const LangkahPanduan &s = harap[i];
            QCOMPARE(l->property("langkah").toInt(), int(i));
            // Measured once the anchor has come into view.
            QTRY_COMPARE(l->property("diukur").toInt(), int(i));
            QCOMPARE(judul->teks(), s.judul);
            QCOMPARE(isi->property("teks").toString(), s.isi);
            QVERIFY(!s.desktopSaja || !sempit);
            if (!s.sasaran) {
                QCOMPARE(l->property("lubang").toRect(), QRect());
            } else if (QWidget *titik = Panduan::cari(sh, *s.sasaran)) {
                QCOMPARE(l->property("lubang").toRect(), lubangUntuk(sh, titik));
                QVERIFY2(!l->property("lubang").toRect().isEmpty(), qPrintable(*s.sasaran));
            } else {
                tanpaTitik.append(*s.sasaran);
                QCOMPARE(l->property("lubang").toRect(), QRect());
            }
            // The card stays inside the window.
            QVERIFY(sh->rect().contains(l->property("kartu").toRect()));
            if (!folder.isEmpty() && i == 1 &&
                (kunci == QStringLiteral("beranda") || kunci == QStringLiteral("booking"))) {
                for (const bool gelap : {false, true}) {
                    uji::terapkanTema(gelap);
                    QVERIFY(uji::tungguGerakDiam(sh));
                    QPixmap gambar(sh->size());
                    gambar.fill(Tok::aktif().latarHalaman);
                    sh->render(&gambar, QPoint(), QRegion(), QWidget::DrawChildren);
                    QVERIFY(gambar.save(folder + QStringLiteral("/panduan_%1_%2%3.png")
                                                     .arg(kunci)
                                                     .arg(lebar)
                                                     .arg(gelap ? QStringLiteral("_gelap") : QString())));
                }
                uji::terapkanTema(false);
            }
            QTest::keyClick(l, i + 1 < harap.size() ? Qt::Key_Right : Qt::Key_Return);
        }
        QTRY_VERIFY(!Panduan::aktif());
        QVERIFY(!sh->findChild<QWidget *>(QStringLiteral("panduan.lapisan")) ||
                !sh->findChild<QWidget *>(QStringLiteral("panduan.lapisan"))->isVisible());
        for (const QString &t : std::as_const(tanpaTitik))
            QVERIFY2(belumAda(kunci, t, sempit), qPrintable(t));

        if (kunci == QStringLiteral("beranda")) {
            bool rail = false;
            for (const LangkahPanduan &s : harap)
                rail = rail || s.sasaran == QStringLiteral("rail");
            QCOMPARE(rail, !sempit);
            QCOMPARE(harap[1].sasaran, std::optional<QString>(QStringLiteral("nav")));
            QCOMPARE(harap[1].isi.startsWith(QStringLiteral("Ketuk ☰")), sempit);
        }
    }

    // Each page's tour shows by itself the first time this user opens it, not again after that,
    // and again once after "Tampilkan lagi semua panduan".
    void otomatisSekali()
    {
        Panduan::otomatisAktif() = true;
        // A tenth of the start delays: the page's loads (real ones, from the sandbox) still get
        // six seconds to finish before the attempt gives up.
        Panduan::skalaTundaUji() = 0.1;
        const UserSession sesi = masuk(QStringLiteral("manajer"));
        preferensi().remove(Panduan::_kunciPref(sesi));
        ShellHost *sh = bukaAplikasi(sesi);
        QVERIFY(uji::tungguBeranda(sh));
        const auto turTampil = [sh](const QString &kunci) {
            return uji::tungguSampai([sh, kunci] {
                QWidget *l = sh->findChild<QWidget *>(QStringLiteral("panduan.lapisan"));
                return Panduan::aktif() && l && l->isVisible() && sh->bingkaiAtas() &&
                       sh->bingkaiAtas()->idPanduan() == kunci;
            });
        };
        const auto tutup = [sh] {
            QTest::keyClick(sh->findChild<QWidget *>(QStringLiteral("panduan.lapisan")), Qt::Key_Escape);
            return uji::tungguSampai([] { return !Panduan::aktif(); });
        };
        const auto ke = [sh](Hal hal) {
            sh->ke(sh, hal);
            return uji::tungguSampai([sh, hal] { return sh->halamanSekarang() == std::optional<Hal>(hal); });
        };
        QVERIFY(turTampil(QStringLiteral("beranda")));
        QVERIFY(tutup());
        QVERIFY(ke(Hal::booking));
        QVERIFY(turTampil(QStringLiteral("booking")));
        QVERIFY(tutup());
        QCOMPARE(preferensi().value(Panduan::_kunciPref(sesi)).toStringList(),
                 (QStringList{QStringLiteral("beranda"), QStringLiteral("booking")}));
        // Seen: the home page's tour does not come again.
        QVERIFY(ke(Hal::beranda));
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang();
        QVERIFY(!Panduan::aktif());

        sh->profil(sh);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = sh->findChild<QWidget *>(QStringLiteral("dialogProfil"))) && dialog->isVisible());
        dialog->findChild<Tombol *>(QStringLiteral("profil.ulangPanduan"))->klik();
        QVERIFY(ke(Hal::booking));
        QVERIFY(turTampil(QStringLiteral("booking")));
        QVERIFY(tutup());
        QVERIFY(ke(Hal::beranda));
        QVERIFY(turTampil(QStringLiteral("beranda")));
        QVERIFY(tutup());
    }

    // "Tampilkan lagi semua panduan" in the profile dialog forgets the user's seen tours, closes
    // the dialog and says so.
    void tampilkanLagi()
    {
        const UserSession sesi = masuk(QStringLiteral("manajer"));
        ShellHost *sh = bukaAplikasi(sesi);
        QVERIFY(uji::tungguBeranda(sh));
        preferensi().setValue(Panduan::_kunciPref(sesi), QStringList{QStringLiteral("beranda")});
        sh->profil(sh);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = sh->findChild<QWidget *>(QStringLiteral("dialogProfil"))) && dialog->isVisible());
        auto *ulang = dialog->findChild<Tombol *>(QStringLiteral("profil.ulangPanduan"));
        QVERIFY(ulang);
        QCOMPARE(ulang->label(), QStringLiteral("Tampilkan lagi semua panduan"));
        ulang->klik();
        QVERIFY(!preferensi().contains(Panduan::_kunciPref(sesi)));
        QTRY_COMPARE(snack::sekarang(sh),
                     QStringLiteral("Panduan tiap halaman akan tampil lagi saat halamannya dibuka."));
        QTRY_VERIFY(!sh->findChild<QWidget *>(QStringLiteral("dialogProfil")) ||
                    !sh->findChild<QWidget *>(QStringLiteral("dialogProfil"))->isVisible());
    }
};

QTEST_MAIN(PanduanE2eTest)
#include "panduan_e2e_test.moc"
