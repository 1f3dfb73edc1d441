#pragma once

// The page "Data Booking" (Hal::booking): the bookings Kavera holds for the projects the user may
// access, for one chosen project or all of them, over a chosen period, with four summary tiles,
// filters by status and by payment way, a free-text search, and a sortable table (wide windows)
// or a list of cards (narrow windows). Tapping a booking opens its detail drawer, which carries
// every action on a booking; the list itself writes nothing to Kavera.
//
//   shell->dorong(BookingListScreen::halaman(session, proyekId));
//   // from a chat attachment: the drawer of that booking opens once the list has loaded
//   shell->dorong(BookingListScreen::halaman(session, proyekId, bookId));

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/master.h"
#include "screens/booking/booking_rows.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "widgets/filter_bar.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class AngkaAnimasi;
class BarFilter;
class BookingDetailDrawer;
class DeretUbin;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class PickerField;
class Tombol;

namespace booking {
class KolomCari;
class Ubin;
} // namespace booking

class BookingListScreen : public QWidget {
    Q_OBJECT

public:
    BookingListScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                      std::optional<QString> bookingId = std::nullopt, QWidget *parent = nullptr);
    ~BookingListScreen() override;

    // The page in its content frame (Hal::booking).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt,
                                std::optional<QString> bookingId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own; by default a dialog).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const QString &proyekId() const { return _proyekId; }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const std::optional<StatusBooking> &status() const { return _status; }
    const std::optional<QString> &caraBayar() const { return _caraBayar; }
    const QString &cari() const { return _cari; }
    booking::Kolom kolom() const { return _kolom; }
    bool turun() const { return _turun; }
    const std::optional<BookingRingkas> &dipilih() const { return _dipilih; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    // A load is running.
    bool memuat() const { return _memuat; }
    // The rows of the last successful load (empty after a failure), and its failure.
    const QList<BookingRingkas> &data() const { return _data; }
    const std::optional<QString> &galat() const { return _galat; }
    // How many loads have finished (successfully or not) and been shown.
    int jumlahSelesai() const { return _jumlahSelesai; }

    // The range of the chosen period, today being `hariIni`.
    std::optional<RentangTanggal> rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The loaded rows that pass the filters; with pakaiStatus false the status filter is ignored.
    QList<BookingRingkas> saring(const QList<BookingRingkas> &baris, bool pakaiStatus = true) const;
    // A sorted copy by the sort column and direction.
    QList<BookingRingkas> urutkan(const QList<BookingRingkas> &baris) const;
    // What the page shows now: the sorted, filtered rows.
    QList<BookingRingkas> tampil() const;
    // The distinct non-empty payment-way names of the loaded rows, in character-code order.
    QStringList namaCaraBayar() const;
    // The subtitle under the title.
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    // The filters in force, as the bar shows them.
    QList<FilterAktif> aktif();
    // The sections of the filter sheet.
    QList<BagianFilter> bagian();

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _fieldProyek; }
    QWidget *fieldCari() const;
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    QScrollArea *gulir() const { return _h->gulir(); }
    booking::HeaderTabel *header() const { return _header; }
    QWidget *badan() const { return _badan; }
    // The booking rows built so far (they are built as they scroll into view), in order.
    QList<booking::BarisBooking *> barisTampil() const;
    // The four tiles' values: count, total value, active bookings, contracts.
    QList<qint64> nilaiUbin() const;
    BookingDetailDrawer *laci() const;

    // ---- actions (what the controls do)
    void segarkan();
    QCoro::Task<void> pilihPeriode(Periode p);
    void pilihProyek(const QString &id);
    void setCari(const QString &teks);
    void pilihStatus(std::optional<StatusBooking> s);
    void pilihCaraBayar(std::optional<QString> nama);
    void klikKolom(booking::Kolom k);
    void reset();
    void buka(const BookingRingkas &baris);

Q_SIGNALS:
    // A load finished and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<QList<BookingRingkas>> _muat();
    QCoro::Task<void> _jalankan(int generasi, bool bukaId);
    QCoro::Task<void> _muatProyek();
    void _bangun();
    void _perbarui();
    void _perbaruiProyek();
    void _perbaruiUbin(const QList<BookingRingkas> &tampil);
    void _bangunBadan(const QList<BookingRingkas> &tampil);
    void _tambahBaris(int sampai);
    void _bangunHeader();
    void _tata();
    QCoro::Task<void> _bukaMenuProyek();
    KontenShell *_bingkai() const;

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    std::optional<QList<Proyek>> _proyekList;
    QString _proyekId;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    std::optional<StatusBooking> _status;
    std::optional<QString> _caraBayar;
    QString _cari;
    booking::Kolom _kolom = booking::Kolom::tanggal;
    bool _turun = true;
    std::optional<BookingRingkas> _dipilih;
    std::optional<QString> _bookingId;

    QList<BookingRingkas> _data;
    std::optional<QString> _galat;
    bool _memuat = false;
    bool _pernahSelesai = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;

    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    PickerField *_fieldProyek = nullptr;
    booking::KolomCari *_fieldCari = nullptr;
    DeretUbin *_deretUbin = nullptr;
    QList<booking::Ubin *> _ubin;
    QWidget *_tempatHeader = nullptr;
    booking::HeaderTabel *_header = nullptr;
    QPointer<booking::BarisJudulTabel> _judulTabel;
    QWidget *_badan = nullptr;
    QVBoxLayout *_lapisBadan = nullptr;
    QList<BookingRingkas> _antreBaris; // the visible rows, built as they scroll into view
    QList<QPointer<booking::BarisBooking>> _baris;
    QPointer<BookingDetailDrawer> _laci;
};

} // namespace lotwise
