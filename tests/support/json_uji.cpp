/*
 * Builds JSON for tests by turning every ' into a double quote, so the shorthand cannot carry an
 * apostrophe inside a text.
 */
#include "json_uji.h"

#include <QtGlobal>

#include <optional>

#include "utils/json.h"

namespace lotwise::uji {

QByteArray j(const char *teks)
{
    return QByteArray(teks).replace('\'', '"');
}

boost::json::object objek(const QByteArray &teks)
{
    // Text that already went through j() comes out unchanged.
    const QByteArray b = QByteArray(teks).replace('\'', '"');
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(b));
    if (!o)
        qFatal("bad fixture: %s", b.constData());
    return std::move(*o);
}

JawabanUji ok(const char *teks)
{
    return JawabanUji::json(j(teks));
}

} // namespace lotwise::uji
