// The unit types and the unit categories.

#include <QHash>
#include <QUrl>

#include <boost/json.hpp>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// ---- unit types

// The types with their projects: every type row with an id gets `_proyek`, the projects that
// use it ({prj_id, prj_nm}, in the order of the pairs' answer).
QCoro::Task<QList<RekMaster>> muatTipe(KlienMaster api, std::optional<QString>)
{
    // The lists are fetched one after the other: the pairs are asked for only once the types are
    // in. An exception from either request leaves the coroutine, so the caller gets the types with
    // their projects or no list at all.
    QCoro::Task<QList<RekMaster>> tTipe =
        api->daftarMaster(u"Ctrl_214_type/tipe_select"_s, FormBody(), u"daftartipe"_s);
    const QList<RekMaster> tipe = co_await tTipe;
    QCoro::Task<QList<RekMaster>> tPasangan =
        api->daftarMaster(u"Ctrl_214_type/tipeperproyek_select"_s, FormBody(), u"daftartipe"_s);
    const QList<RekMaster> pasangan = co_await tPasangan;

    // The projects are gathered per type id first, so the loop over the types below needs one
    // lookup each instead of a scan of all pairs.
    QHash<QString, boost::json::array> proyek;
    for (const RekMaster &p : pasangan) {
        // A pair counts as use only when its `nilai` is "1"; a row with any other value names a
        // project that does not use the type.
        if (p.s("nilai") != u"1")
            continue;
        // The first pair of a type creates its array and later ones are appended. The pairs 7/3
        // with "1", 7/5 with "0" and 7/9 with "1" leave projects 3 and 9, in that order, under
        // type 7.
        proyek[p.s("tp_id")].push_back(
            boost::json::object{{"prj_id", json::keString(p.s("prj_id"))}, {"prj_nm", json::keString(p.s("prj_nm"))}});
    }
    QList<RekMaster> hasil;
    hasil.reserve(tipe.size());
    for (const RekMaster &t : tipe) {
        const QString id = t.s("tp_id");
        // A row without an id is dropped: its projects could not be looked up, and the delete
        // operation of the tab works with `tp_id`.
        if (id.isEmpty())
            continue;
        // The addition is made on a copy of the row's object; the rows in `tipe` stay as they were
        // received.
        boost::json::object o = t.objek();
        // For a type without any pair, value() gives an empty array, so `_proyek` is present in
        // every row returned and its readers see a count of zero.
        o["_proyek"] = proyek.value(id);
        hasil.append(RekMaster::dari(std::move(o)));
    }
    co_return hasil;
}

// Main text of the project column: three projects give "3 proyek", none gives an empty text rather
// than "0 proyek".
QString teksJumlahProyek(const RekMaster &r)
{
    const qsizetype n = r.l("_proyek").size();
    return n > 0 ? QString::number(n) + u" proyek"_s : QString();
}

// Second line of the project column. A type with four projects shows the first two names joined by
// ", "; the count in the main line tells that there are more.
QString duaProyekPertama(const RekMaster &r)
{
    QStringList nama;
    for (const RekMaster &p : r.l("_proyek")) {
        // Tested before appending, so a third name is never added and the rest of the list is not
        // walked.
        if (nama.size() == 2)
            break;
        nama.append(judulKapital(p.s("prj_nm")));
    }
    return nama.join(u", "_s);
}

// Every project becomes one entry of the detail list, without the limit of two that the column
// has. The second half of each pair is left empty because there is only a name to show.
QList<std::pair<QString, QString>> daftarProyek(const RekMaster &r)
{
    QList<std::pair<QString, QString>> isi;
    for (const RekMaster &p : r.l("_proyek"))
        isi.append({judulKapital(p.s("prj_nm")), QString()});
    return isi;
}

// The picture, only when the type has one and it lives on the web.
QString gambarTipe(const RekMaster &r)
{
    // The picture's name decides first: when it is empty there is no picture, whatever
    // `images_url` holds.
    if (r.s("tp_gmbarNm").isEmpty())
        return QString();
    const QString alamat = r.s("images_url");
    const QString skema = QUrl(alamat).scheme().toLower();
    return skema == u"http" || skema == u"https" ? alamat : QString();
}

