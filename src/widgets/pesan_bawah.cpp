/*
 * Runs the life of a message at the bottom of a window: one animation value drives both its
 * opacity and its rise, and each step goes through the subclass's _tata() into letakkan().
 * Messages stack by their order among the window's children, each reading the resting top edge of
 * those before it. A subclass must call mulai() once its own parts exist, because _tata() is pure
 * virtual here.
 */
#include "widgets/pesan_bawah.h"

#include <QEvent>
#include <QList>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "utils/platform.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// The bars marked by tandaiBarBawah; entries of deleted bars are dropped as they are met.
QList<QPointer<QWidget>> &barBawah()
{
    static QList<QPointer<QWidget>> daftar;
    return daftar;
}

// Room between a message and the bar it stands above.
constexpr int kJarakAtasBar = 12;
// Room between two messages standing one above the other.
constexpr int kJarakAntarPesan = 8;

} // namespace

void tandaiBarBawah(QWidget *bar)
{
    if (bar && !barBawah().contains(bar))
        barBawah().append(bar);
}

PesanBawah::PesanBawah(QWidget *jendela)
    : QWidget(jendela)
{
    jendela->installEventFilter(this);
    _anim.setDuration(motion::kDurasiKecilMs);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        _tata();
        update();
    });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        if (_menutup)
            tutupSegera();
    });
}

void PesanBawah::mulai()
{
    _tata();
    show();
    raise();
    _anim.start();
}

void PesanBawah::tutup()
{
    if (_menutup)
        return;
    _menutup = true;
    _anim.stop();
    // Starting from the present value lets a message closed at 0.4 fade from 0.4 instead of
    // jumping to full opacity first.
    _anim.setStartValue(_t);
    _anim.setEndValue(0.0);
    _anim.start();
}

void PesanBawah::tutupSegera()
{
    if (_pergi)
        return;
    _menutup = true;
    // Set before _tataLain(), so that the others no longer count this message when they are
    // placed.
    _pergi = true;
    _anim.stop();
    hide();
    _tataLain();
    // Deletion waits for the event loop, because this can run inside a signal of _anim, which is a
    // member.
    deleteLater();
}

void PesanBawah::ikutiHalaman(QWidget *halaman)
{
    if (_halaman)
        _halaman->removeEventFilter(this);
    _halaman = halaman;
    if (!halaman)
        return;
    halaman->installEventFilter(this);
    connect(halaman, &QObject::destroyed, this, [this] { tutup(); });
}

void PesanBawah::_tataLain()
{
    QWidget *jendela = parentWidget();
    if (!jendela)
        return;
    for (QObject *o : jendela->children())
        if (auto *m = dynamic_cast<PesanBawah *>(o); m && m != this && !m->_pergi)
            m->_tata();
}

void PesanBawah::letakkan(int w, int h)
{
    QWidget *jendela = parentWidget();
    if (!jendela)
        return;
    const int x = (jendela->width() - w) / 2;
    // The bottom edge of the message at rest, above every shown bar of this window that its
    // columns meet.
    int dasar = jendela->height() - (Layar::sempit(jendela) ? 84 : 28);
    barBawah().removeIf([](const QPointer<QWidget> &b) { return b.isNull(); });
    for (const QPointer<QWidget> &b : std::as_const(barBawah())) {
        if (b->window() != jendela || !b->isVisible())
            continue;
        const QRect r(b->mapTo(jendela, QPoint(0, 0)), b->size());
        if (r.right() >= x && r.left() < x + w)
            dasar = std::min(dasar, r.top() - kJarakAtasBar);
    }
    // Above the messages shown before this one (they come first among the window's children).
    for (QObject *o : jendela->children()) {
        if (o == this)
            break;
        // The resting edge is used, not the present geometry, so a message still rising does not
        // shake those above it.
        if (auto *m = dynamic_cast<PesanBawah *>(o); m && !m->_pergi)
            dasar = std::min(dasar, m->_atasDiam - kJarakAntarPesan);
    }
    _atasDiam = dasar - h;
    // In a window 800 high with the 28 px margin, a message 50 high rests at 722 and starts at
    // 734; the next one of 50 rests at 664.
    const int y = dasar - h + int((1 - _t) * 12);
    setGeometry(x, y, w, h);
}

void PesanBawah::lukisLatar(QPainter &p, const QColor &latar) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_t);
    p.setPen(Qt::NoPen);
    p.setBrush(Bayangan::pesanBawah().warna);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, 0), 12, 12);
    p.setBrush(latar);
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -3), 12, 12);
}

bool PesanBawah::eventFilter(QObject *obj, QEvent *e)
{
    // A spontaneous hide comes from the window system, as when the window is minimised, and does
    // not end the message.
    if (obj == parent() && e->type() == QEvent::Resize)
        _tata();
    else if (obj == _halaman && e->type() == QEvent::Hide && !e->spontaneous())
        tutup();
    return QWidget::eventFilter(obj, e);
}

} // namespace lotwise
