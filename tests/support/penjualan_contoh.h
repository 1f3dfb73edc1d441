#pragma once

#include <QString>

#include "models/penjualan.h"

namespace lotwise::uji {

// The sample sale's project: "1", "Griya".
Proyek proyekGriya();
// The sample sale's sales person: 5 Sari, whose coordinator is 7 Andi.
MarketingItem marketingSari();

// Fills a sale so that it passes every check: project "Griya", the customer's name given (NIK
// 3201, phone 0812, profession Guru), sales person Sari with coordinator Andi, that unit at its
// standard price and that payment way, down payment 20,000,000 with a booking fee of 5,000,000.
void lengkapkan(PenjualanInput &p, const Unit &unit, const CaraBayar &cara,
                const QString &nama = QStringLiteral("Budi"));
// The same with unit A-12 of cluster "GRAND CITY timur" at 100,000,000 and payment way "6" (Cash).
void lengkapkan(PenjualanInput &p, const QString &nama = QStringLiteral("Budi"));

} // namespace lotwise::uji
