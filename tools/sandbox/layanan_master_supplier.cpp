/*
 * Answers the requests for suppliers, employees and positions from one store per DataSandbox. The
 * tables share a store and a mutex because they depend on each other: bank names are looked up in
 * employees and suppliers, a renamed position is written into the employee rows, and a position in
 * use is not deleted. A saving handler waits with tunda, takes the store and its lock, makes its
 * checks, builds the new row apart and then puts it in place. The functions at the end give other
 * code the employee table under the same lock.
 */
#include "layanan_master_supplier.h"

#include "tabel_master.h"

#include <QDate>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace lotwise::sandbox {

namespace {

using namespace tabel;

// A date of a form ("2025-02-01", or with a time after a blank) as Kavera stores it; "" for
// none or no date.
std::string tanggalSimpan(const std::string &teks)
{
    // Without a blank, find gives npos and substr takes the whole text. "2025-02-01 10:30:00"
    // becomes "2025-02-01 00:00:00"; "2025-02-30" is no date and gives "".
    const std::string hari = teks.substr(0, teks.find(' '));
    const QDate d = QDate::fromString(QString::fromStdString(hari), Qt::ISODate);
    return d.isValid() ? hari + " 00:00:00" : std::string();
}

// The highest number a stored code is read as.
constexpr long long kNomorMaks = 999'999'999;

// The tables, as saved in this run.
struct TokoRekanan {
    // Guards the tables below. The methods of this struct do not lock it, so the caller must hold
    // it, and it is not recursive.
    std::mutex m;
    bj::array supplier, jenisUsaha, jabatan, organisasi, karyawan;

    // A seed without a "supplier" part gives empty tables, but the employees still come from the
    // seed's own list. The temporary object lives until the other constructor is done with it.
    explicit TokoRekanan(const Seed &seed)
        : TokoRekanan(seed, seed.masterLain.count("supplier") ? seed.masterLain.at("supplier") : bj::object())
    {
    }
    TokoRekanan(const Seed &seed, const bj::object &benih)
        : supplier(daftarDi(benih, "supplier"))
        , jenisUsaha(daftarDi(benih, "jenis_usaha"))
        , jabatan(daftarDi(benih, "jabatan"))
        , organisasi(daftarDi(benih, "organisasi"))
        , karyawan(seed.karyawan)
    {
        // Odd rows that only the employee table holds (a title "-", no id, a name with markup,
        // only kry_jbt): nobody signs in as them.
        for (bj::value &v : daftarDi(benih, "karyawan_tambahan"))
            karyawan.push_back(std::move(v));
    }

    // A bank's name as the rows that use it know it; "" for none.
    std::string namaBank(const std::string &id) const
    {
        // Looks through the employees first, then the suppliers, and passes over rows that have
        // the id but no name. A bank that no row names gives "", so a save may keep a bank id with
        // an empty name.
        if (kosongAtauNol(id))
            return std::string();
        for (const bj::array *tabel : {&karyawan, &supplier})
            for (const bj::value &v : *tabel)
                if (v.is_object() && idDi(v.get_object(), "bank_eksternal_id") == id)
                    if (std::string nama = teksDi(v.get_object(), "bank_nama"); !nama.empty())
                        return nama;
        return std::string();
    }
    // The name in the first row with this id, or "" when there is none, so a link to a deleted row
    // shows as an empty name.
    std::string namaDi(const bj::array &tabel, std::string_view kunciId, std::string_view kunciNama,
                       const std::string &id) const
    {
        for (const bj::value &v : tabel)
            if (v.is_object() && idDi(v.get_object(), kunciId) == id)
                return teksDi(v.get_object(), kunciNama);
        return std::string();
    }

