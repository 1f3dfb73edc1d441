#pragma once

// The marketing page: the marketing staff (identity, contacts, group, superior, position, the
// projects each serves, a bank account) and the kinds of marketing activity.

#include "services/data_master_spek.h"

namespace lotwise {

// "Marketing": two tabs, "Marketing" and "Jenis Aktivitas". A marketer's detail names the
// projects the signed-in user may open, and shows any other project by its id.
SpekMaster spekMarketing();

} // namespace lotwise
