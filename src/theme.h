#pragma once

// The look of the program: the nineteen colour tokens, the accent and font choices, the theme
// built from them, and the card decoration every panel and tile paints.
//
// How a control uses it:
//   void Foo::paintEvent(QPaintEvent *) {
//       const Tok &t = Tok::aktif();              // read at paint time, never stored
//       QPainter p(this);
//       lukisKartu(p, rect(), t);                 // card background with its shadow
//       p.setFont(Tema::aktif().font(Teks::TitleMedium));
//       p.setPen(t.teks);
//       ...
//   }
// A change of accent, brightness, font or text scale is one Tema::berubah() signal, after which
// every window repaints (while colours blend, every window repaints on each frame). Controls that
// only paint from Tok::aktif() and Tema::aktif().font() need no connection of their own; Qt's
// FontChange/PaletteChange events reach every widget as usual.

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPalette>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QImage;
class QPainter;
class QVariantAnimation;

namespace lotwise {

class AppSettings;

// ---------------------------------------------------------------------------------------------
// Tokens

// The colour tokens of one theme, in their fixed order.
struct Tok {
    QColor latarHalaman;     // page background
    QColor permukaan;        // surface of cards, dialogs, menus, pickers
    QColor permukaanLembut;  // softer surface (summary boxes)
    QColor isian;            // fill of input fields and subtle fills
    QColor isianKuat;        // stronger fill: hover, switch track off
    QColor garis;            // hairlines: dividers, outlines
    QColor teks;             // primary text
    QColor teksSekunder;     // secondary text, icons
    QColor teksRedup;        // muted text, hints, field icons
    QColor aksen;            // accent
    QColor diAtasAksen;      // text and icons on the accent
    QColor aksenLembut;      // accent tint used as a background
    QColor aksenTeks;        // accent for text on surfaces
    QColor sukses;           // success
    QColor bahaya;           // error, danger
    QColor peringatan;       // warning text and icons
    QColor peringatanLatar;  // warning background
    QColor aksenDalam;       // deep accent
    QColor diAtasAksenDalam; // text on the deep accent

    // The light set of accent A: aksen, aksenTeks and aksenDalam are A, aksenLembut is A at 8%
    // over white, the rest fixed.
    static Tok light(const QColor &aksen);
    // The dark set of accent A (HSL, saturation s): aksen is A with lightness 0.6 and saturation
    // max(s, 0.55); aksenLembut that aksen at 18% over #1C1C1E; aksenTeks A with lightness 0.74
    // and saturation max(s, 0.55); aksenDalam A blended 35% toward black; the rest fixed.
    // Blends are computed per channel in floating point and rounded to the nearest 8-bit value.
    static Tok dark(const QColor &aksen);

    // Every colour blended linearly (alpha included) from this set (t = 0) to `lain` (t = 1).
    Tok lerp(const Tok &lain, qreal t) const;

    // The tokens of the theme now shown (mid-blend while a theme change animates). Read it when
    // painting; do not keep a copy.
    static const Tok &aktif();

    // The black veil laid over the window behind a modal layer, at `opasitas` (0..1), times
    // `muncul` (clamped to 0..1) while it fades in or out. Dialogs, sheets and the navigation
    // drawer use kScrim.
    static QColor scrim(qreal opasitas, qreal muncul = 1);
    static constexpr qreal kScrim = 0.38;

