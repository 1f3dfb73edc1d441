/*
 * Carries booking 70001 from a share into a chat room and back to the booking list of project 11,
 * signed in as a cashier. The share swaps the panel's content from room list to conversation, so
 * the test asks panel->isi() again after a change. ChatStore holds the state that the button, the
 * panel and the test have in common. The order of steps matters, since the message sent midway is
 * the one whose card is clicked at the end.
 */
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/booking/booking_list_screen.h"
#include "screens/chat/baris_chat.h"
#include "screens/chat/daftar_pesan.h"
#include "screens/chat/panel_chat.h"
#include "services/chat.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "shell/tombol_chat.h"
#include "tema_uji.h"
#include "widgets/kontrol.h"

using namespace lotwise;

// The real app against the sandbox: a booking shared into the cashiers' room, its card, and the
// card opening that booking.
class ChatPanelE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }
    void cleanup() { tutupAplikasi(); }

    void bagikanBooking()
    {
        const UserSession sesi = masuk("kasir");
        ShellHost *sh = bukaAplikasi(sesi, QStringLiteral("11"));
        QVERIFY(uji::tungguBeranda(sh));
        auto *panel = qobject_cast<PanelChat *>(sh->panelChat());
        QVERIFY(panel);
        QTRY_VERIFY_WITH_TIMEOUT(ChatStore::siap(), 10000);
        TombolChat *tombol = sh->barAtas()->tempatChat()->findChild<TombolChat *>();
        QVERIFY(tombol && tombol->isVisible());
        // The seed leaves the cashiers' room unread; opening it clears its count, in the button too.
        const int belumKasir = ChatStore::belum(QStringLiteral("bagian-kasir"));
        QVERIFY(belumKasir > 0);
        QCOMPARE(tombol->toolTip(), TombolChat::teksTooltip(ChatStore::totalBelum()));
        QVERIFY(tombol->lencana() >= belumKasir);

        // The booking drawer's share: the panel opens at the room list with the banner.
        QVERIFY(RegistriHal::chat());
        // Two of these values come back at the end: 70001 as the message's attachment and the
        // selected booking, 11 as the project of the list that opens.
        RegistriHal::chat()(sh, LampiranChat{QStringLiteral("booking"), QStringLiteral("70001"),
                                             QStringLiteral("BK/GAR/0001"), QStringLiteral("Ahmad Fauzi · A-01"),
                                             QStringLiteral("11")});
        auto *daftar = qobject_cast<chat::DaftarRuang *>(panel->isi());
        QVERIFY(daftar);
        QTRY_COMPARE(daftar->teksSpanduk()->teks(), QStringLiteral("Pilih ruang untuk membagikan BK/GAR/0001"));
        int kasir = -1;
        // The rows are read anew on each try because the list may fill after it appears; kasir
        // stays -1 until the room is found.
        QTRY_VERIFY([&] {
            const QList<BarisChat> b = daftar->daftar()->baris();
            for (int i = 0; i < b.size(); ++i)
                if (b[i].kunci == u"bagian-kasir")
                    kasir = i;
            return kasir >= 0;
        }());
        daftar->daftar()->ketuk(kasir);

        auto *c = qobject_cast<chat::Percakapan *>(panel->isi());
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(!c->memuat(), 10000);
        QVERIFY(!c->barLampiran()->isHidden());
        QTRY_COMPARE(ChatStore::belum(QStringLiteral("bagian-kasir")), 0);
        QCOMPARE(tombol->toolTip(), TombolChat::teksTooltip(ChatStore::totalBelum()));
        // The count before sending doubles as the index of the new message: with 4 messages, the
        // sent one is pesan(4) and the count becomes 5.
        const int sebelum = c->daftar()->jumlah();
        // No text is typed, so the attachment alone makes up the message.
        QTest::keyClick(c->kolom()->edit(), Qt::Key_Return);
        // The count is tested first so that pesan(sebelum) is not read before that row exists.
        QTRY_VERIFY_WITH_TIMEOUT(
            c->daftar()->jumlah() == sebelum + 1 && c->daftar()->pesan(sebelum).status == StatusPesan::terkirim, 10000);
        // Pictures are taken only when a folder is given. The block visits another room, so it has
        // to end back in bagian-kasir for the checks that follow.
        if (const QString dir = uji::folderGambar(); !dir.isEmpty()) {
            QTest::qWait(400);
            sh->grab().save(dir + QStringLiteral("/chat_e2e_kasir.png"));
            ChatStore::ruangTerbuka = QStringLiteral("semua");
            auto *semua = qobject_cast<chat::Percakapan *>(panel->isi());
            QTRY_VERIFY_WITH_TIMEOUT(semua && !semua->memuat(), 10000);
            QTest::qWait(400);
            sh->grab().save(dir + QStringLiteral("/chat_e2e_semua.png"));
            semua->daftar()->verticalScrollBar()->setValue(semua->daftar()->verticalScrollBar()->maximum() / 2);
            QTest::qWait(200);
            sh->grab().save(dir + QStringLiteral("/chat_e2e_semua_tengah.png"));
            ChatStore::ruangTerbuka = QStringLiteral("bagian-kasir");
            // The earlier pointer belonged to the content shown before the room changed. Waiting
            // for sebelum + 1 messages keeps sebelum the index of the sent one.
            c = qobject_cast<chat::Percakapan *>(panel->isi());
            QTRY_VERIFY_WITH_TIMEOUT(c && !c->memuat() && c->daftar()->jumlah() == sebelum + 1, 10000);
        }
        const PesanChat m = c->daftar()->pesan(sebelum);
        QVERIFY(m.lampiran);
        QCOMPARE(m.lampiran->id, QStringLiteral("70001"));
        QVERIFY(c->barLampiran()->isHidden());

        // The card opens the booking list of its project at that booking, the panel closed.
        QCoreApplication::processEvents();
        // The card must lie inside the viewport to be clicked, and its rectangle is used in
        // viewport coordinates, so scrolling and its events come before the rectangle is read.
        c->daftar()->keBawah();
        QCoreApplication::processEvents();
        const QRectF kartu = c->daftar()->kotakLampiran(sebelum);
        QTest::mouseClick(c->daftar()->viewport(), Qt::LeftButton, {}, kartu.center().toPoint());
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::booking));
        QVERIFY(!ChatStore::terbuka.value());
        BookingListScreen *layar = nullptr;
        // The inner parentheses hold an assignment: each try looks the screen up again, and layar
        // keeps the last result for the checks below.
        QTRY_VERIFY((layar = sh->findChild<BookingListScreen *>()));
        QCOMPARE(layar->proyekId(), QStringLiteral("11"));
        QTRY_VERIFY_WITH_TIMEOUT(layar->dipilih() && layar->dipilih()->id == u"70001", 20000);
    }
};

QTEST_MAIN(ChatPanelE2eTest)
#include "chat_panel_e2e_test.moc"
