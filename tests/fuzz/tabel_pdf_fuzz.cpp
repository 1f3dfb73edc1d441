// How the report documents break and cut a server's text into a cell's lines: any text, any
// width and line limit gives at most that many lines, none of them holding a line break, and the
// last one marked with "…" whenever text was left out.

#include "fuzz_umum.h"

#include "services/font_dokumen.h"
#include "services/tabel_pdf.h"

#include <fuzzer/FuzzedDataProvider.h>

LOTWISE_FUZZ_AWAL(true)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    using namespace lotwise;
    static const tabel_pdf::FontDokumen font{muatInter(WajahInter::regular).value_or(QString()),
                                             muatInter(WajahInter::semiBold).value_or(QString()), 600};
    FuzzedDataProvider fdp(data, size);
    const int batas = fdp.ConsumeIntegralInRange<int>(0, 8);
    const double lebar = fdp.ConsumeFloatingPointInRange<double>(-10, 900);
    const bool tebal = fdp.ConsumeBool();
    const std::string s = fdp.ConsumeRemainingBytesAsString();
    const QString teks = QString::fromUtf8(s.data(), qsizetype(s.size()));
    const QStringList baris = tabel_pdf::pecahBaris(teks, font, tabel_pdf::Huruf{8.4, tebal}, lebar, batas);
    if (batas > 0)
        LOTWISE_FUZZ_PASTI(baris.size() <= batas);
    for (const QString &b : baris)
        LOTWISE_FUZZ_PASTI(!b.contains(u'\n') && !b.contains(QChar::LineSeparator));
    LOTWISE_FUZZ_PASTI(teks.isEmpty() == baris.isEmpty());
    return 0;
}
