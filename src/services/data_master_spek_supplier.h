#pragma once

// The suppliers' master page.

#include "services/data_master_spek.h"

namespace lotwise {

// "Kontraktor / Supplier": the contractors and suppliers of each project. Kavera gives a new
// supplier its code; a supplier the back office has locked can be neither changed nor deleted.
SpekMaster spekSupplier();

} // namespace lotwise
