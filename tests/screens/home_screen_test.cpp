/*
 * Opens the home page in a real shell window against a test server and checks what a user would
 * see: greeting, project choice, menu tiles, search and keyboard. Before a case runs, init() sets
 * a cashier role, a list of two projects and an empty booking list. The case may then replace
 * answers, roles or stored choices, and only after that calls buka(), because the page starts
 * loading when the shell opens. Results arrive through the event loop, so checks on loaded state
 * poll with QTRY_*, while plain QCOMPARE marks what must already hold. The chosen project id and
 * the page registry live outside the window and are shared between cases.
 */
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include "app/daftar_halaman.h"
#include "lingkungan_shell.h"
#include "screens/home_screen.h"
#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "services/langkah_tugas.h"
#include "services/log_aktivitas.h"
#include "services/pengaturan_peran.h"
#include "services/penyimpan_token.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "sesi_contoh.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/json.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::halamanPalsu;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// The one session used here. The account name "sari" in the no-access text and in the
// ProyekPilihan calls has to agree with it, and so does "Sari Dewi" in the greeting.
UserSession sesi()
{
    return uji::sesiSari(QStringLiteral("h.o.me"), QStringLiteral("Kasir"));
}

// Id 2 comes before id 1 on purpose: the picker is expected to list 1 first and the automatic
// choice to be 1, so a page that merely took the server's order would fail.
const QByteArray kDuaProyek = R"({"status":true,"daftarProyek":[{"prj_id":"2","prj_nm":"TAMAN INDAH"},)"
                              R"({"prj_id":"1","prj_nm":"GRAND CITY"}]})";

// Reduces menu entries to their titles, keeping the order, so that one QCOMPARE checks both which
// entries there are and how they are sorted.
QStringList judul(const QList<MenuBeranda> &menu)
{
    QStringList hasil;
    for (const MenuBeranda &m : menu)
        hasil.append(m.judul);
    return hasil;
}

} // namespace

// The case class owns the shell window, and the shell owns the home page. A HomeScreen pointer
// from buka() is therefore valid only until the shell is reset or replaced.
class HomeScreenTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;

    // Builds the shell, shows it and hands back its home page. Returns null when the window does
    // not become active or holds no home page, so callers check the result first. Server answers,
    // job title and stored project must be in place before the call.
    HomeScreen *buka(QSize ukuran = {1280, 800})
    {
        daftarkanHalaman();
        shell.reset(home_screen::aplikasiUtama(sesi()));
        shell->resize(ukuran);
        shell->show();
        // Some cases depend on keyboard focus, which a widget only gets in the active window;
        // being exposed would not be enough.
        shell->activateWindow();
        if (!QTest::qWaitForWindowActive(shell.get()))
            return nullptr;
        return shell->findChild<HomeScreen *>();
    }

