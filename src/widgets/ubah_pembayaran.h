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
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <QCoroTask>

#include <functional>

#include "models/format_kwt.h"
#include "models/ubah_bayar.h"
#include "services/kavera_api.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

// A compact three-dot button (tooltip "Ubah / hapus pembayaran") opening a menu of "Ubah data"
// and "Hapus", both always offered; a refusal is shown inside the dialog once the payment has
// loaded.
class MenuUbahHapus : public QToolButton {
    Q_OBJECT

public:
    MenuUbahHapus(std::function<void()> ubah, std::function<void()> hapus, QWidget *parent = nullptr);

    QMenu *menuAksi() const { return _menu; }
    QAction *aksiUbah() const { return _aksiUbah; }
    QAction *aksiHapus() const { return _aksiHapus; }

private:
    QMenu *_menu;
    QAction *_aksiUbah;
    QAction *_aksiHapus;
    std::function<void()> _ubah;
    std::function<void()> _hapus;
};

// The save operation of the edit dialog: posts the changed payment and gives Kavera's answer.
using SimpanUbahan = std::function<QCoro::Task<BookingResult>(UbahanPembayaran)>;
// The delete operation: given the trimmed reason.
using HapusPembayaran = std::function<QCoro::Task<BookingResult>(QString alasan)>;

// The edit dialog titled `judul`: only the date (within the payment's month), the receipt
// number, the note and the giro number may change. `dipakai` are the receipt numbers in use in
// the project, `format` its receipt-number format, `muat` the pending summary. True only when
// `simpan` reported success.
QCoro::Task<bool> bukaUbahPembayaran(QWidget *konteks, HasilBersama<QStringList> dipakai,
                                     HasilBersama<FormatKwt> format, QString judul, HasilBersama<RingkasTransaksi> muat,
                                     SimpanUbahan simpan);

// The delete dialog titled `judul`: asks for a reason of at least three characters. True only
// when `hapus` reported success.
QCoro::Task<bool> bukaHapusPembayaran(QWidget *konteks, HapusPembayaran hapus, QString judul,
                                      HasilBersama<RingkasTransaksi> muat);

} // namespace lotwise
