#pragma once

// The supervisor report window, the weekly summary window and the test views.

#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/alarm_tim.h"
#include "screens/alarm/kit_alarm.h"
#include "services/auth_service.h"

namespace lotwise {

class LayarLaporan : public JendelaAlarm {
    Q_OBJECT

public:
    LayarLaporan(UserSession session, LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi,
                 bool uji = false, QString oleh = {}, QWidget *parent = nullptr);
    ~LayarLaporan() override;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

class LayarRingkasan : public JendelaAlarm {
    Q_OBJECT

public:
    LayarRingkasan(UserSession session, RingkasanMinggu ringkasan, bool uji = false, QString oleh = {},
                   QWidget *parent = nullptr);
    bool tolakKembali() const override { return false; }
};

// The window of a test of kind `jenis`, filled with sample data (the summary read from the
// server, or the sample week). The caller shows it with tampilLayarAlarm and ignores its result.
QCoro::Task<JendelaAlarm *> layarUji(UserSession session, KonfigAlarm konfigurasi, JenisUji jenis, QString oleh = {});

} // namespace lotwise
