// Cancellations: the cancellation list of a project (for the cancellation screen and for the
// monthly recap), one cancellation by id, the categories, the number of a new cancellation,
// what may be cancelled with the money received for it, and the save.
#include "models/pembatalan.h"
#include "services/kavera_api.h"
#include "utils/format.h"

#include <algorithm>
#include <exception>

namespace lotwise {

namespace {

// Three limits by size of the read: single records, numbers and categories take 30, the recap list
// 60, and the list for the screen and the bookings 90.
constexpr int kBatas = 30;
constexpr int kBatasRekap = 60;
constexpr int kBatasPanjang = 90;

const QString kAkar = QStringLiteral("v7/Pembatalan_penjualan/");
const QString kKunciDaftar = QStringLiteral("list_pembatalan");

// The filter fields that both list reads start with, in the order Kavera takes them.
FormBody medanDaftar(const QString &proyekId, const QString &awal, const QString &akhir)
{
    // is_periode stays "0" for both callers. The date fields are sent even when empty, as
    // fetchDaftarPembatalan does, and the remaining filters are blank, so only the project and the
    // dates differ between calls.
    return FormBody{{QStringLiteral("prj_id"), proyekId},      {QStringLiteral("is_periode"), QStringLiteral("0")},
                    {QStringLiteral("tanggal_awal"), awal},    {QStringLiteral("tanggal_akhir"), akhir},
                    {QStringLiteral("uc_no"), QString()},      {QStringLiteral("cus_nm"), QString()},
                    {QStringLiteral("sprop_blok"), QString()}, {QStringLiteral("tran_jns"), QString()}};
}

// A value compared as the text it came as (not trimmed), `tanpa` when the key is missing or
// null.
QString teksAtau(const Baris &b, std::string_view kunci, const QString &tanpa)
{
    // An empty text is a value and is returned as such: with tanpa "0", a missing key gives "0"
    // but "" gives "". The untrimmed comparison also means that " 0" is not "0".
    const boost::json::value *v = b.nilai(kunci);
    return v && !v->is_null() ? baca::sMentah(v) : tanpa;
}

// A contract that may still be cancelled: active, not moved to another contract, its credit
// not signed.
bool kontrakBolehBatal(const Baris &b)
{
    // The fallbacks differ on purpose of the test: without arkon_status the contract is refused,
    // without new_arkon_id it counts as not moved, and without isAkad as not signed. So a row with
    // just arkon_status "0" passes, while the same row with new_arkon_id "57" does not.
    return teksAtau(b, "arkon_status", QString()) == u"0" && teksAtau(b, "new_arkon_id", QStringLiteral("0")) == u"0" &&
           teksAtau(b, "isAkad", QString()) != u"1";
}

} // namespace

// Reads the cancellations of a project for the screen, newest first. The date filters are empty,
// and the sorting is done here after the read.
QCoro::Task<QList<PembatalanPenjualan>> KaveraApi::fetchDaftarPembatalan(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan = medanDaftar(proyekId, QString(), QString());
    medan.set(QStringLiteral("page"), QStringLiteral("1"));
    medan.set(QStringLiteral("limit"), QStringLiteral("20"));
    medan.set(QStringLiteral("search"), QString());
    medan.set(QStringLiteral("paginate"), QStringLiteral("false"));
    medan.set(QStringLiteral("orderby"), QString());
    medan.set(QStringLiteral("isHttpStatus"), QStringLiteral("true"));
    QCoro::Task<QList<Baris>> t =
        _listBolehKosong(kAkar + QStringLiteral("getAll"), std::move(medan), kKunciDaftar, kBatasPanjang);
    const QList<Baris> rows = co_await t;

    // Each date is read once; the undated rows go after every dated one.
    struct Urut {
        std::optional<QDateTime> tanggal;
        PembatalanPenjualan p;
    };
    // The date is kept beside its record during the sort, so the comparison does not have to read
    // it from the record again and again.
    std::vector<Urut> urut;
    urut.reserve(std::size_t(rows.size()));
    for (const Baris &b : rows) {
        PembatalanPenjualan p(b);
        // The order inside the braces matters: a braced list is evaluated from left to right, so
        // the date is read from p before p is moved away.
        urut.push_back({p.t("uc_tgl"), std::move(p)});
    }
    std::stable_sort(urut.begin(), urut.end(), [](const Urut &a, const Urut &b) {
        // With a date missing on either side, a goes first only if it alone has one. Two undated
        // rows compare as equal in both directions, which a valid ordering needs, and the stable
        // sort then leaves them in answer order.
        if (!a.tanggal || !b.tanggal)
            return a.tanggal.has_value() && !b.tanggal.has_value();
        return *a.tanggal > *b.tanggal;
    });
    QList<PembatalanPenjualan> hasil;
    hasil.reserve(rows.size());
    for (Urut &u : urut)
        hasil.append(std::move(u.p));
    co_return hasil;
}

// The read for the recap: the same path and key as fetchDaftarPembatalan, but with a wide date
// range, without the paging fields, and with rows in answer order as the Pembatalan type.
QCoro::Task<QList<Pembatalan>> KaveraApi::fetchPembatalan(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan = medanDaftar(proyekId, QStringLiteral("2000-01-01"), QStringLiteral("2100-12-31"));
    medan.set(QStringLiteral("isHttpStatus"), QStringLiteral("true"));
    QCoro::Task<QList<Baris>> t =
        _listBolehKosong(kAkar + QStringLiteral("getAll"), std::move(medan), kKunciDaftar, kBatasRekap);
    const QList<Baris> rows = co_await t;
    QList<Pembatalan> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(Pembatalan(b));
    co_return hasil;
}

QCoro::Task<PembatalanPenjualan> KaveraApi::fetchPembatalanById(QString ucId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("uc_id"), ucId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("getBy_id"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    const boost::json::value *v = objek.nilai("pembatalan");
    // A missing or null value and any other value that is not an object are all reported as not
    // found, so the model is never built from them.
    if (!v || !v->is_object())
        throw ApiException(QStringLiteral("Data pembatalan tidak ditemukan."));
    co_return PembatalanPenjualan(Baris::dari(v->get_object()));
}

QCoro::Task<QStringList> KaveraApi::fetchKategoriBatal()
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("kategori"), QString()}};
    QCoro::Task<QList<Baris>> t = _list(kAkar + QStringLiteral("get_kategori_pembatalan"), std::move(medan),
                                        QStringLiteral("kategori_pembatal"), kBatas);
    const QList<Baris> rows = co_await t;
    QStringList hasil;
    for (const Baris &b : rows) {
        // Categories come as rows of which only the text uc_ket is used; a row with a blank one
        // would give an empty choice and is skipped.
        const QString ket = baca::s(b, "uc_ket");
        if (!ket.isEmpty())
            hasil.append(ket);
    }
    co_return hasil;
}

