#pragma once

// A private PulseAudio server with one null sink ("uji"), recorded from its monitor with parec,
// for the tests that check a sound really reaches an audio device. lingkungan() is what a child
// process needs to play into it. Missing tools: galat() says which, and the case skips.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace lotwise::uji {

class AudioUji {
public:
    static constexpr int kRate = 44100;
    static constexpr int kByteDetik = kRate * 2; // mono, 16 bit

    AudioUji();
    ~AudioUji();
    AudioUji(const AudioUji &) = delete;
    AudioUji &operator=(const AudioUji &) = delete;

    // Starts the server and the recording; false with galat() when a tool is missing or failed.
    bool mulai();
    QString galat() const { return _galat; }
    // HOME, XDG_RUNTIME_DIR and PULSE_SERVER of the private server, over the system's.
    QProcessEnvironment lingkungan() const { return _env; }

    // What was recorded so far (raw 16-bit mono samples).
    const QByteArray &rekaman();
    // The RMS amplitude (0 … 1) of these samples, as sox measures it.
    std::optional<double> rms(const QByteArray &sampel);

private:
    QTemporaryDir _dir;
    QProcessEnvironment _env;
    std::unique_ptr<QProcess> _server;
    std::unique_ptr<QProcess> _rekam;
    QByteArray _data;
    QString _galat;
};

} // namespace lotwise::uji
