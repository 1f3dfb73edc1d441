// The staff activity table of the team report over a month's log: 20,000 entries of 40
// people grouped, sorted by a column and made into the shown rows (and once painted), which
// must fit in one 16 ms frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "services/aktivitas_staf.h"
#include "services/log_katalog.h"
#include "theme.h"
#include "widgets/aktivitas_tim.h"

using namespace lotwise;

namespace {

QList<EntriLog> logBulan(int jumlah, int orang)
{
    static const QStringList aksi{"tindak_lanjut", "penjualan",        "pembayaran", "login",     "logout",
                                  "alarm_shown",   "onboarding_mulai", "pembatalan", "ubah_unit", "master"};
    QList<EntriLog> log;
    log.reserve(jumlah);
    const QDateTime awal(QDate(2026, 12, 1), QTime(7, 0));
    for (int i = 0; i < jumlah; ++i) {
        EntriLog e;
        const int o = (i * 7 + i / 13) % orang;
        e.user = QStringLiteral("staf%1").arg(o);
        e.oleh = QStringLiteral("STAF nomor %1").arg(o);
        e.jabatan = QStringLiteral("staf it kasir");
        e.aksi = aksi[(i * 3 + o) % aksi.size()];
        e.detail = QStringLiteral("Booking B-%1 · Konsumen %2").arg(i).arg(o);
        if (i % 17)
            e.waktu = awal.addSecs(qint64(i) * 127);
        log.append(std::move(e));
    }
    return log;
}

// Grouping and the column sort alone.
void BM_KelompokUrut(benchmark::State &state)
{
    const QList<EntriLog> log = logBulan(int(state.range(0)), int(state.range(1)));
    UrutTabel urut;
    urut = urut.klik(QStringLiteral("terakhir"));
    for (auto _ : state) {
        const QList<GrupAktivitas> g = urutkanAktivitas(kelompokkanAktivitas(log), urut);
        benchmark::DoNotOptimize(g.size());
    }
}
BENCHMARK(BM_KelompokUrut)->Args({20000, 40})->Unit(benchmark::kMillisecond)->UseRealTime();

// The table as the block fills it: grouped, rows made, then one header tap re-sorting and
// making the rows again; with state.range(2) also painted once.
void BM_TabelAktivitas(benchmark::State &state)
{
    const QList<EntriLog> log = logBulan(int(state.range(0)), int(state.range(1)));
    QWidget jendela;
    jendela.resize(1280, 860);
    auto *tabel = new TabelAktivitas(
        {}, [] { return QDate(2026, 12, 25); }, &jendela);
    tabel->setGeometry(20, 20, 1200, 820);
    jendela.show();
    for (auto _ : state) {
        tabel->setLog(log);
        tabel->klikJudul(QStringLiteral("terakhir"));
        if (state.range(2)) {
            const QPixmap gambar = tabel->grab();
            benchmark::DoNotOptimize(gambar.cacheKey());
        }
        benchmark::DoNotOptimize(tabel->grupTampil().size());
    }
}
BENCHMARK(BM_TabelAktivitas)->Args({20000, 40, 0})->Args({20000, 40, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The project of every entry of a load, as the log page places them: a third carry their own
// tag, the others are found in their detail (a sale, a document number, a project name or
// nothing), among 12 projects.
void BM_ProyekLog(benchmark::State &state)
{
    QList<EntriLog> log = logBulan(int(state.range(0)), 40);
    QList<Proyek> proyek;
    for (int i = 0; i < 12; ++i) {
        Proyek p;
        p.id = QString::number(i + 1);
        p.nama = QStringLiteral("Perumahan Contoh %1").arg(i);
        p.kode = QStringLiteral("PC%1").arg(QChar(u'A' + i));
        proyek.append(p);
    }
    for (int i = 0; i < log.size(); ++i) {
        switch (i % 6) {
        case 0:
        case 1:
            log[i].proyek = QString::number(i % 12 + 1);
            break;
        case 2:
            log[i].detail += QStringLiteral(" penjualan-%1").arg(i % 12 + 1);
            break;
        case 3:
            log[i].detail += QStringLiteral(" SPR-PC%1/%2").arg(QChar(u'A' + i % 12)).arg(i);
            break;
        case 4:
            log[i].detail += QStringLiteral(" Perumahan Contoh %1").arg(i % 12);
            break;
        default:
            log[i].proyek = QStringLiteral("0");
        }
    }
    for (auto _ : state) {
        qsizetype n = 0;
        for (const EntriLog &e : log)
            n += proyekLog(e, proyek).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ProyekLog)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    muatFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
