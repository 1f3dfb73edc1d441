/*
 * Paints the card and the row chevron from the current theme tokens; the shadow's reach sets the
 * contents margins, which keep child layouts inside the painted card.
 */
#include "widgets/kartu.h"

#include <QPainter>

#include "ikon.h"

namespace lotwise {

Kartu::Kartu(QWidget *parent, const GayaKartu &st)
    : QWidget(parent)
    , _st(st)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(_st.bayangan.jangkauan());
}

void Kartu::setGaya(const GayaKartu &st)
{
    _st = st;
    // A new style may have a shadow of another reach, so the margins follow it before the repaint.
    setContentsMargins(_st.bayangan.jangkauan());
    update();
}

QRectF Kartu::rectKartu() const
{
    // Takes off the same reach as the contents margins: with 10 px on each side, a 200 by 100
    // widget has a card of 180 by 80.
    return QRectF(rect()).marginsRemoved(QMarginsF(_st.bayangan.jangkauan()));
}

void Kartu::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisKartu(p, rectKartu(), t, _st.radius, _st.warna ? std::optional<QColor>(_st.warna->warna(t)) : std::nullopt,
               _st.bayangan);
}

PanahBaris::PanahBaris(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PanahBaris::lukis(QPainter &p, const QRectF &r, const Tok &t)
{
    lukisIkon(p, r, QStringLiteral("chevron_right"), t.teksRedup, 20);
}

void PanahBaris::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    lukis(p, rect());
}

} // namespace lotwise
