#include "screens/chat/suara_chat.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>

#include <mmsystem.h>
#else
#include <QAudioOutput>
#include <QMediaPlayer>
#endif

namespace lotwise {

namespace {

SuaraChat::Pemutar &pemutarUji()
{
    static SuaraChat::Pemutar p;
    return p;
}

#ifdef Q_OS_WIN

void putarPlatform()
{
    // The sound the user chose for notifications in the Sound control panel; without one set,
    // the information beep.
    if (!PlaySoundW(L"Notification.Default", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT))
        MessageBeep(MB_ICONASTERISK);
}

#else

// One player for the life of the application, made at the first alert and owned by the
// application object (so it goes before the multimedia backend does).
QMediaPlayer *pemutarMedia()
{
    static QPointer<QMediaPlayer> pemutar;
    static bool dicoba = false;
    if (pemutar || dicoba)
        return pemutar;
    dicoba = true;
    const QString berkas = SuaraChat::berkasFreedesktop();
    if (berkas.isEmpty() || !QCoreApplication::instance())
        return nullptr;
    auto *p = new QMediaPlayer(QCoreApplication::instance());
    auto *keluaran = new QAudioOutput(p);
    p->setAudioOutput(keluaran);
    // A decoding or device failure only sets the player's error: nothing is shown.
    p->setSource(QUrl::fromLocalFile(berkas));
    pemutar = p;
    return pemutar;
}

void putarPlatform()
{
    QMediaPlayer *p = pemutarMedia();
    if (!p)
        return;
    if (p->playbackState() != QMediaPlayer::StoppedState)
        p->setPosition(0);
    p->play();
}

#endif

} // namespace

void SuaraChat::bunyikan()
{
    if (const Pemutar &uji = pemutarUji()) {
        uji();
        return;
    }
    putarPlatform();
}

void SuaraChat::aturPemutarUji(Pemutar pemutar)
{
    pemutarUji() = std::move(pemutar);
}

QString SuaraChat::berkasFreedesktop()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("sounds/freedesktop/stereo/message-new-instant.oga"));
}

} // namespace lotwise
