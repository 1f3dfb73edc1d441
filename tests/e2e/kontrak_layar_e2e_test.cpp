// The contract page end to end: the real application (home, shell, pages and dialogs) with the
// real client against the real sandbox process, from the home tile to a contract made from a
// ready booking, its schedule, the booking list and the activity log.
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/booking.h"
#include "models/data_bayar.h"
#include "models/kontrak.h"
#include "models/kontrak_daftar.h"
#include "screens/booking/booking_list_screen.h"
#include "screens/home_screen.h"
#include "screens/kontrak/kontrak_screen.h"
#include "screens/kontrak/kontrak_tabel.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/kontrak/rincian_ppjb.h"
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
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("17");

bool adaSiap(const QList<BookingSiapKontrak> &daftar, const QString &bookId)
{
    return std::any_of(daftar.begin(), daftar.end(), [&](const BookingSiapKontrak &b) { return b.id() == bookId; });
}

// The position found here is also used as a row number in the table and to fetch the entry itself.
// It is -1 when the booking is not in the list, so a caller has to check or be sure of it.
int indeksSiap(const QList<BookingSiapKontrak> &daftar, const QString &bookId)
{
    for (int i = 0; i < daftar.size(); ++i)
        if (daftar.at(i).id() == bookId)
            return i;
    return -1;
}

} // namespace

