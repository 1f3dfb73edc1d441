#include "http_bantu.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lotwise::sandbox {

namespace {

int nilaiHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char kecil(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool mulaiDengan(std::string_view s, std::string_view awal)
{
    return s.size() >= awal.size() && samaTanpaKapital(s.substr(0, awal.size()), awal);
}

std::string pesanStatus(int status)
{
    switch (status) {
    case 400:
        return "Permintaan tidak valid.";
    case 401:
        return "Token tidak valid";
    case 403:
        return "Akses ditolak.";
    case 404:
        return "Halaman tidak ditemukan";
    case 405:
        return "Metode tidak diizinkan.";
    case 413:
        return "Ukuran data terlalu besar.";
    case 414:
        return "Alamat terlalu panjang.";
    default:
        return "Terjadi kesalahan pada server (HTTP " + std::to_string(status) + ").";
    }
}

} // namespace

std::optional<std::string> Permintaan::field(std::string_view nama) const
{
    for (const auto &[k, v] : form)
        if (k == nama)
            return v;
    return query(std::string(nama));
}

std::string Permintaan::fieldAtau(std::string_view nama, std::string bawaan) const
{
    return field(nama).value_or(std::move(bawaan));
}

std::optional<std::string> Permintaan::query(const std::string &nama) const
{
    if (!req.has_param(nama))
        return std::nullopt;
    return req.get_param_value(nama);
}

bool Permintaan::dariLoopback() const
{
    const std::string &a = req.remote_addr;
    return a == "127.0.0.1" || a == "::1" || a == "::ffff:127.0.0.1";
}

void jawabJson(httplib::Response &res, int status, const bj::value &isi)
{
    res.status = status;
    res.set_content(bj::serialize(isi), "application/json; charset=utf-8");
}

void tolak(httplib::Response &res, int status, std::string_view pesan)
{
    jawabJson(res, status, bj::object{{"status", false}, {"message", pesan}});
}

std::string dekodeUrl(std::string_view s, bool plusSpasi)
{
    std::string hasil;
    hasil.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+' && plusSpasi) {
            hasil += ' ';
        } else if (c == '%' && i + 2 < s.size() && nilaiHex(s[i + 1]) >= 0 && nilaiHex(s[i + 2]) >= 0) {
            hasil += static_cast<char>(nilaiHex(s[i + 1]) * 16 + nilaiHex(s[i + 2]));
            i += 2;
        } else {
            hasil += c;
        }
    }
    return hasil;
}

std::vector<std::pair<std::string, std::string>> uraiForm(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> hasil;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pasangan = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pasangan.empty())
            continue;
        const std::size_t sd = pasangan.find('=');
        const std::string_view nama = pasangan.substr(0, sd);
        const std::string_view nilai = sd == std::string_view::npos ? std::string_view() : pasangan.substr(sd + 1);
        hasil.emplace_back(dekodeUrl(nama, true), dekodeUrl(nilai, true));
    }
    return hasil;
}

std::optional<std::string> teksDari(const bj::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return std::string(v->get_string());
    return bj::serialize(*v);
}

std::string hurufBesar(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return s;
}

std::string rapikan(std::string_view s)
{
    const auto spasi = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && spasi(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && spasi(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

bool samaTanpaKapital(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return kecil(x) == kecil(y); });
}

bool memuatTanpaKapital(std::string_view teks, std::string_view cari)
{
    if (cari.empty())
        return true;
    const auto it = std::search(teks.begin(), teks.end(), cari.begin(), cari.end(),
                                [](char x, char y) { return kecil(x) == kecil(y); });
    return it != teks.end();
}

namespace {

// Closes the connection of a request that is being handled, without an answer: its socket is
// replaced by /dev/null under the same descriptor, so that what the library still writes and
// reads there goes nowhere, and the client sees the connection end.
void tutupTanpaJawaban(const httplib::Request &req)
{
    const auto port = [](const sockaddr_in &a) { return int(ntohs(a.sin_port)); };
    const int nul = ::open("/dev/null", O_RDWR);
    if (nul < 0)
        return;
    for (int fd = 3; fd < 65536; ++fd) {
        sockaddr_in lokal{}, jauh{};
        socklen_t nl = sizeof lokal, nj = sizeof jauh;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&lokal), &nl) != 0) {
            if (errno == EBADF && fd > 4096)
                break;
            continue;
        }
        if (lokal.sin_family != AF_INET || port(lokal) != req.local_port)
            continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&jauh), &nj) != 0 || port(jauh) != req.remote_port)
            continue;
        ::dup2(nul, fd);
        break;
    }
    ::close(nul);
}

} // namespace