// An empty `diubah` means a new type, a filled one the row being changed; the path, the body and
// the activity text all follow from it. The parameters are taken by value because a coroutine
// keeps its own copies across a suspension, where a reference could outlive its object.
QCoro::Task<BookingResult> simpanTipe(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                      std::optional<QString>)
{
    // The multiple choice arrives as one text of ids separated by commas, such as "11,14", and is
    // split here before the body is built.
    const FormBody body = bodyTipeUnit(nilai[u"tpkd"_s], diubah, nilai[u"tpnm"_s], _pecah(nilai[u"proyek"_s]));
    const QString path = diubah ? u"Ctrl_214_type/tipe_update"_s : u"Ctrl_214_type/tipe_input"_s;
    const QString aksi = diubah ? u"Ubah tipe unit "_s : u"Tambah tipe unit "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"tpnm"_s]);
    co_return co_await t;
}

// The `_proyek` list added by muatTipe feeds the column, the detail list and the initial choice of
// the form, so the rows must come from that loader. The form keys "tpkd", "tpnm" and "proyek" are
// the ones simpanTipe reads; rename them in both places together.
TabMaster tabTipe()
{
    // The project column sorts by the number of projects and not by its text, since as text "10
    // proyek" would come before "2 proyek".
    return TabMaster{
        .label = u"Tipe Unit"_s,
        .sebutan = u"tipe unit"_s,
        .muatDaftar = muatTipe,
        .kolom = {{.judul = u"Kode"_s, .lebar = 3, .nilai = _teks(u"tp_kd"_s)},
                  {.judul = u"Nama Tipe"_s, .lebar = 4, .nilai = _teks(u"tp_nm"_s)},
                  {.judul = u"Proyek"_s,
                   .lebar = 4,
                   .nilai = teksJumlahProyek,
                   .nilaiKedua = duaProyekPertama,
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(double(r.l("_proyek").size())); }}},
        .judulBaris = _teks(u"tp_nm"_s),
        .subjudulBaris = _teks(u"tp_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"tp_kd"_s)},
                    {u"Nama tipe"_s, _teks(u"tp_nm"_s)},
                    {u"Keterangan"_s, _teks(u"tp_desc"_s)}},
        .rincianDaftar = RincianDaftarMaster{u"Dipakai di proyek"_s, daftarProyek},
        .gambar = gambarTipe,
        .form = {.isian = {{.kunci = u"tpkd"_s,
                            .label = u"Kode tipe"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"tp_kd"_s),
                            .petunjuk = u"mis. 36/72"_s},
                           {.kunci = u"tpnm"_s, .label = u"Nama tipe"_s, .wajib = true, .nilaiAwal = _teks(u"tp_nm"_s)},
                           {.kunci = u"proyek"_s,
                            .label = u"Dipakai di proyek"_s,
                            .jenis = JenisIsian::banyak,
                            .wajib = true,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return _idDari(r.l("_proyek"), u"prj_id"_s); },
                            .muatPilihan = _pilihanSemuaProyek()}},
                 .simpan = simpanTipe},
        .hapus =
            _hapusDengan(u"Ctrl_214_type/tipe_delete"_s, u"idtipe"_s, u"tp_id"_s, u"tipe unit"_s, _teks(u"tp_nm"_s)),
        .petunjukCari = u"Kode, nama, proyek"_s,
    };
}

// ---- unit categories

QString jenisKategori(const RekMaster &r)
{
    // There are two kinds only: a row that `_landed` does not accept is shown as an apartment or
    // high-rise.
    return _landed(r) ? u"Rumah tapak"_s : u"Apartemen / high-rise"_s;
}

