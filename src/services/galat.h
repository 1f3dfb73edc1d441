#pragma once

// The failure of a Kavera read and the outcome of a save, in a header of their own so that a
// shared control can show them without knowing the client; and the one text shown for a
// failed step.

#include <QString>

#include <exception>
#include <string>

namespace lotwise {

// The failure of a read from Kavera; `message` is the text shown to the user.
class ApiException : public std::exception {
public:
    explicit ApiException(QString pesan)
        : message(std::move(pesan))
        , _teks(message.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }
    QString message;

private:
    std::string _teks;
};

// The outcome of a save: saves never throw.
struct BookingResult {
    bool ok = false;
    QString pesan;
    // The request went out and no readable answer came (a time-out): Kavera may have saved it
    // all the same, so the screen reloads rather than offering the same save again.
    bool takPasti = false;
    // Kavera refused the session (the token or the company): the user must sign in again.
    bool sesiBerakhir = false;
    // A save of several posts stopped after some of them were stored: the rows on show are
    // stale, so the page reads them again (the message says what was stored).
    bool sebagian = false;
};

// What the app says once the server has ended the session.
inline const QString teksSesiBerakhir = QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi.");

// The text shown for a failed step: Kavera's message, else the error's own text, else
// `lain` (for a failure that carries no text at all).
QString pesanGalat(const std::exception_ptr &e, const QString &lain = QStringLiteral("Terjadi kesalahan tak terduga."));

} // namespace lotwise
