#include "widgets/kotak_centang.h"

#include "ikon.h"

#include <QPainter>

namespace lotwise {

const GayaCentang &GayaCentang::termin()
{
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
    if (isEnabled() && _minta)
        _minta(!dicentang());
}

void KotakCentang::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    const GayaCentang &g = _gaya;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool mati = g.redupMati && !isEnabled();
    if (g.lingkaranHover && (hover() || tekan())) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, tekan() ? 0.12 : 0.06));
        p.drawEllipse(QRectF(rect()));
    }
    const qreal v = _gerak ? _gerak->nilai() : (_keadaan == Qt::Unchecked ? 0 : 1);
    const QRectF kotak = QRectF(rect()).adjusted(g.sisiKotak, g.sisiKotak, -g.sisiKotak, -g.sisiKotak);
    if (v > 0)
        p.setBrush(mati ? t.isianKuat : alfa(t.*g.isi, v));
    else
        p.setBrush(g.isiHover && hover() && !mati && isEnabled() ? t.isian : QColor(Qt::transparent));
    const QColor tepi = mati ? t.garis : t.teksRedup;
    p.setPen(v >= 1 ? QPen(Qt::NoPen) : QPen(campur(tepi, t.*g.isi, v), g.garis));
    p.drawRoundedRect(kotak, g.radius, g.radius);
    if (v <= 0)
        return;
    QColor warna = mati ? t.teksRedup : t.diAtasAksen;
    if (v < 1)
        warna.setAlphaF(float(v));
    const QString tanda = _keadaan == Qt::PartiallyChecked ? QStringLiteral("remove") : QStringLiteral("check");
    const QRectF r = QRectF(rect()).adjusted(g.sisiIkon, g.sisiIkon, -g.sisiIkon, -g.sisiIkon);
    if (g.ikonMaterial)
        lukisIkonMaterial(p, r, tanda, warna, g.ukuranIkon);
    else
        lukisIkon(p, r, tanda, warna, g.ukuranIkon);
}

} // namespace lotwise
