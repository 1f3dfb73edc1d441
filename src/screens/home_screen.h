#pragma once

// The home page (Hal::beranda), the first page of the shell and the first page every signed-in
// user sees: the greeting with the user's roles and today's date, the project the user works on
// (chosen automatically, or in the project picker, and kept per company and user), and the menu
// tiles of the pages this build can open for the user's roles.

#include <QDate>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QRectF>
#include <QString>
#include <QTime>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/beranda.h"
#include "models/kontrak.h"
#include "models/legalitas.h"
#include "models/legalitas_daftar.h"
#include "models/master.h"
#include "models/proses_kpr.h"
#include "screens/home_kartu.h"
#include "services/auth_service.h"
#include "services/laporan_tim.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "utils/hasil_bersama.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

class QLineEdit;
class QScrollArea;
class QTimer;

namespace lotwise {

class AppSettings;
class KaveraApi;
class KartuPengingat;
struct SesiOnboarding;
class MasterData;
class ShellHost;
class TeksTema;

namespace home_screen {

// What the root shows after a sign-in or from the saved session: the navigation shell of the
// session around its home page (the registered one, else a plain home page). The pages it offers
// are those registered (the start-up registers them). The root connects the shell's keluar() and
// sesiHabis().
ShellHost *aplikasiUtama(const UserSession &session, AppSettings *settings = nullptr, QWidget *parent = nullptr);

} // namespace home_screen

// One menu tile of the home page.
struct MenuBeranda {
    QString judul;
    QString keterangan;
    QString ikon;
    QString grup; // "Penjualan", "Proses Unit", "Master Data", "Akun"
    std::function<void()> aksi;
    QString lencana; // badge text, may be empty
    bool sorot = false;
    std::optional<Hal> hal; // the page the tile opens, when it opens one
};

// A menu tile: the wide tile (178 high) or, on narrow windows, the row. Emphasised while the
// pointer is over it or when the tile is highlighted (300 ms).
class UbinMenu : public KontrolKlik {
    Q_OBJECT

public:
    UbinMenu(MenuBeranda menu, bool baris, QWidget *parent = nullptr);
    const MenuBeranda &menu() const { return _menu; }
    bool baris() const { return _baris; }
    // The emphasis now painted (0..1).
    qreal sorot() const { return _nilai.nilai(); }
    void klik();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return _baris; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override { klik(); }
    void keadaanBerubah() override
    {
        _animasikan();
        update();
    }
    void paintEvent(QPaintEvent *) override;

private:
    void _animasikan();

    MenuBeranda _menu;
    bool _baris;
    NilaiBergerak _nilai;
};

// The project picker: a pill with the chosen project's logo and name; with more than one project
// it carries an arrow and opens the project menu (tooltip "Ganti proyek").
class PemilihProyek : public KontrolKlik {
    Q_OBJECT

public:
    explicit PemilihProyek(std::function<void(const Proyek &)> pilih, QWidget *parent = nullptr);

    // The list (none while it loads), whether it failed, and the chosen project.
    void atur(const std::optional<QList<Proyek>> &daftar, bool gagal, const std::optional<Proyek> &pilihan);
    void setIsiLebar(bool isiLebar);
    QString teks() const { return _teks; }
    bool adaPanah() const;
    void bukaMenu();
    // Where the chosen project's logo is drawn (its height kept, as wide as its proportions ask),
    // and where the name starts after it.
    QRectF kotakLogo() const;
    qreal xTeks() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return _isiLebar; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override { bukaMenu(); }
    bool bolehTekan() const override { return adaPanah(); }
    void paintEvent(QPaintEvent *) override;

private:
    qreal _lebarLogo() const;

    std::function<void(const Proyek &)> _pilih;
    std::optional<QList<Proyek>> _daftar;
    std::optional<Proyek> _pilihan;
    QString _teks;
    QString _teksLama;
    bool _isiLebar = false;
    NilaiBergerak _ganti{this, 300, 1}; // the fade between the old and the new text
};

class HomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit HomeScreen(UserSession session, QWidget *parent = nullptr);
    ~HomeScreen() override;

    const UserSession &session() const { return _session; }

    // Loads the project list and chooses the project: `utamakan` when it is in the list, else
    // the stored one when it is, else the first. With `ulang` the account memo is emptied and
    // the list is asked again. After a project was saved or deleted (InfoAkun::revisiAkses) the
    // list is read again with the current project first.
    QCoro::Task<void> muatProyek(bool ulang = false, std::optional<QString> utamakan = std::nullopt);
    // Makes `proyek` the current project; `simpan` (the picker) stores the choice.
    void pilihProyek(const Proyek &proyek, bool simpan = true);

