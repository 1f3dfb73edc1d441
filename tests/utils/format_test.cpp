/*
 * Checks the general formatters and parsers for padded numbers, dates, times, thousands, month
 * arithmetic, document numbers and joined text. The class declares its slots first and defines
 * them below, where most tests fetch one row, call one function and compare. Much of the data sits
 * at the edges: invalid or out-of-range dates, the ends of qint64, leap years and digits outside
 * ASCII. Nothing is shared between tests apart from the two constants.
 */
#include "utils/format.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace lotwise;

namespace {
constexpr qint64 maks = std::numeric_limits<qint64>::max();
constexpr qint64 min = std::numeric_limits<qint64>::min();
} // namespace

// Qt Test pairs a test with its table by name, so renaming a slot means renaming its _data partner
// too. Without the partner the test would run once with no row to fetch from.
class FormatTest : public QObject {
    Q_OBJECT

private slots:
    void pad2_data();
    void pad2();
    void tanggal_data();
    void tanggal();
    void tanggalTakTerbaca_data();
    void tanggalTakTerbaca();
    void jam_data();
    void jam();
    void ribuan_data();
    void ribuan();
    void ribuanSebagaiNilaiFungsi();
    void parseRibuan_data();
    void parseRibuan();
    void tambahBulan_data();
    void tambahBulan();
    void tambahBulanMundurKebalikanMaju_data();
    void tambahBulanMundurKebalikanMaju();
    void tambahNomor_data();
    void tambahNomor();
    void gabungIsi();
};

void FormatTest::pad2_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("hasil");
    QTest::newRow("0") << qint64(0) << "00";
    QTest::newRow("7") << qint64(7) << "07";
    QTest::newRow("59") << qint64(59) << "59";
    // Two is the least width, not a fixed one: longer numbers aren't cut.
    QTest::newRow("three digits stay") << qint64(2024) << "2024";
    // The minus sign counts as a character, so -5 is already two wide and gets no zero.
    QTest::newRow("negative already two chars") << qint64(-5) << "-5";
}

void FormatTest::pad2()
{
    QFETCH(qint64, n);
    QFETCH(QString, hasil);
    // The namespace has to be written out. Inside this class the bare name finds the slot pad2,
    // which takes no arguments and hides the function under test. The same holds for the other
    // slots named after their function.
    QCOMPARE(lotwise::pad2(n), hasil);
}

// ymd, dmy, tanggalPanjang and tanggalSedang of one date.
void FormatTest::tanggal_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QString>("ymd");
    QTest::addColumn<QString>("dmy");
    QTest::addColumn<QString>("panjang");
    QTest::addColumn<QString>("sedang");
    // The weekday appears only in the long form, and the medium form leaves out the year. The rows
    // together cover all seven weekdays, so an index that is off by one shows up.
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << "2024-03-05"
                                  << "05/03/2024"
                                  << "Selasa, 5 Maret 2024"
                                  << "5 Maret";
    QTest::newRow("Monday, January") << QDate(2024, 1, 1) << "2024-01-01"
                                     << "01/01/2024"
                                     << "Senin, 1 Januari 2024"
                                     << "1 Januari";
    QTest::newRow("Sunday, December") << QDate(2023, 12, 31) << "2023-12-31"
                                      << "31/12/2023"
                                      << "Minggu, 31 Desember 2023"
                                      << "31 Desember";
    QTest::newRow("leap day, Thursday") << QDate(2024, 2, 29) << "2024-02-29"
                                        << "29/02/2024"
                                        << "Kamis, 29 Februari 2024"
                                        << "29 Februari";
    QTest::newRow("Wednesday") << QDate(2025, 8, 20) << "2025-08-20"
                               << "20/08/2025"
                               << "Rabu, 20 Agustus 2025"
                               << "20 Agustus";
    QTest::newRow("Friday") << QDate(2025, 10, 17) << "2025-10-17"
                            << "17/10/2025"
                            << "Jumat, 17 Oktober 2025"
                            << "17 Oktober";
    QTest::newRow("Saturday") << QDate(2025, 11, 8) << "2025-11-08"
                              << "08/11/2025"
                              << "Sabtu, 8 November 2025"
                              << "8 November";
    // The numeric forms pad the year to four digits, while the long form writes it plainly: 987 is
    // "0987" in the first two and "987" in the third.
    QTest::newRow("year padded to four digits") << QDate(987, 6, 9) << "0987-06-09"
                                                << "09/06/0987"
                                                << "Sabtu, 9 Juni 987"
                                                << "9 Juni";
    // An invalid date gives empty text in these four forms. Only dmyAtauStrip turns it into a
    // dash.
    QTest::newRow("invalid") << QDate() << ""
                             << ""
                             << ""
                             << "";
}

