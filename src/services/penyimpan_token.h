#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace lotwise {

// Where the bearer token of the saved session lives: the operating system's protected
// credential store. The token is never written anywhere in clear.
class PenyimpanToken {
public:
    virtual ~PenyimpanToken() = default;
    // The stored token; nothing when none is stored or the store cannot be read.
    virtual QCoro::Task<std::optional<QString>> baca() = 0;
    virtual QCoro::Task<bool> tulis(QString token) = 0;
    // A token that is already missing counts as removed.
    virtual QCoro::Task<bool> hapus() = 0;

    // The store in use: the system credential store unless a test put another in place.
    static PenyimpanToken &aktif();
    static void aturUntukUji(std::unique_ptr<PenyimpanToken> penyimpan);
};

} // namespace lotwise
