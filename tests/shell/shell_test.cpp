/*
 * Drives the shell of the application against a fake server, fake pages and an in-memory token,
 * and checks what a user would see and what is left behind after a session. Most cases run the
 * same way: set the job title the server will give, open a shell with buka, wait until the menus
 * follow that title, then click and compare. The page registry, token, progress, alarm, chat and
 * theme are shared by the whole process, so init and cleanup run around each case and some cases
 * put back what they changed. State that changes from the event loop is awaited with the QTRY
 * macros, while a plain QCOMPARE right after one demands that both changes come together. To prove
 * that something does not happen, a case first lets the event loop or the network come to rest.
 */
#include <QNetworkReply>
#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "lingkungan_shell.h"
#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/auth_service.h"
#include "services/beranda_data.h"
#include "services/chat.h"
#include "services/kabar.h"
#include "services/kavera_api.h"
#include "services/laporan_unit.h"
#include "services/log_aktivitas.h"
#include "services/pengaturan_peran.h"
#include "services/penyimpan_token.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "sesi_contoh.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_akun.h"
#include "shell/shell_nav.h"
#include "theme.h"
#include "token_memori.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::halamanPalsu;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// Counts the closes of the background notices.
class NoticePalsu : public PlatformAlarmLatar {
public:
    // Both session-end cases expect exactly 1 here, so a session that closed the notices twice
    // would fail as well as one that left them open.
    int tutup = 0;
    QCoro::Task<void> tampil(int, Jenis, QString, QString, QString) override { co_return; }
    QCoro::Task<void> tutupSemua() override
    {
        ++tutup;
        co_return;
    }
    bool bolehDiAtas() override { return false; }
    bool bukaAplikasi() override { return false; }
};

// The home data's memo, which the end of a session empties.
class BerandaUji : public BerandaData {
public:
    using BerandaData::_kunciUji;
    using BerandaData::_tanamUji;
};

// The report data store, which the end of a session empties as well.
class LaporanUji : public LaporanUnit {
public:
    using LaporanUnit::_kunciUji;
    using LaporanUnit::_tanamUji;
};

// The cases pass different tokens, because a refused token stays remembered:
// tokenDitolakSekaliPerToken shows that a second refusal of the same one ends nothing. A token
// reused between cases could make a later case depend on an earlier one.
UserSession sesi(const QString &token)
{
    return uji::sesiSari(token, QStringLiteral("Kasir"));
}

// Adds to the registry and takes nothing out of it. A case that wants fewer pages than init
// registered has to call RegistriHal::kosongkan first; passing kecuali alone would leave the
// earlier entries in place.
void daftarkanSemua(const QList<Hal> &kecuali = {})
{
    for (Hal h : hal::semua())
        if (!kecuali.contains(h))
            RegistriHal::daftarkan(h, halamanPalsu);
}

// Turns pages into their text keys, so that expected menus can be written as string lists in the
// data tables and a failed comparison prints readable names.
QStringList kunci(const QList<Hal> &daftar)
{
    QStringList hasil;
    for (Hal h : daftar)
        hasil.append(hal::kunci(h));
    return hasil;
}

// An entry stands for either one page or one group. A page gives its bare key, such as "kpr", and
// a group gets a prefix, such as "grup:penjualan", so the two cannot be confused. The group is
// dereferenced whenever the page is empty, so an entry must carry one of them.
QStringList kunciEntri(const QList<nav::EntriNav> &entri)
{
    QStringList hasil;
    for (const nav::EntriNav &e : entri)
        hasil.append(e.hal ? hal::kunci(*e.hal) : QStringLiteral("grup:") + grup::kunci(*e.grup));
    return hasil;
}

// A leave guard that refuses without suspending. Because the answer is there at once, letting the
// event loop settle is enough to show that a page was not left.
QCoro::Task<bool> tolak()
{
    co_return false;
}

// Whether a control can be seen: shown, and not cut away by the parts around it.
bool tampak(const QWidget *w)
{
    // A null pointer gives false instead of a crash, so a retrying check can call this while the
    // button does not exist yet. isVisible alone would not do: it stays true for a button that its
    // parent clips to nothing, which is the case railSetinggiMenu looks for.
    return w && w->isVisible() && !w->visibleRegion().isEmpty();
}

// Dialogs that are already closing are passed over, since they remain children of the window until
// they are deleted. Without that, waiting for "no dialog" after a click would also wait for the
// deletion, and a lookup could return the old dialog in place of the new one.
DialogMotion *dialogDi(QWidget *jendela)
{
    for (DialogMotion *d : jendela->findChildren<DialogMotion *>())
        if (!d->menutup())
            return d;
    return nullptr;
}

} // namespace

// Keeps the shell under test in one owning pointer, so the pointers the cases get from buka are
// borrowed and end with shell.reset() or the next buka. railSetinggiMenu is the exception: its
// shell belongs to the window it is placed in.
class ShellTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;

    // A shell around an empty home page, shown at the given size, its job title fetched.
    ShellHost *buka(const UserSession &s, QSize ukuran = {1280, 800})
    {
        // The new shell is built before the assignment destroys the previous one, so the two
        // overlap for a moment. A case that needs the old shell to live on must move it out of the
        // member first, as the chat case does.
        shell = std::make_unique<ShellHost>(s, halamanPalsu(KonteksHal{s, Hal::beranda, std::nullopt}));
        shell->resize(ukuran);
        shell->show();
        // A window that does not appear in time gives null, not a failed check, because a helper
        // that returns a value cannot use QVERIFY. The caller therefore has to test the result
        // before using it.
        if (!QTest::qWaitForWindowExposed(shell.get()))
            return nullptr;
        // The shell's own requests: the same job-title request, shared, and the role settings.
        tunggu(InfoAkun::jabatan(s));
        // The role settings load separately from the job title and can change the menus too.
        // Waiting here keeps a late load from rebuilding the shell in the middle of a case.
        if (!QTest::qWaitFor([] { return !PengaturanPeranStore::sedangMuat(); }))
            return nullptr;
        // Lets work that is already queued run out, so a case starts from a settled shell.
        // bangunUlangDigabung counts rebuilds and would otherwise count leftovers from the
        // opening.
        uji::tenang();
        return shell.get();
    }