// Saves a new category when `diubah` is empty, otherwise the change of that row. The keys "kode",
// "nama" and "status" must stay the same as those of the form in tabKategori.
QCoro::Task<BookingResult> simpanKategori(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString>)
{
    // The form's choice comes as text and becomes a flag here: "1" is landed, any other value is
    // not. The old row supplies the id for a change; a new category has none to pass on.
    const FormBody body = bodyKategoriUnit(diubah ? diubah->s("pjns_id") : QString(), nilai[u"kode"_s],
                                           nilai[u"status"_s] == u"1", nilai[u"nama"_s]);
    const QString path = diubah ? u"Ctrl_215_kategori/kategori_update"_s : u"Ctrl_215_kategori/kategori_input"_s;
    const QString aksi = diubah ? u"Ubah kategori unit "_s : u"Tambah kategori unit "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"nama"_s]);
    co_return co_await t;
}

// The kind is shown in the column and in the details through `_landed`, and the form turns the
// same test into "1" or "0". simpanKategori reads that coding back, so an unchanged choice is
// saved as the kind that was shown.
TabMaster tabKategori()
{
    return TabMaster{
        .label = u"Kategori"_s,
        .sebutan = u"kategori"_s,
        .muatDaftar = _daftarDari(u"Ctrl_215_kategori/kategori_select"_s, FormBody(), u"daftarKategori"_s),
        .kolom = {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"pjns_kd"_s)},
                  {.judul = u"Nama Kategori"_s, .lebar = 5, .nilai = _teks(u"pjns_nm"_s)},
                  {.judul = u"Jenis"_s, .lebar = 3, .nilai = jenisKategori}},
        .judulBaris = _teks(u"pjns_nm"_s),
        .subjudulBaris = _teks(u"pjns_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"pjns_kd"_s)},
                    {u"Nama kategori"_s, _teks(u"pjns_nm"_s)},
                    {u"Jenis"_s,
                     [](const RekMaster &r) {
                         // The same test as in jenisKategori, with the wording of the form's
                         // choices instead of the shorter one of the column.
                         return _landed(r) ? u"Rumah tapak (landed)"_s : u"Apartemen / high-rise"_s;
                     }}},
        .form = {.isian = {{.kunci = u"kode"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"pjns_kd"_s),
                            .petunjuk = u"mis. RMH"_s},
                           {.kunci = u"nama"_s,
                            .label = u"Nama kategori"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"pjns_nm"_s)},
                           {.kunci = u"status"_s,
                            .label = u"Jenis"_s,
                            .jenis = JenisIsian::pilihan,
                            .wajib = true,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return _landed(r) ? u"1"_s : u"0"_s; },
                            .muatPilihan = _pilihanTetap(
                                {{u"1"_s, u"Rumah tapak (landed)"_s}, {u"0"_s, u"Apartemen / high-rise"_s}})}},
                 .simpan = simpanKategori},
        .hapus = _hapusDengan(u"Ctrl_215_kategori/kategori_delete"_s, u"idktgr"_s, u"pjns_id"_s, u"kategori unit"_s,
                              _teks(u"pjns_nm"_s)),
        .petunjukCari = u"Kode atau nama kategori"_s,
    };
}

// ---- unit subcategories

QCoro::Task<QList<RekMaster>> muatSubkategori(KlienMaster api, std::optional<QString>)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(
        u"Ctrl_215_kategori/subkategori_unit_select"_s,
        FormBody{{u"subkategori_id"_s, QString()}, {u"subkategori_nama"_s, QString()}}, u"list_subkategori_unit"_s);
    const QList<RekMaster> semua = co_await t;
    // A filtered copy is built, with room reserved for the case that no row is left out.
    QList<RekMaster> hasil;
    hasil.reserve(semua.size());
    for (const RekMaster &r : semua) {
        const QString id = r.s("subkategori_id");
        // Rows whose id is empty or "0" are kept off the page; changing and deleting both work
        // with this id. The remaining rows keep the order of the answer.
        if (!id.isEmpty() && id != u"0")
            hasil.append(r);
    }
    co_return hasil;
}

