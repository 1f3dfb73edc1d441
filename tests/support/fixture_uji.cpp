/*
 * Reads fixture files and checks a request body against one, with a failure message that points at
 * the first difference. bacaFixture() splits the bytes from bacaData() into fields, and a test
 * hands those to bandingkan(). beda() only words the message, passing two JSON lists on to
 * bedaDaftar(). The verdict rests on plain string equality, so the JSON helpers change the wording
 * and not the result.
 */
#include "fixture_uji.h"

#include <QFile>
#include <QTest>

#include <algorithm>

#include "utils/json.h"

namespace bj = boost::json;

namespace lotwise::uji {

namespace {

QString teks(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Where two JSON lists differ: the first element (and key of an object) that does, or the counts.
QString bedaDaftar(const bj::array &a, const bj::array &b)
{
    // Only the shared length is walked, so a differing element is reported before a differing
    // count: [1,2] against [1,3,4] gives "1: 2 != 3".
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        const QString posisi = QString::number(k);
        if (!a[k].is_object() || !b[k].is_object()) {
            if (a[k] != b[k])
                return posisi + QStringLiteral(": ") + teks(json::tulis(a[k])) + QStringLiteral(" != ") +
                       teks(json::tulis(b[k]));
            continue;
        }
        const bj::object &x = a[k].get_object();
        const bj::object &y = b[k].get_object();
        auto ix = x.begin();
        auto iy = y.begin();
        // Keys are paired by position, so the same keys in another order differ: {"a":1,"b":2}
        // against {"b":2,"a":1} gives "0: key a != b".
        for (; ix != x.end() && iy != y.end(); ++ix, ++iy) {
            if (ix->key() != iy->key())
                return posisi + QStringLiteral(": key ") + teks(ix->key()) + QStringLiteral(" != ") + teks(iy->key());
            const std::string va = json::tulis(ix->value());
            const std::string vb = json::tulis(iy->value());
            if (va != vb)
                return posisi + u' ' + teks(ix->key()) + QStringLiteral(": ") + teks(va) + QStringLiteral(" != ") +
                       teks(vb);
        }
        if (x.size() != y.size())
            return posisi + QStringLiteral(": %1 keys != %2").arg(x.size()).arg(y.size());
    }
    if (a.size() != b.size())
        return QStringLiteral("%1 elements != %2").arg(a.size()).arg(b.size());
    // Reached when the lists are equal as values and only their text differs, in spacing for
    // instance.
    return QStringLiteral("same elements, written differently");
}

QString beda(const QString &nyata, const QString &harap)
{
    if (harap.startsWith(u'[')) {
        const std::optional<bj::value> a = json::urai(nyata.toStdString());
        const std::optional<bj::value> b = json::urai(harap.toStdString());
        if (a && b && a->is_array() && b->is_array())
            return bedaDaftar(a->get_array(), b->get_array()) + QStringLiteral(" (") + nyata + QStringLiteral(" != ") +
                   harap + u')';
    }
    return nyata + QStringLiteral(" != ") + harap;
}

} // namespace

QByteArray bacaData(const QString &nama, const char *folder)
{
    // Opened without QIODevice::Text, so a '\r' before a line break stays in the field's value.
    QFile f(QString::fromUtf8(folder) + QStringLiteral("/data/") + nama);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s not found", qPrintable(nama));
    return f.readAll();
}

QList<FormBody::Field> bacaFixture(const QString &nama, const char *folder)
{
    QList<FormBody::Field> out;
    for (const QByteArray &baris : bacaData(nama, folder).split('\n')) {
        if (baris.isEmpty())
            continue;
        // The first '=' splits the line, so a value may hold more of them: "a=b=c" is the field
        // "a" with "b=c". Every line that is not blank needs one.
        const qsizetype sama = baris.indexOf('=');
        out.append({QString::fromUtf8(baris.left(sama)), QString::fromUtf8(baris.mid(sama + 1))});
    }
    return out;
}

void bandingkan(const FormBody &body, const QList<FormBody::Field> &harap)
{
    const QList<FormBody::Field> &nyata = body.fields();
    // The count comes last, so a field left out in the middle shows up as a name mismatch at its
    // place. On failure these macros return from this function, not from the test that called it.
    for (qsizetype k = 0; k < std::min(nyata.size(), harap.size()); ++k) {
        QCOMPARE(nyata[k].first, harap[k].first);
        QVERIFY2(nyata[k].second == harap[k].second,
                 qPrintable(nyata[k].first + QStringLiteral(": ") + beda(nyata[k].second, harap[k].second)));
    }
    QCOMPARE(nyata.size(), harap.size());
}

} // namespace lotwise::uji
