#pragma once

#include <httplib.h>

#include <boost/json.hpp>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace lotwise::sandbox {

namespace bj = boost::json;

// One file part of a multipart body.
struct BerkasKiriman {
    std::string nama;
    std::string namaFile;
    std::string jenis;
    std::string isi;
};

// A request as the handlers see it: the body already read and its fields decoded.
struct Permintaan {
    const httplib::Request &req;
    std::vector<std::string> cocok;                        // the route's captured groups
    std::string body;                                      // raw body (empty for multipart)
    std::vector<std::pair<std::string, std::string>> form; // url-encoded fields, multipart text parts
    std::vector<BerkasKiriman> berkas;                     // multipart file parts

    std::string header(const std::string &nama) const { return req.get_header_value(nama); }
    bool adaHeader(const std::string &nama) const { return req.has_header(nama); }
    // The first body field of that name, else the query parameter, else nothing.
    std::optional<std::string> field(std::string_view nama) const;
    std::string fieldAtau(std::string_view nama, std::string bawaan = {}) const;
    std::optional<std::string> query(const std::string &nama) const;
    bool dariLoopback() const;
};

using Penangan = std::function<void(const Permintaan &, httplib::Response &)>;

// Answers with a JSON body (UTF-8).
void jawabJson(httplib::Response &res, int status, const bj::value &isi);
// {"status":false,"message":pesan}
void tolak(httplib::Response &res, int status, std::string_view pesan);

std::string dekodeUrl(std::string_view s, bool plusSpasi);
std::vector<std::pair<std::string, std::string>> uraiForm(std::string_view body);

// Text of a JSON value as a text field: strings as they are, numbers and booleans printed,
// null and absent as nothing.
std::optional<std::string> teksDari(const bj::value *v);
std::string hurufBesar(std::string s);
std::string rapikan(std::string_view s); // trimmed of ASCII white space
bool samaTanpaKapital(std::string_view a, std::string_view b);
bool memuatTanpaKapital(std::string_view teks, std::string_view cari);

struct OpsiPelayan {
    std::string nama;          // shown in the request log ("kavera", "pendamping")
    std::size_t batasBody = 0; // larger bodies are refused with 413
    bool sunyi = false;        // no request log
    int lambatMs = 0;          // artificial delay before handling a request
};

// One HTTP listener on 127.0.0.1 with a small router of its own: every request goes through
// dispatch(), which reads the body (multipart or not) under the size limit, finds the route
// by regular expression on the path and otherwise answers with the fallback.
class Pelayan {
public:
    explicit Pelayan(OpsiPelayan opsi);
    ~Pelayan();
    Pelayan(const Pelayan &) = delete;
    Pelayan &operator=(const Pelayan &) = delete;

    // methods: "GET", "POST", or "" for any. tanpaLambat: the artificial delay is skipped.
    void rute(std::string metode, const std::string &pola, Penangan penangan, bool tanpaLambat = false);
    void fallback(Penangan penangan) { _fallback = std::move(penangan); }
    // Asked after each request has been handled: true closes its connection without sending
    // the answer, as a proxy that loses it would.
    void putuskanBila(std::function<bool(const httplib::Request &)> f) { _putuskan = std::move(f); }

    // Binds to 127.0.0.1 (port 0: any free port); returns the port, or -1.
    int ikat(int port);
    void mulai();    // serves on a thread of its own; returns once it accepts connections
    void berhenti(); // stops listening; connections end after their current request
    void tunggu();   // waits until every connection has ended
    void henti() { berhenti(), tunggu(); }
    int port() const { return _port; }

private:
    struct Rute {
        std::string metode;
        std::regex pola;
        Penangan penangan;
        bool tanpaLambat;
    };
    void _tangani(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader *reader);

    OpsiPelayan _opsi;
    httplib::Server _svr;
    std::vector<Rute> _rute;
    Penangan _fallback;
    std::function<bool(const httplib::Request &)> _putuskan;
    std::thread _thread;
    std::atomic<bool> _selesai = false; // the listening thread has ended
    int _port = -1;
};

} // namespace lotwise::sandbox
