#include "services/pendamping.h"

#include "services/alamat.h"

namespace lotwise::pendamping {

DaftarHeader headers(const UserSession &session)
{
    return {
        {"Authorization", "Bearer " + session.token.toUtf8()},
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
    };
}

QUrl url(const QString &layanan, const UserSession &session, const QString &query)
{
    const QString kode = QString::fromUtf8(QUrl::toPercentEncoding(session.company.toUpper()));
    QString s = alamat::pendamping() + u'/' + layanan + u'/' + kode;
    if (!query.isEmpty())
        s += u'?' + query;
    return QUrl(s, QUrl::StrictMode);
}

} // namespace lotwise::pendamping
