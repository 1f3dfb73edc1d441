#pragma once

// The contract payment detail (RincianKontrak), the dialog "Rincian Pembayaran": where one
// contract stands with its payments: the bill, what is paid and what remains, the term schedule
// with a status per term and the payment history. It reads the contract's detail and arrears
// itself and takes the history from the page's pending payment data. "Bayar Tagihan" closes it
// with true; the page then opens the payment form.
//
//   QCoro::Task<bool> t = RincianKontrak::buka(this, api, kontrak, data);
//   const bool bayar = co_await t;

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/bayar.h"
#include "models/data_bayar.h"
#include "models/kontrak.h"
#include "models/rincian_bayar.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

class QVBoxLayout;

namespace lotwise {

class BilahProgres;
class DialogMotion;
class KaveraApi;
class TabelLaporan;
class TeksTema;
class Tombol;
class UbinAngka;

class RincianKontrak : public KerangkaDialog {
    Q_OBJECT

public:
    RincianKontrak(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, HasilBersama<DataBayar> dataBayar,
                   QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks` (a tap outside closes it) and waits for it:
    // true when "Bayar Tagihan" was pressed, false otherwise.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                  HasilBersama<DataBayar> dataBayar);

    enum class Keadaan { memuat, gagal, siap };
    Keadaan keadaan() const { return _keadaan; }
    // The state of the history part: waiting for the page's data, failed, or shown.
    Keadaan keadaanRiwayat() const { return _keadaanRiwayat; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<TotalRincian> &totalRincian() const { return _total; }
    const QList<EntriRiwayat> &riwayat() const { return _riwayat; }

    Tombol *tombolBayar() const { return _bayar; }
    Tombol *tombolTutupKaki() const { return _tutupKaki; }
    const QList<UbinAngka *> &ubin() const { return _ubin; }
    BilahProgres *bilah() const { return _bilah; }
    // The label beside the bar ("62,5% terbayar"), the schedule and history tables (null when
    // not shown) and the text shown in place of either, or of the whole body.
    QString teksTerbayarTampil() const;
    TabelLaporan *tabelTermin() const { return _tabelTermin; }
    TabelLaporan *tabelRiwayat() const { return _tabelRiwayat; }
    QString teksTermin() const;
    QString teksRiwayat() const;
    QString teksJumlahRiwayat() const;
    QString teksGalat() const;

    // As "Bayar Tagihan" does: closes with true.
    void bayar();

    int heightForWidth(int w) const override;

Q_SIGNALS:
    // The detail's load ended (loaded or failed) and its outcome is shown.
    void selesaiMuat();

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _muatRiwayat();
    QWidget *_bangunSiap();
    void _isiRiwayat();
    void _perbaruiBayar();
    int _tinggi() const;

    std::shared_ptr<KaveraApi> _api;
    KontrakBayar _kontrak;
    HasilBersama<DataBayar> _data;
    Keadaan _keadaan = Keadaan::memuat;
    Keadaan _keadaanRiwayat = Keadaan::memuat;
    std::optional<QString> _galat;
    std::optional<QString> _galatRiwayat;
    std::optional<KontrakDetail> _detail;
    std::optional<Tunggakan> _tunggakan;
    std::optional<TotalRincian> _total;
    QList<EntriRiwayat> _riwayat;

    Tombol *_tutupKaki = nullptr;
    Tombol *_bayar = nullptr;
    QList<UbinAngka *> _ubin;
    BilahProgres *_bilah = nullptr;
    TeksTema *_labelTerbayar = nullptr;
    TabelLaporan *_tabelTermin = nullptr;
    TeksTema *_teksTermin = nullptr;
    TeksTema *_jumlahRiwayat = nullptr;
    QVBoxLayout *_lapisRiwayat = nullptr;
    QWidget *_isiRiwayatW = nullptr;
    TabelLaporan *_tabelRiwayat = nullptr;
    TeksTema *_teksRiwayat = nullptr;
    TeksTema *_teksGalat = nullptr;
};

} // namespace lotwise
