// How long the program takes to show itself, beside an empty Qt Widgets window:
//  - from process start to the first frame of the splash (a child process per run), with the
//    child's peak memory at that frame (VmHWM, counter "puncak_MiB"; Linux only) beside that of
//    an empty frameless window of the same size; and both in one run, a child of each in turn,
//    with the ratios of their medians (time and peak memory), for a first start and for a later
//    one that shows the kept picture of an earlier start's first frame;
//  - from a sign-in answer to the first frame of the main application (in this process).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "app/daftar_halaman.h"
#include "app/jendela_utama.h"
#include "screens/home_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/gambar_splash.h"
#include "services/penerima_kabar.h"
#include "services/preferensi.h"
#include "settings.h"
#include "shell/shell.h"
#include "theme.h"

using namespace lotwise;

namespace {

// Quits the event loop at the first paint of a window's frame.
class PenungguLukis final : public QObject {
public:
    explicit PenungguLukis(QEventLoop &loop)
        : _loop(loop)
    {
    }
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // The first widget painted in a frame (a window fully covered by an opaque child gets no
        // paint of its own).
        if (e->type() == QEvent::Paint && obj->isWidgetType())
            _loop.quit();
        return false;
    }

private:
    QEventLoop &_loop;
};

void tungguLukisPertama(QApplication &app)
{
    QEventLoop loop;
    PenungguLukis penunggu(loop);
    app.installEventFilter(&penunggu);
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    loop.exec();
    app.removeEventFilter(&penunggu);
}

// The peak resident memory of this process so far in KiB (VmHWM), 0 where it is not known.
long long puncakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &baris : f.readAll().split('\n'))
        if (baris.startsWith("VmHWM:"))
            return baris.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The folder of the kept splash picture that the children are given (none: no picture).
constexpr char kEnvGambar[] = "LOTWISE_BENCH_GAMBAR_SPLASH";

// A child run: shows an empty window or the splash, says "TAMPIL" at its first frame, exits.
// `siapkan`: a splash that runs until its own first frame is painted and its picture is kept.
int anak(int argc, char **argv, bool splash, bool siapkan = false)
{
    // As main does it: the font configuration is read while the application object connects.
    gambar_splash::aturFolder(qEnvironmentVariable(kEnvGambar));
    std::optional<PemanasFont> pemanas;
    if (splash && !gambar_splash::ada())
        pemanas.emplace();
    QApplication app(argc, argv);
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<QWidget> jendela;
    if (splash) {
        // As main does it (less the start-with-Windows entry, which would write to the home folder).
        settings = std::make_unique<AppSettings>();
        settings->load();
        pasangPenerimaKabar();
        daftarkanHalaman();
        gambar_splash::aturFolder(qEnvironmentVariable(kEnvGambar));
        auto *j = new JendelaUtama(*settings);
        jendela.reset(j);
        j->mulai();
        if (siapkan) {
            QEventLoop loop;
            QObject::connect(j, &JendelaUtama::framePertama, &loop, &QEventLoop::quit);
            QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
            loop.exec();
            jendela.reset(); // waits for the picture to be written
            std::cout << "TAMPIL " << puncakKiB() << std::endl;
            return 0;
        }
    } else {
        jendela = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        jendela->resize(360, 420);
        jendela->show();
    }
    tungguLukisPertama(app);
    std::cout << "TAMPIL " << puncakKiB() << std::endl;
    return 0;
}

const char *gProgram = nullptr;

