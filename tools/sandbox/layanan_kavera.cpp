#include "data_sandbox.h"
#include "http_bantu.h"
#include "layanan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace lotwise::sandbox {

namespace {

using Lookup = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// Kavera refuses an empty result with a message rather than an empty list.
void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris)
{
    if (baris.empty()) {
        tolak(res, 200, "Data tidak ditemukan");
        return;
    }
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {kunci, std::move(baris)}});
}

bj::array saring(const bj::array &baris, const std::function<bool(const bj::object &)> &cocok)
{
    bj::array hasil;
    for (const bj::value &v : baris)
        if (cocok(v.get_object())) hasil.push_back(v);
    return hasil;
}

// An empty filter matches everything.
bool sama(const std::string &saringan, const std::string &nilai)
{
    return saringan.empty() || samaTanpaKapital(saringan, nilai);
}
bool memuat(const std::string &saringan, const std::string &nilai)
{
    return memuatTanpaKapital(nilai, saringan);
}

std::optional<Sesi> periksaSesi(const Permintaan &p, httplib::Response &res, const DataSandbox &data)
{
    const std::string auth = p.header("Authorization");
    std::string token;
    if (auth.size() > 7 && samaTanpaKapital(std::string_view(auth).substr(0, 7), "Bearer "))
        token = rapikan(std::string_view(auth).substr(7));
    std::optional<Sesi> s = token.empty() ? std::nullopt : data.sesi(token);
    if (!s) {
        tolak(res, 401, "Token tidak valid");
        return std::nullopt;
    }
    const std::string co = rapikan(p.header("X-KVR-Company-Code"));
    const std::string field = rapikan(p.fieldAtau("company"));
    if (!samaTanpaKapital(co, s->company) || (!field.empty() && !samaTanpaKapital(field, s->company))) {
        tolak(res, 401, "Kode perusahaan tidak sesuai dengan sesi. Silakan periksa kembali kode perusahaan.");
        return std::nullopt;
    }
    return s;
}

void masuk(const Permintaan &p, httplib::Response &res, DataSandbox &data)
{
    const Seed &seed = data.seed();
    const std::string company = hurufBesar(rapikan(p.fieldAtau("company")));
    const std::string uname = rapikan(p.fieldAtau("uname"));
    const std::string passwd = rapikan(p.fieldAtau("passwd"));
    if (company.empty()) return tolak(res, 200, "Kode perusahaan wajib diisi.");
    if (uname.empty() || passwd.empty()) return tolak(res, 200, "Username dan password wajib diisi.");
    if (company != seed.kodePerusahaan())
        return tolak(res, 200, "Kode perusahaan tidak terdaftar. Periksa kembali kode perusahaan Anda.");
    const Akun *akun = seed.cariAkun(uname);
    if (!akun || !samaTanpaKapital(passwd, akun->md5Password)) return tolak(res, 200, "Username atau password salah.");

    const std::string token = data.bukaSesi(*akun, company);
    const bj::object *k = seed.cariKaryawan(akun->kryId);
    bj::object datauser;
    datauser["idkaryawan"] = akun->kryId;
    datauser["namauser"] = akun->uname;
    datauser["namakaryawan"] = akun->namaKaryawan;
    datauser["jabatan"] = akun->jabatan;
    datauser["email"] = k ? teks(*k, "kry_mail") : std::string();
    datauser["prsh_id"] = teks(seed.perusahaan, "prsh_id");
    datauser["user_token"] = token;
    datauser["myrole"] = bj::array{bj::object{{"rol_id", akun->rolId}, {"rol_nm", akun->rolNm}}};
    bj::object jawaban;
    jawaban["status"] = true;
    jawaban["message"] = "Login berhasil";
    jawaban["token"] = token;
    jawaban["datauser"] = std::move(datauser);
    jawaban["perusahaan"] = seed.perusahaan;
    jawabJson(res, 200, jawaban);
}

