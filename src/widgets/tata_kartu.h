#pragma once

// TataKartu: the layout of a page of cards. Rows stacked from top to bottom, each row one or
// more widgets side by side with integer flex weights; in a narrow window (Layar::sempit) the
// widgets of a row stand one below the other at full width. Every gap, between rows and between
// the widgets of a row, is measured between the visible card edges.
//
// A card keeps the room for its shadow inside its own widget (Kartu's contents margins), so a
// card's widget reaches past the card by that room and overlaps its neighbours' gaps with it.
// Which widget is a card, and its room, is told by ruangBayangan(): a Kartu, or a plain wrapper
// of exactly one card. Any other widget (a row of tiles, a bar) has no room and is placed at the
// card edge itself.
//
// The layout's contents margins are the room kept for the outer cards' shadows, so that they are
// not cut off: they start as the card shadow's room (Bayangan::kartu().jangkauan()). The card
// edges of a full row are therefore that far in from the layout's sides, and a plain widget in a
// row lines up with them (and stands as far below the top as the first card would).
//
// Each widget gets the height it asks for at its width (heightForWidth where it has one, else its
// size hint, within its minimum and maximum), top-aligned in its row; a row is as high as its
// highest card. Hidden widgets take no room (a row of only hidden widgets takes no gap either).
// Height left over below the last row stays empty. The shares of a row go by weight alone; a row
// whose shares cannot hold every widget's minimum width stands one below the other as in a
// narrow window (unless the arrangement is forced), so the minimum width is that of the widest
// widget.

#include <QLayout>
#include <QList>
#include <QMargins>

#include <optional>

namespace lotwise {

class TataKartu : public QLayout {
    Q_OBJECT

public:
    static constexpr int kJarakBawaan = 16;

    explicit TataKartu(QWidget *parent = nullptr, int jarak = kJarakBawaan);
    ~TataKartu() override;

    // Appends a row of `anak` side by side; `flex` are their weights (1 when the list is missing
    // or too short, at least 1 each). The widgets become children of the layout's widget.
    void tambahBaris(const QList<QWidget *> &anak, const QList<int> &flex = {});
    // A row of one widget.
    void tambah(QWidget *w) { tambahBaris({w}); }

    // The gap between two card edges.
    int jarak() const { return _jarak; }
    void setJarak(int jarak);

    // The widgets of a line all take the height of its highest card (top-aligned at their own
    // height when off, the default).
    void setTinggiSama(bool sama);

    // Forces the narrow or the wide arrangement (none: follow Layar::sempit of the widget).
    void setSempit(std::optional<bool> sempit);
    // The arrangement used now.
    bool sempit() const;

    // The room a widget keeps for its card shadow around its card: a Kartu's shadow room; for a
    // widget whose own layout holds exactly one item, that item's widget's room, when neither
    // the widget nor its layout has margins (the usual wrapper of one Panel); otherwise none.
    static QMargins ruangBayangan(const QWidget *w);

    // QLayout: an item added this way is a row of its own.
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
    void invalidate() override;

private:
    struct Item {
        QLayoutItem *item;
        int baris;
        int flex;
    };
    // Places the items in `r` (the rectangle inside the margins; only measures unless terapkan)
    // and gives the height used; `minimum`: every item at its minimum height.
    int _susun(const QRect &r, bool terapkan, bool minimum = false) const;
    // Width of the widest row (inside the margins): from the items' size hints or minimum sizes.
    int _lebarDari(bool minimum) const;
    // The width at which the shares of a row of two or more widgets still hold every widget's
    // minimum width (0 for a single widget).
    int _lebarMinBaris(const QList<const Item *> &baris) const;

    QList<Item> _item;
    int _barisBerikut = 0;
    int _jarak;
    bool _tinggiSama = false;
    std::optional<bool> _sempitPaksa;
    std::optional<bool> _sempitTerakhir;
    mutable int _lebarCache = -1;
    mutable bool _sempitCache = false;
    mutable int _tinggiCache = 0;
};

} // namespace lotwise
