/*
 * Answers a company's alarm requests from a store in memory, and gives tests on the same machine
 * hooks to shift time, break answers, enlarge the summary, reset the store and read back the
 * posts. A request is first tied to a session and then handled under the store's lock with a
 * single "now": activity is noted, lapsed acknowledgements are judged, and only then is the action
 * applied or the document built. An action names in a Siaran who should hear of it, and the event
 * goes out after the lock is released. The settings are stored as the JSON object that was saved
 * and are read leniently each time they are needed.
 */
#include "layanan_alarm.h"

#include "data_sandbox.h"
#include "http_bantu.h"
#include "kabar.h"
#include "sesi.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QTime>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace lotwise::sandbox {

namespace {

// The position is the level number used throughout: 0 staff, 1 pimpro, 2 am. ProyekAlarm::level,
// proyekLevel and laporan all index by it, so a change of order here changes who receives what.
constexpr std::array<std::string_view, 3> kLevel{"staff", "pimpro", "am"};
constexpr std::array<std::string_view, 5> kJenisUji{"staff", "tunda_habis", "pimpro", "am", "ringkasan"};
constexpr int kOkeMenit = 15;        // how long an acknowledgement keeps the staff alarm quiet
constexpr int kUjiMenit = 30;        // how long a test alarm waits to be shown
constexpr int kMaksMenitTunda = 240; // the longest snooze
constexpr int kMaksTugas = 1000;     // a day's tasks
// When the store holds more tests than this, the oldest are dropped; the record of posts works the
// same way with its own limit below.
constexpr std::size_t kBatasUji = 5000;
constexpr std::size_t kBatasKiriman = 2000;
constexpr std::size_t kBatasCatatBody = 64u << 10; // a larger body is noted by its size only
constexpr std::size_t kBatasKunci = 1000;
constexpr std::size_t kBatasKepada = 100;
constexpr std::size_t kBatasCatatan = 500;
// Counted in bytes. A longer recipient id is left out of a test alarm, and the request is refused
// only if no recipient remains.
constexpr std::size_t kBatasId = 64;
constexpr int kStaffBesar = 2000; // the large weekly summary

// ---- reading values the way the server applies its settings

std::string teksNilai(const bj::value *v)
{
    // A missing field and a null both read as empty text, so a caller that must tell them apart
    // has to look at the value itself.
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return rapikan(v->get_string());
    if (v->is_bool())
        return v->get_bool() ? "true" : "false";
    if (v->is_int64())
        return std::to_string(v->get_int64());
    if (v->is_uint64())
        return std::to_string(v->get_uint64());
    // Fifteen significant digits without trailing zeros: 2.0 is written "2" and 0.1 stays "0.1",
    // so an id sent as a floating number still matches its text form.
    if (v->is_double())
        return QString::number(v->get_double(), 'g', 15).toStdString();
    return rapikan(bj::serialize(*v));
}

std::string teksDi(const bj::object &o, std::string_view k)
{
    return teksNilai(o.if_contains(k));
}

// A whole number read from a number or a decimal text ("2.5"), rounded half away from zero;
// anything else, and anything out of reach, is nothing.
std::optional<long long> angka(const bj::value *v)
{
    if (!v)
        return std::nullopt;
    double d = 0;
    // A signed integer is returned exactly and skips the 1e15 limit below, so callers have to
    // check their own range.
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        d = static_cast<double>(v->get_uint64());
    else if (v->is_double())
        d = v->get_double();
    else if (v->is_string()) {
        // Takes "5.", ".5" and "-3", but no exponent, blank inside or unit: "1e3" and "15 min" are
        // nothing.
        static const QRegularExpression pola(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        const QString t = QString::fromStdString(rapikan(v->get_string()));
        if (!pola.match(t).hasMatch())
            return std::nullopt;
        d = t.toDouble();
    } else
        return std::nullopt;
    // The limit keeps the value well inside long long, where llround has a defined result. After
    // it, -2.5 becomes -3 and 0.4 becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > 1e15)
        return std::nullopt;
    return std::llround(d);
}

// Missing, unreadable and zero look the same here. It suits fields where 0 is a harmless default;
// the actions use angka instead, so that they can refuse bad input.
long long angkaAtau0(const bj::value *v)
{
    return angka(v).value_or(0);
}

// Strict: only a JSON true counts, while 1 and "true" are false.
bool benar(const bj::object &o, std::string_view k)
{
    const bj::value *v = o.if_contains(k);
    return v && v->is_bool() && v->get_bool();
}

// "13:00" (one or two digits, a colon, two digits; anything after is ignored) on that day; an
// hour or minute past the day's end carries into the next.
std::optional<QDateTime> jamPada(const std::string &teks, const QDate &hari)
{
    static const QRegularExpression pola(QStringLiteral("^(\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch m = pola.match(QString::fromStdString(rapikan(teks)));
    if (!m.hasMatch())
        return std::nullopt;
    // Adds seconds to midnight because QTime cannot hold an hour above 23: "25:30" becomes 01:30
    // of the next day instead of an invalid time.
    return QDateTime(hari, QTime(0, 0)).addSecs(m.captured(1).toInt() * 3600LL + m.captured(2).toInt() * 60LL);
}

// A stamp as the server writes it: its own offset, or (for the seed's odd rows) "Z", "+08:00"
// or none at all ("lokal", with a blank between date and time).
std::string tulisWaktu(const QDateTime &t, const std::string &zona = {})
{
    if (zona == "Z")
        return t.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
    if (zona == "+08:00")
        return t.toOffsetFromUtc(8 * 3600).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'+08:00'")).toStdString();
    if (zona == "lokal")
        return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return waktuIso(t);
}

bj::value waktuAtauNull(const std::optional<QDateTime> &t, const std::string &zona = {})
{
    return t ? bj::value(tulisWaktu(*t, zona)) : bj::value(nullptr);
}

std::string ymd(const QDate &d)
{
    return d.toString(Qt::ISODate).toStdString();
}

// ---- the settings as the server applies them

struct Orang {
    std::string id, nama, divisi;
};

struct ProyekAlarm {
    std::string id;
    std::array<std::vector<Orang>, 3> level; // staff, pimpro, am
};

// The alarm settings with their defaults. Days are numbered as Qt does, 1 for Monday to 7 for
// Sunday, so the defaults are Monday to Saturday with the summary on Saturday. It is a parsed
// copy: changing it does not change the store.
struct Konfig {
    std::string mulai = "13:00", selesai = "17:00", batasAm = "16:30", jamRingkasan = "11:00";
    long long maksTunda = 3;
    std::vector<long long> hari{1, 2, 3, 4, 5, 6};
    std::vector<long long> ringkasan{6};
    std::vector<ProyekAlarm> proyek;

    // Lenient: what does not read keeps its default; a project or level that is not what it
    // should be is left out (the server never stops serving over one bad entry).
    static Konfig baca(const bj::object &o)
    {
        Konfig k;
        for (auto [kunci, ke] : {std::pair{"mulai", &k.mulai}, std::pair{"selesai", &k.selesai},
                                 std::pair{"batas_am", &k.batasAm}, std::pair{"jam_ringkasan", &k.jamRingkasan}})
            if (std::string t = teksDi(o, kunci); !t.empty())
                *ke = std::move(t);
        // Zero, a negative number or unreadable text leaves the default of 3, so the settings
        // cannot switch snoozing off through this field.
        if (const long long n = angkaAtau0(o.if_contains("maks_tunda")); n > 0)
            k.maksTunda = n;
        for (auto [kunci, ke] : {std::pair{"hari", &k.hari}, std::pair{"ringkasan", &k.ringkasan}})
            if (const bj::value *v = o.if_contains(kunci); v && v->is_array()) {
                // A list that is present replaces the default entirely, so an empty "hari" means
                // no alarm day at all. An entry that does not read becomes 0, which matches no
                // weekday.
                ke->clear();
                for (const bj::value &x : v->get_array())
                    ke->push_back(angkaAtau0(&x));
            }
        if (const bj::value *p = o.if_contains("proyek"); p && p->is_object())
            for (const auto &kv : p->get_object()) {
                if (!kv.value().is_object())
                    continue;
                ProyekAlarm pa;
                pa.id = std::string(kv.key());
                for (std::size_t l = 0; l < kLevel.size(); ++l) {
                    const bj::value *daftar = kv.value().get_object().if_contains(kLevel[l]);
                    // The project stays, with nobody at this level; the other levels are still
                    // read.
                    if (!daftar || !daftar->is_array())
                        continue;
                    // A person without an id is kept here with an empty one. dalam, semuaStaff,
                    // atasan and laporan each pass over such entries.
                    for (const bj::value &x : daftar->get_array())
                        if (x.is_object())
                            pa.level[l].push_back({teksDi(x.get_object(), "id"), teksDi(x.get_object(), "nama"),
                                                   teksDi(x.get_object(), "divisi")});
                }
                k.proyek.push_back(std::move(pa));
            }
        return k;
    }

    static bool ada(const std::vector<long long> &d, const QDate &hari)
    {
        return std::find(d.begin(), d.end(), hari.dayOfWeek()) != d.end();
    }
    // A summary day is not an alarm day even when it is in both lists: with the defaults Saturday
    // (6) gives false and Monday (1) true.
    bool hariKerja(const QDate &d) const { return ada(hari, d) && !ada(ringkasan, d); }

    // An empty id matches nobody. Without that test a session that has no employee id would match
    // every settings entry that lacks one.
    static bool dalam(const std::vector<Orang> &daftar, const std::string &id)
    {
        return !id.empty() && std::any_of(daftar.begin(), daftar.end(), [&](const Orang &o) { return o.id == id; });
    }
    // The projects in which the employee receives the level, in the settings' order.
    std::vector<std::string> proyekLevel(const std::string &id, std::size_t level) const
    {
        std::vector<std::string> hasil;
        for (const ProyekAlarm &p : proyek)
            if (dalam(p.level[level], id))
                hasil.push_back(p.id);
        return hasil;
    }
    // Every staff recipient once, in the settings' order, with their first entry.
    std::vector<Orang> semuaStaff() const
    {
        std::vector<Orang> hasil;
        for (const ProyekAlarm &p : proyek)
            for (const Orang &o : p.level[0])
                if (!o.id.empty() && !dalam(hasil, o.id))
                    hasil.push_back(o);
        return hasil;
    }
    // The supervisors (Pimpro and Area Manager) of a staff member's projects, each once.
    std::vector<std::string> atasan(const std::string &staff) const
    {
        std::vector<std::string> hasil;
        for (const ProyekAlarm &p : proyek)
            if (dalam(p.level[0], staff))
                for (std::size_t l : {1u, 2u})
                    for (const Orang &o : p.level[l])
                        if (!o.id.empty() && std::find(hasil.begin(), hasil.end(), o.id) == hasil.end())
                            hasil.push_back(o.id);
        return hasil;
    }
};

// ---- what the server keeps

// One user's alarm day.
struct Hari {
    bool buka = false; // opened the application (asked the alarm service) that day
    // Unset until progress is known, which is not the same as 0: jsonHariIni leaves both out in
    // that case, while the report lines show 0.
    std::optional<int> selesai, total;
    // tunda counts the snoozes asked for and also the acknowledgements that nilaiOke judged as
    // failed. tindakLanjut is filled from the seed and no action here changes it.
    int tunda = 0, oke = 0, okeGagal = 0, tindakLanjut = 0;
    // The end of the last snooze, the end of the last acknowledgement's quiet time, and the moment
    // at which an acknowledgement last counted as failed.
    std::optional<QDateTime> tundaSampai, okeSampai, okeGagalWaktu;
    std::string tidakAda;
    std::vector<std::pair<std::string, int>> alasan; // reasons given, in the order first given
    std::optional<int> selesaiSaatOke;               // progress at the last acknowledgement
    bool okeDinilai = true;                          // the last acknowledgement has been judged

    // A day with no tasks is not done: a total of 0 gives false, as does progress that was never
    // reported.
    bool beres() const { return total && *total > 0 && selesai && *selesai >= *total; }
};

// One test alarm for one recipient. It waits while tampil is unset and sampai lies ahead; cara
// then tells how it was shown.
struct Uji {
    std::string id, kepada, nama, oleh, olehId, jenis, cara;
    QDateTime waktu;
    std::optional<QDateTime> sampai, tampil;
    std::string zona; // how its stamps are written
};

// Everything the alarm requests read and change. The methods do not lock m themselves, so the
// caller holds it across the whole request; the exceptions are the two atomics and the record of
// posts, which has a mutex of its own.
class TokoAlarm {
public:
    enum class Rusak { normal, gagal, bukanJson, tolak200 };
    std::atomic<Rusak> rusak{Rusak::normal};
    // Every weekly summary holds 2,000 generated staff (test hook /_sandbox/alarm_besar).
    std::atomic<bool> besar{false};

    // Holds a reference to the data, which must outlive the store. The seed is loaded without the
    // lock, as nobody else can reach the object yet.
    TokoAlarm(const DataSandbox &data, bool senyap)
        : _data(data)
        , _senyapAwal(senyap)
    {
        isi(senyap);
    }
    bool senyapAwal() const { return _senyapAwal; }

    std::mutex m; // held by every request from its first read to its last write

    // Back to the seed's settings, tests, activity and last week.
    void isi(bool senyap)
    {
        const bj::object &seed = _data.seed().alarm;
        // Taken once, so that all the seed's offsets in minutes and days count from the same
        // moment.
        const QDateTime sekarang = QDateTime::currentDateTime();
        _konfig = {};
        if (const bj::value *k = seed.if_contains("konfigurasi"); k && k->is_object())
            _konfig = k->get_object();
        // A quiet start has no projects, so nobody receives any level; the seed's tests are
        // skipped below too, while the history and the last activity are still loaded.
        if (senyap)
            _konfig["proyek"] = bj::object();
        // Stamp and name live in _diubah and _oleh alone, and dokumenKonfig puts them back into
        // the answer. Left here, they would be a second, ageing copy.
        _konfig.erase("diubah");
        _konfig.erase("oleh");
        _oleh = teksDi(seed, "oleh");
        _diubah = {};
        if (!_oleh.empty()) {
            const QTime jam =
                QTime::fromString(QString::fromStdString(teksDi(seed, "diubah_jam")), QStringLiteral("HH:mm"));
            // The day is an offset from today: -1 with "09:30" is yesterday at 09:30. A time that
            // does not read becomes 09:00.
            _diubah = QDateTime(sekarang.date().addDays(angkaAtau0(seed.if_contains("diubah_hari"))),
                                jam.isValid() ? jam : QTime(9, 0));
            // With 09:00 today in the seed and a reset at 08:00 the stamp would lie ahead of the
            // clock, so it is put one minute back from now.
            if (_diubah > sekarang)
                _diubah = sekarang.addSecs(-60);
        }
        _hari.clear();
        _dibaca.clear();
        _uji.clear();
        _terakhir.clear();
        // Numbering starts again, so after a reset the next test sent is "uji-1" once more and a
        // client's remembered id can name a different test.
        _idUji = 0;
        if (const bj::value *u = seed.if_contains("uji"); u && u->is_array() && !senyap)
            for (const bj::value &v : u->get_array()) {
                if (!v.is_object())
                    continue;
                const bj::object &o = v.get_object();
                Uji x;
                x.id = teksNilai(o.if_contains("id"));
                x.kepada = teksDi(o, "kepada");
                x.nama = namaKaryawan(x.kepada);
                x.oleh = teksDi(o, "oleh");
                x.olehId = teksDi(o, "oleh_id");
                x.jenis = teksDi(o, "jenis");
                x.zona = teksDi(o, "zona");
                // Minutes relative to now, negative for the past: -90 is an hour and a half ago,
                // and such a test has already run past its 30 minutes.
                x.waktu = sekarang.addSecs(60 * angkaAtau0(o.if_contains("menit")));
                x.sampai = x.waktu.addSecs(60 * kUjiMenit);
                // Uses angka, not angkaAtau0: a missing value has to leave the test unshown,
                // whereas 0 would mean shown just now.
                if (const std::optional<long long> t = angka(o.if_contains("tampil_menit"))) {
                    x.tampil = sekarang.addSecs(60 * *t);
                    x.cara = teksDi(o, "cara");
                }
                _uji.push_back(std::move(x));
            }
        if (const bj::value *t = seed.if_contains("terakhir"); t && t->is_array())
            for (const bj::value &v : t->get_array())
                if (v.is_object())
                    _terakhir[teksDi(v.get_object(), "kry_id")] = {
                        sekarang.addSecs(60 * angkaAtau0(v.get_object().if_contains("menit"))),
                        teksDi(v.get_object(), "zona")};
        // The days before today, for the weekly summary.
        if (const bj::value *r = seed.if_contains("riwayat"); r && r->is_object())
            for (const auto &kv : r->get_object()) {
                if (!kv.value().is_array())
                    continue;
                for (const bj::value &v : kv.value().get_array()) {
                    if (!v.is_object())
                        continue;
                    const bj::object &o = v.get_object();
                    const long long geser = angkaAtau0(o.if_contains("hari"));
                    // Takes only the 60 days before today. A row without "hari" reads as 0, which
                    // is today, and is skipped, so the seed never fills in the current day.
                    if (geser >= 0 || geser < -60)
                        continue;
                    Hari h;
                    const bj::value *buka = o.if_contains("buka");
                    // A row that says nothing counts as opened; one with anything other than true
                    // counts as not opened.
                    h.buka = !buka || (buka->is_bool() && buka->get_bool());
                    // For a day that was not opened the progress stays unset, so beres is false
                    // whatever numbers the row holds.
                    if (h.buka) {
                        h.selesai = static_cast<int>(angkaAtau0(o.if_contains("selesai")));
                        h.total = static_cast<int>(angkaAtau0(o.if_contains("total")));
                    }
                    h.tunda = static_cast<int>(angkaAtau0(o.if_contains("tunda")));
                    h.oke = static_cast<int>(angkaAtau0(o.if_contains("oke")));
                    h.okeGagal = static_cast<int>(angkaAtau0(o.if_contains("oke_gagal")));
                    h.tindakLanjut = static_cast<int>(angkaAtau0(o.if_contains("tindak_lanjut")));
                    h.tidakAda = teksDi(o, "tidak_ada");
                    if (const bj::value *a = o.if_contains("alasan"); a && a->is_object())
                        for (const auto &al : a->get_object())
                            h.alasan.emplace_back(std::string(al.key()), static_cast<int>(angkaAtau0(&al.value())));
                    // A second row for the same employee and day replaces the first; the two are
                    // not added up.
                    _hari[{sekarang.date().addDays(geser), std::string(kv.key())}] = std::move(h);
                }
            }
        _tanpaJabatan.clear();
        if (const bj::value *t = seed.if_contains("tanpa_jabatan"); t && t->is_array())
            for (const bj::value &v : t->get_array())
                _tanpaJabatan.insert(teksNilai(&v));
    }

    // ---- under m

    Konfig konfig() const { return Konfig::baca(_konfig); }

    // A store that was never saved gives "" as its stamp. A client that sends this back as its
    // base stamp is recognised by samaStamp, so the first save passes.
    bj::object dokumenKonfig() const
    {
        bj::object o = _konfig;
        o["diubah"] = _diubah.isValid() ? tulisWaktu(_diubah) : std::string();
        o["oleh"] = _oleh;
        return o;
    }
    std::string diubah() const { return _diubah.isValid() ? tulisWaktu(_diubah) : std::string(); }
    const std::string &oleh() const { return _oleh; }
    QDateTime diubahWaktu() const { return _diubah; }

    // Stores the settings with a stamp later than the last one and the saver's name.
    void simpanKonfig(bj::object konfig, const std::string &oleh, const QDateTime &sekarang)
    {
        // Whatever stamp or name the client sent along is dropped; the object is a copy, so the
        // request's body keeps them for the record of posts.
        for (std::string_view k : {"diubah", "oleh", "diubah_dasar"})
            konfig.erase(k);
        _konfig = std::move(konfig);
        // Stamps must rise strictly, because samaStamp tells versions apart by them. If the clock
        // stands still or was set back, 10:00:00.500 is followed by 10:00:00.501.
        _diubah = _diubah.isValid() && sekarang <= _diubah ? _diubah.addMSecs(1) : sekarang;
        _oleh = oleh;
    }

    // Creates an empty day when there is none, so it is for writing. Readers use cariHari, which
    // returns null instead and leaves no entry behind. The reference stays valid while other days
    // are added, as the map does not move its nodes.
    Hari &hari(const std::string &kry, const QDate &tanggal) { return _hari[{tanggal, kry}]; }
    const Hari *cariHari(const std::string &kry, const QDate &tanggal) const
    {
        const auto it = _hari.find({tanggal, kry});
        return it == _hari.end() ? nullptr : &it->second;
    }

    // Every request of a user counts as activity and opens the day.
    void catatAktif(const std::string &kry, const QDateTime &sekarang)
    {
        if (kry.empty())
            return;
        hari(kry, sekarang.date()).buka = true;
        // The empty second part means the server's own stamp form; from here on a form taken from
        // the seed no longer applies to this user.
        _terakhir[kry] = {sekarang, std::string()};
    }

    // An acknowledgement whose quiet time has run out without progress counts as a snooze.
    void nilaiOke(const QDateTime &sekarang)
    {
        for (auto &[kunci, h] : _hari) {
            // Judges today's entries only: an acknowledgement still running at midnight is never
            // counted as failed. There is no timer, so this happens on the next request of any
            // user.
            if (kunci.first != sekarang.date() || h.okeDinilai || !h.okeSampai || sekarang < *h.okeSampai)
                continue;
            h.okeDinilai = true;
            // Acknowledged at 13:00 with 2 tasks done, the quiet time ends at 13:15; 3 done by
            // then is progress, still 2 is not. If no progress was known at 13:00, any later
            // report counts.
            const bool maju = h.selesai && (!h.selesaiSaatOke || *h.selesai > *h.selesaiSaatOke);
            if (maju || h.beres() || !h.tidakAda.empty())
                continue;
            // The extra snooze is added without a look at maksTunda, so tunda can pass the limit;
            // that is checked only when a user asks to snooze.
            ++h.okeGagal;
            ++h.tunda;
            // The end of the quiet time, not the time of this request, which may come much later.
            h.okeGagalWaktu = *h.okeSampai;
        }
    }

    bool dibaca(const std::string &pembaca, const std::string &kunci) const
    {
        const auto it = _dibaca.find(pembaca);
        return it != _dibaca.end() && it->second.count(kunci);
    }
    void tandaiBaca(const std::string &pembaca, const std::vector<std::string> &kunci)
    {
        std::set<std::string> &s = _dibaca[pembaca];
        s.insert(kunci.begin(), kunci.end());
    }

    // Gives empty text for an empty or unknown id, so a name in an answer may be blank.
    std::string namaKaryawan(const std::string &kry) const
    {
        const bj::object *k = kry.empty() ? nullptr : _data.seed().cariKaryawan(kry);
        return k ? teksDi(*k, "kry_nm") : std::string();
    }

    std::deque<Uji> &uji() { return _uji; }
    // The counter runs on when old tests are dropped, so an id is not used twice between resets.
    // The new test sits at the back and is not among those dropped, so the returned reference
    // stays good.
    Uji &tambahUji(Uji u)
    {
        u.id = "uji-" + std::to_string(++_idUji);
        _uji.push_back(std::move(u));
        while (_uji.size() > kBatasUji)
            _uji.pop_front();
        return _uji.back();
    }

    bool tanpaJabatan(const std::string &kry) const { return _tanpaJabatan.count(kry) > 0; }
    std::optional<std::pair<QDateTime, std::string>> terakhir(const std::string &kry) const
    {
        const auto it = _terakhir.find(kry);
        if (it == _terakhir.end())
            return std::nullopt;
        return it->second;
    }

    // Moves the day's stamps (of one user, or of all) `menit` minutes into the past.
    void geser(int menit, const std::string &kry, const QDate &hariIni)
    {
        // Moving stamps back has the effect of waiting. An acknowledgement quiet until 13:15 and
        // moved by 20 minutes ends at 12:55, so at 13:00 the next request judges it. Earlier days,
        // the last activity and the settings' stamp stay as they are.
        const auto mundur = [menit](std::optional<QDateTime> &t) {
            if (t)
                t = t->addSecs(-60LL * menit);
        };
        for (auto &[kunci, h] : _hari)
            if (kunci.first == hariIni && (kry.empty() || kunci.second == kry)) {
                mundur(h.tundaSampai);
                mundur(h.okeSampai);
                mundur(h.okeGagalWaktu);
            }
        for (Uji &u : _uji)
            if (kry.empty() || u.kepada == kry) {
                u.waktu = u.waktu.addSecs(-60LL * menit);
                mundur(u.sampai);
                mundur(u.tampil);
            }
    }

    // What was posted and how it was answered, refusals included (test hook /_sandbox/alarm_kiriman).
    void catatKiriman(bj::object entri)
    {
        // A mutex of its own, so that a post can be recorded, or the record read, without waiting
        // for a request that holds m.
        std::lock_guard lk(_mKiriman);
        _kiriman.push_back(std::move(entri));
        while (_kiriman.size() > kBatasKiriman)
            _kiriman.pop_front();
    }
    bj::array kiriman() const
    {
        std::lock_guard lk(_mKiriman);
        return bj::array(_kiriman.begin(), _kiriman.end());
    }
    void bersihkanKiriman()
    {
        std::lock_guard lk(_mKiriman);
        _kiriman.clear();
    }

    const DataSandbox &data() const { return _data; }

private:
    const DataSandbox &_data;
    const bool _senyapAwal;
    bj::object _konfig;
    // Invalid as long as the settings have never been saved.
    QDateTime _diubah;
    std::string _oleh;
    std::map<std::pair<QDate, std::string>, Hari> _hari;  // (day, employee id)
    std::map<std::string, std::set<std::string>> _dibaca; // reader -> report keys read
    std::deque<Uji> _uji;                                 // oldest first
    long long _idUji = 0;
    std::map<std::string, std::pair<QDateTime, std::string>> _terakhir; // last activity, stamp form
    std::set<std::string> _tanpaJabatan;
    mutable std::mutex _mKiriman;
    std::deque<bj::object> _kiriman;
};

// ---- the documents

bj::object jsonUji(const Uji &u)
{
    // The sender appears by name only; olehId stays inside the store, where it decides who hears
    // that the test was shown. All three stamps use the form kept with the test.
    return bj::object{{"id", u.id},
                      {"kepada", u.kepada},
                      {"nama", u.nama},
                      {"oleh", u.oleh},
                      {"jenis", u.jenis},
                      {"waktu", tulisWaktu(u.waktu, u.zona)},
                      {"sampai", waktuAtauNull(u.sampai, u.zona)},
                      {"tampil", waktuAtauNull(u.tampil, u.zona)},
                      {"cara", u.cara}};
}

// The end is exclusive: at exactly sampai the test no longer waits.
bool menunggu(const Uji &u, const QDateTime &sekarang)
{
    return !u.tampil && u.sampai && sekarang < *u.sampai;
}

// The tests of the last 24 hours, newest first.
bj::array ujiSehari(TokoAlarm &t, const QDateTime &sekarang)
{
    bj::array hasil;
    // Looks at every test instead of stopping at the first old one, because the seed's tests stand
    // in the seed's order, which need not follow time.
    for (auto it = t.uji().rbegin(); it != t.uji().rend(); ++it)
        if (it->waktu >= sekarang.addDays(-1))
            hasil.push_back(jsonUji(*it));
    return hasil;
}

// Without an entry for the day the counters are 0 and the reason is empty. The stamps and the
// progress are left out when unset, and selesai and total appear only together.
bj::object jsonHariIni(const Hari *h, const QDate &hari)
{
    bj::object o;
    o["tanggal"] = ymd(hari);
    o["tunda"] = h ? h->tunda : 0;
    if (h && h->tundaSampai)
        o["tunda_sampai"] = tulisWaktu(*h->tundaSampai);
    if (h && h->okeSampai)
        o["oke_sampai"] = tulisWaktu(*h->okeSampai);
    if (h && h->okeGagalWaktu)
        o["oke_gagal_waktu"] = tulisWaktu(*h->okeGagalWaktu);
    o["tidak_ada"] = h ? h->tidakAda : std::string();
    if (h && h->selesai && h->total) {
        o["selesai"] = *h->selesai;
        o["total"] = *h->total;
    }
    o["oke"] = h ? h->oke : 0;
    o["oke_gagal"] = h ? h->okeGagal : 0;
    return o;
}

// One report line of a staff member, as of now.
bj::object barisLaporan(const TokoAlarm &t, const std::string &level, const std::string &pembaca, const Orang &staff,
                        const std::string &proyek, const QDate &hari)
{
    const Hari *h = t.cariHari(staff.id, hari);
    // The key holds level, day and staff id. A line read yesterday is therefore new again today,
    // and reading it as Pimpro does not mark it as read for the Area Manager.
    const std::string kunci = level + ":" + ymd(hari) + ":" + staff.id;
    bj::object o;
    o["kunci"] = kunci;
    o["id"] = staff.id;
    o["nama"] = staff.nama.empty() ? t.namaKaryawan(staff.id) : staff.nama;
    o["proyek"] = proyek; // the project id: the window names it from the user's projects
    if (!staff.divisi.empty())
        o["divisi"] = staff.divisi;
    o["selesai"] = h && h->selesai ? *h->selesai : 0;
    o["total"] = h && h->total ? *h->total : 0;
    o["tunda"] = h ? h->tunda : 0;
    o["oke"] = h ? h->oke : 0;
    o["oke_gagal"] = h ? h->okeGagal : 0;
    o["buka"] = h && h->buka;
    o["baru"] = !t.dibaca(pembaca, kunci);
    return o;
}

// The lines addressed to `pembaca` at a supervisor level: each staff member once, under the
// first project (in the settings' order) in which the reader supervises them.
bj::array laporan(const TokoAlarm &t, const Konfig &k, std::size_t level, const std::string &pembaca,
                  const QDateTime &sekarang)
{
    bj::array hasil;
    if (pembaca.empty())
        return hasil;
    const QDate hari = sekarang.date();
    if (level == 2) {
        // Area Manager: after batas_am of an alarm day, the staff not done and without a reason.
        const std::optional<QDateTime> batas = jamPada(k.batasAm, hari);
        // The limit itself counts as reached: at 16:30 sharp the list is filled. If batas_am does
        // not read as a time, the list stays empty all day.
        if (!k.hariKerja(hari) || !batas || sekarang < *batas)
            return hasil;
    }
    std::set<std::string> sudah;
    for (const ProyekAlarm &p : k.proyek) {
        if (!Konfig::dalam(p.level[level], pembaca))
            continue;
        for (const Orang &s : p.level[0]) {
            if (s.id.empty() || sudah.count(s.id))
                continue;
            const Hari *h = t.cariHari(s.id, hari);
            // A Pimpro sees those whose snoozes reached the limit, with 3 allowed at the third,
            // even if the work was finished later. An Area Manager also sees staff without any
            // entry today: for them h is null and the bracket is false.
            const bool masuk = level == 1 ? h && h->tunda >= k.maksTunda : !(h && (h->beres() || !h->tidakAda.empty()));
            if (!masuk)
                continue;
            sudah.insert(s.id);
            hasil.push_back(barisLaporan(t, std::string(kLevel[level]), pembaca, s, p.id, hari));
        }
    }
    return hasil;
}

bj::object dokumenStatus(TokoAlarm &t, const Sesi &s, const QDateTime &sekarang)
{
    // Read again from the store, so after an action the answer already shows the new state.
    const Konfig k = t.konfig();
    bj::object level;
    for (std::size_t l = 0; l < kLevel.size(); ++l) {
        bj::array ids;
        for (const std::string &id : k.proyekLevel(s.kryId, l))
            ids.push_back(bj::value(id));
        level[kLevel[l]] = std::move(ids);
    }
    // Only tests still waiting for this user; one that has been shown or has run out disappears
    // from the status without being deleted.
    bj::array uji;
    for (const Uji &u : t.uji())
        if (u.kepada == s.kryId && menunggu(u, sekarang))
            uji.push_back(jsonUji(u));
    return bj::object{{"status", true},
                      {"waktu", tulisWaktu(sekarang)},
                      {"konfigurasi", t.dokumenKonfig()},
                      {"saya", bj::object{{"id", s.kryId}, {"nama", s.namaTampil()}, {"level", std::move(level)}}},
                      {"hari_ini", jsonHariIni(t.cariHari(s.kryId, sekarang.date()), sekarang.date())},
                      {"laporan", bj::object{{"pimpro", laporan(t, k, 1, s.kryId, sekarang)},
                                             {"am", laporan(t, k, 2, s.kryId, sekarang)}}},
                      {"uji", std::move(uji)}};
}

// Progress that was never reported is written as 0 here, so in the summary it looks the same as a
// reported 0.
bj::object catatanHari(const Hari &h)
{
    bj::object alasan;
    for (const auto &[teks, n] : h.alasan)
        alasan[teks] = n;
    return bj::object{{"buka", h.buka},
                      {"selesai", h.selesai.value_or(0)},
                      {"total", h.total.value_or(0)},
                      {"beres", h.beres()},
                      {"tunda", h.tunda},
                      {"tidak_ada", h.tidakAda},
                      {"tindak_lanjut", h.tindakLanjut},
                      {"oke", h.oke},
                      {"oke_gagal", h.okeGagal},
                      {"alasan", std::move(alasan)}};
}

// 2,000 made-up staff members over the week, the same every time.
void staffBesar(bj::array &staff, const QDate &dari, const QDate &sampai)
{
    static const char *divisi[] = {"kasir", "kpr", "legal", "teknik"};
    static const char *proyek[] = {"11", "14", "17"};
    staff.reserve(staff.size() + kStaffBesar);
    for (int i = 0; i < kStaffBesar; ++i) {
        bj::object hari;
        int j = 0;
        for (QDate d = dari; d <= sampai; d = d.addDays(1), ++j) {
            // Plain arithmetic in place of random numbers. Person 1 on the first day gets n = 7
            // and total = 4, so selesai = 7 % 4 = 3: one task open, 3 snoozes and a follow-up
            // count of 1.
            const int n = (i * 7 + j * 3) % 11;
            const int total = 3 + i % 4;
            // The remainder is always below total, so the day is done exactly when n is under 7.
            const int selesai = n < 7 ? total : n % total;
            bj::object c{{"buka", n != 10},           {"selesai", selesai}, {"total", total},
                         {"beres", selesai == total}, {"tunda", n % 4},     {"tindak_lanjut", (i + j) % 3}};
            if (n == 9)
                c["tidak_ada"] = "Tidak ada pekerjaan", c["alasan"] = bj::object{{"Tidak ada pekerjaan", 1}};
            hari[ymd(d)] = std::move(c);
        }
        // The ids run from "90001" to "92000" and need six bytes with the closing zero. A
        // kStaffBesar of 10,000 or more would add a digit; snprintf cuts off whatever does not
        // fit.
        char id[8], nama[24];
        std::snprintf(id, sizeof id, "9%04d", i + 1);
        std::snprintf(nama, sizeof nama, "Staff Uji %04d", i + 1);
        staff.push_back(bj::object{{"id", id},
                                   {"nama", nama},
                                   {"divisi", divisi[i % 4]},
                                   {"proyek", bj::array{bj::value(proyek[i % 3])}},
                                   {"saya", false},
                                   {"hari", std::move(hari)}});
    }
}

// The week from Monday to today: the reader's own entry when they receive the staff alarm, then
// the staff of the projects they supervise (everyone's when they receive no level at all).
bj::object dokumenRingkasan(TokoAlarm &t, const Sesi &s, const QDateTime &sekarang, bool besar)
{
    const Konfig k = t.konfig();
    const QDate sampai = sekarang.date();
    // Goes back to Monday: on a Wednesday (3) it adds 1 - 3 = -2 days, on a Monday none.
    const QDate dari = sampai.addDays(1 - sampai.dayOfWeek());
    bj::array tanggal;
    for (QDate d = dari; d <= sampai; d = d.addDays(1))
        tanggal.push_back(bj::object{{"tanggal", ymd(d)}, {"alarm", k.hariKerja(d)}});
    bool punyaLevel = false;
    for (std::size_t l = 0; l < kLevel.size(); ++l)
        punyaLevel = punyaLevel || !k.proyekLevel(s.kryId, l).empty();
    // May hold empty ids and repeats, which does no harm: it is only searched, for ids from
    // semuaStaff, where both are already gone.
    const std::vector<std::string> diawasi = [&] {
        std::vector<std::string> hasil;
        for (const ProyekAlarm &p : k.proyek)
            if (Konfig::dalam(p.level[1], s.kryId) || Konfig::dalam(p.level[2], s.kryId))
                for (const Orang &o : p.level[0])
                    hasil.push_back(o.id);
        return hasil;
    }();
    bj::array staff;
    for (const Orang &o : k.semuaStaff()) {
        const bool saya = o.id == s.kryId;
        // Someone with only the staff level sees just their own entry, a supervisor also those
        // supervised, and someone without any level sees everybody.
        if (punyaLevel && !saya && std::find(diawasi.begin(), diawasi.end(), o.id) == diawasi.end())
            continue;
        bj::array proyek;
        for (const std::string &p : k.proyekLevel(o.id, 0))
            proyek.push_back(bj::value(p));
        bj::object hari;
        // Days without an entry are left out of the object, not written as zeros.
        for (QDate d = dari; d <= sampai; d = d.addDays(1))
            if (const Hari *h = t.cariHari(o.id, d))
                hari[ymd(d)] = catatanHari(*h);
        bj::object e{{"id", o.id}, {"nama", o.nama.empty() ? t.namaKaryawan(o.id) : o.nama}};
        if (!o.divisi.empty())
            e["divisi"] = o.divisi;
        e["proyek"] = std::move(proyek);
        e["saya"] = saya;
        e["hari"] = std::move(hari);
        // The reader's own entry comes first.
        if (saya)
            staff.insert(staff.begin(), std::move(e));
        else
            staff.push_back(std::move(e));
    }
    // Added after the selection above, so every reader gets them whatever their level, behind the
    // real entries.
    if (besar)
        staffBesar(staff, dari, sampai);
    // The two ends come in different forms: "dari" as local time without an offset, "sampai" in
    // UTC. At an offset of +07:00 the day's last second reads 16:59:59, so the ends cannot be
    // compared as text.
    return bj::object{{"status", true},
                      {"dari", tulisWaktu(QDateTime(dari, QTime(0, 0)), "lokal")},
                      {"sampai", tulisWaktu(QDateTime(sampai, QTime(23, 59, 59)), "Z")},
                      {"tanggal", std::move(tanggal)},
                      {"staff", std::move(staff)}};
}

bj::object dokumenUji(TokoAlarm &t, const QDateTime &sekarang, const std::vector<std::string> &online)
{
    bj::array pengguna;
    for (const Akun &a : t.data().seed().akun) {
        // An open stream counts as activity right now and takes the place of the stored time.
        // Without a stream and without stored activity the field is null.
        const bool on = std::find(online.begin(), online.end(), a.kryId) != online.end();
        bj::value terakhir = nullptr;
        if (on)
            terakhir = tulisWaktu(sekarang);
        else if (const auto w = t.terakhir(a.kryId))
            terakhir = tulisWaktu(w->first, w->second);
        pengguna.push_back(bj::object{{"id", a.kryId},
                                      {"nama", a.namaKaryawan},
                                      {"jabatan", t.tanpaJabatan(a.kryId) ? std::string() : a.jabatan},
                                      {"terakhir", std::move(terakhir)},
                                      {"online", on}});
    }
    return bj::object{{"status", true}, {"pengguna", std::move(pengguna)}, {"uji", ujiSehari(t, sekarang)}};
}

// ---- the requests

// How the answer went, for the record of posts.
std::pair<bool, std::string> hasilJawaban(const httplib::Response &res)
{
    boost::system::error_code ec;
    // The result is read back from the finished answer, so each path is recorded alike without
    // reporting its outcome separately. A body that is not a JSON object counts as failed, with no
    // message.
    const bj::value v = bj::parse(res.body, ec);
    if (ec || !v.is_object())
        return {false, std::string()};
    return {benar(v.get_object(), "status"), teksDi(v.get_object(), "message")};
}

// Returns true when it has written the answer, and the caller must then stop. In normal mode it
// leaves the response alone.
bool jawabRusak(TokoAlarm::Rusak cara, httplib::Response &res)
{
    switch (cara) {
    case TokoAlarm::Rusak::normal:
        return false;
    case TokoAlarm::Rusak::gagal:
        tolak(res, 500, "Server alarm sedang tidak dapat diakses.");
        return true;
    case TokoAlarm::Rusak::bukanJson:
        res.status = 200;
        res.set_content("<html><body>Service Unavailable</body></html>", "text/html; charset=utf-8");
        return true;
    // A refusal sent with HTTP 200: a client that looks only at the HTTP status would take it for
    // success.
    case TokoAlarm::Rusak::tolak200:
        tolak(res, 200, "Permintaan alarm ditolak server (uji sandbox).");
        return true;
    }
    return false;
}

// Whether the base stamp a save was made from names the stored change: the same instant, to the
// second when the client wrote no fraction of a second; "" names "never saved".
bool samaStamp(const std::string &dasar, const QDateTime &tersimpan)
{
    // Both sides empty is a match. If only one is, the client saw a different state from the
    // stored one, and the save is a conflict.
    if (dasar.empty() || !tersimpan.isValid())
        return dasar.empty() && !tersimpan.isValid();
    QString teks = QString::fromStdString(dasar);
    teks.replace(' ', 'T');
    const QDateTime d = QDateTime::fromString(teks, Qt::ISODateWithMs);
    // A stamp that cannot be read still matches if it is, letter for letter, what the server would
    // write.
    if (!d.isValid())
        return dasar == tulisWaktu(tersimpan);
    // With 10:00:05.250 stored, "10:00:05" matches, while "10:00:05.100" does not, because a given
    // fraction is compared to the millisecond.
    if (!teks.contains('.'))
        return d.toSecsSinceEpoch() == tersimpan.toSecsSinceEpoch();
    return d.toMSecsSinceEpoch() == tersimpan.toMSecsSinceEpoch();
}

// Left as it is, nobody is told; this is what "baca" and "aktif" do.
struct Siaran {
    bool semua = false;                // to every open stream of the company
    std::vector<std::string> pengguna; // else to these employees' streams
};

// The actions; the lock is held. Fills `siaran` with who hears of the change.
void tanganiAksi(TokoAlarm &t, const Sesi &s, const bj::object &body, const QDateTime &sekarang, httplib::Response &res,
                 Siaran &siaran)
{
    const std::string aksi = teksDi(body, "aksi");
    const QDate hariIni = sekarang.date();
    // The settings as they were before the action. The status answer does not use this copy but
    // reads the store again.
    const Konfig k = t.konfig();
    // Builds the document at the moment of the call, so each action must finish its changes first.
    const auto jawabStatus = [&] { jawabJson(res, 200, dokumenStatus(t, s, sekarang)); };

    if (aksi == "konfigurasi") {
        // Only IT staff change the company's alarms, whatever a client offers.
        if (normalJabatan(s.jabatan) != "IT")
            return tolak(res, 403, "Hanya jabatan IT yang boleh mengubah pengaturan alarm.");
        const bj::value *konfig = body.if_contains("konfigurasi");
        if (!konfig || !konfig->is_object())
            return tolak(res, 400, "Pengaturan alarm tidak valid.");
        // A save made from an older copy would drop another admin's changes.
        const bj::value *dasar = body.if_contains("diubah_dasar");
        // The base stamp may stand beside the settings or inside them, and the outer one wins. If
        // there is none, the save goes through without the check.
        if (!dasar)
            dasar = konfig->get_object().if_contains("diubah_dasar");
        if (dasar && !samaStamp(teksNilai(dasar), t.diubahWaktu())) {
            const QString jam = t.diubahWaktu().toString(QStringLiteral("HH:mm"));
            return tolak(res, 409,
                         "Pengaturan alarm sudah diubah oleh " +
                             (t.oleh().empty() ? std::string("admin lain") : t.oleh()) + " pukul " + jam.toStdString() +
                             ". Muat ulang pengaturan, lalu simpan lagi.");
        }
        // Stored as sent, without checking the entries: Konfig::baca deals with unusable ones on
        // reading. The caller's lock covers comparison and save, so no other save can slip in
        // between.
        t.simpanKonfig(konfig->get_object(), s.namaTampil(), sekarang);
        siaran.semua = true;
        return jawabJson(res, 200,
                         bj::object{{"status", true},
                                    {"message", "Pengaturan alarm tersimpan."},
                                    {"diubah", t.diubah()},
                                    {"oleh", t.oleh()}});
    }

    if (aksi == "aktif")
        return jawabStatus(); // the activity is already noted

    if (aksi == "progres") {
        const std::optional<long long> selesai = angka(body.if_contains("selesai"));
        const std::optional<long long> total = angka(body.if_contains("total"));
        // Both numbers are needed. The limits also keep the values between 0 and 1000, so the
        // casts to int below lose nothing.
        if (!selesai || !total || *selesai < 0 || *total < 0 || *selesai > *total || *total > kMaksTugas)
            return tolak(res, 422, "Progres tugas tidak valid.");
        Hari &h = t.hari(s.kryId, hariIni);
        h.selesai = static_cast<int>(*selesai);
        h.total = static_cast<int>(*total);
        siaran.pengguna = k.atasan(s.kryId);
        return jawabStatus();
    }

    if (aksi == "oke") {
        Hari &h = t.hari(s.kryId, hariIni);
        const bj::value *vs = body.if_contains("selesai"), *vt = body.if_contains("total");
        // Progress is optional here, but sending one of the two fields makes both necessary. A
        // refusal returns before the acknowledgement is counted.
        if (vs || vt) {
            const std::optional<long long> selesai = angka(vs), total = angka(vt);
            if (!selesai || !total || *selesai < 0 || *total < 0 || *selesai > *total || *total > kMaksTugas)
                return tolak(res, 422, "Progres tugas tidak valid.");
            h.selesai = static_cast<int>(*selesai);
            h.total = static_cast<int>(*total);
        }
        ++h.oke;
        h.okeSampai = sekarang.addSecs(60 * kOkeMenit);
        // Must follow the update above: this is the mark against which nilaiOke later measures
        // progress. With the old number, progress sent along with the acknowledgement would count
        // as made afterwards.
        h.selesaiSaatOke = h.selesai;
        // Hands this acknowledgement to nilaiOke. An earlier one that has lapsed was already
        // judged at the start of this request; one still running is replaced and never judged.
        h.okeDinilai = false;
        siaran.pengguna = k.atasan(s.kryId);
        return jawabStatus();
    }

    if (aksi == "tunda") {
        const std::optional<long long> menit = angka(body.if_contains("menit"));
        if (!menit || *menit < 1 || *menit > kMaksMenitTunda)
            return tolak(res, 422, "Durasi tunda harus 1 sampai 240 menit.");
        Hari &h = t.hari(s.kryId, hariIni);
        // Failed acknowledgements use up the allowance too: with 3 allowed, one snooze and two
        // failures leave none.
        if (h.tunda >= k.maksTunda)
            return tolak(res, 422, "Jatah tunda hari ini sudah habis.");
        ++h.tunda;
        h.tundaSampai = sekarang.addSecs(60 * *menit);
        siaran.pengguna = k.atasan(s.kryId);
        return jawabStatus();
    }

    if (aksi == "tidak_ada") {
        const std::string catatan = teksDi(body, "catatan");
        if (catatan.empty())
            return tolak(res, 422, "Alasan wajib diisi.");
        // Counts QString's UTF-16 units, not bytes, so an accented letter written as a single
        // character is one, not two.
        if (QString::fromStdString(catatan).size() > static_cast<qsizetype>(kBatasCatatan))
            return tolak(res, 422, "Alasan terlalu panjang (maksimal 500 karakter).");
        Hari &h = t.hari(s.kryId, hariIni);
        // The latest reason stands for the day, while the list counts every one. After "sakit",
        // "cuti", "sakit" the day says "sakit" and the counts are 2 and 1.
        h.tidakAda = catatan;
        const auto it =
            std::find_if(h.alasan.begin(), h.alasan.end(), [&](const auto &a) { return a.first == catatan; });
        if (it != h.alasan.end())
            ++it->second;
        else
            h.alasan.emplace_back(catatan, 1);
        siaran.pengguna = k.atasan(s.kryId);
        return jawabStatus();
    }

    if (aksi == "baca") {
        const std::string level = teksDi(body, "level");
        // Only checked, not used further: each key already begins with its level.
        if (std::find(kLevel.begin(), kLevel.end(), level) == kLevel.end())
            return tolak(res, 422, "Level laporan tidak dikenal.");
        const bj::value *kunci = body.if_contains("kunci");
        if (!kunci || !kunci->is_array() || kunci->get_array().size() > kBatasKunci)
            return tolak(res, 422, "Daftar kunci laporan tidak valid.");
        std::vector<std::string> daftar;
        // Empty keys and those over 200 bytes are passed over silently. The rest are noted without
        // a check that such a report line exists.
        for (const bj::value &v : kunci->get_array())
            if (std::string x = teksNilai(&v); !x.empty() && x.size() <= 200)
                daftar.push_back(std::move(x));
        t.tandaiBaca(s.kryId, daftar);
        return jawabStatus();
    }

    if (aksi == "uji_tampil") {
        const std::string id = teksDi(body, "id"), cara = teksDi(body, "cara");
        if (cara != "aplikasi" && cara != "notifikasi")
            return tolak(res, 422, "Cara tampil harus aplikasi atau notifikasi.");
        // The recipient must match as well, so another user's test gives the same 404 as an
        // unknown id.
        const auto it = std::find_if(t.uji().begin(), t.uji().end(),
                                     [&](const Uji &u) { return !id.empty() && u.id == id && u.kepada == s.kryId; });
        if (it == t.uji().end())
            return tolak(res, 404, "Uji alarm tidak ditemukan.");
        // The first showing counts; a second device showing it too changes nothing.
        if (!it->tampil) {
            it->tampil = sekarang;
            it->cara = cara;
            // A test from the seed without a sender's id is marked as shown, but nobody is told.
            if (!it->olehId.empty())
                siaran.pengguna = {it->olehId};
        }
        return jawabStatus();
    }

    if (aksi == "uji") {
        if (normalJabatan(s.jabatan) != "IT")
            return tolak(res, 403, "Hanya jabatan IT yang boleh mengirim uji alarm.");
        const std::string jenis = teksDi(body, "jenis");
        if (std::find(kJenisUji.begin(), kJenisUji.end(), jenis) == kJenisUji.end())
            return tolak(res, 422, "Jenis uji alarm tidak dikenal.");
        const bj::value *kepada = body.if_contains("kepada");
        if (!kepada || !kepada->is_array() || kepada->get_array().size() > kBatasKepada)
            return tolak(res, 422, "Daftar penerima uji tidak valid.");
        // Empty, overlong and repeated ids are dropped, not refused. Numbers become text first, so
        // 12 and "12" are one recipient.
        std::vector<std::string> penerima;
        for (const bj::value &v : kepada->get_array())
            if (std::string id = teksNilai(&v); !id.empty() && id.size() <= kBatasId &&
                                                std::find(penerima.begin(), penerima.end(), id) == penerima.end())
                penerima.push_back(std::move(id));
        if (penerima.empty())
            return tolak(res, 422, "Pilih penerima uji alarm.");
        // One test for each recipient, since each is shown and runs out separately. An id that the
        // data does not know is accepted too, with an empty name.
        for (const std::string &id : penerima) {
            Uji u;
            u.kepada = id;
            u.nama = t.namaKaryawan(id);
            u.oleh = s.namaTampil();
            u.olehId = s.kryId;
            u.jenis = jenis;
            u.waktu = sekarang;
            u.sampai = sekarang.addSecs(60 * kUjiMenit);
            t.tambahUji(std::move(u));
        }
        // Serves twice: the broadcast goes to these employees, and tangani picks from them those
        // who are online.
        siaran.pengguna = penerima;
        // "online" is filled in by the caller, which knows the open streams.
        bj::array uji;
        // Only this sender's tests of the last 24 hours, newest first, so the ones just created
        // lead the list.
        for (auto it = t.uji().rbegin(); it != t.uji().rend(); ++it)
            if (it->olehId == s.kryId && it->waktu >= sekarang.addDays(-1))
                uji.push_back(jsonUji(*it));
        return jawabJson(res, 200, bj::object{{"status", true}, {"uji", std::move(uji)}, {"online", bj::array()}});
    }

    tolak(res, 400, aksi.empty() ? "Aksi wajib diisi." : "Aksi tidak dikenal: " + aksi);
}

std::optional<Sesi> sesiPerusahaan(const Permintaan &p, httplib::Response &res, const DataSandbox &data,
                                   const std::string &kode)
{
    std::optional<Sesi> s = sesiToken(p, res, data);
    // The company code in the path is compared without regard to capitals. On a mismatch the
    // refusal is already written, so the caller just returns.
    if (s && !samaTanpaKapital(kode, s->company)) {
        tolak(res, 403, "Akses ditolak: sesi ini milik perusahaan lain.");
        return std::nullopt;
    }
    return s;
}

void siarkan(Kabar &kabar, const std::string &kode, const Siaran &siaran, const std::string &aksi)
{
    // The event carries only the name of the action and no alarm data.
    const std::string isi = bj::serialize(bj::object{{"aksi", aksi}});
    if (siaran.semua)
        kabar.kirim(kode, "alarm", isi);
    else if (!siaran.pengguna.empty())
        kabar.kirim(kode, "alarm", isi, [&siaran](const std::string &kry) {
            return std::find(siaran.pengguna.begin(), siaran.pengguna.end(), kry) != siaran.pengguna.end();
        });
}

void tangani(const Permintaan &p, httplib::Response &res, DataSandbox &data, Kabar &kabar, TokoAlarm &t)
{
    // Kabar compares company codes exactly, so the code from the path, which may come in any case,
    // is put into capitals before it is used to find streams.
    const std::string kode = hurufBesar(p.cocok.at(0));
    const std::optional<Sesi> s = sesiPerusahaan(p, res, data, kode);
    if (!s)
        return;
    const bool kirim = p.req.method == "POST";
    // /_sandbox/tunda holds the posts, so that a test can act while one is under way.
    if (kirim)
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));

    boost::system::error_code ec;
    // A parse error is not answered here but only after the check for broken answers, so that a
    // broken mode also covers unreadable posts.
    bj::value body = kirim ? bj::parse(p.body, ec) : bj::value();
    // Has to run after the answer is complete, as it reads the status and message back from it. It
    // does nothing for a GET.
    const auto catat = [&] {
        if (!kirim)
            return;
        const auto [ok, pesan] = hasilJawaban(res);
        bj::object e{{"waktu", tulisWaktu(QDateTime::currentDateTime())},
                     {"user", s->uname},
                     {"kry_id", s->kryId},
                     {"aksi", body.is_object() ? teksDi(body.get_object(), "aksi") : std::string()},
                     {"body", p.body.size() > kBatasCatatBody ? bj::value(std::to_string(p.body.size()) + " byte")
                              : body.is_object()              ? body
                                                              : bj::value(p.body)},
                     {"http", res.status},
                     {"status", ok},
                     {"message", pesan}};
        t.catatKiriman(std::move(e));
    };

    // Stops before the store is touched: in a broken mode a post is recorded, but its action has
    // no effect and no activity is noted.
    if (jawabRusak(t.rusak.load(), res))
        return catat();

    if (!kirim) {
        std::lock_guard lk(t.m);
        const QDateTime sekarang = QDateTime::currentDateTime();
        t.catatAktif(s->kryId, sekarang);
        // Comes before any document is built, so an acknowledgement that has just lapsed already
        // shows as a snooze. Reading can therefore change the counters.
        t.nilaiOke(sekarang);
        if (p.query("ringkasan").value_or("") == "1")
            return jawabJson(res, 200,
                             dokumenRingkasan(t, *s, sekarang, t.besar.load() || p.query("besar").value_or("") == "1"));
        // daring takes Kabar's lock while t.m is held. The order is store first, Kabar second, so
        // a filter given to kirim, which runs under Kabar's lock, must not take t.m.
        if (p.query("uji").value_or("") == "1")
            return jawabJson(res, 200, dokumenUji(t, sekarang, kabar.daring(kode)));
        return jawabJson(res, 200, dokumenStatus(t, *s, sekarang));
    }

    if (ec || !body.is_object()) {
        tolak(res, 400, "Data alarm tidak valid.");
        return catat();
    }
    const std::string aksi = teksDi(body.get_object(), "aksi");
    Siaran siaran;
    {
        // The lock ends with this block, so the broadcast and the record of the post run without
        // it and do not hold up other requests.
        std::lock_guard lk(t.m);
        const QDateTime sekarang = QDateTime::currentDateTime();
        t.catatAktif(s->kryId, sekarang);
        t.nilaiOke(sekarang);
        tanganiAksi(t, *s, body.get_object(), sekarang, res, siaran);
    }
    if (aksi == "uji" && res.status == 200) {
        // The recipients whose application is open get it at once.
        const std::vector<std::string> terbuka = kabar.daring(kode);
        bj::array online;
        for (const std::string &id : siaran.pengguna)
            if (std::find(terbuka.begin(), terbuka.end(), id) != terbuka.end())
                online.push_back(bj::value(id));
        boost::system::error_code ec2;
        // tanganiAksi has no access to the open streams and wrote an empty list, so the finished
        // answer is opened again and that one field replaced. If it does not parse, it goes out
        // unchanged.
        bj::value jawab = bj::parse(res.body, ec2);
        if (!ec2 && jawab.is_object()) {
            jawab.get_object()["online"] = std::move(online);
            jawabJson(res, 200, jawab);
        }
    }
    // Recorded before the broadcast, so a test that reacts to the event already finds the post in
    // the record.
    catat();
    // A refused action changes nothing for others, so nobody is told.
    if (res.status == 200)
        siarkan(kabar, kode, siaran, aksi);
}

// On false the refusal is already written, and the hook must return at once.
bool hanyaLoopback(const Permintaan &p, httplib::Response &res)
{
    if (p.dariLoopback())
        return true;
    tolak(res, 403, "Hanya dari komputer ini.");
    return false;
}

// The employee id of a user name or an id, as a hook names a user; "" for nobody.
std::string kryDari(const DataSandbox &data, const std::string &nama)
{
    if (nama.empty())
        return {};
    // A name with an account gives that account's id. Anything else is taken as an id as it
    // stands, without a check that such an employee exists.
    if (const Akun *a = data.seed().cariAkun(nama))
        return a->kryId;
    return nama;
}

} // namespace

// The handlers share the store through a shared pointer, so it lives as long as the routes do. The
// data and Kabar are captured by reference and must outlive the server.
void pasangAlarm(Pelayan &pelayan, DataSandbox &data, Kabar &kabar, bool senyap)
{
    auto toko = std::make_shared<TokoAlarm>(data, senyap);
    pelayan.rute("", "/api/alarm/([^/]+)", [&data, &kabar, toko](const Permintaan &p, httplib::Response &res) {
        if (p.req.method != "GET" && p.req.method != "POST")
            return tolak(res, 405, "Metode tidak diizinkan.");
        tangani(p, res, data, kabar, *toko);
    });

    // Test hooks (loopback only, no token).
    pelayan.rute(
        "POST", "/_sandbox/alarm_geser",
        [&data, &kabar, toko](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string teks = rapikan(p.fieldAtau("menit"));
            // Wrapped as a JSON string so that the form field follows the same rules as a number
            // in a post: "1.5" counts as 2 minutes.
            const bj::value v(teks);
            const std::optional<long long> menit = angka(&v);
            if (!menit || *menit < 1 || *menit > 7 * 24 * 60)
                return tolak(res, 400, "menit harus 1 sampai 10080.");
            // Without a user the id is empty, which geser takes as everyone.
            const std::string kry = kryDari(data, rapikan(p.fieldAtau("user")));
            {
                std::lock_guard lk(toko->m);
                toko->geser(static_cast<int>(*menit), kry, QDate::currentDate());
            }
            if (rapikan(p.fieldAtau("kabar", "1")) != "0")
                kabar.kirim(data.seed().kodePerusahaan(), "alarm", R"({"aksi":"geser"})");
            jawabJson(res, 200, bj::object{{"status", true}, {"menit", *menit}, {"user", kry}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/alarm_rusak",
        [toko](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string cara = rapikan(p.fieldAtau("cara", "normal"));
            using R = TokoAlarm::Rusak;
            static const std::pair<const char *, R> daftar[] = {
                {"normal", R::normal}, {"gagal", R::gagal}, {"bukan_json", R::bukanJson}, {"tolak200", R::tolak200}};
            const auto it =
                std::find_if(std::begin(daftar), std::end(daftar), [&](const auto &d) { return cara == d.first; });
            if (it == std::end(daftar))
                return tolak(res, 400, "cara harus gagal, bukan_json, tolak200 atau normal.");
            // Atomic, so no lock is needed; requests that have already passed the check finish
            // normally.
            toko->rusak = it->second;
            jawabJson(res, 200, bj::object{{"status", true}, {"cara", cara}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/alarm_besar",
        [toko](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Without the field the large summary is switched on; any value other than "1"
            // switches it off.
            toko->besar = rapikan(p.fieldAtau("aktif", "1")) == "1";
            jawabJson(res, 200, bj::object{{"status", true}, {"aktif", toko->besar.load()}});
        },
        true);
    pelayan.rute(
        "POST", "/_sandbox/alarm_reset",
        [&data, &kabar, toko](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            const std::string teks = rapikan(p.fieldAtau("senyap"));
            // Without the field the reset returns to the state chosen at start. "1" makes it
            // quiet, and any other value loads the seed's projects.
            const bool sepi = teks.empty() ? toko->senyapAwal() : teks == "1";
            {
                std::lock_guard lk(toko->m);
                toko->isi(sepi);
            }
            // These lie outside the lock because each is atomic or has its own mutex. The
            // broadcast comes last, so a client that asks again on hearing it finds everything
            // reset.
            toko->rusak = TokoAlarm::Rusak::normal;
            toko->besar = false;
            toko->bersihkanKiriman();
            kabar.kirim(data.seed().kodePerusahaan(), "alarm", R"({"aksi":"reset"})");
            jawabJson(res, 200, bj::object{{"status", true}, {"senyap", sepi}});
        },
        true);
    pelayan.rute(
        "GET", "/_sandbox/alarm_kiriman",
        [toko](const Permintaan &p, httplib::Response &res) {
            if (!hanyaLoopback(p, res))
                return;
            // Reading leaves the record in place; it is emptied by a reset, and its oldest entries
            // go when it is full.
            jawabJson(res, 200, bj::object{{"status", true}, {"kiriman", toko->kiriman()}});
        },
        true);
}

} // namespace lotwise::sandbox
