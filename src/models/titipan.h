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

// Customer deposits (titipan): money a customer pays against a contract in terms of its own,
// apart from the instalments. Kavera keeps each deposit payment as a voucher with one line per
// deposit term. Amounts are whole rupiah throughout; the bodies write their dates with
// tanggalJs. Every record keeps its row as received and reads it on every call.

// The date text Kavera takes for deposits: "Tue Mar 05 2024 00:00:00 GMT+0700", English day
// and month names whatever the system language, and the local zone's offset at that moment.
QString tanggalJs(const QDateTime &waktu);

// One deposit payment of the history. The list answer may hold several rows for one payment
// (one per term paid); gabung() folds them into one record each.
struct PembayaranTitipan {
    Baris data;          // the payment's first row
    qint64 total = 0;    // the sum of total_pembayaran over its rows, whole rupiah
    int jumlahBaris = 0; // how many answer rows it stands for

    // One record per prop_ttp_id (trimmed; a missing id counts as ""), in the order each id
    // first occurs; the first row of each id stands for it.
    static QList<PembayaranTitipan> gabung(const QList<Baris> &rows);
    // One record for several payments of one contract (the full settlement): the row of the
    // latest by prop_ttp_tgl (undated ones count as the oldest; ties keep their order), the sums
    // of the totals and row counts. An empty list gives an empty record.
    static PembayaranTitipan pelunasan(const QList<PembayaranTitipan> &bayar);

    QString id() const;                       // prop_ttp_id
    QString nomor() const;                    // prop_ttp_no, the voucher number
    QString kuitansi() const;                 // kui_no
    QString konsumen() const;                 // cus_nm
    QString kontrak() const;                  // arkon_no
    QString blok() const;                     // sprop_blok
    QString tipe() const;                     // sprop_type
    QString metode() const;                   // metode_bayar
    QString rekening() const;                 // rek_nomor
    QString petugas() const;                  // usr_nm
    QString proyekId() const;                 // prj_id
    QString keterangan() const;               // prop_ttp_ket
    std::optional<QDateTime> tanggal() const; // prop_ttp_tgl, nothing before 1990
    // prop_ttp_no, kui_no, cus_nm, sprop_blok, sprop_cluster, arkon_no, metode_bayar and
    // prop_ttp_ket joined by blanks, in lower case.
    QString teksCari() const;
};

// A contract of the whole-project contract list that may carry deposits.
struct KontrakTitipan {
    Baris data;

    KontrakTitipan() = default;
    explicit KontrakTitipan(Baris row)
        : data(std::move(row))
    {
    }

    QString id() const;       // arkon_id
    QString proyekId() const; // prj_id
    qint64 nominal() const;   // nom_titipan, the deposits billed
    qint64 terbayar() const;  // nom_titipan_bayar, the deposits paid
    // What its deposit terms still owe (sisaTermin), when they were read beside the row; the
    // row's two totals cannot show a term paid over its amount.
    std::optional<qint64> sisaDariTermin;
    // Running (arkon_status "0") and not moved to another contract (new_arkon_id "" or "0").
    bool aktif() const;
};

// One deposit term of a contract, holding its own copy of the term's map.
struct TerminTitipan {
    Baris data;

    TerminTitipan() = default;
    explicit TerminTitipan(Baris row)
        : data(std::move(row))
    {
    }

    QString id() const;      // arkond5_id, the key of an allocation
    qint64 termin() const;   // arkond5_ttp_termin
    QString jenis() const;   // link_nama, each run of white space one blank
    qint64 nominal() const;  // arkond5_ttp_nom
    qint64 terbayar() const; // total_pembayaran
    // nom_saldo_titipan when the row holds it with a value, else nominal minus terbayar (may be
    // negative for an overpaid term).
    qint64 saldo() const;
    std::optional<QDateTime> jatuhTempo() const; // arkond5_ttp_tgl, nothing before 1990
    // The line of a new deposit body that pays `nominal` whole rupiah on this term.
    boost::json::object itemBayar(qint64 nominal) const;
};

