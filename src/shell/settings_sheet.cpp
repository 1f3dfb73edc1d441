/*
 * Builds the settings dialog and applies each choice to the shared AppSettings at once, without an
 * apply step. The controls keep no copy of the setting they show: they read it through a callback
 * or from the settings, and a click writes it there. The settings' changed signal then runs
 * SettingsSheet::_segarkan, which brings the controls into line, so a change made elsewhere shows
 * up in the same way. The constructor must have created the controls before the first _segarkan,
 * because that method uses them without null checks. Some labels and one group also depend on
 * whether the window is narrow, which the sheet follows through an event filter on its window.
 */
#include "shell/settings_sheet.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "settings.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/motion.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

namespace {

// Side margin in pixels of the scrolled body. The head, the foot and the top margin are derived
// from it, and sizeHint repeats the top margin (22 - 6 = 16), so both places must change together.
constexpr int kPadding = 22;
const QString kPesanFotoBesar = QStringLiteral("Foto terlalu besar (maks 15 MB).");

// The index of the chosen segment goes straight into this array, so its length and order must
// match the labels set in _segarkan: 0 "Kecil" is 0.9, 1 "Normal" is 1.0, 3 "Sangat Besar" is 1.2.
constexpr double kSkala[] = {0.9, 1.0, 1.1, 1.2};
// Paired by index with the labels in _bangunSkalaPonsel. Here 1.0 is the last entry, so "Normal"
// is index 2 and not 1 as in kSkala.
constexpr double kSkalaPonsel[] = {0.8, 0.9, 1.0};

template <std::size_t N> int indeksSkala(const double (&daftar)[N], double nilai)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::abs(daftar[i] - nilai) < 1e-6)
            return int(i);
    return -1;
}

