/*
 * Draws a scrollable list of rows of differing heights straight onto the viewport and turns mouse
 * positions back into rows. setBaris takes the rows and runs _hitung, which adds up the heights
 * from _tinggi into _atas, the top of each row in content coordinates, and sets the scroll range.
 * _di goes from a viewport y to a row and kotak from a row to its viewport rectangle; painting,
 * hover and taps share them. _atas must stay in step with _baris, so a new list or a new size goes
 * through _hitung before anything is painted or hit.
 */
#include "screens/chat/baris_chat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"

namespace lotwise {

BarisChat BarisChat::bagian(const QString &label)
{
    BarisChat b;
    b.jenis = Jenis::Bagian;
    b.judul = label;
    return b;
}

BarisChat BarisChat::catatan(const QString &teks)
{
    BarisChat b;
    b.jenis = Jenis::Catatan;
    b.judul = teks;
    return b;
}

QString hurufAvatar(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t.isEmpty())
        return QStringLiteral("?");
    const int n = t.at(0).isHighSurrogate() && t.size() > 1 ? 2 : 1;
    return t.left(n).toUpper();
}

namespace {

constexpr int kTepi = 10;

// The avatar: a circle in the soft accent with the icon, or the initial in bold at 0.75 of the
// radius; the online dot of 11 with a 2 px border in the card colour at the lower right.
void lukisAvatarChat(QPainter &p, const QRectF &r, const BarisChat &b)
{
    const Tok &t = Tok::aktif();
    const qreal rad = r.width() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(t.aksenLembut);
    p.drawEllipse(r);
    if (!b.ikon.isEmpty()) {
        // The icon's box has the radius as its side, half the circle's width, centred in it.
        lukisIkonMaterial(p, QRectF(r.center().x() - rad / 2, r.center().y() - rad / 2, rad, rad), b.ikon, t.aksenTeks,
                          rad);
    } else {
        p.setPen(t.aksenTeks);
        p.setFont(Tema::aktif().fontPx(0.75 * rad, 700));
        p.drawText(r, Qt::AlignCenter, hurufAvatar(b.huruf));
    }
    if (b.online) {
        // The dot overhangs the circle by 1 px: for an avatar from 0 to 44 it spans 34 to 45.
        const QRectF d(r.right() - 11 + 1, r.bottom() - 11 + 1, 11, 11);
        p.setPen(QPen(t.permukaan, 2));
        p.setBrush(t.sukses);
        p.drawEllipse(d);
    }
}

} // namespace

DaftarBarisChat::DaftarBarisChat(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new BilahGulir(Qt::Vertical, this));
    viewport()->setAutoFillBackground(false);
    // Without tracking, moves arrive only while a button is held, and the hover would not follow
    // the pointer.
    viewport()->setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    verticalScrollBar()->setSingleStep(32);
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { viewport()->update(); });
}

// The hover is an index into the old list, so it is dropped until the next mouse move. The scroll
// value is kept, and setRange clamps it when the new list is shorter.
void DaftarBarisChat::setBaris(QList<BarisChat> baris)
{
    _baris = std::move(baris);
    _hover = -1;
    _hitung();
    viewport()->update();
}

int DaftarBarisChat::_tinggi(const BarisChat &b) const
{
    switch (b.jenis) {
    case BarisChat::Jenis::Bagian:
        return 34;
    case BarisChat::Jenis::Catatan: {
        // The same width and font as the note is painted with; if they differ, the text wraps to
        // another number of lines than the height allows for. A viewport of 300 gives 300 - 20 -
        // 16 = 264.
        const qreal w = std::max(60, viewport()->width() - 2 * kTepi - 16);
        return qCeil(tinggiTeksBungkus(b.judul, Tema::aktif().fontPx(13), w, 0)) + 24;
    }
    case BarisChat::Jenis::Isi:
        // The avatar's diameter and 20 of air: a radius of 22 gives a row of 64.
        return qRound(b.radius * 2) + 20;
    }
    return 0;
}

