#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupLaporan = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's reports in the sandbox: the unit monitoring report (Monitoring_sasaran_akad/get_all),
// worked out from the units, bookings, contracts, mortgage files, legal papers and cancellations
// with the odd rows of laporan.json, and the sales history by month with the transactions
// behind each figure (History_penjualan/get_rekap and get_detail). Needs the unit stock
// (pasangUnit) in `l` first.
void pasangLaporan(std::map<std::string, LookupLaporan> &l, DataSandbox &data);

} // namespace lotwise::sandbox
