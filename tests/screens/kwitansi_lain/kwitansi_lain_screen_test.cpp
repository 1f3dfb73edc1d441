// The other-receipts page and its form against the real sandbox process: the project's receipts,
// search, sort, tiles, the form's purpose, dates, number and conflicts, the save, the delete, and
// the pictures for review.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/kwitansi_lain/form_kwitansi_lain.h"
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kwitansi_lain.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "test_server.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pilih_segmen.h"
#include "widgets/saran_field.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Id of the sandbox project that most tests open. daftarCariUrut counts on it holding exactly four
// other receipts, so a change to that seed data shows up there first.
const QString kProyek = QStringLiteral("11");

// Reduces receipts to their numbers in the order given, so one QCOMPARE checks both which receipts
// are listed and how they are sorted.
QStringList nomor(const QList<KwitansiLain> &d)
{
    QStringList h;
    for (const KwitansiLain &k : d)
        h.append(k.nomor);
    return h;
}

// Turns a ready value into a task that ends without waiting. The value is taken by copy because a
// coroutine keeps its parameters in its own frame, while a reference could outlive the caller's
// object.
template <typename T> QCoro::Task<T> siap(T nilai)
{
    co_return nilai;
}

template <typename T> QCoro::Task<T> gagal()
{
    throw ApiException(QStringLiteral("Server sibuk."));
    // Never reached, but the co_return is what makes this function a coroutine. Without it the
    // exception would leave at the call itself instead of being stored in the task and raised
    // where the result is awaited.
    co_return T{};
}

// Types as a user would, through key events, so the field's handling of typed text runs as well.
// The clear comes first because keyClicks adds to what is already there; an empty text just
// empties the field.
void ketik(QLineEdit *e, const QString &teks)
{
    e->clear();
    QTest::keyClicks(e, teks);
}

} // namespace

class KwitansiLainScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    // Filled once in initTestCase and then shared by the page tests.
    UserSession sesi;
    // Owns the page. The pointer below only borrows from it, so whoever resets this frame must
    // also clear `layar`.
    std::unique_ptr<KontenShell> bingkai;
    KwitansiLainScreen *layar = nullptr;
    // Keeps the hooks that a test swaps with ganti(); cleanup() puts them back with pulihkan().
    uji::PenjagaHook penjaga;
    // Parent of a form opened without the page. Qt deletes children with their parent, so
    // resetting this also ends the form that form() returned.
    std::unique_ptr<QWidget> wadah;
    // Receipts handed to the save operation of form(), in order. One whose answer is lost is in
    // here too, since it is recorded before the exception is thrown.
    QList<KwitansiLain> disimpan;
    // How many of the next saves of form() lose their answer.
    int takPastiSisa = 0;
    QList<KwitansiLain> diServer; // what the server holds, as form()'s list reads it
    // Print requests as "number:cetak" for a print or "number:pdf" for a file, written by the hook
    // that init() installs.
    QStringList dicetak;

    void buka(int lebar = 1280, int tinggi = 860, std::optional<QString> proyek = kProyek)
    {
        // A second call in the same test, as in sempit(), replaces the earlier page with a new one
        // built under the current theme.
        bingkai.reset(KwitansiLainScreen::halaman(sesi, proyek));
        layar = qobject_cast<KwitansiLainScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        // Both conditions are needed: "not loading" alone could hold before the first load has
        // begun. A failed load counts as ended too, which gagalDanBalapan relies on.
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 20000));
    }

    // `diam`: wait for the motion to end first (a busy spinner never does).
    void gambar(QWidget *w, const QString &nama, bool diam = true)
    {
        // Pictures are optional: without a folder the function returns at once and the tests spend
        // no time waiting for motion.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !w)
            return;
        if (diam)
            QVERIFY(uji::tungguGerakDiam(w));
        else
            QTest::qWait(300);
        QPixmap pm(w->size());
        // With only DrawChildren, render() leaves out the widget's own window background. The
        // pixmap starts uninitialised, so the page colour has to be filled in first or see-through
        // areas would show garbage.
        pm.fill(Tok::aktif().latarHalaman);
        w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/kwitansi_lain_"_qs + nama + u".png"_qs));
    }

    // A form opened on its own with a format of five digits and the given numbers in use.
    FormKwitansiLain *form(std::optional<KwitansiLain> asal, QList<NomorDipakai> dipakai,
                           std::optional<QList<KwitansiLain>> lainnya = QList<KwitansiLain>{},
                           bool dipakaiGagal = false, bool formatGagal = false)
    {
        // Deletes the form of an earlier call along with its parent, so a test should not keep the
        // old pointer after calling form() again.
        wadah = std::make_unique<QWidget>();
        wadah->resize(700, 1200);
        FormKwitansiLain::Masukan m;
        m.proyek.id = kProyek;
        m.proyek.nama = QStringLiteral("GRIYA ASRI RESIDENCE");
        m.proyek.kode = QStringLiteral("GAR");
        m.asal = std::move(asal);
        AturKwt atur;
        // With code GAR and five digits, number 12 on 3 April 2025 becomes 00012/KWT-GAR/IV/25:
        // padded number, project code, month in Roman numerals, two-digit year. The expected texts
        // in formBaru and bentrok are built on this pattern.
        atur.pola = QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}");
        atur.digit = 5;
        m.formatKwt = formatGagal ? HasilBersama<FormatKwt>(gagal<FormatKwt>())
                                  : HasilBersama<FormatKwt>(siap(FormatKwt::dari(m.proyek, atur)));
        m.dipakai = dipakaiGagal ? HasilBersama<QList<NomorDipakai>>(gagal<QList<NomorDipakai>>())
                                 : HasilBersama<QList<NomorDipakai>>(siap(dipakai));
        // No value means the list of other receipts fails to load, while an empty list means it
        // loaded and held nothing. The form may treat these two differently, so they stay
        // separate.
        m.lainnya = lainnya ? HasilBersama<QList<KwitansiLain>>(siap(*lainnya))
                            : HasilBersama<QList<KwitansiLain>>(gagal<QList<KwitansiLain>>());
        m.simpan = [this](KwitansiLain k) -> QCoro::Task<KwitansiLain> {
            // Recorded before the lost answer is simulated, so a test can see what was sent even
            // when the form only got an error.
            disimpan.append(k);
            if (takPastiSisa > 0) {
                --takPastiSisa;
                throw KwitansiTakPasti(QStringLiteral("Server tidak menjawab."));
            }
            // A receipt without an id is new and gets one here, as a server would give it. An edit
            // keeps its id.
            k.id = k.id.isEmpty() ? QStringLiteral("99") : k.id;
            co_return k;
        };
        // Reads diServer at the time of the call, not when the form is built, so a test can change
        // what the server holds between two presses of save.
        m.daftar = [this] { return siap(diServer); };
        auto *f = new FormKwitansiLain(std::move(m), nullptr, wadah.get());
        f->resize(540, 1100);
        // The parent must be shown as well: isVisible() on a field is true only when its ancestors
        // are visible, and formBaru checks that.
        wadah->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // Shortens the dialog's opening and closing to a millisecond, so tests that wait for a
        // dialog to come or go are not slowed by its motion.
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        // Needs the sandbox running, so it comes after mulaiSandbox().
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
    }

    void init()
    {
        // Sets the default theme again before each test, because sempit() switches to another one
        // and leaves it on.
        uji::terapkanTema();
        disimpan.clear();
        takPastiSisa = 0;
        diServer.clear();
        dicetak.clear();
        // Replaces printing with a record of what would have been printed. The function captures
        // this object, so cleanup() empties the hook again.
        KwitansiLainScreen::pencetak() = [this](QWidget *, KwitansiLain k, bool cetak) -> QCoro::Task<void> {
            dicetak.append(k.nomor + (cetak ? u":cetak"_qs : u":pdf"_qs));
            co_return;
        };
    }

    void cleanup()
    {
        // The widgets go first, while the hooks they may call are still the test's own. Only then
        // are the hooks restored.
        bingkai.reset();
        wadah.reset();
        layar = nullptr;
        penjaga.pulihkan();
        KwitansiLainScreen::pencetak() = {};
        // processEvents() does not deliver deferred deletes, so they are sent explicitly. Deleting
        // one object can post further events or deletes, hence several rounds.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Waits for requests still under way, so a late answer cannot land in the next test.
        uji::tungguJaringanSepi();
    }

    // ---- the page

    void daftarCariUrut()
    {
        buka();
        QCOMPARE(layar->proyek()->id, kProyek);
        QCOMPARE(nomor(layar->tampil()), (QStringList{"KWT-10", "KWT-2", "KWT/GAR/0010", "KWT/GAR/0009"}));
        QCOMPARE(layar->baris().size(), 4);
        QCOMPARE(layar->ubin().at(0)->nilai(), QStringLiteral("4"));
        QCOMPARE(layar->ubin().at(0)->sub(), std::optional<QString>(QStringLiteral("Tersimpan untuk proyek ini")));
        // The second tile adds up the amounts of the rows shown: 15,350,000 for all four.
        QCOMPARE(layar->ubin().at(1)->nilai(), rupiah(2500000 + 7500000 + 350000 + 5000000));
        QVERIFY(layar->tombolBuat()->isEnabled());
        // A receipt without a creator shows "–"; a changed one names who changed it.
        const QList<TeksDua *> sel = layar->baris().at(1)->findChildren<TeksDua *>();
        QVERIFY(std::any_of(sel.begin(), sel.end(), [](TeksDua *t) { return t->utama() == u"–"_qs; }));
        const QList<TeksDua *> sel2 = layar->baris().at(2)->findChildren<TeksDua *>();
        QVERIFY(
            std::any_of(sel2.begin(), sel2.end(), [](TeksDua *t) { return t->kedua() == u"diubah Andi Admin"_qs; }));
        QVERIFY(std::any_of(sel2.begin(), sel2.end(), [](TeksDua *t) { return t->kedua() == u"dari BCA"_qs; }));
        gambar(bingkai.get(), QStringLiteral("daftar"));

        // Block DG-28 and a payer "Hendra Dg"; spaces around the text change nothing.
        ketik(layar->fieldCari(), QStringLiteral("  dg "));
        // The search ignores case and looks at more than the number: one hit comes from the block,
        // the other from the payer.
        QCOMPARE(nomor(layar->tampil()), (QStringList{"KWT-2", "KWT/GAR/0010"}));
        QCOMPARE(layar->ubin().at(0)->sub(), std::optional<QString>(QStringLiteral("Hasil pencarian")));
        // The tiles follow the search, so the total falls to the 7,850,000 of the two hits.
        QCOMPARE(layar->ubin().at(1)->nilai(), rupiah(350000 + 7500000));
        ketik(layar->fieldCari(), QStringLiteral(" zzz "));
        QVERIFY(layar->pesan());
        // The message quotes the text exactly as typed, spaces included, although the search
        // itself trims it.
        QCOMPARE(layar->pesan()->pesan(), QStringLiteral("Tidak ada kwitansi yang cocok dengan \" zzz \"."));
        // The search is emptied before sorting, so all four receipts take part in the next checks.
        ketik(layar->fieldCari(), QString());

        // Natural order of numbers; the third click gives back the list's order.
        layar->klikKolom(1);
        // Runs of digits compare as numbers, so KWT-2 comes before KWT-10. Plain text order would
        // put KWT-10 first, since "1" sorts before "2".
        QCOMPARE(nomor(layar->tampil()), (QStringList{"KWT-2", "KWT-10", "KWT/GAR/0009", "KWT/GAR/0010"}));
        layar->klikKolom(1);
        QCOMPARE(nomor(layar->tampil()), (QStringList{"KWT/GAR/0010", "KWT/GAR/0009", "KWT-10", "KWT-2"}));
        layar->klikKolom(1);
        QCOMPARE(nomor(layar->tampil()), (QStringList{"KWT-10", "KWT-2", "KWT/GAR/0010", "KWT/GAR/0009"}));

        // A click on a row prints.
        QTest::mouseClick(layar->baris().at(0), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(dicetak, QStringList{"KWT-10:cetak"});
    }

    void proyekTanpaAkses()
    {
        buka(1280, 860, QStringLiteral("99"));
        // The home screen's project is not open to this user: the first of the list is chosen.
        QCOMPARE(layar->proyek()->id, layar->daftarProyek()->first().id);
    }

    void sempit()
    {
        // At this width the text button for a new receipt gives way to an icon; exactly one of the
        // two may be visible.
        buka(600, 900);
        QVERIFY(layar->ikonBuat()->isVisible());
        QVERIFY(!layar->tombolBuat()->isVisible());
        gambar(bingkai.get(), QStringLiteral("sempit"));
        uji::terapkanTema(true);
        // The page is built anew after the theme change, so the picture shows a page made under
        // that theme and not one recoloured halfway.
        buka();
        gambar(bingkai.get(), QStringLiteral("gelap"));
    }

    // The page's content lets the page background show through, as on every list page (it used
    // to fill itself with the window colour: black behind the cards).
    void latarTembus()
    {
        buka();
        auto *isi = layar->findChild<QWidget *>(QStringLiteral("kwtLain.isi"));
        QVERIFY(isi);
        QVERIFY(!isi->autoFillBackground());
        QVERIFY(isi->testAttribute(Qt::WA_TranslucentBackground));
    }

    // Save through the real form: the list reloads, the snack names the number, the print follows;
    // then the receipt is changed and deleted with a reason.
    void simpanUbahHapus()
    {
        buka();
        // The count is measured, not written down, so the later checks for n + 1 and n hold
        // whatever the sandbox started with.
        const qsizetype n = layar->semua()->size();
        // A QPointer turns null when the dialog is deleted, so a closed form is not used by
        // mistake.
        QPointer<FormKwitansiLain> f;
        // Hands the input prepared by the page straight to the form's real opener, so this test
        // covers the whole path from page to server.
        penjaga.ganti(KwitansiLainScreen::pembukaForm(), [&f](QWidget *w, FormKwitansiLain::Masukan m) {
            QCoro::Task<std::optional<KwitansiLain>> t = FormKwitansiLain::buka(w, std::move(m));
            return t;
        });
        layar->form();
        QVERIFY(tungguSampai([&] { return (f = bingkai->window()->findChild<FormKwitansiLain *>()) != nullptr; }));
        // The pattern is loaded in the background. The number is typed only after that, and
        // format() is read further down, so the field has to be ready first.
        QVERIFY(tungguSampai([&] { return f->fieldNomor()->dimuat(); }, 15000));
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("budi"));
        // Without a kind of cost the automatic purpose falls back to PEMBAYARAN. Once kind and
        // block are typed it becomes "kind - block a/n name", in capitals.
        QCOMPARE(f->guna(), QStringLiteral("PEMBAYARAN a/n BUDI"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Pasang Listrik"));
        ketik(f->fieldBlok()->lineEdit(), QStringLiteral("dg-28"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("1500000"));
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        QCOMPARE(f->guna(), QStringLiteral("BIAYA PASANG LISTRIK - DG-28 a/n BUDI"));
        // Stored in the project's pattern.
        QVERIFY(f->fieldNomor()->format());
        const QString nomor12 = f->fieldNomor()->format()->susun(QStringLiteral("12"), QDate::currentDate());
        // Guards the checks that follow: if the pattern left "12" unchanged, they would pass even
        // when the form stored the bare number.
        QVERIFY(nomor12 != u"12"_qs);
        gambar(f, QStringLiteral("form"));
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return !dicetak.isEmpty(); }, 15000));
        QCOMPARE(dicetak, QStringList{nomor12 + u":cetak"_qs});
        QCOMPARE(snack::sekarang(layar), u"Kwitansi "_qs + nomor12 + u" tersimpan"_qs);
        // The print and the reload are waited for separately, since the print being recorded does
        // not prove that the new list has arrived.
        QVERIFY(tungguSampai([&] { return !layar->memuat() && layar->semua()->size() == n + 1; }, 15000));
        // A copy, because the list is replaced by the later reloads while this receipt is still
        // needed for both deletes. A new receipt stands first in the list.
        const KwitansiLain baru = layar->semua()->first();
        QCOMPARE(baru.nomor, nomor12);
        QCOMPARE(baru.blok, QStringLiteral("DG-28"));
        QVERIFY(!baru.oleh.isEmpty());

        // The same number again is refused, naming the receipt that holds it.
        layar->form();
        QVERIFY(tungguSampai(
            [&] {
                f = bingkai->window()->findChild<FormKwitansiLain *>();
                // The null check comes first, because the dialog may not exist yet on the early
                // rounds of this wait.
                return f && f->fieldNomor()->dimuat();
            },
            15000));
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Ani"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return f->galat().has_value(); }, 15000));
        // The holder is named by its payer, in lower case here because the name is stored as it
        // was typed.
        QCOMPARE(*f->galat(), u"Nomor "_qs + nomor12 + u" sudah dipakai kwitansi lain-lain budi. Pakai nomor lain."_qs);
        QVERIFY(tungguSampai([&] { return uji::pesanTampak(f->teksGalat()); }));
        gambar(f, QStringLiteral("form_galat"));
        QTest::mouseClick(f->tombolBatal(), Qt::LeftButton);
        QVERIFY(tungguSampai([&] { return !bingkai->window()->findChild<FormKwitansiLain *>(); }));

        // Delete with a reason.
        penjaga.ganti(KwitansiLainScreen::penanyaAlasan(),
                      [](QWidget *, KwitansiLain) -> QCoro::Task<std::optional<QString>> {
                          // Answers the question for a reason without opening the dialog;
                          // dialogHapus covers the dialog itself.
                          co_return QStringLiteral("  salah input  ");
                      });
        tunggu(layar->hapus(baru));
        QCOMPARE(snack::sekarang(layar), u"Kwitansi "_qs + nomor12 + u" dihapus"_qs);
        QVERIFY(tungguSampai([&] { return !layar->memuat() && layar->semua()->size() == n; }, 15000));
        // A second delete of the same receipt is refused by the server: the danger snack.
        tunggu(layar->hapus(baru));
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Gagal menghapus: Kwitansi tidak ditemukan."));
    }

    void dialogHapus()
    {
        buka();
        const KwitansiLain k = layar->semua()->first();
        // Not awaited: the task hangs until the dialog is answered, so waiting for it here would
        // block the test.
        layar->hapus(k);
        KerangkaDialog *d = nullptr;
        QVERIFY(tungguSampai([&] {
            return (d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("kwtLain.dialogHapus")));
        }));
        auto *ya = d->findChild<Tombol *>(QStringLiteral("kwtLain.hapusYa"));
        auto *edit = d->findChild<QLineEdit *>();
        QVERIFY(ya && edit);
        QVERIFY(!ya->isEnabled());
        // Six characters are typed but only two are letters, so the spaces around them do not
        // help. With the "c" the trimmed reason is "ab  c" and the button opens.
        QTest::keyClicks(edit, QStringLiteral("  ab  "));
        QVERIFY(!ya->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("c"));
        QVERIFY(ya->isEnabled());
        gambar(d, QStringLiteral("hapus"));
        // Closed without pressing the confirm button, which also ends the pending delete.
        d->dialog()->tutup();
    }

    // A project without other receipts: the empty panel with its hint.
    void proyekKosong()
    {
        buka(1280, 860, QStringLiteral("17"));
        QCOMPARE(layar->proyek()->id, QStringLiteral("17"));
        QVERIFY(layar->pesan());
        QCOMPARE(layar->pesan()->judul(), QStringLiteral("Belum ada kwitansi lain-lain"));
        // An empty project is not a failure, so no retry is offered. gagalDanBalapan shows the
        // panel that has one.
        QVERIFY(!layar->pesan()->tombolCoba());
        QCOMPARE(layar->ubin().at(1)->nilai(), rupiah(0));
    }

    // The companion server on a test server of its own: a failed list, its retry, and a reload
    // that replaces a running one.
    void gagalDanBalapan()
    {
        uji::ServerUji server;
        // Only the third address, that of the companion server, points to the test server. It is
        // put back at the end of the test, because later tests use the sandbox again.
        alamat::aturUntukUji({}, {}, server.alamat());
        const QByteArray path = "/api/kwitansi/" + sesi.company.toUpper().toUtf8();
        server.jawab(path, uji::JawabanUji::dengan(500, QByteArray()));
        buka();
        QVERIFY(layar->pesan());
        QCOMPARE(layar->pesan()->judul(), QStringLiteral("Gagal memuat kwitansi"));
        QCOMPARE(layar->pesan()->pesan(), QStringLiteral("Gagal (HTTP 500)."));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        gambar(bingkai.get(), QStringLiteral("gagal"));

        // The retry starts a load that is held; a reload replaces it; the first answer, when it
        // comes, is never shown and the loading layer stays until the second ends.
        auto pintu1 = std::make_shared<uji::PintuUji>();
        auto pintu2 = std::make_shared<uji::PintuUji>();
        server.antri(
            path, uji::JawabanUji::json(R"({"status":true,"kwitansi":[{"id":"1","nomor":"LAMA"}]})").ditahan(pintu1));
        server.antri(
            path, uji::JawabanUji::json(R"({"status":true,"kwitansi":[{"id":"2","nomor":"BARU"}]})").ditahan(pintu2));
        // The first failed load has already asked for this path, so later requests are counted
        // from here.
        const int n = server.jumlah(path);
        layar->pesan()->tombolCoba()->klik();
        // Checked without waiting: the page must count as loading as soon as the retry is pressed,
        // or its buttons could be used in between.
        QVERIFY(layar->memuat());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled() && !layar->tombolBuat()->isEnabled());
        // The first request must have reached the server before the reload starts. Only then is it
        // certain that LAMA belongs to the first load and BARU to the second.
        QVERIFY(tungguSampai([&] { return server.jumlah(path) == n + 1; }));
        // Keeps hold of the first load's result, since the reload puts a new one in the page.
        // Through it the test can tell when the outdated answer has really come in.
        const HasilBersama<QList<KwitansiLain>> pertama = layar->data();
        layar->segarkan();
        QVERIFY(tungguSampai([&] { return server.jumlah(path) == n + 2; }));
        const int selesai = layar->jumlahSelesai();
        pintu1->buka();
        QVERIFY(tungguSampai([&] { return pertama.selesai(); }));
        // Gives pending events time to run, so a page that did react to the outdated answer would
        // be caught by the next check.
        uji::tenang();
        QCOMPARE(layar->jumlahSelesai(), selesai);
        QVERIFY(layar->memuat());
        QVERIFY(layar->lapisan()->sibuk());
        gambar(bingkai.get(), QStringLiteral("memuat"), false);
        pintu2->buka();
        QVERIFY(tungguSampai([&] { return !layar->memuat(); }));
        QCOMPARE(nomor(layar->tampil()), QStringList{"BARU"});
        QVERIFY(!layar->lapisan()->sibuk());
        // The page is destroyed while the local test server still exists and before the address
        // changes, so it cannot send a request to the wrong place.
        bingkai.reset();
        layar = nullptr;
        alamat::aturUntukUji({}, {}, sandbox.alamatPendamping());
    }

    // ---- the form on its own

    void formBaru()
    {
        // No original receipt means a new one, which starts with today's date, cash and an
        // automatic purpose.
        FormKwitansiLain *f = form(std::nullopt, {});
        QCOMPARE(f->tanggal(), QDate::currentDate());
        QVERIFY(!f->transfer());
        QVERIFY(!f->gunaManual());
        QCOMPARE(f->teksMode(), QStringLiteral("Otomatis dari jenis biaya, tipe, blok & nama — boleh diubah"));
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("budi"));
        QCOMPARE(f->guna(), QStringLiteral("PEMBAYARAN a/n BUDI"));

        // Blank required fields and an empty amount are refused, nothing is sent.
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("  "));
        // A name of spaces only counts as blank.
        tunggu(f->simpan());
        QCOMPARE(f->fieldNama()->galat(), std::optional<QString>(QStringLiteral("Wajib diisi")));
        QCOMPARE(f->fieldJumlah()->galat(), std::optional<QString>(QStringLiteral("Isi jumlah uang")));
        QVERIFY(f->galatJenis()->isVisible());
        QVERIFY(disimpan.isEmpty());

        // A typed purpose is kept; emptying it makes it automatic again.
        f->fieldGuna()->textEdit()->setPlainText(QStringLiteral("Pasang listrik 2200 VA"));
        QVERIFY(f->gunaManual());
        QCOMPARE(f->teksMode(), QStringLiteral("Diketik sendiri"));
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("ani"));
        QCOMPARE(f->guna(), QStringLiteral("Pasang listrik 2200 VA"));
        f->fieldGuna()->textEdit()->clear();
        QVERIFY(!f->gunaManual());
        // The trailing space is dropped in the purpose here, and in the stored name checked
        // further down.
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("budi "));
        QCOMPARE(f->guna(), QStringLiteral("PEMBAYARAN a/n BUDI"));

        // Dates: a transfer date equal to the receipt date moves with it, another stays.
        f->setTransfer(true);
        f->setTanggal(QDate(2025, 4, 3));
        QCOMPARE(f->tanggalTransfer(), QDate(2025, 4, 3));
        f->setTanggal(QDate(2025, 4, 5));
        QCOMPARE(f->tanggalTransfer(), QDate(2025, 4, 5));
        // From here the two dates differ (1 April against 5 April), so moving the receipt to 7
        // April leaves the transfer date alone.
        f->setTanggalTransfer(QDate(2025, 4, 1));
        f->setTanggal(QDate(2025, 4, 7));
        QCOMPARE(f->tanggalTransfer(), QDate(2025, 4, 1));

        // The number in the pattern; the bank and the block upper-cased; the name as typed.
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Lain-lain"));
        ketik(f->fieldBlok()->lineEdit(), QStringLiteral("dg-28"));
        ketik(f->fieldBank()->lineEdit(), QStringLiteral("bca"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("1500000"));
        // The receipt date also decides the month and year in the number, so it is fixed before
        // saving; today's date would make the expected text change.
        f->setTanggal(QDate(2025, 4, 3));
        tunggu(f->simpan());
        QCOMPARE(disimpan.size(), 1);
        const KwitansiLain k = disimpan.first();
        QCOMPARE(k.nomor, QStringLiteral("00012/KWT-GAR/IV/25"));
        QCOMPARE(k.bankPengirim, QStringLiteral("BCA"));
        QCOMPARE(k.blok, QStringLiteral("DG-28"));
        QCOMPARE(k.nama, QStringLiteral("budi"));
        QCOMPARE(k.nominal, qint64(1500000));
        QCOMPARE(k.metode, QStringLiteral("TRANSFER"));
        QCOMPARE(k.tanggalTransfer, std::optional<QDate>(QDate(2025, 4, 1)));
        // An empty id marks the receipt as new for the save operation.
        QVERIFY(k.id.isEmpty());
    }

    void tunaiTanpaBank()
    {
        FormKwitansiLain *f = form(std::nullopt, {});
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        f->setTransfer(true);
        ketik(f->fieldBank()->lineEdit(), QStringLiteral("bca"));
        // The bank was typed while transfer was on. Going back to cash must keep it, and the
        // transfer date, out of the saved receipt.
        f->setTransfer(false);
        tunggu(f->simpan());
        QCOMPARE(disimpan.size(), 1);
        QVERIFY(disimpan.first().bankPengirim.isEmpty());
        QVERIFY(!disimpan.first().tanggalTransfer);
        // The number is optional: left blank it is saved blank, not as a pattern filled with
        // zeros.
        QVERIFY(disimpan.first().nomor.isEmpty());
    }

    void bentrok_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<QString>("galat"); // empty: saved

        // 7 becomes 00007/KWT-GAR/IV/25, which three receipts hold, one of them in lower case. The
        // message names just the first two, so a long list of holders stays readable.
        QTest::newRow("dua dari tiga") << QStringLiteral("7") << false
                                       << QStringLiteral(
                                              "Nomor 00007/KWT-GAR/IV/25 sudah dipakai BM/1, BKM/2. Pakai nomor lain.");
        // Text that is not a plain number is kept as typed and not put in the pattern, yet it is
        // compared without regard to case.
        QTest::newRow("abc/1 lawan ABC/1")
            << QStringLiteral("abc/1") << false << QStringLiteral("Nomor abc/1 sudah dipakai BM/9. Pakai nomor lain.");
        // A receipt being edited may keep its own number, although that number is in the list of
        // those in use.
        QTest::newRow("nomor sendiri") << QStringLiteral("KWT-5") << true << QString();
        QTest::newRow("nomor kwitansi lain")
            << QStringLiteral("KWT-6") << true
            << QStringLiteral("Nomor KWT-6 sudah dipakai kwitansi lain-lain Ani. Pakai nomor lain.");
    }
    void bentrok()
    {
        QFETCH(QString, teks);
        QFETCH(bool, ubah);
        QFETCH(QString, galat);
        KwitansiLain asal;
        asal.id = QStringLiteral("2");
        asal.nomor = QStringLiteral("KWT-5");
        asal.nama = QStringLiteral("Budi");
        asal.jenis = QStringLiteral("Biaya Notaris");
        asal.guna = QStringLiteral("BIAYA NOTARIS a/n BUDI");
        asal.nominal = 1000;
        asal.metode = QStringLiteral("TUNAI");
        asal.tanggal = QDateTime(QDate(2025, 4, 3), QTime(0, 0));
        KwitansiLain ani = asal;
        ani.id = QStringLiteral("3");
        ani.nomor = QStringLiteral("KWT-6");
        ani.nama = QStringLiteral("Ani");
        // The entry for KWT-5 is the edited receipt itself, and the one for KWT-6 belongs to Ani,
        // so the two editing rows differ only in whose number is typed.
        const QList<NomorDipakai> dipakai{{"00007/KWT-GAR/IV/25", "BM/1"},      {"00007/kwt-gar/iv/25", "BKM/2"},
                                          {"00007/KWT-GAR/IV/25", "BT/3"},      {"ABC/1", "BM/9"},
                                          {"KWT-5", "kwitansi lain-lain Budi"}, {"KWT-6", "kwitansi lain-lain Ani"}};
        FormKwitansiLain *f =
            form(ubah ? std::optional<KwitansiLain>(asal) : std::nullopt, dipakai, QList<KwitansiLain>{asal, ani});
        if (!ubah) {
            ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
            ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
            ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
            // Fixes month and year so that 7 becomes the number in the table. An edited receipt
            // brings the same date with it.
            f->setTanggal(QDate(2025, 4, 3));
        } else {
            // The stored purpose equals what the form would have made from kind and name, so it
            // still counts as automatic and follows the new name.
            QVERIFY(!f->gunaManual());
            ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi Santoso"));
            QCOMPARE(f->guna(), QStringLiteral("BIAYA NOTARIS a/n BUDI SANTOSO"));
        }
        ketik(f->fieldNomor()->lineEdit(), teks);
        tunggu(f->simpan());
        if (galat.isEmpty()) {
            QVERIFY2(!f->galat(), qPrintable(f->galat().value_or(QString())));
            QCOMPARE(disimpan.size(), 1);
            // The id is kept, so this went out as a change and not as a second receipt.
            QCOMPARE(disimpan.first().id, asal.id);
        } else {
            QCOMPARE(f->galat().value_or(QString()), galat);
            QVERIFY(disimpan.isEmpty());
            // After a refusal the form must be usable again, so the cashier can type another
            // number.
            QVERIFY(!f->sibuk());
        }
    }

    // While it saves, nothing can be typed or pressed and no closing control works.
    void menyimpan()
    {
        FormKwitansiLain *f = form(std::nullopt, {});
        bool lepas = false;
        // The form's own save operation, held until the test lets it go.
        FormKwitansiLain::Masukan m;
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        wadah.release()->deleteLater();
        wadah = std::make_unique<QWidget>();
        wadah->resize(700, 1200);
        m.proyek.id = kProyek;
        m.proyek.nama = QStringLiteral("Griya Asri Residence");
        m.dipakai = HasilBersama<QList<NomorDipakai>>(siap(QList<NomorDipakai>{}));
        m.simpan = [&lepas](KwitansiLain k) -> QCoro::Task<KwitansiLain> {
            // Sleeps in short steps so the event loop keeps running while the save is held. The
            // flag is a local captured by reference, so the save has to end before this test
            // returns.
            while (!lepas)
                co_await uji::tidur(5);
            co_return k;
        };
        KwitansiLain asal;
        asal.id = QStringLiteral("5");
        asal.nomor = QStringLiteral("KWT-5");
        asal.nama = QStringLiteral("Budi");
        asal.jenis = QStringLiteral("Biaya Notaris");
        // Differs from the automatic "BIAYA NOTARIS a/n BUDI", so the form treats it as typed by
        // hand.
        asal.guna = QStringLiteral("Biaya notaris AJB");
        asal.nominal = 750000;
        // Mixed case on purpose: the form writes TRANSFER itself but has to recognise this
        // spelling too.
        asal.metode = QStringLiteral("Transfer");
        asal.bankPengirim = QStringLiteral("BCA");
        asal.tanggal = QDateTime(QDate(2025, 4, 3), QTime(0, 0));
        m.asal = asal;
        auto *g = new FormKwitansiLain(std::move(m), nullptr, wadah.get());
        g->resize(540, 1100);
        wadah->show();
        QVERIFY(g->gunaManual());
        QVERIFY(g->transfer());
        QCOMPARE(g->tombolSimpan()->label(), QStringLiteral("Simpan Perubahan"));
        // Not awaited, since the save cannot end before `lepas` is set. The busy state must
        // already hold when the call returns, with no gap for a second press.
        g->simpan();
        QVERIFY(g->sibuk());
        QVERIFY(g->tombolSimpan()->sibuk());
        QVERIFY(!g->tombolBatal()->isEnabled() && !g->tombolTutup()->isEnabled());
        QVERIFY(!g->fieldNama()->isEnabled() && !g->pilihMetode()->isEnabled());
        gambar(g, QStringLiteral("form_menyimpan"), false);
        lepas = true;
        // The save still refers to `lepas`, so the test waits for it to finish before that
        // variable goes away.
        QVERIFY(tungguSampai([&] { return !g->sibuk(); }));
    }

    // The numbers in use could not be gathered: the cashier is told, and a second press saves.
    void tanpaCek()
    {
        // Both sources fail here, the numbers in use and the list of other receipts, so the form
        // has nothing to compare the number with.
        FormKwitansiLain *f = form(std::nullopt, {}, std::nullopt, true);
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        tunggu(f->simpan());
        QVERIFY(f->galat().value_or(QString()).startsWith(QStringLiteral("Nomor kwitansi belum dapat diperiksa")));
        QVERIFY(disimpan.isEmpty());
        // Nothing is changed in between: pressing again after the warning is taken as consent to
        // save unchecked.
        tunggu(f->simpan());
        QCOMPARE(disimpan.size(), 1);
    }

    // A save that lost its answer is looked for on the next press; found, the changed input goes
    // out as an edit of it, and when that edit too loses its answer the press after sends the edit
    // again, never a second receipt.
    void jawabanHilangDiubah()
    {
        FormKwitansiLain *f = form(std::nullopt, {});
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        // Two saves lose their answer, the first one and the edit that follows. The third press is
        // the first to get through.
        takPastiSisa = 2;
        tunggu(f->simpan());
        QCOMPARE(f->galat().value_or(QString()), QStringLiteral("Server tidak menjawab."));
        QCOMPARE(disimpan.size(), 1);
        // It was stored after all.
        KwitansiLain ada = disimpan.first();
        ada.id = QStringLiteral("21");
        // From now on the form's list shows the receipt with the id 21, still with the old amount
        // of 10.
        diServer = {ada};
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("25"));
        tunggu(f->simpan());
        QCOMPARE(disimpan.size(), 2);
        // The id shows that the lost receipt was found: a new one would have gone out with an
        // empty id. The amount 25 is the changed input.
        QCOMPARE(disimpan[1].id, QStringLiteral("21"));
        QCOMPARE(disimpan[1].nominal, qint64(25));
        QCOMPARE(f->galat().value_or(QString()), QStringLiteral("Server tidak menjawab."));
        tunggu(f->simpan());
        QCOMPARE(disimpan.size(), 3);
        // The list still shows the amount 10, yet the third save goes to id 21 again, so the form
        // sticks to the receipt it found.
        QCOMPARE(disimpan[2].id, QStringLiteral("21"));
        QCOMPARE(f->galat(), std::nullopt);
    }

    // The project's pattern that cannot be read does not stop the save: the default pattern
    // stands in, as for every receipt number.
    void formatTakTerbaca()
    {
        FormKwitansiLain *f = form(std::nullopt, {}, QList<KwitansiLain>{}, false, true);
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Notaris"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("10"));
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        tunggu(f->simpan());
        QCOMPARE(f->galat(), std::nullopt);
        QCOMPARE(disimpan.size(), 1);
        // The date is taken from the saved receipt, so the expected number uses the same month and
        // year as the form did.
        QCOMPARE(disimpan[0].nomor, FormatKwt::bawaan().susun(QStringLiteral("12"), disimpan[0].tanggal.date()));
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this source file, and it must follow the class.
QTEST_MAIN(KwitansiLainScreenTest)
#include "kwitansi_lain_screen_test.moc"
