#pragma once

// The rules of the alarm settings page, apart from its widgets: what the page loads (the
// company's alarm settings, the projects, the employees with their job titles and the project
// teams), every edit of the working copy (times, snooze lengths, limits, days, the recipients of
// a project), the check before a save and the save itself, the people picker's list and the
// texts of the test-alarm section.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/alarm_tim.h"
#include "models/baris.h"
#include "models/master.h"
#include "models/tim_proyek.h"
#include "services/auth_service.h"

namespace lotwise {

class KaveraApi;

// ---------------------------------------------------------------------------------------------
// The load

struct DataPengaturanAlarm {
    KonfigAlarm konfig;
    QList<Proyek> proyek;            // the projects of the recipients panel, in the order received
    QList<OrangAlarm> karyawan;      // every employee with an id and a name, by name (lower case)
    QHash<QString, QString> jabatan; // employee id → job title
    std::optional<TimProyek> tim;    // none when the project-team list could not be read
};

namespace pengaturan_alarm {

// The employees offered by the pickers and the job titles of every row (also the rows that are
// not offered): id = kry_id as text, name = kry_nm trimmed; a row without either is not offered.
// The title is jab_nm, or kry_jbt when jab_nm is empty, with every "None" taken out; a later row
// of the same id replaces the title of an earlier one.
std::pair<QList<OrangAlarm>, QHash<QString, QString>> bacaKaryawan(const QList<Baris> &baris);

inline const QString kGagalMuat = QStringLiteral("Pengaturan alarm tidak bisa dimuat dari server.");

// The four reads at once: the alarm status (its settings), the account's projects, the employees
// and the project teams. The team list's failure gives none; any other failure ends the load with
// its ApiException (kGagalMuat when the companion server gave no status and none was known).
QCoro::Task<DataPengaturanAlarm> muat(UserSession session, std::shared_ptr<KaveraApi> api);

// ---------------------------------------------------------------------------------------------
// Editing the schedule

// "15 menit", "1 jam", "90 menit", "2 jam".
QString labelTunda(int menit);
inline constexpr int kMaksPilihanTunda = 6;
inline constexpr int kMaksTundaMin = 1;
inline constexpr int kMaksTundaMaks = 10;
// The snooze length typed in the dialog: a whole number from 1 to 240, else none.
std::optional<int> bacaMenitTunda(const QString &teks);
// The list with `menit` added and sorted; unchanged when it holds it already or is full.
QList<int> tambahTunda(const QList<int> &tunda, int menit);
// The list without the first `menit`; the last choice stays.
QList<int> hapusTunda(const QList<int> &tunda, int menit);
// The day list with `hari` (1 … 7) in or out, ascending.
QList<int> aturHari(const QList<int> &hari, int hariIso, bool pilih);
// Where the time picker starts for a stored time: the hour before the first ":" (13 when it is
// not a whole number), the minute after the last ":" (0 when it is not one), kept on the clock.
std::pair<int, int> awalJam(const QString &teks);
// "hh:mm".
QString tulisJam(int jam, int menit);
// The minutes of the day of "h:m" (exactly two whole-number parts), else none.
std::optional<int> menitHari(const QString &teks);
// The refusal of a save whose Area Manager time is not strictly between the start and the end,
// or none (also when one of the three times does not read).
std::optional<QString> cekBatasAm(const KonfigAlarm &k);

// ---------------------------------------------------------------------------------------------
// Recipients

// The levels of a project in the settings, or none.
const ProyekAlarm *proyekDi(const KonfigAlarm &k, const QString &proyekId);
// One row of a project card: a division, the staff without one ("Staff lain"), Pimpro or Area
// Manager, with its people in list order.
struct BarisPenerima {
    enum class Jenis { divisi, staffLain, pimpro, am };
    Jenis jenis = Jenis::divisi;
    std::optional<DivisiAlarm> divisi;
    QString label;
    QList<OrangAlarm> orang;
};
// The rows of the project's card in order: the four divisions, "Staff lain" only while some
// staff has no division, "Pimpro" and "Area Manager".
QList<BarisPenerima> barisProyek(const KonfigAlarm &k, const QString &proyekId);
// The settings with the project's level set to `orang`; a project without an entry gets one
// with all three levels. Other projects stay as they are.
KonfigAlarm ganti(const KonfigAlarm &k, const QString &proyekId, LevelAlarm level, const QList<OrangAlarm> &orang);
// The settings with the people of a division row (none: "Staff lain") being exactly `orang`:
// they leave any other division of the project and carry the row's division.
KonfigAlarm gantiDivisi(const KonfigAlarm &k, const QString &proyekId, std::optional<DivisiAlarm> divisi,
                        const QList<OrangAlarm> &orang);
// The list without the first person of that id.
QList<OrangAlarm> tanpa(const QList<OrangAlarm> &orang, const QString &id);

// ---------------------------------------------------------------------------------------------
// Saving

struct HasilSimpan {
    enum class Jenis { tersimpan, ditolak, basi };
    Jenis jenis = Jenis::ditolak;
    // ditolak: the client's error text; basi: the text that asks to load again.
    QString pesan;
    // tersimpan: the settings as the server now has them (the refreshed status's, else the copy
    // sent).
    std::optional<KonfigAlarm> konfig;
};

inline const QString kTersimpan = QStringLiteral("Pengaturan alarm tersimpan untuk semua perangkat.");
// The text of a save refused because the settings changed since the copy was loaded.
QString pesanBasi(const QString &oleh);

// Reads the status again first: when its settings' change stamp is no longer the copy's, another
// device saved meanwhile and nothing is sent (basi), unless the server's settings are this very
// copy (an earlier save of it whose answer was lost): that is a save. Else the copy goes to
// AlarmTim::simpanKonfig.
QCoro::Task<HasilSimpan> simpan(UserSession session, KonfigAlarm salinan);

} // namespace pengaturan_alarm

// ---------------------------------------------------------------------------------------------
// The people picker's list

// What the picker lists, for a search and the switch "Tampilkan semua karyawan". The search keys
// (name, one blank, subtitle, in lower case) and the match of every person are worked out once,
// so that a keystroke only compares texts.
class DaftarPilihOrang {
public:
    struct Masukan {
        QList<OrangAlarm> kandidat;
        QHash<QString, QString> jabatan;            // subtitle by id
        std::function<bool(const QString &)> cocok; // none: nobody matches
        QList<OrangAlarm> terpilih;
        std::optional<QSet<QString>> tim;
    };
    struct Entri {
        OrangAlarm orang;
        QString sub;
        QString kunci; // the folded search key
        bool cocok = false;
        bool bebasTim = false; // shown while the switch is off (in the team or chosen before)
    };

