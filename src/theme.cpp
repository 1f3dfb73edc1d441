/*
 * Turns an accent, a dark flag, a font family and a scale into a ThemeData and fades the
 * application to it. Tema keeps three sets of colours: the target in _data, the ones shown in _tok
 * and the start of a fade in _dari; terapkan sets them up, and _setelBingkai moves _tok at each
 * tick, sets the palette and repaints the windows. An embedded font has to be registered before
 * buildTheme looks its family up, else the platform font is used. The rest is painting: rounded
 * cards with cached, blurred shadows, and text whose digits share one width.
 */
#include "theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QSettings>
#include <QStyleHints>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "settings.h"

namespace lotwise {

namespace {

Q_LOGGING_CATEGORY(lcTema, "lotwise.tema")

int kanal(double v)
{
    // Maps 0..1 to 0..255 and clamps, so small overshoots from the HSL arithmetic cannot make an
    // invalid QColor; 0.5 gives 128.
    return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

// A channel value on the 0..255 scale, rounded to the nearest whole number.
int bulat(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

QColor dariRgbF(double r, double g, double b, double a = 1.0)
{
    return QColor(kanal(r), kanal(g), kanal(b), kanal(a));
}

// Hue in degrees from 0 up to 360, saturation and lightness from 0 to 1. Alpha is not carried, so
// callers pass it on separately.
struct Hsl {
    double h, s, l;
};

// HSL in double precision; QColor's own conversion works on 16-bit components and can round a
// channel differently.
Hsl keHsl(const QColor &c)
{
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double d = mx - mn;
    const double l = (mx + mn) / 2;
    double h = 0;
    // A grey has no hue and keeps 0, which also avoids dividing by d == 0.
    if (d > 0) {
        if (mx == r)
            h = 60 * std::fmod((g - b) / d, 6.0);
        else if (mx == g)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
        // Reds that lean to blue come out negative: (255, 0, 51) gives -12, which becomes 348.
        if (h < 0)
            h += 360;
    }
    // For black and white the divisor would be 0, so colours without any spread get saturation 0
    // directly.
    const double s = (l >= 1.0 || d == 0) ? 0.0 : std::clamp(d / (1 - std::abs(2 * l - 1)), 0.0, 1.0);
    return {h, s, l};
}

QColor dariHsl(const Hsl &w, int alpha = 255)
{
    // c is the spread between the strongest and weakest channel, x the middle channel and m the
    // amount added to all three to reach the lightness. The branches below pick which channel gets
    // c and which gets x, by 60-degree sector.
    const double c = (1 - std::abs(2 * w.l - 1)) * w.s;
    const double hp = w.h / 60.0;
    const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1));
    const double m = w.l - c / 2;
    double r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    QColor hasil = dariRgbF(r + m, g + m, b + m);
    hasil.setAlpha(alpha);
    return hasil;
}

// A with lightness l and saturation at least 0.55.
QColor aksenGelap(const QColor &a, double l)
{
    Hsl w = keHsl(a);
    // Raises dull accents only. The accent (24, 22, 121) has hue 241 and saturation 0.69, which
    // stays; at l = 0.6 it becomes (85, 82, 224).
    w.s = std::max(w.s, 0.55);
    w.l = l;
    return dariHsl(w, a.alpha());
}

QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Colours and tokens

QColor alfa(QColor c, qreal opasitas)
{
    // Replaces the alpha instead of multiplying it; a caller that wants to fade a translucent
    // colour multiplies by alphaF() first.
    c.setAlpha(kanal(std::clamp<double>(opasitas, 0, 1)));
    return c;
}

QColor diAtas(const QColor &atas, qreal opasitas, const QColor &bawah)
{
    // Uses only `opasitas` as the weight: the alpha of `atas` is ignored and that of `bawah` is
    // kept. Accent (24, 22, 121) at 0.08 on white gives (237, 236, 244).
    const double o = std::clamp<double>(opasitas, 0, 1);
    return QColor(bulat(atas.red() * o + bawah.red() * (1 - o)), bulat(atas.green() * o + bawah.green() * (1 - o)),
                  bulat(atas.blue() * o + bawah.blue() * (1 - o)), bawah.alpha());
}

QColor campur(const QColor &a, const QColor &b, qreal t)
{
    // Works on whole channels, alpha included, and bulat clamps the result, so t outside 0..1
    // still yields a valid colour. From 121 to 0 at t = 0.35 the result is 79.
    auto k = [t](int x, int y) { return bulat(x + (y - x) * t); };
    return QColor(k(a.red(), b.red()), k(a.green(), b.green()), k(a.blue(), b.blue()), k(a.alpha(), b.alpha()));
}

Tok Tok::light(const QColor &aksen)
{
    Tok t;
    t.latarHalaman = argb(0xFFEEEEF1);
    t.permukaan = argb(0xFFFFFFFF);
    t.permukaanLembut = argb(0xFFFBFBFD);
    t.isian = argb(0xFFF4F4F6);
    t.isianKuat = argb(0xFFE8E8ED);
    t.garis = argb(0x14000000);
    t.teks = argb(0xFF1D1D1F);
    t.teksSekunder = argb(0xFF6E6E73);
    t.teksRedup = argb(0xFF86868B);
    t.aksen = aksen;
    t.diAtasAksen = argb(0xFFFFFFFF);
    // Mixed to an opaque colour rather than made translucent, so it looks the same on any surface.
    t.aksenLembut = diAtas(aksen, 0.08, Qt::white);
    t.aksenTeks = aksen;
    t.sukses = argb(0xFF248A3D);
    t.bahaya = argb(0xFFD70015);
    t.peringatan = argb(0xFF9A6033);
    t.peringatanLatar = argb(0xFFFFF4E5);
    t.aksenDalam = aksen;
    t.diAtasAksenDalam = argb(0xFFFFFFFF);
    return t;
}

Tok Tok::dark(const QColor &aksen)
{
    Tok t;
    t.latarHalaman = argb(0xFF0C0C0E);
    t.permukaan = argb(0xFF1A1A1C);
    t.permukaanLembut = argb(0xFF151517);
    t.isian = argb(0xFF2C2C2E);
    t.isianKuat = argb(0xFF3A3A3C);
    t.garis = argb(0x1FFFFFFF);
    t.teks = argb(0xFFF5F5F7);
    t.teksSekunder = argb(0xFFA1A1A6);
    t.teksRedup = argb(0xFF8E8E93);
    // The raw accent is lightened for dark surfaces. This has to come before aksenLembut, which
    // mixes the lightened t.aksen and not the parameter.
    t.aksen = aksenGelap(aksen, 0.6);
    t.diAtasAksen = argb(0xFFFFFFFF);
    t.aksenLembut = diAtas(t.aksen, 0.18, argb(0xFF1C1C1E));
    t.aksenTeks = aksenGelap(aksen, 0.74);
    t.sukses = argb(0xFF30D158);
    t.bahaya = argb(0xFFFF453A);
    t.peringatan = argb(0xFFFFB340);
    t.peringatanLatar = argb(0xFF3A2A12);
    // Made from the raw accent, so it stays darker than the accent itself; black takes the
    // accent's alpha so that the mix leaves alpha unchanged.
    t.aksenDalam = campur(aksen, QColor(0, 0, 0, aksen.alpha()), 0.35);
    t.diAtasAksenDalam = argb(0xFFFFFFFF);
    return t;
}

Tok Tok::lerp(const Tok &lain, qreal t) const
{
    Tok hasil;
    // Only the members listed in kAnggotaTok are mixed. A colour added to Tok but not to that
    // table would keep its default value during a fade.
    for (const AnggotaTok &a : kAnggotaTok)
        hasil.*a.warna = campur(this->*a.warna, lain.*a.warna, t);
    return hasil;
}

const Tok &Tok::aktif()
{
    return Tema::aktif().tok();
}

QColor Tok::scrim(qreal opasitas, qreal muncul)
{
    // `muncul` is clamped but `opasitas` is not, so callers keep it within 0..1. Opacity 0.5 at
    // half appearance gives alpha 64.
    return QColor(0, 0, 0, qRound(255 * opasitas * std::clamp<qreal>(muncul, 0, 1)));
}

// ---------------------------------------------------------------------------------------------
// Choices

const QList<Aksen> &Aksen::semua()
{
    // dariSettings looks accents up by position, so reordering this list changes what a stored
    // index selects; add new entries at the end.
    static const QList<Aksen> daftar{
        {QStringLiteral("Navy Marvane"), argb(0xFF181679)}, {QStringLiteral("Royal"), argb(0xFF2A27A6)},
        {QStringLiteral("Indigo"), argb(0xFF3D3AC2)},       {QStringLiteral("Biru Laut"), argb(0xFF1B3A8F)},
        {QStringLiteral("Biru Baja"), argb(0xFF2B5F8F)},    {QStringLiteral("Teal"), argb(0xFF1B6E75)},
        {QStringLiteral("Hijau"), argb(0xFF27503A)},        {QStringLiteral("Ungu"), argb(0xFF6B3F8F)},
    };
    return daftar;
}

const Aksen &Aksen::dari(int indeks)
{
    const QList<Aksen> &d = semua();
    // An index outside the list, such as -1 or 8 here, falls back to the first accent instead of
    // tripping the bounds check of at().
    return d.at(indeks >= 0 && indeks < d.size() ? indeks : 0);
}

const QList<PilihanFont> &PilihanFont::semua()
{
    // The last choice has an empty family, which buildTheme turns into the platform's general
    // font. As with the accents, settings refer to entries by position.
    static const QList<PilihanFont> daftar{
        {QStringLiteral("Inter"), QStringLiteral("Inter"), QStringLiteral("Gaya Apple (SF Pro)")},
        {QStringLiteral("Poppins"), QStringLiteral("Poppins"), QStringLiteral("Gaya situs web perusahaan")},
        {QStringLiteral("Segoe UI"), QString(), QStringLiteral("Font bawaan Windows")},
    };
    return daftar;
}

const PilihanFont &PilihanFont::dari(int indeks)
{
    const QList<PilihanFont> &d = semua();
    return d.at(indeks >= 0 && indeks < d.size() ? indeks : 0);
}

namespace {

// The embedded font files, and which of them are registered (or were refused) so far.
struct BerkasFont {
    QStringList semua;
    QSet<QString> dicoba;
    // Turns false at the first missing or refused file and never returns to true, so the result of
    // muatFont also covers failures met earlier in muatFontAwal.
    bool semuaMuat = true;
};

BerkasFont &berkasFont()
{
    // The directory is listed once, on first use, and the missing-font warning is logged once with
    // it.
    static BerkasFont b = [] {
        BerkasFont awal;
        awal.semua = QDir(QStringLiteral(":/fonts")).entryList(QDir::Files, QDir::Name);
        if (awal.semua.isEmpty()) {
            qCWarning(lcTema) << "no embedded fonts found; text uses the platform font";
            awal.semuaMuat = false;
        }
        if (!awal.semua.contains(QStringLiteral("MaterialIcons.ttf")))
            awal.semuaMuat = false;
        return awal;
    }();
    return b;
}

void muatBerkasFont(BerkasFont &b, const QString &nama)
{
    if (b.dicoba.contains(nama))
        return;
    // Recorded before the attempt, so a refused file is neither tried again nor reported twice.
    b.dicoba.insert(nama);
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + nama) < 0) {
        qCWarning(lcTema) << "font" << nama << "could not be loaded";
        b.semuaMuat = false;
    }
}

} // namespace

