// The image reading of the recap's attachments: fuzzed bytes checked against the pixel bound
// from their header, then decoded upright and kept at the long-side bound (every installed image
// format; the process-wide allocation limit held at Qt's 128 MB default, as the application runs).

#include "fuzz_umum.h"

#include "services/lampiran_rekap.h"

#include <QImageReader>

#include <algorithm>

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
    try {
        const QImage g = lotwise::bacaGambarLampiran(bytes);
        LOTWISE_FUZZ_PASTI(!g.isNull());
        LOTWISE_FUZZ_PASTI(std::max(g.width(), g.height()) <= lotwise::lampiran_rekap::sisiMaks);
    } catch (const lotwise::GagalLampiran &e) {
        LOTWISE_FUZZ_PASTI(!e.pesan.isEmpty());
    }
    return 0;
}
