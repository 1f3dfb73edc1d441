/*
 * Loads a folder of JSON seed files into one Seed and keeps the sandbox's changeable state in
 * memory on top of it. The DataSandbox constructor copies the tables that can change, so edits go
 * to the copies while `_seed` stays the baseline for working out what moved since the start.
 * Methods that add or change a sale run their checks before touching any row, then answer an empty
 * text on success or the message to show. `_m` guards sales, sessions, logs and role settings;
 * `_mPutus` guards the hooks that drop, refuse or record requests, and `_mTitipan` the deposit
 * changes. The private helpers with a leading underscore do not take `_m`: their caller must hold
 * it.
 */
#include "data_sandbox.h"

#include "data_log.h"
#include "http_bantu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace lotwise::sandbox {

namespace {

constexpr std::size_t kBatasLog = 100'000; // entries kept per company; the oldest go first

// Reads the whole file, then parses with an error code, so bad JSON comes back as a message in
// `galat` instead of an exception. An empty file is reported as invalid JSON too, because the
// parser needs one complete value.
std::optional<bj::value> bacaJson(const std::string &path, std::string &galat)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        galat = path + ": tidak dapat dibaca";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    boost::system::error_code ec;
    bj::value v = bj::parse(ss.str(), ec);
    if (ec) {
        galat = path + ": JSON tidak valid (" + ec.message() + ")";
        return std::nullopt;
    }
    return v;
}

// Accepts the file only when every element is an object. The rest of the code calls get_object()
// on rows without testing their kind, so this check is what makes those calls valid. `ke` is left
// untouched on failure.
bool bacaDaftar(const std::string &folder, const char *nama, bj::array &ke, std::string &galat)
{
    const std::string path = folder + "/" + nama;
    std::optional<bj::value> v = bacaJson(path, galat);
    if (!v)
        return false;
    if (!v->is_array() ||
        !std::all_of(v->get_array().begin(), v->get_array().end(), [](const bj::value &x) { return x.is_object(); })) {
        galat = path + ": harus berupa daftar objek";
        return false;
    }
    ke = std::move(v->get_array());
    return true;
}

