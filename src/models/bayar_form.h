#pragma once

// The rules of the payment form ("Bayar Tagihan"), kept apart from its widgets: the unpaid terms
// listed in each mode, the spread of a typed amount over them in schedule order, the ticks and
// the amount of each term, the fill button, what blocks the save and the texts the form shows
// around a save. Amounts are typed in whole rupiah (at most kMaksDigitNominal digits) and held
// and sent in whole sen; every sum stops at the end of qint64 instead of overflowing.
//
//   IsianBayar isian(tunggakan);             // the start values of a loaded contract
//   isian.ketikTotal(QStringLiteral("7.500.000"));
//   const std::optional<QString> m = isian.masalah(metode, rekening, giro);

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "models/bayar.h"
#include "models/booking.h"

namespace lotwise {

// Which unpaid terms the form lists: the down-payment terms alone, or all.
enum class ModeTermin { uangMuka, semua };
// "Uang Muka" / "Semua Termin".
QString labelModeTermin(ModeTermin mode);

// A term's balance (saldo) in whole sen, and in whole rupiah (the sen truncated).
qint64 saldoSen(const TerminTagihan &t);
qint64 saldoRupiah(const TerminTagihan &t);
// The whole rupiah of a typed amount: every non-digit dropped, 0 when nothing is left, and the
// largest amount a field takes (kMaksNominal) when it holds more than kMaksDigitNominal digits.
qint64 nominalIsian(const QString &teks);

// ---- what blocks the save

inline const QString kMasalahPpn = QStringLiteral("Kontrak ini memakai PPN — catat pembayarannya lewat web Kavera.");
inline const QString kMasalahDenda =
    QStringLiteral("Denda aktif pada kontrak ini — catat pembayarannya lewat web Kavera.");
inline const QString kMasalahKosong = QStringLiteral("Isi nominal dibayar atau pilih termin.");
inline const QString kMasalahMetode = QStringLiteral("Pilih metode bayar dan rekening.");
inline const QString kMasalahGiro = QStringLiteral("Isi nomor giro/cek.");
// "Nominal dibayar melebihi total sisa tagihan (lebih Rp …)."
QString masalahLebih(qint64 lebih);
// "<link_nama> termin <termin> melebihi sisa tagihan."
QString masalahMelebihiTermin(const TerminTagihan &t);

// The terms, ticks and amounts of the form for one contract's arrears.
class IsianBayar {
public:
    IsianBayar() = default;
    // The start values: "Uang Muka" when a down-payment term is unpaid; every unpaid term's field
    // holds its balance; the first unpaid down-payment term (else the first unpaid term) is
    // ticked and the total holds its balance ("0" without an unpaid term).
    explicit IsianBayar(Tunggakan tunggakan);

    const Tunggakan &tunggakan() const { return _tunggakan; }
    // The unpaid terms, in the order of the answer.
    const QList<TerminTagihan> &belumLunas() const { return _belumLunas; }
    // The unpaid down-payment terms.
    QList<TerminTagihan> uangMukaBelumLunas() const;

    ModeTermin mode() const { return _mode; }
    // The mode chooser: only the mode changes; ticks and amounts stay.
    void setMode(ModeTermin mode) { _mode = mode; }
    // The terms listed in the mode now, in answer order.
    QList<TerminTagihan> tampil() const;

    bool dicentang(const QString &id) const { return _centang.contains(id); }
    // The text of a term's amount field ("" for an unknown term).
    QString nominal(const QString &id) const { return _nominal.value(id); }
    // The text of the total field.
    const QString &total() const { return _total; }
    // What the last spread could not place, in whole rupiah; 0 after any other change.
    qint64 lebih() const { return _lebih; }

    // A change of the total field by the user: the amount is spread over the listed terms, first
    // term paid off first; an amount above the unpaid down payment switches "Uang Muka" to "Semua
    // Termin" (never back).
    void ketikTotal(const QString &teks);
    // Ticking or unticking a term: the total becomes the sum of the ticked amounts.
    void centang(const QString &id, bool centang);
    // A change of a term's field by the user; the total follows when the term is ticked.
    void ketikNominal(const QString &id, const QString &teks);
    // The fill button: the total becomes the balances of the down payment ("Uang Muka", or of all
    // terms when none of it is unpaid) or of all terms ("Semua Termin"), then it is spread.
    void lunasi();
    // "Lunasi UM" / "Lunasi semua".
    QString labelLunasi() const;

