/*
 * Draws the cells of the unit table and the toolbar controls beside it. A cell measures its
 * content for one width, keeps the result, and uses the same sums for its height, its painting and
 * its tooltip areas, so these have to change together. In the column menu a tick or Reset goes
 * through _ubah, which first updates button and open panel and then tells the page. The legal
 * switch works the other way round: it only reports the wished state and shows it once its owner
 * calls setNyala.
 */
#include "widgets/kolom_unit_parts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "widgets/baris_centang.h"
#include "widgets/form_parts.h"
#include "widgets/saklar.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

const QString kStrip = QStringLiteral("\u2014");
// Line height as a multiple of the pixel size: a 13 px text takes 16.25.
constexpr qreal kTinggiBaris = 1.25;
constexpr qreal kUkuranIrisan = 9.5;
constexpr qreal kIkonJualUlang = 15;
constexpr qreal kIkonCentang = 17;
constexpr qreal kTitik = 5;
constexpr int kJarakIkon = 6;

QFont fontSel(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// An explicit weight wins over `tebal`; zero or less means that none was set.
int bobotSel(const SelUnit &s)
{
    if (s.bobot > 0)
        return s.bobot;
    return s.tebal ? 700 : 400;
}

bool adaTeks(const SelUnit &s)
{
    return s.jenis == SelUnit::Jenis::teks;
}

} // namespace

// Gives a reference into the theme instead of a finished colour, so that the colour is looked up
// in the active theme when it is needed.
WarnaTema warnaTema(WarnaSel w)
{
    switch (w) {
    case WarnaSel::utama:
        return &Tok::teks;
    case WarnaSel::sekunder:
        return &Tok::teksSekunder;
    case WarnaSel::redup:
        return &Tok::teksRedup;
    case WarnaSel::aksen:
        return &Tok::aksenTeks;
    case WarnaSel::sukses:
        return &Tok::sukses;
    case WarnaSel::peringatan:
        return &Tok::peringatan;
    case WarnaSel::pembatas:
        return &Tok::garis;
    }
    // Reached only by a value outside the enumerators.
    return &Tok::teks;
}

// ---------------------------------------------------------------------------------------------
// KotakSelUnit

