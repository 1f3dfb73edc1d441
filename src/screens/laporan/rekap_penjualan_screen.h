#pragma once

// The page "Rekap Penjualan" (Hal::rekap): Kavera's sales history of one project month by month
// (bookings, contracts, akad and cancellations with their values, and the net), a year chooser,
// the switch that counts unit transfers ("Ganti unit") as cancellations, five tiles over the
// shown months and the per-month table whose counts open the transactions behind them
// (DialogTransaksi). The figures are worked out in services/rekap_penjualan; the recap itself
// comes from the session's store (LaporanUnit::rekap), so a project opened before shows at once.
//
//   shell->dorong(RekapPenjualanScreen::halaman(session, proyekId));

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/laporan.h"
#include "models/master.h"
#include "services/auth_service.h"
#include "services/laporan_unit.h"
#include "services/rekap_penjualan.h"
#include "utils/hasil_bersama.h"
#include "utils/urut.h"

namespace lotwise {

class ArahSwitcher;
struct BagianFilter;
class BarFilter;
class BarisUbin;
class HalamanDaftar;
class IkonBulat;
class KaveraApi;
class KartuLaporan;
class KontenShell;
class LapisanMuat;
class PesanLaporan;
struct FilterAktif;
class PickerField;
class TabelLaporan;
class TeksTema;
class Tombol;
class UbinAngka;

class RekapPenjualanScreen : public QWidget {
    Q_OBJECT

public:
    explicit RekapPenjualanScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                                  QWidget *parent = nullptr);
    ~RekapPenjualanScreen() override;

    // The page in its content frame (Hal::rekap).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // ---- what the page calls (tests put their own)
    // The recap of a project (by default LaporanUnit::rekap).
    using MuatRekap = std::function<HasilBersama<DataRekap>(const KaveraApi &, const QString &, bool)>;
    static MuatRekap &pemuatRekap();
    // The projects the user may open (by default InfoAkun::akses).
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>(UserSession)>;
    static BacaProyek &pembacaProyek();

    // ---- state
    const std::optional<QString> &idProyek() const { return _idProyek; }
    // The chosen year (none: all years), and the year shown.
    const std::optional<int> &tahun() const { return _tahun; }
    std::optional<int> tahunTampil() const;
    bool termasukPeralihan() const { return _termasukPeralihan; }
    // A chosen project's recap is being fetched.
    bool memuat() const;
    // The recap shown, once it has arrived.
    const DataRekap *data() const;
    // The years of the data, newest first, and the months shown.
    QList<int> daftarTahun() const;
    QList<AngkaRekap> bulan() const;
    // How many recap results have been shown (each completed or failed one once).
    int jumlahSelesai() const { return _jumlahSelesai; }

    // ---- parts (tests and the guide read them)
    HalamanDaftar *kerangka() const { return _h; }
    LapisanMuat *lapisan() const;
    Tombol *tombolMuatUlang() const;
    IkonBulat *ikonMuatUlang() const;
    PickerField *fieldProyek() const;
    BarFilter *barFilter() const { return _bar; }
    QString teksSubjudul() const;
    QWidget *konten() const;
    QList<UbinAngka *> ubin() const;
    TabelLaporan *tabel() const;
    KartuLaporan *kartuTabel() const;
    PesanLaporan *pesan() const;
    TeksTema *catatan() const;

    // ---- actions
    void pilihProyek(const QString &id);
    void segarkan();
    // A year chip (none: "Semua tahun").
    void pilihTahun(std::optional<int> tahun);
    void setTermasukPeralihan(bool termasuk);
    // "Reset" of the filter bar: the current year and the switch off.
    void reset();
    // The transactions of a month's count (its first day).
    QCoro::Task<void> buka(QDate bulan, JenisTransaksiRekap jenis);

Q_SIGNALS:
    // A recap result (data or failure) is shown.
    void selesaiMuat();
    // The transaction dialog closed.
    void dialogDitutup();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();
    void _minta(bool paksa);
    QCoro::Task<void> _tunggu(HasilBersama<DataRekap> hasil);
    void _perbarui();
    void _perbaruiKonten();
    QList<FilterAktif> _aktif();
    QList<BagianFilter> _bagian();
    QWidget *_bangunIsi(const QList<AngkaRekap> &bulan);
    void _isiUbin(const QList<AngkaRekap> &bulan);
    void _isiTabel(const QList<AngkaRekap> &bulan);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::optional<QString> _proyekAwal;
    std::optional<QString> _idProyek;
    HasilBersama<DataRekap> _rekap;
    // The failure's text of _rekap, once it has failed.
    std::optional<QString> _galat;
    std::optional<int> _tahun;
    bool _termasukPeralihan = false;
    int _jumlahSelesai = 0;

    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    ArahSwitcher *_switcher = nullptr;
    // The parts of the shown body (null while the body is another panel).
    QPointer<BarisUbin> _barisUbin;
    QPointer<TabelLaporan> _tabel;
    QPointer<KartuLaporan> _kartu;
    QPointer<TeksTema> _catatan;
    bool _isiSempit = false;
    // The table's sort, kept while the body is built anew (a reload, another width class).
    UrutTabel _urutBulan;
};

} // namespace lotwise
