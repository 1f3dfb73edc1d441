/*
 * Lays out a chat conversation as rows with bubbles and paints them on one viewport, with text
 * selection, attachment cards and a resend line. setPesan merges a new message list into _baris,
 * _tandai sets the flags that depend on the row before, _hitungPosisi has _ukur measure the stale
 * rows and stacks them into _posisi, and _aturGulir sets the scroll range. These steps must run in
 * that order, since each uses the result of the one before. The rectangles kept in a row are
 * relative to the row's top; _yBaris gives the offset that painting and mouse handling add. Text
 * layouts are cached in _tata by message key and are dropped when text, font or width changes.
 */
#include "screens/chat/daftar_pesan.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "screens/chat/baris_chat.h"
#include "services/tindak_lanjut.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Rules of the rows

bool chat::adaTanggal(const PesanChat *sebelum, const PesanChat &ini)
{
    // A message without a time gets no date line; _ukur relies on this when it reads the date of a
    // row flagged for one.
    if (!ini.waktu)
        return false;
    // The first message, and one that follows a message without a time, also get the line.
    return !sebelum || !sebelum->waktu || sebelum->waktu->date() != ini.waktu->date();
}

// A run is a group of messages by one sender on one day that are drawn close together, with the
// sender's name only on the first.
bool chat::lanjutRun(const PesanChat *sebelum, const PesanChat &ini)
{
    if (!sebelum || !sebelum->waktu || !ini.waktu || sebelum->waktu->date() != ini.waktu->date())
        return false;
    if (sebelum->kry != ini.kry)
        return false;
    // Whole minutes between the two: the difference in microseconds over 60,000,000, truncated.
    const qint64 mikro = sebelum->waktu->msecsTo(*ini.waktu) * 1000;
    // The division drops the seconds, so a gap of 4 min 59 s still continues the run and one of 5
    // min 0 s starts a new one.
    return mikro / 60'000'000 <= 4;
}

QString chat::teksTanggal(const QDate &tanggal, const QDate &hariIni)
{
    if (tanggal == hariIni)
        return QStringLiteral("Hari ini");
    return tanggalPanjang(tanggal);
}

QString chat::ikonStatus(StatusPesan status)
{
    switch (status) {
    case StatusPesan::terkirim:
        return QStringLiteral("check_rounded");
    case StatusPesan::mengirim:
        return QStringLiteral("schedule");
    case StatusPesan::gagal:
        return QStringLiteral("error_outline");
    }
    return {};
}

namespace {

constexpr qreal kTepi = 12;
constexpr qreal kKolomAvatar = 34;
constexpr qreal kMaksGelembung = 300;
constexpr qreal kPadH = 12;
constexpr qreal kPadV = 8;
constexpr qreal kTinggiTanggal = 34;
constexpr qreal kTinggiPengirim = 18;
constexpr qreal kTinggiJam = 15;
constexpr qreal kTinggiUlang = 26;
// Height of the strip above the first row that loads older messages; setAdaLagi also shifts the
// scroll value by it.
constexpr qreal kTinggiMuat = 44;
constexpr qreal kBawah = 10;
constexpr qreal kRadius = 16;
constexpr qreal kRadiusEkor = 4;

QFont fontTeks()
{
    return Tema::aktif().fontPx(14);
}
QFont fontKecil(int bobot = 400)
{
    return Tema::aktif().fontPx(11, bobot);
}
QFont fontPengirim()
{
    return Tema::aktif().fontPx(12, 600);
}
QFont fontLampiranJudul()
{
    return Tema::aktif().fontPx(13, 700);
}
QFont fontLampiranSub()
{
    return Tema::aktif().fontPx(12);
}

// The text as laid out: line breaks become line separators (one unit each, so positions in the
// layout are positions in the text).
QString teksTata(const QString &teks)
{
    QString t = teks;
    t.replace(u'\n', QChar::LineSeparator);
    // Replaced by a space and not removed, so the length holds: "a\r\nb" stays 4 units, and a
    // selection offset taken from the layout fits the original text.
    t.replace(u'\r', u' ');
    return t;
}

// Breaks the text into lines of the given width and stacks them. A word longer than a line is
// broken inside. The two results are optional and rounded up, so a box of that size is not smaller
// than its text: a natural width of 41.2 gives 42.
void susun(QTextLayout &tata, qreal lebar, qreal *lebarAlami, qreal *tinggi)
{
    QTextOption opsi;
    opsi.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tata.setTextOption(opsi);
    tata.setCacheEnabled(true);
    tata.beginLayout();
    qreal y = 0;
    qreal w = 0;
    for (;;) {
        QTextLine l = tata.createLine();
        if (!l.isValid())
            break;
        // The width must be set before the height and natural width are read, because it decides
        // what goes into the line.
        l.setLineWidth(lebar);
        l.setPosition(QPointF(0, y));
        y += l.height();
        w = std::max(w, l.naturalTextWidth());
    }
    tata.endLayout();
    if (lebarAlami)
        *lebarAlami = std::ceil(w);
    if (tinggi)
        *tinggi = std::ceil(y);
}

// Must add up to the steps _lukisBaris takes: title 18, subtitle 16, hint 15 and the padding, so
// 65 with a subtitle and 49 without.
qreal tinggiKartu(const LampiranChat &l)
{
    return kPadV + 18 + (l.sub.isEmpty() ? 0 : 16) + 15 + kPadV;
}

// The bubble's outline: corners of 16, the bottom corner on the sender's side 4.
QPainterPath jalurGelembung(const QRectF &r, bool sendiri)
{
    const qreal kiriBawah = sendiri ? kRadius : kRadiusEkor;
    const qreal kananBawah = sendiri ? kRadiusEkor : kRadius;
    QPainterPath p;
    p.moveTo(r.left() + kRadius, r.top());
    p.lineTo(r.right() - kRadius, r.top());
    p.quadTo(r.topRight(), QPointF(r.right(), r.top() + kRadius));
    p.lineTo(r.right(), r.bottom() - kananBawah);
    p.quadTo(r.bottomRight(), QPointF(r.right() - kananBawah, r.bottom()));
    p.lineTo(r.left() + kiriBawah, r.bottom());
    p.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - kiriBawah));
    p.lineTo(r.left(), r.top() + kRadius);
    p.quadTo(r.topLeft(), QPointF(r.left() + kRadius, r.top()));
    p.closeSubpath();
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DaftarPesan

