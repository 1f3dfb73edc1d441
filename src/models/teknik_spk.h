#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "models/saring_bangun.h"
#include "models/teknik.h"
#include "utils/urut.h"

namespace lotwise {

// The work-order (SPK) groups of the construction view: which units share a work order, what
// each group adds up to and how the groups are ordered. Pure functions of the rows; the facility
// state comes in as a test, so nothing here knows where it is loaded.

// Whether a unit's four facilities are done; none while the project's facilities are unknown.
using UjiLengkap = std::optional<std::function<bool(const ProgresUnit &)>>;

// One work order and its units in screen order; spk is "" for the units without one.
struct GrupUnitSpk {
    QString spk;
    QList<ProgresUnit> unit;
};

// What one group adds up to, from its units in one pass.
struct RingkasSpk {
    double rataProgres = 0;              // average prog_real
    int jumlahSelesai = 0;               // units at 100 or more
    int jumlahMandek = 0;                // unfinished units 30 days or more without update
    QString mandorUtama;                 // the most frequent foreman, the first met on a tie
    QString daftarCluster;               // clusters title-cased, each once, joined by ", "
    std::optional<QDate> updateTerakhir; // the latest update among the units

    static RingkasSpk dari(const QList<ProgresUnit> &unit, const QDate &hariIni = QDate::currentDate());
};

// The order of two work-order texts by their leading digits as a number of any length (none
// counts as 0); the rest of the text plays no part. Negative, zero or positive.
int bandingAwalSpk(const QString &a, const QString &b);

// The number of units whose facilities are done; 0 without a test.
int jumlahLengkap(const QList<ProgresUnit> &unit, const UjiLengkap &lengkap);

// The sort value of column `kolom` of the work-order table for a group (see the columns of
// kolomSpkBangun): the SPK's natural order, foreman, progress, share finished, share with
// complete facilities (absent without a test), last update; absent otherwise.
NilaiUrut nilaiSpk(const GrupUnitSpk &grup, int kolom, const UjiLengkap &lengkap,
                   const QDate &hariIni = QDate::currentDate());

// The visible units grouped by work order, in the screen's order and then the table's column
// sort. The group without a work order comes after all others (a column sort may move it).
QList<GrupUnitSpk> kelompokSpk(const QList<ProgresUnit> &terlihat, UrutBangun urut, const UrutTabel &urutTabel,
                               const UjiLengkap &lengkap, const QDate &hariIni = QDate::currentDate());

} // namespace lotwise
