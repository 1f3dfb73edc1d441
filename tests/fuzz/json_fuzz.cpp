// The JSON reader: urai/uraiObjek, the text form of every value (teksNilai), and writing back:
// what tulis() writes reads back as the same value and is written again as the same text.

#include "fuzz_umum.h"

#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void jelajahi(const bj::value &v)
{
    (void)json::teksNilai(&v);
    if (v.is_double())
        (void)json::angkaDesimal(v.get_double());
    if (v.is_array())
        for (const bj::value &e : v.get_array())
            jelajahi(e);
    if (v.is_object())
        for (const auto &kv : v.get_object())
            jelajahi(kv.value());
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const std::string_view teks = lotwise::fuzz::teks(data, size);
    (void)json::uraiObjek(teks);
    const std::optional<bj::value> v = json::urai(teks);
    if (!v)
        return 0;
    jelajahi(*v);
    const std::string tulisan = json::tulis(*v);
    LOTWISE_FUZZ_PASTI(json::tulisBytes(*v).toStdString() == tulisan);
    const std::optional<bj::value> lagi = json::urai(tulisan);
    LOTWISE_FUZZ_PASTI(lagi.has_value());
    LOTWISE_FUZZ_PASTI(json::tulis(*lagi) == tulisan);
    LOTWISE_FUZZ_PASTI(*lagi == *v);
    if (v->is_string()) {
        // A string read from JSON is valid UTF-8, so it survives QString and back.
        const bj::string &s = v->get_string();
        LOTWISE_FUZZ_PASTI(json::keString(json::q(s)) == s);
    }
    return 0;
}
