/*
 * Animates page entrances, expanding parts, content switches, numbers and modal layers. Muncul,
 * MunculAnak, ArahSwitcher and DialogMotion drive an EfekGerak from a QVariantAnimation, and the
 * effect paints the widget's picture faded, moved or scaled, switching itself off at rest. Muncul
 * also looks up the nearest RuteMotion, which tells it how far its page has left and remembers
 * which keys have entered. A dialog goes through tampilLapisan, which creates a DialogMotion over
 * the window, sets its placement before its content and waits for `ditutup`, while PengamatTekan
 * filters mouse presses for it across the application.
 */
#include "widgets/motion.h"
#include "widgets/kontrol.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

#include "utils/hasil_tunggu.h"
#include "utils/platform.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Curves

namespace motion {

namespace {
QEasingCurve kubik(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({x1, y1}, {x2, y2}, {1.0, 1.0});
    return c;
}
} // namespace

QEasingCurve kurva()
{
    static const QEasingCurve c = kubik(0.32, 0.72, 0.0, 1.0);
    return c;
}

QEasingCurve easeIn()
{
    static const QEasingCurve c = kubik(0.42, 0.0, 1.0, 1.0);
    return c;
}

QEasingCurve easeOut()
{
    static const QEasingCurve c = kubik(0.0, 0.0, 0.58, 1.0);
    return c;
}

QEasingCurve easeInCubic()
{
    return QEasingCurve(QEasingCurve::InCubic);
}

// Progress within the part of a timeline between `awal` and `akhir`, eased by `kurva`: for 0.3 to
// 1.0 and t = 0.65 the curve is asked at 0.5. The test against `awal` comes first, so an empty
// interval is a step, 0 up to `awal` and 1 after it.
qreal interval(qreal awal, qreal akhir, qreal t, const QEasingCurve &kurva)
{
    if (t <= awal)
        return 0;
    if (t >= akhir || akhir <= awal)
        return 1;
    return kurva.valueForProgress((t - awal) / (akhir - awal));
}

} // namespace motion

// ---------------------------------------------------------------------------------------------
// EfekGerak

EfekGerak::EfekGerak(QObject *parent)
    : QGraphicsEffect(parent)
{
    _aktifkan();
}

void EfekGerak::_aktifkan()
{
    // At rest the widget is drawn as if there were no effect. Drawing it through the effect
    // (drawSource) holds a painter on the window's surface while the widget and its children are
    // drawn, and a child with an effect of its own then opens a second painter on that surface,
    // which fails: nothing of that child is drawn.
    setEnabled(!diam());
}

void EfekGerak::setOpasitas(qreal opasitas)
{
    opasitas = std::clamp<qreal>(opasitas, 0, 1);
    if (opasitas == _opasitas)
        return;
    _opasitas = opasitas;
    _aktifkan();
    update();
}

void EfekGerak::setGeser(QPointF geser)
{
    if (geser == _geser)
        return;
    _geser = geser;
    _aktifkan();
    update();
}

void EfekGerak::setSkala(qreal skala)
{
    if (skala == _skala)
        return;
    _skala = skala;
    _aktifkan();
    update();
}

// The effect's bounding rectangle is the widget's plus these margins. A shifted or enlarged
// picture needs them where it leaves the widget's own area, or it can be cut there.
void EfekGerak::setRuang(const QMarginsF &ruang)
{
    if (ruang == _ruang)
        return;
    _ruang = ruang;
    updateBoundingRect();
}

QRectF EfekGerak::boundingRectFor(const QRectF &rect) const
{
    return rect.marginsAdded(_ruang);
}

void EfekGerak::draw(QPainter *painter)
{
    if (_opasitas <= 0)
        return;
    if (diam()) {
        drawSource(painter);
        return;
    }
    // A widget without area has nothing to draw; asking Qt for its picture would start a
    // painter on an empty pixmap, which fails with a warning.
    const QRectF sumber = sourceBoundingRect(Qt::LogicalCoordinates);
    if (sumber.toAlignedRect().isEmpty())
        return;
    QPoint offset;
    const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pm.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * _opasitas);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(_geser);
    // Scaling happens about the centre: at 0.94 a picture 400 pixels wide becomes 376 wide and
    // moves in 12 pixels on each side.
    if (_skala != 1) {
        painter->translate(sumber.center());
        painter->scale(_skala, _skala);
        painter->translate(-sumber.center());
    }
    painter->drawPixmap(offset, pm);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// RuteMotion

RuteMotion::RuteMotion(QWidget *rute, Jenis jenis)
    : QObject(rute)
    , _jenis(jenis)
{
    setObjectName(QStringLiteral("lotwise.rute"));
}

// Gives `rute` its RuteMotion once. A second call returns the existing one, whose kind stays as
// first set even if `jenis` differs. The object is a direct child of the widget, so it is deleted
// with it, and that is how `dari` finds it.
RuteMotion *RuteMotion::pasang(QWidget *rute, Jenis jenis)
{
    if (!rute)
        return nullptr;
    if (auto *ada = rute->findChild<RuteMotion *>(QString(), Qt::FindDirectChildrenOnly))
        return ada;
    return new RuteMotion(rute, jenis);
}

