#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace lotwise {

namespace detail {
inline int bangunTertunda = 0;
} // namespace detail

// The wake-ups of every HasilBersama (of any type) that are queued on the event loop and have
// not run yet. One that is still queued when the application object goes never runs: its
// awaiters never resume, and what they hold is never freed. A program that must end with
// nothing pending (a test) runs the event loop until this is 0 and no request is in flight.
inline int hasilBersamaTertunda()
{
    return detail::bangunTertunda;
}

// The one result of a started coroutine, shared by any number of awaiters.
//
// A QCoro::Task can be awaited only once. HasilBersama takes a started task and awaits it
// itself; the value (or the failure) is then kept, and every co_await of the HasilBersama,
// before or after the task ended, gives a copy of the value or rethrows the failure. Copies
// of a HasilBersama are handles to the same result, cheap like a shared pointer, so a store
// can keep one in a map and hand it to each caller:
//
//     HasilBersama<QList<Proyek>> h(api->fetchProyekAkses());   // started here
//     QList<Proyek> a = co_await h;                             // any number of times
//     QCoro::Task<QList<Proyek>> t = h.hasil();                 // or as a task of its own
//
// - The task runs to its end even when every handle is gone; the result lives as long as a
//   handle or a waiting awaiter holds it.
// - saatSelesai() callbacks run as soon as the task ends, before any awaiter resumes (a
//   store forgets a failed result there, so that an awaiter that asks again starts anew).
//   They must not throw.
// - Awaiters that had to wait are resumed from the event loop, in the order they came (one
//   queued call on the application object, so they never run inside the stack of the code
//   that finished the task); an awaiter that comes after the end does not suspend. Without
//   an application object they are resumed at once.
// - Only a named handle can be awaited (`co_await h`, not `co_await buat()`): g++ 12 destroys
//   a temporary awaited in a co_await expression twice. hasil() has no such limit.
//   The same rule holds for every task of the project ("await only named tasks"): g++ 12 can
//   destroy a temporary inside a co_await expression twice or while the coroutine still uses
//   it, so a task is named in a statement of its own and then awaited:
//       QCoro::Task<QList<Proyek>> t = api->fetchProyekAkses();
//       QList<Proyek> proyek = co_await t;
//   (CONTRIBUTING.md says the same for the whole tree.)
// - T must be copyable: each awaiter gets its own copy (Qt containers copy cheaply).
// - An awaiting coroutine must not be destroyed while it waits (QCoro tasks never are).
// - One thread: the thread of the application object.
template <typename T> class HasilBersama {
    static_assert(!std::is_void_v<T> && std::is_copy_constructible_v<T>, "HasilBersama needs a copyable value");

    struct Keadaan {
        std::optional<T> nilai;
        std::exception_ptr galat;
        bool selesai = false;
        std::vector<std::coroutine_handle<>> menunggu;
        std::vector<std::function<void(bool)>> saatSelesai;
    };

public:
    class Penunggu {
    public:
        explicit Penunggu(std::shared_ptr<Keadaan> k)
            : _k(std::move(k))
        {
        }
        bool await_ready() const noexcept { return _k->selesai; }
        void await_suspend(std::coroutine_handle<> h) { _k->menunggu.push_back(h); }
        T await_resume() const
        {
            if (_k->galat)
                std::rethrow_exception(_k->galat);
            return *_k->nilai;
        }

    private:
        std::shared_ptr<Keadaan> _k;
    };

    // An empty handle: sah() is false and it cannot be awaited.
    HasilBersama() = default;
    // Takes over the started task and awaits it.
    explicit HasilBersama(QCoro::Task<T> &&task)
        : _k(std::make_shared<Keadaan>())
    {
        _jalankan(_k, std::move(task));
    }

    bool sah() const { return static_cast<bool>(_k); }
    bool selesai() const { return _k && _k->selesai; }
    bool berhasil() const { return selesai() && !_k->galat; }
    bool gagal() const { return selesai() && _k->galat; }
    // The value once the task has ended well, else null (a view reads a finished result
    // without awaiting it). Valid while a handle holds the result.
    const T *nilai() const { return berhasil() ? &*_k->nilai : nullptr; }
    // The failure once the task has ended badly, else null (a view shows it without awaiting).
    std::exception_ptr galat() const { return gagal() ? _k->galat : nullptr; }

    // Runs f(berhasil) once when the task ends; at once when it has already ended.
    void saatSelesai(std::function<void(bool)> f) const
    {
        Q_ASSERT(_k);
        if (_k->selesai)
            f(!_k->galat);
        else
            _k->saatSelesai.push_back(std::move(f));
    }

    // A task of its own that gives the shared result; it holds the result while it waits.
    QCoro::Task<T> hasil() const
    {
        Q_ASSERT(_k);
        return _tunggu(_k);
    }

    Penunggu operator co_await() const &
    {
        Q_ASSERT(_k);
        return Penunggu(_k);
    }
    Penunggu operator co_await() const && = delete;

    // Handles of the same result are equal.
    bool operator==(const HasilBersama &lain) const { return _k == lain._k; }

private:
    static QCoro::Task<void> _jalankan(std::shared_ptr<Keadaan> k, QCoro::Task<T> task)
    {
        try {
            T nilai = co_await task;
            k->nilai.emplace(std::move(nilai));
        } catch (...) {
            k->galat = std::current_exception();
        }
        k->selesai = true;
        std::vector<std::function<void(bool)>> saat = std::move(k->saatSelesai);
        k->saatSelesai.clear();
        for (const std::function<void(bool)> &f : saat)
            f(!k->galat);
        _bangunkan(k);
    }

    static void _bangunkan(const std::shared_ptr<Keadaan> &k)
    {
        if (k->menunggu.empty())
            return;
        std::vector<std::coroutine_handle<>> menunggu = std::move(k->menunggu);
        k->menunggu.clear();
        ++detail::bangunTertunda;
        auto lanjutkan = [k, menunggu = std::move(menunggu)]() {
            --detail::bangunTertunda;
            for (const std::coroutine_handle<> &h : menunggu)
                h.resume();
        };
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(lanjutkan), Qt::QueuedConnection);
        else
            lanjutkan();
    }

    static QCoro::Task<T> _tunggu(std::shared_ptr<Keadaan> k)
    {
        Penunggu p(std::move(k));
        co_return co_await p;
    }

    std::shared_ptr<Keadaan> _k;
};

} // namespace lotwise
