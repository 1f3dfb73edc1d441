/*
 * Makes a translucent holder and the margin-free column that installs itself on it; the holder
 * must have no layout yet.
 */
#include "widgets/wadah.h"
#include <QVBoxLayout>
#include <QWidget>

namespace lotwise {

QWidget *wadah(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

QVBoxLayout *tumpuk(QWidget *w, int jarak)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(jarak);
    return v;
}

} // namespace lotwise
