#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupUnit = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's unit stock and construction progress in the sandbox: the stock list (seed units with
// their status after the bookings, contracts and cancellations, a few odd units of its own, and
// the units added or edited since), the stock statuses, one unit, the unit form's clusters,
// the unit saves with Kavera's refusals, and a progress report worked out from the units with
// dates relative to today. Also wraps the sales form's unit picker
// (Ctrl_11800_list/list_unit_persediaan_tersedia, which must already be in `l`) so that a unit
// added here can be picked. With LOTWISE_SANDBOX_UNIT_BANYAK=1 in the environment the project
// "23" gets 5,000 units, 500 of them in one cluster.
void pasangUnit(std::map<std::string, LookupUnit> &l, DataSandbox &data);

// Every unit as served (the seed's after the saves, the odd ones, those added), all projects;
// empty before pasangUnit.
bj::array unitTersaji(DataSandbox &data);

} // namespace lotwise::sandbox
