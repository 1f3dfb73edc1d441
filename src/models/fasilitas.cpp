// The facility kinds and how a document type's name names one.
#include "models/fasilitas.h"

namespace lotwise::fasilitas {

const QList<JenisFasilitas> &semua()
{
    static const QList<JenisFasilitas> daftar{JenisFasilitas::saluran, JenisFasilitas::kwh, JenisFasilitas::air,
                                              JenisFasilitas::jalan};
    return daftar;
}

QString kode(JenisFasilitas jenis)
{
    switch (jenis) {
    case JenisFasilitas::saluran:
        return QStringLiteral("SALURAN");
    case JenisFasilitas::kwh:
        return QStringLiteral("KWH");
    case JenisFasilitas::air:
        return QStringLiteral("AIR");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("JALAN");
}

QString label(JenisFasilitas jenis)
{
    switch (jenis) {
    case JenisFasilitas::saluran:
        return QStringLiteral("Saluran");
    case JenisFasilitas::kwh:
        return QStringLiteral("KWH Listrik");
    case JenisFasilitas::air:
        return QStringLiteral("Air");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("Jalan");
}

std::optional<JenisFasilitas> dari(const QString &nama)
{
    const QString k = nama.trimmed().toUpper();
    for (JenisFasilitas j : semua())
        if (kode(j) == k)
            return j;
    return std::nullopt;
}

} // namespace lotwise::fasilitas