// A missing key gives an empty text, the same as a key stored with an empty text, so callers
// cannot tell the two apart. Looking up through if_contains means that reading a row never adds a
// key to it.
std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// The URL alphabet without "=" padding, which is the form a JWT needs for its three parts.
QByteArray base64Url(const QByteArray &b)
{
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// The constructor files the starting role settings and log under this form of the code, and the
// maps compare keys exactly. Lookups by company must therefore pass the same form.
std::string Seed::kodePerusahaan() const
{
    return hurufBesar(teks(perusahaan, "kode"));
}

// The first account whose name matches without regard to case, or null. The pointer leads into
// `akun` and holds only as long as that list is not changed.
const Akun *Seed::cariAkun(std::string_view uname) const
{
    for (const Akun &a : akun)
        if (samaTanpaKapital(a.uname, uname))
            return &a;
    return nullptr;
}

// Ids are compared exactly, unlike user names. The result points into the seed's own rows, and
// null means no such employee.
const bj::object *Seed::cariKaryawan(std::string_view kryId) const
{
    for (const bj::value &v : karyawan)
        if (teks(v.get_object(), "kry_id") == kryId)
            return &v.get_object();
    return nullptr;
}

// Stops at the first file that fails and leaves its message in `galat`; a half-filled seed is
// never returned. An optional file may be absent, but one that exists and cannot be read or has
// the wrong shape still fails the whole load.
std::optional<Seed> muatSeed(const std::string &folder, std::string &galat)
{
    Seed s;
    std::optional<bj::value> prsh = bacaJson(folder + "/perusahaan.json", galat);
    if (!prsh)
        return std::nullopt;
    if (!prsh->is_object() || teks(prsh->get_object(), "kode").empty()) {
        galat = folder + "/perusahaan.json: harus berupa objek dengan \"kode\"";
        return std::nullopt;
    }
    s.perusahaan = std::move(prsh->get_object());

    // Ties each required file to the member it fills. The pointers lead into the local `s`, so the
    // table must not outlive this function. Files are read in this order, which decides which
    // error is reported when several are bad.
    const std::pair<const char *, bj::array *> daftar[] = {{"proyek.json", &s.proyek},
                                                           {"unit.json", &s.unit},
                                                           {"karyawan.json", &s.karyawan},
                                                           {"konsumen.json", &s.konsumen},
                                                           {"marketing.json", &s.marketing},
                                                           {"cara_bayar.json", &s.caraBayar},
                                                           {"titipan.json", &s.titipan},
                                                           {"tag.json", &s.tag},
                                                           {"grup_marketing.json", &s.grupMarketing},
                                                           {"log.json", &s.log},
                                                           {"booking.json", &s.booking},
                                                           {"booking_fee.json", &s.bookingFee},
                                                           {"kontrak.json", &s.kontrak},
                                                           {"pembatalan.json", &s.pembatalan},
                                                           {"pembayaran.json", &s.pembayaran},
                                                           {"jadwal_titipan.json", &s.jadwalTitipan},
                                                           {"pembayaran_titipan.json", &s.pembayaranTitipan},
                                                           {"kategori_pembatalan.json", &s.kategoriBatal},
                                                           {"rekening.json", &s.rekening},
                                                           {"pph.json", &s.pph}};
    for (const auto &[nama, ke] : daftar)
        if (!bacaDaftar(folder, nama, *ke, galat))
            return std::nullopt;

    {
        std::optional<bj::value> kpr = bacaJson(folder + "/proses_kpr.json", galat);
        if (!kpr)
            return std::nullopt;
        if (!kpr->is_object()) {
            galat = folder + "/proses_kpr.json: harus berupa objek";
            return std::nullopt;
        }
        s.prosesKpr = std::move(kpr->get_object());
    }

    // The legal papers are optional: without legalitas.json no project has document types.
    if (QFile::exists(QString::fromStdString(folder + "/legalitas.json"))) {
        std::optional<bj::value> legal = bacaJson(folder + "/legalitas.json", galat);
        if (!legal)
            return std::nullopt;
        if (!legal->is_object()) {
            galat = folder + "/legalitas.json: harus berupa objek";
            return std::nullopt;
        }
        s.legalitas = std::move(legal->get_object());
    }

    // The reports' odd rows are optional: without laporan.json the reports are the seed's alone.
    if (QFile::exists(QString::fromStdString(folder + "/laporan.json"))) {
        std::optional<bj::value> laporan = bacaJson(folder + "/laporan.json", galat);
        if (!laporan)
            return std::nullopt;
        if (!laporan->is_object()) {
            galat = folder + "/laporan.json: harus berupa objek";
            return std::nullopt;
        }
        s.laporan = std::move(laporan->get_object());
    }

    // The master tables are optional: without master.json they are empty.
    if (QFile::exists(QString::fromStdString(folder + "/master.json"))) {
        std::optional<bj::value> master = bacaJson(folder + "/master.json", galat);
        if (!master)
            return std::nullopt;
        if (!master->is_object()) {
            galat = folder + "/master.json: harus berupa objek";
            return std::nullopt;
        }
        s.master = std::move(master->get_object());
    }
    const QDir folderMaster(QString::fromStdString(folder));
    // The underscore in the pattern keeps master.json itself out of this loop, as it was read
    // above. Without matching files the loop does nothing.
    for (const QString &nama : folderMaster.entryList({QStringLiteral("master_*.json")}, QDir::Files)) {
        const std::string path = folder + "/" + nama.toStdString();
        std::optional<bj::value> v = bacaJson(path, galat);
        if (!v)
            return std::nullopt;
        if (!v->is_object()) {
            galat = path + ": harus berupa objek";
            return std::nullopt;
        }
        // The key is the file name without "master_" (7 characters) and ".json" (5), hence 12 off
        // the length: "master_bank.json" has 16 characters, so mid(7, 4) gives "bank".
        s.masterLain[nama.mid(7, nama.size() - 12).toStdString()] = std::move(v->get_object());
    }

    // The starting role settings are optional: without peran.json none is saved.
    if (QFile::exists(QString::fromStdString(folder + "/peran.json"))) {
        std::optional<bj::value> peran = bacaJson(folder + "/peran.json", galat);
        if (!peran)
            return std::nullopt;
        if (!peran->is_object()) {
            galat = folder + "/peran.json: harus berupa objek";
            return std::nullopt;
        }
        s.peran = std::move(peran->get_object());
    }

    // Colleagues' notes of today are optional: without tim.json the companion server has none.
    if (QFile::exists(QString::fromStdString(folder + "/tim.json")) && !bacaDaftar(folder, "tim.json", s.tim, galat))
        return std::nullopt;

    // Pictures are optional: a folder without gambar/ serves none.
    const QDir gambar(QString::fromStdString(folder + "/gambar"));
    for (const QString &nama : gambar.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        QFile f(gambar.filePath(nama));
        // Unlike a bad JSON file, a picture that cannot be opened is passed over and the load goes
        // on.
        if (f.open(QIODevice::ReadOnly))
            s.gambar[nama.toStdString()] = f.readAll().toStdString();
    }

    // Accounts come last because each one takes its name and job title from `karyawan`, which must
    // be filled by now.
    bj::array akun;
    if (!bacaDaftar(folder, "akun.json", akun, galat))
        return std::nullopt;
    for (const bj::value &v : akun) {
        const bj::object &o = v.get_object();
        Akun a;
        a.uname = teks(o, "uname");
        // Only the MD5 of the password goes into the account; the text itself is dropped together
        // with the local `akun` array.
        a.md5Password = md5Hex(teks(o, "password"));
        a.kryId = teks(o, "kry_id");
        a.rolId = teks(o, "rol_id");
        a.rolNm = teks(o, "rol_nm");
        // Anything but a real true or false leaves `diLog` at its default.
        if (const bj::value *l = o.if_contains("log"); l && l->is_bool())
            a.diLog = l->get_bool();
        if (const bj::value *p = o.if_contains("proyek"); p && p->is_array())
            for (const bj::value &id : p->get_array())
                a.proyek.push_back(teksDari(&id).value_or(std::string()));
        const bj::object *k = s.cariKaryawan(a.kryId);
        // An account must have a name and an existing employee. The test also guards the
        // dereference of `k` just below.
        if (a.uname.empty() || !k) {
            galat = folder + "/akun.json: akun \"" + a.uname + "\" tanpa karyawan " + a.kryId + " di karyawan.json";
            return std::nullopt;
        }
        a.namaKaryawan = teks(*k, "kry_nm");
        a.jabatan = teks(*k, "jab_nm");
        s.akun.push_back(std::move(a));
    }
    return s;
}

namespace {

// An empty text passes, so callers that need at least one digit must test for that themselves.
// uraiUang relies on this to allow "5." and ".5".
bool angkaSaja(std::string_view t)
{
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with an optional fraction: whether the text has that form, and its value rounded to
// a whole number, or -1 above kBatasUang.
bool uraiUang(std::string_view t, long long &nilai)
{
    // Without a point, substr(0, npos) takes the whole text as the integer part. ".5" and "5." are
    // accepted and "." alone is not. A minus sign is not a digit, so negative amounts fail here.
    const std::size_t titik = t.find('.');
    std::string_view utuh = t.substr(0, titik);
    const std::string_view pecahan = titik == std::string_view::npos ? std::string_view() : t.substr(titik + 1);
    if ((utuh.empty() && pecahan.empty()) || !angkaSaja(utuh) || !angkaSaja(pecahan))
        return false;
    // Leading zeros go before the length test; otherwise a small amount written with many zeros
    // would count as too large. One digit is kept, so "000" becomes "0".
    while (utuh.size() > 1 && utuh.front() == '0')
        utuh.remove_prefix(1);
    if (utuh.size() > 16) {
        nilai = -1;
        return true;
    }
    long long n = 0; // below 10^16: no overflow
    for (char c : utuh)
        n = n * 10 + (c - '0');
    // The first decimal alone decides the rounding: "12.5" gives 13 and "12.49" gives 12. The
    // limit is tested afterwards, so an amount rounded up past it is still caught.
    if (!pecahan.empty() && pecahan.front() >= '5')
        ++n;
    nilai = n > kBatasUang ? -1 : n;
    return true;
}

} // namespace

// The lenient reader, for stored rows: an empty or unreadable text counts as 0 and an amount above
// the limit as the limit itself. "1500.5" gives 1501, "abc" gives 0 and "-500" gives 0. Use
// uangForm where bad input must be refused.
long long uangTersimpan(const bj::object &o, std::string_view kunci)
{
    const std::string t = rapikan(teks(o, kunci));
    long long n = 0;
    if (t.empty() || !uraiUang(t, n))
        return 0;
    return n < 0 ? kBatasUang : n;
}

// The strict reader: an empty text is 0, but an unreadable or too large one gives nullopt, so the
// caller can tell "nothing entered" from "entered wrongly".
std::optional<long long> uangForm(std::string_view teks)
{
    const std::string t = rapikan(teks);
    long long n = 0;
    if (t.empty())
        return 0;
    if (!uraiUang(t, n) || n < 0)
        return std::nullopt;
    return n;
}

// Caps the sum at the top only. A negative sum passes through, which matters where `b` is a change
// since the start and can be below zero.
long long tambahUang(long long a, long long b)
{
    return std::min(kBatasUang, a + b); // both at most kBatasUang: no overflow
}

// Label and colour of a contract's `arkon_status`. An unknown code comes back as its own label
// with no colour, so it stays visible instead of turning into a wrong status.
std::pair<std::string, std::string> statusKontrak(const std::string &kode)
{
    if (kode == "0")
        return {"Kontrak", "#185ADB"};
    if (kode == "1")
        return {"Batal", "#20BF6B"};
    if (kode == "2")
        return {"Close", "#FF3F55"};
    if (kode == "3")
        return {"Peralihan", "#FF3F55"};
    return {kode, ""};
}

std::string waktuIso(const QDateTime &t)
{
    const QDateTime lokal = t.toLocalTime();
    const int offset = lokal.offsetFromUtc();
    // The sign is taken off before the division and written separately, so that the minutes do not
    // get a sign of their own. An offset of -12600 seconds gives 210 minutes and "-03:30"; 25200
    // gives "+07:00".
    const int menit = (offset < 0 ? -offset : offset) / 60;
    const QString zona = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', menit / 60, menit % 60);
    return QString(lokal.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + zona).toStdString();
}

std::string md5Hex(std::string_view teks)
{
    const QByteArray b(teks.data(), static_cast<qsizetype>(teks.size()));
    return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toStdString();
}

// Brings different spellings of a job title to one form for comparing. Dots vanish without leaving
// a gap and runs of white space become one space: "KA. BAG  KEUANGAN" gives "KA BAG KEUANGAN",
// while "KA.BAG" gives "KABAG".
std::string normalJabatan(std::string_view jabatan)
{
    std::string hasil;
    bool spasi = false;
    for (char c : hurufBesar(rapikan(jabatan))) {
        if (c == '.')
            continue;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            spasi = true;
            continue;
        }
        // The space is written only when another character follows and something stands before it,
        // so the result never begins or ends with one.
        if (spasi && !hasil.empty())
            hasil += ' ';
        spasi = false;
        hasil += c;
    }
    return hasil;
}

DataSandbox::DataSandbox(Seed seed)
    : _seed(std::move(seed))
{
    // Working copies. `_seed` must keep its own rows, because _dibayarSejakMulai subtracts the
    // seed's payments from the current ones.
    _booking = _seed.booking;
    _bookingFee = _seed.bookingFee;
    // Bookings and booking fee receipts draw from this one counter, so both lists and both keys
    // are searched. It starts at 90001 or one above the highest id found: with 90007 in the seed
    // the next is 90008.
    _idBerikut = 90001;
    for (const bj::array *a : {&_booking, &_bookingFee})
        for (const bj::value &v : *a)
            for (const char *k : {"book_id", "trmb_id"})
                try {
                    // stoll throws on an empty or non-numeric id, which happens whenever a row
                    // lacks the key being tried. Such ids are passed over and the counter keeps
                    // its value.
                    _idBerikut = std::max(_idBerikut, std::stoll(teks(v.get_object(), k)) + 1);
                } catch (...) {
                }

    _kontrak = _seed.kontrak;
    _idKontrakBerikut = 81001;
    for (const bj::value &v : _kontrak)
        try {
            _idKontrakBerikut = std::max(_idKontrakBerikut, std::stoll(teks(v.get_object(), "arkon_id")) + 1);
        } catch (...) {
        }

    _pembatalan = _seed.pembatalan;
    _idBatalBerikut = 85001;
    for (const bj::value &v : _pembatalan)
        try {
            _idBatalBerikut = std::max(_idBatalBerikut, std::stoll(teks(v.get_object(), "uc_id")) + 1);
        } catch (...) {
        }

    _pembayaran = _seed.pembayaran;
    _idBayarBerikut = 86001;
    for (const bj::value &v : _pembayaran)
        try {
            _idBayarBerikut = std::max(_idBayarBerikut, std::stoll(teks(v.get_object(), "cinv_byr_id")) + 1);
        } catch (...) {
        }

    _kunciToken.resize(32);
    // Eight 32-bit words fill the 32 bytes sized just above; the two numbers must change together.
    // The signing key is drawn anew for every DataSandbox.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(_kunciToken.data()), 8);

    // Goes through simpanPeran so that the starting settings get a stamp like any later save. With
    // no settings in the seed nothing is stored, and stampPeran answers an empty text.
    if (!_seed.peran.empty())
        simpanPeran(_seed.kodePerusahaan(), _seed.peran, "Sandbox");
    isiLog();
}

// Rebuilds the whole log of the seed's company, so entries added by catatLog before this call are
// replaced as well. Returns how many entries were kept.
std::size_t DataSandbox::isiLog(int pengguna, int jumlah)
{
    // Dated relative to today, as the seed's other records are.
    const QDateTime sekarang = QDateTime::currentDateTime();
    std::vector<EntriLogAwal> semua = logTertulis(_seed, sekarang);
    std::vector<EntriLogAwal> rutin = logRutin(_seed, sekarang, pengguna, jumlah);
    semua.insert(semua.end(), std::make_move_iterator(rutin.begin()), std::make_move_iterator(rutin.end()));
    // Oldest first, as the entries would have come; those without a time lead.
    std::stable_sort(semua.begin(), semua.end(), [](const EntriLogAwal &a, const EntriLogAwal &b) {
        // Entries without a time sort before those with one. Two without a time compare as equal,
        // and the stable sort then keeps them in the order they were written.
        return a.waktu.has_value() != b.waktu.has_value() ? !a.waktu.has_value() : a.waktu && *a.waktu < *b.waktu;
    });
    std::deque<EntriLog> log;
    for (EntriLogAwal &e : semua) {
        std::optional<QDateTime> waktu = e.waktu;
        // A time given as text is placed where it reads, if it reads at all.
        if (!waktu)
            if (const bj::value *t = e.isi.if_contains("waktu"); t && t->is_string()) {
                const QDateTime d =
                    QDateTime::fromString(QString::fromStdString(std::string(t->get_string())), Qt::ISODateWithMs);
                if (d.isValid())
                    waktu = d;
            }
        // Stored as UTC because ambilLog takes the calendar day straight from this value.
        log.push_back({waktu ? std::optional<QDateTime>(waktu->toUTC()) : std::nullopt, std::move(e.isi)});
    }
    while (log.size() > kBatasLog)
        log.pop_front();
    // The list is built before the lock is taken, so other requests wait only for the final move.
    std::lock_guard lk(_m);
    std::deque<EntriLog> &ke = _log[_seed.kodePerusahaan()];
    ke = std::move(log);
    return ke.size();
}

// Builds a JWT signed with HS256 (header, payload and signature joined by dots) and registers the
// session under that text. Later requests are recognised by finding the token in `_sesi`.
std::string DataSandbox::bukaSesi(const Akun &akun, const std::string &company)
{
    const QDateTime sekarang = QDateTime::currentDateTimeUtc();
    const QByteArray kepala = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    bj::object isi;
    isi["sub"] = akun.kryId;
    isi["uname"] = akun.uname;
    isi["prsh"] = company;
    isi["iat"] = sekarang.toSecsSinceEpoch();
    // A random id per sign-in. Without it, the same account signing in twice within one second
    // would get the same token, and the second session would replace the first in the map.
    isi["jti"] = QByteArray::number(QRandomGenerator::system()->generate64(), 16).toStdString();
    const QByteArray badan = base64Url(QByteArray::fromStdString(bj::serialize(isi)));
    const QByteArray tanda =
        base64Url(QMessageAuthenticationCode::hash(kepala + '.' + badan, _kunciToken, QCryptographicHash::Sha256));
    const std::string token = QByteArray(kepala + '.' + badan + '.' + tanda).toStdString();

    Sesi s;
    s.token = token;
    s.company = company;
    s.uname = akun.uname;
    s.kryId = akun.kryId;
    s.namaKaryawan = akun.namaKaryawan;
    s.proyek = akun.proyek;
    std::lock_guard lk(_m);
    // A title changed through aturJabatan wins over the seed's. It is read under the same lock
    // that inserts the session, so a change made meanwhile either is seen here or finds the
    // session already in the map.
    const auto j = _jabatan.find(akun.kryId);
    s.jabatan = j == _jabatan.end() ? akun.jabatan : j->second;
    _sesi[token] = std::move(s);
    return token;
}

// Keeps the new title for later sign-ins and also rewrites the sessions already open, so nobody
// has to sign in again. Returns the number of sessions changed, which is 0 when that employee has
// none.
std::size_t DataSandbox::aturJabatan(const std::string &kryId, const std::string &jabatan)
{
    std::lock_guard lk(_m);
    _jabatan[kryId] = jabatan;
    std::size_t n = 0;
    for (auto &[token, s] : _sesi)
        if (s.kryId == kryId)
            s.jabatan = jabatan, ++n;
    return n;
}

// Answers only titles set since the start; nullopt means the seed's title still holds. jabatanAkun
// adds that fallback.
std::optional<std::string> DataSandbox::jabatanKaryawan(const std::string &kryId) const
{
    std::lock_guard lk(_m);
    const auto it = _jabatan.find(kryId);
    if (it == _jabatan.end())
        return std::nullopt;
    return it->second;
}

std::string DataSandbox::jabatanAkun(const Akun &akun) const
{
    return jabatanKaryawan(akun.kryId).value_or(akun.jabatan);
}

// Returns a copy, so a request goes on with the title it started with even if aturJabatan runs in
// between.
std::optional<Sesi> DataSandbox::sesi(const std::string &token) const
{
    std::lock_guard lk(_m);
    const auto it = _sesi.find(token);
    if (it == _sesi.end())
        return std::nullopt;
    return it->second;
}

namespace {

// A path without its leading "/" and "api/": the same for the hook's parameter and the request.
std::string jalurPutus(std::string_view path)
{
    // All leading slashes go, then one "api/": "/api/booking" and "booking" both become "booking",
    // so a hook may be set in either form.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.substr(0, 4) == "api/")
        path.remove_prefix(4);
    return std::string(path);
}

} // namespace

// Each call arms one dropped answer. Setting the same path twice drops two answers, since
// ambilPutusJawaban removes a single entry at a time.
void DataSandbox::putusJawaban(const std::string &path)
{
    std::lock_guard lk(_mPutus);
    _putus.push_back(jalurPutus(path));
}

bool DataSandbox::ambilPutusJawaban(const std::string &path)
{
    std::lock_guard lk(_mPutus);
    const auto it = std::find(_putus.begin(), _putus.end(), jalurPutus(path));
    if (it == _putus.end())
        return false;
    _putus.erase(it);
    return true;
}

std::size_t DataSandbox::jumlahPutusJawaban() const
{
    std::lock_guard lk(_mPutus);
    return _putus.size();
}

// Sets the one refusal rule of a path, replacing an earlier one and its count. `ke` says which
// matching request is refused, and 0 or less removes the rule.
void DataSandbox::tolakJalur(const std::string &path, int ke, std::string pesan, std::string medan, std::string nilai)
{
    std::lock_guard lk(_mPutus);
    if (ke <= 0)
        _tolakJalur.erase(jalurPutus(path));
    else
        _tolakJalur[jalurPutus(path)] = {ke, std::move(pesan), std::move(medan), std::move(nilai)};
}

// Answers the refusal message when this request is the one to refuse. With `ke` 3 the first two
// matching requests only lower the count, the third gets the message, and the rule is then gone.
std::optional<std::string>
DataSandbox::ambilTolakJalur(const std::string &path,
                             const std::function<std::optional<std::string>(std::string_view)> &medan)
{
    std::lock_guard lk(_mPutus);
    const auto it = _tolakJalur.find(jalurPutus(path));
    if (it == _tolakJalur.end())
        return std::nullopt;
    // A rule with a field counts only requests in which that field has the given value. A missing
    // reader or an absent field is no match, and the count stays as it was.
    if (!it->second.medan.empty() && (!medan || medan(it->second.medan) != it->second.nilai))
        return std::nullopt;
    if (--it->second.ke > 0)
        return std::nullopt;
    // Moved out before the erase, which destroys the rule and its text.
    std::string pesan = std::move(it->second.pesan);
    _tolakJalur.erase(it);
    return pesan;
}

// Keeps the last 5000 submissions of all paths together, so a busy path can push out those of a
// quiet one.
void DataSandbox::catatKiriman(const std::string &path, bj::array isian)
{
    std::lock_guard lk(_mPutus);
    _kiriman.emplace_back(jalurPutus(path), std::move(isian));
    while (_kiriman.size() > 5000)
        _kiriman.pop_front();
}

// One nested array per recorded request of this path, oldest first.
bj::array DataSandbox::kiriman(const std::string &path) const
{
    std::lock_guard lk(_mPutus);
    bj::array hasil;
    const std::string jalur = jalurPutus(path);
    for (const auto &[p, isian] : _kiriman)
        if (p == jalur)
            hasil.push_back(isian);
    return hasil;
}

std::size_t DataSandbox::cabutSemuaSesi()
{
    std::lock_guard lk(_m);
    const std::size_t n = _sesi.size();
    _sesi.clear();
    return n;
}

std::optional<std::string> DataSandbox::dokumenPeran(const std::string &company) const
{
    std::lock_guard lk(_m);
    const auto it = _peran.find(company);
    if (it == _peran.end())
        return std::nullopt;
    return it->second.teks;
}

// Saves the document as ready text together with its stamp, so dokumenPeran and stampPeran answer
// from the same save. The new stamp is returned.
std::string DataSandbox::simpanPeran(const std::string &company, bj::object dokumen, const std::string &oleh)
{
    std::lock_guard lk(_m);
    Peran &p = _peran[company];
    // The stamp is compared as text by the clients: it must always move forward.
    QDateTime waktu = QDateTime::currentDateTime();
    // Two saves within one millisecond, or a clock set back, would repeat or lower the stamp. One
    // millisecond is then added to the previous time: a second save at .123 is stamped .124.
    if (p.diubah.isValid() && waktu <= p.diubah)
        waktu = p.diubah.addMSecs(1);
    p.diubah = waktu;
    p.stamp = waktuIso(waktu);
    // Values for these two keys that came with the document are discarded; the ones written below
    // are set here.
    dokumen.erase("diubah");
    dokumen.erase("oleh");
    dokumen["diubah"] = p.stamp;
    dokumen["oleh"] = oleh;
    p.teks = bj::serialize(dokumen);
    return p.stamp;
}

std::string DataSandbox::stampPeran(const std::string &company) const
{
    std::lock_guard lk(_m);
    const auto it = _peran.find(company);
    return it == _peran.end() ? std::string() : it->second.stamp;
}

// Puts `waktu` first in the entry and then moves the given fields behind it. Entries go to the end
// in order of arrival, and the oldest are dropped once the company's limit is passed.
void DataSandbox::catatLog(const std::string &company, bj::object entri, const QDateTime &waktu)
{
    bj::object isi;
    isi["waktu"] = waktuUtc(waktu, true);
    for (auto &kv : entri)
        isi[kv.key()] = std::move(kv.value());
    std::lock_guard lk(_m);
    std::deque<EntriLog> &log = _log[company];
    log.push_back({waktu.toUTC(), std::move(isi)});
    while (log.size() > kBatasLog)
        log.pop_front();
}

// Newest first, with both dates included and either one optional. Entries without a time are
// returned for any range, as they cannot be placed on a day.
bj::array DataSandbox::ambilLog(const std::string &company, std::optional<QDate> dari,
                                std::optional<QDate> sampai) const
{
    bj::array hasil;
    std::lock_guard lk(_m);
    const auto it = _log.find(company);
    if (it == _log.end())
        return hasil;
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
        if (e->waktu) {
            // The day is a UTC day: an entry of 2026-12-31T23:30:00Z belongs to 31 December,
            // although at +07:00 the clock already shows 06:30 on 1 January.
            const QDate hari = e->waktu->date();
            if ((dari && hari < *dari) || (sampai && hari > *sampai))
                continue;
        }
        hasil.push_back(e->isi);
    }
    return hasil;
}

