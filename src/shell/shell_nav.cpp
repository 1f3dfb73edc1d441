/*
 * Turns a session's permitted pages into menus and shows them as a rail, a tab strip inside a top
 * bar, a phone bar and a drawer. State flows in as a KeadaanNav through segarkan, and clicks flow
 * out as calls on ShellHost. The callbacks hold QPointers, since a click may arrive when the shell
 * or the widget is already gone. The rail keeps its buttons while its set of pages is unchanged,
 * whereas the drawer rebuilds its content on every refresh. Both narrow their lists through the
 * same nav functions, so page filtering belongs there and not in the widgets.
 */
#include "shell/shell_nav.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "settings.h"
#include "shell/shell_akun.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"

// The images of the program are a resource of the static UI library.
static void daftarkanGambarShell()
{
    // The macro declares an external function, so it must be expanded outside any namespace. That
    // is why this helper stands before lotwise opens.
    Q_INIT_RESOURCE(gambar);
}

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Menus

bool nav::halMaster(Hal hal)
{
    return grup::dari(hal) == GrupNav::master;
}

// Keeps the order of the account's menu and drops pages that are not registered. Master pages are
// judged together: they stay or go with the masterData hub, whether or not each one is registered
// itself.
QList<Hal> nav::menuPengguna(const UserSession &session)
{
    const QList<Hal> menu = InfoAkun::menu(session, InfoAkun::jabatanTersimpan(session));
    const bool adaHub = RegistriHal::ada(Hal::masterData);
    QList<Hal> hasil;
    for (Hal h : menu)
        if (halMaster(h) ? adaHub : RegistriHal::ada(h))
            hasil.append(h);
    return hasil;
}

QList<Hal> nav::halAdmin(const UserSession &session)
{
    return RegistriHal::saring(InfoAkun::halAdmin(session));
}

// Puts the hub where the first master page stood and drops the later ones. For example, beranda,
// master A, a sales page, master B becomes beranda, masterData, the sales page.
QList<Hal> nav::ringkasMaster(const QList<Hal> &halaman)
{
    QList<Hal> hasil;
    bool sudah = false;
    for (Hal h : halaman) {
        if (!halMaster(h)) {
            hasil.append(h);
        } else if (!sudah) {
            hasil.append(Hal::masterData);
            sudah = true;
        }
    }
    return hasil;
}

// Section number from 0 to 4, used by the rail to decide where a separator goes. Only a change
// between neighbours matters, so the menu's own order is left alone.
int nav::bagianRail(Hal hal)
{
    if (hal == Hal::beranda)
        return 0;
    const std::optional<GrupNav> g = grup::dari(hal);
    // Pages without a group share the middle section, 2, between sales (1) and reports (3).
    if (!g)
        return 2;
    switch (*g) {
    case GrupNav::penjualan:
        return 1;
    case GrupNav::laporan:
        return 3;
    case GrupNav::master:
        return 4;
    }
    return 2;
}

// Turns a flat menu into tabs, each holding either a page or a group. With beranda, two sales
// pages and one report, the result is beranda, the sales group, and the report as a plain tab.
QList<nav::EntriNav> nav::susun(const QList<Hal> &menu)
{
    // Counting needs a pass of its own, because the first page of a group must already know
    // whether others follow.
    QHash<int, int> jumlah;
    for (Hal h : menu)
        if (const std::optional<GrupNav> g = grup::dari(h))
            ++jumlah[int(*g)];
    QList<EntriNav> hasil;
    QList<GrupNav> sudah;
    for (Hal h : menu) {
        const std::optional<GrupNav> g = grup::dari(h);
        if (!g) {
            hasil.append({h, std::nullopt});
            continue;
        }
        // A group with a single page would be a dropdown of one item, so that page becomes a
        // direct tab. The master group is exempt: its tab leads to the hub and not to a list.
        if (*g != GrupNav::master && jumlah.value(int(*g)) < 2) {
            hasil.append({h, std::nullopt});
            continue;
        }
        // The group's tab takes the place of its first page, and later pages of the same group add
        // nothing.
        if (!sudah.contains(*g)) {
            sudah.append(*g);
            hasil.append({std::nullopt, *g});
        }
    }
    return hasil;
}