void muatFontAwal(const QString &keluarga, const QList<int> &bobot)
{
    BerkasFont &b = berkasFont();
    for (const QString &nama : std::as_const(b.semua)) {
        // The icon font is needed whatever the family, since icons are drawn as text. With an
        // empty family it is the only file loaded here.
        bool perlu = nama == QStringLiteral("MaterialIcons.ttf");
        // File names follow family-weight.extension: "Inter" with 600 matches a name starting with
        // "Inter-600.". The closing dot keeps a weight from matching a longer name.
        for (int w : bobot)
            perlu = perlu || (!keluarga.isEmpty() && nama.startsWith(keluarga + u'-' + QString::number(w) + u'.'));
        if (perlu)
            muatBerkasFont(b, nama);
    }
}

bool muatFont()
{
    // Loads what muatFontAwal left out; files already tried are skipped, so calling this again
    // costs little.
    BerkasFont &b = berkasFont();
    for (const QString &nama : std::as_const(b.semua))
        muatBerkasFont(b, nama);
    return b.semuaMuat;
}

// ---------------------------------------------------------------------------------------------
// Type scale and theme data

const GayaTeks &GayaTeks::dari(Teks teks)
{
    // The enum value is the row index, so the rows have to stay in the order of Teks and grow
    // together with it. A value past the end makes at() throw.
    static const std::array<GayaTeks, 12> tabel{{
        {34, 700, -0.8, 1.1, &Tok::teks},         // DisplaySmall
        {34, 600, -1.0, 1.1, &Tok::teks},         // HeadlineMedium
        {22, 700, -0.4, 0, &Tok::teks},           // HeadlineSmall
        {19, 600, -0.3, 0, &Tok::teks},           // TitleLarge
        {15.5, 600, -0.2, 0, &Tok::teks},         // TitleMedium
        {13.5, 600, -0.1, 0, &Tok::teks},         // TitleSmall
        {15, 400, -0.15, 0, &Tok::teks},          // BodyLarge
        {13.5, 400, -0.1, 0, &Tok::teksSekunder}, // BodyMedium
        {12, 400, 0, 0, &Tok::teksRedup},         // BodySmall
        {14, 600, -0.1, 0, &Tok::teks},           // LabelLarge
        {12.5, 500, 0, 0, &Tok::teks},            // LabelMedium
        {11, 600, 0.2, 0, &Tok::teksRedup},       // LabelSmall
    }};
    return tabel.at(static_cast<std::size_t>(teks));
}