// A panel in the fill colour with rounded corners, holding rows.
class PanelIsian : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is looked up at each paint instead of being stored, so a repaint after a
        // theme change is enough to recolour the panel.
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QPainterPath bulat(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// showSettings

QCoro::Task<void> showSettings(QWidget *konteks, AppSettings &settings)
{
    // The builder and the callbacks inside the sheet hold this plain address, so the settings must
    // outlive the dialog.
    AppSettings *s = &settings;
    std::function<QWidget *(DialogMotion &)> bangun = [s](DialogMotion &d) -> QWidget * {
        // The sheet's close callback may run when the dialog is already gone; the guarded pointer
        // then reads null and the call does nothing.
        QPointer<DialogMotion> dialog(&d);
        return new SettingsSheet(*s, [dialog] {
            if (dialog)
                dialog->tutup();
        });
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    // Waits until the dialog ends. Its result is dropped, since the choices were already written
    // to the settings while it was open.
    co_await std::move(tugas);
}

namespace pengaturan {

// ---------------------------------------------------------------------------------------------
// SwatchAksen

SwatchAksen::SwatchAksen(int indeks, std::function<bool()> aktif, std::function<void()> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _indeks(indeks)
    , _aktif(std::move(aktif))
    , _pilih(std::move(pilih))
    , _gerak(this, 150)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(34, 34);
    setToolTip(Aksen::dari(indeks).label);
    setObjectName(QStringLiteral("pengaturan.aksen.") + QString::number(indeks));
    // Inside the constructor the bare name aktif means the parameter, which has already been moved
    // into _aktif, so the method has to be reached through this.
    _gerak.setel(this->aktif() ? 1 : 0);
}

void SwatchAksen::segarkan()
{
    _gerak.ke(aktif() ? 1 : 0);
}

void SwatchAksen::diklik()
{
    if (_pilih)
        _pilih();
}

void SwatchAksen::paintEvent(QPaintEvent *)
{
    const QColor warna = Aksen::dari(_indeks).warna;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    // The ring of 2 around the current swatch, with a gap of 2 before the fill.
    if (_gerak.nilai() > 0) {
        QColor cincin = warna;
        cincin.setAlphaF(static_cast<float>(_gerak.nilai()));
        p.setPen(QPen(cincin, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    // The fill shrinks to make room for the ring. When selected the inset is 4: the ring's pen of
    // 2 covers 0 to 2, the gap 2 to 4, and the fill is 34 - 8 = 26 wide. An idle swatch has inset
    // 0, or 1 under the pointer; the hover step is left out once the selection is complete.
    const qreal inset = 4 * _gerak.nilai() + (hover() && _gerak.nilai() < 1 ? 1 : 0);
    p.setPen(Qt::NoPen);
    p.setBrush(warna);
    p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
    // A dark accent nearly disappears on a dark surface: there the swatch gets a light hairline.
    if (Tema::aktif().gelap()) {
        p.setPen(QPen(alfa(Tok::aktif().teks, 0.35), 1));
        p.setBrush(Qt::NoBrush);
        // The extra half pixel puts the pen of 1 just inside the edge of the fill instead of
        // straddling it.
        p.drawEllipse(r.adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5));
    }
    if (_gerak.nilai() > 0)
        lukisIkonMaterial(p, r.adjusted(8, 8, -8, -8), QStringLiteral("check"), alfa(Qt::white, _gerak.nilai()), 18);
}

// ---------------------------------------------------------------------------------------------
// UbinLatar

UbinLatar::UbinLatar(int indeks, const AppSettings &settings, std::function<void()> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _indeks(indeks)
    , _settings(&settings)
    , _pilih(std::move(pilih))
    , _gerak(this, motion::kDurasiKecilMs)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("pengaturan.latar.") + QString::number(indeks));
    _gerak.setel(aktif() ? 1 : 0);
}

QString UbinLatar::label() const
{
    // The photo tile is tested first because it has no theme of its own, and TemaLatar::dari
    // answers an index outside the themes with "Polos".
    return _indeks == kLatarFoto ? QStringLiteral("Foto") : TemaLatar::dari(_indeks).label;
}

bool UbinLatar::aktif() const
{
    if (!_settings)
        return false;
    if (_indeks == kLatarFoto)
        return _settings->pakaiFoto();
    // Both kinds of tile ask pakaiFoto, so the photo tile and a theme tile are never marked as
    // current together.
    return !_settings->pakaiFoto() && _settings->latar() == _indeks;
}

void UbinLatar::segarkan()
{
    _gerak.ke(aktif() ? 1 : 0);
    // Needed even when the selection stays the same: replacing the photo while its tile is current
    // changes only the path, and paintEvent is where the new preview is requested.
    update();
}

QSize UbinLatar::sizeHint() const
{
    // Measured at weight 600, the heavier of the two weights paintEvent uses, so selecting a tile
    // does not change its size.
    const QFontMetricsF fm(Tema::aktif().fontPx(13, 600));
    // Mirrors the geometry of paintEvent: a margin of 8, the preview of 52, a gap of 6, the label
    // and 8 below. A label 17 high gives 91. Change both places together.
    return {104, 8 + 52 + 6 + int(std::ceil(fm.height())) + 8};
}

void UbinLatar::diklik()
{
    if (_pilih)
        _pilih();
}

// Decodes the photo for the tile without blocking the paint that asked for it. The path is taken
// by value so that the coroutine owns its copy while it is suspended.
QCoro::Task<void> UbinLatar::_muatPratinjau(QString path)
{
    QPointer<UbinLatar> hidup(this);
    QCoro::Task<QImage> t = LatarPastel::muatFotoDiLatar(path, 200);
    QImage gambar = co_await std::move(t);
    // The tile may have been destroyed during the wait, so this is checked before a member is
    // touched. A late result is dropped too: if photo B was chosen while A was decoding,
    // _pathPratinjau already holds B when A arrives.
    if (!hidup || hidup->_pathPratinjau != path)
        co_return;
    // A photo that cannot be read arrives as a null image. It is stored like the others and the
    // path stays recorded, so the tile shows the plain fill and does not retry at each repaint.
    hidup->_pratinjau = std::move(gambar);
    hidup->update();
}

void UbinLatar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal tebal = 1 + 0.6 * _gerak.nilai();
    // A pen is centred on its path, so the rectangle moves in by half the width (0.5 idle, 0.8
    // selected) to keep the whole border inside the widget.
    const QRectF r = QRectF(rect()).adjusted(tebal / 2, tebal / 2, -tebal / 2, -tebal / 2);
    p.setPen(QPen(campur(t.garis, t.aksen, _gerak.nilai()), tebal));
    p.setBrush(hover() ? campur(t.permukaan, t.isian, 0.5) : t.permukaan);
    p.drawRoundedRect(r, 14, 14);

    const QRectF pratinjau(8, 8, width() - 16, 52);
    p.save();
    // The theme and the photo are drawn without rounded corners, and the photo can reach past the
    // preview, so the clip cuts both to shape. It must be lifted again before the frame and the
    // label are drawn.
    p.setClipPath(bulat(pratinjau, 9));
    if (_indeks == kLatarFoto) {
        // The conditional yields a temporary optional, and binding it to a const reference keeps
        // it alive to the end of this block.
        const std::optional<QString> &foto = _settings ? _settings->fotoLatar() : std::nullopt;
        if (foto) {
            if (*foto != _pathPratinjau) {
                // Decoded on a worker; the previous preview stays until the new one is ready.
                _pathPratinjau = *foto;
                // The path was recorded just above, so further paints during decoding do not start
                // a second load. Letting the Task go does not cancel the work: a QCoro coroutine
                // starts at once and runs on to its end.
                QCoro::Task<void> muat = _muatPratinjau(*foto);
                Q_UNUSED(muat);
            }
            if (!_pratinjau.isNull()) {
                // Scales the photo to cover the preview, cutting off what sticks out. A 200 x 100
                // photo in an area of 88 x 52 becomes 104 x 52, and centring it hides 8 on the
                // left and 8 on the right.
                const QSizeF u = QSizeF(_pratinjau.size()).scaled(pratinjau.size(), Qt::KeepAspectRatioByExpanding);
                QRectF tujuan(QPointF(0, 0), u);
                tujuan.moveCenter(pratinjau.center());
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(tujuan, _pratinjau);
            } else {
                p.fillRect(pratinjau, t.isian);
            }
        } else {
            p.fillRect(pratinjau, t.isian);
            lukisIkonMaterial(p, pratinjau, QStringLiteral("add_photo_alternate"), t.teksSekunder, 22);
        }
    } else {
        lukisLatar(p, pratinjau, TemaLatar::dari(_indeks), Tema::aktif().gelap(), t);
    }
    p.restore();
    p.setPen(QPen(t.garis, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pratinjau.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);

    // The colours blend with the animation, but the weight switches in a single step at its
    // midpoint.
    const QFont f = Tema::aktif().fontPx(13, _gerak.nilai() >= 0.5 ? 600 : 400);
    p.setFont(f);
    p.setPen(campur(t.teks, t.aksenTeks, _gerak.nilai()));
    // Takes the height that sizeHint left for the text. The preview ends at 60, so in a tile 91
    // high the label starts at 66 and gets 91 - 60 - 14 = 17.
    const QRectF rLabel(6, pratinjau.bottom() + 6, width() - 12, height() - pratinjau.bottom() - 6 - 8);
    p.drawText(rLabel, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(label(), Qt::ElideRight, rLabel.width()));
}

// ---------------------------------------------------------------------------------------------
// BarisFont

BarisFont::BarisFont(int indeks, std::function<bool()> aktif, std::function<void()> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _indeks(indeks)
    , _aktif(std::move(aktif))
    , _pilih(std::move(pilih))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("pengaturan.font.") + QString::number(indeks));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Each row shows its name in the font it offers. Size and weight come from the current theme,
// while the family is replaced; an empty family stands for the system's general font.
QFont BarisFont::_fontLabel() const
{
    QFont f = Tema::aktif().fontPx(15, 600);
    const QString keluarga = PilihanFont::dari(_indeks).keluarga;
    f.setFamilies({keluarga.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : keluarga});
    return f;
}

QSize BarisFont::sizeHint() const
{
    // Must add up the same spacing as paintEvent: 12 above, the name, a gap of 2, the description
    // and 12 below. The sum is rounded up so that the text is not cut by a fraction.
    const qreal h =
        12 + QFontMetricsF(_fontLabel()).height() + 2 + QFontMetricsF(Tema::aktif().fontPx(13)).height() + 12;
    return {240, int(std::ceil(h))};
}

void BarisFont::diklik()
{
    if (_pilih)
        _pilih();
}

void BarisFont::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    const PilihanFont &pf = PilihanFont::dari(_indeks);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover()) {
        p.save();
        // The radius equals that of PanelIsian, so the highlight of the first and last row does
        // not cover the panel's rounded corners.
        p.setClipPath(bulat(QRectF(rect()), 12));
        p.fillRect(rect(), alfa(t.isianKuat, 0.5));
        p.restore();
    }
    // The line belongs to the top of each row but the first, which leaves none along the panel's
    // outer edge.
    if (_indeks > 0)
        p.fillRect(QRectF(0, 0, width(), 1), t.garis);
    const bool cek = aktif();
    // The current row keeps room for its check mark: 14 margin, 22 icon and 10 gap make 46. In a
    // row 240 wide the text then gets 178 instead of 210 and is elided sooner.
    const qreal kanan = cek ? 14 + 22 + 10 : 14;
    const QFont fl = _fontLabel();
    const QFont fk = Tema::aktif().fontPx(13);
    const QFontMetricsF ml(fl), mk(fk);
    qreal y = 12;
    p.setFont(fl);
    p.setPen(t.teks);
    p.drawText(QRectF(16, y, width() - 16 - kanan, ml.height()), Qt::AlignLeft | Qt::AlignVCenter,
               ml.elidedText(pf.label, Qt::ElideRight, width() - 16 - kanan));
    y += ml.height() + 2;
    p.setFont(fk);
    p.setPen(t.teksSekunder);
    p.drawText(QRectF(16, y, width() - 16 - kanan, mk.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mk.elidedText(pf.keterangan, Qt::ElideRight, width() - 16 - kanan));
    if (cek)
        lukisIkonMaterial(p, QRectF(width() - 14 - 22, (height() - 22) / 2.0, 22, 22), QStringLiteral("check"), t.aksen,
                          22);
}

} // namespace pengaturan

// ---------------------------------------------------------------------------------------------
// SettingsSheet

using namespace pengaturan;

// One replaceable file chooser shared by all sheets. While it is empty, pilihFoto opens the file
// dialog; once assigned, it is called instead and stays in force until it is assigned again.
SettingsSheet::PilihBerkas &SettingsSheet::pilihBerkas()
{
    static PilihBerkas f;
    return f;
}

SettingsSheet::SettingsSheet(AppSettings &settings, std::function<void()> tutup, QWidget *parent)
    : QWidget(parent)
    , _settings(settings)
    , _tutup(std::move(tutup))
{
    setObjectName(QStringLiteral("pengaturan"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(520);
    RuteMotion::pasang(this, RuteMotion::Jenis::Dialog);

    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, kPadding - 6, 0, 16);
    tata->setSpacing(10);

    _bangunKepala(tata);

    // Body
    _gulir = new QScrollArea(this);
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the wheel scrolls, as on the pages
    _gulir->setAutoFillBackground(false);
    // The scroll area, its viewport and the body all stay unfilled, so the rounded surface painted
    // by the sheet shows through them.
    _gulir->viewport()->setAutoFillBackground(false);
    _badan = new QWidget;
    _badan->setAutoFillBackground(false);
    auto *isi = new QVBoxLayout(_badan);
    isi->setContentsMargins(kPadding, 4, kPadding, 8);
    isi->setSpacing(22);
    // The order of these calls is the order of the groups on screen.
    _bangunMode(isi);
    _bangunAksen(isi);
    _bangunLatar(isi);
    _bangunMulai(isi);
    _bangunSkalaPonsel(isi);
    _bangunSkala(isi);
    _bangunFont(isi);
    isi->addStretch(1);

    _gulir->setWidget(_badan);
    _badan->setAutoFillBackground(false); // setWidget turns it on
    tata->addWidget(_gulir, 1);

    // The message and the foot go into the outer layout, not the body, so they stay in view while
    // the settings scroll.
    _bangunPesan(tata);
    _bangunKaki(tata);

    // Connected only after the controls exist, because _segarkan dereferences them.
    connect(&_settings, &AppSettings::changed, this, &SettingsSheet::_segarkan);
    // A new theme can bring another font and so other text heights, which is why the geometry is
    // renewed as well as the painting.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        updateGeometry();
        update();
    });
    // Gives the controls their first state. The labels of the mode and text size segments are set
    // nowhere else.
    _segarkan();
}

// The head: the title and the close button.
void SettingsSheet::_bangunKepala(QVBoxLayout *tata)
{
    auto *kepala = new QHBoxLayout;
    kepala->setContentsMargins(kPadding, 0, kPadding - 8, 0);
    auto *judul = new TeksTema(QStringLiteral("Pengaturan"), GayaTeksTema::dengan(20, 700, &Tok::teks), this);
    kepala->addWidget(judul, 1);
    _tombolTutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [this] {
            if (_tutup)
                _tutup();
        },
        false, this);
    _tombolTutup->setObjectName(QStringLiteral("pengaturan.tutup"));
    kepala->addWidget(_tombolTutup);
    tata->addLayout(kepala);
}

