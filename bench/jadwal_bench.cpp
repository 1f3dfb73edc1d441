// Payment schedule of the sales entry: rebuilding the rows (automatic schedule, VAT share per
// row, percent) as the form does after every keystroke, for one sale with 60 instalments and
// for a screen holding 50 sales; also the checks of 50 sales, which rebuild the schedule too.
#include <benchmark/benchmark.h>

#include <vector>

#include "models/penjualan.h"

using namespace lotwise;

namespace {

// Every field is filled, and i changes only the name and the key, so the sales of a batch differ
// in those texts and not in their amounts.
PenjualanInput sale(int i, int terminAngsuran)
{
    // The sale starts on the 31st, a day the next month lacks: February 2024 ends on the 29th.
    PenjualanInput p(QDate(2024, 1, 31), QStringLiteral("bench-%1").arg(i));
    p.proyek = Proyek{QStringLiteral("1"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};
    p.nama.setTeks(QStringLiteral("Konsumen %1").arg(i));
    p.nik.setTeks(QStringLiteral("3201"));
    p.hp.setTeks(QStringLiteral("0812"));
    p.profesi.setTeks(QStringLiteral("Guru"));
    p.marketing = MarketingItem{QStringLiteral("5"), QStringLiteral("Sari"), {}, QStringLiteral("7"), {}};
    p.koordinator = Koordinator{QStringLiteral("7"), QStringLiteral("Andi"), false};
    p.unit = Unit{};
    p.caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Tunai bertahap"), {}, {}};
    // Amounts are given as typed text, with dots between thousands and a comma before decimals, as
    // in "2,5" for the discount, so reading the texts is part of what the fields go through.
    p.hargaStandar.setTeks(QStringLiteral("487.654.321"));
    p.tambahan.setTeks(QStringLiteral("12.500.000"));
    p.diskonPersen.setTeks(QStringLiteral("2,5"));
    p.ppnAktif = true;
    p.ppnPersen.setTeks(QStringLiteral("11"));
    p.biayaLain.setTeks(QStringLiteral("3.750.000"));
    p.umPersen.setTeks(QStringLiteral("20"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
    p.terminUm = 6;
    p.terminAngsuran = terminAngsuran;
    // Comes last, when the prices, the discount, the VAT, the down payment and both term counts
    // are in place; a field set after this call would not be seen by it.
    p.hitungUlangPersen();
    return p;
}

void BM_JadwalSatuPenjualan60(benchmark::State &state)
{
    // Built once, outside the timed loop. The sale is const, so each iteration starts from the
    // same input.
    const PenjualanInput p = sale(0, 60);
    for (auto _ : state) {
        auto rows = p.jadwal();
        // Keeps the result in use; otherwise the compiler may drop work whose outcome nobody
        // reads.
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_JadwalSatuPenjualan60)->Unit(benchmark::kMicrosecond);

void BM_Jadwal50Penjualan(benchmark::State &state)
{
    std::vector<PenjualanInput> semua;
    // The time reported is for the whole batch, 50 × 60 = 3,000 instalments an iteration; divide
    // by 50 to compare with BM_JadwalSatuPenjualan60.
    for (int i = 0; i < 50; ++i)
        semua.push_back(sale(i, 60));
    for (auto _ : state) {
        for (const auto &p : semua) {
            auto rows = p.jadwal();
            benchmark::DoNotOptimize(rows);
        }
    }
}
BENCHMARK(BM_Jadwal50Penjualan)->Unit(benchmark::kMicrosecond);

void BM_Masalah50Penjualan(benchmark::State &state)
{
    std::vector<PenjualanInput> semua;
    // The same batch as in BM_Jadwal50Penjualan, so the two times can be set side by side.
    for (int i = 0; i < 50; ++i)
        semua.push_back(sale(i, 60));
    for (auto _ : state) {
        for (const auto &p : semua) {
            auto m = p.masalah();
            benchmark::DoNotOptimize(m);
        }
    }
}
BENCHMARK(BM_Masalah50Penjualan)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
