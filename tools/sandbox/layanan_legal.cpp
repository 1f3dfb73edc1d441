// The legal side of Kavera: per project its legal document types, per type and unit one paper
// (state, number, dates, note, stored image), and the save that rewrites the papers of one type
// for several units at once.
#include "layanan_legal.h"

#include <QDate>

#include <charconv>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

// The marker for a date that isn't set. tanggalKiriman stores it for blank input and barisUnit
// falls back to it, so saved papers and contract dates share one spelling.
constexpr char kTanpaTanggal[] = "0000-00-00";

// A missing key and a value that teksDari can't turn into text both come out as "", so callers
// can't tell either from a stored empty string.
std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

const bj::object &objekDi(const bj::object &o, std::string_view kunci)
{
    // Static because the function returns a reference: a local empty object would be gone by the
    // time the caller reads it. Otherwise the result points into `o`, which must outlive it.
    static const bj::object kosong;
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_object() ? v->get_object() : kosong;
}

// The array counterpart of objekDi: a missing or mistyped list reads as empty, so the loops over
// it run zero times and need no check of their own.
const bj::array &daftarDi(const bj::object &o, std::string_view kunci)
{
    static const bj::array kosong;
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : kosong;
}

// Takes the rows by value, so a computed list can be moved in while get_dokumen passes a copy of
// the seed's. An empty list is answered as a refusal with HTTP status 200, not as an empty
// list_data.
void jawabDaftar(httplib::Response &res, bj::array baris)
{
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"list_data", std::move(baris)}});
}

// A date as a save sends it: "" and the backend's "0000-00-00" are no date; else yyyy-mm-dd of
// a real day, optionally followed by a time. Nothing when it is neither.
std::optional<std::string> tanggalKiriman(const std::string &t)
{
    const std::string s = rapikan(t);
    if (s.empty() || s == kTanpaTanggal)
        return std::string(kTanpaTanggal);
    // The length is tested before s[10] is read. "2024-05-01 08:30" passes and "2024-05-011"
    // fails, since its eleventh character is neither a blank nor T. What follows the separator
    // isn't examined.
    if (s.size() < 10 || (s.size() > 10 && s[10] != ' ' && s[10] != 'T'))
        return std::nullopt;
    // QDate turns down days that don't exist, such as 2023-02-29. The years 1900 and 2200
    // themselves are still accepted.
    const QDate d = QDate::fromString(QString::fromStdString(s.substr(0, 10)), Qt::ISODate);
    if (!d.isValid() || d.year() < 1900 || d.year() > 2200)
        return std::nullopt;
    // The time part is dropped, so papers hold ten characters per date whichever form was sent.
    return s.substr(0, 10);
}

// The papers as they stand: by type id, then by unit id. Seeded from legalitas.json.
class TokoLegal {
public:
    // Copies the papers out of the seed, so saves change this store and leave the seed as it was.
    // Units whose value isn't an object are skipped; a type without usable papers still gets an
    // empty entry.
    explicit TokoLegal(const Seed &seed)
    {
        for (const auto &kv : objekDi(seed.legalitas, "berkas")) {
            auto &perUnit = _berkas[std::string(kv.key())];
            if (kv.value().is_object())
                for (const auto &u : kv.value().get_object())
                    if (u.value().is_object())
                        perUnit[std::string(u.key())] = u.value().get_object();
        }
    }

    // Hands out a copy made under the lock, so the caller can go on reading it while a save
    // replaces the paper. An unknown type and a unit without a paper give the same empty result.
    std::optional<bj::object> berkas(const std::string &ltId, const std::string &unit) const
    {
        std::lock_guard lk(_m);
        const auto j = _berkas.find(ltId);
        if (j == _berkas.end())
            return std::nullopt;
        const auto u = j->second.find(unit);
        if (u == j->second.end())
            return std::nullopt;
        return u->second;
    }

    // Applies every entry, or none. "" on success, else the refusal.
    std::string simpan(const std::string &ltId, const std::vector<std::pair<std::string, bj::object>> &baru)
    {
        std::lock_guard lk(_m);
        // Counts down only while armed. With _tolakKe at 3, two saves pass (3 to 2, 2 to 1) and
        // the third reaches 0 and is refused; the counter then stays at 0. This comes before the
        // first write, which keeps a refused save from changing a paper.
        if (_tolakKe > 0 && --_tolakKe == 0)
            return _pesanTolak;
        auto &perUnit = _berkas[ltId];
        // Each paper is replaced whole, not merged with the old one. When a unit occurs twice in
        // the list, its last entry stays.
        for (const auto &[unit, isi] : baru)
            perUnit[unit] = isi;
        return std::string();
    }

    // Setting a new count discards the one still running. 0 disarms the refusal, because simpan
    // counts only above zero.
    void aturTolak(int ke, std::string pesan)
    {
        std::lock_guard lk(_m);
        _tolakKe = ke;
        _pesanTolak = std::move(pesan);
    }

private:
    // Mutable so that the const reader berkas can lock it too.
    mutable std::mutex _m;
    std::map<std::string, std::map<std::string, bj::object>> _berkas;
    int _tolakKe = 0;
    std::string _pesanTolak;
};

