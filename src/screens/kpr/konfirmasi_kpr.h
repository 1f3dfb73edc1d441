#pragma once

// The question asked before a mortgage save is sent: a title, the text, "Tidak" and
// "Iya, Simpan".
//
//   QCoro::Task<bool> t = tanyaSimpanKpr(this, judul, teks);
//   if (!co_await std::move(t)) co_return;

#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace lotwise {

// Opens the question over the window of `konteks`; true only for "Iya, Simpan" (a tap outside,
// Escape or "Tidak" give false).
QCoro::Task<bool> tanyaSimpanKpr(QWidget *konteks, QString judul, QString teks);

} // namespace lotwise
