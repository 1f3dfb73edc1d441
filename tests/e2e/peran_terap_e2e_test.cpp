// Saving the role settings from the real application's page against the real sandbox: another
// machine (this program run again in a process of its own, the cashier's, with its own event
// stream) follows the save within a second through "keadaan"; a second IT account retitled while
// signed in is refused with the server's text and keeps its edits; a save the server holds shows
// "Menyimpan…", and leaving the page waits for it.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "aplikasi_uji.h"
#include "screens/peran/atur_peran_screen.h"
#include "services/alamat.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "shell/halaman.h"
#include "shell/shell.h"
#include "token_memori.h"
#include "widgets/kontrol.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

constexpr char kPeran[] = "LOTWISE_PERAN_KLIEN";   // set: this run is the cashier's machine
constexpr char kAlamat[] = "LOTWISE_PERAN_ALAMAT"; // Kavera, web and companion addresses, "|" between
const QString kDitolakIt = QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran.");

} // namespace

class PeranTerapE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    QTemporaryDir dir;
    bool mesinLain = false;

    AturPeranScreen *bukaHalaman(ShellHost *sh)
    {
        tunggu(sh->ke(sh, Hal::atur));
        KontenShell *b = sh->bingkaiAtas();
        if (!b || b->hal() != Hal::atur)
            return nullptr;
        auto *layar = qobject_cast<AturPeranScreen *>(b->isi());
        if (!layar || !tungguSampai([&] { return layar->siap() || layar->tertutup(); }, 20000))
            return nullptr;
        return layar;
    }
    // Presses "Simpan & Terapkan" and answers "Iya, Terapkan".
    static bool terapkan(AturPeranScreen *layar)
    {
        auto *tombol = layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"));
        if (!tombol || !tombol->isEnabled())
            return false;
        tombol->klik();
        return uji::jawabYa(uji::tungguKonfirmasi(layar, QStringLiteral("atur.konfirmasi")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        mesinLain = qEnvironmentVariableIsSet(kPeran);
        if (!mesinLain) {
            QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
            return;
        }
        const QStringList alamat = qEnvironmentVariable(kAlamat).split(u'|');
        QCOMPARE(alamat.size(), 3);
        alamat::aturUntukUji(alamat[0], alamat[1], alamat[2]);
        aturPreferensiUji(dir.filePath(QStringLiteral("mesin_lain.ini")));
        uji::pasangTokenMemori();
    }
    void cleanup()
    {
        if (mesinLain) {
            Kabar::pulihkanUntukUji();
            QVERIFY(uji::tungguJaringanSepi());
            return;
        }
        sandbox.tunda(0);
        tutupAplikasi();
    }

    // The administrator gives the cashier the mortgage admin's role as an extra role and saves;
    // the cashier's machine, whose menu lacked "Proses KPR", has it within a second.
    void menuMesinLainIkut()
    {
        if (mesinLain)
            QSKIP("the administrator's machine only");
        QProcess kasir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPeran), QStringLiteral("1"));
        env.insert(QString::fromLatin1(kAlamat),
                   QStringList{sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping()}.join(u'|'));
        kasir.setProcessEnvironment(env);
        kasir.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray keluaran;
        connect(&kasir, &QProcess::readyRead, this, [&] { keluaran += kasir.readAll(); });
        kasir.start(QCoreApplication::applicationFilePath(), {QStringLiteral("perankanMesinKasir")});
        const auto henti = qScopeGuard([&] {
            if (kasir.state() != QProcess::NotRunning) {
                kasir.kill();
                kasir.waitForFinished(5000);
            }
        });
        QVERIFY2(
            tungguSampai([&] { return keluaran.contains("SIAP\n") || kasir.state() == QProcess::NotRunning; }, 30000) &&
                keluaran.contains("SIAP\n"),
            keluaran.constData());

        const UserSession s = masuk(QStringLiteral("admin"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        AturPeranScreen *layar = bukaHalaman(sh);
        QVERIFY(layar && !layar->tertutup());
        AturPeranScreen::pembukaTambahan() =
            [](QWidget *, PengaturanPeran, DataKaryawan *,
               std::optional<PeranTambahan>) -> QCoro::Task<std::optional<PeranTambahan>> {
            co_return PeranTambahan{
                QStringLiteral("1001"), QStringLiteral("Rina Wulandari"), QStringLiteral("KASIR"), {Peran::admKpr}};
        };
        const auto pulihDialog = qScopeGuard([] { AturPeranScreen::pembukaTambahan() = {}; });
        tunggu(layar->ubahTambahan(std::nullopt));
        QVERIFY(layar->dirty());

        qint64 tersimpanPada = 0;
        QString pesan;
        connect(layar, &AturPeranScreen::tersimpan, this, [&](bool ok, const QString &p) {
            if (ok)
                tersimpanPada = QDateTime::currentMSecsSinceEpoch();
            pesan = p;
        });
        const qint64 dimintaPada = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(terapkan(layar));
        QVERIFY(tungguSampai([&] { return !pesan.isEmpty(); }, 20000));
        QCOMPARE(pesan, QStringLiteral("Pengaturan peran tersimpan."));
        QVERIFY(tersimpanPada > 0);
        auto *baris = layar->findChild<TeksTema *>(QStringLiteral("atur.baris"));
        QVERIFY(baris);
        QVERIFY2(baris->teks().contains(QStringLiteral(" oleh Yoga Pratama")), qPrintable(baris->teks()));

        QVERIFY2(tungguSampai([&] { return kasir.state() == QProcess::NotRunning; }, 30000) &&
                     kasir.exitStatus() == QProcess::NormalExit && kasir.exitCode() == 0,
                 keluaran.constData());
        keluaran += kasir.readAll();
        QVERIFY2(keluaran.contains("PASS   : PeranTerapE2eTest::perankanMesinKasir()"), keluaran.constData());
        const qsizetype i = keluaran.indexOf("IKUT ");
        QVERIFY2(i >= 0, keluaran.constData());
        const qint64 ikutPada = keluaran.mid(i + 5, keluaran.indexOf('\n', i) - i - 5).toLongLong();
        QVERIFY2(ikutPada >= dimintaPada, qPrintable(QString::number(ikutPada - dimintaPada)));
        QVERIFY2(ikutPada - tersimpanPada < 1000, qPrintable(QString::number(ikutPada - tersimpanPada)));
    }

    // The cashier's machine, run by menuMesinLainIkut in its own process: signed in, its settings
    // loaded and its stream open, it waits for "Proses KPR" to join its menu.
    void perankanMesinKasir()
    {
        if (!mesinLain)
            QSKIP("the cashier's machine, in a process of its own");
        const UserSession s = masuk(QStringLiteral("kasir"));
        tunggu(PengaturanPeranStore::muat(s));
        const QString jabatan = tunggu(InfoAkun::jabatan(s));
        QVERIFY(!InfoAkun::menu(s, jabatan).contains(Hal::kpr));
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
        Kabar::mulai(s);
        QVERIFY(tungguSampai([] { return Kabar::tersambung.value(); }, 10000));
        std::fputs("SIAP\n", stdout);
        std::fflush(stdout);
        QVERIFY(tungguSampai([&] { return InfoAkun::menu(s, jabatan).contains(Hal::kpr); }, 25000));
        std::printf("IKUT %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
    }

    // The second IT account is retitled while signed in: its save is refused with the server's
    // text, and its edits stay on the page, unsaved.
    void itDiturunkan()
    {
        if (mesinLain)
            QSKIP("the administrator's machine only");
        const UserSession s = masuk(QStringLiteral("it2"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        AturPeranScreen *layar = bukaHalaman(sh);
        QVERIFY(layar && !layar->tertutup());
        layar->pilihPeran(Peran::kasir);
        QVERIFY(layar->salinan().untuk(Peran::kasir).menu.contains(Hal::kwitansiLain));
        layar->setMenu(Hal::kwitansiLain, false);
        QVERIFY(layar->dirty());

        QVERIFY(sandbox.jabatan(QStringLiteral("1011"), QStringLiteral("STAFF UMUM")));
        const auto pulih = qScopeGuard([&] { sandbox.jabatan(QStringLiteral("1011"), QStringLiteral(" i.t. ")); });
        QSignalSpy selesai(layar, &AturPeranScreen::tersimpan);
        QVERIFY(terapkan(layar));
        QVERIFY(selesai.wait(20000));
        QCOMPARE(selesai.constFirst().at(0).toBool(), false);
        QCOMPARE(selesai.constFirst().at(1).toString(), kDitolakIt);
        QCOMPARE(snack::sekarang(layar), kDitolakIt);
        QVERIFY(layar->dirty());
        QVERIFY(!layar->menyimpan());
        QVERIFY(!layar->salinan().untuk(Peran::kasir).menu.contains(Hal::kwitansiLain));
        QVERIFY(PengaturanPeranStore::aktif.value().untuk(Peran::kasir).menu.contains(Hal::kwitansiLain));
        QVERIFY(layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"))->isEnabled());
    }

    // A save the server holds: the button reads "Menyimpan…"; leaving the page waits for the
    // answer and then goes, the settings saved.
    void simpanDitahan()
    {
        if (mesinLain)
            QSKIP("the administrator's machine only");
        const UserSession s = masuk(QStringLiteral("admin"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        AturPeranScreen *layar = bukaHalaman(sh);
        QVERIFY(layar && !layar->tertutup());
        QPointer<AturPeranScreen> hidup(layar);
        layar->pilihPeran(Peran::legal);
        const bool ada = layar->salinan().untuk(Peran::legal).menu.contains(Hal::kontrak);
        layar->setMenu(Hal::kontrak, !ada);

        QVERIFY(sandbox.tunda(1500));
        QVERIFY(terapkan(layar));
        auto *tombol = layar->findChild<Tombol *>(QStringLiteral("atur.terapkan"));
        QVERIFY(tungguSampai([&] { return layar->menyimpan(); }, 5000));
        QCOMPARE(tombol->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(!tombol->isEnabled());

        QElapsedTimer t;
        t.start();
        bool pergi = false;
        QCoro::Task<void> ke = [](ShellHost *host, bool *sudah) -> QCoro::Task<void> {
            QCoro::Task<void> langkah = host->ke(host, Hal::beranda);
            co_await std::move(langkah);
            *sudah = true;
        }(sh, &pergi);
        // While the server holds the save the page stays, still saving; it goes once the save
        // has answered.
        bool pergiSaatMenyimpan = false;
        QVERIFY(tungguSampai(
            [&] {
                pergiSaatMenyimpan = pergiSaatMenyimpan || (pergi && hidup && hidup->menyimpan());
                return !hidup || !hidup->menyimpan();
            },
            20000));
        QVERIFY(!pergiSaatMenyimpan);
        QVERIFY2(t.elapsed() >= 500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(tungguSampai([&] { return pergi; }, 10000));
        QVERIFY(sh->bingkaiAtas() == nullptr || sh->bingkaiAtas()->hal() != Hal::atur);
        QCOMPARE(PengaturanPeranStore::aktif.value().untuk(Peran::legal).menu.contains(Hal::kontrak), !ada);
        tunggu(std::move(ke));
    }
};

QTEST_MAIN(PeranTerapE2eTest)
#include "peran_terap_e2e_test.moc"
