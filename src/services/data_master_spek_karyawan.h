#pragma once

// The staff master pages: employees and their positions.

#include "services/data_master_spek.h"

namespace lotwise {

// "Karyawan": every employee with position, superior, organisation unit and bank account.
SpekMaster spekKaryawan();
// "Jabatan": the positions, with whether they earn a sales fee.
SpekMaster spekJabatan();

} // namespace lotwise