namespace {

QStringList kunci(const QList<Hal> &daftar)
{
    QStringList hasil;
    for (Hal h : daftar)
        hasil.append(hal::kunci(h));
    return hasil;
}

// A short hairline between the rail's sections.
class GarisPendek final : public QWidget {
public:
    explicit GarisPendek(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // As wide as the rail's 40 px column; the 1 px line at y = 4 leaves 4 px free above and
        // below.
        setFixedSize(40, 9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRectF(10, 4, 20, 1), Tok::aktif().garis);
    }
};

// The rail's scrolling menu: as tall as its buttons when there is room, no scroll bars, moved by
// the wheel and by dragging with any pointer (also when the drag starts on a button, which then
// does not take the click). Its height follows every new layout of its content: the buttons of
// a menu built while the rail is shown show a moment later, and only then count.
class GulirRail final : public QScrollArea {
public:
    explicit GulirRail(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        viewport()->installEventFilter(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    // Watches the content widget. Children are picked up through ChildAdded from then on, so this
    // must be called before any button is added, or drags that start on that button would not
    // scroll.
    void pantau(QWidget *isi) { isi->installEventFilter(this); }
    // Reports the full height of the content instead of the bounded hint of QScrollArea. The small
    // minimum below lets the layout shrink the area, and scrolling then covers the rest.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(40, 40); }
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    // Sees the events of the viewport, the content and the buttons before they do. Returning true
    // keeps an event from its target, which is how a drag withholds the move and the release from
    // a button.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            static_cast<QChildEvent *>(e)->child()->installEventFilter(this);
            break;
        // A changed content layout changes sizeHint, and the surrounding layout rereads it only
        // after updateGeometry.
        case QEvent::LayoutRequest:
            if (o == widget())
                updateGeometry();
            break;
        case QEvent::MouseButtonPress: {
            const auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                _tekan = true;
                _geser = false;
                // Global coordinates are needed: the buttons move under the pointer while
                // scrolling, so a position relative to one of them would shift with the scroll
                // itself.
                _awal = m->globalPosition().y();
                _nilaiAwal = verticalScrollBar()->value();
            }
            break;
        }
        case QEvent::MouseMove:
            if (_tekan) {
                const qreal dy = static_cast<QMouseEvent *>(e)->globalPosition().y() - _awal;
                // Up to 4 px still counts as a click. A menu that fits has a maximum of 0 and
                // never enters dragging, so its buttons keep their clicks however far the pointer
                // wanders.
                if (!_geser && std::abs(dy) > 4)
                    _geser = verticalScrollBar()->maximum() > 0;
                if (_geser) {
                    // The content follows the pointer: pressed at y = 300 with value 20 and moved
                    // to y = 270, dy is -30 and the value becomes 50. The scroll bar clamps values
                    // outside its range.
                    verticalScrollBar()->setValue(_nilaiAwal - qRound(dy));
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (_tekan) {
                _tekan = false;
                // Without a drag the release falls through to the button and completes the click.
                if (_geser) {
                    _geser = false;
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QScrollArea::eventFilter(o, e);
    }

private:
    bool _tekan = false;
    bool _geser = false;
    qreal _awal = 0;
    int _nilaiAwal = 0;
};

// The logo of the top bar: the program's mark in a white circle.
class LogoLotwise final : public QWidget {
public:
    explicit LogoLotwise(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(36, 36);
    }

    // Loaded once, at the first call, and then shared. The resource has to be registered before
    // QImage opens the path, so both steps sit in the same initialiser.
    static const QImage &gambar()
    {
        static const QImage g = [] {
            daftarkanGambarShell();
            return QImage(QStringLiteral(":/images/logo-marvane-icon.png"));
        }();
        return g;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(QPen(t.garis, 1));
        p.setBrush(Qt::white);
        // Half a pixel inwards keeps the 1 px outline inside the widget; on the bare rect its
        // outer half would be cut off.
        const QRectF bulat = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawEllipse(bulat);
        if (!gambar().isNull())
            p.drawImage(bulat.adjusted(3, 3, -3, -3), gambar());
    }
};

// Returns a transparent container and hands its layout out through tata, which may be null. The
// layout belongs to the returned widget, so callers keep the pointer only as long as that widget
// lives.
QWidget *kolom(QWidget *parent, QVBoxLayout **tata, int jarak = 4)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *t = new QVBoxLayout(w);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(jarak);
    if (tata)
        *tata = t;
    return w;
}

QWidget *baris(QWidget *parent, QHBoxLayout **tata, int jarak = 4)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *t = new QHBoxLayout(w);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(jarak);
    if (tata)
        *tata = t;
    return w;
}

// An empty place for a control that a later part of the program puts in.
QWidget *tempat(QWidget *parent, const QString &nama)
{
    auto *w = new QWidget(parent);
    w->setObjectName(nama);
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *t = new QHBoxLayout(w);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(0);
    // Layouts give a hidden widget no room, so an unused place leaves no gap. Whoever fills it
    // also has to show it.
    w->hide();
    return w;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rail

Rail::Rail(ShellHost *shell, QWidget *parent)
    : QWidget(parent)
    , _shell(shell)
{
    setObjectName(QStringLiteral("railShell"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(8, 2, 8, 12);
    tata->setSpacing(6);

    QVBoxLayout *tataTema = nullptr;
    QWidget *tema = kolom(this, &tataTema);
    // The click handlers capture this guard and not the raw pointer, so a click after the shell is
    // destroyed does nothing.
    QPointer<ShellHost> s(shell);
    _terang = new IkonBulat(
        QStringLiteral("light_mode_outlined"), QStringLiteral("Mode terang"),
        [s] {
            if (s && s->settings())
                s->settings()->setMode(ModeTema::Terang);
        },
        false, tema);
    _gelap = new IkonBulat(
        QStringLiteral("dark_mode_outlined"), QStringLiteral("Mode gelap"),
        [s] {
            if (s && s->settings())
                s->settings()->setMode(ModeTema::Gelap);
        },
        false, tema);
    tataTema->addWidget(_terang);
    tataTema->addWidget(_gelap);
    tata->addWidget(new Pil(tema, this), 0, Qt::AlignHCenter);

    auto *gulir = new GulirRail(this);
    _gulir = gulir;
    _gulir->setObjectName(QStringLiteral("rail"));
    // Also sets _tataMenu, the layout that _isiMenu fills later.
    _isiGulir = kolom(_gulir, &_tataMenu, 4);
    _tataMenu->setAlignment(Qt::AlignTop);
    // Done while the content has no buttons yet, so that all those added by _isiMenu are watched.
    gulir->pantau(_isiGulir);
    _gulir->setWidget(_isiGulir);
    // QScrollArea::setWidget switches the widget's background filling on, so this has to follow
    // it. Set earlier, it would be undone and the pill behind would be covered.
    _isiGulir->setAutoFillBackground(false);
    _gulir->setFixedWidth(40);
    tata->addWidget(new Pil(_gulir, this), 0, Qt::AlignHCenter);
    // Takes the spare height, which holds the tools at the bottom of the rail.
    tata->addStretch(1);

    _alat = kolom(this, &_tataAlat, 4);
    tata->addWidget(new Pil(_alat, this), 0, Qt::AlignHCenter);
}

// Searches menu and admin buttons alike, since both are kept in _tombol. Returns null for a page
// without a button; do not store the result across segarkan, which may replace the buttons.
IkonBulat *Rail::tombol(Hal hal) const
{
    for (const auto &[h, b] : _tombol)
        if (h == hal)
            return b;
    return nullptr;
}

// Works both for the first filling and for later refreshes. The theme buttons read the active
// theme and not the state passed in, so a change of theme needs a refresh to move their mark.
void Rail::segarkan(const KeadaanNav &k)
{
    const bool gelap = Tema::aktif().gelap();
    _terang->setAktif(!gelap);
    _gelap->setAktif(gelap);
    _isiMenu(k);
    _isiAlat(k);
}

// Owns the entries of _tombol that are not in hal::admin(), while _isiAlat owns those that are.
// Each rebuild removes only its own share, so the two columns can be rebuilt independently.
void Rail::_isiMenu(const KeadaanNav &k)
{
    const QList<Hal> menu = nav::ringkasMaster(nav::menuPengguna(k.session));
    const std::optional<Hal> kini = k.halaman;
    // The hub's button stands for the whole master group, so it lights up on any master page as
    // well.
    const auto aktif = [&](Hal h) {
        if (h == Hal::masterData)
            return kini && nav::halMaster(*kini);
        return kini == h;
    };
    QPointer<ShellHost> s(_shell);
    QPointer<Rail> hidup(this);
    // Returns a closure that captures by value, because the button keeps it long after this call.
    // The current page gets an empty action; penjualan is the exception, since its button starts
    // the sales input and stays usable on that page.
    const auto aksiUntuk = [s, hidup](Hal h, bool kiniHal) -> std::function<void()> {
        if (h == Hal::penjualan)
            return [s, hidup] {
                if (s)
                    s->inputPenjualan(hidup.data());
            };
        if (kiniHal)
            return {};
        return [s, hidup, h] {
            if (s)
                s->ke(hidup.data(), h);
        };
    };

    // Rebuilds only when the list of pages differs. On an ordinary page change the buttons stay,
    // and just their state and action are updated further down.
    if (menu != _menu) {
        _menu = menu;
        // The pointers leave _tombol before the widgets are scheduled for deletion, so tombol()
        // cannot hand out a button that is about to go.
        _tombol.removeIf([](const auto &p) { return !hal::admin().contains(p.first); });
        // takeAt gives up the layout item but not its widget, so each is released separately. The
        // widget goes through deleteLater because a refresh can be set off by the click of that
        // very button, whose code is then still running.
        while (QLayoutItem *item = _tataMenu->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        // -1 means no button yet, so no line stands above the first. Sections 0, 1, 1, 4 get a
        // line before the second and the fourth button.
        int bagianLalu = -1;
        for (Hal h : _menu) {
            const int bagian = nav::bagianRail(h);
            if (bagianLalu >= 0 && bagian != bagianLalu)
                _tataMenu->addWidget(new GarisPendek(_isiGulir), 0, Qt::AlignHCenter);
            bagianLalu = bagian;
            GayaIkonBulat g;
            if (h == Hal::penjualan)
                g.ukuranIkon = 22;
            const QString tip = h == Hal::penjualan ? QStringLiteral("Input Penjualan") : hal::label(h);
            auto *b = new IkonBulat(hal::ikon(h), tip, aksiUntuk(h, kini == h && h != Hal::penjualan), aktif(h),
                                    _isiGulir, g);
            b->setObjectName(QStringLiteral("rail.") + hal::kunci(h));
            _tataMenu->addWidget(b, 0, Qt::AlignHCenter);
            // Lets tombol() and the later state updates find the button.
            _tombol.append({h, b});
        }
        _gulir->updateGeometry();
        // New buttons received their state and action in the constructor, so the update loop is
        // needed only for kept ones.
        return;
    }
    for (const auto &[h, b] : _tombol) {
        if (hal::admin().contains(h))
            continue;
        b->setAktif(aktif(h));
        b->setAksi(aksiUntuk(h, kini == h && h != Hal::penjualan));
        // The active button is scrolled into view.
        if (aktif(h))
            _gulir->ensureWidgetVisible(b, 0, 8);
    }
}

// Fills the lower column: admin pages, the guide when one is registered, and sign-out last. Its
// admin buttons share _tombol with the menu but are told apart by hal::admin().
void Rail::_isiAlat(const KeadaanNav &k)
{
    const QList<Hal> admin = nav::halAdmin(k.session);
    const bool adaPanduan = static_cast<bool>(RegistriHal::panduan().mulai);
    QPointer<ShellHost> s(_shell);
    QPointer<Rail> hidup(this);
    // The reference to k is fine here because this lambda runs only during the call. The closure
    // it returns lives on in a button and therefore must not capture k.
    const auto aksiUntuk = [s, hidup, &k](Hal h) -> std::function<void()> {
        if (k.halaman == h)
            return {};
        return [s, hidup, h] {
            if (s)
                s->ke(hidup.data(), h);
        };
    };
    // Rebuilt only when its buttons change; otherwise only their states follow the page.
    const QString kunciBaru = kunci(admin).join(u',') + (adaPanduan ? QStringLiteral("+panduan") : QString());
    // With no admin pages and no guide the key is an empty string, which cannot be told from a
    // column that was never built. A non-null _keluar shows that the buttons exist.
    if (kunciBaru == _kunciAlat && _keluar) {
        for (const auto &[h, b] : _tombol) {
            if (!hal::admin().contains(h))
                continue;
            b->setAktif(k.halaman == h);
            b->setAksi(aksiUntuk(h));
        }
        return;
    }
    _kunciAlat = kunciBaru;
    _tombol.removeIf([](const auto &p) { return hal::admin().contains(p.first); });
    while (QLayoutItem *item = _tataAlat->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (Hal h : admin) {
        auto *b = new IkonBulat(hal::ikon(h), hal::label(h), aksiUntuk(h), k.halaman == h, _alat);
        b->setObjectName(QStringLiteral("rail.") + hal::kunci(h));
        _tataAlat->addWidget(b);
        _tombol.append({h, b});
    }
    // The old guide button was scheduled for deletion in the loop above, so the member must not
    // keep pointing to it when no new one is made.
    _panduan = nullptr;
    if (adaPanduan) {
        _panduan = new IkonBulat(
            QStringLiteral("help_outline_rounded"), QStringLiteral("Panduan halaman ini"),
            [s] {
                if (s)
                    s->panduan();
            },
            false, _alat);
        _panduan->setObjectName(QStringLiteral("rail.panduan"));
        _tataAlat->addWidget(_panduan);
    }
    _keluar = new IkonBulat(
        QStringLiteral("logout_rounded"), QStringLiteral("Keluar"),
        [s, hidup] {
            if (s)
                s->keluarAkun(hidup.data());
        },
        false, _alat);
    _keluar->setObjectName(QStringLiteral("rail.keluar"));
    _tataAlat->addWidget(_keluar);
}

// ---------------------------------------------------------------------------------------------
// NavAtas

namespace {

constexpr qreal kTinggiTab = 40;
constexpr qreal kPadNav = 4;
// Room left around the card, into which its shadow falls. With the padding and the tab the natural
// height is 3 + 5 + 2 * 4 + 40 = 56.
const QMarginsF kRuangNav(4, 3, 4, 5);

// susun sets one of the two optionals in each entry, so the order of the tests does not matter for
// its results. An entry with neither yields an empty text.
QString labelEntri(const nav::EntriNav &e)
{
    if (e.hal)
        return hal::label(*e.hal);
    return e.grup ? grup::label(*e.grup) : QString();
}

QString ikonEntri(const nav::EntriNav &e)
{
    if (e.hal)
        return hal::ikon(*e.hal);
    return e.grup ? grup::ikon(*e.grup) : QString();
}

} // namespace

NavAtas::NavAtas(std::function<void(Hal)> pilih, QWidget *parent)
    : QWidget(parent)
    , _saatPilih(std::move(pilih))
{
    setObjectName(QStringLiteral("nav"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, move events arrive only while a button is held, and hover marks and
    // tooltips would not work.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _timer.setSingleShot(true);
    // The choice did not turn into a page change in time, so it is dropped and the highlight is
    // measured again without it.
    connect(&_timer, &QTimer::timeout, this, [this] {
        if (_tertunda) {
            _tertunda.reset();
            _ukur();
            update();
        }
    });
    _animGeser.setDuration(kGeserMs);
    _animGeser.setEasingCurve(kurvaShell());
    // The animation runs on a plain 0 to 1 while the end rectangles are kept in members, so a new
    // target only needs those members changed before a restart.
    _animGeser.setStartValue(0.0);
    _animGeser.setEndValue(1.0);
    connect(&_animGeser, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const qreal t = v.toReal();
        // Position and size are interpolated together: from x = 100 to x = 200, t = 0.25 gives
        // 125. The easing curve is already contained in t.
        _sorot = QRectF(_sorotDari.x() + (_sorotKe.x() - _sorotDari.x()) * t,
                        _sorotDari.y() + (_sorotKe.y() - _sorotDari.y()) * t,
                        _sorotDari.width() + (_sorotKe.width() - _sorotDari.width()) * t,
                        _sorotDari.height() + (_sorotKe.height() - _sorotDari.height()) * t);
        update();
    });
    _animOpasitas.setDuration(300);
    _animOpasitas.setEasingCurve(kurvaShell());
    connect(&_animOpasitas, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _opasitas = v.toReal();
        update();
    });
}

NavAtas::~NavAtas()
{
    _timer.stop();
}

// Hands out a reference to one shared value, so assigning to it changes the delay of all tab
// strips from their next choice on.
int &NavAtas::tundaMs()
{
    static int tunda = kTundaMs;
    return tunda;
}

// Takes over menu, page and compact mode and then measures the highlight. _ukur reads the members,
// so they all have to be set before it runs.
void NavAtas::atur(const QList<Hal> &menu, std::optional<Hal> halaman, bool ringkas)
{
    // A new page settles any pending choice. A refresh with the same page keeps it, so the
    // highlight does not jump back while the chosen page is still on its way.
    if (halaman != _halaman) {
        _tertunda.reset();
        _timer.stop();
    }
    const bool ukuranBerubah = ringkas != _ringkas || menu != _menuHal;
    _halaman = halaman;
    _ringkas = ringkas;
    _menuHal = menu;
    _entri = nav::susun(menu);
    if (ukuranBerubah)
        updateGeometry();
    _ukur();
    update();
}

// Tells whether a tab opens a dropdown, and so also whether it gets an arrow and the width for
// one. The master tab goes straight to its hub. Any index outside the list gives false.
bool NavAtas::bukaMenu(int i) const
{
    if (i < 0 || i >= _entri.size() || !_entri[i].grup)
        return false;
    return *_entri[i].grup != GrupNav::master;
}

// Index of the tab to highlight, or -1 when no tab matches.
int NavAtas::indeksAktif() const
{
    const std::optional<Hal> sel = tampil();
    if (!sel)
        return -1;
    const std::optional<GrupNav> g = grup::dari(*sel);
    // The group's tab is tried first. A group reduced to one page by susun has no group tab, so
    // the search then falls through to the loop over page tabs.
    if (g)
        for (int i = 0; i < _entri.size(); ++i)
            if (_entri[i].grup == g)
                return i;
    for (int i = 0; i < _entri.size(); ++i)
        if (_entri[i].hal == sel)
            return i;
    return -1;
}

// Tab rectangles in unscaled coordinates, starting inside the outer room and the padding. Painting
// and hit testing both scale these afterwards.
QList<QRectF> NavAtas::_rectAlami() const
{
    QList<QRectF> hasil;
    // Measured in the active tab's weight of 600 for all tabs, so a tab keeps its width when it
    // gains or loses the highlight.
    const QFontMetricsF fm(Tema::aktif().fontPx(14, 600));
    qreal x = kRuangNav.left() + kPadNav;
    const qreal y = kRuangNav.top() + kPadNav;
    for (int i = 0; i < _entri.size(); ++i) {
        // In compact mode 44, or 58 with an arrow. With text, a label 61.3 wide and an arrow gives
        // 62 + 32 + 20 = 114. The paddings reappear in paintEvent and have to change with it.
        qreal w;
        if (_ringkas)
            w = 44 + (bukaMenu(i) ? 14 : 0);
        else
            w = std::ceil(fm.horizontalAdvance(labelEntri(_entri[i]))) + 32 + (bukaMenu(i) ? 20 : 0);
        hasil.append(QRectF(x, y, w, kTinggiTab));
        x += w;
    }
    return hasil;
}

QSizeF NavAtas::_ukuranAlami() const
{
    const QList<QRectF> r = _rectAlami();
    const qreal isi = r.isEmpty() ? 0 : r.back().right() - r.front().left();
    return {kRuangNav.left() + kRuangNav.right() + 2 * kPadNav + isi,
            kRuangNav.top() + kRuangNav.bottom() + 2 * kPadNav + kTinggiTab};
}

QSize NavAtas::sizeHint() const
{
    const QSizeF s = _ukuranAlami();
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

// Shrinks the strip to fit but never enlarges it. A natural 600 x 56 in a widget of 480 x 56 gives
// 0.8.
qreal NavAtas::skala() const
{
    const QSizeF s = _ukuranAlami();
    if (s.width() <= 0)
        return 1;
    return std::min<qreal>(1, std::min(width() / s.width(), height() / s.height()));
}

// Top left corner that centres the scaled strip. paintEvent and rectEntri use the same origin and
// scale, which keeps clicks in line with the picture.
QPointF NavAtas::_asal() const
{
    const QSizeF s = _ukuranAlami() * skala();
    return {(width() - s.width()) / 2, (height() - s.height()) / 2};
}

// Rectangle in widget coordinates, for hit testing, tooltips and the anchor of the dropdown. An
// invalid index yields an empty rectangle.
QRect NavAtas::rectEntri(int i) const
{
    const QList<QRectF> r = _rectAlami();
    if (i < 0 || i >= r.size())
        return {};
    const qreal s = skala();
    const QPointF o = _asal();
    return QRectF(o + r[i].topLeft() * s, r[i].size() * s).toAlignedRect();
}

// Rounding outwards can make neighbouring rectangles overlap by a pixel; the first match wins
// there. Returns -1 between and outside the tabs.
int NavAtas::_entriDi(const QPoint &p) const
{
    for (int i = 0; i < _entri.size(); ++i)
        if (rectEntri(i).contains(p))
            return i;
    return -1;
}

// Brings the highlight to the active tab, in unscaled coordinates. Opacity and position are
// separate animations: the highlight fades when a tab appears or disappears as the target, and
// slides when the target moves.
void NavAtas::_ukur()
{
    const int i = indeksAktif();
    const QList<QRectF> r = _rectAlami();
    const bool ada = i >= 0 && i < r.size();
    const qreal opasitasKe = ada ? 1.0 : 0.0;
    // The end value doubles as the memory of the last target, so a repeated call does not restart
    // a running fade. Adding 1 is needed because qFuzzyCompare is useless against 0, and the
    // validity test lets the very first call through.
    if (!qFuzzyCompare(_animOpasitas.endValue().toReal() + 1, opasitasKe + 1) || !_animOpasitas.endValue().isValid()) {
        _animOpasitas.stop();
        if (!_animasi) {
            _opasitas = opasitasKe;
        } else {
            _animOpasitas.setStartValue(_opasitas);
            _animOpasitas.setEndValue(opasitasKe);
            _animOpasitas.start();
        }
        // Also reached without an animation, where the new target would otherwise not be
        // remembered.
        _animOpasitas.setEndValue(opasitasKe);
    }
    // The rectangle stays as it is, so the highlight fades out in place.
    if (!ada)
        return;
    const QRectF ke = r[i];
    // Already there or on its way; restarting would make a running slide stutter on each refresh.
    if (_adaSorot && ke == _sorotKe)
        return;
    _sorotKe = ke;
    if (!_adaSorot || !_animasi) {
        _animGeser.stop();
        _sorot = ke;
        if (!_adaSorot) {
            _adaSorot = true;
            QPointer<NavAtas> hidup(this);
            // Movement is allowed only once control is back in the event loop. Measurements made
            // while the window is still being set up therefore place the highlight at once and do
            // not slide it.
            QTimer::singleShot(0, this, [hidup] {
                if (hidup)
                    hidup->_animasi = true;
            });
        }
        return;
    }
    // Starts from where the highlight is now, so a new choice in the middle of a slide continues
    // without a jump.
    _sorotDari = _sorot;
    _animGeser.stop();
    _animGeser.start();
}

// Moves the highlight at once and reports the choice afterwards. If atur brings no new page before
// the timer ends, the pending choice is dropped again.
void NavAtas::_pilih(Hal h)
{
    _tertunda = h;
    _timer.start(tundaMs());
    _ukur();
    update();
    // The local copy keeps the function alive even if the call destroys this widget. For the same
    // reason nothing may touch members after it.
    const std::function<void(Hal)> pilih = _saatPilih;
    if (pilih)
        pilih(h);
}

void NavAtas::klikEntri(int i)
{
    if (i < 0 || i >= _entri.size())
        return;
    // A copy, because choosing a page can lead to atur, which replaces _entri.
    const nav::EntriNav e = _entri[i];
    if (e.grup) {
        if (*e.grup == GrupNav::master) {
            // On another master page the tab still leads to the hub; only on the hub itself does
            // the click do nothing.
            if (tampil() != Hal::masterData)
                _pilih(Hal::masterData);
            return;
        }
        _bukaGrup(i);
        return;
    }
    if (e.hal && tampil() != e.hal)
        _pilih(*e.hal);
}

// Opens the dropdown of a group's pages. The caller must have checked that i is valid and that the
// entry holds a group, since both are used unchecked.
void NavAtas::_bukaGrup(int i)
{
    const GrupNav g = *_entri[i].grup;
    QList<EntriMenu> daftar;
    daftar.append(EntriMenu::judul(g == GrupNav::penjualan ? QStringLiteral("URUTAN KERJA PENJUALAN")
                                                           : grup::label(g).toUpper()));
    int nomor = 0;
    const std::optional<Hal> sel = tampil();
    for (Hal h : _menuHal) {
        if (grup::dari(h) != g)
            continue;
        EntriMenu e = EntriMenu::item(hal::kunci(h), hal::label(h));
        e.subjudul = hal::subjudul(h);
        e.kotak = true;
        // Sales pages are numbered by their order among the menu's sales pages, so a missing page
        // leaves no gap in the numbers. Other groups show icons.
        if (g == GrupNav::penjualan)
            e.nomor = ++nomor;
        else
            e.ikon = hal::ikon(h);
        e.pilih = sel == h;
        daftar.append(e);
    }
    QPointer<NavAtas> hidup(this);
    // Runs when an item is chosen, possibly well after this method returned. It therefore checks
    // that the strip still exists and compares with the page shown at that moment.
    std::function<void(const QString &)> saatPilih = [hidup](const QString &nilai) {
        const std::optional<Hal> h = hal::dariKunci(nilai);
        if (hidup && h && hidup->tampil() != h)
            hidup->_pilih(*h);
    };
    MenuPil::Opsi opsi;
    opsi.jarak = 10;
    opsi.lebarMin = 300;
    opsi.lebarMaks = 340;
    opsi.bagianJangkar = rectEntri(i);
    MenuPil *m = MenuPil::buka(this, daftar, std::move(saatPilih), opsi);
    if (m)
        m->setObjectName(QStringLiteral("menuGrup.") + grup::kunci(g));
}

void NavAtas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A repaint is enough: the highlight is held in unscaled coordinates, and the scale is worked
    // out anew from the current size.
    update();
}

void NavAtas::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        updateGeometry();
        // Another font changes the label widths, so the highlight's target has to be measured
        // again too.
        _ukur();
    }
    QWidget::changeEvent(e);
}

void NavAtas::mouseMoveEvent(QMouseEvent *e)
{
    const int i = _entriDi(e->position().toPoint());
    if (i != _hover) {
        _hover = i;
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Compact tabs show only icons, so the label is offered as a tooltip.
        if (_ringkas && i >= 0)
            QToolTip::showText(e->globalPosition().toPoint(), labelEntri(_entri[i]), this, rectEntri(i));
        update();
    }
    QWidget::mouseMoveEvent(e);
}

void NavAtas::leaveEvent(QEvent *e)
{
    _hover = -1;
    // Leaving also forgets the press, so a later release is not taken as a click.
    _tekan = -1;
    update();
    QWidget::leaveEvent(e);
}

void NavAtas::mousePressEvent(QMouseEvent *e)
{
    const int i = e->button() == Qt::LeftButton ? _entriDi(e->position().toPoint()) : -1;
    if (i < 0) {
        e->ignore(); // empty parts belong to the bar's drag area
        return;
    }
    _tekan = i;
    update();
    e->accept();
}

void NavAtas::mouseReleaseEvent(QMouseEvent *e)
{
    const int i = _entriDi(e->position().toPoint());
    const int ditekan = _tekan;
    _tekan = -1;
    update();
    if (ditekan < 0) {
        e->ignore();
        return;
    }
    e->accept();
    // A click counts only when press and release hit the same tab. It comes last, since the choice
    // may replace the entries or the widget.
    if (i == ditekan)
        klikEntri(i);
}

void NavAtas::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = skala();
    // From here on everything is drawn in unscaled coordinates, the same ones that _rectAlami and
    // _sorot use.
    p.translate(_asal());
    p.scale(s, s);
    const QSizeF alami = _ukuranAlami();
    const QRectF pil = QRectF(QPointF(0, 0), alami).marginsRemoved(kRuangNav);
    lukisKartu(p, pil, t, pil.height() / 2, t.permukaan, Bayangan::pil());

    if (_adaSorot && _opasitas > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, _opasitas));
        p.drawRoundedRect(_sorot, _sorot.height() / 2, _sorot.height() / 2);
    }

    const QList<QRectF> r = _rectAlami();
    const int aktif = indeksAktif();
    const QFont fAktif = Tema::aktif().fontPx(14, 600);
    const QFont fBiasa = Tema::aktif().fontPx(14, 500);
    for (int i = 0; i < _entri.size() && i < r.size(); ++i) {
        const QRectF tab = r[i];
        // How much of the highlight lies over this tab: the colour follows it as it slides.
        qreal tutup = 0;
        if (_adaSorot && tab.width() > 0) {
            const QRectF irisan = tab.intersected(_sorot);
            // Share of the tab's width under the highlight, weakened by its opacity: 40 of 100 px
            // at opacity 0.5 gives 0.2. The clamp guards against rounding.
            tutup = std::clamp<qreal>(irisan.width() / tab.width(), 0, 1) * _opasitas;
        }
        if ((i == _hover || i == _tekan) && i != aktif) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(t.teks, i == _tekan ? 0.10 : 0.06));
            p.drawRoundedRect(tab, tab.height() / 2, tab.height() / 2);
        }
        const QColor warna = campur(t.teks, t.latarHalaman, tutup);
        const bool panah = bukaMenu(i);
        if (_ringkas) {
            // 12 + 20 + 12 makes up the 44 of a compact tab; an arrow starts right at the icon's
            // edge and reaches into the extra 14.
            const QRectF kotakIkon(tab.left() + 12, tab.center().y() - 10, 20, 20);
            lukisIkonMaterial(p, kotakIkon, ikonEntri(_entri[i]), warna, 20);
            if (panah)
                lukisIkonMaterial(p, QRectF(kotakIkon.right(), tab.center().y() - 8, 16, 16),
                                  QStringLiteral("keyboard_arrow_down_rounded"),
                                  campur(t.teksSekunder, alfa(t.latarHalaman, 0.75), tutup), 16);
        } else {
            p.setFont(i == aktif ? fAktif : fBiasa);
            p.setPen(warna);
            // 16 px free on each side and 20 for the arrow, matching the widths in _rectAlami.
            // Both places must agree or labels get clipped.
            const QRectF kotakTeks(tab.left() + 16, tab.top(), tab.width() - 32 - (panah ? 20 : 0), tab.height());
            p.drawText(kotakTeks, Qt::AlignCenter | Qt::TextSingleLine, labelEntri(_entri[i]));
            if (panah)
                lukisIkonMaterial(p, QRectF(kotakTeks.right() + 2, tab.center().y() - 9, 18, 18),
                                  QStringLiteral("keyboard_arrow_down_rounded"),
                                  campur(t.teksSekunder, alfa(t.latarHalaman, 0.75), tutup), 18);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// BarAtas

BarAtas::BarAtas(ShellHost *shell, QWidget *parent)
    : WindowDragArea(nullptr, parent)
    , _shell(shell)
{
    setObjectName(QStringLiteral("barAtas"));
    setAttribute(Qt::WA_TranslucentBackground);
    QHBoxLayout *tata = nullptr;
    QWidget *isi = baris(this, &tata, 8);
    tata->setContentsMargins(kTepiKiri, 0, 0, 0);
    QPointer<ShellHost> s(shell);
    QPointer<BarAtas> hidup(this);

    _kembali = new IkonBulat(
        QStringLiteral("arrow_back_ios_new"), QStringLiteral("Kembali"),
        [hidup] {
            if (hidup && hidup->_k.kembali) {
                // Going back can lead to segarkan, which overwrites _k. The copy keeps the
                // function alive while it runs.
                const std::function<void()> kembali = hidup->_k.kembali;
                kembali();
            }
        },
        false, nullptr);
    _kembali->setObjectName(QStringLiteral("tombolKembali"));
    _pilKembali = new Pil(_kembali, isi);
    // Shown by segarkan only when the state carries a back action.
    _pilKembali->hide();
    tata->addWidget(_pilKembali, 0, Qt::AlignVCenter);

    QHBoxLayout *tataLogo = nullptr;
    QWidget *logo = baris(nullptr, &tataLogo, 0);
    tataLogo->addWidget(new LogoLotwise(logo));
    GayaTeksTema gJudul;
    gJudul.ukuran = 17;
    gJudul.bobot = 700;
    _judulLogo = new TeksTema(QStringLiteral("Lotwise"), gJudul, logo);
    _judulLogo->setObjectName(QStringLiteral("judulLogo"));
    _judulLogo->setContentsMargins(10, 0, 12, 0);
    tataLogo->addWidget(_judulLogo);
    GayaPil gLogo;
    gLogo.padding = QMargins(2, 2, 2, 2);
    tata->addWidget(new Pil(logo, isi, gLogo), 0, Qt::AlignVCenter);

    _nav = new NavAtas(
        [s, hidup](Hal h) {
            if (s)
                s->ke(hidup.data(), h);
        },
        isi);
    // The stretch gives the tabs all remaining width, and the strip centres itself in it or
    // shrinks when it is too small.
    tata->addWidget(_nav, 1, Qt::AlignVCenter);

    _tempatPembaruan = tempat(isi, QStringLiteral("tempatPembaruan"));
    tata->addWidget(_tempatPembaruan, 0, Qt::AlignVCenter);

    QHBoxLayout *tataAlat = nullptr;
    QWidget *alat = baris(nullptr, &tataAlat, 2);
    _tempatChat = tempat(alat, QStringLiteral("tempatChat"));
    tataAlat->addWidget(_tempatChat);
    _panduan = new IkonBulat(
        QStringLiteral("help_outline_rounded"), QStringLiteral("Panduan halaman ini"),
        [s] {
            if (s)
                s->panduan();
        },
        false, alat);
    _panduan->setObjectName(QStringLiteral("tombolPanduan"));
    _panduan->hide();
    tataAlat->addWidget(_panduan);
    _pengaturan = new IkonBulat(
        QStringLiteral("tune"), QStringLiteral("Pengaturan"),
        [s, hidup] {
            if (s)
                s->bukaPengaturan(hidup.data());
        },
        false, alat);
    _pengaturan->setObjectName(QStringLiteral("tombolPengaturan"));
    _pengaturan->hide();
    tataAlat->addWidget(_pengaturan);
    _profil = new IkonBulat(
        QStringLiteral("info_outline"), QStringLiteral("Profil & versi"),
        [s, hidup] {
            if (s)
                s->profil(hidup.data());
        },
        false, alat);
    _profil->setObjectName(QStringLiteral("tombolProfil"));
    tataAlat->addWidget(_profil);
    tata->addWidget(new Pil(alat, isi), 0, Qt::AlignVCenter);

    _akun = new PilAkun(shell, false, isi);
    tata->addWidget(_akun, 0, Qt::AlignVCenter);

    auto *jendela = new WindowButtons(&Tok::teksSekunder, 56, true, isi);
    tata->addWidget(jendela, 0, Qt::AlignTop);
    // The base class was constructed without content, so the finished row is handed over here.
    setIsi(isi);
}

void BarAtas::segarkan(const KeadaanNav &k)
{
    // Stored first: _ukurLebar reads session and page from it, also on later resizes when no new
    // state arrives.
    _k = k;
    _pilKembali->setVisible(static_cast<bool>(k.kembali));
    _panduan->setVisible(k.tombolPanduan);
    _pengaturan->setVisible(static_cast<bool>(RegistriHal::pengaturan()));
    _akun->segarkan();
    _ukurLebar();
}

// Picks the level of detail from the width and passes the state on to the tabs. With 1100 px after
// the left edge, the title goes and the account pill is compact but the tabs keep their text; at
// 950 px the tabs become icons too.
void BarAtas::_ukurLebar()
{
    const int w = width() - kTepiKiri;
    _atasSempit = w < 1180;
    _tabRingkas = w < 1000;
    _judulLogo->setVisible(!_atasSempit);
    _akun->setRingkas(_atasSempit);
    _nav->atur(nav::menuPengguna(_k.session), _k.halaman, _tabRingkas);
}

void BarAtas::resizeEvent(QResizeEvent *e)
{
    WindowDragArea::resizeEvent(e);
    _ukurLebar();
}

// ---------------------------------------------------------------------------------------------
// BarPonsel

BarPonsel::BarPonsel(ShellHost *shell, std::function<void()> bukaLaci, QWidget *parent)
    : QWidget(parent)
    , _shell(shell)
    , _bukaLaci(std::move(bukaLaci))
{
    setObjectName(QStringLiteral("barPonsel"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QHBoxLayout(this);
    tata->setContentsMargins(8, 6, 10, 7);
    tata->setSpacing(6);
    QPointer<ShellHost> s(shell);

    _tombolNav = new IkonBulat(QStringLiteral("menu_rounded"), QStringLiteral("Menu"), _bukaLaci, false, this);
    _tombolNav->setObjectName(QStringLiteral("nav"));
    tata->addWidget(_tombolNav);

    GayaTeksTema gJudul;
    gJudul.ukuran = 17;
    gJudul.bobot = 600;
    _judul = new TeksTema(QStringLiteral("Lotwise"), gJudul, this);
    _judul->setObjectName(QStringLiteral("judulPonsel"));
    // Ignoring the preferred width keeps a long page title from forcing the bar wider than the
    // window.
    _judul->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tata->addWidget(_judul, 1);

    // This name and several others also occur in the top bar, so a search by object name has to
    // start from the right bar.
    _tempatPembaruan = tempat(this, QStringLiteral("tempatPembaruan"));
    tata->addWidget(_tempatPembaruan);
    _tempatChat = tempat(this, QStringLiteral("tempatChat"));
    tata->addWidget(_tempatChat);
    _panduan = new IkonBulat(
        QStringLiteral("help_outline_rounded"), QStringLiteral("Panduan halaman ini"),
        [s] {
            if (s)
                s->panduan();
        },
        false, this);
    _panduan->setObjectName(QStringLiteral("tombolPanduan"));
    _panduan->hide();
    tata->addWidget(_panduan);
    _akun = new PilAkun(shell, true, this);
    tata->addWidget(_akun);
}

// One button serves as back or menu. Icon, tooltip and action are set in both branches, so nothing
// of the earlier role is left over.
void BarPonsel::segarkan(const KeadaanNav &k)
{
    _k = k;
    if (k.kembali) {
        _tombolNav->setIkon(QStringLiteral("arrow_back_rounded"));
        _tombolNav->setTooltip(QStringLiteral("Kembali"));
        const std::function<void()> kembali = k.kembali;
        _tombolNav->setAksi(kembali);
    } else {
        _tombolNav->setIkon(QStringLiteral("menu_rounded"));
        _tombolNav->setTooltip(QStringLiteral("Menu"));
        _tombolNav->setAksi(_bukaLaci);
    }
    _judul->setTeks(k.halaman ? hal::label(*k.halaman) : QStringLiteral("Lotwise"));
    _panduan->setVisible(k.tombolPanduan);
    _akun->segarkan();
}

void BarPonsel::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.fillRect(rect(), alfa(t.permukaan, 0.92));
    // A hairline along the bottom edge, over the slightly translucent background.
    p.fillRect(QRectF(0, height() - 1, width(), 1), t.garis);
}

// ---------------------------------------------------------------------------------------------
// Drawer

ItemLaci::ItemLaci(Isi isi, std::function<void()> aksi, QWidget *parent)
    : KontrolKlik(parent)
    , _isi(std::move(isi))
    , _aksi(std::move(aksi))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Reads the member, because the parameter has been moved from by now. The taller row makes
    // room for a second line of text.
    setFixedHeight(_isi.subjudul.isEmpty() ? 44 : 52);
    setObjectName(QStringLiteral("laci.") + (_isi.hal ? hal::kunci(*_isi.hal) : _isi.nilai));
}

QSize ItemLaci::sizeHint() const
{
    return {240, height()};
}

// Calls a copy, since the action can lead to a rebuild of the drawer and so to the end of this
// item.
void ItemLaci::klik()
{
    const std::function<void()> aksi = _aksi;
    if (aksi)
        aksi();
}

void ItemLaci::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(8, 1, -8, -1);
    p.setPen(Qt::NoPen);
    // Selection takes precedence, so a selected row does not change under the pointer.
    if (_isi.pilih) {
        p.setBrush(t.aksenLembut);
        p.drawRoundedRect(r, 12, 12);
    } else if (hover() || tekan()) {
        p.setBrush(tekan() ? t.isianKuat : t.isian);
        p.drawRoundedRect(r, 12, 12);
    }
    const QRectF depan(r.left() + 12, r.center().y() - 13, 26, 26);
    // Tests whether a number is present, not its value. A numbered row shows the number in place
    // of the icon.
    if (_isi.nomor) {
        p.setBrush(_isi.pilih ? t.aksen : t.isian);
        p.drawRoundedRect(depan, 8, 8);
        p.setFont(Tema::aktif().fontPx(12, 700));
        p.setPen(_isi.pilih ? t.diAtasAksen : t.teksSekunder);
        p.drawText(depan, Qt::AlignCenter, QString::number(*_isi.nomor));
    } else {
        const QColor warna = _isi.bahaya ? t.bahaya : _isi.pilih ? t.aksenTeks : t.teksSekunder;
        lukisIkonMaterial(p, depan, _isi.ikon, warna, 22);
    }
    const qreal x = depan.right() + 14;
    // At least 10 px, so eliding and drawing never get a negative width in a very narrow drawer.
    const qreal lebar = std::max<qreal>(10, r.right() - 10 - x);
    const QFont fJudul = Tema::aktif().fontPx(14, _isi.pilih ? 700 : 500);
    p.setFont(fJudul);
    p.setPen(_isi.bahaya ? t.bahaya : t.teks);
    const QFontMetricsF fm(fJudul);
    if (_isi.subjudul.isEmpty()) {
        p.drawText(QRectF(x, r.top(), lebar, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(_isi.judul, Qt::ElideRight, lebar));
        return;
    }
    // The title takes 6 to 26 px and the subtitle 26 to 44, inside the 50 px left of a 52 px row
    // after its 1 px insets.
    p.drawText(QRectF(x, r.top() + 6, lebar, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(_isi.judul, Qt::ElideRight, lebar));
    const QFont fSub = Tema::aktif().fontPx(12);
    p.setFont(fSub);
    p.setPen(t.teksRedup);
    p.drawText(QRectF(x, r.top() + 26, lebar, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(fSub).elidedText(_isi.subjudul, Qt::ElideRight, lebar));
}

namespace {

// The divider above the drawer's actions.
class PemisahLaci final : public QWidget {
public:
    explicit PemisahLaci(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(17);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRectF(18, 8, width() - 36, 1), Tok::aktif().garis);
    }
};

// The sheet that slides in, with a hairline along its right edge.
class PanelLaci final : public QWidget {
public:
    explicit PanelLaci(QWidget *parent)
        : QWidget(parent)
    {
        // Promises Qt that every pixel is painted, so nothing is cleared beforehand. paintEvent
        // must therefore keep filling the whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.fillRect(rect(), t.permukaan);
        p.fillRect(QRectF(width() - 1, 0, 1, height()), t.garis);
    }
};

} // namespace

// An overlay over its parent, made of a dimmed backdrop and a sliding panel. The content is
// missing until the first segarkan.
LaciNav::LaciNav(ShellHost *shell, QWidget *parent)
    : QWidget(parent)
    , _shell(shell)
{
    setObjectName(QStringLiteral("laciNav"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    _panel = new PanelLaci(this);
    auto *tata = new QVBoxLayout(_panel);
    tata->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(_panel);
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setWidgetResizable(true);
    _gulir->setAutoFillBackground(false);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir);
    _anim.setDuration(kDurasiMs);
    _anim.setEasingCurve(kurvaShell());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // _t runs from 0 (closed) to 1 (open) and drives both the panel's position and the
        // strength of the backdrop.
        _t = v.toReal();
        _tata();
        update();
    });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        // The same animation serves both directions; only after a closing run is the overlay
        // hidden.
        if (!_terbuka)
            hide();
    });
}

// 86 % of the window, kept between 260 and 340: 360 gives 310, 280 gives 260 and 500 gives 340.
int LaciNav::lebarUntuk(int lebarJendela)
{
    return std::clamp(qRound(lebarJendela * 0.86), 260, 340);
}

QList<ItemLaci *> LaciNav::item() const
{
    QList<ItemLaci *> hasil;
    if (QWidget *isi = _gulir->widget())
        for (ItemLaci *i : isi->findChildren<ItemLaci *>())
            hasil.append(i);
    return hasil;
}

ItemLaci *LaciNav::item(Hal h) const
{
    for (ItemLaci *i : item())
        if (i->isi().hal == h)
            return i;
    return nullptr;
}

// Finds an action row such as "profil". Rows with a page are passed over, as they are identified
// by the page.
ItemLaci *LaciNav::item(const QString &nilai) const
{
    for (ItemLaci *i : item())
        if (!i->isi().hal && i->isi().nilai == nilai)
            return i;
    return nullptr;
}

void LaciNav::segarkan(const KeadaanNav &k)
{
    _k = k;
    _bangun(k);
}

// Builds complete new content and swaps it in at the end, so the old rows stay in place until the
// new ones are ready.
void LaciNav::_bangun(const KeadaanNav &k)
{
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(isi);
    tata->setContentsMargins(0, 16, 0, 16);
    tata->setSpacing(2);

    // Header
    const QString jabatan = InfoAkun::jabatanTersimpan(k.session);
    QHBoxLayout *tataKepala = nullptr;
    QWidget *kepala = baris(isi, &tataKepala, 12);
    tataKepala->setContentsMargins(18, 4, 18, 12);
    tataKepala->addWidget(new Avatar(shell::inisial(k.session), 44, kepala));
    QVBoxLayout *tataNama = nullptr;
    QWidget *nama = kolom(kepala, &tataNama, 2);
    GayaTeksTema gNama;
    gNama.ukuran = 15;
    gNama.bobot = 700;
    auto *teksNama = new TeksTema(shell::namaTampil(k.session), gNama, nama);
    teksNama->setObjectName(QStringLiteral("laci.nama"));
    tataNama->addWidget(teksNama);
    GayaTeksTema gJab;
    gJab.ukuran = 12;
    gJab.warna = &Tok::teksSekunder;
    auto *teksJab = new TeksTema(shell::barisJabatan(k.session, jabatan), gJab, nama);
    teksJab->setObjectName(QStringLiteral("laci.jabatan"));
    tataNama->addWidget(teksJab);
    tataKepala->addWidget(nama, 1);
    tata->addWidget(kepala);

    QPointer<LaciNav> hidup(this);
    const auto tambah = [&](ItemLaci::Isi i) {
        // Copied before i is moved into the row, as the action needs the same data later.
        const ItemLaci::Isi salinan = i;
        std::function<void()> aksi = [hidup, salinan] {
            if (hidup)
                hidup->_jalankan(salinan);
        };
        tata->addWidget(new ItemLaci(std::move(i), std::move(aksi), isi));
    };
    const auto itemHal = [&](Hal h, std::optional<int> nomor) {
        ItemLaci::Isi i;
        i.hal = h;
        i.ikon = hal::ikon(h);
        i.judul = hal::label(h);
        i.subjudul = hal::subjudul(h);
        i.nomor = nomor;
        i.pilih = k.halaman == h;
        tambah(i);
    };
    _judulBagian.clear();
    // Adds a section heading and records its text in _judulBagian, which so lists the headings in
    // their order on screen.
    const auto judul = [&](const QString &teks) {
        GayaTeksTema g;
        g.ukuran = 11;
        g.bobot = 700;
        g.jarak = 0.8;
        g.warna = &Tok::teksRedup;
        auto *w = new TeksTema(teks, g, isi);
        w->setContentsMargins(22, 14, 22, 4);
        tata->addWidget(w);
        _judulBagian.append(teks);
    };

    // The home page comes from the registry and not from the menu. The sorting loop below leaves
    // it out, so it cannot appear twice.
    if (RegistriHal::ada(Hal::beranda))
        itemHal(Hal::beranda, std::nullopt);
    const QList<Hal> menu = nav::menuPengguna(k.session);
    QList<Hal> jual, proses, laporan;
    // Master pages are not listed one by one; any of them is enough for a single row leading to
    // the hub.
    bool adaMaster = false;
    for (Hal h : menu) {
        const std::optional<GrupNav> g = grup::dari(h);
        if (g == GrupNav::penjualan)
            jual.append(h);
        else if (g == GrupNav::laporan)
            laporan.append(h);
        else if (g == GrupNav::master)
            adaMaster = true;
        else if (h != Hal::beranda)
            proses.append(h);
    }
    if (!jual.isEmpty()) {
        judul(QStringLiteral("PENJUALAN · URUTAN KERJA"));
        // Numbered from 1 by position, like the dropdown of the tab strip.
        for (int i = 0; i < jual.size(); ++i)
            itemHal(jual[i], i + 1);
    }
    if (!proses.isEmpty()) {
        judul(QStringLiteral("PROSES UNIT"));
        for (Hal h : proses)
            itemHal(h, std::nullopt);
    }
    if (!laporan.isEmpty()) {
        judul(QStringLiteral("LAPORAN"));
        for (Hal h : laporan)
            itemHal(h, std::nullopt);
    }
    if (adaMaster && RegistriHal::ada(Hal::masterData)) {
        judul(QStringLiteral("MASTER DATA"));
        itemHal(Hal::masterData, std::nullopt);
    }
    const QList<Hal> admin = nav::halAdmin(k.session);
    if (!admin.isEmpty()) {
        judul(QStringLiteral("ADMIN"));
        for (Hal h : admin)
            itemHal(h, std::nullopt);
    }

    tata->addWidget(new PemisahLaci(isi));

    // Rows without a page. Their nilai is compared as text in _jalankan, so a new action needs a
    // branch there as well.
    const auto aksi = [&](const QString &nilai, const QString &ikon, const QString &label, bool bahaya) {
        ItemLaci::Isi i;
        i.nilai = nilai;
        i.ikon = ikon;
        i.judul = label;
        i.bahaya = bahaya;
        tambah(i);
    };
    if (RegistriHal::pengaturan())
        aksi(QStringLiteral("pengaturan"), QStringLiteral("tune"), QStringLiteral("Pengaturan tampilan"), false);
    aksi(QStringLiteral("profil"), QStringLiteral("info_outline"), QStringLiteral("Profil & versi"), false);
    aksi(QStringLiteral("keluar"), QStringLiteral("logout_rounded"), QStringLiteral("Keluar"), true);
    tata->addStretch(1);

    // Taking the old content out first prevents setWidget from deleting it at once. The refresh
    // may stem from a click on one of its rows, so it has to survive until control returns to the
    // event loop.
    QWidget *lama = _gulir->takeWidget();
    _gulir->setWidget(isi);
    // Must follow setWidget, which turns background filling on.
    isi->setAutoFillBackground(false);
    if (lama)
        lama->deleteLater();
}

void LaciNav::_jalankan(const ItemLaci::Isi &isi)
{
    // Closes first, whatever the row does. Choosing the page already shown therefore just closes
    // the drawer.
    tutup();
    // Calls pass the shell itself as the widget and not the drawer, which is on its way out.
    QPointer<ShellHost> s(_shell);
    if (!s)
        return;
    if (isi.hal) {
        if (*isi.hal == Hal::penjualan)
            s->inputPenjualan(s.data());
        else if (_k.halaman != isi.hal)
            s->ke(s.data(), *isi.hal);
        return;
    }
    if (isi.nilai == u"pengaturan")
        s->bukaPengaturan(s.data());
    else if (isi.nilai == u"profil")
        s->profil(s.data());
    else if (isi.nilai == u"keluar")
        s->keluarAkun(s.data());
}

void LaciNav::buka()
{
    if (_terbuka)
        return;
    _terbuka = true;
    // The overlay sits in no layout, so it takes its parent's size when it opens.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
    _anim.stop();
    // Starting from the current _t lets a drawer that is still closing turn round without a jump.
    _anim.setStartValue(_t);
    _anim.setEndValue(1.0);
    _anim.start();
}

// Closing twice is harmless: a running closing animation is left to finish, and an overlay still
// visible without one is hidden directly.
void LaciNav::tutup()
{
    if (!_terbuka) {
        if (_anim.state() != QAbstractAnimation::Running && isVisible())
            hide();
        return;
    }
    _terbuka = false;
    _anim.stop();
    // Nothing to animate when hidden; resetting _t makes the next opening start from the edge.
    if (!isVisible()) {
        _t = 0;
        return;
    }
    _anim.setStartValue(_t);
    _anim.setEndValue(0.0);
    _anim.start();
}

void LaciNav::_tata()
{
    const int w = lebarUntuk(width());
    // For a width of 310, x goes from -310 through -155 at the halfway point to 0.
    _panel->setGeometry(qRound(-w + w * _t), 0, w, height());
}

void LaciNav::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void LaciNav::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Tok::scrim(Tok::kScrim, _t));
}

void LaciNav::mousePressEvent(QMouseEvent *e)
{
    // Accepted in any case, so a click on the backdrop does not reach the page beneath.
    e->accept();
    if (!_panel->geometry().contains(e->position().toPoint()))
        tutup();
}

void LaciNav::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        tutup();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace lotwise
