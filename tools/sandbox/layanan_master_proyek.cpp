/*
 * Answers the project, company and approval-official requests from an in-memory store that is
 * built once per DataSandbox, so saves and deletes last no longer than the process. The handlers
 * put into the lookup map read the form fields, fetch the store through toko(), and hold its mutex
 * while they work on the JSON arrays. A write passes the delay first, then its refusals, and
 * changes the stored records only after the last of them; a refusal is an HTTP 200 answer with a
 * message. proyekAkses() reads the same store to decide which projects a session gets.
 */
#include "layanan_master_proyek.h"

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "layanan_master_supplier.h"
#include "layanan_unit.h"
#include "tabel_master.h"

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// A value Kavera reads as "yes": JSON true or the text true in any letter case.
bool benar(const bj::value *v)
{
    // A missing key arrives here as the null pointer of if_contains() and counts as no.
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    // Only the text true counts: the number 1 and the text "1" both read as no.
    return v->is_string() && samaTanpaKapital(rapikan(std::string(v->get_string())), "true");
}

// The JSON list of a text field, or nothing when the text is no JSON list.
std::optional<bj::array> daftarJson(const std::string &teks)
{
    // The error_code overload reports bad text instead of throwing. Empty text, an object such as
    // {} and text left over after the list all give nothing, while [] gives an empty list, which
    // callers must tell apart from a refusal.
    boost::system::error_code ec;
    bj::value v = bj::parse(teks, ec);
    if (ec || !v.is_array())
        return std::nullopt;
    return std::move(v.get_array());
}

// The approval kinds and officials, the projects and the companies, as saved in this run.
struct TokoProyek {
    // Guards every other field of the store. The methods below do not lock it themselves: the
    // caller holds it, and since std::mutex is not recursive, a lock inside one of them would hang
    // the handlers.
    std::mutex m;
    bj::array proyek;
    std::set<std::string> idSeed; // the seed's projects: an account holding all of them opens new ones
    bj::array perusahaan;
    bj::array jenis;
    // {kry_id, username, sandi_md5, detail: [{jenis_nama, can_approve, pjbt_id}]}
    bj::array pejabat;
    // The project teams as Kavera sends them (one row per project and member, ids as numbers
    // or texts, a row without a member), served as they stand.
    bj::array tim;
    // The next approval entry id. It only grows, so an entry id handed out in this run is not
    // handed out again, even after its approval is revoked.
    long long pjbtBerikut = 1;

    explicit TokoProyek(const Seed &seed, const bj::object &tabel)
        : proyek(seed.proyek)
        , perusahaan(daftarDi(tabel, "perusahaan"))
        , jenis(daftarDi(tabel, "jenis_approval"))
        , tim(daftarDi(tabel, "tim"))
    {
        // Filled once, before any save can add a project, and not changed afterwards: deleting a
        // seed project leaves its id here, which matters to proyekAkses(). get_object() does not
        // check the kind, so each seed project has to be a JSON object.
        for (const bj::value &v : proyek)
            idSeed.insert(idDi(v.get_object(), "prj_id"));
        for (const bj::value &v : daftarDi(tabel, "pejabat")) {
            if (!v.is_object())
                continue;
            const bj::object &o = v.get_object();
            // The record takes the MD5 of the seed's password, not the text, the same form
            // create_pejabat stores.
            bj::object p{{"kry_id", idDi(o, "kry_id")},
                         {"username", teksDi(o, "username")},
                         {"sandi_md5", md5Hex(teksDi(o, "password"))},
                         {"detail", daftarDi(o, "detail")}};
            // Moves the counter past the highest seeded entry id: with ids 4 and 9 it ends at 10.
            // Text that is no number reads as 0 through atoll and leaves the counter as it is.
            for (const bj::value &e : daftarDi(o, "detail"))
                if (e.is_object())
                    pjbtBerikut = std::max(pjbtBerikut, std::atoll(idDi(e.get_object(), "pjbt_id").c_str()) + 1);
            pejabat.push_back(std::move(p));
        }
    }

