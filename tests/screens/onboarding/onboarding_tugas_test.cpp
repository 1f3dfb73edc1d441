// The onboarding dialog over a window of the test's own: its pages and bars, the keys, the
// layout by width, the demonstration, the activity entries and the answering dialogs, against a
// companion server of the test's own that accepts every write.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/onboarding/jawab_onboarding.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/alamat.h"
#include "services/keadaan_onboarding.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "tema_uji.h"
#include "test_server.h"
#include "theme.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

// The greeting uses only the first word of namaKaryawan, so "Rina Wulandari" is greeted as "Rina".
UserSession kasir()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina Wulandari");
    s.idKaryawan = QStringLiteral("1004");
    s.company = QStringLiteral("KRS");
    return s;
}

// Builds one task. The group key is "um" for the section "Uang muka" and "bf" for any other name,
// so a new section would need its own branch here. petunjukIsi comes back as the last sentence of
// the notice a demonstration shows.
LangkahTugas item(const QString &bagian, const QString &kunci, const QString &judul)
{
    LangkahTugas l;
    l.bagian = bagian;
    l.kunci = kunci;
    l.grup = bagian == QStringLiteral("Uang muka") ? QStringLiteral("um") : QStringLiteral("bf");
    l.judul = judul;
    l.keterangan = QStringLiteral("Booking 02/01/2027");
    l.pilihanAlasan = {QStringLiteral("Konsumen belum transfer"), QStringLiteral("Konsumen minta waktu")};
    l.petunjukIsi = QStringLiteral("Catat pembayarannya langsung di sini.");
    return l;
}

// Builds a session with bf booking fee items followed by um down payment items. The position in
// langkah is the index the cases pass on: by default 0 and 1 are "Ani 0" and "Ani 1", and 2 is
// "Budi 0". The greeting is page 0 and the two sections are pages 1 and 2.
SesiOnboarding sesi(int bf = 2, int um = 1)
{
    SesiOnboarding s;
    s.judul = QStringLiteral("Tugas Kasir");
    s.ikon = QStringLiteral("point_of_sale");
    s.warna = QColor(0x1B6E75);
    s.pembuka = QStringLiteral("Sebelum mulai kerja, cek dulu %1 tugas kasir hari ini.").arg(bf + um);
    // Both questions are present even when a section has no items; such a section gets no page of
    // its own.
    s.tanyaBagian = {{QStringLiteral("Booking fee"), QStringLiteral("Booking fee ini sudah masuk?")},
                     {QStringLiteral("Uang muka"), QStringLiteral("Uang muka ini sudah dibayar?")}};
    for (int i = 0; i < bf; ++i)
        s.langkah.append(
            item(QStringLiteral("Booking fee"), QStringLiteral("B%1").arg(i), QStringLiteral("Ani %1").arg(i)));
    for (int i = 0; i < um; ++i)
        s.langkah.append(
            item(QStringLiteral("Uang muka"), QStringLiteral("U%1").arg(i), QStringLiteral("Budi %1").arg(i)));
    return s;
}

// Looks only inside the open onboarding dialog and gives null when none is open. Dialogs stacked
// on top of it, such as the demo notice, have to be searched from the window instead.
template <typename T> T *cari(const QString &nama)
{
    QWidget *d = onboardingTerbuka();
    return d ? d->findChild<T *>(nama) : nullptr;
}

// The marker text turns a missing label into a readable failed comparison rather than a null
// access.
QString teks(const QString &nama)
{
    if (auto *t = cari<TeksTema>(nama))
        return t->teks();
    return QStringLiteral("<none>");
}

// Looked up anew on each call, so that the checks read the button as it is on the current page.
// Null when no dialog is open.
Tombol *utama()
{
    return cari<Tombol>(QStringLiteral("tombolUtama"));
}

// Puts the focus on the dialog itself first, so the key reaches its own handling and not a button
// or field inside it. A failed QVERIFY returns only from this helper; the calling case goes on.
void tekan(int kunci)
{
    QWidget *d = onboardingTerbuka();
    QVERIFY(d);
    d->setFocus();
    QTest::keyClick(d, Qt::Key(kunci));
}

} // namespace

