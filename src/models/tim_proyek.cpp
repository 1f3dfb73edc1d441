/*
 * Builds the teams row by row: dariBaris hands each row's two ids to tambah, which keeps a list
 * for the order beside a hash or set for the lookup, and the queries read those pairs without
 * changing them.
 */
#include "models/tim_proyek.h"

namespace lotwise {

TimProyek TimProyek::dariBaris(const QList<Baris> &rows)
{
    TimProyek tim;
    for (const Baris &b : rows)
        tim.tambah(baca::sMentah(b.nilai("prj_id")), baca::sMentah(b.nilai("kry_id")));
    return tim;
}

void TimProyek::tambah(const QString &proyekId, const QString &karyawanId)
{
    if (proyekId.isEmpty() || karyawanId.isEmpty())
        return;
    auto it = _tim.find(proyekId);
    if (it == _tim.end()) {
        // Appended only when the hash gains the project too, so both hold the same projects.
        _urut.append(proyekId);
        it = _tim.insert(proyekId, Anggota());
    }
    if (it->ada.contains(karyawanId))
        return;
    it->ada.insert(karyawanId);
    it->urut.append(karyawanId);
}

QStringList TimProyek::anggota(const QString &proyekId) const
{
    const auto it = _tim.constFind(proyekId);
    return it == _tim.constEnd() ? QStringList() : it->urut;
}

bool TimProyek::anggotaDari(const QString &proyekId, const QString &karyawanId) const
{
    const auto it = _tim.constFind(proyekId);
    return it != _tim.constEnd() && it->ada.contains(karyawanId);
}

bool TimProyek::operator==(const TimProyek &lain) const
{
    // Order counts: the same teams met in another order compare unequal.
    if (_urut != lain._urut)
        return false;
    for (const QString &p : _urut)
        if (anggota(p) != lain.anggota(p))
            return false;
    return true;
}

} // namespace lotwise
