/*
 * Answers the sales side of an HTTP API (login, pictures, bookings, contracts, cancellations,
 * customer payments, pick-lists) from a seed and from what DataSandbox stored during the run. The
 * general /api/ route finds its handler by path in a map built once, notes the form, asks for a
 * session and runs it. Reads merge a stored row with its booking or contract, turn day offsets
 * into dates and filter the result. Saves turn the form into a JSON object, report a refusal as
 * text, and leave the final word to DataSandbox. Handlers keep references to DataSandbox, which
 * must outlive the server.
 */
#include "data_sandbox.h"
#include "http_bantu.h"
#include "layanan.h"
#include "layanan_bookingfee.h"
#include "layanan_kpr.h"
#include "layanan_laporan.h"
#include "layanan_legal.h"
#include "layanan_master.h"
#include "layanan_master_konsumen.h"
#include "layanan_master_marketing.h"
#include "layanan_master_pekerjaan.h"
#include "layanan_master_proyek.h"
#include "layanan_master_rab.h"
#include "layanan_master_supplier.h"
#include "layanan_titipan.h"
#include "layanan_unit.h"
#include "sesi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

using Lookup = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;

// When teksDari yields nothing for the key the result is empty text, so a caller cannot tell an
// absent key from an empty one. The code that merges rows leans on this: a missing booking is
// passed on as an empty object and its fields come out blank instead of failing.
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

// Copies the rows that pass the test, in their old order, and leaves the source as it was, so it
// can run straight on the seed's tables. The elements must be objects, because get_object does not
// check the kind.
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
    // The arguments change places here: this function takes the filter first, as sama does, while
    // memuatTanpaKapital takes the text to search first. Handlers hand over blank filters without
    // testing them, so they depend on a blank one matching.
    return memuatTanpaKapital(nilai, saringan);
}

void masuk(const Permintaan &p, httplib::Response &res, DataSandbox &data)
{
    const Seed &seed = data.seed();
    // The code typed in is put in capitals before the comparison with the seed's code, so
    // lower-case input is accepted as long as the seed keeps its own code in capitals.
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
    // The password field is compared with the account's stored MD5 text, so the client has to send
    // the hash and not the password itself. Capitals are ignored because hex digits may come in
    // either case. An unknown user and a wrong password get the same message.
    if (!akun || !samaTanpaKapital(passwd, akun->md5Password))
        return tolak(res, 200, "Username atau password salah.");

    // The session is opened after the last check, so a refused login opens none. The same token
    // then goes out twice, at the top level of the answer and inside datauser.
    const std::string token = data.bukaSesi(*akun, company);
    // An account may have no employee record; the pointer is then null and the e-mail is sent as
    // empty text.
    const bj::object *k = seed.cariKaryawan(akun->kryId);
    bj::object datauser;
    datauser["idkaryawan"] = akun->kryId;
    datauser["namauser"] = akun->uname;
    datauser["namakaryawan"] = akun->namaKaryawan;
    datauser["jabatan"] = data.jabatanAkun(*akun);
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
    // An offset that is missing or not an integer gives an empty date. Otherwise the date is
    // counted from the day of the call, so -3 is three days ago today and the same row moves on by
    // a day tomorrow.
    if (!h || !h->is_int64())
        return std::string();
    return QDate::currentDate().addDays(h->get_int64()).toString(Qt::ISODate).toStdString();
}

void pasangTanggal(bj::object &o, const char *kunciHari, const char *kunci)
{
    // A row without the offset key is left alone. Bookings saved from a form already hold real
    // dates and pass through here unchanged, while seed rows get theirs computed; both kinds can
    // therefore share the same serving code.
    if (!o.contains(kunciHari))
        return;
    o[kunci] = tanggalHari(o, kunciHari);
    o.erase(kunciHari);
}

void pasangTanggalDaftar(bj::object &o, const char *daftar, const char *kunci)
{
    // The offset of a nested row is read from the key "hari", whatever the date key is called in
    // the answer. A list that is absent, or a value that is not a list, is skipped.
    bj::value *v = o.if_contains(daftar);
    if (!v || !v->is_array())
        return;
    for (bj::value &x : v->get_array())
        if (x.is_object())
            pasangTanggal(x.get_object(), "hari", kunci);
}

// A booking as Booking/getById answers it: dates in place, the schedule lists kept. Keys of the
// seed that start with "_" are the sandbox's own (such as "_tolak_detail") and never served.
bj::object bookingLengkap(const bj::object &seed)
{
    // The result is a new object, so the stored booking keeps its offsets and its "_" keys.
    // Handlers that need such a key, as Booking/getById does for its refusal text, have to read it
    // from the stored booking and not from this copy.
    bj::object o;
    for (const auto &kv : seed)
        if (!kv.key().starts_with('_'))
            o.emplace(kv.key(), kv.value());
    pasangTanggal(o, "hari", "book_tgl");
    pasangTanggal(o, "hari_tempo", "book_jthtempo");
    pasangTanggalDaftar(o, "jadwal_pembayaran_cicilan", "bookd_tgl_Tempo");
    pasangTanggalDaftar(o, "jadwal_pembayaran_titipan", "bookd3_ttp_tgl");
    return o;
}

// A booking as a row of Booking/getAll: without the schedule lists.
bj::object bookingBaris(const bj::object &seed)
{
    // Built on bookingLengkap so that a list row and the detail of the same booking agree on dates
    // and on the keys held back; the heavy lists are taken out afterwards.
    bj::object o = bookingLengkap(seed);
    for (const char *k :
         {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "kelengkapan_dokumen_konsumen", "list_hadiah"})
        o.erase(k);
    return o;
}

// Reads the leading whole number of a text and gives 0 when there is none or it does not fit.
// "150.00" gives 150 and "12abc" gives 12. That is looser than bulat, which turns "12abc" into
// "0", and it cuts decimals off where bulat rounds them.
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
    // Returns the first match as a pointer into the array that was passed, or null. The pointer is
    // good only while that array lives unchanged, so a caller that searches a computed list has to
    // keep the list in a variable of its own first. The rows must be objects.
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
    // The whole text has to be a number: anything left over after strtod, or a value that is not
    // finite, gives "0". Halves round away from zero, so "150.50" becomes "151", while "1,500"
    // becomes "0" because of the comma.
    const double d = std::strtod(r.c_str(), &akhir);
    if (akhir == r.c_str() || *akhir != '\0' || !std::isfinite(d))
        return "0";
    return std::to_string(std::llround(d));
}

// The text from bulat is a plain whole number in all its branches, so stoll finds digits to read
// even when the field was blank or held words; such a field counts as 0.
long long angkaTeks(const std::string &t)
{
    return std::stoll(bulat(t));
}

// A JSON list of objects sent in a form field; "" counts as an empty list.
std::optional<bj::array> daftarForm(const std::string &teksField)
{
    // Blank and broken input differ here: a blank field is a valid empty list, while text that
    // does not parse, is not a list or holds something other than objects gives nothing and leads
    // the caller to refuse the save.
    if (rapikan(teksField).empty())
        return bj::array();
    boost::system::error_code ec;
    bj::value v = bj::parse(teksField, ec);
    if (ec || !v.is_array())
        return std::nullopt;
    // Checking each element here is what lets the callers use get_object on the rows without
    // testing them again.
    for (const bj::value &x : v.get_array())
        if (!x.is_object())
            return std::nullopt;
    return std::move(v.get_array());
}

bool tanggalSah(const std::string &t)
{
    // The text has to name a real calendar day, so blank text or the thirtieth of February is
    // refused. Dates that pass can later be compared as text with other dates of the same form.
    return QDate::fromString(QString::fromStdString(t), Qt::ISODate).isValid();
}

// The booking a create or update form describes, in the shape of the seed's bookings (dates
// in place of "hari" offsets); nothing with the refusal in `galat`. `marketingProyek`: the sales persons
// per project (marketingPerProyek).
std::optional<bj::object> bookingDariForm(const Permintaan &p, const Seed &seed, const bj::array &marketingProyek,
                                          const Sesi &s, std::string &galat)
{
    // Expects galat to come in empty, since any text in it after the first checks counts as a
    // refusal. The form gives ids, amounts and schedules; names and unit details are looked up in
    // the seed, so the stored booking describes the unit as the unit table does.
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    const std::string prj = f("prj_id"), unitId = f("prop_id"), nama = f("cus_nm"), nomor = f("book_no");
    // Both lookups may give null. The chain below tests proyek first and unit before reading its
    // project, so once galat is still empty after the chain both pointers can be used without
    // another check. A unit of another project is refused with the same words as an unknown one.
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
    // A blank schedule field is accepted as a booking without such lines. One broken list refuses
    // the whole booking, so no part of a schedule is stored without the rest.
    const std::optional<bj::array> cicilan = daftarForm(p.fieldAtau("booking_termin_cicilan"));
    const std::optional<bj::array> titipan = daftarForm(p.fieldAtau("booking_termin_titipan"));
    if (!cicilan || !titipan) {
        galat = "Jadwal pembayaran tidak valid.";
        return std::nullopt;
    }

    // The customer, sales person, coordinator and payment way may all be missing from their
    // tables. None of these refuses the booking; the fields taken from them are filled from the
    // form or left blank, which is why each pointer is tested before use further down.
    const bj::object *konsumen = cariDi(seed.konsumen, "cus_id", f("cus_id"));
    const bj::object *marketing = nullptr;
    // The list holds one row per person and project, so both ids have to match. Otherwise a person
    // working in two projects could bring the superior's name from the wrong one.
    for (const bj::value &v : marketingProyek)
        if (teks(v.get_object(), "kry_id") == f("mrk_id") && teks(v.get_object(), "prj_id") == prj)
            marketing = &v.get_object();
    const bj::object *koordinator = seed.cariKaryawan(f("kry_id2"));
    const bj::object *cara = cariDi(seed.caraBayar, "cons_id", f("cr_byr"));
    std::string tags;
    // Joins the titles of the unit's tags with a comma and a space, so the tags A and B become "A,
    // B"; the separator is left out before the first title.
    if (const bj::value *t = unit->if_contains("tags_list"); t && t->is_array())
        for (const bj::value &x : t->get_array())
            if (x.is_object())
                tags += (tags.empty() ? "" : ", ") + teks(x.get_object(), "tag_title");

    bj::object o;
    const auto salin = [&](const char *kunci) { o[kunci] = f(kunci); };
    // The id stays blank at this point. For a new booking the caller gets it from tambahBooking,
    // and an update passes the existing id to ubahBooking on its own.
    o["book_id"] = "";
    salin("book_no");
    salin("book_tgl");
    // A due date that is missing or not a real date falls back to the booking date, which was
    // checked above, so this key holds a valid date either way.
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
    // The coordinator named in the form comes first. Without one the superior noted on the sales
    // person's row for this project is used, and without a sales person the name stays blank.
    o["comrk_nm"] =
        koordinator ? teks(*koordinator, "kry_nm") : (marketing ? teks(*marketing, "atasan_nm") : std::string());
    salin("cr_byr");
    o["crbyr_nama"] = cara ? teks(*cara, "cons_nm") : std::string();
    o["cara_bayar"] = cara ? teks(*cara, "cons_nm") : std::string();
    // Each amount is rounded by itself before adding up. A price of 500,000,000 with 10,000,000
    // extra land and 5,000,000 discount makes 505,000,000; VAT of 55,550,000 and other costs of
    // 1,000,000 bring the total to 561,550,000. Despite its key name, book_nom_disc2 is added and
    // not taken off.
    const long long jual = angkaTeks(f("book_nom_jual")), tb = angkaTeks(f("book_nom_tb")),
                    disc = angkaTeks(f("book_disc")), fee = angkaTeks(f("book_nom")), ppn = angkaTeks(f("book_ppn")),
                    lain = angkaTeks(f("book_nom_disc2"));
    o["book_nom_jual"] = std::to_string(jual);
    // The total with VAT and the other costs, as the seed's bookings hold it.
    o["nom_jual_total"] = std::to_string(tambahUang(tambahUang(jual + tb - disc, ppn), lain));
    o["book_disc"] = std::to_string(disc);
    o["book_nom_disc2"] = bulat(f("book_nom_disc2"));
    o["book_nom_tb"] = std::to_string(tb);
    o["ppn_persen"] = f("ppn_persen").empty() ? "0" : f("ppn_persen");
    o["book_ppn"] = bulat(f("book_ppn"));
    o["book_nom"] = std::to_string(fee);
    // A booking built from a form starts with nothing paid and the full fee open. Booking/update
    // puts the stored paid and open figures back over these, along with the state fields set
    // below.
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
    // The rows are rebuilt key by key, so any other key the client sends is dropped. Amounts
    // become whole numbers, while dates, percentages and notes stay as the text that was sent.
    for (const bj::value &v : *cicilan) {
        const bj::object &r = v.get_object();
        jadwal.push_back(bj::object{{"bookd_termin", teks(r, "bookd_termin")},
                                    {"bookd_jns", teks(r, "bookd_jns")},
                                    {"bookd_jnsID", teks(r, "bookd_jnsID")},
                                    {"bookd_tgl_Tempo", teks(r, "bookd_tgl_Tempo")},
                                    {"bookd_persen", teks(r, "bookd_persen")},
                                    {"bookd_nom", bulat(teks(r, "bookd_nom"))},
                                    {"bookd_ppn", bulat(teks(r, "bookd_ppn"))},
                                    {"bookd_subtotal", bulat(teks(r, "bookd_subtotal"))},
                                    {"bookd_ket", teks(r, "bookd_ket")},
                                    {"mtu_id", teks(r, "mtu_id")},
                                    {"ppn_persen", teks(r, "ppn_persen")}});
    }
    long long totalTitipan = 0;
    bj::array deposit;
    for (const bj::value &v : *titipan) {
        const bj::object &r = v.get_object();
        const bj::object *jenis = cariDi(seed.titipan, "link_id", teks(r, "link_id"));
        // The name sent with the line wins, then the name of the deposit kind in the seed, then
        // the line's own note, so a deposit of an unknown kind still gets a readable name when it
        // has a note.
        std::string namaJenis = teks(r, "link_nama");
        if (namaJenis.empty())
            namaJenis = jenis ? teks(*jenis, "link_nama") : teks(r, "bookd3_ttp_ket");
        // Adds the same rounded amount that is stored on the line below, so the deposit total
        // agrees with the sum of its lines.
        totalTitipan += angkaTeks(teks(r, "bookd3_ttp_nom"));
        deposit.push_back(bj::object{{"bookd3_ttp_termin", teks(r, "bookd3_ttp_termin")},
                                     {"link_id", teks(r, "link_id")},
                                     {"link_nama", namaJenis},
                                     {"link_acuan", jenis ? teks(*jenis, "link_acuan") : std::string()},
                                     {"bookd3_ttp_ket", teks(r, "bookd3_ttp_ket")},
                                     {"bookd3_ttp_tgl", teks(r, "bookd3_ttp_tgl")},
                                     {"bookd3_ttp_nom", bulat(teks(r, "bookd3_ttp_nom"))}});
    }
    o["nom_titipan"] = std::to_string(totalTitipan);
    o["jadwal_pembayaran_cicilan"] = std::move(jadwal);
    o["jadwal_pembayaran_titipan"] = std::move(deposit);
    o["kelengkapan_dokumen_konsumen"] = bj::array();
    o["list_hadiah"] = bj::array();
    o["list_diskon"] = bj::array();
    o["kerabat_konsumen"] = bj::array();
    o["bnk_id"] = "0";
    return o;
}

