#pragma once

// The customers of each project: their personal file, region, work and income, tax identity
// and bank account. A new customer gets the code Kavera hands out just before the save.

#include <QString>

#include <optional>

#include "services/data_master_spek.h"

namespace lotwise {

// "Konsumen": the customers of the chosen project.
SpekMaster spekKonsumen();

// The row's number under the key as the text of a number field: "" for 0 or a text that reads
// as no number; a whole number as its digits (5000000.00 gives 5000000); a fraction with a
// decimal comma (1500.5 gives 1500,5). A plain decimal is rewritten digit for digit, so a value
// of any length comes back unchanged when the field sends it.
QString _angka(const RekMaster &r, const QString &kunci);
// The row's amount under the key as "Rp 1.501" (halves away from zero, "Rp -5" below zero),
// "" when it is 0 or no number. Worked on the digits, so no amount is ever cut to 64 bits.
QString _rp(const RekMaster &r, const QString &kunci);

// The largest income the form accepts, in rupiah.
inline constexpr qint64 kPenghasilanMaks = 1'000'000'000'000'000;
// An income as the form hands it over, checked before anything is sent: "" (none), the
// stored value unchanged (`tersimpan`, the edited record's own figure as the form opened
// it), or whole rupiah from 0 to kPenghasilanMaks. Nothing for anything else ("1,2,3",
// "1500.5" typed anew, "-1", 10^15 + 1).
std::optional<QString> penghasilanKirim(const QString &nilai, const QString &tersimpan);

} // namespace lotwise
