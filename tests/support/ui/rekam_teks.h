#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QWidget;

namespace lotwise::uji {

// One text drawn, in the coordinates of the widget that was recorded.
struct TeksTerlukis {
    QString teks;
    QRectF kotak; // where its glyphs go (advance by ascent + descent)
    // Drawn partly outside the painter's clip in force: the reader sees only a part of it.
    bool terpotong = false;
};

// Paints `w` with its children into a recorder and gives every text drawn, in drawing order.
QList<TeksTerlukis> rekamTeks(QWidget *w);

// The texts joined into the runs a reader sees: pieces on one baseline that follow each other
// (figures drawn one by one) become one run, with the union of their boxes; a run is cut when
// any piece of it is.
QList<TeksTerlukis> rangkaianTeks(const QList<TeksTerlukis> &teks);

} // namespace lotwise::uji
