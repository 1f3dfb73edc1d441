#pragma once

#include <map>
#include <string>

#include "layanan_master.h"

namespace lotwise::sandbox {

// Kavera's projects and approval officials in the sandbox. The projects are one table, the
// seed's proyek.json as changed by the master page's saves and deletes since the start: the
// project list of the master page, a project's full record and the access list of every
// account (Ctrl_11800_list/list_proyek) read it, so a project added here shows in the home's
// picker. A project added in this run may be opened by the accounts that may open every project
// of the seed. The companies, the approval kinds and the officials come from
// master_proyek.json, and so do the project teams (Ctrl_210_proyek/proyek_get_team, served
// as the seed has them); an official's password is kept only as its MD5 and never sent back.
// Every write and delete waits for /_sandbox/tunda. Needs pasangUnit first (a project with units
// is not deleted).
void pasangMasterProyek(std::map<std::string, LookupMaster> &l, DataSandbox &data);

// The projects the session may open as they stand now (all of them with `semua`), in table
// order.
bj::array proyekAkses(DataSandbox &data, const Sesi &s, bool semua);

} // namespace lotwise::sandbox
