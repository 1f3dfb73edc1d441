// The unit report's export: 10,000 units × 26 columns (the two fixed ones, the 15 base columns
// and the 9 legal ones), first the sheet's values from the column catalogue, then the whole
// workbook. The units carry the mortgage steps, tags and legal papers a real project has.
#include <benchmark/benchmark.h>

#include <QDate>

#include "services/kolom_unit.h"
#include "services/xlsx.h"
#include "utils/format.h"

using namespace lotwise;

namespace bj = boost::json;

namespace {

constexpr int kUnit = 10'000;

// Built on the first call and kept, so both benchmarks export the same units and pay for the
// building outside their timed loops.
const QList<UnitLaporan> &unit()
{
    static const QList<UnitLaporan> u = [] {
        static const char *const kLegal[] = {"IMB", "Sertifikat", "PPH Final Penjualan", "PPJB", "BPHTB",
                                             "AJB", "Administrasi", "BALIK NAMA", "Notaris"};
        QList<UnitLaporan> hasil;
        hasil.reserve(kUnit);
        for (int i = 0; i < kUnit; ++i) {
            bj::array legal;
            // Each unit has six of the nine papers, since three of any nine consecutive sums i + j
            // divide by 3. Unit 0 lacks papers 0, 3 and 6; its paper 1 has the number "NO/0" and
            // status "1", while its paper 4 has an empty number and status "0".
            for (int j = 0; j < 9; ++j)
                if ((i + j) % 3)
                    legal.push_back(bj::object{{"lt_nm", kLegal[j]},
                                               {"lt_no", (i + j) % 2 ? "NO/" + std::to_string(i) : std::string()},
                                               {"lt_status", (i + j) % 4 ? "1" : "0"},
                                               {"lt_tgl", "2024-06-01"}});
            // All units have the first step; those with an odd i have a second one too.
            bj::array tahap{bj::object{{"pkp_nm", "BERKAS LENGKAP"}, {"pkp_stat", "1"}, {"pkpd_tgl", "2024-03-12"}}};
            if (i % 2)
                tahap.push_back(bj::object{{"pkp_nm", "WAWANCARA"}, {"pkp_stat", "1"}, {"pkpd_tgl", "2024-04-02"}});
            // Numbers are sent as texts, and the gaps are deliberate cases: every tenth unit has
            // no customer name, and three of four have "0000-00-00" as the date in tgl_akad.
            // Booking dates spread over 700 days, from 2023-01-01 to 2024-11-30, progress runs
            // from 0 to 100 and the paid share from 0.5 to 99.5. Both branches of a ?: must agree
            // in type, hence the std::string around some literals.
            bj::object o{{"sprop_id", std::to_string(i + 1)},
                         {"sprop_blok", "A-" + std::to_string(i + 1)},
                         {"sprop_cluster", "Cluster " + std::to_string(i % 60)},
                         {"cus_nm", i % 10 ? "Konsumen Nomor " + std::to_string(i) : std::string()},
                         {"mrk_nm", "BUDI santoso"},
                         {"kry_group", "Tim A"},
                         {"sprop_type", "36 /  72"},
                         {"tag_list", bj::array{bj::object{{"tag_title", "LOT " + std::to_string(i % 9)}}}},
                         {"progress_real", std::to_string(i % 101)},
                         {"book_tgl", ymd(QDate(2023, 1, 1).addDays(i % 700)).toStdString()},
                         {"tgl_akad", i % 4 ? std::string("0000-00-00") : std::string("2024-08-01")},
                         {"cr_byr_nm", i % 7 ? "KPR" : "CASH"},
                         {"nom_um_total_konsumen", std::to_string(1'000'000 + i * 1000)},
                         {"persen_bayar_um_konsumen", std::to_string(i % 100) + ".5"},
                         {"bnk_kd", "BTN"},
                         {"items_proses_kpr", std::move(tahap)},
                         {"items_legal", std::move(legal)}};
            // o is moved into the row, which is wrapped twice on the way to the report's unit; it
            // is rebuilt for the next i.
            hasil.append(UnitLaporan::dari(UnitMonitoring(Baris::dari(std::move(o))), {}));
        }
        return hasil;
    }();
    return u;
}

// Kept after the first call. The list leaves out the two fixed columns, which is why the counter
// in BM_lembarEkspor adds 2.
const QList<KolomUnit> &kolom()
{
    static const QList<KolomUnit> k = kolom_unit::tampil({}, true);
    return k;
}

void BM_lembarEkspor(benchmark::State &state)
{
    const QList<UnitLaporan> &u = unit();
    for (auto _ : state) {
        const LembarXlsx l = kolom_unit::lembar(u, ModeLaporan::mikro, kolom());
        benchmark::DoNotOptimize(l.baris.size());
    }
    state.counters["kolom"] = double(2 + kolom().size());
}
BENCHMARK(BM_lembarEkspor)->Unit(benchmark::kMillisecond);

void BM_eksporXlsx(benchmark::State &state)
{
    const QList<UnitLaporan> &u = unit();
    // Declared outside the loop so that the size of the last workbook can be reported after it.
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The sheet is made anew inside the timing, so the writing of the workbook alone is
        // roughly this benchmark's time less that of BM_lembarEkspor.
        const LembarXlsx l = kolom_unit::lembar(u, ModeLaporan::mikro, kolom());
        const QByteArray b = buatXlsx(l.baris, l.judul, l.lebar, l.nama);
        bytes = b.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_eksporXlsx)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
