// The reader of the kept splash picture: the fuzzed bytes are read as the file, for the key and
// size of a small picture and for those the bytes claim. A picture read always has the size asked
// for, and writing it again with its key gives the same bytes.

#include "fuzz_umum.h"

#include "services/gambar_splash.h"

#include <QtEndian>

namespace {

using namespace lotwise;

void baca(const QByteArray &isi, const QString &kunci, QSize ukuran, qreal rasio)
{
    const std::optional<QImage> g = gambar_splash::baca(isi, kunci, ukuran, rasio);
    if (!g)
        return;
    LOTWISE_FUZZ_PASTI(g->size() == ukuran);
    LOTWISE_FUZZ_PASTI(gambar_splash::tulis(*g, kunci) == isi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    lotwise::fuzz::siapkan(false);
    const QByteArray isi = lotwise::fuzz::bytes(data, size);
    baca(isi, QStringLiteral("k"), QSize(2, 3), 1);
    if (isi.size() >= 24) {
        // The size the bytes claim, held to what a test may allocate.
        const int w = int(qFromLittleEndian<quint32>(isi.constData() + 12) % 64) + 1;
        const int h = int(qFromLittleEndian<quint32>(isi.constData() + 16) % 64) + 1;
        const quint32 kl = qFromLittleEndian<quint32>(isi.constData() + 8) % 64;
        const QString kunci = QString::fromUtf8(isi.mid(24, kl));
        baca(isi, kunci, QSize(w, h), qFromLittleEndian<quint32>(isi.constData() + 20) / 1000.0);
    }
    return 0;
}