// The deposits that come with a unit's price for a payment way: BPHTB (5 % above the
// tax-free 60 million, to whole thousands) for every way, the mortgage signing costs for a
// mortgage and the deed and title transfer costs for cash.
bj::array titipanHarga(const Seed &seed, const std::string &cara, long long harga)
{
    // Builds one deposit row for a kind id. A kind that the seed does not hold still gives a row,
    // with a blank name and reference, so the amount is not lost.
    const auto entri = [&seed](const char *id, long long nominal) {
        const bj::object *j = cariDi(seed.titipan, "link_id", id);
        return bj::object{{"link_id", id},
                          {"link_nama", j ? teks(*j, "link_nama") : std::string()},
                          {"link_acuan", j ? teks(*j, "link_acuan") : std::string()},
                          {"ttpd_ttp_nom", std::to_string(nominal)}};
    };
    bj::array hasil;
    // Whole-number division rounds down at both steps. A price of 512,345,678 leaves 452,345,678
    // above the threshold, a twentieth is 22,617,283, and cutting to thousands gives 22,617,000. A
    // price at or under 60,000,000 ends at 0 and then gets no BPHTB row at all.
    const long long bphtb = std::max(0LL, (harga - 60'000'000) / 20 / 1000 * 1000);
    if (bphtb > 0)
        hasil.push_back(entri("2", bphtb));
    // Way "42" is the only one treated as a mortgage; any other id, including one the seed does
    // not know, gets the cash row. So the list holds one or two rows and is not empty.
    if (cara == "42")
        hasil.push_back(entri("1", 7'500'000));
    else
        hasil.push_back(entri("3", 6'000'000));
    return hasil;
}

