/*
 * Derives the answers about the day's tasks from one shared property, where an empty value means
 * unknown. In that state sisa gives 0 while beres gives false, so a zero from sisa alone does not
 * prove that the day is done.
 */
#include "services/tugas_hari_ini.h"

#include <algorithm>

namespace lotwise {

QProperty<std::optional<TugasHariIni::Pasangan>> TugasHariIni::progres;

void TugasHariIni::reset()
{
    progres = std::nullopt;
}

bool TugasHariIni::siap()
{
    return progres.value().has_value();
}

bool TugasHariIni::beres()
{
    const std::optional<Pasangan> p = progres.value();
    return p && p->first >= p->second;
}

int TugasHariIni::sisa()
{
    const std::optional<Pasangan> p = progres.value();
    if (!p)
        return 0;
    // A negative total counts as 0, which also keeps clamp's bounds in order.
    const int total = std::max(p->second, 0);
    // Worked out in 64 bits: done may lie anywhere an int can.
    const qint64 sisa = qint64(total) - qint64(p->first);
    // (7, 5) gives -2, raised to 0; (-3, 5) gives 8, lowered to 5.
    return int(std::clamp<qint64>(sisa, 0, total));
}

QString TugasHariIni::pesan()
{
    const std::optional<Pasangan> p = progres.value();
    if (!p)
        return QStringLiteral("Memeriksa tugas hari ini…");
    const int total = p->second;
    if (total == 0)
        return QStringLiteral("Tidak ada tugas hari ini.");
    if (p->first >= total)
        return QStringLiteral("Semua %1 tugas hari ini sudah selesai. Pertahankan!").arg(total);
    return QStringLiteral("Masih ada %1 dari %2 tugas hari ini yang belum selesai.").arg(sisa()).arg(total);
}

} // namespace lotwise