// Gives the one store of this DataSandbox, made from its seed on the first call. The map is keyed
// by address and owns the stores through pointers, so the returned reference stays valid after the
// lock here is released and when other entries are added.
TokoLegal &toko(DataSandbox &data)
{
    static std::mutex m;
    static std::map<const DataSandbox *, std::unique_ptr<TokoLegal>> semua;
    std::lock_guard lk(m);
    std::unique_ptr<TokoLegal> &t = semua[&data];
    if (!t)
        t = std::make_unique<TokoLegal>(data.seed());
    return *t;
}

// Finds a type within one project's list. The pointer leads into the seed, and nullptr also covers
// a type id that exists only under another project.
const bj::object *jenisDi(const Seed &seed, const std::string &prj, const std::string &ltId)
{
    for (const bj::value &v : daftarDi(objekDi(seed.legalitas, "jenis"), prj))
        if (v.is_object() && teks(v.get_object(), "lt_id") == ltId)
            return &v.get_object();
    return nullptr;
}

// The live (not cancelled) booking of a unit, the latest one when there are several.
std::optional<bj::object> bookingHidup(const bj::array &booking, const std::string &unit)
{
    std::optional<bj::object> hasil;
    for (const bj::value &v : booking) {
        const bj::object &b = v.get_object();
        // Each match overwrites the one before, so "latest" means last in the order of the array;
        // no date is compared.
        if (teks(b, "prop_id") == unit && teks(b, "book_status") != "Batal")
            hasil = b;
    }
    return hasil;
}

// Builds one flat row. The booking and contract keys are present even when the unit has neither,
// with "" as their value.
bj::object barisUnit(const bj::object &unit, const bj::object &jenis, const bj::object &berkas,
                     const std::optional<bj::object> &booking, const std::optional<bj::object> &kontrak,
                     const bj::object &akad)
{
    bj::object o;
    for (const char *k :
         {"sprop_id", "prj_id", "sprop_blok", "sprop_cluster", "sprop_type", "sprop_luas_b", "sprop_luas_t", "tp_id"})
        o[k] = teks(unit, k);
    o["pjns_id"] = teks(unit, "spjns_id");
    o["lt_id"] = teks(jenis, "lt_id");
    o["lt_nm"] = teks(jenis, "lt_nm");
    o["cus_id"] = booking ? teks(*booking, "cus_id") : std::string();
    o["cus_nm"] = booking ? teks(*booking, "cus_nm") : std::string();
    o["book_id"] = booking ? teks(*booking, "book_id") : std::string();
    o["arkon_id"] = kontrak ? teks(*kontrak, "arkon_id") : std::string();
    o["arkon_no"] = kontrak ? teks(*kontrak, "arkon_no") : std::string();
    // The mere presence of the unit's id in `akad` sets isAkad to "1". If its value can't be read
    // as text, the row still says "1" and the date falls back to the no-date marker.
    const bj::value *tglAkad = akad.if_contains(teks(unit, "sprop_id"));
    o["isAkad"] = tglAkad ? "1" : "0";
    o["tgl_akad"] = tglAkad ? teksDari(tglAkad).value_or(kTanpaTanggal) : std::string(kTanpaTanggal);
    for (const char *k : {"plt_status", "plt_no", "plt_tgl", "plt_tgls", "plt_ket", "prop_lt_img_name"})
        o[k] = teks(berkas, k);
    return o;
}

} // namespace

