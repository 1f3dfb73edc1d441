#pragma once

#include <QString>

#include "services/auth_service.h"

namespace lotwise::uji {

// Sari Dewi, employee 17 of PT Karya Sentosa (company KRS), signed in with this token.
UserSession sesiSari(const QString &token, const QString &role = {});

// Signed-in sessions of company KRS: a sales clerk (penjualan, Dewi Lestari, 1008, token
// "aaa.bbb.ccc") and a cashier (kasir1, Sari Kasir, 17).
UserSession sesiPenjualan();
UserSession sesiKasir(const QString &token = QStringLiteral("aaa.bbb.ccc"));

} // namespace lotwise::uji
