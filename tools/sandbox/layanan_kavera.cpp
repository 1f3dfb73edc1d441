#include "data_sandbox.h"
#include "http_bantu.h"
#include "layanan.h"
#include "sesi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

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
        if (cocok(v.get_object()))
            hasil.push_back(v);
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

void masuk(const Permintaan &p, httplib::Response &res, DataSandbox &data)
{
    const Seed &seed = data.seed();
    const std::string company = hurufBesar(rapikan(p.fieldAtau("company")));
    const std::string uname = rapikan(p.fieldAtau("uname"));
    const std::string passwd = rapikan(p.fieldAtau("passwd"));
    if (company.empty())
        return tolak(res, 200, "Kode perusahaan wajib diisi.");
    if (uname.empty() || passwd.empty())
        return tolak(res, 200, "Username dan password wajib diisi.");
    if (company != seed.kodePerusahaan())
        return tolak(res, 200, "Kode perusahaan tidak terdaftar. Periksa kembali kode perusahaan Anda.");
    const Akun *akun = seed.cariAkun(uname);
    if (!akun || !samaTanpaKapital(passwd, akun->md5Password))
        return tolak(res, 200, "Username atau password salah.");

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
    if (!h || !h->is_int64())
        return std::string();
    return QDate::currentDate().addDays(h->get_int64()).toString(Qt::ISODate).toStdString();
}

void pasangTanggal(bj::object &o, const char *kunciHari, const char *kunci)
{
    if (!o.contains(kunciHari))
        return;
    o[kunci] = tanggalHari(o, kunciHari);
    o.erase(kunciHari);
}

void pasangTanggalDaftar(bj::object &o, const char *daftar, const char *kunci)
{
    bj::value *v = o.if_contains(daftar);
    if (!v || !v->is_array())
        return;
    for (bj::value &x : v->get_array())
        if (x.is_object())
            pasangTanggal(x.get_object(), "hari", kunci);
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
    for (const char *k :
         {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "kelengkapan_dokumen_konsumen", "list_hadiah"})
        o.erase(k);
    return o;
}

long long angka(const bj::object &o, std::string_view kunci)
{
    try {
        return std::stoll(teks(o, kunci));
    } catch (...) {
        return 0;
    }
}

// ---- Booking saves, price lists, receipts and the bookings ready for a contract

const bj::object *cariDi(const bj::array &baris, std::string_view kunci, const std::string &nilai)
{
    for (const bj::value &v : baris)
        if (teks(v.get_object(), kunci) == nilai)
            return &v.get_object();
    return nullptr;
}

// An amount as Kavera stores it: the whole number of a decimal text ("150.00" -> "150").
std::string bulat(const std::string &t)
{
    const std::string r = rapikan(t);
    if (r.empty())
        return "0";
    char *akhir = nullptr;
    const double d = std::strtod(r.c_str(), &akhir);
    if (akhir == r.c_str() || *akhir != '\0' || !std::isfinite(d))
        return "0";
    return std::to_string(std::llround(d));
}

long long angkaTeks(const std::string &t)
{
    return std::stoll(bulat(t));
}

// A JSON list of objects sent in a form field; "" counts as an empty list.
std::optional<bj::array> daftarForm(const std::string &teksField)
{
    if (rapikan(teksField).empty())
        return bj::array();
    boost::system::error_code ec;
    bj::value v = bj::parse(teksField, ec);
    if (ec || !v.is_array())
        return std::nullopt;
    for (const bj::value &x : v.get_array())
        if (!x.is_object())
            return std::nullopt;
    return std::move(v.get_array());
}

bool tanggalSah(const std::string &t)
{
    return QDate::fromString(QString::fromStdString(t), Qt::ISODate).isValid();
}

