// Workbooks of the legal template's shape: one sheet of 10,000 rows × 12 columns (texts, a date
// pair, empty cells) written by our writer to a file and read by our reader, beside openpyxl
// (read-only mode, every cell visited) reading ours when it is installed. libxlsxwriter writing
// the same rows is bench_xlsxwriter (xlsxwriter_ref.cpp): its bundled zip code clashes with
// QuaZip's in one process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "services/xlsx.h"

using namespace lotwise;

namespace {

// Must equal kBaris in xlsxwriter_ref.cpp, or the two writers are timed on different amounts of
// work.
constexpr int kBaris = 10'000;

// The titles stand in the order of the cells that baris() puts in a row; a column added or moved
// here needs the same change there and in kLebar.
const QStringList kJudul{"Blok",
                         "Cluster",
                         "Tipe",
                         "Konsumen",
                         "No. PPJB",
                         "Akad",
                         "Status",
                         "Nomor Dokumen",
                         "Tanggal Pengajuan",
                         "Tanggal Selesai",
                         "Keterangan",
                         "ID Unit (jangan diubah)"};
const QList<double> kLebar{10, 16, 18, 26, 26, 7, 12, 26, 18, 16, 30, 22};

const QList<QList<QVariant>> &baris()
{
    // Built on the first call and kept until the process ends, so the benchmarks share one set of
    // rows.
    static const QList<QList<QVariant>> b = [] {
        QList<QList<QVariant>> hasil;
        hasil.reserve(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            const QString n = QString::number(i);
            // Row 27, for example, is unit B-2 in Cluster 3 with SHM 27 and the date 28 January
            // 2026; its Akad, completion date and note are null variants, the empty cells. The &
            // and < > in the texts are characters that XML needs escaped, so writer and reader
            // both have to handle them. The ID is passed as text, not as a number.
            hasil.append(QList<QVariant>{
                QStringLiteral("%1-%2").arg(QChar(u'A' + i % 26)).arg(i / 26 + 1),
                QStringLiteral("Cluster %1").arg(i % 12), QStringLiteral("36/72"),
                QStringLiteral("Konsumen Nomor %1 & Keluarga").arg(n), QString(u"PPJB/" + n + u"/2026"),
                i % 3 ? QVariant(QStringLiteral("Ya")) : QVariant(), QStringLiteral("Proses"),
                i % 2 ? QVariant(QString(u"SHM " + n)) : QVariant(), QVariant(QDate(2026, 1, 1).addDays(i % 300)),
                i % 4 ? QVariant() : QVariant(QDate(2026, 6, 1)),
                i % 5 ? QVariant() : QVariant(QStringLiteral("di notaris <Surabaya>")), n});
        }
        return hasil;
    }();
    return b;
}

const QByteArray &workbook()
{
    // One copy serves the reader, the openpyxl run and the size counter.
    static const QByteArray b = buatXlsx(baris(), kJudul, kLebar, QStringLiteral("Sertifikat"));
    return b;
}

void BM_tulisXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.xlsx"));
    for (auto _ : state) {
        // Building the bytes and writing them to disk are both timed, to match the libxlsxwriter
        // reference, which also ends with a file.
        const QByteArray b = buatXlsx(baris(), kJudul, kLebar, QStringLiteral("Sertifikat"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(b);
        f.close();
        benchmark::DoNotOptimize(b.size());
    }
    // Taken after the loop, so a first build of the shared workbook does not count towards the
    // time.
    state.counters["bytes"] = double(workbook().size());
}
BENCHMARK(BM_tulisXlsx)->Unit(benchmark::kMillisecond);

void BM_bacaXlsx(benchmark::State &state)
{
    // Fetched ahead of the loop to keep the writer out of the reader's time; the reader works from
    // memory, with no file access.
    const QByteArray &b = workbook();
    for (auto _ : state) {
        const QList<SheetTerbaca> s = bacaXlsx(b);
        benchmark::DoNotOptimize(s.front().baris.size());
    }
}
BENCHMARK(BM_bacaXlsx)->Unit(benchmark::kMillisecond);

// openpyxl reading our workbook, timed inside Python (the interpreter's start is left out).
void BM_openpyxl(benchmark::State &state)
{
    // The first Python that has openpyxl: the one on the path, else Debian's own.
    QString python;
    // findExecutable returns an empty string when the path has no python3, which is why the check
    // below tests for it.
    for (const QString &calon :
         {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        QProcess cek;
        cek.start(calon, {"-c", "import openpyxl"});
        if (!calon.isEmpty() && cek.waitForFinished() && cek.exitStatus() == QProcess::NormalExit &&
            cek.exitCode() == 0) {
            python = calon;
            break;
        }
    }
    if (python.isEmpty()) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        state.SkipWithError("python3-openpyxl is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.xlsx"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(workbook());
    // Closing flushes the workbook to disk before another process opens it.
    f.close();
    // With -c, sys.argv[1] is the first argument after the script, here the path. The clock starts
    // after the imports, and the sum walks every cell because read-only mode loads rows only as
    // they are asked for.
    const QString skrip = QStringLiteral("import sys,time,openpyxl\n"
                                         "t=time.perf_counter()\n"
                                         "wb=openpyxl.load_workbook(sys.argv[1],read_only=True)\n"
                                         "n=sum(1 for ws in wb for r in ws.iter_rows(values_only=True) for c in r)\n"
                                         "print(time.perf_counter()-t)\n");
    for (auto _ : state) {
        QProcess p;
        p.start(python, {"-c", skrip, path});
        p.waitForFinished(120'000);
        // The script prints nothing but the elapsed seconds, the unit that SetIterationTime
        // expects.
        state.SetIterationTime(p.readAllStandardOutput().trimmed().toDouble());
    }
}
BENCHMARK(BM_openpyxl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Takes the place of BENCHMARK_MAIN, which would create no QCoreApplication; the object has to
    // exist before the benchmarks run and outlive them.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
