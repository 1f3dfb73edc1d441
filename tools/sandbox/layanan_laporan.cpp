/*
 * Answers three report lookups with JSON rows computed anew for each request: the unit monitoring
 * report, the monthly sales recap and the list of transactions. pasangLaporan registers the
 * handlers; each checks the project, has a row array built and passes it to jawabDaftar. Apart
 * from one fully generated project and histories fixed in the seed, the rows are worked out from a
 * Sumber, a copy of the sandbox's bookings, contracts and cancellations made for that call. Recap
 * and detail both draw on transaksiProyek, so a computed month and its list of transactions follow
 * the same rules.
 */
#include "layanan_laporan.h"

#include "layanan_unit.h"

#include <QDate>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lotwise::sandbox {

namespace {

// A missing key and a value teksDari gives no text for both come back as "", so callers cannot
// tell them from a stored empty text.
std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// Null stands for a missing key and for a value of another type alike, which lets callers chain
// lookups with one test. The pointer leads into o and is good only while o stays alive and
// unchanged.
const bj::object *objekDi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

// The same contract as objekDi, for arrays.
const bj::array *daftarDi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? &v->get_array() : nullptr;
}

// Kavera refuses an empty result with a message rather than an empty list.
void jawabDaftar(httplib::Response &res, bj::array baris)
{
    // Both answers are sent with 200, so a client has to read the body to tell an empty report
    // from a filled one.
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"list_data", std::move(baris)}});
}

// A seed date kept as "hari" (days from today) under that key; none when it holds none.
std::optional<QDate> tanggalHari(const bj::object &o, std::string_view kunci)
{
    // Only a JSON integer counts; "5" or 5.0 gives no date. A value of -30 is the day thirty days
    // ago, so these seed dates move along with the calendar.
    const bj::value *h = o.if_contains(kunci);
    if (!h || !h->is_int64())
        return std::nullopt;
    return QDate::currentDate().addDays(h->get_int64());
}

// No date becomes "", a date the form 2024-05-01.
std::string ymd(const std::optional<QDate> &d)
{
    return d ? d->toString(Qt::ISODate).toStdString() : std::string();
}

std::string angkaTeks(double d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    std::string t = buf;
    // "%.2f" has put a decimal point in the text, so the loop stops there at the latest and never
    // eats zeros of the whole part: 12.50 becomes "12.5", 100.00 becomes "100." and then "100".
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.')
        t.pop_back();
    return t;
}

// The mortgage stages of the seed's banks under the names Kavera's monitoring report gives
// its steps (by pkp_id); stages it does not report are left out.
const char *namaLangkah(const std::string &pkpId)
{
    static const std::map<std::string, const char *> nama = {{"1", "BERKAS LENGKAP"}, {"2", "VERIFIKASI BANK"},
                                                             {"3", "WAWANCARA"},      {"4", "PENGAJUAN SP3K"},
                                                             {"8", "TERBIT SP3K"},    {"7", "AKAD KREDIT"}};
    // The result points to a string literal, so callers may keep it after pkpId is gone. Null
    // tells them to drop the step.
    const auto it = nama.find(pkpId);
    return it == nama.end() ? nullptr : it->second;
}

// The construction progress of the seed's units in turn.
constexpr const char *kProgres[] = {"0", "12.5", "35", "60", "87.5", "100", "85", "45.75", "95", "70", "80", "100"};

// What the reports read of the seed, gathered once per request.
struct Jual {
    const bj::object *booking = nullptr;
    const bj::object *kontrak = nullptr; // its live contract, if any
};

// bookingId, and the pointers handed out by the methods, lead into this object's own arrays. The
// arrays must therefore stay unchanged after construction, and a copied Sumber would still point
// into the one it was copied from.
struct Sumber {
    // Held by reference: the sandbox data has to outlive this object.
    const DataSandbox &data;
    bj::array booking;
    bj::array kontrak;
    bj::array pembatalan;
    std::map<std::string, const bj::object *> bookingId;
    std::map<std::string, std::string> grup; // mrk_id -> the sales group

