#pragma once

// Who was active in the application and on what, read from the activity log: one group per
// person with the number of logged actions, of follow-ups and of data entries, and the time of
// the latest action. The staff activity table shows these groups; the rules live here so that
// they are tested and measured without widgets.
//
//   const RentangAktivitas r = rentangAktivitas(tujuhHari, QDate::currentDate());
//   QList<GrupAktivitas> g = kelompokkanAktivitas(log);          // largest count first
//   g = urutkanAktivitas(g, urut);                               // the user's column sort
//   const QString t = teksTerakhir(g[0].terakhir, QDate::currentDate()); // "16:05", "24/12/2026 16:05", "–"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

#include "services/log_aktivitas.h"
#include "utils/urut.h"

namespace lotwise {

// One person's actions in the log.
struct GrupAktivitas {
    QString kunci;                     // kunciPengguna of its entries ("" for entries without user and name)
    QString nama;                      // the display name of its first entry (namaEntri)
    QString jabatan;                   // the job line of its first entry (labelJabatan)
    int jumlah = 0;                    // entries
    int tindak = 0;                    // entries of the follow-up category
    int input = 0;                     // entries of the data-entry category
    std::optional<QDateTime> terakhir; // the latest time among its entries that have one

    bool operator==(const GrupAktivitas &) const = default;
};

// The groups of a log in natural order: by number of entries, largest first; equal counts keep
// the order in which the people first appear.
QList<GrupAktivitas> kelompokkanAktivitas(const QList<EntriLog> &log);

// The columns of the table, by key: "nama", "aktivitas", "tindak", "input", "terakhir".
struct KolomAktivitas {
    QString kunci;
    QString label;
    int flex = 2;
    bool kanan = true;
};
// Wide: Nama (4), Aktivitas, Tindak lanjut, Input data, Terakhir (2 each, right-aligned).
const QList<KolomAktivitas> &kolomAktivitasLebar();
// Narrow: Nama (5), Aktivitas (3) and Terakhir (3), the last two right-aligned.
const QList<KolomAktivitas> &kolomAktivitasSempit();

// The sort value of a group in a column: the display name, the three counts, the latest time
// (absent when none). An unknown key gives the absent value.
NilaiUrut nilaiAktivitas(const GrupAktivitas &g, const QVariant &kolom);
// The groups in the order the sort state asks (the given order when it names no column).
QList<GrupAktivitas> urutkanAktivitas(const QList<GrupAktivitas> &grup, const UrutTabel &urut);
// Whether the headers respond to taps: with two rows or more.
inline bool bisaUrutAktivitas(qsizetype baris)
{
    return baris >= 2;
}

// "–" without a time; the time as hh:mm when its date is `hariIni`; else dd/mm/yyyy hh:mm.
QString teksTerakhir(const std::optional<QDateTime> &t, QDate hariIni);
// The narrow table's third line: "<n> tindak lanjut · <m> input".
QString teksRincianAktivitas(const GrupAktivitas &g);

// The days a read covers: today alone, or today and the six days before it.
struct RentangAktivitas {
    QDate dari;
    QDate sampai;
    bool operator==(const RentangAktivitas &) const = default;
};
RentangAktivitas rentangAktivitas(bool tujuhHari, QDate hariIni);

// An error text as shown: the first "Exception: " removed.
QString teksGalatAktivitas(const QString &pesan);

} // namespace lotwise