void FormatTest::tanggal()
{
    QFETCH(QDate, d);
    QTEST(lotwise::ymd(d), "ymd");
    QTEST(lotwise::dmy(d), "dmy");
    QCOMPARE(lotwise::dmyAtauStrip(d), d.isValid() ? lotwise::dmy(d) : QStringLiteral("-"));
    QTEST(lotwise::tanggalPanjang(d), "panjang");
    QTEST(lotwise::tanggalSedang(d), "sedang");
}

void FormatTest::tanggalTakTerbaca_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<bool>("kalender");
    // An all-zero date counted back on the calendar: month 0 of year 0 is December of 2 BC, and
    // day 0 of that month is 30 November. QDate has no year 0, so 2 BC is year -2.
    QTest::newRow("0000-00-00") << QDate(-2, 11, 30) << false;
    // The last day before year 1, and so the nearest date below the accepted range.
    QTest::newRow("1 BC") << QDate(-1, 12, 31) << false;
    QTest::newRow("year 1") << QDate(1, 1, 1) << true;
    // The last accepted day. Years 1 to 9999 count as calendar dates, and the next row is the
    // first day beyond them.
    QTest::newRow("9999") << QDate(9999, 12, 31) << true;
    QTest::newRow("10000") << QDate(10000, 1, 1) << false;
    QTest::newRow("invalid") << QDate() << false;
}

void FormatTest::tanggalTakTerbaca()
{
    QFETCH(QDate, d);
    QFETCH(bool, kalender);
    QCOMPARE(lotwise::tanggalKalender(d), kalender);
    // Here the dash covers both invalid dates and valid ones outside the range, while for accepted
    // dates the result is the same as from dmy.
    QCOMPARE(lotwise::dmyAtauStrip(d), kalender ? lotwise::dmy(d) : QStringLiteral("-"));
    // Every screen formatter shows such a date as "-", never "30/11/-0002".
    if (d.isValid() && !kalender) {
        // An invalid date is kept out of these checks because the three functions give empty text
        // for it, not a dash.
        QCOMPARE(lotwise::dmy(d), QStringLiteral("-"));
        QCOMPARE(lotwise::tanggalPanjang(d), QStringLiteral("-"));
        QCOMPARE(lotwise::tanggalSedang(d), QStringLiteral("-"));
    }
}

void FormatTest::jam_data()
{
    QTest::addColumn<QTime>("t");
    QTest::addColumn<QString>("hasil");
    QTest::newRow("five past seven") << QTime(7, 5) << "07:05";
    QTest::newRow("midnight") << QTime(0, 0) << "00:00";
    // Seconds are cut off, not rounded. Rounding 23:59:59.999 would give 00:00, which is on the
    // next day.
    QTest::newRow("seconds dropped") << QTime(23, 59, 59, 999) << "23:59";
    QTest::newRow("afternoon is 24-hour") << QTime(13, 30) << "13:30";
    QTest::newRow("invalid") << QTime() << "";
}

void FormatTest::jam()
{
    QFETCH(QTime, t);
    QFETCH(QString, hasil);
    QCOMPARE(lotwise::jam(t), hasil);
    // The same through a date and time, local and UTC: the time of day is read as stored.
    const QDate hari(2024, 3, 5);
    // The invalid case needs an invalid QDateTime of its own. Built from a valid date and an
    // invalid time, Qt would set the time to midnight and the result would be "00:00" instead of
    // empty.
    QCOMPARE(lotwise::jam(t.isValid() ? QDateTime(hari, t) : QDateTime()), hasil);
    if (t.isValid())
        QCOMPARE(lotwise::jam(QDateTime(hari, t, Qt::UTC)), hasil);
}