// Walks from `w` itself up through its parents and returns the nearest route, or null without one.
// A widget in a dialog therefore gets the one DialogMotion installs on itself, not one further up.
RuteMotion *RuteMotion::dari(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *r = w->findChild<RuteMotion *>(QString(), Qt::FindDirectChildrenOnly))
            return r;
    }
    return nullptr;
}

// Tutupan and penutupan both drive the parts of a page out, from 0 to 1; Muncul::hitung treats
// them alike except for the direction. The signal goes out only on a real change.
void RuteMotion::setTutupan(qreal v)
{
    v = std::clamp<qreal>(v, 0, 1);
    if (v == _tutupan)
        return;
    _tutupan = v;
    Q_EMIT animasiBerubah();
}

void RuteMotion::setPenutupan(qreal v)
{
    v = std::clamp<qreal>(v, 0, 1);
    if (v == _penutupan)
        return;
    _penutupan = v;
    Q_EMIT animasiBerubah();
}

// True only for the first call with a key. The set lives in the route, so a part rebuilt under the
// same key on the same route does not enter again (see Muncul::_putuskan).
bool RuteMotion::tandaiTampil(const QString &kunci)
{
    if (_sudahTampil.contains(kunci))
        return false;
    _sudahTampil.insert(kunci);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Muncul

Muncul::Muncul(QWidget *anak, int indeks, QWidget *parent, const QString &kunci, bool animasi, const GayaMuncul &st)
    : QWidget(parent)
    , _anak(anak)
    , _indeks(indeks)
    , _kunci(kunci)
    , _animasi(animasi)
    , _st(st)
{
    if (_anak) {
        _anak->setParent(this);
        auto *tata = new QVBoxLayout(this);
        tata->setContentsMargins(0, 0, 0, 0);
        tata->addWidget(_anak);
    }
    _anim.setDuration(_st.durasiMs);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setEasingCurve(motion::kurva());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _masuk = v.toReal();
        _perbarui();
    });
    // The end sets exactly 1, since _perbarui drops the effect only at full opacity and zero
    // shift.
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        _masuk = 1;
        _perbarui();
    });
    if (!_animasi) {
        _diputuskan = true;
        _masuk = 1;
    } else {
        _perbarui(); // invisible until the entrance starts
    }
}

// Later items wait longer, but the index counts only up to 12: with 40 ms per index and a base of
// 60, item 3 waits 180 ms and item 20 the same 540 ms as item 12.
int Muncul::jedaMs(int indeks, const GayaMuncul &st)
{
    return std::clamp(indeks, 0, 12) * st.jedaPerIndeksMs + st.jedaDasarMs;
}

// Computes one frame from the entrance progress and, on a page, the two exit values. Each exit
// multiplies the progress down towards 0, so an exit can begin during the entrance without a jump.
// The shift is the missing progress times `jarak`: at v = 0.25 and 16 pixels it is 12.
Muncul::Bingkai Muncul::hitung(qreal masuk, int indeks, qreal jarak, bool halaman, qreal tutupan, qreal penutupan)
{
    qreal v = masuk;
    qreal arah = 1;
    if (halaman) {
        // Items leave in turn: index 0 between 0 and 0.42, index 4 between 0.18 and 0.60, index 8
        // and later between 0.36 and 0.78.
        const qreal x = std::clamp(indeks, 0, 8) * 0.045;
        const qreal akhir = std::clamp<qreal>(0.42 + x, 0, 1);
        if (tutupan > 0) {
            v *= 1 - motion::interval(x, akhir, tutupan, motion::easeIn());
            // With `tutupan` a part leaves upwards; with `penutupan` alone it sinks back the way
            // it came.
            arah = -1;
        }
        if (penutupan > 0)
            v *= 1 - motion::interval(x, akhir, penutupan, motion::easeIn());
    }
    return {std::clamp<qreal>(v, 0, 1), (1 - v) * jarak * arah};
}

qreal Muncul::opasitas() const
{
    if (!_animasi)
        return 1;
    const bool halaman = _rute && _rute->halaman();
    return hitung(_masuk, _indeks, _st.jarak, halaman, halaman ? _rute->tutupan() : 0, halaman ? _rute->penutupan() : 0)
        .opasitas;
}

qreal Muncul::geserY() const
{
    if (!_animasi)
        return 0;
    const bool halaman = _rute && _rute->halaman();
    return hitung(_masuk, _indeks, _st.jarak, halaman, halaman ? _rute->tutupan() : 0, halaman ? _rute->penutupan() : 0)
        .geserY;
}

// The decision waits for the first show, as `dari` needs the widget to stand in its page. Later
// shows leave it as it is.
void Muncul::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!_diputuskan)
        _putuskan();
}

