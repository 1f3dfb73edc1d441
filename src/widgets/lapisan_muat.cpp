/*
 * Paints the busy states of a screen and keeps a program-wide count of loading cards. setSibuk
 * drives the overlay: going busy shows the layer, grabs and blurs the content, restarts the
 * seconds counter and fades in through _setOpasitas; going idle fades out and ends in
 * _selesaiPudar, which hides the layer and gives its count back. The count goes up after the
 * card's own paint event, by way of the event loop, so observers of aktif run outside painting.
 * The spinner and the counter start their timers in showEvent and stop them in hideEvent.
 */
#include "widgets/lapisan_muat.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/kartu.h"
#include "widgets/motion.h"

namespace lotwise {

// Shared by the overlays of the program; a layer adds at most one to it, which its _dihitung flag
// records.
QProperty<int> LapisanMuat::aktif{0};

namespace {

const QString kElipsis = QStringLiteral("…");

// Greedy word wrap with figures of equal width.
QStringList bungkus(const QFont &font, const QString &teks, qreal lebar)
{
    QStringList baris;
    QString kini;
    // Empty parts are skipped, so a run of spaces counts as one and a line has no blank at its
    // start or end.
    for (const QString &kata : teks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString coba = kini.isEmpty() ? kata : kini + QLatin1Char(' ') + kata;
        // The test for an empty kini gives a word wider than lebar a line of its own, too wide,
        // instead of putting an empty line before it.
        if (!kini.isEmpty() && lebarTeksAngkaTetap(font, coba) > lebar) {
            baris.append(kini);
            kini = kata;
        } else {
            kini = coba;
        }
    }
    // An empty text still gives one (empty) line, so a height computed from the line count does
    // not drop to zero.
    if (!kini.isEmpty() || baris.isEmpty())
        baris.append(kini);
    return baris;
}

// Plain text (never rich text) in a theme font and token colour, centred and wrapped.
class TeksTok final : public QWidget {
public:
    // The font comes as a function and the colour as a theme token; both are looked up again at
    // each measuring and painting, so a new theme needs no setter here.
    TeksTok(QString teks, std::function<QFont()> font, WarnaTema warna, QWidget *parent)
        : QWidget(parent)
        , _teks(std::move(teks))
        , _font(std::move(font))
        , _warna(warna)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }

    const QString &teks() const { return _teks; }
    void setTeks(const QString &teks)
    {
        if (teks == _teks)
            return;
        _teks = teks;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(_font());
        // Rounded up with one pixel to spare, so that a widget at exactly this width does not wrap
        // its last word.
        return {static_cast<int>(std::ceil(fm.horizontalAdvance(_teks))) + 1, static_cast<int>(std::ceil(fm.height()))};
    }
    // A minimum width of 0 lets the layout go narrower than the text, which then wraps and grows
    // by heightForWidth.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // Measured with the same wrap flags as paintEvent; 100000 is just a height the text will
        // not reach, and a width under 1 is taken as 1.
        const QFontMetrics fm(_font());
        return fm.boundingRect(QRect(0, 0, std::max(1, w), 100000), Qt::AlignHCenter | Qt::TextWordWrap, _teks)
            .height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(_font());
        p.setPen(_warna.warna());
        p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, _teks);
    }

private:
    QString _teks;
    std::function<QFont()> _font;
    WarnaTema _warna;
};

QFont fontHitung()
{
    return Tema::aktif().font(Teks::BodySmall);
}

QFont fontPesan()
{
    return Tema::aktif().fontPx(14, 600);
}

qint64 jamMonoton()
{
    // One clock for the program, started at the first call. Its absolute value means nothing;
    // callers use differences between two readings.
    static QElapsedTimer jam;
    if (!jam.isValid())
        jam.start();
    return jam.elapsed();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// IndikatorPutar

IndikatorPutar::IndikatorPutar(int diameter, qreal tebal, QWidget *parent)
    : QWidget(parent)
    , _diameter(diameter)
    , _tebal(tebal)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(_diameter, _diameter);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setDuration(1400);
    // A loop count of -1 repeats until stop() is called, which hideEvent does.
    _anim.setLoopCount(-1);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _fase = v.toReal();
        update();
    });
}

void IndikatorPutar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _anim.start();
}

void IndikatorPutar::hideEvent(QHideEvent *e)
{
    _anim.stop();
    QWidget::hideEvent(e);
}