    friend bool operator==(const Tok &, const Tok &) = default;
};

// Shorthand for Tok::aktif().
inline const Tok &tok()
{
    return Tok::aktif();
}

// The tokens in their order with their names, for code that walks all of them.
struct AnggotaTok {
    QColor Tok::*warna;
    const char *nama;
};
inline constexpr std::array<AnggotaTok, 19> kAnggotaTok{{
    {&Tok::latarHalaman, "latarHalaman"},
    {&Tok::permukaan, "permukaan"},
    {&Tok::permukaanLembut, "permukaanLembut"},
    {&Tok::isian, "isian"},
    {&Tok::isianKuat, "isianKuat"},
    {&Tok::garis, "garis"},
    {&Tok::teks, "teks"},
    {&Tok::teksSekunder, "teksSekunder"},
    {&Tok::teksRedup, "teksRedup"},
    {&Tok::aksen, "aksen"},
    {&Tok::diAtasAksen, "diAtasAksen"},
    {&Tok::aksenLembut, "aksenLembut"},
    {&Tok::aksenTeks, "aksenTeks"},
    {&Tok::sukses, "sukses"},
    {&Tok::bahaya, "bahaya"},
    {&Tok::peringatan, "peringatan"},
    {&Tok::peringatanLatar, "peringatanLatar"},
    {&Tok::aksenDalam, "aksenDalam"},
    {&Tok::diAtasAksenDalam, "diAtasAksenDalam"},
}};

// A colour given either as a token (read from the current theme whenever it is asked for) or as
// a fixed value. Style structs of controls hold these, so they never cache a theme colour:
//   WarnaTema a = &Tok::teksSekunder;          // follows the theme
//   WarnaTema b = alfa(Qt::white, 0.7);        // fixed
class WarnaTema {
public:
    WarnaTema(QColor Tok::*token)
        : _token(token)
    {
    } // implicit on purpose
    WarnaTema(const QColor &tetap)
        : _tetap(tetap)
    {
    }
    WarnaTema(Qt::GlobalColor tetap)
        : _tetap(tetap)
    {
    }

    QColor warna(const Tok &t = Tok::aktif()) const { return _token ? t.*_token : _tetap; }
    bool token() const { return _token != nullptr; }

private:
    QColor Tok::*_token = nullptr;
    QColor _tetap;
};

// Colour helpers.
// `c` with its opacity replaced by `opasitas` (0..1): "white at 70%".
QColor alfa(QColor c, qreal opasitas);
// `atas` drawn at `opasitas` over the opaque colour `bawah`: "A at 8% over white".
QColor diAtas(const QColor &atas, qreal opasitas, const QColor &bawah);
// The linear blend of two colours, alpha included, at t.
QColor campur(const QColor &a, const QColor &b, qreal t);

// ---------------------------------------------------------------------------------------------
// Accent and font choices of the settings

struct Aksen {
    QString label;
    QColor warna;

    // The eight accents in the order of the setting (index 0 to 7).
    static const QList<Aksen> &semua();
    // The accent of a setting index; an index out of range gives accent 0.
    static const Aksen &dari(int indeks);
};

struct PilihanFont {
    QString label;
    QString keluarga; // empty: the platform's default font
    QString keterangan;

    // The three font choices in the order of the setting (index 0 to 2).
    static const QList<PilihanFont> &semua();
    // The choice of a setting index; an index out of range gives choice 0.
    static const PilihanFont &dari(int indeks);
};

// Registers the embedded fonts (Inter, Poppins, Material Icons) with Qt that are not registered
// yet. The main window calls it after the splash's first frame; later calls do nothing. False
// when a font file is missing or refused (a warning is logged; text then falls back to the
// platform font).
bool muatFont();
// Registers only the icon font and the given weights of one family (the files "<family>-<weight>"),
// for a first frame that needs no more; muatFont registers the rest later.
void muatFontAwal(const QString &keluarga, const QList<int> &bobot);

// ---------------------------------------------------------------------------------------------
// Type scale

enum class Teks {
    DisplaySmall,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};

struct GayaTeks {
    qreal ukuran; // logical pixels, before the text scale
    int bobot;    // 100 .. 900
    qreal jarak;  // letter spacing in logical pixels
    qreal tinggi; // line height as a multiple of the size; 0: the font's own
    QColor Tok::*warna;

