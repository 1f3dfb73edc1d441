#pragma once

#include <QProperty>

#include <QCoroTask>

namespace lotwise {

// The part of the alarm guard that the home page needs before it opens a task session: whether
// an alarm window is up. The guard's windows and checks come with the team alarms.
class PenjagaAlarm {
public:
    PenjagaAlarm() = delete;

    // Yes from the start of an alarm window until its end.
    static QProperty<bool> tampil;
    // Completes at once while no alarm window is up; otherwise the first time tampil turns no.
    static QCoro::Task<void> tungguAlarm();
};

} // namespace lotwise
