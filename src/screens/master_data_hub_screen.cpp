/*
 * Shows a scrolling page of cards, grouped under headings, where a click on a card opens another
 * page. _bangun() derives the whole content from the session, _jabatan and the current width, then
 * hands it to the scroll area in place of the old content. The constructor builds once with the
 * stored _jabatan, after which _mintaJabatan() awaits the current one and rebuilds only if it
 * differs. A click runs from KartuHal::diklik() through a guarded lambda to _bukaHal() and so to
 * _buka. resizeEvent() rebuilds when the column count changes and otherwise only adjusts the
 * margins.
 */
#include "screens/master_data_hub_screen.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

constexpr int kJarakGrid = 12;

// A group heading: the title in capitals, then the description cut to one line, bottom-aligned.
class KepalaGrup : public QWidget {
public:
    // The title is put in capitals once, here, so that sizeHint() and paintEvent() measure the
    // very string that is drawn.
    KepalaGrup(const QString &judul, const QString &keterangan, QWidget *parent = nullptr)
        : QWidget(parent)
        , _judul(judul.toUpper())
        , _keterangan(keterangan)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The width hint is ignored, so a long title cannot widen the page; the height stays at
        // what sizeHint() gives.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const qreal t = std::max(QFontMetricsF(fontJudul()).height(), QFontMetricsF(fontKet()).height());
        // The description does not count towards the width, because painting cuts it to whatever
        // room the title leaves. The 4 is the left inset used in paintEvent().
        return {qRound(4 + QFontMetricsF(fontJudul()).horizontalAdvance(_judul)), static_cast<int>(std::ceil(t))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tema::aktif().tok();
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont fj = fontJudul();
        const QFont fk = fontKet();
        const QFontMetricsF mj(fj);
        const QFontMetricsF mk(fk);
        // One shared baseline at the bottom.
        const qreal dasar = height() - std::max(mj.descent(), mk.descent());
        qreal x = 4;
        // The title may take all the width there is. With a width of 200 and a title of 260 it
        // gets 196; x then becomes 210, the rest is -10, and the description is not drawn.
        const qreal lebarJudul = std::min(mj.horizontalAdvance(_judul), std::max<qreal>(0, width() - x));
        p.setFont(fj);
        p.setPen(t.teksSekunder);
        // The extra 1 keeps a title that just fits from being elided by a rounding difference.
        p.drawText(QPointF(x, dasar), mj.elidedText(_judul, Qt::ElideRight, lebarJudul + 1));
        x += lebarJudul + 10;
        const qreal sisa = width() - x;
        if (sisa > 0) {
            p.setFont(fk);
            p.setPen(t.teksRedup);
            p.drawText(QPointF(x, dasar), mk.elidedText(_keterangan, Qt::ElideRight, sisa));
        }
    }

private:
    // Both fonts are asked from the active theme on each call rather than stored, so measuring and
    // painting follow the theme of the moment.
    static QFont fontJudul() { return Tema::aktif().fontPx(12, 700, 1.0); }
    static QFont fontKet() { return Tema::aktif().fontPx(12); }

    QString _judul;
    QString _keterangan;
};

// A card of one page: icon square, label over description, chevron; hover fills it with the
// accent tint; a click opens the page.
class KartuHal : public KontrolKlik {
public:
    KartuHal(Hal hal, std::function<void(Hal)> buka, QWidget *parent = nullptr)
        : KontrolKlik(parent)
        , _hal(hal)
        , _buka(std::move(buka))
    {
        setObjectName(QStringLiteral("masterData.kartu.") + hal::kunci(hal));
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
        // The grid cell decides the width and the wrapped text decides the height, so the policy
        // ignores the width hint and declares height-for-width.
        QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }

    Hal hal() const { return _hal; }

    QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(240)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The content is never lower than the 42 high icon square, so a card is at least 42 + 2 *
        // 16 = 74 high. The result is rounded up so that a fraction cannot clip the text.
        const qreal isi = std::max<qreal>(42, tinggiTeks(lebarTeks(w)));
        return static_cast<int>(std::ceil(isi + 2 * kPadding));
    }

