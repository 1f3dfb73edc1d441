/*
 * Runs the office program found on the search path as a child process and waits for its conversion
 * to end.
 */
#include "soffice_uji.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace lotwise::uji {

Soffice::Soffice()
    : program(QStandardPaths::findExecutable(QStringLiteral("soffice")))
{
}

bool Soffice::ubah(const QString &masuk, const QString &filter, const QString &folder)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The profile folder belongs to this object, so an office instance already open under the
    // user's own profile is not involved.
    p.start(program, {u"-env:UserInstallation=" + QUrl::fromLocalFile(profil.path()).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      filter, QStringLiteral("--outdir"), folder, masuk});
    // After 3 minutes the process is killed and keluaran keeps its earlier text.
    if (!p.waitForFinished(180'000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    keluaran = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace lotwise::uji
