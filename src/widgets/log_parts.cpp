#include "widgets/log_parts.h"

namespace lotwise {

QColor warnaKategori(const Tok &t, KategoriLog k)
{
    switch (k) {
    case KategoriLog::tindakLanjut:
        return t.sukses;
    case KategoriLog::input:
        return t.aksenTeks;
    case KategoriLog::onboarding:
        return QColor(0x6B, 0x3F, 0x8F);
    case KategoriLog::alarm:
        return t.peringatan;
    case KategoriLog::semua:
    case KategoriLog::akun:
    case KategoriLog::lainnya:
        break;
    }
    return t.teksSekunder;
}

} // namespace lotwise
