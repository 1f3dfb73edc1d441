/*
 * Draws a sliding switch that keeps no on/off state of its own. A tap passes the opposite of what
 * `_nyala` reports to `_ubah`, then segarkan reads the state back, so the knob slides only as far
 * as the callback's answer allows.
 */
#include "widgets/saklar.h"

#include <QPainter>

#include "theme.h"

namespace lotwise {

Saklar::Saklar(std::function<bool()> nyala, std::function<void(bool)> ubah, QWidget *parent)
    : KontrolKlik(parent)
    , _nyala(std::move(nyala))
    , _ubah(std::move(ubah))
    , _gerak(this, motion::kDurasiKecilMs)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(46, 28);
    _gerak.setel(this->nyala() ? 1 : 0);
}

void Saklar::segarkan()
{
    _gerak.ke(nyala() ? 1 : 0);
}

void Saklar::diklik()
{
    if (_ubah)
        _ubah(!nyala());
    segarkan();
}

void Saklar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(campur(t.isianKuat, t.aksen, _gerak.nilai()));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const qreal d = r.height() - 6;
    // At the fixed 46 by 28 size, r is 44 by 26 and d is 20, so x runs from 4 (off) to 22 (on).
    const qreal x = r.left() + 3 + (r.width() - 6 - d) * _gerak.nilai();
    p.setBrush(Bayangan::kenopSaklar().warna);
    p.drawEllipse(QRectF(x, r.top() + 3.6, d, d));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, r.top() + 3, d, d));
}

} // namespace lotwise
