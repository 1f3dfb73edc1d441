#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

class QNetworkReply;

namespace lotwise {
struct UserSession;
}

namespace lotwise::uji {

// One open event stream of the companion server (GET <url>, the session's bearer token), as an
// open application keeps one: the server counts its user online while it is open. Keeps what
// arrives; closed when it goes.
class AliranKabar {
public:
    AliranKabar(const QString &url, const UserSession &sesi);
    ~AliranKabar();
    AliranKabar(const AliranKabar &) = delete;
    AliranKabar &operator=(const AliranKabar &) = delete;

    // The stream has opened: its first event ("keadaan") came, within ms.
    bool terbuka(int ms = 10000);
    // How many events of that name have come.
    int jumlah(const QByteArray &event) const;
    // The data of every event of that name, in the order they came (an object that does not
    // decode reads as empty).
    QList<boost::json::object> data(const QByteArray &event) const;
    // Closes it, as a client that went away.
    void tutup();
    // The server ended it, or it was closed.
    bool selesai() const;

private:
    void _urai();

    QPointer<QNetworkReply> _reply;
    QByteArray _isi;
    QByteArray _sisa;
    QList<QPair<QByteArray, QByteArray>> _event;
};

} // namespace lotwise::uji
