/*
 * Registers an Inter face with Qt's font database and gives back the family name Qt reports for
 * it, trying the embedded resource before the system's file. Loaded families are remembered per
 * face, so a face is registered once.
 */
#include "services/font_dokumen.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace lotwise {

QString namaWajahInter(WajahInter wajah)
{
    switch (wajah) {
    case WajahInter::regular:
        return QStringLiteral("Inter-Regular");
    case WajahInter::semiBold:
        return QStringLiteral("Inter-SemiBold");
    case WajahInter::bold:
        return QStringLiteral("Inter-Bold");
    }
    return {};
}

std::optional<QString> muatInter(WajahInter wajah)
{
    // Holds successes only: after a failure the next call tries both paths again.
    static QHash<int, QString> termuat;
    if (const auto it = termuat.constFind(int(wajah)); it != termuat.constEnd())
        return *it;
    QString berat, nama;
    switch (wajah) {
    case WajahInter::regular:
        berat = QStringLiteral("400"), nama = QStringLiteral("Regular");
        break;
    case WajahInter::semiBold:
        berat = QStringLiteral("600"), nama = QStringLiteral("SemiBold");
        break;
    case WajahInter::bold:
        berat = QStringLiteral("700"), nama = QStringLiteral("Bold");
        break;
    }
    // For semiBold the two paths are ":/fonts/Inter-600.otf" and
    // "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf": the resource is named by weight, the
    // system file by style.
    const QString tertanam = QStringLiteral(":/fonts/Inter-") + berat + QStringLiteral(".otf");
    const QString sistem = QStringLiteral("/usr/share/fonts/opentype/inter/Inter-") + nama + QStringLiteral(".otf");
    for (const QString &path : {tertanam, sistem}) {
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList keluarga = QFontDatabase::applicationFontFamilies(id);
        // Qt gives id -1 for a file it cannot load; the loop then goes on to the next copy.
        if (id >= 0 && !keluarga.isEmpty()) {
            termuat.insert(int(wajah), keluarga.front());
            return keluarga.front();
        }
    }
    return std::nullopt;
}

} // namespace lotwise