    static const GayaTeks &dari(Teks teks);
};

// ---------------------------------------------------------------------------------------------
// The theme

// Everything a theme consists of, built by buildTheme. The styles of the standard controls are
// carried by the palette; the shared custom controls paint their own from the tokens.
struct ThemeData {
    Tok tok;
    bool gelap = false;
    QString keluarga;  // the font family actually used (the platform's when none was asked for)
    qreal skala = 1.0; // text scale
    QPalette palet;
    QFont font; // the application font: 14 px × skala, weight 400

    // The font of a type-scale style in this theme's family and scale.
    QFont fontTeks(Teks teks) const;
    // A font of `px` logical pixels (× skala) in this theme's family.
    QFont fontPx(qreal px, int bobot = 400, qreal jarak = 0) const;
    // The colour of a type-scale style.
    QColor warnaTeks(Teks teks) const { return tok.*GayaTeks::dari(teks).warna; }
};

// The theme of an accent colour, a brightness and a font family (empty, or a family that is not
// installed: the platform's default font), at a text scale.
ThemeData buildTheme(const QColor &aksen, bool gelap, const QString &keluarga, qreal skala = 1.0);

// The palette of the standard widgets for a token set.
QPalette paletDari(const Tok &t);

// The theme now shown, one for the program. Before anything is applied it is the light theme of
// accent 0 in Inter at scale 1.
class Tema final : public QObject {
    Q_OBJECT

public:
    static Tema &aktif();

    // The tokens now shown: while a change animates, the blend between the old and new set.
    const Tok &tok() const { return _tok; }
    // The theme being moved to (equal to the shown one once a change has finished).
    const ThemeData &data() const { return _data; }
    bool gelap() const { return _data.gelap; }
    QFont font(Teks teks) const { return _data.fontTeks(teks); }
    QFont fontPx(qreal px, int bobot = 400, qreal jarak = 0) const { return _data.fontPx(px, bobot, jarak); }
    QColor warnaTeks(Teks teks) const { return _tok.*GayaTeks::dari(teks).warna; }
    bool beranimasi() const;

    // Makes `tema` the theme: sets the application palette and font, emits berubah() once and
    // repaints every window. With durasiMs > 0 and a change of colours the tokens blend from the
    // ones now shown to the new ones over that time (linear), every window repainting each frame.
    // Applying the theme already shown does nothing.
    void terapkan(const ThemeData &tema, int durasiMs = 0);

    // Applies the theme of the settings now (no animation) and again, with a blend of durasiMs,
    // whenever they change: accent, theme mode (system, light, dark), font and text scale.
    void ikuti(const AppSettings &settings, int durasiMs = 250);
    // The theme the settings ask for.
    static ThemeData dariSettings(const AppSettings &settings);

    // Whether the system prefers dark. Qt 6.5 and later ask the platform's colour scheme. On
    // Qt 6.4: on Windows the "AppsUseLightTheme" choice of the user's personalisation
    // settings; elsewhere the lightness of the platform palette's window colour as it was before
    // the program set its own palette (light when unknown). A change of the system's choice is
    // followed only on Qt 6.5 and later.
    static bool sistemGelap();

    // Repaints every top-level window (and so every widget in it).
    static void lukisUlangSemua();

Q_SIGNALS:
    // The theme changed (tokens, brightness, font or scale). Emitted once per change, at its
    // start; data() is already the new theme.
    void berubah();

private:
    Tema();
    void _setelBingkai(qreal t);

    ThemeData _data;
    Tok _tok;
    Tok _dari;
    QPointer<QVariantAnimation> _anim;
    QPointer<const AppSettings> _settings;
    QMetaObject::Connection _sambungan;
};

// ---------------------------------------------------------------------------------------------
// Card decoration and shared paint helpers

// One drop shadow: colour (with its alpha), offset, blur radius (the blur's sigma is
// 0.57735 × blur + 0.5), no spread.
struct Bayangan {
    QColor warna = QColor::fromRgba(0x0A000000);
    QPointF geser{0, 6};
    qreal blur = 24;

