#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupPekerjaan = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's construction works in the sandbox (Ctrl_263_jenis_pekerjaan/*), kept in memory from
// master_pekerjaan.json: the works with the projects that use them (`pekerjaan`, each with
// `proyek`, the project ids), the work groups (`grup`, with `anggota`, the member work ids) and
// the stage and weight of the works per unit type (`bobot`: {tp_id, detail}). The types of a
// project are the master's unit types used in it; those named in `tp_id_angka` are sent with
// their id as a number. Lists, saves and deletes with Kavera's refusals; a weights save that
// does not read as whole ids, stages and order numbers and weights of 0 to 100 of known types
// and works is refused whole ("Data bobot tidak valid."). Every write waits for
// /_sandbox/tunda. Needs pasangMaster first (the unit types).
void pasangMasterPekerjaan(std::map<std::string, LookupPekerjaan> &l, DataSandbox &data);

} // namespace lotwise::sandbox
