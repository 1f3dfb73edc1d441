#pragma once

#include <QProperty>
#include <QString>

#include <optional>
#include <utility>

namespace lotwise {

// The progress of the signed-in user's tasks of the day: (done, total), or none while unknown.
// Set by the home page's task cards; read by the alarm guard, the alarm window and the home
// page's main card. Static; UI thread only.
class TugasHariIni {
public:
    TugasHariIni() = delete;

    using Pasangan = std::pair<int, int>; // (done, total)
    static QProperty<std::optional<Pasangan>> progres;

    static void reset();    // unknown again (sign-out, session end)
    static bool siap();     // the progress is known
    static bool beres();    // known and done >= total (a total of 0 is done)
    static int sisa();      // total - done within 0 … total; 0 while unknown
    static QString pesan(); // the status sentence
};

} // namespace lotwise
