/*
 * Arranges layout items in rows and measures the room they need. addItem and tambahBaris tag items
 * with a row number, and neighbouring items with the same number form a row. _susun walks those
 * rows both to measure and to place, so heightForWidth, minimumSize and setGeometry follow one set
 * of rules; the widths come from _lebarDari and _lebarMinBaris. Sizes are reckoned between card
 * edges, with the shadow room from ruangBayangan taken off or added back per widget. The cached
 * height holds until invalidate, another width or a switch of sempit.
 */
#include "widgets/tata_kartu.h"

#include "theme.h"
#include "utils/platform.h"
#include "widgets/kartu.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace lotwise {

namespace {

// The height an item asks for at a width.
int tinggiItem(const QLayoutItem *it, int lebar, bool minimum)
{
    if (minimum)
        return it->minimumSize().height();
    const int maks = it->maximumSize().height();
    if (it->hasHeightForWidth())
        return std::min(it->heightForWidth(lebar), maks);
    // std::clamp needs a lower bound that is not above the upper one, so a maximum below the
    // minimum is raised to it: hint 50, minimum 40, maximum 30 gives 40.
    return std::clamp(it->sizeHint().height(), it->minimumSize().height(), std::max(it->minimumSize().height(), maks));
}

QMargins ruangItem(const QLayoutItem *it)
{
    // An item without a widget, such as a spacer or a nested layout, passes null on and gets zero
    // margins.
    return TataKartu::ruangBayangan(it->widget());
}

} // namespace

TataKartu::TataKartu(QWidget *parent, int jarak)
    : QLayout(parent)
    , _jarak(jarak)
{
    setContentsMargins(Bayangan::kartu().jangkauan());
}

TataKartu::~TataKartu()
{
    // QLayout leaves its items to the subclass, so they are freed here. takeAt gives up ownership
    // and returns null once the list is empty, which ends the loop. Deleting a widget item leaves
    // its widget alive.
    while (QLayoutItem *it = takeAt(0))
        delete it;
}

void TataKartu::tambahBaris(const QList<QWidget *> &anak, const QList<int> &flex)
{
    // Read before the loop, because addItem advances _barisBerikut for each widget. Three widgets
    // added at 4 move it to 7 for the moment; all three are then tagged 4 and the counter goes
    // back to 5.
    const int baris = _barisBerikut;
    for (qsizetype i = 0; i < anak.size(); ++i) {
        addWidget(anak[i]); // appends through addItem, as a row of its own
        _item.last().baris = baris;
        // A weight of at least 1 also keeps the later divisions by a flex, or by a sum of them,
        // away from zero.
        _item.last().flex = i < flex.size() ? std::max(1, flex[i]) : 1;
    }
    _barisBerikut = baris + 1;
    invalidate();
}

void TataKartu::setJarak(int jarak)
{
    if (jarak == _jarak)
        return;
    _jarak = jarak;
    invalidate();
}

void TataKartu::setTinggiSama(bool sama)
{
    if (sama == _tinggiSama)
        return;
    _tinggiSama = sama;
    invalidate();
}

void TataKartu::setSempit(std::optional<bool> sempit)
{
    if (sempit == _sempitPaksa)
        return;
    _sempitPaksa = sempit;
    invalidate();
}

bool TataKartu::sempit() const
{
    return _sempitPaksa.value_or(Layar::sempit(parentWidget()));
}

QMargins TataKartu::ruangBayangan(const QWidget *w)
{
    if (!w)
        return {};
    if (const auto *k = qobject_cast<const Kartu *>(w))
        return k->gaya().bayangan.jangkauan();
    const QLayout *l = w->layout();
    if (!l || l->count() != 1 || !w->contentsMargins().isNull() || !l->contentsMargins().isNull())
        return {};
    // Recurses, so a wrapper around a wrapper still reports the room of the card inside. A lone
    // item without a widget ends the search with no room.
    return ruangBayangan(l->itemAt(0)->widget());
}

void TataKartu::addItem(QLayoutItem *item)
{
    _item.append({item, _barisBerikut++, 1});
    invalidate();
}

QLayoutItem *TataKartu::itemAt(int index) const
{
    return index >= 0 && index < _item.size() ? _item[index].item : nullptr;
}

QLayoutItem *TataKartu::takeAt(int index)
{
    if (index < 0 || index >= _item.size())
        return nullptr;
    // The remaining items keep their row numbers. Rows are found by comparing neighbours, so holes
    // in the numbering do no harm.
    QLayoutItem *it = _item.takeAt(index).item;
    invalidate();
    return it;
}

