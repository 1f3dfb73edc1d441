// The cancellation page end to end: the real application (home, shell, pages and dialogs) with
// the real client against the real sandbox process, from the home tile to a cancelled booking
// and a cancelled contract through the candidate picker and the form, what the booking and
// contract pages show afterwards, an edit from the detail, a refusal and a save held by Kavera.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "masukan_uji.h"
#include "models/booking.h"
#include "models/kontrak.h"
#include "models/pembatalan.h"
#include "screens/booking/booking_list_screen.h"
#include "screens/home_screen.h"
#include "screens/kontrak/kontrak_screen.h"
#include "screens/pembatalan/form_pembatalan.h"
#include "screens/pembatalan/pembatalan_screen.h"
#include "screens/pembatalan/pembatalan_tabel.h"
#include "screens/pembatalan/pilih_calon.h"
#include "screens/pembatalan/rincian_batal.h"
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
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("14");
// The address of the save request, used to tell whether one is still waiting for its answer.
const QString kCreate = QStringLiteral("/api/v7/Pembatalan_penjualan/create");

// Keeps the order of the list on show. pilihCalon() depends on that: the position of a number here
// is also the position of its tile.
QStringList nomorCalon(const QList<CalonBatal> &daftar)
{
    QStringList n;
    for (const CalonBatal &c : daftar)
        n << c.nomor;
    return n;
}

// The same for the table: bukaRincian() takes the position of a number in this list as the index
// of the row to tap.
QStringList nomorBatal(const QList<PembatalanPenjualan> &daftar)
{
    QStringList n;
    for (const PembatalanPenjualan &p : daftar)
        n << p.s("uc_no");
    return n;
}

// The tiles as "label=value (sub)".
QStringList teksUbin(const PembatalanScreen *l)
{
    QStringList h;
    // The part in brackets appears only for a tile that has a sub-line, as in "Pembatalan=22 (21
    // booking · 1 kontrak)"; the money tiles read just "label=value".
    for (const UbinAngka *u : l->ubin())
        h << u->label() + u'=' + u->nilai() + (u->sub() ? QStringLiteral(" (") + *u->sub() + u')' : QString());
    return h;
}

// The labels of a filter section's chips, the chosen one marked with "*".
QStringList labelChip(const QWidget *isi)
{
    QStringList h;
    for (const ChipPil *c : isi->findChildren<ChipPil *>())
        h << c->label() + (c->dipilih() ? QStringLiteral("*") : QString());
    return h;
}

// The money lines of the detail as "label=amount".
QStringList danaRincian(const RincianBatal *r)
{
    QStringList h;
    // Only rows with this object name count, so other summary rows of the detail stay out. The
    // amount is the bare number, 3000000 and not "Rp 3.000.000".
    for (const SummaryRow *s : r->findChildren<SummaryRow *>(QStringLiteral("rincian.dana"))) {
        const TeksTema *t = s->findChild<TeksTema *>();
        h << (t ? t->teks() : QString()) + u'=' + QString::number(s->jumlah());
    }
    return h;
}

// Whether a text on show inside `w` reads exactly so.
bool teksTampil(const QWidget *w, const QString &teks)
{
    const QList<TeksTema *> semua = w->findChildren<TeksTema *>();
    // isVisible() is true only when the parents are shown too, so a text that exists in a hidden
    // part of the page does not count.
    return std::any_of(semua.begin(), semua.end(),
                       [&](const TeksTema *t) { return t->isVisible() && t->teks() == teks; });
}

QString bulan(const QDate &d)
{
    return d.toString(QStringLiteral("yyMM"));
}

} // namespace

