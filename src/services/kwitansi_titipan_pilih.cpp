/*
 * Chooses between two receipt forms for a deposit payment by project code, project name and block.
 */
#include "services/kwitansi_titipan_pilih.h"

#include "models/titipan_qmt.h"

namespace lotwise {

DataKwitansi kwitansiTitipan(const PembayaranTitipan &bayar, const QString &jenis,
                             const std::optional<QByteArray> &logo, const std::optional<Proyek> &proyek,
                             const std::optional<Rekening> &rekening, const std::optional<Proyek> &pilihan)
{
    // Falls back field by field: a project with a code but no name keeps its code and takes the
    // name from `pilihan`.
    const auto dari = [&](QString Proyek::*medan) {
        if (proyek && !(*proyek.*medan).isEmpty())
            return *proyek.*medan;
        return pilihan ? *pilihan.*medan : QString();
    };
    const QString kode = dari(&Proyek::kode);
    const QString nama = dari(&Proyek::nama);
    // This form is built without logo, project or account.
    if (titipan_qmt::proyekKwl(kode, nama) && titipan_qmt::blokTitipanQmt(bayar.blok()))
        return DataKwitansi::titipanQmt(bayar, jenis);
    return DataKwitansi::titipan(bayar, jenis, logo, proyek, rekening);
}

} // namespace lotwise
