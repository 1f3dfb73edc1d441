#pragma once

// The sample data of the test alarm windows: the two sample report lines and the sample week.

#include <QDateTime>
#include <QList>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

namespace lotwise {

// "uji:1" (Contoh Staff Kasir, new) and "uji:2" (Contoh Staff Teknik), in the first project of
// the settings.
QList<LaporanStaff> contohLaporan(const KonfigAlarm &konfigurasi);
// Monday of now's week up to today (at most six days), the user and "Contoh Staff".
RingkasanMinggu contohRingkasan(const UserSession &session, const QDateTime &sekarang);

} // namespace lotwise