// Adds the booking, price and fee-receipt handlers to the map. They capture the seed and data by
// reference; capturing the local reference binds to the Seed itself, so the handlers stay usable
// after this function returns for as long as data lives.
void pasangSimpanBooking(std::map<std::string, Lookup> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();

    l["Booking/getBooking_nomor"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
        if (!proyek)
            return tolak(res, 200, "Proyek tidak ditemukan");
        // An unreadable or missing date is not refused here; the number is made for today instead,
        // so the form can ask for one before the user has chosen a date.
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("book_tgl"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"new_book_nomor", data.nomorBookingBaru(prj, teks(*proyek, "prj_kd"), tanggal)}});
    };
    l["Booking/create"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        // The configured delay runs before the form is checked, so the booking is judged against
        // the state that holds when the wait is over, not when the request came in.
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::string galat, id;
        std::optional<bj::object> b = bookingDariForm(p, seed, marketingPerProyek(data), s, galat);
        if (!b)
            return tolak(res, 200, galat);
        // The number is copied out first because the booking is moved into tambahBooking on the
        // next line and its fields cannot be relied on after that.
        const std::string nomor = teks(*b, "book_no");
        // The form checks above are not the last word: tambahBooking may refuse too. Empty text
        // means it was stored, and the new id has then been written to id.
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
        // The stored booking is copied before the form is read, because the steps below take from
        // it what the form does not carry. An unknown id ends here, before any other message could
        // come up.
        const std::optional<bj::object> lama = data.cariBooking(id);
        if (!lama)
            return tolak(res, 200, "Data booking tidak ditemukan");
        std::string galat;
        std::optional<bj::object> b = bookingDariForm(p, seed, marketingPerProyek(data), s, galat);
        if (!b)
            return tolak(res, 200, galat);
        // What an edit does not send stays: the state, the payments, who entered it.
        for (const char *k : {"book_cancel", "book_status", "status_label", "status_warna", "book_nom_bayar",
                              "book_nom_saldo", "usr_nm", "list_diskon", "kerabat_konsumen", "bnk_id"})
            if (const bj::value *v = lama->if_contains(k))
                (*b)[k] = *v;
        // A schedule field that was not sent keeps the stored list, while one sent blank replaces
        // it with an empty list. The test therefore looks at whether the field is there and not at
        // its content, since bookingDariForm gives an empty list in both cases.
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
        // A unit that exists but belongs to another project gets the same refusal as an unknown
        // unit, so a price is not given for a project and unit that do not go together.
        if (!unit || teks(*unit, "prj_id") != prj)
            return tolak(res, 200, "Data tidak ditemukan");
        // Found in two steps: the payment way by its id, then the row for this project in the
        // way's detail_data. It stays null if either is missing, and the answer is then a success
        // with an empty price list.
        const bj::object *setelan = nullptr;
        if (const bj::object *c = cariDi(seed.caraBayar, "cons_id", cara))
            if (const bj::value *d = c->if_contains("detail_data"); d && d->is_array())
                setelan = cariDi(d->get_array(), "prj_id", prj);
        bj::array harga;
        if (setelan) {
            // The price the unit list offers the sale (its standard price), so that the price
            // list agrees with the unit the sales form shows.
            long long h = angka(*unit, "prop_hrg_std");
            // A standard price that is missing, unreadable or below 1 gives way to the changed
            // price. The deposits sent along are worked out from whichever price was chosen.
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
        // Rounded to a whole amount before the checks. Text that is not a number becomes 0 and is
        // then refused by the test below, in the same way as a blank field.
        const long long nominal = angkaTeks(f("trmb_nom"));
        if (nominal < 1)
            return tolak(res, 200, "Nominal penerimaan wajib diisi.");
        // Adds up what earlier receipts brought in for this booking, so the fee may be paid in
        // parts. With a fee of 5,000,000 and 3,000,000 received, a receipt of 2,000,000 is taken
        // and one of 2,000,001 is refused.
        long long diterima = 0;
        for (const bj::value &v : data.bookingFee())
            if (teks(v.get_object(), "book_id") == teks(*b, "book_id"))
                diterima += angka(v.get_object(), "trmb_nom");
        if (diterima + nominal > angka(*b, "book_nom"))
            return tolak(res, 200, "Nominal melebihi sisa booking fee.");
        // An account that is not found counts as cash, as does one with status "K". The receipt is
        // then shown as "Tunai" unless a giro number was sent, which takes precedence over the
        // account's kind.
        const bj::object *rek = cariDi(seed.rekening, "rek_id", f("rek_id"));
        const bool kas = !rek || teks(*rek, "bnk_stat") == "K";
        bj::object t;
        t["trmb_no"] = f("trmb_no");
        t["kui_no"] = f("kui_no");
        t["trmb_tgl"] = f("trmb_tgl");
        // Project, customer and unit are copied from the booking and not from the form, so the
        // receipt agrees with the booking it pays. The booking id among them is what later sums of
        // receipts match on.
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
                          cust = rapikan(p.fieldAtau("cust")), unit = rapikan(p.fieldAtau("unit")),
                          sumber = rapikan(p.fieldAtau("sumber")), status = rapikan(p.fieldAtau("status"));
        // The bookings that may be cancelled ("5011") are every booking of the state asked for
        // ("0", live, when none is given: a booking that got a contract is marked "2", a
        // cancelled one "1"); those ready for a contract ("5006") are the ones among them whose
        // booking fee has been received, at least one receipt stored for the booking.
        if (!sumber.empty() && sumber != "5006" && sumber != "5011")
            return tolak(res, 200, "Sumber daftar booking tidak dikenal.");
        // Without a status the list shows live bookings. A status that is sent applies to both
        // sources, so the paid bookings of source "5006" are narrowed by it too.
        const std::string keadaan = status.empty() ? std::string("0") : status;
        // Filled once before the loop and only for source "5006", so that each booking needs a
        // single lookup instead of another pass over all receipts.
        std::set<std::string> berbayar;
        if (sumber == "5006")
            for (const bj::value &v : data.bookingFee())
                berbayar.insert(teks(v.get_object(), "book_id"));
        bj::array hasil;
        for (const bj::value &v : data.booking()) {
            // The dates are put in place first, so the reduced row below can copy book_tgl from
            // here also for seed bookings that hold only an offset.
            const bj::object o = bookingBaris(v.get_object());
            if (teks(o, "book_cancel") != keadaan)
                continue;
            if (sumber == "5006" && !berbayar.count(teks(o, "book_id")))
                continue;
            if (!prj.empty() && teks(o, "prj_id") != prj)
                continue;
            if (!memuat(nomor, teks(o, "book_no")) || !memuat(cust, teks(o, "cus_nm")) ||
                !memuat(unit, teks(o, "sprop_blok")))
                continue;
            // The pick-list row carries a fixed set of keys, each as text. A key the booking lacks
            // is sent blank and not left out, so rows have the same shape.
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

// ---- Contracts

// The name of a schedule row's cost kind.
std::string jenisBiaya(const std::string &kode)
{
    // A code outside this list gives blank text, and the row then has no kind name. acuanBiaya
    // reads the same codes but falls back to a reference name instead.
    if (kode == "71")
        return "Booking Fee";
    if (kode == "83")
        return "Uang Muka";
    if (kode == "112")
        return "SBUM";
    if (kode == "80")
        return "Plafon Kredit";
    if (kode == "69")
        return "Angsuran";
    return std::string();
}

// The list keys that kontrakTerkini removes when it makes a table row. A new list on a contract
// has to be added here as well, or it would be sent with each row of Kontrak/getAll.
const char *const kDaftarKontrak[] = {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "list_hadiah",
                                      "kelengkapan_dokumen_konsumen", "list_diskon"};

// The lists of a seed contract, from its booking as served (dates in place).
void daftarDariBooking(bj::object &o, const bj::object &booking, const std::string &id, const DataSandbox &data)
{
    // Gives a copy, or an empty list when the key is missing or is not a list, so the loops below
    // need no checks and may reorder their copy without touching the booking.
    const auto daftar = [&booking](const char *k) {
        const bj::value *v = booking.if_contains(k);
        return v && v->is_array() ? v->get_array() : bj::array();
    };
    // Row ids are the contract id times 100 plus the row's position: contract 37 gets 3701, 3702
    // and so on. Ids of different contracts stay apart up to 100 rows each. An id that is not a
    // number leaves the base at 0, so its rows count from 1.
    long long dasar = 0;
    try {
        dasar = std::stoll(id) * 100;
    } catch (...) {
    }
    bj::array cicilan = daftar("jadwal_pembayaran_cicilan");
    // Sorting comes before numbering because the ids follow the position. Payments point at a row
    // by this id and the list is rebuilt at each read, so rows with an equal term number must keep
    // their order; a sort that is not stable could move payments to another row.
    std::stable_sort(cicilan.begin(), cicilan.end(), [](const bj::value &a, const bj::value &b) {
        return angka(a.get_object(), "bookd_termin") < angka(b.get_object(), "bookd_termin");
    });
    bj::array jadwal;
    for (const bj::value &v : cicilan) {
        const bj::object &r = v.get_object();
        // The array's size before the push is the number of rows already added, so the first row
        // gets the base plus 1.
        jadwal.push_back(bj::object{{"arkond_id", std::to_string(dasar + static_cast<long long>(jadwal.size()) + 1)},
                                    {"arkond_termin", teks(r, "bookd_termin")},
                                    {"arkond_jns_byr", teks(r, "bookd_jnsID")},
                                    {"link_nama", teks(r, "bookd_jns")},
                                    {"termin_jenis", jenisBiaya(teks(r, "bookd_jnsID"))},
                                    {"arkond_tgl", teks(r, "bookd_tgl_Tempo")},
                                    {"arkond_persen", teks(r, "bookd_persen")},
                                    {"arkond_nom", teks(r, "bookd_nom")},
                                    {"arkond_ppn", teks(r, "bookd_ppn")},
                                    {"arkond_subtotal", teks(r, "bookd_subtotal")},
                                    {"arkond_ket", teks(r, "bookd_ket")},
                                    {"mtu_id", teks(r, "mtu_id")},
                                    {"ppn_persen", teks(r, "ppn_persen")}});
    }
    bj::array titipan;
    for (const bj::value &v : daftar("jadwal_pembayaran_titipan")) {
        const bj::object &r = v.get_object();
        titipan.push_back(bj::object{{"arkond5_ttp_termin", teks(r, "bookd3_ttp_termin")},
                                     {"arkond5_ttp_tgl", teks(r, "bookd3_ttp_tgl")},
                                     {"arkond5_ttp_nom", teks(r, "bookd3_ttp_nom")},
                                     {"arkond5_ttp_ket", teks(r, "bookd3_ttp_ket")},
                                     {"link_id", teks(r, "link_id")},
                                     {"link_nama", teks(r, "link_nama")}});
    }
    bj::array dokumen;
    // The document check is a function that may not be set; the contract then gets an empty
    // document list. It receives the booking with its dates already in place.
    if (data.kelengkapanDokumen)
        for (const bj::value &v : data.kelengkapanDokumen(booking)) {
            const bj::object &r = v.get_object();
            dokumen.push_back(bj::object{{"dok_id", teks(r, "dok_id")},
                                         {"dok_nama", teks(r, "dok_nama")},
                                         {"nilai_b", teks(r, "is_ada")},
                                         {"cons_id", teks(r, "dok_id")}});
        }
    bj::array diskon;
    for (const bj::value &v : daftar("list_diskon")) {
        const bj::object &r = v.get_object();
        // The amount is taken from "nilai" and, when that is blank, from "bookd4_nom", so discount
        // rows of either shape give a figure.
        std::string nominal = teks(r, "nilai");
        if (nominal.empty())
            nominal = teks(r, "bookd4_nom");
        // The note keeps its JSON value as it stands and is sent as null when the key is missing,
        // unlike the other fields here, which turn into blank text.
        diskon.push_back(bj::object{{"arkond6_nm", teks(r, "bookd4_nm")},
                                    {"arkond6_ket", r.contains("bookd4_ket") ? r.at("bookd4_ket") : nullptr},
                                    {"arkond6_nom", nominal}});
    }
    o["jadwal_pembayaran_cicilan"] = std::move(jadwal);
    o["jadwal_pembayaran_titipan"] = std::move(titipan);
    o["list_hadiah"] = daftar("list_hadiah");
    o["kelengkapan_dokumen_konsumen"] = std::move(dokumen);
    o["list_diskon"] = std::move(diskon);
}

// A contract as Kavera serves it: what its booking describes (customer, unit, sales person,
// prices), then its own values, the dates in place of "hari" offsets, the paid share and the
// badge; with its lists when `lengkap`.
bj::object kontrakTerkini(const bj::object &k, const DataSandbox &data, bool lengkap)
{
    // Layers a contract in a fixed order in which the later one wins: the booking's fields, the
    // defaults, then the contract's own keys. If the booking is not found, an empty object takes
    // its place and the fields from it are blank.
    const std::optional<bj::object> b = data.cariBooking(teks(k, "book_id"));
    const bj::object booking = b ? bookingLengkap(*b) : bj::object();
    bj::object o;
    const std::pair<const char *, const char *> dariBooking[] = {{"prj_id", "prj_id"},
                                                                 {"prj_nm", "prj_nm"},
                                                                 {"prop_id", "prop_id"},
                                                                 {"book_no", "book_no"},
                                                                 {"book_tgl", "book_tgl"},
                                                                 {"cus_id", "cus_id"},
                                                                 {"cus_kd", "cus_kd"},
                                                                 {"cus_nm", "cus_nm"},
                                                                 {"cus_hp", "cus_hp"},
                                                                 {"sprop_blok", "sprop_blok"},
                                                                 {"sprop_cluster", "sprop_cluster"},
                                                                 {"sprop_type", "sprop_type"},
                                                                 {"sprop_luas_b", "sprop_luas_b"},
                                                                 {"sprop_luas_t", "sprop_luas_t"},
                                                                 {"spjns_id", "spjns_id"},
                                                                 {"pjns_nm", "pjns_nm"},
                                                                 {"mrk_id", "mrk_id"},
                                                                 {"mrk_nm", "mrk_nm"},
                                                                 {"comrk_nm", "comrk_nm"},
                                                                 {"kry_id2", "kry_id2"},
                                                                 {"arkon_cr_byr", "cr_byr"},
                                                                 {"cara_bayar", "cara_bayar"},
                                                                 {"crbyr_nama", "crbyr_nama"},
                                                                 {"arkon_nom", "book_nom_jual"},
                                                                 {"nom_jual_total_head", "nom_jual_total"},
                                                                 {"arkon_booknom", "book_nom"},
                                                                 {"arkon_ppn", "book_ppn"},
                                                                 {"arkon_disc", "book_disc"},
                                                                 {"arkon_ppn_persen", "ppn_persen"},
                                                                 {"arkon_nom_disc2", "book_nom_disc2"},
                                                                 {"arkon_nom_disc_um", "disc_um"},
                                                                 {"arkon_nom_lebih_B", "book_nom_tb"}};
    for (const auto &[kunci, asal] : dariBooking)
        o[kunci] = teks(booking, asal);
    // These defaults make sure the keys are present even when the contract does not hold them.
    // They have to be set before the contract's own values are copied, or they would wipe those
    // out.
    const std::pair<const char *, const char *> bawaan[] = {{"arkon_ref", ""},
                                                            {"arkon_nom_lebih_T", "0"},
                                                            {"arkon_nom_tl", "0"},
                                                            {"arkon_nom_view", "0"},
                                                            {"arkon_nom_bphtb2", "0.00"},
                                                            {"arkon_nom_adm", "0.00"},
                                                            {"arkon_nom_notaris", "0.00"},
                                                            {"arkon_nom_lain2", "0.00"},
                                                            {"arkon_nom_lain3", "0.00"},
                                                            {"cusp_id", "0"},
                                                            {"bnk_id", "0"},
                                                            {"bnk_nm", "-"},
                                                            {"newBank", ""},
                                                            {"isAkad", "0"},
                                                            {"tgl_akad", "1900-01-01"},
                                                            {"tgl_serahterima", ""},
                                                            {"isSerahTerima", "0"},
                                                            {"old_arkon_no", ""},
                                                            {"old_arkon_id", "0"},
                                                            {"new_arkon_id", "0"},
                                                            {"no_sp3k", ""},
                                                            {"tgl_sp3k", "1900-01-01"},
                                                            {"arkon_va", ""},
                                                            {"rek_id", "0"},
                                                            {"cus_sumber_id", ""},
                                                            {"arkon_ket", ""}};
    for (const auto &[kunci, nilai] : bawaan)
        o[kunci] = nilai;
    // The related person comes from the first entry of the booking's list. It replaces the default
    // "0" but is set before the contract's own keys, so a contract with its own cusp_id keeps it.
    if (const bj::value *r = booking.if_contains("kerabat_konsumen");
        r && r->is_array() && !r->get_array().empty() && r->get_array().front().is_object())
        o["cusp_id"] = teks(r->get_array().front().get_object(), "cusp_id");
    const std::pair<const char *, const char *> hari[] = {
        {"hari", "arkon_tgl"}, {"hari_akad", "tgl_akad"}, {"hari_serah", "tgl_serahterima"}, {"hari_sp3k", "tgl_sp3k"}};
    for (const auto &kv : k) {
        const std::string kunci(kv.key());
        // An offset key of the contract is replaced by its date key and is not sent itself. A
        // contract saved from a form has the date keys directly, and those are copied like any
        // other value.
        const auto h = std::find_if(std::begin(hari), std::end(hari), [&](const auto &p) { return kunci == p.first; });
        if (h != std::end(hari))
            o[h->second] = tanggalHari(k, h->first);
        else
            o[kunci] = kv.value();
    }
    // A paid figure of the seed moves with the payments made since, as Kavera's own does.
    if (k.contains("nom_total_terbayar"))
        o["nom_total_terbayar"] =
            std::to_string(angka(o, "nom_total_terbayar") + data.dibayarSejakMulai(teks(k, "arkon_id")));
    // The total with VAT is the base for the paid share; when it is missing or below 1 the plain
    // sale price takes its place.
    long long total = angka(o, "nom_jual_total_head");
    if (total < 1)
        total = angka(o, "arkon_nom");
    // A contract without its own paid figure is paid its booking fees and payments.
    long long terbayar = angka(o, "nom_total_terbayar");
    // The test looks at the stored contract, not at the merged object. A contract with its own
    // paid figure already had the later payments added above, so asking danaPenjualan for it as
    // well would count money twice.
    if (!k.contains("nom_total_terbayar"))
        if (const std::optional<DanaPenjualan> d = data.danaPenjualan("K", teks(k, "arkon_id")))
            terbayar = d->pokok();
    char persen[32];
    // A total of 0 gives "0.00" instead of a division by zero. With 125,000,000 paid of
    // 500,000,000 the text is "25.00". snprintf keeps within the buffer whatever the size of the
    // figures.
    std::snprintf(persen, sizeof persen, "%.2f",
                  total > 0 ? static_cast<double>(terbayar) * 100.0 / static_cast<double>(total) : 0.0);
    o["persen_bayar"] = std::string(persen);
    // The status is read from the merged object, after the contract's own values have gone in, so
    // the label and colour match the status that is sent.
    const auto [label, warna] = statusKontrak(teks(o, "arkon_status"));
    o["label"] = label;
    o["warna"] = warna;
    // A table row loses all its lists, including those that a contract from a form brought along.
    // In full detail such a contract keeps its own lists, and one without a payment schedule of
    // its own gets all of them derived from its booking.
    if (!lengkap) {
        for (const char *d : kDaftarKontrak)
            o.erase(d);
    } else if (!k.contains("jadwal_pembayaran_cicilan")) {
        daftarDariBooking(o, booking, teks(k, "arkon_id"), data);
    }
    return o;
}

// A contract as Kontrak/create describes it: the header fields as sent, the lists in the shape
// of Kontrak/getById; nothing with the refusal in `galat`.
std::optional<bj::object> kontrakDariForm(const Permintaan &p, const Seed &seed, const Sesi &s, std::string &galat)
{
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    if (f("book_id").empty()) {
        galat = "Data booking tidak ditemukan";
        return std::nullopt;
    }
    // The checks run before anything is built, so a refusal leaves no half-made contract. Whether
    // the booking exists and may still get a contract is not looked at here; only a blank booking
    // id is refused.
    if (!tanggalSah(f("arkon_tgl"))) {
        galat = "Tanggal kontrak tidak valid.";
        return std::nullopt;
    }
    const std::optional<bj::array> cicilan = daftarForm(p.fieldAtau("arkon_termin_cicilan"));
    const std::optional<bj::array> titipan = daftarForm(p.fieldAtau("arkon_termin_titipan"));
    const std::optional<bj::array> hadiah = daftarForm(p.fieldAtau("arkon_item_hadiah"));
    const std::optional<bj::array> dokumen = daftarForm(p.fieldAtau("konsumen_berkas"));
    const std::optional<bj::array> diskon = daftarForm(p.fieldAtau("arkon_item_diskon"));
    // One message serves all five lists, so a broken gift, document or discount list is also
    // reported as a wrong payment schedule.
    if (!cicilan || !titipan || !hadiah || !dokumen || !diskon) {
        galat = "Jadwal pembayaran tidak valid.";
        return std::nullopt;
    }
    // Each instalment needs a real due date, because tagihanKontrak later works out from it how
    // many days a term is late.
    for (const bj::value &v : *cicilan)
        if (!tanggalSah(teks(v.get_object(), "arkond_tgl"))) {
            galat = "Jadwal pembayaran tidak valid.";
            return std::nullopt;
        }

    bj::object o;
    // Header fields are taken as they come, so a new field of the form reaches the stored contract
    // without a change here. The company code and the raw list fields are left out; the lists are
    // stored below in their parsed form.
    for (const auto &[nama, nilai] : p.form) {
        if (nama == "company" || nama.rfind("arkon_termin_", 0) == 0 || nama.rfind("arkon_item_", 0) == 0 ||
            nama == "konsumen_berkas")
            continue;
        // getById names the two surplus amounts with a capital letter.
        const std::string kunci = nama == "arkon_nom_lebih_t"
                                      ? "arkon_nom_lebih_T"
                                      : (nama == "arkon_nom_lebih_b" ? "arkon_nom_lebih_B" : nama);
        o[kunci] = rapikan(nilai);
    }
    // Set after the loop on purpose: a form that sends its own status or user name is overwritten,
    // so a new contract starts with status "0", the one that pembayaranDariForm takes new payments
    // on, and with the name from the session.
    o["arkon_status"] = "0";
    o["usr_nm"] = s.uname;

    bj::array jadwal;
    for (const bj::value &v : *cicilan) {
        const bj::object &r = v.get_object();
        // The kind's name comes from the code and not from the text sent, and is stored under both
        // keys. A code that jenisBiaya does not know leaves both blank.
        const std::string jenis = jenisBiaya(teks(r, "arkond_jns_byr"));
        jadwal.push_back(bj::object{{"arkond_termin", teks(r, "arkond_termin")},
                                    {"arkond_jns_byr", teks(r, "arkond_jns_byr")},
                                    {"link_nama", jenis},
                                    {"termin_jenis", jenis},
                                    {"arkond_tgl", teks(r, "arkond_tgl")},
                                    {"arkond_persen", teks(r, "arkond_persen")},
                                    {"arkond_nom", bulat(teks(r, "arkond_nom"))},
                                    {"arkond_ppn", bulat(teks(r, "arkond_ppn"))},
                                    {"arkond_subtotal", bulat(teks(r, "arkond_subtotal"))},
                                    {"arkond_ket", teks(r, "arkond_ket")},
                                    {"mtu_id", teks(r, "mtu_id")},
                                    {"ppn_persen", teks(r, "ppn_persen")}});
    }
    bj::array deposit;
    for (const bj::value &v : *titipan) {
        const bj::object &r = v.get_object();
        const bj::object *jenis = cariDi(seed.titipan, "link_id", teks(r, "link_id"));
        deposit.push_back(bj::object{{"arkond5_ttp_termin", teks(r, "arkond5_ttp_termin")},
                                     {"arkond5_ttp_tgl", teks(r, "arkond5_ttp_tgl")},
                                     {"arkond5_ttp_nom", bulat(teks(r, "arkond5_ttp_nom"))},
                                     {"arkond5_ttp_ket", teks(r, "arkond5_ttp_ket")},
                                     {"link_id", teks(r, "link_id")},
                                     {"link_nama", jenis ? teks(*jenis, "link_nama") : std::string()}});
    }
    bj::array gift;
    for (const bj::value &v : *hadiah) {
        const bj::object &r = v.get_object();
        // Gifts are stored under the key names that a booking uses, so the note arrives as
        // "arkond4_ket" and is kept as "bookd2_ket". That way gifts from a form and gifts copied
        // from a booking read alike in Kontrak/getById.
        gift.push_back(bj::object{{"hdiah_kd", teks(r, "hdiah_kd")},
                                  {"hdiah_nm", teks(r, "hdiah_nm")},
                                  {"hdiah_nom", teks(r, "hdiah_nom")},
                                  {"hdiah_qty", teks(r, "hdiah_qty")},
                                  {"bookd2_stat", "1"},
                                  {"bookd2_ket", teks(r, "arkond4_ket")}});
    }
    bj::array berkas;
    for (const bj::value &v : *dokumen) {
        const bj::object &r = v.get_object();
        // Each document in the form is marked "1", where a contract derived from its booking takes
        // this mark from "is_ada"; being in the list sent is what counts as present.
        berkas.push_back(bj::object{{"dok_id", teks(r, "dok_id")}, {"nilai_b", "1"}, {"cons_id", teks(r, "cons_id")}});
    }
    bj::array potongan;
    for (const bj::value &v : *diskon) {
        const bj::object &r = v.get_object();
        potongan.push_back(bj::object{{"arkond6_nm", teks(r, "arkond6_nm")},
                                      {"arkond6_ket", teks(r, "arkond6_ket")},
                                      {"arkond6_nom", bulat(teks(r, "arkond6_nom"))}});
    }
    o["jadwal_pembayaran_cicilan"] = std::move(jadwal);
    o["jadwal_pembayaran_titipan"] = std::move(deposit);
    o["list_hadiah"] = std::move(gift);
    o["kelengkapan_dokumen_konsumen"] = std::move(berkas);
    o["list_diskon"] = std::move(potongan);
    return o;
}

void pasangKontrak(std::map<std::string, Lookup> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();

    l["Kontrak/getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::string prj = f("prj_id"), nomor = f("arkon_no"), konsumen = f("cus_nm"), marketing = f("mrk_nm"),
                          blok = f("sprop_blok"), cluster = f("sprop_cluster"), cara = f("arkon_cr_byr"),
                          status = f("arkon_status"), va = f("arkon_va"), id = f("arkon_id"),
                          sumber = f("cus_sumber_id"), kategori = f("spjns_id");
        const bool periode = f("is_periode") == "1";
        const std::string awal = f("tanggal_awal"), akhir = f("tanggal_akhir");
        // An exact match that minds capitals, meant for ids and codes. Names and numbers go
        // through memuat as part of a text, and block and cluster through sama as a whole text
        // without regard to capitals.
        const auto cocok = [](const std::string &saringan, const std::string &nilai) {
            return saringan.empty() || saringan == nilai;
        };
        bj::array hasil;
        for (const bj::value &v : data.kontrak()) {
            // The row is completed before it is filtered, because the project, customer, unit and
            // sales person come from the booking and may not be in the stored contract.
            bj::object o = kontrakTerkini(v.get_object(), data, false);
            if (!cocok(prj, teks(o, "prj_id")) || !cocok(cara, teks(o, "arkon_cr_byr")) ||
                !cocok(status, teks(o, "arkon_status")) || !cocok(va, teks(o, "arkon_va")) ||
                !cocok(id, teks(o, "arkon_id")) || !cocok(sumber, teks(o, "cus_sumber_id")) ||
                !cocok(kategori, teks(o, "spjns_id")))
                continue;
            if (!memuat(nomor, teks(o, "arkon_no")) || !memuat(konsumen, teks(o, "cus_nm")) ||
                !memuat(marketing, teks(o, "mrk_nm")) || !sama(blok, teks(o, "sprop_blok")) ||
                !sama(cluster, teks(o, "sprop_cluster")))
                continue;
            // ISO dates compare as text; a contract without a date is in no period.
            const std::string tanggal = teks(o, "arkon_tgl").substr(0, 10);
            // Both ends of the period are included. When the period is on, a blank start leaves it
            // open, but a blank end shuts out all rows, since any date sorts after empty text.
            if (periode && (!tanggalSah(tanggal) || tanggal < awal || tanggal > akhir))
                continue;
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Kontrak/getById"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> k = data.cariKontrak(rapikan(p.fieldAtau("arkon_id")));
        if (!k)
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        // The contract is wrapped in a list of one, as the booking is in Booking/getById, while
        // the cancellation detail is sent as a plain object.
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"kontrak", bj::array{kontrakTerkini(*k, data, true)}}});
    };
    l["Kontrak/getKontrak_nomor"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
        if (!proyek)
            return tolak(res, 200, "Proyek tidak ditemukan");
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("arkon_tgl"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"new_kontrak_nomor", data.nomorKontrakBaru(prj, teks(*proyek, "prj_kd"), tanggal)}});
    };
    l["Kontrak/create"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::string galat;
        std::optional<bj::object> k = kontrakDariForm(p, seed, s, galat);
        if (!k)
            return tolak(res, 200, galat);
        // The booking is fetched only to find the project and its code for the contract number.
        // When either is missing an empty code is passed on, and tambahKontrak decides whether to
        // refuse. It must happen before the contract is moved away.
        const std::optional<bj::object> b = data.cariBooking(teks(*k, "book_id"));
        const bj::object *proyek = b ? cariDi(seed.proyek, "prj_id", teks(*b, "prj_id")) : nullptr;
        std::string id, nomor;
        galat = data.tambahKontrak(std::move(*k), proyek ? teks(*proyek, "prj_kd") : std::string(), id, nomor);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data kontrak berhasil disimpan"},
                             {"arkon_id", id},
                             {"arkon_no", nomor}});
    };
}

