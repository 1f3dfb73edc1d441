#pragma once

// The budget items (RAB): the items with their account and cost item, and the projects each
// item is used in.

#include <QList>
#include <QString>
#include <QStringList>

#include "services/data_master_spek.h"

namespace lotwise {

class RekMaster;

// "Item RAB": two tabs, the items themselves and their use per project.
SpekMaster spekRab();

// The names (title case) of the projects an item is used in: the entries of its `items` with
// `rab_value` "1" and a name, in list order, repeats kept.
QStringList proyekRab(const RekMaster &r);

// The project ids an item is used in: the `prj_id` of its `items` with `rab_value` "1", in list
// order, without repeats, empty ids and ids with a comma.
QStringList proyekDipakaiRab(const RekMaster &r);

// One change of an item's projects: use it in a project, or release it from one.
struct PerubahanRab {
    QString prjId{};
    bool pakai = false;
    bool operator==(const PerubahanRab &) const = default;
};

// What turns the item's current projects into the chosen ones (a banyak value, "11,14"): the
// chosen ids it lacks, in chosen order, to use; then its ids not chosen, in its order, to release.
QList<PerubahanRab> perubahanRab(const RekMaster &r, const QString &dipilih);

} // namespace lotwise
