#pragma once

#include <QColor>
#include <QList>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>
#include <utility>

#include "models/format_kwt.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/peran.h"

namespace lotwise {

// One task of a role's card on the home screen.
struct AturTugas {
    QString kunci;         // the task's fixed key
    QString kalimatBawaan; // the built-in sentence
    bool aktif = true;     // the task is shown
    QString judul;         // the chosen sentence; empty: the built-in one

    // The sentence to show.
    QString kalimat() const { return judul.isEmpty() ? kalimatBawaan : judul; }
    AturTugas ubah(std::optional<bool> aktifBaru, std::optional<QString> judulBaru = std::nullopt) const;

    bool operator==(const AturTugas &) const = default;
};

// The settings of one role.
struct AturPeran {
    Peran peran = Peran::umum;
    QString label;           // the role's name on screen
    QString ruang;           // the line under the greeting on the home screen
    QString judulTugas;      // the title of the role's task card
    QColor warna;            // always fully opaque
    QStringList jabatan;     // job titles of this role, upper case, in order
    QList<Hal> menu;         // pages of the role's menu, always pages of PengaturanPeran::semuaMenu()
    bool bolehInput = false; // the role may enter sales
    QList<AturTugas> tugas;  // the built-in tasks of the role, in their order

    // The members to change; the role itself never changes. A colour is made opaque, job titles
    // are trimmed and upper-cased (empty ones dropped), a menu keeps only menu pages, once each.
    struct Ubah {
        std::optional<QString> label{};
        std::optional<QString> ruang{};
        std::optional<QString> judulTugas{};
        std::optional<QColor> warna{};
        std::optional<QStringList> jabatan{};
        std::optional<QList<Hal>> menu{};
        std::optional<bool> bolehInput{};
        std::optional<QList<AturTugas>> tugas{};
    };
    AturPeran ubah(const Ubah &u) const;

    // The built-in settings of a role.
    static const AturPeran &bawaan(Peran p);

    // The role object of the document: "label", "ruang", "judul_tugas", "warna", "jabatan",
    // "menu", "menu_dikenal", "menu_bawaan", "boleh_input", "tugas", in this order.
    boost::json::object toJson() const;
    // A role object read over the role's built-in settings `dasar`; never fails.
    static AturPeran dariJson(const AturPeran &dasar, const boost::json::object &o);

    // "RRGGBB" in upper case; and the reading of a stored colour (nothing when it does not read).
    static QString teksWarna(const QColor &c);
    static std::optional<QColor> bacaWarna(const boost::json::value *v);

    bool operator==(const AturPeran &) const = default;

private:
    // The menu of a role object whose "menu" is a list, over the built-in settings `dasar`.
    static QList<Hal> _menuDari(const AturPeran &dasar, const boost::json::object &o);
};

// The extra roles of one employee.
struct PeranTambahan {
    QString id;         // the employee id (kry_id)
    QString nama;       // the employee's name when it was set
    QString jabatan;    // the employee's job title when it was set (normal form)
    QList<Peran> peran; // never holds Peran::umum

    // {"nama", "jabatan", "peran": [role names]}.
    boost::json::object toJson() const;
    // The entry under employee id `id`. Unknown role names and "umum" are skipped (the result may
    // then hold no role). Throws std::invalid_argument when "peran" is neither a list nor null.
    static PeranTambahan dariJson(const QString &id, const boost::json::object &o);

    bool operator==(const PeranTambahan &) const = default;
};

// The normal form of a job title: trimmed, upper case, every "." removed, each run of white
// space made one blank (no second trim). No title reads as "".
QString normalJabatan(const std::optional<QString> &jabatan);

// The company's role settings. A value: every change makes a new document (Qt's containers
// share the members that stay the same).
struct PengaturanPeran {
    QList<AturPeran> peran;                       // one entry per role, in role order
    QList<PeranTambahan> tambahan;                // in insertion order, ids unique
    QList<std::pair<QString, AturKwt>> formatKwt; // project id to setting, in insertion order
    QString diubah; // the server's change stamp of the saved document; "" for the built-in settings
    QString oleh;   // who saved it, as the server gives it

