/*
 * Checks the row type Baris and the baca readers that turn a JSON value into text, whole numbers,
 * doubles, flags and dates. Most tests are tables: a _data slot lists raw JSON or plain text with
 * the expected result, and the slot of the same name reads one table row at a time and compares.
 * JSON fixtures go through json::uraiObjek before a reader sees them, so a number, a text and a
 * missing key reach it as a parsed answer would deliver them. The tests share no state and may run
 * in any order. Much of the value lies in the edges: rounding, overflow, dates that roll over, and
 * where two similar readers give different results.
 */
#include "models/baris.h"

#include "utils/format.h"
#include "utils/json.h"

#include <QTest>

#include <limits>

using namespace lotwise;
namespace bj = boost::json;

namespace {

// A row {"k": <nilai>}, or a row without "k" when nilai is empty.
Baris barisDengan(const QByteArray &nilai)
{
    // An absent key and an empty JSON text stay apart here: teks("") yields two quote characters,
    // so its length is 2 and it takes the parsing path below.
    if (nilai.isEmpty())
        return Baris::dari(bj::object());
    // The value is pasted in as it stands, so it must already be valid JSON: null, 12 and true go
    // in bare, texts must come through teks().
    const QByteArray teks = "{\"k\":" + nilai + '}';
    std::optional<bj::object> o = json::uraiObjek(json::sv(teks));
    // A fixture that fails to parse ends the whole run. Returning an empty row instead would let
    // the many cases that expect 0 or an empty text pass for the wrong reason.
    if (!o)
        qFatal("bad fixture: %s", teks.constData());
    return Baris::dari(std::move(*o));
}

// A JSON text value.
QByteArray teks(const char *s)
{
    // Nothing is escaped here. A quote or backslash in s must already be in JSON form, which is
    // why the callers write \\t in C++ to get the JSON escape \t.
    return '"' + QByteArray(s) + '"';
}

} // namespace

// Qt Test finds the tests as private slots and pairs each with its table by the _data suffix. A
// QFETCH must repeat the column's name and type exactly, or the test aborts. Several slots share
// their name with a reader, so the calls need the baca:: prefix.
class BarisTest : public QObject {
    Q_OBJECT

private slots:
    void baris();
    void barisBerbagiJawaban();
    void s_data();
    void s();
    void i_data();
    void i();
    void d_data();
    void d();
    void tanggal_data();
    void tanggal();
    void tanggalTidakCocok_data();
    void tanggalTidakCocok();
    void tanggalBolakBalik_data();
    void tanggalBolakBalik();
    void tPotong_data();
    void tPotong();
    void isiDanBerkas_data();
    void isiDanBerkas();
    void bukanStrip_data();
    void bukanStrip();
    void tgl_data();
    void tgl();
    void semuaPembaca_data();
    void semuaPembaca();
    void atau_data();
    void atau();
};

void BarisTest::baris()
{
    // A row built without an object must still answer every question: lookups give null and
    // objek() returns a reference to an empty object, so callers need no check first.
    const Baris kosong;
    QVERIFY(kosong.kosong());
    QVERIFY(!kosong.ada("a"));
    QVERIFY(!kosong.nilai("a"));
    QVERIFY(kosong.objek().empty());

    bj::object o;
    o["a"] = "x";
    o["n"] = nullptr;
    const Baris b = Baris::dari(o);
    o["a"] = "diubah"; // the row holds its own copy
    QVERIFY(!b.kosong());
    QCOMPARE(json::q(b.nilai("a")->get_string()), QStringLiteral("x"));
    QVERIFY(b.ada("n")); // JSON null is a value of the row
    QVERIFY(b.nilai("n")->is_null());
    QVERIFY(!b.ada("tidak"));
    // Addresses are compared, not contents: bagikan() must hand out the very object that objek()
    // refers to, not an equal copy.
    QCOMPARE(&b.objek(), b.bagikan().get());
    QVERIFY(Baris::dari(bj::object()).kosong());
    QCOMPARE(baca::s(b.nilai("a")), QStringLiteral("x"));
}

void BarisTest::barisBerbagiJawaban()
{
    // Rows pointing into one parsed answer keep the answer alive after its owner lets go.
    QList<Baris> rows;
    {
        // The object is const from here on, so nothing can add to its array and move the elements
        // that the rows point at.
        auto jawaban = std::make_shared<const bj::object>(
            *json::uraiObjek(R"({"data":[{"id":"1","nama":"Blok A"},{"id":"2","nama":"Blok B"}]})"));
        // The loop variable has to be a reference. With a copy per round, the pointer given to
        // Baris would refer to a value that dies at the end of that round.
        for (const bj::value &row : jawaban->at("data").get_array())
            rows.append(Baris(jawaban, &row.get_object()));
    }
    QCOMPARE(rows.size(), 2);
    QCOMPARE(baca::s(rows[1].nilai("nama")), QStringLiteral("Blok B"));
    // The 2 is one share for each of the two rows. The local jawaban has already given up its own,
    // and bagikan() must not add another while it is being asked.
    QCOMPARE(rows[0].bagikan().use_count(), 2);
}