protected:
    void diklik() override
    {
        if (_buka)
            _buka(_hal);
    }

    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tema::aktif().tok();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);

        // Half a pixel of inset keeps the 1 wide border wholly inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath bentuk;
        bentuk.addRoundedRect(r, 20, 20);
        p.fillPath(bentuk, hover() ? t.aksenLembut : t.permukaan);
        p.setPen(QPen(t.garis, 1));
        p.drawPath(bentuk);

        const QRectF dalam = QRectF(rect()).adjusted(kPadding, kPadding, -kPadding, -kPadding);
        const QRectF kotak(dalam.left(), dalam.center().y() - 21, 42, 42);
        QPainterPath bentukKotak;
        bentukKotak.addRoundedRect(kotak, 12, 12);
        p.fillPath(bentukKotak, t.aksenLembut);
        lukisIkon(p, kotak, hal::ikon(_hal), t.aksenTeks, 21);

        const QRectF panah(dalam.right() - 20, dalam.center().y() - 10, 20, 20);
        PanahBaris::lukis(p, panah, t);

        const qreal lebar = lebarTeks(width());
        // The fixed parts add up to 116, so a card of that width or less shows only its icon and
        // chevron.
        if (lebar <= 0)
            return;
        const QFont fl = fontLabel();
        const QFont fd = fontKet();
        const qreal hl = QFontMetricsF(fl).height();
        // Measured with the same font, width and two-line limit as in tinggiTeks(); if the two
        // differ, the text no longer fits the height the layout reserved.
        const qreal hd = tinggiTeksBungkus(hal::subjudul(_hal), fd, lebar, 2);
        const qreal tinggi = hl + 2 + hd;
        const qreal x = kotak.right() + 14;
        const qreal y = dalam.center().y() - tinggi / 2;
        lukisTeksBungkus(p, QRectF(x, y, lebar, hl), hal::label(_hal), fl, t.teks, 1);
        lukisTeksBungkus(p, QRectF(x, y + hl + 2, lebar, hd), hal::subjudul(_hal), fd, t.teksRedup, 2);
    }

private:
    static constexpr qreal kPadding = 16;

    static QFont fontLabel() { return Tema::aktif().fontPx(14.5, 700); }
    static QFont fontKet() { return Tema::aktif().fontPx(12.5); }
    // The width of the text column: the card less its padding, the icon square with its gap,
    // and the chevron with a gap of 8.
    static qreal lebarTeks(int w) { return w - 2 * kPadding - 42 - 14 - 8 - 20; }
    // One label line, a gap of 2 and up to two description lines. Without a positive width a
    // single description line is assumed, so the wrapping code is not asked to wrap into nothing.
    qreal tinggiTeks(qreal lebar) const
    {
        const qreal hl = QFontMetricsF(fontLabel()).height();
        const qreal hd =
            lebar > 0 ? tinggiTeksBungkus(hal::subjudul(_hal), fontKet(), lebar, 2) : QFontMetricsF(fontKet()).height();
        return hl + 2 + hd;
    }

    Hal _hal;
    std::function<void(Hal)> _buka;
};

// The cards of one group in rows of `kolom` equal cells; the last row is filled with empty
// cells, and the cards of a row share the height of its tallest.
QWidget *buatGrid(const QList<Hal> &halaman, int kolom, const std::function<void(Hal)> &buka)
{
    // The grid is returned without a parent, so the caller has to place it in a widget that owns
    // it.
    auto *grid = new QWidget;
    grid->setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QGridLayout(grid);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setHorizontalSpacing(kJarakGrid);
    tata->setVerticalSpacing(kJarakGrid);
    // Equal stretch, together with cells that ignore their width hints, gives columns of the same
    // width whatever the texts are.
    for (int c = 0; c < kolom; ++c)
        tata->setColumnStretch(c, 1);
    // Division rounded up: 6 pages in 4 columns give (6 + 3) / 4 = 2 rows, that is 8 cells, of
    // which 2 stay empty. `kolom` must be at least 1, which jumlahKolom() ensures.
    const int baris = (static_cast<int>(halaman.size()) + kolom - 1) / kolom;
    for (int i = 0; i < baris * kolom; ++i) {
        QWidget *sel;
        if (i < halaman.size()) {
            sel = new KartuHal(halaman.at(i), buka, grid);
        } else {
            sel = new QWidget(grid);
            sel->setObjectName(QStringLiteral("masterData.selKosong"));
            sel->setAttribute(Qt::WA_TranslucentBackground);
            sel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        tata->addWidget(sel, i / kolom, i % kolom);
    }
    return grid;
}

} // namespace

