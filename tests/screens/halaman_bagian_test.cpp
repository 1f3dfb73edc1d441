// The section page of the onboarding dialog over a session built here: the action bar by width
// and size of the section, the search and the select-all box over a filtered list, the answers
// from a row's reason menu and the bulk menu, the "Terakhir" lines from the follow-up notes of a
// companion server of the test's own, the busy mark, the progress bar, and the rows built as
// they scroll.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "gerak_uji.h"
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
#include "utils/format.h"
#include "utils/json.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The page header shows this name in upper case, so the expected "UANG MUKA" strings depend on it.
const QString kBagian = QStringLiteral("Uang Muka");
// Tests address these by position. "Alasan lain…" comes after them, so it is the option at index 3
// of the reason sheet; adding a reason here shifts that index and the menu divider's.
const QStringList kAlasan{QStringLiteral("Konsumen minta waktu"), QStringLiteral("Menunggu transfer"),
                          QStringLiteral("Sudah janji bayar")};

// The parts of an item that a test can choose: the name becomes the row's title, the block and the
// bank become its first two info lines. The search reads all of them.
struct Orang {
    QString nama;
    QString blok;
    QString bank;
};

// Builds item k. Its key "um-k" and group "um" are what a note from the server must carry to
// belong to it, so a note for "um-0" lands on the first row.
LangkahTugas item(int k, const Orang &o, bool bisaIsi)
{
    LangkahTugas l;
    l.bagian = kBagian;
    l.kunci = QStringLiteral("um-%1").arg(k);
    l.grup = QStringLiteral("um");
    l.judul = o.nama;
    l.pertanyaan = QStringLiteral("Uang muka belum dibayar?");
    // The day count cycles through 0 to 8 by k % 9, so item 4 reads "4 hari lalu" and item 13 does
    // too. Words such as "hari" are therefore in every explanation.
    l.keterangan = QStringLiteral("UM 1 jatuh tempo %1 hari lalu").arg(k % 9);
    l.rincian = {{QStringLiteral("home_outlined"), QStringLiteral("Blok ") + o.blok},
                 {QStringLiteral("account_balance"), o.bank},
                 {QStringLiteral("phone_outlined"), QStringLiteral("0812%1").arg(k)}};
    // Every item gets the same reasons, which lets the bulk menu of several ticked items be
    // checked against the same list.
    l.pilihanAlasan = kAlasan;
    l.petunjukIsi = QStringLiteral("Form pembayaran uang muka");
    // The default form ends at once with nullopt, which stands for a form closed without a change;
    // isiBaris() replaces it for one item to get an answer. Without `bisaIsi` the function stays
    // empty and the item has no "Isi" button.
    if (bisaIsi)
        l.isiSekarang = [](QWidget *) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    return l;
}

// A session of one section of n items; the first `isi` items can be filled at once.
SesiOnboarding sesi(int n, int isi = 0, const QList<Orang> &orang = {})
{
    // The names repeat every eight items, and only the first contains "Budi" or "Santoso".
    // Searches over default sessions rely on this: "santoso" must leave just the indexes divisible
    // by 8.
    static const QStringList nama{"Budi Santoso", "Ani Wijaya",    "Citra Lestari", "Dedi Kurniawan",
                                  "Eka Putri",    "Fajar Nugroho", "Gita Maharani", "Hadi Susanto"};
    SesiOnboarding s;
    s.judul = QStringLiteral("Tugas Kasir");
    s.ikon = QStringLiteral("point_of_sale");
    s.warna = QColor(0x2E7D32);
    // The question is attached to the section's name and is what the page shows as its title.
    s.tanyaBagian = {{kBagian, QStringLiteral("Uang muka jatuh tempo belum dibayar. Kenapa?")}};
    s.hari = QDate::currentDate();
    for (int k = 0; k < n; ++k) {
        // People given by the test come first and the rest is filled from the defaults. With an
        // empty list, k = 9 gives "Ani Wijaya", block "C-10" and, being odd, "BTN".
        const Orang o = k < orang.size() ? orang.at(k)
                                         : Orang{nama.at(k % nama.size()), QStringLiteral("C-%1").arg(k + 1),
                                                 k % 2 ? QStringLiteral("BTN") : QStringLiteral("Mandiri")};
        s.langkah.append(item(k, o, k < isi));
    }
    return s;
}

// The company code "KRS" is also the last part of the "/api/tim/KRS" path the tests answer; the
// two must change together.
UserSession rina()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina Kasir");
    s.idKaryawan = QStringLiteral("17");
    s.company = QStringLiteral("KRS");
    return s;
}

// The page on the first section, in a window of `lebar`.
struct Halaman {
    // The fixture owns the window and the session state. The page is made with the window as its
    // parent, so `h` is a plain pointer that the fixture does not delete.
    std::unique_ptr<QWidget> jendela;
    std::unique_ptr<KeadaanOnboarding> keadaan;
    HalamanBagian *h = nullptr;

    // `demo` goes straight to the session state. The tests that fill an item or record a note
    // against the server pass false.
    Halaman(SesiOnboarding s, int lebar, bool demo = true, int tinggi = 800)
        : jendela(std::make_unique<QWidget>())
        , keadaan(std::make_unique<KeadaanOnboarding>(std::move(s), rina(), demo))
    {
        // Sections count from 1 here. This has to come before the page is made, because a page
        // shows the section that is current when it is constructed and keeps to it, as
        // halamanLain() checks.
        keadaan->ke(1);
        jendela->resize(lebar, tinggi);
        RuteMotion::pasang(jendela.get(), RuteMotion::Jenis::Dialog);
        h = new HalamanBagian(keadaan.get(), jendela.get());
        // The window has no layout, so the page does not follow its size. A test that resizes the
        // window must set the page's geometry as well.
        h->setGeometry(0, 0, lebar, tinggi);
        jendela->show();
        // Tests read rows and texts straight after construction, so the fixture lets pending work
        // settle first.
        uji::tenang();
    }

