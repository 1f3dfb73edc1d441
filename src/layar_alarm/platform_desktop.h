#pragma once

// The background alarm's platform on the desktop: D-Bus notices on Linux, toasts on Windows,
// nothing elsewhere; the main window through the alarm-window channel.

#include <memory>

#include "services/alarm_latar.h"

namespace lotwise::layar_alarm {

std::shared_ptr<PlatformAlarmLatar> buatPlatform();

} // namespace lotwise::layar_alarm