    // Returns a pointer into the array itself, so a write through it changes the store. It holds
    // only while the mutex is held and the array neither grows nor loses a row.
    static bj::object *cari(bj::array &tabel, std::string_view kunci, const std::string &id)
    {
        // An empty id finds nothing, even where a record's own id is empty. Revoked approval
        // entries have the entry id "", so they would otherwise match.
        if (id.empty())
            return nullptr;
        for (bj::value &v : tabel)
            if (v.is_object() && idDi(v.get_object(), kunci) == id)
                return &v.get_object();
        return nullptr;
    }
    std::string idProyekBaru() const
    {
        // One above the highest id present now: ids 3 and 7 give "8", and an empty list gives "1".
        // The mutex must stay held until the new project is added, or two saves could get the same
        // id.
        long long tertinggi = 0;
        for (const bj::value &v : proyek)
            tertinggi = std::max(tertinggi, std::atoll(idDi(v.get_object(), "prj_id").c_str()));
        return std::to_string(tertinggi + 1);
    }
    std::string namaPerusahaan(const std::string &id) const
    {
        for (const bj::value &v : perusahaan)
            if (v.is_object() && idDi(v.get_object(), "prsh_id") == id)
                return teksDi(v.get_object(), "prsh_nm");
        return std::string();
    }
    bool adaPerusahaan(const std::string &id) const
    {
        return std::any_of(perusahaan.begin(), perusahaan.end(),
                           [&](const bj::value &v) { return v.is_object() && idDi(v.get_object(), "prsh_id") == id; });
    }
    // The name is compared exactly, letter case included; an unknown kind gives an empty
    // description.
    std::string deskripsi(const std::string &nama) const
    {
        for (const bj::value &v : jenis)
            if (v.is_object() && teksDi(v.get_object(), "jenis_nama") == nama)
                return teksDi(v.get_object(), "deskripsi");
        return std::string();
    }
    bool adaJenis(const std::string &nama) const
    {
        return !nama.empty() && std::any_of(jenis.begin(), jenis.end(), [&](const bj::value &v) {
            return v.is_object() && teksDi(v.get_object(), "jenis_nama") == nama;
        });
    }
    // Hands out the current number and then steps on: at 10 it returns "10" and leaves 11. The
    // caller must hold the mutex, as the counter has no guard of its own.
    std::string pjbtBaru() { return std::to_string(pjbtBerikut++); }
};

// Guards only the map of stores; the contents of a store are guarded by its own mutex.
std::mutex mDaftarToko;
// Keyed by the address of the DataSandbox. The stores sit behind unique_ptr because a mutex can be
// neither moved nor copied, and no entry is erased here, so a reference from toko() stays valid
// after the map lock is released.
std::map<const DataSandbox *, std::unique_ptr<TokoProyek>> daftarToko;

TokoProyek &toko(DataSandbox &data)
{
    // Held through the construction too, so two first requests arriving together cannot build two
    // stores for the same data.
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoProyek> &t = daftarToko[&data];
    if (!t) {
        // Without a "proyek" master table the store still starts with the seed's projects, and an
        // empty object stands in for the other tables.
        const auto it = data.seed().masterLain.find("proyek");
        t = std::make_unique<TokoProyek>(data.seed(), it == data.seed().masterLain.end() ? bj::object() : it->second);
    }
    return *t;
}

// The project's picture on the server the request came to; Kavera's placeholder without one.
bj::object denganGambar(bj::object o, const Permintaan &p)
{
    // Without a Host header there is no server name to build from, so the record goes out with no
    // prj_gmbr_url key. The object came in by value, so the added key never reaches the stored
    // record.
    if (!p.req.has_header("Host"))
        return o;
    const std::string gambar = teksDi(o, "prj_gmbr");
    o["prj_gmbr_url"] = "http://" + p.req.get_header_value("Host") + "/assets/images/" +
                        (gambar.empty() ? std::string("prj_no_image.png") : gambar);
    return o;
}

// A list row carries fewer keys than the full record.
bj::object barisDaftar(const bj::object &o, const Permintaan &p)
{
    bj::object r;
    for (const char *k : {"prj_id", "prj_kd", "prj_nm", "prsh_id", "prsh_nm", "prj_alm", "prj_add1", "prj_telp",
                          "prj_general", "prj_close", "prj_gmbr"})
        r[k] = teksDi(o, k);
    // The city is served under another key than it is stored under; simpanData_v2 fills prj_kota
    // from prj_add1.
    r["kota_nm"] = teksDi(o, "prj_kota");
    return denganGambar(std::move(r), p);
}

// ---- projects

