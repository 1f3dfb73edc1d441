/*
 * Paints a dot and one line of text, and reports sizes that fit that drawing. The size hints and
 * paintEvent share _font() and the two dot constants, so a change to either must keep all three in
 * step. Colours and font are read from the theme on each call, not stored.
 */
#include "widgets/tag_unit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme.h"

namespace lotwise {

namespace {
constexpr qreal kTitik = 8;
constexpr qreal kJarak = 6;
} // namespace

LabelTag::LabelTag(const QString &judul, std::optional<QColor> warna, QWidget *parent)
    : QWidget(parent)
    , _judul(judul)
    , _warna(std::move(warna))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

QFont LabelTag::_font() const
{
    return Tema::aktif().fontPx(12, 500);
}

QColor LabelTag::warnaTitik() const
{
    // An invalid colour counts as none, so the accent is used.
    if (_warna && _warna->isValid()) {
        QColor c = *_warna;
        c.setAlpha(255);
        return c;
    }
    return tok().aksen;
}

QSize LabelTag::sizeHint() const
{
    const QFontMetricsF fm(_font());
    // Rounding up plus one pixel keeps the title from being elided at its own hint: a 50.3 wide
    // title gives 66, and painting leaves 66 - 14 = 52 for it.
    return {int(std::ceil(kTitik + kJarak + fm.horizontalAdvance(_judul))) + 1, int(std::ceil(fm.height())) + 2};
}

QSize LabelTag::minimumSizeHint() const
{
    const QFontMetricsF fm(_font());
    return {int(std::ceil(kTitik + kJarak + fm.horizontalAdvance(QStringLiteral("…")))) + 1,
            int(std::ceil(fm.height())) + 2};
}

void LabelTag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cy = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(warnaTitik());
    p.drawEllipse(QRectF(0, cy - kTitik / 2, kTitik, kTitik));
    const QFont f = _font();
    p.setFont(f);
    p.setPen(tok().teks);
    const QRectF r(kTitik + kJarak, 0, width() - kTitik - kJarak, height());
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_judul, Qt::ElideRight, r.width()));
}

} // namespace lotwise
