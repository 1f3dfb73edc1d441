#pragma once

// The page "Pembayaran Konsumen" (Hal::bayar): the cashier's desk for customer payments on the
// contracts of one project. Tab "Bayar Tagihan" lists the running contracts with what each is
// billed, has paid and still owes (from one DataBayar per load), three tiles over the shown
// contracts and a status filter; a contract opens its payment detail or the payment form. Tab
// "Riwayat Pembayaran" lists the payments of a chosen period with their count and sum; a payment
// prints or saves its receipt, or is edited or deleted. The page itself only reads from Kavera:
// after a dialog reports a write it loads everything again.
//
//   shell->dorong(PembayaranScreen::halaman(session, proyekId));

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/bayar.h"
#include "models/bayar_daftar.h"
#include "models/data_bayar.h"
#include "models/master.h"
#include "screens/halaman/dua_tab.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "utils/hasil_bersama.h"
#include "widgets/filter_bar.h"

class QLineEdit;

namespace lotwise {

class AksiKuitansi;
class ArahSwitcher;
class BarFilter;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class PickerField;
class SegmenPil;
class TeksTema;
class Tombol;
class UbinRingkas;

namespace bayar {
class BarisKontrak;
class BarisRiwayat;
class Kepala;
} // namespace bayar

class PembayaranScreen : public QWidget {
    Q_OBJECT

public:
    explicit PembayaranScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                              QWidget *parent = nullptr);
    ~PembayaranScreen() override;

    // The page in its content frame (Hal::bayar).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own; by default the shared
    // dialog).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();
    // The contract payment detail, true when the cashier chose to pay (tests put their own; by
    // default RincianKontrak::buka).
    using BukaRincian =
        std::function<QCoro::Task<bool>(QWidget *, std::shared_ptr<KaveraApi>, KontrakBayar, HasilBersama<DataBayar>)>;
    static BukaRincian &pembukaRincian();
    // The payment form, true when a payment was saved (by default FormBayar::buka).
    using BukaForm = std::function<QCoro::Task<bool>(QWidget *, std::shared_ptr<KaveraApi>, KontrakBayar, Proyek)>;
    static BukaForm &pembukaForm();

    // The start and end of the period's history request, today being `hariIni`: "Semua" from
    // 1 January 2015, "Pilih Tanggal" without a range from the first day of the month, both to
    // today.
    static RentangTanggal rentangBayar(Periode p, const std::optional<RentangTanggal> &kustom, const QDate &hariIni);

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<Proyek> &proyek() const { return _h->proyek(); }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const QString &cari() const { return _cari; }
    int tab() const { return _tab; }
    StatusLunas status() const { return _status; }
    qint64 batasKontrak() const { return _batasKontrak; }
    qint64 batasRiwayat() const { return _batasRiwayat; }
    const UrutTabel &urutKontrak() const { return _urutKontrak; }
    const UrutTabel &urutRiwayat() const { return _urutRiwayat; }
    bool sibukKontrak() const { return _dua.sibuk(0); }
    bool sibukRiwayat() const { return _dua.sibuk(1); }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    // The pending results of the last load (empty handles before the first).
    const HasilBersama<QList<KontrakBayar>> &kontrakTertunda() const { return _tundaKontrak; }
    const HasilBersama<QList<PembayaranKonsumen>> &riwayatTertunda() const { return _tundaRiwayat; }
    const HasilBersama<DataBayar> &dataTertunda() const { return _tundaData; }
    // What has arrived and is shown: the contracts (kept with arkon_status "" or "0"), the
    // history (newest first), the reckoning; or the failure of each.
    const std::optional<QList<KontrakBayar>> &kontrak() const { return _kontrak; }
    const std::optional<QString> &galatKontrak() const { return _galatKontrak; }
    const std::optional<QList<PembayaranKonsumen>> &riwayat() const { return _riwayat; }
    const std::optional<QString> &galatRiwayat() const { return _galatRiwayat; }
    const std::optional<DataBayar> &data() const { return _data; }
    const std::optional<QString> &galatData() const { return _galatData; }
    // How many loads have finished both lists (each busy flag cleared by its own load).
    int jumlahSelesai() const { return _dua.jumlahSelesai(); }

