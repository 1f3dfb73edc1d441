#pragma once

#include <functional>
#include <map>
#include <string>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

// One Kavera path below /api, handled for a signed-in session.
using RuteKavera = std::function<void(const Permintaan &, httplib::Response &, const Sesi &)>;
// A stored contract as Kavera serves it (Kontrak/getAll, or with its lists Kontrak/getById).
using KontrakTersaji = std::function<bj::object(const bj::object &kontrak, bool lengkap)>;

// The mortgage paths: Proses_kpr/getAll, get_status_approve and save_all, Akad_kredit/getAll
// and save_all, Ctrl_204_kas_bank/getAll and Kontrak/update (the bank of a contract).
void pasangKpr(std::map<std::string, RuteKavera> &rute, DataSandbox &data, KontrakTersaji kontrakTersaji);

} // namespace lotwise::sandbox
