#pragma once

// The page "Pembayaran Titipan" (Hal::titipan): the cashier's view of customer deposits (ROW,
// biaya pinggir, gang, administrasi) on the contracts of one project. Tab "Tagihan Titipan"
// lists the running contracts that carry deposits with their total, paid and remaining amounts,
// three tiles over the shown contracts and a status filter (by default only those that still
// owe); a contract opens its deposit detail or the deposit payment form. Tab "Riwayat
// Pembayaran" lists the deposit payments of a chosen period with their count and sum; a payment
// prints or saves its receipt, or is edited or deleted. The page itself only reads from Kavera:
// after a dialog reports a write it loads everything again.
//
//   shell->dorong(TitipanScreen::halaman(session, proyekId));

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

#include "models/master.h"
#include "models/titipan.h"
#include "models/titipan_daftar.h"
#include "models/ubah_bayar.h"
#include "screens/halaman/dua_tab.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/titipan/daftar_bayar_titipan.h"
#include "services/auth_service.h"
#include "services/kwitansi_titipan_pilih.h"
#include "utils/hasil_bersama.h"
#include "widgets/filter_bar.h"

class QLineEdit;

namespace lotwise {

class AksiKuitansi;
class ArahSwitcher;
class BarFilter;
class IkonBulat;
class KaveraApi;
class KepalaDaftar;
class LapisanMuat;
class PickerField;
class SegmenPil;
class TeksTema;
class Tombol;
class UbinAngka;

namespace titipan {
class BarisKontrak;
class BarisRiwayat;
} // namespace titipan

class TitipanScreen : public QWidget {
    Q_OBJECT

public:
    explicit TitipanScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                           QWidget *parent = nullptr);
    ~TitipanScreen() override;

    // The page in its content frame (Hal::titipan, page key "titipan").
    static QWidget *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own; by default the shared
    // dialog).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();
    // The deposit detail: true when "Bayar Titipan" was pressed (by default RincianTitipan::buka).
    using BukaRincian = std::function<QCoro::Task<std::optional<bool>>(QWidget *, KontrakTitipan,
                                                                       std::shared_ptr<KaveraApi>, KuitansiTitipan)>;
    static BukaRincian &pembukaRincian();
    // The deposit payment form: true when a payment was saved (by default FormBayarTitipan::buka).
    using BukaForm = std::function<QCoro::Task<bool>(QWidget *, KontrakTitipan, std::shared_ptr<KaveraApi>)>;
    static BukaForm &pembukaForm();
    // The receipt of one payment: the page's receipt action by default; tests record the call.
    // Given the page, the payment, cetak, the kind, and the builder of the receipt data.
    using BukaKuitansi = std::function<QCoro::Task<void>(TitipanScreen *, PembayaranTitipan, bool, QString)>;
    static BukaKuitansi &pembukaKuitansi();

    // The history request's dates of a period, today being `hariIni`: "Semua" from 1 January
    // 2015 to 31 December of next year; "Pilih Tanggal" without a range as "Bulan Ini".
    static RentangTanggal rentangTitipan(Periode p, const std::optional<RentangTanggal> &kustom, const QDate &hariIni);

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<QList<Proyek>> &proyekList() const { return _h->daftarProyek(); }
    const std::optional<Proyek> &proyek() const { return _h->proyek(); }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const QString &cari() const { return _cari; }
    int tab() const { return _tab; }
    StatusTitipan status() const { return _status; }
    qint64 batasKontrak() const { return _batasKontrak; }
    qint64 batasRiwayat() const { return _batasRiwayat; }
    const UrutTabel &urutKontrak() const { return _urutKontrak; }
    const UrutTabel &urutRiwayat() const { return _urutRiwayat; }
    bool sibukKontrak() const { return _dua.sibuk(0); }
    bool sibukRiwayat() const { return _dua.sibuk(1); }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    // The pending results of the last load (empty handles before the first).
    const HasilBersama<QList<KontrakTitipan>> &kontrakTertunda() const { return _tundaKontrak; }
    const HasilBersama<QList<PembayaranTitipan>> &riwayatTertunda() const { return _tundaRiwayat; }
    // What has arrived and is shown, or the failure of each.
    const std::optional<QList<KontrakTitipan>> &kontrak() const { return _kontrak; }
    const std::optional<QString> &galatKontrak() const { return _galatKontrak; }
    const std::optional<QList<PembayaranTitipan>> &riwayat() const { return _riwayat; }
    const std::optional<QString> &galatRiwayat() const { return _galatRiwayat; }
    // How many busy flags have been cleared by their own load.
    int jumlahSelesai() const { return _dua.jumlahSelesai(); }

