/*
 * Finds the contract of a mortgage file with one direct read when the file names it. Otherwise it
 * lists the contracts of the file's project and block, then reads their details until one carries
 * the same booking.
 */
#include "services/kontrak_kpr.h"

#include "models/kpr_form.h"

namespace lotwise {

QCoro::Task<KontrakDetail> kontrakProsesKpr(std::shared_ptr<KaveraApi> api, ProsesKpr proses)
{
    const QString arkonId = proses.arkonId();
    if (!arkonId.isEmpty() && arkonId != u"0") {
        QCoro::Task<KontrakDetail> t = api->fetchKontrakDetail(arkonId);
        co_return co_await std::move(t);
    }
    const QString bookId = proses.bookId();
    if (!bookId.isEmpty()) {
        QCoro::Task<QList<KontrakRingkas>> daftar =
            api->fetchKontrak(proses.proyekId(), std::nullopt, std::nullopt, proses.blok());
        const QList<KontrakRingkas> kontrak = co_await std::move(daftar);
        // One at a time, in the order received: the first match ends the search.
        for (const KontrakRingkas &k : kontrak) {
            // The booking is compared on the full detail, which costs one more request per
            // candidate.
            QCoro::Task<KontrakDetail> t = api->fetchKontrakDetail(k.id());
            KontrakDetail d = co_await std::move(t);
            if (d.s("book_id") == bookId)
                co_return d;
        }
    }
    throw ApiException(isi_bank::belumPunyaKontrak());
}

} // namespace lotwise
