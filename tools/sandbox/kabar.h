#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lotwise::sandbox {

// The open event streams of every company. Events are pushed to every stream of the
// company (or to those of the employees a filter lets through); a stream that has been idle
// for `detak` gets a comment line. Each stream knows the employee whose token opened it, so
// that the company hears "hadir" when an employee's first stream opens and when the last one
// closes; a client that went away without a word is noticed within `periksa`.
class Kabar {
public:
    explicit Kabar(std::chrono::milliseconds detak = std::chrono::seconds(25),
                   std::chrono::milliseconds periksa = std::chrono::milliseconds(500))
        : _detak(detak)
        , _periksa(periksa)
    {
    }

    // Which employees may hear an event (by employee id); empty: all of the company.
    using Saring = std::function<bool(const std::string &kry)>;

    // One event in the text/event-stream format: an "event:" line, one "data:" line per line
    // of the data, an empty line.
    static std::string bingkai(std::string_view event, std::string_view data);

    // Answers the request with an open stream of the company that starts with `pembuka`
    // (already framed), for the employee `kry` ("" for none: no presence). The stream ends when
    // the client goes, at tutup*() or at shutdown.
    void sajikan(const httplib::Request &req, httplib::Response &res, const std::string &company, std::string pembuka,
                 const std::string &kry = {});

    std::size_t kirim(const std::string &company, std::string_view event, std::string_view data,
                      const Saring &saring = {});
    std::vector<std::string> perusahaanTerbuka() const;
    // The employees of the company with an open stream, in the order their first stream opened.
    std::vector<std::string> daring(const std::string &company) const;
    std::size_t tutupSemua();

private:
    struct Pelanggan {
        std::string company;
        std::string kry;
        std::string alamat; // the client's address and port, to find its socket
        int port = -1;
        int fd = -1; // the socket, once found
        std::mutex m;
        std::condition_variable cv;
        std::string antre;
        bool tutup = false;
    };
    void _lepas(const Pelanggan *p);
    // Under _m: queues the framed event on the streams of the company that the filter lets
    // through.
    std::size_t _antrekan(const std::string &company, const std::string &teks, const Saring &saring);
    bool _adaAliran(const std::string &company, const std::string &kry) const; // under _m
    static bool _masihTersambung(Pelanggan &p);

    std::chrono::milliseconds _detak;
    std::chrono::milliseconds _periksa;
    mutable std::mutex _m;
    std::vector<std::shared_ptr<Pelanggan>> _semua;
};

} // namespace lotwise::sandbox
