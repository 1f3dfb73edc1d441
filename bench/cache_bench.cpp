// Answer cache: writing 1,000 entries of about 2 KB through the write queue (each one synced to
// disk and renamed into place), then reading them back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoroTask>

#include <exception>
#include <vector>

#include "services/local_store.h"

namespace {

constexpr int kJumlah = 1000;

struct Data {
    std::vector<QString> kunci;
    std::vector<QByteArray> teks;
};

const Data &data()
{
    static const Data d = [] {
        Data x;
        for (int i = 0; i < kJumlah; ++i) {
            x.kunci.push_back(QStringLiteral("KRS Kontrak/getAll arkon_no=%1 cus_nm=Budi page=%2").arg(i).arg(i % 7));
            QByteArray t = QByteArrayLiteral("{\"status\":true,\"data\":[");
            for (int r = 0; t.size() < 2000; ++r) {
                if (r)
                    t += ',';
                t += "{\"arkon_no\":\"KRS/" + QByteArray::number(i) + '/' + QByteArray::number(r) +
                     "\",\"cus_nm\":\"Budi Santoso\",\"unit\":\"A-" + QByteArray::number(r) +
                     "\",\"harga\":\"450000000\"}";
            }
            t += "]}";
            x.teks.push_back(t);
        }
        return x;
    }();
    return d;
}

// Whether the task succeeded (QCoro::waitFor would never return from a task that failed).
QCoro::Task<bool> berhasil(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

// Queues every write at once, as the backend client does, and waits for the last one: the
// queue runs them in order, so the last one done means all are done.
bool tulisSemua()
{
    const Data &d = data();
    for (int i = 0; i + 1 < kJumlah; ++i)
        (void)lotwise::ApiCache::tulis(d.kunci[i], d.teks[i]);
    return QCoro::waitFor(berhasil(lotwise::ApiCache::tulis(d.kunci.back(), d.teks.back())));
}

bool bacaSemua()
{
    for (const QString &k : data().kunci) {
        std::optional<lotwise::EntriCache> e = lotwise::ApiCache::baca(k);
        if (!e)
            return false;
        benchmark::DoNotOptimize(e->teks.constData());
    }
    return true;
}

void hitung(benchmark::State &state, int perOperasi)
{
    qint64 byte = 0;
    for (const QByteArray &t : data().teks)
        byte += t.size();
    state.SetItemsProcessed(state.iterations() * kJumlah * perOperasi);
    state.SetBytesProcessed(state.iterations() * byte * perOperasi);
}

void BM_CacheTulisLaluBaca(benchmark::State &state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        lotwise::aturDirektoriDataUji(dir->path());
        state.ResumeTiming();
        if (!tulisSemua() || !bacaSemua()) {
            state.SkipWithError("cache write or read failed");
            break;
        }
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
    lotwise::aturDirektoriDataUji(QString());
    hitung(state, 2);
}
BENCHMARK(BM_CacheTulisLaluBaca)->Unit(benchmark::kMillisecond);

void BM_CacheTulis(benchmark::State &state)
{
    data();
    QTemporaryDir dir;
    lotwise::aturDirektoriDataUji(dir.path());
    for (auto _ : state) {
        if (!tulisSemua()) {
            state.SkipWithError("cache write failed");
            break;
        }
    }
    lotwise::aturDirektoriDataUji(QString());
    hitung(state, 1);
}
BENCHMARK(BM_CacheTulis)->Unit(benchmark::kMillisecond);

void BM_CacheBaca(benchmark::State &state)
{
    data();
    QTemporaryDir dir;
    lotwise::aturDirektoriDataUji(dir.path());
    if (!tulisSemua())
        state.SkipWithError("cache write failed");
    for (auto _ : state) {
        if (!bacaSemua()) {
            state.SkipWithError("cache read failed");
            break;
        }
    }
    lotwise::aturDirektoriDataUji(QString());
    hitung(state, 1);
}
BENCHMARK(BM_CacheBaca)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The write queue resumes its jobs from the event loop.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
