#include "utils/warna.h"

#include <algorithm>

namespace lotwise {

namespace {

bool digitHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The digits of a colour text: the text trimmed without one leading "#", when all of them are
// hexadecimal; nothing otherwise.
std::optional<QString> digitWarna(const QString &teks)
{
    const QString t = teks.trimmed();
    QString digit = t.startsWith(u'#') ? t.mid(1) : t;
    if (digit.isEmpty() || !std::all_of(digit.cbegin(), digit.cend(), digitHex))
        return std::nullopt;
    return digit;
}

} // namespace

std::optional<QString> warnaForm(const QString &teks)
{
    const std::optional<QString> digit = digitWarna(teks);
    if (!digit || digit->size() != 6)
        return std::nullopt;
    return u'#' + *digit;
}

std::optional<QString> galatWarna(const QString &teks)
{
    if (warnaForm(teks))
        return std::nullopt;
    return QStringLiteral("Format #rrggbb");
}

QString warnaTersimpan(const QString &teks)
{
    if (std::optional<QString> w = warnaForm(teks))
        return *w;
    const std::optional<QString> digit = digitWarna(teks);
    if (!digit || digit->size() != 3)
        return teks.trimmed();
    QString panjang(QStringLiteral("#"));
    for (QChar c : *digit)
        panjang.append(c).append(c);
    return panjang;
}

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
