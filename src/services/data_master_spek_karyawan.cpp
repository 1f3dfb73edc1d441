// The employees and the positions.

#include "services/data_master_spek_karyawan.h"

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// ---- employees

// Every employee, as the page's table and its superior list read them.
FormBody fieldKaryawan()
{
    // Only status carries a value; the four other keys are given as null strings instead of being
    // left out of the body.
    return FormBody{{u"status"_s, u"0"_s},
                    {u"nama"_s, QString()},
                    {u"is_aktif"_s, QString()},
                    {u"is_all"_s, QString()},
                    {u"sumber"_s, QString()}};
}

// The position as shown: its name from the list of positions, else the employee's own title.
QString jabatan(const RekMaster &r)
{
    // jab_nm wins even when kry_jbt is filled too. A row with jab_nm "" and kry_jbt "Mandor" shows
    // "Mandor"; a row with neither yields "".
    const QString nama = r.s("jab_nm");
    return nama.isEmpty() ? r.s("kry_jbt") : nama;
}

// The clean text of the key, "" when it is "0" (no link).
TeksRek tautan(QString kunci)
{
    // The key is moved into the closure, so the returned function owns it and stays valid after
    // this call has ended.
    return [kunci = std::move(kunci)](const RekMaster &r) {
        const QString v = r.s(kunci);
        // An id of "0" would otherwise reach the choice field as if something were chosen; "12"
        // passes unchanged.
        return v == u"0" ? QString() : v;
    };
}

const MuatPilihan &pilihanKaryawan()
{
    // Built on the first call and kept until the program ends, so the returned reference never
    // dangles. What is kept is the loader, not a list of employees: pilihanAtasan runs it anew
    // each time.
    static const MuatPilihan muat = _pilihanKaryawan(fieldKaryawan());
    return muat;
}

// The superiors: every employee but the one being edited, who cannot lead themself.
QCoro::Task<QList<PilihanMaster>> pilihanAtasan(KlienMaster api, QString idDiri)
{
    // Both parameters are taken by value and so live in the coroutine frame. With a reference,
    // idDiri could already be gone when the comparison after the wait reads it.
    QCoro::Task<QList<PilihanMaster>> t = pilihanKaryawan()(std::move(api));
    QList<PilihanMaster> pilihan = co_await std::move(t);
    // An empty id means a new employee, for whom nobody is left out. When "7" is edited, the
    // option with id "7" is dropped and the order of the others is kept.
    if (!idDiri.isEmpty())
        pilihan.removeIf([&idDiri](const PilihanMaster &p) { return p.id == idDiri; });
    co_return pilihan;
}

// Takes two keys because the request and the record name the same value differently: the field
// "ktp" is sent under that name but starts from the record's kry_add4. Swapping them would leave
// the field empty on edit and send it under a wrong name.
IsianMaster teks(const char *kunci, const char *rek, QString label, std::optional<QString> bagian = std::nullopt)
{
    return {.kunci = QString::fromLatin1(kunci),
            .label = std::move(label),
            .bagian = std::move(bagian),
            .nilaiAwal = _teks(QString::fromLatin1(rek))};
}

// The fields depend on the edited employee (the superiors leave them out), so they are made
// when the form opens.
QCoro::Task<QList<IsianMaster>> muatIsianKaryawan(KlienMaster, std::optional<RekMaster> diubah)
{
    // "" when adding. The superior loader below captures this text by value, since it can be
    // called after this coroutine has finished, and then hands a copy on to pilihanAtasan.
    const QString idDiri = diubah ? diubah->s("kry_id") : QString();
    co_return QList<IsianMaster>{
        {.kunci = u"nik"_s,
         .label = u"Kode / NIK"_s,
         .wajib = true,
         .bagian = u"Identitas"_s,
         .nilaiAwal = _teks(u"kry_kd"_s)},
        {.kunci = u"nama"_s, .label = u"Nama"_s, .wajib = true, .nilaiAwal = _teks(u"kry_nm"_s)},
        teks("ktp", "kry_add4", u"No. KTP"_s),
        teks("npwp", "kry_npwp", u"NPWP"_s),
        {.kunci = u"jabatan_id"_s,
         .label = u"Jabatan"_s,
         .jenis = JenisIsian::pilihan,
         .wajib = true,
         .bagian = u"Pekerjaan"_s,
         .nilaiAwal = tautan(u"jab_id"_s),
         .muatPilihan = _pilihanJabatan()},
        {.kunci = u"atasan_id"_s,
         .label = u"Atasan"_s,
         .jenis = JenisIsian::pilihan,
         .nilaiAwal = tautan(u"kry_atasan"_s),
         .muatPilihan = [idDiri](KlienMaster api) { return pilihanAtasan(std::move(api), idDiri); }},
        {.kunci = u"organisasi_id"_s,
         .label = u"Organisasi"_s,
         .jenis = JenisIsian::pilihan,
         .wajib = true,
         .nilaiAwal = tautan(u"org_id"_s),
         .muatPilihan =
             _dari(u"Ctrl_11800_list/list_organisasi"_s, FormBody(), u"daftarOrganisasi"_s, u"org_id"_s, u"org_nm"_s)},
        {.kunci = u"tgl_join"_s,
         .label = u"Tanggal bergabung"_s,
         .jenis = JenisIsian::tanggal,
         .nilaiAwal = _teks(u"tgl_join"_s)},
        teks("telp", "kry_telp", u"Telepon"_s, u"Kontak"_s),
        teks("email", "kry_mail", u"Email"_s),
        {.kunci = u"alamat"_s,
         .label = u"Alamat"_s,
         .jenis = JenisIsian::area,
         .lebarPenuh = true,
         .nilaiAwal = _teks(u"kry_alm"_s)},
        {.kunci = u"bank_eksternal_id"_s,
         .label = u"Bank"_s,
         .jenis = JenisIsian::pilihan,
         .bagian = u"Rekening"_s,
         .nilaiAwal = tautan(u"bank_eksternal_id"_s),
         .muatPilihan = _pilihanBank()},
        teks("rekening", "kry_add5", u"No. rekening"_s),
    };
}