// Theme mode: Terang, Gelap, Ikuti Sistem.
void SettingsSheet::_bangunMode(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    _mode = new PilihSegmen(
        [s] {
            switch (s->mode()) {
            case ModeTema::Terang:
                return 0;
            case ModeTema::Gelap:
                return 1;
            case ModeTema::Sistem:
                return 2;
            }
            // Reached only by a mode that is none of the three enumerators; it is shown as
            // following the system.
            return 2;
        },
        [s](int i) {
            // The inverse of the switch above. Both must agree with the order of the labels in
            // _segarkan: light, dark, system.
            s->setMode(i == 0 ? ModeTema::Terang : i == 1 ? ModeTema::Gelap : ModeTema::Sistem);
        });
    _mode->setObjectName(QStringLiteral("pengaturan.mode"));
    _grup(isi, QStringLiteral("Tampilan"), nullptr, _mode);
}

// Accent: a wrapping row of swatches under the current accent's name.
void SettingsSheet::_bangunAksen(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    auto *barisAksen = new QWidget;
    auto *tataAksen = new TataBungkus(barisAksen, 12);
    for (int i = 0; i < Aksen::semua().size(); ++i) {
        auto *w = new SwatchAksen(
            i, [s, i] { return s->aksen() == i; }, [s, i] { s->setAksen(i); });
        _swatch.append(w);
        tataAksen->addWidget(w);
    }
    // _grup creates the second heading line and stores it in _labelAksen; _segarkan then fills it
    // with the accent's name.
    _grup(isi, QStringLiteral("Warna Aksen"), &_labelAksen, barisAksen);
}