DaftarPesan::DaftarPesan(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("daftarPesan"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new BilahGulir(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    verticalScrollBar()->setSingleStep(40);
    // The fonts come from the theme, so a change of theme can alter the heights as well as the
    // colours.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        _ukurUlangSemua();
        viewport()->update();
    });
}

DaftarPesan::~DaftarPesan() = default;

QString DaftarPesan::_kunci(const PesanChat &m) const
{
    // The client key of a send stays the same from pending to stored; other messages go by id
    // (server ids and client keys never look alike: the keys start with "tmp-").
    return m.klien.isEmpty() ? m.id : m.klien;
}

void DaftarPesan::setRuang(bool grup, const QString &saya)
{
    if (grup == _grup && saya == _saya)
        return;
    _grup = grup;
    _saya = saya;
    _tandai(0);
    _hitungPosisi();
    viewport()->update();
}

void DaftarPesan::setAdaLagi(bool adaLagi, bool memuat)
{
    if (adaLagi == _adaLagi && memuat == _memuat)
        return;
    // Read before _hitungPosisi changes the range, after which the old place can no longer be
    // told.
    const bool bawah = diBawah();
    const int v = verticalScrollBar()->value();
    const bool tinggiBerubah = adaLagi != _adaLagi;
    _adaLagi = adaLagi;
    _memuat = memuat;
    // Only adaLagi adds or removes the strip; memuat just changes its look. Outside the bottom the
    // value moves by the same 44 px, so the messages stay still on the screen: 100 becomes 144
    // when the strip appears.
    if (tinggiBerubah) {
        _hitungPosisi();
        if (bawah)
            keBawah();
        else
            verticalScrollBar()->setValue(v + qRound(adaLagi ? kTinggiMuat : -kTinggiMuat));
    }
    viewport()->update();
}

