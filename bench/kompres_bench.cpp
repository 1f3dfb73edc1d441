// Document compression: one step of the image ladder (decode, turn upright, resize by area
// averaging to a long side of 2400, encode as JPEG at quality 82) on a 12-megapixel photo, the
// whole ladder on the same photo, and, for comparison, ImageMagick's convert doing the same
// resize and quality on the same file (a process per run, so its start-up counts too). The
// photo is made when the program starts. Also the page tree check on PDFs whose objects lack
// "endobj" (one page node per object), about 1 MB and 5 MB: its time should grow with the size.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "services/kompres_berkas.h"
#include "utils/pohon_pdf.h"

using namespace lotwise;

namespace {

struct Foto {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

// 4000 × 3000: colour ramps, soft bands and fine noise, encoded at quality 92 as a camera
// would (about the size of a phone photo).
const Foto &foto()
{
    static const Foto f = [] {
        Foto r;
        QImage g(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator acak(12);
        for (int y = 0; y < g.height(); ++y) {
            auto *baris = reinterpret_cast<QRgb *>(g.scanLine(y));
            for (int x = 0; x < g.width(); ++x) {
                const int n = int(acak.bounded(24));
                const int pita = ((x / 37 + y / 53) % 7) * 9;
                baris[x] = qRgb((x * 200 / g.width() + pita + n) % 256, (y * 180 / g.height() + n) % 256,
                                (120 + pita - n + (x + y) / 64) % 256);
            }
        }
        r.bytes = kompres::jpeg(g, 92);
        r.path = r.dir.filePath(QStringLiteral("foto.jpg"));
        QFile out(r.path);
        if (out.open(QIODevice::WriteOnly))
            out.write(r.bytes);
        return r;
    }();
    return f;
}

void BM_LangkahGambar(benchmark::State &state)
{
    const QByteArray &bytes = foto().bytes;
    qint64 hasil = 0;
    for (auto _ : state) {
        const QByteArray jpeg = kompres::jpeg(kompres::gambarLangkah(kompres::gambarTegak(bytes), 2400), 82);
        hasil = jpeg.size();
        benchmark::DoNotOptimize(hasil);
    }
    state.counters["masuk_KB"] = double(bytes.size()) / 1024;
    state.counters["keluar_KB"] = double(hasil) / 1024;
}
BENCHMARK(BM_LangkahGambar)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole ladder to the 1 MB target: as many steps as it takes.
void BM_TanggaGambar1Mb(benchmark::State &state)
{
    const QByteArray &bytes = foto().bytes;
    int langkah = -1;
    for (auto _ : state) {
        std::optional<QByteArray> jpeg = kompres::jpegDariGambar(bytes, targetKompres(1), &langkah);
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["langkah"] = langkah + 1;
}
BENCHMARK(BM_TanggaGambar1Mb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickConvert(benchmark::State &state)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) {
        state.SkipWithError("convert tidak terpasang");
        return;
    }
    const Foto &f = foto();
    const QString keluar = f.dir.filePath(QStringLiteral("hasil.jpg"));
    // Box filter: ImageMagick's area average when it shrinks.
    const QStringList argumen{f.path,
                              QStringLiteral("-auto-orient"),
                              QStringLiteral("-filter"),
                              QStringLiteral("Box"),
                              QStringLiteral("-resize"),
                              QStringLiteral("2400x2400>"),
                              QStringLiteral("-quality"),
                              QStringLiteral("82"),
                              keluar};
    for (auto _ : state) {
        QProcess p;
        p.start(convert, argumen);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("convert gagal");
            return;
        }
    }
    state.counters["keluar_KB"] = double(QFile(keluar).size()) / 1024;
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page tree node and `halaman` pages below it, none of them closed by "endobj".
QByteArray pdfTanpaEndobj(int halaman)
{
    QByteArray kids;
    for (int n = 3; n < halaman + 3; ++n)
        kids += QByteArray::number(n) + " 0 R ";
    QByteArray pdf("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\n2 0 obj\n<< /Type /Pages /Kids [" + kids +
                   "] >>\n");
    for (int n = 3; n < halaman + 3; ++n)
        pdf += QByteArray::number(n) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\n";
    return pdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

void BM_PohonPdfTanpaEndobj(benchmark::State &state)
{
    const QByteArray pdf = pdfTanpaEndobj(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lotwise::pohon_pdf::berulang(pdf));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * pdf.size());
    state.counters["bytes"] = double(pdf.size());
}
BENCHMARK(BM_PohonPdfTanpaEndobj)->Arg(14000)->Arg(70000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    foto();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