// Remembers who read which range of the log, up to the last 1000 reads. bacaLog relies on the
// order user, from, to in these triples.
void DataSandbox::catatBacaLog(const std::string &user, const std::string &dari, const std::string &sampai)
{
    std::lock_guard lk(_mPutus);
    _bacaLog.push_back(bj::array{bj::string(user), bj::string(dari), bj::string(sampai)});
    while (_bacaLog.size() > 1000)
        _bacaLog.pop_front();
}

bj::array DataSandbox::bacaLog() const
{
    std::lock_guard lk(_mPutus);
    bj::array hasil;
    for (const bj::array &b : _bacaLog)
        hasil.push_back(bj::object{{"user", b.at(0)}, {"dari", b.at(1)}, {"sampai", b.at(2)}});
    return hasil;
}

// The caller shares ownership, so a release being served stays alive even when aturRilis puts
// another in its place.
std::shared_ptr<const Rilis> DataSandbox::rilis() const
{
    std::lock_guard lk(_m);
    return _rilis;
}

void DataSandbox::aturRilis(std::shared_ptr<const Rilis> rilis)
{
    std::lock_guard lk(_m);
    _rilis = std::move(rilis);
}

bj::array DataSandbox::booking() const
{
    std::lock_guard lk(_m);
    return _booking;
}

