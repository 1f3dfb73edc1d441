/*
 * Reads the team alarm's JSON (settings, today's status, tests, weekly summary) into plain values
 * and answers questions about them, such as whether an alarm may sound now. Scalars are read
 * leniently, a bad one giving an empty, zero or default value, and lists are capped. A few lists
 * of the wrong type throw DataTidakValid instead, which fails the whole read. Questions about time
 * take the present moment as a parameter and work on its local calendar day.
 */
#include "models/alarm_tim.h"

#include <QRegularExpression>

#include <algorithm>

#include "models/baris.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace alarm {

QString _s(Nilai v)
{
    return baca::s(v);
}

// The value is tested as text, so whatever does not match, empty text included, is 0. Negative
// numbers pass; callers that cannot use them clamp or filter.
qint64 _i(Nilai v)
{
    // Only plain decimals: "2.5" and "-3" read, "1e3" and "0x10" do not.
    static const QRegularExpression desimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!desimal.match(_s(v)).hasMatch())
        return 0;
    return baca::i(v);
}

// Only a JSON true counts: the text "true", the number 1 and a missing value are all false.
bool _b(Nilai v)
{
    return v && v->is_bool() && v->get_bool();
}

// The pattern is anchored only at the start, so seconds and a zone may follow. Minutes are
// required: a bare date such as "2024-05-06" gives no value.
std::optional<QDateTime> _t(Nilai v)
{
    // A date-time: the date, then "T" or a space and at least the hour.
    static const QRegularExpression bentuk(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2})"));
    const QString teks = _s(v);
    if (!bentuk.match(teks).hasMatch())
        return std::nullopt;
    return baca::tanggal(teks);
}

// Anything that is not a list gives an empty result, so a caller that must tell the two apart
// tests is_array() first. Elements that are not strings are kept as their text, or as an empty
// string when they have none.
QStringList _daftar(Nilai v, qsizetype maks)
{
    QStringList hasil;
    if (!v || !v->is_array())
        return hasil;
    for (const bj::value &e : v->get_array()) {
        if (hasil.size() >= maks)
            break;
        hasil.append(e.is_string() ? json::q(e.get_string()) : json::teksNilai(&e).value_or(QString()));
    }
    return hasil;
}

} // namespace alarm

using namespace alarm;

namespace {

// A count held to 0 … kMaksHitung.
int hitung(Nilai v)
{
    // Clamped while still 64 bits wide; narrowing first could wrap a huge number into a plausible
    // one. -4 becomes 0.
    return int(std::clamp<qint64>(_i(v), 0, kMaksHitung));
}

// Null when the key is absent, which _b, _daftar and ujiDari test for themselves.
Nilai di(const bj::object &o, std::string_view k)
{
    return o.if_contains(k);
}

// The object elements of `k`, at most `maks`; none when absent; DataTidakValid when present
// and not a list.
template <typename F> void setiapObjekDaftar(const bj::object &o, std::string_view k, qsizetype maks, F &&f)
{
    const bj::value *v = o.if_contains(k);
    if (!v)
        return;
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Data alarm tidak valid: \"%1\" bukan daftar.")
                                 .arg(QString::fromUtf8(k.data(), qsizetype(k.size()))));
    // Counts only objects, so stray elements do not use up the limit: with maks 2, [1, {a}, {b},
    // {c}] hands a and b to f.
    qsizetype n = 0;
    for (const bj::value &e : v->get_array()) {
        if (!e.is_object())
            continue;
        if (n++ >= maks)
            break;
        f(e.get_object());
    }
}

// The whole numbers of an array in order (0 for an element that does not read); `bawaan` for
// anything that is not an array.
QList<int> angkaDaftar(Nilai v, const QList<int> &bawaan)
{
    // The default stands in only for a value that is not a list; an empty list stays empty. A bad
    // element keeps its place: [5, "x", 10] gives 5, 0, 10.
    if (!v || !v->is_array())
        return bawaan;
    QList<int> hasil;
    for (const bj::value &e : v->get_array()) {
        if (hasil.size() >= kMaksAngka)
            break;
        hasil.append(int(std::clamp<qint64>(_i(&e), -kMaksHitung, kMaksHitung)));
    }
    return hasil;
}

// An empty text counts as missing, so a setting cannot be blanked through the JSON.
QString teksAtau(Nilai v, const QString &bawaan)
{
    const QString t = _s(v);
    return t.isEmpty() ? bawaan : t;
}

