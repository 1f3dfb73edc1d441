#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/data_bayar.h"

namespace lotwise {

class KaveraApi;

// What a project's contracts have been paid: all its customer payments since 2000 and all its
// booking-fee receipts, both reads in flight at once. The first failure is thrown.
QCoro::Task<DataBayar> muatDataBayar(std::shared_ptr<KaveraApi> api, QString proyekId);

} // namespace lotwise