    explicit Sumber(const DataSandbox &d)
        : data(d)
        , booking(d.booking())
        , kontrak(d.kontrak())
        , pembatalan(d.pembatalan())
    {
        // Entries must be objects, since get_object() converts nothing. When a book_id occurs
        // twice, the later booking takes its place in the index.
        for (const bj::value &v : booking)
            bookingId[teks(v.get_object(), "book_id")] = &v.get_object();
        for (const bj::value &v : d.seed().marketing)
            grup[teks(v.get_object(), "kry_id")] = teks(v.get_object(), "kry_group");
    }
    std::string prjBooking(const std::string &bookId) const
    {
        const auto it = bookingId.find(bookId);
        return it == bookingId.end() ? std::string() : teks(*it->second, "prj_id");
    }
    // Null for an unknown id; transaksiProyek relies on it to pass over contracts and
    // cancellations whose booking is not there.
    const bj::object *bookingDari(const std::string &bookId) const
    {
        const auto it = bookingId.find(bookId);
        return it == bookingId.end() ? nullptr : it->second;
    }
    // Live means that arkon_status is neither "1" nor "3", so a contract without a status counts
    // as live too. The loop does not stop at a hit: of several live contracts of a booking, the
    // last in stored order is returned.
    const bj::object *kontrakHidup(const std::string &bookId) const
    {
        const bj::object *hasil = nullptr;
        for (const bj::value &v : kontrak) {
            const bj::object &k = v.get_object();
            const std::string st = teks(k, "arkon_status");
            if (teks(k, "book_id") == bookId && st != "1" && st != "3")
                hasil = &k;
        }
        return hasil;
    }
    // The booking date as Kavera writes it: from "hari", else the stored text.
    static std::string tglBooking(const bj::object &b)
    {
        if (const std::optional<QDate> d = tanggalHari(b, "hari"))
            return ymd(d);
        return teks(b, "book_tgl");
    }
    // The same rule for a contract: an integer "hari" wins over the stored arkon_tgl. With
    // neither, the result is "", which tanggalTeks later reads as no date.
    static std::string tglKontrak(const bj::object &k)
    {
        if (const std::optional<QDate> d = tanggalHari(k, "hari"))
            return ymd(d);
        return teks(k, "arkon_tgl");
    }
};

// ---- The unit monitoring report

