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

// A notice with one button: a card with a title, a text and a filled button that closes it.
struct Pemberitahuan {
    QString nama; // object name of the card
    QString judul;
    QString teks;
    QString oke = QStringLiteral("Oke");
    int lebarMaks = 440;
};

// Completes when the notice is closed (its button, a tap outside or Escape). Title and text are
// plain text, with the object names "konfirmasi.judul" and "konfirmasi.teks"; the button is
// "dialog.oke".
QCoro::Task<void> tampilPemberitahuan(QWidget *konteks, Pemberitahuan p);

// True only when the yes button was pressed. The card's title and text carry the object names
// "konfirmasi.judul" and "konfirmasi.teks", the buttons "dialog.tidak" and "dialog.ya".
QCoro::Task<bool> tanyaYa(QWidget *konteks, PertanyaanYa p);

} // namespace lotwise
