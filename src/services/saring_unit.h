#pragma once

// The rules of the unit monitoring page, without widgets: the page's filter state (mode, search,
// progress bounds, dropdown filters, status, sort, page), what one draw derives from the loaded
// units (the mode's units, the filtered and the shown units, the status counts, the dropdown
// entries, the page of rows), the count cards and the texts of the title and the toolbar.
//
// Each loaded unit is prepared once per load (its lower-cased search text, rounded progress,
// cluster, type and subcategory); a keystroke filters the prepared list. Lists of units are
// indexes into the loaded list, so that a draw copies no row.
//
//   SaringUnit saring;
//   saring.muat(data.daftar);                        // once per completed load
//   FilterUnit f;                                    // Mikro, 80 … 100
//   f.cari = QStringLiteral("lot 3");
//   const HasilSaringUnit h = saring.saring(f);
//   h.tampil, h.jumlah(StatusMikro::cash), h.cluster, h.baris ...

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "models/laporan.h"
#include "services/kolom_unit.h"
#include "utils/urut.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// The filter state

struct FilterUnit {
    ModeLaporan mode = ModeLaporan::mikro;
    // The progress fields as typed.
    QString progMinTeks = QStringLiteral("80");
    QString progMaksTeks = QStringLiteral("100");
    QString cari; // trimmed
    std::optional<QString> cluster;
    std::optional<QString> tipe;
    std::optional<QString> subkategori;
    std::optional<StatusMikro> status;
    std::optional<QString> urut; // the sort column's key; none: data order
    bool turun = false;
    int halaman = 0; // 0-based, as chosen (clamped when drawn)

    // The bounds as read: none when the mode has no range or the field holds no whole number.
    std::optional<qint64> progMin() const;
    std::optional<qint64> progMax() const;
    // Whether any filter differs from the mode's start (an emptied or unreadable bound counts).
    bool aktif() const;

    // Another mode: its default bounds, search and every filter and the sort cleared (the
    // direction stays), the first page.
    void pilihMode(ModeLaporan m);
    // Another project: cluster, type and subcategory cleared, the first page; the rest stays.
    void pilihProyek();
    // Bounds back to the mode's defaults, search, dropdowns and status cleared, the first page.
    void reset();
    // A tap on a count card: none is "Jumlah" (clears the status); a status selects it, or
    // clears it when it is the selected one. The first page.
    void ketukKartu(std::optional<StatusMikro> s);
    // A tap on a sortable header: the same key flips the direction, another starts ascending.
    // The page stays.
    void klikJudul(const QString &kunci);
};

// The bound of a progress field: the trimmed text as a whole number, none otherwise. Every
// whole number of 64 bits bounds, a long one too ("1000000000000" as a lower bound leaves no unit).
std::optional<qint64> bacaBatasProgres(const QString &teks);
// A mode's default bound as the field's text ("" when the mode has none).
QString teksBatasMin(ModeLaporan m);
QString teksBatasMaks(ModeLaporan m);

// ---------------------------------------------------------------------------------------------
// Texts

// The subtitle under the title: from the bounds in Mikro and Makro (the upper one counted below
// 100 only), fixed in the other modes.
QString subjudulUnit(ModeLaporan mode, std::optional<qint64> min, std::optional<qint64> max);
QString subjudulUnit(const FilterUnit &f);
// The word after the mode's count in the toolbar ("non-akad", "non lot", "stok", "akad").
QString kataMode(ModeLaporan m);
// "<shown> unit" and " / <mode count> <word>", counts grouped by thousands.
QString teksJumlahUnit(qsizetype tampil);
QString teksJumlahMode(ModeLaporan m, qsizetype jumlahMode);
// The footer note of Mikro and Makro.
inline const QString kCatatanBawaan = QStringLiteral("Bawaan Mikro 80–100% · Makro 1–70%. Kosongkan = semua unit.");

// ---------------------------------------------------------------------------------------------
// Prepared units

// What the filter needs of one loaded unit, made once per load.
struct UnitSiap {
    QString cari; // cus_nm, sprop_blok, mrk_nm, kry_group and the first tag, lower case
    QString cluster;
    QString tipe;
    QString subkategori;
    int progres = 0; // progresBulat
};

// One entry of a dropdown filter: "Semua" (no value) first, then the values.
struct EntriSaringUnit {
    QString label;
    std::optional<QString> nilai;
    friend bool operator==(const EntriSaringUnit &, const EntriSaringUnit &) = default;
};

// A count card.
struct KartuUnit {
    QString label;
    qsizetype jumlah = 0;
    WarnaSel warna = WarnaSel::aksen;
    bool terpilih = false;
    std::optional<QString> keterangan;
    std::optional<StatusMikro> status; // none: the "Jumlah" card
};

// The statuses with a card, in card order; the Status dropdown's order is the enum's.
inline constexpr StatusMikro kStatusKartu[] = {StatusMikro::sp3k,       StatusMikro::bbl,   StatusMikro::blbw,
                                               StatusMikro::prosesBank, StatusMikro::stock, StatusMikro::cash};

// What one draw derives from the loaded units. Lists hold indexes into SaringUnit::daftar().
struct HasilSaringUnit {
    QList<qsizetype> mode;             // the mode's units, data order
    QList<qsizetype> tersaring;        // after every filter but the status
    QList<qsizetype> tampil;           // after the status too, sorted
    std::array<qsizetype, 6> status{}; // per StatusMikro, over tersaring
    QList<EntriSaringUnit> cluster;
    QList<EntriSaringUnit> tipe;
    QList<EntriSaringUnit> subkategori;
    QList<EntriSaringUnit> pilihanStatus;
    int halaman = 0;        // the page shown (clamped)
    int jumlahHalaman = 0;  // pages of tampil
    QList<qsizetype> baris; // the rows of that page

    qsizetype jumlah(StatusMikro s) const { return status.at(std::size_t(s)); }
};

// Pages of `n` rows (50 a page, rounded up) and the page shown for a chosen one.
int jumlahHalamanUnit(qsizetype n);
int halamanUnit(int dipilih, qsizetype n);

// The count cards: "Jumlah" alone in Akad and Stock, with the six status cards in the others.
QList<KartuUnit> kartuUnit(const FilterUnit &f, const HasilSaringUnit &h);

// The sort value of a unit for a column key: cus_nm lower-cased for "konsumen" (absent when
// empty), else the column's of the catalogue; absent for a key no sortable column has.
NilaiUrut nilaiUrutUnit(const QString &kunci, const UnitLaporan &u, ModeLaporan mode);
// Whether a key sorts at all.
bool bisaUrutUnit(const QString &kunci);
// The status of a Status dropdown entry's value (its label); none for "Semua" or another text.
std::optional<StatusMikro> statusDariLabel(const QString &label);

// The loaded units of the page, prepared.
class SaringUnit {
public:
    // A completed load: prepares every unit once.
    void muat(QList<UnitLaporan> daftar);
    void kosongkan();

    const QList<UnitLaporan> &daftar() const { return _daftar; }
    const QList<UnitSiap> &siap() const { return _siap; }
    // The units of a list of indexes.
    QList<UnitLaporan> ambil(const QList<qsizetype> &indeks) const;

    // One draw. Sort values are taken once per load, key and mode (as ranks).
    HasilSaringUnit saring(const FilterUnit &f) const;

private:
    const std::vector<NilaiUrut> &_nilaiUrut(const QString &kunci, ModeLaporan mode) const;

    QList<UnitLaporan> _daftar;
    QList<UnitSiap> _siap;
    mutable QHash<QString, std::vector<NilaiUrut>> _urut;
};

} // namespace lotwise
