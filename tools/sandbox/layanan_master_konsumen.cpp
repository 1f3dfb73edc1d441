/*
 * Answers the customer routes of the sandbox from a copy of the seed's customers held in memory,
 * one store per DataSandbox. Each handler reads its form fields, fetches the store through toko(),
 * and holds the store's mutex while it reads or changes rows and builds the answer. Writes call
 * tunda and check the form before they take that mutex, and change the table only after the last
 * refusal. The list and detail routes send rows through tersaji, which takes the bank table's
 * mutex while the customer one is held, so code under the bank mutex must not call back into this
 * store.
 */
#include "layanan_master_konsumen.h"

#include "layanan_master_marketing.h"
#include "tabel_master.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// The fifty fields a customer save carries, in Kavera's order: Kavera's own list, kept apart
// from the client's so that a field the client drops or misspells is refused here.
constexpr const char *kMedan[] = {
    "cus_id",
    "cus_kd",
    "cus_nm",
    "cus_usaha",
    "cus_alm",
    "cus_telp",
    "cus_fax",
    "cus_mail",
    "cus_identitas",
    "cus_kontak",
    "cus_npwp",
    "cus_rek",
    "cus_nppkp",
    "cus_update",
    "cus_pph_pot",
    "cus_non_aktif",
    "cus_instansi_nm",
    "cus_instansi_alm",
    "cus_instansi_telp",
    "cus_profesi",
    "cus_kota",
    "cus_kdpos",
    "cus_alm_surat",
    "prj_id",
    "cus_hp",
    "personal_kontaks",
    "cus_alamat_npwp",
    "cus_tmplahir",
    "cus_tgllahir",
    "cus_kelurahan",
    "cus_gender",
    "cus_sumber_dana",
    "cus_tujuan",
    "cusp_id",
    "cus_pwd",
    "cus_pasangan",
    "cus_stat_nikah",
    "cus_tmpt_tinggal",
    "cus_hsl_gaji",
    "cus_hsl_tmbhn",
    "cus_pengeluaran",
    "cus_agama",
    "cus_jabatan",
    "cus_jns_usaha",
    "cus_kec",
    "cus_stat_prospek",
    "cus_stat_pwd_prospek",
    "cus_provinsi",
    "bank_eksternal_id",
    "cus_profesi_desc",
};

// The customer form's lists (master_konsumen.json): marital statuses, the region levels, banks.
const bj::object &benihForm(const DataSandbox &data)
{
    // Static, so that the returned reference still points at something after the call when the
    // seed has no "konsumen" entry.
    static const bj::object kosong;
    const auto it = data.seed().masterLain.find("konsumen");
    return it == data.seed().masterLain.end() ? kosong : it->second;
}

// The customers of one sandbox with the mutex that guards them. The methods do not lock: the
// caller holds m from the first lookup to the last use of a returned pointer, because adding or
// erasing a row can move the others.
struct TokoKonsumen {
    std::mutex m;
    bj::array konsumen;
    int kodeKosong = 0; // code reads still to answer blanks

    explicit TokoKonsumen(const Seed &seed)
        : konsumen(seed.konsumen)
    {
    }

    // Points into the table itself, so an update writes through the result. An empty id finds
    // nothing, even when a row has no id of its own.
    bj::object *cari(const std::string &id)
    {
        if (id.empty())
            return nullptr;
        for (bj::value &v : konsumen)
            if (v.is_object() && idDi(v.get_object(), "cus_id") == id)
                return &v.get_object();
        return nullptr;
    }
    // Whether a customer other than `kecuali` holds the code.
    bool kodeDipakai(const std::string &kode, const std::string &kecuali)
    {
        // An update passes its own id as `kecuali`, so keeping its code is no clash; a create
        // passes "" because it has no row yet.
        return std::any_of(konsumen.begin(), konsumen.end(), [&](const bj::value &v) {
            const bj::object &o = v.get_object();
            return samaTanpaKapital(idDi(o, "cus_kd"), kode) && idDi(o, "cus_id") != kecuali;
        });
    }
    std::string idBaru() const
    {
        // One above the highest number that starts an id. An id without leading digits leaves n at
        // 0 and does not count: "3", "7" and "x" give "8", and an empty table gives "1".
        long long maks = 0;
        for (const bj::value &v : konsumen) {
            const std::string id = idDi(v.get_object(), "cus_id");
            long long n = 0;
            std::from_chars(id.data(), id.data() + id.size(), n);
            maks = std::max(maks, n);
        }
        return std::to_string(maks + 1);
    }
    // "CUS-<kode>-<nnnn>": one above the highest number of that form.
    std::string kodeBerikut(const std::string &kodeProyek) const
    {
        // The closing dash keeps projects apart whose codes start alike: "CUS-A-" does not match
        // "CUS-AB-0004".
        const std::string awal = "CUS-" + kodeProyek + "-";
        long long maks = 0;
        for (const bj::value &v : konsumen) {
            const std::string k = idDi(v.get_object(), "cus_kd");
            if (k.size() <= awal.size() || k.compare(0, awal.size(), awal) != 0)
                continue;
            long long n = 0;
            const auto [akhir, ec] = std::from_chars(k.data() + awal.size(), k.data() + k.size(), n);
            // The rest of the code must be digits to its very end. For project A, "CUS-A-0012"
            // counts as 12, while "CUS-A-12x" and "CUS-A-B-0003" are passed over.
            if (ec == std::errc() && akhir == k.data() + k.size())
                maks = std::max(maks, n);
        }
        char nomor[24];
        // Pads to four digits but does not cut: 12 gives "0013" and 9999 gives "10000". The 24
        // bytes hold the longest long long with its terminator.
        std::snprintf(nomor, sizeof nomor, "%04lld", maks + 1);
        return awal + nomor;
    }
};