    const std::optional<Proyek> &proyek() const { return _proyek; }
    const std::optional<QList<Proyek>> &daftarProyek() const { return _daftar; }
    bool gagalProyek() const { return _gagal; }
    bool tanpaProyek() const { return _tanpaProyek; }
    bool jabatanSiap() const { return _jabatanSiap; }
    // The user's roles (none until the job title has arrived).
    QList<Peran> semuaPeran() const;

    // The greeting word of a time of day, and the whole greeting now.
    static QString sapaan(const QTime &jam);
    QString salam() const;
    // The roles and today's date, as shown under the greeting.
    QString barisPeran() const;

    // Every tile of the user's menus (registered pages only), and those the search leaves.
    QList<MenuBeranda> menu() const;
    QList<MenuBeranda> menuTampil() const;
    QList<UbinMenu *> ubin() const;

    // The follow-up notes of this company and user have been loaded (started when the page
    // opens; a failure counts as loaded). The day's task sessions wait for it.
    const HasilBersama<bool> &tlSiap() const { return _tlSiap; }
    // Before a task session: waits for tlSiap, then refreshes the follow-up notes, waiting at
    // most `batasMs`; a slower refresh runs on without being waited for.
    static constexpr int kBatasSegarkanTL = 8000;
    QCoro::Task<void> segarkanTL(int batasMs = kBatasSegarkanTL);
    // One tick of the page's repeating timer (every intervalTimerMs, 120 s): refreshes the
    // follow-up notes, not waited for, while the event stream is not connected. Tests set a
    // shorter interval before the page opens.
    void tikTimer();
    static int &intervalTimerMs();
    // How many refreshes the timer started (tests).
    int segarkanTimer() const { return _segarkanTimer; }

    // The day's data of the chosen project, asked by the user's roles (an empty handle: not
    // asked). With `paksa` today's memo of the project is forgotten first. The first run with
    // a project and a job title starts the day's task sessions (once a day per page).
    void muatData(bool paksa = false);
    const HasilBersama<RingkasanBeranda> &ringkasan() const { return _ringkasan; }
    const HasilBersama<QList<JadwalUm>> &jadwalUm() const { return _jadwalUm; }
    const HasilBersama<QList<ProsesKpr>> &kpr() const { return _kpr; }
    const HasilBersama<QList<BookingSiapKontrak>> &siapKontrak() const { return _siapKontrak; }
    const HasilBersama<RingkasLegal> &legal() const { return _legal; }
    // The staff follow-up report of the project for managers (an empty handle for the other
    // roles), started with the day data and sharing its reads; and what is known of it: whether
    // a load runs, the sections of the last finished one (kept while the same project reloads)
    // and the last failure. The manager's main card and the report card show it.
    const HasilBersama<QList<BagianLaporan>> &laporanTim() const { return _laporanTim; }
    const KeadaanLaporanTim &keadaanLaporan() const { return _keadaanLaporan; }

    // The cashier and the mortgage sessions. An automatic run (manual false) reports a failure
    // through the task loader; a manual one (a task card's button) shows nothing on failure and
    // says so when there is nothing to do.
    QCoro::Task<void> onboardingKasir(bool manual = false);
    QCoro::Task<void> onboardingKpr(bool manual = false);
    // The IT demo of a role's session (kasir or admKpr): nothing is stored.
    QCoro::Task<void> demo(Peran peran);
    // The check for a new day, at every tick of the timer and when the application is resumed.
    void cekHariBaru();

    // Opens a task session full-window (mulaiOnboarding); tests put their own in its place.
    using BukaSesi =
        std::function<QCoro::Task<bool>(QWidget *konteks, SesiOnboarding sesi, UserSession session, bool demo)>;
    static BukaSesi &bukaSesiUji();

    bool onboardingMulai() const { return _onboardingMulai; }
    bool onboardingTerbuka() const { return _onboardingTerbuka; }
    std::optional<QDate> hariOnboarding() const { return _hariOnboarding; }
    std::optional<Peran> demoPeran() const { return _demoPeran; }
    bool demoTampil() const;
    // The role the main card shows: the one picked in its role switch while the user still has
    // it, else the first.
    std::optional<Peran> peranAktif() const;
    void pilihPeran(Peran peran);
    // Today's task progress (done, total): the sum of the pairs of the reminder cards that report
    // (the first role's cards and each other role's own card; not the full role's mortgage and
    // legal cards); (0, 4) until one reports.
    QProperty<std::pair<int, int>> &progres() { return _progres; }
    // How many task cards the page shows (the no-access card counts).
    int jumlahKartuTugas() const;
    // The reminder cards of the user's roles, in the order shown.
    QList<KartuPengingat *> kartuPengingat() const;
    // The page's openers of a mortgage file and of the legal papers (both read the home data
    // again on return); the reminder cards call them.
    void bukaUnit(const ProsesKpr &file);
    void bukaLegal(const QString &jenis, SaringBerkas saring, SaringAkad akad);

