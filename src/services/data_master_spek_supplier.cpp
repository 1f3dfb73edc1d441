// The contractors and suppliers of each project.

#include "services/data_master_spek_supplier.h"

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// A coroutine with parameters taken by value: `api` and `proyekId` live in its frame, so they stay
// valid while the request is pending. Without a project, `prj_id` goes out as an empty string and
// is not left out.
QCoro::Task<QList<RekMaster>> muatSupplier(KlienMaster api, std::optional<QString> proyekId)
{
    // The three text filters go out empty, so the project is the one filter that can carry a value
    // here.
    const FormBody fields{{u"prj_id"_s, proyekId.value_or(QString())},
                          {u"sup_nm"_s, QString()},
                          {u"sup_alm"_s, QString()},
                          {u"sup_kontak"_s, QString()}};
    // The string temporaries in this call end with the statement, before the await below.
    // `daftarMaster` therefore has to hold its own copies of what it needs after it first
    // suspends; `fields` is a local and lasts until the task is done.
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(u"Supplier/getAll"_s, fields, u"list_suppliers"_s);
    co_return co_await std::move(t);
}

// The kinds of business in Kavera's order, repeats kept: the back office decides the list.
QCoro::Task<QList<PilihanMaster>> pilihanUsaha(KlienMaster api)
{
    QCoro::Task<QList<RekMaster>> t =
        api->daftarMaster(u"Ctrl_207_supplier/daftarJenisUsaha"_s, FormBody(), u"daftarJenisUsaha"_s);
    const QList<RekMaster> baris = co_await std::move(t);
    QStringList teks;
    teks.reserve(baris.size());
    // Rows with an empty `sup_usaha` are dropped, so the reserved size is an upper bound: "A", "",
    // "A" gives the two texts "A", "A".
    for (const RekMaster &r : baris)
        if (const QString s = r.s("sup_usaha"); !s.isEmpty())
            teks.append(s);
    co_return _tetap(teks);
}

// Saves a new supplier when `diubah` is empty, else a change to that record. The project comes
// from the form if it has the field, else from the screen, else it is empty.
QCoro::Task<BookingResult> simpanSupplier(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString> proyekLayar)
{
    // A copy, because `take` below removes the project from it while `nilai` is read again for the
    // supplier's name.
    NilaiIsian isi = nilai.nilai;
    // Testing `contains` first keeps a missing field apart from an empty one: an empty `prj_id` in
    // the form still counts as the form's answer and does not fall back to the screen.
    const std::optional<QString> proyekForm =
        isi.contains(u"prj_id"_s) ? std::optional<QString>(isi.take(u"prj_id"_s)) : std::nullopt;
    // With "14" in the form and "11" on the screen the result is "14"; with no `prj_id` in the
    // form it is "11".
    const QString proyek = proyekForm.value_or(proyekLayar.value_or(QString()));
    // By now `isi` no longer holds `prj_id`, so the project reaches the body through its own
    // argument. This call has to stay after the `take`.
    const FormBody body = bodySupplier(diubah, proyek, isi);
    const QString path = diubah ? u"Supplier/update"_s : u"Supplier/create"_s;
    const QString aksi = diubah ? u"Ubah supplier "_s : u"Tambah supplier "_s;
    // The name in the action text is the one just entered, so renaming "A" to "B" reads "Ubah
    // supplier B".
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"sup_nm"_s]);
    co_return co_await std::move(t);
}

// Builds a plain form field whose starting value is read from the record under the same key it is
// saved under. `bagian` is passed for the first field of a group, as "Kontak" with `sup_telp`; the
// fields after it leave it out.
IsianMaster teks(const char *kunci, QString label, std::optional<QString> bagian = std::nullopt)
{
    // The key has to be Latin-1 text; the field names used here are plain ASCII.
    const QString k = QString::fromLatin1(kunci);
    return {.kunci = k, .label = std::move(label), .bagian = std::move(bagian), .nilaiAwal = _teks(k)};
}

