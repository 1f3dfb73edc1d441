#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QNetworkReply;

namespace lotwise::uji {

namespace detail {
// QCoro::waitFor() never returns when the task fails, so the failure is caught inside.
template <typename T> QCoro::Task<std::optional<T>> tangkap(QCoro::Task<T> task, std::exception_ptr *galat)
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
} // namespace detail

// Runs the event loop until the task is done and gives its result, or rethrows its failure.
template <typename T> T tunggu(QCoro::Task<T> &&task)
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

// The folder of the pictures written for a look by eye, named by LOTWISE_GAMBAR, made; empty
// when the variable is not set (the case then skips). Screen tests use folderGambar() of
// tema_uji.h, which also loads the interface fonts.
QString folderGambarPolos();

// Runs the event loop until no request of the process's network manager is in flight (their
// replies are gone) and no wake-up of a shared result is queued (the awaiters of a finished
// read, which may start the next read, resume a turn later), and none is again after a tenang()
// round (a step queued for the next turn may start the next request); at most ms milliseconds,
// false when something is still pending then. A case that closes a page with reads still running
// waits here, so that nothing outlives the program; a case that asserts that nothing was sent,
// or that a late answer changed nothing, settles here.
// With `tenangMs` the network must also stay quiet that long (reads that start one another, or
// that a page starts a turn after it is shown).
bool tungguJaringanSepi(int ms = 20000, int tenangMs = 0);
// The same for the requests whose URL path ends with `jalur` alone (others, such as a held-open
// event stream, may stay open).
bool tungguJaringanSepi(QStringView jalur, int ms = 20000);

// Lets the event loop handle what is already due, without waiting for any time to pass: posted
// events (signals queued from other threads and QMetaObject::invokeMethod included), deferred
// deletes and zero-interval timers, also those that these start in turn, `putaran` rounds deep.
// A settle point for "nothing happens": whatever the code decided synchronously or queued for the
// next turn has run by then. It waits for no timer with an interval, no I/O and no worker thread.
void tenang(int putaran = 3);

// The requests of the process's network manager not yet let go (in flight, or answered and not
// yet deleted) whose URL path ends with `jalur`; every one when `jalur` is empty.
QList<QNetworkReply *> balasanTerbuka(QStringView jalur = {});

// Runs the event loop until every write queued so far on the local-store queue (the answer
// cache and the draft file) has run.
void tungguAntrianTulis();

// Whether an animation (QVariantAnimation and its kin) runs now, or has been started and is about
// to run. The first call installs an animation driver of the tests' own: it advances animations
// on the same 16 ms tick as Qt's own driver and only notes, on top of it, when they stop.
bool animasiBerjalan();

// While it lives, Qt's animations in this thread move only when the test moves this clock:
// maju(ms) advances every running animation (those just started too) by exactly ms and lets
// what they posted (repaints, layout) be handled. It keeps an animation of its own running
// meanwhile, so animasiBerjalan() holds true until it goes.
class JamAnimasi {
public:
    JamAnimasi();
    ~JamAnimasi();
    JamAnimasi(const JamAnimasi &) = delete;
    JamAnimasi &operator=(const JamAnimasi &) = delete;

    void maju(int ms);

private:
    QVariantAnimation _jaga;
};

// Swaps the static hooks of forms and pages (a confirmation, an opener, a save function, a
// duration) for a test and puts each back as it was, the last swapped first: on pulihkan() or
// when it goes, so also when a test function stopped at a failed check.
class PenjagaHook {
public:
    PenjagaHook() = default;
    ~PenjagaHook() { pulihkan(); }
    PenjagaHook(const PenjagaHook &) = delete;
    PenjagaHook &operator=(const PenjagaHook &) = delete;

    template <typename T, typename U> void ganti(T &hook, U &&baru)
    {
        _pulih.push_back([&hook, asli = hook]() mutable { hook = std::move(asli); });
        hook = std::forward<U>(baru);
    }
    void pulihkan()
    {
        while (!_pulih.empty()) {
            const std::function<void()> f = std::move(_pulih.back());
            _pulih.pop_back();
            f();
        }
    }

private:
    std::vector<std::function<void()>> _pulih;
};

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

} // namespace lotwise::uji
