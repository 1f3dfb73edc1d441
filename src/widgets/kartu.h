#pragma once

// The card decoration as a widget (Kartu) and the chevron at the end of a clickable list row
// (PanahBaris), both painted from the theme tokens.

#include <QRectF>
#include <QSize>
#include <QWidget>

#include <optional>

#include "theme.h"

class QPainter;

namespace lotwise {

struct GayaKartu {
    qreal radius = 20;
    std::optional<WarnaTema> warna; // none: permukaan
    Bayangan bayangan = Bayangan::kartu();

    static const GayaKartu &bawaan()
    {
        static const GayaKartu s;
        return s;
    }
};

// A widget that paints the card decoration. Its contents margins leave room for the shadow, so a
// layout placed in it starts at the card's edge; give the layout its own margins for the padding.
class Kartu : public QWidget {
    Q_OBJECT

public:
    explicit Kartu(QWidget *parent = nullptr, const GayaKartu &st = GayaKartu::bawaan());
    const GayaKartu &gaya() const { return _st; }
    void setGaya(const GayaKartu &st);
    // The card's own rectangle (the widget without the room for the shadow).
    QRectF rectKartu() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    GayaKartu _st;
};

// The chevron at the end of a clickable list row: "chevron_right", 20 px, in teksRedup.
class PanahBaris : public QWidget {
    Q_OBJECT

public:
    explicit PanahBaris(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }
    // Paints the chevron centred in `r`.
    static void lukis(QPainter &p, const QRectF &r, const Tok &t = Tok::aktif());

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace lotwise
