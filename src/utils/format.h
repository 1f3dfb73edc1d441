#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>
#include <QtGlobal>

namespace lotwise {

// How dates, times and money are written everywhere: request bodies use ymd, screens and
// documents dmy, tanggalPanjang or tanggalSedang, money rupiah or ribuan.
// An invalid date or time gives an empty text.

// The decimal text of n, padded on the left with "0" to at least two characters.
QString pad2(qint64 n);

// "2024-03-05": year padded to four digits ("0999-03-05"), month and day padded, so that
// the date readers take every date back.
QString ymd(const QDate &d);
// "05/03/2024": day and month padded, then the year padded to four digits. A date outside
// the years 1 to 9999 (the backend's "0000-00-00" among them) shows "-", here and in
// tanggalPanjang and tanggalSedang, so no screen shows "30/11/-0002".
QString dmy(const QDate &d);
// Whether d is a date that can be shown and written back as read: valid, and of a year from 1
// to 9999. The backend's "0000-00-00" reads as 30 November of year -2 and is not one.
bool tanggalKalender(const QDate &d);
// dmy, with "-" for an invalid date too: for places that show a dash where no date is.
QString dmyAtauStrip(const QDate &d);
// "07:05": hour of the day (0 to 23) and minute, both padded. The QDateTime is read in its
// own time zone.
QString jam(const QDateTime &t);
QString jam(const QTime &t);
// "Selasa, 5 Maret 2024".
QString tanggalPanjang(const QDate &d);
// "5 Maret" (no year).
QString tanggalSedang(const QDate &d);

// The amount grouped in thousands with ".": 1234567 → "1.234.567", -1500 → "-1.500".
// Kept as a single function so that it can be passed around as a function value.
QString ribuan(qint64 n);
// "Rp " followed by ribuan of the amount: -1500 → "Rp -1.500".
QString rupiah(qint64 n);

// The whole number made of the text's ASCII digits; everything else (".", ",", "Rp", "-")
// is dropped, so "-1.000" reads as 1000. No digits, or a number above the largest qint64,
// gives 0.
qint64 parseRibuan(QStringView teks);

// The date n months after d, the day clamped to the last day of that month
// (31 January 2024 + 1 → 29 February 2024). A negative n counts back the same way
// (31 March 2024 − 1 → 29 February 2024). An invalid d gives an invalid date.
QDate tambahBulan(const QDate &d, int n);

// s with the run of ASCII digits at its end increased by n, written back padded with "0" to
// the length of that run (a longer result keeps its own length): "BK/009" + 2 → "BK/011",
// "X99" + 1 → "X100". The run may be of any length. s is returned unchanged when n is 0, when
// s does not end in a digit, or when a negative n would take the number below zero.
QString tambahNomor(const QString &s, qint64 n);

// Names as shown: lower case, every piece between single blanks capitalised; runs of blanks
// stay ("GRAND CITY blok A" → "Grand City Blok A").
QString judulKapital(const QString &teks);
// A job title as shown: trimmed, words split at runs of white space and joined by one blank,
// words of fewer than 4 characters in upper case, longer ones capitalised ("adm kpr" → "ADM KPR",
// "KEPALA KASIR" → "Kepala Kasir").
QString labelJabatan(const QString &teks);
// A unit as shown in a title: the block as written (blocks keep their case, "DG-28"), a blank
// and the cluster through judulKapital; the ends trimmed ("DG-28 Bougenville").
QString teksUnit(const QString &blok, const QString &cluster);

// The non-empty parts joined by `pemisah`.
QString gabungIsi(const QStringList &bagian, const QString &pemisah = QStringLiteral(" · "));

} // namespace lotwise
