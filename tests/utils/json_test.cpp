/*
 * Checks the json helpers over Boost.JSON in both directions: text to value, value to text, and
 * single values to display text. Qt Test runs a slot once for each row its _data partner adds, so
 * the tables hold the cases and the slots hold the rule that those cases must meet. Several slots
 * close the loop by parsing what was just written, which tests the reader and the writer against
 * each other as well as against fixed text. The slots share no state.
 */
#include "utils/json.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <limits>

using namespace lotwise;
namespace bj = boost::json;

Q_DECLARE_METATYPE(bj::kind)

class JsonTest : public QObject {
    Q_OBJECT

private slots:
    void urai_data();
    void urai();
    void uraiKedalaman();
    void uraiObjek_data();
    void uraiObjek();
    void uraiObjekBerbagiArena();
    void uraiDesimalTepat_data();
    void uraiDesimalTepat();
    void angkaDesimal_data();
    void angkaDesimal();
    void tulisBolakBalik_data();
    void tulisBolakBalik();
    void tulisNilaiBuatan();
    void diLuarDouble_data();
    void diLuarDouble();
    void anggotaMentah_data();
    void anggotaMentah();
    void teksNilai_data();
    void teksNilai();
    void keString();
};

void JsonTest::urai_data()
{
    // A row gives the input, whether it must parse, and the kind of the top-level value. Rows that
    // must fail fill the last column with null, which urai() does not look at for them.
    QTest::addColumn<QByteArray>("teks");
    QTest::addColumn<bool>("ada");
    QTest::addColumn<bj::kind>("jenis");

    QTest::newRow("objek") << QByteArray(R"({"a":1,"b":"x"})") << true << bj::kind::object;
    QTest::newRow("daftar") << QByteArray("[1,2,3]") << true << bj::kind::array;
    QTest::newRow("teks") << QByteArray(R"("halo")") << true << bj::kind::string;
    QTest::newRow("bulat") << QByteArray("42") << true << bj::kind::int64;
    // 2^64 - 1 does not fit in a signed 64-bit integer, so the number arrives as uint64, where 42
    // above arrives as int64.
    QTest::newRow("bulat besar") << QByteArray("18446744073709551615") << true << bj::kind::uint64;
    QTest::newRow("desimal") << QByteArray("12.5") << true << bj::kind::double_;
    QTest::newRow("null") << QByteArray("null") << true << bj::kind::null;
    QTest::newRow("benar") << QByteArray("true") << true << bj::kind::bool_;
    QTest::newRow("spasi di sekeliling") << QByteArray(" \n\t{\"a\":1}\r\n ") << true << bj::kind::object;
    QTest::newRow("UTF-8 sah") << QByteArray("\"Rumah \xe2\x82\xac \xf0\x9f\x8f\xa0\"") << true << bj::kind::string;

    QTest::newRow("kosong") << QByteArray() << false << bj::kind::null;
    QTest::newRow("spasi saja") << QByteArray("   ") << false << bj::kind::null;
    QTest::newRow("sisa sampah") << QByteArray(R"({"a":1}x)") << false << bj::kind::null;
    QTest::newRow("dua nilai") << QByteArray(R"({"a":1} {})") << false << bj::kind::null;
    QTest::newRow("sisa setelah angka") << QByteArray("12abc") << false << bj::kind::null;
    QTest::newRow("terpotong objek") << QByteArray(R"({"a":)") << false << bj::kind::null;
    QTest::newRow("terpotong daftar") << QByteArray("[1,2") << false << bj::kind::null;
    QTest::newRow("terpotong teks") << QByteArray(R"("abc)") << false << bj::kind::null;
    QTest::newRow("terpotong angka") << QByteArray("-") << false << bj::kind::null;
    // Bytes that are not valid UTF-8 fail the parse instead of reaching a string: a byte that
    // UTF-8 never uses, an overlong form, an encoded surrogate, a sequence cut short, and a bad
    // byte in a key rather than a value.
    QTest::newRow("UTF-8 byte asing") << QByteArray("\"a\xff\"") << false << bj::kind::null;
    QTest::newRow("UTF-8 kepanjangan") << QByteArray("\"\xc0\xaf\"") << false << bj::kind::null;
    QTest::newRow("UTF-8 surrogate") << QByteArray("\"\xed\xa0\x80\"") << false << bj::kind::null;
    QTest::newRow("UTF-8 terputus") << QByteArray("\"\xe2\x82\"") << false << bj::kind::null;
    QTest::newRow("UTF-8 asing di kunci") << QByteArray("{\"\xff\":1}") << false << bj::kind::null;
    QTest::newRow("koma akhir") << QByteArray("[1,]") << false << bj::kind::null;
    QTest::newRow("komentar") << QByteArray("/* x */ 1") << false << bj::kind::null;
    QTest::newRow("NaN") << QByteArray("NaN") << false << bj::kind::null;
    QTest::newRow("kutip tunggal") << QByteArray("{'a':1}") << false << bj::kind::null;
}

