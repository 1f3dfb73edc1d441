// The marketing staff and the kinds of marketing activity.

#include "services/data_master_spek_marketing.h"

#include <QHash>

#include <boost/json.hpp>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/format.h"
#include "utils/json.h"
#include "utils/warna.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// ---- marketing staff

// A reference that is "0" is none.
TeksRek idAtauKosong(QString kunci)
{
    // The key is moved into the returned function, which owns it, so the reader stays usable long
    // after this call has ended.
    return [kunci = std::move(kunci)](const RekMaster &r) {
        const QString id = r.s(kunci);
        // Superior, position and bank use this for their opening value: "0" opens the field empty,
        // while "12" stays "12". Without it the form would start out holding "0" as if it were a
        // chosen id.
        return id == u"0" ? QString() : id;
    };
}

// Makes a field reader out of RekMaster::kirim. The address, the joining date and the activity
// description open through it, where the short text fields use _teks.
TeksRek kirim(QString kunci)
{
    return [kunci = std::move(kunci)](const RekMaster &r) { return r.kirim(kunci); };
}

// The record, then the user's projects: every project of the record's `detail` becomes an entry
// of `_proyek`, the project's name in title case when the user may open it, else its id.
QCoro::Task<RekMaster> muatRincianMarketing(KlienMaster api, RekMaster baris)
{
    // Only the id is taken from the list row. What this returns is built on the freshly fetched
    // record, so a change made to `baris` here would not reach the detail view.
    const QString id = baris.s("kry_id");
    QCoro::Task<RekMaster> tRek =
        api->rincianMaster(u"Ctrl_20302_marketing/getById"_s, FormBody{{u"idkry"_s, id}}, u"data"_s, u"kry_id"_s, id);
    const RekMaster rek = co_await tRek;
    // Asked for only after the record has arrived, so the two requests run one after the other.
    // The merge itself is left to denganProyek, which needs no network.
    QCoro::Task<QList<Proyek>> tAkses = InfoAkun::akses(api->session);
    const QList<Proyek> akses = co_await tAkses;
    co_return denganProyek(rek, akses);
}

// Reads the `_proyek` array that denganProyek adds, so a plain list row without that key gives an
// empty list. The second half of each pair is left empty, because a project has only one text to
// show.
QList<std::pair<QString, QString>> daftarProyek(const RekMaster &r)
{
    QList<std::pair<QString, QString>> isi;
    const boost::json::value *v = r.nilai("_proyek");
    // Both tests must come before get_array, which does not check what kind of value it is called
    // on. A missing key and a value of another kind end here alike, with nothing to list.
    if (!v || !v->is_array())
        return isi;
    for (const boost::json::value &e : v->get_array()) {
        // An element that yields no text becomes "" and is dropped by the test below, as are
        // blanks and "0". So ["Graha Asri", " ", "0", "8"] lists "Graha Asri" and "8", in that
        // order.
        const QString t = json::teksNilai(&e).value_or(QString()).trimmed();
        if (!t.isEmpty() && t != u"0")
            isi.append({t, QString()});
    }
    return isi;
}

// Saves a new marketer when `diubah` is empty, else the edited one. The parameters are taken by
// value because a coroutine keeps its own copies across co_await, where a reference could outlive
// what it refers to. The last one has no name and plays no part in the save.
QCoro::Task<BookingResult> simpanMarketing(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                           std::optional<QString>)
{
    // The projects travel to bodyMarketing as their own argument, so they are taken out of the
    // general values. This is done on a copy: removing the key from `nilai` itself would lose the
    // projects before _pecah reads them below.
    NilaiIsian salinan = nilai.nilai;
    salinan.remove(u"proyek"_s);
    // The form holds the position as an id under `idjabatan`, and that id stays in `salinan`. Its
    // name is worked out separately here, with the edited record's `jab_id` and `kry_jbt` at hand,
    // and goes into the body next to it.
    const QString jabatan = _namaPilihan(nilai, u"idjabatan"_s, diubah, u"jab_id"_s, u"kry_jbt"_s);
    const FormBody body = bodyMarketing(jabatan, diubah, _pecah(nilai[u"proyek"_s]), salinan);
    // Keeps its trailing space, since the name is appended directly: editing Budi gives "Ubah
    // marketing Budi".
    const QString aksi = diubah ? u"Ubah marketing "_s : u"Tambah marketing "_s;
    // Adding and editing share this one path, unlike the activity kinds, which have a path for
    // each. Whether the record is new can therefore only show in the body, which is why `diubah`
    // is passed to bodyMarketing.
    QCoro::Task<BookingResult> t =
        api->simpanMasterMultipart(u"Ctrl_20302_marketing/simpanData"_s, body, aksi + nilai[u"krynm"_s]);
    co_return co_await t;
}

