#pragma once

// The caption buttons (minimise, maximise/restore, close) and the drag handle of windows that
// have no system title bar.

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "theme.h"

namespace lotwise {

// One caption button: 46 × tinggi logical pixels, its icon centred in `warna`. While the pointer
// is over it the background fades (120 ms) to `latarHover`, or to `warna` at 12% when none is
// given, and the icon takes `ikonHover` when given. A click anywhere on it runs its action; its
// tooltip shows after the pointer rests on it for 600 ms.
class CaptionButton : public QWidget {
    Q_OBJECT

public:
    struct Isi {
        QString ikon; // Material Icons ligature name
        qreal ukuranIkon = 16;
        QString tooltip;
        std::optional<QColor> latarHover;
        std::optional<QColor> ikonHover;
        std::function<void()> aksi;
    };

    CaptionButton(Isi isi, WarnaTema warna, int tinggi, QWidget *parent = nullptr);

    void setIsi(Isi isi);
    const Isi &isi() const { return _isi; }
    void setWarna(WarnaTema warna);
    bool hover() const { return _hover; }
    // The background and the icon colour as they are painted now.
    QColor latar() const;
    QColor warnaIkon() const;

    static constexpr int kLebar = 46;
    static constexpr int kDurasiHoverMs = 120;
    static constexpr int kJedaTooltipMs = 600;

    QSize sizeHint() const override { return {kLebar, _tinggi}; }

protected:
    bool event(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    void _setHover(bool hover);

    Isi _isi;
    WarnaTema _warna;
    int _tinggi;
    bool _hover = false;
    bool _ditekan = false;
    qreal _nilaiHover = 0;
    QVariantAnimation _anim;
    QTimer _jedaTooltip;
};

// The look of a row of caption buttons beyond their icon colour and height.
struct GayaTombolJendela {
    QColor latarHoverTutup = QColor::fromRgba(0xFFE81123); // the close button's background on hover
    QColor ikonHoverTutup = Qt::white;                     // its cross on hover

    static const GayaTombolJendela &bawaan()
    {
        static const GayaTombolJendela s;
        return s;
    }
};

// The caption buttons of a window, in one row only as wide as its buttons:
//   "Minimize" (dash), then, when `maksimal`, "Maximize" (square) or, while the window is
//   maximised, "Restore" (two overlapping squares), then "Tutup" (cross; on hover red #E81123
//   with a white cross, as GayaTombolJendela gives them), which closes the window.
// The maximised flag follows the window's state changes from the moment the buttons are shown
// until they are hidden; each WindowButtons keeps its own.
class WindowButtons : public QWidget {
    Q_OBJECT

public:
    explicit WindowButtons(WarnaTema warna = &Tok::teksSekunder, int tinggi = 44, bool maksimal = true,
                           QWidget *parent = nullptr, const GayaTombolJendela &st = GayaTombolJendela::bawaan());

    bool jendelaMaksimal() const { return _maksimalJendela; }
    CaptionButton *tombolMinimize() const { return _min; }
    CaptionButton *tombolMaksimal() const { return _maks; } // null without `maksimal`
    CaptionButton *tombolTutup() const { return _tutup; }
    void setWarna(WarnaTema warna);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void _dengar(QWidget *jendela);
    void _setMaksimal(bool maksimal);

    CaptionButton *_min = nullptr;
    CaptionButton *_maks = nullptr;
    CaptionButton *_tutup = nullptr;
    QPointer<QWidget> _jendela;
    bool _maksimalJendela = false;
};

// Makes its whole area (empty parts included) a handle that moves the window: a drag that starts
// on it, or on a child that does not take the press itself (labels, icons), hands the window to
// the system's move; a double click maximises or restores the window. Children that take clicks
// (buttons) keep them.
class WindowDragArea : public QWidget {
    Q_OBJECT

public:
    explicit WindowDragArea(QWidget *isi = nullptr, QWidget *parent = nullptr);

    QWidget *isi() const { return _isi; }
    // Replaces the content (the old one is deleted).
    void setIsi(QWidget *isi);

    // How far (logical pixels) the pointer moves before a press becomes a drag.
    static constexpr int kAmbangGeser = 2;

Q_SIGNALS:
    // A drag started moving the window.
    void geserDimulai();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QWidget *_isi = nullptr;
    bool _ditekan = false;
    bool _geserSendiri = false; // the platform has no system move: the window follows the pointer
    QPointF _titikTekan;
    QPoint _posJendela;
};

} // namespace lotwise
