/*
 * Drives the sales form against a running sandbox server and checks both what the form shows and
 * what the server and the draft store hold afterwards. One session, one API client and one test
 * data folder are set up before the first test and shared by both. Each test counts the stored
 * drafts, so each must leave the draft list empty for the next. The forms live in inner blocks, so
 * the checks after a block no longer depend on the page.
 */
#include <QTest>
#include <QTimer>

#include "lingkungan_sandbox.h"
#include "masukan_uji.h"
#include "models/booking.h"
#include "models/penjualan.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

using lotwise::uji::PenekanDialog;

// The sales entry end to end: the real page against the real sandbox process.
class PenjualanE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    // Reads bookings straight from the server, so the final checks do not rest on what a form
    // believes it sent.
    std::shared_ptr<KaveraApi> api;

    // Fills every required field of a sale with the given unit.
    void isi(PenjualanFormScreen &l, PenjualanInput *p, const Unit &unit, const QString &nama)
    {
        // A failed QVERIFY in this helper leaves only the helper, not the test that called it; the
        // callers check lengkap() afterwards.
        p->nama.setTeks(nama);
        p->nik.setTeks(QStringLiteral("3578011203900001"));
        p->hp.setTeks(QStringLiteral("081234567890"));
        p->profesi.setTeks(QStringLiteral("Karyawan Swasta"));
        p->alamat.setTeks(QStringLiteral("Jl. Kenanga 5, Sidoarjo"));
        const QList<MarketingItem> mk = tunggu(l.master()->marketing(QStringLiteral("11")));
        QVERIFY(!mk.isEmpty());
        p->pilihMarketing(mk.first());
        l.pilihUnit(p, unit);
        // The price arrives after the unit is picked. The wait needs both a price and no load
        // still running, because the percentage below is turned into an amount afterwards.
        QVERIFY(tungguSampai([&] { return p->hargaUnit && !p->memuatHarga; }));
        // A 10 % down payment, as the user would type it.
        p->umPersen.setTeks(QStringLiteral("10"));
        p->umDariPersen();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions, and the sandbox's own
        // error text is what gets printed.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // Shortens the dialog animation to 1 ms for the whole run, so the automatic button presses
        // hardly wait for it.
        DialogMotion::durasiMs() = 1;
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("penjualan");
        api = std::make_shared<KaveraApi>(sesi);
    }

    // A page deleted by a test may leave a shared lookup in flight; the program ends only after
    // it, so nothing it holds is reported as leaked.
    void cleanupTestCase() { QVERIFY(uji::tungguJaringanSepi()); }

    // The page closes while its sale is being posted: the answer is still recorded, so the
    // sale Kavera now holds does not stay behind as a draft.
    void ditutupSaatMengirim()
    {
        // The name is what finds this sale at the end: the page is gone by then and its booking
        // number was never read.
        QString nama = QStringLiteral("Tutup Saat Kirim");
        {
            PenjualanFormScreen::Argumen a;
            a.session = sesi;
            a.jumlah = 1;
            a.proyekId = QStringLiteral("11");
            // Created on the heap because the test deletes it in the middle of a send.
            auto *l = new PenjualanFormScreen(a);
            l->resize(1280, 800);
            l->show();
            // The form fills in project, payment method and number by itself after opening; typing
            // starts only once that has settled.
            QVERIFY(tungguSampai([&] { return l->cur().proyek && l->cur().caraBayar && !l->cur().memuatNomor; }));
            QList<Unit> unit;
            for (const Unit &u : tunggu(l->master()->unit()))
                if (u.proyekId == u"11" && u.hargaStandar > 0)
                    unit.append(u);
            QVERIFY(!unit.isEmpty());
            PenjualanInput *p = l->items()[0].get();
            // Takes the last suitable unit, while the next test takes the first two of its list.
            isi(*l, p, unit.last(), nama);
            QVERIFY(p->lengkap());
            // Stored as a draft before the send, as the timer would.
            tunggu(l->simpanDraf(true));
            // Proves that a draft exists before the send; without this the later check for an
            // empty list could pass with nothing ever stored.
            QCOMPARE(DraftStore(sesi).list().size(), 1);
            PenekanDialog ya(l, QStringLiteral("dialog.ya"));
            // The save is held a while, so that the page surely closes while it is in flight.
            QVERIFY(sandbox.tunda(800));
            // The returned task is not waited for, so control comes back during the send. The wait
            // for memposting() then makes sure the post has begun before the page is deleted.
            l->kirimSemua();
            QVERIFY(tungguSampai([&] { return l->memposting(); }, 10000));
            delete l;
        }
        // Polled, because the draft is removed only when the delayed answer comes in, after the
        // page is gone.
        QVERIFY(tungguSampai([&] { return DraftStore(sesi).list().isEmpty(); }));
        QVERIFY(sandbox.tunda(0));
        const QList<BookingRingkas> semua = tunggu(api->fetchBooking(QStringLiteral("11")));
        QVERIFY(std::any_of(semua.begin(), semua.end(), [&](const BookingRingkas &b) { return b.konsumen == nama; }));
    }

    // Sends two sales of which the second must be refused for its number, reopens that one from
    // its draft and sends it again, then edits the first. Each stage uses what the previous one
    // left behind.
    void kirimDrafDanUbah()
    {
        const QList<BookingRingkas> lama = tunggu(api->fetchBooking(QStringLiteral("11")));
        QVERIFY(!lama.isEmpty());
        const QString nomorTerpakai = lama.first().nomor;

        QString nomorTerkirim;
        {
            PenjualanFormScreen::Argumen a;
            a.session = sesi;
            a.jumlah = 2;
            a.proyekId = QStringLiteral("11");
            PenjualanFormScreen l(a);
            l.resize(1280, 800);
            l.show();
            QVERIFY(tungguSampai([&] {
                return std::all_of(l.items().begin(), l.items().end(),
                                   [](const auto &p) { return p->proyek && p->caraBayar && !p->memuatNomor; });
            }));
            QList<Unit> unit;
            for (const Unit &u : tunggu(l.master()->unit()))
                if (u.proyekId == u"11" && u.hargaStandar > 0)
                    unit.append(u);
            QVERIFY(unit.size() >= 2);
            PenjualanInput *satu = l.items()[0].get();
            PenjualanInput *dua = l.items()[1].get();
            isi(l, satu, unit[0], QStringLiteral("Budi Santoso"));
            isi(l, dua, unit[1], QStringLiteral("Rina Kartika"));
            QVERIFY2(satu->lengkap(), qPrintable(satu->masalah().value(TabForm::penjualan).join(" | ") +
                                                 satu->masalah().value(TabForm::jadwal).join(" | ")));
            QVERIFY(dua->lengkap());
            // The second takes a number Kavera already holds.
            dua->nomorManual = true;
            // Lower case and two trailing blanks: a number such as "AB-1" is entered as "ab-1  "
            // and must still count as taken.
            dua->bookNo.setTeks(nomorTerpakai.toLower() + QStringLiteral("  "));

            PenekanDialog ya(&l, QStringLiteral("dialog.ya"));
            tunggu(l.kirimSemua());
            // One confirmation covers both sales.
            QCOMPARE(ya.ditekan, 1);
            QCOMPARE(satu->status, KirimStatus::success);
            QCOMPARE(dua->status, KirimStatus::failed);
            QVERIFY2(dua->gagal.value_or(QString()).contains(QStringLiteral("sudah dipakai")),
                     qPrintable(dua->gagal.value_or(QString())));
            // The form ends on the refused sale, index 1 counted from zero.
            QCOMPARE(l.indeks(), 1);
            QVERIFY(!l.mengirim());
            nomorTerkirim = satu->bookNo.teks();
            // The sent sale left the drafts; the failed one is stored with its message.
            const QList<Draf> draf = DraftStore(sesi).list();
            QCOMPARE(draf.size(), 1);
            QCOMPARE(draf.first().nama(), QStringLiteral("Rina Kartika"));
            QVERIFY(draf.first().gagal());
        }

        // The booking is in Kavera.
        QList<BookingRingkas> semua = tunggu(api->fetchBooking(QStringLiteral("11")));
        // An iterator into semua, read again further down for its id, so the list must stay alive
        // and unchanged until the end of the test.
        const auto dibuat =
            std::find_if(semua.begin(), semua.end(), [&](const BookingRingkas &b) { return b.nomor == nomorTerkirim; });
        QVERIFY2(dibuat != semua.end(), qPrintable(nomorTerkirim));

        // After a restart the draft reopens; back to automatic numbering it goes through.
        {
            PenjualanFormScreen::Argumen a;
            a.session = sesi;
            a.draf = DraftStore(sesi).list();
            PenjualanFormScreen l(a);
            l.resize(1280, 800);
            l.show();
            QCOMPARE(l.items().size(), size_t(1));
            PenjualanInput *p = l.items()[0].get();
            QCOMPARE(p->status, KirimStatus::failed);
            QCOMPARE(p->nama.teks(), QStringLiteral("Rina Kartika"));
            QVERIFY(p->lengkap());
            // Fetching a number also ends manual numbering, as the next check confirms; otherwise
            // the taken number would be sent again.
            tunggu(l.ctx().ambilNomor());
            QVERIFY(!p->nomorManual);
            bool ditutup = false;
            connect(&l, &PenjualanFormScreen::ditutup, &l, [&](bool) { ditutup = true; });
            PenekanDialog ya(&l, QStringLiteral("dialog.ya"));
            // This second dialog is expected only now that nothing fails; the earlier send had no
            // presser for it.
            PenekanDialog selesai(&l, QStringLiteral("dialog.selesai"));
            tunggu(l.kirimSemua());
            QCOMPARE(p->status, KirimStatus::success);
            QCOMPARE(selesai.ditekan, 1);
            QVERIFY(ditutup);
            QVERIFY(DraftStore(sesi).list().isEmpty());
        }

        // Editing the sent booking writes the change back.
        const BookingDetail detail = tunggu(api->fetchBookingDetail(dibuat->id));
        QList<CaraBayar> cara = tunggu(api->fetchCaraBayar());
        // The booking carries only the payment method's id, so the full entry is looked up; it
        // stays empty when no id matches.
        std::optional<CaraBayar> caraBooking;
        for (const CaraBayar &c : cara)
            if (c.id == detail.s("cr_byr"))
                caraBooking = c;
        Proyek proyek;
        proyek.id = QStringLiteral("11");
        proyek.nama = QStringLiteral("Griya Asri Residence");
        PenjualanFormScreen::Argumen a;
        a.session = sesi;
        a.ubah = PenjualanInput::dariBooking(detail, caraBooking, tunggu(api->fetchJenisTitipan()), proyek);
        {
            PenjualanFormScreen l(a);
            l.resize(1280, 800);
            l.show();
            QVERIFY(l.modeUbah());
            const auto m = l.cur().masalah();
            QVERIFY2(l.cur().lengkap(), qPrintable(m.value(TabForm::konsumen).join(" | ") + " / " +
                                                   m.value(TabForm::penjualan).join(" | ") + " / " +
                                                   m.value(TabForm::jadwal).join(" | ")));
            l.cur().nama.setTeks(QStringLiteral("Budi Santoso Wijaya"));
            // Optional, so that a page that never closed differs from one that closed with false.
            std::optional<bool> jawab;
            connect(&l, &PenjualanFormScreen::ditutup, &l, [&](bool d) { jawab = d; });
            PenekanDialog ya(&l, QStringLiteral("dialog.ya"));
            tunggu(l.kirimSemua());
            QVERIFY2(l.cur().status == KirimStatus::success, qPrintable(l.cur().gagal.value_or(QString())));
            QCOMPARE(jawab, std::optional<bool>(true));
        }
        const BookingDetail sesudah = tunggu(api->fetchBookingDetail(dibuat->id));
        QCOMPARE(sesudah.s("cus_nm"), QStringLiteral("Budi Santoso Wijaya"));
        // The number must be unchanged: the edit updates the same booking.
        QCOMPARE(sesudah.s("book_no"), nomorTerkirim);
    }
};

// The include after this is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PenjualanE2eTest)
#include "penjualan_e2e_test.moc"
