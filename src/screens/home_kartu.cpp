/*
 * Builds and paints the cards of the home page: a coloured main card with the role chip, a key
 * number, the day's progress and one action, a card of the latest sales, and a demo card for two
 * roles. Data enters through the atur() methods, which can be called again at each page update;
 * the main card remakes its button, and the sales card its rows, only when a remembered text of
 * what they show differs. Clicks leave through callbacks given from outside. The painted parts
 * take their colours from the theme inside paintEvent, so a repaint is enough to follow a theme
 * change.
 */
#include "screens/home_kartu.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// Every card of the home page keeps the room of the card shadow around it (the page lays the
// cards out by their visible edges).
QMargins ruangKartu()
{
    return Bayangan::kartu().jangkauan();
}

// Keeps hue, saturation and alpha and replaces the HSL lightness with `terang`, held to 0..1. Qt
// reports the hue of a grey as -1; it is raised to 0 to stay in range, which changes nothing
// visible because a grey has saturation 0.
QColor denganTerang(const QColor &c, qreal terang)
{
    const QColor hsl = c.toHsl();
    return QColor::fromHslF(std::max<float>(0, hsl.hslHueF()), hsl.hslSaturationF(),
                            static_cast<float>(std::clamp<qreal>(terang, 0, 1)), c.alphaF());
}

// The text style for anything written on the coloured card: white in both themes, softened by
// opacity rather than by another colour.
GayaTeksTema putih(qreal ukuran, int bobot = 400, int baris = 1, qreal opasitas = 1)
{
    return GayaTeksTema::dengan(ukuran, bobot, WarnaTema(alfa(Qt::white, opasitas)), baris);
}

