#pragma once

// The rules of the cancellation screens, kept apart from their widgets: the money of one
// cancellation summed without overflow, the filter of the list (period, kind, category, search),
// the categories it offers, its four tiles, the sort values of its table, the short number text
// of the cancellation screens and the percent shown beside a deduction.
//
//   const QList<IndeksBatal> indeks = indeksBatal(dimuat);            // once per load
//   const QList<qsizetype> posisi = urutkanBatal(indeks, saringBatal(indeks, saring), urut);
//   const RingkasanBatal r = ringkasanBatal(indeks, posisi);
//   const QList<PembatalanPenjualan> tampil = barisDi(dimuat, posisi);

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/pembatalan.h"
#include "utils/urut.h"

namespace lotwise {

// ---- numbers

// The short text of a number: a whole number as its digits (also beyond qint64: 1e21 gives
// "1000000000000000000000"); otherwise rounded to two decimals with the trailing zeros dropped,
// and the decimal mark with them when none is left, "," as the decimal mark (12.5 → "12,5",
// 33.333… → "33,33", 12.001 → "12", 7.999 → "8"). Not a number and the infinities give "0".
QString angkaRingkas(double x);

// ---- the money of one cancellation

// Funds plus deposits received (uc_nominal + uc_nominal_ttp), held at the ends of qint64.
qint64 diterimaBatal(const PembatalanPenjualan &p);
// Both deductions (uc_nom_pot + uc_nom_pot_ttp), held at the ends of qint64.
qint64 potonganBatal(const PembatalanPenjualan &p);
// The refund: received less both deductions (PembatalanPenjualan::dikembalikan).
qint64 dikembalikanBatal(const PembatalanPenjualan &p);
// The percent Kavera keeps for the funds deduction (uc_pot, 0 when not a number).
double persenPotonganBatal(const PembatalanPenjualan &p);
// The percent shown beside a cancellation's deductions, only when there is a deduction from the
// funds (uc_nom_pot at least 1): uc_pot, or where Kavera sends none (not a number, or not above
// 0) that deduction's share of the funds. uc_pot is the funds deduction's share of the funds; a
// deduction from the deposits alone has none, and its 0 beside a forfeited amount would read as
// "nothing forfeited".
std::optional<double> persenTampilBatal(const PembatalanPenjualan &p);
// angkaRingkas of that percent and "%".
std::optional<QString> teksPersenPotongan(const PembatalanPenjualan &p);

// The kind as the screens count it: "K" for a contract, "B" for everything else.
QString jenisBatal(const PembatalanPenjualan &p);
inline bool kontrakBatal(const PembatalanPenjualan &p)
{
    return jenisBatal(p) == QLatin1String("K");
}

// The figures of the cancellation form. The refund planned for the customer: received plus
// deposits less both deductions, worked out exactly, 0 when that is below 0 and held at the end
// of qint64 above it.
qint64 pengembalianRencana(qint64 diterima, qint64 titipan, qint64 potongan, qint64 potonganTitipan);
// The share of a deduction in its maximum: angkaRingkas of potongan × 100 ÷ maks and "%", only
// when both are above 0.
std::optional<QString> teksBagianPotongan(qint64 potongan, qint64 maks);

// ---- the list

// What the list shows of the loaded rows.
struct SaringBatal {
    // The period's days, both ends included; without them every row passes, dated or not.
    std::optional<QDate> dari;
    std::optional<QDate> sampai;
    QString jenis;                   // "" every kind, "B" bookings, "K" contracts
    std::optional<QString> kategori; // uc_ket exactly
    QString cari;                    // the search text as typed
};

// What the list reads of one row, made once per load, so that filtering, sorting and the tiles
// read no row again (typing a search over 10,000 rows then stays within a frame).
struct IndeksBatal {
    QString teksCari;          // PembatalanPenjualan::teksCari
    std::optional<QDate> hari; // the day of uc_tgl; none when it does not read
    qint64 waktu = 0;          // uc_tgl as local milliseconds from Julian day 0, when hari is set
    bool kontrak = false;      // kontrakBatal
    QString kategori;          // uc_ket
    QString konsumen;          // cus_nm
    QString referensi;         // no_reff in upper case
    qint64 diterima = 0;       // diterimaBatal
    qint64 potongan = 0;       // potonganBatal
    qint64 dikembalikan = 0;   // dikembalikanBatal
};
QList<IndeksBatal> indeksBatal(const QList<PembatalanPenjualan> &daftar);

// Whether one row passes: the period (a row needs a cancellation date then), the kind, the
// category and every word of the search (`kata`, see kataCari) in its search text.
bool cocokBatal(const IndeksBatal &i, const SaringBatal &s, const QStringList &kata);
// The positions of the rows that pass, in the loaded order.
QList<qsizetype> saringBatal(const QList<IndeksBatal> &indeks, const SaringBatal &s);
// The categories the filter offers: the distinct non-empty uc_ket, in character-code order.
QStringList kategoriBatal(const QList<IndeksBatal> &indeks);

// The four tiles over the rows at `posisi`. The sums stop at the ends of qint64 instead of
// overflowing.
struct RingkasanBatal {
    qint64 jumlah = 0;
    qint64 booking = 0; // rows whose kind is not "K"
    qint64 kontrak = 0;
    qint64 diterima = 0;
    qint64 potongan = 0;
    qint64 dikembalikan = 0;
};
RingkasanBatal ringkasanBatal(const QList<IndeksBatal> &indeks, const QList<qsizetype> &posisi);
// "<b> booking · <k> kontrak", both grouped in thousands.
QString teksJenisRingkasan(const RingkasanBatal &r);

// The sort value of a row in a column of the table: 0 the cancellation date, 1 cus_nm, 2 the
// natural order of no_reff in upper case, 3 uc_ket, 4 received, 5 forfeited, 6 refunded; none
// for a missing date or an empty text.
NilaiUrut nilaiUrutBatal(const IndeksBatal &i, int kolom);
// The positions sorted by the table's state (none: as given).
QList<qsizetype> urutkanBatal(const QList<IndeksBatal> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut);
// The records at the positions, in their order.
QList<PembatalanPenjualan> barisDi(const QList<PembatalanPenjualan> &daftar, const QList<qsizetype> &posisi);

} // namespace lotwise
