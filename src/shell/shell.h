#pragma once

// The frame of the signed-in application.
//
// ShellHost holds the session and a nested page stack whose first page is the home page; around
// it the navigation (wide windows: the top bar and the rail; narrow ones, below 720 px: the phone
// bar and the drawer). Every page wraps its content in a KontenShell, which registers with the
// shell above it and tells it the page on top, its back action, its leave guard and its guide.
//
// Pages are opened by key through RegistriHal: only registered pages appear in the menus, and
// the registry makes a page's widget when it is opened.
//
// The root view owns the window content and listens to the shell:
//   auto *shell = new ShellHost(session, halamanBeranda, root, &settings);
//   connect(shell, &ShellHost::keluar, root, [..] { /* LoginScreen without a message */ });
//   connect(shell, &ShellHost::sesiHabis, root, [..](const QString &pesan) { /* LoginScreen(pesan) */ });
// and deletes the shell when it swaps the sign-in screen in. The session end of a refused token
// runs only while something listens to sesiHabis.

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/auth_service.h"
#include "services/peran.h"
#include "settings.h"

namespace lotwise {

class BarAtas;
class BarPonsel;
class KontenShell;
class LaciNav;
class Rail;
class TeksTema;
class TumpukanKonten;

// ---------------------------------------------------------------------------------------------
// The registry of pages

// What a page is made with when it is opened.
struct KonteksHal {
    UserSession session;
    Hal hal = Hal::beranda;
    // The project last chosen on the home page (none when nothing is stored).
    std::optional<QString> proyek;
};

// A chat attachment that points to a record (a booking, a contract, ...).
struct LampiranChat {
    QString jenis;
    QString id;
    QString judul;
    QString sub;
    QString proyek;
};

// Makes the page's widget (normally a KontenShell around the page's content).
using PembuatHal = std::function<QWidget *(const KonteksHal &)>;

// The pages this build can open, by key, and the hooks of the shell's other destinations.
// Process-wide; UI thread only.
class RegistriHal {
public:
    RegistriHal() = delete;

    static void daftarkan(Hal hal, PembuatHal pembuat);
    static void hapus(Hal hal);
    static bool ada(Hal hal);
    // The page's widget, or null when the page is not registered (or its maker gave none).
    static QWidget *buat(const KonteksHal &konteks);
    // The given pages that are registered, in their order.
    static QList<Hal> saring(const QList<Hal> &halaman);

    // The settings dialog, opened from the shell's menus and the home page; without it those
    // entries are not shown.
    using BukaPengaturan = std::function<void(QWidget *asal)>;
    static void aturPengaturan(BukaPengaturan buka);
    static const BukaPengaturan &pengaturan();

    // The page guide: `mulai` opens the guide of a page (frame, guide id) from the guide button;
    // `otomatis` is started whenever another page becomes the top page (it shows itself only the
    // first time a user opens that page). Without `mulai` no guide button is shown.
    struct Panduan {
        std::function<void(QWidget *bingkai, const QString &id)> mulai;
        std::function<void(QWidget *bingkai, const QString &id, const UserSession &session)> otomatis;
    };
    static void aturPanduan(Panduan panduan);
    static const Panduan &panduan();
    // Sales entry: asks the user what to open (the sales prompt) and gives the page, or null
    // when the user cancelled. Without it the page "penjualan" is made directly.
    using BukaPenjualan = std::function<QCoro::Task<QWidget *>(QWidget *asal, KonteksHal konteks)>;
    static void aturInputPenjualan(BukaPenjualan buka);
    static const BukaPenjualan &inputPenjualan();

    // The team chat: opens the chat panel with a draft attachment. Without it no view offers
    // to share a record to the chat.
    using BukaChat = std::function<void(QWidget *asal, const LampiranChat &lampiran)>;
    static void aturChat(BukaChat buka);
    static const BukaChat &chat();