void IndikatorPutar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke lies half outside its path, so the circle is smaller by one pen width: diameter 44
    // with a pen of 3 gives 41, and 1.5 on either side reaches the edge.
    const qreal d = std::min(width(), height()) - _tebal;
    QRectF r(0, 0, d, d);
    r.moveCenter(QRectF(rect()).center());
    p.setPen(QPen(t.isian, _tebal));
    p.drawEllipse(r);
    // The arc grows and shrinks while it turns twice per cycle.
    const qreal busur = 20 + 250 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * _fase));
    // Phase 0 starts at 12 o'clock with an arc of 20 degrees, phase 0.5 is one turn on with 270,
    // and phase 1 two turns on with 20 again, so the jump back to phase 0 does not show.
    const qreal awal = 90 - _fase * 720;
    QPen pen(t.aksen, _tebal);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // drawArc counts in sixteenths of a degree and counter-clockwise; the negative span makes the
    // arc run clockwise.
    p.drawArc(r, qRound(awal * 16), qRound(-busur * 16));
}

// ---------------------------------------------------------------------------------------------
// HitungDetik

HitungDetik::HitungDetik(std::optional<qint64> lambatSetelahMs, QWidget *parent)
    : QWidget(parent)
    , _lambatSetelah(lambatSetelahMs)
    , _jam(jamMonoton)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    _detak.setInterval(1000);
    connect(&_detak, &QTimer::timeout, this, &HitungDetik::_ketuk);
}

QString HitungDetik::teksUntuk(qint64 ms, std::optional<qint64> lambatSetelahMs)
{
    // Whole seconds, rounded down, and a negative time counts as 0.
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    QString teks;
    if (s < 60) {
        teks = QString::number(s) + QStringLiteral(" detik");
    } else {
        // 125000 ms are 125 s, so m is 2 and the rest 5: "2 menit 05 detik". Minutes do not roll
        // over into hours; an hour reads "60 menit 00 detik".
        const qint64 m = s / 60;
        teks = QString::number(m) + QStringLiteral(" menit ") +
               QStringLiteral("%1").arg(s - 60 * m, 2, 10, QLatin1Char('0')) + QStringLiteral(" detik");
    }
    // The limit itself counts: with 15000 the note comes together with "15 detik". Without a limit
    // there is no note.
    if (lambatSetelahMs && ms >= *lambatSetelahMs)
        teks += QStringLiteral(" · server sedang lambat, tunggu sebentar");
    return teks;
}

qint64 HitungDetik::berlalu() const
{
    // Without a start the answer is 0, and a clock that runs backwards cannot make it negative.
    return _mulai ? std::max<qint64>(0, _jam() - *_mulai) : 0;
}

void HitungDetik::mulaiUlang()
{
    // While hidden the start is cleared instead of set, so showEvent takes it later and the time
    // spent hidden does not count.
    if (isVisible()) {
        _mulai = _jam();
        if (_detak.isActive())
            _detak.start(); // ticks aligned with the new start
    } else {
        _mulai.reset();
    }
    _ketuk();
}

void HitungDetik::setJam(std::function<qint64()> jam)
{
    _jam = jam ? std::move(jam) : std::function<qint64()>(jamMonoton);
    // The old start was read from the old clock and cannot be compared with the new one, so a
    // running count begins again at 0.
    if (_mulai)
        _mulai = _jam();
    _ketuk();
}

void HitungDetik::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A start already taken stays: hiding and showing the counter goes on counting from the first
    // time, and mulaiUlang is what resets it.
    if (!_mulai)
        _mulai = _jam();
    _detak.start();
    _ketuk();
}

void HitungDetik::hideEvent(QHideEvent *e)
{
    _detak.stop();
    QWidget::hideEvent(e);
}

void HitungDetik::_ketuk()
{
    const QString baru = teks();
    if (baru == _teksTerakhir)
        return;
    // Figures have equal width, so "12 detik" and "13 detik" need the same room; a new layout is
    // asked for when the length changes, as from "9 detik" to "10 detik".
    const bool panjangBerubah = baru.size() != _teksTerakhir.size();
    _teksTerakhir = baru;
    if (panjangBerubah)
        updateGeometry();
    update();
}

QSize HitungDetik::sizeHint() const
{
    const QFont f = fontHitung();
    const QFontMetricsF fm(f);
    return {static_cast<int>(std::ceil(lebarTeksAngkaTetap(f, teks()))) + 1, static_cast<int>(std::ceil(fm.height()))};
}

