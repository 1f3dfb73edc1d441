#pragma once

#include <QString>

#include "models/penjualan.h"

namespace lotwise::uji {

// Fills a sale so that it passes every check: project "Griya", the customer's name given,
// sales person Sari with coordinator Andi, unit A-12 of cluster "GRAND CITY timur" at
// 100,000,000, payment way "6" (Cash), down payment 20,000,000 with a booking fee of 5,000,000.
void lengkapkan(PenjualanInput &p, const QString &nama = QStringLiteral("Budi"));

}  // namespace lotwise::uji
