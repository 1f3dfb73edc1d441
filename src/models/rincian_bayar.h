#pragma once

// Where one contract stands with its payments: the bill, what is paid and what remains, the
// status of each term of its schedule, and its payment history (customer payments and the
// booking-fee receipts of its booking). Amounts are whole rupiah; sums are held at the ends of
// qint64. Nothing here does input or output.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/bayar.h"
#include "models/data_bayar.h"
#include "models/kontrak.h"

namespace lotwise {

// The contract's totals.
struct TotalRincian {
    qint64 total = 0;   // the bill
    qint64 sisa = 0;    // what remains (the arrears' balances)
    qint64 dibayar = 0; // total less sisa; negative when more remains than was billed
    double rasio = 1;   // the share paid, 0..1; 1 when the bill is 0

    bool lunas() const { return sisa <= 0; }
};

// The bill is the sum of the schedule's terms, or the contract row's totalTagihan without a
// schedule; what remains is the sum of every arrears term's saldo in sen, cut to whole rupiah
// only after summing.
TotalRincian hitungTotalRincian(const KontrakBayar &kontrak, const KontrakDetail &detail, const Tunggakan &tunggakan);

// "<p>% terbayar" with one decimal and a decimal comma: 0.625 → "62,5% terbayar".
QString teksTerbayar(double rasio);

// The arrears terms by their arkond_id, paid-off terms included.
QHash<QString, TerminTagihan> indeksTunggakan(const Tunggakan &tunggakan);

// A term's remaining amount: its saldo in sen cut to whole rupiah.
qint64 sisaTermin(const TerminTagihan &termin);

enum class StatusTermin { lunas, terlambat, belumDibayar, sebagian };

// One row of the term schedule.
struct TerminRincian {
    QString nama; // link_nama, else termin_jenis
    qint64 termin = 0;
    std::optional<QDate> jatuhTempo;
    qint64 tagihan = 0;
    qint64 terbayar = 0;
    qint64 sisa = 0;
    StatusTermin status = StatusTermin::lunas;
    qint64 hariTerlambat = 0;

    // "Lunas", "Terlambat <n> hari", "Belum dibayar" or "Sebagian".
    QString teksStatus() const;
};

// The schedule's terms in the detail's order with their state in the arrears: a term the arrears
// do not hold, or with less than Rp 1 left, is paid off; else a late one is late (even when
// partly paid); else one with nothing paid is unpaid; else it is partly paid.
QList<TerminRincian> terminRincian(const KontrakDetail &detail, const Tunggakan &tunggakan);

// One payment of the history.
struct EntriRiwayat {
    std::optional<QDateTime> tgl;
    QString no;     // voucher number
    QString sub;    // receipt number
    QString untuk;  // what was paid for
    QString metode; // payment method
    QString bank;
    QString oleh; // the officer
    qint64 nom = 0;
};

// The contract's customer payments and its booking's booking-fee receipts, newest first; rows
// without a date last. Rows of the same date keep their order, payments before fees.
QList<EntriRiwayat> riwayatBayar(const DataBayar &data, const KontrakBayar &kontrak);

// The sum of the history's amounts.
qint64 jumlahRiwayat(const QList<EntriRiwayat> &riwayat);

// The line under the dialog's title: customer, unit (block and title-cased cluster), contract
// number and, when not empty, the way of payment, joined by "  ·  ".
QString subjudulRincian(const KontrakBayar &kontrak);

} // namespace lotwise
