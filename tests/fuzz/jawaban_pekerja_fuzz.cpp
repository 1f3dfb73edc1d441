// The reader of what the PDF helper process sends back: fuzzed bytes as its output, read answer
// by answer until one is incomplete or refused.

#include "fuzz_umum.h"

#include "services/kompres_berkas.h"

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace kompres = lotwise::kompres;
    QByteArray terima = lotwise::fuzz::bytes(data, size);
    for (;;) {
        const qsizetype sebelum = terima.size();
        kompres::JawabanPekerja j;
        const kompres::BacaPekerja hasil = kompres::ambilJawabanPekerja(terima, j);
        if (hasil != kompres::BacaPekerja::Lengkap) {
            LOTWISE_FUZZ_PASTI(terima.size() == sebelum); // nothing taken
            break;
        }
        LOTWISE_FUZZ_PASTI(terima.size() < sebelum);
        if (j.jenis == 'H') {
            LOTWISE_FUZZ_PASTI(j.halaman.lebar >= 1 && j.halaman.tinggi >= 1);
            LOTWISE_FUZZ_PASTI(j.halaman.lebar <= kompres::batasSisiHalaman &&
                               j.halaman.tinggi <= kompres::batasSisiHalaman);
            LOTWISE_FUZZ_PASTI(j.halaman.rgba.size() == qsizetype(j.halaman.lebar) * j.halaman.tinggi * 4);
        }
        LOTWISE_FUZZ_PASTI(j.ukuran.size() <= kompres::batasHalamanPekerja);
        for (const QSizeF &u : j.ukuran)
            LOTWISE_FUZZ_PASTI(u.width() >= 0 && u.height() >= 0 && u.width() <= kompres::batasTitikPekerja &&
                               u.height() <= kompres::batasTitikPekerja);
    }
    return 0;
}
