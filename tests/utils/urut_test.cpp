/*
 * Checks how table rows are put in order and how amounts are shortened for display. A click turns
 * one UrutTabel state into the next; urutkan() takes that state, asks a value function for a
 * NilaiUrut per item and returns the items in order; nilaiUrutTeks() makes such a value from the
 * text of a cell. The ordering rules are checked twice, through whole lists and pair by pair
 * through bandingUrut(). rupiahRingkas() stands apart from the sorting.
 */
#include "utils/urut.h"

#include <QTest>

#include <limits>

using namespace lotwise;

Q_DECLARE_METATYPE(lotwise::NilaiUrut)

namespace {

// A row whose name is its position in the source list, so that an expected order can be written as
// a list of positions.
struct Baris {
    QString nama;
    NilaiUrut nilai;
};

// The names of the rows in the order urutkan gives for one state.
QStringList namaUrut(const QList<Baris> &baris, const UrutTabel &urut)
{
    QStringList hasil;
    // The value function ignores the column key and hands out the stored value, so the key in urut
    // only switches sorting on and the direction does the rest.
    for (const Baris &b : urutkan(baris, urut, [](const Baris &x, const QVariant &) { return x.nilai; }))
        hasil << b.nama;
    return hasil;
}

// Turns a value into its kind and its content, so that one string column can state both. Integers
// and doubles share the word number, so the tables do not tell them apart.
QString jelaskan(const NilaiUrut &v)
{
    return std::visit(
        [](const auto &x) -> QString {
            using T = std::decay_t<decltype(x)>;
            // The final else serves TeksAlami through its teks; a further alternative without such
            // a member would not compile. Doubles are printed with 17 significant digits, enough
            // to tell any two of them apart, so a product that is off by the last bit fails the
            // comparison.
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("absent");
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, qint64>)
                return QStringLiteral("number ") + QString::number(x);
            else if constexpr (std::is_same_v<T, double>)
                return QStringLiteral("number ") + QString::number(x, 'g', 17);
            else if constexpr (std::is_same_v<T, QDate>)
                return QStringLiteral("date ") + x.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, QDateTime>)
                return QStringLiteral("time ") + x.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, QString>)
                return QStringLiteral("text ") + x;
            else
                return QStringLiteral("natural ") + x.teks;
        },
        v);
}

} // namespace

class UrutTest : public QObject {
    Q_OBJECT

private slots:
    void klikTigaLangkah();
    void urutkanTanpaKolomMengembalikanDaftarItu();
    void urutkan_data();
    void urutkan();
    void nilaiSekaliPerItem();
    void bandingUrut_data();
    void bandingUrut();
    void nilaiUrutTeks_data();
    void nilaiUrutTeks();
    void teksAlami_data();
    void teksAlami();
    void rupiahRingkas_data();
    void rupiahRingkas();
};

// Three clicks on one column: ascending, descending, then the source order; a click on another
// column always starts ascending.
void UrutTest::klikTigaLangkah()
{
    // The empty state has no column, and aktif(0) is false even though 0 is a possible key, so an
    // unset key must not be read as 0.
    UrutTabel u;
    QVERIFY(!u.adaKolom());
    QVERIFY(!u.aktif(0));

    u = u.klik(2);
    QCOMPARE(u, (UrutTabel{2, false}));
    QVERIFY(u.aktif(2));
    QVERIFY(!u.aktif(1));

    u = u.klik(2);
    QCOMPARE(u, (UrutTabel{2, true}));
    u = u.klik(2);
    QCOMPARE(u, UrutTabel{});
    QVERIFY(!u.adaKolom());

    // From descending on column 2, another column starts ascending.
    u = UrutTabel{2, true}.klik(5);
    QCOMPARE(u, (UrutTabel{5, false}));
    // Keys of screens may be texts.
    u = UrutTabel{}.klik(QStringLiteral("nama")).klik(QStringLiteral("nama"));
    QCOMPARE(u, (UrutTabel{QStringLiteral("nama"), true}));
}

