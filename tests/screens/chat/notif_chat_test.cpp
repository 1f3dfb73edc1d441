// The chat's pop-up notice: which messages it announces (with one sound each), what its card
// says, how long it stays, what a click and the close button do, where it sits in wide and narrow
// windows, and that the shell lays it over its pages.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "lingkungan_shell.h"
#include "screens/chat/notif_chat.h"
#include "screens/chat/suara_chat.h"
#include "services/chat.h"
#include "sesi_contoh.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// Path of the summary request; init() queues its only answer here.
const QByteArray kPath = "/api/chat/KRS";
// Hold time used for the whole run. It has to leave room for the margins in tigaPesanBeruntun():
// what is left must fall below 1200 ms and, after a new message, be above 1300 ms again, and a
// full hold must still end within the 5 s waits.
constexpr int kTahanUjiMs = 1500;

// A stored message as the server pushes it; kry "17" is the signed-in user (Sari).
bj::object pesan(const QString &id, const QString &ruang, const QString &teks, const QString &kry = "9",
                 const QString &oleh = "Budi Santoso")
{
    // The time is the same in all of these messages, so the tests tell them apart by id and text.
    return bj::object{{"id", json::keString(id)},     {"ruang", json::keString(ruang)},
                      {"teks", json::keString(teks)}, {"waktu", "2026-03-05T10:00:00+07:00"},
                      {"oleh", json::keString(oleh)}, {"user", "budi"},
                      {"kry", json::keString(kry)},   {"jabatan", "KASIR"}};
}

// Builds a message directly, without JSON or the store, for the static text functions judulUntuk()
// and isiUntuk(). The sender id stays 9, so the message never belongs to the signed-in user 17.
PesanChat pesanChat(const QString &ruang, const QString &teks, const QString &oleh,
                    std::optional<LampiranChat> lampiran = std::nullopt)
{
    PesanChat m;
    m.id = QStringLiteral("1");
    m.ruang = ruang;
    m.teks = teks;
    m.oleh = oleh;
    m.kry = QStringLiteral("9");
    m.lampiran = std::move(lampiran);
    return m;
}

} // namespace

// Fixture for the notice. The tests feed messages to the static ChatStore through terima() and
// read the result from the notice and from _bunyi, which counts calls of the replaced sound
// player. The player and the hold time are set once for the run. Store, server answers and window
// are renewed around each test, because the store keeps its state between tests.
class NotifChatTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    int _bunyi = 0;
    // Owns the window and, through Qt's parent link, the notice in it. A pointer from
    // pasangJendela() is therefore valid only until cleanup() resets this.
    std::unique_ptr<QWidget> _jendela;

    // A window of this size with a notice over it.
    NotifChat *pasangJendela(QSize ukuran = {1000, 700})
    {
        _jendela = std::make_unique<QWidget>();
        _jendela->resize(ukuran);
        auto *n = new NotifChat(_jendela.get());
        _jendela->show();
        // QVERIFY would expand to a plain return, which does not compile in a function that
        // returns a pointer, so a window that fails to appear only gives a warning here.
        if (!QTest::qWaitForWindowExposed(_jendela.get()))
            qWarning("jendela tidak tampil");
        return n;
    }

    // Until the card has come to rest (its entry or exit finished).
    static bool diam(NotifChat *n)
    {
        // The condition takes no widget, so it waits for the animations the helper knows of and
        // not just for this card's. The notice is used only to turn a null pointer into a failure.
        return QTest::qWaitFor([] { return !uji::animasiBerjalan(); }, 3000) && n;
    }

