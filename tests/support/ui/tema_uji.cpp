/*
 * Makes the shared active theme the one built from the first accent, and loads fonts only when a
 * picture folder is set.
 */
#include "tema_uji.h"

#include <QDir>

#include "theme.h"
#include "uji.h"

namespace lotwise::uji {

void terapkanTema(bool gelap)
{
    Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Inter")));
}

QString folderGambar()
{
    const QString folder = folderGambarPolos();
    if (folder.isEmpty())
        return {};
    muatFont();
    return folder;
}

} // namespace lotwise::uji
