#pragma once

#include "models/master.h"
#include "models/teks_isian.h"
#include "utils/form_body.h"
#include "utils/hitung.h"

#include <boost/json/object.hpp>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lotwise {

struct BookingDetail;

// The working state of one sale in the sales-entry form: the chosen project, customer, sales
// person, unit and payment way, the typed prices, the payment schedule and the deposits. The
// record does no input or output; the screens bind their input fields to its editable texts,
// set its plain fields and call its operations, then redraw.
//
// Money is whole rupiah in qint64. Typed amounts are kept as the text the user typed and read
// with parseRibuan (every non-digit dropped, so never negative). Percentages are typed with
// "," or "." as the decimal mark. Every amount derived from a percentage is computed exactly
// from the decimal digits of the typed percent (128-bit integers, no binary floating point)
// and rounded to the nearest rupiah, halves away from zero.
//
// An amount of a sale has at most kMaksDigitNominal digits: the amount fields refuse more, an
// amount text holding more (an old draft, a loaded booking) reads as kMaksNominal and is
// reported by masalah, and an amount worked out from a percentage is capped at kMaksNominal.
// So every sum of the sale stays far inside a qint64.

// The most digits an amount of a sale may have, and the largest amount it may hold.
inline constexpr int kMaksDigitNominal = 15;
inline constexpr qint64 kMaksNominal = 999'999'999'999'999;
// The message of an amount with more digits than that.
inline const QString kPesanNominalPanjang = QStringLiteral("Nominal paling banyak 15 digit");
// The message of a VAT percent whose amount would pass kMaksNominal.
inline const QString kPesanPpnBesar = QStringLiteral("Persen PPN terlalu besar");

// The amount a typed text gives: parseRibuan of it, but kMaksNominal when it has more than
// kMaksDigitNominal digits (leading zeros not counted).
qint64 bacaNominal(const QString &teks);
// True when the text has more than kMaksDigitNominal digits (leading zeros not counted).
bool nominalTerlaluPanjang(const QString &teks);

// The most terms of a down payment or of the instalments, as the schedule's steppers allow,
// and the most monthly parts of a deposit item. A larger count read from a price list or a
// draft is taken as this.
inline constexpr int kMaksTermin = 120;
inline constexpr int kMaksTerminTitipan = 60;
// n held to 1 .. maks.
int batasTermin(qint64 n, int maks = kMaksTermin);

// Send state of one item of the sales entry.
enum class KirimStatus { draft, sending, success, failed };

// The form's tabs, in their order.
enum class TabForm { konsumen, penjualan, jadwal };

// The backend's cost-kind codes of a schedule row, with their labels.
namespace kodeBiaya {
inline const QString bookingFee = QStringLiteral("71");
inline const QString uangMuka = QStringLiteral("83");
inline const QString sbum = QStringLiteral("112");
inline const QString plafonKredit = QStringLiteral("80");
inline const QString angsuran = QStringLiteral("69");
// "71", "83" and "112" count as down payment.
bool termasukUm(const QString &kode);
} // namespace kodeBiaya

namespace labelBiaya {
inline const QString bookingFee = QStringLiteral("Booking Fee");
inline const QString uangMuka = QStringLiteral("Uang Muka");
inline const QString sbum = QStringLiteral("SBUM");
inline const QString plafonKredit = QStringLiteral("Plafon Kredit");
inline const QString angsuran = QStringLiteral("Angsuran");
} // namespace labelBiaya

// One entry of a schedule before its VAT share is worked out.
struct EntriJadwal {
    QString label;
    QString kode;
    QDate tempo;
    qint64 nominal = 0;

    bool operator==(const EntriJadwal &) const = default;
};

// A date of a draft that reads as no calendar date (a year before 1 or after 9999, as the
// backend's "0000-00-00"): the text as it was read and the date shown in its place. While the
// field still holds that date, the draft writes the text back unchanged.
struct TanggalAsli {
    QString teks;
    QDate pengganti;
};

// A hand-kept schedule row.
struct TerminManual {
    QString jenis;   // label of the kind
    QString jenisId; // code of the kind
    QDate tempo;
    TeksIsian nominal; // "" when the amount is not above 0, else in ribuan form
    std::optional<TanggalAsli> tempoAsli;

    TerminManual() = default;
    TerminManual(QString jenis_, QString jenisId_, QDate tempo_, qint64 nominal_ = 0);
};

// A schedule row as shown and sent.
struct TerminRow {
    int nomor = 0; // 0 for a booking-fee row, else 1, 2, ... over the other rows
    QString label;
    QString kode;
    QDate tanggal;
    qint64 nominal = 0;
    qint64 ppn = 0;    // the VAT contained in the row
    double persen = 0; // the row's share of the sale total, in percent

