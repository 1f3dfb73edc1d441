/*
 * Paints a tick box at any point between open and ticked, and wraps that painting in a clickable
 * control. A style gives sizes, insets, colours and motion; lukisCentang turns style, state and
 * the progress v into fill, outline and mark. KotakCentang passes it either the animated progress
 * or a plain 0 or 1. A click just reports the wanted state to the callback, and the box changes
 * when setKeadaan is called.
 */
#include "widgets/kotak_centang.h"

#include "ikon.h"

#include <QPainter>

namespace lotwise {

const GayaCentang &GayaCentang::termin()
{
    // Built on first use and kept until the program ends, which matters because KotakCentang holds
    // a reference to its style, not a copy.
    static const GayaCentang g = [] {
        GayaCentang s;
        s.ukuran = s.petunjuk = QSize(28, 28);
        s.sisiKotak = s.sisiIkon = 4.5;
        s.redupMati = true;
        s.isiHover = true;
        return s;
    }();
    return g;
}

const GayaCentang &GayaCentang::pilihan()
{
    static const GayaCentang g = [] {
        GayaCentang s;
        s.petunjuk = QSize(22, 22);
        s.sisiKotak = s.sisiIkon = 2;
        s.ikonMaterial = false;
        return s;
    }();
    return g;
}

const GayaCentang &GayaCentang::tandaCek()
{
    // In the 36 square the box is 36 - 2 × 8 = 20 wide and the mark gets 36 - 2 × 7 = 22.
    static const GayaCentang g = [] {
        GayaCentang s;
        s.ukuran = s.petunjuk = QSize(36, 36);
        s.sisiKotak = 8;
        s.sisiIkon = 7;
        s.radius = 6;
        s.garis = 2;
        s.isi = &Tok::sukses;
        s.ukuranIkon = 18;
        s.lingkaranHover = true;
        s.durasiMs = motion::kDurasiKecilMs;
        return s;
    }();
    return g;
}

const GayaCentang &GayaCentang::baris()
{
    static const GayaCentang g = [] {
        GayaCentang s;
        s.petunjuk = QSize(20, 20);
        s.sisiIkon = 1;
        s.radius = 6;
        s.ukuranIkon = 17;
        s.sisiGaris = 0.8;
        return s;
    }();
    return g;
}

const GayaCentang &GayaCentang::barisKartu()
{
    static const GayaCentang g = [] {
        GayaCentang s;
        s.petunjuk = QSize(20, 20);
        s.ikonMaterial = false;
        s.tepi = &Tok::teksSekunder;
        s.sisiGaris = 1;
        s.radiusTerbuka = 4;
        s.redupAksen = true;
        return s;
    }();
    return g;
}

void lukisCentang(QPainter &p, const QRectF &area, Qt::CheckState keadaan, qreal v, const GayaCentang &g, bool aktif,
                  bool hover)
{
    const Tok &t = Tok::aktif();
    p.setRenderHint(QPainter::Antialiasing);
    const bool mati = g.redupMati && !aktif;
    const bool redup = g.redupAksen && !aktif;
    const QColor isi = redup ? t.teksRedup : t.*g.isi;
    QRectF kotak = area.adjusted(g.sisiKotak, g.sisiKotak, -g.sisiKotak, -g.sisiKotak);
    // A muted disabled box takes its fill at full strength as soon as v leaves 0; otherwise v is
    // the opacity of the fill.
    if (v > 0)
        p.setBrush(mati ? t.isianKuat : alfa(isi, v));
    else
        p.setBrush(g.isiHover && hover && !mati && aktif ? t.isian : QColor(Qt::transparent));
    const QColor tepi = mati ? t.garis : redup ? t.teksRedup : t.*g.tepi;
    p.setPen(v >= 1 ? QPen(Qt::NoPen) : QPen(campur(tepi, isi, v), g.garis));
    qreal radius = g.radius;
    if (v < 1) {
        // The extra inset fades out with v: 0.8 becomes 0.4 at v = 0.5 and 0 when ticked, so the
        // outline grows into the filled square without a jump. The radius moves the same way, from
        // 4 through 4.5 to 5.
        const qreal sisi = g.sisiGaris * (1 - v);
        kotak.adjust(sisi, sisi, -sisi, -sisi);
        if (g.radiusTerbuka >= 0)
            radius = g.radiusTerbuka + (g.radius - g.radiusTerbuka) * v;
    }
    p.drawRoundedRect(kotak, radius, radius);
    if (v <= 0)
        return;
    QColor warna = mati ? t.teksRedup : t.diAtasAksen;
    if (v < 1)
        warna.setAlphaF(float(v));
    // During an animated untick the state is already Unchecked while v is still above 0, so the
    // mark that fades out is the check, even after a dash.
    const QString tanda = keadaan == Qt::PartiallyChecked ? QStringLiteral("remove") : QStringLiteral("check");
    const QRectF r = area.adjusted(g.sisiIkon, g.sisiIkon, -g.sisiIkon, -g.sisiIkon);
    if (g.ikonMaterial)
        lukisIkonMaterial(p, r, tanda, warna, g.ukuranIkon);
    else
        lukisIkon(p, r, tanda, warna, g.ukuranIkon);
}

KotakCentang::KotakCentang(std::function<void(bool)> minta, QWidget *parent, const GayaCentang &gaya)
    : KontrolKlik(parent)
    , _minta(std::move(minta))
    , _gaya(gaya)
{
    if (_gaya.durasiMs > 0)
        _gerak.emplace(this, _gaya.durasiMs);
    setAttribute(Qt::WA_TranslucentBackground);
    if (_gaya.lingkaranHover)
        setAttribute(Qt::WA_Hover);
    if (!_gaya.ukuran.isEmpty())
        setFixedSize(_gaya.ukuran);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (_minta)
        setCursor(Qt::PointingHandCursor);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KotakCentang::setKeadaan(Qt::CheckState keadaan, bool animasi)
{
    // With an animation the same state still goes through, so that a call without `animasi` can
    // put a running movement at its end at once.
    if (keadaan == _keadaan && !_gerak)
        return;
    _keadaan = keadaan;
    if (_gerak) {
        const qreal tujuan = keadaan == Qt::Unchecked ? 0 : 1;
        if (animasi)
            _gerak->ke(tujuan);
        else
            _gerak->setel(tujuan);
    }
    update();
}

void KotakCentang::diklik()
{
    // A partly ticked box does not count as ticked, so a click on it asks for true.
    if (isEnabled() && _minta)
        _minta(!dicentang());
}

void KotakCentang::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    const GayaCentang &g = _gaya;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (g.lingkaranHover && (hover() || tekan())) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, tekan() ? 0.12 : 0.06));
        p.drawEllipse(QRectF(rect()));
    }
    const qreal v = _gerak ? _gerak->nilai() : (_keadaan == Qt::Unchecked ? 0 : 1);
    lukisCentang(p, QRectF(rect()), _keadaan, v, g, isEnabled(), hover());
}

} // namespace lotwise
