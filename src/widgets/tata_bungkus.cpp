/*
 * Arranges items in lines that wrap at the given width. One walk, _susun, serves both
 * heightForWidth and setGeometry, so the height promised for a width is the height the placement
 * uses. The layout owns its items, and changes to the items, gaps or centring call invalidate so
 * that cached sizes are worked out again.
 */
#include "widgets/tata_bungkus.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace lotwise {

namespace {

// The size an item asks for: a widget's own size hint, as the rows placed it before they were a
// layout (a widget item would stretch it to its minimum size hint).
QSize ukuranItem(const QLayoutItem *it)
{
    if (const QWidget *w = it->widget())
        return w->sizeHint();
    return it->sizeHint();
}

} // namespace

TataBungkus::TataBungkus(QWidget *parent, int jarak)
    : TataBungkus(parent, jarak, jarak)
{
}

TataBungkus::TataBungkus(QWidget *parent, int jarakMendatar, int jarakMenurun)
    : QLayout(parent)
    , _jarakMendatar(jarakMendatar)
    , _jarakMenurun(jarakMenurun)
{
    setContentsMargins(0, 0, 0, 0);
}

TataBungkus::~TataBungkus()
{
    // takeAt gives null once the list is empty, which ends the loop. Deleting a widget's item does
    // not delete the widget, which belongs to its parent.
    while (QLayoutItem *it = takeAt(0))
        delete it;
}

void TataBungkus::setJarak(int mendatar, int menurun)
{
    if (mendatar == _jarakMendatar && menurun == _jarakMenurun)
        return;
    _jarakMendatar = mendatar;
    _jarakMenurun = menurun;
    invalidate();
}

void TataBungkus::addItem(QLayoutItem *item)
{
    _item.append(item);
    invalidate();
}

void TataBungkus::setTengah(bool tengah)
{
    if (tengah == _tengah)
        return;
    _tengah = tengah;
    invalidate();
}

QLayoutItem *TataBungkus::itemAt(int index) const
{
    return index >= 0 && index < _item.size() ? _item[index] : nullptr;
}

QLayoutItem *TataBungkus::takeAt(int index)
{
    // An index out of range must give null, since callers such as the destructor empty a layout by
    // taking until null.
    if (index < 0 || index >= _item.size())
        return nullptr;
    QLayoutItem *it = _item.takeAt(index);
    invalidate();
    return it;
}

// Positions are counted from 0 and moved by the corner of r only when placed, so measuring needs
// just the width. At width 200 and gap 8, items 120 and 100 wide take two lines, as 128 + 100
// exceeds 200.
int TataBungkus::_susun(const QRect &r, bool terapkan) const
{
    const int lebar = r.width();
    int x = 0, y = 0, tinggiBaris = 0;
    // The items of the line being filled with their places, set once the line is complete (a
    // centred line is moved by the room left at its end).
    QList<std::pair<QLayoutItem *, QRect>> baris;
    const auto tutupBaris = [&] {
        // QRect::right() is x + width - 1, hence the extra 1. At width 300 a line ending at pixel
        // 207 fills 208, leaving 92, so it moves by 46.
        const int geser = _tengah && !baris.isEmpty() ? std::max(0, (lebar - baris.last().second.right() - 1) / 2) : 0;
        for (const auto &[it, kotak] : baris)
            it->setGeometry(kotak.translated(r.x() + geser, r.y()));
        baris.clear();
    };
    for (QLayoutItem *it : _item) {
        if (it->isEmpty())
            continue;
        const QSize s = ukuranItem(it);
        // An item is cut to the line, but to no less than one pixel when the width is zero or
        // negative.
        const int w = std::min(s.width(), std::max(lebar, 1));
        // The test on x keeps the first item of a line from wrapping, so an item as wide as the
        // line adds no empty line above it.
        if (x > 0 && x + w > lebar) {
            if (terapkan)
                tutupBaris();
            x = 0;
            y += tinggiBaris + _jarakMenurun;
            tinggiBaris = 0;
        }
        if (terapkan)
            baris.append({it, QRect(x, y, w, s.height())});
        // x now includes a gap after the item, but the fit test adds only the next item's width,
        // so a line may end flush with the edge.
        x += w + _jarakMendatar;
        tinggiBaris = std::max(tinggiBaris, s.height());
    }
    // The last line has no following item to close it, so it is placed here.
    if (terapkan)
        tutupBaris();
    return y + tinggiBaris;
}

int TataBungkus::heightForWidth(int lebar) const
{
    const QMargins m = contentsMargins();
    return _susun(QRect(0, 0, lebar - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

QSize TataBungkus::sizeHint() const
{
    int w = 0, h = 0;
    bool ada = false;
    for (QLayoutItem *it : _item) {
        if (it->isEmpty())
            continue;
        const QSize s = ukuranItem(it);
        // The gap is added before every shown item but the first, so hidden ones leave no double
        // gap.
        w += (ada ? _jarakMendatar : 0) + s.width();
        h = std::max(h, s.height());
        ada = true;
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

QSize TataBungkus::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void TataBungkus::setGeometry(const QRect &r)
{
    // The base call must come first: it stores the rectangle that contentsRect() then reduces by
    // the margins.
    QLayout::setGeometry(r);
    _susun(contentsRect(), true);
}

} // namespace lotwise
