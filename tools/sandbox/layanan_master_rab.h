#pragma once

#include <map>
#include <string>

#include "layanan_master.h"

namespace lotwise::sandbox {

// Kavera's budget items in the sandbox, kept in memory from master_rab.json: the items with
// their account and cost item, the groups in use, and each item's use per project (an entry
// per project of the company, plus the uses of projects the company no longer lists). Adds,
// changes, deletes and the use per project wait for /_sandbox/tunda and answer Kavera's
// refusals.
void pasangMasterRab(std::map<std::string, LookupMaster> &l, DataSandbox &data);

} // namespace lotwise::sandbox
