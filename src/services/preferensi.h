#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

namespace lotwise {

// The preferences store of the current user, one for the process (UI thread only): the native
// store (the registry on Windows, an ini file under the user's config folder elsewhere) of
// organisation and application "Lotwise". Call sync() after writing what must reach the disk
// at once. Do not keep the reference across aturPreferensiUji().
QSettings &preferensi();

// For tests: use the ini file at iniPath as the store from now on (an empty text restores the
// native store). What the previous store held unwritten is written first.
void aturPreferensiUji(const QString &iniPath);

// Readers for stored values. An ini file gives every value back as text ("12", "3.5", "true"),
// the registry gives numbers back as numbers; both are understood. None when the value is
// absent or not of that kind.
// A whole number: an integer, or a real or text that holds a whole number ("4", "4.0").
std::optional<qint64> bacaBulat(const QVariant &v);
// A finite real number.
std::optional<double> bacaReal(const QVariant &v);
// A truth value: a bool, a number (non-zero is true) or the text "true"/"false"/"1"/"0".
std::optional<bool> bacaBenar(const QVariant &v);

} // namespace lotwise