private slots:
    void initTestCase()
    {
        pasang();
        // The player is a static hook that captures this fixture, so it has to be taken out again
        // in cleanupTestCase().
        SuaraChat::aturPemutarUji([this] { ++_bunyi; });
        NotifChat::aturTahanUji(kTahanUjiMs);
    }
    void init()
    {
        siapkan();
        _bunyi = 0;
        ChatStore::reset();
        // One row of diumumkan() leaves the window marked as not in front; without this the next
        // test would start that way.
        ChatStore::aturJendelaAktif(true);
        // The store knows who the user is (Sari, 17) and that 8 and 9 are colleagues.
        server.antri(kPath, JawabanUji::json(R"({"saya":"17","pengguna":[{"id":"9","nama":"budi santoso"},)"
                                             R"({"id":"8","nama":"Ani"}],"online":[],"ruang":[]})"));
        // Waits until the queued summary is in the store, so that no test sends its first message
        // while the user is still unknown.
        tunggu(ChatStore::muatRingkas(uji::sesiKasir()));
        // The own-message and private-room cases depend on this id. When a check in init() fails,
        // Qt Test does not run the test function.
        QCOMPARE(ChatStore::saya(), QStringLiteral("17"));
    }
    void cleanup()
    {
        // The window goes first, and the notice with it, so no notice is left to react when the
        // store is reset on the next line.
        _jendela.reset();
        ChatStore::reset();
        QVERIFY(uji::tungguJaringanSepi());
        bereskan();
    }
    void cleanupTestCase()
    {
        // Empty function and zero undo the two hooks of initTestCase(); the player must not
        // outlive the fixture it captured.
        SuaraChat::aturPemutarUji({});
        NotifChat::aturTahanUji(0);
    }

    // ---- what is announced ----------------------------------------------------------------

    void diumumkan_data()
    {
        // The first two columns describe the message, the next three the state it arrives in. The
        // last one is the expected result for sound and card together, since the two must agree.
        QTest::addColumn<QString>("ruang");
        QTest::addColumn<QString>("kry");
        QTest::addColumn<bool>("panelTerbuka");
        QTest::addColumn<QString>("ruangPanel"); // empty: the room list
        QTest::addColumn<bool>("jendelaAktif");
        QTest::addColumn<bool>("kartu");
        // The panel still remembers the message's room here, but it is closed, so the room does
        // not count as being read.
        QTest::newRow("panel tertutup") << "semua"
                                        << "9" << false << "semua" << true << true;
        // The sender id equals ChatStore::saya(), and one's own message is not announced.
        QTest::newRow("milik sendiri") << "semua"
                                       << "17" << false << "" << true << false;
        // The only row with a closed eye on the notice because the message is already in view:
        // panel open, same room, window in front.
        QTest::newRow("ruang yang terbuka") << "semua"
                                            << "9" << true << "semua" << true << false;
        QTest::newRow("ruang lain terbuka") << "semua"
                                            << "9" << true << "bagian-kasir" << true << true;
        // An open panel alone does not silence the notice: with the room list showing, no room is
        // being read.
        QTest::newRow("daftar ruang terbuka") << "bagian-kasir"
                                              << "9" << true << "" << true << true;
        // Same as the open-room row except for the window, which is not in front, so the message
        // may go unseen and is announced.
        QTest::newRow("ruang terbuka, jendela di belakang") << "semua"
                                                            << "9" << true << "semua" << false << true;
        // A private room's id holds the ids of its two members, here 17 and 9, so the signed-in
        // user takes part in it.
        QTest::newRow("pribadi saya") << "dm-17--9"
                                      << "9" << false << "" << true << true;
        // Neither 8 nor 9 is the signed-in user, so the message gives no sound and no card.
        QTest::newRow("pribadi orang lain") << "dm-8--9"
                                            << "9" << false << "" << true << false;
    }
    void diumumkan()
    {
        QFETCH(QString, ruang);
        QFETCH(QString, kry);
        QFETCH(bool, panelTerbuka);
        QFETCH(QString, ruangPanel);
        QFETCH(bool, jendelaAktif);
        QFETCH(bool, kartu);
        NotifChat *n = pasangJendela();
        // An empty column becomes nullopt, the store's value for no open room.
        ChatStore::ruangTerbuka = ruangPanel.isEmpty() ? std::nullopt : std::optional<QString>(ruangPanel);
        ChatStore::terbuka = panelTerbuka;
        // All three pieces of state have to be in place before terima(), which decides during the
        // call whether to announce.
        ChatStore::aturJendelaAktif(jendelaAktif);

        ChatStore::terima(pesan("5", ruang, "halo", kry));

        // The store decides at once; the notice follows its announcement in the same turn.
        QCOMPARE(_bunyi, kartu ? 1 : 0);
        QCOMPARE(n->pesan().has_value(), kartu);
        QCOMPARE(n->isVisible(), kartu);
        if (kartu) {
            // The optional holds a value only when a card is expected, so it is read only in this
            // branch.
            QCOMPARE(n->pesan()->id, QStringLiteral("5"));
            QVERIFY(n->sisaTahanMs() > 0);
        }
    }

    // Three messages within the hold time: three sounds, the newest on the card, and the card
    // goes a hold time after the third.
    void tigaPesanBeruntun()
    {
        NotifChat *n = pasangJendela();
        QElapsedTimer jam;
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) {
                // Some of the hold has passed before the next message restarts it.
                QTRY_VERIFY(n->sisaTahanMs() < kTahanUjiMs - 300);
                QVERIFY(n->isVisible());
            }
            ChatStore::terima(pesan(QString::number(i), "semua", QStringLiteral("pesan %1").arg(i)));
            // Restarted for each message, so after the loop it measures from the third one alone.
            jam.start();
            // From the second message on, the wait above saw less than 1200 ms left. More than
            // 1300 ms now can only mean that the hold began again.
            QVERIFY(n->sisaTahanMs() > kTahanUjiMs - 200);
        }
        QCOMPARE(_bunyi, 3);
        QCOMPARE(n->pesan()->id, QStringLiteral("3"));
        QCOMPARE(n->accessibleDescription(), QStringLiteral("pesan 3"));
        QTRY_VERIFY_WITH_TIMEOUT(!n->pesan(), 5000);
        // The hold starts inside terima(), a little before this clock does, so the measured time
        // may fall slightly short of 1500 ms; 1480 ms is accepted.
        QVERIFY(jam.elapsed() >= kTahanUjiMs - 20);
        // The message is dropped before the widget is hidden, so hiding is waited for separately.
        QTRY_VERIFY(n->isHidden());
        // Hiding leaves the store as it was: the room stays unread, nothing is announced again.
        QCOMPARE(ChatStore::belum(QStringLiteral("semua")), 3);
        QCOMPARE(ChatStore::masuk.value()->id, QStringLiteral("3"));
        QCOMPARE(_bunyi, 3);
    }

    // ---- what the card says ---------------------------------------------------------------

    void teksKartu_data()
    {
        // Only the attachment-only row uses this attachment; the row without text and attachment
        // shows the clip sign with nothing after it.
        LampiranChat lampiran;
        lampiran.jenis = QStringLiteral("booking");
        lampiran.id = QStringLiteral("12");
        lampiran.judul = QStringLiteral("Booking BK-0012");
        QTest::addColumn<PesanChat>("m");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("isi");
        QTest::newRow("grup") << pesanChat("semua", "halo semua", "Budi Santoso") << "Budi Santoso · Semua"
                              << "halo semua";
        QTest::newRow("bagian") << pesanChat("bagian-kasir", "setoran", "Ani") << "Ani · Kasir"
                                << "setoran";
        // A private room needs no room name, so the title is the sender alone, with its capitals
        // put right.
        QTest::newRow("pribadi") << pesanChat("dm-17--9", "hai", "budi SANTOSO") << "Budi Santoso"
                                 << "hai";
        // A name made only of spaces counts as missing, which leaves the room name without a
        // separator.
        QTest::newRow("pengirim tanpa nama") << pesanChat("semua", "x", "  ") << "Semua"
                                             << "x";
        QTest::newRow("hanya lampiran") << pesanChat("semua", "", "Ani", lampiran) << "Ani · Semua"
                                        << "📎 Booking BK-0012";
        QTest::newRow("tanpa teks dan lampiran") << pesanChat("semua", "  ", "Ani") << "Ani · Semua"
                                                 << "📎 ";
        // A run of line breaks becomes one space, and CR LF counts as one break, so the text reads
        // as a single paragraph.
        QTest::newRow("baris baru jadi spasi") << pesanChat("semua", "satu\n\ndua\r\ntiga", "Ani") << "Ani · Semua"
                                               << "satu dua tiga";
        // Name and text come from other users. Tags have to pass through unchanged and be shown as
        // characters.
        QTest::newRow("markup tetap teks")
            << pesanChat("semua", "<b>x</b> <img src=\"file:x.png\">", "<i>Ani</i>") << "<i>Ani</i> · Semua"
            << "<b>x</b> <img src=\"file:x.png\">";
    }
    void teksKartu()
    {
        QFETCH(PesanChat, m);
        QFETCH(QString, judul);
        QFETCH(QString, isi);
        QCOMPARE(NotifChat::judulUntuk(m), judul);
        QCOMPARE(NotifChat::isiUntuk(m), isi);
    }

    // ---- click and close ------------------------------------------------------------------

    void klikMembukaRuang_data()
    {
        // No row has the panel open on the message's own room, because then there would be no card
        // to click.
        QTest::addColumn<bool>("panelTerbuka");
        QTest::addColumn<QString>("ruangPanel");
        QTest::newRow("panel tertutup") << false << "";
        QTest::newRow("panel di ruang lain") << true << "bagian-kasir";
        QTest::newRow("panel tertutup di ruang lain") << false << "bagian-kasir";
    }
    void klikMembukaRuang()
    {
        QFETCH(bool, panelTerbuka);
        QFETCH(QString, ruangPanel);
        NotifChat *n = pasangJendela();
        ChatStore::ruangTerbuka = ruangPanel.isEmpty() ? std::nullopt : std::optional<QString>(ruangPanel);
        ChatStore::terbuka = panelTerbuka;
        ChatStore::terima(pesan("5", "dm-17--9", "hai"));
        // The click position is taken from the card's geometry, so the entry has to be over first.
        QVERIFY(diam(n));

        // contentsRect() leaves out the margin kept for the shadow, so this point, 40 px left of
        // the centre, lies on the card itself.
        QTest::mouseClick(n, Qt::LeftButton, {}, n->contentsRect().center() - QPoint(40, 0));

        QVERIFY(ChatStore::terbuka.value());
        QCOMPARE(ChatStore::ruangTerbuka.value(), std::optional<QString>(QStringLiteral("dm-17--9")));
        QVERIFY(!n->pesan());
        QTRY_VERIFY(n->isHidden());
        // Opening the room from the card makes no second sound.
        QCOMPARE(_bunyi, 1);
    }

    void tombolTutup()
    {
        NotifChat *n = pasangJendela();
        ChatStore::terima(pesan("5", "semua", "halo"));
        QVERIFY(diam(n));
        auto *tutup = n->findChild<IkonBulat *>(QStringLiteral("notifChat.tutup"));
        QVERIFY(tutup);
        QCOMPARE(tutup->toolTip(), QStringLiteral("Tutup"));

        QTest::mouseClick(tutup, Qt::LeftButton, {}, tutup->rect().center());

        QVERIFY(!n->pesan());
        // With no hold running the remaining time is -1, which differs from a hold that has just
        // reached 0.
        QCOMPARE(n->sisaTahanMs(), -1);
        QTRY_VERIFY(n->isHidden());
        // Only the card went: the panel stays shut and the room unread.
        QVERIFY(!ChatStore::terbuka.value());
        QCOMPARE(ChatStore::belum(QStringLiteral("semua")), 1);
        // A message after that shows a card again.
        ChatStore::terima(pesan("6", "semua", "lagi"));
        QVERIFY(n->isVisible());
        QCOMPARE(_bunyi, 2);
    }

    // The store's reset (session end) clears its announcement; a card on screen stays its time.
    void resetMembiarkanKartu()
    {
        NotifChat *n = pasangJendela();
        ChatStore::terima(pesan("5", "semua", "halo"));
        ChatStore::reset();
        QVERIFY(!ChatStore::masuk.value());
        QCOMPARE(n->pesan()->id, QStringLiteral("5"));
        QVERIFY(n->sisaTahanMs() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!n->pesan(), 5000);
        // The reset changes the announced value to empty, and this change must not sound like a
        // new message.
        QCOMPARE(_bunyi, 1);
    }

    // A notice removed with its hold pending: its timer and the store's later messages do nothing.
    void dilepas()
    {
        // A guarded pointer, since the test deletes the notice itself; deleting it also takes it
        // off the window's list of children, so the window does not delete it again.
        QPointer<NotifChat> n = pasangJendela();
        ChatStore::terima(pesan("5", "semua", "halo"));
        delete n;
        ChatStore::terima(pesan("6", "semua", "lagi"));
        // The store still announces message 6, as the next check shows, but no sound follows: the
        // sound comes with the notice and not from the store.
        QCOMPARE(_bunyi, 1);
        QCOMPARE(ChatStore::masuk.value()->id, QStringLiteral("6"));
    }

    // ---- placement ------------------------------------------------------------------------

    void tempat_data()
    {
        QTest::addColumn<QSize>("jendela");
        QTest::addColumn<int>("kiri");
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("bawah"); // from the window's bottom edge
        // Wide layout: the card is 340 px wide and 20 px from the right edge, so its left is 1000
        // - 20 - 340 = 640.
        QTest::newRow("lebar") << QSize(1000, 700) << 640 << 340 << 20;
        // 720 px is the smallest wide window: 720 - 20 - 340 = 360.
        QTest::newRow("batas lebar") << QSize(720, 700) << 360 << 340 << 20;
        // One pixel less gives the narrow layout, where the card fills the width between 12 px
        // margins: 719 - 12 - 12 = 695.
        QTest::newRow("sempit") << QSize(719, 800) << 12 << 695 << 12;
        QTest::newRow("ponsel") << QSize(390, 800) << 12 << 366 << 12;
    }
    void tempat()
    {
        QFETCH(QSize, jendela);
        QFETCH(int, kiri);
        QFETCH(int, lebar);
        QFETCH(int, bawah);
        NotifChat *n = pasangJendela(jendela);
        // One long word with no spaces checks that the text is broken and cut by itself, without
        // growing the card in width or height.
        ChatStore::terima(pesan("5", "semua", QString(400, u'x')));
        QVERIFY(diam(n));
        const QRect k = n->kotakKartu();
        QCOMPARE(k.left(), kiri);
        QCOMPARE(k.width(), lebar);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge.
        QCOMPARE(jendela.height() - (k.bottom() + 1), bawah);
        // The widget is the card with room for its shadow around it.
        QVERIFY(n->geometry().contains(k));
        // contentsRect() is in the notice's own coordinates; moving it by pos() gives window
        // coordinates, those of kotakKartu().
        QCOMPARE(n->contentsRect().translated(n->pos()), k);
        // Room for the avatar and at most two lines of text.
        QVERIFY(k.height() >= 34 + 24);
        QVERIFY(k.height() < 110);
    }

    // The card follows the window into the narrow layout while it is shown.
    void ikutUkuranJendela()
    {
        NotifChat *n = pasangJendela({1000, 700});
        ChatStore::terima(pesan("5", "semua", "halo"));
        _jendela->resize(500, 600);
        // The entry may still be running when the window shrinks, so the place actually drawn is
        // waited for. kotakKartu() below is the resting place: width 500 - 24 = 476.
        QTRY_COMPARE(n->contentsRect().translated(n->pos()).left(), 12);
        QCOMPARE(n->kotakKartu().width(), 476);
        QCOMPARE(n->kotakKartu().bottom() + 1, 600 - 12);
    }

    // ---- the shell ------------------------------------------------------------------------

    // A registered notice is made by the shell over its pages, and goes with it.
    void diAtasHalamanShell()
    {
        RegistriHal::daftarkan(Hal::beranda, uji::halamanPalsu);
        // Registered before the ShellHost is built, because the shell creates the notice from this
        // factory.
        RegistriHal::aturNotifChat([](QWidget *shell) -> QWidget * { return new NotifChat(shell); });
        jabatan(QStringLiteral("KASIR"));
        QWidget jendela;
        auto *tata = new QVBoxLayout(&jendela);
        tata->setContentsMargins(0, 0, 0, 0);
        jendela.resize(1100, 760);
        const UserSession s = uji::sesiKasir();
        auto *sh = new ShellHost(s, uji::halamanPalsu(KonteksHal{s, Hal::beranda, std::nullopt}), &jendela);
        tata->addWidget(sh);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        // Guarded, so that it turns null when the shell deletes its children; that is what the
        // check after the delete relies on.
        QPointer<NotifChat> n = qobject_cast<NotifChat *>(sh->notifChat());
        QVERIFY(n);
        QCOMPARE(n->parentWidget(), sh);
        // Above the pages and the navigation (the drawer included).
        const QObjectList anak = sh->children();
        // Sibling widgets are stacked in the order of the child list, so a higher index means
        // drawn on top.
        QVERIFY(anak.indexOf(n) > anak.indexOf(sh->areaKonten()));
        QVERIFY(anak.indexOf(n) > anak.indexOf(sh->laci()));

        ChatStore::terima(pesan("5", "semua", "halo"));
        QVERIFY(n->isVisible());
        // Left edge 1100 - 20 - 340 = 740, lower edge 760 - 20 = 740. The height is taken from the
        // card, so this checks only the place and the width.
        QCOMPARE(n->kotakKartu(),
                 QRect(1100 - 20 - 340, 760 - 20 - n->kotakKartu().height(), 340, n->kotakKartu().height()));
        delete sh;
        QVERIFY(!n);
        // The registrations are static and would otherwise reach into later tests.
        RegistriHal::kosongkan();
    }

    // ---- pictures -------------------------------------------------------------------------

    void gambar_data()
    {
        // The row names become part of the file names, so they have to stay unique.
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("terang_lebar") << false << QSize(1000, 560);
        QTest::newRow("gelap_lebar") << true << QSize(1000, 560);
        QTest::newRow("terang_sempit") << false << QSize(390, 640);
        QTest::newRow("gelap_sempit") << true << QSize(390, 640);
    }
    void gambar()
    {
        QFETCH(bool, gelap);
        QFETCH(QSize, ukuran);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR tidak diatur");
        // Set before the window is built, so that the palette below already takes its colour from
        // the chosen theme.
        uji::terapkanTema(gelap);
        NotifChat *n = pasangJendela(ukuran);
        _jendela->setAutoFillBackground(true);
        QPalette pal = _jendela->palette();
        pal.setColor(QPalette::Window, Tok::aktif().latarHalaman);
        _jendela->setPalette(pal);
        ChatStore::terima(pesan("5", "semua",
                                "Unit A-12 sudah lunas DP-nya 👍🏽 tolong cek kuitansi yang kemarin sebelum jam 3 "
                                "sore ya, sekalian berkas KPR-nya.",
                                "9", "Budi Santoso 👨‍👩‍👧"));
        QVERIFY(diam(n));
        const QString nama = QStringLiteral("notif_chat_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(_jendela->grab().save(folder + u'/' + nama));
        // The theme is not tied to this window, so it is put back to light for whatever runs next.
        uji::terapkanTema(false);
    }
};

// Creates the QApplication and runs the private slots. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(NotifChatTest)
#include "notif_chat_test.moc"