// Guards the map alone; the rows of a store are guarded by that store's own mutex.
std::mutex mDaftarToko;
// Keyed by the address of the sandbox. Nothing here removes an entry, which is what keeps the
// references handed out by toko() valid.
std::map<const DataSandbox *, std::unique_ptr<TokoKonsumen>> daftarToko;

// Makes the store on first use, from the seed. The map's mutex is released on return, so the
// caller still has to lock the store before touching its rows.
TokoKonsumen &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoKonsumen> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoKonsumen>(data.seed());
    return *t;
}

// Points into the seed's project list, which is not part of the store; null when no project has
// the id.
const bj::object *proyek(const DataSandbox &data, const std::string &id)
{
    for (const bj::value &v : data.seed().proyek)
        if (v.is_object() && teksDi(v.get_object(), "prj_id") == id)
            return &v.get_object();
    return nullptr;
}

bj::array bank(DataSandbox &data)
{
    return bankMaster(data);
}

// A customer as Kavera answers it: every field of the save present, the project's name in
// capitals and the bank's name joined in; the password never goes out.
bj::object tersaji(DataSandbox &data, const bj::object &o)
{
    // Works on a copy, so the joined names and the filled blanks stay out of the stored row.
    bj::object r = o;
    for (const char *k : kMedan)
        if (!r.contains(k))
            r[k] = "";
    // Saves do not store a password, but a seed row may carry one, so it is blanked here on the
    // way out.
    r["cus_pwd"] = "";
    const bj::object *p = proyek(data, idDi(o, "prj_id"));
    r["prj_nm"] = p ? hurufBesar(teksDi(*p, "prj_nm")) : std::string();
    std::string namaBank;
    // An empty bank id is kept from matching a bank row that has no id either. The loop runs to
    // the end, so of several rows with the same id the last gives the name.
    const std::string idBank = rapikan(teksDi(o, "bank_eksternal_id"));
    for (const bj::value &b : bank(data))
        if (b.is_object() && !idBank.empty() && teksDi(b.get_object(), "bank_id") == idBank)
            namaBank = teksDi(b.get_object(), "bank_nama");
    r["bank_nama"] = namaBank;
    return r;
}

// The customer a create or update describes; "" when it is whole, else the refusal.
std::string isiDariForm(const Permintaan &p, const DataSandbox &data, bj::object &o)
{
    // Asks only whether each field was sent. One sent empty passes here and is refused below only
    // if it is the name, the code or an unknown project.
    for (const char *k : kMedan)
        if (!p.field(k))
            return std::string("Data konsumen tidak lengkap: ") + k + ".";
    if (f(p, "cus_nm").empty())
        return "Nama konsumen wajib diisi.";
    if (f(p, "cus_kd").empty())
        return "Kode konsumen wajib diisi.";
    if (!proyek(data, f(p, "prj_id")))
        return "Proyek tidak ditemukan.";
    for (const char *k : kMedan) {
        // Neither is copied into `o`: the id is set by create and kept by update, and the password
        // has to be sent but is not stored.
        if (std::string_view(k) == "cus_id" || std::string_view(k) == "cus_pwd")
            continue;
        const std::string v = p.fieldAtau(k);
        if (std::string_view(k) == "personal_kontaks") {
            // Kept as the list it describes; a text that is no list stays as sent.
            boost::system::error_code ec;
            bj::value daftar = bj::parse(v, ec);
            // "[]" or a list of contacts is stored as a JSON array; "abc", an empty text or a
            // single object stays the text it was.
            o[k] = !ec && daftar.is_array() ? daftar : bj::value(v);
            continue;
        }
        o[k] = v;
    }
    // Replaces the cus_update the loop has just copied from the form, so the stamp is the
    // sandbox's own.
    o["cus_update"] = sekarang();
    return std::string();
}

