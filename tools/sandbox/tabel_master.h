#pragma once

// What the sandbox's master tables share: reading a row's texts and a request's fields, the
// answers of a list and of a save, the hold of /_sandbox/tunda, and finding, numbering and
// removing the rows of a table kept as a JSON array.

#include <string>
#include <string_view>

#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox::tabel {

// The row's value under the key as text, "" when absent or null.
std::string teksDi(const bj::object &o, std::string_view kunci);
// The same trimmed: an id (some ids come as numbers).
std::string idDi(const bj::object &o, std::string_view kunci);
// The request's field, trimmed.
std::string f(const Permintaan &p, std::string_view kunci);
bool kosongAtauNol(const std::string &t);
// The server's time as Kavera stamps a change: "yyyy-MM-dd HH:mm:ss".
std::string sekarang();
// Waits as long as /_sandbox/tunda says.
void tunda(const DataSandbox &data);

// The rows under `kunci`, or "Data tidak ditemukan" when there are none.
void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris);
// {"status":true,"message":pesan}, with "id" when given.
void berhasil(httplib::Response &res, std::string_view pesan, const std::string &id = {});
// The list under the key, empty when it is none.
bj::array daftarDi(const bj::object &o, std::string_view kunci);

// The row whose id under `kunci` is `id`; null for none (and for an empty id).
bj::object *cari(bj::array &tabel, std::string_view kunci, const std::string &id);
// Removes that row; false when there was none.
bool hapus(bj::array &tabel, std::string_view kunci, const std::string &id);
// One above the highest whole id of the table (ids read up to 999,999,999).
std::string idBaru(const bj::array &tabel, std::string_view kunci);
// Whether another row than `sendiri` holds the text under the key (trimmed, any case).
bool dipakai(const bj::array &tabel, std::string_view kunci, const std::string &nilai, std::string_view kunciId,
             const std::string &sendiri);

} // namespace lotwise::sandbox::tabel