bj::object barisUnit(const Sumber &s, const bj::object &u, std::size_t ke)
{
    const Seed &seed = s.data.seed();
    const std::string id = teks(u, "sprop_id");
    bj::object o;
    o["sprop_id"] = id;
    o["prj_id"] = teks(u, "prj_id");
    o["sprop_cluster"] = teks(u, "sprop_cluster");
    o["sprop_blok"] = teks(u, "sprop_blok");
    o["sprop_type"] = teks(u, "sprop_type");
    o["subkategori_nama"] = teks(u, "subkategori_nama");
    // ke is the row's position within the project and wraps around the list of twelve: row 12 gets
    // "0" again, like row 0. Adding or dropping an earlier unit thus shifts the progress of the
    // rows after it.
    o["progress_real"] = kProgres[ke % std::size(kProgres)];

    // The live sale of the unit and every booking ever made on it, in seed order.
    const bj::object *hidup = nullptr;
    // Cancelled bookings are kept here as well, because the mortgage steps further down cover
    // earlier buyers. Only hidup is limited to sales still standing, and the last such booking
    // wins.
    std::vector<const bj::object *> semua;
    for (const bj::value &v : s.booking) {
        const bj::object &b = v.get_object();
        if (teks(b, "prop_id") != id)
            continue;
        semua.push_back(&b);
        if (teks(b, "book_status") != "Batal" && teks(b, "book_cancel") != "1")
            hidup = &b;
    }
    // Without a live booking there is no contract either, so a non-null k implies a non-null hidup
    // in the rest of the function.
    const bj::object *k = hidup ? s.kontrakHidup(teks(*hidup, "book_id")) : nullptr;

    // The unit's own tags come first, cut down to id and title, and the LOT tag is added after
    // them. Without a contract the row's position decides: a live booking in row 4 gets the LOT
    // tag, one in row 5 does not.
    bj::array tag;
    if (const bj::array *t = daftarDi(u, "tags_list"))
        for (const bj::value &x : *t)
            if (x.is_object())
                tag.push_back(bj::object{{"tag_id", teks(x.get_object(), "tag_id")},
                                         {"tag_title", teks(x.get_object(), "tag_title")}});
    // A sale is locked by its LOT tag once it has a contract, and for every other live booking.
    if (hidup && (k || ke % 2 == 0))
        tag.push_back(bj::object{{"tag_id", "90"}, {"tag_title", "LOT " + teks(u, "sprop_blok")}});
    o["tag_list"] = std::move(tag);

    o["cus_nm"] = hidup ? teks(*hidup, "cus_nm") : std::string();
    o["mrk_nm"] = hidup ? teks(*hidup, "mrk_nm") : std::string();
    // end() serves as "no group" both for an unsold unit and for a salesperson missing from the
    // seed, so the next line needs a single test.
    const auto g = hidup ? s.grup.find(teks(*hidup, "mrk_id")) : s.grup.end();
    o["kry_group"] = g == s.grup.end() ? std::string() : g->second;
    o["book_id"] = hidup ? teks(*hidup, "book_id") : std::string();
    o["book_tgl"] = hidup ? Sumber::tglBooking(*hidup) : std::string();
    std::string cara = hidup ? teks(*hidup, "cara_bayar") : std::string();
    if (hidup && cara.empty())
        cara = teks(*hidup, "crbyr_nama");
    o["cr_byr_nm"] = cara;

    // The signing: the live contract's date, else the legal side's date of the unit.
    std::string akad = "0", tglAkad;
    // A signing on the live contract takes precedence over the legal record. The legal branch
    // looks only at the unit id and needs no live booking.
    if (k && teks(*k, "isAkad") == "1") {
        akad = "1";
        tglAkad = ymd(tanggalHari(*k, "hari_akad"));
    } else if (const bj::object *a = objekDi(seed.legalitas, "akad"); a && a->contains(id)) {
        akad = "1";
        tglAkad = teks(*a, id);
    }
    o["is_akad"] = akad;
    // A signing without a date, such as a contract with isAkad "1" but no hari_akad, also ends up
    // as the zero date while is_akad stays "1".
    o["tgl_akad"] = tglAkad.empty() ? std::string("0000-00-00") : tglAkad;
    std::string bank = k ? teks(*k, "bnk_nm") : std::string();
    // Three cases: "" for an unsold unit, "-" for a sold one with no bank known, else the bank of
    // the live contract.
    o["bnk_kd"] = !hidup ? std::string() : (bank.empty() ? std::string("-") : bank);

    // The down payment: its total and what the buyer has paid of it.
    const long long um = hidup ? uangTersimpan(*hidup, "nom_total_um") : 0;
    // Booking and contract each carry a paid amount. The larger is used, not the sum, so money
    // recorded on both is not counted twice: 5,000,000 and 12,000,000 give 12,000,000.
    long long dibayar = 0;
    if (hidup) {
        dibayar = uangTersimpan(*hidup, "book_nom_bayar");
        if (k)
            dibayar = std::max(dibayar, uangTersimpan(*k, "nom_total_terbayar"));
    }
    o["nom_um_total_konsumen"] = std::to_string(um);
    // The test on um avoids a division by zero, and the product is formed as a double so that it
    // cannot overflow an integer. 12,000,000 paid of 30,000,000 gives "40"; an overpayment stays
    // at "100".
    o["persen_bayar_um_konsumen"] =
        um > 0 ? angkaTeks(std::min(100.0, static_cast<double>(dibayar) * 100 / static_cast<double>(um)))
               : std::string("0");

    // The mortgage steps of every booking of the unit, earlier buyers' too, as Kavera lists them.
    bj::array langkah;
    // Steps of earlier buyers that the seed lists directly by unit id. They come first in the list
    // and are all reported with pkp_stat "1".
    if (const bj::object *m = objekDi(seed.laporan, "monitoring"))
        if (const bj::object *lama = objekDi(*m, "langkah_lama"))
            if (const bj::array *l = daftarDi(*lama, id))
                for (const bj::value &x : *l) {
                    if (!x.is_object())
                        continue;
                    langkah.push_back(bj::object{{"pkp_nm", teks(x.get_object(), "pkp_nm")},
                                                 {"pkp_stat", "1"},
                                                 {"pkpd_tgl", ymd(tanggalHari(x.get_object(), "hari"))}});
                }
    // Going through semua on the outside puts the steps in booking order, whatever the order of
    // the files in the seed.
    if (const bj::array *berkas = daftarDi(seed.prosesKpr, "berkas"))
        for (const bj::object *b : semua)
            for (const bj::value &f : *berkas) {
                if (!f.is_object() || teks(f.get_object(), "book_id") != teks(*b, "book_id"))
                    continue;
                const bj::array *l = daftarDi(f.get_object(), "langkah");
                // A file without steps falls back to an empty array. The conditional yields a
                // temporary that lives until the loop ends, so nothing may keep a pointer to x;
                // the texts are copied into the row.
                for (const bj::value &x : l ? *l : bj::array()) {
                    const char *nama = x.is_object() ? namaLangkah(teks(x.get_object(), "pkp_id")) : nullptr;
                    if (!nama)
                        continue;
                    // Only a result of "2" turns the step's status to "0"; a missing or different
                    // hsl reads as "1".
                    langkah.push_back(bj::object{{"pkp_nm", nama},
                                                 {"pkp_stat", teks(x.get_object(), "hsl") == "2" ? "0" : "1"},
                                                 {"pkpd_tgl", ymd(tanggalHari(x.get_object(), "hari"))}});
                }
            }
    o["items_proses_kpr"] = std::move(langkah);

    // The unit's papers: each document type of the project with the unit's entry.
    bj::array legal;
    // Papers are stored by document type and then by unit: berkas[lt_id][sprop_id]. A type without
    // an entry for this unit gets no row at all.
    const bj::object *jenis = objekDi(seed.legalitas, "jenis");
    const bj::object *berkas = objekDi(seed.legalitas, "berkas");
    if (const bj::array *j = jenis ? daftarDi(*jenis, teks(u, "prj_id")) : nullptr)
        for (const bj::value &x : *j) {
            if (!x.is_object())
                continue;
            const bj::object *perUnit = berkas ? objekDi(*berkas, teks(x.get_object(), "lt_id")) : nullptr;
            const bj::object *e = perUnit ? objekDi(*perUnit, id) : nullptr;
            if (!e)
                continue;
            // "-" stands for no number and is sent as "", whereas a missing number is already "".
            const std::string no = teks(*e, "plt_no");
            legal.push_back(bj::object{{"lt_nm", teks(x.get_object(), "lt_nm")},
                                       {"lt_no", no == "-" ? std::string() : no},
                                       {"lt_status", teks(*e, "plt_status")},
                                       {"lt_tgl", teks(*e, "plt_tgl")}});
        }
    o["items_legal"] = std::move(legal);
    return o;
}

