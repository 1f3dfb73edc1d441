#pragma once

// The rules of the activity-log page, without widgets: the ranges of days, the user and search
// filter, and everything one draw derives from the loaded entries (the matched and shown
// entries, the category counts, the four tiles, the project groups and their grid order, the
// entries in view, the day sections of the open project), the user picker's items, the filter
// lines and the record handed to the report.
//
// Each loaded entry is prepared once per load (its lower-cased search text, category, project
// key, display name and local day); a keystroke filters the prepared list.
//
//   SaringLog log;
//   log.muat(entri, proyekAkun);                      // once per completed read
//   const HasilSaring h = log.saring({pengguna, cari, kategori, proyekBuka}, urut);
//   h.ubin.total, h.jumlahKategori(KategoriLog::input), h.urutanGrid, h.bagian ...

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "models/master.h"
#include "services/auth_service.h"
#include "services/log_aktivitas.h"
#include "services/log_aktivitas_pdf.h"
#include "services/log_katalog.h"
#include "utils/urut.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Ranges

// The range chips, in their order; the range runs from today less hariDari days to today less
// hariSampai days.
enum class RentangLog { hariIni, kemarin, tujuh, tigaPuluh };

const QList<RentangLog> &daftarRentangLog();
// "Hari ini", "Kemarin", "7 hari", "30 hari".
QString labelRentang(RentangLog r);
int hariDari(RentangLog r);
int hariSampai(RentangLog r);

struct HariRentang {
    QDate dari;
    QDate sampai;
    friend bool operator==(const HariRentang &, const HariRentang &) = default;
};
// The first and last day of the range when today is `hariIni`.
HariRentang hariRentang(RentangLog r, const QDate &hariIni);
// The range as text: "05/03/2024 (kemarin)", or "28/02/2024 – 05/03/2024 (7 hari)".
QString teksPeriodeLog(RentangLog r, const QDate &hariIni);

// ---------------------------------------------------------------------------------------------
// Prepared entries

// One loaded entry with what every draw needs of it, made once per load.
struct EntriSiap {
    EntriLog entri;
    QString cari;       // teksCari (lower case)
    InfoAksi info;      // label, icon and category of the action
    QString proyek;     // project key (proyekLog)
    QString nama;       // display name (namaEntri)
    QString kunci;      // who it counts as (kunciPengguna)
    int nomorKunci = 0; // the same as a number of the load (0, 1, 2 … by first appearance)
    QDate hari;         // the local day of its time; invalid without a time
};

// The search words of a search text: lower-cased, split at runs of white space, empty words
// dropped.
QStringList kataCariLog(const QString &cari);

// The user and search filter: with a user, the entry's `user` equals it exactly; and every word
// occurs in the entry's search text (in any order; no words match everything).
bool cocokLog(const EntriSiap &e, const QString &pengguna, const QStringList &kata);

// One item of the user picker: the user name (the value) and the display name shown.
struct PilihanPengguna {
    QString user;
    QString nama;
    friend bool operator==(const PilihanPengguna &, const PilihanPengguna &) = default;
};

// The sort value of an entry in a column of the day sections: 0 the time, 1 the display name,
// 2 the action's label, 3 the version in natural order (upper case; absent when empty).
NilaiUrut nilaiKolomLog(const EntriSiap &e, int kolom);

// ---------------------------------------------------------------------------------------------
// One draw

struct SaringanLog {
    QString pengguna; // "" for all users
    QString cari;     // trimmed search text
    KategoriLog kategori = KategoriLog::semua;
    std::optional<QString> proyek; // the open project's key; none shows the grid
};

struct GrupProyek {
    QString kunci;     // project id, or "" for entries without a project
    QList<int> indeks; // the shown entries of the group (indexes into the prepared list), log order
    int input = 0;
    int tindakLanjut = 0;
    QStringList orang;   // display names of the first six distinct users, in order of first appearance
    int jumlahOrang = 0; // distinct users of the group
};

struct BagianHari {
    QDate hari;        // invalid for the section of entries without a time
    QString judul;     // the long date, or "Tanpa tanggal"
    QList<int> indeks; // in the order of the sort
};

