#pragma once

// The rules of the role settings page: the back-office job titles and employees it offers, the
// edits it makes to its working copy, the heading's line and the check before a save. No I/O;
// the page shows what these give and hands their results to PengaturanPeranStore.

#include <QList>
#include <QString>

#include <optional>

#include "models/baris.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"

namespace lotwise {

// A back-office job title (normal form) and how many employees hold it.
struct JabatanKavera {
    QString jabatan;
    int jumlah = 0;

    bool operator==(const JabatanKavera &) const = default;
};

// A back-office employee as the extra-roles dialog lists them.
struct KaryawanPeran {
    QString id;
    QString jabatan; // normal form
    QString nama;    // trimmed
    // "<nama> <jabatan>" lower-cased, made once so that a search compares without folding.
    QString kunciCari;

    bool operator==(const KaryawanPeran &) const = default;
};

namespace atur_peran {

// The most rows of the employee list that are read (a larger answer is cut here).
inline constexpr int kBatasKaryawan = 20000;

// The job title of an employee row: "jab_nm", else "kry_jbt", in normal form.
QString jabatanBaris(const Baris &b);
// The titles of the employee rows with their head counts, in the order first seen; empty
// titles and "-" are skipped.
QList<JabatanKavera> jabatanDari(const QList<Baris> &rows);
// The employees with an id, sorted by name lower-cased (character-code order).
QList<KaryawanPeran> karyawanDari(const QList<Baris> &rows);
// The positions in `daftar` of the employees whose search key holds `cari` (trimmed, lower
// case); every position when it is blank.
QList<int> saring(const QList<KaryawanPeran> &daftar, const QString &cari);

// The line under the page's title: "Berlaku untuk semua perangkat <company>  ·  " and either
// "masih memakai pengaturan bawaan" (the stamp does not read as a date-time) or "terakhir
// diubah <d>/<m>/<yyyy>[ oleh <oleh>]", the date in local time.
QString barisJudul(const PengaturanPeran &aktif, const QString &company);
// The second line of a role's row: "<n> jabatan · <m> halaman" (beranda not counted); for umum
// "Jabatan lain yang tidak terdaftar".
QString ringkasPeran(const AturPeran &atur);

// The role's menu after its switch for `h` is set: the pages of the menu list in their order
// that are beranda, `h` when on, or any other page the menu held.
QList<Hal> menuDengan(const QList<Hal> &menu, Hal h, bool nyala);
// `jabatan` moved to `p`: the first equal entry taken out of every other role's list, then
// appended to p's list.
PengaturanPeran tambahJabatan(const PengaturanPeran &dok, Peran p, const QString &jabatan);
// The role's settings back to the built-in ones; no other role changes.
PengaturanPeran kembalikanBawaan(const PengaturanPeran &dok, Peran p);

// What "Tambah jabatan" offers a role: every back-office title its list does not hold as it is
// written, sorted by title (character-code order), with the role the title gives now.
struct PilihanJabatan {
    JabatanKavera jabatan;
    Peran sekarang = Peran::umum;
};
QList<PilihanJabatan> pilihanJabatan(const PengaturanPeran &dok, Peran p, const QList<JabatanKavera> &kavera);
// The back-office titles that give umum under the settings, in the order first seen.
QList<JabatanKavera> jabatanUmum(const PengaturanPeran &dok, const QList<JabatanKavera> &kavera);

// The extra-role entries sorted by name (character-code order, case counts).
QList<PeranTambahan> tambahanUrut(const PengaturanPeran &dok);
// The roles an employee of this title may be given on top: every role but umum and the title's
// own, in role order.
QList<Peran> pilihanTambahan(const PengaturanPeran &dok, const QString &jabatan);
// The entry the dialog gives: the employee, and the ticked roles in role order without the
// title's own role (none left: the entry is removed by aturTambahan).
PeranTambahan hasilTambahan(const PengaturanPeran &dok, const KaryawanPeran &orang, const QList<Peran> &dicentang);
// The employee to show for an entry being changed: the back-office record of that id when the
// list holds it (its title now), else the entry's own stored name and title.
KaryawanPeran orangUntuk(const PeranTambahan &entri, const QList<KaryawanPeran> &daftar);

// The check before a save over the settings the working copy started from (`dasar`), given the
// settings just read from the server: nothing when the server's stamp is still the same, else
// "Pengaturan peran sudah diubah[ oleh <oleh>]. Muat ulang dulu.".
std::optional<QString> sudahDiubah(const PengaturanPeran &dasar, const PengaturanPeran &terbaru);
// The document to save: the roles and extra roles of the working copy, and the receipt-number
// settings as the server holds them now (they are edited on another page).
PengaturanPeran dokumenSimpan(const PengaturanPeran &salinan, const PengaturanPeran &terbaru);

} // namespace atur_peran

} // namespace lotwise
