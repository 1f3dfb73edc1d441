/*
 * Keeps form fields in a flat list and writes them out as one request body. Setting, removing and
 * reading share a linear search by exact name, and because fields enter only through set, a name
 * occurs at most once.
 */
#include "utils/form_body.h"

namespace lotwise {

FormBody::FormBody(std::initializer_list<Field> fields)
{
    for (const Field &f : fields)
        set(f.first, f.second);
}

qsizetype FormBody::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < _fields.size(); ++i)
        if (_fields[i].first == name)
            return i;
    return -1;
}

void FormBody::set(const QString &name, const QString &value)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        _fields[i].second = value;
    else
        _fields.append({name, value});
}

void FormBody::remove(const QString &name)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        _fields.removeAt(i);
}

std::optional<QString> FormBody::value(const QString &name) const
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return std::nullopt;
    return _fields[i].second;
}

namespace {
QByteArray encodeComponent(const QString &text)
{
    // Blanks stay literal here and become "+" afterwards. A typed "+" is already "%2B" by then, so
    // the two cannot be confused: "a +b" gives "a+%2Bb".
    QByteArray out = text.toUtf8().toPercentEncoding(QByteArrayLiteral(" "), QByteArrayLiteral("*"));
    out.replace(' ', '+');
    return out;
}
} // namespace

QByteArray FormBody::toUrlEncoded() const
{
    QByteArray out;
    for (const Field &f : _fields) {
        if (!out.isEmpty())
            out += '&';
        out += encodeComponent(f.first);
        out += '=';
        out += encodeComponent(f.second);
    }
    return out;
}

} // namespace lotwise
