/*
 * Reads colour texts with two readers: a lenient one that takes a hexadecimal number of varying
 * length, and a strict one that takes exactly six digits. The two functions for form fields trim
 * the text, drop one leading "#" and rest on the strict reader.
 */
#include "utils/warna.h"

#include <algorithm>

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
    // "#FF1E88E5" keeps only 1E88E5 here, and the top byte is set to FF whatever stood there.
    return QColor(QRgb(0xFF000000u | quint32(n & 0xFFFFFFu)));
}

std::optional<QColor> warnaEnamHex(QStringView enam)
{
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    if (enam.size() != 6 || !std::all_of(enam.cbegin(), enam.cend(), hex))
        return std::nullopt;
    // No conversion check is needed: the test above has left six hexadecimal digits.
    return QColor(QRgb(enam.toUInt(nullptr, 16)));
}

std::optional<QColor> warnaIsianHex(const QString &teks)
{
    const QString t = teks.trimmed();
    return warnaEnamHex(t.startsWith(u'#') ? QStringView(t).mid(1) : QStringView(t));
}

QString warnaTersimpan(const QString &teks)
{
    const QString t = teks.trimmed();
    const QString digit = t.startsWith(u'#') ? t.mid(1) : t;
    if (warnaIsianHex(t))
        return u'#' + digit;
    // The short form: each of three digits stands for two.
    QString panjang;
    for (QChar c : digit)
        panjang.append(c).append(c);
    if (digit.size() == 3 && warnaEnamHex(panjang))
        return u'#' + panjang;
    return t;
}

} // namespace lotwise
