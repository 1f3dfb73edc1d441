/*
 * Runs the home page: it reads the project list and the day's data, arranges the cards and menu
 * tiles, and opens the day's task sessions one after another. Changes are written to members of
 * HomeScreen and end in _jadwalkan, which gathers them into one later pass: _bangun when the
 * arrangement's key changed, then _perbarui. A chosen project leads through pilihProyek to
 * muatData, which replaces the shared request handles that cards and sessions read. Page
 * coroutines hold a QPointer and test it after a wait, as the page may be gone by then. Counters
 * such as _angkatanProyek drop answers overtaken by a newer load.
 */
#include "screens/home_screen.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "screens/alarm/kartu_pengingat.h"
#include "screens/alarm/panel_alarm.h"
#include "screens/alarm/penjaga_layar.h"
#include "screens/home_kartu.h"
#include "screens/kpr/proses_kpr_screen.h"
#include "screens/kpr/tindak_lanjut_kpr.h"
#include "screens/legal/legalitas_screen.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/ambil_gambar.h"
#include "services/beranda_data.h"
#include "services/galat.h"
#include "services/isi_beranda.h"
#include "services/kabar.h"
#include "services/kavera_api.h"
#include "services/langkah_tugas.h"
#include "services/laporan_tim.h"
#include "services/log_aktivitas.h"
#include "services/master_data.h"
#include "services/pengaturan_peran.h"
#include "services/penjaga_alarm.h"
#include "services/tindak_lanjut.h"
#include "settings.h"
#include "shell/shell.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"
#include "widgets/pemuat_tugas.h"
#include "widgets/snack.h"
#include "widgets/tata_daftar.h"

namespace lotwise {

namespace {

// The tile height is shared on purpose: TataUbin places tiles with it and UbinMenu reports it as
// its own height in the grid form, then hangs the "Buka" pill from the bottom edge. Changing it in
// only one of the two would cut off or stretch the tiles.
constexpr int kTinggiUbin = 178;
constexpr int kJarakUbin = 14;
// Room around the project pill for its shadow. sizeHint and heightForWidth add it, while painting
// and the menu's anchor take it off again, so the margins must be the same in all of them.
const QMargins kRuangPil(4, 3, 4, 5);
// The logo of the project picker: its height, and the widest a logo of long proportions gets.
constexpr qreal kTinggiLogoPil = 32;
constexpr qreal kLebarLogoPil = 120;
// The logos of the project menu.
constexpr qreal kTinggiLogoMenu = 30;
constexpr qreal kLebarLogoMenu = 110;

// ---- project logos, fetched once per address for the run

struct Logo {
    QImage gambar;
    // Set when a fetch ended without a usable picture. logoDari then returns before it could start
    // another one, so a failed address is not asked again during the run.
    bool gagal = false;
    bool memuat = false;
    // Callbacks waiting for the running fetch, each with its owner. Every logoDari call made
    // before the answer adds one, so the same owner may stand here several times.
    QList<QPair<QPointer<QObject>, std::function<void()>>> tunggu;
};

// The entries live in a hash that may move them when a new address is inserted. A reference or a
// returned picture pointer is therefore for immediate use and must not be kept across a co_await
// or another insertion.
QHash<QString, Logo> &cacheLogo()
{
    static QHash<QString, Logo> c;
    return c;
}

// The picture without the fully transparent rows and columns around what it shows, so that a
// logo drawn into a box fills it with its drawing rather than with empty margins.
QImage tanpaTepiBening(const QImage &gambar)
{
    if (gambar.isNull() || !gambar.hasAlphaChannel())
        return gambar;
    // The scan below reads each row as an array of QRgb, which holds only for a format with 32
    // bits a pixel and plain alpha; other formats are converted first.
    const QImage argb = gambar.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first visible pixel sets all four. If no pixel is
    // visible, kanan stays at -1, which is the test after the loops.
    int kiri = argb.width(), kanan = -1, atas = argb.height(), bawah = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *baris = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        // An alpha of 8 or less out of 255 counts as empty, so a nearly invisible fringe does not
        // keep the margin in the picture.
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(baris[x]) > 8) {
                kiri = std::min(kiri, x);
                kanan = std::max(kanan, x);
                atas = std::min(atas, y);
                bawah = std::max(bawah, y);
            }
    }
    if (kanan < 0)
        return gambar;
    // Both corner points belong to the rectangle: kiri 3 and kanan 10 give a width of 8, so the
    // outermost visible pixels are kept.
    return gambar.copy(QRect(QPoint(kiri, atas), QPoint(kanan, bawah)));
}

// The address is taken by value: the coroutine goes on after its caller has returned, and a
// reference could then point to a string that no longer exists.
QCoro::Task<void> ambilLogo(QString alamat)
{
    // Over http(s) only and bounded: the address comes from Kavera. Without it the fallback is drawn.
    QCoro::Task<std::optional<QByteArray>> t = ambilGambar(alamat, 20'000, kBatasLogoByte);
    const std::optional<QByteArray> isi = co_await std::move(t);
    // A failed download and bytes that are not a picture both end as a null image, and both mark
    // the entry as failed below.
    const QImage gambar = isi ? tanpaTepiBening(QImage::fromData(*isi)) : QImage();
    // The entry is looked up only now, after the wait, since logos of other addresses may have
    // been inserted meanwhile and moved it.
    Logo &l = cacheLogo()[alamat];
    l.memuat = false;
    l.gambar = gambar;
    l.gagal = gambar.isNull();
    // The waiting list is taken out of the entry before any callback runs, so a callback that
    // registers again adds to a fresh list and not to the one being walked. After a failure nobody
    // is called: the fallback is already on screen.
    const auto tunggu = std::exchange(l.tunggu, {});
    for (const auto &[pemilik, siap] : tunggu)
        if (pemilik && siap && !l.gagal)
            siap();
}

// The logo of `alamat` when it is ready; otherwise starts fetching it (once) and calls `siap`
// (while `pemilik` lives) when it arrives.
const QImage *logoDari(const QString &alamat, QObject *pemilik, std::function<void()> siap)
{
    if (alamat.isEmpty())
        return nullptr;
    Logo &l = cacheLogo()[alamat];
    if (!l.gambar.isNull())
        return &l.gambar;
    if (l.gagal)
        return nullptr;
    // The callback is queued before the fetch starts, so it is found even if the answer is there
    // at once.
    if (pemilik)
        l.tunggu.append({QPointer<QObject>(pemilik), std::move(siap)});
    if (!l.memuat) {
        // Set before the call, so that further paints during the fetch only queue their callback
        // and do not start a second request.
        l.memuat = true;
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its Task object. The result reaches the callers through the cache.
        ambilLogo(alamat);
    }
    return nullptr;
}

// The logo of `alamat` when it has arrived, without fetching it.
const QImage *logoSiap(const QString &alamat)
{
    // constFind leaves the cache as it is, where operator[] would add an entry for an unknown
    // address. That makes this the one to use for measuring, which must not cause requests.
    const auto it = cacheLogo().constFind(alamat);
    return it != cacheLogo().constEnd() && !it->gambar.isNull() ? &it->gambar : nullptr;
}

// The first letters of the first two non-empty words of the name as written; "…" without one.
QString inisialProyek(const std::optional<Proyek> &p)
{
    if (!p)
        return QStringLiteral("…");
    // Empty parts are skipped so that double spaces do not count as words: "Graha  Indah Permai"
    // gives "GI", a single word gives one letter.
    const QStringList kata = p->nama.split(u' ', Qt::SkipEmptyParts);
    QString hasil;
    for (int i = 0; i < kata.size() && i < 2; ++i)
        hasil += kata[i].left(1);
    return hasil.isEmpty() ? QStringLiteral("…") : hasil;
}

// Room between a logo picture and the edge of the light plate it stands on.
constexpr qreal kTepiPlat = 4;

// The width a project logo takes at the height `tinggi`: a picture keeps its proportions on its
// plate and is at most `lebarMaks` wide (the picture then standing lower); the fallback circle is
// as wide as it is high.
qreal lebarLogo(const QImage *gambar, qreal tinggi, qreal lebarMaks)
{
    if (!gambar || gambar->isNull() || gambar->height() <= 0)
        return tinggi;
    // At height 32 a picture of 300 x 100 takes (32 - 8) * 3 + 8 = 80. One of 600 x 100 would take
    // 152 and is held at 120, and a tall narrow one is raised to 32. The upper bound is never
    // below `tinggi`, which std::clamp needs to keep its bounds in order.
    const qreal lebar = (tinggi - 2 * kTepiPlat) * gambar->width() / gambar->height() + 2 * kTepiPlat;
    return std::clamp(lebar, tinggi, std::max(tinggi, lebarMaks));
}

// The project logo in `r` (from lebarLogo), or the fallback circle with the initials. A picture
// stands on a light plate: logos are drawn for paper and vanish on the dark surfaces.
void lukisLogo(QPainter &p, const QRectF &r, const std::optional<Proyek> &proyek, const QImage *gambar,
               qreal opasitas = 1)
{
    const Tok &t = Tok::aktif();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (gambar && !gambar->isNull() && opasitas > 0) {
        // The picture is fitted into the rectangle less the plate's edge and centred there. A 600
        // x 100 logo in a 120 x 32 box has 112 x 24 to stand in and is drawn about 112 x 18.7.
        const QRectF dalam = r.adjusted(kTepiPlat, kTepiPlat, -kTepiPlat, -kTepiPlat);
        const QSizeF s = QSizeF(gambar->size()).scaled(dalam.size(), Qt::KeepAspectRatio);
        const QRectF tujuan(dalam.center() - QPointF(s.width() / 2, s.height() / 2), s);
        p.setOpacity(opasitas);
        // Only the dark theme needs the plate. It follows the drawn picture and not `r`, so a flat
        // logo gets a flat plate.
        if (Tema::aktif().gelap()) {
            const QRectF plat = tujuan.adjusted(-kTepiPlat, -kTepiPlat, kTepiPlat, kTepiPlat);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Qt::white));
            p.drawRoundedRect(plat, 8, 8);
        }
        p.drawImage(tujuan, *gambar);
        p.setOpacity(1);
    }
    // The circle stands in for a missing picture, or fills the rest of a cross-fade: at opacity
    // 0.3 the picture is drawn at 0.3 and the circle at 0.7. It is as wide as `r` is high and
    // centred, so it stays round in a wide box.
    if (!gambar || gambar->isNull() || opasitas < 1) {
        const qreal d = r.height();
        const QRectF bulat(r.center().x() - d / 2, r.top(), d, d);
        p.setOpacity(gambar && !gambar->isNull() ? 1 - opasitas : 1);
        p.setPen(Qt::NoPen);
        p.setBrush(t.aksenLembut);
        p.drawEllipse(bulat);
        p.setFont(Tema::aktif().fontPx(d * 0.38, 700));
        p.setPen(t.aksenTeks);
        p.drawText(bulat, Qt::AlignCenter | Qt::TextSingleLine, inisialProyek(proyek));
    }
    p.restore();
}

// ---- tiles in rows (wide) or one column (narrow)

class TataUbin final : public TataDaftar {
public:
    explicit TataUbin(QWidget *parent)
        : TataDaftar(parent)
    {
    }

    void setBaris(bool baris)
    {
        _baris = baris;
        invalidate();
    }
    // Columns for an inner width: 3 above 760, else 2.
    static int kolom(int lebar) { return lebar > 760 ? 3 : 2; }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSize() const override { return {100, 0}; }

private:
    // Measuring and placing share this one pass: it returns the height used and touches the items
    // only with `terapkan`. Changes to the spacing then reach both, and the height promised stays
    // the height used.
    int _tata(const QRect &r, bool terapkan) const override
    {
        // Hidden items are left out before counting, so the remaining tiles close up and leave no
        // empty cell.
        QList<QLayoutItem *> tampil;
        for (QLayoutItem *i : _item)
            if (!i->isEmpty())
                tampil.append(i);
        if (tampil.isEmpty())
            return 0;
        if (_baris) {
            int y = r.top();
            for (QLayoutItem *i : tampil) {
                const int h = tinggi(i, r.width());
                if (terapkan)
                    i->setGeometry(QRect(r.left(), y, r.width(), h));
                y += h + 8;
            }
            // The loop adds a gap after each row, so the last one is taken off: rows of 64 and 80
            // give 64 + 8 + 80 = 152.
            return y - 8 - r.top();
        }
        const int k = kolom(r.width());
        const qreal lebar = (r.width() - (k - 1) * kJarakUbin) / qreal(k);
        int y = r.top();
        for (int n = 0; n < tampil.size(); ++n) {
            const int c = n % k;
            if (n > 0 && c == 0)
                y += kTinggiUbin + kJarakUbin;
            if (terapkan) {
                // Both edges are rounded, not the width, so rounding errors do not add up. At a
                // width of 800 the three columns are 257.33 wide and run 0-257, 271-529 and
                // 543-800, the last one ending exactly at the right edge.
                const int x0 = r.left() + qRound(c * (lebar + kJarakUbin));
                const int x1 = r.left() + qRound(c * (lebar + kJarakUbin) + lebar);
                tampil[n]->setGeometry(QRect(x0, y, x1 - x0, kTinggiUbin));
            }
        }
        // y is the top of the last row, so only its height is added: five tiles in three columns
        // make two rows, 178 + 14 + 178 = 370.
        return y + kTinggiUbin - r.top();
    }

