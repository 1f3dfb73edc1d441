#include "utils/angka_form.h"

#include <QStringList>

namespace lotwise::nilaiIsian {

namespace {

bool angkaSaja(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The whole part with its thousands points removed; nothing when the groups after the first
// are not three digits each or the first is not one to three digits.
std::optional<QString> ribuan(QStringView s)
{
    const QList<QStringView> bagian = s.split(u'.');
    if (bagian.size() == 1)
        return angkaSaja(s) ? std::optional<QString>(s.toString()) : std::nullopt;
    QString hasil;
    for (qsizetype i = 0; i < bagian.size(); ++i) {
        const QStringView b = bagian[i];
        const bool cocok = i == 0 ? (b.size() >= 1 && b.size() <= 3) : b.size() == 3;
        if (!cocok || !angkaSaja(b))
            return std::nullopt;
        hasil += b;
    }
    return hasil;
}

QString susun(QString bulat, QStringView pecahan)
{
    if (bulat.isEmpty())
        bulat = QStringLiteral("0");
    if (pecahan.isEmpty())
        return bulat;
    return bulat + u'.' + pecahan;
}

} // namespace

std::optional<QString> angka(QStringView teks)
{
    const QStringView t = teks.trimmed();
    if (t.isEmpty())
        return QString();
    const qsizetype koma = t.indexOf(u',');
    if (koma >= 0) {
        const QStringView pecahan = t.mid(koma + 1);
        if (!angkaSaja(pecahan))
            return std::nullopt; // a second comma or a point after the comma
        const QStringView depan = t.left(koma);
        if (depan.isEmpty())
            return pecahan.isEmpty() ? std::nullopt : std::optional<QString>(susun(QString(), pecahan));
        const std::optional<QString> bulat = ribuan(depan);
        if (!bulat)
            return std::nullopt;
        return susun(*bulat, pecahan);
    }
    const qsizetype titik = t.indexOf(u'.');
    if (titik >= 0 && t.lastIndexOf(u'.') == titik) {
        // One point: a thousands point only before exactly three digits after a short whole part.
        const QStringView depan = t.left(titik);
        const QStringView belakang = t.mid(titik + 1);
        if (!angkaSaja(depan) || !angkaSaja(belakang) || (depan.isEmpty() && belakang.isEmpty()))
            return std::nullopt;
        if (belakang.size() == 3 && !depan.isEmpty() && depan.size() <= 3)
            return depan + belakang;
        return susun(depan.toString(), belakang);
    }
    return ribuan(t);
}

} // namespace lotwise::nilaiIsian
