/*
 * Resolves a request to its session, by token alone or by token and company; on failure the 401 is
 * already in the response, so a caller only has to return.
 */
#include "sesi.h"

#include <string>
#include <string_view>

namespace lotwise::sandbox {

std::optional<Sesi> sesiToken(const Permintaan &p, httplib::Response &res, const DataSandbox &data)
{
    const std::string auth = p.header("Authorization");
    std::string token;
    // The scheme with its space is 7 characters, so a bare "Bearer" leaves the token empty and
    // skips the lookup.
    if (auth.size() > 7 && samaTanpaKapital(std::string_view(auth).substr(0, 7), "Bearer "))
        token = rapikan(std::string_view(auth).substr(7));
    std::optional<Sesi> s = token.empty() ? std::nullopt : data.sesi(token);
    if (!s)
        tolak(res, 401, "Token tidak valid");
    return s;
}

std::optional<Sesi> sesiKavera(const Permintaan &p, httplib::Response &res, const DataSandbox &data)
{
    std::optional<Sesi> s = sesiToken(p, res, data);
    if (!s)
        return std::nullopt;
    const std::string co = rapikan(p.header("X-KVR-Company-Code"));
    const std::string field = rapikan(p.fieldAtau("company"));
    // An empty field is passed over, but the header is compared every time.
    if (!samaTanpaKapital(co, s->company) || (!field.empty() && !samaTanpaKapital(field, s->company))) {
        tolak(res, 401, "Kode perusahaan tidak sesuai dengan sesi. Silakan periksa kembali kode perusahaan.");
        return std::nullopt;
    }
    return s;
}

} // namespace lotwise::sandbox