// ---- Cancellations

// A cancellation as Kavera serves it: what its sale describes (customer, unit, number and date
// of the booking or contract, payment way, bank, sales person), then its own values with the
// date in place of the "hari" offset, the refund still to pay, its kind in words and whether it
// moves the sale to another unit.
bj::object pembatalanTerkini(const bj::object &r, const DataSandbox &data)
{
    // The kind "K" means the cancelled sale is a contract, and anything else is read as a booking.
    // This choice decides which record, which number and date and which funds are used in the rest
    // of the function.
    const bool kontrakan = teks(r, "tran_jns") == "K";
    // Stays empty when the sale cannot be found. The cancellation is still served then, with its
    // own values and blank sale fields.
    bj::object jual;
    if (kontrakan) {
        if (const std::optional<bj::object> k = data.cariKontrak(teks(r, "arkon_id")))
            jual = kontrakTerkini(*k, data, false);
    } else if (const std::optional<bj::object> b = data.cariBooking(teks(r, "book_id"))) {
        jual = bookingLengkap(*b);
    }
    bj::object o;
    for (const char *k :
         {"prj_nm", "cus_id", "cus_kd", "cus_nm", "prop_id", "sprop_blok", "sprop_cluster", "sprop_type", "mrk_nm"})
        o[k] = teks(jual, k);
    o["no_reff"] = teks(jual, kontrakan ? "arkon_no" : "book_no");
    o["tgl_reff"] = teks(jual, kontrakan ? "arkon_tgl" : "book_tgl");
    std::string cara = teks(jual, "cara_bayar");
    if (cara.empty())
        cara = teks(jual, "crbyr_nama");
    o["cara_bayar_label"] = cara;
    // A contract without a mortgage bank names it "-".
    const std::string bank = kontrakan ? teks(jual, "bnk_nm") : std::string();
    o["bnk_nm"] = bank == "-" ? std::string() : bank;
    // Copied after the sale's fields, so what the cancellation itself holds wins over what the
    // booking or contract says. The offset is replaced by the date under "uc_tgl".
    for (const auto &kv : r) {
        if (kv.key() == "hari")
            o["uc_tgl"] = tanggalHari(r, "hari");
        else
            o[kv.key()] = kv.value();
    }
    // Sale and receipt figures are worked out only for a cancellation that does not carry its own.
    // A record that has the booking-fee figure keeps all three as stored, so they do not shift
    // with later receipts.
    if (!r.contains("nom_bfee_diterima"))
        if (const std::optional<DanaPenjualan> d =
                data.danaPenjualan(kontrakan ? "K" : "B", teks(r, kontrakan ? "arkon_id" : "book_id"))) {
            o["nom_penjualan"] = std::to_string(d->penjualan);
            o["nom_bfee_diterima"] = std::to_string(d->bookingFee);
            o["nom_angsuran_diterima"] = std::to_string(d->angsuran);
        }
    const long long dana = uangTersimpan(r, "uc_nominal"), titipan = uangTersimpan(r, "uc_nominal_ttp"),
                    telah = uangTersimpan(r, "nom_total_telah_kembali");
    // Each deduction is limited to its own fund, so too large a cut on one cannot eat into the
    // other. Funds of 10,000,000 less 2,000,000 and deposits of 3,000,000 less 500,000 give
    // 10,500,000 to refund; with 4,000,000 already paid back, 6,500,000 is left. The balance does
    // not go below 0.
    const long long kembali = tambahUang(dana - std::min(dana, uangTersimpan(r, "uc_nom_pot")),
                                         titipan - std::min(titipan, uangTersimpan(r, "uc_nom_pot_ttp")));
    o["nom_total_telah_kembali"] = std::to_string(telah);
    o["nom_saldo_kembali"] = std::to_string(std::max(0LL, kembali - telah));
    o["jenis_cancel"] = kontrakan ? "Batal Kontrak" : "Batal Booking";
    // A move to another unit is recognised by the category text alone, ignoring capitals and outer
    // spaces. If the category were worded differently in the data this flag would turn to "0".
    o["is_peralihan"] = samaTanpaKapital(rapikan(teks(r, "uc_ket")), "Ganti Unit") ? "1" : "0";
    return o;
}