void pasangProyek(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // The handlers keep a reference to data, not a copy, so the DataSandbox must outlive the
    // lookup map.
    l["Ctrl_210_proyek/ctrl_210_proyek_list"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string nama = f(p, "nama");
        TokoProyek &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.proyek)
            if (memuatTanpaKapital(teksDi(v.get_object(), "prj_nm"), nama))
                hasil.push_back(barisDaftar(v.get_object(), p));
        jawabDaftar(res, "daftarProyek", std::move(hasil));
    };
    l["Ctrl_210_proyek/proyek_get_team"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "proyek_team", t.tim);
    };
    l["Ctrl_210_proyek/editProyek"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        // The pointer leads into the stored array, so the lock has to last until the answer below
        // has been built from it.
        const bj::object *o = TokoProyek::cari(t.proyek, "prj_id", f(p, "id"));
        if (!o)
            return tolak(res, 200, "Data tidak ditemukan");
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", denganGambar(*o, p)}});
    };
    // Adds (prj_id "0") and changes; every field is stored as sent, the picture's name too.
    l["Ctrl_210_proyek/simpanData_v2"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // The delay runs before the store is locked, so a slow write does not hold up the other
        // requests. The other writes keep this order too.
        tunda(data);
        if (!p.req.is_multipart_form_data())
            return tolak(res, 200, "Data proyek harus dikirim sebagai multipart.");
        const std::string id = f(p, "prj_id"), kode = f(p, "prj_kd"), nama = f(p, "prj_nm"), prsh = f(p, "prsh_id");
        // An empty id adds a project just as "0" does; any other id must exist already.
        const bool ubah = !id.empty() && id != "0";
        if (kode.empty())
            return tolak(res, 200, "Kode proyek wajib diisi.");
        if (nama.empty())
            return tolak(res, 200, "Nama proyek wajib diisi.");
        const std::optional<bj::array> detail = daftarJson(p.fieldAtau("detail"));
        if (!detail)
            return tolak(res, 200, "Data tambahan proyek tidak valid.");
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        if (!t.adaPerusahaan(prsh))
            return tolak(res, 200, "Perusahaan tidak ditemukan.");
        bj::object *lama = ubah ? TokoProyek::cari(t.proyek, "prj_id", id) : nullptr;
        if (ubah && !lama)
            return tolak(res, 200, "Data tidak ditemukan");
        // Compares codes without regard to letter case. A change skips the project itself: project
        // 7 with code GRN may become grn, but project 3 may not take grn then. An add compares
        // with the empty id, so it is checked against the projects that have one.
        for (const bj::value &v : t.proyek)
            if (idDi(v.get_object(), "prj_id") != (ubah ? id : std::string()) &&
                samaTanpaKapital(rapikan(teksDi(v.get_object(), "prj_kd")), kode))
                return tolak(res, 200, "Kode proyek sudah digunakan.");
        const std::string idProyek = ubah ? id : t.idProyekBaru();
        // A change starts from a copy of the old record, so keys not written below, such as
        // prj_aktif, survive. The listed fields are overwritten whether or not they were sent, so
        // a caller has to send the full record.
        bj::object baru = lama ? *lama : bj::object{{"prj_aktif", "1"}};
        baru["prj_id"] = idProyek;
        for (const char *k : {"prj_nm", "prj_kd", "prj_alm", "prj_telp", "prj_fax", "prj_add1", "prj_add6", "prj_add9",
                              "prj_add2", "prj_add8", "prj_add3", "prj_add4", "prj_bnk2", "prj_rek2", "prj_add5",
                              "prj_gmbr", "prj_add7", "cbg_desc"})
            baru[k] = p.fieldAtau(k);
        // Must come after the loop, which has just written the raw texts: these are the values
        // read by f(), the ones the empty and duplicate checks looked at.
        baru["prj_kd"] = kode;
        baru["prj_nm"] = nama;
        // Both flags are stored as "1" or "0"; anything but "1" becomes "0".
        baru["prj_general"] = f(p, "prj_general") == "1" ? "1" : "0";
        baru["prj_close"] = f(p, "prj_close") == "1" ? "1" : "0";
        baru["prsh_id"] = prsh;
        baru["prsh_nm"] = t.namaPerusahaan(prsh);
        baru["prj_kota"] = f(p, "prj_add1");
        baru["prj_update"] = sekarang();
        baru["detail"] = *detail;
        // The pointer found above is still good, because the lock was never released and nothing
        // has been added to the array since.
        if (lama)
            *lama = std::move(baru);
        else
            t.proyek.push_back(std::move(baru));
        berhasil(res, ubah ? "Data proyek berhasil diubah" : "Data proyek berhasil disimpan", idProyek);
    };
    l["Ctrl_210_proyek/ctrl_210_proyek_delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "idprj");
        // Read before the store is locked, so its mutex is not held during that call.
        const bj::array unit = unitTersaji(data);
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        if (!TokoProyek::cari(t.proyek, "prj_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        if (std::any_of(unit.begin(), unit.end(),
                        [&](const bj::value &v) { return idDi(v.get_object(), "prj_id") == id; }))
            return tolak(res, 200, "Proyek masih memiliki unit, tidak dapat dihapus.");
        // remove_if moves the kept projects to the front and erase cuts off the rest, so every row
        // with this id goes.
        t.proyek.erase(std::remove_if(t.proyek.begin(), t.proyek.end(),
                                      [&](const bj::value &v) { return idDi(v.get_object(), "prj_id") == id; }),
                       t.proyek.end());
        berhasil(res, "Data proyek berhasil dihapus");
    };
    l["Ctrl_11800_list/list_perusahaan_2"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "daftarPerusahaan", t.perusahaan);
    };
}