bj::array keJson(const QList<int> &daftar)
{
    bj::array a;
    for (int n : daftar)
        a.emplace_back(std::int64_t(n));
    return a;
}

// The day in this machine's time zone: 18:00 UTC is already the next day at UTC+7. The work-day
// and summary-day questions about a moment use this day.
QDate tanggalLokal(const QDateTime &t)
{
    return t.toLocalTime().date();
}

} // namespace

// ---- enumerations

const std::array<LevelAlarm, 3> &level_alarm::semua()
{
    // The JSON readers and writers walk this list, so a level left out of it would be neither read
    // nor written. The enumerators also serve as array indexes for recipients and projects.
    static const std::array<LevelAlarm, 3> s{LevelAlarm::staff, LevelAlarm::pimpro, LevelAlarm::am};
    return s;
}

// These texts are the JSON keys of the levels, used by both fromJson and toJson; changing one
// would leave existing data unread. The wording shown to people is in label().
QString level_alarm::nama(LevelAlarm l)
{
    switch (l) {
    case LevelAlarm::staff:
        return QStringLiteral("staff");
    case LevelAlarm::pimpro:
        return QStringLiteral("pimpro");
    case LevelAlarm::am:
        return QStringLiteral("am");
    }
    // Reached only by a value outside the enumeration. Without a default case a compiler can warn
    // when a new enumerator is not handled.
    return {};
}

QString level_alarm::label(LevelAlarm l)
{
    switch (l) {
    case LevelAlarm::staff:
        return QStringLiteral("Staff");
    case LevelAlarm::pimpro:
        return QStringLiteral("Pimpro");
    case LevelAlarm::am:
        return QStringLiteral("Area Manager");
    }
    return {};
}

QString level_alarm::keterangan(LevelAlarm l)
{
    switch (l) {
    case LevelAlarm::staff:
        return QStringLiteral("Alarm tugas harian");
    case LevelAlarm::pimpro:
        return QStringLiteral("Laporan staff yang sudah menunda alarm sampai batas");
    case LevelAlarm::am:
        return QStringLiteral("Laporan staff yang sampai jam batas belum mengisi");
    }
    return {};
}

const std::array<DivisiAlarm, 4> &divisi_alarm::semua()
{
    static const std::array<DivisiAlarm, 4> s{DivisiAlarm::kasir, DivisiAlarm::kpr, DivisiAlarm::legal,
                                              DivisiAlarm::teknik};
    return s;
}

// The stored form of a division, which dari() compares against; label() may change without
// touching the data.
QString divisi_alarm::nama(DivisiAlarm d)
{
    switch (d) {
    case DivisiAlarm::kasir:
        return QStringLiteral("kasir");
    case DivisiAlarm::kpr:
        return QStringLiteral("kpr");
    case DivisiAlarm::legal:
        return QStringLiteral("legal");
    case DivisiAlarm::teknik:
        return QStringLiteral("teknik");
    }
    return {};
}

QString divisi_alarm::label(DivisiAlarm d)
{
    switch (d) {
    case DivisiAlarm::kasir:
        return QStringLiteral("Kasir");
    case DivisiAlarm::kpr:
        return QStringLiteral("Admin KPR");
    case DivisiAlarm::legal:
        return QStringLiteral("Legal");
    case DivisiAlarm::teknik:
        return QStringLiteral("Teknik");
    }
    return {};
}

// Keywords have to be upper case, since cocok() converts only the job title.
QStringList divisi_alarm::kataKunci(DivisiAlarm d)
{
    switch (d) {
    case DivisiAlarm::kasir:
        return {QStringLiteral("KASIR"), QStringLiteral("FINANCE"), QStringLiteral("KEUANGAN")};
    case DivisiAlarm::kpr:
        return {QStringLiteral("KPR")};
    case DivisiAlarm::legal:
        return {QStringLiteral("LEGAL")};
    case DivisiAlarm::teknik:
        return {QStringLiteral("TEKNIK"), QStringLiteral("PENGAWAS"), QStringLiteral("SITE MANAGER"),
                QStringLiteral("INSPEKTUR")};
    }
    return {};
}

// An exact comparison, case included: "kasir" is found, "Kasir" is not.
std::optional<DivisiAlarm> divisi_alarm::dari(const QString &teks)
{
    for (DivisiAlarm d : semua())
        if (nama(d) == teks)
            return d;
    return std::nullopt;
}

