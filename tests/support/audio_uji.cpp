/*
 * Runs a private PulseAudio server with a silent output, records what is played to it, and has sox
 * measure the loudness of samples. Server, recorder and the control tool share one environment
 * whose home, runtime folder and socket lie in a temporary folder. mulai has to succeed before a
 * recording can be expected.
 */
#include "audio_uji.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace lotwise::uji {

namespace {

QString alat(const char *nama)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(nama));
}

// True only when the program ends by itself with exit code 0 within 10 seconds.
bool jalan(const QString &program, const QStringList &arg, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arg);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Asks the process to end, and kills it if it is still there after 3 seconds. A null or stopped
// process is left alone.
void akhiri(std::unique_ptr<QProcess> &p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->terminate();
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
    }
}

} // namespace

AudioUji::AudioUji() = default;

AudioUji::~AudioUji()
{
    // The recorder goes first because it is a client of the server.
    akhiri(_rekam);
    akhiri(_server);
}

bool AudioUji::mulai()
{
    for (const char *nama : {"pulseaudio", "pactl", "parec", "sox"})
        if (alat(nama).isEmpty()) {
            _galat = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(nama));
            return false;
        }
    if (!_dir.isValid()) {
        _galat = QStringLiteral("no temporary folder");
        return false;
    }
    const QString soket = _dir.path() + QStringLiteral("/pulse.sock");
    const QString run = _dir.path() + QStringLiteral("/run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    _env = QProcessEnvironment::systemEnvironment();
    _env.insert(QStringLiteral("HOME"), _dir.path());
    _env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    // Programs started with this environment connect to the private socket, not to the user's own
    // sound server.
    _env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + soket);

    _server = std::make_unique<QProcess>();
    _server->setProcessEnvironment(_env);
    _server->setProcessChannelMode(QProcess::MergedChannels);
    _server->start(alat("pulseaudio"),
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "--use-pid-file=no", "-F",
                    "/dev/null", "--load=module-null-sink sink_name=uji",
                    QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(soket)});
    QElapsedTimer jam;
    jam.start();
    // A started process does not yet accept connections, so pactl is retried every 50 ms until it
    // gets an answer. The limit is checked after a failed try.
    while (!jalan(alat("pactl"), {QStringLiteral("info")}, _env)) {
        if (jam.elapsed() > 10000) {
            _galat = QStringLiteral("pulseaudio did not start");
            return false;
        }
        QTest::qWait(50);
    }
    _rekam = std::make_unique<QProcess>();
    _rekam->setProcessEnvironment(_env);
    // The monitor source of the sink carries whatever is played to it. The samples are 16-bit
    // mono, two bytes each.
    _rekam->start(alat("parec"), {"-d", "uji.monitor", "--format=s16le", QStringLiteral("--rate=%1").arg(kRate),
                                  "--channels=1", "--latency-msec=50"});
    if (!_rekam->waitForStarted(5000)) {
        _galat = QStringLiteral("parec did not start");
        return false;
    }
    return true;
}

const QByteArray &AudioUji::rekaman()
{
    // Takes only what arrived since the last call and appends it. The returned reference is to the
    // growing buffer, so a later call changes what the caller sees.
    if (_rekam)
        _data += _rekam->readAllStandardOutput();
    return _data;
}

std::optional<double> AudioUji::rms(const QByteArray &sampel)
{
    const QString berkas = _dir.path() + QStringLiteral("/potong.raw");
    QFile f(berkas);
    if (!f.open(QIODevice::WriteOnly) || f.write(sampel) != sampel.size())
        return std::nullopt;
    // Writes out buffered bytes before sox opens the file.
    f.close();
    QProcess p;
    p.start(alat("sox"),
            {"-t", "raw", "-r", QString::number(kRate), "-e", "signed", "-b", "16", "-c", "1", berkas, "-n", "stat"});
    if (!p.waitForFinished(10000))
        return std::nullopt;
    // sox prints its stat report on standard error. A line such as "RMS     amplitude:
    // 0.250000" gives 0.25, and a report without that line gives no value.
    const QString teks = QString::fromUtf8(p.readAllStandardError());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(RMS\s+amplitude:\s+([0-9.eE+-]+))")).match(teks);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

} // namespace lotwise::uji
