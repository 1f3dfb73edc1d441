#pragma once

// The rules of the receipt action and its print dialog, without widgets: which receiving
// account a receipt names, where the receipt date starts, how the paper layout of each receipt
// style is kept, what the receipt-number section says, and the caches of one page's action.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/format_kwt.h"
#include "models/master.h"
#include "services/auth_service.h"
#include "services/kwitansi.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

class KaveraApi;

// ---------------------------------------------------------------------------------------------
// Dates and accounts

// The first receipt date offered for a transaction: the later of today and its date (a receipt
// is never dated before the day it is made). Without a valid date, today.
QDate tanggalKwitansiAwal(const QDate &tanggal, const QDate &hariIni = QDate::currentDate());

// The digits of a text, in order ("0123-45.6 7" → "01234567").
QString hanyaAngka(const QString &teks);

// The account a receipt names as receiving the money: among the project's accounts that are not
// the cash box, the first whose number has the same digits as `nomor` (written in any format);
// else the first of them; none when the project has no such account. Never the cash box.
std::optional<Rekening> rekeningPenerima(const QList<Rekening> &daftar, const QString &nomor);

// ---------------------------------------------------------------------------------------------
// The receipt-number section of the print dialog

// What the number check works from once it has loaded: the project's format and the receipt
// numbers in use in the project.
struct DataCekKwt {
    FormatKwt format;
    QList<NomorDipakai> dipakai;
};

// What the print dialog checks the receipt number against.
struct SumberCekKwt {
    QString kuitansi;       // the number Kavera holds for the transaction (may be empty)
    QString nomorTransaksi; // the transaction's own voucher number (may be empty)
    QDate tanggal;          // the transaction date: fills the month and year of the number
    HasilBersama<DataCekKwt> data;
};

// The control at the end of the number field.
enum class AksiNomorKwt {
    tidakAda,
    kembalikan,     // puts the stored number back ("Kembalikan nomor Kavera")
    pakaiBerikutnya // puts the next free counter in ("Pakai berikutnya")
};

// What the number section shows for the typed text.
struct BagianNomorKwt {
    QString nomor;                       // the number that will print
    std::optional<NomorBerikut> berikut; // the next free counter, once the data is there
    std::optional<QList<CekKwt>> temuan; // none while the data loads
    QString catatan;                     // "Tercetak: …" under the field, or ""
    QString hint;                        // the field's placeholder
    AksiNomorKwt aksi = AksiNomorKwt::tidakAda;
    QString terakhir; // "Terakhir dipakai: …", or ""
};

// The number section for the text typed (`ketik`); `data` none while it loads.
BagianNomorKwt bagianNomorKwt(const QString &ketik, const SumberCekKwt &sumber, const std::optional<DataCekKwt> &data);

// The note under the date fields: "Tgl transaksi <dmy> · kwitansi = hari dibuat", and
// " · transfer = sesuai bukti transfer konsumen" with the transfer-date field.
QString catatanTanggalKwitansi(const QDate &tanggalTransaksi, bool adaTransfer);

// A width or height of the layout in millimetres as the fields show it: 210, 215.9.
QString teksMm(double mm);
// A typed width or height ("," or "." as the decimal mark): none unless a number from 50 to
// 1000 mm.
std::optional<double> bacaMm(const QString &teks);

// Builds the check data from the format and the pending numbers in use (which never fail).
QCoro::Task<DataCekKwt> dataCekKwt(FormatKwt format, HasilBersama<QList<NomorDipakai>> dipakai);

// ---------------------------------------------------------------------------------------------
// Sheets and paper layouts

// "Konsumen (Putih)": the sheet's name and, in brackets, the colour of its paper.
QString teksLembar(LembarKwitansi lembar);
// The sheets of the last print dialog the cashier confirmed in this run of the application, for
// every page and style; none at start-up.
std::optional<QList<LembarKwitansi>> &lembarTerakhir();
// The sheets ticked when the print dialog opens: those of the last confirmed dialog that the
// style offers, all of the style when none is left; before any confirmed dialog only Konsumen
// for the bca style, all of the style otherwise. In the style's order.
QList<LembarKwitansi> lembarAwal(GayaKwitansi gaya, const std::optional<QList<LembarKwitansi>> &terakhir);
// The chosen sheets that the style offers, in the style's order.
QList<LembarKwitansi> urutLembar(GayaKwitansi gaya, const QList<LembarKwitansi> &dipilih);

