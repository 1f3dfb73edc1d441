#pragma once

#include <QString>

namespace lotwise::uji {

// The first accent in Inter, light or dark. The light one is the look the screen tests check
// against, and what a case that painted in both puts back.
void terapkanTema(bool gelap = false);

// The folder of the pictures for a look by eye (LOTWISE_GAMBAR), made, with the embedded fonts
// loaded; empty when the variable is not set (the case then skips).
QString folderGambar();

} // namespace lotwise::uji
