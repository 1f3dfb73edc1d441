// The deposits page over one project of 10,000 contracts with deposits and 10,000 deposit
// payments: what one load makes once (the tables' indexes), and what each keystroke, status
// change or column click computes over them (the search, the status counts and filter, the order
// by remaining and by a column, the tiles' sums), which must fit in one 16 ms frame.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QList>
#include <QRandomGenerator>

#include "models/kontrak_daftar.h"
#include "models/titipan.h"
#include "models/titipan_daftar.h"

namespace {

using namespace lotwise;

constexpr int kJumlah = 10'000;

const QList<KontrakTitipan> &kontrak()
{
    static const QList<KontrakTitipan> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Rudi Hidayat"};
        const char *cluster[] = {"ANGGREK", "MELATI", "SAKURA", "KENANGA"};
        QRandomGenerator acak(20261231);
        QList<KontrakTitipan> x;
        x.reserve(kJumlah);
        for (int i = 0; i < kJumlah; ++i) {
            boost::json::object o;
            o["arkon_id"] = std::to_string(81000 + i);
            o["arkon_no"] = "KTR/TSN/" + std::to_string(i);
            o["prj_id"] = "14";
            o["cus_nm"] = std::string(nama[acak.bounded(5)]) + " " + std::to_string(i);
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(12))) + "-" + std::to_string(acak.bounded(120));
            o["sprop_cluster"] = cluster[acak.bounded(4)];
            o["sprop_type"] = "36/72";
            const qint64 nominal = qint64(1 + acak.bounded(20)) * 500'000;
            o["nom_titipan"] = std::to_string(nominal);
            o["nom_titipan_bayar"] =
                std::to_string(acak.bounded(3) == 0 ? nominal : qint64(acak.bounded(10)) * 250'000);
            x.append(KontrakTitipan(Baris::dari(o)));
        }
        return x;
    }();
    return d;
}

const QList<PembayaranTitipan> &riwayat()
{
    static const QList<PembayaranTitipan> d = [] {
        QRandomGenerator acak(20261230);
        QList<Baris> rows;
        rows.reserve(kJumlah);
        for (int i = 0; i < kJumlah; ++i) {
            boost::json::object o;
            o["prop_ttp_id"] = std::to_string(95000 + i);
            o["prop_ttp_no"] = "BM/TTP/TSN/" + std::to_string(i);
            const QString tgl = QDate(2026, 1, 1).addDays(acak.bounded(365)).toString(Qt::ISODate);
            o["prop_ttp_tgl"] = tgl.toStdString();
            o["kui_no"] = "KWT/TSN/" + std::to_string(i);
            o["cus_nm"] = "Konsumen " + std::to_string(acak.bounded(3000));
            o["arkon_no"] = "KTR/TSN/" + std::to_string(acak.bounded(kJumlah));
            o["sprop_blok"] = "C-" + std::to_string(acak.bounded(90));
            o["metode_bayar"] = acak.bounded(2) ? "TRANSFER" : "TUNAI";
            o["prop_ttp_ket"] = "PENERIMAAN TITIPAN*KTR/TSN/" + std::to_string(i);
            o["total_pembayaran"] = std::to_string(qint64(1 + acak.bounded(40)) * 250'000);
            rows.append(Baris::dari(o));
        }
        return urutkanRiwayatTitipan(PembayaranTitipan::gabung(rows));
    }();
    return d;
}

// Once per load: the contracts' and the payments' indexes.
void BM_IndeksTitipan(benchmark::State &state)
{
    const QList<KontrakTitipan> &k = kontrak();
    const QList<PembayaranTitipan> &r = riwayat();
    for (auto _ : state) {
        benchmark::DoNotOptimize(indeksKontrakTitipan(k).size());
        benchmark::DoNotOptimize(indeksRiwayatTitipan(r).size());
    }
}
BENCHMARK(BM_IndeksTitipan)->Unit(benchmark::kMillisecond)->UseRealTime();

// One redraw of the contracts tab: search, status counts, status filter, order by remaining and
// by the chosen column, the three tiles. Arg: the search ("" or two words), the column (-1: none).
void BM_TagihanTitipan(benchmark::State &state)
{
    const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan(kontrak());
    const QString cari = state.range(0) ? QStringLiteral("budi  anggrek") : QString();
    UrutTabel urut;
    if (state.range(1) >= 0)
        urut = UrutTabel{int(state.range(1)), false};
    qsizetype tampil = 0;
    for (auto _ : state) {
        const QList<qsizetype> cocok = saringKontrakTitipan(indeks, kataCari(cari));
        const HitungStatusTitipan h = hitungStatusTitipan(indeks, cocok);
        const QList<qsizetype> saring = saringStatusTitipan(indeks, cocok, StatusTitipan::belumLunas);
        const QList<qsizetype> urutan = urutkanKontrakTitipan(indeks, saring, urut);
        const RingkasanTitipan r = ringkasanKontrakTitipan(indeks, saring);
        benchmark::DoNotOptimize(h.semua + r.sisa);
        tampil = urutan.size();
    }
    state.counters["tampil"] = double(tampil);
}
BENCHMARK(BM_TagihanTitipan)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({0, int(kolomKtUnit)})
    ->Args({0, int(kolomKtKonsumen)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One redraw of the history tab: search, the sum, and the order by a column.
void BM_RiwayatTitipan(benchmark::State &state)
{
    const QList<IndeksRiwayatTitipan> indeks = indeksRiwayatTitipan(riwayat());
    const QString cari = state.range(0) ? QStringLiteral("transfer konsumen") : QString();
    UrutTabel urut;
    if (state.range(1) >= 0)
        urut = UrutTabel{int(state.range(1)), true};
    for (auto _ : state) {
        const QList<qsizetype> cocok = saringRiwayatTitipan(indeks, kataCari(cari));
        const QList<qsizetype> urutan = urutkanRiwayatTitipanPosisi(indeks, cocok, urut);
        benchmark::DoNotOptimize(totalRiwayatTitipan(indeks, cocok) + urutan.size());
    }
}
BENCHMARK(BM_RiwayatTitipan)
    ->Args({0, -1})
    ->Args({1, int(kolomRtKontrak)})
    ->Args({0, int(kolomRtTanggal)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
