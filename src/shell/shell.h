#pragma once

// The host of the signed-in application.
//
// ShellHost holds the session and a nested page stack whose first page is the home page; around
// it the navigation (wide windows: the top bar and the rail; narrow ones, below 720 px: the phone
// bar and the drawer). The page frame, the registry and the page-side navigation that pages use
// are in shell/halaman.h; pages include that header, not this one.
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
#include "services/galat.h"
#include "services/peran.h"
#include "settings.h"
#include "shell/halaman.h"
#include "utils/format.h"

namespace lotwise {

class BarAtas;
class BarPonsel;
class LaciNav;
class LapisanPemuatTugas;
class Rail;
class TumpukanKonten;

// ---------------------------------------------------------------------------------------------
// Text helpers

namespace shell {

// A job title as shown (utils/format).
using lotwise::labelJabatan;
// The employee name trimmed, else the user name trimmed.
QString namaTampil(const UserSession &session);
// The first character of namaTampil in upper case, "?" when it is empty.
QString inisial(const UserSession &session);
// "<job title> · <company code>", or the company code alone while there is no job title.
QString barisJabatan(const UserSession &session, const QString &jabatan);

inline const QString &pesanSesiBerakhir = teksSesiBerakhir;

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
    // Opens what a chat attachment points to: only a "booking" opens anything (the booking list of
    // its project with that booking), after the leave guard, closing the chat panel first.
    QCoro::Task<void> bukaLampiran(LampiranChat lampiran);
    // The session end of a refused token; the shell registers it as the client's hook.
    static QCoro::Task<void> sesiBerakhir(QPointer<ShellHost> shell, UserSession session);

    // ---- state

    // The task loader laid over the whole shell (shown while PemuatTugas::status holds a value).
    LapisanPemuatTugas *pemuat() const { return _pemuat; }
    // The chat's pop-up notice over the pages (null when none is registered).
    QWidget *notifChat() const { return _notifChat; }
    // The chat panel over the pages (null when none is registered).
    QWidget *panelChat() const { return _panelChat; }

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
    void _pasangPemuat();
    void _pasangChat();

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
    LapisanPemuatTugas *_pemuat = nullptr;
    QPointer<QWidget> _notifChat;
    QPointer<QWidget> _panelChat;
};

} // namespace lotwise
