#pragma once

#include <QByteArray>

#include <boost/json/object.hpp>

#include "test_server.h"

namespace lotwise::uji {

// JSON written with ' for " (easier to read in a test, and plain literals keep moc happy).
QByteArray j(const char *teks);
// That JSON read as an object; a text that is not an object stops the test program.
boost::json::object objek(const QByteArray &teks);
// That JSON as a 200 answer.
JawabanUji ok(const char *teks);

} // namespace lotwise::uji
