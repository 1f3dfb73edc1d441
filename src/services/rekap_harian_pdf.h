#pragma once

// The end-of-day recap "REKAP UM & UTJ" as PDF bytes: A4 landscape, the day's lines in a table
// with a TOTAL row and two signature places, then one page per attached image. Laid out page by
// page, the event loop getting a turn between pages.
//
//   const QByteArray pdf = co_await buatRekapHarianPdf(baris, kota, gambar, setuju, pembuat, pt, proyek, hari);

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/rekap_harian.h"

namespace lotwise {

// The lines in the given order; `gambar` the attachments' page images, already decoded (and
// bounded) when they were added. Each line's amount is printed with teksJumlahRekap, the TOTAL is
// jumlahkanSen of them all. Throws std::runtime_error (what(): the failure, in Indonesian) when a
// font cannot be loaded or an attachment is an empty image; nothing is returned then.
QCoro::Task<QByteArray> buatRekapHarianPdf(QList<BarisRekap> baris, QString kota, QList<QImage> gambar,
                                           QString penyetuju, QString pembuat, QString perusahaan, QString proyek,
                                           QDate hari);

// "5 MARET 2026".
QString tglRekap(const QDate &hari);
// Whole rupiah grouped by "." ("1.234.567", "-1.500.000", "999"); the smallest qint64 too.
QString rpRekap(qint64 n);

} // namespace lotwise
