#include <QObject>
#include <QTest>

#include "lingkungan_shell.h"
#include "screens/chat/panel_chat.h"
#include "services/chat.h"
#include "services/kabar.h"
#include "services/pengaturan_peran.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "shell/tombol_chat.h"
#include "tema_uji.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::halamanPalsu;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

UserSession sesi()
{
    return uji::sesiSari(QStringLiteral("t.chat"), QStringLiteral("Kasir"));
}

// A stand-in panel: the shell's part is only to lay it out and to hand it the attachment action.
RegistriHal::BukaLampiranChat aksiTerakhir;
// Stores the action in aksiTerakhir, so that a test can open an attachment without any chat UI.
// The widget belongs to induk.
QWidget *panelPalsu(QWidget *induk, const UserSession &, RegistriHal::BukaLampiranChat buka)
{
    aksiTerakhir = std::move(buka);
    auto *w = new QWidget(induk);
    w->setObjectName(QStringLiteral("panelPalsu"));
    return w;
}

// Puts one message for the room "semua" into the store. The tests count on each new id adding one
// unread message: ids 1, 2 and 3 give 3.
void pesanMasuk(const char *id)
{
    ChatStore::terima(bj::object{{"id", id}, {"ruang", "semua"}, {"teks", "halo"}, {"kry", "99"}});
}

} // namespace

// QObject has to stay the first base, because moc requires it.
class ChatShellTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;
    // Both are filled by the booking page factory that init() registers. An empty rekamanDibuka is
    // how a test knows that no booking was opened.
    std::optional<QString> rekamanDibuka;
    std::optional<QString> proyekDibuka;

    // Builds and shows the shell, then waits for its start-up loads, so that checks don't meet a
    // half-loaded window. Returns null when the window isn't exposed or the role settings are
    // still loading at the time limit; callers therefore wrap it in QVERIFY.
    ShellHost *buka(QSize ukuran = {1280, 800})
    {
        const UserSession s = sesi();
        shell = std::make_unique<ShellHost>(s, halamanPalsu(KonteksHal{s, Hal::beranda, std::nullopt}));
        shell->resize(ukuran);
        shell->show();
        if (!QTest::qWaitForWindowExposed(shell.get()))
            return nullptr;
        tunggu(InfoAkun::jabatan(s));
        // The condition is polled while events are processed, which lets the load finish in the
        // meantime.
        if (!QTest::qWaitFor([] { return !PengaturanPeranStore::sedangMuat(); }))
            return nullptr;
        uji::tenang();
        return shell.get();
    }
    // Looks for the button by type inside the place its bar keeps for it, and gives null when
    // there is none. It stands outside the slots section, so QtTest doesn't run it as a test,
    // unlike tombol() without arguments. Needs a shell from buka().
    TombolChat *tombol(bool ponsel) const
    {
        QWidget *tempat = ponsel ? shell->barPonsel()->tempatChat() : shell->barAtas()->tempatChat();
        return tempat->findChild<TombolChat *>();
    }

