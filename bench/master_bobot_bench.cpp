// The weights form of a unit type with 200 unit works (400 fields in 200 sections, half of the
// works with stored weights): built as the screen builds it, loaded, laid out and painted once,
// which must take under 100 ms (closing it is not counted). Also the type's fields alone,
// without widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>

#include <memory>

#include "models/data_master.h"
#include "screens/master/dialog_form.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_pekerjaan.h"
#include "services/kavera_api.h"

using namespace lotwise;

namespace {

RekMaster tipe(int n)
{
    boost::json::array items;
    boost::json::array detail;
    for (int i = 1; i <= n; ++i) {
        const std::string id = std::to_string(i);
        items.push_back(boost::json::object{
            {"prop_krj_id", id},
            {"prop_krj_kd", "P" + id},
            {"prop_krj_nm", QStringLiteral("Pekerjaan struktur dan finishing %1").arg(i).toStdString()}});
        if (i % 2)
            detail.push_back(boost::json::object{{"krj_id", id},
                                                 {"krj_tahapan", std::to_string(i % 7)},
                                                 {"krj_bbt", i % 4 ? "0.5" : "1,25"},
                                                 {"krj_urutan", id}});
    }
    return RekMaster::dari(
        boost::json::object{{"tp_id", "201"}, {"tp_nm", "Tipe 36/72"}, {"detail", detail}, {"_items", items}});
}

const TabMaster &tabTipe()
{
    return spekMaster(Hal::pekerjaan)->daftarTab.at(1);
}

void BM_FormBobot(benchmark::State &state)
{
    const RekMaster r = tipe(int(state.range(0)));
    UserSession sesi;
    sesi.token = QStringLiteral("a.b.c");
    sesi.username = QStringLiteral("admin");
    sesi.company = QStringLiteral("KRS");
    const KlienMaster api = std::make_shared<KaveraApi>(sesi);
    QWidget jendela;
    jendela.resize(1280, 860);
    jendela.show();
    for (auto _ : state) {
        auto *f =
            new DialogForm(api, tabTipe(), r, QStringLiteral("14"), nullptr, std::make_shared<HasilForm>(), &jendela);
        f->setGeometry(300, 0, 680, 860);
        f->show();
        while (!f->siap() && !f->galat())
            QCoreApplication::processEvents();
        if (f->isian().size() != 2 * state.range(0))
            state.SkipWithError("the form has the wrong number of fields");
        const QPixmap gambar = f->grab();
        benchmark::DoNotOptimize(gambar.cacheKey());
        // Closing is not opening: the widgets go outside the measured time.
        state.PauseTiming();
        delete f;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormBobot)->Arg(200)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IsianBobot(benchmark::State &state)
{
    const RekMaster r = tipe(int(state.range(0)));
    for (auto _ : state) {
        const QList<IsianMaster> isian = isianBobot(r);
        benchmark::DoNotOptimize(isian.size());
    }
}
BENCHMARK(BM_IsianBobot)->Arg(200)->Unit(benchmark::kMicrosecond);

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