// A page number or size of a list request: a whole number from 1 to `batas`, else `bawaan`.
long long bilanganHalaman(const std::string &t, long long bawaan, long long batas)
{
    // At most nine digits are let through, so stoll cannot overflow. With a default of 20 and a
    // limit of 1000, "0", "-5" and "abc" give 20 and "5000" gives 1000, but a text of ten digits
    // gives the default and not the limit.
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return bawaan;
    const long long n = std::stoll(t);
    return n < 1 ? bawaan : std::min(n, batas);
}

// The cancellation a create or update form describes, amounts as whole numbers; nothing with
// the refusal in `galat`.
std::optional<bj::object> pembatalanDariForm(const Permintaan &p, const Sesi &s, std::string &galat)
{
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    // The kind is put in capitals before the check, so "k" is accepted and stored as "K", the form
    // that the reading side compares with. As in bookingDariForm, galat has to be empty on entry.
    const std::string jenis = hurufBesar(f("tran_jns"));
    if (jenis != "B" && jenis != "K")
        galat = "Jenis pembatalan tidak valid.";
    else if (!tanggalSah(f("uc_tgl")))
        galat = "Tanggal pembatalan tidak valid.";
    else if (f("uc_ket").empty())
        galat = "Kategori pembatalan wajib diisi.";
    else if (f("keterangan").empty())
        galat = "Keterangan (alasan pembatalan) wajib diisi.";
    if (!galat.empty())
        return std::nullopt;
    const std::optional<long long> dana = uangForm(f("uc_nominal")), potongan = uangForm(f("uc_nom_pot")),
                                   titipan = uangForm(f("uc_nominal_ttp")),
                                   potonganTitipan = uangForm(f("uc_nom_pot_ttp"));
    // An amount that uangForm cannot read refuses the cancellation, where the booking form would
    // count it as 0. The values may be used only after this test.
    if (!dana || !potongan || !titipan || !potonganTitipan) {
        galat = "Nominal pembatalan tidak valid.";
        return std::nullopt;
    }
    // The money received and the deposits are checked apart, each against its own deduction. This
    // keeps the refund that pembatalanTerkini works out from needing its lower limits for records
    // made by a form.
    if (*potongan > *dana) {
        galat = "Potongan melebihi dana yang diterima.";
        return std::nullopt;
    }
    if (*potonganTitipan > *titipan) {
        galat = "Potongan titipan melebihi titipan yang diterima.";
        return std::nullopt;
    }
    bj::object o;
    o["uc_id"] = "";
    o["uc_no"] = f("uc_no");
    o["uc_tgl"] = f("uc_tgl");
    o["tran_jns"] = jenis;
    o["book_id"] = f("book_id");
    // A booking's cancellation stores "0" here even if the form sent a contract id, so the record
    // points at one sale only. The kind and not the id tells the readers where to look.
    o["arkon_id"] = jenis == "K" ? f("arkon_id") : std::string("0");
    o["prj_id"] = f("prj_id");
    o["uc_ket"] = f("uc_ket");
    o["keterangan"] = f("keterangan");
    o["uc_nominal"] = std::to_string(*dana);
    o["uc_pot"] = f("uc_pot");
    o["uc_nom_pot"] = std::to_string(*potongan);
    o["uc_nominal_ttp"] = std::to_string(*titipan);
    o["uc_pot_ttp"] = f("uc_pot_ttp");
    o["uc_nom_pot_ttp"] = std::to_string(*potonganTitipan);
    o["app_id"] = f("app_id").empty() ? "0" : f("app_id");
    o["uc_status"] = f("uc_status").empty() ? "0" : f("uc_status");
    o["approval_status"] = "Menunggu Persetujuan";
    o["uc_nom_ppn"] = f("uc_nom_ppn");
    o["uc_is_jurnal_ppn"] = f("uc_is_jurnal_ppn").empty() ? "0" : f("uc_is_jurnal_ppn");
    o["usr_nm"] = s.uname;
    return o;
}

void pasangPembatalan(std::map<std::string, Lookup> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();
    const std::string dasar = "v7/Pembatalan_penjualan/";

    l[dasar + "getAll"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::string prj = f("prj_id"), nomor = f("uc_no"), konsumen = f("cus_nm"), blok = f("sprop_blok"),
                          jenis = f("tran_jns"), awal = f("tanggal_awal"), akhir = f("tanggal_akhir");
        const bool periode = f("is_periode") == "1";
        std::vector<std::string> kata;
        {
            // Splits the search text into words at blanks. Several blanks in a row give empty
            // pieces, which are skipped, so "blok  a1" gives the two words "blok" and "a1".
            std::string cari = f("search");
            std::size_t i = 0;
            while (i < cari.size()) {
                const std::size_t j = cari.find_first_of(" \t\r\n", i);
                if (j != i)
                    kata.push_back(cari.substr(i, j == std::string::npos ? std::string::npos : j - i));
                if (j == std::string::npos)
                    break;
                i = j + 1;
            }
        }
        bj::array hasil;
        for (const bj::value &v : data.pembatalan()) {
            bj::object o = pembatalanTerkini(v.get_object(), data);
            if ((!prj.empty() && teks(o, "prj_id") != prj) || !sama(jenis, teks(o, "tran_jns")) ||
                !sama(blok, teks(o, "sprop_blok")) || !memuat(nomor, teks(o, "uc_no")) ||
                !memuat(konsumen, teks(o, "cus_nm")))
                continue;
            // ISO dates compare as text; a cancellation without a date is in no period.
            const std::string tanggal = teks(o, "uc_tgl").substr(0, 10);
            if (periode && (!tanggalSah(tanggal) || tanggal < awal || tanggal > akhir))
                continue;
            // The searchable fields are joined with a space after each. A search word holds no
            // blank, so it cannot match across the end of one field and the start of the next. All
            // words have to be found, but each may be in a different field.
            std::string teksCari;
            for (const char *k : {"uc_no", "cus_nm", "cus_kd", "sprop_blok", "sprop_cluster", "sprop_type", "no_reff",
                                  "uc_ket", "keterangan", "mrk_nm", "usr_nm"})
                teksCari += rapikan(teks(o, k)) + " ";
            if (!std::all_of(kata.begin(), kata.end(), [&](const std::string &w) { return memuat(w, teksCari); }))
                continue;
            hasil.push_back(std::move(o));
        }
        // "orderby": one of the row's keys, then "asc" or "desc"; compared as text.
        const std::string urut = f("orderby");
        // Without a blank the whole text is the key and the order is ascending. "uc_tgl desc"
        // gives the key "uc_tgl" in descending order, and any second word other than "desc" counts
        // as ascending.
        const std::size_t spasi = urut.find(' ');
        const std::string kunci = urut.substr(0, spasi);
        const bool turun = spasi != std::string::npos && samaTanpaKapital(rapikan(urut.substr(spasi)), "desc");
        // A row without the key sorts as an empty text.
        if (!kunci.empty() &&
            std::any_of(hasil.begin(), hasil.end(), [&](const bj::value &v) { return v.get_object().contains(kunci); }))
            std::stable_sort(hasil.begin(), hasil.end(), [&](const bj::value &a, const bj::value &b) {
                // Values are compared as text, so "10" comes before "9", while ISO dates come out
                // right. Turning the comparison round for descending order, instead of reversing
                // the list, lets equal rows keep their order both ways.
                const std::string x = teks(a.get_object(), kunci), y = teks(b.get_object(), kunci);
                return turun ? y < x : x < y;
            });
        // Without the word "true" the whole filtered and sorted list goes out, in the plain form
        // without total and page.
        if (f("paginate") != "true")
            return jawabDaftar(res, "list_pembatalan", std::move(hasil));
        const long long total = static_cast<long long>(hasil.size());
        // The total is taken before cutting, so the client can work out the number of pages. With
        // 45 rows, page 3 and 20 to a page, the loop runs from 40 to 44 and sends the last five.
        const long long halaman = bilanganHalaman(f("page"), 1, 1'000'000),
                        batas = bilanganHalaman(f("limit"), 20, 1000);
        bj::array potong;
        // Both bounded: the product fits.
        for (long long i = (halaman - 1) * batas; i < std::min(total, halaman * batas); ++i)
            potong.push_back(hasil[static_cast<std::size_t>(i)]);
        // A page past the end is refused with the same words as a search without a match, so the
        // client cannot tell the two apart from this answer.
        if (potong.empty())
            return tolak(res, 200, "Data tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"list_pembatalan", std::move(potong)},
                             {"total", total},
                             {"page", halaman},
                             {"limit", batas}});
    };
    l[dasar + "getBy_id"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> r = data.cariPembatalan(rapikan(p.fieldAtau("uc_id")));
        if (!r)
            return tolak(res, 200, "Data pembatalan tidak ditemukan");
        jawabJson(
            res, 200,
            bj::object{{"status", true}, {"message", "Data ditemukan"}, {"pembatalan", pembatalanTerkini(*r, data)}});
    };
    l[dasar + "get_kategori_pembatalan"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string cari = rapikan(p.fieldAtau("kategori"));
        jawabDaftar(res, "kategori_pembatal", saring(seed.kategoriBatal, [&](const bj::object &o) {
                        return memuat(cari, rapikan(teks(o, "uc_ket")));
                    }));
    };
    l[dasar + "get_nomor_pembatalan"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
        if (!proyek)
            return tolak(res, 200, "Proyek tidak ditemukan");
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("uc_tgl"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"nomor_pembatalan", data.nomorPembatalanBaru(prj, teks(*proyek, "prj_kd"), tanggal)}});
    };
    l[dasar + "get_detail_penjualan"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string arkon = rapikan(p.fieldAtau("arkon_id")), book = rapikan(p.fieldAtau("book_id"));
        // A contract id that is blank or "0" means the sale is a booking, in line with the "0"
        // that a booking's cancellation stores. When both ids are sent the contract wins, and when
        // neither is there no funds are looked up.
        const bool kontrakan = !arkon.empty() && arkon != "0";
        const std::optional<DanaPenjualan> d = kontrakan || !book.empty()
                                                   ? data.danaPenjualan(kontrakan ? "K" : "B", kontrakan ? arkon : book)
                                                   : std::nullopt;
        if (!d)
            return tolak(res, 200, "Data penjualan tidak ditemukan");
        bj::object jual;
        // The lookup result is used without a test here. It rests on danaPenjualan having
        // answered, which must mean that the same id is also found by cariKontrak or cariBooking;
        // a change to one of them has to keep this true.
        if (kontrakan)
            jual = kontrakTerkini(*data.cariKontrak(arkon), data, false);
        else
            jual = bookingBaris(*data.cariBooking(book));
        bj::object o;
        o["tran_jns"] = kontrakan ? "K" : "B";
        o["book_id"] = teks(jual, "book_id");
        o["arkon_id"] = kontrakan ? arkon : std::string("0");
        o["no_reff"] = teks(jual, kontrakan ? "arkon_no" : "book_no");
        for (const char *k : {"prj_id", "cus_nm", "sprop_blok", "sprop_cluster", "sprop_type"})
            o[k] = teks(jual, k);
        o["nom_penjualan"] = std::to_string(d->penjualan);
        o["nom_bfee_diterima"] = std::to_string(d->bookingFee);
        o["nom_angsuran_diterima"] = std::to_string(d->angsuran);
        o["nom_titipan_diterima"] = std::to_string(d->titipan);
        o["nom_total_terima_konsumen"] = std::to_string(d->total());
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"detail_penjualan", std::move(o)}});
    };
    l[dasar + "create"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::string galat;
        std::optional<bj::object> b = pembatalanDariForm(p, s, galat);
        if (!b)
            return tolak(res, 200, galat);
        // An unknown project does not refuse the cancellation here; an empty code is handed on and
        // tambahPembatalan has the say. The project id is read before the object is moved into
        // that call.
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", teks(*b, "prj_id"));
        std::string id, nomor;
        galat = data.tambahPembatalan(std::move(*b), proyek ? teks(*proyek, "prj_kd") : std::string(), id, nomor);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(
            res, 200,
            bj::object{
                {"status", true}, {"message", "Data pembatalan berhasil disimpan"}, {"uc_id", id}, {"uc_no", nomor}});
    };
    l[dasar + "update"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const std::string id = rapikan(p.fieldAtau("uc_id"));
        // Looked up before the form is read, so an unknown id is reported as such and not hidden
        // behind a complaint about some field.
        if (!data.cariPembatalan(id))
            return tolak(res, 200, "Data pembatalan tidak ditemukan");
        std::string galat;
        const std::optional<bj::object> b = pembatalanDariForm(p, s, galat);
        if (!b)
            return tolak(res, 200, galat);
        std::string nomor;
        galat = data.ubahPembatalan(id, *b, nomor);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(
            res, 200,
            bj::object{
                {"status", true}, {"message", "Data pembatalan berhasil diubah"}, {"uc_id", id}, {"uc_no", nomor}});
    };
}

