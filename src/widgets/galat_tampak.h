#pragma once

// A save's failure or refusal is written at the foot of a form, which at a usual window height
// lies below the fold: the message is scrolled into view and takes the focus, so that the
// cashier sees it and a screen reader reads it out.
//
//   _galatSimpan = hasil.pesan;
//   _perbarui();
//   tampakkanGalat(this, teksGalat(), *_galatSimpan);

#include <QString>

class QWidget;

namespace lotwise {

class KerangkaDialog;

// Gives `pesan` (the widget that shows `teks`) the text as its accessible name, scrolls the body
// of `kerangka` so that it stands in view (again while the message grows in) and puts the focus
// on it. A message outside the scrolling body (in the footer) is only focused.
void tampakkanGalat(KerangkaDialog *kerangka, QWidget *pesan, const QString &teks);

} // namespace lotwise
