#pragma once

// File names made from texts of the user or of the server (a project name, a customer, a
// report title): safe as a file's base name on every platform. No widgets and no files here,
// so the core's exports and the save dialog share one rule.

#include <QString>

namespace lotwise {

// A suggested name safe as a file's base name on every platform: path separators become "-",
// characters not allowed in file names (and control characters) "_", surrounding spaces and
// dots are dropped, reserved device names get a leading "_", an empty name becomes "dokumen";
// it ends in the extension exactly once.
QString namaBerkasAman(const QString &nama, const QString &ekstensi);

} // namespace lotwise
