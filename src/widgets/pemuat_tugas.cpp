/*
 * Shows a blocking overlay over a window while the day's tasks load, driven by one status that the
 * whole program shares. The static functions of PemuatTugas replace that status as a whole, and a
 * single-shot timer turns a long load into a slow one. Each LapisanPemuatTugas listens to the
 * status and to the sign-out revision, and on any change reads the state afresh: it fills its card
 * first, then fades in, or fades out when there is no status. While it is up it keeps the keyboard
 * focus away from the page, and gives it back when it starts to close.
 */
#include "widgets/pemuat_tugas.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

// Empty means that nothing is loading and the overlay is to go. Otherwise the value is a running,
// slow or failed load, with `galat` set just for the failed one.
QProperty<std::optional<StatusPemuat>> PemuatTugas::status;

namespace {

const QString kJudul = QStringLiteral("Menyiapkan tugas hari ini");
const QString kJudulGagal = QStringLiteral("Tugas hari ini gagal dimuat");
const QString kLambat = QStringLiteral("Koneksi lambat — masih memuat data dari Kavera…");
const QString kCatatan = QStringLiteral("Beranda terbuka setelah tugas hari ini diselesaikan.");
const QString kIkon = QStringLiteral("checklist");
const QString kIkonGagal = QStringLiteral("cloud_off");

// The blur's sigma in logical pixels, scaled to the reduced image in _ambilLatar, and the opacity
// of the page colour that paintEvent lays over the blurred picture.
constexpr qreal kSigma = 14;
constexpr qreal kTint = 0.82;

std::function<void()> &aksiKeluar()
{
    static std::function<void()> f;
    return f;
}

// Bumped whenever the sign-out action is set or removed, so that the overlay follows it.
QProperty<int> &revisiKeluar()
{
    static QProperty<int> r{0};
    return r;
}

// Turns a running load into a slow one. A load that has ended or failed is left as it is, so a
// late timeout can't bring the overlay back or hide an error. The label is carried over although
// the view shows the slow text in its place.
void lambatTiba()
{
    const std::optional<StatusPemuat> kini = PemuatTugas::status.value();
    if (!kini || kini->galat)
        return;
    StatusPemuat baru;
    baru.label = kini->label;
    baru.lambat = true;
    PemuatTugas::status = std::optional<StatusPemuat>(std::move(baru));
}

// The one timer of the slow notice. It belongs to the application object, so it goes with it.
QTimer *pewaktu()
{
    // The weak pointer turns null when the application object deletes the timer, so the timer is
    // made again if there is a new application. Without an application the result is null, which
    // is why the callers test it.
    static QPointer<QTimer> t;
    if (!t && QCoreApplication::instance()) {
        t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, t, [] { lambatTiba(); });
    }
    return t;
}

void hentikanPewaktu()
{
    if (QTimer *t = pewaktu())
        t->stop();
}

// The round badge: a 54 px circle of the state's colour at 12 % with its 26 px icon, centred in
// 72 × 72 (the progress indicator turns round it while not failed).
class Lencana final : public QWidget {
public:
    explicit Lencana(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(72, 72);
        setAttribute(Qt::WA_TranslucentBackground);
        putar = new IndikatorPutar(72, 3, this);
        putar->setGeometry(rect());
    }

    void setGagal(bool gagal)
    {
        // Comparing the flag alone would skip the first setGagal(false): `_gagal` starts as false,
        // while a child widget that was not shown yet counts as hidden. The second test lets that
        // call through, so the indicator gets shown.
        if (gagal == _gagal && putar->isHidden() == gagal)
            return;
        _gagal = gagal;
        putar->setVisible(!gagal);
        update();
    }
    QString ikon() const { return _gagal ? kIkonGagal : kIkon; }

