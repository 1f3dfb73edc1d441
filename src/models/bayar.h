#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// Customer payments: the instalments a customer pays against a contract, kept by Kavera as
// payment vouchers. Every record keeps its row as received and reads it on every call. Money
// values of a term are decimal text and are read in whole sen (sen()).

// A money value in whole sen (rupiah × 100, halves away from zero), after every "," is
// removed: "1,500,000.50" → 150000050, "1.345" → 135. Text that is no number, or a number that
// does not fit in qint64 sen (or is written with more than 64 characters), gives 0.
qint64 sen(const boost::json::value *nilai);
qint64 sen(const Baris &b, std::string_view kunci);

// The fallback of the payment date reader: "5 March 2024", "05-Mar-2024" (day, month word by
// any prefix of its English name, four-digit year), local midnight; a day past the month's end
// runs on into the next month. Nothing for any other text.
std::optional<QDateTime> tglInggris(const QString &teks);

// The payment date reader: the value's text by the standard date rule, else by tglInggris();
// nothing when neither reads it or the date is before 1990.
std::optional<QDateTime> tanggalBayar(const Baris &b, std::string_view kunci);

// One row of the payment history (Pembayaran_konsumen/get_all).
struct PembayaranKonsumen {
    Baris data;

    PembayaranKonsumen() = default;
    explicit PembayaranKonsumen(Baris row)
        : data(std::move(row))
    {
    }

    QString id() const;         // cinv_byr_id
    QString nomor() const;      // cinv_byr_no, the voucher number
    QString kuitansi() const;   // kui_no
    QString konsumen() const;   // cus_nm
    QString blok() const;       // no_unit
    QString tipe() const;       // sprop_type
    QString cluster() const;    // sprop_cluster
    QString metode() const;     // metode_bayar
    QString rekening() const;   // cinv_byr_rek
    QString bank() const;       // bnk_nm after its first "*" (all of it without one)
    QString keterangan() const; // cinv_byr_ket
    QString petugas() const;    // usr_nm
    QString proyekId() const;   // prj_id
    qint64 total() const;       // total when at least 1, else cinv_byr_nom; whole rupiah
    // The same amount in whole sen (sen()), from the same field as total(): a payment of
    // 1.500.000,50 keeps its 50 sen, so that sums are rounded once and not row by row.
    qint64 totalSen() const;
    // The payment date (cinv_byr_tgl); nothing before 1990 or when unreadable.
    std::optional<QDateTime> tanggal() const;
    // What the payment paid for, from the note's part before its first "*": "Angsuran 3 ×2,
    // Booking Fee".
    QString untuk() const;
    // cinv_byr_no, cus_nm, no_unit, sprop_cluster, arkon_no, metode_bayar and cinv_byr_ket
    // joined by blanks, in lower case.
    QString teksCari() const;
};

// A contract of the project offered for payment (a row of Kontrak/getAll).
struct KontrakBayar {
    Baris data;

    KontrakBayar() = default;
    explicit KontrakBayar(Baris row)
        : data(std::move(row))
    {
    }

    QString id() const;         // arkon_id
    QString nomor() const;      // arkon_no
    QString bookId() const;     // book_id
    QString konsumen() const;   // cus_nm
    QString blok() const;       // sprop_blok
    QString tipe() const;       // sprop_type
    QString cluster() const;    // sprop_cluster
    QString caraBayar() const;  // cara_bayar
    QString proyekNama() const; // prj_nm
    qint64 plafonKpr() const;   // nom_total_kpr
    // nom_total_terbayar; nothing when the row has no such key.
    std::optional<qint64> terbayar() const;
    qint64 total() const;        // nom_jual_total_head when at least 1, else nom_jual_total
    qint64 totalTagihan() const; // nom_jual_total when at least 1, else total()
    bool aktif() const;          // arkon_status "" or "0"
    QString teksCari() const;
};

// One billed term of a contract's arrears, holding its own copy of the term's map.
struct TerminTagihan {
    Baris data;

