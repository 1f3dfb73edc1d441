// A sale built from Kavera's rows: the first object of the input is a booking row (as
// Booking/getById gives it), every further object a price-list row applied to it. The sale's
// totals, schedule, deposit schedule, checks and bodies are worked out after each step, and
// the same is done for a new sale of the booking's unit.

#include "fuzz_umum.h"

#include "models/booking.h"
#include "models/master.h"
#include "models/penjualan.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void hitung(PenjualanInput &p)
{
    (void)p.total();
    (void)p.subtotal();
    (void)p.nomPpn();
    (void)p.totalUm();
    (void)p.sisaUm();
    (void)p.sisaAngsuran();
    (void)p.sisaBayar();
    (void)p.totalTitipan();
    (void)p.jadwal();
    (void)p.jadwalTitipan();
    (void)p.masalah();
    (void)p.toBookingFields(QStringLiteral("KRS"));
    (void)p.toUpdateFields(QStringLiteral("KRS"));
    (void)p.toJson();
    p.hitungUlangPersen();
    p.ubahManual();
    (void)p.jadwal();
    p.kembaliOtomatis();
}

const QList<JenisTitipan> kJenis{
    JenisTitipan{QStringLiteral("3"), QStringLiteral("Listrik PLN"), QStringLiteral("PLN")},
    JenisTitipan{QStringLiteral("9"), QStringLiteral("Biaya Notaris"), QStringLiteral("uang_titipan_notaris")}};

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A booking with its price lists is a few kilobytes; the schedule grows with the rows.
    if (size > 16 * 1024)
        return -1;
    const std::optional<bj::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (!v || !v->is_array())
        return 0;
    QList<bj::object> rows;
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            rows.append(e.get_object());
    if (rows.isEmpty() || rows.size() > 8)
        return 0;

    const Proyek proyek = Proyek::fromJson(rows.front());
    CaraBayar cara;
    BookingDetail booking;
    try {
        cara = CaraBayar::fromJson(rows.front());
        booking = BookingDetail::fromJson(rows.front());
    } catch (const DataTidakValid &) {
        return 0;
    }
    PenjualanInput p = PenjualanInput::dariBooking(booking, cara, kJenis, proyek);
    PenjualanInput baru(QDate(2024, 2, 1));
    baru.gantiProyek(proyek);
    baru.pilihUnit(Unit::fromJson(rows.front()));
    baru.caraBayar = cara;
    hitung(p);
    hitung(baru);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        HargaUnit harga;
        try {
            harga = HargaUnit::fromJson(rows[i]);
        } catch (const DataTidakValid &) {
            continue;
        }
        p.terapkanHarga(harga, kJenis);
        baru.terapkanHarga(harga, kJenis);
        p.diskonDariPersen();
        p.umDariPersen();
        hitung(p);
        hitung(baru);
    }
    return 0;
}