    IndikatorPutar *putar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        const QColor warna = _gagal ? t.bahaya : t.aksen;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(warna, 0.12));
        const QRectF lingkar(9, 9, 54, 54);
        p.drawEllipse(lingkar);
        lukisIkonMaterial(p, lingkar, ikon(), warna, 26);
    }

private:
    bool _gagal = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// PemuatTugas

void PemuatTugas::tampil(const QString &label)
{
    // Each call starts the wait over and drops an earlier slow or failed state. With the default
    // limit of 45000 ms, a call at 0 s and another at 40 s bring the slow notice at 85 s, not at
    // 45 s.
    hentikanPewaktu();
    StatusPemuat s;
    s.label = label;
    status = std::optional<StatusPemuat>(std::move(s));
    // A negative limit counts as 0, which fires on the next turn of the event loop rather than
    // within this call.
    if (QTimer *t = pewaktu())
        t->start(std::max(0, batasLambatMs()));
}

void PemuatTugas::gagal(const QString &galat, std::function<void()> ulangi)
{
    hentikanPewaktu();
    const std::optional<StatusPemuat> kini = status.value();
    StatusPemuat s;
    // The failure keeps the label of the attempt it ends; without a current status the label is
    // empty. A second failure with the same text therefore compares equal to the first and takes
    // the silent path below.
    s.label = kini ? kini->label : QString();
    s.galat = galat;
    s.ulangi = std::move(ulangi);
    std::optional<StatusPemuat> baru(std::move(s));
    if (kini == baru) {
        // Equal as far as the view can tell, but the retry is a new one: keep that one, so that
        // "Coba Lagi" never runs a retry of an earlier failure. Nothing changes on screen.
        status.setValueBypassingBindings(std::move(baru));
        return;
    }
    status = std::move(baru);
}

void PemuatTugas::tutup()
{
    hentikanPewaktu();
    status = std::optional<StatusPemuat>();
}

void PemuatTugas::aturKeluar(std::function<void()> keluar)
{
    aksiKeluar() = std::move(keluar);
    // The action is stored before the revision moves, because the overlays' notifiers run on this
    // assignment and read `keluar()` at once. The number grows with every call, so replacing one
    // action by another is noticed too.
    revisiKeluar() = revisiKeluar().value() + 1;
}

const std::function<void()> &PemuatTugas::keluar()
{
    return aksiKeluar();
}

int &PemuatTugas::batasLambatMs()
{
    static int ms = 45000;
    return ms;
}

// Cuts out the first "Exception: " wherever it stands and keeps the text on both sides: "Gagal:
// Exception: timeout" becomes "Gagal: timeout". Later occurrences stay, and a text without it
// comes back unchanged.
QString PemuatTugas::teksGalat(const QString &galat)
{
    static const QString kata = QStringLiteral("Exception: ");
    const qsizetype i = galat.indexOf(kata);
    if (i < 0)
        return galat;
    return galat.left(i) + galat.mid(i + kata.size());
}

// ---------------------------------------------------------------------------------------------
// LapisanPemuatTugas

struct LapisanPemuatTugas::Isi {
    QPointer<QWidget> jendela;
    QPropertyNotifier pantauStatus;
    QPropertyNotifier pantauKeluar;

    QPointer<QWidget> strip;
    Kartu *kartu = nullptr;
    Lencana *lencana = nullptr;
    TeksTema *judul = nullptr;
    TeksTema *sub = nullptr;
    QWidget *tunggu = nullptr; // the counter and the note
    HitungDetik *hitung = nullptr;
    TeksTema *catatan = nullptr;
    QWidget *barisTombol = nullptr;
    QHBoxLayout *tataTombol = nullptr;
    // Both buttons exist only while the state offers them. The weak pointers turn null on
    // deletion, and `_isi` relies on that to know whether a button has to be made.
    QPointer<Tombol> keluar;
    QPointer<Tombol> coba;

