/*
 * Serves the unit routes from one in-memory store, TokoUnit, which the handlers and the daftarToko
 * registry share through a shared_ptr. A read takes a snapshot with semuaUnit: the seed rows,
 * replaced by their edited copies where there are any and passed through unitTerkini, then the
 * rows of `tambahan`. A save checks its form against such a snapshot in unitDariForm, then writes
 * the row to `tambahan` or `ubah` under the store's mutex; the seed is not written here. The
 * progress report is computed from a snapshot by row position and stores nothing. pasangUnit must
 * run after the sales picker's route is registered, because it wraps the handler it finds in the
 * map.
 */
#include "layanan_unit.h"

#include "layanan_master.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

// A missing key and an empty text both come back as "", so callers only need to test for empty.
std::string teksDi(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// "ANGGREK" → "Anggrek", "PERMATA BIRU" → "Permata Biru".
std::string judulKapital(std::string s)
{
    bool awal = true;
    for (char &c : s) {
        if (c == ' ') {
            awal = true;
            continue;
        }
        // The casts to unsigned char are needed because std::toupper and std::tolower are
        // undefined for negative values. Only a blank starts a new word, so "BLOK A-1B" becomes
        // "Blok A-1b".
        c = awal ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                 : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        awal = false;
    }
    return s;
}

// Time stamp `hari` days before today at a quarter past `jam`, computed at each call so that the
// ages in the report stay the same on whatever day it is asked for. `jam` must lie in 0 to 23 or
// the QTime is invalid. tanggalLalu(2, 10) on 10 March gives 8 March, 10:15:00.
std::string tanggalLalu(int hari, int jam = 9)
{
    const QDateTime t(QDate::currentDate().addDays(-hari), QTime(jam, 15, 0));
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Blocks the handling thread for the set time; zero or less means no wait. The handlers call it
// before they lock the store, so a delayed request does not hold up the others.
void tunda(const DataSandbox &data)
{
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The sandbox's own odd units, beside the seed's: no cluster, a status outside the list, a
// price of 0, three tags (one of them "#fff").
bj::array unitGanjil()
{
    // Fills in what the odd units have in common; the single price goes into both prop_hrg_std and
    // prop_hrg_ubah.
    const auto unit = [](const char *id, const char *cluster, const char *blok, const char *status, const char *label,
                         const char *warna, const char *harga, bj::array tags, const char *tag) {
        return bj::object{{"sprop_id", id},
                          {"prj_id", "11"},
                          {"prj_nm", "Griya Asri Residence"},
                          {"spjns_id", "1"},
                          {"pjns_nm", "Rumah"},
                          {"subkategori_id", "0"},
                          {"subkategori_nama", "-"},
                          {"tp_id", "102"},
                          {"tp_nm", "Tipe 45/90"},
                          {"sprop_type", "Tipe 45/90"},
                          {"sprop_cluster", cluster},
                          {"sprop_blok", blok},
                          {"sprop_luas_b", "45"},
                          {"sprop_luas_t", "90"},
                          {"sprop_luas_splan", "92.5"},
                          {"sprop_no_sert", "-"},
                          {"sprop_no_ident", "0"},
                          {"sprop_spesifikasi", "-"},
                          {"sprop_kir", "-"},
                          {"sprop_ket", "-"},
                          {"sprop_lokasi", "Jl. Melati Raya"},
                          {"prop_hrg_std", harga},
                          {"prop_hrg_ubah", harga},
                          {"prop_status", status},
                          {"status_label", label},
                          {"status_warna", warna},
                          {"tag", tag},
                          {"tags_list", std::move(tags)}};
    };
    const auto tag = [](const char *id, const char *judul, const char *warna) {
        return bj::object{{"tag_id", id}, {"tag_title", judul}, {"tag_color", warna}};
    };
    bj::array a;
    // These ids stay below 9001, where idBerikut starts, so they cannot meet the id of a created
    // unit and the wrapped sales picker passes them over.
    a.push_back(unit("5101", "", "K-01", "0", "Open", "#EDEDED", "385000000", {}, ""));
    // Differs from 5101 in its tag field, "0" instead of "". tagDari skips both, so either one
    // means no tags.
    a.push_back(unit("5102", "", "K-02", "0", "Open", "#EDEDED", "385000000", {}, "0"));
    a.push_back(unit("5103", "MELATI", "M-21", "9", "Blokir", "#9E9E9E", "450000000", {}, ""));
    a.push_back(unit("5104", "MELATI", "M-22", "0", "Open", "#EDEDED", "0", {}, ""));
    a.push_back(unit(
        "5105", "MELATI", "M-23", "0", "Open", "#EDEDED", "455000000",
        bj::array{tag("1", "Promo DP 0%", "#E53935"), tag("2", "Siap Huni", "#fff"), tag("4", "View Taman", "#8E24AA")},
        "1,2,4"));
    return a;
}

// A project of 5,000 units for measuring, 500 of them in cluster "SERIBU".
bj::array unitBanyak()
{
    bj::array a;
    a.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        const bool seribu = i < 500;
        // Units 0 to 499 are "SERIBU"; after them every 250 share a cluster, "BLOK 2" to "BLOK
        // 19". The blok letter moves on every 100 units and wraps after Z, so A returns at unit
        // 2600, but by then in "BLOK 10", which keeps the pair of cluster and blok unique. Unit
        // 1234 is "BLOK 4", "M-35".
        const std::string cluster = seribu ? "SERIBU" : "BLOK " + std::to_string(i / 250);
        const std::string blok =
            std::string(1, static_cast<char>('A' + (i / 100) % 26)) + "-" + std::to_string(i % 100 + 1);
        // Since 7 and 10 share no factor, ten units in a row give each last digit once: six open,
        // two booked and two sold, scattered rather than in blocks. Units 0 to 4 give 0, 7, 4, 1,
        // 8, so Open, Booking, Open, Open, Terjual.
        const int status = (i * 7) % 10 < 6 ? 0 : ((i * 7) % 10 < 8 ? 1 : 2);
        // The ids 70000 to 74999 lie above the 9001 limit of the wrapped sales picker, so the open
        // ones among these are offered there too. Prices go through 40 steps, from 410,000,000 to
        // 507,500,000, which fits an int.
        a.push_back(bj::object{{"sprop_id", std::to_string(70000 + i)},
                               {"prj_id", "23"},
                               {"prj_nm", "Kirana Wangsa Lestari"},
                               {"spjns_id", "1"},
                               {"pjns_nm", "Rumah"},
                               {"subkategori_id", "0"},
                               {"subkategori_nama", "-"},
                               {"tp_id", "901"},
                               {"tp_nm", "Tipe 36/72"},
                               {"sprop_type", "Tipe 36/72"},
                               {"sprop_cluster", cluster},
                               {"sprop_blok", blok},
                               {"sprop_luas_b", "36"},
                               {"sprop_luas_t", "72"},
                               {"prop_hrg_std", "410000000"},
                               {"prop_hrg_ubah", std::to_string(410000000 + (i % 40) * 2500000)},
                               {"prop_status", std::to_string(status)},
                               {"status_label", status == 0 ? "Open" : (status == 1 ? "Booking" : "Terjual")},
                               {"status_warna", status == 0 ? "#EDEDED" : (status == 1 ? "#7030A0" : "#0069F2")},
                               {"tag", ""},
                               {"tags_list", bj::array{}}});
    }
    return a;
}

// The units saved in this run: the added ones and the edited seed units.
struct TokoUnit {
    // Guards the fields below once requests run. It is not recursive, so code that holds it must
    // not call semuaUnit, which locks it itself.
    std::mutex m;
    bj::array tambahan;                     // the sandbox's own units, then those added
    std::map<std::string, bj::object> ubah; // seed unit id -> the row as last saved
    // Id of the next created unit. The sales picker's wrapper tells created units from the odd
    // ones by this starting value, so the two numbers must change together.
    long long idBerikut = 9001;
};

// The whole stock as served (all projects when `prj` is empty).
bj::array semuaUnit(const DataSandbox &data, TokoUnit &toko, const std::string &prj)
{
    // The rows are copied out under the lock, so a caller works on a snapshot that later saves
    // cannot alter. Seed rows come first and created ones last, which keeps a unit's position
    // steady; laporanProgres derives its figures from that position.
    bj::array hasil;
    std::lock_guard lk(toko.m);
    for (const bj::value &v : data.seed().unit) {
        const bj::object &o = v.get_object();
        if (!prj.empty() && teksDi(o, "prj_id") != prj)
            continue;
        const auto it = toko.ubah.find(teksDi(o, "sprop_id"));
        // The edited copy takes the seed row's place before unitTerkini runs, so an edited unit
        // goes through the same update as an untouched one.
        hasil.push_back(data.unitTerkini(it == toko.ubah.end() ? o : it->second));
    }
    for (const bj::value &v : toko.tambahan)
        if (prj.empty() || teksDi(v.get_object(), "prj_id") == prj)
            hasil.push_back(v);
    return hasil;
}

// The result points into `semua` and is valid only while that array lives unchanged; null when no
// row has the id. Callers therefore keep the snapshot in a local variable.
const bj::object *cariUnit(const bj::array &semua, const std::string &id)
{
    for (const bj::value &v : semua)
        if (teksDi(v.get_object(), "sprop_id") == id)
            return &v.get_object();
    return nullptr;
}

// An empty list is answered as a refusal, still with HTTP 200, and not as a success with an empty
// array.
void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris)
{
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {kunci, std::move(baris)}});
}

