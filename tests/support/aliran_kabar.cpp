#include "aliran_kabar.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include "services/auth_service.h"
#include "services/http.h"

namespace lotwise::uji {

AliranKabar::AliranKabar(const QString &url, const UserSession &sesi)
{
    QNetworkRequest req{QUrl(url)};
    req.setRawHeader("Authorization", "Bearer " + sesi.token.toUtf8());
    _reply = http::jaringan().get(req);
    QObject::connect(_reply, &QNetworkReply::readyRead, _reply, [this] { _isi += _reply->readAll(); });
}

AliranKabar::~AliranKabar()
{
    if (_reply) {
        _reply->abort();
        _reply->deleteLater();
    }
}

bool AliranKabar::terbuka(int ms)
{
    return QTest::qWaitFor([this] { return _isi.contains("event: keadaan"); }, ms);
}

int AliranKabar::jumlah(const QByteArray &event) const
{
    const QByteArray baris = QByteArray("event: ") + event + '\n';
    return int(_isi.count(baris));
}

} // namespace lotwise::uji
