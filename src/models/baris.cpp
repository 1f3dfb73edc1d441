#include "models/baris.h"

#include "utils/json.h"

#include <QTime>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace lotwise {

namespace {

// A decimal number as written: sign, the digits before and after the point, and the
// exponent (held to a size past which every digit is irrelevant).
struct TeksAngka {
    bool negatif = false;
    std::string_view utuh;
    std::string_view pecahan;
    std::int64_t pangkat = 0;
};

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits], and nothing else.
std::optional<TeksAngka> bacaAngka(std::string_view t)
{
    TeksAngka a;
    std::size_t p = 0;
    if (p < t.size() && (t[p] == '+' || t[p] == '-'))
        a.negatif = t[p++] == '-';
    const std::size_t awalUtuh = p;
    while (p < t.size() && digit(t[p]))
        ++p;
    a.utuh = t.substr(awalUtuh, p - awalUtuh);
    if (p < t.size() && t[p] == '.') {
        const std::size_t awalPecahan = ++p;
        while (p < t.size() && digit(t[p]))
            ++p;
        a.pecahan = t.substr(awalPecahan, p - awalPecahan);
    }
    if (a.utuh.empty() && a.pecahan.empty())
        return std::nullopt;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        bool pangkatNegatif = false;
        if (p < t.size() && (t[p] == '+' || t[p] == '-'))
            pangkatNegatif = t[p++] == '-';
        if (p >= t.size() || !digit(t[p]))
            return std::nullopt;
        for (; p < t.size() && digit(t[p]); ++p) {
            if (a.pangkat < 1'000'000'000)
                a.pangkat = a.pangkat * 10 + (t[p] - '0');
        }
        if (pangkatNegatif)
            a.pangkat = -a.pangkat;
    }
    if (p != t.size())
        return std::nullopt;
    return a;
}

// The text of a value as ASCII bytes, or nothing when it holds anything else (no number
// then, since numbers are ASCII only).
std::optional<std::string> ascii(const QString &s)
{
    std::string b;
    b.reserve(std::size_t(s.size()));
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        b += char(c.unicode());
    }
    return b;
}

// The number rounded to the nearest whole number, halves away from zero, worked out on the
// decimal digits themselves so that every whole number in range is exact.
qint64 bulatkan(const TeksAngka &a)
{
    std::string digitSemua(a.utuh);
    digitSemua.append(a.pecahan);
    std::string_view m = digitSemua;
    while (!m.empty() && m.front() == '0')
        m.remove_prefix(1);
    if (m.empty())
        return 0;
    // value = m × 10^(pangkat − |pecahan|); digits of the whole part:
    const std::int64_t panjangUtuh = std::int64_t(m.size()) + a.pangkat - std::int64_t(a.pecahan.size());
    if (panjangUtuh > 19)
        return 0; // at least 10^19: beyond qint64
    std::uint64_t besar = 0;
    for (std::int64_t i = 0; i < panjangUtuh; ++i)
        besar = besar * 10 + std::uint64_t(i < std::int64_t(m.size()) ? m[std::size_t(i)] - '0' : 0);
    if (panjangUtuh >= 0 && panjangUtuh < std::int64_t(m.size()) && m[std::size_t(panjangUtuh)] >= '5')
        ++besar;
    constexpr std::uint64_t maks = std::uint64_t(std::numeric_limits<qint64>::max());
    if (a.negatif) {
        if (besar > maks + 1)
            return 0;
        return besar == maks + 1 ? std::numeric_limits<qint64>::min() : -qint64(besar);
    }
    return besar > maks ? 0 : qint64(besar);
}

