#pragma once

// The rules of the customer-payments page, kept apart from its widgets: the contracts offered
// for payment with what each has been paid and still owes (read from one DataBayar per load),
// the status filter "Lunas" / "Belum lunas", the search, the tiles' sums and counts, the sort
// values of both tables and the order of the payment history.
//
//   const DataBayar data(semuaPembayaran, bookingFee);                    // once per load
//   const QList<IndeksTagihan> indeks = indeksTagihan(kontrak, &data);     // once per load
//   const QList<qsizetype> posisi = saringTagihan(indeks, kataCari(cari), StatusLunas::lunas, true);
//   const RingkasanTagihan r = ringkasanTagihan(indeks, posisi, true);

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/bayar.h"
#include "models/data_bayar.h"
#include "utils/urut.h"

namespace lotwise {

// ---- the contracts tab

// The status filter of the contracts.
enum class StatusLunas { semua, belumLunas, lunas };
// "Semua", "Belum lunas", "Lunas".
QString labelStatusLunas(StatusLunas s);

// What the contracts tab reads of one contract, made once per load (and again when the
// reckoning arrives), so that the filter, the sort and the tiles read no row again. The date of
// the last payment is not in it: reading the dates of every payment of a project takes longer
// than a frame, so only the rows on screen ask DataBayar::terakhir.
struct IndeksTagihan {
    QString teksCari;                  // KontrakBayar::teksCari
    QString konsumen;                  // cus_nm
    QString blok;                      // sprop_blok
    qint64 total = 0;                  // KontrakBayar::totalTagihan
    std::optional<qint64> dibayar;     // DataBayar::dibayar; none without the reckoning
    std::optional<qint64> sisa;        // total less dibayar; none without it
    qint64 sisaKpr = 0;                // DataBayar::sisaKpr; 0 without the reckoning
    std::optional<QDateTime> terakhir; // DataBayar::terakhir
    bool lunas() const { return sisa && *sisa <= 0; }
};
// `data` null: the reckoning is not available (still loading, or failed).
QList<IndeksTagihan> indeksTagihan(const QList<KontrakBayar> &kontrak, const DataBayar *data);

// The figures of one contract row: paid and rest (none without the reckoning), paid off when
// the rest is known and 0 or less, and the progress paid ÷ total held to 0..1 (0 when paid is
// none or the total is below 1).
struct AngkaTagihan {
    std::optional<qint64> dibayar;
    std::optional<qint64> sisa;
    bool lunas = false;
    double progres = 0;
};
AngkaTagihan angkaTagihan(const IndeksTagihan &i);

// The positions of the contracts that match every word of the search and pass the status
// filter, in the loaded order. Without the reckoning (`adaData` false) the status filter is not
// applied.
QList<qsizetype> saringTagihan(const QList<IndeksTagihan> &indeks, const QStringList &kata, StatusLunas status,
                               bool adaData);

// The counts of the status chooser over the contracts matching the search.
struct HitungStatus {
    qint64 semua = 0;
    qint64 belumLunas = 0; // sisa 1 or more
    qint64 lunas = 0;      // sisa 0 or less
};
HitungStatus hitungStatus(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisiCocok);

// The three tiles over the shown contracts. Sums stop at the ends of qint64.
struct RingkasanTagihan {
    qint64 total = 0;              // "Total Tagihan"
    std::optional<qint64> dibayar; // "Sudah Dibayar"; none without the reckoning
    std::optional<qint64> sisa;    // "Sisa Tagihan": total less dibayar (may be negative)
    qint64 sisaKpr = 0;            // the note of the rest tile, shown when at least 1
};
RingkasanTagihan ringkasanTagihan(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisi, bool adaData);
// "termasuk plafon KPR Rp … (dibayar bank)" when the mortgage part is at least 1, else none.
std::optional<QString> catatanKpr(const RingkasanTagihan &r);

// The sort value of a contract in a column: "konsumen" cus_nm, "unit" sprop_blok, "total" the
// billed total, "dibayar" and "sisa" the reckoning's figures (none without it); none for an
// unknown key or an empty text.
NilaiUrut nilaiUrutTagihan(const IndeksTagihan &i, const QString &kunci);
// The positions sorted by the table's state (no column: as given).
QList<qsizetype> urutkanTagihan(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisi,
                                const UrutTabel &urut);

// ---- the history tab

// The period's payments by payment date, newest first; a payment without a readable date comes
// last. Equal dates keep their order.
QList<PembayaranKonsumen> urutkanRiwayat(QList<PembayaranKonsumen> daftar);

// What the history tab reads of one payment, made once per load.
struct IndeksRiwayat {
    QString teksCari;                 // PembayaranKonsumen::teksCari
    std::optional<QDateTime> tanggal; // cinv_byr_tgl
    QString konsumen;                 // cus_nm
    QString untuk;                    // the note before its first "*", trimmed
    QString metode;                   // metode_bayar
    qint64 total = 0;                 // PembayaranKonsumen::total
    qint64 totalSen = 0;              // PembayaranKonsumen::totalSen
};
QList<IndeksRiwayat> indeksRiwayat(const QList<PembayaranKonsumen> &daftar);
// The positions of the payments that match every word of the search, in the loaded order.
QList<qsizetype> saringRiwayat(const QList<IndeksRiwayat> &indeks, const QStringList &kata);
// The sum of the payments at `posisi` in whole rupiah: summed in sen and rounded once (two
// payments of x,50 make one rupiah, as received), held at the ends of qint64.
qint64 totalRiwayat(const QList<IndeksRiwayat> &indeks, const QList<qsizetype> &posisi);
// The sort value of a payment in a column: "tanggal" the payment date, "konsumen" cus_nm,
// "keterangan" the note before "*", "metode" metode_bayar, "total" the amount; none for an
// unknown key, an unreadable date or an empty text.
NilaiUrut nilaiUrutRiwayat(const IndeksRiwayat &i, const QString &kunci);
QList<qsizetype> urutkanRiwayatPosisi(const QList<IndeksRiwayat> &indeks, const QList<qsizetype> &posisi,
                                      const UrutTabel &urut);

// The records at the positions, in their order.
template <class T> QList<T> ambilPosisi(const QList<T> &daftar, const QList<qsizetype> &posisi)
{
    QList<T> hasil;
    hasil.reserve(posisi.size());
    for (qsizetype p : posisi)
        if (p >= 0 && p < daftar.size())
            hasil.append(daftar.at(p));
    return hasil;
}

// ---- editing and deleting

// The activity label of an edit or a delete: cus_nm, " · " and no_unit of the list row.
QString labelAktivitasBayar(const PembayaranKonsumen &p);

} // namespace lotwise
