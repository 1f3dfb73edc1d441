/*
 * Lays a fixed-width label beside a value that takes the remaining width, and picks the label's
 * width again at each resize according to whether the window is narrow.
 */
#include "widgets/baris_label.h"

#include <QHBoxLayout>
#include <QResizeEvent>

#include "theme.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"

namespace lotwise {

BarisLabel::BarisLabel(const QString &label, const QString &nilai, bool tebal, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barisLabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 5, 0, 5);
    h->setSpacing(0);
    _label = new TeksTema(label, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), this);
    _label->setFixedWidth(Layar::sempit(this) ? 110 : 150);
    h->addWidget(_label, 0, Qt::AlignTop);
    // Created empty, so the dash for an empty value is decided in `setNilai` alone.
    _nilai = new TeksTema(QString(),
                          GayaTeksTema::dengan(13.5, tebal ? 700 : 500, tebal ? &Tok::aksenTeks : &Tok::teks, 0), this);
    _nilai->setObjectName(QStringLiteral("barisLabel.nilai"));
    h->addWidget(_nilai, 1, Qt::AlignTop);
    setNilai(nilai);
}

QString BarisLabel::label() const
{
    return _label->teks();
}

QString BarisLabel::nilai() const
{
    return _nilai->teks();
}

void BarisLabel::setNilai(const QString &nilai)
{
    // The dash becomes the stored text, so `nilai` then returns "–" and not "".
    _nilai->setTeks(nilai.isEmpty() ? QStringLiteral("–") : nilai);
}

void BarisLabel::setLebarLabel(int lebar, int lebarSempit)
{
    _lebar = lebar;
    _lebarSempit = lebarSempit;
    _label->setFixedWidth(Layar::sempit(this) ? _lebarSempit : _lebar);
}

void BarisLabel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int lebar = Layar::sempit(this) ? _lebarSempit : _lebar;
    // The width is set only when it differs, so an ordinary resize does not ask for another layout
    // pass.
    if (_label->width() != lebar)
        _label->setFixedWidth(lebar);
}

} // namespace lotwise
