/*
 * Draws a tick box beside one or two text lines and turns a tap into a request for the opposite
 * state. The tap does not change the row: the callback gets the wanted state, and the row changes
 * when its owner calls `setDicentang`. Box and background are painted directly, while the texts
 * are child widgets placed by a layout whose margins keep the box's space free.
 */
#include "widgets/baris_centang.h"

#include "widgets/permukaan.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lotwise {

// The row keeps a reference to its style, not a copy, so a style must outlive the rows using it.
// Function-local statics like this one do.
const GayaBarisCentang &GayaBarisCentang::bawaan()
{
    static const GayaBarisCentang g;
    return g;
}

const GayaBarisCentang &GayaBarisCentang::kartu()
{
    static const GayaBarisCentang g = [] {
        GayaBarisCentang s;
        s.kotak = &GayaCentang::barisKartu();
        s.kiriKotak = 16;
        s.latarKartu = true;
        s.tinggi = 0;
        // The left margin clears the box: it starts at 16 and is 20 wide, so it ends at 36 and
        // leaves 12 px before the text.
        s.tepi = QMargins(48, 10, 14, 10);
        s.judul = GayaTeksTema::dengan(13.5, 600, &Tok::teks, 2, Qt::AlignLeft | Qt::AlignTop);
        s.adaSub = true;
        return s;
    }();
    return g;
}

BarisCentang::BarisCentang(const QString &judul, std::function<void(bool)> minta, QWidget *parent,
                           const GayaBarisCentang &gaya)
    : KontrolKlik(parent)
    , _minta(std::move(minta))
    , _gaya(gaya)
{
    setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(_gaya.tepi);
    auto *v = new QVBoxLayout;
    v->setSpacing(_gaya.jarakSub);
    _judul = new TeksTema(judul, _gaya.judul);
    // Taps on the text must reach the row, which handles the click.
    _judul->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(_judul);
    if (_gaya.adaSub) {
        _sub = new TeksTema(QString(), _gaya.sub);
        _sub->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(_sub);
    }
    h->addLayout(v, 1);
    if (_gaya.tinggi > 0) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(_gaya.tinggi);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

// Does not call `_minta`, so an owner may set the state from inside the callback without a loop.
void BarisCentang::setDicentang(bool dicentang)
{
    if (dicentang == _dicentang)
        return;
    _dicentang = dicentang;
    update();
}

QString BarisCentang::judul() const
{
    return _judul->teks();
}

void BarisCentang::setJudul(const QString &judul)
{
    _judul->setTeks(judul);
}

QString BarisCentang::subjudul() const
{
    // `_sub` stays null for a style without a second line, so reading gives "" and setting does
    // nothing.
    return _sub ? _sub->teks() : QString();
}

void BarisCentang::setSubjudul(const QString &sub)
{
    if (_sub)
        _sub->setTeks(sub);
}

QSize BarisCentang::sizeHint() const
{
    if (_gaya.tinggi <= 0)
        return KontrolKlik::sizeHint();
    // The whole title on one line, as wide as the title's own text asks (its laid-out width is
    // a few pixels more than the font's advance, and a narrower title is cut with an ellipsis).
    return {_judul->sizeHint().width() + _gaya.tepi.left() + _gaya.tepi.right(), _gaya.tinggi};
}

void BarisCentang::diklik()
{
    if (isEnabled() && _minta)
        _minta(!_dicentang);
}

void BarisCentang::changeEvent(QEvent *e)
{
    // The box and the card's hover colour depend on the enabled state, so a change needs a
    // repaint.
    if (e->type() == QEvent::EnabledChange)
        update();
    KontrolKlik::changeEvent(e);
}

void BarisCentang::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_gaya.latarKartu)
        lukisPermukaan(p, QRectF(rect()), hover() && isEnabled() ? campur(t.isian, t.isianKuat, 0.5) : t.isian, 12);
    else if (hover() || tekan())
        p.fillRect(rect(), tekan() ? t.isianKuat : t.isian);
    // Centres the 20 px box in the height: in a row of 38 it runs from 9 to 29.
    const QRectF kotak(_gaya.kiriKotak, height() / 2.0 - 10, 20, 20);
    lukisCentang(p, kotak, _dicentang ? Qt::Checked : Qt::Unchecked, _dicentang ? 1 : 0, *_gaya.kotak, isEnabled(),
                 hover());
}

} // namespace lotwise