// ---- approval officials

// The kinds of an approval_detail text: each {jenis_app, can_approve, pjbt_id}; nothing when
// the text is no list of such objects or names a kind Kavera does not know.
std::optional<std::vector<bj::object>> bacaDetail(const TokoProyek &t, const std::string &teks, std::string &galat)
{
    const std::optional<bj::array> daftar = daftarJson(teks);
    if (!daftar) {
        galat = "Data approval tidak valid.";
        return std::nullopt;
    }
    // The objects are handed back as sent, so callers have to run rapikan on jenis_app again
    // before storing or comparing it. An empty list is valid: create_pejabat then refuses for want
    // of a kind, while update_pejabat leaves the kinds alone.
    std::vector<bj::object> hasil;
    for (const bj::value &v : *daftar) {
        if (!v.is_object()) {
            galat = "Data approval tidak valid.";
            return std::nullopt;
        }
        const std::string nama = rapikan(teksDi(v.get_object(), "jenis_app"));
        // One unknown kind refuses the whole list, even when it is sent as not granted.
        if (!t.adaJenis(nama)) {
            galat = "Jenis approval tidak ditemukan: " + nama;
            return std::nullopt;
        }
        hasil.push_back(v.get_object());
    }
    return hasil;
}

// The employee's own record is left out, so an official can be saved again under the same
// username. Others clash regardless of letter case.
bool namaDipakai(const TokoProyek &t, const std::string &nama, const std::string &kryId)
{
    return std::any_of(t.pejabat.begin(), t.pejabat.end(), [&](const bj::value &v) {
        return idDi(v.get_object(), "kry_id") != kryId && samaTanpaKapital(teksDi(v.get_object(), "username"), nama);
    });
}

// The official as the detail shows it; never the password.
bj::object pejabatTersaji(const TokoProyek &t, DataSandbox &data, const bj::object &o, bool lengkap)
{
    // Called with the store's mutex held, so it must not lead back to code that locks the same
    // store. An employee not found leaves the name and job texts empty, and the official is still
    // shown.
    const std::optional<bj::object> k = karyawanMaster(data, idDi(o, "kry_id"));
    bj::object r{{"idkaryawan", idDi(o, "kry_id")},
                 {"namakaryawan", k ? teksDi(*k, "kry_nm") : std::string()},
                 {"username", teksDi(o, "username")},
                 {"jabatan", k ? teksDi(*k, "jab_nm") : std::string()},
                 {"kode", k ? teksDi(*k, "kry_kd") : std::string()},
                 {"organisasi", k ? teksDi(*k, "dept_nm") : std::string()}};
    bj::array detail;
    for (const bj::value &v : daftarDi(o, "detail")) {
        if (!v.is_object())
            continue;
        const bj::object &e = v.get_object();
        const std::string nama = teksDi(e, "jenis_nama");
        // The full form lists revoked kinds too and passes can_approve on as stored, either a JSON
        // boolean or a text. The short form for the list names only the granted kinds.
        if (lengkap) {
            detail.push_back(bj::object{{"jenis_nama", nama},
                                        {"deskripsi", t.deskripsi(nama)},
                                        {"can_approve", e.contains("can_approve") ? e.at("can_approve") : "false"},
                                        {"pjbt_id", e.contains("pjbt_id") ? e.at("pjbt_id") : ""}});
        } else if (benar(e.if_contains("can_approve"))) {
            detail.push_back(bj::object{{"jenisapp", nama}});
        }
    }
    r[lengkap ? "detail" : "detail_approval"] = std::move(detail);
    return r;
}

