#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace lotwise {
class IsianForm;
class Tombol;
} // namespace lotwise

namespace lotwise::uji {

// Presses the button of that name as soon as a dialog of `jendela`'s window shows it (each button
// once); counts the presses.
class PenekanDialog : public QObject {
public:
    PenekanDialog(QWidget *jendela, QString nama);
    int ditekan = 0;

private:
    QWidget *_jendela;
    QString _nama;
    QList<QPointer<Tombol>> _sudah;
    QTimer _timer;
};

// Types `teks` into the field in place of what it holds, as a user does.
void ketik(IsianForm *f, const QString &teks);

} // namespace lotwise::uji