void BarisTest::s_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("tidak ada") << QByteArray() << "";
    QTest::newRow("null") << QByteArray("null") << "";
    QTest::newRow("angka 12") << QByteArray("12") << "12";
    // A number is written out from its parsed value, not from its source text. 12.0 is a double
    // and keeps .0 to tell it from the integer 12, while 12.50 loses its last zero.
    QTest::newRow("angka 12.0") << QByteArray("12.0") << "12.0";
    QTest::newRow("angka 12.50") << QByteArray("12.50") << "12.5";
    QTest::newRow("angka 1e21") << QByteArray("1e21") << "1e+21";
    QTest::newRow("angka negatif") << QByteArray("-3") << "-3";
    // The JSON parser turns the two escapes into a real tab and newline, so this shows that
    // trimming covers them as well as spaces.
    QTest::newRow("spasi di sekeliling") << teks("  A-1 \\t\\n") << "A-1";
    QTest::newRow("spasi di tengah tetap") << teks(" Blok  A ") << "Blok  A";
    QTest::newRow("spasi saja") << teks("   ") << "";
    QTest::newRow("benar") << QByteArray("true") << "true";
    // Values that are neither text nor number are written back as compact JSON, so the space after
    // the comma disappears.
    QTest::newRow("daftar") << QByteArray(R"([1, "a"])") << R"([1,"a"])";
}

void BarisTest::s()
{
    QFETCH(QByteArray, nilai);
    QFETCH(QString, hasil);
    // The value found by nilai() belongs to a temporary row. That works because the row lives
    // until the end of the full expression; storing the pointer and reading it in a later
    // statement would leave it dangling.
    QCOMPARE(baca::s(barisDengan(nilai).nilai("k")), hasil);
}

void BarisTest::i_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<qint64>("hasil");

    const qint64 maks = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();

    QTest::newRow("bulat") << teks("42") << qint64(42);
    QTest::newRow("bertanda plus") << teks("+7") << qint64(7);
    QTest::newRow("negatif") << teks("-15") << qint64(-15);
    QTest::newRow("nol di depan") << teks("007") << qint64(7);
    QTest::newRow("spasi di sekeliling") << teks(" 42 ") << qint64(42);
    // Halves round away from zero: 12.5 gives 13, -2.5 gives -3 and -0.5 gives -1, while -0.4 and
    // 0.49 give 0.
    QTest::newRow("12.5") << teks("12.5") << qint64(13);
    QTest::newRow("2.5") << teks("2.5") << qint64(3);
    QTest::newRow("-2.5") << teks("-2.5") << qint64(-3);
    QTest::newRow("-0.5") << teks("-0.5") << qint64(-1);
    QTest::newRow("0.49") << teks("0.49") << qint64(0);
    QTest::newRow("-0.4") << teks("-0.4") << qint64(0);
    QTest::newRow("1e3") << teks("1e3") << qint64(1000);
    QTest::newRow("2.5E+2") << teks("2.5E+2") << qint64(250);
    // The exponent is applied before rounding: 1.5e-1 is 0.15 and gives 0, 5e-1 is 0.5 and gives
    // 1.
    QTest::newRow("1.5e-1") << teks("1.5e-1") << qint64(0);
    QTest::newRow("5e-1") << teks("5e-1") << qint64(1);
    QTest::newRow("titik di depan") << teks(".5") << qint64(1);
    QTest::newRow("titik di belakang") << teks("5.") << qint64(5);
    // 2^53+1 is the first whole number a double cannot hold; by way of a double it would come back
    // as 9007199254740992. This row and the next need the digits themselves to be read.
    QTest::newRow("2^53+1 tepat") << teks("9007199254740993") << qint64(9007199254740993);
    QTest::newRow("2^53+1 dengan pecahan") << teks("9007199254740993.0") << qint64(9007199254740993);
    // The nearest double to this text is exactly 0.5, which would round to 1. The expected 0 holds
    // only if the rounding looks at the written digits.
    QTest::newRow("hampir setengah") << teks("0.49999999999999999999") << qint64(0);
    QTest::newRow("terbesar") << teks("9223372036854775807") << maks;
    QTest::newRow("terkecil") << teks("-9223372036854775808") << min;
    // A text beyond the qint64 range gives 0, not the nearest bound.
    QTest::newRow("lewat terbesar") << teks("9223372036854775808") << qint64(0);
    QTest::newRow("lewat terkecil") << teks("-9223372036854775809") << qint64(0);
    // The text itself lies below 2^63, but rounding the half up lands on 9223372036854775808, one
    // past the largest value. The range must therefore be checked after rounding.
    QTest::newRow("dibulatkan lewat") << teks("9223372036854775807.5") << qint64(0);
    QTest::newRow("eksponen besar") << teks("1e400") << qint64(0);
    // The exponent alone is too large for a qint64. It must not wrap round to a small number and
    // produce a plausible amount.
    QTest::newRow("eksponen raksasa") << teks("1e99999999999999999999") << qint64(0);
    QTest::newRow("eksponen kecil") << teks("1e-400") << qint64(0);
    QTest::newRow("nol dengan eksponen besar") << teks("0e99999") << qint64(0);
    QTest::newRow("angka JSON 7.49") << QByteArray("7.49") << qint64(7);
    QTest::newRow("angka JSON 12") << QByteArray("12") << qint64(12);
    QTest::newRow("angka JSON 1e300") << QByteArray("1e300") << qint64(0);
    // This is the largest uint64, which the parser can hold but a qint64 cannot, so it reads as 0
    // like the texts out of range.
    QTest::newRow("angka JSON uint64") << QByteArray("18446744073709551615") << qint64(0);

    QTest::newRow("huruf") << teks("abc") << qint64(0);
    QTest::newRow("kosong") << teks("") << qint64(0);
    QTest::newRow("tidak ada") << QByteArray() << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("benar") << QByteArray("true") << qint64(0);
    // The whole text has to be a number; a readable start is not enough. 1.500.000 gives 0 rather
    // than 1 or 2, and 12% gives 0 rather than 12. A caller cannot tell such a 0 from a real zero.
    QTest::newRow("ribuan titik") << teks("1.500.000") << qint64(0);
    QTest::newRow("koma") << teks("1,5") << qint64(0);
    QTest::newRow("spasi di dalam") << teks("1 000") << qint64(0);
    QTest::newRow("persen") << teks("12%") << qint64(0);
    QTest::newRow("heksadesimal") << teks("0x10") << qint64(0);
    QTest::newRow("NaN") << teks("NaN") << qint64(0);
    QTest::newRow("Infinity") << teks("Infinity") << qint64(0);
    QTest::newRow("titik saja") << teks(".") << qint64(0);
    QTest::newRow("tanda saja") << teks("-") << qint64(0);
    QTest::newRow("eksponen tanpa angka") << teks("1e") << qint64(0);
    QTest::newRow("eksponen saja") << teks("e3") << qint64(0);
    QTest::newRow("dua tanda") << teks("+-1") << qint64(0);
    // Wide digits, spelled here as UTF-8 bytes, do not count as digits. A parser that accepts any
    // Unicode digit would fail this row.
    QTest::newRow("angka lebar") << QByteArray("\"\xef\xbc\x91\xef\xbc\x92\"") << qint64(0);
}