int HitungDetik::heightForWidth(int w) const
{
    const QFont f = fontHitung();
    const QFontMetricsF fm(f);
    const int n = static_cast<int>(bungkus(f, teks(), w).size());
    // Leading lies between lines, so the last line's share is taken off. The lines come from the
    // same bungkus call as in paintEvent, which keeps height and painting in step.
    return static_cast<int>(std::ceil(n * fm.lineSpacing() - fm.leading()));
}

void HitungDetik::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFont f = fontHitung();
    p.setFont(f);
    p.setPen(Tok::aktif().teksRedup);
    const QFontMetricsF fm(f);
    qreal y = 0;
    for (const QString &baris : bungkus(f, teks(), width())) {
        lukisTeksAngkaTetap(p, QRectF(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignVCenter, baris);
        y += fm.lineSpacing();
    }
}

// ---------------------------------------------------------------------------------------------
// MemuatIsi

MemuatIsi::MemuatIsi(const QString &pesan, int tinggiMin, QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(tinggiMin);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(24, 24, 24, 24);
    tata->setSpacing(0);
    // This stretch and the one at the end share the spare height, which centres the block between
    // them.
    tata->addStretch(1);
    tata->addWidget(new IndikatorPutar(38, 3, this), 0, Qt::AlignHCenter);
    tata->addSpacing(14);
    _pesan = new TeksTok(pesan + kElipsis, fontPesan, &Tok::teks, this);
    tata->addWidget(_pesan);
    tata->addSpacing(4);
    _hitung = new HitungDetik(15000, this);
    tata->addWidget(_hitung);
    tata->addStretch(1);
}

QString MemuatIsi::teksPesan() const
{
    // The cast holds because the constructor is the one place that sets _pesan, and it makes a
    // TeksTok.
    return static_cast<TeksTok *>(_pesan)->teks();
}

// ---------------------------------------------------------------------------------------------
// LapisanMuat

namespace {

// The loading card; tells its owner when it has been painted.
class KartuMuat final : public Kartu {
public:
    KartuMuat(QWidget *parent, std::function<void()> dilukis)
        : Kartu(parent, gaya())
        , _dilukis(std::move(dilukis))
    {
    }

    // Static because the constructor needs the result for its base class, before the object itself
    // exists.
    static GayaKartu gaya()
    {
        GayaKartu g;
        g.radius = 24;
        g.bayangan = Bayangan::dialog();
        return g;
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        Kartu::paintEvent(e);
        if (_dilukis)
            _dilukis();
    }

private:
    std::function<void()> _dilukis;
};

} // namespace

// The layer over the content. It paints the blurred picture and the tint, centres the card,
// swallows pointer input and holds this overlay's share of aktif. It reads its owner's _isi and
// _st, so the owner must have set them before making it.
class LapisanMuat::Lapisan final : public QWidget {
public:
    explicit Lapisan(LapisanMuat *pemilik)
        : QWidget(pemilik)
        , _pemilik(pemilik)
    {
        setObjectName(QStringLiteral("lapisanMuat"));
        _kartu = new KartuMuat(this, [this] { _kartuDilukis(); });
        _kartu->setObjectName(QStringLiteral("kartuMuat"));
        auto *tata = new QVBoxLayout(_kartu);
        tata->setContentsMargins(24, 28, 24, 24);
        tata->setSpacing(0);
        tata->addWidget(new IndikatorPutar(44, 3, _kartu), 0, Qt::AlignHCenter);
        tata->addSpacing(16);
        _teks = new TeksTok(QString(), fontPesan, &Tok::teks, _kartu);
        tata->addWidget(_teks);
        tata->addSpacing(6);
        _hitung = new HitungDetik(pemilik->_st.lambatSetelahMs, _kartu);
        tata->addWidget(_hitung);
        // The filter tells the layer when the card's contents ask for a new layout, since no
        // layout of the layer places the card.
        _kartu->installEventFilter(this);

        _ambilTunda.setSingleShot(true);
        _ambilTunda.setInterval(30);
        connect(&_ambilTunda, &QTimer::timeout, this, [this] { ambilLatar(); });
        connect(&Tema::aktif(), &Tema::berubah, this, [this] {
            if (isVisible())
                _ambilTunda.start(350); // after the colours have blended
        });
    }

