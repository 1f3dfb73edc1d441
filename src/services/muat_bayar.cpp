/*
 * Reads a project's payments and booking-fee receipts side by side and waits for both to end
 * before it reports a failure.
 */
#include "services/muat_bayar.h"

#include <QDate>

#include <exception>

#include "services/kavera_api.h"

namespace lotwise {

QCoro::Task<DataBayar> muatDataBayar(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<PembayaranKonsumen>> tp = api->fetchPembayaran(QDate(2000, 1, 1), proyekId, QDate(2100, 1, 1));
    QCoro::Task<QList<PenerimaanBf>> tb = api->fetchPenerimaanBf(proyekId);
    std::exception_ptr gagal;
    QList<PembayaranKonsumen> bayar;
    QList<PenerimaanBf> fee;
    try {
        bayar = co_await std::move(tp);
    } catch (...) {
        gagal = std::current_exception();
    }
    try {
        fee = co_await std::move(tb);
    } catch (...) {
        // Payments are awaited first, so their failure is the one thrown when both reads fail,
        // whichever ended earlier.
        if (!gagal)
            gagal = std::current_exception();
    }
    if (gagal)
        std::rethrow_exception(gagal);
    co_return DataBayar(bayar, fee);
}

} // namespace lotwise