// Background: a wrapping row of theme tiles and the photo tile, over the photo's buttons.
void SettingsSheet::_bangunLatar(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    auto *latar = new QWidget;
    auto *tataLatar = new QVBoxLayout(latar);
    tataLatar->setContentsMargins(0, 0, 0, 0);
    tataLatar->setSpacing(8);
    auto *barisUbin = new QWidget;
    auto *tataUbin = new TataBungkus(barisUbin, 10);
    for (int i = 0; i < TemaLatar::semua().size(); ++i) {
        auto *u = new UbinLatar(i, _settings, [s, i] { s->setLatar(i); });
        _ubin.append(u);
        tataUbin->addWidget(u);
    }
    QPointer<SettingsSheet> hidup(this);
    // With a photo already stored, a click only switches back to it. The file chooser opens from
    // this tile only when there is no photo yet; replacing one goes through the button below.
    auto *ubinFoto = new UbinLatar(kLatarFoto, _settings, [s, hidup] {
        if (s->fotoLatar())
            s->setLatar(kLatarFoto);
        else if (hidup)
            hidup->pilihFoto();
    });
    _ubin.append(ubinFoto);
    tataUbin->addWidget(ubinFoto);
    tataLatar->addWidget(barisUbin);
    auto *barisFoto = new QHBoxLayout;
    barisFoto->setContentsMargins(0, 0, 0, 0);
    barisFoto->setSpacing(4);
    GayaTombol gayaTeksTombol = GayaTombol::teksSaja();
    gayaTeksTombol.tinggi = 36;
    gayaTeksTombol.padding = 10;
    gayaTeksTombol.ukuranTeks = 13.5;
    _tombolFoto = new Tombol(
        QStringLiteral("Pilih foto"),
        [hidup] {
            if (hidup)
                hidup->pilihFoto();
        },
        latar, gayaTeksTombol);
    _tombolFoto->setObjectName(QStringLiteral("pengaturan.pilihFoto"));
    barisFoto->addWidget(_tombolFoto);
    GayaTombol gayaHapus = gayaTeksTombol;
    gayaHapus.latar = &Tok::teksSekunder;
    _tombolHapus = new Tombol(
        QStringLiteral("Hapus foto"), [s] { s->hapusFotoLatar(); }, latar, gayaHapus);
    _tombolHapus->setObjectName(QStringLiteral("pengaturan.hapusFoto"));
    barisFoto->addWidget(_tombolHapus);
    _catatanFoto = new TeksTema(QStringLiteral("disimpan di komputer ini, maks 15 MB"),
                                GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), latar);
    _catatanFoto->setMinimumWidth(0);
    // The note must not widen the sheet. With an ignored width hint and a minimum of 0 it takes
    // whatever the two buttons leave in the row.
    _catatanFoto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    barisFoto->addWidget(_catatanFoto, 1);
    tataLatar->addLayout(barisFoto);
    _grup(isi, QStringLiteral("Background"), nullptr, latar);
}