// The generated units of a project in clusters named by `cluster(i)`: buyers, payment ways,
// LOT tags, signings, mortgage steps and papers in turn.
bj::object unitBuatan(const std::string &prj, const std::string &id, const std::string &cluster,
                      const std::string &blok, int i, bool stok)
{
    static const char *const kCara[] = {"KPR", "CASH KERAS", "KPR", "CASH BERTAHAP", "KPR"};
    static const char *const kBank[] = {"BTN", "BRI", "MANDIRI", "-", "BNI"};
    static const char *const kTipe[] = {"Tipe 36/72", "Tipe 45/90", "Tipe 54/108", "Ruko 2 Lantai"};
    static const char *const kTahap[] = {"BERKAS LENGKAP", "BI CHECKING", "WAWANCARA", "TERBIT SP3K"};
    // Stock units are never sold. Of the others two in three are: i = 0, 3 and 6 stay free, i = 1,
    // 2, 4 and 5 are sold. Everything else in the row follows from i too, so a unit looks the same
    // on each request, except that its dates move with today.
    const bool terjual = !stok && i % 3 != 0;
    bj::object o;
    o["sprop_id"] = id;
    o["prj_id"] = prj;
    o["sprop_cluster"] = cluster;
    o["sprop_blok"] = blok;
    o["sprop_type"] = kTipe[i % 4];
    o["subkategori_nama"] = i % 7 == 0 ? "Hook" : "Standar";
    // For i = 10 this is 370 % 101 = 67 plus 2 * 0.25, so "67.5". The values lie between 0 and
    // 100.75.
    o["progress_real"] = stok ? std::string("0") : angkaTeks((i * 37) % 101 + (i % 4) * 0.25);
    bj::array tag;
    if (terjual && i % 4 != 1)
        tag.push_back(bj::object{{"tag_id", "90"}, {"tag_title", "LOT " + blok}});
    o["tag_list"] = std::move(tag);
    // Between 10 and 409 days ago.
    const QDate booking = QDate::currentDate().addDays(-(i % 400) - 10);
    o["cus_nm"] = terjual ? "Konsumen " + std::to_string(i) : std::string();
    o["mrk_nm"] = terjual ? "Sales " + std::to_string(i % 12 + 1) : std::string();
    o["kry_group"] = terjual ? (i % 2 ? "TIM ALPHA" : "TIM BETA") : "";
    o["book_id"] = terjual ? std::to_string(700000 + i) : std::string();
    o["book_tgl"] = terjual ? ymd(booking) : std::string();
    const std::string cara = terjual ? kCara[i % 5] : "";
    o["cr_byr_nm"] = cara;
    // Sold and divisible by ten: 10 and 20 are signed, 30 is not because it is free. The date is
    // 90 days after the booking and may lie ahead: i = 10 was booked 20 days ago and is signed 70
    // days from now.
    const bool akad = terjual && i % 10 == 0;
    o["is_akad"] = akad ? "1" : "0";
    o["tgl_akad"] = akad ? ymd(booking.addDays(90)) : std::string("0000-00-00");
    // kBank shares the index i % 5 with kCara, and "KPR" stands at 0, 2 and 4, so only those three
    // banks can appear. Reordering one list means reordering the other.
    o["bnk_kd"] = terjual ? (cara == "KPR" ? kBank[i % 5] : "-") : "";
    // From 20,000,000 to 40,000,000 in steps of 2,500,000.
    const long long um = terjual ? 20'000'000 + (i % 9) * 2'500'000 : 0;
    o["nom_um_total_konsumen"] = std::to_string(um);
    // From 0 to 100 in tenths of a percent: i = 10 gives 130 / 10.0, so "13".
    o["persen_bayar_um_konsumen"] = terjual ? angkaTeks((i * 13) % 1001 / 10.0) : std::string("0");
    bj::array langkah;
    // i % 5 is at most 4, the length of kTahap, which keeps the index in range. With "KPR" it is
    // 0, 2 or 4, so a unit has no steps, the first two or all four, a week apart from the booking
    // on.
    if (terjual && cara == "KPR")
        for (int t = 0; t < i % 5; ++t)
            langkah.push_back(
                bj::object{{"pkp_nm", kTahap[t]}, {"pkp_stat", "1"}, {"pkpd_tgl", ymd(booking.addDays(7 * (t + 1)))}});
    o["items_proses_kpr"] = std::move(langkah);
    bj::array legal;
    // Status "1" needs i % 6 == 1, which implies i % 3 == 1, so a paper with that status always
    // has a number. i = 7 has number and status "1"; i = 4 has a number but status "0".
    if (terjual)
        legal.push_back(bj::object{{"lt_nm", "SERTIFIKAT"},
                                   {"lt_no", i % 3 == 1 ? "SHM " + std::to_string(10000 + i) : std::string()},
                                   {"lt_status", i % 6 == 1 ? "1" : "0"},
                                   {"lt_tgl", "0000-00-00"}});
    o["items_legal"] = std::move(legal);
    return o;
}

// Every monitoring row of a project, in Kavera's order.
bj::array barisMonitoring(DataSandbox &data, const std::string &prj)
{
    const Seed &seed = data.seed();
    bj::array hasil;
    // Kirana Wangsa Lestari: 10,000 units in 60 clusters, and nothing of the seed.
    if (prj == "23") {
        hasil.reserve(10000);
        for (int i = 0; i < 10000; ++i) {
            // Consecutive units go to consecutive clusters: i = 61 is c = 2, n = 2, so "K02-002".
            // The last one, i = 9999, is "K40-167"; clusters 1 to 40 hold 167 units and the
            // remaining twenty 166.
            const int c = i % 60 + 1, n = i / 60 + 1;
            char cluster[16], blok[16];
            std::snprintf(cluster, sizeof cluster, "CLUSTER %02d", c);
            std::snprintf(blok, sizeof blok, "K%02d-%03d", c, n);
            hasil.push_back(unitBuatan(prj, std::to_string(600000 + i), cluster, blok, i, false));
        }
        return hasil;
    }
    // Created after the generated project has returned, so that one is spared the copying.
    const Sumber s(data);
    // Counts only rows of this project and runs on through the bookings loop below, so positions
    // do not repeat between the two.
    std::size_t ke = 0;
    const bj::object *monitoring = objekDi(seed.laporan, "monitoring");
    const bj::object *ubah = monitoring ? objekDi(*monitoring, "ubah") : nullptr;
    for (const bj::value &v : unitTersaji(data)) {
        const bj::object &u = v.get_object();
        if (teks(u, "prj_id") != prj)
            continue;
        bj::object o = barisUnit(s, u, ke++);
        // "ubah" replaces single fields of the finished row, or adds new ones, by unit id. It
        // reaches the units of this loop only, not the rows added further down.
        if (const bj::object *g = ubah ? objekDi(*ubah, teks(u, "sprop_id")) : nullptr)
            for (const auto &kv : *g)
                o[kv.key()] = kv.value();
        hasil.push_back(std::move(o));
    }
    // Units sold in the seed that the unit stock does not list: rows from their booking.
    std::set<std::string> ada;
    for (const bj::value &v : hasil)
        ada.insert(teks(v.get_object(), "sprop_id"));
    for (const bj::value &v : s.booking) {
        const bj::object &b = v.get_object();
        if (teks(b, "prj_id") != prj || teks(b, "book_status") == "Batal" || ada.count(teks(b, "prop_id")))
            continue;
        // Marked before the row is built, so a second live booking of the same unit adds no second
        // row.
        ada.insert(teks(b, "prop_id"));
        bj::object u{{"sprop_id", teks(b, "prop_id")},
                     {"prj_id", prj},
                     {"sprop_cluster", teks(b, "sprop_cluster")},
                     {"sprop_blok", teks(b, "sprop_blok")},
                     {"sprop_type", teks(b, "sprop_type")},
                     {"subkategori_nama", teks(b, "subkategori_nama")}};
        hasil.push_back(barisUnit(s, u, ke++));
    }
    // Bukit Permata: the stock cluster KENANGA of 101 units.
    if (prj == "17")
        for (int i = 1; i <= 101; ++i) {
            // Ids run from 59501 to 59601 and blocks from K-001 to K-101; passing true for stok
            // leaves them all unsold.
            char blok[16];
            std::snprintf(blok, sizeof blok, "K-%03d", i);
            hasil.push_back(unitBuatan(prj, std::to_string(59500 + i), "KENANGA", blok, i, true));
        }
    // These rows are sent as stored: nothing is computed or filled in, and their ids are not
    // compared with the rows above.
    if (const bj::array *tambah = monitoring ? daftarDi(*monitoring, "tambah") : nullptr)
        for (const bj::value &v : *tambah)
            if (v.is_object() && teks(v.get_object(), "prj_id") == prj)
                hasil.push_back(v);
    return hasil;
}

