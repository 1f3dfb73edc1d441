// One keystroke in a money field of the sales form with 50 sales in the batch, the current one
// holding 60 hand-kept schedule terms and shown at its schedule step: the whole page refresh
// (the form view, the step, the cart with its 50 rows and the bottom bar), with and without
// the repaint that follows in the next frame, and the parts of that.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "models/penjualan.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/alamat.h"
#include "services/local_store.h"
#include "services/preferensi.h"
#include "theme.h"

using namespace lotwise;

namespace {

void isi(PenjualanInput &p, int i)
{
    p.nama.setTeks(QStringLiteral("Konsumen %1").arg(i));
    p.caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Tunai bertahap"), {}, {}};
    p.hargaStandar.setTeks(QStringLiteral("487.654.321"));
    p.ppnAktif = true;
    p.uangMuka.setTeks(QStringLiteral("100.000.000"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
    p.terminUm = 6;
    p.terminAngsuran = 53;
}

struct Halaman {
    std::unique_ptr<PenjualanFormScreen> layar;
    Halaman()
    {
        UserSession s;
        s.company = QStringLiteral("KRS");
        s.username = QStringLiteral("bench");
        s.token = QStringLiteral("t");
        PenjualanFormScreen::Argumen a;
        a.session = s;
        a.jumlah = 50;
        layar = std::make_unique<PenjualanFormScreen>(a);
        int i = 0;
        for (const auto &p : layar->items())
            isi(*p, ++i);
        layar->cur().ubahManual();
        layar->cur().tab = TabForm::jadwal;
        layar->resize(1280, 800);
        layar->show();
        layar->ctx().berubah();
        // Typing starts once the page has come in: until its entrance is over the page is
        // painted through the entrance's effects, at no opacity at first.
        QEventLoop loop;
        QTimer::singleShot(1500, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

void BM_SegarkanHalaman50(benchmark::State &state)
{
    Halaman h;
    int n = 0;
    for (auto _ : state) {
        h.layar->cur().diskon.setTeks(QString::number(1000 + (n++ % 9000)));
        h.layar->ctx().berubah();
    }
}
BENCHMARK(BM_SegarkanHalaman50)->Unit(benchmark::kMicrosecond);

void BM_SegarkanDanLukisHalaman50(benchmark::State &state)
{
    Halaman h;
    QImage kanvas(h.layar->size(), QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        h.layar->cur().diskon.setTeks(QString::number(1000 + (n++ % 9000)));
        h.layar->ctx().berubah();
        QApplication::processEvents();
        h.layar->render(&kanvas);
    }
}
BENCHMARK(BM_SegarkanDanLukisHalaman50)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The parts of the case above: the refresh with the frame the window system gets (only what
// changed is painted), and the picture of the whole page alone after a turn of the loop with
// nothing changed, the floor of the case above.
void BM_SegarkanDanBingkai50(benchmark::State &state)
{
    Halaman h;
    int n = 0;
    for (auto _ : state) {
        h.layar->cur().diskon.setTeks(QString::number(1000 + (n++ % 9000)));
        h.layar->ctx().berubah();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SegarkanDanBingkai50)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LukisHalaman50(benchmark::State &state)
{
    Halaman h;
    QImage kanvas(h.layar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QApplication::processEvents();
        h.layar->render(&kanvas);
    }
}
BENCHMARK(BM_LukisHalaman50)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No server: the page's fetches fail at once and leave the sales as they are.
    alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:9/api"), QStringLiteral("http://127.0.0.1:9"),
                         QStringLiteral("http://127.0.0.1:9"));
    // Drafts and preferences of the run go to a folder of its own.
    QTemporaryDir folder;
    aturDirektoriDataUji(folder.path());
    aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
    Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
