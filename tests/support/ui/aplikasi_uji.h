#pragma once

// The steps the end-to-end tests of the application share: the sandbox and the app set up for a
// test program, the app opened for an account, its home once it knows the account, the home tile
// of a page, typing into a field, and the confirmation a form asks before it saves, answered with
// its yes button.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "lingkungan_sandbox.h"
#include "services/peran.h"
#include "uji.h"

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

// The set-up of an end-to-end test of the application: the real sandbox, dialogs that open and
// close at once, a data folder of the program's own and the pages registered; a case opens the
// app in `shell`. The test class derives from it, starts it from initTestCase with
// QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())) and calls tutupAplikasi() from cleanup.
class LingkunganAplikasi : protected LingkunganSandbox {
protected:
    LingkunganAplikasi();
    ~LingkunganAplikasi();

    std::unique_ptr<ShellHost> shell;

    // False when the sandbox did not start (the reason in sandbox.galat()).
    bool mulaiAplikasi();
    // The app for `s` in `shell` with `proyek` as the account's chosen project (none: the one it
    // has), at `ukuran` and shown.
    ShellHost *bukaAplikasi(const UserSession &s, const QString &proyek = QString(), QSize ukuran = QSize(1280, 860));
    // Closes the case's app and lets its windows go, then waits until no request is open (of
    // those whose path ends with `jalur`, when given).
    void tutupAplikasi(QStringView jalur = {});

private:
    std::unique_ptr<FolderDataUji> _data;
};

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