// A keyword may stand anywhere in the title, so "Admin KPR Pusat" matches kpr. One title can match
// several divisions: "Pengawas Legal" fits both teknik and legal.
bool divisi_alarm::cocok(DivisiAlarm d, const QString &jabatan)
{
    const QString besar = jabatan.toUpper();
    const QStringList kunci = kataKunci(d);
    return std::any_of(kunci.begin(), kunci.end(), [&](const QString &k) { return besar.contains(k); });
}

const std::array<JenisUji, 5> &jenis_uji::semua()
{
    static const std::array<JenisUji, 5> s{JenisUji::staff, JenisUji::tundaHabis, JenisUji::pimpro, JenisUji::am,
                                           JenisUji::ringkasan};
    return s;
}

// The code sent in JSON, not always the enumerator's name: tundaHabis is "tunda_habis".
QString jenis_uji::kode(JenisUji j)
{
    switch (j) {
    case JenisUji::staff:
        return QStringLiteral("staff");
    case JenisUji::tundaHabis:
        return QStringLiteral("tunda_habis");
    case JenisUji::pimpro:
        return QStringLiteral("pimpro");
    case JenisUji::am:
        return QStringLiteral("am");
    case JenisUji::ringkasan:
        return QStringLiteral("ringkasan");
    }
    return {};
}

QString jenis_uji::label(JenisUji j)
{
    switch (j) {
    case JenisUji::staff:
        return QStringLiteral("Alarm staff");
    case JenisUji::tundaHabis:
        return QStringLiteral("Alarm staff · tunda habis");
    case JenisUji::pimpro:
        return QStringLiteral("Laporan Pimpro");
    case JenisUji::am:
        return QStringLiteral("Laporan Area Manager");
    case JenisUji::ringkasan:
        return QStringLiteral("Ringkasan mingguan");
    }
    return {};
}

std::optional<JenisUji> jenis_uji::dari(const QString &teks)
{
    for (JenisUji j : semua())
        if (kode(j) == teks)
            return j;
    return std::nullopt;
}

// ---- settings

OrangAlarm OrangAlarm::fromJson(const bj::object &o)
{
    // An unknown division leaves the field unset and keeps the person; toJson() then leaves the
    // key out.
    return {_s(di(o, "id")), _s(di(o, "nama")), divisi_alarm::dari(_s(di(o, "divisi")))};
}

bj::object OrangAlarm::toJson() const
{
    bj::object o;
    o["id"] = json::keString(id);
    o["nama"] = json::keString(nama);
    if (divisi)
        o["divisi"] = json::keString(divisi_alarm::nama(*divisi));
    return o;
}

KonfigAlarm KonfigAlarm::fromJson(const bj::object &o)
{
    // Starts from the defaults of a new KonfigAlarm; each field is passed back in as its own
    // fallback, so a partial object still gives a complete configuration.
    KonfigAlarm k;
    k.mulai = teksAtau(di(o, "mulai"), k.mulai);
    k.selesai = teksAtau(di(o, "selesai"), k.selesai);
    k.batasAm = teksAtau(di(o, "batas_am"), k.batasAm);
    k.jamRingkasan = teksAtau(di(o, "jam_ringkasan"), k.jamRingkasan);
    // Zero, a negative number, a word or a missing key all give 3. The upper bound is applied
    // before the narrowing to int.
    const qint64 maks = _i(di(o, "maks_tunda"));
    k.maksTunda = maks > 0 ? int(std::min<qint64>(maks, kMaksHitung)) : 3;
    // Snooze lengths outside 1 … 240 minutes (0, negative, a word) are never offered.
    const QList<int> tunda = angkaDaftar(di(o, "tunda"), k.tunda);
    // The member served as the fallback for the list just read, so it is emptied only now and
    // refilled with what passes: [5, 0, 300, 15] leaves 5 and 15. An empty result is possible and
    // is not replaced by the default.
    k.tunda.clear();
    for (int n : tunda)
        if (n >= kTundaMin && n <= kTundaMaks)
            k.tunda.append(n);
    k.hari = angkaDaftar(di(o, "hari"), k.hari);
    k.ringkasan = angkaDaftar(di(o, "ringkasan"), k.ringkasan);
    k.diubah = _s(di(o, "diubah"));
    k.oleh = _s(di(o, "oleh"));

    if (const bj::value *p = di(o, "proyek"); p && p->is_object()) {
        for (const auto &entri : p->get_object()) {
            // Counts the projects accepted so far; entries skipped as unusable do not use up the
            // limit.
            if (k.proyek.size() >= kMaksProyek)
                break;
            if (!entri.value().is_object())
                continue;
            const bj::object &isi = entri.value().get_object();
            ProyekAlarm proyek{QString::fromUtf8(entri.key().data(), qsizetype(entri.key().size())), {}};
            // One project whose level is not a list is left out; the others still read, so one
            // bad entry never stops every user's alarm.
            bool rusak = false;
            for (LevelAlarm l : level_alarm::semua()) {
                const bj::value *v = isi.if_contains(level_alarm::nama(l).toStdString());
                // A missing level is no damage: its recipients stay empty and the project is kept.
                if (!v)
                    continue;
                if (!v->is_array()) {
                    rusak = true;
                    break;
                }
                // Indexed by the enumerator's value, so levels end up in the right place whatever
                // the order of the keys.
                QList<OrangAlarm> &orang = proyek.penerima[std::size_t(l)];
                for (const bj::value &e : v->get_array()) {
                    if (orang.size() >= kMaksOrang)
                        break;
                    if (e.is_object())
                        orang.append(OrangAlarm::fromJson(e.get_object()));
                }
            }
            // The project is added only after all its levels were read, so a damaged one never
            // appears half filled.
            if (!rusak)
                k.proyek.append(std::move(proyek));
        }
    }
    return k;
}

