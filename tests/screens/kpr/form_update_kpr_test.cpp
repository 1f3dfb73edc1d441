// The step update form against the real sandbox process: a save that lands and closes the form,
// a refusal and an unanswered save that keep it open with its inputs, a save held by Kavera
// during which a tap outside does not close it, and the step rows it is opened from.
#include <QCoroTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/proses_kpr.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_update_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/opsi_hasil_kpr.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/json.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Gives a copy of the first file whose key matches, or nothing when the list has none. The caller
// decides what a miss means; berkas() ends the run on it.
std::optional<ProsesKpr> cari(const QList<ProsesKpr> &daftar, const QString &kunci)
{
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            return p;
    return std::nullopt;
}

// Looks a step up by id in a file loaded again after a save. The match goes by id because the
// reloaded file is a separate value from the one the form was opened with.
std::optional<TahapKpr> tahapId(const ProsesKpr &p, const QString &id)
{
    for (const TahapKpr &t : p.tahap())
        if (t.id() == id)
            return t;
    return std::nullopt;
}

// Paints a widget over the page colour of the active theme. DrawChildren leaves out the window's
// own background, so the fill has to supply it; the theme must therefore be applied before this is
// called.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

using Hasil = std::shared_ptr<std::optional<std::optional<bool>>>;

} // namespace

// Runs the form against one sandbox process and one login that last for the whole class, while the
// window is made anew for each test. Saves stay in the sandbox between tests, so the two tests
// that really save use files of their own, 81006 and 81012, which no other test here reads.
class FormUpdateKprTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    // Shared with the forms and the coroutines started by buka(), which take their own shared
    // pointer to it.
    std::shared_ptr<KaveraApi> api;
    // The window that forms and rows are opened in. Destroying it in cleanup() also removes a form
    // that a failed test left open.
    std::unique_ptr<QWidget> bingkai;
    // One "title|text" entry for each question the form asked before saving, written by the hook
    // set in initTestCase().
    QStringList konfirmasi;

    // Fetches the project's list again on each call, so it shows what Kavera holds now. A missing
    // file aborts the whole run through qFatal, because QVERIFY returns without a value and cannot
    // be used in a function that gives one back.
    ProsesKpr berkas(const QString &proyek, const QString &kunci)
    {
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(proyek)), kunci);
        if (!p)
            qFatal("file %s not in the sandbox", qPrintable(kunci));
        return *p;
    }

    // Opens the form without waiting for it to close and gives the form, or null if it did not
    // appear. `hasil` has three states: empty while the form is open, holding an empty value when
    // it closed without an answer, and holding true or false when it closed with one.
    FormUpdateKpr *buka(const ProsesKpr &p, const TahapKpr &t, const Hasil &hasil,
                        std::optional<HasilBersama<QList<OpsiStatus>>> opsi = std::nullopt)
    {
        const HasilBersama<QList<OpsiStatus>> o = opsi ? *opsi : HasilBersama<QList<OpsiStatus>>(opsiHasilKpr(api));
        // Everything is passed as a parameter and nothing is captured: parameters are copied into
        // the coroutine's frame, while captures would go with the temporary lambda at the end of
        // this statement. The returned task is dropped on purpose; a QCoro task starts at once and
        // runs on without its handle.
        [](QWidget *konteks, ProsesKpr berkasIni, TahapKpr tahapIni, std::shared_ptr<KaveraApi> a,
           HasilBersama<QList<OpsiStatus>> daftar, Hasil h) -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> tk = FormUpdateKpr::buka(konteks, berkasIni, tahapIni, a, daftar);
            *h = co_await std::move(tk);
        }(bingkai.get(), p, t, api, o, hasil);
        FormUpdateKpr *f = nullptr;
        // The condition also stores the form it finds, so `f` is set as soon as the wait succeeds
        // and stays null if it times out.
        tungguSampai([&] { return (f = bingkai->findChild<FormUpdateKpr *>()) != nullptr; });
        return f;
    }

    // Closes the form through its dialog and waits for two things: the answer reaching `hasil`,
    // and the widget being gone. Without the second wait the next buka() could find the old form,
    // as it takes the first one under the window.
    void tutup(FormUpdateKpr *f, const Hasil &hasil)
    {
        if (f && f->dialog())
            f->dialog()->tutup();
        QTRY_VERIFY(hasil->has_value());
        QTRY_VERIFY(!bingkai->findChild<FormUpdateKpr *>());
    }