// Adds or renames a subcategory; the name is the only value the form supplies.
QCoro::Task<BookingResult> simpanSubkategori(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                             std::optional<QString>)
{
    FormBody body;
    // The id is set for a change only: the body of a new subcategory has no `subkategori_id` field
    // at all, and the request goes to the create path.
    if (diubah)
        body.set(u"subkategori_id"_s, diubah->kirim("subkategori_id"));
    body.set(u"subkategori_nama"_s, nilai[u"subkategori_nama"_s]);
    const QString path =
        diubah ? u"Ctrl_215_kategori/subkategori_unit_update"_s : u"Ctrl_215_kategori/subkategori_unit_create"_s;
    const QString aksi = diubah ? u"Ubah subkategori unit "_s : u"Tambah subkategori unit "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"subkategori_nama"_s]);
    co_return co_await t;
}

// Gives the sort callback of a date column. It compares points in time, so the order does not
// depend on how `tanggal` writes the date for display.
std::function<NilaiUrutMaster(const RekMaster &)> urutTanggal(QString kunci)
{
    // The key is moved into the closure, which therefore owns it; the callback is used long after
    // this function has returned.
    return [kunci = std::move(kunci)](const RekMaster &r) {
        const std::optional<QDateTime> t = r.t(kunci);
        // A row without a readable date gets the empty sort value instead of an invented date.
        return t ? NilaiUrutMaster(*t) : NilaiUrutMaster();
    };
}

// The display counterpart of urutTanggal; a date column needs both with the same key, or it would
// sort by another date than it shows.
TeksRek tanggal(QString kunci)
{
    return [kunci = std::move(kunci)](const RekMaster &r) { return _tanggal(r, kunci); };
}

// The two dates are display only: the form has a single field, whose key is also the row field it
// starts from and the name under which simpanSubkategori sends it.
TabMaster tabSubkategori()
{
    return TabMaster{
        .label = u"Subkategori"_s,
        .sebutan = u"subkategori"_s,
        .muatDaftar = muatSubkategori,
        .kolom = {{.judul = u"Nama Subkategori"_s, .lebar = 5, .nilai = _teks(u"subkategori_nama"_s)},
                  {.judul = u"Dibuat"_s,
                   .lebar = 2,
                   .nilai = tanggal(u"created_at"_s),
                   .nilaiUrut = urutTanggal(u"created_at"_s)},
                  {.judul = u"Diubah"_s,
                   .lebar = 2,
                   .nilai = tanggal(u"updated_at"_s),
                   .nilaiUrut = urutTanggal(u"updated_at"_s)}},
        .judulBaris = _teks(u"subkategori_nama"_s),
        .rincian = {{u"Nama subkategori"_s, _teks(u"subkategori_nama"_s)},
                    {u"Dibuat"_s, tanggal(u"created_at"_s)},
                    {u"Terakhir diubah"_s, tanggal(u"updated_at"_s)}},
        .form = {.isian = {{.kunci = u"subkategori_nama"_s,
                            .label = u"Nama subkategori"_s,
                            .wajib = true,
                            .lebarPenuh = true,
                            .nilaiAwal = _teks(u"subkategori_nama"_s),
                            .petunjuk = u"mis. Komersil"_s}},
                 .simpan = simpanSubkategori},
        .hapus = _hapusDengan(u"Ctrl_215_kategori/subkategori_unit_delete"_s, u"subkategori_id"_s, u"subkategori_id"_s,
                              u"subkategori unit"_s, _teks(u"subkategori_nama"_s)),
        .petunjukCari = u"Nama subkategori"_s,
    };
}

} // namespace

// One tab, built anew on each call. The loader is only stored in it here; no list is requested
// until that callback is run.
SpekMaster spekTipeUnit()
{
    return SpekMaster{
        .judul = u"Tipe Unit"_s, .subjudul = u"tipe properti & proyek pemakainya"_s, .daftarTab = {tabTipe()}};
}

// Two independent tabs, the categories before the subcategories; each has its own loader, form and
// delete operation.
SpekMaster spekKategori()
{
    return SpekMaster{.judul = u"Kategori Unit"_s,
                      .subjudul = u"kategori & subkategori unit properti"_s,
                      .daftarTab = {tabKategori(), tabSubkategori()}};
}

} // namespace lotwise