// The application is closed after each slot but the sandbox keeps running, so cancellations add up
// from slot to slot. The order matters: the first slot expects 22 rows and the first number of the
// month, and booking BK/TSN/0006 must survive the refusal to be cancelled in the last slot.
class PembatalanLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    // The test's own client beside the one in the application, used to ask Kavera directly and to
    // act as a second office in ditahanLaluSelesai().
    std::shared_ptr<KaveraApi> api;
    // Becomes null by itself when the page is destroyed, which tungguMuat() checks before it
    // touches the page.
    QPointer<PembatalanScreen> layar;

    // Forgets the page and closes the app.
    void tutupHalaman()
    {
        layar = nullptr;
        tutupAplikasi(QStringLiteral("/api/v7/Pembatalan_penjualan/getAll"));
    }

    // Signed in as penjualan with Taman Sentosa chosen on the home page, on the cancellation
    // page once its first load has ended.
    void bukaHalaman()
    {
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek, QSize(1280, 800));
        // The page is pushed only after the home page has its project; before that the application
        // is still loading what the home page shows.
        QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
        sh->dorong(PembatalanScreen::halaman(sesi, kProyek));
        // The assignment sits inside the macro on purpose: QTRY_VERIFY evaluates it again until
        // the page exists.
        QTRY_VERIFY((layar = sh->findChild<PembatalanScreen *>()));
        QVERIFY(tungguMuat(0));
        // tungguMuat() says only that a load has ended, so whether it ended well is a separate
        // check.
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
    }

    // Waits for the page's next load after `sebelum` loads.
    bool tungguMuat(int sebelum)
    {
        // The caller reads jumlahSelesai() before the action that causes the load and passes it
        // in. Read afterwards, the number could already include the new load and the wait would
        // never end in success.
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 20000);
    }

    // "Buat Pembatalan": the form once its number and categories are in.
    FormPembatalan *bukaForm()
    {
        FormPembatalan *f = nullptr;
        // The checks stand in a lambda because QVERIFY leaves its function with a plain return,
        // which does not compile in one that returns a pointer. After a failure the outer function
        // still returns, so callers check the result for null.
        [&] {
            QVERIFY(layar->tombolBuat()->isEnabled());
            QTest::mouseClick(layar->tombolBuat(), Qt::LeftButton);
            QTRY_VERIFY((f = shell->findChild<FormPembatalan *>()));
            // The number and the categories arrive separately, so both are waited for; a form with
            // only one of them is not ready for input.
            QVERIFY(tungguSampai([&] { return f->nomorSelesai() >= 1 && !f->pilihanKategori().isEmpty(); }, 20000));
        }();
        return f;
    }

    // The picker of the form, once its candidates are in.
    PilihCalon *bukaPemilih(FormPembatalan *f)
    {
        PilihCalon *p = nullptr;
        [&] {
            // A picker that is still closing would be found by the search below and taken for the
            // new one, so it has to be gone before the tap.
            QTRY_VERIFY(!shell->findChild<PilihCalon *>());
            QTest::mouseClick(f->fieldCalon(), Qt::LeftButton);
            QTRY_VERIFY((p = shell->findChild<PilihCalon *>()));
            QVERIFY(tungguSampai([&] { return f->daftarCalon()->selesai(); }, 20000));
            // selesai() also holds after a failed read; this tells an empty list from an error and
            // prints the reason.
            QVERIFY2(!f->daftarCalon()->galat(), qPrintable(f->daftarCalon()->galat().value_or(QString())));
        }();
        return p;
    }

    // Taps the candidate with this number in the picker; waits for the picker to go and the
    // funds of the sale to be in.
    void pilihCalon(FormPembatalan *f, PilihCalon *p, const QString &nomor)
    {
        // Read before the tap, since choosing the candidate is what starts the load of its funds.
        const int sebelum = f->danaSelesai();
        const int i = int(nomorCalon(p->tampil()).indexOf(nomor));
        // indexOf() gives -1 for a number that is not on show, for instance one hidden by a chip
        // or a search left on.
        QVERIFY2(i >= 0, qPrintable(nomor));
        // The tile widgets may come later than the data, so the index is used only once a tile
        // exists for it.
        QTRY_VERIFY(p->ubin().size() > i);
        uji::tenang(); // the tiles have appeared
        QTest::mouseClick(p->ubin().at(i), Qt::LeftButton);
        QTRY_VERIFY(!shell->findChild<PilihCalon *>());
        QVERIFY(f->calon());
        QCOMPARE(f->calon()->nomor, nomor);
        QVERIFY(tungguSampai([&] { return f->danaSelesai() > sebelum; }, 20000));
        // The count of finished loads says nothing about success, so an error is reported here and
        // not as a wrong amount later.
        QVERIFY2(!f->galatDana(), qPrintable(f->galatDana().value_or(QString())));
    }

    // The numbers a new form's picker offers; then the picker closes with its close button
    // (leaving no sale chosen) and the form with "Batal".
    QStringList calonDitawarkan()
    {
        // Opens a form and its picker for the question and closes both again, so the page is left
        // as it was and the list offered is that of a new form, not one read before the last save.
        QStringList hasil;
        [&] {
            FormPembatalan *f = bukaForm();
            QVERIFY(f);
            PilihCalon *p = bukaPemilih(f);
            QVERIFY(p);
            hasil = nomorCalon(p->tampil());
            QTest::mouseClick(p->findChild<QWidget *>(QStringLiteral("calon.tutup")), Qt::LeftButton);
            QTRY_VERIFY(!shell->findChild<PilihCalon *>());
            // Closing the picker must not pick a sale as a side effect.
            QVERIFY(!f->calon());
            QTest::mouseClick(f->tombolBatal(), Qt::LeftButton);
            QTRY_VERIFY(!shell->findChild<FormPembatalan *>());
        }();
        return hasil;
    }

    // Chooses a category from the form's list with a tap.
    void pilihKategori(FormPembatalan *f, const QString &kategori)
    {
        // Until Kavera's categories are in, the menu offers only the form's own value.
        QVERIFY2(tungguSampai([&] { return f->pilihanKategori().contains(kategori); }, 20000),
                 qPrintable(f->pilihanKategori().join(u'|')));
        QTest::mouseClick(f->fieldKategori(), Qt::LeftButton);
        MenuPil *m = nullptr;
        QTRY_VERIFY((m = MenuPil::terbuka(f)));
        // The position comes from the open menu and not from the expected list, so the tap hits
        // the right entry whatever the order.
        const int i = int(m->nilai().indexOf(kategori));
        QVERIFY2(i >= 0, qPrintable(m->nilai().join(u'|')));
        // The click goes to the menu itself, at the centre of the entry's rectangle.
        QTest::mouseClick(m, Qt::LeftButton, {}, m->rectEntri(i).center());
        QTRY_VERIFY(!MenuPil::terbuka(f));
        QCOMPARE(f->kategori(), std::optional<QString>(kategori));
    }

    // Taps the listed row of this cancellation; the detail once it has loaded.
    RincianBatal *bukaRincian(const QString &ucNo)
    {
        RincianBatal *r = nullptr;
        [&] {
            // The detail of an earlier visit may still be closing; found again, it would show the
            // record as it was before an edit.
            QTRY_VERIFY(!shell->findChild<RincianBatal *>());
            QVERIFY(layar->tabel());
            const int i = int(nomorBatal(layar->tabel()->tampil()).indexOf(ucNo));
            QVERIFY2(i >= 0, qPrintable(ucNo));
            QTRY_VERIFY(layar->tabel()->barisDaftar().size() > i);
            uji::tenang(); // the rows have appeared
            QTest::mouseClick(layar->tabel()->barisDaftar().at(i), Qt::LeftButton);
            QTRY_VERIFY((r = shell->findChild<RincianBatal *>()));
            // Leaving the loading state can mean success or failure; the next check tells them
            // apart and prints the error.
            QVERIFY(tungguSampai([&] { return r->keadaan() != RincianBatal::Keadaan::memuat; }, 20000));
            QVERIFY2(r->keadaan() == RincianBatal::Keadaan::siap, qPrintable(r->galat().value_or(QString())));
        }();
        return r;
    }

    // A picture of the application for review, when LOTWISE_GAMBAR names a folder; once the
    // motion has stopped, or at once while a spinner turns (`diam` false).
    void gambar(const QString &nama, bool diam = true)
    {
        const QString folder = uji::folderGambar();
        // Without a folder nothing is saved and nothing is waited for, so an ordinary run does not
        // depend on the pictures.
        if (folder.isEmpty() || !shell)
            return;
        // A turning spinner never comes to rest, so the wait would fail while a save is being
        // held.
        if (diam)
            QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_pembatalan_"_qs + nama + u".png"_qs));
    }

    bool adaLog(const QString &aksi, const QString &detail)
    {
        const QDate hari = QDate::currentDate();
        // Repeats the read because the entry may reach the log later than the snack reaches the
        // screen.
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(), [&](const EntriLog &e) {
                return e.aksi == aksi && e.detail == detail && e.proyek == kProyek;
            });
        });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        // The hold comes off first: a slot that failed while a save was held would otherwise slow
        // the closing of the application and the slots after it.
        sandbox.tunda(0);
        tutupHalaman();
    }

    // From the home tile: every cancellation of the project with its tiles and filters; a new
    // cancellation of a booking through the picker and the form; what shows it afterwards.
    void dariBerandaSampaiBatalBooking()
    {
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek, QSize(1280, 800));
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QCOMPARE(home->proyek()->id, kProyek);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        // Looked up by the page it leads to and not by its place on the home page, so rearranging
        // the tiles does not break the test.
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::pembatalan)));
        QCOMPARE(ubin->menu().judul, QStringLiteral("Pembatalan"));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::pembatalan));
        QTRY_VERIFY((layar = sh->findChild<PembatalanScreen *>()));
        QVERIFY(tungguMuat(0));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        QCOMPARE(layar->proyek()->id, kProyek);

        // All 22 rows (more than Kavera's page of 20), newest first, the undated one last.
        QCOMPARE(layar->baris().size(), qsizetype(22));
        QVERIFY(layar->tabel());
        QCOMPARE(layar->tabel()->jumlah(), qsizetype(22));
        const QStringList semua = nomorBatal(layar->tabel()->tampil());
        QCOMPARE(semua.first(), QStringLiteral("BTL/TSN/0022"));
        QCOMPARE(semua.last(), QStringLiteral("BTL/TSN/0009"));
        // The tiles agree with one another: 21 + 1 = 22 rows, and 93,000,000 received less
        // 31,250,000 deducted is 61,750,000 returned.
        QCOMPARE(teksUbin(layar), (QStringList{"Pembatalan=22 (21 booking · 1 kontrak)", "Dana Diterima=Rp 93.000.000",
                                               "Potongan (Hangus)=Rp 31.250.000", "Dikembalikan=Rp 61.750.000"}));
        gambar(u"daftar"_qs);

        // The sheet's kind and category chips, and the search; none of them asks Kavera.
        const QList<BagianFilter> bagian = layar->bagian();
        QCOMPARE(bagian.size(), qsizetype(3));
        // The section builds its content as a widget without a parent here, so the test has to own
        // it and delete it.
        std::unique_ptr<QWidget> jenis(bagian.at(1).isi());
        QCOMPARE(labelChip(jenis.get()), (QStringList{"Semua*", "Booking", "Kontrak"}));
        // The third chip is "Kontrak". One cancellation of that kind exists, and the tiles below
        // shrink to its amounts, so they count the rows on show and not the whole list.
        jenis->findChildren<ChipPil *>().at(2)->klik();
        QCOMPARE(nomorBatal(layar->tabel()->tampil()), QStringList{"BTL/TSN/0021"});
        QCOMPARE(teksUbin(layar), (QStringList{"Pembatalan=1 (0 booking · 1 kontrak)", "Dana Diterima=Rp 12.000.000",
                                               "Potongan (Hangus)=Rp 3.000.000", "Dikembalikan=Rp 9.000.000"}));
        // The kind is set back first, since the filters work together and a category would
        // otherwise be sought among the contracts alone.
        layar->pilihJenis(QString());
        std::unique_ptr<QWidget> kategori(layar->bagian().at(2).isi());
        // These chips come from the rows, not from Kavera's list of categories: "Salah Input" is
        // here although the form does not offer it, and "Lain-lain" is missing because no row has
        // it. Capitals sort before small letters, which puts "KPR" ahead of "Kendala".
        QCOMPARE(labelChip(kategori.get()),
                 (QStringList{"Semua*", "Ganti Unit", "KPR Ditolak Bank", "Kendala Keuangan", "Mengundurkan Diri",
                              "Pindah Domisili", "Salah Input", "Wanprestasi"}));
        kategori->findChildren<ChipPil *>().at(1)->klik();
        QCOMPARE(nomorBatal(layar->tabel()->tampil()), (QStringList{"BTL/TSN/0022", "BTL/TSN/0013", "BTL/TSN/0005"}));
        layar->pilihKategori(std::nullopt);
        // Letter case and extra blanks make no difference. Row 0022 belongs to a unit in Teratai
        // and is still found, so the search reads more than the cluster of the cancelled sale.
        QTest::keyClicks(layar->fieldCari(), QStringLiteral("  SAKURA   ganti "));
        QCOMPARE(nomorBatal(layar->tabel()->tampil()), (QStringList{"BTL/TSN/0022", "BTL/TSN/0013", "BTL/TSN/0005"}));
        layar->fieldCari()->clear();
        QCOMPARE(layar->tabel()->jumlah(), qsizetype(22));
        // Still the first load: the chips and the search worked on the rows already there.
        QCOMPARE(layar->jumlahSelesai(), 1);

        // "Buat Pembatalan": the proposed number and the categories.
        const QDate hari = QDate::currentDate();
        // The first number of the month, as none has been saved yet. In March 2025 it would be
        // BTL/TSN/2503/0001.
        const QString nomor = QStringLiteral("BTL/TSN/%1/0001").arg(bulan(hari));
        FormPembatalan *f = bukaForm();
        QVERIFY(f);
        QCOMPARE(f->judul(), QStringLiteral("Buat Pembatalan"));
        QCOMPARE(f->nomor(), nomor);
        QCOMPARE(f->pilihanKategori(),
                 (QStringList{"Mengundurkan Diri", "Ganti Unit", "KPR Ditolak Bank", "Wanprestasi", "Kendala Keuangan",
                              "Pindah Domisili", "Lain-lain"}));
        // The message names what is missing, and as long as it does so the save button stays off.
        QCOMPARE(f->teksPesan(), QStringLiteral("Pilih booking atau kontrak yang dibatalkan."));
        QVERIFY(!f->tombolSimpan()->isEnabled());

        // The picker: the live bookings and the open contracts, newest first (the undated
        // booking last); its chips and search.
        PilihCalon *p = bukaPemilih(f);
        QVERIFY(p);
        // Kavera's client returns the bookings first and then the contracts; the picker mixes them
        // by date, so a contract can stand between two bookings.
        QCOMPARE(nomorCalon(p->tampil()), (QStringList{"BK/TSN/0002", "KTR/TSN/0003", "KTR/TSN/0004", "BK/TSN/0006"}));
        QCOMPARE(p->chip().size(), qsizetype(3));
        // The chips are everything, bookings and contracts, in this order; the taps below go by
        // these positions.
        QTest::mouseClick(p->chip().at(2), Qt::LeftButton);
        QCOMPARE(nomorCalon(p->tampil()), (QStringList{"KTR/TSN/0003", "KTR/TSN/0004"}));
        QTest::mouseClick(p->chip().at(1), Qt::LeftButton);
        QCOMPARE(nomorCalon(p->tampil()), (QStringList{"BK/TSN/0002", "BK/TSN/0006"}));
        // Back to everything before the search, so that it finds contracts because of the word and
        // not because of a chip.
        QTest::mouseClick(p->chip().at(0), Qt::LeftButton);
        QTest::keyClicks(p->kolomCari(), QStringLiteral("sakura"));
        QCOMPARE(nomorCalon(p->tampil()), (QStringList{"KTR/TSN/0003", "KTR/TSN/0004"}));
        // Typing adds to what the field holds, so the first search has to be cleared before the
        // second.
        p->kolomCari()->clear();
        // The words come from two fields, the cluster TERATAI and the customer Fitri Rahmadani,
        // and are typed in another letter case and order.
        QTest::keyClicks(p->kolomCari(), QStringLiteral("teratai FITRI"));
        QCOMPARE(nomorCalon(p->tampil()), QStringList{"BK/TSN/0002"});
        gambar(u"pemilih"_qs);
        pilihCalon(f, p, QStringLiteral("BK/TSN/0002"));

        // Its funds; a deduction above them is marked under the field and blocks the save.
        QCOMPARE(f->teksDana(), (QStringList{"Nilai penjualan=Rp 384.000.000", "Booking fee=Rp 3.000.000",
                                             "Total diterima=Rp 3.000.000"}));
        QVERIFY(f->bagianPotongan()->isVisible());
        // No deposits were received for this sale, so their part of the form stays hidden; the
        // list of funds leaves out the instalments for the same reason.
        QVERIFY(!f->wadahTitipan()->isVisible());
        // Choosing the sale must not change the number that was proposed when the form opened.
        QCOMPARE(f->nomor(), nomor);
        pilihKategori(f, QStringLiteral("Mengundurkan Diri"));
        ketik(f->fieldKeterangan(), QStringLiteral("Konsumen mengundurkan diri"));
        QCOMPARE(f->teksPesan(), QString());
        QVERIFY(f->tombolSimpan()->isEnabled());
        // One rupiah above the 3,000,000 received, the smallest amount that must be refused. The
        // field adds the thousands dots by itself.
        ketik(f->fieldPotongan(), QStringLiteral("3000001"));
        QCOMPARE(f->potongan(), QStringLiteral("3.000.001"));
        QCOMPARE(f->fieldPotongan()->galat(), std::optional<QString>(QStringLiteral("Melebihi Rp 3.000.000")));
        QCOMPARE(f->teksPesan(), QStringLiteral("Potongan melebihi dana yang diterima."));
        QVERIFY(teksTampil(f->fieldPotongan(), QStringLiteral("Melebihi Rp 3.000.000")));
        // Waited for, unlike the field's own error, since the message at the foot may take a
        // moment to appear.
        QTRY_VERIFY(teksTampil(f, QStringLiteral("Potongan melebihi dana yang diterima.")));
        QVERIFY(!f->tombolSimpan()->isEnabled());
        gambar(u"form_melebihi"_qs);
        // Typed with dots this time: they are read as separators, so the amount is 1,000,000. What
        // is forfeited and what goes back add up to the 3,000,000 received.
        ketik(f->fieldPotongan(), QStringLiteral("1.000.000"));
        QVERIFY(!f->fieldPotongan()->galat());
        QCOMPARE(f->barisHangus()->jumlah(), qint64(1'000'000));
        QCOMPARE(f->barisKembali()->jumlah(), qint64(2'000'000));
        QVERIFY(f->tombolSimpan()->isEnabled());
        gambar(u"form"_qs);

        // The confirmation, then the snack; the page loads again.
        uji::PenjawabKonfirmasi konfirmasi(sh, QStringLiteral("batal.konfirmasi"));
        // Read before the tap; the page starts loading again once the save succeeds, and
        // tungguMuat() needs the count from before that.
        const int muat = layar->jumlahSelesai();
        // Turns null when the form is deleted, which is the sign that the save went through. From
        // then on `f` must not be used.
        QPointer<FormPembatalan> pf(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return !pf; }, 20000));
        // Exactly one question was asked and answered: the save neither skips the confirmation nor
        // asks twice.
        QCOMPARE(konfirmasi.dijawab, 1);
        QCOMPARE(konfirmasi.judul, QStringLiteral("Batalkan booking ini?"));
        QCOMPARE(konfirmasi.teks,
                 QStringLiteral("Booking BK/TSN/0002 — Fitri Rahmadani (D-01).\n\nDana diterima Rp 3.000.000, potongan "
                                "Rp 1.000.000, dikembalikan ke konsumen Rp 2.000.000.\n\nPenjualan ini akan tercatat "
                                "BATAL di Kavera dan tidak bisa dibatalkan dari aplikasi."));
        QCOMPARE(konfirmasi.labelYa, QStringLiteral("Iya, Batalkan"));
        // The form's number is put before Kavera's own message.
        QCOMPARE(snack::sekarang(layar), nomor + QStringLiteral(" — Data pembatalan berhasil disimpan"));
        QVERIFY(tungguMuat(muat));
        QCOMPARE(layar->baris().size(), qsizetype(23));
        QCOMPARE(layar->tabel()->tampil().first().s("uc_no"), nomor);
        QCOMPARE(layar->tabel()->tampil().first().dikembalikan(), qint64(2'000'000));
        // One more booking than at the start, 21 + 1, while the contract count stays at 1.
        QCOMPARE(teksUbin(layar).first(), QStringLiteral("Pembatalan=23 (22 booking · 1 kontrak)"));

        // The booking is no longer a candidate.
        QCOMPARE(calonDitawarkan(), (QStringList{"KTR/TSN/0003", "KTR/TSN/0004", "BK/TSN/0006"}));

        // The booking list shows it Batal; the contract page no longer offers it.
        QCoro::Task<void> ke = sh->ke(nullptr, Hal::booking);
        // The task is moved in because it cannot be copied, and it has to finish before the new
        // page is looked for.
        tunggu(std::move(ke));
        BookingListScreen *daftar = nullptr;
        QTRY_VERIFY((daftar = sh->findChild<BookingListScreen *>()));
        // Both conditions are needed: before its first load starts, the page is not loading
        // either.
        QVERIFY(tungguSampai([&] { return daftar->jumlahSelesai() >= 1 && !daftar->memuat(); }, 20000));
        // Kept in a local list so that the iterator found below stays good while the row is
        // checked.
        const QList<BookingRingkas> booking = daftar->data();
        const auto b = std::find_if(booking.begin(), booking.end(),
                                    [](const BookingRingkas &r) { return r.nomor == u"BK/TSN/0002"; });
        QVERIFY(b != booking.end());
        QCOMPARE(b->statusLabel, QStringLiteral("Batal"));
        QCoro::Task<void> keKontrak = sh->ke(nullptr, Hal::kontrak);
        tunggu(std::move(keKontrak));
        KontrakScreen *kontrak = nullptr;
        QTRY_VERIFY((kontrak = sh->findChild<KontrakScreen *>()));
        QVERIFY(tungguSampai([&] { return kontrak->jumlahSelesai() >= 1 && !kontrak->memuat(); }, 20000));
        // The list is optional and has to be there before it is read; a failed load would
        // otherwise pass for a list without the booking.
        QVERIFY(kontrak->siap());
        QVERIFY(std::none_of(kontrak->siap()->begin(), kontrak->siap()->end(),
                             [](const BookingSiapKontrak &s) { return s.id() == u"70007"; }));

        QVERIFY(adaLog(QStringLiteral("pembatalan"),
                       nomor + QStringLiteral(" · Booking BK/TSN/0002 · Fitri Rahmadani (D-01)")));
    }

    // A contract: its funds with the instalments, all forfeited; Batal on the contract page.
    void batalKontrak()
    {
        bukaHalaman();
        FormPembatalan *f = bukaForm();
        QVERIFY(f);
        PilihCalon *p = bukaPemilih(f);
        QVERIFY(p);
        QTest::mouseClick(p->chip().at(2), Qt::LeftButton);
        // The part of a number is enough to find the contract; the chip keeps bookings out of the
        // result.
        QTest::keyClicks(p->kolomCari(), QStringLiteral("0004"));
        QCOMPARE(nomorCalon(p->tampil()), QStringList{"KTR/TSN/0004"});
        pilihCalon(f, p, QStringLiteral("KTR/TSN/0004"));
        // The instalment line appears here because there is an amount for it: 3,000,000 +
        // 17,250,000 = 20,250,000.
        QCOMPARE(f->teksDana(), (QStringList{"Nilai penjualan=Rp 345.000.000", "Booking fee=Rp 3.000.000",
                                             "Angsuran / UM=Rp 17.250.000", "Total diterima=Rp 20.250.000"}));
        pilihKategori(f, QStringLiteral("KPR Ditolak Bank"));
        ketik(f->fieldKeterangan(), QStringLiteral("SP3K tidak terbit"));
        QVERIFY(f->tombolHangusSemua()->isEnabled());
        QTest::mouseClick(f->tombolHangusSemua(), Qt::LeftButton);
        // One tap enters the whole received sum as the deduction, so it is at the limit but not
        // above it and nothing is left to return.
        QCOMPARE(f->potongan(), QStringLiteral("20.250.000"));
        QCOMPARE(f->barisHangus()->jumlah(), qint64(20'250'000));
        QCOMPARE(f->barisKembali()->jumlah(), qint64(0));
        // Remembered now, because the form no longer exists when the snack and the table are
        // checked.
        const QString nomor = f->nomor();
        // Only the start is checked: the running number depends on how many cancellations were
        // saved earlier in the run.
        QVERIFY(nomor.startsWith(QStringLiteral("BTL/TSN/") + bulan(QDate::currentDate()) + u'/'));

        uji::PenjawabKonfirmasi konfirmasi(shell.get(), QStringLiteral("batal.konfirmasi"));
        const int muat = layar->jumlahSelesai();
        QPointer<FormPembatalan> pf(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return !pf; }, 20000));
        QCOMPARE(konfirmasi.judul, QStringLiteral("Batalkan kontrak ini?"));
        QCOMPARE(konfirmasi.teks,
                 QStringLiteral("Kontrak KTR/TSN/0004 — Budi Santoso (C-02).\n\nDana diterima Rp 20.250.000, potongan "
                                "Rp 20.250.000, dikembalikan ke konsumen Rp 0.\n\nPenjualan ini akan tercatat BATAL "
                                "di Kavera dan tidak bisa dibatalkan dari aplikasi."));
        QCOMPARE(snack::sekarang(layar), nomor + QStringLiteral(" — Data pembatalan berhasil disimpan"));
        QVERIFY(tungguMuat(muat));
        // A named list, since the iterator below points into it.
        const QList<PembatalanPenjualan> tampil = layar->tabel()->tampil();
        // Searched by number, because other cancellations of the same day can stand beside it at
        // the top.
        const auto baru = std::find_if(tampil.begin(), tampil.end(),
                                       [&](const PembatalanPenjualan &x) { return x.s("uc_no") == nomor; });
        QVERIFY(baru != tampil.end());
        QCOMPARE(baru->jenis(), QStringLiteral("K"));
        QCOMPARE(baru->potongan(), qint64(20'250'000));
        QVERIFY(!calonDitawarkan().contains(QStringLiteral("KTR/TSN/0004")));

        QCoro::Task<void> ke = shell->ke(nullptr, Hal::kontrak);
        tunggu(std::move(ke));
        KontrakScreen *kontrak = nullptr;
        QTRY_VERIFY((kontrak = shell->findChild<KontrakScreen *>()));
        QVERIFY(tungguSampai([&] { return kontrak->jumlahSelesai() >= 1 && !kontrak->memuat(); }, 20000));
        QVERIFY(kontrak->kontrak());
        const auto k = std::find_if(kontrak->kontrak()->begin(), kontrak->kontrak()->end(),
                                    [](const KontrakRingkas &x) { return x.nomor() == u"KTR/TSN/0004"; });
        QVERIFY(k != kontrak->kontrak()->end());
        QCOMPARE(k->statusLabel(), QStringLiteral("Batal"));
        QVERIFY(adaLog(QStringLiteral("pembatalan"),
                       nomor + QStringLiteral(" · Kontrak KTR/TSN/0004 · Budi Santoso (C-02)")));
    }

    // The detail's "Ubah" opens the form on the record; its save changes the amounts.
    void ubahDariRincian()
    {
        bukaHalaman();
        // A cancellation that was in the sandbox from the start, so this slot does not need the
        // ones made before it.
        const QString nomor = QStringLiteral("BTL/TSN/0022");
        RincianBatal *r = bukaRincian(nomor);
        QVERIFY(r);
        QCOMPARE(r->subjudul(), QStringLiteral("BTL/TSN/0022  ·  Budi Santoso  ·  D-06 Teratai"));
        // Nothing was deducted yet, so the full 3,000,000 goes back to the customer.
        QVERIFY(danaRincian(r).contains(QStringLiteral("Dikembalikan ke konsumen=3000000")));
        gambar(u"rincian"_qs);
        QVERIFY(r->tombolUbah()->isEnabled());
        QTest::mouseClick(r->tombolUbah(), Qt::LeftButton);
        // The detail has to close before the form is used; the two are not open together.
        QTRY_VERIFY(!shell->findChild<RincianBatal *>());

        FormPembatalan *f = nullptr;
        QTRY_VERIFY((f = shell->findChild<FormPembatalan *>()));
        QVERIFY(f->modeUbah());
        QCOMPARE(f->judul(), QStringLiteral("Ubah Pembatalan"));
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Simpan Perubahan"));
        QCOMPARE(f->nomor(), nomor);
        QCOMPARE(f->kategori(), std::optional<QString>(QStringLiteral("Ganti Unit")));
        // A deduction of zero is shown as an empty field, not as "0".
        QCOMPARE(f->potongan(), QString());
        QCOMPARE(f->calon()->nomor, QStringLiteral("BK/TSN/0023"));
        QCOMPARE(f->teksDana(), (QStringList{"Nilai penjualan=Rp 470.000.000", "Booking fee=Rp 3.000.000",
                                             "Total diterima=Rp 3.000.000"}));
        // The sale cannot be changed: a tap opens no picker.
        QTest::mouseClick(f->fieldCalon(), Qt::LeftButton);
        // Gives a wrongly opened picker the time to appear; checked at once, its absence would
        // prove nothing.
        uji::tenang();
        QVERIFY(!shell->findChild<PilihCalon *>());
        pilihKategori(f, QStringLiteral("Kendala Keuangan"));
        ketik(f->fieldPotongan(), QStringLiteral("1500000"));
        // Half of the 3,000,000 received is deducted, so the other half is returned.
        QCOMPARE(f->barisKembali()->jumlah(), qint64(1'500'000));
        gambar(u"form_ubah"_qs);

        uji::PenjawabKonfirmasi konfirmasi(shell.get(), QStringLiteral("batal.konfirmasi"));
        const int muat = layar->jumlahSelesai();
        // Taken before the save as a plain number, to show later that the edit added no row.
        const qsizetype jumlah = layar->baris().size();
        QPointer<FormPembatalan> pf(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return !pf; }, 20000));
        QCOMPARE(konfirmasi.judul, QStringLiteral("Simpan perubahan pembatalan?"));
        // Only the closing sentence is compared. It is the one that differs from a new
        // cancellation, which warns that the sale will be recorded as BATAL.
        QVERIFY2(konfirmasi.teks.endsWith(QStringLiteral("\n\nData pembatalan di Kavera akan diperbarui.")),
                 qPrintable(konfirmasi.teks));
        QCOMPARE(konfirmasi.labelYa, QStringLiteral("Iya, Simpan"));
        // An edit has the form's own wording here, while a new cancellation shows Kavera's
        // message.
        QCOMPARE(snack::sekarang(layar), nomor + QStringLiteral(" — pembatalan diperbarui"));
        QVERIFY(tungguMuat(muat));
        QCOMPARE(layar->baris().size(), jumlah);
        // Opened again from the list, so the values checked below come from the stored record and
        // not from the form.
        r = bukaRincian(nomor);
        QVERIFY(r);
        QCOMPARE(r->rekaman()->s("uc_ket"), QStringLiteral("Kendala Keuangan"));
        QCOMPARE(r->rekaman()->potongan(), qint64(1'500'000));
        QVERIFY(danaRincian(r).contains(QStringLiteral("Dikembalikan ke konsumen=1500000")));
        QTest::mouseClick(r->tombolTutupKaki(), Qt::LeftButton);
        QTRY_VERIFY(!shell->findChild<RincianBatal *>());
        QVERIFY(adaLog(QStringLiteral("ubah_pembatalan"),
                       nomor + QStringLiteral(" · Booking BK/TSN/0023 · Budi Santoso (D-06)")));
    }

    // A number already used: Kavera refuses, the form stays open with its message and all
    // that was entered; the booking stays a candidate.
    void ditolakTetapTerbuka()
    {
        bukaHalaman();
        FormPembatalan *f = bukaForm();
        QVERIFY(f);
        PilihCalon *p = bukaPemilih(f);
        QVERIFY(p);
        pilihCalon(f, p, QStringLiteral("BK/TSN/0006"));
        // Nothing was paid for it: nothing to forfeit.
        QCOMPARE(f->teksDana(),
                 (QStringList{"Nilai penjualan=Rp 349.000.000", "Booking fee=Rp 0", "Total diterima=Rp 0"}));
        // The button follows the received funds: at zero there is no amount it could fill in.
        QVERIFY(!f->tombolHangusSemua()->isEnabled());
        // A number typed by hand is sent as it stands, so Kavera gets to refuse it. An untouched
        // proposal would be renewed before the post, as ditahanLaluSelesai() shows.
        ketik(f->fieldNomor(), QStringLiteral("BTL/TSN/0001"));
        pilihKategori(f, QStringLiteral("Lain-lain"));
        ketik(f->fieldKeterangan(), QStringLiteral("Salah pilih unit"));

        uji::PenjawabKonfirmasi konfirmasi(shell.get(), QStringLiteral("batal.konfirmasi"));
        const int muat = layar->jumlahSelesai();
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        // The wait is for the error and not for the end of the form, which has to stay open here.
        QVERIFY(tungguSampai([&] { return f->galatSimpan().has_value(); }, 20000));
        QCOMPARE(konfirmasi.dijawab, 1);
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Nomor pembatalan sudah digunakan."));
        // Kavera's message takes the place of the form's own hints about missing input.
        QCOMPARE(f->teksPesan(), *f->galatSimpan());
        QVERIFY(f->pesanGalat());
        QTRY_VERIFY(teksTampil(f, *f->galatSimpan()));
        QVERIFY(!f->sibuk());
        // The same form as before and not a new one with the values copied over.
        QCOMPARE(shell->findChild<FormPembatalan *>(), f);
        QCOMPARE(f->calon()->nomor, QStringLiteral("BK/TSN/0006"));
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TSN/0001"));
        QCOMPARE(f->kategori(), std::optional<QString>(QStringLiteral("Lain-lain")));
        QCOMPARE(f->keterangan(), QStringLiteral("Salah pilih unit"));
        QVERIFY(f->tombolSimpan()->isEnabled());
        QVERIFY(f->tombolBatal()->isEnabled());
        QVERIFY(f->tombolTutup()->isEnabled());
        // Nothing was stored, so the page has no reason to load again.
        QCOMPARE(layar->jumlahSelesai(), muat);
        gambar(u"form_ditolak"_qs);
        QTest::mouseClick(f->tombolTutup(), Qt::LeftButton);
        QTRY_VERIFY(!shell->findChild<FormPembatalan *>());
        // Asked of Kavera directly, so the answer does not depend on what the closed form or the
        // page still holds.
        const QList<CalonBatal> calon = tunggu(api->fetchCalonBatal(kProyek));
        QVERIFY(std::any_of(calon.begin(), calon.end(), [](const CalonBatal &c) { return c.bookId == u"70020"; }));
    }

    // A proposed number taken meanwhile is replaced by the next before the post. While Kavera
    // holds the save the form cannot be closed in any way; once it answers, the form closes with
    // its snack and the page loads again.
    void ditahanLaluSelesai()
    {
        bukaHalaman();
        FormPembatalan *f = bukaForm();
        QVERIFY(f);
        PilihCalon *p = bukaPemilih(f);
        QVERIFY(p);
        pilihCalon(f, p, QStringLiteral("BK/TSN/0006"));
        pilihKategori(f, QStringLiteral("Mengundurkan Diri"));
        ketik(f->fieldKeterangan(), QStringLiteral("Konsumen mengundurkan diri"));
        // Meanwhile another cancellation takes the number on show: the save asks for the next.
        const QString diambil = f->nomor();
        const QList<CalonBatal> semua = tunggu(api->fetchCalonBatal(kProyek));
        // Contract 81005 is used for the other office's save, because the slots before this one
        // leave it untouched.
        const auto lain =
            std::find_if(semua.begin(), semua.end(), [](const CalonBatal &c) { return c.arkonId == u"81005"; });
        QVERIFY(lain != semua.end());
        const DetailBatal dana = tunggu(api->fetchDetailBatal(*lain));
        // This save goes past the form, straight through the test's client, so the form does not
        // learn that its number is gone.
        const BookingResult r = tunggu(api->simpanPembatalan(
            bodyPembatalan(QString(), diambil, QDate::currentDate(), lain->jenis, lain->bookId, lain->arkonId,
                           QStringLiteral("Lain-lain"), QStringLiteral("Dicatat di kantor lain"), kProyek, dana.pokok(),
                           dana.titipan(), 0, 0),
            QStringLiteral("lain")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        // Adds one to the last four digits and pads with zeros: a number ending in 0003 becomes
        // one ending in 0004, with the part before it unchanged.
        const QString usulan = diambil.left(diambil.size() - 4) +
                               QStringLiteral("%1").arg(diambil.right(4).toInt() + 1, 4, 10, QLatin1Char('0'));

        uji::PenjawabKonfirmasi konfirmasi(shell.get(), QStringLiteral("batal.konfirmasi"));
        // The hold starts only after the other save and its reads are done, so it falls on the
        // requests of the form.
        QVERIFY(sandbox.tunda(1500));
        const int muat = layar->jumlahSelesai();
        QPointer<FormPembatalan> pf(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        // From here the request is known to be waiting, so the checks below see the form in the
        // middle of its save.
        QVERIFY(tungguSampai([&] { return !uji::balasanTerbuka(kCreate).isEmpty(); }));
        QVERIFY(f->sibuk());
        QVERIFY(!f->tombolSimpan()->isEnabled());
        QVERIFY(!f->tombolBatal()->isEnabled());
        QVERIFY(!f->tombolTutup()->isEnabled());
        QVERIFY(!f->fieldNomor()->isEnabled());
        QVERIFY(!f->fieldPotongan()->isEnabled());
        // Its close button, "Batal", Escape and a tap outside all leave it open.
        QTest::mouseClick(f->tombolTutup(), Qt::LeftButton);
        QTest::mouseClick(f->tombolBatal(), Qt::LeftButton);
        QTest::keyClick(f->dialog(), Qt::Key_Escape);
        // The dialog's own area reaches beyond the panel with the fields; this point near its
        // corner stands for the tap outside.
        QTest::mouseClick(f->dialog(), Qt::LeftButton, {}, QPoint(4, 4));
        // Time for a closing that was started by mistake to run its course, so the next check
        // would notice it.
        uji::tenang();
        // Checked before `f` is used again, since the pointer would dangle if one of the four
        // attempts had closed the form.
        QVERIFY(pf);
        QVERIFY(f->sibuk());
        // Still unanswered: the form stayed open because of the running save, and the attempts to
        // close it did fall within that time.
        QVERIFY(!uji::balasanTerbuka(kCreate).isEmpty());
        // The field now shows the renewed number, so the user sees the one that is really being
        // saved.
        QCOMPARE(f->nomor(), usulan);
        gambar(u"form_menyimpan"_qs, false);

        QVERIFY(tungguSampai([&] { return !pf; }, 20000));
        QVERIFY(sandbox.tunda(0));
        QCOMPARE(konfirmasi.dijawab, 1);
        QCOMPARE(snack::sekarang(layar), usulan + QStringLiteral(" — Data pembatalan berhasil disimpan"));
        QVERIFY(tungguMuat(muat));
        // The list holds the cancellation under the renewed number, the same one the snack named.
        QVERIFY(nomorBatal(layar->tabel()->tampil()).contains(usulan));
        const QList<CalonBatal> calon = tunggu(api->fetchCalonBatal(kProyek));
        QVERIFY(std::none_of(calon.begin(), calon.end(), [](const CalonBatal &c) { return c.bookId == u"70020"; }));
    }
};

QTEST_MAIN(PembatalanLayarE2eTest)
#include "pembatalan_layar_e2e_test.moc"
