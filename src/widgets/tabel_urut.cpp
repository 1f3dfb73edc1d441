/*
 * Builds a sortable table in a card, with a header, one widget per shown row and a footer that
 * raises the row limit. Sort clicks, a new limit, new data and a change between narrow and wide
 * layout all change the state first and then call _bangun, which reads that state afresh. _bangun
 * refills the existing rows in place when it can and otherwise makes the whole card anew. _tampil
 * maps a position on display to a data index, and _baris and _wadah run parallel to it.
 */
#include "widgets/tabel_urut.h"

#include <QFontMetricsF>
#include <QMap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "theme.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tampil_lebih.h"

namespace lotwise {

namespace {

// Wide titles: 11-point semibold, slightly spaced.
GayaJudul gayaJudul()
{
    GayaJudul gj;
    gj.ukuran = 11;
    gj.bobot = 600;
    gj.jarak = 0.4;
    return gj;
}

} // namespace

TabelUrut::TabelUrut(QList<KolomUrut> kolom, QList<NilaiKolom> nilai, qsizetype jumlah, SelBaris sel, AksiBaris aksi,
                     const QString &nama, QWidget *parent, MunculBaris muncul)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _nilai(std::move(nilai))
    , _jumlah(std::max<qsizetype>(0, jumlah))
    , _sel(std::move(sel))
    , _aksi(std::move(aksi))
    , _nama(nama)
    , _muncul(muncul)
    , _batas(TampilLebih::kAwal)
{
    setObjectName(nama + QStringLiteral(".tabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(0);
    // Must be set before the first _bangun, which picks column widths, header kind and card
    // margins from it.
    _sempit = Layar::sempit(this);
    _bangun();
}

// Replaces the data but keeps the sort state and the row limit. Without new columns the present
// row widgets may be refilled in place.
void TabelUrut::setData(QList<NilaiKolom> nilai, qsizetype jumlah, SelBaris sel, AksiBaris aksi,
                        std::optional<QList<KolomUrut>> kolom)
{
    if (kolom)
        _kolom = std::move(*kolom);
    _nilai = std::move(nilai);
    _jumlah = std::max<qsizetype>(0, jumlah);
    _sel = std::move(sel);
    _aksi = std::move(aksi);
    // Other columns need rows of their own.
    if (kolom)
        _kartu = nullptr;
    _bangun();
}

// Gives data indices in display order. An order supplied by _urutanSiap wins; when it returns
// nothing, the indices are sorted here. Without a sort column, or when that column has no value
// function, the data order stands.
QList<qsizetype> TabelUrut::urutan() const
{
    if (_urut.adaKolom() && _urutanSiap)
        if (std::optional<QList<qsizetype>> siap = _urutanSiap(_urut))
            return *std::move(siap);
    QList<qsizetype> indeks;
    indeks.reserve(_jumlah);
    for (qsizetype i = 0; i < _jumlah; ++i)
        indeks.append(i);
    if (!_urut.adaKolom())
        return indeks;
    // The sort key is the column's position, as set by klikJudul, so it is checked against _nilai
    // before use.
    const int k = _urut.kolom.toInt();
    if (k < 0 || k >= _nilai.size() || !_nilai.at(k))
        return indeks;
    const NilaiKolom &f = _nilai.at(k);
    return urutkan(indeks, _urut, [&f](qsizetype i, const QVariant &) { return f(i); });
}

QList<KolomDaftar> TabelUrut::kolomDaftar(bool sempit) const
{
    QList<KolomDaftar> k;
    for (const KolomUrut &c : _kolom) {
        KolomDaftar d{c.label, std::max(1, c.bobot), std::nullopt, c.kanan};
        // In the narrow layout an untitled column gets a fixed width, which takes precedence over
        // its own lebar.
        if (sempit && c.label.isEmpty())
            d.lebar = kLebarAksiSempit;
        else if (c.lebar)
            d.lebar = c.lebar;
        // A wide title wraps at its spaces; the boldest figure of a row is 700.
        if (!sempit)
            d.lebarMin = KolomDaftar::lebarMinUntuk(c.label, gayaJudul(), c.uang, 700);
        // Keeps a full date on one line: the minimum grows to the width of ten characters in the
        // column's date size, rounded up to a whole pixel.
        if (!sempit && c.ukuranTanggal > 0) {
            const QFontMetricsF fm(Tema::aktif().fontPx(c.ukuranTanggal, 400));
            d.lebarMin = std::max(d.lebarMin, int(std::ceil(fm.horizontalAdvance(QStringLiteral("00/00/0000")))));
        }
        if (!sempit) {
            const QFont f = Tema::aktif().fontPx(13.5, 600);
            // Each text in utuh must fit unbroken, so the widest one sets the minimum. A text 71.2
            // wide needs 72 + 1 = 73.
            for (const QString &t : c.utuh)
                d.lebarMin = std::max(d.lebarMin, int(std::ceil(lebarTeksAngkaTetap(f, t))) + 1);
        }
        k.append(d);
    }
    return k;
}

void TabelUrut::klikJudul(int i)
{
    if (i < 0 || i >= _nilai.size() || !_nilai.at(i) || _kolom.at(i).label.isEmpty())
        return;
    _urut = _urut.klik(i);
    _bangun();
}

void TabelUrut::setBatas(qint64 n)
{
    // A negative limit counts as 0, which shows no rows.
    _batas = std::max<qint64>(0, n);
    _bangun();
}

// Here k is a position on display, not a data index; _tampil translates it. Positions out of range
// do nothing.
void TabelUrut::ketuk(int k)
{
    if (k >= 0 && k < _tampil.size() && _aksi)
        _aksi(_tampil.at(k));
}

// Rows already destroyed are left out, so a place in this list need not match the place in
// _tampil.
QList<BarisDaftar *> TabelUrut::baris() const
{
    QList<BarisDaftar *> hasil;
    for (const QPointer<BarisDaftar> &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

KepalaDaftar *TabelUrut::_buatKepala(const QList<KolomDaftar> &kolom, QWidget *kartu)
{
    // The callbacks hold a guarded pointer, so a call after the table is gone does nothing.
    QPointer<TabelUrut> hidup(this);
    const auto onUrut = [hidup](int i) {
        if (hidup)
            hidup->klikJudul(i);
    };
    // Wide titles: up to two lines; only the columns with a sort value react. Narrow: the sort
    // menu lists the titled columns with a sort value.
    QMap<int, QWidget *> judul;
    QList<KolomDaftar> kolomKepala = kolom;
    if (!_sempit) {
        const GayaJudul gj = gayaJudul();
        for (int i = 0; i < _kolom.size(); ++i) {
            std::function<void()> tap;
            if (i < _nilai.size() && _nilai.at(i))
                tap = [onUrut, i] { onUrut(i); };
            auto *j = new JudulUrut(_kolom.at(i).label, _urut.aktif(i), _urut.turun, std::move(tap),
                                    _kolom.at(i).kanan ? Qt::AlignRight : Qt::AlignLeft, gj, 2);
            j->setObjectName(QStringLiteral("judulKolom"));
            judul.insert(i, j);
        }
    } else {
        // Blanks the titles in the header's copy only; the rows still get the full column list.
        for (int i = 0; i < kolomKepala.size(); ++i)
            if (i >= _nilai.size() || !_nilai.at(i))
                kolomKepala[i].label.clear();
    }
    auto *kepala = new KepalaDaftar(kolomKepala, judul, true, _urut, onUrut, kartu);
    kepala->setObjectName(_nama + QStringLiteral(".kepala"));
    return kepala;
}

Muncul *TabelUrut::_buatBaris(qsizetype k, qsizetype n, const QList<KolomDaftar> &kolom, QWidget *kartu)
{
    QPointer<TabelUrut> hidup(this);
    const qsizetype i = _tampil.at(k);
    // Captures the data index, not the position, so a tap reaches the right record after sorting.
    const auto tap = [hidup, i] {
        if (hidup && hidup->_aksi)
            hidup->_aksi(i);
    };
    auto *b = new BarisDaftar(kolom, _sel ? _sel(i) : QList<QWidget *>(), k == n - 1, true, tap);
    b->setObjectName(_nama + QStringLiteral(".baris"));
    _baris.append(b);
    GayaMuncul gm;
    gm.jarak = 10;
    // The position is capped at 1000 before the cast to int. With urutanAwal 2, row 3 gets order 5
    // and row 5000 gets 1002.
    auto *w = new Muncul(b, int(std::min<qsizetype>(k, 1000)) + _muncul.urutanAwal, kartu,
                         _nama + QStringLiteral(".baris.") + QString::number(i), k < _muncul.jumlah, gm);
    _wadah.append(w);
    return w;
}

TampilLebih *TabelUrut::_buatKaki(qsizetype n, qsizetype semua)
{
    QPointer<TabelUrut> hidup(this);
    auto *kaki = new TampilLebih(n, semua, QStringLiteral("baris"), [hidup](qint64 jumlah) {
        if (hidup)
            hidup->setBatas(jumlah);
    });
    kaki->setObjectName(_nama + QStringLiteral(".tampilLebih"));
    return kaki;
}

// Refills the rows in place and returns false when one cannot be refilled. _tampil is untouched
// until all have succeeded; rows already refilled by then don't matter, since _bangun discards
// them all.
bool TabelUrut::_bangunUlang()
{
    const QList<qsizetype> semua = urutan();
    const qsizetype n = std::min<qint64>(_batas, semua.size());
    const QList<qsizetype> tampil = semua.mid(0, n);
    // Rows that can be kept: with 50 widgets and 30 rows to show, 30 are refilled and 20 removed;
    // with 50 and 80, 50 are refilled and 30 added.
    const qsizetype tetap = std::min<qsizetype>(n, _baris.size());
    for (qsizetype k = 0; k < tetap; ++k)
        if (!_baris.at(k) || !_wadah.at(k) || !_isiUlang(tampil.at(k), _baris.at(k)->isi()))
            return false;
    _tampil = tampil;
    const QList<KolomDaftar> kolom = kolomDaftar(_sempit);

    KepalaDaftar *kepala = _buatKepala(kolom, _kartu);
    // replaceWidget hands back the old layout item, which the caller must delete. The old header
    // itself goes through deleteLater, because this may be running inside a click on it.
    delete _lapisKartu->replaceWidget(_kepala, kepala);
    _kepala->hide();
    _kepala->deleteLater();
    _kepala = kepala;

    QPointer<TabelUrut> hidup(this);
    for (qsizetype k = 0; k < tetap; ++k) {
        const qsizetype i = _tampil.at(k);
        // A kept row may now show another record or no longer be last, so its last-row flag and
        // tap are renewed.
        _baris.at(k)->perbarui(k == n - 1, [hidup, i] {
            if (hidup && hidup->_aksi)
                hidup->_aksi(i);
        });
        _wadah.at(k)->setObjectName(_nama + QStringLiteral(".baris.") + QString::number(i));
    }
    for (qsizetype k = n; k < _wadah.size(); ++k)
        if (Muncul *w = _wadah.at(k)) {
            _lapisKartu->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
    // Both lists are cut before new rows are added, because _buatBaris appends and position k must
    // stay in step with _tampil.
    _wadah.resize(tetap);
    _baris.resize(tetap);
    for (qsizetype k = tetap; k < n; ++k)
        _lapisKartu->addWidget(_buatBaris(k, n, kolom, _kartu));

    TampilLebih *kaki = _buatKaki(n, semua.size());
    delete _lapis->replaceWidget(_kaki, kaki);
    _kaki->hide();
    _kaki->deleteLater();
    _kaki = kaki;
    updateGeometry();
    return true;
}

void TabelUrut::_bangun()
{
    if (_isiUlang && _kartu && _kepala && _kaki && _bangunUlang())
        return;
    // takeAt passes ownership of the item but not of its widget, so each is disposed of
    // separately.
    while (QLayoutItem *item = _lapis->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widgets live until the event loop runs, so their pointers must be dropped here or
    // baris() would still return them.
    _baris.clear();
    _wadah.clear();
    const QList<qsizetype> semua = urutan();
    const qsizetype n = std::min<qint64>(_batas, semua.size());
    _tampil = semua.mid(0, n);
    const QList<KolomDaftar> kolom = kolomDaftar(_sempit);

    auto *kartu = new Kartu(this);
    kartu->setObjectName(QStringLiteral("tabel"));
    kartu->setProperty("titikPanduan", QStringLiteral("tabel"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(0, _sempit ? 8 : 0, 0, _sempit ? 8 : 0);
    v->setSpacing(0);
    _kartu = kartu;
    _lapisKartu = v;

    _kepala = _buatKepala(kolom, kartu);
    v->addWidget(_kepala);
    for (qsizetype k = 0; k < n; ++k)
        v->addWidget(_buatBaris(k, n, kolom, kartu));
    _lapis->addWidget(kartu);

    _kaki = _buatKaki(n, semua.size());
    _lapis->addWidget(_kaki);
    updateGeometry();
}

void TabelUrut::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        // Stored before the rebuild, which reads it. Resizes that stay on the same side of the
        // limit rebuild nothing.
        _sempit = sempit;
        // The narrow card and the wide rows are made anew.
        _kartu = nullptr;
        _bangun();
    }
}

} // namespace lotwise
