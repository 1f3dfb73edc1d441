#pragma once

// The pop-up notice of a chat message from a colleague, inside the main window (never a desktop
// notification): a card near the bottom-right corner with the sender's initial, the sender and
// the room, and the start of the message, with the platform's alert sound (SuaraChat).
//
// The shell lays one NotifChat over its pages, above the chat panel. It listens to
// ChatStore::masuk, which the store sets only for others' messages that are not read at once:
// every new value plays the sound once and shows that message, replacing the card on screen, for
// 6 s after the last one. A click opens the chat panel at the message's room; the close button
// only hides the card. Hiding never touches the store: the message is not announced again and
// its room keeps its unread count until it is read.
//
//   auto *notif = new NotifChat(shell); // places itself over the shell, follows its size

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <optional>

#include "services/chat.h"
#include "widgets/kontrol.h"

namespace lotwise {

class EfekGerak;

class NotifChat : public KontrolKlik {
    Q_OBJECT

public:
    static constexpr int kTahanMs = 6000; // how long the card stays after the last message
    static constexpr int kGerakMs = 300;  // its entry and exit
    static constexpr int kLebar = 340;    // width on wide windows
    static constexpr int kTepiLebar = 20; // from the right and bottom edges on wide windows
    static constexpr int kTepiSempit = 12;

    // Laid over `jendela` (the shell), whose size it follows; shown only while a message is.
    explicit NotifChat(QWidget *jendela);
    ~NotifChat() override;

    // The message shown; none while no card is (also during the exit).
    const std::optional<PesanChat> &pesan() const { return _pesan; }
    // The title line and the body as shown (the body before it is cut to two lines).
    static QString judulUntuk(const PesanChat &m);
    static QString isiUntuk(const PesanChat &m);

    // The card's own rectangle (without the room for its shadow) in the coordinates of the window
    // it is laid over, at rest.
    QRect kotakKartu() const;
    // Time left until the card hides (ms); -1 while no hide is pending.
    int sisaTahanMs() const;

    // Hides the card (the close button); the click on the card hides it and opens the room.
    void tutup();
    void buka();

    // Tests: another hold time (ms), and back to kTahanMs with 0.
    static void aturTahanUji(int ms);

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void _masuk();
    void _tampil(const PesanChat &m);
    void _sembunyi();
    void _tata();
    void _gerak(qreal v);
    int _tinggiKartu(int lebar) const;

    QPointer<QWidget> _jendela;
    std::optional<PesanChat> _pesan;
    // What the card draws: the shown message, and the last one while it leaves.
    QString _judul;
    QString _isi;
    QString _inisial;
    QTimer _tahan;
    QVariantAnimation _anim;
    EfekGerak *_efek = nullptr;
    IkonBulat *_tutup = nullptr;
    bool _keluar = false;
    QPropertyNotifier _pantau;
};

} // namespace lotwise
