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

#include <atomic>
#include <exception>
#include <memory>
#include <optional>

#include <QCoroTask>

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

// How far a workbook read on a worker has come, shared by the worker and the UI thread: the
// rows of the type sheets once the workbook is open (0 while it is being opened), the rows
// checked so far, and a stop asked by the owner (the dialog was closed).
struct KemajuanImpor {
    std::atomic<qint64> total{0};
    std::atomic<qint64> baris{0};
    std::atomic<bool> batal{false};
};

// A read stopped because its owner asked (KemajuanImpor::batal).
class ImporDibatalkan : public std::exception {
public:
    const char *what() const noexcept override { return "impor dibatalkan"; }
};

// The template workbook of these papers.
QByteArray templateLegal(const QList<JenisDokumen> &jenis, const QList<UnitBerkas> &unit);
// The sheet name of each type in the template, in type order (never "Petunjuk").
QStringList namaSheetLegal(const QList<JenisDokumen> &jenis);
// The workbook's sheets checked against the loaded papers. Bad cells become problems; any
// failure other than FormatSalah is passed on.
// With `kemajuan`, the rows checked are counted there and a stop asked there throws
// ImporDibatalkan.
HasilImporLegal imporLegal(const QList<SheetTerbaca> &sheet, const QList<JenisDokumen> &jenis,
                           const QList<UnitBerkas> &unit, KemajuanImpor *kemajuan = nullptr);
// The file at `path` read and checked: refused before it is held in memory when larger than
// any workbook the reader accepts. Throws what bacaXlsx and imporLegal throw, a
// std::runtime_error with the system's text when the file cannot be read, ImporDibatalkan.
HasilImporLegal imporLegalDariFile(const QString &path, const QList<JenisDokumen> &jenis, const QList<UnitBerkas> &unit,
                                   KemajuanImpor *kemajuan = nullptr);
// The same on a worker thread, so that the window stays responsive over a large workbook; the
// worker works on its own copies and reports into `kemajuan`. A stop asked there ends it at
// the next row (ImporDibatalkan).
QCoro::Task<HasilImporLegal> imporLegalLatar(QString path, QList<JenisDokumen> jenis, QList<UnitBerkas> unit,
                                             std::shared_ptr<KemajuanImpor> kemajuan);
// The progress line: "Membuka file…" until the workbook is open, then "Membaca baris 12.000
// dari 50.000…".
QString teksKemajuanImpor(const KemajuanImpor &k);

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
