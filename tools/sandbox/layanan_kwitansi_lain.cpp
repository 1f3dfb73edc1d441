/*
 * Serves a company's miscellaneous receipts over HTTP from a store that starts with a seed file
 * and is never written back to it. A request is first tied to a session of the company in its
 * path. GET then lists one project's receipts, while the JSON body of a POST names an action, save
 * or delete. The handler checks the fields and the store checks what depends on other records,
 * handing back a status that the handler turns into the answer. Both routes share one store,
 * guarded by its own mutex, and a second, loopback-only route switches how saves are answered.
 */
#include "layanan_kwitansi_lain.h"

#include "data_sandbox.h"
#include "http_bantu.h"
#include "sesi.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

// The other receipts of every company, in the order stored, in memory.
class SimpananKwitansi {
public:
    // Atomic because one request sets it while others may be reading it, outside the mutex. It
    // changes only the answer: the receipt has been stored by then.
    std::atomic<bool> bukanObjek{false}; // test hook: a save is answered without its record

    // Returns copies, so the caller can build its answer after the lock is released. The project
    // must match exactly, including case, and an unknown company gives an empty list, not an
    // error.
    bj::array daftar(const std::string &company, const std::string &proyek) const
    {
        std::lock_guard lk(_m);
        bj::array hasil;
        const auto it = _isi.find(company);
        if (it == _isi.end())
            return hasil;
        for (const bj::object &o : it->second)
            if (teksDari(o.if_contains("proyek")).value_or(std::string()) == proyek)
                hasil.push_back(o);
        return hasil;
    }

    // Stores a new receipt (id empty) or replaces one. The message of a refusal, with its status.
    struct Hasil {
        int status = 200;
        std::string pesan;
        // Filled only with status 200; a refusal leaves it empty.
        bj::object kwitansi;
    };
    // Trusts its caller for required fields, date and amount, which tangani checks beforehand.
    // Only the two rules that need the other records are enforced here: a unique number within a
    // project, and an existing id for a replacement.
    Hasil simpan(const std::string &company, bj::object k, const std::string &oleh)
    {
        // Held from the duplicate check to the write, so two simultaneous saves cannot both claim
        // the same number.
        std::lock_guard lk(_m);
        std::vector<bj::object> &daftar = _isi[company];
        const std::string id = rapikan(teks(k, "id"));
        const std::string proyek = rapikan(teks(k, "proyek"));
        const std::string nomor = rapikan(teks(k, "nomor"));
        // An empty number may occur many times. Otherwise the comparison ignores case within one
        // project, so "kw-01" clashes with "KW-01" there but not in another project. Skipping the
        // receipt's own id lets an edit keep its number. This check comes first, so an unknown id
        // with a taken number gets 409, not 404.
        if (!nomor.empty())
            for (const bj::object &o : daftar)
                if (teks(o, "proyek") == proyek && teks(o, "id") != id && samaTanpaKapital(teks(o, "nomor"), nomor))
                    return {409,
                            "Nomor kwitansi " + nomor + " sudah dipakai kwitansi lain-lain " + teks(o, "nama") + ".",
                            {}};
        const std::string sekarang = waktuIso(QDateTime::currentDateTime());
        // Points into the vector, so it holds only while nothing is added or erased. The sole
        // push_back below runs when this is null.
        bj::object *lama = nullptr;
        if (!id.empty()) {
            for (bj::object &o : daftar)
                if (teks(o, "id") == id)
                    lama = &o;
            if (!lama)
                return {404, "Kwitansi tidak ditemukan.", {}};
        }
        // Built from a fixed list of keys instead of copying the input, so other keys sent by the
        // client are dropped, and a replacement also loses any extra keys the old record had.
        bj::object baru;
        baru["id"] = id.empty() ? std::to_string(++_id) : id;
        for (std::string_view kunci : {"proyek", "proyek_nama", "nomor", "tanggal", "nama", "jenis", "guna", "metode",
                                       "blok", "tipe", "bank_pengirim", "tanggal_transfer", "catatan"})
            baru[kunci] = rapikan(teks(k, kunci));
        baru["nominal"] = k.contains("nominal") ? k["nominal"] : bj::value(0);
        // On a replacement the creator and creation time come from the old record, whatever the
        // client sent; the current user goes into "diubah_oleh".
        baru["oleh"] = lama ? (*lama)["oleh"] : bj::value(oleh);
        baru["diubah_oleh"] = lama ? bj::value(oleh) : bj::value("");
        baru["dibuat"] = lama ? (*lama)["dibuat"] : bj::value(sekarang);
        baru["diubah"] = sekarang;
        if (lama)
            *lama = baru;
        else
            daftar.push_back(baru);
        return {200, {}, baru};
    }

