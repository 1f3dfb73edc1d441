#pragma once

// The alarm panel inside the home page's task card: today's staff alarm state, the reports
// waiting for the user and the way into the weekly summary. Rebuilds with today's progress, the
// stored alarm status and AlarmLatar::layarPenuh.

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

namespace lotwise {

class Tombol;

class PanelAlarm : public QWidget {
    Q_OBJECT

public:
    explicit PanelAlarm(UserSession session, QWidget *parent = nullptr);
    ~PanelAlarm() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height the panel is growing or shrinking to.
    int tinggiTujuan() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _jadwalkan();
    void _bangun();
    void _tata(bool animasi);
    void _setTinggi(int h);
    QCoro::Task<void> _lihat(LevelAlarm level);
    QCoro::Task<void> _ringkasan(QPointer<Tombol> tombol);

    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise
