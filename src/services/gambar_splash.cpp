/*
 * Packs the splash picture into a byte block and unpacks it again, and keeps that block in one
 * file of the chosen folder. The block is a 24-byte header, the key in UTF-8, then the pixel rows
 * from top to bottom. Saving goes through tulis and loading through baca, so a change of layout
 * must be made in both. With no folder set, nothing is read or written.
 */
#include "services/gambar_splash.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace lotwise::gambar_splash {

namespace {

constexpr char kTanda[8] = {'L', 'W', 'S', 'P', 'L', 'S', 'H', '1'};
// Tag, key length, width, height, pixel ratio in thousandths.
constexpr qsizetype kKepala = 8 + 4 * 4;

QString &folderAktif()
{
    static QString f;
    return f;
}

// Numbers are stored little-endian whatever the machine, and bacaU32 reads them back the same way.
void tambahU32(QByteArray &b, quint32 n)
{
    char d[4];
    qToLittleEndian(n, d);
    b.append(d, 4);
}

quint32 bacaU32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// A ratio of 1.25 becomes 1250. Zero marks a ratio that cannot be used: tulis still writes it, but
// baca refuses it.
quint32 rasioSeribu(qreal rasio)
{
    if (!std::isfinite(rasio) || rasio <= 0 || rasio > 64)
        return 0;
    return quint32(std::lround(rasio * 1000));
}

} // namespace

void aturFolder(const QString &f)
{
    folderAktif() = f;
}

QString folder()
{
    return folderAktif();
}

QString jalur()
{
    return folderAktif().isEmpty() ? QString() : QDir(folderAktif()).filePath(QStringLiteral("splash.gambar"));
}

bool ada()
{
    const QString j = jalur();
    return !j.isEmpty() && QFile::exists(j);
}

QByteArray tulis(const QImage &gambar, const QString &kunci)
{
    const QByteArray k = kunci.toUtf8();
    const QImage g = gambar.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The limits are those baca and muat apply, so a larger picture is refused here rather than
    // stored and never loaded. The key is measured in UTF-8 bytes, not characters.
    if (g.isNull() || k.size() > kKunciMaks || g.width() > kSisiMaks || g.height() > kSisiMaks)
        return {};
    QByteArray b;
    // Four bytes per pixel: a 400 x 300 picture with a 100-byte key takes 24 + 100 + 1600 * 300 =
    // 480124 bytes.
    const qsizetype baris = qsizetype(g.width()) * 4;
    b.reserve(kKepala + k.size() + baris * g.height());
    b.append(kTanda, sizeof kTanda);
    tambahU32(b, quint32(k.size()));
    tambahU32(b, quint32(g.width()));
    tambahU32(b, quint32(g.height()));
    tambahU32(b, rasioSeribu(g.devicePixelRatio()));
    b.append(k);
    for (int y = 0; y < g.height(); ++y)
        b.append(reinterpret_cast<const char *>(g.constScanLine(y)), baris);
    return b;
}

std::optional<QImage> baca(const QByteArray &isi, const QString &kunci, QSize ukuranFisik, qreal rasio)
{
    if (isi.size() < kKepala || std::memcmp(isi.constData(), kTanda, sizeof kTanda) != 0)
        return std::nullopt;
    const char *p = isi.constData() + sizeof kTanda;
    const quint32 panjangKunci = bacaU32(p);
    const quint32 lebar = bacaU32(p + 4);
    const quint32 tinggi = bacaU32(p + 8);
    const quint32 seribu = bacaU32(p + 12);
    // The expected size first: nothing is sized from the file's own numbers.
    if (ukuranFisik.width() < 1 || ukuranFisik.height() < 1 || ukuranFisik.width() > kSisiMaks ||
        ukuranFisik.height() > kSisiMaks)
        return std::nullopt;
    if (panjangKunci > quint32(kKunciMaks) || lebar != quint32(ukuranFisik.width()) ||
        tinggi != quint32(ukuranFisik.height()) || seribu == 0 || seribu != rasioSeribu(rasio))
        return std::nullopt;
    const qsizetype baris = qsizetype(lebar) * 4;
    // The length must match exactly, neither short nor with bytes left over; this keeps the key
    // comparison and the row copies below inside the data.
    if (isi.size() != kKepala + qsizetype(panjangKunci) + baris * qsizetype(tinggi))
        return std::nullopt;
    if (QByteArrayView(isi.constData() + kKepala, panjangKunci) != kunci.toUtf8())
        return std::nullopt;
    QImage g(int(lebar), int(tinggi), QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its memory cannot be allocated.
    if (g.isNull())
        return std::nullopt;
    const char *piksel = isi.constData() + kKepala + panjangKunci;
    for (int y = 0; y < g.height(); ++y)
        std::memcpy(g.scanLine(y), piksel + baris * y, size_t(baris));
    g.setDevicePixelRatio(seribu / 1000.0);
    return g;
}

std::optional<QImage> muat(const QString &kunci, QSize ukuranFisik, qreal rasio)
{
    const QString j = jalur();
    if (j.isEmpty())
        return std::nullopt;
    QFile f(j);
    // A file larger than any picture may be is not read at all.
    const qint64 batas = kKepala + kKunciMaks + qint64(kSisiMaks) * kSisiMaks * 4;
    if (!f.open(QIODevice::ReadOnly) || f.size() > batas)
        return std::nullopt;
    return baca(f.readAll(), kunci, ukuranFisik, rasio);
}

bool simpan(const QImage &gambar, const QString &kunci)
{
    const QString j = jalur();
    if (j.isEmpty())
        return false;
    const QByteArray b = tulis(gambar, kunci);
    if (b.isEmpty() || !QDir().mkpath(folderAktif()))
        return false;
    QSaveFile f(j);
    // QSaveFile writes to a temporary file and replaces the old picture only in commit(), so
    // returning here after a short write leaves the old one in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
        return false;
    return f.commit();
}

} // namespace lotwise::gambar_splash
