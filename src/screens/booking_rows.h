#pragma once

// The views that draw bookings in the booking list and its detail drawer.

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace lotwise {

class PesanKosong;

namespace booking_rows {

// The colour of a status as Kavera writes it ("#1E88E5" or "1E88E5"): the first "#" removed and
// the rest read as a hexadecimal number whose low 24 bits are red, green and blue (opaque).
// `cadangan` when the text has fewer than 6 characters (counted with the "#") or the rest is
// not a hexadecimal number.
QColor warnaHex(const QString &teks, const QColor &cadangan);

// The failure panel of the booking views: "Gagal memuat data booking", the message and
// "Coba lagi".
PesanKosong *kosongGagal(const QString &pesan, std::function<void()> cobaLagi, QWidget *parent = nullptr);

}  // namespace booking_rows
}  // namespace lotwise
