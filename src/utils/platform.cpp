/*
 * Measures the window around the widget, not the widget; null is not narrow.
 */
#include "utils/platform.h"

#include <QWidget>

namespace lotwise {

bool Layar::sempit(const QWidget *w)
{
    if (!w)
        return false;
    const QWidget *jendela = w->window();
    return sempitLebar(jendela ? jendela->width() : w->width());
}

} // namespace lotwise
