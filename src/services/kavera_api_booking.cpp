// Bookings and booking fees: the booking list and detail, the bookings ready for a contract,
// the receipts of booking fees, the booking-fee state of one booking, the income-tax options,
// the receiving accounts, the save of a received booking fee; and the booking saves (the next
// number, the check of a typed number, the unit's price list, create and update).
#include <QStringList>
#include <QTime>

#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/kontrak.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatas = 30;
constexpr int kBatasSimpan = 60;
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

// The new-booking save counts a status of false, "false" or 0 as a refusal; no status is a
// success.
bool statusMenolak(const bj::object &o)
{
    const bj::value *s = o.if_contains("status");
    if (!s)
        return false;
    if (s->is_bool())
        return !s->get_bool();
    if (s->is_string())
        return s->get_string() == "false";
    if (s->is_int64())
        return s->get_int64() == 0;
    if (s->is_uint64())
        return s->get_uint64() == 0;
    if (s->is_double())
        return s->get_double() == 0.0;
    return false;
}

// The text of a message value as it came (no mark-up removed); "" for null.
QString teksApaAdanya(const bj::value *v)
{
    if (!v || v->is_null())
        return QString();
    if (v->is_string())
        return json::q(v->get_string());
    return json::teksNilai(v).value_or(QString::fromStdString(bj::serialize(*v)));
}

// The answer of Booking/create: its own message rule, unlike the other saves. An answer with
// a message that reads as empty text falls back to the texts of a message-less answer, so a
// refusal never shows as a blank.
BookingResult hasilBookingBaru(const JawabanKavera &j)
{
    const std::optional<QByteArray> teks = j.teks ? j.teks : http::teksUtf8(j);
    const std::optional<bj::object> o = kavera::objekJawaban(teks);

    BookingResult r;
    r.ok = j.status >= 200 && j.status <= 299 && o && !statusMenolak(*o);
    if (o) {
        if (const bj::value *m = o->if_contains("message"); m && !m->is_null()) {
            QStringList bagian{teksApaAdanya(m), teksApaAdanya(o->if_contains("err_message"))};
            bagian.removeIf([](const QString &x) { return x.isEmpty(); });
            r.pesan = bagian.join(QStringLiteral(" — "));
        }
    }
    if (!r.pesan.isEmpty())
        return r;
    if (r.ok) {
        r.pesan = QStringLiteral("Berhasil disimpan.");
        return r;
    }
    const QString isi = teks ? QString::fromUtf8(http::rapikan(*teks)) : QString();
    if (!isi.isEmpty())
        r.pesan = QStringLiteral("Gagal (HTTP %1): ").arg(j.status) + isi.left(160);
    else
        r.pesan = QStringLiteral("Server error (HTTP %1) tanpa keterangan.").arg(j.status);
    return r;
}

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
        if (!e.message.contains(u"HTTP 500"))
            throw;
    }
    // The period read failed that way: read everything and cut it to the period here.
    FormBody semua = medanBooking(proyekId, QString(), QString(), false);
    const QList<Baris> rows = co_await _list(kPathBooking, std::move(semua), kKunciBooking, kBatasPanjang);
    const QDateTime awal(*dari, QTime(0, 0));
    const QDateTime akhir(sampai->addDays(1), QTime(0, 0));
    QList<BookingRingkas> hasil;
    for (const Baris &b : rows) {
        BookingRingkas r = BookingRingkas::fromJson(b.objek());
        if (r.tanggal && *r.tanggal >= awal && *r.tanggal < akhir)
            hasil.append(std::move(r));
    }
    co_return hasil;
}

namespace {

BookingDetail detailDari(const Baris &objek)
{
    const QList<Baris> rows = kavera::barisDaftar(objek, QStringLiteral("booking"));
    if (rows.isEmpty())
        throw ApiException(QStringLiteral("Booking tidak ditemukan."));
    return BookingDetail::fromJson(rows.first());
}

} // namespace

QCoro::Task<BookingDetail> KaveraApi::fetchBookingDetail(QString bookId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("book_id"), bookId}};
    const Baris objek = co_await _json(QStringLiteral("Booking/getById"), std::move(medan), kBatas, true);
    co_return detailDari(objek);
}

QCoro::Task<BookingDetail> KaveraApi::fetchBookingDetailSegar(QString bookId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("book_id"), bookId}};
    QCoro::Task<Baris> t = _json(QStringLiteral("Booking/getById"), std::move(medan), kBatas, false);
    const Baris objek = co_await std::move(t);
    co_return detailDari(objek);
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
    if (!data || !data->is_object())
        throw ApiException(QStringLiteral("Rincian booking fee tidak ditemukan."));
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

QCoro::Task<BookingResult> KaveraApi::createPenerimaanBf(FormBody body, QString deskripsi, int timeout)
{
    const auto jaga = _jaga();
    const QString nomor = body[QStringLiteral("trmb_no")];
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        QCoro::Task<JawabanKavera> t = _post(QStringLiteral("Terima_booking_fee/create"), std::move(body), timeout);
        j = co_await std::move(t);
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing or unreadable answer says nothing of the outcome:
        // Kavera may hold the receipt under its voucher number, and a new try with a fresh
        // number would receive the fee twice.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, pesanTerimaBfTakPasti(nomor)};
        r.takPasti = true;
        co_return r;
    }
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    const BookingResult hasil = _hasilSimpan(*j);
    if (hasil.ok) {
        QStringList bagian;
        if (!deskripsi.isEmpty())
            bagian << deskripsi;
        bagian << QStringLiteral("Bukti ") + nomor;
        _log(QStringLiteral("penerimaan_bf"), bagian.join(QStringLiteral(" · ")));
    }
    co_return hasil;
}

