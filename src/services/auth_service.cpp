#include "services/auth_service.h"

#include <stdexcept>

#include "services/alamat.h"
#include "utils/json.h"

namespace lotwise {

namespace {
constexpr const char *kKunci[] = {"token", "username", "namaKaryawan", "idKaryawan", "company", "perusahaan", "role"};
}

boost::json::object UserSession::toJson() const
{
    const QString *nilai[] = {&token, &username, &namaKaryawan, &idKaryawan, &company, &perusahaan, &role};
    boost::json::object o;
    for (std::size_t i = 0; i < std::size(kKunci); ++i)
        o[kKunci[i]] = json::keString(*nilai[i]);
    return o;
}

UserSession UserSession::fromJson(const boost::json::object &o)
{
    UserSession s;
    QString *nilai[] = {&s.token, &s.username, &s.namaKaryawan, &s.idKaryawan, &s.company, &s.perusahaan, &s.role};
    for (std::size_t i = 0; i < std::size(kKunci); ++i) {
        const boost::json::value *v = o.if_contains(kKunci[i]);
        if (!v)
            continue;
        if (!v->is_string())
            throw std::invalid_argument(std::string("UserSession: ") + kKunci[i] + " bukan teks");
        *nilai[i] = json::q(v->get_string());
    }
    return s;
}

DaftarHeader AuthService::headers(const std::optional<QString> &token, const std::optional<QString> &company)
{
    const QByteArray web = alamat::web().toUtf8();
    DaftarHeader h{
        {"Accept", "application/json, text/plain, */*"},
        {"Accept-Language", "id-ID,id;"},
        {"Access-Device", "w"},
        {"Origin", web},
        {"Referer", web + '/'},
    };
    if (token)
        h.append({"Authorization", "Bearer " + token->toUtf8()});
    if (company)
        h.append({"X-KVR-Company-Code", company->toUtf8()});
    return h;
}

}  // namespace lotwise