    bool _baris = false;
};

// The page's arrangement: the header at the padding, then the cards in one column (narrow) or in
// two columns of three fifths and two fifths (wide). Cards are laid out by their visible edges:
// each card widget keeps room for its shadow around the card, and that room reaches into the
// padding and the gaps, so the cards line up with the header.
class TataBeranda final : public QLayout {
public:
    TataBeranda(QWidget *parent, QMargins padding, int jarakKepala, int jarakKartu, bool duaKolom)
        : QLayout(parent)
        , _padding(padding)
        , _jarakKepala(jarakKepala)
        , _jarakKartu(jarakKartu)
        , _duaKolom(duaKolom)
    {
        // The layout's own margins stay at zero because _tata applies _padding itself; margins set
        // here would not be taken into account there.
        setContentsMargins(0, 0, 0, 0);
    }
    ~TataBeranda() override
    {
        // QLayout leaves its items to the subclass, so they are deleted here. The widgets are not:
        // they belong to the parent widget.
        while (QLayoutItem *i = takeAt(0))
            delete i;
    }

    void setKepala(QWidget *w)
    {
        addChildWidget(w);
        _kepala = new QWidgetItem(w);
    }
    void tambahKartu(QWidget *w, bool kanan = false)
    {
        // addChildWidget gives the widget to the layout's parent widget, and the item made here
        // only refers to it. In the arrangement with one column `kanan` has no effect, so cards
        // follow in the order they were added.
        addChildWidget(w);
        (kanan && _duaKolom ? _kanan : _kiri).append(new QWidgetItem(w));
    }

    void addItem(QLayoutItem *item) override { _kiri.append(item); }
    int count() const override { return int(_semua().size()); }
    QLayoutItem *itemAt(int i) const override
    {
        const QList<QLayoutItem *> s = _semua();
        return i >= 0 && i < s.size() ? s[i] : nullptr;
    }
    QLayoutItem *takeAt(int i) override
    {
        // The index counts the header, then the left and the right cards, as _semua lists them.
        // The item is removed from whichever place holds it, the other removals finding nothing,
        // and from then on belongs to the caller.
        QLayoutItem *item = itemAt(i);
        if (!item)
            return nullptr;
        if (item == _kepala)
            _kepala = nullptr;
        _kiri.removeOne(item);
        _kanan.removeOne(item);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return _tata(QRect(0, 0, w, 0), false); }
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }
    QSize minimumSize() const override { return {200, 0}; }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        _tata(r, true);
    }

private:
    QList<QLayoutItem *> _semua() const
    {
        QList<QLayoutItem *> s;
        if (_kepala)
            s.append(_kepala);
        s += _kiri;
        s += _kanan;
        return s;
    }

    int _susun(const QList<QLayoutItem *> &daftar, int x, int lebar, int y, bool terapkan) const
    {
        // x, y and `lebar` describe the visible card, while the widget is larger by the shadow's
        // room. With 20 at the left and right, 10 above and 30 below, a card 300 wide gets a
        // widget of 340 placed 20 further left and 10 higher; if that is 240 high, y moves on by
        // 200.
        const QMargins ruang = Bayangan::kartu().jangkauan();
        int bawah = y;
        bool pertama = true;
        for (QLayoutItem *i : daftar) {
            if (i->isEmpty())
                continue;
            // The gap comes before each card but the first, so hidden cards leave no double gap
            // and nothing follows the last one.
            if (!pertama)
                y += _jarakKartu;
            pertama = false;
            const int w = lebar + ruang.left() + ruang.right();
            const int h = TataDaftar::tinggi(i, w);
            // Straight to the widget: QWidgetItem would keep it inside the layout's rectangle.
            if (terapkan && i->widget())
                i->widget()->setGeometry(QRect(x - ruang.left(), y - ruang.top(), w, h));
            y += std::max(0, h - ruang.top() - ruang.bottom());
            bawah = y;
        }
        return bawah;
    }

    int _tata(const QRect &r, bool terapkan) const
    {
        const int x = r.left() + _padding.left();
        // The floor keeps a very small or not yet sized window from giving zero or negative widths
        // to the height calculations.
        const int lebar = std::max(100, r.width() - _padding.left() - _padding.right());
        int y = r.top() + _padding.top();
        if (_kepala && !_kepala->isEmpty()) {
            const int h = TataDaftar::tinggi(_kepala, lebar);
            if (terapkan)
                _kepala->setGeometry(QRect(x, y, lebar, h));
            y += h + _jarakKepala;
        }
        int bawah;
        if (_duaKolom) {
            // An inner width of 1000 gives 980 * 3 / 5 = 588 at the left. The right column takes
            // what remains, 392, so that integer division loses no pixel between the columns and
            // the gap of 20.
            const int lebarKiri = (lebar - 20) * 3 / 5;
            const int lebarKanan = lebar - 20 - lebarKiri;
            // Both columns start at the same y and the longer one decides the page's height.
            bawah = std::max(_susun(_kiri, x, lebarKiri, y, terapkan),
                             _susun(_kanan, x + lebarKiri + 20, lebarKanan, y, terapkan));
        } else {
            bawah = _susun(_kiri, x, lebar, y, terapkan);
        }
        // The result is a height and not a position, hence the subtraction of the top; the upper
        // padding is already in it through y.
        return bawah + _padding.bottom() - r.top();
    }

    QMargins _padding;
    int _jarakKepala;
    int _jarakKartu;
    bool _duaKolom;
    QLayoutItem *_kepala = nullptr;
    QList<QLayoutItem *> _kiri;
    QList<QLayoutItem *> _kanan;
};

// The "/" key shown at the end of the wide search field.
class TombolGaring final : public QWidget {
public:
    explicit TombolGaring(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.garis, 1));
        p.setBrush(t.isian);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setFont(Tema::aktif().fontPx(12, 600));
        p.setPen(t.teksRedup);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("/"));
    }
};

// The follow-up notes loaded or refreshed; a failure counts as done (the store keeps what it has).
QCoro::Task<bool> muatTL(UserSession sesi)
{
    // Errors stop here because the result is shared through HasilBersama: those who wait, such as
    // segarkanTL and demo, learn only that loading is over and need no handler of their own.
    try {
        QCoro::Task<void> t = TindakLanjutStore::muat(std::move(sesi));
        co_await std::move(t);
    } catch (...) {
    }
    co_return true;
}

QCoro::Task<bool> segarkanTLAman(UserSession sesi)
{
    try {
        QCoro::Task<void> t = TindakLanjutStore::segarkan(std::move(sesi));
        co_await std::move(t);
    } catch (...) {
    }
    co_return true;
}

