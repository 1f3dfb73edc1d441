#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

namespace lotwise::uji {

// Runs the event loop until the motion of `akar`'s window has come to rest: no animation runs
// anywhere in the program (see animasiBerjalan) and every appear animation (Muncul) shown in that
// window has made its entrance, which may wait up to 680 ms before it starts. At most ms
// milliseconds; false when something still moves then. A control that animates for as long as
// it is shown (a progress indicator) never comes to rest.
bool tungguGerakDiam(QWidget *akar, int ms = 5000);

// Whether `pesan` is shown whole inside the viewport of the scrolling area that holds it (or holds
// no such area) and has the focus (or its window's, where the window is not active), with its text
// as its accessible name.
bool pesanTampak(QWidget *pesan);

// One mouse event at `p` of the window, delivered as the window delivers it: to the widget under
// the point (or to `ke`), which passes it on to its parents when it does not take it.
QWidget *kirimTekan(QWidget &jendela, QEvent::Type jenis, QPoint p, quint64 waktu, QWidget *ke = nullptr);

// A press and its release; with `ganda` the second press of a double click (press, double
// click, release).
void klikDi(QWidget &jendela, QPoint p, quint64 waktu, bool ganda = false);

} // namespace lotwise::uji
