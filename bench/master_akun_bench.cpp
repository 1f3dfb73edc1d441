// The chart-of-accounts page with 10,000 accounts on six levels, as the master-data screen
// works it:
//   - the search texts of every row, made once per load (TabMaster::teksCari),
//   - one keystroke: every search word matched against those texts, the rows counted, and
//     the matches sorted by the "Kode" column, whose sort value (_urutKode of the code) is
//     asked of every matching row on every rebuild.
// A keystroke's work has to fit in a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <boost/json.hpp>

#include <algorithm>
#include <numeric>
#include <variant>

#include "models/data_master.h"
#include "services/data_master_spek_akun.h"

namespace {

using namespace lotwise;

constexpr int kAkun = 10'000;

const TabMaster &tab()
{
    static const SpekMaster spek = spekAkun();
    return spek.daftarTab.first();
}

// A chart of accounts grown level by level: every account gets up to nine children until
// there are kAkun of them, codes 1.2.3..., names from a small vocabulary.
const QList<RekMaster> &bagan()
{
    static const QList<RekMaster> d = [] {
        const QStringList nama{"Kas",      "Bank",  "Piutang",    "Persediaan", "Tanah",          "Bangunan",
                               "Utang",    "Modal", "Pendapatan", "Beban",      "Penjualan Unit", "Biaya Pemasaran",
                               "Uang Muka"};
        const QStringList grup{"Aset Lancar", "Aset Tetap", "Kewajiban", "Ekuitas", "Pendapatan", "Beban Usaha"};
        const QStringList cf{"NON", "Penerimaan dari Konsumen", "Pembayaran ke Pemasok", "Investasi"};
        QRandomGenerator acak(20270101);
        QList<RekMaster> x;
        x.reserve(kAkun);
        QList<std::pair<QString, int>> antre{{QString(), 0}};
        int id = 1;
        while (x.size() < kAkun && !antre.isEmpty()) {
            const auto [induk, level] = antre.takeFirst();
            const int anak = level >= 5 ? 0 : int(acak.bounded(3, 10));
            for (int i = 1; i <= anak && x.size() < kAkun; ++i) {
                const QString kode = induk.isEmpty() ? QString::number(i) : induk + u'.' + QString::number(i);
                boost::json::object o;
                o["coa_id"] = std::to_string(id++);
                o["coa_kd"] = kode.toStdString();
                o["coa_nm"] = QString(nama[acak.bounded(nama.size())] + u' ' + QString::number(acak.bounded(1, 500)))
                                  .toStdString();
                o["coa_level"] = std::to_string(level + 1);
                o["grp_nama"] = grup[acak.bounded(grup.size())].toStdString();
                o["gcoa_nm"] = grup[acak.bounded(grup.size())].toStdString();
                o["coa_saldo"] = acak.bounded(2) ? "D" : "K";
                o["coa_lr"] = acak.bounded(2) ? "1" : "0";
                o["cf_nm"] = cf[acak.bounded(cf.size())].toStdString();
                o["cf_nm_2"] = cf[acak.bounded(cf.size())].toStdString();
                x.append(RekMaster::dari(std::move(o)));
                antre.append({kode, level + 1});
            }
        }
        return x;
    }();
    return d;
}

// The search texts of every row: once per load.
void BM_TeksCariSekaliMuat(benchmark::State &state)
{
    const QList<RekMaster> &d = bagan();
    for (auto _ : state) {
        QStringList teks;
        teks.reserve(d.size());
        for (const RekMaster &r : d)
            teks.append(tab().teksCari(r));
        benchmark::DoNotOptimize(teks.constData());
    }
    state.counters["baris"] = double(d.size());
}
BENCHMARK(BM_TeksCariSekaliMuat)->Unit(benchmark::kMillisecond);

const QStringList cari{"", "kas", "1.2", "kas bank", "beban usaha penerimaan", "zzz"};

// One keystroke: filter, count and sort by "Kode". The argument picks the search text.
void BM_KetikSaringHitungUrut(benchmark::State &state)
{
    const QList<RekMaster> &d = bagan();
    QStringList teks;
    teks.reserve(d.size());
    for (const RekMaster &r : d)
        teks.append(tab().teksCari(r));
    const KolomMaster &kode = tab().kolom.first();
    const QStringList kata = cari.at(state.range(0)).toLower().split(u' ', Qt::SkipEmptyParts);
    qsizetype jumlah = 0;
    for (auto _ : state) {
        QList<qsizetype> cocok;
        for (qsizetype i = 0; i < teks.size(); ++i)
            if (std::all_of(kata.begin(), kata.end(), [&](const QString &k) { return teks[i].contains(k); }))
                cocok.append(i);
        jumlah = cocok.size();
        QList<std::pair<QString, qsizetype>> kunci;
        kunci.reserve(cocok.size());
        for (qsizetype i : cocok)
            kunci.append({std::get<QString>(kode.nilaiUrut(d[i])), i});
        std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        benchmark::DoNotOptimize(kunci.constData());
    }
    state.counters["cocok"] = double(jumlah);
    state.SetLabel(cari.at(state.range(0)).isEmpty() ? std::string("(kosong)") : cari.at(state.range(0)).toStdString());
}
BENCHMARK(BM_KetikSaringHitungUrut)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
