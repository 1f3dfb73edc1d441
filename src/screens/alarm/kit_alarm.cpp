/*
 * Provides the parts of a full-screen alarm: colour themes, a window with a centred scrolling
 * column, a swinging icon, a label capsule, a framed box and a looping sound. tampilLayarAlarm
 * takes over a JendelaAlarm, shows it above the application's other windows and waits. Escape, a
 * close request or a direct call leads to tutup, which emits ditutup once, and that signal ends
 * the wait with its result. The window is deleted afterwards, so a caller must not use it once the
 * task has finished. The sound runs separately, from SuaraAlarm::mulai until hentikan or
 * destruction.
 */
#include "screens/alarm/kit_alarm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QSoundEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>
#include <utility>

#include "ikon.h"
#include "theme.h"
#include "utils/hasil_tunggu.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// Reads 0xAARRGGBB with its alpha; the QColor constructor for a QRgb would ignore the alpha.
// 0xFF991B1B gives alpha 255, red 153, green 27 and blue 27.
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

// The caller chooses the text colours here, while temaTerang sets its own dark ones and puts white
// on the accent.
TemaAlarm temaGelap(std::array<QColor, 3> latar, QColor teks, QColor sekunder, QColor aksen, QColor diAtasAksen,
                    QString ikon, QString pita)
{
    TemaAlarm t;
    t.latar = latar;
    t.teks = teks;
    t.teksSekunder = sekunder;
    t.aksen = aksen;
    t.diAtasAksen = diAtasAksen;
    // On a dark backdrop the panels are translucent white.
    t.panel = alfa(Qt::white, 0.10);
    t.garisPanel = alfa(Qt::white, 0.18);
    t.cakram = alfa(Qt::white, 0.12);
    t.ikon = std::move(ikon);
    t.pita = std::move(pita);
    t.gelap = true;
    return t;
}

TemaAlarm temaTerang(std::array<QColor, 3> latar, QColor aksen, QColor garis, QColor cakram, QString ikon, QString pita)
{
    TemaAlarm t;
    t.latar = latar;
    t.teks = argb(0xFF0F172A);
    t.teksSekunder = argb(0xFF475569);
    t.aksen = aksen;
    t.diAtasAksen = Qt::white;
    // On a light backdrop the panels are nearly opaque white.
    t.panel = alfa(Qt::white, 0.92);
    t.garisPanel = garis;
    t.cakram = cakram;
    t.ikon = std::move(ikon);
    t.pita = std::move(pita);
    t.gelap = false;
    return t;
}

// The first word of a text: what stands before its first space.
QString kataPertama(const QString &teks)
{
    // Trimmed first, or a leading space would make the first section empty. "  kasir pusat" gives
    // "kasir"; blank text gives an empty string.
    return teks.trimmed().section(QLatin1Char(' '), 0, 0);
}

// The capsule label of the alarm windows.
class PitaAlarm final : public QWidget {
public:
    PitaAlarm(const TemaAlarm &tema, const QString &teks, QWidget *parent)
        : QWidget(parent)
        , _teks(teks)
        , _latar(tema.aksen)
        , _warna(tema.diAtasAksen)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setProperty("teks", teks);
        setAccessibleName(teks);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Measured with the same _font() that paintEvent draws with; the two must stay in step or
        // the text no longer fits. Fractions are rounded up before the padding: text 80.2 wide and
        // 13.5 high gives 81 + 24 = 105 by 14 + 10 = 24.
        const QFontMetricsF fm(_font());
        return {int(std::ceil(fm.horizontalAdvance(_teks))) + 2 * 12, int(std::ceil(fm.height())) + 2 * 5};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(_latar);
        // A radius of half the height turns the short sides into half circles.
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setFont(_font());
        p.setPen(_warna);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _teks);
    }

private:
    QFont _font() const { return Tema::aktif().fontPx(11, 700, 1.2); }

    QString _teks;
    QColor _latar;
    QColor _warna;
};

using HasilJendela = HasilTunggu<HasilAlarm>;

