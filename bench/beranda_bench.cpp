// The home summary of a large project: 10,000 bookings of a year (a few of another project,
// some undated) sorted newest first and split into today's, this month's, the open booking
// fees, the down-payment bookings and the newest; once from the records, once from the answer's
// rows as Kavera sends them.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "models/beranda.h"

namespace {

using namespace lotwise;

constexpr int kBaris = 10'000;
const QDate kHariIni(2026, 3, 10);

const std::vector<boost::json::object> &baris()
{
    static const std::vector<boost::json::object> d = [] {
        const char *nama[] = {"Budi Santoso", "Siti Wijaya", "Agus Lestari", "Dewi Pratama", "Rudi Hidayat"};
        QRandomGenerator acak(20260310);
        std::vector<boost::json::object> x;
        x.reserve(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            boost::json::object o;
            o["book_id"] = std::to_string(i);
            o["book_no"] = "BK/GAR/" + std::to_string(i);
            o["prj_id"] = acak.bounded(50) == 0 ? "14" : "11";
            o["book_tgl"] = acak.bounded(40) == 0
                                ? std::string("0000-00-00")
                                : QDateTime(kHariIni.addDays(-acak.bounded(366)), QTime(acak.bounded(24), 0))
                                      .toString(Qt::ISODate)
                                      .toStdString();
            o["cus_nm"] = nama[acak.bounded(5)];
            o["sprop_blok"] = std::string(1, char('A' + acak.bounded(12))) + "-" + std::to_string(acak.bounded(120));
            o["book_cancel"] = std::to_string(acak.bounded(4));
            o["book_nom"] = "5000000.00";
            o["book_nom_saldo"] = acak.bounded(3) == 0 ? "2500000.00" : "0";
            o["nom_total_um"] = acak.bounded(2) == 0 ? "30000000" : "0";
            x.push_back(std::move(o));
        }
        return x;
    }();
    return d;
}

const QList<BookingRingkas> &rekaman()
{
    static const QList<BookingRingkas> d = [] {
        QList<BookingRingkas> x;
        x.reserve(kBaris);
        for (const boost::json::object &o : baris())
            x.append(BookingRingkas::fromJson(o));
        return x;
    }();
    return d;
}

void BM_RingkasanDari(benchmark::State &state)
{
    const QList<BookingRingkas> &d = rekaman();
    for (auto _ : state) {
        RingkasanBeranda r = RingkasanBeranda::dari(d, QStringLiteral("11"), kHariIni);
        benchmark::DoNotOptimize(r.sisaBookingFee());
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kBaris);
}
BENCHMARK(BM_RingkasanDari)->Unit(benchmark::kMillisecond);

// The answer's rows read into records, then the summary: what a fetch does after the answer came.
void BM_RingkasanDariJawaban(benchmark::State &state)
{
    const std::vector<boost::json::object> &d = baris();
    for (auto _ : state) {
        QList<BookingRingkas> x;
        x.reserve(kBaris);
        for (const boost::json::object &o : d)
            x.append(BookingRingkas::fromJson(o));
        RingkasanBeranda r = RingkasanBeranda::dari(std::move(x), QStringLiteral("11"), kHariIni);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kBaris);
}
BENCHMARK(BM_RingkasanDariJawaban)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
