/*
 * Answers the requests that list, read, create, change and delete the master tables: unit types,
 * categories, taxes, accounts, sub-accounts and cash-flow items. pasangMaster enters one handler
 * per route in a map, and they all work on one in-memory store per DataSandbox, which starts as a
 * copy of the seed and takes the saves. A save handler checks the plain fields, locks the store's
 * mutex, checks against the stored rows, and only then writes. The functions at the end give other
 * code pictures, type ids and names from the same store. They take that mutex themselves, so they
 * must not be called while it is held.
 */
#include "layanan_master.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "layanan_unit.h"
#include "tabel_master.h"

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// Answers one row, or the usual refusal with HTTP status 200 when there is none. The entries of
// `tambahan` go beside "data" at the top level, as getById does with "editable"; one with an
// existing key would replace it.
void jawabSatu(httplib::Response &res, const std::optional<bj::object> &baris, bj::object tambahan = {})
{
    if (!baris)
        return tolak(res, 200, "Data tidak ditemukan");
    bj::object o{{"status", true}, {"message", "Data ditemukan"}, {"data", *baris}};
    for (auto &kv : tambahan)
        o[kv.key()] = std::move(kv.value());
    jawabJson(res, 200, o);
}

// A rate of 0 to 100 written with a point ("2.5", "11.00"), as Kavera accepts it.
bool persenSah(const std::string &t)
{
    // Refused before parsing, so the strtod below gets between 1 and 20 characters.
    if (t.empty() || t.size() > 20)
        return false;
    char *akhir = nullptr;
    const double d = std::strtod(t.c_str(), &akhir);
    // The whole text must have been consumed, so "11%" fails at the percent sign. Testing the
    // first character for a digit keeps out what strtod would take by itself: leading blanks,
    // signs, ".5", "inf" and "nan". 0 and 100 are both allowed.
    return akhir == t.c_str() + t.size() && std::isdigit(static_cast<unsigned char>(t.front())) && d >= 0 && d <= 100;
}

// The tables, as saved in this run.
struct TokoMaster {
    // Guards the tables, the pictures and the counter. The member functions below don't lock it,
    // so their caller must already hold it.
    std::mutex m;
    // The handlers read rows with get_object, which requires an object and doesn't check for one,
    // so nothing else may be put in these arrays.
    bj::array tipe, tipeProyek, kategori, subkategori, ppn, pph, akun, grupAkun, cashflow, statusCf, subAkun;
    std::map<std::string, std::string> gambar; // pictures saved with a type, by file name
    // Runs on across all types, so a new picture gets a new file name and doesn't overwrite an
    // older one in `gambar`.
    long long nomorGambar = 1;

    // The parentheses matter: with braces, Boost.JSON would pick its initializer-list constructor
    // and build an array with the whole table as its single element.
    explicit TokoMaster(const Seed &seed)
        : tipe(daftarDi(seed.master, "tipe"))
        , tipeProyek(daftarDi(seed.master, "tipe_proyek"))
        , kategori(daftarDi(seed.master, "kategori"))
        , subkategori(daftarDi(seed.master, "subkategori"))
        , ppn(daftarDi(seed.master, "ppn"))
        , pph(seed.pph)
        , akun(daftarDi(seed.master, "akun"))
        , grupAkun(daftarDi(seed.master, "grup_akun"))
        , cashflow(daftarDi(seed.master, "cashflow"))
        , statusCf(daftarDi(seed.master, "status_cashflow"))
        , subAkun(daftarDi(seed.master, "sub_akun"))
    {
    }

    // ---- accounts

