/*
 * Checks the workbook writer and reader, first through their text helpers, then through whole
 * archives. Writer tests unpack the bytes it returns and compare the XML parts, in part with
 * fixture files; reader tests pack hand-written XML into an archive and compare the rows that come
 * back. The small archive helpers at the top serve both directions, and a few tests send the
 * writer's output straight into the reader. Rows and columns are counted from 0 in the results but
 * from 1 and A in the XML. The last tests cover the text forms that are read as dates.
 */
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <zlib.h>

#include <cmath>
#include <limits>

#include "services/xlsx.h"

using namespace lotwise;

namespace {

// The entries of an archive, in archive order, with their texts.
QList<std::pair<QString, QByteArray>> entri(const QByteArray &zipBytes)
{
    // QBuffer needs a pointer to a byte array it may change, so it works on a copy of the const
    // argument.
    QByteArray salin = zipBytes;
    QBuffer buf(&salin);
    QuaZip zip(&buf);
    QList<std::pair<QString, QByteArray>> hasil;
    // An archive that won't open gives an empty list, which fails the caller's comparison.
    if (!zip.open(QuaZip::mdUnzip))
        return hasil;
    for (bool ada = zip.goToFirstFile(); ada; ada = zip.goToNextFile()) {
        // A QuaZipFile tied to the archive reads its current entry, so it has to be closed before
        // the loop moves to the next one.
        QuaZipFile f(&zip);
        f.open(QIODevice::ReadOnly);
        hasil.append({zip.getCurrentFileName(), f.readAll()});
        f.close();
    }
    return hasil;
}

// A missing entry gives empty bytes, for which a check that some text is absent would pass. The
// tests that use such checks therefore also look for a text that must be there.
QByteArray bagian(const QByteArray &zipBytes, const QString &nama)
{
    for (const auto &[n, isi] : entri(zipBytes))
        if (n == nama)
            return isi;
    return {};
}

// A workbook of these entries, written as given (for the reader's cases).
QByteArray zipDari(const QList<std::pair<QString, QByteArray>> &isi)
{
    QByteArray hasil;
    QBuffer buf(&hasil);
    QuaZip zip(&buf);
    zip.open(QuaZip::mdCreate);
    for (const auto &[nama, data] : isi) {
        QuaZipFile f(&zip);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(nama), nullptr, 0, Z_DEFLATED, 9);
        f.write(data);
        f.close();
    }
    // Closing writes the archive's central directory into hasil. Without this step the bytes
    // returned would not open as a zip.
    zip.close();
    return hasil;
}

// The sheet's r:id leads to the relationship below with the same Id, whose target is relative to
// the xl folder.
const QByteArray kWorkbookSatu =
    R"(<workbook xmlns:r="x"><sheets><sheet name="S&amp;1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const QByteArray kRelsSatu =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

