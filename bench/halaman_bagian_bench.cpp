// The section page of the onboarding dialog over a session of 2,000 items in one section: making
// the page and showing it with its first rows laid out, and one keystroke in its search field
// (the state's filter, the header and bar, the rows placed again), as a table and as cards.
// Each must fit in one 16 ms frame: the rows are built as they scroll.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "screens/onboarding/jawab_onboarding.h"
#include "services/keadaan_onboarding.h"
#include "services/langkah_tugas.h"

using namespace lotwise;

namespace {

const char *const kNama[] = {"Budi Santoso", "Ani Wijaya",    "Citra Lestari", "Dedi Kurniawan",
                             "Eka Putri",    "Fajar Nugroho", "Gita Maharani", "Hadi Susanto"};
const char *const kBank[] = {"BTN", "BRI", "MANDIRI", "BNI"};

SesiOnboarding sesi(int n)
{
    SesiOnboarding s;
    s.judul = QStringLiteral("Tugas Kasir");
    s.tanyaBagian = {{QStringLiteral("Uang Muka"), QStringLiteral("Uang muka jatuh tempo belum dibayar. Kenapa?")}};
    s.hari = QDate(2027, 1, 1);
    for (int k = 0; k < n; ++k) {
        LangkahTugas l;
        l.bagian = QStringLiteral("Uang Muka");
        l.kunci = QStringLiteral("um-%1").arg(k);
        l.grup = QStringLiteral("um");
        l.judul = QString::fromLatin1(kNama[k % 8]) + QStringLiteral(" %1").arg(k);
        l.keterangan = QStringLiteral("UM %1 Rp 2.500.000 jatuh tempo %2 hari lalu").arg(1 + k % 3).arg(k % 8);
        l.rincian = {{QStringLiteral("home_outlined"), QStringLiteral("Blok A-%1 · Anggrek").arg(k % 300)},
                     {QStringLiteral("account_balance"), QString::fromLatin1(kBank[k % 4])},
                     {QStringLiteral("phone_outlined"), QStringLiteral("0812%1").arg(k)}};
        l.pilihanAlasan = {QStringLiteral("Konsumen minta waktu"), QStringLiteral("Menunggu transfer")};
        l.petunjukIsi = QStringLiteral("Form pembayaran");
        l.isiSekarang = [](QWidget *) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        s.langkah.append(std::move(l));
    }
    return s;
}

UserSession rina()
{
    UserSession s;
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina Kasir");
    s.company = QStringLiteral("KRS");
    return s;
}

int lebar(const benchmark::State &state)
{
    return state.range(0) ? 420 : 1280;
}

// Making the page and its first frame: the header, the bar and the rows in view.
void BM_BangunHalamanBagian(benchmark::State &state)
{
    KeadaanOnboarding keadaan(sesi(2000), rina(), true);
    keadaan.ke(1);
    QWidget jendela;
    jendela.resize(lebar(state), 800);
    jendela.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *h = new HalamanBagian(&keadaan, &jendela);
        h->setGeometry(0, 0, lebar(state), 800);
        h->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(h->barisDibangun());
        state.PauseTiming();
        delete h;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BangunHalamanBagian)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the search field, the next frame's work included; Arg 1 of the second pair:
// the list changes (a word narrowing it, then the same word cleared again) instead of staying.
void BM_KetikHalamanBagian(benchmark::State &state)
{
    KeadaanOnboarding keadaan(sesi(2000), rina(), true);
    keadaan.ke(1);
    QWidget jendela;
    jendela.resize(lebar(state), 800);
    auto *h = new HalamanBagian(&keadaan, &jendela);
    h->setGeometry(0, 0, lebar(state), 800);
    jendela.show();
    QCoreApplication::processEvents();
    QLineEdit *edit = h->kolomCari()->findChild<QLineEdit *>();
    const QString a = state.range(1) ? QStringLiteral("budi") : QStringLiteral("a-1");
    const QString b = state.range(1) ? QStringLiteral("budi santoso 1") : QStringLiteral("a-1 anggrek");
    bool ganti = false;
    for (auto _ : state) {
        edit->setText(ganti ? b : a);
        ganti = !ganti;
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(h->barisDitempatkan());
    }
}
BENCHMARK(BM_KetikHalamanBagian)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
