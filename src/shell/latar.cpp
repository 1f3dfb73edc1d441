/*
 * Paints the backdrop behind a widget's content: pastel blobs, a plain fill or the user's photo
 * under a veil. A theme given at construction wins; otherwise the settings decide, either those
 * set directly or those of the shell above. The changed() signal, showing and painting all lead to
 * the same check, which starts a load only when the photo's path differs from the last one. The
 * photo's bytes are read on the calling thread and decoded on a worker, and a generation counter
 * discards results that come too late.
 */
#include "shell/latar.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>

#include "settings.h"
#include "shell/shell.h"
#include "theme.h"

namespace lotwise {

namespace {

// The values carry no alpha byte; QColor::fromRgb() ignores alpha and makes them opaque.
QList<QColor> warnaDari(std::initializer_list<QRgb> rgb)
{
    QList<QColor> hasil;
    for (QRgb c : rgb)
        hasil.append(QColor::fromRgb(c));
    return hasil;
}

// The colour of a blob in the dark theme: lightness 0.5, 0.9 of its saturation, 22% opaque.
QColor warnaGelap(const QColor &c)
{
    const QColor hsl = c.toHsl();
    const qreal sat = std::clamp(hsl.hslSaturationF() * 0.9, 0.0, 1.0);
    // A grey has no hue and reports a negative one, which fromHslF() does not accept, so 0 stands
    // in.
    QColor hasil = QColor::fromHslF(hsl.hslHueF() < 0 ? 0 : hsl.hslHueF(), static_cast<float>(sat), 0.5);
    hasil.setAlphaF(0.22f);
    return hasil;
}

struct Gumpal {
    qreal x, y;   // alignment: -1 the left or top edge, 1 the right or bottom edge
    int warna;    // index into the theme's colours
    qreal alfa;   // factor on the colour's opacity
    qreal radius; // fraction of the shorter side
};

// Positions past 1 or -1 put a centre outside the area, so only part of that blob is seen.
constexpr Gumpal kGumpal[] = {
    {-1.0, -0.85, 0, 1.0, 0.9}, {-0.05, -0.75, 1, 1.0, 0.75}, {1.05, -0.6, 2, 1.0, 0.75},
    {0.75, 1.1, 3, 1.0, 0.9},   {-0.9, 1.0, 0, 0.7, 0.7},
};

} // namespace

// The position in this list is the stored background index: reordering it changes what users have
// chosen, and "Polos" has to stay at kLatarBawaan. Its empty colour list means a plain fill.
const QList<TemaLatar> &TemaLatar::semua()
{
    static const QList<TemaLatar> s{
        {QStringLiteral("Aurora"), warnaDari({0xCCD5FF, 0xE6D6FF, 0xFFE0EC, 0xFFF0C4})},
        {QStringLiteral("Ocean"), warnaDari({0xBFE4FF, 0xC6F1EA, 0xD6E6FF, 0xC9F3EE})},
        {QStringLiteral("Sunset"), warnaDari({0xFFE4D2, 0xFFF3CF, 0xFDE2EF, 0xF1E6FF})},
        {QStringLiteral("Forest"), warnaDari({0xCDEBD4, 0xE5F2CC, 0xD0EDE2, 0xE8F3D2})},
        {QStringLiteral("Lavender"), warnaDari({0xE6D2FF, 0xF5D8F4, 0xDAD4FF, 0xF2E2FF})},
        {QStringLiteral("Mono"), warnaDari({0xDDDDE0, 0xEDEDEF, 0xD6D6DA, 0xEEEEF0})},
        {QStringLiteral("Polos"), {}},
    };
    return s;
}

const TemaLatar &TemaLatar::dari(int indeks)
{
    const QList<TemaLatar> &s = semua();
    // An index outside the list, kLatarFoto included, gives the default theme.
    return s.at(indeks >= 0 && indeks < s.size() ? indeks : kLatarBawaan);
}

void lukisLatar(QPainter &p, const QRectF &r, const TemaLatar &tema, bool gelap, const Tok &t)
{
    // Has to come before the loop, which takes a remainder by the number of colours.
    if (tema.warna.isEmpty()) {
        p.fillRect(r, t.latarHalaman);
        return;
    }
    p.fillRect(r, gelap ? t.latarHalaman : QColor(Qt::white));
    const qreal sisi = std::min(r.width(), r.height());
    if (sisi <= 0)
        return;
    for (const Gumpal &g : kGumpal) {
        QColor c = tema.warna.at(g.warna % tema.warna.size());
        if (gelap)
            c = warnaGelap(c);
        // The factor scales the opacity the colour already has: in the dark theme, a blob with 0.7
        // ends at 0.22 * 0.7 = 0.154.
        c.setAlphaF(static_cast<float>(c.alphaF() * g.alfa));
        QColor bening = c;
        bening.setAlpha(0);
        // In an area of 1000 by 600, the blob at (1.05, -0.6) is centred at (1025, 120) with a
        // radius of 0.75 * 600 = 450.
        const QPointF pusat(r.center().x() + g.x * r.width() / 2, r.center().y() + g.y * r.height() / 2);
        QRadialGradient grad(pusat, g.radius * sisi);
        grad.setColorAt(0, c);
        grad.setColorAt(1, bening);
        // Past its radius the gradient stays fully transparent, so filling the whole area leaves
        // the rest untouched.
        p.fillRect(r, grad);
    }
}

void lukisLatarFoto(QPainter &p, const QRectF &r, const QImage &foto, bool gelap, const Tok &t)
{
    // Also the picture shown while no photo is loaded: a null image leaves this fill and the veil.
    p.fillRect(r, gelap ? t.latarHalaman : QColor(Qt::white));
    if (!foto.isNull() && !r.isEmpty()) {
        // Cover the area, keeping the proportions; the overflow is cut off.
        const QSizeF ukuran = QSizeF(foto.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        QRectF tujuan(QPointF(0, 0), ukuran);
        // A photo of 4000 by 3000 in an 800 by 800 area becomes about 1067 by 800, losing about
        // 133 on each side.
        tujuan.moveCenter(r.center());
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(tujuan, foto);
        p.restore();
    }
    p.fillRect(r, gelap ? alfa(Qt::black, 0.55) : alfa(Qt::white, 0.45));
}

LatarPastel::LatarPastel(std::optional<TemaLatar> tema, QWidget *parent)
    : QWidget(parent)
    , _tema(std::move(tema))
{
    // Qt does not clear the area before painting, so every path through paintEvent() has to fill
    // all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LatarPastel::setSettings(const AppSettings *settings)
{
    _settings = settings;
    _pantau();
    update();
}

const AppSettings *LatarPastel::settings() const
{
    if (_settings)
        return _settings;
    if (const ShellHost *s = ShellHost::dari(this))
        return s->settings();
    return nullptr;
}

LatarPastel *LatarPastel::pasangDi(QWidget *host, const AppSettings *settings)
{
    auto *latar = new LatarPastel(std::nullopt, host);
    latar->setObjectName(QStringLiteral("latarPastel"));
    latar->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (settings)
        latar->setSettings(settings);
    latar->setGeometry(host->rect());
    latar->lower();
    latar->show();
    // The filter lets the backdrop follow the host's size and return to the bottom when the host
    // gains children.
    host->installEventFilter(latar);
    return latar;
}

bool LatarPastel::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent()) {
        if (e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished)
            lower();
    }
    return QWidget::eventFilter(obj, e);
}

QImage LatarPastel::muatFoto(const QByteArray &isi, int lebarMaks)
{
    QBuffer buf;
    buf.setData(isi);
    buf.open(QIODevice::ReadOnly);
    QImageReader baca(&buf);
    baca.setAutoTransform(true);
    // This is the size before the orientation is applied. For a quarter turn the stored width
    // becomes the height, so such photos are decoded in full and shrunk below. Otherwise, with a
    // limit of 2560, one of 6000 by 4000 is decoded at 2560 by about 1707.
    QSize ukuran = baca.size();
    // Decode scaled down where the format allows it (the orientation is applied afterwards).
    if (ukuran.isValid() && ukuran.width() > lebarMaks &&
        !(baca.transformation() & QImageIOHandler::TransformationRotate90))
        baca.setScaledSize(ukuran.scaled(lebarMaks, ukuran.height(), Qt::KeepAspectRatio));
    QImage img = baca.read();
    if (!img.isNull() && img.width() > lebarMaks)
        img = img.scaledToWidth(lebarMaks, Qt::SmoothTransformation);
    return img;
}

// Called again at each show and paint because the shell above may not be there earlier. The old
// connection is dropped first, so a former settings object no longer triggers updates.
void LatarPastel::_pantau()
{
    const AppSettings *s = _tema ? nullptr : settings();
    if (s == _dipantau)
        return;
    disconnect(_sambungan);
    _dipantau = s;
    if (s)
        _sambungan = connect(s, &AppSettings::changed, this, [this] {
            _muatFotoBilaPerlu();
            update();
        });
}

void LatarPastel::_muatFotoBilaPerlu()
{
    const AppSettings *s = _tema ? nullptr : settings();
    const QString path = s && s->pakaiFoto() ? *s->fotoLatar() : QString();
    // Makes the call cheap enough for every paint. A failed load is not retried until the path
    // changes.
    if (path == _pathFoto)
        return;
    _pathFoto = path;
    // Raised for an empty path as well, so a decode still running for a removed photo is dropped
    // when it ends.
    ++_generasiFoto;
    if (path.isEmpty()) {
        _foto = QImage();
        _memuat = false;
        return;
    }
    // A QCoro task starts at once and runs on after its handle is gone, so the handle can be
    // discarded.
    QCoro::Task<void> t = _muatFoto(path);
    Q_UNUSED(t);
}

QCoro::Task<QImage> LatarPastel::muatFotoDiLatar(QString path, int lebarMaks)
{
    // Read before the first suspension: the copy may be replaced and deleted while the picture
    // is still being decoded, which must not find it open.
    QByteArray isi;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            isi = f.readAll();
    }
    // The work owns its bytes and holds no pointer to the widget, which may be destroyed
    // meanwhile. A file that could not be opened leaves them empty and yields a null image.
    auto kerja = [isi = std::move(isi), lebarMaks] { return muatFoto(isi, lebarMaks); };
    co_return co_await QtConcurrent::run(std::move(kerja));
}

