#pragma once

// The records of the unit monitoring report and of the monthly sales recap, read from Kavera's
// rows as they came. Pure rules, tested without a server; the fetching and the per-project store
// are services/laporan_unit.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/baris.h"
#include "models/pembatalan.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Getters shared by the unit rows and the recap transactions (same keys, same reading).

// A row of Kavera's report reads, kept as received, with the getters that several report rows
// share.
struct BarisLaporan {
    Baris data;

    BarisLaporan() = default;
    explicit BarisLaporan(Baris row)
        : data(std::move(row))
    {
    }

    QString konsumen() const;                    // cus_nm
    QString sales() const;                       // mrk_nm
    QString grupSales() const;                   // kry_group
    std::optional<QDateTime> tglBooking() const; // book_tgl; none before 1990 or unreadable
    // A text with every run of white space turned into one blank (the unit types).
    static QString rapikanSpasi(const QString &teks);
};

// One legal paper of a unit, by its upper-cased name.
struct BerkasLegalUnit {
    QString nomor;                    // lt_no, trimmed
    bool selesai = false;             // lt_status "1"
    std::optional<QDateTime> tanggal; // lt_tgl, none before 1990
    bool operator==(const BerkasLegalUnit &o) const = default;
};

// A map that keeps its first insertion order: a later entry under the same name replaces the
// value and keeps its place.
template <typename T> struct PetaUrut {
    QStringList urutan;
    QMap<QString, T> nilai;

    void pasang(const QString &k, const T &v)
    {
        if (!nilai.contains(k))
            urutan.append(k);
        nilai.insert(k, v);
    }
    bool contains(const QString &k) const { return nilai.contains(k); }
    qsizetype size() const { return urutan.size(); }
    T value(const QString &k) const { return nilai.value(k); }
    bool operator==(const PetaUrut &o) const = default;
};

// The completed mortgage steps: upper-cased step name → its date (none when it has none).
using TahapSelesai = PetaUrut<std::optional<QDateTime>>;

// One unit row of Monitoring_sasaran_akad/get_all.
struct UnitMonitoring : BarisLaporan {
    using BarisLaporan::BarisLaporan;
    static UnitMonitoring fromJson(const Baris &row) { return UnitMonitoring(row); }

    QString id() const;      // sprop_id
    QString cluster() const; // sprop_cluster
    QString blok() const;    // sprop_blok
    QString timMarketing() const { return grupSales(); }
    QString caraBayar() const;                // cr_byr_nm
    bool akad() const;                        // is_akad "1"
    std::optional<QDateTime> tglAkad() const; // tgl_akad
    QString bank() const;                     // bnk_kd, "-" read as ""
    // persen_bayar_um_konsumen, else persen_bayar_um: the first present (not absent, not null).
    double persenBayarUm() const;
    // nom_um_total_konsumen, else nom_um: the first present, whole rupiah.
    qint64 totalUm() const;
    double progres() const; // progress_real, as read (not rounded or clamped)
    // progress_real clamped to 0 … 100 first, then rounded half away from zero (a non-finite or
    // huge figure never overflows).
    int progresBulat() const;
    bool adaProgres() const;                 // progress_real reads as a decimal number
    QString subkategori() const;             // "Komersial" when it starts with "KOMERSI"
    QString tipe() const;                    // sprop_type, white-space runs as one blank
    QStringList tag() const;                 // tag_list titles
    std::optional<QString> lot() const;      // the first tag containing "LOT" (upper case)
    PetaUrut<BerkasLegalUnit> legal() const; // items_legal by upper-cased lt_nm
    TahapSelesai tahapSelesai() const;       // items_proses_kpr with pkp_stat "1"
};

// Sale and construction class of a unit.
enum class BucketUnit { akad, stock, nonLot, makro, antara, mikro };
QString label(BucketUnit b);
QString keterangan(BucketUnit b);

// Mortgage state of a unit.
enum class StatusMikro { stock, cash, sp3k, prosesBank, blbw, bbl };
QString label(StatusMikro s);
QString keterangan(StatusMikro s);

BucketUnit bucketUnit(const UnitMonitoring &u);
StatusMikro statusMikro(const UnitMonitoring &u, const TahapSelesai &tahap);
// The completed steps that count for the present sale, given the cancellations of its unit.
TahapSelesai tahapBersih(const UnitMonitoring &u, const QList<Pembatalan> &batal);

// One unit of the monitoring report.
struct UnitLaporan {
    UnitMonitoring unit;
    TahapSelesai tahap;
    bool jualUlang = false;
    BucketUnit bucket = BucketUnit::stock;
    StatusMikro mikro = StatusMikro::stock;

    // The report row of `u` with the cancellations of its unit.
    static UnitLaporan dari(UnitMonitoring u, const QList<Pembatalan> &batal);
};

// The report modes, in their order.
enum class ModeLaporan { mikro, makro, nonLot, stock, akad };
inline constexpr ModeLaporan kSemuaMode[] = {ModeLaporan::mikro, ModeLaporan::makro, ModeLaporan::nonLot,
                                             ModeLaporan::stock, ModeLaporan::akad};
QString label(ModeLaporan m);
QString judul(ModeLaporan m);
// The member name ("mikro", "makro", "nonLot", "stock", "akad").
QString nama(ModeLaporan m);
std::optional<int> progresMin(ModeLaporan m);
std::optional<int> progresMaks(ModeLaporan m);
bool cocok(ModeLaporan m, const UnitLaporan &u);
// The other modes the unit also shows in (with their default ranges), in order.
QList<ModeLaporan> irisan(ModeLaporan m, const UnitLaporan &u);

// ---------------------------------------------------------------------------------------------
// The monthly sales recap

// One month of History_penjualan/get_rekap.
struct RekapBulan {
    Baris data;

    RekapBulan() = default;
    explicit RekapBulan(Baris row)
        : data(std::move(row))
    {
    }
    static RekapBulan fromJson(const Baris &row) { return RekapBulan(row); }

    // The first day of month `bulan` of year `tahun` (a month outside 1 … 12 rolls into the
    // neighbouring year); none when `tahun` or the month it gives lies outside 1900 … 2100 (the
    // row is then left out).
    std::optional<QDate> awal() const;
    int tahun() const;         // tahun, held to the range of int
    qint64 bulan() const;      // bulan
    qint64 kontrakNom() const; // kontrak_dpp
    qint64 batalNom() const;   // batal_dpp
    // The other figures, read with baca::i: book_qty, book_dpp, kontrak_qty, akad_qty, akad_dpp,
    // batal_qty.
    qint64 angka(const char *kunci) const;
};

// One transaction of History_penjualan/get_detail.
struct TransaksiRekap : BarisLaporan {
    using BarisLaporan::BarisLaporan;
    static TransaksiRekap fromJson(const Baris &row) { return TransaksiRekap(row); }

    QString bookId() const;                      // book_id
    QString noBooking() const;                   // book_no
    QString noKontrak() const;                   // arkon_no
    std::optional<QDateTime> tglKontrak() const; // arkon_tgl
    qint64 nilai() const;                        // nom_jual_nett
    QString caraBayar() const;                   // cr_bayar
    QString cluster() const;                     // sprop_cluster
    QString tipe() const;                        // type, white-space runs as one blank
    QString blok() const;                        // blok
};

// The kinds of transaction behind a recap figure, with Kavera's codes.
enum class JenisTransaksiRekap { booking, kontrak, akad, batal };
QString kode(JenisTransaksiRekap j); // "booking", "kontrak", "akad_kpr", "batal"

} // namespace lotwise