const QList<MasterDataHubScreen::Grup> &MasterDataHubScreen::tabelGrup()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order here is the order on the page, and _bangun() makes entrance keys from
    // the titles, so these should stay distinct.
    static const QList<Grup> tabel = {
        {QStringLiteral("Properti"),
         QStringLiteral("Unit, kategori, tipe & proyek"),
         {Hal::unit, Hal::kategori, Hal::tipeUnit, Hal::proyek}},
        {QStringLiteral("Rekanan & Personil"),
         QStringLiteral("Konsumen, rekanan, tim marketing & karyawan"),
         {Hal::konsumen, Hal::supplier, Hal::marketing, Hal::karyawan, Hal::jabatan, Hal::pejabat}},
        {QStringLiteral("Teknik & Anggaran"),
         QStringLiteral("Item pekerjaan pembangunan & RAB"),
         {Hal::pekerjaan, Hal::rab}},
        {QStringLiteral("Akuntansi"),
         QStringLiteral("Bagan akun, cashflow & pajak"),
         {Hal::akun, Hal::subAkun, Hal::cashflow, Hal::pajak}},
        {QStringLiteral("Transaksi"), QStringLiteral("Format nomor kwitansi"), {Hal::formatKwt}},
    };
    return tabel;
}

QList<MasterDataHubScreen::Grup> MasterDataHubScreen::grupTerlihat(const QList<Hal> &diizinkan)
{
    QList<Grup> hasil;
    for (const Grup &g : tabelGrup()) {
        // A fresh group with an empty page list is filled, so the shared table is left untouched.
        Grup tetap{g.judul, g.keterangan, {}};
        for (Hal h : g.halaman)
            if (diizinkan.contains(h) && RegistriHal::ada(h))
                tetap.halaman.append(h);
        if (!tetap.halaman.isEmpty())
            hasil.append(std::move(tetap));
    }
    return hasil;
}

int MasterDataHubScreen::jumlahKolom(qreal lebar)
{
    // Tested from the widest limit down, so the first match wins: 1000 fails 1240, passes 900 and
    // gives 3.
    if (lebar >= 1240)
        return 4;
    if (lebar >= 900)
        return 3;
    if (lebar >= 560)
        return 2;
    return 1;
}

