// The extra-roles dialog's search over the back office's employees: one keystroke over 3,000
// people (the search, the list's new rows and the paint of the visible ones) must fit in one
// 16 ms frame; and the reading of the employee rows into the sorted, pre-folded list, done once
// per page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <optional>

#include "models/baris.h"
#include "screens/peran/dialog_peran_tambahan.h"
#include "services/atur_peran.h"
#include "services/pengaturan_peran.h"
#include "widgets/daftar_orang.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// The titles differ in case, dots, outer spaces and a doubled inner space, so the reading under
// test meets uneven text. The eight entries must match the i % 8 in barisKaryawan.
const char *const kJabatan[] = {"KASIR",
                                "MARKETING",
                                "STAFF LEGAL",
                                "ADM KPR",
                                " i.t. ",
                                "STAFF GUDANG",
                                "Koordinator  marketing",
                                "PENGAWAS LAPANGAN"};
const char *const kNama[] = {"Rina", "Dimas", "Siti", "Andi", "Bambang", "Hendra", "Yoga", "Dewi", "Agus", "Fajar"};

// Makes n rows with the string fields kry_id, kry_nm and jab_nm, the same on each run. Row 23 gets
// kry_id 10023, the name "Andi Siti 23" and the title "PENGAWAS LAPANGAN".
QList<Baris> barisKaryawan(int n)
{
    QList<Baris> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        boost::json::object o;
        o["kry_id"] = std::to_string(10000 + i);
        // The first name turns over at each row and the second at every tenth, giving 100 pairs;
        // the row number at the end keeps each full name different.
        o["kry_nm"] = std::string(kNama[i % 10]) + " " + kNama[(i / 10) % 10] + " " + std::to_string(i);
        o["jab_nm"] = kJabatan[i % 8];
        rows.append(Baris::dari(std::move(o)));
    }
    return rows;
}

void BM_BacaKaryawan(benchmark::State &state)
{
    const QList<Baris> rows = barisKaryawan(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(atur_peran::karyawanDari(rows).size());
}
BENCHMARK(BM_BacaKaryawan)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaringInti(benchmark::State &state)
{
    // Read once outside the loop, so only the search is timed.
    const QList<KaryawanPeran> daftar = atur_peran::karyawanDari(barisKaryawan(int(state.range(0))));
    bool ganti = false;
    for (auto _ : state) {
        // The two searches take turns: "kasir" is a job title, while "rina d" runs over two names,
        // as in "Rina Dimas 10".
        benchmark::DoNotOptimize(atur_peran::saring(daftar, ganti ? u"kasir"_qs : u"rina d"_qs).size());
        ganti = !ganti;
    }
}
BENCHMARK(BM_SaringInti)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the dialog's search field, the list painted as the window shows it.
void BM_KetikDialog(benchmark::State &state)
{
    // Set before the dialog is opened below.
    DialogMotion::durasiMs() = 1;
    QWidget jendela;
    jendela.resize(1280, 860);
    jendela.show();
    DataKaryawan data;
    data.setSiap(barisKaryawan(int(state.range(0))));
    // The task is held but not awaited: the benchmark needs the open dialog, not its answer.
    QCoro::Task<std::optional<PeranTambahan>> t =
        DialogPeranTambahan::buka(&jendela, PengaturanPeran::bawaan(), &data, std::nullopt);
    DialogPeranTambahan *d = nullptr;
    // Runs the event loop until the dialog exists under the window; the timed loop needs it.
    while (!d) {
        QCoreApplication::processEvents();
        d = jendela.window()->findChild<DialogPeranTambahan *>();
    }
    // Types "kasir" and deletes it again. Each text differs from the one before, also when the
    // list wraps from empty to "k", because QLineEdit reports no change when it is set to the text
    // it already has.
    const QStringList ketik = {u"k"_qs,    u"ka"_qs,  u"kas"_qs, u"kasi"_qs, u"kasir"_qs,
                               u"kasi"_qs, u"kas"_qs, u"ka"_qs,  u"k"_qs,    u""_qs};
    int i = 0;
    for (auto _ : state) {
        d->kolomCari()->edit()->setText(ketik[i++ % ketik.size()]);
        // repaint() paints at once, inside the timing; update() would only queue a paint for an
        // event loop that does not run here.
        d->daftar()->repaint(d->daftar()->visibleRegion().boundingRect());
        benchmark::DoNotOptimize(d->daftar()->tampil().size());
    }
}
BENCHMARK(BM_KetikDialog)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
