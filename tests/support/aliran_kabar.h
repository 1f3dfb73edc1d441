#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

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

private:
    QPointer<QNetworkReply> _reply;
    QByteArray _isi;
};

} // namespace lotwise::uji
