#pragma once

// Correcting and deleting a recorded payment from its history row: the row's three-dot menu
// (MenuUbahHapus) and the two modal dialogs it leads to. The page loads the payment, turns it
// into a RingkasTransaksi and hands over the operation that posts the change; the dialog shows
// the summary, checks the input, runs the operation and answers whether the payment changed.
//
//   HasilBersama<RingkasTransaksi> muat(detailUbah(baris));        // started, not awaited
//   QCoro::Task<bool> t = bukaUbahPembayaran(this, dipakai, format, judul, muat, simpan);
//   const bool berubah = co_await t;

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/format_kwt.h"
#include "models/penjualan.h"
#include "models/ubah_bayar.h"
#include "services/galat.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"

class QLineEdit;
class QPlainTextEdit;

namespace lotwise {

class PantauPerubahan;
// A compact three-dot button (tooltip "Ubah / hapus pembayaran") opening a menu of "Ubah data"
// and "Hapus", both always offered; a refusal is shown inside the dialog once the payment has
// loaded.
class MenuUbahHapus : public IkonBulat {
    Q_OBJECT

public:
    MenuUbahHapus(std::function<void()> ubah, std::function<void()> hapus, QWidget *parent = nullptr);

    // Opens the menu (as a click does); the menu, while it is open.
    void bukaMenu();
    MenuPil *menu() const { return _menu; }

private:
    std::function<void()> _ubah;
    std::function<void()> _hapus;
    QPointer<MenuPil> _menu;
};

class DateField;
class IsianKwt;
class TeksTema;
class Tombol;

// How an edit or delete dialog ended.
struct AkhirUbah {
    // The payment changed, or may have: the page reloads to show what Kavera holds.
    bool berubah = false;
    // The write went out and its answer was lost: the text the page shows instead of its own
    // (the dialog closes, since a retry could only be refused); "" otherwise.
    QString takPasti;
};

// The save operation of the edit dialog: posts the changed payment and gives Kavera's answer.
using SimpanUbahan = std::function<QCoro::Task<BookingResult>(UbahanPembayaran)>;
// The delete operation: given the trimmed reason.
using HapusPembayaran = std::function<QCoro::Task<BookingResult>(QString alasan)>;

// The body of the edit dialog opened by bukaUbahPembayaran, 460 wide: loading, then failed
// (only "Tutup"), refused (the summary, the reason, "Tutup") or editing (the form, "Batal" and
// "Simpan Perubahan"); saving returns to editing with the server's message, or closes with true
// (with the message, when the answer was lost and the outcome is unknown).
class DialogUbahPembayaran : public KerangkaDialog {
    Q_OBJECT

public:
    enum class Keadaan { memuat, gagal, ditolak, ubah };

    DialogUbahPembayaran(HasilBersama<QStringList> dipakai, HasilBersama<FormatKwt> format, const QString &judul,
                         HasilBersama<RingkasTransaksi> muat, SimpanUbahan simpan, QPointer<DialogMotion> dialog,
                         QWidget *parent = nullptr);
    ~DialogUbahPembayaran() override;

    Keadaan keadaan() const { return _keadaan; }
    bool menyimpan() const { return _menyimpan; }
    const std::optional<RingkasTransaksi> &ringkas() const { return _ringkas; }
    const std::optional<QString> &pesan() const { return _pesan; }
    const QDate &tanggal() const { return _tanggal; }
    // The texts shown in danger or notice boxes, in order.
    QStringList teksPesan() const;

    DateField *isianTanggal() const { return _isianTanggal; }
    IsianKwt *isianKuitansi() const { return _kuitansi; }
    QPlainTextEdit *isianKeterangan() const { return _keterangan; }
    QLineEdit *isianGiro() const { return _giro; } // null unless the payment uses giro
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpanTombol; } // null unless editing

