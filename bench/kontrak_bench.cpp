// The contract screen over 10,000 contracts: the search as the user types, the table's sort by a
// column, the newest-first order of a load and the four tiles.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "models/kontrak_daftar.h"
#include "utils/urut.h"

namespace {

using namespace lotwise;

constexpr int kBaris = 10'000;

// Built on the first call and shared by all four benchmarks, which fetch it before their timed
// loops.
const QList<KontrakRingkas> &daftar()
{
    static const QList<KontrakRingkas> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Rudi Hidayat"};
        const char *cara[] = {"KPR BTN", "CASH KERAS", "KPR BRI", "INHOUSE"};
        // The fixed seed gives the same contracts in every run. All fields draw from this one
        // sequence, so adding, removing or reordering a draw changes the values after it and makes
        // earlier timings hard to compare.
        QRandomGenerator acak(20260310);
        QList<KontrakRingkas> x;
        x.reserve(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            boost::json::object o;
            o["arkon_id"] = std::to_string(i);
            // The middle part takes only 30 values, 2400 to 2429; the row index at the end makes
            // the number unique.
            o["arkon_no"] = "KTR/GAR/" + std::to_string(2400 + acak.bounded(30)) + "/" + std::to_string(i);
            // About one contract in twenty has no date, so the newest-first order has to place
            // empty dates as well. Such a row also draws one number fewer.
            o["arkon_tgl"] = acak.bounded(20) == 0
                                 ? std::string()
                                 : QDate(2024, 1, 1).addDays(acak.bounded(900)).toString(Qt::ISODate).toStdString();
            o["cus_nm"] = nama[acak.bounded(5)];
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(12))) + "-" + std::to_string(acak.bounded(120));
            o["sprop_cluster"] = "ANGGREK";
            o["cara_bayar"] = cara[acak.bounded(4)];
            o["mrk_nm"] = "Sales " + std::to_string(acak.bounded(25));
            // From 250,000,000 to 749,000,000, as bounded(500) gives 0 to 499. The amount paid and
            // the percentage below are drawn independently, so they don't add up with this price.
            o["nom_jual_total_head"] = std::to_string(250'000'000 + qint64(acak.bounded(500)) * 1'000'000);
            o["nom_total_terbayar"] = std::to_string(qint64(acak.bounded(100)) * 1'000'000);
            o["persen_bayar"] = std::to_string(acak.bounded(101));
            o["arkon_status"] = std::to_string(acak.bounded(4));
            x.append(KontrakRingkas::fromJson(o));
        }
        return x;
    }();
    return d;
}

void BM_Cari(benchmark::State &state)
{
    const QList<KontrakRingkas> &d = daftar();
    // The page makes the search texts once per load.
    const QStringList teks = teksCariKontrak(d);
    // The words match different fields, "KPR BTN" or "KPR BRI" for the payment and "Budi Santoso"
    // for the customer, and in another letter case; no single field contains the whole phrase.
    for (auto _ : state)
        benchmark::DoNotOptimize(saringKontrak(d, teks, QStringLiteral("kpr budi")));
}
BENCHMARK(BM_Cari)->Unit(benchmark::kMillisecond);

void BM_UrutKolom(benchmark::State &state)
{
    const QList<KontrakRingkas> &d = daftar();
    UrutTabel u;
    // One click on a fresh table state, with the column number taken from the benchmark's
    // argument, here 1 or 4.
    u = u.klik(int(state.range(0)));
    // The list is const and the sorted one is a new value, so every iteration sorts the original
    // order and never an already sorted list.
    for (auto _ : state)
        benchmark::DoNotOptimize(urutkan(
            d, u, [](const KontrakRingkas &k, const QVariant &kol) { return nilaiUrutKontrak(k, kol.toInt()); }));
}
BENCHMARK(BM_UrutKolom)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_UrutTerbaru(benchmark::State &state)
{
    const QList<KontrakRingkas> &d = daftar();
    // Starts from the unsorted list each time, as in BM_UrutKolom.
    for (auto _ : state)
        benchmark::DoNotOptimize(urutkanKontrak(d));
}
BENCHMARK(BM_UrutTerbaru)->Unit(benchmark::kMillisecond);

void BM_Ubin(benchmark::State &state)
{
    const QList<KontrakRingkas> &d = daftar();
    for (auto _ : state)
        benchmark::DoNotOptimize(ringkasanKontrak(d));
}
BENCHMARK(BM_Ubin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
