// Sorting and filtering a booking list of 10,000 rows with urutkan: twelve columns of codes,
// dates, names, amounts, counts and percentages, as a list screen holds them.
//   - by the cell text read through nilaiUrutTeks on every sort (what a report table does),
//   - by a value the screen prepared (a number, a date, a natural code),
//   - a search filter followed by a sort, as when the user types into the search field.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include "utils/format.h"
#include "utils/urut.h"

namespace {

using namespace lotwise;

constexpr int kBaris = 10'000;

enum Kolom { NoBooking, Tanggal, Nama, Unit, Tipe, Harga, Dp, Status, Sales, Angsuran, Persen, Catatan, JumlahKolom };

struct Booking {
    QStringList sel; // the shown texts, one per column
    qint64 harga = 0;
    QDate tanggal;
    TeksAlami unit;
};

const QList<Booking> &daftar()
{
    static const QList<Booking> d = [] {
        const QStringList depan{"Budi", "Siti", "Agus", "Dewi", "Rudi", "Ani", "Joko", "Rina", "Hadi", "Maya"};
        const QStringList belakang{"Santoso", "Wijaya", "Lestari", "Pratama", "Hidayat", "Kusuma", "Saputra"};
        const QStringList tipe{"36/72", "45/90", "54/108", "70/120"};
        const QStringList status{"Aktif", "Batal", "Lunas", "Menunggu DP", "Akad"};
        QRandomGenerator acak(20260101);
        QList<Booking> x;
        x.reserve(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            Booking b;
            b.harga = 250'000'000 + qint64(acak.bounded(500)) * 1'000'000;
            b.tanggal = QDate(2024, 1, 1).addDays(acak.bounded(900));
            const QString unit = QStringLiteral("%1-%2").arg(QChar(u'A' + acak.bounded(12))).arg(acak.bounded(1, 120));
            b.unit = TeksAlami{unit};
            b.sel = QStringList{
                QStringLiteral("BK/%1/%2").arg(b.tanggal.year()).arg(i + 1, 5, 10, QLatin1Char('0')),
                dmy(b.tanggal),
                depan[acak.bounded(depan.size())] + u' ' + belakang[acak.bounded(belakang.size())],
                unit,
                tipe[acak.bounded(tipe.size())],
                rupiah(b.harga),
                rupiahRingkas(b.harga / 10),
                status[acak.bounded(status.size())],
                QStringLiteral("Sales %1").arg(acak.bounded(1, 25)),
                acak.bounded(8) == 0 ? QStringLiteral("\u2013") : ribuan(acak.bounded(1, 240)),
                QStringLiteral("%1,%2%").arg(acak.bounded(100)).arg(acak.bounded(10)),
                acak.bounded(3) == 0 ? QString() : QStringLiteral("Catatan kunjungan %1").arg(acak.bounded(1000)),
            };
            x.append(std::move(b));
        }
        return x;
    }();
    return d;
}

NilaiUrut nilaiSel(const Booking &b, const QVariant &k)
{
    return nilaiUrutTeks(b.sel.at(k.toInt()));
}

// A full re-sort by one column's cell texts; the argument is the column.
void BM_UrutTeksSel(benchmark::State &state)
{
    const QList<Booking> &d = daftar();
    const UrutTabel urut{int(state.range(0)), true};
    for (auto _ : state) {
        QList<Booking> hasil = urutkan(d, urut, nilaiSel);
        benchmark::DoNotOptimize(hasil.constData());
    }
    state.SetItemsProcessed(state.iterations() * d.size());
}
BENCHMARK(BM_UrutTeksSel)
    ->ArgName("kolom")
    ->Arg(NoBooking)
    ->Arg(Tanggal)
    ->Arg(Nama)
    ->Arg(Harga)
    ->Arg(Dp)
    ->Arg(Angsuran)
    ->Arg(Persen)
    ->Arg(Catatan)
    ->Unit(benchmark::kMillisecond);

// A full re-sort by values the screen keeps with its rows.
void BM_UrutNilai(benchmark::State &state)
{
    const QList<Booking> &d = daftar();
    const UrutTabel urut{int(state.range(0)), false};
    auto nilai = [](const Booking &b, const QVariant &k) -> NilaiUrut {
        switch (k.toInt()) {
        case Harga:
            return b.harga;
        case Tanggal:
            return b.tanggal;
        default:
            return b.unit;
        }
    };
    for (auto _ : state) {
        QList<Booking> hasil = urutkan(d, urut, nilai);
        benchmark::DoNotOptimize(hasil.constData());
    }
    state.SetItemsProcessed(state.iterations() * d.size());
}
BENCHMARK(BM_UrutNilai)->ArgName("kolom")->Arg(Harga)->Arg(Tanggal)->Arg(Unit)->Unit(benchmark::kMillisecond);

// The search field: keep the rows whose number, name or unit contains the query (any case), then
// sort them by date, newest first.
void BM_SaringLaluUrut(benchmark::State &state)
{
    const QList<Booking> &d = daftar();
    const QString cari = state.range(0) == 0 ? QStringLiteral("a") : QStringLiteral("santoso");
    const UrutTabel urut{int(Tanggal), true};
    qsizetype sisa = 0;
    for (auto _ : state) {
        QList<Booking> saring;
        for (const Booking &b : d) {
            if (b.sel[Nama].contains(cari, Qt::CaseInsensitive) ||
                b.sel[NoBooking].contains(cari, Qt::CaseInsensitive) || b.sel[Unit].contains(cari, Qt::CaseInsensitive))
                saring.append(b);
        }
        QList<Booking> hasil = urutkan(saring, urut, nilaiSel);
        sisa = hasil.size();
        benchmark::DoNotOptimize(hasil.constData());
    }
    state.counters["baris"] = double(sisa);
    state.SetItemsProcessed(state.iterations() * d.size());
}
BENCHMARK(BM_SaringLaluUrut)->ArgName("luas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Without a sort column the list comes back as it is.
void BM_TanpaUrut(benchmark::State &state)
{
    const QList<Booking> &d = daftar();
    for (auto _ : state) {
        QList<Booking> hasil = urutkan(d, UrutTabel{}, nilaiSel);
        benchmark::DoNotOptimize(hasil.constData());
    }
}
BENCHMARK(BM_TanpaUrut);

} // namespace

BENCHMARK_MAIN();
