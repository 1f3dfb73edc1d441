// The unit monitoring page over 10,000 units in 60 clusters: one keystroke's work (the mode, range,
// dropdown and search filter, the status counts and cards, the dropdown entries, the sort of the
// shown units and the page of rows), which must fit in one 16 ms frame; and the preparation of a
// load (once per load).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <boost/json.hpp>

#include "services/saring_unit.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

QList<UnitLaporan> unit(int n)
{
    const char *cara[] = {"KPR", "CASH KERAS", "KPR", "Cash Bertahap", "KPR SUBSIDI"};
    const char *tahap[] = {"BERKAS LENGKAP", "WAWANCARA", "TERBIT SP3K"};
    QList<UnitLaporan> d;
    d.reserve(n);
    for (int i = 0; i < n; ++i) {
        bj::object o;
        o["sprop_id"] = std::to_string(100000 + i);
        o["sprop_blok"] = "C" + std::to_string(i % 60) + "-" + std::to_string(i);
        o["sprop_cluster"] = "CLUSTER " + std::to_string(i % 60);
        o["sprop_type"] = i % 2 ? "Tipe  36 /  72" : "Tipe 45 / 90";
        o["subkategori_nama"] = i % 9 ? "Rumah" : "KOMERSIAL HOOK";
        if (i % 7)
            o["cus_nm"] = "Konsumen nomor " + std::to_string(i);
        o["mrk_nm"] = "MARKETING " + std::to_string(i % 40);
        o["kry_group"] = "TIM " + std::to_string(i % 6);
        o["cr_byr_nm"] = cara[i % 5];
        o["progress_real"] = std::to_string(i % 101) + ".4";
        o["is_akad"] = i % 11 == 0 ? "1" : "0";
        o["nom_um_total_konsumen"] = std::to_string((i * 7919) % 90'000'000);
        o["persen_bayar_um_konsumen"] = std::to_string(i % 100) + ".5";
        if (i % 3)
            o["tgl_akad"] = "2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28);
        o["book_tgl"] = "2025-06-01";
        bj::array tag;
        if (i % 4)
            tag.push_back(bj::object{{"tag_title", "LOT " + std::to_string(i % 30)}});
        o["tag_list"] = std::move(tag);
        bj::array kpr;
        for (int t = 0; t < i % 4; ++t)
            kpr.push_back(bj::object{{"pkp_nm", tahap[t]}, {"pkp_stat", "1"}, {"pkpd_tgl", "2026-02-03"}});
        o["items_proses_kpr"] = std::move(kpr);
        d.append(UnitLaporan::dari(UnitMonitoring(Baris::dari(std::move(o))), {}));
    }
    return d;
}

// Arg 0: the sort key (0 none, 1 "Total UM", 2 "Tgl Akad", 3 "Konsumen"); Arg 1: the bounds
// emptied (every non-akad unit passes the range).
void BM_KetikUnit(benchmark::State &state)
{
    SaringUnit s;
    s.muat(unit(10'000));
    const char *kunci[] = {"", "um", "akad", "konsumen"};
    FilterUnit f;
    if (state.range(1)) {
        f.progMinTeks.clear();
        f.progMaksTeks.clear();
    }
    if (state.range(0))
        f.urut = QString::fromLatin1(kunci[state.range(0)]);
    f.turun = true;
    // The sort values are taken once per load and key, before the first keystroke.
    benchmark::DoNotOptimize(s.saring(f).tampil.size());
    bool ganti = false;
    for (auto _ : state) {
        f.cari = ganti ? QStringLiteral("konsumen nomor 1") : QStringLiteral("konsumen nomor");
        ganti = !ganti;
        f.halaman = 0;
        const HasilSaringUnit h = s.saring(f);
        const QList<KartuUnit> kartu = kartuUnit(f, h);
        benchmark::DoNotOptimize(h.baris.size());
        benchmark::DoNotOptimize(kartu.size());
        benchmark::DoNotOptimize(h.cluster.size());
    }
}
BENCHMARK(BM_KetikUnit)
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first draw after a load or a new sort key: the sort values of every unit are taken.
void BM_UrutPertama(benchmark::State &state)
{
    const QList<UnitLaporan> d = unit(10'000);
    FilterUnit f;
    f.progMinTeks.clear();
    f.urut = QStringLiteral("akad");
    for (auto _ : state) {
        SaringUnit s;
        s.muat(d);
        benchmark::DoNotOptimize(s.saring(f).tampil.size());
    }
}
BENCHMARK(BM_UrutPertama)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MuatUnit(benchmark::State &state)
{
    const QList<UnitLaporan> d = unit(10'000);
    for (auto _ : state) {
        SaringUnit s;
        s.muat(d);
        benchmark::DoNotOptimize(s.siap().size());
    }
}
BENCHMARK(BM_MuatUnit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