std::optional<bj::object> DataSandbox::cariBooking(const std::string &id) const
{
    std::lock_guard lk(_m);
    for (const bj::value &v : _booking)
        if (teks(v.get_object(), "book_id") == id)
            return v.get_object();
    return std::nullopt;
}

bj::array DataSandbox::bookingFee() const
{
    std::lock_guard lk(_m);
    return _bookingFee;
}

namespace {

// The sequence of a number "<prefix><digits>", or -1 when it has another form.
long long urutanNomor(const std::string &nomor, const std::string &awalan)
{
    // The number must have something after the prefix, and the prefix is compared without regard
    // to case.
    if (nomor.size() <= awalan.size() || !samaTanpaKapital(nomor.substr(0, awalan.size()), awalan))
        return -1;
    const std::string ekor = nomor.substr(awalan.size());
    // At most nine digits, so stoll cannot overflow. With the prefix "BK/AB/2601/",
    // "bk/ab/2601/0012" gives 12 and "BK/AB/2601/12A" gives -1.
    if (!std::all_of(ekor.begin(), ekor.end(), [](char c) { return c >= '0' && c <= '9'; }) || ekor.size() > 9)
        return -1;
    return std::stoll(ekor);
}

// "<awalan><nnnn>": one above the highest number of that form among the project's rows.
std::string nomorBerikut(const bj::array &baris, const char *kunci, const std::string &prj, const std::string &awalan)
{
    // Starting at 0 makes numbers of another form (-1) drop out, and the first number of a prefix
    // ends in 0001. The padding to four digits cuts nothing: after 9999 comes 10000.
    long long tertinggi = 0;
    for (const bj::value &v : baris)
        if (teks(v.get_object(), "prj_id") == prj)
            tertinggi = std::max(tertinggi, urutanNomor(rapikan(teks(v.get_object(), kunci)), awalan));
    char ekor[24];
    std::snprintf(ekor, sizeof ekor, "%04lld", tertinggi + 1);
    return awalan + ekor;
}

// Year and month are part of the prefix, so the sequence begins again each month.
std::string awalanKontrak(const std::string &kode, const QDate &tanggal)
{
    return "KTR/" + kode + "/" + tanggal.toString(QStringLiteral("yyMM")).toStdString() + "/";
}

// Numbers are unique within a project, not across projects. `kecuali` is the id of the row being
// edited, which may keep its own number; new rows pass an empty text.
bool nomorDipakai(const bj::array &booking, const std::string &prj, const std::string &nomor,
                  const std::string &kecuali)
{
    for (const bj::value &v : booking) {
        const bj::object &o = v.get_object();
        if (teks(o, "prj_id") == prj && teks(o, "book_id") != kecuali &&
            samaTanpaKapital(rapikan(teks(o, "book_no")), rapikan(nomor)))
            return true;
    }
    return false;
}

} // namespace

