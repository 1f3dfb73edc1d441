/*
 * Builds a file name from free text in fixed steps: replace forbidden characters, take off the
 * extension, trim, stand in for an empty result, step aside from device names, cut the length, put
 * the extension back. Device names are tested only once the extension is off, so "con.pdf" comes
 * out as "_con.pdf".
 */
#include "utils/nama_berkas.h"

#include <QStringBuilder>
#include <QStringList>

namespace lotwise {

namespace {

// The device names Windows reserves ("CON", "COM1", ...), which no file may be called.
bool namaPerangkat(const QString &dasar)
{
    static const QStringList nama = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    const QString besar = dasar.toUpper();
    if (nama.contains(besar))
        return true;
    // "COM1" to "COM9" match, "COM0" and "COM10" do not.
    return besar.size() == 4 && (besar.startsWith(QLatin1String("COM")) || besar.startsWith(QLatin1String("LPT"))) &&
           besar.at(3) >= QLatin1Char('1') && besar.at(3) <= QLatin1Char('9');
}

} // namespace

// ekstensi must come without its dot and in lower case, since only the name is lowered for the
// comparison.
QString namaBerkasAman(const QString &nama, const QString &ekstensi)
{
    QString s;
    s.reserve(nama.size());
    for (const QChar c : nama) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            s.append(QLatin1Char('-'));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral(":*?\"<>|").contains(c))
            s.append(QLatin1Char('_'));
        else
            s.append(c);
    }
    auto rapikan = [](QString t) -> QString {
        while (!t.isEmpty() && (t.front().isSpace() || t.front() == QLatin1Char('.')))
            t.remove(0, 1);
        while (!t.isEmpty() && (t.back().isSpace() || t.back() == QLatin1Char('.')))
            t.chop(1);
        return t;
    };
    s = s.trimmed();
    // The extension once at the end, in the case it was last written in: "a.PDF" stays,
    // "a.pdf.pdf" loses one.
    const QString akhiran = QLatin1Char('.') % ekstensi;
    QString ekstensiDitulis = akhiran;
    bool pertama = true;
    // Trimming inside the loop lets "a.pdf .PDF" lose both endings: ".PDF" is remembered and
    // removed, then the space, and ".pdf" matches next.
    while (s.toLower().endsWith(akhiran)) {
        if (pertama)
            ekstensiDitulis = s.right(akhiran.size());
        pertama = false;
        s = rapikan(s.left(s.size() - akhiran.size()));
    }
    s = rapikan(s);
    if (s.isEmpty())
        s = QStringLiteral("dokumen");
    if (namaPerangkat(s))
        s.prepend(QLatin1Char('_'));
    constexpr int kPanjangMaks = 200;
    // The limit leaves the extension out; the cut can end on a space or dot, hence another trim.
    if (s.size() > kPanjangMaks)
        s = rapikan(s.left(kPanjangMaks));
    return s % ekstensiDitulis;
}

} // namespace lotwise