    const bj::object *akunId(const std::string &id) const
    {
        // The pointer leads into `akun`. Use it only under the lock and before a row is added or
        // erased, since either can move the rows.
        for (const bj::value &v : akun)
            if (idDi(v.get_object(), "coa_id") == id)
                return &v.get_object();
        return nullptr;
    }
    bool punyaTurunan(const std::string &id) const
    {
        // Looks at direct children alone, which is enough to tell whether an account is a leaf.
        return std::any_of(akun.begin(), akun.end(),
                           [&](const bj::value &v) { return idDi(v.get_object(), "coa_idinduk") == id; });
    }
    // Whether `calon` is `id` itself or one of its descendants.
    bool turunanDari(std::string calon, const std::string &id) const
    {
        // Climbs from `calon` through its parents until it meets `id`, the top or an unknown
        // parent. With 9 under 7 and 7 under 5, turunanDari("9", "5") goes 9, 7, 5 and returns
        // true. The step limit ends the walk if stored parents form a ring.
        for (int langkah = 0; langkah < 1000 && !kosongAtauNol(calon); ++langkah) {
            if (calon == id)
                return true;
            const bj::object *a = akunId(calon);
            if (!a)
                return false;
            calon = idDi(*a, "coa_idinduk");
        }
        return false;
    }
    std::string namaGrup(const std::string &grp) const
    {
        // A group has no table of its own: its name is that of the top-level account, the one with
        // parent "0", that carries the same coa_grp. Without such an account the name is empty.
        for (const bj::value &v : akun)
            if (idDi(v.get_object(), "coa_idinduk") == "0" && idDi(v.get_object(), "coa_grp") == grp)
                return teksDi(v.get_object(), "coa_nm");
        return std::string();
    }
    std::string namaCf(const std::string &id) const
    {
        // No item chosen reads as "NON", while an id that isn't in the table gives "", so the two
        // cases stay apart in the listing.
        if (kosongAtauNol(id))
            return "NON";
        for (const bj::value &v : cashflow)
            if (idDi(v.get_object(), "cf_id") == id)
                return teksDi(v.get_object(), "cf_grp_s2");
        return std::string();
    }
    std::string labelGrup(const std::string &id) const
    {
        for (const bj::value &v : grupAkun)
            if (idDi(v.get_object(), "setcoa_id") == id)
                return teksDi(v.get_object(), "setcoa_label");
        return std::string();
    }
    // The account as listed: with its parent's code and name and the names of its group,
    // report group and cash-flow items; the lock stays out.
    bj::object akunTersaji(const bj::object &a) const
    {
        // Works on a copy, so dropping "kunci" affects the answer and not the stored account,
        // whose lock the update and delete handlers still need.
        bj::object o = a;
        o.erase("kunci");
        // A top-level account has no parent row, so both parent fields are sent as empty text
        // rather than left out.
        const bj::object *induk = akunId(idDi(a, "coa_idinduk"));
        o["coaKodeInduk"] = induk ? teksDi(*induk, "coa_kd") : std::string();
        o["coaNamaInduk"] = induk ? teksDi(*induk, "coa_nm") : std::string();
        o["grp_nama"] = namaGrup(idDi(a, "coa_grp"));
        o["gcoa_nm"] = labelGrup(idDi(a, "gcoa_id"));
        o["cf_nm"] = namaCf(idDi(a, "cf_id"));
        o["cf_nm_2"] = namaCf(idDi(a, "cf_id_2"));
        return o;
    }
    // The lock of an account: {"allow_edit", "err_msg"}; open when the seed gives none.
    static bj::object kunciAkun(const bj::object &a)
    {
        // Accounts created in this run have no "kunci", so they fall through to the open default
        // below.
        if (const bj::value *k = a.if_contains("kunci"); k && k->is_object())
            return k->get_object();
        return bj::object{{"allow_edit", true}, {"err_msg", ""}};
    }
    // The refusal of a locked account ("" when it is open).
    static std::optional<std::string> pesanKunci(const bj::object &a)
    {
        const bj::object k = kunciAkun(a);
        const std::string izin = teksDi(k, "allow_edit");
        // Just the text "false", in any capitals, locks. A lock object without allow_edit, or with
        // another value there, leaves the account open, which is reported as nullopt.
        if (!samaTanpaKapital(izin, "false"))
            return std::nullopt;
        const std::string pesan = teksDi(k, "err_msg");
        // A lock without a message gets a general one, so the refusal shown to the user isn't
        // blank.
        return pesan.empty() ? std::string("Data terkunci.") : pesan;
    }
    std::string kodeAkun(const std::string &id) const
    {
        const bj::object *a = akunId(id);
        return a ? teksDi(*a, "coa_kd") : std::string();
    }
    std::string namaAkun(const std::string &id) const
    {
        const bj::object *a = akunId(id);
        return a ? teksDi(*a, "coa_nm") : std::string();
    }
    // A row with the code and name of its account `coa_id`.
    bj::object denganAkun(const bj::object &r) const
    {
        // Code and name are looked up at each read instead of being stored with the row, so
        // renaming an account shows at once in the taxes and sub-accounts that use it. An unknown
        // coa_id gives two empty texts.
        bj::object o = r;
        const std::string id = idDi(r, "coa_id");
        o["coa_kd"] = kodeAkun(id);
        o["coa_nm"] = namaAkun(id);
        return o;
    }
};

// Protects only the map of stores, not what is in them; each store has its own mutex for that.
std::mutex mDaftarToko;
// Held by pointer because TokoMaster contains a mutex and can't be moved, and because handlers
// keep references to a store while further ones may be added.
std::map<const DataSandbox *, std::unique_ptr<TokoMaster>> daftarToko;

// Returns the store of this DataSandbox and copies the seed on the first call. The registry lock
// ends with the return, so the caller must still lock the store's `m` before touching the tables.
TokoMaster &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoMaster> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoMaster>(data.seed());
    return *t;
}

// Builds the address from the request's own Host header, so it leads back to the name and port the
// client used. Without a picture name or Host the result is empty.
std::string alamatGambar(const Permintaan &p, const std::string &nama)
{
    if (nama.empty() || !p.req.has_header("Host"))
        return std::string();
    return "http://" + p.req.get_header_value("Host") + "/assets/images/" + nama;
}

// The projects of the seed by id, with their names as Kavera keeps them in the pairs (capitals).
std::string namaProyek(const DataSandbox &data, const std::string &id)
{
    // An empty result also serves as the test for an unknown project id in simpanTipe.
    for (const bj::value &v : data.seed().proyek)
        if (teksDi(v.get_object(), "prj_id") == id)
            return hurufBesar(teksDi(v.get_object(), "prj_nm"));
    return std::string();
}

// The project ids a type form sends: projects[0][prj_id], projects[1][prj_id], ...
std::vector<std::string> proyekDariForm(const Permintaan &p)
{
    std::vector<std::string> hasil;
    // The prefix "projects[" and the ending "][prj_id]" have 9 characters each, so a key longer
    // than 18 has at least one character as its index: "projects[0][prj_id]" has 19. The index
    // itself is neither checked nor used for sorting.
    for (const auto &[k, v] : p.form)
        if (k.rfind("projects[", 0) == 0 && k.size() > 18 && k.compare(k.size() - 9, 9, "][prj_id]") == 0) {
            const std::string id = rapikan(v);
            // Empty, zero and repeated ids are dropped, so simpanTipe can't write the same pair
            // twice.
            if (!kosongAtauNol(id) && std::find(hasil.begin(), hasil.end(), id) == hasil.end())
                hasil.push_back(id);
        }
    return hasil;
}

// The category ids of the units of each type (types without units have none).
std::map<std::string, std::set<std::string>> kategoriTipe(DataSandbox &data, const std::string &prj)
{
    // Keyed by type id. A type missing from the result has no unit in the project, and tipe_select
    // relies on that to tell it from a type with units of other categories.
    std::map<std::string, std::set<std::string>> hasil;
    for (const bj::value &v : unitTersaji(data)) {
        const bj::object &u = v.get_object();
        if (prj.empty() || teksDi(u, "prj_id") == prj)
            hasil[idDi(u, "tp_id")].insert(idDi(u, "spjns_id"));
    }
    return hasil;
}

// ---- unit types, categories, subcategories

