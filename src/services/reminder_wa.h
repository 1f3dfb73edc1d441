#pragma once

// The staff reminder of the day that the IT administrator sends to each project's WhatsApp
// group: the greeting of the hour, the filling of the message template, the template kept on
// this device per company, and the messaging service's share-text link.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "services/auth_service.h"

namespace lotwise {

// "Selamat Pagi" (04:00–10:59), "Selamat Siang" (11:00–14:59), "Selamat Sore" (15:00–17:59),
// "Selamat Malam" (18:00–03:59), by the hour of the local time.
QString salamWaktu(const QDateTime &waktu);

// The template with "{salam}", then "{proyek}", then "{hari}", then "{tanggal}" replaced, each
// over the result of the one before: the greeting of `waktu`, `namaProyek`, the weekday and the
// date of the long date of `waktu` ("Senin" and "10 Maret 2026").
QString isiReminder(const QString &templat, const QString &namaProyek, const QDateTime &waktu);

namespace reminder_wa {

// The built-in template (eight lines, no line feed at the end).
const QString &templatBawaan();

// "reminder_wa.template.<company>" (the company code as the session holds it).
QString kunci(const UserSession &session);

// The stored template when there is one that is not blank after trimming; else the built-in
// one. A failure of the store reads as none.
QString bacaTemplat(const UserSession &session);

// Stores `teks` as typed when it is not blank after trimming and differs from the built-in
// template; otherwise removes the key. Failures of the store are ignored.
void simpanTemplat(const UserSession &session, const QString &teks);

// `teks` percent-encoded as a URI component: UTF-8, letters, digits and - _ . ! ~ * ' ( ) kept,
// every other byte as %XX in upper case.
QByteArray kodeKomponen(const QString &teks);

// The share-text link without a recipient: `dasar` (the build's address of the messaging
// service, "https://wa.me/") with the one query key "text" carrying `teks`.
QUrl tautanBagikan(const QString &dasar, const QString &teks);
// The same over the build's address.
QUrl tautanBagikan(const QString &teks);

} // namespace reminder_wa

} // namespace lotwise
