#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "models/format_kwt.h"
#include "services/auth_service.h"

namespace lotwise {

class KaveraApi;
struct PembayaranKonsumen;
struct PembayaranTitipan;
struct PenerimaanBf;

// The receipt numbers a project has used recently, with the transactions that carry them,
// gathered from every place that holds receipt numbers so that none is printed twice.

// The period read: from 183 days before now to one day after, both from one reading of the
// clock, local time.
struct JendelaKuitansi {
    QDateTime dari;
    QDateTime sampai;

    static constexpr qint64 detikMundur = 15'811'200; // 183 days
    static constexpr qint64 detikMaju = 86'400;       // one day
    static JendelaKuitansi pada(const QDateTime &sekarang);

    bool operator==(const JendelaKuitansi &) const = default;
};

// One place that holds receipt numbers.
class SumberKuitansi {
public:
    virtual ~SumberKuitansi() = default;
    // The project's pairs in that place for the period, in the place's own order. Throws the
    // read's failure (ApiException for Kavera).
    virtual QCoro::Task<QList<NomorDipakai>> baca(QString proyekId, JendelaKuitansi jendela) = 0;
    // True when a failure of this place counts as no pairs instead of failing the gathering.
    virtual bool gagalBerartiKosong() const { return false; }
};

using DaftarSumberKuitansi = QList<std::shared_ptr<SumberKuitansi>>;

// The pairs of the booking-fee receipts (`kuitansi`, `nomor`) that are undated or dated after
// the start of the period (strictly), in list order.
QList<NomorDipakai> pasanganPenerimaanBf(const QList<PenerimaanBf> &daftar, const QDateTime &dari);
// The pairs of the customer payments (kui_no, cinv_byr_no), in list order; a payment without
// a receipt number gives an empty `kuitansi`.
QList<NomorDipakai> pasanganPembayaran(const QList<PembayaranKonsumen> &daftar);
// The pairs of the deposit payments (kui_no as held, prop_ttp_no of each payment's row), in list
// order.
QList<NomorDipakai> pasanganTitipan(const QList<PembayaranTitipan> &daftar);

// All booking-fee receipts of the project (fetchPenerimaanBf), narrowed to the period's start.
class SumberPenerimaanBf : public SumberKuitansi {
public:
    explicit SumberPenerimaanBf(std::shared_ptr<KaveraApi> api);
    QCoro::Task<QList<NomorDipakai>> baca(QString proyekId, JendelaKuitansi jendela) override;

private:
    std::shared_ptr<KaveraApi> _api;
};

// The customer payments of the period (fetchPembayaran with the period's dates).
class SumberPembayaran : public SumberKuitansi {
public:
    explicit SumberPembayaran(std::shared_ptr<KaveraApi> api);
    QCoro::Task<QList<NomorDipakai>> baca(QString proyekId, JendelaKuitansi jendela) override;

private:
    std::shared_ptr<KaveraApi> _api;
};

// The deposit payments of the period (fetchPembayaranTitipan with the period's dates).
class SumberTitipan : public SumberKuitansi {
public:
    explicit SumberTitipan(std::shared_ptr<KaveraApi> api);
    QCoro::Task<QList<NomorDipakai>> baca(QString proyekId, JendelaKuitansi jendela) override;

private:
    std::shared_ptr<KaveraApi> _api;
};

// The other receipts of the project on the companion server (KwitansiLainApi::daftar with a
// client made from the session, fresh for each read): each gives (nomor, labelKwitansiLain).
// A failure counts as no other receipts.
class SumberKwitansiLain : public SumberKuitansi {
public:
    explicit SumberKwitansiLain(UserSession session);
    QCoro::Task<QList<NomorDipakai>> baca(QString proyekId, JendelaKuitansi jendela) override;
    bool gagalBerartiKosong() const override { return true; }

private:
    UserSession _session;
};

// The places the client reads, in gathering order: booking fees, customer payments, deposit
// payments, then the companion server's other receipts (made from the client's session).
DaftarSumberKuitansi sumberKuitansiKavera(const std::shared_ptr<KaveraApi> &api);

using JamKuitansi = std::function<QDateTime()>;

// Reads every place at once over the period of one clock reading and, once all have ended,
// keeps the first pair of each `transaksi` + "|" + `kuitansi`, going through the places in the
// given order and each in its own order. The first failing place (in that order) whose failure
// does not count as none fails the whole with its failure. Keeps nothing between calls.
QCoro::Task<QList<NomorDipakai>> pemakaianKuitansi(DaftarSumberKuitansi sumber, QString proyekId,
                                                   JamKuitansi jam = &QDateTime::currentDateTime);

// The `kuitansi` of each pair of pemakaianKuitansi, in the same order (empty numbers and
// numbers carried by several transactions included).
QCoro::Task<QStringList> kuitansiDipakai(DaftarSumberKuitansi sumber, QString proyekId,
                                         JamKuitansi jam = &QDateTime::currentDateTime);

} // namespace lotwise
