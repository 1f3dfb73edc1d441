// Units and construction: the project's unit stock and stock statuses, the pick-lists of the
// unit form, one unit read afresh, the unit save, and the construction progress of the units.
#include "models/teknik.h"
#include "models/unit.h"
#include "services/http.h"
#include "services/kavera_api.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// The limits go out with each request: 90 for the stock and progress lists, 60 for a save and 30
// for the other reads.
constexpr int kBatas = 30;
constexpr int kBatasPanjang = 90;
constexpr int kBatasSimpan = 60;

// Turns each row into one choice, in the order received; rows with a blank or repeated id are
// kept. The flag governs the label alone: the id is read with baca::sMentah either way, so it goes
// back to the server as that reader gave it.
QList<PilihanUnit> pilihan(const QList<Baris> &rows, std::string_view kunciId, std::string_view kunciLabel,
                           bool rapikanLabel)
{
    QList<PilihanUnit> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows) {
        const QString label = rapikanLabel ? baca::s(b, kunciLabel) : baca::sMentah(b, kunciLabel);
        hasil.append(PilihanUnit{baca::sMentah(b, kunciId), label});
    }
    return hasil;
}

} // namespace

// Shares _unitStok with fetchUnitStokSegar; the two differ only in the flag, true here and false
// there, which ends up as the last argument of _list.
QCoro::Task<QList<UnitStok>> KaveraApi::fetchUnitStok(QString proyekId)
{
    QCoro::Task<QList<UnitStok>> t = _unitStok(std::move(proyekId), true);
    co_return co_await std::move(t);
}

QCoro::Task<QList<UnitStok>> KaveraApi::fetchUnitStokSegar(QString proyekId)
{
    QCoro::Task<QList<UnitStok>> t = _unitStok(std::move(proyekId), false);
    co_return co_await std::move(t);
}

QCoro::Task<QList<UnitStok>> KaveraApi::_unitStok(QString proyekId, bool cache)
{
    // The object from _jaga() sits in the coroutine frame, so it is held across the co_await and
    // released when the body ends, whether by return or by exception.
    const auto jaga = _jaga();
    // Of the ten fields only prj_id carries a value; the other nine are sent empty, so the whole
    // list of the project is asked for.
    FormBody medan{{QStringLiteral("prj_id"), proyekId},          {QStringLiteral("kategori_id"), QString()},
                   {QStringLiteral("kategori"), QString()},       {QStringLiteral("cluster"), QString()},
                   {QStringLiteral("properti_id"), QString()},    {QStringLiteral("blok"), QString()},
                   {QStringLiteral("type"), QString()},           {QStringLiteral("status"), QString()},
                   {QStringLiteral("subkategori_id"), QString()}, {QStringLiteral("tag"), QString()}};
    // _list reads a "tidak ditemukan" refusal as an empty list.
    QCoro::Task<QList<Baris>> t =
        _list(QStringLiteral("Unit/getAll"), std::move(medan), QStringLiteral("list_data"), kBatasPanjang, cache);
    const QList<Baris> rows = co_await std::move(t);
    QList<UnitStok> hasil;
    hasil.reserve(rows.size());
    // A row without sprop_id is dropped, as no later call could ask for that unit by its id. Ten
    // rows with one such row give nine units, so the reserve above is an upper bound.
    for (const Baris &b : rows)
        if (!baca::s(b, "sprop_id").isEmpty())
            hasil.append(UnitStok(b));
    co_return hasil;
}

// Throws unitTidakDitemukan both when "data" is absent or no object and when the row belongs to
// another unit. Blanks around unitId do not count in that comparison: " 12 " accepts the row with
// id "12". An exception from _json passes through unchanged.
QCoro::Task<UnitStok> KaveraApi::fetchUnitStokSatu(QString unitId)
{
    const auto jaga = _jaga();
    QCoro::Task<Baris> t = _json(QStringLiteral("Unit/get"), FormBody{{QStringLiteral("properti_id"), unitId}}, kBatas);
    const Baris objek = co_await t;
    const bj::value *data = objek.nilai("data");
    if (!data || !data->is_object())
        throw ApiException(kavera::unitTidakDitemukan);
    // The row is built on a raw pointer into the JSON tree behind objek, which is good only while
    // that tree exists; the result of bagikan() is handed over beside it.
    UnitStok unit(Baris(objek.bagikan(), &data->get_object()));
    // Only the asked unit's own row fills the form: an empty map or another unit's row would be
    // saved over that unit.
    if (unit.id().isEmpty() || unit.id() != unitId.trimmed())
        throw ApiException(kavera::unitTidakDitemukan);
    co_return unit;
}

// A failed read does not reach the caller: an exception and an empty answer both end in
// StatusStok::bawaan(), so callers need no error path of their own for the request.
QCoro::Task<QList<StatusStok>> KaveraApi::fetchStatusStok()
{
    const auto jaga = _jaga();
    QList<StatusStok> hasil;
    try {
        QCoro::Task<QList<Baris>> t =
            _list(QStringLiteral("Unit/get_item_status_stock"), FormBody(), QStringLiteral("list_data"), kBatas);
        const QList<Baris> rows = co_await t;
        for (const Baris &b : rows)
            hasil.append(StatusStok::dari(b));
    } catch (...) {
        // Statuses gathered before a row failed are dropped too. If the third row throws, the
        // first two go, and the built-in list is returned instead of a partial one.
        hasil.clear();
    }
    if (hasil.isEmpty())
        co_return StatusStok::bawaan();
    co_return hasil;
}

