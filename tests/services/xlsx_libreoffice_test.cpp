// Our workbooks in LibreOffice, and LibreOffice's workbooks in our reader: the template is
// converted to CSV (every sheet, as shown) and to LibreOffice's own .xlsx (shared strings,
// styles of its own), and an edit saved by LibreOffice imports as that change. Skipped, with
// the reason, where soffice is not installed (Debian libreoffice-calc-nogui).

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "models/legalitas.h"
#include "services/legal_excel.h"
#include "services/xlsx.h"

#include "soffice_uji.h"

using namespace lotwise;

namespace {

namespace bj = boost::json;

// Builds a unit's paper from default fields; a key in paper replaces the default of that name or
// adds a new field. An empty object gives the defaults.
BerkasUnit berkas(const QString &id, const QString &blok, bj::object paper)
{
    bj::object o{{"sprop_id", id.toStdString()},
                 {"sprop_blok", blok.toStdString()},
                 {"sprop_cluster", "Melati"},
                 {"sprop_type", "36/72"},
                 {"cus_nm", "SITI aminah"},
                 {"cus_id", "9"},
                 {"arkon_no", "PPJB-01"},
                 {"isAkad", "0"},
                 {"plt_status", "2"},
                 {"plt_no", "-"},
                 {"plt_tgl", "2026-11-25"},
                 {"plt_tgls", ""},
                 {"plt_ket", "-"}};
    for (const auto &kv : paper)
        o[kv.key()] = kv.value();
    return BerkasUnit(Baris::dari(o));
}

const QList<JenisDokumen> kJenis{{"1", "biaya_Sertifikat", "SERTIFIKAT"}, {"2", "biaya_imb", "IMB"}};

// Units 1, 2 and 3, in that order, with a paper of kind "1" for each. Kind "2" is there for units
// 1 and 3 only, which makes five papers in all; the counts in the tests rest on that.
QList<UnitBerkas> unitContoh()
{
    QList<UnitBerkas> u;
    const QList<std::pair<QString, QString>> blok{{"1", "A-1"}, {"2", "A-2"}, {"3", "A-10"}};
    for (const auto &[id, b] : blok) {
        UnitBerkas x;
        x.dasar = berkas(id, b, {});
        // 1990-01-01 here and 2119-01-11 below are the first and last days that tanggalExcel takes
        // as a serial (32874 and 80000), so the round trips also cover both ends.
        x.dok.insert("1", berkas(id, b, {{"plt_no", QString(u"SHM " + id).toStdString()}, {"plt_tgl", "1990-01-01"}}));
        if (id != "2")
            x.dok.insert("2",
                         berkas(id, b, {{"plt_status", "1"}, {"plt_tgls", "2119-01-11"}, {"plt_ket", "ok & <b>"}}));
        u.append(x);
    }
    return u;
}

using uji::Soffice;

// A file that can't be opened reads as empty, so a conversion that wrote nothing shows up as a
// failed comparison in the caller.
QByteArray bacaBerkas(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure. The file is closed when f goes out of scope, so the content
// is on disk before the path is handed to soffice.
bool tulis(const QString &path, const QByteArray &isi)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(isi) == isi.size();
}

// Every sheet as CSV, UTF-8, cells as shown.
const QString kCsvSemua =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1");

} // namespace

class XlsxLibreOfficeTest : public QObject {
    Q_OBJECT

private slots:
    // A skip in initTestCase skips the whole class, so the tests below need no check of their own.
    void initTestCase()
    {
        if (Soffice().program.isEmpty())
            QSKIP("soffice is not installed (Debian libreoffice-calc-nogui): the LibreOffice round trip is skipped");
    }