void DaftarPesan::setPesan(const QList<PesanChat> &pesan)
{
    if (pesan.isSharedWith(_sumber) && pesan.size() == _sumber.size())
        return; // the store did not touch the room
    const bool kosong = _baris.isEmpty();
    // The first fill of an empty list counts as being at the bottom, so a conversation opens at
    // its newest message.
    const bool bawah = kosong || diBawah();
    // The row at the top of the view and how far it is scrolled into, to keep the place.
    QString jangkar;
    qreal geserJangkar = 0;
    if (!bawah && !_baris.isEmpty()) {
        const qreal yIsi = verticalScrollBar()->value() - _atasIsi();
        const int i = std::clamp(_barisDi(yIsi), 0, static_cast<int>(_baris.size()) - 1);
        jangkar = _kunci(_baris[i].m);
        // Measured from the row's bottom: the row itself may lose its date line or sender line
        // when older messages come in above it.
        geserJangkar = yIsi - (_posisi[i] + _baris[i].tinggi);
    }
    // Remembered by key, because the row's index shifts when messages come in or go.
    const QString kunciPilih =
        _pilihBaris >= 0 && _pilihBaris < _baris.size() ? _kunci(_baris[_pilihBaris].m) : QString();

    // This copy keeps a reference to the shared data, so a later write to the caller's list
    // detaches it, and the isSharedWith test above can tell a changed list from an untouched one.
    _sumber = pesan;
    // Tells the walk below whether an old row is gone or merely comes later in the new list.
    QSet<QString> kunciBaru;
    kunciBaru.reserve(pesan.size());
    for (const PesanChat &m : pesan)
        kunciBaru.insert(_kunci(m));

    // Both lists walked together: rows kept in place keep their measures unless their message
    // changed; rows gone are dropped; new ones are measured.
    QList<Baris> hasil;
    hasil.reserve(pesan.size());
    qsizetype i = 0;
    qsizetype j = 0;
    // Example: old A B C and new X A C D. X is inserted because A still comes later, A is kept, B
    // is dropped as its key is not in the new list, C is kept and D is appended. A message that
    // changed its place is taken as a new row and measured again.
    while (j < pesan.size()) {
        const PesanChat &m = pesan[j];
        if (i < _baris.size()) {
            const QString kLama = _kunci(_baris[i].m);
            if (kLama == _kunci(m)) {
                Baris b = std::move(_baris[i]);
                if (!(b.m == m)) {
                    b.m = m;
                    b.terukur = false;
                    // The key stays the same when the content changes, so the cached layout would
                    // otherwise go on showing the old text.
                    _tata.remove(kLama);
                }
                hasil.append(std::move(b));
                ++i;
                ++j;
                continue;
            }
            if (!kunciBaru.contains(kLama)) {
                _tata.remove(kLama);
                ++i;
                continue;
            }
        }
        Baris b;
        b.m = m;
        hasil.append(std::move(b));
        ++j;
    }
    _baris = std::move(hasil);
    _pilihBaris = -1;
    if (!kunciPilih.isEmpty())
        for (int k = 0; k < _baris.size(); ++k)
            if (_kunci(_baris[k].m) == kunciPilih) {
                _pilihBaris = k;
                break;
            }
    // The selected message is gone, so a drag in progress has nothing left to extend.
    if (_pilihBaris < 0)
        _menyeret = false;
    // Bounds the cache; _tataTeks builds the layouts again as their rows are painted.
    if (_tata.size() > 400)
        _tata.clear();
    _tandai(0);
    _hitungPosisi();

    if (bawah) {
        keBawah();
    } else if (!jangkar.isEmpty()) {
        for (int k = 0; k < _baris.size(); ++k)
            if (_kunci(_baris[k].m) == jangkar) {
                // Puts the anchor row's bottom back at its old distance from the top of the view.
                // If the bottom was at 560 with the view's top at 520, the shift is -40; with the
                // bottom now at 826 the value becomes 786.
                verticalScrollBar()->setValue(qRound(_posisi[k] + _baris[k].tinggi + geserJangkar + _atasIsi()));
                break;
            }
    }
    viewport()->update();
}

// Compares each row with the one before it. Measures are thrown away only where a flag changed, so
// an older message put on top costs a new measure of the old first row at most, not of the whole
// list.
void DaftarPesan::_tandai(int dari)
{
    for (int i = std::max(0, dari); i < _baris.size(); ++i) {
        Baris &b = _baris[i];
        const PesanChat *sebelum = i > 0 ? &_baris[i - 1].m : nullptr;
        // With an empty _saya no row counts as the user's own.
        const bool sendiri = !_saya.isEmpty() && b.m.kry == _saya;
        const bool tanggal = chat::adaTanggal(sebelum, b.m);
        const bool lanjut = chat::lanjutRun(sebelum, b.m);
        // In a group, the first message of a run by someone else carries the name and the avatar.
        const bool pengirim = _grup && !sendiri && !lanjut;
        if (sendiri != b.sendiri || tanggal != b.tanggal || lanjut != b.lanjut || pengirim != b.pengirim) {
            b.sendiri = sendiri;
            b.tanggal = tanggal;
            b.lanjut = lanjut;
            b.pengirim = pengirim;
            b.terukur = false;
        }
    }
}

// For changes of font, which the width check in _hitungPosisi would not notice.
void DaftarPesan::_ukurUlangSemua()
{
    for (Baris &b : _baris)
        b.terukur = false;
    _tata.clear();
    _hitungPosisi();
}

