#include "services/opsi_hasil_kpr.h"

#include "models/update_kpr.h"
#include "services/kavera_api.h"

namespace lotwise {

QCoro::Task<QList<OpsiStatus>> opsiHasilKpr(std::shared_ptr<KaveraApi> api)
{
    if (!api)
        co_return opsiHasilCadangan();
    try {
        QCoro::Task<QList<OpsiStatus>> t = api->fetchStatusApprove();
        QList<OpsiStatus> opsi = co_await std::move(t);
        co_return opsi;
    } catch (...) {
        co_return opsiHasilCadangan();
    }
}

} // namespace lotwise
