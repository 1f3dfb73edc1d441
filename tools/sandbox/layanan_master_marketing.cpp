#include "layanan_master_marketing.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace lotwise::sandbox {

namespace {

std::string teksDi(const bj::object &o, std::string_view kunci)
{
    return rapikan(teksDari(o.if_contains(kunci)).value_or(std::string()));
}

std::string f(const Permintaan &p, std::string_view k)
{
    return rapikan(p.fieldAtau(k));
}

bool kosongAtauNol(const std::string &t)
{
    return t.empty() || t == "0";
}

std::string sekarang()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

void tunda(const DataSandbox &data)
{
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris)
{
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {kunci, std::move(baris)}});
}

void berhasil(httplib::Response &res, std::string_view pesan, const std::string &id = {})
{
    bj::object o{{"status", true}, {"message", pesan}};
    if (!id.empty())
        o["id"] = id;
    jawabJson(res, 200, o);
}

bj::array daftarDi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : bj::array();
}

// The tables, as saved in this run.
struct TokoMarketing {
    std::mutex m;
    bj::array marketing, jenis, bank;

    explicit TokoMarketing(const Seed &seed)
        : marketing(seed.marketing)
        , jenis(daftarDi(bagian(seed), "jenis_aktivitas"))
        , bank(daftarDi(bagian(seed), "bank_eksternal"))
    {
    }
    // master_marketing.json, when there is one.
    static const bj::object &bagian(const Seed &seed)
    {
        static const bj::object kosong;
        const auto it = seed.masterLain.find("marketing");
        return it == seed.masterLain.end() ? kosong : it->second;
    }

    static bj::object *cari(bj::array &tabel, std::string_view kunci, const std::string &id)
    {
        if (id.empty())
            return nullptr;
        for (bj::value &v : tabel)
            if (v.is_object() && teksDi(v.get_object(), kunci) == id)
                return &v.get_object();
        return nullptr;
    }
    static bool hapus(bj::array &tabel, std::string_view kunci, const std::string &id)
    {
        for (auto it = tabel.begin(); it != tabel.end(); ++it)
            if (it->is_object() && teksDi(it->get_object(), kunci) == id) {
                tabel.erase(it);
                return true;
            }
        return false;
    }
    // Whether another row than `sendiri` holds the text under the key (trimmed, any case).
    static bool dipakai(const bj::array &tabel, std::string_view kunci, const std::string &nilai,
                        std::string_view kunciId, const std::string &sendiri)
    {
        for (const bj::value &v : tabel)
            if (v.is_object() && teksDi(v.get_object(), kunciId) != sendiri &&
                samaTanpaKapital(teksDi(v.get_object(), kunci), nilai))
                return true;
        return false;
    }
    // One above the highest whole id of the rows (and of `lain`: marketers are employees too,
    // so a new one takes no employee's id).
    static std::string idBaru(const bj::array &tabel, std::string_view kunci, const bj::array &lain = {})
    {
        long long tertinggi = 0;
        for (const bj::array *t : {&tabel, &lain})
            for (const bj::value &v : *t)
                if (v.is_object())
                    tertinggi = std::max(tertinggi, std::atoll(teksDi(v.get_object(), kunci).c_str()));
        return std::to_string(tertinggi + 1);
    }
    std::string namaBank(const std::string &id) const
    {
        for (const bj::value &v : bank)
            if (v.is_object() && !id.empty() && teksDi(v.get_object(), "bank_id") == id)
                return teksDi(v.get_object(), "bank_nama");
        return std::string();
    }
};

std::mutex mDaftarToko;
std::map<const DataSandbox *, std::unique_ptr<TokoMarketing>> daftarToko;

TokoMarketing &toko(DataSandbox &data)
{
    std::lock_guard lk(mDaftarToko);
    std::unique_ptr<TokoMarketing> &t = daftarToko[&data];
    if (!t)
        t = std::make_unique<TokoMarketing>(data.seed());
    return *t;
}

// The name of an employee (a superior) as the employees table holds it.
std::string namaKaryawan(const DataSandbox &data, const std::string &id)
{
    if (kosongAtauNol(id))
        return std::string();
    const bj::object *k = data.seed().cariKaryawan(id);
    return k ? teksDi(*k, "kry_nm") : std::string();
}