    explicit DaftarPilihOrang(Masukan m);

    const QList<Entri> &entri() const { return _entri; }
    // The team used by the filter (none without a team or with an empty one).
    const std::optional<QSet<QString>> &tim() const { return _tim; }
    // The entries to show, as indices into entri(): the chosen-before people missing from the
    // candidates, then the candidates (only the team and those chosen before unless `semua`),
    // those fitting the search, the matching ones first.
    QList<int> saring(const QString &cari, bool semua) const;

    bool dipilih(const QString &id) const { return _pilih.contains(id); }
    void setDipilih(const QString &id, bool pilih);
    int jumlahDipilih() const { return int(_pilih.size()); }
    // "Pakai": the chosen before (their own fields, their places) then the newly ticked in the
    // candidates' order, each id once.
    QList<OrangAlarm> hasil() const;

private:
    Masukan _m;
    QList<Entri> _entri;
    std::optional<QSet<QString>> _tim;
    QSet<QString> _pilih;
};

// ---------------------------------------------------------------------------------------------
// The test-alarm section

namespace uji_alarm {

// The message after a send of `jenis` to `n` people of whom `m` were online.
QString pesanKirim(JenisUji jenis, int n, int m);
// The ids of the users online now.
QSet<QString> online(const DataUji &data);

struct StatusUji {
    enum class Warna { peringatan, redup, sukses };
    QString teks;
    Warna warna = Warna::redup;
    QString ikon;
};
StatusUji status(const UjiAlarm &u, const QDateTime &sekarang, const QSet<QString> &online);
// The recipient's name (the id when the name is empty), title-cased.
QString namaPenerima(const UjiAlarm &u);
// "<kind> · dikirim hh:mm · oleh <Sender>", the parts present.
QString keterangan(const UjiAlarm &u);
// The picker subtitle of an application user: the job title (their own, else the back office's),
// then "online sekarang" or "terakhir aktif <day month> <hh:mm>".
QString keteranganPengguna(const PenggunaUji &p, const QHash<QString, QString> &jabatan);
inline constexpr int kMaksRiwayat = 30;

inline const QString kTakTerhubung = QStringLiteral("Tidak dapat terhubung ke server.");
// After a send whose answer never came: the recipients for whom the refreshed history holds a
// test of that kind that was not there before the send (`sebelum`: the test ids known then).
QSet<QString> sudahTerkirim(const DataUji &baru, const QSet<QString> &sebelum, JenisUji jenis,
                            const QStringList &kepada);

} // namespace uji_alarm

} // namespace lotwise
