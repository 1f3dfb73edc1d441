#include "models/pembatalan.h"
#include "services/kavera_api.h"

namespace lotwise {

QCoro::Task<QList<PembatalanPenjualan>> KaveraApi::fetchDaftarPembatalan(QString)
{
    co_return QList<PembatalanPenjualan>();
}

QCoro::Task<QList<Pembatalan>> KaveraApi::fetchPembatalan(QString)
{
    co_return QList<Pembatalan>();
}

QCoro::Task<PembatalanPenjualan> KaveraApi::fetchPembatalanById(QString)
{
    co_return PembatalanPenjualan();
}

QCoro::Task<QStringList> KaveraApi::fetchKategoriBatal()
{
    co_return QStringList();
}

QCoro::Task<QString> KaveraApi::fetchNomorBatal(QString, QDate)
{
    co_return QString();
}

QCoro::Task<DetailBatal> KaveraApi::fetchDetailBatal(CalonBatal)
{
    co_return DetailBatal();
}

QCoro::Task<QList<CalonBatal>> KaveraApi::fetchCalonBatal(QString)
{
    co_return QList<CalonBatal>();
}

QCoro::Task<BookingResult> KaveraApi::simpanPembatalan(FormBody, QString)
{
    co_return BookingResult{false, kavera::tidakTerhubung};
}

} // namespace lotwise
