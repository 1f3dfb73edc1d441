#pragma once

// The rules of the cancellation form and of its candidate picker, kept apart from their widgets:
// the funds of the sale to cancel, what still blocks the save, when a proposed number may take
// the number field, the figures shown while typing (summed without overflow), the texts of the
// confirmation, the activity entry and the snack, and the filter of the candidates.
//
//   const std::optional<QString> m = masalahPembatalan(isian);   // the first problem, or none
//   const AngkaBatal a = angkaBatal(*isian.dana, potongan, potonganTitipan);

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/pembatalan.h"

namespace lotwise {

// ---- the funds

// The funds of the sale to cancel, in whole rupiah.
struct DanaBatal {
    qint64 diterima = 0; // paid without the deposits, never below 0
    qint64 titipan = 0;  // deposits received
    qint64 bookingFee = 0;
    qint64 angsuran = 0; // instalments and down payment received
    qint64 nilaiPenjualan = 0;

    // From Kavera's detail of a sale: received is its pokok, deposits its titipan.
    static DanaBatal dariDetail(const DetailBatal &d);
    // From a cancellation recorded before (its uc_nominal, uc_nominal_ttp and the received
    // amounts of the row); the funds are not asked for again when it is edited.
    static DanaBatal dariPembatalan(const PembatalanPenjualan &p);

    // Received plus deposits, held at the end of qint64.
    qint64 total() const;

    bool operator==(const DanaBatal &) const = default;
};

// ---- what blocks the save

inline const QString kMasalahTanpaCalon = QStringLiteral("Pilih booking atau kontrak yang dibatalkan.");
inline const QString kMasalahDanaMemuat = QStringLiteral("Memuat dana yang sudah diterima…");
inline const QString kMasalahNomor = QStringLiteral("Isi nomor pembatalan.");
inline const QString kMasalahKategori = QStringLiteral("Pilih kategori pembatalan.");
inline const QString kMasalahKeterangan = QStringLiteral("Isi keterangan (alasan pembatalan).");
inline const QString kMasalahPotongan = QStringLiteral("Potongan melebihi dana yang diterima.");
inline const QString kMasalahPotonganTitipan = QStringLiteral("Potongan titipan melebihi titipan yang diterima.");

// What the form holds when its problems are asked for.
struct IsianPembatalan {
    bool adaCalon = false;
    std::optional<DanaBatal> dana; // none until the funds have arrived
    QString nomor;
    std::optional<QString> kategori;
    QString keterangan;
    QString potongan;        // typed in the thousands format
    QString potonganTitipan; // the same
};

// The first problem that blocks saving, in this order: no sale, no funds yet, no number, no
// category, no reason, a funds deduction above the funds, a deposit deduction above the
// deposits. Typed amounts are read with parseRibuan.
std::optional<QString> masalahPembatalan(const IsianPembatalan &isian);

// ---- the proposed number

// Whether a number Kavera proposes now takes the number field: only while the field, trimmed,
// is empty or still holds the last proposal, so that a number the user typed stays.
bool nomorIkutUsulan(const QString &isian, const QString &usulanTerakhir);
// Whether a new cancellation asks for the number again before it is posted: while the field,
// trimmed, still holds the last proposal (another cancellation may have taken it meanwhile).
bool nomorDiambilUlang(const QString &isian, const QString &usulanTerakhir);

// ---- the figures

// A deduction is typed in a money field of the sales form (models/penjualan.h): at most
// kMaksDigitNominal digits, a longer keystroke refused with kPesanNominalPanjang.

struct AngkaBatal {
    qint64 hangus = 0;  // both deductions, forfeited
    qint64 kembali = 0; // received plus deposits less both deductions, not below 0
};
// Worked out with sums that stop at the end of qint64 instead of overflowing (the refund is
// pengembalianRencana).
AngkaBatal angkaBatal(const DanaBatal &dana, qint64 potongan, qint64 potonganTitipan);

// The note under a deduction's field: "Dari " and the maximum as rupiah, then, when both are
// above 0, " (" the share (teksBagianPotongan) ")".
QString catatanPotongan(qint64 maks, qint64 potongan);
// The check of a deduction's field: "Melebihi " and the maximum as rupiah when the typed amount
// is above it.
std::optional<QString> galatPotongan(const QString &teks, qint64 maks);

// ---- the sale

// "Kontrak" for a contract, "Booking" otherwise.
QString labelJenisCalon(const CalonBatal &c);
// The first line of a sale: the customer, "  ·  " and the block.
QString barisUtamaCalon(const CalonBatal &c);
// The second line: the kind and its number, the date as dmy (when there is one) and the payment
// way, the non-empty ones joined by " · ".
QString barisKeduaCalon(const CalonBatal &c);

// ---- the candidates

// The search text of a candidate: number, customer, block, cluster, type and payment way joined
// by single blanks, in lower case.
QString teksCariCalon(const CalonBatal &c);
// The candidates of the kind ("" every kind, "B", "K") that hold every word of the search,
// newest date first, undated ones last.
QList<CalonBatal> saringCalon(const QList<CalonBatal> &daftar, const QString &cari, const QString &jenis);

// ---- categories

// The categories offered: the loaded ones in their order, then the current one when it is not
// among them (an older category of an edited cancellation).
QStringList pilihanKategori(const QStringList &dimuat, const std::optional<QString> &kini);

// ---- editing

// What an edited cancellation puts in the form.
struct IsianAwalBatal {
    QDate tanggal; // the date part of uc_tgl, else the given day
    QString nomor;
    QString keterangan;
    std::optional<QString> kategori; // uc_ket when not empty
    QString potongan;                // ribuan of uc_nom_pot when above 0, else ""
    QString potonganTitipan;         // ribuan of uc_nom_pot_ttp the same way
};
IsianAwalBatal isianDariPembatalan(const PembatalanPenjualan &p, const QDate &hariIni);

// ---- confirmation, activity, snack

// "Batalkan kontrak ini?" / "Batalkan booking ini?"; when editing "Simpan perubahan pembatalan?".
QString judulKonfirmasiBatal(bool ubah, const CalonBatal &c);
// The sale, what was received, the deductions and the refund, and what the save does.
QString teksKonfirmasiBatal(bool ubah, const CalonBatal &c, const DanaBatal &dana, qint64 potongan,
                            qint64 potonganTitipan);
// The detail of the activity entry: the number, the kind and the sale's number, the customer and
// the block.
QString detailAktivitasBatal(const QString &nomor, const CalonBatal &c);
// The snack after a save: the number, " — " and the server's message, or "pembatalan diperbarui"
// when editing.
QString pesanSnackBatal(bool ubah, const QString &nomor, const QString &pesan);

} // namespace lotwise
