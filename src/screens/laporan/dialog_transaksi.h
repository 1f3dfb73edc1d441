#pragma once

// The transactions behind one count of the monthly sales recap: the bookings, contracts, akad or
// cancellations of one project in one calendar month as Kavera's sales history gives them, with
// block, customer, sales staff, payment way and net value, and for cancellations the month's
// cancellation of each booking (category, date, kind, unit transfer). Sortable by its column
// headers; it loads once when it opens and again on "Coba lagi".
//
//   DialogTransaksi::tampil(page, api, proyekId, bulan, JenisTransaksiRekap::batal, data.pembatalan);

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/laporan.h"
#include "models/pembatalan.h"
#include "services/rekap_penjualan.h"
#include "utils/urut.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class DialogMotion;
class JudulUrut;
class KaveraApi;

class DialogTransaksi : public KerangkaDialog {
    Q_OBJECT

public:
    DialogTransaksi(std::shared_ptr<KaveraApi> api, QString proyekId, QDate bulan, JenisTransaksiRekap jenis,
                    QList<Pembatalan> pembatalan, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~DialogTransaksi() override;

    // Opens the dialog over the window of `konteks` and completes when it has closed.
    static QCoro::Task<void> tampil(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString proyekId, QDate bulan,
                                    JenisTransaksiRekap jenis, QList<Pembatalan> pembatalan);

    // The read of the transactions (by default KaveraApi::fetchDetailTransaksi; tests put their
    // own).
    using Muat = std::function<QCoro::Task<QList<TransaksiRekap>>(std::shared_ptr<KaveraApi>, QString, QDate,
                                                                  JenisTransaksiRekap)>;
    static Muat &pemuat();

    // The size for a window of `jendela` (narrow or not).
    static QSize ukuranUntuk(QSize jendela, bool sempit);

    // ---- state
    JenisTransaksiRekap jenis() const { return _jenis; }
    const QDate &bulan() const { return _bulan; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    // The rows in the order shown (none while loading or after a failure).
    QList<TransaksiRekap> baris() const;
    const UrutTabel &urut() const { return _urut; }
    const BatalPerBooking &batal() const { return _batal; }

    // ---- parts
    QList<JudulUrut *> judulKolom() const;
    // The shown rows' widgets, in order.
    QList<QWidget *> barisTampil() const;

    // ---- actions
    // Steps the sort of a column key, as a click on its header does.
    void klikJudul(const QString &kunci);
    QCoro::Task<void> muat();

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

Q_SIGNALS:
    // A load ended (rows or failure shown).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangunIsi();
    QWidget *_kepalaKolom(QWidget *parent);
    QWidget *_baris(const TransaksiRekap &t, QWidget *parent);
    void _perbaruiSubjudul();

    std::shared_ptr<KaveraApi> _api;
    QString _proyekId;
    QDate _bulan;
    JenisTransaksiRekap _jenis;
    QList<Pembatalan> _pembatalan;
    BatalPerBooking _batal;
    std::optional<QList<TransaksiRekap>> _data;
    std::optional<QString> _galat;
    bool _memuat = false;
    int _generasi = 0;
    UrutTabel _urut;
    bool _sempit = false;
};

} // namespace lotwise
