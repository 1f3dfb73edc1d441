#pragma once

// The deposit detail (RincianTitipan), the dialog "Rincian Titipan": where one contract stands
// with its deposits. Three tiles (billed, paid, remaining), the deposit terms (a table on a wide
// window, cards on a narrow one) and the deposit payments with their receipts. It records
// nothing: "Bayar Titipan" closes it with true and the page opens the payment form; once every
// term is paid, "Cetak Kuitansi" prints one receipt for the whole deposit through the page's
// receipt operation.
//
//   QCoro::Task<std::optional<bool>> t = RincianTitipan::buka(this, kontrak, api, kuitansi);
//   const std::optional<bool> pilih = co_await std::move(t);

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/titipan.h"
#include "screens/titipan/daftar_bayar_titipan.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class DialogMotion;
class KaveraApi;
class TabelLaporan;
class TeksDua;
class TeksTema;
class Tombol;
class UbinAngka;

class RincianTitipan : public KerangkaDialog {
    Q_OBJECT

public:
    RincianTitipan(KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api, KuitansiTitipan kuitansi,
                   QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks` (a tap outside closes it) and waits for it.
    // true: "Bayar Titipan" pressed; false: "Tutup"; nullopt: closed by the cross or a tap outside.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, KontrakTitipan kontrak,
                                                 std::shared_ptr<KaveraApi> api, KuitansiTitipan kuitansi);

    static constexpr int kLebar = 940;

    enum class Keadaan { memuat, gagal, siap };
    // The detail's load, and the payment list's (memuat until it was requested and answered).
    Keadaan keadaan() const { return _keadaan; }
    Keadaan keadaanBayar() const { return _keadaanBayar; }
    const std::optional<DetailTitipan> &detail() const { return _detail; }
    // The contract's payments as loaded (empty after a failure).
    const QList<PembayaranTitipan> &bayar() const { return _daftarBayar; }

    // ---- parts
    Tombol *tombolTutupKaki() const { return _tutupKaki; }
    // "Bayar Titipan" or "Cetak Kuitansi", whichever the footer shows.
    Tombol *tombolAksi() const;
    Tombol *tombolBayar() const { return _bayar; }
    Tombol *tombolCetak() const { return _cetak; }
    const QList<UbinAngka *> &ubin() const { return _ubin; }
    // The wide layout's table, null when not shown.
    TabelLaporan *tabelTermin() const { return _tabel; }
    // The narrow layout's cards: each the left and the right text pair.
    const QList<QPair<TeksDua *, TeksDua *>> &kartuTermin() const { return _kartu; }
    DaftarBayarTitipan *daftarBayar() const { return _daftar; }
    // The text shown in place of the terms, or of the whole body.
    QString teksTermin() const;
    QString teksGalat() const;

    // As the footer's action does.
    void bayarTitipan();
    void cetakKuitansi();

    int heightForWidth(int w) const override;

Q_SIGNALS:
    // The detail's load ended (loaded or failed).
    void selesaiMuat();
    // The payment list's load ended.
    void selesaiMuatBayar();

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _tungguBayar();
    QWidget *_bangunSiap();
    QWidget *_bangunTabel(QWidget *parent);
    QWidget *_bangunKartu(QWidget *parent);
    void _perbaruiAksi();
    int _tinggiMaks() const;

    KontrakTitipan _kontrak;
    std::shared_ptr<KaveraApi> _api;
    KuitansiTitipan _kuitansi;
    Keadaan _keadaan = Keadaan::memuat;
    Keadaan _keadaanBayar = Keadaan::memuat;
    std::optional<QString> _galat;
    std::optional<DetailTitipan> _detail;
    HasilBersama<QList<PembayaranTitipan>> _hasilBayar;
    QList<PembayaranTitipan> _daftarBayar;

    Tombol *_tutupKaki = nullptr;
    Tombol *_bayar = nullptr;
    Tombol *_cetak = nullptr;
    QList<UbinAngka *> _ubin;
    TabelLaporan *_tabel = nullptr;
    QList<QPair<TeksDua *, TeksDua *>> _kartu;
    DaftarBayarTitipan *_daftar = nullptr;
    TeksTema *_teksTermin = nullptr;
    TeksTema *_teksGalat = nullptr;
};

} // namespace lotwise