void UrutTest::urutkanTanpaKolomMengembalikanDaftarItu()
{
    const QList<int> daftar{3, 1, 2};
    int panggil = 0;
    const QList<int> hasil = lotwise::urutkan(daftar, UrutTabel{}, [&](int x, const QVariant &) -> NilaiUrut {
        ++panggil;
        return qint64(x);
    });
    QCOMPARE(hasil, daftar);
    QCOMPARE(panggil, 0);
    // constData() is used because it does not detach; equal pointers show that both lists still
    // share one block.
    QVERIFY(hasil.constData() == daftar.constData()); // shared, not copied
}

// Rows named by their source position; the expected orders for ascending and descending.
void UrutTest::urutkan_data()
{
    QTest::addColumn<QList<NilaiUrut>>("nilai");
    QTest::addColumn<QStringList>("naik");
    QTest::addColumn<QStringList>("turun");

    const NilaiUrut absen = std::monostate{};
    QTest::newRow("absent last both ways")
        << QList<NilaiUrut>{absen, qint64(3), absen, qint64(1), qint64(2)} << QStringList{"3", "4", "1", "0", "2"}
        << QStringList{"1", "4", "3", "0", "2"};
    // Descending is not ascending read backwards: that would give 4, 2, 0, 3, 1, while equal
    // values must stay in source order, 0, 2, 4 and then 1, 3.
    QTest::newRow("ties keep source order both ways")
        << QList<NilaiUrut>{qint64(2), qint64(1), qint64(2), qint64(1), qint64(2)}
        << QStringList{"1", "3", "0", "2", "4"} << QStringList{"0", "2", "4", "1", "3"};
    QTest::newRow("texts ignore case: equal names keep source order")
        << QList<NilaiUrut>{QString("budi"), QString("Ani"), QString("BUDI"), QString("ani")}
        << QStringList{"1", "3", "0", "2"} << QStringList{"0", "2", "1", "3"};
    // Kinds are ranked before values: numbers, then dates, then texts. Descending reverses the
    // kinds along with the values, but leaves the absent row last.
    QTest::newRow("numbers, dates, texts; absent last")
        << QList<NilaiUrut>{QString("kavling"), absen,      QDate(2026, 1, 2), 5.5,
                            QDate(2025, 1, 1),  qint64(-1), QString("blok")}
        << QStringList{"5", "3", "4", "2", "6", "0", "1"} << QStringList{"0", "6", "2", "4", "3", "5", "1"};
    QTest::newRow("truth values count as numbers")
        << QList<NilaiUrut>{true, qint64(0), false, 0.5} << QStringList{"1", "2", "3", "0"}
        << QStringList{"0", "3", "1", "2"};
    QTest::newRow("natural codes") << QList<NilaiUrut>{TeksAlami{"A10"}, TeksAlami{"A2"}, TeksAlami{"A007"},
                                                       TeksAlami{"A7"}}
                                   << QStringList{"1", "2", "3", "0"} << QStringList{"0", "2", "3", "1"};
    // NaN counts as larger than the other numbers and equal to another NaN. With a plain < it
    // would seem equal to everything, and the order would lack the consistency that std::sort and
    // its relatives require. Unlike an absent value, it does move to the front when descending.
    QTest::newRow("NaN stays a total order") << QList<NilaiUrut>{std::numeric_limits<double>::quiet_NaN(), qint64(1),
                                                                 std::numeric_limits<double>::quiet_NaN(), qint64(0)}
                                             << QStringList{"3", "1", "0", "2"} << QStringList{"0", "2", "1", "3"};
}

void UrutTest::urutkan()
{
    QFETCH(QList<NilaiUrut>, nilai);
    QFETCH(QStringList, naik);
    QFETCH(QStringList, turun);
    QList<Baris> baris;
    for (qsizetype i = 0; i < nilai.size(); ++i)
        baris.append({QString::number(i), nilai[i]});
    QCOMPARE(namaUrut(baris, UrutTabel{0, false}), naik);
    QCOMPARE(namaUrut(baris, UrutTabel{0, true}), turun);
}

