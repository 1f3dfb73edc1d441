/*
 * Builds the foot of a form once and then only updates it. The constructor fixes the arrangement
 * from its `sempit` argument; perbarui, called on each change of the form's state, sets texts,
 * visibility, labels and enabled states. The two callbacks go straight into the buttons.
 */
#include "widgets/kaki_simpan.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lotwise {

KakiSimpan::KakiSimpan(const Opsi &opsi, bool sempit, std::function<void()> batal, std::function<void()> simpan,
                       QWidget *parent)
    : QWidget(parent)
    , _opsi(opsi)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(_opsi.awalan + QStringLiteral(".kaki"));
    if (_opsi.denganGalat) {
        _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 4), this);
        _teksGalat->setObjectName(_opsi.awalan + QStringLiteral(".galat"));
    }
    _teksMasalah = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::peringatan, 3), this);
    _teksMasalah->setObjectName(_opsi.awalan + QStringLiteral(".masalah"));
    _batal = new Tombol(QStringLiteral("Batal"), std::move(batal), this, GayaTombol::garis());
    _batal->setObjectName(_opsi.awalan + QStringLiteral(".batal"));
    _simpan = new Tombol(_label(sempit), std::move(simpan), this, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(_opsi.awalan + QStringLiteral(".simpan"));

    // With a failure text, both messages go into one column, so the layouts below place a single
    // widget in either case.
    QWidget *pesan = _teksMasalah;
    if (_teksGalat) {
        pesan = new QWidget(this);
        pesan->setAttribute(Qt::WA_TranslucentBackground);
        auto *vp = new QVBoxLayout(pesan);
        vp->setContentsMargins(0, 0, 0, 0);
        vp->setSpacing(2);
        vp->addWidget(_teksGalat);
        vp->addWidget(_teksMasalah);
    }
    if (sempit) {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        v->addWidget(pesan);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addWidget(_batal, 1);
        // The stretch factors share the row: with `bagianSimpan` 2 and 310 px, 10 px go to the
        // gap, 100 to "Batal" and 200 to the save button, as long as neither needs more.
        h->addWidget(_simpan, _opsi.bagianSimpan);
        v->addLayout(h);
    } else {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(pesan, 1, Qt::AlignVCenter);
        h->addWidget(_batal, 0, Qt::AlignVCenter);
        h->addWidget(_simpan, 0, Qt::AlignVCenter);
    }
}

// A changed `sempit` alters only the label and the visibility of the problem text here; the rows
// stay as constructed.
void KakiSimpan::perbarui(const std::optional<QString> &masalah, bool sibuk, bool bisaSimpan, bool sempit,
                          const std::optional<QString> &galat)
{
    if (_teksGalat) {
        // The failed save speaks first; the problem waits until it is gone.
        _teksGalat->setTeks(galat.value_or(QString()));
        // Presence decides, not content: a `galat` holding an empty string still shows its line
        // and holds the problem back.
        _teksGalat->setVisible(galat.has_value());
        _teksMasalah->setTeks(galat ? QString() : masalah.value_or(QString()));
        _teksMasalah->setVisible(!galat && masalah.has_value());
    } else {
        _teksMasalah->setTeks(masalah.value_or(QString()));
        // Beside the buttons it keeps its room; above them it goes when empty.
        _teksMasalah->setVisible(masalah.has_value() || !sempit);
    }
    _batal->setEnabled(!sibuk);
    _simpan->setSibuk(sibuk);
    _simpan->setLabel(sibuk ? QStringLiteral("Menyimpan…") : _label(sempit));
    // `sibuk` is not considered here, so the caller must fold it into `bisaSimpan` to keep a
    // running save from being pressed again.
    _simpan->setEnabled(bisaSimpan);
}

QString KakiSimpan::_label(bool sempit) const
{
    if (!sempit)
        return _opsi.labelSimpan;
    return _opsi.labelSimpanSempit.value_or(QStringLiteral("Simpan"));
}

} // namespace lotwise
