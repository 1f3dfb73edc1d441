// Receipt PDFs: a receipt of four copies, one per page, in each style (the whole writer, from
// the record to the bytes), and for comparison two bare QPdfWriter documents of four pages:
// - BM_PdfPolos4HalamanA5: one line of 37 letters in each of three of the receipts' embedded
//   faces (Times, Times bold, Helvetica: not the faces of any one style), 444 glyphs in all where
//   a receipt of four copies sets some 2,200 (bca) to 3,900 (tarvel);
// - BM_PdfPolosSeperti: per style, the same text runs in the same fonts as that style's four
//   copies (so the same faces, glyphs and amount of text), each run set plainly on a line of its
//   own: no frames, rules, clips, turns, images or measuring. What a receipt costs above it is
//   its layout and drawing.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextItem>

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

// One text run a painting set: its font and its text.
struct Run {
    QFont font;
    QString teks;
};

// A paint engine that keeps the text runs and ignores everything else; it takes every feature so
// that the painter hands it the text as text, whatever the transformation.
class MesinRekam : public QPaintEngine {
public:
    MesinRekam()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    QList<Run> runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawTextItem(const QPointF &, const QTextItem &ti) override { runs.append({ti.font(), ti.text()}); }
    Type type() const override { return QPaintEngine::User; }
};

// A page of the receipt's size at 72 dots per inch, as the writer's.
class AlatRekam : public QPaintDevice {
public:
    explicit AlatRekam(QSizeF ukuran)
        : _ukuran(ukuran.toSize())
    {
    }
    MesinRekam mesin;
    QPaintEngine *paintEngine() const override { return const_cast<MesinRekam *>(&mesin); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return _ukuran.width();
        case PdmHeight:
            return _ukuran.height();
        case PdmWidthMM:
            return int(_ukuran.width() * 25.4 / 72);
        case PdmHeightMM:
            return int(_ukuran.height() * 25.4 / 72);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    QSize _ukuran;
};

// The text runs of each of the four copies of the style, as the writer draws them on their pages.
QList<QList<Run>> runsKwitansi(const DataKwitansi &d)
{
    const QSizeF ukuran = ukuranKwitansi(d.gaya());
    const QRectF kotak(QPointF(0, 0), ukuran);
    const std::optional<QImage> logo = kwitansi::bacaLogo(d.logo());
    const QDateTime waktu(QDate(2024, 3, 6), QTime(8, 0));
    QList<QList<Run>> hasil;
    for (qsizetype i = 0; i < empat.size(); ++i) {
        AlatRekam alat(ukuran);
        {
            QPainter p(&alat);
            switch (d.gaya()) {
            case GayaKwitansi::kavera:
                kwitansi::halamanKavera(p, d, logo, i + 1 < empat.size(), kotak);
                break;
            case GayaKwitansi::tarvel:
                kwitansi::halamanTarvel(p, d, logo, empat.at(i), kotak);
                break;
            case GayaKwitansi::bca:
                kwitansi::halamanBca(p, d, logo, empat.at(i), QStringLiteral("Rina"), waktu, kotak);
                break;
            }
        }
        hasil.append(alat.mesin.runs);
    }
    return hasil;
}

void BM_PdfPolosSeperti(benchmark::State &state)
{
    const auto gaya = GayaKwitansi(state.range(0));
    const QList<QList<Run>> halaman = runsKwitansi(contoh(gaya));
    const QSizeF ukuran = susunTataCetak(gaya, TataCetak()).halaman;
    qsizetype ukuranPdf = 0, jumlahRun = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(72);
            pdf.setPageLayout(QPageLayout(QPageSize(ukuran, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
            QPainter p(&pdf);
            jumlahRun = 0;
            for (qsizetype h = 0; h < halaman.size(); ++h) {
                if (h > 0)
                    pdf.newPage();
                qreal y = 20;
                for (const Run &r : halaman.at(h)) {
                    p.setFont(r.font);
                    p.drawText(QPointF(20, y), r.teks);
                    y = y >= ukuran.height() - 20 ? 20 : y + 10;
                    ++jumlahRun;
                }
            }
        }
        ukuranPdf = buffer.data().size();
        benchmark::DoNotOptimize(ukuranPdf);
    }
    state.SetLabel(namaGaya(gaya).toStdString());
    state.counters["KB"] = double(ukuranPdf) / 1024;
    state.counters["runs"] = double(jumlahRun);
}
BENCHMARK(BM_PdfPolosSeperti)
    ->Arg(int(GayaKwitansi::kavera))
    ->Arg(int(GayaKwitansi::tarvel))
    ->Arg(int(GayaKwitansi::bca))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