    void csvSemuaSheet()
    {
        QTemporaryDir dir;
        Soffice lo;
        const QString xlsxPath = dir.filePath("legal.xlsx");
        QVERIFY(tulis(xlsxPath, templateLegal(kJenis, unitContoh())));
        QVERIFY2(lo.ubah(xlsxPath, kCsvSemua, dir.path()), qPrintable(lo.keluaran));
        // With all sheets exported, LibreOffice writes one file per sheet, named after the
        // workbook and the sheet.
        const QByteArray petunjuk = bacaBerkas(dir.filePath("legal-Petunjuk.csv"));
        QVERIFY2(petunjuk.startsWith("Petunjuk impor legalitas\n"), petunjuk.constData());
        const QString sertifikat = QString::fromUtf8(bacaBerkas(dir.filePath("legal-Sertifikat.csv")));
        // Rows follow the order of the units, so A-10 comes after A-2. Status "2" shows as Proses,
        // the "-" placeholders and the empty date as blank cells, and dates as dd/mm/yyyy.
        QCOMPARE(sertifikat.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"Blok,Cluster,Tipe,Konsumen,No. PPJB,Akad,Status,Nomor Dokumen,Tanggal Pengajuan,"
                              "Tanggal Selesai,Keterangan,ID Unit (jangan diubah)",
                              "A-1,Melati,36/72,SITI aminah,PPJB-01,,Proses,SHM 1,01/01/1990,,,1",
                              "A-2,Melati,36/72,SITI aminah,PPJB-01,,Proses,SHM 2,01/01/1990,,,2",
                              "A-10,Melati,36/72,SITI aminah,PPJB-01,,Proses,SHM 3,01/01/1990,,,3"}));
        const QString imb = QString::fromUtf8(bacaBerkas(dir.filePath("legal-IMB.csv")));
        QCOMPARE(imb.split(u'\n', Qt::SkipEmptyParts).value(2),
                 QString("A-10,Melati,36/72,SITI aminah,PPJB-01,,Tersedia,,25/11/2026,11/01/2119,ok & <b>,3"));
    }

    void xlsxLibreOfficeDibaca()
    {
        QTemporaryDir dir;
        // The converted file is also called legal.xlsx, so it needs a folder of its own or it
        // would land on its source.
        QDir().mkpath(dir.filePath("lo"));
        Soffice lo;
        const QString xlsxPath = dir.filePath("legal.xlsx");
        const QList<UnitBerkas> unit = unitContoh();
        QVERIFY(tulis(xlsxPath, templateLegal(kJenis, unit)));
        QVERIFY2(lo.ubah(xlsxPath, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.filePath("lo")),
                 qPrintable(lo.keluaran));
        const QByteArray bytesLo = bacaBerkas(dir.filePath("lo/legal.xlsx"));
        const QList<SheetTerbaca> sheet = bacaXlsx(bytesLo);
        // The instruction sheet comes first, then one sheet per document kind. The size is checked
        // before the indexing below.
        QCOMPARE(sheet.size(), 3);
        QCOMPARE(sheet[1].nama, QString("Sertifikat"));
        // LibreOffice keeps its texts in the shared strings.
        QCOMPARE(sheet[1].baris.value(1).value(0), QString("A-1"));
        QCOMPARE(sheet[2].baris.value(2).value(10), QString("ok & <b>"));
        // Importing an untouched template must find no change: three papers of the first kind and
        // two of the second count as the same, and the instruction sheet is not reported as
        // ignored.
        const HasilImporLegal h = imporLegal(sheet, kJenis, unit);
        QCOMPARE(h.masalah.size(), 0);
        QCOMPARE(h.perubahan.size(), 0);
        QCOMPARE(h.sama, 3 + 2);
        QCOMPARE(h.diabaikan, QStringList());
    }

    // A sheet edited and saved by LibreOffice imports as that change.
    void suntinganLibreOffice()
    {
        QTemporaryDir dir;
        Soffice lo;
        const QList<UnitBerkas> unit = unitContoh();
        // LibreOffice names the single sheet of a CSV after the file, and that name is what ties
        // the rows to the first document kind.
        const QString csv = dir.filePath("Sertifikat.csv");
        // Only five of the twelve columns are present. Unit 2 gets a new status and completion
        // date. Unit 3 has an empty status cell while its paper has one, and must still count as
        // unchanged: an empty status does not clear the stored one.
        QVERIFY(tulis(csv, "Blok,Status,Nomor Dokumen,Tanggal Selesai,ID Unit (jangan diubah)\n"
                           "A-2,Tersedia,SHM 2,24/12/2026,2\nA-10,,SHM 3,,3\n"));
        QDir().mkpath(dir.filePath("lo"));
        QVERIFY2(lo.ubah(csv, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.filePath("lo")),
                 qPrintable(lo.keluaran));
        const QList<SheetTerbaca> sheet = bacaXlsx(bacaBerkas(dir.filePath("lo/Sertifikat.xlsx")));
        QCOMPARE(sheet.size(), 1);
        const HasilImporLegal h = imporLegal(sheet, kJenis, unit);
        QCOMPARE(h.masalah.size(), 0);
        QCOMPARE(h.sama, 1);
        QCOMPARE(h.perubahan.size(), 1);
        QCOMPARE(h.perubahan[0].berkas.unitId(), QString("2"));
        // The number SHM 2 equals the stored one, so only the two fields that differ are listed. A
        // dash stands for the empty old date.
        QCOMPARE(h.perubahan[0].rincian,
                 (QStringList{"Status: Proses \u2192 Tersedia", "Tgl selesai: \u2013 \u2192 24/12/2026"}));
        // The change carries the date in ISO form, although the sheet and the details show
        // dd/mm/yyyy.
        QCOMPARE(h.perubahan[0].item["tgl_selesai"], QString("2026-12-24"));
    }
};

QTEST_GUILESS_MAIN(XlsxLibreOfficeTest)
#include "xlsx_libreoffice_test.moc"
