#pragma once

// The tick box of the app: a rounded square, filled with a colour and a check mark when ticked
// (a dash when partly ticked), an outline when open. A tap asks for the other state through its
// callback; the screen decides and sets it. Without a callback it only shows, and presses pass
// through it. Its look is a style:
//
//   auto *k = new KotakCentang([](bool mau) { ... }, parent);                  // a term row
//   auto *p = new KotakCentang({}, parent, GayaCentang::pilihan());            // a selection cell
//   auto *c = new KotakCentang(tanya, parent, GayaCentang::tandaCek());        // a done mark
//
// A check-box row (widgets/baris_centang) paints the same box with lukisCentang.

#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

#include <QSize>

class QPainter;

#include <functional>
#include <optional>

namespace lotwise {

struct GayaCentang {
    QSize ukuran;        // a fixed size; empty: `petunjuk` is only the size hint
    QSize petunjuk;      // the size hint
    qreal sisiKotak = 0; // the square's inset from the control's edge
    qreal sisiIkon = 0;  // the mark's inset
    qreal radius = 5;
    qreal garis = 1.6;              // the outline's width while open
    QColor Tok::*isi = &Tok::aksen; // the fill while ticked
    qreal ukuranIkon = 16;
    bool ikonMaterial = true;            // the mark drawn through lukisIkonMaterial (else lukisIkon)
    bool redupMati = false;              // disabled: a muted fill, mark and outline
    bool isiHover = false;               // an open box under the pointer is filled with `isian`
    bool lingkaranHover = false;         // a round ink under the box on hover and press
    int durasiMs = 0;                    // the fill and mark move over this time; 0: they jump
    QColor Tok::*tepi = &Tok::teksRedup; // the outline while open
    qreal sisiGaris = 0;                 // the open outline's further inset
    qreal radiusTerbuka = -1;            // the open outline's radius; below 0: `radius`
    bool redupAksen = false;             // disabled: fill and outline in teksRedup, the mark as enabled

    // A term row: 28 × 28, the accent, muted while disabled, filled under the pointer.
    static const GayaCentang &termin();
    // A cell of a selection column: a 22 × 22 hint, the accent, the dash for a partial choice.
    static const GayaCentang &pilihan();
    // A "done" mark: 36 × 36 with a round ink, green, the fill fading in.
    static const GayaCentang &tandaCek();
    // The box of a flat check-box row: 20 × 20, radius 6, the Material mark.
    static const GayaCentang &baris();
    // The box of a check-box card: 20 × 20, a thinner open outline in teksSekunder, muted while disabled.
    static const GayaCentang &barisKartu();
};

// Paints a box of style `g` in `area` (the control's rectangle, before the insets of `g`): `v` is
// how far it is ticked (0 open, 1 ticked), `keadaan` chooses the mark.
void lukisCentang(QPainter &p, const QRectF &area, Qt::CheckState keadaan, qreal v, const GayaCentang &g, bool aktif,
                  bool hover);

class KotakCentang final : public KontrolKlik {
    Q_OBJECT

public:
    // `minta` is called with the state asked for (the other one) on a tap while enabled.
    explicit KotakCentang(std::function<void(bool)> minta, QWidget *parent = nullptr,
                          const GayaCentang &gaya = GayaCentang::termin());

    void setKeadaan(Qt::CheckState keadaan, bool animasi = false);
    void setDicentang(bool dicentang, bool animasi = false)
    {
        setKeadaan(dicentang ? Qt::Checked : Qt::Unchecked, animasi);
    }
    Qt::CheckState keadaan() const { return _keadaan; }
    bool dicentang() const { return _keadaan == Qt::Checked; }
    // As a tap does.
    void klik() { diklik(); }

    QSize sizeHint() const override { return _gaya.petunjuk; }

protected:
    void diklik() override;
    bool bolehTekan() const override { return isEnabled() && static_cast<bool>(_minta); }
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void(bool)> _minta;
    const GayaCentang &_gaya;
    Qt::CheckState _keadaan = Qt::Unchecked;
    std::optional<NilaiBergerak> _gerak;
};

} // namespace lotwise
