#include "widgets/aksi_kuitansi.h"

#include "services/kavera_api.h"

namespace lotwise {

AksiKuitansi::AksiKuitansi(UserSession sesi)
    : _sesi(std::move(sesi))
    , _api(std::make_shared<KaveraApi>(_sesi))
{
}

QCoro::Task<void> AksiKuitansi::buka(QWidget *, bool, QString, QString, PembuatKwitansi, std::optional<QString>,
                                     QString, bool)
{
    co_return;
}

} // namespace lotwise
