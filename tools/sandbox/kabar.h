#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lotwise::sandbox {

// The open event streams of every company. Events are pushed to every stream of the
// company; a stream that has been idle for `detak` gets a comment line.
class Kabar {
public:
    explicit Kabar(std::chrono::milliseconds detak = std::chrono::seconds(25))
        : _detak(detak)
    {
    }

    // One event in the text/event-stream format: an "event:" line, one "data:" line per line
    // of the data, an empty line.
    static std::string bingkai(std::string_view event, std::string_view data);

    // Answers the request with an open stream of the company that starts with `pembuka`
    // (already framed), opened by `pengguna` (the employee id of the session, may be empty).
    // The stream ends when the client goes, at tutup*() or at shutdown.
    void sajikan(httplib::Response &res, const std::string &company, std::string pembuka, std::string pengguna = {});

    std::size_t kirim(const std::string &company, std::string_view event, std::string_view data);
    // Only to the streams of the company opened by one of `pengguna`.
    std::size_t kirimKe(const std::string &company, const std::vector<std::string> &pengguna, std::string_view event,
                        std::string_view data);
    std::vector<std::string> perusahaanTerbuka() const;
    // The employees with at least one open stream of the company, each once.
    std::vector<std::string> penggunaTerbuka(const std::string &company) const;
    std::size_t tutupSemua();

private:
    struct Pelanggan {
        std::string company;
        std::string pengguna;
        std::mutex m;
        std::condition_variable cv;
        std::string antre;
        bool tutup = false;
    };
    void _lepas(const Pelanggan *p);
    std::size_t _kirim(const std::string &company, const std::vector<std::string> *pengguna, std::string_view event,
                       std::string_view data);

    std::chrono::milliseconds _detak;
    mutable std::mutex _m;
    std::vector<std::shared_ptr<Pelanggan>> _semua;
};

} // namespace lotwise::sandbox