// A typical case calls buka, which shows a window and starts jalankan; the case then works the
// dialog through keys, clicks or its state object, and hasil is set once the dialog has ended. The
// cleanup relies on hasil and jendela to tell whether something is still running.
class OnboardingTugasTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds one preference file per run of init and is deleted together with the test object.
    QTemporaryDir dir;
    // The window the dialogs lie over. It is replaced by each case and released in cleanup, and
    // its children go with it.
    std::unique_ptr<QWidget> jendela;
    // Empty while the dialog is open, then its return value. Cases that never start the onboarding
    // dialog set it by hand so that cleanup does not wait for it.
    std::optional<bool> hasil;
    int nomor = 0;

    // buka does not await this. A QCoro task starts at once and runs to its first suspension, so
    // the dialog is already open when the call returns, and the rest goes on after the returned
    // task is dropped. The session is taken by value because a reference could dangle across the
    // suspension.
    QCoro::Task<void> jalankan(SesiOnboarding s, bool demo, QWidget *konteks = nullptr)
    {
        QCoro::Task<bool> t = mulaiOnboarding(konteks ? konteks : jendela.get(), std::move(s), kasir(), demo);
        hasil = co_await std::move(t);
    }

    // The old result is cleared first, otherwise a wait for hasil would pass on the value of the
    // previous case. The dialog must be exactly as large as the window, since the layout cases set
    // its width through the window.
    void buka(SesiOnboarding s, bool demo = false, int lebar = 1280, int tinggi = 820)
    {
        hasil.reset();
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, tinggi);
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        jalankan(std::move(s), demo);
        QVERIFY(onboardingTerbuka());
        QVERIFY(keadaanOnboardingTerbuka());
        QCOMPARE(onboardingTerbuka()->size(), jendela->size());
    }

    // The writes sent to `path`.
    int jumlah(const QByteArray &path) const
    {
        // Matches by prefix and counts POST only, so reads and the activity log stay out of a
        // count for "/api/tim".
        int n = 0;
        for (const uji::PermintaanTercatat &r : server.permintaan())
            n += r.metode == "POST" && r.path.startsWith(path) ? 1 : 0;
        return n;
    }

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        // Without a picture folder this returns before any waiting, so calls to it cost nothing in
        // a normal run.
        if (folder.isEmpty() || !jendela)
            return;
        QVERIFY(uji::tungguGerakDiam(jendela.get()));
        QPixmap pm(jendela->size());
        // DrawChildren alone leaves out the background of the window itself, so the pixmap is
        // filled with the page colour of the active theme first.
        pm.fill(Tok::aktif().latarHalaman);
        jendela->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + QStringLiteral("/onboarding_") + nama + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        // Fixes the time at 08:30, which the morning greeting depends on, while the date stays the
        // real one.
        jam::aturUji([] { return QDateTime(QDate::currentDate(), QTime(8, 30)); });
    }
    void init()
    {
        uji::terapkanTema(false);
        // Sets the static duration through the returned reference, so dialogs open and close
        // without animation time.
        DialogMotion::durasiMs() = 0;
        // A new file name on every run, 1.ini, then 2.ini and so on, means that no preference
        // written by one case is read by the next.
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        TindakLanjutStore::pulihkanUntukUji();
        // The cases compare exact counts and lists of requests, so the record has to start empty.
        server.bersihkan();
        // Reads get an empty list of notes, so no earlier answer comes from the server; anything
        // else is accepted.
        server.jawabDengan([](const uji::PermintaanTercatat &r) {
            if (r.metode == "GET")
                return JawabanUji::json(R"({"catatan":[]})");
            return JawabanUji::json(R"({"status":true})");
        });
    }
    void cleanup()
    {
        // Some cases end with a real run still open, which Escape does not close. Closing the
        // layer around it ends the dialog from outside.
        if (QWidget *d = onboardingTerbuka())
            if (auto *lapis = qobject_cast<DialogMotion *>(d->parentWidget()))
                lapis->tutup();
        // The coroutine of jalankan writes into this object, so it has to finish before the window
        // goes. A case without a window has nothing to wait for.
        QVERIFY(tungguSampai([this] { return hasil.has_value() || !jendela; }));
        jendela.reset();
        // Lets the last requests arrive now, since a late one would be counted in the next case.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // Greeting, sections and end page, with the bars and Enter; the result and the activity
    // entries of a real run.
    void jalanLengkap()
    {
        bool selesaiDipanggil = false;
        SesiOnboarding s = sesi();
        // Both this and sudahOleh have to be set before buka, which receives a copy of the
        // session.
        s.saatSelesai = [&selesaiDipanggil]() -> QCoro::Task<void> {
            selesaiDipanggil = true;
            co_return;
        };
        s.sudahOleh = QStringLiteral("Budi Santoso (2)");
        buka(s);
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QCOMPARE(teks(QStringLiteral("salam")), QStringLiteral("Selamat pagi, Rina."));
        // The dialog adds the estimated time to the opening text of the session: 2 + 1 = 3 items
        // give about one minute.
        QCOMPARE(teks(QStringLiteral("pembuka")),
                 QStringLiteral("Sebelum mulai kerja, cek dulu 3 tugas kasir hari ini. Kira-kira 1 menit."));
        QCOMPARE(
            teks(QStringLiteral("teksSudahOleh")),
            QStringLiteral("Sebagian sudah dikerjakan rekan setim hari ini: Budi Santoso (2). Itu tidak ditanyakan "
                           "lagi."));
        QCOMPARE(utama()->label(), QStringLiteral("Mulai"));
        QVERIFY(utama()->isEnabled());
        // On the greeting the back button exists but is disabled, and the counter of open items
        // exists but is hidden.
        QVERIFY(!cari<QWidget>(QStringLiteral("kembali"))->isEnabled());
        QVERIFY(cari<TeksTema>(QStringLiteral("belumDijawab"))->isHidden());
        gambar(QStringLiteral("sambutan_lebar"));

        tekan(Qt::Key_Return);
        // The first section holds two items and neither is answered, so the main button is blocked
        // and the counter shows 2.
        QCOMPARE(k->halaman(), 1);
        QCOMPARE(utama()->label(), QStringLiteral("Lanjut"));
        QVERIFY(!utama()->isEnabled());
        QCOMPARE(teks(QStringLiteral("belumDijawab")), QStringLiteral("2 belum dijawab"));
        QVERIFY(cari<QWidget>(QStringLiteral("kembali"))->isEnabled());

        // The last argument tells a filled form (true) from a reason (false). The end page counts
        // the two kinds separately.
        tunggu(k->catat(0, QStringLiteral("Konsumen minta waktu"), false));
        QCOMPARE(teks(QStringLiteral("belumDijawab")), QStringLiteral("1 belum dijawab"));
        gambar(QStringLiteral("bagian_lebar"));
        QVERIFY(!utama()->isEnabled());
        // Enter must obey the same block as the button: one item is still open, so the page stays
        // at 1.
        tekan(Qt::Key_Enter);
        QCOMPARE(k->halaman(), 1);

        tunggu(k->catat(1, QStringLiteral("Konsumen belum transfer"), false));
        QVERIFY(utama()->isEnabled());
        QVERIFY(cari<TeksTema>(QStringLiteral("belumDijawab"))->isHidden());
        // This step uses the mouse and the others use keys, so both ways forward are covered.
        QTest::mouseClick(utama(), Qt::LeftButton);
        QCOMPARE(k->halaman(), 2);
        // Index 2 is the only item of the second section, as the two booking fees take 0 and 1.
        // Answering it is enough to reach the end page.
        tunggu(k->catat(2, QStringLiteral("Pembayaran UM 1 dicatat"), true));
        tekan(Qt::Key_Return);
        QVERIFY(k->diAkhir());
        QCOMPARE(utama()->label(), QStringLiteral("Mulai Kerja"));
        QVERIFY(!cari<QWidget>(QStringLiteral("kembali"))->isEnabled());
        QList<QString> label;
        QList<qint64> nilai;
        for (QWidget *st : onboardingTerbuka()->findChildren<QWidget *>(QStringLiteral("statistik"))) {
            // Tiles that do not apply may exist hidden, so only those visible within the dialog
            // are collected.
            if (!st->isVisibleTo(onboardingTerbuka()))
                continue;
            label.append(st->findChild<TeksTema *>(QStringLiteral("labelStatistik"))->teks());
            nilai.append(st->findChild<AngkaAnimasi *>()->nilai());
        }
        QCOMPARE(label, (QList<QString>{QStringLiteral("Dijawab dengan alasan"), QStringLiteral("Langsung diisi")}));
        // Two answers were recorded with a reason and one as filled, in the order of the labels
        // above.
        QCOMPARE(nilai, (QList<qint64>{2, 1}));
        // Back on the end page does nothing in a real run.
        tekan(Qt::Key_Back);
        QVERIFY(k->diAkhir());
        gambar(QStringLiteral("selesai_lebar"));

        tekan(Qt::Key_Return);
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        // True because one item was filled in; the session without items ends with false on the
        // same path.
        QCOMPARE(*hasil, true);
        QVERIFY(selesaiDipanggil);
        QVERIFY(!onboardingTerbuka());
        QVERIFY(uji::tungguJaringanSepi());
        QStringList log;
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.path.startsWith("/api/log")) {
                // Each body is reduced to "aksi|detail", so one list comparison checks the text,
                // the number and the order of the entries.
                const bj::object o = *json::uraiObjek(json::sv(r.body));
                log.append(QString::fromStdString(std::string(o.at("aksi").as_string())) + u'|' +
                           QString::fromStdString(std::string(o.at("detail").as_string())));
            }
        QCOMPARE(log, (QStringList{QStringLiteral("onboarding_mulai|Tugas Kasir · 3 item"),
                                   QStringLiteral("onboarding_selesai|Tugas Kasir")}));
        // One write for each of the three recorded answers.
        QCOMPARE(jumlah("/api/tim"), 3);
    }

    // A session without items: greeting, then the end page; nothing filled gives false.
    void tanpaItem()
    {
        // Neither section has items, so one click leads from the greeting straight to the end
        // page.
        buka(sesi(0, 0));
        QCOMPARE(utama()->label(), QStringLiteral("Mulai"));
        QTest::mouseClick(utama(), Qt::LeftButton);
        QCOMPARE(utama()->label(), QStringLiteral("Mulai Kerja"));
        QCOMPARE(teks(QStringLiteral("judulSelesai")), QStringLiteral("Semua beres!"));
        QTest::mouseClick(utama(), Qt::LeftButton);
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        QCOMPARE(*hasil, false);
    }

    // Escape and back: a real run stays open (back goes from the first section to the
    // greeting); a demonstration closes with false and writes nothing anywhere.
    void escapeDanKembali()
    {
        buka(sesi());
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        // Had Escape closed the dialog, the next key press would fail, because tekan needs an open
        // one.
        tekan(Qt::Key_Escape);
        tekan(Qt::Key_Return);
        QCOMPARE(k->halaman(), 1);
        QVERIFY(onboardingTerbuka());
        tekan(Qt::Key_Back);
        QCOMPARE(k->halaman(), 0);
        // The greeting is the first page, so a further back has nowhere to go and must not end the
        // run either.
        tekan(Qt::Key_Back);
        QCOMPARE(k->halaman(), 0);
        // Still no result, so the dialog is left open and cleanup closes it.
        QVERIFY(!hasil);
    }

    void demo()
    {
        buka(sesi(), true);
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QVERIFY(k->demo());
        QCOMPARE(cari<Pill>(QStringLiteral("chipDemo"))->teks(), QStringLiteral("MODE DEMO · jawaban tidak disimpan"));
        QVERIFY(cari<QWidget>(QStringLiteral("tutupDemo")));
        // A demonstration offers its own close button in place of the sign-out button of a real
        // run.
        QVERIFY(!cari<QWidget>(QStringLiteral("keluar")));
        gambar(QStringLiteral("demo_lebar"));

        // "Isi" shows the notice instead of the form.
        QCoro::Task<void> isi = isiLangsung(onboardingTerbuka(), k, 2);
        // The fill-now task stays suspended until the notice is answered, so it is kept in a
        // variable and awaited only after the click on OK.
        QVERIFY(tungguSampai([&] { return jendela->findChild<QWidget *>(QStringLiteral("dialogModeDemo")); }));
        auto *teksDemo = jendela->findChild<TeksTema *>(QStringLiteral("konfirmasi.teks"));
        QCOMPARE(teksDemo->teks(),
                 QStringLiteral("Isi langsung dimatikan selama demo supaya data Kavera tidak berubah. Di "
                                "tugas asli, tombol ini membuka form: Catat pembayarannya langsung "
                                "di sini."));
        gambar(QStringLiteral("mode_demo"));
        QTest::mouseClick(jendela->findChild<Tombol *>(QStringLiteral("dialog.oke")), Qt::LeftButton);
        tunggu(std::move(isi));
        // Reading the notice does not count as an answer.
        QVERIFY(k->jawaban().isEmpty());

        // An answer given in a demonstration changes the state, but the check at the end shows
        // that it is not sent.
        tunggu(k->catat(0, QStringLiteral("Konsumen minta waktu"), false));
        tekan(Qt::Key_Escape);
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        QCOMPARE(*hasil, false);
        QVERIFY(uji::tungguJaringanSepi());
        // The whole record is empty, which covers reads and activity entries as well as answers.
        QVERIFY(server.permintaan().isEmpty());
    }

    // The narrow bar of a demonstration: the session title, "DEMO" and a close icon; the back
    // action closes it.
    void demoSempit()
    {
        buka(sesi(), true, 700);
        QCOMPARE(teks(QStringLiteral("judulAtas")), QStringLiteral("Tugas Kasir"));
        // Collects the pills of the whole dialog, hidden ones too, so the long "MODE DEMO" text
        // must not exist beside the short one.
        QStringList chip;
        for (Pill *p : onboardingTerbuka()->findChildren<Pill *>())
            chip.append(p->teks());
        QCOMPARE(chip, QStringList{QStringLiteral("DEMO")});
        auto *tutup = cari<IkonBulat>(QStringLiteral("tutupDemo"));
        QVERIFY(tutup);
        // The close button is only an icon at this width, so its tooltip has to carry the words.
        QCOMPARE(tutup->toolTip(), QStringLiteral("Tutup Demo"));
        tekan(Qt::Key_Return);
        gambar(QStringLiteral("demo_sempit"));
        // The dialog is on the first section here. In a real run back would return to the
        // greeting; in a demonstration it ends the dialog.
        tekan(Qt::Key_Back);
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        QCOMPARE(*hasil, false);
    }

    // The layout follows the width: the step panel from 1180 on, else the title in the top bar;
    // the narrow bar below 720.
    void lebar_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("panel"); // 0: none
        // 1179 and 1180 lie on both sides of the panel limit. The panel is 307 wide at 1180 and
        // 380 at 1500.
        QTest::newRow("700") << 700 << 0;
        QTest::newRow("1179") << 1179 << 0;
        QTest::newRow("1180") << 1180 << 307;
        QTest::newRow("1500") << 1500 << 380;
    }
    void lebar()
    {
        QFETCH(int, lebar);
        QFETCH(int, panel);
        buka(sesi(), false, lebar);
        QWidget *p = cari<QWidget>(QStringLiteral("panelKiri"));
        // The panel exists at every width and is only hidden, so the pointer can be used directly.
        // The title in the top bar, in contrast, must be absent while the panel shows.
        QCOMPARE(p->isVisibleTo(onboardingTerbuka()), panel > 0);
        QCOMPARE(cari<TeksTema>(QStringLiteral("judulAtas")) != nullptr, panel == 0);
        if (panel > 0)
            QCOMPARE(p->width(), panel);
        QVERIFY(cari<QWidget>(QStringLiteral("keluar")));
        const QString nama = lebar < 720 ? QStringLiteral("sempit") : QStringLiteral("lebar_%1").arg(lebar);
        // Pictures are taken at the two extreme widths only. The theme is switched while the
        // dialog is open and set back before the section page is drawn.
        if (lebar == 1500 || lebar == 700) {
            gambar(QStringLiteral("sambutan_") + nama);
            uji::terapkanTema(true);
            gambar(QStringLiteral("sambutan_gelap_") + nama);
            uji::terapkanTema(false);
            tekan(Qt::Key_Return);
            QVERIFY(keadaanOnboardingTerbuka()->diBagian());
            gambar(QStringLiteral("bagian_") + nama);
        }
    }

    // The free reason: "Simpan" only with a text that is not blank; Enter submits it trimmed;
    // "Batal" gives nothing.
    void alasanLainDialog()
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(1000, 700);
        jendela->show();
        // The outer optional tells whether the dialog has ended, the inner one whether it gave a
        // reason. "Batal" therefore leaves an outer value that holds an empty inner one.
        std::optional<std::optional<QString>> dapat;
        // The captures live in the lambda object and not in the coroutine, so it has to be a named
        // variable that lasts until the dialog has ended.
        auto jalan = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> t = alasanLain(jendela.get(), QStringLiteral("Alasan untuk 3 item"));
            dapat = co_await std::move(t);
        };
        jalan();
        QWidget *dialog = jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"));
        QVERIFY(dialog);
        QCOMPARE(dialog->width(), 420);
        auto *simpan = dialog->findChild<Tombol *>(QStringLiteral("simpan"));
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        QVERIFY(edit);
        QVERIFY(!simpan->isEnabled());
        // Three blanks are not a reason: neither the button nor Enter may submit them.
        QTest::keyClicks(edit, QStringLiteral("   "));
        QVERIFY(!simpan->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!dapat);
        // The three blanks are still in the field, so the submitted text has blanks at both ends
        // and the comparison below checks the trimming of both.
        QTest::keyClicks(edit, QStringLiteral("Konsumen pindah kota  "));
        QVERIFY(simpan->isEnabled());
        gambar(QStringLiteral("alasan_lain"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(tungguSampai([&] { return dapat.has_value(); }));
        QCOMPARE(*dapat, std::optional<QString>(QStringLiteral("Konsumen pindah kota")));

        // Without this reset the next wait would pass at once on the first result.
        dapat.reset();
        jalan();
        dialog = jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"));
        // A valid text is typed first, so the empty result can only come from "Batal".
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(), QStringLiteral("Sesuatu"));
        QTest::mouseClick(dialog->findChild<Tombol *>(QStringLiteral("batal")), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return dapat.has_value(); }));
        QVERIFY(!dapat->has_value());
        // This case never runs jalankan, so hasil may still be empty while a window exists, and
        // cleanup would wait for it in vain.
        hasil = false;
    }

    // The reason sheet: the current choice is marked; a tap gives the reason or the marker.
    void lembarAlasan()
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(420, 800);
        jendela->show();
        // Two levels for the same reason as in the dialog for the free reason: sheet ended, and
        // choice made.
        std::optional<std::optional<QString>> dapat;
        auto jalan = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> t =
                pilihAlasanLembar(jendela.get(), QStringLiteral("Ani Lestari"),
                                  {QStringLiteral("Konsumen belum transfer"), QStringLiteral("Konsumen minta waktu")},
                                  QStringLiteral("Konsumen minta waktu"));
            dapat = co_await std::move(t);
        };
        jalan();
        QWidget *lembar = jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"));
        QVERIFY(lembar);
        const QList<KontrolKlik *> opsi = lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan"));
        // The two reasons passed in plus the entry for a free reason, which comes last.
        QCOMPARE(opsi.size(), 3);
        gambar(QStringLiteral("lembar_alasan"));
        QTest::mouseClick(opsi.at(2), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return dapat.has_value(); }));
        // The last entry gives the fixed marker and not a text, so a caller must compare with
        // penandaLain() before it stores the value as a reason.
        QCOMPARE(*dapat, std::optional<QString>(KeadaanOnboarding::penandaLain()));
        dapat.reset();
        jalan();
        lembar = jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"));
        // Opened a second time because each sheet gives one result; the first entry returns its
        // own text unchanged.
        QTest::mouseClick(lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan")).at(0), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return dapat.has_value(); }));
        QCOMPARE(*dapat, std::optional<QString>(QStringLiteral("Konsumen belum transfer")));
        hasil = false;
    }

    // A fill-now panel in its frame: every change it saves is recorded as a filled answer, the
    // last one stays; closing the frame ends the fill-now.
    void panelIsi()
    {
        SesiOnboarding s = sesi(0, 1);
        // Receives the callback handed to the panel, so the case can save on behalf of the panel
        // whenever it wants.
        std::function<void(const QString &)> simpan;
        s.langkah[0].panelIsi = [&simpan](std::function<void(const QString &)> jawab) -> QWidget * {
            simpan = std::move(jawab);
            // Created without a parent; the check further down finds it inside the frame, which
            // has taken it in.
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("panelUji"));
            w->setMinimumSize(600, 300);
            return w;
        };
        // The window is 1000 high because the frame is expected at 720 x 900, which would not fit
        // into the default height of 820.
        buka(s, false, 1280, 1000);
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QVERIFY(k->bolehIsi(0));
        QCoro::Task<void> isi = isiLangsung(onboardingTerbuka(), k, 0);
        QWidget *bingkai = nullptr;
        // The assignment inside the condition keeps the frame that was found, so no second search
        // is needed.
        QVERIFY(
            tungguSampai([&] { return (bingkai = jendela->findChild<QWidget *>(QStringLiteral("dialogRincian"))); }));
        QCOMPARE(bingkai->size(), QSize(720, 900));
        QCOMPARE(bingkai->findChild<TeksTema *>(QStringLiteral("labelIsiSekarang"))->teks(),
                 QStringLiteral("ISI SEKARANG"));
        QVERIFY(bingkai->findChild<QWidget *>(QStringLiteral("panelUji")));
        // The wait after each save makes sure that the first answer was really stored before the
        // second one replaces it.
        simpan(QStringLiteral("Update tahap SP3K"));
        QVERIFY(tungguSampai([&] { return k->jawaban().value(0) == QStringLiteral("Update tahap SP3K"); }));
        simpan(QStringLiteral("Update tahap Akad"));
        QVERIFY(tungguSampai([&] { return k->jawaban().value(0) == QStringLiteral("Update tahap Akad"); }));
        // Both saves belong to item 0, so it counts once as filled although it was saved twice.
        QCOMPARE(k->jumlahDiisi(), 1);
        QVERIFY(k->berubah());
        // Saving does not end the fill-now task; it is awaited only after the frame has been
        // closed.
        QTest::mouseClick(bingkai->findChild<IkonBulat *>(QStringLiteral("tutupRincian")), Qt::LeftButton);
        tunggu(std::move(isi));
        QVERIFY(uji::tungguJaringanSepi());
        // Each save is written to the server, so one item gives two writes.
        QCOMPARE(jumlah("/api/tim"), 2);
    }

    // The page the dialog was opened from goes (the user signed out through "Keluar"): the
    // dialog goes with it, without a result.
    void asalHilang()
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 820);
        // A page inside the window is passed as the context, so that it can be deleted while the
        // window itself stays.
        auto *halaman = new QWidget(jendela.get());
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        jalankan(sesi(), false, halaman);
        QVERIFY(onboardingTerbuka());
        // Qt takes a deleted child out of its parent, so releasing the window later does not touch
        // the page again.
        delete halaman;
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        // The waiting side still gets false, so its coroutine ends instead of staying suspended.
        QCOMPARE(*hasil, false);
        QVERIFY(!onboardingTerbuka());
    }

    // A form filled at once that returns after the dialog closed records nothing.
    void isiSetelahTutup()
    {
        SesiOnboarding s = sesi(1, 0);
        // Stands for a form the user finishes late: the fill-now coroutine looks at the flag every
        // 10 ms and returns its answer only once it is true.
        auto pintu = std::make_shared<bool>(false);
        s.langkah[0].isiSekarang = [pintu](QWidget *) -> QCoro::Task<std::optional<QString>> {
            while (!*pintu) {
                QCoro::Task<void> t = uji::tidur(10);
                co_await std::move(t);
            }
            co_return QStringLiteral("Booking fee diterima");
        };
        buka(s);
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QCoro::Task<void> isi = isiLangsung(onboardingTerbuka(), k, 0);
        // Closes the layer directly, since Escape and back leave a real run open.
        qobject_cast<DialogMotion *>(onboardingTerbuka()->parentWidget())->tutup();
        // The dialog must be gone before the flag is set; the other way round the answer would
        // arrive in time and be recorded.
        QVERIFY(tungguSampai([this] { return hasil.has_value(); }));
        *pintu = true;
        tunggu(std::move(isi));
        QVERIFY(uji::tungguJaringanSepi());
        // The returned text must not cause a write. Activity entries go to another path and do not
        // disturb this count.
        QCOMPARE(jumlah("/api/tim"), 0);
    }
};

// Provides main with a QApplication, which the widgets need; the moc output follows because the
// test class is declared in this .cpp file.
QTEST_MAIN(OnboardingTugasTest)
#include "onboarding_tugas_test.moc"