void JsonTest::urai()
{
    QFETCH(QByteArray, teks);
    QFETCH(bool, ada);
    QFETCH(bj::kind, jenis);

    const std::optional<bj::value> v = json::urai(std::string_view(teks.constData(), std::size_t(teks.size())));
    QCOMPARE(v.has_value(), ada);
    // A failed QCOMPARE leaves the slot, so v is known to hold a value when ada is true and may be
    // dereferenced.
    if (ada)
        QCOMPARE(v->kind(), jenis);
}

void JsonTest::uraiKedalaman()
{
    // Nesting deeper than the library's default of 32 still reads.
    const QByteArray dalam = QByteArray(100, '[') + QByteArray(100, ']');
    QVERIFY(json::urai(std::string_view(dalam.constData(), std::size_t(dalam.size()))).has_value());
}

void JsonTest::uraiObjek_data()
{
    QTest::addColumn<QByteArray>("teks");
    QTest::addColumn<bool>("ada");

    QTest::newRow("objek") << QByteArray(R"({"status":true,"data":[{"id":"1"}]})") << true;
    QTest::newRow("objek kosong") << QByteArray("{}") << true;
    QTest::newRow("daftar") << QByteArray(R"([{"a":1}])") << false;
    QTest::newRow("teks") << QByteArray(R"("{}")") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("sisa sampah") << QByteArray("{}}") << false;
    QTest::newRow("kosong") << QByteArray() << false;
}

void JsonTest::uraiObjek()
{
    QFETCH(QByteArray, teks);
    QFETCH(bool, ada);
    // Valid JSON of another type and broken JSON give the same empty result, so a caller cannot
    // tell them apart from the result alone.
    QCOMPARE(json::uraiObjek(json::sv(teks)).has_value(), ada);
}

void JsonTest::uraiObjekBerbagiArena()
{
    // Everything taken out of the answer keeps its arena alive after the answer is gone.
    std::optional<bj::value> daftar;
    {
        // The name has 37 characters, too many for Boost.JSON's inline string buffer, so its
        // characters lie in the arena and reading them later depends on that memory.
        std::optional<bj::object> o = json::uraiObjek(R"({"data":[{"nama":"Blok A nomor satu yang panjang sekali"}]})");
        QVERIFY(o);
        QVERIFY(o->storage().is_shared());
        // emplace move-constructs, and move construction adopts the source's storage pointer.
        // Assigning to a value that already has other storage would copy the elements into that
        // storage instead.
        daftar.emplace(std::move((*o)["data"])); // takes the arena along
    }
    QVERIFY(daftar->storage().is_shared());
    QCOMPARE(json::q(daftar->at(0).at("nama").get_string()), QStringLiteral("Blok A nomor satu yang panjang sekali"));
}

void JsonTest::uraiDesimalTepat_data()
{
    QTest::addColumn<QByteArray>("teks");
    QTest::addColumn<double>("nilai");

    // Texts on which the library's own number reading is off by the last bit.
    QTest::newRow("0.2232...") << QByteArray("0.22320905461437754") << 0.22320905461437754;
    QTest::newRow("7.159e-9") << QByteArray("7.15924516618762e-09") << 7.15924516618762e-09;
    QTest::newRow("1.25e14") << QByteArray("125180432951978.17") << 125180432951978.17;
    QTest::newRow("1.39e-143") << QByteArray("1.3927926388013963e-143") << 1.3927926388013963e-143;
    QTest::newRow("0.1") << QByteArray("0.1") << 0.1;
    // -0.0 == 0.0 holds for doubles, so only the comparison of bits notices a lost sign.
    QTest::newRow("-0") << QByteArray("-0.0") << -0.0;
    QTest::newRow("besar sekali") << QByteArray("1e400") << std::numeric_limits<double>::infinity();
}