// diubah and oleh are read by fromJson() but not written here. Each project gets all the levels,
// an empty one as [].
bj::object KonfigAlarm::toJson() const
{
    bj::object o;
    o["mulai"] = json::keString(mulai);
    o["selesai"] = json::keString(selesai);
    o["batas_am"] = json::keString(batasAm);
    o["tunda"] = keJson(tunda);
    o["maks_tunda"] = std::int64_t(maksTunda);
    o["hari"] = keJson(hari);
    o["ringkasan"] = keJson(ringkasan);
    o["jam_ringkasan"] = json::keString(jamRingkasan);
    bj::object p;
    for (const ProyekAlarm &satu : proyek) {
        bj::object levels;
        for (LevelAlarm l : level_alarm::semua()) {
            bj::array a;
            for (const OrangAlarm &orang : satu.orang(l))
                a.emplace_back(orang.toJson());
            levels[level_alarm::nama(l).toStdString()] = std::move(a);
        }
        p[satu.id.toStdString()] = std::move(levels);
    }
    o["proyek"] = std::move(p);
    return o;
}

KonfigAlarm KonfigAlarm::salin(const Ubah &u) const
{
    // An unset field of u keeps the present value, while one set to an empty list replaces it with
    // an empty list. proyek is replaced as a whole and not merged.
    KonfigAlarm k = *this;
    if (u.mulai)
        k.mulai = *u.mulai;
    if (u.selesai)
        k.selesai = *u.selesai;
    if (u.batasAm)
        k.batasAm = *u.batasAm;
    if (u.tunda)
        k.tunda = *u.tunda;
    if (u.maksTunda)
        k.maksTunda = *u.maksTunda;
    if (u.hari)
        k.hari = *u.hari;
    if (u.ringkasan)
        k.ringkasan = *u.ringkasan;
    if (u.jamRingkasan)
        k.jamRingkasan = *u.jamRingkasan;
    if (u.proyek)
        k.proyek = *u.proyek;
    return k;
}

// Only the start of the text has to match, so "07:30:15" reads as 07:30. The time is added to
// local midnight as seconds instead of going through QTime, so "24:00" is accepted and means the
// midnight that ends the day. No range is checked; text without the pattern, or an invalid day,
// gives no value.
std::optional<QDateTime> KonfigAlarm::jamPada(const QString &teks, const QDate &hari)
{
    static const QRegularExpression pola(QStringLiteral(R"(^(\d{1,2}):(\d{2}))"));
    const QRegularExpressionMatch m = pola.match(teks.trimmed());
    if (!m.hasMatch() || !hari.isValid())
        return std::nullopt;
    const int jam = m.captured(1).toInt();
    const int menit = m.captured(2).toInt();
    return QDateTime(hari, QTime(0, 0)).addSecs(qint64(jam) * 3600 + qint64(menit) * 60);
}

bool KonfigAlarm::hariKerja(const QDate &h) const
{
    // Days count from Monday 1 to Sunday 7. A day in both lists is a summary day and not a work
    // day, so the staff alarm is silent on it.
    return h.isValid() && hari.contains(h.dayOfWeek()) && !ringkasan.contains(h.dayOfWeek());
}

bool KonfigAlarm::hariRingkasan(const QDate &h) const
{
    return h.isValid() && ringkasan.contains(h.dayOfWeek());
}

