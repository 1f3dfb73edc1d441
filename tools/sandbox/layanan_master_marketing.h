#pragma once

#include <map>
#include <string>

#include "layanan_master.h"

namespace lotwise::sandbox {

// The marketing page's tables in the sandbox, kept in memory from marketing.json and
// master_marketing.json: the marketers (each with the projects it serves under `detail`), the
// kinds of marketing activity and the external banks. Marketers and kinds have their list,
// detail, save and delete with Kavera's refusals; every write waits for /_sandbox/tunda. A
// marketer is an employee: its save adds or changes its row of the employees table too
// (layanan_master_supplier), which gives a new marketer its id.
void pasangMasterMarketing(std::map<std::string, LookupMaster> &l, DataSandbox &data);

// The sales persons as the sales form's list (list_marketing) gives them: one row per marketer
// and project it serves (kry_id, kry_nm, kry_group, kry_atasan, atasan_nm, kry_hp, kry_alm,
// prj_id), from the marketers as saved in this run; project ids "" and "0" have no row.
bj::array marketingPerProyek(DataSandbox &data);

// The external banks as Bank_eksternal/getAll gives them (the one bank table of the sandbox).
bj::array bankMaster(DataSandbox &data);

} // namespace lotwise::sandbox
