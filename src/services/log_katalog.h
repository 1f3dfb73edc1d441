#pragma once

// How the application shows an activity-log entry everywhere (the log page, its PDF report and
// the staff activity table): the label, icon and category of each action code, the project an
// entry belongs to, the display name of a project key and of the entry's writer. No widgets:
// the category colours are the UI's (they need the theme).
//
//   const InfoAksi a = infoAksi(e.aksi);            // {"Catat pembayaran", "receipt_long", input}
//   const QString k = proyekLog(e, proyekAkun);     // "12", or "" for no project
//   const QString n = namaProyekLog(k, proyekAkun); // "Griya Asri Residence", "Umum", "Proyek 99"

#include <QList>
#include <QString>

#include "models/master.h"
#include "services/log_aktivitas.h"

namespace lotwise {

// The categories of actions, in the order of the category chips. `semua` is only a filter value:
// no action belongs to it.
enum class KategoriLog { semua, tindakLanjut, input, onboarding, akun, alarm, lainnya };

// Every category in chip order, `semua` first.
const QList<KategoriLog> &daftarKategoriLog();
// "Semua", "Tindak lanjut", "Input data", "Onboarding", "Masuk/keluar", "Alarm", "Lainnya".
QString labelKategori(KategoriLog k);

// What an action code reads as. `ikon` is a ligature name of the icon font (ikon.h).
struct InfoAksi {
    QString label;
    QString ikon;
    KategoriLog kategori = KategoriLog::lainnya;

    bool operator==(const InfoAksi &) const = default;
};

// The catalogued action of a code (matched exactly, case-sensitively); any other code reads as
// itself with "_" replaced by blanks, in title case, with the lightning bolt, in `lainnya`.
InfoAksi infoAksi(const QString &aksi);
// The category of infoAksi alone, without building the label of an uncatalogued code: for
// counting many entries.
KategoriLog kategoriAksi(const QString &aksi);

// The project key of an entry: a project id, or "" when it belongs to no project. The entry's own
// tag, else a "penjualan-<id>" in its detail, else a document number's project code, else the
// longest project name (5 characters or more) found in the detail.
QString proyekLog(const EntriLog &e, const QList<Proyek> &daftar);

// The display name of a project key: "Umum" for "", the listed project's name, else "Proyek "
// and the key; title-cased (judulKapital).
QString namaProyekLog(const QString &kunci, const QList<Proyek> &daftar);

// The writer as shown: `oleh` in title case (judulNama) when not empty, else `user`.
QString namaEntri(const EntriLog &e);

// Who an entry counts as, for the active-user counts of the page and the PDF and for the
// per-person groups: `user`, else `oleh` in title case, else "".
QString kunciPengguna(const EntriLog &e);

} // namespace lotwise
