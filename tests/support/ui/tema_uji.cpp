#include "tema_uji.h"

#include <QDir>

#include "theme.h"

namespace lotwise::uji {

void terapkanTema(bool gelap)
{
    Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Inter")));
}

QString folderGambar()
{
    const QString folder = qEnvironmentVariable("LOTWISE_GAMBAR");
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    muatFont();
    return folder;
}

} // namespace lotwise::uji