    // An employee as Kavera lists it: the superior's name beside the link, the picture's
    // address on this server when there is a picture.
    bj::object karyawanTersaji(const bj::object &k, const Permintaan &p) const
    {
        // Works on a copy, so the added name and address do not get into the stored row.
        bj::object o = k;
        const std::string atasan = idDi(k, "kry_atasan");
        o["atasan_nm"] = kosongAtauNol(atasan) ? std::string() : namaDi(karyawan, "kry_id", "kry_nm", atasan);
        const std::string foto = teksDi(k, "photo_profile");
        // The address uses the host name the client itself called, so the client can reach it
        // again. Without a picture or a Host header, photo_profile_url stays as stored.
        if (!foto.empty() && p.req.has_header("Host"))
            o["photo_profile_url"] = "http://" + p.req.get_header_value("Host") + "/assets/images/" + foto;
        return o;
    }
};

// Guards the map only. The unnamed namespace keeps these names apart from the same ones in
// layanan_master_rab.cpp.
std::mutex mDaftarToko;
std::map<const DataSandbox *, std::unique_ptr<TokoRekanan>> daftarToko;

// Builds the store on the first call for this DataSandbox. Call it before locking the store: the
// map's lock is released on return, so the two locks are not nested.
TokoRekanan &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoRekanan> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoRekanan>(data.seed());
    return *t;
}

// Points into the seed, not into the store, so saves and deletes here do not affect it. Null when
// no project has the id.
const bj::object *proyekSeed(const DataSandbox &data, const std::string &id)
{
    for (const bj::value &v : data.seed().proyek)
        if (idDi(v.get_object(), "prj_id") == id)
            return &v.get_object();
    return nullptr;
}

// ---- suppliers

// A supplier as Kavera lists it: with its project's name; the lock stays inside.
bj::object supplierTersaji(const DataSandbox &data, const bj::object &s)
{
    bj::object o = s;
    o.erase("kunci");
    const bj::object *prj = proyekSeed(data, idDi(s, "prj_id"));
    o["prj_nm"] = prj ? hurufBesar(teksDi(*prj, "prj_nm")) : std::string();
    return o;
}

// The lock is a text in the row itself, and that text is the refusal the user gets. Update and
// delete both ask here before they change anything; nullopt means the supplier is free.
std::optional<std::string> kunciSupplier(const bj::object &s)
{
    const std::string pesan = teksDi(s, "kunci");
    if (pesan.empty())
        return std::nullopt;
    return pesan;
}

// The next code of the project: "SUP/<code>/<nnnn>", one above the highest of that form.
std::string kodeSupplierBaru(const bj::array &supplier, const std::string &prjId, const std::string &kodeProyek)
{
    const std::string awalan = "SUP/" + kodeProyek + "/";
    // With "SUP/AB/0007" as the highest, the next is "SUP/AB/0008"; with none it is "SUP/AB/0001".
    // strtoll stops at the first character that is no digit, so an ending without a number counts
    // as 0. Very large numbers are cut to kNomorMaks, so adding one cannot overflow.
    long long tertinggi = 0;
    for (const bj::value &v : supplier) {
        const bj::object &o = v.get_object();
        const std::string kd = idDi(o, "sup_kd");
        if (idDi(o, "prj_id") == prjId && kd.rfind(awalan, 0) == 0)
            tertinggi =
                std::max(tertinggi, std::min(std::strtoll(kd.c_str() + awalan.size(), nullptr, 10), kNomorMaks));
    }
    std::string nomor = std::to_string(tertinggi + 1);
    // Four digits are the least, not the most: after 9999 comes 10000.
    if (nomor.size() < 4)
        nomor.insert(0, 4 - nomor.size(), '0');
    return awalan + nomor;
}

// The form fields stored under their own names just as sent. The bank, the account, the project,
// the code and the time of change are left out because the save handler works them out.
constexpr const char *kMedanSupplier[] = {
    "sup_nm",    "sup_alm",      "sup_telp", "sup_fax",    "sup_mail", "sup_web",     "sup_usaha", "sup_npwp",
    "sup_nppkp", "sup_istimewa", "sup_pkp",  "sup_kontak", "sup_ktp",  "sup_jabatan", "sup_rek",   "sup_atasnm"};