void Muncul::_putuskan()
{
    _diputuskan = true;
    RuteMotion *rute = RuteMotion::dari(this);
    _rute = rute;
    if (rute)
        connect(rute, &RuteMotion::animasiBerubah, this, &Muncul::_perbarui);
    // The order of the tests matters, because `tandaiTampil` marks the key as a side effect.
    // Without a route or a key the entrance plays for each new Muncul.
    const bool baru = !rute || _kunci.isEmpty() || rute->tandaiTampil(_kunci);
    if (!baru) {
        _masuk = 1;
        _perbarui();
        return;
    }
    QTimer::singleShot(jedaMs(_indeks, _st), this, [this] {
        if (isVisible()) {
            _anim.start();
        } else {
            // Not on screen any more: no entrance, but never left invisible either.
            _masuk = 1;
            _perbarui();
        }
    });
}

// Brings the effect in line with the current frame; steps of the entrance and changes of the route
// both end here. The effect exists only while the part is faded or shifted. setGraphicsEffect
// deletes the one before, so the pointer is fetched anew each time and not kept.
void Muncul::_perbarui()
{
    const Bingkai b = [this] {
        if (!_animasi)
            return Bingkai{1, 0};
        const bool halaman = _rute && _rute->halaman();
        return hitung(_masuk, _indeks, _st.jarak, halaman, halaman ? _rute->tutupan() : 0,
                      halaman ? _rute->penutupan() : 0);
    }();
    auto *efek = qobject_cast<EfekGerak *>(graphicsEffect());
    if (b.opasitas >= 1 && b.geserY == 0) {
        if (efek)
            setGraphicsEffect(nullptr); // at rest: drawn directly
        return;
    }
    if (!efek) {
        efek = new EfekGerak(this);
        efek->setRuang(QMarginsF(0, _st.jarak, 0, _st.jarak));
        setGraphicsEffect(efek);
    }
    efek->setOpasitas(b.opasitas);
    efek->setGeser({0, b.geserY});
}

// ---------------------------------------------------------------------------------------------
// MunculAnak

MunculAnak::MunculAnak(QWidget *anak, QWidget *parent)
    : QWidget(parent)
    , _anak(anak)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    anak->setParent(this);
    _efek = new EfekGerak(anak);
    _efek->setOpasitas(0);
    anak->setGraphicsEffect(_efek);
    anak->hide();
    setFixedHeight(0);
    _tinggi.setDuration(motion::kDurasiSwitchMs);
    _tinggi.setEasingCurve(motion::kurva());
    _opasitas.setDuration(motion::kDurasiKecilMs);
    connect(&_tinggi, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _h = v.toReal();
        _tata();
    });
    connect(&_opasitas, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { _efek->setOpasitas(v.toReal()); });
    connect(&_tinggi, &QVariantAnimation::finished, this, [this] {
        if (!_tampil)
            _anak->hide();
    });
}

// Opens or closes the part. Repeating the current target leaves a running animation alone, but
// with `animasi` false it jumps to the end. A turn halfway starts from the present height and
// opacity, so nothing jumps. stop() emits no finished signal, so an interrupted closing does not
// hide the child.
void MunculAnak::setTampil(bool tampil, bool animasi)
{
    if (tampil == _tampil && (animasi || !_tinggi.state()))
        return;
    _tampil = tampil;
    const qreal tujuan = tampil ? 1 : 0;
    _tinggi.stop();
    _opasitas.stop();
    if (tampil)
        _anak->show();
    if (!animasi) {
        _h = tujuan;
        _efek->setOpasitas(tujuan);
        if (!tampil)
            _anak->hide();
        _tata();
        return;
    }
    _tinggi.setStartValue(_h);
    _tinggi.setEndValue(tujuan);
    _tinggi.start();
    _opasitas.setStartValue(_efek->opasitas());
    _opasitas.setEndValue(tujuan);
    _opasitas.start();
}

int MunculAnak::_tinggiAnak(int lebar) const
{
    return _anak->hasHeightForWidth() ? _anak->heightForWidth(lebar) : _anak->sizeHint().height();
}

// The child gets its full height at once and this widget clips it, so the child's layout stays
// still during the movement. With a child of 81 pixels and `_h` = 0.5 the widget is 41 high.
void MunculAnak::_tata()
{
    const int h = _tinggiAnak(width());
    _anak->setGeometry(0, 0, width(), h);
    const int tinggi = int(std::lround(_h * h));
    if (tinggi != height() || maximumHeight() != tinggi)
        setFixedHeight(tinggi);
}

// ---------------------------------------------------------------------------------------------
// ArahSwitcher

ArahSwitcher::ArahSwitcher(QWidget *parent, const GayaArahSwitcher &st)
    : QWidget(parent)
    , _st(st)
{
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setDuration(_st.durasiMs);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        _tata();
    });
    connect(&_anim, &QVariantAnimation::finished, this, &ArahSwitcher::_selesai);
}