    // Looks below the page only. Dialogs and reason sheets hang on the window, so tests find those
    // through `jendela` instead.
    template <typename T = QWidget> T *cari(const QString &nama) const { return h->findChild<T *>(nama); }
    // A missing widget and a hidden one both give false. Visibility is taken relative to the page,
    // so the state of the window itself does not matter.
    bool tampak(const QString &nama) const
    {
        QWidget *w = cari(nama);
        return w && w->isVisibleTo(h);
    }
    // A missing text gives an empty string, so the caller's comparison fails with a readable
    // message instead of dereferencing null.
    QString teks(const QString &nama) const
    {
        auto *t = cari<TeksTema>(nama);
        return t ? t->teks() : QString();
    }
    // The items of the rows shown, top to bottom.
    QList<int> baris() const
    {
        // Rows are found by name in either layout, "baris-" in the table and "kartu-" in the
        // cards. Sorting pairs of (y, item) puts them in screen order; "kartu-12" yields 12 from
        // the part after the dash. Rows that exist but are hidden are left out, and in a long list
        // so are those not built yet.
        QList<std::pair<int, int>> posisi;
        for (QWidget *w : h->findChildren<QWidget *>()) {
            const QString n = w->objectName();
            if ((n.startsWith(QStringLiteral("baris-")) || n.startsWith(QStringLiteral("kartu-"))) && w->isVisibleTo(h))
                posisi.append({w->mapTo(h, QPoint()).y(), n.section(u'-', 1).toInt()});
        }
        std::sort(posisi.begin(), posisi.end());
        QList<int> hasil;
        for (const auto &p : posisi)
            hasil << p.second;
        return hasil;
    }
    // Gives the row widget whatever the layout, hidden or not, and null if it has not been built.
    QWidget *baris(int i) const
    {
        QWidget *w = cari(QStringLiteral("baris-%1").arg(i));
        return w ? w : cari(QStringLiteral("kartu-%1").arg(i));
    }
    // Names inside a row, such as "centang" or "alasan", repeat in every row, so the search has to
    // start from the row itself.
    template <typename T = QWidget> T *diBaris(int i, const QString &nama) const
    {
        QWidget *b = baris(i);
        return b ? b->findChild<T *>(nama) : nullptr;
    }
    void ketikCari(const QString &teks) const
    {
        // The page has no search field while items are ticked, nor in the layouts that leave it
        // out, so this fails there. A failed QVERIFY returns from this helper only; the calling
        // test is marked as failed but runs on.
        auto *c = qobject_cast<QWidget *>(h->kolomCari());
        QVERIFY(c);
        QLineEdit *e = c->findChild<QLineEdit *>();
        QVERIFY(e);
        // Clearing first makes each call a new search rather than an addition to the last one. An
        // empty `teks` types nothing, which is how tests lift the filter.
        e->clear();
        QTest::keyClicks(e, teks);
        uji::tenang();
    }
    void klik(QWidget *w) const
    {
        // The null check lets callers pass the result of cari() or diBaris() directly.
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        uji::tenang();
    }
    // Picks `nilai` in the menu open in the window.
    void pilihMenu(const QString &nilai) const
    {
        // The menu must already be open, so a click on a reason control or the bulk button comes
        // before this call.
        MenuPil *m = MenuPil::terbuka(h);
        QVERIFY(m);
        // Entries are matched by value, not by label, and on failure the values on offer are
        // printed.
        QVERIFY2(m->nilai().contains(nilai), qPrintable(m->nilai().join(u',')));
        QVERIFY(m->pilih(nilai));
        uji::tenang();
    }
};

// Every text shown in `w`, joined by new lines.
QString teksDi(QWidget *w)
{
    // Visibility is not checked, so tests use this with contains() to look for one text in a
    // dialog.
    QStringList s;
    for (TeksTema *t : w->findChildren<TeksTema *>())
        s << t->teks();
    return s.join(u'\n');
}

// The text carries milliseconds and no zone: half past nine ends in "T09:30:00.000".
QString iso(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

} // namespace

// One server serves the whole run, while its answers, the preference file and the follow-up store
// are set anew before every test function and every data row.
class HalamanBagianTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // The preference files live here and go with the directory when the test object is destroyed.
    QTemporaryDir dir;
    // Counts up in init(), so each run of a test gets its own file, "1.ini", "2.ini" and so on,
    // and no setting carries over.
    int nomor = 0;

