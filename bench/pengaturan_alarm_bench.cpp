// The alarm settings page's work that grows with the company:
//   - the people picker over 5,000 employees: building its list (search keys folded once) and
//     one keystroke of the search (the filter and the order, matching people first), which must
//     stay well inside one 16 ms frame;
//   - the settings of 200 projects × 3 levels × 50 people read from the status answer and
//     written back as the save body.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <boost/json.hpp>

#include "models/alarm_tim.h"
#include "services/pengaturan_alarm.h"
#include "utils/json.h"

namespace {

using namespace lotwise;

constexpr int kKaryawan = 5000;
constexpr int kProyek = 200;
constexpr int kPerLevel = 50;

const DaftarPilihOrang::Masukan &masukan()
{
    static const DaftarPilihOrang::Masukan m = [] {
        const QStringList depan{"Budi", "Siti", "Agus", "Dewi", "Rudi", "Ani", "Joko", "Rina", "Hadi", "Maya"};
        const QStringList belakang{"Santoso", "Wijaya", "Lestari", "Pratama", "Hidayat", "Kusuma", "Saputra"};
        const QStringList jabatan{"KASIR",          "ADMIN KPR",         "LEGAL",  "SITE MANAGER", "MARKETING",
                                  "STAFF KEUANGAN", "PENGAWAS LAPANGAN", "PIMPRO", "AREA MANAGER", "DRIVER"};
        QRandomGenerator acak(20270101);
        DaftarPilihOrang::Masukan x;
        x.kandidat.reserve(kKaryawan);
        for (int i = 0; i < kKaryawan; ++i) {
            const QString id = QString::number(1000 + i);
            x.kandidat.append(OrangAlarm{
                id, depan[acak.bounded(depan.size())] + u' ' + belakang[acak.bounded(belakang.size())], std::nullopt});
            x.jabatan.insert(id, jabatan[acak.bounded(jabatan.size())]);
        }
        x.cocok = [](const QString &s) { return divisi_alarm::cocok(DivisiAlarm::kasir, s); };
        for (int i = 0; i < 20; ++i)
            x.terpilih.append(x.kandidat[i * 97]);
        QSet<QString> tim;
        for (int i = 0; i < 400; ++i)
            tim.insert(QString::number(1000 + i * 11));
        x.tim = tim;
        return x;
    }();
    return m;
}

void BM_PemilihBangun(benchmark::State &state)
{
    for (auto _ : state) {
        DaftarPilihOrang d(masukan());
        benchmark::DoNotOptimize(d.entri().size());
    }
}
BENCHMARK(BM_PemilihBangun)->Unit(benchmark::kMillisecond);

// One keystroke: the query as it grows while "kasir" is typed, over all employees (the switch
// on), and the empty query over the team only.
void BM_PemilihKetik(benchmark::State &state)
{
    const DaftarPilihOrang d(masukan());
    const QStringList ketik{"k", "ka", "kas", "kasi", "kasir", "budi", "budi s", ""};
    qsizetype i = 0;
    for (auto _ : state) {
        const QList<int> tampil = d.saring(ketik[i % ketik.size()], state.range(0) != 0);
        benchmark::DoNotOptimize(tampil.size());
        ++i;
    }
}
BENCHMARK(BM_PemilihKetik)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

KonfigAlarm konfigBesar()
{
    KonfigAlarm k;
    for (int p = 0; p < kProyek; ++p) {
        ProyekAlarm pa{QString::number(100 + p), {}};
        for (int l = 0; l < 3; ++l)
            for (int o = 0; o < kPerLevel; ++o) {
                const std::optional<DivisiAlarm> d =
                    l == 0 ? std::optional<DivisiAlarm>(divisi_alarm::semua()[std::size_t(o % 4)]) : std::nullopt;
                pa.penerima[std::size_t(l)].append(
                    OrangAlarm{QString::number(10000 + o), QStringLiteral("Karyawan %1").arg(o), d});
            }
        k.proyek.append(pa);
    }
    return k;
}

void BM_KonfigTulis(benchmark::State &state)
{
    const KonfigAlarm k = konfigBesar();
    for (auto _ : state) {
        const std::string body = json::tulis(boost::json::value(k.toJson()));
        benchmark::DoNotOptimize(body.size());
    }
}
BENCHMARK(BM_KonfigTulis)->Unit(benchmark::kMillisecond);

void BM_KonfigBaca(benchmark::State &state)
{
    const std::string teks = json::tulis(boost::json::value(konfigBesar().toJson()));
    for (auto _ : state) {
        const boost::json::value v = boost::json::parse(teks);
        const KonfigAlarm k = KonfigAlarm::fromJson(v.as_object());
        benchmark::DoNotOptimize(k.proyek.size());
    }
}
BENCHMARK(BM_KonfigBaca)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
