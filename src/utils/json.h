#pragma once

#include <QByteArray>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lotwise::json {

namespace bj = boost::json;

// Parses JSON text. Nothing when the text is not exactly one JSON value (trailing bytes,
// invalid UTF-8 in strings and every other error included). The value's memory lives in one
// arena shared by the value and everything taken from it, which keeps large answers fast.
std::optional<bj::value> urai(std::string_view teks);
// As urai(), but only a JSON object counts.
std::optional<bj::object> uraiObjek(std::string_view teks);

// Compact JSON text of a value, keys in their order. Doubles are written as angkaDesimal()
// writes them ("12.0", "1.5", "1e+21"), never as "1.2E1"; the infinities that a number
// beyond the range of a double reads as are written "1e999" and "-1e999", which read back
// as the same, and NaN (never read) as null.
std::string tulis(const bj::value &v);
QByteArray tulisBytes(const bj::value &v);

// The members of a JSON object's text: each key (decoded) with the text of its value exactly
// as written, in the text's order (a key written twice is listed twice; the later one is the
// one urai() keeps). Nothing when the text is not exactly one JSON object.
std::optional<std::vector<std::pair<std::string, std::string_view>>> anggotaMentah(std::string_view teks);
// Compact JSON text of an object as tulis() writes it, except that the value of a key found in
// mentah is written as the text given there, unchanged.
std::string tulisObjek(const bj::object &o, const std::unordered_map<std::string, std::string_view> &mentah);

// The shortest text that reads back to the same double, always with a decimal point for
// values written without an exponent ("1.0", "0.000001"), and in exponent form ("1e+21",
// "1e-7") from 1e21 up and below 1e-6. NaN and the infinities read "NaN", "Infinity", "-Infinity".
QString angkaDesimal(double d);

// The text form of a row value: nothing for an absent value (nullptr) or JSON null; a string
// as itself; integers in decimal; doubles by angkaDesimal(); true/false as "true"/"false";
// arrays and objects as their compact JSON text.
std::optional<QString> teksNilai(const bj::value *v);

// A JSON string value as a QString (UTF-8 decoded); helpers for the common look-ups.
inline QString q(const bj::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline bj::string_view sv(const QByteArray &b)
{
    return {b.constData(), static_cast<std::size_t>(b.size())};
}
bj::string keString(const QString &s);

} // namespace lotwise::json