QCoro::Task<QList<PilihanUnit>> KaveraApi::fetchKategoriUnit(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t =
        _list(QStringLiteral("Ctrl_215_kategori/kategori_select"), FormBody{{QStringLiteral("idprj"), proyekId}},
              QStringLiteral("daftarKategori"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return pilihan(rows, "pjns_id", "pjns_nm", false);
}

QCoro::Task<QList<PilihanUnit>> KaveraApi::fetchSubkategoriUnit()
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("subkategori_id"), QString()}, {QStringLiteral("subkategori_nama"), QString()}};
    QCoro::Task<QList<Baris>> t = _list(QStringLiteral("Ctrl_215_kategori/subkategori_unit_select"), std::move(medan),
                                        QStringLiteral("list_subkategori_unit"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return pilihan(rows, "subkategori_id", "subkategori_nama", false);
}

QCoro::Task<QStringList> KaveraApi::fetchClusterUnit(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("idprj"), proyekId}, {QStringLiteral("idpjns"), QString()}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("Ctrl_11800_list/list_unit_cluster"),
                                                   std::move(medan), QStringLiteral("daftarCluster"), kBatas);
    const QList<Baris> rows = co_await t;
    QStringList hasil;
    // Blank names are skipped, but repeats stay: rows "A", "", "A" give "A", "A". A caller that
    // needs distinct names has to reduce them.
    for (const Baris &b : rows)
        if (const QString c = baca::s(b, "sprop_cluster"); !c.isEmpty())
            hasil.append(c);
    co_return hasil;
}

QCoro::Task<QList<PilihanUnit>> KaveraApi::fetchTipeUnit(QString proyekId, QString kategoriId)
{
    const auto jaga = _jaga();
    // Three fields carry "-" where the other lists here send an empty string; only the project and
    // the category come from the caller.
    FormBody medan{
        {QStringLiteral("bergambar"), QStringLiteral("f")}, {QStringLiteral("prjid"), proyekId},
        {QStringLiteral("idkategori"), kategoriId},         {QStringLiteral("cluster"), QStringLiteral("-")},
        {QStringLiteral("tpnm"), QStringLiteral("-")},      {QStringLiteral("kategori"), QStringLiteral("-")}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("Ctrl_214_type/tipe_select"), std::move(medan),
                                                   QStringLiteral("daftartipe"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return pilihan(rows, "tp_id", "tp_nm", true);
}

QCoro::Task<BookingResult> KaveraApi::simpanUnit(FormUnit form, std::optional<UnitStok> diubah)
{
    QCoro::Task<BookingResult> t = _simpanUnit(std::move(form), std::move(diubah), kBatasSimpan);
    co_return co_await t;
}

// Ends in one of three ways: Kavera's own answer as read by _hasilSimpan, an unknown outcome with
// takPasti set, or tidakTerhubung when no connection was made. Only GagalHttp is turned into a
// result; other exceptions go on to the caller.
QCoro::Task<BookingResult> KaveraApi::_simpanUnit(FormUnit form, std::optional<UnitStok> diubah, int timeout)
{
    const auto jaga = _jaga();
    // The presence of `diubah` alone chooses between create and update, and the same flag later
    // picks the log entry, so the two cannot disagree.
    const bool baru = !diubah.has_value();
    const QString detail = form.cluster + u' ' + form.blok + QStringLiteral(" · ") + form.tipe;
    const QString path = baru ? QStringLiteral("Unit/create") : QStringLiteral("Unit/update");
    // Stays empty when the post throws. Together with takPasti it tells the failures apart: a
    // Koneksi failure leaves both unset and reaches the tidakTerhubung result, while any other
    // kind sets takPasti.
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        QCoro::Task<JawabanKavera> t = _post(path, form.body(diubah), timeout);
        j = co_await t;
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing or unreadable answer says nothing of the outcome:
        // Kavera may hold the unit already.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, kavera::unitTakPasti};
        // ok is false here as well, so a caller has to look at takPasti before it reports a plain
        // failure or offers to send again; a repeated create could add the unit twice.
        r.takPasti = true;
        co_return r;
    }
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    BookingResult hasil = _hasilSimpan(*j);
    // Only a confirmed save is logged; a refused or uncertain one leaves no entry.
    if (hasil.ok)
        _log(baru ? QStringLiteral("tambah_unit") : QStringLiteral("ubah_unit"), detail);
    co_return hasil;
}

QCoro::Task<QList<ProgresUnit>> KaveraApi::fetchProgresUnit(QString proyekId)
{
    const auto jaga = _jaga();
    // The range from 2000 to 2100 is sent along with is_periode "0", and the remaining filters are
    // empty, so the project is the one value that varies between calls.
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("is_periode"), QStringLiteral("0")},
                   {QStringLiteral("tanggal_awal"), QStringLiteral("2000-01-01")},
                   {QStringLiteral("tanggal_akhir"), QStringLiteral("2100-12-31")},
                   {QStringLiteral("pjns_id"), QString()},
                   {QStringLiteral("sprop_type"), QString()},
                   {QStringLiteral("sprop_cluster"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("sup_nm"), QString()},
                   {QStringLiteral("spk_no"), QString()},
                   {QStringLiteral("minggu_ke"), QString()},
                   {QStringLiteral("tag"), QString()},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("Ctrl_3015_progres_pekerjaan_unit/get_all"),
                                                   std::move(medan), QStringLiteral("list_data"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    QList<ProgresUnit> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows) {
        // The row is parsed first and judged afterwards, because valid() works on the finished
        // object; rows that fail are left out without an error.
        ProgresUnit p(b);
        if (p.valid())
            hasil.append(std::move(p));
    }
    co_return hasil;
}

} // namespace lotwise