void pasangSupplier(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Supplier/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = f(p, "prj_id"), nama = f(p, "sup_nm"), alamat = f(p, "sup_alm"),
                          kontak = f(p, "sup_kontak");
        TokoRekanan &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.supplier) {
            const bj::object &o = v.get_object();
            // A row must pass all the filters. Without a prj_id the suppliers of every project are
            // listed.
            if ((!prj.empty() && idDi(o, "prj_id") != prj) || !memuatTanpaKapital(teksDi(o, "sup_nm"), nama) ||
                !memuatTanpaKapital(teksDi(o, "sup_alm"), alamat) ||
                !memuatTanpaKapital(teksDi(o, "sup_kontak"), kontak))
                continue;
            hasil.push_back(supplierTersaji(data, o));
        }
        jawabDaftar(res, "list_suppliers", std::move(hasil));
    };
    l["Supplier/getById"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *s = cari(t.supplier, "sup_id", f(p, "sup_id"));
        if (!s)
            return tolak(res, 200, "Data tidak ditemukan");
        const std::optional<std::string> kunci = kunciSupplier(*s);
        // A locked supplier is still sent with status true; only allow_edit turns false, with the
        // lock's text as err_msg.
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"supplier", supplierTersaji(data, *s)},
                             {"editable", bj::object{{"allow_edit", !kunci}, {"err_msg", kunci.value_or("")}}}});
    };
    // Makes the handler for both create and update. `ubah` is copied, since the outer call has
    // ended when a request arrives; `data` is held by reference and must outlive the lookup map.
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            if (f(p, "sup_nm").empty())
                return tolak(res, 200, "Nama supplier wajib diisi.");
            TokoRekanan &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.supplier, "sup_id", f(p, "sup_id")) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            if (lama)
                if (const std::optional<std::string> kunci = kunciSupplier(*lama))
                    return tolak(res, 200, *kunci);
            // Built apart from the table, so a refusal below leaves the stored rows as they were.
            bj::object baru;
            if (lama) {
                // The project and the code stay as stored.
                baru = *lama;
            } else {
                const std::string prj = f(p, "prj_id");
                const bj::object *proyek = proyekSeed(data, prj);
                if (!proyek)
                    return tolak(res, 200, "Proyek tidak ditemukan.");
                // The new id and code are worked out from the rows in the table, so they must be
                // taken under the same lock that covers the push_back.
                baru["sup_id"] = idBaru(t.supplier, "sup_id");
                baru["prj_id"] = prj;
                baru["sup_kd"] = kodeSupplierBaru(t.supplier, prj, teksDi(*proyek, "prj_kd"));
            }
            for (const char *k : kMedanSupplier)
                baru[k] = p.fieldAtau(k);
            const std::string bank = kosongAtauNol(f(p, "bank_eksternal_id")) ? "0" : f(p, "bank_eksternal_id");
            // The bank's name is looked up, not taken from the form. On an update the old row is
            // still in the table, so a bank that only this supplier uses is found as well.
            baru["bank_nama"] = t.namaBank(bank);
            baru["bank_eksternal_id"] = bank;
            const std::string coa = kosongAtauNol(f(p, "coa_id")) ? "0" : f(p, "coa_id");
            // Code and name describe the old account, so they are emptied when the account
            // changes: stored "15" and sent "22" clears them, "15" again keeps them. The
            // comparison must come before coa_id is overwritten.
            if (idDi(baru, "coa_id") != coa) {
                baru["coa_kd"] = "";
                baru["coa_nm"] = "";
            }
            baru["coa_id"] = coa;
            baru["sup_update"] = sekarang();
            // Read before the row is moved away, as `baru` can no longer be relied on for the
            // answer after that.
            const std::string id = idDi(baru, "sup_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.supplier.push_back(std::move(baru));
            berhasil(res, ubah ? "Data supplier berhasil diubah" : "Data supplier berhasil disimpan", id);
        };
    };
    l["Supplier/create"] = simpan(false);
    l["Supplier/update"] = simpan(true);
    l["Supplier/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "sup_id");
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *s = cari(t.supplier, "sup_id", id);
        if (!s)
            return tolak(res, 200, "Data tidak ditemukan");
        if (const std::optional<std::string> kunci = kunciSupplier(*s))
            return tolak(res, 200, *kunci);
        hapus(t.supplier, "sup_id", id);
        berhasil(res, "Data supplier berhasil dihapus");
    };
    l["Ctrl_207_supplier/daftarJenisUsaha"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "daftarJenisUsaha", t.jenisUsaha);
    };
}

// ---- employees

