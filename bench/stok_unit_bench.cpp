// The unit availability page over one project of 5,000 units: what each keystroke or chip
// works out from the loaded rows (the filter, the tiles' counts and stock value, the table's
// natural order, the block map's groups), which must fit in one 16 ms frame; and a cluster
// card of 500 tiles laid out and repainted as it is scrolled or resized.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRandomGenerator>

#include "models/stok_unit.h"
#include "screens/unit/unit_parts.h"

namespace {

using namespace lotwise;

constexpr int kJumlah = 5'000;

const QList<UnitStok> &unit()
{
    static const QList<UnitStok> d = [] {
        const char *cluster[] = {"ANGGREK", "MELATI",  "SAKURA", "KENANGA", "MAWAR",
                                 "TERATAI", "KAMBOJA", "DAHLIA", "LILY",    ""};
        const char *status[] = {"0", "1", "2", "3"};
        QRandomGenerator acak(20261231);
        QList<UnitStok> x;
        x.reserve(kJumlah);
        for (int i = 0; i < kJumlah; ++i) {
            boost::json::object o;
            o["sprop_id"] = std::to_string(90000 + i);
            o["prj_id"] = "99";
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(20))) + "-" + std::to_string(acak.bounded(300));
            o["sprop_cluster"] = cluster[i < 500 ? 0 : 1 + acak.bounded(9)];
            o["prop_status"] = status[acak.bounded(4)];
            o["prop_hrg_ubah"] = std::to_string(qint64(300 + acak.bounded(900)) * 1'000'000);
            o["tp_nm"] = "Tipe 36/72";
            o["pjns_nm"] = "RUMAH";
            o["subkategori_nama"] = acak.bounded(2) ? "Hook" : "Standar";
            o["sprop_luas_b"] = "36";
            o["sprop_luas_t"] = "72.5";
            if (acak.bounded(3) == 0) {
                boost::json::array tags;
                tags.push_back(boost::json::object{{"tag_id", std::to_string(1 + acak.bounded(12))},
                                                   {"tag_title", "LOT " + std::to_string(1 + acak.bounded(12))},
                                                   {"tag_color", "#1F6FEB"}});
                o["tags_list"] = tags;
            }
            x.append(UnitStok(Baris::dari(o)));
        }
        // The search texts are built once per load.
        for (const UnitStok &u : x)
            benchmark::DoNotOptimize(u.teksCari().size());
        return x;
    }();
    return d;
}

// One redraw of the table view: filter, counts, status filter, the natural order by block.
void BM_KetikTabel(benchmark::State &state)
{
    const QList<UnitStok> &u = unit();
    const QList<StatusStok> status = StatusStok::bawaan();
    const QStringList kata{"a", "a-1", "ang", "mel", "a-12 hook"};
    int k = 0;
    for (auto _ : state) {
        SaringStok s;
        s.cari = kata.at(k++ % kata.size());
        s.status = QStringLiteral("0");
        const QList<qsizetype> cocok = stok_unit::cocokkan(u, s);
        const HitungStok n = stok_unit::hitung(u, cocok, status);
        const QList<qsizetype> tampil = stok_unit::tampilkan(u, cocok, s);
        UrutTabel urut;
        urut.kolom = 0;
        const QList<qsizetype> urutan = urutkan(tampil, urut, [&](qsizetype i, const QVariant &kolom) {
            return stok_unit::nilai(u.at(i), kolom.toInt(), status);
        });
        benchmark::DoNotOptimize(n.nilaiTersedia);
        benchmark::DoNotOptimize(urutan.size());
    }
}
BENCHMARK(BM_KetikTabel)->Unit(benchmark::kMillisecond);

// One redraw of the map view with no search: every unit counted and grouped by cluster.
void BM_PetaSemua(benchmark::State &state)
{
    const QList<UnitStok> &u = unit();
    const QList<StatusStok> status = StatusStok::bawaan();
    for (auto _ : state) {
        const SaringStok s;
        const QList<qsizetype> cocok = stok_unit::cocokkan(u, s);
        const HitungStok n = stok_unit::hitung(u, cocok, status);
        const QList<GrupCluster> g = stok_unit::kelompokCluster(u, stok_unit::tampilkan(u, cocok, s));
        benchmark::DoNotOptimize(n.total);
        benchmark::DoNotOptimize(g.size());
    }
}
BENCHMARK(BM_PetaSemua)->Unit(benchmark::kMillisecond);

// The 500-tile card of one cluster: laid out at a new width and painted whole.
void BM_Kartu500(benchmark::State &state)
{
    const QList<UnitStok> &u = unit();
    QList<UnitStok> satu(u.begin(), u.begin() + 500);
    unit::PetakCluster petak(satu, StatusStok::bawaan(), {});
    QImage gambar(1200, 2400, QImage::Format_ARGB32_Premultiplied);
    int lebar = 900;
    for (auto _ : state) {
        lebar = lebar == 900 ? 1100 : 900;
        const int tinggi = petak.heightForWidth(lebar);
        petak.resize(lebar, tinggi);
        gambar.fill(Qt::transparent);
        petak.render(&gambar);
        benchmark::DoNotOptimize(tinggi);
    }
}
BENCHMARK(BM_Kartu500)->Unit(benchmark::kMillisecond);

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
