// The booking-fee page's work per redraw over large lists: 10,000 receipts and 5,000 waiting
// bookings searched by two words, ordered by a column and summed, with the rows' search texts
// made once per load as the page does.
#include <benchmark/benchmark.h>

#include "models/kontrak_daftar.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "utils/hitung.h"
#include "utils/urut.h"

using namespace lotwise;

namespace {

// Fills both lists from the row number alone, so each run works on the same data, then indexes
// them.
DataBf data(int terima, int booking)
{
    DataBf d;
    for (int i = 0; i < terima; ++i) {
        PenerimaanBf p;
        // Padded to five digits: row 42 gives BM/GAR/2603/00042.
        p.nomor = QStringLiteral("BM/GAR/2603/%1").arg(i, 5, 10, QChar(u'0'));
        p.kuitansi = i % 3 ? QStringLiteral("KWT-%1").arg(i) : QString();
        // Booking numbers repeat after 4,000 rows, so with 10,000 receipts numbers 0 to 1999 have
        // three receipts each and 2000 to 3999 have two.
        p.bookNo = QStringLiteral("BK/GAR/%1").arg(i % 4000);
        p.konsumen = QStringLiteral("Konsumen %1 Santoso").arg(i % 997);
        p.blok = QStringLiteral("A-%1").arg(i % 90);
        p.cluster = QStringLiteral("ANGGREK");
        p.metode = QStringLiteral("TRANSFER");
        p.bank = QStringLiteral("BCA");
        p.nominal = 1'000'000 + (i % 7) * 250'000;
        // Every eleventh receipt, starting with the first, stays without a date.
        if (i % 11)
            p.tanggal = QDateTime(QDate(2026, 1, 1).addDays(i % 365), QTime(9, 0));
        d.diterima.append(p);
    }
    for (int i = 0; i < booking; ++i) {
        BookingRingkas b;
        b.nomor = QStringLiteral("BK/GAR/%1").arg(i);
        b.konsumen = QStringLiteral("Konsumen %1 Santoso").arg(i % 991);
        b.blok = QStringLiteral("B-%1").arg(i % 80);
        b.bookingFee = 5'000'000;
        b.sisaBookingFee = 1'000'000 * (i % 5 + 1);
        d.menunggu.append(b);
    }
    // Must follow the last append, since the index is made from the filled lists.
    d.indeks();
    return d;
}

void BM_SaringUrutJumlah(benchmark::State &state)
{
    const DataBf d = data(10'000, 5'000);
    const QStringList kata = kataCari(QStringLiteral("santoso a-1"));
    const UrutTabel urut{QVariant(3), true};
    for (auto _ : state) {
        // The filter returns positions in d.diterima, not receipts, so the sort and the sum below
        // look each row up by position.
        const QList<qsizetype> t = d.saringDiterima(kata);
        // The lambda ignores the column key it is given and sorts by konsumen. Its 997 different
        // names over 10,000 rows leave about ten equal values each.
        const QList<qsizetype> urutT =
            urutkan(t, urut, [&d](qsizetype i, const QVariant &) { return NilaiUrut(d.diterima.at(i).konsumen); });
        qint64 total = 0;
        for (qsizetype i : urutT)
            total = tambahAman(total, d.diterima.at(i).nominal);
        // Unlike kata above, these search words are split inside the loop and so are timed.
        const QList<qsizetype> m = d.saringMenunggu(kataCari(QStringLiteral("santoso")));
        // Only five different amounts occur, 1,000 bookings for each, so this sort is mostly ties.
        const QList<qsizetype> urutM = urutkan(m, UrutTabel{QVariant(5), false}, [&d](qsizetype i, const QVariant &) {
            return NilaiUrut(d.menunggu.at(i).sisaBookingFee);
        });
        qint64 sisa = 0;
        for (qsizetype i : urutM)
            sisa = tambahAman(sisa, d.menunggu.at(i).sisaBookingFee);
        // Using both sums keeps the compiler from dropping either half of the work.
        benchmark::DoNotOptimize(total + sisa);
    }
}
BENCHMARK(BM_SaringUrutJumlah)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
