#pragma once

#include <string>

namespace lotwise::sandbox {

class DataSandbox;
class Pelayan;

// The companion server's other receipts (/api/kwitansi/<CO>): GET ?proyek= lists a project's
// receipts, POST {"aksi":"simpan"} stores one (a new id, "oleh"/"diubah_oleh" from the token;
// refuses a number already used in the project in any case, and missing fields),
// POST {"aksi":"hapus"} deletes one and writes the deletion to the activity log. Seeds from
// <folder>/kwitansi_lain.json when it is there. Test hook: /_sandbox/kwitansi_lain
// (cara=bukan_objek: a save is stored but answered with "kwitansi" not an object; cara=normal).
// /_sandbox/tunda holds a save after it is stored.
void pasangKwitansiLain(Pelayan &pelayan, DataSandbox &data, const std::string &folder);

} // namespace lotwise::sandbox
