// The recap corrections reader: any stored text is read without failing. What it keeps is
// within its bounds, writes back as a text that reads as the same corrections, and a correction
// laid over a line of any of its keys leaves the line's Kavera fields alone.

#include "fuzz_umum.h"

#include "services/rekap_harian.h"

#include <QStringList>

namespace {

using namespace lotwise;
namespace bj = boost::json;

void periksa(const QByteArray &teks)
{
    UbahanRekap u(QStringLiteral("FUZZ"));
    u.bacaTeks(teks);
    LOTWISE_FUZZ_PASTI(u.jumlah() <= UbahanRekap::kBatasEntri);

    const QByteArray tulis = u.teks();
    UbahanRekap lagi(QStringLiteral("FUZZ"));
    lagi.bacaTeks(tulis);
    LOTWISE_FUZZ_PASTI(lagi.jumlah() == u.jumlah());
    LOTWISE_FUZZ_PASTI(lagi.teks() == tulis);

    // Every entry key read as project, kind and row id: the line it names takes at most the
    // corrected fields.
    const std::optional<bj::object> akar = json::uraiObjek(json::sv(tulis));
    LOTWISE_FUZZ_PASTI(akar.has_value());
    for (const bj::key_value_pair &kv : *akar) {
        const QStringList bagian = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())).split(u'|');
        if (bagian.size() != 3)
            continue;
        BarisRekap b;
        b.jenis = bagian[1];
        b.id = bagian[2];
        b.nomor = QStringLiteral("N");
        b.jumlahSen = 150;
        const BarisRekap t = u.terapkan(bagian[0], b);
        LOTWISE_FUZZ_PASTI(t.nomor == b.nomor && t.jumlahSen == b.jumlahSen && t.id == b.id);
        LOTWISE_FUZZ_PASTI(t.kwitansi.size() <= UbahanRekap::kBatasNilai);
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    periksa(lotwise::fuzz::bytes(data, size));
    return 0;
}
