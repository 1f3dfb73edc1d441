#pragma once

// The Inter faces the documents embed: the copy the application carries as a resource, else
// the one the system's font package installs. Loaded once per process.
//
//   const std::optional<QString> keluarga = muatInter(WajahInter::regular); // "Inter"

#include <QString>

#include <optional>

namespace lotwise {

enum class WajahInter { regular, semiBold, bold };

// The family name of the loaded face, or nothing when neither copy can be read.
std::optional<QString> muatInter(WajahInter wajah);
// "Inter-Regular", "Inter-SemiBold", "Inter-Bold": the face's name in messages.
QString namaWajahInter(WajahInter wajah);

} // namespace lotwise
