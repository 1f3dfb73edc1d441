/*
 * Paints the start-up splash and runs the update sequence behind it. The first paint queues the
 * sequence, which checks for a release, then either waits out a minimum display time or downloads
 * and installs, and ends in a fade and a signal. The sequence changes only the status and the
 * progress; animations turn those into plain numbers that the content widget reads when it paints.
 * Each wait goes through the replaceable clock, and after each one the code checks that the splash
 * still exists before touching a member.
 */
#include "screens/splash_screen.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <array>
#include <cmath>

#include "services/http.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "widgets/motion.h"

// The images are linked from a static library: their registration has to be asked for.
static void daftarkanGambarSplash()
{
    // Qt's resource macro can't be used inside a namespace, which is why this function stands
    // outside lotwise.
    Q_INIT_RESOURCE(gambar);
}

namespace lotwise {

namespace {

// The timer lives in the coroutine's frame, so it exists exactly as long as the wait. A negative
// duration counts as 0 and still passes through the event loop once.
QCoro::Task<void> tidurNyata(int ms)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(std::max(0, ms));
    co_await t;
}

// The clock starts at the first call, so the values mean nothing by themselves; use only the
// difference of two readings.
qint64 sekarangNyata()
{
    static const QElapsedTimer jam = [] {
        QElapsedTimer j;
        j.start();
        return j;
    }();
    return jam.elapsed();
}

// The logo as read, once, by whichever thread asks first (the others wait for it).
const QImage &gambarLogo()
{
    // A function's static is initialised once even when threads race for it, so siapkanLogo() may
    // run on a worker thread. It holds a QImage because a QPixmap belongs to the GUI thread.
    static const QImage gambar = [] {
        daftarkanGambarSplash();
        // Read as the PNG it is: left to guess the format, the reader loads every image plugin
        // (and the libraries behind them) before the first frame.
        QImageReader pembaca(QStringLiteral(":/images/logo-marvane-icon.png"), QByteArrayLiteral("png"));
        pembaca.setAutoDetectImageFormat(false);
        // A failed read gives a null image, which is kept for the rest of the run; the painter
        // then draws a plain white tile instead.
        return pembaca.read();
    }();
    return gambar;
}

// Converts on the first paint and keeps the result, so the later frames of the pulse don't convert
// the image again. Call it on the GUI thread only.
QPixmap ikonLogo()
{
    static const QPixmap gambar = QPixmap::fromImage(gambarLogo());
    return gambar;
}

QEasingCurve easeInOut()
{
    QEasingCurve k(QEasingCurve::BezierSpline);
    k.addCubicBezierSegment({0.42, 0.0}, {0.58, 1.0}, {1.0, 1.0});
    return k;
}

// Rises steeply at first and then settles slowly, so the bar reacts at once to a new progress
// value.
QEasingCurve kurvaHalus()
{
    QEasingCurve k(QEasingCurve::BezierSpline);
    k.addCubicBezierSegment({0.32, 0.72}, {0.0, 1.0}, {1.0, 1.0});
    return k;
}

} // namespace

JamSplash JamSplash::nyata()
{
    return {&sekarangNyata, &tidurNyata};
}

// The content over the background: logo, title, progress bar, status and version. It paints
// from the splash's animated numbers.
class SplashUpdate::Isi final : public QWidget {
public:
    // Starts without a parent; the splash's constructor passes it on to the drag area.
    explicit Isi(SplashUpdate *s)
        : QWidget(nullptr)
        , _s(s)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SplashUpdate &s = *_s;
        const Tema &tema = Tema::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(s._opasitasIsi);

