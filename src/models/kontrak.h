#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// Contracts (PPJB): a sale's contract, made in Kavera from a booking. Dates read with the
// 1990 cut (the backend's "0000-00-00" is no date).

// A contract state by Kavera's code in arkon_status, with the label and badge colour (six
// hexadecimal digits, no "#") shown when a row brings none of its own.
struct StatusKontrak {
    QString kode;
    QString label;
    QString warna;
};
// The four states: "0" Kontrak, "1" Batal, "2" Close, "3" Peralihan (moved to another contract).
const QList<StatusKontrak> &daftarStatusKontrak();
// The state of that code exactly; nothing for any other text (also "").
std::optional<StatusKontrak> statusKontrak(const QString &kode);

// One row of the contract list (Kontrak/getAll). Keeps the row as received and reads it on
// every call.
struct KontrakRingkas {
    Baris data;

    KontrakRingkas() = default;
    explicit KontrakRingkas(Baris row)
        : data(std::move(row))
    {
    }
    static KontrakRingkas fromJson(const Baris &row) { return KontrakRingkas(row); }
    static KontrakRingkas fromJson(const boost::json::object &o) { return KontrakRingkas(Baris::dari(o)); }

    QString id() const;                       // arkon_id
    QString nomor() const;                    // arkon_no
    std::optional<QDateTime> tanggal() const; // arkon_tgl
    QString bookNo() const;                   // book_no, the booking it was made from
    QString konsumen() const;                 // cus_nm
    QString blok() const;                     // sprop_blok
    QString cluster() const;                  // sprop_cluster
    QString tipe() const;                     // sprop_type
    QString marketing() const;                // mrk_nm
    QString proyekNama() const;               // prj_nm
    QString dibuatOleh() const;               // usr_nm
    QString caraBayar() const;                // cara_bayar, else crbyr_nama
    QString bank() const;                     // newBank, else bnk_nm; "-" reads as ""
    QString nomorAsal() const;                // old_arkon_no, the contract this one replaced; "-" reads as ""
    qint64 hargaStandar() const;              // arkon_nom
    qint64 total() const;                     // nom_jual_total_head when at least 1, else arkon_nom
    // nom_total_terbayar; without it, what its payments and booking fees hold (dibayarHitung,
    // 0 until worked out).
    qint64 terbayar() const;
    bool adaTerbayarServer() const; // whether the row holds nom_total_terbayar
    qint64 bookingFee() const;      // arkon_booknom
    qint64 ppn() const;             // arkon_ppn
    qint64 diskon() const;          // arkon_disc
    double persenBayar() const;     // persen_bayar, held to 0 … 100
    // The badge: label (else the state's label, else the code itself; "" without a code) and
    // warna (else the state's colour, else "").
    QString statusLabel() const;
    QString statusWarna() const;
    // nomor, konsumen, blok, cluster, tipe, bookNo, marketing, bank and caraBayar joined by
    // single blanks (empty ones keep their blank), in lower case.
    QString teksCari() const;

    // Any value of the row as trimmed text ("" when absent).
    QString s(std::string_view kunci) const;

    // What the contract's payments and booking fees hold, set by the page that read them for a
    // row without nom_total_terbayar.
    std::optional<qint64> dibayarHitung;
};

// One booking that can become a contract (a row of Ctrl_11800_list/list_booking). Keeps the
// row as received and reads it on every call; the screens also read its other values
// (book_tgl, cus_nm, sprop_blok, cara_bayar) through s() and tanggal().
struct BookingSiapKontrak {
    Baris data;

    BookingSiapKontrak() = default;
    explicit BookingSiapKontrak(Baris row)
        : data(std::move(row))
    {
    }
    static BookingSiapKontrak fromJson(const Baris &row) { return BookingSiapKontrak(row); }
    static BookingSiapKontrak fromJson(const boost::json::object &o) { return BookingSiapKontrak(Baris::dari(o)); }

    QString id() const;       // book_id
    QString nomor() const;    // book_no
    QString cluster() const;  // sprop_cluster
    qint64 harga() const;     // book_nom_jual, the sale price
    QString kategori() const; // pjns_nm, the sale category

    // Any value of the row as trimmed text ("" when absent).
    QString s(std::string_view kunci) const;
    // The booking date (book_tgl); nothing when unreadable or before 1990.
    std::optional<QDateTime> tanggal() const;
};

// One instalment of a contract's schedule (an element of jadwal_pembayaran_cicilan).
struct TerminKontrak {
    qint64 termin = 0;                // arkond_termin
    QString jenis;                    // link_nama, else termin_jenis
    std::optional<QDateTime> tanggal; // arkond_tgl, the due date
    double persen = 0;                // arkond_persen, share of the price in percent
    qint64 nominal = 0;               // arkond_subtotal when at least 1, else arkond_nom
    QString id;                       // arkond_id

    static TerminKontrak fromJson(const boost::json::object &o);
};

// One whole contract as Kontrak/getById gives it: the map as received (the bank update sends
// it back) and its schedule in the order received. fromJson throws DataTidakValid when
// jadwal_pembayaran_cicilan is something other than a list of objects (absent or null is an
// empty schedule); the screen then shows jadwalTidakDapatDimuat() of its message.
struct KontrakDetail {
    Baris kontrak;
    QList<TerminKontrak> jadwal;

    static KontrakDetail fromJson(const Baris &kontrak);
    static KontrakDetail fromJson(const boost::json::object &o) { return fromJson(Baris::dari(o)); }

    QString s(std::string_view kunci) const;
};

// "Jadwal tidak dapat dimuat: <sebab>", the text shown in place of a schedule that could not be read.
QString jadwalTidakDapatDimuat(const QString &sebab);

// ---- Bodies (models/kontrak_body.cpp)

// The 53 fields of Kontrak/create for turning a booking (the row of Booking/getById) into a
// contract with that number and date, in the form's order. Throws DataTidakValid when one of
// the booking's lists (schedule, deposits, gifts, documents, discounts, relatives) is not a
// list of objects, or its deposit totals do not fit; nothing may be posted then.
FormBody bodyKontrakBaru(const Baris &booking, const QString &nomor, const QDate &tanggal);

// The 62 fields of Kontrak/update that set the mortgage bank of a contract (the map of
// Kontrak/getById): everything but the bank is sent back as read (deposit totals, the
// contract replaced, the buyer's relative, each term's discount, every deposit), the fixed
// values only where the contract holds none. Never fails.
FormBody bodyIsiBankKontrak(const Baris &kontrak, const QString &bankId);

// Why the contract's bank cannot be set, or nothing when it can.
std::optional<QString> alasanTolakIsiBank(const Baris &kontrak);

} // namespace lotwise
