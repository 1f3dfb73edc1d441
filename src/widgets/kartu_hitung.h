#pragma once

// A count card of a report's status row (KartuHitung): the label in small bold spaced capitals
// (up to two lines), the count grouped in thousands in large bold figures of equal width in the
// card's colour, and a caption under it. A selected card has a 2 px border in its colour, a 6 %
// tint of it over the surface and a check badge; the change animates over 180 ms. It is a tile
// of BarisUbin (a kind of UbinAngka), so a row of them wraps like the other tiles.
//
//   auto *k = new KartuHitung(QStringLiteral("Cash"), 12, &Tok::sukses, false, std::nullopt, [] { ... });
//   k->setKeadaan(14, true, std::nullopt);   // animates to the selected look

#include <QString>
#include <QVariantAnimation>

#include <functional>
#include <optional>

#include "widgets/laporan_parts.h"

namespace lotwise {

class KartuHitung : public UbinAngka {
    Q_OBJECT

public:
    KartuHitung(const QString &label, qint64 jumlah, WarnaTema warna, bool terpilih, std::optional<QString> keterangan,
                std::function<void()> onTap, QWidget *parent = nullptr);

    qint64 jumlah() const { return _jumlah; }
    bool terpilih() const { return _terpilih; }
    const std::optional<QString> &keterangan() const { return _keterangan; }
    QColor warnaHitung(const Tok &t = Tok::aktif()) const { return _warnaHitung.warna(t); }
    void setKeadaan(qint64 jumlah, bool terpilih, std::optional<QString> keterangan);

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qint64 _jumlah;
    WarnaTema _warnaHitung;
    bool _terpilih;
    std::optional<QString> _keterangan;
    qreal _t; // 0 unselected … 1 selected
    QVariantAnimation _anim;
};

} // namespace lotwise