// Start with Windows: a panel with the explanation and the switch.
void SettingsSheet::_bangunMulai(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    auto *panelMulai = new PanelIsian;
    auto *tataMulai = new QHBoxLayout(panelMulai);
    tataMulai->setContentsMargins(16, 12, 14, 12);
    tataMulai->setSpacing(12);
    auto *teksMulai = new QVBoxLayout;
    teksMulai->setSpacing(2);
    teksMulai->addWidget(new TeksTema(QStringLiteral("Buka otomatis saat Windows menyala"),
                                      GayaTeksTema::dengan(14.5, 600, &Tok::teks, 2), panelMulai));
    teksMulai->addWidget(new TeksTema(QStringLiteral("Aplikasi langsung terbuka setelah komputer dinyalakan & login."),
                                      GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 0), panelMulai));
    tataMulai->addLayout(teksMulai, 1);
    _saklar = new Saklar([s] { return s->bukaSaatMulai(); }, [s](bool b) { s->setBukaSaatMulai(b); }, panelMulai);
    _saklar->setObjectName(QStringLiteral("pengaturan.mulaiOtomatis"));
    tataMulai->addWidget(_saklar, 0, Qt::AlignVCenter);
    _grup(isi, QStringLiteral("Startup"), nullptr, panelMulai);
}

