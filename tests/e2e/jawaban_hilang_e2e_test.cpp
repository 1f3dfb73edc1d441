// Writes whose answer is lost on the way back, end to end: the real screens and client against
// the sandbox process, which stores the armed write and then closes its connection unanswered.
// Kavera must hold the record exactly once, and the screen must say what became of it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "masukan_uji.h"
#include "models/booking.h"
#include "models/kontrak.h"
#include "models/kontrak_daftar.h"
#include "models/pembatalan.h"
#include "models/penjualan.h"
#include "models/unit.h"
#include "screens/home_screen.h"
#include "screens/kontrak/kontrak_screen.h"
#include "screens/kontrak/kontrak_tabel.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/pembatalan/form_pembatalan.h"
#include "screens/pembatalan/pembatalan_screen.h"
#include "screens/pembatalan/pilih_calon.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "screens/unit/form_unit.h"
#include "screens/unit/ketersediaan_unit_screen.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::PenekanDialog;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// What one case leaves: the records Kavera holds of the write, and the text the screen shows.
struct Akibat {
    // Starts at -1, a value no count can give, so an Akibat whose records were not counted fails
    // the comparison with 1 in satuCatatan.
    int jumlah = -1;
    QString teks;
};

} // namespace

// One data row drives one of the four methods below. Each fills its screen, arms the sandbox with
// putusJawaban just before the send, takes the text the screen shows, then counts the stored
// records. The checks sit in a lambda called on the spot because QVERIFY and QCOMPARE leave with a
// bare return, which does not compile in a method that returns Akibat. A failed check therefore
// leaves just the lambda, and satuCatatan has to ask for the failure itself. The sandbox is shared
// by all rows, so each method writes a record with a key of its own.
class JawabanHilangE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    // A client apart from the ones the screens use, on the same session. Counts read through it
    // tell what the sandbox holds, whatever the screen believes.
    std::shared_ptr<KaveraApi> api;

    // A new sale sent from the cart: the send finds the booking under its number and tells it
    // sent.
    Akibat penjualan()
    {
        Akibat a;
        // The buyer's name is the key the bookings are counted by at the end, so no other booking
        // of project 11 may carry it.
        const QString nama = QStringLiteral("Jawaban Hilang");
        PenjualanFormScreen::Argumen arg;
        arg.session = sesi;
        arg.jumlah = 1;
        arg.proyekId = QStringLiteral("11");
        PenjualanFormScreen l(arg);
        l.resize(1280, 800);
        l.show();
        [&] {
            // The form loads its project, payment method and number by itself; filling it earlier
            // would race with those loads.
            QVERIFY(tungguSampai([&] { return l.cur().proyek && l.cur().caraBayar && !l.cur().memuatNomor; }));
            std::optional<Unit> unit;
            // There is no break, so the last unit of project 11 with a standard price is the one
            // taken; any such unit will do.
            for (const Unit &u : tunggu(l.master()->unit()))
                if (u.proyekId == u"11" && u.hargaStandar > 0)
                    unit = u;
            QVERIFY(unit);
            PenjualanInput *p = l.items()[0].get();
            p->nama.setTeks(nama);
            p->nik.setTeks(QStringLiteral("3578011203900009"));
            p->hp.setTeks(QStringLiteral("081234567809"));
            p->profesi.setTeks(QStringLiteral("Karyawan Swasta"));
            p->alamat.setTeks(QStringLiteral("Jl. Melati 9, Sidoarjo"));
            const QList<MarketingItem> mk = tunggu(l.master()->marketing(QStringLiteral("11")));
            QVERIFY(!mk.isEmpty());
            p->pilihMarketing(mk.first());
            l.pilihUnit(p, *unit);
            // pilihUnit starts a load of the price. The percentage is applied after it has
            // arrived, because umDariPersen and lengkap below need a finished item.
            QVERIFY(tungguSampai([&] { return p->hargaUnit && !p->memuatHarga; }));
            p->umPersen.setTeks(QStringLiteral("10"));
            p->umDariPersen();
            QVERIFY(p->lengkap());

            // Armed after every load the form needs and right before the send, so the lost answer
            // is the one to this create.
            QVERIFY(sandbox.putusJawaban(QStringLiteral("Booking/create")));
            // Both pressers must exist before the send: tunggu does not return until kirimSemua
            // has finished, and the dialogs they press open during that wait.
            PenekanDialog ya(&l, QStringLiteral("dialog.ya"));
            PenekanDialog selesai(&l, QStringLiteral("dialog.selesai"));
            tunggu(l.kirimSemua());
            QCOMPARE(ya.ditekan, 1);
            // The answer was lost, yet the status must be success and not a failure that invites
            // the user to send the sale again.
            QCOMPARE(p->status, KirimStatus::success);
            // The done dialog: the sale counts as sent.
            QCOMPARE(selesai.ditekan, 1);
            // An item that counts as sent can still carry a text in gagal, here the note that the
            // sale is stored. It is copied while the form is alive; with no note it becomes an
            // empty string, which fails the suffix check in satuCatatan.
            a.teks = p->gagal.value_or(QString());
        }();
        const QList<BookingRingkas> semua = tunggu(api->fetchBooking(QStringLiteral("11")));
        // A client that answered the silence with a second create would show up here as 2, a write
        // that never arrived as 0.
        a.jumlah =
            int(std::count_if(semua.begin(), semua.end(), [&](const BookingRingkas &b) { return b.konsumen == nama; }));
        return a;
    }

    // "Kontrak Baru" from a ready booking: the dialog closes, the page says the contract may
    // have been made and loads its lists again.
    Akibat kontrak()
    {
        Akibat a;
        const QString proyek = QStringLiteral("17");
        const QString bookId = QStringLiteral("70009");
        ShellHost *sh = bukaAplikasi(sesi, proyek, QSize(1280, 800));
        // The page belongs to the shell, so it is held by a QPointer. It is declared outside the
        // lambda but filled inside it, once the shell has built the page.
        QPointer<KontrakScreen> layar;
        [&] {
            QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
            sh->dorong(KontrakScreen::halaman(sesi, proyek));
            QTRY_VERIFY((layar = sh->findChild<KontrakScreen *>()));
            // jumlahSelesai counts finished loads. Asking for memuat as well keeps the test from
            // reading the lists while another load is under way.
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 20000));
            layar->pilihTampilan(1);
            const QList<BookingSiapKontrak> siap = layar->siapTampil();
            const auto it =
                std::find_if(siap.begin(), siap.end(), [&](const BookingSiapKontrak &b) { return b.id() == bookId; });
            QVERIFY(it != siap.end());
            // The position in siapTampil is used as the row number in the table, so both must be
            // in the same order.
            const int i = int(it - siap.begin());
            // Switching the view may leave the previous table in place for a moment. The object
            // name makes sure the row is taken from the ready list, and the size that row i
            // exists.
            QTRY_VERIFY(layar->tabel() && layar->tabel()->objectName() == u"siap.tabel" &&
                        layar->tabel()->baris().size() > i);
            uji::tenang();
            QTest::mouseClick(layar->tabel()->baris().at(i), Qt::LeftButton);
            PratinjauKontrak *p = nullptr;
            QTRY_VERIFY((p = shell->findChild<PratinjauKontrak *>()));
            // The preview fetches the contract number first. Waiting for it keeps that request out
            // of the way of the armed create.
            QVERIFY(tungguSampai([&] { return p->nomorSelesai() >= 1; }, 20000));

            QVERIFY(sandbox.putusJawaban(QStringLiteral("Kontrak/create")));
            uji::PenjawabKonfirmasi konfirmasi(sh, QStringLiteral("kontrak.konfirmasi"));
            // Read before the click, so the reload that follows can be told from the loads already
            // done: with 1 finished load here, the wait below ends at 2.
            const int muat = layar->jumlahSelesai();
            // The dialog is destroyed when it closes and the QPointer then turns null; p itself
            // must not be touched after that.
            QPointer<PratinjauKontrak> pp(p);
            p->tombolBuat()->klik();
            QVERIFY(tungguSampai([&] { return !pp; }, 20000));
            QCOMPARE(konfirmasi.dijawab, 1);
            // Taken as soon as the dialog is gone and before the wait for the reload, during which
            // the snack could run out.
            a.teks = snack::sekarang(layar);
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > muat && !layar->memuat(); }, 20000));
            // The booking has left the reloaded list, so the page shows the stored contract even
            // though it was told nothing about it.
            QVERIFY(std::none_of(layar->siap()->begin(), layar->siap()->end(),
                                 [&](const BookingSiapKontrak &b) { return b.id() == bookId; }));
        }();
        // Contracts are matched by booking number, so the booking's id is first turned into its
        // book_no.
        const QString bookNo = tunggu(api->fetchBookingDetail(bookId)).s("book_no");
        const QList<KontrakRingkas> semua = tunggu(api->fetchKontrak(proyek));
        a.jumlah = int(
            std::count_if(semua.begin(), semua.end(), [&](const KontrakRingkas &k) { return k.bookNo() == bookNo; }));
        return a;
    }

    // A new cancellation of a booking: the form closes, the page says the cancellation may
    // have been saved and loads its list again.
    Akibat pembatalan()
    {
        Akibat a;
        const QString proyek = QStringLiteral("14");
        const QString bookId = QStringLiteral("70020");
        ShellHost *sh = bukaAplikasi(sesi, proyek, QSize(1280, 800));
        QPointer<PembatalanScreen> layar;
        [&] {
            QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
            sh->dorong(PembatalanScreen::halaman(sesi, proyek));
            QTRY_VERIFY((layar = sh->findChild<PembatalanScreen *>()));
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 20000));
            QTest::mouseClick(layar->tombolBuat(), Qt::LeftButton);
            FormPembatalan *f = nullptr;
            QTRY_VERIFY((f = shell->findChild<FormPembatalan *>()));
            // Two loads must be over before the form can be used: its number and the list of
            // categories.
            QVERIFY(tungguSampai([&] { return f->nomorSelesai() >= 1 && !f->pilihanKategori().isEmpty(); }, 20000));
            // The sale, from the picker.
            QTest::mouseClick(f->fieldCalon(), Qt::LeftButton);
            PilihCalon *p = nullptr;
            QTRY_VERIFY((p = shell->findChild<PilihCalon *>()));
            // The picker shows what the form's candidate list holds, so tampil is read after that
            // list has finished loading.
            QVERIFY(tungguSampai([&] { return f->daftarCalon()->selesai(); }, 20000));
            const QList<CalonBatal> calon = p->tampil();
            const auto it = std::find_if(calon.begin(), calon.end(),
                                         [&](const CalonBatal &c) { return c.jenis == u"B" && c.bookId == bookId; });
            QVERIFY(it != calon.end());
            const int i = int(it - calon.begin());
            QTRY_VERIFY(p->ubin().size() > i);
            uji::tenang();
            // Picking the sale starts another load in the form. The count is taken before the
            // click, so the wait below ends with the load for this choice.
            const int dana = f->danaSelesai();
            QTest::mouseClick(p->ubin().at(i), Qt::LeftButton);
            QTRY_VERIFY(!shell->findChild<PilihCalon *>());
            QVERIFY(tungguSampai([&] { return f->danaSelesai() > dana; }, 20000));
            // The category, from its menu.
            QTest::mouseClick(f->fieldKategori(), Qt::LeftButton);
            MenuPil *m = nullptr;
            QTRY_VERIFY((m = MenuPil::terbuka(f)));
            QVERIFY(!m->nilai().isEmpty());
            // The menu is a single widget that holds its entries as rectangles, so the click has
            // to aim at the centre of entry 0. The check above guarantees that there is one.
            QTest::mouseClick(m, Qt::LeftButton, {}, m->rectEntri(0).center());
            QTRY_VERIFY(!MenuPil::terbuka(f));
            ketik(f->fieldKeterangan(), QStringLiteral("Konsumen mengundurkan diri"));

            QVERIFY(sandbox.putusJawaban(QStringLiteral("v7/Pembatalan_penjualan/create")));
            uji::PenjawabKonfirmasi konfirmasi(shell.get(), QStringLiteral("batal.konfirmasi"));
            const int muat = layar->jumlahSelesai();
            QPointer<FormPembatalan> pf(f);
            QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
            // As with the contract, the form closes although the outcome is unknown; the snack
            // then carries the warning and the reload shows what was stored.
            QVERIFY(tungguSampai([&] { return !pf; }, 20000));
            QCOMPARE(konfirmasi.dijawab, 1);
            a.teks = snack::sekarang(layar);
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > muat && !layar->memuat(); }, 20000));
        }();
        const QList<PembatalanPenjualan> semua = tunggu(api->fetchDaftarPembatalan(proyek));
        a.jumlah = int(std::count_if(semua.begin(), semua.end(),
                                     [&](const PembatalanPenjualan &b) { return b.bookId() == bookId; }));
        return a;
    }

    // A new unit: the form reads the stock again, finds the unit and closes as added.
    Akibat unit()
    {
        Akibat a;
        const QString proyek = QStringLiteral("11");
        // The block is part of the expected text in satuCatatan_data as well, so the two must
        // change together.
        const QString blok = QStringLiteral("A-93");
        ShellHost *sh = bukaAplikasi(sesi, proyek, QSize(1280, 800));
        QPointer<KetersediaanUnitScreen> layar;
        [&] {
            QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
            sh->dorong(KetersediaanUnitScreen::halaman(sesi, proyek));
            QTRY_VERIFY((layar = sh->findChild<KetersediaanUnitScreen *>()));
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() >= 1; }, 20000));
            layar->tombolTambah()->klik();
            FormUnitDialog *f = nullptr;
            // The dialog is looked up anew on each poll because it may not exist yet, and the
            // order of the conditions keeps a null f from being used. When the wait succeeds, f is
            // set.
            QVERIFY(tungguSampai(
                [&] { return (f = shell->findChild<FormUnitDialog *>()) && f->dimuat() && !f->memuatTipe(); }, 20000));
            f->cluster().setTeks(QStringLiteral("ANGGREK"));
            f->blok().setTeks(blok);
            f->lb().setTeks(QStringLiteral("45"));
            f->lt().setTeks(QStringLiteral("90"));
            QVERIFY(f->kategori());
            QVERIFY(!f->pilihanTipe().isEmpty());
            f->pilihTipe(f->pilihanTipe().first());
            f->pilihSubkategori(f->daftarSubkategori().first().id);

            QVERIFY(sandbox.putusJawaban(QStringLiteral("Unit/create")));
            QPointer<FormUnitDialog> pf(f);
            f->tombolSimpan()->klik();
            // Two endings are accepted: the dialog has closed, or it is still open, idle and
            // showing a message. The next line takes the text from whichever happened, so a dialog
            // that stays open fails with its own message and not with a timeout.
            QVERIFY(tungguSampai([&] { return !pf || (!pf->sibuk() && pf->pesan()); }, 20000));
            a.teks = pf ? pf->pesan().value_or(QString()) : snack::sekarang(layar);
        }();
        const QList<UnitStok> semua = tunggu(api->fetchUnitStok(proyek));
        // Block and cluster are compared together, since a block name alone need not be unique in
        // the project.
        a.jumlah = int(std::count_if(semua.begin(), semua.end(), [&](const UnitStok &u) {
            return u.blok() == blok && u.teks("sprop_cluster") == u"ANGGREK";
        }));
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        // durasiMs returns a reference to the setting itself, so this shortens the dialog
        // animations to 1 ms for the whole run.
        DialogMotion::durasiMs() = 1;
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
    }

    void cleanup() { tutupAplikasi(); }

    void satuCatatan_data()
    {
        QTest::addColumn<QString>("tulis");
        QTest::addColumn<QString>("teks"); // what the screen says afterwards
        // The expected text is left empty because the real one varies at its start; satuCatatan
        // checks its ending instead.
        QTest::newRow("penjualan dari keranjang") << "penjualan"
                                                  << "";
        // The two uncertain outcomes are compared with the application's own constants, so a
        // change of wording needs no change here.
        QTest::newRow("kontrak baru") << "kontrak" << kavera::kontrakTakPasti;
        QTest::newRow("pembatalan") << "pembatalan" << kavera::pembatalanTakPasti;
        QTest::newRow("unit baru") << "unit"
                                   << "Unit A-93 ditambahkan.";
    }
    void satuCatatan()
    {
        QFETCH(QString, tulis);
        QFETCH(QString, teks);
        // A name that matches none of the first three runs unit, so a new row needs its own branch
        // here.
        const Akibat a = tulis == u"penjualan"    ? penjualan()
                         : tulis == u"kontrak"    ? kontrak()
                         : tulis == u"pembatalan" ? pembatalan()
                                                  : unit();
        // A check that failed inside a method has ended just its lambda. Without this stop the
        // half-filled result would add a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(a.jumlah, 1);
        if (tulis == u"penjualan")
            QVERIFY2(a.teks.endsWith(QStringLiteral(" tersimpan di Kavera.")), qPrintable(a.teks));
        else
            QCOMPARE(a.teks, teks);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// after it for the test to link.
QTEST_MAIN(JawabanHilangE2eTest)
#include "jawaban_hilang_e2e_test.moc"
