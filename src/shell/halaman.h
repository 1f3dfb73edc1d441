#pragma once

// What a page needs of the shell: its content frame (KontenShell), its title block
// (JudulHalaman), what it is made with (KonteksHal), the registry its maker is entered in
// (RegistriHal) and the few ways a page moves to another page. The host itself (ShellHost, the
// navigation) is in shell/shell.h, which no page includes.
//
// Every page wraps its content in a KontenShell, which registers with the shell above it and
// tells it the page on top, its back action, its leave guard and its guide. Pages are opened by
// key through RegistriHal: only registered pages appear in the menus, and the registry makes a
// page's widget when it is opened.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "services/auth_service.h"
#include "services/chat.h"
#include "services/peran.h"

namespace lotwise {

class KaveraApi;
class KontenShell;
class PenjualanInput;
class ShellHost;
class TeksTema;
class WadahKonten;

// ---------------------------------------------------------------------------------------------
// The registry of pages

// What a page is made with when it is opened.
struct KonteksHal {
    UserSession session;
    Hal hal = Hal::beranda;
    // The project last chosen on the home page (none when nothing is stored).
    std::optional<QString> proyek;
    // A record the page opens at once (the booking a chat attachment points to); none: the page
    // opens as from the menu.
    std::optional<QString> rekaman = std::nullopt;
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

    // Editing a sale from another page (a booking's detail): makes the sales form's page over
    // `ubah` with the page's client; `ditutup(disimpan)` runs, while `penerima` lives, when the
    // form closes. Without it a request to edit a sale opens nothing.
    using BukaUbahPenjualan =
        std::function<KontenShell *(const UserSession &session, PenjualanInput ubah, std::shared_ptr<KaveraApi> api,
                                    QObject *penerima, std::function<void(bool disimpan)> ditutup)>;
    static void aturUbahPenjualan(BukaUbahPenjualan buka);
    static const BukaUbahPenjualan &ubahPenjualan();

    // The team chat: opens the chat panel with a draft attachment. Without it no view offers
    // to share a record to the chat.
    using BukaChat = std::function<void(QWidget *asal, const LampiranChat &lampiran)>;
    static void aturChat(BukaChat buka);
    static const BukaChat &chat();

    // The chat's pop-up notice: made once by every shell as its child (`shell` is its parent),
    // laid over its pages. Without it no notice is shown.
    using BuatNotifChat = std::function<QWidget *(QWidget *shell)>;
    static void aturNotifChat(BuatNotifChat buat);
    static const BuatNotifChat &notifChat();

    // The chat panel the shell lays over its pages: made once per shell with its session and the
    // shell's way of opening what an attachment points to. Without it the shell shows no chat
    // button and no panel.
    using BukaLampiranChat = std::function<QCoro::Task<void>(LampiranChat lampiran)>;
    using BuatPanelChat =
        std::function<QWidget *(QWidget *induk, const UserSession &session, BukaLampiranChat bukaLampiran)>;
    static void aturPanelChat(BuatPanelChat buat);
    static const BuatPanelChat &panelChat();

    // Forgets every page and hook (tests).
    static void kosongkan();
};

// ---------------------------------------------------------------------------------------------
// Moving between pages from a page

namespace shell {

// Opens a page from any widget below a shell (the home page's tiles use it); nothing when no
// shell is above `posisi`.
void bukaHal(QWidget *posisi, Hal hal);
// Pushes `halaman` over the top page of the shell above `posisi`; false (and the caller keeps
// `halaman`) when no shell is above it.
bool dorong(QWidget *posisi, QWidget *halaman);
// Goes back one page when `bingkai` is the shell's top page; nothing otherwise.
void kembaliDari(KontenShell *bingkai);
// Signs out through the shell above `posisi`, as the account menu's "Keluar" does (it asks
// first); nothing when no shell is above it.
void keluarDari(QWidget *posisi);

} // namespace shell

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
    ShellHost *shell() const;
    // The content container outside the shell that hosts this page, or null.
    WadahKonten *wadah() const;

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
    QPointer<WadahKonten> _wadah;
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