// Computes the row's height and the rectangles of its parts, from top to bottom, for the current
// viewport width. It needs the flags from _tandai.
void DaftarPesan::_ukur(Baris &b)
{
    ++_jumlahUkur;
    const qreal lebar = viewport()->width();
    b.lebarUkur = lebar;
    b.terukur = true;
    const qreal kolom = _grup && !b.sendiri ? kKolomAvatar : 0;
    // In a group, another person's message in a view of 320 may be 320 - 24 - 34 - 40 = 222 wide;
    // in a view of 400 the sum is 302 and the cap of 300 applies. The floor of 120 holds even in a
    // very narrow view.
    const qreal maksG = std::max<qreal>(120, std::min(kMaksGelembung, lebar - 2 * kTepi - kolom - 40));
    const qreal maksDalam = maksG - 2 * kPadH;

    qreal lebarTeks = 0;
    qreal tinggiTeks = 0;
    if (!b.m.teks.isEmpty()) {
        // A throwaway layout, used only for its size. The bubble then shrinks to the widest line,
        // and _tataTeks lays the text out again at that width with the same line breaks.
        QTextLayout tata(teksTata(b.m.teks), fontTeks());
        susun(tata, maksDalam, &lebarTeks, &tinggiTeks);
    }
    b.tinggiTeks = tinggiTeks;
    const QString jam = b.m.waktu ? lotwise::jam(*b.m.waktu) : QString();
    // An own message keeps 18 beside the time for the status icon: 14 for the icon and a gap of 4.
    const qreal lebarJam = QFontMetricsF(fontKecil()).horizontalAdvance(jam) + (b.sendiri ? 18 : 0);
    qreal dalam = std::max(lebarTeks, lebarJam);
    // A card takes the full inner width however short the text is, since its own lines are elided
    // to fit.
    if (b.m.lampiran)
        dalam = maksDalam;
    dalam = std::min(std::max<qreal>(dalam, 24), maksDalam);
    const qreal lebarG = dalam + 2 * kPadH;
    const qreal x = b.sendiri ? lebar - kTepi - lebarG : kTepi + kolom;

    // The gap above the bubble is 2 within a run and 8 before a new one.
    qreal y = b.lanjut ? 2 : 8;
    b.teksTanggal.clear();
    if (b.tanggal) {
        b.teksTanggal = chat::teksTanggal(b.m.waktu->date());
        y += kTinggiTanggal;
    }
    b.teksPengirim.clear();
    if (b.pengirim) {
        b.teksPengirim = judulNama(b.m.oleh);
        if (!b.m.jabatan.trimmed().isEmpty())
            b.teksPengirim += QStringLiteral(" · ") + labelJabatan(b.m.jabatan);
        y += kTinggiPengirim;
    }
    // Example: an own message starting a run, with no date line and a text 17 high, has its bubble
    // at 8. The text starts at 16, the time at 35, and the bubble ends at 56, which is the row's
    // height; a failed send adds 26 for the resend line.
    const qreal atasG = y;
    qreal iy = atasG + kPadV;
    // A null rectangle means the row has no such part. The mouse code tests for it, so a row
    // measured again must reset it first.
    b.lampiran = QRectF();
    if (b.m.lampiran) {
        const qreal h = tinggiKartu(*b.m.lampiran);
        b.lampiran = QRectF(x + kPadH - 4, iy - 2, dalam + 8, h);
        iy += h + 2;
    }
    b.teks = QRectF();
    if (!b.m.teks.isEmpty()) {
        b.teks = QRectF(x + kPadH, iy, dalam, tinggiTeks);
        iy += tinggiTeks + 2;
    }
    b.jam = QRectF(x + kPadH, iy, dalam, kTinggiJam);
    iy += kTinggiJam + kPadV - 2;
    b.gelembung = QRectF(x, atasG, lebarG, iy - atasG);
    y = iy;
    b.ulang = QRectF();
    if (b.m.status == StatusPesan::gagal) {
        // Same text and font as in _lukisBaris; the 30 covers the icon and its margins (26) and 4
        // at the end.
        const qreal w = QFontMetricsF(Tema::aktif().fontPx(12, 600))
                            .horizontalAdvance(QStringLiteral("Gagal terkirim · kirim ulang")) +
                        30;
        b.ulang = QRectF(b.sendiri ? lebar - kTepi - w : x, y + 2, w, kTinggiUlang - 4);
        y += kTinggiUlang;
    }
    b.tinggi = y;
}

// Measures only the rows that are stale or were measured at another width, then sums the heights.
// A new message thus costs little, while a new width measures the whole list. _posisi ends up with
// one entry per row, as _barisDi and _yBaris expect.
void DaftarPesan::_hitungPosisi()
{
    const qreal lebar = viewport()->width();
    _posisi.resize(_baris.size());
    qreal y = _adaLagi ? kTinggiMuat : 0;
    for (int i = 0; i < _baris.size(); ++i) {
        Baris &b = _baris[i];
        if (!b.terukur || b.lebarUkur != lebar)
            _ukur(b);
        _posisi[i] = y;
        y += b.tinggi;
    }
    _tinggiTotal = y + kBawah;
    _aturGulir();
}

