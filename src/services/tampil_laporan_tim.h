#pragma once

// What the follow-up report page, its section dialog and the home card show of a report: one
// reading of the follow-up notes per section (BagianTerbaca: each duty's note of today, the open
// and the followed-up duties, the reasons and the writers), and from it the tiles, the division
// chips, the status counts, the tab filter and the texts of the cards and the dialog. A view
// reads the report once per redraw (bacaLaporan) instead of asking every getter of every section
// again, so that a section of thousands of duties is redrawn on a note in one pass over the notes.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

#include "services/laporan_tim.h"
#include "services/tindak_lanjut.h"

namespace lotwise {

// One section with the notes as they are at the moment of reading. Agrees with the section's own
// getters (sudah, belum, beres, alasan, oleh) at that moment.
struct BagianTerbaca {
    BagianLaporan bagian;
    // Today's note of each duty (item order); none for an open duty.
    QList<std::optional<CatatanTL>> catatan;
    // The open and the followed-up duties, as indices into bagian.item, in item order.
    QList<int> belum;
    QList<int> sudah;
    // (reason, count), highest count first; of equal counts the reason met first.
    QList<QPair<QString, int>> alasan;
    // (writer, count) in order of first occurrence; the writer is `oleh`, else `user`.
    HitungOleh oleh;

    int jumlah() const { return int(bagian.item.size()); }
    bool hanyaInfo() const { return bagian.hanyaInfo; }
    // Informational: no duties; otherwise: no open duty.
    bool beres() const { return bagian.hanyaInfo ? bagian.item.isEmpty() : belum.isEmpty(); }
};

namespace tampil_tim {

// Reads the sections against the notes of now.
BagianTerbaca baca(const BagianLaporan &bagian);
QList<BagianTerbaca> bacaLaporan(const QList<BagianLaporan> &laporan);

// (followed up, total) over the sections that are not informational (hitungLaporan).
QPair<int, int> hitung(const QList<BagianTerbaca> &bagian);
// The duties of all sections, informational ones included.
int jumlahItem(const QList<BagianTerbaca> &bagian);

// ---- divisions and status tabs

// `divisi` when a section has it, else none (all divisions).
std::optional<QString> divisiEfektif(const QList<BagianTerbaca> &bagian, const std::optional<QString> &divisi);
// The sections of the division, in report order; all of them without one.
QList<BagianTerbaca> bagianDivisi(const QList<BagianTerbaca> &bagian, const std::optional<QString> &divisi);

// One division chip: its duties (informational ones included), whether every section is done,
// and its icon (by division: Kasir, Admin KPR, Admin Penjualan, Legal; else its first section's).
struct ChipDivisi {
    QString divisi;
    int jumlah = 0;
    bool beres = true;
    IkonBagian ikon = IkonBagian::kasir;
};
// The distinct divisions in order of first appearance.
QList<ChipDivisi> chipDivisi(const QList<BagianTerbaca> &bagian);

// The counts of the status segments over the shown sections: all duties, and the open and the
// followed-up ones of the sections that are not informational.
struct HitungStatus {
    int semua = 0;
    int belum = 0;
    int sudah = 0;
};
HitungStatus hitungStatus(const QList<BagianTerbaca> &tampil);
// "Semua (n)", "Belum (b)", "Sudah (s)".
QStringList labelStatus(const HitungStatus &h);
// The first word of a segment label ("Belum (3)" → "Belum").
QString kataPertama(const QString &label);

// Whether a section stays under the tab "Semua", "Belum" or "Sudah".
bool lolosTab(const BagianTerbaca &b, const QString &tab);
QList<BagianTerbaca> bagianTab(const QList<BagianTerbaca> &tampil, const QString &tab);
// The panel shown when no section is left under the tab.
QString judulTanpaBagian(const QString &tab);
QString pesanTanpaBagian(const QString &tab);

// ---- the section card

// ringkasan and "oleh <writers>" joined by " · " (either may be missing).
QString detailKartu(const BagianTerbaca &b);
// "Belum memakai tindak lanjut", "Semua sudah ditindaklanjuti", "<b> belum ditindaklanjuti" or
// "Tidak ada yang perlu ditindaklanjuti".
QString statusKartu(const BagianTerbaca &b);
// The bar: 0 for an informational section, full without duties, else followed up / duties.
double progresKartu(const BagianTerbaca &b);

// ---- the section dialog

// divisi, ringkasan, "<s> / <n> sudah ditindaklanjuti" and "oleh <writers>", joined by "  ·  ".
QString subjudulDialog(const BagianTerbaca &b);
// Whether the dialog offers status segments (not informational, at least one duty).
bool adaSegmenDialog(const BagianTerbaca &b);
// The listed duties (indices into bagian.item): all for an informational section; else the open
// ones, the followed-up ones, or the open ones followed by the followed-up ones ("Semua").
QList<int> itemDialog(const BagianTerbaca &b, const QString &status);
// The line in place of an empty table.
QString teksTanpaItem(const BagianTerbaca &b);

} // namespace tampil_tim

} // namespace lotwise
