// The construction works, their groups and the weights of the unit works per unit type.

#include "services/data_master_spek_pekerjaan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// The bound of a stored weight as it is read: far beyond any percentage, yet a sum of as many
// as a list can hold stays finite.
constexpr double kBobotMaks = 1e15;

// Both texts are openings that kirimBobot completes with the rejected value in quotes and a full
// stop, as in: Id tipe atau pekerjaan tidak valid: "x".
const QString pesanBobot = u"Tahapan/bobot pekerjaan tidak valid: "_s;
const QString pesanId = u"Id tipe atau pekerjaan tidak valid: "_s;

// A whole number within 64 bits; nothing for any other text.
std::optional<qint64> bulat(const QString &teks)
{
    // A sign is accepted, so "-3" gives -3; a caller that wants digits alone must test for them
    // first. An empty text, "2.5" and a number too large for 64 bits all give nothing, which
    // callers turn into 0 or an error.
    bool ok = false;
    const qint64 v = teks.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString kutip(const QString &teks)
{
    return u'"' + teks + u'"';
}

// ---- works

// The names of the projects that use the work, in title case, those without a name left out.
QStringList proyekAnggota(const RekMaster &r)
{
    // The column's count, its sort value and the detail list all use this filtered result, so a
    // project without a name is not counted either.
    QStringList nama;
    for (const RekMaster &p : r.l("project_member"))
        if (const QString n = p.s("prj_nm"); !n.isEmpty())
            nama.append(judulKapital(n));
    return nama;
}

// The members of a group as "code · name", those without a name left out.
QStringList anggota(const RekMaster &r)
{
    QStringList teks;
    for (const RekMaster &m : r.l("pekerjaan_member"))
        if (const QString n = m.s("prop_krj_nm"); !n.isEmpty())
            teks.append(_gabung({m.s("prop_krj_kd"), n}));
    return teks;
}

// A count of zero gives an empty text, so the cell stays blank instead of showing "0 proyek";
// three gives "3 proyek".
QString jumlahDengan(qsizetype n, const QString &sebutan)
{
    return n >= 1 ? QString::number(n) + u' ' + sebutan : QString();
}

// The detail list takes pairs of texts. Plain names fill the first and leave the second empty.
QList<std::pair<QString, QString>> tanpaKedua(const QStringList &teks)
{
    QList<std::pair<QString, QString>> isi;
    isi.reserve(teks.size());
    for (const QString &t : teks)
        isi.append({t, QString()});
    return isi;
}

QCoro::Task<QList<RekMaster>> muatPekerjaan(KlienMaster api, std::optional<QString> proyek, QString unit)
{
    // A missing project and an empty one are treated alike: both send "0" as prj_id, the value
    // pilihanAnggota sends too.
    const QString prj = proyek && !proyek->isEmpty() ? *proyek : u"0"_s;
    QCoro::Task<QList<RekMaster>> t =
        api->daftarMaster(u"Ctrl_263_jenis_pekerjaan/get_items_pekerjaan"_s,
                          FormBody{{u"prop_krj_id"_s, QString()}, {u"is_pekerjaan_unit"_s, unit}, {u"prj_id"_s, prj}},
                          u"items_pekerjaan"_s);
    co_return co_await t;
}

QCoro::Task<BookingResult> simpanPekerjaan(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                           std::optional<QString> proyek, bool unit)
{
    QStringList proyekIds = _pecah(nilai[u"proyek"_s]);
    // A new work with no project ticked is put under the project the page has open. An edit skips
    // this, so unticking every project sends an empty list instead of silently adding the open one
    // back.
    if (!diubah && proyekIds.isEmpty() && proyek && !proyek->isEmpty())
        proyekIds = {*proyek};
    // The form has no fields for by_id and coa_id, so an edit carries them over from the record;
    // an add sends them empty, along with the id of the work.
    const FormBody body =
        bodyItemPekerjaan(diubah ? diubah->kirim("by_id") : QString(), diubah ? diubah->kirim("coa_id") : QString(),
                          diubah ? diubah->s("prop_krj_id") : QString(), nilai[u"prop_krj_kd"_s],
                          nilai[u"prop_krj_nm"_s], proyekIds, unit);
    const QString path = diubah ? u"Ctrl_263_jenis_pekerjaan/update_item_pekerjaan"_s
                                : u"Ctrl_263_jenis_pekerjaan/create_item_pekerjaan"_s;
    const QString aksi = diubah ? u"Ubah item pekerjaan "_s : u"Tambah item pekerjaan "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"prop_krj_nm"_s]);
    co_return co_await t;
}

