#pragma once

// The end-of-day recap of money received ("REKAP UM & UTJ"): one line per booking fee, customer
// payment and deposit payment of a project's day, in receipt-number order, and the cashier's
// local corrections of a line. No input or output here.
//
//   const QList<BarisRekap> baris = susunRekapHarian(bayar, bf, bookingPerId, hari, kontrakPerNo, titipan);
//   const BarisRekap tampil = baris.front().pakai(ubahan.value(baris.front().kunci));

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/baris.h"
#include "models/bayar.h"
#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/titipan.h"

namespace lotwise {

// One recap line, built from one Kavera record.
struct BarisRekap {
    QString kunci; // "UTJ:", "BAYAR:" or "TITIPAN:" and the transaction number
    QString jenis; // "UTJ", "BAYAR" or "TITIPAN"
    QString nomor; // transaction number in Kavera
    QString id;    // the record's own id in Kavera (trmb_id, cinv_byr_id, prop_ttp_id)
    QString konsumen;
    std::optional<QDate> tanggal; // transaction date (the local calendar day)
    std::optional<QDate> tglKwt;  // receipt date; set only by a correction
    QString kwitansi;
    QString blok;
    QString lbLt; // "36/72", or ""
    QString tipe; // upper case
    // The amount in hundredths of a rupiah: payments may carry sen, and a day's total is summed
    // in sen and rounded once (jumlahkan).
    qint64 jumlahSen = 0;
    QString ket;
    QString via;
    QString sales;
    QString petugas;

    // The amount in whole rupiah, rounded half away from zero.
    qint64 jumlah() const;
    // The line with a correction applied (keys "kwitansi", "ket", "via", "sales", "tglKwt"); a
    // blank or absent value keeps the line's own, an unreadable "tglKwt" too.
    BarisRekap pakai(const std::optional<QMap<QString, QString>> &koreksi) const;
    // A copy with each given value in place of the old one.
    BarisRekap dengan(std::optional<QString> ket = std::nullopt, std::optional<QString> kwitansi = std::nullopt,
                      std::optional<QString> sales = std::nullopt, std::optional<QDate> tglKwt = std::nullopt,
                      std::optional<QString> via = std::nullopt) const;

    bool operator==(const BarisRekap &) const = default;
};

// The lines of `hari` from the day's payments and deposits, all booking fees of the project, the
// bookings by id and the contract rows by contract number (either map may be empty): booking
// fees, then payments, then deposits, sorted by receipt number (lines without one last), then by
// transaction number.
QList<BarisRekap> susunRekapHarian(const QList<PembayaranKonsumen> &bayar, const QList<PenerimaanBf> &bf,
                                   const QHash<QString, BookingRingkas> &booking, const QDate &hari,
                                   const QHash<QString, Baris> &kontrak, const QList<PembayaranTitipan> &titipan);

// The sum of the lines' amounts in sen, worked out exactly and held at the bounds of qint64
// instead of overflowing; its whole rupiah ("Total Diterima") is rupiahDariSen of it
// (utils/hitung.h), rounded once.
qint64 jumlahkanSen(const QList<BarisRekap> &baris);
// An amount in sen as the recap prints it: whole rupiah grouped by "." and, when the sen part
// is not zero, "," and two digits ("1.500.000", "1.500.000,50").
QString teksJumlahRekap(qint64 sen);

// The text rules of the lines.
QString viaBawaan(const QString &metode, const std::optional<QDate> &tanggal);
QString tipeRekap(const QString &tipe);
QString lbLtRekap(const QString &tipe, const QString &luasB = {}, const QString &luasT = {});
QString ketPembayaran(const QString &keterangan);
QString salesRekap(const QString &nama, const QString &koordinator);

} // namespace lotwise
