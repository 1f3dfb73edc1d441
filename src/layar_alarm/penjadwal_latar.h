#pragma once

// The running application's background-alarm schedule: each minute, while the application has
// not been in front for 75 s, the background check runs (AlarmLatar::cekAlarmLatar). It keeps
// the two preference keys the check reads current: "alarm_latar.depan" (ms since the epoch of
// the last moment the application was in front) and "alarm_latar.tugas.<c>.<u>" (today's task
// progress as {"date","done","total"}). With the application closed nothing runs.

#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QTimer>

#include <functional>

class QWidget;

namespace lotwise::layar_alarm {

class PenjadwalLatar final : public QObject {
    Q_OBJECT

public:
    explicit PenjadwalLatar(QWidget *jendela, int intervalMs = 60'000);

    static constexpr qint64 kTakDiDepanMs = 75'000;

    // Whether the application is in front now (default: one of its windows is active). Tests
    // replace it.
    std::function<bool()> diDepan;
    // One tick of the schedule (the timer's; public for tests).
    void detik();

private:
    void catatDepan();
    void simpanProgres();

    QPointer<QWidget> _jendela;
    QTimer _timer;
    QPropertyNotifier _pantauProgres;
};

// Start-up: the desktop platform of the background notices, the window the alarm-window channel
// brings forward, and the schedule (a child of the window).
void pasang(QWidget *jendela);

} // namespace lotwise::layar_alarm