// ---- The sales history

// The kinds of transaction of the recap, by Kavera's code.
enum class Jenis { booking, kontrak, akad, batal };

// The codes must match exactly. For an unknown one detail() returns no rows, which the client sees
// as the "not found" message.
std::optional<Jenis> jenisDari(const std::string &kode)
{
    if (kode == "booking")
        return Jenis::booking;
    if (kode == "kontrak")
        return Jenis::kontrak;
    if (kode == "akad_kpr")
        return Jenis::akad;
    if (kode == "batal")
        return Jenis::batal;
    return std::nullopt;
}

// One transaction of the history: its date, kind and the row get_detail sends for it.
struct Transaksi {
    // Always valid: transaksiProyek drops undated transactions before they get here, so sorting
    // and the period test need no check.
    QDate tanggal;
    Jenis jenis;
    // Taken from the booking for all four kinds, contracts and cancellations included.
    long long nilai = 0;
    bj::object baris;
};

// Only the first ten characters are read, so "2024-05-01 13:20:00" gives 1 May 2024. Empty text,
// "0000-00-00" and years before 1990 give an invalid date, which callers treat as none.
QDate tanggalTeks(const std::string &t)
{
    const QDate d = QDate::fromString(QString::fromStdString(t.substr(0, 10)), Qt::ISODate);
    return d.isValid() && d.year() >= 1990 ? d : QDate();
}

// k may be null, which leaves both contract fields empty. The row holds copies only and stays
// usable after s is gone.
bj::object barisTransaksi(const Sumber &s, const bj::object &b, const bj::object *k)
{
    bj::object o;
    o["book_id"] = teks(b, "book_id");
    o["book_no"] = teks(b, "book_no");
    o["book_tgl"] = Sumber::tglBooking(b);
    o["arkon_no"] = k ? teks(*k, "arkon_no") : std::string();
    o["arkon_tgl"] = k ? Sumber::tglKontrak(*k) : std::string();
    o["cus_nm"] = teks(b, "cus_nm");
    o["mrk_nm"] = teks(b, "mrk_nm");
    const auto g = s.grup.find(teks(b, "mrk_id"));
    o["kry_group"] = g == s.grup.end() ? std::string() : g->second;
    o["nom_jual_nett"] = std::to_string(uangTersimpan(b, "nom_jual_sblm_ppn"));
    std::string cara = teks(b, "cara_bayar");
    o["cr_bayar"] = cara.empty() ? teks(b, "crbyr_nama") : cara;
    o["sprop_cluster"] = teks(b, "sprop_cluster");
    o["type"] = teks(b, "sprop_type");
    o["blok"] = teks(b, "sprop_blok");
    // Overrides go by booking, so they show up in every transaction of that booking. They change
    // only the row sent: the date and the amount used for the period and the recap are taken
    // separately.
    if (const bj::object *ubah = objekDi(s.data.seed().laporan, "detail_ubah"))
        if (const bj::object *u = objekDi(*ubah, teks(b, "book_id")))
            for (const auto &kv : *u)
                o[kv.key()] = kv.value();
    return o;
}