    QPixmap latar;
    QTimer ambilTunda;
    bool menuju = false; // heading to shown (false: hidden or fading out)
    qreal opasitas = 0;
    QVariantAnimation anim;
    // Belongs to the page, which may delete it while the overlay is up, hence the weak pointer.
    QPointer<QWidget> fokusSebelum;
    bool sudahGagal = false; // the state shown last was a failure
};

int &LapisanPemuatTugas::durasiMs()
{
    static int ms = 300;
    return ms;
}

LapisanPemuatTugas::LapisanPemuatTugas(QWidget *jendela)
    : QWidget(jendela)
    , _d(std::make_unique<Isi>())
{
    setObjectName(QStringLiteral("pemuatTugas"));
    // The overlay must be able to hold the focus itself, since a normal load shows no button that
    // could take it.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    _d->jendela = jendela;

    GayaKartu gk;
    gk.radius = 24;
    gk.bayangan = Bayangan::dialog();
    _d->kartu = new Kartu(this, gk);
    _d->kartu->setObjectName(QStringLiteral("pemuatTugas.kartu"));
    auto *v = new QVBoxLayout(_d->kartu);
    v->setSpacing(0);
    _d->lencana = new Lencana(_d->kartu);
    v->addWidget(_d->lencana, 0, Qt::AlignHCenter);
    v->addSpacing(20);

    GayaTeksTema gJudul = GayaTeksTema::dengan(20, 700, &Tok::teks, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    gJudul.jarak = -0.3;
    _d->judul = new TeksTema(kJudul, gJudul, _d->kartu);
    _d->judul->setObjectName(QStringLiteral("pemuatTugas.judul"));
    v->addWidget(_d->judul);
    v->addSpacing(8);
    _d->sub = new TeksTema(QString(),
                           GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0, Qt::AlignHCenter | Qt::AlignVCenter),
                           _d->kartu);
    _d->sub->setObjectName(QStringLiteral("pemuatTugas.sub"));
    v->addWidget(_d->sub);

    // The counter and its note come and go together.
    _d->tunggu = new QWidget(_d->kartu);
    auto *vt = new QVBoxLayout(_d->tunggu);
    vt->setContentsMargins(0, 18, 0, 0);
    vt->setSpacing(6);
    _d->hitung = new HitungDetik(std::nullopt, _d->tunggu);
    _d->hitung->setObjectName(QStringLiteral("pemuatTugas.hitung"));
    vt->addWidget(_d->hitung);
    _d->catatan =
        new TeksTema(kCatatan, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0, Qt::AlignHCenter), _d->tunggu);
    _d->catatan->setObjectName(QStringLiteral("pemuatTugas.catatan"));
    vt->addWidget(_d->catatan);
    v->addWidget(_d->tunggu);

    _d->barisTombol = new QWidget(_d->kartu);
    _d->tataTombol = new QHBoxLayout(_d->barisTombol);
    _d->tataTombol->setContentsMargins(0, 20, 0, 0);
    _d->tataTombol->setSpacing(10);
    v->addWidget(_d->barisTombol);

    // Every start of this timer begins its wait anew, so a burst of resizes or colour changes ends
    // in a single capture of the backdrop.
    _d->ambilTunda.setSingleShot(true);
    connect(&_d->ambilTunda, &QTimer::timeout, this, [this] { _ambilLatar(); });
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        if (isVisible())
            _d->ambilTunda.start(350); // after the colours have blended
    });
    // The animation's value is progress through the fade, not the opacity. The direction in
    // `menuju` picks the curve, and for a fade-out the result is turned round so that it falls to
    // 0.
    connect(&_d->anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &nilai) {
        const qreal t = nilai.toReal();
        _setOpasitas(_d->menuju ? motion::kurva().valueForProgress(t) : 1 - motion::easeInCubic().valueForProgress(t));
    });
    // This signal comes when the animation reaches its end, not on `stop()`. A fade-out
    // interrupted by a new show therefore doesn't hide the overlay.
    connect(&_d->anim, &QVariantAnimation::finished, this, [this] {
        if (_d->menuju)
            _setOpasitas(1);
        else
            _selesaiTutup();
    });
    _d->anim.setStartValue(0.0);
    _d->anim.setEndValue(1.0);
    // A page behind that takes the focus for itself (a field focused after its load) hands it
    // back at once; it gets it when the overlay goes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *baru) {
        if (!_d->menuju || !baru || baru == this || isAncestorOf(baru) || !_d->jendela ||
            !_d->jendela->isAncestorOf(baru))
            return;
        // Looks for a dialog among the ancestors of the newly focused widget, up to the window.
        // Without this exception a dialog above the overlay could not keep its focus.
        for (QWidget *w = baru; w && w != _d->jendela; w = w->parentWidget())
            if (qobject_cast<DialogMotion *>(w))
                return; // a dialog above the overlay
        _d->fokusSebelum = baru;
        // Waits for the event loop so that the focus change in progress can end first. The overlay
        // may have begun to close by then, so `menuju` is tested again.
        QTimer::singleShot(0, this, [this] {
            if (_d->menuju)
                _ambilFokus();
        });
    });

    if (jendela) {
        jendela->installEventFilter(this);
        setGeometry(jendela->rect());
    }
    // An explicit hide is needed: Qt shows a window's children along with it unless they were
    // hidden on purpose.
    hide();

    // The notifiers are kept as members because a QPropertyNotifier ends its subscription when it
    // is destroyed. The direct call after them picks up a status that was set before this overlay
    // existed.
    _d->pantauStatus = PemuatTugas::status.addNotifier([this] { _ikuti(); });
    _d->pantauKeluar = revisiKeluar().addNotifier([this] { _ikuti(); });
    _ikuti();
}

