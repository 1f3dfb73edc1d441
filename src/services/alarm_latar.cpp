#include "services/alarm_latar.h"

namespace lotwise {

QProperty<bool> AlarmLatar::layarPenuh{true};

namespace {

struct Keadaan {
    std::shared_ptr<PlatformAlarmLatar> platform;
    std::optional<UjiAlarm> ujiTertunda;
    bool staffTertunda = false;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

} // namespace

void AlarmLatar::aturPlatform(std::shared_ptr<PlatformAlarmLatar> platform)
{
    st().platform = std::move(platform);
}

PlatformAlarmLatar *AlarmLatar::platform()
{
    return st().platform.get();
}

QCoro::Task<void> AlarmLatar::batal()
{
    const std::shared_ptr<PlatformAlarmLatar> p = st().platform;
    if (!p)
        co_return;
    try {
        QCoro::Task<void> t = p->tutupSemua();
        co_await std::move(t);
    } catch (...) {
    }
}

QCoro::Task<bool> AlarmLatar::layarPenuhDiizinkan()
{
    co_return true;
}

QCoro::Task<bool> AlarmLatar::ambilAlarmStaffTertunda()
{
    const bool ada = std::exchange(st().staffTertunda, false);
    co_return ada;
}

QCoro::Task<std::optional<UjiAlarm>> AlarmLatar::ambilUjiTertunda()
{
    std::optional<UjiAlarm> uji = std::exchange(st().ujiTertunda, std::nullopt);
    co_return uji;
}

QCoro::Task<void> AlarmLatar::cekAlarmLatar()
{
    co_return;
}

QCoro::Task<void> AlarmLatar::ujiAlarmLatar()
{
    co_return;
}

std::optional<QString> AlarmLatar::pesanAlarmLatar(const std::optional<boost::json::object> &progres,
                                                   const QDateTime &sekarang)
{
    Q_UNUSED(progres);
    Q_UNUSED(sekarang);
    return QStringLiteral("Buka aplikasi untuk mengecek tugas hari ini.");
}

} // namespace lotwise