        const QFont fontJudul = tema.fontPx(22, 700, -0.3);
        const QFont fontStatus = tema.fontPx(13);
        const QFont fontVersi = tema.fontPx(11.5);
        const qreal tinggiJudul = QFontMetricsF(fontJudul).height();
        const qreal tinggiStatus = QFontMetricsF(fontStatus).height();
        const qreal logo = 96;
        // The block's height counts one status line. A status that wraps to a second line runs on
        // below the block and doesn't move the logo or the bar.
        const qreal tinggi = logo + 22 + tinggiJudul + 20 + 4 + 14 + tinggiStatus;
        const qreal cx = width() / 2.0;
        qreal y = (height() - tinggi) / 2.0 - 8;

        // The logo, pulsing between 100% and 105%.
        {
            // The scale eases with the pulse: at 0.5 the curve gives 0.5, so the logo stands at
            // 1.025. The layout below keeps using the unscaled 96, so the title doesn't move with
            // it.
            const qreal skala = 1.0 + 0.05 * easeInOut().valueForProgress(s._denyut);
            const QPointF pusat(cx, y + logo / 2);
            p.save();
            // Moving the origin to the logo's centre makes it grow evenly on all sides instead of
            // away from the top left corner.
            p.translate(pusat);
            p.scale(skala, skala);
            const QRectF r(-logo / 2, -logo / 2, logo, logo);
            const QPixmap g = ikonLogo();
            if (g.isNull()) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawRoundedRect(r, 24, 24);
            } else {
                p.drawPixmap(r, g, QRectF(g.rect()));
            }
            p.restore();
        }
        y += logo + 22;

        p.setFont(fontJudul);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, y, width(), tinggiJudul), Qt::AlignCenter, QStringLiteral("Lotwise"));
        y += tinggiJudul + 20;

        // The progress bar: 200 × 4, white on white at 18%; it runs while no progress is known.
        const QRectF jalur(cx - 100, y, 200, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(Qt::white, 0.18));
        p.drawRoundedRect(jalur, 2, 2);
        p.setBrush(Qt::white);
        p.save();
        QPainterPath klip;
        klip.addRoundedRect(jalur, 2, 2);
        p.setClipPath(klip);
        if (s._kemajuan) {
            // Follows the animated value, not the raw progress: at 0.25 the filled part is 50 px
            // of the 200.
            const qreal w = jalur.width() * std::clamp(s._bar, 0.0, 1.0);
            if (w > 0)
                p.drawRoundedRect(QRectF(jalur.left(), jalur.top(), w, jalur.height()), 2, 2);
        } else {
            const qreal panjang = jalur.width() * 0.38;
            // The 76 px segment starts wholly left of the track at phase 0, is centred at 0.5
            // (left + 62) and has left on the right at phase 1. The clip hides what lies outside
            // the track, so the loop restarts unseen.
            const qreal x = jalur.left() - panjang + (jalur.width() + panjang) * s._jalanBar;
            p.drawRoundedRect(QRectF(x, jalur.top(), panjang, jalur.height()), 2, 2);
        }
        // Drops the clip as well; without this the status and version texts would be cut away.
        p.restore();
        y += 4 + 14;

        // The status, cross-fading into each new text.
        p.setFont(fontStatus);
        const QRectF baris(16, y, width() - 32, tinggiStatus * 2);
        const int rata = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const qreal dasar = s._opasitasIsi;
        // At a cross-fade of 0.25 the old text has 75% and the new one 25% of the content's own
        // opacity, so the final fade-out still applies to both.
        if (s._silang < 1 && !s._statusLama.isEmpty()) {
            p.setOpacity(dasar * (1 - s._silang));
            p.setPen(alfa(Qt::white, 0.78));
            p.drawText(baris, rata, s._statusLama);
        }
        p.setOpacity(dasar * s._silang);
        p.setPen(alfa(Qt::white, 0.78));
        // The percentage is taken at paint time, so it counts up within the same text without
        // starting a cross-fade.
        p.drawText(baris, rata, s.teksStatus());
        p.setOpacity(dasar);

        // The version, 18 px above the bottom edge.
        p.setFont(fontVersi);
        p.setPen(alfa(Qt::white, 0.45));
        const qreal tinggiVersi = QFontMetricsF(fontVersi).height();
        p.drawText(QRectF(0, height() - 18 - tinggiVersi, width(), tinggiVersi), Qt::AlignCenter, s._labelVersi);
    }

