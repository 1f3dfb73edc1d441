#pragma once

#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string>

#include <QCoroTask>

#include "services/http.h"

namespace lotwise {

// The signed-in user. Every field is text and never absent (a missing value is "").
struct UserSession {
    QString token;        // the bearer token Kavera returned
    QString username;     // the account's user name as the server returns it
    QString namaKaryawan; // the employee's name
    QString idKaryawan;   // the employee's id; a session without it is not restored
    QString company;      // the company code, trimmed and upper-cased
    QString perusahaan;   // the company's display name
    QString role;         // the first role the server lists for the account

    QString displayName() const { return namaKaryawan.isEmpty() ? username : namaKaryawan; }

    // {"token", "username", "namaKaryawan", "idKaryawan", "company", "perusahaan", "role"}, all strings.
    boost::json::object toJson() const;
    // A missing key reads as ""; a value that is not a string throws std::invalid_argument.
    static UserSession fromJson(const boost::json::object &o);

    bool operator==(const UserSession &) const = default;
};

// The failure of a sign-in; `message` is the text shown to the user.
class AuthException : public std::exception {
public:
    explicit AuthException(QString pesan)
        : message(std::move(pesan))
        , _teks(message.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }
    QString message;

private:
    std::string _teks;
};

class AuthService {
public:
    // Signs in to Kavera. The company code comes trimmed and upper-cased, the user name
    // trimmed, the password exactly as typed. Saves the session; throws AuthException.
    static QCoro::Task<UserSession> login(QString company, QString password, QString username);
    // The saved session, or nothing (never fails). A session without its token or without
    // an employee id is not restored.
    static QCoro::Task<std::optional<UserSession>> loadSession();
    // Removes the saved session: the preference "session" and the stored token.
    static QCoro::Task<void> logout();

    // The token of a sign-in answer: datauser.user_token, else the top-level token, whichever
    // first has three dot-separated parts; "" when neither does.
    static QString tokenDari(const boost::json::object &jawaban);
    static UserSession fromLogin(const boost::json::object &jawaban, const QString &company);

    // The headers of every Kavera request, in this order: Accept, Accept-Language,
    // Access-Device, Origin, Referer, then Authorization when a token is given (also an
    // empty one) and X-KVR-Company-Code when a company is given.
    static DaftarHeader headers(const std::optional<QString> &token = std::nullopt,
                                const std::optional<QString> &company = std::nullopt);
};

} // namespace lotwise