// One child run: the time from its start to its "TAMPIL" in seconds and its peak in KiB, or
// nothing when it never showed its window.
std::optional<std::pair<double, long long>> jalankanAnak(const char *mode, const QString &folderGambar = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(kEnvGambar));
    if (!folderGambar.isEmpty())
        env.insert(QString::fromLatin1(kEnvGambar), folderGambar);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QString::fromLocal8Bit(gProgram), {QString::fromLatin1(mode)});
    p.waitForStarted();
    QByteArray keluaran;
    while (!keluaran.contains("TAMPIL") && p.waitForReadyRead(20'000))
        keluaran += p.readAllStandardOutput();
    const double detik = double(t.nsecsElapsed()) / 1e9;
    p.waitForFinished();
    keluaran += p.readAllStandardOutput();
    const qsizetype i = keluaran.indexOf("TAMPIL");
    if (i < 0)
        return std::nullopt;
    return std::pair{detik, keluaran.mid(i + 6).trimmed().split('\n').value(0).toLongLong()};
}

void BM_MulaiSampaiTampil(benchmark::State &state, const char *mode)
{
    long long puncak = 0; // KiB, the largest of the runs
    for (auto _ : state) {
        const auto hasil = jalankanAnak(mode);
        if (!hasil) {
            state.SkipWithError("the child never showed its window");
            break;
        }
        state.SetIterationTime(hasil->first);
        puncak = std::max(puncak, hasil->second);
    }
    state.counters["puncak_MiB"] = double(puncak) / 1024.0;
}
BENCHMARK_CAPTURE(BM_MulaiSampaiTampil, jendela_kosong, "--anak-kosong")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_MulaiSampaiTampil, splash, "--anak-splash")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The splash against the empty window in one run, a child of each in turn, so that the load of
// the machine weighs on both alike: the first start (no kept picture) and a later one (the
// picture of an earlier start's first frame, kept once before the runs). The time is the later
// start's; the counters give the medians and their ratios to the empty window (time and peak
// memory).
void BM_MulaiBerselang(benchmark::State &state)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !jalankanAnak("--anak-siapkan", folder.path()) ||
        !QFile::exists(QDir(folder.path()).filePath(QStringLiteral("splash.gambar")))) {
        state.SkipWithError("the splash picture was not kept");
        return;
    }
    std::vector<double> kosong, pertama, berikut, puncakKosong, puncakPertama, puncakBerikut;
    for (auto _ : state) {
        const auto k = jalankanAnak("--anak-kosong");
        const auto s = jalankanAnak("--anak-splash");
        const auto g = jalankanAnak("--anak-splash", folder.path());
        if (!k || !s || !g) {
            state.SkipWithError("a child never showed its window");
            return;
        }
        state.SetIterationTime(g->first);
        kosong.push_back(k->first * 1e3);
        pertama.push_back(s->first * 1e3);
        berikut.push_back(g->first * 1e3);
        puncakKosong.push_back(double(k->second) / 1024.0);
        puncakPertama.push_back(double(s->second) / 1024.0);
        puncakBerikut.push_back(double(g->second) / 1024.0);
    }
    const double mk = median(kosong), ms = median(pertama), mg = median(berikut);
    const double pk = median(puncakKosong), ps = median(puncakPertama), pg = median(puncakBerikut);
    state.counters["kosong_ms"] = mk;
    state.counters["pertama_ms"] = ms;
    state.counters["berikut_ms"] = mg;
    state.counters["rasio_pertama"] = mk > 0 ? ms / mk : 0;
    state.counters["rasio_berikut"] = mk > 0 ? mg / mk : 0;
    state.counters["kosong_MiB"] = pk;
    state.counters["pertama_MiB"] = ps;
    state.counters["berikut_MiB"] = pg;
    state.counters["rasio_puncak_pertama"] = pk > 0 ? ps / pk : 0;
    state.counters["rasio_puncak_berikut"] = pk > 0 ? pg / pk : 0;
}
BENCHMARK(BM_MulaiBerselang)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_JawabanMasukSampaiShell(benchmark::State &state, bool shell)
{
    auto &app = *static_cast<QApplication *>(QCoreApplication::instance());
    UserSession s;
    s.token = QStringLiteral("a.b.c");
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Sari Kasir");
    s.idKaryawan = QStringLiteral("17");
    s.company = QStringLiteral("KRS");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<QWidget> w;
        if (shell)
            w.reset(home_screen::aplikasiUtama(s));
        else
            w = std::make_unique<QWidget>();
        w->resize(1280, 800);
        w->show();
        tungguLukisPertama(app);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK_CAPTURE(BM_JawabanMasukSampaiShell, jendela_kosong, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_JawabanMasukSampaiShell, shell, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--anak-kosong") == 0)
        return anak(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--anak-splash") == 0)
        return anak(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--anak-siapkan") == 0)
        return anak(argc, argv, true, true);
    gProgram = argv[0];
    QApplication app(argc, argv);
    muatFont();
    // No server is needed: the shell's first frame comes before any answer. Point the clients at
    // a closed port so nothing real is asked.
    alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"), QStringLiteral("http://127.0.0.1:9"),
                         QStringLiteral("http://127.0.0.1:9"));
    daftarkanHalaman();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
