#pragma once

#include "data_sandbox.h"
#include "http_bantu.h"

#include <optional>

namespace lotwise::sandbox {

// The session of the request's bearer token; without one the request is answered with
// 401 "Token tidak valid" and nothing is returned.
std::optional<Sesi> sesiToken(const Permintaan &p, httplib::Response &res, const DataSandbox &data);

// Kavera's check: the bearer session, whose company must be the one named by the
// X-KVR-Company-Code header and, when sent, by the "company" field; otherwise 401.
std::optional<Sesi> sesiKavera(const Permintaan &p, httplib::Response &res, const DataSandbox &data);

} // namespace lotwise::sandbox
