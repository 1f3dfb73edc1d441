// The legal papers grid of a large project: 5,000 units × 8 document types grouped into units
// once per load, then what one redraw works out: the signing and search filters, the tile
// counts, the status filter and the sort of the filtered units.
#include <benchmark/benchmark.h>

#include "models/legalitas.h"
#include "models/legalitas_daftar.h"
#include "utils/json.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

constexpr int kUnit = 5000;
constexpr int kJenis = 8;

QList<JenisDokumen> jenis()
{
    QList<JenisDokumen> h;
    for (int t = 1; t <= kJenis; ++t)
        h.append(
            JenisDokumen{QString::number(t), QStringLiteral("biaya_%1").arg(t), QStringLiteral("DOKUMEN %1").arg(t)});
    return h;
}

// One list per document type, in the same order as jenis(): the list at index t - 1 belongs to
// type t. A unit keeps its sprop_id in each list it appears in.
QList<QList<BerkasUnit>> slot()
{
    const char *status[] = {"1", "2", "", "0"};
    QList<QList<BerkasUnit>> h;
    for (int t = 1; t <= kJenis; ++t) {
        QList<BerkasUnit> rows;
        rows.reserve(kUnit);
        for (int i = 0; i < kUnit; ++i) {
            // With eight types a unit lacks at most one: i = 5 has no type 8, while i = 0 to 4
            // have all eight.
            if ((i + t) % 13 == 0)
                continue; // some units without some types
            bj::object o;
            o["sprop_id"] = std::to_string(100000 + i);
            o["sprop_blok"] = "B-" + std::to_string(i);
            o["sprop_cluster"] = "ANGGREK";
            o["sprop_type"] = "Tipe 36/72";
            o["cus_nm"] = i % 7 == 0 ? std::string() : "Konsumen " + std::to_string(i);
            o["arkon_no"] = "KTR/GAR/" + std::to_string(i);
            o["isAkad"] = i % 3 == 0 ? "1" : "0";
            o["tgl_akad"] = "2025-06-11";
            // The remainder steps through the four statuses from unit to unit: i = 3, t = 1 gives
            // 22 % 4 = 2, the empty status. The next line gives that same paper a number, since (3
            // + 1) % 4 is 0.
            o["plt_status"] = status[(i * 7 + t) % 4];
            o["plt_no"] = (i + t) % 4 == 0 ? "SHM " + std::to_string(i) : "-";
            o["plt_tgl"] = "2025-01-02";
            o["plt_tgls"] = "0000-00-00";
            o["plt_ket"] = "-";
            rows.append(BerkasUnit::fromJson(o));
        }
        h.append(rows);
    }
    return h;
}

void BM_KelompokkanLegal(benchmark::State &state)
{
    // Built before the loop, so only the grouping is timed.
    const QList<JenisDokumen> j = jenis();
    const QList<QList<BerkasUnit>> s = slot();
    for (auto _ : state)
        benchmark::DoNotOptimize(kelompokkanLegal(j, s));
}
BENCHMARK(BM_KelompokkanLegal)->Unit(benchmark::kMillisecond);

// One redraw: base set, tile counts, status filter, sort.
void BM_RedrawLegal(benchmark::State &state)
{
    const DataLegal d = kelompokkanLegal(jenis(), slot());
    const QStringList cari = potonganCari(state.range(0) ? QStringLiteral("konsumen 1") : QString());
    const std::optional<QString> pilih =
        state.range(1) ? std::optional<QString>(QStringLiteral("3")) : std::optional<QString>();
    // The sort column changes together with the chosen type, so a run with second argument 1
    // differs from one with 0 in both filter and sort.
    const QString kunci = state.range(1) ? QStringLiteral("dok-3") : QStringLiteral("konsumen");
    for (auto _ : state) {
        const QList<qsizetype> dasar = dasarLegal(d, SaringAkad::semua, cari);
        // The counts take the base set, before the status filter narrows it.
        benchmark::DoNotOptimize(hitungLegal(d, dasar, pilih));
        // Holds positions in d.unit, not units, and starts empty on each pass, so the sort never
        // gets an already sorted list.
        QList<qsizetype> tampil;
        for (qsizetype i : dasar)
            if (cocokStatus(d.unit.at(i), d.jenis, pilih, SaringBerkas::belumTersedia))
                tampil.append(i);
        urutkanLegal(tampil, d, kunci, false);
        benchmark::DoNotOptimize(tampil);
    }
}
// First argument: with search text or without; second: type 3 chosen or none.
BENCHMARK(BM_RedrawLegal)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
