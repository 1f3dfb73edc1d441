#pragma once

// The marketing page: the marketing staff (identity, contacts, group, superior, position, the
// projects each serves, a bank account) and the kinds of marketing activity.

#include <QList>

#include "models/data_master.h"
#include "models/master.h"
#include "services/data_master_spek.h"

namespace lotwise {

// "Marketing": two tabs, "Marketing" and "Jenis Aktivitas". A marketer's detail names the
// projects the signed-in user may open, and shows any other project by its id.
SpekMaster spekMarketing();

// A marketer's detail record with `_proyek`: for each project of its `detail` (the maps among
// them, in order), the project's name in title case when it is one of `akses` (the projects the
// user may open), else its id.
RekMaster denganProyek(const RekMaster &rek, const QList<Proyek> &akses);

} // namespace lotwise
