#pragma once

// The staff alarm window: greeting or "Alarm Berlanjut", today's progress, the quote, "Oke,
// saya kerjakan sekarang", the snoozes and, once they are used up, "Hari ini tidak ada
// pekerjaan" with its reason. Closes itself at the end of the alarm hours (not a test).

#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/alarm_tim.h"
#include "screens/alarm/kit_alarm.h"
#include "services/auth_service.h"

namespace lotwise {

class LayarAlarm : public JendelaAlarm {
    Q_OBJECT

public:
    LayarAlarm(UserSession session, StatusAlarmTim status, bool uji = false, QString oleh = {},
               QWidget *parent = nullptr);
    ~LayarAlarm() override;

    // The longest single wait of the close timer; a later end is reached in steps of this.
    static constexpr int kMaksTungguTutupMs = 60 * 60 * 1000;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void _bangun();
    void _perbaruiTidakAda();
    void _bukaTidakAda(bool buka);
    QCoro::Task<void> _kirimTidakAda();
    void _pasangTutup();
    void _saatTutup();

    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise
