#include "layanan_chat.h"

#include "data_sandbox.h"
#include "http_bantu.h"
#include "kabar.h"
#include "sesi.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace lotwise::sandbox {

namespace {

constexpr std::size_t kMaksTeks = 2000;        // characters (code points) of one message
constexpr std::size_t kMaksKlien = 100;        // characters of a client's key
constexpr std::size_t kMaksPerRuang = 20'000;  // messages kept per room; the oldest go first
constexpr std::size_t kMaksTeksLampiran = 300; // characters of an attachment's text field
constexpr int kBatasBawaan = 60;

// The group rooms every employee of the company reads, in the order the summary lists them,
// and a room of a division that no longer exists: still listed and readable, with no messages.
constexpr std::array<std::string_view, 6> kGrup{"semua",        "bagian-kasir", "bagian-kpr", "bagian-penjualan",
                                                "bagian-legal", "bagian-teknik"};
constexpr std::string_view kRuangLama = "bagian-gudang";
// Its unread count is sent as the text of its digits, as some servers do.
constexpr std::string_view kBelumTeks = "bagian-kasir";

std::size_t jumlahKarakter(std::string_view s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string hurufKecil(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::optional<long long> bilangan(std::string_view t)
{
    long long n = 0;
    const auto [akhir, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc() || akhir != t.data() + t.size() || t.empty())
        return std::nullopt;
    return n;
}

bool idSah(std::string_view id)
{
    return !id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
    });
}

// The two employees of a private room "dm-<a>--<b>" (a before b in text order), or nothing
// when the name is not one.
std::optional<std::pair<std::string, std::string>> anggotaPribadi(std::string_view ruang)
{
    if (ruang.substr(0, 3) != "dm-")
        return std::nullopt;
    const std::string_view sisa = ruang.substr(3);
    const std::size_t pisah = sisa.find("--");
    if (pisah == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = sisa.substr(0, pisah), b = sisa.substr(pisah + 2);
    if (!idSah(a) || !idSah(b) || !(a < b))
        return std::nullopt;
    return std::pair{std::string(a), std::string(b)};
}

bool ruangGrup(std::string_view ruang)
{
    return ruang == kRuangLama || std::find(kGrup.begin(), kGrup.end(), ruang) != kGrup.end();
}

struct Pesan {
    long long id = 0;
    std::string kry; // the sender
    bj::object isi;  // as served
};

// A message object with its keys in the order the clients read them.
bj::object buatPesan(long long id, const std::string &ruang, const std::string &teks, bj::value waktu,
                     const std::string &oleh, const std::string &user, const std::string &kry,
                     const std::string &jabatan, const bj::object *lampiran = nullptr, const std::string &klien = {})
{
    bj::object o;
    o["id"] = std::to_string(id);
    o["ruang"] = ruang;
    o["teks"] = teks;
    o["waktu"] = std::move(waktu);
    o["oleh"] = oleh;
    o["user"] = user;
    o["kry"] = kry;
    o["jabatan"] = jabatan;
    if (lampiran)
        o["lampiran"] = *lampiran;
    if (!klien.empty())
        o["klien"] = klien;
    return o;
}

// The chat of every company, in memory.
class SimpananChat {
public:
    // How sends are answered (test hook): as they should; stored and pushed, then 503 as a
    // lost answer ("hilang"); or 503 without storing ("gagal").
    enum class Rusak { normal, hilang, gagal };
    std::atomic<Rusak> rusak{Rusak::normal};

    // Stores a message under the next id; the key (sender, klien) finds it again.
    bj::object simpan(const std::string &company, const std::string &ruang, const std::string &kry,
                      const std::string &klien, const std::function<bj::object(long long)> &buat)
    {
        std::lock_guard lk(_m);
        const long long id = _berikut++;
        Pesan p{id, kry, buat(id)};
        bj::object salinan = p.isi;
        std::deque<Pesan> &daftar = _ruang[company][ruang];
        daftar.push_back(std::move(p));
        while (daftar.size() > kMaksPerRuang)
            daftar.pop_front();
        if (!klien.empty())
            _klien[{company, kry, klien}] = salinan;
        return salinan;
    }

    // The message the sender already sent under that key, if any.
    std::optional<bj::object> dariKlien(const std::string &company, const std::string &kry, const std::string &klien)
    {
        std::lock_guard lk(_m);
        const auto it = _klien.find({company, kry, klien});
        if (it == _klien.end())
            return std::nullopt;
        return it->second;
    }

    // The page of `batas` messages before the message `sebelum` (none: the newest), oldest first,
    // and whether older ones remain.
    std::pair<bj::array, bool> halaman(const std::string &company, const std::string &ruang, int batas,
                                       std::optional<long long> sebelum) const
    {
        std::lock_guard lk(_m);
        const std::deque<Pesan> *daftar = _daftar(company, ruang);
        if (!daftar)
            return {bj::array(), false};
        const auto akhir = sebelum ? std::lower_bound(daftar->begin(), daftar->end(), *sebelum,
                                                      [](const Pesan &p, long long id) { return p.id < id; })
                                   : daftar->end();
        const auto awal = akhir - std::min<std::ptrdiff_t>(batas, akhir - daftar->begin());
        bj::array hasil;
        for (auto it = awal; it != akhir; ++it)
            hasil.push_back(it->isi);
        return {std::move(hasil), awal != daftar->begin()};
    }

    struct Ringkas {
        std::optional<bj::object> terakhir;
        long long belum = 0;
    };
    // The room's last message and how many messages of others came after the read mark (all of
    // them without a mark that reads as a message id).
    Ringkas ringkas(const std::string &company, const std::string &ruang, const std::string &kry,
                    const std::optional<std::string> &tanda) const
    {
        std::lock_guard lk(_m);
        Ringkas r;
        const std::deque<Pesan> *daftar = _daftar(company, ruang);
        if (!daftar || daftar->empty())
            return r;
        r.terakhir = daftar->back().isi;
        const long long batas = tanda ? bilangan(*tanda).value_or(0) : 0;
        for (auto it = daftar->rbegin(); it != daftar->rend() && it->id > batas; ++it)
            if (it->kry != kry)
                ++r.belum;
        return r;
    }

    // The private rooms of the employee that hold messages.
    std::vector<std::string> pribadi(const std::string &company, const std::string &kry) const
    {
        std::vector<std::pair<long long, std::string>> ruang;
        std::lock_guard lk(_m);
        const auto it = _ruang.find(company);
        if (it == _ruang.end())
            return {};
        for (const auto &[nama, daftar] : it->second) {
            const auto anggota = anggotaPribadi(nama);
            if (anggota && (anggota->first == kry || anggota->second == kry) && !daftar.empty())
                ruang.emplace_back(daftar.back().id, nama);
        }
        std::sort(ruang.begin(), ruang.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        std::vector<std::string> hasil;
        for (auto &[id, nama] : ruang)
            hasil.push_back(std::move(nama));
        return hasil;
    }

    // The read marks an employee sent last, for a summary that sends none.
    void simpanTanda(const std::string &company, const std::string &kry, std::map<std::string, std::string> tanda)
    {
        std::lock_guard lk(_m);
        _tanda[{company, kry}] = std::move(tanda);
    }
    std::map<std::string, std::string> tanda(const std::string &company, const std::string &kry) const
    {
        std::lock_guard lk(_m);
        const auto it = _tanda.find({company, kry});
        return it == _tanda.end() ? std::map<std::string, std::string>() : it->second;
    }

private:
    const std::deque<Pesan> *_daftar(const std::string &company, const std::string &ruang) const
    {
        const auto co = _ruang.find(company);
        if (co == _ruang.end())
            return nullptr;
        const auto it = co->second.find(ruang);
        return it == co->second.end() ? nullptr : &it->second;
    }

    mutable std::mutex _m;
    long long _berikut = 1; // ids are numbers, ascending in the order the messages came
    std::map<std::string, std::map<std::string, std::deque<Pesan>>> _ruang;
    std::map<std::tuple<std::string, std::string, std::string>, bj::object> _klien;
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> _tanda;
};

// ---- Seed

struct Penulis {
    std::string kry, nama, user, jabatan;
};

Penulis penulis(const Seed &seed, const std::string &kry)
{
    Penulis p{kry, {}, {}, {}};
    if (const bj::object *k = seed.cariKaryawan(kry)) {
        p.nama = teksDari(k->if_contains("kry_nm")).value_or(std::string());
        p.jabatan = teksDari(k->if_contains("jab_nm")).value_or(std::string());
    }
    for (const Akun &a : seed.akun)
        if (a.kryId == kry)
            p.user = hurufKecil(a.uname);
    if (p.user.empty())
        p.user = hurufKecil(p.nama.substr(0, p.nama.find(' ')));
    return p;
}

struct PesanSeed {
    std::string ruang;
    Penulis oleh;
    std::string teks;
    bj::value waktu;
    std::optional<bj::object> lampiran;
};

// "semua" with its 150 messages and their odd rows (the ids of the private rooms in the middle
// cross from 99 to 100), the private rooms kasir–kpr, marketing–pm and kasir–Fajar, and the
// division rooms; with `banyak` 9,850 ordinary messages of the month before lead "semua".
void isiSeed(SimpananChat &simpanan, const Seed &seed, bool banyak)
{
    const std::string co = seed.kodePerusahaan();
    const QDateTime sekarang = QDateTime::currentDateTime();
    const QDateTime awal = sekarang.addSecs(-150 * 15 * 60);
    const auto pada = [&](int k, int menit = 0) { return bj::value(waktuIso(awal.addSecs(k * 15 * 60 + menit * 60))); };
    static const char *const biasa[] = {
        "Selamat pagi semua.",
        "Siap, sudah saya cek.",
        "Berkas sudah di meja saya, nanti sore saya kirim.",
        "Konsumen unit A-03 minta dijadwalkan survei ulang.",
        "Terima kasih, Bu.",
        "Rapat mingguan jam 10 di ruang meeting ya.",
        "Mohon update progres KPR minggu ini.",
        "Kwitansi booking fee sudah saya cetak.",
        "Noted.",
        "Ada yang tahu password printer lantai 2?",
        "Unit contoh Taman Sentosa sudah dibersihkan.",
        "Besok saya izin setengah hari.",
        "Pembayaran uang muka BK/TSN/0004 sudah masuk.",
        "Siap laksanakan 👍",
        "Dokumen legal sertifikat induk sudah kembali dari notaris.",
        "Tolong dibantu follow up konsumen yang belum bayar.",
    };
    const std::vector<std::string> orang{"1001", "1002", "1003", "1004", "1005",
                                         "1006", "1007", "1008", "1009", "1101"};
    std::vector<PesanSeed> semua;
    if (banyak) {
        const QDateTime mulai = awal.addDays(-30);
        for (int i = 0; i < 9850; ++i)
            semua.push_back({"semua", penulis(seed, orang[std::size_t(i) % orang.size()]),
                             std::string(biasa[std::size_t(i) % std::size(biasa)]) + " (" + std::to_string(i + 1) + ")",
                             bj::value(waktuIso(mulai.addSecs(i * 263))), std::nullopt});
    }

    bj::object booking{{"jenis", "booking"},
                       {"id", "70001"},
                       {"judul", "BK/GAR/0001"},
                       {"sub", "Ahmad Fauzi · A-01"},
                       {"proyek", "11"}};
    bj::object kontrak{{"jenis", "kontrak"},
                       {"id", "81001"},
                       {"judul", "KTR/GAR/0001"},
                       {"sub", "Irfan Maulana · A-09"},
                       {"proyek", "11"}};
    std::string panjang;
    while (jumlahKarakter(panjang) < kMaksTeks - 1)
        panjang += "Laporan serah terima unit minggu ini. ";
    while (jumlahKarakter(panjang) > kMaksTeks - 1)
        panjang.pop_back();
    panjang += "\u2713"; // exactly 2,000 characters, the last one of three bytes
    const Penulis mantan{"1999", "Mantan Karyawan", "mantan", "MARKETING"};

    for (int k = 0; k < 150; ++k) {
        PesanSeed m{"semua", penulis(seed, orang[std::size_t(k) % orang.size()]),
                    biasa[std::size_t(k * 7) % std::size(biasa)], pada(k), std::nullopt};
        switch (k) {
        case 10:
            m.teks = panjang;
            break;
        case 20:
            m.teks = "<b>Penting</b>: cek <a href=\"https://contoh.invalid/promo\">tautan ini</a> "
                     "<img src=\"file:x.png\">";
            break;
        case 30:
            m.teks = "Mantap tim \U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 "
                     "\U0001F44D\U0001F3FD\U0001F44F\U0001F3FF";
            break;
        case 40:
            m.teks = "Agenda besok:\n1. Rapat pagi\n2. Cek unit contoh\n\nTerima kasih";
            break;
        case 50:
            m.oleh = mantan;
            m.teks = "Pamit ya teman-teman, sukses selalu.";
            break;
        case 60: // local time without a zone
            m.waktu = awal.addSecs(k * 15 * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
            break;
        case 70:
            m.waktu = "0000-00-00";
            break;
        case 80:
            m.waktu = nullptr;
            break;
        case 100:
            m.teks = "Tolong dicek booking ini ya.";
            m.lampiran = booking;
            break;
        case 110:
            m.teks = "Kontrak ini sudah ditandatangani.";
            m.lampiran = kontrak;
            break;
        case 120:
            m.teks.clear(); // a card without text
            m.lampiran = booking;
            break;
        default:
            break;
        }
        semua.push_back(std::move(m));
        // The private rooms, between two messages of "semua": their last ids are 99 and 100.
        if (k == 93) {
            const Penulis kasir = penulis(seed, "1001"), kpr = penulis(seed, "1003"), pm = penulis(seed, "1005"),
                          marketing = penulis(seed, "1002");
            semua.push_back({"dm-1002--1005", marketing, "Pak, target bulan ini sudah 80%.", pada(k, 1), std::nullopt});
            semua.push_back({"dm-1002--1005", pm, "Bagus, lanjutkan.", pada(k, 2), std::nullopt});
            semua.push_back(
                {"dm-1001--1003", kpr, "Mbak Rina, berkas KPR Irfan sudah lengkap?", pada(k, 3), std::nullopt});
            semua.push_back({"dm-1001--1003", kasir, "Sudah, tinggal slip gaji.", pada(k, 4), std::nullopt});
            semua.push_back({"dm-1001--1003", kpr, "Oke, saya tunggu.", pada(k, 5), std::nullopt});
            semua.push_back(
                {"dm-1001--1101", kasir, "Pak Fajar, kwitansi konsumen Bapak sudah jadi.", pada(k, 6), std::nullopt});
        }
    }
    // The division rooms: three unread for the cashier in "Kasir"; "Teknik" and the old
    // division's room hold nothing.
    const auto dari = [&](const char *kry) { return penulis(seed, kry); };
    const int n = 150;
    semua.push_back({"bagian-kasir", dari("1006"), "Setoran kas hari ini jangan lupa.", pada(n, 1), std::nullopt});
    semua.push_back({"bagian-kasir", dari("1007"), "Printer kwitansi sudah diganti tinta.", pada(n, 2), std::nullopt});
    semua.push_back({"bagian-kasir", dari("1005"), "Ada konsumen GAR datang jam 2.", pada(n, 3), std::nullopt});
    semua.push_back({"bagian-kpr", dari("1003"), "Jadwal akad BTN minggu depan.", pada(n, 4), std::nullopt});
    semua.push_back({"bagian-kpr", dari("1006"), "Rekap SP3K tolong dikirim.", pada(n, 5), std::nullopt});
    semua.push_back({"bagian-penjualan", dari("1008"), "Promo akhir tahun mulai besok.", pada(n, 6), std::nullopt});
    semua.push_back({"bagian-penjualan", dari("1002"), "Brosur baru sudah datang.", pada(n, 7), std::nullopt});
    semua.push_back({"bagian-legal", dari("1004"), "Sertifikat blok C sudah pecah.", pada(n, 8), std::nullopt});

    for (PesanSeed &m : semua) {
        const bj::object *lampiran = m.lampiran ? &*m.lampiran : nullptr;
        simpanan.simpan(co, m.ruang, m.oleh.kry, {}, [&](long long id) {
            return buatPesan(id, m.ruang, m.teks, m.waktu, m.oleh.nama, m.oleh.user, m.oleh.kry, m.oleh.jabatan,
                             lampiran);
        });
    }
}

// ---- Requests

// The company's chat users: every employee of the seed with an id (the title as it is now),
// `aplikasi` false for those who never had an account, and one user without a name.
bj::array pengguna(const DataSandbox &data)
{
    const Seed &seed = data.seed();
    bj::array hasil;
    for (const bj::value &v : seed.karyawan) {
        if (!v.is_object())
            continue;
        const bj::object &k = v.get_object();
        const std::string id = rapikan(teksDari(k.if_contains("kry_id")).value_or(std::string()));
        if (id.empty())
            continue;
        std::string jabatan = teksDari(k.if_contains("jab_nm")).value_or(std::string());
        if (jabatan.empty())
            jabatan = teksDari(k.if_contains("kry_jbt")).value_or(std::string());
        if (std::optional<std::string> baru = data.jabatanKaryawan(id))
            jabatan = *baru;
        const bool akun = std::any_of(seed.akun.begin(), seed.akun.end(), [&](const Akun &a) { return a.kryId == id; });
        hasil.push_back(bj::object{{"id", id},
                                   {"nama", teksDari(k.if_contains("kry_nm")).value_or(std::string())},
                                   {"jabatan", jabatan},
                                   {"aplikasi", akun}});
    }
    hasil.push_back(bj::object{{"id", "1499"}, {"nama", ""}, {"jabatan", "STAFF GUDANG"}});
    return hasil;
}

bool karyawanAda(const DataSandbox &data, const std::string &kry)
{
    return data.seed().cariKaryawan(kry) != nullptr;
}

// Whether the room may be named at all: a group room, or the private room of two employees.
bool ruangSah(const DataSandbox &data, const std::string &ruang)
{
    if (ruangGrup(ruang))
        return true;
    const auto anggota = anggotaPribadi(ruang);
    return anggota && karyawanAda(data, anggota->first) && karyawanAda(data, anggota->second);
}

// Checks the room for the session: false with the answer written when it is not to be served.
bool bolehRuang(const DataSandbox &data, const Sesi &s, const std::string &ruang, httplib::Response &res)
{
    if (ruang.empty() || ruang.size() > 100 || !ruangSah(data, ruang)) {
        tolak(res, 422, "Nama ruang tidak valid.");
        return false;
    }
    if (const auto anggota = anggotaPribadi(ruang);
        anggota && anggota->first != s.kryId && anggota->second != s.kryId) {
        tolak(res, 403, "Ruang pribadi ini bukan milik Anda.");
        return false;
    }
    return true;
}

// Which streams may hear of a message of the room.
Kabar::Saring pendengar(const std::string &ruang)
{
    const auto anggota = anggotaPribadi(ruang);
    if (!anggota)
        return {};
    return [a = anggota->first, b = anggota->second](const std::string &kry) { return kry == a || kry == b; };
}

void ringkasan(const Permintaan &p, httplib::Response &res, const DataSandbox &data, const Kabar &kabar,
               SimpananChat &simpanan, const std::string &kode, const Sesi &s)
{
    // The read marks: those sent, else the ones sent last time.
    std::map<std::string, std::string> tanda;
    if (const std::optional<std::string> baca = p.query("baca")) {
        boost::system::error_code ec;
        const bj::value v = bj::parse(*baca, ec);
        if (!ec && v.is_object())
            for (const auto &kv : v.get_object())
                if (std::optional<std::string> id = teksDari(&kv.value()))
                    tanda[std::string(kv.key())] = rapikan(*id);
        simpanan.simpanTanda(kode, s.kryId, tanda);
    } else {
        tanda = simpanan.tanda(kode, s.kryId);
    }
    std::vector<std::string> nama(kGrup.begin(), kGrup.end());
    nama.emplace_back(kRuangLama);
    for (std::string &r : simpanan.pribadi(kode, s.kryId))
        nama.push_back(std::move(r));
    bj::array ruang;
    for (const std::string &r : nama) {
        const auto it = tanda.find(r);
        const SimpananChat::Ringkas rk =
            simpanan.ringkas(kode, r, s.kryId, it == tanda.end() ? std::nullopt : std::optional(it->second));
        bj::object o;
        o["ruang"] = r;
        o["terakhir"] = rk.terakhir ? bj::value(*rk.terakhir) : bj::value(nullptr);
        if (r == kBelumTeks)
            o["belum"] = std::to_string(rk.belum);
        else
            o["belum"] = rk.belum;
        ruang.push_back(std::move(o));
    }
    bj::array online;
    for (const std::string &id : kabar.daring(kode))
        online.push_back(bj::string(id));
    bj::object jawaban;
    jawaban["saya"] = s.kryId;
    jawaban["pengguna"] = pengguna(data);
    jawaban["online"] = std::move(online);
    jawaban["ruang"] = std::move(ruang);
    jawabJson(res, 200, jawaban);
}

void halaman(const Permintaan &p, httplib::Response &res, const DataSandbox &data, SimpananChat &simpanan,
             const std::string &kode, const Sesi &s)
{
    const std::string ruang = rapikan(p.query("ruang").value_or(std::string()));
    if (!bolehRuang(data, s, ruang, res))
        return;
    const int batas = static_cast<int>(std::clamp<long long>(
        bilangan(rapikan(p.query("batas").value_or(std::string()))).value_or(kBatasBawaan), 1, 100));
    std::optional<long long> sebelum;
    bool kosong = false;
    if (const std::optional<std::string> t = p.query("sebelum"); t && !rapikan(*t).empty()) {
        sebelum = bilangan(rapikan(*t));
        // An id the server never gave (a client's temporary one) has nothing before it.
        kosong = !sebelum;
    }
    auto [pesan, lagi] = kosong ? std::pair{bj::array(), false} : simpanan.halaman(kode, ruang, batas, sebelum);
    // /_sandbox/tunda holds the read: it answers with the messages as they were when it came.
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    jawabJson(res, 200, bj::object{{"pesan", std::move(pesan)}, {"lagi", lagi}});
}

// The attachment of a send, checked: a kind and an id, every field a text of bounded length.
std::optional<bj::object> bacaLampiran(const bj::value &v)
{
    if (!v.is_object())
        return std::nullopt;
    const bj::object &o = v.get_object();
    bj::object hasil;
    for (std::string_view k : {"jenis", "id", "judul", "sub", "proyek"}) {
        const bj::value *x = o.if_contains(k);
        if (x && !x->is_string() && !x->is_null())
            return std::nullopt;
        const std::string t = x && x->is_string() ? rapikan(std::string_view(x->get_string())) : std::string();
        if (jumlahKarakter(t) > kMaksTeksLampiran)
            return std::nullopt;
        hasil[k] = t;
    }
    const std::string jenis(hasil.at("jenis").get_string());
    const bool jenisSah = !jenis.empty() && jenis.size() <= 20 &&
                          std::all_of(jenis.begin(), jenis.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!jenisSah || hasil.at("id").get_string().empty())
        return std::nullopt;
    return hasil;
}

void kirimPesan(const Permintaan &p, httplib::Response &res, DataSandbox &data, Kabar &kabar, SimpananChat &simpanan,
                const std::string &kode, const Sesi &awal)
{
    // /_sandbox/tunda holds the send before anything is checked or stored.
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    // The session as it is now (a retitle while it waited included).
    const Sesi s = data.sesi(awal.token).value_or(awal);
    if (simpanan.rusak.load() == SimpananChat::Rusak::gagal)
        return tolak(res, 503, "Server chat sedang tidak tersedia.");
    boost::system::error_code ec;
    const bj::value v = bj::parse(p.body, ec);
    if (ec || !v.is_object())
        return tolak(res, 400, "Data pesan tidak valid.");
    const bj::object &o = v.get_object();
    const bj::value *vr = o.if_contains("ruang"), *vt = o.if_contains("teks"), *vk = o.if_contains("klien");
    if ((vr && !vr->is_string() && !vr->is_null()) || (vt && !vt->is_string() && !vt->is_null()) ||
        (vk && !vk->is_string() && !vk->is_null()))
        return tolak(res, 400, "Data pesan tidak valid.");
    const std::string ruang = vr && vr->is_string() ? rapikan(std::string_view(vr->get_string())) : std::string();
    if (!bolehRuang(data, s, ruang, res))
        return;
    std::optional<bj::object> lampiran;
    if (const bj::value *vl = o.if_contains("lampiran"); vl && !vl->is_null()) {
        lampiran = bacaLampiran(*vl);
        if (!lampiran)
            return tolak(res, 422, "Lampiran tidak valid.");
    }
    const std::string teks = vt && vt->is_string() ? rapikan(std::string_view(vt->get_string())) : std::string();
    if (teks.empty() && !lampiran)
        return tolak(res, 422, "Pesan kosong.");
    if (jumlahKarakter(teks) > kMaksTeks)
        return tolak(res, 422, "Pesan terlalu panjang (maks. 2.000 karakter).");
    const std::string klien = vk && vk->is_string() ? rapikan(std::string_view(vk->get_string())) : std::string();
    if (jumlahKarakter(klien) > kMaksKlien)
        return tolak(res, 400, "Kunci klien tidak valid.");

    // A send whose answer was lost, sent again under its key: the stored message, once.
    const bool hilang = simpanan.rusak.load() == SimpananChat::Rusak::hilang;
    if (!klien.empty())
        if (std::optional<bj::object> ada = simpanan.dariKlien(kode, s.kryId, klien)) {
            if (hilang)
                return tolak(res, 503, "Server chat sedang tidak tersedia.");
            return jawabJson(res, 200, bj::object{{"pesan", std::move(*ada)}});
        }
    const bj::object pesan = simpanan.simpan(kode, ruang, s.kryId, klien, [&](long long id) {
        return buatPesan(id, ruang, teks, bj::value(waktuIso(QDateTime::currentDateTime())), s.namaTampil(),
                         hurufKecil(s.uname), s.kryId, s.jabatan, lampiran ? &*lampiran : nullptr, klien);
    });
    // Every stream that may read the room hears of it, the sender's own too.
    kabar.kirim(kode, "chat", bj::serialize(pesan), pendengar(ruang));
    if (hilang)
        return tolak(res, 503, "Server chat sedang tidak tersedia.");
    jawabJson(res, 200, bj::object{{"pesan", pesan}});
}

} // namespace

void catatKirimanJson(DataSandbox &data, const Permintaan &p, const std::string &path)
{
    bj::array isian;
    const std::string &target = p.req.target;
    if (const std::size_t tanya = target.find('?'); tanya != std::string::npos)
        for (const auto &[nama, nilai] : uraiForm(std::string_view(target).substr(tanya + 1)))
            isian.push_back(bj::array{bj::string(nama), bj::string(nilai)});
    boost::system::error_code ec;
    const bj::value v = bj::parse(p.body, ec);
    if (!ec && v.is_object())
        for (const auto &kv : v.get_object())
            isian.push_back(bj::array{bj::string(kv.key()), kv.value().is_string()
                                                                ? bj::string(kv.value().get_string())
                                                                : bj::string(bj::serialize(kv.value()))});
    else if (!p.body.empty())
        isian.push_back(bj::array{bj::string("body"), bj::string(p.body)});
    data.catatKiriman(path, std::move(isian));
}

void pasangChat(Pelayan &pelayan, DataSandbox &data, Kabar &kabar, bool banyak)
{
    auto simpanan = std::make_shared<SimpananChat>();
    isiSeed(*simpanan, data.seed(), banyak);
    pelayan.rute("", "/api/chat/([^/]+)", [&data, &kabar, simpanan](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "GET" && p.req.method != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        const std::string kode = hurufBesar(p.cocok.at(0));
        // Every request is noted as sent, the refused ones too.
        catatKirimanJson(data, p, "api/chat/" + kode);
        const std::optional<Sesi> s = sesiToken(p, res, data);
        if (!s)
            return;
        if (!samaTanpaKapital(kode, s->company))
            return tolak(res, 403, "Akses ditolak: sesi ini milik perusahaan lain.");
        if (p.req.method == "POST")
            return kirimPesan(p, res, data, kabar, *simpanan, kode, *s);
        if (rapikan(p.query("ringkas").value_or(std::string())) == "1")
            return ringkasan(p, res, data, kabar, *simpanan, kode, *s);
        halaman(p, res, data, *simpanan, kode, *s);
    });

    // Test hook: ?cara=hilang (stored and pushed, then 503), ?cara=gagal (503, nothing stored),
    // ?cara=normal.
    pelayan.rute(
        "POST", "/_sandbox/chat_rusak",
        [simpanan](const Permintaan &p, httplib::Response &res) {
            if (!p.dariLoopback())
                return tolak(res, 403, "Hanya dari komputer ini.");
            const std::string cara = rapikan(p.fieldAtau("cara", "normal"));
            if (cara == "hilang")
                simpanan->rusak = SimpananChat::Rusak::hilang;
            else if (cara == "gagal")
                simpanan->rusak = SimpananChat::Rusak::gagal;
            else if (cara == "normal")
                simpanan->rusak = SimpananChat::Rusak::normal;
            else
                return tolak(res, 400, "cara harus hilang, gagal atau normal.");
            jawabJson(res, 200, bj::object{{"status", true}, {"cara", cara}});
        },
        true);
}

} // namespace lotwise::sandbox
