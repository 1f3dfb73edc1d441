#pragma once

// The page "Penerimaan Booking Fee" (Hal::bookingFee): where the cashier receives the booking
// fees that bookings still owe and reprints their receipts. Tab "Menunggu Pembayaran" lists the
// bookings of the user's projects with a fee left to pay, each opening the receiving form; tab
// "Sudah Diterima" lists the booking-fee receipts of the chosen period, each with its detail and
// its receipt. The page only reads: after the form reports a save it loads both lists again.
//
//   shell->dorong(PenerimaanBfScreen::halaman(session, proyekId));

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/master.h"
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
class MasterData;
class PesanKosong;
class PickerField;
class TabelUrut;
class TeksTema;
class Tombol;
class UbinRingkas;

namespace bookingfee {
class SegmenDua;
} // namespace bookingfee

// What one load of the page gives: the receipts and the waiting bookings, both filtered and in
// their page order (newest first), and the accessible project ids they were cut to.
struct DataBf {
    QList<PenerimaanBf> diterima;
    QList<BookingRingkas> menunggu;
    QSet<QString> akses;
    // The rows' search texts, made once per load (teksCari of each row, in the lists' order).
    QStringList cariDiterima;
    QStringList cariMenunggu;

    // The rows of each list whose search text holds every word (kataCari), in order.
    QList<qsizetype> saringDiterima(const QStringList &kata) const;
    QList<qsizetype> saringMenunggu(const QStringList &kata) const;
    // Fills the search texts.
    void indeks();
};

class PenerimaanBfScreen : public QWidget {
    Q_OBJECT

public:
    explicit PenerimaanBfScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                                QWidget *parent = nullptr);
    ~PenerimaanBfScreen() override;

    // The page in its content frame (Hal::bookingFee).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();
    // The receiving form, true when a receipt was saved (by default FormTerimaBf::buka, which a
    // click outside closes unless it saves).
    using BukaForm = std::function<QCoro::Task<bool>(QWidget *, BookingRingkas, std::shared_ptr<KaveraApi>)>;
    static BukaForm &pembukaForm();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const QString &proyekId() const { return _proyekId; }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const QString &cari() const { return _cari; }
    int tab() const { return _tab; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    const HasilBersama<DataBf> &dataTertunda() const { return _tunda; }
    // The outcome of the current load: its data, or its failure.
    const std::optional<DataBf> &data() const { return _data; }
    const std::optional<QString> &galat() const { return _galat; }
    // How many loads have ended (current ones only).
    int jumlahSelesai() const { return _jumlahSelesai; }
    // The projects of the picker (none until they arrive or when they failed).
    const std::optional<QList<Proyek>> &proyekList() const { return _proyekList; }

    // The range of the chosen period, today being `hariIni`.
    std::optional<RentangTanggal> rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The lists after the search.
    QList<BookingRingkas> menungguTampil() const;
    QList<PenerimaanBf> diterimaTampil() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    // The picker's text: the chosen project's name or "Semua proyek saya".
    QString teksProyek() const;
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- parts
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _fieldProyek; }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    TeksTema *subjudul() const { return _h->subjudul(); }
    bookingfee::SegmenDua *segmen() const { return _segmen; }
    QWidget *konten() const;
    const QList<UbinRingkas *> &ubin() const { return _ubin; }
    TabelUrut *tabel() const;
    // The empty or failure panel shown instead of a table (none when a table shows).
    PesanKosong *kosong() const;

    // ---- actions
    void segarkan();
    void pilihProyek(const QString &id);
    QCoro::Task<void> pilihPeriode(Periode p);
    void setCari(const QString &teks);
    void pilihTab(int tab);
    QCoro::Task<void> terima(BookingRingkas b);
    QCoro::Task<void> kuitansi(PenerimaanBf p, bool cetak);
    QCoro::Task<void> rincian(PenerimaanBf p);

Q_SIGNALS:
    // A load ended (its outcome is shown).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _tunggu(HasilBersama<DataBf> h);
    QCoro::Task<void> _tungguProyek();
    void _bukaMenuProyek();
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    QWidget *_bangunMenunggu();
    QWidget *_bangunDiterima();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::shared_ptr<MasterData> _master;
    std::unique_ptr<AksiKuitansi> _aksiKuitansi;
    HasilBersama<QList<Proyek>> _tundaProyek;
    std::optional<QList<Proyek>> _proyekList;
    QString _proyekId;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    QString _cari;
    int _tab = 0;
    bool _sibuk = false;
    int _jumlahSelesai = 0;
    HasilBersama<DataBf> _tunda;
    std::optional<DataBf> _data;
    std::optional<QString> _galat;

    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    PickerField *_fieldProyek = nullptr;
    QLineEdit *_editCari = nullptr;
    bookingfee::SegmenDua *_segmen = nullptr;
    ArahSwitcher *_switcher = nullptr;
    QList<UbinRingkas *> _ubin;
    QPointer<TabelUrut> _tabel;
    int _tabelTab = -1;
    QPointer<PesanKosong> _kosong;
};

namespace bookingfee {

// The two-segment tab switch with a count badge per segment (none while `hitung` is empty):
// the waiting badge in the warning colour when it counts at least one, every other neutral.
class SegmenDua : public QWidget {
    Q_OBJECT

public:
    SegmenDua(QStringList label, int pilih, std::function<void(int)> onPilih, QWidget *parent = nullptr);

    void setLabel(QStringList label);
    void setPilih(int i);
    void setHitung(std::optional<std::pair<qsizetype, qsizetype>> hitung);
    int pilih() const { return _pilih; }
    const QStringList &label() const { return _label; }
    const std::optional<std::pair<qsizetype, qsizetype>> &hitung() const { return _hitung; }
    // As a click on segment i does.
    void klik(int i);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QStringList _label;
    int _pilih;
    std::function<void(int)> _onPilih;
    std::optional<std::pair<qsizetype, qsizetype>> _hitung;
    qreal _posisi;
    class QVariantAnimation *_anim;
};

// An amount cell: "–" for 0, else rupiah() in 13.5-point tabular figures, in `warna` (the
// primary text colour unless given), bold when `tebal`.
QWidget *selRp(qint64 jumlah, std::optional<WarnaTema> warna = std::nullopt, bool tebal = false);

} // namespace bookingfee

} // namespace lotwise
