#include "layanan_tim.h"

#include "data_sandbox.h"
#include "http_bantu.h"
#include "kabar.h"
#include "sesi.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace lotwise::sandbox {

namespace {

// The notes of every company, oldest first, in memory.
class SimpananTim {
public:
    // How /api/tim answers (test hook): as it should, with an error, or 200 with a body that is
    // not JSON.
    enum class Cara { Normal, Gagal, BukanJson };
    std::atomic<Cara> cara{Cara::Normal};

    // Stores the note with the server's time (always later than the last one stamped), so that
    // two notes of one item never share an instant.
    bj::object simpan(const std::string &company, bj::object catatan)
    {
        std::lock_guard lk(_m);
        QDateTime waktu = QDateTime::currentDateTime();
        if (_terakhir.isValid() && waktu <= _terakhir)
            waktu = _terakhir.addMSecs(1);
        _terakhir = waktu;
        bj::object isi;
        for (std::string_view k : {"kunci", "grup", "alasan"})
            isi[k] = std::move(catatan[k]);
        isi["waktu"] = waktuIso(waktu);
        for (std::string_view k : {"oleh", "user", "batal", "proyek", "isi"})
            if (catatan.contains(k))
                isi[k] = std::move(catatan[k]);
        std::deque<Entri> &daftar = _catatan[company];
        daftar.push_back({waktu.date(), waktu, isi});
        while (daftar.size() > kBatas)
            daftar.pop_front();
        return isi;
    }

    // A note of the seed, stamped today at `jam` ("HH:mm", local time; a time still to come is
    // put a minute before now, and never before midnight), stored as it stands.
    void isiSeed(const std::string &company, const bj::object &seed)
    {
        std::lock_guard lk(_m);
        const QDateTime sekarang = QDateTime::currentDateTime();
        const QTime jam = QTime::fromString(QString::fromStdString(teksDari(seed.if_contains("jam")).value_or("")),
                                            QStringLiteral("HH:mm"));
        QDateTime waktu(sekarang.date(), jam.isValid() ? jam : QTime(7, 0));
        if (waktu >= sekarang)
            waktu = std::max(QDateTime(sekarang.date(), QTime(0, 0)), sekarang.addSecs(-60));
        bj::object isi;
        for (std::string_view k : {"kunci", "grup", "alasan"})
            isi[k] = teksDari(seed.if_contains(k)).value_or(std::string());
        isi["waktu"] = waktuIso(waktu);
        for (std::string_view k : {"oleh", "user", "batal", "proyek", "isi"})
            if (const bj::value *v = seed.if_contains(k))
                isi[k] = *v;
        std::deque<Entri> &daftar = _catatan[company];
        const auto it = std::upper_bound(daftar.begin(), daftar.end(), waktu,
                                         [](const QDateTime &w, const Entri &e) { return w < e.saat; });
        daftar.insert(it, {waktu.date(), waktu, std::move(isi)});
        if (!_terakhir.isValid() || waktu > _terakhir)
            _terakhir = waktu;
    }

    // The days are the server's local days, both ends included, either bound optional.
    bj::array ambil(const std::string &company, std::optional<QDate> dari, std::optional<QDate> sampai) const
    {
        bj::array hasil;
        std::lock_guard lk(_m);
        const auto it = _catatan.find(company);
        if (it == _catatan.end())
            return hasil;
        for (const Entri &e : it->second)
            if ((!dari || e.tanggal >= *dari) && (!sampai || e.tanggal <= *sampai))
                hasil.push_back(e.isi);
        return hasil;
    }

private:
    static constexpr std::size_t kBatas = 20'000; // per company; the oldest go first
    struct Entri {
        QDate tanggal;
        QDateTime saat;
        bj::object isi;
    };
    mutable std::mutex _m;
    std::map<std::string, std::deque<Entri>> _catatan;
    QDateTime _terakhir;
};

std::string hurufKecil(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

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

std::optional<QDate> tanggalQuery(const Permintaan &p, const std::string &nama, bool &salah)
{
    const std::string t = rapikan(p.query(nama).value_or(std::string()));
    if (t.empty())
        return std::nullopt;
    const QDate d = QDate::fromString(QString::fromStdString(t), QStringLiteral("yyyy-MM-dd"));
    if (t.size() != 10 || !d.isValid()) {
        salah = true;
        return std::nullopt;
    }
    return d;
}

// The test hook's broken answers; false when the request is to be answered as usual.
bool jawabRusak(const SimpananTim &simpanan, httplib::Response &res)
{
    switch (simpanan.cara.load()) {
    case SimpananTim::Cara::Normal:
        return false;
    case SimpananTim::Cara::Gagal:
        tolak(res, 503, "Server catatan sedang tidak tersedia.");
        return true;
    case SimpananTim::Cara::BukanJson:
        res.status = 200;
        res.set_content("<html><body>OK</body></html>", "text/html; charset=utf-8");
        return true;
    }
    return false;
}

void tangani(const Permintaan &p, httplib::Response &res, DataSandbox &data, Kabar &kabar, SimpananTim &simpanan)
{
    const std::string kode = hurufBesar(p.cocok.at(0));
    const std::optional<Sesi> s = sesiPerusahaan(p, res, data, kode);
    if (!s)
        return;
    if (p.req.method == "GET") {
        bool salah = false;
        const std::optional<QDate> dari = tanggalQuery(p, "dari", salah);
        const std::optional<QDate> sampai = tanggalQuery(p, "sampai", salah);
        bj::array catatan;
        if (!salah)
            catatan = simpanan.ambil(kode, dari, sampai);
        // /_sandbox/tunda holds the read too: it answers with the notes as they were when it
        // came, so that a test can write while an older read is under way.
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (jawabRusak(simpanan, res))
            return;
        if (salah)
            return tolak(res, 400, "Tanggal harus berformat YYYY-MM-DD.");
        const std::size_t n = catatan.size();
        return jawabJson(res, 200, bj::object{{"status", true}, {"catatan", std::move(catatan)}, {"total", n}});
    }

    if (jawabRusak(simpanan, res))
        return;
    boost::system::error_code ec;
    bj::value v = bj::parse(p.body, ec);
    if (ec || !v.is_object())
        return tolak(res, 400, "Data catatan tidak valid.");
    const bj::object &o = v.get_object();
    const auto teks = [&](std::string_view k) { return teksDari(o.if_contains(k)).value_or(std::string()); };
    const auto benar = [&](std::string_view k) {
        const bj::value *x = o.if_contains(k);
        return x && x->is_bool() && x->get_bool();
    };
    const std::string kunci = rapikan(teks("kunci"));
    if (kunci.empty())
        return tolak(res, 422, "Kunci catatan wajib diisi.");
    bj::object catatan;
    catatan["kunci"] = kunci;
    catatan["grup"] = teks("grup");
    catatan["alasan"] = teks("alasan");
    catatan["oleh"] = s->namaTampil();
    catatan["user"] = hurufKecil(s->uname);
    catatan["batal"] = benar("batal");
    // The note's own project, else the project the author last worked in.
    std::string proyek = rapikan(teks("proyek"));
    if (proyek.empty())
        proyek = rapikan(teks("proyek_log"));
    catatan["proyek"] = proyek;
    if (benar("isi"))
        catatan["isi"] = true;
    bj::object tersimpan = simpanan.simpan(kode, std::move(catatan));
    // Only the streams of the author's company hear of it.
    kabar.kirim(kode, "tim", bj::serialize(tersimpan));
    jawabJson(res, 200,
              bj::object{{"status", true}, {"message", "Catatan tersimpan."}, {"catatan", std::move(tersimpan)}});
}

} // namespace

void pasangTim(Pelayan &pelayan, DataSandbox &data, Kabar &kabar)
{
    auto simpanan = std::make_shared<SimpananTim>();
    // The seed's notes of today (tim.json), under the company of the seed.
    for (const bj::value &v : data.seed().tim)
        if (v.is_object())
            simpanan->isiSeed(data.seed().kodePerusahaan(), v.get_object());
    pelayan.rute("", "/api/tim/([^/]+)", [&data, &kabar, simpanan](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "GET" && p.req.method != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        tangani(p, res, data, kabar, *simpanan);
    });

    // Test hook: ?cara=gagal (503), ?cara=bukan_json (200 with an HTML body), ?cara=normal.
    pelayan.rute(
        "POST", "/_sandbox/tim_rusak",
        [simpanan](const Permintaan &p, httplib::Response &res) {
            if (!p.dariLoopback())
                return tolak(res, 403, "Hanya dari komputer ini.");
            const std::string cara = rapikan(p.fieldAtau("cara", "normal"));
            if (cara == "gagal")
                simpanan->cara = SimpananTim::Cara::Gagal;
            else if (cara == "bukan_json")
                simpanan->cara = SimpananTim::Cara::BukanJson;
            else if (cara == "normal" || cara == "0")
                simpanan->cara = SimpananTim::Cara::Normal;
            else
                return tolak(res, 400, "cara harus gagal, bukan_json atau normal.");
            jawabJson(res, 200, bj::object{{"status", true}, {"cara", cara}});
        },
        true);
}

} // namespace lotwise::sandbox