// Display size of narrow windows (the group shows only in a narrow window).
void SettingsSheet::_bangunSkalaPonsel(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    _skalaPonsel = new PilihSegmen([s] { return indeksSkala(kSkalaPonsel, s->skalaPonsel()); },
                                   [s](int i) { s->setSkalaPonsel(kSkalaPonsel[i]); });
    _skalaPonsel->setObjectName(QStringLiteral("pengaturan.skalaPonsel"));
    // These labels do not depend on the window's width, so they are set once here and _segarkan
    // only repaints the control.
    _skalaPonsel->setOpsi(
        {{QStringLiteral("Kecil"), {}}, {QStringLiteral("Sedang"), {}}, {QStringLiteral("Normal"), {}}}, false);
    // The whole group is kept, not just the control, so that _segarkan can hide the heading along
    // with it.
    _grupSkalaPonsel = _grup(isi, QStringLiteral("Ukuran Tampilan"), nullptr, _skalaPonsel);
}

// Text size.
void SettingsSheet::_bangunSkala(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    // A stored scale that is not in the list gives -1, which is the index of no segment.
    _skala = new PilihSegmen([s] { return indeksSkala(kSkala, s->skala()); }, [s](int i) { s->setSkala(kSkala[i]); });
    _skala->setObjectName(QStringLiteral("pengaturan.skala"));
    _grup(isi, QStringLiteral("Ukuran Teks"), nullptr, _skala);
}

// Font: a panel with one row per font.
void SettingsSheet::_bangunFont(QVBoxLayout *isi)
{
    AppSettings *s = &_settings;
    auto *panelFont = new PanelIsian;
    auto *tataFont = new QVBoxLayout(panelFont);
    tataFont->setContentsMargins(0, 0, 0, 0);
    tataFont->setSpacing(0);
    for (int i = 0; i < PilihanFont::semua().size(); ++i) {
        auto *b = new BarisFont(
            i, [s, i] { return s->font() == i; }, [s, i] { s->setFont(i); }, panelFont);
        _font.append(b);
        tataFont->addWidget(b);
    }
    _grup(isi, QStringLiteral("Font"), nullptr, panelFont);
}

