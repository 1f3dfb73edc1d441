// The spreadsheet reader and the cell-date reader: the fuzzed bytes are read as a workbook and
// its text as a date. A workbook read stays inside the sheet bounds, and writing its sheets
// again and reading them back gives the same cell texts (less what no XML part may carry);
// a date read lies in the range the reader promises. The bytes also steer a table of cells
// written here by hand, with none of the writer's code (shared and inline strings, runs,
// phonetic runs, entity and _xHHHH_ escapes, both quote styles): the reader must give back
// exactly those cells.

#include "fuzz_umum.h"

#include "services/xlsx.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <zlib.h>

#include <stdexcept>

namespace {

using namespace lotwise;

// Cell texts as the writer can carry them, without trailing empty cells and rows.
QList<QStringList> rapikan(const QList<QStringList> &baris)
{
    QList<QStringList> hasil;
    for (const QStringList &b : baris) {
        QStringList r;
        for (const QString &c : b)
            r.append(xlsx::unesc(xlsx::esc(c)).trimmed());
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        hasil.append(r);
    }
    while (!hasil.isEmpty() && hasil.last().isEmpty())
        hasil.removeLast();
    return hasil;
}

void bacaWorkbook(const QByteArray &bytes)
{
    QList<SheetTerbaca> sheet;
    try {
        sheet = bacaXlsx(bytes);
    } catch (const XlsxTidakTerbaca &e) {
        LOTWISE_FUZZ_PASTI(!e.pesan.isEmpty());
        return;
    } catch (const std::runtime_error &) {
        return; // a damaged entry or a bad character reference
    }
    QList<LembarXlsx> tulis;
    for (const SheetTerbaca &s : sheet) {
        LOTWISE_FUZZ_PASTI(s.baris.size() <= xlsx::kBarisMaks);
        LembarXlsx l{s.nama, {}, {}, {8}};
        for (const QStringList &b : s.baris) {
            LOTWISE_FUZZ_PASTI(b.size() <= xlsx::kKolomMaks);
            QList<QVariant> r;
            for (const QString &c : b) {
                LOTWISE_FUZZ_PASTI(c == c.trimmed());
                r.append(QVariant(c));
            }
            l.baris.append(r);
        }
        tulis.append(l);
    }
    if (tulis.isEmpty() || tulis.size() > 64)
        return;
    // Row 1 of each sheet goes in as data from row 2: compare it shifted by one.
    const QList<SheetTerbaca> lagi = bacaXlsx(buatXlsxMulti(tulis));
    LOTWISE_FUZZ_PASTI(lagi.size() == sheet.size());
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        QList<QStringList> diharap = rapikan(sheet[i].baris);
        if (!diharap.isEmpty())
            diharap.prepend({});
        LOTWISE_FUZZ_PASTI(rapikan(lagi[i].baris) == diharap);
    }
}

// The fuzzed bytes as a stream of choices; 0 once they run out.
class Pilihan {
public:
    Pilihan(const std::uint8_t *data, std::size_t size)
        : _d(data)
        , _n(size)
    {
    }
    int ambil(int banyak) { return _p < _n ? _d[_p++] % banyak : 0; }

private:
    const std::uint8_t *_d;
    std::size_t _n;
    std::size_t _p = 0;
};

QByteArray zipDari(const QList<std::pair<QString, QByteArray>> &isi)
{
    QByteArray hasil;
    QBuffer buf(&hasil);
    QuaZip zip(&buf);
    zip.open(QuaZip::mdCreate);
    for (const auto &[nama, data] : isi) {
        QuaZipFile f(&zip);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(nama), nullptr, 0, Z_DEFLATED, 1);
        f.write(data);
        f.close();
    }
    zip.close();
    return hasil;
}

// "_x" and four hexadecimal digits at i: with the "_" that follows, or with the "_" that the next
// character's own escape starts with, an escape would appear.
bool tampakEscapeX(const QString &teks, qsizetype i)
{
    if (i + 6 > teks.size() || teks[i] != u'_' || teks[i + 1] != u'x')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(teks[k]))
            return false;
    return true;
}

// One character of a text, written in one of the ways the format allows.
QString tulisHuruf(Pilihan &p, const QString &teks, qsizetype i)
{
    const QChar c = teks[i];
    // An underscore that starts the look of an escape is always written as one: the reader
    // resolves entities first, so "&#95;x0041_" would read as "A".
    if (tampakEscapeX(teks, i))
        return QStringLiteral("_x005F_");
    const QString heks = QString::number(c.unicode(), 16).rightJustified(4, u'0');
    switch (p.ambil(5)) {
    case 1:
        return QStringLiteral("&#%1;").arg(c.unicode());
    case 2:
        return QStringLiteral("&#x%1;").arg(QString::number(c.unicode(), 16));
    case 3:
        return QStringLiteral("_x%1_").arg(heks.toUpper());
    default:
        break;
    }
    switch (c.unicode()) {
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'"':
        return QStringLiteral("&quot;");
    case u'\'':
        return p.ambil(2) ? QStringLiteral("&apos;") : QStringLiteral("'");
    default:
        return QString(c);
    }
}

