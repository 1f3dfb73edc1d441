// The stored paper layout of the receipts: any JSON text reads as a layout within its bounds,
// which reads back from its own stored form as itself and always gives a sheet that a writer
// can use (a positive, finite size and a scale above 0 and at most 1).

#include "fuzz_umum.h"

#include "services/kwitansi.h"
#include "utils/json.h"

#include <cmath>

namespace {

using namespace lotwise;

bool ukuranSah(double mm, double bawaan)
{
    return mm == bawaan || (mm >= 50 && mm <= 1000);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const std::optional<boost::json::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (!v)
        return 0;
    const TataCetak tata = TataCetak::dariJson(*v);
    LOTWISE_FUZZ_PASTI(tata.perHalaman() >= 1 && tata.perHalaman() <= 3);
    LOTWISE_FUZZ_PASTI(ukuranSah(tata.lebarMm(), 210));
    LOTWISE_FUZZ_PASTI(ukuranSah(tata.tinggiMm(), 297));
    LOTWISE_FUZZ_PASTI(TataCetak::dariJson(tata.toJson()) == tata);
    for (const GayaKwitansi gaya : {GayaKwitansi::kavera, GayaKwitansi::tarvel, GayaKwitansi::bca}) {
        const SusunanCetak s = susunTataCetak(gaya, tata);
        LOTWISE_FUZZ_PASTI(std::isfinite(s.halaman.width()) && std::isfinite(s.halaman.height()));
        LOTWISE_FUZZ_PASTI(s.halaman.width() > 0 && s.halaman.height() > 0);
        LOTWISE_FUZZ_PASTI(std::isfinite(s.skala) && s.skala > 0 && s.skala <= 1);
        LOTWISE_FUZZ_PASTI(!ringkasTataCetak(gaya, tata).isEmpty());
    }
    return 0;
}