// Shows `anak` and takes it over: it becomes a child and is deleted once replaced. Another widget
// under the same `kunci` is exchanged without movement; a new key starts the transition. At most
// one content is leaving at a time. With a new key `anak` may be null, which lets the present
// content leave.
void ArahSwitcher::setAnak(QWidget *anak, const QString &kunci, int indeks)
{
    // The first index is only the starting point. After it a higher index moves forward (1), a
    // lower one back (-1), and an equal one keeps the last direction.
    if (!_adaIndeks) {
        _terakhir = indeks;
        _adaIndeks = true;
    } else if (indeks != _terakhir) {
        _arah = indeks > _terakhir ? 1 : -1;
        _terakhir = indeks;
    }

    if (_anak && kunci == _kunci) {
        if (anak && anak != _anak) {
            QWidget *lama = _anak;
            _anak = anak;
            _anak->setParent(this);
            _anak->show();
            lama->hide();
            lama->deleteLater();
            _tata();
            updateGeometry();
        }
        return;
    }

    _kunci = kunci;
    if (_keluar) {
        // A content still leaving from the switch before goes at once.
        QWidget *lama = _keluar;
        _keluar = nullptr;
        lama->hide();
        lama->deleteLater();
    }
    _anim.stop();
    _keluar = _anak;
    _anak = anak;
    if (_keluar) {
        _keluar->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (_keluar->isAncestorOf(QApplication::focusWidget()))
            _keluar->clearFocus();
        _keluar->setGraphicsEffect(new EfekGerak(_keluar));
    }
    if (_anak) {
        _anak->setParent(this);
        _anak->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _anak->setGraphicsEffect(new EfekGerak(_anak));
        _anak->show();
        _anak->raise();
    }
    updateGeometry();
    // The first content, a hidden switcher and a zero duration go straight to the end state, where
    // _selesai also removes the effect set above.
    if (!isVisible() || _st.durasiMs <= 0 || !_keluar) {
        _t = 1;
        _selesai();
        return;
    }
    _t = 0;
    _tata();
    _anim.setDuration(_st.durasiMs);
    _anim.start();
}

// The end state, reached with and without animation. `_keluar` is cleared before its widget is
// deleted, so that no later _tata touches it, and the effect is removed so that the content is
// drawn directly again.
void ArahSwitcher::_selesai()
{
    _t = 1;
    if (_keluar) {
        QWidget *lama = _keluar;
        _keluar = nullptr;
        lama->hide();
        lama->deleteLater();
    }
    if (_anak)
        _anak->setGraphicsEffect(nullptr);
    _tata();
}

int ArahSwitcher::_tinggiUntuk(QWidget *w, int lebar) const
{
    if (!w)
        return 0;
    if (_st.penuh)
        return height();
    const int h = w->hasHeightForWidth() ? w->heightForWidth(lebar) : w->sizeHint().height();
    return std::max(h, w->minimumSizeHint().height());
}

// Places both contents for the present `_t`. The shift is a fraction of the content's size along
// the axis: with `jarak` 0.1, a width of 400 and direction 1, the new content starts 40 pixels to
// the right and the old one ends 40 to the left.
void ArahSwitcher::_tata()
{
    const int lebar = width();
    const bool horizontal = _st.sumbu == Sumbu::Horizontal;
    auto letak = [&](QWidget *w, bool masuk, qreal geserPecahan, qreal opasitas) {
        if (!w)
            return;
        // The entering content fills the switcher (whose height it sets); the leaving one keeps
        // its own height, aligned to the top.
        const QSize ukuran(lebar, masuk || _st.penuh ? height() : _tinggiUntuk(w, lebar));
        const qreal jarakPx = geserPecahan * (horizontal ? ukuran.width() : ukuran.height());
        const QPoint pos = horizontal ? QPoint(qRound(jarakPx), 0) : QPoint(0, qRound(jarakPx));
        w->setGeometry(QRect(pos, ukuran));
        if (auto *efek = qobject_cast<EfekGerak *>(w->graphicsEffect()))
            efek->setOpasitas(opasitas);
    };
    const qreal p = motion::kurva().valueForProgress(_t);
    letak(_anak, true, _arah * _st.jarak * (1 - p), motion::interval(0.3, 1.0, p, motion::easeOut()));
    if (_keluar) {
        const qreal q = motion::kurva().valueForProgress(1 - _t); // runs from 1 back to 0
        // The old content is invisible once q has fallen to 0.6, when it has gone 0.4 of its way.
        letak(_keluar, false, -_arah * _st.jarak * (1 - q), motion::interval(0.6, 1.0, q, motion::easeIn()));
    }
}

bool ArahSwitcher::event(QEvent *e)
{
    // The switcher has no layout of its own: a content that changed its size hint posts this
    // event here, and the switcher's height (from its content) is asked for again above.
    if (e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        _tata();
    }
    return QWidget::event(e);
}

void ArahSwitcher::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

QSize ArahSwitcher::sizeHint() const
{
    return _anak ? _anak->sizeHint() : QSize(0, 0);
}

QSize ArahSwitcher::minimumSizeHint() const
{
    return _anak ? _anak->minimumSizeHint() : QSize(0, 0);
}

bool ArahSwitcher::hasHeightForWidth() const
{
    return _anak && _anak->hasHeightForWidth();
}

int ArahSwitcher::heightForWidth(int w) const
{
    return _anak ? _anak->heightForWidth(w) : 0;
}

// ---------------------------------------------------------------------------------------------
// tampilDialog

