#include "screens/bayar/rincian_kontrak.h"

#include "services/kavera_api.h"
#include "widgets/motion.h"

namespace lotwise {

RincianKontrak::RincianKontrak(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, HasilBersama<DataBayar> dataBayar,
                               QPointer<DialogMotion> dialog, QWidget *parent)
    : Kartu(parent)
    , _api(std::move(api))
    , _kontrak(std::move(kontrak))
    , _data(std::move(dataBayar))
    , _dialog(std::move(dialog))
{
}

QCoro::Task<bool> RincianKontrak::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                       HasilBersama<DataBayar> dataBayar)
{
    Q_UNUSED(konteks);
    Q_UNUSED(api);
    Q_UNUSED(kontrak);
    Q_UNUSED(dataBayar);
    co_return false;
}

} // namespace lotwise