// A save's answer names the customer's id even when it is empty.
void berhasilId(httplib::Response &res, std::string_view pesan, const std::string &id)
{
    jawabJson(res, 200, bj::object{{"status", true}, {"message", pesan}, {"id", id}});
}

// The region rows of a level under the parent's name (every row when there is no parent key),
// filtered by `search`, as Kavera lists them: id and name.
void jawabWilayah(const Permintaan &p, httplib::Response &res, const DataSandbox &data, std::string_view level,
                  std::string_view kunciInduk)
{
    const std::string induk = kunciInduk.empty() ? std::string() : f(p, kunciInduk);
    const std::string cari = f(p, "search");
    // A level that has a parent is refused when none is sent, rather than listed whole. Provinces
    // pass an empty key and skip this check and the parent filter.
    if (!kunciInduk.empty() && induk.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    bj::array hasil;
    long long nomor = 1;
    for (const bj::value &v : daftarDi(benihForm(data), level)) {
        if (!v.is_object())
            continue;
        const bj::object &o = v.get_object();
        if (!kunciInduk.empty() && !samaTanpaKapital(teksDi(o, kunciInduk), induk))
            continue;
        if (!memuatTanpaKapital(teksDi(o, "name"), cari))
            continue;
        const std::string id = teksDi(o, "id");
        // A row without an id takes its place among the rows listed, so the third match gets "3",
        // and a different search can give the same row another number.
        hasil.push_back(bj::object{{"id", id.empty() ? std::to_string(nomor) : id}, {"name", teksDi(o, "name")}});
        ++nomor;
    }
    jawabDaftar(res, "data", std::move(hasil));
}

} // namespace

// Hands out a copy made under the lock, so the caller can walk it without the mutex. The rows are
// as stored, without what tersaji adds or blanks.
bj::array daftarKonsumen(DataSandbox &data)
{
    TokoKonsumen &t = toko(data);
    std::lock_guard lk(t.m);
    return t.konsumen;
}

