#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace lotwise::uji {

namespace detail {
// QCoro::waitFor() never returns when the task fails, so the failure is caught inside.
template <typename T>
QCoro::Task<std::optional<T>> tangkap(QCoro::Task<T> task, std::exception_ptr *galat)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *galat = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<void> tangkapVoid(QCoro::Task<void> task, std::exception_ptr *galat)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *galat = std::current_exception();
    }
}
}  // namespace detail

// Runs the event loop until the task is done and gives its result, or rethrows its failure.
template <typename T>
T tunggu(QCoro::Task<T> &&task)
{
    std::exception_ptr galat;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::tangkapVoid(std::move(task), &galat));
        if (galat)
            std::rethrow_exception(galat);
    } else {
        std::optional<T> hasil = QCoro::waitFor(detail::tangkap<T>(std::move(task), &galat));
        if (galat)
            std::rethrow_exception(galat);
        return std::move(*hasil);
    }
}

// Waits this long on the event loop, inside a coroutine.
QCoro::Task<void> tidur(int ms);

// A file's bytes, empty when it cannot be read.
QByteArray bacaFile(const QString &path);
// Writes these bytes as the whole file; false when that fails.
bool tulisFile(const QString &path, const QByteArray &isi);

// Runs the event loop until no request of the process's network manager is in flight (their
// replies are gone) and no wake-up of a shared result is queued (the awaiters of a finished
// read, which may start the next read, resume a turn later), at most ms milliseconds; false
// when something is still pending then. A case that closes a page with reads still running
// waits here, so that nothing outlives the program. With `tenangMs` both must also stay quiet
// that long (reads that a page starts a turn after it is shown).
bool tungguJaringanSepi(int ms = 20000, int tenangMs = 0);

// A private data folder for the length of one test: points the local store at a fresh
// temporary folder and restores the default when it goes.
class FolderDataUji {
public:
    FolderDataUji();
    ~FolderDataUji();
    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};

}  // namespace lotwise::uji
