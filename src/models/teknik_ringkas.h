#pragma once

#include <QList>
#include <QString>

#include "models/fasilitas.h"
#include "models/saring_bangun.h"
#include "models/teknik.h"

namespace lotwise {

// What the construction screen sums up over the units its filters select: the average progress,
// and per work item the percents of every unit that has it. Pure functions of their inputs.

// One row of the work-item recap: a work item and the percents collected for it, one per unit
// that has it, in the units' order.
struct RekapPekerjaan {
    QString id;   // prop_krj_id
    QString nama; // the name of the first item met with this id
    QList<double> persen;

    // The average of the percents (0 without any).
    double rata() const;
    // Percents of 100 or more.
    qsizetype selesai() const;
    // The other percents.
    qsizetype belumSelesai() const;

    bool operator==(const RekapPekerjaan &) const = default;
};

// The recap of the given units: every work item of every unit collected under its id, the rows
// in the order of the id's number (a text that is not all digits counts as 0; digit runs of any
// length keep their order); rows of equal number keep the order in which they were met.
QList<RekapPekerjaan> rekapPekerjaan(const QList<const ProgresUnit *> &unit);

// The average prog_real of the units; 0 for none. Never overflows: a mean of huge values stays
// finite.
double rataProgres(const QList<const ProgresUnit *> &unit);

// The mean of the values, kept finite for any finite input; 0 for none.
double rataRata(const QList<double> &nilai);

// The units of one facility kind: at stage Selesai, at stage Proses, and the rest (a unit or
// kind without an entry counts as belum).
struct HitungFasilitas {
    qsizetype selesai = 0;
    qsizetype proses = 0;
    qsizetype total = 0;

    qsizetype belum() const { return total - selesai - proses; }
    bool operator==(const HitungFasilitas &) const = default;
};
HitungFasilitas hitungFasilitas(const QList<const ProgresUnit *> &unit, JenisFasilitas jenis,
                                const PetaFasilitas &peta);

// How many of the units the status filter accepts.
qsizetype hitungStatus(const QList<const ProgresUnit *> &unit, SaringBangun s,
                       const QDate &hariIni = QDate::currentDate());

// The screen order of the construction list, in place: blok by the natural block order,
// progres by prog_real ascending, update by the last update ascending with units never updated
// first. Each unit's key is worked out once.
void urutkanBangun(QList<const ProgresUnit *> &unit, UrutBangun urut);

} // namespace lotwise
