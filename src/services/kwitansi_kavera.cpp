#include "services/kwitansi_halaman.h"

namespace lotwise::kwitansi {

void halamanKavera(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, bool potong,
                   const QRectF &kotak)
{
    p.save();
    p.setClipRect(kotak);
    p.translate(kotak.topLeft());
    teks(p, QPointF(115.3, 49), QStringLiteral("KUITANSI"), times(18, true));
    if (logo)
        gambarMuat(p, QRectF(458, 54, 88, 42), *logo);
    if (potong)
        garisPutus(p, QPointF(33.9, 341.5), 89, 4, 0.7, 2.1, QColor(0x61, 0x61, 0x61));
    (void)data;
    p.restore();
}

} // namespace lotwise::kwitansi