// True from the summary hour to the end of that local day. An hour that cannot be read makes it
// false, not true for the whole day.
bool KonfigAlarm::waktuRingkasan(const QDateTime &sekarang) const
{
    const QDate h = tanggalLokal(sekarang);
    if (!hariRingkasan(h))
        return false;
    const std::optional<QDateTime> mulaiRingkasan = jamPada(jamRingkasan, h);
    return mulaiRingkasan && sekarang >= *mulaiRingkasan;
}

// ---- reports and tests

LaporanStaff LaporanStaff::fromJson(const bj::object &o)
{
    // Nothing here rejects a report: an unknown division stays unset, and counts are held in range
    // by hitung().
    LaporanStaff l;
    l.kunci = _s(di(o, "kunci"));
    l.id = _s(di(o, "id"));
    l.nama = _s(di(o, "nama"));
    l.proyek = _s(di(o, "proyek"));
    l.divisi = divisi_alarm::dari(_s(di(o, "divisi")));
    l.selesai = hitung(di(o, "selesai"));
    l.total = hitung(di(o, "total"));
    l.tunda = hitung(di(o, "tunda"));
    l.oke = hitung(di(o, "oke"));
    l.okeGagal = hitung(di(o, "oke_gagal"));
    l.buka = _b(di(o, "buka"));
    l.baru = _b(di(o, "baru"));
    return l;
}

// Zero counts are left out. With selesai 2, total 5, tunda 1, oke 2 and okeGagal 1 it reads "2
// dari 5 tugas selesai · menunda 1× · oke 2× (1× tanpa progres)". An opened application with all
// counts at zero gives an empty text.
QString LaporanStaff::keadaan() const
{
    if (!buka)
        return QStringLiteral("Belum membuka aplikasi hari ini");
    QStringList bagian;
    if (total > 0)
        bagian.append(QStringLiteral("%1 dari %2 tugas selesai").arg(selesai).arg(total));
    if (tunda > 0)
        bagian.append(QStringLiteral("menunda %1×").arg(tunda));
    if (oke > 0) {
        QString t = QStringLiteral("oke %1×").arg(oke);
        if (okeGagal > 0)
            t += QStringLiteral(" (%1× tanpa progres)").arg(okeGagal);
        bagian.append(t);
    }
    return bagian.join(QStringLiteral(" · "));
}

std::optional<UjiAlarm> UjiAlarm::fromJson(const bj::object &o)
{
    const std::optional<JenisUji> jenis = jenis_uji::dari(_s(di(o, "jenis")));
    const QString id = _s(di(o, "id"));
    // A test without a known kind or an id is dropped by ujiDari(); the other fields may be empty
    // or unset.
    if (!jenis || id.isEmpty())
        return std::nullopt;
    return UjiAlarm{id,
                    _s(di(o, "kepada")),
                    _s(di(o, "nama")),
                    _s(di(o, "oleh")),
                    *jenis,
                    _t(di(o, "waktu")),
                    _t(di(o, "sampai")),
                    _t(di(o, "tampil")),
                    _s(di(o, "cara"))};
}

// Waiting means not yet shown and before the deadline. A test whose deadline is missing or
// unreadable is never waiting, so it cannot stay pending for ever.
bool UjiAlarm::menunggu(const QDateTime &sekarang) const
{
    return !tampil && sampai && sekarang < *sampai;
}

QList<UjiAlarm> ujiDari(const bj::value *v)
{
    QList<UjiAlarm> hasil;
    if (!v || !v->is_array())
        return hasil;
    for (const bj::value &e : v->get_array()) {
        // The limit applies to the tests kept, so unreadable elements do not push out good ones.
        if (hasil.size() >= kMaksUji)
            break;
        if (e.is_object())
            if (std::optional<UjiAlarm> u = UjiAlarm::fromJson(e.get_object()))
                hasil.append(std::move(*u));
    }
    return hasil;
}

// ---- status