Pelayan::Pelayan(OpsiPelayan opsi)
    : _opsi(std::move(opsi))
{
    // Event streams hold a worker each for as long as they are open.
    _svr.new_task_queue = [] { return new httplib::ThreadPool(64); };
    _svr.set_payload_max_length(_opsi.batasBody);
    _svr.set_keep_alive_timeout(2);
    _svr.set_read_timeout(15);
    _svr.set_write_timeout(15);
    _fallback = [](const Permintaan &, httplib::Response &res) { tolak(res, 404, pesanStatus(404)); };

    auto biasa = [this](const httplib::Request &req, httplib::Response &res) {
        _tangani(req, res, nullptr);
        if (_putuskan && _putuskan(req))
            tutupTanpaJawaban(req);
    };
    auto pembaca = [this](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        _tangani(req, res, &reader);
        if (_putuskan && _putuskan(req))
            tutupTanpaJawaban(req);
    };
    _svr.Get(".*", biasa);
    _svr.Post(".*", pembaca);
    _svr.Post(".*", biasa);
    _svr.Put(".*", pembaca);
    _svr.Put(".*", biasa);
    _svr.Patch(".*", pembaca);
    _svr.Patch(".*", biasa);
    _svr.Delete(".*", pembaca);
    _svr.Delete(".*", biasa);
    _svr.Options(".*", biasa);

    // Answers the library makes itself (a body over the limit, a malformed request) get the
    // same JSON envelope as ours.
    _svr.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty() || res.content_provider_)
            return httplib::Server::HandlerResponse::Unhandled;
        tolak(res, res.status, pesanStatus(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    _svr.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        tolak(res, 500, pesanStatus(500));
    });
    _svr.set_logger([this](const httplib::Request &req, const httplib::Response &res) {
        if (_opsi.sunyi)
            return;
        std::fprintf(stderr, "[%s] %s %s %d\n", _opsi.nama.c_str(), req.method.c_str(), req.path.c_str(), res.status);
    });
}

Pelayan::~Pelayan()
{
    henti();
}

void Pelayan::rute(std::string metode, const std::string &pola, Penangan penangan, bool tanpaLambat)
{
    _rute.push_back({std::move(metode), std::regex(pola), std::move(penangan), tanpaLambat});
}

int Pelayan::ikat(int port)
{
    // The library's default turns SO_REUSEPORT on, which lets a second copy of the sandbox
    // listen on the same port and take half of the connections. Only SO_REUSEADDR here, so that
    // a restart may bind while old connections linger but a second listener is refused.
    _svr.set_socket_options([](socket_t sock) {
        int ya = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ya, sizeof(ya));
    });
    errno = 0;
    if (port == 0)
        _port = _svr.bind_to_any_port("127.0.0.1");
    else
        _port = _svr.bind_to_port("127.0.0.1", port) ? port : -1;
    return _port;
}

void Pelayan::mulai()
{
    _thread = std::thread([this] {
        _svr.listen_after_bind();
        _selesai = true;
    });
    const auto batas = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_svr.is_running() && !_selesai && std::chrono::steady_clock::now() < batas)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Pelayan::berhenti()
{
    _svr.stop();
}

void Pelayan::tunggu()
{
    if (_thread.joinable())
        _thread.join();
}

void Pelayan::_tangani(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader *reader)
{
    Permintaan p{req, {}, {}, {}, {}};
    try {
        // A request without a length and without chunks has no body.
        const bool adaBody = req.get_header_value<uint64_t>("Content-Length") > 0 ||
                             memuatTanpaKapital(req.get_header_value("Transfer-Encoding"), "chunked");
        if (reader && adaBody) {
            bool terlaluBesar = false;
            std::size_t diterima = 0;
            const auto hitung = [&](std::size_t n) {
                diterima += n;
                if (diterima > _opsi.batasBody)
                    terlaluBesar = true;
                return !terlaluBesar;
            };
            bool ok;
            if (req.is_multipart_form_data()) {
                ok = (*reader)(
                    [&](const httplib::MultipartFormData &f) {
                        p.berkas.push_back({f.name, f.filename, f.content_type, {}});
                        return true;
                    },
                    [&](const char *data, std::size_t n) {
                        if (p.berkas.empty() || !hitung(n))
                            return false;
                        p.berkas.back().isi.append(data, n);
                        return true;
                    });
                // Parts without a file name are form fields.
                std::vector<BerkasKiriman> file;
                for (BerkasKiriman &b : p.berkas) {
                    if (b.namaFile.empty())
                        p.form.emplace_back(b.nama, std::move(b.isi));
                    else
                        file.push_back(std::move(b));
                }
                p.berkas = std::move(file);
            } else {
                ok = (*reader)([&](const char *data, std::size_t n) {
                    if (!hitung(n))
                        return false;
                    p.body.append(data, n);
                    return true;
                });
                if (mulaiDengan(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded"))
                    p.form = uraiForm(p.body);
            }
            if (!ok) {
                if (terlaluBesar || res.status == 413)
                    tolak(res, 413, pesanStatus(413));
                else
                    tolak(res, 400, "Isi permintaan tidak lengkap.");
                return;
            }
        }

        const std::string metode = req.method == "HEAD" ? std::string("GET") : req.method;
        bool metodeSalah = false;
        for (const Rute &r : _rute) {
            std::smatch m;
            if (!std::regex_match(req.path, m, r.pola))
                continue;
            if (!r.metode.empty() && r.metode != metode) {
                metodeSalah = true;
                continue;
            }
            for (std::size_t i = 1; i < m.size(); ++i)
                p.cocok.push_back(m[i].str());
            if (_opsi.lambatMs > 0 && !r.tanpaLambat)
                std::this_thread::sleep_for(std::chrono::milliseconds(_opsi.lambatMs));
            r.penangan(p, res);
            return;
        }
        if (metodeSalah) {
            tolak(res, 405, pesanStatus(405));
            return;
        }
        _fallback(p, res);
    } catch (const std::exception &e) {
        if (!_opsi.sunyi)
            std::fprintf(stderr, "[%s] galat: %s\n", _opsi.nama.c_str(), e.what());
        tolak(res, 500, pesanStatus(500));
    }
}

} // namespace lotwise::sandbox