// Example: a label and then a row of radius 22 get the tops 4 and 38 and a total of 4 + 34 + 64 +
// 8 = 110; a viewport 100 high then scrolls from 0 to 10.
void DaftarBarisChat::_hitung()
{
    _atas.resize(_baris.size());
    int y = 4;
    for (int i = 0; i < _baris.size(); ++i) {
        _atas[i] = y;
        y += _tinggi(_baris[i]);
    }
    _total = y + 8;
    QScrollBar *sb = verticalScrollBar();
    sb->setPageStep(std::max(1, viewport()->height()));
    sb->setRange(0, std::max(0, _total - viewport()->height()));
}

int DaftarBarisChat::_di(int y) const
{
    const int yIsi = y + verticalScrollBar()->value();
    // Finds the first top below the point; the row before it is the candidate. With tops 4 and 38,
    // content y 37 gives row 0 and 38 gives row 1, while 3 (above the first row) and 102 (past the
    // last) give -1.
    const auto it = std::upper_bound(_atas.cbegin(), _atas.cend(), yIsi);
    const int i = static_cast<int>(it - _atas.cbegin()) - 1;
    if (i < 0 || i >= _baris.size() || yIsi >= _atas[i] + _tinggi(_baris[i]))
        return -1;
    return i;
}

QRect DaftarBarisChat::kotak(int i) const
{
    if (i < 0 || i >= _baris.size())
        return {};
    return QRect(0, _atas[i] - verticalScrollBar()->value(), viewport()->width(), _tinggi(_baris[i]));
}

void DaftarBarisChat::ketuk(int i)
{
    if (i < 0 || i >= _baris.size() || _baris[i].jenis != BarisChat::Jenis::Isi || !_pilih)
        return;
    // Both are copied first because the callback may call setBaris or setPilih, which would
    // replace the row or the function while it runs.
    const std::function<void(const QString &)> pilih = _pilih;
    const QString kunci = _baris[i].kunci;
    pilih(kunci);
}