void DaftarPesan::_aturGulir()
{
    const int h = viewport()->height();
    QScrollBar *sb = verticalScrollBar();
    sb->setPageStep(std::max(1, h));
    // The height is rounded up so that the last fraction of a pixel can be reached.
    sb->setRange(0, std::max(0, qCeil(_tinggiTotal) - h));
}

qreal DaftarPesan::_atasIsi() const
{
    // A list shorter than the view sits at its bottom, the newest message last.
    return std::max<qreal>(0, viewport()->height() - _tinggiTotal);
}

// Gives the nearest row, not a strict hit: with tops 0, 56 and 100, y 99 gives row 1, while -5
// gives row 0 and 5000 gives row 2. Only an empty list gives -1, so callers must still test the
// rectangle they care about.
int DaftarPesan::_barisDi(qreal yIsi) const
{
    if (_posisi.isEmpty())
        return -1;
    const auto it = std::upper_bound(_posisi.cbegin(), _posisi.cend(), yIsi);
    return std::max(0, static_cast<int>(it - _posisi.cbegin()) - 1);
}

qreal DaftarPesan::_yBaris(int i) const
{
    return _posisi[i] - verticalScrollBar()->value() + _atasIsi();
}

void DaftarPesan::keBawah()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The 4 px of slack count a view that is nearly at the end as being there. A list that does not
// scroll is at the bottom too, as its value and maximum are both 0.
bool DaftarPesan::diBawah() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum() - 4;
}

// In viewport coordinates, like the two below; i must be a valid row, as it is not checked.
QRectF DaftarPesan::kotakGelembung(int i) const
{
    return _baris[i].gelembung.translated(0, _yBaris(i));
}

QRectF DaftarPesan::kotakLampiran(int i) const
{
    return _baris[i].lampiran.isNull() ? QRectF() : _baris[i].lampiran.translated(0, _yBaris(i));
}

QRectF DaftarPesan::kotakUlang(int i) const
{
    return _baris[i].ulang.isNull() ? QRectF() : _baris[i].ulang.translated(0, _yBaris(i));
}

QRectF DaftarPesan::kotakMuat() const
{
    if (!_adaLagi)
        return {};
    const qreal y = -verticalScrollBar()->value() + _atasIsi();
    const qreal w =
        QFontMetricsF(Tema::aktif().fontPx(13, 600)).horizontalAdvance(QStringLiteral("Muat pesan sebelumnya")) + 28;
    return QRectF((viewport()->width() - w) / 2, y + 8, w, kTinggiMuat - 14);
}

// Returns the row's cached layout, building it when it is missing or its width no longer fits, and
// null for a message without text. The cache owns the layout, so the pointer must not be kept past
// a change of rows, size or font.
QTextLayout *DaftarPesan::_tataTeks(int i)
{
    Baris &b = _baris[i];
    if (b.m.teks.isEmpty())
        return nullptr;
    const QString k = _kunci(b.m);
    auto it = _tata.find(k);
    if (it == _tata.end() || !*it || (*it)->lineCount() == 0 ||
        std::abs((*it)->lineAt(0).width() - b.teks.width()) > 0.5) {
        auto tata = std::make_shared<QTextLayout>(teksTata(b.m.teks), fontTeks());
        susun(*tata, b.teks.width(), nullptr, nullptr);
        it = _tata.insert(k, tata);
    }
    return it->get();
}

// Turns a viewport point into an offset in the message's text. A point above the text falls on the
// first line and one below it on the last, so a drag that leaves the bubble still moves the
// selection.
int DaftarPesan::_posisiTeks(int i, QPointF titik)
{
    QTextLayout *tata = _tataTeks(i);
    if (!tata)
        return 0;
    const QRectF r = _baris[i].teks.translated(0, _yBaris(i));
    const QPointF lokal = titik - r.topLeft();
    for (int n = 0; n < tata->lineCount(); ++n) {
        const QTextLine l = tata->lineAt(n);
        if (lokal.y() < l.y() + l.height() || n == tata->lineCount() - 1)
            return l.xToCursor(lokal.x());
    }
    return 0;
}

void DaftarPesan::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const Tok &t = Tok::aktif();
    const QRectF area = e->rect();

    if (_adaLagi) {
        const QRectF r = kotakMuat();
        if (r.intersects(area)) {
            const bool aktif = !_memuat;
            if (aktif && _hoverBagian == u"muat") {
                p.setPen(Qt::NoPen);
                p.setBrush(alfa(t.aksenTeks, 0.08));
                p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
            }
            p.setFont(Tema::aktif().fontPx(13, 600));
            p.setPen(aktif ? t.aksenTeks : t.teksRedup);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("Muat pesan sebelumnya"));
        }
    }
    if (_baris.isEmpty())
        return;
    // The top of the dirty area in content coordinates, from which the first row to paint is
    // found; the loop ends at the first row below the area.
    const qreal atas = verticalScrollBar()->value() - _atasIsi() + area.top();
    int i = _barisDi(atas);
    for (; i >= 0 && i < _baris.size(); ++i) {
        const qreal y = _yBaris(i);
        if (y > area.bottom())
            break;
        _lukisBaris(p, i, y);
    }
}