// Only proposes a number and reserves nothing. Two callers may get the same one; tambahBooking
// checks again, and the later save is refused.
std::string DataSandbox::nomorBookingBaru(const std::string &prjId, const std::string &kode, const QDate &tanggal) const
{
    const std::string awalan = "BK/" + kode + "/" + tanggal.toString(QStringLiteral("yyMM")).toStdString() + "/";
    long long tertinggi = 0;
    std::lock_guard lk(_m);
    for (const bj::value &v : _booking)
        if (teks(v.get_object(), "prj_id") == prjId)
            tertinggi = std::max(tertinggi, urutanNomor(rapikan(teks(v.get_object(), "book_no")), awalan));
    char ekor[24];
    std::snprintf(ekor, sizeof ekor, "%04lld", tertinggi + 1);
    return awalan + ekor;
}

// Both checks and the insert run under one lock, so two requests cannot take the same number or
// unit. `id` is set only once nothing can refuse the booking any more.
std::string DataSandbox::tambahBooking(bj::object booking, std::string &id)
{
    std::lock_guard lk(_m);
    const std::string prj = teks(booking, "prj_id"), unit = teks(booking, "prop_id");
    if (nomorDipakai(_booking, prj, teks(booking, "book_no"), std::string()))
        return "Nomor booking sudah digunakan.";
    for (const bj::value &v : _seed.unit)
        if (teks(v.get_object(), "sprop_id") == unit) {
            // A status in `_statusUnit` is newer than the seed's `prop_status` and wins over it.
            // Only "0" is free to be booked.
            const auto it = _statusUnit.find(unit);
            if ((it == _statusUnit.end() ? teks(v.get_object(), "prop_status") : it->second) != "0")
                return "Unit sudah tidak tersedia.";
        }
    id = std::to_string(_idBerikut++);
    booking["book_id"] = id;
    _booking.push_back(std::move(booking));
    _statusUnit[unit] = "1";
    return std::string();
}

std::string DataSandbox::ubahBooking(const std::string &id, bj::object baru)
{
    std::lock_guard lk(_m);
    // The pointer stays valid to the end of the method because nothing is added to or removed from
    // `_booking` here.
    bj::object *lama = nullptr;
    for (bj::value &v : _booking)
        if (teks(v.get_object(), "book_id") == id)
            lama = &v.get_object();
    if (!lama)
        return "Data booking tidak ditemukan";
    const std::string prj = teks(baru, "prj_id");
    if (nomorDipakai(_booking, prj, teks(baru, "book_no"), id))
        return "Nomor booking sudah digunakan.";
    const std::string unitLama = teks(*lama, "prop_id"), unitBaru = teks(baru, "prop_id");
    // The unit is tested only when it changes: the booking's own unit is already marked as taken
    // and would refuse every plain edit.
    if (unitBaru != unitLama) {
        for (const bj::value &v : _seed.unit)
            if (teks(v.get_object(), "sprop_id") == unitBaru) {
                const auto it = _statusUnit.find(unitBaru);
                if ((it == _statusUnit.end() ? teks(v.get_object(), "prop_status") : it->second) != "0")
                    return "Unit sudah tidak tersedia.";
            }
        _statusUnit[unitLama] = "0";
        _statusUnit[unitBaru] = "1";
    }
    // The new object replaces the row whole, so fields not sent are lost. These two lists are the
    // exception: when missing or sent as an empty array, the old ones are carried over.
    for (const char *k : {"kelengkapan_dokumen_konsumen", "list_hadiah"}) {
        const bj::value *b = baru.if_contains(k);
        if ((!b || (b->is_array() && b->get_array().empty())) && lama->contains(k))
            baru[k] = lama->at(k);
    }
    baru["book_id"] = id;
    *lama = std::move(baru);
    return std::string();
}

// The receipt number must be unique over all projects, while booking numbers are compared within
// their project. The id comes from the counter shared with bookings.
std::string DataSandbox::tambahBookingFee(bj::object terima)
{
    std::lock_guard lk(_m);
    const std::string nomor = rapikan(teks(terima, "trmb_no"));
    for (const bj::value &v : _bookingFee)
        if (samaTanpaKapital(rapikan(teks(v.get_object(), "trmb_no")), nomor))
            return "Nomor bukti sudah digunakan.";
    terima["trmb_id"] = std::to_string(_idBerikut++);
    _bookingFee.push_back(std::move(terima));
    return std::string();
}

bj::array DataSandbox::kontrak() const
{
    std::lock_guard lk(_m);
    return _kontrak;
}

std::optional<bj::object> DataSandbox::cariKontrak(const std::string &id) const
{
    std::lock_guard lk(_m);
    for (const bj::value &v : _kontrak)
        if (teks(v.get_object(), "arkon_id") == id)
            return v.get_object();
    return std::nullopt;
}

std::string DataSandbox::nomorKontrakBaru(const std::string &prjId, const std::string &kode, const QDate &tanggal) const
{
    std::lock_guard lk(_m);
    return nomorBerikut(_kontrak, "arkon_no", prjId, awalanKontrak(kode, tanggal));
}

