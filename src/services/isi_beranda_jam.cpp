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

} // namespace lotwise
