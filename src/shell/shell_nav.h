#pragma once

// The navigation around the shell's pages: on wide windows the top bar (BarAtas) with the top
// navigation (NavAtas) and the rail of round buttons (Rail); on narrow windows the phone bar
// (BarPonsel) and the drawer (LaciNav). All of them show the user's menu, mark the page on top
// and call back into the ShellHost that built them.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "services/peran.h"
#include "shell/shell.h"
#include "shell/window_controls.h"
#include "widgets/kontrol.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class IkonBulat;
class PilAkun;
class TeksTema;

namespace nav {

// The user's menu as the bars show it: InfoAkun::menu for the job title known in this run,
// keeping the registered pages; master pages are kept while the master-data hub is registered
// (they are reached through it).
QList<Hal> menuPengguna(const UserSession &session);
// The admin pages to offer: IT users only, registered pages only.
QList<Hal> halAdmin(const UserSession &session);
// One masterData in place of the first master page (or masterData); the other master pages go.
QList<Hal> ringkasMaster(const QList<Hal> &halaman);
// The rail's sections: 0 beranda, 1 the penjualan group, 2 no group, 3 laporan, 4 master.
int bagianRail(Hal hal);
// Whether the page is a page of the master group (or the hub).
bool halMaster(Hal hal);

// One tab of the top navigation: a page, or a group.
struct EntriNav {
    std::optional<Hal> hal;
    std::optional<GrupNav> grup;
    bool operator==(const EntriNav &) const = default;
};
// The tabs of a menu: a page of no group is its own tab; a page of penjualan or laporan is its
// own tab while fewer than two pages of the menu belong to its group, else the group is one
// tab at its first page; master pages always make the master group one tab.
QList<EntriNav> susun(const QList<Hal> &menu);

} // namespace nav

// ---------------------------------------------------------------------------------------------
// Rail

// The column of three pills down the left of wide windows: the theme pill (light, dark), the
// menu pill (the user's menu with the master pages folded into "Master Data", scrolling, guide
// target "rail") and the tools pill (admin pages for IT users, the guide, "Keluar").
class Rail : public QWidget {
    Q_OBJECT

public:
    explicit Rail(ShellHost *shell, QWidget *parent = nullptr);

    void segarkan(const KeadaanNav &k);

    // The pages of the menu pill, in order.
    const QList<Hal> &halamanMenu() const { return _menu; }
    // The button of a page (menu or tools pill), or null.
    IkonBulat *tombol(Hal hal) const;
    IkonBulat *tombolTerang() const { return _terang; }
    IkonBulat *tombolGelap() const { return _gelap; }
    IkonBulat *tombolKeluar() const { return _keluar; }
    IkonBulat *tombolPanduan() const { return _panduan; }

    static constexpr int kLebar = 72;

private:
    void _isiMenu(const KeadaanNav &k);
    void _isiAlat(const KeadaanNav &k);

    QPointer<ShellHost> _shell;
    IkonBulat *_terang = nullptr;
    IkonBulat *_gelap = nullptr;
    QScrollArea *_gulir = nullptr;
    QWidget *_isiGulir = nullptr;
    QVBoxLayout *_tataMenu = nullptr;
    QWidget *_alat = nullptr;
    QVBoxLayout *_tataAlat = nullptr;
    IkonBulat *_keluar = nullptr;
    IkonBulat *_panduan = nullptr;
    QList<Hal> _menu;
    QString _kunciAlat;
    QList<QPair<Hal, IkonBulat *>> _tombol;
};

// ---------------------------------------------------------------------------------------------
// Top navigation

// The tabs of the top bar in a pill, painted and hit-tested by itself; scaled down (never up) to
// fit its width. A highlight in teks sits behind the active tab and slides to a new one over
// 420 ms (placed at once the first time). Choosing a page moves the highlight at once; when the
// page does not change (a leave guard refused) it returns 2.5 s later.
class NavAtas : public QWidget {
    Q_OBJECT

public:
    explicit NavAtas(std::function<void(Hal)> pilih, QWidget *parent = nullptr);
    ~NavAtas() override;

