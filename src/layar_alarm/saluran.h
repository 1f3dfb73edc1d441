#pragma once

// The alarm-window channel: may the application show itself above other windows, and bring it
// to the front. It acts on the application's main window (set by start-up); every failure, and
// no window, reads as false.

class QWidget;

namespace lotwise::layar_alarm {

// The window that bukaAplikasi() brings forward (none: the application's active or first
// visible top-level window).
void aturJendela(QWidget *jendela);
QWidget *jendela();

// False on Wayland, where a client cannot raise itself or stay above others, and without a
// window.
bool bolehDiAtas();
// Restores the window when minimised, shows, raises and activates it.
bool bukaAplikasi();

} // namespace lotwise::layar_alarm
