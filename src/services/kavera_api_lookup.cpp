// The short lookup lists of the screens, read through KaveraApi::_list.
#include <QRegularExpression>

#include <algorithm>

#include "models/baris.h"
#include "models/tim_proyek.h"
#include "services/kavera_api.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatas = 30;
constexpr int kBatasPanjang = 90; // customers and units: long lists

// Sorted by name in plain character-code order; equal names keep their answer order.
template <typename T> void urutNama(QList<T> &daftar)
{
    // The element type needs a nama member that compares with <. Character codes put upper-case
    // letters before lower-case ones, so "Zamrud" sorts ahead of "anggrek". std::sort would not do
    // here, as it may reorder entries that share a name.
    std::stable_sort(daftar.begin(), daftar.end(), [](const T &a, const T &b) { return a.nama < b.nama; });
}

// Builds one T per row through the static T::fromJson, in answer order. Nothing is dropped or
// checked here, so a caller that wants fewer rows or another order arranges that afterwards, as
// fetchTagUnit and fetchMarketing do.
template <typename T> QList<T> bacaSemua(const QList<Baris> &rows)
{
    QList<T> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(T::fromJson(b.objek()));
    return hasil;
}

// A job title: jab_nm, or kry_jbt when jab_nm is absent (an empty jab_nm does not fall
// back), trimmed; "" and "-" are none.
std::optional<QString> jabatanDari(const bj::object &o)
{
    const bj::value *jab = o.if_contains("jab_nm");
    // A key that is present but null counts as absent: {"jab_nm": null, "kry_jbt": "Kasir"} gives
    // "Kasir", while {"jab_nm": "", "kry_jbt": "Kasir"} gives no title.
    if (!jab || jab->is_null())
        jab = o.if_contains("kry_jbt");
    const QString judul = baca::s(jab);
    if (judul.isEmpty() || judul == u"-")
        return std::nullopt;
    return judul;
}

} // namespace

QCoro::Task<QList<Proyek>> KaveraApi::fetchProyekAkses()
{
    FormBody medan{{QStringLiteral("isGeneral"), QStringLiteral("0")}, {QStringLiteral("prsh_id"), QString()}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_proyek"), std::move(medan),
                                             QStringLiteral("daftarProyek"), kBatas);
    QList<Proyek> hasil;
    for (const Baris &b : rows) {
        Proyek p = Proyek::dariAkses(b.objek());
        // A project without an id is left out, because the other reads take a project only by its
        // id.
        if (!p.id.isEmpty())
            hasil.append(std::move(p));
    }
    urutNama(hasil);
    co_return hasil;
}

QCoro::Task<QList<JenisTitipan>> KaveraApi::fetchJenisTitipan()
{
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11000_master/labeltitipan"), FormBody(),
                                             QStringLiteral("labeltitipan"), kBatas);
    // The list is not passed through urutNama, so the caller gets the order of the answer;
    // fetchCaraBayar does the same.
    co_return bacaSemua<JenisTitipan>(rows);
}

QCoro::Task<QList<CaraBayar>> KaveraApi::fetchCaraBayar()
{
    FormBody medan{{QStringLiteral("prj_id"), QString()}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_237_set_cara_pembayaran/get_list_setting"),
                                             std::move(medan), QStringLiteral("data"), kBatas);
    co_return bacaSemua<CaraBayar>(rows);
}

// The id is taken by value so that it lives in the coroutine frame. A reference would depend on
// the caller's string still existing whenever it is used after a suspension.
QCoro::Task<QList<MarketingItem>> KaveraApi::fetchMarketing(QString proyekId)
{
    // Only the project narrows this read; the other filter fields are sent along with empty
    // values.
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("nama"), QString()},
                   {QStringLiteral("group"), QString()},
                   {QStringLiteral("alamat"), QString()}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_marketing"), std::move(medan),
                                             QStringLiteral("daftarMarketing"), kBatas);
    QList<MarketingItem> hasil = bacaSemua<MarketingItem>(rows);
    urutNama(hasil);
    co_return hasil;
}

QCoro::Task<QList<Konsumen>> KaveraApi::fetchKonsumen(QString proyekId)
{
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("nama"), QString()},
                   {QStringLiteral("alamat"), QString()}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_customer"), std::move(medan),
                                             QStringLiteral("daftarcustomer"), kBatasPanjang);
    QList<Konsumen> hasil = bacaSemua<Konsumen>(rows);
    urutNama(hasil);
    co_return hasil;
}

QCoro::Task<QList<Unit>> KaveraApi::fetchUnitTersedia(QString proyekId)
{
    FormBody medan{{QStringLiteral("idprj"), proyekId},           {QStringLiteral("idpjns"), QString()},
                   {QStringLiteral("tipe"), QString()},           {QStringLiteral("cluster"), QString()},
                   {QStringLiteral("nomor"), QString()},          {QStringLiteral("sumber"), QStringLiteral("5005")},
                   {QStringLiteral("subkategori_id"), QString()}, {QStringLiteral("tag"), QString()}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_11800_list/list_unit_persediaan_tersedia"),
                                             std::move(medan), QStringLiteral("daftarView"), kBatasPanjang);
    // Units keep the order of the answer, unlike the customers and marketing people, which are
    // sorted by name.
    co_return bacaSemua<Unit>(rows);
}

