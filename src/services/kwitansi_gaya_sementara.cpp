/*
 * Draws just the receipt's number, centred in the area, for the Tarvel and Bca styles; as weak
 * symbols, both functions give way at link time to an ordinary definition.
 */
#include "services/kwitansi_halaman.h"

namespace lotwise::kwitansi {

[[gnu::weak]] void halamanTarvel(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &, LembarKwitansi,
                                 const QRectF &kotak)
{
    teksDalam(p, kotak, data.nomor(), times(12), Qt::AlignCenter);
}

[[gnu::weak]] void halamanBca(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &, LembarKwitansi,
                              const QString &, const QDateTime &, const QRectF &kotak)
{
    teksDalam(p, kotak, data.nomor(), helvetica(12), Qt::AlignCenter);
}

} // namespace lotwise::kwitansi
