/*
 * Changes a drop-down by mouse, keyboard or wheel and reports whether it ended on the wanted
 * entry. pilihKombo() drives each way with real input events rather than setting the index, and
 * gulir() supplies the wheel notch for it and for gulirTanpaFokus().
 */
#include "kombo_uji.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include "widgets/kontrol.h"

namespace lotwise::uji {

bool gulir(QWidget *w, bool turun)
{
    const QPointF di = QRectF(w->rect()).center();
    // One notch is 120 units, and a negative value scrolls down.
    QWheelEvent e(di, w->mapToGlobal(di), QPoint(), QPoint(0, turun ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

QString namaCara(CaraPilih cara)
{
    switch (cara) {
    case CaraPilih::mouse:
        return QStringLiteral("mouse");
    case CaraPilih::keyboard:
        return QStringLiteral("keyboard");
    case CaraPilih::wheel:
        return QStringLiteral("wheel");
    }
    return {};
}

bool pilihKombo(QComboBox *kombo, int indeks, CaraPilih cara)
{
    if (!kombo || indeks < 0 || indeks >= kombo->count())
        return false;
    switch (cara) {
    case CaraPilih::mouse: {
        QTest::mouseClick(kombo, Qt::LeftButton);
        MenuPil *m = nullptr;
        if (!QTest::qWaitFor([&] { return (m = MenuPil::terbuka(kombo)) != nullptr; }))
            return false;
        // The list's values are the combo's indices as text. The position found here can differ
        // from indeks, and rectEntri() needs the position.
        const int i = int(m->nilai().indexOf(QString::number(indeks)));
        if (i < 0)
            return false;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->rectEntri(i).center());
        if (!QTest::qWaitFor([&] { return !MenuPil::terbuka(kombo); }))
            return false;
        break;
    }
    case CaraPilih::keyboard:
    case CaraPilih::wheel: {
        kombo->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return kombo->hasFocus(); }))
            return false;
        // The direction is chosen anew at each step: from entry 1 to entry 4 it takes three steps
        // down. The bound of count() steps ends the loop when the combo does not react.
        for (int n = 0; n < kombo->count() && kombo->currentIndex() != indeks; ++n) {
            const bool turun = kombo->currentIndex() < indeks;
            if (cara == CaraPilih::keyboard)
                QTest::keyClick(kombo, turun ? Qt::Key_Down : Qt::Key_Up);
            else
                gulir(kombo, turun);
        }
        break;
    }
    }
    return kombo->currentIndex() == indeks;
}

bool gulirTanpaFokus(QComboBox *kombo, bool turun)
{
    if (kombo->hasFocus())
        kombo->clearFocus();
    const int sebelum = kombo->currentIndex();
    gulir(kombo, turun);
    // At the last entry a notch down has nowhere to go, so the check tells something only when
    // there is an entry in that direction.
    return kombo->currentIndex() == sebelum;
}

} // namespace lotwise::uji