// Turns a live booking into a contract. On success the contract is added and the booking and its
// unit are marked in the same locked step. `nomor` may already be filled when a later check
// refuses, but `id` is set only on success.
std::string DataSandbox::tambahKontrak(bj::object kontrak, const std::string &kodeProyek, std::string &id,
                                       std::string &nomor)
{
    const std::string bookId = teks(kontrak, "book_id");
    std::lock_guard lk(_m);
    bj::object *booking = nullptr;
    for (bj::value &v : _booking)
        if (teks(v.get_object(), "book_id") == bookId)
            booking = &v.get_object();
    if (!booking)
        return "Data booking tidak ditemukan";
    const std::string prj = teks(*booking, "prj_id");
    for (const bj::value &v : _kontrak) {
        const bj::object &k = v.get_object();
        // A cancelled contract leaves the booking cancelled too; any other one still stands.
        if (teks(k, "book_id") == bookId && teks(k, "arkon_status") != "1")
            return "Booking ini sudah memiliki kontrak.";
    }
    // Only a booking with `book_cancel` "0" can become a contract. The message repeats the status
    // the booking already has.
    if (teks(*booking, "book_cancel") != "0")
        return "Booking sudah berstatus " + teks(*booking, "status_label") + ".";
    const bj::value *jadwal = kontrak.if_contains("jadwal_pembayaran_cicilan");
    if (!jadwal || !jadwal->is_array() || jadwal->get_array().empty())
        return "Jadwal pembayaran kontrak kosong.";

    // A number given by the user is kept; an empty one is made here under the lock. Both then go
    // through the same check for duplicates.
    nomor = rapikan(teks(kontrak, "arkon_no"));
    if (nomor.empty()) {
        const QDate tanggal = QDate::fromString(QString::fromStdString(teks(kontrak, "arkon_tgl")), Qt::ISODate);
        nomor = nomorBerikut(_kontrak, "arkon_no", prj, awalanKontrak(kodeProyek, tanggal));
    }
    for (const bj::value &v : _kontrak) {
        const bj::object &k = v.get_object();
        // Seed contracts name their project through their booking.
        std::string prjK = teks(k, "prj_id");
        if (prjK.empty())
            for (const bj::value &b : _booking)
                if (teks(b.get_object(), "book_id") == teks(k, "book_id"))
                    prjK = teks(b.get_object(), "prj_id");
        if (prjK == prj && samaTanpaKapital(rapikan(teks(k, "arkon_no")), nomor))
            return "Nomor kontrak sudah digunakan.";
    }

    id = std::to_string(_idKontrakBerikut++);
    // Schedule terms are named as the seed's are: the contract id and the term's place.
    if (bj::value *j = kontrak.if_contains("jadwal_pembayaran_cicilan"); j && j->is_array()) {
        // Contract 81005 gives its terms the ids 8100501, 8100502 and so on, which leaves room for
        // 99 terms before the ids run into those of contract 81006.
        long long n = std::stoll(id) * 100;
        for (bj::value &r : j->get_array())
            if (r.is_object())
                r.get_object()["arkond_id"] = std::to_string(++n);
    }
    kontrak["arkon_id"] = id;
    kontrak["arkon_no"] = nomor;
    kontrak["prj_id"] = prj;
    // The contract starts with what the booking had been paid. That is why _dana takes the booking
    // fee out of this figure before calling the rest instalments.
    kontrak["nom_total_terbayar"] = teks(*booking, "book_nom_bayar");
    _kontrak.push_back(std::move(kontrak));
    (*booking)["book_cancel"] = "2";
    (*booking)["book_status"] = "Kontrak";
    (*booking)["status_label"] = "Kontrak";
    (*booking)["status_warna"] = "#00B050";
    // `kontrak` was moved away above; only `booking` is used from here on, and its pointer is
    // still good because `_kontrak` alone has grown. "2" is shown as sold by unitTerkini.
    _statusUnit[teks(*booking, "prop_id")] = "2";
    return std::string();
}

bj::array DataSandbox::pembatalan() const
{
    std::lock_guard lk(_m);
    return _pembatalan;
}

std::optional<bj::object> DataSandbox::cariPembatalan(const std::string &id) const
{
    std::lock_guard lk(_m);
    for (const bj::value &v : _pembatalan)
        if (teks(v.get_object(), "uc_id") == id)
            return v.get_object();
    return std::nullopt;
}

namespace {

std::string awalanBatal(const std::string &kode, const QDate &tanggal)
{
    return "BTL/" + kode + "/" + tanggal.toString(QStringLiteral("yyMM")).toStdString() + "/";
}

// Works like nomorDipakai, but `nomor` must already have gone through rapikan; only the stored
// numbers are treated here.
bool nomorBatalDipakai(const bj::array &batal, const std::string &prj, const std::string &nomor,
                       const std::string &kecuali)
{
    for (const bj::value &v : batal) {
        const bj::object &o = v.get_object();
        if (teks(o, "prj_id") == prj && teks(o, "uc_id") != kecuali &&
            samaTanpaKapital(rapikan(teks(o, "uc_no")), nomor))
            return true;
    }
    return false;
}

// Returns a pointer into the list for changing the row in place. It is lost once rows are added to
// or erased from that list.
bj::object *cariBaris(bj::array &baris, std::string_view kunci, const std::string &nilai)
{
    for (bj::value &v : baris)
        if (teks(v.get_object(), kunci) == nilai)
            return &v.get_object();
    return nullptr;
}

void jadikanBatal(bj::object &booking)
{
    booking["book_cancel"] = "1";
    booking["book_status"] = "Batal";
    booking["status_label"] = "Batal";
    booking["status_warna"] = "#C00000";
}

// The fields ubahPembatalan may overwrite. Ids, the sale and the sums recorded when it was
// cancelled are left out, so an edit cannot change them.
const char *const kIsiPembatalan[] = {"uc_no",      "uc_tgl",         "uc_ket",     "keterangan",
                                      "uc_nominal", "uc_pot",         "uc_nom_pot", "uc_nominal_ttp",
                                      "uc_pot_ttp", "uc_nom_pot_ttp", "uc_nom_ppn", "uc_is_jurnal_ppn"};

} // namespace

std::string DataSandbox::nomorPembatalanBaru(const std::string &prjId, const std::string &kode,
                                             const QDate &tanggal) const
{
    std::lock_guard lk(_m);
    return nomorBerikut(_pembatalan, "uc_no", prjId, awalanBatal(kode, tanggal));
}

// Needs `_m` held, as it reads `_booking` without locking. The project is empty when neither the
// contract nor its booking names one.
std::string DataSandbox::_prjKontrak(const bj::object &kontrak) const
{
    std::string prj = teks(kontrak, "prj_id");
    if (prj.empty())
        for (const bj::value &b : _booking)
            if (teks(b.get_object(), "book_id") == teks(kontrak, "book_id"))
                prj = teks(b.get_object(), "prj_id");
    return prj;
}

// Works out what a sale is worth and what was paid for it. With `jenis` "K" the id is a
// contract's, otherwise a booking's. nullopt means that the contract or its booking does not
// exist.
std::optional<DanaPenjualan> DataSandbox::_dana(const std::string &jenis, const std::string &id) const
{
    const bj::object *kontrak = nullptr, *booking = nullptr;
    std::string bookId = id;
    if (jenis == "K") {
        for (const bj::value &v : _kontrak)
            if (teks(v.get_object(), "arkon_id") == id)
                kontrak = &v.get_object();
        if (!kontrak)
            return std::nullopt;
        bookId = teks(*kontrak, "book_id");
    }
    for (const bj::value &v : _booking)
        if (teks(v.get_object(), "book_id") == bookId)
            booking = &v.get_object();
    if (!booking)
        return std::nullopt;

    DanaPenjualan d;
    d.prjId = teks(*booking, "prj_id");
    d.penjualan = uangTersimpan(*booking, "nom_jual_total");
    for (const bj::value &v : _bookingFee)
        if (teks(v.get_object(), "book_id") == bookId)
            d.bookingFee = tambahUang(d.bookingFee, uangTersimpan(v.get_object(), "trmb_nom"));
    if (kontrak) {
        // The contract's own total replaces the booking's, but only when it is above 0, so a
        // contract without that figure keeps the booking's price.
        if (const long long nilai = uangTersimpan(*kontrak, "nom_jual_total_head"); nilai > 0)
            d.penjualan = nilai;
        // What the contract has been paid holds its booking fee; a paid figure of the seed
        // moves with the payments and deposits made since, as the contract rows do.
        if (kontrak->contains("nom_total_terbayar")) {
            // With 50,000,000 stored, 10,000,000 paid since the start and a booking fee of
            // 5,000,000, the instalments are 60,000,000 - 5,000,000 = 55,000,000. If less than the
            // fee is recorded, max() makes them 0 rather than negative.
            const long long terbayar =
                tambahUang(uangTersimpan(*kontrak, "nom_total_terbayar"), _dibayarSejakMulai(id));
            d.angsuran = std::max(terbayar, d.bookingFee) - d.bookingFee;
        } else {
            d.angsuran = _dibayarKontrak(id);
        }
        // The change since the start may be below zero, hence the floor at 0.
        d.titipan = std::max(0LL, tambahUang(uangTersimpan(*kontrak, "nom_titipan_terbayar"), _titipanSejakMulai(id)));
    } else {
        d.titipan = uangTersimpan(*booking, "nom_titipan_terbayar");
    }
    return d;
}

long long DataSandbox::_dibayarKontrak(const std::string &arkonId) const
{
    // Sums in hundredths and divides once at the end, so that fractions add up: two terms of 0.50
    // make 1, while rounding each down first would give 0.
    long long sen = 0;
    for (const bj::value &v : _pembayaran)
        if (teks(v.get_object(), "arkon_id") == arkonId)
            sen = std::min(sen + senAlokasi(v.get_object()), kBatasUang * 100);
    return sen / 100;
}