QFont ThemeData::fontPx(qreal px, int bobot, qreal jarak) const
{
    // With a scale of 1, 14 px becomes 10.5 pt.
    QFont f(keluarga);
    // Sizes are logical pixels; Qt's logical DPI is 96 with high-DPI scaling on.
    f.setPointSizeF(px * skala * 72.0 / 96.0);
    // Clamped because QFont accepts only a limited range of weights.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(bobot, 100, 900)));
    if (jarak != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, jarak);
    return f;
}

QFont ThemeData::fontTeks(Teks teks) const
{
    const GayaTeks &g = GayaTeks::dari(teks);
    return fontPx(g.ukuran, g.bobot, g.jarak);
}

QPalette paletDari(const Tok &t)
{
    QPalette p;
    // Judged from the colours rather than from a flag, because _setelBingkai also passes
    // half-faded tokens. The tooltip colour therefore switches in one step when the page
    // background crosses the middle.
    const bool gelap = t.latarHalaman.lightness() < 128;
    const QColor tooltip = gelap ? argb(0xFF3A3A3C) : argb(0xFF1D1D1F);
    // Every group is filled, since a group left out would keep default colours; inactive windows
    // thus look like active ones.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, t.latarHalaman);
        p.setColor(g, QPalette::WindowText, t.teks);
        p.setColor(g, QPalette::Base, t.permukaan);
        p.setColor(g, QPalette::AlternateBase, t.permukaanLembut);
        p.setColor(g, QPalette::ToolTipBase, tooltip);
        p.setColor(g, QPalette::ToolTipText, Qt::white);
        p.setColor(g, QPalette::PlaceholderText, t.teksRedup);
        p.setColor(g, QPalette::Text, t.teks);
        p.setColor(g, QPalette::Button, t.isian);
        p.setColor(g, QPalette::ButtonText, t.teks);
        p.setColor(g, QPalette::BrightText, t.diAtasAksen);
        p.setColor(g, QPalette::Light, t.permukaan);
        p.setColor(g, QPalette::Midlight, t.isian);
        p.setColor(g, QPalette::Mid, t.isianKuat);
        p.setColor(g, QPalette::Dark, t.teksRedup);
        p.setColor(g, QPalette::Shadow, QColor(0, 0, 0, 60));
        p.setColor(g, QPalette::Highlight, t.aksen);
        p.setColor(g, QPalette::HighlightedText, t.diAtasAksen);
        p.setColor(g, QPalette::Link, t.aksenTeks);
        p.setColor(g, QPalette::LinkVisited, t.aksenTeks);
    }
    // Must follow the loop, which has just written the normal colours into the disabled group as
    // well.
    p.setColor(QPalette::Disabled, QPalette::WindowText, t.teksRedup);
    p.setColor(QPalette::Disabled, QPalette::Text, t.teksRedup);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, t.teksRedup);
    p.setColor(QPalette::Disabled, QPalette::Highlight, t.isianKuat);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, t.teksRedup);
    return p;
}

