#pragma once

#include <QtGlobal>

class QWidget;

namespace lotwise {

// Layout helpers shared by every page.
struct Layar {
    // True when the window holding the widget is narrower than 720 logical pixels:
    // every screen then takes its compact layout.
    static bool sempit(const QWidget *w);
    static bool sempitLebar(qreal lebar) { return lebar < 720; }
    // Side padding of a page of the given width: the content of a wide page is at most
    // 1296 logical pixels wide and centred.
    static qreal padTepi(qreal lebar)
    {
        if (lebar < 720)
            return 16;
        if (lebar > 1360)
            return (lebar - 1296) / 2;
        return 32;
    }
};

// This build always runs as a desktop application.
inline constexpr bool desktop = true;

} // namespace lotwise
