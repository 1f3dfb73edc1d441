// The activity-log page over 20,000 entries of 40 users in 30 days: one keystroke's work (the
// user and search filter, the category counts, the tiles, the project groups and the open
// project's day sections in a column's sort), which must fit in one 16 ms frame; the
// preparation of a load (once per read); and the page's whole redraw on a keystroke, with an open
// project whose rows are built as they scroll.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "screens/laporan/log_aktivitas_screen.h"
#include "services/log_saring.h"

using namespace lotwise;

namespace {

const char *const kAksi[] = {"tindak_lanjut", "penjualan", "pembayaran",       "kontrak",    "login",
                             "logout",        "alarm_ack", "onboarding_mulai", "pembatalan", "berkas"};

QList<Proyek> proyek()
{
    QList<Proyek> d;
    const char *nama[] = {"GRIYA ASRI RESIDENCE", "TAMAN SENTOSA", "TAMAN SENTOSA 2", "BUKIT PERMATA", "KOTA BARU"};
    const char *kode[] = {"GAR", "TSN", "TSD", "BPM", "KBR"};
    for (int i = 0; i < 5; ++i) {
        Proyek p;
        p.id = QString::number(11 + i);
        p.nama = QString::fromLatin1(nama[i]);
        p.kode = QString::fromLatin1(kode[i]);
        d.append(p);
    }
    return d;
}

QList<EntriLog> entri(int n)
{
    QList<EntriLog> d;
    d.reserve(n);
    const QDateTime awal(QDate(2026, 12, 25), QTime(18, 0));
    for (int i = 0; i < n; ++i) {
        EntriLog e;
        e.aksi = QString::fromLatin1(kAksi[i % 10]);
        const int u = i % 40;
        e.user = QStringLiteral("staf%1").arg(u);
        e.oleh = QStringLiteral("STAF nomor %1").arg(u);
        e.jabatan = u % 3 ? QStringLiteral("MARKETING") : QStringLiteral("KASIR");
        e.versi = i % 2 ? QStringLiteral("1.2.9") : QStringLiteral("1.2.10");
        e.proyek = i % 7 == 0 ? QString() : i % 7 == 1 ? QStringLiteral("0") : QString::number(11 + i % 5);
        e.detail = i % 7 == 1
                       ? QStringLiteral("Bayar SPR-BPM/%1 unit A-%2 Budi Santoso").arg(i).arg(i % 90)
                       : QStringLiteral("Booking BK/GAR/%1 · Konsumen %2 · A-%3").arg(i).arg(i % 300).arg(i % 90);
        if (i % 500 != 0)
            e.waktu = awal.addSecs(-qint64(i) * 130);
        d.append(e);
    }
    return d;
}

void BM_KetikLog(benchmark::State &state)
{
    SaringLog log;
    log.muat(entri(20'000), proyek());
    const bool buka = state.range(0) != 0;
    bool ganti = false;
    const UrutTabel urut = UrutTabel().klik(3);
    for (auto _ : state) {
        SaringanLog s;
        s.cari = ganti ? QStringLiteral("staf booking") : QStringLiteral("staf bookin");
        if (buka)
            s.proyek = QStringLiteral("11");
        ganti = !ganti;
        const HasilSaring h = log.saring(s, urut);
        benchmark::DoNotOptimize(h.ubin.pengguna);
        benchmark::DoNotOptimize(h.bagian.size());
    }
}
// The grid, and an open project sorted by version.
BENCHMARK(BM_KetikLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MuatLog(benchmark::State &state)
{
    const QList<EntriLog> d = entri(20'000);
    const QList<Proyek> p = proyek();
    for (auto _ : state) {
        SaringLog log;
        log.muat(d, p);
        benchmark::DoNotOptimize(log.entri().size());
    }
}
BENCHMARK(BM_MuatLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page itself: a keystroke redraws the filter bar, the tiles and the content.
void BM_LayarLog(benchmark::State &state)
{
    const QList<EntriLog> d = entri(20'000);
    LogAktivitasScreen::bacaJabatan() = [](UserSession) -> QCoro::Task<QString> { co_return QStringLiteral("IT"); };
    LogAktivitasScreen::bacaProyek() = [](UserSession) -> QCoro::Task<QList<Proyek>> { co_return proyek(); };
    LogAktivitasScreen::bacaLog() = [d](UserSession, QDate, QDate) -> QCoro::Task<QList<EntriLog>> { co_return d; };
    UserSession sesi;
    sesi.username = QStringLiteral("admin");
    sesi.company = QStringLiteral("KRS");
    LogAktivitasScreen layar(sesi);
    layar.resize(1366, 768);
    layar.show();
    while (layar.jumlahBaca() < 1)
        QCoreApplication::processEvents();
    if (state.range(0))
        layar.bukaProyek(QStringLiteral("11"));
    // Arg 1: a keystroke that changes which entries are shown; else one that changes nothing.
    const QString a = QStringLiteral("staf bookin");
    const QString b = state.range(1) ? QStringLiteral("staf booking bk/gar/1") : QStringLiteral("staf booking");
    bool ganti = false;
    int dibangun = 0, diambil = 0;
    for (auto _ : state) {
        layar.setCari(ganti ? b : a);
        ganti = !ganti;
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(layar.hasil().tampil.size());
        if (const auto *daftar = layar.daftarHari()) {
            dibangun += daftar->barisDibangun() - daftar->barisDiambil();
            diambil += daftar->barisDiambil();
        }
    }
    // Rows built and rows taken over from the list replaced, per keystroke.
    state.counters["dibangun"] = benchmark::Counter(dibangun, benchmark::Counter::kAvgIterations);
    state.counters["diambil"] = benchmark::Counter(diambil, benchmark::Counter::kAvgIterations);
}
// The grid and an open project; the shown entries the same or changed by the keystroke.
BENCHMARK(BM_LayarLog)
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
