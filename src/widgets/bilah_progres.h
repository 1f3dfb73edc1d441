#pragma once

// A progress bar: a track with fully rounded ends and the filled part over it, from the left.
//
//   auto *bilah = new BilahProgres(this);         // 6 px, aksen on isian, moving over 420 ms
//   bilah->setNilai(0.4);
//   bilah->setTakTentu(true);                     // nothing known yet: a segment runs across

#include <QPixmap>
#include <QSize>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

#include "theme.h"
#include "widgets/motion.h"

namespace lotwise {

struct GayaBilahProgres {
    int tinggi = 6;
    WarnaTema jalur = &Tok::isian; // the track
    WarnaTema isi = &Tok::aksen;   // the filled part and the running segment
    // The fill moves to a new value over this time while the bar is shown; 0: it jumps.
    int durasiMs = motion::kDurasiAngkaMs;
    // Indeterminate: a segment of this share of the width runs from beyond the left end to beyond
    // the right one, once every durasiJalanMs, over and over.
    qreal lebarJalan = 0.3;
    int durasiJalanMs = 1400;
    // Thin diagonal lines across the track (rising at 45 degrees from the bottom left), in this
    // colour, 1.4 wide, one every 5 logical pixels; none: a plain track.
    std::optional<QColor> garis;

    static const GayaBilahProgres &bawaan()
    {
        static const GayaBilahProgres s;
        return s;
    }
};

// The filled part is the fraction of the width, but never shorter than the bar is high (so it
// stays a round dot), and absent at 0. Its height is fixed; it takes the width it is given.
class BilahProgres : public QWidget {
    Q_OBJECT

public:
    explicit BilahProgres(QWidget *parent = nullptr, const GayaBilahProgres &st = GayaBilahProgres::bawaan());

    const GayaBilahProgres &gaya() const { return _st; }

    // The fraction to show, clamped to 0..1.
    void setNilai(double fraksi);
    // The fraction asked for (where the fill is heading).
    double fraksi() const { return _tujuan; }
    // The fraction the fill shows now (between the old and the new one while it moves).
    double fraksiTampil() const { return _nilai.nilai(); }

    // The colour of the filled part.
    void setWarna(WarnaTema isi);
    QColor warna() const { return _st.isi.warna(); }

    // While indeterminate the bar shows the running segment instead of the fraction. The segment
    // runs only while the bar is shown.
    void setTakTentu(bool takTentu);
    bool takTentu() const { return _takTentu; }
    // Whether the segment is running now.
    bool berjalan() const { return _jalan.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {100, _st.tinggi}; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    void _ikutiJalan();

    GayaBilahProgres _st;
    QPixmap _garis; // the track's lines, drawn once per size and colour
    double _tujuan = 0;
    bool _takTentu = false;
    NilaiBergerak _nilai;
    QVariantAnimation _jalan;
};

} // namespace lotwise
