#pragma once

// A picture of the splash's first frame, kept from the previous start so that the next start can
// put it on the screen before the fonts and the theme are ready. The picture is tied to what it
// shows (accent, font, scale, pixel ratio, size, version): a picture of another key is not used.
// The file is ours but lies in the user's folder, so it is read as untrusted: every size is
// checked against the expected one before anything is allocated.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace lotwise::gambar_splash {

// The folder the picture is kept in; empty (the default) keeps none, so only the program's
// main turns it on and tests choose their own.
void aturFolder(const QString &folder);
QString folder();
// The picture's file in the folder (empty when there is no folder).
QString jalur();
// Whether a picture is kept (of any key); cheap, for the start before the application object.
bool ada();

// The longest key and the largest side, in device pixels, a picture may have.
inline constexpr int kKunciMaks = 4096;
inline constexpr int kSisiMaks = 8192;

// The file's bytes of a picture and its key, and back: none when the bytes are not such a file, or
// its key, size or pixel ratio is not the one asked for.
QByteArray tulis(const QImage &gambar, const QString &kunci);
std::optional<QImage> baca(const QByteArray &isi, const QString &kunci, QSize ukuranFisik, qreal rasio);

// From and to the file in the folder; writing replaces the file at once or not at all, and a
// failure (no folder, a full disk) is silent: the next start then paints its first frame itself.
std::optional<QImage> muat(const QString &kunci, QSize ukuranFisik, qreal rasio);
bool simpan(const QImage &gambar, const QString &kunci);

} // namespace lotwise::gambar_splash