// The tags of a tag field ("1,4") from the tag list.
bj::array tagDari(const DataSandbox &data, const std::string &teks)
{
    bj::array hasil;
    std::size_t awal = 0;
    while (awal <= teks.size()) {
        // Capping at the text's size handles the last piece, which has no comma after it. For
        // "1,4" the pieces are [0,1) and [2,3), then `awal` is 4 and the loop ends. An empty text
        // gives one empty piece, which is skipped.
        const std::size_t koma = std::min(teks.find(',', awal), teks.size());
        const std::string id = rapikan(std::string_view(teks).substr(awal, koma - awal));
        awal = koma + 1;
        if (id.empty() || id == "0")
            continue;
        // An id missing from the tag list adds nothing, and a repeated id adds its tag again; the
        // order is that of the text.
        for (const bj::value &t : data.seed().tag)
            if (teksDi(t.get_object(), "tag_id") == id)
                hasil.push_back(bj::object{{"tag_id", id},
                                           {"tag_title", teksDi(t.get_object(), "tag_title")},
                                           {"tag_color", teksDi(t.get_object(), "tag_color")}});
    }
    return hasil;
}

// The unit a create or update form describes, over `dasar` (the edited unit, or a new open
// unit); nothing with Kavera's refusal in `galat`.
std::optional<bj::object> unitDariForm(const Permintaan &p, DataSandbox &data, const bj::array &semua,
                                       const bj::object *dasar, std::string &galat)
{
    const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
    const std::string prj = f("prj_id"), kategori = f("kategori_id"), tipe = f("tipe"), sub = f("subkategori_id");
    const std::string cluster = hurufBesar(f("cluster")), blok = hurufBesar(f("blok"));
    const bj::object *proyek = nullptr;
    for (const bj::value &v : data.seed().proyek)
        if (teksDi(v.get_object(), "prj_id") == prj)
            proyek = &v.get_object();
    // The checks stop at the first failure, so their order decides which message the user gets
    // when several fields are wrong.
    if (!proyek) {
        galat = "Proyek tidak ditemukan.";
        return std::nullopt;
    }
    if (kategori.empty() || kategori == "0") {
        galat = "Kategori unit wajib dipilih.";
        return std::nullopt;
    }
    if (tipe.empty()) {
        galat = "Tipe unit wajib dipilih.";
        return std::nullopt;
    }
    // Only a blank is refused here: subcategory "0" is a valid choice meaning none, whereas
    // category "0" was refused above.
    if (sub.empty()) {
        galat = "Subkategori unit wajib dipilih.";
        return std::nullopt;
    }
    if (blok.empty()) {
        galat = "Blok wajib diisi.";
        return std::nullopt;
    }
    // An edited unit must not clash with itself, so its own id is left out of the search. For a
    // new unit this is empty and every row with an id is compared.
    const std::string sendiri = dasar ? teksDi(*dasar, "sprop_id") : std::string();
    for (const bj::value &v : semua) {
        const bj::object &o = v.get_object();
        // Cluster and blok must be unique together within a project, and an empty cluster counts
        // as a value of its own. Cluster "melati" with blok "m-21" in project 11 meets odd unit
        // 5103 and gives "Blok M-21 di cluster Melati sudah ada."
        if (teksDi(o, "prj_id") == prj && teksDi(o, "sprop_id") != sendiri &&
            samaTanpaKapital(rapikan(teksDi(o, "sprop_cluster")), cluster) &&
            samaTanpaKapital(rapikan(teksDi(o, "sprop_blok")), blok)) {
            galat = "Blok " + blok + (cluster.empty() ? std::string() : " di cluster " + judulKapital(cluster)) +
                    " sudah ada.";
            return std::nullopt;
        }
    }
    // The names Kavera keeps beside the ids: the master tables', else those of the stock.
    std::string namaKategori = namaKategoriMaster(data, kategori), idTipe = idTipeMaster(data, prj, tipe),
                namaSub = sub == "0" ? "-" : namaSubkategoriMaster(data, sub);
    // Fills only the names still empty, from the first stock row that has one. The type is matched
    // by name and within the project, because the form sends its name and not its id. What is
    // found nowhere stays empty and does not stop the save.
    for (const bj::value &v : semua) {
        const bj::object &o = v.get_object();
        if (teksDi(o, "spjns_id") == kategori && namaKategori.empty())
            namaKategori = teksDi(o, "pjns_nm");
        if (teksDi(o, "prj_id") == prj && samaTanpaKapital(rapikan(teksDi(o, "tp_nm")), tipe) && idTipe.empty())
            idTipe = teksDi(o, "tp_id");
        if (teksDi(o, "subkategori_id") == sub && namaSub.empty())
            namaSub = teksDi(o, "subkategori_nama");
    }
    // Starting from a copy keeps what the form does not carry, such as the id, prices and status.
    // A new unit has no sprop_id yet; Unit/create sets it.
    bj::object u = dasar ? *dasar : bj::object{};
    if (!dasar) {
        u["prop_hrg_std"] = "0";
        u["prop_hrg_ubah"] = "0";
        u["prop_status"] = "0";
        u["status_label"] = "Open";
        u["status_warna"] = "#EDEDED";
        u["sprop_lokasi"] = "";
    }
    u["prj_id"] = prj;
    u["prj_nm"] = teksDi(*proyek, "prj_nm");
    u["spjns_id"] = kategori;
    u["pjns_nm"] = namaKategori;
    u["tp_id"] = idTipe;
    u["tp_nm"] = tipe;
    u["sprop_type"] = tipe;
    u["sprop_cluster"] = cluster;
    u["sprop_blok"] = blok;
    u["sprop_luas_b"] = f("luas_bangunan");
    u["sprop_luas_t"] = f("luas_tanah");
    u["sprop_luas_splan"] = f("luas_efektif");
    u["sprop_no_sert"] = f("no_sertifikat");
    u["sprop_ket"] = f("view");
    u["sprop_no_ident"] = f("no_ident");
    u["sprop_spesifikasi"] = f("spesifikasi");
    u["subkategori_id"] = sub;
    u["subkategori_nama"] = namaSub;
    u["tag"] = f("tag");
    // Derived from the same field as `tag`, so that the ids and the resolved tags of a row agree.
    u["tags_list"] = tagDari(data, f("tag"));
    u["sprop_kir"] = f("kir");
    return u;
}

