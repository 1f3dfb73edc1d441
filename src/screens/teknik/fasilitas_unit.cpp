// The facility checklist of one unit.
#include "screens/teknik/fasilitas_unit.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "services/kavera_api.h"

namespace lotwise {

class PanelFasilitas::Kartu : public QWidget {
public:
    using QWidget::QWidget;
};

TanggalFasilitas::TanggalFasilitas(QString label, std::optional<QDate> nilai, bool aktif,
                                   std::function<void(const QDate &)> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _label(std::move(label))
    , _nilai(nilai)
    , _aktif(aktif)
    , _pilih(std::move(pilih))
{
}

void TanggalFasilitas::setNilai(std::optional<QDate> nilai)
{
    _nilai = nilai;
    update();
}

void TanggalFasilitas::setAktif(bool aktif)
{
    _aktif = aktif;
    update();
}

QCoro::Task<void> TanggalFasilitas::buka()
{
    co_return;
}

QSize TanggalFasilitas::sizeHint() const
{
    return {200, 52};
}

QSize TanggalFasilitas::minimumSizeHint() const
{
    return {120, 52};
}

void TanggalFasilitas::diklik() {}

void TanggalFasilitas::paintEvent(QPaintEvent *) {}

PanelFasilitas::PanelFasilitas(std::shared_ptr<KaveraApi> api, QString proyekId, QString unitId, QString blok,
                               bool hp, QWidget *parent)
    : QWidget(parent)
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _unitId(std::move(unitId))
    , _blok(std::move(blok))
    , _hp(hp)
{
    setObjectName(QStringLiteral("fasilitas-") + _unitId);
}

PanelFasilitas::~PanelFasilitas() = default;

QList<JenisFasilitas> PanelFasilitas::berubah() const
{
    return {};
}

void PanelFasilitas::ubah(JenisFasilitas, const std::function<void(IsianFasilitas &)> &) {}

bool PanelFasilitas::bisaDiubah(JenisFasilitas) const
{
    return false;
}

QCoro::Task<void> PanelFasilitas::muatUlang()
{
    co_return;
}

QCoro::Task<void> PanelFasilitas::kirim()
{
    co_return;
}

void PanelFasilitas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
}

QCoro::Task<void> PanelFasilitas::_muat()
{
    co_return;
}

QCoro::Task<void> PanelFasilitas::_kirim()
{
    co_return;
}

QLineEdit *PanelFasilitas::_ctl(JenisFasilitas, const QString &)
{
    return nullptr;
}

void PanelFasilitas::_bangun() {}

void PanelFasilitas::_segarkan() {}

void PanelFasilitas::_tataKartu() {}

} // namespace lotwise
