#pragma once

// The figures of the monthly sales recap page and of its transaction dialog, worked out from
// the store's DataRekap (services/laporan_unit) without widgets: the years and the year shown,
// each month's cancellations with or without unit transfers ("Ganti unit"), the tiles' sums,
// and, for the dialog, which cancellation of the month belongs to which transaction.
//
//   const QList<int> tahun = tahunRekap(data.rekap);
//   const std::optional<int> efektif = tahunEfektif(dipilih, tahun);
//   const QList<AngkaRekap> bulan = bulanTampil(data, efektif, termasukPeralihan);
//   const RingkasanRekap r = ringkasRekap(bulan);
//
// Kavera's figures come as any whole number; counts below zero read as 0 where a count is
// shown, and every sum is held at the ends of qint64 instead of overflowing.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/laporan.h"
#include "models/pembatalan.h"
#include "services/laporan_unit.h"
#include "utils/urut.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Months and transfers

// The local calendar date of a cancellation (uc_tgl; none when missing, unreadable or before
// 1990). A time Kavera writes with a zone counts on the day it was in local time, so a
// cancellation of the 1st stays in its month.
std::optional<QDate> tanggalBatal(const Pembatalan &p);
// Whether the cancellation is dated in the month of `bulan` (any day of it).
bool batalDiBulan(const Pembatalan &p, const QDate &bulan);
// The transfers ("Ganti unit") among `pembatalan` dated in the month of `bulan`.
int peralihanBulan(const QList<Pembatalan> &pembatalan, const QDate &bulan);

// The short month label: "Jan" … "Des", a blank and the four-digit year ("Agu 2025").
QString labelBulan(const QDate &bulan);

// ---------------------------------------------------------------------------------------------
// One shown month

struct AngkaRekap {
    RekapBulan baris;
    int peralihan = 0;              // the month's transfers
    bool termasukPeralihan = false; // transfers count as cancellations

    // batal_qty, a negative count read as 0.
    qint64 batalQty() const;
    // The cancellations counted: batalQty(), less the transfers unless they count, never below 0
    // nor above batalQty().
    qint64 batal() const;
    // book_qty − batal().
    qint64 nett() const;
    // The month's first day (none for a row outside the calendar the store keeps).
    std::optional<QDate> awal() const { return baris.awal(); }
};

// The distinct years of the rows, newest first.
QList<int> tahunRekap(const QList<RekapBulan> &rekap);
// The year shown: `dipilih`, except when it is set and the data has years but not this one;
// then the latest year of the data. None means every year.
std::optional<int> tahunEfektif(std::optional<int> dipilih, const QList<int> &tahun);
// The rows of year `tahun` (every row when none) in the data's order, each with its transfers.
QList<AngkaRekap> bulanTampil(const DataRekap &data, std::optional<int> tahun, bool termasukPeralihan);

// The sums over the shown months (each held at the ends of qint64).
struct RingkasanRekap {
    qint64 booking = 0;
    qint64 nilaiBooking = 0;
    qint64 kontrak = 0;
    qint64 nilaiKontrak = 0;
    qint64 akad = 0;
    qint64 nilaiAkad = 0;
    qint64 batal = 0;      // Σ AngkaRekap::batal
    qint64 nilaiBatal = 0; // Σ batal_dpp, never adjusted for transfers
    qint64 nett = 0;       // Σ AngkaRekap::nett
    qint64 peralihan = 0;  // Σ AngkaRekap::peralihan
};
RingkasanRekap ringkasRekap(const QList<AngkaRekap> &bulan);

// The tiles' second lines.
// "Rp <short> · <year>", or "· semua periode" without a year.
QString subUbinBooking(const RingkasanRekap &r, std::optional<int> tahun);
// With transfers: "termasuk <T> peralihan unit" (switch on) or "<T> peralihan unit tidak
// dihitung"; without: "Rp <short>" of the cancellations' value.
QString subUbinBatal(const RingkasanRekap &r, bool termasukPeralihan);
// The second line of a month's cancellation cell: "incl. <P> GU" or "+<P> GU"; none without
// transfers.
std::optional<QString> subSelBatal(const AngkaRekap &a);
// The note under the table.
QString catatanRekap(bool termasukPeralihan);

// ---------------------------------------------------------------------------------------------
// The transaction dialog

// "Booking", "Kontrak", "Akad", "Batal".
QString teks(JenisTransaksiRekap j);
// "<kind> · <month label>" ("Akad · Mar 2025").
QString judulTransaksi(JenisTransaksiRekap j, const QDate &bulan);

// The month's cancellations by the booking they cancel (book_id, trimmed): in list order, so a
// booking cancelled twice in the month keeps the later entry. Cancellations without a booking
// id are left out (they belong to no transaction).
using BatalPerBooking = QHash<QString, Pembatalan>;
BatalPerBooking batalPerBooking(const QList<Pembatalan> &pembatalan, const QDate &bulan);
// The cancellation of a transaction in the month, if any.
std::optional<Pembatalan> batalTransaksi(const BatalPerBooking &batal, const TransaksiRekap &t);

// The sum of the transactions' values, held at the ends of qint64.
qint64 totalTransaksi(const QList<TransaksiRekap> &baris);
// "<n> transaksi · Rp <total>".
QString ringkasanTransaksi(const QList<TransaksiRekap> &baris);

// The sort keys of the dialog's columns.
inline const QString kUrutBlok = QStringLiteral("blok");
inline const QString kUrutKonsumen = QStringLiteral("konsumen");
inline const QString kUrutNilai = QStringLiteral("nilai");
inline const QString kUrutBatal = QStringLiteral("batal");
inline const QString kUrutBooking = QStringLiteral("booking");
inline const QString kUrutKontrak = QStringLiteral("kontrak");
// The sort value of a transaction under a key: the block, the customer in title case, the
// value, the date of its cancellation in the month, the booking or the contract date (absent
// where there is none).
NilaiUrut nilaiUrutTransaksi(const TransaksiRekap &t, const QString &kunci, const BatalPerBooking &batal);
// The rows in the order `urut` asks for (Kavera's order without a sort).
QList<TransaksiRekap> urutkanTransaksi(const QList<TransaksiRekap> &baris, const UrutTabel &urut,
                                       const BatalPerBooking &batal);

// The texts of a row.
// Under the block: the type in title case, else the cluster in title case.
QString keteranganBlok(const TransaksiRekap &t);
// Under the customer: sales (title case), sales group, payment way, those not empty, " · ".
QString keteranganKonsumen(const TransaksiRekap &t);
// The cancellation cell: the category (or "Batal"; "–" without a cancellation), the second line
// of its date, kind (title case) and "peralihan unit", and whether it is a transfer (drawn in
// the warning colour instead of the danger colour).
struct TeksBatalTransaksi {
    QString utama;
    QString kedua;
    bool peralihan = false;
};
TeksBatalTransaksi teksBatalTransaksi(const std::optional<Pembatalan> &p);
// The narrow row's third line of a booking, contract or akad: "Booking <no> (<date>) · Kontrak
// <no or –> (<date>)", each date only where there is one.
QString barisBookingKontrak(const TransaksiRekap &t);

} // namespace lotwise