QString labelPeran(Peran p)
{
    return PengaturanPeranStore::aktif.value().untuk(p).label;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The main application

ShellHost *home_screen::aplikasiUtama(const UserSession &session, AppSettings *settings, QWidget *parent)
{
    // A home page in the registry is taken first; only without one is HomeScreen created and
    // wrapped for the shell.
    QWidget *beranda = RegistriHal::buat(KonteksHal{session, Hal::beranda, std::nullopt});
    if (!beranda)
        beranda = new KontenShell(Hal::beranda, new HomeScreen(session));
    auto *shell = new ShellHost(session, beranda, parent, settings);
    // The alarm guard around the shell: it lives exactly as long as the shell.
    penjaga_layar::pasang(shell, session, [] { return ShellHost::diLuarBeranda(); });
    return shell;
}

// ---------------------------------------------------------------------------------------------
// UbinMenu

UbinMenu::UbinMenu(MenuBeranda menu, bool baris, QWidget *parent)
    : KontrolKlik(parent)
    , _menu(std::move(menu))
    , _baris(baris)
    , _nilai(this, 300, _menu.sorot ? 1 : 0)
{
    // The object name comes from the title, so titles have to differ for a tile to be found by its
    // name.
    setObjectName(QStringLiteral("menu.") + _menu.judul);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only the row form depends on its width, as its caption may wrap to a second line; the grid
    // form has a fixed height.
    sp.setHeightForWidth(_baris);
    setSizePolicy(sp);
}

void UbinMenu::klik()
{
    // The copy keeps the function alive while it runs, even if it leads to this tile, and _menu
    // with it, being destroyed.
    const std::function<void()> aksi = _menu.aksi;
    if (aksi)
        aksi();
}

QSize UbinMenu::sizeHint() const
{
    if (!_baris)
        return {240, kTinggiUbin};
    return {320, heightForWidth(320)};
}

int UbinMenu::heightForWidth(int w) const
{
    if (!_baris)
        return kTinggiUbin;
    // The text gets what is left beside the left margin, the icon box, its gap, the gap before the
    // arrow, the arrow and the right margin: 320 wide leaves 320 - 108 = 212. paintEvent lays out
    // the same parts, so a change belongs in both places.
    const qreal lebar = std::max(40, w - 12 - 40 - 12 - 12 - 20 - 12);
    qreal h = 20 + 2 + tinggiTeksBungkus(_menu.keterangan, Tema::aktif().fontPx(13), lebar, 2);
    if (!_menu.lencana.isEmpty())
        h += 4 + 16;
    // A caption 16 high without a badge gives 20 + 2 + 16 = 38, with 24 of padding 62, raised to
    // 64. With a badge the same tile needs 58 + 24 = 82.
    return std::max(64, int(std::ceil(h)) + 24);
}

void UbinMenu::_animasikan()
{
    // A highlighted tile rests at 1 and hovering changes nothing on it; the others move between 0
    // and 1.
    const qreal ke = (hover() || _menu.sorot) ? 1.0 : 0.0;
    _nilai.ke(ke);
}

void UbinMenu::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // This one value carries the whole emphasis: border, fill, pill, arrow. The clamp keeps it a
    // valid share for the colour mixes and the opacity.
    const qreal v = std::clamp<qreal>(_nilai.nilai(), 0, 1);
    // The inset is half the border's width of 1.2, so the stroke stays inside the widget and is
    // not cut at its edges.
    const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    const qreal radius = _baris ? 16 : 18;
    p.setPen(v > 0 ? QPen(alfa(t.aksen, 0.35 * v), 1.2) : Qt::NoPen);
    p.setBrush(campur(t.isian, t.aksenLembut, v));
    p.drawRoundedRect(r, radius, radius);
    if (tekan()) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, 0.05));
        p.drawRoundedRect(r, radius, radius);
    }

    const QFont fJudul = Tema::aktif().fontPx(_baris ? 15 : 16, 700);
    const QFont fKet = Tema::aktif().fontPx(13);
    const QFont fLencana = Tema::aktif().fontPx(12, 600);
    if (_baris) {
        const QRectF kotak(r.left() + 12, r.center().y() - 20, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(t.permukaan);
        p.drawRoundedRect(kotak, 12, 12);
        lukisIkonMaterial(p, kotak, _menu.ikon, t.aksenTeks, 20);
        const qreal x = kotak.right() + 12;
        const qreal lebar = std::max<qreal>(20, r.right() - 12 - 20 - 12 - x);
        // The height of the text block is found first, so that title, caption and badge are
        // centred in the row as one group.
        qreal isiH =
            20 + 2 + tinggiTeksBungkus(_menu.keterangan, fKet, lebar, 2) + (_menu.lencana.isEmpty() ? 0 : 4 + 16);
        qreal y = r.center().y() - isiH / 2;
        p.setFont(fJudul);
        p.setPen(t.teks);
        p.drawText(QRectF(x, y, lebar, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(fJudul).elidedText(_menu.judul, Qt::ElideRight, lebar));
        y += 22;
        // The height actually drawn is added, so the badge follows directly under a caption of one
        // line as well as of two.
        y += lukisTeksBungkus(p, QRectF(x, y, lebar, 40), _menu.keterangan, fKet, t.teksSekunder, 2);
        if (!_menu.lencana.isEmpty()) {
            p.setFont(fLencana);
            p.setPen(t.aksenTeks);
            p.drawText(QRectF(x, y + 4, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       _menu.lencana);
        }
        lukisIkonMaterial(p, QRectF(r.right() - 12 - 20, r.center().y() - 10, 20, 20),
                          QStringLiteral("chevron_right_rounded"), campur(t.teksRedup, t.aksenTeks, v), 20);
        return;
    }

    const qreal pad = 16;
    const QRectF kotak(r.left() + pad, r.top() + pad, 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(t.permukaan);
    p.drawRoundedRect(kotak, 11, 11);
    lukisIkonMaterial(p, kotak, _menu.ikon, t.aksenTeks, 20);
    const qreal lebar = r.width() - 2 * pad;
    qreal y = kotak.bottom() + 14;
    p.setFont(fJudul);
    p.setPen(t.teks);
    p.drawText(QRectF(r.left() + pad, y, lebar, 22), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(fJudul).elidedText(_menu.judul, Qt::ElideRight, lebar));
    y += 22 + 4;
    lukisTeksBungkus(p, QRectF(r.left() + pad, y, lebar, 40), _menu.keterangan, fKet, t.teksSekunder, 2);

    // "Buka", with an arrow while emphasised.
    const QFont fBuka = Tema::aktif().fontPx(13, 600);
    const qreal wBuka = QFontMetricsF(fBuka).horizontalAdvance(QStringLiteral("Buka"));
    // Room for the arrow grows with the emphasis. The pill is fixed at its right end and widens to
    // the left: with a word 32 wide it goes from 60 to 78.
    const qreal wPanah = 18 * v;
    const QRectF pil(r.right() - pad - (wBuka + 28 + wPanah), r.bottom() - pad - 30, wBuka + 28 + wPanah, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(campur(t.teks, t.aksen, v));
    p.drawRoundedRect(pil, 15, 15);
    const QColor warnaBuka = campur(t.latarHalaman, t.diAtasAksen, v);
    p.setFont(fBuka);
    p.setPen(warnaBuka);
    p.drawText(QRectF(pil.left() + 14, pil.top(), wBuka + 2, pil.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Buka"));
    if (v > 0.01) {
        p.setOpacity(v);
        lukisIkonMaterial(p, QRectF(pil.left() + 14 + wBuka + 2, pil.center().y() - 8, 16, 16),
                          QStringLiteral("arrow_forward_rounded"), warnaBuka, 16);
        p.setOpacity(1);
    }
    if (!_menu.lencana.isEmpty()) {
        p.setFont(fLencana);
        p.setPen(t.teksSekunder);
        // The badge gets the space from the left padding to 8 before the pill. It is measured
        // after the pill because that space shrinks by up to 18 while the pill widens.
        const qreal wL = pil.left() - 8 - (r.left() + pad);
        p.drawText(QRectF(r.left() + pad, pil.top(), wL, pil.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(fLencana).elidedText(_menu.lencana, Qt::ElideRight, wL));
    }
}

// ---------------------------------------------------------------------------------------------
// PemilihProyek

PemilihProyek::PemilihProyek(std::function<void(const Proyek &)> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _pilih(std::move(pilih))
{
    setObjectName(QStringLiteral("pemilihProyek"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _teks = QStringLiteral("Memuat…");
}

void PemilihProyek::atur(const std::optional<QList<Proyek>> &daftar, bool gagal, const std::optional<Proyek> &pilihan)
{
    _daftar = daftar;
    _pilihan = pilihan;
    // The logos are fetched with the list, so that the menu knows their widths when it opens.
    if (_daftar) {
        QPointer<PemilihProyek> hidup(this);
        for (const Proyek &p : std::as_const(*_daftar))
            logoDari(p.logo, this, [hidup] {
                if (hidup) {
                    hidup->updateGeometry();
                    hidup->update();
                }
            });
    }
    // The order of the cases matters: a failed load also has no list, so it has to be tested
    // before "Memuat…". With a list but no choice yet the text is empty.
    QString teks;
    if (gagal)
        teks = QStringLiteral("Proyek tidak dapat dimuat");
    else if (!daftar)
        teks = QStringLiteral("Memuat…");
    else if (daftar->isEmpty())
        teks = QStringLiteral("Belum ada akses proyek");
    else
        teks = pilihan ? judulKapital(pilihan->nama) : QString();
    // adaPanah reads _daftar, so the tooltip and the cursor are set only after the new list was
    // stored above.
    setToolTip(adaPanah() ? QStringLiteral("Ganti proyek") : QString());
    setCursor(adaPanah() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The text fades over only when it changed, so repeated calls with the same state do not
    // restart the animation. While hidden, the new text is put at full strength at once and the
    // old one does not appear later.
    if (teks != _teks) {
        _teksLama = _teks;
        _teks = teks;
        if (isVisible()) {
            _ganti.setel(0);
            _ganti.ke(1);
        } else {
            _ganti.setel(1);
        }
        updateGeometry();
    }
    update();
}

void PemilihProyek::setIsiLebar(bool isiLebar)
{
    _isiLebar = isiLebar;
    // Filling the width goes together with a height that depends on it, because only then may the
    // name wrap to a second line.
    QSizePolicy sp(isiLebar ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    sp.setHeightForWidth(isiLebar);
    setSizePolicy(sp);
    updateGeometry();
}

bool PemilihProyek::adaPanah() const
{
    return _daftar && _daftar->size() > 1;
}

QSize PemilihProyek::sizeHint() const
{
    const QFontMetricsF fm(Tema::aktif().fontPx(14, 600));
    // The text is counted as at least 60 and at most 280 wide. With a text of 100, the fallback
    // circle and an arrow the width is 4 + 8 + 32 + 10 + 100 + 24 + 16 + 4 = 198, and the height
    // is 3 + 44 + 5 = 52.
    const qreal teks = std::min<qreal>(280, std::max(fm.horizontalAdvance(_teks), 60.0));
    const int w = kRuangPil.left() + 8 + int(std::ceil(_lebarLogo())) + 10 + int(std::ceil(teks)) +
                  (adaPanah() ? 24 : 0) + 16 + kRuangPil.right();
    return {w, kRuangPil.top() + 44 + kRuangPil.bottom()};
}

qreal PemilihProyek::_lebarLogo() const
{
    // Measuring uses logoSiap, so a layout pass starts no request. Until the picture is there the
    // width of the circle counts; its arrival calls updateGeometry.
    return lebarLogo(_pilihan ? logoSiap(_pilihan->logo) : nullptr, kTinggiLogoPil, kLebarLogoPil);
}

QRectF PemilihProyek::kotakLogo() const
{
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(kRuangPil));
    return {r.left() + 8, r.center().y() - kTinggiLogoPil / 2, _lebarLogo(), kTinggiLogoPil};
}

qreal PemilihProyek::xTeks() const
{
    return kotakLogo().right() + 10;
}

int PemilihProyek::heightForWidth(int w) const
{
    if (!_isiLebar)
        return sizeHint().height();
    const qreal lebar = w - kRuangPil.left() - kRuangPil.right() - 8 - _lebarLogo() - 10 - (adaPanah() ? 24 : 0) - 16;
    // One line fits the normal 44. Two lines of together 36 need 36 + 16 = 52, and with the
    // shadow's room the widget becomes 60 high.
    const qreal teks = tinggiTeksBungkus(_teks, Tema::aktif().fontPx(14, 600), std::max<qreal>(40, lebar), 2);
    return kRuangPil.top() + std::max(44, int(std::ceil(teks)) + 16) + kRuangPil.bottom();
}

void PemilihProyek::bukaMenu()
{
    if (!adaPanah())
        return;
    QList<EntriMenu> entri;
    QPointer<PemilihProyek> hidup(this);
    // One column for the logos, as wide as the widest, so that the names start together.
    qreal lebarDepan = kTinggiLogoMenu;
    for (const Proyek &p : std::as_const(*_daftar))
        lebarDepan = std::max(lebarDepan, lebarLogo(logoSiap(p.logo), kTinggiLogoMenu, kLebarLogoMenu));
    for (const Proyek &p : *_daftar) {
        EntriMenu e = EntriMenu::item(p.id, judulKapital(p.nama));
        e.tinggi = 52;
        e.pilih = _pilihan && _pilihan->id == p.id;
        e.lebarDepan = lebarDepan;
        // The painter keeps its own copy of the project, since _daftar may be replaced while the
        // menu is still open.
        const Proyek salinan = p;
        e.lukisDepan = [salinan, hidup](QPainter &painter, const QRectF &r) {
            const QImage *gambar = logoDari(salinan.logo, hidup.data(), [hidup] {
                if (hidup)
                    hidup->update();
            });
            // The logo is centred in the common column. It is measured afresh at each paint, as a
            // picture may arrive while the menu is open, and held to the column's width, which was
            // fixed at opening.
            const qreal w = std::min(r.width(), lebarLogo(gambar, kTinggiLogoMenu, kLebarLogoMenu));
            const QRectF kotak(r.left() + (r.width() - w) / 2, r.center().y() - kTinggiLogoMenu / 2, w,
                               kTinggiLogoMenu);
            lukisLogo(painter, kotak, salinan, gambar);
        };
        entri.append(e);
    }
    // The menu returns only an id, and it is looked up in the list as it is now. If a reload has
    // removed that project meanwhile, nothing is chosen.
    std::function<void(const QString &)> saatPilih = [hidup](const QString &id) {
        if (!hidup || !hidup->_daftar)
            return;
        for (const Proyek &p : *hidup->_daftar)
            if (p.id == id) {
                // The callback is copied before the call, like a tile's action. `p` refers into
                // _daftar and stays valid meanwhile: pilihProyek only schedules the pass that
                // calls atur and replaces the list.
                const std::function<void(const Proyek &)> pilih = hidup->_pilih;
                if (pilih)
                    pilih(p);
                return;
            }
    };
    MenuPil::Opsi opsi;
    opsi.jarak = 8;
    // The menu is at least as wide as the visible pill and never under 260. The upper limit
    // follows: a pill of 300 allows 300 to 400, one of 500 gives exactly 500.
    opsi.lebarMin = std::max(260, width() - kRuangPil.left() - kRuangPil.right());
    opsi.lebarMaks = std::max(opsi.lebarMin, 400);
    // The menu hangs from the visible pill, not from the widget's edge, which lies further out by
    // the shadow's room.
    opsi.bagianJangkar = rect().marginsRemoved(kRuangPil);
    if (MenuPil *m = MenuPil::buka(this, entri, std::move(saatPilih), opsi))
        m->setObjectName(QStringLiteral("menuProyek"));
}

void PemilihProyek::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(kRuangPil));
    // The radius is half the height up to 22, so the normal pill of 44 has round ends and a taller
    // one with two lines keeps the same corners.
    lukisKartu(p, r, t, std::min<qreal>(r.height() / 2, 22), t.permukaan, Bayangan::pil());
    if (adaPanah() && (hover() || tekan())) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, tekan() ? 0.08 : 0.045));
        p.drawRoundedRect(r, std::min<qreal>(r.height() / 2, 22), std::min<qreal>(r.height() / 2, 22));
    }
    QPointer<PemilihProyek> hidup(this);
    // If the logo is not there yet this starts or joins its fetch and the circle is drawn. Its
    // arrival asks for a new layout too, because a picture may be wider than the circle.
    const QImage *gambar = _pilihan ? logoDari(_pilihan->logo, this,
                                               [hidup] {
                                                   if (hidup) {
                                                       hidup->updateGeometry();
                                                       hidup->update();
                                                   }
                                               })
                                    : nullptr;
    lukisLogo(p, kotakLogo(), _pilihan, gambar);

    const qreal x = xTeks();
    const qreal kanan = r.right() - 16 - (adaPanah() ? 24 : 0);
    const qreal lebar = std::max<qreal>(20, kanan - x);
    const QFont f = Tema::aktif().fontPx(14, 600);
    const int barisMaks = _isiLebar ? 2 : 1;
    const auto lukisTeks = [&](const QString &teks, qreal opasitas) {
        if (opasitas <= 0 || teks.isEmpty())
            return;
        p.setOpacity(opasitas);
        const qreal h = tinggiTeksBungkus(teks, f, lebar, barisMaks);
        lukisTeksBungkus(p, QRectF(x, r.center().y() - h / 2, lebar, h), teks, f, t.teks, barisMaks);
        p.setOpacity(1);
    };
    // The old text fades out as the new one comes in: at 0.25 they are drawn with 0.75 and 0.25.
    // At the end the old one has no opacity left and is skipped.
    lukisTeks(_teksLama, 1 - _ganti.nilai());
    lukisTeks(_teks, _ganti.nilai());
    if (adaPanah())
        lukisIkonMaterial(p, QRectF(r.right() - 14 - 20, r.center().y() - 10, 20, 20),
                          QStringLiteral("keyboard_arrow_down_rounded"), t.teksSekunder, 20);
}

// ---------------------------------------------------------------------------------------------
// HomeScreen

HomeScreen::HomeScreen(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_shared<MasterData>(_api))
{
    setObjectName(QStringLiteral("homeScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(this);
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir);

    QPointer<HomeScreen> hidup(this);

    // The views that stay through every rebuild of the arrangement.
    _pemilih = new PemilihProyek(
        [hidup](const Proyek &p) {
            if (hidup)
                hidup->pilihProyek(p, true);
        },
        this);
    // The lasting views start hidden under the page itself; _bangun later puts them into the
    // current arrangement and shows them.
    _pemilih->hide();

    GayaPil gCari;
    gCari.padding = QMargins(12, 2, 8, 2);
    auto *isiCari = new QWidget;
    isiCari->setAttribute(Qt::WA_TranslucentBackground);
    auto *tataCari = new QHBoxLayout(isiCari);
    tataCari->setContentsMargins(0, 0, 0, 0);
    tataCari->setSpacing(8);
    tataCari->addWidget(new IkonLabel(QStringLiteral("search"), 20, &Tok::teksRedup, isiCari));
    _cari = new QLineEdit(isiCari);
    _cari->setObjectName(QStringLiteral("cariMenu"));
    _cari->setFrame(false);
    _cari->setPlaceholderText(QStringLiteral("Cari menu…"));
    _cari->setMinimumHeight(40);
    QPalette pal = _cari->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    _cari->setPalette(pal);
    tataCari->addWidget(_cari, 1);
    auto *garing = new TombolGaring(isiCari);
    garing->setObjectName(QStringLiteral("tombolGaring"));
    tataCari->addWidget(garing);
    _wadahCari = new Pil(isiCari, this, gCari);
    _wadahCari->setObjectName(QStringLiteral("kolomCari"));
    _wadahCari->hide();
    // Typing only schedules a pass. Fast keystrokes fall together, and the tiles are replaced only
    // if the filtered list really differs.
    connect(_cari, &QLineEdit::textChanged, this, [this] { _jadwalkan(); });

    auto *kartu = new Kartu(this, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    kartu->setObjectName(QStringLiteral("beranda.menu"));
    auto *tataKartu = new QVBoxLayout(kartu);
    tataKartu->setContentsMargins(22, 20, 22, 22);
    tataKartu->setSpacing(2);
    GayaTeksTema gJudulMenu;
    gJudulMenu.ukuran = 19;
    gJudulMenu.bobot = 700;
    tataKartu->addWidget(new TeksTema(QStringLiteral("Menu"), gJudulMenu, kartu));
    GayaTeksTema gSub;
    gSub.ukuran = 13;
    gSub.warna = &Tok::teksSekunder;
    tataKartu->addWidget(new TeksTema(QStringLiteral("Pintasan pekerjaan harian."), gSub, kartu));
    tataKartu->addSpacing(18);
    GayaTeksTema gKosong;
    gKosong.ukuran = 14;
    gKosong.warna = &Tok::teksSekunder;
    gKosong.align = Qt::AlignCenter;
    _kosongMenu = new TeksTema(QStringLiteral("Tidak ada menu yang cocok"), gKosong, kartu);
    _kosongMenu->setObjectName(QStringLiteral("menuKosong"));
    _kosongMenu->setMinimumHeight(60);
    _kosongMenu->hide();
    tataKartu->addWidget(_kosongMenu);
    _isiMenu = new QWidget(kartu);
    _isiMenu->setAttribute(Qt::WA_TranslucentBackground);
    // The layout installs itself on its parent widget, which is why no variable keeps it.
    // _perbarui casts _isiMenu->layout() back to TataUbin, so no other layout type may be set
    // here.
    new TataUbin(_isiMenu);
    tataKartu->addWidget(_isiMenu);
    _kartuMenu = kartu;
    _kartuMenu->hide();

    GayaTeksTema gSalam;
    gSalam.ukuran = 25;
    gSalam.bobot = 600;
    gSalam.barisMaks = 0;
    _salam = new TeksTema(QString(), gSalam, this);
    _salam->setObjectName(QStringLiteral("salam"));
    _salam->hide();
    GayaTeksTema gPeran;
    gPeran.barisMaks = 0;
    gPeran.warna = &Tok::teksSekunder;
    _peran = new TeksTema(QString(), gPeran, this);
    _peran->setObjectName(QStringLiteral("barisPeran"));
    _peran->hide();

    auto *garis = new QShortcut(QKeySequence(Qt::Key_Slash), this);
    // The shortcut works only while the focus is within this page, so pages pushed over it keep
    // the key to themselves. In the search field itself "/" is typed as text.
    garis->setContext(Qt::WidgetWithChildrenShortcut);
    connect(garis, &QShortcut::activated, this, [this] {
        _cari->setFocus(Qt::ShortcutFocusReason);
        _cari->selectAll();
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    // Clears the filter from anywhere on the page and, if the field had the focus, gives it back
    // to the page, so that "/" works as a shortcut again.
    connect(esc, &QShortcut::activated, this, [this] {
        _cari->clear();
        if (_cari->hasFocus())
            setFocus(Qt::OtherFocusReason);
    });

    // A change of the role settings can alter the labels and also which requests the roles need,
    // so the data is asked again and not only redrawn.
    _pantauPeran = PengaturanPeranStore::aktif.addNotifier([this] {
        _jadwalkan();
        muatData();
    });
    _pantauProgres = _progres.addNotifier([this] { _jadwalkan(); });
    // A note written anywhere changes the manager's counts on the main card (the report card
    // follows the notes by itself).
    _pantauCatatan = TindakLanjutStore::revisi.addNotifier([this] {
        if (_bagianLaporan)
            _jadwalkan();
    });
    // Back in the application after it was away: the day may have changed meanwhile.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
        if (st == Qt::ApplicationActive)
            cekHariBaru();
    });
    // The task loader's "Keluar": the shell's sign-out, asked over this page.
    PemuatTugas::aturKeluar([hidup] {
        if (!hidup)
            return;
        if (ShellHost *s = ShellHost::dari(hidup))
            s->keluarAkun(hidup.data());
    });
    // A title known from earlier in this run tells at once whether today's tasks are checked;
    // without one the loader shows until the title says otherwise.
    {
        const QString tersimpan = InfoAkun::jabatanTersimpan(_session);
        // Without a stored title the guess stays empty and the loader's label is asked for without
        // a role; _mintaJabatan sets it right once the title is known.
        const QList<Peran> dugaan =
            tersimpan.isEmpty() ? QList<Peran>{} : peran::semua(tersimpan, _session.idKaryawan, _session.role);
        if (tersimpan.isEmpty() || isi_beranda::adaOnboarding(dugaan))
            PemuatTugas::tampil(
                isi_beranda::labelPemuat(dugaan.isEmpty() ? std::nullopt : std::optional<Peran>(dugaan.front())));
    }
    // A project was saved or deleted: the list is read again, the current project kept while
    // the account still has it.
    _pantauAkses = InfoAkun::revisiAkses.addNotifier([this] {
        // The pointer is replaced, not the object changed: a load still running holds its own
        // shared copy and ends undisturbed, its result then being dropped by its number.
        _master = std::make_shared<MasterData>(_api);
        muatProyek(false, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt);
    });

    // The title and the project list load side by side and may end in either order. Both ends call
    // muatData, which does nothing without a project and starts no session without a title, so the
    // later of the two sets the day going.
    _mintaJabatan();
    // The follow-up notes of this company and user, for the ticks the page and its dialogs show.
    _tlSiap = HasilBersama<bool>(muatTL(_session));
    _timer = new QTimer(this);
    _timer->setInterval(intervalTimerMs());
    connect(_timer, &QTimer::timeout, this, &HomeScreen::tikTimer);
    _timer->start();
    muatProyek();
    _sempit = Layar::sempit(this);
    _jadwalkan();
}

HomeScreen::~HomeScreen()
{
    // The loader is not part of this page's widgets, so it is detached by hand: first its sign-out
    // callback, then the loader itself, which would otherwise stay over what comes next.
    PemuatTugas::aturKeluar({});
    PemuatTugas::tutup();
}

// Returned by reference so that the interval can be set from outside. It is read once when a page
// is created, so a later change affects only pages made after it. The default of 120'000 ms is two
// minutes.
int &HomeScreen::intervalTimerMs()
{
    static int ms = 120'000;
    return ms;
}

void HomeScreen::tikTimer()
{
    // The stream brings colleagues' ticks while it is connected; without it they are fetched.
    if (!Kabar::tersambung.value()) {
        ++_segarkanTimer;
        TindakLanjutStore::segarkan(_session);
    }
    // The day is checked here as well as on activation, because an application left in front over
    // midnight gets no activation event.
    cekHariBaru();
}

QCoro::Task<void> HomeScreen::segarkanTL(int batasMs)
{
    QPointer<HomeScreen> hidup(this);
    // The first load of the notes is waited for without a limit; only the refresh after it is
    // bound by `batasMs`. Nothing is returned, because the sessions read the notes from the store.
    const HasilBersama<bool> siap = _tlSiap;
    if (siap.sah())
        co_await siap;
    if (!hidup)
        co_return;
    const HasilBersama<bool> segar(segarkanTLAman(_session));
    if (segar.selesai())
        co_return;
    // The refresh ends the wait early by firing the timer at once.
    auto batas = std::make_unique<QTimer>();
    batas->setSingleShot(true);
    // If the limit passes first, the coroutine ends and its timer goes with it. The refresh still
    // runs to its end, finds this pointer empty and leaves it at that.
    QPointer<QTimer> jaga(batas.get());
    segar.saatSelesai([jaga](bool) {
        if (jaga)
            jaga->start(0);
    });
    batas->start(std::max(0, batasMs));
    co_await *batas;
}

QCoro::Task<void> HomeScreen::_mintaJabatan()
{
    QPointer<HomeScreen> hidup(this);
    const QString jabatan = co_await InfoAkun::jabatan(_session);
    if (!hidup)
        co_return;
    _jabatan = jabatan;
    // Both members are set before semuaPeran is asked, as it returns an empty list while the title
    // counts as unknown.
    _jabatanSiap = true;
    _jadwalkan();
    const QList<Peran> daftarPeran = semuaPeran();
    if (!isi_beranda::adaOnboarding(daftarPeran)) {
        PemuatTugas::tutup();
    } else if (!_onboardingMulai && !_tanpaProyek) {
        // (An account without any project has nothing to check: its loader stays closed.)
        const std::optional<StatusPemuat> st = PemuatTugas::status.value();
        if (!st || !st->galat)
            PemuatTugas::tampil(isi_beranda::labelPemuat(daftarPeran.front()));
    }
    // Needed even if the data was already asked for: without the title no role was known, so the
    // requests that only some roles need were left out.
    muatData();
    // The shell's menus read the title this run knows; they follow it now.
    if (ShellHost *s = ShellHost::dari(this))
        s->segarkan();
}

QCoro::Task<void> HomeScreen::muatProyek(bool ulang, std::optional<QString> utamakan)
{
    QPointer<HomeScreen> hidup(this);
    // Each load takes the next number. If load 4 is still waiting when load 5 begins, the answer
    // to 4 finds _angkatanProyek at 5 and is dropped.
    const quint64 angkatan = ++_angkatanProyek;
    if (ulang) {
        InfoAkun::bersihkan();
        _master = std::make_shared<MasterData>(_api);
        _tanpaProyek = false;
        _gagal = false;
        _daftar.reset();
        _jadwalkan();
        // The memo forgot the job title too: ask for it again, so that the menus keep the roles.
        _mintaJabatan();
    }
    const std::shared_ptr<MasterData> master = _master;
    QList<Proyek> daftar;
    std::exception_ptr gagal;
    try {
        daftar = co_await master->proyekAkses();
    } catch (...) {
        gagal = std::current_exception();
    }
    // The pointer has to be tested first, since the second test reads a member of the page.
    if (!hidup || angkatan != _angkatanProyek)
        co_return;
    if (gagal) {
        _gagal = true;
        _daftar.reset();
        _jadwalkan();
        _gagalOtomatis(pesanGalat(gagal));
        co_return;
    }
    const std::optional<QString> tersimpan = ProyekPilihan::baca(_session.company, _session.username);
    _gagal = false;
    _daftar = daftar;
    // An empty list is a valid answer and not an error: the page shows the card for an account
    // without projects, and the loader closes as there is nothing to check.
    if (daftar.isEmpty()) {
        _tanpaProyek = true;
        _jadwalkan();
        PemuatTugas::tutup();
        co_return;
    }
    // The wanted project comes first, then the one saved for this company and user, then the first
    // of the list. An absent optional equals no id, so a missing wish or choice simply finds
    // nothing.
    auto it = std::find_if(daftar.cbegin(), daftar.cend(), [&](const Proyek &p) { return utamakan == p.id; });
    if (it == daftar.cend())
        it = std::find_if(daftar.cbegin(), daftar.cend(), [&](const Proyek &p) { return tersimpan == p.id; });
    // An automatic choice is not saved. A project that is missing from the list only for now
    // therefore does not cost the user the choice made earlier.
    pilihProyek(it != daftar.cend() ? *it : daftar.front(), false);
}

void HomeScreen::pilihProyek(const Proyek &proyek, bool simpan)
{
    _proyek = proyek;
    aturIdProyekTerakhir(proyek.id);
    if (simpan)
        ProyekPilihan::simpan(_session.company, _session.username, proyek.id);
    _jadwalkan();
    muatData();
}

QList<Peran> HomeScreen::semuaPeran() const
{
    // An empty list here means "not known yet". Callers must not take the first role without
    // checking for it.
    if (!_jabatanSiap)
        return {};
    return peran::semua(_jabatan, _session.idKaryawan, _session.role);
}

QString HomeScreen::sapaan(const QTime &jam)
{
    // The limits belong to the later greeting: 10:59 is still "pagi", 11:00 "siang", 15:00 "sore",
    // 18:00 "malam". Just after midnight it is "pagi" again.
    const int h = jam.hour();
    if (h < 11)
        return QStringLiteral("pagi");
    if (h < 15)
        return QStringLiteral("siang");
    if (h < 18)
        return QStringLiteral("sore");
    return QStringLiteral("malam");
}

QString HomeScreen::salam() const
{
    const QString nama = _session.namaKaryawan.isEmpty() ? _session.username : _session.namaKaryawan;
    return QStringLiteral("Selamat ") + sapaan(jam::sekarang().time()) + QStringLiteral(", ") + nama + u'.';
}

QString HomeScreen::barisPeran() const
{
    return _peran->teks();
}

QList<MenuBeranda> HomeScreen::menu() const
{
    const QList<Peran> daftarPeran = semuaPeran();
    if (daftarPeran.isEmpty())
        return {};
    const QList<Hal> halaman = peran::navigasiGabungan(daftarPeran);
    const bool bolehInput =
        std::any_of(daftarPeran.cbegin(), daftarPeran.cend(), [](Peran p) { return peran::bolehInput(p); });
    // The method is const but the actions it hands out are not, hence the cast. They hold the page
    // weakly, so a tile pressed after the page is gone does nothing.
    QPointer<HomeScreen> hidup(const_cast<HomeScreen *>(this));
    const auto buka = [hidup](Hal h) -> std::function<void()> {
        return [hidup, h] {
            if (hidup)
                hidup->_buka(h);
        };
    };
    QList<MenuBeranda> hasil;
    // A tile needs both: the page is in the navigation of one of the roles and it is registered.
    // Otherwise `tambah` adds nothing, which is why the code after some calls checks what the last
    // entry is.
    const auto ada = [&](Hal h) { return halaman.contains(h) && RegistriHal::ada(h); };
    const auto tambah = [&](Hal h, const QString &judul, const QString &ket, const QString &ikon, const QString &g,
                            bool sorot = false) {
        if (ada(h))
            hasil.append({judul, ket, ikon, g, buka(h), QString(), sorot, h});
    };
    const QString jual = QStringLiteral("Penjualan");
    const QString proses = QStringLiteral("Proses Unit");
    const QString master = QStringLiteral("Master Data");

    // Badges count the summary's lists; empty while it is missing.
    const RingkasanBeranda *ringkas = _ringkasan.nilai();
    if (bolehInput && RegistriHal::ada(Hal::penjualan))
        hasil.append({QStringLiteral("Input Penjualan"), QStringLiteral("Catat booking baru langsung ke Kavera."),
                      QStringLiteral("point_of_sale_outlined"), jual, buka(Hal::penjualan),
                      isi_beranda::lencanaHariIni(ringkas), true, Hal::penjualan});
    tambah(Hal::booking, QStringLiteral("Data Booking"), QStringLiteral("Cari booking, lihat jadwal bayar & dokumen."),
           QStringLiteral("table_rows_outlined"), jual);
    // The last entry is the booking tile only if it was really added. Without the test its badge
    // would land on "Input Penjualan" or access an empty list.
    if (!hasil.isEmpty() && hasil.back().hal == Hal::booking)
        hasil.back().lencana = isi_beranda::lencanaBulanIni(ringkas);
    tambah(Hal::bookingFee, QStringLiteral("Penerimaan Booking Fee"),
           QStringLiteral("Terima booking fee & cetak kwitansinya."), QStringLiteral("payments_outlined"), jual);
    if (!hasil.isEmpty() && hasil.back().hal == Hal::bookingFee)
        hasil.back().lencana = isi_beranda::lencanaMenunggu(ringkas);
    tambah(Hal::kontrak, QStringLiteral("Kontrak Penjualan"),
           QStringLiteral("Daftar PPJB & booking yang belum dibuatkan kontrak."),
           QStringLiteral("description_outlined"), jual);
    tambah(Hal::bayar, QStringLiteral("Pembayaran Konsumen"),
           QStringLiteral("Catat pembayaran uang muka & termin lainnya."), QStringLiteral("receipt_long_outlined"),
           jual);
    tambah(Hal::titipan, QStringLiteral("Pembayaran Titipan"),
           QStringLiteral("Catat titipan konsumen (ROW, biaya pinggir, gang, adm) & cetak kuitansinya."),
           QStringLiteral("inventory_2_outlined"), jual);
    tambah(Hal::kwitansiLain, QStringLiteral("Kwitansi Lain-lain"),
           QStringLiteral("Buat & simpan kwitansi biaya di luar UM, angsuran & titipan — format & blangko sesuai "
                          "proyek."),
           QStringLiteral("receipt_outlined"), jual);
    tambah(Hal::rekapHarian, QStringLiteral("Rekap Penjualan Harian"),
           QStringLiteral("Rekap UM & UTJ per hari (UTJ, DP, pembayaran rumah) + ekspor PDF dengan lampiran."),
           QStringLiteral("summarize_outlined"), jual);
    tambah(Hal::pembatalan, QStringLiteral("Pembatalan"),
           QStringLiteral("Batalkan booking / kontrak, atur potongan & dana yang dikembalikan."),
           QStringLiteral("block_outlined"), jual);
    tambah(Hal::kpr, QStringLiteral("Proses KPR"), QStringLiteral("Pantau BI checking s/d akad & update tahapnya."),
           QStringLiteral("account_balance_outlined"), proses, daftarPeran.contains(Peran::admKpr));
    tambah(Hal::legal, QStringLiteral("Legalitas Unit"),
           QStringLiteral("Sertifikat, IMB, AJB & dokumen lain tiap unit."), QStringLiteral("gavel_outlined"), proses,
           daftarPeran.contains(Peran::legal));
    // The normal action is replaced so that the legal page, once closed, leads to a reload of the
    // day's data.
    if (!hasil.isEmpty() && hasil.back().hal == Hal::legal)
        hasil.back().aksi = [hidup] {
            if (hidup)
                hidup->_bukaLaluMuat(Hal::legal);
        };
    tambah(Hal::teknik, QStringLiteral("Teknik"), QStringLiteral("Progres pembangunan tiap unit & item pekerjaannya."),
           QStringLiteral("engineering_outlined"), proses);
    tambah(Hal::unit, QStringLiteral("Ketersediaan Unit"),
           QStringLiteral("Stok unit Open, Reservasi, Booking & Terjual; tambah & ubah data unit."),
           QStringLiteral("holiday_village_outlined"), master);
    for (Hal h : {Hal::kategori, Hal::tipeUnit, Hal::proyek, Hal::konsumen, Hal::marketing, Hal::karyawan, Hal::jabatan,
                  Hal::pejabat, Hal::supplier, Hal::pekerjaan, Hal::rab, Hal::akun, Hal::subAkun, Hal::cashflow,
                  Hal::pajak, Hal::formatKwt})
        tambah(h, hal::label(h), hal::subjudul(h) + u'.', hal::ikon(h), master);
    if (RegistriHal::pengaturan()) {
        // The opener is looked up again on pressing and not captured, so the tile uses the one
        // registered at that moment.
        std::function<void()> aksi = [hidup] {
            if (hidup)
                if (const RegistriHal::BukaPengaturan b = RegistriHal::pengaturan())
                    b(hidup.data());
        };
        hasil.append({QStringLiteral("Pengaturan"), QStringLiteral("Tema, warna aksen, background, dan font."),
                      QStringLiteral("tune"), QStringLiteral("Akun"), std::move(aksi), QString(), false, std::nullopt});
    }
    return hasil;
}

QList<MenuBeranda> HomeScreen::menuTampil() const
{
    // The text is searched as one phrase in title and description, ignoring case: "booking baru"
    // finds "Input Penjualan" through its description. An empty field lets everything through.
    const QString cari = _cari->text().trimmed().toLower();
    QList<MenuBeranda> hasil;
    for (const MenuBeranda &m : menu())
        if (cari.isEmpty() || (m.judul + u' ' + m.keterangan).toLower().contains(cari))
            hasil.append(m);
    return hasil;
}

QList<UbinMenu *> HomeScreen::ubin() const
{
    QList<UbinMenu *> hasil;
    QLayout *tata = _isiMenu->layout();
    // Each tile sits inside a Muncul wrapper, so the layout's widgets have to be unwrapped to
    // reach it. Anything of another type is passed over.
    for (int i = 0; i < tata->count(); ++i)
        if (auto *m = qobject_cast<Muncul *>(tata->itemAt(i)->widget()))
            if (auto *u = qobject_cast<UbinMenu *>(m->anak()))
                hasil.append(u);
    return hasil;
}

void HomeScreen::_buka(Hal hal)
{
    ShellHost *s = ShellHost::dari(this);
    if (!s)
        return;
    const KonteksHal konteks{_session, hal, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt};
    // Input of a sale has its own opener, which may take time before it has a page, and so runs as
    // a coroutine. Without such an opener the page comes from the registry like the others.
    if (hal == Hal::penjualan && RegistriHal::inputPenjualan()) {
        _bukaPenjualan(konteks);
        return;
    }
    if (QWidget *w = RegistriHal::buat(konteks))
        s->dorong(w);
}

QCoro::Task<void> HomeScreen::_bukaPenjualan(KonteksHal konteks)
{
    QPointer<HomeScreen> hidup(this);
    const RegistriHal::BukaPenjualan buka = RegistriHal::inputPenjualan();
    QCoro::Task<QWidget *> t = buka(this, konteks);
    QWidget *w = co_await std::move(t);
    ShellHost *s = hidup ? ShellHost::dari(hidup) : nullptr;
    // Either no page was made, or there is no longer a shell to push it to. In the second case the
    // page has to be deleted here; deleting a null pointer does nothing, so one branch serves
    // both.
    if (!w || !s) {
        delete w;
        co_return;
    }
    // Back on the home page the unit counts may have changed.
    connect(w, &QObject::destroyed, hidup, [hidup] {
        if (hidup)
            hidup->muatData(true);
    });
    s->dorong(w);
}

void HomeScreen::_jadwalkan()
{
    // A pass already waiting will read the newest state anyway, so further calls add nothing. One
    // muatData with several requests ending together thus costs one redraw.
    if (_dijadwalkan)
        return;
    _dijadwalkan = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before the work, so that a change made during _bangun or _perbarui schedules
        // another pass and is not lost.
        _dijadwalkan = false;
        // The roles decide the task cards: a change of the role settings may change them.
        QStringList peranKunci;
        for (Peran p : semuaPeran())
            peranKunci << peran::kunci(p);
        // The key holds only what changes the arrangement. With the title known, a wide page,
        // projects, no demo card and no report card it begins "10000|", followed by the role keys;
        // going narrow makes it "11000|" and forces a rebuild. Data and search text are left out,
        // as _perbarui handles them.
        const QString tata = QStringLiteral("%1%2%3%4%5|%6")
                                 .arg(int(_jabatanSiap))
                                 .arg(int(_sempit))
                                 .arg(int(_tanpaProyek))
                                 .arg(int(demoTampil()))
                                 .arg(int(_adaKartuLaporan()))
                                 .arg(peranKunci.join(u','));
        if (tata != _tataTerakhir) {
            _tataTerakhir = tata;
            _bangun();
        }
        // Follows every rebuild too: _bangun creates the cards empty and this fills them.
        _perbarui();
        Q_EMIT berubah();
    });
}

QWidget *HomeScreen::_kartuTanpaProyek()
{
    // Made without a parent; the arrangement that takes the card becomes responsible for it.
    auto *kartu = new Kartu(nullptr, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    kartu->setObjectName(QStringLiteral("beranda.tugas"));
    auto *tata = new QVBoxLayout(kartu);
    tata->setContentsMargins(22, 20, 22, 22);
    tata->setSpacing(10);
    tata->addWidget(new IkonLabel(QStringLiteral("domain_disabled"), 30, &Tok::peringatan, kartu));
    GayaTeksTema gJudul;
    gJudul.ukuran = 17;
    gJudul.bobot = 700;
    tata->addWidget(new TeksTema(QStringLiteral("Belum ada akses proyek"), gJudul, kartu));
    GayaTeksTema gTeks;
    gTeks.ukuran = 13;
    gTeks.barisMaks = 0;
    gTeks.warna = &Tok::teksSekunder;
    auto *teks = new TeksTema(
        QStringLiteral("Kavera belum memberi akun ") + u'"' + _session.username + u'"' +
            QStringLiteral(" akses ke proyek mana pun, jadi tugas & data penjualan belum bisa ditampilkan. Minta IT / "
                           "admin Kavera menambahkan akun ini ke tim proyek (Setting › User Proyek), lalu klik Muat "
                           "Ulang."),
        gTeks, kartu);
    teks->setObjectName(QStringLiteral("tanpaProyek.teks"));
    tata->addWidget(teks);
    QPointer<HomeScreen> hidup(this);
    auto *ulang = new Tombol(
        QStringLiteral("Muat Ulang"),
        [hidup] {
            if (hidup)
                hidup->muatProyek(true);
        },
        kartu, GayaTombol::garis(), QStringLiteral("refresh_rounded"));
    ulang->setObjectName(QStringLiteral("muatUlang"));
    tata->addWidget(ulang, 0, Qt::AlignLeft);
    return kartu;
}

QWidget *HomeScreen::_judulSempit()
{
    auto *blok = new QWidget;
    blok->setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(blok);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);
    _salam->setParent(blok);
    // Qt hides a widget when its parent changes, so each of the lasting views has to be shown
    // again after it was moved.
    _salam->show();
    tata->addWidget(_salam);
    tata->addSpacing(6);
    _peran->setParent(blok);
    _peran->show();
    tata->addWidget(_peran);
    tata->addSpacing(14);
    _pemilih->setParent(blok);
    _pemilih->setIsiLebar(true);
    _pemilih->show();
    tata->addWidget(_pemilih);
    tata->addSpacing(10);
    tata->addWidget(_kolomCari(false));
    return blok;
}

QWidget *HomeScreen::_kolomCari(bool lebarTetap)
{
    const QMargins ruang = GayaPil::bawaan().ruangBayangan;
    if (lebarTetap) {
        // 240 is the visible width, and the shadow's room is added to it. A fixed width sets both
        // minimum and maximum, so the narrow arrangement has to release both before the field can
        // fill the row.
        _wadahCari->setFixedWidth(240 + ruang.left() + ruang.right());
    } else {
        _wadahCari->setMinimumWidth(0);
        _wadahCari->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (QWidget *g = _wadahCari->findChild<QWidget *>(QStringLiteral("tombolGaring")))
        g->setVisible(lebarTetap);
    _wadahCari->show();
    return _wadahCari;
}

void HomeScreen::_bangun()
{
    // The old cards go with the old arrangement: stop following their pairs first.
    _pantauPengingat.clear();
    _pengingat.clear();
    // The views that stay are taken out before the old arrangement goes.
    for (QWidget *w : {static_cast<QWidget *>(_pemilih), _wadahCari, _kartuMenu, static_cast<QWidget *>(_salam),
                       static_cast<QWidget *>(_peran)}) {
        // Moved back under the page before the old content is deleted: as its children they would
        // be deleted with it, and the members would point to nothing.
        w->hide();
        w->setParent(this);
    }
    // takeWidget hands the ownership over from the scroll area, so the old content has to be
    // deleted here.
    QWidget *lama = _gulir->takeWidget();
    delete lama;

    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    // Until the title is known there are no roles to build cards for, so only the spinner is
    // shown. The key contains _jabatanSiap, so its change brings the full arrangement.
    if (!_jabatanSiap) {
        auto *tata = new QVBoxLayout(isi);
        tata->addStretch(1);
        auto *putar = new IndikatorPutar(44, 3, isi);
        putar->setObjectName(QStringLiteral("memuatBeranda"));
        tata->addWidget(putar, 0, Qt::AlignCenter);
        tata->addStretch(1);
        _gulir->setWidget(isi);
        // Has to come after setWidget, which switches the automatic background on; before it, the
        // call would have no effect and the page's backdrop would be covered.
        isi->setAutoFillBackground(false);
        return;
    }

    const auto muncul = [isi](QWidget *anak, int indeks, const QString &kunci) {
        return new Muncul(anak, indeks, isi, kunci);
    };
    _kartuMenu->show();
    QPointer<HomeScreen> hidup(this);
    _kartuUtama = new KartuUtama(_sempit);
    tandaiPanduan(_kartuUtama, QStringLiteral("beranda.utama"));
    _kartuUtama->setPindahPeran([hidup](Peran p) {
        if (hidup)
            hidup->pilihPeran(p);
    });
    _kartuUtama->setAksi([hidup] {
        if (hidup)
            hidup->_aksiUtama();
    });
    _kartuAktivitas = new KartuAktivitas(_sempit, [hidup] {
        if (hidup)
            hidup->_buka(Hal::booking);
    });
    _kartuDemo = nullptr;
    if (demoTampil())
        _kartuDemo = new KartuDemo(
            [hidup](Peran p) {
                if (hidup)
                    hidup->demo(p);
            },
            [hidup] {
                if (hidup)
                    hidup->_tutupDemo();
            });
    // The task cards: the card of an account without project access, else the cards of each of
    // the user's roles in their order.
    QList<QWidget *> tugas;
    // _kartuTugas uses this pointer to see whether the report card was already made in this round.
    // The old card is gone with the old arrangement, so it has to be empty here.
    _kartuLaporanTim = nullptr;
    if (_tanpaProyek) {
        tugas.append(_kartuTanpaProyek());
    } else {
        // The position in the list matters: only the cards of the first role are asked to carry
        // the alarm panel.
        const QList<Peran> daftarPeran = semuaPeran();
        for (int i = 0; i < daftarPeran.size(); ++i)
            tugas.append(_kartuTugas(daftarPeran[i], i == 0));
    }
    _aturPengingat();
    if (!tugas.isEmpty())
        tandaiPanduan(tugas.front(), QStringLiteral("beranda.tugas"));
    if (_sempit) {
        // In one column the order added is the order shown: main card, demo, tasks, menu, recent
        // sales. The wide form below puts the main card and the menu at the left and the rest at
        // the right.
        auto *tata = new TataBeranda(isi, QMargins(16, 14, 16, 24), 18, 16, false);
        tata->setKepala(muncul(_judulSempit(), 0, QStringLiteral("judul")));
        tata->tambahKartu(muncul(_kartuUtama, 1, QStringLiteral("utama")));
        if (_kartuDemo)
            tata->tambahKartu(muncul(_kartuDemo, 2, QStringLiteral("demo")));
        for (int i = 0; i < tugas.size(); ++i)
            tata->tambahKartu(muncul(tugas[i], 2 + i, QStringLiteral("tugas.") + QString::number(i)));
        tata->tambahKartu(muncul(_kartuMenu, 3, QStringLiteral("menu")));
        tata->tambahKartu(muncul(_kartuAktivitas, 4, QStringLiteral("aktivitas")));
    } else {
        auto *tata = new TataBeranda(isi, QMargins(10, 10, 28, 32), 24, 20, true);
        _peran->show();
        _pemilih->setIsiLebar(false);
        _pemilih->show();
        auto *judul = new JudulHalaman(salam(), QString(), _peran, {_pemilih, _kolomCari(true)});
        tata->setKepala(muncul(judul, 0, QStringLiteral("judul")));
        tata->tambahKartu(muncul(_kartuUtama, 1, QStringLiteral("utama")));
        tata->tambahKartu(muncul(_kartuMenu, 3, QStringLiteral("menu")));
        if (_kartuDemo)
            tata->tambahKartu(muncul(_kartuDemo, 2, QStringLiteral("demo")), true);
        for (int i = 0; i < tugas.size(); ++i)
            tata->tambahKartu(muncul(tugas[i], 2 + i, QStringLiteral("tugas.") + QString::number(i)), true);
        tata->tambahKartu(muncul(_kartuAktivitas, 4, QStringLiteral("aktivitas")), true);
    }
    _gulir->setWidget(isi);
    isi->setAutoFillBackground(false);
    for (QWidget *w : {static_cast<QWidget *>(_pemilih), _wadahCari, _kartuMenu, static_cast<QWidget *>(_peran)})
        w->show();
    // The wide header shows the greeting as its own title, so the separate label is for the narrow
    // form only.
    _salam->setVisible(_sempit);
    // The remembered list and the tiles are emptied together, so that _perbarui, which follows,
    // finds no tiles and builds them in the form the new width needs.
    _menuTerakhir.clear();
    // New tiles are needed in the new arrangement.
    while (QLayoutItem *i = _isiMenu->layout()->takeAt(0)) {
        if (i->widget())
            i->widget()->deleteLater();
        delete i;
    }
}

void HomeScreen::_perbarui()
{
    _pemilih->atur(_daftar, _gagal, _proyek);

    // The roles and today's date.
    const QList<Peran> daftarPeran = semuaPeran();
    QString kepala;
    // One role is shown by the name of its workspace, several by their labels joined with " + ".
    // Without a role the first part stays empty and only the date follows.
    if (daftarPeran.size() == 1) {
        kepala = peran::ruang(daftarPeran.front());
    } else if (daftarPeran.size() > 1) {
        QStringList label;
        for (Peran p : daftarPeran)
            label.append(labelPeran(p));
        kepala = label.join(QStringLiteral(" + "));
    }
    QString ekor = QStringLiteral("  ·  ") + tanggalPanjang(jam::hariIni());
    if (!_sempit)
        ekor += QStringLiteral("  ·  One team, one goal, one spirit.");
    GayaTeksTema g = _peran->gaya();
    g.ukuran = _sempit ? 13 : 14;
    _peran->setGaya(g);
    _peran->setBagian({BagianTeks{kepala, &Tok::aksenTeks, 600}, BagianTeks{ekor, &Tok::teksSekunder, std::nullopt}});
    _salam->setTeks(salam());
    if (auto *judul = findChild<JudulHalaman *>())
        judul->setJudul(salam());

    // The main card of the active role, the recent sales and the demo card.
    if (const std::optional<Peran> aktif = peranAktif(); aktif && _kartuUtama) {
        // Requests still running give no value yet, so the card is filled with what is there and
        // set again when the next one ends.
        isi_beranda::DataUtama dataUtama;
        dataUtama.ringkasan = _ringkasan.nilai();
        dataUtama.kpr = _kpr.nilai();
        dataUtama.legal = _legal.nilai();
        if (_bagianLaporan) {
            const QPair<int, int> h = hitungLaporan(*_bagianLaporan);
            dataUtama.laporan = std::pair<int, int>(h.first, h.second);
        }
        const isi_beranda::IsiUtama isi = isi_beranda::isiUtama(
            *aktif, peran::label(*aktif), _proyek ? std::optional<QString>(_proyek->nama) : std::nullopt, dataUtama);
        std::optional<std::pair<int, int>> progres;
        // The progress row is given only if there is a task card to count and the active role is
        // not the manager, whose card reports no pair.
        if (jumlahKartuTugas() > 0 && *aktif != Peran::manajer)
            progres = _progres.value();
        _kartuUtama->atur(peran::warna(*aktif), peran::ikon(*aktif), isi, progres, daftarPeran, jam::hariIni());
    }
    _aturPengingat();
    // The report card is set only when its state has a new revision, not at every pass.
    // _kartuTugas puts the card's revision to 0, so a newly made one is filled as well.
    if (_kartuLaporanTim && _revLaporanKartu != _revLaporan) {
        _kartuLaporanTim->setKeadaan(_keadaanLaporan);
        _revLaporanKartu = _revLaporan;
    }
    // Without a project or after a failed list there is no request that could end, so the card is
    // told that nothing is loading instead of waiting for good.
    if (_kartuAktivitas)
        _kartuAktivitas->atur(_ringkasan.nilai(), !_tanpaProyek && !_gagal && !_ringkasan.selesai());
    if (_kartuDemo)
        _kartuDemo->atur(_demoPeran, _proyek && _ringkasan.sah());

    // The tiles, rebuilt only when the list changed.
    const QList<MenuBeranda> daftar = menuTampil();
    // Actions are not compared, as std::function has no equality. That does no harm: they hold
    // only the page and the target and read the current project when pressed, so an older tile
    // still does the right thing.
    const auto sama = [](const QList<MenuBeranda> &a, const QList<MenuBeranda> &b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
            if (a[i].judul != b[i].judul || a[i].sorot != b[i].sorot || a[i].lencana != b[i].lencana)
                return false;
        return true;
    };
    if (!_jabatanSiap)
        return;
    auto *tataUbin = static_cast<TataUbin *>(_isiMenu->layout());
    tataUbin->setBaris(_sempit);
    // The empty layout is tested too, because _bangun removes the tiles while the list itself may
    // be unchanged.
    if (!sama(daftar, _menuTerakhir) || tataUbin->count() == 0) {
        _menuTerakhir = daftar;
        while (QLayoutItem *i = tataUbin->takeAt(0)) {
            // deleteLater lets a tile finish an event it may still be handling, while its layout
            // item can go at once.
            if (i->widget())
                i->widget()->deleteLater();
            delete i;
        }
        GayaMuncul gm;
        gm.jarak = 12;
        for (int i = 0; i < daftar.size(); ++i) {
            auto *u = new UbinMenu(daftar[i], _sempit);
            tataUbin->addWidget(new Muncul(u, 4 + i, _isiMenu, QStringLiteral("ubin.") + daftar[i].judul, true, gm));
        }
    }
    _kosongMenu->setVisible(daftar.isEmpty());
    _isiMenu->setVisible(!daftar.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The day's data and today's task sessions

void HomeScreen::muatData(bool paksa)
{
    // Without a project nothing can be asked. No call is lost by this: pilihProyek calls again as
    // soon as there is one.
    if (!_proyek)
        return;
    const QString id = _proyek->id;
    // A forced load first clears the remembered answers of this project; otherwise the calls below
    // could return the same results again.
    if (paksa)
        BerandaData::lupakan(*_api, id);
    const QList<Peran> daftarPeran = semuaPeran();
    const isi_beranda::Permintaan minta = isi_beranda::permintaan(daftarPeran);
    _ringkasan = BerandaData::ringkasan(*_api, id);
    _jadwalUm = BerandaData::jadwalUm(*_api, id);
    // A request that no role needs gets an empty handle, for which sah() is false. Sessions and
    // the demo test that before they wait on it.
    _kpr = minta.kpr ? BerandaData::kpr(*_api, id) : HasilBersama<QList<ProsesKpr>>();
    _siapKontrak = minta.siapKontrak ? BerandaData::siapKontrak(*_api, id) : HasilBersama<QList<BookingSiapKontrak>>();
    _legal = minta.legal ? BerandaData::legal(*_api, id) : HasilBersama<RingkasLegal>();
    if (minta.laporanTim) {
        // Started after the five reads above, the report shares their requests through the memo.
        // The sections of the last load stay on show while the same project reloads.
        if (_proyekLaporan != id) {
            _keadaanLaporan.bagian.reset();
            _bagianLaporan.reset();
            _proyekLaporan = id;
        }
        _keadaanLaporan.memuat = true;
        _keadaanLaporan.galat.reset();
        _laporanTim = HasilBersama<QList<BagianLaporan>>(LaporanTim::muat(*_api, id));
        _ikutiLaporan(_laporanTim, ++_angkatanLaporan);
    } else {
        // The number goes up even though no report is loaded, so that one still running from
        // before is recognised as outdated and does not fill the state cleared here.
        ++_angkatanLaporan;
        _laporanTim = {};
        _keadaanLaporan = KeadaanLaporanTim{};
        _bagianLaporan.reset();
        _proyekLaporan.clear();
    }
    ++_revLaporan;
    // cekHariBaru compares this with the current date, so it has to be set with every load or the
    // page would reload again and again after midnight.
    _hariData = jam::hariIni();
    // The views follow each request as it ends (only while it is still the page's request).
    QPointer<HomeScreen> hidup(this);
    // Empty handles never end and finished ones need no callback, as the pass scheduled below
    // already shows them. A failure schedules a pass too, so the views stop showing it as loading.
    const auto ikuti = [hidup](const auto &h) {
        if (h.sah() && !h.selesai())
            h.saatSelesai([hidup](bool) {
                if (hidup)
                    hidup->_jadwalkan();
            });
    };
    ikuti(_ringkasan);
    ikuti(_jadwalUm);
    ikuti(_kpr);
    ikuti(_siapKontrak);
    ikuti(_legal);
    _jadwalkan();
    if (!_jabatanSiap || _onboardingMulai || !isi_beranda::adaOnboarding(daftarPeran))
        return;
    // Set before _berurutan, which runs at once up to its first wait. muatData is called again
    // after a completed session, and without the flag that would start the whole sequence a second
    // time.
    _onboardingMulai = true;
    _hariOnboarding = jam::hariIni();
    _berurutan();
}

QCoro::Task<void> HomeScreen::_ikutiLaporan(HasilBersama<QList<BagianLaporan>> laporan, quint64 nomor)
{
    QPointer<HomeScreen> hidup(this);
    std::optional<QList<BagianLaporan>> bagian;
    QString galat;
    try {
        QList<BagianLaporan> b = co_await laporan;
        bagian = std::move(b);
    } catch (...) {
        // The message is kept as text and dealt with after the block, where the same test for age
        // applies to success and failure alike.
        galat = pesanGalat(std::current_exception());
    }
    // Only the newest load of a page still open is shown.
    if (!hidup || hidup->_angkatanLaporan != nomor)
        co_return;
    KeadaanLaporanTim &k = hidup->_keadaanLaporan;
    k.memuat = false;
    if (bagian) {
        k.galat.reset();
        hidup->_bagianLaporan = bagian;
    } else {
        k.galat = galat;
    }
    // After a failure the card's sections become empty beside the message, while _bagianLaporan
    // keeps the last good ones, from which _perbarui still counts for the main card.
    k.bagian = std::move(bagian);
    ++hidup->_revLaporan;
    hidup->_jadwalkan();
}

bool HomeScreen::_adaKartuLaporan() const
{
    return _jabatanSiap && !_tanpaProyek && semuaPeran().contains(Peran::manajer);
}

HomeScreen::BukaSesi &HomeScreen::bukaSesiUji()
{
    // Empty by default. A function put here is called by bukaSesi in place of the real session
    // windows, with the same arguments.
    static BukaSesi f;
    return f;
}

namespace {

QCoro::Task<bool> bukaSesi(QWidget *konteks, SesiOnboarding sesi, UserSession session, bool demo)
{
    if (const HomeScreen::BukaSesi &uji = HomeScreen::bukaSesiUji())
        return uji(konteks, std::move(sesi), std::move(session), demo);
    return mulaiOnboarding(konteks, std::move(sesi), std::move(session), demo);
}

} // namespace

QCoro::Task<void> HomeScreen::_berurutan()
{
    QPointer<HomeScreen> hidup(this);
    // The order is fixed at the start, so a change of roles during a session does not disturb the
    // run. The sessions go strictly one after another, each awaited before the next begins.
    const QList<Peran> urutan = isi_beranda::urutanSesi(semuaPeran());
    for (int i = 0; i < urutan.size(); ++i) {
        if (!hidup)
            co_return;
        if (i > 0)
            PemuatTugas::tampil(isi_beranda::labelPemuat(urutan[i]));
        // A session that fails has reported it; the next one still runs.
        try {
            // Only admKpr has a session of its own; any other role in the list gets the cashier's.
            QCoro::Task<void> t = urutan[i] == Peran::admKpr ? onboardingKpr(false) : onboardingKasir(false);
            co_await std::move(t);
        } catch (...) {
        }
    }
}

QCoro::Task<void> HomeScreen::onboardingKasir(bool manual)
{
    QPointer<HomeScreen> hidup(this);
    // The cashier's session needs the project, the summary and the payment schedule. Without them
    // the automatic run has to close its loader, or it would stay over the page; a run by hand has
    // none to close.
    if (!_proyek || !_ringkasan.sah() || !_jadwalUm.sah()) {
        if (!manual)
            PemuatTugas::tutup();
        co_return;
    }
    // Project and handles are copied before the first wait. If the user switches the project
    // meanwhile, the session is still built from data that belongs together.
    const Proyek proyek = *_proyek;
    const HasilBersama<RingkasanBeranda> ringkasan = _ringkasan;
    const HasilBersama<QList<JadwalUm>> jadwal = _jadwalUm;
    const HasilBersama<QList<BookingSiapKontrak>> siap = _siapKontrak;
    // Only the first role counts: `lengkap` in front keeps its own kind of session, anything else,
    // even an empty list, is treated as `kasir`.
    const Peran peranSesi = semuaPeran().value(0, Peran::kasir) == Peran::lengkap ? Peran::lengkap : Peran::kasir;
    std::exception_ptr galat;
    try {
        // The notes are refreshed before the steps are built, so that what colleagues have already
        // ticked is known when sesiKasir decides what is left.
        QCoro::Task<void> tl = segarkanTL();
        co_await std::move(tl);
        if (!hidup)
            co_return;
        // Bookings ready for a contract that cannot be had count as none.
        QList<BookingSiapKontrak> siapKontrak;
        if (siap.sah()) {
            try {
                siapKontrak = co_await siap;
            } catch (...) {
            }
        }
        const RingkasanBeranda r = co_await ringkasan;
        const QList<JadwalUm> j = co_await jadwal;
        if (!hidup)
            co_return;
        QCoro::Task<SesiOnboarding> ts = langkah_tugas::sesiKasir(j, peranSesi, proyek, r, _session, siapKontrak);
        SesiOnboarding sesi = co_await std::move(ts);
        if (!hidup)
            co_return;
        QCoro::Task<void> tj = _jalankan(std::move(sesi), manual);
        co_await std::move(tj);
    } catch (...) {
        galat = std::current_exception();
    }
    if (galat && hidup && !manual)
        _gagalOtomatis(pesanGalat(galat));
}

QCoro::Task<void> HomeScreen::onboardingKpr(bool manual)
{
    QPointer<HomeScreen> hidup(this);
    if (!_kpr.sah()) {
        if (!manual)
            PemuatTugas::tutup();
        co_return;
    }
    // A copy of the handle, for a reload may replace _kpr while this coroutine waits on the old
    // request.
    const HasilBersama<QList<ProsesKpr>> kpr = _kpr;
    std::exception_ptr galat;
    try {
        const QList<ProsesKpr> berkas = co_await kpr;
        if (!hidup)
            co_return;
        QCoro::Task<void> tl = segarkanTL();
        co_await std::move(tl);
        if (!hidup)
            co_return;
        SesiOnboarding sesi = langkah_tugas::sesiKpr(_session, berkas);
        QCoro::Task<void> tj = _jalankan(std::move(sesi), manual);
        co_await std::move(tj);
    } catch (...) {
        galat = std::current_exception();
    }
    if (galat && hidup && !manual)
        _gagalOtomatis(pesanGalat(galat));
}

QCoro::Task<void> HomeScreen::_jalankan(SesiOnboarding sesi, bool manual)
{
    QPointer<HomeScreen> hidup(this);
    // With nothing to do the automatic run ends silently by closing the loader. Someone who
    // pressed the button gets an answer, built from `sudahOleh`.
    if (sesi.langkah.isEmpty()) {
        if (!manual)
            PemuatTugas::tutup();
        else
            snack::tampil(this, isi_beranda::teksBeres(sesi.sudahOleh));
        co_return;
    }
    // Never over an alarm window.
    QCoro::Task<void> alarm = PenjagaAlarm::tungguAlarm();
    co_await std::move(alarm);
    if (!hidup)
        co_return;
    // While this is set cekHariBaru does nothing, so a change of day does not reload the data
    // under an open session. It must be reset on every way out, also when opening fails.
    _onboardingTerbuka = true;
    // Closed only now, after the wait for the alarm, so the loader covers the page until the
    // session is about to open.
    if (!manual)
        PemuatTugas::tutup();
    bool selesai = false;
    try {
        QCoro::Task<bool> t = bukaSesi(this, std::move(sesi), _session, false);
        selesai = co_await std::move(t);
    } catch (...) {
        if (hidup)
            _onboardingTerbuka = false;
        throw;
    }
    if (!hidup)
        co_return;
    _onboardingTerbuka = false;
    // A completed session may have changed the data, so it is read afresh. This starts no new
    // sessions, as _onboardingMulai is still set.
    if (selesai)
        muatData(true);
}

void HomeScreen::_gagalOtomatis(const QString &galat)
{
    // Roles without a session have no loader that could show the failure. While the title is
    // unknown the message is shown, since the loader may be open.
    if (_jabatanSiap && !isi_beranda::adaOnboarding(semuaPeran()))
        return;
    QPointer<HomeScreen> hidup(this);
    PemuatTugas::gagal(galat, [hidup] {
        if (!hidup)
            return;
        const QList<Peran> daftarPeran = hidup->semuaPeran();
        PemuatTugas::tampil(
            isi_beranda::labelPemuat(daftarPeran.isEmpty() ? std::nullopt : std::optional<Peran>(daftarPeran.front())));
        // Clearing the flag lets muatData start the sessions again. Without a project the list
        // comes first, and its end reaches muatData through pilihProyek.
        hidup->_onboardingMulai = false;
        if (!hidup->_proyek)
            hidup->muatProyek(true);
        else
            hidup->muatData(true);
    });
}

void HomeScreen::cekHariBaru()
{
    if (!_jabatanSiap || _onboardingTerbuka)
        return;
    // muatData stores the new date, so the timer and the activation signal may both call this
    // after midnight and only the first call reloads.
    const QDate hari = jam::hariIni();
    const QList<Peran> daftarPeran = semuaPeran();
    if (isi_beranda::adaOnboarding(daftarPeran) && _onboardingMulai && _hariOnboarding && hari > *_hariOnboarding) {
        // A new day: its data afresh and its sessions again.
        _onboardingMulai = false;
        PemuatTugas::tampil(isi_beranda::labelPemuat(daftarPeran.front()));
        muatData(true);
        return;
    }
    // Every role's day data (and the progress built from it) follows the new day too, not only
    // the roles that have sessions; a failed run waits for its retry.
    if (_hariData && hari > *_hariData && (!isi_beranda::adaOnboarding(daftarPeran) || _onboardingMulai))
        muatData(true);
}

QCoro::Task<void> HomeScreen::demo(Peran peranDemo)
{
    // One demo at a time: _demoPeran is set while one is being prepared, and a second press then
    // ends here.
    if (!_proyek || !_ringkasan.sah() || _demoPeran)
        co_return;
    QPointer<HomeScreen> hidup(this);
    _demoPeran = peranDemo;
    _jadwalkan();
    const Proyek proyek = *_proyek;
    const HasilBersama<bool> tlSiap = _tlSiap;
    const HasilBersama<RingkasanBeranda> ringkasan = _ringkasan;
    // The page's own requests are used where they exist. For roles that did not ask for them the
    // demo fetches them itself, and it asks only for what the chosen kind of session needs.
    const HasilBersama<QList<JadwalUm>> jadwal = _jadwalUm.sah() ? _jadwalUm : BerandaData::jadwalUm(*_api, proyek.id);
    const HasilBersama<QList<ProsesKpr>> kpr = peranDemo != Peran::admKpr ? HasilBersama<QList<ProsesKpr>>()
                                               : _kpr.sah()               ? _kpr
                                                                          : BerandaData::kpr(*_api, proyek.id);
    const HasilBersama<QList<BookingSiapKontrak>> siap =
        peranDemo == Peran::admKpr ? HasilBersama<QList<BookingSiapKontrak>>()
        : _siapKontrak.sah()       ? _siapKontrak
                                   : BerandaData::siapKontrak(*_api, proyek.id);
    std::optional<SesiOnboarding> sesi;
    std::exception_ptr galat;
    try {
        if (tlSiap.sah())
            co_await tlSiap;
        if (peranDemo == Peran::admKpr) {
            const QList<ProsesKpr> berkas = co_await kpr;
            if (hidup)
                sesi = langkah_tugas::sesiKpr(_session, berkas, true);
        } else {
            const RingkasanBeranda r = co_await ringkasan;
            const QList<JadwalUm> j = co_await jadwal;
            // As in the day's session, bookings ready for a contract that cannot be had count as none.
            QList<BookingSiapKontrak> s;
            try {
                s = co_await siap;
            } catch (...) {
            }
            if (hidup) {
                QCoro::Task<SesiOnboarding> ts =
                    langkah_tugas::sesiKasir(j, Peran::kasir, proyek, r, _session, s, true);
                sesi = co_await std::move(ts);
            }
        }
    } catch (...) {
        galat = std::current_exception();
    }
    if (!hidup)
        co_return;
    // Preparing ends here, before the session opens or a message is shown, and the pass scheduled
    // next gives the buttons their normal state back.
    _demoPeran.reset();
    _jadwalkan();
    if (galat) {
        snack::tampil(this, QStringLiteral("Demo gagal dimuat: ") + pesanGalat(galat), snack::Jenis::galat);
    } else if (sesi && sesi->langkah.isEmpty()) {
        snack::tampil(this, QStringLiteral("Tidak ada tugas ") + peran::label(peranDemo) +
                                QStringLiteral(" di proyek ini hari ini."));
    } else if (sesi) {
        try {
            QCoro::Task<bool> t = bukaSesi(this, std::move(*sesi), _session, true);
            co_await std::move(t);
        } catch (...) {
            galat = std::current_exception();
        }
        if (galat && hidup)
            snack::tampil(this, QStringLiteral("Demo gagal dimuat: ") + pesanGalat(galat), snack::Jenis::galat);
    }
    if (hidup && _demoPeran) {
        _demoPeran.reset();
        _jadwalkan();
    }
}

bool HomeScreen::demoTampil() const
{
    return _jabatanSiap && !_demoTutup && peran::bolehAturPeran(_jabatan);
}

void HomeScreen::_tutupDemo()
{
    _demoTutup = true;
    // An emptied key differs from any new one, so the next pass rebuilds the arrangement without
    // the card.
    _tataTerakhir.clear();
    _jadwalkan();
}

std::optional<Peran> HomeScreen::peranAktif() const
{
    const QList<Peran> daftarPeran = semuaPeran();
    // The user's choice holds only as long as the account still has that role; otherwise the first
    // role takes over. The choice itself is kept and counts again if the role returns.
    if (_peranPilihan && daftarPeran.contains(*_peranPilihan))
        return _peranPilihan;
    if (daftarPeran.isEmpty())
        return std::nullopt;
    return daftarPeran.front();
}

void HomeScreen::pilihPeran(Peran p)
{
    _peranPilihan = p;
    _jadwalkan();
}

int HomeScreen::jumlahKartuTugas() const
{
    // The card that explains the missing access counts as one, as it stands in place of all the
    // others.
    if (_tanpaProyek)
        return 1;
    int n = _adaKartuLaporan() ? 1 : 0;
    for (const QPointer<KartuPengingat> &k : _pengingat)
        n += k ? 1 : 0;
    return n;
}

QList<KartuPengingat *> HomeScreen::kartuPengingat() const
{
    QList<KartuPengingat *> hasil;
    for (const QPointer<KartuPengingat> &k : _pengingat)
        if (k)
            hasil.append(k.data());
    return hasil;
}

QList<QWidget *> HomeScreen::_kartuTugas(Peran p, bool pertama)
{
    QPointer<HomeScreen> hidup(this);
    const auto buka = [hidup](Hal h) -> std::function<void()> {
        return [hidup, h] {
            if (hidup)
                hidup->_buka(h);
        };
    };
    PembukaPengingat pembuka;
    pembuka.inputPenjualan = buka(Hal::penjualan);
    pembuka.bukaKontrak = buka(Hal::kontrak);
    pembuka.bukaBookingFee = buka(Hal::bookingFee);
    pembuka.bukaBayar = buka(Hal::bayar);
    pembuka.bukaBooking = buka(Hal::booking);
    pembuka.bukaKpr = buka(Hal::kpr);
    pembuka.bukaUnit = [hidup](const ProsesKpr &f) {
        if (hidup)
            hidup->bukaUnit(f);
    };
    pembuka.bukaLegal = [hidup](const QString &jenis, SaringBerkas saring, SaringAkad akad) {
        if (hidup)
            hidup->bukaLegal(jenis, saring, akad);
    };
    const UserSession sesi = _session;
    const BukaFileKpr bukaFile = pembuka.bukaUnit;
    // The list captures the session and the opener, not the page. The opener checks by itself
    // whether the page still lives, so the list may outlast it.
    pembuka.daftarUnit = [sesi, bukaFile](QList<ProsesKpr> file, GrupTL grup) -> QWidget * {
        return new DaftarUnitTL(sesi, std::move(file), grup, bukaFile);
    };
    pembuka.muatUlang = [hidup] {
        if (hidup)
            hidup->muatData(true);
    };
    const auto mulaiKasir = [hidup] {
        if (hidup)
            hidup->onboardingKasir(true);
    };
    const auto mulaiKpr = [hidup] {
        if (hidup)
            hidup->onboardingKpr(true);
    };
    // The alarm panel goes only into the first card of the first role.
    const auto panel = [&]() -> QWidget * { return pertama ? new PanelAlarm(_session) : nullptr; };

    QList<KartuPengingat *> kartu;
    switch (p) {
    case Peran::kasir:
    case Peran::lengkap: {
        // Each card that starts a session gets its own copy of the openers, since `mulai` differs
        // between the cashier and the KPR card while the rest is the same.
        PembukaPengingat pk = pembuka;
        pk.mulai = mulaiKasir;
        kartu.append(new PengingatKasir(_session, p, pk, panel(), true));
        if (p == Peran::lengkap) {
            // Under the cashier card, without the panel and without reporting progress.
            PembukaPengingat pr = pembuka;
            pr.mulai = mulaiKpr;
            kartu.append(new PengingatKpr(_session, pr, nullptr, false));
            kartu.append(new PengingatLegal(_session, pembuka, nullptr, false));
        }
        break;
    }
    case Peran::admKpr: {
        PembukaPengingat pr = pembuka;
        pr.mulai = mulaiKpr;
        kartu.append(new PengingatKpr(_session, pr, panel(), true));
        break;
    }
    case Peran::legal:
        kartu.append(new PengingatLegal(_session, pembuka, panel(), true));
        break;
    case Peran::marketing:
        kartu.append(new PengingatMarketing(_session, pembuka, panel(), true));
        break;
    case Peran::manajer: {
        // One report card serves the whole page; if it already exists, this role adds nothing.
        if (_kartuLaporanTim)
            return {};
        auto *laporan = new KartuLaporanTim;
        connect(laporan, &KartuLaporanTim::buka, this, [this] { _buka(Hal::laporan); });
        connect(laporan, &KartuLaporanTim::muatUlang, this, [this] { muatData(true); });
        _kartuLaporanTim = laporan;
        // Marks the new card as not yet filled, so that the comparison in _perbarui passes the
        // state to it.
        _revLaporanKartu = 0;
        return {laporan};
    }
    case Peran::admPenjualan:
    case Peran::umum:
        return {};
    }
    QList<QWidget *> hasil;
    for (KartuPengingat *k : kartu) {
        _pengingat.append(k);
        // Only cards that report progress are followed. The notifiers are kept in a list which
        // _bangun empties before it deletes the cards.
        if (k->lapor())
            _pantauPengingat.push_back(k->progres().addNotifier([this] { _jumlahkanProgres(); }));
        hasil.append(k);
    }
    return hasil;
}

void HomeScreen::_aturPengingat()
{
    const std::optional<QString> proyekId = _proyek ? std::optional<QString>(_proyek->id) : std::nullopt;
    for (const QPointer<KartuPengingat> &k : _pengingat) {
        // The cards get the request handles and not finished results, so each can show its own
        // waiting or failure. A card that is gone gives a null pointer, for which every cast
        // fails, so it is passed over.
        if (auto *kasir = qobject_cast<PengingatKasir *>(k.data()))
            kasir->setData({proyekId, _ringkasan, _siapKontrak, _jadwalUm});
        else if (auto *m = qobject_cast<PengingatMarketing *>(k.data()))
            m->setData({_ringkasan, _jadwalUm, _kpr});
        else if (auto *kp = qobject_cast<PengingatKpr *>(k.data()))
            kp->setData(_kpr);
        else if (auto *l = qobject_cast<PengingatLegal *>(k.data()))
            l->setData(_legal);
    }
}

void HomeScreen::_jumlahkanProgres()
{
    // Two roles, two cards: the page's pair is their sum, so neither overwrites the other.
    int selesai = 0;
    int total = 0;
    bool ada = false;
    for (const QPointer<KartuPengingat> &k : _pengingat) {
        if (!k || !k->lapor())
            continue;
        // A card that has no pair yet is left out. With 3 of 5 on one card and 1 of 4 on the other
        // the page shows 4 of 9.
        if (const std::optional<std::pair<int, int>> p = k->progres().value()) {
            ada = true;
            selesai += p->first;
            total += p->second;
        }
    }
    // Before any card has reported, the former value stays instead of turning into 0 of 0. An
    // equal sum is not assigned again, so no needless pass is scheduled.
    if (ada && _progres.value() != std::pair<int, int>(selesai, total))
        _progres = std::pair<int, int>(selesai, total);
}

void HomeScreen::_dorongLaluMuat(QWidget *halaman)
{
    ShellHost *s = ShellHost::dari(this);
    if (!halaman)
        return;
    if (!s) {
        // Without a shell nobody takes the page, so it is deleted here. On the normal way its
        // destruction is the signal that the user is back, and the day's data is then read afresh.
        delete halaman;
        return;
    }
    QPointer<HomeScreen> hidup(this);
    connect(halaman, &QObject::destroyed, this, [hidup] {
        if (hidup)
            hidup->muatData(true);
    });
    s->dorong(halaman);
}

void HomeScreen::bukaUnit(const ProsesKpr &file)
{
    _dorongLaluMuat(
        ProsesKprScreen::halaman(_session, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt, file.kunci()));
}

void HomeScreen::bukaLegal(const QString &jenis, SaringBerkas saring, SaringAkad akad)
{
    _dorongLaluMuat(LegalitasScreen::halaman(_session, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt,
                                             jenis, saring, akad));
}

void HomeScreen::_aksiUtama()
{
    const std::optional<Peran> p = peranAktif();
    if (!p)
        return;
    // Only the action is read from the result, so the name, the project and the data are left
    // empty.
    const isi_beranda::IsiUtama isi = isi_beranda::isiUtama(*p, QString(), std::nullopt, {});
    switch (isi.aksi) {
    case isi_beranda::AksiUtama::bukaKpr:
        _buka(Hal::kpr);
        break;
    case isi_beranda::AksiUtama::inputPenjualan:
        _buka(Hal::penjualan);
        break;
    case isi_beranda::AksiUtama::bukaLegal:
        _bukaLaluMuat(Hal::legal);
        break;
    case isi_beranda::AksiUtama::bukaLaporan:
        _buka(Hal::laporan);
        break;
    case isi_beranda::AksiUtama::bukaBooking:
        _buka(Hal::booking);
        break;
    }
}

void HomeScreen::_bukaLaluMuat(Hal hal)
{
    ShellHost *s = ShellHost::dari(this);
    if (!s)
        return;
    const KonteksHal konteks{_session, hal, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt};
    QWidget *w = RegistriHal::buat(konteks);
    if (!w)
        return;
    // The legal page's saves change the legal summary: asked again on the way back.
    if (hal != Hal::legal || _legal.sah()) {
        // For the legal page the reload depends on the legal summary having been asked for at all;
        // for other pages it always follows the closing.
        QPointer<HomeScreen> hidup(this);
        connect(w, &QObject::destroyed, this, [hidup] {
            if (hidup)
                hidup->muatData(true);
        });
    }
    s->dorong(w);
}

void HomeScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool s = Layar::sempit(this);
    // Only crossing the limit between wide and narrow schedules a pass. Other size changes are
    // left to the layouts, so dragging the window edge does not rebuild the page.
    if (s != _sempit) {
        _sempit = s;
        _jadwalkan();
    }
}

void HomeScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The shortcuts work only with the focus inside the page, so it takes the focus when shown,
    // unless one of its children, such as the search field, already has it.
    if (!focusWidget() || !isAncestorOf(focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

} // namespace lotwise