StatusAlarmTim StatusAlarmTim::fromJson(const bj::object &o)
{
    // Sections are independent: one that is missing or not an object leaves its defaults in place,
    // and the rest is still read.
    StatusAlarmTim s;
    if (const bj::value *k = di(o, "konfigurasi"); k && k->is_object())
        s.konfigurasi = KonfigAlarm::fromJson(k->get_object());
    if (const bj::value *saya = di(o, "saya"); saya && saya->is_object())
        if (const bj::value *lv = saya->get_object().if_contains("level"); lv && lv->is_object())
            for (LevelAlarm l : level_alarm::semua()) {
                const bj::value *v = lv->get_object().if_contains(level_alarm::nama(l).toStdString());
                if (!v)
                    continue;
                // A level of the wrong type fails the whole status, because _daftar() would turn
                // it into an empty list that looks like a valid answer. KonfigAlarm::fromJson
                // treats the same damage more mildly and drops only that project.
                if (!v->is_array())
                    throw DataTidakValid(QStringLiteral("Data alarm tidak valid: level bukan daftar."));
                s.level[std::size_t(l)] = _daftar(v, kMaksProyek);
            }
    // Kept as raw JSON, copied so that it outlives the input. The questions about snoozes and
    // acknowledgements below read their field from it at each call.
    if (const bj::value *h = di(o, "hari_ini"); h && h->is_object())
        s.hariIni = h->get_object();
    if (const bj::value *lap = di(o, "laporan"); lap && lap->is_object()) {
        setiapObjekDaftar(lap->get_object(), "pimpro", kMaksLaporan,
                          [&](const bj::object &e) { s.laporanPimpro.append(LaporanStaff::fromJson(e)); });
        setiapObjekDaftar(lap->get_object(), "am", kMaksLaporan,
                          [&](const bj::object &e) { s.laporanAm.append(LaporanStaff::fromJson(e)); });
    }
    s.uji = ujiDari(di(o, "uji"));
    return s;
}

bool StatusAlarmTim::punyaApa() const
{
    const auto &semua = level_alarm::semua();
    return std::any_of(semua.begin(), semua.end(), [&](LevelAlarm l) { return punya(l); });
}

int StatusAlarmTim::tunda() const
{
    return hitung(di(hariIni, "tunda"));
}

bool StatusAlarmTim::tundaHabis() const
{
    // With a maximum of 3, the third snooze already uses up the allowance.
    return tunda() >= konfigurasi.maksTunda;
}

int StatusAlarmTim::sisaTunda() const
{
    // Held at 0 when the maximum was lowered after the snoozes were taken: 3 - 5 gives 0, not -2.
    // std::clamp needs an upper bound not below the lower, so maksTunda must not be negative.
    return std::clamp(konfigurasi.maksTunda - tunda(), 0, konfigurasi.maksTunda);
}

std::optional<QDateTime> StatusAlarmTim::tundaSampai() const
{
    return _t(di(hariIni, "tunda_sampai"));
}

// The end is exclusive: at exactly the stored time the snooze is over. A missing or unreadable
// time means no snooze.
bool StatusAlarmTim::tundaAktif(const QDateTime &sekarang) const
{
    const std::optional<QDateTime> t = tundaSampai();
    return t && sekarang < *t;
}

std::optional<QDateTime> StatusAlarmTim::okeSampai() const
{
    return _t(di(hariIni, "oke_sampai"));
}

bool StatusAlarmTim::okeAktif(const QDateTime &sekarang) const
{
    const std::optional<QDateTime> t = okeSampai();
    return t && sekarang < *t;
}

std::optional<QDateTime> StatusAlarmTim::okeGagalWaktu() const
{
    return _t(di(hariIni, "oke_gagal_waktu"));
}

QString StatusAlarmTim::tidakAda() const
{
    return _s(di(hariIni, "tidak_ada"));
}

// Needs the staff level and a work day. The start is included and the end is not: with 08:00 to
// 17:00, 08:00 is inside and 17:00 outside. Both ends are placed on the same local day, so a
// window whose end lies before its start never opens.
bool StatusAlarmTim::jendelaStaff(const QDateTime &sekarang) const
{
    if (!punya(LevelAlarm::staff))
        return false;
    const QDate h = tanggalLokal(sekarang);
    if (!konfigurasi.hariKerja(h))
        return false;
    const std::optional<QDateTime> awal = KonfigAlarm::jamPada(konfigurasi.mulai, h);
    const std::optional<QDateTime> akhir = KonfigAlarm::jamPada(konfigurasi.selesai, h);
    return awal && akhir && *awal <= sekarang && sekarang < *akhir;
}

// The window must also be open five minutes from now, so no alarm starts just before closing: with
// an end of 17:00, 16:54 is allowed and 16:56 is not.
bool StatusAlarmTim::bolehAlarmStaff(const QDateTime &sekarang) const
{
    return jendelaStaff(sekarang) && jendelaStaff(sekarang.addSecs(300));
}

