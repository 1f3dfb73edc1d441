#pragma once

#include <map>
#include <optional>
#include <string>

#include "data_sandbox.h"
#include "layanan_master.h"

namespace lotwise::sandbox {

// The suppliers of each project, the employees, their positions and organisation units, kept
// in memory from master_supplier.json and karyawan.json. The employees are one table: the
// employee pages, the coordinator and superior lists (Karyawan/getAll) and the job-title read
// (Karyawan/get) all read it, so an employee or position saved here shows everywhere at once.
// Every create, update and delete waits for /_sandbox/tunda and stores nothing when refused.
void pasangMasterSupplier(std::map<std::string, LookupMaster> &l, DataSandbox &data);

// The employee as the employee table holds it now (a save included); nothing when unknown.
std::optional<bj::object> karyawanMaster(DataSandbox &data, const std::string &kryId);

} // namespace lotwise::sandbox
