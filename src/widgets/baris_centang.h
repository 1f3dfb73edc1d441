#pragma once

// A check-box row: the app's tick box (kotak_centang) at the leading side, a title and an
// optional second line; a tap anywhere on the row asks for the other state through its callback,
// and the owner decides and sets it. Two looks:
//
//   new BarisCentang(QStringLiteral("Lembar Konsumen"), minta, parent);                 // a flat row
//   new BarisCentang({}, minta, parent, GayaBarisCentang::kartu());                     // a card with two lines

#include "widgets/kontrol.h"
#include "widgets/kotak_centang.h"

#include <QMargins>

#include <functional>

namespace lotwise {

struct GayaBarisCentang {
    const GayaCentang *kotak = &GayaCentang::baris();
    qreal kiriKotak = 8; // the box's leading edge; it stands centred in the height
    // A card: an `isian` surface of radius 12, mixed toward `isianKuat` under the pointer.
    // Otherwise a flat row, filled with `isian` under the pointer and `isianKuat` while pressed.
    bool latarKartu = false;
    int tinggi = 38;            // a fixed height; 0: the height of the texts within `tepi`
    QMargins tepi{40, 0, 8, 0}; // around the texts
    GayaTeksTema judul = GayaTeksTema::dengan(14);
    bool adaSub = false; // a second line under the title
    GayaTeksTema sub = GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2, Qt::AlignLeft | Qt::AlignTop);
    int jarakSub = 2;

    // A flat row of 38 px with a one-line title.
    static const GayaBarisCentang &bawaan();
    // A card of a title and a second line, each up to two lines, muted while disabled.
    static const GayaBarisCentang &kartu();
};

class BarisCentang final : public KontrolKlik {
    Q_OBJECT

public:
    // `minta` is called with the state asked for (the other one) on a tap while enabled.
    BarisCentang(const QString &judul, std::function<void(bool)> minta, QWidget *parent = nullptr,
                 const GayaBarisCentang &gaya = GayaBarisCentang::bawaan());

    bool dicentang() const { return _dicentang; }
    void setDicentang(bool dicentang);
    QString judul() const;
    void setJudul(const QString &judul);
    // The second line ("" without one).
    QString subjudul() const;
    void setSubjudul(const QString &sub);
    // As a tap does.
    void klik() { diklik(); }

    QSize sizeHint() const override;

protected:
    void diklik() override;
    bool bolehTekan() const override { return isEnabled(); }
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void(bool)> _minta;
    const GayaBarisCentang &_gaya;
    TeksTema *_judul = nullptr;
    TeksTema *_sub = nullptr;
    bool _dicentang = false;
};

} // namespace lotwise