void pasangMasterKonsumen(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Makes the store at installation, so the seed is copied now and not at the first request; the
    // handlers' own toko() calls then find this same store.
    toko(data);
    // An empty prj_id lists the customers of every project. "0" is compared like any other id
    // here.
    l["Customer/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = f(p, "prj_id"), nama = f(p, "cus_nm");
        TokoKonsumen &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.konsumen) {
            const bj::object &o = v.get_object();
            if ((prj.empty() || idDi(o, "prj_id") == prj) && memuatTanpaKapital(teksDi(o, "cus_nm"), nama))
                hasil.push_back(tersaji(data, o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Customer/edit"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoKonsumen &t = toko(data);
        std::lock_guard lk(t.m);
        // The pointer is into the live table, so the answer has to be built before the lock is
        // released at the end of the handler.
        const bj::object *o = t.cari(f(p, "cus_id"));
        if (!o)
            return tolak(res, 200, "Data konsumen tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"customer", tersaji(data, *o)}});
    };
    l["Customer/create"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // Waits before the store is locked, so that a write being held back does not block the
        // reads.
        tunda(data);
        bj::object baru;
        if (const std::string galat = isiDariForm(p, data, baru); !galat.empty())
            return tolak(res, 200, galat);
        TokoKonsumen &t = toko(data);
        std::lock_guard lk(t.m);
        // The check and the insertion share one lock, so of two creates sent together with the
        // same code the second finds the first and is refused.
        if (t.kodeDipakai(f(p, "cus_kd"), std::string()))
            return tolak(res, 200, "Kode konsumen sudah digunakan.");
        const std::string id = t.idBaru();
        baru["cus_id"] = id;
        // Stored in the reading that the duplicate check has just compared, in place of the text
        // isiDariForm copied as sent.
        baru["cus_kd"] = f(p, "cus_kd");
        // Derived from the gender's exact text: "Wanita" gives "P", "Pria" gives "L", anything
        // else an empty text.
        baru["cus_jk"] = f(p, "cus_gender") == "Wanita" ? "P" : f(p, "cus_gender") == "Pria" ? "L" : "";
        t.konsumen.push_back(std::move(baru));
        berhasilId(res, "Data konsumen berhasil disimpan", id);
    };
    l["Customer/update"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        bj::object isi;
        if (const std::string galat = isiDariForm(p, data, isi); !galat.empty())
            return tolak(res, 200, galat);
        TokoKonsumen &t = toko(data);
        std::lock_guard lk(t.m);
        const std::string id = f(p, "cus_id");
        bj::object *lama = t.cari(id);
        if (!lama)
            return tolak(res, 200, "Data konsumen tidak ditemukan");
        if (t.kodeDipakai(f(p, "cus_kd"), id))
            return tolak(res, 200, "Kode konsumen sudah digunakan.");
        // Merges field by field, so keys that isiDariForm does not set, such as cus_id and
        // cus_pwd, keep what the row had.
        for (auto &kv : isi)
            (*lama)[kv.key()] = std::move(kv.value());
        berhasilId(res, "Data konsumen berhasil diubah", id);
    };
    l["Customer/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "cus_id");
        // Bookings point at customers by cus_id, so a customer that one still names is refused
        // before the store is locked.
        for (const bj::value &b : data.booking())
            if (b.is_object() && idDi(b.get_object(), "cus_id") == id && !id.empty())
                return tolak(res, 200, "Konsumen sudah dipakai di booking, tidak dapat dihapus.");
        TokoKonsumen &t = toko(data);
        std::lock_guard lk(t.m);
        const auto it = std::find_if(t.konsumen.begin(), t.konsumen.end(), [&id](const bj::value &v) {
            // Without the test for an empty id, a delete sent without one could take out a row
            // that has none.
            return !id.empty() && idDi(v.get_object(), "cus_id") == id;
        });
        if (it == t.konsumen.end())
            return tolak(res, 200, "Data konsumen tidak ditemukan");
        t.konsumen.erase(it);
        berhasilId(res, "Data konsumen berhasil dihapus", id);
    };
    l["Ctrl_206_konsumen/konsumen_Gen_kode"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // The form field is "prjid" on this route, not "prj_id" as on the others.
        const bj::object *pr = proyek(data, f(p, "prjid"));
        if (!pr)
            return tolak(res, 200, "Proyek tidak ditemukan");
        TokoKonsumen &t = toko(data);
        std::lock_guard lk(t.m);
        std::string kode = t.kodeBerikut(teksDi(*pr, "prj_kd"));
        // Each answered read uses up one: with the counter at 2, two reads get blanks and the
        // third gets the real code. A read refused for its project uses none.
        if (t.kodeKosong > 0) {
            --t.kodeKosong;
            kode = "   ";
        }
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"daftarCusKd", kode}});
    };
    l["Ctrl_global/get_status_nikah"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "data", daftarDi(benihForm(data), "status_nikah"));
    };
    l["Ctrl_11800_list/list_provinces"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        jawabWilayah(p, res, data, "provinsi", "");
    };
    l["Ctrl_11800_list/list_regencies"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // The last argument serves twice: it names the form field with the parent's name and the
        // key of the row that must match it.
        jawabWilayah(p, res, data, "kota", "province");
    };
    l["Ctrl_11800_list/list_districts"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        jawabWilayah(p, res, data, "kecamatan", "regency");
    };
    l["Ctrl_11800_list/list_villages"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        jawabWilayah(p, res, data, "kelurahan", "district");
    };
}

void pasangUjiKonsumen(Pelayan &pelayan, DataSandbox &data)
{
    pelayan.rute(
        "POST", "/_sandbox/kode_konsumen_kosong",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!p.dariLoopback())
                return tolak(res, 403, "Hanya dari komputer ini.");
            // A missing `ke` counts as 1. Text that is no number, or one too large for int, leaves
            // 0, which ends the blanks. The result is then held to the range: -3 becomes 0 and
            // 250000 becomes 100000.
            int ke = 0;
            const std::string teksKe = rapikan(p.fieldAtau("ke", "1"));
            std::from_chars(teksKe.data(), teksKe.data() + teksKe.size(), ke);
            TokoKonsumen &t = toko(data);
            std::lock_guard lk(t.m);
            t.kodeKosong = std::clamp(ke, 0, 100000);
            jawabJson(res, 200, bj::object{{"status", true}, {"ke", t.kodeKosong}});
        },
        true);
}

} // namespace lotwise::sandbox
