#pragma once

// The construction works page: the works done on each unit and those tied to no unit, the
// groups of works, and per unit type of the chosen project the stage and weight of every unit
// work. The readers of the weights tab are here for its tests and benches.

#include <QList>
#include <QString>

#include <optional>
#include <variant>

#include "models/data_master.h"
#include "services/data_master_spek.h"

namespace lotwise {

// "Item Pekerjaan": "Pekerjaan Unit", "Per Tipe Unit", "Pekerjaan Non-Unit", "Group Pekerjaan".
SpekMaster spekPekerjaan();

// A weight text as a number: trimmed, "," read as ".", a plain decimal number; 0 for anything
// else. A weight beyond ±10^15 reads as that bound, so that no sum of weights overflows.
double _angkaBobot(const QString &teks);
// A number as a percentage: at most three decimals, trailing zeros dropped, "," as the
// decimal mark, no thousands separator (7.8 gives "7,8", 100 gives "100").
QString _persen(double nilai);
// The sum of the type row's stored weights.
double _totalBobot(const RekMaster &tipe);
// "lengkap" within 0.01 of 100, else "lebih <x>%" or "kurang <x>%".
QString statusBobot(double total);

// The weights form of a type row: for each unit work of the project, in its order, a section
// headed by its code and name with its stage ("t_<id>") and its weight ("b_<id>"); a work
// listed twice gets its fields once.
QList<IsianMaster> isianBobot(const RekMaster &tipe);

// What a save of the weights form sends: the type id and the entries in order; a text instead
// when the input or the row cannot be sent (then nothing goes out).
struct KirimBobot {
    qint64 tipeId = 0;
    QList<BobotPekerjaan> entri{};
};
std::variant<KirimBobot, QString> kirimBobot(const RekMaster &tipe, const NilaiForm &nilai);

} // namespace lotwise