    // Forgets every page and hook (tests).
    static void kosongkan();
};

// ---------------------------------------------------------------------------------------------
// Text helpers

namespace shell {

// A job title as shown: trimmed, words split at runs of white space and joined by one blank,
// words of fewer than 4 characters in upper case, longer ones capitalised ("adm kpr" → "ADM KPR",
// "KEPALA KASIR" → "Kepala Kasir").
QString labelJabatan(const QString &teks);
// The employee name trimmed, else the user name trimmed.
QString namaTampil(const UserSession &session);
// The first character of namaTampil in upper case, "?" when it is empty.
QString inisial(const UserSession &session);
// "<job title> · <company code>", or the company code alone while there is no job title.
QString barisJabatan(const UserSession &session, const QString &jabatan);

// Opens a page from any widget below a shell (the home page's tiles use it); nothing when no
// shell is above `posisi`.
void bukaHal(QWidget *posisi, Hal hal);

inline const QString pesanSesiBerakhir = QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi.");

} // namespace shell

// ---------------------------------------------------------------------------------------------
// ShellHost

// What the bars are told on every rebuild of the shell.
struct KeadaanNav {
    UserSession session;
    std::optional<Hal> halaman;    // the page of the top content frame
    std::function<void()> kembali; // the top page's back action, if it has one
    bool tombolPanduan = false;    // the guide button is shown
};

class ShellHost : public QWidget {
    Q_OBJECT

public:
    // `beranda` becomes the first page of the nested stack (the shell takes it over).
    ShellHost(UserSession session, QWidget *beranda, QWidget *parent = nullptr, AppSettings *settings = nullptr);
    ~ShellHost() override;

    const UserSession &session() const { return _session; }
    // The display settings the rail's theme buttons change; none: they do nothing.
    AppSettings *settings() const { return _settings; }
    void setSettings(AppSettings *settings);

    // The shell now open (at most one), and the nearest shell above a widget.
    static ShellHost *sekarang();
    static ShellHost *dari(const QWidget *w);
    // Whether the user works outside the home page (more than one content frame is registered).
    static bool diLuarBeranda();

    // ---- navigation (the bars, the menus and the pages call these; none needs to be awaited)

    // Opens a page: asks the leave guard; "beranda" goes back to the home page; "penjualan" goes to
    // inputPenjualan; any other registered page replaces every page above the home page. Nothing
    // when the page is not registered or the shell is closing.
    QCoro::Task<void> ke(QPointer<QWidget> asal, Hal hal);
    // Sales entry (opened from the rail and the drawer without `sudahBoleh`, which asks the leave
    // guard first).
    QCoro::Task<void> inputPenjualan(QPointer<QWidget> asal, bool sudahBoleh = false);
    // The leave guard: true when no frame is registered or the top one has no guard; otherwise
    // what the top frame's guard answers.
    QCoro::Task<bool> boleh();
    // The profile dialog.
    QCoro::Task<void> profil(QPointer<QWidget> asal);
    // Sign-out with the leave guard; emits keluar() once the saved session is gone.
    QCoro::Task<void> keluarAkun(QPointer<QWidget> asal);
    // The guide of the top page (when the guide hook is set).
    void panduan();
    // The settings dialog (when it is registered).
    void bukaPengaturan(QWidget *asal);
    // Pushes a page over the top page (the home page's own openings).
    void dorong(QWidget *halaman);
    // Back one page of the nested stack; false when only the home page is open.
    bool kembali();
    // The back request of the system (the Back key, the mouse's back button): true when the
    // shell took it.
    bool tanganiKembali();
    // The session end of a refused token; the shell registers it as the client's hook.
    static QCoro::Task<void> sesiBerakhir(QPointer<ShellHost> shell, UserSession session);

    // ---- state

    // The pages of the nested stack, the home page first.
    QList<QWidget *> halaman() const;
    QWidget *beranda() const;
    // The content frames in registration order; the last one is the top page.
    QList<KontenShell *> bingkai() const;
    KontenShell *bingkaiAtas() const;
    std::optional<Hal> halamanSekarang() const;
    KeadaanNav keadaan() const;
    bool sempit() const { return _sempit; }
    QWidget *areaKonten() const;
    Rail *rail() const { return _rail; }
    BarAtas *barAtas() const { return _barAtas; }
    BarPonsel *barPonsel() const { return _barPonsel; }
    LaciNav *laci() const { return _laci; }
    // How many times the shell rebuilt its navigation (rebuilds are coalesced per event-loop turn).
    int jumlahBangun() const { return _jumlahBangun; }

