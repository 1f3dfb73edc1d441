#pragma once

// Correcting and deleting a recorded payment: the read-only summary the edit and delete dialogs
// show (RingkasTransaksi), what the edit dialog hands to the page's save operation
// (UbahanPembayaran), and the rules of both dialogs. Nothing here does input or output.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "models/bayar.h"
#include "models/format_kwt.h"

namespace lotwise {

// One term a payment paid: its label and the amount in whole rupiah.
struct RincianTransaksi {
    QString label;
    qint64 jumlah = 0;

    bool operator==(const RincianTransaksi &) const = default;
};

// A recorded payment as the edit and delete dialogs show it, made by the calling page.
struct RingkasTransaksi {
    QString nomor;                      // the proof number
    QString konsumen;                   // the customer's name
    QString metode;                     // the payment method as Kavera names it
    QDate tanggal;                      // the payment date
    QString keterangan;                 // the note
    QString kuitansi;                   // the receipt number, possibly empty
    QString giro;                       // the giro or cheque number, possibly empty
    QList<RincianTransaksi> rincian;    // the terms paid, in Kavera's order
    std::optional<QString> alasanUbah;  // why editing is refused; nothing when it is allowed
    std::optional<QString> alasanHapus; // why deleting is refused; nothing when it is allowed

    // A giro number is present, or the method names "GIRO" or "CEK" (any letter case).
    bool pakaiGiro() const;
    // The sum of the amounts of rincian, held at the ends of qint64.
    qint64 total() const;

    bool operator==(const RingkasTransaksi &) const = default;
};

// What the edit dialog saves: the only four things a recorded payment may change.
struct UbahanPembayaran {
    QString giro;
    QString keterangan;
    QString kuitansi;
    QDate tanggal;

    bool operator==(const UbahanPembayaran &) const = default;
};

// The summary of a customer payment loaded for editing. `baris` is the history row the payment
// was opened from: its customer and date stand in when the loaded record lacks them, and
// `hariIni` when neither has a date. Editing is refused for the record's reason; deleting only
// when Kavera itself does not allow the change.
RingkasTransaksi ringkasPembayaran(const EditPembayaran &edit, const PembayaranKonsumen &baris, const QDate &hariIni);

// The label of a paid term row of the edit answer: link_nama (or "Termin"), " · termin " and
// termin, trimmed.
QString labelTerminBayar(const Baris &termin);

// "Keterangan wajib diisi." when the trimmed note is empty; nothing when the edit may be saved.
std::optional<QString> cekUbahan(const QString &keterangan);

// The record the edit dialog saves: the receipt number built from the typed text with the
// project's format on the chosen date (empty when blank), the trimmed note, the trimmed giro
// text when the payment uses giro and else the summary's giro unchanged, and the chosen date.
UbahanPembayaran susunUbahan(const RingkasTransaksi &ringkas, const FormatKwt &format, const QString &kuitansi,
                             const QString &keterangan, const QString &giro, const QDate &tanggal);

// The first and last day of the month of `tanggal`: the days the edited payment date may take.
std::pair<QDate, QDate> rentangBulanBayar(const QDate &tanggal);

// The shortest reason a deletion takes, counted on the trimmed text.
inline constexpr int kAlasanHapusMin = 3;
// Whether the trimmed reason is long enough to delete.
bool alasanHapusCukup(const QString &alasan);

} // namespace lotwise
