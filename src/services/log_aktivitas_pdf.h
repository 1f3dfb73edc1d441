#pragma once

// The activity-log report "Laporan Aktivitas Pengguna" as PDF bytes: summary tiles, a recap per
// user and per project and, when asked for, the entries of each day. Laid out page by page,
// handing the event loop a turn between pages, so the window keeps painting through a long one.
//
//   LaporanLog l{entri, proyekDari, namaProyek, perusahaan, periode, saringan, oleh, sekarang, true};
//   const QByteArray pdf = co_await buatLaporanLogPdf(std::move(l));

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>

#include "services/log_aktivitas.h"

namespace lotwise {

struct LaporanLog {
    QList<EntriLog> entri;                               // in the page's order
    std::function<QString(const EntriLog &)> proyekDari; // the entry's project key ("" for none)
    std::function<QString(const QString &)> namaProyek;  // the display name of a key
    QString perusahaan;                                  // "<name> · <code>", or the code alone
    QString periode;                                     // the page's range text
    QStringList saringan;                                // one line per active filter
    QString dicetakOleh;
    QDateTime dicetakPada;
    bool rincian = false; // with the day-by-day detail
};

// The most entries "Lengkap + rincian" lays out in detail; the page warns above it and the
// report lists the first ones of the day sections only (the summary always counts them all).
inline constexpr int kBatasRincianLog = 5000;

// The report's bytes. "Pengguna aktif" counts the distinct kunciPengguna (the empty key, of
// entries with neither user nor name, among them), as the page does. A cell's text is cut at six
// lines with "…"; the day sections list the newest kBatasRincianLog entries and then a line
// naming how many were left out. Throws std::runtime_error (what(): the failure, in Indonesian)
// when a font cannot be loaded.
QCoro::Task<QByteArray> buatLaporanLogPdf(LaporanLog laporan);

} // namespace lotwise
