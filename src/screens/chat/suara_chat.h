#pragma once

// The alert sound of a chat message from a colleague: the platform's own notification sound.
// Windows plays its notification sound; elsewhere the freedesktop sound theme's
// "message-new-instant" is played through QtMultimedia. Every failure is silent (no device, no
// sound theme installed, a file that does not decode): the chat works without sound.

#include <functional>

#include <QString>

namespace lotwise {

class SuaraChat {
public:
    SuaraChat() = delete;

    // Plays the alert once; a second alert while one plays starts it again from its beginning.
    static void bunyikan();

    // Tests put their own player in place of the platform's; an empty function goes back.
    using Pemutar = std::function<void()>;
    static void aturPemutarUji(Pemutar pemutar);

    // Where the freedesktop sound is looked for: "sounds/freedesktop/stereo/message-new-instant.oga"
    // under the data folders of the system (XDG_DATA_DIRS); empty when it is not installed.
    static QString berkasFreedesktop();
};

} // namespace lotwise
