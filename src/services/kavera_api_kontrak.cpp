// Contracts: the contract list of a project (whole or for a period), one contract with its
// schedule, the number of a new contract and the create of a contract from a booking.
#include "models/kontrak.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

namespace {

constexpr int kBatas = 30;
constexpr int kBatasSimpan = 60;
constexpr int kBatasPanjang = 90;
constexpr int kBatasSemua = 120;

const QString kPathDaftar = QStringLiteral("Kontrak/getAll");
const QString kKunciDaftar = QStringLiteral("list_data");

// The filter of the contract list, in the order Kavera takes it.
FormBody medanKontrak(const QString &proyekId, const std::optional<QDate> &dari, const std::optional<QDate> &sampai,
                      const QString &blok)
{
    const bool periode = dari && sampai;
    return FormBody{{QStringLiteral("prj_id"), proyekId},
                    {QStringLiteral("arkon_no"), QString()},
                    {QStringLiteral("is_periode"), periode ? QStringLiteral("1") : QString()},
                    {QStringLiteral("tanggal_awal"), periode ? ymd(*dari) : QString()},
                    {QStringLiteral("tanggal_akhir"), periode ? ymd(*sampai) : QString()},
                    {QStringLiteral("cus_nm"), QString()},
                    {QStringLiteral("mrk_nm"), QString()},
                    {QStringLiteral("sprop_blok"), blok},
                    {QStringLiteral("sprop_cluster"), QString()},
                    {QStringLiteral("arkon_cr_byr"), QString()},
                    {QStringLiteral("arkon_status"), QString()},
                    {QStringLiteral("arkon_va"), QString()},
                    {QStringLiteral("arkon_id"), QString()},
                    {QStringLiteral("cus_sumber_id"), QString()},
                    {QStringLiteral("spjns_id"), QString()},
                    {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
}

} // namespace

QCoro::Task<QList<Baris>> KaveraApi::_kontrakSemua(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan = medanKontrak(proyekId, std::nullopt, std::nullopt, QString());
    QCoro::Task<QList<Baris>> t = _list(kPathDaftar, std::move(medan), kKunciDaftar, kBatasSemua);
    co_return co_await t;
}

QCoro::Task<QList<KontrakRingkas>> KaveraApi::fetchKontrak(QString proyekId, std::optional<QDate> dari,
                                                           std::optional<QDate> sampai, QString blok)
{
    const auto jaga = _jaga();
    FormBody medan = medanKontrak(proyekId, dari, sampai, blok);
    QCoro::Task<QList<Baris>> t = _listBolehKosong(kPathDaftar, std::move(medan), kKunciDaftar, kBatasPanjang);
    const QList<Baris> rows = co_await t;
    QList<KontrakRingkas> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(KontrakRingkas(b));
    co_return hasil;
}

QCoro::Task<KontrakDetail> KaveraApi::fetchKontrakDetail(QString kontrakId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("arkon_id"), kontrakId}};
    QCoro::Task<Baris> t = _json(QStringLiteral("Kontrak/getById"), std::move(medan), kBatas, true);
    const Baris objek = co_await t;
    const boost::json::value *v = objek.nilai("kontrak");
    if (v && v->is_array())
        v = v->get_array().empty() ? nullptr : &v->get_array().front();
    if (!v || !v->is_object())
        throw ApiException(QStringLiteral("Kontrak tidak ditemukan."));
    co_return KontrakDetail::fromJson(Baris(objek.bagikan(), &v->get_object()));
}

QCoro::Task<QString> KaveraApi::fetchNomorKontrak(QString unitId, QString proyekId, QDate tanggal)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("arkon_tgl"), ymd(tanggal)},
                   {QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("mrk_id"), QString()},
                   {QStringLiteral("prop_id"), unitId}};
    QCoro::Task<Baris> t = _json(QStringLiteral("Kontrak/getKontrak_nomor"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    co_return baca::s(objek.nilai("new_kontrak_nomor"));
}

QCoro::Task<BookingResult> KaveraApi::createKontrak(FormBody body)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _createKontrak(std::move(body), kBatasSimpan);
    co_return co_await t;
}

QCoro::Task<BookingResult> KaveraApi::_createKontrak(FormBody body, int timeout)
{
    const auto jaga = _jaga();
    const QString detail = QStringLiteral("Kontrak ") + body[QStringLiteral("arkon_no")] +
                           QStringLiteral(" · booking ") + body[QStringLiteral("book_no")];
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        QCoro::Task<JawabanKavera> t = _post(QStringLiteral("Kontrak/create"), std::move(body), timeout);
        j = co_await t;
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing or unreadable answer says nothing of the outcome:
        // Kavera may hold the contract already.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, kavera::kontrakTakPasti};
        r.takPasti = true;
        co_return r;
    }
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    BookingResult hasil = _hasilSimpan(*j, QStringLiteral("Kontrak berhasil dibuat."));
    if (hasil.ok)
        _log(QStringLiteral("kontrak"), detail);
    co_return hasil;
}

} // namespace lotwise
