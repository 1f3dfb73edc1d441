#pragma once

// The background alarm: the check that raises desktop notices for tests, the weekly summary,
// supervisor reports and the staff alarm while the application's window is not in front, and
// the bridge through which the alarm guard learns what that check raised. The notices and the
// "bring the application forward" step go through a platform layer set by the UI
// (aturPlatform); without one nothing is shown and bringing forward answers false.

#include <QDateTime>
#include <QProperty>
#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "models/alarm_tim.h"

namespace lotwise {

// What the background check needs of the desktop: notices (one replaceable notice per id) and
// the main window. Implemented in layar_alarm/ (D-Bus notices on Linux, toasts on Windows).
class PlatformAlarmLatar {
public:
    virtual ~PlatformAlarmLatar() = default;

    enum class Jenis { alarm, ringkasan }; // alarm: urgent, looping sound; ringkasan: normal
    // Shows or replaces notice `id` (7301 staff, 7302 pimpro, 7303 am; the summary has its
    // own); `muatan` is "alarm_<level>" or "ringkasan". Texts are plain.
    virtual QCoro::Task<void> tampil(int id, Jenis jenis, QString judul, QString isi, QString muatan) = 0;
    // Closes every notice shown by tampil.
    virtual QCoro::Task<void> tutupSemua() = 0;
    // May the application show itself above other windows; bring it to the front.
    virtual bool bolehDiAtas() = 0;
    virtual bool bukaAplikasi() = 0;
};

class AlarmLatar {
public:
    AlarmLatar() = delete;

    // "Full-screen alarm windows are allowed"; true, nothing changes it.
    static QProperty<bool> layarPenuh;

    // Closes the background notices (every alarm window's start and end, sign-out).
    static QCoro::Task<void> batal();
    static QCoro::Task<bool> layarPenuhDiizinkan();
    // A staff alarm the background raised since the last call (once).
    static QCoro::Task<bool> ambilAlarmStaffTertunda();
    // The test the background check raised, handed out once.
    static QCoro::Task<std::optional<UjiAlarm>> ambilUjiTertunda();

    // The periodic check and the local test (callable by name for a scheduler; the running
    // application runs cekAlarmLatar each minute while its window is not in front).
    static QCoro::Task<void> cekAlarmLatar();
    static QCoro::Task<void> ujiAlarmLatar();

    // The body of the background staff alarm from the stored progress {"date","done","total"}.
    static std::optional<QString> pesanAlarmLatar(const std::optional<boost::json::object> &progres,
                                                  const QDateTime &sekarang);

    static void aturPlatform(std::shared_ptr<PlatformAlarmLatar> platform);
    static PlatformAlarmLatar *platform();
};

} // namespace lotwise
