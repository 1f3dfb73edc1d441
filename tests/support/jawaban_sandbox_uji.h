#pragma once

// Reading the sandbox's raw JSON answers in the tests that post forms to it directly.

#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "services/http.h"

namespace lotwise::uji {

// The value under the key as text, "" when absent.
QString teks(const boost::json::object &o, std::string_view k);
// The answer's body as an object, empty when it is none.
boost::json::object objek(const JawabanHttp &j);
// The list under the key, empty when it is none.
boost::json::array daftar(const boost::json::object &o, std::string_view kunci);
// The answer's status is true.
bool ok(const boost::json::object &o);
// The first row whose text under the key is `nilai`.
std::optional<boost::json::object> cari(const boost::json::array &a, std::string_view kunci, const QString &nilai);

} // namespace lotwise::uji
