// Receipt PDFs: a receipt of four copies, one per page, in each style (the whole writer, from
// the record to the bytes), and for comparison a bare QPdfWriter document of four A5 pages that
// sets one line in each of three of the receipts' embedded faces, the floor any receipt pays.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <QCoroTask>

#include "services/kwitansi.h"
#include "services/kwitansi_halaman.h"

using namespace lotwise;

namespace {

const QList<LembarKwitansi> empat{LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales,
                                  LembarKwitansi::arsip};

DataKwitansi contoh(GayaKwitansi gaya)
{
    DataKwitansi::Isian i;
    i.nomor = QStringLiteral("0001/KWT-GAR/III/24");
    i.tanggal = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
    i.nama = QStringLiteral("Budi Santoso");
    i.jumlah = 42'250'000;
    i.guna = QStringLiteral("UANG MUKA - Type 36 - A1-07 a/n Budi Santoso");
    i.kodeProyek = QStringLiteral("GAR");
    i.namaProyek = QStringLiteral("Griya Asri Residence");
    i.kota = QStringLiteral("Sidoarjo");
    i.alamat = QStringLiteral("Jl. Raya Candi No. 12, Sidoarjo");
    i.telepon = QStringLiteral("0812-3456-7890");
    i.atasNama = QStringLiteral("PT Kencana Raya Sejahtera");
    i.bank = QStringLiteral("Bank BCA KCP Taman");
    i.noRekening = QStringLiteral("468-155-7720");
    i.blok = QStringLiteral("A1-07");
    i.tipe = QStringLiteral("Type 36");
    i.noSpkp = QStringLiteral("SPKP/0042/III/24");
    i.metode = QStringLiteral("Transfer");
    i.gaya = gaya;
    i.jenis = QStringLiteral("Uang Muka");
    i.kasir = QStringLiteral("siti");
    i.namaBank = QStringLiteral("BCA");
    return DataKwitansi(i);
}

// The bytes, or empty when the writer failed.
QCoro::Task<QByteArray> tulis(DataKwitansi d)
{
    try {
        co_return co_await buatKwitansiPdf(std::move(d), QStringLiteral("Rina"), empat, TataCetak());
    } catch (const std::exception &) {
        co_return QByteArray();
    }
}

void BM_Kwitansi4Lembar(benchmark::State &state)
{
    const auto gaya = GayaKwitansi(state.range(0));
    const DataKwitansi d = contoh(gaya);
    qsizetype ukuran = 0;
    for (auto _ : state) {
        const QByteArray pdf = QCoro::waitFor(tulis(d));
        if (pdf.isEmpty()) {
            state.SkipWithError("kuitansi gagal dibuat");
            return;
        }
        ukuran = pdf.size();
        benchmark::DoNotOptimize(ukuran);
    }
    state.SetLabel(namaGaya(gaya).toStdString());
    state.counters["KB"] = double(ukuran) / 1024;
}
BENCHMARK(BM_Kwitansi4Lembar)
    ->Arg(int(GayaKwitansi::kavera))
    ->Arg(int(GayaKwitansi::tarvel))
    ->Arg(int(GayaKwitansi::bca))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Four A5 landscape pages, each with a line in Times, Times bold and Helvetica.
void BM_PdfPolos4HalamanA5(benchmark::State &state)
{
    const QList<QFont> huruf{kwitansi::times(12), kwitansi::times(12, true), kwitansi::helvetica(12)};
    qsizetype ukuran = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(72);
            pdf.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(), QPageLayout::Point));
            QPainter p(&pdf);
            for (int h = 0; h < 4; ++h) {
                if (h > 0)
                    pdf.newPage();
                qreal y = 60;
                for (const QFont &f : huruf) {
                    p.setFont(f);
                    p.drawText(QPointF(60, y), QStringLiteral("Telah diterima dari Budi Santoso 0001"));
                    y += 24;
                }
            }
        }
        ukuran = buffer.data().size();
        benchmark::DoNotOptimize(ukuran);
    }
    state.counters["KB"] = double(ukuran) / 1024;
}
BENCHMARK(BM_PdfPolos4HalamanA5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