// The booking a create or update form describes, in the shape of the seed's bookings (dates
// in place of "hari" offsets); nothing with the refusal in `galat`.
std::optional<bj::object> bookingDariForm(const Permintaan &p, const Seed &seed, const Sesi &s, std::string &galat)
{
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    const std::string prj = f("prj_id"), unitId = f("prop_id"), nama = f("cus_nm"), nomor = f("book_no");
    const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
    const bj::object *unit = cariDi(seed.unit, "sprop_id", unitId);
    if (!proyek)
        galat = "Proyek tidak ditemukan.";
    else if (unitId.empty() || unitId == "0")
        galat = "Unit wajib dipilih.";
    else if (!unit || teks(*unit, "prj_id") != prj)
        galat = "Unit tidak ditemukan.";
    else if (nama.empty())
        galat = "Nama konsumen wajib diisi.";
    else if (nomor.empty())
        galat = "Nomor booking wajib diisi.";
    else if (!tanggalSah(f("book_tgl")))
        galat = "Tanggal booking tidak valid.";
    if (!galat.empty())
        return std::nullopt;
    const std::optional<bj::array> cicilan = daftarForm(p.fieldAtau("booking_termin_cicilan"));
    const std::optional<bj::array> titipan = daftarForm(p.fieldAtau("booking_termin_titipan"));
    if (!cicilan || !titipan) {
        galat = "Jadwal pembayaran tidak valid.";
        return std::nullopt;
    }

    const bj::object *konsumen = cariDi(seed.konsumen, "cus_id", f("cus_id"));
    const bj::object *marketing = nullptr;
    for (const bj::value &v : seed.marketing)
        if (teks(v.get_object(), "kry_id") == f("mrk_id") && teks(v.get_object(), "prj_id") == prj)
            marketing = &v.get_object();
    const bj::object *koordinator = seed.cariKaryawan(f("kry_id2"));
    const bj::object *cara = cariDi(seed.caraBayar, "cons_id", f("cr_byr"));
    std::string tags;
    if (const bj::value *t = unit->if_contains("tags_list"); t && t->is_array())
        for (const bj::value &x : t->get_array())
            if (x.is_object())
                tags += (tags.empty() ? "" : ", ") + teks(x.get_object(), "tag_title");

    bj::object o;
    const auto salin = [&](const char *kunci) { o[kunci] = f(kunci); };
    o["book_id"] = "";
    salin("book_no");
    salin("book_tgl");
    o["book_jthtempo"] = tanggalSah(f("book_jthtempo")) ? f("book_jthtempo") : f("book_tgl");
    o["prj_id"] = prj;
    o["prj_nm"] = teks(*proyek, "prj_nm");
    o["prop_id"] = unitId;
    for (const char *k : {"tp_id", "tp_nm", "spjns_id", "pjns_nm", "sprop_blok", "sprop_cluster", "sprop_type",
                          "sprop_luas_b", "sprop_luas_t", "subkategori_nama"})
        o[k] = teks(*unit, k);
    o["tags_title"] = tags;
    salin("cus_id");
    o["cus_kd"] = konsumen ? teks(*konsumen, "cus_kd") : std::string();
    o["cus_nm"] = nama;
    // A customer field left empty keeps what the customer's record holds.
    for (const char *k : {"cus_hp", "cus_telp", "cus_mail", "cus_alm", "cus_alm_surat", "cus_identitas", "cus_npwp",
                          "cus_profesi", "cus_profesi_desc"})
        o[k] = !f(k).empty() || !konsumen ? f(k) : teks(*konsumen, k);
    salin("mrk_id");
    salin("kry_id2");
    o["mrk_nm"] = marketing ? teks(*marketing, "kry_nm") : std::string();
    o["comrk_nm"] =
        koordinator ? teks(*koordinator, "kry_nm") : (marketing ? teks(*marketing, "atasan_nm") : std::string());
    salin("cr_byr");
    o["crbyr_nama"] = cara ? teks(*cara, "cons_nm") : std::string();
    o["cara_bayar"] = cara ? teks(*cara, "cons_nm") : std::string();
    const long long jual = angkaTeks(f("book_nom_jual")), tb = angkaTeks(f("book_nom_tb")),
                    disc = angkaTeks(f("book_disc")), fee = angkaTeks(f("book_nom"));
    o["book_nom_jual"] = std::to_string(jual);
    o["nom_jual_total"] = std::to_string(jual + tb - disc);
    o["book_disc"] = std::to_string(disc);
    o["book_nom_disc2"] = bulat(f("book_nom_disc2"));
    o["book_nom_tb"] = std::to_string(tb);
    o["ppn_persen"] = f("ppn_persen").empty() ? "0" : f("ppn_persen");
    o["book_ppn"] = bulat(f("book_ppn"));
    o["book_nom"] = std::to_string(fee);
    o["book_nom_bayar"] = "0";
    o["book_nom_saldo"] = std::to_string(fee);
    o["nom_um"] = bulat(f("nom_um"));
    o["disc_um"] = bulat(f("disc_um"));
    o["nom_total_um"] = bulat(f("nom_um"));
    o["book_cancel"] = "0";
    o["book_status"] = "Booking";
    o["status_label"] = "Booking";
    o["status_warna"] = "#7030A0";
    salin("book_ket");
    o["book_exclude"] = f("book_exclude").empty() ? "0" : f("book_exclude");
    o["book_exclude_status"] = "";
    o["usr_nm"] = s.uname;

    bj::array jadwal;
    for (const bj::value &v : *cicilan) {
        const bj::object &r = v.get_object();
        jadwal.push_back(bj::object{{"bookd_termin", teks(r, "bookd_termin")},
                                    {"bookd_jns", teks(r, "bookd_jns")},
                                    {"bookd_jnsID", teks(r, "bookd_jnsID")},
                                    {"bookd_tgl_Tempo", teks(r, "bookd_tgl_Tempo")},
                                    {"bookd_persen", teks(r, "bookd_persen")},
                                    {"bookd_nom", bulat(teks(r, "bookd_nom"))},
                                    {"bookd_subtotal", bulat(teks(r, "bookd_subtotal"))}});
    }
    long long totalTitipan = 0;
    bj::array deposit;
    for (const bj::value &v : *titipan) {
        const bj::object &r = v.get_object();
        const bj::object *jenis = cariDi(seed.titipan, "link_id", teks(r, "link_id"));
        std::string namaJenis = teks(r, "link_nama");
        if (namaJenis.empty())
            namaJenis = jenis ? teks(*jenis, "link_nama") : teks(r, "bookd3_ttp_ket");
        totalTitipan += angkaTeks(teks(r, "bookd3_ttp_nom"));
        deposit.push_back(bj::object{{"bookd3_ttp_termin", teks(r, "bookd3_ttp_termin")},
                                     {"link_id", teks(r, "link_id")},
                                     {"link_nama", namaJenis},
                                     {"bookd3_ttp_tgl", teks(r, "bookd3_ttp_tgl")},
                                     {"bookd3_ttp_nom", bulat(teks(r, "bookd3_ttp_nom"))}});
    }
    o["nom_titipan"] = std::to_string(totalTitipan);
    o["jadwal_pembayaran_cicilan"] = std::move(jadwal);
    o["jadwal_pembayaran_titipan"] = std::move(deposit);
    o["kelengkapan_dokumen_konsumen"] = bj::array();
    o["list_hadiah"] = bj::array();
    return o;
}

