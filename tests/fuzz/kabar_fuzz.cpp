// The event-stream parser of the companion server: the same bytes cut at random points and
// added piece by piece give the same events and the same final state as added whole. Each
// event's data is read as the stream's receivers read it (a JSON object).

#include "fuzz_umum.h"

#include "services/kabar.h"
#include "utils/json.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

using namespace lotwise;

struct Hasil {
    QList<std::pair<QString, QByteArray>> peristiwa;
    PenguraiKabar::Galat galat = PenguraiKabar::Galat::Tidak;
    qsizetype tertahan = 0;
};

void ambil(PenguraiKabar &p, Hasil &h)
{
    std::optional<PeristiwaKabar> e;
    while (p.langkah(e))
        if (e)
            h.peristiwa.append({e->nama, e->data});
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    FuzzedDataProvider fdp(data, size);
    // The cut points come from the input's end, the stream is the rest.
    const std::size_t jumlahPotong = fdp.ConsumeIntegralInRange<std::size_t>(0, 16);
    std::vector<std::size_t> potong;
    for (std::size_t i = 0; i < jumlahPotong; ++i)
        potong.push_back(fdp.ConsumeIntegral<std::uint16_t>());
    const std::string aliran = fdp.ConsumeRemainingBytesAsString();
    for (std::size_t &p : potong)
        p = aliran.empty() ? 0 : p % (aliran.size() + 1);
    std::sort(potong.begin(), potong.end());

    Hasil utuh;
    {
        PenguraiKabar p;
        p.tambah(QByteArrayView(aliran.data(), qsizetype(aliran.size())));
        ambil(p, utuh);
        utuh.galat = p.galat();
        utuh.tertahan = p.tertahan();
    }

    Hasil bertahap;
    {
        PenguraiKabar p;
        std::size_t awal = 0;
        potong.push_back(aliran.size());
        for (const std::size_t akhir : potong) {
            p.tambah(QByteArrayView(aliran.data() + awal, qsizetype(akhir - awal)));
            ambil(p, bertahap);
            awal = akhir;
        }
        bertahap.galat = p.galat();
        bertahap.tertahan = p.tertahan();
    }

    LOTWISE_FUZZ_PASTI(bertahap.peristiwa == utuh.peristiwa);
    LOTWISE_FUZZ_PASTI(bertahap.galat == utuh.galat);
    if (utuh.galat == PenguraiKabar::Galat::Tidak)
        LOTWISE_FUZZ_PASTI(bertahap.tertahan == utuh.tertahan);

    for (const auto &[nama, isi] : utuh.peristiwa) {
        LOTWISE_FUZZ_PASTI(!nama.isEmpty());
        (void)json::uraiObjek(std::string_view(isi.constData(), std::size_t(isi.size())));
    }
    return 0;
}