long long DataSandbox::dibayarSejakMulai(const std::string &arkonId) const
{
    std::lock_guard lk(_m);
    return _dibayarSejakMulai(arkonId);
}

// Replaces all the figures at once: a contract missing from the new map counts as unchanged. Takes
// only `_mTitipan`, never `_m`.
void DataSandbox::aturTitipanSejakMulai(std::map<std::string, long long> perKontrak)
{
    std::lock_guard lk(_mTitipan);
    _titipanBaru = std::move(perKontrak);
}

long long DataSandbox::_titipanSejakMulai(const std::string &arkonId) const
{
    // _dana calls this while holding `_m`, so the order is `_m` first, then `_mTitipan`. Taking
    // `_m` while holding `_mTitipan` could deadlock.
    std::lock_guard lk(_mTitipan);
    const auto it = _titipanBaru.find(arkonId);
    return it == _titipanBaru.end() ? 0 : it->second;
}

// Current payments less the seed's, so added, edited and deleted ones all count. Deleting a seed
// payment of 2,000,000 gives -2,000,000, so callers must expect a negative result.
long long DataSandbox::_dibayarSejakMulai(const std::string &arkonId) const
{
    long long sen = 0;
    for (const bj::value &v : _pembayaran)
        if (teks(v.get_object(), "arkon_id") == arkonId)
            sen += senAlokasi(v.get_object());
    for (const bj::value &v : _seed.pembayaran)
        if (teks(v.get_object(), "arkon_id") == arkonId)
            sen -= senAlokasi(v.get_object());
    return sen / 100;
}

std::optional<DanaPenjualan> DataSandbox::danaPenjualan(const std::string &jenis, const std::string &id) const
{
    std::lock_guard lk(_m);
    return _dana(jenis, id);
}

// Cancels a booking or, with `tran_jns` "K", a contract together with its booking. The checks come
// first, then the cancellation is stored and the contract, booking and unit change under the same
// lock.
std::string DataSandbox::tambahPembatalan(bj::object batal, const std::string &kodeProyek, std::string &id,
                                          std::string &nomor)
{
    std::lock_guard lk(_m);
    const bool kontrakan = teks(batal, "tran_jns") == "K";
    bj::object *kontrak = nullptr;
    std::string bookId = teks(batal, "book_id");
    if (kontrakan) {
        kontrak = cariBaris(_kontrak, "arkon_id", teks(batal, "arkon_id"));
        if (!kontrak)
            return "Data kontrak tidak ditemukan";
        bookId = teks(*kontrak, "book_id");
    }
    bj::object *booking = cariBaris(_booking, "book_id", bookId);
    if (!booking)
        return "Data booking tidak ditemukan";
    const std::string prj = teks(*booking, "prj_id");
    if (prj != teks(batal, "prj_id"))
        return "Penjualan ini bukan milik proyek yang dipilih.";

    // What may be cancelled: a live booking, or a standing contract that was not moved to
    // another one and whose credit has not been signed.
    if (kontrak) {
        const std::string status = teks(*kontrak, "arkon_status");
        if (status != "0")
            return "Kontrak sudah berstatus " + statusKontrak(status).first + ".";
        if (const bj::value *baru = kontrak->if_contains("new_arkon_id"); baru && teksDari(baru) != "0")
            return "Kontrak sudah dialihkan ke kontrak lain.";
        if (teks(*kontrak, "isAkad") == "1")
            return "Kontrak sudah akad kredit, tidak dapat dibatalkan.";
    } else {
        // A booking that became a contract must be cancelled through the contract; otherwise the
        // contract would stand on a cancelled booking.
        const std::string status = teks(*booking, "book_cancel");
        if (status == "2" || status == "3")
            return "Booking ini sudah menjadi kontrak. Batalkan kontraknya.";
        if (status != "0")
            return "Booking sudah berstatus " + teks(*booking, "status_label") + ".";
    }

    // Taken before anything changes, because these figures are both the limit for the refund and
    // the record stored with it.
    const std::optional<DanaPenjualan> dana =
        _dana(kontrakan ? "K" : "B", kontrakan ? teks(*kontrak, "arkon_id") : bookId);
    if (!dana)
        return "Data booking tidak ditemukan";
    if (uangTersimpan(batal, "uc_nominal") > dana->pokok() || uangTersimpan(batal, "uc_nominal_ttp") > dana->titipan)
        return "Dana melebihi yang sudah dibayar konsumen.";

    nomor = rapikan(teks(batal, "uc_no"));
    if (nomor.empty()) {
        const QDate tanggal = QDate::fromString(QString::fromStdString(teks(batal, "uc_tgl")), Qt::ISODate);
        nomor = nomorBerikut(_pembatalan, "uc_no", prj, awalanBatal(kodeProyek, tanggal));
    }
    if (nomorBatalDipakai(_pembatalan, prj, nomor, std::string()))
        return "Nomor pembatalan sudah digunakan.";

    id = std::to_string(_idBatalBerikut++);
    batal["uc_id"] = id;
    batal["uc_no"] = nomor;
    batal["book_id"] = bookId;
    batal["arkon_id"] = kontrakan ? teks(*kontrak, "arkon_id") : std::string("0");
    // What was paid, as it stood when the sale was cancelled.
    batal["nom_penjualan"] = std::to_string(dana->penjualan);
    batal["nom_bfee_diterima"] = std::to_string(dana->bookingFee);
    batal["nom_angsuran_diterima"] = std::to_string(dana->angsuran);
    // Nothing has been paid back yet. ubahPembatalan uses this field as the least the refund may
    // become.
    batal["nom_total_telah_kembali"] = "0";
    _pembatalan.push_back(std::move(batal));

    if (kontrak)
        (*kontrak)["arkon_status"] = "1";
    // The booking is closed and its unit returns to "0", so tambahBooking accepts that unit again.
    jadikanBatal(*booking);
    _statusUnit[teks(*booking, "prop_id")] = "0";
    return std::string();
}

// Changes the amounts, notes, date and number of a cancellation; the sale itself is not touched.
// An empty number keeps the old one, and `nomor` tells the caller which one is stored.
std::string DataSandbox::ubahPembatalan(const std::string &id, const bj::object &baru, std::string &nomor)
{
    std::lock_guard lk(_m);
    bj::object *lama = cariBaris(_pembatalan, "uc_id", id);
    if (!lama)
        return "Data pembatalan tidak ditemukan";
    const std::string prj = teks(*lama, "prj_id");
    nomor = rapikan(teks(baru, "uc_no"));
    if (nomor.empty())
        nomor = rapikan(teks(*lama, "uc_no"));
    if (nomorBatalDipakai(_pembatalan, prj, nomor, id))
        return "Nomor pembatalan sudah digunakan.";

    // The refund is each amount less its deduction. 10,000,000 less 2,000,000, plus a deposit of
    // 1,000,000 with no deduction, makes 9,000,000; with more than that already paid back, the
    // edit is refused.
    const long long dana = uangTersimpan(baru, "uc_nominal"), potongan = uangTersimpan(baru, "uc_nom_pot"),
                    titipan = uangTersimpan(baru, "uc_nominal_ttp"),
                    potonganTitipan = uangTersimpan(baru, "uc_nom_pot_ttp");
    const bool kontrakan = teks(*lama, "tran_jns") == "K";
    if (const std::optional<DanaPenjualan> dibayar =
            _dana(kontrakan ? "K" : "B", teks(*lama, kontrakan ? "arkon_id" : "book_id"));
        dibayar && (dana > dibayar->pokok() || titipan > dibayar->titipan))
        return "Dana melebihi yang sudah dibayar konsumen.";
    // The deductions are at most the amounts they are taken from (checked before).
    if (tambahUang(dana - potongan, titipan - potonganTitipan) < uangTersimpan(*lama, "nom_total_telah_kembali"))
        return "Pengembalian tidak boleh kurang dari yang sudah dibayarkan ke konsumen.";

    lama->erase("hari");
    // A field missing from `baru` is stored as an empty text, so callers must send the full set.
    // `uc_no` is written again after the loop, because the loop copies it as typed or empty.
    for (const char *k : kIsiPembatalan)
        (*lama)[k] = teks(baru, k);
    (*lama)["uc_no"] = nomor;
    return std::string();
}