// Serves both adding and editing: an empty diubah means a new employee. The last parameter, the
// project, stays unnamed because nothing here depends on it.
QCoro::Task<BookingResult> simpanKaryawan(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString>)
{
    // A stored position the list lacks goes back under the employee's own position name.
    const FormBody body =
        bodyKaryawan(_namaPilihan(nilai, u"jabatan_id"_s, diubah, u"jab_id"_s, jabatan), diubah, nilai.nilai);
    // Path and activity text hang on the same test, so that the activity names the deed that was
    // really posted.
    const QString path = diubah ? u"Karyawan/update"_s : u"Karyawan/create"_s;
    // The space at the end belongs to the text: the name is appended directly, giving "Ubah
    // karyawan X".
    const QString aksi = diubah ? u"Ubah karyawan "_s : u"Tambah karyawan "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"nama"_s]);
    co_return co_await std::move(t);
}

// Binds the key so that the two-argument _tanggal fits where a function of the row alone is
// expected. The form's tgl_join field uses _teks instead, because it starts from the stored text
// and not from dd/mm/yyyy.
TeksRek tanggal(QString kunci)
{
    return [kunci = std::move(kunci)](const RekMaster &r) { return _tanggal(r, kunci); };
}

// The function jabatan feeds the column, the subtitle, the detail line and the fallback name in
// simpanKaryawan, so all four agree on which of the two stored names counts. The form is given as
// a loader, not as a fixed list, because its superior options need the edited id.
TabMaster tabKaryawan()
{
    // The picture function tests photo_profile first: when that is empty it yields "", even if
    // photo_profile_url holds an address.
    return TabMaster{
        .label = u"Karyawan"_s,
        .sebutan = u"karyawan"_s,
        .muatDaftar = _daftarDari(u"Karyawan/getAll"_s, fieldKaryawan(), u"list_data"_s),
        .kolom =
            {{.judul = u"Nama"_s, .lebar = 4, .nilai = _teks(u"kry_nm"_s), .nilaiKedua = _teks(u"kry_kd"_s)},
             {.judul = u"Jabatan"_s, .lebar = 3, .nilai = jabatan},
             {.judul = u"Telepon"_s, .lebar = 3, .nilai = _teks(u"kry_telp"_s), .nilaiKedua = _teks(u"kry_mail"_s)},
             {.judul = u"Atasan"_s, .lebar = 3, .nilai = _teks(u"atasan_nm"_s)}},
        .judulBaris = _teks(u"kry_nm"_s),
        .subjudulBaris =
            [](const RekMaster &r) {
                // _gabung drops empty pieces, so an employee without a position shows just the
                // code and no stray separator.
                return _gabung({jabatan(r), r.s("kry_kd")});
            },
        .muatRincian = _rincianDari(u"Karyawan/get"_s, u"kry_id"_s, u"data"_s),
        .rincian = {{u"Kode / NIK"_s, _teks(u"kry_kd"_s)},
                    {u"Nama"_s, _teks(u"kry_nm"_s)},
                    {u"Jabatan"_s, jabatan},
                    {u"Atasan"_s, _teks(u"atasan_nm"_s)},
                    {u"Organisasi"_s, _teks(u"org_nm"_s)},
                    {u"No. KTP"_s, _teks(u"kry_add4"_s)},
                    {u"NPWP"_s, _teks(u"kry_npwp"_s)},
                    {u"Telepon"_s, _teks(u"kry_telp"_s)},
                    {u"Email"_s, _teks(u"kry_mail"_s)},
                    {u"Alamat"_s, _teks(u"kry_alm"_s)},
                    {u"Bank"_s, _teks(u"bank_nama"_s)},
                    {u"No. rekening"_s, _teks(u"kry_add5"_s)},
                    {u"Tanggal bergabung"_s, tanggal(u"tgl_join"_s)},
                    {u"Terakhir diubah"_s, tanggal(u"kry_update"_s)}},
        .gambar =
            [](const RekMaster &r) { return r.s("photo_profile").isEmpty() ? QString() : r.s("photo_profile_url"); },
        .form = {.muatIsian = muatIsianKaryawan, .simpan = simpanKaryawan},
        .hapus = _hapusDengan(u"Karyawan/delete"_s, u"kry_id"_s, u"kry_id"_s, u"karyawan"_s, _teks(u"kry_nm"_s)),
        .petunjukCari = u"Nama, kode, jabatan, telepon"_s,
    };
}

