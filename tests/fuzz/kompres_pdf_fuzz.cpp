// The PDF ladder of document compression: fuzzed bytes as a PDF, rasterised by QtPdf page by
// page on its workers, each page written as JPEG and the pages put together again, driven to
// its end from here.

#include "fuzz_umum.h"

#include "services/kompres_berkas.h"

#include <QCoroTask>

LOTWISE_FUZZ_AWAL(true)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    QByteArray bytes = lotwise::fuzz::bytes(data, size);
    QCoro::Task<lotwise::HasilKompres> kerja = lotwise::kompresBerkas(
        std::move(bytes), [] { return false; }, {}, QStringLiteral("application/pdf"), QStringLiteral("berkas.pdf"),
        4096);
    try {
        const lotwise::HasilKompres hasil = lotwise::fuzz::tunggu(kerja);
        LOTWISE_FUZZ_PASTI(hasil.bytes.size() <= 4096);
        LOTWISE_FUZZ_PASTI(hasil.mime == u"application/pdf");
    } catch (const lotwise::GagalKompres &) {
    }
    return 0;
}