    KartuUtama *kartuUtama() const { return _kartuUtama; }
    KartuAktivitas *kartuAktivitas() const { return _kartuAktivitas; }
    KartuDemo *kartuDemo() const { return _kartuDemo; }
    // The report card of a manager's home (null for the other roles).
    KartuLaporanTim *kartuLaporanTim() const { return _kartuLaporanTim; }
    PemilihProyek *pemilih() const { return _pemilih; }
    QLineEdit *kolomCari() const { return _cari; }
    bool sempit() const { return _sempit; }

Q_SIGNALS:
    // The page state changed (tests and the views listen).
    void berubah();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> _mintaJabatan();
    QCoro::Task<void> _berurutan();
    QCoro::Task<void> _jalankan(SesiOnboarding sesi, bool manual);
    void _gagalOtomatis(const QString &galat);
    void _aksiUtama();
    void _bukaLaluMuat(Hal hal);
    // The home shows the follow-up report card: a manager with project access.
    bool _adaKartuLaporan() const;
    QCoro::Task<void> _ikutiLaporan(HasilBersama<QList<BagianLaporan>> laporan, quint64 nomor);
    void _tutupDemo();
    void _jadwalkan();
    void _bangun();
    void _perbarui();
    void _buka(Hal hal);
    QCoro::Task<void> _bukaPenjualan(KonteksHal konteks);
    QWidget *_kartuTanpaProyek();
    // The cards of one role (its reminder card, the manager's report card), the alarm panel in
    // the first card of the first role.
    QList<QWidget *> _kartuTugas(Peran peran, bool pertama);
    // Gives the reminder cards the current day data.
    void _aturPengingat();
    void _jumlahkanProgres();
    void _dorongLaluMuat(QWidget *halaman);
    QWidget *_judulSempit();
    QWidget *_kolomCari(bool lebarTetap);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::shared_ptr<MasterData> _master;
    std::optional<QString> _jabatan;
    bool _jabatanSiap = false;
    std::optional<QList<Proyek>> _daftar;
    std::optional<Proyek> _proyek;
    bool _gagal = false;
    bool _tanpaProyek = false;
    quint64 _angkatanProyek = 0;
    bool _sempit = false;
    bool _dijadwalkan = false;
    bool _sudahDibangun = false;
    QString _tataTerakhir;

    QScrollArea *_gulir = nullptr;
    PemilihProyek *_pemilih = nullptr;
    QWidget *_wadahCari = nullptr;
    QLineEdit *_cari = nullptr;
    QWidget *_kartuMenu = nullptr;
    QWidget *_isiMenu = nullptr;
    TeksTema *_kosongMenu = nullptr;
    TeksTema *_salam = nullptr;
    TeksTema *_peran = nullptr;
    QList<MenuBeranda> _menuTerakhir;
    QPropertyNotifier _pantauPeran;
    QPropertyNotifier _pantauAkses;
    HasilBersama<bool> _tlSiap;
    HasilBersama<RingkasanBeranda> _ringkasan;
    HasilBersama<QList<JadwalUm>> _jadwalUm;
    HasilBersama<QList<ProsesKpr>> _kpr;
    HasilBersama<QList<BookingSiapKontrak>> _siapKontrak;
    HasilBersama<RingkasLegal> _legal;
    HasilBersama<QList<BagianLaporan>> _laporanTim;
    KeadaanLaporanTim _keadaanLaporan;
    // The sections the main card counts: those of the last good load of the project (a failed
    // reload leaves them; the report card tells of the failure).
    std::optional<QList<BagianLaporan>> _bagianLaporan;
    QString _proyekLaporan;       // the project of _keadaanLaporan's sections
    quint64 _angkatanLaporan = 0; // the load whose result is still wanted
    quint64 _revLaporan = 1;      // raised on every change of _keadaanLaporan
    quint64 _revLaporanKartu = 0; // what the card shows (0: a new card, nothing given yet)
    QPropertyNotifier _pantauCatatan;
    QProperty<std::pair<int, int>> _progres{std::pair<int, int>(0, 4)};
    QPropertyNotifier _pantauProgres;
    bool _onboardingMulai = false;
    std::optional<QDate> _hariOnboarding;
    // The day of the day data now shown (every role's data is asked again on a new day).
    std::optional<QDate> _hariData;
    bool _onboardingTerbuka = false;
    bool _demoTutup = false;
    std::optional<Peran> _demoPeran;
    std::optional<Peran> _peranPilihan;
    QPointer<KartuUtama> _kartuUtama;
    QPointer<KartuAktivitas> _kartuAktivitas;
    QPointer<KartuDemo> _kartuDemo;
    QPointer<KartuLaporanTim> _kartuLaporanTim;
    QList<QPointer<KartuPengingat>> _pengingat;
    std::vector<QPropertyNotifier> _pantauPengingat;
    QTimer *_timer = nullptr;
    int _segarkanTimer = 0;
};

} // namespace lotwise
