// Bookings and booking fees: the booking list and detail, the receipts of booking fees, the
// booking-fee state of one booking, the income-tax options, the receiving accounts, and the
// save of a received booking fee.
#include <QStringList>
#include <QTime>

#include "models/booking.h"
#include "models/booking_fee.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatas = 30;
constexpr int kBatasPanjang = 90;

template <typename T> QList<T> bacaSemua(const QList<Baris> &rows)
{
    QList<T> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(T::fromJson(b.objek()));
    return hasil;
}

FormBody medanBooking(const QString &proyekId, const QString &dari, const QString &sampai, bool periode)
{
    return FormBody{{QStringLiteral("prj_id"), proyekId},
                    {QStringLiteral("book_no"), QString()},
                    {QStringLiteral("is_periode"), periode ? QStringLiteral("1") : QStringLiteral("0")},
                    {QStringLiteral("tanggal_awal"), dari},
                    {QStringLiteral("tanggal_akhir"), sampai},
                    {QStringLiteral("cus_nm"), QString()},
                    {QStringLiteral("mrk_nm"), QString()},
                    {QStringLiteral("sprop_blok"), QString()},
                    {QStringLiteral("sprop_cluster"), QString()},
                    {QStringLiteral("cr_byr"), QString()},
                    {QStringLiteral("book_cancel"), QString()},
                    {QStringLiteral("book_va"), QString()},
                    {QStringLiteral("book_id"), QString()},
                    {QStringLiteral("res_no_reff"), QString()},
                    {QStringLiteral("subkategori_id"), QString()},
                    {QStringLiteral("tag"), QString()},
                    {QStringLiteral("cus_sumber_id"), QString()},
                    {QStringLiteral("spjns_id"), QString()},
                    {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
}

const QString kPathBooking = QStringLiteral("Booking/getAll");
const QString kKunciBooking = QStringLiteral("list_booking");

} // namespace

Pph Pph::fromJson(const bj::object &o)
{
    Pph p;
    p.id = baca::s(o.if_contains("pph_id"));
    p.nama = baca::s(o.if_contains("pph_nm"));
    p.persen = baca::d(o.if_contains("pph_nom"));
    return p;
}

QCoro::Task<QList<BookingRingkas>> KaveraApi::fetchBooking(QString proyekId, std::optional<QDate> dari,
                                                           std::optional<QDate> sampai)
{
    const auto jaga = _jaga();
    if (!dari || !sampai) {
        FormBody medan = medanBooking(proyekId, QString(), QString(), false);
        const QList<Baris> rows = co_await _list(kPathBooking, std::move(medan), kKunciBooking, kBatasPanjang);
        co_return bacaSemua<BookingRingkas>(rows);
    }

    try {
        FormBody medan = medanBooking(proyekId, ymd(*dari), ymd(*sampai), true);
        const QList<Baris> rows = co_await _list(kPathBooking, std::move(medan), kKunciBooking, kBatasPanjang);
        co_return bacaSemua<BookingRingkas>(rows);
    } catch (const ApiException &e) {
        // Kavera breaks on some period queries with an undecodable page and status 500.
        if (!e.message.contains(u"HTTP 500")) throw;
    }
    // The period read failed that way: read everything and cut it to the period here.
    FormBody semua = medanBooking(proyekId, QString(), QString(), false);
    const QList<Baris> rows = co_await _list(kPathBooking, std::move(semua), kKunciBooking, kBatasPanjang);
    const QDateTime awal(*dari, QTime(0, 0));
    const QDateTime akhir(sampai->addDays(1), QTime(0, 0));
    QList<BookingRingkas> hasil;
    for (const Baris &b : rows) {
        BookingRingkas r = BookingRingkas::fromJson(b.objek());
        if (r.tanggal && *r.tanggal >= awal && *r.tanggal < akhir) hasil.append(std::move(r));
    }
    co_return hasil;
}

QCoro::Task<BookingDetail> KaveraApi::fetchBookingDetail(QString bookId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("book_id"), bookId}};
    const Baris objek = co_await _json(QStringLiteral("Booking/getById"), std::move(medan), kBatas, true);
    const QList<Baris> rows = kavera::barisDaftar(objek, QStringLiteral("booking"));
    if (rows.isEmpty()) throw ApiException(QStringLiteral("Booking tidak ditemukan."));
    co_return BookingDetail::fromJson(rows.first());
}

QCoro::Task<QList<PenerimaanBf>> KaveraApi::fetchPenerimaanBf(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Terima_booking_fee/getAll"), std::move(medan),
                                             QStringLiteral("list_data"), kBatasPanjang);
    co_return bacaSemua<PenerimaanBf>(rows);
}

QCoro::Task<DetailBookingFee> KaveraApi::fetchDetailBookingFee(QString bookId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("book_id"), bookId}};
    const Baris objek =
        co_await _json(QStringLiteral("Terima_booking_fee/get_booking_detail"), std::move(medan), kBatas, false);
    const bj::value *data = objek.nilai("data");
    if (!data || !data->is_object()) throw ApiException(QStringLiteral("Rincian booking fee tidak ditemukan."));
    co_return DetailBookingFee(Baris(objek.bagikan(), &data->get_object()));
}

QCoro::Task<QList<Pph>> KaveraApi::fetchPph()
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("menu_id"), QStringLiteral("711")}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_pph"), std::move(medan),
                                             QStringLiteral("daftarPPH"), kBatas);
    co_return bacaSemua<Pph>(rows);
}

QCoro::Task<QList<Rekening>> KaveraApi::fetchRekening()
{
    const auto jaga = _jaga();
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_rekening"), FormBody(),
                                             QStringLiteral("daftarrekening"), kBatas);
    co_return bacaSemua<Rekening>(rows);
}

QCoro::Task<BookingResult> KaveraApi::createPenerimaanBf(FormBody body, QString deskripsi)
{
    const auto jaga = _jaga();
    const QString nomor = body[QStringLiteral("trmb_no")];
    const BookingResult hasil = co_await _simpan(QStringLiteral("Terima_booking_fee/create"), std::move(body));
    if (hasil.ok) {
        QStringList bagian;
        if (!deskripsi.isEmpty()) bagian << deskripsi;
        bagian << QStringLiteral("Bukti ") + nomor;
        _log(QStringLiteral("penerimaan_bf"), bagian.join(QStringLiteral(" · ")));
    }
    co_return hasil;
}

} // namespace lotwise
