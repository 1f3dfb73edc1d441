#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lotwise::sandbox {

// The release the update manifest offers, with its archive.
struct Rilis {
    std::string versi;
    int build = 1;
    std::string catatan;
    bool salah = false;     // the archive served does not match the manifest's checksum
    std::string namaBerkas; // "lotwise-<label>.zip"
    std::string arsip;      // the bytes served at the manifest's address
    std::string sha256;     // the manifest's checksum: that of the sound archive

    std::string label() const { return build < 1 ? versi : versi + "+" + std::to_string(build); }
};

// A version text as a release may carry: 1 to 32 letters, digits, "." and "-".
bool versiSah(std::string_view versi);

// Builds the archive of a release: a zip holding lotwise/VERSION (the label) and
// lotwise/CATATAN.txt (the notes). With salah, the bytes served are another valid zip.
std::optional<Rilis> buatRilis(const std::string &versi, int build, bool salah, const std::string &catatan);

} // namespace lotwise::sandbox