private Q_SLOTS:
    void initTestCase()
    {
        uji::terapkanTema();
        // Dialogs open and close without a timed animation. They may still be removed a little
        // later, so tests poll for their absence.
        DialogMotion::durasiMs() = 0;
        // Points the application's addresses at the local server before any test sends a request.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
    }
    void init()
    {
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        TindakLanjutStore::pulihkanUntukUji();
        TindakLanjutStore::aturBatasUji(3000);
        server.bersihkan();
        // By default the team has no notes. A test that needs some replaces this answer for the
        // same path after init() has run.
        server.jawab("/api/tim/KRS", JawabanUji::json(R"({"status":true,"catatan":[]})"));
    }
    void cleanup()
    {
        // Waits for open requests to end before the store is reset, so that a late reply cannot
        // write into the state of the next test.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The action bar by width and size of the section: none for one item on a narrow window,
    // the search field on narrow windows only above five items, always on wide ones.
    void bilahAksi_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("adaBilah");
        QTest::addColumn<bool>("adaCari");
        QTest::addColumn<bool>("centangKartu");
        QTest::addColumn<QString>("placeholder");

        // One item on a narrow window leaves nothing to select together, so the bar and the card's
        // box both go.
        QTest::newRow("sempit, 1 item") << 480 << 1 << false << false << false << QString();
        QTest::newRow("sempit, 2 item") << 480 << 2 << true << false << true << QString();
        // Five and six items are the two sides of the limit for the narrow search field.
        QTest::newRow("sempit, 5 item") << 480 << 5 << true << false << true << QString();
        QTest::newRow("sempit, 6 item") << 480 << 6 << true << true << true << "Cari konsumen, blok…";
        // 719 and 720 are the two sides of the layout limit: one pixel less still gives cards and
        // the short placeholder, while at 720 even a single item has the bar with a search field.
        QTest::newRow("719 lebar, 6 item") << 719 << 6 << true << true << true << "Cari konsumen, blok…";
        QTest::newRow("lebar, 1 item") << 720 << 1 << true << true << false << "Cari konsumen, blok, bank…";
        QTest::newRow("lebar, 6 item") << 1280 << 6 << true << true << false << "Cari konsumen, blok, bank…";
    }
    void bilahAksi()
    {
        QFETCH(int, lebar);
        QFETCH(int, n);
        QFETCH(bool, adaBilah);
        QFETCH(bool, adaCari);
        QFETCH(bool, centangKartu);
        QFETCH(QString, placeholder);

        Halaman p(sesi(n), lebar);
        // The same limit as in the page; it decides which list, and which rules for the bar, are
        // expected below.
        const bool sempit = lebar < 720;
        QCOMPARE(p.tampak(QStringLiteral("bagian.aksi")), adaBilah);
        QCOMPARE(p.h->kolomCari() != nullptr, adaCari);
        if (adaCari)
            QCOMPARE(p.h->kolomCari()->findChild<QLineEdit *>()->placeholderText(), placeholder);
        // "Pilih semua" stands beside the box where no search field takes the bar.
        if (adaBilah)
            QCOMPARE(p.tampak(QStringLiteral("bagian.labelPilih")), !sempit || !adaCari);
        QCOMPARE(p.tampak(sempit ? QStringLiteral("bagian.daftarKartu") : QStringLiteral("bagian.daftarTabel")), true);
        // The explanation mentions ticking several items only where boxes are on offer, which
        // excludes just the narrow window with one item.
        QCOMPARE(p.teks(QStringLiteral("bagian.penjelasan")).contains(QStringLiteral("centang beberapa")),
                 !sempit || n >= 2);
        // Looked up on narrow windows only, where the box of a card depends on the number of
        // items.
        if (sempit)
            QCOMPARE(p.diBaris(0, QStringLiteral("centang"))->isVisibleTo(p.h), centangKartu);
        QCOMPARE(p.teks(QStringLiteral("bagian.kepala")), QStringLiteral("UANG MUKA  ·  BAGIAN 1 DARI 1"));
        QCOMPARE(p.teks(QStringLiteral("bagian.judul")),
                 QStringLiteral("Uang muka jatuh tempo belum dibayar. Kenapa?"));
        // Every row can be expected here because n is at most 6; long lists build only the rows
        // near the viewport.
        QCOMPARE(p.baris().size(), n);
    }

    // Two words find the items whose title, explanation or info lines hold both, whatever their
    // case and order; the header's numbers and the bar still count the whole section.
    void cariDuaKata_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("tabel") << 1280;
        QTest::newRow("kartu") << 480;
    }
    void cariDuaKata()
    {
        QFETCH(int, lebar);
        // The words overlap on purpose: "Budi" is in items 0, 1 and 4 (through "Budiman"), "A-3"
        // in 0, 2 and 3, "BTN" in 0, 1 and 3. Only matching all words gives {0} for "a-3 BUDI" and
        // {0, 1} for "btn budi".
        const QList<Orang> orang{{"Budi Santoso", "A-3", "BTN"},   {"Budi Hartono", "B-2", "BTN"},
                                 {"Ani Wijaya", "A-3", "Mandiri"}, {"Citra Lestari", "A-3", "BTN"},
                                 {"Dedi Budiman", "D-1", "BRI"},   {"Eka Putri", "E-5", "BNI"}};
        Halaman p(sesi(6, 0, orang), lebar);
        // Item 5 is answered because none of the searches below match it. If the header or the bar
        // counted only the rows found, the one answer would vanish from them.
        tunggu(p.keadaan->jawabSemua({5}, kAlasan.at(0)));
        uji::tenang();
        // Kept from before the search, to compare with the text while the filter is on.
        const QString penjelasan = p.teks(QStringLiteral("bagian.penjelasan"));
        QVERIFY(penjelasan.startsWith(QStringLiteral("6 item · 1 sudah dijawab")));

        p.ketikCari(QStringLiteral("a-3 BUDI"));
        // The session state keeps the text as typed; case is ignored only when matching.
        QCOMPARE(p.keadaan->cari(), QStringLiteral("a-3 BUDI"));
        QCOMPARE(p.baris(), QList<int>{0});
        p.ketikCari(QStringLiteral("  btn   budi "));
        // Extra spaces around and between the words make no difference.
        QCOMPARE(p.baris(), (QList<int>{0, 1}));
        // Info lines count: the bank is the second of them; a word of an explanation too.
        p.ketikCari(QStringLiteral("bri 1 hari"));
        // "bri" is the word that narrows the list, as only item 4 has that bank; "1" and "hari"
        // are in every explanation.
        QCOMPARE(p.baris(), QList<int>{4});
        QCOMPARE(p.teks(QStringLiteral("bagian.penjelasan")), penjelasan);
        QCOMPARE(p.teks(QStringLiteral("bagian.kepala")), QStringLiteral("UANG MUKA  ·  BAGIAN 1 DARI 1"));
        // One answer out of all six items, although a single row is shown.
        QCOMPARE(p.cari<BilahProgres>(QStringLiteral("bagian.progres"))->fraksi(), 1.0 / 6);
        p.ketikCari(QString());
        QCOMPARE(p.baris(), (QList<int>{0, 1, 2, 3, 4, 5}));
    }

    // With the search narrowing ten items to two, the select-all box ticks those two only, the
    // search field goes, and the bulk answer reaches those two; nothing matching disables the box.
    void pilihSemuaTersaring()
    {
        // Items 3 and 7 are the only ones named "Sari", so ticked, answered and visible sets can
        // all be compared with {3, 7}; the other eight are "Joko".
        QList<Orang> orang;
        for (int k = 0; k < 10; ++k)
            orang << Orang{k == 3 || k == 7 ? QStringLiteral("Sari Dewi %1").arg(k) : QStringLiteral("Joko %1").arg(k),
                           QStringLiteral("F-%1").arg(k), QStringLiteral("BTN")};
        Halaman p(sesi(10, 0, orang), 1280);
        auto *semua = p.cari<KotakCentang>(QStringLiteral("bagian.pilihSemua"));
        QVERIFY(semua);
        QCOMPARE(semua->keadaan(), Qt::Unchecked);

        p.ketikCari(QStringLiteral("sari"));
        QCOMPARE(p.baris(), (QList<int>{3, 7}));
        // The field goes at the first tick; its focus does not pass to "Batal".
        p.jendela->activateWindow();
        // A widget reports focus only in the active window, so the focus checks below need this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(p.jendela.get()));
        // Puts the focus on the very widget that the next click removes from the bar.
        p.h->kolomCari()->findChild<QLineEdit *>()->setFocus();
        QVERIFY(p.h->kolomCari()->findChild<QLineEdit *>()->hasFocus());
        p.klik(semua);
        QVERIFY(!p.cari(QStringLiteral("bagian.batal"))->hasFocus());
        // The box that was clicked takes the focus over from the vanished field.
        QVERIFY(semua->hasFocus());
        // Clears the two ticks, so that the next part can start from a single ticked row.
        p.klik(p.cari(QStringLiteral("bagian.batal")));
        QVERIFY(p.keadaan->dipilih().isEmpty());
        p.klik(p.diBaris(3, QStringLiteral("centang")));
        QCOMPARE(p.keadaan->dipilih(), QSet<int>{3});
        // One of the two rows found is ticked. The state is measured against the filtered rows,
        // since after the next click two ticks out of ten items already count as fully checked.
        QCOMPARE(semua->keadaan(), Qt::PartiallyChecked);
        QCOMPARE(p.teks(QStringLiteral("bagian.dipilih")), QStringLiteral("1 dipilih"));
        QVERIFY(!p.h->kolomCari());
        QVERIFY(p.tampak(QStringLiteral("bagian.batal")));
        // Clicking a partly checked box ticks the remaining rows; it does not clear the selection.
        p.klik(semua);
        QCOMPARE(p.keadaan->dipilih(), (QSet<int>{3, 7}));
        QCOMPARE(semua->keadaan(), Qt::Checked);
        QCOMPARE(p.teks(QStringLiteral("bagian.dipilih")), QStringLiteral("2 dipilih"));
        // The filter stays in force while the field is hidden.
        QCOMPARE(p.baris(), (QList<int>{3, 7}));

        auto *beri = p.cari<Tombol>(QStringLiteral("bagian.beriAlasan"));
        // The bulk button belongs to the bar's state with ticked rows.
        QVERIFY(beri && beri->isVisibleTo(p.h));
        QCOMPARE(beri->toolTip(), QStringLiteral("Beri alasan untuk yang dipilih"));
        p.klik(beri);
        p.pilihMenu(kAlasan.at(1));
        // Answers are recorded asynchronously, so the count is polled; once it is 2, both items
        // can be read directly.
        QTRY_COMPARE(p.keadaan->jawaban().size(), 2);
        QCOMPARE(p.keadaan->jawaban().value(3), kAlasan.at(1));
        QCOMPARE(p.keadaan->jawaban().value(7), kAlasan.at(1));
        // A recorded bulk answer empties the selection, which brings the search field back and
        // resets the box.
        QVERIFY(p.keadaan->dipilih().isEmpty());
        QVERIFY(p.h->kolomCari());
        QCOMPARE(semua->keadaan(), Qt::Unchecked);

        // "Batal" unticks everything.
        p.klik(semua);
        QCOMPARE(p.keadaan->dipilih().size(), 2);
        p.klik(p.cari(QStringLiteral("bagian.batal")));
        QVERIFY(p.keadaan->dipilih().isEmpty());

        // Typing works here only because "Batal" has just returned the field to the bar.
        p.ketikCari(QStringLiteral("tidak ada yang begini"));
        QVERIFY(p.baris().isEmpty());
        QVERIFY(!semua->isEnabled());
        p.ketikCari(QStringLiteral("joko"));
        QVERIFY(semua->isEnabled());
        // The ten items less the two named "Sari".
        QCOMPARE(p.baris().size(), 8);
    }

    // A row's reason menu: the item's reasons, a divider and "Alasan lain…"; a reason chosen is
    // the answer, shown in the control with the explanation no longer in the warning colour.
    void alasanBaris()
    {
        Halaman p(sesi(3), 1280);
        auto *kontrol = p.diBaris(1, QStringLiteral("alasan"));
        QVERIFY(kontrol);
        QCOMPARE(kontrol->toolTip(), QStringLiteral("Pilih alasan"));
        // The pointer is used again after the answer, so the test also expects the row to be
        // updated in place rather than built anew.
        auto *ket = p.diBaris<TeksTema>(1, QStringLiteral("keterangan"));
        QCOMPARE(ket->gaya().warna.warna(), Tok::aktif().peringatan);
        p.klik(kontrol);
        MenuPil *m = MenuPil::terbuka(p.h);
        QVERIFY(m);
        // The divider carries no value: nilai() lists three reasons and the marker for a free one,
        // while in entri() the divider sits at index 3, between them.
        QCOMPARE(m->nilai(), kAlasan + QStringList{KeadaanOnboarding::penandaLain()});
        QCOMPARE(m->entri().at(3).jenis, EntriMenu::Jenis::Garis);
        QCOMPARE(m->entri().at(0).tinggi, 48);
        p.pilihMenu(kAlasan.at(2));
        // The row must show the answer in the state first; the colour and the header's count are
        // read after it.
        QTRY_COMPARE(p.keadaan->jawaban().value(1), kAlasan.at(2));
        QCOMPARE(ket->gaya().warna.warna(), Tok::aktif().teksSekunder);
        QVERIFY(p.teks(QStringLiteral("bagian.penjelasan")).startsWith(QStringLiteral("3 item · 1 sudah dijawab")));
        // The other rows are as they were.
        QCOMPARE(p.diBaris<TeksTema>(0, QStringLiteral("keterangan"))->gaya().warna.warna(), Tok::aktif().peringatan);
    }

    // "Alasan lain…" of the bulk menu asks under "Alasan untuk <k> item" and answers every
    // ticked item with the trimmed text; "Batal" there answers nothing.
    void alasanLainSekaligus()
    {
        Halaman p(sesi(4), 1280);
        p.klik(p.diBaris(0, QStringLiteral("centang")));
        p.klik(p.diBaris(2, QStringLiteral("centang")));
        QCOMPARE(p.keadaan->dipilih(), (QSet<int>{0, 2}));

        p.klik(p.cari(QStringLiteral("bagian.beriAlasan")));
        p.pilihMenu(KeadaanOnboarding::penandaLain());
        // The dialog is placed in the window, not in the page, hence the search from `jendela`.
        QWidget *dialog = p.jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"));
        QVERIFY(dialog);
        QVERIFY(teksDi(dialog).contains(QStringLiteral("Alasan untuk 2 item")));
        // This is the dialog's own "batal"; the button of the page's bar is "bagian.batal".
        QTest::mouseClick(dialog->findChild<Tombol *>(QStringLiteral("batal")), Qt::LeftButton);
        // The old dialog has to be gone before the next one opens, or findChild() could return the
        // one that is closing.
        QTRY_VERIFY(!p.jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain")));
        uji::tenang();
        QVERIFY(p.keadaan->jawaban().isEmpty());
        // Cancelling keeps the ticks, so the second attempt can open the menu again without
        // choosing the rows anew.
        QCOMPARE(p.keadaan->dipilih(), (QSet<int>{0, 2}));

        p.klik(p.cari(QStringLiteral("bagian.beriAlasan")));
        p.pilihMenu(KeadaanOnboarding::penandaLain());
        dialog = p.jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"));
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        QVERIFY(edit);
        // Spaces at both ends show the trimming; those between the words stay in the answer.
        QTest::keyClicks(edit, QStringLiteral("  Konsumen di luar kota  "));
        QTest::mouseClick(dialog->findChild<Tombol *>(QStringLiteral("simpan")), Qt::LeftButton);
        QTRY_COMPARE(p.keadaan->jawaban().size(), 2);
        QCOMPARE(p.keadaan->jawaban().value(0), QStringLiteral("Konsumen di luar kota"));
        QCOMPARE(p.keadaan->jawaban().value(2), QStringLiteral("Konsumen di luar kota"));
        QVERIFY(p.keadaan->dipilih().isEmpty());
    }

    // On narrow windows a card's reason area opens the reason sheet under the item's title, the
    // bulk button the sheet "Alasan untuk <k> item"; "Alasan lain…" there asks for the text.
    void lembarKartu()
    {
        // 420 is below the layout limit, so the reasons open in a sheet instead of a menu.
        Halaman p(sesi(3), 420);
        p.klik(p.diBaris(1, QStringLiteral("alasan")));
        QWidget *lembar = p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"));
        QVERIFY(lembar);
        // Item 1 takes the second default name.
        QCOMPARE(lembar->findChild<TeksTema *>(QStringLiteral("judulLembar"))->teks(), QStringLiteral("Ani Wijaya"));
        QList<KontrolKlik *> opsi = lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan"));
        // Three reasons and "Alasan lain…"; these positions are the indexes used for the clicks
        // below.
        QCOMPARE(opsi.size(), 4);
        QTest::mouseClick(opsi.at(1), Qt::LeftButton);
        QTRY_COMPARE(p.keadaan->jawaban().value(1), kAlasan.at(1));
        // Waits until the first sheet is gone, so that the next lookup finds the new one.
        QTRY_VERIFY(!p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan")));

        // The free reason of one card: the prompt is the item's title.
        p.klik(p.diBaris(1, QStringLiteral("alasan")));
        lembar = p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"));
        QVERIFY(lembar);
        // Index 3 is "Alasan lain…", which leads on to the text dialog.
        QTest::mouseClick(lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan")).at(3), Qt::LeftButton);
        QWidget *dialog = nullptr;
        // The dialog follows the sheet with some delay, so the lookup itself is repeated until it
        // finds something.
        QTRY_VERIFY((dialog = p.jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"))));
        QVERIFY(teksDi(dialog).contains(QStringLiteral("Ani Wijaya")));
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(), QStringLiteral("Titip ke saudara"));
        // Return confirms the text here instead of starting a new line in the edit.
        QTest::keyClick(dialog->findChild<QPlainTextEdit *>(), Qt::Key_Return);
        // The free text replaces the reason given to the same item earlier.
        QTRY_COMPARE(p.keadaan->jawaban().value(1), QStringLiteral("Titip ke saudara"));

        // The bulk answer of the ticked cards.
        p.klik(p.diBaris(0, QStringLiteral("centang")));
        p.klik(p.diBaris(2, QStringLiteral("centang")));
        auto *beri = p.cari<Tombol>(QStringLiteral("bagian.beriAlasan"));
        QVERIFY(beri->isVisibleTo(p.h));
        QCOMPARE(p.cari(QStringLiteral("bagian.batal"))->toolTip(), QStringLiteral("Batal"));
        p.klik(beri);
        QTRY_VERIFY((lembar = p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"))));
        QCOMPARE(lembar->findChild<TeksTema *>(QStringLiteral("judulLembar"))->teks(),
                 QStringLiteral("Alasan untuk 2 item"));
        QTest::mouseClick(lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan")).at(0), Qt::LeftButton);
        QTRY_COMPARE(p.keadaan->jawaban().value(0), kAlasan.at(0));
        QCOMPARE(p.keadaan->jawaban().value(2), kAlasan.at(0));
        // Item 1 was not ticked, so the bulk answer leaves its free text alone.
        QCOMPARE(p.keadaan->jawaban().value(1), QStringLiteral("Titip ke saudara"));
    }

    // "Isi" fills the item at once: the form's text is its answer, marked as filled.
    void isiBaris()
    {
        SesiOnboarding s = sesi(2, 2);
        // Replaced before the session moves into the fixture. The lambda captures nothing, so its
        // coroutine does not depend on how long the lambda object lives.
        s.langkah[1].isiSekarang = [](QWidget *) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("Pembayaran UM 1 dicatat");
        };
        Halaman p(std::move(s), 1280, false);
        p.klik(p.diBaris(1, QStringLiteral("isi")));
        QTRY_COMPARE(p.keadaan->jawaban().value(1), QStringLiteral("Pembayaran UM 1 dicatat"));
        // The filled mark is kept apart from the answer's text and tells a filled item from one
        // with a chosen reason.
        QVERIFY(p.keadaan->diisi().contains(1));
        // A form closed without a change leaves its item as it was.
        p.klik(p.diBaris(0, QStringLiteral("isi")));
        uji::tenang();
        // Item 0 still has the default form, which returns nullopt: no answer is recorded, not
        // even an empty one.
        QVERIFY(!p.keadaan->jawaban().contains(0));
    }

    // The explanation names "Isi" and the table keeps the fill column only when the first item
    // can be filled at once; the button carries the item's hint.
    void kolomIsi_data()
    {
        // The number of items that can be filled, counted from the first; `sebut` is whether the
        // page should speak of "Isi" at all.
        QTest::addColumn<int>("isi");
        QTest::addColumn<bool>("sebut");
        QTest::newRow("semua bisa diisi") << 3 << true;
        QTest::newRow("tidak ada") << 0 << false;
    }
    void kolomIsi()
    {
        QFETCH(int, isi);
        QFETCH(bool, sebut);
        Halaman p(sesi(3, isi), 1280);
        QCOMPARE(p.teks(QStringLiteral("bagian.penjelasan")).contains(QStringLiteral("Tombol \"Isi\"")), sebut);
        // The sentence about "Isi" is optional, and the text has to end properly with and without
        // it.
        QVERIFY(p.teks(QStringLiteral("bagian.penjelasan")).endsWith(u'.'));
        auto *tombol = p.diBaris<Tombol>(0, QStringLiteral("isi"));
        // Without a form the button is not created, so the lookup gives null rather than a hidden
        // button.
        QCOMPARE(tombol != nullptr, sebut);
        if (tombol) {
            QCOMPARE(tombol->label(), QStringLiteral("Isi"));
            QCOMPARE(tombol->toolTip(), QStringLiteral("Form pembayaran uang muka"));
            QVERIFY(tombol->isEnabled());
        }
    }

    // The bar fills with the answers and turns to the success colour at the last one.
    void warnaBilah()
    {
        Halaman p(sesi(2), 1280);
        auto *bilah = p.cari<BilahProgres>(QStringLiteral("bagian.progres"));
        QVERIFY(bilah);
        QCOMPARE(bilah->fraksi(), 0.0);
        // Answers through the session state directly, so the bar is seen to follow the state and
        // not only clicks on the page.
        tunggu(p.keadaan->jawabSemua({0}, kAlasan.at(0)));
        uji::tenang();
        QCOMPARE(bilah->fraksi(), 0.5);
        // Half done still has the accent colour; only the full bar changes it.
        QCOMPARE(bilah->warna(), Tok::aktif().aksen);
        tunggu(p.keadaan->jawabSemua({1}, kAlasan.at(0)));
        uji::tenang();
        QCOMPARE(bilah->fraksi(), 1.0);
        QCOMPARE(bilah->warna(), Tok::aktif().sukses);
    }

    // A colleague's latest note of another day shows under the explanation until the item is
    // answered here; an item without notes never shows one. While an answer is being recorded
    // the row shows a spinner and its "Isi" is disabled.
    void terakhirDanSibuk_data()
    {
        // The table puts the name and date in brackets, the cards do not, so the expected start of
        // the line differs by layout.
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QString>("awal");
        QTest::newRow("tabel") << 1280 << "Terakhir (Budi Santoso, ";
        QTest::newRow("kartu") << 480 << "Terakhir Budi Santoso, ";
    }
    void terakhirDanSibuk()
    {
        QFETCH(int, lebar);
        QFETCH(QString, awal);
        // Three days back, which makes it a note of another day.
        const QDateTime kemarin(QDate::currentDate().addDays(-3), QTime(9, 30));
        // The key and group tie the note to item 0. The tags in the reason must appear as plain
        // characters, and the name in lower case must be shown as "Budi Santoso".
        bj::object c{{"kunci", "um-0"},
                     {"grup", "um"},
                     {"alasan", "Konsumen <b>minta</b> waktu"},
                     {"waktu", json::keString(iso(kemarin))},
                     {"oleh", "budi santoso"},
                     {"user", "budi"},
                     {"batal", false},
                     {"proyek", "2"}};
        server.jawab("/api/tim/KRS",
                     JawabanUji::json(QByteArray::fromStdString(json::tulis(bj::object{{"catatan", bj::array{c}}}))));
        // Both steps are awaited before the page is made, so the note is in the store when the
        // rows are built; the check below confirms that.
        tunggu(TindakLanjutStore::muat(rina()));
        tunggu(TindakLanjutStore::segarkan(rina()));
        QVERIFY(TindakLanjutStore::terakhir(QStringLiteral("um-0"), QStringLiteral("um")));

        Halaman p(sesi(2, 2), lebar, false);
        // The expected line in its table form. For the cards the closing bracket is removed
        // further down, leaving the name, a comma, the date and a colon before the reason.
        const QString teks = awal + dmy(kemarin.date()) + QStringLiteral("): Konsumen <b>minta</b> waktu");
        QWidget *t0 = p.diBaris(0, QStringLiteral("terakhir"));
        QVERIFY(t0 && t0->isVisibleTo(p.h));
        // The named widget may be the text itself or a container around it; both are accepted.
        auto *tt = qobject_cast<TeksTema *>(t0);
        if (!tt)
            tt = t0->findChild<TeksTema *>();
        QCOMPARE(tt->teks(), lebar < 720 ? QString(teks).remove(u')') : teks);
        // The row without a note does have the widget, but hidden.
        QVERIFY(!p.diBaris(1, QStringLiteral("terakhir"))->isVisibleTo(p.h));

        // The note's post is held: the item is busy until it is answered.
        auto pintu = std::make_shared<uji::PintuUji>();
        // Queues the reply to the coming post: the same key with the new reason, written under the
        // user's own name. It is held until the gate opens, which gives the test time to look at
        // the busy row.
        server.antri(
            "/api/tim/KRS",
            JawabanUji::json(R"({"status":true,"catatan":{"kunci":"um-0","grup":"um","alasan":"Menunggu transfer",)"
                             R"("waktu":")" +
                             iso(QDateTime::currentDateTime()).toUtf8() +
                             R"(","oleh":"Rina Kasir","user":"kasir","batal":false,"proyek":"2"}})")
                .ditahan(pintu));
        // The task starts running at once and stops at the held reply. It is kept in a variable,
        // not awaited, so that the checks below run in between.
        QCoro::Task<void> jawab = p.keadaan->jawabSemua({0}, kAlasan.at(1));
        QTRY_VERIFY(p.diBaris(0, QStringLiteral("putar"))->isVisibleTo(p.h));
        // The spinner stands in for the reason control while the item is busy.
        QVERIFY(!p.diBaris(0, QStringLiteral("alasan"))->isVisibleTo(p.h));
        QVERIFY(!p.diBaris(0, QStringLiteral("isi"))->isEnabled());
        // Only the item being recorded is locked.
        QVERIFY(p.diBaris(1, QStringLiteral("isi"))->isEnabled());
        // The gate must open before the wait below, since the task cannot end while its reply is
        // held.
        pintu->buka();
        tunggu(std::move(jawab));
        uji::tenang();
        QCOMPARE(p.keadaan->jawaban().value(0), kAlasan.at(1));
        QVERIFY(!p.diBaris(0, QStringLiteral("putar"))->isVisibleTo(p.h));
        QVERIFY(p.diBaris(0, QStringLiteral("alasan"))->isVisibleTo(p.h));
        QVERIFY(p.diBaris(0, QStringLiteral("isi"))->isEnabled());
        // With the item answered here, the colleague's older note is no longer shown.
        QVERIFY(!p.diBaris(0, QStringLiteral("terakhir"))->isVisibleTo(p.h));
    }

    // Two thousand items: only the rows near the viewport are made, more as the list scrolls;
    // a search places the matching rows, reusing those made; only the first rows make an
    // entrance.
    void dibangunSaatDigulir_data()
    {
        // `batasMuncul` is the number of leading rows that animate on entry, which differs between
        // the table and the cards.
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("batasMuncul");
        QTest::newRow("tabel") << 1280 << 12;
        QTest::newRow("kartu") << 480 << 8;
    }
    void dibangunSaatDigulir()
    {
        QFETCH(int, lebar);
        QFETCH(int, batasMuncul);
        Halaman p(sesi(2000), lebar);
        const int awal = p.h->barisDibangun();
        // The lower bound asks for enough rows to fill the view, the upper one for far fewer than
        // 2000. The exact number depends on row heights, so it is not fixed.
        QVERIFY2(awal > 5 && awal < 80, qPrintable(QString::number(awal)));
        QCOMPARE(p.h->barisDitempatkan(), awal);
        for (int i = 0; i < awal; ++i) {
            // Each row sits inside a Muncul, which holds its entrance animation and its key.
            auto *m = qobject_cast<Muncul *>(p.baris(i)->parentWidget());
            QVERIFY(m);
            QCOMPARE(m->animasi(), i < batasMuncul);
            // The key equals the row's object name, so it changes with the layout too.
            QCOMPARE(m->kunci(), (lebar < 720 ? QStringLiteral("kartu-%1") : QStringLiteral("baris-%1")).arg(i));
        }
        auto *gulir = p.cari<QScrollArea>(QStringLiteral("bagian.gulir"));
        QVERIFY(gulir);
        // Jumps from the top to the end in one step instead of passing the rows between.
        gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
        uji::tenang();
        const int lagi = p.h->barisDibangun();
        QVERIFY(lagi > awal);
        // Allows about one more screenful. With 30 rows at first the total must stay below 100, so
        // the rows jumped over cannot have been built.
        QVERIFY(lagi < 2 * awal + 40);

        // "Budi Santoso" is every eighth item.
        p.ketikCari(QStringLiteral("santoso"));
        // The search matches 250 of the 2000 items, and still only those near the viewport are
        // placed.
        QVERIFY(p.h->barisDitempatkan() < 80);
        const QList<int> tampil = p.baris();
        QVERIFY(!tampil.isEmpty());
        for (int i : tampil)
            QCOMPARE(i % 8, 0);
        // The list was at its end before; a new search returns it to the top.
        QCOMPARE(gulir->verticalScrollBar()->value(), 0);
        p.ketikCari(QString());
        QCOMPARE(p.baris().first(), 0);
        QVERIFY(p.h->barisDitempatkan() < lagi + 40);
    }

    // A window crossing 720 switches between the table and the cards; the search stays.
    void gantiLebar()
    {
        Halaman p(sesi(8), 1280);
        p.ketikCari(QStringLiteral("budi"));
        // Among the eight default names only the first contains "budi".
        QCOMPARE(p.baris(), QList<int>{0});
        QVERIFY(p.cari(QStringLiteral("baris-0")));
        p.jendela->resize(600, 800);
        // The page is resized by hand along with the window, as no layout connects them.
        p.h->setGeometry(0, 0, 600, 800);
        uji::tenang();
        QVERIFY(p.tampak(QStringLiteral("bagian.daftarKartu")));
        // The table's rows are removed on the switch, not just hidden: the lookup would find a
        // hidden one.
        QVERIFY(!p.cari(QStringLiteral("baris-0")));
        QCOMPARE(p.baris(), QList<int>{0});
        // The cast gives access to the edit, to check that the text has moved into the narrow form
        // of the field while the placeholder changed.
        auto *c = dynamic_cast<KolomCari *>(p.h->kolomCari());
        QVERIFY(c);
        QCOMPARE(c->edit()->text(), QStringLiteral("budi"));
        QCOMPARE(c->edit()->placeholderText(), QStringLiteral("Cari konsumen, blok…"));
        p.jendela->resize(1000, 800);
        p.h->setGeometry(0, 0, 1000, 800);
        uji::tenang();
        QVERIFY(p.tampak(QStringLiteral("bagian.daftarTabel")));
        // Going back to the table rebuilds its rows with the filter still applied.
        QCOMPARE(p.baris(), QList<int>{0});
    }

    // Pictures for a look by eye: the table and the cards, light and dark, with answered, filled,
    // ticked and noted items, and the row's reason menu.
    void gambar()
    {
        // The pictures are made only when a folder is given; otherwise the test is skipped and the
        // others are unaffected.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const QDateTime dulu(QDate::currentDate().addDays(-2), QTime(10, 15));
        // The note belongs to item 2, which stays unanswered below so that its "Terakhir" line is
        // in the picture.
        bj::object c{{"kunci", "um-2"},
                     {"grup", "um"},
                     {"alasan", "Konsumen minta waktu sampai gajian"},
                     {"waktu", json::keString(iso(dulu))},
                     {"oleh", "budi santoso"},
                     {"user", "budi"},
                     {"batal", false},
                     {"proyek", "2"}};
        server.jawab("/api/tim/KRS",
                     JawabanUji::json(QByteArray::fromStdString(json::tulis(bj::object{{"catatan", bj::array{c}}}))));
        tunggu(TindakLanjutStore::muat(rina()));
        tunggu(TindakLanjutStore::segarkan(rina()));
        for (bool gelap : {false, true}) {
            // The theme is set before the page is made, so everything in it is built with those
            // colours.
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 420}) {
                // Gives endings such as "_tabel.png" and "_kartu_gelap.png", so the four
                // combinations do not overwrite each other.
                const QString akhir = QStringLiteral("_%1%2.png")
                                          .arg(lebar < 720 ? QStringLiteral("kartu") : QStringLiteral("tabel"),
                                               gelap ? QStringLiteral("_gelap") : QString());
                Halaman p(sesi(14, 14), lebar, true, lebar < 720 ? 860 : 800);
                p.jendela->setAutoFillBackground(true);
                tunggu(p.keadaan->jawabSemua({0}, kAlasan.at(0)));
                // The last argument marks the item as filled through its form, unlike item 0,
                // which gets a reason.
                tunggu(p.keadaan->catat(1, QStringLiteral("Pembayaran UM 1 dicatat"), true));
                p.keadaan->centang(3, true);
                p.keadaan->centang(4, true);
                uji::tenang();
                // Waits for running animations to stop, so the grab does not catch a row halfway
                // through its entrance.
                QVERIFY(uji::tungguGerakDiam(p.jendela.get()));
                QVERIFY(p.jendela->grab().save(folder + QStringLiteral("/bagian") + akhir));
                if (lebar >= 720) {
                    // Removes the ticks, so that the next picture shows the menu of one row
                    // without a selection.
                    p.keadaan->batalPilih();
                    uji::tenang();
                    p.klik(p.diBaris(2, QStringLiteral("alasan")));
                    QVERIFY(uji::tungguGerakDiam(p.jendela.get()));
                    QVERIFY(p.jendela->grab().save(folder + QStringLiteral("/bagian_menu") + akhir));
                    // Closed without a choice; item 2 stays unanswered, and the bulk menu below is
                    // then the one that is open.
                    MenuPil::terbuka(p.h)->tutup();
                    // The bulk button needs at least one ticked row, and the ticks were cleared
                    // above.
                    p.keadaan->centang(5, true);
                    uji::tenang();
                    p.klik(p.cari(QStringLiteral("bagian.beriAlasan")));
                    QVERIFY(uji::tungguGerakDiam(p.jendela.get()));
                    QVERIFY(p.jendela->grab().save(folder + QStringLiteral("/bagian_menu_sekaligus") + akhir));
                    p.pilihMenu(KeadaanOnboarding::penandaLain());
                    QWidget *dialog = p.jendela->findChild<QWidget *>(QStringLiteral("dialogAlasanLain"));
                    QVERIFY(dialog);
                    QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(), QStringLiteral("Konsumen di luar kota"));
                    QVERIFY(uji::tungguGerakDiam(p.jendela.get()));
                    QVERIFY(p.jendela->grab().save(folder + QStringLiteral("/bagian_alasan_lain") + akhir));
                    QTest::mouseClick(dialog->findChild<Tombol *>(QStringLiteral("batal")), Qt::LeftButton);
                    uji::tenang();
                } else {
                    p.klik(p.diBaris(0, QStringLiteral("alasan")));
                    QVERIFY(p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan")));
                    QVERIFY(uji::tungguGerakDiam(p.jendela.get()));
                    QVERIFY(p.jendela->grab().save(folder + QStringLiteral("/bagian_lembar") + akhir));
                    // Choosing a reason is used here to close the sheet before the fixture goes
                    // out of scope.
                    auto *lembar = p.jendela->findChild<QWidget *>(QStringLiteral("lembarAlasan"));
                    QTest::mouseClick(lembar->findChildren<KontrolKlik *>(QStringLiteral("pilihanAlasan")).at(0),
                                      Qt::LeftButton);
                    uji::tenang();
                }
            }
        }
        // The page inside the onboarding dialog, with the step panel and on a narrow window.
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1500, 420}) {
                QWidget jendela;
                jendela.resize(lebar, lebar < 720 ? 860 : 900);
                jendela.show();
                // Empty until the dialog has ended, which keeps "still open" apart from a result
                // of false.
                std::optional<bool> hasil;
                // The coroutine uses the lambda's references to `jendela` and `hasil`, so the
                // lambda and both variables have to live until it finishes.
                auto jalan = [&]() -> QCoro::Task<void> {
                    QCoro::Task<bool> t = mulaiOnboarding(&jendela, sesi(14, 14), rina(), true);
                    hasil = co_await std::move(t);
                };
                // Not awaited: it runs up to the open dialog and then returns here, so the
                // dialog's state can be fetched on the next line.
                jalan();
                KeadaanOnboarding *k = keadaanOnboardingTerbuka();
                QVERIFY(k);
                // Moves from the opening page to the first section.
                k->ke(1);
                uji::tenang();
                tunggu(k->jawabSemua({0, 1}, kAlasan.at(0)));
                k->centang(3, true);
                uji::tenang();
                QVERIFY(uji::tungguGerakDiam(&jendela));
                QVERIFY(jendela.grab().save(folder +
                                            QStringLiteral("/bagian_dialog_%1%2.png")
                                                .arg(lebar < 720 ? QStringLiteral("sempit") : QStringLiteral("lebar"),
                                                     gelap ? QStringLiteral("_gelap") : QString())));
                // Closes the dialog through the layer around it, as no button is pressed here.
                if (auto *lapis = qobject_cast<DialogMotion *>(onboardingTerbuka()->parentWidget()))
                    lapis->tutup();
                // Ends the loop body only after the coroutine has stored its result; leaving
                // earlier would destroy the variables it still refers to.
                QTRY_VERIFY(hasil.has_value());
            }
        }
        // Back to the default theme, because the tests that follow compare colours and share the
        // same process.
        uji::terapkanTema();
    }

    // Once the dialog has moved to another page, the page stays as it was.
    void halamanLain()
    {
        SesiOnboarding s = sesi(3);
        // Moves the third item into a section of its own, so the session has two sections with
        // items {0, 1} and {2}.
        s.langkah[2].bagian = QStringLiteral("Kontrak");
        Halaman p(std::move(s), 1280);
        QCOMPARE(p.baris(), (QList<int>{0, 1}));
        p.keadaan->ke(2);
        uji::tenang();
        QCOMPARE(p.baris(), (QList<int>{0, 1}));
        // The total counts both sections, while the page keeps its own number after the move.
        QCOMPARE(p.teks(QStringLiteral("bagian.kepala")), QStringLiteral("UANG MUKA  ·  BAGIAN 1 DARI 2"));
        // A second page over the same state, made after the move, so it takes the second section.
        auto *kedua = new HalamanBagian(p.keadaan.get(), p.jendela.get());
        kedua->setGeometry(0, 0, 1280, 800);
        kedua->show();
        uji::tenang();
        QCOMPARE(kedua->findChild<TeksTema *>(QStringLiteral("bagian.kepala"))->teks(),
                 QStringLiteral("KONTRAK  ·  BAGIAN 2 DARI 2"));
        // Rows are named by the item's place in the whole session, not in the section, so the
        // second page starts at "baris-2".
        QVERIFY(kedua->findChild<QWidget *>(QStringLiteral("baris-2")));
        QVERIFY(!kedua->findChild<QWidget *>(QStringLiteral("baris-0")));
    }
};

// The test class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(HalamanBagianTest)
#include "halaman_bagian_test.moc"