TabMaster tabPekerjaan(const QString &label, bool unit)
{
    // One function serves the unit and the non-unit tab: the flag filters the rows that are
    // loaded, and unit goes along with each save, so a work is saved under the kind of the tab it
    // was entered in. The callbacks capture both by value because they outlive this call.
    const QString flag = unit ? u"1"_s : u"0"_s;
    return TabMaster{
        .label = label,
        .sebutan = u"item pekerjaan"_s,
        .muatDaftar = [flag](KlienMaster api,
                             std::optional<QString> proyek) { return muatPekerjaan(std::move(api), proyek, flag); },
        .kolom =
            {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"prop_krj_kd"_s)},
             {.judul = u"Nama Pekerjaan"_s, .lebar = 5, .nilai = _teks(u"prop_krj_nm"_s)},
             {.judul = u"Akun / Biaya"_s, .lebar = 3, .nilai = _teks(u"coa_nm"_s), .nilaiKedua = _teks(u"by_nm"_s)},
             {.judul = u"Proyek"_s,
              .lebar = 4,
              .nilai = [](const RekMaster &r) { return jumlahDengan(proyekAnggota(r).size(), u"proyek"_s); },
              .nilaiKedua = [](const RekMaster &r) { return proyekAnggota(r).mid(0, 2).join(u", "_s); },
              .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(double(proyekAnggota(r).size())); }}},
        .judulBaris = _teks(u"prop_krj_nm"_s),
        .subjudulBaris = _teks(u"prop_krj_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"prop_krj_kd"_s)},
                    {u"Nama pekerjaan"_s, _teks(u"prop_krj_nm"_s)},
                    {u"Pekerjaan unit"_s, [](const RekMaster &r) { return _ya(r.s("is_pekerjaan_unit")); }},
                    {u"Akun"_s,
                     [](const RekMaster &r) {
                         return _gabung({r.s("coa_kd"), r.s("coa_nm")});
                     }},
                    {u"Biaya"_s,
                     [](const RekMaster &r) {
                         return _gabung({r.s("by_kd"), r.s("by_nm")});
                     }}},
        .rincianDaftar = RincianDaftarMaster{u"Dipakai di proyek"_s,
                                             [](const RekMaster &r) { return tanpaKedua(proyekAnggota(r)); }},
        .form = {.isian = {{.kunci = u"prop_krj_kd"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"prop_krj_kd"_s),
                            .petunjuk = u"mis. P29"_s},
                           {.kunci = u"prop_krj_nm"_s,
                            .label = u"Nama pekerjaan"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"prop_krj_nm"_s)},
                           {.kunci = u"proyek"_s,
                            .label = u"Dipakai di proyek"_s,
                            .jenis = JenisIsian::banyak,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return _idDari(r.l("project_member"), u"prj_id"_s); },
                            .muatPilihan = _pilihanSemuaProyek()}},
                 .simpan =
                     [unit](KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                            std::optional<QString> proyek) {
                         // This lambda is not a coroutine itself. It passes the captured unit by
                         // value into simpanPekerjaan, so the running task does not depend on the
                         // lambda still being alive.
                         return simpanPekerjaan(std::move(api), std::move(diubah), std::move(nilai), std::move(proyek),
                                                unit);
                     }},
        .hapus = _hapusDengan(u"Ctrl_263_jenis_pekerjaan/delete_item_pekerjaan"_s, u"prop_krj_id"_s, u"prop_krj_id"_s,
                              u"item pekerjaan"_s, _teks(u"prop_krj_nm"_s)),
        .petunjukCari = u"Kode, nama, proyek"_s,
    };
}

