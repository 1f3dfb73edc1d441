#pragma once

// The rules of the deposit dialogs, kept apart from their widgets.
//
// The payment form ("Bayar Titipan"): the unpaid deposit terms, the spread of a typed total over
// them in schedule order, the ticks and the amount of each term, the fill button and what blocks
// the save. Amounts are whole rupiah; a field holding more than kMaksDigitNominal digits reads as
// kMaksNominal, and every sum stops at the end of qint64 instead of overflowing.
//
//   IsianTitipan isian(detail);               // the start values of a loaded contract
//   isian.ketikTotal(QStringLiteral("7.500.000"));
//   const std::optional<QString> m = isian.masalah(metode, rekening, giro);
//
// The detail ("Rincian Titipan"): the deposit payments of one contract in date order and the
// one receipt printed for the whole deposit once every term is paid.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "models/booking.h"
#include "models/titipan.h"

namespace lotwise {

// ---- what blocks the save

inline const QString kMasalahTitipanLunas = QStringLiteral("Semua titipan kontrak ini sudah lunas.");
inline const QString kMasalahTitipanKosong = QStringLiteral("Isi nominal dibayar atau pilih termin.");
inline const QString kMasalahTitipanMetode = QStringLiteral("Pilih metode bayar dan rekening.");
inline const QString kMasalahTitipanGiro = QStringLiteral("Isi nomor giro/cek.");
// "Nominal dibayar melebihi sisa titipan (lebih Rp …)."
QString masalahLebihTitipan(qint64 lebih);
// "<jenis> termin <termin> melebihi sisanya."
QString masalahMelebihiTerminTitipan(const TerminTitipan &t);

// The whole rupiah of a typed deposit amount: every non-digit dropped, 0 when nothing is left,
// and kMaksNominal when it holds more than kMaksDigitNominal digits.
qint64 bacaNominalTitipan(const QString &teks);

// The terms, ticks and amounts of the deposit payment form for one contract's schedule.
class IsianTitipan {
public:
    IsianTitipan() = default;
    // The start values: every unpaid term's field holds its remaining; the first unpaid term is
    // ticked and the total holds its remaining ("0" without an unpaid term).
    explicit IsianTitipan(DetailTitipan detail);

    const DetailTitipan &detail() const { return _detail; }
    // The unpaid terms, in the detail's order.
    const QList<TerminTitipan> &belumLunas() const { return _belumLunas; }

    bool dicentang(const QString &id) const { return _centang.contains(id); }
    // The text of a term's amount field ("" for an unknown term).
    QString nominal(const QString &id) const { return _nominal.value(id); }
    // The text of the total field.
    const QString &total() const { return _total; }
    // What the last spread could not place; 0 after any other change.
    qint64 lebih() const { return _lebih; }

    // A change of the total field by the user: spread over the unpaid terms in order, each taken
    // up to its remaining; the terms that get nothing stay unticked, showing their remaining.
    void ketikTotal(const QString &teks);
    // "Lunasi semua": the total becomes the contract's whole remaining, then it is spread.
    void lunasi();
    // Ticking or unticking a term; the total becomes the sum of the ticked amounts.
    void centang(const QString &id, bool centang);
    // A change of a term's field by the user; the total becomes the sum of the ticked amounts.
    void ketikNominal(const QString &id, const QString &teks);

    // The amount of every ticked unpaid term (0 included), by term id.
    AlokasiTitipan alokasi() const;
    // Their sum, held at the end of qint64.
    qint64 jumlah() const;
    // The detail's terms whose allocated amount is above 0, in the detail's order.
    QList<TerminTitipan> terminDibayar() const;

    // The first problem that blocks the save, in this order: nothing unpaid, an excess, nothing
    // to pay, a term paid above its remaining, no method or account, a giro method without a
    // giro number.
    std::optional<QString> masalah(const std::optional<MetodeBayar> &metode, const std::optional<Rekening> &rekening,
                                   const QString &giro) const;

private:
    void _ikutiTermin();

    DetailTitipan _detail;
    QList<TerminTitipan> _belumLunas;
    QSet<QString> _centang;
    QHash<QString, QString> _nominal;
    QString _total = QStringLiteral("0");
    qint64 _lebih = 0;
};

// ---- what the dialogs show

// The header's line: the customer, the unit (block and cluster, title-cased) and the contract
// number, the non-empty ones joined by "  ·  ".
QString subjudulTitipan(const KontrakTitipan &k);
// "<cus_nm> (<sprop_blok>)": the confirmation's payer; the activity entry adds the amount.
QString labelTitipan(const KontrakTitipan &k);
// The activity detail of a saved payment: "<cus_nm> (<sprop_blok>) · Rp <total>".
QString labelLogTitipan(const KontrakTitipan &k, qint64 total);
// The confirmation before the save.
QString teksKonfirmasiTitipan(qint64 total, const KontrakTitipan &k, const QDate &tanggal);
// The payment time: the day of `tanggal` at the time of day of `kini`.
QDateTime waktuBayarTitipan(const QDate &tanggal, const QDateTime &kini);

// Whether a payment found by the voucher number of a post that got no answer is that post: the
// same contract and the same total, where the rows show them.
bool titipanKiriman(const PembayaranTitipan &p, const KontrakTitipan &k, qint64 total);

// The receipt-number check of a saved payment against what Kavera lists for its voucher number:
// "" when it kept the number, else the finding.
inline const QString kKwtTitipanBelumDicek = QStringLiteral("Nomor kwitansi belum bisa dicek, periksa di riwayat.");
inline const QString kKwtTitipanHilang = QStringLiteral("Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera.");
QString temuanKuitansiTitipan(const std::optional<PembayaranTitipan> &ditemukan, const QString &kuitansi);

// The deposit payments of one contract: those whose arkon_id is the contract's, ascending by
// prop_ttp_tgl (undated ones first; ties keep their order).
QList<PembayaranTitipan> bayarKontrakTitipan(const QList<PembayaranTitipan> &semua, const QString &kontrakId);

// The one receipt of a fully paid deposit: the payment to print and its kind.
struct KuitansiLunasTitipan {
    PembayaranTitipan bayar;
    QString jenis;
};
// The kind names of the detail's terms, each once in order of first occurrence, empty ones left
// out, joined by ", ".
QString namaJenisTitipan(const DetailTitipan &detail);
// One payment: it, "UANG TITIPAN <names>"; several: their merge (PembayaranTitipan::pelunasan),
// "PELUNASAN UANG TITIPAN <names>"; the kind trimmed. None without a payment.
std::optional<KuitansiLunasTitipan> kuitansiLunasTitipan(const DetailTitipan &detail,
                                                         const QList<PembayaranTitipan> &bayar);

} // namespace lotwise
