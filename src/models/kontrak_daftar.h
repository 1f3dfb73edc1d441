#pragma once

// The rules of the contract screen, kept apart from its widgets: the order of its two lists,
// the search, the summary tiles, the age of a ready booking, the texts of percents, the payment
// schedules shown by its dialogs and the price summary of a new contract.
//
//   const QList<KontrakRingkas> tampil = saringKontrak(urutkanKontrak(dimuat), cari);
//   const RingkasanKontrak r = ringkasanKontrak(tampil);

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/booking.h"
#include "models/data_bayar.h"
#include "models/kontrak.h"
#include "utils/urut.h"

namespace lotwise {

// ---- the two lists

// The contracts by contract date, newest first; a contract without a usable date is the
// earliest (last). Equal dates keep their order.
QList<KontrakRingkas> urutkanKontrak(QList<KontrakRingkas> daftar);
// The ready bookings by booking date, oldest first; a booking without a usable date comes first.
QList<BookingSiapKontrak> urutkanSiapKontrak(QList<BookingSiapKontrak> daftar);

// The words of a search: the text in lower case split at runs of white space, empty ones dropped.
QStringList kataCari(const QString &cari);
// Whether every word occurs in `teks` (already in lower case); true without words.
bool cocokKata(const QString &teks, const QStringList &kata);
// The search text of a ready booking: book_no, cus_nm, sprop_blok, sprop_cluster and cara_bayar,
// joined by single blanks, in lower case.
QString teksCariSiap(const BookingSiapKontrak &b);
QList<KontrakRingkas> saringKontrak(const QList<KontrakRingkas> &daftar, const QString &cari);
// The search texts of the contracts, in order (made once per load, so typing reads no rows).
QStringList teksCariKontrak(const QList<KontrakRingkas> &daftar);
// saringKontrak with those texts made beforehand (one per contract).
QList<KontrakRingkas> saringKontrak(const QList<KontrakRingkas> &daftar, const QStringList &teksCari,
                                    const QString &cari);
QList<BookingSiapKontrak> saringSiapKontrak(const QList<BookingSiapKontrak> &daftar, const QString &cari);

// The four tiles over the shown contracts. The sums stop at the largest amount instead of
// overflowing.
struct RingkasanKontrak {
    qint64 jumlah = 0;   // contracts
    qint64 kpr = 0;      // whose payment way, upper-cased, contains "KPR"
    qint64 terbayar = 0; // sum of terbayar()
    qint64 total = 0;    // sum of total()
};
RingkasanKontrak ringkasanKontrak(const QList<KontrakRingkas> &daftar);

// Whether a contract of the list lacks the server's paid amount (the page then reads the
// project's payments and booking fees).
bool perluHitungTerbayar(const QList<KontrakRingkas> &daftar);
// Sets dibayarHitung of every contract without nom_total_terbayar to what `data` holds under
// its number and its booking (book_id).
void hitungTerbayar(QList<KontrakRingkas> &daftar, const DataBayar &data);

// The sort value of a contract in a column of the contract table (0 number, 1 customer, 2 block,
// 3 payment way, 4 total, 5 paid percent, 6 status label, none when empty).
NilaiUrut nilaiUrutKontrak(const KontrakRingkas &k, int kolom);
// The same for the ready-booking table (0 number, 1 customer, 2 block, 3 payment way, 4 price,
// 5 age, none without a date); `hariIni` is today's date.
NilaiUrut nilaiUrutSiapKontrak(const BookingSiapKontrak &b, int kolom, const QDate &hariIni);

// The age of a booking: whole days from its date to `hariIni`; none without a date.
std::optional<qint64> umurBooking(const std::optional<QDateTime> &tanggal, const QDate &hariIni);
// The age pill turns to the warning colour above 30 days.
constexpr bool umurLewatBatas(qint64 hari)
{
    return hari > 30;
}

// ---- percents

// The payment bar's text: the percent to the nearest whole number and "%" ("100%" for 99.6).
QString teksPersenBayar(double persen);
// Whether the payment bar is drawn as paid off (from 100 on).
constexpr bool lunasBayar(double persen)
{
    return persen >= 100;
}
// The percent of a schedule row: empty for 0, no decimals when whole, else one decimal, "%"
// after it ("12.5%", "10%").
QString teksPersenJadwal(double persen);

// ---- schedules

// One row of a shown payment schedule.
struct BarisJadwal {
    qint64 termin = 0;
    QString jenis;
    std::optional<QDate> jatuhTempo;
    double persen = 0;
    qint64 nominal = 0;
};
// The booking's schedule as a new contract takes it: one row per instalment, the amount being
// the instalment's subtotal.
QList<BarisJadwal> jadwalBooking(const BookingDetail &detail);
// A contract's schedule in the order received.
QList<BarisJadwal> jadwalKontrak(const KontrakDetail &detail);
// The sum of the amounts, held to the range of qint64.
qint64 totalJadwal(const QList<BarisJadwal> &jadwal);
// The columns of the schedule table: wide 0 "#", 1 type, 2 due date, 3 percent, 4 amount;
// narrow 0 "#", 1 type and due date (sorted by the due date), 2 amount.
NilaiUrut nilaiUrutJadwal(const BarisJadwal &b, int kolom, bool sempit);
QList<BarisJadwal> urutkanJadwal(const QList<BarisJadwal> &jadwal, const UrutTabel &urut, bool sempit);

// ---- the new contract

// The price summary of a booking that becomes a contract. Amounts are the keys' decimal texts
// taken to the nearest whole rupiah (halves away from zero), 0 when not a number; the optional
// lines are absent when not shown.
struct RingkasanPratinjau {
    qint64 hargaStandar = 0;      // book_nom_jual
    std::optional<qint64> diskon; // minus book_disc, when book_disc is above 0
    std::optional<qint64> ppn;    // book_ppn, when above 0
    std::optional<qint64> lain;   // book_nom_disc2, when not 0
    qint64 bookingFee = 0;        // book_nom
    qint64 totalJadwal = 0;       // the schedule's sum
};
RingkasanPratinjau ringkasanPratinjau(const BookingDetail &detail);

// "Kontrak (PPJB) untuk <cus_nm> — unit <sprop_blok>, booking <book_no> — akan dibuat di Kavera
// dengan tanggal <long date>."
QString teksKonfirmasiKontrak(const BookingSiapKontrak &b, const QDate &tanggal);
// The dialog's subtitle: book_no, cus_nm and sprop_blok joined by "  ·  ", empty ones included.
QString subjudulPratinjau(const BookingSiapKontrak &b);
// The snack after a create: the number, " — " and the message.
QString pesanKontrakDibuat(const QString &nomor, const QString &pesan);

// The number line of the preview, by the state of the last number fetch.
enum class KeadaanNomor { memuat, ada, gagal };
QString teksNomorKontrak(KeadaanNomor keadaan, const QString &nomor);

} // namespace lotwise
