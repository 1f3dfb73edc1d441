/*
 * Turns JSON text into Boost.JSON values and back, keeping doubles exact in both directions.
 * Parsing runs through urai, which feeds a parser whose handler stacks up finished values; writing
 * runs through tulisNilai, which appends compact text to one growing string. A second path keeps a
 * member's original spelling: anggotaMentah cuts raw value texts out of an object, and tulisObjek
 * can put such texts back in place of the parsed values. Text that does not parse gives an empty
 * optional, not an exception.
 */
#include "utils/json.h"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace lotwise::json {

namespace {

// Deep enough for any answer we read; the parser itself keeps no recursion.
constexpr std::size_t kKedalamanMaks = 256;

// Builds the value as boost::json::parser does, except that a number with a fraction or an
// exponent is read again from its own text with std::from_chars: Boost.JSON 1.81 rounds the
// last bit of about one double in ten wrongly, so "0.22320905461437754" would not read back
// to the double it was written from.
struct Penyusun {
    // The parser takes these limits from its handler and reports an error when a container, key or
    // text outgrows them.
    static constexpr std::size_t max_object_size = bj::object::max_size();
    static constexpr std::size_t max_array_size = bj::array::max_size();
    static constexpr std::size_t max_key_size = bj::string::max_size();
    static constexpr std::size_t max_string_size = bj::string::max_size();

    // Finished values wait here until their container ends; the container then takes them off the
    // top and is pushed as one value.
    bj::value_stack st;
    std::string angka; // the earlier pieces of a number split across buffers

    explicit Penyusun(bj::storage_ptr sementara)
        : st(std::move(sementara))
    {
    }

    // A handler returns false to stop the parser; these hooks have nothing to record and let it go
    // on.
    bool on_document_begin(bj::error_code &) { return true; }
    bool on_document_end(bj::error_code &) { return true; }
    bool on_object_begin(bj::error_code &) { return true; }
    bool on_object_end(std::size_t n, bj::error_code &)
    {
        // n counts members, not stack entries: {"a":1,"b":2} ends with n = 2 and takes two keys
        // and two values off the stack.
        st.push_object(n);
        return true;
    }
    bool on_array_begin(bj::error_code &) { return true; }
    bool on_array_end(std::size_t n, bj::error_code &)
    {
        st.push_array(n);
        return true;
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code &)
    {
        // The stack gathers partial characters itself, and push_key joins them with the last
        // piece. Numbers have no such help, hence the angka buffer.
        st.push_chars(s);
        return true;
    }
    bool on_key(bj::string_view s, std::size_t, bj::error_code &)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code &)
    {
        st.push_chars(s);
        return true;
    }
    bool on_string(bj::string_view s, std::size_t, bj::error_code &)
    {
        st.push_string(s);
        return true;
    }
    bool on_number_part(bj::string_view s, bj::error_code &)
    {
        angka.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, bj::string_view, bj::error_code &)
    {
        // An integer is exact as parsed, so its text is not needed. Pieces left in angka would
        // otherwise end up in front of the next double's text.
        angka.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, bj::string_view, bj::error_code &)
    {
        angka.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, bj::string_view s, bj::error_code &)
    {
        const char *awal = s.data();
        const char *akhir = s.data() + s.size();
        // from_chars needs the number in one contiguous range, so the last piece is joined to the
        // kept ones; a number that came whole is read in place without a copy.
        if (!angka.empty()) {
            angka.append(s.data(), s.size());
            awal = angka.data();
            akhir = angka.data() + angka.size();
        }
        double tepat = 0;
        const std::from_chars_result r = std::from_chars(awal, akhir, tepat);
        // Both tests matter: the second accepts the reading only if the number's whole text was
        // used.
        if (r.ec == std::errc() && r.ptr == akhir)
            d = tepat; // out of range keeps the parser's own infinity or zero
        // Cleared only after the reading, because awal and akhir may point into this buffer.
        angka.clear();
        st.push_double(d);
        return true;
    }
    bool on_bool(bool b, bj::error_code &)
    {
        st.push_bool(b);
        return true;
    }
    bool on_null(bj::error_code &)
    {
        st.push_null();
        return true;
    }
    // Comments are off by default in parse_options and urai does not turn them on, so commented
    // text is rejected instead of reaching these hooks.
    bool on_comment_part(bj::string_view, bj::error_code &) { return true; }
    bool on_comment(bj::string_view, bj::error_code &) { return true; }
};