void BarisTest::i()
{
    QFETCH(QByteArray, nilai);
    QFETCH(qint64, hasil);
    QCOMPARE(baca::i(barisDengan(nilai).nilai("k")), hasil);
}

void BarisTest::d_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<double>("hasil");

    QTest::newRow("11") << teks("11") << 11.0;
    QTest::newRow("12.5") << teks("12.5") << 12.5;
    QTest::newRow("plus") << teks("+2") << 2.0;
    QTest::newRow("negatif") << teks("-0.25") << -0.25;
    QTest::newRow("titik di depan") << teks(".5") << 0.5;
    QTest::newRow("1e3") << teks("1e3") << 1000.0;
    QTest::newRow("spasi di sekeliling") << teks(" 3.25 ") << 3.25;
    QTest::newRow("angka JSON") << QByteArray("12.5") << 12.5;
    QTest::newRow("angka JSON bulat") << QByteArray("7") << 7.0;

    QTest::newRow("persen") << teks("11%") << 0.0;
    QTest::newRow("koma") << teks("1,5") << 0.0;
    QTest::newRow("ribuan titik") << teks("1.500.000") << 0.0;
    // The value is too large for a double and would become infinity; d() gives 0 instead.
    QTest::newRow("eksponen besar") << teks("1e400") << 0.0;
    // NaN, inf and the hexadecimal 0x1p3 are forms that C's strtod accepts. They must read as 0
    // here, so a parser of that kind cannot be used without a check of the text first.
    QTest::newRow("NaN") << teks("NaN") << 0.0;
    QTest::newRow("inf") << teks("inf") << 0.0;
    QTest::newRow("heksadesimal") << teks("0x1p3") << 0.0;
    QTest::newRow("huruf") << teks("abc") << 0.0;
    QTest::newRow("kosong") << teks("") << 0.0;
    QTest::newRow("tidak ada") << QByteArray() << 0.0;
    QTest::newRow("null") << QByteArray("null") << 0.0;
}

void BarisTest::d()
{
    QFETCH(QByteArray, nilai);
    QFETCH(double, hasil);
    // QCOMPARE allows doubles a small difference relative to their size. With an expected 0.0 that
    // allowance shrinks to nothing, so the rows for unreadable input demand an exact zero.
    QCOMPARE(baca::d(barisDengan(nilai).nilai("k")), hasil);
}

