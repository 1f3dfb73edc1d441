/*
 * Paints a combo box and a scroll bar from the active theme tokens and leaves choice, range and
 * dragging to their Qt base classes. The combo replaces Qt's list with a MenuPil whose entries
 * carry their row number as text; a pick comes back through a callback that sets the index and
 * then emits the activation signals. The scroll bar draws just a handle, at the place the style
 * reports for its current range and value.
 */
#include "widgets/kontrol_standar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>

#include "theme.h"
#include "widgets/kontrol.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// KomboTema

KomboTema::KomboTema(QWidget *parent)
    : QComboBox(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The wheel turns the choice only once the drop-down has the focus; over a scrolled form it
    // scrolls the form.
    setFocusPolicy(Qt::StrongFocus);
}

void KomboTema::wheelEvent(QWheelEvent *e)
{
    // An ignored wheel event goes on to the parent widget; returning without ignore() would
    // swallow it here.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void KomboTema::showPopup()
{
    QList<EntriMenu> entri;
    for (int i = 0; i < count(); ++i) {
        EntriMenu e = EntriMenu::item(QString::number(i), itemText(i));
        e.pilih = i == currentIndex();
        entri.append(e);
    }
    if (entri.isEmpty())
        return;
    // The menu's callback may run after this combo is gone; the guarded pointer is then null and
    // the pick is dropped.
    QPointer<KomboTema> hidup(this);
    MenuPil::Opsi opsi;
    opsi.jarak = 6;
    opsi.lebarMin = width();
    // Keeps the upper limit from falling below the lower one: a combo 200 wide gives 200 to 340,
    // one 500 wide gives 500 to 500.
    opsi.lebarMaks = std::max(width(), 340);
    MenuPil::buka(
        this, entri,
        [hidup](const QString &nilai) {
            if (!hidup)
                return;
            // As Qt's own list does: the pick is the user's, so it is also announced as such.
            const int i = nilai.toInt();
            // Picking the current row again changes no index, but activated() is still emitted for
            // it.
            hidup->setCurrentIndex(i);
            emit hidup->activated(i);
            emit hidup->textActivated(hidup->itemText(i));
        },
        opsi);
}

void KomboTema::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool hover = isEnabled() && underMouse();
    p.setPen(hasFocus() ? QPen(t.aksen, 2) : Qt::NoPen);
    p.setBrush(hover ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
    p.drawRoundedRect(r, 12, 12);
    const QFont f = Tema::aktif().fontPx(14);
    p.setFont(f);
    p.setPen(isEnabled() ? t.teks : t.teksRedup);
    // Ends 4 short of the arrow: at width 200 the text stops at 164 and the icon starts at 168.
    const QRectF teks = QRectF(rect()).adjusted(14, 0, -36, 0);
    p.drawText(teks, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QFontMetricsF(f).elidedText(currentText(), Qt::ElideRight, teks.width()));
    lukisIkonMaterial(p, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20),
                      QStringLiteral("keyboard_arrow_down_rounded"), t.teksRedup, 20);
}

// ---------------------------------------------------------------------------------------------
// BilahGulir

BilahGulir::BilahGulir(Qt::Orientation arah, QWidget *parent)
    : QScrollBar(arah, parent)
{
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize BilahGulir::sizeHint() const
{
    return orientation() == Qt::Vertical ? QSize(kTebal, 64) : QSize(64, kTebal);
}

void BilahGulir::paintEvent(QPaintEvent *)
{
    if (maximum() <= minimum())
        return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // The handle where the style places it, so that it is dragged where it is seen.
    const QRectF tempat = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    const bool tegak = orientation() == Qt::Vertical;
    const qreal tebal = 6;
    // Centred across the bar: at a thickness of 10, the handle of 6 leaves 2 on either side.
    const QRectF pegangan = tegak ? QRectF((width() - tebal) / 2, tempat.top() + 2, tebal, tempat.height() - 4)
                                  : QRectF(tempat.left() + 2, (height() - tebal) / 2, tempat.width() - 4, tebal);
    const Tok &t = Tok::aktif();
    const bool aktif = isSliderDown() || underMouse();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Scales the token's own alpha instead of replacing it, so a translucent token keeps its
    // share.
    p.setBrush(alfa(t.teksRedup, t.teksRedup.alphaF() * (aktif ? 0.7 : 0.4)));
    p.drawRoundedRect(pegangan, tebal / 2, tebal / 2);
}

} // namespace lotwise
