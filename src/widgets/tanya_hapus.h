#pragma once

// The confirmation asked before something is deleted for good: a title, one line of text,
// "Batal" and a danger button.
//
//   const bool ya = co_await tanyaHapus(this, {QStringLiteral("draf.dialogHapus"), judul, teks,
//                                              QStringLiteral("Hapus")});

#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace lotwise {

struct IsiTanyaHapus {
    QString nama; // objectName of the dialog card
    QString judul;
    QString teks;
    QString ya; // the label of the danger button
};

// Opens the confirmation over the window of `konteks`; true only when the danger button is
// pressed (a tap outside, Escape or "Batal" give false).
QCoro::Task<bool> tanyaHapus(QWidget *konteks, IsiTanyaHapus isi);

} // namespace lotwise
