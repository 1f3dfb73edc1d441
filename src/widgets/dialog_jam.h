#pragma once

// The time picker: a dialog titled with the field's label, the hour (0–23) and the minute (0–59)
// each with a step up and a step down (wrapping round the clock; the wheel and the arrow keys
// step too), always on the 24-hour clock, and the buttons "Batal" and "Pilih". Nothing when
// cancelled (also by a tap outside or Escape).
//
//   QCoro::Task<std::optional<QTime>> t = dialogJam(this, QStringLiteral("Mulai pengingat"), 13, 0);

#include <QString>
#include <QTime>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace lotwise {

QCoro::Task<std::optional<QTime>> dialogJam(QWidget *konteks, QString judul, int jam, int menit);

} // namespace lotwise
