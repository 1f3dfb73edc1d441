/*
 * Builds activity-log entries, pairing a point in time (where there is one) with the JSON object
 * of the entry. logTertulis turns the log records written in the seed into entries dated relative
 * to now, while logRutin makes up a month of work: orangLog picks the people, dataProyek gathers
 * what each project can be quoted on, and rincian draws the wording. Both paths finish in entri,
 * with waktuUtc giving the text of the time. Random draws come from an Acak seeded anew for each
 * person and day, so adding, dropping or moving a draw changes what follows in that person's day.
 * Neither result is sorted by time.
 */
#include "data_log.h"

#include "data_sandbox.h"
#include "http_bantu.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>

namespace lotwise::sandbox {

namespace {

constexpr int kHari = 30; // the ordinary days: the 30 before today

std::string teks(const bj::object &o, std::string_view kunci)
{
    // An absent field and one that teksDari gives no text for both come back as an empty string,
    // so callers that must tell "absent" from "empty" ask the object itself with contains or
    // if_contains.
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// A small generator of its own (splitmix64), so that every platform draws the same numbers.
class Acak {
public:
    explicit Acak(std::uint64_t benih)
        : _s(benih)
    {
    }
    std::uint64_t berikut()
    {
        // The state is a plain counter that moves by a fixed step and wraps as unsigned arithmetic
        // allows; the mixing works on the copy in z. Equal seeds therefore give equal sequences,
        // and a zero seed needs no special case.
        std::uint64_t z = (_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0)
    int ke(int n) { return static_cast<int>(berikut() % static_cast<std::uint64_t>(n)); }
    // ke(100) yields 0 to 99, so 0 percent is never true and 100 percent always is. The call uses
    // up one draw whatever the answer.
    bool peluang(int persen) { return ke(100) < persen; }

private:
    std::uint64_t _s;
};

enum class Peran { kasir, penjualan, kpr, legal, pm, manajer, it, marketing, koordinator, umum, teknik };

// The action codes each kind of job writes in a working day, in the order a person goes
// through them (each person moves on along the list, so a month covers every code of it).
const std::vector<std::string_view> &aksiPeran(Peran p)
{
    // Built once, on the first call, and handed out by reference, so the string views stay valid
    // for the whole run. A new Peran needs an entry here, or at() throws, and its list must not be
    // empty because logRutin takes a position modulo its size. Repeated codes are what make some
    // actions more frequent than others.
    static const std::map<Peran, std::vector<std::string_view>> daftar{
        {Peran::kasir,
         {"penerimaan_bf", "pembayaran", "pembayaran_titipan", "kwitansi_lain", "pembayaran", "ubah_pembayaran",
          "penerimaan_bf", "ubah_pembayaran_titipan", "hapus_pembayaran", "ubah_kwitansi_lain",
          "hapus_pembayaran_titipan", "hapus_kwitansi_lain"}},
        {Peran::penjualan,
         {"penjualan", "ubah_penjualan", "kontrak", "berkas", "penjualan", "pembatalan", "ubah_pembatalan"}},
        {Peran::kpr, {"update_kpr", "isi_bank_kpr", "update_kpr", "akad_cash"}},
        {Peran::legal, {"legalitas", "berkas", "legalitas"}},
        {Peran::pm, {"ubah_unit", "tindak_lanjut", "tambah_unit", "tindak_lanjut", "tindak_lanjut_batal"}},
        {Peran::manajer, {"tindak_lanjut", "master", "pengaturan_alarm", "tindak_lanjut"}},
        {Peran::it, {"master", "pengaturan_peran", "uji_alarm", "master", "pengaturan_alarm"}},
        {Peran::marketing,
         {"alarm_shown", "alarm_oke", "tindak_lanjut", "alarm_shown", "alarm_snooze", "alarm_shown", "alarm_tunda",
          "alarm_shown", "alarm_ack", "alarm_shown", "alarm_no_work", "alarm_shown", "alarm_tidak_ada", "alarm_shown",
          "alarm_oke_gagal"}},
        {Peran::koordinator, {"tindak_lanjut", "alarm_shown", "alarm_ack", "tindak_lanjut", "tindak_lanjut_batal"}},
        {Peran::umum, {"alarm_shown", "alarm_ack", "berkas"}},
        {Peran::teknik, {"ubah_unit", "alarm_shown", "alarm_oke"}},
    };
    return daftar.at(p);
}

// The comparisons are made on what normalJabatan returns, so a new title has to be written here in
// that form. Titles match exactly, apart from the coordinators, who are found by a part of the
// title. An empty title counts as teknik, whereas an unknown one falls through to umum.
Peran peranDari(const std::string &jabatan)
{
    const std::string j = normalJabatan(jabatan);
    if (j == "KASIR")
        return Peran::kasir;
    if (j == "ADM PENJUALAN")
        return Peran::penjualan;
    if (j == "ADMIN KPR")
        return Peran::kpr;
    if (j == "STAFF LEGAL")
        return Peran::legal;
    if (j == "PROJECT MANAGER")
        return Peran::pm;
    if (j == "MGR FINANCE")
        return Peran::manajer;
    if (j == "IT")
        return Peran::it;
    if (j == "MARKETING")
        return Peran::marketing;
    if (j.find("KOORDINATOR") != std::string::npos)
        return Peran::koordinator;
    if (j == "PENGAWAS LAPANGAN" || j == "DRAFTER" || j == "ESTIMATOR" || j.empty())
        return Peran::teknik;
    return Peran::umum;
}

// One person as the log sees them. proyek must hold at least one id, since logRutin takes its
// front and draws an index from its size. langkah keeps its value from one day to the next within
// a run of logRutin.
struct Orang {
    std::string nama, user, jabatan;
    Peran peran = Peran::umum;
    std::vector<std::string> proyek;
    int langkah = 0; // how far along the job's list of actions
};

// What a project holds that a log detail names.
struct DataProyek {
    std::string id, kode, nama;
    struct Jual {
        std::string bookNo, konsumen, blok, cluster;
    };
    // The lists may stay empty for a project without sales or payments; rincian then makes up a
    // number from kode.
    std::vector<Jual> jual;
    std::vector<std::string> kontrak, terimaBf, bayar, titipan, batal;
};

// Projects are entered first because bookings and numbers are attached by looking their project
// up: a record whose project is not in the map is dropped, not given an entry of its own. The map
// is keyed by prj_id, so a repeated id overwrites the earlier code and name.
std::map<std::string, DataProyek> dataProyek(const Seed &seed)
{
    std::map<std::string, DataProyek> hasil;
    for (const bj::value &v : seed.proyek) {
        const bj::object &o = v.get_object();
        DataProyek &d = hasil[teks(o, "prj_id")];
        d.id = teks(o, "prj_id");
        d.kode = teks(o, "prj_kd");
        d.nama = teks(o, "prj_nm");
    }
    std::map<std::string, std::string> konsumenBooking;
    for (const bj::value &v : seed.booking) {
        const bj::object &o = v.get_object();
        konsumenBooking[teks(o, "book_id")] = teks(o, "cus_nm");
        if (const auto it = hasil.find(teks(o, "prj_id")); it != hasil.end())
            it->second.jual.push_back(
                {teks(o, "book_no"), teks(o, "cus_nm"), teks(o, "sprop_blok"), teks(o, "sprop_cluster")});
    }
    // The pointer to member chooses which list of DataProyek receives the numbers, so one loop
    // serves all five seed arrays. A record without prj_id is matched through its number; the
    // slashes on both sides make the code match whole, so "KTR/GAR/0001" fits the code GAR but not
    // GA. If several codes fit, the last in map order wins.
    const auto tambah = [&](const bj::array &daftar, std::string_view nomor, std::vector<std::string> DataProyek::*ke) {
        for (const bj::value &v : daftar) {
            const bj::object &o = v.get_object();
            std::string prj = teks(o, "prj_id");
            const std::string no = teks(o, nomor);
            // A contract names its project by its number ("KTR/GAR/0001").
            if (prj.empty())
                for (const auto &[id, d] : hasil)
                    if (no.find("/" + d.kode + "/") != std::string::npos)
                        prj = id;
            if (const auto it = hasil.find(prj); it != hasil.end() && !no.empty())
                (it->second.*ke).push_back(no);
        }
    };
    tambah(seed.kontrak, "arkon_no", &DataProyek::kontrak);
    tambah(seed.bookingFee, "trmb_no", &DataProyek::terimaBf);
    tambah(seed.pembayaran, "cinv_byr_no", &DataProyek::bayar);
    tambah(seed.pembayaranTitipan, "prop_ttp_no", &DataProyek::titipan);
    tambah(seed.pembatalan, "uc_no", &DataProyek::batal);
    return hasil;
}

// Changes ASCII letters only and ignores the locale, so the bytes of a multi-byte UTF-8 character
// pass through untouched.
std::string hurufKecil(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Keeps the order of the seed, which matters because orangLog hands out projects by position in
// this list.
std::vector<std::string> semuaProyek(const Seed &seed)
{
    std::vector<std::string> hasil;
    for (const bj::value &v : seed.proyek)
        hasil.push_back(teks(v.get_object(), "prj_id"));
    return hasil;
}

// The people of an ordinary log: the demo accounts and four staff; or `n` people: the
// employees of the seed (the accounts first), then more.
std::vector<Orang> orangLog(const Seed &seed, int n)
{
    std::vector<Orang> hasil;
    std::vector<std::string> sudah;
    for (const Akun &a : seed.akun) {
        // An account kept out of the log still has its employee id remembered; otherwise the same
        // person would come back through the employee list further down.
        if (!a.diLog) {
            sudah.push_back(a.kryId);
            continue;
        }
        hasil.push_back({a.namaKaryawan, a.uname, a.jabatan, peranDari(a.jabatan), a.proyek});
        sudah.push_back(a.kryId);
    }
    const std::vector<std::string> semua = semuaProyek(seed);
    const auto staf = [&](const bj::object &k) {
        const std::string nama = teks(k, "kry_nm");
        std::string jabatan = teks(k, "jab_nm");
        if (jabatan.empty())
            jabatan = teks(k, "kry_jbt");
        // The user name is the first word of the name in lower case; if somebody already has it,
        // the last word is added, so a second "Budi Kusuma" style name becomes "budi.kusuma". A
        // name without a space is used whole, since substr accepts npos as a length.
        std::string user = hurufKecil(nama.substr(0, nama.find(' ')));
        for (const Orang &o : hasil)
            if (o.user == user)
                user += "." + hurufKecil(nama.substr(nama.rfind(' ') + 1));
        // Staff work in one or two of the projects.
        const std::size_t i = hasil.size();
        // Projects follow from the person's position i in the list, without a random draw: i = 4
        // gets positions 0 and 2, i = 5 gets position 1 alone. The highest position used is 3 (at
        // i = 7), and at() throws if the seed lists fewer projects than that. Both picks can be
        // the same project, as at i = 6.
        std::vector<std::string> proyek{semua.at(i % 3 == 0 ? 1 : i % 4)};
        if (i % 2 == 0)
            proyek.push_back(semua.at((i + 1) % 3));
        hasil.push_back({nama, user, jabatan, peranDari(jabatan), proyek});
    };
    // The ordinary log takes these four employees by id and skips an id the seed does not have.
    // The list sudah plays no part on this path.
    if (n <= 0) {
        for (const char *kry : {"1101", "1201", "1204", "1301"})
            if (const bj::object *k = seed.cariKaryawan(kry))
                staf(*k);
        return hasil;
    }
    // Only employees with a name write a log (the seed has one without).
    for (const bj::value &v : seed.karyawan)
        if (std::find(sudah.begin(), sudah.end(), teks(v.get_object(), "kry_id")) == sudah.end() &&
            !rapikan(teks(v.get_object(), "kry_nm")).empty())
            staf(v.get_object());
    static const std::array<const char *, 16> depan{"Ani",   "Budi",  "Candra", "Desi", "Fikri", "Gita",
                                                    "Hadi",  "Indra", "Joko",   "Kiki", "Laras", "Mira",
                                                    "Nanda", "Oscar", "Pandu",  "Rara"};
    static const std::array<const char *, 8> belakang{"Rahayu",  "Kusuma",  "Wibowo",  "Susanto",
                                                      "Handoko", "Pratiwi", "Nugraha", "Santoso"};
    static const std::array<const char *, 5> jabatan{"MARKETING", "KASIR", "ADM PENJUALAN", "STAFF UMUM", "ADMIN KPR"};
    // Fills up to n with made-up people, at most sixteen of them, so the result can still be
    // shorter than n. The shorter lists wrap around: i = 8 gives "Joko Rahayu" with the title
    // STAFF UMUM. They go through staf like real employees and so get a user name, a role and
    // projects in the same way.
    for (std::size_t i = 0; hasil.size() < static_cast<std::size_t>(n) && i < depan.size(); ++i) {
        bj::object k;
        k["kry_nm"] = std::string(depan[i]) + " " + belakang[i % belakang.size()];
        k["jab_nm"] = jabatan[i % jabatan.size()];
        staf(k);
    }
    // The seed's employees may already have passed n. Cutting from the end keeps the accounts,
    // which were added first.
    if (hasil.size() > static_cast<std::size_t>(n))
        hasil.resize(static_cast<std::size_t>(n));
    return hasil;
}

const char *const kBulanRomawi[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// The detail and project of one action, as the application writes them.
std::pair<std::string, std::string> rincian(std::string_view aksi, const DataProyek &p, Acak &acak, const QDate &hari)
{
    // Picks one of the project's real numbers, or the fallback if there are none. With an empty
    // list nothing is drawn, which also avoids calling ke with 0.
    const auto pilih = [&](const std::vector<std::string> &v, const std::string &cadangan) {
        return v.empty() ? cadangan : v.at(static_cast<std::size_t>(acak.ke(static_cast<int>(v.size()))));
    };
    // One sale is chosen for the whole entry, so that booking number, customer and block in the
    // text belong together. A project without sales gets an invented one.
    const DataProyek::Jual j = p.jual.empty() ? DataProyek::Jual{"BK/" + p.kode + "/0001", "Konsumen Baru", "A-01", ""}
                                              : p.jual.at(static_cast<std::size_t>(acak.ke(int(p.jual.size()))));
    const std::string s = " · ";
    // Starting from 1000 and cutting the first digit keeps leading zeros: 1042 gives "042". The
    // number is drawn on every call, even for an action that does not use it.
    const std::string nomor = std::to_string(1000 + acak.ke(9000)).substr(1);
    if (aksi == "penjualan")
        return {"Booking " + j.bookNo + s + j.konsumen + s + j.blok, p.id};
    if (aksi == "ubah_penjualan")
        return {"Ubah booking " + j.bookNo + s + j.konsumen + s + j.blok, p.id};
    if (aksi == "kontrak")
        return {"Kontrak " + pilih(p.kontrak, "KTR/" + p.kode + "/" + nomor) + s + j.konsumen, p.id};
    if (aksi == "pembatalan" || aksi == "ubah_pembatalan")
        return {std::string(aksi == "pembatalan" ? "Pembatalan " : "Ubah pembatalan ") +
                    pilih(p.batal, "BTL/" + p.kode + "/" + nomor) + s + j.konsumen,
                p.id};
    if (aksi == "penerimaan_bf")
        return {"Booking fee " + pilih(p.terimaBf, "BKM/" + p.kode + "/" + nomor) + s + j.konsumen + s + j.blok, p.id};
    if (aksi == "pembayaran" || aksi == "ubah_pembayaran" || aksi == "hapus_pembayaran") {
        const char *awal = aksi == "pembayaran"        ? "Pembayaran "
                           : aksi == "ubah_pembayaran" ? "Ubah pembayaran "
                                                       : "Hapus pembayaran ";
        return {awal + pilih(p.bayar, "BM/" + p.kode + "/" + nomor) + s + pilih(p.kontrak, j.bookNo), p.id};
    }
    if (aksi == "pembayaran_titipan" || aksi == "ubah_pembayaran_titipan" || aksi == "hapus_pembayaran_titipan") {
        const char *awal = aksi == "pembayaran_titipan"        ? "Titipan "
                           : aksi == "ubah_pembayaran_titipan" ? "Ubah titipan "
                                                               : "Hapus titipan ";
        return {awal + pilih(p.titipan, "BM/TTP/" + p.kode + "/" + nomor) + s + j.konsumen, p.id};
    }
    if (aksi == "kwitansi_lain" || aksi == "ubah_kwitansi_lain" || aksi == "hapus_kwitansi_lain") {
        // The receipt number names the project by its code: "0042/GAR-KWT/XII/2026".
        static const char *const untuk[] = {"Sewa tenda pameran", "Biaya balik nama", "Titipan kunci",
                                            "Denda keterlambatan"};
        const char *awal = aksi == "kwitansi_lain"        ? "Kwitansi "
                           : aksi == "ubah_kwitansi_lain" ? "Ubah kwitansi "
                                                          : "Hapus kwitansi ";
        // month() runs from 1 to 12, hence the minus one: December reads index 11, "XII". The date
        // is that of the entry, not of today, so a receipt from last month carries last month's
        // numeral.
        return {awal + nomor + "/" + p.kode + "-KWT/" + kBulanRomawi[hari.month() - 1] + "/" +
                    std::to_string(hari.year()) + s + untuk[acak.ke(4)],
                p.id};
    }
    if (aksi == "update_kpr") {
        static const char *const tahap[] = {"Berkas lengkap", "Wawancara bank", "Appraisal", "SP3K terbit",
                                            "Akad kredit"};
        return {"Proses KPR " + j.bookNo + s + tahap[acak.ke(5)], p.id};
    }
    if (aksi == "isi_bank_kpr") {
        static const char *const bank[] = {"BTN", "BRI", "MANDIRI", "BNI"};
        return {"Bank KPR " + pilih(p.kontrak, j.bookNo) + s + bank[acak.ke(4)], p.id};
    }
    if (aksi == "akad_cash")
        return {"Akad cash " + pilih(p.kontrak, j.bookNo) + s + j.konsumen, p.id};
    if (aksi == "legalitas") {
        static const char *const surat[] = {"Sertifikat diterima", "PBG terbit", "AJB ditandatangani", "SHGB dipecah"};
        return {"Legalitas " + j.blok + s + surat[acak.ke(4)], p.id};
    }
    if (aksi == "berkas")
        return {"Berkas konsumen " + j.konsumen + s + (acak.peluang(50) ? "KTP, KK" : "Slip gaji"), p.id};
    // A unit being added should not share the number of a known one, so only the first letter of
    // the block is kept and the number is drawn from 20 to 49: "A-01" can become "A-37".
    if (aksi == "tambah_unit")
        return {"Unit " + (j.cluster.empty() ? std::string("BARU") : j.cluster) + " " + j.blok.substr(0, 1) + "-" +
                    std::to_string(20 + acak.ke(30)) + " ditambahkan",
                p.id};
    if (aksi == "ubah_unit")
        return {"Unit " + j.blok + " diubah" + s + (acak.peluang(50) ? "harga" : "status"), p.id};
    if (aksi == "master") {
        static const char *const tabel[] = {"Tipe unit", "Rekening", "Cara bayar", "Item RAB", "Supplier"};
        // Master data, alarm settings and role settings belong to no single project, so these
        // entries carry an empty project id.
        return {"Master " + std::string(tabel[acak.ke(5)]) + " diubah", ""};
    }
    if (aksi == "tindak_lanjut" || aksi == "tindak_lanjut_batal") {
        static const char *const apa[] = {"Telepon konsumen", "Kirim brosur", "Survei lokasi", "Tagih DP"};
        return {std::string(aksi == "tindak_lanjut" ? "Tindak lanjut " : "Batal tindak lanjut ") + j.bookNo + s +
                    j.konsumen + s + apa[acak.ke(4)],
                p.id};
    }
    if (aksi == "pengaturan_alarm")
        return {"Jam alarm 09:00, 13:00, 16:00", ""};
    if (aksi == "uji_alarm")
        return {"Uji alarm ke semua perangkat", ""};
    if (aksi == "pengaturan_peran")
        return {"Pengaturan peran disimpan", ""};
    // The shared prefix covers the whole family of alarm codes. "uji_alarm" and "pengaturan_alarm"
    // do not start with it and have been answered above.
    if (aksi.substr(0, 6) == "alarm_")
        return {"Alarm tindak lanjut" + s + std::to_string(1 + acak.ke(6)) + " pekerjaan", p.id};
    // A code without wording of its own is shown as it is. The codes now listed in aksiPeran are
    // all handled before this point, so this catches a code added there but not here.
    return {std::string(aksi), p.id};
}

// `waktu` none: an entry without the key.
bj::object entri(std::optional<std::string> waktu, std::string_view aksi, std::string detail, const Orang &o,
                 std::string versi, bj::value proyek)
{
    bj::object e;
    if (waktu)
        e["waktu"] = std::move(*waktu);
    e["aksi"] = aksi;
    e["detail"] = std::move(detail);
    e["oleh"] = o.nama;
    e["user"] = o.user;
    e["jabatan"] = o.jabatan;
    // An empty version is still written as a key with an empty string; the time is the one key
    // that can be left out.
    e["versi"] = std::move(versi);
    e["proyek"] = std::move(proyek);
    return e;
}

} // namespace

std::string waktuUtc(const QDateTime &t, bool milidetik)
{
    const QString pola =
        milidetik ? QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'") : QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");
    // The 'Z' in the pattern is quoted text and converts nothing, so toUTC must come first: 08:00
    // in a zone seven hours ahead of UTC is written as 01:00:00Z.
    return t.toUTC().toString(pola).toStdString();
}

std::vector<EntriLogAwal> logTertulis(const Seed &seed, const QDateTime &sekarang)
{
    std::vector<EntriLogAwal> hasil;
    for (const bj::value &v : seed.log) {
        const bj::object &o = v.get_object();
        int hari = 0;
        // The number of days from today, negative for the past. Without a whole number here the
        // entry belongs to today.
        if (const bj::value *h = o.if_contains("hari"); h && h->is_int64())
            hari = static_cast<int>(h->get_int64());
        const QDate tanggal = sekarang.date().addDays(hari);
        EntriLogAwal e;
        std::optional<std::string> waktuTeks;
        // The first key found decides the time: waktu_teks is copied as it stands and leaves
        // e.waktu empty, waktu_utc is a clock time in UTC, and jam is local time. With
        // tanpa_waktu, entri gets no time and leaves the key out. A clock time that does not parse
        // as HH:mm drops the whole entry.
        if (const bj::value *t = o.if_contains("waktu_teks"))
            waktuTeks = teksDari(t).value_or(std::string());
        else if (const bj::value *u = o.if_contains("waktu_utc")) {
            const QTime jam =
                QTime::fromString(QString::fromStdString(teksDari(u).value_or("")), QStringLiteral("HH:mm"));
            if (!jam.isValid())
                continue;
            e.waktu = QDateTime(tanggal, jam, Qt::UTC);
        } else if (!o.contains("tanpa_waktu")) {
            const QTime jam = QTime::fromString(QString::fromStdString(teks(o, "jam")), QStringLiteral("HH:mm"));
            if (!jam.isValid())
                continue;
            e.waktu = QDateTime(tanggal, jam);
        }
        // An entry for today may lie later than the present moment. With now at 10:00, one written
        // for 16:00 is moved to 09:59, so the log holds no timed entry from the future.
        if (e.waktu && *e.waktu > sekarang)
            e.waktu = sekarang.addSecs(-60);

        Orang orang;
        // The account is tried first because it also knows the user name; a person found as an
        // employee has none, and one found in neither place stays blank.
        if (const Akun *a = seed.cariAkun(teks(o, "uname"))) {
            orang.nama = a->namaKaryawan;
            orang.user = a->uname;
            orang.jabatan = a->jabatan;
        } else if (const bj::object *k = seed.cariKaryawan(teks(o, "kry_id"))) {
            orang.nama = teks(*k, "kry_nm");
            orang.jabatan = teks(*k, "jab_nm");
        }
        // Keys written in the record itself win over what was looked up, even when they are empty,
        // so a seed record can describe an entry with a blank name or title.
        for (auto [kunci, ke] :
             {std::pair{"oleh", &orang.nama}, std::pair{"user", &orang.user}, std::pair{"jabatan", &orang.jabatan}})
            if (const bj::value *x = o.if_contains(kunci))
                *ke = teksDari(x).value_or(std::string());

        std::string detail = teks(o, "detail");
        // Stretches the detail to an exact number of bytes by doubling it and then cutting: "abc"
        // with 10 grows to 7 and 15 bytes and ends as "abc abc ab". A length below the present one
        // shortens the text, a negative one counts as 0, and the upper limit keeps a seed value
        // from asking for unbounded memory. An empty detail stays empty instead of turning into
        // spaces.
        if (const bj::value *p = o.if_contains("panjang"); p && p->is_int64() && !detail.empty()) {
            const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(p->get_int64(), 0, 1'000'000));
            while (detail.size() < n)
                detail += " " + detail;
            detail.resize(n);
        }
        const bj::value *proyek = o.if_contains("proyek");
        // Done after the move out of the future, so that the text and e.waktu name the same
        // moment.
        if (e.waktu)
            waktuTeks = waktuUtc(*e.waktu, false);
        // The default version applies when the key is missing; a version written as empty stays
        // empty. The project is copied as a JSON value of whatever type the seed gives it.
        e.isi = entri(waktuTeks, teks(o, "aksi"), std::move(detail), orang,
                      o.contains("versi") ? teks(o, "versi") : std::string("1.2.10"), proyek ? *proyek : bj::value(""));
        hasil.push_back(std::move(e));
    }
    return hasil;
}

// With pengguna at 0 or below this is the ordinary log, and jumlah is ignored. Above 0 it is the
// large log: at most 40 people, ending once jumlah entries exist, and empty if jumlah is 0 or
// less. Entries come out day by day and, within a day, person by person.
std::vector<EntriLogAwal> logRutin(const Seed &seed, const QDateTime &sekarang, int pengguna, int jumlah)
{
    std::vector<Orang> orang = orangLog(seed, std::min(pengguna, 40));
    const std::map<std::string, DataProyek> proyek = dataProyek(seed);
    std::vector<EntriLogAwal> hasil;
    if (orang.empty() || proyek.empty())
        return hasil;
    const bool banyak = pengguna > 0;
    // Actions a working day in the large log: the entries spread over everyone's days.
    const int perHari =
        banyak ? std::max(3, (jumlah + int(orang.size()) * kHari - 1) / (int(orang.size()) * kHari)) : 0;

    static const char *const panduan[][2] = {
        {"Penerimaan Booking Fee", "6"}, {"Pembayaran Konsumen", "8"}, {"Data Unit", "5"}, {"Proses KPR", "7"},
        {"Rekap Penjualan Harian", "4"}, {"Log Aktivitas", "5"}};
    // Stops at yesterday, so the made-up days do not mix with today and need no check against the
    // present time.
    for (int h = -kHari; h <= -1; ++h) {
        const QDate tanggal = sekarang.date().addDays(h);
        for (std::size_t i = 0; i < orang.size(); ++i) {
            if (banyak && static_cast<int>(hasil.size()) >= jumlah)
                return hasil;
            Orang &o = orang[i];
            // The seed rests on the person's position and the calendar day. Within these 30 days
            // no two pairs share a seed, and a longer day for one person does not shift the draws
            // of another. Changing the order of orangLog does change everybody's days.
            Acak acak(0x4C4F47ull * 1000003u + static_cast<std::uint64_t>(i) * 7919u +
                      static_cast<std::uint64_t>(tanggal.toJulianDay()));
            const int hariKe = tanggal.dayOfWeek();
            // Day 7 is Sunday and day 6 Saturday: a person works one Sunday in ten and every other
            // Saturday on average. The large log skips no day, because perHari is worked out from
            // all 30 days of everyone.
            if (!banyak && ((hariKe == 7 && !acak.peluang(10)) || (hariKe == 6 && !acak.peluang(50))))
                continue;
            // Two people still run the older release until ten days ago; one client never could
            // tell its version.
            std::string versi = "1.2.10";
            if ((i == 3 || i == 9) && h < -10)
                versi = "1.2.9";
            // This happens on odd days of the month; on even days the same user has a version.
            if (o.user == "umum" && tanggal.day() % 2 == 1)
                versi.clear();

            std::vector<std::pair<std::string_view, bool>> langkah; // (action, onboarding)
            langkah.push_back({"login", false});
            // perHari includes login and logout, so two are taken off, and its minimum of 3 leaves
            // at least one action. It is rounded up: 5000 entries for 20 people over 30 days give
            // (5000 + 599) / 600 = 9, so 7 actions. Rounding down could end the month short of
            // jumlah. An ordinary day has 2 to 6 actions.
            const int n = banyak ? perHari - 2 : 2 + acak.ke(5);
            // o is a reference, so the position in the list carries on the next working day: a
            // cashier who did five actions today starts tomorrow with the sixth,
            // "ubah_pembayaran".
            const std::vector<std::string_view> &daftar = aksiPeran(o.peran);
            for (int k = 0; k < n; ++k)
                langkah.push_back({daftar.at(static_cast<std::size_t>(o.langkah++) % daftar.size()), false});
            // Gives each person a guide every ninth day, one day earlier for the next person.
            // Adding 60 keeps the sum positive, as h goes down to -30: for i = 0 the days are h =
            // -24, -15 and -6.
            const bool onboarding = (static_cast<int>(i) + h + 60) % 9 == 0;
            if (onboarding) {
                // The pair goes in after the login and the first action, and before logout is
                // appended, so that login stays first and logout last.
                const std::size_t tempat = std::min<std::size_t>(2, langkah.size());
                langkah.insert(langkah.begin() + static_cast<std::ptrdiff_t>(tempat),
                               {{"onboarding_mulai", true}, {"onboarding_selesai", true}});
            }
            langkah.push_back({"logout", false});

            // Seconds since midnight: the day starts between 07:30 and 08:30 and ends between
            // 16:45 and 17:45. jarak divides that span by the gaps between steps, not by the
            // steps.
            const int mulai = 7 * 3600 + 30 * 60 + acak.ke(3600), akhir = 16 * 3600 + 45 * 60 + acak.ke(3600);
            const int jarak = (akhir - mulai) / std::max<int>(1, int(langkah.size()) - 1);
            // The person's first project, or the first known one if the seed does not have it;
            // begin() is valid because an empty map returned earlier. It serves for the login and
            // as the fallback for the other steps.
            const DataProyek &p = proyek.count(o.proyek.front()) ? proyek.at(o.proyek.front()) : proyek.begin()->second;
            // Drawn once for the day, so that the start and the end of the onboarding name the
            // same guide.
            const int pnd = acak.ke(6);
            for (std::size_t k = 0; k < langkah.size(); ++k) {
                if (banyak && static_cast<int>(hasil.size()) >= jumlah)
                    return hasil;
                // Inner steps are delayed by less than half a gap, which keeps them in order;
                // login and logout get no delay. With a start at 08:00 and gaps of 3600 seconds,
                // step 3 falls between 11:00 and 11:30. The inner max is there because ke must not
                // be given 0, which a very small gap would lead to.
                const int detik =
                    mulai + int(k) * jarak + (k > 0 && k + 1 < langkah.size() ? acak.ke(std::max(1, jarak / 2)) : 0);
                const QDateTime waktu(tanggal, QTime(0, 0).addSecs(detik));
                const auto [aksi, dariPanduan] = langkah[k];
                // The work of the day goes to one of the person's projects.
                const std::string &prj = o.proyek.at(static_cast<std::size_t>(acak.ke(int(o.proyek.size()))));
                const DataProyek &dp = proyek.count(prj) ? proyek.at(prj) : p;
                std::pair<std::string, std::string> r;
                if (aksi == "login")
                    r = {"Masuk ke aplikasi", p.id};
                else if (aksi == "logout")
                    r = {acak.peluang(7) ? "Sesi berakhir (token ditolak server)" : "Keluar dari aplikasi", dp.id};
                else if (dariPanduan)
                    r = {aksi == "onboarding_mulai" ? std::string(panduan[pnd][0]) + " · " + panduan[pnd][1] + " item"
                                                    : std::string(panduan[pnd][0]),
                         dp.id};
                else
                    r = rincian(aksi, dp, acak, tanggal);
                // The time is kept twice: as a local QDateTime beside the entry and as UTC text
                // inside it.
                hasil.push_back(
                    {waktu, entri(waktuUtc(waktu, false), aksi, std::move(r.first), o, versi, bj::value(r.second))});
            }
        }
    }
    return hasil;
}

} // namespace lotwise::sandbox
