/*
 * Answers the routes of the marketers, the activity kinds and the external banks from one
 * in-memory store per DataSandbox. Saves check their form fields first, then look up the row and
 * any duplicate under the store's mutex, and write only after the last refusal. A marketer's save
 * writes the employees table before its own row, because a new marketer takes the id that step
 * returns. bankMaster and marketingPerProyek take the same mutex and return copies, so neither may
 * be called by code that already holds it.
 */
#include "layanan_master_marketing.h"

#include "layanan_master_supplier.h"
#include "tabel_master.h"

#include <memory>
#include <mutex>

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// The tables, as saved in this run.
struct TokoMarketing {
    // One mutex covers the three tables, because a marketer's save reads the banks while it
    // changes the marketers.
    std::mutex m;
    bj::array marketing, jenis, bank;

    // The marketers come from a list of their own in the seed; the other two tables come from the
    // optional section that bagian() finds.
    explicit TokoMarketing(const Seed &seed)
        : marketing(seed.marketing)
        , jenis(daftarDi(bagian(seed), "jenis_aktivitas"))
        , bank(daftarDi(bagian(seed), "bank_eksternal"))
    {
    }
    // master_marketing.json, when there is one.
    static const bj::object &bagian(const Seed &seed)
    {
        // Static, so the reference stays valid when the seed has no "marketing" entry.
        static const bj::object kosong;
        const auto it = seed.masterLain.find("marketing");
        return it == seed.masterLain.end() ? kosong : it->second;
    }

    // Expects the caller to hold m and does not lock: std::mutex is not recursive, so locking here
    // would hang simpanData. An empty or unknown id gives an empty name.
    std::string namaBank(const std::string &id) const
    {
        for (const bj::value &v : bank)
            if (v.is_object() && !id.empty() && idDi(v.get_object(), "bank_id") == id)
                return teksDi(v.get_object(), "bank_nama");
        return std::string();
    }
};

std::mutex mDaftarToko;
// Entries are not removed here, so a reference from toko() stays valid after the map's mutex is
// released.
std::map<const DataSandbox *, std::unique_ptr<TokoMarketing>> daftarToko;

TokoMarketing &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoMarketing> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoMarketing>(data.seed());
    return *t;
}

// The name of an employee (a superior) as the employees table holds it now.
std::string namaKaryawan(DataSandbox &data, const std::string &id)
{
    // "" and "0" both mean that there is no superior, so the employees table is not asked.
    if (kosongAtauNol(id))
        return std::string();
    const std::optional<bj::object> k = karyawanMaster(data, id);
    return k ? teksDi(*k, "kry_nm") : std::string();
}

// The projects of a simpanData post: "" is none; else a JSON list of objects, each with its
// prj_id as text. Nothing for anything else.
std::optional<bj::array> proyekDariForm(const std::string &teks)
{
    bj::array hasil;
    // An empty list, not an empty optional: the caller refuses only the latter, so a marketer
    // without projects can be saved.
    if (teks.empty())
        return hasil;
    boost::system::error_code ec;
    const bj::value v = bj::parse(teks, ec);
    if (ec || !v.is_array())
        return std::nullopt;
    for (const bj::value &e : v.get_array()) {
        if (!e.is_object())
            return std::nullopt;
        // One bad entry refuses the whole list. {"prj_id": "5"} is taken, while {"prj_id": 5} is a
        // number and is not. Other keys of an entry are dropped, and the ids are not looked up
        // among the projects.
        const bj::value *id = e.get_object().if_contains("prj_id");
        if (!id || !id->is_string())
            return std::nullopt;
        hasil.push_back(bj::object{{"prj_id", rapikan(id->get_string())}});
    }
    return hasil;
}

// A date as the form sends it ("2021-03-04") as Kavera keeps it ("2021-03-04 00:00:00").
std::string tanggalSimpan(const std::string &t)
{
    // Goes by length alone: ten characters get the midnight time, while an empty text or one that
    // already has a time stays as it is.
    return t.size() == 10 ? t + " 00:00:00" : t;
}