// A string item's content: its text in one or two runs, with a phonetic run between them.
QString tulisTeks(Pilihan &p, const QString &teks)
{
    QString xml;
    const qsizetype belah = p.ambil(2) ? teks.size() / 2 : teks.size();
    const auto run = [&](qsizetype dari, qsizetype sampai) {
        xml += QStringLiteral("<r><t xml:space=\"preserve\">");
        for (qsizetype i = dari; i < sampai; ++i)
            xml += tulisHuruf(p, teks, i);
        xml += QStringLiteral("</t></r>");
    };
    run(0, belah);
    if (p.ambil(3) == 0)
        xml += QStringLiteral("<rPh sb=\"0\" eb=\"1\"><t>ZZ&amp;_x0041_</t></rPh>");
    if (belah < teks.size())
        run(belah, teks.size());
    return xml;
}

void bacaBuatan(Pilihan &p)
{
    static const char16_t abjad[] = u"aB 1_x0041F&<>\"'\u00e9\t_";
    const int banyakBaris = 1 + p.ambil(4);
    const int banyakKolom = 1 + p.ambil(4);
    QList<QStringList> diharap;
    QStringList bersama;
    QString sheetData;
    for (int r = 0; r < banyakBaris; ++r) {
        const QString q = p.ambil(2) ? QStringLiteral("'") : QStringLiteral("\"");
        const QString nomor = QString::number(r + 1);
        sheetData += QStringLiteral("<row r=%1%2%1>").arg(q, nomor);
        QStringList baris;
        for (int c = 0; c < banyakKolom; ++c) {
            const int jenis = p.ambil(3);
            if (jenis == 0) {
                baris.append(QString());
                continue;
            }
            QString teks;
            for (int k = p.ambil(7); k > 0; --k)
                teks += QChar(abjad[p.ambil(int(std::size(abjad)) - 1)]);
            const QString qs = p.ambil(2) ? QStringLiteral("'") : QStringLiteral("\"");
            const QString ref = xlsx::kolom(c) + nomor;
            if (jenis == 1) {
                const bool kosongRingkas = teks.isEmpty() && p.ambil(2);
                bersama.append(kosongRingkas ? QStringLiteral("<si/>") : u"<si>" + tulisTeks(p, teks) + u"</si>");
                sheetData += QStringLiteral("<c r=%1%2%1 t=%1s%1><v>%3</v></c>").arg(qs, ref).arg(bersama.size() - 1);
            } else {
                sheetData +=
                    QStringLiteral("<c r=%1%2%1 t=%1inlineStr%1><is>%3</is></c>").arg(qs, ref, tulisTeks(p, teks));
            }
            baris.append(teks.trimmed());
        }
        sheetData += QStringLiteral("</row>");
        diharap.append(baris);
    }
    const QByteArray workbook =
        R"(<workbook xmlns:r="x"><sheets><sheet name='S' sheetId="1" r:id='rId1'/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships><Relationship Id='rId1' Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray bytes =
        zipDari({{QStringLiteral("xl/workbook.xml"), workbook},
                 {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                 {QStringLiteral("xl/sharedStrings.xml"), (u"<sst>" + bersama.join(QString()) + u"</sst>").toUtf8()},
                 {QStringLiteral("xl/worksheets/sheet1.xml"),
                  (u"<worksheet><sheetData>" + sheetData + u"</sheetData></worksheet>").toUtf8()}});
    const QList<SheetTerbaca> sheet = bacaXlsx(bytes);
    LOTWISE_FUZZ_PASTI(sheet.size() == 1);
    LOTWISE_FUZZ_PASTI(rapikan(sheet.front().baris) == rapikan(diharap));
}

void bacaTanggal(const QString &teks)
{
    try {
        const std::optional<QDate> d = tanggalExcel(teks);
        LOTWISE_FUZZ_PASTI(d.has_value() == !teks.trimmed().isEmpty());
        if (d)
            LOTWISE_FUZZ_PASTI(d->isValid() && d->year() >= 1990 && d->year() <= 2119);
    } catch (const FormatSalah &e) {
        LOTWISE_FUZZ_PASTI(e.pesan.contains(teks.trimmed()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    lotwise::fuzz::siapkan(false);
    const QByteArray bytes = lotwise::fuzz::bytes(data, size);
    bacaWorkbook(bytes);
    Pilihan pilihan(data, size);
    bacaBuatan(pilihan);
    if (size <= 256)
        bacaTanggal(QString::fromUtf8(bytes));
    return 0;
}
