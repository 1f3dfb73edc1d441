// The number and date helpers: thousands grouping and its reading back, numbered texts, month
// arithmetic, the date texts and their reading back (also by the row readers' date rule), and
// the exact percent and division helpers of the sale.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/penjualan.h"
#include "utils/format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <limits>

namespace {

using namespace lotwise;

QString teksDari(FuzzedDataProvider &fdp, std::size_t panjang)
{
    const std::string s = fdp.ConsumeRandomLengthString(panjang);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return -1;
    FuzzedDataProvider fdp(data, size);
    const qint64 n = fdp.ConsumeIntegral<qint64>();
    const qint64 m = fdp.ConsumeIntegral<qint64>();
    const int bulan = fdp.ConsumeIntegral<int>();
    // Days 1 January 1 to 31 December 9999, counted from 1 January 2000 and wrapping around.
    const qint64 hariAwal = 1721426, hariAkhir = 5373484, hari2000 = 2451545;
    const qint64 geser = fdp.ConsumeIntegralInRange<qint64>(0, hariAkhir - hariAwal);
    const QDate tanggal = QDate::fromJulianDay(hariAwal + (hari2000 - hariAwal + geser) % (hariAkhir - hariAwal + 1));
    const QString nomor = teksDari(fdp, 64);
    const QString persen = teksDari(fdp, 64);
    const std::string sisa = fdp.ConsumeRemainingBytesAsString();
    const QString bebas = QString::fromUtf8(sisa.data(), qsizetype(sisa.size()));

    // Thousands: what ribuan() writes reads back as the amount.
    const QString r = ribuan(n);
    if (n >= 0)
        LOTWISE_FUZZ_PASTI(parseRibuan(r) == n);
    (void)rupiah(n);
    LOTWISE_FUZZ_PASTI(parseRibuan(bebas) >= 0);
    LOTWISE_FUZZ_PASTI(parseRibuan(nomor) >= 0);

    // Numbered texts.
    const QString lagi = tambahNomor(nomor, m);
    if (m == 0)
        LOTWISE_FUZZ_PASTI(lagi == nomor);

    // Months: the result is n months on, its day never later than the start's.
    const QDate depan = tambahBulan(tanggal, bulan);
    if (depan.isValid()) {
        // Astronomical years (QDate has no year 0: 1 BC is year -1).
        const auto tahun = [](const QDate &t) { return qint64(t.year() < 0 ? t.year() + 1 : t.year()); };
        const qint64 selisih = (tahun(depan) * 12 + depan.month()) - (tahun(tanggal) * 12 + tanggal.month());
        LOTWISE_FUZZ_PASTI(selisih == bulan);
        LOTWISE_FUZZ_PASTI(depan.day() <= tanggal.day());
    }

    // Date texts read back as the date.
    const QString y = ymd(tanggal);
    LOTWISE_FUZZ_PASTI(QDate::fromString(y, QStringLiteral("yyyy-MM-dd")) == tanggal);
    const std::optional<QDateTime> dibaca = baca::tanggal(y);
    LOTWISE_FUZZ_PASTI(dibaca && dibaca->date() == tanggal);
    if (tanggalKalender(tanggal))
        LOTWISE_FUZZ_PASTI(QDate::fromString(dmy(tanggal), QStringLiteral("dd/MM/yyyy")) == tanggal);
    else
        LOTWISE_FUZZ_PASTI(!tanggal.isValid() || dmy(tanggal) == QStringLiteral("-"));
    (void)tanggalPanjang(tanggal);
    (void)tanggalSedang(tanggal);
    (void)baca::tanggal(bebas);
    (void)baca::tanggal(nomor);

    // The sale's exact helpers.
    (void)bentukPersen(n, m);
    (void)kaliPersen(n, persen);
    (void)persenDari(persen);
    (void)bagiBulat(n, m);
    (void)bentukNominal(n);
    (void)bentukAngka(persenDari(persen));
    const int bagian = int(std::abs(bulan % 1000));
    const QList<qint64> pecahan = bagi(n, bagian);
    LOTWISE_FUZZ_PASTI(pecahan.size() == std::max(1, bagian));
    qint64 jumlah = 0;
    for (qint64 x : pecahan)
        jumlah += x;
    LOTWISE_FUZZ_PASTI(jumlah == n);
    return 0;
}
