/*
 * Assembles widgets that several pages use and hands back plain pointers to them; filling and
 * refreshing stay with the caller.
 */
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include <QScrollArea>
#include <QVBoxLayout>

namespace lotwise {

// `halaman` must not have a layout yet, as a widget takes only one. The scroll area is not added
// to that layout itself: it goes to the loading layer, which alone fills the page.
KerangkaHalaman pasangKerangkaHalaman(QWidget *halaman, const QString &awalan, const QString &pesanMuat,
                                      bool tegakSelalu)
{
    KerangkaHalaman k;
    auto *akar = new QVBoxLayout(halaman);
    akar->setContentsMargins(0, 0, 0, 0);
    k.gulir = new QScrollArea;
    k.gulir->setObjectName(awalan + QStringLiteral(".gulir"));
    k.gulir->setFrameShape(QFrame::NoFrame);
    k.gulir->setWidgetResizable(true);
    k.gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (tegakSelalu)
        k.gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    k.gulir->viewport()->setAutoFillBackground(false);
    k.lapisan = new LapisanMuat(k.gulir, halaman);
    k.lapisan->setObjectName(awalan + QStringLiteral(".lapisan"));
    k.lapisan->setPesan(pesanMuat);
    akar->addWidget(k.lapisan);
    return k;
}

// Both buttons are made without a parent, so the caller has to place them in a layout or own them.
// They share one guide anchor, whichever of the two the row shows.
TombolMuatUlang buatMuatUlang(const std::function<void()> &aksi, bool titikPanduan)
{
    TombolMuatUlang t;
    t.tombol = new Tombol(QStringLiteral("Muat Ulang"), aksi, nullptr, GayaTombol::garis(), QStringLiteral("refresh"));
    t.tombol->setObjectName(QStringLiteral("muatUlang"));
    t.ikon = new IkonBulat(QStringLiteral("refresh"), QStringLiteral("Muat Ulang"), aksi);
    t.ikon->setObjectName(QStringLiteral("muatUlangIkon"));
    if (titikPanduan) {
        t.tombol->setProperty("titikPanduan", QStringLiteral("muatUlang"));
        t.ikon->setProperty("titikPanduan", QStringLiteral("muatUlang"));
    }
    return t;
}

} // namespace lotwise
