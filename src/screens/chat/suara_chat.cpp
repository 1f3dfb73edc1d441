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

// The player of the alert now playing, owned by the application object (so that it goes before
// the multimedia backend does). Every alert gets a fresh player that replaces the one before: a
// player that has reached the end of its sound once (GStreamer with PulseAudio) stays silent when
// it is played again, even rewound.
QPointer<QMediaPlayer> &pemutarSekarang()
{
    static QPointer<QMediaPlayer> p;
    return p;
}

void putarPlatform()
{
    static const QString berkas = SuaraChat::berkasFreedesktop();
    if (berkas.isEmpty() || !QCoreApplication::instance())
        return;
    if (QMediaPlayer *lama = pemutarSekarang()) {
        lama->stop();
        lama->deleteLater();
    }
    auto *p = new QMediaPlayer(QCoreApplication::instance());
    p->setAudioOutput(new QAudioOutput(p));
    // A decoding or device failure only sets the player's error: nothing is shown. The player
    // goes once its sound has played.
    QObject::connect(p, &QMediaPlayer::mediaStatusChanged, p, [p](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            p->deleteLater();
    });
    QObject::connect(p, &QMediaPlayer::errorOccurred, p, [p] { p->deleteLater(); });
    p->setSource(QUrl::fromLocalFile(berkas));
    p->play();
    pemutarSekarang() = p;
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