    void atur(const QList<Hal> &menu, std::optional<Hal> halaman, bool ringkas);

    const QList<nav::EntriNav> &entri() const { return _entri; }
    const QList<Hal> &menu() const { return _menuHal; }
    bool ringkas() const { return _ringkas; }
    // The shown selection: the pending choice, else the current page.
    std::optional<Hal> tampil() const { return _tertunda ? _tertunda : _halaman; }
    std::optional<Hal> tertunda() const { return _tertunda; }
    // The active tab (index into entri()), or -1.
    int indeksAktif() const;
    // Whether a tab opens a group menu (and so carries an arrow).
    bool bukaMenu(int i) const;
    // A tab's rectangle in widget coordinates.
    QRect rectEntri(int i) const;
    // The highlight in the navigation's own (unscaled) coordinates, and its opacity.
    QRectF rectSorot() const { return _sorot; }
    qreal opasitasSorot() const { return _opasitas; }
    bool sorotBergeser() const { return _animGeser.state() == QAbstractAnimation::Running; }
    // Runs a tab as a tap does.
    void klikEntri(int i);
    // The scale at which the tabs are drawn (1 when they fit).
    qreal skala() const;

    static constexpr int kTundaMs = 2500;
    static constexpr int kGeserMs = 420;
    // How long a pending choice holds the highlight (tests shorten it).
    static int &tundaMs();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QSizeF _ukuranAlami() const;
    QList<QRectF> _rectAlami() const;
    QPointF _asal() const;
    int _entriDi(const QPoint &p) const;
    void _pilih(Hal hal);
    void _bukaGrup(int i);
    void _ukur();

    std::function<void(Hal)> _saatPilih;
    QList<Hal> _menuHal;
    QList<nav::EntriNav> _entri;
    std::optional<Hal> _halaman;
    std::optional<Hal> _tertunda;
    bool _ringkas = false;
    bool _animasi = false;
    bool _adaSorot = false;
    QRectF _sorot;
    QRectF _sorotDari;
    QRectF _sorotKe;
    qreal _opasitas = 0;
    int _hover = -1;
    int _tekan = -1;
    QTimer _timer;
    QVariantAnimation _animGeser;
    QVariantAnimation _animOpasitas;
};

// ---------------------------------------------------------------------------------------------
// Top bar

// The bar of wide windows, 76 px high; dragging any empty part moves the window. From the left:
// a back button (when the top page has a back action), the logo, the top navigation, the place
// of the update button, the tools pill (the place of the chat button, the guide, settings,
// profile), the account menu and the caption buttons.
class BarAtas : public WindowDragArea {
    Q_OBJECT

public:
    explicit BarAtas(ShellHost *shell, QWidget *parent = nullptr);

    void segarkan(const KeadaanNav &k);

    NavAtas *nav() const { return _nav; }
    PilAkun *akun() const { return _akun; }
    IkonBulat *tombolKembali() const { return _kembali; }
    IkonBulat *tombolPanduan() const { return _panduan; }
    IkonBulat *tombolPengaturan() const { return _pengaturan; }
    IkonBulat *tombolProfil() const { return _profil; }
    TeksTema *judulLogo() const { return _judulLogo; }
    // Empty places kept for the update button and the chat button.
    QWidget *tempatPembaruan() const { return _tempatPembaruan; }
    QWidget *tempatChat() const { return _tempatChat; }
    // The row of controls is narrower than 1180 (no logo title, compact account) or than 1000
    // (tabs as icons).
    bool atasSempit() const { return _atasSempit; }
    bool tabRingkas() const { return _tabRingkas; }

    static constexpr int kTinggi = 76;
    static constexpr int kTepiKiri = 14;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _ukurLebar();