// The height of `r` is not read; the result is the height needed. `y` goes from the top card edge
// of one line to the next, and the gap is added before a line, not after it, so the last line
// leaves no gap below.
int TataKartu::_susun(const QRect &r, bool terapkan, bool minimum) const
{
    const bool bertumpuk = sempit();
    int y = r.y(); // the top card edge of the next line
    bool ada = false;
    for (qsizetype i = 0; i < _item.size();) {
        QList<const Item *> baris;
        qsizetype j = i;
        for (; j < _item.size() && _item[j].baris == _item[i].baris; ++j)
            if (!_item[j].item->isEmpty())
                baris << &_item[j];
        i = j;
        // The lines of this row: all side by side, or one widget each when narrow, or when the
        // shares of the width cannot hold every widget's minimum (unless the arrangement is
        // forced).
        QList<QList<const Item *>> deret;
        // A forced wide arrangement keeps the row together even when `r` is too narrow for it. A
        // row with nothing to show adds no line, so each line below holds at least one widget.
        if (bertumpuk || (!_sempitPaksa && _lebarMinBaris(baris) > r.width()))
            for (const Item *it : std::as_const(baris))
                deret.append({it});
        else if (!baris.isEmpty())
            deret.append(baris);
        for (const QList<const Item *> &d : std::as_const(deret)) {
            if (ada)
                y += _jarak;
            ada = true;
            const qsizetype n = d.size();
            const int bagi = std::max(0, r.width() - static_cast<int>(n - 1) * _jarak);
            int jumlahFlex = 0;
            for (const Item *it : d)
                jumlahFlex += bertumpuk ? 1 : it->flex;
            int x = r.x();
            int terpakai = 0;
            int flexSejauh = 0;
            int tinggiBaris = 0;
            QList<QRect> tempat; // each widget's rectangle, its own height
            for (qsizetype k = 0; k < n; ++k) {
                flexSejauh += bertumpuk ? 1 : d[k]->flex;
                // Shares are cut from the running flex sum, and the last one ends at the full
                // width, so no pixel is lost to rounding: 100 split by 1:1:1 ends at 33, 66 and
                // 100, giving widths 33, 33 and 34.
                const int sampai = k == n - 1 ? bagi : static_cast<int>(qint64(bagi) * flexSejauh / jumlahFlex);
                const int lebarKartu = sampai - terpakai;
                terpakai = sampai;
                const QMargins m = ruangItem(d[k]->item);
                const int lebar = lebarKartu + m.left() + m.right();
                const int tinggi = tinggiItem(d[k]->item, lebar, minimum);
                // The widget is shifted and widened by its shadow room so that its card lands on
                // the share: a card 128 wide at x 0 with 10 of room on both sides gives a widget
                // at -10, 148 wide.
                tempat.append(QRect(x - m.left(), y - m.top(), lebar, tinggi));
                tinggiBaris = std::max(tinggiBaris, tinggi - m.top() - m.bottom());
                x += lebarKartu + _jarak;
            }
            if (terapkan) {
                for (qsizetype k = 0; k < n; ++k) {
                    QRect g = tempat[k];
                    if (_tinggiSama) {
                        const QMargins m = ruangItem(d[k]->item);
                        // The common height is that of the cards, so the widget's own shadow room
                        // is added back.
                        g.setHeight(tinggiBaris + m.top() + m.bottom());
                    }
                    d[k]->item->setGeometry(g);
                }
            }
            y += tinggiBaris;
        }
    }
    return ada ? y - r.y() : 0;
}

int TataKartu::_lebarMinBaris(const QList<const Item *> &baris) const
{
    if (baris.size() < 2)
        return 0;
    int jumlahFlex = 0;
    for (const Item *it : baris)
        jumlahFlex += it->flex;
    // The shares go by weight: wide enough when every share holds its widget's minimum.
    int lebar = 0;
    for (const Item *it : baris) {
        const QMargins m = ruangItem(it->item);
        const int w = std::max(0, it->item->minimumSize().width() - m.left() - m.right());
        // Rounded up, with the product in 64 bits. A minimum of 101 with flex 2 out of 3 needs
        // (303 + 1) / 2 = 152, whereas 151 would give a share of only 100.
        lebar = std::max(lebar, static_cast<int>((qint64(w) * jumlahFlex + it->flex - 1) / it->flex));
    }
    return lebar + static_cast<int>(baris.size() - 1) * _jarak;
}