ThemeData buildTheme(const QColor &aksen, bool gelap, const QString &keluarga, qreal skala)
{
    ThemeData d;
    // Order matters from here on: the palette is derived from tok, and fontPx reads keluarga and
    // skala.
    d.tok = gelap ? Tok::dark(aksen) : Tok::light(aksen);
    d.gelap = gelap;
    // Zero, negative, infinite or NaN scales become 1, so a damaged setting cannot make the text
    // vanish.
    d.skala = skala > 0 && std::isfinite(skala) ? skala : 1.0;
    // hasFamily sees only fonts registered so far. An embedded family asked for too early
    // therefore ends up as the platform font in this ThemeData.
    d.keluarga = !keluarga.isEmpty() && QFontDatabase::hasFamily(keluarga)
                     ? keluarga
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    d.palet = paletDari(d.tok);
    d.font = d.fontPx(14);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Tema

namespace {
// The application palette before the program set its own: the platform's choice.
std::optional<QPalette> &paletSistem()
{
    static std::optional<QPalette> p;
    return p;
}

void ingatPaletSistem()
{
    // Stored once, and only while an application exists. It has to run before the first
    // setPalette, after which the platform's own colours could no longer be read.
    if (!paletSistem() && QCoreApplication::instance())
        paletSistem() = QGuiApplication::palette();
}

QApplication *aplikasi()
{
    // Null without an application and also under a plain QGuiApplication, where there are no
    // widgets to style.
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}
} // namespace

Tema::Tema()
{
    // Filled by hand instead of through buildTheme, which asks the font database and so needs an
    // application object.
    _data.tok = Tok::light(Aksen::dari(0).warna);
    _data.keluarga = PilihanFont::dari(0).keluarga;
    _data.palet = paletDari(_data.tok);
    _tok = _data.tok;
    _dari = _tok;
}

Tema &Tema::aktif()
{
    static Tema tema;
    return tema;
}

bool Tema::beranimasi() const
{
    return _anim && _anim->state() == QAbstractAnimation::Running;
}

void Tema::terapkan(const ThemeData &tema, int durasiMs)
{
    // Compared with the target, not with the colours shown: asking again for the theme already
    // being faded to lets the fade run on undisturbed.
    const bool warnaSama = tema.tok == _data.tok;
    const bool fontSama = tema.keluarga == _data.keluarga && qFuzzyCompare(tema.skala, _data.skala);
    // Nothing changed, so there is no signal and no repaint either. This makes repeated calls from
    // ikuti cheap.
    if (warnaSama && fontSama && tema.gelap == _data.gelap && tema.font == _data.font)
        return;
    ingatPaletSistem();
    const bool fontBerubah = !fontSama || tema.font != _data.font;
    _data = tema;
    QApplication *app = aplikasi();
    if (app && fontBerubah)
        QApplication::setFont(_data.font);

    // The shown colours decide whether a fade is needed; a change of font alone with settled
    // colours takes the immediate branch. Fonts are never faded: they were set just above.
    const bool animasi = durasiMs > 0 && !(_tok == _data.tok) && QCoreApplication::instance();
    if (animasi) {
        if (!_anim) {
            _anim = new QVariantAnimation(QCoreApplication::instance());
            _anim->setStartValue(0.0);
            _anim->setEndValue(1.0);
            connect(_anim, &QVariantAnimation::valueChanged, this,
                    [this](const QVariant &v) { _setelBingkai(v.toReal()); });
            // Ends exactly on the target colours and the stored palette, whatever value the last
            // tick carried.
            connect(_anim, &QVariantAnimation::finished, this, [this] { _setelBingkai(1.0); });
        }
        // Stop before changing _dari, then start from what is on screen: a switch made halfway
        // through a fade continues from the mixed colours instead of jumping back.
        _anim->stop();
        _dari = _tok;
        _anim->setDuration(durasiMs);
        _anim->start();
    } else {
        if (_anim)
            _anim->stop();
        _tok = _data.tok;
        if (app)
            QApplication::setPalette(_data.palet);
    }
    // Sent once per change, at the start of a fade. The ticks after it only repaint, so listeners
    // should not expect a signal when the fade ends.
    Q_EMIT berubah();
    lukisUlangSemua();
}

void Tema::_setelBingkai(qreal t)
{
    _tok = t >= 1.0 ? _data.tok : _dari.lerp(_data.tok, t);
    // Mixed frames need a palette built from their own tokens; the last one reuses the palette
    // that came with the theme.
    if (aplikasi())
        QApplication::setPalette(t >= 1.0 ? _data.palet : paletDari(_tok));
    lukisUlangSemua();
}

ThemeData Tema::dariSettings(const AppSettings &settings)
{
    // The system is asked only in Sistem mode; the two fixed modes do not depend on it.
    const bool gelap = settings.mode() == ModeTema::Gelap || (settings.mode() == ModeTema::Sistem && sistemGelap());
    return buildTheme(Aksen::dari(settings.aksen()).warna, gelap, PilihanFont::dari(settings.font()).keluarga,
                      settings.skala());
}

void Tema::ikuti(const AppSettings &settings, int durasiMs)
{
    // Drops the earlier connection, so following another settings object does not leave the first
    // one driving the theme.
    disconnect(_sambungan);
    _settings = &settings;
    // The first application is immediate; only later changes fade over durasiMs.
    terapkan(dariSettings(settings), 0);
    auto ulang = [this, durasiMs] {
        if (_settings)
            terapkan(dariSettings(*_settings), durasiMs);
    };
    _sambungan = connect(&settings, &AppSettings::changed, this, ulang);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    static QMetaObject::Connection sistem;
    disconnect(sistem);
    // A change of the system scheme runs the same path in every mode. With a fixed mode the
    // resulting theme is equal to the current one and terapkan returns early.
    sistem = connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, ulang);
#endif
}