// The real player: QSoundEffect on the default audio output.
class PemutarQt final : public SuaraAlarm::Pemutar {
public:
    ~PemutarQt() override { henti(); }

    void putar(const QUrl &sumber, qreal volume) override
    {
        // Each start makes a fresh effect; assigning it destroys one that was still held. It loops
        // without end, so only henti or destruction silences it.
        _efek = std::make_unique<QSoundEffect>();
        _efek->setLoopCount(QSoundEffect::Infinite);
        _efek->setVolume(float(volume));
        _efek->setSource(sumber);
        // Played as soon as the file has loaded; a device or file failure only sets its status.
        _efek->play();
    }

    void henti() override
    {
        // May be called repeatedly: SuaraAlarm::hentikan calls it, and the destructor calls it
        // again.
        if (!_efek)
            return;
        _efek->stop();
        _efek.reset();
    }

private:
    std::unique_ptr<QSoundEffect> _efek;
};

SuaraAlarm::PembuatPemutar &pembuatUji()
{
    // One factory shared by all SuaraAlarm objects. While it is empty, mulai uses PemutarQt.
    static SuaraAlarm::PembuatPemutar pembuat;
    return pembuat;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Themes

const TemaAlarm &TemaAlarm::pengingat()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the other themes work the same way.
    static const TemaAlarm t =
        temaGelap({argb(0xFF991B1B), argb(0xFF7F1D1D), argb(0xFF450A0A)}, Qt::white, alfa(Qt::white, 0.78), Qt::white,
                  argb(0xFFB91C1C), QStringLiteral("alarm"), QStringLiteral("PENGINGAT"));
    return t;
}

const TemaAlarm &TemaAlarm::motivasi()
{
    static const TemaAlarm t =
        temaTerang({argb(0xFFFEF3C7), Qt::white, argb(0xFFFDE68A)}, argb(0xFFD97706), argb(0xFFFCD34D),
                   argb(0xFFFFFBEB), QStringLiteral("alarm"), QStringLiteral("MOTIVASI"));
    return t;
}

const TemaAlarm &TemaAlarm::laporanAm()
{
    static const TemaAlarm t = [] {
        TemaAlarm a = temaGelap({argb(0xFF0B0B0F), argb(0xFF1C1917), argb(0xFF292524)}, argb(0xFFF5F5F4),
                                argb(0xFFA8A29E), argb(0xFFF59E0B), argb(0xFF1C1917), QStringLiteral("campaign"),
                                QStringLiteral("LAPORAN AREA MANAGER"));
        // The near-black backdrop gets fainter panels than temaGelap sets: 0.06, 0.12 and 0.08 in
        // place of 0.10, 0.18 and 0.12. The lambda allows these changes before the theme becomes
        // const.
        a.panel = alfa(Qt::white, 0.06);
        a.garisPanel = alfa(Qt::white, 0.12);
        a.cakram = alfa(Qt::white, 0.08);
        return a;
    }();
    return t;
}

const TemaAlarm &TemaAlarm::laporanPimpro()
{
    static const TemaAlarm t =
        temaGelap({argb(0xFF1E3A8A), argb(0xFF1E40AF), argb(0xFF172554)}, Qt::white, argb(0xFFBFDBFE), argb(0xFF60A5FA),
                  argb(0xFF0B1B4D), QStringLiteral("assignment_late"), QStringLiteral("LAPORAN PIMPRO"));
    return t;
}

const TemaAlarm &TemaAlarm::ringkasan()
{
    static const TemaAlarm t =
        temaTerang({argb(0xFFECFDF5), Qt::white, argb(0xFFD1FAE5)}, argb(0xFF059669), argb(0xFFA7F3D0),
                   argb(0xFFF0FDF4), QStringLiteral("insights"), QStringLiteral("RINGKASAN MINGGUAN"));
    return t;
}

