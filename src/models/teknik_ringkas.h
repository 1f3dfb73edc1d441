#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "models/fasilitas.h"
#include "models/saring_bangun.h"
#include "models/teknik.h"
#include "utils/urut.h"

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

// The filters of the construction list, as the page holds them.
struct SaringTeknik {
    SaringBangun status = SaringBangun::semua;
    SaringFasilitas fasilitas = SaringFasilitas::semua;
    std::optional<QString> cluster; // sprop_cluster exactly; none: every cluster
    QString cari;                   // as typed; lower-cased and split at white space
};

// The three sets of one rebuild, in load order: the units that pass every filter but the
// status filter (the tiles' and the recap's set), every filter but the facility filter (the
// facility tiles' set), and every filter (the visible list, not yet sorted).
struct HimpunanTeknik {
    QList<const ProgresUnit *> bebasStatus;
    QList<const ProgresUnit *> bebasFasilitas;
    QList<const ProgresUnit *> tampil;
};
// One pass over the rows. `peta`: the project's facility stages, null while unknown (then every
// unit passes the facility filter). Search: every non-empty word of the lower-cased text must
// occur in the unit's teksCari.
HimpunanTeknik saringTeknik(const QList<ProgresUnit> &data, const SaringTeknik &saring, const PetaFasilitas *peta,
                            const QDate &hariIni = QDate::currentDate());

// The visible list in page order: urutkanBangun, then in the unit view the unit table's column
// sort (stable, absent values last) with nilaiUnit.
void urutkanTampil(QList<const ProgresUnit *> &unit, UrutBangun urut, bool perSpk, const UrutTabel &urutUnit,
                   const PetaFasilitas *peta);

} // namespace lotwise
