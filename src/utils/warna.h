#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace lotwise {

// The colour of a status as Kavera writes it ("#1E88E5" or "1E88E5"): the first "#" removed and
// the rest read as a hexadecimal number whose low 24 bits are red, green and blue (opaque).
// `cadangan` when the text has fewer than 6 characters (counted with the "#") or the rest is
// not a hexadecimal number.
QColor warnaHexStatus(const QString &teks, const QColor &cadangan);

// Exactly six hexadecimal digits (either case) read as red, green and blue of an opaque colour;
// nothing for anything else.
std::optional<QColor> warnaEnamHex(QStringView enam);

// The colour a form's colour field holds: the text trimmed, then six hexadecimal digits with or
// without one leading "#" ("#1d4ed8", "1D4ED8"). Nothing otherwise ("#fff", "#ff", "", "1d#4ed8").
std::optional<QColor> warnaIsianHex(const QString &teks);

// A colour as Kavera stored it, the way a colour field opens it: a colour by warnaIsianHex as
// "#" and its six digits ("1d4ed8" opens as "#1d4ed8", case kept); the short form of three
// digits with or without "#" with each digit doubled ("#fff" opens as "#ffffff"); anything else
// trimmed and otherwise as stored, so the field shows what is wrong ("" stays "": the field has
// its own default).
QString warnaTersimpan(const QString &teks);

} // namespace lotwise
