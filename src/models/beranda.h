#pragma once

// The home screen's day data of a project, as read from Kavera's bookings: the bookings summary
// and the down-payment instalments due around today. Pure rules, tested without a server; the
// fetching and the memo are services/beranda_data.

#include <QDate>
#include <QList>
#include <QString>

#include "models/booking.h"

namespace lotwise {

// The bookings summary of one project (every list newest first). A booking dated before 1990
// counts as having no date.
struct RingkasanBeranda {
    QList<BookingRingkas> hariIni;  // booked today
    QList<BookingRingkas> bulanIni; // booked in the current month of the current year
    QList<BookingRingkas> sisaBf;   // active, book_nom > 0 and book_nom_saldo > 0
    QList<BookingRingkas> adaUm;    // the first kMaksAdaUm active bookings with nom_total_um > 0
    QList<BookingRingkas> terbaru;  // the kTerbaru newest bookings

    static constexpr int kMaksAdaUm = 40;
    static constexpr int kTerbaru = 6;

    // The sum of the booking-fee balances of sisaBf; saturates at the largest qint64 instead
    // of wrapping.
    qint64 sisaBookingFee() const;

    // The summary of `baris` for the project `proyekId` on the day `hariIni`: rows of another
    // project are dropped; sorted by booking date, newest first, undated rows last.
    static RingkasanBeranda dari(QList<BookingRingkas> baris, const QString &proyekId, const QDate &hariIni);
};

// Active: the booking's status is booking or contract.
bool bookingAktif(const BookingRingkas &b);

// One down-payment instalment due.
struct JadwalUm {
    BookingRingkas booking;
    int ke = 0;         // its number among the booking's down payments, from 1
    QDate jatuhTempo;   // due date
    qint64 nominal = 0; // subtotal when at least 1, else nominal

    // The same instalment: of the same booking (by id), number, due date and amount.
    bool operator==(const JadwalUm &o) const
    {
        return booking.id == o.booking.id && ke == o.ke && jatuhTempo == o.jatuhTempo && nominal == o.nominal;
    }
};

// The window of due dates taken around today: from 7 days before to 7 days after, both ends in.
constexpr int kJendelaUmHari = 7;

// The down payments of one booking whose due date lies in the window around `hariIni`, in
// instalment order: instalments whose kind contains "uang muka" (any case) are numbered 1, 2, 3 …
// in schedule order, also those without a due date.
QList<JadwalUm> jadwalUmDari(const BookingRingkas &booking, const QList<TerminDetail> &jadwal, const QDate &hariIni);

// The start of the summary's one-year range: the same day and month a year earlier, normalised
// (29 February gives 1 March).
QDate awalSetahun(const QDate &hariIni);

} // namespace lotwise
