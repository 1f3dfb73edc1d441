#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using RuteLegal = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's legal papers of the units (Berkas_unit/get_dokumen, get_detail, update_berkas):
// the document types of each project and the papers of legalitas.json, changed by the saves
// while the sandbox runs. Rows carry the unit's customer and contract of its live booking.
void pasangLegal(std::map<std::string, RuteLegal> &l, DataSandbox &data);

// The test hook POST /_sandbox/tolak_berkas (fields ke, pesan): the ke-th legal save from
// now on is refused with pesan; ke 0 turns the refusal off.
void pasangUjiLegal(Pelayan &pelayan, DataSandbox &data);

} // namespace lotwise::sandbox