// One sheet of this XML (the sheetData's content), with these shared strings.
QList<QStringList> bacaSatu(const QByteArray &sheetData, const QByteArray &sharedStrings = {})
{
    QList<std::pair<QString, QByteArray>> isi{{QStringLiteral("xl/workbook.xml"), kWorkbookSatu},
                                              {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsSatu},
                                              {QStringLiteral("xl/worksheets/sheet1.xml"),
                                               "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
    // With no strings the part is left out of the archive altogether, not written empty, so those
    // cases also show that the reader copes without it.
    if (!sharedStrings.isEmpty())
        isi.append({QStringLiteral("xl/sharedStrings.xml"), sharedStrings});
    const QList<SheetTerbaca> s = bacaXlsx(zipDari(isi));
    // A wrong number of sheets comes back as a marker such as "<0 sheets>", so the failed
    // comparison says what happened instead of reading past the list.
    if (s.size() != 1)
        return {{QStringLiteral("<%1 sheets>").arg(s.size())}};
    return s.front().baris;
}

// Trimmed, so a line break at the end of a fixture file makes no difference. A missing file gives
// a marker text that names it and can't match any part.
QByteArray fixture(const QString &nama)
{
    QFile f(QFINDTESTDATA(u"data/xlsx/" + nama));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing fixture " + nama.toUtf8() + ">";
    return f.readAll().trimmed();
}

} // namespace

class XlsxTest : public QObject {
    Q_OBJECT

private slots:
    // Columns count from 0 and the letters have no zero digit: after Z (25) comes AA (26), and
    // after the 26 + 676 names of one or two letters comes AAA (702). XFD is 24*676 + 6*26 + 4 =
    // 16384 counted from 1, the last column a sheet has.
    void kolom_data()
    {
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("huruf");
        QTest::newRow("0") << 0 << "A";
        QTest::newRow("25") << 25 << "Z";
        QTest::newRow("26") << 26 << "AA";
        QTest::newRow("701") << 701 << "ZZ";
        QTest::newRow("702") << 702 << "AAA";
        QTest::newRow("16383") << 16383 << "XFD";
    }
    void kolom()
    {
        QFETCH(int, c);
        QFETCH(QString, huruf);
        QCOMPARE(xlsx::kolom(c), huruf);
    }

    // The text is the short form that reads back as the number. Whole numbers get ".0", and plain
    // notation holds from 1e-6 up to below 1e21; outside that range an exponent is used, without a
    // padding zero, so 1e-7 and not 1e-07.
    void angka_data()
    {
        QTest::addColumn<double>("d");
        QTest::addColumn<QString>("teks");
        QTest::newRow("nol") << 0.0 << "0.0";
        QTest::newRow("tiga") << 3.0 << "3.0";
        QTest::newRow("pecahan") << 12.5 << "12.5";
        QTest::newRow("kecil") << 1e-7 << "1e-7";
        QTest::newRow("batas bawah tetap") << 1e-6 << "0.000001";
        QTest::newRow("besar") << 1e21 << "1e+21";
        QTest::newRow("batas atas tetap") << 1e20 << "100000000000000000000.0";
        QTest::newRow("negatif") << -2.25 << "-2.25";
        QTest::newRow("sepertiga") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
        QTest::newRow("0.1") << 0.1 << "0.1";
    }
    // Values with no digits to read: the text stays within its bounds.
    void angkaTakHingga()
    {
        QCOMPARE(xlsx::angka(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
        QCOMPARE(xlsx::angka(std::numeric_limits<double>::infinity()), QStringLiteral("Infinity"));
        QCOMPARE(xlsx::angka(-std::numeric_limits<double>::infinity()), QStringLiteral("-Infinity"));
    }
    // A non-finite real leaves its cell empty: a number cell of "Infinity" or "NaN" is one a
    // spreadsheet program refuses; the cells beside it stay.
    void selTakHinggaKosong()
    {
        const double inf = std::numeric_limits<double>::infinity();
        // The header takes row 1, so the values land in row 2. The three skipped cells leave no
        // trace in the XML, and E2 must still carry its own reference or the 7 would slide to
        // column B.
        const QByteArray zip =
            buatXlsx({{1.5, inf, -inf, std::numeric_limits<double>::quiet_NaN(), qint64(7)}}, {"A"}, {10}, "S");
        const QByteArray sheet = bagian(zip, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains(R"(<row r="2"><c r="A2"><v>1.5</v></c><c r="E2"><v>7</v></c></row>)"));
        QVERIFY(!sheet.contains("Infinity"));
        QVERIFY(!sheet.contains("NaN"));
        // The reader fills the gap from A2 to E2 with empty texts, so the 7 stays at index 4.
        QCOMPARE(bacaXlsx(zip).value(0).baris.value(1), (QStringList{"1.5", "", "", "", "7"}));
    }
    void angka()
    {
        QFETCH(double, d);
        QFETCH(QString, teks);
        QCOMPARE(xlsx::angka(d), teks);
        // QCOMPARE on doubles accepts a tiny relative difference; the comparison of the texts
        // above is the strict one.
        QCOMPARE(teks.toDouble(), d);
    }

    // Each row is a full list of names, because a result depends on the names before it: clashes
    // are settled within one workbook.
    void namaSheet_data()
    {
        QTest::addColumn<QStringList>("masuk");
        QTest::addColumn<QStringList>("keluar");
        const QString a31(31, u'a');
        // Names clash without regard to case but keep their own spelling. The number goes on
        // counting, so the third one gets (3).
        QTest::newRow("ulang tanpa huruf besar")
            << QStringList{"Data", "data", "DATA"} << QStringList{"Data", "data (2)", "DATA (3)"};
        QTest::newRow("garis miring") << QStringList{"Sertifikat/IMB"} << QStringList{"Sertifikat IMB"};
        QTest::newRow("titik dua") << QStringList{"a:b"} << QStringList{"a b"};
        // A name with nothing left after trimming becomes "Sheet", and that fallback is subject to
        // the clash rule as well.
        QTest::newRow("kosong") << QStringList{"   ", ""} << QStringList{"Sheet", "Sheet (2)"};
        QTest::newRow("terlarang") << QStringList{"[x]*?\\"} << QStringList{"x"};
        // 31 characters is the limit, suffix included. " (2)" takes 4, so the second name is cut
        // to 27 letters before it is added.
        QTest::newRow("31 kembar") << QStringList{a31, a31} << QStringList{a31, QString(27, u'a') + " (2)"};
        QTest::newRow("dipotong 31") << QStringList{QString(40, u'b')} << QStringList{QString(31, u'b')};
        // Spreadsheet programs refuse these: apostrophes at the ends, the reserved History.
        QTest::newRow("apostrof") << QStringList{"'Data'", "O'Neil"} << QStringList{"Data", "O'Neil"};
        // The reserved name is treated as already taken, so even the first one gets a number,
        // starting at 2.
        QTest::newRow("history") << QStringList{"History", "history"} << QStringList{"History (2)", "history (3)"};
        // A cut never splits a surrogate pair, and lone halves and controls are dropped.
        QTest::newRow("pasangan surrogate")
            << QStringList{QString(30, u'x') + QString::fromUcs4(U"\U0001F600")} << QStringList{QString(30, u'x')};
        // Dropped characters leave no space behind, unlike the slash and the colon above.
        QTest::newRow("kendali") << QStringList{QString("a") + QChar(0x0001) + QChar(0xD800) + "b"}
                                 << QStringList{"ab"};
    }
    void namaSheet()
    {
        QFETCH(QStringList, masuk);
        QFETCH(QStringList, keluar);
        QCOMPARE(namaSheetSah(masuk), keluar);
    }

    // Tab, line feed and carriage return stay, while the form feed goes, as XML 1.0 does not allow
    // it even as a reference. The apostrophe needs no escape, since double quotes are the ones
    // that get one.
    void esc()
    {
        QCOMPARE(xlsx::esc(QString("a&b<c>d\"e'f") + QChar(0x0C) + "\t\n\r"),
                 QString("a&amp;b&lt;c&gt;d&quot;e'f\t\n\r"));
        // The noncharacters U+FFFE and U+FFFF and half a surrogate pair are not valid in XML and
        // are dropped; the complete pair in the next check passes unchanged.
        QCOMPARE(xlsx::esc(QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xDC00) + "y"), QString("xy"));
        QCOMPARE(xlsx::esc(QString::fromUcs4(U"\U0001F600")), QString::fromUcs4(U"\U0001F600"));
    }

    void unesc_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("keluar");
        // The "&" that comes out must not be joined with the "lt;" after it, or a text that was
        // literally "&lt;" would be read as "<".
        QTest::newRow("amp lt") << "&amp;lt;"
                                << "&lt;";
        QTest::newRow("desimal") << "&#65;"
                                 << "A";
        QTest::newRow("heks") << "&#x41;"
                              << "A";
        QTest::newRow("semua") << "&lt;&gt;&quot;&apos;&amp;"
                               << "<>\"'&";
        QTest::newRow("astral") << "&#x1F600;" << QString::fromUcs4(U"\U0001F600");
        // Each reference resolves once: a reference that yields "&" does not start another.
        QTest::newRow("amp sebagai rujukan") << "&#38;amp;"
                                             << "&amp;";
        QTest::newRow("amp heks lt") << "&#x26;lt;"
                                     << "&lt;";
        // An unknown name, or a number sign with no digits, is no reference and stays as text.
        // That is different from the malformed numbers in unescMenolak_data, which throw.
        QTest::newRow("bukan rujukan") << "a & b &foo; &#; &#x;"
                                       << "a & b &foo; &#; &#x;";
    }
    void unesc()
    {
        QFETCH(QString, masuk);
        QFETCH(QString, keluar);
        QCOMPARE(xlsx::unesc(masuk), keluar);
    }

    void unescMenolak_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::newRow("huruf di desimal") << "&#1a;";
        // One past the last code point, 10FFFF.
        QTest::newRow("di atas 10FFFF") << "&#x110000;";
        QTest::newRow("nol") << "&#0;";
        QTest::newRow("surrogate") << "&#xD800;";
        // Twenty nines do not fit in 64 bits either, so the value must be refused and not wrapped
        // into some valid character.
        QTest::newRow("digit panjang") << "&#99999999999999999999;";
    }
    void unescMenolak()
    {
        QFETCH(QString, masuk);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, xlsx::unesc(masuk));
    }

    // Every part of a small workbook, against fixtures; the entries in order, no other entry.
    void bagianWorkbook()
    {
        // The two names hold a slash and differ only in case, both situations that namaSheet_data
        // covers. The first sheet has more values than headers and more headers than widths; the
        // second has an empty row between two dated ones. Text with markup, null, integer, real,
        // bool, date-time and date values all occur.
        const QList<LembarXlsx> lembar{
            {"Data/1", {"Nama", "", "Jumlah"}, {{QString("A & <B>"), QVariant(), qint64(0), 3.0, true}}, {10, 12.5}},
            {"data/1", {"Tgl"}, {{QDateTime(QDate(2026, 11, 25), QTime(14, 30))}, {}, {QDate(1990, 1, 1)}}, {16}}};
        const QByteArray zip = buatXlsxMulti(lembar);
        const auto isi = entri(zip);
        QStringList nama;
        for (const auto &e : isi)
            nama.append(e.first);
        // Comparing the full list of names first also proves that there are seven entries, which
        // the indexing below relies on.
        QCOMPARE(nama,
                 (QStringList{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                              "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}));
        QCOMPARE(isi[0].second, fixture("content_types.xml"));
        QCOMPARE(isi[1].second, fixture("rels.xml"));
        QCOMPARE(isi[2].second, fixture("workbook.xml"));
        QCOMPARE(isi[3].second, fixture("workbook.xml.rels"));
        QCOMPARE(isi[4].second, fixture("styles.xml"));
        QCOMPARE(isi[5].second, fixture("sheet1.xml"));
        QCOMPARE(isi[6].second, fixture("sheet2.xml"));

        // Deflate and mode 0644 for every entry.
        QByteArray salin = zip;
        QBuffer buf(&salin);
        QuaZip z(&buf);
        QVERIFY(z.open(QuaZip::mdUnzip));
        for (bool ada = z.goToFirstFile(); ada; ada = z.goToNextFile()) {
            QuaZipFileInfo64 info;
            QVERIFY(z.getCurrentFileInfo(&info));
            QCOMPARE(info.method, quint16(Z_DEFLATED));
            // The upper 16 bits of the external attributes hold the Unix mode, and the mask keeps
            // its permission bits.
            QCOMPARE((info.externalAttr >> 16) & 0777, 0644u);
        }
    }

    void sheetTanpaData()
    {
        // With no data the header row and its frozen pane are still written, and nothing follows
        // in row 2. One width for two headers is accepted.
        const QByteArray zip = buatXlsx({}, {"A", "B"}, {10}, "S");
        const QByteArray sheet = bagian(zip, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains(
            R"(<sheetData><row r="1"><c r="A1" t="inlineStr" s="1"><is><t xml:space="preserve">A</t></is></c>)"));
        QVERIFY(sheet.contains(R"(state="frozen")"));
        QVERIFY(!sheet.contains(R"(<row r="2")"));
    }

    void kolomKe27()
    {
        // 26 null values come before the text. They write no cells, so the row opens directly with
        // AA2. There are no headers here, yet the data still starts in row 2, because row 1 stays
        // reserved for them.
        QList<QVariant> baris(27);
        baris[26] = QStringLiteral("z");
        const QByteArray sheet = bagian(buatXlsx({baris}, {}, {1}, "S"), "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains(R"(<row r="2"><c r="AA2" t="inlineStr">)"));
    }

    // What the writer wrote reads back as the texts of its values, trimmed.
    void bolakBalik()
    {
        const QByteArray zip =
            buatXlsxMulti({{"Satu",
                            {"Judul", " spasi "},
                            {{qint64(-5), 3.0, QDateTime(QDate(2026, 11, 25), QTime(14, 30))}, {}, {QVariant(), "x"}},
                            {1}},
                           {"Dua", {}, {}, {1}}});
        const QList<SheetTerbaca> s = bacaXlsx(zip);
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].nama, QString("Satu"));
        // The date-time comes back as the day serial 46351, without a fraction for 14:30. The
        // empty row keeps its place, and the null before "x" comes back as an empty text.
        QCOMPARE(s[0].baris, (QList<QStringList>{{"Judul", "spasi"}, {"-5", "3.0", "46351"}, {}, {"", "x"}}));
        QCOMPARE(s[1].nama, QString("Dua"));
        QVERIFY(s[1].baris.isEmpty());

        // A text that looks like the format's _xHHHH_ escape reads back as written.
        const QString mirip = QStringLiteral("a_x0041_b & _x005F_");
        // The writer has to escape the underscore itself. Otherwise the reader would decode
        // _x0041_ and return "aA_b" with the rest altered.
        QCOMPARE(bacaXlsx(buatXlsx({{mirip}}, {"J"}, {1}, "S")).value(0).baris.value(1), QStringList{mirip});
    }

    void bacaSel_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("ss");
        QTest::addColumn<QList<QStringList>>("baris");
        const QByteArray lima =
            "<sst><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si><si><t>d</t></si><si><t>e</t></si></sst>";
        // The table has indexes 0 to 4. An index beyond it, below zero or not a number gives an
        // empty text and no failure, and the cell keeps its column.
        QTest::newRow("indeks di luar")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="s"><v>4</v></c><c r="B1" t="s"><v>7</v></c><c r="C1" t="s"><v>-1</v></c><c r="D1" t="s"><v>x</v></c></row>)")
            << lima << QList<QStringList>{{"e", "", "", ""}};
        // The runs of one string are joined as they are. The space after "Sertifikat" survives
        // because trimming applies to the joined text and not to each run.
        QTest::newRow("rich text")
            << QByteArray(R"(<row><c t="s"><v>0</v></c></row>)")
            << QByteArray(R"(<sst><si><r><t>Sertifikat </t></r><r><t xml:space="preserve">HGB</t></r></si></sst>)")
            << QList<QStringList>{{"Sertifikat HGB"}};
        // A cell or row without a reference follows the one before it, and an empty row element
        // also counts. In C9 only the letter is used: the cell lands in the fourth row, where its
        // row element stands.
        QTest::newRow("tanpa r")
            << QByteArray(
                   R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row><row/><row><c r="C9"><v>4</v></c></row>)")
            << QByteArray() << QList<QStringList>{{"1", "2"}, {"3"}, {}, {"", "", "4"}};
        // The self-closed row moves the count to 5, so the unnumbered row after it is row 6. Rows
        // 1 to 5 come back empty.
        QTest::newRow("row 5 tertutup")
            << QByteArray(R"(<row r="5"/><row><c r="B6" t="inlineStr"><is><t> x </t></is></c></row>)") << QByteArray()
            << QList<QStringList>{{}, {}, {}, {}, {}, {"", "x"}};
        // The second row 1 replaces the first one completely and is not merged with it, so the
        // value of A1 is gone.
        QTest::newRow("baris ulang mengganti")
            << QByteArray(
                   R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row><row r="1"><c r="B1"><v>9</v></c></row>)")
            << QByteArray() << QList<QStringList>{{"", "9"}};
        // For a repeated cell the last one wins: "&lt;" gives way to "AB". An error cell reads as
        // its text, and C2 without any content still widens the row.
        QTest::newRow("sel ulang, rujukan")
            << QByteArray(
                   R"(<row r="2"><c r="A2" t="str"><v>&amp;lt;</v></c><c r="A2"><v>&#65;&#x42;</v></c><c r="B2" t="e"><v>#N/A</v></c><c r="C2"/></row>)")
            << QByteArray() << QList<QStringList>{{}, {"AB", "#N/A", ""}};
        // Leading zeros do not make the number large, so the limit on rows must look at its value
        // and not at the count of digits.
        QTest::newRow("nol di depan") << QByteArray(R"(<row r="0000000002"><c><v>1</v></c></row>)") << QByteArray()
                                      << QList<QStringList>{{}, {"1"}};
        // Rows without cells at the end are dropped, and here nothing remains. A row with an empty
        // cell is kept, as the last case of this table shows.
        QTest::newRow("kosong") << QByteArray(R"(<row r="3"/>)") << QByteArray() << QList<QStringList>{};
        // An empty shared string keeps its place: the strings after it keep their index.
        QTest::newRow("si kosong")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)")
            << QByteArray(R"(<sst><si><t>a</t></si><si/><si ><t>c</t></si></sst>)")
            << QList<QStringList>{{"a", "", "c"}};
        // Escapes are decoded once: _x005F_ yields "_", and the x0042_ after it stays text.
        // Decoding comes before trimming, so the tab made from _x0009_ disappears at the end while
        // the carriage return inside remains.
        QTest::newRow("escape _x")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>x_x0041__x005F_x0042_</t></is></c></row>)")
            << QByteArray(R"(<sst><si><t>Baris_x000D_dua_x0009_</t></si></sst>)")
            << QList<QStringList>{{"Baris\rdua", "xA_x0042_"}};
        // The rPh element holds a reading aid and not cell text, so "KA" is left out and "Kav"
        // joins "ling".
        QTest::newRow("phonetic")
            << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")
            << QByteArray(
                   R"(<sst><si><r><t>Kav</t></r><rPh sb="0" eb="1"><t>KA</t></rPh><t>ling</t><phoneticPr fontId="1"/></si></sst>)")
            << QList<QStringList>{{"Kavling"}};
        QTest::newRow("petik tunggal")
            << QByteArray(
                   R"(<row r='2'><c r='B2' t='inlineStr'><is><t>x</t></is></c><c r='D2' t='s'><v>0</v></c></row>)")
            << QByteArray(R"(<sst><si><t>y</t></si></sst>)") << QList<QStringList>{{}, {"", "x", "", "y"}};
        // An index with no table behind it gives an empty text, like one outside the table.
        QTest::newRow("tanpa sharedStrings")
            << QByteArray(R"(<row><c t="s"><v>0</v></c></row>)") << QByteArray() << QList<QStringList>{{""}};
    }
    void bacaSel()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, ss);
        QFETCH(QList<QStringList>, baris);
        QCOMPARE(bacaSatu(xml, ss), baris);
    }

    // Formula cells without a stored result are named; a formula with its result reads as it.
    void rumusTanpaNilai()
    {
        QList<std::pair<QString, QByteArray>> isi{
            {QStringLiteral("xl/workbook.xml"), kWorkbookSatu},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsSatu},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
             R"(<worksheet><sheetData><row r="1"><c r="A1"><f>1+1</f><v>2</v></c><c r="C1"><f>B1</f></c></row>)"
             R"(<row r="2"><c r="B2" t="str"><f t="shared" si="0"/></c></row>)"
             R"(<row r="3"><c r="A3"><f>X</f></c></row><row r="3"><c r="A3"><v>5</v></c></row></sheetData></worksheet>)"}};
        const QList<SheetTerbaca> s = bacaXlsx(zipDari(isi));
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].baris, (QList<QStringList>{{"2", "", ""}, {"", ""}, {"5"}}));
        // Pairs of row and column from 0: C1 is {0, 2} and B2 is {1, 1}. A1 has its stored 2. A3
        // had a formula without a result, but the second row 3 replaced it, so its entry has to go
        // as well.
        QCOMPARE(s[0].rumusTanpaNilai, (QList<std::pair<int, int>>{{0, 2}, {1, 1}}));
    }

    void bacaWorkbook()
    {
        // Absolute and relative targets, a sheet without r:id, one without a relationship and one
        // whose entry is missing, a name with a reference; hidden sheets are read.
        const QByteArray wb =
            R"(<workbook><sheets><sheet name="A&amp;B" r:id="r1"/><sheet name="x"/><sheet name="y" r:id="r9"/>)"
            R"(<sheet name="z" r:id="r3"/><sheet name="Tersembunyi" state="hidden" r:id="r2"/></sheets></workbook>)";
        // The target with a leading slash counts from the root of the archive, the others from the
        // xl folder. The Id r9 is not defined here, and r3 points to an entry the archive below
        // does not have.
        const QByteArray rels =
            R"(<Relationships><Relationship Id="r1" Target="/xl/worksheets/a.xml"/>)"
            R"(<Relationship Id="r2" Type="t" Target="worksheets/b.xml"/><Relationship Id="r3" Target="worksheets/c.xml"/></Relationships>)";
        const QByteArray sheet =
            R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>1</t></is></c></row></sheetData></worksheet>)";
        const QList<SheetTerbaca> s = bacaXlsx(zipDari({{"xl/workbook.xml", wb},
                                                        {"xl/_rels/workbook.xml.rels", rels},
                                                        {"xl/worksheets/a.xml", sheet},
                                                        {"xl/worksheets/b.xml", sheet}}));
        // Of the five sheets only r1 and r2 lead to content. The other three are passed over
        // without a failure, and the order of the workbook is kept.
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].nama, QString("A&B"));
        QCOMPARE(s[1].nama, QString("Tersembunyi"));
        QCOMPARE(s[1].baris, QList<QStringList>{{"1"}});

        // Without the relationships part nothing is read, and nothing fails.
        QVERIFY(bacaXlsx(zipDari({{"xl/workbook.xml", wb}})).isEmpty());
    }

    void bukanWorkbook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("pesan");
        const QByteArray sah = buatXlsx({{QString("x")}}, {"a"}, {1}, "S");
        QTest::newRow("xls lama") << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0')
                                  << xlsx::kPesanBukanXlsx;
        QTest::newRow("kosong") << QByteArray() << xlsx::kPesanBukanXlsx;
        // A zip keeps its directory at the end, so the first half of a good workbook can't be
        // opened as an archive.
        QTest::newRow("terpotong") << sah.left(sah.size() / 2) << xlsx::kPesanBukanXlsx;
        // The archive is readable here, but entry names are matched with their case, so the
        // workbook part counts as absent and gets a message of its own.
        QTest::newRow("tanpa workbook") << zipDari({{"xl/Workbook.xml", "<workbook/>"}}) << xlsx::kPesanTanpaWorkbook;
        // One byte over the limit for a part. Spaces shrink to very little when deflated, so the
        // limit has to hold for the unpacked size and not for the size of the file.
        QTest::newRow("bom zip") << zipDari({{"xl/workbook.xml", "<workbook/>"},
                                             {"xl/sharedStrings.xml", QByteArray(xlsx::kBagianMaks + 1, ' ')}})
                                 << xlsx::kPesanTerlaluBesar;
        // Missing rows are filled with empty ones, so an unchecked row number would make the
        // reader build nearly a hundred million of them from a few bytes.
        QTest::newRow("baris raksasa") << zipDari({{"xl/workbook.xml", kWorkbookSatu},
                                                   {"xl/_rels/workbook.xml.rels", kRelsSatu},
                                                   {"xl/worksheets/sheet1.xml",
                                                    R"(<row r="99999999"><c><v>1</v></c></row>)"}})
                                       << xlsx::kPesanTerlaluBesar;
        // XFE is the column right after XFD, the last one that batasPersis still reads.
        QTest::newRow("kolom raksasa") << zipDari({{"xl/workbook.xml", kWorkbookSatu},
                                                   {"xl/_rels/workbook.xml.rels", kRelsSatu},
                                                   {"xl/worksheets/sheet1.xml",
                                                    R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"}})
                                       << xlsx::kPesanTerlaluBesar;
    }
    void bukanWorkbook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, pesan);
        try {
            bacaXlsx(bytes);
            // Reached only if bacaXlsx returned, so a row can't pass without the exception.
            QFAIL("no failure");
        } catch (const XlsxTidakTerbaca &e) {
            QCOMPARE(e.pesan, pesan);
            // what() must carry the same message in UTF-8, for callers that catch it only as a
            // standard exception.
            QCOMPARE(QString::fromUtf8(e.what()), pesan);
        }
    }

    void batasPersis()
    {
        // The last row and column that exist are read.
        const QList<QStringList> b = bacaSatu(R"(<row r="3"><c r="XFD3"><v>1</v></c></row>)");
        // Rows 1 and 2 are filled in as empty, and row 3 is padded with empty texts up to its only
        // cell.
        QCOMPARE(b.size(), 3);
        QCOMPARE(b[2].size(), 16384);
        QCOMPARE(b[2].last(), QString("1"));
    }

    void entriRusak()
    {
        QByteArray zip = zipDari({{"xl/workbook.xml", QByteArray(2000, 'w')}});
        // Spoil the compressed data (past the 30-byte local header and the name).
        const int awal = 30 + 15;
        // Flipping bits with a nonzero mask is sure to change each of these bytes. The directory
        // at the end is left alone, so the damage lies in the entry's data and not in the list of
        // entries.
        for (int i = awal; i < awal + 8; ++i)
            zip[i] = char(zip[i] ^ 0x5A);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, bacaXlsx(zip));
    }

    void tanggal_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDate>("tanggal");
        QTest::newRow("serial") << "46351" << QDate(2026, 11, 25);
        // The fraction is the time of day, .75 being 18:00, and is dropped, not rounded up to the
        // next day.
        QTest::newRow("serial berjam") << "46351.75" << QDate(2026, 11, 25);
        QTest::newRow("serial bawah") << "32874" << QDate(1990, 1, 1);
        // Serials from 32874 to 80000 are accepted; their neighbours 32873 and 80001 stand among
        // the rejected texts below.
        QTest::newRow("serial atas") << "80000" << QDate(2119, 1, 11);
        QTest::newRow("dd/mm/yyyy") << " 25/11/2026 " << QDate(2026, 11, 25);
        // A two-digit year belongs to the 2000s: 26 gives 2026.
        QTest::newRow("dd-mm-yy") << "25-11-26" << QDate(2026, 11, 25);
        QTest::newRow("d.m.yyyy") << "5.1.2026" << QDate(2026, 1, 5);
        QTest::newRow("kabisat yy") << "29/02/24" << QDate(2024, 2, 29);
        // An ISO date may lack its leading zeros and may carry a time, which is dropped. The
        // dd/mm/yyyy form may not carry one.
        QTest::newRow("iso berjam") << "2026-1-5 10:00" << QDate(2026, 1, 5);
        QTest::newRow("iso T") << "2026-11-25T00:00:00" << QDate(2026, 11, 25);
    }
    void tanggal()
    {
        QFETCH(QString, teks);
        QFETCH(QDate, tanggal);
        QCOMPARE(tanggalExcel(teks), std::optional<QDate>(tanggal));
    }

    void tanggalKosong()
    {
        // A blank cell means no date and is not an error, whereas a text that can't be read
        // throws.
        QCOMPARE(tanggalExcel(""), std::optional<QDate>());
        QCOMPARE(tanggalExcel("   "), std::optional<QDate>());
    }

    void tanggalDitolak_data()
    {
        QTest::addColumn<QString>("teks");
        // Besides days that don't exist, the list holds 1e5, NaN and inf, which a plain conversion
        // to double would accept. The year limit for written dates is tighter than the one for
        // serials: 2101-01-01 is refused although serial 80000 reaches into 2119.
        for (const char *t : {"32873", "80001", "1e5", "NaN", "29/02/2023", "1/1/1989", "25/11/2026 10:00",
                              "31/02/2026", "2101-01-01", "lengkap", "-46351", "inf"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void tanggalDitolak()
    {
        QFETCH(QString, teks);
        try {
            // The text goes in with spaces around it, and the message must quote it without them.
            tanggalExcel(u"  " + teks + u" ");
            QFAIL("no failure");
        } catch (const FormatSalah &e) {
            QCOMPARE(e.pesan, QStringLiteral("Tanggal \"%1\" tidak dikenali (pakai dd/mm/yyyy)").arg(teks));
        }
    }
};

QTEST_GUILESS_MAIN(XlsxTest)
#include "xlsx_test.moc"
