#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/booking.h"
#include "models/legalitas.h"

namespace lotwise {

// The legal papers grid of one project: every unit against every document type, grouped from
// the rows of each type, with the status and signing filters, the search, the counts of the
// tiles and the sort. Works on indices into the loaded units, so that a redraw copies no rows.

// The status filter of the grid.
enum class SaringBerkas { semua, belumTersedia, tersedia, proses, belum };
// In chip order.
const QList<SaringBerkas> &daftarSaringBerkas();
// The chip label: with a selected type "Semua", "Belum Tersedia", "Tersedia", "Proses",
// "Belum Ada"; without one "Semua", "Belum lengkap", "Lengkap semua", "Ada yang proses",
// "Ada yang belum ada".
QString labelSaringBerkas(SaringBerkas s, bool adaJenis);

// The signing filter (SaringAkad of models/booking) in chip order.
const QList<SaringAkad> &daftarSaringAkad();

// One row of the grid: the unit's base row (the first row met for it) and its paper of each
// type by lt_id.
struct UnitLegal {
    BerkasUnit dasar;
    QHash<QString, BerkasUnit> dok;
    // Worked out once per load (and again for a unit whose paper changed), so that a redraw
    // reads no row: the base row's teksCari then the lower-cased number of every paper in type
    // order; the state of each loaded type in type order; the sort keys of the customer
    // (lower case, unsold units as U+FFFF) and of the signing (a Julian day).
    QString teksCari;
    QList<StatusBerkas> statusJenis;
    QString kunciKonsumen;
    qint64 kunciAkad = 0;

    QString id() const { return dasar.unitId(); }
    // The paper's state for the type; a unit without a row of the type counts as belum.
    StatusBerkas status(const QString &jenisId) const;
    const BerkasUnit *berkas(const QString &jenisId) const;
};

// The result of one load: the types in Kavera's order and the units in the order first met.
struct DataLegal {
    QList<JenisDokumen> jenis;
    QList<UnitLegal> unit;

    std::optional<qsizetype> indeks(const QString &unitId) const;
    // The records the spreadsheet operations take.
    QList<UnitBerkas> unitExcel() const;
    // Puts the rows of one type read again in place: each row whose unit is loaded replaces
    // that unit's paper of the type; rows of other units are ignored, a unit missing from the
    // rows keeps its old paper. The search texts follow.
    void gantiJenis(const QString &jenisId, const QList<BerkasUnit> &rows);

private:
    QHash<QString, qsizetype> _indeks;
    friend DataLegal kelompokkanLegal(QList<JenisDokumen> jenis, const QList<QList<BerkasUnit>> &slot);
    void _indeksUlang();
    void _siapkan(UnitLegal &u) const;
};

// Groups the rows of each type (slot i holds the rows of jenis[i]) into units: for each type in
// order and each row in answer order, the row's sprop_id names the unit; a new unit takes the
// row as its base row; a later row of the same unit and type replaces an earlier one.
DataLegal kelompokkanLegal(QList<JenisDokumen> jenis, const QList<QList<BerkasUnit>> &slot);

// The pieces of a search text: lower-cased, split at runs of white space, empty pieces dropped.
QStringList potonganCari(const QString &cari);
// Every piece occurs in the unit's search text.
bool cocokCari(const UnitLegal &u, const QStringList &potongan);

// Whether the unit passes the status filter: with a selected type by its status of that type,
// without one over every loaded type (see the filter's labels).
bool cocokStatus(const UnitLegal &u, const QList<JenisDokumen> &jenis, const std::optional<QString> &jenisId,
                 SaringBerkas s);

// The units of the signing and search filters, in load order (what the tiles count).
QList<qsizetype> dasarLegal(const DataLegal &d, SaringAkad akad, const QStringList &potongan);

// How many units of a set each status filter shows.
struct HitungLegal {
    qsizetype semua = 0;
    qsizetype belumTersedia = 0;
    qsizetype tersedia = 0;
    qsizetype proses = 0;
    qsizetype belum = 0;
    qsizetype untuk(SaringBerkas s) const;
};
HitungLegal hitungLegal(const DataLegal &d, const QList<qsizetype> &dasar, const std::optional<QString> &jenisId);

// Sorts units (indices into d.unit) by the column key: "konsumen" (cus_nm in lower case, unsold
// units last), "akad" (tgl_akad; signed without a date as 1 January 1990, unsigned as 1 January
// 9999) or "dok-<lt_id>" (belum 0, proses 1, tersedia 2; 0 for every unit when no loaded type has
// that id). Equal values keep their order. Another key leaves the list as it is.
void urutkanLegal(QList<qsizetype> &indeks, const DataLegal &d, const QString &kunci, bool turun);

// The text of a unit's signing cell: tgl_akad as dd/mm/yyyy or "Sudah akad" when signed,
// "Belum akad" for a sold unit, "–" for an unsold one.
QString teksAkad(const BerkasUnit &dasar);

} // namespace lotwise
