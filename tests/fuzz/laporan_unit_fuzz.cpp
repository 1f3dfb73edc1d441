// The stored time of a project's last whole unit read (the preferences hold it as text): the
// fuzzed bytes give the clock (a time within four centuries of 2000) and the stored value,
// as a text and as what a registry may give back. A list only counts as fresh when the text is
// a local time no later than the clock and at most seven days before it; and a time written
// in the store's own form at the clock's instant is fresh.

#include "fuzz_umum.h"

#include "services/laporan_unit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDateTime>
#include <QVariant>

namespace {

using namespace lotwise;

constexpr qint64 kDetikUmur = LaporanUnit::kUmurClusterMikrodetik / 1000000;

void periksa(const QVariant &v, const QDateTime &sekarang)
{
    if (!LaporanUnit::clusterBerlaku(v, sekarang))
        return;
    // Read again by hand to the second: a local date and time that lie in the seven days.
    const QString teks = v.toString().trimmed();
    const QDateTime detik = QDateTime::fromString(teks.left(19), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    LOTWISE_FUZZ_PASTI(detik.isValid());
    const qint64 umur = detik.secsTo(sekarang);
    LOTWISE_FUZZ_PASTI(umur >= 0 && umur <= kDetikUmur);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return -1;
    FuzzedDataProvider fdp(data, size);
    const qint64 rentang = 400LL * 366 * 24 * 3600 * 1000;
    const QDateTime dasar(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime sekarang = dasar.addMSecs(fdp.ConsumeIntegralInRange<qint64>(-rentang, rentang));
    const std::string sisa = fdp.ConsumeRemainingBytesAsString();
    const QString teks = QString::fromUtf8(sisa.data(), qsizetype(sisa.size()));
    periksa(QVariant(teks), sekarang);
    periksa(QVariant(QStringList{teks}), sekarang);
    periksa(QVariant(teks.toLongLong()), sekarang);

    // The store's own form, written at the clock's instant, away from a change of the clock's
    // offset (an hour that occurs twice may read back as the other one).
    if (sekarang.isValid() && sekarang.offsetFromUtc() == sekarang.addSecs(-7200).offsetFromUtc() &&
        sekarang.offsetFromUtc() == sekarang.addSecs(7200).offsetFromUtc()) {
        const QString tulis = sekarang.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
        LOTWISE_FUZZ_PASTI(LaporanUnit::clusterBerlaku(tulis, sekarang));
    }
    return 0;
}
