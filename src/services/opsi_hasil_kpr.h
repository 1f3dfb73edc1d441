#pragma once

#include <QList>

#include <QCoroTask>

#include <memory>

#include "models/proses_kpr.h"

namespace lotwise {

class KaveraApi;

// The result options of a mortgage step update: Kavera's list (Proses_kpr/get_status_approve)
// as received, or, when that read fails in any way, the fixed list "-", "Ditolak", "Disetujui"
// (ids "1", "2", "3"). Never throws.
QCoro::Task<QList<OpsiStatus>> opsiHasilKpr(std::shared_ptr<KaveraApi> api);

} // namespace lotwise