void pasangTipe(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Without filters the whole table; the unit form's filters give the types used in the
    // project (pairs of `nilai` "1") that its units show under the category, or that no unit
    // of the project uses yet.
    l["Ctrl_214_type/tipe_select"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // What counts is whether a filter field was sent, not whether it has a value: an empty
        // prjid still turns filtering on and then stands for all projects.
        const bool saring = p.field("prjid") || p.field("idkategori");
        const std::string prj = f(p, "prjid"), kategori = f(p, "idkategori");
        // Worked out before the lock is taken, and skipped when there is no filter to apply.
        const std::map<std::string, std::set<std::string>> perTipe =
            saring ? kategoriTipe(data, prj) : std::map<std::string, std::set<std::string>>();
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.tipe) {
            const bj::object &o = v.get_object();
            const std::string id = idDi(o, "tp_id");
            if (saring) {
                if (id.empty())
                    continue;
                // A pair counts only with nilai "1"; a pair with another value is treated as if
                // the type weren't in the project.
                const bool diProyek =
                    prj.empty() || std::any_of(t.tipeProyek.begin(), t.tipeProyek.end(), [&](const bj::value &x) {
                        const bj::object &q = x.get_object();
                        return idDi(q, "tp_id") == id && idDi(q, "prj_id") == prj && idDi(q, "nilai") == "1";
                    });
                // The category excludes a type only when it has units and none of them fit.
                // Filtering for category 2, a type whose units are all of category 3 is left out,
                // while one without units stays selectable.
                const auto it = perTipe.find(id);
                if (!diProyek || (!kategori.empty() && it != perTipe.end() && !it->second.count(kategori)))
                    continue;
            }
            bj::object r = o;
            // Added to the copy that is sent. The address depends on the request, so it isn't kept
            // in the table.
            r["images_url"] = alamatGambar(p, teksDi(o, "tp_gmbarNm"));
            hasil.push_back(std::move(r));
        }
        jawabDaftar(res, "daftartipe", std::move(hasil));
    };
    // Lists the pairs whatever their nilai, so the client also sees those that tipe_select would
    // not count. Project names are looked up in the seed for each pair.
    l["Ctrl_214_type/tipeperproyek_select"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.tipeProyek) {
            const bj::object &q = v.get_object();
            hasil.push_back(bj::object{{"tp_id", idDi(q, "tp_id")},
                                       {"prj_id", idDi(q, "prj_id")},
                                       {"prj_nm", namaProyek(data, idDi(q, "prj_id"))},
                                       {"nilai", idDi(q, "nilai")}});
        }
        jawabDaftar(res, "daftartipe", std::move(hasil));
    };
    // Builds the handler for both routes: the outer call fixes `ubah`, and the returned lambda
    // keeps it by value next to the reference to `data`. The save handlers of the other tables
    // follow the same pattern.
    const auto simpanTipe = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "tpid"), kode = f(p, "tpkd"), nama = f(p, "tpnm");
            const std::vector<std::string> proyek = proyekDariForm(p);
            if (kode.empty())
                return tolak(res, 200, "Kode tipe wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama tipe wajib diisi.");
            // All projects are checked before the store is touched, so one unknown id refuses the
            // whole save.
            for (const std::string &prj : proyek)
                if (namaProyek(data, prj).empty())
                    return tolak(res, 200, "Proyek tidak ditemukan.");
            // A picture goes as a multipart file part (PNG or JPEG).
            const BerkasKiriman *gambar = nullptr;
            // With several files the last non-empty one is used. An empty part counts as no
            // picture, so an update that sends one keeps the current picture.
            for (const BerkasKiriman &b : p.berkas)
                if (!b.isi.empty())
                    gambar = &b;
            // The format is read from the first bytes of the content, not from a file name or
            // declared type. It also decides the extension given below.
            const bool jpeg = gambar && gambar->isi.rfind("\xFF\xD8", 0) == 0;
            if (gambar && !jpeg && gambar->isi.rfind("\x89PNG", 0) != 0)
                return tolak(res, 200, "Gambar tipe harus PNG atau JPEG.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            // Points into the table, so it must be used before anything is added to or removed
            // from it.
            bj::object *lama = ubah ? cari(t.tipe, "tp_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // An update passes its own id as the exception, so keeping the code isn't taken for a
            // clash with itself; a create has no row to except.
            if (dipakai(t.tipe, "tp_kd", kode, "tp_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode tipe sudah digunakan.");
            // From here on nothing refuses any more. Keep new checks above this line, or a refused
            // save could leave a stored picture or half-changed pairs behind.
            const std::string idTipe = ubah ? id : idBaru(t.tipe, "tp_id");
            // An update starts from a copy of the stored row, so fields that the form doesn't send
            // survive. A new row gets its defaults here.
            bj::object baru =
                lama ? *lama : bj::object{{"tp_id", idTipe},    {"tp_desc", ""},    {"tp_gmbarNm", ""},
                                          {"isapartemen", "0"}, {"islanded", "-1"}, {"created_at", sekarang()}};
            // The form sends the stored code back unchanged when it was kept.
            if (!lama || rapikan(teksDi(baru, "tp_kd")) != kode)
                baru["tp_kd"] = kode;
            baru["tp_nm"] = nama;
            // A field that wasn't sent keeps the description, while one sent empty clears it.
            if (const std::optional<std::string> desc = p.field("tp_desc"))
                baru["tp_desc"] = *desc;
            // The counter is shared by all types: if type 12 gets the third picture of the run as
            // a PNG, the file is "tipe-12-3.png". Without a new picture tp_gmbarNm stays as it
            // was.
            if (gambar) {
                const std::string berkas =
                    "tipe-" + idTipe + "-" + std::to_string(t.nomorGambar++) + (jpeg ? ".jpg" : ".png");
                t.gambar[berkas] = gambar->isi;
                baru["tp_gmbarNm"] = berkas;
            }
            baru["updated_at"] = sekarang();
            // An update overwrites the row in place, so it keeps its position in the listing; a
            // new type goes to the end.
            if (lama)
                *lama = std::move(baru);
            else
                t.tipe.push_back(std::move(baru));
            // The projects sent replace the type's pairs.
            auto &pasangan = t.tipeProyek;
            // Pairs of this type go whatever their nilai. As the form's list replaces them, a save
            // without projects leaves the type in none.
            pasangan.erase(std::remove_if(pasangan.begin(), pasangan.end(),
                                          [&](const bj::value &v) { return idDi(v.get_object(), "tp_id") == idTipe; }),
                           pasangan.end());
            for (const std::string &prj : proyek)
                pasangan.push_back(bj::object{{"tp_id", idTipe}, {"prj_id", prj}, {"nilai", "1"}});
            berhasil(res, ubah ? "Data tipe unit berhasil diubah" : "Data tipe unit berhasil disimpan", idTipe);
        };
    };
    l["Ctrl_214_type/tipe_input"] = simpanTipe(false);
    l["Ctrl_214_type/tipe_update"] = simpanTipe(true);
    l["Ctrl_214_type/tipe_delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "idtipe");
        // Fetched before the store is locked, so the lock is held for the table work alone.
        const bj::array unit = unitTersaji(data);
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        if (!cari(t.tipe, "tp_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        // Units refer to types by id, so deleting a type in use would leave them with an id that
        // leads nowhere.
        if (std::any_of(unit.begin(), unit.end(),
                        [&](const bj::value &v) { return idDi(v.get_object(), "tp_id") == id; }))
            return tolak(res, 200, "Tipe unit masih dipakai unit.");
        hapus(t.tipe, "tp_id", id);
        auto &pasangan = t.tipeProyek;
        // The pairs go with the type; otherwise tipeperproyek_select would go on listing a type
        // that no longer exists.
        pasangan.erase(std::remove_if(pasangan.begin(), pasangan.end(),
                                      [&](const bj::value &v) { return idDi(v.get_object(), "tp_id") == id; }),
                       pasangan.end());
        berhasil(res, "Data tipe unit berhasil dihapus");
    };
}

void pasangKategori(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Without `idprj` the whole table; with it, the categories of the project's units.
    l["Ctrl_215_kategori/kategori_select"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // The optional keeps two cases apart: no idprj gives the whole table, while an empty one
        // gives the categories used by units of any project.
        const std::optional<std::string> prj = p.field("idprj");
        std::set<std::string> dipakai;
        // Collected before the lock, as a set, because many units share a category.
        if (prj)
            for (const bj::value &v : unitTersaji(data))
                if (rapikan(*prj).empty() || teksDi(v.get_object(), "prj_id") == rapikan(*prj))
                    dipakai.insert(idDi(v.get_object(), "spjns_id"));
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.kategori)
            if (!prj || dipakai.count(idDi(v.get_object(), "pjns_id")))
                hasil.push_back(v);
        jawabDaftar(res, "daftarKategori", std::move(hasil));
    };
    const auto simpanKategori = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "idktgr"), kode = f(p, "kode"), nama = f(p, "nama");
            if (kode.empty())
                return tolak(res, 200, "Kode kategori wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama kategori wajib diisi.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            // Stays null for a create, so an id sent along with kategori_input is ignored and a
            // new one is assigned.
            bj::object *lama = ubah ? cari(t.kategori, "pjns_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            if (dipakai(t.kategori, "pjns_kd", kode, "pjns_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode kategori sudah digunakan.");
            // Any status other than "1", a missing one included, makes the category an apartment
            // one. The two flags spell yes differently: "-1" for islanded, "1" for isapartemen.
            const bool landed = f(p, "status") == "1";
            bj::object baru = lama ? *lama : bj::object{{"pjns_id", idBaru(t.kategori, "pjns_id")}};
            baru["pjns_kd"] = kode;
            baru["pjns_nm"] = nama;
            baru["isapartemen"] = landed ? "0" : "1";
            baru["islanded"] = landed ? "-1" : "0";
            // This local hides the function idBaru from here on, so the call that makes a new id
            // has to stay above. It must also be read before `baru` is moved into the table, and
            // it is what the answer returns.
            const std::string idBaru = idDi(baru, "pjns_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.kategori.push_back(std::move(baru));
            berhasil(res, ubah ? "Data kategori berhasil diubah" : "Data kategori berhasil disimpan", idBaru);
        };
    };
    l["Ctrl_215_kategori/kategori_input"] = simpanKategori(false);
    l["Ctrl_215_kategori/kategori_update"] = simpanKategori(true);
    l["Ctrl_215_kategori/kategori_delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        if (!hapus(t.kategori, "pjns_id", f(p, "idktgr")))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data kategori berhasil dihapus");
    };

    // Empty filters list the whole table, its "0" "-" row included.
    l["Ctrl_215_kategori/subkategori_unit_select"] = [&data](const Permintaan &p, httplib::Response &res,
                                                             const Sesi &) {
        // The id has to match exactly, while the name may be part of the stored one in any
        // capitals.
        const std::string id = f(p, "subkategori_id"), nama = f(p, "subkategori_nama");
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.subkategori) {
            const bj::object &o = v.get_object();
            if ((id.empty() || idDi(o, "subkategori_id") == id) &&
                memuatTanpaKapital(teksDi(o, "subkategori_nama"), nama))
                hasil.push_back(o);
        }
        jawabDaftar(res, "list_subkategori_unit", std::move(hasil));
    };
    const auto simpanSub = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "subkategori_id"), nama = f(p, "subkategori_nama");
            if (nama.empty())
                return tolak(res, 200, "Nama subkategori wajib diisi.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            // The row with id "0" can't be changed: it is treated as not found, although the
            // listing shows it.
            bj::object *lama = ubah && id != "0" ? cari(t.subkategori, "subkategori_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // created_at is set for new rows alone and comes along with the copy on an update,
            // whereas updated_at is renewed by each save.
            bj::object baru = lama ? *lama
                                   : bj::object{{"subkategori_id", idBaru(t.subkategori, "subkategori_id")},
                                                {"created_at", sekarang()}};
            baru["subkategori_nama"] = nama;
            baru["updated_at"] = sekarang();
            const std::string idBaru = idDi(baru, "subkategori_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.subkategori.push_back(std::move(baru));
            berhasil(res, ubah ? "Data subkategori berhasil diubah" : "Data subkategori berhasil disimpan", idBaru);
        };
    };
    l["Ctrl_215_kategori/subkategori_unit_create"] = simpanSub(false);
    l["Ctrl_215_kategori/subkategori_unit_update"] = simpanSub(true);
    l["Ctrl_215_kategori/subkategori_unit_delete"] = [&data](const Permintaan &p, httplib::Response &res,
                                                             const Sesi &) {
        tunda(data);
        const std::string id = f(p, "subkategori_id");
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        // The test for "0" comes first, so hapus isn't run for the fixed row.
        if (id == "0" || !hapus(t.subkategori, "subkategori_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data subkategori berhasil dihapus");
    };
}

// ---- taxes

void pasangPajak(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Ppn/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = f(p, "ppn_kode"), persen = f(p, "ppn_persen");
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.ppn) {
            const bj::object &o = v.get_object();
            // The code may match in part, but the rate has to be equal as text; no numeric
            // comparison is made.
            if (memuatTanpaKapital(teksDi(o, "ppn_kode"), kode) && (persen.empty() || idDi(o, "ppn_persen") == persen))
                hasil.push_back(t.denganAkun(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Ppn/get"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *o = cari(t.ppn, "ppn_id", f(p, "ppn_id"));
        // denganAkun gives a plain object, so it is wrapped in an optional to give both branches
        // of the ?: a common type.
        jawabSatu(res, o ? std::optional(t.denganAkun(*o)) : std::nullopt);
    };
    // Same pattern as simpanTipe. Code and rate are checked first because they need no stored
    // data; the row and the account are looked up under the lock.
    const auto simpanPpn = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "ppn_id"), kode = f(p, "ppn_kode"), persen = f(p, "ppn_persen"),
                              akun = f(p, "coa_id");
            if (kode.empty())
                return tolak(res, 200, "Kode PPN wajib diisi.");
            if (!persenSah(persen))
                return tolak(res, 200, "Persen PPN harus angka, mis. 11.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.ppn, "ppn_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // Checked under the same lock as the write, so the account can't be deleted between
            // the check and the save.
            if (!t.akunId(akun))
                return tolak(res, 200, "Akun pajak tidak ditemukan.");
            bj::object baru = lama ? *lama : bj::object{{"ppn_id", idBaru(t.ppn, "ppn_id")}};
            baru["ppn_kode"] = kode;
            baru["ppn_jenis"] = f(p, "ppn_jenis");
            baru["ppn_persen"] = persen;
            baru["coa_id"] = akun;
            // Anything but "1" is stored as "0". A flag missing from an update is therefore
            // switched off, not kept, so the form has to send both each time.
            baru["ppn_is_default"] = f(p, "ppn_is_default") == "1" ? "1" : "0";
            baru["ppn_is_aktif"] = f(p, "ppn_is_aktif") == "1" ? "1" : "0";
            baru["ppn_desc"] = p.fieldAtau("ppn_desc");
            // Read back from the row, so it holds the kept id on an update and the new one on a
            // create. Taken before the move below empties `baru`.
            const std::string idBaru = idDi(baru, "ppn_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.ppn.push_back(std::move(baru));
            berhasil(res, ubah ? "Data PPN berhasil diubah" : "Data PPN berhasil disimpan", idBaru);
        };
    };
    l["Ppn/create"] = simpanPpn(false);
    l["Ppn/update"] = simpanPpn(true);
    l["Ppn/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        if (!hapus(t.ppn, "ppn_id", f(p, "ppn_id")))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data PPN berhasil dihapus");
    };

    l["Pph/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = f(p, "pph_kd"), nama = f(p, "pph_nm");
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.pph) {
            const bj::object &o = v.get_object();
            // Both filters have to match, each as a part of the text in any capitals. The rows are
            // joined with their account only after passing.
            if (memuatTanpaKapital(teksDi(o, "pph_kd"), kode) && memuatTanpaKapital(teksDi(o, "pph_nm"), nama))
                hasil.push_back(t.denganAkun(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Pph/get"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        // The pointer leads into the table, so the joined copy is made and answered while the lock
        // is still held.
        const bj::object *o = cari(t.pph, "pph_id", f(p, "pph_id"));
        jawabSatu(res, o ? std::optional(t.denganAkun(*o)) : std::nullopt);
    };
    const auto simpanPph = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "pph_id"), kode = f(p, "pph_kd"), nama = f(p, "pph_nm"),
                              persen = f(p, "pph_nom"), akun = f(p, "coa_id");
            if (kode.empty())
                return tolak(res, 200, "Kode PPh wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama PPh wajib diisi.");
            if (!persenSah(persen))
                return tolak(res, 200, "Persen PPh harus angka, mis. 2,5.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.pph, "pph_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // denganAkun finds the account's code and name through this id, so a tax with an
            // unknown account would be listed with both blank.
            if (!t.akunId(akun))
                return tolak(res, 200, "Akun pajak tidak ditemukan.");
            bj::object baru = lama ? *lama : bj::object{{"pph_id", idBaru(t.pph, "pph_id")}};
            baru["pph_kd"] = kode;
            baru["pph_nm"] = nama;
            baru["pph_nom"] = persen;
            baru["coa_id"] = akun;
            // As with PPN, a missing flag counts as "0", so an update has to send both.
            baru["pph_isap"] = f(p, "pph_isap") == "1" ? "1" : "0";
            baru["pph_isar"] = f(p, "pph_isar") == "1" ? "1" : "0";
            baru["pph_update"] = sekarang();
            const std::string idBaru = idDi(baru, "pph_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.pph.push_back(std::move(baru));
            berhasil(res, ubah ? "Data PPh berhasil diubah" : "Data PPh berhasil disimpan", idBaru);
        };
    };
    l["Pph/create"] = simpanPph(false);
    l["Pph/update"] = simpanPph(true);
    l["Pph/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        if (!hapus(t.pph, "pph_id", f(p, "pph_id")))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data PPh berhasil dihapus");
    };
    // The booking-fee receipt's income-tax list is the same table.
    l["Ctrl_11800_list/list_pph"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        // Reads the same rows as Pph/getAll, so a rate saved there appears here at once. Each row
        // is cut down to three fields, without the account.
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.pph) {
            const bj::object &o = v.get_object();
            hasil.push_back(bj::object{
                {"pph_id", teksDi(o, "pph_id")}, {"pph_nm", teksDi(o, "pph_nm")}, {"pph_nom", teksDi(o, "pph_nom")}});
        }
        jawabDaftar(res, "daftarPPH", std::move(hasil));
    };
}

