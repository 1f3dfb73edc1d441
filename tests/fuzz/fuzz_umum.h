#pragma once

// What every fuzz target shares: the Qt application the readers need, created once, and a
// message handler that keeps Qt's warnings out of the fuzzer's output (a fatal message, such
// as a failed Q_ASSERT, still ends the run as a crash).

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace lotwise::fuzz {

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

// A property of the reader that does not hold: reported and ended as a crash.
#define LOTWISE_FUZZ_PASTI(syarat)                                                                                     \
    do {                                                                                                               \
        if (!(syarat)) {                                                                                               \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #syarat);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

} // namespace lotwise::fuzz
