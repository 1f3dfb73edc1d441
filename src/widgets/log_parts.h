#pragma once

// What the activity log looks like wherever its entries are shown: the colour of each action
// category (chips, entry icons, the staff table).

#include <QColor>

#include "services/log_katalog.h"
#include "theme.h"

namespace lotwise {

// The colour of a category in the theme `t`: success for follow-ups, the accent text colour
// for data entry, a fixed purple for onboarding (the same in both themes), the warning colour
// for alarms, the secondary text colour for the rest and for `semua`.
QColor warnaKategori(const Tok &t, KategoriLog k);
// The same as a theme colour, read from the tokens whenever it is painted (controls that take a
// WarnaTema follow a change of theme without being made again).
WarnaTema warnaTemaKategori(KategoriLog k);

} // namespace lotwise
