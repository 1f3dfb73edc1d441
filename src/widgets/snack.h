#pragma once

// A short message that floats above the bottom of the window and closes by itself.
//
//   snack::tampil(this, QStringLiteral("2 penjualan gagal dikirim."), snack::Jenis::galat);

#include <QString>
#include <QWidget>

namespace lotwise {

namespace snack {

enum class Jenis { biasa, galat };

// Shows the message in the window of `konteks` (a newer message replaces an older one) and
// gives the message widget; it goes after `ms` milliseconds.
QWidget *tampil(QWidget *konteks, const QString &teks, Jenis jenis = Jenis::biasa, int ms = 4000);
// The message now shown in the window of `konteks`, "" when none.
QString sekarang(const QWidget *konteks);

} // namespace snack

} // namespace lotwise
