/*
 * Draws icons as text: the icon's name is painted in the icon font, whose ligatures turn it into
 * one glyph. Both ways of showing an icon, the engine behind a QIcon and the widget's paintEvent,
 * settle a colour and a rectangle and end in lukisIkon. Both keep a WarnaTema rather than a QColor
 * and resolve it at each paint.
 */
#include "ikon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace lotwise {

namespace {

// The QIcon built in ikon() owns its engine and deletes it, so the bare new there has an owner.
class MesinIkon final : public QIconEngine {
public:
    MesinIkon(QString nama, WarnaTema warna)
        : _nama(std::move(nama))
        , _warna(warna)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const Tok &t = Tok::aktif();
        const QColor warna = mode == QIcon::Disabled ? t.teksRedup : _warna.warna(t);
        lukisIkon(*painter, rect, _nama, warna);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The pixmap is sized in device pixels while paint() works in logical ones: 20 by 20 at scale
    // 2 gives 40 by 40 pixels with ratio 2, drawn in a 20 by 20 rectangle.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        // A new QPixmap holds undefined pixels, which would show around the glyph.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new MesinIkon(_nama, _warna); }
    QString iconName() override { return _nama; }
    bool isNull() override { return _nama.isEmpty(); }

private:
    QString _nama;
    WarnaTema _warna;
};

} // namespace

QString keluargaIkon()
{
    return QStringLiteral("Material Icons");
}

QFont fontIkon(qreal ukuranPx)
{
    // A pixel size must be above zero, so 0.3, which rounds to 0, becomes 1.
    QFont f(keluargaIkon());
    // Whole pixels keep the glyphs on the pixel grid; icon sizes are whole numbers anyway.
    f.setPixelSize(qMax(1, qRound(ukuranPx)));
    f.setWeight(QFont::Normal);
    // A glyph from another font would show the ligature's letters instead of the icon.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setKerning(false);
    return f;
}

void lukisIkon(QPainter &p, const QRectF &r, const QString &nama, const QColor &warna, qreal ukuranPx)
{
    if (nama.isEmpty())
        return;
    const qreal ukuran = ukuranPx > 0 ? ukuranPx : qMin(r.width(), r.height());
    p.save();
    p.setFont(fontIkon(ukuran));
    p.setPen(warna);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The font's ascent is the em square and its descent zero, so centring the line centres
    // the glyph.
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, nama);
    p.restore();
}

QIcon ikon(const QString &nama, WarnaTema warna)
{
    return QIcon(new MesinIkon(nama, warna));
}

IkonLabel::IkonLabel(const QString &nama, qreal ukuranPx, WarnaTema warna, QWidget *parent)
    : QWidget(parent)
    , _nama(nama)
    , _ukuran(ukuranPx)
    , _warna(warna)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IkonLabel::setNama(const QString &nama)
{
    if (nama == _nama)
        return;
    // A repaint is enough here: sizeHint() depends on the icon size and not on the name.
    _nama = nama;
    update();
}

void IkonLabel::setWarna(WarnaTema warna)
{
    _warna = warna;
    update();
}

QSize IkonLabel::sizeHint() const
{
    // Rounded up so a fractional size still fits: 20.2 asks for a 21 by 21 widget.
    const int s = qCeil(_ukuran);
    return {s, s};
}

void IkonLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    lukisIkon(p, rect(), _nama, isEnabled() ? _warna.warna() : Tok::aktif().teksRedup, _ukuran);
}

} // namespace lotwise