void pasangMarketing(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Ctrl_20302_marketing/listData"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "list_data", t.marketing);
    };
    l["Ctrl_20302_marketing/getById"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        // The row is copied into the answer while the lock is held, since the pointer leads into
        // the live table.
        const bj::object *o = cari(t.marketing, "kry_id", f(p, "idkry"));
        if (!o)
            return tolak(res, 200, "Data marketing tidak ditemukan");
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", *o}});
    };
    // One path for adding (idkry "0") and changing, as multipart text parts.
    l["Ctrl_20302_marketing/simpanData"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "idkry"), nama = f(p, "krynm"), ktp = f(p, "kryktp"), grup = f(p, "krygroup");
        // An empty idkry counts as adding too, not only "0".
        const bool ubah = !kosongAtauNol(id);
        if (nama.empty())
            return tolak(res, 200, "Nama marketing wajib diisi.");
        if (ktp.empty())
            return tolak(res, 200, "No. KTP wajib diisi.");
        if (grup.empty())
            return tolak(res, 200, "Group marketing wajib diisi.");
        // Parsed before the store is locked, as it needs nothing but the request.
        const std::optional<bj::array> proyek = proyekDariForm(f(p, "detail"));
        if (!proyek)
            return tolak(res, 200, "Data proyek tidak valid.");
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        // Null when adding, and the code below uses that to tell the two cases apart. The pointer
        // holds because no row is added or removed while changing one.
        bj::object *lama = ubah ? cari(t.marketing, "kry_id", id) : nullptr;
        if (ubah && !lama)
            return tolak(res, 200, "Data marketing tidak ditemukan");
        // The KTP number is kept under kry_add4. When changing, the marketer's own id is left out
        // of the search, so it can keep its number.
        if (dipakai(t.marketing, "kry_add4", ktp, "kry_id", ubah ? id : std::string()))
            return tolak(res, 200, "No. KTP sudah digunakan marketing lain.");
        // Built apart from the stored row, so the same fields can go to the employees table first
        // and then be merged into the old row or added as a new one.
        bj::object baru;
        baru["kry_nm"] = nama;
        baru["kry_add4"] = ktp;
        baru["kry_group"] = grup;
        const std::string atasan = f(p, "idatasan"), bank = f(p, "bank_eksternal_id");
        baru["kry_atasan"] = kosongAtauNol(atasan) ? std::string("0") : atasan;
        // The names of the superior and, below, of the bank are copied into the row at save time;
        // the row does not follow later changes in those tables.
        baru["atasan_nm"] = namaKaryawan(data, atasan);
        baru["jab_id"] = kosongAtauNol(f(p, "idjabatan")) ? std::string("0") : f(p, "idjabatan");
        baru["kry_jbt"] = f(p, "jabatan");
        // Pairs of form field and stored key, copied as sent and without a check. The names differ
        // in places: kryrek is stored as kry_add5.
        for (const auto &[form, kunci] : {std::pair{"krytelp", "kry_telp"},
                                          {"kryemail", "kry_mail"},
                                          {"kryalm", "kry_alm"},
                                          {"krynpwp", "kry_npwp"},
                                          {"kryrek", "kry_add5"},
                                          {"idorganisasi", "org_id"},
                                          {"kry_status", "kry_status"}})
            baru[kunci] = p.fieldAtau(form);
        baru["bank_eksternal_id"] = kosongAtauNol(bank) ? std::string("0") : bank;
        baru["bank_nama"] = t.namaBank(bank);
        baru["tgl_join"] = tanggalSimpan(f(p, "tgl_join"));
        // The employee first: a new marketer takes the next employee id.
        bj::object pegawai = baru;
        // The group and the superior's name are left to the marketer's own row. The project list
        // and the time stamp are set later, so they do not reach the employee either.
        pegawai.erase("kry_group");
        pegawai.erase("atasan_nm");
        // Comes after the last refusal, because it writes to another table and nothing here would
        // undo that.
        const std::string idKry = simpanKaryawanMarketing(data, ubah ? id : std::string(), pegawai);
        if (lama) {
            // Only the keys in `baru` are overwritten, so other fields of the old row, kry_id
            // among them, stay.
            for (auto &kv : baru)
                (*lama)[kv.key()] = kv.value();
        } else {
            baru["kry_id"] = idKry;
            t.marketing.push_back(baru);
        }
        // Taken after push_back, which can move the rows; back() is then the marketer just added.
        bj::object &simpanan = lama ? *lama : t.marketing.back().as_object();
        simpanan["kry_update"] = sekarang();
        // Replaces the whole project list, so saving with an empty detail takes the marketer out
        // of every project.
        simpanan["detail"] = *proyek;
        berhasil(res, ubah ? "Data marketing berhasil diubah" : "Data marketing berhasil disimpan", idKry);
    };
    l["Ctrl_20302_marketing/hapusData"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        // Removes the marketer's row only; the employees table is not called here.
        if (!hapus(t.marketing, "kry_id", f(p, "idkry")))
            return tolak(res, 200, "Data marketing tidak ditemukan");
        berhasil(res, "Data marketing berhasil dihapus");
    };
}

