#pragma once

// The outcome of something shown and awaited (a dialog layer, an alarm window), shared by the
// connections that end it and the coroutine that waits for it. The waiting coroutine is resumed
// from the event loop, never from inside the shown object's own code or destructor.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace lotwise {

template <typename T> struct HasilTunggu {
    std::optional<T> nilai;
    bool selesai = false;
    std::coroutine_handle<> penunggu;

    // The first call counts; `hidup` is the shared pointer that holds this result.
    void akhiri(std::optional<T> v, const std::shared_ptr<HasilTunggu> &hidup)
    {
        if (selesai)
            return;
        selesai = true;
        nilai = std::move(v);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [hidup] {
                if (hidup->penunggu)
                    std::exchange(hidup->penunggu, {}).resume();
            },
            Qt::QueuedConnection);
    }

    // The awaiter. It holds a plain pointer: the waiting coroutine's frame keeps the result
    // alive. Name it before awaiting it (g++ 12 mishandles temporaries inside co_await).
    struct Tunggu {
        HasilTunggu *hasil;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { hasil->penunggu = h; }
        std::optional<T> await_resume() { return hasil->nilai; }
    };
};

} // namespace lotwise
