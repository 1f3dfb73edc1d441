/*
 * Reads answers leniently: a body that is no JSON object becomes an empty one, and lookups in that
 * give empty text, an empty list or false, so calls chain without a check at each step.
 */
#include "jawaban_sandbox_uji.h"

#include "utils/json.h"

namespace lotwise::uji {

namespace bj = boost::json;

QString teks(const bj::object &o, std::string_view k)
{
    return json::teksNilai(o.if_contains(k)).value_or(QString());
}

bj::object objek(const JawabanHttp &j)
{
    return json::uraiObjek(std::string_view(j.body.constData(), std::size_t(j.body.size()))).value_or(bj::object());
}

bj::array daftar(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : bj::array();
}

bool ok(const bj::object &o)
{
    const bj::value *v = o.if_contains("status");
    // Only the boolean true counts; the text "true" or the number 1 does not.
    return v && v->is_bool() && v->get_bool();
}

std::optional<bj::object> cari(const bj::array &a, std::string_view kunci, const QString &nilai)
{
    for (const bj::value &v : a)
        if (v.is_object() && teks(v.get_object(), kunci) == nilai)
            return v.get_object();
    return std::nullopt;
}

} // namespace lotwise::uji
