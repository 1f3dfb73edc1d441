// The section dialog of the follow-up report over a section of 2,000 duties, half of them
// followed up, while a colleague's note arrives: the whole path of one note (the store takes and
// saves it, the dialog reads the section again and is painted), and the dialog's redraw alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include <QCoroTask>

#include "screens/laporan/laporan_tim_screen.h"
#include "services/alamat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "theme.h"
#include "utils/json.h"
#include "widgets/laporan_parts.h"

using namespace lotwise;

namespace {

constexpr int kTugas = 2000;

UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("pm");
    s.company = QStringLiteral("BENCH");
    return s;
}

boost::json::object catatan(int i, const QDateTime &waktu, bool batal = false)
{
    static const char *const kAlasan[] = {"Menunggu jadwal dari bank", "Sudah selesai, belum diinput",
                                          "Konsumen belum bisa dihubungi"};
    return boost::json::object{{"kunci", json::keString(QString::number(70000 + i))},
                               {"grup", "telat"},
                               {"alasan", batal ? "" : kAlasan[i % 3]},
                               {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                               {"oleh", json::keString(QStringLiteral("Staf %1").arg(i % 7))},
                               {"user", json::keString(QStringLiteral("staf%1").arg(i % 7))},
                               {"batal", batal},
                               {"proyek", "11"}};
}

BagianLaporan bagian()
{
    BagianLaporan b;
    b.divisi = QStringLiteral("Admin KPR");
    b.judul = QStringLiteral("KPR terlambat");
    for (int i = 0; i < kTugas; ++i)
        b.item.append({QString::number(70000 + i), QStringLiteral("telat"), QStringLiteral("Konsumen %1").arg(i),
                       QStringLiteral("A-%1 · BTN · BI Checking · %2/7 hari").arg(i).arg(8 + i % 30)});
    return b;
}

struct Meja {
    QTemporaryDir dir;
    QWidget jendela;
    DialogBagianTim *dialog = nullptr;
    QDateTime waktu = QDateTime::currentDateTime().addSecs(-3600);

    Meja()
    {
        aturPreferensiUji(dir.filePath(QStringLiteral("bench.ini")));
        // Nothing answers there: the store's refresh fails at once and the notes stay local.
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"), {}, QStringLiteral("http://127.0.0.1:9"));
        TindakLanjutStore::aturBatasUji(200);
        QCoro::Task<void> muat = TindakLanjutStore::muat(sesi());
        QCoro::waitFor(muat);
        for (int i = 0; i < kTugas; i += 2)
            terima(i);
        jendela.resize(1280, 900);
        dialog = new DialogBagianTim(bagian(), QStringLiteral("Semua"), nullptr, &jendela);
        dialog->setGeometry(180, 40, 920, 820);
        jendela.show();
        QCoreApplication::processEvents();
    }
    void terima(int i, bool batal = false)
    {
        waktu = waktu.addMSecs(10);
        QCoro::Task<void> t = TindakLanjutStore::terima(sesi(), catatan(i, waktu, batal));
        QCoro::waitFor(t);
    }
};

// Made on first use and gone before the application object.
std::unique_ptr<Meja> gMeja;

Meja &meja()
{
    if (!gMeja)
        gMeja = std::make_unique<Meja>();
    return *gMeja;
}

// One note arriving: a duty followed up, or taken back, in turn (the dialog redraws on the
// store's change), then painted.
void BM_CatatanDialog(benchmark::State &state)
{
    Meja &m = meja();
    int n = 0;
    for (auto _ : state) {
        const int i = 1 + 2 * (n % 500);
        m.terima(i, (n / 500) % 2 == 1);
        ++n;
        const QPixmap gambar = m.dialog->grab();
        benchmark::DoNotOptimize(gambar.cacheKey());
    }
    benchmark::DoNotOptimize(m.dialog->tabel()->barisTampil().size());
}
BENCHMARK(BM_CatatanDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dialog's redraw alone: the section read against the notes, the rows made, laid out and
// painted.
void BM_GambarDialog(benchmark::State &state)
{
    Meja &m = meja();
    for (auto _ : state) {
        m.dialog->gambarUlang();
        const QPixmap gambar = m.dialog->grab();
        benchmark::DoNotOptimize(gambar.cacheKey());
    }
    benchmark::DoNotOptimize(m.dialog->tabel()->barisTampil().size());
}
BENCHMARK(BM_GambarDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    muatFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gMeja.reset();
    return 0;
}
