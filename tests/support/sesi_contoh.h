#pragma once

#include <QString>

#include "services/auth_service.h"

namespace lotwise::uji {

// Sari Dewi, employee 17 of PT Karya Sentosa (company KRS), signed in with this token.
UserSession sesiSari(const QString &token, const QString &role = {});

// The cashier account kasir1, employee 17 of company KRS, with token "aaa.bbb.ccc".
UserSession sesiKasir1();

}  // namespace lotwise::uji
