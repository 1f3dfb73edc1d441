/*
 * Paints the rows straight from data and finds the row under the mouse by dividing by the fixed
 * row height. Two kinds of index run through the code: a row counts through the shown subset, a
 * position counts through the full list kept by setOrang. Hover, press and mark are rows, while
 * the callback receives a position. Showing another subset resets all three, so none of them
 * points past the new end.
 */
#include "widgets/daftar_orang.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "theme.h"

namespace lotwise {

namespace {
constexpr qreal kJariInisial = 18;
constexpr qreal kTepi = 12;
} // namespace

DaftarOrang::DaftarOrang(std::function<void(int)> pilih, QWidget *parent)
    : QWidget(parent)
    , _pilih(std::move(pilih))
{
    // Without tracking, move events come only while a button is held, and the hover would not
    // follow the mouse.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DaftarOrang::setOrang(QList<BarisOrang> orang)
{
    // Stored before setTampil runs, which checks positions against the size of this list.
    _orang = std::move(orang);
    QList<int> semua(_orang.size());
    for (int i = 0; i < int(semua.size()); ++i)
        semua[i] = i;
    setTampil(std::move(semua));
}

void DaftarOrang::setTampil(QList<int> posisi)
{
    // Dropping positions outside the list here lets paintEvent and pilihBaris index _orang
    // unchecked. Repeated positions stay and show the same person twice.
    posisi.removeIf([n = int(_orang.size())](int i) { return i < 0 || i >= n; });
    _tampil = std::move(posisi);
    _hover = -1;
    _tekan = -1;
    _tanda = _tampil.isEmpty() ? -1 : 0;
    setFixedHeight(int(_tampil.size()) * kTinggiBaris);
    updateGeometry();
    update();
}

void DaftarOrang::pilihBaris(int baris)
{
    if (baris < 0 || baris >= int(_tampil.size()) || !_pilih)
        return;
    _pilih(_tampil.at(baris));
}

void DaftarOrang::setTanda(int baris)
{
    // An empty list is handled apart because std::clamp needs its upper bound not below the lower
    // one. With 5 rows, 9 becomes 4 and -3 becomes 0.
    const int b = _tampil.isEmpty() ? -1 : std::clamp(baris, 0, int(_tampil.size()) - 1);
    if (b == _tanda)
        return;
    _tanda = b;
    update();
}

QSize DaftarOrang::sizeHint() const
{
    return {360, int(_tampil.size()) * kTinggiBaris};
}

int DaftarOrang::_barisDi(int y) const
{
    // Integer division rounds toward zero, so y = -10 would otherwise count as row 0.
    if (y < 0)
        return -1;
    const int b = y / kTinggiBaris;
    return b < int(_tampil.size()) ? b : -1;
}

void DaftarOrang::paintEvent(QPaintEvent *e)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont fNama = Tema::aktif().fontPx(14, 600);
    const QFont fSub = Tema::aktif().fontPx(12.5, 400);
    const QFont fHuruf = Tema::aktif().fontPx(0.66 * kJariInisial, 600);
    const QFontMetricsF mNama(fNama);
    const QFontMetricsF mSub(fSub);
    // Only the rows the paint asks for.
    const int awal = std::max(0, e->rect().top() / kTinggiBaris);
    // Both ends are inclusive: a paint of y 100 to 200 covers rows 1 to 3. An empty list gives -1
    // here and the loop does not run.
    const int akhir = std::min(int(_tampil.size()) - 1, e->rect().bottom() / kTinggiBaris);
    const qreal lebar = width();
    for (int b = awal; b <= akhir; ++b) {
        const BarisOrang &o = _orang.at(_tampil.at(b));
        const QRectF r(0, qreal(b) * kTinggiBaris, lebar, kTinggiBaris);
        if (b == _hover || b == _tanda) {
            // The stronger fill needs the pressed row to be hovered or marked too, so it goes when
            // the mouse is dragged off an unmarked row.
            QColor isi = b == _tekan ? t.isianKuat : t.isian;
            p.setPen(Qt::NoPen);
            p.setBrush(isi);
            p.drawRoundedRect(r.adjusted(0, 2, 0, -2), 12, 12);
        }
        const QRectF lingkar(kTepi, r.center().y() - kJariInisial, 2 * kJariInisial, 2 * kJariInisial);
        p.setPen(Qt::NoPen);
        p.setBrush(t.aksenLembut);
        p.drawEllipse(lingkar);
        if (!o.huruf.isEmpty()) {
            p.setFont(fHuruf);
            p.setPen(t.aksenTeks);
            p.drawText(lingkar, Qt::AlignCenter | Qt::TextSingleLine, o.huruf);
        }
        const qreal x = lingkar.right() + 12;
        const qreal w = std::max<qreal>(0, lebar - x - kTepi);
        const qreal tinggiDua = mNama.height() + 2 + mSub.height();
        const qreal y = r.center().y() - tinggiDua / 2;
        p.setFont(fNama);
        p.setPen(t.teks);
        p.drawText(QRectF(x, y, w, mNama.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   mNama.elidedText(o.nama, Qt::ElideRight, w));
        p.setFont(fSub);
        p.setPen(t.teksSekunder);
        p.drawText(QRectF(x, y + mNama.height() + 2, w, mSub.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mSub.elidedText(o.sub, Qt::ElideRight, w));
    }
}

void DaftarOrang::mouseMoveEvent(QMouseEvent *e)
{
    const int b = _barisDi(qRound(e->position().y()));
    if (b != _hover) {
        _hover = b;
        update();
    }
}

void DaftarOrang::leaveEvent(QEvent *)
{
    _hover = -1;
    _tekan = -1;
    update();
}

void DaftarOrang::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    _tekan = _barisDi(qRound(e->position().y()));
    e->accept();
    update();
}

void DaftarOrang::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    const int b = _barisDi(qRound(e->position().y()));
    // Pressing one row and releasing on another picks nothing. The callback runs last, when the
    // press state is already cleared.
    const bool klik = b >= 0 && b == _tekan;
    _tekan = -1;
    e->accept();
    update();
    if (klik)
        pilihBaris(b);
}

} // namespace lotwise
