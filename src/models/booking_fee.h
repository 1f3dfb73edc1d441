#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "models/booking.h"
#include "services/kavera_api.h"
#include "utils/form_body.h"

namespace lotwise {

// The booking fee (UTJ): receipts as listed, the state of one booking, and the tax split
// and form body of a new receipt. Dates are read without the 1990 cut.

// One received booking fee (Terima_booking_fee/getAll), read once into fields of its own.
struct PenerimaanBf {
    QString id;
    QString nomor;    // transaction (proof) number
    QString kuitansi; // receipt number, may be empty
    std::optional<QDateTime> tanggal;
    QString bookId;
    QString bookNo;
    QString proyekId;
    QString proyekNama;
    QString konsumen;
    QString blok;
    QString cluster;
    QString tipe;
    QString metode;
    QString bank;
    QString rekening; // rek_nomor, else rek_no
    QString giro;
    qint64 nominal = 0; // trmb_nom when at least 1, else terima_bf
    // The same amount in whole sen, from the same field: sums are rounded once, not per receipt.
    qint64 nominalSen = 0;
    qint64 nominalPph = 0;
    qint64 nominalAdm = 0;
    qint64 nominalLain = 0;
    QString keterangan;
    QString petugas;

    static PenerimaanBf fromJson(const boost::json::object &o);

    // Number, receipt number, booking number, customer, block, cluster, method and bank,
    // joined by blanks, lower case.
    QString teksCari() const;
};

// The booking-fee state of one booking (the object under data of
// Terima_booking_fee/get_booking_detail), kept as received.
class DetailBookingFee {
public:
    DetailBookingFee() = default;
    explicit DetailBookingFee(Baris row)
        : data(std::move(row))
    {
    }
    static DetailBookingFee fromJson(const boost::json::object &o) { return DetailBookingFee(Baris::dari(o)); }

    Baris data;

    // Any value of the row as a whole number (0 when absent).
    qint64 n(std::string_view kunci) const;

    qint64 bookingFee() const;    // nom_booking_fee when at least 1, else book_nom
    qint64 sudahDiterima() const; // total_sdh_nom_terima
    // saldo_booking_fee when above 0, else bookingFee() - sudahDiterima() (may be 0 or below,
    // held at the ends of qint64).
    qint64 sisa() const;
    double ppnPersen() const;    // VAT rate in percent
    qint64 reservasi() const;    // reservation paid before the booking
    double dppReservasi() const; // taxable base of the reservation
    qint64 terbayar() const;     // already paid on the booking
};

// The tax split of one receipt, in rupiah with two decimals.
struct RincianTerimaBf {
    double dpp = 0; // taxable base of this amount
    double ppn = 0; // VAT, including the VAT of the reservation
    double pph = 0; // income tax

    // The split of `nominal` whole rupiah with the income-tax rate `persenPph` in percent
    // (0 without an option). Every value is rounded to the sen, halves away from zero. The
    // reservation's VAT and base belong to the first receipt of a booking only: once something
    // is paid on it (book_terbayar_nom above 0, when res_nom is sent as 0) they are left out,
    // so a fee received in parts does not carry the reservation's VAT twice.
    static RincianTerimaBf hitung(const DetailBookingFee &detail, qint64 nominal, double persenPph);
};

// A decimal number as the receipt form sends it: whole numbers without a fraction ("12"),
// others with exactly two decimals and a decimal point ("12.50"). "0" for NaN and infinities.
QString angkaForm(double x);

// What the receive form passes for a new booking-fee receipt.
struct InputTerimaBf {
    QString proyekId;
    QString bookId;
    DetailBookingFee detail;
    QString tanggal; // ymd
    QString nomor;   // transaction number fetched just before the save
    QString metode;  // id of the chosen MetodeBayar
    Rekening rekening;
    QString giro;       // trimmed; "" unless the method is a cheque
    QString kuitansi;   // composed receipt number, or ""
    QString keterangan; // trimmed
    qint64 nominal = 0;
    std::optional<Pph> pph;
    qint64 adm = 0;
    qint64 lain = 0;
};

// The form body of Terima_booking_fee/create.
FormBody bodyTerimaBf(const InputTerimaBf &in);

// The waiting list of a booking-fee load: bookings of the accessible projects with a fee above
// 0, a fee owed above 0 and the status booking or contract; newest booking first, undated last.
QList<BookingRingkas> saringMenungguBf(const QList<BookingRingkas> &booking, const QSet<QString> &akses);
// The received list of a booking-fee load: receipts of the accessible projects from `awal` to
// `akhir` by their local calendar day, both days included (an undated one only without a range: two null dates); newest
// first, undated last.
QList<PenerimaanBf> saringDiterimaBf(const QList<PenerimaanBf> &terima, const QSet<QString> &akses,
                                     const QDate &awal = {}, const QDate &akhir = {});

// The sum of the receipts' amounts in whole rupiah ("Total Diterima"): summed in sen and rounded
// once, held at the ends of qint64.
qint64 totalDiterimaBf(const QList<PenerimaanBf> &terima);

// The first failing check of the receive form, in the form's order: the amount, what is left,
// the admin fee, the method and account, the giro number of a giro method, the note.
std::optional<QString> masalahTerimaBf(qint64 nominal, qint64 sisa, qint64 adm, qint64 lain,
                                       const std::optional<MetodeBayar> &metode,
                                       const std::optional<Rekening> &rekening, const QString &giro,
                                       const QString &keterangan);
// The note a receipt starts with: "BOOKING FEE , Unit : <block> <type> Cluster: <cluster>, a/n
// <customer>".
QString keteranganTerimaBf(const BookingRingkas &b);
// The receipt of `bookId` among `daftar` whose proof number is `nomor` (the look-up of a create
// that got no answer, and the receipt-number check).
std::optional<PenerimaanBf> cariTerimaBf(const QList<PenerimaanBf> &daftar, const QString &nomor,
                                         const QString &bookId = {});
// The notice of a create that got no answer in time: it is looked up before another is sent.
QString pesanTerimaBfTakPasti(const QString &nomor);
// The notice of that look-up when it could not be made: nothing is sent again.
QString pesanCekTerimaBfGagal(const QString &nomor, const QString &pesan);

// A percentage for display: "11" for 11.0, else the shortest decimals that read back as the
// same number with "," as the decimal mark ("11,5", "2,25").
QString angkaPersen(double x);
// An amount of rupiah with its sen: the nearest sen (halves away from zero), the whole rupiah by
// rupiah() and, unless the sen are 0, "," and two digits ("Rp 1.234,50", "Rp 0,07", "Rp 10").
// A negative amount is written as rupiah() writes one ("Rp -1.234,50").
QString rupiahDesimal(double x);

} // namespace lotwise