void FormatTest::ribuan_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("hasil");
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1.000";
    QTest::newRow("12345") << qint64(12345) << "12.345";
    QTest::newRow("123456") << qint64(123456) << "123.456";
    QTest::newRow("1234567") << qint64(1234567) << "1.234.567";
    QTest::newRow("-1500") << qint64(-1500) << "-1.500";
    // The sign must not count as a digit: -999 is four characters long but gets no dot, and
    // -100000 in the next row must not become "-.100.000".
    QTest::newRow("-999") << qint64(-999) << "-999";
    QTest::newRow("-100000") << qint64(-100000) << "-100.000";
    QTest::newRow("max") << maks << "9.223.372.036.854.775.807";
    // This magnitude has no positive counterpart in qint64, so plain negation before grouping
    // would overflow.
    QTest::newRow("min") << min << "-9.223.372.036.854.775.808";
}

void FormatTest::ribuan()
{
    QFETCH(qint64, n);
    QFETCH(QString, hasil);
    QCOMPARE(lotwise::ribuan(n), hasil);
    // The currency form is the same text after "Rp ", so a minus sign stands between the prefix
    // and the digits.
    QCOMPARE(lotwise::rupiah(n), u"Rp " + hasil);
}

// Taking the bare address works only while each function has a single overload. Adding a second
// one to ribuan or rupiah would make the assignment ambiguous and stop this test from compiling.
void FormatTest::ribuanSebagaiNilaiFungsi()
{
    // Summary figures take the formatter as a value.
    std::function<QString(qint64)> f = &lotwise::ribuan;
    QCOMPARE(f(2500000), QStringLiteral("2.500.000"));
    f = &lotwise::rupiah;
    QCOMPARE(f(-1500), QStringLiteral("Rp -1.500"));
}

void FormatTest::parseRibuan_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<qint64>("hasil");
    // Everything except the digits 0 to 9 is skipped, so the prefix, blanks and dots need no
    // special handling.
    QTest::newRow("rupiah text") << "Rp 1.250.000" << qint64(1250000);
    QTest::newRow("empty") << "" << qint64(0);
    // Text without any digit gives 0, the same as empty text, so the caller can't tell either from
    // a typed zero.
    QTest::newRow("no digits") << "Rp -." << qint64(0);
    // A comma isn't a decimal mark here: "12,5" becomes 125, not 12. The minus in the next row is
    // lost in the same way.
    QTest::newRow("comma dropped") << "12,5" << qint64(125);
    QTest::newRow("minus dropped") << "-1.000" << qint64(1000);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    // The middle two characters are an Arabic-Indic 2 and a full-width 3. Both are digits in
    // Unicode, yet they are skipped, which leaves 1 and 3.
    QTest::newRow("non-ASCII digits dropped") << QString::fromUtf8("1\u0662\uFF133") << qint64(13);
    QTest::newRow("max") << "9.223.372.036.854.775.807" << maks;
    // One past the largest value gives 0; it neither wraps to a negative number nor stops at the
    // maximum.
    QTest::newRow("max + 1") << "9223372036854775808" << qint64(0);
    QTest::newRow("20 digits") << "12345678901234567890" << qint64(0);
    // The limit is on the value, not on the number of digits, so leading zeros can't cause an
    // overflow.
    QTest::newRow("many leading zeros, small value") << "000000000000000000000042" << qint64(42);
}

void FormatTest::parseRibuan()
{
    QFETCH(QString, teks);
    QFETCH(qint64, hasil);
    QCOMPARE(lotwise::parseRibuan(teks), hasil);
}