// The short message (a photo that is too large), hidden until there is one.
void SettingsSheet::_bangunPesan(QVBoxLayout *tata)
{
    GayaPil gayaPesan;
    gayaPesan.latar = &Tok::teks;
    gayaPesan.padding = QMargins(16, 10, 16, 10);
    _pesan = new TeksTema({}, GayaTeksTema::dengan(13.5, 500, &Tok::latarHalaman, 2));
    // _tampilPesan and pesan reach the pill through _pesan->parentWidget(), so the text must
    // remain a direct child of it.
    auto *pilPesan = new Pil(_pesan, this, gayaPesan);
    pilPesan->setObjectName(QStringLiteral("pengaturan.pesan"));
    pilPesan->hide();
    tata->addWidget(pilPesan, 0, Qt::AlignHCenter);
    _waktuPesan.setSingleShot(true);
    connect(&_waktuPesan, &QTimer::timeout, pilPesan, &QWidget::hide);
}

// The foot: reset to the defaults, and "Selesai".
void SettingsSheet::_bangunKaki(QVBoxLayout *tata)
{
    AppSettings *s = &_settings;
    auto *kaki = new QHBoxLayout;
    kaki->setContentsMargins(kPadding - 10, 0, kPadding, 0);
    kaki->setSpacing(8);
    _tombolReset = new Tombol(
        QStringLiteral("Kembalikan ke default"), [s] { s->reset(); }, this, GayaTombol::teksSaja());
    _tombolReset->setObjectName(QStringLiteral("pengaturan.reset"));
    kaki->addWidget(_tombolReset);
    kaki->addStretch(1);
    _tombolSelesai = new Tombol(
        QStringLiteral("Selesai"),
        [this] {
            if (_tutup)
                _tutup();
        },
        this);
    _tombolSelesai->setObjectName(QStringLiteral("pengaturan.selesai"));
    _tombolSelesai->setMinimumWidth(110);
    kaki->addWidget(_tombolSelesai);
    tata->addLayout(kaki);
}

// Wraps a control in a group with a heading and appends it to the body. A second line is created
// only when baris2 is given, and its address is handed back there. The callers create the control
// without a parent; adding it to the layout makes the group its owner. The returned group lets a
// caller hide it as a whole.
QWidget *SettingsSheet::_grup(QVBoxLayout *tata, const QString &judul, TeksTema **baris2, QWidget *kontrol)
{
    auto *grup = new QWidget;
    auto *t = new QVBoxLayout(grup);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(10);
    auto *kepala = new QVBoxLayout;
    kepala->setSpacing(2);
    kepala->addWidget(new TeksTema(judul, GayaTeksTema::dengan(14.5, 600, &Tok::teks), grup));
    if (baris2) {
        *baris2 = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder), grup);
        kepala->addWidget(*baris2);
    }
    t->addLayout(kepala);
    t->addWidget(kontrol);
    tata->addWidget(grup);
    return grup;
}

bool SettingsSheet::sempit() const
{
    return Layar::sempit(this);
}

// Brings the controls in line with the settings and the window's width. It runs on each settings
// change and when the window crosses the narrow limit, and it only reads the settings, so
// repeating it does no harm and cannot trigger another change.
void SettingsSheet::_segarkan()
{
    const bool kecil = sempit();
    // Records the width class the labels below are built for; showEvent and eventFilter compare
    // against it to decide whether a rebuild is due.
    _sempitTerakhir = kecil;
    _mode->setOpsi(
        {{QStringLiteral("Terang"), QStringLiteral("light_mode")},
         {QStringLiteral("Gelap"), QStringLiteral("dark_mode")},
         {kecil ? QStringLiteral("Sistem") : QStringLiteral("Ikuti Sistem"), QStringLiteral("desktop_windows")}},
        !kecil);
    _skala->setOpsi({{QStringLiteral("Kecil"), {}},
                     {QStringLiteral("Normal"), {}},
                     {QStringLiteral("Besar"), {}},
                     {kecil ? QStringLiteral("Besar+") : QStringLiteral("Sangat Besar"), {}}},
                    false);
    _grupSkalaPonsel->setVisible(kecil);
    _skalaPonsel->update();
    _tombolReset->setLabel(kecil ? QStringLiteral("Default") : QStringLiteral("Kembalikan ke default"));
    _labelAksen->setTeks(Aksen::dari(_settings.aksen()).label);
    for (SwatchAksen *w : std::as_const(_swatch))
        w->segarkan();
    for (UbinLatar *u : std::as_const(_ubin))
        u->segarkan();
    const bool adaFoto = _settings.fotoLatar().has_value();
    _tombolFoto->setLabel(adaFoto ? QStringLiteral("Ganti foto") : QStringLiteral("Pilih foto"));
    // The two labels differ in length, so the row has to be laid out again.
    _tombolFoto->updateGeometry();
    _tombolHapus->setVisible(adaFoto);
    _saklar->segarkan();
    // The font rows have no animation and read their state while painting, so a repaint is enough
    // for them.
    for (BarisFont *b : std::as_const(_font))
        b->update();
    updateGeometry();
    update();
}

