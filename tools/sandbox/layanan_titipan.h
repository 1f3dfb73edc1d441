#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupTitipan = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's customer deposits (Pembayaran_titipan_konsumen/...): the schedules of the contracts,
// built from their bookings' deposits and jadwal_titipan.json, the deposit payments of
// pembayaran_titipan.json and those saved since. Also wraps the contract list (Kontrak/getAll,
// which must already be in `l`) so that its rows carry nom_titipan and nom_titipan_bayar.
void pasangTitipan(std::map<std::string, LookupTitipan> &l, DataSandbox &data);

} // namespace lotwise::sandbox
