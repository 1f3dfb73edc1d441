#pragma once

// The team alarms: the records read from the companion server's alarm answers, the company-wide
// alarm settings written back to it, and the time rules every alarm decision uses (work day,
// staff-alarm window, weekly-summary time, snooze state). Pure values and rules, tested without
// a server; "now" is always given by the caller (utils/jam in the app, a fixed time in tests).
//
// Reading is lenient: a missing or mistyped field takes its default. The few shapes that make a
// whole answer unreadable throw DataTidakValid (models/baris.h). Lists and counts from outside
// are bounded: list elements beyond the limits below are ignored.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <array>
#include <compare>
#include <optional>
#include <utility>
#include <variant>

namespace lotwise {

// The value readers of the alarm answers.
namespace alarm {
using Nilai = const boost::json::value *;
// Text: the value's text form, trimmed; "" when absent or null.
QString _s(Nilai v);
// Whole number: the text read as a decimal integer or fraction ("2.5"), rounded half away from
// zero; 0 when it does not read (also for exponent forms and numbers beyond qint64).
qint64 _i(Nilai v);
// Flag: true only for the JSON boolean true.
bool _b(Nilai v);
// Time stamp: an ISO 8601 date-time ("T" or a space between date and time, optional fraction);
// without a zone it is the device's local time, with "Z" or an offset that instant.
std::optional<QDateTime> _t(Nilai v);
// List of texts: strings as they are, other elements by their text form; at most `maks`.
QStringList _daftar(Nilai v, qsizetype maks);

// Bounds of what is read from outside.
inline constexpr qsizetype kMaksProyek = 2000;    // projects in the settings
inline constexpr qsizetype kMaksOrang = 1000;     // recipients of one level of a project
inline constexpr qsizetype kMaksAngka = 32;       // elements of "tunda", "hari", "ringkasan"
inline constexpr qsizetype kMaksLaporan = 5000;   // report lines of one level
inline constexpr qsizetype kMaksUji = 500;        // test alarms
inline constexpr qsizetype kMaksPengguna = 20000; // test addressees
inline constexpr qsizetype kMaksStaff = 20000;    // staff of a weekly summary
inline constexpr qsizetype kMaksHari = 62;        // days of a summary or of one member
inline constexpr qsizetype kMaksAlasan = 100;     // reasons of one day
// A snooze length offered is 1 to 240 minutes; others are dropped when read.
inline constexpr int kTundaMin = 1;
inline constexpr int kTundaMaks = 240;
// Counts (snoozes, tasks, acknowledgements) are held to 0 … kMaksHitung.
inline constexpr int kMaksHitung = 1'000'000;
} // namespace alarm

enum class LevelAlarm { staff, pimpro, am };
namespace level_alarm {
const std::array<LevelAlarm, 3> &semua();
QString nama(LevelAlarm l); // the wire name: "staff", "pimpro", "am"
QString label(LevelAlarm l);
QString keterangan(LevelAlarm l);
} // namespace level_alarm

enum class DivisiAlarm { kasir, kpr, legal, teknik };
namespace divisi_alarm {
const std::array<DivisiAlarm, 4> &semua();
QString nama(DivisiAlarm d); // the wire name
QString label(DivisiAlarm d);
QStringList kataKunci(DivisiAlarm d);
// The member whose wire name equals the text exactly (case matters), or none.
std::optional<DivisiAlarm> dari(const QString &teks);
// Whether the job title, upper-cased, contains one of the division's keywords.
bool cocok(DivisiAlarm d, const QString &jabatan);
} // namespace divisi_alarm

enum class JenisUji { staff, tundaHabis, pimpro, am, ringkasan };
namespace jenis_uji {
const std::array<JenisUji, 5> &semua();
QString kode(JenisUji j);
QString label(JenisUji j);
// The member whose code equals the text exactly, or none.
std::optional<JenisUji> dari(const QString &teks);
} // namespace jenis_uji

// One recipient of a level in a project.
struct OrangAlarm {
    QString id;
    QString nama;
    std::optional<DivisiAlarm> divisi;

    static OrangAlarm fromJson(const boost::json::object &o);
    // {"id", "nama"} and "divisi" only when a division is set.
    boost::json::object toJson() const;
    bool operator==(const OrangAlarm &) const = default;
};

// Who receives each level in one project.
struct ProyekAlarm {
    QString id;
    std::array<QList<OrangAlarm>, 3> penerima; // by LevelAlarm