// The value function runs once per item and receives the sorted column's key.
void UrutTest::nilaiSekaliPerItem()
{
    QList<int> daftar;
    // 37 and 101 have no common factor, so the first 101 items are all different and the other 99
    // repeat values, which puts ties into the list: 0, 37, 74, 10 and so on.
    for (int i = 0; i < 200; ++i)
        daftar.append((i * 37) % 101);
    int panggil = 0;
    QVariant kunci;
    const QList<int> hasil =
        lotwise::urutkan(daftar, UrutTabel{QStringLiteral("k"), true}, [&](int x, const QVariant &k) -> NilaiUrut {
            ++panggil;
            kunci = k;
            return qint64(x);
        });
    // Sorting 200 items takes far more than 200 comparisons, so the exact count shows that values
    // are fetched beforehand and not inside the comparison.
    QCOMPARE(panggil, 200);
    QCOMPARE(kunci, QVariant(QStringLiteral("k")));
    QVERIFY(std::is_sorted(hasil.cbegin(), hasil.cend(), std::greater<int>()));
}

void UrutTest::bandingUrut_data()
{
    QTest::addColumn<NilaiUrut>("a");
    QTest::addColumn<NilaiUrut>("b");
    QTest::addColumn<int>("naik");
    QTest::addColumn<int>("turun");

    const NilaiUrut absen = std::monostate{};
    QTest::newRow("both absent") << absen << absen << 0 << 0;
    // The direction is applied inside the comparison. A caller that negated the ascending result
    // would turn this 1 into -1 and move absent values to the front.
    QTest::newRow("a absent is last, not reversed") << absen << NilaiUrut(qint64(1)) << 1 << 1;
    QTest::newRow("b absent is last, not reversed") << NilaiUrut(QString("x")) << absen << -1 << -1;
    QTest::newRow("numbers") << NilaiUrut(qint64(2)) << NilaiUrut(10.0) << -1 << 1;
    QTest::newRow("int and real equal") << NilaiUrut(qint64(3)) << NilaiUrut(3.0) << 0 << 0;
    // 2^53 + 1 has no exact double and would round to 2^53, making the two equal, so integers must
    // be compared as integers.
    QTest::newRow("large integers exactly")
        << NilaiUrut(qint64(9007199254740993)) << NilaiUrut(qint64(9007199254740992)) << 1 << -1;
    QTest::newRow("true is 1") << NilaiUrut(true) << NilaiUrut(qint64(1)) << 0 << 0;
    QTest::newRow("false before 0.5") << NilaiUrut(false) << NilaiUrut(0.5) << -1 << 1;
    QTest::newRow("number before date") << NilaiUrut(qint64(99999999)) << NilaiUrut(QDate(2000, 1, 1)) << -1 << 1;
    QTest::newRow("date before text") << NilaiUrut(QDate(2030, 1, 1)) << NilaiUrut(QString("a")) << -1 << 1;
    QTest::newRow("number before natural text") << NilaiUrut(qint64(1)) << NilaiUrut(TeksAlami{"A"}) << -1 << 1;
    QTest::newRow("dates by moment") << NilaiUrut(QDate(2026, 3, 1)) << NilaiUrut(QDate(2026, 2, 28)) << 1 << -1;
    // A plain date and a date with a time lie on one scale: the day alone comes before 08:00 of
    // the same day.
    QTest::newRow("date and time by moment")
        << NilaiUrut(QDate(2026, 3, 1)) << NilaiUrut(QDateTime(QDate(2026, 3, 1), QTime(8, 0))) << -1 << 1;
    QTest::newRow("texts ignore case") << NilaiUrut(QString("Kavling")) << NilaiUrut(QString("kAVLING")) << 0 << 0;
    QTest::newRow("texts by code unit after lowering") << NilaiUrut(QString("B")) << NilaiUrut(QString("a")) << 1 << -1;
    QTest::newRow("natural text") << NilaiUrut(TeksAlami{"B-9"}) << NilaiUrut(TeksAlami{"B-10"}) << -1 << 1;
}

