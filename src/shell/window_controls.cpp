/*
 * Gives windows without a system title bar their caption buttons and a drag handle. WindowButtons
 * builds CaptionButton children whose actions look up window() when clicked, and it filters that
 * window's events so that the middle button switches between maximise and restore. WindowDragArea
 * turns a left press plus a small movement into a window move, by the system where it can and by
 * hand otherwise. All three read the top-level window late, so they can be built before they are
 * placed in one.
 */
#include "shell/window_controls.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include "ikon.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// CaptionButton

CaptionButton::CaptionButton(Isi isi, WarnaTema warna, int tinggi, QWidget *parent)
    : QWidget(parent)
    , _isi(std::move(isi))
    , _warna(warna)
    , _tinggi(tinggi)
{
    setAttribute(Qt::WA_Hover);
    setFixedSize(kLebar, _tinggi);
    setCursor(Qt::ArrowCursor);
    setToolTip(_isi.tooltip);
    _anim.setDuration(kDurasiHoverMs);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _nilaiHover = v.toReal();
        update();
    });
    // One shot per hover: _setHover starts it on entry, and a leave or a press stops it.
    _jedaTooltip.setSingleShot(true);
    _jedaTooltip.setInterval(kJedaTooltipMs);
    connect(&_jedaTooltip, &QTimer::timeout, this, [this] {
        if (_hover && !_isi.tooltip.isEmpty())
            QToolTip::showText(QCursor::pos(), _isi.tooltip, this);
    });
}

void CaptionButton::setIsi(Isi isi)
{
    // May run while this button's own action is still executing, since maximising changes the
    // window state and WindowButtons answers with new content.
    _isi = std::move(isi);
    setToolTip(_isi.tooltip);
    update();
}

void CaptionButton::setWarna(WarnaTema warna)
{
    _warna = warna;
    update();
}

QColor CaptionButton::latar() const
{
    // The fade scales the alpha the colour already has: opaque red at _nilaiHover 0.5 is painted
    // with alpha 128, and at 0 nothing is visible.
    const QColor penuh = _isi.latarHover.value_or(alfa(_warna.warna(), 0.12));
    return alfa(penuh, penuh.alphaF() * _nilaiHover);
}

QColor CaptionButton::warnaIkon() const
{
    // The icon colour switches at once with _hover; only the background fades.
    return _hover && _isi.ikonHover ? *_isi.ikonHover : _warna.warna();
}

bool CaptionButton::event(QEvent *e)
{
    // The tooltip comes from our own timer (600 ms), not from Qt's default delay.
    if (e->type() == QEvent::ToolTip)
        return true;
    return QWidget::event(e);
}

void CaptionButton::enterEvent(QEnterEvent *e)
{
    _setHover(true);
    QWidget::enterEvent(e);
}

void CaptionButton::leaveEvent(QEvent *e)
{
    _setHover(false);
    // Leaving cancels the press, so a release that follows runs no action.
    _ditekan = false;
    QWidget::leaveEvent(e);
}

void CaptionButton::_setHover(bool hover)
{
    if (hover == _hover)
        return;
    _hover = hover;
    if (hover) {
        _jedaTooltip.start();
    } else {
        _jedaTooltip.stop();
        QToolTip::hideText();
    }
    // Restarts from the value shown now, so a quick leave does not jump: left at 0.4, the
    // background fades from 0.4 to 0.
    _anim.stop();
    _anim.setStartValue(_nilaiHover);
    _anim.setEndValue(hover ? 1.0 : 0.0);
    _anim.start();
    update();
}

void CaptionButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        _ditekan = true;
        _jedaTooltip.stop();
        QToolTip::hideText();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void CaptionButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && _ditekan) {
        _ditekan = false;
        e->accept();
        // A release outside the button is still consumed, but runs nothing; this lets the user
        // back out of a click.
        if (rect().contains(e->position().toPoint()) && _isi.aksi) {
            // The action may close the window and with it this button: copy it first.
            const std::function<void()> aksi = _isi.aksi;
            // The copy also keeps the running function alive when the action leads to setIsi,
            // which overwrites _isi.aksi during the call. No member is touched after this point.
            aksi();
        }
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor bg = latar();
    if (bg.alpha() > 0)
        p.fillRect(rect(), bg);
    lukisIkon(p, rect(), _isi.ikon, warnaIkon(), _isi.ukuranIkon);
}

// ---------------------------------------------------------------------------------------------
// WindowButtons

namespace {
const QString kTipMin = QStringLiteral("Minimize");
const QString kTipMaks = QStringLiteral("Maximize");
const QString kTipPulih = QStringLiteral("Restore");
const QString kTipTutup = QStringLiteral("Tutup");
} // namespace

