/*
 * Drives the main window through its start, its handover to the login page or the shell, and the
 * return to login when a session ends. Preferences go to files in a temporary folder and the token
 * is kept in memory, both set up again before every test row. Each test writes the stored state
 * first, then creates the window, since the window is expected to act on what it finds. Signals
 * and deferred deletions are waited for through the event loop.
 */
#include <QApplication>
#include <QFontInfo>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/jendela_utama.h"
#include "screens/login_screen.h"
#include "screens/splash_screen.h"
#include "services/alamat.h"
#include "services/gambar_splash.h"
#include "services/penyimpan_token.h"
#include "services/preferensi.h"
#include "settings.h"
#include "shell/shell.h"
#include "theme.h"
#include "token_memori.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

class JendelaUtamaTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Nothing real is asked: every server address is a closed port.
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"), QStringLiteral("http://127.0.0.1:9"),
                             QStringLiteral("http://127.0.0.1:9"));
        uji::pasangTokenMemori();
    }
    void init()
    {
        // Rows of one data-driven test share this file name, because currentTestFunction leaves
        // out the row's tag; the token below is emptied for each row.
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
        uji::tokenMemori() = {};
    }

    // The splash's faces and theme are made on a worker while the window is shown: they are in
    // place when mulai returns, before the first frame, and that frame then says so.
    void mulaiMenerapkanTemaSplashSebelumFramePertama_data()
    {
        // The column holds an index into PilihanFont::semua(), so a font added there gets its own
        // row without a change here.
        QTest::addColumn<int>("font");
        for (int i = 0; i < PilihanFont::semua().size(); ++i)
            QTest::newRow(qPrintable(PilihanFont::dari(i).label)) << i;
    }
    void mulaiMenerapkanTemaSplashSebelumFramePertama()
    {
        QFETCH(int, font);
        AppSettings settings;
        settings.load();
        // Set after load, which could otherwise replace the row's font with the stored one.
        settings.setFont(font);
        JendelaUtama jendela(settings);
        // The spy is connected before mulai, so a frame announced during that call would be
        // counted too.
        QSignalSpy frame(&jendela, &JendelaUtama::framePertama);
        jendela.mulai();
        // The expected theme is built from the same accent, font and scale as the window's, with
        // the dark variant asked for.
        const ThemeData harap =
            buildTheme(Aksen::dari(settings.aksen()).warna, true, PilihanFont::dari(font).keluarga, settings.skala());
        QVERIFY(Tema::aktif().gelap());
        QCOMPARE(Tema::aktif().data().keluarga, harap.keluarga);
        QCOMPARE(QApplication::font(), harap.font);
        // An embedded family is drawn from its own face (the platform's default may be an alias).
        if (!PilihanFont::dari(font).keluarga.isEmpty())
            QCOMPARE(QFontInfo(QApplication::font()).family(), harap.keluarga);
        // Must stand before the wait: wait runs the event loop, and only then may the first frame
        // come.
        QCOMPARE(frame.count(), 0);
        QVERIFY(frame.wait());
        QVERIFY(jendela.isVisible());
        QCOMPARE(jendela.size(), QSize(JendelaUtama::kLebarSplash, JendelaUtama::kTinggiSplash));
    }

    // The first start keeps a picture of the splash's first frame; the next start with the same
    // look shows that picture first and puts the splash, with its theme, in its place right after.
    // Another accent (another key) does not use it.
    void gambarFramePertamaDipakaiMulaiBerikutnya()
    {
        QTemporaryDir folder;
        gambar_splash::aturFolder(folder.path());
        AppSettings settings;
        settings.load();
        {
            // Each start has its own block, so one window is destroyed before the next is created
            // and only the stored picture links them.
            JendelaUtama jendela(settings);
            QSignalSpy frame(&jendela, &JendelaUtama::framePertama);
            jendela.mulai();
            QVERIFY(!jendela.mulaiDariGambar());
            QVERIFY(qobject_cast<SplashUpdate *>(jendela.isiSekarang()));
            QVERIFY(frame.wait());
        }
        // Checked after the first frame, since the picture is a record of that frame.
        QVERIFY(QFile::exists(gambar_splash::jalur()));
        {
            JendelaUtama jendela(settings);
            QSignalSpy frame(&jendela, &JendelaUtama::framePertama);
            jendela.mulai();
            QVERIFY(jendela.mulaiDariGambar());
            // The start from the picture shows something other than the splash widget; the same
            // check after the first frame expects the real one.
            QVERIFY(!qobject_cast<SplashUpdate *>(jendela.isiSekarang()));
            QVERIFY(frame.wait());
            QVERIFY(qobject_cast<SplashUpdate *>(jendela.isiSekarang()));
            // The picture is the splash as it first shows (its animations barely begun).
            const qreal rasio = jendela.devicePixelRatioF();
            // The picture is asked for in device pixels: the logical splash size times the
            // screen's ratio, so a ratio of 1.5 turns 200 logical pixels into 300.
            const std::optional<QImage> gambar = gambar_splash::muat(
                jendela.kunciGambarSplash(),
                (QSizeF(JendelaUtama::kLebarSplash, JendelaUtama::kTinggiSplash) * rasio).toSize(), rasio);
            QVERIFY(gambar);
            const QImage nyata =
                jendela.isiSekarang()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Equal sizes are required before the loop, which reads both images at the same
            // coordinates.
            QCOMPARE(nyata.size(), gambar->size());
            qsizetype beda = 0;
            for (int y = 0; y < nyata.height(); ++y)
                for (int x = 0; x < nyata.width(); ++x) {
                    const QRgb a = nyata.pixel(x, y), b = gambar->pixel(x, y);
                    // A pixel counts as different when one colour channel is off by more than 24
                    // of 255, which tolerates small shifts from the running animations.
                    if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                        std::abs(qBlue(a) - qBlue(b)) > 24)
                        ++beda;
                }
            // Fewer than one pixel in 50 (2%) may differ: of 10000 pixels, 199 pass (9950 < 10000)
            // and 200 fail. On failure the count is printed.
            QVERIFY2(beda * 50 < qsizetype(nyata.width()) * nyata.height(), qPrintable(QString::number(beda)));
            QVERIFY(Tema::aktif().gelap());
            QCOMPARE(QApplication::font(), buildTheme(Aksen::dari(settings.aksen()).warna, true,
                                                      PilihanFont::dari(settings.font()).keluarga, settings.skala())
                                               .font);
            QCOMPARE(jendela.size(), QSize(JendelaUtama::kLebarSplash, JendelaUtama::kTinggiSplash));
        }
        // The remainder wraps the last accent round to index 0, keeping the index in range.
        settings.setAksen((settings.aksen() + 1) % kJumlahAksen);
        {
            JendelaUtama jendela(settings);
            QSignalSpy frame(&jendela, &JendelaUtama::framePertama);
            jendela.mulai();
            QVERIFY(!jendela.mulaiDariGambar());
            QVERIFY(frame.wait());
        }
        // Drops the override before the temporary folder is deleted at the end of the function.
        gambar_splash::aturFolder({});
    }

    void tanpaSesiKeHalamanMasuk_data()
    {
        QTest::addColumn<QString>("simpanan");
        QTest::addColumn<bool>("adaToken");
        QTest::addColumn<bool>("keShell");
        // The complete session; the failing rows each depart from it, or from its token, in one
        // respect, so each shows a single reason for ending at the login page.
        const QString baik = QStringLiteral(R"({"username":"kasir","idKaryawan":"17","company":"KRS"})");
        QTest::newRow("tanpa sesi") << QString() << false << false;
        QTest::newRow("sesi tersimpan") << baik << true << true;
        QTest::newRow("sesi tanpa token") << baik << false << false;
        // The token is present here, so only the unreadable JSON can send the user to the login
        // page.
        QTest::newRow("sesi rusak") << QStringLiteral("{rusak") << true << false;
        QTest::newRow("tanpa idKaryawan") << QStringLiteral(R"({"username":"kasir","company":"KRS"})") << true << false;
    }
    void tanpaSesiKeHalamanMasuk()
    {
        QFETCH(QString, simpanan);
        QFETCH(bool, adaToken);
        QFETCH(bool, keShell);
        // With no text the key is left unset, which is the state of a first start, rather than
        // stored as an empty string.
        if (!simpanan.isEmpty())
            preferensi().setValue("session", simpanan);
        if (adaToken)
            uji::tokenMemori().token = QStringLiteral("a.b.c");
        AppSettings settings;
        settings.load();
        JendelaUtama jendela(settings);
        // Goes to the application directly, without mulai, so no splash has to run first.
        tunggu(jendela.keAplikasi());
        QVERIFY(jendela.sudahDiserahkan());
        QCOMPARE(jendela.windowOpacity(), 1.0);
        QCOMPARE(jendela.minimumSize(), JendelaUtama::kMinimal);
        // qobject_cast gives null for another type, so this pair requires the expected page and
        // also rules out the other one.
        QCOMPARE(qobject_cast<ShellHost *>(jendela.isiSekarang()) != nullptr, keShell);
        QCOMPARE(qobject_cast<LoginScreen *>(jendela.isiSekarang()) != nullptr, !keShell);
    }

    void keluarKembaliKeMasukDenganPesan()
    {
        preferensi().setValue("session", QStringLiteral(R"({"username":"kasir","idKaryawan":"17","company":"KRS"})"));
        uji::tokenMemori().token = QStringLiteral("a.b.c");
        AppSettings settings;
        JendelaUtama jendela(settings);
        tunggu(jendela.keAplikasi());
        // A QPointer turns null when its object is deleted, which the last check relies on; a raw
        // pointer would dangle.
        QPointer<ShellHost> shell = qobject_cast<ShellHost *>(jendela.isiSekarang());
        QVERIFY(shell);
        // The test plays the shell's part by emitting its signal. The login page is looked up
        // without running the event loop, so the swap has to happen within the emit.
        emit shell->sesiHabis(QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi."));
        auto *masuk = qobject_cast<LoginScreen *>(jendela.isiSekarang());
        QVERIFY(masuk);
        QCOMPARE(masuk->pesanGalat(), QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi."));
        QTRY_VERIFY(shell.isNull()); // the shell goes once it has handed over
    }
};

// The test class is declared in this .cpp, so its moc output is included here, after the class,
// for the signals and slots to link.
QTEST_MAIN(JendelaUtamaTest)
#include "jendela_utama_test.moc"
