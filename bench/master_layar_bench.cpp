// The master screen's work that grows with the rows: a 3,000-entry choice menu ("Induk akun")
// opened and painted once, which must fit in one 16 ms frame, and one keystroke of the search
// over 10,000 rows with the count line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "models/data_master.h"
#include "screens/master/data_master_screen.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/menu_isian.h"

using namespace lotwise;

namespace {

// The choices and the field are made once. Each timed pass converts the choices to entries, opens
// a menu, paints it and destroys it.
void BM_MenuInduk(benchmark::State &state)
{
    QWidget jendela;
    jendela.resize(1280, 860);
    auto *field = new PickerField(QStringLiteral("Induk akun"), std::nullopt, QStringLiteral("–"),
                                  QStringLiteral("expand_more"), {}, {}, &jendela);
    field->setGeometry(40, 40, 400, 56);
    jendela.show();
    QList<PilihanMaster> pilihan;
    // Keys run from 1, so at 3000 entries the preselected "1500" sits in the middle; an argument
    // below 1500 would leave no entry with that key.
    for (int i = 1; i <= int(state.range(0)); ++i)
        pilihan.append({QString::number(i), QStringLiteral("1.1.%1 · Akun biaya %1").arg(i)});
    for (auto _ : state) {
        MenuPil *m = bukaMenuIsian(field, entriPilihan(pilihan, QStringLiteral("1500")), [](const QString &) {});
        // grab() renders the menu at once into a pixmap, so the paint is timed without running the
        // event loop.
        const QPixmap gambar = m->grab();
        benchmark::DoNotOptimize(gambar.cacheKey());
        delete m;
    }
}
BENCHMARK(BM_MenuInduk)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

SpekMaster spekBench(int n)
{
    // The loader lambda shares ownership of the rows, which keeps them alive after this function
    // returns.
    auto baris = std::make_shared<QList<RekMaster>>();
    // For example, i = 1234 gives kode "1.12.34" and grup "Beban"; multiples of 3 get "Aset".
    for (int i = 0; i < n; ++i)
        baris->append(RekMaster::dari(
            boost::json::object{{"kode", QStringLiteral("1.%1.%2").arg(i / 100).arg(i % 100).toStdString()},
                                {"nama", QStringLiteral("Akun biaya operasional %1").arg(i).toStdString()},
                                {"grup", i % 3 ? "Beban" : "Aset"}}));
    TabMaster t;
    t.label = QStringLiteral("Kode Akun");
    t.sebutan = QStringLiteral("kode akun");
    // The capture lives in the lambda object, not in the coroutine's frame, so a co_await placed
    // before the copy would need that object to outlive the wait.
    t.muatDaftar = [baris](KlienMaster, std::optional<QString>) -> QCoro::Task<QList<RekMaster>> {
        QList<RekMaster> h = *baris;
        co_return h;
    };
    // Capturing the bare pointer k is sound because it points to a string literal.
    for (const char *k : {"kode", "nama", "grup"})
        t.kolom.append(KolomMaster{
            QString::fromLatin1(k), 3, false, [k](const RekMaster &r) { return r.s(QLatin1String(k)); }, {}, {}});
    t.judulBaris = [](const RekMaster &r) { return r.s("nama"); };
    return SpekMaster{QStringLiteral("Kode Akun"), QStringLiteral("bagan akun"), false, {t}};
}

void BM_CariMaster(benchmark::State &state)
{
    // Declared before the screen, which receives its address, so it is destroyed after it.
    const SpekMaster spek = spekBench(int(state.range(0)));
    UserSession sesi;
    sesi.token = QStringLiteral("a.b.c");
    sesi.username = QStringLiteral("admin");
    sesi.company = QStringLiteral("KRS");
    DataMasterScreen layar(sesi, Hal::akun, std::nullopt, &spek);
    layar.resize(1280, 860);
    layar.show();
    // Loading finishes before timing starts; the events must be pumped here because no exec()
    // runs.
    while (layar.memuat())
        QCoreApplication::processEvents();
    bool ganti = false;
    for (auto _ : state) {
        // Alternating two texts makes each pass a real change of query.
        layar.setCari(ganti ? QStringLiteral("biaya 12") : QStringLiteral("biaya 1"));
        ganti = !ganti;
        benchmark::DoNotOptimize(layar.teksHitung());
    }
}
BENCHMARK(BM_CariMaster)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