// JavaScript's Number-to-text layout of the shortest round-trip digits, with ".0" added to
// whole numbers written without an exponent.
std::string desimal(double d)
{
    // tulisNilai handles NaN and the infinities before it calls here, so these words, which are
    // not JSON, come out only through angkaDesimal.
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d < 0 ? "-Infinity" : "Infinity";

    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back to the same double. The
    // sign is taken off here and put back from signbit below, so negative zero comes out as
    // "-0.0".
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    const std::string_view t(buf, std::size_t(r.ptr - buf)); // "d[.ddd]e[+-]xx"
    const std::size_t e = t.find('e');
    std::string digit(1, t[0]);
    // Only a mantissa with a fraction has its e beyond index 2: "1.5e+03" has it at 3 and gives
    // the digits "15", "5e-04" has it at 1 and gives "5".
    if (e > 2)
        digit.append(t.substr(2, e - 2));
    int pangkat = std::atoi(std::string(t.substr(e + 2)).c_str());
    if (t[e + 1] == '-')
        pangkat = -pangkat;

    const int k = int(digit.size());
    const int n = pangkat + 1; // digits before the decimal point
    std::string hasil = std::signbit(d) ? "-" : "";
    // The digits end at or before the decimal point: 1500 has digits "15" and n = 4, so two zeros
    // are added, giving "1500.0".
    if (k <= n && n <= 21) {
        hasil += digit;
        hasil.append(std::size_t(n - k), '0');
        hasil += ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 has digits "125" and n = 2, giving "12.5".
        hasil.append(digit, 0, std::size_t(n));
        hasil += '.';
        hasil.append(digit, std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // Small numbers get -n zeros after the point: 0.0005 has n = -3, giving "0.0005". The last
        // size written this way is 0.000001, with n = -5.
        hasil += "0.";
        hasil.append(std::size_t(-n), '0');
        hasil += digit;
    } else {
        // Exponent form for the rest: 1e21 has n = 22 and gives "1e+21", 0.00000015 has n = -6 and
        // gives "1.5e-7".
        hasil += digit[0];
        if (k > 1) {
            hasil += '.';
            hasil.append(digit, 1);
        }
        hasil += n - 1 < 0 ? "e-" : "e+";
        hasil += std::to_string(std::abs(n - 1));
    }
    return hasil;
}

void tulisTeks(std::string &out, std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative, and so below
        // 0x20, where char is signed. They are copied as they are.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (b < 0x20) {
                out += "\\u00";
                out += hex[b >> 4];
                out += hex[b & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

template <typename T> void tulisBulat(std::string &out, T n)
{
    // The longest qint64 and quint64 texts have 20 characters, so to_chars cannot run out of room.
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

// Recurses once per nesting level. Values from urai are at most kKedalamanMaks deep; a value built
// in code has no such bound here.
void tulisNilai(std::string &out, const bj::value &v)
{
    switch (v.kind()) {
    case bj::kind::null:
        out += "null";
        break;
    case bj::kind::bool_:
        out += v.get_bool() ? "true" : "false";
        break;
    case bj::kind::int64:
        tulisBulat(out, v.get_int64());
        break;
    case bj::kind::uint64:
        tulisBulat(out, v.get_uint64());
        break;
    case bj::kind::double_: {
        // JSON has no infinity: a number past the range of a double reads back as one. NaN is
        // never read, only computed, and has no number form at all.
        const double d = v.get_double();
        if (std::isnan(d))
            out += "null";
        else if (std::isinf(d))
            out += d < 0 ? "-1e999" : "1e999";
        else
            out += desimal(d);
        break;
    }
    case bj::kind::string:
        tulisTeks(out, v.get_string());
        break;
    case bj::kind::array: {
        out += '[';
        bool pertama = true;
        for (const bj::value &e : v.get_array()) {
            if (!pertama)
                out += ',';
            pertama = false;
            tulisNilai(out, e);
        }
        out += ']';
        break;
    }
    case bj::kind::object: {
        out += '{';
        bool pertama = true;
        for (const bj::key_value_pair &kv : v.get_object()) {
            if (!pertama)
                out += ',';
            pertama = false;
            tulisTeks(out, kv.key());
            out += ':';
            tulisNilai(out, kv.value());
        }
        out += '}';
        break;
    }
    }
}

bool spasi(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the string token that starts at p (its opening quote), past its closing quote.
std::size_t akhirTeks(std::string_view t, std::size_t p)
{
    for (++p; p < t.size(); ++p) {
        if (t[p] == '\\')
            ++p;
        else if (t[p] == '"')
            return p + 1;
    }
    return t.size();
}

} // namespace

// The value texts are views into teks, which must outlive the result; the keys are decoded copies.
// Members come in text order and a repeated key is listed each time. {"a": 1.50} gives the key a
// with the text 1.50.
std::optional<std::vector<std::pair<std::string, std::string_view>>> anggotaMentah(std::string_view teks)
{
    // Checked as a whole first, so the scan below may take the text as valid JSON.
    if (!uraiObjek(teks))
        return std::nullopt;
    std::vector<std::pair<std::string, std::string_view>> hasil;
    std::size_t p = 0;
    const auto lewatiSpasi = [&] {
        while (p < teks.size() && spasi(teks[p]))
            ++p;
    };
    lewatiSpasi();
    ++p; // {
    for (;;) {
        lewatiSpasi();
        if (p >= teks.size() || teks[p] == '}')
            break;
        if (teks[p] == ',') {
            ++p;
            continue;
        }
        const std::size_t akhirKunci = akhirTeks(teks, p);
        // The key token is parsed by itself to resolve its escapes, so it compares equal to the
        // key of the parsed object.
        const std::optional<bj::value> kunci = urai(teks.substr(p, akhirKunci - p));
        if (!kunci || !kunci->is_string())
            return std::nullopt;
        p = akhirKunci;
        lewatiSpasi();
        ++p; // :
        lewatiSpasi();
        const std::size_t awal = p;
        // Counts the brackets open inside the value. In {"a":[1,2],"c":3} the comma between 1 and
        // 2 is met at depth 1 and passed over; the one after ] is at depth 0 and ends the value.
        int dalam = 0;
        while (p < teks.size()) {
            const char c = teks[p];
            if (c == '"') {
                // Strings are jumped over whole, so brackets and commas inside them do not count.
                p = akhirTeks(teks, p);
                continue;
            }
            if (dalam == 0 && (c == ',' || c == '}'))
                break;
            if (c == '{' || c == '[')
                ++dalam;
            else if (c == '}' || c == ']')
                --dalam;
            ++p;
        }
        // The scan stops at the comma or brace, so spaces before it are still in the range and are
        // cut here.
        std::size_t akhir = p;
        while (akhir > awal && spasi(teks[akhir - 1]))
            --akhir;
        const bj::string &k = kunci->get_string();
        hasil.emplace_back(std::string(k.data(), k.size()), teks.substr(awal, akhir - awal));
    }
    return hasil;
}

// A member whose key is in mentah is written with that text unchanged and unchecked, so the text
// must be valid JSON and still alive. Member order comes from o, and entries of mentah with no
// member in o are ignored.
std::string tulisObjek(const bj::object &o, const std::unordered_map<std::string, std::string_view> &mentah)
{
    std::string out = "{";
    bool pertama = true;
    for (const bj::key_value_pair &kv : o) {
        if (!pertama)
            out += ',';
        pertama = false;
        tulisTeks(out, kv.key());
        out += ':';
        const auto m = mentah.find(std::string(kv.key()));
        if (m != mentah.end())
            out += m->second;
        else
            tulisNilai(out, kv.value());
    }
    out += '}';
    return out;
}

std::optional<bj::value> urai(std::string_view teks)
{
    try {
        bj::parse_options opsi;
        opsi.max_depth = kKedalamanMaks;
        bj::basic_parser<Penyusun> p(opsi, bj::storage_ptr());
        p.reset();
        // The finished value lives in this resource and shares its ownership, so it stays valid
        // after the parser is gone. A monotonic resource frees its memory only as a whole, so
        // later edits of the value do not give back what they replace.
        p.handler().st.reset(bj::make_shared_resource<bj::monotonic_resource>());
        bj::error_code ec;
        // The false says no more text follows, which makes a cut-off or empty text an error. The
        // count read catches the opposite case, further text after a complete value, as in "1 2".
        const std::size_t dibaca = p.write_some(false, teks.data(), teks.size(), ec);
        if (ec || dibaca < teks.size() || !p.done())
            return std::nullopt;
        return p.handler().st.release();
    } catch (...) {
        // Out of memory, or a container larger than the library allows: no value either.
        return std::nullopt;
    }
}

std::optional<bj::object> uraiObjek(std::string_view teks)
{
    std::optional<bj::value> v = urai(teks);
    if (!v || !v->is_object())
        return std::nullopt;
    // The moved object keeps its share of the memory resource, so it outlives v.
    return std::move(v->get_object());
}

std::string tulis(const bj::value &v)
{
    std::string out;
    tulisNilai(out, v);
    return out;
}

QByteArray tulisBytes(const bj::value &v)
{
    const std::string s = tulis(v);
    // This constructor copies the bytes, so the local string may go.
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString angkaDesimal(double d)
{
    return QString::fromLatin1(desimal(d));
}

// A null pointer and a JSON null both give nothing, so a caller cannot tell a missing member from
// a null one. The number kind shows in the text: integer 5 gives "5", double 5.0 gives "5.0".
std::optional<QString> teksNilai(const bj::value *v)
{
    if (!v)
        return std::nullopt;
    switch (v->kind()) {
    case bj::kind::null:
        return std::nullopt;
    case bj::kind::bool_:
        return v->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case bj::kind::int64:
        return QString::number(v->get_int64());
    case bj::kind::uint64:
        return QString::number(v->get_uint64());
    case bj::kind::double_:
        return angkaDesimal(v->get_double());
    case bj::kind::string:
        return q(v->get_string());
    case bj::kind::array:
    case bj::kind::object:
        // Containers give their JSON text, where an infinity is written as 1e999; a bare double
        // above gives "Infinity" instead.
        return QString::fromStdString(tulis(*v));
    }
    return std::nullopt;
}

bj::string keString(const QString &s)
{
    const QByteArray b = s.toUtf8();
    // The length is passed explicitly, so a zero character inside the text does not cut it short.
    return bj::string(bj::string_view(b.constData(), std::size_t(b.size())));
}

} // namespace lotwise::json
