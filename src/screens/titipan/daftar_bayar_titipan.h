#pragma once

// The list "Pembayaran & Kuitansi" of one contract's deposit payments, shown by the deposit
// detail: each payment with its voucher number, date, receipt number, method and amount, and
// the buttons that print its receipt or save it as PDF through the page's receipt operation.
// It waits for the pending list it is given; while that is pending it shows a loading
// placeholder, and a failure or an empty list in place of the lines.
//
//   auto *daftar = new DaftarBayarTitipan(bayar, kuitansi);   // kuitansi: the page's operation

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/titipan.h"
#include "utils/hasil_bersama.h"

class QVBoxLayout;

namespace lotwise {

class IkonBulat;

// The page's receipt operation: one payment, print (true) or save as PDF (false), the receipt kind.
using KuitansiTitipan = std::function<void(const PembayaranTitipan &bayar, bool cetak, const QString &jenis)>;

class DaftarBayarTitipan : public QWidget {
    Q_OBJECT

public:
    DaftarBayarTitipan(HasilBersama<QList<PembayaranTitipan>> bayar, KuitansiTitipan kuitansi,
                       QWidget *parent = nullptr);

    enum class Keadaan { memuat, gagal, kosong, ada };
    Keadaan keadaan() const { return _keadaan; }
    // The payments shown, in the given order (empty unless ada).
    const QList<PembayaranTitipan> &bayar() const { return _daftar; }
    // The text shown in place of the lines: the failure or the empty notice.
    QString teksPesan() const;
    // The receipt buttons of each line, in order.
    QList<IkonBulat *> tombolCetak() const;
    QList<IkonBulat *> tombolUnduh() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

Q_SIGNALS:
    // The list arrived (or failed) and is shown.
    void selesaiMuat();

private:
    QCoro::Task<void> _muat();
    void _tampilkan();

    HasilBersama<QList<PembayaranTitipan>> _sumber;
    KuitansiTitipan _kuitansi;
    Keadaan _keadaan = Keadaan::memuat;
    QList<PembayaranTitipan> _daftar;
    QString _pesan;

    QVBoxLayout *_lapis = nullptr;
    QPointer<QWidget> _isi;
    QList<QPointer<IkonBulat>> _cetak;
    QList<QPointer<IkonBulat>> _unduh;
};

} // namespace lotwise
