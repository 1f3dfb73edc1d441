#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

#include "models/master.h"
#include "services/spr_data.h"

namespace lotwise {

// The order letter ("SPR") of a booking as a PDF held in memory: page 1 the order form, page 2
// the schedule of non-standard fees. The booking drawer downloads the project's logo with
// ambilLogo, builds the record with DataSpr::dari and hands it to buatSprPdf.

// The letter could not be made: a font of the application cannot be read, or the booking's
// data cannot be read. The message is Indonesian, for "Gagal membuat SPR: <pesan>".
class GagalSpr : public std::runtime_error {
public:
    explicit GagalSpr(const QString &teks)
        : std::runtime_error(teks.toStdString())
        , pesan(teks)
    {
    }
    QString pesan;
};

// The finished PDF (A4, Inter embedded, title "SPR <number>", creator "Lotwise"). Throws GagalSpr;
// a missing or unreadable logo never fails it (the project name stands in its place).
QCoro::Task<QByteArray> buatSprPdf(DataSpr data);

// The largest logo picture taken from a project's logo address.
inline constexpr qint64 kBatasLogoByte = 2 * 1024 * 1024;

// The project's logo picture: ambilGambar of its logo address (http or https only, at most
// batasMs and batasByte). Nothing without a project or logo address, for any other scheme or
// status, for a larger body, on time-out and on any failure. Never throws.
QCoro::Task<std::optional<QByteArray>> ambilLogo(std::optional<Proyek> proyek, int batasMs = 10000,
                                                 qint64 batasByte = kBatasLogoByte);

// Amounts of the letter: "1.234.567,89", "-1.500,00", "0,00" (two decimals, halves away from zero).
QString angkaSpr(double jumlah);
// Dates of the letter: "05-Mar-2024"; "" for none.
QString tglSpr(std::optional<QDate> tanggal);
// Every word with a capital first letter, the rest lower case.
QString judulKapitalSpr(const QString &teks);

} // namespace lotwise