KotakSelUnit::KotakSelUnit(SelUnit sel, RataSel rata, QWidget *parent)
    : QWidget(parent)
    , _sel(std::move(sel))
    , _rata(rata)
{
    setObjectName(QStringLiteral("selUnit"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _aturPil();
}

// Keeps a pill child exactly while the cell is of the pill kind. An existing pill is reused as
// long as its text and its colour in the active theme still match, which spares widgets when many
// rows are redrawn.
void KotakSelUnit::_aturPil()
{
    const bool pil = _sel.jenis == SelUnit::Jenis::pil;
    if (_pil && (!pil || _pil->teks() != _sel.teks || _pil->warna() != warnaTema(_sel.warna).warna(Tok::aktif()))) {
        delete _pil;
        _pil = nullptr;
    }
    if (pil && !_pil) {
        _pil = new Pill(_sel.teks, warnaTema(_sel.warna), this);
        // The mouse passes through to the cell, which answers the tooltips for the whole area.
        _pil->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a parent that is already visible stays hidden until shown.
        _pil->show();
    }
}

void KotakSelUnit::setSel(SelUnit sel, RataSel rata)
{
    _sel = std::move(sel);
    _rata = rata;
    // -1 matches no real width, so the next question measures anew. All three caches go before
    // _aturPil and the placing of the pill, which depend on the new content.
    _ukurLebar = -1;
    _bungkusLebar = -1;
    _muatLebar = -1;
    _aturPil();
    // In a layout the size may change; a table places its cells itself (and a posted layout
    // request per cell is what a redraw of many rows must not cost).
    if (parentWidget() && parentWidget()->layout())
        updateGeometry();
    // A cell that keeps its size gets no resize event, and a new or changed pill would stay
    // unplaced; the handler is therefore run by hand.
    if (_pil) {
        QResizeEvent e(size(), size());
        resizeEvent(&e);
    }
    update();
}

QString KotakSelUnit::teksTampil() const
{
    if (adaTeks(_sel) && _sel.teks.isEmpty())
        return kStrip;
    return _sel.teks;
}

QFont KotakSelUnit::_fontUtama() const
{
    return fontSel(_sel.ukuran, bobotSel(_sel));
}

// Cuts the main and the lower text to the width once and keeps both, so repeated paints at one
// width cost nothing. Only the width is the key: any change of content or font has to reset
// _muatLebar.
void KotakSelUnit::_muat(qreal lebar) const
{
    if (lebar == _muatLebar)
        return;
    _muatLebar = lebar;
    _muatUtama = teksMuat(teksTampil(), _fontUtama(), lebar, true, 1.0);
    _muatBawah =
        _sel.bawah.isEmpty() ? TeksMuat{} : teksMuat(_sel.bawah, fontSel(_sel.ukuranBawah, 400), lebar, true, 1.0);
}

// For wrapped text this also fills _barisBungkus, which paintEvent draws from. The height of
// wrapped text never falls below that of a single line.
qreal KotakSelUnit::_tinggiUtama(qreal lebar) const
{
    switch (_sel.jenis) {
    case SelUnit::Jenis::pil:
        return _pil ? _pil->sizeHint().height() : 0;
    case SelUnit::Jenis::titik:
        return kTitik;
    case SelUnit::Jenis::centang:
        return kIkonCentang;
    case SelUnit::Jenis::teks:
        break;
    }
    const qreal baris = _sel.ukuran * kTinggiBaris;
    // An empty text shows only the dash, so it takes one line whatever the cell allows.
    if (_sel.baris <= 1 || _sel.teks.isEmpty())
        return baris;
    if (lebar == _bungkusLebar)
        return _bungkusTinggi;
    // The lines are kept for the paint: wrapping is the costly part.
    const QFont f = _fontUtama();
    _barisBungkus = barisTeksBungkus(_sel.teks, f, std::max<qreal>(1, lebar), _sel.baris);
    _bungkusLebar = lebar;
    _bungkusTinggi = std::max(baris, qreal(_barisBungkus.size()) * QFontMetricsF(f).height());
    return _bungkusTinggi;
}

// Adds up the parts from top to bottom. A 13 px text over an 11 px one gives 16.25 + 1 + 13.75 =
// 31; with a slice mark another 2 + 11.875 follow, 44.875 in all, rounded up to 45. Only the last
// width asked for is remembered.
int KotakSelUnit::heightForWidth(int w) const
{
    if (w == _ukurLebar)
        return _ukurTinggi;
    qreal h = _tinggiUtama(w);
    if (adaTeks(_sel) && !_sel.bawah.isEmpty())
        h += 1 + _sel.ukuranBawah * kTinggiBaris;
    if (!_sel.tandaIrisan.isEmpty())
        h += 2 + kUkuranIrisan * kTinggiBaris;
    _ukurLebar = w;
    _ukurTinggi = int(std::ceil(h));
    return _ukurTinggi;
}

// The widest part decides. The resale icon adds 6 + 15 = 21 to the pill's width.
QSize KotakSelUnit::sizeHint() const
{
    qreal w = 0;
    switch (_sel.jenis) {
    case SelUnit::Jenis::pil:
        w = (_pil ? _pil->sizeHint().width() : 0) + (_sel.jualUlang ? kJarakIkon + kIkonJualUlang : 0);
        break;
    case SelUnit::Jenis::titik:
        w = kTitik;
        break;
    case SelUnit::Jenis::centang:
        w = kIkonCentang;
        break;
    case SelUnit::Jenis::teks:
        w = lebarTeksAngkaTetap(_fontUtama(), teksTampil());
        if (!_sel.bawah.isEmpty())
            w = std::max(w, lebarTeksAngkaTetap(fontSel(_sel.ukuranBawah, 400), _sel.bawah));
        break;
    }
    if (!_sel.tandaIrisan.isEmpty())
        w = std::max(w, QFontMetricsF(fontSel(kUkuranIrisan, 700)).horizontalAdvance(_sel.tandaIrisan));
    // Rounded up with one pixel to spare: 40.2 becomes 42.
    const int lebar = int(std::ceil(w)) + 1;
    return {lebar, heightForWidth(lebar)};
}

// No minimum width, so a column may squeeze the cell and its text is cut. Before the first layout
// there is no width yet, and the preferred one stands in.
QSize KotakSelUnit::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

Qt::Alignment KotakSelUnit::_alignH() const
{
    switch (_rata) {
    case RataSel::kiri:
        return Qt::AlignLeft;
    case RataSel::tengah:
        return Qt::AlignHCenter;
    case RataSel::kanan:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// In a cell 100 wide, content of 40 starts at 0, 30 or 60. Content wider than the cell gives a
// negative start when centred or set right.
qreal KotakSelUnit::_xRata(qreal lebarIsi) const
{
    switch (_rata) {
    case RataSel::kiri:
        return 0;
    case RataSel::tengah:
        return (width() - lebarIsi) / 2;
    case RataSel::kanan:
        return width() - lebarIsi;
    }
    return 0;
}

// Centres the content in a row made taller by other cells: 31 in a height of 40 starts at 4.5.
// Content that is too tall starts at the top.
qreal KotakSelUnit::_atas() const
{
    return std::max<qreal>(0, (height() - heightForWidth(width())) / 2.0);
}

// Pill, gap and icon are aligned as one group. A pill of 60 set right in a cell of 100 makes a
// group of 81 from x 19, so the icon runs from 85 to 100. Painting and tooltip both use this area;
// it is empty when there is no icon.
QRectF KotakSelUnit::rectJualUlang() const
{
    if (_sel.jenis != SelUnit::Jenis::pil || !_sel.jualUlang || !_pil)
        return {};
    const QSize ps = _pil->sizeHint();
    const qreal lebarIsi = ps.width() + kJarakIkon + kIkonJualUlang;
    const qreal x = _xRata(lebarIsi) + ps.width() + kJarakIkon;
    return {x, _atas() + (ps.height() - kIkonJualUlang) / 2, kIkonJualUlang, kIkonJualUlang};
}

QRectF KotakSelUnit::rectIrisan() const
{
    if (_sel.tandaIrisan.isEmpty())
        return {};
    const qreal w = QFontMetricsF(fontSel(kUkuranIrisan, 700)).horizontalAdvance(_sel.tandaIrisan);
    // Repeats the sums of heightForWidth up to the mark; a change in one has to be made in the
    // other.
    const qreal y = _atas() + _tinggiUtama(width()) +
                    (adaTeks(_sel) && !_sel.bawah.isEmpty() ? 1 + _sel.ukuranBawah * kTinggiBaris : 0) + 2;
    const qreal lebar = std::min<qreal>(w, width());
    return {_xRata(lebar), y, lebar, kUkuranIrisan * kTinggiBaris};
}

// The icon comes first, with 2 px around it to make it easier to hit, then the mark, then the cell
// as a whole. Over the mark an empty `tipIrisan` means no tooltip, not the cell's.
QString KotakSelUnit::tooltipDi(QPointF p) const
{
    if (const QRectF r = rectJualUlang(); !r.isEmpty() && r.adjusted(-2, -2, 2, 2).contains(p))
        return kTipJualUlang;
    if (const QRectF r = rectIrisan(); !r.isEmpty() && r.contains(p))
        return _sel.tipIrisan;
    return _sel.tooltip;
}

bool KotakSelUnit::event(QEvent *e)
{
    // Another font or text scale: measured anew.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        // The caches know only their width, so a new font at the same width would otherwise go
        // unnoticed.
        _ukurLebar = -1;
        _bungkusLebar = -1;
        _muatLebar = -1;
    }
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const QString tip = tooltipDi(he->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored tooltip event travels on to the parent widget, which may have a tip of
            // its own.
            e->ignore();
        } else {
            QToolTip::showText(he->globalPos(), teksTooltipPolos(tip), this);
        }
        return true;
    }
    return QWidget::event(e);
}

void KotakSelUnit::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (_pil) {
        const QSize ps = _pil->sizeHint();
        const qreal lebarIsi = ps.width() + (_sel.jualUlang ? kJarakIkon + kIkonJualUlang : 0);
        const int w = std::min(ps.width(), width());
        // Pulled to the left edge and narrowed to the cell when the pill does not fit.
        _pil->setGeometry(int(std::max<qreal>(0, _xRata(lebarIsi))), int(_atas()), w, ps.height());
    }
}

void KotakSelUnit::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lebar = width();
    // `y` runs down the cell through the same parts, in the same order, as heightForWidth adds
    // them.
    qreal y = _atas();
    const Qt::Alignment align = _alignH();
    switch (_sel.jenis) {
    case SelUnit::Jenis::pil:
        // The pill is a child and paints itself; only the icon beside it is drawn here.
        if (const QRectF r = rectJualUlang(); !r.isEmpty())
            lukisIkonMaterial(p, r, QStringLiteral("history"), t.peringatan, kIkonJualUlang);
        y += _tinggiUtama(lebar);
        break;
    case SelUnit::Jenis::titik: {
        p.setPen(Qt::NoPen);
        p.setBrush(warnaTema(_sel.warna).warna(t));
        p.drawEllipse(QRectF(_xRata(kTitik), y, kTitik, kTitik));
        y += kTitik;
        break;
    }
    case SelUnit::Jenis::centang:
        lukisIkonMaterial(p, QRectF(_xRata(kIkonCentang), y, kIkonCentang, kIkonCentang),
                          QStringLiteral("check_circle"), warnaTema(_sel.warna).warna(t), kIkonCentang);
        y += kIkonCentang;
        break;
    case SelUnit::Jenis::teks: {
        const bool kosong = _sel.teks.isEmpty();
        const QColor warna = kosong ? t.teksRedup : warnaTema(_sel.warna).warna(t);
        const QFont f = _fontUtama();
        // Asked before the branch because it brings _barisBungkus up to this width; heightForWidth
        // may have answered from its cache for it.
        const qreal h = _tinggiUtama(lebar);
        if (_sel.baris <= 1 || kosong) {
            p.setPen(warna);
            // No shrinking: a cut text ends in "…", as every cell of the table.
            _muat(lebar);
            p.setFont(_muatUtama.font);
            lukisTeksAngkaTetap(p, QRectF(0, y, lebar, h), align | Qt::AlignVCenter, _muatUtama.teks);
        } else {
            const QFontMetricsF fm(f);
            p.setFont(f);
            p.setPen(warna);
            qreal yb = y;
            for (const QString &b : std::as_const(_barisBungkus)) {
                qreal x = 0;
                if (align != Qt::AlignLeft) {
                    const qreal w = fm.horizontalAdvance(b);
                    x = align == Qt::AlignRight ? lebar - w : (lebar - w) / 2;
                }
                // Drawing at a point takes the baseline, hence the ascent on top of the line's
                // upper edge.
                p.drawText(QPointF(x, yb + fm.ascent()), b);
                yb += fm.height();
            }
        }
        y += h;
        if (!_sel.bawah.isEmpty()) {
            y += 1;
            const qreal hb = _sel.ukuranBawah * kTinggiBaris;
            p.setPen(warnaTema(_sel.warnaBawah).warna(t));
            _muat(lebar);
            p.setFont(_muatBawah.font);
            lukisTeksAngkaTetap(p, QRectF(0, y, lebar, hb), align | Qt::AlignVCenter, _muatBawah.teks);
            y += hb;
        }
        break;
    }
    }
    if (const QRectF r = rectIrisan(); !r.isEmpty()) {
        p.setPen(t.aksenTeks);
        lukisTeksMuat(p, QRectF(0, r.top(), lebar, r.height()), align | Qt::AlignVCenter, _sel.tandaIrisan,
                      fontSel(kUkuranIrisan, 700), false, 1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// MenuKolom

// The open menu: a layer over the window of the anchor that closes on a press outside its card
// or on Escape, with the card 6 px below the anchor.
class MenuKolom::Panel : public QWidget {
public:
    Panel(MenuKolom *menu, QWidget *jendela)
        : QWidget(jendela)
        , _menu(menu)
        , _kartu(new QWidget(this))
    {
        setObjectName(QStringLiteral("menuKolom"));
        // Presses on the layer must not bubble up to the window beneath it.
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::StrongFocus);
        // The layer is no part of the window's layout, so it follows the window's size through
        // this filter.
        jendela->installEventFilter(this);
        setGeometry(jendela->rect());

        auto *lapis = new QVBoxLayout(_kartu);
        lapis->setContentsMargins(8, 8, 8, 10);
        lapis->setSpacing(0);
        auto *kepala = new QHBoxLayout;
        kepala->setContentsMargins(8, 0, 0, 4);
        GayaTeksTema gJudul = GayaTeksTema::dengan(11, 700, &Tok::teksRedup);
        gJudul.jarak = 0.8;
        kepala->addWidget(new TeksTema(QStringLiteral("PILIH KOLOM"), gJudul, _kartu), 1);
        GayaTombol gReset = GayaTombol::teksSaja();
        gReset.tinggi = 30;
        gReset.ukuranTeks = 12.5;
        gReset.padding = 10;
        _reset = new Tombol(
            QStringLiteral("Reset"),
            [this] {
                if (_menu)
                    _menu->reset();
            },
            _kartu, gReset);
        _reset->setObjectName(QStringLiteral("menuKolom.reset"));
        kepala->addWidget(_reset);
        lapis->addLayout(kepala);
        for (const auto &[kunci, judul] : menu->_kolom) {
            auto *b = new BarisCentang(
                judul,
                [this, k = kunci](bool mau) {
                    if (_menu)
                        _menu->atur(k, mau);
                },
                _kartu);
            b->setProperty("kunci", kunci);
            b->setObjectName(u"menuKolom." + kunci);
            _item.append({kunci, b});
            lapis->addWidget(b);
        }
        auto *catatan = new TeksTema(QStringLiteral("No & Konsumen selalu tampil"),
                                     GayaTeksTema::dengan(11.5, 400, &Tok::teksRedup), _kartu);
        catatan->setContentsMargins(8, 6, 8, 0);
        lapis->addWidget(catatan);
        // Both need the finished card: segarkan sets the Reset button and the rows, _tata takes
        // the card's size from its hint.
        segarkan();
        _tata();
    }

    // The set holds the hidden columns, so a row is ticked when its key is absent. Reset is off
    // while nothing is hidden.
    void segarkan()
    {
        if (!_menu)
            return;
        const QSet<QString> &s = _menu->_sembunyi;
        _reset->setEnabled(!s.isEmpty());
        for (const auto &[kunci, b] : std::as_const(_item))
            b->setDicentang(!s.contains(kunci));
    }

    BarisCentang *item(const QString &kunci) const
    {
        for (const auto &[k, b] : _item)
            if (k == kunci)
                return b;
        return nullptr;
    }
    Tombol *reset() const { return _reset; }
    QWidget *kartu() const { return _kartu; }

    // Works once; later calls do nothing. Deletion is deferred because the call can come from one
    // of the panel's own event handlers.
    void tutup()
    {
        if (_tutup)
            return;
        _tutup = true;
        hide();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == parent() && e->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget *>(obj)->rect());
            _tata();
        }
        // Only listens in: the window still gets its resize event.
        return QWidget::eventFilter(obj, e);
    }
    // Closing goes through the menu, so that it forgets the panel and gives the focus back; the
    // panel closes itself only when the menu is already gone.
    void mousePressEvent(QMouseEvent *e) override
    {
        e->accept();
        if (_kartu->geometry().contains(e->position().toPoint()))
            return;
        // A press on the anchor itself toggles through the anchor: close here, and swallow
        // the press so that it does not reopen at once.
        if (_menu)
            _menu->tutup();
        else
            tutup();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            if (_menu)
                _menu->tutup();
            else
                tutup();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = _kartu->geometry();
        // Painted by the layer because the shadow reaches beyond the card, where a child could not
        // draw. The rest stays unpainted and shows the page.
        lukisKartu(p, r, t, 14, t.permukaan, Bayangan::menu());
        p.setPen(QPen(t.garis, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    // Keeps the card 8 px inside the window. With a window of 800 x 600, a card of 240 x 300 and
    // the anchor's lower left corner at 700, 400, x falls back to 552, and y, first 406, moves up
    // to 292.
    void _tata()
    {
        QWidget *jendela = parentWidget();
        if (!jendela || !_menu)
            return;
        const int w = std::max(220, _kartu->sizeHint().width());
        const int h = std::min(_kartu->sizeHint().height(), std::max(120, jendela->height() - 16));
        const QWidget *jangkar = _menu->_tombol;
        const QPoint kiriBawah = jangkar->mapTo(jendela, QPoint(0, jangkar->height()));
        // The inner maximum keeps the upper bound from dropping below 8 in a very narrow window,
        // which std::clamp does not allow.
        int x = std::clamp(kiriBawah.x(), 8, std::max(8, jendela->width() - w - 8));
        int y = kiriBawah.y() + 6;
        if (y + h > jendela->height() - 8)
            y = std::max(8, jendela->height() - 8 - h);
        _kartu->setGeometry(x, y, w, h);
        update();
    }

    QPointer<MenuKolom> _menu;
    QWidget *_kartu;
    Tombol *_reset = nullptr;
    QList<std::pair<QString, BarisCentang *>> _item;
    bool _tutup = false;
};

MenuKolom::MenuKolom(QList<Pasangan> kolom, QSet<QString> sembunyi, std::function<void(const QSet<QString> &)> ubah,
                     QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _sembunyi(std::move(sembunyi))
    , _ubahFn(std::move(ubah))
{
    setObjectName(QStringLiteral("kolom"));
    auto *lapis = new QHBoxLayout(this);
    lapis->setContentsMargins(0, 0, 0, 0);
    GayaTombol g = GayaTombol::garis();
    g.tinggi = 36;
    g.ukuranTeks = 13;
    g.padding = 14;
    _tombol = new Tombol(
        label(),
        [this] {
            if (terbuka())
                tutup();
            else
                buka();
        },
        this, g, QStringLiteral("view_column"));
    lapis->addWidget(_tombol);
}

// The panel is a child of the window, not of this widget, and would stay open without this.
MenuKolom::~MenuKolom()
{
    if (Panel *p = _panelAktif())
        p->tutup();
}

// The cast holds because buka stores nothing but a Panel in _panel.
MenuKolom::Panel *MenuKolom::_panelAktif() const
{
    return static_cast<Panel *>(_panel.data());
}

QList<MenuKolom::Pasangan> MenuKolom::pasanganDasar()
{
    QList<Pasangan> p;
    for (const KolomUnit &k : kolom_unit::dasar())
        p.append({k.kunci, k.judul});
    return p;
}

QString MenuKolom::label() const
{
    if (_sembunyi.isEmpty())
        return QStringLiteral("Kolom");
    return QStringLiteral("Kolom · %1 disembunyikan").arg(_sembunyi.size());
}

// Does not call _ubahFn, so a page may call it from the redraw that a change set off without
// starting a loop.
void MenuKolom::setSembunyi(const QSet<QString> &sembunyi)
{
    _sembunyi = sembunyi;
    _tombol->setLabel(label());
    updateGeometry();
    if (Panel *p = _panelAktif())
        p->segarkan();
}

// Does nothing when the menu is open already, or when it is itself the window and has nothing to
// lay the panel over. The focus goes to the panel so that Escape reaches it.
void MenuKolom::buka()
{
    QWidget *jendela = window();
    if (!jendela || jendela == this || _panel)
        return;
    auto *p = new Panel(this, jendela);
    _panel = p;
    p->show();
    p->raise();
    p->setFocus(Qt::PopupFocusReason);
}

void MenuKolom::tutup()
{
    Panel *p = _panelAktif();
    // Forgotten before it closes, so that a nested call finds no panel and returns.
    _panel = nullptr;
    if (!p)
        return;
    // The keyboard goes back to the button, as from every menu of the kit (else the next field of
    // the page, its search, would take the keys).
    const bool fokus = p->isAncestorOf(QApplication::focusWidget()) || p->hasFocus();
    // Hiding moves the focus away, so the question above has to come first.
    p->tutup();
    if (fokus && _tombol->isVisible())
        _tombol->setFocus(Qt::PopupFocusReason);
}

QWidget *MenuKolom::panel() const
{
    const Panel *p = _panelAktif();
    return p ? p->kartu() : nullptr;
}

BarisCentang *MenuKolom::item(const QString &kunci) const
{
    const Panel *p = _panelAktif();
    return p ? p->item(kunci) : nullptr;
}

Tombol *MenuKolom::tombolReset() const
{
    const Panel *p = _panelAktif();
    return p ? p->reset() : nullptr;
}

// Works on a copy, as _ubah is the one to store the new set. `tampil` is the opposite of being in
// it: showing a column removes its key.
void MenuKolom::atur(const QString &kunci, bool tampil)
{
    QSet<QString> baru = _sembunyi;
    if (tampil)
        baru.remove(kunci);
    else
        baru.insert(kunci);
    _ubah(std::move(baru));
}

// With nothing hidden the page is not told, which saves it a redraw.
void MenuKolom::reset()
{
    if (!_sembunyi.isEmpty())
        _ubah({});
}

void MenuKolom::_ubah(QSet<QString> baru)
{
    // The menu shows the change at once; the page's redraw may give the same set back.
    setSembunyi(baru);
    // Called through a local copy, since the page may replace or delete this menu during the call.
    // Nothing of the menu is touched afterwards.
    const auto ubah = _ubahFn;
    if (ubah)
        ubah(baru);
}

// ---------------------------------------------------------------------------------------------
// SaklarLegal

namespace {
constexpr int kTinggiTombolAlat = 36;
constexpr QSize kSaklarKecil(34, 20);
} // namespace

SaklarLegal::SaklarLegal(bool nyala, std::function<void(bool)> ubah, QWidget *parent)
    : KontrolKlik(parent)
    , _nyala(nyala)
    , _ubah(std::move(ubah))
{
    setObjectName(QStringLiteral("dokumenLegal"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The inner switch has no state of its own: it reads _nyala through the first function and
    // passes the wished state on through the second.
    _saklar = new Saklar([this] { return _nyala; },
                         [this](bool mau) {
                             const auto ubahFn = _ubah;
                             if (ubahFn)
                                 ubahFn(mau);
                         },
                         this);
    _saklar->setFixedSize(kSaklarKecil);
    setFixedHeight(kTinggiTombolAlat);
}

// The only place where the state changes after construction. It tells the inner switch to read it
// again and repaints the frame around it.
void SaklarLegal::setNyala(bool nyala)
{
    if (_nyala == nyala)
        return;
    _nyala = nyala;
    _saklar->segarkan();
    update();
}

// Asks for the opposite state without taking it: while on, it calls with false and stays on until
// setNyala(false) arrives. The local copy keeps the function alive if the owner deletes this
// control meanwhile.
void SaklarLegal::diklik()
{
    const auto ubahFn = _ubah;
    if (ubahFn)
        ubahFn(!_nyala);
}

// The three keys act like a click and end here; the others go to the base class.
void SaklarLegal::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        diklik();
        return;
    }
    KontrolKlik::keyPressEvent(e);
}

// 12 before the switch, 34 for it, 8 between, the text, then 14: a text of 95 gives 163. The 12
// and the 8 come back in resizeEvent and paintEvent and have to stay equal.
QSize SaklarLegal::sizeHint() const
{
    const QFontMetricsF fm(Tema::aktif().fontPx(13, 600));
    const int w =
        12 + kSaklarKecil.width() + 8 + int(std::ceil(fm.horizontalAdvance(QStringLiteral("Dokumen Legal")))) + 14;
    return {w, kTinggiTombolAlat};
}

void SaklarLegal::resizeEvent(QResizeEvent *e)
{
    KontrolKlik::resizeEvent(e);
    // Centred in the fixed height: (36 - 20) / 2 = 8 from the top.
    _saklar->move(12, (height() - kSaklarKecil.height()) / 2);
}

void SaklarLegal::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the 1 px border falls on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr qreal radius = 12;
    QColor latar = _nyala ? t.aksenLembut : QColor(Qt::transparent);
    // Pressed wins over hovered. The tint is mixed over the surface colour while off, because the
    // plain state is transparent and offers nothing to mix with.
    if (tekan())
        latar = diAtas(t.aksenTeks, 0.12, _nyala ? t.aksenLembut : t.permukaan);
    else if (hover())
        latar = diAtas(t.aksenTeks, 0.06, _nyala ? t.aksenLembut : t.permukaan);
    p.setPen(QPen(_nyala ? t.aksen : t.garis, 1));
    p.setBrush(latar);
    p.drawRoundedRect(r, radius, radius);
    p.setFont(Tema::aktif().fontPx(13, 600));
    p.setPen(_nyala ? t.aksenTeks : t.teks);
    const qreal x = 12 + kSaklarKecil.width() + 8;
    p.drawText(QRectF(x, 0, width() - x - 8, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QStringLiteral("Dokumen Legal"));
}

// Takes the height, text size and padding of the column menu's button, so that the two match in
// one toolbar row.
Tombol *tombolExcel(std::function<void()> aksi, QWidget *parent)
{
    GayaTombol g = GayaTombol::garis();
    g.tinggi = kTinggiTombolAlat;
    g.ukuranTeks = 13;
    g.padding = 14;
    auto *b = new Tombol(QStringLiteral("Excel"), std::move(aksi), parent, g, QStringLiteral("download"));
    b->setObjectName(QStringLiteral("excel"));
    return b;
}

} // namespace lotwise