    // The history request's dates of the chosen period.
    RentangTanggal rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The shown contracts (search, status, sort) and the shown payments (search, sort), all of
    // them, before the row limit.
    QList<KontrakTitipan> kontrakTampil() const;
    QList<PembayaranTitipan> riwayatTampil() const;
    RingkasanTitipan ringkasan() const;
    HitungStatusTitipan hitung() const;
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
    QList<UbinAngka *> ubin() const;
    QList<titipan::BarisKontrak *> barisKontrak() const;
    QList<titipan::BarisRiwayat *> barisRiwayat() const;
    KepalaDaftar *kepala() const;
    // The footer of the shown table.
    QWidget *kaki() const { return _kaki; }
    TeksTema *petunjuk() const;

    // ---- actions
    void segarkan();
    void muatRiwayatSaja();
    void pilihProyek(const Proyek &p);
    QCoro::Task<void> pilihPeriode(Periode p);
    void setCari(const QString &teks);
    void pilihTab(int tab);
    void pilihStatus(StatusTitipan s);
    void setBatasKontrak(qint64 n);
    void setBatasRiwayat(qint64 n);
    void setUrutKontrak(const UrutTabel &u);
    void setUrutRiwayat(const UrutTabel &u);
    QCoro::Task<void> rincian(KontrakTitipan k);
    QCoro::Task<void> bayar(KontrakTitipan k);
    // Prints (cetak) or saves the receipt of one payment; `jenis` "UANG TITIPAN" by default.
    QCoro::Task<void> kuitansi(PembayaranTitipan p, bool cetak, QString jenis = QStringLiteral("UANG TITIPAN"));
    // The receipt operation handed to the deposit detail and its payment list.
    KuitansiTitipan operasiKuitansi();
    QCoro::Task<void> ubah(PembayaranTitipan p);
    QCoro::Task<void> hapus(PembayaranTitipan p);

    // The receipt data of a payment as the receipt action builds it, given what the action
    // found (the project record, the account and the logo).
    DataKwitansi dataKuitansi(const PembayaranTitipan &p, const QString &jenis, const std::optional<Proyek> &proyek,
                              const std::optional<Rekening> &rekening, const std::optional<QByteArray> &logo) const;

    // The receipt action as the page uses it (made on first use).
    AksiKuitansi &aksiKuitansi();

Q_SIGNALS:
    // A busy flag was cleared (a list of the current load is shown).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _tungguKontrak(HasilBersama<QList<KontrakTitipan>> k, HasilBersama<QList<PembayaranTitipan>> r);
    QCoro::Task<void> _tungguRiwayat(HasilBersama<QList<PembayaranTitipan>> r, HasilBersama<QList<KontrakTitipan>> k,
                                     bool penuh);
    void _kabar(const QString &teks);
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    QWidget *_bangunKontrak();
    QWidget *_bangunRiwayat();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<AksiKuitansi> _aksiKuitansi;
    std::optional<QString> _proyekAwal;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    QString _cari;
    int _tab = 0;
    StatusTitipan _status = StatusTitipan::belumLunas;
    qint64 _batasKontrak = 60;
    qint64 _batasRiwayat = 60;
    UrutTabel _urutKontrak;
    UrutTabel _urutRiwayat;
    // A tab opened while its list's request is pending shows the blank until the answer comes.
    bool _kosongKontrak = false;
    bool _kosongRiwayat = false;

    HasilBersama<QList<KontrakTitipan>> _tundaKontrak;
    HasilBersama<QList<PembayaranTitipan>> _tundaRiwayat;
    std::optional<QList<KontrakTitipan>> _kontrak;
    std::optional<QString> _galatKontrak;
    std::optional<QList<PembayaranTitipan>> _riwayat;
    std::optional<QString> _galatRiwayat;
    // What the tables read, made once per arrival.
    QList<IndeksKontrakTitipan> _indeksKontrak;
    QList<IndeksRiwayatTitipan> _indeksRiwayat;

    HalamanDaftar *_h = nullptr;
    DuaTab _dua;
    SegmenPil *_segmenStatus = nullptr;
    QList<QPointer<UbinAngka>> _ubin;
    QList<QPointer<titipan::BarisKontrak>> _barisKontrak;
    QList<QPointer<titipan::BarisRiwayat>> _barisRiwayat;
    QPointer<KepalaDaftar> _kepala;
    QPointer<QWidget> _kaki;
    QPointer<TeksTema> _petunjuk;
};

} // namespace lotwise