// Seed dates are kept as "hari" (days from today, negative for the past); a served row gets
// the date under its own key instead. Nested lists of rows get theirs too.
std::string tanggalHari(const bj::object &o, const char *kunciHari)
{
    const bj::value *h = o.if_contains(kunciHari);
    if (!h || !h->is_int64()) return std::string();
    return QDate::currentDate().addDays(h->get_int64()).toString(Qt::ISODate).toStdString();
}

void pasangTanggal(bj::object &o, const char *kunciHari, const char *kunci)
{
    if (!o.contains(kunciHari)) return;
    o[kunci] = tanggalHari(o, kunciHari);
    o.erase(kunciHari);
}

void pasangTanggalDaftar(bj::object &o, const char *daftar, const char *kunci)
{
    bj::value *v = o.if_contains(daftar);
    if (!v || !v->is_array()) return;
    for (bj::value &x : v->get_array())
        if (x.is_object()) pasangTanggal(x.get_object(), "hari", kunci);
}

// A booking as Booking/getById answers it: dates in place, the schedule lists kept.
bj::object bookingLengkap(const bj::object &seed)
{
    bj::object o = seed;
    pasangTanggal(o, "hari", "book_tgl");
    pasangTanggal(o, "hari_tempo", "book_jthtempo");
    pasangTanggalDaftar(o, "jadwal_pembayaran_cicilan", "bookd_tgl_Tempo");
    pasangTanggalDaftar(o, "jadwal_pembayaran_titipan", "bookd3_ttp_tgl");
    return o;
}

// A booking as a row of Booking/getAll: without the schedule lists.
bj::object bookingBaris(const bj::object &seed)
{
    bj::object o = bookingLengkap(seed);
    for (const char *k : {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "kelengkapan_dokumen_konsumen",
                          "list_hadiah"})
        o.erase(k);
    return o;
}

const bj::object *cariBooking(const Seed &seed, const std::string &id)
{
    for (const bj::value &v : seed.booking)
        if (teks(v.get_object(), "book_id") == id) return &v.get_object();
    return nullptr;
}

long long angka(const bj::object &o, std::string_view kunci)
{
    try {
        return std::stoll(teks(o, kunci));
    } catch (...) {
        return 0;
    }
}