void pasangPejabat(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Ctrl_11102_approval/list_pejabat_approval"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        std::vector<bj::object> baris;
        for (const bj::value &v : t.pejabat)
            baris.push_back(pejabatTersaji(t, data, v.get_object(), false));
        // Officials with equal names keep their stored order. The comparison is by byte, so
        // capitals come before small letters and empty names come first.
        std::stable_sort(baris.begin(), baris.end(), [](const bj::object &a, const bj::object &b) {
            return teksDi(a, "namakaryawan") < teksDi(b, "namakaryawan");
        });
        bj::array hasil;
        for (bj::object &b : baris)
            hasil.push_back(std::move(b));
        jawabDaftar(res, "daftarPejabat", std::move(hasil));
    };
    l["Ctrl_11102_approval/show_pejabat"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *o = TokoProyek::cari(t.pejabat, "kry_id", f(p, "kry_id"));
        if (!o)
            return tolak(res, 200, "Data tidak ditemukan");
        jawabJson(
            res, 200,
            bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", pejabatTersaji(t, data, *o, true)}});
    };
    l["Ctrl_11102_approval/get_approval_jenis"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "data", t.jenis);
    };
    l["Ctrl_11102_approval/create_pejabat"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string kry = f(p, "kry_id"), nama = f(p, "pjbt_nm");
        // The password as typed: only its MD5 is kept.
        const std::string sandi = p.fieldAtau("pjbt_pwd");
        if (!karyawanMaster(data, kry))
            return tolak(res, 200, "Karyawan tidak ditemukan.");
        if (nama.empty())
            return tolak(res, 200, "Username approval wajib diisi.");
        if (sandi.empty())
            return tolak(res, 200, "Password approval wajib diisi.");
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        if (TokoProyek::cari(t.pejabat, "kry_id", kry))
            return tolak(res, 200, "Karyawan sudah terdaftar sebagai pejabat approval.");
        if (namaDipakai(t, nama, kry))
            return tolak(res, 200, "Username approval sudah digunakan.");
        std::string galat;
        const std::optional<std::vector<bj::object>> detail = bacaDetail(t, p.fieldAtau("approval_detail"), galat);
        if (!detail)
            return tolak(res, 200, galat);
        bj::array simpan;
        // Kinds not granted are dropped rather than stored as false. The at() below cannot throw,
        // since benar() is true only when the key exists.
        for (const bj::object &e : *detail)
            if (benar(e.if_contains("can_approve")))
                simpan.push_back(bj::object{{"jenis_nama", rapikan(teksDi(e, "jenis_app"))},
                                            {"can_approve", e.at("can_approve")},
                                            {"pjbt_id", t.pjbtBaru()}});
        // Entry ids are drawn only for granted kinds, so this refusal has used none up.
        if (simpan.empty())
            return tolak(res, 200, "Pilih minimal satu jenis approval.");
        t.pejabat.push_back(bj::object{
            {"kry_id", kry}, {"username", nama}, {"sandi_md5", md5Hex(sandi)}, {"detail", std::move(simpan)}});
        berhasil(res, "Data pejabat approval berhasil disimpan");
    };
    // The kinds sent true are granted (a fresh entry id where they hold none), those sent false
    // revoked; kinds not sent stay as they are. No password is read.
    l["Ctrl_11102_approval/update_pejabat"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string kry = f(p, "kry_id"), nama = f(p, "pjbt_nm");
        if (nama.empty())
            return tolak(res, 200, "Username approval wajib diisi.");
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        bj::object *o = TokoProyek::cari(t.pejabat, "kry_id", kry);
        if (!o)
            return tolak(res, 200, "Data tidak ditemukan");
        if (namaDipakai(t, nama, kry))
            return tolak(res, 200, "Username approval sudah digunakan.");
        std::string galat;
        const std::optional<std::vector<bj::object>> detail = bacaDetail(t, p.fieldAtau("approval_detail"), galat);
        if (!detail)
            return tolak(res, 200, galat);
        // Works on a copy that is put back after the loop.
        bj::array entri = daftarDi(*o, "detail");
        for (const bj::object &e : *detail) {
            const std::string jenis = rapikan(teksDi(e, "jenis_app"));
            const bool beri = benar(e.if_contains("can_approve"));
            // Searched afresh for each kind, because the push_back below may move the entries. A
            // kind sent twice therefore finds its own new entry, and the last value sent wins.
            auto it = std::find_if(entri.begin(), entri.end(), [&](const bj::value &v) {
                return v.is_object() && teksDi(v.get_object(), "jenis_nama") == jenis;
            });
            // A kind the official never held is recorded only when granted; sent as false it
            // leaves no entry.
            if (it == entri.end()) {
                if (beri)
                    entri.push_back(
                        bj::object{{"jenis_nama", jenis}, {"can_approve", true}, {"pjbt_id", t.pjbtBaru()}});
                continue;
            }
            bj::object &lama = it->get_object();
            if (beri) {
                // A kind already granted keeps its entry id: one held with id 5 stays 5. Revoked
                // and granted again, it gets the next free number, for example 10.
                if (!benar(lama.if_contains("can_approve")) || idDi(lama, "pjbt_id").empty())
                    lama["pjbt_id"] = t.pjbtBaru();
                lama["can_approve"] = true;
            } else {
                lama["can_approve"] = false;
                // With the id emptied, delete_pejabat can no longer reach this entry.
                lama["pjbt_id"] = "";
            }
        }
        (*o)["username"] = nama;
        (*o)["detail"] = std::move(entri);
        berhasil(res, "Data pejabat approval berhasil diubah");
    };
    l["Ctrl_11102_approval/delete_pejabat"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string kry = f(p, "kry_id"), pjbt = f(p, "pjbt_id");
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        bj::object *o = TokoProyek::cari(t.pejabat, "kry_id", kry);
        bj::object *e = o && !pjbt.empty() ? TokoProyek::cari((*o)["detail"].as_array(), "pjbt_id", pjbt) : nullptr;
        // An unknown official, an unknown entry and one already revoked all get the same answer. A
        // successful revoke keeps the entry and the official, even when no granted kind is left.
        if (!e || !benar(e->if_contains("can_approve")))
            return tolak(res, 200, "Data approval tidak ditemukan");
        (*e)["can_approve"] = "false";
        (*e)["pjbt_id"] = "";
        berhasil(res, "Approval berhasil dicabut");
    };
    l["Ctrl_11102_approval/delete_multiple_pejabat"] = [&data](const Permintaan &p, httplib::Response &res,
                                                               const Sesi &) {
        tunda(data);
        const std::string kry = f(p, "kry_id");
        TokoProyek &t = toko(data);
        std::lock_guard lk(t.m);
        const auto it = std::find_if(t.pejabat.begin(), t.pejabat.end(),
                                     [&](const bj::value &v) { return idDi(v.get_object(), "kry_id") == kry; });
        // The end check comes before the erase, which needs a real element. The whole official
        // goes, with all the kinds held.
        if (kry.empty() || it == t.pejabat.end())
            return tolak(res, 200, "Data tidak ditemukan");
        t.pejabat.erase(it);
        berhasil(res, "Data pejabat approval berhasil dihapus");
    };
}

} // namespace

