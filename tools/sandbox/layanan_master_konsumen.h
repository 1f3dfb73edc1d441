#pragma once

#include <map>
#include <string>

#include "layanan_master.h"

namespace lotwise::sandbox {

// Kavera's customer master in the sandbox: Customer/getAll, edit, create, update and delete
// over the one customers table (konsumen.json, kept in memory with the customers saved since),
// the new-code read Ctrl_206_konsumen/konsumen_Gen_kode ("CUS-<project code>-<nnnn>", one above
// the highest number of the project, so two reads before a create give the same code), the
// marital statuses and the four region levels (master_konsumen.json). A create or update with a
// code another customer holds is refused with "Kode konsumen sudah digunakan." and stores
// nothing; every write waits for /_sandbox/tunda. Serves the external banks too, unless another
// table installed them first.
void pasangMasterKonsumen(std::map<std::string, LookupMaster> &l, DataSandbox &data);

// The customers as they are now (the seed's and those saved since), for the sales form's
// customer list.
bj::array daftarKonsumen(DataSandbox &data);

// Test hook POST /_sandbox/kode_konsumen_kosong?ke=N: the next N code reads answer a code of
// blanks (0 ends it).
void pasangUjiKonsumen(Pelayan &pelayan, DataSandbox &data);

} // namespace lotwise::sandbox