private:
    SplashUpdate *_s;
};

std::array<QColor, 3> SplashUpdate::warnaLatar(const QColor &aksen)
{
    const QColor a = aksen.toRgb();
    return {campur(a, Qt::black, 0.45), a, campur(a, Qt::white, 0.10)};
}

SplashUpdate::SplashUpdate(const QColor &aksen, QWidget *parent, Opsi opsi)
    : QWidget(parent)
    , _aksen(aksen)
    , _opsi(std::move(opsi))
{
    setObjectName(QStringLiteral("splash"));
    const JamSplash nyata = JamSplash::nyata();
    // Each missing member is filled in separately, so a caller may replace the waiting alone and
    // keep the real clock.
    if (!_opsi.jam.sekarang)
        _opsi.jam.sekarang = nyata.sekarang;
    if (!_opsi.jam.tidur)
        _opsi.jam.tidur = nyata.tidur;
    if (!_opsi.pasang)
        _opsi.pasang = [](const QString &arsip) { Updater().pasangDanMulaiUlang(arsip); };
    resize(kLebar, kTinggi);

    // The content must exist first: the drag area and the window buttons are both built on it.
    _isi = new Isi(this);
    _area = new WindowDragArea(_isi, this);
    _area->setObjectName(QStringLiteral("splash.area"));
    _tombol = new WindowButtons(alfa(Qt::white, 0.7), 36, false, _isi);

    // Ties an animation to the member it drives: each step stores the number and repaints the
    // content.
    const auto sambung = [this](QVariantAnimation &a, qreal SplashUpdate::*nilai) {
        connect(&a, &QVariantAnimation::valueChanged, this, [this, nilai](const QVariant &v) {
            this->*nilai = v.toReal();
            _isi->update();
        });
    };
    _animSilang.setDuration(300);
    _animSilang.setStartValue(0.0);
    _animSilang.setEndValue(1.0);
    sambung(_animSilang, &SplashUpdate::_silang);
    // No start or end value here: _setKemajuan() sets both before each run.
    _animBar.setDuration(300);
    _animBar.setEasingCurve(kurvaHalus());
    sambung(_animBar, &SplashUpdate::_bar);
    _animJalan.setDuration(1400);
    _animJalan.setStartValue(0.0);
    _animJalan.setEndValue(1.0);
    _animJalan.setLoopCount(-1);
    _animJalan.setEasingCurve(QEasingCurve::InOutSine);
    sambung(_animJalan, &SplashUpdate::_jalanBar);
    // 1400 ms each way: up and down again in one loop of 2800 ms.
    _animDenyut.setDuration(2800);
    _animDenyut.setKeyValueAt(0.0, 0.0);
    _animDenyut.setKeyValueAt(0.5, 1.0);
    _animDenyut.setKeyValueAt(1.0, 0.0);
    _animDenyut.setLoopCount(-1);
    sambung(_animDenyut, &SplashUpdate::_denyut);
    _animPudar.setDuration(kPudarMs);
    _animPudar.setStartValue(1.0);
    _animPudar.setEndValue(0.0);
    connect(&_animPudar, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _opasitasIsi = v.toReal();
        // The buttons are a widget of their own, so the painter's opacity doesn't reach them; they
        // fade through their effect. It exists only once _selesai() has installed it.
        if (auto *efek = qobject_cast<EfekGerak *>(_tombol->graphicsEffect()))
            efek->setOpasitas(_opasitasIsi);
        _isi->update();
    });
}

SplashUpdate::~SplashUpdate() = default;

void SplashUpdate::siapkanLogo()
{
    gambarLogo();
}

// The progress is clamped and rounded, so 0.256 reads as " · 26%".
QString SplashUpdate::teksStatus() const
{
    if (!_kemajuan)
        return _status;
    return _status + QStringLiteral(" · %1%").arg(qRound(std::clamp(*_kemajuan, 0.0, 1.0) * 100));
}

