/*
 * Serves what a client needs beside its main pages: the release on offer, the role settings and
 * activity log of a company, a live event stream, and the /_sandbox hooks that tests steer them
 * with. The handlers keep no state of their own; DataSandbox holds it and Kabar holds the open
 * streams, so what a hook sets is met by later requests. Company routes bring the code in the path
 * to upper case and check the session before they touch any data. A saved role document or a new
 * release is stored first and then announced as a "keadaan" event, the same payload a new stream
 * starts with.
 */
#include "data_sandbox.h"
#include "http_bantu.h"
#include "kabar.h"
#include "layanan.h"
#include "layanan_chat.h"
#include "layanan_master_supplier.h"
#include "sesi.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

namespace lotwise::sandbox {

namespace {

std::optional<Sesi> periksaSesi(const Permintaan &p, httplib::Response &res, const DataSandbox &data,
                                const std::string &kode)
{
    std::optional<Sesi> s = sesiToken(p, res, data);
    if (s && !samaTanpaKapital(kode, s->company)) {
        tolak(res, 403, "Akses ditolak: sesi ini milik perusahaan lain.");
        return std::nullopt;
    }
    return s;
}

// Gives the body as a JSON object, or nothing. Malformed text sets `ec` instead of throwing, and
// valid JSON of another kind, such as [] or 5, is turned down as well; {} passes as an empty
// object, so required fields are the caller's to check.
std::optional<bj::object> uraiObjek(const std::string &body)
{
    boost::system::error_code ec;
    bj::value v = bj::parse(body, ec);
    if (ec || !v.is_object())
        return std::nullopt;
    // Moved out of the local `v`, because returning the reference as it is would copy the whole
    // document.
    return std::move(v.get_object());
}

// Takes a real calendar day in the full ten-character form: "2024-02-29" passes, "2024-02-30"
// fails isValid and "2024-2-9" fails the length. Empty text gives nothing too, so a caller for
// whom blank means "no bound" has to sort that out first.
std::optional<QDate> uraiTanggal(const std::string &s)
{
    const QDate d = QDate::fromString(QString::fromStdString(s), QStringLiteral("yyyy-MM-dd"));
    if (s.size() != 10 || !d.isValid())
        return std::nullopt;
    return d;
}

// The url names the loopback address, so it works for a client on the same machine. Its last part
// has to stay r.namaBerkas, because /unduh compares the requested name with that same field.
bj::object manifest(const Rilis &r, int port)
{
    bj::object o;
    o["versi"] = r.versi;
    o["build"] = r.build;
    o["url"] = "http://127.0.0.1:" + std::to_string(port) + "/unduh/" + r.namaBerkas;
    o["sha256"] = r.sha256;
    o["catatan"] = r.catatan;
    return o;
}

// What the company's clients need to know after connecting or after a change: the stamp of
// its role settings and the release on offer.
std::string keadaan(const DataSandbox &data, const std::string &company)
{
    // One snapshot serves both fields: if /_sandbox/rilis swaps the release meanwhile, the version
    // and build still belong together. With no release the client gets "" and 0.
    const std::shared_ptr<const Rilis> r = data.rilis();
    bj::object o;
    o["peran"] = data.stampPeran(company);
    o["versi"] = r ? r->versi : std::string();
    o["build"] = r ? r->build : 0;
    return bj::serialize(o);
}

// A broken log server (/_sandbox/log_rusak); false while it answers normally.
bool jawabLogRusak(DataSandbox::LogRusak cara, httplib::Response &res)
{
    switch (cara) {
    case DataSandbox::LogRusak::normal:
        return false;
    case DataSandbox::LogRusak::gagal:
        tolak(res, 500, "Database log sedang tidak dapat diakses.");
        return true;
    // Imitates a web server's own error page: the body is HTML, so a client that parses every
    // answer as JSON meets text it cannot read.
    case DataSandbox::LogRusak::html:
        res.status = 404;
        res.set_content("<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
                        "<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p>"
                        "<hr><address>nginx</address></body></html>\n",
                        "text/html; charset=utf-8");
        return true;
    // Refused with HTTP 200, so the failure shows in the body alone and a client that trusts the
    // status code would take it for success.
    case DataSandbox::LogRusak::statusFalse:
        tolak(res, 200, "Sesi log kedaluwarsa, silakan coba lagi.");
        return true;
    case DataSandbox::LogRusak::besar: {
        // A well-formed answer of a little over 100 MiB: 101 entries of 1 MiB of detail each.
        const std::string detail(1u << 20, 'x');
        std::string isi = R"({"status":true,"log":[)";
        // Room for the 101 MiB of details plus the small JSON frame around each entry, so the
        // string does not regrow and copy itself while it is being filled.
        isi.reserve(102u << 20);
        for (int i = 0; i < 101; ++i) {
            // The comma goes before every entry but the first, which keeps the array valid JSON.
            if (i)
                isi += ',';
            isi += R"({"aksi":"login","oleh":"Uji Besar","user":"besar","detail":")" + detail + "\"}";
        }
        isi += R"(],"total":101})";
        res.status = 200;
        res.set_content(std::move(isi), "application/json; charset=utf-8");
        return true;
    }
    }
    // Reached only by a value outside the enum, which is treated as normal.
    return false;
}

// Guards the /_sandbox hooks. On false the 403 is already in `res`, so the hook must return before
// it changes anything.
bool hanyaLoopback(const Permintaan &p, httplib::Response &res)
{
    if (p.dariLoopback())
        return true;
    tolak(res, 403, "Hanya dari komputer ini.");
    return false;
}

} // namespace

