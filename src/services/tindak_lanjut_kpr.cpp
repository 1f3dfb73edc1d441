/*
 * Splits and counts mortgage files by whether they carry a valid tick today in a follow-up group.
 * All of it rests on the lookup in dicekHariIni, which asks the notes store anew on each call, so
 * no result is kept here.
 */
#include "services/tindak_lanjut_kpr.h"

#include "services/tindak_lanjut.h"

namespace lotwise {

bool dicekHariIni(const ProsesKpr &file, GrupTL grup)
{
    return TindakLanjutStore::hariIni(file.kunci(), idGrupTL(grup)).has_value();
}

QList<ProsesKpr> belumDicek(const QList<ProsesKpr> &file, GrupTL grup)
{
    QList<ProsesKpr> hasil;
    for (const ProsesKpr &f : file)
        if (!dicekHariIni(f, grup))
            hasil.append(f);
    return hasil;
}

QList<ProsesKpr> urutBelumDulu(const QList<ProsesKpr> &file, GrupTL grup)
{
    QList<ProsesKpr> belum;
    QList<ProsesKpr> sudah;
    for (const ProsesKpr &f : file)
        (dicekHariIni(f, grup) ? sudah : belum).append(f);
    return belum + sudah;
}

// A file listed under two groups counts once in each, since a tick belongs to one group.
HitungTL hitungTL(const QList<KelompokTL> &kelompok)
{
    HitungTL h;
    for (const auto &[grup, file] : kelompok) {
        h.total += file.size();
        h.belum += belumDicek(file, grup).size();
    }
    return h;
}

} // namespace lotwise