void SplashUpdate::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The endless animations run only while the splash is shown; hideEvent() stops them again.
    _animDenyut.start();
    if (!_kemajuan)
        _animJalan.start();
    if (!_dimulai && _labelVersi.isEmpty()) {
        try {
            const VersiRilis v = Updater::versiSekarang();
            // A build number below 1 is left out: version 1.2.0 reads "v1.2.0", and with build 7
            // it reads "v1.2.0+7".
            _labelVersi =
                v.build < 1 ? QStringLiteral("v") + v.versi : QStringLiteral("v%1+%2").arg(v.versi).arg(v.build);
        } catch (...) {
            // The label stays empty.
        }
    }
}

void SplashUpdate::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    _animDenyut.stop();
    _animJalan.stop();
}

void SplashUpdate::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _area->setGeometry(rect());
    // The buttons need their final size before the next line can align them to the right edge.
    _tombol->adjustSize();
    _tombol->move(width() - _tombol->width(), 0);
}

void SplashUpdate::paintEvent(QPaintEvent *)
{
    const std::array<QColor, 3> w = warnaLatar(_aksen);
    QPainter p(this);
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    g.setColorAt(0, w[0]);
    g.setColorAt(0.5, w[1]);
    g.setColorAt(1, w[2]);
    p.fillRect(rect(), g);
    // The sequence starts once the first frame is on the screen: the update check brings in the
    // network stack (and its TLS library), which the first frame can do without.
    if (!_dimulai) {
        _dimulai = true;
        // A zero timer fires after control is back in the event loop, so the sequence never starts
        // inside the paint event. Setting the flag first keeps later paints from queuing it again.
        QTimer::singleShot(0, this, [this] {
            // A receiver of framePertama() may delete the splash, hence the check before _jalan().
            QPointer<SplashUpdate> hidup(this);
            Q_EMIT framePertama();
            if (hidup)
                _jalan();
        });
    }
}

void SplashUpdate::_setStatus(const QString &status)
{
    if (status == _status)
        return;
    // Must come before the new status is stored, as it freezes the old line as painted, percentage
    // included.
    _statusLama = teksStatus();
    _status = status;
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // again from 0.
    _animSilang.stop();
    _silang = 0;
    _animSilang.start();
    _isi->update();
}

void SplashUpdate::_setKemajuan(std::optional<double> kemajuan)
{
    const bool adaSebelum = _kemajuan.has_value();
    _kemajuan = kemajuan;
    if (kemajuan) {
        _animJalan.stop();
        // Continues from where the bar stands now, even in mid-animation; only the first known
        // progress starts from 0.
        const qreal dari = adaSebelum ? _bar : 0.0;
        _animBar.stop();
        _animBar.setStartValue(dari);
        _animBar.setEndValue(std::clamp(*kemajuan, 0.0, 1.0));
        _animBar.start();
    } else {
        _animBar.stop();
        _bar = 0;
        // While hidden, the running bar is left for showEvent() to start.
        if (isVisible())
            _animJalan.start();
    }
    _isi->update();
}