    HitungDetik *hitung() const { return _hitung; }
    QString teks() const { return _teks->teks(); }
    void setPesan(const QString &pesan)
    {
        _teks->setTeks(pesan + kElipsis);
        tata();
    }

    // The content under the card, blurred, at the overlay's size.
    void ambilLatar()
    {
        QWidget *isi = _pemilik->_isi;
        // Without content to grab, or while the layer is off screen, the old picture is dropped
        // and paintEvent lays down the tint alone.
        if (!isi || !isVisible() || isi->size().isEmpty()) {
            _latar = QPixmap();
            return;
        }
        const QPixmap gambar = isi->grab();
        const qreal sigma = _pemilik->_st.sigmaKabur;
        // The blur is computed at a third of the size (sigma 2 there): the same look, a ninth of
        // the work.
        const int faktor = sigma >= 3 ? 3 : 1;
        QImage kecil = gambar.toImage();
        // The grab is in device pixels, so the blur radius scales with the ratio: sigma 6 at ratio
        // 2 on a third of the size gives 6 * 2 / 3 = 4.
        const qreal dpr = kecil.devicePixelRatio();
        kecil = kecil.scaled(kecil.size() / faktor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        kecil = kaburkan(kecil, sigma * dpr / faktor);
        QImage penuh = kecil.scaled(gambar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        penuh.setDevicePixelRatio(dpr);
        _latar = QPixmap::fromImage(std::move(penuh));
        // The layer covers its owner from (0, 0), so the content's position in the owner is also
        // where the picture belongs in the layer.
        _posisiLatar = isi->geometry().topLeft();
        update();
    }
    // Starting again restarts the wait, so a run of resizes ends in one grab, 30 ms after the
    // last. It also puts back the interval that a theme change set to 350.
    void ambilNanti() { _ambilTunda.start(30); }

    void tata()
    {
        const QMargins m = _kartu->contentsMargins();
        // lebarKartu is the width inside the card's margins; they are added on top.
        const int lebar = _pemilik->_st.lebarKartu + m.left() + m.right();
        const int tinggi =
            _kartu->heightForWidth(lebar) > 0 ? _kartu->heightForWidth(lebar) : _kartu->sizeHint().height();
        QRect r(0, 0, lebar, tinggi);
        r.moveCenter(rect().center());
        _kartu->setGeometry(r);
    }

    void kartuHilang()
    {
        // Both the end of a fade and the owner's destructor come here; the flag takes the count
        // off once, and a card that was not counted yet takes off nothing.
        if (!_dihitung)
            return;
        _dihitung = false;
        // Posted to the application and not to this layer: when the owner is being destroyed, a
        // call tied to the layer would be dropped with it and aktif would stay too high.
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [] { aktif.setValue(aktif.value() - 1); });
        else
            aktif.setValue(aktif.value() - 1);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // An event filter runs before the card sees the event, so the new size is worked out one
        // turn of the event loop later.
        if (obj == _kartu && e->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { tata(); });
        return QWidget::eventFilter(obj, e);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        tata();
        if (isVisible())
            ambilNanti();
    }

    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        // When setSibuk ran before the window was shown, ambilLatar found the layer invisible and
        // kept no picture; it is taken here.
        if (_latar.isNull())
            ambilNanti();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (!_latar.isNull())
            p.drawPixmap(_posisiLatar, _latar);
        p.fillRect(rect(), alfa(Tok::aktif().latarHalaman, _pemilik->_st.tint));
    }

    // Every pointer input stops here while busy; when not busy the layer is transparent for it.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->accept(); }

private:
    void _kartuDilukis()
    {
        // The card repaints many times while it is up; the two flags let the first of these paints
        // count and the rest pass.
        if (_dihitung || _terjadwal)
            return;
        _terjadwal = true;
        QTimer::singleShot(0, this, [this] {
            _terjadwal = false;
            // The card may have been hidden between the paint and this call, and then it must not
            // be counted.
            if (_dihitung || !_pemilik->kartuTampil())
                return;
            _dihitung = true;
            aktif.setValue(aktif.value() + 1);
        });
    }

    LapisanMuat *_pemilik;
    KartuMuat *_kartu;
    TeksTok *_teks;
    HitungDetik *_hitung;
    QPixmap _latar;
    QPoint _posisiLatar;
    QTimer _ambilTunda;
    bool _dihitung = false;
    bool _terjadwal = false;
};