// Sees every mouse event of the application before its widget does: it keeps the time of the
// last press (a dialog opened by a click remembers it, to know the second press of that double
// click), and lets the dialog a widget stands on drop what it must not take.
class PengamatTekan : public QObject {
public:
    // One observer per application, owned by it. The QPointer turns null when the application
    // deletes the observer, so a later application gets a new one. Without an application the
    // result is null.
    static PengamatTekan *pasang()
    {
        static QPointer<PengamatTekan> satu;
        if (!satu && QCoreApplication::instance()) {
            satu = new PengamatTekan(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(satu);
        }
        return satu;
    }

    std::optional<quint64> tekanTerakhir;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        const QEvent::Type jenis = e->type();
        if (jenis != QEvent::MouseButtonPress && jenis != QEvent::MouseButtonDblClick &&
            jenis != QEvent::MouseButtonRelease)
            return false;
        bool buang = false;
        // Looks for the nearest DialogMotion from the receiver upwards, stopping at the receiver's
        // window. A separate window opened from a dialog, such as a popup, is therefore not
        // filtered by that dialog.
        if (obj->isWidgetType()) {
            for (QObject *o = obj; o; o = o->parent()) {
                if (auto *d = qobject_cast<DialogMotion *>(o)) {
                    buang = d->_saring(e);
                    break;
                }
                if (static_cast<QWidget *>(o)->isWindow())
                    break;
            }
        }
        if (jenis != QEvent::MouseButtonRelease)
            tekanTerakhir = static_cast<QMouseEvent *>(e)->timestamp();
        return buang;
    }

private:
    using QObject::QObject;
};

namespace {
// The press that opened a dialog is installed as early as the application exists, so that the
// first dialog knows it too.
void pasangPengamatTekan()
{
    PengamatTekan::pasang();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(pasangPengamatTekan)

int &DialogMotion::durasiMs()
{
    // Returned by reference, so the duration can be set for all dialogs at once. With 0 or less,
    // _durasi gives 0 for the full-window layer too.
    static int durasi = motion::kDurasiDialogMs;
    return durasi;
}

DialogMotion::DialogMotion(QWidget *jendela, bool barrierDismissible)
    : QWidget(jendela)
    , _bisaDitutup(barrierDismissible)
{
    setObjectName(QStringLiteral("dialogMotion"));
    setAccessibleName(QStringLiteral("Dismiss"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    RuteMotion::pasang(this, RuteMotion::Jenis::Dialog);
    jendela->installEventFilter(this);
    setGeometry(jendela->rect());
    // Copied now, since `tekanTerakhir` moves on with the next press, and that press is the one to
    // be compared with it.
    if (PengamatTekan *p = PengamatTekan::pasang())
        _tekanPembuka = p->tekanTerakhir;
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _setNilai(v.toReal()); });
}

void DialogMotion::_setIsi(QWidget *isi)
{
    _isi = isi;
    if (!_isi)
        return;
    _isi->setParent(this);
    _efek = new EfekGerak(_isi);
    _isi->setGraphicsEffect(_efek);
    _isi->show();
    _tata();
}

int DialogMotion::_durasi() const
{
    if (durasiMs() <= 0)
        return 0;
    return _penuh ? kDurasiPenuhMs : durasiMs();
}

void DialogMotion::_tata()
{
    if (!_isi)
        return;
    if (_penuh) {
        _isi->setGeometry(rect());
        return;
    }
    if (_lembar) {
        // In a window of 1000 by 800 a sheet is 720 wide at x = 140, at most 704 high, and stands
        // on the lower edge.
        const int lebar = std::min(width(), 720);
        int tinggi = _isi->hasHeightForWidth() ? _isi->heightForWidth(lebar) : _isi->sizeHint().height();
        tinggi = std::clamp(tinggi, 1, std::max(1, int(height() * 0.88)));
        _isi->setGeometry((width() - lebar) / 2, height() - tinggi, lebar, tinggi);
        return;
    }
    const int tepi = Layar::sempit(this) ? 10 : 24;
    const QRect ruang = rect().adjusted(tepi, tepi, -tepi, -tepi);
    // The later bounds win: the minimum raises the hint, the maximum caps it, and the room within
    // the margins caps both, so a large dialog shrinks rather than leaving the window. The height
    // for the width is asked last, when the width is settled.
    QSize ukuran = _isi->sizeHint().expandedTo(_isi->minimumSizeHint()).expandedTo(_isi->minimumSize());
    ukuran = ukuran.boundedTo(_isi->maximumSize()).boundedTo(ruang.size()).expandedTo(QSize(1, 1));
    if (_isi->hasHeightForWidth())
        ukuran.setHeight(std::min(_isi->heightForWidth(ukuran.width()), ruang.height()));
    QRect r(QPoint(0, 0), ukuran);
    r.moveCenter(rect().center());
    _isi->setGeometry(r);
}

void DialogMotion::_setNilai(qreal t)
{
    _t = t;
    if (_efek && _lembar) {
        // Up from below the edge.
        _efek->setOpasitas(1);
        _efek->setGeser(QPointF(0, (1 - t) * (_isi ? _isi->height() : 0)));
    } else if (_efek && _penuh) {
        _efek->setOpasitas(t);
        _efek->setSkala(1.03 - 0.03 * t);
    } else if (_efek) {
        _efek->setOpasitas(t);
        _efek->setSkala(0.94 + 0.06 * t);
    }
    update();
}

// Closes once; further calls do nothing. The value goes out through `ditutup` before the
// animation, so the answer does not wait for the fade, while the layer itself stays until it has
// hidden. An invalid QVariant counts as no value.
void DialogMotion::tutup(std::optional<QVariant> nilai)
{
    if (_menutup)
        return;
    _menutup = true;
    if (nilai && !nilai->isValid())
        nilai.reset();
    // From here on the layer takes every press and acts on none (see _saring): a click during
    // the closing reaches neither its buttons nor a dialog beneath.
    Q_EMIT ditutup(nilai);
    _anim.stop();
    // Back from where the opening is now, so an early close does not jump.
    _anim.setEasingCurve(QEasingCurve::Linear);
    // Kept as a copy, since _setNilai overwrites `_t` at each step. The duration shrinks with it:
    // closed at 0.5 of a 200 ms opening, the way back takes 100 ms.
    const qreal dari = _t;
    _anim.setStartValue(1.0);
    _anim.setEndValue(0.0);
    _anim.setDuration(std::max(1, static_cast<int>(_durasi() * dari)));
    // The constructor's handler would set the uneased value at each step beside the new one, so it
    // has to go first.
    disconnect(&_anim, &QVariantAnimation::valueChanged, this, nullptr);
    connect(&_anim, &QVariantAnimation::valueChanged, this,
            [this, dari](const QVariant &v) { _setNilai(dari * motion::easeInCubic().valueForProgress(v.toReal())); });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    // Without a duration or out of sight the layer goes at once. It uses deleteLater because the
    // call may come from one of the layer's own children.
    if (_durasi() <= 0 || !isVisible()) {
        hide();
        deleteLater();
        return;
    }
    _anim.start();
}

bool DialogMotion::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent() && e->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(obj)->rect());
    return QWidget::eventFilter(obj, e);
}