// The list filters: `nama` a part of the name; `status` other than "" and "0" the stored
// kry_status exactly; `is_aktif` "1" only the active (kry_status "0" or none); `sumber` "2006"
// only the marketing staff (a position with MARKETING in its name) unless `is_all` is "1".
bool karyawanCocok(const Permintaan &p, const bj::object &k)
{
    // A status of "0" counts as no filter; the active ones are asked for with is_aktif. Status "2"
    // together with is_aktif "1" therefore matches nobody.
    const std::string status = f(p, "status"), kryStatus = idDi(k, "kry_status");
    if (!memuatTanpaKapital(teksDi(k, "kry_nm"), f(p, "nama")))
        return false;
    if (!kosongAtauNol(status) && kryStatus != status)
        return false;
    if (f(p, "is_aktif") == "1" && !kosongAtauNol(kryStatus))
        return false;
    if (f(p, "sumber") == "2006" && f(p, "is_all") != "1" && !memuatTanpaKapital(teksDi(k, "jab_nm"), "marketing"))
        return false;
    return true;
}

void pasangKaryawan(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Karyawan/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        for (const bj::value &v : t.karyawan)
            if (karyawanCocok(p, v.get_object()))
                hasil.push_back(t.karyawanTersaji(v.get_object(), p));
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Karyawan/get"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        const bj::object *k = cari(t.karyawan, "kry_id", f(p, "kry_id"));
        if (!k)
            return tolak(res, 200, "Data karyawan tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", t.karyawanTersaji(*k, p)}});
    };
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            // The NIK is stored as sent; the checks for an empty or used one work on its form
            // after rapikan.
            const std::string id = f(p, "kry_id"), nik = p.fieldAtau("nik"), nama = f(p, "nama"),
                              atasan = f(p, "atasan_id"), org = f(p, "organisasi_id");
            if (rapikan(nik).empty())
                return tolak(res, 200, "NIK karyawan wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama karyawan wajib diisi.");
            TokoRekanan &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.karyawan, "kry_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // An update passes the employee's own id, so that saving with an unchanged NIK does
            // not clash with itself.
            if (dipakai(t.karyawan, "kry_kd", rapikan(nik), "kry_id", ubah ? id : std::string()))
                return tolak(res, 200, "NIK karyawan sudah digunakan.");
            // Only an update can name itself, as a new employee has no id yet when the form is
            // sent.
            if (ubah && atasan == id)
                return tolak(res, 200, "Atasan tidak boleh karyawan itu sendiri.");
            // None or "0" means no superior and skips the lookup; another id must be in the table.
            if (!kosongAtauNol(atasan) && !cari(t.karyawan, "kry_id", atasan))
                return tolak(res, 200, "Atasan tidak ditemukan.");
            // An update starts from the stored row, so what the form does not send, such as
            // kry_status and the picture, is kept. A new employee gets kry_status "0", which
            // karyawanCocok treats as active.
            bj::object baru = lama ? *lama
                                   : bj::object{{"kry_id", idBaru(t.karyawan, "kry_id")},
                                                {"kry_status", "0"},
                                                {"prsh_id", "1"},
                                                {"dept_nm", ""},
                                                {"photo_profile", ""},
                                                {"photo_profile_url", ""}};
            baru["kry_kd"] = nik;
            baru["kry_nm"] = nama;
            baru["kry_alm"] = p.fieldAtau("alamat");
            baru["kry_telp"] = f(p, "telp");
            // The form has one phone number, which fills both fields.
            baru["kry_hp"] = f(p, "telp");
            baru["kry_mail"] = f(p, "email");
            baru["kry_npwp"] = f(p, "npwp");
            baru["kry_add4"] = f(p, "ktp");
            baru["kry_atasan"] = kosongAtauNol(atasan) ? "0" : atasan;
            baru["org_id"] = kosongAtauNol(org) ? "0" : org;
            // The name follows the id: an unknown organisation keeps its id but gets an empty
            // name.
            baru["org_nm"] = t.namaDi(t.organisasi, "org_id", "org_nm", org);
            baru["kry_add5"] = f(p, "rekening");
            baru["jab_id"] = kosongAtauNol(f(p, "jabatan_id")) ? "0" : f(p, "jabatan_id");
            // Kavera keeps the name it is sent beside the id.
            baru["jab_nm"] = f(p, "jabatan");
            baru["kry_jbt"] = f(p, "jabatan");
            const std::string bank = kosongAtauNol(f(p, "bank_eksternal_id")) ? "0" : f(p, "bank_eksternal_id");
            baru["bank_nama"] = t.namaBank(bank);
            baru["bank_eksternal_id"] = bank;
            // A date that cannot be read is stored as "" and does not refuse the save.
            baru["tgl_join"] = tanggalSimpan(f(p, "tgl_join"));
            baru["kry_update"] = sekarang();
            // From here on this name hides the function idBaru, which was last needed above for
            // the new row.
            const std::string idBaru = idDi(baru, "kry_id");
            if (lama)
                *lama = std::move(baru);
            else
                t.karyawan.push_back(std::move(baru));
            berhasil(res, ubah ? "Data karyawan berhasil diubah" : "Data karyawan berhasil disimpan", idBaru);
        };
    };
    l["Karyawan/create"] = simpan(false);
    l["Karyawan/update"] = simpan(true);
    l["Karyawan/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        // Employees under the deleted one keep their kry_atasan; karyawanTersaji then gives them
        // an empty superior's name.
        if (!hapus(t.karyawan, "kry_id", f(p, "kry_id")))
            return tolak(res, 200, "Data tidak ditemukan");
        berhasil(res, "Data karyawan berhasil dihapus");
    };
    l["Ctrl_11800_list/list_organisasi"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        jawabDaftar(res, "daftarOrganisasi", t.organisasi);
    };
}