    // The shadow of the card decoration.
    static Bayangan kartu() { return {}; }
    // No shadow.
    static Bayangan tanpa() { return {Qt::transparent, {0, 0}, 0}; }
    // Pills: the navigation bar, the account and project pickers, GayaPil.
    static Bayangan pil() { return {QColor::fromRgba(0x08000000), {0, 2}, 12}; }
    // Menus opened from a control (MenuPil).
    static Bayangan menu() { return {QColor::fromRgba(0x26000000), {0, 10}, 28}; }
    // A list that hangs in the window below its field (a field's suggestions).
    static Bayangan daftarGantung() { return {QColor::fromRgba(0x2E000000), {0, 6}, 18}; }
    // Dialog cards: the account dialogs, the loading card.
    static Bayangan dialog() { return {QColor::fromRgba(0x1F000000), {0, 14}, 36}; }
    // The pages of the document preview: all round, not moved.
    static Bayangan halaman() { return {QColor::fromRgba(0x1F000000), {0, 0}, 18}; }
    // The sliding marker of a step bar, two shadows painted one over the other: a wide soft one
    // and a tight one along its edge.
    static Bayangan penanda() { return {QColor::fromRgba(0x12000000), {0, 3}, 10}; }
    static Bayangan penandaRapat() { return {QColor::fromRgba(0x0D000000), {0, 1}, 2}; }
    // Hard shadows (no blur): the control paints its shape once more in `warna`, lower by `geser`,
    // under itself.
    // The chosen segment of the settings' segmented picker.
    static Bayangan segmenPilihan() { return {QColor::fromRgba(0x0E000000), {0, 1}, 0}; }
    // The chosen half of a two-way segment switch.
    static Bayangan segmenDua() { return {QColor::fromRgba(0x12000000), {0, 1}, 0}; }
    // The knob of a switch.
    static Bayangan kenopSaklar() { return {QColor::fromRgba(0x1E000000), {0, 0.6}, 0}; }
    // A message at the bottom of the window (also 1 px narrower on each side).
    static Bayangan pesanBawah() { return {QColor::fromRgba(0x28000000), {0, 3}, 0}; }
    // The indicator of a segmented choice: three layers, each 1 px wider all round than the one
    // before and 2 less in alpha, from this colour outwards.
    static Bayangan indikatorSegmen() { return {QColor::fromRgba(0x06000000), {0, 1}, 0}; }
    bool ada() const { return warna.alpha() > 0; }
    // How far the shadow reaches beyond the card on each side, in logical pixels.
    QMargins jangkauan() const;
};

// The card decoration: a rounded rectangle (all corners `radius`) filled with `warna` (the token
// permukaan when none is given) over its shadow. The shadow is painted outside `r`; keep room for
// it (Bayangan::jangkauan) inside the paint device.
void lukisKartu(QPainter &p, const QRectF &r, const Tok &t = Tok::aktif(), qreal radius = 20,
                std::optional<QColor> warna = std::nullopt, const Bayangan &bayangan = Bayangan::kartu());

// A Gaussian blur of an image with the given sigma (in the image's pixels); the result has the
// image's format (Alpha8 stays Alpha8, everything else becomes ARGB32 premultiplied) and size.
// Edges are extended. From sigma 2 on it is three successive box blurs (the usual close match of
// a Gaussian), whose cost does not grow with the sigma.
QImage kaburkan(const QImage &gambar, qreal sigma);

// Draws `teks` in the painter's font with every digit in a cell of the widest digit's width
// (figures of equal width, so a running counter does not jitter), aligned in `r` by `align`
// (horizontal: left, right or centre; vertical: top, bottom or centre).
void lukisTeksAngkaTetap(QPainter &p, const QRectF &r, Qt::Alignment align, const QString &teks);
// The width lukisTeksAngkaTetap needs for `teks` in `font`.
qreal lebarTeksAngkaTetap(const QFont &font, const QString &teks);

} // namespace lotwise