private slots:
    void initTestCase()
    {
        // The order matters: the login needs the running sandbox, and the api is built from the
        // session the login gives.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<KaveraApi>(sesi);
        // Answers every confirmation with yes and keeps its text, so a save runs through without a
        // dialog to click. It stays in place for all tests; capturing `this` works because the
        // test object outlives them.
        FormUpdateKpr::konfirmasi() = [this](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
            konfirmasi << judul + u'|' + teks;
            co_return true;
        };
        // With no duration, dialogs open and close without a transition to wait for.
        DialogMotion::durasiMs() = 0;
    }

    // The theme is applied before the window is made. The window has to be shown because
    // isVisible() is true only when all ancestors are visible too, and the tests check parts of
    // the form that way.
    void init()
    {
        uji::terapkanTema();
        bingkai = std::make_unique<QWidget>();
        bingkai->resize(1100, 820);
        bingkai->show();
        QVERIFY(QTest::qWaitForWindowExposed(bingkai.get()));
        // Emptied for each test so that a count of one means one question in this test.
        konfirmasi.clear();
    }

    // Qt Test runs this after a failed test as well. The delay goes back to 0 here because
    // tahanSaatMenyimpan() sets one and does not clear it itself.
    void cleanup()
    {
        bingkai.reset();
        QVERIFY(sandbox.tunda(0));
    }

    // The late file's SP3K step saved done with an expiry of two months: Kavera holds the step
    // and the marker, the form closes with true and the snack gives Kavera's message.
    void simpanSp3k()
    {
        const ProsesKpr p = berkas(QStringLiteral("14"), QStringLiteral("81006"));
        // Relies on this file having an open step, and the next check on that step being the SP3K
        // one; only then does the form have an expiry part to test.
        const TahapKpr t = *p.tahapBerikut();
        QVERIFY(t.sp3k());
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        FormUpdateKpr *f = buka(p, t, hasil);
        QVERIFY(f);
        QCOMPARE(f->subjudul(), kpr::namaTahap(t.nama()) + u"  ·  "_qs + p.blok() + u"  ·  "_qs + p.konsumen());
        QTRY_VERIFY(f->opsiTiba());
        QVERIFY(f->tombolSimpan()->isEnabled());
        QCOMPARE(f->fieldHasil()->nilai(), std::optional<QString>(QStringLiteral("DISETUJUI")));
        QVERIFY(f->bagianExpired()->isVisible());
        // The chips count months from one: chip 0 gives the date plus one month and is chosen at
        // the start, chip 1 gives plus two.
        QVERIFY(f->chipBulan().at(0)->dipilih());
        QCOMPARE(f->hintExpired()->teks(), QStringLiteral("dari tanggal SP3K"));
        const QDate hari = QDate::currentDate();
        QCOMPARE(f->fieldExpired()->nilai(), tambahBulan(hari, 1));
        f->chipBulan().at(1)->klik();
        QVERIFY(f->chipBulan().at(1)->dipilih());
        QCOMPARE(f->fieldExpired()->nilai(), tambahBulan(hari, 2));
        // A hand-picked expiry clears the chip and stays when the process date moves.
        const QDate expired = hari.addDays(10);
        f->pilihExpired(expired);
        for (ChipPil *c : f->chipBulan())
            QVERIFY(!c->dipilih());
        QCOMPARE(f->hintExpired()->teks(), QStringLiteral("diisi sendiri"));
        f->gantiTanggal(hari.addDays(-1));
        QCOMPARE(f->fieldExpired()->nilai(), expired);
        // Back to today, so the step is saved with today as its process date and only the expiry
        // differs from what the form proposed.
        f->gantiTanggal(hari);
        // "Belum Proses" hides the expiry; back to "Sudah Proses" it shows as it was.
        f->setSudahProses(false);
        QVERIFY(!f->bagianExpired()->isVisible());
        f->setSudahProses(true);
        QVERIFY(f->bagianExpired()->isVisible());
        QCOMPARE(f->fieldExpired()->nilai(), expired);
        // The blanks around the text are there to be dropped: the reloaded step below must hold
        // "Berkas lengkap" without them.
        f->fieldKeterangan()->textEdit()->setPlainText(QStringLiteral("  Berkas lengkap "));

        co_kirim(f);
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        // The first star follows the shared pointer and the second opens the outer optional,
        // leaving the form's own answer to compare.
        QCOMPARE(**hasil, std::optional<bool>(true));
        QCOMPARE(konfirmasi.size(), 1);
        // The stored entry joins title and text with "|", so one check covers the title and the
        // start of the text, and the next covers its end with the expiry in long form.
        QVERIFY(konfirmasi.at(0).startsWith(u"Simpan update proses?|"_qs + kpr::namaTahap(t.nama()) + u" untuk "_qs));
        QVERIFY(konfirmasi.at(0).endsWith(u" Tanggal SP3K expired: "_qs + tanggalPanjang(hari.addDays(10)) + u'.'));
        QCOMPARE(snack::sekarang(bingkai.get()), QStringLiteral("Data proses KPR berhasil disimpan"));

        // Loaded again, because `p` is a copy from before the save and would not show it.
        const ProsesKpr lagi = berkas(QStringLiteral("14"), QStringLiteral("81006"));
        const std::optional<TahapKpr> disimpan = tahapId(lagi, t.id());
        QVERIFY(disimpan && disimpan->selesai());
        QCOMPARE(disimpan->keterangan(), QStringLiteral("Berkas lengkap"));
        QCOMPARE(lagi.sp3kExpired()->tanggal()->date(), hari.addDays(10));
        // The reloaded timeline shows the expiry ahead on the SP3K step.
        const BarisTahapKpr baris(*disimpan, false, false, {}, lagi.sp3kExpired(), false);
        QVERIFY(baris.lencanaExpired());
        // The saved expiry is today plus 10 days, hence the 10 in the badge.
        QCOMPARE(baris.lencanaExpired()->teks(), QStringLiteral("Expired 10 hari lagi"));
    }

    // Refused by Kavera, or left unanswered: the form stays with its message and every input.
    void gagalTetapTerbuka_data()
    {
        // Chooses where the failure comes from: false lets the request reach the sandbox, which
        // refuses it, and true replaces the save with a result marked as uncertain.
        QTest::addColumn<bool>("takPasti");
        QTest::newRow("ditolak") << false;
        QTest::newRow("tanpa jawaban") << true;
    }
    void gagalTetapTerbuka()
    {
        QFETCH(bool, takPasti);
        uji::PenjagaHook penjaga;
        if (takPasti)
            penjaga.ganti(FormUpdateKpr::simpan(),
                          [](std::shared_ptr<KaveraApi>, FormBody, QString) -> QCoro::Task<BookingResult> {
                              BookingResult r;
                              r.pesan = QStringLiteral("Tidak dapat terhubung ke server.");
                              r.takPasti = true;
                              co_return r;
                          });
        // A file Kavera does not know.
        const ProsesKpr p(Baris::dari(*json::uraiObjek(
            std::string("{\"prj_id\":\"14\",\"book_id\":\"99999\",\"cus_nm\":\"Budi\",\"sprop_blok\":\"A-12\","
                        "\"items\":[{\"pkp_id\":\"1\",\"pkp_nm\":\"BI CHECKING\",\"pkp_hsl\":\"2\"}]}"))));
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        FormUpdateKpr *f = buka(p, p.tahap().at(0), hasil);
        QTRY_VERIFY(f->opsiTiba());
        // Yesterday, "Belum Proses" and a remark all differ from what the form starts with, so a
        // form that reset itself on failure would be caught.
        const QDate kemarin = QDate::currentDate().addDays(-1);
        f->gantiTanggal(kemarin);
        f->setSudahProses(false);
        f->fieldKeterangan()->textEdit()->setPlainText(QStringLiteral("cek ulang"));
        co_kirim(f);
        // The wait is longer than the default of QTRY_VERIFY because the refusal comes from
        // another process.
        QTRY_VERIFY_WITH_TIMEOUT(f->galat().has_value(), 20000);
        penjaga.pulihkan();
        const QString harap = takPasti ? QStringLiteral("Tidak dapat terhubung ke server.")
                                       : QStringLiteral("Data proses KPR tidak ditemukan");
        QCOMPARE(*f->galat(), harap);
        QVERIFY(f->teksGalat()->isVisible());
        QCOMPARE(f->teksGalat()->teks(), harap);
        QVERIFY(!hasil->has_value());
        QVERIFY(!f->sibuk());
        QCOMPARE(f->fieldTanggal()->nilai(), kemarin);
        QCOMPARE(f->isian().sudahProses(), false);
        QCOMPARE(f->isian().hasil(), std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(f->keterangan(), QStringLiteral("cek ulang"));
        // The casts give the list a single element type; the controls are of different classes and
        // the loop could not deduce one otherwise.
        for (QWidget *w : {static_cast<QWidget *>(f->tombolSimpan()), static_cast<QWidget *>(f->tombolBatal()),
                           static_cast<QWidget *>(f->fieldTanggal()), static_cast<QWidget *>(f->fieldHasil()),
                           static_cast<QWidget *>(f->fieldKeterangan())})
            QVERIFY(w->isEnabled());
        QVERIFY(f->dialog()->barrierDismissible());
        // "Batal" closes with false.
        f->tombolBatal()->klik();
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(**hasil, std::optional<bool>(false));
    }

    // While Kavera holds the save, neither a tap outside nor Escape closes the form, and every
    // input is disabled; the answer then closes it with true.
    void tahanSaatMenyimpan()
    {
        const ProsesKpr p = berkas(QStringLiteral("20"), QStringLiteral("81012"));
        // Falls back to the first step when the file has no open step left, so the test does not
        // depend on how far the file has come.
        const TahapKpr t = p.tahapBerikut() ? *p.tahapBerikut() : p.tahap().at(0);
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        FormUpdateKpr *f = buka(p, t, hasil);
        QTRY_VERIFY(f->opsiTiba());
        // Set only once the options have arrived, so that the delay holds the save and not the
        // loads before it.
        QVERIFY(sandbox.tunda(1500));
        co_kirim(f);
        // Waited for rather than checked at once, as the form asks for confirmation before it
        // becomes busy.
        QTRY_VERIFY(f->sibuk());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(f->tombolSimpan()->sibuk());
        for (QWidget *w : {static_cast<QWidget *>(f->tombolSimpan()), static_cast<QWidget *>(f->tombolBatal()),
                           static_cast<QWidget *>(f->fieldTanggal()), static_cast<QWidget *>(f->segmenStatus()),
                           static_cast<QWidget *>(f->fieldHasil()), static_cast<QWidget *>(f->fieldKeterangan()),
                           static_cast<QWidget *>(f->tombolTutup())})
            QVERIFY(!w->isEnabled());
        DialogMotion *d = f->dialog();
        // The point lies in the corner of the dialog layer, outside the panel. This, Escape and
        // the close button are three separate ways out, and all are tried while the save is held.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(d, Qt::Key_Escape);
        f->tombolTutup()->klik();
        // Lets a close set off by one of the attempts show itself before the checks that the form
        // is still there.
        uji::tenang();
        QVERIFY(!hasil->has_value());
        QVERIFY(bingkai->findChild<FormUpdateKpr *>());
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, std::optional<bool>(true));
    }

    // Options that are all "0", or none at all, leave "Simpan" disabled; a tap outside then
    // closes the form without a value.
    void tanpaOpsi()
    {
        const ProsesKpr p = berkas(QStringLiteral("14"), QStringLiteral("81005"));
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        // A finished list with the single entry "0". The form drops that entry, so the options
        // count as arrived and yet opsi() is empty.
        const auto daftar = []() -> QCoro::Task<QList<OpsiStatus>> {
            co_return QList<OpsiStatus>{{QStringLiteral("0"), QStringLiteral("Pilih")}};
        };
        FormUpdateKpr *f = buka(p, p.tahap().at(0), hasil, HasilBersama<QList<OpsiStatus>>(daftar()));
        QTRY_VERIFY(f->opsiTiba());
        QVERIFY(f->opsi().isEmpty());
        QVERIFY(!f->tombolSimpan()->isEnabled());
        QCOMPARE(f->fieldHasil()->nilai(), std::nullopt);
        QTest::mouseClick(f->dialog(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(hasil->has_value());
        // The expected value is written out as an outer optional holding an empty one. A plain
        // nullopt would mean "still open", and "Batal" would have given false.
        QCOMPARE(*hasil, std::optional<std::optional<bool>>(std::optional<bool>()));
    }

    // The timeline rows of a file: the "Update" button gives the step; without an action every
    // button is disabled.
    void barisTahap()
    {
        const ProsesKpr p = berkas(QStringLiteral("17"), QStringLiteral("81010"));
        QString dipilih;
        // The action writes to a local variable by reference, so the rows must not outlive this
        // function; they are deleted before the second set is made.
        const QList<BarisTahapKpr *> baris = BarisTahapKpr::untukProses(
            p, [&](const TahapKpr &t) { dipilih = t.id(); }, bingkai.get());
        QCOMPARE(baris.size(), p.tahapTampil().size());
        QVERIFY(baris.last()->terakhir());
        baris.at(0)->tombolUpdate()->klik();
        QCOMPARE(dipilih, p.tahapTampil().at(0).id());
        qDeleteAll(baris);
        // An empty function stands for "no action" and must leave the rows in place with their
        // buttons disabled.
        const QList<BarisTahapKpr *> diam = BarisTahapKpr::untukProses(p, {}, bingkai.get());
        for (BarisTahapKpr *b : diam)
            QVERIFY(!b->tombolUpdate()->isEnabled());
        qDeleteAll(diam);
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the form of an SP3K step and a
    // file's timeline, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const ProsesKpr sp3k = berkas(QStringLiteral("17"), QStringLiteral("81010"));
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1100, 420}) {
                // Ends the file name with width and theme, for example "1100_gelap.png", so the
                // passes do not overwrite each other.
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                bingkai->resize(lebar, 820);
                // The timeline of a file on a card.
                auto *kartu = new Kartu(bingkai.get());
                auto *v = new QVBoxLayout(kartu);
                v->setContentsMargins(20, 12, 20, 12);
                v->setSpacing(0);
                for (BarisTahapKpr *b : BarisTahapKpr::untukProses(
                         sp3k, [](const TahapKpr &) {}, kartu))
                    v->addWidget(b);
                auto *titik = new TitikTahap(sp3k, kartu);
                v->addSpacing(12);
                v->addWidget(titik);
                // The window has no layout, so the card is placed by hand with 16 pixels on either
                // side: 1068 wide in the 1100 window, 388 in the 420 one. The size hint is used
                // when the layout gives no height for a width.
                kartu->setGeometry(16, 16, lebar - 32,
                                   kartu->heightForWidth(lebar - 32) > 0 ? kartu->heightForWidth(lebar - 32)
                                                                         : kartu->sizeHint().height());
                kartu->show();
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kpr_tahap_"_qs + akhir));
                // Removed before the form opens, or it would show behind the form in the next
                // pictures.
                delete kartu;

                const std::optional<TahapKpr> t = [&]() -> std::optional<TahapKpr> {
                    for (const TahapKpr &x : sp3k.tahap())
                        if (x.sp3k())
                            return x;
                    return std::nullopt;
                }();
                QVERIFY(t);
                auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
                FormUpdateKpr *f = buka(sp3k, *t, hasil);
                QTRY_VERIFY(f->opsiTiba());
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kpr_update_"_qs + akhir));
                f->pilihExpired(QDate::currentDate().addDays(20));
                f->fieldKeterangan()->textEdit()->setPlainText(QStringLiteral("Menunggu tanda tangan"));
                // Replaces the save for the error picture, so nothing reaches the sandbox and the
                // file stays as it was for the next pass.
                FormUpdateKpr::simpan() = [](std::shared_ptr<KaveraApi>, FormBody,
                                             QString) -> QCoro::Task<BookingResult> {
                    BookingResult r;
                    r.pesan = QStringLiteral("Gagal (HTTP 500).");
                    co_return r;
                };
                co_kirim(f);
                QTRY_VERIFY(f->galat().has_value());
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kpr_update_galat_"_qs + akhir));
                FormUpdateKpr::simpan() = [](std::shared_ptr<KaveraApi>, FormBody,
                                             QString) -> QCoro::Task<BookingResult> {
                    // Holds the answer for 3000 ms with a timer that lives in the inner
                    // coroutine's frame. The picture is taken after 300 ms, well within the busy
                    // time, and the wait below allows 10 seconds for the end.
                    QCoro::Task<void> jeda = []() -> QCoro::Task<void> {
                        QTimer timer;
                        timer.setSingleShot(true);
                        timer.start(3000);
                        co_await timer;
                    }();
                    co_await std::move(jeda);
                    BookingResult r;
                    r.pesan = QStringLiteral("Gagal (HTTP 500).");
                    co_return r;
                };
                co_kirim(f);
                QTRY_VERIFY(f->sibuk());
                QTest::qWait(300);
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kpr_update_sibuk_"_qs + akhir));
                QTRY_VERIFY_WITH_TIMEOUT(!f->sibuk(), 10000);
                // Each pass must close its form, since the next buka() looks for the first form
                // under the same window.
                tutup(f, hasil);
            }
        }
        // Puts a real save back in the hook, which is shared by all forms of the process: the call
        // goes to the api with the form body and the text handed on.
        FormUpdateKpr::simpan() = [](std::shared_ptr<KaveraApi> a, FormBody b,
                                     QString d) -> QCoro::Task<BookingResult> {
            QCoro::Task<BookingResult> t = a->simpanProsesKpr(std::move(b), std::move(d));
            BookingResult r = co_await std::move(t);
            co_return r;
        };
        uji::terapkanTema();
    }

private:
    // Starts the save without waiting (the form answers through its state).
    static void co_kirim(FormUpdateKpr *f) { f->kirim(); }
};

// Makes the main function with a QApplication. The moc include below it is needed because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(FormUpdateKprTest)
#include "form_update_kpr_test.moc"
