/*
 * Builds the frame as one vertical stack: header, optional hairline, a scroll area that takes the
 * spare height, then a hairline and the footer. The scroll area cannot report how tall its body
 * wants to be, so the wanted height is summed by hand in _tinggiIsi and reaches the outside
 * through heightForWidth and sizeHint. Setters that change the content end in tataUlang, which
 * drops the cached geometry and asks the dialog to lay out again. A footer from buatKakiDialog is
 * meant for setKaki; its buttons close the dialog directly.
 */
#include "widgets/kerangka_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// KerangkaDialog

KerangkaDialog::KerangkaDialog(const QString &judul, const QString &subjudul, Pill *status,
                               QPointer<DialogMotion> dialog, QWidget *parent)
    : Kartu(parent,
            [] {
                GayaKartu g;
                g.radius = 24;
                return g;
            }())
    , _dialog(std::move(dialog))
    , _status(status)
{
    setObjectName(QStringLiteral("kerangkaDialog"));
    // In the dialog's layer from the start, so that it reads the window's width.
    if (!parent && _dialog)
        setParent(_dialog);
    _sempit = Layar::sempit(this);
    auto *v = new QVBoxLayout(this);
    // The card's own margins move to the layout and are then cleared on the widget, in this order;
    // otherwise they would be lost or counted twice. _tinggiIsi reads them back from the layout.
    v->setContentsMargins(contentsMargins());
    setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    _kepala = new QWidget(this);
    _kepala->setAttribute(Qt::WA_TranslucentBackground);
    auto *hk = new QHBoxLayout(_kepala);
    hk->setSpacing(10);
    auto *kiri = new QVBoxLayout;
    kiri->setSpacing(2);
    _judul = new TeksTema(judul, GayaTeksTema::dengan(_sempit ? 18 : 21, 700, &Tok::teks, 2), _kepala);
    _judul->setObjectName(QStringLiteral("kerangka.judul"));
    kiri->addWidget(_judul);
    _subjudul = new TeksTema(subjudul, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 2), _kepala);
    _subjudul->setObjectName(QStringLiteral("kerangka.subjudul"));
    _subjudul->setVisible(!subjudul.isEmpty());
    kiri->addWidget(_subjudul);
    hk->addLayout(kiri, 1);
    if (_status) {
        _status->setParent(_kepala);
        hk->addWidget(_status, 0, Qt::AlignTop);
    }
    QPointer<KerangkaDialog> hidup(this);
    _tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [hidup] {
            // Off while the dialog saves.
            if (hidup && hidup->_dialog && hidup->_tutup->isEnabled())
                hidup->_dialog->tutup();
        },
        false, _kepala);
    _tutup->setObjectName(QStringLiteral("kerangka.tutup"));
    hk->addWidget(_tutup, 0, Qt::AlignTop);
    v->addWidget(_kepala);

    _gulir = new QScrollArea(this);
    _gulir->setObjectName(QStringLiteral("kerangka.gulir"));
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->viewport()->setAutoFillBackground(false);
    _bungkusIsi = new QWidget;
    _bungkusIsi->setAttribute(Qt::WA_TranslucentBackground);
    _lapisIsi = new QVBoxLayout(_bungkusIsi);
    _lapisIsi->setSpacing(0);
    _gulir->setWidget(_bungkusIsi);
    // Has to come after setWidget, which switches the background fill on for the widget it takes.
    _bungkusIsi->setAutoFillBackground(false);
    v->addWidget(_gulir, 1);
    // Needs both the header's layout and _lapisIsi, so it runs last.
    _tepi();
}

QString KerangkaDialog::judul() const
{
    return _judul->teks();
}

QString KerangkaDialog::subjudul() const
{
    return _subjudul->teks();
}

// An unchanged text returns early, so a dialog that refreshes often does not lay out again for
// nothing.
void KerangkaDialog::setSubjudul(const QString &subjudul)
{
    if (subjudul == _subjudul->teks())
        return;
    _subjudul->setTeks(subjudul);
    _subjudul->setVisible(!subjudul.isEmpty());
    tataUlang();
}

void KerangkaDialog::setIsi(QWidget *isi)
{
    // Hidden at once so that the layout skips it, but deleted only from the event loop: the swap
    // may come from a signal of the old body itself.
    if (_isi) {
        _isi->hide();
        _isi->deleteLater();
    }
    _isi = isi;
    if (_isi)
        _lapisIsi->addWidget(_isi);
    tataUlang();
}

void KerangkaDialog::setKaki(QWidget *kaki)
{
    auto *v = static_cast<QVBoxLayout *>(layout());
    if (!_garis) {
        _garis = new GarisTipis(this);
        v->addWidget(_garis);
    }
    if (_kaki) {
        _kaki->hide();
        _kaki->deleteLater();
    }
    // The footer sits in a padded holder, and _kaki is that holder, so deleting it takes the
    // footer along. The hairline above is made on the first call and kept, which lets a later
    // footer simply be appended after it.
    auto *bungkus = new QWidget(this);
    bungkus->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(bungkus);
    h->setContentsMargins(_sempit ? 18 : 26, 14, _sempit ? 18 : 20, 18);
    h->addWidget(kaki);
    _kaki = bungkus;
    v->addWidget(_kaki);
    tataUlang();
}

void KerangkaDialog::setGarisKepala()
{
    if (_garisKepala)
        return;
    auto *v = static_cast<QVBoxLayout *>(layout());
    _garisKepala = new GarisTipis(this);
    // Placed by the header's index, so it lands between header and body even when a footer is
    // already there.
    v->insertWidget(v->indexOf(_kepala) + 1, _garisKepala);
    _tepi();
    tataUlang();
}

