#pragma once

// The steps the end-to-end tests of the application share: the app opened for an account, its
// home once it knows the account, the home tile of a page, typing into a field, and the
// confirmation a form asks before it saves, answered with its yes button.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "services/peran.h"

class QLineEdit;
class QWidget;

namespace lotwise {
class HomeScreen;
class ShellHost;
class UbinMenu;
struct UserSession;
} // namespace lotwise

namespace lotwise::uji {

// The real application for `s` in `shell`, at `ukuran` and shown.
ShellHost *bukaAplikasi(std::unique_ptr<ShellHost> &shell, const UserSession &s, QSize ukuran = QSize(1280, 860));

// The home page of `sh` once it knows the account's job title and project; null after ms.
HomeScreen *tungguBeranda(ShellHost *sh, int ms = 20000);

// The home tile that opens `hal`, or null while there is none.
UbinMenu *ubinHalaman(const HomeScreen *home, Hal hal);

// Types `teks` into `e` in place of what it holds, as a user does.
void ketik(QLineEdit *e, const QString &teks);

// The question named `nama` in `jendela`'s window once it shows; null after ms.
QWidget *tungguKonfirmasi(QWidget *jendela, const QString &nama, int ms = 20000);

// Presses the yes button ("dialog.ya") of a question; false when it has none.
bool jawabYa(QWidget *konfirmasi);

// Answers every question named `nama` in `jendela`'s window with its yes button as soon as it
// shows, keeping the last one's title, text and yes label; counts the answers.
class PenjawabKonfirmasi : public QObject {
public:
    PenjawabKonfirmasi(QWidget *jendela, QString nama);

    int dijawab = 0;
    QString judul;
    QString teks;
    QString labelYa;

private:
    QWidget *_jendela;
    QString _nama;
    QList<QPointer<QWidget>> _sudah;
    QTimer _timer;
};

} // namespace lotwise::uji
