// The other-receipts page over 10,000 receipts of one project: what each keystroke or header
// click computes (the search over six fields, the sort of the found receipts and their sum),
// which must fit in a 16 ms frame.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "services/kwitansi_lain.h"
#include "utils/hitung.h"

namespace {

using namespace lotwise;

constexpr int kKwitansi = 10'000;

const QList<KwitansiLain> &daftar()
{
    static const QList<KwitansiLain> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Hendra Dg Wijaya"};
        const char *jenis[] = {"Biaya Pasang Listrik", "Biaya Balik Nama", "Biaya Notaris", "Denda Keterlambatan"};
        QRandomGenerator acak(20261231);
        QList<KwitansiLain> x;
        x.reserve(kKwitansi);
        for (int i = 0; i < kKwitansi; ++i) {
            KwitansiLain k;
            k.id = QString::number(100 + i);
            k.nomor = QStringLiteral("KWT/GAR/%1").arg(i, 5, 10, QLatin1Char('0'));
            k.tanggal = QDateTime(QDate(2025, 1, 1).addDays(acak.bounded(365)), QTime(0, 0));
            k.nama = QString::fromLatin1(nama[acak.bounded(5)]);
            k.jenis = QString::fromLatin1(jenis[acak.bounded(4)]);
            k.blok = QStringLiteral("%1-%2").arg(QChar(u'A' + acak.bounded(12))).arg(acak.bounded(120));
            k.guna = gunaKwitansiLain(k.jenis, QStringLiteral("36/72"), k.blok, k.nama);
            k.nominal = qint64(1 + acak.bounded(100)) * 50'000;
            k.metode = acak.bounded(2) ? QStringLiteral("TUNAI") : QStringLiteral("TRANSFER");
            k.oleh = QStringLiteral("Siti Kasir");
            x.append(std::move(k));
        }
        urutkanKwitansiLain(x);
        return x;
    }();
    return d;
}

// What one load makes once.
void BM_Indeks(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IndeksKwitansiLain(daftar()));
}
BENCHMARK(BM_Indeks)->Unit(benchmark::kMillisecond);

IndeksKwitansiLain &indeks()
{
    static IndeksKwitansiLain i(daftar());
    return i;
}

// The found receipts of a keystroke and their sum, as the page shows them.
qint64 bingkai(const QString &cari, const UrutTabel &u)
{
    IndeksKwitansiLain &i = indeks();
    qint64 n = 0;
    for (qsizetype p : i.posisi(cari, u))
        n = tambahAman(n, i.daftar().at(p).nominal);
    return n;
}

void BM_CariJumlah(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bingkai(QStringLiteral(" dg "), {}));
}
BENCHMARK(BM_CariJumlah)->Unit(benchmark::kMillisecond);

void BM_UrutNomorJumlah(benchmark::State &state)
{
    UrutTabel u;
    u = u.klik(1).klik(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(bingkai(QStringLiteral("a"), u));
}
BENCHMARK(BM_UrutNomorJumlah)->Unit(benchmark::kMillisecond);

void BM_CariUrutPembayaran(benchmark::State &state)
{
    UrutTabel u;
    u = u.klik(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(bingkai(QStringLiteral("listrik"), u));
}
BENCHMARK(BM_CariUrutPembayaran)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
