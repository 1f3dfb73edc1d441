// The spreadsheet reader and the cell-date reader: the fuzzed bytes are read as a workbook and
// its text as a date. A workbook read stays inside the sheet bounds, and writing its sheets
// again and reading them back gives the same cell texts (less what no XML part may carry);
// a date read lies in the range the reader promises.

#include "fuzz_umum.h"

#include "services/xlsx.h"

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
    if (size <= 256)
        bacaTanggal(QString::fromUtf8(bytes));
    return 0;
}