void FormatTest::tambahBulan_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("hasil");
    QTest::newRow("zero") << QDate(2024, 5, 31) << 0 << QDate(2024, 5, 31);
    // A day that the target month lacks becomes its last day: 31 January plus 1 gives 29 February
    // in a leap year, and 28 in the next row.
    QTest::newRow("31 Jan 2024 + 1, leap") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
    QTest::newRow("31 Jan 2023 + 1") << QDate(2023, 1, 31) << 1 << QDate(2023, 2, 28);
    // 1900 can be divided by 4 but isn't a leap year, while 2000 in the next row can be divided by
    // 400 and is one.
    QTest::newRow("31 Jan 1900 + 1, not leap") << QDate(1900, 1, 31) << 1 << QDate(1900, 2, 28);
    QTest::newRow("31 Jan 2000 + 1, leap") << QDate(2000, 1, 31) << 1 << QDate(2000, 2, 29);
    QTest::newRow("15 Nov 2024 + 3, year edge") << QDate(2024, 11, 15) << 3 << QDate(2025, 2, 15);
    QTest::newRow("30 Jun 2024 + 36") << QDate(2024, 6, 30) << 36 << QDate(2027, 6, 30);
    // Months 12 and 1 are where a month count taken modulo 12 easily goes wrong: leaving December
    // must raise the year, and landing on it in the next row must not.
    QTest::newRow("Dec + 1") << QDate(2024, 12, 31) << 1 << QDate(2025, 1, 31);
    QTest::newRow("Nov + 1 lands on Dec") << QDate(2024, 11, 30) << 1 << QDate(2024, 12, 30);
    QTest::newRow("31 Mar + 1 clamps to 30 Apr") << QDate(2024, 3, 31) << 1 << QDate(2024, 4, 30);
    QTest::newRow("29 Feb + 12") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    QTest::newRow("29 Feb + 48") << QDate(2024, 2, 29) << 48 << QDate(2028, 2, 29);
    QTest::newRow("Jan + 12") << QDate(2024, 1, 10) << 12 << QDate(2025, 1, 10);
    QTest::newRow("Jan + 24") << QDate(2024, 1, 10) << 24 << QDate(2026, 1, 10);
    QTest::newRow("31 Mar - 1") << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 29);
    QTest::newRow("15 Jan - 1, year edge") << QDate(2024, 1, 15) << -1 << QDate(2023, 12, 15);
    QTest::newRow("Jan - 12") << QDate(2024, 1, 15) << -12 << QDate(2023, 1, 15);
    QTest::newRow("Jan - 13") << QDate(2024, 1, 15) << -13 << QDate(2022, 12, 15);
    // Counting months from 0, May is 4 and 4 - 15 is -11. Rounded down, that is one year back and
    // month 1, February 2023, where the 31st becomes the 28th. Division that cuts towards zero
    // would get the year wrong.
    QTest::newRow("31 May - 15") << QDate(2024, 5, 31) << -15 << QDate(2023, 2, 28);
    // QDate goes from year 1 straight to year -1, so the step across has to skip 0 in both
    // directions.
    QTest::newRow("Jan AD 1 - 1 is Dec 1 BC") << QDate(1, 1, 20) << -1 << QDate(-1, 12, 20);
    QTest::newRow("Dec 1 BC + 1 is Jan AD 1") << QDate(-1, 12, 20) << 1 << QDate(1, 1, 20);
    QTest::newRow("invalid") << QDate() << 1 << QDate();
    // The largest int is 12 times 178956970 plus 7, so January moves on by that many years and
    // seven months, to August, which has a 31st. A total of months since year 0 kept in an int
    // would overflow.
    QTest::newRow("largest count") << QDate(2024, 1, 31) << std::numeric_limits<int>::max()
                                   << QDate(2024 + std::numeric_limits<int>::max() / 12, 8, 31);
}

void FormatTest::tambahBulan()
{
    QFETCH(QDate, d);
    QFETCH(int, n);
    QFETCH(QDate, hasil);
    QCOMPARE(lotwise::tambahBulan(d, n), hasil);
}

// Going back n months undoes going forward n months whenever no clamping happened.
void FormatTest::tambahBulanMundurKebalikanMaju_data()
{
    QTest::addColumn<int>("n");
    // Includes the counts on both sides of one and two whole years, and a long one of 100 years
    // and a month.
    for (int n : {1, 5, 11, 12, 13, 23, 24, 25, 120, 1201})
        QTest::addRow("%d", n) << n;
}

void FormatTest::tambahBulanMundurKebalikanMaju()
{
    QFETCH(int, n);
    for (int bulan = 1; bulan <= 12; ++bulan) {
        // Every month has a 28th, so no step is shortened. From 31 January 2024 the way there and
        // back would end on 29 January, since February cuts the day to 29.
        const QDate d(2024, bulan, 28);
        QCOMPARE(lotwise::tambahBulan(lotwise::tambahBulan(d, n), -n), d);
        // The reverse order matters too, because here the first step goes back across the start of
        // the year.
        QCOMPARE(lotwise::tambahBulan(lotwise::tambahBulan(d, -n), n), d);
    }
}

