#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "models/proses_kpr.h"

namespace lotwise {

// The daily follow-up of mortgage files: the four groups a project's files are sorted into, the
// one-line description of a file and the search of the follow-up dialog. Ticks on the files
// are follow-up notes keyed by ProsesKpr::kunci and the group's id.

enum class GrupTL { telat, belum, akad, bank };

// Every group, in the order the screens show them.
const QList<GrupTL> &daftarGrupTL();
// The group's id, the `grup` of its notes: "telat", "belum", "akad", "bank".
QString idGrupTL(GrupTL grup);
// "Tindak lanjuti KPR terlambat", "Mulai proses unit baru", "Siapkan akad", "Lengkapi bank KPR".
QString judulGrupTL(GrupTL grup);
// The reasons offered as chips in the reason dialog, in order.
const QStringList &alasanGrupTL(GrupTL grup);

// A follow-up group as the dialogs take it: the group and its files, in the group's order.
using KelompokTL = std::pair<GrupTL, QList<ProsesKpr>>;

// The four follow-up lists, one per group in daftarGrupTL's order; all empty while there are no
// files yet (nothing). A late file without a bank is in both the late and the bank group.
//   telat: late files, the next step's selisihHari largest first (no next step counts as 0);
//   belum: unstarted files, newest booking first (no booking date: oldest);
//   akad:  files in process whose next step is the signing "7", in list order;
//   bank:  files neither signed nor unstarted without a bank, in list order.
QList<KelompokTL> kelompokKpr(const std::optional<QList<ProsesKpr>> &file);

// The groups that hold at least one file, in their order.
QList<KelompokTL> kelompokTerisi(const QList<KelompokTL> &kelompok);

// The block, the next step's name (when there is one) and "<selisihHari>/<targetHari> hari"
// (when that step is late), joined by " · ". An empty block is left out.
QString keteranganUnit(const ProsesKpr &file);

// The words of a search: lower case, split at runs of white space.
QStringList kataCariTL(const QString &cari);
// Every word occurs in the file's search text; no words: every file matches.
bool cocokCariTL(const ProsesKpr &file, const QStringList &kata);

// The follow-up dialog shows its search field above this many files.
inline constexpr qsizetype kBatasCariTL = 6;
// The compact group list shows at most this many rows.
inline constexpr qsizetype kBarisDaftarTL = 4;

// "<done> dari <total> sudah dicek".
QString teksKemajuanTL(qsizetype sudah, qsizetype total);
// A group's header in the dialog: "<TITLE IN CAPITALS>  ·  <done>/<files>".
QString teksKepalaGrupTL(GrupTL grup, qsizetype sudah, qsizetype jumlah);
// "Lihat semua <n> unit" for a group of more than kBarisDaftarTL files, else nothing.
std::optional<QString> teksLihatSemuaTL(qsizetype jumlah);

} // namespace lotwise
