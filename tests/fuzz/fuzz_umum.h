#pragma once

// What every fuzz target shares: the Qt application the readers need, created once, and a
// message handler that keeps Qt's warnings out of the fuzzer's output (a fatal message, such
// as a failed Q_ASSERT, still ends the run as a crash).

#include <QByteArray>
#include <QCoreApplication>
#include <QCoroTask>
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include <boost/json.hpp>

#include "utils/json.h"

namespace lotwise::fuzz {

// Inputs larger than this are turned away (libFuzzer then keeps them out of the corpus).
inline constexpr std::size_t kIsiMaks = 64 * 1024;

inline void pesanQt(QtMsgType jenis, const QMessageLogContext &, const QString &pesan)
{
    if (jenis == QtFatalMsg) {
        std::fprintf(stderr, "qFatal: %s\n", pesan.toLocal8Bit().constData());
        std::abort();
    }
}

// Creates the application once (offscreen when it is a QGuiApplication). Qt is handed an
// argument list of its own, so that it never takes away one of libFuzzer's flags.
inline void siapkan(bool gui)
{
    static int argc = 1;
    static char nama[] = "lotwise-fuzz";
    static char *argv[] = {nama, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(pesanQt);
    if (QCoreApplication::instance())
        return;
    if (gui)
        new QGuiApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

// The input as text for the JSON readers.
inline std::string_view teks(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The input read as JSON, each object of it handed to `baca`: the value itself when it is an
// object, else every object of the array it is. Input that is no JSON is left alone.
template <typename F> void setiapObjek(const std::uint8_t *data, std::size_t size, F &&baca)
{
    const std::optional<boost::json::value> v = json::urai(teks(data, size));
    if (!v)
        return;
    if (v->is_object())
        baca(v->get_object());
    if (v->is_array())
        for (const boost::json::value &e : v->get_array())
            if (e.is_object())
                baca(e.get_object());
}

// A property of the reader that does not hold: reported and ended as a crash.
#define LOTWISE_FUZZ_PASTI(syarat)                                                                                     \
    do {                                                                                                               \
        if (!(syarat)) {                                                                                               \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #syarat);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The task's result, driven to its end on a local event loop. QCoro's waitFor never returns
// when the task throws (its loop is left running), so the task is awaited inside a coroutine
// of ours that hands the exception back to be rethrown here.
template <typename T> T tunggu(QCoro::Task<T> &task)
{
    std::exception_ptr galat;
    auto jaga = [](QCoro::Task<T> &t, std::exception_ptr *g) -> QCoro::Task<std::optional<T>> {
        try {
            T hasil = co_await std::move(t);
            co_return hasil;
        } catch (...) {
            *g = std::current_exception();
        }
        co_return std::nullopt;
    };
    QCoro::Task<std::optional<T>> dijaga = jaga(task, &galat);
    std::optional<T> hasil = QCoro::waitFor(dijaga);
    if (galat)
        std::rethrow_exception(galat);
    return std::move(*hasil);
}

inline void tunggu(QCoro::Task<void> &task)
{
    std::exception_ptr galat;
    auto jaga = [](QCoro::Task<void> &t, std::exception_ptr *g) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (...) {
            *g = std::current_exception();
        }
    };
    QCoro::Task<void> dijaga = jaga(task, &galat);
    QCoro::waitFor(dijaga);
    if (galat)
        std::rethrow_exception(galat);
}

} // namespace lotwise::fuzz

// The libFuzzer start-up of a target: the application (a QGuiApplication when `gui`) made once
// before the first input.
#define LOTWISE_FUZZ_AWAL(gui)                                                                                         \
    extern "C" int LLVMFuzzerInitialize(int *, char ***)                                                               \
    {                                                                                                                  \
        lotwise::fuzz::siapkan(gui);                                                                                   \
        return 0;                                                                                                      \
    }
