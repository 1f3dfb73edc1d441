#pragma once

// Qt's standard drop-down and scroll bar, painted from the theme tokens like the fields and menus
// of the program instead of in the platform style.
//
//   auto *filter = new KomboTema(parent);        // a QComboBox: items, currentData() as usual
//   area->setVerticalScrollBar(new BilahGulir);  // a QScrollBar

#include <QComboBox>
#include <QScrollBar>

namespace lotwise {

// A drop-down filled like an input field (isian, 12 rounded; half-way to isianKuat under the
// pointer; a 2 px accent ring while it has the focus), its current text in teks and a down arrow
// in teksRedup. Its list opens as the program's menu (MenuPil) below it; a pick there emits
// activated() like a pick in Qt's own list. The wheel changes the choice only with the focus.
class KomboTema : public QComboBox {
    Q_OBJECT

public:
    explicit KomboTema(QWidget *parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
};

// A thin scroll bar: no arrows and no track, a rounded handle in teksRedup (stronger under the
// pointer and while dragged); nothing at all while there is nothing to scroll, so that it can
// always be on and keep the same room.
class BilahGulir : public QScrollBar {
    Q_OBJECT

public:
    explicit BilahGulir(Qt::Orientation arah = Qt::Vertical, QWidget *parent = nullptr);

    static constexpr int kTebal = 10;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace lotwise
