#pragma once

#include <QColor>
#include <QString>

namespace lotwise {

// The colour of a status as Kavera writes it ("#1E88E5" or "1E88E5"): the first "#" removed and
// the rest read as a hexadecimal number whose low 24 bits are red, green and blue (opaque).
// `cadangan` when the text has fewer than 6 characters (counted with the "#") or the rest is
// not a hexadecimal number.
QColor warnaHexStatus(const QString &teks, const QColor &cadangan);

} // namespace lotwise
