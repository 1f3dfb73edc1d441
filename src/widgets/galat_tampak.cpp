#include "widgets/galat_tampak.h"

#include <QAccessible>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "widgets/kerangka_dialog.h"
#include "widgets/motion.h"

#include <algorithm>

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
        // Its foot stands a margin above the viewport's (its head, when it is taller), wherever the
        // body was scrolled: the same place however the growing went.
        const auto lihat = [g, p] {
            if (!g || !p || !g->widget())
                return;
            constexpr int tepi = 50;
            const int atas = p->mapTo(g->widget(), QPoint(0, 0)).y();
            const int bawah = atas + p->height();
            g->verticalScrollBar()->setValue(std::min(bawah + tepi - g->viewport()->height(), atas - tepi));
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