// ---- chart of accounts

// The accounts the tax forms offer: those under the prepaid and the payable taxes.
bool akunPajak(const bj::object &a)
{
    const std::string kd = rapikan(teksDi(a, "coa_kd"));
    return kd.rfind("1.1.5.", 0) == 0 || kd.rfind("2.1.3.", 0) == 0;
}

void pasangAkun(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Kode_akun/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = f(p, "coa_kd"), nama = f(p, "coa_nm"), grup = f(p, "setcoa_id"), cf = f(p, "cf_id"),
                          induk = f(p, "induk"), grpNama = f(p, "grp_nama");
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.akun) {
            // Filters run on the row as it will be sent, because the group name isn't stored and
            // exists only after akunTersaji. A cash-flow filter is met by either of the two items,
            // and an `induk` of "0" means no filter, not the top-level accounts.
            bj::object o = t.akunTersaji(v.get_object());
            if (!memuatTanpaKapital(teksDi(o, "coa_kd"), kode) || !memuatTanpaKapital(teksDi(o, "coa_nm"), nama) ||
                !memuatTanpaKapital(teksDi(o, "grp_nama"), grpNama) || (!grup.empty() && idDi(o, "gcoa_id") != grup) ||
                (!cf.empty() && idDi(o, "cf_id") != cf && idDi(o, "cf_id_2") != cf) ||
                (!kosongAtauNol(induk) && idDi(o, "coa_idinduk") != induk))
                continue;
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Kode_akun/getById"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *a = t.akunId(f(p, "coa_id"));
        if (!a)
            return jawabSatu(res, std::nullopt);
        // akunTersaji leaves the lock out of the row, so it is sent separately as "editable"; an
        // account without one reports allow_edit true.
        jawabSatu(res, t.akunTersaji(*a), bj::object{{"editable", TokoMaster::kunciAkun(*a)}});
    };
    // The next code under a parent: one above the last piece of its children's codes. Nothing
    // is reserved: two reads give the same code until an account takes it.
    l["Kode_akun/get_kode_akun"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kodeInduk = f(p, "kode_induk");
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *induk = nullptr;
        // The parent is found by its code, not its id. An empty code finds nothing, so it can't
        // match an account that has no code.
        for (const bj::value &v : t.akun)
            if (!kodeInduk.empty() && rapikan(teksDi(v.get_object(), "coa_kd")) == kodeInduk)
                induk = &v.get_object();
        if (!induk)
            return tolak(res, 200, "Induk akun tidak ditemukan.");
        // Stays 0 for a parent without children, which makes "1" the first code.
        long long tertinggi = 0;
        const std::string awalan = kodeInduk + ".";
        for (const bj::value &v : t.akun) {
            const std::string kd = rapikan(teksDi(v.get_object(), "coa_kd"));
            if (kd.rfind(awalan, 0) == 0 && kd.find('.', awalan.size()) == std::string::npos)
                tertinggi = std::max(tertinggi, std::atoll(kd.c_str() + awalan.size()));
        }
        jawabSatu(res, bj::object{{"coa_kd", std::to_string(tertinggi + 1)}, {"coa_idinduk", idDi(*induk, "coa_id")}});
    };
    const auto simpanAkun = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "coa_id"), kode = f(p, "coa_kd"), nama = f(p, "coa_nm"),
                              induk = f(p, "coa_idinduk"), cf1 = f(p, "cf_id"), cf2 = f(p, "cf_id_2");
            if (kode.empty())
                return tolak(res, 200, "Kode akun wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama akun wajib diisi.");
            // The second cash-flow item may be set only together with the first.
            if (!kosongAtauNol(cf2) && kosongAtauNol(cf1))
                return tolak(res, 200, "Cash flow 1 harus dipilih & tidak boleh NON.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.akun, "coa_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // An empty parent and zero become "0", the form the rest of the code compares with.
            // Otherwise the lock check below could see a change of parent where there is none.
            const std::string indukBaru = kosongAtauNol(induk) ? std::string("0") : induk;
            if (indukBaru != "0" && !t.akunId(indukBaru))
                return tolak(res, 200, "Induk akun tidak ditemukan.");
            // Without this an account could end up below itself and drop out of the tree. If 9
            // lies somewhere under 5, moving 5 under 9 is refused because the climb from 9 reaches
            // 5. A new account has no descendants, so a create skips the check.
            if (lama && t.turunanDari(indukBaru, id))
                return tolak(res, 200, "Induk akun tidak boleh akun ini sendiri atau turunannya.");
            // The lock covers parent, code and name. A save that leaves those three alone goes
            // through, so the cash-flow items or report group of a locked account can still be
            // changed.
            if (lama)
                if (const std::optional<std::string> kunci = TokoMaster::pesanKunci(*lama);
                    kunci && (idDi(*lama, "coa_idinduk") != indukBaru || rapikan(teksDi(*lama, "coa_kd")) != kode ||
                              rapikan(teksDi(*lama, "coa_nm")) != nama))
                    return tolak(res, 200, *kunci);
            if (dipakai(t.akun, "coa_kd", kode, "coa_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode akun sudah digunakan.");
            // The copy also carries "kunci" over, so saving a locked account doesn't unlock it.
            bj::object baru = lama ? *lama : bj::object{{"coa_id", idBaru(t.akun, "coa_id")}};
            baru["coa_kd"] = kode;
            baru["coa_nm"] = nama;
            // Level and group are stored as sent. They aren't derived from the parent, so moving
            // an account needs matching values from the form.
            baru["coa_level"] = f(p, "coa_level");
            baru["coa_idinduk"] = indukBaru;
            baru["coa_grp"] = f(p, "coa_grp");
            baru["coa_saldo"] = f(p, "coa_saldo");
            baru["coa_nrc"] = f(p, "coa_nrc");
            baru["coa_lr"] = f(p, "coa_lr");
            // The three optional references use "0" for none, so an empty field and a zero end up
            // the same in the table.
            baru["gcoa_id"] = kosongAtauNol(f(p, "gcoa_id")) ? std::string("0") : f(p, "gcoa_id");
            baru["cf_id"] = kosongAtauNol(cf1) ? std::string("0") : cf1;
            baru["cf_id_2"] = kosongAtauNol(cf2) ? std::string("0") : cf2;
            baru["coa_oci"] = f(p, "coa_oci");
            // Not a field of this form: an existing value is kept, and "0" fills in where there is
            // none.
            if (!baru.contains("coa_iskas"))
                baru["coa_iskas"] = "0";
            baru["coa_update"] = sekarang();
            const std::string idBaru = idDi(baru, "coa_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.akun.push_back(std::move(baru));
            berhasil(res, ubah ? "Data kode akun berhasil diubah" : "Data kode akun berhasil disimpan", idBaru);
        };
    };
    l["Kode_akun/create"] = simpanAkun(false);
    l["Kode_akun/update"] = simpanAkun(true);
    l["Kode_akun/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "coa_id");
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *a = t.akunId(id);
        if (!a)
            return tolak(res, 200, "Data tidak ditemukan");
        // Stricter than the update: a locked account can't be deleted at all.
        if (const std::optional<std::string> kunci = TokoMaster::pesanKunci(*a))
            return tolak(res, 200, *kunci);
        // Children hold the parent's id, so removing it would cut them off from the tree. They
        // have to be moved or deleted first.
        if (t.punyaTurunan(id))
            return tolak(res, 200, "Akun masih memiliki akun turunan.");
        // `a` points into this table, so it must not be used after this call.
        hapus(t.akun, "coa_id", id);
        berhasil(res, "Data kode akun berhasil dihapus");
    };
    l["Ctrl_11000_master/group_akun"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "group_akun", t.grupAkun);
    };
    // The whole chart (`is_all` "1") or only the accounts without children; `sumber` "1301"
    // gives the tax accounts.
    l["Ctrl_11800_list/list_coa"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string sumber = f(p, "sumber"), kode = f(p, "kode"), nama = f(p, "nama");
        const bool semua = f(p, "is_all") == "1";
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.akun) {
            const bj::object &a = v.get_object();
            // By default just the leaves are offered, and each filter narrows the list further.
            // With is_all "1" the parents come too.
            if ((sumber == "1301" && !akunPajak(a)) || (!semua && t.punyaTurunan(idDi(a, "coa_id"))) ||
                !memuatTanpaKapital(teksDi(a, "coa_kd"), kode) || !memuatTanpaKapital(teksDi(a, "coa_nm"), nama))
                continue;
            bj::object r;
            // A key that the stored account lacks is sent as "", so each row has the same seven
            // keys.
            for (const char *k : {"coa_id", "coa_kd", "coa_nm", "coa_level", "coa_idinduk", "coa_grp", "coa_saldo"})
                r[k] = a.contains(k) ? a.at(k) : bj::value("");
            hasil.push_back(std::move(r));
        }
        jawabDaftar(res, "daftar_coa", std::move(hasil));
    };
}