LapisanMuat::LapisanMuat(QWidget *isi, QWidget *parent, const GayaLapisanMuat &st)
    : QWidget(parent)
    , _isi(isi)
    , _st(st)
{
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    if (_isi)
        tata->addWidget(_isi);
    _lapisan = new Lapisan(this);
    _lapisan->setAttribute(Qt::WA_TransparentForMouseEvents);
    _lapisan->hide();
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    // Reached when a fade runs to its end, in either direction; _sibuk tells which one it was.
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        if (!_sibuk)
            _selesaiPudar();
        else
            _setOpasitas(1);
    });
}

LapisanMuat::~LapisanMuat()
{
    // An overlay destroyed while its card is up still gives its count back. The layer is a child
    // and lives until the base destructor.
    _lapisan->kartuHilang();
}

QString LapisanMuat::teksKartu() const
{
    return _lapisan->teks();
}

HitungDetik *LapisanMuat::hitung() const
{
    return _lapisan->hitung();
}

bool LapisanMuat::kartuTampil() const
{
    // Goes by the layer's own hidden flag, so it also holds while a parent is not on screen.
    return !_lapisan->isHidden();
}

void LapisanMuat::setPesan(const QString &pesan)
{
    _pesan = pesan;
    _lapisan->setPesan(pesan);
}

void LapisanMuat::_setOpasitas(qreal v)
{
    _opasitas = std::clamp<qreal>(v, 0, 1);
    auto *efek = qobject_cast<QGraphicsOpacityEffect *>(_lapisan->graphicsEffect());
    if (_opasitas >= 1) {
        // Removing the effect also deletes it; the next fade makes a new one.
        if (efek)
            _lapisan->setGraphicsEffect(nullptr); // at rest: drawn directly
        return;
    }
    if (!efek) {
        efek = new QGraphicsOpacityEffect(_lapisan);
        _lapisan->setGraphicsEffect(efek);
    }
    efek->setOpacity(_opasitas);
}

void LapisanMuat::_selesaiPudar()
{
    _setOpasitas(0);
    _lapisan->hide();
    _lapisan->kartuHilang();
}

void LapisanMuat::setSibuk(bool sibuk)
{
    if (sibuk == _sibuk)
        return;
    _sibuk = sibuk;
    _anim.stop();
    // The old step handler holds the start opacity of the earlier fade; left connected, it would
    // set the opacity alongside the new one.
    disconnect(&_anim, &QVariantAnimation::valueChanged, this, nullptr);
    // A fade begins at the present opacity, so turning round half-way does not jump: from 0.6 it
    // goes on to 1 or back to 0.
    const qreal awal = _opasitas;
    if (sibuk) {
        _lapisan->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // A layer still fading out keeps its picture and its running counter; only one that was
        // hidden is set up afresh.
        if (_lapisan->isHidden()) {
            _lapisan->setGeometry(rect());
            _setOpasitas(0);
            _lapisan->show();
            _lapisan->raise();
            _lapisan->tata();
            // Comes after show(), since ambilLatar gives no picture for an invisible layer.
            _lapisan->ambilLatar();
            _lapisan->hitung()->mulaiUlang();
        }
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this, awal](const QVariant &v) {
            _setOpasitas(awal + (1 - awal) * motion::kurva().valueForProgress(v.toReal()));
        });
        // Without a duration or off screen there is no fade, and the end state is set at once.
        if (_st.durasiMs <= 0 || !isVisible()) {
            _setOpasitas(1);
            return;
        }
        _anim.setDuration(_st.durasiMs);
        _anim.start();
    } else {
        // Clicks reach the content from here on, while the card is still fading.
        _lapisan->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        if (_lapisan->isHidden())
            return;
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this, awal](const QVariant &v) {
            // The ease-in curve is read from 1 down to 0, so the card loses opacity fast at first
            // and slowly at the end.
            _setOpasitas(awal * motion::easeInCubic().valueForProgress(1 - v.toReal()));
        });
        if (_st.durasiMs <= 0 || !isVisible()) {
            _selesaiPudar();
            return;
        }
        _anim.setDuration(_st.durasiMs);
        _anim.start();
    }
}

void LapisanMuat::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The layer is not in the layout, so it must be given the new size by hand.
    _lapisan->setGeometry(rect());
}

} // namespace lotwise