bool Tema::sistemGelap()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#elif defined(Q_OS_WIN)
    const QSettings personal(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value reads as 1, which means light.
    return personal.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // Looks at the remembered platform palette, because the current one may already be the
    // program's own and would only report the theme back. Without an application the answer is
    // light.
    ingatPaletSistem();
    if (!paletSistem())
        return false;
    return paletSistem()->color(QPalette::Window).lightness() < 128;
#endif
}

void Tema::lukisUlangSemua()
{
    if (!aplikasi())
        return;
    const QWidgetList jendela = QApplication::topLevelWidgets();
    for (QWidget *w : jendela)
        w->update();
}

// ---------------------------------------------------------------------------------------------
// Blur, shadows and the card

namespace {

// Needs sigma above 0, since it divides by its square; kaburkan returns earlier otherwise. The
// reach is three sigma, at least one pixel: sigma 1 gives jari 3 and seven weights.
std::vector<int> kernelGauss(qreal sigma, int &jari)
{
    jari = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<double> w(static_cast<std::size_t>(2 * jari + 1));
    double total = 0;
    for (int i = -jari; i <= jari; ++i) {
        w[static_cast<std::size_t>(i + jari)] = std::exp(-(i * i) / (2 * sigma * sigma));
        total += w[static_cast<std::size_t>(i + jari)];
    }
    std::vector<int> hasil(w.size());
    int jumlah = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Weights are whole numbers with 65536 standing for 1. Rounding each can leave the sum
        // slightly off, which would brighten or darken flat areas.
        hasil[i] = static_cast<int>(std::lround(w[i] / total * 65536));
        jumlah += hasil[i];
    }
    hasil[static_cast<std::size_t>(jari)] += 65536 - jumlah; // the weights add up to exactly 1
    return hasil;
}