std::int64_t bagiBawah(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t sisaBawah(std::int64_t a, std::int64_t b)
{
    return a - bagiBawah(a, b) * b;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar, astronomical
// years (year 0 exists), month 1 to 12.
std::int64_t hariSejakEpoch(std::int64_t tahun, std::int64_t bulan, std::int64_t hari)
{
    const std::int64_t y = bulan <= 2 ? tahun - 1 : tahun;
    const std::int64_t era = bagiBawah(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (bulan > 2 ? bulan - 3 : bulan + 9) + 2) / 5 + hari - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t kJulianEpoch = 2440588; // Julian day of 1970-01-01
constexpr std::int64_t kMsSehari = 86'400'000;

struct BagianTanggal {
    std::int64_t tahun = 0;
    int bulan = 0, hari = 0, jam = 0, menit = 0, detik = 0, milidetik = 0;
    bool zona = false;
    int selisihMenit = 0; // the zone's offset east of UTC
};

// Reads the rule after the year's digits, from `p` to the end of the text.
bool bacaSisaTanggal(const QString &t, qsizetype p, BagianTanggal &b)
{
    const qsizetype n = t.size();
    auto adalah = [&](qsizetype i, char16_t c) { return i < n && t[i] == c; };
    auto angka = [&](qsizetype i) { return i < n && t[i] >= u'0' && t[i] <= u'9'; };
    auto dua = [&](qsizetype &i, int &hasil) {
        if (!angka(i) || !angka(i + 1))
            return false;
        hasil = (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0');
        i += 2;
        return true;
    };
    auto pemisah = [&](qsizetype &i, char16_t c) {
        if (adalah(i, c))
            ++i;
    };

    pemisah(p, u'-');
    if (!dua(p, b.bulan))
        return false;
    pemisah(p, u'-');
    if (!dua(p, b.hari))
        return false;
    if (p == n)
        return true;

    if (!adalah(p, u' ') && !adalah(p, u'T'))
        return false;
    ++p;
    if (!dua(p, b.jam))
        return false;
    if (adalah(p, u':') || angka(p)) {
        pemisah(p, u':');
        if (!dua(p, b.menit))
            return false;
        if (adalah(p, u':') || angka(p)) {
            pemisah(p, u':');
            if (!dua(p, b.detik))
                return false;
            if (adalah(p, u'.') || adalah(p, u',')) {
                ++p;
                if (!angka(p))
                    return false;
                // The first three digits are the milliseconds that QDateTime keeps; the
                // microseconds after them are cut, and digits beyond the sixth never count.
                int ms = 0;
                for (int i = 0; i < 3; ++i) {
                    ms *= 10;
                    if (angka(p))
                        ms += t[p++].unicode() - u'0';
                }
                while (angka(p))
                    ++p;
                b.milidetik = ms;
            }
        }
    }
    if (p == n)
        return true;

    pemisah(p, u' ');
    if (adalah(p, u'Z') || adalah(p, u'z')) {
        b.zona = true;
        ++p;
    } else if (adalah(p, u'+') || adalah(p, u'-')) {
        const int tanda = t[p] == u'-' ? -1 : 1;
        ++p;
        int jamZona = 0, menitZona = 0;
        if (!dua(p, jamZona))
            return false;
        if (adalah(p, u':') || angka(p)) {
            pemisah(p, u':');
            if (!dua(p, menitZona))
                return false;
        }
        b.zona = true;
        b.selisihMenit = tanda * (jamZona * 60 + menitZona);
    } else {
        return false;
    }
    return p == n;
}

QDateTime susunTanggal(const BagianTanggal &b)
{
    const std::int64_t indeksBulan = b.bulan - 1;
    const std::int64_t tahun = b.tahun + bagiBawah(indeksBulan, 12);
    const std::int64_t bulan = sisaBawah(indeksBulan, 12) + 1;
    std::int64_t hari = hariSejakEpoch(tahun, bulan, 1) + (b.hari - 1);
    std::int64_t ms = ((std::int64_t(b.jam) * 60 + b.menit - b.selisihMenit) * 60 + b.detik) * 1000 + b.milidetik;
    hari += bagiBawah(ms, kMsSehari);
    ms = sisaBawah(ms, kMsSehari);
    const QDate tanggal = QDate::fromJulianDay(hari + kJulianEpoch);
    const QTime waktu = QTime::fromMSecsSinceStartOfDay(int(ms));
    return QDateTime(tanggal, waktu, b.zona ? Qt::UTC : Qt::LocalTime);
}

} // namespace

Baris Baris::dari(boost::json::object objek)
{
    return Baris(std::make_shared<const boost::json::object>(std::move(objek)));
}

const boost::json::object &Baris::objek() const
{
    static const boost::json::object kosong;
    return _o ? *_o : kosong;
}

namespace baca {

QString s(Nilai v)
{
    return sMentah(v).trimmed();
}

QString sMentah(Nilai v)
{
    return json::teksNilai(v).value_or(QString());
}

qint64 i(Nilai v)
{
    const std::optional<std::string> teks = ascii(s(v));
    if (!teks)
        return 0;
    const std::optional<TeksAngka> a = bacaAngka(*teks);
    return a ? bulatkan(*a) : 0;
}

double d(Nilai v)
{
    const std::optional<std::string> teks = ascii(s(v));
    if (!teks || !bacaAngka(*teks))
        return 0;
    // from_chars takes no leading "+".
    const char *awal = teks->data() + (teks->front() == '+' ? 1 : 0);
    const char *akhir = teks->data() + teks->size();
    double hasil = 0;
    const std::from_chars_result r = std::from_chars(awal, akhir, hasil);
    if (r.ec != std::errc() || r.ptr != akhir)
        return 0; // beyond the range of double (or below its smallest step)
    return hasil;
}

bool adaAngka(Nilai v)
{
    const std::optional<std::string> teks = ascii(s(v));
    return teks && bacaAngka(*teks).has_value();
}

qint64 sen(Nilai v)
{
    const std::optional<std::string> teks = ascii(s(v));
    if (!teks)
        return 0;
    std::optional<TeksAngka> a = bacaAngka(*teks);
    if (!a)
        return 0;
    a->pangkat += 2;
    return bulatkan(*a);
}

std::optional<QDateTime> t(Nilai v)
{
    return tanggal(s(v));
}

std::optional<QDateTime> tPotong(Nilai v)
{
    std::optional<QDateTime> hasil = t(v);
    if (hasil && hasil->date().year() < 1990)
        return std::nullopt;
    return hasil;
}

std::optional<QDateTime> tanggal(const QString &teks)
{
    const qsizetype n = teks.size();
    qsizetype p = 0;
    int tanda = 1;
    if (p < n && (teks[p] == u'+' || teks[p] == u'-'))
        tanda = teks[p++] == u'-' ? -1 : 1;
    qsizetype digitTahun = 0;
    while (p + digitTahun < n && digitTahun < 7 && teks[p + digitTahun] >= u'0' && teks[p + digitTahun] <= u'9')
        ++digitTahun;
    // The year takes as many digits as it can (up to six) while the rest still matches.
    for (qsizetype panjang = std::min<qsizetype>(digitTahun, 6); panjang >= 4; --panjang) {
        BagianTanggal b;
        if (!bacaSisaTanggal(teks, p + panjang, b))
            continue;
        for (qsizetype k = 0; k < panjang; ++k)
            b.tahun = b.tahun * 10 + (teks[p + k].unicode() - u'0');
        b.tahun *= tanda;
        return susunTanggal(b);
    }
    return std::nullopt;
}

QString isi(Nilai v)
{
    QString hasil = s(v);
    if (hasil == u"-" || hasil == u"0")
        return QString();
    return hasil;
}

QString sBerkas(Nilai v)
{
    QString hasil = s(v);
    if (hasil == u"None" || hasil == u"null")
        return QString();
    return hasil;
}

QString bukanStrip(const QString &teks)
{
    return teks == u"-" ? QString() : teks;
}

QString tgl(const QDate &tanggal)
{
    if (!tanggal.isValid())
        return QString();
    return QString::number(tanggal.year()) + u'-' + QStringLiteral("%1").arg(tanggal.month(), 2, 10, QChar(u'0')) +
           u'-' + QStringLiteral("%1").arg(tanggal.day(), 2, 10, QChar(u'0'));
}

bool b(Nilai v, bool bawaan)
{
    return v && v->is_bool() ? v->get_bool() : bawaan;
}

qint64 iAngka(Nilai v, qint64 bawaan)
{
    if (!v)
        return bawaan;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64()) {
        const std::uint64_t u = v->get_uint64();
        constexpr std::uint64_t maks = std::uint64_t(std::numeric_limits<qint64>::max());
        return u > maks ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    if (v->is_double()) {
        const double d = std::trunc(v->get_double());
        if (std::isnan(d))
            return bawaan;
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    return bawaan;
}

QString sAtau(const Objek &o, Kunci utama, Kunci cadangan)
{
    const QString v = s(o, utama);
    return v.isEmpty() ? s(o, cadangan) : v;
}

QString sAtau(const Baris &r, Kunci utama, Kunci cadangan)
{
    return sAtau(r.objek(), utama, cadangan);
}

qint64 iAtau(const Objek &o, Kunci utama, Kunci cadangan)
{
    const qint64 v = i(o, utama);
    return v >= 1 ? v : i(o, cadangan);
}

qint64 iAtau(const Baris &r, Kunci utama, Kunci cadangan)
{
    return iAtau(r.objek(), utama, cadangan);
}

} // namespace baca

QList<Baris> kavera::barisDaftar(const Baris &objek, const QString &key)
{
    const boost::json::value *v = objek.nilai(key.toStdString());
    if (!v || v->is_null())
        return {};
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Data \"%1\" dari server bukan daftar.").arg(key));
    const boost::json::array &daftar = v->get_array();
    QList<Baris> rows;
    rows.reserve(qsizetype(daftar.size()));
    for (const boost::json::value &row : daftar) {
        if (!row.is_object())
            throw DataTidakValid(QStringLiteral("Baris data \"%1\" dari server tidak dikenali.").arg(key));
        rows.append(Baris(objek.bagikan(), &row.get_object()));
    }
    return rows;
}

} // namespace lotwise