void DaftarBarisChat::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const Tok &t = Tok::aktif();
    const int w = viewport()->width();
    // Starts at the row under the top of the dirty area. When no row is there, as in the 4 px
    // above the first one, it starts at row 0 and the checks below skip what is out of view.
    const int awal = std::max(0, _di(e->rect().top()) >= 0 ? _di(e->rect().top()) : 0);
    for (int i = awal; i < _baris.size(); ++i) {
        const QRect r = kotak(i);
        // The tops ascend, so no later row can be in the dirty area either.
        if (r.top() > e->rect().bottom())
            break;
        if (r.bottom() < e->rect().top())
            continue;
        const BarisChat &b = _baris[i];
        switch (b.jenis) {
        case BarisChat::Jenis::Bagian:
            p.setPen(t.teksRedup);
            p.setFont(Tema::aktif().fontPx(11, 700, 1.0));
            p.drawText(QRectF(kTepi + 8, r.top() + 12, w - 2 * kTepi, 18), Qt::AlignLeft | Qt::AlignVCenter, b.judul);
            break;
        case BarisChat::Jenis::Catatan:
            lukisTeksBungkus(p, QRectF(kTepi + 8, r.top() + 12, w - 2 * kTepi - 16, r.height() - 24), b.judul,
                             Tema::aktif().fontPx(13), t.teksSekunder, 0, Qt::AlignHCenter);
            break;
        case BarisChat::Jenis::Isi: {
            const QRectF bg(kTepi - 4, r.top() + 2, w - 2 * kTepi + 8, r.height() - 4);
            if (i == _hover) {
                p.setPen(Qt::NoPen);
                p.setBrush(t.isian);
                p.drawRoundedRect(bg, 14, 14);
            }
            const qreal d = b.radius * 2;
            const QRectF av(kTepi + 4, r.center().y() - b.radius, d, d);
            lukisAvatarChat(p, av, b);
            const qreal x = av.right() + 12;
            qreal kanan = w - kTepi - 6;
            const QFont fKanan = Tema::aktif().fontPx(11);
            // The 8 is the gap between the title, which is elided to the width left over, and the
            // text at the right.
            const qreal lebarKanan = b.kanan.isEmpty() ? 0 : QFontMetricsF(fKanan).horizontalAdvance(b.kanan) + 8;
            const bool adaSub = !b.sub.isEmpty();
            // Two lines of 20 meet at 1 px below the centre, title above and subtitle under it; a
            // title alone is centred.
            const qreal yJudul = adaSub ? r.center().y() - 19 : r.center().y() - 10;
            p.setFont(Tema::aktif().fontPx(14, b.tebal ? 700 : 500));
            p.setPen(t.teks);
            const QFontMetricsF fm(p.font());
            p.drawText(QRectF(x, yJudul, kanan - lebarKanan - x, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(b.judul, Qt::ElideRight, kanan - lebarKanan - x));
            if (!b.kanan.isEmpty()) {
                p.setFont(fKanan);
                p.setPen(b.lencana > 0 ? t.aksenTeks : t.teksRedup);
                p.drawText(QRectF(kanan - lebarKanan, yJudul, lebarKanan, 20), Qt::AlignRight | Qt::AlignVCenter,
                           b.kanan);
            }
            qreal lebarLencana = 0;
            const QString angka = b.lencana > 999 ? QStringLiteral("999+") : QString::number(b.lencana);
            if (b.lencana > 0) {
                const QFont fL = Tema::aktif().fontPx(11, 700);
                // At least as wide as it is high, so a single digit sits in a full circle.
                lebarLencana = std::max<qreal>(20, QFontMetricsF(fL).horizontalAdvance(angka) + 10);
                const QRectF rl(kanan - lebarLencana, r.center().y() + 1, lebarLencana, 20);
                p.setPen(Qt::NoPen);
                p.setBrush(t.aksen);
                p.drawRoundedRect(rl, 10, 10);
                p.setPen(t.diAtasAksen);
                p.setFont(fL);
                p.drawText(rl, Qt::AlignCenter, angka);
                // Added after the badge is painted: from here on the value is the space the
                // subtitle must leave free, gap included.
                lebarLencana += 8;
            }
            if (adaSub) {
                p.setFont(Tema::aktif().fontPx(12.5));
                p.setPen(b.tebal ? t.teks : t.teksSekunder);
                const qreal lebarSub = kanan - lebarLencana - x;
                p.drawText(QRectF(x, r.center().y() + 1, lebarSub, 20), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(p.font()).elidedText(b.sub, Qt::ElideRight, lebarSub));
            }
            break;
        }
        }
    }
}

// A new width can rewrap the notes and change their heights; a new height changes the page step
// and range.
void DaftarBarisChat::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    _hitung();
}

void DaftarBarisChat::scrollContentsBy(int, int)
{
    viewport()->update();
}

void DaftarBarisChat::mouseMoveEvent(QMouseEvent *e)
{
    int i = _di(e->position().toPoint().y());
    // Labels and notes do not react to a tap, so they get no highlight and no hand cursor.
    if (i >= 0 && _baris[i].jenis != BarisChat::Jenis::Isi)
        i = -1;
    viewport()->setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (i != _hover) {
        _hover = i;
        viewport()->update();
    }
}

// The row under the release point is the one tapped; ketuk ignores -1, labels and notes.
void DaftarBarisChat::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        ketuk(_di(e->position().toPoint().y()));
}

void DaftarBarisChat::leaveEvent(QEvent *e)
{
    QAbstractScrollArea::leaveEvent(e);
    if (_hover != -1) {
        _hover = -1;
        viewport()->update();
    }
}

} // namespace lotwise