    const QList<OrangAlarm> &orang(LevelAlarm l) const { return penerima[std::size_t(l)]; }
    bool operator==(const ProyekAlarm &) const = default;
};

// The company-wide alarm settings (one document per company, the same on every device).
struct KonfigAlarm {
    QString mulai = QStringLiteral("13:00");   // start of each day's staff-alarm window
    QString selesai = QStringLiteral("17:00"); // end of work; the staff window closes at it
    QString batasAm = QStringLiteral("16:30"); // time of the Area Manager report
    QList<int> tunda{15, 30, 60};              // snooze lengths offered, minutes
    int maksTunda = 3;                         // snoozes allowed per user and day
    QList<int> hari{1, 2, 3, 4, 5, 6};         // alarm days, ISO weekdays
    QList<int> ringkasan{6};                   // weekly-summary days
    QString jamRingkasan = QStringLiteral("11:00");
    QList<ProyekAlarm> proyek; // in the settings' order
    QString diubah;            // stamp of the last change (server's; never written)
    QString oleh;              // who made it (server's; never written)

    // A project entry whose level is present but not a list is skipped (the rest reads).
    static KonfigAlarm fromJson(const boost::json::object &o);
    boost::json::object toJson() const;

    struct Ubah {
        std::optional<QString> mulai, selesai, batasAm;
        std::optional<QList<int>> tunda;
        std::optional<int> maksTunda;
        std::optional<QList<int>> hari, ringkasan;
        std::optional<QString> jamRingkasan;
        std::optional<QList<ProyekAlarm>> proyek;
    };
    // A copy with the given fields replaced; diubah and oleh carried over.
    KonfigAlarm salin(const Ubah &u) const;

    // "h:mm" or "hh:mm" at the start of the trimmed text (the rest ignored) as that time on
    // `hari`, local time; hours and minutes beyond the day carry over ("24:30" is half past
    // midnight of the next day). None for anything else.
    static std::optional<QDateTime> jamPada(const QString &teks, const QDate &hari);
    // The weekday is an alarm day and not a summary day.
    bool hariKerja(const QDate &hari) const;
    bool hariRingkasan(const QDate &hari) const;
    // A summary day, and now is at or after its summary time.
    bool waktuRingkasan(const QDateTime &sekarang) const;

    bool operator==(const KonfigAlarm &) const = default;
};

// One staff member in a supervisor's report.
struct LaporanStaff {
    QString kunci;
    QString id;
    QString nama;
    QString proyek;
    std::optional<DivisiAlarm> divisi;
    int selesai = 0;
    int total = 0;
    int tunda = 0;
    int oke = 0;
    int okeGagal = 0;
    bool buka = false;
    bool baru = false;

    static LaporanStaff fromJson(const boost::json::object &o);
    // The state line: "Belum membuka aplikasi hari ini", or the parts that apply joined by " · ".
    QString keadaan() const;
};

// One test alarm.
struct UjiAlarm {
    QString id;
    QString kepada;
    QString nama;
    QString oleh;
    JenisUji jenis = JenisUji::staff;
    std::optional<QDateTime> waktu;
    std::optional<QDateTime> sampai;
    std::optional<QDateTime> tampil;
    QString cara; // "aplikasi" or "notifikasi"

    // None when "jenis" is not one of the codes or the id is empty.
    static std::optional<UjiAlarm> fromJson(const boost::json::object &o);
    // Not yet shown and still within its time.
    bool menunggu(const QDateTime &sekarang) const;
};

// The readable test alarms of a JSON value: the object elements of an array that read.
QList<UjiAlarm> ujiDari(const boost::json::value *v);

// The signed-in user's alarm status (the answer of the status read and of every action).
struct StatusAlarmTim {
    KonfigAlarm konfigurasi;
    std::array<QStringList, 3> level; // project ids per LevelAlarm
    boost::json::object hariIni;      // today's state as received
    QList<LaporanStaff> laporanPimpro;
    QList<LaporanStaff> laporanAm;
    QList<UjiAlarm> uji;

    // DataTidakValid when a level of "saya" or a report is present but not a list.
    static StatusAlarmTim fromJson(const boost::json::object &o);

