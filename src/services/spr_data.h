#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "models/booking.h"
#include "models/master.h"

namespace lotwise {

// The wording and layout of an order letter: one particular project (booking numbers
// "SPR-KWL/...") has its own; every other project uses the standard one.
enum class TemplateSpr { standar, kwl };

// One row of a schedule printed on the order letter.
struct BarisJadwalSpr {
    QString label;
    std::optional<QDate> tanggal; // due date, none when the booking has no usable one
    double jumlah = 0;            // rupiah

    bool operator==(const BarisJadwalSpr &) const = default;
};

// The total of one kind of non-standard fee.
struct TotalBiayaSpr {
    QString nama;
    double jumlah = 0;

    bool operator==(const TotalBiayaSpr &) const = default;
};

// Everything one order letter prints: the booking row as Kavera sent it (Booking/getById),
// the project's downloaded logo, the project's city and the deposit kinds. It keeps no printed
// value of its own: every getter reads the booking row again when asked.
class DataSpr {
public:
    DataSpr() = default;
    static DataSpr dari(const BookingDetail &detail, QList<JenisTitipan> jenisTitipan, std::optional<QByteArray> logo,
                        const std::optional<Proyek> &proyek);

    const Baris &booking() const { return _booking; }
    const std::optional<QByteArray> &logo() const { return _logo; }
    const QString &kota() const { return _kota; }
    const QList<JenisTitipan> &jenisTitipan() const { return _jenisTitipan; }

    // The text of a key: white-space runs made one blank, trimmed, "-" read as "".
    QString s(std::string_view kunci) const;
    // The number of a key, 0 when it is not a number.
    double n(std::string_view kunci) const;
    // The booking date (book_tgl); none when it does not parse or lies before 1990.
    std::optional<QDate> t() const;

    QString nomor() const;      // book_no
    QString namaFile() const;   // "SPR <number with - for /> <buyer>.pdf", without \ : * ? " < > |
    QString kodeProyek() const; // the code of "SPR-<code>/..." in the number, "" when none
    TemplateSpr templat() const;
    QString proyek() const;  // prj_nm
    QString tipe() const;    // sprop_type, else tp_kd
    QString kotaTtd() const; // the city above the signatures, upper case, "" when unknown

    double hargaJual() const;  // nom_jual_sblm_ppn when above 0, else book_nom_jual
    double ppn() const;        // book_ppn
    double biayaAdmin() const; // book_nom_disc2
    double hargaAllIn() const; // hargaJual + ppn + biayaAdmin
    double kpr() const;        // nom_total_kpr
    double totalUm() const;    // hargaAllIn - kpr
    double diskonUm() const;   // disc_um
    double umSendiri() const;  // the instalments whose kind starts with UANG MUKA
    double sbum() const;       // the instalments whose kind starts with SBUM

    // The instalment schedule by term number, repeated labels numbered (Uang Muka 1, 2, ...).
    // The list readers throw DataTidakValid when a schedule key holds something other than a list.
    QList<BarisJadwalSpr> jadwal() const;
    // The non-standard fees (deposits) in the order received.
    QList<BarisJadwalSpr> nonStandar() const;
    // The non-standard fees added up per deposit kind (every known kind listed, 0 when unused).
    QList<TotalBiayaSpr> rincianNonStandar() const;
    // The unit's ROW fee in whole rupiah, none for a block that has no ROW fee.
    std::optional<qint64> biayaRow() const;

private:
    QList<Baris> _l(std::string_view kunci) const;
    double _jumlahJenis(const QString &kata) const;

    Baris _booking;
    std::optional<QByteArray> _logo;
    QString _kota;
    QList<JenisTitipan> _jenisTitipan;
};

namespace spr {
// Label casing of the letter: blanks made single, each word with a capital first letter and
// the rest lower case, the known abbreviations (SBUM, KPR, PPN, UM, ...) and words that start
// with a digit in upper case.
QString judul(const QString &teks);
} // namespace spr

} // namespace lotwise