// What a contract still owes on these deposit terms: each term's saldo that is still owed
// (sisaTerutang: an overpaid term pays no other), summed and held at the end of qint64.
qint64 sisaTermin(const QList<TerminTitipan> &termin);

// The deposit schedule of one contract (data_kontrak of get_kontrak_detail). The constructor
// throws DataTidakValid when detail_titipan is present and not a list; its elements that are
// not maps are skipped.
struct DetailTitipan {
    Baris data; // the contract row
    QList<TerminTitipan> termin;

    DetailTitipan() = default;
    explicit DetailTitipan(Baris row);

    QString s(std::string_view kunci) const;
    qint64 total() const;                    // the sum of the terms' nominal
    qint64 terbayar() const;                 // the sum of the terms' terbayar
    qint64 sisa() const;                     // sisaTermin of the terms
    QList<TerminTitipan> belumLunas() const; // the terms still owed (masihTerutang of saldo), in order
};

// A deposit payment loaded for editing (Pembayaran_titipan_konsumen/getBy_id).
struct EditTitipan {
    Baris data;          // the deposit row
    QList<Baris> detail; // its term rows
    bool bolehUbah = true;
    QString pesanTolak;

    // Throws DataTidakValid when pembayaran_titipan is not a map, or its detail is present and
    // not a list.
    static EditTitipan dariJson(const Baris &jawaban);

    QString s(std::string_view kunci) const;
    QString id() const;                       // prop_ttp_id
    QString nomor() const;                    // prop_ttp_no
    QString kuitansi() const;                 // kui_no
    QString konsumen() const;                 // cus_nm
    QString metode() const;                   // metode_bayar
    QString keterangan() const;               // prop_ttp_ket
    QString giro() const;                     // prop_ttp_giro
    std::optional<QDateTime> tanggal() const; // prop_ttp_tgl
    // Why the application will not edit this payment, or nothing when it may.
    std::optional<QString> alasanTidakBisa() const;
};

// ---- Bodies

// The amount paid on each deposit term, by term id (arkond5_id), in whole rupiah.
using AlokasiTitipan = QHash<QString, qint64>;

// The whole rupiah of a typed deposit amount: every non-digit dropped, 0 when nothing is left;
// nothing when it holds more digits than an amount may have (leading zeros not counted).
std::optional<qint64> nominalTitipan(const QString &teks);
// The sum of the allocated amounts above 0; nothing when it does not fit in qint64.
std::optional<qint64> totalAlokasi(const AlokasiTitipan &alokasi);

// The fields of Pembayaran_titipan_konsumen/create, one line per term of the schedule with an
// allocation above 0; no kui_no field when the receipt number is empty. Throws DataTidakValid
// when an allocated amount has more digits than an amount may have or their sum does not fit.
FormBody bodyPembayaranTitipan(const AlokasiTitipan &alokasi, const DetailTitipan &detail, const QString &giro,
                               const QString &keterangan, const QString &kuitansi, const QString &metodeId,
                               const QString &nomorBukti, const QString &rekeningId, const QString &rekeningNomor,
                               const QDateTime &waktu);

// The fields of Pembayaran_titipan_konsumen/update: only the date (local midnight), note, giro
// and receipt number change; the term lines go back as received. kui_no is always present.
FormBody bodyUpdateTitipan(const EditTitipan &edit, const QString &giro, const QString &keterangan,
                           const QString &kuitansi, const QDate &tanggal);

// The note proposed for a new deposit payment: "PENERIMAAN TITIPAN <due dates>, <contract>*
// <project code>*<project> <lokasi4> - <lokasi3> - <lokasi2> a/n <customer>".
QString keteranganTitipan(const DetailTitipan &detail, const QList<TerminTitipan> &dibayar);

} // namespace lotwise
