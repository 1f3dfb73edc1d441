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

// The employee as the employee table holds it now (a save included); nothing when unknown.
std::optional<bj::object> karyawanMaster(DataSandbox &data, const std::string &kryId);

// The employee row of a marketer saved on the marketing page (a marketer is an employee, so the
// employee lists show it): with `kryId` "" a new employee with the next id, which is returned;
// else the employee of that id, when there is one, takes the values. `isi` holds the marketer's
// keys (kry_nm, kry_add4, kry_telp, kry_mail, kry_alm, kry_npwp, kry_atasan, jab_id, kry_jbt,
// org_id, kry_add5, bank_eksternal_id, bank_nama, kry_status, tgl_join); the position's name goes to jab_nm
// too, and the employee's own NIK (kry_kd) stays.
std::string simpanKaryawanMarketing(DataSandbox &data, const std::string &kryId, const bj::object &isi);

// The employee's job title in the table (jab_nm and kry_jbt), as test hook /_sandbox/jabatan
// gives it; false for an unknown employee.
bool ubahJabatanKaryawan(DataSandbox &data, const std::string &kryId, const std::string &jabatan);

} // namespace lotwise::sandbox