// ---- positions

QCoro::Task<BookingResult> simpanJabatan(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                         std::optional<QString>)
{
    // The tick counts only when the value is exactly "1"; an empty or other text is sent as no
    // fee. The id is "" for a new position.
    const FormBody body = bodyJabatan(nilai[u"jab_status_fee"_s] == u"1", diubah ? diubah->s("jab_id") : QString(),
                                      nilai[u"jab_kd"_s], nilai[u"jab_nm"_s]);
    const QString path = diubah ? u"Jabatan/update"_s : u"Jabatan/create"_s;
    const QString aksi = diubah ? u"Ubah jabatan "_s : u"Tambah jabatan "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"jab_nm"_s]);
    co_return co_await std::move(t);
}

// Column and detail share this function, so both show "Tidak" for an empty status as well as for
// "0".
QString fee(const RekMaster &r)
{
    return _ya(r.s("jab_status_fee"));
}

// This tab sets no loader for a full record, so the rows of Jabatan/index are its only source and
// must carry each key used below, jab_id included. Its fields are a fixed list because none
// depends on the edited record.
TabMaster tabJabatan()
{
    return TabMaster{
        .label = u"Jabatan"_s,
        .sebutan = u"jabatan"_s,
        .muatDaftar =
            _daftarDari(u"Jabatan/index"_s, FormBody{{u"jab_kd"_s, QString()}, {u"nama"_s, QString()}}, u"list_data"_s),
        .kolom = {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"jab_kd"_s)},
                  {.judul = u"Nama Jabatan"_s, .lebar = 5, .nilai = _teks(u"jab_nm"_s)},
                  {.judul = u"Dapat Fee"_s, .lebar = 2, .nilai = fee}},
        .judulBaris = _teks(u"jab_nm"_s),
        .subjudulBaris = _teks(u"jab_kd"_s),
        .rincian = {{u"Kode"_s, _teks(u"jab_kd"_s)}, {u"Nama jabatan"_s, _teks(u"jab_nm"_s)}, {u"Dapat fee"_s, fee}},
        .form = {.isian = {{.kunci = u"jab_kd"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"jab_kd"_s),
                            .petunjuk = u"mis. JAB28"_s},
                           {.kunci = u"jab_nm"_s,
                            .label = u"Nama jabatan"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"jab_nm"_s)},
                           {.kunci = u"jab_status_fee"_s,
                            .label = u"Dapat fee penjualan"_s,
                            .jenis = JenisIsian::centang,
                            .lebarPenuh = true,
                            .nilaiAwal = _teks(u"jab_status_fee"_s)}},
                 .simpan = simpanJabatan},
        .hapus = _hapusDengan(u"Jabatan/delete"_s, u"jab_id"_s, u"jab_id"_s, u"jabatan"_s, _teks(u"jab_nm"_s)),
        .petunjukCari = u"Kode atau nama jabatan"_s,
    };
}

} // namespace

// Each call builds the tab and its closures anew. perProyek is left at its default, unlike on the
// customer page, since the employee list is read without a project.
SpekMaster spekKaryawan()
{
    return SpekMaster{
        .judul = u"Karyawan"_s, .subjudul = u"data karyawan, jabatan & atasan"_s, .daftarTab = {tabKaryawan()}};
}

SpekMaster spekJabatan()
{
    return SpekMaster{
        .judul = u"Jabatan"_s, .subjudul = u"kode & nama jabatan karyawan"_s, .daftarTab = {tabJabatan()}};
}

} // namespace lotwise