void DaftarPesan::_lukisBaris(QPainter &p, int i, qreal y)
{
    const Tok &t = Tok::aktif();
    const Baris &b = _baris[i];
    const qreal lebar = viewport()->width();

    if (b.tanggal) {
        const qreal yT = y + (b.lanjut ? 2 : 8);
        p.setFont(fontKecil(600));
        const qreal w = QFontMetricsF(p.font()).horizontalAdvance(b.teksTanggal) + 20;
        const QRectF r((lebar - w) / 2, yT + 6, w, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(t.isian);
        p.drawRoundedRect(r, 11, 11);
        p.setPen(t.teksSekunder);
        p.drawText(r, Qt::AlignCenter, b.teksTanggal);
    }
    const QRectF g = b.gelembung.translated(0, y);
    if (b.pengirim) {
        p.setFont(fontPengirim());
        p.setPen(t.teksSekunder);
        // The line is painted in the space _ukur left above the bubble; it may run wider than a
        // short bubble, up to the view's margin.
        const QRectF r(g.left() + 4, g.top() - kTinggiPengirim, std::max<qreal>(g.width(), 220), kTinggiPengirim - 2);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(b.teksPengirim, Qt::ElideRight, lebar - r.left() - kTepi));
        // Painted only with the sender line, so the later bubbles of a run leave the avatar column
        // blank.
        lukisAvatar(p, QRectF(kTepi, g.top(), 28, 28), hurufAvatar(b.m.oleh));
    }

    const bool gagal = b.m.status == StatusPesan::gagal;
    // A failed send outweighs the sender: it gets the pale danger fill and the normal ink, as the
    // ink meant for the accent fill would not suit it.
    const QColor latar = gagal ? alfa(t.bahaya, 0.12) : (b.sendiri ? t.aksen : t.permukaan);
    const QColor tinta = gagal ? t.teks : (b.sendiri ? t.diAtasAksen : t.teks);
    const QColor tintaLembut = gagal ? t.teksSekunder : (b.sendiri ? alfa(t.diAtasAksen, 0.75) : t.teksRedup);
    p.setPen(b.sendiri || gagal ? Qt::NoPen : QPen(t.garis, 1));
    p.setBrush(latar);
    // The inset of half a pixel puts the 1 px border on pixel centres, which keeps it sharp and
    // inside the rectangle.
    p.drawPath(jalurGelembung(g.adjusted(0.5, 0.5, -0.5, -0.5), b.sendiri));

    if (b.m.lampiran) {
        const LampiranChat &l = *b.m.lampiran;
        const QRectF r = b.lampiran.translated(0, y);
        const bool hover = _hover == i && _hoverBagian == u"lampiran";
        p.setPen(Qt::NoPen);
        p.setBrush(b.sendiri && !gagal ? alfa(t.diAtasAksen, hover ? 0.24 : 0.16) : (hover ? t.isianKuat : t.isian));
        p.drawRoundedRect(r, 10, 10);
        lukisIkonMaterial(p, QRectF(r.left() + 8, r.top() + kPadV, 20, 20), QStringLiteral("receipt_long"), tinta, 18);
        const qreal x = r.left() + 34;
        const qreal w = r.right() - 8 - x;
        qreal ly = r.top() + kPadV;
        p.setPen(tinta);
        p.setFont(fontLampiranJudul());
        p.drawText(QRectF(x, ly, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(l.judul, Qt::ElideRight, w));
        ly += 18;
        if (!l.sub.isEmpty()) {
            p.setFont(fontLampiranSub());
            p.drawText(QRectF(x, ly, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font()).elidedText(l.sub, Qt::ElideRight, w));
            ly += 16;
        }
        p.setPen(tintaLembut);
        p.setFont(fontKecil());
        p.drawText(QRectF(x, ly, w, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Klik untuk membuka"));
    }
    if (!b.m.teks.isEmpty()) {
        if (QTextLayout *tata = _tataTeks(i)) {
            QList<QTextLayout::FormatRange> pilih;
            // The selection lives in a single row; equal ends mean that nothing is selected.
            if (i == _pilihBaris && _jangkar != _kursor) {
                QTextLayout::FormatRange f;
                // A drag backwards leaves the cursor before the anchor: anchor 9 and cursor 4 give
                // a start of 4 and a length of 5.
                f.start = std::min(_jangkar, _kursor);
                f.length = std::abs(_kursor - _jangkar);
                f.format.setBackground(b.sendiri ? alfa(t.diAtasAksen, 0.35) : alfa(t.aksen, 0.28));
                f.format.setForeground(tinta);
                pilih.append(f);
            }
            p.setPen(tinta);
            tata->draw(&p, b.teks.translated(0, y).topLeft(), pilih);
        }
    }
    const QRectF rj = b.jam.translated(0, y);
    p.setFont(fontKecil());
    p.setPen(tintaLembut);
    const QString jam = b.m.waktu ? lotwise::jam(*b.m.waktu) : QString();
    if (b.sendiri) {
        const QRectF rIkon(rj.right() - 14, rj.top(), 14, 14);
        p.drawText(rj.adjusted(0, 0, -18, 0), Qt::AlignRight | Qt::AlignVCenter, jam);
        lukisIkonMaterial(p, rIkon, chat::ikonStatus(b.m.status),
                          b.m.status == StatusPesan::gagal ? t.bahaya : tintaLembut, 14);
    } else {
        p.drawText(rj, Qt::AlignRight | Qt::AlignVCenter, jam);
    }
    if (!b.ulang.isNull()) {
        const QRectF r = b.ulang.translated(0, y);
        if (_hover == i && _hoverBagian == u"ulang") {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(t.bahaya, 0.08));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        lukisIkonMaterial(p, QRectF(r.left() + 6, r.center().y() - 8, 16, 16), QStringLiteral("refresh"), t.bahaya, 16);
        p.setPen(t.bahaya);
        p.setFont(Tema::aktif().fontPx(12, 600));
        p.drawText(r.adjusted(26, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Gagal terkirim · kirim ulang"));
    }
}

void DaftarPesan::resizeEvent(QResizeEvent *e)
{
    // Asked before the new size changes the range, so a view at the newest message stays there.
    const bool bawah = diBawah();
    QAbstractScrollArea::resizeEvent(e);
    _tata.clear();
    _hitungPosisi();
    if (bawah)
        keBawah();
}

void DaftarPesan::scrollContentsBy(int, int)
{
    viewport()->update();
}

void DaftarPesan::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        _ukurUlangSemua();
}

// Tries the strip, then the card, the resend line and the text. The first three return early and
// leave the selection as it is.
void DaftarPesan::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    const QPointF pos = e->position();
    if (_adaLagi && kotakMuat().contains(pos)) {
        if (!_memuat && _muatLagi) {
            // The function is copied before the call, here and below, since it may set another one
            // or bring in new messages while it runs; for the same reason the attachment and the
            // message are passed as copies.
            const std::function<void()> muat = _muatLagi;
            muat();
        }
        return;
    }
    const qreal yIsi = pos.y() + verticalScrollBar()->value() - _atasIsi();
    const int i = _barisDi(yIsi);
    if (i < 0 || i >= _baris.size()) {
        _pilihBaris = -1;
        viewport()->update();
        return;
    }
    if (!_baris[i].lampiran.isNull() && kotakLampiran(i).contains(pos)) {
        if (_bukaLampiran) {
            const std::function<void(const LampiranChat &)> buka = _bukaLampiran;
            const LampiranChat l = *_baris[i].m.lampiran;
            buka(l);
        }
        return;
    }
    if (!_baris[i].ulang.isNull() && kotakUlang(i).contains(pos)) {
        if (_ulang) {
            const std::function<void(const PesanChat &)> ulang = _ulang;
            const PesanChat m = _baris[i].m;
            ulang(m);
        }
        return;
    }
    // The margin of 4 px lets a drag begin just beside the first or last letter.
    if (!_baris[i].teks.isNull() && _baris[i].teks.translated(0, _yBaris(i)).adjusted(-4, -4, 4, 4).contains(pos)) {
        _pilihBaris = i;
        // Both ends start at the same offset, so a plain click selects nothing until the pointer
        // moves.
        _jangkar = _kursor = _posisiTeks(i, pos);
        _menyeret = true;
        setFocus(Qt::MouseFocusReason);
    } else {
        _pilihBaris = -1;
    }
    viewport()->update();
}

void DaftarPesan::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    // While dragging, the selection stays in the row where it began and the hover is left alone
    // until the button is released.
    if (_menyeret && _pilihBaris >= 0 && _pilihBaris < _baris.size()) {
        _kursor = _posisiTeks(_pilihBaris, pos);
        viewport()->update();
        return;
    }
    int hover = -1;
    QString bagian;
    if (_adaLagi && kotakMuat().contains(pos)) {
        bagian = QStringLiteral("muat");
    } else {
        const int i = _barisDi(pos.y() + verticalScrollBar()->value() - _atasIsi());
        if (i >= 0 && i < _baris.size()) {
            if (kotakLampiran(i).contains(pos))
                bagian = QStringLiteral("lampiran");
            else if (kotakUlang(i).contains(pos))
                bagian = QStringLiteral("ulang");
            else if (!_baris[i].teks.isNull() && _baris[i].teks.translated(0, _yBaris(i)).contains(pos))
                bagian = QStringLiteral("teks");
            // The row is noted even when no part of it is hit; the highlights need both the row
            // and the part to match.
            hover = i;
        }
    }
    if (bagian == u"teks")
        viewport()->setCursor(Qt::IBeamCursor);
    else if (!bagian.isEmpty() && !(bagian == u"muat" && _memuat))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    if (hover != _hover || bagian != _hoverBagian) {
        _hover = hover;
        _hoverBagian = bagian;
        viewport()->update();
    }
}

void DaftarPesan::mouseReleaseEvent(QMouseEvent *e)
{
    // Only the drag ends here; the selection stays for copying.
    _menyeret = false;
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void DaftarPesan::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    const int i = _barisDi(pos.y() + verticalScrollBar()->value() - _atasIsi());
    if (i >= 0 && i < _baris.size() && !_baris[i].teks.isNull() &&
        _baris[i].teks.translated(0, _yBaris(i)).contains(pos)) {
        // A double click takes the word under the pointer.
        QTextLayout *tata = _tataTeks(i);
        const int posisi = _posisiTeks(i, pos);
        if (tata) {
            _pilihBaris = i;
            // The + 1 keeps a click on a word's first letter in that word: in "halo dunia", offset
            // 5 searches back from 6 and finds 5, where a search from 5 would find 0.
            _jangkar = tata->previousCursorPosition(posisi + 1, QTextLayout::SkipWords);
            _kursor = tata->nextCursorPosition(_jangkar, QTextLayout::SkipWords);
            const QString teks = _baris[i].m.teks;
            // The next word's start lies past the space, so a click on "halo" gives 0 to 5; this
            // trims the end back to 4.
            while (_kursor > _jangkar && _kursor <= teks.size() && teks.at(_kursor - 1).isSpace())
                --_kursor;
            viewport()->update();
            return;
        }
    }
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}

void DaftarPesan::leaveEvent(QEvent *e)
{
    QAbstractScrollArea::leaveEvent(e);
    if (_hover != -1 || !_hoverBagian.isEmpty()) {
        _hover = -1;
        _hoverBagian.clear();
        viewport()->update();
    }
}

// The offsets are clamped because setPesan keeps them for a row whose text may have become
// shorter. The text comes from the message and not from the layout, so line breaks are copied as
// they were sent.
QString DaftarPesan::teksTerpilih() const
{
    if (_pilihBaris < 0 || _pilihBaris >= _baris.size() || _jangkar == _kursor)
        return {};
    const QString &teks = _baris[_pilihBaris].m.teks;
    const int a = std::clamp(std::min(_jangkar, _kursor), 0, static_cast<int>(teks.size()));
    const int z = std::clamp(std::max(_jangkar, _kursor), 0, static_cast<int>(teks.size()));
    return teks.mid(a, z - a);
}

// A message without text gets equal ends, which counts as no selection.
void DaftarPesan::pilihSemua(int i)
{
    if (i < 0 || i >= _baris.size())
        return;
    _pilihBaris = i;
    _jangkar = 0;
    _kursor = static_cast<int>(_baris[i].m.teks.size());
    viewport()->update();
}

void DaftarPesan::_salin() const
{
    const QString t = teksTerpilih();
    // Without a selection the clipboard keeps what it holds.
    if (!t.isEmpty())
        QApplication::clipboard()->setText(t);
}

void DaftarPesan::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy)) {
        _salin();
        e->accept();
        return;
    }
    // Selects the text of the message that already has the selection, not the whole conversation;
    // with none the key goes to the base class.
    if (e->matches(QKeySequence::SelectAll) && _pilihBaris >= 0) {
        pilihSemua(_pilihBaris);
        e->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void DaftarPesan::contextMenuEvent(QContextMenuEvent *e)
{
    const QPointF pos = e->pos();
    const int i = _barisDi(pos.y() + verticalScrollBar()->value() - _atasIsi());
    if (i < 0 || i >= _baris.size() || _baris[i].m.teks.isEmpty() || !kotakGelembung(i).contains(pos))
        return;
    // A selection already made in this bubble is kept, so a part of the text can be copied;
    // otherwise the whole message is taken.
    if (_pilihBaris != i || _jangkar == _kursor)
        pilihSemua(i);
    QMenu menu(this);
    QPointer<DaftarPesan> hidup(this);
    menu.addAction(QStringLiteral("Salin"), this, [hidup] {
        if (hidup)
            hidup->_salin();
    });
    menu.exec(e->globalPos());
}

} // namespace lotwise
