#pragma once

// The description of the master-data pages. One generic screen and one generic add/edit form
// run every master page; everything that differs between the pages (how rows are read, the
// columns, the detail, the form, the save and delete, the lock rule) lives in these objects,
// which are plain data plus stored callables. The objects are made once, at the first look-up
// of their page, and shared read-only by every screen for the rest of the run.
//
// The callables never keep state of their own. Those that talk to Kavera take the screen's
// client first and yield a task; a save or a delete reports every failure through its
// BookingResult, a read fails with ApiException. An absent callable is an empty
// std::function.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "services/galat.h"
#include "services/peran.h"

namespace lotwise {

class KaveraApi;
class RekMaster;

using KlienMaster = std::shared_ptr<KaveraApi>;

// One option of a choice field: `id` is what the form keeps and sends, `label` what it shows.
struct PilihanMaster {
    QString id{};
    QString label{};
    bool operator==(const PilihanMaster &) const = default;
};

// The kinds of form field. The value each gives in NilaiForm:
//   teks, area: the text, trimmed;
//   angka: the number read by nilaiIsian::angka (utils/angka_form.h);
//   pilihan: the chosen option's id, "" when none;
//   banyak: the chosen ids joined by "," in option order, "" when none;
//   centang: "1" or "0";
//   tanggal: yyyy-MM-dd, "" when empty;
//   sandi: the text as typed, never trimmed and never prefilled;
//   warna: "#rrggbb", trimmed ("#3d1a1a" when the record has none).
enum class JenisIsian { teks, area, angka, pilihan, banyak, centang, tanggal, sandi, warna };

// The value a column sorts by: a number, a text or a date; std::monostate when the row has
// none. (The tables' own sort value, utils/urut.h's NilaiUrut, is made from it on screen.)
using NilaiUrutMaster = std::variant<std::monostate, double, QString, QDateTime>;

using TeksRek = std::function<QString(const RekMaster &)>;
using MuatPilihan = std::function<QCoro::Task<QList<PilihanMaster>>(KlienMaster)>;
using MuatPilihanInduk = std::function<QCoro::Task<QList<PilihanMaster>>(KlienMaster, QString)>;
using OperasiHapus = std::function<QCoro::Task<BookingResult>(KlienMaster, RekMaster)>;
using CekKunci = std::function<std::optional<QString>(const RekMaster &)>;
// The rows of a table, given the project id of the page's filter or nothing.
using MuatDaftar = std::function<QCoro::Task<QList<RekMaster>>(KlienMaster, std::optional<QString>)>;
using MuatRincian = std::function<QCoro::Task<RekMaster>(KlienMaster, RekMaster)>;

// What the form hands to a save: every field's value by its key (fields that exist only when
// adding are absent from an edit), and for every choice field the label of the chosen option
// ("" when nothing is chosen).
struct NilaiForm {
    QMap<QString, QString> nilai{};
    QMap<QString, QString> teksPilihan{};

    // The value of the field, "" when absent.
    QString operator[](const QString &kunci) const { return nilai.value(kunci); }
    QString label(const QString &kunci) const { return teksPilihan.value(kunci); }
};

// One form field.
struct IsianMaster {
    QString kunci{}; // Kavera's field name; the key of the value in NilaiForm, unique in a form
    QString label{};
    JenisIsian jenis = JenisIsian::teks;
    bool wajib = false;                               // the label gets " *" and the form refuses an empty value
    bool lebarPenuh = false;                          // a whole row; other fields go two to a row
    std::optional<QString> bagian{};                  // heading of a new section that starts with this field
    TeksRek nilaiAwal{};                              // the value from the record being edited (not used when adding)
    MuatPilihan muatPilihan{};                        // the options of a pilihan or banyak field
    bool hanyaTambah = false;                         // only when adding: an edit leaves it out and sends nothing
    std::optional<QString> petunjuk{};                // hint, help line under banyak, subtitle of centang
    std::function<bool(const RekMaster &)> dikunci{}; // when editing: read-only while true
    std::optional<QString> induk{};                   // the key of an earlier pilihan field that filters the options
    MuatPilihanInduk muatPilihanInduk{};              // the options given the parent's value (with induk)
};

// The add/edit form of a tab.
struct FormMaster {
    QList<IsianMaster> isian{};
    // Further fields read when the form opens, after the fixed ones; the edited record or
    // nothing when adding.
    std::function<QCoro::Task<QList<IsianMaster>>(KlienMaster, std::optional<RekMaster>)> muatIsian{};
    bool bolehTambah = true;
    // Saves: the client, the edited record (nothing when adding), the values and the project
    // id of the page's filter (nothing without one). Never fails: the result says.
    std::function<QCoro::Task<BookingResult>(KlienMaster, std::optional<RekMaster>, NilaiForm, std::optional<QString>)>
        simpan{};
};

// One table column.
struct KolomMaster {
    QString judul{};
    int lebar = 3; // share of the row's free width
    bool kanan = false;
    TeksRek nilai{};      // cell text; also searched, and the default sort value
    TeksRek nilaiKedua{}; // second, smaller line; also searched
    std::function<NilaiUrutMaster(const RekMaster &)> nilaiUrut{}; // absent: the cell text, naturally
};

// One label/value row of the detail dialog.
struct RincianMaster {
    QString label{};
    TeksRek nilai{};
};

// The one list-valued section at the end of a detail dialog: its heading and its entries
// (main text, secondary text).
struct RincianDaftarMaster {
    QString judul{};
    std::function<QList<std::pair<QString, QString>>(const RekMaster &)> isi{};
};

// One tab: one master table.
struct TabMaster {
    QString label{};   // unique in the page
    QString sebutan{}; // the records' noun in messages, lower case: "tipe unit"
    MuatDaftar muatDaftar{};
    QList<KolomMaster> kolom{};
    TeksRek judulBaris{};
    TeksRek subjudulBaris{};
    // The full record for the detail dialog (then also the one the lock check, the edit and
    // the delete get); absent: the list row.
    MuatRincian muatRincian{};
    QList<RincianMaster> rincian{};
    std::optional<RincianDaftarMaster> rincianDaftar{};
    TeksRek gambar{}; // address of the record's picture, "" for none
    FormMaster form{};
    OperasiHapus hapus{}; // absent: no "Hapus"
    // Nothing: open; a text: locked, and the text is the message shown.
    CekKunci terkunci{};
    bool bolehUbahTerkunci = false;
    bool butuhProyek = false; // without a chosen project nothing is read
    QString petunjukCari{};

    // The row's search text: every column's value and second value, joined by single blanks
    // (empty pieces included), in lower case.
    QString teksCari(const RekMaster &r) const;
};

// One master page.
struct SpekMaster {
    QString judul{};
    QString subjudul{}; // shown as "Master data · " followed by it
    bool perProyek = false;
    QList<TabMaster> daftarTab{}; // at least one
};

// The value a choice field opens with, given its stored value ("" when adding or when the
// record has none) and its options: the stored value when there is one; when adding, a
// required field takes the first option; otherwise none (""), so that an edit never moves a
// record to an option it did not hold, and the required check asks instead.
QString pilihanAwal(const IsianMaster &isian, const QString &nilai, const QList<PilihanMaster> &pilihan, bool menambah);

// The page's description, made at its first look-up and the same object afterwards; nullptr
// for a page that is not a master page.
const SpekMaster *spekMaster(Hal hal);

} // namespace lotwise