// ---- groups

QString judulGrup(const RekMaster &r)
{
    // The name of a group is optional in its form while the code is required, so the code stands
    // in when the name is empty. The row title and the delete action share this rule.
    const QString nama = r.s("prod_nm");
    return nama.isEmpty() ? r.s("prod_kd") : nama;
}

QCoro::Task<QList<PilihanMaster>> pilihanAnggota(KlienMaster api)
{
    // The unit flag is left empty here, where muatPekerjaan sends "1" or "0": this request names
    // neither kind of work for the members of a group.
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(
        u"Ctrl_263_jenis_pekerjaan/get_items_pekerjaan"_s,
        FormBody{{u"prop_krj_id"_s, QString()}, {u"is_pekerjaan_unit"_s, QString()}, {u"prj_id"_s, u"0"_s}},
        u"items_pekerjaan"_s);
    const QList<RekMaster> baris = co_await t;
    QList<PilihanMaster> pilihan;
    pilihan.reserve(baris.size());
    for (const RekMaster &r : baris)
        if (const QString id = r.s("prop_krj_id"); !id.isEmpty())
            pilihan.append({id, _gabung({r.s("prop_krj_kd"), r.s("prop_krj_nm")})});
    co_return pilihan;
}

QCoro::Task<BookingResult> simpanGrup(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                      std::optional<QString>)
{
    // As with single works, by_id and coa_id have no field in the form and are carried over from
    // the record on an edit. The ticked members are sent as the full list, not as a difference
    // from the earlier one.
    const FormBody body =
        bodyGroupPekerjaan(_pecah(nilai[u"anggota"_s]), diubah ? diubah->kirim("by_id") : QString(),
                           diubah ? diubah->kirim("coa_id") : QString(), diubah ? diubah->s("prod_id") : QString(),
                           nilai[u"prod_kd"_s], nilai[u"prod_nm"_s]);
    const QString path = diubah ? u"Ctrl_263_jenis_pekerjaan/update_group_pekerjaan"_s
                                : u"Ctrl_263_jenis_pekerjaan/create_group_pekerjaan"_s;
    const QString aksi = diubah ? u"Ubah group pekerjaan "_s : u"Tambah group pekerjaan "_s;
    // The description uses the code, since the name of a group may be empty.
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"prod_kd"_s]);
    co_return co_await t;
}