// Must run again whenever _sempit or the header hairline changes. In a wide window with the
// hairline the header gets 26, 22, 14, 14 and the body 26, 16, 26, 20.
void KerangkaDialog::_tepi()
{
    const int kiri = _sempit ? 18 : 26;
    // The gap under the header belongs to the header, so that a scrolled body is cut off below
    // it instead of running up to the subtitle.
    _kepala->layout()->setContentsMargins(kiri, _sempit ? 16 : 22, _sempit ? 10 : 14, 14);
    _lapisIsi->setContentsMargins(kiri, _garisKepala ? 16 : 0, kiri, 20);
}

// A wide window of 900 leaves 900 - 48 = 852, capped to 680; one of 600, if not counted as narrow,
// gives 552. The floor of 260 wins over everything. A frame that is its own window uses
// _lebarMaks, since its own width would feed back into its hint.
int KerangkaDialog::_lebar() const
{
    const QWidget *j = _dialog ? static_cast<const QWidget *>(_dialog.data()) : window();
    const int tepi = Layar::sempit(this) ? 10 : 24;
    const int ruang = j && j != this ? j->width() - 2 * tepi : _lebarMaks;
    return std::max(260, std::min(_lebarMaks, ruang));
}

QSize KerangkaDialog::sizeHint() const
{
    const int w = _lebar();
    return {w, heightForWidth(w)};
}

void KerangkaDialog::setDepanKepala(QWidget *w)
{
    auto *hk = static_cast<QHBoxLayout *>(_kepala->layout());
    if (_depanKepala) {
        // The space goes first, while the old widget still holds index 0; deleting the widget then
        // takes its own entry out of the layout.
        hk->removeItem(hk->itemAt(1)); // the space after it
        delete _depanKepala.data();
    }
    _depanKepala = w;
    if (w) {
        w->setParent(_kepala);
        hk->insertWidget(0, w, 0, Qt::AlignTop);
        // The layout already adds its spacing of 10 between widget and title, so the extra space
        // is 4 to reach 14.
        hk->insertSpacing(1, 14 - hk->spacing());
    }
    tataUlang();
}

// With bounds 400 and 720, a window 700 high gives 620 and one 1000 high gives 720. With
// _tinggiPalingTinggi a content of 300 gives 300, even below the lower bound. The lower bound must
// not exceed the upper one, as std::clamp requires.
int KerangkaDialog::heightForWidth(int w) const
{
    if (_tinggiJendela) {
        const QWidget *jendela = window();
        const int tinggi = (jendela && jendela != this ? jendela->height() : 900) - 80;
        const int batas = std::clamp(tinggi, _tinggiJendela->first, _tinggiJendela->second);
        return _tinggiPalingTinggi ? std::min(batas, _tinggiIsi(w)) : batas;
    }
    return _tinggiIsi(w);
}

// The height the header, the body's content and the footer ask for at width w.
int KerangkaDialog::_tinggiIsi(int w) const
{
    // Every row of the vertical layout needs its term here, or the frame comes out too short and
    // the body scrolls without need.
    const QMargins m = layout()->contentsMargins();
    const int dalam = std::max(1, w - m.left() - m.right());
    int h = m.top() + m.bottom();
    h += _kepala->layout()->totalHeightForWidth(dalam);
    const QMargins mi = _lapisIsi->contentsMargins();
    h += mi.top() + mi.bottom();
    if (_isi) {
        const int lebarIsi = std::max(1, dalam - mi.left() - mi.right());
        // The minimum height counts too, since a body may ask for less in its hint than it insists
        // on.
        h += std::max(_isi->minimumHeight(),
                      _isi->hasHeightForWidth() ? _isi->heightForWidth(lebarIsi) : _isi->sizeHint().height());
    }
    if (_garis)
        h += 1;
    if (_garisKepala)
        h += 1;
    if (_kaki)
        h += _kaki->layout()->hasHeightForWidth() ? _kaki->layout()->totalHeightForWidth(dalam)
                                                  : _kaki->layout()->totalSizeHint().height();
    return h;
}

void KerangkaDialog::tataUlang()
{
    updateGeometry();
    if (_dialog)
        _dialog->tataUlang();
}

void KerangkaDialog::resizeEvent(QResizeEvent *e)
{
    Kartu::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    // Margins are set only when the narrow state flips, so an ordinary resize does not invalidate
    // the layouts again.
    if (sempit != _sempit) {
        _sempit = sempit;
        _tepi();
    }
}

// The result has no parent until it is put in a layout. Buttons stand in list order, the last one
// at the right edge.
QWidget *buatKakiDialog(QPointer<DialogMotion> dialog, const QList<TombolKaki> &tombol, int jarak)
{
    auto *kaki = new QWidget;
    kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(jarak);
    h->addStretch(1);
    for (const TombolKaki &t : tombol) {
        // Each button keeps its own copy of the value, because the list may be gone by the time of
        // the click; the guarded pointer covers a dialog that is gone as well.
        auto *b = new Tombol(
            t.label,
            [dialog, nilai = t.nilai] {
                if (dialog)
                    dialog->tutup(nilai);
            },
            kaki, t.gaya, t.ikon);
        b->setObjectName(t.nama);
        h->addWidget(b);
    }
    return kaki;
}

} // namespace lotwise
