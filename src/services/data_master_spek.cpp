#include "services/data_master_spek.h"

#include "services/data_master_spek_blok.h"

#include <QStringList>

namespace lotwise {

QString TabMaster::teksCari(const RekMaster &r) const
{
    QStringList bagian;
    bagian.reserve(kolom.size() * 2);
    for (const KolomMaster &k : kolom) {
        bagian.append(k.nilai(r));
        if (k.nilaiKedua)
            bagian.append(k.nilaiKedua(r));
    }
    return bagian.join(u' ').toLower();
}

const SpekMaster *spekMaster(Hal hal)
{
    switch (hal) {
    default:
        return nullptr;
    }
}

} // namespace lotwise