// Wider than jendelaStaff(): it looks at neither the level nor the start hour, so on a work day it
// holds from midnight until the closing time.
bool StatusAlarmTim::jamKerja(const QDateTime &sekarang) const
{
    const QDate h = tanggalLokal(sekarang);
    if (!konfigurasi.hariKerja(h))
        return false;
    const std::optional<QDateTime> akhir = KonfigAlarm::jamPada(konfigurasi.selesai, h);
    return akhir && sekarang < *akhir;
}

// Today's closing time even when it has already passed; no value outside work days.
std::optional<QDateTime> StatusAlarmTim::jamPulang(const QDateTime &sekarang) const
{
    const QDate h = tanggalLokal(sekarang);
    if (!konfigurasi.hariKerja(h))
        return std::nullopt;
    return KonfigAlarm::jamPada(konfigurasi.selesai, h);
}

// ---- test data

PenggunaUji PenggunaUji::fromJson(const bj::object &o)
{
    return {_s(di(o, "id")), _s(di(o, "nama")), _s(di(o, "jabatan")), _t(di(o, "terakhir")), _b(di(o, "online"))};
}

DataUji DataUji::fromJson(const bj::object &o)
{
    DataUji d;
    if (const bj::value *p = di(o, "pengguna"); p && p->is_array())
        for (const bj::value &e : p->get_array()) {
            if (d.pengguna.size() >= kMaksPengguna)
                break;
            if (!e.is_object())
                continue;
            PenggunaUji u = PenggunaUji::fromJson(e.get_object());
            // A user without an id is left out and does not count towards the limit.
            if (!u.id.isEmpty())
                d.pengguna.append(std::move(u));
        }
    d.uji = ujiDari(di(o, "uji"));
    return d;
}

// ---- weekly summary

CatatanHari CatatanHari::fromJson(const bj::object &o)
{
    CatatanHari c;
    c.buka = _b(di(o, "buka"));
    c.selesai = hitung(di(o, "selesai"));
    c.total = hitung(di(o, "total"));
    c.beres = _b(di(o, "beres"));
    c.tunda = hitung(di(o, "tunda"));
    c.tidakAda = _s(di(o, "tidak_ada"));
    c.tindakLanjut = hitung(di(o, "tindak_lanjut"));
    c.oke = hitung(di(o, "oke"));
    c.okeGagal = hitung(di(o, "oke_gagal"));
    if (const bj::value *a = di(o, "alasan"); a && a->is_object())
        for (const auto &e : a->get_object()) {
            if (c.alasan.size() >= kMaksAlasan)
                break;
            // The key is the reason and the value how often it was given; a count below 1 or one
            // that does not read drops the reason.
            const qint64 n = _i(&e.value());
            if (n >= 1)
                c.alasan.append({QString::fromUtf8(e.key().data(), qsizetype(e.key().size())),
                                 int(std::min<qint64>(n, kMaksHitung))});
        }
    return c;
}

RingkasanStaff RingkasanStaff::fromJson(const bj::object &o)
{
    RingkasanStaff r;
    r.id = _s(di(o, "id"));
    r.nama = _s(di(o, "nama"));
    r.divisi = divisi_alarm::dari(_s(di(o, "divisi")));
    // Tested here because _daftar() would quietly read a wrong type as no projects. A missing key
    // is allowed and gives an empty list.
    if (const bj::value *p = di(o, "proyek"); p && !p->is_array())
        throw DataTidakValid(QStringLiteral("Data ringkasan tidak valid: \"proyek\" bukan daftar."));
    r.proyek = _daftar(di(o, "proyek"), kMaksProyek);
    r.saya = _b(di(o, "saya"));
    if (const bj::value *h = di(o, "hari"); h && h->is_object())
        for (const auto &e : h->get_object()) {
            if (r.hari.size() >= kMaksHari)
                break;
            if (e.value().is_object())
                r.hari.append({QString::fromUtf8(e.key().data(), qsizetype(e.key().size())),
                               CatatanHari::fromJson(e.value().get_object())});
        }
    return r;
}

// Days are matched as text, so the date keys under "hari" must be written exactly like those in
// RingkasanMinggu::tanggal. A day without a record gives a default CatatanHari.
CatatanHari RingkasanStaff::pada(const QString &tanggal) const
{
    for (const auto &[t, c] : hari)
        if (t == tanggal)
            return c;
    return {};
}

