/*
 * Finds the window that stands for the application and brings it to the front, using one
 * process-wide pointer set at start-up.
 */
#include "layar_alarm/saluran.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace lotwise::layar_alarm {

namespace {

// A QPointer turns null when the window is destroyed, and jendela() then falls back to searching.
QPointer<QWidget> &utama()
{
    static QPointer<QWidget> w;
    return w;
}

} // namespace

void aturJendela(QWidget *jendela)
{
    utama() = jendela;
}

QWidget *jendela()
{
    if (utama())
        return utama();
    // The static calls below need a QApplication, so a program without widgets gets no window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget *aktif = QApplication::activeWindow())
        return aktif;
    const QList<QWidget *> semua = QApplication::topLevelWidgets();
    for (QWidget *w : semua)
        if (w->isVisible() && w->isWindow() && !w->parentWidget())
            return w;
    return nullptr;
}

bool bolehDiAtas()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    return jendela() != nullptr;
}

bool bukaAplikasi()
{
    QWidget *w = jendela();
    if (!w)
        return false;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

} // namespace lotwise::layar_alarm
