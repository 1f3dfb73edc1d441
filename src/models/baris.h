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
    Baris() = default;  // an empty row: every key is absent
    explicit Baris(std::shared_ptr<const boost::json::object> objek) : _o(std::move(objek)) {}
    // A row that lives inside a larger parsed answer owned by `pemilik`.
    Baris(std::shared_ptr<const void> pemilik, const boost::json::object *objek) : _o(std::move(pemilik), objek) {}
    static Baris dari(boost::json::object objek);

    // The value under the key, or nullptr when the key is missing. JSON null stays a value.
    const boost::json::value *nilai(std::string_view kunci) const
    {
        return _o ? _o->if_contains(kunci) : nullptr;
    }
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
    explicit DataTidakValid(const QString &pesan) : std::runtime_error(pesan.toStdString()), message(pesan) {}
    QString message;
};

namespace kavera {
// The rows under `key`: none for an absent key or null; DataTidakValid for anything but a
// list of objects.
QList<Baris> barisDaftar(const Baris &objek, const QString &key);
}  // namespace kavera

// The field readers that the model files read row values with. Each model file names its own
// readers in its anonymous namespace from these (see the table in each file); none ever fails.
namespace baca {

using Nilai = const boost::json::value *;

// Text: the text form of the value, trimmed; "" when absent or null.
QString s(Nilai v);
// Whole number: the text read as a decimal number (optional sign, digits, decimal point,
// exponent) rounded half away from zero, exactly from its digits; 0 for anything else, also
// out of range.
qint64 i(Nilai v);
// Decimal: the text read as a decimal number; 0 for anything else.
double d(Nilai v);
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
// Contracts: "-" gives "", any other text is returned unchanged (not trimmed).
QString bukanStrip(const QString &teks);
// Legal papers: the date as year-month-day with two-digit month and day.
QString tgl(const QDate &tanggal);

}  // namespace baca

}  // namespace lotwise
