// The image ladder of document compression: fuzzed bytes decoded by QImageReader (every
// installed image format; the process-wide allocation limit held at Qt's 128 MB default, as
// the application runs), turned upright, resized step by step and written as JPEG.

#include "fuzz_umum.h"

#include "services/kompres_berkas.h"

#include <QImageReader>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lotwise::fuzz::siapkan(true);
    QImageReader::setAllocationLimit(128);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QByteArray bytes = lotwise::fuzz::bytes(data, size);
    int langkah = -1;
    // A small target walks the whole ladder.
    const std::optional<QByteArray> jpeg = lotwise::kompres::jpegDariGambar(bytes, 1024, &langkah);
    if (jpeg) {
        LOTWISE_FUZZ_PASTI(!jpeg->isEmpty());
        LOTWISE_FUZZ_PASTI(langkah >= 0 && langkah < lotwise::kompres::tanggaGambar().size());
    }
    return 0;
}
