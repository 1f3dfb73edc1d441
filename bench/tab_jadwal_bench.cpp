// The payment-schedule step of a sale with 60 terms: after one keystroke in a sale whose 60 terms
// are kept by hand, the schedule rows the sale gives (jadwal), the step's refresh (totals,
// settings, the 60 table rows updated in place, the deposit panel), and the refresh followed by
// a full repaint of the step, as the next frame does; and the plain refresh of a sale whose
// terms the schedule makes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "models/penjualan.h"
#include "screens/penjualan/form_view.h"
#include "screens/penjualan/jadwal_tabel.h"
#include "screens/penjualan/tab_jadwal.h"
#include "theme.h"
#include "widgets/form_parts.h"

using namespace lotwise;
using namespace lotwise::penjualan;

namespace {

// A sale with VAT, a booking fee, 6 down-payment terms and 53 instalments: 60 rows, made manual
// unless asked otherwise.
std::unique_ptr<PenjualanInput> penjualan60(bool manual = true)
{
    auto p = std::make_unique<PenjualanInput>(QDate(2024, 1, 31), QStringLiteral("bench"));
    p->caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Tunai bertahap"), {}, {}};
    p->hargaStandar.setTeks(QStringLiteral("487.654.321"));
    p->tambahan.setTeks(QStringLiteral("12.500.000"));
    p->ppnAktif = true;
    p->ppnPersen.setTeks(QStringLiteral("11"));
    p->uangMuka.setTeks(QStringLiteral("100.000.000"));
    p->bookingFee.setTeks(QStringLiteral("5.000.000"));
    p->terminUm = 6;
    p->terminAngsuran = 53;
    if (manual)
        p->ubahManual();
    p->titipan.append(ItemTitipan(JenisTitipan{QStringLiteral("1"), QStringLiteral("Biaya ROW"), {}},
                                  QDate(2024, 2, 15), 1000000, 3));
    return p;
}

// Counts the paint events of a widget.
struct Hitung : QObject {
    int lukis = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++lukis;
        return false;
    }
};

struct Langkah {
    std::unique_ptr<PenjualanInput> p;
    std::unique_ptr<TabJadwal> tab;
    FormCtx ctx()
    {
        FormCtx c;
        c.item = p.get();
        c.berubah = [this] { tab->segarkan(ctx()); };
        return c;
    }
    explicit Langkah(bool manual = true)
        : p(penjualan60(manual))
    {
        tab = std::make_unique<TabJadwal>(ctx());
        tab->resize(1280, 4000);
        tab->show();
        QApplication::processEvents();
    }
    // One keystroke in the amount of a manual row: the text grows or shrinks by a digit.
    void ketik(int i)
    {
        TeksIsian &t = p->manual[30].nominal;
        t.setTeks(i % 2 ? QStringLiteral("8.000.001") : QStringLiteral("8.000.000"));
    }
};

void BM_Jadwal60Manual(benchmark::State &state)
{
    const auto p = penjualan60();
    if (p->jadwal().size() != 60)
        state.SkipWithError("expected 60 rows");
    for (auto _ : state) {
        auto rows = p->jadwal();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_Jadwal60Manual)->Unit(benchmark::kMicrosecond);

void BM_SegarkanLangkah60(benchmark::State &state)
{
    Langkah l;
    int i = 0;
    for (auto _ : state) {
        l.ketik(++i);
        l.tab->segarkan(l.ctx());
    }
}
BENCHMARK(BM_SegarkanLangkah60)->Unit(benchmark::kMicrosecond);

// The step refreshed again with nothing changed, on a sale whose 60 terms are made by the
// schedule (not kept by hand): what the form does on every refresh of the page.
void BM_SegarkanOtomatis60(benchmark::State &state)
{
    Langkah l(false);
    if (l.tab->tabel()->barisWidget().size() != 60)
        state.SkipWithError("expected 60 rows");
    for (auto _ : state)
        l.tab->segarkan(l.ctx());
}
BENCHMARK(BM_SegarkanOtomatis60)->Unit(benchmark::kMicrosecond);

// The frame after the keystroke: the refresh, then one window's worth of the step (1280 × 800,
// from the settings panel over the first rows of the table) painted in full, which is more
// than the frame paints (only what changed).
void BM_SegarkanBingkai60(benchmark::State &state)
{
    Langkah l;
    QImage bingkai(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const QRegion tampak(0, 300, 1280, 800);
    Hitung hitung;
    l.tab->tabel()->barisWidget().value(5)->installEventFilter(&hitung);
    int i = 0;
    for (auto _ : state) {
        l.ketik(++i);
        l.tab->segarkan(l.ctx());
        l.tab->render(&bingkai, QPoint(), tampak);
    }
    if (hitung.lukis < int(state.iterations()))
        state.SkipWithError("the rows were not painted");
}
BENCHMARK(BM_SegarkanBingkai60)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame as it is: the refresh, then what changed on screen painted (the rows whose
// percent and VAT moved: the ten rows in the window).
void BM_SegarkanBarisBerubah60(benchmark::State &state)
{
    Langkah l;
    QImage bingkai(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const QList<BarisJadwal *> &baris = l.tab->tabel()->barisWidget();
    int i = 0;
    for (auto _ : state) {
        l.ketik(++i);
        l.tab->segarkan(l.ctx());
        for (int k = 0; k < 10; ++k)
            baris[k]->render(&bingkai, QPoint(0, 50 * k));
    }
}
BENCHMARK(BM_SegarkanBarisBerubah60)->Unit(benchmark::kMicrosecond)->UseRealTime();

// For comparison: the same window's worth of an empty card panel of the step's width (the
// background every panel of the step paints under its content).
void BM_LukisPanelKosong(benchmark::State &state)
{
    IsiPanel isi;
    isi.judul = QStringLiteral("Jadwal Pembayaran");
    auto *isian = new QWidget;
    isian->setFixedHeight(3000);
    isi.anak = {isian};
    Panel panel(isi);
    panel.resize(1280, 3200);
    panel.show();
    QApplication::processEvents();
    QImage bingkai(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const QRegion tampak(0, 300, 1280, 800);
    for (auto _ : state)
        panel.render(&bingkai, QPoint(), tampak);
}
BENCHMARK(BM_LukisPanelKosong)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Upper bound: the whole step (1280 × 4000) painted again after the refresh.
void BM_SegarkanDanLukisSemua60(benchmark::State &state)
{
    Langkah l;
    int i = 0;
    for (auto _ : state) {
        l.ketik(++i);
        l.tab->segarkan(l.ctx());
        l.tab->repaint();
    }
}
BENCHMARK(BM_SegarkanDanLukisSemua60)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    muatFont();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