// The preference that keeps a style's layout: "kwitansi.tata." and the style's name.
QString kunciTataCetak(GayaKwitansi gaya);
// The layout stored for the style; the default layout when none is stored, when the stored text
// is no JSON object or when the store cannot be read. Never fails.
TataCetak tataCetakTersimpan(GayaKwitansi gaya);
// Stores the style's layout; a store that fails is ignored.
void simpanTataCetak(GayaKwitansi gaya, const TataCetak &tata);

// ---------------------------------------------------------------------------------------------
// From the receipt to the dialog and back

// What the cashier chose in the print dialog.
struct PilihanCetak {
    QString bank;                 // the sender bank, trimmed; "" when not asked
    QList<LembarKwitansi> lembar; // in the style's order, never empty
    QString nomor;                // the number to print; "" without the number section
    std::optional<QDate> tanggal;
    std::optional<QDate> tanggalTransfer;
    TataCetak tata;

    bool operator==(const PilihanCetak &) const = default;
};

// What the print dialog asks about a receipt: the sender bank (tarvel style), the receipt date
// and the transfer date (a transfer outside the kavera style), each only when dates are asked.
struct MasukanCetak {
    std::optional<QString> bank;
    std::optional<QDate> tanggal;
    std::optional<QDate> tanggalTransfer;
};
MasukanCetak masukanCetak(const DataKwitansi &data, bool tanyaTanggal);

// The number printed: the receipt's own without a stored number (`kuitansi` none); else the
// dialog's number, or when that is empty the voucher number, or when that is empty too the
// receipt's own.
QString nomorCetak(const DataKwitansi &data, const std::optional<QString> &kuitansi, const QString &nomorTransaksi,
                   const QString &nomorDialog);
// The receipt as printed: the number, and when dates were asked the dialog's sender bank and
// dates (a date not asked keeps the receipt's).
DataKwitansi salinanCetak(const DataKwitansi &data, const PilihanCetak &pilihan, const QString &nomor,
                          bool tanyaTanggal);

// ---------------------------------------------------------------------------------------------
// The caches of one page's receipt action

// The projects' accounts, logos and receipt numbers in use, as one page's receipt action loads
// them; receipts opened at the same time share the pending entries.
// - logos: one load per project for the page's life, also when it gave nothing;
// - accounts: kept once loaded; a failed load is forgotten, so the next receipt asks again;
// - numbers in use: kept for 120 s from the time they were asked; a failure counts as none
//   used, and is kept as long.
class SimpananKuitansi {
public:
    using MuatRekening = std::function<QCoro::Task<QList<Rekening>>(QString proyekId)>;
    using MuatLogo = std::function<QCoro::Task<std::optional<QByteArray>>(std::optional<Proyek>)>;
    using MuatDipakai = std::function<QCoro::Task<QList<NomorDipakai>>(QString proyekId)>;
    // Milliseconds of a clock that never goes back.
    using Jam = std::function<qint64()>;

    static constexpr qint64 umurDipakaiMs = 120'000;

    SimpananKuitansi(MuatRekening rekening, MuatLogo logo, MuatDipakai dipakai, Jam jam = {});
    // The caches of a page's action over its client: the project's accounts
    // (fetchRekeningProyek), logoKuitansi and the numbers in use (pemakaianKuitansi).
    static SimpananKuitansi untuk(std::shared_ptr<KaveraApi> api);

    // The project's logo (keyed by its id, "" without a project).
    HasilBersama<std::optional<QByteArray>> logo(const std::optional<Proyek> &proyek);
    // The receiving account for `nomor` (rekeningPenerima); none when the accounts fail to load.
    QCoro::Task<std::optional<Rekening>> rekening(QString proyekId, QString nomor);
    // The receipt numbers in use in the project.
    HasilBersama<QList<NomorDipakai>> dipakai(const QString &proyekId);

private:
    struct Inti;
    std::shared_ptr<Inti> _d;
};

// The project of a receipt: the first of the user's accessible projects with that id; none when
// there is none or the projects cannot be had.
QCoro::Task<std::optional<Proyek>> proyekKuitansi(UserSession sesi, QString proyekId);

// What a page's receipt action reads, given to it by the page: the receipt's project and the
// caches of its accounts, logo and numbers in use.
struct BahanKuitansi {
    std::function<QCoro::Task<std::optional<Proyek>>(QString proyekId)> proyek;
    SimpananKuitansi simpanan;

    // Through a client of the session: proyekKuitansi and SimpananKuitansi::untuk.
    static BahanKuitansi untuk(const UserSession &sesi);
};

// The project's logo as a receipt prints it: the application's own picture for the KWL
// project; else the picture at the project's logo address (logoDariAlamat); none without one.
QCoro::Task<std::optional<QByteArray>> logoKuitansi(std::optional<Proyek> proyek, int batasMs = 10000);

} // namespace lotwise
