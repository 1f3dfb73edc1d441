#pragma once

#include <QCoroTask>

#include <memory>

#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "services/kavera_api.h"

namespace lotwise {

// The sales contract of a mortgage file. A file made from a booking that had no contract yet
// when Kavera listed it carries arkon_id "0": its contract is then looked for among the
// project's contracts of the same block, the first whose booking is the file's booking.
// Throws ApiException: the read's own failure, or "Unit ini belum punya kontrak (PPJB) di
// Kavera — buat kontraknya dulu." when no contract matches.
QCoro::Task<KontrakDetail> kontrakProsesKpr(std::shared_ptr<KaveraApi> api, ProsesKpr proses);

} // namespace lotwise