void BarisTest::tanggal_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<QTime>("waktu");
    QTest::addColumn<bool>("utc");

    const QDate maret5(2024, 3, 5);
    // The day and time given here are those of the result. For a text with a zone they are already
    // shifted to UTC, and utc is true.
    auto baris = [](const char *nama, const char *t, QDate tgl, QTime jam, bool utc) {
        QTest::newRow(nama) << QString::fromUtf8(t) << tgl << jam << utc;
    };

    // Forms of the date and the time of day.
    baris("tanggal", "2024-03-05", maret5, QTime(0, 0), false);
    baris("tanpa garis", "20240305", maret5, QTime(0, 0), false);
    baris("garis sebagian", "2024-0305", maret5, QTime(0, 0), false);
    baris("spasi jam", "2024-03-05 14:30:00", maret5, QTime(14, 30), false);
    baris("T jam menit", "2024-03-05T14:30", maret5, QTime(14, 30), false);
    baris("jam saja", "2024-03-05T14", maret5, QTime(14, 0), false);
    baris("tanpa titik dua", "20240305T143015", maret5, QTime(14, 30, 15), false);
    baris("pecahan enam", "2024-03-05 14:30:15.123456", maret5, QTime(14, 30, 15, 123), false);
    // The digits after the seconds are a decimal fraction, not a count of milliseconds: ,5 is 500
    // ms, and .05 in the next row is 50 ms.
    baris("pecahan koma", "2024-03-05 14:30:15,5", maret5, QTime(14, 30, 15, 500), false);
    baris("pecahan dua", "2024-03-05 14:30:15.05", maret5, QTime(14, 30, 15, 50), false);
    // Digits past the third are cut, not rounded. Rounding would carry into 14:30:16 and, just
    // before midnight, into the next day.
    baris("pecahan panjang dipotong", "2024-03-05 14:30:15.9999999", maret5, QTime(14, 30, 15, 999), false);

    // Zones.
    baris("Z", "2024-03-05T14:30:00Z", maret5, QTime(14, 30), true);
    baris("z kecil", "2024-03-05T14:30:00z", maret5, QTime(14, 30), true);
    baris("spasi Z", "2024-03-05 14:30:00 Z", maret5, QTime(14, 30), true);
    baris("Z setelah jam", "2024-03-05T14Z", maret5, QTime(14, 0), true);
    baris("+07:00", "2024-03-05T14:30:00+07:00", maret5, QTime(7, 30), true);
    baris("+0700", "2024-03-05T14:30:00+0700", maret5, QTime(7, 30), true);
    baris("spasi +07", "2024-03-05 14:30:00 +07", maret5, QTime(7, 30), true);
    // The offset is subtracted to reach UTC: 01:30 less 5:30 is 20:00 on the day before. In the
    // next row 22:00 plus 3:00 is 01:00 on the day after.
    baris("+05:30 lewat hari", "2024-03-05T01:30:00+05:30", QDate(2024, 3, 4), QTime(20, 0), true);
    baris("-03:00 lewat hari", "2024-03-05T22:00:00-03:00", QDate(2024, 3, 6), QTime(1, 0), true);
    baris("pecahan lalu zona", "2024-03-05T14:30:00.05-12", QDate(2024, 3, 6), QTime(2, 30, 0, 50), true);

    // Years.
    baris("tahun bertanda plus", "+2024-03-05", maret5, QTime(0, 0), false);
    baris("tahun lima angka", "12345-06-07T00:00Z", QDate(12345, 6, 7), QTime(0, 0), true);
    baris("tahun enam angka", "123456-01-02T03:04:05Z", QDate(123456, 1, 2), QTime(3, 4, 5), true);
    baris("tahun enam tanpa garis", "+1234560102T00Z", QDate(123456, 1, 2), QTime(0, 0), true);
    // Without dashes the last four digits are month and day, so this is year 123456, month 78, day
    // 90. Month 78 is 77 months after January, which is 6 years and 5 months, giving June 123462;
    // day 90 is 89 days after the first.
    baris("sepuluh angka", "1234567890T00Z", QDate(123462, 6, 1).addDays(89), QTime(0, 0), true);
    baris("tahun 1", "0001-01-01T00:00Z", QDate(1, 1, 1), QTime(0, 0), true);
    // QDate has no year 0: its year -1 comes directly before year 1. A written year 0 is therefore
    // -1 in QDate, and each written negative year lies one further down, as -1 becomes -2.
    baris("tahun 0", "0000-01-01T00:00Z", QDate(-1, 1, 1), QTime(0, 0), true);
    baris("tahun -1", "-0001-12-31T00:00Z", QDate(-2, 12, 31), QTime(0, 0), true);
    baris("tahun negatif enam angka", "-012345-01-01T00:00Z", QDate(-12346, 1, 1), QTime(0, 0), true);

    // Parts out of range roll over.
    baris("semua nol", "0000-00-00", QDate(-2, 11, 30), QTime(0, 0), false);
    baris("30 Februari kabisat", "2024-02-30", QDate(2024, 3, 1), QTime(0, 0), false);
    baris("29 Februari biasa", "2023-02-29", QDate(2023, 3, 1), QTime(0, 0), false);
    baris("bulan 13", "2024-13-01", QDate(2025, 1, 1), QTime(0, 0), false);
    // Month 0 is December of the year before, and day 0 is the last day of the month before. All
    // zeros combine both: December of written year -1, then back to 30 November, which QDate calls
    // year -2.
    baris("bulan 0", "2024-00-15", QDate(2023, 12, 15), QTime(0, 0), false);
    baris("hari 0", "2024-03-00", QDate(2024, 2, 29), QTime(0, 0), false);
    // Month 99 is 98 months after January 2024, or 8 years and 2 months, which is March 2032. Day
    // 99 then adds 98 days to the first of that month.
    baris("bulan dan hari 99", "2024-99-99", QDate(2032, 3, 1).addDays(98), QTime(0, 0), false);
    baris("jam 24", "2024-12-31T24:00:00Z", QDate(2025, 1, 1), QTime(0, 0), true);
    baris("menit dan detik 60", "2024-03-05T23:60:60Z", QDate(2024, 3, 6), QTime(0, 1), true);
    // 99 hours are 4 days and 3 hours, 99 minutes are 1:39:00 and 99 seconds are 0:01:39. Together
    // they give 04:40:39 four days later.
    baris("semua 99", "2024-03-05T99:99:99Z", QDate(2024, 3, 9), QTime(4, 40, 39), true);
    baris("jam 24 lokal", "2024-03-05 24:00", QDate(2024, 3, 6), QTime(0, 0), false);
}

