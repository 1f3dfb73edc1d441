#pragma once

// The alarm panel inside the home page's task card: today's staff alarm state, the reports
// waiting for the user and the way into the weekly summary. Rebuilds with today's progress, the
// stored alarm status and AlarmLatar::layarPenuh.

#include <QWidget>

#include <memory>

#include "services/auth_service.h"

namespace lotwise {

class PanelAlarm : public QWidget {
    Q_OBJECT

public:
    explicit PanelAlarm(UserSession session, QWidget *parent = nullptr);
    ~PanelAlarm() override;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise
