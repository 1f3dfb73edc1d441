#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"

namespace lotwise {

// Bookings: a customer's reservation of a unit, the first document of a sale. Also the
// receiving accounts and payment methods of the receipt forms. Dates are read without the
// 1990 cut.

// The state of a booking by Kavera's code in book_cancel.
class StatusBooking {
public:
    enum Nilai { booking, batal, kontrak, peralihan };

    constexpr StatusBooking(Nilai n)
        : _n(n)
    {
    } // NOLINT: implicit on purpose

    Nilai nilai() const { return _n; }
    QString kode() const;  // "0", "1", "2", "3"
    QString label() const; // "Booking", "Batal", "Kontrak", "Peralihan"

    // The state whose code equals the text exactly; nothing for any other text (also "").
    static std::optional<StatusBooking> dari(const QString &kode);

    bool operator==(const StatusBooking &) const = default;

private:
    Nilai _n;
};

// One row of the booking list (Booking/getAll), read once into fields of its own.
struct BookingRingkas {
    QString id;
    QString nomor;
    std::optional<QDateTime> tanggal;
    std::optional<QDateTime> jatuhTempo;
    QString proyekId;
    QString blok;
    QString cluster;
    QString tipe;        // tp_nm, else sprop_type
    QString subkategori; // "-" reads as ""
    QString tag;         // "-" reads as ""
    QString konsumen;
    QString kodeKonsumen;
    QString telepon; // cus_hp, else cus_telp
    QString marketing;
    QString koordinator;
    QString caraBayar; // crbyr_nama, else cara_bayar
    qint64 harga = 0;  // nom_jual_total when at least 1, else book_nom_jual
    qint64 bookingFee = 0;
    qint64 sisaBookingFee = 0;
    qint64 uangMuka = 0;
    std::optional<StatusBooking> status; // none for an unknown code
    QString statusLabel;                 // status_label, else book_status
    QString statusWarna;                 // hexadecimal colour text as received

    static BookingRingkas fromJson(const boost::json::object &o);

    // The searchable text: number, customer, customer code, phone, block, cluster, type,
    // sales person and coordinator, joined by blanks, lower case.
    QString teksCari() const;
};

// One line of a booking's payment schedule.
struct TerminDetail {
    qint64 termin = 0;
    QString jenis;
    std::optional<QDateTime> tanggal;
    double persen = 0;
    qint64 nominal = 0;  // before VAT
    qint64 subtotal = 0; // with VAT: bookd_subtotal when at least 1, else bookd_subTotal

    static TerminDetail fromJson(const boost::json::object &o);
};

// One deposit line of a booking.
struct TitipanDetail {
    qint64 termin = 0;
    QString jenis; // runs of white space made one blank
    std::optional<QDateTime> tanggal;
    qint64 nominal = 0;

    static TitipanDetail fromJson(const boost::json::object &o);
};

// One customer document that a booking asks for.
struct DokumenDetail {
    QString nama;
    bool wajib = false;
    bool ada = false;

    static DokumenDetail fromJson(const boost::json::object &o);
};

// A booking in full (the first row of Booking/getById). Keeps the row; the four lists are
// read from it once. Throws DataTidakValid when a list key holds something other than a list
// of objects; a missing or null list key is an empty list.
struct BookingDetail {
    Baris data;
    QList<TerminDetail> jadwalPembayaranCicilan; // by term ascending
    QList<TitipanDetail> jadwalPembayaranTitipan;
    QList<DokumenDetail> kelengkapanDokumenKonsumen;
    QList<Baris> listHadiah;

    static BookingDetail fromJson(const Baris &row);
    static BookingDetail fromJson(const boost::json::object &o) { return fromJson(Baris::dari(o)); }

    // Any value of the row as text ("" when absent) or as a whole number (0 when absent).
    QString s(std::string_view kunci) const;
    qint64 n(std::string_view kunci) const;

    // The sale price: book_nom_jual + book_nom_tb − book_disc + book_ppn + book_nom_disc2;
    // nothing when the sum leaves qint64 (amounts from Kavera are not trusted to fit).
    std::optional<qint64> hargaJual() const;
};

// The akad filter of the legal-documents screen.
class SaringAkad {
public:
    enum Nilai { semua, akad, belumAkad };

    constexpr SaringAkad(Nilai n)
        : _n(n)
    {
    } // NOLINT: implicit on purpose

    Nilai nilai() const { return _n; }
    QString label() const; // "Semua unit", "Sudah akad", "Belum akad"
    // Whether a unit whose akad flag is `sudahAkad` passes the filter.
    bool cocok(bool sudahAkad) const;

    bool operator==(const SaringAkad &) const = default;

private:
    Nilai _n;
};

// A payment method of the receipt forms.
struct MetodeBayar {
    QString id; // sent as cr_byr
    QString kode;
    QString nama;

    static MetodeBayar fromJson(const boost::json::object &o);
    // A cheque method (needs a giro number): code "G", or a name that contains "GIRO".
    bool giro() const;
};

// A receiving account (Ctrl_11800_list/list_rekening).
struct Rekening {
    QString id;
    QString nomor;
    QString nama;       // bank name, "KAS" for the cash box
    QString jenis;      // bnk_stat, else rek_jenis; "K" is cash
    QString keterangan; // rek_add2, trimmed: the account holder's line ("a.n. PT ...")

    static Rekening fromJson(const boost::json::object &o);
    // The cash box: kind "K", or the name "KAS" in any case.
    bool kas() const;
    // "<bank> · <number>", or the bank alone when the number is empty or equals it.
    QString label() const;
};

} // namespace lotwise
