/*
 * Passes the clock functions of isi_beranda straight on to jam, keeping no state of its own.
 */
#include "services/isi_beranda.h"
#include "utils/jam.h"

namespace lotwise {

QDateTime isi_beranda::sekarang()
{
    return jam::sekarang();
}

QDate isi_beranda::hariIni()
{
    return jam::hariIni();
}

void isi_beranda::aturJamUji(std::function<QDateTime()> jam)
{
    jam::aturUji(std::move(jam));
}

} // namespace lotwise