// Reads an amount exactly in hundredths, without rounding: "1500.5" gives 150050 and "1500.05"
// gives 150005. Three decimals, a missing whole part, a sign or an amount above the limit give
// nullopt.
std::optional<long long> senTeks(std::string_view t)
{
    const std::string r = rapikan(t);
    const std::size_t titik = r.find('.');
    const std::string_view utuh = std::string_view(r).substr(0, titik);
    std::string_view pecahan = titik == std::string::npos ? std::string_view() : std::string_view(r).substr(titik + 1);
    if (utuh.empty() || utuh.size() > 16 || !angkaSaja(utuh) || pecahan.size() > 2 || !angkaSaja(pecahan))
        return std::nullopt;
    long long n = 0;
    for (char c : utuh)
        n = n * 10 + (c - '0');
    // Tested before the multiplication by 100. With at most 16 digits the product stays below
    // 10^18 and fits a long long.
    if (n > kBatasUang)
        return std::nullopt;
    n *= 100;
    if (!pecahan.empty())
        n += (pecahan[0] - '0') * 10 + (pecahan.size() > 1 ? pecahan[1] - '0' : 0);
    return n;
}

std::string teksSen(long long sen)
{
    char b[40];
    // The sign is written on its own because division would lose it for small amounts: -50 / 100
    // is 0, yet the text must be "-0.50".
    std::snprintf(b, sizeof b, "%s%lld.%02lld", sen < 0 ? "-" : "", (sen < 0 ? -sen : sen) / 100,
                  (sen < 0 ? -sen : sen) % 100);
    return b;
}

// The sum of a payment's terms in hundredths, capped at the money limit. A term whose amount
// cannot be read counts as 0, and a payment without a `termin` list gives 0.
long long senAlokasi(const bj::object &bayar)
{
    long long sen = 0;
    if (const bj::value *t = bayar.if_contains("termin"); t && t->is_array())
        for (const bj::value &r : t->get_array())
            if (r.is_object())
                sen = std::min(sen + senTeks(teks(r.get_object(), "nom_bayar")).value_or(0), kBatasUang * 100);
    return sen;
}

namespace {

// Receipt numbers are shared by payments and booking fees of one project, so both lists are
// searched. An empty number is never a duplicate. `kecuali` leaves out a payment only, and `kui`
// must already have gone through rapikan.
bool kuitansiDipakai(const bj::array &bayar, const bj::array &bf, const std::string &prj, const std::string &kui,
                     const std::string &kecuali)
{
    if (kui.empty())
        return false;
    for (const bj::value &v : bayar) {
        const bj::object &o = v.get_object();
        if (teks(o, "prj_id") == prj && teks(o, "cinv_byr_id") != kecuali &&
            samaTanpaKapital(rapikan(teks(o, "kui_no")), kui))
            return true;
    }
    for (const bj::value &v : bf) {
        const bj::object &o = v.get_object();
        if (teks(o, "prj_id") == prj && samaTanpaKapital(rapikan(teks(o, "kui_no")), kui))
            return true;
    }
    return false;
}

} // namespace

bj::array DataSandbox::pembayaran() const
{
    std::lock_guard lk(_m);
    return _pembayaran;
}

std::optional<bj::object> DataSandbox::cariPembayaran(const std::string &id) const
{
    std::lock_guard lk(_m);
    for (const bj::value &v : _pembayaran)
        if (teks(v.get_object(), "cinv_byr_id") == id)
            return v.get_object();
    return std::nullopt;
}

std::string DataSandbox::nomorBayarBaru(const std::string &prjId, const std::string &kode,
                                        const std::string &kodeProyek, const QDate &tanggal) const
{
    std::lock_guard lk(_m);
    return nomorBerikut(_pembayaran, "cinv_byr_no", prjId,
                        kode + "/" + kodeProyek + "/" + tanggal.toString(QStringLiteral("yyMM")).toStdString() + "/");
}

// Adding the row is enough: the paid totals are worked out from `_pembayaran` when asked for, so
// no contract field has to be updated here.
std::string DataSandbox::tambahPembayaran(bj::object bayar, std::string &id)
{
    std::lock_guard lk(_m);
    const std::string prj = teks(bayar, "prj_id"), nomor = rapikan(teks(bayar, "cinv_byr_no"));
    for (const bj::value &v : _pembayaran) {
        const bj::object &o = v.get_object();
        if (teks(o, "prj_id") == prj && samaTanpaKapital(rapikan(teks(o, "cinv_byr_no")), nomor))
            return "Nomor bukti sudah digunakan.";
    }
    if (kuitansiDipakai(_pembayaran, _bookingFee, prj, rapikan(teks(bayar, "kui_no")), std::string()))
        return "Nomor kuitansi sudah digunakan.";
    id = std::to_string(_idBayarBerikut++);
    bayar["cinv_byr_id"] = id;
    _pembayaran.push_back(std::move(bayar));
    return std::string();
}

std::string DataSandbox::ubahPembayaran(const std::string &id, const bj::object &baru)
{
    std::lock_guard lk(_m);
    bj::object *lama = cariBaris(_pembayaran, "cinv_byr_id", id);
    if (!lama)
        return "Data pembayaran tidak ditemukan";
    // `kunci` holds the reason why a payment is locked and is itself the message returned.
    // hapusPembayaran keeps to the same rule.
    if (const std::string kunci = teks(*lama, "kunci"); !kunci.empty())
        return kunci;
    if (kuitansiDipakai(_pembayaran, _bookingFee, teks(*lama, "prj_id"), rapikan(teks(baru, "kui_no")), id))
        return "Nomor kuitansi sudah digunakan.";
    lama->erase("hari");
    // Fields absent from `baru` keep their old value, unlike in ubahPembatalan. The payment's
    // number, project and contract cannot be changed here.
    for (const char *k : {"cinv_byr_tgl", "cinv_byr_ket", "cinv_byr_giro", "kui_no", "termin"})
        if (const bj::value *v = baru.if_contains(k))
            (*lama)[k] = *v;
    return std::string();
}

std::string DataSandbox::hapusPembayaran(const std::string &id)
{
    std::lock_guard lk(_m);
    for (auto it = _pembayaran.begin(); it != _pembayaran.end(); ++it)
        if (teks(it->get_object(), "cinv_byr_id") == id) {
            if (const std::string kunci = teks(it->get_object(), "kunci"); !kunci.empty())
                return kunci;
            // The erase makes `it` invalid, so the method returns at once instead of going on with
            // the loop. The contract's paid total drops by this payment at the next reading.
            _pembayaran.erase(it);
            return std::string();
        }
    return "Data pembayaran tidak ditemukan";
}

// Units carry their id as `sprop_id`, while bookings name the same id `prop_id`; `_statusUnit` is
// keyed by that value. Until a sale touches the unit, the seed's status holds.
std::string DataSandbox::statusUnit(const bj::object &unit) const
{
    std::lock_guard lk(_m);
    const auto it = _statusUnit.find(teks(unit, "sprop_id"));
    return it == _statusUnit.end() ? teks(unit, "prop_status") : it->second;
}

// Works on a copy of the unit. While the status equals the seed's, the seed's own label and colour
// stay; once it differs, both are set here, and a status other than "0" or "2" shows as a booking.
bj::object DataSandbox::unitTerkini(const bj::object &unit) const
{
    bj::object o = unit;
    const std::string status = statusUnit(unit);
    if (status == teks(unit, "prop_status"))
        return o;
    o["prop_status"] = status;
    o["status_label"] = status == "0" ? "Open" : (status == "2" ? "Terjual" : "Booking");
    o["status_warna"] = status == "0" ? "#EDEDED" : (status == "2" ? "#0069F2" : "#7030A0");
    return o;
}

} // namespace lotwise::sandbox
