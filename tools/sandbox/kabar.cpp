#include "kabar.h"

#include <algorithm>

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

void Kabar::sajikan(httplib::Response &res, const std::string &company, std::string pembuka, std::string pengguna)
{
    auto p = std::make_shared<Pelanggan>();
    p->company = company;
    p->pengguna = std::move(pengguna);
    p->antre = std::move(pembuka);
    {
        std::lock_guard lk(_m);
        _semua.push_back(p);
    }
    res.status = 200;
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Accel-Buffering", "no");
    const std::chrono::milliseconds detak = _detak;
    res.set_chunked_content_provider(
        "text/event-stream",
        [p, detak](std::size_t, httplib::DataSink &sink) {
            std::string keluar;
            bool habis;
            {
                std::unique_lock lk(p->m);
                if (p->antre.empty() && !p->tutup)
                    p->cv.wait_for(lk, detak, [&] { return p->tutup || !p->antre.empty(); });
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

std::size_t Kabar::kirim(const std::string &company, std::string_view event, std::string_view data)
{
    return _kirim(company, nullptr, event, data);
}

std::size_t Kabar::kirimKe(const std::string &company, const std::vector<std::string> &pengguna, std::string_view event,
                           std::string_view data)
{
    return _kirim(company, &pengguna, event, data);
}

std::size_t Kabar::_kirim(const std::string &company, const std::vector<std::string> *pengguna, std::string_view event,
                          std::string_view data)
{
    const std::string teks = bingkai(event, data);
    std::size_t n = 0;
    std::lock_guard lk(_m);
    for (const auto &p : _semua) {
        if (p->company != company)
            continue;
        if (pengguna &&
            (p->pengguna.empty() || std::find(pengguna->begin(), pengguna->end(), p->pengguna) == pengguna->end()))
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

std::vector<std::string> Kabar::perusahaanTerbuka() const
{
    std::vector<std::string> hasil;
    std::lock_guard lk(_m);
    for (const auto &p : _semua)
        if (std::find(hasil.begin(), hasil.end(), p->company) == hasil.end())
            hasil.push_back(p->company);
    return hasil;
}

std::vector<std::string> Kabar::penggunaTerbuka(const std::string &company) const
{
    std::vector<std::string> hasil;
    std::lock_guard lk(_m);
    for (const auto &p : _semua) {
        if (p->company != company || p->pengguna.empty())
            continue;
        std::lock_guard lp(p->m);
        if (!p->tutup && std::find(hasil.begin(), hasil.end(), p->pengguna) == hasil.end())
            hasil.push_back(p->pengguna);
    }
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
        p->tutup = true;
        p->cv.notify_all();
    }
    return n;
}

void Kabar::_lepas(const Pelanggan *p)
{
    std::lock_guard lk(_m);
    std::erase_if(_semua, [p](const std::shared_ptr<Pelanggan> &x) { return x.get() == p; });
}

} // namespace lotwise::sandbox
