/*
 * Paints two plain theme-coloured widgets: a filled rounded rectangle with an optional outline,
 * and a tile with an icon centred on it. Both take their look from a style struct copied at
 * construction and resolve its colours against the active theme on every paint, so a repaint is
 * enough to pick up another theme.
 */
#include "widgets/permukaan.h"

#include "widgets/kontrol.h"

#include <QPainter>

namespace lotwise {

void lukisPermukaan(QPainter &p, const QRectF &r, const QColor &isi, qreal radius)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isi);
    p.drawRoundedRect(r, radius, radius);
}

// ---------------------------------------------------------------------------------------------
// Permukaan

Permukaan::Permukaan(QWidget *parent, const GayaPermukaan &st)
    : QWidget(parent)
    , _st(st)
{
}

void Permukaan::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    QRectF r(rect());
    // The 1 px pen is centred on the path: with the edge at 0.5 it covers exactly 0 to 1, at 0 it
    // would straddle the widget's border.
    if (_st.setengahPiksel)
        r.adjust(0.5, 0.5, -0.5, -0.5);
    if (!_st.garis) {
        lukisPermukaan(p, r, _st.isi.warna(t), _st.radius);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_st.garis->warna(t), 1));
    p.setBrush(_st.isi.warna(t));
    p.drawRoundedRect(r, _st.radius, _st.radius);
}

// ---------------------------------------------------------------------------------------------
// UbinIkon

UbinIkon::UbinIkon(const QString &ikon, QWidget *parent, const GayaUbinIkon &st)
    : QWidget(parent)
    , _ikon(ikon)
    , _st(st)
{
}

void UbinIkon::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    const QRectF ubin(0, 0, _st.ukuran, _st.ukuran);
    // A radius of 0 still counts as set and gives a square tile.
    if (_st.radius) {
        lukisPermukaan(p, ubin, _st.latar.warna(t), *_st.radius);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_st.latar.warna(t));
        p.drawEllipse(ubin);
    }
    lukisIkonMaterial(p, ubin, _ikon, _st.warna.warna(t), _st.ukuranIkon);
}

} // namespace lotwise
