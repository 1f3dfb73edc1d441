#include "gerak_uji.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include "uji.h"
#include "widgets/motion.h"

namespace lotwise::uji {

bool tungguGerakDiam(QWidget *akar, int ms)
{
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

} // namespace lotwise::uji