struct UbinLog {
    int total = 0;    // matched entries
    int pengguna = 0; // distinct users among them
    int tindakLanjut = 0;
    int input = 0;
};

struct HasilSaring {
    QList<int> cocok;              // after the user and search filter
    QList<int> tampil;             // after the category as well
    std::array<int, 7> kategori{}; // per KategoriLog: semua = cocok.size(), else its matched ones
    UbinLog ubin;
    QList<GrupProyek> grup;      // in order of first appearance
    QList<int> urutanGrid;       // indexes into grup in the order of the cards
    QList<int> tampilLog;        // the entries in view (the export's source)
    std::optional<int> grupBuka; // the open project's group, when it has shown entries
    QList<BagianHari> bagian;    // the day sections of the open project

    int jumlahKategori(KategoriLog k) const { return kategori.at(std::size_t(k)); }
};

// The card order: the no-project group last, the others by their number of shown entries, most
// first; equal numbers keep the order of first appearance.
QList<int> urutanGridProyek(const QList<GrupProyek> &grup);

// Adjacent runs of one local day ("Tanpa tanggal" for entries without a time), each ordered by
// `urut` with nilaiKolomLog.
QList<BagianHari> bagianHariLog(const QList<EntriSiap> &entri, const QList<int> &indeks, const UrutTabel &urut);

// The loaded entries of the page, prepared.
class SaringLog {
public:
    // A completed read: prepares every entry once.
    void muat(const QList<EntriLog> &entri, const QList<Proyek> &proyek);
    // The project list arrived: only the project keys are made again.
    void setProyek(const QList<Proyek> &proyek);
    void kosongkan();

    const QList<EntriSiap> &entri() const { return _entri; }
    const QList<Proyek> &proyek() const { return _proyek; }
    bool adaEntri() const { return !_entri.isEmpty(); }

    // One draw's derived values.
    HasilSaring saring(const SaringanLog &s, const UrutTabel &urut) const;
    // The entries of a list of indexes.
    QList<EntriLog> ambil(const QList<int> &indeks) const;

    // The user picker's items: one per distinct non-empty `user` among all loaded entries, with
    // the display name of that user's last entry, ordered by display name (character codes).
    // A chosen user who has no entry here keeps an item (named `namaPilihan`, else the user name),
    // so that the choice stays visible.
    QList<PilihanPengguna> pilihanPengguna(const QString &dipilih = {}, const QString &namaPilihan = {}) const;

    // The display name of a project key (Umum, the listed name, "Proyek <key>"; title case).
    QString namaProyek(const QString &kunci) const { return namaProyekLog(kunci, _proyek); }

private:
    QList<EntriSiap> _entri;
    QList<Proyek> _proyek;
    // Made once per load: each user key's name (its last entry's), and the picker's items.
    QHash<QString, QString> _namaTerakhir;
    QList<PilihanPengguna> _pilihan;
    QSet<QString> _user;
    int _jumlahKunci = 0;
};

// ---------------------------------------------------------------------------------------------
// The report

// The filter lines of the report, in order: the project, the user (the title-cased name of the
// first exported entry of that user, else the user name), the category, the search words.
QStringList barisSaringanLog(const SaringanLog &s, const QString &namaProyekBuka, const QList<EntriLog> &diekspor);
// "<company name> · <code>", or the code alone.
QString perusahaanLog(const UserSession &session);
// The employee's name, else the user name, trimmed; the untrimmed user name when both trim to nothing.
QString dicetakOlehLog(const UserSession &session);
// "Laporan Aktivitas Semua Proyek 2024-03-05.pdf", or with the open project's name.
QString namaBerkasLog(const std::optional<QString> &namaProyekBuka, const QDate &hariIni);
// The question of the export dialog.
QString tanyaEksporLog(qsizetype jumlah, const QString &periode, const std::optional<QString> &namaProyekBuka);

struct IsiLaporanLog {
    QList<EntriLog> entri;
    QList<Proyek> proyek;
    UserSession session;
    SaringanLog saringan;
    QString periode;
    std::optional<QString> namaProyekBuka;
    QDateTime sekarang;
    bool rincian = false;
};
// The record handed to the report builder.
LaporanLog laporanLog(IsiLaporanLog isi);

} // namespace lotwise