    QPointer<ShellHost> _shell;
    QWidget *_pilKembali = nullptr;
    IkonBulat *_kembali = nullptr;
    TeksTema *_judulLogo = nullptr;
    NavAtas *_nav = nullptr;
    QWidget *_tempatPembaruan = nullptr;
    QWidget *_tempatChat = nullptr;
    IkonBulat *_panduan = nullptr;
    IkonBulat *_pengaturan = nullptr;
    IkonBulat *_profil = nullptr;
    PilAkun *_akun = nullptr;
    KeadaanNav _k;
    bool _atasSempit = false;
    bool _tabRingkas = false;
};

// ---------------------------------------------------------------------------------------------
// Phone bar

// The bar of narrow windows, on the surface at 92% with a hairline under it: the menu button
// (or "Kembali" when the top page has a back action), the page title, the places of the update
// and chat buttons, the guide button and the compact account menu.
class BarPonsel : public QWidget {
    Q_OBJECT

public:
    BarPonsel(ShellHost *shell, std::function<void()> bukaLaci, QWidget *parent = nullptr);

    void segarkan(const KeadaanNav &k);

    IkonBulat *tombolNav() const { return _tombolNav; }
    IkonBulat *tombolPanduan() const { return _panduan; }
    TeksTema *judul() const { return _judul; }
    PilAkun *akun() const { return _akun; }
    QWidget *tempatPembaruan() const { return _tempatPembaruan; }
    QWidget *tempatChat() const { return _tempatChat; }

    static constexpr int kTinggi = 60;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPointer<ShellHost> _shell;
    std::function<void()> _bukaLaci;
    IkonBulat *_tombolNav = nullptr;
    TeksTema *_judul = nullptr;
    QWidget *_tempatPembaruan = nullptr;
    QWidget *_tempatChat = nullptr;
    IkonBulat *_panduan = nullptr;
    PilAkun *_akun = nullptr;
    KeadaanNav _k;
};

// ---------------------------------------------------------------------------------------------
// Drawer

// One row of the drawer: the page's icon (or a numbered square), its label and subtitle;
// selected rows have the soft accent background and a bold label.
class ItemLaci : public KontrolKlik {
    Q_OBJECT

public:
    struct Isi {
        QString ikon;
        QString judul;
        QString subjudul;
        std::optional<int> nomor;
        bool pilih = false;
        bool bahaya = false;
        std::optional<Hal> hal;
        QString nilai; // the action of a row that is not a page ("pengaturan", "profil", "keluar")
    };

    ItemLaci(Isi isi, std::function<void()> aksi, QWidget *parent = nullptr);
    const Isi &isi() const { return _isi; }
    void klik();

    QSize sizeHint() const override;

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override;

private:
    Isi _isi;
    std::function<void()> _aksi;
};

// The drawer of narrow windows, sliding in from the left over a barrier: the account header,
// "Beranda", the sections of the menu, then settings, profile and sign-out. Width: the window
// width × 0.86, kept within 260 to 340.
class LaciNav : public QWidget {
    Q_OBJECT

public:
    explicit LaciNav(ShellHost *shell, QWidget *parent = nullptr);

    void segarkan(const KeadaanNav &k);
    void buka();
    void tutup();
    bool terbuka() const { return _terbuka; }
    qreal nilai() const { return _t; }

    static int lebarUntuk(int lebarJendela);

    // The rows now built (pages and actions), in order, and the section headings.
    QList<ItemLaci *> item() const;
    ItemLaci *item(Hal hal) const;
    ItemLaci *item(const QString &nilai) const;
    QStringList judulBagian() const { return _judulBagian; }

    static constexpr int kDurasiMs = 260;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun(const KeadaanNav &k);
    void _tata();
    void _jalankan(const ItemLaci::Isi &isi);

    QPointer<ShellHost> _shell;
    QWidget *_panel = nullptr;
    QScrollArea *_gulir = nullptr;
    KeadaanNav _k;
    QStringList _judulBagian;
    bool _terbuka = false;
    qreal _t = 0;
    QVariantAnimation _anim;
};

} // namespace lotwise