// The deposits that come with a unit's price for a payment way: BPHTB (5 % above the
// tax-free 60 million, to whole thousands) for every way, the mortgage signing costs for a
// mortgage and the deed and title transfer costs for cash.
bj::array titipanHarga(const Seed &seed, const std::string &cara, long long harga)
{
    const auto entri = [&seed](const char *id, long long nominal) {
        const bj::object *j = cariDi(seed.titipan, "link_id", id);
        return bj::object{{"link_id", id},
                          {"link_nama", j ? teks(*j, "link_nama") : std::string()},
                          {"link_acuan", j ? teks(*j, "link_acuan") : std::string()},
                          {"ttpd_ttp_nom", std::to_string(nominal)}};
    };
    bj::array hasil;
    const long long bphtb = std::max(0LL, (harga - 60'000'000) / 20 / 1000 * 1000);
    if (bphtb > 0)
        hasil.push_back(entri("2", bphtb));
    if (cara == "42")
        hasil.push_back(entri("1", 7'500'000));
    else
        hasil.push_back(entri("3", 6'000'000));
    return hasil;
}

void pasangSimpanBooking(std::map<std::string, Lookup> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();

    l["Booking/getBooking_nomor"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
        if (!proyek)
            return tolak(res, 200, "Proyek tidak ditemukan");
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("book_tgl"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"new_book_nomor", data.nomorBookingBaru(prj, teks(*proyek, "prj_kd"), tanggal)}});
    };
    l["Booking/create"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::string galat, id;
        std::optional<bj::object> b = bookingDariForm(p, seed, s, galat);
        if (!b)
            return tolak(res, 200, galat);
        const std::string nomor = teks(*b, "book_no");
        galat = data.tambahBooking(std::move(*b), id);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(
            res, 200,
            bj::object{
                {"status", true}, {"message", "Data booking berhasil disimpan"}, {"book_id", id}, {"book_no", nomor}});
    };
    l["Booking/update"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        const std::string id = rapikan(p.fieldAtau("book_id"));
        const std::optional<bj::object> lama = data.cariBooking(id);
        if (!lama)
            return tolak(res, 200, "Data booking tidak ditemukan");
        std::string galat;
        std::optional<bj::object> b = bookingDariForm(p, seed, s, galat);
        if (!b)
            return tolak(res, 200, galat);
        // What an edit does not send stays: the state, the payments, who entered it.
        for (const char *k : {"book_cancel", "book_status", "status_label", "status_warna", "book_nom_bayar",
                              "book_nom_saldo", "usr_nm"})
            if (const bj::value *v = lama->if_contains(k))
                (*b)[k] = *v;
        const std::pair<const char *, const char *> jadwal[] = {
            {"booking_termin_cicilan", "jadwal_pembayaran_cicilan"},
            {"booking_termin_titipan", "jadwal_pembayaran_titipan"}};
        for (const auto &[field, daftar] : jadwal)
            if (!p.field(field) && lama->contains(daftar))
                (*b)[daftar] = lama->at(daftar);
        galat = data.ubahBooking(id, std::move(*b));
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data booking berhasil diubah"}, {"book_id", id}});
    };
    l["Ctrl_11000_master/hargaunit"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prjid")), unitId = rapikan(p.fieldAtau("propid")),
                          cara = rapikan(p.fieldAtau("consid"));
        const bj::object *unit = cariDi(seed.unit, "sprop_id", unitId);
        if (!unit || teks(*unit, "prj_id") != prj)
            return tolak(res, 200, "Data tidak ditemukan");
        const bj::object *setelan = nullptr;
        if (const bj::object *c = cariDi(seed.caraBayar, "cons_id", cara))
            if (const bj::value *d = c->if_contains("detail_data"); d && d->is_array())
                setelan = cariDi(d->get_array(), "prj_id", prj);
        bj::array harga;
        if (setelan) {
            // The price the unit list offers the sale (its standard price), so that the price
            // list agrees with the unit the sales form shows.
            long long h = angka(*unit, "prop_hrg_std");
            if (h < 1)
                h = angka(*unit, "prop_hrg_ubah");
            harga.push_back(bj::object{{"harga", std::to_string(h)},
                                       {"cons_add4", teks(*setelan, "cons_add4")},
                                       {"cons_add3", teks(*setelan, "cons_add3")},
                                       {"bookingfee", teks(*setelan, "bookingfee")},
                                       {"ppn", teks(*setelan, "ppn")},
                                       {"prop_nom_tb", std::to_string(angka(*unit, "prop_nom_tb"))},
                                       {"titipan", titipanHarga(seed, cara, h)}});
        }
        // A way without settings in the project has no price: an empty list, as Kavera sends it.
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"harga", std::move(harga)}});
    };
    l["Terima_booking_fee/create"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::optional<bj::object> b = data.cariBooking(f("book_id"));
        if (!b)
            return tolak(res, 200, "Data booking tidak ditemukan");
        if (f("trmb_no").empty())
            return tolak(res, 200, "Nomor bukti wajib diisi.");
        if (!tanggalSah(f("trmb_tgl")))
            return tolak(res, 200, "Tanggal penerimaan tidak valid.");
        const long long nominal = angkaTeks(f("trmb_nom"));
        if (nominal < 1)
            return tolak(res, 200, "Nominal penerimaan wajib diisi.");
        long long diterima = 0;
        for (const bj::value &v : data.bookingFee())
            if (teks(v.get_object(), "book_id") == teks(*b, "book_id"))
                diterima += angka(v.get_object(), "trmb_nom");
        if (diterima + nominal > angka(*b, "book_nom"))
            return tolak(res, 200, "Nominal melebihi sisa booking fee.");
        const bj::object *rek = cariDi(seed.rekening, "rek_id", f("rek_id"));
        const bool kas = !rek || teks(*rek, "bnk_stat") == "K";
        bj::object t;
        t["trmb_no"] = f("trmb_no");
        t["kui_no"] = f("kui_no");
        t["trmb_tgl"] = f("trmb_tgl");
        for (const char *k :
             {"book_id", "book_no", "prj_id", "prj_nm", "cus_nm", "sprop_blok", "sprop_cluster", "sprop_type"})
            t[k] = teks(*b, k);
        t["cons_nm"] = !f("trmb_giro").empty() ? "Giro" : (kas ? "Tunai" : "Transfer");
        t["bnk_nm"] = rek ? teks(*rek, "bnk_nm") : std::string("KAS");
        t["rek_nomor"] = rek ? teks(*rek, "rek_nomor") : std::string();
        t["rek_no"] = f("rek_no");
        t["giro_no"] = f("trmb_giro");
        t["trmb_nom"] = std::to_string(nominal);
        t["terima_bf"] = std::to_string(nominal);
        t["trmb_nompph"] = bulat(f("trmb_nompph"));
        t["trmb_nomadm"] = bulat(f("trmb_nomadm"));
        t["trmb_nomlain"] = bulat(f("trmb_nomlain"));
        t["trmb_ket"] = f("trmb_ket");
        t["usr_nm"] = s.uname;
        const std::string galat = data.tambahBookingFee(std::move(t));
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data berhasil disimpan"}});
    };
    l["Ctrl_11800_list/list_booking"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nomor = rapikan(p.fieldAtau("nomor")),
                          cust = rapikan(p.fieldAtau("cust")), unit = rapikan(p.fieldAtau("unit"));
        bj::array hasil;
        for (const bj::value &v : data.booking()) {
            const bj::object o = bookingBaris(v.get_object());
            // Only live bookings become contracts.
            if (teks(o, "book_cancel") != "0")
                continue;
            if (!prj.empty() && teks(o, "prj_id") != prj)
                continue;
            if (!memuat(nomor, teks(o, "book_no")) || !memuat(cust, teks(o, "cus_nm")) ||
                !memuat(unit, teks(o, "sprop_blok")))
                continue;
            bj::object r;
            for (const char *k : {"book_id", "book_no", "book_tgl", "prj_id", "prj_nm", "cus_id", "cus_nm",
                                  "sprop_blok", "sprop_cluster", "sprop_type", "pjns_nm", "book_nom_jual",
                                  "nom_jual_total", "book_nom", "cara_bayar", "crbyr_nama", "mrk_nm"})
                r[k] = teks(o, k);
            hasil.push_back(std::move(r));
        }
        jawabDaftar(res, "daftarbooking", std::move(hasil));
    };
}