    // The built-in settings: the eight built-in roles, nothing else. Built once.
    static const PengaturanPeran &bawaan();
    // The 32 pages a role's menu may hold, in their order.
    static const QList<Hal> &semuaMenu();

    // The settings of a role: its entry, else its built-in settings.
    AturPeran untuk(Peran p) const;
    // The extra roles of an employee, when the document has an entry for them.
    std::optional<PeranTambahan> tambahanUntuk(const QString &idKaryawan) const;
    // The receipt-number setting of a project, when one is stored.
    std::optional<AturKwt> kwtUntuk(const QString &idProyek) const;

    // The first role of a job title: the configured job-title lists (in normal form) first,
    // then the built-in word rules, then `role` (the sign-in role name) "administrator", else umum.
    Peran peranDari(const std::optional<QString> &jabatan, const QString &role = {}) const;
    // Every role of an employee, the role of the job title first, then the employee's extra roles
    // without repeats; umum dropped when there are others, kasir when lengkap is present.
    QList<Peran> semuaPeran(const std::optional<QString> &jabatan, const QString &idKaryawan,
                            const QString &role) const;

    // {"versi": 1, "peran", "tambahan", "format_kwt"}; "diubah" and "oleh" are the server's.
    boost::json::object toJson() const;
    // Throws std::invalid_argument when an extra-role entry's "peran" is neither a list nor null;
    // every other wrong or missing member reads as its default.
    static PengaturanPeran dariJson(const boost::json::object &o);

    // Copies with one change. A replaced entry of tambahan or formatKwt moves to the end.
    PengaturanPeran ganti(const AturPeran &atur) const;
    PengaturanPeran aturTambahan(const PeranTambahan &entri) const; // no role left: the entry goes
    PengaturanPeran aturKwt(const QString &idProyek, const std::optional<AturKwt> &setelan) const;

    // The same settings, stamp and author (a named test, so that every replacement of the active
    // value is announced).
    bool sama(const PengaturanPeran &lain) const;
};

// The role settings in force on this machine, loaded from the companion server with a cached
// copy in the preferences for offline starts. A holder with no instances; UI thread only.
class PengaturanPeranStore {
public:
    PengaturanPeranStore() = delete;

    // The active settings; the built-in settings before any load. Replaced whole, and every
    // replacement is announced.
    static QProperty<PengaturanPeran> aktif;

    // Loads the settings of the session's company into `aktif`: the server's document, else
    // (any failure but 404) the cached copy, else the built-in settings. Never fails. When loads
    // overlap, the one started last decides: a load overtaken by a later load or by a successful
    // save leaves `aktif` and the cached copy alone.
    static QCoro::Task<void> muat(UserSession session);
    // Whether a load is in flight, and waiting for it (done at once when there is none).
    static bool sedangMuat();
    static QCoro::Task<void> tungguMuat();
    // Whether `aktif` is the server's word: set by a load answered with the document (or 404, no
    // document) and by a successful save; false before any load and while `aktif` is the cached
    // copy or the built-in settings standing in for a server that did not answer. A change made
    // over `aktif` is saved only when this holds, or it would write old settings back.
    static bool aktifDariServer();

    // Saves the document; on success it becomes active (with the server's stamp and author) and
    // the cached copy. Never fails: the flag and the message to show.
    static QCoro::Task<BookingResult> simpan(UserSession session, PengaturanPeran dokumen);

    // The preference key of a company's cached copy (the company code as the session holds it).
    static QString _kunciCache(const UserSession &session);

    // For tests: shorter time limits (milliseconds), and back to the real ones.
    static void aturBatasUji(int muatMs, int simpanMs);
    static void pulihkanBatas();

private:
    static QCoro::Task<void> _muat(UserSession session, quint64 nomor);
    static QCoro::Task<bool> _muatSelesai(UserSession session, quint64 nomor);
};

} // namespace lotwise
