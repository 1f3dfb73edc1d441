/*
 * Keeps the open event streams of each company and feeds them framed events through per-stream
 * queues. A request registers a shared subscriber in the list, and the HTTP library then calls the
 * content provider again and again: it waits on the queue, writes what has gathered and checks in
 * between whether the client is still there. Senders append to the queues and wake the providers,
 * so they never touch a socket. _m guards the list and each subscriber's m its queue and closing
 * flag; where both are held, _m is taken first. Presence is worked out from the list as streams
 * are added and removed.
 */
#include "kabar.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace lotwise::sandbox {

std::string Kabar::bingkai(std::string_view event, std::string_view data)
{
    std::string hasil;
    if (!event.empty()) {
        hasil += "event: ";
        hasil += event;
        hasil += '\n';
    }
    // Every line of the data becomes one "data:" line (CR LF, CR and LF all end a line).
    std::size_t awal = 0;
    // Runs at least once, so empty data still gives one "data: " line. With "a\r\nb" the first
    // pass finds the CR at 1, skips the LF at 2 and goes on at 3 with "b"; with "a\n" it stops
    // after "a", as a final line end opens no further line.
    for (;;) {
        const std::size_t akhir = data.find_first_of("\r\n", awal);
        hasil += "data: ";
        hasil += data.substr(awal, akhir == std::string_view::npos ? std::string_view::npos : akhir - awal);
        hasil += '\n';
        if (akhir == std::string_view::npos)
            break;
        awal = akhir + 1;
        if (data[akhir] == '\r' && awal < data.size() && data[awal] == '\n')
            ++awal;
        if (awal >= data.size())
            break;
    }
    hasil += '\n';
    return hasil;
}

namespace {

std::string teksHadir(const std::string &kry, bool online)
{
    boost::json::object o;
    o["id"] = kry;
    o["online"] = online;
    return Kabar::bingkai("hadir", boost::json::serialize(o));
}

// Whether the socket's other end is the given IPv4 or IPv6 address and port.
bool lawanSama(int fd, const std::string &alamat, int port)
{
    sockaddr_storage sa{};
    socklen_t n = sizeof sa;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&sa), &n) != 0)
        return false;
    char teks[INET6_ADDRSTRLEN] = {};
    int p = -1;
    if (sa.ss_family == AF_INET) {
        const auto *a = reinterpret_cast<const sockaddr_in *>(&sa);
        inet_ntop(AF_INET, &a->sin_addr, teks, sizeof teks);
        p = ntohs(a->sin_port);
    } else if (sa.ss_family == AF_INET6) {
        const auto *a = reinterpret_cast<const sockaddr_in6 *>(&sa);
        inet_ntop(AF_INET6, &a->sin6_addr, teks, sizeof teks);
        p = ntohs(a->sin6_port);
    } else {
        return false;
    }
    return p == port && alamat == teks;
}

} // namespace