std::map<std::string, Lookup> daftarLookup(const DataSandbox &data)
{
    const Seed &seed = data.seed();
    std::map<std::string, Lookup> l;

    l["Ctrl_11800_list/list_proyek"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        const bool semua = rapikan(p.fieldAtau("isGeneral")) == "1";
        jawabDaftar(res, "daftarProyek", saring(seed.proyek, [&](const bj::object &o) {
                        return semua ||
                               std::find(s.proyek.begin(), s.proyek.end(), teks(o, "prj_id")) != s.proyek.end();
                    }));
    };
    l["Ctrl_11000_master/labeltitipan"] = [&seed](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "labeltitipan", seed.titipan);
    };
    l["Ctrl_237_set_cara_pembayaran/get_list_setting"] = [&seed](const Permintaan &p, httplib::Response &res,
                                                                 const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        for (const bj::value &v : seed.caraBayar) {
            if (prj.empty()) {
                hasil.push_back(v);
                continue;
            }
            // One project: only its settings.
            bj::object o = v.get_object();
            bj::array detail;
            if (const bj::value *d = o.if_contains("detail_data"); d && d->is_array())
                for (const bj::value &x : d->get_array())
                    if (x.is_object() && teks(x.get_object(), "prj_id") == prj) detail.push_back(x);
            if (detail.empty()) continue;
            o["detail_data"] = std::move(detail);
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "data", std::move(hasil));
    };
    l["Ctrl_11800_list/list_marketing"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nama = rapikan(p.fieldAtau("nama")),
                          grup = rapikan(p.fieldAtau("group")), alamat = rapikan(p.fieldAtau("alamat"));
        jawabDaftar(res, "daftarMarketing", saring(seed.marketing, [&](const bj::object &o) {
                        return (prj.empty() || teks(o, "prj_id") == prj) && memuat(nama, teks(o, "kry_nm")) &&
                               sama(grup, teks(o, "kry_group")) && memuat(alamat, teks(o, "kry_alm"));
                    }));
    };
    l["Ctrl_11800_list/list_customer"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nama = rapikan(p.fieldAtau("nama")),
                          alamat = rapikan(p.fieldAtau("alamat"));
        jawabDaftar(res, "daftarcustomer", saring(seed.konsumen, [&](const bj::object &o) {
                        return (prj.empty() || teks(o, "prj_id") == prj) && memuat(nama, teks(o, "cus_nm")) &&
                               memuat(alamat, teks(o, "cus_alm"));
                    }));
    };
    l["Ctrl_11800_list/list_unit_persediaan_tersedia"] = [&seed](const Permintaan &p, httplib::Response &res,
                                                                 const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("idprj")), kategori = rapikan(p.fieldAtau("idpjns")),
                          tipe = rapikan(p.fieldAtau("tipe")), cluster = rapikan(p.fieldAtau("cluster")),
                          nomor = rapikan(p.fieldAtau("nomor")), sub = rapikan(p.fieldAtau("subkategori_id")),
                          tag = rapikan(p.fieldAtau("tag"));
        jawabDaftar(res, "daftarView", saring(seed.unit, [&](const bj::object &o) {
                        if (rapikan(teks(o, "prop_status")) != "0") return false;
                        if (!prj.empty() && teks(o, "prj_id") != prj) return false;
                        if (!kategori.empty() && teks(o, "spjns_id") != kategori) return false;
                        if (!tipe.empty() && tipe != teks(o, "tp_id") && !samaTanpaKapital(tipe, teks(o, "sprop_type")))
                            return false;
                        if (!sama(cluster, teks(o, "sprop_cluster")) || !memuat(nomor, teks(o, "sprop_blok")))
                            return false;
                        if (!sub.empty() && teks(o, "subkategori_id") != sub) return false;
                        if (!tag.empty() && ("," + teks(o, "tag") + ",").find("," + tag + ",") == std::string::npos)
                            return false;
                        return true;
                    }));
    };
    l["Ctrl_20302_marketing/listMarkGroup"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        jawabDaftar(res, "list_data", saring(seed.grupMarketing, [&](const bj::object &o) {
                        const std::string id = teks(o, "prj_id");
                        return prj.empty() || prj == "0" || id == "0" || id == prj;
                    }));
    };
    l["Karyawan/getAll"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string nama = rapikan(p.fieldAtau("nama"));
        jawabDaftar(res, "list_data",
                    saring(seed.karyawan, [&](const bj::object &o) { return memuat(nama, teks(o, "kry_nm")); }));
    };
    l["Karyawan/get"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const bj::object *k = seed.cariKaryawan(rapikan(p.fieldAtau("kry_id")));
        if (!k) return tolak(res, 200, "Data karyawan tidak ditemukan");
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", *k}});
    };
    l["Tag/getAll"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string id = rapikan(p.fieldAtau("tag_id")), judul = rapikan(p.fieldAtau("tag_title")),
                          modul = rapikan(p.fieldAtau("modul"));
        jawabDaftar(res, "tag", saring(seed.tag, [&](const bj::object &o) {
                        return (id.empty() || teks(o, "tag_id") == id) && memuat(judul, teks(o, "tag_title")) &&
                               sama(modul, teks(o, "modul"));
                    }));
    };
    l["Booking/getAll"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nomor = rapikan(p.fieldAtau("book_no")),
                          batal = rapikan(p.fieldAtau("book_cancel")), id = rapikan(p.fieldAtau("book_id")),
                          konsumen = rapikan(p.fieldAtau("cus_nm"));
        const bool periode = rapikan(p.fieldAtau("is_periode")) == "1";
        const std::string awal = rapikan(p.fieldAtau("tanggal_awal")), akhir = rapikan(p.fieldAtau("tanggal_akhir"));
        bj::array hasil;
        for (const bj::value &v : seed.booking) {
            bj::object o = bookingBaris(v.get_object());
            if (!prj.empty() && teks(o, "prj_id") != prj) continue;
            if (!id.empty() && teks(o, "book_id") != id) continue;
            if (!batal.empty() && teks(o, "book_cancel") != batal) continue;
            if (!memuat(nomor, teks(o, "book_no")) || !memuat(konsumen, teks(o, "cus_nm"))) continue;
            // ISO dates compare as text
            if (periode && (teks(o, "book_tgl") < awal || teks(o, "book_tgl") > akhir)) continue;
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_booking", std::move(hasil));
    };
    l["Booking/getById"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const bj::object *b = cariBooking(seed, rapikan(p.fieldAtau("book_id")));
        if (!b) return tolak(res, 200, "Data booking tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"booking", bj::array{bookingLengkap(*b)}}});
    };
    l["Terima_booking_fee/getAll"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        for (const bj::value &v : seed.bookingFee) {
            if (!prj.empty() && teks(v.get_object(), "prj_id") != prj) continue;
            bj::object o = v.get_object();
            pasangTanggal(o, "hari", "trmb_tgl");
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Terima_booking_fee/get_booking_detail"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const bj::object *b = cariBooking(seed, rapikan(p.fieldAtau("book_id")));
        if (!b) return tolak(res, 200, "Data booking tidak ditemukan");
        long long diterima = 0;
        for (const bj::value &v : seed.bookingFee)
            if (teks(v.get_object(), "book_id") == teks(*b, "book_id")) diterima += angka(v.get_object(), "trmb_nom");
        const long long fee = angka(*b, "book_nom"), reservasi = angka(*b, "nom_reserve");
        const double ppn = std::stod("0" + teks(*b, "ppn_persen"));
        bj::object d;
        d["book_id"] = teks(*b, "book_id");
        d["book_no"] = teks(*b, "book_no");
        d["prj_id"] = teks(*b, "prj_id");
        d["cus_nm"] = teks(*b, "cus_nm");
        d["sprop_blok"] = teks(*b, "sprop_blok");
        d["nom_booking_fee"] = std::to_string(fee);
        d["book_nom"] = std::to_string(fee);
        d["total_sdh_nom_terima"] = std::to_string(diterima);
        d["saldo_booking_fee"] = std::to_string(fee - diterima);
        d["ppn_persen"] = teks(*b, "ppn_persen");
        d["nom_reserve"] = std::to_string(reservasi);
        char dpp[32];
        std::snprintf(dpp, sizeof dpp, "%.2f", std::round(static_cast<double>(reservasi) / (ppn / 100 + 1) * 100) / 100);
        d["nom_dpp_reserve"] = std::string(dpp);
        d["book_terbayar_nom"] = std::to_string(diterima);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", std::move(d)}});
    };
    l["Ctrl_11800_list/list_pph"] = [&seed](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "daftarPPH", seed.pph);
    };
    l["Ctrl_11800_list/list_rekening"] = [&seed](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "daftarrekening", seed.rekening);
    };
    return l;
}

} // namespace

void pasangKavera(Pelayan &pelayan, DataSandbox &data)
{
    pelayan.rute("", "/api/Welcome/login", [&data](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "POST") return tolak(res, 405, "Metode tidak diizinkan.");
        masuk(p, res, data);
    });
    pelayan.rute("", "/api/(.+)", [&data, lookup = daftarLookup(data)](const Permintaan &p, httplib::Response &res) {
        const auto it = lookup.find(p.cocok.at(0));
        if (it == lookup.end()) return tolak(res, 404, "Halaman tidak ditemukan");
        const std::optional<Sesi> s = periksaSesi(p, res, data);
        if (!s) return;
        it->second(p, res, *s);
    });
}

} // namespace lotwise::sandbox