// One pass of the separable blur over `n` lines of `panjang` pixels each; `langkahPiksel` and
// `langkahBaris` are byte distances between neighbouring pixels and lines.
void lintasan(const uchar *src, uchar *dst, int n, int panjang, qsizetype langkahPiksel, qsizetype langkahBaris,
              int kanalPerPiksel, const std::vector<int> &k, int jari)
{
    // src and dst must be different buffers, because each output pixel reads neighbours that would
    // otherwise already be overwritten.
    for (int baris = 0; baris < n; ++baris) {
        const uchar *s = src + baris * langkahBaris;
        uchar *d = dst + baris * langkahBaris;
        for (int x = 0; x < panjang; ++x) {
            int acc[4] = {0, 0, 0, 0};
            for (int i = -jari; i <= jari; ++i) {
                // Beyond the edges the border pixel is repeated, so the weights still add up and
                // borders do not fade.
                const int xi = std::clamp(x + i, 0, panjang - 1);
                const int w = k[static_cast<std::size_t>(i + jari)];
                const uchar *px = s + xi * langkahPiksel;
                for (int c = 0; c < kanalPerPiksel; ++c)
                    acc[c] += w * px[c];
            }
            uchar *out = d + x * langkahPiksel;
            for (int c = 0; c < kanalPerPiksel; ++c)
                out[c] = static_cast<uchar>(std::clamp((acc[c] + 32768) >> 16, 0, 255));
        }
    }
}

} // namespace

namespace {

// Widths of three box blurs whose succession matches a Gaussian of `sigma`.
std::array<int, 3> lebarKotak(qreal sigma)
{
    constexpr int n = 3;
    // The width three equal boxes would need. For sigma 3 it is about 6.08, so bawah becomes 6 and
    // then 5, and atas 7.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int bawah = static_cast<int>(std::floor(ideal));
    // Widths have to be odd: a box then has a centre pixel and does not shift the picture.
    if (bawah % 2 == 0)
        --bawah;
    const int atas = bawah + 2;
    const double mIdeal = (12 * sigma * sigma - n * bawah * bawah - 4 * n * bawah - 3 * n) / (-4.0 * bawah - 4);
    // How many of the boxes take the smaller width so that the total spread comes closest. For
    // sigma 3 this is 1.5, rounded to 2, which gives widths 5, 5 and 7.
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> hasil{};
    for (int i = 0; i < n; ++i)
        hasil[static_cast<std::size_t>(i)] = i < m ? bawah : atas;
    return hasil;
}

// One box blur of width 2r+1 along `n` lines (edges extended), with running sums.
void lintasanKotak(const uchar *src, uchar *dst, int n, int panjang, qsizetype langkahPiksel, qsizetype langkahBaris,
                   int kanalPerPiksel, int r)
{
    const int w = 2 * r + 1;
    for (int baris = 0; baris < n; ++baris) {
        const uchar *s = src + baris * langkahBaris;
        uchar *d = dst + baris * langkahBaris;
        for (int c = 0; c < kanalPerPiksel; ++c) {
            auto px = [&](int x) { return static_cast<int>(s[std::clamp(x, 0, panjang - 1) * langkahPiksel + c]); };
            int jumlah = 0;
            // The window around pixel 0, with the left border pixel counted once for each position
            // outside the line.
            for (int i = -r; i <= r; ++i)
                jumlah += px(i);
            for (int x = 0; x < panjang; ++x) {
                // Adding w / 2 rounds to nearest. A mean of bytes stays within 0..255, so no clamp
                // is needed.
                d[x * langkahPiksel + c] = static_cast<uchar>((jumlah + w / 2) / w);
                // Moves the window one pixel on: one value enters at the right and one leaves at
                // the left, whatever r is. It reads src again, so dst must be another buffer.
                jumlah += px(x + r + 1) - px(x - r);
            }
        }
    }
}

} // namespace

QImage kaburkan(const QImage &gambar, qreal sigma)
{
    const bool alpha8 = gambar.format() == QImage::Format_Alpha8;
    // Colour images are blurred premultiplied, so transparent pixels add no colour of their own at
    // the edges.
    QImage src = alpha8 ? gambar.copy() : gambar.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null image or a sigma of 0 or less comes back unblurred, though colour images are already
    // converted.
    if (src.isNull() || sigma <= 0)
        return src;
    const int bpp = alpha8 ? 1 : 4;
    // Same size and format as src, so both share one line length and the passes below can use
    // src.bytesPerLine() for either.
    QImage tmp(src.size(), src.format());
    tmp.setDevicePixelRatio(src.devicePixelRatio());
    auto duaArah = [&](auto lintas) {
        // Rows first, from src to tmp.
        lintas(src.constBits(), tmp.bits(), src.height(), src.width(), bpp, src.bytesPerLine());
        // Then columns, by swapping the counts and the steps: the next pixel is one line away and
        // the next line one pixel away. The result ends in src again, ready for another round.
        lintas(tmp.constBits(), src.bits(), src.width(), src.height(), src.bytesPerLine(), bpp);
    };
    if (sigma < 2) {
        // Small blurs: the exact kernel.
        int jari = 0;
        const std::vector<int> k = kernelGauss(sigma, jari);
        duaArah([&](const uchar *a, uchar *b, int n, int p, qsizetype lp, qsizetype lb) {
            lintasan(a, b, n, p, lp, lb, bpp, k, jari);
        });
    } else {
        // Larger ones: three box blurs, whose cost does not grow with the radius.
        for (int w : lebarKotak(sigma)) {
            duaArah([&](const uchar *a, uchar *b, int n, int p, qsizetype lp, qsizetype lb) {
                // A box of width w reaches (w - 1) / 2 pixels to each side: 5 gives 2.
                lintasanKotak(a, b, n, p, lp, lb, bpp, (w - 1) / 2);
            });
        }
    }
    return src;
}

QMargins Bayangan::jangkauan() const
{
    if (!ada())
        return {};
    auto sisi = [](qreal v) { return std::max(0, static_cast<int>(std::ceil(v))); };
    // The offset moves room from one side to the other: blur 20 with an offset of (0, 4) needs 20
    // left, 16 above, 20 right and 24 below. A negative side becomes 0.
    return {sisi(blur - geser.x()), sisi(blur - geser.y()), sisi(blur + geser.x()), sisi(blur + geser.y())};
}

namespace {

qreal sigmaDari(qreal blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// The blurred shadow of a rounded rectangle of size `ukuran` (logical), with `tepi` logical
// pixels of room on every side, in device pixels of `dpr`.
QPixmap gambarBayangan(QSizeF ukuran, qreal radius, const Bayangan &b, int tepi, qreal dpr)
{
    // Whatever changes the pixels has to be in the key. `tepi` can stay out because the caller
    // derives it from the blur, and the offset because it only moves the finished picture.
    const QString kunci = QStringLiteral("lotwise-bayangan-%1x%2-%3-%4-%5-%6")
                              .arg(ukuran.width())
                              .arg(ukuran.height())
                              .arg(radius)
                              .arg(b.blur)
                              .arg(b.warna.rgba(), 0, 16)
                              .arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(kunci, &pm))
        return pm;
    const QSize px = ((ukuran + QSizeF(2 * tepi, 2 * tepi)) * dpr).toSize();
    QImage topeng(px, QImage::Format_Alpha8);
    // A new QImage holds undefined bytes, so it is cleared before drawing.
    topeng.fill(0);
    {
        QPainter q(&topeng);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::black);
        q.scale(dpr, dpr);
        q.drawRoundedRect(QRectF(QPointF(tepi, tepi), ukuran), radius, radius);
    }
    // The blur runs on device pixels, hence the factor dpr.
    topeng = kaburkan(topeng, sigmaDari(b.blur) * dpr);
    QImage warna(px, QImage::Format_ARGB32_Premultiplied);
    warna.fill(b.warna);
    {
        QPainter q(&warna);
        // Keeps the flat colour only as far as the blurred mask covers it, which multiplies the
        // colour's own alpha by the mask.
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        q.drawImage(0, 0, topeng);
    }
    pm = QPixmap::fromImage(std::move(warna));
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(kunci, pm);
    return pm;
}

// `tertutup`: an opaque card will be painted over r, so the middle of the shadow, which lies
// wholly under the card, is not painted at all (stretching it over a large card is the costly
// part of a frame).
void lukisBayangan(QPainter &p, const QRectF &r, qreal radius, const Bayangan &b, bool tertutup)
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Room for three sigma of blur around the shape. With blur 10 and radius 12 this is 19, and
    // `sudut` becomes 31.
    const int tepi = static_cast<int>(std::ceil(sigmaDari(b.blur) * 3));
    const QRectF tujuan = r.translated(b.geser).adjusted(-tepi, -tepi, tepi, tepi);
    const int sudut = static_cast<int>(std::ceil(radius)) + tepi; // corner reach inside the card
    // Too small for corners that do not overlap (under 64 in that example), so the shadow is made
    // at the real size. Each such size takes its own cache entry, while larger cards share one
    // tile.
    if (r.width() < 2 * sudut + 2 || r.height() < 2 * sudut + 2) {
        // An empty source rectangle makes QPainter draw the whole pixmap.
        p.drawPixmap(tujuan, gambarBayangan(r.size(), radius, b, tepi, dpr), QRectF());
        return;
    }
    // Nine slices of the shadow of a small card: corners kept, the one-pixel middle stretched.
    const qreal sisi = 2.0 * sudut + 2;
    const QPixmap ubin = gambarBayangan(QSizeF(sisi, sisi), radius, b, tepi, dpr);
    const qreal m = sudut + tepi;        // slice margin, logical
    const qreal total = sisi + 2 * tepi; // tile size, logical
    // In the example m is 50 and total 102, so the cuts lie at 0, 50, 52 and 102; the target cuts
    // keep the outer 50 and stretch the rest.
    const qreal xs[4] = {0, m, total - m, total};
    const qreal ys[4] = {0, m, total - m, total};
    const qreal xt[4] = {tujuan.left(), tujuan.left() + m, tujuan.right() - m, tujuan.right()};
    const qreal yt[4] = {tujuan.top(), tujuan.top() + m, tujuan.bottom() - m, tujuan.bottom()};
    // The middle starts `sudut` inside the shifted shadow, so it stays under the card only while
    // the offset is smaller than that.
    const bool tengahTertutup = tertutup && std::abs(b.geser.x()) < sudut && std::abs(b.geser.y()) < sudut;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && tengahTertutup)
                continue;
            // Source rectangles count the tile's device pixels, target rectangles logical ones.
            const QRectF sumber(QPointF(xs[i] * dpr, ys[j] * dpr), QPointF(xs[i + 1] * dpr, ys[j + 1] * dpr));
            const QRectF ke(QPointF(xt[i], yt[j]), QPointF(xt[i + 1], yt[j + 1]));
            p.drawPixmap(ke, ubin, sumber);
        }
    }
}

} // namespace

