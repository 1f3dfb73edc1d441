#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace lotwise {

// A picture named by an address that Kavera sends (a project's logo, a master record's
// picture): a plain GET over http or https, without Kavera's headers or token, waiting at most
// batasMs and reading at most batasByte bytes; the body of a 200 answer, whatever it holds.
// Nothing, without any request, for an empty address, one without a host or of any other scheme
// (file://, data:, ftp://): an address from outside never reads a file of this machine. Nothing
// for any other status, a larger body, a time-out and any failure. Never throws.
QCoro::Task<std::optional<QByteArray>> ambilGambar(QString alamat, int batasMs, qint64 batasByte);

} // namespace lotwise
