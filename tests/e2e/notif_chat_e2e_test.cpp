// The chat's pop-up notice in the real application against the sandbox: a colleague's message,
// sent by a raw client of another account, shows its card over the pages within a second with
// one sound; one's own message shows none; a click opens the panel at the room.
#include <QElapsedTimer>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/chat/notif_chat.h"
#include "screens/chat/suara_chat.h"
#include "services/chat.h"
#include "services/http.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

class NotifChatE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    int _bunyi = 0;

    // A message posted to the chat service as `s`, as another instance of the app does; the
    // answer's status.
    int kirimSebagai(const UserSession &s, const QString &ruang, const QString &teks)
    {
        const DaftarHeader kepala = {{"Authorization", "Bearer " + s.token.toUtf8()},
                                     {"Content-Type", "application/json"},
                                     {"Accept", "application/json"}};
        const QByteArray body =
            json::tulisBytes(boost::json::object{{"ruang", json::keString(ruang)}, {"teks", json::keString(teks)}});
        const QUrl url(sandbox.alamatPendamping() + QStringLiteral("/api/chat/KRS"));
        const JawabanHttp j = tunggu(http::kirim("POST", url, kepala, body, 20000));
        return j.status;
    }

    // The app for `akun`, its chat ready and its event stream up.
    NotifChat *bukaChat(const QString &akun, QSize ukuran = QSize(1280, 860))
    {
        ShellHost *sh = bukaAplikasi(masuk(akun), QString(), ukuran);
        if (!sh || !tungguSampai([] { return ChatStore::siap() && Kabar::tersambung.value(); }, 20000)) {
            qWarning("shell %d, chat siap %d, tersambung %d, notif %d", sh != nullptr, ChatStore::siap(),
                     Kabar::tersambung.value(), sh && sh->notifChat());
            return nullptr;
        }
        return qobject_cast<NotifChat *>(sh->notifChat());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        SuaraChat::aturPemutarUji([this] { ++_bunyi; });
        // The event stream runs as in the app: it brings the chat's summary and messages.
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
    }
    void init() { _bunyi = 0; }
    void cleanup() { tutupAplikasi(); }
    void cleanupTestCase()
    {
        SuaraChat::aturPemutarUji({});
        Kabar::pulihkanUntukUji();
    }

    void pesanRekan()
    {
        NotifChat *n = bukaChat(QStringLiteral("kasir"));
        QVERIFY(n);
        const UserSession kasir = shell->session();
        const UserSession kpr = masuk(QStringLiteral("kpr"));

        // A group message of the colleague: the card within a second, one sound, plain texts.
        QElapsedTimer jam;
        jam.start();
        QCOMPARE(kirimSebagai(kpr, QStringLiteral("semua"), QStringLiteral("<b>Halo</b> <img src=\"file:x.png\">")),
                 200);
        QVERIFY(tungguSampai([&] { return n->pesan().has_value(); }, 5000));
        qInfo("card after %lld ms", jam.elapsed());
        QVERIFY2(jam.elapsed() < 1000, qPrintable(QString::number(jam.elapsed())));
        QVERIFY(n->isVisible());
        QCOMPARE(_bunyi, 1);
        QCOMPARE(n->accessibleDescription(), QStringLiteral("<b>Halo</b> <img src=\"file:x.png\">"));
        QVERIFY2(n->accessibleName().endsWith(QStringLiteral(" · Semua")), qPrintable(n->accessibleName()));
        const QString idPertama = n->pesan()->id;

        // One's own message: no card, no sound. The colleague's next message, sent after it,
        // shows that the own one came back first and was passed over.
        n->tutup();
        QCoro::Task<bool> t = ChatStore::kirim(kasir, QStringLiteral("semua"), QStringLiteral("dari kasir"));
        QVERIFY(tunggu(std::move(t)));
        const QString pribadi = ruangPribadi(kasir.idKaryawan, kpr.idKaryawan);
        QCOMPARE(kirimSebagai(kpr, pribadi, QStringLiteral("cek DP A-12 ya")), 200);
        QVERIFY(tungguSampai([&] { return n->pesan() && n->pesan()->id != idPertama; }, 5000));
        QCOMPARE(_bunyi, 2);
        QCOMPARE(n->pesan()->ruang, pribadi);
        QCOMPARE(n->accessibleDescription(), QStringLiteral("cek DP A-12 ya"));
        QVERIFY(!n->accessibleName().contains(u'·'));

        // The card lies over the chat panel; a click opens the panel at that private room.
        QWidget *panel = shell->panelChat();
        QVERIFY(panel);
        const QObjectList anak = shell->children();
        QVERIFY(anak.indexOf(n) > anak.indexOf(panel));
        QVERIFY(tungguSampai([] { return !uji::animasiBerjalan(); }, 3000));
        QTest::mouseClick(n, Qt::LeftButton, {}, n->contentsRect().center() - QPoint(40, 0));
        QVERIFY(ChatStore::terbuka.value());
        QCOMPARE(ChatStore::ruangTerbuka.value(), std::optional<QString>(pribadi));
        QVERIFY(tungguSampai([&] { return panel->isVisible(); }, 3000));

        // With the panel open at that room, a group message still shows its card, above the panel.
        QCOMPARE(kirimSebagai(kpr, QStringLiteral("bagian-kasir"), QStringLiteral("setoran sudah")), 200);
        QVERIFY(tungguSampai([&] { return n->pesan() && n->pesan()->ruang == u"bagian-kasir"; }, 5000));
        QCOMPARE(_bunyi, 3);
        QVERIFY(n->isVisible());
        QVERIFY(panel->geometry().intersects(n->geometry()));
        QVERIFY(shell->children().indexOf(n) > shell->children().indexOf(panel));
        // One in the open room is read at once: no card, no sound (a later group message tells).
        n->tutup();
        QCOMPARE(kirimSebagai(kpr, pribadi, QStringLiteral("sudah kubaca?")), 200);
        QCOMPARE(kirimSebagai(kpr, QStringLiteral("semua"), QStringLiteral("rapat jam 4")), 200);
        QVERIFY(tungguSampai([&] { return n->pesan() && n->pesan()->ruang == u"semua"; }, 5000));
        QCOMPARE(_bunyi, 4);
        QCOMPARE(ChatStore::belum(pribadi), 0);
    }

    // The card over the real home page, for a look by eye.
    void gambar_data()
    {
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<QSize>("ukuran");
        QTest::addColumn<bool>("panel"); // the chat panel open at another room
        QTest::newRow("terang_lebar") << false << QSize(1280, 860) << false;
        QTest::newRow("gelap_sempit") << true << QSize(400, 820) << false;
        QTest::newRow("gelap_lebar_panel") << true << QSize(1280, 860) << true;
    }
    void gambar()
    {
        QFETCH(bool, gelap);
        QFETCH(QSize, ukuran);
        QFETCH(bool, panel);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR tidak diatur");
        uji::terapkanTema(gelap);
        // An account without a walk-through of the day over its home page.
        NotifChat *n = bukaChat(QStringLiteral("legal"), ukuran);
        QVERIFY(n);
        QVERIFY(uji::tungguBeranda(shell.get()));
        if (panel)
            ChatStore::buka(std::nullopt, QStringLiteral("bagian-legal"));
        QVERIFY(uji::tungguJaringanSepi(u"/api/chat/KRS"));
        QVERIFY(tungguSampai([] { return !uji::animasiBerjalan(); }, 5000));
        QCOMPARE(kirimSebagai(masuk(QStringLiteral("kpr")), QStringLiteral("semua"),
                              QStringLiteral("Kuitansi BF unit C-07 sudah saya cek 👍🏽, tinggal tanda tangan "
                                             "Pak Yoga sebelum jam 3 ya.")),
                 200);
        QVERIFY(tungguSampai([&] { return n->pesan().has_value(); }, 5000));
        QVERIFY(tungguSampai([] { return !uji::animasiBerjalan(); }, 3000));
        const QString nama =
            QStringLiteral("notif_chat_aplikasi_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(shell->window()->grab().save(folder + u'/' + nama));
        uji::terapkanTema(false);
    }
};

QTEST_MAIN(NotifChatE2eTest)
#include "notif_chat_e2e_test.moc"