void pasangMasterProyek(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Builds the store at registration, so the first request does not have to wait for the seed to
    // be read.
    toko(data);
    pasangProyek(l, data);
    pasangPejabat(l, data);
}

// Takes the store's mutex itself, so it must not be called by code that already holds it. The
// projects returned are copies.
bj::array proyekAkses(DataSandbox &data, const Sesi &s, bool semua)
{
    TokoProyek &t = toko(data);
    std::lock_guard lk(t.m);
    // With seed projects 1 and 2, a session holding both also gets a project 3 added later, while
    // one holding only 1 does not unless 3 is in its own list. A deleted seed project still has to
    // be held, and with no seed projects at all the test is true for every session.
    const bool semuaSeed = std::all_of(t.idSeed.begin(), t.idSeed.end(), [&](const std::string &id) {
        return std::find(s.proyek.begin(), s.proyek.end(), id) != s.proyek.end();
    });
    bj::array hasil;
    for (const bj::value &v : t.proyek) {
        const std::string id = idDi(v.get_object(), "prj_id");
        const bool dibuka = std::find(s.proyek.begin(), s.proyek.end(), id) != s.proyek.end();
        if (semua || dibuka || (semuaSeed && !t.idSeed.count(id)))
            hasil.push_back(v);
    }
    return hasil;
}

} // namespace lotwise::sandbox
