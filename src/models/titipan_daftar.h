#pragma once

// The rules of the deposits page, kept apart from its widgets: the contracts that carry
// deposits with their billed, paid and remaining amounts, the status filter "Belum lunas" /
// "Lunas" / "Semua", the search, the tiles' sums and counts, the sort values of both tables,
// the order of the deposit history, and the summary the edit and delete dialogs show.
//
//   const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan(kontrak);   // once per load
//   const QList<qsizetype> cocok = saringKontrakTitipan(indeks, kataCari(cari));
//   const HitungStatusTitipan n = hitungStatusTitipan(indeks, cocok);           // the labels
//   const QList<qsizetype> tampil =
//       urutkanKontrakTitipan(indeks, saringStatusTitipan(indeks, cocok, status), urut);
//   const RingkasanTitipan r = ringkasanKontrakTitipan(indeks, tampil);          // the tiles

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/titipan.h"
#include "models/ubah_bayar.h"
#include "utils/urut.h"

namespace lotwise {

// ---- the contracts tab

// The status filter of the contracts; the page starts on belumLunas.
enum class StatusTitipan { belumLunas, lunas, semua };
// "Belum lunas", "Lunas", "Semua".
QString labelStatusTitipan(StatusTitipan s);

// What a contract still owes on its deposits: sisaDariTermin when its terms were read, else
// nom_titipan less nom_titipan_bayar as one term (sisaTerutang: never below 0), held at the end
// of qint64.
qint64 sisaTitipan(const KontrakTitipan &k);
// The search text of a contract: arkon_no, cus_nm, sprop_blok, sprop_cluster and sprop_type
// joined by single blanks, in lower case.
QString teksCariKontrakTitipan(const KontrakTitipan &k);

// What the contracts tab reads of one contract, made once per load, so that typing, filtering
// and sorting read no row again.
struct IndeksKontrakTitipan {
    QString teksCari;   // teksCariKontrakTitipan
    QString konsumen;   // cus_nm
    TeksAlami unit;     // sprop_blok upper-cased
    qint64 total = 0;   // nom_titipan
    qint64 dibayar = 0; // nom_titipan_bayar
    qint64 sisa = 0;    // sisaTitipan

    // Paid up: the remaining is below 1.
    bool lunas() const { return sisa < 1; }
};
QList<IndeksKontrakTitipan> indeksKontrakTitipan(const QList<KontrakTitipan> &kontrak);

// The positions of the contracts whose search text holds every word, in the loaded order.
QList<qsizetype> saringKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QStringList &kata);
// Those of `posisi` that pass the status filter: semua keeps all, lunas the paid-up ones,
// belumLunas the others.
QList<qsizetype> saringStatusTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi,
                                     StatusTitipan status);

// The counts of the status chooser over the contracts matching the search.
struct HitungStatusTitipan {
    qint64 belumLunas = 0; // remaining above 0
    qint64 lunas = 0;      // remaining below 1
    qint64 semua = 0;
};
HitungStatusTitipan hitungStatusTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi);
// "Belum lunas (n)", "Lunas (n)", "Semua (n)", in the chooser's order.
QStringList labelHitungTitipan(const HitungStatusTitipan &h);

// The three tiles over the shown contracts: the sums of nom_titipan, nom_titipan_bayar and
// sisaTitipan, held at the ends of qint64.
struct RingkasanTitipan {
    qint64 total = 0;   // "Total Titipan"
    qint64 dibayar = 0; // "Sudah Dibayar"
    qint64 sisa = 0;    // "Sisa Titipan"
    qint64 jumlah = 0;  // how many contracts
};
RingkasanTitipan ringkasanKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi);

// The columns of the contracts table, by position: "Konsumen · Kontrak", "Unit", "Total
// Titipan", "Sudah Dibayar", "Sisa", and the untitled pay column.
enum KolomKontrakTitipan { kolomKtKonsumen, kolomKtUnit, kolomKtTotal, kolomKtDibayar, kolomKtSisa, kolomKtAksi };
// The sort value of a contract in a column: cus_nm, the block in natural order, nom_titipan,
// nom_titipan_bayar, the remaining; none for any other column or an empty text.
NilaiUrut nilaiKontrakTitipan(const IndeksKontrakTitipan &i, int kolom);
// The positions by remaining, largest first (equal ones in their order), then, when a column is
// sorted, by that column's value (equal values keeping the order by remaining).
QList<qsizetype> urutkanKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi,
                                       const UrutTabel &urut);

// ---- the history tab

// The payments by payment date, newest first; a payment whose date does not read as one comes
// last. Equal dates keep their order.
QList<PembayaranTitipan> urutkanRiwayatTitipan(QList<PembayaranTitipan> daftar);
// The note of a payment before its first "*", trimmed (the whole note when it has none).
QString catatanTitipan(const PembayaranTitipan &p);

// What the history tab reads of one payment, made once per load.
struct IndeksRiwayatTitipan {
    QString teksCari; // PembayaranTitipan::teksCari
    // prop_ttp_tgl in milliseconds since the epoch, read once: a local date-time converts its
    // zone on every read, too slow to sort thousands of rows in a frame.
    std::optional<qint64> waktu;
    QString konsumen;  // cus_nm
    TeksAlami kontrak; // arkon_no upper-cased
    QString metode;    // metode_bayar
    qint64 total = 0;  // PembayaranTitipan::total
};
QList<IndeksRiwayatTitipan> indeksRiwayatTitipan(const QList<PembayaranTitipan> &daftar);
// The positions of the payments whose search text holds every word, in the loaded order.
QList<qsizetype> saringRiwayatTitipan(const QList<IndeksRiwayatTitipan> &indeks, const QStringList &kata);
// The sum of the payments at `posisi`, held at the ends of qint64.
qint64 totalRiwayatTitipan(const QList<IndeksRiwayatTitipan> &indeks, const QList<qsizetype> &posisi);

// The columns of the history table, by position: "No. Bukti · Tanggal", "Konsumen · Unit",
// "Kontrak · Keterangan", "Metode", "Nominal · Petugas", and the untitled actions column.
enum KolomRiwayatTitipan {
    kolomRtTanggal,
    kolomRtKonsumen,
    kolomRtKontrak,
    kolomRtMetode,
    kolomRtNominal,
    kolomRtAksi
};
// The sort value of a payment in a column: the payment date, cus_nm, the contract number in
// natural order, metode_bayar, the amount; none for any other column, a missing date or an
// empty text.
NilaiUrut nilaiRiwayatTitipan(const IndeksRiwayatTitipan &i, int kolom);
// The positions sorted by the table's state (no column: as given).
QList<qsizetype> urutkanRiwayatTitipanPosisi(const QList<IndeksRiwayatTitipan> &indeks, const QList<qsizetype> &posisi,
                                             const UrutTabel &urut);

// ---- editing and deleting

// The summary of a deposit payment loaded for editing. `baris` is the history row it was opened
// from: its customer and date stand in when the loaded record lacks them, and `sekarang` when
// neither has a date. One line per term row: link_nama ("Titipan" without one), " · termin " and
// arkond5_ttp_termin, trimmed, with prop_ttp_nom rounded to whole rupiah. Editing is refused for
// the record's reason; deleting only when Kavera itself does not allow the change.
RingkasTransaksi ringkasTitipan(const EditTitipan &edit, const PembayaranTitipan &baris, const QDateTime &sekarang);
// The activity label of an edit or a delete: cus_nm, " · " and sprop_blok of the history row.
QString labelAktivitasTitipan(const PembayaranTitipan &p);

} // namespace lotwise