// "kasir pusat" gives "UJI COBA DARI KASIR"; a blank sender gives plain "UJI COBA".
QString pitaUji(const QString &oleh)
{
    const QString kata = kataPertama(oleh);
    if (kata.isEmpty())
        return QStringLiteral("UJI COBA");
    return QStringLiteral("UJI COBA DARI ") + kata.toUpper();
}

QString namaDepan(const UserSession &session)
{
    const QString nama = session.namaKaryawan.trimmed();
    // An employee name of spaces alone counts as missing, so the user name steps in. The result is
    // empty when both are blank.
    return kataPertama(nama.isEmpty() ? session.username : nama);
}

// ---------------------------------------------------------------------------------------------
// JendelaAlarm

JendelaAlarm::JendelaAlarm(const TemaAlarm &tema, QWidget *parent)
    : QWidget(parent)
    , _tema(tema)
{
    setObjectName(QStringLiteral("jendelaAlarm"));
    // Promises Qt that paintEvent covers every pixel, so nothing is erased beforehand. The
    // gradient must go on filling the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(this);
    _gulir->setObjectName(QStringLiteral("jendelaAlarm.gulir"));
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, _gulir));
    // The viewport and the scroll area must stay unfilled, or they would hide the gradient that
    // the window paints beneath them.
    _gulir->viewport()->setAutoFillBackground(false);
    _gulir->setAutoFillBackground(false);
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *tengah = new QVBoxLayout(isi);
    tengah->setObjectName(QStringLiteral("jendelaAlarm.tepi"));
    tengah->setSpacing(0);
    // This stretch and the one after the row centre short content vertically; content taller than
    // the window scrolls instead.
    tengah->addStretch(1);
    auto *baris = new QHBoxLayout;
    baris->setSpacing(0);
    baris->addStretch(1);
    _bingkai = new QWidget;
    _bingkai->setObjectName(QStringLiteral("jendelaAlarm.kolom"));
    _bingkai->setMaximumWidth(520);
    _bingkai->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _kolom = new QVBoxLayout(_bingkai);
    _kolom->setContentsMargins(0, 0, 0, 0);
    _kolom->setSpacing(14);
    // The column takes the width first (up to its 520), whatever its content asks; the two
    // stretches share what is left, which centres it.
    baris->addWidget(_bingkai, 1000);
    baris->addStretch(1);
    tengah->addLayout(baris);
    tengah->addStretch(1);
    _gulir->setWidget(isi);
    isi->setAutoFillBackground(false); // setWidget turns it on
    v->addWidget(_gulir);
    // Comes last because it looks up the margins' layout through the scroll area's widget, which
    // must be in place.
    _tataTepi();
}

JendelaAlarm::~JendelaAlarm() = default;

void JendelaAlarm::_tataTepi()
{
    auto *tepi = _gulir->widget() ? qobject_cast<QVBoxLayout *>(_gulir->widget()->layout()) : nullptr;
    if (!tepi)
        return;
    // A narrow window keeps a smaller margin; wide, the column stands well clear of the edges.
    if (Layar::sempitLebar(width()))
        tepi->setContentsMargins(16, 24, 16, 24);
    else
        tepi->setContentsMargins(32, 48, 32, 48);
}

void JendelaAlarm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataTepi();
}

// Ends the window once, with or without a result; later calls do nothing.
void JendelaAlarm::tutup(std::optional<HasilAlarm> hasil)
{
    if (_tertutup)
        return;
    // Set before the signal, so a slot that calls tutup again returns at once and ditutup is not
    // emitted twice.
    _tertutup = true;
    // A slot of ditutup may delete the window; without this guard hide() would then run on a
    // destroyed object.
    QPointer<JendelaAlarm> hidup = this;
    Q_EMIT ditutup(hasil);
    if (hidup)
        hide();
}