void DialogMotion::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void DialogMotion::paintEvent(QPaintEvent *)
{
    if (_penuh)
        return; // a transparent barrier: the layer's content covers the window
    QPainter p(this);
    p.fillRect(rect(), Tok::scrim(Tok::kScrim, _t));
}

bool DialogMotion::_diLuar(QPointF global) const
{
    const QPoint p = mapFromGlobal(global.toPoint());
    return rect().contains(p) && !(_isi && _isi->isVisible() && _isi->geometry().contains(p));
}

// Called by PengamatTekan before the receiver gets the event; true drops it. Until the dialog has
// had a press of its own, each press is tested against the opening one. With an interval of 400 ms
// and an opening press at 1000, a press at 1180 is dropped and one at 1500 is let through, which
// ends the test for good.
bool DialogMotion::_saring(QEvent *e)
{
    const auto *m = static_cast<QMouseEvent *>(e);
    if (_menutup)
        return true;
    if (_abaikanSampaiLepas) {
        // The release that ends the dropped press is dropped as well, so no widget of the dialog
        // sees a release without its press.
        if (e->type() == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton)
            _abaikanSampaiLepas = false;
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease || _tekanSendiri)
        return false;
    // The dialog's first press: the second half of the double click that opened it is no answer.
    const quint64 waktu = m->timestamp();
    // Times are unsigned, so the test below first makes sure that the press is not older than the
    // opening one; otherwise the difference would wrap to a huge number.
    const quint64 jeda = quint64(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    // (An event without a time, made by code, says nothing.)
    if (_tekanPembuka && *_tekanPembuka > 0 && waktu >= *_tekanPembuka && waktu - *_tekanPembuka < jeda) {
        _abaikanSampaiLepas = m->buttons() != Qt::NoButton;
        return true;
    }
    _tekanSendiri = true;
    return false;
}

void DialogMotion::mousePressEvent(QMouseEvent *e)
{
    // Presses that no widget of the dialog took come here too: only one outside the surface
    // counts as a tap on the barrier.
    e->accept();
    _tekanDiBarrier = e->button() == Qt::LeftButton && !_menutup && _diLuar(e->globalPosition());
}

// A tap needs both press and release on the barrier: a selection dragged from a text field out of
// the dialog does not close it.
void DialogMotion::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    const bool tap = _tekanDiBarrier && e->button() == Qt::LeftButton && _diLuar(e->globalPosition());
    _tekanDiBarrier = false;
    if (tap)
        _tutupDariLuar();
}

// The way out by the barrier and by Escape; a direct call of tutup passes by these tests.
// `_bertanya` keeps a second tap or key from opening the question twice.
void DialogMotion::_tutupDariLuar()
{
    if (!_bisaDitutup || _menutup || _bertanya)
        return;
    if (_adaPerubahan && _adaPerubahan()) {
        _tanyaBuang();
        return;
    }
    tutup();
}

