// Mortgage files: the files of a project with their steps, the approval results, the units of
// the signing views, the mortgage banks, and the saves of a step, of a signing and of a
// contract's bank.
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "services/http.h"
#include "services/kavera_api.h"

#include <algorithm>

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
        hasil.append(T::fromJson(b));
    return hasil;
}

// The contract of a Kontrak/getById answer: the object under "kontrak", or the first element
// when it is a list.
std::optional<Baris> kontrakDari(const Baris &objek)
{
    const bj::value *v = objek.nilai("kontrak");
    if (v && v->is_array())
        v = v->get_array().empty() ? nullptr : &v->get_array().front();
    if (!v || !v->is_object())
        return std::nullopt;
    return Baris(objek.bagikan(), &v->get_object());
}

} // namespace

QCoro::Task<QList<Baris>> KaveraApi::_listLonggar(QString path, FormBody fields, QString key, int timeout)
{
    const auto jaga = _jaga();
    Baris objek;
    try {
        objek = co_await _json(std::move(path), std::move(fields), timeout, true);
    } catch (const ApiException &e) {
        if (e.message.toLower().contains(u"tidak ditemukan"))
            co_return QList<Baris>();
        throw;
    }
    const bj::value *v = objek.nilai(key.toStdString());
    if (!v || v->is_null())
        co_return QList<Baris>();
    if (!v->is_array())
        throw ApiException(QStringLiteral("Data \"%1\" dari server bukan daftar.").arg(key));
    QList<Baris> rows;
    rows.reserve(qsizetype(v->get_array().size()));
    for (const bj::value &row : v->get_array())
        if (row.is_object())
            rows.append(Baris(objek.bagikan(), &row.get_object()));
    co_return rows;
}

QCoro::Task<QList<ProsesKpr>> KaveraApi::fetchProsesKpr(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("bnk_id"), QStringLiteral("0")},
                   {QStringLiteral("sprop_cluster"), QString()},
                   {QStringLiteral("sprop_type"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("is_periode_booking"), QStringLiteral("1")},
                   {QStringLiteral("tanggal_awal_booking"), QString()},
                   {QStringLiteral("tanggal_akhir_booking"), QString()},
                   {QStringLiteral("arkon_no"), QString()},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("mark_nm"), QString()},
                   {QStringLiteral("status_akad"), QString()},
                   {QStringLiteral("pkp_id"), QString()},
                   {QStringLiteral("status_proses"), QString()},
                   {QStringLiteral("status_approve"), QString()},
                   {QStringLiteral("is_periode_proses"), QString()},
                   {QStringLiteral("tanggal_awal_proses"), QString()},
                   {QStringLiteral("tanggal_akhir_proses"), QString()},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t =
        _listLonggar(QStringLiteral("Proses_kpr/getAll"), std::move(medan), QStringLiteral("list_data"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    QList<ProsesKpr> hasil;
    hasil.reserve(rows.size());
    // A file whose steps are no list is still a file: it reads as one without steps, so it
    // stays in the list, the tiles and the follow-up groups.
    for (const Baris &b : rows)
        hasil.append(ProsesKpr(b));
    co_return hasil;
}

QCoro::Task<QList<OpsiStatus>> KaveraApi::fetchStatusApprove()
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t =
        _listLonggar(QStringLiteral("Proses_kpr/get_status_approve"), FormBody(), QStringLiteral("list_data"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return bacaSemua<OpsiStatus>(rows);
}

QCoro::Task<QList<AkadUnit>> KaveraApi::fetchAkadKredit(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("status_akad"), QStringLiteral("2")},
                   {QStringLiteral("is_periode_akad"), QString()},
                   {QStringLiteral("tanggal_akad_awal"), QString()},
                   {QStringLiteral("tanggal_akad_akhir"), QString()},
                   {QStringLiteral("status_sp3k"), QStringLiteral("2")},
                   {QStringLiteral("is_periode_sp3k"), QString()},
                   {QStringLiteral("tanggal_sp3k_awal"), QString()},
                   {QStringLiteral("tanggal_sp3k_akhir"), QString()},
                   {QStringLiteral("status_jual"), QStringLiteral("1")},
                   {QStringLiteral("is_periode_jual"), QString()},
                   {QStringLiteral("tanggal_jual_awal"), QString()},
                   {QStringLiteral("tanggal_jual_akhir"), QString()},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("pjns_id"), QString()},
                   {QStringLiteral("sprop_type"), QString()},
                   {QStringLiteral("sprop_cluster"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("mrk_nm"), QString()},
                   {QStringLiteral("arkon_cr_byr"), QString()},
                   {QStringLiteral("prop_id"), QString()},
                   {QStringLiteral("bnk_id"), QString()},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t = _listLonggar(QStringLiteral("Akad_kredit/getAll"), std::move(medan),
                                               QStringLiteral("list_data"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    co_return bacaSemua<AkadUnit>(rows);
}

QCoro::Task<QList<OpsiStatus>> KaveraApi::fetchBankKpr()
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("bnk_nm"), QString()}, {QStringLiteral("bnk_stat"), QStringLiteral("B")}};
    QCoro::Task<QList<Baris>> t = _listLonggar(QStringLiteral("Ctrl_204_kas_bank/getAll"), std::move(medan),
                                               QStringLiteral("list_kas_bank"), kBatas);
    const QList<Baris> rows = co_await t;
    QList<OpsiStatus> hasil;
    for (const Baris &b : rows) {
        const QString id = baca::sMentah(b, "bnk_id");
        if (id.isEmpty() || id == u"0")
            continue;
        hasil.append(OpsiStatus{id, baca::s(b, "bnk_nm")});
    }
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const OpsiStatus &a, const OpsiStatus &b) { return a.nama.toLower() < b.nama.toLower(); });
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::simpanProsesKpr(FormBody body, QString detail)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _simpan(QStringLiteral("Proses_kpr/save_all"), std::move(body));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("update_kpr"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::simpanAkadKredit(FormBody body, QString detail)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _simpan(QStringLiteral("Akad_kredit/save_all"), std::move(body));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("akad_cash"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::simpanBankKontrak(QString kontrakId, QString bankId, QString detail)
{
    const auto jaga = _jaga();
    if (bankId.trimmed().isEmpty() || bankId.trimmed() == u"0")
        co_return BookingResult{false, QStringLiteral("Pilih bank KPR dulu.")};
    const QString gagalMuat = QStringLiteral("Gagal memuat kontrak: ");
    // Afresh from Kavera: neither served from nor written to the answer cache.
    std::optional<Baris> kontrak;
    try {
        QCoro::Task<Baris> t =
            _json(QStringLiteral("Kontrak/getById"), FormBody{{QStringLiteral("arkon_id"), kontrakId}}, kBatas, false);
        const Baris objek = co_await t;
        kontrak = kontrakDari(objek);
    } catch (const ApiException &e) {
        co_return BookingResult{false, gagalMuat + e.message};
    }
    if (!kontrak)
        co_return BookingResult{false, gagalMuat + QStringLiteral("Kontrak tidak ditemukan.")};
    if (const std::optional<QString> alasan = alasanTolakIsiBank(*kontrak))
        co_return BookingResult{false, *alasan};
    QCoro::Task<BookingResult> t = _simpan(QStringLiteral("Kontrak/update"), bodyIsiBankKontrak(*kontrak, bankId));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("isi_bank_kpr"), detail);
    co_return hasil;
}

} // namespace lotwise
