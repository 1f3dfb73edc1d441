#pragma once

#include <QString>

#include <optional>

#include "services/penyimpan_token.h"

namespace lotwise::uji {

// The credential store in memory, for tests. What it holds is process-wide, so a test can set or
// read it directly: uji::tokenMemori().token = "a.b.c".
struct IsiTokenMemori {
    std::optional<QString> token;
    bool rusak = false; // every call fails, like a store that cannot be read
};
IsiTokenMemori &tokenMemori();

// Makes the memory store the active credential store, empty.
void pasangTokenMemori();

} // namespace lotwise::uji