void UrutTest::bandingUrut()
{
    QFETCH(NilaiUrut, a);
    QFETCH(NilaiUrut, b);
    QFETCH(int, naik);
    QFETCH(int, turun);
    auto tanda = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    QCOMPARE(tanda(lotwise::bandingUrut(a, b, false)), naik);
    QCOMPARE(tanda(lotwise::bandingUrut(a, b, true)), turun);
    // Swapping the arguments must flip the sign, otherwise a sort could get contradictory answers.
    QCOMPARE(tanda(lotwise::bandingUrut(b, a, false)), -naik);
}

void UrutTest::nilaiUrutTeks_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<QString>("nilai");

    // Blank text and a lone dash of three kinds mean no value, so such cells sort last in either
    // direction.
    QTest::newRow("empty") << ""
                           << "absent";
    QTest::newRow("spaces") << "   "
                            << "absent";
    QTest::newRow("en dash") << QString::fromUtf8("\u2013") << "absent";
    QTest::newRow("em dash") << QString::fromUtf8(" \u2014 ") << "absent";
    QTest::newRow("hyphen") << "-"
                            << "absent";
    QTest::newRow("date") << "05/12/2026"
                          << "date 2026-12-05";
    QTest::newRow("short date with time after") << "5/1/2026 14:30"
                                                << "date 2026-01-05";
    // February 2026 has 28 days, so day 31 runs 3 days into March. In the same way month 13 of
    // 2025 becomes January 2026, and day 0 of March 2024 becomes the 29th of February, a leap day.
    QTest::newRow("day rolls over") << "31/02/2026"
                                    << "date 2026-03-03";
    QTest::newRow("month rolls over") << "01/13/2025"
                                      << "date 2026-01-01";
    QTest::newRow("day 0 is the last of the month before") << "00/03/2024"
                                                           << "date 2024-02-29";
    QTest::newRow("date not at start") << "x 05/12/2026"
                                       << "text x 05/12/2026";
    QTest::newRow("rupiah") << "Rp 1.250.000"
                            << "number 1250000";
    QTest::newRow("rupiah no space") << "Rp1.000"
                                     << "number 1000";
    QTest::newRow("negative rupiah") << "-Rp 500"
                                     << "number -500";
    // Dots are removed as thousands separators even when fewer than three digits follow, and the
    // comma is the decimal sign: 1.5 is 15, while 1,3 jt is 1.3 times 1,000,000.
    QTest::newRow("dot is thousands") << "1.5"
                                      << "number 15";
    QTest::newRow("comma decimal jt") << "1,3 jt"
                                      << "number 1300000";
    QTest::newRow("M") << "2,50 M"
                       << "number 2500000000";
    QTest::newRow("negative jt") << "-1,5 jt"
                                 << "number -1500000";
    QTest::newRow("percent") << "12,5%"
                             << "number 12.5";
    QTest::newRow("trimmed") << "  42  "
                             << "number 42";
    QTest::newRow("suffix is case-sensitive") << "3 JT"
                                              << "text 3 jt";
    QTest::newRow("rp alone is text") << "Rp"
                                      << "text rp";
    QTest::newRow("dots alone are text") << "..."
                                         << "text ...";
    QTest::newRow("two commas are text") << "1,2,3"
                                         << "text 1,2,3";
    QTest::newRow("name lower-cased") << "Kavling A"
                                      << "text kavling a";
    QTest::newRow("arabic-indic digits are text")
        << QString::fromUtf8("\u0661\u0662") << QString::fromUtf8("text \u0661\u0662");
}