private slots:
    // Settings for the whole run, made once. With a duration of zero the dialogs close without a
    // real animation, which keeps the many waits for a closed dialog short. The functions return
    // references, so assigning to the call changes the stored value.
    void initTestCase()
    {
        pasang();
        uji::pasangTokenMemori();
        DialogMotion::durasiMs() = 0;
        NavAtas::tundaMs() = 80;
    }

    // Qt Test runs this before each data row as well as before each plain case, so a row starts
    // with a full page registry and no stored token, whatever the row before it did.
    void init()
    {
        siapkan();
        daftarkanSemua();
        uji::tokenMemori().token.reset();
        // Put back here because keluarSetelahSesiDihapus lowers the limit to 100 ms; left that
        // low, later sign-outs would give up early on their activity entry.
        shell::batasCatatKeluarMs() = 5000;
    }

    // Runs even when a case stopped at a failed check, so a shell cannot leak into the next case.
    // The shell goes first, while the environment it was using is still in place.
    void cleanup()
    {
        shell.reset();
        bereskan();
    }

    // Each row gives one input and two expected spellings: one for a job title label and one for
    // general capitalisation. In these rows the label writes words of up to three letters in
    // capitals and longer ones with a leading capital, so "adm kpr" becomes "ADM KPR" but "KEPALA
    // KASIR" becomes "Kepala Kasir".
    void teksJabatanDanNama_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("kapital");
        QTest::newRow("kata panjang") << "KEPALA KASIR"
                                      << "Kepala Kasir"
                                      << "Kepala Kasir";
        QTest::newRow("kata pendek") << "adm kpr"
                                     << "ADM KPR"
                                     << "Adm Kpr";
        // Blanks are where the two functions part most clearly. The label trims the ends and joins
        // inner runs into one blank, while judulKapital changes letters and leaves the seven
        // blanks where they were.
        QTest::newRow("blank berlebih") << "  mgr   finance "
                                        << "MGR Finance"
                                        << "  Mgr   Finance ";
        QTest::newRow("it") << "it"
                            << "IT"
                            << "It";
        // Empty text stays empty in both, so a user without a title gets no placeholder from these
        // functions.
        QTest::newRow("kosong") << ""
                                << ""
                                << "";
        QTest::newRow("nama proyek") << "GRAND CITY blok A"
                                     << "Grand City Blok A"
                                     << "Grand City Blok A";
    }
    void teksJabatanDanNama()
    {
        QFETCH(QString, masuk);
        QFETCH(QString, jabatan);
        QFETCH(QString, kapital);
        QCOMPARE(shell::labelJabatan(masuk), jabatan);
        QCOMPARE(judulKapital(masuk), kapital);
    }

    // A row holds a job title and the four views of its menu: the rail's pages, the tabs of the
    // top bar, the section headings of the drawer and the admin pages. The order in the lists
    // counts, since whole lists are compared.
    void menuTiapPeran_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QStringList>("rail");
        QTest::addColumn<QStringList>("nav");
        QTest::addColumn<QStringList>("laci");
        QTest::addColumn<QStringList>("admin");
        const QStringList tanpaAdmin;
        QTest::newRow("kasir") << "KASIR"
                               << QStringList{"beranda", "penjualan",    "booking",     "bookingFee", "bayar",
                                              "titipan", "kwitansiLain", "rekapHarian", "masterData"}
                               << QStringList{"beranda", "grup:penjualan", "grup:master"}
                               << QStringList{"PENJUALAN · URUTAN KERJA", "MASTER DATA"} << tanpaAdmin;
        // Two sales pages, booking and kontrak, are enough to fold into the sales tab, while kpr
        // stands as a tab of its own.
        QTest::newRow("admin kpr") << "ADMIN KPR" << QStringList{"beranda", "booking", "kontrak", "kpr"}
                                   << QStringList{"beranda", "grup:penjualan", "kpr"}
                                   << QStringList{"PENJUALAN · URUTAN KERJA", "PROSES UNIT"} << tanpaAdmin;
        // One page of a group is a plain tab; master pages always make the master tab.
        QTest::newRow("marketing") << "MARKETING" << QStringList{"beranda", "booking", "kpr", "masterData"}
                                   << QStringList{"beranda", "booking", "kpr", "grup:master"}
                                   << QStringList{"PENJUALAN · URUTAN KERJA", "PROSES UNIT", "MASTER DATA"}
                                   << tanpaAdmin;
        // The drawer's sections and the tabs do not group alike. kpr, legal and teknik share the
        // heading "PROSES UNIT" in the drawer but remain three separate tabs; laporan, mikro and
        // rekap share both a heading and a tab. Eleven rail pages end up as seven tabs.
        QTest::newRow("manajer") << "PROJECT MANAGER"
                                 << QStringList{"beranda", "booking", "kontrak", "rekapHarian", "kpr",       "legal",
                                                "teknik",  "laporan", "mikro",   "rekap",       "masterData"}
                                 << QStringList{"beranda", "grup:penjualan", "kpr",        "legal",
                                                "teknik",  "grup:laporan",   "grup:master"}
                                 << QStringList{"PENJUALAN · URUTAN KERJA", "PROSES UNIT", "LAPORAN", "MASTER DATA"}
                                 << tanpaAdmin;
        // Without a title the user still gets the home page and booking. This is also the menu a
        // shell can show before the title has arrived, which matters in railSetinggiMenu.
        QTest::newRow("tanpa jabatan") << "" << QStringList{"beranda", "booking"} << QStringList{"beranda", "booking"}
                                       << QStringList{"PENJUALAN · URUTAN KERJA"} << tanpaAdmin;
        // "IT" (in any spelling) is the full role, and the admin pages come with it.
        QTest::newRow("it") << " i.t. "
                            << QStringList{"beranda", "penjualan",    "booking",     "bookingFee", "kontrak",   "bayar",
                                           "titipan", "kwitansiLain", "rekapHarian", "pembatalan", "kpr",       "legal",
                                           "teknik",  "laporan",      "mikro",       "rekap",      "masterData"}
                            << QStringList{"beranda", "grup:penjualan", "kpr",        "legal",
                                           "teknik",  "grup:laporan",   "grup:master"}
                            << QStringList{"PENJUALAN · URUTAN KERJA", "PROSES UNIT", "LAPORAN", "MASTER DATA", "ADMIN"}
                            << QStringList{"atur", "log", "alarm", "reminderWa"};
        // The full role needs the whole title to be "IT". A title that merely begins with it falls
        // back to the same small menu as an empty one, and gets no admin pages.
        QTest::newRow("it support") << "IT Support" << QStringList{"beranda", "booking"}
                                    << QStringList{"beranda", "booking"} << QStringList{"PENJUALAN · URUTAN KERJA"}
                                    << tanpaAdmin;
    }
    void menuTiapPeran()
    {
        QFETCH(QString, judul);
        QFETCH(QStringList, rail);
        QFETCH(QStringList, nav);
        QFETCH(QStringList, laci);
        QFETCH(QStringList, admin);
        jabatan(judul);
        // The row's tag makes the token different for each row, for example "t.menu.kasir", so
        // nothing kept per session can pass from one title to the next.
        const UserSession s = sesi(QStringLiteral("t.menu.") + QString::fromLatin1(QTest::currentDataTag()));
        ShellHost *sh = buka(s);
        QVERIFY(sh);
        // The title arrives from the server, so the rail is awaited. The tabs and the drawer are
        // then compared without waiting, which requires them to have changed in the same rebuild.
        QTRY_COMPARE(kunci(sh->rail()->halamanMenu()), rail);
        QCOMPARE(kunciEntri(sh->barAtas()->nav()->entri()), nav);
        QCOMPARE(sh->laci()->judulBagian(), laci);
        // Admin pages are not part of halamanMenu, so they are found by asking the rail for a
        // button per admin page. The result follows the order of hal::admin().
        QStringList adaAdmin;
        for (Hal h : hal::admin())
            if (sh->rail()->tombol(h))
                adaAdmin.append(hal::kunci(h));
        QCOMPARE(adaAdmin, admin);
        QVERIFY(sh->rail()->tombolKeluar());
        // Only the guide hook brings the guide buttons.
        QVERIFY(!sh->rail()->tombolPanduan());
        QVERIFY(!sh->barAtas()->tombolPanduan()->isVisible());
    }

    void halamanTakTerdaftarTidakTampil()
    {
        // Without the master-data hub the master pages cannot be reached: no master tab at all.
        RegistriHal::kosongkan();
        // penjualan, bayar and masterData belong to the cashier's nine pages, so six remain. atur
        // is not in that menu; leaving it out takes the settings away from the account menu and
        // the top bar.
        daftarkanSemua({Hal::bayar, Hal::masterData, Hal::penjualan, Hal::atur});
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.daftar")));
        QVERIFY(sh);
        QTRY_COMPARE(kunci(sh->rail()->halamanMenu()),
                     (QStringList{"beranda", "booking", "bookingFee", "titipan", "kwitansiLain", "rekapHarian"}));
        // Five sales pages are left and still form a group, while the master tab goes with its hub
        // even though the other master pages remain registered.
        QCOMPARE(kunciEntri(sh->barAtas()->nav()->entri()), (QStringList{"beranda", "grup:penjualan"}));
        QVERIFY(!sh->laci()->item(Hal::bayar));
        QVERIFY(!sh->laci()->item(Hal::masterData));
        QVERIFY(sh->laci()->item(Hal::titipan));
        // Step numbers count the pages that are really there. With penjualan missing, booking
        // becomes step 1; in the full sales menu of menuGrupPenjualanBernomor step 1 is penjualan.
        QCOMPARE(sh->laci()->item(Hal::booking)->isi().nomor, std::optional<int>(1));
        // The account menu offers no settings while the settings dialog is not there.
        QCOMPARE(sh->barAtas()->akun()->nilaiMenu(), (QStringList{"profil", "keluar"}));
        QVERIFY(!sh->barAtas()->tombolPengaturan()->isVisible());
    }

    void menuGrupPenjualanBernomor()
    {
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.grup")));
        QVERIFY(sh);
        NavAtas *nav = sh->barAtas()->nav();
        // value(1) gives an empty string while the list is still too short, so the check can
        // simply try again; at(1) would stop the program on an assertion.
        QTRY_COMPARE(kunciEntri(nav->entri()).value(1), QStringLiteral("grup:penjualan"));
        QVERIFY(nav->bukaMenu(1));
        QVERIFY(!nav->bukaMenu(2)); // the master tab opens the hub, not a menu
        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->rectEntri(1).center());
        MenuPil *m = MenuPil::terbuka(sh);
        QVERIFY(m);
        // The menu begins with a heading, which carries no value and so does not show up in
        // nilai(). It shifts the pages by one: penjualan is at index 1, booking at 2 and
        // bookingFee at 3, which makes index and step number equal here.
        QCOMPARE(m->entri().front().label, QStringLiteral("URUTAN KERJA PENJUALAN"));
        QCOMPARE(m->nilai(), (QStringList{"penjualan", "booking", "bookingFee", "bayar", "titipan", "kwitansiLain",
                                          "rekapHarian"}));
        QCOMPARE(m->entri().at(1).nomor, std::optional<int>(1));
        QCOMPARE(m->entri().at(1).label, QStringLiteral("Input Penjualan"));
        QCOMPARE(m->entri().at(3).nomor, std::optional<int>(3));
        // Choices are made by value and not by index, so the heading does not matter here. False
        // would mean that no such choice could be made.
        QVERIFY(m->pilih(QStringLiteral("booking")));
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::booking));
        // The group's tab is the active one, and its menu marks the open page.
        QCOMPARE(nav->indeksAktif(), 1);
        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->rectEntri(1).center());
        m = MenuPil::terbuka(sh);
        QVERIFY(m);
        QVERIFY(m->entri().at(2).pilih);
        QVERIFY(!m->entri().at(1).pilih);
        m->tutup();
    }

    void pindahHalaman()
    {
        jabatan(QStringLiteral("PROJECT MANAGER"));
        // The choice is stored under the company and the user name, and has to exist before the
        // page is built: the fake page takes its project at construction, and "P7" is read back
        // from it below.
        ProyekPilihan::simpan(QStringLiteral("KRS"), QStringLiteral("sari"), QStringLiteral("P7"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.pindah")));
        QVERIFY(sh);
        QWidget *beranda = sh->beranda();
        // The button for kontrak exists only after the title has arrived, so the case must wait
        // for it before it can click.
        QTRY_VERIFY(sh->rail()->tombol(Hal::kontrak));
        QCOMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::beranda));
        QVERIFY(sh->rail()->tombol(Hal::beranda)->aktif());
        // The open page's own button is both lit and inert. These are two separate states, as the
        // master page further down shows: there the button is lit but can still be pressed.
        QVERIFY(sh->rail()->tombol(Hal::beranda)->inert());

        QTest::mouseClick(sh->rail()->tombol(Hal::kontrak), Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kontrak));
        // The home page stays at the bottom of the list and the opened page lies above it, so 2 is
        // the normal size away from home.
        QCOMPARE(sh->halaman().size(), 2);
        QCOMPARE(sh->halaman().back()->property("proyek").toString(), QStringLiteral("P7"));
        QTRY_VERIFY(sh->rail()->tombol(Hal::kontrak)->aktif());
        QVERIFY(sh->rail()->tombol(Hal::kontrak)->inert());
        QVERIFY(!sh->rail()->tombol(Hal::beranda)->aktif());
        QCOMPARE(sh->barPonsel()->judul()->teks(), QStringLiteral("Kontrak"));

        // Another page replaces the open one above the home page (here from inside a page).
        shell::bukaHal(sh->halaman().back(), Hal::booking);
        QCOMPARE(sh->halaman().size(), 2);
        QCOMPARE(sh->halaman().back()->objectName(), QStringLiteral("konten.booking"));
        // A page pushed over it, then "Beranda" returns to the home page in one step.
        sh->dorong(halamanPalsu(KonteksHal{sh->session(), Hal::legal, std::nullopt}));
        QCOMPARE(sh->halaman().size(), 3);
        QTest::mouseClick(sh->rail()->tombol(Hal::beranda), Qt::LeftButton);
        QTRY_COMPARE(sh->halaman().size(), 1);
        // Compares the widget itself, not its type: going home must uncover the page that was
        // there from the start, not build another one that has lost its state.
        QCOMPARE(sh->halaman().front(), beranda);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::beranda));
        // The frames are kept beside the pages and have to shrink with them; a frame left over
        // from legal or booking would show up here.
        QCOMPARE(sh->bingkai().size(), 1);
        // "Beranda" on the home page changes nothing.
        tunggu(sh->ke(nullptr, Hal::beranda));
        QCOMPARE(sh->halaman(), QList<QWidget *>{beranda});

        // A master page lights the master tab and the rail's "Master Data"; both still open the hub.
        tunggu(sh->ke(nullptr, Hal::unit));
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::unit));
        NavAtas *nav = sh->barAtas()->nav();
        // The master tab is the last one, so its index is the number of entries less one: 6 for
        // the manager's seven tabs.
        QTRY_COMPARE(nav->indeksAktif(), int(nav->entri().size()) - 1);
        QVERIFY(sh->rail()->tombol(Hal::masterData)->aktif());
        QVERIFY(!sh->rail()->tombol(Hal::masterData)->inert());
        // The drawer marks only the exact page. On unit its "Master Data" item stays unmarked
        // although the rail's button is lit, and it becomes marked once the hub itself is open.
        QVERIFY(!sh->laci()->item(Hal::masterData)->isi().pilih);
        QTest::mouseClick(sh->rail()->tombol(Hal::masterData), Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::masterData));
        QTRY_VERIFY(sh->laci()->item(Hal::masterData)->isi().pilih);

        // The back request goes back one page; on the home page the shell does not take it.
        QVERIFY(sh->tanganiKembali());
        QTRY_COMPARE(sh->halaman().size(), 1);
        // False tells the caller that the shell had nothing to go back to, so the request is the
        // caller's to deal with.
        QVERIFY(!sh->tanganiKembali());
    }

    void halamanMenolakDitinggal()
    {
        jabatan(QStringLiteral("ADMIN KPR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.tolak")));
        QVERIFY(sh);
        tunggu(sh->ke(nullptr, Hal::kpr));
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kpr));
        KontenShell *kpr = sh->bingkaiAtas();
        // The guard belongs to the frame around the page. Whoever wants to leave has to await its
        // answer, and here that answer is no.
        kpr->setBolehPindah(tolak);
        NavAtas *nav = sh->barAtas()->nav();
        // Fixes the tab order before indexes are used: 0 is the home page and 2 is kpr.
        QTRY_COMPARE(kunciEntri(nav->entri()), (QStringList{"beranda", "grup:penjualan", "kpr"}));
        QTRY_COMPARE(nav->indeksAktif(), 2);

        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->rectEntri(0).center());
        // The highlight moves at once, the page stays, and the highlight comes back.
        QCOMPARE(nav->tertunda(), std::optional<Hal>(Hal::beranda));
        QCOMPARE(nav->indeksAktif(), 0);
        // The pending page is cleared once the guard has refused, and the active index then falls
        // back from 0 to 2, the tab of the page that is really open.
        QTRY_VERIFY(!nav->tertunda());
        QCOMPARE(nav->indeksAktif(), 2);
        QCOMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kpr));
        QCOMPARE(sh->halaman().size(), 2);
        // The back request and the drawer ask the same guard.
        QVERIFY(sh->tanganiKembali());
        // The guard answers at once and the page list would change at once.
        uji::tenang();
        // True from tanganiKembali means that the shell took the request, not that a page was
        // closed. Both pages are still there because the guard refused.
        QCOMPARE(sh->halaman().size(), 2);
        // An empty function removes the guard. Leaving for the home page then succeeds, which
        // shows that nothing but the guard had been holding the page.
        kpr->setBolehPindah({});
        tunggu(sh->ke(nullptr, Hal::beranda));
        QCOMPARE(sh->halaman().size(), 1);
    }

    void laciDetailBingkai()
    {
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.laci.bingkai")));
        QVERIFY(sh);
        tunggu(sh->ke(nullptr, Hal::booking));
        KontenShell *k = sh->bingkaiAtas();
        auto *detail = new QWidget;
        detail->setMinimumWidth(400);
        k->setLaci(detail);
        QVERIFY(!detail->isVisible());
        k->bukaLaci();
        // The open state changes with the call, while the panel may still be moving, so the state
        // is checked directly and the position is awaited.
        QVERIFY(k->laciTerbuka());
        // QRect::right() is left plus width less one. A panel flush with the frame's right edge
        // therefore ends at width() - 1, not at width().
        QTRY_COMPARE(detail->geometry().right(), k->width() - 1);
        QVERIFY(detail->isVisible());
        // The panel sits on the right and is at least 400 wide, so a point 20 pixels from the left
        // edge meets the barrier and not the panel.
        QTest::mouseClick(k->findChild<QWidget *>(QStringLiteral("tiraiLaci")), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!k->laciTerbuka());
        QTRY_VERIFY(!detail->isVisible());
    }

    void bangunUlangDigabung()
    {
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.gabung")));
        QVERIFY(sh);
        int panduan = 0;
        // The second callback is the one the shell calls by itself when a page opens, so it does
        // the counting. The first has nothing to do here, but the hook's presence is what brings
        // the guide button checked below.
        RegistriHal::aturPanduan({[](QWidget *, const QString &) {},
                                  [&panduan](QWidget *, const QString &, const UserSession &) { ++panduan; }});
        tunggu(sh->ke(nullptr, Hal::booking));
        QTRY_COMPARE(panduan, 1);
        const int sebelum = sh->jumlahBangun();
        KontenShell *k = sh->bingkaiAtas();
        // Each setKembali asks for a rebuild of the bars. Ten requests within one pass of the
        // event loop have to end in a single rebuild.
        for (int i = 0; i < 10; ++i)
            k->setKembali([] {});
        // Waiting for the count shows that the rebuild happens; the second comparison, after the
        // event loop has settled, shows that no further one follows. Neither check is enough
        // alone.
        QTRY_COMPARE(sh->jumlahBangun(), sebelum + 1);
        uji::tenang(); // a second rebuild would be a zero timer too
        QCOMPARE(sh->jumlahBangun(), sebelum + 1);
        // The same page rebuilt starts no second automatic guide; a back action shows its button.
        QCOMPARE(panduan, 1);
        QVERIFY(sh->barAtas()->tombolKembali()->isVisibleTo(sh));
        QVERIFY(sh->barAtas()->tombolPanduan()->isVisibleTo(sh));
        // The same button of the phone bar has two roles. laciDiJendelaSempit finds "Menu" on it;
        // once the page sets a back action it reads "Kembali".
        QCOMPARE(sh->barPonsel()->tombolNav()->toolTip(), QStringLiteral("Kembali"));
    }

    // The rows sit on both sides of three limits. The window is narrow below 720; the tabs are
    // compact while the bar's row is below 1000, and the rest of the bar while it is below 1180.
    void lebarDanSempit_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<bool>("atasSempit");
        QTest::addColumn<bool>("tabRingkas");
        QTest::newRow("719") << 719 << true << true << true;
        QTest::newRow("720") << 720 << false << true << true;
        // The last two limits apply to the bar's row, which is narrower than the window by its
        // left margin. The margin is added back to get a window width, so a row of 999 needs a
        // window of 999 + kTepiKiri.
        QTest::newRow("baris 999") << 999 + BarAtas::kTepiKiri << false << true << true;
        QTest::newRow("baris 1000") << 1000 + BarAtas::kTepiKiri << false << true << false;
        QTest::newRow("baris 1179") << 1179 + BarAtas::kTepiKiri << false << true << false;
        QTest::newRow("baris 1180") << 1180 + BarAtas::kTepiKiri << false << false << false;
    }
    void lebarDanSempit()
    {
        QFETCH(int, lebar);
        QFETCH(bool, sempit);
        QFETCH(bool, atasSempit);
        QFETCH(bool, tabRingkas);
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.lebar")), {1280, 800});
        QVERIFY(sh);
        // The shell opens wide and is resized afterwards, so the rows test the switch of layout in
        // a living shell and not just the layout it is first built with.
        sh->resize(lebar, 800);
        QTRY_COMPARE(sh->sempit(), sempit);
        QCOMPARE(sh->barPonsel()->isVisible(), sempit);
        QCOMPARE(sh->barAtas()->isVisible(), !sempit);
        QCOMPARE(sh->rail()->isVisible(), !sempit);
        // The content starts right below whichever bar is showing. A wrong offset would leave a
        // gap or hide the top of the page behind the bar.
        QCOMPARE(sh->areaKonten()->geometry().top(), sempit ? BarPonsel::kTinggi : BarAtas::kTinggi);
        // The top bar is hidden in a narrow window, so its compact states are not compared; the
        // last two columns of the 719 row go unused.
        if (sempit)
            return;
        QCOMPARE(sh->barAtas()->atasSempit(), atasSempit);
        QCOMPARE(sh->barAtas()->judulLogo()->isVisible(), !atasSempit);
        QCOMPARE(sh->barAtas()->akun()->ringkas(), atasSempit);
        QCOMPARE(sh->barAtas()->nav()->ringkas(), tabRingkas);
    }

    void laciDiJendelaSempit()
    {
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.laci")), {600, 800});
        QVERIFY(sh);
        QVERIFY(sh->sempit());
        // The width follows the window. In a window of 600 the drawer takes 340; one of 280 cannot
        // hold that, so it takes 260 and leaves 20 pixels of barrier to tap.
        QCOMPARE(LaciNav::lebarUntuk(600), 340);
        QCOMPARE(LaciNav::lebarUntuk(280), 260);
        QTRY_VERIFY(sh->laci()->item(Hal::bayar));
        QCOMPARE(sh->barPonsel()->tombolNav()->toolTip(), QStringLiteral("Menu"));
        QTest::mouseClick(sh->barPonsel()->tombolNav(), Qt::LeftButton);
        QVERIFY(sh->laci()->terbuka());
        QTRY_VERIFY(sh->laci()->item(Hal::bayar)->isVisible());
        QCOMPARE(sh->laci()->findChild<TeksTema *>(QStringLiteral("laci.jabatan"))->teks(),
                 QStringLiteral("Kasir · KRS"));
        QTest::mouseClick(sh->laci()->item(Hal::bayar), Qt::LeftButton);
        // The drawer counts as closed from the moment of the choice, but it stays visible until it
        // has slid away; that is why isVisible is awaited further down.
        QVERIFY(!sh->laci()->terbuka());
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::bayar));
        QTRY_COMPARE(sh->barPonsel()->judul()->teks(), QStringLiteral("Pembayaran"));
        QTRY_VERIFY(sh->laci()->item(Hal::bayar)->isi().pilih);
        QTRY_VERIFY(!sh->laci()->isVisible());
        // A tap on the barrier closes the drawer.
        sh->laci()->buka();
        // The drawer covers the left 340 of the 600 pixels, so x = 580 is on the barrier.
        QTest::mouseClick(sh->laci(), Qt::LeftButton, {}, QPoint(580, 400));
        QVERIFY(!sh->laci()->terbuka());
        // Widening the window closes it and brings the rail.
        sh->laci()->buka();
        // 900 lies above the limit of 720, so the shell changes to the wide layout, where the rail
        // takes the drawer's place.
        sh->resize(900, 800);
        QVERIFY(!sh->laci()->terbuka());
        QVERIFY(sh->rail()->isVisible());
    }

    // The menu pill is as tall as its buttons when the shell is made inside the window already
    // shown (as after signing out and in again), also when its first menu is its last one.
    void railSetinggiMenu_data()
    {
        QTest::addColumn<QString>("judul");
        // With three pages registered, this title gets the home page and booking, the same two as
        // a user without a title. The menu does not change when the title arrives, so no later
        // rebuild can correct a wrong height.
        QTest::newRow("admin kpr") << QStringLiteral("ADMIN KPR");
        // Here penjualan is added when the title arrives, so the pill has to grow from two buttons
        // to three.
        QTest::newRow("kasir") << QStringLiteral("KASIR");
    }
    void railSetinggiMenu()
    {
        QFETCH(QString, judul);
        RegistriHal::kosongkan();
        for (Hal h : {Hal::beranda, Hal::penjualan, Hal::booking})
            RegistriHal::daftarkan(h, halamanPalsu);
        jabatan(judul);
        QWidget jendela;
        auto *tata = new QVBoxLayout(&jendela);
        tata->setContentsMargins(0, 0, 0, 0);
        jendela.resize(1280, 800);
        // The window must be on screen before the shell is created inside it. Creating the shell
        // first would test the ordinary opening, which the other cases already go through.
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        const UserSession s = sesi(QStringLiteral("t.rail.") + QString::fromLatin1(QTest::currentDataTag()));
        // The window is the parent and deletes the shell when it goes out of scope. The shell must
        // not be put into the member as well, or it would be deleted twice.
        auto *sh = new ShellHost(s, halamanPalsu(KonteksHal{s, Hal::beranda, std::nullopt}), &jendela);
        tata->addWidget(sh);
        sh->show();
        tunggu(InfoAkun::jabatan(s));
        QTRY_COMPARE(sh->rail()->halamanMenu().size(), judul == u"KASIR" ? 3 : 2);
        // The button is looked up anew on each try, and a button that exists but is cut off by a
        // pill that is too short fails, with the page's key in the message.
        for (Hal h : sh->rail()->halamanMenu())
            QTRY_VERIFY2(tampak(sh->rail()->tombol(h)), qPrintable(hal::kunci(h)));
    }

    // A row sets the title, whether the settings hook exists, the values expected in the menu and
    // the one to choose. An empty choice stands for closing the menu without choosing.
    void menuAkun_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<bool>("pengaturan");
        QTest::addColumn<QStringList>("nilai");
        QTest::addColumn<QString>("pilih");
        QTest::newRow("profil") << "KASIR" << false << QStringList{"profil", "keluar"} << "profil";
        QTest::newRow("keluar") << "KASIR" << false << QStringList{"profil", "keluar"} << "keluar";
        QTest::newRow("pengaturan") << "KASIR" << true << QStringList{"profil", "pengaturan", "keluar"} << "pengaturan";
        QTest::newRow("it") << "IT" << false << QStringList{"profil", "peran", "log", "alarm", "wa", "keluar"} << "log";
        QTest::newRow("di luar menu") << "KASIR" << false << QStringList{"profil", "keluar"} << "";
    }
    void menuAkun()
    {
        QFETCH(QString, judul);
        QFETCH(bool, pengaturan);
        QFETCH(QStringList, nilai);
        QFETCH(QString, pilih);
        int dibuka = 0;
        // Registered before the shell is built, so that the first menu can already offer
        // "pengaturan". The counter shows that the choice reaches the hook exactly once.
        if (pengaturan)
            RegistriHal::aturPengaturan([&dibuka](QWidget *) { ++dibuka; });
        jabatan(judul);
        ShellHost *sh = buka(sesi(QStringLiteral("t.akun.") + QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(sh);
        PilAkun *akun = sh->barAtas()->akun();
        // The second line of the pill is empty of the title until the server has answered, so this
        // wait also ensures that the menu belongs to the right role.
        QTRY_COMPARE(akun->baris2(), shell::labelJabatan(judul) + QStringLiteral(" · KRS"));
        QCOMPARE(akun->baris1(), QStringLiteral("Sari Dewi"));
        QCOMPARE(akun->toolTip(), QStringLiteral("Akun"));
        QTest::mouseClick(akun, Qt::LeftButton);
        MenuPil *m = MenuPil::terbuka(sh);
        QVERIFY(m);
        QCOMPARE(m->nilai(), nilai);
        QCOMPARE(m->entri().back().label, QStringLiteral("Keluar"));
        QVERIFY(m->entri().back().bahaya);
        if (pilih.isEmpty()) {
            // A press outside the menu closes it without a choice.
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, 700));
            QVERIFY(!MenuPil::terbuka(sh));
            QCOMPARE(sh->halaman().size(), 1);
            QVERIFY(!dialogDi(sh));
            return;
        }
        QVERIFY(m->pilih(pilih));
        QVERIFY(!MenuPil::terbuka(sh));
        // The menu closes in all cases, but the choices lead to different things: a profile
        // dialog, a question before signing out, a call of the hook, or a page. The page values
        // are keys that hal::dariKunci can read.
        if (pilih == u"profil") {
            QTRY_VERIFY(sh->findChild<DialogProfil *>());
        } else if (pilih == u"keluar") {
            QTRY_VERIFY(dialogDi(sh));
            QVERIFY(dialogDi(sh)->findChild<QWidget *>(QStringLiteral("dialogKeluar")));
        } else if (pilih == u"pengaturan") {
            QCOMPARE(dibuka, 1);
        } else {
            QTRY_COMPARE(sh->halamanSekarang(), hal::dariKunci(pilih));
            QTRY_VERIFY(sh->rail()->tombol(*hal::dariKunci(pilih))->aktif());
        }
    }

    void dialogProfil_data()
    {
        QTest::addColumn<QByteArray>("proyek");
        QTest::addColumn<QString>("perusahaan");
        QTest::addColumn<QString>("akses");
        // The server sends TAMAN INDAH first, and the dialog shows Grand City first, so the list
        // is put in order before it is shown. The names go through the same capitalisation as in
        // teksJabatanDanNama, one per line.
        QTest::newRow("dua proyek") << QByteArray(
                                           R"({"status":true,"daftarProyek":[{"prj_id":"2","prj_nm":"TAMAN INDAH"},)"
                                           R"({"prj_id":"1","prj_nm":"GRAND CITY blok A"}]})")
                                    << "PT Karya Sentosa"
                                    << "Grand City Blok A\nTaman Indah";
        // An empty list is a valid answer and has its own text. The empty company name in the same
        // row makes the company line fall back to the bare code "KRS".
        QTest::newRow("tanpa proyek tanpa nama perusahaan") << QByteArray(R"({"status":true,"daftarProyek":[]})") << ""
                                                            << "Belum ada akses";
        // A refused request must not look like a user without access, so it has a different text
        // from the empty list.
        QTest::newRow("gagal") << QByteArray(R"({"status":false,"message":"Server sibuk"})") << "PT Karya Sentosa"
                               << "Tidak dapat dimuat";
    }
    void dialogProfil()
    {
        QFETCH(QByteArray, proyek);
        QFETCH(QString, perusahaan);
        QFETCH(QString, akses);
        jabatan(QStringLiteral("kepala KASIR"));
        server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(proyek));
        // The version is remembered after it has been read once, so a new source takes effect only
        // together with lupakanVersi, here and below.
        LogAktivitas::aturSumberVersi([] { return QStringLiteral("1.4.0+12"); });
        LogAktivitas::lupakanVersi();
        UserSession s = sesi(QStringLiteral("t.profil.") + QString::fromLatin1(QTest::currentDataTag()));
        s.perusahaan = perusahaan;
        ShellHost *sh = buka(s);
        QVERIFY(sh);
        QTest::mouseClick(sh->barAtas()->tombolProfil(), Qt::LeftButton);
        DialogProfil *d = nullptr;
        // The dialog appears from the event loop, so the lookup is repeated and its last result
        // kept in d. The inner parentheses make the assignment a single, intended condition.
        QTRY_VERIFY((d = sh->findChild<DialogProfil *>()));
        // The title is shown as the server spells it, "kepala KASIR", and not in the form
        // labelJabatan would give it.
        QCOMPARE(d->nilai(QStringLiteral("Jabatan")), std::optional<QString>(QStringLiteral("kepala KASIR")));
        QCOMPARE(d->nilai(QStringLiteral("Role Akses")), std::optional<QString>(QStringLiteral("Kasir")));
        QCOMPARE(d->nilai(QStringLiteral("Perusahaan")),
                 std::optional<QString>(perusahaan.isEmpty() ? QStringLiteral("KRS") : perusahaan + " · KRS"));
        QTRY_COMPARE(d->nilai(QStringLiteral("Akses Proyek")), std::optional<QString>(akses));
        QCOMPARE(d->nilai(QStringLiteral("Versi Aplikasi")), std::optional<QString>(QStringLiteral("v1.4.0+12")));
        QCOMPARE(d->findChild<TeksTema *>(QStringLiteral("profil.user"))->teks(), QStringLiteral("@sari"));
        QTest::mouseClick(d->findChild<IkonBulat *>(QStringLiteral("tutup")), Qt::LeftButton);
        // The first dialog must be gone before the second is opened, or findChild could return the
        // old one and the checks below would read its rows.
        QTRY_VERIFY(!sh->findChild<DialogProfil *>());
        // Without a version the row is left out.
        LogAktivitas::aturSumberVersi([]() -> QString { throw std::runtime_error("tanpa versi"); });
        LogAktivitas::lupakanVersi();
        sh->profil(sh);
        QTRY_VERIFY((d = sh->findChild<DialogProfil *>()));
        // A row that was left out gives an empty optional, unlike a row with empty text. The
        // access row checked next shows that a version source that throws does not take the rest
        // of the dialog with it.
        QVERIFY(!d->nilai(QStringLiteral("Versi Aplikasi")));
        QVERIFY(d->nilai(QStringLiteral("Akses Proyek")));
        // The source is shared by the process, so one that works is put back; otherwise later
        // cases would run with the one that throws.
        LogAktivitas::aturSumberVersi([] { return QStringLiteral("0.1.0+1"); });
        LogAktivitas::lupakanVersi();
    }

    void keluarSetelahSesiDihapus()
    {
        jabatan(QStringLiteral("KASIR"));
        const UserSession s = sesi(QStringLiteral("t.keluar"));
        // The stored session and the token are planted by hand, since no sign-in takes place here.
        // Without them the later checks that both are gone would pass without proving anything.
        preferensi().setValue("session", QStringLiteral(R"({"username":"sari","idKaryawan":"17","company":"KRS"})"));
        uji::tokenMemori().token = s.token;
        ShellHost *sh = buka(s);
        QVERIFY(sh);
        // The saved title has to be there first, so that finding it empty after the sign-out means
        // it was removed.
        QTRY_VERIFY(InfoAkun::jabatanTersimpan(s) == u"KASIR");
        bool sesiMasihAda = true;
        int keluar = 0;
        // The slot records the storage at the moment of the signal. Checking after the wait would
        // miss a shell that announces the sign-out first and clears the session later, when the
        // sign-in screen may already be reading it.
        connect(sh, &ShellHost::keluar, this, [&] {
            ++keluar;
            sesiMasihAda = uji::tokenMemori().token.has_value() || preferensi().contains("session");
        });

        // "Batal" and a tap on the barrier leave the user signed in.
        QTest::mouseClick(sh->rail()->tombolKeluar(), Qt::LeftButton);
        DialogMotion *d = dialogDi(sh);
        QVERIFY(d);
        QTest::mouseClick(d->findChild<Tombol *>(QStringLiteral("batal")), Qt::LeftButton);
        QTRY_VERIFY(!dialogDi(sh));
        QTest::mouseClick(sh->rail()->tombolKeluar(), Qt::LeftButton);
        QVERIFY((d = dialogDi(sh)));
        // The dialog widget covers the window around its card, so a click near its corner is a tap
        // on the barrier.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!dialogDi(sh));
        // A sign-out would have sent its activity entry once the dialog answered.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah("/api/log/KRS"), 0);
        QCOMPARE(keluar, 0);
        QVERIFY(uji::tokenMemori().token);

        // A page that refuses to be left keeps the user signed in too.
        tunggu(sh->ke(nullptr, Hal::booking));
        // The question is answered with yes this time, so it is the page's guard, asked after the
        // dialog, that stops the sign-out. No activity entry may be sent before that guard has
        // agreed.
        sh->bingkaiAtas()->setBolehPindah(tolak);
        sh->keluarAkun(sh);
        QVERIFY((d = dialogDi(sh)));
        QTest::mouseClick(d->findChild<Tombol *>(QStringLiteral("keluar")), Qt::LeftButton);
        QTRY_VERIFY(!dialogDi(sh));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah("/api/log/KRS"), 0);
        QCOMPARE(keluar, 0);
        sh->bingkaiAtas()->setBolehPindah({});

        // The activity log may be slow: sign-out waits for it only so long.
        BerandaUji::_tanamUji(QStringLiteral("KRS|11|x"));
        LaporanUji::_tanamUji(QStringLiteral("KRS|11"));
        // Progress, alarm state and both memos are filled first, so that finding them empty
        // afterwards is the work of the sign-out.
        TugasHariIni::progres = TugasHariIni::Pasangan(2, 4);
        AlarmTim::status = StatusAlarmTim{};
        auto notice = std::make_shared<NoticePalsu>();
        AlarmLatar::aturPlatform(notice);
        // The three times belong together: the shell waits 100 ms, the check allows 2000 ms and
        // the server answers after 3000 ms. The signal can come in time only if the shell gives up
        // waiting for the entry.
        shell::batasCatatKeluarMs() = 100;
        server.jawab("/api/log/KRS", JawabanUji::json("{}").ditunda(3000));
        sh->keluarAkun(sh);
        QVERIFY((d = dialogDi(sh)));
        QTest::mouseClick(d->findChild<Tombol *>(QStringLiteral("keluar")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(keluar, 1, 2000);
        QVERIFY(!sesiMasihAda);
        QVERIFY(InfoAkun::jabatanTersimpan(s).isEmpty());
        QVERIFY(BerandaUji::_kunciUji().isEmpty());
        QVERIFY(LaporanUji::_kunciUji().isEmpty());
        // Today's progress of this user is not the next user's, nor is the alarm state; the
        // background notices close.
        QVERIFY(!TugasHariIni::siap());
        QVERIFY(!AlarmTim::status.value());
        // Closing the notices is a coroutine that the shell may start without waiting for it, so
        // the count is awaited. The fake is taken out afterwards because the platform object is
        // shared.
        QTRY_COMPARE(notice->tutup, 1);
        AlarmLatar::aturPlatform(nullptr);
        // Giving up the wait must not cancel the entry: the server still receives it, and once
        // only, although this case asked to sign out several times.
        QTRY_COMPARE(server.jumlah("/api/log/KRS"), 1);
        QByteArray log;
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.path == "/api/log/KRS")
                log = r.body;
        QVERIFY(log.contains(R"("aksi":"logout")"));
        QVERIFY(log.contains(R"("detail":"Keluar dari aplikasi")"));
    }

    // A page (or a window over it, such as the onboarding dialog) signs out through the shell
    // above it: the same question, then the shell's sign-out; without a shell nothing happens.
    void keluarDariHalaman()
    {
        jabatan(QStringLiteral("KASIR"));
        const UserSession s = sesi(QStringLiteral("t.keluar.halaman"));
        uji::tokenMemori().token = s.token;
        ShellHost *sh = buka(s);
        QVERIFY(sh);
        int keluar = 0;
        connect(sh, &ShellHost::keluar, this, [&] { ++keluar; });
        // A widget with no shell above it. This call and the one with null must both return
        // without opening a question.
        QWidget lepas;
        shell::keluarDari(&lepas);
        shell::keluarDari(nullptr);
        QVERIFY(!dialogDi(sh));
        // Starts from a widget deep inside the page, so the shell has to be found by going up
        // through the parents.
        QWidget *isi = sh->findChild<QWidget *>(QStringLiteral("isi.beranda"));
        QVERIFY(isi);
        shell::keluarDari(isi);
        DialogMotion *d = dialogDi(sh);
        QVERIFY(d);
        QVERIFY(d->findChild<QWidget *>(QStringLiteral("dialogKeluar")));
        QTest::mouseClick(d->findChild<Tombol *>(QStringLiteral("keluar")), Qt::LeftButton);
        QTRY_COMPARE(keluar, 1);
        QVERIFY(!uji::tokenMemori().token);
    }

    void tokenDitolakSekaliPerToken()
    {
        jabatan(QStringLiteral("KASIR"));
        const UserSession s = sesi(QStringLiteral("t.tolak.satu"));
        uji::tokenMemori().token = s.token;
        // Only the presence of the key is checked, so an empty object is enough as content.
        preferensi().setValue("session", QStringLiteral("{}"));
        ShellHost *sh = buka(s);
        QVERIFY(sh);
        QVERIFY(adaPenanganSesiBerakhir());
        // This is the path that fetchJenisTitipan reads. The answer stays in place to the end of
        // the case, so the second session further down is refused by it too.
        server.jawab("/api/Ctrl_11000_master/labeltitipan",
                     JawabanUji::dengan(401, R"({"status":false,"message":"Unauthorized"})"));

        // Without the root listening nothing ends, and the token is not remembered.
        KaveraApi api(s);
        // The exception still reaches the caller; ending the session happens beside it and does
        // not replace it.
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(api.fetchJenisTitipan()));
        uji::tenang(); // the refusal's handler starts before the read returns
        QVERIFY(uji::tokenMemori().token);

        // The spy connects to the signal and so acts as the listening root. From here on the same
        // refusal that was ignored above ends the session.
        QSignalSpy habis(sh, &ShellHost::sesiHabis);
        BerandaUji::_tanamUji(QStringLiteral("KRS|11|x"));
        LaporanUji::_tanamUji(QStringLiteral("KRS|11"));
        TugasHariIni::progres = TugasHariIni::Pasangan(1, 4);
        AlarmTim::status = StatusAlarmTim{};
        auto notice = std::make_shared<NoticePalsu>();
        AlarmLatar::aturPlatform(notice);
        PemuatTugas::tampil(QStringLiteral("Memeriksa tugas hari ini…"));
        // Both requests are started before either is awaited, so two refusals of one token are on
        // their way together. A failed check in here returns from the lambda only, not from the
        // case.
        const auto dua = [&] {
            // Two refused requests at the same moment.
            auto a = api.fetchJenisTitipan();
            auto b = api.fetchJenisTitipan();
            QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(a)));
            QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(b)));
        };
        dua();
        // Two refusals, one signal. Announcing both would show the message twice and clear the
        // stored session a second time.
        QTRY_COMPARE(habis.size(), 1);
        QCOMPARE(habis.front().front().toString(),
                 QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi."));
        QVERIFY(!uji::tokenMemori().token);
        QVERIFY(!preferensi().contains("session"));
        QVERIFY(BerandaUji::_kunciUji().isEmpty());
        QVERIFY(LaporanUji::_kunciUji().isEmpty());
        // The session's end leaves no progress and no task loader over the sign-in screen.
        QVERIFY(!TugasHariIni::siap());
        QVERIFY(!PemuatTugas::status.value());
        QVERIFY(!AlarmTim::status.value());
        QTRY_COMPARE(notice->tutup, 1);
        AlarmLatar::aturPlatform(nullptr);
        // The entry is sent once as well, and its text tells a refused token from a sign-out by
        // the user, which writes "Keluar dari aplikasi".
        QTRY_COMPARE(server.jumlah("/api/log/KRS"), 1);
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.path == "/api/log/KRS")
                QVERIFY(r.body.contains(R"x("detail":"Sesi berakhir (token ditolak server)")x"));
        // A later refusal of the same token ends nothing more.
        dua();
        uji::tenang(); // the end of a session is announced from the event loop
        // The count is read after the event loop has settled, so a second announcement that was
        // merely late would still be caught.
        QCOMPARE(habis.size(), 1);

        // The shell goes (the root shows the sign-in screen): its hook goes with it.
        shell.reset();
        // A hook that outlived its shell would call into a deleted object at the next refused
        // request.
        QVERIFY(!adaPenanganSesiBerakhir());
        // After a new sign-in, a refusal of the new token ends the new session.
        const UserSession baru = sesi(QStringLiteral("t.tolak.dua"));
        uji::tokenMemori().token = baru.token;
        sh = buka(baru);
        QVERIFY(sh);
        QSignalSpy habisBaru(sh, &ShellHost::sesiHabis);
        KaveraApi apiBaru(baru);
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(apiBaru.fetchJenisTitipan()));
        QTRY_COMPARE(habisBaru.size(), 1);
        QVERIFY(!uji::tokenMemori().token);
    }

    void tokenDitolakTanpaShell()
    {
        const UserSession s = sesi(QStringLiteral("t.tanpa.shell"));
        uji::tokenMemori().token = s.token;
        {
            jabatan(QStringLiteral("KASIR"));
            ShellHost *sh = buka(s);
            QVERIFY(sh);
            // The spy makes this shell one that would have reacted. What follows therefore depends
            // on the shell being gone, not on a missing listener.
            QSignalSpy habis(sh, &ShellHost::sesiHabis);
            shell.reset();
        }
        server.jawab("/api/Ctrl_11000_master/labeltitipan",
                     JawabanUji::dengan(401, R"({"status":false,"message":"Unauthorized"})"));
        KaveraApi api(s);
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(api.fetchJenisTitipan()));
        uji::tenang();
        QVERIFY(uji::tokenMemori().token);
        // No sign-out entry of this session (an earlier case's entry may still arrive late). The
        // entry's request is made before the handler waits for anything: none is on its way...
        const QByteArray bearer = "Bearer " + s.token.toUtf8();
        // The token belongs to this case alone, so the bearer header separates its requests from a
        // late entry of another case. Requests still open are looked at here and those already
        // received below; checking one side alone could miss an entry.
        for (const QNetworkReply *r : uji::balasanTerbuka(u"/api/log/KRS"))
            QVERIFY(r->request().rawHeader("Authorization") != bearer);
        // ... and none has arrived.
        int dariSesiIni = 0;
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.path == "/api/log/KRS" && r.header("Authorization") == bearer)
                ++dariSesiIni;
        QCOMPARE(dariSesiIni, 0);
    }

    void aliranKabarIkutShell()
    {
        // The news stream needs explicit permission in tests. The permission and the stream's
        // state are shared by the process and are put back at the end of the case.
        Kabar::izinkanUntukUji(true);
        auto aliran = std::make_shared<uji::AliranUji>();
        server.jawab("/api/kabar/KRS", JawabanUji::mengalir(aliran));
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.kabar")));
        QVERIFY(sh);
        // Counts the connections as the server sees them, while Kabar::tersambung is the client's
        // view. Both must agree before the shell is closed.
        QTRY_COMPARE(aliran->terhubung(), 1);
        QTRY_VERIFY(Kabar::tersambung.value());
        shell.reset();
        // The client's state has to change together with the shell, so it is not awaited. The
        // server notices the closed connection a little later, which is why its count is.
        QVERIFY(!Kabar::tersambung.value());
        QTRY_COMPARE(aliran->terhubung(), 0);
        Kabar::pulihkanUntukUji();
        Kabar::izinkanUntukUji(std::nullopt);
    }

    // The chat state goes with the last shell: a shell already replaced by a newer one leaves the
    // newer one's chat alone.
    void chatBersihSaatShellTerakhirTutup()
    {
        jabatan(QStringLiteral("KASIR"));
        QVERIFY(buka(sesi(QStringLiteral("t.chat.lama"))));
        // Moved out of the member so that the next buka does not destroy it. Two shells are then
        // alive, as when a new one replaces the old before the old is deleted.
        std::unique_ptr<ShellHost> lama = std::move(shell);
        QVERIFY(buka(sesi(QStringLiteral("t.chat.baru"))));
        // The chat is opened while both shells exist. Closing the older one must leave it open,
        // and closing the last one must clear both the open state and the chosen room.
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        lama.reset();
        QVERIFY(ChatStore::terbuka.value());
        QCOMPARE(ChatStore::ruangTerbuka.value(), std::optional<QString>(QStringLiteral("semua")));
        shell.reset();
        QVERIFY(!ChatStore::terbuka.value());
        QVERIFY(!ChatStore::ruangTerbuka.value());
    }

    void temaDariRail()
    {
        AppSettings settings;
        jabatan(QStringLiteral("KASIR"));
        ShellHost *sh = buka(sesi(QStringLiteral("t.tema")));
        QVERIFY(sh);
        // Without settings in reach the buttons do nothing.
        QTest::mouseClick(sh->rail()->tombolGelap(), Qt::LeftButton);
        QCOMPARE(settings.mode(), ModeTema::Sistem);
        sh->setSettings(&settings);
        // The theme follows the settings only after this call. The buttons write to the settings,
        // and their lit state comes back through the theme, so it is awaited while the mode itself
        // is not.
        Tema::aktif().ikuti(settings, 0);
        QTest::mouseClick(sh->rail()->tombolGelap(), Qt::LeftButton);
        QCOMPARE(settings.mode(), ModeTema::Gelap);
        QTRY_VERIFY(sh->rail()->tombolGelap()->aktif());
        QVERIFY(!sh->rail()->tombolTerang()->aktif());
        QTest::mouseClick(sh->rail()->tombolTerang(), Qt::LeftButton);
        QCOMPARE(settings.mode(), ModeTema::Terang);
        QTRY_VERIFY(sh->rail()->tombolTerang()->aktif());
        // The active theme is shared by the process, so a fixed light one is applied again at the
        // end instead of leaving whatever the last click chose.
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QString()));
    }
};

// Supplies main with a GUI application and runs the private slots in the order they are declared.
// The moc include has to follow the class, because a Q_OBJECT class defined in a source file gets
// its meta-object code compiled in through it.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