    TerminTagihan() = default;
    explicit TerminTagihan(Baris row)
        : data(std::move(row))
    {
    }

    QString id() const;         // arkond_id, the key of a payment's allocation
    QString termin() const;     // termin
    QString jenis() const;      // link_nama
    QString acuan() const;      // link_acuan
    QString keterangan() const; // keterangan
    qint64 terlambat() const;   // terlambat, days overdue
    bool uangMuka() const;      // link_acuan "uang_muka" or "booking_fee"
};

// The arrears of one contract (the data map of Pembayaran_konsumen/get_tunggakkan). The
// constructor throws DataTidakValid when termin is present and not a list of maps.
struct Tunggakan {
    Baris data;
    QList<TerminTagihan> termin;

    Tunggakan() = default;
    explicit Tunggakan(Baris row);

    QString ppnPersen() const; // ppn_persen, "0" when empty
    bool dendaAktif() const;   // is_aktif_denda "1"
    bool adaPpn() const;
    QList<TerminTagihan> belumLunas() const; // the terms still owed (masihTerutangSen of saldo)
};

// A payment loaded for editing (Pembayaran_konsumen/edit).
struct EditPembayaran {
    Baris data;               // the payment row
    QList<Baris> terminBayar; // the payment's term rows
    bool bolehUbah = true;    // editable.allow_edit is not false
    QString pesanTolak;       // editable.err_msg

    // Throws DataTidakValid when the answer's data is not a map, or its termin_edit is present
    // and not a list.
    static EditPembayaran dariJson(const Baris &jawaban);

    QString s(std::string_view kunci) const;
    QString id() const;                       // cinv_byr_id
    QString nomor() const;                    // cinv_byr_no
    QString kuitansi() const;                 // kui_no
    QString konsumen() const;                 // cus_nm
    QString metode() const;                   // metode_bayar
    QString keterangan() const;               // cinv_byr_ket
    QString giro() const;                     // cinv_byr_giro
    std::optional<QDateTime> tanggal() const; // cinv_byr_tgl
    QList<Baris> dibayar() const;             // the term rows whose nom_bayar is above 0
    // Why the application will not edit this payment, or nothing when it may.
    std::optional<QString> alasanTidakBisa() const;
};

// ---- Bodies (models/bayar_body.cpp)

// Whole sen as Kavera's money text: 500 → "5.00", 5 → "0.05", -1234 → "-12.34". Never fails.
QString duaDesimal(qint64 sen);

// The amount paid on each term, by term id (arkond_id), in whole sen.
using AlokasiBayar = QHash<QString, qint64>;

// The 25 fields of Pembayaran_konsumen/create. Throws DataTidakValid when the total or a
// term's subtotal does not fit in qint64 sen; nothing may be posted then.
FormBody bodyPembayaran(const AlokasiBayar &alokasi, const QString &giro, const QString &keterangan,
                        const KontrakBayar &kontrak, const QString &kuitansi, const QString &metodeId,
                        const QString &nomorBukti, const QString &rekeningId, const QString &rekeningNomor,
                        const QDate &tanggal, const Tunggakan &tunggakan);

// The 26 fields of Pembayaran_konsumen/update for an edited payment; throws DataTidakValid as
// bodyPembayaran.
FormBody bodyUpdatePembayaran(const EditPembayaran &edit, const QString &giro, const QString &keterangan,
                              const QString &kuitansi, const QDate &tanggal);

// The correction of a just-created payment whose receipt number Kavera did not keep: the
// create body with cinv_byr_id first and kui_no right after cinv_byr_giro.
FormBody bodyUbahPembayaran(const FormBody &body, const QString &pembayaranId, const QString &kuitansi);

// The note proposed for a new payment: the terms' descriptions up to the project name, then
// "*<contract no>*<project> <cluster> - <type> - <block> a/n <customer>".
QString keteranganPembayaran(const KontrakBayar &kontrak, const QList<TerminTagihan> &termin,
                             const QString &namaProyek);

} // namespace lotwise