    // The amount of every ticked term in whole sen (0 included).
    AlokasiBayar alokasi() const;
    // Their sum in whole sen, held at the end of qint64.
    qint64 totalSen() const;
    // The ticked terms with an amount of at least 1 sen, in answer order.
    QList<TerminTagihan> terminDibayar() const;

    // The first problem that blocks the save, in this order: VAT, an active fine, an excess,
    // nothing to pay, a term paid above its balance, no method or account, a giro method without
    // a giro number.
    std::optional<QString> masalah(const std::optional<MetodeBayar> &metode, const std::optional<Rekening> &rekening,
                                   const QString &giro) const;

private:
    void _ikutiTermin();
    qint64 _jumlahSaldo(const QList<TerminTagihan> &termin) const;

    Tunggakan _tunggakan;
    QList<TerminTagihan> _belumLunas;
    ModeTermin _mode = ModeTermin::semua;
    QSet<QString> _centang;
    QHash<QString, QString> _nominal;
    QString _total = QStringLiteral("0");
    qint64 _lebih = 0;
};

// ---- methods and accounts

// The method a form starts with: the first named exactly "TRANSFER" (upper-cased), else the first.
std::optional<MetodeBayar> metodeAwal(const QList<MetodeBayar> &daftar);
// The account a form starts with: the first that is not the cash box, else the first.
std::optional<Rekening> rekeningAwal(const QList<Rekening> &daftar);
// The account after a method was chosen: a method named "CASH" moves it to the first cash
// account; another method moves a cash account to the first bank account; it stays when there is
// no such account.
std::optional<Rekening> rekeningUntukMetode(const MetodeBayar &metode, const std::optional<Rekening> &kini,
                                            const QList<Rekening> &daftar);
// The voucher kind of an account: "KM" for the cash box, "BM" for a bank.
QString kodeBukti(const Rekening &r);
// The accounts a payment may go to: the project's own; the company's only when the project has
// none.
QList<Rekening> rekeningPenerima(const QList<Rekening> &proyek, const QList<Rekening> &perusahaan);

// ---- what the form shows

// The header's line: the customer, the unit (block and cluster, title-cased) and the contract
// number, the non-empty ones joined by "  ·  ".
QString subjudulBayar(const KontrakBayar &k);
// "<cus_nm> (<sprop_blok>)": the activity entry's label and the confirmation's payer.
QString labelBayar(const KontrakBayar &k);
// A term row: "<link_nama> · termin <termin>"; the due date and the days late joined by " · ";
// "Sisa Rp …"; "terbayar Rp …" when at least 1 sen was paid, else "tagihan Rp …".
QString judulTermin(const TerminTagihan &t);
QString infoTermin(const TerminTagihan &t);
QString teksSisaTermin(const TerminTagihan &t);
QString teksTerbayarTermin(const TerminTagihan &t);
// The text of the confirmation before the save.
QString teksKonfirmasiBayar(qint64 totalSen, const KontrakBayar &k, const QDate &tanggal);

// ---- around the save

// Whether a payment found by the voucher number of a post that got no answer is that post: the
// same contract number and the same amount, where the row shows them. Another cashier's payment
// may carry the number when the post never reached Kavera.
bool pembayaranKiriman(const PembayaranKonsumen &p, const KontrakBayar &k, qint64 totalSen);

// "Nomor bukti tidak dapat diambil: <message>".
QString pesanNomorGagal(const QString &pesan);
// A create that got no answer in time and whose voucher number Kavera does not hold (yet).
QString pesanBayarTakPasti(const QString &nomorBukti);
// A look-up of that voucher number that could not be made: nothing is posted again.
QString pesanCekUlangGagal(const QString &nomorBukti, const QString &pesan);
// The findings of the receipt-number check.
inline const QString kKwtBelumDicek = QStringLiteral("Nomor kwitansi belum bisa dicek, periksa di riwayat.");
QString pesanKwtGagalDisimpan(const QString &pesan);
QString pesanKwtGagalDicek(const QString &pesan);
// The snack after a save: the voucher number, "Kwitansi <no>" when there is a receipt number,
// the server's message and the finding, the empty ones left out, joined by " — ".
QString pesanSnackBayar(const QString &nomorBukti, const QString &kuitansi, const QString &pesan,
                        const QString &peringatan);

} // namespace lotwise