// The number depends on the project and the date, so it has to be read again when either changes.
// It is returned without a test for blank, unlike fetchNomorTitipan, which throws.
QCoro::Task<QString> KaveraApi::fetchNomorBatal(QString proyekId, QDate tanggal)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("uc_tgl"), ymd(tanggal)}, {QStringLiteral("prj_id"), proyekId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("get_nomor_pembatalan"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    co_return baca::s(objek.nilai("nomor_pembatalan"));
}

QCoro::Task<DetailBatal> KaveraApi::fetchDetailBatal(CalonBatal calon)
{
    const auto jaga = _jaga();
    // The sale is named by exactly one id: jenis "K" sends arkon_id and leaves book_id empty, and
    // any other jenis does the reverse. Both keys are always sent.
    const bool kontrak = calon.jenis == u"K";
    FormBody medan{{QStringLiteral("book_id"), kontrak ? QString() : calon.bookId},
                   {QStringLiteral("arkon_id"), kontrak ? calon.arkonId : QString()}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("get_detail_penjualan"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    const boost::json::value *v = objek.nilai("detail_penjualan");
    if (!v || !v->is_object())
        throw ApiException(QStringLiteral("Rincian penjualan tidak ditemukan."));
    co_return DetailBatal(Baris::dari(v->get_object()));
}

// Collects what may be cancelled: bookings first, then contracts. The bookings are taken as the
// request returns them, while the contracts come unfiltered from _kontrakSemua and are sifted
// here.
QCoro::Task<QList<CalonBatal>> KaveraApi::fetchCalonBatal(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("sumber"), QStringLiteral("5011")},
                   {QStringLiteral("status"), QStringLiteral("0")},
                   {QStringLiteral("nomor"), QString()},
                   {QStringLiteral("cust"), QString()},
                   {QStringLiteral("unit"), QString()}};
    // Both reads start here and run together; each is awaited to its end, so that neither is
    // left running when the other fails.
    QCoro::Task<QList<Baris>> bacaBooking =
        _listBolehKosong(QStringLiteral("Ctrl_11800_list/list_booking"), std::move(medan),
                         QStringLiteral("daftarbooking"), kBatasPanjang);
    QCoro::Task<QList<Baris>> bacaKontrak = _kontrakSemua(proyekId);
    QList<Baris> booking;
    QList<Baris> kontrak;
    // The first failure is kept here because co_await is not allowed in a catch block, so the
    // second read can only be awaited after the handler has ended.
    std::exception_ptr galat;
    try {
        booking = co_await bacaBooking;
    } catch (...) {
        galat = std::current_exception();
    }
    try {
        kontrak = co_await bacaKontrak;
    } catch (...) {
        // If both reads fail, the caller sees the error of the bookings; that of the contracts is
        // dropped.
        if (!galat)
            galat = std::current_exception();
    }
    // A single failed read fails the whole call, so a list that lacks all bookings or all
    // contracts is never passed off as complete.
    if (galat)
        std::rethrow_exception(galat);

    QList<CalonBatal> hasil;
    // An upper bound, since some contracts may be refused below.
    hasil.reserve(booking.size() + kontrak.size());
    for (const Baris &b : booking)
        hasil.append(CalonBatal::booking(b));
    for (const Baris &b : kontrak)
        if (kontrakBolehBatal(b))
            hasil.append(CalonBatal::kontrak(b));
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::simpanPembatalan(FormBody body, QString detail)
{
    const auto jaga = _jaga();
    // A filled uc_id makes this a change of an existing cancellation; an empty one creates a new
    // one. This and the project id are read before body is moved into the save, as they are needed
    // again for the log.
    const bool ubah = !body[QStringLiteral("uc_id")].isEmpty();
    const QString proyek = body[QStringLiteral("prj_id")];
    QCoro::Task<BookingResult> t =
        _simpan(kAkar + (ubah ? QStringLiteral("update") : QStringLiteral("create")), std::move(body));
    const BookingResult hasil = co_await t;
    // Only a successful save is logged, under a name that tells a change from a new cancellation.
    if (hasil.ok)
        _log(ubah ? QStringLiteral("ubah_pembatalan") : QStringLiteral("pembatalan"), detail, proyek);
    co_return hasil;
}

} // namespace lotwise