TabMaster tabGrup()
{
    return TabMaster{
        .label = u"Group Pekerjaan"_s,
        .sebutan = u"group pekerjaan"_s,
        .muatDaftar =
            _daftarDari(u"Ctrl_263_jenis_pekerjaan/get_groups_pekerjaan"_s,
                        FormBody{{u"prod_id"_s, QString()}, {u"prop_krj_id"_s, QString()}}, u"groups_pekerjaan"_s),
        .kolom =
            {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"prod_kd"_s)},
             {.judul = u"Nama Group"_s, .lebar = 4, .nilai = _teks(u"prod_nm"_s)},
             {.judul = u"Akun / Biaya"_s, .lebar = 3, .nilai = _teks(u"coa_nm"_s), .nilaiKedua = _teks(u"by_nm"_s)},
             {.judul = u"Anggota"_s,
              .lebar = 4,
              .nilai = [](const RekMaster &r) { return jumlahDengan(anggota(r).size(), u"pekerjaan"_s); },
              .nilaiKedua = [](const RekMaster &r) { return anggota(r).mid(0, 2).join(u", "_s); },
              .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(double(anggota(r).size())); }}},
        .judulBaris = judulGrup,
        .subjudulBaris = _teks(u"prod_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"prod_kd"_s)},
                    {u"Nama group"_s, _teks(u"prod_nm"_s)},
                    {u"Akun"_s,
                     [](const RekMaster &r) {
                         return _gabung({r.s("coa_kd"), r.s("coa_nm")});
                     }},
                    {u"Biaya"_s,
                     [](const RekMaster &r) {
                         return _gabung({r.s("by_kd"), r.s("by_nm")});
                     }}},
        .rincianDaftar =
            RincianDaftarMaster{u"Anggota pekerjaan"_s, [](const RekMaster &r) { return tanpaKedua(anggota(r)); }},
        .form = {.isian = {{.kunci = u"prod_kd"_s,
                            .label = u"Kode group"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"prod_kd"_s),
                            .petunjuk = u"mis. PR19"_s},
                           {.kunci = u"prod_nm"_s, .label = u"Nama group"_s, .nilaiAwal = _teks(u"prod_nm"_s)},
                           {.kunci = u"anggota"_s,
                            .label = u"Anggota pekerjaan"_s,
                            .jenis = JenisIsian::banyak,
                            .lebarPenuh = true,
                            .nilaiAwal =
                                [](const RekMaster &r) { return _idDari(r.l("pekerjaan_member"), u"prop_krj_id"_s); },
                            .muatPilihan = pilihanAnggota}},
                 .simpan = simpanGrup},
        .hapus = _hapusDengan(u"Ctrl_263_jenis_pekerjaan/delete_group_pekerjaan"_s, u"prod_id"_s, u"prod_id"_s,
                              u"group pekerjaan"_s, judulGrup),
        .petunjukCari = u"Kode, nama, anggota"_s,
    };
}

// ---- weights per unit type

QList<RekMaster> bobotTipe(const RekMaster &r)
{
    return r.l("detail");
}

// Reads the works that muatTipe attached to the type. The form fields, the labels and the "dari"
// count all rest on that step having run.
QList<RekMaster> itemTipe(const RekMaster &r)
{
    return r.l("_items");
}

// The stored entries by work id, a later one replacing an earlier one; the ids in the order
// first seen.
struct IndeksBobot {
    // A hash has no order of its own, so urutan keeps the sequence in which kirimBobot sends back
    // entries that are not on the form.
    QHash<QString, RekMaster> entri;
    QStringList urutan;
};

IndeksBobot indeksBobot(const RekMaster &tipe)
{
    IndeksBobot i;
    for (const RekMaster &b : bobotTipe(tipe)) {
        const QString id = b.s("krj_id");
        // The id is noted at first sight only, while the insert below replaces the value each
        // time. Entries for works 7, 9 and 7 again give the order 7, 9, with the last entry of 7
        // kept.
        if (!i.entri.contains(id))
            i.urutan.append(id);
        i.entri.insert(id, b);
    }
    return i;
}

qsizetype jumlahBerbobot(const RekMaster &r)
{
    const QList<RekMaster> bobot = bobotTipe(r);
    // Counts stored entries whose weight is above zero. An empty or unreadable weight reads as 0
    // and a negative one fails the test, so neither is counted.
    return std::count_if(bobot.begin(), bobot.end(),
                         [](const RekMaster &b) { return _angkaBobot(b.s("krj_bbt")) > 0; });
}

QString teksTotal(const RekMaster &r)
{
    return _persen(_totalBobot(r)) + u'%';
}

QString namaItem(const RekMaster &item)
{
    return _gabung({item.s("prop_krj_kd"), item.s("prop_krj_nm")});
}