// ---- Customer payments

// The payment methods Kavera offers at the cashier's desk.
bj::array metodeBayar()
{
    // The ids here are what a payment stores as its method, and code "G" is what makes a giro
    // number required. Each call builds a new list, so callers that look up a row keep the list in
    // a local variable while they use the pointer.
    return bj::array{bj::object{{"cons_id", "1"}, {"cons_kd", "T"}, {"cons_nm", "TRANSFER"}},
                     bj::object{{"cons_id", "2"}, {"cons_kd", "C"}, {"cons_nm", "CASH"}},
                     bj::object{{"cons_id", "3"}, {"cons_kd", "G"}, {"cons_nm", "GIRO / CEK"}}};
}

std::string acuanBiaya(const std::string &kode)
{
    // Any code not named here, a blank one included, is treated as an ordinary instalment, so a
    // term has a reference name in all cases.
    if (kode == "71")
        return "booking_fee";
    if (kode == "83")
        return "uang_muka";
    if (kode == "80")
        return "kpr";
    if (kode == "112")
        return "sbum";
    return "angsuran";
}

// What a payment allocated to one term, in sen.
long long senTermin(const bj::object &bayar, const std::string &arkondId)
{
    // Adds up all rows of the payment for this term, counting an unreadable amount as 0. The sum
    // is held at the money limit after each step, so damaged or huge amounts cannot make it
    // overflow.
    long long sen = 0;
    if (const bj::value *t = bayar.if_contains("termin"); t && t->is_array())
        for (const bj::value &r : t->get_array())
            if (r.is_object() && teks(r.get_object(), "arkond_id") == arkondId)
                sen = std::min(sen + senTeks(teks(r.get_object(), "nom_bayar")).value_or(0), kBatasUang * 100);
    return sen;
}

// The arrears of a contract as get_tunggakkan answers them: its schedule as served, each term
// with what it bills, what has been paid on it (its allocations of every payment but `kecuali`,
// and the booking-fee receipts of the booking on the booking-fee term), what is left, the days
// it is late and, when the contract collects fines, its fine (0.1 % of the balance a day).
bj::object tagihanKontrak(const bj::object &kontrak, const DataSandbox &data, const std::string &kecuali)
{
    // Needs the full contract, since the schedule with its row ids is among the lists that a table
    // row leaves out. For a contract without its own schedule the ids are made anew here and must
    // match those in stored payments.
    const bj::object k = kontrakTerkini(kontrak, data, true);
    const std::string arkonId = teks(k, "arkon_id");
    const bool ppn = teks(k, "tagih_ppn") == "1", denda = teks(k, "is_aktif_denda") == "1";
    const bj::array bayar = data.pembayaran();
    long long bf = 0;
    // Booking-fee receipts belong to the booking and not to the contract, so they are matched by
    // booking id. They are summed once here and applied below to the term of that kind.
    for (const bj::value &v : data.bookingFee())
        if (teks(v.get_object(), "book_id") == teks(k, "book_id"))
            bf = tambahUang(bf, uangTersimpan(v.get_object(), "trmb_nom"));
    const QDate hariIni = QDate::currentDate();
    bj::array termin;
    if (const bj::value *j = k.if_contains("jadwal_pembayaran_cicilan"); j && j->is_array())
        for (const bj::value &v : j->get_array()) {
            const bj::object &r = v.get_object();
            const std::string id = teks(r, "arkond_id"), jenis = teks(r, "arkond_jns_byr");
            // The amount with VAT is used, and the net amount only where that is missing or below
            // 1. Stored amounts are whole, and the times 100 turns them into sen so they can be
            // compared with payments that have decimals.
            long long tagihan = uangTersimpan(r, "arkond_subtotal");
            if (tagihan < 1)
                tagihan = uangTersimpan(r, "arkond_nom");
            tagihan *= 100;
            // VAT is a part of the bill and is not added on top: the net amount sent is the bill
            // less this tax, so it may not be larger than the bill. A contract that does not bill
            // VAT shows 0 here.
            const long long pajak = ppn ? std::min(uangTersimpan(r, "arkond_ppn") * 100, tagihan) : 0;
            long long dibayar = jenis == "71" ? bf * 100 : 0;
            // Leaves out the payment named by kecuali, so that a payment being edited does not use
            // up its own balance. With blank text there, the payments of the contract that have an
            // id all count.
            for (const bj::value &b : bayar)
                if (teks(b.get_object(), "arkon_id") == arkonId && teks(b.get_object(), "cinv_byr_id") != kecuali)
                    dibayar = std::min(dibayar + senTermin(b.get_object(), id), kBatasUang * 100);
            const long long saldo = tagihan - dibayar;
            const QDate tempo = QDate::fromString(QString::fromStdString(teks(r, "arkond_tgl")), Qt::ISODate);
            // A term is late from the day after its due date and only while something is still
            // open, so one due today gives 0. The count stops at 3650 days, which also keeps the
            // fine within bounds.
            const long long telat =
                saldo > 0 && tempo.isValid() && tempo < hariIni ? std::min<long long>(tempo.daysTo(hariIni), 3650) : 0;
            std::string nama = teks(r, "link_nama");
            // The fine is the balance divided by 1000, times the days late, in sen. A balance of
            // 1,000,000.00 is 100,000,000 sen, so 100,000 a day; ten days make 1,000,000 sen,
            // shown as 10,000.00. Dividing first keeps the product small and drops what is below
            // one sen a day.
            termin.push_back(
                bj::object{{"arkond_id", id},
                           {"termin", teks(r, "arkond_termin")},
                           {"link_nama", nama},
                           {"link_acuan", acuanBiaya(jenis)},
                           {"keterangan", nama + " " + teks(k, "prj_nm") + " " + teks(k, "sprop_blok")},
                           {"tgl_jth_tempo", tempo.isValid() ? teks(r, "arkond_tgl") + " 00:00:00" : std::string()},
                           {"arkond_nom", teksSen(tagihan - pajak)},
                           {"ppn", teksSen(pajak)},
                           {"terbayar", teksSen(dibayar)},
                           {"saldo", teksSen(saldo)},
                           {"terlambat", std::to_string(telat)},
                           {"denda", teksSen(denda && telat > 0 ? saldo / 1000 * telat : 0)},
                           {"cinv_id", "9" + id}});
        }
    return bj::object{{"arkon_id", arkonId},
                      {"arkon_no", teks(k, "arkon_no")},
                      {"cus_nm", teks(k, "cus_nm")},
                      {"ppn_persen", ppn ? teks(k, "arkon_ppn_persen") : std::string("0")},
                      {"is_aktif_denda", denda ? "1" : "0"},
                      {"termin", std::move(termin)}};
}

// A payment as get_all lists it: its own values with the date in place, the contract's
// customer and unit, the method's and the account's names, and its amounts as money texts.
bj::object pembayaranTerkini(const bj::object &b, const DataSandbox &data)
{
    bj::object o;
    // Allocations, lock reason, fines per term and the day offset are for internal use and are
    // held back here. Payment edit reads them from the stored payment and sends them in its own
    // form.
    for (const auto &kv : b)
        if (kv.key() != "termin" && kv.key() != "kunci" && kv.key() != "denda" && kv.key() != "hari")
            o[kv.key()] = kv.value();
    if (b.contains("hari"))
        o["cinv_byr_tgl"] = tanggalHari(b, "hari");
    // Stays empty if the contract is not found, and the payment is then listed with blank customer
    // and unit fields instead of being dropped.
    bj::object k;
    if (const std::optional<bj::object> kontrak = data.cariKontrak(teks(b, "arkon_id")))
        k = kontrakTerkini(*kontrak, data, false);
    o["arkon_no"] = teks(k, "arkon_no");
    o["cus_nm"] = teks(k, "cus_nm");
    o["no_unit"] = teks(k, "sprop_blok");
    // The unit's type and areas as the payment's join found them: a seed payment may carry its
    // own (a type renamed since, areas not filled in), else the contract's unit.
    for (const char *kunci : {"sprop_type", "sprop_luas_b", "sprop_luas_t"})
        o[kunci] = b.contains(kunci) ? teks(b, kunci) : teks(k, kunci);
    o["sprop_cluster"] = teks(k, "sprop_cluster");
    o["prj_nm"] = teks(k, "prj_nm");
    o["arkon_cr_byr"] = teks(k, "arkon_cr_byr");
    // The list has to stay in a variable, because the pointer found on the next line points into
    // it.
    const bj::array metode = metodeBayar();
    const bj::object *m = cariDi(metode, "cons_id", teks(b, "metode_byr_id"));
    o["metode_bayar"] = m ? teks(*m, "cons_nm") : std::string();
    const bj::object *r = cariDi(data.seed().rekening, "rek_id", teks(b, "rek_id"));
    o["cinv_byr_rek"] = r ? teks(*r, "rek_nomor") : std::string();
    o["bnk_nm"] = r ? teks(*r, "rek_nomor") + "*" + teks(*r, "bnk_nm") : std::string();
    // The amount shown is the sum of the allocations and not a stored total, so it follows the
    // terms when a payment is changed. The fine is stored in whole units, hence the times 100, and
    // is added only in the total.
    const long long pokok = senAlokasi(b), dendaSen = uangTersimpan(b, "cinv_byr_denda") * 100;
    o["cinv_byr_nom"] = teksSen(pokok);
    o["cinv_byr_denda"] = teksSen(dendaSen);
    o["total"] = teksSen(pokok + dendaSen);
    return o;
}