QCoro::Task<void> LatarPastel::_muatFoto(QString path)
{
    // A large photo takes a noticeable time to decode: off the UI thread, and the previous
    // picture stays until the new one is ready. A later choice wins over a slower earlier one.
    QPointer<LatarPastel> hidup(this);
    const int generasi = _generasiFoto;
    _memuat = true;
    QCoro::Task<QImage> t = muatFotoDiLatar(std::move(path), 2560);
    QImage foto = co_await std::move(t);
    // The widget may be gone after the wait, so `hidup` is tested before any member is read. If
    // photo A started as generation 5 and B as 6, A's late result stops here and leaves _memuat
    // alone, as B may still be loading.
    if (!hidup || hidup->_generasiFoto != generasi)
        co_return;
    hidup->_foto = std::move(foto);
    hidup->_memuat = false;
    hidup->update();
}

void LatarPastel::showEvent(QShowEvent *e)
{
    _pantau();
    _muatFotoBilaPerlu();
    QWidget::showEvent(e);
}

void LatarPastel::paintEvent(QPaintEvent *)
{
    _pantau();
    QPainter p(this);
    const Tok &t = Tok::aktif();
    const bool gelap = Tema::aktif().gelap();
    if (_tema) {
        p.setRenderHint(QPainter::Antialiasing);
        lukisLatar(p, rect(), *_tema, gelap, t);
        return;
    }
    const AppSettings *s = settings();
    if (s && s->pakaiFoto()) {
        _muatFotoBilaPerlu();
        // Until the load ends, _foto is the previous picture or null.
        lukisLatarFoto(p, rect(), _foto, gelap, t);
        return;
    }
    lukisLatar(p, rect(), TemaLatar::dari(s ? s->latar() : kLatarBawaan), gelap, t);
}

} // namespace lotwise
