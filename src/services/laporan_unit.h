#pragma once

// The report data that the report pages of one session share, per company and project: the
// unit monitoring data, the monthly sales recap and the project's cancellations, each fetched
// once and handed to every later caller until a reload, a failure or the end of the session.
// Beside it, in the preferences store, the project's cluster list (seven days), so that later
// loads of the monitoring data can go cluster by cluster.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "models/laporan.h"
#include "models/pembatalan.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

class KaveraApi;

// The unit monitoring data of a project.
struct DataLaporanUnit {
    QList<UnitLaporan> daftar; // one per unit row, in row order
    QDateTime waktu;           // when it was built; the cached answer's time when served offline
    bool offline = false;      // served from the answer cache (no connection)
};

// The monthly sales recap of a project.
struct DataRekap {
    QList<RekapBulan> rekap;      // ordered by RekapBulan::awal
    QList<Pembatalan> pembatalan; // the project's cancellations
    QDateTime waktu;              // as DataLaporanUnit::waktu
    bool offline = false;

    // The unit transfers ("Ganti unit") among `pembatalan` whose cancellation is dated in the
    // month of `bulan` (any day of it); one without a date never counts (services/rekap_penjualan).
    int peralihan(const QDate &bulan) const;
};

class LaporanUnit {
public:
    LaporanUnit() = delete;

    // `paksa` drops the stored entry first and fetches again (the report pages' reload). A forced
    // unit load reads the whole project (and the cancellations again). A load that fails removes
    // its own entry only, so the next call fetches again; callers of one key share one fetch.
    // Without `paksa` the monitoring rows are read cluster by cluster (at most
    // kMaksClusterSerentak reads in flight) while the stored cluster list is at most seven days
    // old and its last whole read had no unit without a cluster; else the whole project at once.
    static HasilBersama<DataLaporanUnit> unit(const KaveraApi &api, const QString &proyekId, bool paksa = false);
    static HasilBersama<DataRekap> rekap(const KaveraApi &api, const QString &proyekId, bool paksa = false);
    static HasilBersama<QList<Pembatalan>> pembatalan(const KaveraApi &api, const QString &proyekId, bool paksa);
    // Empties the three stores (sign-out, end of a refused session); the cluster lists stay.
    static void bersihkan();

    // The most cluster reads in flight at once.
    static constexpr int kMaksClusterSerentak = 4;

    // The preference keys of a project's cluster list and of its last whole-project read.
    static QString kunciCluster(const QString &company, const QString &proyekId);
    static QString kunciWaktuCluster(const QString &company, const QString &proyekId);

    // The most time since the last whole-project read that still allows the per-cluster read:
    // seven days, in microseconds (exactly seven days still allows it).
    static constexpr qint64 kUmurClusterMikrodetik = 7LL * 24 * 60 * 60 * 1000 * 1000;
    // Whether a cluster list whose last whole-project read is stored as `waktu` (a local time
    // "yyyy-MM-ddTHH:mm:ss[.fraction]", read to the microsecond) still allows the per-cluster read
    // at `sekarang`: at most kUmurClusterMikrodetik old, and not after `sekarang` (a time ahead of
    // the clock tells nothing of the list's age). False when the time is missing or unreadable.
    static bool clusterBerlaku(const QVariant &waktu, const QDateTime &sekarang);

protected:
    // "<company>|<project id>".
    static QString _k(const KaveraApi &api, const QString &proyekId);

    // For tests: the keys held by the three stores, each prefixed by "unit:", "rekap:" or
    // "batal:", sorted.
    static QStringList _kunciUji();
    // For tests: an answered empty unit data set planted under a key of the unit store.
    static void _tanamUji(const QString &kunci);
};

} // namespace lotwise
