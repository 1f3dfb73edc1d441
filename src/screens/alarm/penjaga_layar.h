#pragma once

// The alarm guard's windows and window-manager steps: the staff alarm, report, weekly-summary
// and test windows shown above the whole shell, the application window brought forward and
// kept on top while one is up, and the pointer route that sends the activity heartbeat.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "services/auth_service.h"
#include "services/penjaga_alarm.h"

namespace lotwise {

class JendelaAlarm;

class PenjagaLayar : public LayarPenjaga {
public:
    // `konteks`: a widget of the application window (the shell); the windows open on its
    // screen and its window is the one brought forward.
    PenjagaLayar(UserSession session, QWidget *konteks);
    // Closes the windows still up (their flows then see the guard gone).
    ~PenjagaLayar() override;

    QCoro::Task<std::optional<HasilAlarm>> staff(StatusAlarmTim status) override;
    QCoro::Task<void> laporan(LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi) override;
    QCoro::Task<void> ringkasan(RingkasanMinggu ringkasan) override;
    QCoro::Task<bool> siapkanUji(KonfigAlarm konfigurasi, JenisUji jenis, QString oleh) override;
    QCoro::Task<void> uji() override;
    void majukan() override;
    void lepas() override;

    // The windows opened and not yet gone.
    QList<JendelaAlarm *> jendela() const;

private:
    QCoro::Task<std::optional<HasilAlarm>> _tampil(JendelaAlarm *j);

    UserSession _session;
    QPointer<QWidget> _konteks;
    QList<QPointer<JendelaAlarm>> _jendela;
    QPointer<JendelaAlarm> _uji; // prepared by siapkanUji, not yet shown
    QPointer<QWidget> _atas;     // the window brought forward
    bool _diAtas = false;        // kept on top by majukan
    std::shared_ptr<bool> _hidup = std::make_shared<bool>(true);
};

namespace penjaga_layar {
// Builds the guard of `session` around `shell` (its parent: it lives exactly as long as the
// shell) with the windows above and a pointer route on the application: every mouse press
// while `diLuarBeranda()` holds runs the heartbeat. None while PenjagaAlarm::otomatisAktif()
// is false.
PenjagaAlarm *pasang(QWidget *shell, const UserSession &session, std::function<bool()> diLuarBeranda,
                     KlienPenjaga klien = KlienPenjaga::bawaan());
} // namespace penjaga_layar

} // namespace lotwise
