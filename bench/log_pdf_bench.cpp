// The activity-log report "Lengkap + rincian" of 5,000 entries (every day section laid out and
// painted): its time, its pages, and the longest stretch in which the event loop got no turn
// while it was made (what a window would wait for its next paint), from a zero timer that counts
// the loop's turns. "Ringkasan saja" of the same entries for comparison, and "Lengkap + rincian"
// of 20,000 entries, whose details stop at the bound.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>

#include "services/log_aktivitas_pdf.h"

using namespace lotwise;

namespace {

QList<EntriLog> entri(int n)
{
    static const char *const aksi[] = {"pembayaran", "tindak_lanjut", "login", "alarm_shown", "penjualan", "kode_baru"};
    QList<EntriLog> hasil;
    const QDateTime awal(QDate(2027, 1, 30), QTime(18, 0));
    for (int i = 0; i < n; ++i) {
        EntriLog e;
        e.aksi = QString::fromLatin1(aksi[i % 6]);
        e.user = QStringLiteral("user%1").arg(i % 40);
        e.oleh = QStringLiteral("pengguna nomor %1").arg(i % 40);
        e.jabatan = QStringLiteral("staf admin");
        e.proyek = QString::number(11 + i % 4);
        // Mostly short details, every 50th one long enough to be cut at six lines.
        e.detail = i % 50 == 0 ? QString(3000, u'x')
                               : QStringLiteral("Pembayaran angsuran ke-%1 blok A-%2").arg(i).arg(i % 97);
        if (i % 200 != 7)
            e.waktu = awal.addSecs(-qint64(i) * 517);
        hasil.append(e);
    }
    return hasil;
}

LaporanLog laporan(int n, bool rincian)
{
    LaporanLog l;
    l.entri = entri(n);
    l.proyekDari = [](const EntriLog &e) { return e.proyek; };
    l.namaProyek = [](const QString &k) -> QString { return QStringLiteral("Proyek ") + k; };
    l.perusahaan = QStringLiteral("PT Kencana Raya · KRS");
    l.periode = QStringLiteral("01/01/2027 – 30/01/2027 (30 hari)");
    l.saringan = {QStringLiteral("Semua proyek")};
    l.dicetakOleh = QStringLiteral("Admin IT");
    l.dicetakPada = QDateTime(QDate(2027, 1, 30), QTime(18, 5));
    l.rincian = rincian;
    return l;
}

QCoro::Task<QByteArray> tulis(LaporanLog l)
{
    try {
        QCoro::Task<QByteArray> t = buatLaporanLogPdf(std::move(l));
        co_return co_await t;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gagal: %s\n", e.what());
        co_return QByteArray();
    }
}

void BM_LaporanLog(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool rincian = state.range(1) != 0;
    qint64 jedaMaks = 0, putaran = 0;
    qsizetype ukuran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LaporanLog l = laporan(n, rincian);
        state.ResumeTiming();
        QElapsedTimer jam;
        jam.start();
        qint64 terakhir = 0;
        QTimer detak;
        detak.setInterval(0);
        QObject::connect(&detak, &QTimer::timeout, &detak, [&] {
            const qint64 kini = jam.nsecsElapsed();
            jedaMaks = std::max(jedaMaks, kini - terakhir);
            terakhir = kini;
            ++putaran;
        });
        detak.start();
        const QByteArray pdf = QCoro::waitFor(tulis(std::move(l)));
        detak.stop();
        jedaMaks = std::max(jedaMaks, jam.nsecsElapsed() - terakhir);
        if (pdf.isEmpty()) {
            state.SkipWithError("laporan gagal dibuat");
            return;
        }
        ukuran = pdf.size();
    }
    state.counters["jeda_maks_ms"] = double(jedaMaks) / 1e6;
    state.counters["putaran"] = benchmark::Counter(double(putaran), benchmark::Counter::kAvgIterations);
    state.counters["KB"] = double(ukuran) / 1024;
}
BENCHMARK(BM_LaporanLog)
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Args({20000, 1})
    ->ArgNames({"entri", "rincian"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