// ---- sub-accounts and cash-flow items

void pasangSubAkun(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Sub_akun/getAll"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.subAkun)
            hasil.push_back(t.denganAkun(v.get_object()));
        jawabDaftar(res, "data", std::move(hasil));
    };
    l["Sub_akun/get"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const std::string id = f(p, "by_id");
        // The "0" row counts as not found here, although Sub_akun/getAll lists it.
        const bj::object *o = id == "0" ? nullptr : cari(t.subAkun, "by_id", id);
        jawabSatu(res, o ? std::optional(t.denganAkun(*o)) : std::nullopt);
    };
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "by_id"), kode = f(p, "by_kd"), nama = f(p, "by_nm"), akun = f(p, "coa_id");
            if (kode.empty())
                return tolak(res, 200, "Kode sub akun wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama sub akun wajib diisi.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            // For "0" the pointer stays null, so an update of that row is answered like one of an
            // unknown id.
            bj::object *lama = ubah && id != "0" ? cari(t.subAkun, "by_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // Needed for the join: a sub-account stores only coa_id, and its account's code and
            // name are looked up from it.
            if (!t.akunId(akun))
                return tolak(res, 200, "Kode akun tidak ditemukan.");
            bj::object baru = lama ? *lama : bj::object{{"by_id", idBaru(t.subAkun, "by_id")}};
            baru["by_kd"] = kode;
            baru["by_nm"] = nama;
            baru["coa_id"] = akun;
            // Hides the function of the same name, so it has to come after the call above, and
            // before `baru` is moved away.
            const std::string idBaru = idDi(baru, "by_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.subAkun.push_back(std::move(baru));
            berhasil(res, ubah ? "Data sub akun berhasil diubah" : "Data sub akun berhasil disimpan", idBaru);
        };
    };
    l["Sub_akun/create"] = simpan(false);
    l["Sub_akun/update"] = simpan(true);
    l["Sub_akun/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "by_id");
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        // Id "0" is refused before hapus runs, which keeps that row in the table.
        if (id == "0" || !hapus(t.subAkun, "by_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data sub akun berhasil dihapus");
    };
}

void pasangCashflow(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Set_item_cashflow/tampilData"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        // The array is sent as stored, the "0" row included, while edit, update and delete treat
        // that row as not found.
        jawabDaftar(res, "list_data", t.cashflow);
    };
    l["Set_item_cashflow/edit"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        const std::string id = f(p, "cf_id");
        const bj::object *o = id == "0" ? nullptr : cari(t.cashflow, "cf_id", id);
        jawabSatu(res, o ? std::optional(*o) : std::nullopt);
    };
    l["Set_item_cashflow/getStatusCashflow"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "list_data", t.statusCf);
    };
    l["Set_item_cashflow/selectGrupCashflow"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::set<std::string> ada;
        std::lock_guard lk(t.m);
        // insert reports whether the name was new, so each group appears once, in the order of its
        // first item. Items without a group are passed over.
        for (const bj::value &v : t.cashflow)
            if (const std::string g = teksDi(v.get_object(), "cf_grp"); !g.empty() && ada.insert(g).second)
                hasil.push_back(bj::object{{"cf_grp", g}});
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "cf_id"), kode = f(p, "cf_kd");
            if (kode.empty())
                return tolak(res, 200, "Kode cashflow wajib diisi.");
            // The same four fields are written by the loop further down, so a field added to one
            // list belongs in the other too.
            for (const char *k : {"cf_grp", "cf_grp_s1", "cf_grp_s2", "cf_stat"})
                if (f(p, k).empty())
                    return tolak(res, 200, "Grup, sub grup, uraian dan status wajib diisi.");
            TokoMaster &t = toko(data);
            std::lock_guard lk(t.m);
            // Null for a create and for the "0" row; in an update that leads to the refusal below.
            bj::object *lama = ubah && id != "0" ? cari(t.cashflow, "cf_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            bj::object baru = lama ? *lama : bj::object{{"cf_id", idBaru(t.cashflow, "cf_id")}};
            baru["cf_kd"] = kode;
            for (const char *k : {"cf_grp", "cf_grp_s1", "cf_grp_s2", "cf_stat"})
                baru[k] = f(p, k);
            // Renewed on create and update alike, so it holds the time of the last save.
            baru["cf_update"] = sekarang();
            const std::string idBaru = idDi(baru, "cf_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.cashflow.push_back(std::move(baru));
            berhasil(res, ubah ? "Data item cashflow berhasil diubah" : "Data item cashflow berhasil disimpan", idBaru);
        };
    };
    l["Set_item_cashflow/create"] = simpan(false);
    l["Set_item_cashflow/update"] = simpan(true);
    l["Set_item_cashflow/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "cf_id");
        TokoMaster &t = toko(data);
        std::lock_guard lk(t.m);
        // Keeps the "0" row, which the account form offers as NON, from being deleted.
        if (id == "0" || !hapus(t.cashflow, "cf_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data item cashflow berhasil dihapus");
    };
    // The cash-flow items the account form offers, the "0" NON row included.
    l["Ctrl_11800_list/list_cf"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = f(p, "kode"), nama = f(p, "nama");
        TokoMaster &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.cashflow) {
            const bj::object &o = v.get_object();
            // The name filter looks at cf_grp_s2, which is also the text sent as cf_nm and the one
            // namaCf shows for an account.
            if (!memuatTanpaKapital(teksDi(o, "cf_kd"), kode) || !memuatTanpaKapital(teksDi(o, "cf_grp_s2"), nama))
                continue;
            hasil.push_back(bj::object{{"cf_id", idDi(o, "cf_id")},
                                       {"cf_kd", teksDi(o, "cf_kd")},
                                       {"cf_nm", teksDi(o, "cf_grp_s2")},
                                       {"cf_grp", teksDi(o, "cf_grp")}});
        }
        jawabDaftar(res, "daftar_cf", std::move(hasil));
    };
}

} // namespace