// The projects of a simpanData post: "" is none; else a JSON list of objects, each with its
// prj_id as text. Nothing for anything else.
std::optional<bj::array> proyekDariForm(const std::string &teks)
{
    bj::array hasil;
    if (teks.empty())
        return hasil;
    boost::system::error_code ec;
    const bj::value v = bj::parse(teks, ec);
    if (ec || !v.is_array())
        return std::nullopt;
    for (const bj::value &e : v.get_array()) {
        if (!e.is_object())
            return std::nullopt;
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
        const bj::object *o = TokoMarketing::cari(t.marketing, "kry_id", f(p, "idkry"));
        if (!o)
            return tolak(res, 200, "Data marketing tidak ditemukan");
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", *o}});
    };
    // One path for adding (idkry "0") and changing, as multipart text parts.
    l["Ctrl_20302_marketing/simpanData"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = f(p, "idkry"), nama = f(p, "krynm"), ktp = f(p, "kryktp"), grup = f(p, "krygroup");
        const bool ubah = !kosongAtauNol(id);
        if (nama.empty())
            return tolak(res, 200, "Nama marketing wajib diisi.");
        if (ktp.empty())
            return tolak(res, 200, "No. KTP wajib diisi.");
        if (grup.empty())
            return tolak(res, 200, "Group marketing wajib diisi.");
        const std::optional<bj::array> proyek = proyekDariForm(f(p, "detail"));
        if (!proyek)
            return tolak(res, 200, "Data proyek tidak valid.");
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        bj::object *lama = ubah ? TokoMarketing::cari(t.marketing, "kry_id", id) : nullptr;
        if (ubah && !lama)
            return tolak(res, 200, "Data marketing tidak ditemukan");
        if (TokoMarketing::dipakai(t.marketing, "kry_add4", ktp, "kry_id", ubah ? id : std::string()))
            return tolak(res, 200, "No. KTP sudah digunakan marketing lain.");
        const std::string idKry = ubah ? id : TokoMarketing::idBaru(t.marketing, "kry_id", data.seed().karyawan);
        bj::object baru = lama ? *lama : bj::object{{"kry_id", idKry}};
        baru["kry_nm"] = nama;
        baru["kry_add4"] = ktp;
        baru["kry_group"] = grup;
        const std::string atasan = f(p, "idatasan"), bank = f(p, "bank_eksternal_id");
        baru["kry_atasan"] = kosongAtauNol(atasan) ? std::string("0") : atasan;
        baru["atasan_nm"] = namaKaryawan(data, atasan);
        baru["jab_id"] = kosongAtauNol(f(p, "idjabatan")) ? std::string("0") : f(p, "idjabatan");
        baru["kry_jbt"] = f(p, "jabatan");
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
        baru["kry_update"] = sekarang();
        baru["detail"] = *proyek;
        if (lama)
            *lama = std::move(baru);
        else
            t.marketing.push_back(std::move(baru));
        berhasil(res, ubah ? "Data marketing berhasil diubah" : "Data marketing berhasil disimpan", idKry);
    };
    l["Ctrl_20302_marketing/hapusData"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        TokoMarketing &t = toko(data);
        std::lock_guard lk(t.m);
        if (!TokoMarketing::hapus(t.marketing, "kry_id", f(p, "idkry")))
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
            bj::object *lama = ubah ? TokoMarketing::cari(t.jenis, "mark_jns_aktiv_id", id) : nullptr;
            if (ubah && !lama)
                return tolak(res, 200, "Data jenis aktivitas tidak ditemukan");
            if (TokoMarketing::dipakai(t.jenis, "mark_jns_aktiv_kd", kode, "mark_jns_aktiv_id",
                                       ubah ? id : std::string()))
                return tolak(res, 200, "Kode jenis aktivitas sudah digunakan.");
            const std::string idJenis = ubah ? id : TokoMarketing::idBaru(t.jenis, "mark_jns_aktiv_id");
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
        if (!TokoMarketing::hapus(t.jenis, "mark_jns_aktiv_id", f(p, "mark_jns_aktiv_id")))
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

void pasangMasterMarketing(std::map<std::string, LookupMaster> &l, DataSandbox &data)
{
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
        for (const bj::value &d : daftarDi(o, "detail")) {
            const std::string prj = d.is_object() ? teksDi(d.get_object(), "prj_id") : std::string();
            if (kosongAtauNol(prj))
                continue;
            hasil.push_back(bj::object{{"kry_id", teksDi(o, "kry_id")},
                                       {"kry_nm", teksDi(o, "kry_nm")},
                                       {"kry_group", teksDi(o, "kry_group")},
                                       {"kry_atasan", teksDi(o, "kry_atasan")},
                                       {"atasan_nm", teksDi(o, "atasan_nm")},
                                       {"kry_hp", teksDi(o, "kry_telp")},
                                       {"kry_alm", teksDi(o, "kry_alm")},
                                       {"prj_id", prj}});
        }
    }
    return hasil;
}

} // namespace lotwise::sandbox

namespace lotwise::sandbox {

bj::array karyawanDariMarketing(DataSandbox &data)
{
    TokoMarketing &t = toko(data);
    std::lock_guard lk(t.m);
    bj::array hasil;
    for (const bj::value &v : t.marketing) {
        const bj::object &o = v.get_object();
        const std::string id = teksDi(o, "kry_id");
        if (data.seed().cariKaryawan(id))
            continue;
        hasil.push_back(bj::object{{"kry_id", id},
                                   {"kry_nm", teksDi(o, "kry_nm")},
                                   {"jab_id", teksDi(o, "jab_id")},
                                   {"jab_nm", teksDi(o, "kry_jbt")},
                                   {"kry_jbt", teksDi(o, "kry_jbt")},
                                   {"kry_status", teksDi(o, "kry_status")},
                                   {"kry_atasan", teksDi(o, "kry_atasan")},
                                   {"kry_hp", teksDi(o, "kry_telp")},
                                   {"kry_mail", teksDi(o, "kry_mail")}});
    }
    return hasil;
}

} // namespace lotwise::sandbox
