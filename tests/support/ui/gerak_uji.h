#pragma once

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

} // namespace lotwise::uji