void JsonTest::uraiDesimalTepat()
{
    QFETCH(QByteArray, teks);
    QFETCH(double, nilai);

    // Inside an array as well as alone, so the number is read in both parser states.
    for (const QByteArray &t : QByteArrayList{teks, QByteArray('[' + teks + ']')}) {
        const std::optional<bj::value> v = json::urai(json::sv(t));
        QVERIFY(v);
        // For the text 0.1 the value itself is the number; for [0.1] it is element 0. The
        // reference points into v, which lives until the end of this round.
        const bj::value &angka = v->is_array() ? v->get_array().at(0) : *v;
        QVERIFY(angka.is_double());
        // Bit for bit: QCOMPARE on doubles is fuzzy.
        QCOMPARE(std::bit_cast<quint64>(angka.get_double()), std::bit_cast<quint64>(nilai));
    }
}

void JsonTest::angkaDesimal_data()
{
    QTest::addColumn<double>("nilai");
    QTest::addColumn<QString>("teks");

    QTest::newRow("satu") << 1.0 << "1.0";
    QTest::newRow("nol") << 0.0 << "0.0";
    QTest::newRow("minus nol") << -0.0 << "-0.0";
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("-12.5") << -12.5 << "-12.5";
    QTest::newRow("0.1") << 0.1 << "0.1";
    // The shortest digits that read back as the same double are wanted. The sum is not the double
    // nearest to 0.3, so 17 digits are needed here, while 0.1 needs one.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1.2345678901234568e20") << 1.2345678901234568e20 << "123456789012345680000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("-1e21") << -1e21 << "-1e+21";
    QTest::newRow("1.5e300") << 1.5e300 << "1.5e+300";
    QTest::newRow("0.000001") << 0.000001 << "0.000001";
    QTest::newRow("0.0000012345") << 0.0000012345 << "0.0000012345";
    // The lower switch: 1e-6 above is still written out, 1e-7 takes an exponent, and 1.2345e-6
    // shows that the magnitude decides, not the number of digits.
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.2345e-7") << 1.2345e-7 << "1.2345e-7";
    QTest::newRow("terkecil") << 5e-324 << "5e-324";
    QTest::newRow("terbesar") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("2^53+2") << 9007199254740994.0 << "9007199254740994.0";
    QTest::newRow("123.456") << 123.456 << "123.456";
    // These three words are not JSON numbers. The writer treats such values differently:
    // tulisNilaiBuatan() expects null for NaN and -1e999 for negative infinity.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("Infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("-Infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void JsonTest::angkaDesimal()
{
    QFETCH(double, nilai);
    QFETCH(QString, teks);
    QCOMPARE(json::angkaDesimal(nilai), teks);
}

void JsonTest::tulisBolakBalik_data()
{
    QTest::addColumn<QByteArray>("teks");

    // Compact texts that tulis() writes back byte for byte.
    QTest::newRow("urutan kunci") << QByteArray(R"({"zeta":1,"alfa":2,"mu":{"b":null,"a":true}})");
    // The integers sit at the limits of the signed and unsigned 64-bit ranges, where a detour
    // through double would round the largest ones. 12.0 must not shrink to 12.
    QTest::newRow("angka") << QByteArray(
        R"([0,-1,9223372036854775807,-9223372036854775808,18446744073709551615,12.0,1.5,1e+21,1e-7,-0.0])");
    QTest::newRow("desimal penuh") << QByteArray("[0.22320905461437754,125180432951978.17,0.30000000000000004]");
    QTest::newRow("UTF-8") << QByteArray("{\"nama\":\"Andr\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0\"}");
    QTest::newRow("escape") << QByteArray("[\"a\\\"b\",\"c\\\\d\",\"\\n\\r\\t\\b\\f\",\"\\u0001\\u001f\",\"/\"]");
    QTest::newRow("kosong") << QByteArray(R"({"a":[],"b":{},"c":""})");
}

void JsonTest::tulisBolakBalik()
{
    QFETCH(QByteArray, teks);
    const std::optional<bj::value> v = json::urai(json::sv(teks));
    QVERIFY(v);
    QCOMPARE(json::tulisBytes(*v), teks);
    QCOMPARE(QByteArray::fromStdString(json::tulis(*v)), teks);
}

void JsonTest::tulisNilaiBuatan()
{
    bj::object o;
    o["teks"] = "baris\nbaru \"kutip\" \\ \x7f";
    // The length is given because the first character is a zero byte, at which a plain C string
    // would end.
    o["kontrol"] = bj::string(std::string_view("\0\x1b", 2));
    o["bulat"] = 12.0;
    o["nan"] = std::numeric_limits<double>::quiet_NaN();
    o["inf"] = -std::numeric_limits<double>::infinity();
    o["json"] = json::keString(QStringLiteral("Rp 1.000 \u20ac"));
    // Members come out in the order of insertion. JSON does not require 0x7f to be escaped, so it
    // goes out as it is; NaN has no JSON number and becomes null; -1e999 is valid JSON that
    // overflows to negative infinity when read.
    QCOMPARE(QString::fromStdString(json::tulis(o)),
             QString::fromUtf8("{\"teks\":\"baris\\nbaru \\\"kutip\\\" \\\\ \x7f\",\"kontrol\":\"\\u0000\\u001b\","
                               "\"bulat\":12.0,\"nan\":null,\"inf\":-1e999,\"json\":\"Rp 1.000 \u20ac\"}"));
    // What tulis() writes reads back as the same value (NaN as null).
    const std::optional<bj::value> balik = json::urai(json::tulis(o));
    QVERIFY(balik);
    QCOMPARE(balik->at("teks"), o["teks"]);
    QCOMPARE(balik->at("kontrol"), o["kontrol"]);
    QVERIFY(balik->at("nan").is_null());
    QCOMPARE(balik->at("inf"), o["inf"]);
}

void JsonTest::diLuarDouble_data()
{
    QTest::addColumn<QByteArray>("teks");
    QTest::addColumn<QByteArray>("tulisan");
    // Beyond the range of a double: read as an infinity, written as a number that reads back
    // as the same one, never as null.
    QTest::newRow("7e329") << QByteArray("7e329") << QByteArray("1e999");
    QTest::newRow("7e63181 dalam daftar") << QByteArray("[7e63181,-7e63181]") << QByteArray("[1e999,-1e999]");
    QTest::newRow("1e999 tetap") << QByteArray(R"({"a":1e999})") << QByteArray(R"({"a":1e999})");
}

void JsonTest::diLuarDouble()
{
    QFETCH(QByteArray, teks);
    QFETCH(QByteArray, tulisan);
    const std::optional<bj::value> v = json::urai(json::sv(teks));
    QVERIFY(v);
    // 7e63181 becomes infinity when read, so its digits are gone and the writer puts 1e999;
    // anggotaMentah() is the way to keep them.
    QCOMPARE(json::tulisBytes(*v), tulisan);
    const std::optional<bj::value> lagi = json::urai(json::sv(tulisan));
    QVERIFY(lagi);
    QCOMPARE(*lagi, *v);
}

void JsonTest::anggotaMentah_data()
{
    QTest::addColumn<QByteArray>("teks");
    QTest::addColumn<QStringList>("anggota"); // "key=raw text"; empty with ada false
    QTest::addColumn<bool>("ada");
    // Space around a value is cut off, space inside it stays. The brackets and the escaped quote
    // inside the string of b must not end that value early, and 7e63181 keeps the digits that
    // reading it as a double would lose.
    QTest::newRow("apa adanya") << QByteArray(" { \"a\" : 7e63181 , \"b\":{\"x\":[1, \"}],\\\"\"]} ,\"c\":\"t\"}\n")
                                << QStringList{"a=7e63181", "b={\"x\":[1, \"}],\\\"\"]}", "c=\"t\""} << true;
    // Keys are decoded, values are not: the escapes in the keys become a quote and an accented e,
    // while 1.50 keeps its last zero.
    QTest::newRow("kunci dengan escape") << QByteArray(R"({"a\"b":null,"\u00e9":1.50})")
                                         << QStringList{"a\"b=null", "\u00e9=1.50"} << true;
    QTest::newRow("kunci ganda") << QByteArray(R"({"a":1,"a":2})") << QStringList{"a=1", "a=2"} << true;
    QTest::newRow("kosong") << QByteArray("{}") << QStringList{} << true;
    QTest::newRow("bukan objek") << QByteArray("[1]") << QStringList{} << false;
    QTest::newRow("rusak") << QByteArray(R"({"a":1)") << QStringList{} << false;
}