    bool punya(LevelAlarm l) const { return !level[std::size_t(l)].isEmpty(); }
    // Receives any level.
    bool punyaApa() const;

    int tunda() const; // snoozes used today
    bool tundaHabis() const;
    int sisaTunda() const;
    std::optional<QDateTime> tundaSampai() const;
    bool tundaAktif(const QDateTime &sekarang) const;
    std::optional<QDateTime> okeSampai() const;
    bool okeAktif(const QDateTime &sekarang) const;
    std::optional<QDateTime> okeGagalWaktu() const;
    QString tidakAda() const;

    // Receives the staff level, today is a work day and mulai <= now < selesai.
    bool jendelaStaff(const QDateTime &sekarang) const;
    // The window is open now and still five minutes on.
    bool bolehAlarmStaff(const QDateTime &sekarang) const;
    // A work day and before selesai.
    bool jamKerja(const QDateTime &sekarang) const;
    // selesai on now's date when it is a work day.
    std::optional<QDateTime> jamPulang(const QDateTime &sekarang) const;
};

// A user offered as a test addressee.
struct PenggunaUji {
    QString id;
    QString nama;
    QString jabatan;
    std::optional<QDateTime> terakhir;
    bool online = false;

    static PenggunaUji fromJson(const boost::json::object &o);
};

// The answer of the test-data read.
struct DataUji {
    QList<PenggunaUji> pengguna; // those with an id, in order
    QList<UjiAlarm> uji;

    static DataUji fromJson(const boost::json::object &o);
};

// One staff member's day in the weekly summary.
struct CatatanHari {
    bool buka = false;
    int selesai = 0;
    int total = 0;
    bool beres = false;
    int tunda = 0;
    QString tidakAda;
    int tindakLanjut = 0;
    int oke = 0;
    int okeGagal = 0;
    QList<std::pair<QString, int>> alasan; // reasons with their counts (at least 1), in order

    static CatatanHari fromJson(const boost::json::object &o);
};

struct RingkasanMinggu;

// One staff member's week.
struct RingkasanStaff {
    QString id;
    QString nama;
    std::optional<DivisiAlarm> divisi;
    QStringList proyek;
    bool saya = false;
    QList<std::pair<QString, CatatanHari>> hari; // by date text, in order

    // DataTidakValid when "proyek" is present but not a list.
    static RingkasanStaff fromJson(const boost::json::object &o);

    // The member's day under the date text, or an empty day.
    CatatanHari pada(const QString &tanggal) const;
    // The member's days on the week's alarm days, in order (an empty day where none).
    QList<CatatanHari> diHariKerja(const RingkasanMinggu &minggu) const;
    int tercapai(const RingkasanMinggu &minggu) const;
    qint64 tunda(const RingkasanMinggu &minggu) const;
    qint64 okeGagal(const RingkasanMinggu &minggu) const;
    int tidakAda(const RingkasanMinggu &minggu) const;
    qint64 tindakLanjut() const;
    // The reasons of all days added up, highest count first (ties in first-met order).
    QList<std::pair<QString, qint64>> alasan() const;
};

// The weekly summary.
struct RingkasanMinggu {
    QDateTime dari;
    QDateTime sampai;
    QList<std::pair<QString, bool>> tanggal; // date text, alarm day
    QList<RingkasanStaff> staff;

    // `sekarang` stands for a missing "dari" or "sampai". DataTidakValid when "staff" or a
    // member's "proyek" is present but not a list.
    static RingkasanMinggu fromJson(const boost::json::object &o, const QDateTime &sekarang);

    int hariKerja() const;
    QList<RingkasanStaff> tim() const;
    std::optional<RingkasanStaff> saya() const;
};

// The answer of a staff alarm window: acknowledged, snoozed for `menit` minutes, or "no work
// today" (already recorded by the window). A window that closed itself gives none.
// Compared (also for ordering) so that the result can travel in a signal.
struct HasilAlarmOke {
    auto operator<=>(const HasilAlarmOke &) const = default;
};
struct HasilAlarmTunda {
    int menit = 0;
    auto operator<=>(const HasilAlarmTunda &) const = default;
};
struct HasilAlarmTidakAda {
    auto operator<=>(const HasilAlarmTidakAda &) const = default;
};
using HasilAlarm = std::variant<HasilAlarmOke, HasilAlarmTunda, HasilAlarmTidakAda>;

} // namespace lotwise