    bool operator==(const TerminRow &) const = default;
};

// A deposit item of the form.
struct ItemTitipan {
    std::optional<JenisTitipan> jenis; // none until the user picks one
    TeksIsian nominal;                 // whole amount of the item
    int termin = 1;                    // number of monthly parts
    QDate mulai;                       // date of the first part
    std::optional<TanggalAsli> mulaiAsli;

    ItemTitipan() = default;
    // An amount above 0 is written into nominal in ribuan form, else nominal stays empty.
    ItemTitipan(std::optional<JenisTitipan> jenis_, QDate mulai_, qint64 nominal_ = 0, int termin_ = 1);
};

// A deposit row to send.
struct BarisTitipan {
    int nomor = 0; // 1, 2, ... over all deposit rows of the sale
    JenisTitipan jenis;
    QDate tanggal;
    qint64 nominal = 0;

    bool operator==(const BarisTitipan &) const = default;
};

// Splits a whole amount into n parts (n below 1 counts as 1): each of the first n − 1 parts is
// the amount divided by n, truncated toward zero, and the last takes the rest
// (1,000,000 in 3 → 333,333, 333,333, 333,334).
QList<qint64> bagi(qint64 nominal, int n);

// The amount form of n: ribuan(n) when n is above 0, else "".
QString bentukNominal(qint64 n);
// The number form of x: "11" when whole, else the shortest decimal text that reads back as x
// ("12.5"), with "." as the decimal mark.
QString bentukAngka(double x);
// The percent a text gives: "," read as ".", 0 when the text is not a number.
double persenDari(const QString &teks);
// The percent form of pembilang × 100 ÷ penyebut: "" when it is 0, else the value rounded to
// four decimals (exactly, halves away from zero) in number form ("33.3333"). "" also when
// penyebut is 0.
QString bentukPersen(qint64 pembilang, qint64 penyebut);
// round(dasar × percent of persenTeks ÷ 100), exact from the decimal digits of the text,
// halves away from zero; 0 when the text is not a number.
qint64 kaliPersen(qint64 dasar, const QString &persenTeks);
// round(a ÷ b) with halves away from zero; 0 when b is 0.
qint64 bagiBulat(qint64 a, qint64 b);

class PenjualanInput {
public:
    // The ids made for new items: microseconds since the epoch, "-" and a counter.
    static QString buatDraftId();

    explicit PenjualanInput(const QDate &tanggal_, const QString &draftId_ = QString());

    // --- draft form and loading a booking -----------------------------------------------------
    // The sale as kept in the draft store (keys in their fixed order).
    boost::json::object toJson() const;
    // A sale rebuilt from its draft form under the given draft id; missing keys keep the
    // values of a new sale.
    static PenjualanInput fromJson(const QString &draftId, const boost::json::object &draf);
    // The sale of an existing booking, for editing: draft id "ubah-<book_id>", bookId set.
    static PenjualanInput dariBooking(const BookingDetail &booking, const std::optional<CaraBayar> &caraBayar,
                                      const QList<JenisTitipan> &jenisTitipan, const Proyek &proyek);

    // --- booking bodies ---------------------------------------------------------------------
    // The fields of Booking/create, in their fixed order (needs a unit).
    FormBody toBookingFields(const QString &company) const;
    // The fields of Booking/update, in their fixed order.
    FormBody toUpdateFields(const QString &company) const;

    // --- fields -----------------------------------------------------------------------------
    QString draftId;
    QString bookId;
    QMap<QString, QString> asal;
    TabForm tab = TabForm::konsumen;
    std::optional<Proyek> proyek;
    QDate tanggal;
    QDate jatuhTempo;
    std::optional<TanggalAsli> tanggalAsli;
    std::optional<TanggalAsli> jatuhTempoAsli;
    TeksIsian bookNo;
    bool memuatNomor = false;
    std::optional<QString> catatanNomor;
    bool nomorManual = false;
    QString konsumenId;
    QString konsumenKode;
    TeksIsian nama, nik, hp, npwp, email, profesi, profesiDesc, alamat, alamatSurat;
    std::optional<MarketingItem> marketing;
    std::optional<Koordinator> koordinator;
    std::optional<Unit> unit;
    std::optional<CaraBayar> caraBayar;
    std::optional<HargaUnit> hargaUnit;
    bool memuatHarga = false;
    std::optional<QString> galatHarga;
    TeksIsian hargaStandar, tambahan, diskonPersen, diskon;
    bool ppnAktif = false;
    TeksIsian ppnPersen{QStringLiteral("11")};
    TeksIsian biayaLain;
    TeksIsian keterangan;
    TeksIsian umPersen, uangMuka, diskonUm;
    bool bookingFeeTermasuk = true;
    TeksIsian bookingFee;
    int terminUm = 1;
    int terminAngsuran = 1;
    bool manualAktif = false;
    QList<TerminManual> manual;
    QList<ItemTitipan> titipan;
    KirimStatus status = KirimStatus::draft;
    std::optional<QString> gagal;
    // The booking number posted whose outcome is unknown (the answer was lost and Kavera could
    // not be asked): the next send looks it up before posting anything.
    QString nomorTakPasti;
    // The last send left its outcome unknown (failed, with a number to look up).
    bool takPasti() const { return status == KirimStatus::failed && !nomorTakPasti.isEmpty(); }
    bool biayaLainKeUm = true;