// ---- the construction report

struct Kerja {
    const char *id;
    const char *nama;
    double bobot;
};
// The weights add up to 100, which lets laporanProgres spread an overall percentage over the items
// as plain points. The ids must stay numeric because it also calculates with them.
constexpr Kerja kKerja[] = {{"1", "Persiapan & Galian", 5},       {"2", "Pondasi", 15},     {"3", "Struktur Beton", 20},
                            {"4", "Dinding & Plester", 20},       {"5", "Rangka Atap", 15}, {"10", "Finishing", 15},
                            {"12", "Instalasi Listrik (KWH)", 10}};
const char *const kMandor[] = {"CV Karya Mandiri",  "PT  Maju   Jaya", "Pak Darto", "UD Sumber Rejeki", "-",
                               "CV Bangun  Persada"};
// The overall progress of the units in turn.
constexpr double kProgres[] = {0, 12.5, 35, 60, 87.5, 100, 120, 45.75, 100, 70};

std::string angka(double d)
{
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5".
    // Stripping stops at the point, so 100 becomes "100." and then "100", never "1".
    std::string t = std::to_string(d);
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t;
}

// One report row per unit, worked out from its place in the project: work orders of 3 to 12
// units with their foremen (every seventh unit without one), several entries per work item,
// units never updated, stale, at 100 and at 120.
bj::array laporanProgres(const bj::array &unit, const std::string &kodeProyek)
{
    bj::array hasil;
    // Units per work order, used in turn. Units without an order do not use up a place: the first
    // order covers rows 0 to 2, the second rows 3, 4, 5, 7 and 8.
    constexpr int kUkuranSpk[] = {3, 5, 12, 4, 8, 6};
    int spkKe = 0, sisaSpk = kUkuranSpk[0], nomorSpk = 1;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const bj::object &u = unit[i].get_object();
        const bool tanpaSpk = i % 7 == 6;
        const std::string spk = tanpaSpk ? std::string()
                                         : "SPK/" + kodeProyek + "/" + std::to_string(2025) + "/" +
                                               (nomorSpk < 10 ? "00" : (nomorSpk < 100 ? "0" : "")) +
                                               std::to_string(nomorSpk);
        const char *mandor = kMandor[static_cast<std::size_t>(nomorSpk) % std::size(kMandor)];
        // Moves on only after the number and foreman were taken above, so the unit that fills an
        // order still belongs to it.
        if (!tanpaSpk && --sisaSpk == 0) {
            ++nomorSpk;
            spkKe = (spkKe + 1) % static_cast<int>(std::size(kUkuranSpk));
            sisaSpk = kUkuranSpk[spkKe];
        }
        const double progres = kProgres[i % std::size(kProgres)];
        const bool belumPernah = progres == 0;
        // Rows 3, 8, 13 and so on were last updated 45 days ago and count as stale; the rest 0 to
        // 8 days ago.
        const int hariTerakhir = i % 5 == 3 ? 45 : static_cast<int>(i % 9);
        bj::array items;
        if (!belumPernah) {
            // Capped so that a unit at 120 still fills each item to no more than its weight;
            // prog_real keeps the 120.
            double sisa = std::min(progres, 100.0);
            for (const Kerja &k : kKerja) {
                if (sisa <= 0)
                    break;
                // Items fill up in list order. At 35 the first two take 5 and 15, and the third
                // gets the remaining 15 of its 20, which is 75 percent.
                const double nilai = std::min(sisa, k.bobot);
                sisa -= nilai;
                const double persen = nilai / k.bobot * 100;
                // Two or three entries for the work, the last one speaks.
                const int kali = (static_cast<int>(i) + std::atoi(k.id)) % 3 + 1;
                // `kali` is 1 to 3 and the percentages are cumulative, so only the last entry of
                // an item counts towards the total. In row 2, at 35, item "3" has entries of 25,
                // 50 and 75 percent, dated 14, 8 and 2 days back: six days apart, the newest on
                // the unit's last update.
                for (int e = 0; e < kali; ++e) {
                    const double bagian = persen * (e + 1) / kali;
                    items.push_back(bj::object{{"prop_krj_id", k.id},
                                               {"prop_krj_nm", e == 0 && std::string_view(k.id) == "3" ? "-" : k.nama},
                                               {"prop_krj_bbt", angka(k.bobot)},
                                               {"prog2_persen", angka(bagian)},
                                               {"prog2_real", angka(k.bobot * bagian / 100)},
                                               {"prog2_tgl", tanggalLalu(hariTerakhir + (kali - 1 - e) * 6, 8 + e)},
                                               {"sup_nm", tanpaSpk ? "-" : mandor},
                                               {"po_no", spk.empty() ? "-" : spk}});
                }
            }
        }
        hasil.push_back(
            bj::object{{"prop_id", teksDi(u, "sprop_id")},
                       {"prj_id", teksDi(u, "prj_id")},
                       {"sprop_blok", teksDi(u, "sprop_blok")},
                       {"sprop_cluster", teksDi(u, "sprop_cluster")},
                       {"sprop_type", teksDi(u, "sprop_type")},
                       {"pjns_nm", teksDi(u, "pjns_nm")},
                       {"prog_real", angka(progres)},
                       {"prog_tgl", belumPernah ? std::string("0000-00-00 00:00:00") : tanggalLalu(hariTerakhir)},
                       {"tags_list", u.contains("tags_list") ? u.at("tags_list") : bj::array{}},
                       {"items", std::move(items)}});
    }
    // Rows that name no real unit, as the report sends them now and then.
    hasil.push_back(bj::object{{"prop_id", "0"}, {"sprop_blok", "X-00"}, {"prog_real", "0"}, {"items", bj::array{}}});
    // These two rows also lack keys the others have, such as prj_id and tags_list, so a reader
    // cannot count on them.
    hasil.push_back(bj::object{{"prop_id", "99999"}, {"sprop_blok", ""}, {"prog_real", "10"}, {"items", bj::array{}}});
    return hasil;
}