bool Kabar::_masihTersambung(Pelanggan &p)
{
    if (p.port < 0)
        return true;
    // The stream's socket, found once by its client's address among this process's sockets.
    if (p.fd < 0 || !lawanSama(p.fd, p.alamat, p.port)) {
        // A descriptor number can be closed and reused for another connection, so a remembered one
        // counts only while its peer still matches; otherwise the search starts again.
        p.fd = -1;
        if (DIR *d = opendir("/proc/self/fd")) {
            while (const dirent *e = readdir(d)) {
                const int fd = std::atoi(e->d_name);
                struct stat st {};
                if (fd <= 2 || fd == dirfd(d) || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
                    continue;
                if (lawanSama(fd, p.alamat, p.port)) {
                    p.fd = fd;
                    break;
                }
            }
            closedir(d);
        }
        if (p.fd < 0)
            return true; // not found: the writes will tell
    }
    // A client that closed its end (or was killed: the system closes it) reads as the end of
    // the data; a reset as an error.
    char c = 0;
    // Peeking leaves the byte for the HTTP server to read, and MSG_DONTWAIT keeps a silent but
    // living client from blocking the check.
    const ssize_t r = recv(p.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (r == 0)
        return false;
    return r > 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

void Kabar::sajikan(const httplib::Request &req, httplib::Response &res, const std::string &company,
                    std::string pembuka, const std::string &kry)
{
    auto p = std::make_shared<Pelanggan>();
    p->company = company;
    p->kry = kry;
    p->alamat = req.remote_addr;
    p->port = req.remote_port;
    p->antre = std::move(pembuka);
    {
        std::lock_guard lk(_m);
        // Asked before the new stream joins the list; afterwards it would find itself and no
        // stream would ever be the first.
        const bool pertama = !kry.empty() && !_adaAliran(company, kry);
        _semua.push_back(p);
        // The company hears that the employee came online, this stream too (after its opener).
        if (pertama)
            _antrekan(company, teksHadir(kry, true), {});
    }
    res.status = 200;
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Accel-Buffering", "no");
    const std::chrono::milliseconds detak = _detak, periksa = _periksa;
    res.set_chunked_content_provider(
        "text/event-stream",
        [p, detak, periksa](std::size_t, httplib::DataSink &sink) {
            std::string keluar;
            bool habis;
            {
                std::unique_lock lk(p->m);
                // Waits for an event up to `detak`, looking every `periksa` whether the client
                // is still there.
                const auto batas = std::chrono::steady_clock::now() + detak;
                while (p->antre.empty() && !p->tutup) {
                    const auto kini = std::chrono::steady_clock::now();
                    if (kini >= batas)
                        break;
                    const auto sisa = std::chrono::duration_cast<std::chrono::milliseconds>(batas - kini);
                    p->cv.wait_for(lk, std::min(periksa, sisa), [&] { return p->tutup || !p->antre.empty(); });
                    if (p->antre.empty() && !p->tutup) {
                        // Senders take p->m while they hold _m, so keeping it during the socket
                        // check would hold up every sender. An event queued meanwhile is seen by
                        // the loop's condition once the lock is back.
                        lk.unlock();
                        const bool ada = _masihTersambung(*p);
                        lk.lock();
                        if (!ada)
                            return false;
                    }
                }
                // Takes all queued events at once, so they leave in one write, made after the lock
                // is released.
                keluar.swap(p->antre);
                habis = p->tutup;
            }
            if (keluar.empty() && !habis)
                keluar = ": keep-alive\n\n";
            if (!keluar.empty() && !sink.write(keluar.data(), keluar.size()))
                return false;
            if (habis)
                sink.done();
            return true;
        },
        [this, raw = p.get()](bool) { _lepas(raw); });
}

// Returns on how many streams the event was queued, not how many clients received it. The filter
// runs under _m, so it must not call back into this object: the mutex is not recursive.
std::size_t Kabar::kirim(const std::string &company, std::string_view event, std::string_view data,
                         const Saring &saring)
{
    const std::string teks = bingkai(event, data);
    std::lock_guard lk(_m);
    return _antrekan(company, teks, saring);
}

std::size_t Kabar::_antrekan(const std::string &company, const std::string &teks, const Saring &saring)
{
    std::size_t n = 0;
    for (const auto &p : _semua) {
        if (p->company != company || (saring && !saring(p->kry)))
            continue;
        std::lock_guard lp(p->m);
        if (p->tutup)
            continue;
        p->antre += teks;
        p->cv.notify_all();
        ++n;
    }
    return n;
}

bool Kabar::_adaAliran(const std::string &company, const std::string &kry) const
{
    return std::any_of(_semua.begin(), _semua.end(),
                       [&](const std::shared_ptr<Pelanggan> &x) { return x->company == company && x->kry == kry; });
}

std::vector<std::string> Kabar::daring(const std::string &company) const
{
    std::vector<std::string> hasil;
    std::lock_guard lk(_m);
    for (const auto &p : _semua)
        if (p->company == company && !p->kry.empty() && std::find(hasil.begin(), hasil.end(), p->kry) == hasil.end())
            hasil.push_back(p->kry);
    return hasil;
}

std::vector<std::string> Kabar::perusahaanTerbuka() const
{
    std::vector<std::string> hasil;
    std::lock_guard lk(_m);
    for (const auto &p : _semua)
        if (std::find(hasil.begin(), hasil.end(), p->company) == hasil.end())
            hasil.push_back(p->company);
    return hasil;
}

std::size_t Kabar::tutupSemua()
{
    std::size_t n = 0;
    std::lock_guard lk(_m);
    for (const auto &p : _semua) {
        std::lock_guard lp(p->m);
        if (!p->tutup)
            ++n;
        // Raises a flag only: the provider still writes what is queued and ends the stream, and
        // _lepas then takes the entry off the list.
        p->tutup = true;
        p->cv.notify_all();
    }
    return n;
}

void Kabar::_lepas(const Pelanggan *p)
{
    std::lock_guard lk(_m);
    const auto it =
        std::find_if(_semua.begin(), _semua.end(), [p](const std::shared_ptr<Pelanggan> &x) { return x.get() == p; });
    if (it == _semua.end())
        return;
    // Keeps the subscriber alive, as its company and employee are still read after the erase.
    const std::shared_ptr<Pelanggan> lepas = *it;
    // Must come before the search below, or the leaving stream would count as still open.
    _semua.erase(it);
    // The employee's last stream: the company hears that they left.
    if (!lepas->kry.empty() && !_adaAliran(lepas->company, lepas->kry))
        _antrekan(lepas->company, teksHadir(lepas->kry, false), {});
}

} // namespace lotwise::sandbox