void BarisTest::tanggal()
{
    QFETCH(QString, teks);
    QFETCH(QDate, tanggal);
    QFETCH(QTime, waktu);
    QFETCH(bool, utc);

    const std::optional<QDateTime> hasil = baca::tanggal(teks);
    QVERIFY(hasil);
    const Qt::TimeSpec spec = utc ? Qt::UTC : Qt::LocalTime;
    // The time spec needs its own check because QDateTime equality compares moments. On a machine
    // whose local zone is UTC, a local result would equal the expected UTC one.
    QCOMPARE(hasil->timeSpec(), spec);
    QCOMPARE(*hasil, QDateTime(tanggal, waktu, spec));
    QCOMPARE(hasil->date(), tanggal);
    QCOMPARE(hasil->time(), waktu);
}

// Every date written as ymd (a draft's date, a request's date) reads back as the same date.
void BarisTest::tanggalBolakBalik_data()
{
    QTest::addColumn<QDate>("tanggal");
    // tanggal() refuses a year of three digits, so ymd() has to pad this one to 0999 for the trip
    // back to work.
    QTest::newRow("tahun 999") << QDate(999, 3, 5);
    QTest::newRow("tahun 1") << QDate(1, 1, 1);
    QTest::newRow("tahun 2024") << QDate(2024, 2, 29);
    QTest::newRow("tahun 10000") << QDate(10000, 12, 31);
}

void BarisTest::tanggalBolakBalik()
{
    QFETCH(QDate, tanggal);
    const std::optional<QDateTime> hasil = baca::tanggal(ymd(tanggal));
    // QVERIFY leaves the test when it fails, so the dereference below is not reached with an empty
    // optional.
    QVERIFY(hasil);
    QCOMPARE(hasil->date(), tanggal);
}

void BarisTest::tanggalTidakCocok_data()
{
    QTest::addColumn<QString>("teks");

    QTest::newRow("kosong") << QString();
    QTest::newRow("garis miring") << QStringLiteral("05/03/2024");
    QTest::newRow("bulan satu angka") << QStringLiteral("2024-3-5");
    QTest::newRow("tahun tiga angka") << QStringLiteral("123-03-05");
    QTest::newRow("tahun tujuh angka") << QStringLiteral("1234567-03-05");
    QTest::newRow("tujuh angka") << QStringLiteral("2024030");
    QTest::newRow("dua garis") << QStringLiteral("2024--03-05");
    QTest::newRow("T tanpa jam") << QStringLiteral("2024-03-05T");
    QTest::newRow("t kecil") << QStringLiteral("2024-03-05t14:30");
    // A run of digits without dashes can be at most ten long, six for the year and four for month
    // and day. These twelve do not fit, and the time needs a T or a space before it.
    QTest::newRow("jam tanpa pemisah") << QStringLiteral("202403051430");
    QTest::newRow("menit satu angka") << QStringLiteral("2024-03-05 14:3");
    QTest::newRow("titik dua di akhir") << QStringLiteral("2024-03-05 14:");
    QTest::newRow("pecahan tanpa angka") << QStringLiteral("2024-03-05T14:30:00.");
    // A fraction may follow seconds only, not minutes.
    QTest::newRow("pecahan tanpa detik") << QStringLiteral("2024-03-05T14:30.5");
    // A zone needs a time of day before it; a bare date with Z is refused rather than taken as
    // midnight UTC.
    QTest::newRow("zona tanpa jam") << QStringLiteral("2024-03-05Z");
    QTest::newRow("zona satu angka") << QStringLiteral("2024-03-05T14:30:00+7");
    QTest::newRow("menit zona satu angka") << QStringLiteral("2024-03-05T14:30:00+07:0");
    QTest::newRow("dua zona") << QStringLiteral("2024-03-05T14:30:00ZZ");
    QTest::newRow("dua spasi sebelum zona") << QStringLiteral("2024-03-05T14:30:00  Z");
    QTest::newRow("spasi di akhir") << QStringLiteral("2024-03-05 ");
    // tanggal() does not trim. The readers that start from a JSON value do, as the row with spaces
    // around it in tPotong_data shows.
    QTest::newRow("spasi di awal") << QStringLiteral(" 2024-03-05");
    QTest::newRow("angka lebar") << QString::fromUtf8("\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x94-03-05");
    QTest::newRow("tanggal Inggris") << QStringLiteral("5 March 2024");
    QTest::newRow("huruf") << QStringLiteral("tanggal");
}

void BarisTest::tanggalTidakCocok()
{
    QFETCH(QString, teks);
    QVERIFY(!baca::tanggal(teks).has_value());
}

