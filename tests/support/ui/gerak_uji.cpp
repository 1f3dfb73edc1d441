/*
 * Waits for animations to finish, checks that a message can really be seen, and sends mouse events
 * with timestamps chosen by the test. klikDi() builds its clicks from kirimTekan(), keeping the
 * widget that got the press as the target of the events that follow.
 */
#include "gerak_uji.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include "uji.h"
#include "widgets/motion.h"

namespace lotwise::uji {

bool tungguGerakDiam(QWidget *akar, int ms)
{
    // The window may be deleted while the event loop runs; that counts as being at rest.
    const QPointer<QWidget> jaga(akar);
    const auto diam = [&jaga] {
        if (!jaga)
            return true;
        for (const Muncul *m : jaga->window()->findChildren<Muncul *>())
            if (m->isVisible() && !m->selesai())
                return false;
        return !animasiBerjalan();
    };
    return QTest::qWaitFor(diam, ms);
}

bool pesanTampak(QWidget *pesan)
{
    // Where the window is not the active one (a window system without a manager), the widget holds
    // the window's focus and gets it when the window is activated.
    if (!pesan || !pesan->isVisible() || pesan->accessibleName().isEmpty() ||
        (!pesan->hasFocus() && pesan->window()->focusWidget() != pesan))
        return false;
    for (QWidget *w = pesan->parentWidget(); w; w = w->parentWidget()) {
        if (auto *gulir = qobject_cast<QScrollArea *>(w)) {
            QWidget *port = gulir->viewport();
            // In viewport coordinates. In a viewport 400 high, a message 40 high at y 370 ends at
            // 410 and so is not whole.
            const QRect r(pesan->mapTo(port, QPoint(0, 0)), pesan->size());
            return port->rect().contains(r);
        }
    }
    return true;
}

QWidget *kirimTekan(QWidget &jendela, QEvent::Type jenis, QPoint p, quint64 waktu, QWidget *ke)
{
    QWidget *w = ke ? ke : jendela.childAt(p);
    if (!w)
        w = &jendela;
    // The buttons still held after the event: none once the left one is released.
    const Qt::MouseButtons tombol = jenis == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(jenis, w->mapFrom(&jendela, p), jendela.mapToGlobal(p), Qt::LeftButton, tombol, {},
                  QPointingDevice::primaryPointingDevice());
    e.setTimestamp(waktu);
    // Marks the event as coming from the window system, as real input would.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
    return w;
}

void klikDi(QWidget &jendela, QPoint p, quint64 waktu, bool ganda)
{
    QWidget *w = kirimTekan(jendela, QEvent::MouseButtonPress, p, waktu);
    // Sent to the widget that took the press, even if another one now lies under the point.
    if (ganda)
        kirimTekan(jendela, QEvent::MouseButtonDblClick, p, waktu, w);
    kirimTekan(jendela, QEvent::MouseButtonRelease, p, waktu + 60, w);
}

} // namespace lotwise::uji