LapisanPemuatTugas::~LapisanPemuatTugas()
{
    // Nothing reaches this object once its state goes: the children deleted after this body may
    // still move the focus or send events to the window.
    disconnect(qApp, nullptr, this, nullptr);
    if (_d->jendela)
        _d->jendela->removeEventFilter(this);
    _d->anim.stop();
    _d->ambilTunda.stop();
    _d->pantauStatus = QPropertyNotifier();
    _d->pantauKeluar = QPropertyNotifier();
}

void LapisanPemuatTugas::setStripAtas(QWidget *strip)
{
    if (_d->strip == strip)
        return;
    // The overlay owns its strip: the previous one is deleted and the new one becomes its child.
    // Passing the same strip again returns above, or it would be deleted here and then used. Null
    // just removes the strip.
    delete _d->strip.data();
    _d->strip = strip;
    if (strip) {
        strip->setParent(this);
        strip->setGeometry(0, 0, width(), kTinggiStrip);
        strip->show();
        strip->raise();
    }
}

QWidget *LapisanPemuatTugas::stripAtas() const
{
    return _d->strip;
}

bool LapisanPemuatTugas::tampil() const
{
    // Not the same as `isVisible()`: this is also true while the window itself is off screen, and
    // it stays true during a fade-out until `_selesaiTutup` hides the overlay.
    return !isHidden();
}

qreal LapisanPemuatTugas::opasitas() const
{
    return _d->opasitas;
}

const QPixmap &LapisanPemuatTugas::latar() const
{
    return _d->latar;
}

Kartu *LapisanPemuatTugas::kartu() const
{
    return _d->kartu;
}

IndikatorPutar *LapisanPemuatTugas::putar() const
{
    return _d->lencana->putar;
}

QString LapisanPemuatTugas::ikon() const
{
    return _d->lencana->ikon();
}

TeksTema *LapisanPemuatTugas::teksJudul() const
{
    return _d->judul;
}

TeksTema *LapisanPemuatTugas::teksSub() const
{
    return _d->sub;
}

HitungDetik *LapisanPemuatTugas::hitung() const
{
    return _d->hitung;
}

