/*
 * Draws a row of equal-width segments with one highlighted and reports a tap on another through a
 * callback. A press records which segment lies under the pointer, and the click handler passes
 * that index to pilih(), which calls the callback and repaints. The highlight is not set here:
 * each paint asks terpilih() again, so the callback must have updated its source for the change to
 * show. Hit testing and painting share rectSegmen(), which keeps them aligned.
 */
#include "widgets/pilih_segmen.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme.h"

namespace lotwise {

PilihSegmen::PilihSegmen(std::function<int()> terpilih, std::function<void(int)> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _terpilih(std::move(terpilih))
    , _pilih(std::move(pilih))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(44);
}

void PilihSegmen::setOpsi(const QList<Opsi> &opsi, bool denganIkon)
{
    _opsi = opsi;
    _denganIkon = denganIkon;
    updateGeometry();
    update();
}

QRect PilihSegmen::rectSegmen(int i) const
{
    if (_opsi.isEmpty() || i < 0 || i >= _opsi.size())
        return {};
    const qreal lebar = (width() - 8) / qreal(_opsi.size());
    // Both edges are rounded from the exact position, so neighbours meet without gaps and the last
    // one ends at the margin: width 108 with 3 options gives edges 4, 37, 71 and 104.
    const int x0 = 4 + int(std::round(i * lebar));
    const int x1 = 4 + int(std::round((i + 1) * lebar));
    return QRect(x0, 4, x1 - x0, height() - 8);
}

void PilihSegmen::pilih(int i)
{
    // A press in the 4-pixel margin arrives here as -1 and selects nothing.
    if (i >= 0 && i < _opsi.size() && _pilih)
        _pilih(i);
    update();
}

void PilihSegmen::mousePressEvent(QMouseEvent *e)
{
    // Cleared first, so that a press outside the segments doesn't keep the previous index.
    _tekanDi = -1;
    for (int i = 0; i < _opsi.size(); ++i)
        if (rectSegmen(i).contains(e->position().toPoint()))
            _tekanDi = i;
    KontrolKlik::mousePressEvent(e);
}

void PilihSegmen::diklik()
{
    pilih(_tekanDi);
}

QSize PilihSegmen::sizeHint() const
{
    // Measured in the heavier weight of the selected label, so the hint doesn't depend on the
    // selection. The widest option sets the width of all: 3 options needing 84 each give 260.
    const QFontMetricsF fm(Tema::aktif().fontPx(13.5, 600));
    qreal lebar = 0;
    for (const Opsi &o : _opsi)
        lebar = std::max(lebar, fm.horizontalAdvance(o.label) + (_denganIkon && !o.ikon.isEmpty() ? 26 : 0) + 24);
    return {int(std::ceil(lebar * static_cast<qreal>(_opsi.size()))) + 8, 44};
}

QSize PilihSegmen::minimumSizeHint() const
{
    return {int(_opsi.size()) * 40, 44};
}

void PilihSegmen::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    const int pilihan = terpilih();
    for (int i = 0; i < _opsi.size(); ++i) {
        const QRectF r = rectSegmen(i);
        const bool aktif = i == pilihan;
        if (aktif) {
            p.setPen(Qt::NoPen);
            // The shadow goes first, one pixel lower, so the surface painted over it leaves just
            // its lower rim visible.
            p.setBrush(Bayangan::segmenPilihan().warna);
            p.drawRoundedRect(r.translated(0, 1), 9, 9);
            p.setBrush(t.permukaan);
            p.drawRoundedRect(r, 9, 9);
        } else if (tekan() && i == _tekanDi) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(t.isianKuat, 0.6));
            p.drawRoundedRect(r, 9, 9);
        }
        const QColor warna = aktif ? t.aksenTeks : t.teksSekunder;
        const QFont f = Tema::aktif().fontPx(13.5, aktif ? 600 : 500);
        const QFontMetricsF fm(f);
        const bool ikon = _denganIkon && !_opsi[i].ikon.isEmpty();
        const qreal lebarIkon = ikon ? 18 + 8 : 0;
        // A 100-pixel segment with an icon leaves 62 for the label; the floor of 0 covers segments
        // too narrow for both.
        const QString teks =
            fm.elidedText(_opsi[i].label, Qt::ElideRight, std::max<qreal>(0, r.width() - 12 - lebarIkon));
        const qreal lebar = lebarIkon + fm.horizontalAdvance(teks);
        qreal x = r.center().x() - lebar / 2;
        if (ikon) {
            lukisIkonMaterial(p, QRectF(x, r.center().y() - 9, 18, 18), _opsi[i].ikon, warna, 18);
            x += lebarIkon;
        }
        p.setFont(f);
        p.setPen(warna);
        p.drawText(QRectF(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, teks);
    }
}

} // namespace lotwise
