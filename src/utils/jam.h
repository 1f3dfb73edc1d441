#pragma once

// The one clock of the day's work: the home data's memo key, the task builders, the greeting,
// the day change of the home page and the guide all read the time here, so that a test can set
// it (and move it across midnight) without waiting.

#include <QDate>
#include <QDateTime>

#include <functional>

namespace lotwise {

// A holder of static functions rather than a namespace: utils/format has a function jam()
// (the "07:05" formatter) in the same namespace, and a class may share its name with a
// function where a namespace may not. `jam::sekarang()` names the class all the same.
struct jam {
    jam() = delete;

    // The local date and time now (the test clock when one is set).
    static QDateTime sekarang();
    // Today's local date.
    static QDate hariIni();
    // Sets the clock for tests; an empty function goes back to the system clock.
    static void aturUji(std::function<QDateTime()> j);
};

} // namespace lotwise
