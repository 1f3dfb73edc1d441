/*
 * Answers the routes for kinds of work, groups of works and the weights each project type gives
 * its works. The three tables sit in one TokoPekerjaan, filled from the seed at installation and
 * shared by the handlers through a shared_ptr, with one mutex for all of them. Groups and weights
 * refer to works by id, so their saves check that the work exists, and deleting a work looks
 * through both tables under the same lock. Writes call tunda before they lock and change a table
 * only after the last refusal.
 */
#include "layanan_master_pekerjaan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "layanan_master.h"
#include "tabel_master.h"

namespace lotwise::sandbox {

namespace {

// The one text for every refusal of a weights save, whichever part of the data failed.
const char *const pesanBobot = "Data bobot tidak valid.";

using tabel::berhasil;
using tabel::daftarDi;
using tabel::f;
using tabel::jawabDaftar;
using tabel::kosongAtauNol;
using tabel::tunda;

// Every text of these rows is read trimmed.
std::string teksDi(const bj::object &o, std::string_view kunci)
{
    return tabel::idDi(o, kunci);
}

template <typename F> void buangJika(bj::array &a, F syarat)
{
    // std::remove_if moves the kept values forward in their order and erase cuts off the rest;
    // without the erase the array would keep its old length.
    a.erase(std::remove_if(a.begin(), a.end(), syarat), a.end());
}

std::vector<std::string> teksDaftar(const bj::object &o, std::string_view kunci)
{
    std::vector<std::string> hasil;
    // Entries for which teksDari gives no text are left out, so the result can be shorter than the
    // stored list.
    for (const bj::value &v : daftarDi(o, kunci))
        if (std::optional<std::string> t = teksDari(&v))
            hasil.push_back(rapikan(*t));
    return hasil;
}

bj::array keJson(const std::vector<std::string> &teks)
{
    bj::array a;
    for (const std::string &t : teks)
        a.emplace_back(t);
    return a;
}

// The values of a list field sent as name[0], name[1], ... in the order sent, "" and "0" left
// out, without repeats.
std::vector<std::string> daftarForm(const Permintaan &p, const std::string &nama)
{
    std::vector<std::string> hasil;
    const std::string awal = nama + "[";
    // The bracket is part of the prefix, so "prj_id[0]" matches and "prj_id_lama[0]" does not.
    // What stands between the brackets is not read. The values 4, 0, 4, 7 give 4 and 7.
    for (const auto &[k, v] : p.form)
        if (k.rfind(awal, 0) == 0 && k.back() == ']') {
            const std::string id = rapikan(v);
            if (!kosongAtauNol(id) && std::find(hasil.begin(), hasil.end(), id) == hasil.end())
                hasil.push_back(id);
        }
    return hasil;
}

// A whole number of at least 0, from a JSON number or digits; nothing for anything else.
std::optional<long long> utuh(const bj::value *v)
{
    // Lets callers pass the result of if_contains straight in: a missing key is treated like a bad
    // value.
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64() >= 0 ? std::optional<long long>(v->get_int64()) : std::nullopt;
    // Values above INT64_MAX are refused before the cast, which could not keep them.
    if (v->is_uint64())
        return v->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)
                   ? std::optional<long long>(static_cast<long long>(v->get_uint64()))
                   : std::nullopt;
    if (v->is_string()) {
        const std::string t(v->get_string());
        long long n = 0;
        // The whole text has to be digits: "12" gives 12, while "12a", " 12", "+5", "-3" and ""
        // give nothing. from_chars also fails on a number too large for long long.
        const auto [akhir, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (ec == std::errc() && akhir == t.data() + t.size() && !t.empty() && n >= 0)
            return n;
    }
    return std::nullopt;
}

// A weight of 0 to 100 sent as a JSON number.
std::optional<double> bobotSah(const bj::value *v)
{
    // Stricter than utuh: a weight sent as the text "50" is refused, while the number 50 is taken.
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    // Both ends are allowed, so 0 and 100 pass and 100.5 does not.
    if (!std::isfinite(d) || d < 0 || d > 100)
        return std::nullopt;
    return d;
}

std::string teksBobot(double d)
{
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 12.5 gives "12.5" and 30.0 gives "30".
    const auto [akhir, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, akhir) : std::string("0");
}

// The works, the groups and the weights per project type. A group's "anggota" and a weight's
// krj_id hold a work's prop_krj_id, so one mutex guards all three. The methods do not lock; the
// handlers call them with m held.
struct TokoPekerjaan {
    std::mutex m;
    bj::array pekerjaan, grup, bobot;
    // The type ids to be answered as JSON numbers; the others go out as text.
    std::set<std::string> tpIdAngka;

    // A work as listed: its fields with every project that uses it, whatever the filter.
    bj::object barisPekerjaan(const bj::object &w, const DataSandbox &data) const
    {
        bj::object o = w;
        // The stored ids under "proyek" are replaced in the answer by project_member, which pairs
        // each with its name. An id that no seed project has is left out.
        o.erase("proyek");
        bj::array anggota;
        for (const std::string &prj : teksDaftar(w, "proyek"))
            for (const bj::value &p : data.seed().proyek)
                if (teksDi(p.get_object(), "prj_id") == prj)
                    anggota.push_back(
                        bj::object{{"prj_id", prj}, {"prj_nm", hurufBesar(teksDi(p.get_object(), "prj_nm"))}});
        o["project_member"] = std::move(anggota);
        return o;
    }
    // Resolves the members against the works at each read, so a work's new code or name shows in
    // its groups at once. A member whose work is not found is left out. Reads `pekerjaan`, so m
    // must be held.
    bj::object barisGrup(const bj::object &g)
    {
        bj::object o = g;
        o.erase("anggota");
        bj::array anggota;
        for (const std::string &id : teksDaftar(g, "anggota"))
            if (const bj::object *w = tabel::cari(pekerjaan, "prop_krj_id", id))
                anggota.push_back(bj::object{{"prop_krj_id", id},
                                             {"prop_krj_kd", teksDi(*w, "prop_krj_kd")},
                                             {"prop_krj_nm", teksDi(*w, "prop_krj_nm")}});
        o["pekerjaan_member"] = std::move(anggota);
        return o;
    }
};

void pasangPekerjaan(std::map<std::string, LookupPekerjaan> &l, DataSandbox &data,
                     const std::shared_ptr<TokoPekerjaan> &toko)
{
    // prop_krj_id "" for all; is_pekerjaan_unit "1", "0" or "" for both kinds; prj_id "0" or ""
    // for every project.
    l["Ctrl_263_jenis_pekerjaan/get_items_pekerjaan"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                      const Sesi &) {
        const std::string id = f(p, "prop_krj_id"), unit = f(p, "is_pekerjaan_unit"), prj = f(p, "prj_id");
        std::lock_guard lk(toko->m);
        bj::array baris;
        for (const bj::value &v : toko->pekerjaan) {
            const bj::object &w = v.get_object();
            if (!id.empty() && teksDi(w, "prop_krj_id") != id)
                continue;
            // A value other than "1" or "0" does not filter at all.
            if ((unit == "1" || unit == "0") && teksDi(w, "is_pekerjaan_unit") != unit)
                continue;
            const std::vector<std::string> proyek = teksDaftar(w, "proyek");
            if (!kosongAtauNol(prj) && std::find(proyek.begin(), proyek.end(), prj) == proyek.end())
                continue;
            baris.push_back(toko->barisPekerjaan(w, data));
        }
        jawabDaftar(res, "items_pekerjaan", std::move(baris));
    };

    // Makes one handler for create and update. `ubah` and the shared_ptr are captured by value,
    // because the handler outlives this function.
    const auto simpan = [&data, toko](bool ubah) {
        return [&data, toko, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "prop_krj_id"), kode = f(p, "prop_krj_kd"), nama = f(p, "prop_krj_nm");
            const std::vector<std::string> proyek = daftarForm(p, "prj_id");
            if (kode.empty())
                return tolak(res, 200, "Kode pekerjaan wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama pekerjaan wajib diisi.");
            // Looks at the seed only, so it runs before the store is locked. One unknown project
            // refuses the whole save.
            for (const std::string &prj : proyek)
                if (std::none_of(data.seed().proyek.begin(), data.seed().proyek.end(),
                                 [&](const bj::value &v) { return teksDi(v.get_object(), "prj_id") == prj; }))
                    return tolak(res, 200, "Proyek tidak ditemukan.");
            std::lock_guard lk(toko->m);
            // From here to the write one lock is held, so neither the row nor the free code can
            // change between check and save.
            bj::object *lama = ubah ? tabel::cari(toko->pekerjaan, "prop_krj_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            if (tabel::dipakai(toko->pekerjaan, "prop_krj_kd", kode, "prop_krj_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode pekerjaan sudah digunakan.");
            const std::string idBaru = ubah ? id : tabel::idBaru(toko->pekerjaan, "prop_krj_id");
            // Starts from a copy of the old row, so fields the form does not send stay.
            bj::object w = lama ? *lama : bj::object{};
            // An account left empty is stored as "0", so that an empty field and a stored "0"
            // compare as the same account.
            const std::string coa = f(p, "coa_id").empty() ? "0" : f(p, "coa_id");
            const std::string by = f(p, "by_id").empty() ? "0" : f(p, "by_id");
            // The account and cost item are Kavera's own: a row keeps their names while their ids stay.
            if (teksDi(w, "coa_id") != coa) {
                // A stored 5 with 7 sent blanks both names, as they belonged to account 5. A new
                // row has no account stored yet, so its names start out blank as well.
                w["coa_kd"] = "";
                w["coa_nm"] = "";
            }
            if (teksDi(w, "by_id") != by) {
                w["by_kd"] = "";
                w["by_nm"] = "";
            }
            w["prop_krj_id"] = idBaru;
            w["prop_krj_kd"] = kode;
            w["prop_krj_nm"] = nama;
            // Anything other than "1" is stored as "0", which leaves the list's filter just two
            // values to match.
            w["is_pekerjaan_unit"] = f(p, "is_pekerjaan_unit") == "1" ? "1" : "0";
            w["coa_id"] = coa;
            w["by_id"] = by;
            // Replaces the whole project list; a form without any prj_id leaves the work with no
            // project.
            w["proyek"] = keJson(proyek);
            if (lama)
                *lama = std::move(w);
            else
                toko->pekerjaan.push_back(std::move(w));
            berhasil(res, ubah ? "Item pekerjaan berhasil diubah" : "Item pekerjaan berhasil disimpan", idBaru);
        };
    };
    l["Ctrl_263_jenis_pekerjaan/create_item_pekerjaan"] = simpan(false);
    l["Ctrl_263_jenis_pekerjaan/update_item_pekerjaan"] = simpan(true);

    // A work that a group holds stays; its weights go with it.
    l["Ctrl_263_jenis_pekerjaan/delete_item_pekerjaan"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                        const Sesi &) {
        tunda(data);
        const std::string id = f(p, "prop_krj_id");
        std::lock_guard lk(toko->m);
        if (!tabel::cari(toko->pekerjaan, "prop_krj_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        // All groups are looked through before anything is removed, so a refusal leaves both works
        // and weights untouched.
        for (const bj::value &g : toko->grup) {
            const std::vector<std::string> anggota = teksDaftar(g.get_object(), "anggota");
            if (std::find(anggota.begin(), anggota.end(), id) != anggota.end())
                return tolak(res, 200, "Item pekerjaan masih dipakai group pekerjaan.");
        }
        buangJika(toko->pekerjaan, [&](const bj::value &v) { return teksDi(v.get_object(), "prop_krj_id") == id; });
        // Takes the work out of each type's weights, which would otherwise keep an id that no work
        // has. The entries left keep their krj_urutan; they are not numbered again.
        for (bj::value &t : toko->bobot)
            if (bj::value *d = t.get_object().if_contains("detail"); d && d->is_array())
                buangJika(d->get_array(),
                          [&](const bj::value &e) { return e.is_object() && teksDi(e.get_object(), "krj_id") == id; });
        berhasil(res, "Item pekerjaan berhasil dihapus");
    };
}

void pasangGrup(std::map<std::string, LookupPekerjaan> &l, DataSandbox &data,
                const std::shared_ptr<TokoPekerjaan> &toko)
{
    // prod_id "" for all; prop_krj_id: the groups holding that work.
    l["Ctrl_263_jenis_pekerjaan/get_groups_pekerjaan"] = [toko](const Permintaan &p, httplib::Response &res,
                                                                const Sesi &) {
        const std::string id = f(p, "prod_id"), anggota = f(p, "prop_krj_id");
        std::lock_guard lk(toko->m);
        bj::array baris;
        for (const bj::value &v : toko->grup) {
            const bj::object &g = v.get_object();
            if (!id.empty() && teksDi(g, "prod_id") != id)
                continue;
            // With prod_id sent as well, a group has to pass both filters to be listed.
            const std::vector<std::string> a = teksDaftar(g, "anggota");
            if (!anggota.empty() && std::find(a.begin(), a.end(), anggota) == a.end())
                continue;
            baris.push_back(toko->barisGrup(g));
        }
        jawabDaftar(res, "groups_pekerjaan", std::move(baris));
    };

    const auto simpan = [&data, toko](bool ubah) {
        return [&data, toko, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "prod_id"), kode = f(p, "prod_kd");
            // prop_krj_id[0] "0" is a group without members.
            const std::vector<std::string> anggota = daftarForm(p, "prop_krj_id");
            // Only the code is required; a group can be saved with an empty name.
            if (kode.empty())
                return tolak(res, 200, "Kode group wajib diisi.");
            std::lock_guard lk(toko->m);
            bj::object *lama = ubah ? tabel::cari(toko->grup, "prod_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            if (tabel::dipakai(toko->grup, "prod_kd", kode, "prod_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode group sudah digunakan.");
            // Checked under the lock, because a work could otherwise be deleted between the check
            // and the save.
            for (const std::string &a : anggota)
                if (!tabel::cari(toko->pekerjaan, "prop_krj_id", a))
                    return tolak(res, 200, "Item pekerjaan tidak ditemukan.");
            const std::string idBaru = ubah ? id : tabel::idBaru(toko->grup, "prod_id");
            bj::object g = lama ? *lama : bj::object{};
            const std::string coa = f(p, "coa_id").empty() ? "0" : f(p, "coa_id");
            const std::string by = f(p, "by_id").empty() ? "0" : f(p, "by_id");
            // The same rule as for a work: names are blanked when the id changes and kept when it
            // stays.
            if (teksDi(g, "coa_id") != coa) {
                g["coa_kd"] = "";
                g["coa_nm"] = "";
            }
            if (teksDi(g, "by_id") != by) {
                g["by_kd"] = "";
                g["by_nm"] = "";
            }
            g["prod_id"] = idBaru;
            g["prod_kd"] = kode;
            g["prod_nm"] = f(p, "prod_nm");
            g["coa_id"] = coa;
            g["by_id"] = by;
            // Replaces the member list, so a work not sent again leaves the group.
            g["anggota"] = keJson(anggota);
            if (lama)
                *lama = std::move(g);
            else
                toko->grup.push_back(std::move(g));
            berhasil(res, ubah ? "Group pekerjaan berhasil diubah" : "Group pekerjaan berhasil disimpan", idBaru);
        };
    };
    l["Ctrl_263_jenis_pekerjaan/create_group_pekerjaan"] = simpan(false);
    l["Ctrl_263_jenis_pekerjaan/update_group_pekerjaan"] = simpan(true);
    l["Ctrl_263_jenis_pekerjaan/delete_group_pekerjaan"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                         const Sesi &) {
        tunda(data);
        const std::string id = f(p, "prod_id");
        std::lock_guard lk(toko->m);
        if (!tabel::cari(toko->grup, "prod_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        // Only the group goes; its works and their weights stay.
        buangJika(toko->grup, [&](const bj::value &v) { return teksDi(v.get_object(), "prod_id") == id; });
        berhasil(res, "Group pekerjaan berhasil dihapus");
    };
}

void pasangBobot(std::map<std::string, LookupPekerjaan> &l, DataSandbox &data,
                 const std::shared_ptr<TokoPekerjaan> &toko)
{
    // The types used in the project with their stored weights (an empty detail when none).
    l["Ctrl_263_jenis_pekerjaan/get_pekerjaan_by_tipe"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                        const Sesi &) {
        const std::string prj = f(p, "prj_id");
        // Without a project the answer is an empty list, not the types of every project.
        const std::vector<std::pair<std::string, std::string>> tipe =
            kosongAtauNol(prj) ? std::vector<std::pair<std::string, std::string>>() : tipeProyekMaster(data, prj);
        std::lock_guard lk(toko->m);
        bj::array baris;
        for (const auto &[id, nama] : tipe) {
            bj::object o;
            if (toko->tpIdAngka.count(id))
                o["tp_id"] = std::atoll(id.c_str());
            else
                o["tp_id"] = id;
            o["tp_nm"] = nama;
            o["prj_id"] = prj;
            // Weights are stored per type and not per project, so a type used in two projects
            // shows the same weights in both.
            const bj::object *b = tabel::cari(toko->bobot, "tp_id", id);
            o["detail"] = b ? daftarDi(*b, "detail") : bj::array();
            baris.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(baris));
    };

    // data: [{tp_id, detail: [{krj_id, krj_tahapan, krj_bbt, krj_urutan}]}]; each type's weights
    // are replaced by those sent, all or none.
    l["Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                         const Sesi &) {
        tunda(data);
        boost::system::error_code ec;
        const bj::value v = bj::parse(p.fieldAtau("data"), ec);
        // Broken JSON, anything but a list, and an empty list are refused alike.
        if (ec || !v.is_array() || v.get_array().empty())
            return tolak(res, 200, pesanBobot);
        std::lock_guard lk(toko->m);
        // Collects the checked weights of each type while the table stays untouched; any return in
        // the loop below therefore drops the whole save.
        std::vector<std::pair<std::string, bj::array>> baru;
        for (const bj::value &t : v.get_array()) {
            if (!t.is_object())
                return tolak(res, 200, pesanBobot);
            // Accepts 4 and "4" alike. Writing the number back as text gives one form to store, so
            // "04" also ends up as "4".
            const std::optional<long long> tp = utuh(t.get_object().if_contains("tp_id"));
            const bj::value *detail = t.get_object().if_contains("detail");
            if (!tp || !detail || !detail->is_array())
                return tolak(res, 200, pesanBobot);
            const std::string idTipe = std::to_string(*tp);
            // A type is known when at least one project of the seed uses it, whichever project the
            // form was opened for.
            bool dikenal = false;
            for (const bj::value &prj : data.seed().proyek)
                for (const auto &[id, nama] : tipeProyekMaster(data, teksDi(prj.get_object(), "prj_id")))
                    dikenal = dikenal || id == idTipe;
            if (!dikenal)
                return tolak(res, 200, pesanBobot);
            bj::array entri;
            // The entry's position in the list, counted from 1, used where no order is given.
            long long urut = 0;
            for (const bj::value &e : detail->get_array()) {
                ++urut;
                if (!e.is_object())
                    return tolak(res, 200, pesanBobot);
                const bj::object &o = e.get_object();
                const std::optional<long long> krj = utuh(o.if_contains("krj_id"));
                const std::optional<long long> tahap = utuh(o.if_contains("krj_tahapan"));
                const std::optional<long long> urutan = utuh(o.if_contains("krj_urutan"));
                const std::optional<double> bobot = bobotSah(o.if_contains("krj_bbt"));
                // A stage or an order of 0 is valid, but each field has to be present, and krj_id
                // has to name a work that exists now.
                if (!krj || !tahap || !urutan || !bobot ||
                    !tabel::cari(toko->pekerjaan, "prop_krj_id", std::to_string(*krj)))
                    return tolak(res, 200, pesanBobot);
                // Stored as text throughout. An order of 0 takes the entry's position: 0, 0 and 5
                // are stored as "1", "2" and "5".
                entri.push_back(bj::object{{"krj_id", std::to_string(*krj)},
                                           {"krj_tahapan", std::to_string(*tahap)},
                                           {"krj_bbt", teksBobot(*bobot)},
                                           {"krj_urutan", std::to_string(*urutan > 0 ? *urutan : urut)}});
            }
            baru.emplace_back(idTipe, std::move(entri));
        }
        // Reached only when every type has passed. An empty detail clears the weights of its type.
        // If a type is sent twice, the second finds the row of the first and replaces it.
        for (auto &[id, entri] : baru) {
            if (bj::object *b = tabel::cari(toko->bobot, "tp_id", id))
                (*b)["detail"] = std::move(entri);
            else
                toko->bobot.push_back(bj::object{{"tp_id", id}, {"detail", std::move(entri)}});
        }
        berhasil(res, "Bobot pekerjaan berhasil disimpan");
    };
}

} // namespace

// Fills the store before any handler has a reference to it, so no lock is needed here.
void pasangMasterPekerjaan(std::map<std::string, LookupPekerjaan> &l, DataSandbox &data)
{
    // Each handler keeps a copy of this pointer, so the store lives as long as the last of them. A
    // second call would build a store of its own.
    auto toko = std::make_shared<TokoPekerjaan>();
    // The table is optional: without its file the sandbox has no works.
    const auto seed = data.seed().masterLain.find("pekerjaan");
    if (seed != data.seed().masterLain.end()) {
        const bj::object &o = seed->second;
        // Pairs each section of the seed with the table it fills. Rows that are not objects are
        // dropped here, because the handlers call get_object() on these rows without asking first.
        for (auto [kunci, ke] : {std::pair{"pekerjaan", &toko->pekerjaan}, std::pair{"grup", &toko->grup},
                                 std::pair{"bobot", &toko->bobot}})
            for (const bj::value &baris : daftarDi(o, kunci))
                if (baris.is_object())
                    ke->push_back(baris);
        for (const std::string &id : teksDaftar(o, "tp_id_angka"))
            toko->tpIdAngka.insert(id);
    }
    pasangPekerjaan(l, data, toko);
    pasangGrup(l, data, toko);
    pasangBobot(l, data, toko);
}

} // namespace lotwise::sandbox
