#pragma once

#include <map>
#include <string>

#include "data_sandbox.h"
#include "layanan_master.h"

namespace lotwise::sandbox {

// The suppliers of each project, the employees, their positions and organisation units, kept
// in memory from master_supplier.json and karyawan.json. The employees are one table: the
// employee pages, the coordinator and superior lists (Karyawan/getAll) and the job-title read
// (Karyawan/get) all read it, so an employee or position saved here shows in each at once.
// Every create, update and delete waits for /_sandbox/tunda and stores nothing when refused.
void pasangMasterSupplier(std::map<std::string, LookupMaster> &l, DataSandbox &data);

} // namespace lotwise::sandbox