// The payment a create or update form describes, checked against the contract's arrears
// (leaving out the payment being updated, `lama`); nothing with the refusal in `galat`.
std::optional<bj::object> pembayaranDariForm(const Permintaan &p, const DataSandbox &data, const Sesi &s,
                                             const bj::object *lama, std::string &galat)
{
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    // On an update the contract comes from the stored payment and the one in the form is ignored,
    // so a payment cannot be moved to another contract.
    const std::string arkonId = lama ? teks(*lama, "arkon_id") : f("arkon_id");
    const std::optional<bj::object> kontrak = data.cariKontrak(arkonId);
    if (!kontrak) {
        galat = "Data kontrak tidak ditemukan";
        return std::nullopt;
    }
    // Only new payments ask for an open contract. An existing payment may still be corrected after
    // its contract has changed status or been replaced by another.
    if (!lama) {
        const std::string status = teks(*kontrak, "arkon_status");
        if (status != "0") {
            galat = "Kontrak sudah berstatus " + statusKontrak(status).first + ".";
            return std::nullopt;
        }
        // A contract without this key passes, and so does one holding "0". Any other value, blank
        // text included, is read as a contract that has been replaced.
        if (const bj::value *baru = kontrak->if_contains("new_arkon_id"); baru && teksDari(baru) != "0") {
            galat = "Kontrak sudah dialihkan ke kontrak lain.";
            return std::nullopt;
        }
    }
    if (!tanggalSah(f("cinv_byr_tgl"))) {
        galat = "Tanggal pembayaran tidak valid.";
        return std::nullopt;
    }
    bj::object o;
    // An update starts from the stored payment, so its number, method, account, project and user
    // stay whatever the form says. The checks on these fields are therefore needed for new
    // payments only.
    if (lama) {
        o = *lama;
    } else {
        if (f("cinv_byr_no").empty()) {
            galat = "Nomor bukti wajib diisi.";
            return std::nullopt;
        }
        const bj::array metode = metodeBayar();
        const bj::object *m = cariDi(metode, "cons_id", f("metode_byr_id"));
        if (!m) {
            galat = "Metode pembayaran tidak valid.";
            return std::nullopt;
        }
        if (!cariDi(data.seed().rekening, "rek_id", f("rek_id"))) {
            galat = "Rekening tidak ditemukan.";
            return std::nullopt;
        }
        if (teks(*m, "cons_kd") == "G" && f("cinv_byr_giro").empty()) {
            galat = "Nomor giro wajib diisi.";
            return std::nullopt;
        }
        // The project is taken from the completed contract, since it may come from the booking,
        // and not from the form. Lists filtered by project rely on it being the contract's own.
        o["prj_id"] = teks(kontrakTerkini(*kontrak, data, false), "prj_id");
        o["arkon_id"] = arkonId;
        o["cinv_byr_no"] = f("cinv_byr_no");
        o["metode_byr_id"] = f("metode_byr_id");
        o["rek_id"] = f("rek_id");
        o["usr_nm"] = s.uname;
    }
    const std::optional<bj::array> baris = daftarForm(p.fieldAtau("termin"));
    if (!baris) {
        galat = "Rincian termin pembayaran tidak valid.";
        return std::nullopt;
    }
    // The arrears are worked out again on the server, without the payment being updated, so the
    // balance sent earlier to the client is not relied on. Kept in a variable because the term
    // pointers below point into it.
    const bj::object tagihan = tagihanKontrak(*kontrak, data, lama ? teks(*lama, "cinv_byr_id") : std::string());
    const bj::array &termin = tagihan.at("termin").as_array();
    bj::array alokasi;
    long long total = 0;
    for (const bj::value &v : *baris) {
        const bj::object &r = v.get_object();
        const std::string id = teks(r, "arkond_id");
        const bj::object *t = cariDi(termin, "arkond_id", id);
        const std::optional<long long> nominal = senTeks(teks(r, "nom_bayar"));
        // Refuses a term that is not in the contract's schedule, an amount that cannot be read,
        // and a term that already has an allocation in this payment. The last keeps two lines from
        // each passing the balance check while their sum goes over it.
        if (!t || !nominal || cariDi(alokasi, "arkond_id", id)) {
            galat = "Rincian termin pembayaran tidak valid.";
            return std::nullopt;
        }
        // A line with amount 0 is dropped, so a client may send the whole schedule with zeros for
        // the terms not paid. If all lines are zero, nothing is left and the payment is refused
        // below.
        if (*nominal == 0)
            continue;
        // Both sides are in sen, so decimals compare exactly: with a balance of 1,500.50, which is
        // 150,050 sen, an amount of 1,500.51 is refused.
        if (*nominal > senTeks(teks(*t, "saldo")).value_or(0)) {
            galat = "Nominal pembayaran melebihi sisa tagihan " + teks(*t, "link_nama") + ".";
            return std::nullopt;
        }
        total = std::min(total + *nominal, kBatasUang * 100); // both at most the bound: no overflow
        alokasi.push_back(bj::object{{"arkond_id", id}, {"nom_bayar", teksSen(*nominal)}});
    }
    if (alokasi.empty()) {
        galat = "Pilih termin yang dibayar.";
        return std::nullopt;
    }
    // The total in the form has to equal the sum of the kept lines to the sen. A total that cannot
    // be read holds no value, is unequal to any sum and is refused as well.
    if (senTeks(f("cinv_byr_nom")) != total) {
        galat = "Total pembayaran tidak sesuai rincian termin.";
        return std::nullopt;
    }
    // These fields are replaced on an update too, so one that the form leaves blank clears what
    // was stored. The allocations are replaced as a whole and not merged with the earlier ones.
    o["cinv_byr_tgl"] = f("cinv_byr_tgl");
    o["cinv_byr_ket"] = f("cinv_byr_ket");
    o["cinv_byr_giro"] = f("cinv_byr_giro");
    o["kui_no"] = f("kui_no");
    o["termin"] = std::move(alokasi);
    return o;
}

void pasangPembayaran(std::map<std::string, Lookup> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();
    const std::string dasar = "Pembayaran_konsumen/";

    l[dasar + "get_all"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::string prj = f("prj_id"), nomor = f("cinv_byr_no"), kuitansi = f("kui_no"), konsumen = f("cus_nm"),
                          cara = f("arkon_cr_byr"), metode = f("metode_byr_id"), blok = f("sprop_blok");
        const bool periode = f("is_periode") == "1";
        const std::string awal = f("tanggal_awal"), akhir = f("tanggal_akhir");
        bj::array hasil;
        for (const bj::value &v : data.pembayaran()) {
            // Completed before filtering, since the customer, unit and payment way belong to the
            // contract and are not expected on the stored payment.
            bj::object o = pembayaranTerkini(v.get_object(), data);
            if ((!prj.empty() && prj != teks(o, "prj_id")) || (!cara.empty() && cara != teks(o, "arkon_cr_byr")) ||
                (!metode.empty() && metode != teks(o, "metode_byr_id")))
                continue;
            if (!memuat(nomor, teks(o, "cinv_byr_no")) || !memuat(kuitansi, teks(o, "kui_no")) ||
                !memuat(konsumen, teks(o, "cus_nm")) || !sama(blok, teks(o, "no_unit")))
                continue;
            const std::string tanggal = teks(o, "cinv_byr_tgl").substr(0, 10);
            if (periode && (!tanggalSah(tanggal) || tanggal < awal || tanggal > akhir))
                continue;
            hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l[dasar + "get_tunggakkan"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> k = data.cariKontrak(rapikan(p.fieldAtau("arkon_id")));
        if (!k)
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", tagihanKontrak(*k, data, "")}});
    };
    l[dasar + "create"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        // The wait comes before the lock is taken, so a delayed save does not hold up other
        // payment saves while it sleeps.
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        // The balance checked is the balance stored: one payment save at a time.
        const std::lock_guard simpan(data.kunciBayar);
        std::string galat;
        std::optional<bj::object> b = pembayaranDariForm(p, data, s, nullptr, galat);
        if (!b)
            return tolak(res, 200, galat);
        // A test switch: the payment is stored without its receipt number although the form sent
        // one and the answer reports success. Only create does this; an update keeps the number
        // sent.
        if (data.buangKuitansi.load())
            (*b)["kui_no"] = "";
        const std::string nomor = teks(*b, "cinv_byr_no");
        std::string id;
        galat = data.tambahPembayaran(std::move(*b), id);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data pembayaran berhasil disimpan"},
                             {"cinv_byr_id", id},
                             {"cinv_byr_no", nomor}});
    };
    l[dasar + "edit"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> b = data.cariPembayaran(rapikan(p.fieldAtau("cinv_byr_id")));
        if (!b)
            return tolak(res, 200, "Data pembayaran tidak ditemukan");
        bj::object o = pembayaranTerkini(*b, data);
        const std::optional<bj::object> k = data.cariKontrak(teks(*b, "arkon_id"));
        // The payment itself is left out of the arrears, so each balance shows the most that it
        // may be changed to, the same figure that update checks against. If the contract is gone,
        // the list of terms is empty.
        const bj::object tagihan = k ? tagihanKontrak(*k, data, teks(*b, "cinv_byr_id")) : bj::object();
        o["ppn_persen"] = teks(tagihan, "ppn_persen").empty() ? std::string("0") : teks(tagihan, "ppn_persen");
        o["pph_id"] = "0";
        o["pph_persen"] = "0";
        o["cinv_byr_lain"] = "0.00";
        o["cinv_nom_adm"] = "0.00";
        o["cinv_nom_ppn"] = "0.00";
        o["cinv_byr_pph"] = "0.00";
        const bj::value *denda = b->if_contains("denda");
        bj::array baris;
        if (const bj::value *t = tagihan.if_contains("termin"); t && t->is_array())
            for (const bj::value &v : t->get_array()) {
                bj::object r = v.get_object();
                const std::string id = teks(r, "arkond_id");
                // Fines collected by this payment are kept in an object whose keys are the term
                // ids. A payment without such an object, or a term not in it, shows a fine of 0.
                const std::string dendaTermin =
                    denda && denda->is_object() ? teks(denda->get_object(), id) : std::string();
                const long long dendaSen = senTeks(dendaTermin).value_or(0);
                // All terms of the schedule are listed; those this payment did not touch show
                // 0.00. The fine that tagihanKontrak worked out is replaced by the one this
                // payment collected, so the form shows what was paid and not what is due today.
                r["nom_bayar"] = teksSen(senTermin(*b, id));
                r["ppn_bayar"] = "0.00";
                r["nom_lain_bayar"] = "0.00";
                r["denda"] = teksSen(dendaSen);
                r["is_collect_denda"] = dendaSen > 0 ? "1" : "0";
                baris.push_back(std::move(r));
            }
        o["termin_edit"] = std::move(baris);
        // The lock is a text that gives the reason. Blank means the payment may be edited;
        // otherwise the client gets the reason here and the same text as the refusal when it tries
        // to update.
        const std::string kunci = teks(*b, "kunci");
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"data", std::move(o)},
                             {"editable", bj::object{{"allow_edit", kunci.empty()}, {"err_msg", kunci}}}});
    };
    l[dasar + "update"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        // Held until the handler returns, so the stored payment, the balance it is checked against
        // and the write all belong together. Taking it after the lookup would let another save
        // change or delete the payment in between.
        const std::lock_guard simpan(data.kunciBayar);
        const std::string id = rapikan(p.fieldAtau("cinv_byr_id"));
        const std::optional<bj::object> lama = data.cariPembayaran(id);
        if (!lama)
            return tolak(res, 200, "Data pembayaran tidak ditemukan");
        if (const std::string kunci = teks(*lama, "kunci"); !kunci.empty())
            return tolak(res, 200, kunci);
        std::string galat;
        const std::optional<bj::object> b = pembayaranDariForm(p, data, s, &*lama, galat);
        if (!b)
            return tolak(res, 200, galat);
        galat = data.ubahPembayaran(id, *b);
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data pembayaran berhasil diubah"},
                             {"cinv_byr_id", id},
                             {"cinv_byr_no", teks(*lama, "cinv_byr_no")}});
    };
    l[dasar + "delete"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // Shares the lock with create and update, so a payment cannot disappear while one of them
        // is working out a balance from it.
        const std::lock_guard simpan(data.kunciBayar);
        const std::string id = rapikan(p.fieldAtau("cinv_byr_id"));
        if (!data.cariPembayaran(id))
            return tolak(res, 200, "Data pembayaran tidak ditemukan");
        // A reason has to be sent, but it is only checked for being there and is not handed on to
        // hapusPembayaran.
        if (rapikan(p.fieldAtau("alasan")).empty())
            return tolak(res, 200, "Alasan penghapusan wajib diisi.");
        if (const std::string galat = data.hapusPembayaran(id); !galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data pembayaran berhasil dihapus"}});
    };
    l["Ctrl_11800_list/list_metode_bayar"] = [](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "daftarMetodeBayar", metodeBayar());
    };
    l["Ctrl_11800_list/list_rekening"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // Only the project narrows the list; an account without projects serves every one.
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        for (const bj::value &v : seed.rekening) {
            bj::object o = v.get_object();
            const bj::value *proyek = o.if_contains("proyek");
            const bool cocok = prj.empty() || !proyek || !proyek->is_array() || proyek->get_array().empty() ||
                               std::any_of(proyek->get_array().begin(), proyek->get_array().end(),
                                           [&prj](const bj::value &x) { return teksDari(&x) == prj; });
            // The match is worked out before this line because the pointer to the project list
            // points into the object and is no longer valid once the key is gone. The object is a
            // copy, so the seed keeps its list.
            o.erase("proyek");
            if (cocok)
                hasil.push_back(std::move(o));
        }
        jawabDaftar(res, "daftarrekening", std::move(hasil));
    };
    l["Ctrl_global/p_load_nobkt_Byr"] = [&seed, &data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string kode = hurufBesar(rapikan(p.fieldAtau("kode")));
        // Only two kinds of voucher exist here: "KM" for cash accounts and "BM" for the others, as
        // the account check below enforces.
        if (kode != "KM" && kode != "BM")
            return tolak(res, 200, "Kode bukti tidak valid.");
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const bj::object *proyek = cariDi(seed.proyek, "prj_id", prj);
        if (!proyek)
            return tolak(res, 200, "Proyek tidak ditemukan");
        // The account is optional. When it is sent, its kind has to fit the voucher code in both
        // directions: a cash account with "BM" is refused, and so is a bank account with "KM".
        // Either the status "K" or the name "KAS" makes it a cash account.
        if (const std::string rek = rapikan(p.fieldAtau("rekid")); !rek.empty()) {
            const bj::object *r = cariDi(seed.rekening, "rek_id", rek);
            if (!r)
                return tolak(res, 200, "Rekening tidak ditemukan.");
            const bool kas = teks(*r, "bnk_stat") == "K" || hurufBesar(teks(*r, "bnk_nm")) == "KAS";
            if (kas != (kode == "KM"))
                return tolak(res, 200, "Kode bukti tidak sesuai dengan rekening.");
        }
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("tgltrans"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"data", data.nomorBayarBaru(prj, kode, teks(*proyek, "prj_kd"), tanggal)}});
    };
}

