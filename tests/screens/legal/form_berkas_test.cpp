// The legal paper form against the real sandbox process: one paper saved with every value of
// the form, a stored date it cannot read sent back as it was, a bulk save of only what was set,
// and a refused save that keeps the form open (and closed to a tap outside while it saves).
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <QCoroSignal>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/legalitas.h"
#include "screens/legal/form_berkas.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Filled by the replacement confirmation that init() installs. judul and teks hold the last call's
// values only, because each call overwrites them, while jumlah keeps counting.
struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
};

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    // The flags name DrawChildren alone. The default set also paints the window's own background,
    // which would cover the page colour filled in just above.
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// A gate a save waits behind until the test opens it.
class Gerbang : public QObject {
    Q_OBJECT

Q_SIGNALS:
    // ditolak() awaits this through qCoro(). An emission with nobody waiting is lost, so the test
    // first makes sure that the save is under way.
    void dibuka();
};

// One sandbox process and one session serve every test here, so what a test saves stays stored for
// those after it. The saving tests therefore write to different papers: satu() to type 1 of unit
// 5002, tanggalTakTerbaca() to type 1 of 5004, massal() to type 4 of 5001, 5003 and 5012. A new
// test that saves needs a paper the others do not rely on.
class FormBerkasTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<QWidget> jendela;
    // Two levels of empty. The outer optional is empty while the form is open; once
    // FormBerkas::buka() ends it holds the form's answer. The inner one is empty when the form was
    // closed without saving and true after a save. The coroutine in buka() writes through its own
    // shared copy, so the storage lives as long as that coroutine does.
    std::shared_ptr<std::optional<std::optional<bool>>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    // Holds the hooks a test replaces. cleanup() puts them back, so a fake save from one test does
    // not reach the next.
    uji::PenjagaHook penjaga;

    // Fetches the papers of one type and picks those of the given units. An id the server does not
    // list is skipped without an error, so callers that index the result or call first() depend on
    // the ids being present.
    QList<BerkasUnit> rows(const QString &jenis, const QStringList &unit)
    {
        QList<BerkasUnit> h;
        const QList<BerkasUnit> semua = tunggu(api->fetchBerkasUnit(QStringLiteral("11"), jenis));
        // The ids form the outer loop, so the result follows the order of the unit list and not
        // the server's. massal() relies on this when it compares row i before the save with row i
        // after it.
        for (const QString &u : unit)
            for (const BerkasUnit &b : semua)
                if (b.unitId() == u)
                    h << b;
        return h;
    }

    JenisDokumen jenis(const QString &id)
    {
        for (const JenisDokumen &j : tunggu(api->fetchJenisDokumen(QStringLiteral("11"))))
            if (j.id == id)
                return j;
        // An unknown id gives a default-constructed type instead of a failure; the mistake then
        // shows up later, in the form's texts.
        return {};
    }

    // Opens the form without waiting for its answer, so the test can go on driving it. The answer
    // arrives later in hasil.
    FormBerkas *buka(const QList<BerkasUnit> &r, const JenisDokumen &j, int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        // Wide windows are 860 high and narrow ones 1000: the default 1280 gives 1280 x 860, and
        // the 600 used by gambar() gives 600 x 1000.
        jendela->resize(lebar, lebar > 700 ? 860 : 1000);
        jendela->show();
        // A new holder for each opening, so a coroutine left over from an earlier form cannot fill
        // in the answer of this one.
        hasil = std::make_shared<std::optional<std::optional<bool>>>();
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // into the coroutine frame, whereas captures would live in this temporary lambda object,
        // which is gone while the coroutine is still suspended.
        [](QWidget *w, std::shared_ptr<KaveraApi> a, QList<BerkasUnit> rs, JenisDokumen jd,
           std::shared_ptr<std::optional<std::optional<bool>>> h) -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> t = FormBerkas::buka(w, rs, jd, QStringLiteral("11"), a);
            *h = co_await std::move(t);
        }(jendela.get(), api, r, j, hasil);
        FormBerkas *f = nullptr;
        // QTRY_VERIFY leaves with a bare return on failure, which a function returning a pointer
        // cannot compile; the inner lambda returns void. After a timeout the test is marked
        // failed, but buka() carries on and returns null.
        [&] { QTRY_VERIFY((f = jendela->findChild<FormBerkas *>())); }();
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // durasiMs() gives a reference to a shared setting, so this one assignment shortens the
        // dialog animation for all tests in the process.
        DialogMotion::durasiMs() = 1;
        sesi = tunggu(AuthService::login("KRS", "demo123", "legal"));
        api = std::make_shared<KaveraApi>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        konfirmasi = std::make_shared<Konfirmasi>();
        // Answers yes at once, so pressing Save goes straight on to the request with no second
        // dialog to click. The lambda keeps its own reference to the recorder.
        penjaga.ganti(FormBerkas::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          co_return true;
                      });
    }

    void cleanup()
    {
        // The window goes first and takes the form with it. Only then are leftover events and
        // requests drained, and the hooks are restored last, when nothing of this test should
        // still be calling them.
        jendela.reset();
        for (int i = 0; i < 3; ++i) {
            // processEvents() alone does not deliver deleteLater() requests made at this loop
            // level, so they are sent explicitly. Several rounds are run because a deletion can
            // post further events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
        penjaga.pulihkan();
    }

    // One paper: the form starts from the row; the number emptied and the finishing date
    // cleared are sent as cleared, the rest as it was.
    void satu()
    {
        const QList<BerkasUnit> r = rows(QStringLiteral("1"), {QStringLiteral("5002")});
        FormBerkas *f = buka(r, jenis(QStringLiteral("1")));
        QCOMPARE(f->judul(), QStringLiteral("Ubah Sertifikat"));
        QCOMPARE(f->subjudul(), QStringLiteral("Belum terjual  ·  A-02"));
        QCOMPARE(f->fakta().at(1).second, QStringLiteral("36 / 72 m²"));
        QCOMPARE(f->fakta().at(3).second, QStringLiteral("Belum"));
        QCOMPARE(f->chipStatus().size(), 3);
        QVERIFY(f->chipStatus()[0]->dipilih());
        QCOMPARE(f->fieldNomor()->teks(), QStringLiteral("SHM 5763/A-02"));
        QCOMPARE(f->fieldAju()->teksTampil(), QStringLiteral("15/10/2023"));
        QVERIFY(f->tombolSimpan()->isEnabled());
        // Selecting everything and pressing Backspace empties the number through real key events,
        // so the form's own change handling runs, as it would for a user.
        f->fieldNomor()->lineEdit()->selectAll();
        QTest::keyClick(f->fieldNomor()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(f->isian().nomor, QString());
        f->fieldSelesai()->tombolKosongkan()->klik();
        QCOMPARE(f->fieldSelesai()->teksTampil(), QStringLiteral("Belum diisi"));
        f->tombolSimpan()->klik();
        // The save is a real round trip to the sandbox process, hence 20 seconds instead of the
        // five that QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        // The first star goes through the shared pointer and the second through the outer
        // optional, which leaves the inner optional to compare with true.
        QCOMPARE(**hasil, std::optional<bool>(true));
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan Sertifikat?"));
        QCOMPARE(konfirmasi->teks, QStringLiteral("Sertifikat untuk A-02 akan disimpan dengan status TERSEDIA."));
        QVERIFY(!snack::sekarang(jendela.get()).isEmpty());
        // Read again from the server, so the checks below are about what was stored and not about
        // what the form still holds.
        const BerkasUnit b = rows(QStringLiteral("1"), {QStringLiteral("5002")}).first();
        QCOMPARE(b.nomor(), QString());
        QVERIFY(!b.tanggalSelesai());
        QCOMPARE(b.tanggalAju(), std::optional<QDate>(QDate(2023, 10, 15)));
        QCOMPARE(b.status(), StatusBerkas::tersedia);
        QCOMPARE(b.file(), QStringLiteral("biaya_sertifikat_5002.jpg"));
    }

    // The form keeps its size once shown, and a tap outside over typed input asks first:
    // "Tetap di sini" keeps the form and the input, "Buang" closes it; untouched, it closes.
    void tapLuar_data()
    {
        QTest::addColumn<bool>("massal");
        QTest::addColumn<bool>("ketik");
        // buang matters only where ketik is true; an untouched form closes without asking, and the
        // test returns before it looks at the answer.
        QTest::addColumn<bool>("buang");
        QTest::newRow("untouched") << false << false << false;
        QTest::newRow("bulk, untouched") << true << false << false;
        QTest::newRow("typed, kept") << false << true << false;
        QTest::newRow("typed, dropped") << false << true << true;
        QTest::newRow("bulk, typed, kept") << true << true << false;
    }

    void tapLuar()
    {
        QFETCH(bool, massal);
        QFETCH(bool, ketik);
        QFETCH(bool, buang);
        const QStringList unit =
            massal ? QStringList{QStringLiteral("5003"), QStringLiteral("5008")} : QStringList{QStringLiteral("5003")};
        FormBerkas *f = buka(rows(QStringLiteral("1"), unit), jenis(QStringLiteral("1")));
        // Turns null if the form is destroyed, so the later checks fail cleanly instead of reading
        // a dead object.
        QPointer<FormBerkas> hidup(f);
        auto *lapis = f->dialog().data();
        QVERIFY(lapis);
        const QRect awal = f->geometry();
        // The button's rectangle is taken in window coordinates, so a shift of any parent between
        // the form and the window would also show.
        const QRect simpan(f->tombolSimpan()->mapTo(jendela.get(), QPoint()), f->tombolSimpan()->size());
        uji::tenang();
        // grab() renders the window at once, which makes pending layout work take effect before
        // the positions are compared.
        jendela->grab();
        // The form lays itself out again without any change of its input.
        f->pilihStatus(f->isian().status);
        jendela->grab();
        uji::tenang();
        QCOMPARE(f->geometry(), awal);
        QCOMPARE(QRect(f->tombolSimpan()->mapTo(jendela.get(), QPoint()), f->tombolSimpan()->size()), simpan);
        if (ketik) {
            // In bulk mode fieldNomor() is null, as massal() checks, so the typing goes to the
            // note instead.
            IsianForm *field = massal ? f->fieldKeterangan() : f->fieldNomor();
            // The note is a multi-line field and has no line edit; its text edit is used in that
            // case.
            QWidget *isian = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
            QVERIFY(isian);
            isian->setFocus();
            // Selects the stored text first so that the typing replaces it. The exact comparison
            // at the end of the test depends on this.
            QTest::keyClick(isian, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(isian, QStringLiteral("SHM 1/A-03"));
        }
        QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(5, 5));
        if (!ketik) {
            QTRY_VERIFY(hasil->has_value());
            // The outer optional is set and the inner one is empty: the form ended, and nothing
            // was saved.
            QVERIFY(!hasil->value().has_value());
            return;
        }
        QWidget *tanya = nullptr;
        QTRY_VERIFY((tanya = jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan"))));
        QVERIFY(hidup && !lapis->menutup());
        auto *jawab = tanya->findChild<Tombol *>(buang ? QStringLiteral("dialog.ya") : QStringLiteral("dialog.tidak"));
        QVERIFY(jawab);
        jawab->klik();
        if (buang) {
            QTRY_VERIFY(hasil->has_value());
            QVERIFY(!hasil->value().has_value());
            return;
        }
        QTRY_VERIFY(!jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")));
        // Gives a close that was wrongly started time to finish, so the checks below would notice
        // it.
        uji::tenang();
        QVERIFY(hidup && !lapis->menutup());
        QCOMPARE(massal ? f->isian().keterangan : f->isian().nomor, QStringLiteral("SHM 1/A-03"));
        QVERIFY(!hasil->has_value());
    }

    // Kavera's "0000-00-00" reads as no date; a save that did not touch the field sends it
    // back unchanged rather than erasing what is stored.
    void tanggalTakTerbaca()
    {
        // Shared between the test and the save hook. The hook copies the body here before moving
        // it into the real request, so the test can read what was sent while the save still
        // reaches the sandbox.
        auto dikirim = std::make_shared<FormBody>();
        penjaga.ganti(
            FormBerkas::simpan(),
            [dikirim](std::shared_ptr<KaveraApi> a, FormBody body, QString detail) -> QCoro::Task<BookingResult> {
                *dikirim = body;
                QCoro::Task<BookingResult> t = a->simpanBerkas(std::move(body), std::move(detail));
                co_return co_await std::move(t);
            });
        FormBerkas *f = buka(rows(QStringLiteral("1"), {QStringLiteral("5004")}), jenis(QStringLiteral("1")));
        QCOMPARE(f->fieldAju()->teksTampil(), QStringLiteral("Belum diisi"));
        f->pilihStatus(StatusBerkas::proses);
        f->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        // item_berkas is JSON carried as text inside a form field, so the date is looked for as a
        // piece of that text, quotes included.
        QVERIFY((*dikirim)[QStringLiteral("item_berkas")].contains(QStringLiteral("\"tgl_aju\":\"0000-00-00\"")));
        const BerkasUnit b = rows(QStringLiteral("1"), {QStringLiteral("5004")}).first();
        // Compares the raw column. Going through tanggalAju() would read as no date and could not
        // tell a kept "0000-00-00" from an erased one.
        QCOMPARE(baca::s(b.data, "plt_tgl"), QStringLiteral("0000-00-00"));
        QCOMPARE(b.status(), StatusBerkas::proses);
    }

    // Bulk mode saves only what was set; nothing set, or a note of blanks, keeps "Simpan" off.
    void massal()
    {
        const QStringList unit{QStringLiteral("5001"), QStringLiteral("5003"), QStringLiteral("5012")};
        const QList<BerkasUnit> r = rows(QStringLiteral("4"), unit);
        QCOMPARE(r.size(), 3);
        FormBerkas *f = buka(r, jenis(QStringLiteral("4")));
        QCOMPARE(f->judul(), QStringLiteral("Ubah PBB 3 Unit"));
        // One chip more than the three of the single form. The extra one comes first, is selected
        // on opening and leaves the status unchanged, which is why Save is still off below.
        QCOMPARE(f->chipStatus().size(), 4);
        QVERIFY(f->chipStatus()[0]->dipilih());
        QVERIFY(!f->fieldNomor());
        QCOMPARE(f->fieldAju()->teksTampil(), QStringLiteral("Tidak diubah"));
        QVERIFY(!f->tombolSimpan()->isEnabled());
        // The three blanks stay in the note until the save. The comparison of keterangan() at the
        // end therefore also shows that they did not overwrite the stored notes.
        QTest::keyClicks(f->fieldKeterangan()->textEdit(), QStringLiteral("   "));
        QVERIFY(!f->tombolSimpan()->isEnabled());
        f->pilihStatus(StatusBerkas::tersedia);
        // Choosing TERSEDIA does not fill in a finishing date by itself, so the confirmation below
        // does not mention one and the units keep theirs.
        QVERIFY(!f->isian().selesai);
        f->setAju(QDate(2024, 3, 5));
        QVERIFY(f->tombolSimpan()->isEnabled());
        f->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(konfirmasi->teks, QStringLiteral("PBB untuk 3 unit akan diubah: status TERSEDIA, tgl pengajuan "
                                                  "05/03/2024. Data lain tiap unit tetap seperti semula."));
        const QList<BerkasUnit> baru = rows(QStringLiteral("4"), unit);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(baru[i].status(), StatusBerkas::tersedia);
            QCOMPARE(baru[i].tanggalAju(), std::optional<QDate>(QDate(2024, 3, 5)));
            QCOMPARE(baru[i].nomor(), r[i].nomor());
            QCOMPARE(baru[i].keterangan(), r[i].keterangan());
            QCOMPARE(baru[i].tanggalSelesai(), r[i].tanggalSelesai());
        }
    }

    // While it saves nothing closes the form; a refusal keeps it open with its values.
    void ditolak()
    {
        auto gerbang = std::make_shared<Gerbang>();
        // This replacement leaves the sandbox alone: it waits for the gate and then answers with a
        // refusal, so the paper of unit 5009 stays as it was.
        penjaga.ganti(FormBerkas::simpan(),
                      [gerbang](std::shared_ptr<KaveraApi>, FormBody, QString) -> QCoro::Task<BookingResult> {
                          co_await qCoro(gerbang.get(), &Gerbang::dibuka);
                          co_return BookingResult{false, QStringLiteral("Tanggal selesai tidak valid.")};
                      });
        FormBerkas *f = buka(rows(QStringLiteral("2"), {QStringLiteral("5009")}), jenis(QStringLiteral("2")));
        f->fieldNomor()->lineEdit()->selectAll();
        QTest::keyClicks(f->fieldNomor()->lineEdit(), QStringLiteral("IMB 77"));
        f->tombolSimpan()->klik();
        // The busy state has to be reached before the gate is opened, otherwise the signal could
        // be emitted before the save listens for it.
        QTRY_VERIFY(f->sibuk());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(!f->tombolSimpan()->isEnabled() && !f->tombolBatal()->isEnabled());
        QVERIFY(!f->fieldAju()->aktif() && !f->fieldNomor()->isEnabled());
        auto *d = jendela->findChild<DialogMotion *>();
        // A tap on the layer's corner and the Escape key are the two ways out tried here. tenang()
        // then gives either of them time to take effect before hasil is checked.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(d, Qt::Key_Escape);
        uji::tenang();
        QVERIFY(!hasil->has_value());
        emit gerbang->dibuka();
        QTRY_VERIFY(!f->sibuk());
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->teksGalat()->teks(), QStringLiteral("Tanggal selesai tidak valid."));
        QCOMPARE(f->fieldNomor()->teks(), QStringLiteral("IMB 77"));
        QVERIFY(f->tombolSimpan()->isEnabled());
    }

    // Writes eight pictures when a folder is set: single and bulk form, in two themes and two
    // widths, with names such as legal_form_satu_1280_terang.png.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const QList<BerkasUnit> satu = rows(QStringLiteral("3"), {QStringLiteral("5009")});
        const QList<BerkasUnit> banyak =
            rows(QStringLiteral("3"), {QStringLiteral("5001"), QStringLiteral("5003"), QStringLiteral("5004"),
                                       QStringLiteral("5008"), QStringLiteral("5009"), QStringLiteral("5012"),
                                       QStringLiteral("5013"), QStringLiteral("5014"), QStringLiteral("5016")});
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                const auto simpan = [&](const QString &nama) {
                    // False both when the animation does not settle and when the file cannot be
                    // written, so either one fails the QVERIFY around the call.
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/legal_form_"_qs + nama + u"_"_qs + akhir);
                };
                buka(satu, jenis(QStringLiteral("3")), lebar);
                QVERIFY(simpan(u"satu"_qs));
                // Calling cleanup() and init() by hand gives the next picture a new window and a
                // fresh hook. init() also applies the default theme, so the dark one has to be set
                // again afterwards.
                cleanup();
                init();
                uji::terapkanTema(gelap);
                FormBerkas *f = buka(banyak, jenis(QStringLiteral("3")), lebar);
                f->pilihStatus(StatusBerkas::proses);
                QVERIFY(simpan(u"massal"_qs));
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }
};

// Gerbang and the test class declare Q_OBJECT inside a .cpp file, so the moc output has to be
// included below for them to link.
QTEST_MAIN(FormBerkasTest)
#include "form_berkas_test.moc"