// _tutupDariLuar starts this without awaiting it. The dialog can be deleted while the question is
// open, so `hidup` is checked before any member is touched after co_await.
QCoro::Task<void> DialogMotion::_tanyaBuang()
{
    QPointer<DialogMotion> hidup(this);
    _bertanya = true;
    QCoro::Task<bool> t = tanyaYa(this, {.nama = QStringLiteral("dialog.buangPerubahan"),
                                         .judul = QStringLiteral("Buang perubahan?"),
                                         .teks = QStringLiteral("Isian belum disimpan."),
                                         .tidak = QStringLiteral("Tetap di sini"),
                                         .ya = QStringLiteral("Buang"),
                                         .bahaya = true});
    const bool buang = co_await std::move(t);
    if (!hidup)
        co_return;
    _bertanya = false;
    if (buang && _bisaDitutup)
        tutup();
}

void DialogMotion::wheelEvent(QWheelEvent *e)
{
    e->accept(); // nothing under the barrier scrolls
}

void DialogMotion::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        _tutupDariLuar();
        return;
    }
    QWidget::keyPressEvent(e);
}

namespace {
using HasilDialog = HasilTunggu<QVariant>;

// Where a layer puts its content (the last argument of tampilLapisan).
enum BentukLapisan : int { kTengah = 0, kLembar = 1, kPenuh = 2 };
} // namespace

// The dialog, the sheet and the full-window layer: one layer, three placements.
QCoro::Task<std::optional<QVariant>> tampilLapisan(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                   bool barrierDismissible, int bentuk);

QCoro::Task<std::optional<QVariant>> tampilDialog(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                  bool barrierDismissible)
{
    return tampilLapisan(konteks, std::move(bangun), barrierDismissible, kTengah);
}

QCoro::Task<std::optional<QVariant>> tampilLembar(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                  bool barrierDismissible)
{
    return tampilLapisan(konteks, std::move(bangun), barrierDismissible, kLembar);
}

QCoro::Task<std::optional<QVariant>> tampilPenuh(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                 bool barrierDismissible)
{
    return tampilLapisan(konteks, std::move(bangun), barrierDismissible, kPenuh);
}

// Builds the layer and waits for its result, in an order that matters: the flags before the
// content, whose placement reads them, the signals before `bangun`, and showing before the final
// placement. Without a window, a builder or an application it returns no value at once.
QCoro::Task<std::optional<QVariant>> tampilLapisan(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                   bool barrierDismissible, int bentuk)
{
    QWidget *jendela = konteks ? konteks->window() : nullptr;
    if (!jendela || !bangun || !QCoreApplication::instance())
        co_return std::nullopt;
    auto *lapis = new DialogMotion(jendela, barrierDismissible);
    lapis->_lembar = bentuk == kLembar;
    lapis->_penuh = bentuk == kPenuh;
    auto hasil = std::make_shared<HasilDialog>();
    // Both connections share ownership of `hasil` and have the application as context, so the
    // result does not depend on `konteks` staying alive. A normal close fires `ditutup` first and
    // `destroyed` later.
    QObject::connect(lapis, &DialogMotion::ditutup, QCoreApplication::instance(),
                     [hasil](const std::optional<QVariant> &v) { hasil->akhiri(v, hasil); });
    // The window going away takes the dialog with it: that counts as closing without a value.
    QObject::connect(lapis, &QObject::destroyed, QCoreApplication::instance(),
                     [hasil] { hasil->akhiri(std::nullopt, hasil); });
    lapis->_setIsi(bangun(*lapis));
    lapis->show();
    // Shown, the content is polished and its layouts hold what it really shows: its size
    // settles here, before the first frame, so nothing moves under the pointer later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    lapis->_tata();
    lapis->raise();
    if (lapis->_isi)
        lapis->_isi->setFocus(Qt::PopupFocusReason);
    else
        lapis->setFocus(Qt::PopupFocusReason);
    if (lapis->_durasi() > 0) {
        lapis->_anim.setEasingCurve(motion::kurva());
        lapis->_anim.setDuration(lapis->_durasi());
        lapis->_anim.start();
    } else {
        // Without an animation no step would set the open state: full opacity, scale 1 and the
        // full scrim.
        lapis->_setNilai(1);
    }
    // A named awaiter: g++ 12 mishandles temporaries with destructors inside co_await.
    HasilDialog::Tunggu tunggu{hasil.get()};
    std::optional<QVariant> nilai = co_await tunggu;
    co_return nilai;
}

// The whole number between `dari` and `ke` at `t`. The first test is written so that NaN gives
// `dari` too. From 100 to 50 at 0.25 the difference is -50, the step of -12.5 rounds away from
// zero to -13, and the result is 87.
qint64 angkaAntara(qint64 dari, qint64 ke, qreal t)
{
    if (!(t > 0))
        return dari;
    if (t >= 1)
        return ke;
    // Only the step from `dari` goes through floating point, and it lies between 0 and the
    // difference, so the result stays between both ends.
    __extension__ typedef __int128 i128;
    // In 128 bits, because the difference of two qint64 values can overflow 64.
    const i128 beda = static_cast<i128>(ke) - static_cast<i128>(dari);
    const i128 langkah = static_cast<i128>(std::round(static_cast<long double>(beda) * static_cast<long double>(t)));
    const i128 hasil = static_cast<i128>(dari) + langkah;
    return static_cast<qint64>(std::clamp<i128>(hasil, std::min(dari, ke), std::max(dari, ke)));
}

