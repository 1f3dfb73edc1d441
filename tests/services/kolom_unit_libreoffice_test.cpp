// The unit report's export as LibreOffice reads it: a filtered, sorted list of 120 units with a
// hidden column and the legal columns, converted to CSV by LibreOffice headless, gives 120 rows
// in the shown order, the right columns, numbers equal to the screen and dates as dd/mm/yyyy;
// the header row is bold and stays frozen. Skipped, with the reason, where soffice is missing.

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <quazip.h>
#include <quazipfile.h>

#include "services/kolom_unit.h"
#include "services/xlsx.h"
#include "utils/format.h"
#include "utils/urut.h"

#include "soffice_uji.h"

using namespace lotwise;

namespace bj = boost::json;

namespace {

// Returns one part of the zipped workbook, unpacked from memory. A part that is missing or cannot
// be opened gives an empty array, so the contains() checks on it fail instead of passing by
// accident.
QByteArray bagian(const QByteArray &zipBytes, const QString &nama)
{
    // QBuffer takes a pointer to a non-const array, hence the copy; it must outlive the zip and
    // file objects that read through it.
    QByteArray salin = zipBytes;
    QBuffer buf(&salin);
    QuaZip zip(&buf);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(nama))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray bacaBerkas(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when every byte was accepted. The QFile closes on return, which flushes it before
// LibreOffice opens the same path.
bool tulis(const QString &path, const QByteArray &isi)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(isi) == isi.size();
}

// One CSV line in fields ("" quoting as LibreOffice writes it).
QStringList pecahCsv(const QString &baris)
{
    // A two-state scan: inside quotes a comma is text, outside it ends a field. For example "a
    // ""b"", c",d gives the two fields a "b", c and d. A line break inside a cell is not handled,
    // since the caller splits the file on line breaks first.
    QStringList hasil;
    QString sel;
    bool kutip = false;
    for (qsizetype i = 0; i < baris.size(); ++i) {
        const QChar c = baris.at(i);
        if (kutip) {
            // The doubled quote has to be tested before the closing one; otherwise the first of
            // the pair would end the quoted part. The extra step of i skips the second quote.
            if (c == u'"' && i + 1 < baris.size() && baris.at(i + 1) == u'"') {
                sel += u'"';
                ++i;
            } else if (c == u'"') {
                kutip = false;
            } else {
                sel += c;
            }
        } else if (c == u'"') {
            kutip = true;
        } else if (c == u',') {
            hasil.append(sel);
            sel.clear();
        } else {
            sel += c;
        }
    }
    // The last field has no comma after it, so it is added here; a line ending in a comma thus
    // yields a final empty field.
    hasil.append(sel);
    return hasil;
}

// 150 units: every fifth at 50 % (outside Mikro's 80–100), the others from 80 % up; amounts and
// shares that differ, one unit with figures beyond every bound, papers on some.
QList<UnitLaporan> unitContoh()
{
    QList<UnitLaporan> u;
    for (int i = 0; i < 150; ++i) {
        // 30 of the 150 units have i % 5 == 0 and get 50; the other 120 get 80 + i % 21, which
        // runs from 80 to 100. The down payments run from 500 to 999500 and do not repeat over
        // these 150 values, so a sort by them has no ties to settle.
        bj::object o{{"sprop_id", std::to_string(i + 1)},
                     {"sprop_blok", "A-" + std::to_string(i + 1)},
                     {"cus_nm", QStringLiteral("Konsumen %1").arg(i + 1, 3, 10, QLatin1Char('0')).toStdString()},
                     {"mrk_nm", "Budi"},
                     {"sprop_type", "36/72"},
                     {"tag_list", bj::array{"LOT " + std::to_string(i % 7)}},
                     {"progress_real", i % 5 == 0 ? std::string("50") : std::to_string(80 + i % 21)},
                     {"book_tgl", ymd(QDate(2024, 1, 1).addDays(i)).toStdString()},
                     {"cr_byr_nm", "KPR"},
                     {"nom_um_total_konsumen", std::to_string((i * 7919) % 1000 * 1000 + 500)},
                     {"persen_bayar_um_konsumen", QString::number(i * 0.37, 'f', 2).toStdString()},
                     {"bnk_kd", "BTN"}};
        // Unit 42 has progress 80 (42 % 21 is 0), so it survives the filter and its outsized
        // figures reach the sheet.
        if (i == 42) {
            o["nom_um_total_konsumen"] = "9223372036854775807";
            o["persen_bayar_um_konsumen"] = "1e308";
        }
        // IMB and AJB are given together: a unit with an IMB number also has a finished AJB
        // without a number. The check of the AJB column relies on this pairing.
        if (i % 3 == 0)
            o["items_legal"] = bj::array{bj::object{{"lt_nm", "IMB"},
                                                    {"lt_no", "IMB/" + std::to_string(i)},
                                                    {"lt_status", "1"},
                                                    {"lt_tgl", "2024-06-01"}},
                                         bj::object{{"lt_nm", "AJB"}, {"lt_no", ""}, {"lt_status", "1"}}};
        u.append(UnitLaporan::dari(UnitMonitoring(Baris::dari(std::move(o))), {}));
    }
    return u;
}

using uji::Soffice;

// The first sheet as CSV, UTF-8, cells as shown.
const QString kCsv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true");

// The screen's number of a cell text: "1.500.000" and "45,5" as 1500000 and 45.5.
double angkaLayar(QString teks)
{
    // The dots go first. In the other order "45,5" would become "45.5" and then lose its dot,
    // giving 455.
    teks.remove(u'.');
    teks.replace(u',', u'.');
    return teks.toDouble();
}

} // namespace

class KolomUnitLibreOfficeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so the test below never starts a missing
        // program.
        if (Soffice().program.isEmpty())
            QSKIP("soffice is not installed (Debian libreoffice-calc-nogui): the LibreOffice check is skipped");
    }

    void eksporTersaringTerurut()
    {
        const ModeLaporan mode = ModeLaporan::mikro;
        QList<UnitLaporan> tampil;
        for (const UnitLaporan &u : unitContoh())
            if (cocok(mode, u) && u.unit.progresBulat() >= 80 && u.unit.progresBulat() <= 100)
                tampil.append(u);
        // Guards the sample data: the row count, the loop bounds and the sheet rows below all
        // assume 120.
        QCOMPARE(tampil.size(), 120);
        // The flag true sorts descending, which brings the unit with the largest down payment to
        // the first data row.
        tampil =
            urutkan(tampil, UrutTabel{QStringLiteral("um"), true}, [mode](const UnitLaporan &u, const QVariant &k) {
                return kolom_unit::cari(k.toString())->nilaiUrut(u, mode);
            });
        const QList<KolomUnit> kolom = kolom_unit::tampil({"bank"}, true);
        const LembarXlsx l = kolom_unit::lembar(tampil, mode, kolom);
        const QByteArray xlsx = buatXlsx(l.baris, l.judul, l.lebar, l.nama);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("laporan.xlsx"));
        QVERIFY(tulis(path, xlsx));
        Soffice lo;
        // On failure the text collected from the conversion is printed with the check.
        QVERIFY2(lo.ubah(path, kCsv, dir.path()), qPrintable(lo.keluaran));
        const QStringList baris =
            QString::fromUtf8(bacaBerkas(dir.filePath(QStringLiteral("laporan.csv")))).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(baris.size(), 1 + 120);

        const QStringList judul = pecahCsv(baris.front());
        // Two fixed columns, the 15 base columns less the hidden Bank, and nine legal ones: 25 in
        // all. The legal block therefore starts at index 16.
        QCOMPARE(judul.size(), 2 + (15 - 1) + 9);
        QCOMPARE(judul.mid(0, 3), (QStringList{"No", "Konsumen", "Marketing"}));
        QVERIFY(!judul.contains("Bank"));
        QCOMPARE(judul.mid(16), (QStringList{"IMB", "Sertifikat", "PPH Final Penjualan", "PPJB", "BPHTB", "AJB",
                                             "Administrasi", "BALIK NAMA", "Notaris"}));
        // Positions are looked up by title, so hiding another column would not shift the checks
        // onto the wrong cells.
        const int cProg = int(judul.indexOf("Prog%"));
        const int cUm = int(judul.indexOf("Total UM"));
        const int cPct = int(judul.indexOf("% Byr"));
        const int cBooking = int(judul.indexOf("Booking"));
        const int cImb = int(judul.indexOf("IMB"));
        const int cAjb = int(judul.indexOf("AJB"));

        for (int i = 0; i < 120; ++i) {
            const QStringList sel = pecahCsv(baris.at(i + 1));
            const UnitLaporan &u = tampil.at(i);
            QCOMPARE(sel.size(), judul.size());
            QCOMPARE(sel.at(0), QString::number(i + 1));
            QCOMPARE(sel.at(1), u.unit.konsumen()); // the shown order, all pages
            const auto layar = [&](const char *k) { return kolom_unit::cari(k)->sel(u, mode).teks; };
            QCOMPARE(sel.at(cProg), layar("prog"));
            // Compared as numbers: the CSV holds the raw value while the screen text has dots for
            // thousands and a comma for decimals.
            QCOMPARE(sel.at(cUm).toDouble(), angkaLayar(layar("um")));
            QCOMPARE(sel.at(cPct).toDouble(), angkaLayar(layar("pct")));
            QCOMPARE(sel.at(cBooking), layar("booking"));
            QVERIFY2(QRegularExpression("^\\d{2}/\\d{2}/\\d{4}$").match(sel.at(cBooking)).hasMatch(),
                     qPrintable(sel.at(cBooking)));
            // An invalid export value becomes an empty string here, which matches the empty CSV
            // cell of a unit without papers.
            const QVariant imb = kolom_unit::cari("legal-IMB")->nilaiEkspor(u, mode);
            QCOMPARE(sel.at(cImb), imb.toString());
            // A finished paper without a number exports the word Selesai; the presence of the IMB
            // stands in for that of the AJB.
            QCOMPARE(sel.at(cAjb), imb.isValid() ? QString("Selesai") : QString());
        }
        // The unit beyond every bound: the file holds what the screen shows.
        QCOMPARE(pecahCsv(baris.at(1)).at(1), QString("Konsumen 043"));
        // 9223372036854775807 is capped at 1e15, and 1e308 percent at 1000 on the next line.
        QCOMPARE(pecahCsv(baris.at(1)).at(cUm).toDouble(), 1e15);
        QCOMPARE(pecahCsv(baris.at(1)).at(cPct).toDouble(), 1000.0);

        // The figures are number cells, the dates date cells; the header is bold and frozen.
        const QByteArray sheet = bagian(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The header takes sheet row 1, so the 120 units sit in rows 2 to 121.
        for (int r = 2; r <= 121; ++r) {
            for (const int c : {cProg, cUm, cPct}) {
                const QByteArray ref = (xlsx::kolom(c) + QString::number(r)).toLatin1();
                // A cell without a type attribute is numeric in this format; text would carry
                // t="inlineStr" as the header does.
                QVERIFY2(sheet.contains(QByteArray("<c r=\"" + ref + "\"><v>")), ref.constData());
            }
            const QByteArray tgl = (xlsx::kolom(cBooking) + QString::number(r)).toLatin1();
            QVERIFY2(sheet.contains(QByteArray("<c r=\"" + tgl + "\" s=\"2\"><v>")), tgl.constData());
        }
        QVERIFY(sheet.contains(R"(<row r="1"><c r="A1" t="inlineStr" s="1">)"));
        // Exactly one bold cell per header column, so no data cell carries the header style.
        QCOMPARE(sheet.count("s=\"1\""), qsizetype(judul.size()));
        const QByteArray gaya = bagian(xlsx, QStringLiteral("xl/styles.xml"));
        QVERIFY(gaya.contains(R"(<font><b/>)"));
        QVERIFY(gaya.contains(R"(<xf numFmtId="0" fontId="1")"));
        QVERIFY(sheet.contains(R"(ySplit="1")"));
        QVERIFY(sheet.contains(R"(state="frozen")"));
    }
};

// The guiless main needs no display. The .moc include after it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(KolomUnitLibreOfficeTest)
#include "kolom_unit_libreoffice_test.moc"
