#pragma once

// The columns of the two construction list tables: the unit table and the work-order table.

#include <QList>

#include "widgets/tabel_daftar.h"

namespace lotwise {

// The unit table: "Unit (<jumlah>)" (only "Unit" in the progress dialog), "LOT · Mandor",
// "Progres", "Fasilitas", "Update terakhir" and the untitled arrow column.
QList<KolomDaftar> kolomUnitBangun(int jumlah, bool dalamDialog = false);
// The work-order table: "SPK", "Mandor", "Progres", "Unit selesai", "Fasilitas lengkap",
// "Update terakhir" and the arrow column.
QList<KolomDaftar> kolomSpkBangun();

} // namespace lotwise
