/*
 * Maps each log category to a theme colour in one switch that both functions share:
 * `warnaKategori` only resolves its WarnaTema against a given theme, so the two cannot differ.
 */
#include "widgets/log_parts.h"

namespace lotwise {

WarnaTema warnaTemaKategori(KategoriLog k)
{
    switch (k) {
    case KategoriLog::tindakLanjut:
        return &Tok::sukses;
    case KategoriLog::input:
        return &Tok::aksenTeks;
    case KategoriLog::onboarding:
        return WarnaTema(QColor(0x6B, 0x3F, 0x8F));
    case KategoriLog::alarm:
        return &Tok::peringatan;
    case KategoriLog::semua:
    case KategoriLog::akun:
    case KategoriLog::lainnya:
        break;
    }
    return &Tok::teksSekunder;
}

QColor warnaKategori(const Tok &t, KategoriLog k)
{
    return warnaTemaKategori(k).warna(t);
}

} // namespace lotwise
