// Page 2 of the order letter: the schedule of non-standard fees.

#include "services/spr.h"
#include "services/spr_cetak.h"

namespace lotwise::spr {

void halaman2(Kanvas &k, const DataSpr &d, const std::optional<QImage> &gambar)
{
    Q_UNUSED(k);
    Q_UNUSED(d);
    Q_UNUSED(gambar);
}

void halaman2Kwl(Kanvas &k, const DataSpr &d, const std::optional<QImage> &gambar)
{
    Q_UNUSED(k);
    Q_UNUSED(d);
    Q_UNUSED(gambar);
}

}  // namespace lotwise::spr
