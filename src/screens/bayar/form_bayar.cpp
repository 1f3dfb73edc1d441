#include "screens/bayar/form_bayar.h"

#include "services/kavera_api.h"

namespace lotwise {

QCoro::Task<bool> FormBayar::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek)
{
    Q_UNUSED(konteks);
    Q_UNUSED(api);
    Q_UNUSED(kontrak);
    Q_UNUSED(proyek);
    co_return false;
}

} // namespace lotwise