    // The history request's dates of the chosen period.
    RentangTanggal rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The shown contracts (search, status filter, sort) and the shown payments (search, sort).
    QList<KontrakBayar> kontrakTampil() const;
    QList<PembayaranKonsumen> riwayatTampil() const;
    RingkasanTagihan ringkasan() const;
    HitungStatus hitung() const;
    // The status chooser's three labels as shown.
    QStringList labelStatus() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    QString teksPetunjuk() const;
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _dua.bar(); }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _dua.editCari(); }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    TeksTema *subjudul() const { return _h->subjudul(); }
    SegmenPil *segmenTab() const { return _dua.segmenTab(); }
    SegmenPil *segmenStatus() const { return _segmenStatus; }
    QWidget *konten() const;
    const QList<UbinRingkas *> &ubin() const { return _ubin; }
    QList<bayar::BarisKontrak *> barisKontrak() const;
    QList<bayar::BarisRiwayat *> barisRiwayat() const;
    bayar::Kepala *kepala() const;
    // The footer of the shown table (none when all rows are on screen).
    QWidget *kaki() const { return _kaki; }
    // The hint beside the status chooser.
    TeksTema *petunjuk() const;

    // ---- actions
    void segarkan();
    void pilihProyek(const Proyek &p);
    QCoro::Task<void> pilihPeriode(Periode p);
    void setCari(const QString &teks);
    void pilihTab(int tab);
    void pilihStatus(StatusLunas s);
    void setBatasKontrak(qint64 n);
    void setBatasRiwayat(qint64 n);
    void setUrutKontrak(const UrutTabel &u);
    void setUrutRiwayat(const UrutTabel &u);
    QCoro::Task<void> rincian(KontrakBayar k);
    QCoro::Task<void> bayar(KontrakBayar k);
    QCoro::Task<void> kuitansi(PembayaranKonsumen p, bool cetak);
    QCoro::Task<void> ubah(PembayaranKonsumen p);
    QCoro::Task<void> hapus(PembayaranKonsumen p);

Q_SIGNALS:
    // A busy flag was cleared (a list of the current load is shown).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _tungguKontrak(HasilBersama<QList<KontrakBayar>> k, HasilBersama<DataBayar> d);
    QCoro::Task<void> _tungguRiwayat(HasilBersama<QList<PembayaranKonsumen>> r, HasilBersama<QList<KontrakBayar>> k);
    void _kabar(const QString &teks);
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    void _perbaruiSegmenStatus();
    QWidget *_bangunKontrak();
    QWidget *_bangunRiwayat();
    void _indeksUlang();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<AksiKuitansi> _aksiKuitansi;
    std::optional<QString> _proyekAwal;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    QString _cari;
    int _tab = 0;
    StatusLunas _status = StatusLunas::semua;
    qint64 _batasKontrak = 60;
    qint64 _batasRiwayat = 60;
    UrutTabel _urutKontrak;
    UrutTabel _urutRiwayat;

    HasilBersama<QList<KontrakBayar>> _tundaKontrak;
    HasilBersama<QList<PembayaranKonsumen>> _tundaRiwayat;
    HasilBersama<DataBayar> _tundaData;
    std::optional<QList<KontrakBayar>> _kontrak;
    std::optional<QString> _galatKontrak;
    std::optional<QList<PembayaranKonsumen>> _riwayat;
    std::optional<QString> _galatRiwayat;
    std::optional<DataBayar> _data;
    std::optional<QString> _galatData;
    // What the tables read, made once per arrival.
    QList<IndeksTagihan> _indeksKontrak;
    QList<IndeksRiwayat> _indeksRiwayat;

    HalamanDaftar *_h = nullptr;
    DuaTab _dua;
    SegmenPil *_segmenStatus = nullptr;
    QList<UbinRingkas *> _ubin;
    QList<QPointer<bayar::BarisKontrak>> _barisKontrak;
    QList<QPointer<bayar::BarisRiwayat>> _barisRiwayat;
    QPointer<bayar::Kepala> _kepala;
    QPointer<QWidget> _kaki;
    QPointer<TeksTema> _petunjuk;
};

} // namespace lotwise
