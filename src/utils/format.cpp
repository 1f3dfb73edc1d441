/*
 * Turns dates, times, amounts and names into display text, and does month and number arithmetic
 * beside it. The functions share no changing state, so they can be called in any order. The date
 * writers for screens test validity first and then the year range, so the month and weekday tables
 * are only indexed with real values. Numbers at the end of a text are counted up or down digit by
 * digit on the text itself, which frees them from the range of an integer type.
 */
#include "utils/format.h"

#include <QRegularExpression>

#include <array>
#include <cstdlib>
#include <limits>

namespace lotwise {

namespace {

// Monday comes first, to match QDate::dayOfWeek, which counts from 1 for Monday; users subtract 1.
constexpr std::array<QStringView, 7> namaHari = {u"Senin", u"Selasa", u"Rabu", u"Kamis", u"Jumat", u"Sabtu", u"Minggu"};
constexpr std::array<QStringView, 12> namaBulan = {u"Januari",   u"Februari", u"Maret",    u"April",
                                                   u"Mei",       u"Juni",     u"Juli",     u"Agustus",
                                                   u"September", u"Oktober",  u"November", u"Desember"};

bool digitAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// |n| without overflow, also for the smallest qint64.
quint64 besaran(qint64 n)
{
    // Unsigned subtraction wraps by definition, so -5 becomes 5, while negating the smallest
    // qint64 as a signed value would be undefined.
    return n < 0 ? quint64(0) - quint64(n) : quint64(n);
}

// Adds m to the decimal digits in place; the run grows on the left when the sum is longer.
void tambahDigit(QString &digit, quint64 m)
{
    for (qsizetype i = digit.size() - 1; i >= 0 && m > 0; --i) {
        const quint64 jumlah = quint64(digit[i].unicode() - u'0') + m % 10;
        digit[i] = QChar(u'0' + char16_t(jumlah % 10));
        // What is left of m and the carry move on together to the next digit. "95" + 17: 5 + 7
        // writes 2 and leaves 2, 9 + 2 writes 1 and leaves 1, which is then prepended to give
        // "112".
        m = m / 10 + jumlah / 10;
    }
    if (m > 0)
        digit.prepend(QString::number(m));
}

// Subtracts m from the decimal digits in place, keeping their length. False when m is larger
// than the number they make; the digits are then garbage.
bool kurangiDigit(QString &digit, quint64 m)
{
    for (qsizetype i = digit.size() - 1; i >= 0 && m > 0; --i) {
        int d = digit[i].unicode() - u'0';
        const int kurang = int(m % 10);
        m /= 10;
        // A borrow is added to what is still to be subtracted from the digits further left: "100"
        // - 1 borrows twice and ends as "099".
        if (d < kurang) {
            d += 10;
            ++m; // the borrow; m / 10 + 1 cannot overflow
        }
        digit[i] = QChar(u'0' + char16_t(d - kurang));
    }
    return m == 0;
}

} // namespace

QString pad2(qint64 n)
{
    return QString::number(n).rightJustified(2, u'0');
}

namespace {

// The year with at least four digits ("0999", "-0044"), as the date readers want it.
QString tahun4(int tahun)
{
    // The sign is added after padding, so the zeros stand between it and the digits.
    const QString angka = QString::number(std::abs(tahun)).rightJustified(4, u'0');
    return tahun < 0 ? u'-' + angka : angka;
}

} // namespace

QString ymd(const QDate &d)
{
    if (!d.isValid())
        return {};
    return tahun4(d.year()) + u'-' + pad2(d.month()) + u'-' + pad2(d.day());
}

QString dmy(const QDate &d)
{
    if (!d.isValid())
        return {};
    if (!tanggalKalender(d))
        return QStringLiteral("-");
    return pad2(d.day()) + u'/' + pad2(d.month()) + u'/' + tahun4(d.year());
}

bool tanggalKalender(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

QString dmyAtauStrip(const QDate &d)
{
    return d.isValid() ? dmy(d) : QStringLiteral("-");
}

QString jam(const QTime &t)
{
    if (!t.isValid())
        return {};
    return pad2(t.hour()) + u':' + pad2(t.minute());
}

QString jam(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    return jam(t.time());
}

QString tanggalPanjang(const QDate &d)
{
    if (!d.isValid())
        return {};
    if (!tanggalKalender(d))
        return QStringLiteral("-");
    return namaHari[d.dayOfWeek() - 1] + u", " + tanggalSedang(d) + u' ' + QString::number(d.year());
}

QString tanggalSedang(const QDate &d)
{
    if (!d.isValid())
        return {};
    if (!tanggalKalender(d))
        return QStringLiteral("-");
    return QString::number(d.day()) + u' ' + namaBulan[d.month() - 1];
}

QString ribuan(qint64 n)
{
    const QString digit = QString::number(besaran(n));
    QString hasil;
    hasil.reserve(digit.size() + digit.size() / 3 + 1);
    if (n < 0)
        hasil += u'-';
    for (qsizetype i = 0; i < digit.size(); ++i) {
        // A point goes in where the digits still to come are a multiple of three: in "1234567"
        // before the 2 and the 5. The test on i keeps one from leading the number.
        if (i > 0 && (digit.size() - i) % 3 == 0)
            hasil += u'.';
        hasil += digit[i];
    }
    return hasil;
}

QString rupiah(qint64 n)
{
    return u"Rp " + ribuan(n);
}

qint64 parseRibuan(QStringView teks)
{
    constexpr qint64 maks = std::numeric_limits<qint64>::max();
    qint64 nilai = 0;
    for (QChar c : teks) {
        if (!digitAscii(c))
            continue;
        const int d = c.unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined. The caller gets the
        // same 0 as for a text without digits.
        if (nilai > (maks - d) / 10)
            return 0;
        nilai = nilai * 10 + d;
    }
    return nilai;
}

QDate tambahBulan(const QDate &d, int n)
{
    if (!d.isValid())
        return {};
    // Count years on a line without a year 0 gap (1 BC is 0), so that counting back across
    // the start of the era stays the inverse of counting forward.
    const qint64 tahunAwal = d.year() < 0 ? qint64(d.year()) + 1 : qint64(d.year());
    // Months are counted from 0 so that division splits off the years. January 2024 with n = -1
    // gives m = -1, thus quotient 0 and remainder -1, corrected below to month 11 and one year
    // back: December 2023.
    const qint64 m = qint64(d.month() - 1) + n;
    qint64 geserTahun = m / 12;
    qint64 bulan = m % 12;
    if (bulan < 0) { // floor division, so that a negative count moves back
        bulan += 12;
        --geserTahun;
    }
    qint64 tahun = tahunAwal + geserTahun;
    // Back to QDate's numbering, which has no year 0: 0 on the line becomes -1.
    if (tahun <= 0)
        --tahun;
    if (tahun < std::numeric_limits<int>::min() || tahun > std::numeric_limits<int>::max())
        return {};
    // The first of the month exists in every month, so it can tell the month's length before the
    // day is clamped to it.
    const QDate awalBulan(int(tahun), int(bulan) + 1, 1);
    if (!awalBulan.isValid())
        return {};
    return QDate(int(tahun), int(bulan) + 1, qMin(d.day(), awalBulan.daysInMonth()));
}

QString tambahNomor(const QString &s, qint64 n)
{
    if (n == 0 || s.isEmpty() || !digitAscii(s.back()))
        return s;
    qsizetype awal = s.size();
    while (awal > 0 && digitAscii(s[awal - 1]))
        --awal;
    QString digit = s.mid(awal);
    // Both helpers change only the copy in digit, so the unusable digits of a failed subtraction
    // are dropped and s goes back as it came.
    if (n > 0)
        tambahDigit(digit, besaran(n));
    else if (!kurangiDigit(digit, besaran(n)))
        return s;
    return s.left(awal) + digit;
}

QString judulKapital(const QString &teks)
{
    // Splitting at each single blank leaves empty pieces for runs of blanks, and joining them
    // restores the runs.
    QStringList potong = teks.toLower().split(u' ');
    for (QString &p : potong)
        if (!p.isEmpty())
            p = p.left(1).toUpper() + p.mid(1);
    return potong.join(u' ');
}

QString labelJabatan(const QString &teks)
{
    // The Unicode option lets \s match blanks beyond ASCII, such as the no-break space.
    static const QRegularExpression blank(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList kata = teks.trimmed().split(blank, Qt::SkipEmptyParts);
    QStringList hasil;
    hasil.reserve(kata.size());
    for (const QString &k : kata)
        hasil.append(k.size() < 4 ? k.toUpper() : k.left(1).toUpper() + k.mid(1).toLower());
    return hasil.join(u' ');
}

QString teksUnit(const QString &blok, const QString &cluster)
{
    return QString(blok + u' ' + judulKapital(cluster)).trimmed();
}

QString gabungIsi(const QStringList &bagian, const QString &pemisah)
{
    QStringList isi;
    for (const QString &b : bagian)
        if (!b.isEmpty())
            isi.append(b);
    return isi.join(pemisah);
}

} // namespace lotwise
