#pragma once

#include <QString>

#include <boost/json.hpp>

#include <optional>

#include "services/http.h"

namespace lotwise {

// The signed-in user. Every field is text and never absent (a missing value is "").
struct UserSession {
    QString token;         // the bearer token Kavera returned
    QString username;      // the account's user name as the server returns it
    QString namaKaryawan;  // the employee's name
    QString idKaryawan;    // the employee's id; a session without it is not restored
    QString company;       // the company code, trimmed and upper-cased
    QString perusahaan;    // the company's display name
    QString role;          // the first role the server lists for the account

    QString displayName() const { return namaKaryawan.isEmpty() ? username : namaKaryawan; }

    // {"token", "username", "namaKaryawan", "idKaryawan", "company", "perusahaan", "role"}, all strings.
    boost::json::object toJson() const;
    // A missing key reads as ""; a value that is not a string throws std::invalid_argument.
    static UserSession fromJson(const boost::json::object &o);

    bool operator==(const UserSession &) const = default;
};

class AuthService {
public:
    // The headers of every Kavera request, in this order: Accept, Accept-Language,
    // Access-Device, Origin, Referer, then Authorization when a token is given (also an
    // empty one) and X-KVR-Company-Code when a company is given.
    static DaftarHeader headers(const std::optional<QString> &token = std::nullopt,
                                const std::optional<QString> &company = std::nullopt);
};

}  // namespace lotwise