void BarisTest::tPotong_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<QDateTime>("t");       // invalid: absent
    QTest::addColumn<QDateTime>("tPotong"); // invalid: absent

    const QDateTime tiada;
    const QDateTime akhir1989(QDate(1989, 12, 31), QTime(0, 0), Qt::LocalTime);
    const QDateTime awal1990(QDate(1990, 1, 1), QTime(0, 0), Qt::LocalTime);
    const QDateTime maret5(QDate(2024, 3, 5), QTime(14, 30), Qt::LocalTime);
    // Midnight on 1 January 1990 at +07:00, less seven hours, is 17:00 on 31 December 1989 in UTC.
    const QDateTime utc1989(QDate(1989, 12, 31), QTime(17, 0), Qt::UTC);

    QTest::newRow("2024 lokal") << teks("2024-03-05 14:30:00") << maret5 << maret5;
    QTest::newRow("spasi di sekeliling") << teks(" 2024-03-05 14:30 ") << maret5 << maret5;
    // tPotong() drops what lies before 1990 and t() keeps it. The next row is the first day that
    // passes.
    QTest::newRow("1989") << teks("1989-12-31") << akhir1989 << tiada;
    QTest::newRow("1990") << teks("1990-01-01") << awal1990 << awal1990;
    // The cut is judged on the converted UTC date, so a text that says 1990 in its own zone is
    // still dropped when UTC is in 1989.
    QTest::newRow("1990 dengan zona jadi 1989 UTC") << teks("1990-01-01T00:00:00+07:00") << utc1989 << tiada;
    QTest::newRow("semua nol") << teks("0000-00-00") << QDateTime(QDate(-2, 11, 30), QTime(0, 0), Qt::LocalTime)
                               << tiada;
    // A JSON number is read through its text form, so 20240305 works as a date without dashes.
    QTest::newRow("angka JSON") << QByteArray("20240305") << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)
                                << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
    QTest::newRow("tidak cocok") << teks("05/03/2024") << tiada << tiada;
    QTest::newRow("kosong") << teks("") << tiada << tiada;
    QTest::newRow("null") << QByteArray("null") << tiada << tiada;
    QTest::newRow("tidak ada") << QByteArray() << tiada << tiada;
}

void BarisTest::tPotong()
{
    QFETCH(QByteArray, nilai);
    QFETCH(QDateTime, t);
    QFETCH(QDateTime, tPotong);

    const Baris b = barisDengan(nilai);
    const std::optional<QDateTime> biasa = baca::t(b.nilai("k"));
    const std::optional<QDateTime> potong = baca::tPotong(b.nilai("k"));
    // Presence is compared first. An expected invalid QDateTime stands for an empty optional,
    // which must not be dereferenced below.
    QCOMPARE(biasa.has_value(), t.isValid());
    if (biasa) {
        QCOMPARE(*biasa, t);
        QCOMPARE(biasa->timeSpec(), t.timeSpec());
    }
    QCOMPARE(potong.has_value(), tPotong.isValid());
    if (potong)
        QCOMPARE(*potong, tPotong);
}

void BarisTest::isiDanBerkas_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<QString>("isi");
    QTest::addColumn<QString>("berkas");

    QTest::newRow("teks") << teks(" Blok A ") << "Blok A"
                          << "Blok A";
    QTest::newRow("nol") << teks("0") << ""
                         << "0";
    // isi() drops the exact text 0, not whatever equals zero: 00 stays, and so does the JSON
    // number 0.0, whose text keeps its fraction.
    QTest::newRow("nol nol") << teks("00") << "00"
                             << "00";
    QTest::newRow("angka JSON 0") << QByteArray("0") << ""
                                  << "0";
    QTest::newRow("angka JSON 0.0") << QByteArray("0.0") << "0.0"
                                    << "0.0";
    QTest::newRow("strip") << teks("-") << ""
                           << "-";
    // Trimming comes before the comparison, so a dash with spaces around it is dropped by isi() as
    // well. sBerkas() keeps the dash, since it drops a different set of words.
    QTest::newRow("strip berspasi") << teks(" - ") << ""
                                    << "-";
    QTest::newRow("None") << teks("None") << "None"
                          << "";
    QTest::newRow("None berspasi") << teks(" None ") << "None"
                                   << "";
    // The words sBerkas() drops are matched with their case: None and null become empty, while
    // none and NULL are kept as ordinary text.
    QTest::newRow("none kecil") << teks("none") << "none"
                                << "none";
    QTest::newRow("teks null") << teks("null") << "null"
                               << "";
    QTest::newRow("NULL besar") << teks("NULL") << "NULL"
                                << "NULL";
    QTest::newRow("JSON null") << QByteArray("null") << ""
                               << "";
    QTest::newRow("tidak ada") << QByteArray() << ""
                               << "";
}

void BarisTest::isiDanBerkas()
{
    QFETCH(QByteArray, nilai);
    QFETCH(QString, isi);
    QFETCH(QString, berkas);

    const Baris b = barisDengan(nilai);
    QCOMPARE(baca::isi(b.nilai("k")), isi);
    QCOMPARE(baca::sBerkas(b.nilai("k")), berkas);
}

void BarisTest::bukanStrip_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("strip") << "-"
                           << "";
    // bukanStrip() works on the text as given, without trimming, so this dash survives here
    // although isi() would drop it.
    QTest::newRow("strip berspasi tetap") << " - "
                                          << " - ";
    QTest::newRow("teks berspasi tetap") << " KPR "
                                         << " KPR ";
    QTest::newRow("dua strip") << "--"
                               << "--";
    QTest::newRow("kosong") << ""
                            << "";
}

void BarisTest::bukanStrip()
{
    QFETCH(QString, teks);
    QFETCH(QString, hasil);
    QCOMPARE(baca::bukanStrip(teks), hasil);
}

void BarisTest::tgl_data()
{
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("5 Maret 2024") << QDate(2024, 3, 5) << "2024-03-05";
    QTest::newRow("31 Desember") << QDate(1999, 12, 31) << "1999-12-31";
    // The year is not padded, unlike what ymd() must do for its round trip. tanggal() would refuse
    // this text because its year has three digits.
    QTest::newRow("tahun tiga angka") << QDate(987, 1, 2) << "987-01-02";
    QTest::newRow("tahun lima angka") << QDate(12345, 6, 7) << "12345-06-07";
    QTest::newRow("tidak sah") << QDate() << "";
}

