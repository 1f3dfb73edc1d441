#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

using LookupBookingFee = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// Kavera's booking-fee receipts as the cashier's form posts them: Terima_booking_fee/create
// counts as received the taxable base plus the VAT less the reservation's VAT that the split
// adds to the first receipt (trmb_nom + trmb_nomppn - (nom_reserve - nom_dpp_reserve) when
// res_nom is sent), refuses more than is left and a proof or receipt number in use, and lists the
// receipt with that gross amount. It honours /_sandbox/tunda (held) and /_sandbox/kwt_hilang
// (the receipt number dropped). Also wraps Booking/getAll (which must already be in `l`) so that
// book_nom_bayar and book_nom_saldo follow the receipts.
void pasangBookingFee(std::map<std::string, LookupBookingFee> &l, DataSandbox &data);

} // namespace lotwise::sandbox
