#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <optional>

namespace lotwise {

// The fields of a form post: text to text, in insertion order. Setting a field that is
// already present replaces its value in place, so it keeps its position.
class FormBody {
public:
    using Field = QPair<QString, QString>;

    FormBody() = default;
    FormBody(std::initializer_list<Field> fields);

    void set(const QString &name, const QString &value);
    void remove(const QString &name);
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    std::optional<QString> value(const QString &name) const;
    // The value, or "" when the field is absent.
    QString operator[](const QString &name) const { return value(name).value_or(QString()); }

    qsizetype size() const { return _fields.size(); }
    bool isEmpty() const { return _fields.isEmpty(); }
    const QList<Field> &fields() const { return _fields; }
    QList<Field>::const_iterator begin() const { return _fields.cbegin(); }
    QList<Field>::const_iterator end() const { return _fields.cend(); }

    // application/x-www-form-urlencoded, UTF-8, blanks written as "+".
    QByteArray toUrlEncoded() const;

    bool operator==(const FormBody &other) const = default;

private:
    qsizetype indexOf(const QString &name) const;
    QList<Field> _fields;
};

} // namespace lotwise
