#pragma once

// The receipt-number format of a project, as the forms that record money received use it: from
// the project and its setting in the active role settings.

#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/format_kwt.h"
#include "models/master.h"
#include "services/auth_service.h"

namespace lotwise {

// The receipt-number format of a project: the project and its setting in the active role
// settings (FormatKwt::dari); without a project there is no setting.
FormatKwt formatKwtUntuk(const std::optional<Proyek> &proyek);

// The receipt-number format of a project given by id: formatKwtUntuk of the project when the
// account may open it, else the stored setting of that id alone; the default format on any
// failure. Never fails.
QCoro::Task<FormatKwt> formatKwtProyek(const UserSession &session, QString proyekId);

} // namespace lotwise