// Every dated transaction of a project: bookings, contracts, signings and cancellations.
std::vector<Transaksi> transaksiProyek(const DataSandbox &data, const std::string &prj)
{
    const Sumber s(data);
    std::vector<Transaksi> hasil;
    // The one way into hasil. A transaction without a valid date is left out silently, and thereby
    // out of both recap and detail.
    const auto tambah = [&](const QDate &d, Jenis j, const bj::object &b, const bj::object *k) {
        if (d.isValid())
            hasil.push_back({d, j, uangTersimpan(b, "nom_jual_sblm_ppn"), barisTransaksi(s, b, k)});
    };
    for (const bj::value &v : s.booking) {
        const bj::object &b = v.get_object();
        if (teks(b, "prj_id") == prj)
            tambah(tanggalTeks(Sumber::tglBooking(b)), Jenis::booking, b, s.kontrakHidup(teks(b, "book_id")));
    }
    // Units that already have a signing. It is shared by the two loops below so that a unit gets
    // at most one, with the contract ahead of the legal record.
    std::set<std::string> akad;
    for (const bj::value &v : s.kontrak) {
        const bj::object &k = v.get_object();
        // Whether a contract belongs to the project is known only through its booking.
        const bj::object *b = s.bookingDari(teks(k, "book_id"));
        if (!b || teks(*b, "prj_id") != prj)
            continue;
        // Contracts of any status are listed, ended ones too: the history keeps the contract and
        // its cancellation as two events.
        tambah(tanggalTeks(Sumber::tglKontrak(k)), Jenis::kontrak, *b, &k);
        if (teks(k, "isAkad") == "1" && akad.insert(teks(*b, "prop_id")).second)
            tambah(tanggalTeks(ymd(tanggalHari(k, "hari_akad"))), Jenis::akad, *b, &k);
    }
    // Signings the legal side records for units of live bookings without one of their contract.
    if (const bj::object *a = objekDi(data.seed().legalitas, "akad"))
        for (const bj::value &v : s.booking) {
            const bj::object &b = v.get_object();
            const std::string unit = teks(b, "prop_id");
            // The insert stands last because it changes the set: a unit is marked only after it
            // has passed the other tests. A unit marked by its contract fails here.
            if (teks(b, "prj_id") != prj || teks(b, "book_status") == "Batal" || !a->contains(unit) ||
                !akad.insert(unit).second)
                continue;
            tambah(tanggalTeks(teks(*a, unit)), Jenis::akad, b, s.kontrakHidup(teks(b, "book_id")));
        }
    for (const bj::value &v : s.pembatalan) {
        const bj::object &c = v.get_object();
        // The booking is needed for the row's content, while the project is read from the
        // cancellation itself.
        const bj::object *b = s.bookingDari(teks(c, "book_id"));
        if (!b || teks(c, "prj_id") != prj)
            continue;
        // Looked up by arkon_id rather than with kontrakHidup, which skips contracts that are no
        // longer live. If none matches, the row has no contract number or date.
        const bj::object *k = nullptr;
        for (const bj::value &x : s.kontrak)
            if (teks(x.get_object(), "arkon_id") == teks(c, "arkon_id"))
                k = &x.get_object();
        const std::optional<QDate> d = tanggalHari(c, "hari");
        tambah(d ? *d : tanggalTeks(teks(c, "uc_tgl")), Jenis::batal, *b, k);
    }
    // Stable, so transactions of the same day keep the order they were added in: booking,
    // contract, signing, cancellation.
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const Transaksi &a, const Transaksi &b) { return a.tanggal < b.tanggal; });
    return hasil;
}

// A project whose history laporan.json fixes: its months and transactions are the file's.
const bj::array *riwayatTetap(const Seed &seed, const char *kunci, const std::string &prj)
{
    // An array under the project's key, even an empty one, replaces the computed history. "rekap"
    // and "detail" are looked up separately, so fixing one does not fix the other.
    const bj::object *r = objekDi(seed.laporan, kunci);
    return r ? daftarDi(*r, prj) : nullptr;
}

// A fixed row with its year given as years from this one ("tahun_geser").
bj::object barisTetap(const bj::object &r)
{
    bj::object o;
    for (const auto &kv : r) {
        // A shift of -1 in 2025 becomes "tahun" "2024". The result is text, like the years of
        // computed rows.
        if (kv.key() == "tahun_geser" && kv.value().is_int64())
            o["tahun"] = std::to_string(QDate::currentDate().year() + kv.value().get_int64());
        else
            o[kv.key()] = kv.value();
    }
    return o;
}