    // Picks a date (as the date picker does).
    void pilihTanggal(const QDate &tanggal);
    // As "Simpan Perubahan" does.
    QCoro::Task<void> simpan();

Q_SIGNALS:
    // The summary's load ended and its outcome is shown.
    void selesaiMuat();
    // A save attempt ended without closing the dialog.
    void selesaiSimpan();

private:
    QCoro::Task<void> _muat();
    void _bangun();
    void _perbarui();

    HasilBersama<QStringList> _dipakai;
    HasilBersama<FormatKwt> _format;
    HasilBersama<RingkasTransaksi> _muatan;
    SimpanUbahan _simpan;
    Keadaan _keadaan = Keadaan::memuat;
    std::optional<RingkasTransaksi> _ringkas;
    std::optional<QString> _galat;
    std::optional<QString> _pesan;
    QDate _tanggal;
    bool _menyimpan = false;

    // What the cashier typed as the receipt number; the field on it is deleted before it.
    TeksIsian _teksKuitansi;
    DateField *_isianTanggal = nullptr;
    QPointer<IsianKwt> _kuitansi;
    QPlainTextEdit *_keterangan = nullptr;
    QLineEdit *_giro = nullptr;
    PantauPerubahan *_pantau = nullptr;
    QWidget *_wadahPesan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpanTombol = nullptr;
};

// The body of the delete dialog opened by bukaHapusPembayaran, 460 wide: loading, then failed,
// refused or confirming; deleting returns to confirming with the server's message, or closes
// with true (with the message, when the answer was lost).
class DialogHapusPembayaran : public KerangkaDialog {
    Q_OBJECT

public:
    enum class Keadaan { memuat, gagal, ditolak, konfirmasi };

    DialogHapusPembayaran(HapusPembayaran hapus, const QString &judul, HasilBersama<RingkasTransaksi> muat,
                          QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    Keadaan keadaan() const { return _keadaan; }
    bool menghapus() const { return _menghapus; }
    const std::optional<QString> &pesan() const { return _pesan; }
    QStringList teksPesan() const;

    QPlainTextEdit *isianAlasan() const { return _alasan; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolHapus() const { return _hapusTombol; } // null unless confirming

    // As "Hapus Pembayaran" does (nothing while it is disabled).
    QCoro::Task<void> hapus();

Q_SIGNALS:
    void selesaiMuat();
    void selesaiHapus();

private:
    QCoro::Task<void> _muat();
    void _bangun();
    void _perbarui();
    // The delete button, enabled on a long enough reason while nothing is deleted.
    void _aturTombolHapus();

    HapusPembayaran _hapus;
    HasilBersama<RingkasTransaksi> _muatan;
    Keadaan _keadaan = Keadaan::memuat;
    std::optional<RingkasTransaksi> _ringkas;
    std::optional<QString> _galat;
    std::optional<QString> _pesan;
    bool _menghapus = false;

    QPlainTextEdit *_alasan = nullptr;
    QWidget *_wadahPesan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_hapusTombol = nullptr;
};

// The edit dialog titled `judul`: only the date (within the payment's month), the receipt
// number, the note and the giro number may change. `dipakai` are the receipt numbers in use in
// the project, `format` its receipt-number format, `muat` the pending summary. Changed when
// `simpan` reported success or its answer was lost (see AkhirUbah).
QCoro::Task<AkhirUbah> bukaUbahPembayaran(QWidget *konteks, HasilBersama<QStringList> dipakai,
                                          HasilBersama<FormatKwt> format, QString judul,
                                          HasilBersama<RingkasTransaksi> muat, SimpanUbahan simpan);

// The delete dialog titled `judul`: asks for a reason of at least three characters. Changed
// when `hapus` reported success or its answer was lost (see AkhirUbah).
QCoro::Task<AkhirUbah> bukaHapusPembayaran(QWidget *konteks, HapusPembayaran hapus, QString judul,
                                           HasilBersama<RingkasTransaksi> muat);

} // namespace lotwise
