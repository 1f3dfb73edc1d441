#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupMaster = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's master tables in the sandbox, kept in memory from master.json and pph.json: unit types
// with the projects using them and their pictures, unit categories and subcategories, VAT items,
// income-tax kinds (also the booking-fee receipt's list), the chart of accounts with its locks,
// report groups and next codes, cash-flow items and sub-accounts. Each table
// has its list, detail, create, update and delete with Kavera's refusals; every write and delete
// waits for /_sandbox/tunda. The unit form's pick-lists (types per project and category,
// categories per project, subcategories) are served from the same tables, so a type or a
// subcategory saved here is offered there. Needs pasangUnit first (the units using a type).
void pasangMaster(std::map<std::string, LookupMaster> &l, DataSandbox &data);

// A picture saved with a unit type (multipart), by file name; nothing when there is none.
std::optional<std::string> gambarMaster(DataSandbox &data, const std::string &nama);

// The names the unit form's save keeps beside the ids: the id of the type named `nama` used in
// the project, and the names of a category and a subcategory; "" when the table has none.
std::string idTipeMaster(DataSandbox &data, const std::string &prjId, const std::string &nama);
std::string namaKategoriMaster(DataSandbox &data, const std::string &id);
std::string namaSubkategoriMaster(DataSandbox &data, const std::string &id);

// The unit types used in the project (id, name), in the table's order.
std::vector<std::pair<std::string, std::string>> tipeProyekMaster(DataSandbox &data, const std::string &prjId);

} // namespace lotwise::sandbox
