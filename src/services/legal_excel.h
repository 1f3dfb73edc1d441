#pragma once

// The rules that join a project's legal papers with a spreadsheet: the template staff fill in
// outside the system (an instruction sheet and one sheet per document type, a row per unit),
// and the check of a filled-in workbook against the papers loaded from Kavera: what would
// change, what is wrong, what stays the same. No server, no user: the screen hands over what
// it loaded and the import dialog saves.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/legalitas.h"
#include "services/xlsx.h"
#include "utils/form_body.h"

namespace lotwise {

// One pending change of one paper.
struct PerubahanLegal {
    JenisDokumen jenis;  // the sheet's type
    BerkasUnit berkas;   // the unit's paper of that type, as loaded
    FormBody item;       // the entry for Berkas_unit/update_berkas
    QStringList rincian; // the change texts, at least one
};

// One problem that keeps a row, or a whole sheet (baris 0), from being saved.
struct MasalahImpor {
    QString sheet;
    int baris = 0; // spreadsheet row number, 1 the first
    QString pesan;
    // "<sheet>: <pesan>" for a sheet, "<sheet> baris <baris>: <pesan>" for a row.
    QString teks() const;
};

struct HasilImporLegal {
    QList<PerubahanLegal> perubahan;
    QList<MasalahImpor> masalah;
    int sama = 0;          // rows that matched a paper and would change nothing
    QStringList diabaikan; // sheets with data that match no document type
};

// The template workbook of these papers.
QByteArray templateLegal(const QList<JenisDokumen> &jenis, const QList<UnitBerkas> &unit);
// The sheet name of each type in the template, in type order (never "Petunjuk").
QStringList namaSheetLegal(const QList<JenisDokumen> &jenis);
// The workbook's sheets checked against the loaded papers. Bad cells become problems; any
// failure other than FormatSalah is passed on.
HasilImporLegal imporLegal(const QList<SheetTerbaca> &sheet, const QList<JenisDokumen> &jenis,
                           const QList<UnitBerkas> &unit);

namespace legal_excel {
// Lower case with everything but a-z and 0-9 removed: "No. PPJB" gives "noppjb".
QString norm(const QString &teks);
// Natural block order: negative when a comes first, 0 when equal ("A2" before "A10", "B01"
// equals "B1").
int bandingBlok(const QString &a, const QString &b);
// The status a word in the Status column names; none for an empty cell. Throws FormatSalah.
std::optional<StatusBerkas> status(const QString &teks);
// "05/01/2026", or "–" without a date.
QString tgl(const std::optional<QDate> &d);
} // namespace legal_excel

} // namespace lotwise
