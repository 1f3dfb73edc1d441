#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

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

// What the filters read of one loaded unit, worked out once per load: the rows keep their
// values as text, and reading them for every unit at every keystroke costs more than a frame.
struct UnitTeknik {
    const ProgresUnit *unit = nullptr;
    QString propId;
    QString cluster; // sprop_cluster
    QString cari;    // teksCari
    double progres = 0;
    // saring::cocok of every SaringBangun member, in enum order, for the day of the load.
    std::array<bool, 5> status{};
};
// The index of the loaded rows (which must outlive it), in load order.
QList<UnitTeknik> indeksTeknik(const QList<ProgresUnit> &data, const QDate &hariIni = QDate::currentDate());

// The three sets of one rebuild, in load order: the units that pass every filter but the
// status filter (the tiles' and the recap's set), every filter but the facility filter (the
// facility tiles' set), and every filter (the visible list, not yet sorted); with the counts of
// the tiles, taken in the same pass.
struct HimpunanTeknik {
    QList<const ProgresUnit *> bebasStatus;
    QList<const ProgresUnit *> bebasFasilitas;
    QList<const ProgresUnit *> tampil;
    std::array<qsizetype, 5> jumlahStatus{}; // members of bebasStatus each SaringBangun accepts
    double rataProgres = 0;                  // of bebasStatus
    // Per JenisFasilitas, in enum order, over bebasFasilitas; none without a facility map.
    std::optional<std::array<HitungFasilitas, 4>> fasilitas;

    qsizetype jumlah(SaringBangun s) const { return jumlahStatus[std::size_t(s)]; }
};
// One pass over the index. `peta`: the project's facility stages, null while unknown (then every
// unit passes the facility filter). Search: every non-empty word of the lower-cased text must
// occur in the unit's search text.
HimpunanTeknik saringTeknik(const QList<UnitTeknik> &indeks, const SaringTeknik &saring, const PetaFasilitas *peta);
// The same over rows not yet indexed.
HimpunanTeknik saringTeknik(const QList<ProgresUnit> &data, const SaringTeknik &saring, const PetaFasilitas *peta,
                            const QDate &hariIni = QDate::currentDate());

// The visible list in page order: urutkanBangun, then in the unit view the unit table's column
// sort (stable, absent values last) with nilaiUnit.
void urutkanTampil(QList<const ProgresUnit *> &unit, UrutBangun urut, bool perSpk, const UrutTabel &urutUnit,
                   const PetaFasilitas *peta);

} // namespace lotwise