int TataKartu::_lebarDari(bool minimum) const
{
    const bool bertumpuk = sempit();
    int hasil = 0;
    for (qsizetype i = 0; i < _item.size();) {
        QList<std::pair<int, int>> baris; // card width and flex of each widget shown
        QList<const Item *> tampil;
        qsizetype j = i;
        for (; j < _item.size() && _item[j].baris == _item[i].baris; ++j) {
            const QLayoutItem *it = _item[j].item;
            if (it->isEmpty())
                continue;
            tampil.append(&_item[j]);
            const QMargins m = ruangItem(it);
            const int w = std::max(0, (minimum ? it->minimumSize() : it->sizeHint()).width() - m.left() - m.right());
            baris.append({w, _item[j].flex});
        }
        i = j;
        int lebar = 0;
        // A row that stacks when it has no room needs only its widest widget.
        if (bertumpuk || (minimum && !_sempitPaksa)) {
            for (const auto &[w, f] : std::as_const(baris))
                lebar = std::max(lebar, w);
        } else if (minimum) {
            // The shares go by weight alone: the row is wide enough when every share holds its
            // widget's minimum.
            int jumlahFlex = 0;
            for (const auto &[w, f] : std::as_const(baris))
                jumlahFlex += f;
            for (const auto &[w, f] : std::as_const(baris))
                lebar = std::max(lebar, static_cast<int>((qint64(w) * jumlahFlex + f - 1) / f));
        } else {
            for (const auto &[w, f] : std::as_const(baris))
                lebar += w;
        }
        if (!bertumpuk && !(minimum && !_sempitPaksa) && baris.size() > 1)
            lebar += static_cast<int>(baris.size() - 1) * _jarak;
        // The preferred width keeps the row side by side.
        if (!bertumpuk && !minimum && !_sempitPaksa)
            lebar = std::max(lebar, _lebarMinBaris(tampil));
        hasil = std::max(hasil, lebar);
    }
    return hasil;
}

int TataKartu::heightForWidth(int lebar) const
{
    const bool s = sempit();
    // The arrangement is part of the key because sempit() can change with the window while the
    // width asked about stays the same.
    if (lebar != _lebarCache || s != _sempitCache) {
        const QMargins m = contentsMargins();
        const int dalam = _susun(QRect(0, 0, std::max(0, lebar - m.left() - m.right()), 0), false);
        _tinggiCache = dalam + m.top() + m.bottom();
        _lebarCache = lebar;
        _sempitCache = s;
    }
    return _tinggiCache;
}

QSize TataKartu::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int lebar = _lebarDari(false) + m.left() + m.right();
    return {lebar, heightForWidth(lebar)};
}

QSize TataKartu::minimumSize() const
{
    const QMargins m = contentsMargins();
    const int dalam = _lebarDari(true);
    // The height at the narrowest width that keeps every row side by side: a row stacked only
    // for want of room must not make the minimum as tall as the stacked column.
    int sejajar = dalam;
    // Two cards with a minimum width of 200, equal flex and a gap of 16 give a minimum width of
    // 200 but are measured at 416, where they still share one line.
    if (!sempit() && !_sempitPaksa) {
        for (qsizetype i = 0; i < _item.size();) {
            QList<const Item *> baris;
            qsizetype j = i;
            for (; j < _item.size() && _item[j].baris == _item[i].baris; ++j)
                if (!_item[j].item->isEmpty())
                    baris << &_item[j];
            i = j;
            sejajar = std::max(sejajar, _lebarMinBaris(baris));
        }
    }
    return {dalam + m.left() + m.right(), _susun(QRect(0, 0, sejajar, 0), false, true) + m.top() + m.bottom()};
}

void TataKartu::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    const bool s = sempit();
    // The first call only records the arrangement; later ones announce a switch, since the size
    // hints reported before it no longer apply.
    if (_sempitTerakhir && *_sempitTerakhir != s && parentWidget())
        parentWidget()->updateGeometry(); // the size this layout asks for follows the arrangement
    _sempitTerakhir = s;
    _susun(r.marginsRemoved(contentsMargins()), true);
}

void TataKartu::invalidate()
{
    _lebarCache = -1;
    QLayout::invalidate();
}

} // namespace lotwise
