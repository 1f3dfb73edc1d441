// The sales form's cart with 50 sales in the batch, shown open: one refresh that moves the
// current sale, followed by one keystroke in the price of the first sale (which the cart hears
// through the sale's texts), as the form does while the clerk goes through the batch.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

#include "models/penjualan.h"
#include "screens/penjualan/keranjang.h"
#include "theme.h"

using namespace lotwise;
using namespace lotwise::penjualan;

namespace {

// Every third sale ready to send, every third one sent, the rest drafts with a name only.
struct Batch {
    std::vector<std::unique_ptr<PenjualanInput>> milik;
    QList<PenjualanInput *> daftar;

    explicit Batch(int jumlah)
    {
        for (int i = 0; i < jumlah; ++i) {
            auto p = std::make_unique<PenjualanInput>(QDate(2026, 12, 1), QStringLiteral("b-%1").arg(i));
            p->nama.setTeks(QStringLiteral("Konsumen %1").arg(i + 1));
            if (i % 3 != 1) {
                p->proyek = Proyek{QStringLiteral("1"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};
                p->nik.setTeks(QStringLiteral("3201%1").arg(i));
                p->hp.setTeks(QStringLiteral("0813%1").arg(i));
                p->profesi.setTeks(QStringLiteral("Wiraswasta"));
                p->pilihMarketing(MarketingItem{
                    QStringLiteral("5"), QStringLiteral("Sari"), {}, QStringLiteral("7"), QStringLiteral("Andi")});
                Unit u;
                u.id = QStringLiteral("u%1").arg(i);
                u.blok = QStringLiteral("B-%1").arg(i);
                u.cluster = QStringLiteral("GRAND CITY barat");
                u.hargaStandar = 250000000 + i * 1000000;
                p->pilihUnit(u);
                p->caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Cash"), QString(), {}};
                p->uangMuka.setTeks(QStringLiteral("25.000.000"));
                p->bookingFee.setTeks(QStringLiteral("5.000.000"));
            }
            if (i % 3 == 2)
                p->status = KirimStatus::success;
            daftar << p.get();
            milik.push_back(std::move(p));
        }
    }

    DataKeranjang data(int indeks) const
    {
        DataKeranjang d;
        d.batch = daftar;
        d.indeks = indeks;
        d.labelAkun = labelPerusahaan(QStringLiteral("PT Griya Asri"), QStringLiteral("GA"));
        d.toggleCiut = [] {};
        d.pilih = [](int) {};
        d.kirimSemua = [] {};
        d.tutupLembar = [] {};
        return d;
    }
};

void BM_Keranjang50SegarkanDanKetik(benchmark::State &state)
{
    Batch b(50);
    KeranjangPanel panel(b.data(0));
    panel.resize(panel.width(), 900);
    panel.show();
    QApplication::processEvents();
    if (panel.item().size() != 50)
        state.SkipWithError("expected 50 rows");
    int i = 0;
    for (auto _ : state) {
        ++i;
        panel.segarkan(b.data(i % 50));
        b.daftar[0]->hargaStandar.setTeks(QString::number(1000 + i));
    }
}
BENCHMARK(BM_Keranjang50SegarkanDanKetik)->Unit(benchmark::kMicrosecond);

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
