#include "models/beranda.h"

#include <algorithm>
#include <limits>

namespace lotwise {

namespace {

// Kavera writes "0000-00-00" and old placeholder dates for bookings without one; a booking date
// before this day is read as none.
const QDate kAwalTanggal(1990, 1, 1);

std::optional<QDate> tanggalBooking(const BookingRingkas &b)
{
    if (!b.tanggal)
        return std::nullopt;
    const QDate d = b.tanggal->date();
    if (!d.isValid() || d < kAwalTanggal)
        return std::nullopt;
    return d;
}

} // namespace

bool bookingAktif(const BookingRingkas &b)
{
    return b.status && (b.status->nilai() == StatusBooking::booking || b.status->nilai() == StatusBooking::kontrak);
}

qint64 RingkasanBeranda::sisaBookingFee() const
{
    constexpr qint64 kMaks = std::numeric_limits<qint64>::max();
    qint64 jumlah = 0;
    for (const BookingRingkas &b : sisaBf) {
        // Only balances above 0 are in sisaBf; a sum that would pass the largest value stays there.
        if (b.sisaBookingFee <= 0)
            continue;
        if (jumlah > kMaks - b.sisaBookingFee)
            return kMaks;
        jumlah += b.sisaBookingFee;
    }
    return jumlah;
}

RingkasanBeranda RingkasanBeranda::dari(QList<BookingRingkas> baris, const QString &proyekId, const QDate &hariIni)
{
    baris.removeIf([&proyekId](const BookingRingkas &b) { return b.proyekId != proyekId; });

    // The date of each row is worked out once; the sort is stable so rows of one time keep the
    // answer's order.
    struct Urut {
        std::optional<QDateTime> waktu;
        qsizetype i;
    };
    QList<Urut> urut;
    urut.reserve(baris.size());
    for (qsizetype i = 0; i < baris.size(); ++i) {
        const BookingRingkas &b = baris.at(i);
        urut.append({tanggalBooking(b) ? b.tanggal : std::nullopt, i});
    }
    std::stable_sort(urut.begin(), urut.end(), [](const Urut &a, const Urut &b) {
        if (!a.waktu || !b.waktu)
            return a.waktu.has_value() && !b.waktu.has_value();
        return *a.waktu > *b.waktu;
    });

    RingkasanBeranda r;
    for (const Urut &u : std::as_const(urut)) {
        const BookingRingkas &b = baris.at(u.i);
        if (u.waktu) {
            const QDate d = u.waktu->date();
            if (d == hariIni)
                r.hariIni.append(b);
            if (d.year() == hariIni.year() && d.month() == hariIni.month())
                r.bulanIni.append(b);
        }
        if (bookingAktif(b)) {
            if (b.bookingFee > 0 && b.sisaBookingFee > 0)
                r.sisaBf.append(b);
            if (b.uangMuka > 0 && r.adaUm.size() < kMaksAdaUm)
                r.adaUm.append(b);
        }
        if (r.terbaru.size() < kTerbaru)
            r.terbaru.append(b);
    }
    return r;
}

QList<JadwalUm> jadwalUmDari(const BookingRingkas &booking, const QList<TerminDetail> &jadwal, const QDate &hariIni)
{
    const QDate awal = hariIni.addDays(-kJendelaUmHari);
    const QDate akhir = hariIni.addDays(kJendelaUmHari);
    QList<JadwalUm> hasil;
    int ke = 0;
    for (const TerminDetail &t : jadwal) {
        if (!t.jenis.toLower().contains(u"uang muka"))
            continue;
        ++ke;
        if (!t.tanggal)
            continue;
        const QDate tempo = t.tanggal->date();
        if (!tempo.isValid() || tempo < awal || tempo > akhir)
            continue;
        hasil.append(JadwalUm{booking, ke, tempo, t.subtotal >= 1 ? t.subtotal : t.nominal});
    }
    return hasil;
}

QDate awalSetahun(const QDate &hariIni)
{
    const int tahun = hariIni.year() - 1;
    // The same day and month a year back; a day the month lacks there (29 February) runs on
    // into the next month.
    return QDate(tahun, hariIni.month(), 1).addDays(hariIni.day() - 1);
}

} // namespace lotwise