private slots:
    void initTestCase() { pasang(); }
    void init()
    {
        siapkan();
        jabatan(QStringLiteral("KASIR"));
        ChatStore::reset();
        ChatStore::aturJendelaAktif(true);
        RegistriHal::aturPanelChat(panelPalsu);
        // The factory writes to members of the test object, which outlives every shell it builds
        // pages for.
        RegistriHal::daftarkan(Hal::booking, [this](const KonteksHal &k) -> QWidget * {
            rekamanDibuka = k.rekaman;
            proyekDibuka = k.proyek;
            return halamanPalsu(k);
        });
        rekamanDibuka.reset();
        proyekDibuka.reset();
    }
    // The shell goes first, because its end still changes ChatStore (see tutupBersamaShell()); the
    // reset after it gives the next test an empty store.
    void cleanup()
    {
        shell.reset();
        aksiTerakhir = {};
        Kabar::berhenti();
        ChatStore::reset();
        bereskan();
    }

    // The button in both bars: tooltip with the unread count (top bar only), the dot, active
    // while the panel is open (top bar only); a tap opens and closes the panel.
    void tombol()
    {
        QVERIFY(buka());
        TombolChat *atas = tombol(false);
        TombolChat *ponsel = tombol(true);
        QVERIFY(atas && ponsel);
        QCOMPARE(atas->objectName(), QStringLiteral("chat"));
        QCOMPARE(atas->toolTip(), QStringLiteral("Chat tim"));
        QCOMPARE(atas->lencana(), 0);

        for (const char *id : {"1", "2", "3"})
            pesanMasuk(id);
        QCOMPARE(atas->toolTip(), QStringLiteral("Chat tim · 3 pesan belum dibaca"));
        QCOMPARE(atas->lencana(), 3);
        QCOMPARE(ponsel->toolTip(), QStringLiteral("Chat tim"));
        QCOMPARE(ponsel->lencana(), 3);

        // Both buttons switch the same flag, so the panel opened from the top bar is closed from
        // the other one.
        atas->klik();
        QVERIFY(ChatStore::terbuka.value());
        QVERIFY(atas->aktif());
        QVERIFY(!ponsel->aktif());
        ponsel->klik();
        QVERIFY(!ChatStore::terbuka.value());
        QVERIFY(!atas->aktif());
    }

    // With an empty factory the shell offers no way into the chat at all. isHidden() tells that
    // the place itself was hidden, whatever its ancestors' state.
    void tanpaPanelTanpaTombol()
    {
        RegistriHal::aturPanelChat({});
        QVERIFY(buka());
        QVERIFY(!tombol(false));
        QVERIFY(shell->barAtas()->tempatChat()->isHidden());
        QVERIFY(!shell->panelChat());
    }

    // The panel's area: from 70 px below the top on wide windows, the whole window on narrow ones.
    void tataPanel_data()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::addColumn<QRect>("area");
        // 800 - 70 leaves 730 px of height; the width stays whole.
        QTest::newRow("lebar") << QSize(1280, 800) << QRect(0, 70, 1280, 730);
        QTest::newRow("sempit") << QSize(600, 800) << QRect(0, 0, 600, 800);
    }
    // The chat isn't opened here: the panel has its full area even while closed.
    void tataPanel()
    {
        QFETCH(QSize, ukuran);
        QFETCH(QRect, area);
        QVERIFY(buka(ukuran));
        QVERIFY(shell->panelChat());
        QCOMPARE(shell->panelChat()->geometry(), area);
    }

    // Back closes an open panel and nothing else; with the panel closed it goes back a page; on
    // the home page it is not held.
    void kembali()
    {
        QVERIFY(buka());
        QVERIFY(!shell->tanganiKembali());
        // Registered after the shell was built, so this also shows that page factories are looked
        // up on navigation.
        RegistriHal::daftarkan(Hal::kontrak, halamanPalsu);
        tunggu(shell->ke(nullptr, Hal::kontrak));
        // The count includes the home page, so one opened page makes 2.
        QTRY_COMPARE(shell->halaman().size(), 2);
        ChatStore::terbuka = true;
        QVERIFY(shell->tanganiKembali());
        QVERIFY(!ChatStore::terbuka.value());
        QCOMPARE(shell->halaman().size(), 2);
        QVERIFY(shell->tanganiKembali());
        QTRY_COMPARE(shell->halaman().size(), 1);
    }

    // Only a booking attachment opens anything: the booking list of its project at that booking,
    // with the panel closed.
    void bukaLampiran_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<bool>("dibuka");
        QTest::newRow("booking") << "booking"
                                 << "P1" << true;
        QTest::newRow("booking tanpa proyek") << "booking"
                                              << "" << true;
        QTest::newRow("kontrak") << "kontrak"
                                 << "P1" << false;
    }
    void bukaLampiran()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, proyek);
        QFETCH(bool, dibuka);
        QVERIFY(buka());
        QVERIFY(aksiTerakhir);
        ChatStore::terbuka = true;
        // The second field, B-5, is what reaches the page as its record, not the third, BK-005.
        tunggu(aksiTerakhir(LampiranChat{jenis, QStringLiteral("B-5"), QStringLiteral("BK-005"), {}, proyek}));
        QCOMPARE(rekamanDibuka.has_value(), dibuka);
        QCOMPARE(ChatStore::terbuka.value(), !dibuka);
        if (dibuka) {
            QCOMPARE(*rekamanDibuka, QStringLiteral("B-5"));
            // An empty project arrives as no project, not as an empty string.
            QCOMPARE(proyekDibuka, proyek.isEmpty() ? std::nullopt : std::optional<QString>(proyek));
            QTRY_COMPARE(shell->halaman().size(), 2);
        }
    }

    // A page that refuses to be left keeps the attachment closed and the panel open.
    void bukaLampiranDitolak()
    {
        QVERIFY(buka());
        auto *halaman = new KontenShell(Hal::kontrak, new QWidget);
        // The coroutine lambda captures nothing, so its frame can't outlast something it refers
        // to.
        halaman->setBolehPindah([]() -> QCoro::Task<bool> { co_return false; });
        shell->dorong(halaman);
        // The refusing page has to be on top first; from the home page the same attachment would
        // open.
        QTRY_COMPARE(shell->bingkaiAtas(), halaman);
        ChatStore::terbuka = true;
        tunggu(aksiTerakhir(LampiranChat{QStringLiteral("booking"), QStringLiteral("B-5"), {}, {}, {}}));
        QVERIFY(!rekamanDibuka);
        QVERIFY(ChatStore::terbuka.value());
    }

    // The panel closes with the shell, and the next user starts with none of it.
    void tutupBersamaShell()
    {
        QVERIFY(buka());
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        pesanMasuk("1");
        // Checked before cleanup() runs, so its reset can't hide values that the shell left
        // behind.
        shell.reset();
        QVERIFY(!ChatStore::terbuka.value());
        QVERIFY(!ChatStore::ruangTerbuka.value());
        QCOMPARE(ChatStore::totalBelum(), 0);
    }

    // Pictures of the shell with the real panel: the button's dot, the panel open.
    void gambar_data()
    {
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("terang_lebar") << false << QSize(1366, 800);
        QTest::newRow("gelap_lebar") << true << QSize(1366, 800);
        QTest::newRow("terang_sempit") << false << QSize(420, 800);
        QTest::newRow("gelap_sempit") << true << QSize(420, 800);
    }
    void gambar()
    {
        QFETCH(bool, gelap);
        QFETCH(QSize, ukuran);
        // Asked before the theme is touched, so a skipped row leaves nothing to undo.
        const QString dir = uji::folderGambar();
        if (dir.isEmpty())
            QSKIP("LOTWISE_GAMBAR tidak diatur");
        uji::terapkanTema(gelap);
        RegistriHal::aturPanelChat(&PanelChat::buat);
        QVERIFY(buka(ukuran));
        for (const char *id : {"1", "2"})
            pesanMasuk(id);
        const QString akhir = QString::fromLatin1(QTest::currentDataTag());
        // A picture offers no condition to poll, so fixed waits give the window time to settle.
        QTest::qWait(300);
        shell->grab().save(dir + QStringLiteral("/chat_tombol_") + akhir + QStringLiteral(".png"));
        ChatStore::terbuka = true;
        QTest::qWait(500);
        shell->grab().save(dir + QStringLiteral("/chat_shell_") + akhir + QStringLiteral(".png"));
        // The theme is shared by the whole program, so a dark row has to hand it back light.
        uji::terapkanTema(false);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(ChatShellTest)
#include "chat_shell_test.moc"
