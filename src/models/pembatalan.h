#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// Cancellations of sales: a cancellation names the booking (kind "B") or the contract (kind
// "K") it cancels, the money the customer has paid and how much of it the developer keeps;
// the rest is refunded. Values are read as Kavera sends them: texts trimmed ("" when absent),
// amounts as the nearest whole rupiah (0 when not numeric), dates with no lower limit on the
// year (nothing when unreadable), except where a getter says otherwise.

// One cancellation as Kavera lists it (Pembatalan_penjualan/getAll) or gives it by id. Keeps
// the row as received and reads it on every call. The screens read the row's other values
// (uc_no, uc_tgl, uc_ket, keterangan, no_reff, cus_nm, sprop_blok, sprop_cluster, usr_nm)
// through s() and t().
struct PembatalanPenjualan {
    Baris data;

    PembatalanPenjualan() = default;
    explicit PembatalanPenjualan(Baris row)
        : data(std::move(row))
    {
    }
    static PembatalanPenjualan fromJson(const Baris &row) { return PembatalanPenjualan(row); }
    static PembatalanPenjualan fromJson(const boost::json::object &o) { return PembatalanPenjualan(Baris::dari(o)); }

    QString id() const;      // uc_id
    QString bookId() const;  // book_id, the cancelled booking
    QString arkonId() const; // arkon_id, the cancelled contract
    QString jenis() const;   // tran_jns in upper case: "B" booking, "K" contract

    qint64 diterima() const;        // uc_nominal, funds received (deposits not included)
    qint64 potongan() const;        // uc_nom_pot, the deduction kept from the funds
    qint64 diterimaTitipan() const; // uc_nominal_ttp, deposits received
    qint64 potonganTitipan() const; // uc_nom_pot_ttp, the deduction kept from the deposits
    // What the customer gets back: jumlahKembali of the four amounts above.
    qint64 dikembalikan() const;
    qint64 saldoKembali() const;       // nom_saldo_kembali, refund still to be paid out
    qint64 telahDikembalikan() const;  // nom_total_telah_kembali, refund already paid out
    qint64 nilaiPenjualan() const;     // nom_penjualan, the sale value
    qint64 angsuranDiterima() const;   // nom_angsuran_diterima
    qint64 bookingFeeDiterima() const; // nom_bfee_diterima

    QString status() const;                            // approval_status, as the server words it
    QString bank() const;                              // bnk_nm, the mortgage bank
    QString caraBayar() const;                         // cara_bayar_label
    std::optional<QDateTime> tanggalReferensi() const; // tgl_reff, date of the cancelled sale
    QString marketing() const;                         // mrk_nm
    QString tipe() const;                              // sprop_type
    QString kodeKonsumen() const;                      // cus_kd

    // uc_no, cus_nm, kodeKonsumen, sprop_blok, sprop_cluster, tipe, no_reff, uc_ket,
    // keterangan, marketing and usr_nm joined by single blanks, in lower case.
    QString teksCari() const;

    // Any value of the row as trimmed text ("" when absent).
    QString s(std::string_view kunci) const;
    // Any value of the row as a date, no lower limit on the year; nothing when unreadable.
    std::optional<QDateTime> t(std::string_view kunci) const;
};

// One booking or contract that may be cancelled.
struct CalonBatal {
    QString jenis;                    // "K" contract, "B" booking
    QString bookId;                   // booking id
    QString arkonId;                  // contract id; "" for a booking
    QString nomor;                    // contract number or booking number
    std::optional<QDateTime> tanggal; // contract date or booking date
    QString konsumen;                 // cus_nm
    QString blok;                     // sprop_blok
    QString cluster;                  // sprop_cluster
    QString tipe;                     // sprop_type
    QString caraBayar;                // payment way

