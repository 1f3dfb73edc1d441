// The customer page over 20,000 customers of one project: one keystroke of the search, with the
// name column sorted and without, must fit in one 16 ms frame; the same work without the rows'
// widgets; and the two money readers. The table builds only the rows it shows (the first 60;
// more on demand), which the counter "baris" reports after every keystroke.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "models/data_master.h"
#include "screens/master/data_master_screen.h"
#include "services/data_master_spek_konsumen.h"
#include "utils/urut.h"
#include "widgets/tabel_urut.h"

#include <algorithm>
#include <vector>

using namespace lotwise;

namespace {

const char *const kProfesi[] = {"Pegawai / Karyawan", "Wiraswasta Swasta Pemilik", "Profesional"};
const char *const kNama[] = {"Ahmad", "Budi", "Citra", "Dewi", "Eko", "Fitri", "Gita", "Hadi", "Indah", "Joko"};

QList<RekMaster> konsumen(int n)
{
    QList<RekMaster> h;
    h.reserve(n);
    for (int i = 0; i < n; ++i) {
        const std::string nomor = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')).toStdString();
        const std::string nama = std::string(kNama[i % 10]) + ' ' + kNama[(i / 10) % 10] + " Santoso " + nomor;
        h.append(RekMaster::dari(boost::json::object{{"cus_id", std::to_string(40000 + i)},
                                                     {"cus_kd", "CUS-TSN-" + nomor},
                                                     {"cus_nm", nama},
                                                     {"cus_identitas", "35781" + nomor + "0001"},
                                                     {"cus_hp", "0812" + nomor + "77"},
                                                     {"cus_mail", "pelanggan" + nomor + "@gmail.com"},
                                                     {"prj_id", "14"},
                                                     {"prj_nm", "TAMAN SENTOSA"},
                                                     {"cus_profesi", kProfesi[i % 3]},
                                                     {"cus_hsl_gaji", "5000000.00"}}));
    }
    return h;
}

void BM_KetikKonsumen(benchmark::State &state)
{
    auto baris = std::make_shared<QList<RekMaster>>(konsumen(int(state.range(0))));
    SpekMaster spek = spekKonsumen();
    spek.daftarTab.first().muatDaftar = [baris](KlienMaster, std::optional<QString>) -> QCoro::Task<QList<RekMaster>> {
        QList<RekMaster> h = *baris;
        co_return h;
    };
    UserSession sesi;
    sesi.token = QStringLiteral("a.b.c");
    sesi.username = QStringLiteral("penjualan");
    sesi.company = QStringLiteral("KRS");
    DataMasterScreen layar(sesi, Hal::konsumen, QStringLiteral("14"), &spek);
    layar.resize(1280, 860);
    layar.show();
    while (layar.memuat())
        QCoreApplication::processEvents();
    if (state.range(1))
        layar.klikKolom(0); // by name
    // A user typing on: "santoso 1", "santoso 12", and back.
    bool ganti = false;
    for (auto _ : state) {
        layar.setCari(ganti ? QStringLiteral("santoso 12") : QStringLiteral("santoso 1"));
        ganti = !ganti;
        // The previous rows go as they would between two keystrokes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(layar.teksHitung());
    }
    state.counters["baris"] = double(layar.tabel() ? layar.tabel()->baris().size() : -1);
    state.counters["cocok"] = double(layar.tampil().size());
}
// 20,000 customers, sorted by name and in Kavera's order.
BENCHMARK(BM_KetikKonsumen)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The keystroke's own work without the rows' widgets: the search texts matched word by word (as
// the screen does, over texts made once at load) and the matches ordered by name.
void BM_SaringUrut(benchmark::State &state)
{
    const QList<RekMaster> baris = konsumen(int(state.range(0)));
    const SpekMaster spek = spekKonsumen();
    const TabMaster &tab = spek.daftarTab.first();
    QStringList cari;
    for (const RekMaster &r : baris)
        cari << tab.teksCari(r);
    const KolomMaster &nama = tab.kolom.first();
    // Range 2: the names' sort values made once, as a cache kept with the rows would.
    std::vector<NilaiUrut> kunci;
    for (const RekMaster &r : baris)
        kunci.push_back(TeksAlami{nama.nilai(r).toUpper()});
    UrutTabel urut;
    urut.kolom = 0;
    bool ganti = false;
    for (auto _ : state) {
        const QStringList kata = (ganti ? QStringLiteral("santoso 12") : QStringLiteral("santoso 1")).split(u' ');
        ganti = !ganti;
        QList<qsizetype> cocok;
        for (qsizetype i = 0; i < cari.size(); ++i)
            if (std::all_of(kata.cbegin(), kata.cend(), [&](const QString &w) { return cari.at(i).contains(w); }))
                cocok.append(i);
        if (state.range(1) == 2) {
            const QList<qsizetype> tertata =
                urutkan(cocok, urut, [&](qsizetype i, const QVariant &) { return kunci[std::size_t(i)]; });
            benchmark::DoNotOptimize(tertata.constData());
        } else if (state.range(1)) {
            const QList<qsizetype> tertata = urutkan(cocok, urut, [&](qsizetype i, const QVariant &) -> NilaiUrut {
                return TeksAlami{nama.nilai(baris.at(i)).toUpper()};
            });
            benchmark::DoNotOptimize(tertata.constData());
        }
        benchmark::DoNotOptimize(cocok.constData());
    }
}
BENCHMARK(BM_SaringUrut)
    ->Args({20000, 1})
    ->Args({20000, 2})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two money readers over a column of stored incomes.
void BM_RpAngka(benchmark::State &state)
{
    const QList<RekMaster> baris = konsumen(20000);
    for (auto _ : state)
        for (const RekMaster &r : baris) {
            benchmark::DoNotOptimize(_rp(r, QStringLiteral("cus_hsl_gaji")));
            benchmark::DoNotOptimize(_angka(r, QStringLiteral("cus_hsl_gaji")));
        }
}
BENCHMARK(BM_RpAngka)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
