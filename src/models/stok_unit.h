#pragma once

// The rules of the unit availability page and the unit form, kept apart from their widgets:
// the filter of a unit, the counts and the stock value of the tiles, the sort keys of the
// table, the cluster groups of the block map, the short money text, and the form's starting
// values, area check, cluster and tag lists and duplicate check.
//
//   const SaringStok saring{.status = u"0"_s, .cari = teks};
//   const QList<qsizetype> cocok = stok_unit::cocokkan(unit, saring);
//   const HitungStok n = stok_unit::hitung(unit, cocok);

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "models/saring_bangun.h"
#include "models/unit.h"
#include "utils/urut.h"

namespace lotwise {

// The filters of the page. A status filter narrows what is shown, not what is counted.
struct SaringStok {
    std::optional<QString> status;      // a status code
    std::optional<QString> cluster;     // a trimmed sprop_cluster
    std::optional<QString> subkategori; // a subcategory name
    std::optional<TagStok> tag;         // by id
    QString cari;                       // the search text
};

// The counts of the tiles over the matched units.
struct HitungStok {
    qsizetype total = 0;
    qsizetype cluster = 0;        // distinct trimmed clusters, the empty one counted
    QList<qsizetype> perStatus;   // per status of the list given, in its order
    qint64 nilaiTersedia = 0;     // sum of the available units' prices, saturated
    qsizetype jumlahTersedia = 0; // available units
};

// One group of the block map: the trimmed cluster name ("" for units without one) and the
// positions of its units in the order given.
struct GrupCluster {
    QString nama;
    QList<qsizetype> unit;
};

namespace stok_unit {

// The search words: the text lower-cased and split at white space, empty words dropped.
QStringList kataCari(const QString &cari);
// Whether the unit passes the cluster, subcategory, tag and search filters (not the status
// filter).
bool cocok(const UnitStok &u, const SaringStok &s, const QStringList &kata);
// The positions of the units that pass cocok, in load order.
QList<qsizetype> cocokkan(const QList<UnitStok> &unit, const SaringStok &s);
// Of those, the ones with the status filter's code (all without one), ordered by cluster, then
// block, both with bandingBlok; equal ones keep load order.
QList<qsizetype> tampilkan(const QList<UnitStok> &unit, const QList<qsizetype> &cocok, const SaringStok &s);
// The tiles' counts over `cocok`.
HitungStok hitung(const QList<UnitStok> &unit, const QList<qsizetype> &cocok, const QList<StatusStok> &status);

// The short money text of the stock value: "Rp 1,50 M", "Rp 250 jt", "Rp 999.999".
QString ringkasRupiah(qint64 a);

// The sort key of a unit in table column `kolom` (0 to 5).
NilaiUrut nilai(const UnitStok &u, int kolom, const QList<StatusStok> &status);

// The map groups of `tampil`: by trimmed cluster, each keeping the given order, ordered by
// bandingBlok (so the group without a cluster comes first).
QList<GrupCluster> kelompokCluster(const QList<UnitStok> &unit, const QList<qsizetype> &tampil);

// The distinct non-empty trimmed clusters, in bandingBlok order, with their counts.
QList<std::pair<QString, qsizetype>> daftarCluster(const QList<UnitStok> &unit);
// The distinct non-empty subcategory names in character-code order, with their counts.
QList<std::pair<QString, qsizetype>> daftarSubkategori(const QList<UnitStok> &unit);
// The distinct tags (the first title met per id), ordered by title with bandingBlok, with
// the number of units carrying each.
QList<std::pair<TagStok, qsizetype>> daftarTag(const QList<UnitStok> &unit);

// ---- the unit form

// A subcategory, view and other texts read with "-" and "0" as empty.
QString isi(const QString &teks);
// An area written for editing: empty for 0 (or less), a whole number without decimals, any
// other number in plain decimal form with ".".
QString teksLuasEdit(double n);
// The area rule: "Wajib diisi" when blank, "Angka lebih dari 0" unless it reads (with ","
// as ".") as a number above 0.
std::optional<QString> cekLuas(const QString &teks);
// The form's cluster suggestions: Kavera's names and those of the units, without repeats or
// empty names, in bandingBlok order.
QStringList namaCluster(const QStringList &kavera, const QList<UnitStok> &unit);
// The known tags: those of the units and of the edited unit, one per id, ordered by title.
QList<TagStok> tagDikenal(const QList<UnitStok> &unit, const std::optional<UnitStok> &diubah);
// The type choices: the loaded names, followed by `tipe` when not empty and not among them.
QStringList pilihanTipe(const QList<PilihanUnit> &tipe, const QString &dipilih);
// The refusal of a block already in the cluster: "Blok A-01 di cluster Melati sudah ada."
// when a unit other than `idDiubah` has the same cluster and block (trimmed, upper case).
std::optional<QString> cekDuplikat(const QList<UnitStok> &unit, const QString &cluster, const QString &blok,
                                   const std::optional<QString> &idDiubah);

} // namespace stok_unit
} // namespace lotwise