void UrutTest::nilaiUrutTeks()
{
    QFETCH(QString, teks);
    QFETCH(QString, nilai);
    QCOMPARE(jelaskan(lotwise::nilaiUrutTeks(teks)), nilai);
}

void UrutTest::teksAlami_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("hasil");

    QTest::newRow("A2 < A10") << "A2"
                              << "A10" << -1;
    QTest::newRow("A-2 < A-10") << "A-2"
                                << "A-10" << -1;
    QTest::newRow("B-9 < B-10") << "B-9"
                                << "B-10" << -1;
    // Equal in order does not mean identical: leading zeros do not count, so both codes tie and a
    // sort keeps them in source order.
    QTest::newRow("A7 == A007") << "A7"
                                << "A007" << 0;
    QTest::newRow("text runs by code unit") << "B1"
                                            << "a1" << -1;
    QTest::newRow("case-sensitive") << "a"
                                    << "A" << 1;
    QTest::newRow("digit run vs text run") << "1A"
                                           << "A1" << -1;
    QTest::newRow("fewer runs first") << "A"
                                      << "A1" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("version") << "1.10.0"
                             << "1.9.3" << 1;
    // 30 digits do not fit in 64 bits, and a double would round both to the same number, so the
    // runs have to be compared without converting them to either.
    QTest::newRow("digit runs longer than 64 bits") << "N123456789012345678901234567890"
                                                    << "N123456789012345678901234567891" << -1;
}

void UrutTest::teksAlami()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, hasil);
    QCOMPARE(TeksAlami{a}.compareTo(TeksAlami{b}), hasil);
    QCOMPARE(TeksAlami{b}.compareTo(TeksAlami{a}), -hasil);
}

void UrutTest::rupiahRingkas_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("teks");

    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999.999") << qint64(999'999) << "999.999";
    QTest::newRow("-1.500") << qint64(-1'500) << "-1.500";
    QTest::newRow("1 jt") << qint64(1'000'000) << "1,0 jt";
    QTest::newRow("1,25 jt rounds up") << qint64(1'250'000) << "1,3 jt";
    QTest::newRow("1,249.999 rounds down") << qint64(1'249'999) << "1,2 jt";
    QTest::newRow("15,75 jt") << qint64(15'750'000) << "15,8 jt";
    QTest::newRow("negative halves away from zero") << qint64(-1'250'000) << "-1,3 jt";
    QTest::newRow("-1,5 jt") << qint64(-1'500'000) << "-1,5 jt";
    // The unit is chosen before rounding: 999,950,000 is below one billion, so 999.95 is rounded
    // to 1000,0 in jt instead of moving up to 1,00 M.
    QTest::newRow("just below 1 M") << qint64(999'950'000) << "1000,0 jt";
    QTest::newRow("largest jt") << qint64(999'999'999) << "1000,0 jt";
    QTest::newRow("1 M") << qint64(1'000'000'000) << "1,00 M";
    QTest::newRow("2,50 M") << qint64(2'500'000'000) << "2,50 M";
    QTest::newRow("-2,50 M") << qint64(-2'500'000'000) << "-2,50 M";
    // A half is rounded up at the second decimal. The double nearest to 1.005 is slightly below it
    // and would give 1,00, so the rounding must be exact.
    QTest::newRow("1,005 M rounds up") << qint64(1'005'000'000) << "1,01 M";
    QTest::newRow("whole part not grouped") << qint64(1'234'000'000'000) << "1234,00 M";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036,85 M";
    // The magnitude of the smallest qint64 is one more than the largest, so simply changing its
    // sign would overflow; it still has to print.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036,85 M";
}

void UrutTest::rupiahRingkas()
{
    QFETCH(qint64, n);
    QFETCH(QString, teks);
    QCOMPARE(lotwise::rupiahRingkas(n), teks);
}

QTEST_GUILESS_MAIN(UrutTest)
#include "urut_test.moc"