void pasangLegal(std::map<std::string, RuteLegal> &l, DataSandbox &data)
{
    const Seed &seed = data.seed();
    // Creates the store during setup, so copying the seed doesn't fall to the first request. The
    // handlers below keep references to `data` and its seed, which must outlive the map.
    toko(data);

    l["Berkas_unit/get_dokumen"] = [&seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        jawabDaftar(res, daftarDi(objekDi(seed.legalitas, "jenis"), prj));
    };

    l["Berkas_unit/get_detail"] = [&data, &seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const std::string ltId = rapikan(p.fieldAtau("lt_id"));
        const std::string propId = rapikan(p.fieldAtau("prop_id"));
        const bj::object *jenis = jenisDi(seed, prj, ltId);
        if (!jenis)
            return jawabDaftar(res, bj::array());
        // Bookings and contracts are fetched once, so all rows of an answer come from the same two
        // lists.
        const bj::array booking = data.booking();
        const bj::array kontrak = data.kontrak();
        const bj::object &akad = objekDi(seed.legalitas, "akad");
        bj::array hasil;
        for (const bj::value &v : seed.unit) {
            const bj::object &u = v.get_object();
            const std::string id = teks(u, "sprop_id");
            // An empty prop_id lists the whole project; otherwise just that unit is kept.
            if (teks(u, "prj_id") != prj || (!propId.empty() && id != propId))
                continue;
            const std::optional<bj::object> berkas = toko(data).berkas(ltId, id);
            if (!berkas)
                continue;
            const std::optional<bj::object> b = bookingHidup(booking, id);
            std::optional<bj::object> k;
            // The contract is found through the live booking's book_id, so a unit without a live
            // booking shows no contract either.
            if (b)
                for (const bj::value &kv : kontrak)
                    if (teks(kv.get_object(), "book_id") == teks(*b, "book_id"))
                        k = kv.get_object();
            hasil.push_back(barisUnit(u, *jenis, *berkas, b, k, akad));
        }
        jawabDaftar(res, std::move(hasil));
    };

    l["Berkas_unit/update_berkas"] = [&data, &seed](const Permintaan &p, httplib::Response &res, const Sesi &) {
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        const std::string ltId = rapikan(p.fieldAtau("lt_id"));
        if (!jenisDi(seed, prj, ltId))
            return tolak(res, 200, "Jenis dokumen legalitas tidak ditemukan di proyek ini.");
        // The error code overload makes malformed JSON a normal refusal instead of an exception.
        boost::system::error_code ec;
        const bj::value kiriman = bj::parse(p.fieldAtau("item_berkas"), ec);
        if (ec || !kiriman.is_array() || kiriman.get_array().empty())
            return tolak(res, 200, "item_berkas harus berupa daftar berkas.");
        // Entries are collected here and stored in one go after the loop, so a bad unit or date in
        // the last entry leaves the earlier ones unsaved too.
        std::vector<std::pair<std::string, bj::object>> baru;
        for (const bj::value &v : kiriman.get_array()) {
            if (!v.is_object())
                return tolak(res, 200, "item_berkas harus berupa daftar berkas.");
            const bj::object &e = v.get_object();
            const std::string unit = rapikan(teks(e, "prop_id"));
            const bj::object *u = nullptr;
            for (const bj::value &x : seed.unit)
                if (teks(x.get_object(), "sprop_id") == unit && teks(x.get_object(), "prj_id") == prj)
                    u = &x.get_object();
            if (!u)
                return tolak(res, 200, "Unit " + unit + " tidak ditemukan di proyek ini.");
            const std::string blok = teks(*u, "sprop_blok");
            const std::optional<std::string> aju = tanggalKiriman(teks(e, "tgl_aju"));
            if (!aju)
                return tolak(res, 200,
                             "Tanggal pengajuan \"" + teks(e, "tgl_aju") + "\" unit " + blok + " tidak valid.");
            const std::optional<std::string> selesai = tanggalKiriman(teks(e, "tgl_selesai"));
            if (!selesai)
                return tolak(res, 200,
                             "Tanggal selesai \"" + teks(e, "tgl_selesai") + "\" unit " + blok + " tidak valid.");
            // Translates the names of the form into those of the stored paper, which barisUnit
            // reads back. A field left out is stored as "" and so overwrites the former value.
            bj::object isi;
            isi["plt_status"] = rapikan(teks(e, "is_selesai"));
            isi["plt_no"] = teks(e, "nomor");
            isi["plt_tgl"] = *aju;
            isi["plt_tgls"] = *selesai;
            isi["plt_ket"] = teks(e, "keterangan");
            isi["prop_lt_img_name"] = teks(e, "img_nm");
            baru.emplace_back(unit, std::move(isi));
        }
        if (const std::string galat = toko(data).simpan(ltId, baru); !galat.empty())
            return tolak(res, 200, galat);
        jawabJson(
            res, 200,
            bj::object{{"status", true}, {"message", std::to_string(baru.size()) + " berkas unit berhasil disimpan"}});
    };
}

void pasangUjiLegal(Pelayan &pelayan, DataSandbox &data)
{
    pelayan.rute(
        "POST", "/_sandbox/tolak_berkas",
        [&data](const Permintaan &p, httplib::Response &res) {
            // The hook alters how later saves behave for everyone, so requests from other machines
            // get a 403.
            if (!p.dariLoopback())
                return tolak(res, 403, "Hanya dari komputer ini.");
            int ke = 0;
            // Without `ke` the next save is refused. Text that isn't a number leaves 0 and so
            // disarms the hook, as does a negative number once it is clamped.
            const std::string teksKe = rapikan(p.fieldAtau("ke", "1"));
            std::from_chars(teksKe.data(), teksKe.data() + teksKe.size(), ke);
            ke = std::clamp(ke, 0, 100000);
            // With a path, any Kavera path is refused; without, the legal papers' save as before.
            if (const std::string path = rapikan(p.fieldAtau("path")); !path.empty()) {
                data.tolakJalur(path, ke, p.fieldAtau("pesan", "Data gagal disimpan (uji sandbox)."));
                return jawabJson(res, 200, bj::object{{"status", true}, {"ke", ke}, {"path", path}});
            }
            toko(data).aturTolak(ke, p.fieldAtau("pesan", "Berkas gagal disimpan (uji sandbox)."));
            jawabJson(res, 200, bj::object{{"status", true}, {"ke", ke}});
        },
        true);
}

} // namespace lotwise::sandbox