// The loader is built on the first call and then kept for the life of the program, so the returned
// reference stays valid. Callers that need their own copy, such as pilihan, take it by value.
const MuatPilihan &pilihanGrup()
{
    // `market_grp` is named for both columns, so a group is identified by its name and has no
    // separate id. That agrees with the form, whose group field opens with the plain text of
    // `kry_group`.
    static const MuatPilihan muat = _dari(u"Ctrl_20302_marketing/listMarkGroup"_s, FormBody{{u"prj_id"_s, u"0"_s}},
                                          u"list_data"_s, u"market_grp"_s, u"market_grp"_s);
    return muat;
}

// `kunci` is the name the form uses and `rek` the record's name for the same value. The two often
// differ, and not always in an obvious way: `kryktp` opens from `kry_add4` and `kryrek` from
// `kry_add5`. Check both when adding a field.
IsianMaster teks(QString kunci, QString label, QString rek, bool wajib = false)
{
    return {.kunci = std::move(kunci), .label = std::move(label), .wajib = wajib, .nilaiAwal = _teks(std::move(rek))};
}

// Takes a ready reader instead of a record key, so that an id can pass through idAtauKosong while
// the group, which is plain text, uses _teks.
IsianMaster pilihan(QString kunci, QString label, TeksRek awal, MuatPilihan muat, bool wajib = false)
{
    return {.kunci = std::move(kunci),
            .label = std::move(label),
            .jenis = JenisIsian::pilihan,
            .wajib = wajib,
            .nilaiAwal = std::move(awal),
            .muatPilihan = std::move(muat)};
}

