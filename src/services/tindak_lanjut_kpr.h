#pragma once

#include <QList>

#include "models/grup_tl.h"
#include "models/proses_kpr.h"

namespace lotwise {

// The day's ticks on the mortgage follow-up groups, read from the follow-up notes.

// The file has a valid tick today in the group.
bool dicekHariIni(const ProsesKpr &file, GrupTL grup);
// The files, in their order, that nobody has ticked today in the group.
QList<ProsesKpr> belumDicek(const QList<ProsesKpr> &file, GrupTL grup);
// The files open today first (in their order), then the ticked ones (in their order).
QList<ProsesKpr> urutBelumDulu(const QList<ProsesKpr> &file, GrupTL grup);

// How far the follow-up of some groups has come today.
struct HitungTL {
    qsizetype total = 0; // files of all the groups
    qsizetype belum = 0; // of them not ticked today in their group
    qsizetype sudah() const { return total - belum; }
    // done / total; 1 when there is nothing to do.
    double fraksi() const { return total > 0 ? double(sudah()) / double(total) : 1.0; }
    bool selesai() const { return belum == 0; }
};
HitungTL hitungTL(const QList<KelompokTL> &kelompok);

} // namespace lotwise
