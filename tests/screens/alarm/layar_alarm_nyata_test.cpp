// The alarm window with the real components around it: a window manager under Xvfb that reads
// its state with xprop, and the sound through a private PulseAudio null sink, recorded with
// parec and measured with sox. The window itself runs in a child process of this program (the
// test process is bound to the offscreen platform); tools that are missing skip the case.

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

#include "audio_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/layar_alarm_screen.h"
#include "services/tugas_hari_ini.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"

using namespace lotwise;

namespace {

// ---------------------------------------------------------------------------------------------
// The child: a main window and the staff alarm window above it, driven over stdin ("oke"
// presses the main button, "keluar" ends), telling "tampil" and "tertutup" on stdout. By hand
// (for a screenshot): `--jendela [snoozes used] [sender of a test]`.

void kabari(const char *teks)
{
    std::fputs(teks, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QCoro::Task<void> jalankanJendela(QWidget *utama, LayarAlarm *layar)
{
    QCoro::Task<std::optional<HasilAlarm>> t = tampilLayarAlarm(utama, layar);
    const std::optional<HasilAlarm> h = co_await std::move(t);
    kabari(h ? "tertutup" : "tertutup tanpa hasil");
}

int jendelaAnak(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A Monday afternoon inside the alarm hours: full volume.
    jam::aturUji([] { return QDateTime(QDate(2027, 1, 4), QTime(14, 5)); });
    TugasHariIni::progres = TugasHariIni::Pasangan{1, 4};
    UserSession s;
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina Wulandari");
    s.company = QStringLiteral("KRS");
    StatusAlarmTim status;
    status.level[std::size_t(LevelAlarm::staff)] = QStringList{QStringLiteral("GAR")};
    status.hariIni["tunda"] = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    const bool uji = argc > 3;
    const QString oleh = uji ? QString::fromLocal8Bit(argv[3]) : QString();

    QWidget utama;
    utama.setWindowTitle(QStringLiteral("Lotwise"));
    utama.resize(800, 600);
    utama.show();
    auto *layar = new LayarAlarm(s, status, uji, oleh);
    QPointer<LayarAlarm> hidup = layar;
    QCoro::Task<void> jalan = jalankanJendela(&utama, layar);
    Q_UNUSED(jalan);
    // "tampil" once the window system shows the window.
    auto *cek = new QTimer(&app);
    QObject::connect(cek, &QTimer::timeout, &app, [cek, hidup] {
        if (hidup && hidup->windowHandle() && hidup->windowHandle()->isExposed()) {
            cek->stop();
            kabari("tampil");
        }
    });
    cek->start(20);
    QSocketNotifier masuk(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&masuk, &QSocketNotifier::activated, &app, [&app, &masuk, hidup] {
        char baris[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, baris, sizeof baris - 1);
        const QByteArray perintah = n > 0 ? QByteArray(baris, int(n)).trimmed() : QByteArray("keluar");
        if (perintah.contains("oke") && hidup) {
            if (auto *oke = hidup->findChild<Tombol *>(QStringLiteral("layarAlarm.oke")))
                oke->klik();
        }
        if (perintah.contains("keluar")) {
            masuk.setEnabled(false);
            app.quit();
        }
    });
    return app.exec();
}

// ---------------------------------------------------------------------------------------------
// The parent's helpers

QString alat(const char *nama)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(nama));
}

// Runs a short command and gives its output (none when it failed).
std::optional<QByteArray> jalankan(const QString &program, const QStringList &arg,
                                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arg);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// Waits until `syarat` holds, at most `ms`, running the event loop meanwhile.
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

// A process started for the test and ended with it.
struct Proses {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QByteArray keluaran;

    ~Proses() { akhiri(); }
    void akhiri()
    {
        if (!p || p->state() == QProcess::NotRunning)
            return;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    void baca() { keluaran += p->readAllStandardOutput(); }
    bool tungguTeks(const QByteArray &teks, int ms)
    {
        return tunggu(
            [&] {
                baca();
                return keluaran.contains(teks);
            },
            ms);
    }
};

QProcessEnvironment lingkunganAnak()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's own leaks (the audio and X libraries' caches) are not this test's subject.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

void mulaiAnak(Proses &anak, const QProcessEnvironment &env)
{
    anak.p->setProcessEnvironment(env);
    anak.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    anak.p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--jendela")});
}

QStringList idJendela(const QByteArray &xprop)
{
    QStringList id;
    const QRegularExpression re(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = re.globalMatch(QString::fromLatin1(xprop)); it.hasNext();)
        id << QString::number(it.next().captured(0).toULongLong(nullptr, 16));
    return id;
}

} // namespace