void lukisKartu(QPainter &p, const QRectF &r, const Tok &t, qreal radius, std::optional<QColor> warna,
                const Bayangan &bayangan)
{
    if (r.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor isi = warna.value_or(t.permukaan);
    if (bayangan.ada() && bayangan.blur > 0) {
        // Only a fully opaque fill allows the hidden middle to be skipped; through a translucent
        // card the gap would show.
        lukisBayangan(p, r, radius, bayangan, isi.alpha() == 255);
    } else if (bayangan.ada()) {
        // Without blur the shadow is a plain shifted shape, and the pixmap cache is not involved.
        p.setPen(Qt::NoPen);
        p.setBrush(bayangan.warna);
        p.drawRoundedRect(r.translated(bayangan.geser), radius, radius);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(isi);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Figures of equal width

namespace {
struct PotongTeks {
    QString teks;
    bool angka;
};

QList<PotongTeks> potong(const QString &teks)
{
    QList<PotongTeks> hasil;
    for (const QChar c : teks) {
        const bool angka = c.isDigit();
        // Other characters join the run before them, so kerning and shaping inside words survive,
        // while each digit stands alone: "Rp 12" becomes "Rp ", "1" and "2".
        if (!angka && !hasil.isEmpty() && !hasil.last().angka)
            hasil.last().teks += c;
        else
            hasil.append({QString(c), angka});
    }
    return hasil;
}

qreal lebarAngka(const QFontMetricsF &fm)
{
    // The widest digit sets the cell, so no digit is squeezed and a changing number keeps its
    // width.
    qreal w = 0;
    for (char c = '0'; c <= '9'; ++c)
        w = std::max(w, fm.horizontalAdvance(QChar::fromLatin1(c)));
    return w;
}
} // namespace

qreal lebarTeksAngkaTetap(const QFont &font, const QString &teks)
{
    // Must split and measure exactly as lukisTeksAngkaTetap does, or right-aligned and centred
    // text would miss its edge.
    const QFontMetricsF fm(font);
    const qreal sel = lebarAngka(fm);
    qreal total = 0;
    for (const PotongTeks &pt : potong(teks))
        total += pt.angka ? sel : fm.horizontalAdvance(pt.teks);
    return total;
}

void lukisTeksAngkaTetap(QPainter &p, const QRectF &r, Qt::Alignment align, const QString &teks)
{
    const QFontMetricsF fm(p.font());
    const qreal sel = lebarAngka(fm);
    const qreal lebar = lebarTeksAngkaTetap(p.font(), teks);
    // Left is the fallback when neither right nor horizontal centre is asked for; vertically the
    // fallback is the centre.
    qreal x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - lebar;
    else if (align & Qt::AlignHCenter)
        x = r.center().x() - lebar / 2;
    // drawText takes the baseline, so the height of ascent plus descent is centred first and the
    // ascent added.
    qreal garisDasar = r.center().y() - (fm.ascent() + fm.descent()) / 2 + fm.ascent();
    if (align & Qt::AlignTop)
        garisDasar = r.top() + fm.ascent();
    else if (align & Qt::AlignBottom)
        garisDasar = r.bottom() - fm.descent();
    for (const PotongTeks &pt : potong(teks)) {
        if (pt.angka) {
            const qreal w = fm.horizontalAdvance(pt.teks);
            // Centres the digit in its cell: 5 wide in a cell of 8, it starts 1.5 further right,
            // and x still advances by 8.
            p.drawText(QPointF(x + (sel - w) / 2, garisDasar), pt.teks);
            x += sel;
        } else {
            p.drawText(QPointF(x, garisDasar), pt.teks);
            x += fm.horizontalAdvance(pt.teks);
        }
    }
}

} // namespace lotwise