// ---- positions

void pasangJabatan(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    l["Jabatan/index"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = f(p, "jab_kd"), nama = f(p, "nama");
        TokoRekanan &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        // A position must match both the code and the name filter, and is sent as stored with all
        // its fields.
        for (const bj::value &v : t.jabatan)
            if (memuatTanpaKapital(teksDi(v.get_object(), "jab_kd"), kode) &&
                memuatTanpaKapital(teksDi(v.get_object(), "jab_nm"), nama))
                hasil.push_back(v);
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Ctrl_11800_list/list_jabatan"] = [&data](const Permintaan &, httplib::Response &res, const Sesi &) {
        TokoRekanan &t = toko(data);
        bj::array hasil;
        std::lock_guard lk(t.m);
        // The short form of the list: id, code and name, without the fee status that Jabatan/index
        // also sends.
        for (const bj::value &v : t.jabatan)
            hasil.push_back(bj::object{{"jab_id", idDi(v.get_object(), "jab_id")},
                                       {"jab_kd", teksDi(v.get_object(), "jab_kd")},
                                       {"jab_nm", teksDi(v.get_object(), "jab_nm")}});
        jawabDaftar(res, "daftarJabatan", std::move(hasil));
    };
    const auto simpan = [&data](bool ubah) {
        return [&data, ubah](const Permintaan &p, httplib::Response &res, const Sesi &) {
            tunda(data);
            const std::string id = f(p, "jab_id"), kode = f(p, "jab_kd"), nama = f(p, "jab_nm");
            if (kode.empty())
                return tolak(res, 200, "Kode jabatan wajib diisi.");
            if (nama.empty())
                return tolak(res, 200, "Nama jabatan wajib diisi.");
            TokoRekanan &t = toko(data);
            std::lock_guard lk(t.m);
            bj::object *lama = ubah ? cari(t.jabatan, "jab_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data tidak ditemukan");
            // Codes must be unique among the positions; the own id is passed on an update so that
            // the code may stay the same.
            if (dipakai(t.jabatan, "jab_kd", kode, "jab_id", ubah ? id : std::string()))
                return tolak(res, 200, "Kode jabatan sudah digunakan.");
            bj::object baru = lama ? *lama : bj::object{{"jab_id", idBaru(t.jabatan, "jab_id")}};
            baru["jab_kd"] = kode;
            baru["jab_nm"] = nama;
            // Whatever is not exactly "1", a missing field included, is stored as "0".
            baru["jab_status_fee"] = f(p, "jab_status_fee") == "1" ? "1" : "0";
            // Taken before the move below, and used to find the employees of the position. Only
            // their jab_nm changes with a rename; kry_jbt keeps the text it was saved with.
            const std::string idBaru = idDi(baru, "jab_id");
            // The employees of a renamed position show its new name.
            if (lama)
                for (bj::value &v : t.karyawan)
                    if (idDi(v.get_object(), "jab_id") == idBaru)
                        v.get_object()["jab_nm"] = nama;
            if (lama)
                *lama = std::move(baru);
            else
                t.jabatan.push_back(std::move(baru));
            berhasil(res, ubah ? "Data jabatan berhasil diubah" : "Data jabatan berhasil disimpan", idBaru);
        };
    };
    l["Jabatan/create"] = simpan(false);
    l["Jabatan/update"] = simpan(true);
    l["Jabatan/delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "jab_id");
        TokoRekanan &t = toko(data);
        std::lock_guard lk(t.m);
        if (!cari(t.jabatan, "jab_id", id))
            return tolak(res, 200, "Data tidak ditemukan");
        // One employee with this position is enough to refuse. Check and delete share one lock, so
        // nobody can be given the position in between.
        for (const bj::value &v : t.karyawan)
            if (idDi(v.get_object(), "jab_id") == id)
                return tolak(res, 200, "Jabatan masih dipakai karyawan.");
        hapus(t.jabatan, "jab_id", id);
        berhasil(res, "Data jabatan berhasil dihapus");
    };
}

} // namespace