QList<std::pair<QString, QString>> rincianBobot(const RekMaster &r)
{
    // Names are looked up by work id because the stored entries carry only krj_id, not the code or
    // name of the work.
    QHash<QString, QString> nama;
    for (const RekMaster &item : itemTipe(r))
        nama.insert(item.s("prop_krj_id"), namaItem(item));
    QList<std::pair<qint64, RekMaster>> entri;
    // The stage is turned into a number for sorting, so stage 10 comes after stage 2, which a text
    // comparison would reverse. A stage that is empty or not a whole number sorts as 0.
    for (const RekMaster &b : bobotTipe(r))
        entri.append({bulat(b.s("krj_tahapan")).value_or(0), b});
    // The sort must be stable: entries that share a stage keep the order in which they were
    // stored.
    std::stable_sort(entri.begin(), entri.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<std::pair<QString, QString>> isi;
    isi.reserve(entri.size());
    for (const auto &[tahap, b] : entri) {
        const QString id = b.s("krj_id");
        const QString tahapan = b.s("krj_tahapan");
        // A weight can belong to a work that is not among the attached items; it is still listed,
        // by its id, as "Pekerjaan #12". Stage "2" with weight "7.8" reads "Tahapan 2 · bobot
        // 7,8%".
        isi.append({nama.contains(id) ? nama.value(id) : u"Pekerjaan #"_s + id,
                    u"Tahapan "_s + (tahapan.isEmpty() ? u"0"_s : tahapan) + u" \u00b7 bobot "_s +
                        _persen(_angkaBobot(b.s("krj_bbt"))) + u'%'});
    }
    return isi;
}

// The types of the project, each with the project's unit works under `_items`.
QCoro::Task<QList<RekMaster>> muatTipe(KlienMaster api, std::optional<QString> proyek)
{
    // Types belong to a project, so without one the list is empty and no request is made.
    if (!proyek || proyek->isEmpty())
        co_return QList<RekMaster>();
    QCoro::Task<QList<RekMaster>> tTipe = api->daftarMaster(u"Ctrl_263_jenis_pekerjaan/get_pekerjaan_by_tipe"_s,
                                                            FormBody{{u"prj_id"_s, *proyek}}, u"list_data"_s);
    const QList<RekMaster> tipe = co_await tTipe;
    QCoro::Task<QList<RekMaster>> tItem = api->daftarMaster(
        u"Ctrl_263_jenis_pekerjaan/get_items_pekerjaan"_s,
        FormBody{{u"prop_krj_id"_s, QString()}, {u"prj_id"_s, *proyek}, {u"is_pekerjaan_unit"_s, u"1"_s}},
        u"items_pekerjaan"_s);
    const QList<RekMaster> item = co_await tItem;

    // The works are the same for all types of the project, so they are fetched once and built into
    // one array rather than requested per type.
    boost::json::array items;
    items.reserve(item.size());
    for (const RekMaster &i : item)
        items.push_back(i.objek());
    QList<RekMaster> hasil;
    hasil.reserve(tipe.size());
    for (const RekMaster &t : tipe) {
        // A type without an id is left out: kirimBobot has to read tp_id as a number before it can
        // save anything.
        if (t.s("tp_id").isEmpty())
            continue;
        // Works on a copy of the row's object, and the array is copied into it as well. Each
        // resulting record stands on its own, so the later callbacks need no further request for
        // the works.
        boost::json::object o = t.objek();
        o["_items"] = items;
        hasil.append(RekMaster::dari(std::move(o)));
    }
    co_return hasil;
}

QCoro::Task<QList<IsianMaster>> muatIsianBobot(KlienMaster, std::optional<RekMaster> tipe)
{
    // The fields differ per type, one pair for each work, so they are computed when the form opens
    // rather than fixed in the tab. Without a type there is nothing to edit and the list is empty.
    co_return tipe ? isianBobot(*tipe) : QList<IsianMaster>();
}

QCoro::Task<BookingResult> simpanBobot(KlienMaster api, std::optional<RekMaster> tipe, NilaiForm nilai,
                                       std::optional<QString>)
{
    // Weights can only be changed on an existing type, so a save without a record fails here
    // instead of creating one.
    if (!tipe)
        co_return BookingResult{false, u"Tipe unit tidak ditemukan."_s};
    const std::variant<KirimBobot, QString> kirim = kirimBobot(*tipe, nilai);
    // The whole form is checked before anything is sent; one invalid value returns its message and
    // nothing is posted.
    if (const QString *galat = std::get_if<QString>(&kirim))
        co_return BookingResult{false, *galat};
    // This refers into kirim, which lives in the coroutine frame, so it stays valid for as long as
    // this coroutine runs.
    const KirimBobot &k = std::get<KirimBobot>(kirim);
    QCoro::Task<BookingResult> t =
        api->simpanMaster(u"Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType"_s, bodyBobotTipe(k.tipeId, k.entri),
                          u"Ubah bobot pekerjaan tipe "_s + tipe->s("tp_nm"));
    co_return co_await t;
}

// Types are not created or deleted here: adding is switched off, no delete action is set, and
// saving changes only the weights. The tab asks for a project, in line with muatTipe, which
// returns nothing without one.
TabMaster tabTipe()
{
    return TabMaster{
        .label = u"Per Tipe Unit"_s,
        .sebutan = u"tipe unit"_s,
        .muatDaftar = muatTipe,
        .kolom = {{.judul = u"Tipe"_s, .lebar = 4, .nilai = _teks(u"tp_nm"_s)},
                  {.judul = u"Pekerjaan Berbobot"_s,
                   .lebar = 3,
                   .nilai = [](const RekMaster &r) -> QString {
                       // Shows for example "3 dari 12": stored entries with a weight above zero,
                       // out of the works attached to the type.
                       return QString::number(jumlahBerbobot(r)) + u" dari "_s + QString::number(itemTipe(r).size());
                   },
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(double(jumlahBerbobot(r))); }},
                  {.judul = u"Total Bobot"_s,
                   .lebar = 3,
                   .kanan = true,
                   .nilai = teksTotal,
                   .nilaiKedua = [](const RekMaster &r) { return statusBobot(_totalBobot(r)); },
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(_totalBobot(r)); }}},
        .judulBaris = _teks(u"tp_nm"_s),
        .subjudulBaris = [](const RekMaster &r) -> QString { return u"Total bobot "_s + teksTotal(r); },
        .rincian = {{u"Tipe"_s, _teks(u"tp_nm"_s)},
                    {u"Pekerjaan berbobot"_s,
                     [](const RekMaster &r) -> QString {
                         return QString::number(jumlahBerbobot(r)) + u" pekerjaan"_s;
                     }},
                    {u"Total bobot"_s, teksTotal}},
        .rincianDaftar = RincianDaftarMaster{u"Tahapan & bobot pekerjaan"_s, rincianBobot},
        .form = {.muatIsian = muatIsianBobot, .bolehTambah = false, .simpan = simpanBobot},
        .butuhProyek = true,
        .petunjukCari = u"Nama tipe"_s,
    };
}

} // namespace

