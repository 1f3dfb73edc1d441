/*
 * Builds a card from an icon, a label, an animated number and a note, with sizes and colours
 * chosen once in the constructor. The setters then pass their values straight to the child
 * widgets, which hold the current number, waiting text and note. The getters read these back from
 * the same widgets, so the tile has no second copy to keep in step.
 */
#include "widgets/ubin_ringkas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ikon.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"

namespace lotwise {

namespace {

GayaKartu gayaUbin(bool sorot)
{
    GayaKartu g;
    if (sorot)
        g.warna = WarnaTema(&Tok::aksen);
    return g;
}

} // namespace

UbinRingkas::UbinRingkas(const QString &label, const QString &ikon, bool sorot, bool sempit,
                         AngkaAnimasi::Format format, QWidget *parent)
    : Kartu(parent, gayaUbin(sorot))
    , _label(label)
    , _sorot(sorot)
    , _format(std::move(format))
{
    setObjectName(QStringLiteral("ubin.") + label);
    const int ruang = sempit ? 14 : 18;
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(ruang, ruang, ruang, ruang);
    h->setSpacing(sempit ? 10 : 12);
    h->addWidget(new IkonLabel(ikon, sempit ? 18 : 22, sorot ? &Tok::diAtasAksen : &Tok::aksen, this), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(2);
    GayaTeksTema gl = GayaTeksTema::dengan(sempit ? 12 : 12.5, 400, &Tok::teksSekunder);
    // The faded label needs an actual colour to make transparent, so the active theme is read
    // here, once, at construction.
    if (sorot)
        gl.warna = alfa(Tok::aktif().diAtasAksen, 0.75);
    v->addWidget(new TeksTema(label, gl, this));
    GayaAngka ga;
    ga.ukuran = sempit ? 17 : 20;
    ga.bobot = 700;
    ga.warna = sorot ? WarnaTema(&Tok::diAtasAksen) : WarnaTema(&Tok::teks);
    ga.susut = sempit;
    // Takes the member because the parameter was moved from in the initialiser list; teksNilai
    // applies this same format.
    _angka = new AngkaAnimasi(0, _format, this, ga);
    _angka->setObjectName(QStringLiteral("ubin.nilai"));
    v->addWidget(_angka);
    GayaTeksTema gc = GayaTeksTema::dengan(11.5, 400, &Tok::teksSekunder, 2);
    if (sorot)
        gc.warna = alfa(Tok::aktif().diAtasAksen, 0.8);
    _catatan = new TeksTema(QString(), gc, this);
    _catatan->setObjectName(QStringLiteral("ubin.catatan"));
    _catatan->hide();
    v->addWidget(_catatan);
    h->addLayout(v, 1);
}

void UbinRingkas::setNilai(qint64 nilai)
{
    _angka->setNilai(nilai);
}

qint64 UbinRingkas::nilai() const
{
    return _angka->nilai();
}

void UbinRingkas::setTeksTunggu(const QString &teks)
{
    _angka->setTeksTunggu(teks);
}

QString UbinRingkas::teksNilai() const
{
    if (!_angka->teksTunggu().isEmpty())
        return _angka->teksTunggu();
    // Without a format the plain digits are given: 1500 reads "1500".
    return _format ? _format(_angka->nilai()) : QString::number(_angka->nilai());
}

void UbinRingkas::setCatatan(const std::optional<QString> &catatan)
{
    _catatan->setTeks(catatan.value_or(QString()));
    // An empty text hides the note just as none does, so catatan() then gives nullopt for both.
    _catatan->setVisible(catatan.has_value() && !catatan->isEmpty());
}

std::optional<QString> UbinRingkas::catatan() const
{
    // isHidden, unlike !isVisible, stays false for a note set before the tile itself is on screen.
    if (_catatan->isHidden())
        return std::nullopt;
    return _catatan->teks();
}

} // namespace lotwise
