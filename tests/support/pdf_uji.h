#pragma once

// Reading back a PDF the application wrote, with the command-line tools of poppler and qpdf
// (a case skips when a tool is not installed: adaAlatPdf()).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lotwise::uji {

// Whether qpdf, pdftotext, pdfinfo and pdftoppm are all installed.
bool adaAlatPdf();
// "" when `qpdf --check` finds the document sound, else what it printed.
QString cekQpdf(const QByteArray &pdf);
// The text of the document (every page, or the page from 1), as pdftotext writes it; with
// `tata` the physical layout is kept (columns stay on their line).
QString teksPdf(const QByteArray &pdf, int halaman = 0, bool tata = false);
// The number of pages, as pdfinfo reads it (-1 when it cannot).
int halamanPdf(const QByteArray &pdf);
// A line of pdfinfo's report ("Title", "Creator", "Page size"), its value trimmed.
QString infoPdf(const QByteArray &pdf, const QString &kunci);
// The page (from 1) as a PNG file written into `folder` at `dpi`; its path, "" on failure.
QString pngPdf(const QByteArray &pdf, int halaman, const QString &folder, const QString &nama, int dpi = 60);

} // namespace lotwise::uji
