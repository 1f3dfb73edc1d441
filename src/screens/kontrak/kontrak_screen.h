#pragma once

// The page "Kontrak Penjualan" (Hal::kontrak): for one project the sales contracts (PPJB) of a
// chosen period and the active bookings that have no contract yet, each with a search, and the
// contracts with four summary tiles. A contract opens its detail dialog; a ready booking opens
// the contract preview, which creates the contract in Kavera, after which both lists load again.
//
//   shell->dorong(KontrakScreen::halaman(session, proyekId));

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

#include "models/kontrak.h"
#include "models/kontrak_daftar.h"
#include "models/master.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "widgets/filter_bar.h"

class QLineEdit;

namespace lotwise {

class AngkaAnimasi;
class ArahSwitcher;
class BarFilter;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class PickerField;
class SegmenPil;
class TeksTema;
class Tombol;

namespace kontrak {
class Tabel;
}

class KontrakScreen : public QWidget {
    Q_OBJECT

public:
    explicit KontrakScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                           QWidget *parent = nullptr);
    ~KontrakScreen() override;

    // The page in its content frame (Hal::kontrak).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own; by default the booking
    // list's dialog).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<QString> &proyekId() const { return _proyekId; }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const QString &cari() const { return _cari; }
    int tampilan() const { return _tampilan; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    // The loaded lists (sorted), present after a successful load.
    const std::optional<QList<KontrakRingkas>> &kontrak() const { return _kontrak; }
    const std::optional<QList<BookingSiapKontrak>> &siap() const { return _siap; }
    int jumlahSelesai() const { return _jumlahSelesai; }

    // The range of the chosen period, today being `hariIni`.
    std::optional<RentangTanggal> rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The rows that pass the search.
    QList<KontrakRingkas> kontrakTampil() const;
    QList<BookingSiapKontrak> siapTampil() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    // The two segment labels as shown.
    QStringList labelSegmen() const;
    // The four tiles' values.
    QList<qint64> nilaiUbin() const;

    // ---- parts
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    SegmenPil *segmen() const { return _segmen; }
    // The table now shown (none while a panel stands in its place).
    kontrak::Tabel *tabel() const;
    QWidget *konten() const;

    // ---- actions
    void segarkan();
    void pilihProyek(const QString &id);
    QCoro::Task<void> pilihPeriode(Periode p);
    void setCari(const QString &teks);
    void pilihTampilan(int i);
    // Opens the row's dialog, as a tap does.
    void bukaKontrak(const KontrakRingkas &k);
    QCoro::Task<void> bukaSiap(const BookingSiapKontrak &b);

Q_SIGNALS:
    // A load finished and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Muatan {
        QList<KontrakRingkas> kontrak;
        QList<BookingSiapKontrak> siap;
    };
    QCoro::Task<Muatan> _muat(QString proyekId, std::optional<RentangTanggal> r);
    QCoro::Task<void> _jalankan(int generasi);
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    QWidget *_bangunKontrak();
    QWidget *_bangunSiap();
    QList<FilterAktif> _aktif();
    QList<BagianFilter> _bagian();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    std::optional<QString> _proyekAwal;
    std::optional<QString> _proyekId;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    QString _cari;
    int _tampilan = 0;
    bool _memuat = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QString> _galat;
    std::optional<QList<KontrakRingkas>> _kontrak;
    std::optional<QList<BookingSiapKontrak>> _siap;
    QStringList _teksCariKontrak; // the contracts' search texts, made once per load
    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    SegmenPil *_segmen = nullptr;
    ArahSwitcher *_switcher = nullptr;
    QList<AngkaAnimasi *> _angkaUbin;
    QPointer<kontrak::Tabel> _tabel;
};

} // namespace lotwise
