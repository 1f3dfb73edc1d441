/*
 * Runs the step of the sale form where the unit and payment way are chosen and the price, VAT,
 * down payment and booking fee are entered. The sale itself lives in the PenjualanInput of the
 * context: handlers recompute its figures, and the unit and payment choices leave through the
 * context's callbacks. A refresh stores the new context, starts a load of payment ways when the
 * project differs, and then brings the panels in line with the sale, one after the other. Some
 * fields take their label, colour or tap handler only at construction, so they sit in slots and
 * are replaced when those must change. The waits for the picker and for the payment ways are
 * coroutines that check, once resumed, whether the step still exists and the answer is still
 * wanted.
 */
#include "screens/penjualan/tab_penjualan.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QStringBuilder>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "services/galat.h"
#include "services/master_data.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/baris_centang.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"
#include "widgets/saklar.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tata_kartu.h"

namespace lotwise::penjualan {

namespace {

constexpr int kJarakPanel = 16;
constexpr int kDurasiKartuMs = 300;

// Makes an empty container for a widget that is created later or replaced during refreshes. The
// container comes back through `wadah` to be put in a row, while the caller keeps the layout to
// fill. The container has no parent until it is placed in one.
QVBoxLayout *slotKosong(QWidget *&wadah)
{
    wadah = new QWidget;
    auto *v = new QVBoxLayout(wadah);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return v;
}

// Puts `baru` in the slot in place of `lama` (deleted later: it may be in the middle of an event).
template <typename W> void ganti(QVBoxLayout *slot, W *&lama, W *baru)
{
    // On the first call there is no old widget and the new one is simply added. Otherwise the old
    // one is hidden at once, since deleteLater leaves it alive until the event loop runs again.
    // `lama` refers to the caller's own pointer, so that pointer moves to the new widget before
    // anything can use the old one.
    if (lama) {
        slot->removeWidget(lama);
        lama->hide();
        lama->deleteLater();
    }
    lama = baru;
    slot->addWidget(baru);
    baru->show(); // at once, not on the layout's queued show
}

// A field whose note may wrap to a second line takes the height it needs for its width (a fixed
// height would hold the note to its one-line height).
IsianForm *bolehTinggi(IsianForm *f)
{
    f->setSizePolicy(f->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    return f;
}

// The loaders of the unit picker (no MasterData: nothing to list).
QCoro::Task<QList<Unit>> unitDari(MasterData *md)
{
    // The coroutine takes the pointer by value, so it depends on no widget while it waits; the
    // MasterData itself must outlive the wait.
    if (!md)
        co_return QList<Unit>{};
    co_return co_await md->unit();
}

QCoro::Task<QList<UnitTag>> tagDari(MasterData *md)
{
    if (!md)
        co_return QList<UnitTag>{};
    co_return co_await md->tagUnit();
}

bool punyaFokus(const QWidget *w)
{
    // Focus usually rests on a line edit inside a form field and not on the field itself, so a
    // descendant with focus counts too. A null widget has no focus.
    const QWidget *f = QApplication::focusWidget();
    return f && w && (f == w || w->isAncestorOf(f));
}

TeksTema *teksKecil(const QString &teks, qreal ukuran, int bobot, WarnaTema warna, int barisMaks = 1)
{
    return new TeksTema(teks, GayaTeksTema::dengan(ukuran, bobot, warna, barisMaks, Qt::AlignLeft | Qt::AlignTop));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The VAT amount: bold, figures of equal width; in a narrow window right-aligned and scaled
// down to the width it is given.

class TabPenjualan::AngkaPpn final : public QWidget {
public:
    explicit AngkaPpn(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // tunggu: the amount is not known yet ("Rp …" stands in its place).
    void setNilai(qint64 nilai, bool aktif, bool tunggu = false)
    {
        // Equal values end here, so the refresh that follows each change does not ask for a new
        // layout when the amount stayed the same. All three values count, because `aktif` changes
        // the colour and `tunggu` the text.
        if (nilai == _nilai && aktif == _aktif && tunggu == _tunggu)
            return;
        _nilai = nilai;
        _aktif = aktif;
        _tunggu = tunggu;
        updateGeometry();
        update();
    }
    QString teks() const { return _tunggu ? QStringLiteral("Rp …") : rupiah(_nilai); }
    bool aktif() const { return _aktif; }
    void setSempit(bool sempit)
    {
        _sempit = sempit;
        // Ignored lets the layout give any width, including less than the text needs; paintEvent
        // then shrinks the figures. With Preferred the widget asks for the full width of its text.
        setSizePolicy(sempit ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Fixed);
        updateGeometry();
        update();
    }
    // The text width is rounded up and given 2 more pixels, so that at its hinted width the text
    // is never taken as too wide by paintEvent: 101.3 becomes 104.
    QSize sizeHint() const override { return {int(std::ceil(lebarTeksAngkaTetap(_font(), teks()))) + 2, 24}; }
    QSize minimumSizeHint() const override { return _sempit ? QSize(24, 24) : sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        QFont f = _font();
        const qreal perlu = lebarTeksAngkaTetap(f, teks());
        // Scales in proportion to the room and rounds down: a text that needs 120 px in a width of
        // 90 goes from 15 px to 15 * 90 / 120 = 11.25, thus 11. The size never goes under 8 px.
        if (perlu > width() && perlu > 0)
            f.setPixelSize(std::max(8, int(f.pixelSize() * width() / perlu)));
        p.setFont(f);
        p.setPen(_aktif ? t.teks : t.teksRedup);
        lukisTeksAngkaTetap(p, QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, teks());
    }

private:
    QFont _font() const
    {
        QFont f = Tema::aktif().fontPx(15, 700);
        // QFont gives -1 as pixel size when the font was set in points. The scaling in paintEvent
        // multiplies by this size, so it must be positive.
        if (f.pixelSize() <= 0)
            f.setPixelSize(15);
        return f;
    }
    qint64 _nilai = 0;
    bool _aktif = false;
    bool _tunggu = false;
    bool _sempit = false;
};

// ---------------------------------------------------------------------------------------------
// A full-width control of two segments, exactly one selected.

class TabPenjualan::SegmenDua final : public QWidget {
public:
    // The control does not select anything by itself. A click only reports the segment to `pilih`;
    // the owner changes the sale and the next refresh calls setIndeks, so a refused click leaves
    // the marker where it was.
    SegmenDua(std::function<void(int)> pilih, QWidget *parent = nullptr)
        : QWidget(parent)
        , _pilih(std::move(pilih))
        , _gerak(this, motion::kDurasiSwitchMs)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(40);
        setAttribute(Qt::WA_Hover);
    }
    void setLabel(const QString &kiri, const QString &kanan)
    {
        _label[0] = kiri;
        _label[1] = kanan;
        update();
    }
    void setIndeks(int i)
    {
        if (i == _indeks)
            return;
        _indeks = i;
        // The marker slides only while the control is on screen. A hidden one jumps to its place,
        // so it does not appear in the middle of a slide when it is shown later.
        if (isVisible())
            _gerak.ke(i);
        else
            _gerak.setel(i);
        update();
    }
    int indeks() const { return _indeks; }
    QString label(int i) const { return _label[i]; }
    QRect rectSegmen(int i) const { return {i == 0 ? 0 : width() / 2, 0, width() / 2, height()}; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A release outside the control cancels the click, as with a normal button, and buttons
        // other than the left one go to the base class.
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
            return QWidget::mouseReleaseEvent(e);
        const int i = e->position().x() < width() / 2.0 ? 0 : 1;
        if (_pilih)
            _pilih(i);
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange)
            update();
        QWidget::changeEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        const QRectF r = QRectF(rect());
        lukisPermukaan(p, r, t.isian, 12);
        // The marker keeps 4 px from the edges and covers half of what is left. At a width of 308
        // each half is 150 px: the marker starts at 4 for segment 0 and at 154 for segment 1, and
        // halfway through the slide it stands at 79.
        const qreal lebar = (r.width() - 8) / 2;
        const QRectF pilih(4 + lebar * _gerak.nilai(), 4, lebar, r.height() - 8);
        p.setBrush(Bayangan::segmenDua().warna);
        p.drawRoundedRect(pilih.translated(0, 1), 9, 9);
        p.setBrush(isEnabled() ? t.permukaan : t.isianKuat);
        p.drawRoundedRect(pilih, 9, 9);
        for (int i = 0; i < 2; ++i) {
            const bool aktif = i == _indeks;
            const QFont f = Tema::aktif().fontPx(13, aktif ? 600 : 500);
            p.setFont(f);
            p.setPen(!isEnabled() ? t.teksRedup : aktif ? t.teks : t.teksSekunder);
            const QRectF sel(4 + lebar * i, 0, lebar, r.height());
            // The text is cut to the cell less 16 px, the same room the rectangle has after 8 px
            // are taken off on both sides, so a long label ends in an ellipsis before it reaches
            // the neighbour.
            p.drawText(sel.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                       QFontMetricsF(f).elidedText(_label[i], Qt::ElideRight, sel.width() - 16));
        }
    }

private:
    std::function<void(int)> _pilih;
    QString _label[2];
    int _indeks = 0;
    NilaiBergerak _gerak;
};

// ---------------------------------------------------------------------------------------------
// The unit card.

namespace {

// The block box: "BLOK" over the block on the accent colour.
class KotakBlok final : public QWidget {
public:
    KotakBlok(QString blok, int lebarMin, QWidget *parent = nullptr)
        : QWidget(parent)
        , _blok(std::move(blok))
    {
        setMinimumWidth(lebarMin);
        setMinimumHeight(64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        lukisPermukaan(p, QRectF(rect()), t.aksen, 14);
        const QFont fc = Tema::aktif().fontPx(10.5, 700, 1.2);
        p.setFont(fc);
        p.setPen(alfa(t.diAtasAksen, 0.8));
        // Both lines hang on the middle of the box, so they stay together when the layout makes it
        // taller. At a height of 64 the caption covers 10 to 26 and the block name 26 to 54.
        const qreal tengah = height() / 2.0;
        p.drawText(QRectF(4, tengah - 22, width() - 8, 16), Qt::AlignCenter, QStringLiteral("BLOK"));
        QFont fb = Tema::aktif().fontPx(20, 700);
        const qreal lebar = QFontMetricsF(fb).horizontalAdvance(_blok);
        // A long block name is first made smaller, then cut. In a box of 88 px there is room for
        // 76: a name 100 px wide at 20 px is drawn at 15 px. The size stops at 10 px, and what
        // still does not fit ends in an ellipsis.
        if (lebar > width() - 12 && lebar > 0 && fb.pixelSize() > 0)
            fb.setPixelSize(std::max(10, int(fb.pixelSize() * (width() - 12) / lebar)));
        p.setFont(fb);
        p.setPen(t.diAtasAksen);
        p.drawText(QRectF(6, tengah - 6, width() - 12, 28), Qt::AlignCenter,
                   QFontMetricsF(fb).elidedText(_blok, Qt::ElideRight, width() - 12));
    }

private:
    QString _blok;
};

} // namespace

class TabPenjualan::KartuUnit final : public Permukaan {
public:
    // The card reads the unit once, while it is built, and chooses its arrangement by `ponsel`. It
    // has no way to be updated, so another unit or another window class needs a new card;
    // _perbaruiKartu decides when.
    KartuUnit(const Unit &u, bool ponsel, QWidget *parent = nullptr)
        : Permukaan(parent, gayaKartu())
    {
        setObjectName(QStringLiteral("kartuUnit"));
        auto *luar = new QVBoxLayout(this);
        luar->setContentsMargins(14, 14, 14, 14);
        luar->setSpacing(12);

        GayaTeksTema gj;
        gj.ukuran = 15.5;
        gj.bobot = 600;
        auto *judul = new TeksTema(u.cluster % QStringLiteral(" · ") % u.tipe, gj);
        judul->setObjectName(QStringLiteral("judulUnit"));
        judul->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The chips have no parent yet. One of the two branches below places them in a layout,
        // which gives them their parent and with it their owner.
        QList<QWidget *> chip;
        for (const UnitTag &tag : u.tags)
            chip << new TagChip(tag);

        QList<QWidget *> ubin{
            new InfoTile(QStringLiteral("LB / LT"), u.luas() % QStringLiteral(" m²")),
            new InfoTile(QStringLiteral("Jenis"), u.kategori),
            new InfoTile(QStringLiteral("Kategori"), u.subkategori),
            new InfoTile(QStringLiteral("Harga Standar Unit"), rupiah(u.hargaStandar), true),
        };
        // The tiles share the width 1:1:1:2, so the price, the last one, gets twice the room of
        // the others: at 500 px, gaps aside, 100 each and 200 for the price.
        auto *deret = new DeretUbin(ubin, {1, 1, 1, 2});

        if (!ponsel) {
            auto *h = new QHBoxLayout;
            h->setSpacing(16);
            auto *blok = new KotakBlok(u.blok, 88);
            blok->setFixedWidth(88);
            h->addWidget(blok);
            auto *kanan = new QVBoxLayout;
            kanan->setSpacing(12);
            auto *atas = new QHBoxLayout;
            atas->setSpacing(8);
            // Beside the chips the title must ask for its natural width, so that the chips follow
            // right after it and the stretch takes the rest. With the Ignored policy set above it
            // would ask for none. The minimum of 40 still lets a long title give way.
            judul->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            judul->setMinimumWidth(40);
            atas->addWidget(judul, 0);
            for (QWidget *c : chip)
                atas->addWidget(c, 0, Qt::AlignVCenter);
            atas->addStretch(1);
            kanan->addLayout(atas);
            kanan->addWidget(deret);
            h->addLayout(kanan, 1);
            luar->addLayout(h);
        } else {
            auto *h = new QHBoxLayout;
            h->setSpacing(12);
            h->addWidget(new KotakBlok(u.blok, 64));
            auto *kanan = new QVBoxLayout;
            kanan->setSpacing(4);
            // Only the narrow card lets the title run over two lines. The style is copied from
            // `gj` first, so size and weight stay the same in both arrangements.
            judul->setGaya([&] {
                GayaTeksTema g = gj;
                g.barisMaks = 2;
                return g;
            }());
            kanan->addWidget(judul);
            if (!chip.isEmpty()) {
                auto *deretTag = new QWidget;
                auto *tataTag = new TataBungkus(deretTag, 4);
                for (QWidget *c : chip)
                    tataTag->addWidget(c);
                kanan->addWidget(deretTag);
            }
            // The stretch holds the title and the tags at the top when the block box beside them
            // is taller.
            kanan->addStretch(1);
            h->addLayout(kanan, 1);
            luar->addLayout(h);
            luar->addWidget(deret);
        }
    }

private:
    static GayaPermukaan gayaKartu()
    {
        GayaPermukaan g = GayaPermukaan::dengan(&Tok::permukaanLembut, 16);
        g.setengahPiksel = true;
        return g;
    }
};

// The place of the unit card: a new card fades in over the old one while the height follows.
class TabPenjualan::WadahKartu final : public QWidget {
public:
    explicit WadahKartu(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        _lapis = new QVBoxLayout(this);
        _lapis->setContentsMargins(0, 0, 0, 0);
        _tinggi.setDuration(kDurasiKartuMs);
        _tinggi.setEasingCurve(motion::kurva());
        connect(&_tinggi, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { setFixedHeight(v.toInt()); });
        connect(&_tinggi, &QVariantAnimation::finished, this, [this] { _selesai(); });
        _pudar.setDuration(kDurasiKartuMs);
        _pudar.setStartValue(0.0);
        _pudar.setEndValue(1.0);
        connect(&_pudar, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _setPudar(v.toReal()); });
        hide();
    }

    QWidget *kartu() const { return _kartu; }

    // Shows `baru` (nullptr: no card); animated only while on screen.
    void ganti(QWidget *baru, bool animasi)
    {
        // An animation needs something on screen to start from. The container hides itself while
        // it is empty, so the first card appears at once; a swap of two cards or the removal of
        // one can be animated.
        animasi = animasi && isVisible() && window()->isVisible();
        const int dari = isVisible() ? height() : 0;
        // A swap may come while the last one is still fading. The card on its way out is dropped
        // first, so at most two cards exist here: the one leaving and the one arriving.
        _buangKeluar();
        if (_kartu) {
            // The leaving card is taken out of the layout so that it no longer counts for the
            // height and leaves its place to the new one. From then on nothing positions it, so it
            // is given its place by hand, at full width and its old height.
            _lapis->removeWidget(_kartu);
            if (animasi) {
                _keluar = _kartu;
                _keluar->setGeometry(0, 0, width(), _keluar->height());
                _keluar->raise();
            } else {
                _kartu->hide();
                _kartu->deleteLater();
            }
        }
        _kartu = baru;
        if (baru) {
            _lapis->addWidget(baru);
            baru->show();
        }
        // Without animation this does at once what the animations would do at their end: stop a
        // running pair, drop the opacity effect, delete the leaving card and free the height. The
        // container is then visible only if there is a card.
        if (!animasi) {
            _tinggi.stop();
            _pudar.stop();
            _setPudar(1);
            _buangKeluar();
            _lepasTinggi();
            setVisible(baru != nullptr);
            return;
        }
        show();
        // A container that has no width yet measures the card as if it were 400 px wide, since a
        // height for width 0 would say nothing about wrapped text.
        const int lebar = width() > 0 ? width() : 400;
        const int ke = baru ? (baru->hasHeightForWidth() ? baru->heightForWidth(lebar) : baru->sizeHint().height()) : 0;
        if (baru && ke <= 0) {
            _lepasTinggi();
            return;
        }
        // The height runs from the present one, so a swap in the middle of an animation goes on
        // from where it stood. From a card of 96 to one of 120 it goes 96 to 120; with no new card
        // it goes 96 to 0.
        _tinggi.stop();
        _tinggi.setStartValue(dari);
        // The larger of the card's own answer and its layout's is used, so the content is not cut
        // at the end. This reads the layout of `baru`, so a card passed in must have one.
        _tinggi.setEndValue(std::max(ke, baru ? baru->layout()->totalHeightForWidth(lebar) : 0));
        // The old height is fixed before the start, and further down the opacity is set to 0
        // before the fade starts. Otherwise the new card could be seen at full size and strength
        // for a moment.
        setFixedHeight(dari);
        _tinggi.start();
        _pudar.stop();
        _setPudar(0);
        _pudar.start();
    }

private:
    void _setPudar(qreal v)
    {
        auto pasang = [](QWidget *w, qreal o) {
            if (!w)
                return;
            // At full opacity the effect is removed, not set to 1: a widget with an effect is
            // drawn through an extra off-screen image. setGraphicsEffect(nullptr) also deletes the
            // effect.
            if (o >= 1) {
                w->setGraphicsEffect(nullptr);
                return;
            }
            // The effect made for the first step is used again for the following ones. The widget
            // owns it, so it goes away together with a card deleted in the middle of a fade.
            auto *e = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
            if (!e) {
                e = new QGraphicsOpacityEffect(w);
                w->setGraphicsEffect(e);
            }
            e->setOpacity(o);
        };
        // The two cards get opposite strengths: at 0.25 the new one shows with 0.25 and the
        // leaving one with 0.75. Null cards are skipped, so this also serves a removal, where only
        // the leaving card is present.
        pasang(_kartu, v);
        pasang(_keluar, 1 - v);
        if (v >= 1)
            _buangKeluar();
    }
    void _buangKeluar()
    {
        if (_keluar) {
            _keluar->hide();
            _keluar->deleteLater();
            _keluar = nullptr;
        }
    }
    void _lepasTinggi()
    {
        // setFixedHeight sets both the minimum and the maximum, so both are released. A card left
        // at a fixed height could not grow when its text wraps in a narrower window.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    void _selesai()
    {
        _buangKeluar();
        _lepasTinggi();
        // After the removal of a card the container has shrunk to 0 and is hidden, so the panel
        // does not reserve a gap for it. That is also what makes the next card appear without
        // animation.
        if (!_kartu)
            hide();
    }

    QVBoxLayout *_lapis;
    QPointer<QWidget> _kartu;
    QPointer<QWidget> _keluar;
    QVariantAnimation _tinggi;
    QVariantAnimation _pudar;
};

// ---------------------------------------------------------------------------------------------
// TabPenjualan

QString TabPenjualan::teksUnit(const Unit &u)
{
    return u.blok % QStringLiteral("  ·  ") % u.cluster % QStringLiteral("  ·  ") % u.tipe;
}

QString TabPenjualan::catatanHarga(const PenjualanInput &p)
{
    // The first case that holds gives the note, so the order matters: a running load hides the
    // failure before it, and a failure is told even when no unit is chosen.
    if (p.memuatHarga)
        return QStringLiteral("Mengambil harga dari Kavera…");
    if (p.galatHarga)
        return QStringLiteral("Harga cara bayar gagal dimuat (") % *p.galatHarga %
               QStringLiteral("); memakai harga standar unit");
    if (!p.unit)
        return QStringLiteral("Terisi otomatis setelah unit & cara bayar dipilih");
    if (!p.hargaUnit)
        return QStringLiteral("Harga standar unit");
    const QString label = p.caraBayar ? p.caraBayar->label : QString();
    // Compares the price in force with the one from the list. If the list says 500 million and the
    // user typed 490 million, the note names the list price of 500 million, so the difference
    // stays visible.
    if (p.harga() == p.hargaUnit->harga)
        return QStringLiteral("Sesuai harga ") % label % QStringLiteral(" dari Kavera");
    return QStringLiteral("Harga ") % label % QStringLiteral(" dari Kavera: ") % rupiah(p.hargaUnit->harga);
}

TabPenjualan::TabPenjualan(const FormCtx &ctx, QWidget *parent)
    : LangkahForm(parent)
    , _ctx(ctx)
{
    Q_ASSERT(ctx.item);
    _sempit = Layar::sempit(this);
    // The cards stand kJarakPanel apart (between the cards, not their shadows); the price and
    // the down-payment card share the second row, one below the other in a narrow window.
    auto *tata = new TataKartu(this, kJarakPanel);
    _panelUnit = _bangunUnit();
    tata->tambah(_panelUnit);
    _panelHarga = _bangunHarga();
    _panelUm = _bangunUangMuka();
    tata->tambahBaris({_panelHarga, _panelUm}, {1, 1});

    // Comes after the panels are built, because the end of the load calls _perbarui, which writes
    // into their widgets. Coming before the first refresh, it also lets that refresh already show
    // the loading note.
    _muatCaraJikaPerlu();
    // Forced, because _sempit was already set at the top of the constructor. Without `true` the
    // call would find no change and leave the VAT bar without its widths and stretches.
    _tataLebar(true);
    _perbarui();
}

TabPenjualan::~TabPenjualan() = default;

void TabPenjualan::segarkan(const FormCtx &ctx)
{
    // The context is stored first: the two calls below read it, and so do the handlers inside the
    // widgets, which capture `this` and look up _ctx each time they run.
    _ctx = ctx;
    _muatCaraJikaPerlu();
    _perbarui();
}

QList<IsianForm *> TabPenjualan::_semuaIsian() const
{
    // The list is made anew on each call because _uangMuka can be replaced by _perbaruiUangMuka.
    // That field is also null until the first refresh has run, so nothing may walk this list
    // before then.
    return {_hargaStandar, _tambahan, _diskonPersen, _diskon,     _ppnPersen, _biayaLain,
            _umPersen,     _uangMuka, _diskonUm,     _bookingFee, _keterangan};
}

bool TabPenjualan::validasi()
{
    bool ok = true;
    // The check stands on the left of &&, so it runs for each field even after one has failed, and
    // all wrong fields show their message together. With `ok` on the left the first failure would
    // silence the rest.
    for (IsianForm *f : _semuaIsian())
        ok = f->validasi() && ok;
    ok = _fieldUnit->validasi() && ok;
    ok = _fieldCara->validasi() && ok;
    return ok;
}

// --- unit panel ------------------------------------------------------------------------------

Panel *TabPenjualan::_bangunUnit()
{
    QWidget *wadahUnit = nullptr;
    QWidget *wadahCara = nullptr;
    // The unit and payment fields do not exist yet; _perbaruiUnit and _perbaruiCara put them in
    // these slots. The note is added here already, which is why the payment field is later
    // inserted at position 0, above it.
    _slotUnit = slotKosong(wadahUnit);
    _slotCara = slotKosong(wadahCara);
    _slotCara->setSpacing(4);
    _catatanCara = teksKecil({}, 12, 400, &Tok::teksRedup, 2);
    _catatanCara->setObjectName(QStringLiteral("catatanCaraBayar"));
    _catatanCara->setContentsMargins(14, 0, 14, 0);
    _slotCara->addWidget(_catatanCara);
    auto *baris = new BarisForm({wadahUnit, wadahCara}, {3, 2});
    _wadahKartu = new WadahKartu;

    IsiPanel isi;
    isi.judul = QStringLiteral("Unit & Cara Pembayaran");
    isi.ikon = QStringLiteral("home_work");
    isi.anak = {baris, _wadahKartu};
    auto *panel = new Panel(isi);
    panel->setObjectName(QStringLiteral("panelUnit"));
    return panel;
}

bool TabPenjualan::unitBisaDibuka() const
{
    const PenjualanInput &p = *_ctx.item;
    // Three conditions open the unit choice: the form is not locked, the sale has no bookId, and a
    // project is set. The last one also lets bukaPickerUnit read the project without a further
    // check.
    return !_ctx.locked() && p.bookId.isEmpty() && p.proyek.has_value();
}

bool TabPenjualan::caraBisaDipilih() const
{
    const PenjualanInput &p = *_ctx.item;
    // Beyond the conditions for the unit, the list must be there for this very project. While
    // project B is set and the list still belongs to A, nothing can be chosen, so a payment way of
    // A cannot end up in a sale of B.
    return !_ctx.locked() && p.bookId.isEmpty() && p.proyek.has_value() && !_cara.memuat && !_cara.galat &&
           _cara.proyekId == p.proyek->id;
}

QCoro::Task<void> TabPenjualan::bukaPickerUnit()
{
    if (!unitBisaDibuka())
        co_return;
    // The step may be destroyed while the picker is open, so after the wait members are reached
    // only through this guarded pointer. The project is copied for the same reason: the sale may
    // change in the meantime.
    QPointer<TabPenjualan> hidup(this);
    const Proyek proyek = *_ctx.item->proyek;
    QHash<QString, int> dipakai;
    if (_ctx.unitDipakai) {
        const QMap<QString, int> peta = _ctx.unitDipakai();
        for (auto it = peta.cbegin(); it != peta.cend(); ++it)
            dipakai.insert(it.key(), it.value());
    }
    MasterData *md = _ctx.master;
    // The loaders capture the MasterData pointer and not `this`, so the picker can call them
    // without depending on this step.
    PickerUnit::MuatUnit muatUnit = [md]() { return unitDari(md); };
    PickerUnit::MuatTag muatTag = [md]() { return tagDari(md); };
    QCoro::Task<std::optional<Unit>> tugas = showUnitPicker(this, dipakai, muatUnit, muatTag, proyek);
    const std::optional<Unit> u = co_await std::move(tugas);
    // An empty result means nothing was picked. The conditions for opening are tested again
    // because the sale may have been locked or lost its project while the picker was open. The
    // unit goes to the callback; the field changes with the next refresh.
    if (!hidup || !u || !hidup->unitBisaDibuka() || !hidup->_ctx.pilihUnit)
        co_return;
    hidup->_ctx.pilihUnit(*u);
}

void TabPenjualan::_perbaruiUnit()
{
    const PenjualanInput &p = *_ctx.item;
    const bool bisa = unitBisaDibuka();
    const std::optional<QString> nilai = p.unit ? std::optional<QString>(teksUnit(*p.unit)) : std::nullopt;
    const QString hint = p.proyek ? QStringLiteral("Pilih unit yang tersedia") : QStringLiteral("Pilih proyek dulu");
    // The key joins all that the field takes only at construction: value, hint and whether a tap
    // is allowed. A refresh with the same key keeps the field. When only the lock changes, the
    // last part goes from 1 to 0 and a field without a tap handler takes its place.
    const QString kunci = nilai.value_or(QStringLiteral("\x01")) % u'|' % hint % u'|' % (bisa ? u'1' : u'0');
    if (!_fieldUnit || kunci != _kunciUnit) {
        _kunciUnit = kunci;
        PickerField::OnTap tap;
        if (bisa)
            tap = [this]() { return bukaPickerUnit(); };
        auto *f = new PickerField(QStringLiteral("No. Unit *"), nilai, hint, QStringLiteral("home"), tap, [this]() {
            return _ctx.item->unit ? std::nullopt : std::optional<QString>(QStringLiteral("Pilih unit"));
        });
        f->setObjectName(QStringLiteral("unit"));
        // A new field starts without a message. If the old one showed one, the check is run on the
        // new one, so the message survives the swap, or disappears if a unit has been chosen by
        // now.
        const bool adaGalat = _fieldUnit && _fieldUnit->galat();
        ganti(_slotUnit, _fieldUnit, f);
        if (adaGalat)
            f->validasi();
    }
    if (_ctx.tampilMasalah)
        _fieldUnit->validasi();
}

QString TabPenjualan::catatanCaraBayar() const
{
    const PenjualanInput &p = *_ctx.item;
    if (!p.proyek)
        return QStringLiteral("Pilih proyek dulu");
    // A list that belongs to another project counts as loading too. Without a MasterData no load
    // will come, so the note stays empty and promises nothing.
    if (_cara.memuat || _cara.proyekId != p.proyek->id)
        return _ctx.master ? QStringLiteral("Memuat cara bayar…") : QString();
    if (_cara.galat)
        return QStringLiteral("Gagal memuat: ") % *_cara.galat;
    return {};
}

QList<EntriMenu> TabPenjualan::entriCaraBayar() const
{
    QList<EntriMenu> entri;
    const PenjualanInput &p = *_ctx.item;
    for (const CaraBayar &c : _cara.isi) {
        // Unsupported payment ways stay in the menu, marked by text and icon, so the user sees
        // that they exist. The menu does not stop a choice here; pilihCaraBayar turns them down.
        EntriMenu e = EntriMenu::item(c.id, c.didukung() ? c.label : c.label % QStringLiteral("  (belum didukung)"),
                                      c.didukung() ? QString() : QStringLiteral("block"));
        e.pilih = p.caraBayar && p.caraBayar->id == c.id;
        entri << e;
    }
    return entri;
}

void TabPenjualan::pilihCaraBayar(const QString &id)
{
    // The menu may still be open when the form is locked or the project changes, so the state is
    // tested again and the id is looked up in the present list. An id that is no longer in it is
    // ignored.
    if (!caraBisaDipilih() || !_ctx.pilihCaraBayar)
        return;
    const auto it = std::find_if(_cara.isi.cbegin(), _cara.isi.cend(), [&](const CaraBayar &c) { return c.id == id; });
    if (it == _cara.isi.cend() || !it->didukung())
        return;
    // Picking the payment way already set ends here, so the callback runs only for a real change.
    if (_ctx.item->caraBayar && _ctx.item->caraBayar->id == id)
        return;
    _ctx.pilihCaraBayar(*it);
}

void TabPenjualan::_bukaMenuCara()
{
    if (!caraBisaDipilih() || !_fieldCara)
        return;
    QPointer<TabPenjualan> hidup(this);
    MenuPil::Opsi o;
    o.jarak = 4;
    bukaMenuIsian(
        _fieldCara, entriCaraBayar(),
        [hidup](const QString &id) {
            if (hidup)
                hidup->pilihCaraBayar(id);
        },
        o);
}

void TabPenjualan::_muatCaraJikaPerlu()
{
    const PenjualanInput &p = *_ctx.item;
    if (!p.proyek) {
        if (_cara.proyekId) {
            // Raising the round makes a load still running for the old project out of date, so its
            // answer cannot fill the list after the project has been removed.
            ++_putaranCara;
            _cara = {};
        }
        return;
    }
    // Loaded, loading or failed for this project: a failure stays until the project changes.
    if (_cara.proyekId == p.proyek->id)
        return;
    _muatCara(p.proyek->id);
}

// The id is taken by value so that the coroutine holds its own copy; a reference into the sale
// could dangle after the wait. The round tells answers apart: project A starts round 1, a switch
// to B starts round 2, and A's late answer finds 2 where it expects 1 and is dropped.
QCoro::Task<void> TabPenjualan::_muatCara(QString proyekId)
{
    const int putaran = ++_putaranCara;
    _cara = {};
    // Set before the first wait, so a refresh during the load sees that this project is taken care
    // of and starts no second one. It also holds without a MasterData: the list stays empty and no
    // new attempt follows.
    _cara.proyekId = proyekId;
    MasterData *md = _ctx.master;
    if (!md)
        co_return;
    _cara.memuat = true;
    QPointer<TabPenjualan> hidup(this);
    QList<CaraBayar> isi;
    std::exception_ptr galat;
    try {
        QCoro::Task<QList<CaraBayar>> tugas = md->caraBayar(proyekId);
        isi = co_await std::move(tugas);
    } catch (...) {
        // The error is kept and not handled here, so that success and failure both pass the check
        // below. Writing it straight into _cara could touch a destroyed step or mark a newer load
        // as failed.
        galat = std::current_exception();
    }
    if (!hidup || hidup->_putaranCara != putaran)
        co_return;
    hidup->_cara.memuat = false;
    if (galat)
        hidup->_cara.galat = pesanGalat(galat);
    else
        hidup->_cara.isi = std::move(isi);
    hidup->_perbarui();
}

void TabPenjualan::_perbaruiCara()
{
    const PenjualanInput &p = *_ctx.item;
    const bool bisa = caraBisaDipilih();
    const QString proyekId = p.proyek ? p.proyek->id : QString();
    const QString dipilih = p.caraBayar ? p.caraBayar->id : QString();
    // The key covers project, chosen id, number of entries and whether a tap is allowed. When a
    // load ends, the last part turns from 0 to 1 for a sale that can be changed, and the field is
    // remade with its tap handler.
    const QString kunci = QStringLiteral("cara-") % proyekId % u'-' % dipilih % u'-' %
                          QString::number(_cara.isi.size()) % u'-' % (bisa ? u'1' : u'0');
    if (!_fieldCara || kunci != _kunciCara) {
        _kunciCara = kunci;
        PickerField::OnTap tap;
        if (bisa)
            tap = [this]() -> QCoro::Task<void> {
                _bukaMenuCara();
                co_return;
            };
        const std::optional<QString> nilai = p.caraBayar ? std::optional<QString>(p.caraBayar->label) : std::nullopt;
        const QString hint = p.proyek ? QStringLiteral("Pilih cara bayar") : QStringLiteral("Pilih proyek dulu");
        auto *f = new PickerField(
            QStringLiteral("Cara Pembayaran *"), nilai, hint, QStringLiteral("payments"), tap, [this]() {
                return _ctx.item->caraBayar ? std::nullopt : std::optional<QString>(QStringLiteral("Pilih cara bayar"));
            });
        f->setObjectName(QStringLiteral("caraBayar"));
        const bool adaGalat = _fieldCara && _fieldCara->galat();
        // Replaced by hand and not through ganti, which adds at the end of the slot: here the
        // field must stay above the note.
        if (_fieldCara) {
            _slotCara->removeWidget(_fieldCara);
            _fieldCara->hide();
            _fieldCara->deleteLater();
        }
        _fieldCara = f;
        _slotCara->insertWidget(0, f);
        f->show();
        if (adaGalat)
            f->validasi();
    }
    if (_ctx.tampilMasalah)
        _fieldCara->validasi();
    const QString catatan = catatanCaraBayar();
    _catatanCara->setTeks(catatan);
    _catatanCara->setVisible(!catatan.isEmpty());
}

void TabPenjualan::_perbaruiKartu()
{
    const PenjualanInput &p = *_ctx.item;
    // The key is the unit's id and the window class, such as "u7|1" for a narrow window, and is
    // empty without a unit. A card is built only when the key changes, so typing in the price
    // fields does not rebuild it.
    const QString kunci = p.unit ? p.unit->id % u'|' % (_sempit ? u'1' : u'0') : QString();
    if (kunci == _kunciKartu && (_kartu != nullptr) == p.unit.has_value())
        return;
    // Only the id in front of the bar decides about the animation. From "u7|0" to "u7|1" the same
    // unit is laid out anew and replaces the old card at once; from "u7|0" to "u9|0" the cards
    // fade.
    const bool unitBerganti = kunci.section(u'|', 0, 0) != _kunciKartu.section(u'|', 0, 0);
    _kunciKartu = kunci;
    // The old pointer may be overwritten here, because the container keeps its own pointer to the
    // old card and deletes it in the call below.
    _kartu = p.unit ? new KartuUnit(*p.unit, _sempit) : nullptr;
    _wadahKartu->ganti(_kartu, unitBerganti);
}

// --- price panel -----------------------------------------------------------------------------

Panel *TabPenjualan::_bangunHarga()
{
    PenjualanInput &p = *_ctx.item;
    auto *aksi = new QWidget;
    auto *ha = new QHBoxLayout(aksi);
    ha->setContentsMargins(0, 0, 0, 0);
    aksi->setFixedHeight(24); // the head keeps its height whichever indicator shows
    _putarHarga = new IndikatorPutar(18, 2, aksi);
    _putarHarga->setObjectName(QStringLiteral("memuatHarga"));
    _putarHarga->setFixedSize(18, 18);
    ha->addWidget(_putarHarga);
    GayaIkonBulat gi;
    gi.ukuran = 24;
    gi.ukuranIkon = 18;
    _ulangHarga = new IkonBulat(
        QStringLiteral("refresh"), QStringLiteral("Ambil ulang harga"),
        [this] {
            if (_ctx.muatHarga)
                _ctx.muatHarga();
        },
        false, aksi, gi);
    _ulangHarga->setObjectName(QStringLiteral("ambilUlangHarga"));
    ha->addWidget(_ulangHarga);

    // Shared by the fields that have no percent partner. It captures only `this`, so it reaches
    // the sale through the context in force when the user types.
    auto hitungUlang = [this](const QString &) { _ctx.item->hitungUlangPersen(); };

    OpsiUang oh;
    oh.onChanged = hitungUlang;
    oh.wajibIsi = true;
    oh.validator = [this](const QString &) {
        return _ctx.item->harga() < 1 ? std::optional<QString>(QStringLiteral("Wajib diisi")) : std::nullopt;
    };
    _hargaStandar = uang(_ctx, p.hargaStandar, QStringLiteral("Harga Standar"), oh);
    _hargaStandar->setObjectName(QStringLiteral("hargaStandar"));
    bolehTinggi(_hargaStandar);

    OpsiUang ot;
    ot.onChanged = hitungUlang;
    _tambahan = uang(_ctx, p.tambahan, QStringLiteral("Tambahan Biaya"), ot);
    _tambahan->setObjectName(QStringLiteral("tambahan"));

    // Percent and amount of the discount are kept in step both ways: typing the percent calls
    // diskonDariPersen, typing the amount calls diskonKePersen. Each field calls only its own
    // direction, so neither recomputes what is being typed.
    _diskonPersen = persen(_ctx, p.diskonPersen, QStringLiteral("Diskon"),
                           [this](const QString &) { _ctx.item->diskonDariPersen(); });
    _diskonPersen->setObjectName(QStringLiteral("diskonPersen"));
    OpsiUang od;
    od.onChanged = [this](const QString &) { _ctx.item->diskonKePersen(); };
    od.validator = [this](const QString &) {
        const PenjualanInput &x = *_ctx.item;
        // The discount may use up the price with its additions, but not more: with 100 and 10, a
        // discount of 110 passes and 111 is refused.
        return x.nomDiskon() > x.harga() + x.nomTambahan() ? std::optional<QString>(QStringLiteral("Melebihi harga"))
                                                           : std::nullopt;
    };
    od.cekLangsung = true;
    _diskon = uang(_ctx, p.diskon, QStringLiteral("Nilai Diskon"), od);
    _diskon->setObjectName(QStringLiteral("diskon"));
    auto *barisDiskon = new BarisForm({_diskonPersen, _diskon}, {2, 3});

    QWidget *barPpn = _bangunBarPpn();

    _subtotal = new SummaryRow(QStringLiteral("Subtotal"), p.subtotal());
    _subtotal->setObjectName(QStringLiteral("subtotal"));

    OpsiUang ob;
    ob.onChanged = hitungUlang;
    ob.catatan = QStringLiteral("Ditambahkan ke total harga jual");
    _biayaLain = uang(_ctx, p.biayaLain, QStringLiteral("Biaya / Potongan Lainnya"), ob);
    _biayaLain->setObjectName(QStringLiteral("biayaLain"));
    bolehTinggi(_biayaLain);

    _total = new SummaryRow(QStringLiteral("Total Harga Jual"), p.total(), true);
    _total->setObjectName(QStringLiteral("total"));

    IsiPanel isi;
    isi.judul = QStringLiteral("Harga Jual");
    isi.ikon = QStringLiteral("sell");
    isi.aksi = aksi;
    isi.anak = {_hargaStandar, _tambahan, barisDiskon, barPpn, _subtotal, _biayaLain, _total};
    auto *panel = new Panel(isi);
    panel->setObjectName(QStringLiteral("panelHarga"));
    return panel;
}

QWidget *TabPenjualan::_bangunBarPpn()
{
    PenjualanInput &p = *_ctx.item;
    class Bar final : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter q(this);
            lukisPermukaan(q, QRectF(rect()), alfa(Tok::aktif().aksen, Tema::aktif().gelap() ? 0.14 : 0.07), 12);
        }
    };
    auto *bar = new Bar;
    bar->setObjectName(QStringLiteral("barPpn"));
    // The order in this layout matters to _tataLebar, which sets stretches by position: label 0,
    // switch 1, gap 2, percent 3, amount 4. A widget added in between shifts these numbers.
    _lapisPpn = new QHBoxLayout(bar);
    _lapisPpn->setContentsMargins(14, 6, 14, 6);
    _lapisPpn->setSpacing(12);
    GayaTeksTema gl;
    gl.ukuran = 14;
    gl.bobot = 600;
    auto *labelPpn = new TeksTema(QStringLiteral("PPN"), gl);
    labelPpn->setObjectName(QStringLiteral("labelPpn"));
    labelPpn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // never cut: the amount gives way
    _lapisPpn->addWidget(labelPpn);
    // The switch gets a function that reads the sale, so its state follows the sale and not the
    // click. In a locked form the handler leaves before it writes. Otherwise the figures are
    // recomputed before the form is refreshed, so the refresh shows the new ones.
    _saklarPpn = new Saklar([this] { return _ctx.item->ppnAktif; },
                            [this](bool nyala) {
                                if (_ctx.locked())
                                    return;
                                _ctx.item->ppnAktif = nyala;
                                _ctx.item->hitungUlangPersen();
                                _ctx.segarkan();
                            });
    _saklarPpn->setObjectName(QStringLiteral("saklarPpn"));
    _lapisPpn->addWidget(_saklarPpn);
    _lapisPpn->addStretch(1);

    IsianForm::Opsi o;
    o.jenis = IsianForm::Jenis::teks;
    o.suffix = QStringLiteral("%");
    o.onChanged = [this](const QString &) { _ctx.item->hitungUlangPersen(); };
    // The field takes any text; a percent whose VAT no amount of the sale can hold says so at
    // once (the amount shown is held at the largest one) and keeps the sale from being sent.
    o.validator = [this](const QString &) {
        return _ctx.item->ppnTerlaluBesar() ? std::optional<QString>(QStringLiteral("Terlalu besar")) : std::nullopt;
    };
    o.cekLangsung = true;
    o.segarkanForm = true;
    _ppnPersen = new IsianForm(_ctx, p.ppnPersen, o);
    _ppnPersen->setObjectName(QStringLiteral("ppnPersen"));
    if (QLineEdit *e = _ppnPersen->lineEdit())
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _lapisPpn->addWidget(_ppnPersen);

    _nomPpn = new AngkaPpn;
    _nomPpn->setObjectName(QStringLiteral("nomPpn"));
    _lapisPpn->addWidget(_nomPpn);
    return bar;
}

void TabPenjualan::_perbaruiHarga()
{
    const PenjualanInput &p = *_ctx.item;
    _putarHarga->setVisible(p.memuatHarga);
    // The retry button shows only when a load has failed and no new one is running, so it takes
    // the place of the spinner and a second request cannot be started over the first.
    _ulangHarga->setVisible(!p.memuatHarga && p.galatHarga.has_value());
    _ulangHarga->setEnabled(!_ctx.locked());
    _hargaStandar->setCatatan(catatanHarga(p));

    const bool kunci = _ctx.locked();
    _saklarPpn->setEnabled(!kunci);
    // The switch is dimmed through an effect. Looking for an existing one makes this happen only
    // when the lock changes, so refreshes do not create a new effect each time.
    if (kunci && !_saklarPpn->graphicsEffect()) {
        auto *e = new QGraphicsOpacityEffect(_saklarPpn);
        e->setOpacity(0.5);
        _saklarPpn->setGraphicsEffect(e);
    } else if (!kunci && _saklarPpn->graphicsEffect()) {
        _saklarPpn->setGraphicsEffect(nullptr);
    }
    _saklarPpn->segarkan();
    _ppnPersen->setVisible(p.ppnAktif);
    // While the price list loads the amounts are half set: the totals show no figure.
    const bool tunggu = p.memuatHarga;
    _nomPpn->setNilai(p.nomPpn(), p.ppnAktif, tunggu);
    // The amounts first: set while waiting they show at once when the wait ends.
    _subtotal->setJumlah(p.subtotal());
    _subtotal->setTunggu(tunggu);
    _total->setJumlah(p.total());
    _total->setTunggu(tunggu);
}

// --- down-payment panel ----------------------------------------------------------------------

Panel *TabPenjualan::_bangunUangMuka()
{
    PenjualanInput &p = *_ctx.item;
    _umPersen =
        persen(_ctx, p.umPersen, QStringLiteral("Uang Muka"), [this](const QString &) { _ctx.item->umDariPersen(); });
    _umPersen->setObjectName(QStringLiteral("umPersen"));
    // Only a slot is made for the amount, because its label depends on the payment way;
    // _perbaruiUangMuka creates the field during the first refresh.
    QWidget *wadahUm = nullptr;
    _slotUangMuka = slotKosong(wadahUm);
    auto *barisUm = new BarisForm({_umPersen, wadahUm}, {2, 3});

    _centangBiaya = new BarisCentang(
        QString(),
        [this](bool) {
            if (_ctx.locked())
                return;
            _ctx.item->biayaLainKeUm = !_ctx.item->biayaLainKeUm;
            _ctx.segarkan();
        },
        nullptr, GayaBarisCentang::kartu());
    _centangBiaya->setObjectName(QStringLiteral("biayaLainKeUm"));

    OpsiUang od;
    od.validator = [this](const QString &) {
        const PenjualanInput &x = *_ctx.item;
        return x.nomDiskonUm() > x.nomUmTotal() ? std::optional<QString>(QStringLiteral("Melebihi uang muka"))
                                                : std::nullopt;
    };
    od.cekLangsung = true;
    _diskonUm = uang(_ctx, p.diskonUm, QStringLiteral("Diskon Uang Muka"), od);
    _diskonUm->setObjectName(QStringLiteral("diskonUm"));

    auto *status = new QWidget;
    auto *vs = new QVBoxLayout(status);
    vs->setContentsMargins(0, 0, 0, 0);
    vs->setSpacing(6);
    auto *caption = teksKecil(QStringLiteral("Status Booking Fee *"), 12, 500, &Tok::teksSekunder);
    caption->setContentsMargins(4, 0, 4, 0);
    vs->addWidget(caption);
    _statusBf = new SegmenDua([this](int i) {
        if (_ctx.locked())
            return;
        // The left segment, index 0, stands for a booking fee included in the price. Pressing the
        // segment already selected ends without a refresh.
        const bool termasuk = i == 0;
        if (_ctx.item->bookingFeeTermasuk == termasuk)
            return;
        _ctx.item->bookingFeeTermasuk = termasuk;
        _ctx.segarkan();
    });
    _statusBf->setObjectName(QStringLiteral("statusBookingFee"));
    vs->addWidget(_statusBf);

    OpsiUang ob;
    ob.validator = [this](const QString &) {
        return _ctx.item->sisaUm() < 0 ? std::optional<QString>(QStringLiteral("Melebihi uang muka")) : std::nullopt;
    };
    _bookingFee = uang(_ctx, p.bookingFee, QStringLiteral("Nilai Booking Fee"), ob);
    _bookingFee->setObjectName(QStringLiteral("bookingFee"));
    bolehTinggi(_bookingFee);

    QWidget *wadahSisaUm = nullptr;
    _slotSisaUm = slotKosong(wadahSisaUm);
    QWidget *wadahAngsuran = nullptr;
    _slotSisaAngsuran = slotKosong(wadahAngsuran);
    _sisaBayar = new SummaryRow(QStringLiteral("Nilai Sisa yang Harus Dibayar"), p.sisaBayar(), true);
    _sisaBayar->setObjectName(QStringLiteral("sisaBayar"));

    OpsiTeks ok;
    ok.maxLines = 2;
    ok.onChanged = [this](const QString &) { _ctx.segarkan(); };
    _keterangan = teks(_ctx, p.keterangan, QStringLiteral("Keterangan"), QStringLiteral("notes"), ok);
    _keterangan->setObjectName(QStringLiteral("keterangan"));

    IsiPanel isi;
    isi.judul = QStringLiteral("Uang Muka & Booking Fee");
    isi.ikon = QStringLiteral("savings");
    isi.anak = {barisUm,     _centangBiaya, _diskonUm,  status,     _bookingFee,
                wadahSisaUm, wadahAngsuran, _sisaBayar, _keterangan};
    auto *panel = new Panel(isi);
    panel->setObjectName(QStringLiteral("panelUangMuka"));
    return panel;
}

void TabPenjualan::_perbaruiUangMuka()
{
    const PenjualanInput &p = *_ctx.item;
    const bool kpr = p.isKpr();
    const bool kunci = _ctx.locked();

    // The amount's label follows the payment way; it is never remade while it is being typed in.
    if (!_uangMuka || (kpr != _labelUmKpr && !punyaFokus(_uangMuka))) {
        // Noted only when the field is really made. If the payment way changes while the user
        // types in the field, the difference remains, and the first refresh after the focus has
        // left gives it the right label.
        _labelUmKpr = kpr;
        OpsiUang ou;
        ou.onChanged = [this](const QString &) { _ctx.item->umKePersen(); };
        ou.validator = [this](const QString &) {
            const PenjualanInput &x = *_ctx.item;
            return x.nomUmTotal() > x.total() ? std::optional<QString>(QStringLiteral("Melebihi total")) : std::nullopt;
        };
        ou.cekLangsung = true;
        auto *f = uang(_ctx, _ctx.item->uangMuka,
                       kpr ? QStringLiteral("Nilai Uang Muka (DP)") : QStringLiteral("Nilai Uang Muka"), ou);
        f->setObjectName(QStringLiteral("uangMuka"));
        bolehTinggi(f);
        ganti(_slotUangMuka, _uangMuka, f);
    }
    const qint64 diUm = p.biayaLainDiUm();
    _uangMuka->setCatatan(diUm >= 1 ? std::optional<QString>(QStringLiteral("+ biaya lain ") % rupiah(diUm) %
                                                             QStringLiteral(" = uang muka ") % rupiah(p.nomUmTotal()) %
                                                             QStringLiteral(" (biaya lain tidak ikut plafon KPR)"))
                                    : std::nullopt);

    // The tick row is offered only for a KPR sale with other costs above 0; a deduction or no cost
    // hides it. Hiding does not change the choice in the sale, so the tick is as before when the
    // row returns.
    _centangBiaya->setVisible(kpr && p.nomBiayaLain() > 0);
    _centangBiaya->setEnabled(!kunci);
    const QString plafon = rupiah(p.sisaAngsuran());
    _centangBiaya->setJudul(QStringLiteral("Biaya lain ") % rupiah(p.nomBiayaLain()) %
                            QStringLiteral(" dibayar bersama uang muka"));
    _centangBiaya->setSubjudul((p.biayaLainKeUm ? QStringLiteral("Tidak ikut plafon KPR — plafon ")
                                                : QStringLiteral("Ikut plafon KPR — plafon ")) %
                               plafon);
    _centangBiaya->setDicentang(p.biayaLainKeUm);

    // The short label depends on the window class, which is why a change of class calls for
    // _perbarui as well as _tataLebar.
    _statusBf->setLabel(_sempit ? QStringLiteral("Termasuk") : QStringLiteral("Termasuk harga jual"),
                        QStringLiteral("Tidak termasuk"));
    _statusBf->setIndeks(p.bookingFeeTermasuk ? 0 : 1);
    _statusBf->setEnabled(!kunci);
    _bookingFee->setCatatan(p.bookingFeeTermasuk ? QStringLiteral("Menjadi termin 0 dan mengurangi uang muka")
                                                 : QStringLiteral("Dibayar terpisah, tidak masuk jadwal bayar"));

    const bool minus = p.sisaUm() < 0;
    // The row takes its colour at construction, so a new one is made only when the amount crosses
    // zero: from 0 to -1 it turns to the danger colour, from -1 to -2 only the figure changes.
    // Zero counts as not negative.
    if (!_sisaUm || minus != _sisaUmMinus) {
        _sisaUmMinus = minus;
        auto *r = new SummaryRow(QStringLiteral("Sisa Uang Muka"), p.sisaUm(), false,
                                 minus ? std::optional<WarnaTema>(&Tok::bahaya) : std::nullopt);
        r->setObjectName(QStringLiteral("sisaUm"));
        ganti(_slotSisaUm, _sisaUm, r);
    } else {
        _sisaUm->setJumlah(p.sisaUm());
    }
    // Set after both branches, so a row created while the prices load starts out waiting, too.
    _sisaUm->setTunggu(p.memuatHarga);
    if (!_sisaAngsuran || kpr != _angsuranKpr) {
        _angsuranKpr = kpr;
        auto *r = new SummaryRow(kpr ? QStringLiteral("Sisa Angsuran (Plafon KPR)") : QStringLiteral("Sisa Angsuran"),
                                 p.sisaAngsuran());
        r->setObjectName(QStringLiteral("sisaAngsuran"));
        ganti(_slotSisaAngsuran, _sisaAngsuran, r);
    } else {
        _sisaAngsuran->setJumlah(p.sisaAngsuran());
    }
    _sisaAngsuran->setTunggu(p.memuatHarga);
    _sisaBayar->setJumlah(p.sisaBayar());
    _sisaBayar->setTunggu(p.memuatHarga);
}

// --- refresh and layout ----------------------------------------------------------------------

void TabPenjualan::_perbarui()
{
    // The panels come before the loop at the end, because _perbaruiUangMuka may create or replace
    // the down-payment field that the loop then reaches. The loop hands the present context to the
    // fields.
    _perbaruiUnit();
    _perbaruiCara();
    _perbaruiKartu();
    _perbaruiHarga();
    _perbaruiUangMuka();
    for (IsianForm *f : _semuaIsian())
        f->segarkan(_ctx);
}

void TabPenjualan::_tataLebar(bool paksa)
{
    const bool sempit = Layar::sempit(this);
    if (!paksa && sempit == _sempit)
        return;
    _sempit = sempit;
    // Sets what depends on the window class in the VAT bar. The gap at position 2 and the amount
    // at position 4 trade the stretch, so exactly one of them takes up the free width.
    _ppnPersen->setFixedWidth(sempit ? 72 : 90);
    _nomPpn->setSempit(sempit);
    // Normal window: a flexible gap pushes the percent and the amount to the right end; narrow:
    // the amount takes the remaining width.
    _lapisPpn->setStretch(2, sempit ? 0 : 1);
    _lapisPpn->setStretch(4, sempit ? 1 : 0);
}

void TabPenjualan::resizeEvent(QResizeEvent *e)
{
    LangkahForm::resizeEvent(e);
    // Tested here as well, so that the full refresh runs only when the window class changes and
    // not at each step of a resize. The layout comes first, because it stores the new _sempit that
    // the refresh reads for the card and the label.
    if (Layar::sempit(this) != _sempit) {
        _tataLebar();
        _perbarui();
    }
}

void TabPenjualan::showEvent(QShowEvent *e)
{
    LangkahForm::showEvent(e);
    // The constructor asked for the window class with whatever parent the step had then. Asking
    // again when the step is shown takes up a different answer without waiting for a resize.
    if (Layar::sempit(this) != _sempit) {
        _tataLebar();
        _perbarui();
    }
}

} // namespace lotwise::penjualan
