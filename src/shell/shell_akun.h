#pragma once

// Everything about the signed-in account in the shell: the account menu of the bars (PilAkun),
// the profile dialog (DialogProfil) and sign-out (shell::keluarAkun).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/auth_service.h"
#include "widgets/kontrol.h"

namespace lotwise {

class DialogMotion;
class ShellHost;
class TeksTema;

namespace shell {

// Sign-out: asks "Keluar dari akun?"; on "Keluar" asks `boleh` (when given), records the activity
// "logout" (waiting 5 s at most), removes the saved session and empties the account memo, then
// the shell above `posisi` emits keluar(). True when the user was signed out.
QCoro::Task<bool> keluarAkun(QPointer<QWidget> posisi, UserSession session,
                             std::function<QCoro::Task<bool>()> boleh = {});

// The version text of the profile: "v<version>+<build>", or "" when it cannot be read.
QString teksVersi();

// How long sign-out waits for the activity record, in milliseconds (tests shorten it).
int &batasCatatKeluarMs();

} // namespace shell

// The account pill of the top bar and the phone bar (guide target "akun", tooltip "Akun"): the
// avatar with the user's initial and, unless compact, the display name above the job line, both
// cut within 150 px, and a down arrow. A tap opens the account menu below it.
class PilAkun : public KontrolKlik {
    Q_OBJECT

public:
    PilAkun(ShellHost *shell, bool ringkas, QWidget *parent = nullptr);

    void setRingkas(bool ringkas);
    bool ringkas() const { return _ringkas; }
    // Reads the session and the job title known in this run again.
    void segarkan();
    // The menu's entries for this user, as their values ("profil", "pengaturan", "peran", "log",
    // "alarm", "wa", "keluar").
    QStringList nilaiMenu() const;
    void bukaMenu();
    // Runs a menu entry as choosing it does.
    void jalankan(const QString &nilai);

    QString baris1() const { return _nama; }
    QString baris2() const { return _baris2; }

    QSize sizeHint() const override;

protected:
    void diklik() override { bukaMenu(); }
    void paintEvent(QPaintEvent *) override;

private:
    QPointer<ShellHost> _shell;
    bool _ringkas;
    QString _huruf;
    QString _nama;
    QString _baris2;
};

// The profile dialog, 480 px wide: the avatar, the display name and "@user"; then the job title
// (as delivered), the sign-in role, the company, the projects the account may open and the
// version of the program.
class DialogProfil : public QWidget {
    Q_OBJECT

public:
    DialogProfil(UserSession session, QString versi, DialogMotion *dialog, QWidget *parent = nullptr);

    // Shows the dialog over the window of `konteks` and waits until it is closed.
    static QCoro::Task<void> tampil(QWidget *konteks, UserSession session, QString versi);

    // The value shown in a row ("Jabatan", "Role Akses", "Perusahaan", "Akses Proyek",
    // "Versi Aplikasi"); none when the row is not shown.
    std::optional<QString> nilai(const QString &label) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QCoro::Task<void> _muatJabatan();
    QCoro::Task<void> _muatAkses();
    void _ukurUlang();
    TeksTema *_baris(const QString &label, const QString &nilai, bool aksen = false);

    UserSession _session;
    QPointer<DialogMotion> _dialog;
    QList<QPair<QString, TeksTema *>> _nilai;
    TeksTema *_jabatan = nullptr;
    TeksTema *_akses = nullptr;
};

} // namespace lotwise
