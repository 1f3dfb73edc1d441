#pragma once

// The activity log the companion server starts with: the hand-written entries of log.json (the
// odd ones a real log collects) and a month of ordinary office days made from the seed's people,
// projects and papers, all dated relative to the sandbox's today.

#include <QDateTime>

#include <boost/json.hpp>

#include <optional>
#include <vector>

namespace lotwise::sandbox {

namespace bj = boost::json;

struct Seed;

// One stored entry: its `waktu` (UTC) when it has one, and the entry as the server answers it.
struct EntriLogAwal {
    std::optional<QDateTime> waktu;
    bj::object isi;
};

// An entry's time as the server writes it: UTC with "Z" ("2026-12-31T23:30:00Z").
std::string waktuUtc(const QDateTime &t, bool milidetik);

// The entries of log.json: `hari` (days from today) and `jam` ("HH:mm", the sandbox's local
// time), or `waktu_utc` ("HH:mm" UTC on that day), or `waktu_teks` (stored as it stands), or
// `tanpa_waktu` (no `waktu` at all); the writer from `uname` (an account) or `kry_id` (an
// employee), each of `oleh`, `user` and `jabatan` given outright when present; `versi` (default
// "1.2.10"), `proyek` as given (a text or a number), `detail`, and `panjang` (the detail
// repeated up to that many characters). Entries later than `sekarang` are put a minute before it.
std::vector<EntriLogAwal> logTertulis(const Seed &seed, const QDateTime &sekarang);

// Ordinary office days of the 30 days before today (today is left to what the tests and the
// hand-written entries write, so that a read of today shows what was just done): people sign
// in, work in their projects as their job goes (receipts, sales, contracts, mortgage steps,
// legal papers, units, master data, follow-ups, alarms, onboarding, role settings) and sign out.
// `pengguna` 0: the demo accounts and a few staff of the seed, a handful of entries a working day
// each; otherwise that many people (at most 40: the seed's employees, then more) sharing
// `jumlah` entries. The same seed and day always give the same entries.
std::vector<EntriLogAwal> logRutin(const Seed &seed, const QDateTime &sekarang, int pengguna, int jumlah);

} // namespace lotwise::sandbox