// ---------------------------------------------------------------------------------------------
// AngkaAnimasi

AngkaAnimasi::AngkaAnimasi(qint64 nilai, Format format, QWidget *parent, const GayaAngka &st)
    : QWidget(parent)
    , _nilai(nilai)
    , _dari(nilai)
    , _format(std::move(format))
    , _st(st)
{
    setAttribute(Qt::WA_TranslucentBackground);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setDuration(_st.durasiMs);
    _anim.setEasingCurve(motion::kurva());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toDouble();
        update();
    });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        _t = 1;
        update();
    });
}

qint64 AngkaAnimasi::nilaiTampil() const
{
    return angkaAntara(_dari, _nilai, _t);
}

QString AngkaAnimasi::teks() const
{
    if (!_tunggu.isEmpty())
        return _tunggu;
    return _format ? _format(nilaiTampil()) : QString::number(nilaiTampil());
}

// Shows a text in place of the number. A running count ends, so when an empty text lifts the wait
// the value stands there at once instead of counting up.
void AngkaAnimasi::setTeksTunggu(const QString &teks)
{
    if (teks == _tunggu)
        return;
    _tunggu = teks;
    _anim.stop();
    _dari = _nilai;
    _t = 1;
    updateGeometry();
    update();
}

// Counts from the number now on screen, not from the old target: with 150 showing on the way from
// 100 to 200, a new 300 counts from 150. Before the first show, without a duration or behind a
// waiting text it jumps to the value.
void AngkaAnimasi::setNilai(qint64 nilai)
{
    if (nilai == _nilai)
        return;
    const qint64 tampil = nilaiTampil();
    _nilai = nilai;
    _anim.stop();
    if (!_pernahTampil || _st.durasiMs <= 0 || !_tunggu.isEmpty()) {
        _dari = nilai;
        _t = 1;
    } else {
        _dari = tampil;
        _t = 0;
        _anim.start();
    }
    updateGeometry();
    update();
}

void AngkaAnimasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _pernahTampil = true;
}

QFont AngkaAnimasi::_font() const
{
    const GayaTeks &g = GayaTeks::dari(_st.teks);
    return Tema::aktif().fontPx(_st.ukuran.value_or(g.ukuran), _st.bobot.value_or(g.bobot),
                                _st.jarak.value_or(g.jarak));
}

QSize AngkaAnimasi::sizeHint() const
{
    const QFont f = _font();
    const QFontMetricsF fm(f);
    auto lebar = [&](qint64 v) {
        const QString s = _format ? _format(v) : QString::number(v);
        return _st.angkaTetap ? lebarTeksAngkaTetap(f, s) : fm.horizontalAdvance(s);
    };
    // Wide enough for the target and for the number now shown. setNilai asks for a new layout
    // once, at the start of the count, so both ends fit without a layout at each step.
    qreal w = std::max(lebar(_nilai), lebar(nilaiTampil()));
    if (!_tunggu.isEmpty())
        w = _st.angkaTetap ? lebarTeksAngkaTetap(f, _tunggu) : fm.horizontalAdvance(_tunggu);
    return {static_cast<int>(std::ceil(w)) + 1, static_cast<int>(std::ceil(fm.height()))};
}

void AngkaAnimasi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(_st.warna.warna());
    // Given less room than it needs (a narrow layout), the number is drawn smaller, and past a
    // readable size cut at its end; it is never clipped to its last digits.
    lukisTeksMuat(p, QRectF(rect()), _st.align, teks(), _font(), _st.angkaTetap, _st.susut ? 0.5 : kBatasSusutTeks);
}

// The animation belongs to `pemilik`, but its handler writes through `this`, so the object must
// stay at its address for as long as the animation can run.
NilaiBergerak::NilaiBergerak(QWidget *pemilik, int durasiMs, qreal awal)
    : _nilai(awal)
    , _anim(new QVariantAnimation(pemilik))
{
    _anim->setDuration(durasiMs);
    _anim->setEasingCurve(motion::kurva());
    QObject::connect(_anim, &QVariantAnimation::valueChanged, pemilik, [this, pemilik](const QVariant &v) {
        _nilai = v.toReal();
        pemilik->update();
    });
}

// One is added on both sides because qFuzzyCompare does not work against 0. A running animation is
// restarted even when the values match, since it may just be passing `tujuan` on its way
// elsewhere.
void NilaiBergerak::ke(qreal tujuan)
{
    if (qFuzzyCompare(_nilai + 1, tujuan + 1) && _anim->state() != QAbstractAnimation::Running)
        return;
    _anim->stop();
    _anim->setStartValue(_nilai);
    _anim->setEndValue(tujuan);
    _anim->start();
}

} // namespace lotwise
