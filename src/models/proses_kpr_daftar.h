#pragma once

// The rules of the mortgage pipeline page, kept apart from its widgets: the order of the loaded
// mortgage files and cash units, what each row offers the filters (read once per load, so that
// a redraw reads no row), the bank and payment-way filters with the search, the status and
// signing filters, the counts of the chips and tiles, the chips' banks and payment ways, and
// the sort values of both tables.
//
//   QList<ProsesKpr> berkas = urutkanBerkasKpr(co_await t);       // once per load
//   const QList<IndeksKpr> indeks = indeksKpr(berkas);             // once per load
//   const QList<qsizetype> cocok = cocokKpr(indeks, kataCari(cari), bank);
//   const HitungKpr h = hitungKpr(indeks, cocok);                  // tiles and chips
//   const QList<qsizetype> tampil = urutkanKpr(indeks, saringStatus(indeks, cocok, status), urut);

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

#include "models/proses_kpr.h"
#include "utils/urut.h"

namespace lotwise {

// ---- mortgage files

// The files by state (telat, proses, belum, ditolak, akad), then by booking date, newest first;
// a file without a booking date after every dated one. Equal files keep their order.
QList<ProsesKpr> urutkanBerkasKpr(QList<ProsesKpr> daftar);

// What the page reads of one file, made once per load.
struct IndeksKpr {
    QString teksCari; // ProsesKpr::teksCari
    QString konsumen; // cus_nm
    QString bank;     // ProsesKpr::bank ("" without a bank)
    double persen = 0;
    StatusKpr status = StatusKpr::belum;
};
QList<IndeksKpr> indeksKpr(const QList<ProsesKpr> &daftar);

// The positions of the files of `bank` (every file when empty) whose search text holds every
// word, in the loaded order.
QList<qsizetype> cocokKpr(const QList<IndeksKpr> &indeks, const QStringList &kata, const QString &bank);
// Of `posisi`, those in `status` (all when none).
QList<qsizetype> saringStatus(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi,
                              const std::optional<StatusKpr> &status);

// The counts over the matching files: all of them and each state (by the enumeration's order).
struct HitungKpr {
    qint64 semua = 0;
    std::array<qint64, 5> status{};
    qint64 dari(StatusKpr s) const { return status[std::size_t(s)]; }
};
HitungKpr hitungKpr(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi);

// The distinct banks of all loaded files in plain text order (upper-case letters before
// lower-case ones), each with its number of files; files without a bank are in none.
QList<std::pair<QString, qint64>> bankKpr(const QList<IndeksKpr> &indeks);

// The sort value of a file in a column: "konsumen" the customer name, "bank" the bank (none
// without one), "tahap" the progress, "status" the state's place in the enumeration; none for
// another key.
NilaiUrut nilaiUrutKpr(const IndeksKpr &i, const QString &kunci);
QList<qsizetype> urutkanKpr(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut);

// ---- cash units

// The cash units only (AkadUnit::cash), unsigned before signed, then by contract date, newest
// first, a unit without one after every dated one. Equal units keep their order.
QList<AkadUnit> urutkanAkadCash(const QList<AkadUnit> &daftar);

struct IndeksCash {
    QString teksCari;  // AkadUnit::teksCari
    QString konsumen;  // cus_nm
    QString caraBayar; // cr_bayar, trimmed
    double persenBayar = 0;
    bool sudahAkad = false;
    std::optional<QDate> tanggalAkad; // tgl_akad
};
QList<IndeksCash> indeksCash(const QList<AkadUnit> &daftar);

// The positions of the units paid in `caraBayar` (every unit when empty) whose search text
// holds every word, in the loaded order.
QList<qsizetype> cocokCash(const QList<IndeksCash> &indeks, const QStringList &kata, const QString &caraBayar);
// Of `posisi`, the signed (true) or unsigned (false) units, all when none.
QList<qsizetype> saringAkad(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi,
                            const std::optional<bool> &sudahAkad);

struct HitungCash {
    qint64 semua = 0;
    qint64 belum = 0;      // not signed
    qint64 lunasBelum = 0; // not signed, paid in full
    qint64 sudah = 0;      // signed
};
HitungCash hitungCash(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi);

// The distinct payment ways of all loaded units in plain text order, with their counts.
QList<std::pair<QString, qint64>> caraBayarCash(const QList<IndeksCash> &indeks);

// "konsumen" the customer name, "caraBayar" the payment way, "bayar" the part paid, "akad"
// the signing date of a signed unit (1 January 1990 without one; none for an unsigned unit).
NilaiUrut nilaiUrutCash(const IndeksCash &i, const QString &kunci);
QList<qsizetype> urutkanCash(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut);

} // namespace lotwise
