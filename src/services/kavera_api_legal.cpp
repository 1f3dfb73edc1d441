// Legal papers: the document types of a project, the papers of one type for its units, and the
// save of the papers of one type.
#include "models/legalitas.h"
#include "services/kavera_api.h"

namespace lotwise {

namespace {

constexpr int kBatas = 30;
constexpr int kBatasPanjang = 90;

} // namespace

QCoro::Task<QList<JenisDokumen>> KaveraApi::fetchJenisDokumen(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t =
        _listLonggar(QStringLiteral("Berkas_unit/get_dokumen"), FormBody{{QStringLiteral("prj_id"), proyekId}},
                     QStringLiteral("list_data"), kBatas);
    const QList<Baris> rows = co_await t;
    QList<JenisDokumen> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows) {
        JenisDokumen j = JenisDokumen::fromJson(b);
        if (!j.id.isEmpty())
            hasil.append(std::move(j));
    }
    co_return hasil;
}

QCoro::Task<QList<BerkasUnit>> KaveraApi::fetchBerkasUnit(QString proyekId, QString jenisId, QString propId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("lt_id"), jenisId},
                   {QStringLiteral("lt_status"), QString()},
                   {QStringLiteral("pjns_id"), QString()},
                   {QStringLiteral("sprop_cluster"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("tp_id"), QString()},
                   {QStringLiteral("prop_id"), propId},
                   {QStringLiteral("cr_byr"), QString()},
                   {QStringLiteral("no_kontrak"), QString()},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("status_kredit"), QString()},
                   {QStringLiteral("is_periode_tanggal_aju"), QString()},
                   {QStringLiteral("tanggal_aju_awal"), QString()},
                   {QStringLiteral("tanggal_aju_akhir"), QString()},
                   {QStringLiteral("tanggal_selesai_awal"), QString()},
                   {QStringLiteral("tanggal_selesai_akhir"), QString()},
                   {QStringLiteral("pct_byr"), QString()},
                   {QStringLiteral("status_upload"), QString()},
                   {QStringLiteral("is_periode_tanggal_selesai"), QString()},
                   {QStringLiteral("status_barcode"), QString()},
                   {QStringLiteral("keterangan"), QString()},
                   {QStringLiteral("status_bast"), QStringLiteral("0")},
                   {QStringLiteral("is_periode_bast"), QStringLiteral("0")},
                   {QStringLiteral("tanggal_bast_awal"), QString()},
                   {QStringLiteral("tanggal_bast_akhir"), QString()}};
    QCoro::Task<QList<Baris>> t = _listLonggar(QStringLiteral("Berkas_unit/get_detail"), std::move(medan),
                                               QStringLiteral("list_data"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    QList<BerkasUnit> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(BerkasUnit(b));
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::simpanBerkas(FormBody body, QString detail)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _simpan(QStringLiteral("Berkas_unit/update_berkas"), std::move(body));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("legalitas"), detail);
    co_return hasil;
}

} // namespace lotwise
