#pragma once

// Plain painted surfaces: a rounded rectangle filled with one theme colour (a dialog card, a
// tinted notice, the soft box behind a unit), and the icon tile (an icon on a round or rounded
// tile, by default aksenTeks on aksenLembut).

#include "theme.h"

#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace lotwise {

// Fills `r` with `isi` as a rounded rectangle (every corner `radius`), antialiased and without an
// outline. The painter keeps that state (antialiasing on, no pen, the brush `isi`).
void lukisPermukaan(QPainter &p, const QRectF &r, const QColor &isi, qreal radius);

struct GayaPermukaan {
    WarnaTema isi = &Tok::permukaan;
    qreal radius = 12;
    std::optional<WarnaTema> garis; // a 1 px outline
    bool setengahPiksel = false;    // the surface is inset by half a pixel (so an outline is sharp)

    static const GayaPermukaan &bawaan()
    {
        static const GayaPermukaan s;
        return s;
    }
    // A style in one expression: GayaPermukaan::dengan(&Tok::aksenLembut, 12).
    static GayaPermukaan dengan(WarnaTema isi, qreal radius)
    {
        GayaPermukaan g;
        g.isi = isi;
        g.radius = radius;
        return g;
    }
};

// A widget that paints a surface over its whole rectangle; its children and layout go on top.
class Permukaan : public QWidget {
    Q_OBJECT

public:
    explicit Permukaan(QWidget *parent = nullptr, const GayaPermukaan &st = GayaPermukaan::bawaan());
    const GayaPermukaan &gaya() const { return _st; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    GayaPermukaan _st;
};

struct GayaUbinIkon {
    int ukuran = 40;
    std::optional<qreal> radius; // none: a circle
    qreal ukuranIkon = 20;
    WarnaTema latar = &Tok::aksenLembut;
    WarnaTema warna = &Tok::aksenTeks;

    static const GayaUbinIkon &bawaan()
    {
        static const GayaUbinIkon s;
        return s;
    }
};

// An icon centred on a tile of `ukuran` × `ukuran` at the top left of the widget.
class UbinIkon : public QWidget {
    Q_OBJECT

public:
    explicit UbinIkon(const QString &ikon, QWidget *parent = nullptr, const GayaUbinIkon &st = GayaUbinIkon::bawaan());
    const QString &ikon() const { return _ikon; }
    QSize sizeHint() const override { return {_st.ukuran, _st.ukuran}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _ikon;
    GayaUbinIkon _st;
};

} // namespace lotwise
