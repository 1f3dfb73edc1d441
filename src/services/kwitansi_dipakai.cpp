/*
 * Gathers used receipt numbers by reading several places at once and merging their answers into
 * one list without repeated pairs. A single clock reading fixes the period, each place's read is
 * wrapped so that its failure becomes a value, and the results are awaited in the order of the
 * places. Only then are failures judged and duplicates dropped, so the order of the list decides
 * which failure is reported and which copy of a pair stays. The KaveraApi methods build the
 * standard list of places and pass it to the free functions of the same names.
 */
#include "services/kwitansi_dipakai.h"

#include <QSet>

#include <exception>
#include <utility>
#include <vector>

#include "models/bayar.h"
#include "models/booking_fee.h"
#include "models/titipan.h"
#include "services/kavera_api.h"
#include "services/kwitansi_lain.h"

namespace lotwise {

namespace {

// What one place gave: its pairs, or its failure.
struct HasilSumber {
    QList<NomorDipakai> pasangan;
    // Null when the read succeeded; when set, pasangan is still empty, because the assignment
    // never took place.
    std::exception_ptr galat;
};

// Takes its arguments by value so that the coroutine holds the place alive across the suspension.
// An exception is stored instead of leaving the task, which lets the caller await the remaining
// reads before it judges this one.
QCoro::Task<HasilSumber> bacaSumber(std::shared_ptr<SumberKuitansi> sumber, QString proyekId, JendelaKuitansi jendela)
{
    HasilSumber hasil;
    try {
        QCoro::Task<QList<NomorDipakai>> t = sumber->baca(std::move(proyekId), jendela);
        hasil.pasangan = co_await std::move(t);
    } catch (...) {
        hasil.galat = std::current_exception();
    }
    co_return hasil;
}

} // namespace

JendelaKuitansi JendelaKuitansi::pada(const QDateTime &sekarang)
{
    return {sekarang.addSecs(-detikMundur), sekarang.addSecs(detikMaju)};
}

QList<NomorDipakai> pasanganPenerimaanBf(const QList<PenerimaanBf> &daftar, const QDateTime &dari)
{
    QList<NomorDipakai> hasil;
    for (const PenerimaanBf &p : daftar) {
        // An undated receipt is kept, as its age is unknown, and the test for a date must come
        // first because the second half dereferences it. A receipt dated exactly at dari is left
        // out.
        if (!p.tanggal || *p.tanggal > dari)
            hasil.append({p.kuitansi, p.nomor});
    }
    return hasil;
}

QList<NomorDipakai> pasanganPembayaran(const QList<PembayaranKonsumen> &daftar)
{
    QList<NomorDipakai> hasil;
    hasil.reserve(daftar.size());
    for (const PembayaranKonsumen &p : daftar)
        hasil.append({p.kuitansi(), p.nomor()});
    return hasil;
}

QList<NomorDipakai> pasanganTitipan(const QList<PembayaranTitipan> &daftar)
{
    QList<NomorDipakai> hasil;
    hasil.reserve(daftar.size());
    for (const PembayaranTitipan &p : daftar)
        hasil.append({baca::sMentah(p.data, "kui_no"), p.nomor()});
    return hasil;
}

SumberPenerimaanBf::SumberPenerimaanBf(std::shared_ptr<KaveraApi> api)
    : _api(std::move(api))
{
}

QCoro::Task<QList<NomorDipakai>> SumberPenerimaanBf::baca(QString proyekId, JendelaKuitansi jendela)
{
    // The local copy keeps the client alive while the read is suspended, without relying on this
    // object still existing.
    std::shared_ptr<KaveraApi> api = _api;
    // The fetch takes no period, so the whole project is read and the start is applied afterwards;
    // the period's end is not used here.
    QCoro::Task<QList<PenerimaanBf>> t = api->fetchPenerimaanBf(std::move(proyekId));
    const QList<PenerimaanBf> daftar = co_await std::move(t);
    co_return pasanganPenerimaanBf(daftar, jendela.dari);
}

SumberPembayaran::SumberPembayaran(std::shared_ptr<KaveraApi> api)
    : _api(std::move(api))
{
}

QCoro::Task<QList<NomorDipakai>> SumberPembayaran::baca(QString proyekId, JendelaKuitansi jendela)
{
    std::shared_ptr<KaveraApi> api = _api;
    // Only the dates are passed on: a period that starts at 15:00 is requested from that day, with
    // no time.
    QCoro::Task<QList<PembayaranKonsumen>> t =
        api->fetchPembayaran(jendela.dari.date(), std::move(proyekId), jendela.sampai.date());
    const QList<PembayaranKonsumen> daftar = co_await std::move(t);
    co_return pasanganPembayaran(daftar);
}

SumberTitipan::SumberTitipan(std::shared_ptr<KaveraApi> api)
    : _api(std::move(api))
{
}

QCoro::Task<QList<NomorDipakai>> SumberTitipan::baca(QString proyekId, JendelaKuitansi jendela)
{
    std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<QList<PembayaranTitipan>> t =
        api->fetchPembayaranTitipan(jendela.dari.date(), std::move(proyekId), jendela.sampai.date());
    const QList<PembayaranTitipan> daftar = co_await std::move(t);
    co_return pasanganTitipan(daftar);
}

SumberKwitansiLain::SumberKwitansiLain(UserSession session)
    : _session(std::move(session))
{
}

// The period is ignored, so receipts of any age are included.
QCoro::Task<QList<NomorDipakai>> SumberKwitansiLain::baca(QString proyekId, JendelaKuitansi)
{
    // Lives in the coroutine's frame, so it lasts until the awaited read has ended.
    const KwitansiLainApi api(_session);
    QCoro::Task<QList<KwitansiLain>> t = api.daftar(std::move(proyekId));
    const QList<KwitansiLain> daftar = co_await std::move(t);
    QList<NomorDipakai> hasil;
    hasil.reserve(daftar.size());
    for (const KwitansiLain &k : daftar)
        hasil.append({k.nomor, labelKwitansiLain(k)});
    co_return hasil;
}

// The client must not be null, since its session is read here, while the list is being built.
DaftarSumberKuitansi sumberKuitansiKavera(const std::shared_ptr<KaveraApi> &api)
{
    return {std::make_shared<SumberPenerimaanBf>(api), std::make_shared<SumberPembayaran>(api),
            std::make_shared<SumberTitipan>(api), std::make_shared<SumberKwitansiLain>(api->session)};
}

QCoro::Task<QList<NomorDipakai>> pemakaianKuitansi(DaftarSumberKuitansi sumber, QString proyekId, JamKuitansi jam)
{
    const JendelaKuitansi jendela = JendelaKuitansi::pada(jam());

    // Every read starts here, before the first is awaited.
    std::vector<QCoro::Task<HasilSumber>> bacaan;
    bacaan.reserve(static_cast<std::size_t>(sumber.size()));
    for (const std::shared_ptr<SumberKuitansi> &s : sumber)
        bacaan.push_back(bacaSumber(s, proyekId, jendela));

    QList<HasilSumber> hasil;
    hasil.reserve(sumber.size());
    for (QCoro::Task<HasilSumber> &t : bacaan)
        hasil.append(co_await std::move(t));

    // Both lists follow the same order, so index i pairs a result with its place. A tolerated
    // failure passes through and adds no pairs.
    for (qsizetype i = 0; i < hasil.size(); ++i) {
        if (hasil[i].galat && !sumber[i]->gagalBerartiKosong())
            std::rethrow_exception(hasil[i].galat);
    }

    QList<NomorDipakai> disimpan;
    QSet<QString> kunci;
    for (const HasilSumber &h : std::as_const(hasil)) {
        for (const NomorDipakai &n : h.pasangan) {
            // The separator keeps "A1" with "2" apart from "A" with "12", which would both join to
            // "A12". One receipt number under two transactions gives two keys, and both pairs
            // stay.
            const QString k = n.transaksi + QLatin1Char('|') + n.kuitansi;
            if (kunci.contains(k))
                continue;
            kunci.insert(k);
            disimpan.append(n);
        }
    }
    co_return disimpan;
}

QCoro::Task<QList<NomorDipakai>> KaveraApi::pemakaianKuitansi(QString proyekId)
{
    // The places hold the client for as long as they read; a client that is not shared-owned
    // outlives its requests itself (see KaveraApi), so it is lent without ownership.
    std::shared_ptr<KaveraApi> api = weak_from_this().lock();
    // The aliasing constructor with an empty owner gives a non-null pointer that neither counts
    // references nor deletes the client.
    if (!api)
        api = std::shared_ptr<KaveraApi>(std::shared_ptr<KaveraApi>(), this);
    // The namespace is needed because the member of the same name hides the free function.
    QCoro::Task<QList<NomorDipakai>> t = lotwise::pemakaianKuitansi(sumberKuitansiKavera(api), std::move(proyekId));
    co_return co_await t;
}

QCoro::Task<QStringList> KaveraApi::kuitansiDipakai(QString proyekId)
{
    std::shared_ptr<KaveraApi> api = weak_from_this().lock();
    if (!api)
        api = std::shared_ptr<KaveraApi>(std::shared_ptr<KaveraApi>(), this);
    QCoro::Task<QStringList> t = lotwise::kuitansiDipakai(sumberKuitansiKavera(api), std::move(proyekId));
    co_return co_await t;
}

QCoro::Task<QStringList> kuitansiDipakai(DaftarSumberKuitansi sumber, QString proyekId, JamKuitansi jam)
{
    QCoro::Task<QList<NomorDipakai>> t = pemakaianKuitansi(std::move(sumber), std::move(proyekId), std::move(jam));
    const QList<NomorDipakai> pasangan = co_await std::move(t);
    QStringList hasil;
    hasil.reserve(pasangan.size());
    // Numbers are not made unique again: K5 under T1 and T2 appears twice.
    for (const NomorDipakai &n : pasangan)
        hasil.append(n.kuitansi);
    co_return hasil;
}

} // namespace lotwise