// Tells whether nothing of the application covers the window's content. A window that is closed or
// not visible is never on top.
bool JendelaAlarm::diAtas() const
{
    if (_tertutup || !isVisible())
        return false;
    // A popup anywhere in the application counts, not just one of this window.
    if (QApplication::activePopupWidget())
        return false;
    // Modal windows stack: the last one opened is the active modal widget.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window())
        return false;
    // A layer or menu opened inside the window lies above its content.
    for (const DialogMotion *d : findChildren<DialogMotion *>())
        if (d->isVisible() && !d->menutup())
            return false;
    for (const MenuPil *m : findChildren<MenuPil *>())
        if (m->isVisible())
            return false;
    return true;
}

void JendelaAlarm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, _tema.latar[0]);
    g.setColorAt(0.5, _tema.latar[1]);
    g.setColorAt(1, _tema.latar[2]);
    p.fillRect(rect(), g);
}

void JendelaAlarm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Accepted even when tolakKembali refuses, so Escape goes no further to a parent.
        e->accept();
        if (!tolakKembali())
            tutup();
        return;
    }
    QWidget::keyPressEvent(e);
}

void JendelaAlarm::closeEvent(QCloseEvent *e)
{
    // After tutup a close request may pass. Before that it is turned down and sent through tutup
    // instead, so that whoever waits on ditutup hears of it.
    if (_tertutup) {
        e->accept();
        return;
    }
    e->ignore();
    if (!tolakKembali())
        tutup();
}

void JendelaAlarm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A first focus widget that is hidden within the window is left out.
    if (_fokusAwal && _fokusAwal->isVisibleTo(this))
        _fokusAwal->setFocus(Qt::ActiveWindowFocusReason);
}

// ---------------------------------------------------------------------------------------------
// KotakAlarm

KotakAlarm::KotakAlarm(const TemaAlarm &tema, QWidget *parent)
    : QWidget(parent)
    , _isi(tema.panel)
    , _garis(tema.garisPanel)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void KotakAlarm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 pixel border on pixel centres and keeps it whole inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(_garis, 1));
    p.setBrush(_isi);
    p.drawRoundedRect(r, 18, 18);
}

// ---------------------------------------------------------------------------------------------
// Opening a window

QCoro::Task<std::optional<HasilAlarm>> tampilLayarAlarm(QWidget *konteks, JendelaAlarm *jendela, QString label)
{
    if (!jendela)
        co_return std::nullopt;
    if (!QCoreApplication::instance()) {
        delete jendela;
        co_return std::nullopt;
    }
    QWidget *utama = konteks ? konteks->window() : nullptr;
    // A context inside the alarm window itself gives no main window; otherwise the window would be
    // tied to its own destruction.
    if (utama == jendela)
        utama = nullptr;
    QPointer<JendelaAlarm> hidup = jendela;
    // Shared with both slots below, so the result object exists as long as either connection does,
    // even after this coroutine has ended.
    auto hasil = std::make_shared<HasilJendela>();
    QObject::connect(jendela, &JendelaAlarm::ditutup, QCoreApplication::instance(),
                     [hasil](const std::optional<HasilAlarm> &h) { hasil->akhiri(h, hasil); });
    // Ends the wait when the window is deleted without tutup. After a normal close it fires as
    // well, once the deleteLater below takes effect.
    QObject::connect(jendela, &QObject::destroyed, QCoreApplication::instance(),
                     [hasil] { hasil->akhiri(std::nullopt, hasil); });
    // The window goes with the main window it was opened over (the session ended).
    QMetaObject::Connection ikutUtama;
    if (utama)
        ikutUtama = QObject::connect(utama, &QObject::destroyed, QCoreApplication::instance(),
                                     [hidup] { delete hidup.data(); });

    // A window of its own above every other window: it covers the whole screen of the main
    // window and takes input over any other window of the application, a print dialog
    // included.
    jendela->setParent(nullptr);
    jendela->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Modality has to be set before the window is shown; on a visible window the change has no
    // effect until it is shown again.
    jendela->setWindowModality(Qt::ApplicationModal);
    jendela->setWindowTitle(label);
    QScreen *layar = utama && utama->screen() ? utama->screen() : QGuiApplication::primaryScreen();
    if (layar) {
        jendela->setScreen(layar);
        jendela->setGeometry(layar->geometry());
    }
    // The fade of the window as a whole, where the window system can draw one.
    const QString platform = QGuiApplication::platformName();
    const bool pudar = platform != u"offscreen" && platform != u"minimal";
    // Transparent before the first show, so the window does not flash at full opacity ahead of the
    // fade. The two platforms excluded above stay opaque throughout.
    if (pudar)
        jendela->setWindowOpacity(0);
    jendela->showFullScreen();
    // Laid out before its first frame, so nothing moves under the pointer once it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    jendela->raise();
    jendela->activateWindow();
    // showEvent has already tried this; it is repeated after the window was raised and activated.
    if (QWidget *fokus = jendela->fokusAwal())
        fokus->setFocus(Qt::ActiveWindowFocusReason);
    if (pudar) {
        // A child of the window, so closing early takes the animation away with it; otherwise it
        // deletes itself when it ends.
        auto *masuk = new QVariantAnimation(jendela);
        masuk->setStartValue(0.0);
        masuk->setEndValue(1.0);
        masuk->setDuration(kDurasiPenuhMs);
        masuk->setEasingCurve(motion::kurva());
        QObject::connect(masuk, &QVariantAnimation::valueChanged, jendela,
                         [jendela](const QVariant &v) { jendela->setWindowOpacity(v.toReal()); });
        masuk->start(QAbstractAnimation::DeleteWhenStopped);
    }

    // A named awaiter: g++ 12 mishandles temporaries with destructors inside co_await.
    HasilJendela::Tunggu tunggu{hasil.get()};
    std::optional<HasilAlarm> h = co_await tunggu;
    // From here on the end of the main window must not delete this window. With no main window the
    // connection is empty and this does nothing.
    QObject::disconnect(ikutUtama);
    // Deleted later, not now: if the wait was resumed from within ditutup, tutup is still running
    // on this window and calls hide() next.
    if (hidup)
        hidup->deleteLater();
    co_return h;
}

