// The mortgage pipeline end to end: the real application (home, shell, page and dialogs) with the
// real client against the real sandbox process, signed in as the mortgage admin: from the home
// tile to a late file's step saved with its SP3K expiry, a contract given its bank, the
// customer documents, a cash signing, and the activity log of it all.
#include <QTest>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "models/proses_kpr_daftar.h"
#include "models/tahap_kpr.h"
#include "screens/berkas_konsumen.h"
#include "screens/home_screen.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_akad_cash.h"
#include "screens/kpr/form_isi_bank.h"
#include "screens/kpr/form_update_kpr.h"
#include "screens/kpr/proses_kpr_screen.h"
#include "screens/kpr/rincian_proses_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/peran.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Drives the application's windows through one long user journey and checks each stage twice, on
// the widgets and through a separate client reading the same sandbox. The stages share one shell,
// page and signed-in session, so they must run in the written order. Each save follows the same
// path: open a dialog from a row or button, fill it, send it, wait for it to vanish, then wait
// until the page has reloaded. The page's started and finished load counters are noted beforehand
// to tell a new load from an old one. Confirmation prompts are replaced for the whole run, and the
// application is closed after each test function.
std::optional<ProsesKpr> cari(const QList<ProsesKpr> &daftar, const QString &kunci)
{
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            return p;
    return std::nullopt;
}

// Climbs from the widget itself through its parents to the nearest dialog frame, which is what has
// to be closed. Gives null when there is none above it.
DialogMotion *dialogDari(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *d = qobject_cast<DialogMotion *>(p))
            return d;
    return nullptr;
}

// Answers yes at once to the confirmation a form asks for before saving, so kirim() goes on
// without a prompt that nobody would click.
QCoro::Task<bool> setuju(QWidget *, QString, QString)
{
    co_return true;
}

} // namespace

class KprLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    // A client of the test's own, on the same session as the application. It reads what the
    // sandbox holds without going through the page being tested.
    std::shared_ptr<KaveraApi> api;
    // A QPointer, because the screen lives inside the shell: it turns null by itself if the screen
    // is destroyed, instead of dangling.
    QPointer<ProsesKprScreen> layar;

    // Lets go of the screen first, then closes the application that owns it.
    void tutupHalaman()
    {
        layar = nullptr;
        tutupAplikasi();
    }

    // Pictures are optional: without a folder, or before the shell exists, nothing is done.
    // Otherwise it waits for motion to stop so no half-finished animation is caught. The name
    // "daftar" gives aplikasi_kpr_daftar.png.
    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_kpr_"_qs + nama + u".png"_qs));
    }

    // Looks for a part of the detail rather than the whole text, because here the application
    // words the entry itself. It polls, as the entry may arrive after the form has closed.
    bool adaLog(const QString &aksi, const QString &detailBerisi)
    {
        const QDate hari = QDate::currentDate();
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == aksi && e.detail.contains(detailBerisi); });
        });
    }

    // Taps the row of the file (or unit) whose key is given.
    void ketukBaris(const QString &kunci)
    {
        // Stays -1 when the key is not among the files shown, which the range check before the
        // click turns into a failure naming the key.
        qsizetype i = -1;
        // The page shows either mortgage files or cash units, each with its own list and key. In
        // both, the position in the shown list is also the index of the row widget.
        if (layar->jenis() == ProsesKprScreen::Jenis::kpr) {
            const QList<ProsesKpr> t = layar->kprTampil();
            for (qsizetype k = 0; k < t.size(); ++k)
                if (t.at(k).kunci() == kunci)
                    i = k;
        } else {
            const QList<AkadUnit> t = layar->cashTampil();
            for (qsizetype k = 0; k < t.size(); ++k)
                if (t.at(k).arkonId() == kunci)
                    i = k;
        }
        QVERIFY2(i >= 0 && i < layar->baris().size(), qPrintable(kunci));
        uji::tenang();
        QTest::mouseClick(layar->baris().at(i), Qt::LeftButton);
    }

    // Finds a dialog by its type and waits up to 20 seconds for it to be visible, since some open
    // only after a click has been handled. The result can be null, so callers check it before use.
    template <typename D> D *tungguDialog()
    {
        D *d = nullptr;
        tungguSampai([&] { return (d = shell->findChild<D *>()) != nullptr && d->isVisible(); }, 20000);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        // konfirmasi() hands out a replaceable function, shared by all forms of that type. It must
        // be set before a form sends; otherwise the form would wait for an answer.
        FormUpdateKpr::konfirmasi() = setuju;
        FormIsiBank::konfirmasi() = setuju;
        FormAkadCash::konfirmasi() = setuju;
    }

    // Qt Test calls this after every test function, including a failed one, so no window is left
    // open.
    void cleanup() { tutupHalaman(); }

    void jalanLengkap()
    {
        sesi = masuk("kpr");
        api = std::make_shared<KaveraApi>(sesi);
        // The project is stored before the application opens, so the home starts with it. The page
        // reached from the tile must then show the same project, "14".
        ProyekPilihan::simpan(sesi.company, sesi.username, QStringLiteral("14"));
        ShellHost *sh = uji::bukaAplikasi(shell, sesi);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->tlSiap().selesai(); }, 20000));

        // From the home tile, with the home's project.
        UbinMenu *ubin = nullptr;
        // The inner parentheses hold an assignment that is repeated on each try, so the loop ends
        // with the tile found and stored.
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::kpr)));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kpr));
        QTRY_VERIFY((layar = sh->findChild<ProsesKprScreen *>()));
        // One finished load and no work in progress are both needed: a page that has not begun
        // loading is not busy either.
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() >= 1 && !layar->sibuk(); }, 20000));
        QCOMPARE(layar->proyek()->id, QStringLiteral("14"));
        QVERIFY2(!layar->galatKpr(), qPrintable(layar->galatKpr().value_or(QString())));

        // Tiles and chips counted from Kavera's files.
        const QList<ProsesKpr> semua = tunggu(api->fetchProsesKpr(QStringLiteral("14")));
        QVERIFY(!semua.isEmpty());
        // The expected numbers come from the same counting functions applied to the test's own
        // fetch. The positions 0 to n-1 select every file, so no filter narrows the count.
        const QList<IndeksKpr> indeks = indeksKpr(semua);
        QList<qsizetype> posisi;
        for (qsizetype i = 0; i < semua.size(); ++i)
            posisi.append(i);
        const HitungKpr h = hitungKpr(indeks, posisi);
        QCOMPARE(layar->berkas()->size(), semua.size());
        QCOMPARE(layar->baris().size(), semua.size());
        // The tiles are read by position: all, in process, late, signed. Rejected files are
        // checked through the page's count instead.
        QCOMPARE(layar->ubin().at(0)->nilai(), h.semua);
        QCOMPARE(layar->ubin().at(1)->nilai(), h.dari(StatusKpr::proses));
        QCOMPARE(layar->ubin().at(2)->nilai(), h.dari(StatusKpr::telat));
        QCOMPARE(layar->ubin().at(3)->nilai(), h.dari(StatusKpr::akad));
        QCOMPARE(layar->hitungKprTampil().dari(StatusKpr::ditolak), h.dari(StatusKpr::ditolak));
        // At least one late file must exist, since the journey goes on to update one and later
        // expects the late count to drop by one.
        QVERIFY(h.dari(StatusKpr::telat) >= 1);
        gambar(u"daftar"_qs);

        // The late file: its SP3K step saved with an expiry ten days ahead.
        const QString kunci = QStringLiteral("81006");
        const ProsesKpr telat = *cari(semua, kunci);
        QCOMPARE(telat.status(), StatusKpr::telat);
        const TahapKpr berikut = *telat.tahapBerikut();
        QVERIFY(berikut.sp3k());
        ketukBaris(kunci);
        RincianProsesKpr *d = tungguDialog<RincianProsesKpr>();
        QVERIFY(d);
        QCOMPARE(d->proses().kunci(), kunci);
        gambar(u"detail"_qs);
        BarisTahapKpr *barisSp3k = nullptr;
        // Rows show a step's display name, so the raw name goes through the same conversion before
        // the two are compared.
        for (BarisTahapKpr *b : d->baris())
            if (b->tampil().nama == kpr::namaTahap(berikut.nama()))
                barisSp3k = b;
        QVERIFY(barisSp3k);
        barisSp3k->tombolUpdate()->klik();
        FormUpdateKpr *f = tungguDialog<FormUpdateKpr>();
        QVERIFY(f);
        // The choices are loaded after the form opens, so sending has to wait for them.
        QTRY_VERIFY(f->opsiTiba());
        f->setSudahProses(true);
        const QDate hari = QDate::currentDate();
        // The expiry part has to be present before a date can be picked in it, which is why the
        // step is first marked as done.
        QVERIFY(f->bagianExpired());
        f->pilihExpired(hari.addDays(10));
        gambar(u"update"_qs);
        // Noted before sending: a reload caused by the save then counts as later, while the load
        // that filled the page does not.
        const int mulai = layar->mulaiKpr();
        f->kirim();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->findChild<FormUpdateKpr *>(), 20000);
        QCOMPARE(snack::sekarang(shell.get()), QStringLiteral("Data proses KPR berhasil disimpan"));
        // The detail reloads through the page, and the list follows.
        QVERIFY(tungguSampai([&] { return layar->mulaiKpr() > mulai && !layar->sibuk() && !d->sibuk(); }, 20000));
        const ProsesKpr segar = *cari(*layar->berkas(), kunci);
        QCOMPARE(segar.status(), StatusKpr::proses);
        QCOMPARE(d->proses().teksPersen(), segar.teksPersen());
        QCOMPARE(d->teksPersen()->teks(), segar.teksPersen());
        bool lencana = false;
        // Ten days matches the date picked in the form. Rows without an expiry have no badge,
        // hence the null check first.
        for (BarisTahapKpr *b : d->baris())
            if (b->lencanaExpired() && b->lencanaExpired()->teks() == u"Expired 10 hari lagi")
                lencana = true;
        QVERIFY(lencana);
        // Exactly one file left the late group. With two late files at the start, the tile must
        // now show 1.
        QCOMPARE(layar->ubin().at(2)->nilai(), h.dari(StatusKpr::telat) - 1);
        QVERIFY(adaLog(QStringLiteral("update_kpr"), QString()));

        // The customer documents from the detail.
        d->tombolBerkas()->klik();
        DialogBerkas *berkas = tungguDialog<DialogBerkas>();
        QVERIFY(berkas);
        // Waiting ends on documents or on a load error; either one means the dialog has finished
        // loading and can be closed.
        QTRY_VERIFY_WITH_TIMEOUT(berkas->berkas() || berkas->galatMuat(), 20000);
        dialogDari(berkas)->tutup();
        QTRY_VERIFY(!shell->findChild<DialogBerkas *>());
        d->dialog()->tutup();
        QTRY_VERIFY(!shell->findChild<RincianProsesKpr *>());

        // Another project: the contract without a bank gets one from the detail.
        Proyek lain;
        lain.id = QStringLiteral("17");
        lain.nama = QStringLiteral("BUKIT PERMATA");
        // Taken before the switch, because the counter already stands above zero from the first
        // project and "at least one" would be true at once.
        const int sebelum = layar->selesaiKpr();
        layar->pilihProyek(lain);
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() > sebelum && !layar->sibuk(); }, 20000));
        const QString kontrakId = QStringLiteral("81009");
        // Keeps the contract as it was before the save, for the field-by-field comparison further
        // down.
        const KontrakDetail kontrakSebelum = tunggu(api->fetchKontrakDetail(kontrakId));
        ketukBaris(kontrakId);
        d = tungguDialog<RincianProsesKpr>();
        QVERIFY(d && d->tombolIsiBank());
        d->tombolIsiBank()->klik();
        FormIsiBank *fb = tungguDialog<FormIsiBank>();
        QVERIFY(fb);
        // The bank can be picked only once the list has arrived, so both the loading state and an
        // empty list are waited out.
        QTRY_VERIFY_WITH_TIMEOUT(!fb->memuat() && !fb->daftarBank().isEmpty(), 20000);
        fb->pilihBank(QStringLiteral("3"));
        fb->kirim();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->findChild<FormIsiBank *>(), 20000);
        // The button for adding a bank goes away once the file has one, so its absence shows that
        // the detail was refreshed and not merely closed over old data.
        QVERIFY(tungguSampai([&] { return !d->sibuk() && !d->tombolIsiBank() && !layar->sibuk(); }, 20000));
        QCOMPARE(d->proses().bank(), QStringLiteral("MANDIRI"));
        QCOMPARE(cari(*layar->berkas(), kontrakId)->bank(), QStringLiteral("MANDIRI"));
        const KontrakDetail kontrakSesudah = tunggu(api->fetchKontrakDetail(kontrakId));
        QCOMPARE(kontrakSesudah.s("bnk_id"), QStringLiteral("3"));
        // Every field except the bank's id and name must come through the save unchanged.
        for (const auto &kv : kontrakSebelum.kontrak.objek()) {
            if (kv.key() == "bnk_id" || kv.key() == "bnk_nm")
                continue;
            const boost::json::value *nilai = kontrakSesudah.kontrak.nilai(kv.key());
            QVERIFY2(nilai && *nilai == kv.value(), kv.key().data());
        }
        QVERIFY(adaLog(QStringLiteral("isi_bank_kpr"), QStringLiteral("MANDIRI")));
        d->dialog()->tutup();
        QTRY_VERIFY(!shell->findChild<RincianProsesKpr *>());

        // A cash signing recorded from the cash page.
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        // Cash units have load counters separate from the mortgage files, so the first finished
        // cash load can be awaited with a plain "at least one".
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() >= 1 && !layar->sibuk(); }, 20000));
        const QString unitId = QStringLiteral("81007");
        ketukBaris(unitId);
        FormAkadCash *fa = tungguDialog<FormAkadCash>();
        QVERIFY(fa);
        fa->setAkad(true);
        fa->setTanggal(hari);
        const int mulaiCash = layar->mulaiCash();
        fa->kirim();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->findChild<FormAkadCash *>(), 20000);
        QVERIFY(tungguSampai([&] { return layar->mulaiCash() > mulaiCash && !layar->sibuk(); }, 20000));
        // Copies the list, so the iterator found below and end() belong to the same container even
        // if the page reloads.
        const QList<AkadUnit> cash = *layar->unitCash();
        const auto u = std::find_if(cash.begin(), cash.end(), [&](const AkadUnit &a) { return a.arkonId() == unitId; });
        QVERIFY(u != cash.end());
        QVERIFY(u->sudahAkad());
        QCOMPARE(kpr::tanggalAkadCash(*u), std::optional<QDate>(hari));
        layar->setAkad(true);
        bool tampil = false;
        // The date label is found by its object name inside each row. One row showing today's date
        // is enough.
        for (BarisDaftar *b : layar->baris())
            for (TeksTema *t : b->findChildren<TeksTema *>(QStringLiteral("kpr.cash.tanggal")))
                tampil = tampil || t->teks() == dmy(hari);
        QVERIFY(tampil);
        QVERIFY(adaLog(QStringLiteral("akad_cash"), QString()));
        gambar(u"cash"_qs);
    }
};

// Creates main() with the application object that widgets need. The moc output follows because the
// class is declared in this source file.
QTEST_MAIN(KprLayarE2eTest)
#include "kpr_layar_e2e_test.moc"