MasterDataHubScreen::MasterDataHubScreen(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
{
    setObjectName(QStringLiteral("masterDataHubScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The function can be called when the page is already gone; the guarded pointer then turns the
    // call into nothing.
    QPointer<MasterDataHubScreen> hidup(this);
    _buka = [hidup](Hal h) {
        if (hidup)
            shell::bukaHal(hidup, h);
    };

    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(this);
    _gulir->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which the grid relies on to share out its
    // columns.
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir);

    // Has to be set before _bangun(), which works out the allowed pages from it. Building before
    // the request means the page has content while the answer is awaited.
    _jabatan = InfoAkun::jabatanTersimpan(_session);
    _bangun();
    _mintaJabatan();
}

MasterDataHubScreen::~MasterDataHubScreen() = default;

void MasterDataHubScreen::setBuka(std::function<void(Hal)> buka)
{
    _buka = std::move(buka);
    _bangun();
}

QCoro::Task<void> MasterDataHubScreen::_mintaJabatan()
{
    QPointer<MasterDataHubScreen> hidup(this);
    const QString jabatan = co_await InfoAkun::jabatan(_session);
    // The page may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!hidup)
        co_return;
    if (jabatan == _jabatan)
        co_return;
    _jabatan = jabatan;
    _bangun();
}

void MasterDataHubScreen::_bukaHal(Hal h)
{
    // Read at the moment of the click, so the cards use whatever function is set by then; an empty
    // one makes a click do nothing.
    if (_buka)
        _buka(h);
}

void MasterDataHubScreen::_bangun()
{
    // During construction this is not yet the final width. The resize that follows corrects the
    // columns or the margins.
    const qreal lebar = width();
    _kolom = jumlahKolom(lebar);
    _grup = grupTerlihat(InfoAkun::navigasi(_session, _jabatan));

    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(isi);
    const int pad = qRound(Layar::padTepi(lebar));
    // resizeEvent() sets the same margins without a rebuild, so a change here has to be made there
    // too.
    tata->setContentsMargins(pad, 28, pad, 40);
    tata->setSpacing(0);

    auto *kepala = new QWidget;
    kepala->setObjectName(QStringLiteral("masterData.kepala"));
    kepala->setAttribute(Qt::WA_TranslucentBackground);
    auto *tataKepala = new QVBoxLayout(kepala);
    tataKepala->setContentsMargins(0, 0, 0, 0);
    tataKepala->setSpacing(4);
    const GayaTeks &gh = GayaTeks::dari(Teks::HeadlineMedium);
    GayaTeksTema gJudul;
    gJudul.ukuran = gh.ukuran;
    gJudul.bobot = gh.bobot;
    gJudul.jarak = gh.jarak;
    auto *judul = new TeksTema(QStringLiteral("Master Data"), gJudul, kepala);
    judul->setObjectName(QStringLiteral("masterData.judul"));
    tataKepala->addWidget(judul);
    GayaTeksTema gSub;
    gSub.warna = &Tok::teksSekunder;
    gSub.barisMaks = 0;
    auto *sub = new TeksTema(QStringLiteral("Pilih data yang ingin dilihat atau diubah."), gSub, kepala);
    sub->setObjectName(QStringLiteral("masterData.subjudul"));
    tataKepala->addWidget(sub);
    tata->addWidget(new Muncul(kepala, 0, isi, QStringLiteral("masterData.kepala")));

    QPointer<MasterDataHubScreen> hidup(this);
    // The cards go through _bukaHal() instead of holding a copy of _buka, and do nothing once the
    // page is gone.
    const std::function<void(Hal)> buka = [hidup](Hal h) {
        if (hidup)
            hidup->_bukaHal(h);
    };
    for (int g = 0; g < _grup.size(); ++g) {
        const Grup &grup = _grup.at(g);
        tata->addSpacing(26);
        auto *kepalaGrup = new KepalaGrup(grup.judul, grup.keterangan);
        kepalaGrup->setObjectName(QStringLiteral("masterData.grup"));
        // The number after the widget is its place in the entrance order: the page heading is 0,
        // group 0 takes 1 and 2, group 1 takes 3 and 4.
        tata->addWidget(new Muncul(kepalaGrup, 2 * g + 1, isi, QStringLiteral("masterData.grup.") + grup.judul));
        tata->addSpacing(12);
        QWidget *grid = buatGrid(grup.halaman, _kolom, buka);
        grid->setObjectName(QStringLiteral("masterData.grid"));
        tata->addWidget(new Muncul(grid, 2 * g + 2, isi, QStringLiteral("masterData.grid.") + grup.judul));
    }
    if (_grup.isEmpty()) {
        // Nothing this account may open: say so rather than leave the page blank.
        tata->addSpacing(26);
        auto *kosong =
            new PesanLaporan(QStringLiteral("inventory_2"), QStringLiteral("Belum ada data master"),
                             QStringLiteral("Belum ada halaman data master yang bisa dibuka dari akun ini."));
        kosong->setObjectName(QStringLiteral("masterData.kosong"));
        // Flat, like the page cards, so that its edge lines up with the title.
        GayaKartu datar;
        datar.bayangan = Bayangan::tanpa();
        kosong->setGaya(datar);
        tata->addWidget(new Muncul(kosong, 1, isi, QStringLiteral("masterData.kosong")));
    }
    tata->addStretch(1);

    // setWidget deletes the old content at once (no rebuild starts inside a card's own click).
    _gulir->setWidget(isi);
    // Kept so that resizeEvent() can reach the layout; each rebuild must replace it, since the
    // previous content has just been deleted.
    _isi = isi;
}

void MasterDataHubScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Going from 1000 to 1100 stays at 3 columns and only moves the margins; reaching 1240 gives 4
    // and rebuilds the cards.
    if (jumlahKolom(width()) != _kolom) {
        _bangun();
    } else if (_isi) {
        const int pad = qRound(Layar::padTepi(width()));
        _isi->layout()->setContentsMargins(pad, 28, pad, 40);
    }
}

} // namespace lotwise
