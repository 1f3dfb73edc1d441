#pragma once

// TataBungkus: a wrapping row. The items stand side by side from left to right at their size
// hints, top-aligned, `jarakMendatar` apart; an item that no longer fits in the width starts a new
// line `jarakMenurun` below the highest item of the line before. An item wider than the whole
// width keeps a line of its own and is cut to the width. Hidden widgets take no room. Lines may
// also be centred (setTengah).
//
// The height follows the width (heightForWidth). The size hint is every item on one line; the
// minimum size is nothing, so the row can be given any width and wraps to it.

#include <QLayout>
#include <QList>

namespace lotwise {

class TataBungkus : public QLayout {
    Q_OBJECT

public:
    // The same gap between the items of a line and between the lines.
    explicit TataBungkus(QWidget *parent = nullptr, int jarak = 8);
    TataBungkus(QWidget *parent, int jarakMendatar, int jarakMenurun);
    ~TataBungkus() override;

    int jarakMendatar() const { return _jarakMendatar; }
    int jarakMenurun() const { return _jarakMenurun; }
    void setJarak(int mendatar, int menurun);
    // Each line centred in the width instead of starting at the left edge.
    void setTengah(bool tengah);
    bool tengah() const { return _tengah; }

    // QLayout: spacing is the gap between the items of a line; setSpacing sets both gaps.
    int spacing() const override { return _jarakMendatar; }
    void setSpacing(int jarak) override { setJarak(jarak, jarak); }
    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(_item.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int lebar) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;

private:
    // Places the shown items in `r` (only measures unless terapkan) and gives the height used.
    int _susun(const QRect &r, bool terapkan) const;

    QList<QLayoutItem *> _item;
    int _jarakMendatar;
    int _jarakMenurun;
    bool _tengah = false;
};

} // namespace lotwise