// The handlers keep references to all three arguments, so these must outlive the registered
// routes.
void pasangPendamping(Pelayan &pelayan, DataSandbox &data, Kabar &kabar)
{
    pelayan.rute("GET", "/version.json", [&data, &pelayan](const Permintaan &, httplib::Response &res) {
        const std::shared_ptr<const Rilis> r = data.rilis();
        if (!r)
            return tolak(res, 404, "Belum ada rilis.");
        // Makes a client or proxy check back before it reuses a stored copy; otherwise a release
        // published by the hook could go unnoticed.
        res.set_header("Cache-Control", "no-cache");
        // The port is asked for at each request, not when the route is registered, so the url
        // carries the value the server reports at that moment.
        jawabJson(res, 200, manifest(*r, pelayan.port()));
    });
    pelayan.rute("GET", "/unduh/([^/]+)", [&data](const Permintaan &p, httplib::Response &res) {
        const std::shared_ptr<const Rilis> r = data.rilis();
        // Only the current release can be fetched: once another file name is published, a url from
        // an older manifest gets 404.
        if (!r || p.cocok.at(0) != r->namaBerkas)
            return tolak(res, 404, "Berkas rilis tidak ditemukan.");
        res.status = 200;
        res.set_header("Content-Disposition", "attachment; filename=\"" + r->namaBerkas + "\"");
        res.set_content(r->arsip, "application/zip");
    });

    pelayan.rute("GET", "/peran/([^/]+)\\.json", [&data](const Permintaan &p, httplib::Response &res) {
        const std::string kode = hurufBesar(p.cocok.at(0));
        // Comes before the lookup, so a session of another company gets 403 whether or not
        // settings were saved, and 404 is left for the company's own users.
        if (!periksaSesi(p, res, data, kode))
            return;
        const std::optional<std::string> dok = data.dokumenPeran(kode);
        if (!dok)
            return tolak(res, 404, "Pengaturan peran belum pernah disimpan.");
        res.status = 200;
        res.set_header("Cache-Control", "no-cache");
        res.set_content(*dok, "application/json; charset=utf-8");
    });
    pelayan.rute("POST", "/api/peran/([^/]+)", [&data, &kabar](const Permintaan &p, httplib::Response &res) {
        const std::string kode = hurufBesar(p.cocok.at(0));
        catatKirimanJson(data, p, "api/peran/" + kode); // the body as sent, refused ones too
        // /_sandbox/tunda holds the save before it is handled (the session is read after it).
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        // Checked after the hold, so a session that ended while the save was waiting is refused
        // instead of going by what held when the request came in.
        const std::optional<Sesi> s = periksaSesi(p, res, data, kode);
        if (!s)
            return;
        // Only IT staff change the company's roles and receipt formats, whatever a client offers.
        if (normalJabatan(s->jabatan) != "IT")
            return tolak(res, 403, "Hanya jabatan IT yang boleh mengubah pengaturan peran.");
        // Parsed after the job title is checked: someone outside IT gets 403 even when the
        // document is broken as well.
        std::optional<bj::object> dok = uraiObjek(p.body);
        if (!dok)
            return tolak(res, 400, "Dokumen pengaturan peran tidak valid.");
        // Extra roles go only to employees of the company, by their id.
        if (const bj::value *t = dok->if_contains("tambahan"); t && t->is_object())
            for (const auto &kv : t->get_object()) {
                const std::string id(kv.key());
                // An id that rapikan would alter is refused rather than corrected, since the
                // document is stored with its keys as sent. A single bad id turns down the whole
                // document, and nothing has been stored by then.
                if (id.empty() || id != rapikan(id) || !karyawanMaster(data, id))
                    return tolak(res, 422,
                                 "Peran tambahan hanya untuk karyawan terdaftar: \"" + id + "\" tidak dikenal.");
            }
        // The save has to come before the event: keadaan() reads the stamp back from `data`, and
        // sent earlier it would announce the old one. `dok` is moved from here and must not be
        // read afterwards.
        const std::string stamp = data.simpanPeran(kode, std::move(*dok), s->namaTampil());
        kabar.kirim(kode, "keadaan", keadaan(data, kode));
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Pengaturan peran tersimpan."},
                             {"diubah", stamp},
                             {"oleh", s->namaTampil()}});
    });

    // The empty method lets one handler take every method, so it sorts them itself below.
    pelayan.rute("", "/api/log/([^/]+)", [&data](const Permintaan &p, httplib::Response &res) {
        const std::string kode = hurufBesar(p.cocok.at(0));
        // HEAD takes the path of GET; without this it would fall into the 405 below.
        const std::string metode = p.req.method == "HEAD" ? std::string("GET") : p.req.method;
        if (metode != "GET" && metode != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        const std::optional<Sesi> s = periksaSesi(p, res, data, kode);
        if (!s)
            return;
        // /_sandbox/tolak_sekali: refused once, as Kavera refuses.
        if (std::optional<std::string> pesan = data.ambilTolakJalur("log/" + kode))
            return tolak(res, 200, *pesan);
        if (metode == "GET") {
            // Notes the dates as received, before they are checked, so /_sandbox/log_baca also
            // shows reads that end in a 400 or a broken answer.
            data.catatBacaLog(s->uname, p.query("dari").value_or(std::string()),
                              p.query("sampai").value_or(std::string()));
            std::optional<QDate> dari, sampai;
            bool salah = false;
            // Pairs each query name with the variable it fills, so both bounds go through the same
            // steps. A blank date leaves its bound open.
            for (auto [nama, ke] : {std::pair{"dari", &dari}, std::pair{"sampai", &sampai}}) {
                const std::string t = rapikan(p.query(nama).value_or(std::string()));
                if (t.empty())
                    continue;
                *ke = uraiTanggal(t);
                // Stays true once either date has failed; a good "sampai" does not clear a bad
                // "dari".
                salah = salah || !*ke;
            }
            bj::array log;
            if (!salah)
                log = data.ambilLog(kode, dari, sampai);
            // /_sandbox/tunda holds the read too: it answers with the entries as they were when
            // it came.
            if (const int ms = data.tundaSimpanMs.load(); ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            // Looked up after the hold, so a mode set while the request was waiting still applies.
            // It also goes ahead of the date check: a broken server answers broken even to a bad
            // date.
            if (jawabLogRusak(data.logRusak.load(), res))
                return;
            if (salah)
                return tolak(res, 400, "Tanggal harus berformat YYYY-MM-DD.");
            // Counted before `log` is moved into the answer, so the total does not hang on what
            // the move leaves behind.
            const std::size_t n = log.size();
            return jawabJson(res, 200, bj::object{{"status", true}, {"log", std::move(log)}, {"total", n}});
        }
        // From here on it is a POST. The hold and the broken-server mode above are handled in the
        // GET branch and do not touch it.
        const std::optional<bj::object> o = uraiObjek(p.body);
        if (!o)
            return tolak(res, 400, "Data log tidak valid.");
        // A field that is missing or that teksDari cannot read becomes "", so `aksi` is the only
        // one whose absence refuses the entry.
        const auto bidang = [&](std::string_view k) { return teksDari(o->if_contains(k)).value_or(std::string()); };
        const std::string aksi = rapikan(bidang("aksi"));
        if (aksi.empty())
            return tolak(res, 422, "Aksi wajib diisi.");
        bj::object entri;
        entri["aksi"] = aksi;
        entri["detail"] = bidang("detail");
        // Author, user and job title are taken from the session and the time from the server's
        // clock; values for them in the body are ignored.
        entri["oleh"] = s->namaTampil();
        entri["user"] = s->uname;
        entri["jabatan"] = s->jabatan;
        entri["versi"] = bidang("versi");
        entri["proyek"] = bidang("proyek");
        data.catatLog(kode, std::move(entri), QDateTime::currentDateTimeUtc());
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Log tersimpan."}});
    });

    // A stream opens with the current state as its first frame, so a client that reconnects
    // catches up on a role change or release it missed while away. The session is checked here
    // once, as the stream opens.
    pelayan.rute(
        "GET", "/api/kabar/([^/]+)",
        [&data, &kabar](const Permintaan &p, httplib::Response &res) {
            const std::string kode = hurufBesar(p.cocok.at(0));
            const std::optional<Sesi> s = periksaSesi(p, res, data, kode);
            if (!s)
                return;
            // The stream knows whose it is: presence, and the events of private chat rooms.
            kabar.sajikan(p.req, res, kode, Kabar::bingkai("keadaan", keadaan(data, kode)), s->kryId);
        },
        true);

    // Test and demo hooks.
    pelayan.rute(
        "POST", "/_sandbox/kabar/([^/]+)",
        [&kabar](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string event = rapikan(p.query("event").value_or(std::string()));
            // A line break in the name could split the event line of the frame. The limit counts
            // bytes after rapikan: 64 pass, 65 get 400.
            if (event.size() > 64 || event.find_first_of("\r\n") != std::string::npos)
                return tolak(res, 400, "Nama event tidak valid.");
            // The body goes out as it came, with no JSON check, so a test can also send data that
            // a client cannot parse.
            const std::size_t n = kabar.kirim(hurufBesar(p.cocok.at(0)), event, p.body);
            jawabJson(res, 200, bj::object{{"status", true}, {"terkirim", n}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/cabut",
        [&data, &kabar](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Sessions go first, then the streams. The other way round, a client that reconnects
            // the moment its stream ends could still get in with the old session.
            const std::size_t n = data.cabutSemuaSesi();
            kabar.tutupSemua();
            jawabJson(res, 200, bj::object{{"status", true}, {"dicabut", n}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/putus",
        [&kabar](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // The streams end as a dropped connection would; the sessions stay.
            const std::size_t n = kabar.tutupSemua();
            jawabJson(res, 200, bj::object{{"status", true}, {"diputus", n}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/jabatan",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string kry = rapikan(p.fieldAtau("kry"));
            const std::optional<std::string> jabatan = p.field("jabatan");
            // Only a missing `jabatan` is refused; one that is present but empty is accepted as a
            // title.
            if (kry.empty() || !jabatan || !data.seed().cariKaryawan(kry))
                return tolak(res, 400, "kry (karyawan yang ada) dan jabatan harus diisi.");
            // The title as given (blanks and case kept): the server's own rule reads it.
            ubahJabatanKaryawan(data, kry, *jabatan);
            // The title is set in two places: the employee table above, which the employee pages
            // read, and here for the sessions, whose count is returned. The IT check on a role
            // save goes by the session's title, so the table alone would not change it.
            const std::size_t n = data.aturJabatan(kry, *jabatan);
            jawabJson(res, 200, bj::object{{"status", true}, {"kry", kry}, {"jabatan", *jabatan}, {"sesi", n}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/tunda",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Stays 0 when the text is no number or does not fit an int, because from_chars then
            // leaves it untouched.
            int ms = 0;
            const std::string teksMs = rapikan(p.fieldAtau("ms", "0"));
            std::from_chars(teksMs.data(), teksMs.data() + teksMs.size(), ms);
            // -5 becomes 0 and 45000 becomes 30000. The value stays in force for later requests
            // until the hook is called again; ms=0, also the default, ends the hold.
            data.tundaSimpanMs = std::clamp(ms, 0, 30000);
            jawabJson(res, 200, bj::object{{"status", true}, {"ms", data.tundaSimpanMs.load()}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/putus_jawaban",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string path = rapikan(p.fieldAtau("path"));
            if (path.empty())
                return tolak(res, 400, "path harus diisi.");
            // Only registers the path; the GET on this same route tells how many are still
            // waiting, so a test can see whether its request has met the cut.
            data.putusJawaban(path);
            jawabJson(res, 200, bj::object{{"status", true}, {"path", path}});
        },
        true);
    pelayan.rute(
        "GET", "/_sandbox/kiriman",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string path = rapikan(p.fieldAtau("path"));
            if (path.empty())
                return tolak(res, 400, "path harus diisi.");
            // The path must match the key the body was recorded under; for role settings of
            // company ABC that is "api/peran/ABC", without a leading slash.
            jawabJson(res, 200, bj::object{{"status", true}, {"kiriman", data.kiriman(path)}});
        },
        true);
    pelayan.rute(
        "GET", "/_sandbox/putus_jawaban",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            jawabJson(res, 200,
                      bj::object{{"status", true}, {"menunggu", static_cast<std::int64_t>(data.jumlahPutusJawaban())}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/log_rusak",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Without `cara` the log server goes back to normal.
            const std::string cara = rapikan(p.fieldAtau("cara", "normal"));
            using R = DataSandbox::LogRusak;
            // The names the hook accepts. A new LogRusak value needs a row here as well as a case
            // in jawabLogRusak, or it cannot be switched on.
            static const std::pair<const char *, R> daftar[] = {{"normal", R::normal},
                                                                {"gagal", R::gagal},
                                                                {"html", R::html},
                                                                {"status_false", R::statusFalse},
                                                                {"besar", R::besar}};
            const auto it =
                std::find_if(std::begin(daftar), std::end(daftar), [&](const auto &d) { return cara == d.first; });
            if (it == std::end(daftar))
                return tolak(res, 400, "cara harus gagal, html, status_false, besar atau normal.");
            // Lasts until the next call of this hook, unlike /_sandbox/tolak_sekali, which is
            // spent by one request.
            data.logRusak = it->second;
            jawabJson(res, 200, bj::object{{"status", true}, {"cara", cara}});
        },
        true);
    pelayan.rute(
        "GET", "/_sandbox/log_baca",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Log reads that were turned away by the session check or by a one-time refusal are
            // absent, as the handler returns before noting them.
            jawabJson(res, 200, bj::object{{"status", true}, {"baca", data.bacaLog()}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/log_besar",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Reads a whole number from 0 to `maks`, or gives -1 for invalid input. The text must
            // be used up entirely: "12x" stops at the x and gives -1, as do "-3" and, with a
            // maximum of 90000, "90001". Nothing is clamped here, unlike in /_sandbox/tunda.
            const auto bilangan = [&](std::string_view nama, int bawaan, int maks) {
                const std::string t = rapikan(p.fieldAtau(nama, std::to_string(bawaan)));
                int n = -1;
                const auto [akhir, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                return ec == std::errc() && akhir == t.data() + t.size() && n >= 0 && n <= maks ? n : -1;
            };
            const int jumlah = bilangan("jumlah", 20000, 90000), pengguna = bilangan("pengguna", 40, 40);
            // Zero is a valid amount, so the test is for below zero and not for zero.
            if (jumlah < 0 || pengguna < 0)
                return tolak(res, 400, "jumlah (0 sampai 90000) atau pengguna (0 sampai 40) tidak valid.");
            // Users come first and entries second, the reverse of the lines above; both are int,
            // so a swap would compile unnoticed.
            const std::size_t n = data.isiLog(pengguna, jumlah);
            jawabJson(res, 200, bj::object{{"status", true}, {"total", n}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/tolak_sekali",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string path = rapikan(p.fieldAtau("path"));
            if (path.empty())
                return tolak(res, 400, "path harus diisi.");
            const std::string pesan = p.fieldAtau("pesan", "Permintaan ditolak server (uji sandbox).");
            // medan and nilai: only the next request whose field medan is exactly nilai (one
            // cluster's read of the unit monitoring report, say).
            const std::string medan = rapikan(p.fieldAtau("medan")), nilai = p.fieldAtau("nilai");
            // Registered for one request. The path takes the form the handlers ask for, such as
            // "log/ABC" for the activity log of company ABC.
            data.tolakJalur(path, 1, pesan, medan, nilai);
            bj::object o{{"status", true}, {"path", path}, {"pesan", pesan}};
            // The comma joins both assignments under this one `if`, so the answer names the field
            // and its value together or not at all.
            if (!medan.empty())
                o["medan"] = medan, o["nilai"] = nilai;
            jawabJson(res, 200, o);
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/kwt_hilang",
        [&data](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Exactly "1" switches it on, which is also the default; any other text, "true"
            // included, switches it off. It stays that way until the next call.
            data.buangKuitansi = rapikan(p.fieldAtau("aktif", "1")) == "1";
            jawabJson(res, 200, bj::object{{"status", true}, {"aktif", data.buangKuitansi.load()}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/rilis",
        [&data, &kabar, &pelayan](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string versi = rapikan(p.fieldAtau("versi"));
            const std::string teksBuild = rapikan(p.fieldAtau("build", "1"));
            int build = -1;
            const auto [akhir, ec] = std::from_chars(teksBuild.data(), teksBuild.data() + teksBuild.size(), build);
            // Marks every bad build with -1: no number, trailing characters as in "12a", or out of
            // range. Zero is valid and must stay distinct from it.
            if (ec != std::errc() || akhir != teksBuild.data() + teksBuild.size() || build < 0 || build > 1'000'000)
                build = -1;
            const bool salah = rapikan(p.fieldAtau("salah", "0")) == "1";
            // Build 0 is left out of the label: version 1.2.0 with build 7 reads "1.2.0+7", with
            // build 0 just "1.2.0". The label is used in the default note alone.
            const std::string label = build < 1 ? versi : versi + "+" + std::to_string(build);
            const std::string catatan = p.fieldAtau("catatan", "Rilis uji " + label + " dari sandbox.");
            // A bad build skips buatRilis altogether; a version it turns down gives the same empty
            // result, so both end in the 400 below.
            std::optional<Rilis> r = build < 0 ? std::nullopt : buatRilis(versi, build, salah, catatan);
            if (!r)
                return tolak(res, 400, "versi atau build tidak valid.");
            // The release is replaced as a whole and not edited in place: a download that still
            // holds the old pointer finishes with the old archive.
            data.aturRilis(std::make_shared<const Rilis>(std::move(*r)));
            // Follows aturRilis because keadaan() reads the release back from `data`. The payload
            // is built per company, since each has its own role stamp.
            for (const std::string &co : kabar.perusahaanTerbuka())
                kabar.kirim(co, "keadaan", keadaan(data, co));
            bj::object o{{"status", true}};
            // manifest() returns a new object that lives as long as the loop, so its values can be
            // moved into the answer without touching the stored release.
            for (auto &kv : manifest(*data.rilis(), pelayan.port()))
                o[kv.key()] = std::move(kv.value());
            o["salah"] = salah;
            jawabJson(res, 200, o);
        },
        true);
}

} // namespace lotwise::sandbox