void FormatTest::tambahNomor_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("hasil");
    // The digits at the end are raised and keep their width through leading zeros: 009 plus 2 is
    // 011.
    QTest::newRow("BK/009 + 2") << "BK/009" << qint64(2) << "BK/011";
    // When the sum needs more digits than there were, the text grows instead of wrapping to 00.
    QTest::newRow("99 + 1") << "99" << qint64(1) << "100";
    QTest::newRow("X99 + 1") << "X99" << qint64(1) << "X100";
    QTest::newRow("BK/0099 + 1") << "BK/0099" << qint64(1) << "BK/0100";
    // The digits must stand at the very end. With a letter after them the text comes back
    // unchanged.
    QTest::newRow("ends in a letter") << "BK/12A" << qint64(1) << "BK/12A";
    QTest::newRow("empty") << "" << qint64(1) << "";
    QTest::newRow("zero keeps the text") << "BK/009" << qint64(0) << "BK/009";
    QTest::newRow("zero, letter end") << "abc" << qint64(0) << "abc";
    QTest::newRow("only the last run") << "A1-B9" << qint64(1) << "A1-B10";
    QTest::newRow("big step") << "INV-0001" << qint64(12345) << "INV-12346";
    QTest::newRow("non-ASCII digit is not a digit")
        << QString::fromUtf8("A\u0661") << qint64(1) << QString::fromUtf8("A\u0661");
    // The run has twenty digits and doesn't fit in qint64, so the sum can't be made by converting
    // it to that type. The carry has to pass through all the digits and add one in front.
    QTest::newRow("run longer than qint64") << "X99999999999999999999" << qint64(1) << "X100000000000000000000";
    QTest::newRow("sum beyond qint64") << "N9223372036854775807" << qint64(1) << "N9223372036854775808";
    QTest::newRow("add max") << "N0000000000000000000001" << maks << "N0009223372036854775808";
    // Negative steps keep the width as well: 011 less 2 is 009.
    QTest::newRow("negative") << "BK/011" << qint64(-2) << "BK/009";
    QTest::newRow("negative to zero") << "BK/005" << qint64(-5) << "BK/000";
    // Zero is the lowest result. A step that would go below it leaves the text as it was, rather
    // than stopping at 000.
    QTest::newRow("negative below zero keeps the text") << "BK/005" << qint64(-6) << "BK/005";
    // The borrow runs through the whole number, and the leading zero keeps its width of 21 digits.
    QTest::newRow("negative, long run") << "X100000000000000000000" << qint64(-1) << "X099999999999999999999";
    // The smallest step takes away exactly the number in the text and leaves zeros at full width.
    // Its magnitude can't be held as a positive qint64.
    QTest::newRow("min") << "X09223372036854775808" << min << "X00000000000000000000";
    // The number is one less than the step, so the result would be -1 and the text stays.
    QTest::newRow("min below zero") << "X9223372036854775807" << min << "X9223372036854775807";
}

void FormatTest::tambahNomor()
{
    QFETCH(QString, s);
    QFETCH(qint64, n);
    QFETCH(QString, hasil);
    QCOMPARE(lotwise::tambahNomor(s, n), hasil);
}

void FormatTest::gabungIsi()
{
    // An empty part goes together with its separator, so no double separator appears between A and
    // B.
    QCOMPARE(lotwise::gabungIsi({QStringLiteral("A"), QString(), QStringLiteral("B")}), QStringLiteral("A · B"));
    // A single blank isn't empty and stays as a part: the result is "A/ /B". The second argument
    // replaces the default " · ".
    QCOMPARE(lotwise::gabungIsi({QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("B")}, QStringLiteral("/")),
             QStringLiteral("A/ /B"));
    // With every part empty there is nothing to join, so no separator is left over.
    QCOMPARE(lotwise::gabungIsi({QString(), QString()}), QString());
}

QTEST_GUILESS_MAIN(FormatTest)
#include "format_test.moc"