// One entry for each date marked as an alarm day, in the week's order. Dates without a record are
// included, so the size of the result is the number of alarm days and not of recorded ones.
QList<CatatanHari> RingkasanStaff::diHariKerja(const RingkasanMinggu &minggu) const
{
    QList<CatatanHari> hasil;
    for (const auto &[t, alarm] : minggu.tanggal)
        if (alarm)
            hasil.append(pada(t));
    return hasil;
}

int RingkasanStaff::tercapai(const RingkasanMinggu &minggu) const
{
    const QList<CatatanHari> h = diHariKerja(minggu);
    return int(std::count_if(h.begin(), h.end(), [](const CatatanHari &c) { return c.beres; }));
}

// Summed in 64 bits, since several counts that each fit an int may not fit together. Records on
// days without an alarm are left out.
qint64 RingkasanStaff::tunda(const RingkasanMinggu &minggu) const
{
    qint64 n = 0;
    for (const CatatanHari &c : diHariKerja(minggu))
        n += c.tunda;
    return n;
}

qint64 RingkasanStaff::okeGagal(const RingkasanMinggu &minggu) const
{
    qint64 n = 0;
    for (const CatatanHari &c : diHariKerja(minggu))
        n += c.okeGagal;
    return n;
}

// A day that was completed is not counted here even if it has a text, so it never appears both
// here and in tercapai().
int RingkasanStaff::tidakAda(const RingkasanMinggu &minggu) const
{
    const QList<CatatanHari> h = diHariKerja(minggu);
    return int(
        std::count_if(h.begin(), h.end(), [](const CatatanHari &c) { return !c.beres && !c.tidakAda.isEmpty(); }));
}

// Takes each recorded day, alarm day or not, which is why it needs no week, unlike tunda() and
// okeGagal().
qint64 RingkasanStaff::tindakLanjut() const
{
    qint64 n = 0;
    for (const auto &e : hari)
        n += e.second.tindakLanjut;
    return n;
}

// Adds up equal reasons over the days, then sorts by total. Day one with A 1 and B 2 and day two
// with A 2 and C 3 give A 3, C 3, B 2. The stable sort keeps tied reasons in the order they first
// appeared, so the list does not change between calls.
QList<std::pair<QString, qint64>> RingkasanStaff::alasan() const
{
    QList<std::pair<QString, qint64>> hasil;
    for (const auto &e : hari)
        for (const auto &a : e.second.alasan) {
            const QString &teks = a.first;
            auto it = std::find_if(hasil.begin(), hasil.end(), [&](const auto &p) { return p.first == teks; });
            if (it == hasil.end())
                hasil.append({teks, a.second});
            else
                it->second += a.second;
        }
    std::stable_sort(hasil.begin(), hasil.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return hasil;
}

RingkasanMinggu RingkasanMinggu::fromJson(const bj::object &o, const QDateTime &sekarang)
{
    RingkasanMinggu m;
    // A bound that does not read falls back to the given moment, so both bounds are always set.
    m.dari = _t(di(o, "dari")).value_or(sekarang);
    m.sampai = _t(di(o, "sampai")).value_or(sekarang);
    if (const bj::value *t = di(o, "tanggal"); t && t->is_array())
        for (const bj::value &e : t->get_array()) {
            if (m.tanggal.size() >= kMaksHari)
                break;
            // A missing or non-boolean "alarm" makes the day a day without an alarm; it stays in
            // the list but no longer counts in hariKerja().
            if (e.is_object())
                m.tanggal.append({_s(e.get_object().if_contains("tanggal")), _b(e.get_object().if_contains("alarm"))});
        }
    // Throws when "staff" is present but not a list. A DataTidakValid from a single person's
    // projects also passes through and fails the whole week.
    setiapObjekDaftar(o, "staff", kMaksStaff,
                      [&](const bj::object &e) { m.staff.append(RingkasanStaff::fromJson(e)); });
    return m;
}

int RingkasanMinggu::hariKerja() const
{
    return int(std::count_if(tanggal.begin(), tanggal.end(), [](const auto &p) { return p.second; }));
}

QList<RingkasanStaff> RingkasanMinggu::tim() const
{
    QList<RingkasanStaff> hasil;
    for (const RingkasanStaff &s : staff)
        if (!s.saya)
            hasil.append(s);
    return hasil;
}

// The first entry marked as the user's own. tim() leaves out all marked entries, so a second one
// would appear in neither result.
std::optional<RingkasanStaff> RingkasanMinggu::saya() const
{
    for (const RingkasanStaff &s : staff)
        if (s.saya)
            return s;
    return std::nullopt;
}

} // namespace lotwise