QCoro::Task<QStringList> KaveraApi::fetchGrupMarketing()
{
    FormBody medan{{QStringLiteral("prj_id"), QStringLiteral("0")}};
    const QList<Baris> rows = co_await _list(QStringLiteral("Ctrl_20302_marketing/listMarkGroup"), std::move(medan),
                                             QStringLiteral("list_data"), kBatas);
    QStringList hasil;
    for (const Baris &b : rows) {
        const QString grup = baca::s(b.nilai("market_grp"));
        // Rows without a group name are skipped. Repeated names are not merged, so a group that
        // comes in two rows appears twice in the result.
        if (!grup.isEmpty())
            hasil.append(grup);
    }
    co_return hasil;
}

// Reads the employee list and picks the coordinators out of it here, by job title and then by
// employee status; the request itself carries no job title.
QCoro::Task<QList<Koordinator>> KaveraApi::fetchKoordinatorMarketing()
{
    FormBody medan{{QStringLiteral("status"), QStringLiteral("0")},
                   {QStringLiteral("nama"), QString()},
                   {QStringLiteral("is_aktif"), QString()},
                   {QStringLiteral("is_all"), QString()},
                   {QStringLiteral("sumber"), QString()}};
    const QList<Baris> rows =
        co_await _list(QStringLiteral("Karyawan/getAll"), std::move(medan), QStringLiteral("list_data"), kBatas);
    // Built once, on the first call, and reused by later ones. The Unicode option makes \s match
    // spaces beyond ASCII too, such as the non-breaking space, which would otherwise make a title
    // fail the comparison below.
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QList<Koordinator> hasil;
    for (const Baris &b : rows) {
        // Case and spacing are evened out before the comparison: " Koordinator   marketing"
        // becomes "KOORDINATOR MARKETING". Trimming comes last, when a run of white space at
        // either end is already a single space. The match is on the whole title, so a longer one
        // such as "Wakil Koordinator Marketing" is not taken.
        const QString jabatan = baca::sMentah(b, "jab_nm").toUpper().replace(spasi, QStringLiteral(" ")).trimmed();
        if (jabatan != u"KOORDINATOR MARKETING")
            continue;
        // A missing or null kry_status reads as "0", so such an employee stays in the list; only
        // "1" takes the row out.
        const QString status = json::teksNilai(b.nilai("kry_status")).value_or(QStringLiteral("0")).trimmed();
        if (status == u"1")
            continue;
        hasil.append({baca::s(b.nilai("kry_id")), baca::s(b.nilai("kry_nm")), false});
    }
    co_return hasil;
}

QCoro::Task<QList<UnitTag>> KaveraApi::fetchTagUnit()
{
    FormBody medan{{QStringLiteral("tag_id"), QString()},
                   {QStringLiteral("tag_title"), QString()},
                   {QStringLiteral("modul"), QStringLiteral("unit_stock")}};
    const QList<Baris> rows =
        co_await _list(QStringLiteral("Tag/getAll"), std::move(medan), QStringLiteral("tag"), kBatas);
    QList<UnitTag> hasil = bacaSemua<UnitTag>(rows);
    // The entry with id "0" is removed after the conversion, so the comparison is made on the id
    // as UnitTag holds it.
    hasil.removeIf([](const UnitTag &t) { return t.id == u"0"; });
    co_return hasil;
}

// Hands over the raw rows instead of a model type, because fetchJabatan needs both the id and the
// title fields of a row.
QCoro::Task<QList<Baris>> KaveraApi::fetchKaryawan()
{
    co_return co_await _list(QStringLiteral("Karyawan/getAll"), FormBody(), QStringLiteral("list_data"), kBatas);
}

// Finds the job title of the logged-in employee in two steps: the detail read first, then the
// whole employee list if the detail fails, belongs to someone else or has no title. Callers get
// nullopt instead of an exception from either read.
QCoro::Task<std::optional<QString>> KaveraApi::fetchJabatan()
{
    const auto jaga = _jaga();
    // The id is copied out of the session once, so both reads compare against the same employee
    // even if the session changes while one of them is suspended.
    const QString id = session.idKaryawan;
    if (id.isEmpty())
        co_return std::nullopt;

    try {
        FormBody medan{{QStringLiteral("kry_id"), id}};
        const Baris jawaban = co_await _json(QStringLiteral("Karyawan/get"), std::move(medan), kBatas, true);
        const bj::value *data = jawaban.nilai("data");
        // data may be the record itself or an array holding it. Of an array only the first element
        // is looked at, and an empty one becomes a null pointer, which the next test rejects.
        if (data && data->is_array())
            data = data->get_array().empty() ? nullptr : &data->get_array().front();
        // The kry_id must equal the id asked for, so that the title of another employee is never
        // returned.
        if (data && data->is_object() && baca::sMentah(data->get_object(), "kry_id") == id) {
            if (std::optional<QString> judul = jabatanDari(data->get_object()))
                co_return judul;
        }
    } catch (...) {
        // Any failure of the detail read leaves the employee list to answer.
    }

    // The second attempt stands after the first try block instead of inside its handler, because
    // C++ does not allow co_await in a catch block.
    try {
        const QList<Baris> rows = co_await fetchKaryawan();
        for (const Baris &b : rows)
            if (baca::sMentah(b, "kry_id") == id)
                co_return jabatanDari(b.objek());
    } catch (...) {
        // No title then: this read never fails.
    }
    co_return std::nullopt;
}

QCoro::Task<TimProyek> KaveraApi::fetchTimProyek()
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t =
        _list(QStringLiteral("Ctrl_210_proyek/proyek_get_team"), FormBody(), QStringLiteral("proyek_team"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return TimProyek::dariBaris(rows);
}

} // namespace lotwise
