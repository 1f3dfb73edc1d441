// The page tree check of a PDF: fuzzed bytes as a file, read as they come and, from the second
// byte on, packed as the contents of a compressed object stream behind a trailer that names
// object 1 as the catalog (the first byte says whether the stream is compressed). The check ends
// with an answer, gives the same answer twice, and ends with none once told to stop.

#include "fuzz_umum.h"

#include "utils/pohon_pdf.h"

#include <atomic>

namespace {

using namespace lotwise;

void periksa(const QByteArray &pdf)
{
    const bool sekali = pohon_pdf::berulang(pdf);
    const std::atomic<bool> jalan(false);
    LOTWISE_FUZZ_PASTI(pohon_pdf::berulang(pdf, &jalan) == std::optional<bool>(sekali));
    const std::atomic<bool> berhenti(true);
    const std::optional<bool> dihentikan = pohon_pdf::berulang(pdf, &berhenti);
    LOTWISE_FUZZ_PASTI(!dihentikan || *dihentikan == sekali);
}

// The bytes as the contents of object stream 9 of N objects, the header being their first line.
QByteArray dalamAliran(const QByteArray &isi, bool kompres)
{
    const qsizetype baris = isi.indexOf('\n');
    const QByteArray first = QByteArray::number(baris < 0 ? isi.size() : baris + 1);
    const QByteArray data = kompres ? qCompress(isi).mid(4) : isi;
    return "%PDF-1.5\n9 0 obj\n<< /Type /ObjStm /N 4 /First " + first +
           (kompres ? QByteArray(" /Filter /FlateDecode") : QByteArray()) + " /Length " +
           QByteArray::number(data.size()) + " >>\nstream\n" + data +
           "\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    lotwise::fuzz::siapkan(false);
    const QByteArray bytes = lotwise::fuzz::bytes(data, size);
    periksa(bytes);
    if (!bytes.isEmpty())
        periksa(dalamAliran(bytes.mid(1), (bytes[0] & 1) != 0));
    return 0;
}
