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
    // (already framed). The stream ends when the client goes, at tutup*() or at shutdown.
    void sajikan(httplib::Response &res, const std::string &company, std::string pembuka);

    std::size_t kirim(const std::string &company, std::string_view event, std::string_view data);
    std::vector<std::string> perusahaanTerbuka() const;
    std::size_t tutupSemua();

private:
    struct Pelanggan {
        std::string company;
        std::mutex m;
        std::condition_variable cv;
        std::string antre;
        bool tutup = false;
    };
    void _lepas(const Pelanggan *p);

    std::chrono::milliseconds _detak;
    mutable std::mutex _m;
    std::vector<std::shared_ptr<Pelanggan>> _semua;
};

} // namespace lotwise::sandbox
