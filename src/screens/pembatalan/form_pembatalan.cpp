#include "screens/pembatalan/form_pembatalan.h"

namespace lotwise {

#if __has_include("models/pembatalan.h")

QCoro::Task<bool> FormPembatalan::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, Proyek proyek,
                                       std::optional<PembatalanPenjualan> ubah)
{
    Q_UNUSED(konteks);
    Q_UNUSED(api);
    Q_UNUSED(proyek);
    Q_UNUSED(ubah);
    co_return false;
}

#endif

} // namespace lotwise