void pasangJenisAktivitas(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Ctrl_20302_marketing/get_jenis_aktivitas"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "list_jenis_aktivitas", t.jenis);
    };
    // Makes one handler for both routes. The returned lambda keeps its own copy of `ubah`, since
    // it runs long after this function has returned.
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "mark_jns_aktiv_id"), kode = f(p, "mark_jns_aktiv_kd"),
                              nama = f(p, "mark_jns_aktiv_nm");
            if (kode.empty())
                return tolak(res, 200, "Kode jenis aktivitas wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama jenis aktivitas wajib diisi.");
            TokoMarketing &t = toko(data);
            std::lock_guard lk(t.m);
            // A create ignores the id sent with it and takes a new one below.
            bj::object *lama = ubah ? cari(t.jenis, "mark_jns_aktiv_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data jenis aktivitas tidak ditemukan");
            if (dipakai(t.jenis, "mark_jns_aktiv_kd", kode, "mark_jns_aktiv_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode jenis aktivitas sudah digunakan.");
            const std::string idJenis = ubah ? id : idBaru(t.jenis, "mark_jns_aktiv_id");
            // Starts from a copy of the old row, so keys that the form does not carry survive the
            // change.
            bj::object baru = lama ? *lama : bj::object{{"mark_jns_aktiv_id", idJenis}};
            baru["mark_jns_aktiv_kd"] = kode;
            baru["mark_jns_aktiv_nm"] = nama;
            // Kavera keeps the description and the colour as sent.
            baru["mark_jns_aktiv_desc"] = p.fieldAtau("mark_jns_aktiv_desc");
            baru["mark_jns_aktiv_wrn"] = p.fieldAtau("mark_jns_aktiv_wrn");
            if (lama)
                *lama = std::move(baru);
            else
                t.jenis.push_back(std::move(baru));
            berhasil(res, ubah ? "Data jenis aktivitas berhasil diubah" : "Data jenis aktivitas berhasil disimpan",
                     idJenis);
        };
    };
    l["Ctrl_20302_marketing/create_jenis_aktivitas"] = simpan(false);
    l["Ctrl_20302_marketing/update_jenis_aktivitas"] = simpan(true);
    l["Ctrl_20302_marketing/delete_jenis_aktivitas"] = [&data](const Permintaan &p, httplib::Response &res,
                                                               const Sesi &) {
        tunda(data);
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        if (!hapus(t.jenis, "mark_jns_aktiv_id", f(p, "mark_jns_aktiv_id")))
            return tolak(res, 200, "Data jenis aktivitas tidak ditemukan");
        berhasil(res, "Data jenis aktivitas berhasil dihapus");
    };
    // Every bank, active or not, as stored (rows without an id or a status included).
    l["Bank_eksternal/getAll"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "list_bank_eksternal", t.bank);
    };
}

} // namespace

// Copies the banks under the store's mutex, so the caller can read them without it.
bj::array bankMaster(DataSandbox &data)
{
    TokoMarketing &t = toko(data);
    std::lock_guard lk(t.m);
    return t.bank;
}

void pasangMasterMarketing(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Makes the store now, so the handlers and the two readers below start from the same copy of
    // the seed.
    toko(data);
    pasangMarketing(l, data);
    pasangJenisAktivitas(l, data);
}

bj::array marketingPerProyek(DataSandbox &data)
{
    TokoMarketing &t = toko(data);
    std::lock_guard lk(t.m);
    bj::array hasil;
    for (const bj::value &v : t.marketing) {
        const bj::object &o = v.get_object();
        // A marketer with projects 3 and 7 gives two rows that differ only in prj_id; one without
        // projects gives none.
        for (const bj::value &d : daftarDi(o, "detail")) {
            const std::string prj = d.is_object() ? idDi(d.get_object(), "prj_id") : std::string();
            if (kosongAtauNol(prj))
                continue;
            hasil.push_back(bj::object{{"kry_id", idDi(o, "kry_id")},
                                       {"kry_nm", teksDi(o, "kry_nm")},
                                       {"kry_group", teksDi(o, "kry_group")},
                                       {"kry_atasan", idDi(o, "kry_atasan")},
                                       {"atasan_nm", teksDi(o, "atasan_nm")},
                                       {"kry_hp", teksDi(o, "kry_telp")},
                                       {"kry_alm", teksDi(o, "kry_alm")},
                                       {"prj_id", prj}});
        }
    }
    return hasil;
}

} // namespace lotwise::sandbox
