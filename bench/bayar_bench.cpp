// The payments page over one project of 1,000 contracts, 20,000 payments and 1,000 booking-fee
// receipts: what one load makes once (the reckoning DataBayar and the contracts' index with the
// paid and remaining amounts), and the contracts tab's sums and status counts over the rows
// that pass the search and the status filter, as each keystroke or filter change computes them.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "models/bayar_daftar.h"
#include "models/booking_fee.h"
#include "models/data_bayar.h"
#include "models/kontrak_daftar.h"

namespace {

using namespace lotwise;

constexpr int kKontrak = 1'000;
constexpr int kBayar = 20'000;

const QList<KontrakBayar> &kontrak()
{
    static const QList<KontrakBayar> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Rudi Hidayat"};
        QRandomGenerator acak(20261231);
        QList<KontrakBayar> x;
        x.reserve(kKontrak);
        for (int i = 0; i < kKontrak; ++i) {
            boost::json::object o;
            o["arkon_id"] = std::to_string(81000 + i);
            o["arkon_no"] = "KTR/BPM/" + std::to_string(i);
            o["book_id"] = std::to_string(70000 + i);
            o["cus_nm"] = nama[acak.bounded(5)];
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(12))) + "-" + std::to_string(acak.bounded(120));
            o["sprop_cluster"] = "ANGGREK";
            o["sprop_type"] = "45/90";
            o["cara_bayar"] = acak.bounded(2) ? "KPR" : "CASH KERAS";
            o["nom_jual_total"] = std::to_string(qint64(200 + acak.bounded(400)) * 1'000'000);
            o["nom_total_kpr"] = std::to_string(qint64(acak.bounded(150)) * 1'000'000);
            o["arkon_status"] = "0";
            x.append(KontrakBayar(Baris::dari(o)));
        }
        return x;
    }();
    return d;
}

const QList<PembayaranKonsumen> &pembayaran()
{
    static const QList<PembayaranKonsumen> d = [] {
        QRandomGenerator acak(20261230);
        QList<PembayaranKonsumen> x;
        x.reserve(kBayar);
        for (int i = 0; i < kBayar; ++i) {
            boost::json::object o;
            const int k = int(acak.bounded(kKontrak));
            o["cinv_byr_id"] = std::to_string(86000 + i);
            o["cinv_byr_no"] = "BM/BPM/" + std::to_string(i);
            o["arkon_no"] = "KTR/BPM/" + std::to_string(k);
            o["cinv_byr_tgl"] = QDate(2022, 1, 1).addDays(acak.bounded(1800)).toString(Qt::ISODate).toStdString();
            o["cinv_byr_nom"] = std::to_string(qint64(1 + acak.bounded(20)) * 1'000'000) + ".00";
            o["cus_nm"] = "Budi Santoso";
            o["cinv_byr_ket"] = "Angsuran " + std::to_string(acak.bounded(24)) + " *KTR/BPM/" + std::to_string(k);
            x.append(PembayaranKonsumen(Baris::dari(o)));
        }
        return x;
    }();
    return d;
}

const QList<PenerimaanBf> &bookingFee()
{
    static const QList<PenerimaanBf> d = [] {
        QList<PenerimaanBf> x;
        x.reserve(kKontrak);
        for (int i = 0; i < kKontrak; ++i)
            x.append(PenerimaanBf::fromJson(boost::json::object{
                {"book_id", std::to_string(70000 + i)}, {"trmb_nom", "5000000"}, {"trmb_tgl", "2022-01-05"}}));
        return x;
    }();
    return d;
}

// The reckoning alone: both indexes built from all payments and receipts.
void BM_DataBayar(benchmark::State &state)
{
    for (auto _ : state) {
        const DataBayar data(pembayaran(), bookingFee());
        benchmark::DoNotOptimize(data.pembayaran(kontrak().first()).size());
    }
}
BENCHMARK(BM_DataBayar)->Unit(benchmark::kMillisecond);

// The contracts' index from a built reckoning: each contract's paid, remaining and mortgage
// amounts and its last payment date.
void BM_IndeksTagihan(benchmark::State &state)
{
    const DataBayar data(pembayaran(), bookingFee());
    for (auto _ : state) {
        const QList<IndeksTagihan> indeks = indeksTagihan(kontrak(), &data);
        benchmark::DoNotOptimize(indeks.size());
    }
}
BENCHMARK(BM_IndeksTagihan)->Unit(benchmark::kMillisecond);

// One load: the reckoning from all payments and receipts, then the contracts' index from it.
void BM_MuatDataBayar(benchmark::State &state)
{
    for (auto _ : state) {
        const DataBayar data(pembayaran(), bookingFee());
        const QList<IndeksTagihan> indeks = indeksTagihan(kontrak(), &data);
        benchmark::DoNotOptimize(indeks.size());
    }
}
BENCHMARK(BM_MuatDataBayar)->Unit(benchmark::kMillisecond);

// The tab's sums and counts over the filtered rows, from the index of the load.
void BM_JumlahTab(benchmark::State &state)
{
    const DataBayar data(pembayaran(), bookingFee());
    const QList<IndeksTagihan> indeks = indeksTagihan(kontrak(), &data);
    const QStringList kata = kataCari(QString::fromLatin1(state.range(0) ? "budi" : ""));
    for (auto _ : state) {
        const QList<qsizetype> cocok = saringTagihan(indeks, kata, StatusLunas::semua, true);
        const HitungStatus h = hitungStatus(indeks, cocok);
        const RingkasanTagihan r =
            ringkasanTagihan(indeks, saringTagihan(indeks, kata, StatusLunas::belumLunas, true), true);
        benchmark::DoNotOptimize(h.lunas);
        benchmark::DoNotOptimize(r.sisa);
    }
}
BENCHMARK(BM_JumlahTab)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole of a load and its first draw of the tiles.
void BM_MuatDanJumlah(benchmark::State &state)
{
    for (auto _ : state) {
        const DataBayar data(pembayaran(), bookingFee());
        const QList<IndeksTagihan> indeks = indeksTagihan(kontrak(), &data);
        const QList<qsizetype> semua = saringTagihan(indeks, {}, StatusLunas::semua, true);
        const RingkasanTagihan r = ringkasanTagihan(indeks, semua, true);
        benchmark::DoNotOptimize(hitungStatus(indeks, semua).lunas);
        benchmark::DoNotOptimize(r.sisa);
    }
}
BENCHMARK(BM_MuatDanJumlah)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
