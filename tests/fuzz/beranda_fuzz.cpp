// The home summary and the down payments due: the booking rows of a fuzzed answer (its
// list_booking, or the elements of an array) go through the summary of a project, and each row's
// jadwal_pembayaran_cicilan through the down-payment window. The lists keep their bounds and
// order, the open booking-fee sum never wraps, every instalment found lies in the window.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/beranda.h"
#include "models/booking.h"

#include <limits>
#include <optional>

namespace {

namespace bj = boost::json;
using namespace lotwise;

const QDate kHariIni(2024, 2, 29);

// A booking date the summary reads (a date before 1990 is none).
std::optional<QDateTime> tanggal(const BookingRingkas &b)
{
    if (b.tanggal && b.tanggal->isValid() && b.tanggal->date() >= QDate(1990, 1, 1))
        return b.tanggal;
    return std::nullopt;
}

// Newest first, undated rows last.
bool urut(const QList<BookingRingkas> &l)
{
    for (qsizetype i = 1; i < l.size(); ++i) {
        const std::optional<QDateTime> a = tanggal(l.at(i - 1)), b = tanggal(l.at(i));
        if ((!a && b) || (a && b && *a < *b))
            return false;
    }
    return true;
}

void periksa(const QList<BookingRingkas> &daftar)
{
    const RingkasanBeranda r = RingkasanBeranda::dari(daftar, QStringLiteral("11"), kHariIni);
    LOTWISE_FUZZ_PASTI(r.adaUm.size() <= RingkasanBeranda::kMaksAdaUm);
    LOTWISE_FUZZ_PASTI(r.terbaru.size() <= RingkasanBeranda::kTerbaru);
    LOTWISE_FUZZ_PASTI(r.hariIni.size() <= r.bulanIni.size());
    for (const QList<BookingRingkas> *l : {&r.hariIni, &r.bulanIni, &r.sisaBf, &r.adaUm, &r.terbaru})
        for (const BookingRingkas &b : *l)
            LOTWISE_FUZZ_PASTI(b.proyekId == u"11");
    for (const BookingRingkas &b : r.sisaBf)
        LOTWISE_FUZZ_PASTI(bookingAktif(b) && b.bookingFee > 0 && b.sisaBookingFee > 0);
    for (const BookingRingkas &b : r.hariIni)
        LOTWISE_FUZZ_PASTI(b.tanggal && b.tanggal->date() == kHariIni);
    const qint64 sisa = r.sisaBookingFee();
    LOTWISE_FUZZ_PASTI(sisa >= 0 && sisa <= std::numeric_limits<qint64>::max());
    for (const QList<BookingRingkas> *l : {&r.hariIni, &r.bulanIni, &r.sisaBf, &r.adaUm, &r.terbaru})
        LOTWISE_FUZZ_PASTI(urut(*l));
}

void bacaObjek(const bj::object &o)
{
    QList<BookingRingkas> daftar;
    const Baris baris = Baris::dari(o);
    try {
        for (const Baris &b : kavera::barisDaftar(baris, QStringLiteral("list_booking"))) {
            daftar.append(BookingRingkas::fromJson(b.objek()));
            try {
                const BookingDetail d = BookingDetail::fromJson(b);
                int ke = 0;
                for (const JadwalUm &j : jadwalUmDari(daftar.last(), d.jadwalPembayaranCicilan, kHariIni)) {
                    LOTWISE_FUZZ_PASTI(j.ke > ke);
                    ke = j.ke;
                    LOTWISE_FUZZ_PASTI(qAbs(j.jatuhTempo.daysTo(kHariIni)) <= kJendelaUmHari);
                }
            } catch (const DataTidakValid &) {
            }
        }
    } catch (const DataTidakValid &) {
    }
    daftar.append(BookingRingkas::fromJson(o));
    periksa(daftar);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
