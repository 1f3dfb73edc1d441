// The deposit history of a project: the list answer holds one row per deposit term paid, and the
// rows are merged into one record per deposit payment (three rows each here, interleaved as a
// period's answer can be), then summed over the page's totals.
#include <benchmark/benchmark.h>

#include "models/baris.h"
#include "models/titipan.h"
#include "utils/json.h"

using namespace lotwise;

namespace {

QByteArray jawabanTitipan(int pembayaran, int barisPer)
{
    QByteArray body = R"({"status":true,"message":"Data ditemukan","list_pembayaran_titipan":[)";
    bool pertama = true;
    for (int r = 0; r < barisPer; ++r)
        for (int p = 0; p < pembayaran; ++p) {
            if (!pertama)
                body += ',';
            pertama = false;
            const QByteArray id = QByteArray::number(95000 + p);
            body += R"({"prop_ttp_id":")" + id + R"(","prop_ttp_no":"BM/TTP/GAR/2403/)" + id +
                    R"(","prop_ttp_tgl":"2024-03-05 10:30:00","kui_no":"KWT/)" + id + R"(","cus_nm":"Konsumen )" + id +
                    R"(","arkon_no":"KTR/GAR/)" + id + R"(","sprop_blok":"A-)" + QByteArray::number(p % 90) +
                    R"(","metode_bayar":"TRANSFER","prop_ttp_ket":"PENERIMAAN TITIPAN","total_pembayaran":")" +
                    QByteArray::number(1'000'000 + r * 250'000) + R"("})";
        }
    body += "]}";
    return body;
}

void BM_GabungTitipan(benchmark::State &state)
{
    const QByteArray body = jawabanTitipan(int(state.range(0)), 3);
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(body));
    const QList<Baris> rows =
        kavera::barisDaftar(Baris::dari(std::move(*o)), QStringLiteral("list_pembayaran_titipan"));
    for (auto _ : state) {
        const QList<PembayaranTitipan> p = PembayaranTitipan::gabung(rows);
        qint64 total = 0;
        for (const PembayaranTitipan &x : p)
            total += x.total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["baris"] = double(rows.size());
}
BENCHMARK(BM_GabungTitipan)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same from the answer's text: parse, rows, merge.
void BM_UraiGabungTitipan(benchmark::State &state)
{
    const QByteArray body = jawabanTitipan(int(state.range(0)), 3);
    for (auto _ : state) {
        std::optional<boost::json::object> o = json::uraiObjek(json::sv(body));
        const QList<Baris> rows =
            kavera::barisDaftar(Baris::dari(std::move(*o)), QStringLiteral("list_pembayaran_titipan"));
        benchmark::DoNotOptimize(PembayaranTitipan::gabung(rows).size());
    }
    state.counters["MB"] = double(body.size()) / 1e6;
}
BENCHMARK(BM_UraiGabungTitipan)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