void BarisTest::tgl()
{
    QFETCH(QDate, tanggal);
    QFETCH(QString, hasil);
    QCOMPARE(baca::tgl(tanggal), hasil);
}

// Every reader on the same value, side by side, in its three forms (the value, by key of an
// object, by key of a row): where the readers part ways is what each caller chose.
void BarisTest::semuaPembaca_data()
{
    QTest::addColumn<QByteArray>("nilai");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sMentah");
    QTest::addColumn<qint64>("i");
    QTest::addColumn<double>("d");
    // The default is 7 so that a fallback cannot be mistaken for a real 0: -0.5 is cut to 0, while
    // a missing value gives 7.
    QTest::addColumn<qint64>("iAngka"); // read with the default 7
    // Two columns with opposite defaults show whether b() read the value at all. False then true
    // means that both defaults came back; the same answer twice means that a JSON true or false
    // was read.
    QTest::addColumn<bool>("bSalah");   // read with the default false
    QTest::addColumn<bool>("bBenar");   // read with the default true

    const qint64 maks = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    auto baris = [](const char *nama, const QByteArray &nilai, const char *s, const char *mentah, qint64 i, double d,
                    qint64 iAngka, bool bSalah, bool bBenar) {
        QTest::newRow(nama) << nilai << QString::fromUtf8(s) << QString::fromUtf8(mentah) << i << d << iAngka << bSalah
                            << bBenar;
    };

    baris("tidak ada", QByteArray(), "", "", 0, 0, 7, false, true);
    baris("null", "null", "", "", 0, 0, 7, false, true);

    // Text: the row readers read numbers written as text; iAngka() and b() take none of it.
    baris("teks", teks(" Blok A "), "Blok A", " Blok A ", 0, 0, 7, false, true);
    baris("teks kosong", teks(""), "", "", 0, 0, 7, false, true);
    baris("angka sebagai teks", teks(" 12 "), "12", " 12 ", 12, 12, 7, false, true);
    baris("negatif sebagai teks", teks("-12.5"), "-12.5", "-12.5", -13, -12.5, 7, false, true);
    // The value is above the qint64 range, so i() gives 0, but a double can hold its size and d()
    // gives the nearest one, 1e20.
    baris("raksasa sebagai teks", teks("99999999999999999999"), "99999999999999999999", "99999999999999999999", 0, 1e20,
          7, false, true);
    baris("eksponen raksasa sebagai teks", teks("1e400"), "1e400", "1e400", 0, 0, 7, false, true);
    baris("benar sebagai teks", teks("true"), "true", "true", 0, 0, 7, false, true);

    // JSON numbers: i() rounds halves away from zero, iAngka() cuts toward zero.
    baris("bulat", "12", "12", "12", 12, 12, 12, false, true);
    baris("negatif", "-12", "-12", "-12", -12, -12, -12, false, true);
    baris("pecahan", "12.7", "12.7", "12.7", 13, 12.7, 12, false, true);
    baris("pecahan negatif", "-12.7", "-12.7", "-12.7", -13, -12.7, -12, false, true);
    baris("setengah negatif", "-0.5", "-0.5", "-0.5", -1, -0.5, 0, false, true);
    baris("satu bukan benar", "1", "1", "1", 1, 1, 1, false, true);

    // Huge numbers: i() gives 0 out of range, iAngka() holds to the bounds.
    baris("int64 terbesar", "9223372036854775807", "9223372036854775807", "9223372036854775807", maks,
          9223372036854775807.0, maks, false, true);
    baris("int64 terkecil", "-9223372036854775808", "-9223372036854775808", "-9223372036854775808", min,
          -9223372036854775808.0, min, false, true);
    baris("uint64 terbesar", "18446744073709551615", "18446744073709551615", "18446744073709551615", 0,
          18446744073709551615.0, maks, false, true);
    // 9.1e18 lies under 2^63, about 9.22e18, so both whole-number readers return it in full. Its
    // text ends in .0 because the value was parsed as a double.
    baris("double di bawah batas", "9.1e18", "9100000000000000000.0", "9100000000000000000.0", 9100000000000000000,
          9.1e18, 9100000000000000000, false, true);
    baris("double raksasa", "1e300", "1e+300", "1e+300", 0, 1e300, maks, false, true);
    baris("double raksasa negatif", "-1e300", "-1e+300", "-1e+300", 0, -1e300, min, false, true);

    // Other kinds: b() reads only true and false.
    baris("true", "true", "true", "true", 0, 0, 7, true, true);
    baris("false", "false", "false", "false", 0, 0, 7, false, false);
    baris("daftar", R"([1, "a"])", R"([1,"a"])", R"([1,"a"])", 0, 0, 7, false, true);
    baris("objek", R"({"a": 1})", R"({"a":1})", R"({"a":1})", 0, 0, 7, false, true);
}