TabMaster tabMarketing()
{
    // These three fields are built ahead of the table because they also need a `bagian`, which the
    // helpers do not set. Each stands first among the fields that belong with it in the form:
    // identity, team, bank account. Keep them in front when reordering the list.
    IsianMaster nama = teks(u"krynm"_s, u"Nama"_s, u"kry_nm"_s, true);
    nama.bagian = u"Identitas"_s;
    IsianMaster grup = pilihan(u"krygroup"_s, u"Group"_s, _teks(u"kry_group"_s), pilihanGrup(), true);
    grup.bagian = u"Tim"_s;
    IsianMaster bank = pilihan(u"bank_eksternal_id"_s, u"Bank"_s, idAtauKosong(u"bank_eksternal_id"_s), _pilihanBank());
    bank.bagian = u"Rekening"_s;
    // The project list under the details depends on muatRincianMarketing, which adds `_proyek`.
    // The form's project field reads the ids from `detail` instead, because a save needs ids and
    // `_proyek` holds names where they are known. The joining date is likewise read twice: through
    // _tanggal for display and through `kirim` for the form.
    return TabMaster{
        .label = u"Marketing"_s,
        .sebutan = u"marketing"_s,
        .muatDaftar = _daftarDari(u"Ctrl_20302_marketing/listData"_s, FormBody(), u"list_data"_s),
        .kolom =
            {{.judul = u"Nama"_s, .lebar = 4, .nilai = _teks(u"kry_nm"_s)},
             {.judul = u"Group"_s, .lebar = 3, .nilai = _teks(u"kry_group"_s)},
             {.judul = u"Atasan"_s, .lebar = 3, .nilai = _teks(u"atasan_nm"_s)},
             {.judul = u"Telepon"_s, .lebar = 3, .nilai = _teks(u"kry_telp"_s), .nilaiKedua = _teks(u"kry_mail"_s)}},
        .judulBaris = _teks(u"kry_nm"_s),
        .subjudulBaris = [](const RekMaster &r) -> QString {
            // Without a group the subtitle is empty, so that the word "Group" never stands alone.
            const QString g = r.s("kry_group");
            return g.isEmpty() ? QString() : u"Group "_s + g;
        },
        .muatRincian = muatRincianMarketing,
        .rincian = {{u"Nama"_s, _teks(u"kry_nm"_s)},
                    {u"No. KTP"_s, _teks(u"kry_add4"_s)},
                    {u"Group"_s, _teks(u"kry_group"_s)},
                    {u"Atasan"_s, _teks(u"atasan_nm"_s)},
                    {u"Jabatan"_s, _teks(u"kry_jbt"_s)},
                    {u"Telepon"_s, _teks(u"kry_telp"_s)},
                    {u"Email"_s, _teks(u"kry_mail"_s)},
                    {u"Alamat"_s, _teks(u"kry_alm"_s)},
                    {u"NPWP"_s, _teks(u"kry_npwp"_s)},
                    {u"Bank"_s, _teks(u"bank_nama"_s)},
                    {u"Tanggal bergabung"_s, [](const RekMaster &r) { return _tanggal(r, u"tgl_join"_s); }},
                    {u"Terakhir diubah"_s, [](const RekMaster &r) { return _tanggal(r, u"kry_update"_s); }}},
        .rincianDaftar = RincianDaftarMaster{u"Proyek"_s, daftarProyek},
        .form = {.isian = {nama,
                           teks(u"kryktp"_s, u"No. KTP"_s, u"kry_add4"_s, true),
                           teks(u"krytelp"_s, u"Telepon"_s, u"kry_telp"_s),
                           teks(u"kryemail"_s, u"Email"_s, u"kry_mail"_s),
                           {.kunci = u"kryalm"_s,
                            .label = u"Alamat"_s,
                            .jenis = JenisIsian::area,
                            .lebarPenuh = true,
                            .nilaiAwal = kirim(u"kry_alm"_s)},
                           teks(u"krynpwp"_s, u"NPWP"_s, u"kry_npwp"_s),
                           {.kunci = u"tgl_join"_s,
                            .label = u"Tanggal bergabung"_s,
                            .jenis = JenisIsian::tanggal,
                            .nilaiAwal = kirim(u"tgl_join"_s)},
                           grup,
                           pilihan(u"idatasan"_s, u"Atasan"_s, idAtauKosong(u"kry_atasan"_s),
                                   _pilihanSemuaKaryawan(u"2006"_s)),
                           pilihan(u"idjabatan"_s, u"Jabatan"_s, idAtauKosong(u"jab_id"_s), _pilihanJabatan()),
                           {.kunci = u"proyek"_s,
                            .label = u"Proyek"_s,
                            .jenis = JenisIsian::banyak,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return _idDari(r.l("detail"), u"prj_id"_s); },
                            .muatPilihan = _pilihanProyek},
                           bank,
                           teks(u"kryrek"_s, u"No. rekening"_s, u"kry_add5"_s)},
                 .simpan = simpanMarketing},
        .hapus = _hapusDengan(u"Ctrl_20302_marketing/hapusData"_s, u"idkry"_s, u"kry_id"_s, u"marketing"_s,
                              _teks(u"kry_nm"_s)),
        .petunjukCari = u"Nama, group, atasan"_s,
    };
}

// ---- activity kinds

QCoro::Task<BookingResult> simpanJenis(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                       std::optional<QString>)
{
    // A new kind has no id yet and sends an empty one. The same test on `diubah` picks the path
    // below, so id and path always agree on whether this is an add or an edit.
    const QString id = diubah ? diubah->s("mark_jns_aktiv_id") : QString();
    const FormBody body = bodyJenisAktivitas(nilai[u"desc"_s], id, nilai[u"kd"_s], nilai[u"nm"_s], nilai[u"wrn"_s]);
    const QString path =
        diubah ? u"Ctrl_20302_marketing/update_jenis_aktivitas"_s : u"Ctrl_20302_marketing/create_jenis_aktivitas"_s;
    const QString aksi = diubah ? u"Ubah jenis aktivitas marketing "_s : u"Tambah jenis aktivitas marketing "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"nm"_s]);
    co_return co_await t;
}

