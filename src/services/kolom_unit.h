#pragma once

// The columns of the unit monitoring report, defined once and used three times: for the table
// cells (as a description the page paints), for sorting and for the spreadsheet export. Also the
// hidden columns kept per report mode, and the export itself (sheet, widths, file name). No
// widgets here: the page and the benchmark share it.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "models/laporan.h"
#include "services/xlsx.h"
#include "utils/urut.h"

namespace lotwise {

// The colour role of a cell's text (the page maps it to the theme's tokens).
enum class WarnaSel { utama, sekunder, redup, aksen, sukses, peringatan, pembatas };

enum class RataSel { kiri, tengah, kanan };

// What one cell shows.
struct SelUnit {
    enum class Jenis {
        teks,   // teks (and bawah), in `warna`
        pil,    // the status pill: teks in `warna`; `jualUlang` adds the resale icon
        titik,  // a legal paper not there: a 5 px dot
        centang // a legal paper done without a number: a check-circle
    };
    Jenis jenis = Jenis::teks;
    QString teks;  // empty: "—" in the muted colour
    QString bawah; // a smaller second line (group, legal date); may be empty
    WarnaSel warna = WarnaSel::utama;
    WarnaSel warnaBawah = WarnaSel::redup;
    bool tebal = false;
    int bobot = 0;          // a weight of its own (600: semi-bold); 0: 700 when tebal, else 400
    qreal ukuran = 12.5;    // text size (line height 1.25, figures of equal width)
    qreal ukuranBawah = 11; // size of the second line (one line)
    int baris = 1;          // lines before the ellipsis
    QString tooltip;        // plain text; empty: none
    bool jualUlang = false; // pill: show the resale icon with kTipJualUlang
    QString tandaIrisan;    // "JUGA DI NON LOT", empty: none
    QString tipIrisan;      // "Unit ini juga muncul di tab Non Lot"
};

inline const QString kTipJualUlang = QStringLiteral("Unit jual-ulang: tahap KPR konsumen lama tidak dihitung");

// One column.
struct KolomUnit {
    QString kunci;
    QString judul;
    double lebar = 100;
    RataSel rata = RataSel::kiri;
    bool pemisah = false;
    bool bisaUrut = true;
    // `mode` is the report mode shown (status and overlap depend on it).
    std::function<NilaiUrut(const UnitLaporan &, ModeLaporan)> nilaiUrut;
    std::function<SelUnit(const UnitLaporan &, ModeLaporan)> sel;
    // Invalid QVariant: an empty cell. Texts, qint64, double, QDate.
    std::function<QVariant(const UnitLaporan &, ModeLaporan)> nilaiEkspor;
};

namespace kolom_unit {

// "no" and "konsumen" (always shown, exported first). The row number cell needs the page and
// position: nomor(page, position) = page × 50 + position + 1.
const QList<KolomUnit> &kiri();
inline constexpr int kPerHalaman = 50;
int nomor(int halaman, int posisi);
// The cell of row number n: 12 px, muted, figures of equal width.
SelUnit selNomor(int n);
// The 15 base columns, in catalogue order.
const QList<KolomUnit> &dasar();
// The 9 legal-paper columns ("legal-IMB" …).
const QList<KolomUnit> &legal();
// The base columns not in `sembunyi`, then the legal columns when `denganLegal`.
QList<KolomUnit> tampil(const QSet<QString> &sembunyi, bool denganLegal);
// The column of a key among kiri, dasar and legal; null when there is none.
const KolomUnit *cari(const QString &kunci);

// "AKAD" in Akad mode, else the status label; its colour.
QString labelStatus(const UnitLaporan &u, ModeLaporan mode);
WarnaSel warnaStatus(const UnitLaporan &u, ModeLaporan mode);

// The hidden base columns of a mode in the preferences store ("laporan_kolom_<mode>").
QString kunciPreferensi(ModeLaporan mode);
QSet<QString> muatSembunyi(ModeLaporan mode);
void simpanSembunyi(ModeLaporan mode, const QSet<QString> &sembunyi);

// The bounds that keep screen and file equal: a down-payment total above 10^15 is shown and
// written as 10^15 (a spreadsheet holds whole numbers exactly only up to 2^53); a percentage is
// held to 0 … 1000 (non-finite: 0) before it is rounded to one decimal.
inline constexpr qint64 kBatasTotalUm = 1'000'000'000'000'000LL;
inline constexpr double kBatasPersen = 1000;
qint64 totalUm(const UnitLaporan &u);
double persenBayar(const UnitLaporan &u); // bounded and rounded to one decimal
// 45.5 → "45,5", 0 → "0,0".
QString teksPersen(double persen);

// The export of the shown units (all pages, in shown order): the sheet named after the mode's
// title, the header "No", "Konsumen", the columns' headers; widths 6, 28, then px / 6.5 held to
// 8 … 40. `kolom` are the shown columns (tampil), without the two fixed ones.
double lebarEkspor(double lebarPx);
LembarXlsx lembar(const QList<UnitLaporan> &unit, ModeLaporan mode, const QList<KolomUnit> &kolom);
// The suggested file name (without extension): title, project name (when any), yyyy-MM-dd of
// `hariIni`, joined with " - ", made safe with namaBerkasAman.
QString namaBerkas(ModeLaporan mode, const QString &namaProyek, const QDate &hariIni);

} // namespace kolom_unit
} // namespace lotwise
