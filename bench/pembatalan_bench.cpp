// The cancellation list over 10,000 cancellations: the filter (period, kind, category and search)
// as the user types, the table's sort by a column, the four tiles, and what one load makes once
// (the index of what those read, the category choices).
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "models/pembatalan_daftar.h"
#include "utils/urut.h"

namespace {

using namespace lotwise;

constexpr int kBaris = 10'000;

const QList<PembatalanPenjualan> &daftar()
{
    static const QList<PembatalanPenjualan> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Rudi Hidayat"};
        const char *ket[] = {"Mengundurkan diri", "Ganti Unit", "Gagal KPR", "Meninggal dunia", ""};
        QRandomGenerator acak(20260310);
        QList<PembatalanPenjualan> x;
        x.reserve(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            boost::json::object o;
            const bool kontrak = acak.bounded(3) == 0;
            o["uc_id"] = std::to_string(i);
            o["uc_no"] = "BTL/GAR/" + std::to_string(2400 + acak.bounded(30)) + "/" + std::to_string(i);
            o["uc_tgl"] = acak.bounded(20) == 0
                              ? std::string()
                              : QDate(2023, 1, 1).addDays(acak.bounded(1200)).toString(Qt::ISODate).toStdString();
            o["tran_jns"] = kontrak ? "K" : "B";
            o["no_reff"] = std::string(kontrak ? "KTR/" : "BK/") + std::to_string(acak.bounded(5000));
            o["uc_ket"] = ket[acak.bounded(5)];
            o["keterangan"] = "Konsumen pindah ke luar kota " + std::to_string(acak.bounded(100));
            o["cus_nm"] = nama[acak.bounded(5)];
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(12))) + "-" + std::to_string(acak.bounded(120));
            o["sprop_cluster"] = "ANGGREK";
            o["usr_nm"] = "admin" + std::to_string(acak.bounded(8));
            const qint64 dana = qint64(acak.bounded(500)) * 1'000'000;
            o["uc_nominal"] = std::to_string(dana);
            o["uc_nom_pot"] = std::to_string(dana / 4);
            o["uc_pot"] = "25";
            o["uc_nominal_ttp"] = std::to_string(qint64(acak.bounded(10)) * 500'000);
            o["uc_nom_pot_ttp"] = "0";
            x.append(PembatalanPenjualan::fromJson(o));
        }
        return x;
    }();
    return d;
}

const QList<IndeksBatal> &indeks()
{
    static const QList<IndeksBatal> i = indeksBatal(daftar());
    return i;
}

QList<qsizetype> semua()
{
    QList<qsizetype> h;
    for (qsizetype i = 0; i < kBaris; ++i)
        h.append(i);
    return h;
}

// Once per load: what the filter, the sort and the tiles read of every row.
void BM_Indeks(benchmark::State &state)
{
    const QList<PembatalanPenjualan> &d = daftar();
    for (auto _ : state)
        benchmark::DoNotOptimize(indeksBatal(d));
}
BENCHMARK(BM_Indeks)->Unit(benchmark::kMillisecond);

void BM_Kategori(benchmark::State &state)
{
    const QList<IndeksBatal> &i = indeks();
    for (auto _ : state)
        benchmark::DoNotOptimize(kategoriBatal(i));
}
BENCHMARK(BM_Kategori)->Unit(benchmark::kMillisecond);

// 0: search only; 1: period, kind, category and search together.
void BM_Saring(benchmark::State &state)
{
    const QList<IndeksBatal> &i = indeks();
    SaringBatal s;
    s.cari = QStringLiteral("budi ktr");
    if (state.range(0) == 1) {
        s.dari = QDate(2024, 1, 1);
        s.sampai = QDate(2025, 12, 31);
        s.jenis = QStringLiteral("K");
        s.kategori = QStringLiteral("Mengundurkan diri");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(saringBatal(i, s));
}
BENCHMARK(BM_Saring)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// By date, by customer, by the reference's natural order, by the refund.
void BM_UrutKolom(benchmark::State &state)
{
    const QList<IndeksBatal> &i = indeks();
    const QList<qsizetype> p = semua();
    UrutTabel u;
    u = u.klik(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(urutkanBatal(i, p, u));
}
BENCHMARK(BM_UrutKolom)->Arg(0)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_Ubin(benchmark::State &state)
{
    const QList<IndeksBatal> &i = indeks();
    const QList<qsizetype> p = semua();
    for (auto _ : state)
        benchmark::DoNotOptimize(ringkasanBatal(i, p));
}
BENCHMARK(BM_Ubin)->Unit(benchmark::kMillisecond);

// What one keystroke costs the page: filter, sort and tiles of every row that passes, and the
// records of the rows.
void BM_Tampil(benchmark::State &state)
{
    const QList<PembatalanPenjualan> &d = daftar();
    const QList<IndeksBatal> &i = indeks();
    SaringBatal s;
    s.cari = QStringLiteral("a");
    UrutTabel u;
    u = u.klik(int(state.range(0)));
    for (auto _ : state) {
        const QList<qsizetype> p = urutkanBatal(i, saringBatal(i, s), u);
        benchmark::DoNotOptimize(ringkasanBatal(i, p));
        benchmark::DoNotOptimize(barisDi(d, p));
    }
}
BENCHMARK(BM_Tampil)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