TeksTema *LapisanPemuatTugas::teksCatatan() const
{
    return _d->catatan;
}

Tombol *LapisanPemuatTugas::tombolKeluar() const
{
    return _d->keluar;
}

Tombol *LapisanPemuatTugas::tombolCobaLagi() const
{
    return _d->coba;
}

// ---- following the state

void LapisanPemuatTugas::_ikuti()
{
    const std::optional<StatusPemuat> s = PemuatTugas::status.value();
    if (!s) {
        _sembunyikan();
        return;
    }
    // Filled before it is shown, so that the card has its texts and buttons when its size is
    // worked out and the first frame is drawn.
    _isi(*s);
    _tampilkan();
}

void LapisanPemuatTugas::_isi(const StatusPemuat &s)
{
    const bool gagal = s.galat.has_value();
    _d->lencana->setGagal(gagal);
    _d->judul->setTeks(gagal ? kJudulGagal : kJudul);
    GayaTeksTema gSub = _d->sub->gaya();
    gSub.warna = gagal ? WarnaTema(&Tok::bahaya) : WarnaTema(&Tok::teksSekunder);
    _d->sub->setGaya(gSub);
    // An error goes before the slow notice, and the slow notice before the label.
    _d->sub->setTeks(gagal ? PemuatTugas::teksGalat(*s.galat) : s.lambat ? kLambat : s.label);
    // A new attempt after a failure counts from 0 again; between labels the count goes on.
    if (!gagal && _d->sudahGagal)
        _d->hitung->mulaiUlang();
    _d->sudahGagal = gagal;
    _d->tunggu->setVisible(!gagal);

    // Signing out is offered once the load has failed or become slow, and only while an action is
    // registered; a retry needs a failure that came with one.
    const bool adaKeluar = (gagal || s.lambat) && static_cast<bool>(PemuatTugas::keluar());
    const bool adaCoba = gagal && static_cast<bool>(s.ulangi);
    QPointer<LapisanPemuatTugas> hidup(this);
    if (adaKeluar && !_d->keluar) {
        _d->keluar = new Tombol(
            QStringLiteral("Keluar"),
            [] {
                // Read when pressed: the action registered now, not the one of the moment the
                // button was made.
                if (const std::function<void()> keluar = PemuatTugas::keluar())
                    keluar();
            },
            _d->barisTombol, GayaTombol::garis(), QStringLiteral("logout"));
        _d->keluar->setObjectName(QStringLiteral("pemuatTugas.keluar"));
    } else if (!adaKeluar && _d->keluar) {
        _lepasFokus(_d->keluar);
        delete _d->keluar.data();
    }
    if (adaCoba && !_d->coba) {
        _d->coba = new Tombol(
            QStringLiteral("Coba Lagi"),
            [] {
                // Read at the press, because `gagal` may have put a newer retry into the status
                // without notifying this overlay.
                const std::optional<StatusPemuat> kini = PemuatTugas::status.value();
                if (kini && kini->galat && kini->ulangi) {
                    const std::function<void()> ulangi = kini->ulangi;
                    ulangi();
                }
            },
            _d->barisTombol, GayaTombol::bawaan(), QStringLiteral("refresh"));
        _d->coba->setObjectName(QStringLiteral("pemuatTugas.cobaLagi"));
    } else if (!adaCoba && _d->coba) {
        _lepasFokus(_d->coba);
        delete _d->coba.data();
    }
    // Deleting a layout item leaves its widget alive. Building the row anew keeps "Keluar" left of
    // "Coba Lagi" whichever was made first, with a stretch on each side to centre them.
    while (QLayoutItem *item = _d->tataTombol->takeAt(0))
        delete item;
    _d->tataTombol->addStretch(1);
    if (_d->keluar)
        _d->tataTombol->addWidget(_d->keluar);
    if (_d->coba)
        _d->tataTombol->addWidget(_d->coba);
    _d->tataTombol->addStretch(1);
    _d->barisTombol->setVisible(_d->keluar || _d->coba);
    _tata();
}

