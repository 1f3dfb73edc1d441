/*
 * Answers the budget-item requests from tables held in memory, one TokoRab per DataSandbox, built
 * from the seed when a handler first asks for it. pasangMasterRab puts the handlers into the
 * lookup map; each gets its store from toko and holds the store's mutex until it has answered. The
 * writing handlers call tunda before they take that mutex, so a delayed write does not hold up the
 * readers. Items and their uses are two tables joined by rab_id, while the project names come from
 * the seed.
 */
#include "layanan_master_rab.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "tabel_master.h"

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// The items and their use per project, as saved in this run.
struct TokoRab {
    // Guards the three members below. cari, nilaiPakai and simpanSatu do not lock it themselves:
    // the caller must hold it, and it is not recursive.
    std::mutex m;
    bj::array item;
    bj::array pakai; // {rab_id, prj_id, rab_value}
    // The id of the next added item. It rises with each add and goes back only when a whole
    // create_item request is undone, so the id of a deleted item is not given out again.
    long long idBerikut = 1;

    explicit TokoRab(const Seed &seed)
    {
        // Without a "rab" part in the seed the store starts with empty tables and the first added
        // item gets id 1.
        const auto it = seed.masterLain.find("rab");
        if (it == seed.masterLain.end())
            return;
        item = daftarDi(it->second, "item");
        pakai = daftarDi(it->second, "proyek");
        // One above the highest stored id: ids "3" and "12" give 13. An id that is not a number is
        // read as 0 by atoll and so does not raise it.
        for (const bj::value &v : item)
            if (v.is_object())
                idBerikut = std::max(idBerikut, std::atoll(idDi(v.get_object(), "rab_id").c_str()) + 1);
    }

    // The pointer leads into `item`, so it holds only until a row is added to or removed from that
    // array. An empty id finds nothing, even if a stored row's id reads as empty.
    bj::object *cari(const std::string &id)
    {
        if (id.empty())
            return nullptr;
        for (bj::value &v : item)
            if (v.is_object() && idDi(v.get_object(), "rab_id") == id)
                return &v.get_object();
        return nullptr;
    }

    // A pair with no stored row reads "0", the same as a use that was switched off.
    std::string nilaiPakai(const std::string &rabId, const std::string &prjId) const
    {
        for (const bj::value &v : pakai)
            if (v.is_object() && idDi(v.get_object(), "rab_id") == rabId && idDi(v.get_object(), "prj_id") == prjId)
                return idDi(v.get_object(), "rab_value");
        return "0";
    }
};

// Guards the map of stores only; the contents of a store have their own mutex.
std::mutex mDaftarToko;
std::map<const DataSandbox *, std::unique_ptr<TokoRab>> daftarToko;

// The map's lock ends with this call, before the caller takes the store's mutex, so the two are
// not held together. The unique_ptr keeps a store at one address, which the returned reference
// relies on.
TokoRab &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoRab> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoRab>(data.seed());
    return *t;
}

// A key the source lacks stays out of the copy; it is not added as null.
bj::object salin(const bj::object &o, std::initializer_list<std::string_view> kunci)
{
    bj::object h;
    for (std::string_view k : kunci)
        if (const bj::value *v = o.if_contains(k))
            h[k] = *v;
    return h;
}

bool proyekAda(const Seed &seed, const std::string &id)
{
    for (const bj::value &v : seed.proyek)
        if (v.is_object() && idDi(v.get_object(), "prj_id") == id)
            return true;
    return false;
}

// One item of item_data saved: an add (rab_id "0") or a change. "" when saved, else the refusal.
std::string simpanSatu(TokoRab &t, const bj::object &baru)
{
    const std::string id = idDi(baru, "rab_id");
    const std::string kode = idDi(baru, "rab_kode");
    if (kode.empty())
        return "Kode item RAB wajib diisi.";
    if (rapikan(teksDi(baru, "rab_nama")).empty())
        return "Nama item RAB wajib diisi.";
    if (rapikan(teksDi(baru, "rab_group1")).empty())
        return "Kelompok item RAB wajib diisi.";
    // Both an empty id and "0" mean an add; another id must belong to a stored item.
    const bool tambah = id.empty() || id == "0";
    bj::object *lama = tambah ? nullptr : t.cari(id);
    if (!tambah && !lama)
        return "Data item RAB tidak ditemukan";
    // The changed item is left out by its address, so it may keep its own code. For an add `lama`
    // is null and each row is compared. Items saved earlier in the same request are already in the
    // table, so a code repeated within one request is refused too.
    for (const bj::value &v : t.item)
        if (v.is_object() && &v.get_object() != lama && samaTanpaKapital(idDi(v.get_object(), "rab_kode"), kode))
            return "Kode item RAB sudah digunakan.";
    // Reached only after the refusals above, so a refused item leaves no half-filled row.
    bj::object &o = lama ? *lama : t.item.emplace_back(bj::object()).get_object();
    if (tambah)
        o["rab_id"] = std::to_string(t.idBerikut++);
    // These seven fields are replaced as a whole: one missing from the request becomes "". The
    // account and cost fields (coa_kd, coa_nm, by_kd, by_nm) are not touched and survive a change.
    for (std::string_view k :
         {"rab_kode", "rab_nama", "rab_group1", "rab_group2", "no_urut", "rab_cashflow", "jnshpp_id"})
        o[k] = teksDari(baru.if_contains(k)).value_or(std::string());
    return {};
}

} // namespace