class LayarAlarmNyataTest : public QObject {
    Q_OBJECT

private slots:
    // Under a window manager the alarm window is full screen and above the other windows,
    // another program's window included, and gone once acknowledged.
    void jendelaDiAtas()
    {
        for (const char *nama : {"Xvfb", "openbox", "xprop", "xwininfo", "xmessage"})
            if (alat(nama).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(nama))));
        // Xvfb takes a free display itself and tells its number (on its standard output).
        Proses x;
        x.p->start(alat("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY(x.tungguTeks("\n", 10000));
        bool angka = false;
        const int nomor = x.keluaran.trimmed().toInt(&angka);
        QVERIFY(angka);
        const QString layar = QStringLiteral(":%1").arg(nomor);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), layar);

        QVERIFY(tunggu([&] { return jalankan(alat("xprop"), {"-root", "-display", layar}, env).has_value(); }, 10000));
        Proses wm;
        wm.p->setProcessEnvironment(env);
        wm.p->start(alat("openbox"), {"--sm-disable"});
        QVERIFY(tunggu(
            [&] {
                const auto o = jalankan(alat("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}, env);
                return o && o->contains("window id");
            },
            10000));
        Proses lain;
        lain.p->setProcessEnvironment(env);
        lain.p->start(alat("xmessage"), {"-title", "Program lain", "Program lain"});
        std::optional<QString> idLain;
        QVERIFY(tunggu(
            [&] {
                const auto o = jalankan(alat("xwininfo"), {"-name", "Program lain"}, env);
                if (!o)
                    return false;
                const QStringList id = idJendela(o->left(o->indexOf('"')));
                if (!id.isEmpty())
                    idLain = id.first();
                const auto daftar = jalankan(alat("xprop"), {"-root", "_NET_CLIENT_LIST"}, env);
                return idLain && daftar && idJendela(*daftar).contains(*idLain);
            },
            10000));

        Proses anak;
        QProcessEnvironment envAnak = lingkunganAnak();
        envAnak.insert(QStringLiteral("DISPLAY"), layar);
        envAnak.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mulaiAnak(anak, envAnak);
        QVERIFY2(anak.tungguTeks("tampil", 20000), anak.keluaran.constData());

        // The window manager has taken the state and the stacking in.
        QString idAlarm;
        QByteArray keadaan;
        QVERIFY(tunggu(
            [&] {
                const auto o = jalankan(alat("xwininfo"), {"-name", "Alarm"}, env);
                if (!o)
                    return false;
                const QStringList id = idJendela(o->left(o->indexOf('"')));
                if (id.isEmpty())
                    return false;
                idAlarm = id.first();
                const auto k = jalankan(alat("xprop"), {"-id", idAlarm, "_NET_WM_STATE"}, env);
                keadaan = k.value_or(QByteArray());
                return keadaan.contains("_NET_WM_STATE_FULLSCREEN") && keadaan.contains("_NET_WM_STATE_ABOVE");
            },
            10000));
        const QByteArray info = jalankan(alat("xwininfo"), {"-id", idAlarm}, env).value_or(QByteArray());
        QVERIFY2(info.contains("Width: 1024") && info.contains("Height: 768"), info.constData());
        const QStringList tumpuk =
            idJendela(jalankan(alat("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"}, env).value_or(QByteArray()));
        QVERIFY(tumpuk.contains(idAlarm));
        QVERIFY(tumpuk.contains(*idLain));
        QVERIFY2(tumpuk.indexOf(*idLain) < tumpuk.indexOf(idAlarm), qPrintable(tumpuk.join(u' ')));

        anak.p->write("oke\n");
        QVERIFY(anak.tungguTeks("tertutup", 10000));
        QVERIFY(tunggu(
            [&] {
                const auto daftar = jalankan(alat("xprop"), {"-root", "_NET_CLIENT_LIST"}, env);
                return daftar && !idJendela(*daftar).contains(idAlarm);
            },
            10000));
        anak.p->write("keluar\n");
        QVERIFY(anak.p->waitForFinished(10000));
    }

    // The sound plays into the audio server while the window is up and stops when it closes.
    void suara()
    {
        uji::AudioUji audio;
        if (!audio.mulai())
            QSKIP(qPrintable(audio.galat()));
        constexpr int kByteDetik = uji::AudioUji::kByteDetik;

        Proses anak;
        QProcessEnvironment envAnak = lingkunganAnak();
        envAnak.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QProcessEnvironment env = audio.lingkungan();
        for (const QString &k :
             {QStringLiteral("HOME"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("PULSE_SERVER")})
            envAnak.insert(k, env.value(k));
        mulaiAnak(anak, envAnak);
        QVERIFY2(anak.tungguTeks("tampil", 20000), anak.keluaran.constData());

        // Loud while the window is up: a third of a second of the recording at full level.
        const auto akhirRekaman = [&](int ms) {
            const QByteArray &r = audio.rekaman();
            const qsizetype n = qsizetype(kByteDetik) * ms / 1000 & ~qsizetype(1);
            return r.size() >= n ? r.right(n) : QByteArray();
        };
        double keras = 0;
        QVERIFY(tunggu(
            [&] {
                const QByteArray potong = akhirRekaman(300);
                if (!potong.isEmpty())
                    keras = std::max(keras, audio.rms(potong).value_or(0));
                return keras > 0.1;
            },
            10000));

        anak.p->write("oke\n");
        QVERIFY(anak.tungguTeks("tertutup", 10000));
        // Silent after: a second of the recording, once what was buffered has drained.
        const qsizetype mulai = audio.rekaman().size() + kByteDetik / 2;
        QVERIFY(tunggu([&] { return audio.rekaman().size() >= mulai + kByteDetik; }, 10000));
        const std::optional<double> sunyi = audio.rms(audio.rekaman().mid(mulai & ~qsizetype(1), kByteDetik));
        QVERIFY(sunyi.has_value());
        qInfo("RMS while up %.4f, after closing %.6f", keras, *sunyi);
        QVERIFY2(*sunyi < 0.001, qPrintable(QString::number(*sunyi)));
        anak.p->write("keluar\n");
        QVERIFY(anak.p->waitForFinished(10000));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--jendela") == 0)
        return jendelaAnak(argc, argv);
    QApplication app(argc, argv);
    LayarAlarmNyataTest t;
    QTEST_SET_MAIN_SOURCE_PATH
    return uji::jalankanUji(&t, argc, argv);
}

#include "layar_alarm_nyata_test.moc"