    // A row of the whole-project contract list.
    static CalonBatal kontrak(const Baris &row);
    // A row of the cancellable-booking list (Ctrl_11800_list/list_booking).
    static CalonBatal booking(const Baris &row);
    // The sale that an existing cancellation cancelled, for editing that cancellation.
    static CalonBatal dariPembatalan(const PembatalanPenjualan &p);
};

// The money Kavera counts as received for one booking or contract (the map under
// detail_penjualan of Pembatalan_penjualan/get_detail_penjualan).
struct DetailBatal {
    Baris data;

    DetailBatal() = default;
    explicit DetailBatal(Baris row)
        : data(std::move(row))
    {
    }
    static DetailBatal fromJson(const Baris &row) { return DetailBatal(row); }
    static DetailBatal fromJson(const boost::json::object &o) { return DetailBatal(Baris::dari(o)); }

    qint64 nilaiPenjualan() const; // nom_penjualan, the sale value
    qint64 angsuran() const;       // nom_angsuran_diterima, instalments received
    qint64 bookingFee() const;     // nom_bfee_diterima, booking fee received
    qint64 titipan() const;        // nom_titipan_diterima, deposits received
    qint64 total() const;          // nom_total_terima_konsumen, everything received, deposits included
    // The funds without the deposits: total − titipan, held to 0 … 2^52.
    qint64 pokok() const;
};

// The largest funds a cancellation counts with (2^52 rupiah).
inline constexpr qint64 kPokokMaks = qint64(1) << 52;

// One cancellation as the monthly sales recap reads it (a row of the cancellation list).
struct Pembatalan {
    Baris data;

    Pembatalan() = default;
    explicit Pembatalan(Baris row)
        : data(std::move(row))
    {
    }
    static Pembatalan fromJson(const Baris &row) { return Pembatalan(row); }
    static Pembatalan fromJson(const boost::json::object &o) { return Pembatalan(Baris::dari(o)); }

    QString id() const;     // uc_id
    QString bookId() const; // book_id, the cancelled booking
    QString propId() const; // prop_id, the unit
    // uc_tgl as local time (a zoned time brought to local); nothing when unreadable or before 1990.
    std::optional<QDateTime> tanggal() const;
    QString kategori() const; // uc_ket
    QString jenis() const;    // jenis_cancel, as the server words it
    // The cancellation moves the sale to another unit: kategori is "ganti unit" (any case), or
    // is_peralihan is "1".
    bool peralihan() const;
};

// The refund of a cancellation's amounts (whole rupiah): (diterima − potongan) + (titipan −
// potonganTitipan), exact, and held at the end of qint64 when it lies beyond it.
// What PembatalanPenjualan::dikembalikan() gives for a row, and what a form shows before saving.
qint64 jumlahKembali(qint64 diterima, qint64 potongan, qint64 titipan, qint64 potonganTitipan);

// ---- Body (models/pembatalan_body.cpp)

// An amount of whole rupiah as Kavera takes it: the digits followed by ".00" (750 → "750.00").
QString _uang(qint64 rupiah);

// A deduction as a percent of its base, "." as the decimal mark: "" when either is below 1;
// a whole percent without decimals ("25"); else at most 12 decimals without trailing zeros
// (1 of 3 → "33.333333333333").
QString persenPotongan(qint64 potongan, qint64 dasar);

// The 19 fields of Pembatalan_penjualan/create (or /update when `id` is not empty), in the
// form's order. `id` is "" for a new cancellation (then no uc_id is sent); jenis, bookId and
// arkonId are the candidate's (arkon_id "0" is sent for a booking); the amounts are whole
// rupiah: funds and deposits received, the deduction from the funds and the one from the
// deposits. The form refuses deductions above their base before it builds the body.
FormBody bodyPembatalan(const QString &id, const QString &nomor, const QDate &tanggal, const QString &jenis,
                        const QString &bookId, const QString &arkonId, const QString &kategori, const QString &alasan,
                        const QString &proyekId, qint64 diterima, qint64 diterimaTitipan, qint64 potongan,
                        qint64 potonganTitipan);

} // namespace lotwise