// Empties a layout so that it can be filled again. takeAt() hands over the item, which is why it
// is deleted here; deleting it does not delete its widget. The widget is hidden at once, so that
// it does not linger beside its replacement, and is destroyed later from the event loop, because
// the rebuild may have been started by a click on that very widget.
void kosongkan(QLayout *tata)
{
    while (QLayoutItem *i = tata->takeAt(0)) {
        if (QWidget *w = i->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete i;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ChipPeran

ChipPeran::ChipPeran(QWidget *parent)
    : KontrolKlik(parent)
{
    setObjectName(QStringLiteral("chipPeran"));
    // Makes Qt repaint the chip when the pointer enters or leaves, which the brighter fill in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ChipPeran::atur(const QString &ikon, const QString &judul, const QList<Peran> &semua)
{
    _ikon = ikon;
    _judul = judul;
    _semua = semua;
    setToolTip(adaPanah() ? QStringLiteral("Pindah peran") : QString());
    setCursor(adaPanah() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The width hint follows the title and the arrow, so the surrounding layout has to ask for it
    // again; update() alone would repaint the new title in the old width.
    updateGeometry();
    update();
}

// The sum mirrors paintEvent: 12 padding, 18 icon, 8 gap, the title, 22 for the arrow if there is
// one, 12 padding. A title 60.3 wide with an arrow gives 132.3, rounded up to 133 so that the
// title is not cut for a fraction of a pixel. Change both places together, the font included.
QSize ChipPeran::sizeHint() const
{
    const QFontMetricsF fm(Tema::aktif().fontPx(13, 600));
    return {int(std::ceil(12 + 18 + 8 + fm.horizontalAdvance(_judul) + (adaPanah() ? 22 : 0) + 12)), 32};
}

// The chip may be squeezed below its title's width, down to 80; paintEvent then shortens the title
// with an ellipsis. With an arrow that leaves 80 - 12 - 22 - 38 = 8 for the text.
QSize ChipPeran::minimumSizeHint() const
{
    return {80, 32};
}

// Offers the roles in `_semua` in a menu and reports the chosen one through `_pilih`. The menu
// deals in text keys, so the choice is turned back into a role, and a key that matches no role is
// ignored.
void ChipPeran::bukaMenu()
{
    if (!adaPanah())
        return;
    QList<EntriMenu> entri;
    for (Peran p : std::as_const(_semua))
        entri.append(EntriMenu::item(peran::kunci(p), peran::label(p), peran::ikon(p)));
    // The menu can answer after the chip is gone, so the callback holds a guarded pointer and not
    // `this`.
    QPointer<ChipPeran> hidup(this);
    std::function<void(const QString &)> saatPilih = [hidup](const QString &kunci) {
        if (!hidup || !hidup->_pilih)
            return;
        if (const std::optional<Peran> p = peran::dariKunci(kunci)) {
            // Called through a copy: switching role may replace `_pilih` or destroy the chip while
            // the function is still running.
            const std::function<void(Peran)> pilih = hidup->_pilih;
            pilih(*p);
        }
    };
    if (MenuPil *m = MenuPil::buka(this, entri, std::move(saatPilih)))
        m->setObjectName(QStringLiteral("menuPeran"));
}

void ChipPeran::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    // The fill brightens under the pointer only when there is a menu to open, so a chip with a
    // single use does not look clickable.
    p.setBrush(alfa(Qt::white, adaPanah() && (hover() || tekan()) ? 0.28 : 0.18));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    lukisIkonMaterial(p, QRectF(12, r.center().y() - 9, 18, 18), _ikon, Qt::white, 18);
    // The text ends 34 from the right edge when there is an arrow, and the arrow's box starts 30
    // from it, leaving a gap of 4. The text starts at 38, the 12 + 18 + 8 of sizeHint().
    const qreal kanan = r.right() - 12 - (adaPanah() ? 22 : 0);
    const QFont f = Tema::aktif().fontPx(13, 600);
    p.setFont(f);
    p.setPen(Qt::white);
    // The width is kept from going negative when the chip is narrower than its fixed parts.
    const QRectF teks(38, r.top(), std::max<qreal>(0, kanan - 38), r.height());
    p.drawText(teks, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(f).elidedText(_judul, Qt::ElideRight, teks.width()));
    if (adaPanah())
        lukisIkonMaterial(p, QRectF(r.right() - 10 - 20, r.center().y() - 10, 20, 20),
                          QStringLiteral("arrow_drop_down_rounded"), Qt::white, 20);
}

// ---------------------------------------------------------------------------------------------
// KartuUtama

std::array<QColor, 3> KartuUtama::gradasi(const QColor &warna, bool gelap)
{
    // In the dark theme the lightness is set to 0.45 whatever the role colour has, so a pale
    // colour does not glare there; the light theme takes the colour as it is.
    const QColor dasar = gelap ? denganTerang(warna, 0.45) : warna;
    const qreal l = dasar.toHsl().lightnessF();
    // Three stops from the top left to the bottom right: lighter, the base, darker. The dark
    // theme's 0.45 gives 0.61, 0.45 and 0.39. The cap of 0.62 keeps white text readable on the
    // first stop: a base of 0.50 would reach 0.66 and gets 0.62. A base above 0.62 therefore
    // starts with a stop darker than itself.
    return {denganTerang(dasar, std::clamp(l + 0.16, 0.0, 0.62)), dasar,
            denganTerang(dasar, std::clamp(l - 0.06, 0.08, 1.0))};
}

// Lays out the parts once, for the narrow or the wide arrangement; atur() later changes texts,
// visibility and the button, not the arrangement. The colour transition starts at 1, finished, so
// that nothing fades before a colour is known.
KartuUtama::KartuUtama(bool sempit, QWidget *parent)
    : QWidget(parent)
    , _sempit(sempit)
    , _ganti(this, motion::kDurasiAngkaMs, 1)
{
    setObjectName(QStringLiteral("kartuUtama"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const QMargins ruang = ruangKartu();
    const QMargins padding = sempit ? QMargins(20, 18, 20, 20) : QMargins(26, 22, 26, 24);
    QBoxLayout *luar = sempit ? static_cast<QBoxLayout *>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    // The shadow's room comes on top of the padding, so the padding counts from the visible edge
    // that rectKartu() gives and not from the widget's edge.
    luar->setContentsMargins(ruang + padding);
    luar->setSpacing(0);

    // The texts: the chip row, the number and its caption, the detail line.
    auto *kiri = new QWidget(this);
    kiri->setAttribute(Qt::WA_TranslucentBackground);
    auto *tataKiri = new QVBoxLayout(kiri);
    tataKiri->setContentsMargins(0, 0, 0, 0);
    tataKiri->setSpacing(0);
    auto *atas = new QHBoxLayout;
    atas->setSpacing(12);
    _chip = new ChipPeran(kiri);
    atas->addWidget(_chip, 0, Qt::AlignVCenter);
    atas->addStretch(1);
    _tanggal = new TeksTema(QString(), putih(13, 500, 1, 0.85), kiri);
    _tanggal->setObjectName(QStringLiteral("hariIni"));
    atas->addWidget(_tanggal, 0, Qt::AlignVCenter);
    tataKiri->addLayout(atas);
    tataKiri->addSpacing(14);

    auto *barisAngka = new QHBoxLayout;
    barisAngka->setSpacing(12);
    GayaAngka ga;
    ga.ukuran = sempit ? 36 : 40;
    ga.bobot = 700;
    ga.warna = WarnaTema(QColor(Qt::white));
    ga.angkaTetap = true;
    _angka = new AngkaAnimasi(
        0, [](qint64 n) { return QString::number(n); }, kiri, ga);
    _angka->setObjectName(QStringLiteral("angkaUtama"));
    _angka->setTeksTunggu(QStringLiteral("–"));
    barisAngka->addWidget(_angka, 0, Qt::AlignBottom);
    _keterangan = new TeksTema(QString(), putih(14, 500, 2, 0.92), kiri);
    _keterangan->setObjectName(QStringLiteral("keteranganUtama"));
    barisAngka->addWidget(_keterangan, 1, Qt::AlignBottom);
    tataKiri->addLayout(barisAngka);
    tataKiri->addSpacing(8);
    _rincian = new TeksTema(QString(), putih(13, 400, sempit ? 4 : 2, 0.85), kiri);
    _rincian->setObjectName(QStringLiteral("rincianUtama"));
    tataKiri->addWidget(_rincian);
    // Spare height goes under the texts, which keeps them at the top when the right column is
    // taller.
    tataKiri->addStretch(1);
    luar->addWidget(kiri, 1);

    // The progress and the button: a column 240 wide at the right, or under the texts.
    auto *kanan = new QWidget(this);
    kanan->setAttribute(Qt::WA_TranslucentBackground);
    auto *tataKanan = new QVBoxLayout(kanan);
    tataKanan->setContentsMargins(0, 0, 0, 0);
    tataKanan->setSpacing(0);
    if (sempit) {
        tataKanan->addSpacing(14);
    } else {
        luar->addSpacing(24);
        kanan->setFixedWidth(240);
        // In the wide arrangement the stretch above pushes the progress and the button to the
        // bottom of the card.
        tataKanan->addStretch(1);
    }
    _blokProgres = new QWidget(kanan);
    _blokProgres->setObjectName(QStringLiteral("progresUtama"));
    _blokProgres->setAttribute(Qt::WA_TranslucentBackground);
    auto *tataProgres = new QVBoxLayout(_blokProgres);
    // The gap of 14 above the button belongs to the block's own margins, so hiding the block in
    // atur() takes the gap away too.
    tataProgres->setContentsMargins(0, 0, 0, 14);
    tataProgres->setSpacing(8);
    auto *barisProgres = new QHBoxLayout;
    barisProgres->addWidget(new TeksTema(QStringLiteral("Tugas hari ini"), putih(13, 600), _blokProgres), 1);
    _teksProgres = new TeksTema(QString(), putih(13, 600), _blokProgres);
    _teksProgres->setObjectName(QStringLiteral("teksProgres"));
    barisProgres->addWidget(_teksProgres, 0);
    tataProgres->addLayout(barisProgres);
    GayaBilahProgres gb;
    gb.tinggi = 10;
    gb.jalur = WarnaTema(alfa(Qt::white, 0.14));
    gb.isi = WarnaTema(QColor(Qt::white));
    gb.garis = alfa(Qt::white, 0.28);
    _bilah = new BilahProgres(_blokProgres, gb);
    _bilah->setObjectName(QStringLiteral("bilahProgres"));
    tataProgres->addWidget(_bilah);
    tataKanan->addWidget(_blokProgres);
    // Stays empty until atur() puts the button in; the button's colour and label are not known
    // before.
    _wadahTombol = new QHBoxLayout;
    _wadahTombol->setContentsMargins(0, 0, 0, 0);
    tataKanan->addLayout(_wadahTombol);
    // Kept as the parent for the buttons that atur() makes later.
    _kanan = kanan;
    luar->addWidget(kanan, 0);
}

// The visible card inside the widget, without the room for the shadow. paintEvent draws to this
// rectangle.
QRectF KartuUtama::rectKartu() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(ruangKartu()));
}

void KartuUtama::setPindahPeran(std::function<void(Peran)> pindah)
{
    _chip->setPilih(std::move(pindah));
}

// Shows a new state of the page. An absent `isi.angka` shows a dash, an absent `progres` hides the
// progress block, and an empty detail line is hidden so that it takes no height.
void KartuUtama::atur(const QColor &warna, const QString &ikonPeran, const isi_beranda::IsiUtama &isi,
                      std::optional<std::pair<int, int>> progres, const QList<Peran> &semua, const QDate &hariIni)
{
    if (warna != _warna) {
        // The first colour has nothing to fade from, so it is used as both old and new and appears
        // at once. Later the old colour is the previous target. A hidden card also goes straight
        // to the new colour.
        const bool pertama = !_warna.isValid();
        _warnaLama = pertama ? warna : _warna;
        _warna = warna;
        if (isVisible() && !pertama) {
            // Back to 0, where paintEvent shows the old colours, before running to 1. Without the
            // reset the value would already stand at its end and there would be no fade.
            _ganti.setel(0);
            _ganti.ke(1);
        } else {
            _ganti.setel(1);
        }
        _labelTombol.clear(); // the button takes the new colour
    }
    _chip->atur(ikonPeran, isi.judul, semua);
    _tanggal->setTeks(QStringLiteral("Hari ini, ") + dmy(hariIni));
    if (isi.angka) {
        _angka->setNilai(*isi.angka);
        _angka->setTeksTunggu(QString());
    } else {
        _angka->setTeksTunggu(QStringLiteral("–"));
    }
    _keterangan->setTeks(isi.keterangan);
    _rincian->setTeks(isi.rincian);
    _rincian->setVisible(!isi.rincian.isEmpty());
    _blokProgres->setVisible(progres.has_value());
    if (progres) {
        _teksProgres->setTeks(isi_beranda::teksProgres(progres->first, progres->second));
        _bilah->setNilai(isi_beranda::fraksiProgres(progres->first, progres->second));
    }
    // The button gets its label, icon and colour when it is made, so a change in one of them means
    // a new button. While they stay the same the button is kept, and an update does not disturb a
    // press or the focus on it.
    if (_labelTombol != isi.labelAksi + isi.ikonAksi) {
        _labelTombol = isi.labelAksi + isi.ikonAksi;
        kosongkan(_wadahTombol);
        GayaTombol gt;
        gt.latar = WarnaTema(QColor(Qt::white));
        gt.teks = WarnaTema(_warna.isValid() ? _warna : QColor(Qt::black));
        gt.tinggi = _sempit ? 46 : 42;
        gt.radius = 14;
        QPointer<KartuUtama> hidup(this);
        _tombol = new Tombol(
            isi.labelAksi,
            [hidup] {
                // `_aksi` is looked up at the click, so a callback set later works without a new
                // button. It runs from a copy because the action may rebuild or destroy the card.
                if (hidup && hidup->_aksi) {
                    const std::function<void()> aksi = hidup->_aksi;
                    aksi();
                }
            },
            _kanan, gt, isi.ikonAksi);
        _tombol->setObjectName(QStringLiteral("aksiUtama"));
        _wadahTombol->addWidget(_tombol, 1);
    }
    update();
}

// The gradient depends on whether the theme is dark, so a theme change has to repaint the card.
void KartuUtama::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        update();
}

void KartuUtama::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rectKartu();
    const bool gelap = Tema::aktif().gelap();
    const qreal t = _ganti.nilai();
    const QColor dasar = _warna.isValid() ? _warna : Tok::aktif().aksen;
    // Without an old colour both ends of the fade are equal and `t` has no effect.
    const QColor lama = _warnaLama.isValid() ? _warnaLama : dasar;
    // Both gradients are worked out for the current theme and then mixed stop by stop, so a theme
    // change in the middle of a fade stays consistent: at t = 0.5 each stop is half way between
    // its old and new colour.
    const std::array<QColor, 3> baru = gradasi(dasar, gelap);
    const std::array<QColor, 3> tua = gradasi(lama, gelap);
    std::array<QColor, 3> c;
    for (int i = 0; i < 3; ++i)
        c[i] = campur(tua[i], baru[i], t);
    Bayangan b;
    b.warna = alfa(c[1], 0.32);
    b.geser = {0, 6};
    b.blur = 22;
    // Draws the shadow with a flat card in the middle colour; the gradient then covers that card,
    // so both need the same rectangle and the same radius of 18.
    lukisKartu(p, r, Tok::aktif(), 18, c[1], b);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c[0]);
    g.setColorAt(0.5, c[1]);
    g.setColorAt(1, c[2]);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 18, 18);
}