// The store of each sandbox, for unitTersaji.
std::mutex mDaftarToko;
// Keyed by address, so a DataSandbox must stay where it is after pasangUnit. Calling pasangUnit
// again for the same one replaces its store here.
std::map<const DataSandbox *, std::shared_ptr<TokoUnit>> daftarToko;

} // namespace

bj::array unitTersaji(DataSandbox &data)
{
    // The pointer is copied under the registry's lock and the stock is read after its release, so
    // the two mutexes are never held together.
    std::shared_ptr<TokoUnit> toko;
    {
        std::lock_guard lk(mDaftarToko);
        if (const auto it = daftarToko.find(&data); it != daftarToko.end())
            toko = it->second;
    }
    return toko ? semuaUnit(data, *toko, std::string()) : bj::array();
}

void pasangUnit(std::map<std::string, LookupUnit> &l, DataSandbox &data)
{
    // The handlers own the store jointly through this pointer, but hold `data` by reference, so
    // `data` must outlive the routes.
    auto toko = std::make_shared<TokoUnit>();
    {
        std::lock_guard lk(mDaftarToko);
        daftarToko[&data] = toko;
    }
    toko->tambahan = unitGanjil();
    if (const char *banyak = std::getenv("LOTWISE_SANDBOX_UNIT_BANYAK"); banyak && std::string_view(banyak) == "1")
        for (bj::value &v : unitBanyak())
            toko->tambahan.push_back(std::move(v));

    l["Unit/getAll"] = [&data, toko](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        if (prj.empty())
            return tolak(res, 200, "Proyek wajib dipilih.");
        jawabDaftar(res, "list_data", semuaUnit(data, *toko, prj));
    };
    // A fixed list without status "9", so odd unit 5103 carries a status that a client cannot look
    // up here.
    l["Unit/get_item_status_stock"] = [](const Permintaan &, httplib::Response &res, const Sesi &) {
        jawabDaftar(res, "list_data",
                    bj::array{bj::object{{"id", "0"}, {"label", "Open"}, {"warna", "#EDEDED"}},
                              bj::object{{"id", "3"}, {"label", "Reservasi"}, {"warna", "#185ADB"}},
                              bj::object{{"id", "1"}, {"label", "Booking"}, {"warna", "#7030A0"}},
                              bj::object{{"id", "2"}, {"label", "Terjual"}, {"warna", "#0069F2"}}});
    };
    l["Unit/get"] = [&data, toko](const Permintaan &p, httplib::Response &res, const Sesi &) {
        // An unknown id is not refused: the answer is a success whose data is null.
        const bj::array semua = semuaUnit(data, *toko, std::string());
        const bj::object *u = cariUnit(semua, rapikan(p.fieldAtau("properti_id")));
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", u ? bj::value(*u) : nullptr}});
    };
    l["Unit/create"] = [&data, toko](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        const bj::array semua = semuaUnit(data, *toko, std::string());
        std::string galat;
        std::optional<bj::object> u = unitDariForm(p, data, semua, nullptr, galat);
        if (!u)
            return tolak(res, 200, galat);
        std::string id;
        {
            std::lock_guard lk(toko->m);
            // Number and row are taken and stored under one lock, so two creations cannot get the
            // same id. The text is kept in `id` because the row is moved away before the answer is
            // written.
            id = std::to_string(toko->idBerikut++);
            (*u)["sprop_id"] = id;
            toko->tambahan.push_back(std::move(*u));
        }
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data unit berhasil ditambahkan."}, {"id", id}});
    };
    l["Unit/update"] = [&data, toko](const Permintaan &p, httplib::Response &res, const Sesi &) {
        tunda(data);
        // Taken before the lock below, since semuaUnit locks the same mutex. `lama` points into
        // this array, so it has to live until the new row is built.
        const bj::array semua = semuaUnit(data, *toko, std::string());
        const std::string id = rapikan(p.fieldAtau("properti_id"));
        const bj::object *lama = cariUnit(semua, id);
        if (id.empty() || !lama)
            return tolak(res, 200, "Unit tidak ditemukan.");
        std::string galat;
        std::optional<bj::object> u = unitDariForm(p, data, semua, lama, galat);
        if (!u)
            return tolak(res, 200, galat);
        std::lock_guard lk(toko->m);
        bool tambahan = false;
        // A row of `tambahan` is replaced where it stands and keeps its place in the list. An id
        // not found there belongs to the seed, and its new row goes into `ubah`, over any earlier
        // edit.
        for (bj::value &v : toko->tambahan)
            if (teksDi(v.get_object(), "sprop_id") == id) {
                v = std::move(*u);
                tambahan = true;
                break;
            }
        if (!tambahan)
            toko->ubah[id] = std::move(*u);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data unit berhasil diubah."}});
    };

    // The unit form's clusters, from the stock.
    l["Ctrl_11800_list/list_unit_cluster"] = [&data, toko](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("idprj"));
        bj::array hasil;
        // Drops repeats by exact text and keeps the order of first appearance. Units without a
        // cluster contribute one empty name.
        std::set<std::string> ada;
        for (const bj::value &v : semuaUnit(data, *toko, prj))
            if (ada.insert(teksDi(v.get_object(), "sprop_cluster")).second)
                hasil.push_back(bj::object{{"sprop_cluster", teksDi(v.get_object(), "sprop_cluster")}});
        // Kavera's list also holds names with blanks around them.
        if (!hasil.empty())
            hasil.push_back(
                bj::object{{"sprop_cluster", "  " + teksDi(hasil.front().get_object(), "sprop_cluster") + " "}});
        jawabDaftar(res, "daftarCluster", std::move(hasil));
    };
    l["Ctrl_3015_progres_pekerjaan_unit/get_all"] = [&data, toko](const Permintaan &p, httplib::Response &res,
                                                                  const Sesi &) {
        tunda(data);
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        std::string kode;
        for (const bj::value &v : data.seed().proyek)
            if (teksDi(v.get_object(), "prj_id") == prj)
                kode = teksDi(v.get_object(), "prj_kd");
        // Checked here because laporanProgres adds two rows of its own, so its result is never
        // empty and jawabDaftar would not refuse a project without units.
        const bj::array unit = semuaUnit(data, *toko, prj);
        if (kode.empty() || unit.empty())
            return tolak(res, 200, "Data tidak ditemukan");
        jawabDaftar(res, "list_data", laporanProgres(unit, kode));
    };

    // The sales form's picker also offers the open units added here.
    if (const auto it = l.find("Ctrl_11800_list/list_unit_persediaan_tersedia"); it != l.end()) {
        // Copied first, because the next statement overwrites the map entry it came from.
        LookupUnit asli = it->second;
        it->second = [asli, &data, toko](const Permintaan &p, httplib::Response &res, const Sesi &s) {
            // The original handler writes its full answer first; if no created unit matches, that
            // answer goes out untouched.
            asli(p, res, s);
            const std::string prj = rapikan(p.fieldAtau("idprj")), cluster = rapikan(p.fieldAtau("cluster")),
                              nomor = rapikan(p.fieldAtau("nomor"));
            bj::array baru;
            {
                std::lock_guard lk(toko->m);
                for (const bj::value &v : toko->tambahan) {
                    const bj::object &o = v.get_object();
                    // Leaves out the odd units, whose ids are below the first created one, and
                    // whatever is not open.
                    if (std::atoll(teksDi(o, "sprop_id").c_str()) < 9001 || teksDi(o, "prop_status") != "0")
                        continue;
                    if ((!prj.empty() && teksDi(o, "prj_id") != prj) ||
                        (!cluster.empty() && !samaTanpaKapital(cluster, teksDi(o, "sprop_cluster"))) ||
                        !memuatTanpaKapital(teksDi(o, "sprop_blok"), nomor))
                        continue;
                    baru.push_back(o);
                }
            }
            if (baru.empty())
                return;
            boost::system::error_code ec;
            // With an error code, parsing does not throw. If the original answer is unreadable or
            // has no daftarView array, such as a refusal, the list starts empty and the reply
            // becomes a success holding just the added units.
            bj::value isi = bj::parse(res.body, ec);
            bj::array daftar;
            if (!ec && isi.is_object())
                if (const bj::value *d = isi.get_object().if_contains("daftarView"); d && d->is_array())
                    daftar = d->get_array();
            for (bj::value &v : baru)
                daftar.push_back(std::move(v));
            jawabDaftar(res, "daftarView", std::move(daftar));
        };
    }
}

} // namespace lotwise::sandbox
