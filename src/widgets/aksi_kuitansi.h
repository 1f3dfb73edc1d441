#pragma once

// The receipt action of the list pages: one AksiKuitansi per page prints or saves the receipt of
// one recorded transaction. It finds the project, its logo and the receiving account, lets the
// page build the receipt data, asks the cashier in the print dialog for the sheets, number,
// dates and paper layout, and previews or saves the PDF.
//
//   co_await _aksi.buka(this, true, p.proyekId(), p.rekening(),
//                       [p](const auto &proyek, const auto &rek, const auto &logo) {
//                           return DataKwitansi::pembayaran(p, logo, proyek, rek);
//                       },
//                       p.s("kui_no"), p.s("cinv_byr_no"));
//
// The rules behind it (accounts, dates, the number check, the stored layouts) are in
// services/cetak_kuitansi.h.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/master.h"
#include "services/auth_service.h"
#include "services/cetak_kuitansi.h"
#include "services/kwitansi.h"
#include "widgets/kerangka_dialog.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class KomboTema;
class SegmenPil;
class ChipPil;
class Tombol;

class AksiKuitansi {
public:
    // Builds the transaction's receipt from the project, the receiving account and the logo.
    using PembuatKwitansi = std::function<DataKwitansi(const std::optional<Proyek> &, const std::optional<Rekening> &,
                                                       const std::optional<QByteArray> &logo)>;

    // One per page, from the page's session and what the page gives it to read
    // (BahanKuitansi::untuk of the session); copies share the caches.
    AksiKuitansi(UserSession sesi, BahanKuitansi sumber);

    // Prints (`cetak`: the preview dialog) or saves (the save-as dialog) the receipt of one
    // transaction. `kuitansi`, when given (even empty), is the receipt number Kavera holds for
    // it and makes the dialog check the number; `nomorTransaksi` is the transaction's voucher
    // number; `tanyaTanggal` asks the receipt and transfer dates and the sender bank. Failures
    // show "Gagal membuat kuitansi: <error>"; a page that closes meanwhile ends it quietly.
    QCoro::Task<void> buka(QWidget *konteks, bool cetak, QString proyekId, QString nomorRekening,
                           PembuatKwitansi pembuat, std::optional<QString> kuitansi = std::nullopt,
                           QString nomorTransaksi = {}, bool tanyaTanggal = true);

    // The receiving account of a receipt (rekeningPenerima over the project's accounts, loaded
    // once per page); none when they cannot be loaded.
    QCoro::Task<std::optional<Rekening>> _rekeningProyek(QString proyekId, QString nomorRekening);
    // The project's logo (logoKuitansi, loaded once per page and project).
    QCoro::Task<std::optional<QByteArray>> _logoProyek(std::optional<Proyek> proyek);

private:
    struct Inti;
    static QCoro::Task<void> _buka(std::shared_ptr<Inti> d, QPointer<QWidget> konteks, bool cetak, QString proyekId,
                                   QString nomorRekening, PembuatKwitansi pembuat, std::optional<QString> kuitansi,
                                   QString nomorTransaksi, bool tanyaTanggal);

    std::shared_ptr<Inti> _d;
};

// The print dialog: which sheets, which receipt number, which dates and which paper layout.
// Shows it over the window of `konteks`; the cashier's choice, or none when cancelled or
// dismissed. Without `cek` there is no number section, without `bank` no sender-bank field,
// without `tanggal` no date section, without `tanggalTransfer` no transfer-date field.
QCoro::Task<std::optional<PilihanCetak>>
pilihLembarKwitansi(QWidget *konteks, GayaKwitansi gaya, std::optional<QString> bank, std::optional<SumberCekKwt> cek,
                    std::optional<QDate> tanggal, std::optional<QDate> tanggalTransfer, TataCetak tata);

// The content of the print dialog (the tests drive it directly).
class DialogCetak : public KerangkaDialog {
    Q_OBJECT

public:
    DialogCetak(GayaKwitansi gaya, std::optional<QString> bank, std::optional<SumberCekKwt> cek,
                std::optional<QDate> tanggal, std::optional<QDate> tanggalTransfer, TataCetak tata,
                QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~DialogCetak() override;

    GayaKwitansi gaya() const { return _gaya; }
    // The chosen sheets, in the style's order.
    QList<LembarKwitansi> dipilih() const;
    void setLembar(LembarKwitansi lembar, bool pilih);
    void pilihSemua();
    void pilihKonsumen();

    const TataCetak &tata() const { return _tata; }
    // What the number section shows now (only with a number check).
    std::optional<BagianNomorKwt> bagianNomor() const;
    bool cekDimuat() const { return _dataCek.has_value(); }
    const std::optional<QDate> &tanggalKwitansi() const { return _tglKwt; }
    const std::optional<QDate> &tanggalTransfer() const { return _tglTransfer; }
    void setTanggalKwitansi(const QDate &tanggal);
    void setTanggalTransfer(const QDate &tanggal);

    QLineEdit *kolomNomor() const { return _nomor; }
    QLineEdit *kolomBank() const { return _bank; }
    QLineEdit *kolomLebar() const { return _lebar; }
    QLineEdit *kolomTinggi() const { return _tinggi; }
    KomboTema *pilihanKertas() const { return _kertas; }
    SegmenPil *pilihanPer() const { return _per; }
    Tombol *tombolBuat() const { return _buat; }
    Tombol *tombolBatal() const { return _batal; }
    // The texts of the finding lines under the number field, in order.
    QStringList teksTemuan() const;
    QString ringkasan() const;

    // As "Buat … lembar" does: waits for the number check data, then closes with the choice.
    QCoro::Task<void> buat();
    // The choice the dialog closed with.
    const std::optional<PilihanCetak> &hasil() const { return _hasil; }

Q_SIGNALS:
    void berubah();

private:
    QWidget *_bangunNomor();
    QWidget *_bangunTanggal();
    QWidget *_bangunBank();
    QWidget *_bangunLembar();
    QWidget *_bangunTata();
    QCoro::Task<void> _tungguCek();
    void _segarkanNomor();
    void _segarkanLembar();
    void _segarkanTata();
    void _ukuranDiketik();
    PilihanCetak _pilihan() const;

    GayaKwitansi _gaya;
    std::optional<SumberCekKwt> _cek;
    std::optional<DataCekKwt> _dataCek;
    QList<LembarKwitansi> _semua;
    QList<LembarKwitansi> _dipilih;
    std::optional<QDate> _tglTransaksi;
    std::optional<QDate> _tglKwt;
    std::optional<QDate> _tglTransfer;
    bool _adaBank;
    TataCetak _tata;
    std::optional<PilihanCetak> _hasil;
    bool _menunggu = false;

    QLineEdit *_nomor = nullptr;
    QWidget *_kotakNomor = nullptr;
    class TeksTema *_catatanNomor = nullptr;
    QWidget *_ujungNomor = nullptr;
    QVBoxLayout *_lapisTemuan = nullptr;
    QLineEdit *_bank = nullptr;
    ChipPil *_chipSemua = nullptr;
    ChipPil *_chipKonsumen = nullptr;
    QHash<int, QWidget *> _centang;
    KomboTema *_kertas = nullptr;
    QWidget *_barisUkuran = nullptr;
    QLineEdit *_lebar = nullptr;
    QLineEdit *_tinggi = nullptr;
    SegmenPil *_per = nullptr;
    class TeksTema *_ringkas = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_buat = nullptr;
};

} // namespace lotwise
