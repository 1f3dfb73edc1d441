#pragma once

// The base of the small layouts that hold their items in one list and place them by width
// (tiles, a title row): a subclass gives _tata, which measures the items in a rectangle and,
// with `terapkan`, also places them.

#include <QLayout>
#include <QList>
#include <QRect>

namespace lotwise {

class TataDaftar : public QLayout {
public:
    explicit TataDaftar(QWidget *parent)
        : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~TataDaftar() override { qDeleteAll(_item); }

    void addItem(QLayoutItem *item) override { _item.append(item); }
    int count() const override { return int(_item.size()); }
    QLayoutItem *itemAt(int i) const override { return i >= 0 && i < _item.size() ? _item[i] : nullptr; }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < _item.size() ? _item.takeAt(i) : nullptr; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return _tata(QRect(0, 0, w, 0), false); }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        _tata(r, true);
    }

    // An item's height at width `w`.
    static int tinggi(QLayoutItem *i, int w)
    {
        return i->hasHeightForWidth() ? i->heightForWidth(w) : i->sizeHint().height();
    }

protected:
    // Lays the items out in `r` (placing them only with `terapkan`) and gives the height used.
    virtual int _tata(const QRect &r, bool terapkan) const = 0;

    QList<QLayoutItem *> _item;
};

} // namespace lotwise