void BarisTest::semuaPembaca()
{
    QFETCH(QByteArray, nilai);
    QFETCH(QString, s);
    QFETCH(QString, sMentah);
    QFETCH(qint64, i);
    QFETCH(double, d);
    QFETCH(qint64, iAngka);
    QFETCH(bool, bSalah);
    QFETCH(bool, bBenar);

    // The row needs a name here: o and v both refer into it and are used until the end of the
    // test.
    const Baris row = barisDengan(nilai);
    const bj::object &o = row.objek();
    const baca::Nilai v = row.nilai("k");
    // nilai() must return the stored value's own address, or null when the key is absent, exactly
    // as the object's own lookup does.
    QCOMPARE(v, o.if_contains("k"));

    QCOMPARE(baca::s(v), s);
    QCOMPARE(baca::sMentah(v), sMentah);
    QCOMPARE(baca::i(v), i);
    QCOMPARE(baca::d(v), d);
    QCOMPARE(baca::iAngka(v, 7), iAngka);
    QCOMPARE(baca::b(v, false), bSalah);
    QCOMPARE(baca::b(v, true), bBenar);

    QCOMPARE(baca::s(o, "k"), s);
    QCOMPARE(baca::sMentah(o, "k"), sMentah);
    QCOMPARE(baca::i(o, "k"), i);
    QCOMPARE(baca::d(o, "k"), d);
    QCOMPARE(baca::iAngka(o, "k", 7), iAngka);
    QCOMPARE(baca::b(o, "k", false), bSalah);
    QCOMPARE(baca::b(o, "k", true), bBenar);

    QCOMPARE(baca::s(row, "k"), s);
    QCOMPARE(baca::sMentah(row, "k"), sMentah);
    QCOMPARE(baca::i(row, "k"), i);
    QCOMPARE(baca::d(row, "k"), d);
    QCOMPARE(baca::iAngka(row, "k", 7), iAngka);
    QCOMPARE(baca::b(row, "k", false), bSalah);
    QCOMPARE(baca::b(row, "k", true), bBenar);

    // A row without an object reads as one without the key.
    const Baris hampa;
    // The defaults apply here too: 7 and true come back although there is no object to look in.
    QCOMPARE(baca::s(hampa, "k"), QString());
    QCOMPARE(baca::i(hampa, "k"), qint64(0));
    QCOMPARE(baca::iAngka(hampa, "k", 7), qint64(7));
    QCOMPARE(baca::b(hampa, "k", true), true);
}

void BarisTest::atau_data()
{
    QTest::addColumn<QByteArray>("utama");    // the value of "a"; empty: no "a"
    QTest::addColumn<QByteArray>("cadangan"); // the value of "b"; empty: no "b"
    QTest::addColumn<QString>("s");
    QTest::addColumn<qint64>("i");

    QTest::newRow("utama terisi") << teks(" 5 ") << teks("9") << "5" << qint64(5);
    QTest::newRow("utama angka JSON") << QByteArray("5") << teks("9") << "5" << qint64(5);
    QTest::newRow("utama tidak ada") << QByteArray() << teks("9") << "9" << qint64(9);
    QTest::newRow("utama null") << QByteArray("null") << teks("9") << "9" << qint64(9);
    QTest::newRow("utama kosong") << teks("") << teks("9") << "9" << qint64(9);
    // sAtau() tests the trimmed text, so spaces alone count as empty and the fallback is used.
    QTest::newRow("utama spasi saja") << teks("  ") << teks("9") << "9" << qint64(9);
    // A text that is not a number is text enough, but as an amount it is 0 and falls back.
    QTest::newRow("utama huruf") << teks("abc") << teks("9") << "abc" << qint64(9);
    QTest::newRow("utama strip") << teks("-") << teks("9") << "-" << qint64(9);
    // Amounts below 1 fall back, texts that read so do not.
    QTest::newRow("utama nol") << teks("0") << teks("9") << "0" << qint64(9);
    QTest::newRow("utama negatif") << teks("-3") << teks("9") << "-3" << qint64(9);
    // The amount is rounded before it is tested against 1: 0.5 becomes 1 and is kept, so the
    // fallback 9 is not used.
    QTest::newRow("utama setengah") << teks("0.5") << teks("9") << "0.5" << qint64(1);
    // The limit of 1 applies to the first key only. The fallback is returned as read, even when it
    // is negative.
    QTest::newRow("cadangan negatif") << teks("0") << teks("-2") << "0" << qint64(-2);
    QTest::newRow("keduanya tidak ada") << QByteArray() << QByteArray() << "" << qint64(0);
}

void BarisTest::atau()
{
    QFETCH(QByteArray, utama);
    QFETCH(QByteArray, cadangan);
    QFETCH(QString, s);
    QFETCH(qint64, i);

    QByteArray teksObjek = "{";
    if (!utama.isEmpty())
        teksObjek += "\"a\":" + utama;
    // The comma is needed only when "a" was written before; with neither value the text is {} and
    // both lookups find nothing.
    if (!cadangan.isEmpty())
        teksObjek += QByteArray(utama.isEmpty() ? "" : ",") + "\"b\":" + cadangan;
    teksObjek += '}';
    const std::optional<bj::object> o = json::uraiObjek(json::sv(teksObjek));
    QVERIFY2(o, teksObjek.constData());
    // The object is const, so the row receives a copy and *o stays intact for the calls that read
    // the object directly.
    const Baris row = Baris::dari(*o);

    QCOMPARE(baca::sAtau(*o, "a", "b"), s);
    QCOMPARE(baca::sAtau(row, "a", "b"), s);
    QCOMPARE(baca::iAtau(*o, "a", "b"), i);
    QCOMPARE(baca::iAtau(row, "a", "b"), i);
}

// The guiless main starts a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(BarisTest)
#include "baris_test.moc"