// ---------------------------------------------------------------------------------------------
// BarisAktivitas

namespace {
constexpr int kTinggiBaris = 56;
constexpr qreal kLebarKananSempit = 132;
} // namespace

// The row owns its booking, so it can be painted after the summary it came from has gone.
BarisAktivitas::BarisAktivitas(BookingRingkas booking, bool sempit, QWidget *parent)
    : QWidget(parent)
    , _b(std::move(booking))
    , _sempit(sempit)
{
    setObjectName(QStringLiteral("barisAktivitas"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kTinggiBaris);
}

// The unit and the date, joined by a dot. A blank unit or a missing or invalid date is left out
// together with its separator, so with one of them there is no stray dot, and with neither the
// text is empty.
QString BarisAktivitas::teksBawah() const
{
    QStringList bagian;
    if (!_b.blok.trimmed().isEmpty())
        bagian.append(_b.blok.trimmed());
    if (_b.tanggal && _b.tanggal->isValid())
        bagian.append(dmy(_b.tanggal->date()));
    return bagian.join(QStringLiteral(" · "));
}

QColor BarisAktivitas::warnaLencana() const
{
    const Tok &t = Tok::aktif();
    switch (keadaan()) {
    case isi_beranda::KeadaanBf::batal:
        return t.teksRedup;
    case isi_beranda::KeadaanBf::diterima:
        return t.sukses;
    // Leaves the switch for the warning colour below, which also answers for a value outside the
    // named ones.
    case isi_beranda::KeadaanBf::menunggu:
        break;
    }
    return t.peringatan;
}

QSize BarisAktivitas::sizeHint() const
{
    return {360, kTinggiBaris};
}

QSize BarisAktivitas::minimumSizeHint() const
{
    return {200, kTinggiBaris};
}

void BarisAktivitas::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    // One colour, chosen by the booking's state, for the badge, its icon and the right column, so
    // that they cannot disagree.
    const QColor warna = warnaLencana();
    const QRectF lencana(0, r.center().y() - 19, 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(warna, 0.12));
    p.drawEllipse(lencana);
    const QString ikon = keadaan() == isi_beranda::KeadaanBf::batal      ? QStringLiteral("close_rounded")
                         : keadaan() == isi_beranda::KeadaanBf::diterima ? QStringLiteral("check_rounded")
                                                                         : QStringLiteral("schedule_rounded");
    // An inset of 9 on each side of the 38 circle leaves the 20 square the icon is drawn in.
    lukisIkonMaterial(p, lencana.adjusted(9, 9, -9, -9), ikon, warna, 20);

    // The right column: the amount and its state; its width follows the texts (at most 132 in
    // the narrow arrangement, cut with an ellipsis).
    QFont fNominal = Tema::aktif().fontPx(14, 700);
    fNominal.setStrikeOut(coret());
    const QFont fKeadaan = Tema::aktif().fontPx(12, 500);
    const QString nominal = teksNominal();
    const QString keadaanTeks = teksKeadaan();
    qreal lebarKanan = std::max(QFontMetricsF(fNominal).horizontalAdvance(nominal),
                                QFontMetricsF(fKeadaan).horizontalAdvance(keadaanTeks));
    // The right column is measured first and the names get the rest, so it needs a limit: 132 when
    // narrow, else half the row, which is 180 for a row 360 wide.
    lebarKanan = std::min(lebarKanan, _sempit ? kLebarKananSempit : r.width() * 0.5);
    const QRectF kanan(r.right() - lebarKanan, r.top(), lebarKanan, r.height());
    p.setPen(warna);
    p.setFont(fNominal);
    p.drawText(QRectF(kanan.left(), r.center().y() - 20, lebarKanan, 20), Qt::AlignRight | Qt::AlignVCenter,
               QFontMetricsF(fNominal).elidedText(nominal, Qt::ElideRight, lebarKanan));
    p.setFont(fKeadaan);
    p.drawText(QRectF(kanan.left(), r.center().y() + 1, lebarKanan, 18), Qt::AlignRight | Qt::AlignVCenter,
               QFontMetricsF(fKeadaan).elidedText(keadaanTeks, Qt::ElideRight, lebarKanan));

    // The customer and, under it, the unit and the date. Names are drawn as plain text.
    const qreal x = lencana.right() + 12;
    // What is left between the badge and the right column, with 12 on both sides. In a row 360
    // wide with a right column of 100, the text starts at 38 + 12 = 50 and gets 260 - 12 - 50 =
    // 198. A very narrow row gives 0, not a negative width.
    const qreal lebar = std::max<qreal>(0, kanan.left() - 12 - x);
    const QFont fNama = Tema::aktif().fontPx(14, 600);
    const QFont fBawah = Tema::aktif().fontPx(12.5, 400);
    p.setPen(t.teks);
    p.setFont(fNama);
    p.drawText(QRectF(x, r.center().y() - 21, lebar, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(fNama).elidedText(_b.konsumen, Qt::ElideRight, lebar));
    p.setPen(t.teksSekunder);
    p.setFont(fBawah);
    p.drawText(QRectF(x, r.center().y() + 1, lebar, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(fBawah).elidedText(teksBawah(), Qt::ElideRight, lebar));
}

// ---------------------------------------------------------------------------------------------
// KartuAktivitas

KartuAktivitas::KartuAktivitas(bool sempit, std::function<void()> lihatSemua, QWidget *parent)
    : QWidget(parent)
    , _sempit(sempit)
{
    setObjectName(QStringLiteral("kartuAktivitas"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tataLuar = new QVBoxLayout(this);
    tataLuar->setContentsMargins(0, 0, 0, 0);
    auto *kartu = new Kartu(this, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    tataLuar->addWidget(kartu);
    auto *tata = new QVBoxLayout(kartu);
    tata->setContentsMargins(22, 18, 18, 20);
    tata->setSpacing(10);
    auto *kepala = new QHBoxLayout;
    GayaTeksTema gJudul;
    gJudul.ukuran = 17;
    gJudul.bobot = 700;
    kepala->addWidget(new TeksTema(QStringLiteral("Penjualan terbaru"), gJudul, kartu), 1);
    auto *semua = new Tombol(QStringLiteral("Lihat semua"), std::move(lihatSemua), kartu, GayaTombol::teksSaja());
    semua->setObjectName(QStringLiteral("lihatSemua"));
    kepala->addWidget(semua, 0);
    tata->addLayout(kepala);
    // The changing part has a widget of its own, so atur() can empty it and leave the heading and
    // its button alone.
    _isi = new QWidget(kartu);
    _isi->setAttribute(Qt::WA_TranslucentBackground);
    _tataIsi = new QVBoxLayout(_isi);
    _tataIsi->setContentsMargins(0, 0, 0, 0);
    _tataIsi->setSpacing(6);
    tata->addWidget(_isi);
}

// Shows one of three things: a spinner when there is no summary yet and one is loading, a message
// when there is none or it lists no sales, else the rows. A summary that is present keeps its rows
// while a reload runs. The pointer may be null and is not kept after the call.
void KartuAktivitas::atur(const RingkasanBeranda *ringkasan, bool memuat)
{
    // Rebuilt only when what it shows changed, so that a page update does not replay the rows.
    QString tanda;
    // The signature is "muat", "kosong", or one piece per booking such as "id|500000|0|code;". The
    // bars in a piece keep a list of rows from being mistaken for one of the two words, which
    // memuat() and kosong() rely on.
    if (!ringkasan && memuat)
        tanda = QStringLiteral("muat");
    else if (!ringkasan || ringkasan->terbaru.isEmpty())
        tanda = QStringLiteral("kosong");
    else
        for (const BookingRingkas &b : ringkasan->terbaru)
            tanda += b.id + u'|' + QString::number(b.bookingFee) + u'|' + QString::number(b.sisaBookingFee) + u'|' +
                     (b.status ? b.status->kode() : QString()) + u';';
    if (tanda == _tandaTerakhir)
        return;
    _tandaTerakhir = tanda;
    kosongkan(_tataIsi);
    if (tanda == QStringLiteral("muat")) {
        auto *putar = new IndikatorPutar(28, 2.5, _isi);
        putar->setObjectName(QStringLiteral("memuatAktivitas"));
        _tataIsi->addWidget(putar, 0, Qt::AlignCenter);
        return;
    }
    // This branch must return before the loop below: here `ringkasan` may be null.
    if (tanda == QStringLiteral("kosong")) {
        GayaTeksTema g = GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0);
        auto *teks = new TeksTema(QStringLiteral("Belum ada penjualan di proyek ini."), g, _isi);
        teks->setObjectName(QStringLiteral("aktivitasKosong"));
        teks->setMinimumHeight(40);
        _tataIsi->addWidget(teks);
        return;
    }
    GayaMuncul gm;
    gm.jarak = 10;
    // The running number puts the rows one after another in the entrance sequence: three rows take
    // 5, 6 and 7. The booking's id makes each row's key.
    for (int i = 0; i < ringkasan->terbaru.size(); ++i) {
        const BookingRingkas &b = ringkasan->terbaru[i];
        auto *baris = new BarisAktivitas(b, _sempit);
        _tataIsi->addWidget(new Muncul(baris, 5 + i, _isi, QStringLiteral("aktivitas.") + b.id, true, gm));
    }
}

// The rows now shown, in order. Each sits inside the wrapper that animates it and has to be taken
// out; the spinner and the empty message fail the cast, so those states give an empty list.
QList<BarisAktivitas *> KartuAktivitas::baris() const
{
    QList<BarisAktivitas *> hasil;
    for (int i = 0; i < _tataIsi->count(); ++i)
        if (auto *m = qobject_cast<Muncul *>(_tataIsi->itemAt(i)->widget()))
            if (auto *b = qobject_cast<BarisAktivitas *>(m->anak()))
                hasil.append(b);
    return hasil;
}

// Answered from the last signature and not from the widgets, so it holds as soon as atur()
// returns.
bool KartuAktivitas::memuat() const
{
    return _tandaTerakhir == QStringLiteral("muat");
}

bool KartuAktivitas::kosong() const
{
    return _tandaTerakhir == QStringLiteral("kosong");
}

// ---------------------------------------------------------------------------------------------
// KartuDemo

KartuDemo::KartuDemo(std::function<void(Peran)> demo, std::function<void()> tutup, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kartuDemo"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tataLuar = new QVBoxLayout(this);
    tataLuar->setContentsMargins(0, 0, 0, 0);
    auto *kartu = new Kartu(this, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    tataLuar->addWidget(kartu);
    auto *tata = new QVBoxLayout(kartu);
    tata->setContentsMargins(22, 16, 14, 20);
    tata->setSpacing(10);
    auto *kepala = new QHBoxLayout;
    kepala->setSpacing(10);
    kepala->addWidget(new IkonLabel(QStringLiteral("science"), 22, &Tok::aksenTeks, kartu));
    GayaTeksTema gJudul;
    gJudul.ukuran = 16;
    gJudul.bobot = 700;
    kepala->addWidget(new TeksTema(QStringLiteral("Demo Tugas Hari Ini"), gJudul, kartu), 0);
    kepala->addWidget(new Pill(QStringLiteral("Khusus IT"), std::nullopt, kartu), 0);
    kepala->addStretch(1);
    auto *tutupi =
        new IkonBulat(QStringLiteral("close_rounded"), QStringLiteral("Tutup"), std::move(tutup), false, kartu);
    tutupi->setObjectName(QStringLiteral("tutupDemo"));
    kepala->addWidget(tutupi, 0);
    tata->addLayout(kepala);
    auto *teks = new TeksTema(
        QStringLiteral("Coba layar tugas hari ini tiap bagian dengan data proyek ini. Jawaban tidak disimpan & tidak "
                       "terlihat oleh tim; bisa ditutup kapan saja (Esc)."),
        GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), kartu);
    tata->addWidget(teks);
    auto *tombol = new QHBoxLayout;
    tombol->setSpacing(10);
    // This helper runs only inside the constructor, so it may capture by reference. The click
    // function it makes lives on with the button and therefore copies `demo` and the role; both
    // buttons need the callback, which is why it is not moved.
    const auto buat = [&](Peran p) {
        auto *t = new Tombol(
            peran::label(p),
            [demo, p] {
                if (demo)
                    demo(p);
            },
            kartu, GayaTombol::garis(), peran::ikon(p));
        t->setObjectName(QStringLiteral("demo.") + peran::kunci(p));
        tombol->addWidget(t);
        return t;
    };
    _kasir = buat(Peran::kasir);
    _kpr = buat(Peran::admKpr);
    tombol->addStretch(1);
    tata->addLayout(tombol);
}

// While one demo is being prepared its button shows as busy and both are disabled, so a second
// cannot be started: with `disiapkan` = kasir, kasir is busy and neither can be clicked. With none
// in preparation, no button is busy and `aktif` alone decides.
void KartuDemo::atur(std::optional<Peran> disiapkan, bool aktif)
{
    for (Peran p : {Peran::kasir, Peran::admKpr}) {
        Tombol *t = tombol(p);
        t->setSibuk(disiapkan == p);
        t->setEnabled(aktif && !disiapkan);
    }
}

// A role other than admKpr gets the kasir button, so callers should ask only for the two roles
// that have one.
Tombol *KartuDemo::tombol(Peran p) const
{
    return p == Peran::admKpr ? _kpr : _kasir;
}

} // namespace lotwise
