#pragma once

// The reference fixtures of the tests: files under the data/ folder beside the test's source,
// and the request bodies written as "name=value" lines.

#include <QByteArray>
#include <QList>
#include <QString>

#include "utils/form_body.h"

// The calling test's source folder, set for every test program by its CMake helper.
#ifdef QT_TESTCASE_SOURCEDIR
#define LOTWISE_FOLDER_UJI QT_TESTCASE_SOURCEDIR
#else
#define LOTWISE_FOLDER_UJI ""
#endif

namespace lotwise::uji {

// The bytes of data/<nama> in `folder` (by default the calling test's source folder); a fixture
// that cannot be read stops the test program.
QByteArray bacaData(const QString &nama, const char *folder = LOTWISE_FOLDER_UJI);

// A body fixture: one "name=value" line per field, in order (blank lines skipped).
QList<FormBody::Field> bacaFixture(const QString &nama, const char *folder = LOTWISE_FOLDER_UJI);

// Fails the running test function where the body differs from the fixture's fields: names and
// values in order, then the count. A value that differs and holds a JSON list is compared
// element by element for the message, so that the first differing key is named.
void bandingkan(const FormBody &body, const QList<FormBody::Field> &harap);

} // namespace lotwise::uji
