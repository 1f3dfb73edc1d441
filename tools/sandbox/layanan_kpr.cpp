// The mortgage side of Kavera: the mortgage (KPR) file of every live KPR booking with its bank's
// stages, the approval results, the banks, the units of the signing views, the saves of a file's
// steps and of a signing, and the contract update that gives a contract its bank.
#include "layanan_kpr.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

// A missing key and an empty text both come back as "", so callers cannot tell them apart and
// compare against "" or a literal such as "0".
std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// The list is returned as a copy, so callers may move it or change it without touching the seed or
// the contract it came from. A missing key or a value of another type counts as an empty list.
bj::array daftarDi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : bj::array();
}

// Kavera refuses an empty result with a message rather than an empty list.
void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris)
{
    // A filter that matches nothing also ends here, so a view with no rows is answered as a
    // refusal passed with 200, not as an error code.
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {kunci, std::move(baris)}});
}

// Holds up the thread that serves the request for the set number of milliseconds. The save
// handlers call it before they check anything, so a refused post waits as long as an accepted one.
// Zero or less means no wait.
void tunda(const DataSandbox &data)
{
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Only the first ten characters are read, so "2024-03-05 10:15:00" gives 5 March 2024. Shorter or
// malformed text gives an invalid QDate, which callers have to test with isValid() before counting
// days.
QDate tanggal(const std::string &t)
{
    if (t.size() < 10)
        return QDate();
    return QDate::fromString(QString::fromStdString(t.substr(0, 10)), Qt::ISODate);
}

// An invalid date turns into an empty string, since that is what QDate::toString returns for one.
std::string iso(const QDate &d)
{
    return d.toString(Qt::ISODate).toStdString();
}

// A seed date: days from today.
std::string hariKe(const bj::value *hari)
{
    // An offset that is missing or not stored as a signed integer gives an empty date rather than
    // today.
    if (!hari || !hari->is_int64())
        return std::string();
    // The offset is signed: -3 is three days ago and 0 is today. It is worked out at every call,
    // so seed dates move along with the clock.
    return iso(QDate::currentDate().addDays(hari->get_int64()));
}

// A booking's date: its own, or the seed's "hari" offset.
std::string tanggalBooking(const bj::object &b)
{
    // A date stored on the booking wins over the offset. With neither of them the result is empty.
    const std::string t = teks(b, "book_tgl");
    return t.empty() ? hariKe(b.if_contains("hari")) : t;
}

// Two values the same: the same text, or the same number ("0" and "0.00").
bool samaNilai(const std::string &a, const std::string &b)
{
    if (a == b)
        return true;
    // Without this test strtod would read "" as 0 and stop at its terminator, making an empty
    // value equal to "0".
    if (a.empty() || b.empty())
        return false;
    char *ujungA = nullptr;
    char *ujungB = nullptr;
    const double x = std::strtod(a.c_str(), &ujungA);
    const double y = std::strtod(b.c_str(), &ujungB);
    // Both texts must be used up to the end to count as numbers. "2024-01-01" stops at its first
    // dash, so dates and other plain text are the same only when they match exactly.
    return *ujungA == '\0' && *ujungB == '\0' && x == y;
}

// A JSON list of objects from a form field; nothing for anything else.
std::optional<bj::array> daftarForm(const std::string &teksField)
{
    boost::system::error_code ec;
    bj::value v = bj::parse(teksField, ec);
    // Empty text is a parse error too, so a field that was not posted ends up here when the caller
    // passes it on as "".
    if (ec || !v.is_array())
        return std::nullopt;
    // One element of another type refuses the whole list. Callers rely on this and call
    // get_object() on the elements without checking them again.
    for (const bj::value &e : v.get_array())
        if (!e.is_object())
            return std::nullopt;
    return std::move(v.get_array());
}

// These two stages are still listed with what was saved for them, but itemsBerkas gives them no
// days or lateness and does not let them move the reference date.
bool tersembunyi(const std::string &id)
{
    return id == "5" || id == "6";
}

// ---- The seed's mortgage side

const bj::object &bagian(const Seed &seed, std::string_view kunci)
{
    // The function returns a reference, so the fallback has to outlive the call; a local object
    // would leave the caller with a dangling reference.
    static const bj::object kosong;
    const bj::value *v = seed.prosesKpr.if_contains(kunci);
    return v && v->is_object() ? v->get_object() : kosong;
}

// The pointer leads into the seed itself, so it is valid only as long as the seed is. Null means
// that the bank is not in the list, and the first match wins if an id occurs twice.
const bj::object *bankDi(const Seed &seed, const std::string &id)
{
    const bj::value *v = seed.prosesKpr.if_contains("bank");
    if (!v || !v->is_array())
        return nullptr;
    for (const bj::value &b : v->get_array())
        if (b.is_object() && teks(b.get_object(), "bnk_id") == id)
            return &b.get_object();
    return nullptr;
}

// Looks up the seed's progress for a booking. Null is an ordinary result here: bookings saved
// later need not have an entry, and callers then go on without seed progress.
const bj::object *seedBerkas(const Seed &seed, const std::string &bookId)
{
    const bj::value *v = seed.prosesKpr.if_contains("berkas");
    if (!v || !v->is_array())
        return nullptr;
    for (const bj::value &b : v->get_array())
        if (b.is_object() && teks(b.get_object(), "book_id") == bookId)
            return &b.get_object();
    return nullptr;
}

// An id that is not in the result list shows as "-", so a stage with an unknown result still gets
// a readable name.
std::string namaHasil(const Seed &seed, const std::string &id)
{
    const bj::value *v = seed.prosesKpr.if_contains("status_approve");
    if (v && v->is_array())
        for (const bj::value &s : v->get_array())
            if (s.is_object() && teks(s.get_object(), "status_id") == id)
                return teks(s.get_object(), "status_nm");
    return "-";
}

// ---- Mortgage files

// The mortgage file of one live KPR booking: the booking, its standing contract as served (when
// it has one), and the bank.
struct Berkas {
    bj::object booking;
    // Stays empty while the booking has no standing contract. barisBerkas then sends "0" as the
    // contract id, and the save of the steps accepts that "0" back.
    std::optional<bj::object> kontrak;
    // "0" stands for no bank throughout this code and is compared as text, so an empty string must
    // not be stored here in its place.
    std::string bnkId = "0";
    std::string bnkNm = "-";
    // The bank whose stages the file holds: its own bank, or, for a file whose bank was never
    // written on the booking or contract, the bank its steps were started with (seed
    // "tahap_bank"), so that a file can be under way, even late, without a bank.
    std::string tahapBank = "0";
};

// A contract stands unless its status is "1" or it names a successor in new_arkon_id. An empty or
// missing successor and "0" both mean none, and a missing status counts as standing.
bool kontrakBerdiri(const bj::object &k)
{
    const std::string baru = teks(k, "new_arkon_id");
    return teks(k, "arkon_status") != "1" && (baru.empty() || baru == "0");
}

// Every live KPR booking (not cancelled), the seed's and those saved since, in that order.
std::vector<Berkas> daftarBerkas(const DataSandbox &data, const KontrakTersaji &tersaji)
{
    const Seed &seed = data.seed();
    const bj::array kontrak = data.kontrak();
    std::vector<Berkas> hasil;
    for (const bj::value &v : data.booking()) {
        const bj::object &b = v.get_object();
        // Code "42" is the payment method that marks a KPR booking; the signing view uses the same
        // code to leave these bookings out. Only a cancel flag of exactly "1" drops a booking
        // here.
        if (teks(b, "cr_byr") != "42" || teks(b, "book_cancel") == "1")
            continue;
        Berkas f;
        f.booking = b;
        const std::string bookId = teks(b, "book_id");
        // The loop does not stop at the first match, so if a booking had two standing contracts
        // the later one in the list would be used.
        for (const bj::value &kv : kontrak)
            if (teks(kv.get_object(), "book_id") == bookId && kontrakBerdiri(kv.get_object()))
                f.kontrak = tersaji(kv.get_object(), false);
        // Once there is a contract, its bank alone counts. A contract without a bank leaves "0",
        // even if the seed's file names a bank for the booking.
        if (f.kontrak) {
            const std::string id = teks(*f.kontrak, "bnk_id");
            if (!id.empty() && id != "0") {
                f.bnkId = id;
                f.bnkNm = teks(*f.kontrak, "bnk_nm");
            }
        } else if (const bj::object *s = seedBerkas(seed, bookId)) {
            // The bank a buyer applied to before the contract was made.
            const std::string id = teks(*s, "bnk_id");
            // A bank id from the seed is taken only if the bank list knows it, so the id and the
            // name are set together or not at all.
            if (const bj::object *bank = id.empty() ? nullptr : bankDi(seed, id)) {
                f.bnkId = id;
                f.bnkNm = teks(*bank, "bnk_nm");
            }
        }
        f.tahapBank = f.bnkId;
        // The starting bank is used only while the file has no bank of its own. For example,
        // bnk_id "0" with tahap_bank "7" lists the stages of bank 7 but still shows the file as
        // having no bank.
        if (const bj::object *s = seedBerkas(seed, bookId); s && f.bnkId == "0" && !teks(*s, "tahap_bank").empty())
            f.tahapBank = teks(*s, "tahap_bank");
        hasil.push_back(std::move(f));
    }
    return hasil;
}

// The file's steps as Kavera lists them: the stages of its bank in the bank's order, each with
// what was saved (or the seed's progress), and the reference date, days elapsed and lateness
// worked out along the stages in pkp_urut order. A file without a bank holds one empty row (the
// join finds no stage); a bank without stages none.
bj::array itemsBerkas(const DataSandbox &data, const Berkas &f, std::string &updateTerakhir)
{
    const Seed &seed = data.seed();
    const bj::object &semuaTahap = bagian(seed, "tahap");
    const bj::value *templat = semuaTahap.if_contains(f.tahapBank);
    const std::string bookId = teks(f.booking, "book_id");
    // Filled in before the early returns, so a file without stages still reports the time of its
    // last save.
    updateTerakhir = data.updateKpr(bookId);
    // Two cases meet here: a bank without a stage list returns no rows at all, while a file
    // without a bank gets the single row of nulls built below.
    if (f.tahapBank == "0" || !templat || !templat->is_array()) {
        if (f.tahapBank != "0")
            return bj::array();
        bj::object kosong;
        for (const char *k :
             {"pkp_id", "pkp_nm", "pkp_urut", "pkp_no", "pkp_hr", "pkpd_chek", "pkp_stat", "pkpd_tgl", "pkpd_ket",
              "pkp_ket", "pkp_hsl", "pkp_hsl_nm", "tgl_real_proses_1", "selisih_hr", "is_telat", "pkp_late_hr"})
            kosong[k] = nullptr;
        return bj::array{std::move(kosong)};
    }

    // Saved steps replace the seed's progress as a whole. After the first save the seed is not
    // consulted for this booking, and a stage missing from the saved steps shows as not done.
    const std::optional<bj::object> tersimpan = data.langkahKpr(bookId);
    const bj::object *awal = tersimpan ? nullptr : seedBerkas(seed, bookId);
    std::map<std::string, bj::object> dariSeed;
    std::string terakhirSeed;
    if (awal)
        for (const bj::value &l : daftarDi(*awal, "langkah")) {
            const bj::object &o = l.get_object();
            const std::string id = teks(o, "pkp_id");
            const std::string tgl = hariKe(o.if_contains("hari"));
            std::string ket = teks(o, "ket");
            // A seed step without a result of its own is given result "3".
            const std::string hsl = teks(o, "hsl").empty() ? "3" : teks(o, "hsl");
            // Steps from the seed take the same keys as those langkahDariForm stores, so the code
            // below can read either source in one way. A stage listed in the seed is by that fact
            // done.
            dariSeed[id] = bj::object{{"pkpd_chek", "1"},
                                      {"pkp_stat", "1"},
                                      {"pkpd_tgl", tgl},
                                      {"pkpd_ket", ket.empty() ? "-" : ket},
                                      {"pkp_ket", ket.empty() ? "-" : ket},
                                      {"pkp_hsl", hsl}};
            // ISO dates sort as text in calendar order, so a string comparison finds the latest
            // one. Stage "9" does not count towards the last update.
            if (id != "9" && tgl > terakhirSeed)
                terakhirSeed = tgl;
        }
    // Applies only when no save time is recorded. The seed knows just the day, so a fixed time is
    // added to give the same format as a real save.
    if (updateTerakhir.empty() && !terakhirSeed.empty())
        updateTerakhir = terakhirSeed + " 09:00:00";

    bj::array items;
    for (const bj::value &t : templat->get_array()) {
        const bj::object &s = t.get_object();
        const std::string id = teks(s, "pkp_id");
        bj::object o;
        o["pkp_id"] = id;
        o["pkp_nm"] = teks(s, "pkp_nm");
        o["pkp_urut"] = s.contains("pkp_urut") ? s.at("pkp_urut") : bj::value(nullptr);
        o["pkp_no"] = teks(s, "pkp_no");
        // A stage without a number of days gets 0, which the lateness check below takes as having
        // no target.
        o["pkp_hr"] = s.contains("pkp_hr") ? s.at("pkp_hr") : bj::value(0);
        const bj::object *isi = nullptr;
        // When steps were saved, a stage without an entry stays null here; the seed map is empty
        // in that case and is not tried.
        if (tersimpan) {
            if (const bj::value *x = tersimpan->if_contains(id); x && x->is_object())
                isi = &x->get_object();
        } else if (const auto it = dariSeed.find(id); it != dariSeed.end()) {
            isi = &it->second;
        }
        const auto ambil = [isi](const char *k) -> bj::value {
            if (!isi)
                return nullptr;
            const bj::value *v = isi->if_contains(k);
            return v ? *v : bj::value(nullptr);
        };
        // An untouched stage has "0" for its two flags, while its date, notes and result are null.
        o["pkpd_chek"] = isi ? ambil("pkpd_chek") : bj::value("0");
        // Anything other than "1" is brought down to "0", so the pass below has only two states to
        // deal with.
        o["pkp_stat"] = isi ? bj::value(teks(*isi, "pkp_stat") == "1" ? "1" : "0") : bj::value("0");
        o["pkpd_tgl"] = ambil("pkpd_tgl");
        o["pkpd_ket"] = ambil("pkpd_ket");
        o["pkp_ket"] = ambil("pkp_ket");
        const bj::value hsl = ambil("pkp_hsl");
        o["pkp_hsl"] = hsl;
        o["pkp_hsl_nm"] = hsl.is_null() ? bj::value(nullptr) : bj::value(namaHasil(seed, teks(o, "pkp_hsl")));
        items.push_back(std::move(o));
    }

    // Along the stages in pkp_urut order: each counted stage counts from the date of the last
    // counted stage done before it (the contract's or the booking's date for the first).
    std::vector<std::size_t> urut(items.size());
    // Positions are sorted instead of the rows, so the answer keeps the bank's own order while the
    // dates are worked out in pkp_urut order.
    for (std::size_t k = 0; k < urut.size(); ++k)
        urut[k] = k;
    const auto nomor = [&items](std::size_t k) { return std::atoll(teks(items[k].get_object(), "pkp_urut").c_str()); };
    // The stable sort keeps stages with the same number in the bank's order; a missing number
    // reads as 0 and comes first.
    std::stable_sort(urut.begin(), urut.end(), [&](std::size_t a, std::size_t b) { return nomor(a) < nomor(b); });
    // The contract's date is the starting point. The booking's date steps in when there is no
    // contract or its date cannot be read, and if both fail every count stays 0 until a finished
    // stage supplies a date.
    QDate acuan = tanggal(f.kontrak ? teks(*f.kontrak, "arkon_tgl") : std::string());
    if (!acuan.isValid())
        acuan = tanggal(tanggalBooking(f.booking));
    const QDate hariIni = QDate::currentDate();
    for (const std::size_t k : urut) {
        bj::object &o = items[k].get_object();
        const std::string id = teks(o, "pkp_id");
        const bool selesai = teks(o, "pkp_stat") == "1";
        const QDate tgl = tanggal(teks(o, "pkpd_tgl"));
        // These stages get neutral values and leave the loop before the reference date is touched,
        // so the next stage counts as if they were not there.
        if (tersembunyi(id) || id == "9") {
            o["tgl_real_proses_1"] = "";
            o["selisih_hr"] = 0;
            o["is_telat"] = "0";
            o["pkp_late_hr"] = 0;
            continue;
        }
        const long long target = std::atoll(teks(o, "pkp_hr").c_str());
        // A stage still open, or done without a readable date, is counted up to today, so its days
        // grow until it is finished.
        const QDate ujung = selesai && tgl.isValid() ? tgl : hariIni;
        // A stage dated before its reference counts as 0 days, not as a negative number.
        const long long selisih = acuan.isValid() ? std::max<long long>(0, acuan.daysTo(ujung)) : 0;
        o["tgl_real_proses_1"] = acuan.isValid() ? iso(acuan) : std::string();
        o["selisih_hr"] = selisih;
        // With a reference of 1 March, a target of 7 days and completion on 11 March, selisih is
        // 10, the stage is late and pkp_late_hr is 3. Exactly 7 days is still on time, and a
        // target of 0 is not flagged.
        o["is_telat"] = target > 0 && selisih > target ? "1" : "0";
        o["pkp_late_hr"] = std::max<long long>(0, selisih - target);
        // Only a finished stage with a date moves the reference. Stages after an open one
        // therefore go on counting from the last finished stage; in the example above the next one
        // starts from 11 March.
        if (selesai && tgl.isValid())
            acuan = tgl;
    }
    return items;
}

bj::object barisBerkas(const DataSandbox &data, const Berkas &f)
{
    const bj::object &b = f.booking;
    bj::object o;
    o["arkon_id"] = f.kontrak ? teks(*f.kontrak, "arkon_id") : "0";
    o["arkon_no"] = f.kontrak ? teks(*f.kontrak, "arkon_no") : "";
    o["arkon_tgl"] = f.kontrak ? teks(*f.kontrak, "arkon_tgl") : "";
    o["book_id"] = teks(b, "book_id");
    o["book_no"] = teks(b, "book_no");
    o["book_tgl"] = tanggalBooking(b);
    for (const char *k :
         {"prj_id", "prj_nm", "prop_id", "cus_id", "cus_nm", "mrk_nm", "sprop_blok", "sprop_cluster", "sprop_type"})
        o[k] = teks(b, k);
    o["bnk_id"] = f.bnkId;
    o["bnk_nm"] = f.bnkNm;
    o["isAkad"] = f.kontrak ? teks(*f.kontrak, "isAkad") : "0";
    std::string update;
    // This call has to come before pkp_last_update is set, because itemsBerkas fills `update`
    // along the way.
    bj::array items = itemsBerkas(data, f, update);
    o["pkp_last_update"] = update.empty() ? bj::value(nullptr) : bj::value(update);
    o["items"] = std::move(items);
    return o;
}

// The steps of one posted file, checked against its bank's stages, as they are stored; the
// refusal in `galat` otherwise.
std::optional<bj::object> langkahDariForm(const DataSandbox &data, const Berkas &f, const bj::object &kiriman,
                                          std::string &galat)
{
    // Every refusal sets `galat` before returning nothing, so the caller can pass that text
    // straight on to the client.
    const bj::value *items = kiriman.if_contains("items");
    if (!items || !items->is_array()) {
        galat = "Data proses KPR tidak valid.";
        return std::nullopt;
    }
    // The accepted ids come from tahapBank, the same bank itemsBerkas lists the stages of, so
    // whatever was served can be posted back. If the file has no stages, the set is empty and any
    // real id is refused.
    std::set<std::string> dikenal;
    if (const bj::value *t = bagian(data.seed(), "tahap").if_contains(f.tahapBank); t && t->is_array())
        for (const bj::value &s : t->get_array())
            dikenal.insert(teks(s.get_object(), "pkp_id"));
    bj::object langkah;
    for (const bj::value &v : items->get_array()) {
        if (!v.is_object()) {
            galat = "Data proses KPR tidak valid.";
            return std::nullopt;
        }
        const bj::object &o = v.get_object();
        const std::string id = rapikan(teks(o, "pkp_id"));
        // The empty row of a file without stages comes back as it went.
        if (id.empty() || id == "0")
            continue;
        if (!dikenal.count(id)) {
            galat = "Tahapan KPR tidak dikenali.";
            return std::nullopt;
        }
        const std::string stat = rapikan(teks(o, "pkp_stat"));
        const std::string tgl = rapikan(teks(o, "pkpd_tgl"));
        // A date is required only for a finished stage. For an open one the text is stored as it
        // was posted, or as null when empty.
        if (stat == "1" && !tanggal(tgl).isValid()) {
            galat = "Tanggal proses tidak valid.";
            return std::nullopt;
        }
        // Copies the value with its JSON type unchanged, and turns a missing key into null so that
        // stored steps have the same set of keys.
        const auto apaAdanya = [&o](const char *k) {
            const bj::value *x = o.if_contains(k);
            return x ? *x : bj::value(nullptr);
        };
        // Stored under the stage id, so if a post names a stage twice the later row replaces the
        // earlier one.
        langkah[id] = bj::object{{"pkpd_chek", apaAdanya("pkpd_chek")},
                                 {"pkp_stat", stat == "1" ? "1" : "0"},
                                 {"pkpd_tgl", tgl.empty() ? bj::value(nullptr) : bj::value(tgl)},
                                 {"pkpd_ket", apaAdanya("pkpd_ket")},
                                 {"pkp_ket", apaAdanya("pkp_ket")},
                                 {"pkp_hsl", apaAdanya("pkp_hsl")}};
    }
    return langkah;
}

// ---- The signing views

bj::object barisAkadKontrak(const DataSandbox &data, const bj::object &k)
{
    bj::object o;
    for (const char *kunci : {"arkon_id", "arkon_no", "arkon_tgl", "cus_id", "cus_nm", "prj_id", "prop_id", "mrk_nm"})
        o[kunci] = teks(k, kunci);
    o["type"] = teks(k, "sprop_type");
    o["sprop_Cluster"] = teks(k, "sprop_cluster");
    o["blok"] = teks(k, "sprop_blok");
    o["cr_bayar"] = teks(k, "cara_bayar");
    // atoll stops at the decimal point, so "350000000.00" becomes 350000000. A total that is
    // missing, zero or not a number reads as less than 1 and gives way to the contract's own
    // amount.
    long long harga = std::atoll(teks(k, "nom_jual_total_head").c_str());
    if (harga < 1)
        harga = std::atoll(teks(k, "arkon_nom").c_str());
    o["nom_jual"] = std::to_string(harga);
    std::string bayar = teks(k, "nom_total_terbayar");
    // The paid amount is looked up only when the contract lacks the key altogether. A key that is
    // present but empty is not looked up and becomes "0" below.
    if (!k.contains("nom_total_terbayar"))
        if (const std::optional<DanaPenjualan> d = data.danaPenjualan("K", teks(k, "arkon_id")))
            bayar = std::to_string(d->pokok());
    o["total_bayar"] = bayar.empty() ? "0" : bayar;
    for (const char *kunci : {"isAkad", "tgl_akad", "tgl_sp3k", "no_sp3k", "bnk_id", "rek_id"})
        o[kunci] = teks(k, kunci);
    return o;
}

// A unit booked for cash whose contract is not made yet: Kavera joins no contract, so it has no
// contract id and no price.
bj::object barisAkadBooking(const DataSandbox &data, const bj::object &b)
{
    bj::object o;
    o["arkon_id"] = "0";
    o["arkon_no"] = "";
    o["arkon_tgl"] = "";
    for (const char *kunci : {"cus_id", "cus_nm", "prj_id", "prop_id", "mrk_nm"})
        o[kunci] = teks(b, kunci);
    o["type"] = teks(b, "sprop_type");
    o["sprop_Cluster"] = teks(b, "sprop_cluster");
    o["blok"] = teks(b, "sprop_blok");
    o["cr_bayar"] = teks(b, "cara_bayar");
    o["nom_jual"] = "0";
    // Money paid before a contract exists is looked up under "B" with the booking id, where
    // barisAkadKontrak uses "K" with the contract id. No entry counts as 0.
    const std::optional<DanaPenjualan> d = data.danaPenjualan("B", teks(b, "book_id"));
    o["total_bayar"] = std::to_string(d ? d->pokok() : 0);
    o["isAkad"] = "0";
    // 1900-01-01 stands for no date; the save of a signing writes the same value when a signing is
    // taken back.
    o["tgl_akad"] = "1900-01-01";
    o["tgl_sp3k"] = "1900-01-01";
    o["no_sp3k"] = "";
    o["bnk_id"] = "0";
    o["rek_id"] = "0";
    return o;
}

// ---- The contract update

const std::pair<const char *, const char *> kDaftarUpdate[] = {{"arkon_termin_cicilan", "jadwal_pembayaran_cicilan"},
                                                               {"arkon_termin_titipan", "jadwal_pembayaran_titipan"},
                                                               {"arkon_item_hadiah", "list_hadiah"},
                                                               {"konsumen_berkas", "kelengkapan_dokumen_konsumen"},
                                                               {"arkon_item_diskon", "list_diskon"}};

// Pairs a contract date with the key that holds its day offset. When an update changes one of
// these dates, the offset's key goes into the `hapus` list given to ubahKontrak along with the new
// date.
const std::pair<const char *, const char *> kTanggalHari[] = {
    {"arkon_tgl", "hari"}, {"tgl_akad", "hari_akad"}, {"tgl_serahterima", "hari_serah"}, {"tgl_sp3k", "hari_sp3k"}};

// A posted list in the shape the contract keeps (Kontrak/getById), for the three lists whose rows
// the update carries whole.
bj::array barisTersimpan(const char *kunci, const bj::array &kiriman, const std::string &arkonId)
{
    bj::array hasil;
    // New instalment rows are numbered from the contract id: contract "12" starts at 1200, so its
    // rows become 1201, 1202 and so on in posted order.
    long long n = std::atoll(arkonId.c_str()) * 100;
    for (const bj::value &v : kiriman) {
        // Works on a copy of the posted row. The elements are known to be objects because
        // daftarForm has refused any list with something else in it.
        bj::object o = v.get_object();
        if (std::string_view(kunci) == "jadwal_pembayaran_cicilan") {
            o["arkond_id"] = std::to_string(++n);
        } else if (std::string_view(kunci) == "jadwal_pembayaran_titipan") {
            // These ids come with the posted row but are not part of the shape in which the
            // contract keeps it.
            for (const char *k : {"arkond5_id", "prj_id", "cus_id", "prop_id"})
                o.erase(k);
        } else {
            // This branch takes any key other than the two schedules; the one caller reaches it
            // with list_diskon only.
            o.erase("arkond6_id");
        }
        hasil.push_back(std::move(o));
    }
    return hasil;
}

} // namespace

// Adds the handlers to the route map. They hold `data` and its seed by reference, so the
// DataSandbox has to outlive the map, while kontrakTersaji is copied into the handlers that need
// it.
void pasangKpr(std::map<std::string, RuteKavera> &l, DataSandbox &data, KontrakTersaji kontrakTersaji)
{
    const Seed &seed = data.seed();

    l["Proses_kpr/getAll"] = [&data, kontrakTersaji](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        // The files are built anew for every request, so a step or contract saved a moment ago is
        // already in the answer. An empty prj_id returns all projects.
        for (const Berkas &f : daftarBerkas(data, kontrakTersaji))
            if (prj.empty() || teks(f.booking, "prj_id") == prj)
                hasil.push_back(barisBerkas(data, f));
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Proses_kpr/get_status_approve"] = [&seed](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "list_data", daftarDi(seed.prosesKpr, "status_approve"));
    };
    l["Proses_kpr/save_all"] = [&data, kontrakTersaji](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::optional<bj::array> kiriman = daftarForm(p.fieldAtau("item_proses_kpr"));
        if (!kiriman || kiriman->empty())
            return tolak(res, 200, "Data proses KPR tidak valid.");
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const std::vector<Berkas> semua = daftarBerkas(data, kontrakTersaji);
        // Steps are gathered here and written only after the whole post has passed its checks. If
        // the third file is refused, the first two are not saved either.
        std::vector<std::pair<std::string, bj::object>> simpan;
        for (const bj::value &v : *kiriman) {
            const bj::object &k = v.get_object();
            const std::string bookId = rapikan(teks(k, "book_id"));
            const std::string arkonId = rapikan(teks(k, "arkon_id"));
            // The booking id must match. An empty or "0" contract id matches any file of that
            // booking, but a real one must be the id of its standing contract, so a post made
            // against a replaced contract is refused.
            const auto f = std::find_if(semua.begin(), semua.end(), [&](const Berkas &b) {
                const std::string milik = b.kontrak ? teks(*b.kontrak, "arkon_id") : "0";
                return teks(b.booking, "book_id") == bookId &&
                       (arkonId.empty() || arkonId == "0" || arkonId == milik) &&
                       (prj.empty() || teks(b.booking, "prj_id") == prj);
            });
            if (bookId.empty() || f == semua.end())
                return tolak(res, 200, "Data proses KPR tidak ditemukan");
            std::string galat;
            std::optional<bj::object> langkah = langkahDariForm(data, *f, k, galat);
            if (!langkah)
                return tolak(res, 200, galat);
            simpan.emplace_back(bookId, std::move(*langkah));
        }
        // Taken once, so all files of one post carry the same update time.
        const std::string waktu =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        for (auto &[bookId, langkah] : simpan)
            data.simpanLangkahKpr(bookId, std::move(langkah), waktu);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data proses KPR berhasil disimpan"}});
    };

    l["Akad_kredit/getAll"] = [&data, kontrakTersaji](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        bj::array hasil;
        for (const bj::value &v : data.kontrak()) {
            // Tested on the stored contract before it is turned into its served form, which spares
            // that work for contracts that are left out.
            if (!kontrakBerdiri(v.get_object()))
                continue;
            const bj::object k = kontrakTersaji(v.get_object(), false);
            if (prj.empty() || teks(k, "prj_id") == prj)
                hasil.push_back(barisAkadKontrak(data, k));
        }
        for (const bj::value &v : data.booking()) {
            const bj::object &b = v.get_object();
            // The cancel flag must be exactly "0", so a booking without the flag is left out here
            // although daftarBerkas would keep it. KPR bookings are excluded by their payment
            // code.
            if (teks(b, "book_cancel") == "0" && teks(b, "cr_byr") != "42" && (prj.empty() || teks(b, "prj_id") == prj))
                hasil.push_back(barisAkadBooking(data, b));
        }
        jawabDaftar(res, "list_data", std::move(hasil));
    };
    l["Akad_kredit/save_all"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::optional<bj::array> kiriman = daftarForm(p.fieldAtau("item_akad_kredit"));
        if (!kiriman || kiriman->empty())
            return tolak(res, 200, "Data akad tidak valid.");
        // As with the mortgage steps, changes are collected first, so one bad row means that
        // nothing in the post is written.
        std::vector<std::pair<std::string, bj::object>> simpan;
        for (const bj::value &v : *kiriman) {
            const bj::object &o = v.get_object();
            const std::string id = rapikan(teks(o, "arkon_id"));
            // Rows for bookings without a contract are served with contract id "0". They have
            // nothing to store a signing on and are refused if they come back.
            const std::optional<bj::object> k = id.empty() || id == "0" ? std::nullopt : data.cariKontrak(id);
            if (!k || !kontrakBerdiri(*k))
                return tolak(res, 200, "Data kontrak tidak ditemukan");
            const bool akad = rapikan(teks(o, "is_akad")) == "1";
            const std::string tgl = rapikan(teks(o, "tgl_akad"));
            if (akad && !tanggal(tgl).isValid())
                return tolak(res, 200, "Tanggal akad tidak valid.");
            // Taking a signing back ignores the posted date and writes 1900-01-01. For a signing
            // the date has already passed tanggal(), so it has at least ten characters and substr
            // drops only a time part.
            simpan.emplace_back(id, bj::object{{"isAkad", akad ? "1" : "0"},
                                               {"tgl_akad", akad ? tgl.substr(0, 10) : std::string("1900-01-01")}});
        }
        // The offset key paired with tgl_akad is handed over too, so the seed's day offset does
        // not stand beside the date just saved.
        for (const auto &[id, baru] : simpan)
            data.ubahKontrak(id, baru, {"hari_akad"});
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data akad berhasil disimpan"}});
    };

    l["Ctrl_204_kas_bank/getAll"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string stat = rapikan(p.fieldAtau("bnk_stat"));
        const std::string nama = rapikan(p.fieldAtau("bnk_nm"));
        bj::array hasil;
        for (const bj::value &v : daftarDi(seed.prosesKpr, "bank")) {
            const bj::object &b = v.get_object();
            // An empty bnk_stat keeps banks of every status, and both conditions must hold. The
            // bank's row is sent on as the seed has it.
            if ((stat.empty() || teks(b, "bnk_stat") == stat) && memuatTanpaKapital(teks(b, "bnk_nm"), nama))
                hasil.push_back(b);
        }
        jawabDaftar(res, "list_kas_bank", std::move(hasil));
    };

    l["Kontrak/update"] = [&data, kontrakTersaji](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string id = rapikan(p.fieldAtau("arkon_id"));
        const std::optional<bj::object> k = data.cariKontrak(id);
        if (id.empty() || !k)
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        // The checks and comparisons below use the contract as served, not as stored, because the
        // posted values are held against what the client was shown.
        const bj::object tersaji = kontrakTersaji(*k, true);
        if (teks(tersaji, "arkon_status") != "0")
            return tolak(res, 200, "Kontrak sudah berstatus " + teks(tersaji, "label") + ".");
        if (!kontrakBerdiri(tersaji))
            return tolak(res, 200, "Kontrak sudah dialihkan ke kontrak lain.");
        // A bank can be given through this route only while the contract has none. An empty bnk_id
        // and "0" both read as 0 and pass.
        if (std::atoll(teks(tersaji, "bnk_id").c_str()) != 0)
            return tolak(res, 200, "Kontrak sudah memiliki bank KPR.");
        const std::string bankId = rapikan(p.fieldAtau("bnk_id"));
        const bj::object *bank = bankId.empty() || bankId == "0" ? nullptr : bankDi(data.seed(), bankId);
        // The bank must be in the seed's list with status "B"; an empty id, "0", an unknown id and
        // any other status all get the same message.
        if (!bank || teks(*bank, "bnk_stat") != "B")
            return tolak(res, 200, "Bank KPR tidak ditemukan.");
        std::map<std::string, bj::array> daftar;
        for (const auto &[field, kunci] : kDaftarUpdate) {
            // A list field that was not posted is skipped and the contract's own list stands. One
            // that was posted must parse, even if its rows are not used later, and an empty text
            // is refused.
            const std::optional<std::string> isi = p.field(field);
            if (!isi)
                continue;
            std::optional<bj::array> a = daftarForm(*isi);
            if (!a)
                return tolak(res, 200, "Jadwal pembayaran tidak valid.");
            daftar[kunci] = std::move(*a);
        }

        // What the post changes: every header value as posted where it differs from the contract
        // (the two surplus amounts under getById's names), the bank with its name, and the lists
        // whose rows the post carries whole when their number changed.
        bj::object baru;
        std::vector<std::string> hapus;
        for (const auto &[nama, nilai] : p.form) {
            // A structured binding cannot be captured by every compiler the project builds with.
            const std::string &n = nama;
            // These fields are not copied as header values: the bank is written after the loop
            // together with its name, and the lists are handled separately below.
            if (nama == "company" || nama == "arkon_tgl_s" || nama == "arkon_tgl_f" || nama == "bnk_id" ||
                std::any_of(std::begin(kDaftarUpdate), std::end(kDaftarUpdate),
                            [&n](const auto &d) { return n == d.first; }))
                continue;
            const std::string kunci = nama == "arkon_nom_lebih_t"
                                          ? "arkon_nom_lebih_T"
                                          : (nama == "arkon_nom_lebih_b" ? "arkon_nom_lebih_B" : nama);
            const std::string v = rapikan(nilai);
            // Equal numbers in different notation, such as "0" and "0.00", do not count as a
            // change. A field the contract does not have yet is written even when it is posted
            // empty.
            if (tersaji.contains(kunci) && samaNilai(teks(tersaji, kunci), v))
                continue;
            baru[kunci] = v;
            // A date that was really changed also puts its offset key in `hapus`; an unchanged
            // date never gets this far and keeps its offset.
            for (const auto &[tgl, hari] : kTanggalHari)
                if (kunci == tgl)
                    hapus.emplace_back(hari);
        }
        baru["bnk_id"] = bankId;
        baru["bnk_nm"] = teks(*bank, "bnk_nm");
        const char *const utuh[] = {"jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan", "list_diskon"};
        // Only the number of rows is compared. Going from 12 instalments to 10 counts as a change,
        // while 12 posted against 12 leaves the stored lists as they are, whatever the rows
        // contain.
        const bool berubah = std::any_of(std::begin(utuh), std::end(utuh), [&](const char *kunci) {
            const auto it = daftar.find(kunci);
            return it != daftar.end() && it->second.size() != daftarDi(tersaji, kunci).size();
        });
        if (berubah) {
            // The contract then keeps every list of its own, the others as it served them.
            for (const char *kunci : utuh) {
                // One changed list is enough to write all three: those that were posted in their
                // posted form, the rest copied from the served contract.
                const auto it = daftar.find(kunci);
                baru[kunci] = it != daftar.end() ? barisTersimpan(kunci, it->second, id) : daftarDi(tersaji, kunci);
            }
            // These two are written from the served contract even when they were posted, since the
            // posted rows were only checked for being valid lists.
            for (const char *kunci : {"list_hadiah", "kelengkapan_dokumen_konsumen"})
                baru[kunci] = daftarDi(tersaji, kunci);
        }
        // The single write of this handler, reached after every check, so a refusal further up
        // leaves the contract untouched. A false result is answered as a contract that cannot be
        // found.
        if (!data.ubahKontrak(id, baru, hapus))
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data kontrak berhasil diubah"}, {"arkon_id", id}});
    };
}

} // namespace lotwise::sandbox