// No `muatRincian` is set, unlike in the staff tab, so nothing here fetches a fuller record.
// Columns, details and form read the same `mark_jns_aktiv_*` keys, and a key added to one of them
// has to be in the list's rows.
TabMaster tabJenisAktivitas()
{
    return TabMaster{
        .label = u"Jenis Aktivitas"_s,
        .sebutan = u"jenis aktivitas"_s,
        .muatDaftar = _daftarDari(u"Ctrl_20302_marketing/get_jenis_aktivitas"_s, FormBody(), u"list_jenis_aktivitas"_s),
        .kolom = {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"mark_jns_aktiv_kd"_s)},
                  {.judul = u"Nama"_s,
                   .lebar = 6,
                   .nilai = _teks(u"mark_jns_aktiv_nm"_s),
                   .nilaiKedua = _teks(u"mark_jns_aktiv_desc"_s)},
                  {.judul = u"Warna"_s, .lebar = 2, .nilai = _teks(u"mark_jns_aktiv_wrn"_s)}},
        .judulBaris = _teks(u"mark_jns_aktiv_nm"_s),
        .subjudulBaris = _teks(u"mark_jns_aktiv_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"mark_jns_aktiv_kd"_s)},
                    {u"Nama"_s, _teks(u"mark_jns_aktiv_nm"_s)},
                    {u"Keterangan"_s, _teks(u"mark_jns_aktiv_desc"_s)},
                    {u"Warna"_s, _teks(u"mark_jns_aktiv_wrn"_s)}},
        .form = {.isian = {{.kunci = u"kd"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"mark_jns_aktiv_kd"_s),
                            .petunjuk = u"mis. MJA008"_s},
                           {.kunci = u"nm"_s,
                            .label = u"Nama aktivitas"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"mark_jns_aktiv_nm"_s)},
                           {.kunci = u"desc"_s,
                            .label = u"Keterangan"_s,
                            .jenis = JenisIsian::area,
                            .lebarPenuh = true,
                            .nilaiAwal = kirim(u"mark_jns_aktiv_desc"_s)},
                           // A stored "1d4ed8" or "#fff" opens as the colour it means.
                           {.kunci = u"wrn"_s,
                            .label = u"Warna"_s,
                            .jenis = JenisIsian::warna,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return warnaTersimpan(r.s("mark_jns_aktiv_wrn")); }}},
                 .simpan = simpanJenis},
        .hapus = _hapusDengan(u"Ctrl_20302_marketing/delete_jenis_aktivitas"_s, u"mark_jns_aktiv_id"_s,
                              u"mark_jns_aktiv_id"_s, u"jenis aktivitas marketing"_s, _teks(u"mark_jns_aktiv_nm"_s)),
        .petunjukCari = u"Kode, nama, keterangan"_s,
    };
}

} // namespace

// Works on a copy and leaves `rek` as it was. With the user's projects holding id 3 as "GRAHA
// ASRI" and a `detail` naming 3 and 8, `_proyek` becomes ["Graha Asri", "8"].
RekMaster denganProyek(const RekMaster &rek, const QList<Proyek> &akses)
{
    QHash<QString, QString> nama;
    // If an id occurs twice in `akses`, the later name replaces the earlier one.
    for (const Proyek &p : akses)
        nama.insert(p.id, judulKapital(p.nama));
    boost::json::array proyek;
    for (const RekMaster &d : rek.l("detail")) {
        const QString prj = d.s("prj_id");
        // The id is passed as its own fallback, so a project the user may not open still gets an
        // entry. An id of "0" is not filtered here; daftarProyek drops it when the list is shown.
        proyek.push_back(json::keString(nama.value(prj, prj)));
    }
    boost::json::object o = rek.objek();
    // Assigning replaces a `_proyek` already present, so running this twice on a record does not
    // double the entries. With no projects in `detail` the key is still set, to an empty array.
    o["_proyek"] = std::move(proyek);
    return RekMaster::dari(std::move(o));
}

SpekMaster spekMarketing()
{
    return SpekMaster{.judul = u"Marketing"_s,
                      .subjudul = u"tim marketing, group & jenis aktivitas"_s,
                      .daftarTab = {tabMarketing(), tabJenisAktivitas()}};
}

} // namespace lotwise
