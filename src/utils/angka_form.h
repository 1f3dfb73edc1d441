#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace lotwise::nilaiIsian {

// A number typed in a form field, as a text Kavera reads: digits with at most one decimal
// point. "." groups thousands and "," is the decimal mark (1.250,5 gives 1250.5); without a
// comma, a lone point that does not stand before a group of three digits is a decimal point
// (1.5 stays 1.5). Blanks around it are dropped and an empty text stays "". Nothing for
// anything else: other characters, more than one comma (1,2,3), a point after the comma or
// thousands groups that are not three digits long.
std::optional<QString> angka(QStringView teks);

} // namespace lotwise::nilaiIsian
