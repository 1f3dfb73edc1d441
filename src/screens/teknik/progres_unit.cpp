#include "screens/teknik/progres_unit.h"

#include <QVBoxLayout>

#include "services/kavera_api.h"

namespace lotwise {

QCoro::Task<void> DialogProgres::buka(QWidget *konteks, std::optional<QString> spk, QList<ProgresUnit> daftarUnit,
                                      std::optional<ProgresUnit> awal, std::shared_ptr<KaveraApi> api, QString proyekId)
{
    Q_UNUSED(konteks)
    Q_UNUSED(spk)
    Q_UNUSED(daftarUnit)
    Q_UNUSED(awal)
    Q_UNUSED(api)
    Q_UNUSED(proyekId)
    co_return;
}

DialogProgres::DialogProgres(std::optional<QString> spk, QList<ProgresUnit> daftarUnit, std::optional<ProgresUnit> awal,
                             std::shared_ptr<KaveraApi> api, QString proyekId, std::function<void()> tutup,
                             QWidget *parent)
    : QWidget(parent)
    , _spk(std::move(spk))
    , _daftar(std::move(daftarUnit))
    , _unit(std::move(awal))
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _tutup(std::move(tutup))
{
}

void DialogProgres::bukaUnit(const ProgresUnit &unit)
{
    _unit = unit;
}

void DialogProgres::kembali()
{
    if (_spk)
        _unit.reset();
}

void DialogProgres::klikJudul(int kolom)
{
    _urut = _urut.klik(kolom);
}

void DialogProgres::setTampil(Tampil t)
{
    _tampil = t;
}

void DialogProgres::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
}

void DialogProgres::_bangun() {}

} // namespace lotwise