private slots:
    void initTestCase() { pasang(); }

    void init()
    {
        siapkan();
        // Only a default: a case that needs another role calls jabatan() again before buka(), as
        // ubinMengikutiPeran does.
        jabatan(QStringLiteral("KASIR"));
        server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(kDuaProyek));
        // The day's data is there and the cashier's session closes at once, so that the task
        // loader (which holds the keyboard while shown) is gone when a case types.
        server.jawab("/api/Booking/getAll", JawabanUji::json(R"({"status":true,"list_booking":[]})"));
        HomeScreen::bukaSesiUji() = [](QWidget *, SesiOnboarding, UserSession, bool) -> QCoro::Task<bool> {
            co_return false;
        };
        // A marker that no project list contains. If it is still there after loading, the page
        // wrote no project id, which tanpaAksesProyekLaluMuatUlang relies on.
        aturIdProyekTerakhir(QStringLiteral("sebelum"));
    }

    // The window goes first, so that no page is alive to react while the static hook, the loader
    // and the day's data behind it are cleared.
    void cleanup()
    {
        shell.reset();
        HomeScreen::bukaSesiUji() = {};
        PemuatTugas::tutup();
        BerandaData::bersihkan();
        bereskan();
    }

    // Each change of greeting is pinned from both sides, one minute apart: 10:59 is still "pagi"
    // and 11:00 is "siang". The other limits are 15:00 and 18:00, and midnight already counts as
    // "pagi".
    void sapaan_data()
    {
        QTest::addColumn<QTime>("jam");
        QTest::addColumn<QString>("kata");
        QTest::newRow("tengah malam") << QTime(0, 0) << "pagi";
        QTest::newRow("10:59") << QTime(10, 59) << "pagi";
        QTest::newRow("11:00") << QTime(11, 0) << "siang";
        QTest::newRow("14:59") << QTime(14, 59) << "siang";
        QTest::newRow("15:00") << QTime(15, 0) << "sore";
        QTest::newRow("17:59") << QTime(17, 59) << "sore";
        QTest::newRow("18:00") << QTime(18, 0) << "malam";
        QTest::newRow("23:59") << QTime(23, 59) << "malam";
    }
    void sapaan()
    {
        QFETCH(QTime, jam);
        QFETCH(QString, kata);
        QCOMPARE(HomeScreen::sapaan(jam), kata);
    }

    // Registers no page of its own, so the menu seen here is what daftarkanHalaman() alone gives a
    // cashier.
    void aplikasiUtamaMembukaBeranda()
    {
        HomeScreen *home = buka();
        QVERIFY(home);
        QVERIFY(RegistriHal::ada(Hal::beranda));
        QCOMPARE(shell->halaman().size(), 1);
        QTRY_COMPARE(shell->halamanSekarang(), std::optional<Hal>(Hal::beranda));
        QCOMPARE(qobject_cast<KontenShell *>(shell->beranda())->isi(), home);
        // The home page shows no menu entry of a page this build cannot open: of a cashier's
        // pages only those built so far are registered by the application itself.
        QTRY_VERIFY(home->jabatanSiap());
        QCOMPARE(judul(home->menu()),
                 (QStringList{QStringLiteral("Input Penjualan"), QStringLiteral("Data Booking"),
                              QStringLiteral("Penerimaan Booking Fee"), QStringLiteral("Pembayaran Konsumen"),
                              QStringLiteral("Pembayaran Titipan"), QStringLiteral("Kwitansi Lain-lain"),
                              QStringLiteral("Rekap Penjualan Harian"), QStringLiteral("Ketersediaan Unit")}));
        // The menus lead to the master-data hub in place of the master pages of the role.
        QVERIFY(RegistriHal::ada(Hal::masterData));
        // The rail differs from the tiles: it starts with the home page and ends with the
        // master-data hub, which stands in for the "Ketersediaan Unit" tile.
        QTRY_COMPARE(shell->rail()->halamanMenu(),
                     (QList<Hal>{Hal::beranda, Hal::penjualan, Hal::booking, Hal::bookingFee, Hal::bayar, Hal::titipan,
                                 Hal::kwitansiLain, Hal::rekapHarian, Hal::masterData}));
        QVERIFY(shell->laci()->item(Hal::masterData));
    }

    // Three starting points: no stored choice, a stored project that is in the list, and stored id
    // 9, which is not and so falls back to project 1.
    void pilihProyekOtomatis_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("dipilih");
        QTest::addColumn<QString>("teks");
        QTest::newRow("belum ada pilihan") << ""
                                           << "1"
                                           << "Grand City";
        QTest::newRow("pilihan tersimpan") << "2"
                                           << "2"
                                           << "Taman Indah";
        QTest::newRow("pilihan tak lagi boleh") << "9"
                                                << "1"
                                                << "Grand City";
    }
    void pilihProyekOtomatis()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, dipilih);
        QFETCH(QString, teks);
        // Stored before the window opens, since the page consults the store while making its
        // automatic choice.
        if (!tersimpan.isEmpty())
            ProyekPilihan::simpan(QStringLiteral("KRS"), QStringLiteral("sari"), tersimpan);
        HomeScreen *home = buka();
        QVERIFY(home);
        QCOMPARE(home->pemilih()->teks(), QStringLiteral("Memuat…"));
        QTRY_VERIFY(home->proyek());
        QCOMPARE(home->proyek()->id, dipilih);
        // The automatic choice does reach the shared last-project id, even though it leaves the
        // user's stored choice alone.
        QCOMPARE(idProyekTerakhir(), std::optional<QString>(dipilih));
        // The automatic choice stores nothing: a stored id that is gone stays stored.
        const std::optional<QString> simpanan = ProyekPilihan::baca(QStringLiteral("KRS"), QStringLiteral("sari"));
        QCOMPARE(simpanan, tersimpan.isEmpty() ? std::nullopt : std::optional<QString>(tersimpan));
        QTRY_COMPARE(home->pemilih()->teks(), teks);
        QVERIFY(home->pemilih()->adaPanah());
        QCOMPARE(home->pemilih()->toolTip(), QStringLiteral("Ganti proyek"));

        // Choosing in the picker stores the choice.
        QTest::mouseClick(home->pemilih(), Qt::LeftButton);
        MenuPil *m = MenuPil::terbuka(home);
        QVERIFY(m);
        QCOMPARE(m->nilai(), (QStringList{"1", "2"}));
        // The picker's values are "1" then "2", so the position of the marked entry follows from
        // the chosen id: 0 for "1", otherwise 1.
        QCOMPARE(m->entri().at(dipilih == u"1" ? 0 : 1).pilih, true);
        const QString lain = dipilih == u"1" ? QStringLiteral("2") : QStringLiteral("1");
        QVERIFY(m->pilih(lain));
        // No polling here: the page, the shared id and the store must all have changed by the time
        // pilih() returns.
        QCOMPARE(home->proyek()->id, lain);
        QCOMPARE(idProyekTerakhir(), std::optional<QString>(lain));
        QCOMPARE(ProyekPilihan::baca(QStringLiteral("KRS"), QStringLiteral("sari")), std::optional<QString>(lain));
        // Pages opened from the shell get the chosen project.
        RegistriHal::daftarkan(Hal::booking, halamanPalsu);
        tunggu(shell->ke(nullptr, Hal::booking));
        // The page opened last is at the back of the list; the fake page carries the project it
        // was given in its "proyek" property.
        QCOMPARE(shell->halaman().back()->property("proyek").toString(), lain);
    }

    // Starts with an empty project list, then lets the server grant one project and presses the
    // card's reload button. Covers both the no-access state and the way out of it.
    void tanpaAksesProyekLaluMuatUlang()
    {
        server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(R"({"status":true,"daftarProyek":[]})"));
        HomeScreen *home = buka();
        QVERIFY(home);
        QTRY_VERIFY(home->tanpaProyek());
        QTRY_COMPARE(home->pemilih()->teks(), QStringLiteral("Belum ada akses proyek"));
        QVERIFY(!home->proyek());
        // With nothing to choose, the marker from init() must survive.
        QCOMPARE(idProyekTerakhir(), std::optional<QString>(QStringLiteral("sebelum")));
        QWidget *kartu = nullptr;
        // The card appears some time after the state changes, so the lookup is repeated until it
        // succeeds. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((kartu = home->findChild<QWidget *>(QStringLiteral("beranda.tugas"))));
        QVERIFY(
            kartu->findChild<TeksTema *>(QStringLiteral("tanpaProyek.teks"))->teks().contains(u"akun \"sari\" akses"));

        // Counts are taken before the click, so the later checks measure only what the reload
        // itself asks for: exactly one more request of each kind.
        const int permintaanProyek = server.jumlah("/api/Ctrl_11800_list/list_proyek");
        const int permintaanJabatan = server.jumlah("/api/Karyawan/get");
        // Must be replaced before the click, or the reload would receive the empty list again.
        server.jawab("/api/Ctrl_11800_list/list_proyek",
                     JawabanUji::json(R"({"status":true,"daftarProyek":[{"prj_id":"5","prj_nm":"BUKIT ASRI"}]})"));
        QTest::mouseClick(kartu->findChild<Tombol *>(QStringLiteral("muatUlang")), Qt::LeftButton);
        QTRY_VERIFY(home->proyek());
        QCOMPARE(home->proyek()->id, QStringLiteral("5"));
        QVERIFY(!home->tanpaProyek());
        QCOMPARE(server.jumlah("/api/Ctrl_11800_list/list_proyek"), permintaanProyek + 1);
        // The memo forgot the job title with the projects; it is asked again, so menus keep the role.
        QTRY_COMPARE(server.jumlah("/api/Karyawan/get"), permintaanJabatan + 1);
        QTRY_COMPARE(InfoAkun::jabatanTersimpan(sesi()), QStringLiteral("KASIR"));
        QTRY_VERIFY(!home->findChild<QWidget *>(QStringLiteral("beranda.tugas")));
        // One project: no arrow, no menu.
        QTRY_COMPARE(home->pemilih()->teks(), QStringLiteral("Bukit Asri"));
        QVERIFY(!home->pemilih()->adaPanah());
        QTest::mouseClick(home->pemilih(), Qt::LeftButton);
        QVERIFY(!MenuPil::terbuka(home));
    }

    // A refused request is a different state from an empty list: gagalProyek() is set and
    // tanpaProyek() stays false, so the user is not told that access is missing.
    void proyekGagalDimuat()
    {
        server.jawab("/api/Ctrl_11800_list/list_proyek",
                     JawabanUji::json(R"({"status":false,"message":"Server sibuk"})"));
        HomeScreen *home = buka();
        QVERIFY(home);
        QTRY_VERIFY(home->gagalProyek());
        QTRY_COMPARE(home->pemilih()->teks(), QStringLiteral("Proyek tidak dapat dimuat"));
        QVERIFY(!home->proyek());
        QVERIFY(!home->tanpaProyek());
    }

    // Rows vary one thing each: a second role changes the start of the role line, and a 600 pixel
    // window drops the motto.
    void salamDanBarisPeran_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("tambahLegal");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<bool>("semboyan");
        QTest::newRow("satu peran") << 1280 << false << peran::ruang(Peran::kasir) << true;
        QTest::newRow("dua peran") << 1280 << true << "Kasir + Legal" << true;
        QTest::newRow("sempit") << 600 << false << peran::ruang(Peran::kasir) << false;
    }
    void salamDanBarisPeran()
    {
        QFETCH(int, lebar);
        QFETCH(bool, tambahLegal);
        QFETCH(QString, awal);
        QFETCH(bool, semboyan);
        if (tambahLegal) {
            PeranTambahan t;
            t.id = QStringLiteral("17");
            t.peran = {Peran::legal};
            // The company's role settings, as the shell loads them when it opens.
            const PengaturanPeran dok = PengaturanPeran::bawaan().aturTambahan(t);
            // Served before buka(), because the added role reaches the page only through this
            // answer. With it the line starts "Kasir + Legal" instead of the single role's own
            // text.
            server.jawab("/peran/KRS.json", JawabanUji::json(json::tulisBytes(dok.toJson())));
        }
        HomeScreen *home = buka({lebar, 800});
        QVERIFY(home);
        QTRY_VERIFY(home->jabatanSiap());
        QTRY_VERIFY(home->barisPeran().startsWith(awal));
        // The line is built from parts joined by a spaced dot: roles, long date and, in wide
        // windows only, the motto.
        QString harapan = awal + QStringLiteral("  ·  ") + tanggalPanjang(QDate::currentDate());
        if (semboyan)
            harapan += QStringLiteral("  ·  One team, one goal, one spirit.");
        QCOMPARE(home->barisPeran(), harapan);
        QCOMPARE(home->salam(), QStringLiteral("Selamat ") + HomeScreen::sapaan(QTime::currentTime()) +
                                    QStringLiteral(", Sari Dewi."));
        // The limit is 720 pixels: 600 gives the narrow layout, 1280 the wide one. The title
        // widget exists only in the wide layout, hence the null check before its height is
        // measured.
        QCOMPARE(home->sempit(), lebar < 720);
        QCOMPARE(home->findChild<JudulHalaman *>() != nullptr, lebar >= 720);
        // The greeting is laid out with its full height above the cards.
        if (JudulHalaman *judul = home->findChild<JudulHalaman *>()) {
            QTRY_VERIFY(judul->labelJudul()->isVisible());
            QVERIFY(judul->height() >= judul->labelJudul()->sizeHint().height());
            QVERIFY(judul->labelJudul()->height() > 0);
        }
    }

    // Follows the tiles through opening a page, the settings entry, the search and its keyboard
    // keys. Hal::kontrak is registered too, yet a cashier gets no tile for it: registration alone
    // is not enough, the role must include the page.
    void ubinMenuHalamanTerdaftar()
    {
        for (Hal h : {Hal::booking, Hal::kontrak, Hal::bayar, Hal::penjualan, Hal::unit})
            RegistriHal::daftarkan(h, halamanPalsu);
        int pengaturan = 0;
        // Setting this handler is what adds the ninth tile, "Pengaturan". The counter is captured
        // by reference, so the handler is usable only while this case runs.
        RegistriHal::aturPengaturan([&pengaturan](QWidget *) { ++pengaturan; });
        HomeScreen *home = buka();
        QVERIFY(home);
        QTRY_VERIFY(home->proyek());
        const QStringList semua{"Input Penjualan",        "Data Booking",       "Penerimaan Booking Fee",
                                "Pembayaran Konsumen",    "Pembayaran Titipan", "Kwitansi Lain-lain",
                                "Rekap Penjualan Harian", "Ketersediaan Unit",  "Pengaturan"};
        QTRY_COMPARE(judul(home->menuTampil()), semua);
        // The list of entries and the tile widgets are awaited separately, as the widgets may
        // follow the list later; the indexes below need all nine.
        QTRY_COMPARE(home->ubin().size(), semua.size());
        QVERIFY(home->ubin().front()->menu().sorot);
        QVERIFY(!home->ubin().at(1)->menu().sorot);
        QCOMPARE(home->ubin().at(7)->menu().grup, QStringLiteral("Master Data"));

        // A tile opens its page over the home page, with the chosen project.
        QTest::mouseClick(home->ubin().at(1), Qt::LeftButton);
        QCOMPARE(shell->halaman().size(), 2);
        QCOMPARE(shell->halaman().back()->objectName(), QStringLiteral("konten.booking"));
        QCOMPARE(shell->halaman().back()->property("proyek").toString(), QStringLiteral("1"));
        shell->kembali();
        QTRY_COMPARE(shell->halaman().size(), 1);
        // The settings tile calls the handler directly instead of opening a page, so the count is
        // checked without waiting.
        QTest::mouseClick(home->ubin().back(), Qt::LeftButton);
        QCOMPARE(pengaturan, 1);

        // The search keeps the tiles whose title or description holds the text, in any case.
        home->kolomCari()->setText(QStringLiteral("  PEMBAYARAN "));
        // The spaces around the word and its capitals must not matter. Two entries match by title;
        // "Rekap Penjualan Harian" has no such word in its title and is found through its
        // description.
        QTRY_COMPARE(judul(home->menuTampil()),
                     (QStringList{"Pembayaran Konsumen", "Pembayaran Titipan", "Rekap Penjualan Harian"}));
        QTRY_COMPARE(home->ubin().size(), 3);
        home->kolomCari()->setText(QStringLiteral("kavera"));
        QTRY_COMPARE(judul(home->menuTampil()), QStringList{"Input Penjualan"});
        home->kolomCari()->setText(QStringLiteral("tidak ada"));
        QTRY_VERIFY(home->findChild<QWidget *>(QStringLiteral("menuKosong"))->isVisible());
        QTRY_COMPARE(home->ubin().size(), 0);
        // Escape empties the search and takes the focus out; "/" brings it back.
        QTRY_VERIFY(!PemuatTugas::status.value());
        home->kolomCari()->setFocus();
        QTest::keyClick(home->kolomCari(), Qt::Key_Escape);
        QCOMPARE(home->kolomCari()->text(), QString());
        QVERIFY(!home->kolomCari()->hasFocus());
        QTRY_COMPARE(home->ubin().size(), semua.size());
        // The key is sent to the page, not to the field. The field must gain the focus and still
        // be empty afterwards, so the slash acts as a shortcut and is not typed into the search.
        QTest::keyClick(home, Qt::Key_Slash);
        QVERIFY(home->kolomCari()->hasFocus());
        QCOMPARE(home->kolomCari()->text(), QString());
    }

    // Six pages are registered but the mortgage admin sees three tiles, since the payment, sales
    // and legal pages do not belong to that role. Index 2 below is "Proses KPR".
    void ubinMengikutiPeran()
    {
        for (Hal h : {Hal::booking, Hal::kontrak, Hal::bayar, Hal::penjualan, Hal::kpr, Hal::legal})
            RegistriHal::daftarkan(h, halamanPalsu);
        jabatan(QStringLiteral("ADMIN KPR"));
        HomeScreen *home = buka({600, 800});
        QVERIFY(home);
        QTRY_COMPARE(judul(home->menuTampil()), (QStringList{"Data Booking", "Kontrak Penjualan", "Proses KPR"}));
        QTRY_COMPARE(home->ubin().size(), 3);
        // The mortgage admin's own page is highlighted; narrow windows show rows.
        QVERIFY(home->ubin().at(2)->menu().sorot);
        QVERIFY(home->ubin().at(2)->baris());
    }

    // Looks at the page while the job title is still on its way: an indicator shows and the menu
    // is empty, so no tiles of a wrong role flash up. The answer must come late enough for the
    // first checks to see that state.
    void memuatSebelumJabatanTiba()
    {
        jabatan(QStringLiteral("KASIR"), 400);
        RegistriHal::daftarkan(Hal::booking, halamanPalsu);
        HomeScreen *home = buka();
        QVERIFY(home);
        QTRY_VERIFY(home->findChild<IndikatorPutar *>(QStringLiteral("memuatBeranda")));
        QVERIFY(!home->jabatanSiap());
        QVERIFY(home->menu().isEmpty());
        QTRY_VERIFY(home->jabatanSiap());
        QTRY_VERIFY(!home->findChild<IndikatorPutar *>(QStringLiteral("memuatBeranda")));
        // Eight, against nine in ubinMenuHalamanTerdaftar, because no settings handler is set
        // here.
        QTRY_COMPARE(home->ubin().size(), 8); // with the daily recap and the unit availability page
    }
};

QTEST_MAIN(HomeScreenTest)
#include "home_screen_test.moc"