void SettingsSheet::pilihFoto()
{
    // The file dialog runs its own event loop, during which the sheet can be closed and destroyed.
    QPointer<SettingsSheet> hidup(this);
    std::optional<QString> path;
    if (const PilihBerkas &f = pilihBerkas()) {
        path = f(this);
    } else {
        const QString p = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                       QStringLiteral("Gambar (*.jpg *.jpeg *.png *.webp *.bmp)"));
        if (!p.isEmpty())
            path = p;
    }
    // The guard comes first, before a member is used. Both ways of cancelling end here: no path at
    // all, or an empty one.
    if (!hidup || !path || path->isEmpty())
        return;
    // Refuses a large file before the settings are asked to take it; a file of exactly the limit
    // passes. A missing file has size 0 and passes too, so its failure is left to setFotoLatar.
    if (QFileInfo(*path).size() > kBatasUkuranFotoLatar) {
        _tampilPesan(kPesanFotoBesar, 4000);
        return;
    }
    try {
        _settings.setFotoLatar(*path);
    } catch (const FotoLatarGagal &e) {
        // A copy that failed shows nothing; the settings stay as they were.
        if (e.sebab == FotoLatarGagal::Sebab::TerlaluBesar)
            _tampilPesan(e.message, 4000);
    }
}

QString SettingsSheet::pesan() const
{
    // The text stays in place after the pill is hidden, so visibility decides. Asking relative to
    // the sheet gives the right answer even while the sheet itself is not on screen.
    return _pesan->parentWidget()->isVisibleTo(this) ? _pesan->teks() : QString();
}

void SettingsSheet::_tampilPesan(const QString &teks, int ms)
{
    _pesan->setTeks(teks);
    _pesan->parentWidget()->show();
    // Starting a running timer restarts it. A second message of 4000 ms shown 3 s after the first
    // stays until 7 s, instead of vanishing at 4 s.
    _waktuPesan.start(ms);
}

// Asks for enough height to show the body without scrolling where the dialog has room for it. The
// width equals the maximum set in the constructor.
QSize SettingsSheet::sizeHint() const
{
    const int lebar = 520;
    QLayout *lb = _badan->layout();
    // The rows of swatches and tiles wrap, so their height depends on the width; the body is
    // therefore measured at 520 - 12 = 508 when its layout supports that.
    const int badan = lb->hasHeightForWidth() ? lb->totalHeightForWidth(lebar - 12) : lb->totalSizeHint().height();
    // Everything outside the body adds a fixed 142, including the layout's margins of 16 above and
    // 16 below. A body of 500 gives a height of 642.
    return {lebar, badan + 40 + 40 + (kPadding - 6) + 16 + 30};
}

void SettingsSheet::showEvent(QShowEvent *e)
{
    QWidget *jendela = window();
    // The sheet can be shown in another window than before, so the filter moves along: it is taken
    // off the old window, if that still exists, and put on the new one.
    if (jendela != _jendela) {
        if (_jendela)
            _jendela->removeEventFilter(this);
        _jendela = jendela;
        if (jendela && jendela != this)
            jendela->installEventFilter(this);
    }
    // The constructor judged the width before the sheet was shown, possibly before it was inside
    // its window, so the answer is checked again here.
    if (sempit() != _sempitTerakhir)
        _segarkan();
    QWidget::showEvent(e);
}

bool SettingsSheet::eventFilter(QObject *obj, QEvent *e)
{
    // A resize does work only when it crosses the narrow limit, not at each step of a drag. The
    // event is merely observed and goes on to the window.
    if (obj == _jendela && e->type() == QEvent::Resize && sempit() != _sempitTerakhir)
        _segarkan();
    return QWidget::eventFilter(obj, e);
}

void SettingsSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Tok::aktif().permukaan);
    // The sheet's own background is translucent, so what lies behind it stays visible outside the
    // rounded corners.
    p.drawRoundedRect(QRectF(rect()), 24, 24);
}

} // namespace lotwise
