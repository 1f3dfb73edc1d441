/*
 * Presses a named dialog button from a timer, so it works while the test waits elsewhere, and
 * types into form fields of either kind, single-line or multi-line.
 */
#include "masukan_uji.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <utility>

#include "widgets/isian_form.h"
#include "widgets/kontrol.h"

namespace lotwise::uji {

PenekanDialog::PenekanDialog(QWidget *jendela, QString nama)
    : _jendela(jendela)
    , _nama(std::move(nama))
{
    connect(&_timer, &QTimer::timeout, this, [this] {
        for (Tombol *t : _jendela->window()->findChildren<Tombol *>(_nama))
            if (t->isVisible() && !_sudah.contains(t)) {
                // Recorded before the press, since the press may delete the button or let the
                // timer fire again. One press per tick keeps the loop off a list that may have
                // gone stale.
                _sudah.append(t);
                ++ditekan;
                t->klik();
                return;
            }
    });
    _timer.start(20);
}

void ketik(IsianForm *f, const QString &teks)
{
    // A field with neither editor is left untouched.
    if (QLineEdit *e = f->lineEdit()) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, teks);
    } else if (QPlainTextEdit *t = f->textEdit()) {
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, teks);
    }
}

} // namespace lotwise::uji
