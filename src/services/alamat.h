#pragma once

#include <QString>

namespace lotwise::alamat {

// The server addresses fixed by the build (without a trailing "/").
QString kavera();     // Kavera's HTTP interface
QString web();        // Kavera's back-office web address, sent as Origin and Referer
QString pendamping(); // the companion server, which also serves the update manifest

// For tests only: point the clients at a local test server. An empty text keeps that address.
void aturUntukUji(const QString &kavera, const QString &web = {}, const QString &pendamping = {});
void pulihkan();

} // namespace lotwise::alamat