QWidget *pitaAlarm(const TemaAlarm &tema, const QString &teks, QWidget *parent)
{
    return new PitaAlarm(tema, teks, parent);
}

// ---------------------------------------------------------------------------------------------
// IkonAlarm

struct IkonAlarm::Data {
    TemaAlarm tema;
    QVariantAnimation goyang;
    qreal v = 0;
};

IkonAlarm::IkonAlarm(const TemaAlarm &tema, QWidget *parent)
    : QWidget(parent)
    , _d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("ikonAlarm"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(140, 140);
    _d->tema = tema;
    _d->goyang.setStartValue(0.0);
    _d->goyang.setEndValue(1.0);
    _d->goyang.setDuration(kPeriodeMs);
    // A loop count of -1 repeats until stopped; each round takes v from 0 to 1 and drives the
    // swing and the pulse together.
    _d->goyang.setLoopCount(-1);
    connect(&_d->goyang, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _d->v = v.toReal();
        update();
    });
    _d->goyang.start();
}

IkonAlarm::~IkonAlarm()
{
    // Stopped first, so no further tick reaches the slot that writes into Data while it is being
    // destroyed.
    _d->goyang.stop();
}

qreal IkonAlarm::nilai() const
{
    return _d->v;
}

bool IkonAlarm::berjalan() const
{
    return _d->goyang.state() == QAbstractAnimation::Running;
}

// Gives the swing in radians: three full oscillations in the first 0.3 of a round, then rest. At v
// = 0.025 the sine's argument is half pi, which gives the peak of 0.16, about 9 degrees. The sine
// is back at zero at 0.3, so the icon stops without a jump.
qreal IkonAlarm::sudut(qreal v)
{
    // Written as a negation so that NaN also gives 0.
    if (!(v >= 0) || v >= 0.3)
        return 0;
    return 0.16 * std::sin(v / 0.3 * 6 * std::numbers::pi);
}

qreal IkonAlarm::diameterDenyut(qreal v)
{
    // Grows from the disc's own 112 to the widget's full 140; halfway it is 126.
    return 112 + 28 * v;
}