    // ---- content frames (KontenShell calls these)
    void daftarBingkai(KontenShell *k);
    void lepasBingkai(KontenShell *k);
    // Schedules one rebuild of the navigation at the end of this event-loop turn.
    void segarkan();

Q_SIGNALS:
    // The user signed out: the saved session is gone; show the sign-in screen without a message.
    void keluar();
    // The server refused the session: show the sign-in screen with `pesan`.
    void sesiHabis(const QString &pesan);
    // The navigation was rebuilt (the top page, its back action or the menus changed).
    void dibangun();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void _bangun();
    void _tata();
    bool _adaNavigatorUtama() const;
    void _muatJabatan();

    UserSession _session;
    QPointer<AppSettings> _settings;
    TumpukanKonten *_tumpukan = nullptr;
    Rail *_rail = nullptr;
    BarAtas *_barAtas = nullptr;
    BarPonsel *_barPonsel = nullptr;
    LaciNav *_laci = nullptr;
    QList<QPointer<KontenShell>> _bingkai;
    bool _dijadwalkan = false;
    QPointer<KontenShell> _panduanTerakhir;
    bool _sempit = false;
    bool _ditutup = false;
    int _jumlahBangun = 0;
    QPropertyNotifier _pantauPeran;
};

// ---------------------------------------------------------------------------------------------
// KontenShell

// The content frame of a page: the page (`hal`) and its content (`isi`), with an optional leave
// guard, back action, guide id and detail drawer at the right edge. It registers with the
// nearest ShellHost above it whenever it is placed (and with a new one when it moves) and
// unregisters when it goes; every change of its fields asks the shell to rebuild.
class KontenShell : public QWidget {
    Q_OBJECT

public:
    using BolehPindah = std::function<QCoro::Task<bool>()>;

    KontenShell(Hal hal, QWidget *isi, QWidget *parent = nullptr);
    ~KontenShell() override;

    Hal hal() const { return _hal; }
    QWidget *isi() const { return _isi; }
    ShellHost *shell() const { return _shell; }

    void setBolehPindah(BolehPindah boleh);
    const BolehPindah &bolehPindah() const { return _boleh; }
    void setKembali(std::function<void()> kembali);
    const std::function<void()> &kembali() const { return _kembali; }
    void setPanduan(std::optional<QString> id);
    // The guide id: the one given, else the page's key.
    QString idPanduan() const;

    // The detail drawer at the right edge (the frame takes it over; null removes it).
    void setLaci(QWidget *laci);
    QWidget *laci() const { return _laci; }
    void bukaLaci();
    void tutupLaci();
    bool laciTerbuka() const { return _laciBuka; }

    // Looks for the shell above again (the shell calls it when it places a page).
    void cariShell();
    // Leaves the shell now (the page is on its way out).
    void lepasShell();

Q_SIGNALS:
    // The drawer was asked to open or to close (before its slide).
    void laciBerubah(bool terbuka);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tataLaci();

    Hal _hal;
    QWidget *_isi;
    QPointer<ShellHost> _shell;
    bool _lepas = false;
    BolehPindah _boleh;
    std::function<void()> _kembali;
    std::optional<QString> _panduan;
    QPointer<QWidget> _laci;
    QWidget *_tirai = nullptr;
    bool _laciBuka = false;
    qreal _nilaiLaci = 0;
    QVariantAnimation _animLaci;
};

// ---------------------------------------------------------------------------------------------
// JudulHalaman

// The title block of a page: a large title in teks, under it `keterangan` when given, else the
// subtitle in teksSekunder. Wide windows: the block and the actions in one row, bottom-aligned,
// the actions at the right. Narrow windows: the block across the full width and the actions
// below it, wrapped into as many lines as needed.
class JudulHalaman : public QWidget {
    Q_OBJECT

public:
    JudulHalaman(const QString &judul, const QString &subjudul = {}, QWidget *keterangan = nullptr,
                 QList<QWidget *> aksi = {}, QWidget *parent = nullptr);

    void setJudul(const QString &judul);
    // Keeps the actions at the right of the title also in narrow windows (small icon actions).
    void setAksiSebaris(bool sebaris);
    TeksTema *labelJudul() const { return _judul; }
    TeksTema *labelSubjudul() const { return _subjudul; }
    QWidget *keterangan() const { return _keterangan; }
    const QList<QWidget *> &aksi() const { return _aksi; }
    bool sempit() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _gaya();

    TeksTema *_judul;
    TeksTema *_subjudul = nullptr;
    QWidget *_keterangan;
    QList<QWidget *> _aksi;
    bool _sempitTerakhir = false;
};

} // namespace lotwise
