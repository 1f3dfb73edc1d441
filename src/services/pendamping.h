#pragma once

#include <QString>
#include <QUrl>

#include "services/auth_service.h"

namespace lotwise::pendamping {

// The headers of every companion-server request: Authorization "Bearer <token>",
// Content-Type and Accept both "application/json".
DaftarHeader headers(const UserSession &session);

// <companion base>/<layanan>/<COMPANY> with the query after it, e.g. url("api/log", s, q).
QUrl url(const QString &layanan, const UserSession &session, const QString &query = {});

} // namespace lotwise::pendamping
