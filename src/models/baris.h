#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace lotwise {

// One row of a Kavera answer, kept as received. Rows share the answer they came from
// (an aliasing pointer into it), so reading a list of rows copies nothing. Read-only.
class Baris {
public:
    Baris() = default; // an empty row: every key is absent
    explicit Baris(std::shared_ptr<const boost::json::object> objek)
        : _o(std::move(objek))
    {
    }
    // A row that lives inside a larger parsed answer owned by `pemilik`.
    Baris(std::shared_ptr<const void> pemilik, const boost::json::object *objek)
        : _o(std::move(pemilik), objek)
    {
    }
    static Baris dari(boost::json::object objek);

    // The value under the key, or nullptr when the key is missing. JSON null stays a value.
    const boost::json::value *nilai(std::string_view kunci) const { return _o ? _o->if_contains(kunci) : nullptr; }
    bool ada(std::string_view kunci) const { return nilai(kunci) != nullptr; }
    bool kosong() const { return !_o || _o->empty(); }
    const boost::json::object &objek() const;
    const std::shared_ptr<const boost::json::object> &bagikan() const { return _o; }

private:
    std::shared_ptr<const boost::json::object> _o;
};

// An answer whose data is not of the shape a read expects (a list that is not a list, a row
// that is not an object). Not an ApiException: it marks a server that answers in another form.
class DataTidakValid : public std::runtime_error {
public:
    explicit DataTidakValid(const QString &pesan)
        : std::runtime_error(pesan.toStdString())
        , message(pesan)
    {
    }
    QString message;
};

namespace kavera {
// The rows under `key`: none for an absent key or null; DataTidakValid for anything but a
// list of objects.
QList<Baris> barisDaftar(const Baris &objek, const QString &key);
} // namespace kavera

