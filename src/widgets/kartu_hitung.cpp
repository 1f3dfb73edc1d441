/*
 * A count card measures and paints itself from the same fonts and edge constants, while label,
 * click and hover state come from its base tile. One number, `_t`, running from 0 to 1, drives the
 * tint, border and badge of the selected look. setKeadaan changes the data and moves `_t`, by
 * animation when the theme allows it; each animation step repaints.
 */
#include "widgets/kartu_hitung.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "ikon.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/kontrol.h"

namespace lotwise {

namespace {

constexpr qreal kRadius = 16;
constexpr qreal kTepiX = 16;
constexpr qreal kTepiY = 14;
constexpr qreal kLencana = 18;

QFont fontLabel()
{
    return Tema::aktif().fontPx(10.5, 700, 0.8);
}

QFont fontJumlah()
{
    return Tema::aktif().fontPx(26, 800);
}

QFont fontKeterangan()
{
    return Tema::aktif().fontPx(11.5, 500);
}

qreal tinggi(const QFont &f)
{
    return std::ceil(QFontMetricsF(f).height());
}

} // namespace

KartuHitung::KartuHitung(const QString &label, qint64 jumlah, WarnaTema warna, bool terpilih,
                         std::optional<QString> keterangan, std::function<void()> onTap, QWidget *parent)
    : UbinAngka(label, ribuan(jumlah), QString(), warna, false, keterangan, std::move(onTap), parent)
    , _jumlah(jumlah)
    , _warnaHitung(std::move(warna))
    , _terpilih(terpilih)
    , _keterangan(std::move(keterangan))
    , _t(terpilih ? 1 : 0)
{
    setAccessibleName(label);
    _anim.setDuration(180);
    _anim.setEasingCurve(kurvaShell());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        update();
    });
}

void KartuHitung::setKeadaan(qint64 jumlah, bool terpilih, std::optional<QString> keterangan)
{
    // Must be read before `_keterangan` is overwritten below.
    const bool tinggiBerubah = _keterangan.has_value() != keterangan.has_value();
    _jumlah = jumlah;
    _keterangan = keterangan;
    setNilai(ribuan(jumlah), std::move(keterangan));
    if (terpilih != _terpilih) {
        _terpilih = terpilih;
        _anim.stop();
        if (Tema::aktif().beranimasi()) {
            // Starts from the current value, not from 0 or 1: a card deselected at 0.4 runs from
            // 0.4 back to 0 without a jump.
            _anim.setStartValue(_t);
            _anim.setEndValue(terpilih ? 1.0 : 0.0);
            _anim.start();
        } else {
            _t = terpilih ? 1 : 0;
        }
    }
    // A caption that appears or goes changes the height, so the layout must ask again; a new count
    // alone does not.
    if (tinggiBerubah)
        updateGeometry();
    update();
}

QSize KartuHitung::sizeHint() const
{
    return {170, heightForWidth(170)};
}

// Must agree with paintEvent, or the text no longer fits. At width 170 the label gets 170 - 32 -
// 18 - 6 = 114 px, up to two lines, and its row is at least as high as the badge.
int KartuHitung::heightForWidth(int w) const
{
    const qreal lebarLabel = std::max<qreal>(1, w - 2 * kTepiX - kLencana - 6);
    qreal h = kTepiY + std::max(kLencana, tinggiTeksBungkus(label().toUpper(), fontLabel(), lebarLabel, 2)) + 6 +
              tinggi(fontJumlah());
    if (_keterangan)
        h += 2 + tinggiTeksBungkus(*_keterangan, fontKeterangan(), std::max<qreal>(1, w - 2 * kTepiX), 1);
    return int(std::ceil(h + kTepiY));
}

void KartuHitung::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    const QColor warna = _warnaHitung.warna(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    lukisKartu(p, r, t, kRadius, diAtas(warna, 0.06 * _t, t.permukaan), Bayangan::tanpa());
    if (bisaKlik() && (hover() || tekan())) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, tekan() ? 0.08 : 0.04));
        p.drawRoundedRect(r, kRadius, kRadius);
    }
    if (_t > 0) {
        p.setPen(QPen(alfa(warna, _t), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
    }

    // `r` is already inset by 1 px, hence the minus 1: the content starts 16 px and 14 px from the
    // widget's edges, as in heightForWidth.
    const QRectF isi = r.adjusted(kTepiX - 1, kTepiY - 1, -(kTepiX - 1), -(kTepiY - 1));
    const QString teksLabel = label().toUpper();
    // Room for the badge is kept on unselected cards too, so selecting one does not wrap the label
    // anew.
    const qreal lebarLabel = std::max<qreal>(1, isi.width() - kLencana - 6);
    const qreal hLabel = std::max(kLencana, tinggiTeksBungkus(teksLabel, fontLabel(), lebarLabel, 2));
    lukisTeksBungkus(p, QRectF(isi.left(), isi.top(), lebarLabel, hLabel), teksLabel, fontLabel(), t.teksSekunder, 2);
    if (_t > 0) {
        const QRectF lencana(isi.right() - kLencana, isi.top(), kLencana, kLencana);
        p.setOpacity(_t);
        p.setPen(Qt::NoPen);
        p.setBrush(warna);
        p.drawEllipse(lencana);
        lukisIkon(p, lencana, QStringLiteral("check"), t.diAtasAksen, 13);
        // Back to full opacity, or the count and caption would fade with the badge.
        p.setOpacity(1);
    }
    qreal y = isi.top() + hLabel + 6;
    const QFont fj = fontJumlah();
    const qreal hJumlah = tinggi(fj);
    p.setFont(fj);
    p.setPen(warna);
    lukisTeksAngkaTetap(p, QRectF(isi.left(), y, isi.width(), hJumlah), Qt::AlignLeft | Qt::AlignVCenter,
                        ribuan(_jumlah));
    y += hJumlah + 2;
    if (_keterangan)
        lukisTeksBungkus(p, QRectF(isi.left(), y, isi.width(), isi.bottom() - y + 2), *_keterangan, fontKeterangan(),
                         t.teksRedup, 1);
}

} // namespace lotwise
