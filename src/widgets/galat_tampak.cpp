#include "widgets/galat_tampak.h"

#include <QAccessible>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "widgets/kerangka_dialog.h"
#include "widgets/motion.h"

namespace lotwise {

void tampakkanGalat(KerangkaDialog *kerangka, QWidget *pesan, const QString &teks)
{
    if (!kerangka || !pesan)
        return;
    pesan->setAccessibleName(teks);
    pesan->setAccessibleDescription(QStringLiteral("Pesan galat"));
    if (pesan->focusPolicy() == Qt::NoFocus)
        pesan->setFocusPolicy(Qt::TabFocus);

    auto *gulir = kerangka->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
    if (gulir && gulir->widget() && gulir->widget()->isAncestorOf(pesan)) {
        const QPointer<QScrollArea> g(gulir);
        const QPointer<QWidget> p(pesan);
        const auto lihat = [g, p] {
            if (g && p)
                g->ensureWidgetVisible(p);
        };
        lihat();
        // The message grows in (and the dialog with it): it is followed until the body has stopped
        // changing for a while.
        auto *ikut = new QTimer(pesan);
        ikut->setSingleShot(true);
        ikut->setInterval(motion::kDurasiSwitchMs + 100);
        QObject::connect(ikut, &QTimer::timeout, ikut, &QObject::deleteLater);
        QObject::connect(gulir->verticalScrollBar(), &QScrollBar::rangeChanged, ikut, [ikut, lihat] {
            lihat();
            ikut->start();
        });
        ikut->start();
    }
    pesan->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent e(pesan, QAccessible::Alert);
    QAccessible::updateAccessibility(&e);
}

} // namespace lotwise