// The field readers of JSON values, one set for every record and service. Each takes the value
// (nullptr when the key is missing) or, in the keyed forms at the end, an object or a row and
// the key. None ever fails, and each reader says what it takes; where two callers need
// different rules they call differently named readers.
//
// The row readers (s to sBerkas) read Kavera's rows, which send a value as text or as a number
// as it happens: they go by the value's text form (json::teksNilai), so "12" and 12 read the
// same. The typed readers (b, iAngka) read files of our own that keep JSON's types: they take
// only the type they expect and give the caller's default for anything else.
namespace baca {

using Nilai = const boost::json::value *;

// Text: the text form of the value, trimmed; "" when absent or null.
QString s(Nilai v);
// Text as it came: the text form of the value, not trimmed; "" when absent or null.
QString sMentah(Nilai v);
// Whole number: the text read as a decimal number (optional sign, digits, decimal point,
// exponent) rounded half away from zero, exactly from its digits; 0 for anything else, also
// out of range.
qint64 i(Nilai v);
// Decimal: the text read as a decimal number; 0 for anything else.
double d(Nilai v);
// Whether the text reads as a decimal number at all (the form i() and d() take), in range or
// not: "" and "abc" do not, "0" does.
bool adaAngka(Nilai v);
// Hundredths (sen of an amount in rupiah): the text read as a decimal number, times 100,
// rounded half away from zero, exactly from its digits ("12.345" gives 1235); 0 for anything
// else, also out of range.
qint64 sen(Nilai v);
// Date: the text read by the date rule; nothing when it does not match.
std::optional<QDateTime> t(Nilai v);
// Date as t(), and nothing when its year is before 1990 (the backend's "0000-00-00").
std::optional<QDateTime> tPotong(Nilai v);
// The date rule on a text: [+-]yyyy[yy]-mm-dd (dashes optional), then optionally " " or "T"
// and hh[[:]mm[[:]ss[(.|,)fff...]]], then (only after a time) optionally [" "] Z, z or
// (+|-)hh[[:]mm]. Of the fraction the milliseconds count (later digits are cut). With a zone
// the result is UTC, without one local time. Out-of-range parts roll over as a calendar does
// (month 13 is January of the next year, day 0 the last day of the month before, hour 24 the
// next day). Years are astronomical (year 0 is 1 BC); QDate has no year 0 and numbers
// astronomical year y <= 0 as y - 1, so "0000-00-00" (30 November of year -1) shows year -2.
std::optional<QDateTime> tanggal(const QString &teks);
// Unit fields: s(), except that "-" and "0" read as "".
QString isi(Nilai v);
// Customer files: s(), except that "None" and "null" (exact case) read as "".
QString sBerkas(Nilai v);
// The backend's blank "-" gives "", any other text is returned unchanged (not trimmed).
QString bukanStrip(const QString &teks);
// Legal papers: the date as year-month-day with two-digit month and day.
QString tgl(const QDate &tanggal);

// Yes or no: a JSON true or false as itself; `bawaan` for anything else (absent, null, the
// text "true", the number 1).
bool b(Nilai v, bool bawaan);
// Whole number of a JSON number, cut toward zero and held to the range of qint64 (a double
// at or beyond ±9.2e18 reads as the bound); `bawaan` for anything else, numbers written as
// text ("12") included.
qint64 iAngka(Nilai v, qint64 bawaan);

// The readers by key, of an object or of a row: s(o, "k") is s(o.if_contains("k")).
using Objek = boost::json::object;
using Kunci = std::string_view;
inline QString s(const Objek &o, Kunci k)
{
    return s(o.if_contains(k));
}
inline QString s(const Baris &r, Kunci k)
{
    return s(r.nilai(k));
}
inline QString sMentah(const Objek &o, Kunci k)
{
    return sMentah(o.if_contains(k));
}
inline QString sMentah(const Baris &r, Kunci k)
{
    return sMentah(r.nilai(k));
}
inline qint64 i(const Objek &o, Kunci k)
{
    return i(o.if_contains(k));
}
inline qint64 i(const Baris &r, Kunci k)
{
    return i(r.nilai(k));
}
inline double d(const Objek &o, Kunci k)
{
    return d(o.if_contains(k));
}
inline double d(const Baris &r, Kunci k)
{
    return d(r.nilai(k));
}
inline qint64 sen(const Objek &o, Kunci k)
{
    return sen(o.if_contains(k));
}
inline qint64 sen(const Baris &r, Kunci k)
{
    return sen(r.nilai(k));
}
inline std::optional<QDateTime> t(const Objek &o, Kunci k)
{
    return t(o.if_contains(k));
}
inline std::optional<QDateTime> t(const Baris &r, Kunci k)
{
    return t(r.nilai(k));
}
inline std::optional<QDateTime> tPotong(const Objek &o, Kunci k)
{
    return tPotong(o.if_contains(k));
}
inline std::optional<QDateTime> tPotong(const Baris &r, Kunci k)
{
    return tPotong(r.nilai(k));
}
inline QString isi(const Objek &o, Kunci k)
{
    return isi(o.if_contains(k));
}
inline QString isi(const Baris &r, Kunci k)
{
    return isi(r.nilai(k));
}
inline QString sBerkas(const Objek &o, Kunci k)
{
    return sBerkas(o.if_contains(k));
}
inline QString sBerkas(const Baris &r, Kunci k)
{
    return sBerkas(r.nilai(k));
}
inline bool b(const Objek &o, Kunci k, bool bawaan)
{
    return b(o.if_contains(k), bawaan);
}
inline bool b(const Baris &r, Kunci k, bool bawaan)
{
    return b(r.nilai(k), bawaan);
}
inline qint64 iAngka(const Objek &o, Kunci k, qint64 bawaan)
{
    return iAngka(o.if_contains(k), bawaan);
}
inline qint64 iAngka(const Baris &r, Kunci k, qint64 bawaan)
{
    return iAngka(r.nilai(k), bawaan);
}

// Fallback keys: the first key's text when not empty, else the second's (both by s()).
QString sAtau(const Objek &o, Kunci utama, Kunci cadangan);
QString sAtau(const Baris &r, Kunci utama, Kunci cadangan);
// The first key's whole number when at least 1, else the second's (both by i()).
qint64 iAtau(const Objek &o, Kunci utama, Kunci cadangan);
qint64 iAtau(const Baris &r, Kunci utama, Kunci cadangan);

} // namespace baca

} // namespace lotwise
