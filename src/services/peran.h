#pragma once

#include <QColor>
#include <QList>
#include <QProperty>
#include <QString>
#include <QStringView>

#include <QCoroTask>

#include <optional>

#include "models/master.h"
#include "services/auth_service.h"

namespace lotwise {

struct AturPeran;

// The pages of the application, in declaration order. The member name is the page's key, a
// stored format (role menus list pages by it) and the default guide id of a content page.
enum class Hal {
    beranda,
    booking,
    bookingFee,
    kontrak,
    kpr,
    atur,
    log,
    alarm,
    reminderWa,
    bayar,
    titipan,
    pembatalan,
    kwitansiLain,
    rekapHarian,
    legal,
    laporan,
    mikro,
    rekap,
    teknik,
    unit,
    proyek,
    konsumen,
    marketing,
    karyawan,
    jabatan,
    pejabat,
    supplier,
    pekerjaan,
    rab,
    akun,
    subAkun,
    cashflow,
    pajak,
    kategori,
    tipeUnit,
    formatKwt,
    masterData,
    penjualan,
};

// The three menu groups, in this order.
enum class GrupNav { penjualan, laporan, master };

// The roles of the office staff, in role order.
enum class Peran { kasir, admKpr, admPenjualan, legal, marketing, manajer, lengkap, umum };

namespace hal {

const QList<Hal> &semua();  // all 38 pages, in declaration order
const QList<Hal> &urutan(); // the fixed page order: 33 pages, from beranda and penjualan to formatKwt
const QList<Hal> &admin();  // the pages offered to IT users only: atur, log, alarm, reminderWa

QString kunci(Hal h); // "bookingFee"
std::optional<Hal> dariKunci(QStringView kunci);
QString label(Hal h);    // "Booking Fee"
QString subjudul(Hal h); // "Terima tanda jadi konsumen"
QString ikon(Hal h);     // ligature name in the Material Icons font: "payments"

// The given pages in the fixed order, each once; pages outside that order are dropped.
QList<Hal> urutkan(const QList<Hal> &halaman);

} // namespace hal

namespace grup {

const QList<GrupNav> &semua(); // penjualan, laporan, master
QString kunci(GrupNav g);
QString label(GrupNav g);             // "Penjualan", "Laporan", "Master Data"
QString ikon(GrupNav g);              // ligature name, as hal::ikon
const QList<Hal> &halaman(GrupNav g); // the group's pages, in their order
// The group of a page: master for masterData; else the first group that lists the page;
// nothing for a page of no group (beranda, kpr, legal, teknik and the admin pages).
std::optional<GrupNav> dari(Hal h);

} // namespace grup

namespace peran {

const QList<Peran> &daftar(); // the eight roles, in role order
QString kunci(Peran p);       // the member name: "admKpr"
std::optional<Peran> dariKunci(QStringView kunci);
QString ikon(Peran p); // ligature name, as hal::ikon

// The role's settings in the active role settings (PengaturanPeranStore::aktif), falling back
// to its built-in settings; read anew on every call. atur() needs services/pengaturan_peran.h.
AturPeran atur(Peran p);
QString label(Peran p);
QString ruang(Peran p);
bool bolehInput(Peran p);
QColor warna(Peran p);

// The user's roles under the active role settings: the role of the job title first, then the
// employee's extra roles (see PengaturanPeran::semuaPeran).
QList<Peran> semua(const std::optional<QString> &jabatan, const QString &idKaryawan, const QString &role);
// The union of the roles' menus, in the fixed page order, each page once.
QList<Hal> navigasiGabungan(const QList<Peran> &daftarPeran);

// The IT gate: the job title in normal form is exactly "IT". It decides only what is offered;
// the servers decide what is allowed.
bool bolehAturPeran(const std::optional<QString> &jabatan);

} // namespace peran

// What this run knows of each signed-in account: its job title and the projects it may open,
// keyed by company code and employee id. A process-wide memo with no instances; UI thread only.
class InfoAkun {
public:
    InfoAkun() = delete;

    // "<company>|<employee id>".
    static QString kunciAkun(const UserSession &session);

    // The projects the user may open. Callers for the same account share one request, pending or
    // completed; a failed request is forgotten at once, and its callers get its ApiException.
    static QCoro::Task<QList<Proyek>> akses(UserSession session);
    // The job title (may be empty). One request per account and run: the server's title, else the
    // one remembered in the preferences from an earlier run. Never fails.
    static QCoro::Task<QString> jabatan(UserSession session);
    // The job title once jabatan() has completed in this run, else "".
    static QString jabatanTersimpan(const UserSession &session);

    // The user's roles, menu pages and sales-entry right for the given job title.
    static QList<Peran> semuaPeran(const UserSession &session, const QString &jabatan);
    static QList<Hal> navigasi(const UserSession &session, const QString &jabatan);
    static bool bolehInput(const UserSession &session, const QString &jabatan);
    // The pages every view lists for the user: navigasi(), penjualan when the user may enter
    // sales, in the fixed order. Never an admin page or masterData.
    static QList<Hal> menu(const UserSession &session, const QString &jabatan);
    // The admin pages to offer (atur, log, alarm, reminderWa), or none: only once the job title
    // has been fetched in this run and passes the IT gate.
    static QList<Hal> halAdmin(const UserSession &session);

    // Forgets the account's project list after a project was added, changed or deleted, so the
    // next akses() asks again, and raises revisiAkses.
    static void lupakanAkses(const UserSession &session);
    // Raised each time an account's project list is forgotten (lupakanAkses): whoever shows the
    // list reads it again.
    static QProperty<int> revisiAkses;

    // Forgets everything of this run (the remembered job titles in the preferences stay).
    static void bersihkan();
};

} // namespace lotwise