void pasangMasterSupplier(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
    // Builds the store now, so the first request does not have to; the result is not needed here.
    toko(data);
    pasangSupplier(l, data);
    pasangKaryawan(l, data);
    pasangJabatan(l, data);
}

// Gives a copy, which the caller can use after the lock has ended. It is the row as stored,
// without the superior's name that karyawanTersaji adds. nullopt when there is no such employee.
std::optional<bj::object> karyawanMaster(DataSandbox &data, const std::string &kryId)
{
    TokoRekanan &t = toko(data);
    std::lock_guard lk(t.m);
    const bj::object *k = cari(t.karyawan, "kry_id", rapikan(kryId));
    if (!k)
        return std::nullopt;
    return *k;
}

// An empty kryId adds an employee, another one changes that employee, and the id of the saved row
// comes back. An id that is not in the table is returned as it came and nothing is stored. Neither
// tunda nor the field checks of Karyawan/create apply here.
std::string simpanKaryawanMarketing(DataSandbox &data, const std::string &kryId, const bj::object &isi)
{
    TokoRekanan &t = toko(data);
    std::lock_guard lk(t.m);
    bj::object *k = kryId.empty() ? nullptr : cari(t.karyawan, "kry_id", kryId);
    if (!kryId.empty() && !k)
        return kryId;
    bj::object baru = k ? *k
                        : bj::object{{"kry_id", idBaru(t.karyawan, "kry_id")},
                                     {"kry_kd", ""},
                                     {"prsh_id", "1"},
                                     {"dept_nm", "Marketing"},
                                     {"photo_profile", ""},
                                     {"photo_profile_url", ""}};
    // Every key of `isi` replaces the stored one and the rest stay. The derived fields must be set
    // after this loop, so that they win over values of the same name in `isi`.
    for (const auto &kv : isi)
        baru[kv.key()] = kv.value();
    // Kept in step with kry_telp and kry_jbt, as the Karyawan handlers do. If `isi` lacks those
    // keys, the values are taken from `isi` all the same, not from the stored row.
    baru["kry_hp"] = teksDi(isi, "kry_telp");
    baru["jab_nm"] = teksDi(isi, "kry_jbt");
    baru["org_nm"] = t.namaDi(t.organisasi, "org_id", "org_nm", idDi(isi, "org_id"));
    baru["kry_update"] = sekarang();
    const std::string id = idDi(baru, "kry_id");
    if (k)
        *k = std::move(baru);
    else
        t.karyawan.push_back(std::move(baru));
    return id;
}

// Sets both texts of the position and leaves jab_id as it is. False when the employee is not in
// the table.
bool ubahJabatanKaryawan(DataSandbox &data, const std::string &kryId, const std::string &jabatan)
{
    TokoRekanan &t = toko(data);
    std::lock_guard lk(t.m);
    bj::object *k = cari(t.karyawan, "kry_id", rapikan(kryId));
    if (!k)
        return false;
    (*k)["jab_nm"] = jabatan;
    (*k)["kry_jbt"] = jabatan;
    return true;
}

} // namespace lotwise::sandbox