// Builds the table from path to handler. The map holds one handler for a path, so a later
// assignment replaces an earlier one; the order of the calls at the end matters where a module
// wraps a handler that must already be there, as pasangUnit does with the unit picker.
std::map<std::string, Lookup> daftarLookup(DataSandbox &data)
{
    const Seed &seed = data.seed();
    std::map<std::string, Lookup> l;

    l["Ctrl_11800_list/list_proyek"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        const bool semua = rapikan(p.fieldAtau("isGeneral")) == "1";
        bj::array proyek = proyekAkses(data, s, semua);
        // A project with a picture points at this server, whatever port it listens on.
        for (bj::value &v : proyek) {
            // The list is a copy made for this answer, so adding the address changes nothing that
            // is stored. It is added only when the project has a picture and the request carries a
            // Host header, as there is nothing to build it from otherwise.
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
        // Without a project each payment way goes out with all its settings. With one, the
        // settings are cut down to that project, and a way that has none there is left out, so the
        // client sees only ways it can use.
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
    // The marketers as saved in this run (the marketing master page's table), one row per project.
    l["Ctrl_11800_list/list_marketing"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nama = rapikan(p.fieldAtau("nama")),
                          grup = rapikan(p.fieldAtau("group")), alamat = rapikan(p.fieldAtau("alamat"));
        jawabDaftar(res, "daftarMarketing", saring(marketingPerProyek(data), [&](const bj::object &o) {
                        return (prj.empty() || teks(o, "prj_id") == prj) && memuat(nama, teks(o, "kry_nm")) &&
                               sama(grup, teks(o, "kry_group")) && memuat(alamat, teks(o, "kry_alm"));
                    }));
    };
    l["Ctrl_11800_list/list_customer"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id")), nama = rapikan(p.fieldAtau("nama")),
                          alamat = rapikan(p.fieldAtau("alamat"));
        // The customers master's table, so that a customer saved there is offered here.
        jawabDaftar(res, "daftarcustomer", saring(daftarKonsumen(data), [&](const bj::object &o) {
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
        // Offers only units whose state is "0". The state comes from DataSandbox and not from the
        // unit's own row, so it can follow what was saved in the run. The type filter takes either
        // the type's id or its name.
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
                        // The unit's tags are one text with commas. Putting a comma at both ends
                        // of the list and of the tag looked for makes it match whole entries only:
                        // looking for 3 in "13,4" finds nothing, while in "3,13" it finds the
                        // first.
                        if (!tag.empty() && ("," + teks(o, "tag") + ",").find("," + tag + ",") == std::string::npos)
                            return false;
                        return true;
                    }));
    };
    l["Ctrl_20302_marketing/listMarkGroup"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        jawabDaftar(res, "list_data", saring(seed.grupMarketing, [&](const bj::object &o) {
                        const std::string id = teks(o, "prj_id");
                        // A group with project "0" belongs to all projects and is shown for any of
                        // them. Asking for project "0", or for none, shows all groups.
                        return prj.empty() || prj == "0" || id == "0" || id == prj;
                    }));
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
        // A seed booking whose detail Kavera refuses (it is listed, but its detail cannot be read).
        if (const std::string pesan = teks(*b, "_tolak_detail"); !pesan.empty())
            return tolak(res, 200, pesan);
        // The document list is worked out for each read when the function for it is set, and it
        // then replaces the one stored with the booking. Otherwise the stored list is sent.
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
            // Works on a copy, so the stored receipt keeps its offset and gives the right date
            // again on another day.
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
        // The same sum that the saving of a receipt checks against, so the balance shown here is
        // the most that a further receipt may bring in.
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
        // The reservation money without VAT, rounded to two decimals: 1,110,000 at 11 percent is
        // divided by 1.11 and gives "1000000.00". A blank VAT rate counts as 0 and leaves the
        // amount unchanged.
        char dpp[32];
        std::snprintf(dpp, sizeof dpp, "%.2f",
                      std::round(static_cast<double>(reservasi) / (ppn / 100 + 1) * 100) / 100);
        d["nom_dpp_reserve"] = std::string(dpp);
        d["book_terbayar_nom"] = std::to_string(diterima);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", std::move(d)}});
    };
    pasangSimpanBooking(l, data);
    pasangKontrak(l, data);
    pasangPembatalan(l, data);
    pasangPembayaran(l, data);
    // kontrakTerkini is local to this source file, so it is passed in as a function. The mortgage
    // handlers thereby see contracts in the same completed form as the contract endpoints.
    pasangKpr(l, data, [&data](const bj::object &k, bool lengkap) { return kontrakTerkini(k, data, lengkap); });
    pasangTitipan(l, data);
    // Units and construction progress (wraps the sales form's unit picker).
    pasangUnit(l, data);
    // The reports read the unit stock.
    pasangLaporan(l, data);
    pasangBookingFee(l, data);
    pasangLegal(l, data);
    // The master tables; serves the unit form's pick-lists and the income-tax list too.
    pasangMaster(l, data);
    pasangMasterMarketing(l, data);
    pasangMasterKonsumen(l, data);
    pasangMasterPekerjaan(l, data);
    pasangMasterProyek(l, data);
    pasangMasterRab(l, data);
    pasangMasterSupplier(l, data); // Karyawan/getAll and Karyawan/get too: the one employee table
    return l;
}

} // namespace

// Registers the picture, login and general routes. The general pattern would match the login path
// too, so login is registered ahead of it; login also needs its own route because it is the one
// call that cannot bring a session yet.
void pasangKavera(Pelayan &pelayan, DataSandbox &data)
{
    // Project pictures, as Kavera's web server gives them: a plain GET, no session needed.
    pelayan.rute("GET", "/assets/images/([A-Za-z0-9._-]+)", [&data](const Permintaan &p, httplib::Response &res) {
        // A unit type's picture saved in this run, else a seed picture.
        if (std::optional<std::string> gambar = gambarMaster(data, p.cocok.at(0))) {
            res.status = 200;
            // The type is told from the ending alone: a name ending in ".jpg" with something
            // before it is sent as JPEG, anything else as PNG.
            const bool jpeg =
                p.cocok.at(0).size() > 4 && p.cocok.at(0).compare(p.cocok.at(0).size() - 4, 4, ".jpg") == 0;
            res.set_content(*gambar, jpeg ? "image/jpeg" : "image/png");
            return;
        }
        // Seed pictures are looked up by their exact name in the seed's table and not on disk. A
        // name that is not there gives a plain text 404.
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
    // The handler table is built once, at registration, and kept inside this route's function.
    // Handlers read the current state through data at each call, so saves show up without building
    // it again.
    pelayan.rute("", "/api/(.+)", [&data, lookup = daftarLookup(data)](const Permintaan &p, httplib::Response &res) {
        const auto it = lookup.find(p.cocok.at(0));
        if (it == lookup.end())
            return tolak(res, 404, "Halaman tidak ditemukan");
        // The form is noted before the session is checked and before any refusal, so requests that
        // fail are recorded as well. Only a path without a handler goes unrecorded, as it has
        // already been answered with 404.
        bj::array isian;
        // The approval password is noted only as its MD5, as the officials' table keeps it.
        for (const auto &[k, v] : p.form)
            isian.push_back(bj::array{bj::string(k), bj::string(k == "pjbt_pwd" ? "md5:" + md5Hex(v) : v)});
        // An uploaded file is noted by its file name with "@" in front, which tells it apart from
        // an ordinary field; its content is not recorded.
        for (const BerkasKiriman &b : p.berkas)
            isian.push_back(bj::array{bj::string(b.nama), bj::string("@" + b.namaFile)});
        data.catatKiriman(p.cocok.at(0), std::move(isian));
        // sesiKavera is given the response, so when it yields no session the answer is its
        // business and this route just returns without touching the response.
        const std::optional<Sesi> s = sesiKavera(p, res, data);
        if (!s)
            return;
        // A refusal prepared for this path is sent instead of running the handler, so a save that
        // is turned down this way stores nothing. The form's fields are passed as a lookup so that
        // the refusal can depend on them. It comes after the session check.
        if (std::optional<std::string> pesan =
                data.ambilTolakJalur(p.cocok.at(0), [&p](std::string_view nama) { return p.field(nama); }))
            return tolak(res, 200, *pesan);
        it->second(p, res, *s);
        // /_sandbox/tunda holds the reads of the day's receipts recap and the three report reads
        // too: each answers with the lists as they were when it came.
        static const std::string_view ditahan[] = {"Terima_booking_fee/getAll",
                                                   "Pembayaran_konsumen/get_all",
                                                   "Pembayaran_titipan_konsumen/getAll",
                                                   "Booking/getAll",
                                                   "Kontrak/getAll",
                                                   "Monitoring_sasaran_akad/get_all",
                                                   "History_penjualan/get_rekap",
                                                   "History_penjualan/get_detail"};
        // The wait comes after the handler has filled the response, unlike in the save handlers,
        // which wait before they check and store. A list read held here can therefore arrive at
        // the client with older data than a later request got.
        if (const int ms = data.tundaSimpanMs.load();
            ms > 0 && std::find(std::begin(ditahan), std::end(ditahan), p.cocok.at(0)) != std::end(ditahan))
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
}

} // namespace lotwise::sandbox