    // Hands the removed record back, because the caller still needs its number, name and project
    // for the log. Of two requests deleting the same id, the second gets nullopt.
    std::optional<bj::object> hapus(const std::string &company, const std::string &id)
    {
        std::lock_guard lk(_m);
        std::vector<bj::object> &daftar = _isi[company];
        for (auto it = daftar.begin(); it != daftar.end(); ++it)
            if (teks(*it, "id") == id) {
                bj::object o = std::move(*it);
                daftar.erase(it);
                return o;
            }
        return std::nullopt;
    }

    // Seed records: "hari" (days from today) in place of the date.
    void tanam(const std::string &company, bj::object o)
    {
        // Relative days keep seed data recent: -3 becomes the date three days before loading. It
        // is worked out once, and an explicit "tanggal" in the seed takes precedence over it.
        const QDate hari = QDate::currentDate().addDays(o.contains("hari") ? o["hari"].to_number<int>() : 0);
        o.erase("hari");
        if (o.contains("hari_transfer")) {
            const int h = o["hari_transfer"].to_number<int>();
            o["tanggal_transfer"] =
                QDate::currentDate().addDays(h).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            o.erase("hari_transfer");
        }
        if (!o.contains("tanggal"))
            o["tanggal"] = hari.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        // Moves the counter past numeric seed ids so that new receipts don't reuse them: after a
        // seed with id "250" the next one made is "251". The length limit keeps std::stoll within
        // range; ids that are longer or not all digits leave the counter alone.
        if (teks(o, "id").empty())
            o["id"] = std::to_string(++_id);
        else if (const std::string id = teks(o, "id");
                 id.size() < 15 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            _id = std::max<long long>(_id, std::stoll(id));
        std::lock_guard lk(_m);
        _isi[company].push_back(std::move(o));
    }

private:
    static std::string teks(const bj::object &o, std::string_view k)
    {
        return teksDari(o.if_contains(k)).value_or(std::string());
    }

    mutable std::mutex _m;
    std::map<std::string, std::vector<bj::object>> _isi;
    // Incremented before use and shared by all companies, so without seeds the first id is "101".
    long long _id = 100;
};

// An empty result means the request must go no further. For another company's session the 403 has
// already been written here.
std::optional<Sesi> sesiPerusahaan(const Permintaan &p, httplib::Response &res, const DataSandbox &data,
                                   const std::string &kode)
{
    std::optional<Sesi> s = sesiToken(p, res, data);
    if (s && !samaTanpaKapital(kode, s->company)) {
        tolak(res, 403, "Akses ditolak: sesi ini milik perusahaan lain.");
        return std::nullopt;
    }
    return s;
}

// A file that can't be opened just leaves the store empty, and bad JSON adds a message on stderr;
// neither stops the setup. Company values that aren't arrays, and entries that aren't objects, are
// skipped one by one.
void muatSeed(SimpananKwitansi &simpanan, const std::string &folder)
{
    QFile f(QString::fromStdString(folder + "/kwitansi_lain.json"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    boost::system::error_code ec;
    const QByteArray isi = f.readAll();
    bj::value v = bj::parse(std::string_view(isi.constData(), std::size_t(isi.size())), ec);
    if (ec || !v.is_object()) {
        std::fprintf(stderr, "kwitansi_lain.json tidak terbaca; tanpa kwitansi lain-lain awal.\n");
        return;
    }
    for (auto &kv : v.get_object()) {
        if (!kv.value().is_array())
            continue;
        for (bj::value &e : kv.value().get_array())
            if (e.is_object())
                simpanan.tanam(hurufBesar(std::string(kv.key())), std::move(e.get_object()));
    }
}

void tangani(const Permintaan &p, httplib::Response &res, DataSandbox &data, SimpananKwitansi &simpanan)
{
    // Upper-cased as in muatSeed, since the store looks companies up by exact key.
    const std::string kode = hurufBesar(p.cocok.at(0));
    const std::optional<Sesi> s = sesiPerusahaan(p, res, data, kode);
    if (!s)
        return;
    if (p.req.method == "GET") {
        const std::string proyek = rapikan(p.query("proyek").value_or(std::string()));
        if (proyek.empty())
            return tolak(res, 422, "Proyek wajib diisi.");
        bj::array daftar = simpanan.daftar(kode, proyek);
        const std::size_t n = daftar.size();
        return jawabJson(res, 200, bj::object{{"status", true}, {"kwitansi", std::move(daftar)}, {"total", n}});
    }

    boost::system::error_code ec;
    bj::value v = bj::parse(p.body, ec);
    if (ec || !v.is_object())
        return tolak(res, 400, "Data kwitansi tidak valid.");
    bj::object &o = v.get_object();
    const std::string aksi = rapikan(teksDari(o.if_contains("aksi")).value_or(std::string()));
    if (aksi == "simpan") {
        bj::value *k = o.if_contains("kwitansi");
        if (!k || !k->is_object())
            return tolak(res, 422, "Data kwitansi wajib dikirim.");
        bj::object &kw = k->get_object();
        const auto isi = [&](std::string_view kunci) {
            return rapikan(teksDari(kw.if_contains(kunci)).value_or(std::string()));
        };
        for (auto [kunci, label] : {std::pair{"proyek", "Proyek"}, std::pair{"nama", "Nama penyetor"},
                                    std::pair{"jenis", "Jenis biaya"}, std::pair{"guna", "Untuk pembayaran"}})
            if (isi(kunci).empty())
                return tolak(res, 422, std::string(label) + " wajib diisi.");
        const QDate tgl = QDate::fromString(QString::fromStdString(isi("tanggal")), QStringLiteral("yyyy-MM-dd"));
        if (!tgl.isValid())
            return tolak(res, 422, "Tanggal kwitansi harus berformat YYYY-MM-DD.");
        const bj::value *nom = kw.if_contains("nominal");
        // Accepts only a JSON integer above zero: 1500 passes, while 1500.0, "1500" and numbers
        // beyond the signed 64-bit range are refused.
        if (!nom || !nom->is_int64() || nom->get_int64() <= 0)
            return tolak(res, 422, "Nominal harus lebih dari 0.");
        // The store's mutex is free again once this returns, so the delay below doesn't block
        // other requests at the store.
        SimpananKwitansi::Hasil h = simpanan.simpan(kode, kw, s->namaTampil());
        if (h.status != 200)
            return tolak(res, h.status, h.pesan);
        // /_sandbox/tunda holds the answer after the receipt is stored, as a slow server would.
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (simpanan.bukanObjek.load())
            return jawabJson(res, 200, bj::object{{"status", true}, {"message", "Tersimpan."}, {"kwitansi", true}});
        return jawabJson(res, 200,
                         bj::object{{"status", true}, {"message", "Kwitansi tersimpan."}, {"kwitansi", h.kwitansi}});
    }
    if (aksi == "hapus") {
        const std::string id = rapikan(teksDari(o.if_contains("id")).value_or(std::string()));
        const std::string alasan = rapikan(teksDari(o.if_contains("alasan")).value_or(std::string()));
        if (id.empty())
            return tolak(res, 422, "Id kwitansi wajib diisi.");
        // Counts bytes, so "ok" is refused and "dua" passes.
        if (alasan.size() < 3)
            return tolak(res, 422, "Alasan hapus wajib diisi.");
        const std::optional<bj::object> lama = simpanan.hapus(kode, id);
        if (!lama)
            return tolak(res, 404, "Kwitansi tidak ditemukan.");
        const auto dari = [&](std::string_view k) { return teksDari(lama->if_contains(k)).value_or(std::string()); };
        bj::object entri;
        entri["aksi"] = "Hapus kwitansi lain-lain";
        // The reason is kept only in this log entry, as the receipt itself is gone by now.
        entri["detail"] = dari("nomor") + " · " + dari("nama") + " · alasan: " + alasan;
        entri["oleh"] = s->namaTampil();
        entri["user"] = s->uname;
        entri["jabatan"] = s->jabatan;
        entri["versi"] = "";
        entri["proyek"] = dari("proyek");
        data.catatLog(kode, std::move(entri), QDateTime::currentDateTime());
        return jawabJson(res, 200, bj::object{{"status", true}, {"message", "Kwitansi dihapus."}});
    }
    tolak(res, 400, "Aksi tidak dikenal.");
}

} // namespace

void pasangKwitansiLain(Pelayan &pelayan, DataSandbox &data, const std::string &folder)
{
    // Shared by both route handlers, which keep the store alive after this function returns.
    // "data" is captured by reference and must outlive the routes.
    auto simpanan = std::make_shared<SimpananKwitansi>();
    muatSeed(*simpanan, folder);
    pelayan.rute("", "/api/kwitansi/([^/]+)", [&data, simpanan](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "GET" && p.req.method != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        tangani(p, res, data, *simpanan);
    });
    pelayan.rute(
        "POST", "/_sandbox/kwitansi_lain",
        [simpanan](const Permintaan &p, httplib::Response &res) {
            if (!p.dariLoopback())
                return tolak(res, 403, "Hanya dari komputer ini.");
            // A request without the field counts as "normal" and so switches the hook off;
            // otherwise the chosen mode stays for all later saves.
            const std::string cara = rapikan(p.fieldAtau("cara", "normal"));
            if (cara == "bukan_objek")
                simpanan->bukanObjek = true;
            else if (cara == "normal")
                simpanan->bukanObjek = false;
            else
                return tolak(res, 400, "cara harus bukan_objek atau normal.");
            jawabJson(res, 200, bj::object{{"status", true}, {"cara", cara}});
        },
        true);
}

} // namespace lotwise::sandbox