// A button about to go hands the focus to the overlay first: Qt would pass it on to the next
// widget of the window, in the page behind.
void LapisanPemuatTugas::_lepasFokus(QWidget *tombol)
{
    if (tombol && tombol->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void LapisanPemuatTugas::_tampilkan()
{
    if (_d->menuju && !isHidden()) {
        raise();
        return;
    }
    // Two cases go on from here: a fresh show from hidden, and a fade-out that turns back. Only
    // the fresh one takes a new backdrop, starts from opacity 0 and resets the counter.
    const bool dariTersembunyi = isHidden();
    _d->menuju = true;
    if (dariTersembunyi) {
        if (_d->jendela)
            setGeometry(_d->jendela->rect());
        _ambilLatar();
        _setOpasitas(0);
        // The count of a fresh show starts at 0.
        _d->hitung->mulaiUlang();
        show();
        _naik();
        _tata();
    }
    // In a fresh show the focus handler of the constructor may already have noted a page widget,
    // as `menuju` is set by now; that note is kept. A fade-out that turns back notes the present
    // focus again, because closing had given it away.
    if (!dariTersembunyi || !_d->fokusSebelum) {
        QWidget *fokus = QApplication::focusWidget();
        if (fokus && fokus != this && !isAncestorOf(fokus))
            _d->fokusSebelum = fokus;
    }
    _ambilFokus();
    // The fade lasts for the part still to go: 0 on a fresh show gives the full 300 ms, while
    // turning back at 0.4 gives 300 × 0.6 = 180 ms. Without a duration, or with the window off
    // screen, it goes straight to 1.
    const qreal awal = _d->opasitas;
    _d->anim.stop();
    if (durasiMs() <= 0 || !isVisible()) {
        _setOpasitas(1);
        return;
    }
    // From where a fade-out was interrupted, on the rest of the curve.
    _d->anim.setDuration(std::max(1, static_cast<int>(std::lround(durasiMs() * (1 - awal)))));
    _d->anim.setStartValue(awal);
    _d->anim.start();
}

void LapisanPemuatTugas::_sembunyikan()
{
    if (isHidden() || !_d->menuju)
        return;
    // Must be false before the focus is given back. While it is true, the focusChanged handler
    // would take the move into the page as an intrusion and fetch the focus again.
    _d->menuju = false;
    _kembalikanFokus();
    _d->anim.stop();
    if (durasiMs() <= 0 || !isVisible()) {
        _selesaiTutup();
        return;
    }
    // At opacity 0.4 the fade-out lasts 300 × 0.4 = 120 ms and starts at progress 0.6, and at full
    // opacity it runs the whole 300 ms from 0. The lower bound of 1 ms keeps the animation from
    // having no length.
    _d->anim.setDuration(std::max(1, static_cast<int>(std::lround(durasiMs() * _d->opasitas))));
    _d->anim.setStartValue(1 - _d->opasitas);
    _d->anim.start();
}

void LapisanPemuatTugas::_selesaiTutup()
{
    _setOpasitas(0);
    hide();
    _d->fokusSebelum = nullptr;
}

void LapisanPemuatTugas::_ambilFokus()
{
    if (!isVisible())
        return;
    QWidget *f = QApplication::focusWidget();
    // The focus may already be on one of the overlay's buttons; taking it from there would undo
    // the user's Tab.
    if (f && (f == this || isAncestorOf(f)))
        return;
    setFocus(Qt::OtherFocusReason);
}

void LapisanPemuatTugas::_kembalikanFokus()
{
    QWidget *f = QApplication::focusWidget();
    const bool diSini = f && (f == this || isAncestorOf(f));
    QPointer<QWidget> sebelum = _d->fokusSebelum;
    _d->fokusSebelum = nullptr;
    if (!diSini)
        return; // the focus went elsewhere meanwhile (a dialog above): leave it there
    // The page may have deleted, hidden, disabled or moved the widget during the load, so it gets
    // the focus back only if it can still use it in this window.
    if (sebelum && sebelum->isVisible() && sebelum->isEnabled() && sebelum->window() == window())
        sebelum->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

void LapisanPemuatTugas::_setOpasitas(qreal v)
{
    _d->opasitas = std::clamp<qreal>(v, 0, 1);
    // The effect is looked up each time instead of being stored: the widget owns it, and
    // `setGraphicsEffect(nullptr)` deletes it. It exists only while the opacity is below 1.
    auto *efek = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (_d->opasitas >= 1) {
        if (efek)
            setGraphicsEffect(nullptr); // at rest: drawn directly
        return;
    }
    if (!efek) {
        efek = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(efek);
    }
    efek->setOpacity(_d->opasitas);
}

// Above the window's other children, below its dialogs.
void LapisanPemuatTugas::_naik()
{
    if (!_d->jendela)
        return;
    raise();
    for (QObject *o : _d->jendela->children())
        if (auto *d = qobject_cast<DialogMotion *>(o))
            d->raise();
}

// ---- layout and backdrop

void LapisanPemuatTugas::_tata()
{
    const bool sempit = Layar::sempitLebar(width());
    const int tepi = sempit ? 16 : 32;
    const int pad = sempit ? 24 : 32;
    auto *v = static_cast<QVBoxLayout *>(_d->kartu->layout());
    const QMargins ruang = _d->kartu->contentsMargins();
    v->setContentsMargins(pad, pad, pad, pad - 4);
    // The card's own contents margins come on top of the width. In a narrow layout 300 px wide the
    // limit is 300 − 2 × 16 = 268 px, or kLebarKartu if that is less, plus those margins; the
    // outer `max` keeps a tiny window from giving a negative width.
    const int lebar = std::max(0, std::min(kLebarKartu, width() - 2 * tepi)) + ruang.left() + ruang.right();
    // The texts wrap, so the height depends on the width just found and on the margins set above.
    // A result that is not positive falls back to the size hint.
    const int tinggi =
        _d->kartu->hasHeightForWidth() ? _d->kartu->heightForWidth(lebar) : _d->kartu->layout()->heightForWidth(lebar);
    const int h = tinggi > 0 ? tinggi : _d->kartu->sizeHint().height();
    QRect r(0, 0, lebar, h);
    r.moveCenter(rect().center());
    _d->kartu->setGeometry(r);
    if (_d->strip)
        _d->strip->setGeometry(0, 0, width(), kTinggiStrip);
}

void LapisanPemuatTugas::_ambilLatar()
{
    QWidget *j = _d->jendela;
    if (!j || j->size().isEmpty()) {
        _d->latar = QPixmap();
        return;
    }
    // The window and its children as they are drawn, without this layer and the dialogs above it.
    const qreal dpr = j->devicePixelRatioF();
    // The picture is made in device pixels: a window of 1200 × 800 at a ratio of 1.5 needs 1800 ×
    // 1200. Setting the ratio on it lets the painting below use logical coordinates.
    QPixmap gambar(j->size() * dpr);
    gambar.setDevicePixelRatio(dpr);
    // A new pixmap holds undefined pixels, and the widgets need not paint all of it.
    gambar.fill(Tok::aktif().latarHalaman);
    {
        QPainter p(&gambar);
        // Draws the window without its children, which follow one by one so that this overlay and
        // the dialogs can be left out. Hidden children and those that are windows of their own are
        // not part of the picture either.
        j->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (QObject *o : j->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w == this || w->isHidden() || w->isWindow() || qobject_cast<DialogMotion *>(w))
                continue;
            w->render(&p, w->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    // The blur is worked out at a quarter of the size (sigma 3.5 there): the same look, a
    // sixteenth of the work.
    constexpr int faktor = 4;
    QImage kecil = gambar.toImage();
    const QSize penuh = kecil.size();
    // Keeps at least one pixel each way: a side of 1 px divided by 4 rounds to 0, and scaling to
    // an empty size gives a null image.
    kecil = kecil.scaled((penuh / faktor).expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Sigma has to follow the pixels of the reduced image: at a device ratio of 2 it is 14 × 2 / 4
    // = 7.
    kecil = kaburkan(kecil, kSigma * dpr / faktor);
    QImage besar = kecil.scaled(penuh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    besar.setDevicePixelRatio(dpr);
    _d->latar = QPixmap::fromImage(std::move(besar));
    update();
}

bool LapisanPemuatTugas::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == _d->jendela) {
        switch (e->type()) {
        case QEvent::Resize:
            setGeometry(_d->jendela->rect());
            break;
        case QEvent::Show:
            // The window came on screen after the overlay was shown: take it as it is drawn now.
            if (!isHidden())
                _d->ambilTunda.start(30);
            break;
        case QEvent::ChildAdded:
            // A later child of the window (a page, a badge) must not cover the overlay.
            if (!isHidden())
                QTimer::singleShot(0, this, [this] {
                    if (!isHidden())
                        _naik();
                });
            break;
        default:
            break;
        }
    }
    // The window is only watched here; its events still reach it.
    return QWidget::eventFilter(obj, e);
}

void LapisanPemuatTugas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
    if (isVisible())
        _d->ambilTunda.start(120); // once the resize has settled
}

void LapisanPemuatTugas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!_d->latar.isNull())
        p.drawPixmap(rect(), _d->latar); // stretched while a resize settles
    // The tint goes over the picture, never under it. With no backdrop it lies straight over the
    // page, which then shows through sharp.
    p.fillRect(rect(), alfa(Tok::aktif().latarHalaman, kTint));
}

bool LapisanPemuatTugas::focusNextPrevChild(bool next)
{
    // Tab goes round the overlay's own buttons and never into the page behind.
    QList<QWidget *> urut;
    for (QWidget *w : {static_cast<QWidget *>(_d->keluar.data()), static_cast<QWidget *>(_d->coba.data())})
        if (w && w->isVisible() && w->isEnabled())
            urut.append(w);
    // With no button to go to, the focus stays on the overlay. Returning true tells Qt that the
    // move is done, so it doesn't search the window for another widget.
    if (urut.isEmpty()) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // The index is -1 while the overlay itself has the focus; Tab then goes to the first button
    // and Backtab to the last. Going back adds size − 1 rather than −1, so the remainder can't be
    // negative: with two buttons, Backtab from 0 gives (0 + 1) % 2 = 1.
    const qsizetype i = urut.indexOf(QApplication::focusWidget());
    qsizetype j = 0;
    if (i < 0)
        j = next ? 0 : urut.size() - 1;
    else
        j = (i + (next ? 1 : urut.size() - 1)) % urut.size();
    urut.at(j)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Every key and pointer input meant for the page stops here.
void LapisanPemuatTugas::keyPressEvent(QKeyEvent *e)
{
    // QWidget ignores a key it has no use for, and an ignored key goes on to the parent, here the
    // window with the page.
    e->accept();
}

void LapisanPemuatTugas::keyReleaseEvent(QKeyEvent *e)
{
    e->accept();
}

void LapisanPemuatTugas::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    // A press beside the buttons also brings the focus back if it had gone elsewhere, for instance
    // to a dialog above.
    _ambilFokus();
}

void LapisanPemuatTugas::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
}

void LapisanPemuatTugas::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
}

void LapisanPemuatTugas::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
}

void LapisanPemuatTugas::wheelEvent(QWheelEvent *e)
{
    e->accept();
}

} // namespace lotwise
