/*
 * Builds a sortable, paged table out of row widgets and paints a small percent bar. The table
 * works on row indices and never on the caller's data: urutan orders them, _bangun keeps the first
 * _tampil of them in _indeksTampil, and a tap hands the original index to _onTap. A change of the
 * sort, of the page size or between narrow and wide stores the new state first and then runs
 * _bangun, which drops the old widgets and makes new ones. The bar clamps its percent once in the
 * constructor and paints from that value.
 */
#include "screens/kontrak/kontrak_tabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "models/kontrak_daftar.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tampil_lebih.h"

namespace lotwise::kontrak {

namespace {

// Rows after the first fourteen appear at once.
constexpr int kBarisAnimasi = 14;

} // namespace

// ---------------------------------------------------------------------------------------------
// Tabel

Tabel::Tabel(QList<KolomDaftar> kolom, QList<KunciUrut> kunci, int jumlah, std::function<QList<QWidget *>(int)> bangun,
             std::function<void(int)> onTap, const QString &nama, QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _kunci(std::move(kunci))
    , _jumlah(std::max(0, jumlah))
    , _bangunBaris(std::move(bangun))
    , _onTap(std::move(onTap))
    , _nama(nama)
    , _tampil(TampilLebih::kAwal)
{
    setObjectName(nama + QStringLiteral(".tabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(0);
    _sempit = Layar::sempit(this);
    _bangun();
}

// Sorts the numbers 0, 1, 2 and so on by the active column's key, so the caller's list stays as it
// is. Three rows with the keys 5, 9 and 7 give 0, 2, 1 when ascending.
QList<int> Tabel::urutan() const
{
    QList<int> indeks;
    indeks.reserve(_jumlah);
    for (int i = 0; i < _jumlah; ++i)
        indeks.append(i);
    if (!_urut.adaKolom())
        return indeks;
    const int k = _urut.kolom.toInt();
    // A column out of range or without a key falls back to the given order; calling an empty
    // std::function would throw.
    if (k < 0 || k >= _kunci.size() || !_kunci.at(k))
        return indeks;
    const KunciUrut &f = _kunci.at(k);
    return urutkan(indeks, _urut, [&f](int i, const QVariant &) { return f(i); });
}

void Tabel::klikJudul(int i)
{
    if (i < 0 || i >= _kunci.size() || !_kunci.at(i))
        return;
    _urut = _urut.klik(i);
    _bangun();
}

void Tabel::setTampil(qint64 n)
{
    // A negative count becomes 0. A count above the number of rows is kept here and cut in
    // _bangun: 50 with 30 rows shows 30.
    _tampil = std::max<qint64>(0, n);
    _bangun();
}

void Tabel::ketuk(int k)
{
    // k is a position on screen, not a row index. With _indeksTampil 4, 0, 2 a tap on position 1
    // reports row 0.
    if (k >= 0 && k < _indeksTampil.size() && _onTap)
        _onTap(_indeksTampil.at(k));
}

QList<BarisDaftar *> Tabel::baris() const
{
    QList<BarisDaftar *> hasil;
    for (const QPointer<BarisDaftar> &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

void Tabel::_bangun()
{
    // A click on a title or on the footer leads here while that widget is still handling it, so
    // the old widgets are hidden now and deleted later by the event loop. takeAt hands over the
    // layout item, which is therefore deleted here.
    while (QLayoutItem *item = _lapis->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _baris.clear();
    const QList<int> semua = urutan();
    const qsizetype n = std::min<qint64>(_tampil, semua.size());
    _indeksTampil = semua.mid(0, n);

    auto *kartu = new Kartu(this);
    _kartu = kartu;
    kartu->setObjectName(QStringLiteral("tabel"));
    kartu->setProperty("titikPanduan", QStringLiteral("tabel"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(0, _sempit ? 8 : 0, 0, _sempit ? 8 : 0);
    v->setSpacing(0);

    QPointer<Tabel> hidup(this);
    const auto onUrut = [hidup](int i) {
        if (hidup)
            hidup->klikJudul(i);
    };
    // Wide titles: 11-point semibold, spaced 0.4, up to two lines; only sortable columns react.
    QMap<int, QWidget *> judul;
    // In the narrow form the map stays empty and the header gets the sort state and onUrut
    // instead.
    if (!_sempit) {
        GayaJudul gj;
        gj.ukuran = 11;
        gj.bobot = 600;
        gj.jarak = 0.4;
        for (int i = 0; i < _kolom.size(); ++i) {
            std::function<void()> tap;
            if (i < _kunci.size() && _kunci.at(i))
                tap = [onUrut, i] { onUrut(i); };
            auto *j = new JudulUrut(_kolom.at(i).label, _urut.aktif(i), _urut.turun, std::move(tap),
                                    _kolom.at(i).kanan ? Qt::AlignRight : Qt::AlignLeft, gj, 2);
            j->setObjectName(QStringLiteral("judulKolom"));
            judul.insert(i, j);
        }
    }
    UrutTabel urutSempit = _urut;
    _kepala = new KepalaDaftar(_kolom, judul, true, urutSempit, onUrut, kartu);
    _kepala->setObjectName(_nama + QStringLiteral(".kepala"));
    v->addWidget(_kepala);

    GayaMuncul gm;
    gm.jarak = 10;
    for (qsizetype k = 0; k < n; ++k) {
        const int i = _indeksTampil.at(k);
        // The tap captures the row index i and not the position k, so it reports the right row in
        // any sort order.
        const auto tap = [hidup, i] {
            if (hidup && hidup->_onTap)
                hidup->_onTap(i);
        };
        auto *b = new BarisDaftar(_kolom, _bangunBaris ? _bangunBaris(i) : QList<QWidget *>(), k == n - 1, true, tap);
        b->setObjectName(_nama + QStringLiteral(".baris"));
        _baris.append(b);
        // The name carries the row index, so a row keeps its name when a sort moves it.
        v->addWidget(new Muncul(b, int(k) + 4, kartu, _nama + QStringLiteral(".baris.") + QString::number(i),
                                k < kBarisAnimasi, gm));
    }
    _lapis->addWidget(kartu);

    _kaki = new TampilLebih(n, semua.size(), QStringLiteral("baris"), [hidup](qint64 jumlah) {
        if (hidup)
            hidup->setTampil(jumlah);
    });
    _kaki->setObjectName(_nama + QStringLiteral(".tampilLebih"));
    _lapis->addWidget(_kaki);
    updateGeometry();
}

void Tabel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Only a change between narrow and wide rebuilds; other resizes are left to the layout, so the
    // rows are not made anew at each step of a drag.
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        _sempit = sempit;
        _bangun();
    }
}

// ---------------------------------------------------------------------------------------------
// BilahBayar

namespace {
constexpr int kLebarBilah = 120;
constexpr int kTinggiBilah = 6;
constexpr int kJarakTeks = 8;
} // namespace

// NaN and infinity become 0, because clamping would let NaN through to the painting. 140 becomes
// 100 and -5 becomes 0, and persen() returns the clamped value.
BilahBayar::BilahBayar(double persen, QWidget *parent)
    : QWidget(parent)
    , _persen(std::isfinite(persen) ? std::clamp(persen, 0.0, 100.0) : 0.0)
{
    setObjectName(QStringLiteral("bilahBayar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString BilahBayar::teks() const
{
    return teksPersenBayar(_persen);
}

QColor BilahBayar::warnaIsi() const
{
    const Tok &t = Tok::aktif();
    return lunasBayar(_persen) ? t.sukses : t.aksen;
}

QFont BilahBayar::_font() const
{
    return Tema::aktif().fontPx(12);
}

QSize BilahBayar::sizeHint() const
{
    const QFont f = _font();
    // "100%" is the longest text a clamped percent can give, so bars in different rows get the
    // same size whatever they show.
    const int teks = int(std::ceil(lebarTeksAngkaTetap(f, QStringLiteral("100%"))));
    return {kLebarBilah + kJarakTeks + teks, std::max(kTinggiBilah, int(std::ceil(QFontMetricsF(f).height())))};
}

void BilahBayar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = _font();
    const qreal lebarTeks = std::ceil(lebarTeksAngkaTetap(f, QStringLiteral("100%")));
    // When room is short the bar shrinks and the text keeps its width: 100 wide with a text of 30
    // leaves 62 for the bar. It never goes below 0.
    const qreal lebar = std::max<qreal>(0, std::min<qreal>(kLebarBilah, width() - kJarakTeks - lebarTeks));
    const QRectF jalur(0, (height() - kTinggiBilah) / 2.0, lebar, kTinggiBilah);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(jalur, kTinggiBilah / 2.0, kTinggiBilah / 2.0);
    // 25 percent of a full bar fills 30 of 120. At 0 no fill is drawn.
    const qreal isi = lebar * _persen / 100.0;
    if (isi > 0) {
        p.setBrush(warnaIsi());
        p.drawRoundedRect(QRectF(jalur.left(), jalur.top(), isi, kTinggiBilah), kTinggiBilah / 2.0, kTinggiBilah / 2.0);
    }
    p.setFont(f);
    p.setPen(t.teksSekunder);
    lukisTeksAngkaTetap(p, QRectF(lebar + kJarakTeks, 0, width() - lebar - kJarakTeks, height()),
                        Qt::AlignRight | Qt::AlignVCenter, teks());
}

} // namespace lotwise::kontrak
