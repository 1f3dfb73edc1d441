#include "utils/warna.h"

namespace lotwise {

QColor warnaHexStatus(const QString &teks, const QColor &cadangan)
{
    if (teks.size() < 6)
        return cadangan;
    QString t = teks;
    if (const qsizetype pagar = t.indexOf(u'#'); pagar >= 0)
        t.remove(pagar, 1);
    bool ok = false;
    const qulonglong n = t.toULongLong(&ok, 16);
    if (!ok)
        return cadangan;
    return QColor(QRgb(0xFF000000u | quint32(n & 0xFFFFFFu)));
}

} // namespace lotwise
