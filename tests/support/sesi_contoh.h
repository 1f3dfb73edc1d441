#pragma once

#include <QString>

#include "services/auth_service.h"

namespace lotwise::uji {

// Sari Dewi, employee 17 of PT Karya Sentosa (company KRS), signed in with this token.
UserSession sesiSari(const QString &token, const QString &role = {});

}  // namespace lotwise::uji
