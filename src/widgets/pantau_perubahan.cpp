/*
 * Takes the input of a form as a list of strings and compares a later list with the one kept at
 * the start, so that the dialog can ask whether anything differs. Both lists come from
 * `_sekarang`, so another length, order or text counts as a change.
 */
#include "widgets/pantau_perubahan.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "widgets/motion.h"

namespace lotwise {

PantauPerubahan::PantauPerubahan(QWidget *akar, DialogMotion *dialog, std::function<QStringList()> lain)
    : QObject(akar)
    , _akar(akar)
    , _lain(std::move(lain))
{
    if (dialog) {
        // The dialog keeps this callback and may ask after `akar` has taken this object with it;
        // the weak pointer then answers "not changed".
        QPointer<PantauPerubahan> hidup(this);
        dialog->setAdaPerubahan([hidup] { return hidup && hidup->berubah(); });
    }
}

void PantauPerubahan::tandaiAwal()
{
    _awal = _sekarang();
}

bool PantauPerubahan::berubah() const
{
    return _awal && _akar && _sekarang() != *_awal;
}

QStringList PantauPerubahan::_sekarang() const
{
    return _lain ? _lain() : nilai(_akar);
}

QStringList PantauPerubahan::nilai(const QWidget *akar)
{
    QStringList v;
    if (!akar)
        return v;
    const QList<QWidget *> anak = akar->findChildren<QWidget *>();
    for (const QWidget *w : anak) {
        if (auto *le = qobject_cast<const QLineEdit *>(w)) {
            // The line edit of a combo box is read as the combo's choice.
            if (!qobject_cast<const QComboBox *>(le->parentWidget()))
                v << QStringLiteral("t:") + le->text();
        } else if (auto *te = qobject_cast<const QTextEdit *>(w)) {
            v << QStringLiteral("t:") + te->toPlainText();
        } else if (auto *pe = qobject_cast<const QPlainTextEdit *>(w)) {
            v << QStringLiteral("t:") + pe->toPlainText();
        } else if (auto *cb = qobject_cast<const QComboBox *>(w)) {
            // Index 2 showing "Baru" gives "c:2:Baru". With both parts kept, typed text in an
            // editable combo counts, and so does another entry with the same text.
            v << QStringLiteral("c:") + QString::number(cb->currentIndex()) + u':' + cb->currentText();
        } else if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable()) {
            v << (b->isChecked() ? QStringLiteral("b:1") : QStringLiteral("b:0"));
        }
    }
    return v;
}

} // namespace lotwise
