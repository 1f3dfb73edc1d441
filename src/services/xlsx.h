#pragma once

// Office Open XML spreadsheets of our own: a writer of small fixed-layout workbooks of plain
// values, a tolerant reader of workbooks written by it or by common spreadsheet programs, and
// the reader of a date typed into a cell. Nothing here touches a file, a server or the user;
// the zip container goes through QuaZip, every part inside it is written and read here.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace lotwise {

// One sheet to write. A value is absent (an invalid QVariant), a text, a whole number, a real
// number, a date or date-time, or anything else, written as its text form ("true", "false").
struct LembarXlsx {
    QString nama;
    QStringList judul;
    QList<QList<QVariant>> baris;
    QList<double> lebar;
};

// One sheet read: every cell as trimmed text; row 0 is spreadsheet row 1, column 0 is column A.
struct SheetTerbaca {
    QString nama;
    QList<QStringList> baris;
    // Cells that hold a formula without a stored result (as scripts write them), as (row,
    // column) from 0 in reading order: they read as "", which is not what they show.
    QList<std::pair<int, int>> rumusTanpaNilai = {};
};

// The bytes are not a readable workbook; `pesan` is the message for the user.
class XlsxTidakTerbaca : public std::exception {
public:
    explicit XlsxTidakTerbaca(QString p)
        : pesan(std::move(p))
        , _teks(pesan.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }
    QString pesan;

private:
    std::string _teks;
};

// Malformed input in a cell (a date or a word that does not read); `pesan` is the message.
class FormatSalah : public std::exception {
public:
    explicit FormatSalah(QString p)
        : pesan(std::move(p))
        , _teks(pesan.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }
    QString pesan;

private:
    std::string _teks;
};

namespace xlsx {
// The bounds of a sheet read: past them the workbook is refused, never allocated.
inline constexpr int kBarisMaks = 1'048'576;
inline constexpr int kKolomMaks = 16'384;
// Decompressed bytes of one part, and of all parts read from one workbook.
inline constexpr qint64 kBagianMaks = 64LL * 1024 * 1024;
inline constexpr qint64 kTotalMaks = 160LL * 1024 * 1024;
// Cells held in the result (the padded rows included).
inline constexpr qint64 kSelMaks = 12'000'000;

extern const QString kPesanBukanXlsx;
extern const QString kPesanTanpaWorkbook;
extern const QString kPesanTerlaluBesar;

// Column letters of a column index from 0: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
QString kolom(int c);
// A real number as the shortest text that reads back the same ("3.0", "12.5", "1e-7", "1e+21");
// "NaN", "Infinity" and "-Infinity" for the values without digits.
QString angka(double d);
// Text made safe inside an XML part.
QString esc(const QString &teks);
// Character references resolved; throws std::runtime_error on a reference that names no character.
QString unesc(const QString &teks);
} // namespace xlsx

// The workbook of one sheet: the same as buatXlsxMulti with one sheet of these four.
QByteArray buatXlsx(const QList<QList<QVariant>> &baris, const QStringList &judul, const QList<double> &lebar,
                    const QString &nama);
// A workbook of these sheets in this order (at least one, each with at least one width).
QByteArray buatXlsxMulti(const QList<LembarXlsx> &lembar);
// Valid, unique sheet names for the wished ones, in the same order.
QStringList namaSheetSah(const QStringList &nama);
// The sheets of a workbook in its sheet order. Throws XlsxTidakTerbaca; a damaged entry or a
// bad character reference throws std::runtime_error.
QList<SheetTerbaca> bacaXlsx(const QByteArray &bytes);
// The date typed in a cell: none for an empty text; throws FormatSalah when it does not read.
std::optional<QDate> tanggalExcel(const QString &teks);

} // namespace lotwise
