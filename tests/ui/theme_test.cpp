/*
 * Checks the application's look from the bottom up: colours worked out from an accent, the
 * embedded fonts and icon glyphs, the assembled theme data, the live theme object and the painting
 * of cards. The colour tests compare plain values, while the later ones act on state shared by the
 * whole process: the font database, the application's palette and font, and Tema::aktif().
 * initTestCase therefore loads the fonts and redirects the preferences before the other tests run,
 * and tests that switch the live theme set a known one first. The last test renders a sample
 * window to image files instead of comparing pixels.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "ikon.h"
#include "services/preferensi.h"
#include "settings.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// Turns a token's name into a pointer to the matching Tok member by a linear search of
// kAnggotaTok, so a data row can name a token as text and the test can read that same member from
// several Tok values. An unknown name gives nullptr, which the caller must check before applying
// it.
QColor Tok::*tokenBernama(const QString &nama)
{
    for (const AnggotaTok &a : kAnggotaTok)
        if (QLatin1String(a.nama) == nama)
            return a.warna;
    return nullptr;
}

// The bounding box of every pixel with some alpha.
QRect tinta(const QImage &img)
{
    // Starts as the null rectangle, and uniting that with another rectangle gives the other one.
    // Alpha has to exceed 40 of 255, so faint antialiased edges do not widen the box. An image
    // with no such pixel returns the null rectangle, for which isEmpty() is true.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 40)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// QTest runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase. A slot ending in _data fills the table for the test of the same name, which
// then runs once per row.
class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // This has to come before temaMengikutiSettings builds its AppSettings. The file lies in
        // _dir, so it disappears with the temporary directory.
        aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
        // The first frame's fonts alone: the icons and two weights of one family; muatFont adds
        // the rest and nothing twice.
        muatFontAwal(QStringLiteral("Poppins"), {400, 700});
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Material Icons")));
        QCOMPARE(QFontDatabase::styles(QStringLiteral("Poppins")).size(), 2);
        QVERIFY(QFontDatabase::weight(QStringLiteral("Poppins"), QStringLiteral("Bold")) == QFont::Bold);
        // Application font ids count up from 0 as files are registered, so three files take ids 0
        // to 2 and id 3 must still be unknown.
        QVERIFY(QFontDatabase::applicationFontFamilies(3).isEmpty()); // three files so far
        QVERIFY(muatFont());
        QCOMPARE(QFontDatabase::styles(QStringLiteral("Poppins")).size(), 4);
        // Id 3 is the first file that muatFont adds. Finding Inter there shows that the icon font
        // and the two Poppins weights were not registered a second time ahead of it.
        QVERIFY(QFontDatabase::applicationFontFamilies(3).contains(QStringLiteral("Inter")));
        // With n files in the resource directory, id n - 1 must exist and id n must not, so a file
        // left out or loaded twice shows up here. For the icon font plus four weights of two
        // families, n is 9: id 8 is known and id 9 is not.
        const qsizetype berkas = QDir(QStringLiteral(":/fonts")).entryList(QDir::Files).size();
        QVERIFY(!QFontDatabase::applicationFontFamilies(int(berkas) - 1).isEmpty());
        QVERIFY(QFontDatabase::applicationFontFamilies(int(berkas)).isEmpty());
    }
    void cleanupTestCase() { aturPreferensiUji(QString()); }

    void tokenAksen_data();
    void tokenAksen();
    void tokenTetap_data();
    void tokenTetap();
    void saturasiGelap_data();
    void saturasiGelap();
    void lerp();
    void daftarPilihan();
    void buildThemeFont_data();
    void buildThemeFont();
    void buildThemeSkalaDanPalet();
    void fontTertanam();
    void ikonLigatur();
    void temaBerganti();
    void temaMengikutiSettings();
    void lukisKartuDanKartu();
    void gambarContoh();

private:
    // A member rather than a local of initTestCase, because the preference file inside must
    // outlast the tests that use it.
    QTemporaryDir _dir;
};

// The four accent-derived tokens of every accent in both brightnesses, worked out from the rules:
// light: aksen = aksenTeks = aksenDalam = A, aksenLembut = A at 8% over white;
// dark: aksen = HSL(A) at l 0.6 and s max(s, 0.55), aksenLembut = that at 18% over #1C1C1E,
//       aksenTeks = l 0.74 and s max(s, 0.55), aksenDalam = A × 0.65.
// By hand, Teal #1B6E75 light aksenLembut: (27·.08 + 255·.92, 110·.08 + 234.6, 117·.08 + 234.6)
// = (236.76, 243.4, 243.96) → #EDF3F4; Hijau #27503A (s 0.3445, h 147.8°) dark aksen:
// C = 0.44, X = 0.204, m = 0.38 → (0.38, 0.82, 0.584) → #61D195.
void ThemeTest::tokenAksen_data()
{
    QTest::addColumn<int>("indeks");
    QTest::addColumn<bool>("gelap");
    QTest::addColumn<QString>("aksen");
    QTest::addColumn<QString>("aksenLembut");
    QTest::addColumn<QString>("aksenTeks");
    QTest::addColumn<QString>("aksenDalam");
    // Both arrays hold their colours in the column order aksen, aksenLembut, aksenTeks,
    // aksenDalam.
    struct Baris {
        const char *nama;
        const char *terang[4];
        const char *gelap[4];
    };
    // The position in this array is the index passed to Aksen::dari, so the rows must keep the
    // order of the accent list, which daftarPilihan pins down. Another value by hand, Teal dark
    // aksenDalam: (27·.65, 110·.65, 117·.65) = (17.55, 71.5, 76.05) → (18, 72, 76) → #12484C.
    const Baris baris[] = {
        {"Navy Marvane", {"#181679", "#EDECF4", "#181679", "#181679"}, {"#5552E0", "#262641", "#918FEB", "#100E4F"}},
        {"Royal", {"#2A27A6", "#EEEEF8", "#2A27A6", "#2A27A6"}, {"#5D5AD8", "#28273F", "#9694E6", "#1B196C"}},
        {"Indigo", {"#3D3AC2", "#EFEFFA", "#3D3AC2", "#3D3AC2"}, {"#6361D1", "#29283E", "#9A98E1", "#28267E"}},
        {"Biru Laut", {"#1B3A8F", "#EDEFF6", "#1B3A8F", "#1B3A8F"}, {"#5379DF", "#262D41", "#8FA8EA", "#12265D"}},
        {"Biru Baja", {"#2B5F8F", "#EEF2F6", "#2B5F8F", "#2B5F8F"}, {"#619BD1", "#28333E", "#98BEE1", "#1C3E5D"}},
        {"Teal", {"#1B6E75", "#EDF3F4", "#1B6E75", "#1B6E75"}, {"#59CFD9", "#273C40", "#93E0E6", "#12484C"}},
        {"Hijau", {"#27503A", "#EEF1EF", "#27503A", "#27503A"}, {"#61D195", "#283D33", "#98E1BA", "#193426"}},
        {"Ungu", {"#6B3F8F", "#F3F0F6", "#6B3F8F", "#6B3F8F"}, {"#9F61D1", "#34283E", "#C098E1", "#46295D"}},
    };
    // Two rows for an accent, sixteen in all. The values are streamed in the order and types of
    // the columns added above, which QTest requires.
    for (int i = 0; i < 8; ++i) {
        const Baris &b = baris[i];
        QTest::addRow("%s terang", b.nama) << i << false << b.terang[0] << b.terang[1] << b.terang[2] << b.terang[3];
        QTest::addRow("%s gelap", b.nama) << i << true << b.gelap[0] << b.gelap[1] << b.gelap[2] << b.gelap[3];
    }
}

void ThemeTest::tokenAksen()
{
    QFETCH(int, indeks);
    QFETCH(bool, gelap);
    QFETCH(QString, aksen);
    QFETCH(QString, aksenLembut);
    QFETCH(QString, aksenTeks);
    QFETCH(QString, aksenDalam);
    const QColor a = Aksen::dari(indeks).warna;
    const Tok t = gelap ? Tok::dark(a) : Tok::light(a);
    // Comparing with the alpha included also proves that the four tokens are opaque: harap turns
    // #EDF3F4 into #FFEDF3F4, so an aksenLembut left as a translucent accent, rather than already
    // blended over its background, would fail.
    auto teks = [](const QColor &c) { return c.name(QColor::HexArgb).toUpper(); };
    auto harap = [](const QString &rgb) -> QString { return QStringLiteral("#FF") + rgb.mid(1).toUpper(); };
    QCOMPARE(teks(t.aksen), harap(aksen));
    QCOMPARE(teks(t.aksenLembut), harap(aksenLembut));
    QCOMPARE(teks(t.aksenTeks), harap(aksenTeks));
    QCOMPARE(teks(t.aksenDalam), harap(aksenDalam));
    // The build of a theme uses the same set.
    QCOMPARE(buildTheme(a, gelap, QString()).tok, t);
}

// The token column must hold a name known to kAnggotaTok, or the test stops at its null check. The
// colours are written as #AARRGGBB. The four accent-derived tokens are left to tokenAksen, since a
// single expected value could not hold for them under different accents.
void ThemeTest::tokenTetap_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("terang");
    QTest::addColumn<QString>("gelap");
    QTest::newRow("latarHalaman") << "latarHalaman"
                                  << "#FFEEEEF1"
                                  << "#FF0C0C0E";
    QTest::newRow("permukaan") << "permukaan"
                               << "#FFFFFFFF"
                               << "#FF1A1A1C";
    QTest::newRow("permukaanLembut") << "permukaanLembut"
                                     << "#FFFBFBFD"
                                     << "#FF151517";
    QTest::newRow("isian") << "isian"
                           << "#FFF4F4F6"
                           << "#FF2C2C2E";
    QTest::newRow("isianKuat") << "isianKuat"
                               << "#FFE8E8ED"
                               << "#FF3A3A3C";
    // The one translucent token in this table: alpha 0x14 is 20 of 255, about 8% black in light,
    // and 0x1F is 31, about 12% white in dark.
    QTest::newRow("garis") << "garis"
                           << "#14000000"
                           << "#1FFFFFFF";
    QTest::newRow("teks") << "teks"
                          << "#FF1D1D1F"
                          << "#FFF5F5F7";
    QTest::newRow("teksSekunder") << "teksSekunder"
                                  << "#FF6E6E73"
                                  << "#FFA1A1A6";
    QTest::newRow("teksRedup") << "teksRedup"
                               << "#FF86868B"
                               << "#FF8E8E93";
    QTest::newRow("diAtasAksen") << "diAtasAksen"
                                 << "#FFFFFFFF"
                                 << "#FFFFFFFF";
    QTest::newRow("sukses") << "sukses"
                            << "#FF248A3D"
                            << "#FF30D158";
    QTest::newRow("bahaya") << "bahaya"
                            << "#FFD70015"
                            << "#FFFF453A";
    QTest::newRow("peringatan") << "peringatan"
                                << "#FF9A6033"
                                << "#FFFFB340";
    QTest::newRow("peringatanLatar") << "peringatanLatar"
                                     << "#FFFFF4E5"
                                     << "#FF3A2A12";
    QTest::newRow("diAtasAksenDalam") << "diAtasAksenDalam"
                                      << "#FFFFFFFF"
                                      << "#FFFFFFFF";
}

void ThemeTest::tokenTetap()
{
    QFETCH(QString, token);
    QFETCH(QString, terang);
    QFETCH(QString, gelap);
    QColor Tok::*m = tokenBernama(token);
    // Stops the row on an unknown name, because applying a null member pointer below would be
    // undefined behaviour.
    QVERIFY(m);
    // The same for every accent.
    for (const Aksen &a : Aksen::semua()) {
        QCOMPARE((Tok::light(a.warna).*m).name(QColor::HexArgb).toUpper(), terang);
        QCOMPARE((Tok::dark(a.warna).*m).name(QColor::HexArgb).toUpper(), gelap);
    }
}

// The rows cover both sides of max(s, 0.55). For a colour with lightness below one half, s = (max
// - min) / (max + min): Royal #2A27A6 gives (166 - 39) / (166 + 39) = 0.6195 and is kept, while
// Ungu #6B3F8F gives (143 - 63) / (143 + 63) = 0.388 and is raised.
void ThemeTest::saturasiGelap_data()
{
    QTest::addColumn<QString>("aksen");
    QTest::addColumn<double>("saturasi");
    QTest::newRow("Hijau, below 0.55, is raised") << "#27503A" << 0.55;
    QTest::newRow("Ungu, below 0.55, is raised") << "#6B3F8F" << 0.55;
    QTest::newRow("Royal keeps its 0.62") << "#2A27A6" << 0.6195;
    QTest::newRow("Navy Marvane keeps its 0.69") << "#181679" << 0.6923;
}

void ThemeTest::saturasiGelap()
{
    QFETCH(QString, aksen);
    QFETCH(double, saturasi);
    // Here the tokens are converted back to HSL and checked against the rule itself, whereas
    // tokenAksen compares finished hex values.
    const Tok t = Tok::dark(QColor::fromString(aksen));
    // 8-bit channels hold the HSL values to about ±0.005.
    QVERIFY2(std::abs(t.aksen.hslSaturationF() - saturasi) < 0.01,
             qPrintable(QString::number(t.aksen.hslSaturationF())));
    QVERIFY(std::abs(t.aksen.lightnessF() - 0.6) < 0.01);
    QVERIFY(std::abs(t.aksenTeks.hslSaturationF() - saturasi) < 0.01);
    QVERIFY(std::abs(t.aksenTeks.lightnessF() - 0.74) < 0.01);
    // Hue runs from 0 to 1 around a circle, and this plain difference ignores the wrap at the
    // ends. That holds for the accents in the table, whose hues lie between green and violet, far
    // from the seam at red.
    QVERIFY(std::abs(t.aksen.hslHueF() - QColor::fromString(aksen).hslHueF()) < 0.01);
}

void ThemeTest::lerp()
{
    const Tok terang = Tok::light(Aksen::dari(0).warna);
    const Tok gelap = Tok::dark(Aksen::dari(0).warna);
    // The ends must be exact, not merely close, because temaBerganti expects a finished blend to
    // equal the target token set.
    QCOMPARE(terang.lerp(gelap, 0), terang);
    QCOMPARE(terang.lerp(gelap, 1), gelap);
    const Tok tengah = terang.lerp(gelap, 0.5);
    // (238 + 12) / 2 = 125, (241 + 14) / 2 = 127.5 → 128.
    QCOMPARE(tengah.latarHalaman, QColor(125, 125, 128));
    // Alpha blends too: #14000000 and #1FFFFFFF → alpha 25.5 → 26, channels 127.5 → 128.
    QCOMPARE(tengah.garis, QColor(128, 128, 128, 26));
    // Every token takes part.
    for (const AnggotaTok &a : kAnggotaTok) {
        // A token that is the same in both sets, such as diAtasAksen, which is white in both, is
        // skipped: its midpoint equals both ends. For the others, a member that lerp forgot to
        // blend and left at either end is reported by name.
        if (terang.*a.warna != gelap.*a.warna)
            QVERIFY2(tengah.*a.warna != terang.*a.warna && tengah.*a.warna != gelap.*a.warna, a.nama);
    }
}

// The order of these lists matters as much as their content, since accents and fonts are chosen by
// index, as in settings.setAksen(5) or setFont(2).
void ThemeTest::daftarPilihan()
{
    const QStringList labelAksen{QStringLiteral("Navy Marvane"), QStringLiteral("Royal"),     QStringLiteral("Indigo"),
                                 QStringLiteral("Biru Laut"),    QStringLiteral("Biru Baja"), QStringLiteral("Teal"),
                                 QStringLiteral("Hijau"),        QStringLiteral("Ungu")};
    const QList<QRgb> warna{0xFF181679, 0xFF2A27A6, 0xFF3D3AC2, 0xFF1B3A8F,
                            0xFF2B5F8F, 0xFF1B6E75, 0xFF27503A, 0xFF6B3F8F};
    QCOMPARE(Aksen::semua().size(), kJumlahAksen);
    for (int i = 0; i < kJumlahAksen; ++i) {
        QCOMPARE(Aksen::semua().at(i).label, labelAksen.at(i));
        QCOMPARE(Aksen::semua().at(i).warna.rgba(), warna.at(i));
    }
    // The eight accents have indices 0 to 7. One below and one above that range both give the
    // first accent, so an out-of-range index still yields a usable colour.
    QCOMPARE(Aksen::dari(-1).label, labelAksen.first());
    QCOMPARE(Aksen::dari(8).label, labelAksen.first());

    QCOMPARE(PilihanFont::semua().size(), kJumlahFont);
    QCOMPARE(PilihanFont::dari(0).label, QStringLiteral("Inter"));
    QCOMPARE(PilihanFont::dari(0).keluarga, QStringLiteral("Inter"));
    QCOMPARE(PilihanFont::dari(0).keterangan, QStringLiteral("Gaya Apple (SF Pro)"));
    QCOMPARE(PilihanFont::dari(1).label, QStringLiteral("Poppins"));
    QCOMPARE(PilihanFont::dari(1).keluarga, QStringLiteral("Poppins"));
    QCOMPARE(PilihanFont::dari(2).label, QStringLiteral("Segoe UI"));
    // This entry carries no family name, and buildTheme resolves that to the platform's general
    // font, as buildThemeFont checks.
    QVERIFY(PilihanFont::dari(2).keluarga.isEmpty());
    QCOMPARE(PilihanFont::dari(2).keterangan, QStringLiteral("Font bawaan Windows"));
    QCOMPARE(PilihanFont::dari(3).label, QStringLiteral("Inter"));
}

void ThemeTest::buildThemeFont_data()
{
    // Asked for at run time, because the platform font differs between machines and cannot be
    // written into the table.
    const QString sistem = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QTest::addColumn<QString>("diminta");
    QTest::addColumn<QString>("dipakai");
    QTest::newRow("Inter") << "Inter"
                           << "Inter";
    QTest::newRow("Segoe UI: the platform font") << QString() << sistem;
    QTest::newRow("a family that is not there: the platform font") << "Tidak Ada Font Ini" << sistem;
    // The row is added just when the font is embedded. Without the file, buildTheme could not be
    // expected to keep the requested name.
    if (QFile::exists(QStringLiteral(":/fonts/Poppins-400.ttf")))
        QTest::newRow("Poppins") << "Poppins"
                                 << "Poppins";
}

void ThemeTest::buildThemeFont()
{
    QFETCH(QString, diminta);
    QFETCH(QString, dipakai);
    const ThemeData d = buildTheme(Aksen::dari(0).warna, false, diminta);
    // keluarga holds the family that was settled on, not the one requested: asking for "Tidak Ada
    // Font Ini" must leave the platform font's name here.
    QCOMPARE(d.keluarga, dipakai);
    QCOMPARE(d.font.family(), dipakai);
    // What the font database really draws with (a platform alias such as "Sans Serif" resolves
    // to an installed family).
    QCOMPARE(QFontInfo(d.fontTeks(Teks::TitleLarge)).family(), QFontInfo(QFont(dipakai)).family());
}

void ThemeTest::buildThemeSkalaDanPalet()
{
    const ThemeData d = buildTheme(Aksen::dari(5).warna, true, QStringLiteral("Inter"), 1.2);
    QVERIFY(d.gelap);
    QCOMPARE(d.tok, Tok::dark(Aksen::dari(5).warna));
    // Type scale: title large 19 px / 600 / -0.3; sizes follow the text scale, spacing does not.
    const QFont judul = d.fontTeks(Teks::TitleLarge);
    // Sizes are given in pixels and set in points, with 0.75 = 72 / 96 points to the pixel: 19 px
    // × 1.2 = 22.8 px, which is 17.1 pt.
    QCOMPARE(judul.pointSizeF(), 19 * 1.2 * 0.75);
    QCOMPARE(judul.weight(), QFont::DemiBold);
    // Had the spacing followed the text scale, it would be -0.36, which lies outside this
    // tolerance of 0.02.
    QVERIFY(std::abs(judul.letterSpacing() + 0.3) < 0.02); // Qt keeps 1/64 px
    QCOMPARE(judul.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(d.fontTeks(Teks::LabelMedium).weight(), QFont::Medium);
    QCOMPARE(d.fontTeks(Teks::DisplaySmall).weight(), QFont::Bold);
    QCOMPARE(d.warnaTeks(Teks::BodyMedium), d.tok.teksSekunder);
    QCOMPARE(d.warnaTeks(Teks::BodySmall), d.tok.teksRedup);
    QCOMPARE(d.warnaTeks(Teks::LabelSmall), d.tok.teksRedup);
    QCOMPARE(d.warnaTeks(Teks::HeadlineSmall), d.tok.teks);
    QCOMPARE(d.font.pointSizeF(), 14 * 1.2 * 0.75);
    // The palette of the standard widgets.
    QCOMPARE(d.palet.color(QPalette::Window), d.tok.latarHalaman);
    QCOMPARE(d.palet.color(QPalette::Base), d.tok.permukaan);
    QCOMPARE(d.palet.color(QPalette::Text), d.tok.teks);
    QCOMPARE(d.palet.color(QPalette::Highlight), d.tok.aksen);
    QCOMPARE(d.palet.color(QPalette::HighlightedText), d.tok.diAtasAksen);
    QCOMPARE(d.palet.color(QPalette::PlaceholderText), d.tok.teksRedup);
    QCOMPARE(d.palet.color(QPalette::Disabled, QPalette::Text), d.tok.teksRedup);
    // Tooltips have a dark base in both brightnesses: #3A3A3C in the dark theme, the value of its
    // isianKuat, and #1D1D1F in the light one, the value of its teks.
    QCOMPARE(d.palet.color(QPalette::ToolTipBase), QColor::fromRgba(0xFF3A3A3C));
    QCOMPARE(buildTheme(Aksen::dari(5).warna, false, QString()).palet.color(QPalette::ToolTipBase),
             QColor::fromRgba(0xFF1D1D1F));
    // A scale that is not a positive number is 1.
    QCOMPARE(buildTheme(Aksen::dari(0).warna, false, QString(), 0).skala, 1.0);
}

void ThemeTest::fontTertanam()
{
    for (const char *berkas : {":/fonts/Inter-400.otf", ":/fonts/Inter-500.otf", ":/fonts/Inter-600.otf",
                               ":/fonts/Inter-700.otf", ":/fonts/MaterialIcons.ttf"})
        QVERIFY2(QFile::exists(QLatin1String(berkas)), berkas);
    QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Material Icons")));
    QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Inter")));
    // Placed after the Inter and icon checks, so those still run in a build without Poppins; QSKIP
    // leaves the test at this point.
    if (!QFile::exists(QStringLiteral(":/fonts/Poppins-400.ttf")))
        QSKIP("this build has no Poppins (npm was not reachable when it was configured)");
    // Every embedded weight is found under the one family name.
    for (int bobot : {400, 500, 600, 700}) {
        QFont f(QStringLiteral("Poppins"));
        f.setWeight(static_cast<QFont::Weight>(bobot));
        // QFontInfo reports the font that the matcher picked, not the one requested. A weight that
        // is missing or registered under a separate family name would therefore come back with
        // another weight or family.
        const QFontInfo info(f);
        QCOMPARE(info.family(), QStringLiteral("Poppins"));
        QCOMPARE(info.weight(), bobot);
    }
}

void ThemeTest::ikonLigatur()
{
    // A ligature paints one glyph of at most one em; the word painted as letters would be
    // several times wider.
    QImage img(200, 40, QImage::Format_ARGB32_Premultiplied);
    for (const QString &nama : {QStringLiteral("close"), QStringLiteral("chevron_right"), QStringLiteral("crop_square"),
                                QStringLiteral("filter_none"), QStringLiteral("remove")}) {
        // The image is reused for all the icons, so the previous glyph must be wiped or its ink
        // would enlarge the next bounding box.
        img.fill(Qt::transparent);
        {
            // The extra block ends the painter before tinta() reads the image, so all drawing is
            // finished by then.
            QPainter p(&img);
            lukisIkon(p, img.rect(), nama, Qt::black, 24);
        }
        const QRect r = tinta(img);
        QVERIFY2(!r.isEmpty(), qPrintable(nama));
        QVERIFY2(r.width() <= 24 && r.height() <= 24,
                 qPrintable(QString(nama + QLatin1Char(' ') + QString::number(r.width()))));
        // Centred in the rectangle.
        QVERIFY2(std::abs(r.center().x() - 100) <= 2 && std::abs(r.center().y() - 20) <= 3, qPrintable(nama));
    }
    // QIcon from the same font, drawn at the size asked.
    const QPixmap pm = ikon(QStringLiteral("close"), QColor(Qt::black)).pixmap(32, 32);
    QCOMPARE(pm.size(), QSize(32, 32));
    QVERIFY(!tinta(pm.toImage()).isEmpty());
}

void ThemeTest::temaBerganti()
{
    Tema &tema = Tema::aktif();
    const ThemeData terang = buildTheme(Aksen::dari(1).warna, false, QStringLiteral("Inter"));
    const ThemeData gelap = buildTheme(Aksen::dari(1).warna, true, QStringLiteral("Inter"));
    // Puts the shared theme into a known state first, since its current value depends on the tests
    // that ran earlier.
    tema.terapkan(terang);
    QCOMPARE(Tok::aktif(), terang.tok);
    QCOMPARE(QApplication::palette().color(QPalette::Window), terang.tok.latarHalaman);

    QSignalSpy spy(&tema, &Tema::berubah);
    tema.terapkan(terang, 200); // the theme already shown: nothing happens
    QCOMPARE(spy.count(), 0);

    QWidget jendela;
    jendela.resize(100, 100);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));

    tema.terapkan(gelap, 200);
    // The signal and data() switch to the target at once, while Tok::aktif() still holds the
    // starting colours and moves towards the target over the 200 ms.
    QCOMPARE(spy.count(), 1);
    QVERIFY(tema.gelap());
    QCOMPARE(tema.data().tok, gelap.tok);
    QVERIFY(tema.beranimasi());
    // The colours blend instead of jumping.
    QCOMPARE(Tok::aktif().latarHalaman, terang.tok.latarHalaman);
    // The 20000 ms is an upper limit for slow machines, not a delay: the macro returns as soon as
    // the condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(Tok::aktif().latarHalaman != terang.tok.latarHalaman, 20000);
    // The snapshot is taken before asking whether the animation still runs. If it does, the
    // snapshot surely comes from the middle of the blend; if the 200 ms have already passed, the
    // check is skipped rather than failing.
    const Tok antara = Tok::aktif();
    if (tema.beranimasi())
        QVERIFY(antara.latarHalaman != gelap.tok.latarHalaman);
    QTRY_VERIFY_WITH_TIMEOUT(!tema.beranimasi(), 20000);
    QCOMPARE(Tok::aktif(), gelap.tok);
    QCOMPARE(QApplication::palette().color(QPalette::Window), gelap.tok.latarHalaman);
    // Still one: the steps of the blend do not emit berubah, so a listener to that signal alone
    // hears of the change once, at its start.
    QCOMPARE(spy.count(), 1);

    // Without a duration the change is immediate.
    tema.terapkan(terang);
    QCOMPARE(Tok::aktif(), terang.tok);
    QVERIFY(!tema.beranimasi());
}

void ThemeTest::temaMengikutiSettings()
{
    AppSettings settings;
    settings.setMode(ModeTema::Terang);
    Tema &tema = Tema::aktif();
    // With a duration of 0 the changes that follow apply at once, which is why the checks below
    // can come straight after a setter without waiting.
    tema.ikuti(settings, 0);
    QVERIFY(!tema.gelap());
    QCOMPARE(Tok::aktif().aksen, Aksen::dari(0).warna);

    // Attached after ikuti, so that whatever the first application of the settings emitted is not
    // counted.
    QSignalSpy spy(&tema, &Tema::berubah);
    settings.setAksen(5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Tok::aktif().aksen, Aksen::dari(5).warna);

    settings.setMode(ModeTema::Gelap);
    QVERIFY(tema.gelap());
    QCOMPARE(Tok::aktif(), Tok::dark(Aksen::dari(5).warna));

    // Index 2 is the entry without a family name, so both the theme and QApplication must end up
    // with the platform font.
    settings.setFont(2);
    QCOMPARE(tema.data().keluarga, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(QApplication::font().family(), tema.data().keluarga);

    settings.setSkala(1.5);
    // The base size is 14 px, so 14 × 1.5 × 0.75 = 15.75 pt; BodyLarge starts from 15 px and gives
    // 16.875 pt.
    QCOMPARE(QApplication::font().pointSizeF(), 14 * 1.5 * 0.75);
    QCOMPARE(tema.font(Teks::BodyLarge).pointSizeF(), 15 * 1.5 * 0.75);

    // Follow the system: the offscreen platform's palette is light.
    settings.setMode(ModeTema::Sistem);
    QCOMPARE(tema.gelap(), Tema::sistemGelap());
    QVERIFY(!Tema::sistemGelap());

    // The setters above have already emitted the signal, so the count is compared with its value
    // just before the call, not with zero.
    const qsizetype sebelum = spy.count();
    settings.setLatar(3); // not a display value of the theme
    QCOMPARE(spy.count(), sebelum);

    // reset() comes first because the theme is following these settings and may change with them.
    // The explicit theme after it then leaves light, accent 0 and Inter for the tests that follow.
    settings.reset();
    tema.terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter")));
}

void ThemeTest::lukisKartuDanKartu()
{
    const Tok t = Tok::light(Aksen::dari(0).warna);
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        lukisKartu(p, QRectF(50, 50, 100, 100), t);
    }
    QCOMPARE(img.pixelColor(100, 100), t.permukaan);
    // The corners are rounded by 20: the very corner pixel is not the card's fill.
    QVERIFY(img.pixelColor(50, 50) != t.permukaan);
    // One shadow, 6 down: below the card there is more of it than above.
    const int bawah = qAlpha(img.pixel(100, 160));
    const int atas = qAlpha(img.pixel(100, 40));
    QVERIFY2(bawah > atas && bawah > 0 && bawah <= 10, qPrintable(QStringLiteral("%1 %2").arg(bawah).arg(atas)));
    // A given colour and radius.
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        // With radius 0 the corner pixel belongs to the fill, and with no shadow the point 10 px
        // below the card stays fully transparent: the reverse of the two checks above.
        lukisKartu(p, QRectF(50, 50, 100, 100), t, 0, QColor(Qt::red), Bayangan::tanpa());
    }
    QCOMPARE(img.pixelColor(50, 50), QColor(Qt::red));
    QCOMPARE(qAlpha(img.pixel(100, 160)), 0);
    // A card large enough for the sliced shadow matches the small-card shadow at its middle.
    QImage besar(600, 400, QImage::Format_ARGB32_Premultiplied);
    besar.fill(Qt::transparent);
    {
        QPainter p(&besar);
        lukisKartu(p, QRectF(50, 50, 500, 300), t);
    }
    QCOMPARE(besar.pixelColor(300, 200), t.permukaan);
    // The card's lower edge is at 350, so both samples are 10 px below it and far from the
    // corners. Equal alpha means the shadow is even along the straight part of the edge.
    QCOMPARE(qAlpha(besar.pixel(300, 360)), qAlpha(besar.pixel(200, 360)));
    QVERIFY(qAlpha(besar.pixel(300, 360)) > 0);

    Kartu kartu;
    // The margins are 24 all round, moved by the shadow's 6 px offset: 24 - 6 = 18 at the top and
    // 24 + 6 = 30 at the bottom.
    QCOMPARE(kartu.contentsMargins(), QMargins(24, 18, 24, 30));
    kartu.resize(348, 248);
    // What remains after the margins: 348 - 24 - 24 = 300 wide and 248 - 18 - 30 = 200 high,
    // starting at (24, 18).
    QCOMPARE(kartu.rectKartu(), QRectF(24, 18, 300, 200));
}

// Renders sample controls in both brightnesses to /tmp for a person to look at; asserts nothing.
void ThemeTest::gambarContoh()
{
    // The picture itself is not compared. The checks in the loop cover the waits and the presence
    // of a hover colour, without which the image would show a half-finished state.
    for (bool gelap : {false, true}) {
        // Applied before the widgets are built, because the labels below copy their fonts from
        // Tema::aktif() when they are set up.
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Inter")));
        // On the stack, so it goes at the end of the pass and takes its children with it. Widgets
        // created without a parent get one when their layout is joined to a widget's layout.
        QWidget akar;
        akar.setAutoFillBackground(true);
        akar.resize(720, 520);
        auto *kolom = new QVBoxLayout(&akar);
        auto *atas = new QHBoxLayout;
        auto *judul = new QLabel(QStringLiteral("Lotwise — Beranda"));
        judul->setFont(Tema::aktif().font(Teks::HeadlineSmall));
        atas->addWidget(new WindowDragArea(judul));
        atas->addWidget(new WindowButtons(&Tok::teksSekunder, 44, true));
        kolom->addLayout(atas);
        auto *baris = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto *k = new Kartu;
            auto *isi = new QVBoxLayout(k);
            // Layout margins add to the card's own contents margins, so the content starts 24 + 16
            // = 40 px from the widget's left edge.
            isi->setContentsMargins(16, 16, 16, 16);
            auto *l =
                new QLabel(i == 0 ? QStringLiteral("Inter 600 Rp 1.250.000") : QStringLiteral("Kartu %1").arg(i + 1));
            l->setFont(Tema::aktif().font(Teks::TitleMedium));
            isi->addWidget(l);
            auto *ik = new QHBoxLayout;
            for (const char *n : {"home", "search", "settings", "person", "close"})
                ik->addWidget(new IkonLabel(QLatin1String(n), 20, &Tok::aksenTeks));
            ik->addWidget(new PanahBaris);
            isi->addLayout(ik);
            baris->addWidget(k);
        }
        kolom->addLayout(baris);
        auto *angka = new AngkaAnimasi(1250000, [](qint64 v) { return QStringLiteral("Rp %1").arg(v); });
        kolom->addWidget(angka);
        auto *poppins = new QLabel(QStringLiteral("Poppins 400 · 500 · 600 · 700 — Rp 1.250.000"));
        // This theme is built just to obtain its font and is not applied, so the rest of the
        // window stays in Inter.
        poppins->setFont(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Poppins")).fontTeks(Teks::TitleLarge));
        kolom->addWidget(poppins);
        auto *isiMuat = new QLabel(QStringLiteral("Isi halaman di bawah lapisan muat\nbaris kedua\nbaris ketiga"));
        isiMuat->setFont(Tema::aktif().font(Teks::BodyLarge));
        auto *lapisan = new LapisanMuat(isiMuat);
        lapisan->setMinimumHeight(260);
        lapisan->setPesan(QStringLiteral("Memuat data booking"));
        kolom->addWidget(lapisan);
        akar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&akar));
        // Set once the window is exposed; the wait that follows lets the loading card reach full
        // opacity before the picture is taken.
        lapisan->setSibuk(true);
        QVERIFY(QTest::qWaitFor([&] { return lapisan->opasitasKartu() >= 1; })); // the card has faded in
        auto *tutup = akar.findChild<CaptionButton *>(QStringLiteral("tombolTutup"));
        // The enter event is sent by hand, so the hover state does not depend on where the real
        // pointer is.
        QEnterEvent masuk(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(tutup, &masuk);
        // The hover background at its full strength.
        QVERIFY(tutup->isi().latarHover);
        QVERIFY(QTest::qWaitFor([&] { return tutup->latar() == *tutup->isi().latarHover; }));
        const QString berkas =
            QStringLiteral("/tmp/lotwise-theme-%1.png").arg(gelap ? QStringLiteral("gelap") : QStringLiteral("terang"));
        akar.grab().save(berkas);
        qInfo() << "sample written to" << berkas;
    }
    // Leaves the shared theme light again after the dark pass.
    Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter")));
}

// Supplies main() with the QApplication that widgets, fonts and palettes need. The .moc include
// below is required because a Q_OBJECT class defined in a .cpp file needs its generated
// meta-object code in the same translation unit.
QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