    // The ten price texts and the nine customer texts, in their fixed order.
    QList<TeksIsian *> teksHarga();
    QList<TeksIsian *> teksKonsumen();
    // The seven amount texts of the prices (the ten price texts without the three percents).
    QList<const TeksIsian *> teksHargaUang() const;

    // --- derived values (whole rupiah unless said otherwise) ---------------------------------
    qint64 harga() const;
    qint64 nomTambahan() const;
    qint64 nomDiskon() const;
    qint64 nomUm() const;
    qint64 nomDiskonUm() const;
    qint64 nomBiayaLain() const;
    qint64 nomBookingFee() const;
    double pPpn() const; // VAT percent; 0 when VAT is off or the text is not a number
    qint64 dasarPpn() const;
    // The VAT amount, at most kMaksNominal; ppnTerlaluBesar() says when the percent gives more.
    qint64 nomPpn() const;
    bool ppnTerlaluBesar() const;
    qint64 subtotal() const;
    qint64 total() const;
    bool isKpr() const;
    qint64 biayaLainDiUm() const;
    qint64 nomUmTotal() const;
    qint64 totalUm() const;
    qint64 sisaUm() const;
    qint64 sisaAngsuran() const;
    qint64 targetJadwal() const;
    qint64 sisaBayar() const;
    qint64 dasarUm() const; // base of the down-payment percent
    qint64 umManual() const;
    qint64 totalManual() const;
    qint64 totalTitipan() const;
    bool isEmpty() const;

    // --- operations ------------------------------------------------------------------------
    void gantiProyek(const std::optional<Proyek> &p);
    void pilihUnit(const std::optional<Unit> &u);
    void pilihMarketing(const std::optional<MarketingItem> &m);
    void pilihKonsumen(const Konsumen &k);
    void lepasKonsumen(bool kosongkan = true);
    void terapkanHarga(const HargaUnit &h, const QList<JenisTitipan> &jenisTitipan);
    void diskonDariPersen();
    void umDariPersen();
    void hitungUlangPersen();
    void diskonKePersen();
    void umKePersen();
    void dispose();

    // --- payment schedule -------------------------------------------------------------------
    // The rows shown and sent: from the hand-kept rows while manualAktif, else automatic.
    QList<TerminRow> jadwal() const;
    // The automatic schedule built from the prices.
    QList<EntriJadwal> jadwalOtomatis() const;
    // Entries to rows: numbers, VAT share (the last row takes what remains) and percent.
    QList<TerminRow> barisDari(const QList<EntriJadwal> &entri) const;
    void ubahManual();
    void kembaliOtomatis();
    void tambahTermin();
    void hapusTermin(qsizetype indeks);
    void tambahTitipan();
    void hapusTitipan(qsizetype indeks);
    QList<BarisTitipan> jadwalTitipan() const;
    qint64 titipanAcuan(const QString &acuan) const;

    // --- checks -----------------------------------------------------------------------------
    // The problems of each tab (all three tabs always present), in their fixed order.
    QMap<TabForm, QStringList> masalah() const;
    bool lengkap() const;
    bool tabLengkap(TabForm t) const;
    // Counts as ready to send (siapDikirim below).
    bool siapDikirim() const;

private:
    void lepasTitipan();
    void lepasManual();
};

// Why an existing booking cannot be edited in the sales entry, first match wins: cancelled
// (book_cancel "1"), gifts or discount items (list_hadiah, list_diskon or booking_item_diskon
// a non-empty list), no payment way (cr_byr empty). Nothing when it may be edited.
std::optional<QString> alasanTolakUbah(const BookingDetail &booking);

// A sale counts as ready to send when it is complete and was not refused on its last try: a
// refused sale counts again once it is put right and sent.
bool siapDikirim(KirimStatus status, bool lengkap);

} // namespace lotwise