WindowButtons::WindowButtons(WarnaTema warna, int tinggi, bool maksimal, QWidget *parent, const GayaTombolJendela &st)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *baris = new QHBoxLayout(this);
    baris->setContentsMargins(0, 0, 0, 0);
    baris->setSpacing(0);

    _min = new CaptionButton({QStringLiteral("remove"), 16, kTipMin, std::nullopt, std::nullopt,
                              [this] {
                                  if (QWidget *w = window())
                                      w->showMinimized();
                              }},
                             warna, tinggi, this);
    _min->setObjectName(QStringLiteral("tombolMinimize"));
    baris->addWidget(_min);

    // Without `maksimal` the pointer stays null, and the methods that use _maks check for that.
    if (maksimal) {
        _maks = new CaptionButton({}, warna, tinggi, this);
        _maks->setObjectName(QStringLiteral("tombolMaksimal"));
        baris->addWidget(_maks);
        // Fills the empty content given above; showEvent corrects it once the real window is
        // known.
        _setMaksimal(false);
    }

    _tutup = new CaptionButton({QStringLiteral("close"), 16, kTipTutup, st.latarHoverTutup, st.ikonHoverTutup,
                                [this] {
                                    if (QWidget *w = window())
                                        w->close();
                                }},
                               warna, tinggi, this);
    _tutup->setObjectName(QStringLiteral("tombolTutup"));
    baris->addWidget(_tutup);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WindowButtons::setWarna(WarnaTema warna)
{
    for (CaptionButton *b : {_min, _maks, _tutup})
        if (b)
            b->setWarna(warna);
}

void WindowButtons::_setMaksimal(bool maksimal)
{
    // Recorded even without a maximise button, so jendelaMaksimal() stays right for such rows too.
    _maksimalJendela = maksimal;
    if (!_maks)
        return;
    if (maksimal) {
        _maks->setIsi({QStringLiteral("filter_none"), 13, kTipPulih, std::nullopt, std::nullopt, [this] {
                           if (QWidget *w = window())
                               w->showNormal();
                       }});
    } else {
        _maks->setIsi({QStringLiteral("crop_square"), 16, kTipMaks, std::nullopt, std::nullopt, [this] {
                           if (QWidget *w = window())
                               w->showMaximized();
                       }});
    }
}

void WindowButtons::_dengar(QWidget *jendela)
{
    // At most one window is watched at a time; passing null only stops watching. _jendela is a
    // QPointer, so a window destroyed meanwhile reads as null and is not touched.
    if (_jendela == jendela)
        return;
    if (_jendela)
        _jendela->removeEventFilter(this);
    _jendela = jendela;
    if (_jendela)
        _jendela->installEventFilter(this);
}

void WindowButtons::showEvent(QShowEvent *e)
{
    // The row may have been moved to another window, or the window maximised, while hidden; both
    // are read afresh here.
    QWidget *jendela = window();
    _dengar(jendela);
    _setMaksimal(jendela && jendela->isMaximized());
    QWidget::showEvent(e);
}

void WindowButtons::hideEvent(QHideEvent *e)
{
    _dengar(nullptr);
    QWidget::hideEvent(e);
}

bool WindowButtons::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == _jendela && e->type() == QEvent::WindowStateChange)
        _setMaksimal(_jendela->isMaximized());
    // The event is only observed and goes on to the window.
    return QWidget::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------------
// WindowDragArea

WindowDragArea::WindowDragArea(QWidget *isi, QWidget *parent)
    : QWidget(parent)
{
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);
    setIsi(isi);
}

void WindowDragArea::setIsi(QWidget *isi)
{
    // Setting the same widget again must return here, or the line below would delete the content
    // being set.
    if (isi == _isi)
        return;
    delete _isi;
    _isi = isi;
    if (_isi)
        layout()->addWidget(_isi);
}

void WindowDragArea::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    _ditekan = true;
    _geserSendiri = false;
    // Global coordinates, because local ones shift as the window moves under the pointer.
    _titikTekan = e->globalPosition();
    if (QWidget *w = window())
        _posJendela = w->pos();
    e->accept();
}

void WindowDragArea::mouseMoveEvent(QMouseEvent *e)
{
    if (!_ditekan || !(e->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    e->accept();
    QWidget *w = window();
    if (!w)
        return;
    const QPointF geser = e->globalPosition() - _titikTekan;
    if (_geserSendiri) {
        // Computed from the start of the press, so rounding does not add up: a window at (100,
        // 100) with the pointer moved by (30, 5) goes to (130, 105).
        w->move(_posJendela + geser.toPoint());
        return;
    }
    // A movement of (1, 0) has length 1 and still counts as a click; (1, 1) has length 2 and
    // starts the drag.
    if (geser.manhattanLength() < kAmbangGeser)
        return;
    QWindow *handle = w->windowHandle();
    if (handle && handle->startSystemMove()) {
        _ditekan = false; // the system owns the pointer until the button is released
    } else {
        _geserSendiri = true;
        w->move(_posJendela + geser.toPoint());
    }
    // Emitted once per drag: later moves return earlier, either because _ditekan is false or
    // because _geserSendiri is true.
    Q_EMIT geserDimulai();
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        _ditekan = false;
        _geserSendiri = false;
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void WindowDragArea::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(e);
        return;
    }
    e->accept();
    // Forgets the press, so moving the pointer before the second release does not drag the window
    // that has just changed size.
    _ditekan = false;
    if (QWidget *w = window()) {
        if (w->isMaximized())
            w->showNormal();
        else
            w->showMaximized();
    }
}

} // namespace lotwise
