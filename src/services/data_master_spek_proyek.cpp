/*
 * Builds the description of the projects page: one tab whose callbacks load the list, fetch the
 * details of one project, and add, change or delete a project. Small text functions turn a row
 * into columns and detail lines, while the form's values go through the save step into a multipart
 * request. Save and delete both wait for the result and then hand it to one shared step, which
 * drops the account's remembered access if the write happened or may have. That step has to come
 * after the answer, because the result decides whether it acts.
 */
#include "services/data_master_spek_proyek.h"

#include <QStringList>

#include <utility>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/format.h"

namespace lotwise {

namespace {

// A written project (or one that may have been written) changes what the account may open.
void lupakanBilaTersimpan(const KlienMaster &api, const BookingResult &hasil)
{
    // A write that surely failed leaves the remembered access alone. An uncertain one is treated
    // like a stored one: forgetting too often costs another read, while forgetting too seldom
    // would leave an outdated project list.
    if (hasil.ok || hasil.takPasti)
        InfoAkun::lupakanAkses(api->session);
}

// The order of the tests matters: a project that is both closed and general shows "Ditutup", and
// "Aktif" is what remains when neither flag is "1".
QString statusProyek(const RekMaster &r)
{
    if (r.s("prj_close") == u"1")
        return QStringLiteral("Ditutup");
    if (r.s("prj_general") == u"1")
        return QStringLiteral("Umum");
    return QStringLiteral("Aktif");
}

// The list prefers `kota_nm` and falls back on `prj_add1`, the field that the form and the detail
// lines use for the city.
QString kotaProyek(const RekMaster &r)
{
    const QString kota = r.s("kota_nm");
    return kota.isEmpty() ? r.s("prj_add1") : kota;
}

// "Data tambahan": every entry of every group that holds a name or a value.
QList<std::pair<QString, QString>> dataTambahan(const RekMaster &r)
{
    QList<std::pair<QString, QString>> hasil;
    for (const RekMaster &grup : r.l("detail")) {
        const QString namaGrup = grup.s("prjd_nm");
        for (const RekMaster &entri : grup.l("prjd_data")) {
            const QString nama = entri.s("nama");
            const QString nilai = entri.s("nilai");
            // An entry is skipped only when both texts are empty; a name without a value, or a
            // value without a name, is still shown.
            if (nama.isEmpty() && nilai.isEmpty())
                continue;
            // Group "Legal" with label "Izin" gives the heading "Legal · Izin", followed by the
            // joined name and value.
            hasil.append({namaGrup + QStringLiteral(" \u00b7 ") + entri.s("label"), _gabung({nama, nilai})});
        }
    }
    return hasil;
}

QCoro::Task<RekMaster> rincianProyek(KlienMaster api, RekMaster r)
{
    // The id is read once and used twice: as the `id` field of the request and as the value that
    // goes with `prj_id` in the call.
    const QString id = r.s("prj_id");
    QCoro::Task<RekMaster> t =
        api->rincianMaster(QStringLiteral("Ctrl_210_proyek/editProyek"), FormBody{{QStringLiteral("id"), id}},
                           QStringLiteral("data"), QStringLiteral("prj_id"), id);
    co_return co_await std::move(t);
}

// Adding and changing share one path here; the old row, or its absence, reaches the request
// through bodyProyek.
QCoro::Task<BookingResult> simpanProyek(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                        std::optional<QString>)
{
    FormBody body = bodyProyek(diubah, nilai.nilai);
    const QString aktivitas =
        (diubah ? QStringLiteral("Ubah proyek ") : QStringLiteral("Tambah proyek ")) + nilai[QStringLiteral("prj_nm")];
    QCoro::Task<BookingResult> t =
        api->simpanMasterMultipart(QStringLiteral("Ctrl_210_proyek/simpanData_v2"), std::move(body), aktivitas);
    // The result is kept in a local because it is needed twice: to decide about the remembered
    // access, then as the return value.
    BookingResult hasil = co_await std::move(t);
    lupakanBilaTersimpan(api, hasil);
    co_return hasil;
}

// Wraps the general delete operation so that a delete refreshes the access just as a save does.
// The operation is passed by value, so the coroutine holds its own copy while it waits.
QCoro::Task<BookingResult> hapusProyek(KlienMaster api, RekMaster r, OperasiHapus hapus)
{
    QCoro::Task<BookingResult> t = hapus(api, std::move(r));
    BookingResult hasil = co_await std::move(t);
    lupakanBilaTersimpan(api, hasil);
    co_return hasil;
}

// Makes a form field whose key is also the row field its initial value is read from, so `kunci`
// must be a field name of the project row. `bagian` is given only to the first field of each group
// below: "Proyek", "Kontak" and "Status".
IsianMaster isian(QString kunci, QString label, JenisIsian jenis = JenisIsian::teks, bool wajib = false,
                  bool lebarPenuh = false, std::optional<QString> bagian = std::nullopt)
{
    IsianMaster i;
    // The key is copied here and moved only in the last assignment; moving it now would leave
    // nothing dependable for `nilaiAwal`.
    i.kunci = kunci;
    i.label = std::move(label);
    i.jenis = jenis;
    i.wajib = wajib;
    i.lebarPenuh = lebarPenuh;
    i.bagian = std::move(bagian);
    i.nilaiAwal = _teks(std::move(kunci));
    return i;
}

} // namespace

SpekMaster spekProyek()
{
    TabMaster tab;
    tab.label = QStringLiteral("Proyek");
    tab.sebutan = QStringLiteral("proyek");
    tab.muatDaftar = _daftarDari(QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_list"),
                                 FormBody{{QStringLiteral("nama"), QString()}}, QStringLiteral("daftarProyek"));
    // The columns are filled by position: title, width, a flag, main text, second text and sort
    // value. Empty braces leave a callback unset, so a new entry must keep this order.
    tab.kolom = {
        {QStringLiteral("Proyek"), 4, false, _proyekKapital, _teks(QStringLiteral("prj_kd")), {}},
        {QStringLiteral("Perusahaan"), 3, false, _teks(QStringLiteral("prsh_nm")), {}, {}},
        {QStringLiteral("Kota"), 3, false, kotaProyek, {}, {}},
        {QStringLiteral("Telepon"), 3, false, _teks(QStringLiteral("prj_telp")), {}, {}},
        {QStringLiteral("Status"), 2, false, statusProyek, {}, {}},
    };
    tab.judulBaris = _proyekKapital;
    tab.subjudulBaris = [](const RekMaster &r) { return _gabung({r.s("prj_kd"), r.s("prsh_nm")}); };
    tab.muatRincian = rincianProyek;
    // The city, the e-mail and the person in charge sit in `prj_add1`, `prj_add9` and `prj_add8`;
    // the form below uses the same fields, so the two lists have to agree.
    tab.rincian = {
        {QStringLiteral("Kode"), _teks(QStringLiteral("prj_kd"))},
        {QStringLiteral("Nama"), _teks(QStringLiteral("prj_nm"))},
        {QStringLiteral("Perusahaan"), _teks(QStringLiteral("prsh_nm"))},
        {QStringLiteral("Alamat"), _teks(QStringLiteral("prj_alm"))},
        {QStringLiteral("Kota"), _teks(QStringLiteral("prj_add1"))},
        {QStringLiteral("Telepon"), _teks(QStringLiteral("prj_telp"))},
        {QStringLiteral("Fax"), _teks(QStringLiteral("prj_fax"))},
        {QStringLiteral("Email"), _teks(QStringLiteral("prj_add9"))},
        {QStringLiteral("Penanggung jawab"), _teks(QStringLiteral("prj_add8"))},
        {QStringLiteral("Rekening"),
         [](const RekMaster &r) {
             return _gabung({r.s("prj_bnk2"), r.s("prj_rek2")});
         }},
        {QStringLiteral("Proyek umum"), [](const RekMaster &r) { return _ya(r.s("prj_general")); }},
        {QStringLiteral("Ditutup"), [](const RekMaster &r) { return _ya(r.s("prj_close")); }},
        {QStringLiteral("Terakhir diubah"),
         [](const RekMaster &r) { return _tanggal(r, QStringLiteral("prj_update")); }},
    };
    tab.rincianDaftar = RincianDaftarMaster{QStringLiteral("Data tambahan"), dataTambahan};
    // The address is handed out only when `prj_gmbr` is filled; without it the project has no
    // picture, even if an address is present.
    tab.gambar = [](const RekMaster &r) { return r.s("prj_gmbr").isEmpty() ? QString() : r.s("prj_gmbr_url"); };

    // Built apart from the other fields because isian() takes no loader for choices. The loader
    // must be set before the field is copied into the list below.
    IsianMaster perusahaan = isian(QStringLiteral("prsh_id"), QStringLiteral("Perusahaan"), JenisIsian::pilihan, true);
    perusahaan.muatPilihan =
        _dari(QStringLiteral("Ctrl_11800_list/list_perusahaan_2"), FormBody(), QStringLiteral("daftarPerusahaan"),
              QStringLiteral("prsh_id"), QStringLiteral("prsh_nm"));
    tab.form.isian = {
        isian(QStringLiteral("prj_kd"), QStringLiteral("Kode proyek"), JenisIsian::teks, true, false,
              QStringLiteral("Proyek")),
        isian(QStringLiteral("prj_nm"), QStringLiteral("Nama proyek"), JenisIsian::teks, true),
        perusahaan,
        isian(QStringLiteral("prj_add1"), QStringLiteral("Kota")),
        isian(QStringLiteral("prj_alm"), QStringLiteral("Alamat"), JenisIsian::area, false, true),
        isian(QStringLiteral("prj_telp"), QStringLiteral("Telepon"), JenisIsian::teks, false, false,
              QStringLiteral("Kontak")),
        isian(QStringLiteral("prj_fax"), QStringLiteral("Fax")),
        isian(QStringLiteral("prj_add9"), QStringLiteral("Email")),
        isian(QStringLiteral("prj_add8"), QStringLiteral("Penanggung jawab")),
        isian(QStringLiteral("prj_general"), QStringLiteral("Proyek umum (holding / kantor pusat)"),
              JenisIsian::centang, false, true, QStringLiteral("Status")),
        isian(QStringLiteral("prj_close"), QStringLiteral("Proyek ditutup"), JenisIsian::centang, false, true),
    };
    tab.form.bolehTambah = true;
    tab.form.simpan = simpanProyek;
    OperasiHapus hapus =
        _hapusDengan(QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_delete"), QStringLiteral("idprj"),
                     QStringLiteral("prj_id"), QStringLiteral("proyek"), _teks(QStringLiteral("prj_nm")));
    // The closure owns the delete operation and passes a copy on each call, so it still works for
    // the next row; the row itself is moved along.
    tab.hapus = [hapus = std::move(hapus)](KlienMaster api, RekMaster r) {
        return hapusProyek(std::move(api), std::move(r), hapus);
    };
    tab.petunjukCari = QStringLiteral("Nama, kode, kota, perusahaan");

    SpekMaster spek;
    spek.judul = QStringLiteral("Proyek");
    spek.subjudul = QStringLiteral("data, alamat & perusahaan proyek");
    spek.daftarTab = {tab};
    return spek;
}

} // namespace lotwise