// Ties the functions above to the page: `muatSupplier` fills the list and `simpanSupplier` takes
// the form's values. Detail and deletion both work by `sup_id`, while `sup_nm` is the name shown.
// The lock test and `bolehUbahTerkunci` = false together carry the rule that a locked supplier
// cannot be changed.
TabMaster tabSupplier()
{
    // Designated initializers must follow the order in which the members are declared, here and in
    // the nested columns and fields; a member left out keeps its default.
    return TabMaster{
        .label = u"Supplier"_s,
        .sebutan = u"supplier"_s,
        .muatDaftar = muatSupplier,
        .kolom =
            {{.judul = u"Nama"_s, .lebar = 4, .nilai = _teks(u"sup_nm"_s), .nilaiKedua = _teks(u"sup_kd"_s)},
             {.judul = u"Jenis Usaha"_s, .lebar = 2, .nilai = _teks(u"sup_usaha"_s)},
             {.judul = u"Telepon"_s, .lebar = 3, .nilai = _teks(u"sup_telp"_s), .nilaiKedua = _teks(u"sup_kontak"_s)},
             {.judul = u"Alamat"_s, .lebar = 3, .nilai = _teks(u"sup_alm"_s)},
             {.judul = u"Proyek"_s, .lebar = 3, .nilai = _proyekKapital}},
        .judulBaris = _teks(u"sup_nm"_s),
        .subjudulBaris = _gabungan({u"sup_kd"_s, u"sup_usaha"_s}),
        .muatRincian = _rincianDari(u"Supplier/getById"_s, u"sup_id"_s, u"supplier"_s, {u"editable"_s}),
        .rincian = {{u"Kode"_s, _teks(u"sup_kd"_s)},
                    {u"Jenis usaha"_s, _teks(u"sup_usaha"_s)},
                    {u"Proyek"_s, _proyekKapital},
                    {u"Alamat"_s, _teks(u"sup_alm"_s)},
                    {u"Telepon"_s, _teks(u"sup_telp"_s)},
                    {u"Fax"_s, _teks(u"sup_fax"_s)},
                    {u"Email"_s, _teks(u"sup_mail"_s)},
                    {u"Web"_s, _teks(u"sup_web"_s)},
                    {u"Kontak"_s, _gabungan({u"sup_kontak"_s, u"sup_jabatan"_s})},
                    {u"No. KTP"_s, _teks(u"sup_ktp"_s)},
                    {u"NPWP"_s, _teks(u"sup_npwp"_s)},
                    {u"PKP"_s, _gabungan({u"sup_pkp"_s, u"sup_nppkp"_s})},
                    {u"Rekening"_s, _gabungan({u"bank_nama"_s, u"sup_rek"_s, u"sup_atasnm"_s})},
                    {u"Akun"_s, _gabungan({u"coa_kd"_s, u"coa_nm"_s})},
                    {u"Terakhir diubah"_s, [](const RekMaster &r) { return _tanggal(r, u"sup_update"_s); }}},
        .form = {.isian = {{.kunci = u"prj_id"_s,
                            .label = u"Proyek"_s,
                            .jenis = JenisIsian::pilihan,
                            .wajib = true,
                            .lebarPenuh = true,
                            .muatPilihan = _pilihanProyek,
                            .hanyaTambah = true,
                            .petunjuk = u"Kode supplier dibuat otomatis"_s},
                           {.kunci = u"sup_nm"_s,
                            .label = u"Nama supplier"_s,
                            .wajib = true,
                            .bagian = u"Supplier"_s,
                            .nilaiAwal = _teks(u"sup_nm"_s)},
                           {.kunci = u"sup_usaha"_s,
                            .label = u"Jenis usaha"_s,
                            .jenis = JenisIsian::pilihan,
                            .nilaiAwal = _teks(u"sup_usaha"_s),
                            .muatPilihan = pilihanUsaha},
                           {.kunci = u"sup_alm"_s,
                            .label = u"Alamat"_s,
                            .jenis = JenisIsian::area,
                            .lebarPenuh = true,
                            .nilaiAwal = _teks(u"sup_alm"_s)},
                           teks("sup_telp", u"Telepon"_s, u"Kontak"_s),
                           teks("sup_fax", u"Fax"_s),
                           teks("sup_mail", u"Email"_s),
                           teks("sup_kontak", u"Kontak person"_s),
                           teks("sup_jabatan", u"Jabatan kontak"_s),
                           teks("sup_ktp", u"No. identitas"_s),
                           teks("sup_npwp", u"NPWP"_s, u"Pajak & rekening"_s),
                           teks("sup_pkp", u"PKP / Non PKP"_s),
                           teks("sup_nppkp", u"No. PPKP"_s),
                           {.kunci = u"bank_eksternal_id"_s,
                            .label = u"Bank"_s,
                            .jenis = JenisIsian::pilihan,
                            .nilaiAwal =
                                [](const RekMaster &r) {
                                    const QString id = r.s("bank_eksternal_id");
                                    // A bank id of "0" stands for no bank, so the field starts
                                    // empty and does not look for a choice with that id; "7" is
                                    // passed on as "7".
                                    return id == u"0" ? QString() : id;
                                },
                            .muatPilihan = _pilihanBank()},
                           teks("sup_rek", u"No. rekening"_s),
                           teks("sup_atasnm", u"Atas nama rekening"_s)},
                 .simpan = simpanSupplier},
        .hapus = _hapusDengan(u"Supplier/delete"_s, u"sup_id"_s, u"sup_id"_s, u"supplier"_s, _teks(u"sup_nm"_s)),
        .terkunci = _terkunciEditable,
        .bolehUbahTerkunci = false,
        .petunjukCari = u"Nama, kode, jenis usaha, alamat"_s,
    };
}

} // namespace

// Builds a fresh description on each call, with no state shared between callers. The page is
// marked as per project, yet `muatSupplier` and `simpanSupplier` also accept having no project and
// then send an empty one.
SpekMaster spekSupplier()
{
    return SpekMaster{.judul = u"Kontraktor / Supplier"_s,
                      .subjudul = u"rekanan tiap proyek"_s,
                      .perProyek = true,
                      .daftarTab = {tabSupplier()}};
}

} // namespace lotwise
