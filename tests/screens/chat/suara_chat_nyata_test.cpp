// The chat's alert through the real audio path: the freedesktop sound played by QtMultimedia into
// a private PulseAudio null sink, recorded and measured (tests/support/audio_uji). The player runs
// in a child process of this program (the audio server is chosen when the player is made); tools
// or the sound theme missing skip the case.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

#include "audio_uji.h"
#include "jalankan_uji.h"
#include "screens/chat/suara_chat.h"

using namespace lotwise;

namespace {

// ---------------------------------------------------------------------------------------------
// The child: "bunyi" on stdin plays one alert and answers "dibunyikan"; "keluar" ends.

int anak(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QSocketNotifier masuk(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray sisa;
    QObject::connect(&masuk, &QSocketNotifier::activated, &app, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            masuk.setEnabled(false);
            app.quit();
            return;
        }
        sisa.append(buf, qsizetype(n));
        qsizetype i;
        while ((i = sisa.indexOf('\n')) >= 0) {
            const QByteArray perintah = sisa.left(i).trimmed();
            sisa.remove(0, i + 1);
            if (perintah == "bunyi") {
                SuaraChat::bunyikan();
                std::fputs("dibunyikan\n", stdout);
                std::fflush(stdout);
            } else if (perintah == "keluar") {
                masuk.setEnabled(false);
                app.quit();
            }
        }
    });
    std::fputs(SuaraChat::berkasFreedesktop().isEmpty() ? "siap tanpa-berkas\n" : "siap\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

// ---------------------------------------------------------------------------------------------
// The parent

bool tunggu(const std::function<bool()> &syarat, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!syarat()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(30);
    }
    return true;
}

struct Anak {
    QProcess p;
    QByteArray keluaran;

    ~Anak()
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.write("keluar\n");
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }
    bool tungguTeks(const QByteArray &teks, int ms)
    {
        return tunggu(
            [&] {
                keluaran += p.readAllStandardOutput();
                return keluaran.contains(teks);
            },
            ms);
    }
};

void mulaiAnak(Anak &a, QProcessEnvironment env)
{
    // The child's own leaks (the audio libraries' caches) are not this test's subject.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    a.p.setProcessEnvironment(env);
    a.p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    a.p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--anak")});
}

// The RMS of the first quarter second recorded from byte `dari` on that is louder than `ambang`,
// waiting up to `ms` for it; else the loudest one seen.
double bunyiDari(uji::AudioUji &audio, qsizetype dari, double ambang, int ms)
{
    double keras = 0;
    const qsizetype potong = uji::AudioUji::kByteDetik / 4 & ~qsizetype(1);
    qsizetype pos = dari & ~qsizetype(1);
    tunggu(
        [&] {
            const QByteArray &r = audio.rekaman();
            while (r.size() >= pos + potong) {
                keras = std::max(keras, audio.rms(r.mid(pos, potong)).value_or(0));
                pos += potong / 2;
            }
            return keras > ambang;
        },
        ms);
    return keras;
}

// The RMS of the next `ms` of recording after what is there now and a half-second drain.
std::optional<double> berikutnya(uji::AudioUji &audio, int ms)
{
    const qsizetype mulai = (audio.rekaman().size() + uji::AudioUji::kByteDetik / 2) & ~qsizetype(1);
    const qsizetype n = qsizetype(uji::AudioUji::kByteDetik) * ms / 1000 & ~qsizetype(1);
    if (!tunggu([&] { return audio.rekaman().size() >= mulai + n; }, 10000))
        return std::nullopt;
    return audio.rms(audio.rekaman().mid(mulai, n));
}

constexpr double kAmbangBunyi = 0.01;
constexpr double kAmbangSunyi = 0.001;

} // namespace

class SuaraChatNyataTest : public QObject {
    Q_OBJECT

private slots:
    // Each alert is heard once, a second one as well as the first; nothing plays in between.
    void terdengar()
    {
        if (SuaraChat::berkasFreedesktop().isEmpty())
            QSKIP("sound-theme-freedesktop is not installed");
        uji::AudioUji audio;
        if (!audio.mulai())
            QSKIP(qPrintable(audio.galat()));
        Anak a;
        mulaiAnak(a, audio.lingkungan());
        QVERIFY2(a.tungguTeks("siap\n", 20000), a.keluaran.constData());

        const std::optional<double> sebelum = berikutnya(audio, 500);
        QVERIFY(sebelum);
        QVERIFY2(*sebelum < kAmbangSunyi, qPrintable(QString::number(*sebelum)));

        for (int i = 1; i <= 2; ++i) {
            const qsizetype dari = audio.rekaman().size();
            a.p.write("bunyi\n");
            QVERIFY(a.tungguTeks(QByteArray("dibunyikan\n").repeated(i), 5000));
            const double keras = bunyiDari(audio, dari, kAmbangBunyi, 8000);
            qInfo("alert %d: RMS %.4f", i, keras);
            QVERIFY2(keras > kAmbangBunyi, qPrintable(QString::number(keras)));
            // The alert is short: silence follows it.
            QVERIFY(tunggu(
                [&] {
                    const std::optional<double> s = berikutnya(audio, 300);
                    return s && *s < kAmbangSunyi;
                },
                10000));
        }
    }

    // Without the sound theme the alert is silent and nothing else happens.
    void tanpaTemaSuara()
    {
        uji::AudioUji audio;
        if (!audio.mulai())
            QSKIP(qPrintable(audio.galat()));
        QTemporaryDir kosong;
        QVERIFY(kosong.isValid());
        QProcessEnvironment env = audio.lingkungan();
        env.insert(QStringLiteral("XDG_DATA_DIRS"), kosong.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), kosong.path());
        Anak a;
        mulaiAnak(a, env);
        QVERIFY2(a.tungguTeks("siap tanpa-berkas\n", 20000), a.keluaran.constData());
        a.p.write("bunyi\nbunyi\n");
        QVERIFY(a.tungguTeks("dibunyikan\ndibunyikan\n", 5000));
        const std::optional<double> s = berikutnya(audio, 1000);
        QVERIFY(s);
        QVERIFY2(*s < kAmbangSunyi, qPrintable(QString::number(*s)));
        a.p.write("keluar\n");
        QVERIFY(a.p.waitForFinished(10000));
        QCOMPARE(a.p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.p.exitCode(), 0);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--anak") == 0)
        return anak(argc, argv);
    QCoreApplication app(argc, argv);
    SuaraChatNyataTest t;
    QTEST_SET_MAIN_SOURCE_PATH
    return uji::jalankanUji(&t, argc, argv);
}

#include "suara_chat_nyata_test.moc"