void pasangMasterRab(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Item_rab/get_all_item_akun"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        bj::array hasil;
        for (const bj::value &v : t.item)
            if (v.is_object())
                hasil.push_back(
                    salin(v.get_object(), {"rab_id", "rab_kode", "rab_nama", "rab_group1", "rab_group2", "no_urut",
                                           "rab_cashflow", "jnshpp_id", "coa_kd", "coa_nm", "by_kd", "by_nm"}));
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Item_rab/get_all_item_proyek"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        bj::array hasil;
        for (const bj::value &v : t.item) {
            if (!v.is_object())
                continue;
            const bj::object &o = v.get_object();
            const std::string id = idDi(o, "rab_id");
            bj::object baris = salin(o, {"rab_id", "rab_kode", "rab_nama", "rab_group1", "rab_group2", "no_urut"});
            bj::array items;
            // The project ids already listed for this item. With seed projects 1 and 2 and stored
            // uses for 1 and 9, the first loop lists 1 and 2 and the second adds only 9.
            std::set<std::string> dikenal;
            for (const bj::value &p : data.seed().proyek) {
                if (!p.is_object())
                    continue;
                const std::string prj = idDi(p.get_object(), "prj_id");
                dikenal.insert(prj);
                items.push_back(bj::object{{"prj_id", prj},
                                           {"prj_nm", rapikan(teksDi(p.get_object(), "prj_nm"))},
                                           {"rab_value", t.nilaiPakai(id, prj)}});
            }
            // A use in a project the company no longer lists comes without a name.
            for (const bj::value &p : t.pakai)
                if (p.is_object() && idDi(p.get_object(), "rab_id") == id &&
                    !dikenal.count(idDi(p.get_object(), "prj_id"))) {
                    dikenal.insert(idDi(p.get_object(), "prj_id"));
                    items.push_back(salin(p.get_object(), {"prj_id", "rab_value"}));
                }
            baris["items"] = std::move(items);
            hasil.push_back(std::move(baris));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Item_rab/get_distinct_item_list"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        bj::array hasil;
        // insert tells whether the group is new, so each group comes once, in the order the items
        // first use it.
        std::set<std::string> dilihat;
        for (const bj::value &v : t.item)
            if (v.is_object()) {
                const std::string g = rapikan(teksDi(v.get_object(), "rab_group1"));
                if (dilihat.insert(g).second)
                    hasil.push_back(bj::object{{"rab_group1", g}});
            }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Item_rab/create_item"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        boost::system::error_code ec;
        // With an error code given, text that is not JSON ends in the refusal below instead of an
        // exception.
        const bj::value isi = bj::parse(p.fieldAtau("item_data"), ec);
        if (ec || !isi.is_array() || isi.get_array().empty())
            return tolak(res, 200, "Data item RAB tidak valid.");
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        // All or nothing: the items are checked on a copy first.
        const bj::array asli = t.item;
        // simpanSatu writes straight into the table, so the rows and the id counter are put back
        // together at the first refusal. If the third of three items is refused, the first two
        // vanish and their ids are free again. The mutex is held throughout, so no reader sees a
        // part of the request.
        const long long idAsli = t.idBerikut;
        for (const bj::value &v : isi.get_array()) {
            const std::string galat = v.is_object() ? simpanSatu(t, v.get_object()) : "Data item RAB tidak valid.";
            if (!galat.empty()) {
                t.item = asli;
                t.idBerikut = idAsli;
                return tolak(res, 200, galat);
            }
        }
        berhasil(res, "Data item RAB berhasil disimpan");
    };
    l["Item_rab/update_rab_proyek"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "rab_id"), prj = f(p, "prj_id"), nilai = f(p, "rab_value");
        if (nilai != "0" && nilai != "1")
            return tolak(res, 200, "Nilai rab_value harus 0 atau 1.");
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        if (!t.cari(id))
            return tolak(res, 200, "Data item RAB tidak ditemukan");
        // A use already stored changes even when its project is no longer listed.
        for (bj::value &v : t.pakai)
            if (v.is_object() && idDi(v.get_object(), "rab_id") == id && idDi(v.get_object(), "prj_id") == prj) {
                v.get_object()["rab_value"] = nilai;
                return berhasil(res, "Data proyek item RAB berhasil disimpan");
            }
        // Only a new use needs a project of the seed; the loop above has already dealt with stored
        // ones.
        if (!proyekAda(data.seed(), prj))
            return tolak(res, 200, "Proyek tidak ditemukan");
        t.pakai.push_back(bj::object{{"rab_id", id}, {"prj_id", prj}, {"rab_value", nilai}});
        berhasil(res, "Data proyek item RAB berhasil disimpan");
    };
    l["Item_rab/delete_item"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "rab_id");
        TokoRab &t = toko(data);
        std::lock_guard lk(t.m);
        if (!t.cari(id))
            return tolak(res, 200, "Data item RAB tidak ditemukan");
        // Fits both tables, as item rows and use rows both carry rab_id: the item's uses go with
        // it.
        const auto sama = [&](const bj::value &v) { return v.is_object() && idDi(v.get_object(), "rab_id") == id; };
        t.item.erase(std::remove_if(t.item.begin(), t.item.end(), sama), t.item.end());
        t.pakai.erase(std::remove_if(t.pakai.begin(), t.pakai.end(), sama), t.pakai.end());
        berhasil(res, "Data item RAB berhasil dihapus");
    };
}

} // namespace lotwise::sandbox
