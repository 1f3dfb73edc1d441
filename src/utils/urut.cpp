#include "utils/urut.h"

#include <QByteArrayView>
#include <QStringView>

#include <cmath>
#include <optional>

#include "utils/format.h"

namespace lotwise {

namespace {

int tanda(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two numbers by value; NaN equals NaN and sorts after every other number, so the order stays
// a strict weak order whatever a value function gives.
int bandingAngka(long double a, long double b)
{
    const bool na = std::isnan(a);
    const bool nb = std::isnan(b);
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    return tanda(a, b);
}

int jenis(const NilaiUrut &v)
{
    if (std::holds_alternative<bool>(v) || std::holds_alternative<qint64>(v) || std::holds_alternative<double>(v))
        return 0;
    if (std::holds_alternative<QDate>(v) || std::holds_alternative<QDateTime>(v))
        return 1;
    return 2;
}

int bandingSejenis(const NilaiUrut &a, const NilaiUrut &b)
{
    switch (jenis(a)) {
    case 0: {
        auto bulat = [](const NilaiUrut &v) -> std::optional<qint64> {
            if (const bool *x = std::get_if<bool>(&v))
                return *x ? 1 : 0;
            if (const qint64 *x = std::get_if<qint64>(&v))
                return *x;
            return std::nullopt;
        };
        const auto ba = bulat(a);
        const auto bb = bulat(b);
        if (ba && bb)
            return tanda(*ba, *bb);
        auto riil = [](const NilaiUrut &v, std::optional<qint64> n) -> long double {
            return n ? static_cast<long double>(*n) : static_cast<long double>(std::get<double>(v));
        };
        return bandingAngka(riil(a, ba), riil(b, bb));
    }
    case 1: {
        const QDate *da = std::get_if<QDate>(&a);
        const QDate *db = std::get_if<QDate>(&b);
        if (da && db)
            return tanda(da->toJulianDay(), db->toJulianDay());
        const QDateTime ta = da ? da->startOfDay() : std::get<QDateTime>(a);
        const QDateTime tb = db ? db->startOfDay() : std::get<QDateTime>(b);
        return tanda(ta.toMSecsSinceEpoch(), tb.toMSecsSinceEpoch());
    }
    default: {
        const QString *sa = std::get_if<QString>(&a);
        const QString *sb = std::get_if<QString>(&b);
        if (sa && sb) {
            const int c = QString::compare(*sa, *sb, Qt::CaseSensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        const TeksAlami *aa = std::get_if<TeksAlami>(&a);
        const TeksAlami *ab = std::get_if<TeksAlami>(&b);
        if (aa && ab)
            return aa->compareTo(*ab);
        // A column mixing plain and natural texts: plain texts first, so the order stays total.
        return tanda(a.index(), b.index());
    }
    }
}

// Digit runs compared as whole numbers of any length: leading zeros dropped, then the longer
// run is the larger number, then digit by digit.
int bandingDigit(QStringView a, QStringView b)
{
    auto buangNol = [](QStringView s) {
        qsizetype i = 0;
        while (i < s.size() && s[i] == u'0')
            ++i;
        return s.mid(i);
    };
    a = buangNol(a);
    b = buangNol(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool digitAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of s that starts at i: ASCII digits or other characters, as long as it goes.
QStringView runDi(QStringView s, qsizetype i)
{
    const bool digit = digitAscii(s[i]);
    qsizetype j = i + 1;
    while (j < s.size() && digitAscii(s[j]) == digit)
        ++j;
    return s.mid(i, j - i);
}

// The ASCII digits of s from i on (at most `maks`); how many were read.
qsizetype bacaDigit(QStringView s, qsizetype i, qsizetype maks, int *nilai = nullptr)
{
    qsizetype n = 0;
    int v = 0;
    while (n < maks && i + n < s.size() && digitAscii(s[i + n])) {
        v = v * 10 + (s[i + n].unicode() - u'0');
        ++n;
    }
    if (nilai)
        *nilai = v;
    return n;
}

// A leading day/month/year ("5/12/2026", "05/12/2026 10:00"), as the pattern
// ^(\d{1,2})/(\d{1,2})/(\d{4}) of ASCII digits reads it.
std::optional<QDate> bacaTanggal(QStringView t)
{
    int hari = 0, bulan = 0, tahun = 0;
    qsizetype i = 0;
    const qsizetype nh = bacaDigit(t, i, 3, &hari);
    if (nh < 1 || nh > 2 || i + nh >= t.size() || t[i + nh] != u'/')
        return std::nullopt;
    i += nh + 1;
    const qsizetype nb = bacaDigit(t, i, 3, &bulan);
    if (nb < 1 || nb > 2 || i + nb >= t.size() || t[i + nb] != u'/')
        return std::nullopt;
    i += nb + 1;
    if (bacaDigit(t, i, 4, &tahun) != 4)
        return std::nullopt;
    if (tahun == 0)
        tahun = -1; // the calendar has no year 0; the year before 1 is -1
    // Out-of-range months and days roll over: 31/02 is the 3rd of March, 00/03 the last day
    // of February.
    const QDate d = QDate(tahun, 1, 1).addMonths(bulan - 1).addDays(hari - 1);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// An amount as the pattern ^(-?)(?:Rp\s*)?([\d.]+(?:,\d+)?)\s*(%|jt|M)?$ reads it (ASCII digits,
// case-sensitive): "." groups thousands, "," is the decimal mark, "jt" is a million and "M" a
// billion. None when the text does not match or the number part holds no digit.
std::optional<double> bacaAngka(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    const bool negatif = i < n && t[i] == u'-';
    if (negatif)
        ++i;
    if (t.mid(i).startsWith(u"Rp")) {
        i += 2;
        while (i < n && t[i].isSpace())
            ++i;
    }
    // The number in C notation: digits, then "." and the decimals.
    char angka[64];
    std::size_t panjang = 0;
    bool penuh = false; // too many digits for the buffer: read it the slow way
    bool adaDigit = false;
    const qsizetype awal = i;
    while (i < n && (digitAscii(t[i]) || t[i] == u'.')) {
        if (t[i] != u'.') {
            adaDigit = true;
            if (panjang < sizeof angka - 2)
                angka[panjang++] = char(t[i].unicode());
            else
                penuh = true;
        }
        ++i;
    }
    if (i == awal)
        return std::nullopt;
    if (i < n && t[i] == u',') {
        ++i;
        const qsizetype awalDesimal = i;
        if (panjang < sizeof angka - 2)
            angka[panjang++] = '.';
        else
            penuh = true;
        while (i < n && digitAscii(t[i])) {
            if (panjang < sizeof angka - 2)
                angka[panjang++] = char(t[i].unicode());
            else
                penuh = true;
            ++i;
        }
        if (i == awalDesimal)
            return std::nullopt;
    }
    while (i < n && t[i].isSpace())
        ++i;
    double kali = 1;
    const QStringView akhiran = t.mid(i);
    if (akhiran == u"jt")
        kali = 1e6;
    else if (akhiran == u"M")
        kali = 1e9;
    else if (!akhiran.isEmpty() && akhiran != u"%")
        return std::nullopt;
    if (!adaDigit)
        return std::nullopt;
    double v;
    if (penuh) {
        QString s = t.mid(awal, i - awal).trimmed().toString();
        s.remove(u'.');
        s.replace(u',', u'.');
        v = s.toDouble();
    } else {
        v = QByteArrayView(angka, qsizetype(panjang)).toDouble(); // C notation, any locale
    }
    v *= kali;
    return negatif ? -v : v;
}

} // namespace

int TeksAlami::compareTo(const TeksAlami &lain) const
{
    const QStringView a = teks;
    const QStringView b = lain.teks;
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView ra = runDi(a, i);
        const QStringView rb = runDi(b, j);
        int c;
        if (digitAscii(ra.front()) && digitAscii(rb.front())) {
            c = bandingDigit(ra, rb);
        } else {
            const int k = ra.compare(rb, Qt::CaseSensitive);
            c = k < 0 ? -1 : (k > 0 ? 1 : 0);
        }
        if (c != 0)
            return c;
        i += ra.size();
        j += rb.size();
    }
    // Runs are maximal, so whichever text has characters left has more runs.
    return tanda(a.size() - i > 0, b.size() - j > 0);
}

namespace urut_detail {

NilaiUrut siapkan(NilaiUrut v)
{
    if (QString *s = std::get_if<QString>(&v))
        *s = s->toLower();
    return v;
}

int bandingSiap(const NilaiUrut &a, const NilaiUrut &b, bool turun)
{
    const bool ka = kosong(a);
    const bool kb = kosong(b);
    if (ka || kb)
        return ka == kb ? 0 : (ka ? 1 : -1);
    const int ja = jenis(a);
    const int jb = jenis(b);
    const int c = ja != jb ? tanda(ja, jb) : bandingSejenis(a, b);
    return turun ? -c : c;
}

} // namespace urut_detail

int bandingUrut(const NilaiUrut &a, const NilaiUrut &b, bool turun)
{
    return urut_detail::bandingSiap(urut_detail::siapkan(a), urut_detail::siapkan(b), turun);
}

NilaiUrut nilaiUrutTeks(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t.isEmpty() || t == u"\u2013" || t == u"\u2014" || t == u"-")
        return std::monostate{};

    if (const auto d = bacaTanggal(t))
        return *d;
    if (const auto v = bacaAngka(t))
        return *v;
    return t.toLower();
}

QString rupiahRingkas(qint64 n)
{
    // The magnitude as unsigned, so the smallest qint64 has one as well.
    const quint64 m = n < 0 ? quint64(0) - static_cast<quint64>(n) : static_cast<quint64>(n);
    const QString minus = n < 0 ? QStringLiteral("-") : QString();
    if (m < 1'000'000ULL)
        return minus + ribuan(static_cast<qint64>(m));
    if (m < 1'000'000'000ULL) {
        const quint64 persepuluh = (m + 50'000ULL) / 100'000ULL; // halves away from zero
        return minus + QString::number(persepuluh / 10) + u',' + QString::number(persepuluh % 10) +
               QStringLiteral(" jt");
    }
    // (m + 5,000,000) cannot overflow: m is at most 2^63.
    const quint64 perseratus = (m + 5'000'000ULL) / 10'000'000ULL;
    return minus + QString::number(perseratus / 100) + u',' + pad2(static_cast<qint64>(perseratus % 100)) +
           QStringLiteral(" M");
}

UrutTabel UrutTabel::klik(const QVariant &k) const
{
    if (!aktif(k))
        return {k, false};
    if (!turun)
        return {k, true};
    return {};
}

} // namespace lotwise