QCoro::Task<QList<BookingSiapKontrak>> KaveraApi::fetchBookingSiapKontrak(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("sumber"), QStringLiteral("5006")},
                   {QStringLiteral("status"), QStringLiteral("0")},
                   {QStringLiteral("nomor"), QString()},
                   {QStringLiteral("cust"), QString()},
                   {QStringLiteral("unit"), QString()}};
    const QList<Baris> rows = co_await _listBolehKosong(QStringLiteral("Ctrl_11800_list/list_booking"),
                                                        std::move(medan), QStringLiteral("daftarbooking"), kBatas);
    QList<BookingSiapKontrak> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(BookingSiapKontrak(b));
    co_return hasil;
}

// ---- Booking saves

QCoro::Task<QString> KaveraApi::fetchNomorBooking(QString proyekId, QDate tanggal)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("mrk_id"), QStringLiteral("0")},
                   {QStringLiteral("book_tgl"), ymd(tanggal)},
                   {QStringLiteral("prop_id"), QStringLiteral("0")}};
    const Baris objek = co_await _json(QStringLiteral("Booking/getBooking_nomor"), std::move(medan), kBatas, false);
    const QString nomor = baca::s(objek.nilai("new_book_nomor"));
    if (nomor.isEmpty())
        throw ApiException(QStringLiteral("Nomor booking kosong."));
    co_return nomor;
}

QCoro::Task<bool> KaveraApi::nomorBookingDipakai(QString proyekId, QString nomor)
{
    QCoro::Task<std::optional<BookingRingkas>> t = cariBookingNomor(std::move(proyekId), std::move(nomor));
    const std::optional<BookingRingkas> ada = co_await std::move(t);
    co_return ada.has_value();
}

QCoro::Task<std::optional<BookingRingkas>> KaveraApi::cariBookingNomor(QString proyekId, QString nomor)
{
    const auto jaga = _jaga();
    FormBody medan = medanBooking(proyekId, QString(), QString(), false);
    medan.set(QStringLiteral("book_no"), nomor);
    QList<Baris> rows;
    try {
        // A fresh read: an answer from the cache could clear a number taken since.
        rows = co_await _list(kPathBooking, std::move(medan), kKunciBooking, kBatasSimpan, false);
    } catch (const DataTidakValid &e) {
        throw ApiException(e.message);
    }
    const QString cari = nomor.trimmed().toUpper();
    for (const Baris &b : rows)
        if (baca::s(b.nilai("book_no")).toUpper() == cari)
            co_return BookingRingkas::fromJson(b.objek());
    co_return std::nullopt;
}

QCoro::Task<HargaUnit> KaveraApi::fetchHargaUnit(QString caraBayarId, QString proyekId, QString unitId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prjid"), proyekId},
                   {QStringLiteral("propid"), unitId},
                   {QStringLiteral("consid"), caraBayarId}};
    const Baris objek = co_await _json(QStringLiteral("Ctrl_11000_master/hargaunit"), std::move(medan), kBatas, true);
    const QList<Baris> rows = kavera::barisDaftar(objek, QStringLiteral("harga"));
    if (rows.isEmpty())
        throw ApiException(QStringLiteral("Harga unit tidak ditemukan."));
    co_return HargaUnit::fromJson(rows.first().objek());
}

QCoro::Task<BookingResult> KaveraApi::createBooking(FormBody fields)
{
    const auto jaga = _jaga();
    QStringList bagian{QStringLiteral("Booking ") + fields[QStringLiteral("book_no")]};
    for (const char *kunci : {"cus_nm", "sprop_blok"}) {
        const QString v = fields[QString::fromLatin1(kunci)];
        if (!v.isEmpty())
            bagian << v;
    }
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        QCoro::Task<JawabanKavera> t =
            _kirimLangsungAtauGagal(QStringLiteral("Booking/create"), std::move(fields), {}, false, kBatasSimpan);
        j = co_await std::move(t);
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing answer says nothing of the outcome: Kavera may hold
        // the booking under its number, and sending the sale again would be refused or, on
        // another unit, sell twice.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, kavera::bookingTakPasti};
        r.takPasti = true;
        co_return r;
    }
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    BookingResult hasil = hasilBookingBaru(*j);
    hasil.sesiBerakhir = !hasil.ok && sesiDitolak(*j);
    if (hasil.ok)
        _log(QStringLiteral("penjualan"), bagian.join(QStringLiteral(" · ")));
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::updateBooking(FormBody fields, QString detail)
{
    const auto jaga = _jaga();
    QString teks = QStringLiteral("Booking ") + fields[QStringLiteral("book_no")];
    if (!detail.isEmpty())
        teks += QStringLiteral(" · ") + detail;
    const std::optional<QString> proyek = fields.value(QStringLiteral("prj_id"));
    BookingResult hasil =
        co_await _simpanLangsung(QStringLiteral("Booking/update"), std::move(fields), {}, true, kBatasSimpan);
    if (hasil.ok)
        _log(QStringLiteral("ubah_penjualan"), teks, proyek);
    co_return hasil;
}

} // namespace lotwise