void JsonTest::anggotaMentah()
{
    QFETCH(QByteArray, teks);
    QFETCH(bool, ada);
    const auto a = json::anggotaMentah(json::sv(teks));
    QCOMPARE(a.has_value(), ada);
    if (!a)
        return;
    QStringList nyata;
    for (const auto &[k, v] : *a)
        nyata << QString::fromStdString(k) + u'=' + QString::fromUtf8(v.data(), qsizetype(v.size()));
    QTEST(nyata, "anggota");

    // Written back with every value from its text: the same object, byte for byte as compact.
    const bj::object o = json::uraiObjek(json::sv(teks)).value();
    // The map holds views, so the text behind them has to outlive the call of tulisObjek(). For a
    // repeated key the later value replaces the earlier: with a=1 and a=2 the map keeps 2, and the
    // comparison at the end holds only if uraiObjek() kept 2 as well.
    std::unordered_map<std::string, std::string_view> mentah;
    for (const auto &[k, v] : *a)
        mentah[k] = v;
    const std::optional<bj::value> balik = json::urai(json::tulisObjek(o, mentah));
    QVERIFY(balik);
    // Both sides go through tulis() because raw text may be formatted differently: 1.50 in the raw
    // text comes out as 1.5 on both sides.
    QCOMPARE(json::tulis(*balik), json::tulis(o));
}