std::map<std::string, Lookup> daftarLookup(DataSandbox &data)
{
    const Seed &seed = data.seed();
    std::map<std::string, Lookup> l;

    l["Ctrl_11800_list/list_proyek"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        const bool semua = rapikan(p.fieldAtau("isGeneral")) == "1";
        bj::array proyek = saring(seed.proyek, [&](const bj::object &o) {
            return semua || std::find(s.proyek.begin(), s.proyek.end(), teks(o, "prj_id")) != s.proyek.end();
        });
        // A project with a picture points at this server, whatever port it listens on.
        for (bj::value &v : proyek) {
            bj::object &o = v.get_object();
            const std::string gambar = teks(o, "prj_gmbr");
            if (!gambar.empty() && p.req.has_header("Host"))
                o["prj_gmbr_url"] = "http://" + p.req.get_header_value("Host") + "/assets/images/" + gambar;
        }
        jawabDaftar(res, "daftarProyek", std::move(proyek));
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
                    if (x.is_object() && teks(x.get_object(), "prj_id") == prj)
                        detail.push_back(x);
            if (detail.empty())
                continue;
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
    l["Ctrl_11800_list/list_unit_persediaan_tersedia"] = [&seed, &data](const Permintaan &p, httplib::Response &res,
                                                                        const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("idprj")), kategori = rapikan(p.fieldAtau("idpjns")),
                          tipe = rapikan(p.fieldAtau("tipe")), cluster = rapikan(p.fieldAtau("cluster")),
                          nomor = rapikan(p.fieldAtau("nomor")), sub = rapikan(p.fieldAtau("subkategori_id")),
                          tag = rapikan(p.fieldAtau("tag"));
        jawabDaftar(res, "daftarView", saring(seed.unit, [&](const bj::object &o) {
                        if (rapikan(data.statusUnit(o)) != "0")
                            return false;
                        if (!prj.empty() && teks(o, "prj_id") != prj)
                            return false;
                        if (!kategori.empty() && teks(o, "spjns_id") != kategori)
                            return false;
                        if (!tipe.empty() && tipe != teks(o, "tp_id") && !samaTanpaKapital(tipe, teks(o, "sprop_type")))
                            return false;
                        if (!sama(cluster, teks(o, "sprop_cluster")) || !memuat(nomor, teks(o, "sprop_blok")))
                            return false;
                        if (!sub.empty() && teks(o, "subkategori_id") != sub)
                            return false;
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
        if (!k)
            return tolak(res, 200, "Data karyawan tidak ditemukan");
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
    l["Booking/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nomor = rapikan(p.fieldAtau("book_no")),
                          batal = rapikan(p.fieldAtau("book_cancel")), id = rapikan(p.fieldAtau("book_id")),
                          konsumen = rapikan(p.fieldAtau("cus_nm"));
        const bool periode = rapikan(p.fieldAtau("is_periode")) == "1";
        const std::string awal = rapikan(p.fieldAtau("tanggal_awal")), akhir = rapikan(p.fieldAtau("tanggal_akhir"));
        bj::array hasil;
        for (const bj::value &v : data.booking()) {
            bj::object o = bookingBaris(v.get_object());
            if (!prj.empty() && teks(o, "prj_id") != prj)
                continue;
            if (!id.empty() && teks(o, "book_id") != id)
                continue;
            if (!batal.empty() && teks(o, "book_cancel") != batal)
                continue;
            if (!memuat(nomor, teks(o, "book_no")) || !memuat(konsumen, teks(o, "cus_nm")))
                continue;
            // ISO dates compare as text
            if (periode && (teks(o, "book_tgl") < awal || teks(o, "book_tgl") > akhir))
                continue;
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_booking", std::move(hasil));
    };
    l["Booking/getById"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> b = data.cariBooking(rapikan(p.fieldAtau("book_id")));
        if (!b)
            return tolak(res, 200, "Data booking tidak ditemukan");
        bj::object o = bookingLengkap(*b);
        if (data.kelengkapanDokumen)
            o["kelengkapan_dokumen_konsumen"] = data.kelengkapanDokumen(*b);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"booking", bj::array{o}}});
    };
    l["Terima_booking_fee/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        for (const bj::value &v : data.bookingFee()) {
            if (!prj.empty() && teks(v.get_object(), "prj_id") != prj)
                continue;
            bj::object o = v.get_object();
            pasangTanggal(o, "hari", "trmb_tgl");
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Terima_booking_fee/get_booking_detail"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> b = data.cariBooking(rapikan(p.fieldAtau("book_id")));
        if (!b)
            return tolak(res, 200, "Data booking tidak ditemukan");
        long long diterima = 0;
        for (const bj::value &v : data.bookingFee())
            if (teks(v.get_object(), "book_id") == teks(*b, "book_id"))
                diterima += angka(v.get_object(), "trmb_nom");
        const long long fee = angka(*b, "book_nom"), reservasi = angka(*b, "nom_reserve");
        const std::string teksPpn = teks(*b, "ppn_persen");
        const double ppn = teksPpn.empty() ? 0 : std::strtod(teksPpn.c_str(), nullptr);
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
        std::snprintf(dpp, sizeof dpp, "%.2f",
                      std::round(static_cast<double>(reservasi) / (ppn / 100 + 1) * 100) / 100);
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
    pasangSimpanBooking(l, data);
    return l;
}

} // namespace

void pasangKavera(Pelayan &pelayan, DataSandbox &data)
{
    // Project pictures, as Kavera's web server gives them: a plain GET, no session needed.
    pelayan.rute("GET", "/assets/images/([A-Za-z0-9._-]+)", [&data](const Permintaan &p, httplib::Response &res) {
        const auto it = data.seed().gambar.find(p.cocok.at(0));
        if (it == data.seed().gambar.end()) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        res.status = 200;
        res.set_content(it->second, "image/png");
    });
    pelayan.rute("", "/api/Welcome/login", [&data](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        masuk(p, res, data);
    });
    pelayan.rute("", "/api/(.+)", [&data, lookup = daftarLookup(data)](const Permintaan &p, httplib::Response &res) {
        const auto it = lookup.find(p.cocok.at(0));
        if (it == lookup.end())
            return tolak(res, 404, "Halaman tidak ditemukan");
        const std::optional<Sesi> s = sesiKavera(p, res, data);
        if (!s)
            return;
        it->second(p, res, *s);
    });
}

} // namespace lotwise::sandbox