QCoro::Task<void> SplashUpdate::_jalan()
{
    QPointer<SplashUpdate> hidup(this);
    // Copies: they are used after a wait, when the splash may be gone.
    const JamSplash jam = _opsi.jam;
    const std::function<void(const QString &)> pasang = _opsi.pasang;
    const qint64 mulai = jam.sekarang();

    _setStatus(QStringLiteral("Memeriksa pembaruan…"));
    std::optional<InfoUpdate> info;
    bool gagalCek = false;
    try {
        QCoro::Task<std::optional<InfoUpdate>> cek = _updater.cek();
        info = co_await std::move(cek);
    } catch (...) {
        // Failure and "nothing newer" both leave info empty, so this flag tells them apart.
        gagalCek = true;
    }
    if (!hidup)
        co_return;

    if (gagalCek || !info) {
        _setStatus(gagalCek ? QStringLiteral("Tidak dapat memeriksa pembaruan") : QStringLiteral("Versi terbaru"));
        // Both minimums count from the start of the check. An up-to-date answer after 400 ms waits
        // another 700 ms; one after 2 s gives a negative rest and no wait.
        const qint64 sisa = mulai + (gagalCek ? kMinimalGagalCekMs : kMinimalTerbaruMs) - jam.sekarang();
        if (sisa > 0) {
            QCoro::Task<void> tunggu = jam.tidur(int(sisa));
            co_await std::move(tunggu);
        }
        if (!hidup)
            co_return;
        QCoro::Task<void> serah = _selesai();
        co_await std::move(serah);
        co_return;
    }

    // The status goes first: with the progress already set, the outgoing text would fade out with
    // " · 0%" added to it.
    _setStatus(QStringLiteral("Mengunduh pembaruan ") + info->label());
    _setKemajuan(0.0);
    QString alasan;
    try {
        // Holds a guarded pointer by value, so a progress report that comes after the splash is
        // gone does nothing.
        std::function<void(double)> lapor = [hidup](double f) {
            if (hidup)
                hidup->_setKemajuan(f);
        };
        QCoro::Task<QString> unduh = _updater.unduh(*info, lapor);
        const QString arsip = co_await std::move(unduh);
        if (!hidup)
            co_return;
        // Here the progress goes first, so the outgoing download text fades without its
        // percentage.
        _setKemajuan(std::nullopt);
        _setStatus(QStringLiteral("Memasang pembaruan… aplikasi akan dibuka ulang"));
        // The wait returns to the event loop, which lets the new status be painted before the
        // installation takes over.
        QCoro::Task<void> jeda = jam.tidur(kJedaPasangMs);
        co_await std::move(jeda);
        if (!hidup)
            co_return;
        // Set before the call, since from here _selesai() must refuse to hand over. If the call
        // throws, the code after the handlers takes the flag back.
        _memasang = true;
        pasang(arsip); // ends the program
        co_return;
    } catch (const UpdateException &e) {
        // The handlers only record the reason, because C++ doesn't allow co_await inside a catch
        // block; showing it and waiting follow below.
        alasan = e.pesan;
    } catch (const GagalHttp &e) {
        alasan = e.sebab();
    } catch (const std::exception &e) {
        alasan = QString::fromUtf8(e.what());
    } catch (...) {
        alasan = QStringLiteral("kesalahan tidak dikenal");
    }
    if (!hidup)
        co_return;
    // Has to be cleared before _selesai(), which returns at once while it is set.
    _memasang = false;
    _setKemajuan(std::nullopt);
    _setStatus(QStringLiteral("Pembaruan gagal: ") + alasan);
    QCoro::Task<void> tahan = jam.tidur(kTahanGagalMs);
    co_await std::move(tahan);
    if (!hidup)
        co_return;
    QCoro::Task<void> serah = _selesai();
    co_await std::move(serah);
}

QCoro::Task<void> SplashUpdate::_selesai()
{
    if (_diserahkan || _memasang)
        co_return;
    // Set before the wait, so a second call during the fade ends at the guard above and the signal
    // isn't sent twice.
    _diserahkan = true;
    QPointer<SplashUpdate> hidup(this);
    const JamSplash jam = _opsi.jam;
    _pergi = true;
    // Installed before the fade starts, so the animation's first step already finds it.
    _tombol->setGraphicsEffect(new EfekGerak(_tombol));
    _animPudar.start();
    // Waits on the splash's clock and not on the animation's end, so a replaced clock also decides
    // when the hand-over comes.
    QCoro::Task<void> pudar = jam.tidur(kPudarMs);
    co_await std::move(pudar);
    if (!hidup)
        co_return;
    Q_EMIT selesai();
}

} // namespace lotwise
