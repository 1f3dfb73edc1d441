#pragma once

// The one clock of the day's work: the home data's memo key, the task builders, the greeting,
// the day change of the home page and the guide all read the time here, so that a test can set
// it (and move it across midnight) without waiting.

#include <QDate>
#include <QDateTime>

#include <functional>

namespace lotwise::jam {

// The local date and time now (the test clock when one is set).
QDateTime sekarang();
// Today's local date.
QDate hariIni();
// Sets the clock for tests; an empty function goes back to the system clock.
void aturUji(std::function<QDateTime()> jam);

} // namespace lotwise::jam
