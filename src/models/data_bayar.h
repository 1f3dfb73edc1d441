#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/bayar.h"
#include "models/booking_fee.h"

namespace lotwise {

// What each contract of a project has been paid: the project's customer payments indexed by
// contract number and its booking-fee receipts by booking id, built once per load and never
// changed afterwards. Amounts are whole rupiah; sums of them are held at the ends of qint64.
class DataBayar {
public:
    DataBayar() = default;
    DataBayar(const QList<PembayaranKonsumen> &pembayaran, const QList<PenerimaanBf> &bookingFee);

    // The payments under the contract's arkon_no, in the order given.
    QList<PembayaranKonsumen> pembayaran(const KontrakBayar &k) const;
    // The booking-fee receipts under the contract's book_id, in the order given.
    QList<PenerimaanBf> bookingFee(const KontrakBayar &k) const;
    // The server's nom_total_terbayar when the row has it; else the payments plus the fees.
    qint64 dibayar(const KontrakBayar &k) const;
    // The payments under contract number `nomor` plus the fees under booking `bookId`.
    qint64 dibayar(const QString &nomor, const QString &bookId) const;
    // totalTagihan less dibayar; may be negative.
    qint64 sisa(const KontrakBayar &k) const;
    // sisa held to 0 … plafonKpr.
    qint64 sisaKpr(const KontrakBayar &k) const;
    // The latest date of the contract's payments and fees; nothing when none reads.
    std::optional<QDateTime> terakhir(const KontrakBayar &k) const;

private:
    QHash<QString, QList<PembayaranKonsumen>> _pembayaran;
    QHash<QString, QList<PenerimaanBf>> _bookingFee;
};

} // namespace lotwise