void JsonTest::teksNilai_data()
{
    QTest::addColumn<QByteArray>("teks"); // empty: an absent value
    QTest::addColumn<bool>("ada");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("tidak ada") << QByteArray() << false << QString();
    QTest::newRow("null") << QByteArray("null") << false << QString();
    QTest::newRow("teks") << QByteArray(R"("  A-1 ")") << true << "  A-1 ";
    QTest::newRow("teks kosong") << QByteArray(R"("")") << true << "";
    QTest::newRow("bulat") << QByteArray("12") << true << "12";
    QTest::newRow("bulat negatif") << QByteArray("-7") << true << "-7";
    QTest::newRow("bulat besar") << QByteArray("18446744073709551615") << true << "18446744073709551615";
    QTest::newRow("desimal bulat") << QByteArray("12.0") << true << "12.0";
    QTest::newRow("desimal") << QByteArray("12.5") << true << "12.5";
    // An exponent makes the number a double even when it is whole, so 1e3 appears as 1000.0 and
    // not 1000.
    QTest::newRow("eksponen") << QByteArray("1e3") << true << "1000.0";
    QTest::newRow("eksponen besar") << QByteArray("1e21") << true << "1e+21";
    QTest::newRow("benar") << QByteArray("true") << true << "true";
    QTest::newRow("salah") << QByteArray("false") << true << "false";
    QTest::newRow("daftar") << QByteArray(R"([1, "a", null])") << true << R"([1,"a",null])";
    QTest::newRow("objek") << QByteArray(R"({"b": 1.0, "a": "\u00e9"})") << true
                           << QString::fromUtf8(R"({"b":1.0,"a":"é"})");
}

void JsonTest::teksNilai()
{
    QFETCH(QByteArray, teks);
    QFETCH(bool, ada);
    QFETCH(QString, hasil);

    std::optional<bj::value> v;
    if (!teks.isEmpty()) {
        v = json::urai(json::sv(teks));
        QVERIFY(v);
    }
    // A null pointer stands for a missing value. Otherwise the pointer refers to v, which has to
    // live until the text is made.
    const std::optional<QString> t = json::teksNilai(v ? &*v : nullptr);
    QCOMPARE(t.has_value(), ada);
    if (ada)
        QCOMPARE(*t, hasil);
}

void JsonTest::keString()
{
    const QString teks = QStringLiteral("Perumahan \u00c9lite \u20ac ") + QString::fromUtf8("\xf0\x9f\x8f\xa0");
    const bj::string s = json::keString(teks);
    QCOMPARE(QByteArray(s.data(), qsizetype(s.size())), teks.toUtf8());
    QCOMPARE(json::q(s), teks);
    QVERIFY(json::keString(QString()).empty());
}

// Runs the slots under a QCoreApplication, without a GUI. The moc file has to be included because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(JsonTest)
#include "json_test.moc"
