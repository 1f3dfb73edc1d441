#pragma once

// The yes/no question a form asks before it sends: a card with a title, a text, an outlined
// "no" button and a filled "yes" button, over the window; a tap outside or Escape is a no.
//
//   QCoro::Task<bool> t = tanyaYa(this, {.nama = QStringLiteral("bayar.konfirmasi"),
//                                        .judul = judul, .teks = teks});
//   if (!co_await std::move(t)) co_return;

#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace lotwise {

struct PertanyaanYa {
    QString nama; // object name of the card (tests find the question by it)
    QString judul;
    QString teks;
    QString tidak = QStringLiteral("Tidak");
    QString ya = QStringLiteral("Iya, Simpan");
    bool bahaya = false; // the yes button on the danger colour
    int lebarMaks = 480;
};

// True only when the yes button was pressed. The card's title and text carry the object names
// "konfirmasi.judul" and "konfirmasi.teks", the buttons "dialog.tidak" and "dialog.ya".
QCoro::Task<bool> tanyaYa(QWidget *konteks, PertanyaanYa p);

} // namespace lotwise