void pasangMaster(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Fills the store from the seed during setup instead of in the first request. The handlers
    // entered below hold a reference to `data`, so it has to outlive the map.
    toko(data);
    pasangTipe(l, data);
    pasangKategori(l, data);
    pasangPajak(l, data);
    pasangAkun(l, data);
    pasangSubAkun(l, data);
    pasangCashflow(l, data);
}

// Finds a picture under the name stored in tp_gmbarNm. Returns a copy of its bytes, so the caller
// can send it after the lock is released. nullopt means no picture of that name was saved in this
// run.
std::optional<std::string> gambarMaster(DataSandbox &data, const std::string &nama)
{
    TokoMaster &t = toko(data);
    std::lock_guard lk(t.m);
    const auto it = t.gambar.find(nama);
    if (it == t.gambar.end())
        return std::nullopt;
    return it->second;
}

std::string idTipeMaster(DataSandbox &data, const std::string &prjId, const std::string &nama)
{
    TokoMaster &t = toko(data);
    std::lock_guard lk(t.m);
    for (const bj::value &v : t.tipe) {
        const bj::object &o = v.get_object();
        const std::string id = idDi(o, "tp_id");
        // Names are compared without regard to capitals. Several types may share a name, so a
        // match that isn't in the project doesn't end the search; the next one is tried.
        if (!samaTanpaKapital(rapikan(teksDi(o, "tp_nm")), rapikan(nama)))
            continue;
        for (const bj::value &q : t.tipeProyek)
            if (idDi(q.get_object(), "tp_id") == id && idDi(q.get_object(), "prj_id") == prjId &&
                idDi(q.get_object(), "nilai") == "1")
                return id;
    }
    // Empty when no type has the name, and also when it exists but has no pair with nilai "1" in
    // this project.
    return std::string();
}

