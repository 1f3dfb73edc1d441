/*
 * Paints a rounded progress bar that either fills to a fraction or runs a segment across in a
 * loop. `_nilai` carries the shown fraction towards its target, while `_jalan` drives the running
 * segment and is active only while the bar is visible and indeterminate.
 */
#include "widgets/bilah_progres.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lotwise {

BilahProgres::BilahProgres(QWidget *parent, const GayaBilahProgres &st)
    : QWidget(parent)
    , _st(st)
    , _nilai(this, st.durasiMs)
{
    setFixedHeight(_st.tinggi);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _jalan.setStartValue(0.0);
    _jalan.setEndValue(1.0);
    _jalan.setDuration(_st.durasiJalanMs);
    // A count of -1 repeats until `stop` is called.
    _jalan.setLoopCount(-1);
    connect(&_jalan, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BilahProgres::setNilai(double fraksi)
{
    // Values outside the range are clamped, so 1.4 fills the bar. A hidden bar, or one with no
    // duration, jumps to the target without animating.
    _tujuan = std::clamp(fraksi, 0.0, 1.0);
    if (isVisible() && _st.durasiMs > 0)
        _nilai.ke(_tujuan);
    else
        _nilai.setel(_tujuan);
    update();
}

void BilahProgres::setWarna(WarnaTema isi)
{
    _st.isi = isi;
    update();
}

void BilahProgres::setTakTentu(bool takTentu)
{
    _takTentu = takTentu;
    _ikutiJalan();
    update();
}

void BilahProgres::_ikutiJalan()
{
    // An indeterminate bar that is hidden matches neither branch; `showEvent` calls this again and
    // starts it then.
    if (_takTentu && isVisible())
        _jalan.start(); // already running: it goes on where it is
    else if (!_takTentu)
        _jalan.stop();
}

void BilahProgres::showEvent(QShowEvent *e)
{
    _ikutiJalan();
    QWidget::showEvent(e);
}

void BilahProgres::hideEvent(QHideEvent *e)
{
    _jalan.stop();
    QWidget::hideEvent(e);
}

void BilahProgres::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    const qreal rad = r.height() / 2;
    p.setBrush(_st.jalur.warna(t));
    p.drawRoundedRect(r, rad, rad);
    if (_st.garis && !r.isEmpty()) {
        const qreal dpr = devicePixelRatioF();
        const QSize ukuran = (r.size() * dpr).toSize();
        // The stripes are kept in a pixmap and redrawn only when the size or pixel ratio changes.
        // A 200 x 8 bar at ratio 1.5 needs 300 x 12 pixels.
        if (_garis.size() != ukuran || _garis.devicePixelRatio() != dpr) {
            _garis = QPixmap(ukuran);
            _garis.setDevicePixelRatio(dpr);
            _garis.fill(Qt::transparent);
            QPainter g(&_garis);
            g.setRenderHint(QPainter::Antialiasing);
            QPainterPath bentuk;
            bentuk.addRoundedRect(QRectF(QPointF(0, 0), r.size()), rad, rad);
            g.setClipPath(bentuk);
            g.setPen(QPen(*_st.garis, 1.4));
            // Each line rises from the bottom edge to the top one, 45 degrees to the right.
            for (qreal x = -r.height(); x < r.width() + r.height(); x += 5)
                g.drawLine(QPointF(x, r.height()), QPointF(x + r.height(), 0));
        }
        p.drawPixmap(r.topLeft(), _garis);
    }
    p.setBrush(_st.isi.warna(t));
    if (_takTentu) {
        const qreal u = _jalan.currentValue().toReal();
        const qreal lebar = r.width() * _st.lebarJalan;
        // The segment starts fully outside the left edge and ends fully past the right one, so the
        // restart is not seen. With width 200 and a segment of 60, x goes from -60 through 70 to
        // 200.
        const qreal x = -lebar + (r.width() + lebar) * u;
        p.setClipRect(r);
        p.drawRoundedRect(QRectF(x, r.top(), lebar, r.height()), rad, rad);
        return;
    }
    const qreal w = r.width() * std::clamp(_nilai.nilai(), 0.0, 1.0);
    if (w <= 0)
        return;
    // The fill is at least as wide as it is high, to keep its ends round: 1% of 200 is 2, drawn 8
    // wide in a bar 8 high. Zero draws nothing.
    p.drawRoundedRect(QRectF(r.left(), r.top(), std::max(w, r.height()), r.height()), rad, rad);
}

} // namespace lotwise
