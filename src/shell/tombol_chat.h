#pragma once

// The chat button of the top bar and the phone bar: the forum icon in the bar's empty chat place
// (guide target "chat"). A tap opens or closes the chat panel (ChatStore::terbuka). While any
// listed room has unread messages a small dot shows; in the top bar the tooltip then reads
// "Chat tim · <n> pesan belum dibaca" and the button is drawn active while the panel is open.
// The phone bar's button always reads "Chat tim" and is never drawn active.

#include <QProperty>

#include "widgets/kontrol.h"

namespace lotwise {

class ShellHost;

class TombolChat : public IkonBulat {
    Q_OBJECT

public:
    // `ponsel`: the phone bar's variant.
    explicit TombolChat(bool ponsel, QWidget *parent = nullptr);

    bool ponsel() const { return _ponsel; }
    // Reads the store again (it also does so on every revision and every open or close).
    void ikuti();

    // Puts one button into each bar's chat place of the shell and shows the places.
    static void pasang(ShellHost *shell);
    // The tooltip for n unread messages.
    static QString teksTooltip(int belum);

private:
    bool _ponsel;
    QPropertyNotifier _pantauRevisi;
    QPropertyNotifier _pantauTerbuka;
};

} // namespace lotwise