// Lists id and name of the types in a project, in the order of the type table rather than that of
// the pairs.
std::vector<std::pair<std::string, std::string>> tipeProyekMaster(DataSandbox &data, const std::string &prjId)
{
    TokoMaster &t = toko(data);
    std::lock_guard lk(t.m);
    std::vector<std::pair<std::string, std::string>> hasil;
    for (const bj::value &v : t.tipe) {
        const bj::object &o = v.get_object();
        const std::string id = idDi(o, "tp_id");
        for (const bj::value &q : t.tipeProyek)
            if (idDi(q.get_object(), "tp_id") == id && idDi(q.get_object(), "prj_id") == prjId &&
                idDi(q.get_object(), "nilai") == "1") {
                hasil.emplace_back(id, teksDi(o, "tp_nm"));
                // One pair is enough: without the break a type would appear twice if the seed
                // repeats its pair.
                break;
            }
    }
    return hasil;
}

// Returns the name as it stands now, saves of this run included, or "" for an id that isn't in the
// table.
std::string namaKategoriMaster(DataSandbox &data, const std::string &id)
{
    TokoMaster &t = toko(data);
    std::lock_guard lk(t.m);
    const bj::object *o = cari(t.kategori, "pjns_id", id);
    return o ? teksDi(*o, "pjns_nm") : std::string();
}

std::string namaSubkategoriMaster(DataSandbox &data, const std::string &id)
{
    TokoMaster &t = toko(data);
    std::lock_guard lk(t.m);
    // The "0" row is found here like any other, so its stored name is returned for units that
    // refer to it.
    const bj::object *o = cari(t.subkategori, "subkategori_id", id);
    return o ? teksDi(*o, "subkategori_nama") : std::string();
}

} // namespace lotwise::sandbox