// Reads a stored weight written with a comma or a dot: "7,8" and "7.8" both give 7.8. There is no
// support for thousands separators: "1.234,5" becomes "1.234.5", which is no number and gives 0,
// as an empty text does.
double _angkaBobot(const QString &teks)
{
    QString t = teks.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The conversion can succeed on texts such as "nan" or "inf". A NaN would pass through the
    // clamp below and spoil every sum it enters, so it has to be caught here.
    if (!ok || !std::isfinite(v))
        return 0;
    return std::clamp(v, -kBobotMaks, kBobotMaks);
}

// Writes at most three decimals with a comma and drops trailing zeros: 7.8 becomes "7.800" and
// then "7,8", while 100 becomes "100.000" and then "100". A value that is not finite gives "0".
QString _persen(double nilai)
{
    if (!std::isfinite(nilai))
        return u"0"_s;
    QString t = QString::number(nilai, 'f', 3);
    if (t.contains(u'.')) {
        // The zeros are removed only down to the dot, which is why the dot is turned into a comma
        // last. Without that stop, the zeros of 100 itself would be cut off.
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A tiny negative such as -0.0001 can round to "-0" once its zeros are gone; the sign would
    // mean nothing to the reader.
    if (t == u"-0")
        t = u"0"_s;
    t.replace(u'.', u',');
    return t;
}

double _totalBobot(const RekMaster &tipe)
{
    double total = 0;
    // Adds every stored entry, whether or not its work is still attached to the type. An
    // unreadable weight adds 0, and the bound in _angkaBobot keeps the sum finite.
    for (const RekMaster &b : bobotTipe(tipe))
        total += _angkaBobot(b.s("krj_bbt"));
    return total;
}

QString statusBobot(double total)
{
    // The tolerance absorbs the rounding of added decimals, which need not meet 100 exactly:
    // 99.995 still counts as complete. Beyond it the difference is named, so 100.5 gives "lebih
    // 0,5%" and 92.2 gives "kurang 7,8%".
    if (std::fabs(total - 100) < 0.01)
        return u"lengkap"_s;
    if (total > 100)
        return u"lebih "_s + _persen(total - 100) + u'%';
    return u"kurang "_s + _persen(100 - total) + u'%';
}

// Makes two fields for each work, keyed "t_" and "b_" followed by the work id. kirimBobot builds
// the same keys to read the values back, so the prefixes and the rule for skipped works must stay
// equal in both.
QList<IsianMaster> isianBobot(const RekMaster &tipe)
{
    const IndeksBobot indeks = indeksBobot(tipe);
    const QList<RekMaster> item = itemTipe(tipe);
    QList<IsianMaster> isian;
    isian.reserve(item.size() * 2);
    // A work listed twice is one pair of fields, as the save reads it.
    QSet<QString> dilihat;
    for (const RekMaster &i : item) {
        const QString id = i.s("prop_krj_id");
        if (id.isEmpty() || dilihat.contains(id))
            continue;
        dilihat.insert(id);
        QString tahap;
        QString bobot;
        // A work without a stored entry opens with both fields empty, which the save reads as
        // stage 0 and weight 0.
        if (const auto it = indeks.entri.constFind(id); it != indeks.entri.constEnd()) {
            tahap = it->s("krj_tahapan");
            const QString b = it->s("krj_bbt");
            // A weight of zero, or one that cannot be read, opens as an empty field rather than
            // "0". Any other keeps its stored digits with a decimal comma, so "7.8" is shown as
            // "7,8".
            if (_angkaBobot(b) != 0) {
                bobot = b;
                bobot.replace(u'.', u',');
            }
        }
        // The first field of the pair alone carries the name of the work in bagian. The initial
        // values are captured as copies because the fields outlive this loop.
        isian.append({.kunci = u"t_"_s + id,
                      .label = u"Tahapan"_s,
                      .bagian = namaItem(i),
                      .nilaiAwal = [tahap](const RekMaster &) { return tahap; },
                      .petunjuk = u"mis. 2"_s});
        isian.append({.kunci = u"b_"_s + id,
                      .label = u"Bobot (%)"_s,
                      .nilaiAwal = [bobot](const RekMaster &) { return bobot; },
                      .petunjuk = u"mis. 7,8"_s});
    }
    return isian;
}

// Turns the form into the full list of entries for a type, or into an error message at the first
// value that cannot be used. Works on the form come first, then stored entries whose work is not
// on it, so that those are part of the save too.
std::variant<KirimBobot, QString> kirimBobot(const RekMaster &tipe, const NilaiForm &nilai)
{
    static const QRegularExpression angka(u"^[0-9]+$"_s);
    KirimBobot k;
    const QString idTipe = tipe.s("tp_id");
    const std::optional<qint64> tp = bulat(idTipe);
    if (!tp)
        return pesanId + kutip(idTipe) + u'.';
    k.tipeId = *tp;

    const IndeksBobot indeks = indeksBobot(tipe);
    QSet<QString> dilihat;
    for (const RekMaster &i : itemTipe(tipe)) {
        const QString id = i.s("prop_krj_id");
        if (id.isEmpty() || dilihat.contains(id))
            continue;
        dilihat.insert(id);
        const std::optional<qint64> krj = bulat(id);
        if (!krj)
            return pesanId + kutip(id) + u'.';
        // Both texts are trimmed, so a field holding only spaces counts as empty.
        const QString s = nilai[u"t_"_s + id].trimmed();
        const QString b = nilai[u"b_"_s + id].trimmed();
        // The stage is digits only: "2.5" or "2,5" is no stage (and never 25).
        std::optional<qint64> tahap = s.isEmpty() ? std::optional<qint64>(0) : std::nullopt;
        // The digit test comes before bulat because bulat alone would accept a sign. Digits that
        // overflow 64 bits pass the test but still leave the stage without a value, and the save
        // is refused below.
        if (!s.isEmpty() && angka.match(s).hasMatch())
            tahap = bulat(s);
        // An empty weight means 0. One that _persenForm gives no text for stays without a value
        // and is refused below, unlike a stored weight, which falls back to 0.
        std::optional<double> bobot = b.isEmpty() ? std::optional<double>(0) : std::nullopt;
        if (!b.isEmpty())
            if (const std::optional<QString> p = _persenForm(b))
                bobot = p->toDouble();
        // The message quotes both inputs of the work as typed: stage "2,5" with weight "10" gives:
        // Tahapan/bobot pekerjaan tidak valid: "2,5" / "10".
        if (!tahap || !bobot)
            return pesanBobot + kutip(s) + u" / "_s + kutip(b) + u'.';
        const auto it = indeks.entri.constFind(id);
        const bool tersimpan = it != indeks.entri.constEnd();
        // A work that was never stored and stays at zero needs no entry. One that is stored and
        // has been cleared is still sent, with zeros, so that the clearing reaches the server.
        if (!tersimpan && *tahap == 0 && *bobot == 0)
            continue;
        // The form does not show krj_urutan, so the stored value is carried over; a new entry, or
        // one with an unreadable value, gets 0.
        k.entri.append({.bobot = *bobot,
                        .krjId = *krj,
                        .tahapan = *tahap,
                        .urutan = tersimpan ? bulat(it->s("krj_urutan")).value_or(0) : 0});
    }
    // The entries of works the project no longer counts as unit works go back as they are.
    for (const QString &id : indeks.urutan) {
        // dilihat holds every work handled from the form, so no entry is sent twice.
        if (dilihat.contains(id))
            continue;
        // An entry whose id cannot be read stops the save with a message; skipping it would drop a
        // stored weight without a word.
        const std::optional<qint64> krj = bulat(id);
        if (!krj)
            return pesanId + kutip(id) + u'.';
        const RekMaster e = indeks.entri.value(id);
        // These values were not typed in the form, so they are not checked like its input: a
        // number that cannot be read becomes 0 instead of blocking the save.
        k.entri.append({.bobot = _angkaBobot(e.s("krj_bbt")),
                        .krjId = *krj,
                        .tahapan = bulat(e.s("krj_tahapan")).value_or(0),
                        .urutan = bulat(e.s("krj_urutan")).value_or(0)});
    }
    return k;
}

// The same tab builder appears twice, once for unit works and once for the others, with the
// weights per type placed next to the unit works they are based on.
SpekMaster spekPekerjaan()
{
    return SpekMaster{.judul = u"Item Pekerjaan"_s,
                      .subjudul = u"item & group pekerjaan teknik"_s,
                      .perProyek = true,
                      .daftarTab = {tabPekerjaan(u"Pekerjaan Unit"_s, true), tabTipe(),
                                    tabPekerjaan(u"Pekerjaan Non-Unit"_s, false), tabGrup()}};
}

} // namespace lotwise
