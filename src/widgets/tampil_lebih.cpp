/*
 * Builds a line of text and up to two buttons from the counts given at construction. Nothing
 * changes those counts later, so new numbers need a new footer. A press only hands a new row count
 * to the callback; the footer's own text stays as it was.
 */
#include "widgets/tampil_lebih.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/kontrol.h"

namespace lotwise {

TampilLebih::TampilLebih(qint64 tampil, qint64 total, const QString &satuan, std::function<void(qint64)> onTampil,
                         QWidget *parent)
    : QWidget(parent)
    , _tampil(tampil)
    , _total(total)
    , _satuan(satuan)
    , _onTampil(std::move(onTampil))
{
    setObjectName(QStringLiteral("tampilLebih"));
    // With nothing left the widget gets no layout and no children, so findChild for the buttons
    // gives null here.
    if (!ada()) {
        // Nothing to add: no room taken.
        setFixedHeight(0);
        return;
    }
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 16, 0, 8);
    tata->setSpacing(10);
    GayaTeksTema gt;
    gt.ukuran = 13;
    gt.warna = &Tok::teksRedup;
    gt.align = Qt::AlignCenter;
    auto *label = new TeksTema(teks(), gt, this);
    label->setObjectName(QStringLiteral("teksTampil"));
    tata->addWidget(label);

    auto *baris = new QHBoxLayout;
    baris->setSpacing(8);
    baris->addStretch(1);
    GayaTombol garis = GayaTombol::garis();
    garis.tinggi = 36;
    garis.ukuranTeks = 13;
    // The callback gets a new total to show, not an increment, and it is not capped: at 60 of 130
    // the label offers 70 more while the value passed is 160.
    const qint64 tambah = _tampil + kLangkah;
    auto lagi = new Tombol(
        QStringLiteral("Tampilkan ") + QString::number(berikut()) + QStringLiteral(" lagi"),
        [this, tambah] {
            if (_onTampil)
                _onTampil(tambah);
        },
        this, garis, QStringLiteral("expand_more"));
    lagi->setObjectName(QStringLiteral("tampilLagi"));
    baris->addWidget(lagi);
    // With exactly 100 left, as at 60 of 160, the first button already reaches the end, so the
    // second appears only from 161.
    if (_total - _tampil > kLangkah) {
        GayaTombol teksSaja = GayaTombol::teksSaja();
        teksSaja.tinggi = 36;
        teksSaja.ukuranTeks = 13;
        const qint64 semua = _total;
        auto *tombolSemua = new Tombol(
            QStringLiteral("Tampilkan semua (") + QString::number(_total) + QStringLiteral(")"),
            [this, semua] {
                if (_onTampil)
                    _onTampil(semua);
            },
            this, teksSaja);
        tombolSemua->setObjectName(QStringLiteral("tampilSemua"));
        baris->addWidget(tombolSemua);
    }
    baris->addStretch(1);
    tata->addLayout(baris);
}

QString TampilLebih::teks() const
{
    return QStringLiteral("Menampilkan ") + QString::number(_tampil) + QStringLiteral(" dari ") +
           QString::number(_total) + QLatin1Char(' ') + _satuan;
}

qint64 TampilLebih::berikut() const
{
    // For 60 of 250 the 190 left are cut to 100; for 60 of 130 the result is 70. A shown count
    // above the total gives 0, not a negative number.
    return std::clamp<qint64>(_total - _tampil, 0, kLangkah);
}

} // namespace lotwise
