/*
 * Draws a two-part switch and reports taps on it without changing its own value. The owner hears
 * of a tap through the change action and answers with setNilai, which starts the slide. The
 * animated value runs from 0 (left) to 1 (right) and only places the raised part, while the text
 * style follows the value at once.
 */
#include "widgets/dua_pilihan.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme.h"

namespace lotwise {

namespace {
constexpr int kTinggi = 40;
constexpr qreal kTepi = 4; // between the track and the raised half
} // namespace

DuaPilihan::DuaPilihan(QString kiri, QString kanan, bool nilai, std::function<void(bool)> ubah, QWidget *parent)
    : QWidget(parent)
    , _kiri(std::move(kiri))
    , _kanan(std::move(kanan))
    , _nilai(nilai)
    , _ubah(std::move(ubah))
    , _gerak(this, motion::kDurasiSwitchMs, nilai ? 1 : 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(_ubah ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DuaPilihan::setNilai(bool nilai)
{
    // Setting the value already shown starts no slide. The change action is not called from here,
    // so an owner may call setNilai inside that action without a loop.
    if (_nilai == nilai)
        return;
    _nilai = nilai;
    _gerak.ke(nilai ? 1 : 0);
    update();
}

void DuaPilihan::setUbah(std::function<void(bool)> ubah)
{
    _ubah = std::move(ubah);
    setCursor(_ubah ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize DuaPilihan::sizeHint() const
{
    return {std::max(240, minimumSizeHint().width()), kTinggi};
}

QSize DuaPilihan::minimumSizeHint() const
{
    // Measured in the bold weight of a chosen half, so neither text outgrows its half when the
    // choice moves. Texts 50 and 70 wide give halves of 94 and a minimum width of 2 * 94 + 8 =
    // 196.
    const QFontMetricsF fm(Tema::aktif().fontPx(13.5, 700));
    const qreal separuh = std::max(fm.horizontalAdvance(_kiri), fm.horizontalAdvance(_kanan)) + 24;
    return {int(std::ceil(2 * separuh + 2 * kTepi)), kTinggi};
}

void DuaPilihan::mousePressEvent(QMouseEvent *e)
{
    // Accepting the press makes Qt send the release here too; with no action the press goes on to
    // the parent.
    e->setAccepted(static_cast<bool>(_ubah));
}

void DuaPilihan::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the control cancels the tap.
    if (!_ubah || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) {
        e->ignore();
        return;
    }
    e->accept();
    // The exact middle counts as right: at a width of 240, x = 120 reports true.
    const bool dipilih = e->position().x() >= width() / 2.0;
    // The action may replace or delete this control: keep a copy.
    const std::function<void(bool)> ubah = _ubah;
    ubah(dipilih);
}

void DuaPilihan::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF jalur = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(jalur, 12, 12);

    // At a width of 240 the track is 239 wide and each half (239 - 8) / 2 = 115.5, so the raised
    // part's left edge slides from 4.5 to 120.
    const qreal separuh = (jalur.width() - 2 * kTepi) / 2;
    const qreal x = jalur.left() + kTepi + separuh * _gerak.nilai();
    const QRectF angkat(x, jalur.top() + kTepi, separuh, jalur.height() - 2 * kTepi);
    const Bayangan b = Bayangan::segmenDua();
    p.setBrush(b.warna);
    p.drawRoundedRect(angkat.translated(b.geser), 9, 9);
    p.setBrush(t.permukaan);
    p.drawRoundedRect(angkat, 9, 9);

    const QRectF kiri(jalur.left() + kTepi, angkat.top(), separuh, angkat.height());
    const QRectF kanan = kiri.translated(separuh, 0);
    const auto tulis = [&](const QRectF &r, const QString &teks, bool pilih) {
        p.setFont(Tema::aktif().fontPx(13.5, pilih ? 700 : 500));
        p.setPen(pilih ? t.teks : t.teksSekunder);
        p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(teks, Qt::ElideRight, int(r.width() - 16)));
    };
    tulis(kiri, _kiri, !_nilai);
    tulis(kanan, _kanan, _nilai);
}

} // namespace lotwise