qreal IkonAlarm::opasitasDenyut(qreal v)
{
    // Falls from 0.35 to 0 and is 0.175 halfway. The ring has faded out when the round ends, so
    // its leap back to 112 is not seen.
    return (1 - v) * 0.35;
}

void IkonAlarm::paintEvent(QPaintEvent *)
{
    const TemaAlarm &t = _d->tema;
    const qreal v = _d->v;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // The pulse ring behind the disc.
    const qreal dd = diameterDenyut(v);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(t.aksen, opasitasDenyut(v)));
    p.drawEllipse(c, dd / 2, dd / 2);
    // The disc with its ring and icon, swinging about its centre.
    p.translate(c);
    // QPainter rotates in degrees, while sudut gives radians.
    p.rotate(sudut(v) * 180 / std::numbers::pi);
    QColor garis = t.garisPanel;
    // The panel's border colour may be translucent; the ring around the disc uses it at full
    // opacity.
    garis.setAlphaF(1);
    // A translucent disc colour goes through diAtas with the backdrop's middle colour; an opaque
    // one is used as it is.
    p.setBrush(t.cakram.alphaF() < 1 ? diAtas(t.cakram, t.cakram.alphaF(), t.latar[1]) : t.cakram);
    p.setPen(QPen(garis, 4));
    // Half of the 4 pixel pen lies outside the path, so a radius of 54 reaches 56 and hides the
    // pulse ring at its smallest.
    p.drawEllipse(QPointF(0, 0), 56 - 2, 56 - 2);
    lukisIkonMaterial(p, QRectF(-28, -28, 56, 56), t.ikon, t.aksen, 56);
}

// ---------------------------------------------------------------------------------------------
// SuaraAlarm

struct SuaraAlarm::Data {
    std::unique_ptr<Pemutar> pemutar;
    qreal volume = 0;
};

void SuaraAlarm::aturPemutarUji(PembuatPemutar pembuat)
{
    // Takes effect at the next mulai that creates a player; one already playing is kept. An empty
    // function brings PemutarQt back.
    pembuatUji() = std::move(pembuat);
}

QUrl SuaraAlarm::sumber()
{
    return QUrl(QStringLiteral("qrc:/sounds/alarm.wav"));
}

SuaraAlarm::SuaraAlarm()
    : _d(std::make_unique<Data>())
{
}

SuaraAlarm::~SuaraAlarm()
{
    hentikan();
}

void SuaraAlarm::mulai(bool pelan)
{
    // While a player is held another call changes nothing, not even the volume; to switch between
    // quiet and full, call hentikan first.
    if (_d->pemutar)
        return;
    const qreal volume = pelan ? kVolumePelan : kVolumePenuh;
    try {
        const PembuatPemutar &pembuat = pembuatUji();
        _d->pemutar = pembuat ? pembuat() : std::make_unique<PemutarQt>();
        // A factory that returns null means no sound: the volume stays 0 and a later mulai tries
        // again.
        if (!_d->pemutar)
            return;
        _d->pemutar->putar(sumber(), volume);
        // Recorded after putar has returned, so a player that throws leaves the volume at 0.
        _d->volume = volume;
    } catch (...) {
        // No sound: the window works without it.
        _d->pemutar.reset();
        _d->volume = 0;
    }
}

void SuaraAlarm::hentikan()
{
    if (!_d->pemutar)
        return;
    // The destructor comes through here, and an exception leaving a destructor would end the
    // program. The player is released even if its henti fails.
    try {
        _d->pemutar->henti();
    } catch (...) {
    }
    _d->pemutar.reset();
    _d->volume = 0;
}

bool SuaraAlarm::berbunyi() const
{
    // True while a player is held. This does not prove that sound is heard, because a failed
    // device or file does not remove the player.
    return _d->pemutar != nullptr;
}

qreal SuaraAlarm::volume() const
{
    return _d->volume;
}

} // namespace lotwise