bj::array rekap(const DataSandbox &data, const std::string &prj)
{
    bj::array hasil;
    if (const bj::array *tetap = riwayatTetap(data.seed(), "rekap", prj)) {
        for (const bj::value &v : *tetap)
            if (v.is_object())
                hasil.push_back(barisTetap(v.get_object()));
        return hasil;
    }
    struct Bulan {
        long long qty[4] = {0, 0, 0, 0};
        long long dpp[4] = {0, 0, 0, 0};
    };
    // The key is year and month, so the map itself puts the months in order, oldest first. A month
    // without transactions gets no row.
    std::map<std::pair<int, int>, Bulan> bulan;
    for (const Transaksi &t : transaksiProyek(data, prj)) {
        Bulan &b = bulan[{t.tanggal.year(), t.tanggal.month()}];
        // The enum value is the index into qty, dpp and the names below. Jenis and nama must keep
        // the same order, or counts would appear under the wrong kind.
        const auto j = static_cast<std::size_t>(t.jenis);
        ++b.qty[j];
        b.dpp[j] = tambahUang(b.dpp[j], t.nilai);
    }
    for (const auto &[kunci, b] : bulan) {
        bj::object o;
        o["tahun"] = std::to_string(kunci.first);
        o["bulan"] = std::to_string(kunci.second);
        const char *const nama[] = {"book", "kontrak", "akad", "batal"};
        for (std::size_t j = 0; j < 4; ++j) {
            o[std::string(nama[j]) + "_qty"] = std::to_string(b.qty[j]);
            o[std::string(nama[j]) + "_dpp"] = std::to_string(b.dpp[j]);
        }
        hasil.push_back(std::move(o));
    }
    return hasil;
}

bj::array detail(const DataSandbox &data, const std::string &prj, const std::string &kode, const QDate &awal,
                 const QDate &akhir)
{
    bj::array hasil;
    const std::optional<Jenis> jenis = jenisDari(kode);
    if (!jenis)
        return hasil;
    if (const bj::array *tetap = riwayatTetap(data.seed(), "detail", prj)) {
        for (const bj::value &v : *tetap) {
            if (!v.is_object() || teks(v.get_object(), "jenis_transaksi") != kode)
                continue;
            const bj::object r = barisTetap(v.get_object());
            // Fixed rows know only year and month and are placed on the first of the month. The
            // start is moved back to the first of its month to match: from 15 March on, a March
            // row still counts. A missing month reads as 0, which makes the date invalid and drops
            // the row.
            const QDate d(std::atoi(teks(r, "tahun").c_str()), std::atoi(teks(r, "bulan").c_str()), 1);
            if (!d.isValid() || d < awal.addDays(1 - awal.day()) || d > akhir)
                continue;
            // (erase() of a Boost.JSON object moves the last key into the hole: copy instead)
            bj::object o;
            for (const auto &kv : r)
                if (kv.key() != "tahun" && kv.key() != "bulan" && kv.key() != "jenis_transaksi")
                    o[kv.key()] = kv.value();
            hasil.push_back(std::move(o));
        }
        return hasil;
    }
    // Both ends of the period are included. The rows can be moved out because the vector is a
    // temporary that lives just for this loop.
    for (Transaksi &t : transaksiProyek(data, prj))
        if (t.jenis == *jenis && t.tanggal >= awal && t.tanggal <= akhir)
            hasil.push_back(std::move(t.baris));
    return hasil;
}

} // namespace

// The handlers keep a reference to data, so it must outlive the map they are stored in. An entry
// already registered under one of these names is replaced.
void pasangLaporan(std::map<std::string, LookupLaporan> &l, DataSandbox &data)
{
    l["Monitoring_sasaran_akad/get_all"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        // "" is the whole project; otherwise the cluster exactly as named.
        const std::string cluster = p.fieldAtau("sprop_cluster");
        if (prj.empty())
            return tolak(res, 200, "Proyek wajib diisi");
        bj::array hasil;
        // The filter comes after all rows are built, because progress and LOT tags depend on the
        // position within the whole project. Filtering first would give a unit other values than
        // the full report shows.
        for (bj::value &v : barisMonitoring(data, prj))
            if (cluster.empty() || teks(v.get_object(), "sprop_cluster") == cluster)
                hasil.push_back(std::move(v));
        jawabDaftar(res, std::move(hasil));
    };
    l["History_penjualan/get_rekap"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        if (prj.empty())
            return tolak(res, 200, "Proyek wajib diisi");
        jawabDaftar(res, rekap(data, prj));
    };
    l["History_penjualan/get_detail"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        if (prj.empty())
            return tolak(res, 200, "Proyek wajib diisi");
        QDate awal = tanggalTeks(rapikan(p.fieldAtau("tanggal_awal"))),
              akhir = tanggalTeks(rapikan(p.fieldAtau("tanggal_akhir")));
        // The period counts only with is_periode "1" and two valid dates; a single valid date is
        // ignored. Otherwise the range starts at 1990, the earliest year tanggalTeks accepts, so
        // no computed transaction is lost at that end.
        if (rapikan(p.fieldAtau("is_periode")) != "1" || !awal.isValid() || !akhir.isValid()) {
            awal = QDate(1990, 1, 1);
            akhir = QDate(2100, 12, 31);
        }
        jawabDaftar(res, detail(data, prj, rapikan(p.fieldAtau("jenis_transaksi")), awal, akhir));
    };
}

} // namespace lotwise::sandbox
