#pragma once

namespace lotwise::sandbox {

class DataSandbox;
class Kabar;
class Pelayan;

// The companion server's team alarms (/api/alarm/<CO>): each user's status of the day, the
// actions, the company settings, the test alarms and the weekly summary, with the test hooks
// /_sandbox/alarm_*. With `senyap` the settings start without recipients, so that no account
// is ever interrupted by an alarm (the end-to-end tests of other areas).
void pasangAlarm(Pelayan &pelayan, DataSandbox &data, Kabar &kabar, bool senyap);

} // namespace lotwise::sandbox