// Each test logs in and opens the application anew, while the sandbox and what was stored in it
// stay for the whole run. The tests therefore use different bookings, 70009, 70023 and 70011, and
// compare with counts fetched at their start where they need counts. The test that expects
// sequence 0001 for the current month comes first, before the others make contracts.
class KontrakLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    // The test's own client: it gives the figures to compare the page with, and plays the other
    // user in ditolakTetapTerbuka.
    std::shared_ptr<KaveraApi> api;
    // The page belongs to the shell and goes with it; the QPointer then reads as null, which
    // tungguMuat relies on.
    QPointer<KontrakScreen> layar;

    // The application as it starts for the account, at the size of a laptop screen.
    void tutupHalaman()
    {
        // Let go before the application closes, so nothing reaches for the page while it is being
        // taken down.
        layar = nullptr;
        tutupAplikasi(QStringLiteral("/api/Kontrak/getAll"));
    }

    // Opens the ready booking's preview with a tap on its row; waits for its number.
    PratinjauKontrak *bukaSiap(const QString &bookId)
    {
        layar->pilihTampilan(1);
        PratinjauKontrak *p = nullptr;
        // The checks run in a lambda because their bare return would not compile in a method with
        // a result. If one fails before the dialog is found, the method returns nullptr, which the
        // callers check with QVERIFY(p).
        [&] {
            const int i = indeksSiap(layar->siapTampil(), bookId);
            QVERIFY2(i >= 0, qPrintable(bookId));
            // The name tells the ready table from the contract table that was shown before the
            // switch, and the size makes sure row i exists.
            QTRY_VERIFY(layar->tabel() && layar->tabel()->objectName() == u"siap.tabel" &&
                        layar->tabel()->baris().size() > i);
            uji::tenang(); // the rows have appeared
            QTest::mouseClick(layar->tabel()->baris().at(i), Qt::LeftButton);
            QTRY_VERIFY((p = shell->findChild<PratinjauKontrak *>()));
            QVERIFY(tungguSampai([&] { return p->nomorSelesai() >= 1; }, 20000));
            // The row was chosen by its position in the list, so this confirms that list and table
            // are in the same order.
            QCOMPARE(p->booking().id(), bookId);
        }();
        return p;
    }

    // A picture of the application for review, when LOTWISE_GAMBAR names a folder.
    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        // Without a folder, or without an open application, no picture is taken and the test goes
        // on.
        if (folder.isEmpty() || !shell)
            return;
        // Waits until nothing moves any more, so the picture does not catch a dialog or a row
        // halfway through its animation.
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        // The name is put together from the argument: "daftar" gives aplikasi_kontrak_daftar.png.
        // A picture that cannot be saved fails the test.
        QVERIFY(shell->grab().save(folder + u"/aplikasi_kontrak_"_qs + nama + u".png"_qs));
    }

    // Waits for the page's next load after `sebelum` loads.
    bool tungguMuat(int sebelum)
    {
        // The caller must read jumlahSelesai before the action that starts the load; read
        // afterwards, the load might already be counted and the wait would run out. For the first
        // load of a new page it passes 0. Returns false after 20 seconds.
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 20000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    // Qt Test calls this after each test, failed ones included, so the next one starts with no
    // application open.
    void cleanup() { tutupHalaman(); }

    // From the home tile to a contract made from a ready booking, and what shows it afterwards.
    void dariBerandaSampaiKontrak()
    {
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek, QSize(1280, 800));
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QCOMPARE(home->proyek()->id, kProyek);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::kontrak)));
        QCOMPARE(ubin->menu().judul, QStringLiteral("Kontrak Penjualan"));
        // A real click on the tile, so the way from the home page is tested too; the other tests
        // push the page directly.
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kontrak));
        QTRY_VERIFY((layar = sh->findChild<KontrakScreen *>()));
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyekId(), std::optional<QString>(kProyek));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));

        // Both lists with their counts, as Kavera holds them.
        const QList<KontrakRingkas> kontrakAwal = tunggu(api->fetchKontrak(kProyek));
        const QList<BookingSiapKontrak> siapAwal = tunggu(api->fetchBookingSiapKontrak(kProyek));
        QVERIFY(!kontrakAwal.isEmpty());
        QVERIFY(adaSiap(siapAwal, QStringLiteral("70009")));
        // The labels carry the counts: with 7 contracts the first one reads "Daftar Kontrak · 7".
        QCOMPARE(layar->labelSegmen(),
                 (QStringList{QStringLiteral("Daftar Kontrak · ") + QString::number(kontrakAwal.size()),
                              QStringLiteral("Booking Siap Kontrak · ") + QString::number(siapAwal.size())}));
        QVERIFY(layar->tabel());
        QCOMPARE(layar->tabel()->baris().size(), kontrakAwal.size());
        QCOMPARE(layar->nilaiUbin().value(0), qint64(kontrakAwal.size()));
        // KTR/BPM/0001 comes without its paid amount: the page shows what its payments and
        // booking fees hold, never 0.
        const DataBayar dibayar(tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kProyek, QDate(2100, 1, 1))),
                                tunggu(api->fetchPenerimaanBf(kProyek)));
        // Counts how often the loop met the contract. Without it a list lacking KTR/BPM/0001 would
        // skip the checks inside and still pass.
        int tanpaAngka = 0;
        for (const KontrakRingkas &k : *layar->kontrak())
            if (k.nomor() == u"KTR/BPM/0001") {
                ++tanpaAngka;
                // Confirms that the amount is missing from Kavera's answer; otherwise the
                // comparison below would not test the calculated one.
                QVERIFY(!k.adaTerbayarServer());
                QCOMPARE(k.terbayar(), dibayar.dibayar(k.nomor(), k.s("book_id")));
                // A lower bound on top of the equality, so that two sides that are both 0 cannot
                // pass.
                QVERIFY(k.terbayar() >= 50'000'000);
            }
        QCOMPARE(tanpaAngka, 1);
        gambar(u"daftar"_qs);
        layar->pilihTampilan(1);
        QTRY_VERIFY(layar->tabel() && layar->tabel()->objectName() == u"siap.tabel");
        QCOMPARE(layar->tabel()->baris().size(), siapAwal.size());

        // A ready booking: its number for today, and a new one for another month's date.
        const BookingDetail booking = tunggu(api->fetchBookingDetail(QStringLiteral("70009")));
        const QDate hari = QDate::currentDate();
        // Each month has its own sequence, so both months tried below are expected to give 0001
        // behind their yyMM.
        const auto nomorBulan = [](const QDate &d) {
            return QStringLiteral("KTR/BPM/%1/0001").arg(d.toString(QStringLiteral("yyMM")));
        };
        PratinjauKontrak *p = bukaSiap(QStringLiteral("70009"));
        QVERIFY(p);
        QCOMPARE(p->teksNomor(), nomorBulan(hari));
        QVERIFY(p->tombolBuat()->isEnabled());
        gambar(u"pratinjau"_qs);
        const QDate lalu = hari.addMonths(-1);
        // Today comes last on purpose: the dialog then holds today's date and number again, which
        // the confirmation and the create below expect.
        for (const QDate &d : {lalu, hari}) {
            // Replaces the function that asks for a date with one that answers d at once, so no
            // calendar opens. It captures d by value because it stays set after the loop has moved
            // on.
            PratinjauKontrak::pemilihTanggal() = [d](QWidget *, QDate, QDate,
                                                     QDate) -> QCoro::Task<std::optional<QDate>> { co_return d; };
            // Taken before the click: the date changes the number through a new request, and the
            // wait has to end with that request and not with an earlier one.
            const int selesai = p->nomorSelesai();
            QVERIFY(p->tombolUbah());
            p->tombolUbah()->klik();
            QVERIFY(tungguSampai([&] { return p->nomorSelesai() > selesai; }, 20000));
            QCOMPARE(p->tanggal(), d);
            QCOMPARE(p->teksNomor(), nomorBulan(d));
        }
        const QString nomor = nomorBulan(hari);

        // The create: the confirmation, the snack, true; both lists load again.
        uji::PenjawabKonfirmasi konfirmasi(sh, QStringLiteral("kontrak.konfirmasi"));
        const int muat = layar->jumlahSelesai();
        // The dialog is destroyed once the create succeeds; from then on pp is the one to ask, not
        // p.
        QPointer<PratinjauKontrak> pp(p);
        p->tombolBuat()->klik();
        QVERIFY(tungguSampai([&] { return !pp; }, 20000));
        QCOMPARE(konfirmasi.dijawab, 1);
        QCOMPARE(konfirmasi.judul, QStringLiteral("Buat kontrak?"));
        // The expected text is built from the entry in the list fetched earlier, as the booking is
        // about to leave the page's own list.
        QCOMPARE(konfirmasi.teks, teksKonfirmasiKontrak(siapAwal.at(indeksSiap(siapAwal, "70009")), hari));
        QCOMPARE(snack::sekarang(layar), nomor + QStringLiteral(" — Data kontrak berhasil disimpan"));
        QVERIFY(tungguMuat(muat));
        QVERIFY(!adaSiap(*layar->siap(), QStringLiteral("70009")));
        QCOMPARE(layar->siap()->size(), siapAwal.size() - 1);
        QCOMPARE(layar->kontrak()->size(), kontrakAwal.size() + 1);
        // The new contract stands at the top, which the click on the first row further down
        // depends on.
        QCOMPARE(layar->kontrak()->first().nomor(), nomor);
        QCOMPARE(layar->labelSegmen().at(1),
                 QStringLiteral("Booking Siap Kontrak · ") + QString::number(siapAwal.size() - 1));

        // Its detail shows the schedule that was posted.
        layar->pilihTampilan(0);
        // Here too the name matters: the ready table has rows as well, and a click on its first
        // row would open a preview instead.
        QTRY_VERIFY(layar->tabel() && layar->tabel()->objectName() == u"kontrak.tabel" &&
                    !layar->tabel()->baris().isEmpty());
        QTest::mouseClick(layar->tabel()->baris().first(), Qt::LeftButton);
        RincianPpjb *d = nullptr;
        QTRY_VERIFY((d = shell->findChild<RincianPpjb *>()));
        QCOMPARE(d->kontrak().nomor(), nomor);
        // The dialog opens with the contract it was given and loads the schedule afterwards, so
        // the table is read once that load is over.
        QVERIFY(tungguSampai([&] { return d->selesai(); }, 20000));
        QVERIFY2(!d->galat(), qPrintable(d->galat().value_or(QString())));
        gambar(u"detail"_qs);
        QVERIFY(d->tabel());
        // Same number of terms and, below, the same total as the booking's schedule, with nominal
        // on one side and subtotal on the other.
        QCOMPARE(d->tabel()->tampil().size(), booking.jadwalPembayaranCicilan.size());
        qint64 jumlah = 0;
        for (const BarisJadwal &b : d->tabel()->tampil())
            jumlah += b.nominal;
        qint64 harap = 0;
        for (const TerminDetail &t : booking.jadwalPembayaranCicilan)
            harap += t.subtotal;
        QCOMPARE(jumlah, harap);
        // The last cell of a row is the amount as the user sees it, with the currency and grouped
        // digits.
        QCOMPARE(d->tabel()->teksBaris(0).last(), QStringLiteral("Rp ") + ribuan(d->tabel()->tampil().first().nominal));
        d->dialog()->tutup();
        // The detail has to be gone before the shell moves on to another page.
        QTRY_VERIFY(!shell->findChild<RincianPpjb *>());

        // The booking list shows the booking as a contract.
        QCoro::Task<void> ke = sh->ke(nullptr, Hal::booking);
        // A QCoro task can be moved but not copied, hence the std::move into tunggu.
        tunggu(std::move(ke));
        BookingListScreen *daftar = nullptr;
        QTRY_VERIFY((daftar = sh->findChild<BookingListScreen *>()));
        QCOMPARE(daftar->proyekId(), kProyek);
        QVERIFY(tungguSampai([&] { return daftar->jumlahSelesai() >= 1 && !daftar->memuat(); }, 20000));
        const QList<BookingRingkas> semua = daftar->data();
        const auto b = std::find_if(semua.begin(), semua.end(),
                                    [&](const BookingRingkas &r) { return r.nomor == booking.s("book_no"); });
        // Checked before b is used, since an iterator at the end must not be dereferenced.
        QVERIFY(b != semua.end());
        QCOMPARE(b->statusLabel, QStringLiteral("Kontrak"));

        // The activity log has the entry.
        const QString detail =
            QStringLiteral("Kontrak ") + nomor + QStringLiteral(" · booking ") + booking.s("book_no");
        // The entry may reach the log after the page has already shown its success, so the log is
        // fetched again until it is there.
        QVERIFY(tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == u"kontrak" && e.detail == detail; });
        }));
    }

    // A refusal keeps the dialog open with Kavera's message; the booking stays ready.
    void ditolakTetapTerbuka()
    {
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek, QSize(1280, 800));
        QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
        sh->dorong(KontrakScreen::halaman(sesi, kProyek));
        QTRY_VERIFY((layar = sh->findChild<KontrakScreen *>()));
        QVERIFY(tungguMuat(0));
        // The preview must be open before the other contract is made. Opened afterwards, the
        // booking would no longer be in the ready list and bukaSiap would fail.
        PratinjauKontrak *p = bukaSiap(QStringLiteral("70023"));
        QVERIFY(p);
        // Meanwhile someone else made its contract.
        const BookingDetail booking = tunggu(api->fetchBookingDetail(QStringLiteral("70023")));
        const BookingResult lain =
            tunggu(api->createKontrak(bodyKontrakBaru(booking.data, QString(), QDate::currentDate())));
        // If this create failed, the one from the dialog would succeed and the refusal would not
        // be tested.
        QVERIFY2(lain.ok, qPrintable(lain.pesan));

        uji::PenjawabKonfirmasi konfirmasi(sh, QStringLiteral("kontrak.konfirmasi"));
        const int muat = layar->jumlahSelesai();
        p->tombolBuat()->klik();
        // The dialog stays open on a refusal, so p may be used directly here, without a QPointer.
        QVERIFY(tungguSampai([&] { return p->galat().has_value(); }, 20000));
        QCOMPARE(konfirmasi.dijawab, 1);
        QCOMPARE(*p->galat(), QStringLiteral("Booking ini sudah memiliki kontrak."));
        QVERIFY(p->teksGalat()->isVisible());
        QCOMPARE(p->teksGalat()->teks(), *p->galat());
        // After the refusal the dialog must be usable again: not busy, free to close and with its
        // normal label back on the button.
        QVERIFY(!p->sibuk());
        QVERIFY(p->tombolTutup()->isEnabled());
        QCOMPARE(p->tombolBuat()->label(), QStringLiteral("Buat Kontrak"));
        // The same object as before, so the dialog was kept and not closed and opened again.
        QCOMPARE(shell->findChild<PratinjauKontrak *>(), p);
        // Nothing was stored by this dialog, so the page has had no reason to load again.
        QCOMPARE(layar->jumlahSelesai(), muat);
        p->tombolTutupKaki()->klik();
        QTRY_VERIFY(!shell->findChild<PratinjauKontrak *>());
    }

    // While Kavera holds the create the dialog cannot be closed; once it answers, the page
    // learns of the contract and loads both lists again.
    void ditahanLaluSelesai()
    {
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
        // A booking is ready for a contract once its fee has been received: half of it here.
        const BookingResult bf =
            uji::terimaBookingFee(*api, QStringLiteral("70011"), kProyek, QStringLiteral("KM/BPM/UJI/0001"), 5'000'000);
        // The fee has to be recorded before the page opens, because its first load decides whether
        // 70011 is listed as ready.
        QVERIFY2(bf.ok, qPrintable(bf.pesan));
        ShellHost *sh = uji::bukaAplikasi(shell, sesi, QSize(1280, 800));
        QVERIFY(tungguSampai([&] { return sh->findChild<HomeScreen *>()->proyek().has_value(); }, 20000));
        sh->dorong(KontrakScreen::halaman(sesi, kProyek));
        QTRY_VERIFY((layar = sh->findChild<KontrakScreen *>()));
        QVERIFY(tungguMuat(0));
        PratinjauKontrak *p = bukaSiap(QStringLiteral("70011"));
        QVERIFY(p);
        uji::PenjawabKonfirmasi konfirmasi(sh, QStringLiteral("kontrak.konfirmasi"));
        // Set after the preview has its number, so the delay falls on the create and what follows,
        // not on opening the dialog.
        QVERIFY(sandbox.tunda(1500));
        const int muat = layar->jumlahSelesai();
        QPointer<PratinjauKontrak> pp(p);
        p->tombolBuat()->klik();
        // Waits until the create is really on its way. Straight after the click the confirmation
        // may still be unanswered, and the checks below would then look at a dialog that is not
        // yet busy.
        QVERIFY(tungguSampai([&] { return !uji::balasanTerbuka(QStringLiteral("/api/Kontrak/create")).isEmpty(); }));
        QVERIFY(p->sibuk());
        QCOMPARE(p->tombolBuat()->label(), QStringLiteral("Membuat…"));
        // Its close button, "Tutup", Escape and a tap outside all leave it open.
        QVERIFY(!p->tombolTutup()->isEnabled());
        QVERIFY(!p->tombolTutupKaki()->isEnabled());
        // The barrier must refuse too, or a tap outside would close the dialog while the outcome
        // is still open.
        QVERIFY(!p->dialog()->barrierDismissible());
        QTest::mouseClick(p->tombolTutup(), Qt::LeftButton);
        p->tombolTutupKaki()->klik();
        QTest::keyClick(p->dialog(), Qt::Key_Escape);
        // A point in the corner of the dialog widget, which covers the area around the box as
        // well, so this counts as a tap outside.
        QTest::mouseClick(p->dialog(), Qt::LeftButton, {}, QPoint(4, 4));
        // Gives a dialog that was wrongly closing the time to disappear, so the next check can
        // notice it.
        uji::tenang();
        QVERIFY(pp);
        QVERIFY(p->sibuk());
        // The request is still open, so the attempts to close were made during the wait and not
        // after the answer.
        QVERIFY(!uji::balasanTerbuka(QStringLiteral("/api/Kontrak/create")).isEmpty());

        QVERIFY(tungguSampai([&] { return !pp; }, 20000));
        // The delay is lifted once the create has been answered, so the following requests run at
        // normal speed.
        QVERIFY(sandbox.tunda(0));
        // The number at the front is not fixed in this test, so just the ending is compared.
        QVERIFY(snack::sekarang(layar).endsWith(QStringLiteral(" — Data kontrak berhasil disimpan")));
        QVERIFY(tungguMuat(muat));
        QVERIFY(!adaSiap(*layar->siap(), QStringLiteral("70011")));
        // The contract is recognised by its booking number, as the test does not know which
        // contract number it was given.
        const QString bookNo = tunggu(api->fetchBookingDetail(QStringLiteral("70011"))).s("book_no");
        QVERIFY(std::any_of(layar->kontrak()->begin(), layar->kontrak()->end(),
                            [&](const KontrakRingkas &k) { return k.bookNo() == bookNo; }));
    }
};

// The moc include below must come after the class, whose Q_OBJECT needs the generated code.
QTEST_MAIN(KontrakLayarE2eTest)
#include "kontrak_layar_e2e_test.moc"
