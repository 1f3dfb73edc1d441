#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace lotwise {

// The colour of a status as Kavera writes it ("#1E88E5" or "1E88E5"): the first "#" removed and
// the rest read as a hexadecimal number whose low 24 bits are red, green and blue (opaque).
// `cadangan` when the text has fewer than 6 characters (counted with the "#") or the rest is
// not a hexadecimal number.
QColor warnaHexStatus(const QString &teks, const QColor &cadangan);

// The text of a colour field as "#rrggbb": after trimming, exactly six hexadecimal digits
// (either case, kept as typed) with or without one leading "#". Nothing for anything else.
std::optional<QString> warnaForm(const QString &teks);
// What a colour field says under a text that is no colour by warnaForm: "Format #rrggbb".
// Nothing for a colour, whether the field is required or not (an empty text is no colour).
std::optional<QString> galatWarna(const QString &teks);
// A colour as Kavera stored it, the way a colour field opens it: a colour by warnaForm as
// "#rrggbb" ("1d4ed8" opens as "#1d4ed8"); the short form of three digits with or without "#"
// with each digit doubled ("#fff" opens as "#ffffff"); anything else trimmed and otherwise as
// stored, so the field shows what is wrong ("" stays "": the field has its own default).
QString warnaTersimpan(const QString &teks);

} // namespace lotwise
