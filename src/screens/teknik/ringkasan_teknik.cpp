/*
 * Builds the summaries of the construction page from a Masukan: number tiles for a wide window, a
 * progress card and a facility card for a narrow one, and the collapsible recap card. The builders
 * copy the current filters and the callbacks into the widgets, so a tap calls back to the page,
 * which then builds new summaries with the new filter. The facility parts read FasilitasProyek
 * directly and choose between numbers, a failure notice with a retry, and a loading indicator.
 * KartuRekap alone changes its layout after it is built: its open fraction _t drives the card
 * height, the table and the arrow together.
 */
#include "screens/teknik/ringkasan_teknik.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "models/fasilitas.h"
#include "services/fasilitas_proyek.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/panduan.h"

namespace lotwise::teknik {

namespace {

qint64 jumlahCocok(const HimpunanTeknik &set, SaringBangun s)
{
    return set.jumlah(s);
}

QString ikonFasilitas(JenisFasilitas j)
{
    // jalan leaves the switch and takes the return below it, so the function has a result for
    // every value. With no default label, compilers can still warn when a new kind of facility has
    // no case here.
    switch (j) {
    case JenisFasilitas::saluran:
        return QStringLiteral("water_damage");
    case JenisFasilitas::kwh:
        return QStringLiteral("bolt");
    case JenisFasilitas::air:
        return QStringLiteral("water_drop");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("add_road");
}

// A pill of the narrow progress card: filled with the on-accent colour when chosen.
class PilStatus : public KontrolKlik {
public:
    // Text, chosen state and callback are fixed here and have no setters: a changed filter or
    // count reaches the screen through a new pill.
    PilStatus(QString teks, bool pilih, std::function<void()> onTap, QWidget *parent = nullptr)
        : KontrolKlik(parent)
        , _teks(std::move(teks))
        , _pilih(pilih)
        , _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(_teks);
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override
    {
        // Must use the same 12 px demi-bold font as paintEvent, or the text no longer fits the
        // pill. The 28 px are 14 on each side: a 60 px text gives a pill of 88 by 32.
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        return {QFontMetrics(f).horizontalAdvance(_teks) + 28, 32};
    }

protected:
    void diklik() override
    {
        if (_onTap)
            _onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // A chosen pill swaps the two colours, solid fill with accent text. The others have a
        // translucent fill that rises from 16 % to 24 % under the pointer.
        p.setBrush(_pilih ? t.diAtasAksen : alfa(t.diAtasAksen, hover() ? 0.24 : 0.16));
        // The half-pixel inset keeps the smoothed edge inside the widget. At 32 px high the shape
        // is 31 px and its radius 15.5, so both ends are half circles.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(_pilih ? t.aksen : t.diAtasAksen);
        p.drawText(rect(), Qt::AlignCenter, _teks);
    }

private:
    QString _teks;
    bool _pilih;
    std::function<void()> _onTap;
};

// Stands in for the facility tiles while there is neither a state nor an error to show.
QWidget *barisMuat()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ringkasan.fasilitas.muat"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 8, 4, 8);
    h->setSpacing(10);
    h->addWidget(new IndikatorPutar(16, 2));
    h->addWidget(new TeksTema(QStringLiteral("Memuat status Saluran · KWH · Air · Jalan…"),
                              GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup)));
    h->addStretch(1);
    return w;
}

// The retry callback is moved into the button, so the line does not depend on the caller's Masukan
// once it is built.
QWidget *barisGagal(const QString &galat, std::function<void()> coba)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ringkasan.fasilitas.gagal"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(10);
    auto *teks = new TeksTema(QStringLiteral("Status fasilitas gagal dimuat: ") + galat,
                              GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 2));
    teks->setObjectName(QStringLiteral("ringkasan.fasilitas.pesan"));
    h->addWidget(teks, 1);
    auto *b = new Tombol(QStringLiteral("Coba Lagi"), std::move(coba), nullptr, GayaTombol::teksSaja(),
                         QStringLiteral("refresh"));
    b->setObjectName(QStringLiteral("ringkasan.fasilitas.coba"));
    h->addWidget(b);
    return w;
}

// Leaves out the parts that are zero, since the tile's figure already gives done and total. With 3
// in progress and 2 not begun the text is "selesai · 3 proses · 2 belum"; with neither it is just
// "selesai".
QString subFasilitas(const HitungFasilitas &n)
{
    QString s = QStringLiteral("selesai");
    if (n.proses > 0)
        s += QStringLiteral(" · %1 proses").arg(n.proses);
    if (n.belum() > 0)
        s += QStringLiteral(" · %1 belum").arg(n.belum());
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QWidget *ringkasanStatus(const Masukan &m)
{
    struct Def {
        SaringBangun s;
        const char16_t *ikon;
        WarnaTema warna;
        std::optional<QString> sub;
    };
    const Def def[] = {
        {SaringBangun::semua, u"home_work", &Tok::aksenTeks, QStringLiteral("Total unit")},
        {SaringBangun::proses, u"construction", &Tok::aksenTeks, std::nullopt},
        {SaringBangun::mandek, u"update_disabled", &Tok::peringatan, QStringLiteral("Belum selesai")},
        {SaringBangun::selesai, u"task_alt", &Tok::sukses, std::nullopt},
    };
    QList<UbinAngka *> ubin;
    // The callback and the current filter are copied into each lambda because the tiles outlive
    // the Masukan, which the page keeps only as a local while it builds.
    for (const Def &d : def) {
        const SaringBangun s = d.s;
        const SaringBangun kini = m.saring;
        const std::function<void(SaringBangun)> set = m.setSaring;
        // Tapping the tile of the filter in force returns to semua, any other tile sets its own.
        // With mandek chosen, a tap on mandek clears the filter and a tap on selesai switches to
        // it. The captured kini stays right because each filter change builds new tiles.
        auto *u = new UbinAngka(saring::label(s), ribuan(jumlahCocok(m.set, s)), QString::fromUtf16(d.ikon), d.warna,
                                false, d.sub, [set, s, kini] {
                                    if (set)
                                        set(kini == s ? SaringBangun::semua : s);
                                });
        u->setObjectName(QStringLiteral("ringkasan.status.%1").arg(int(s)));
        // The total tile is never marked as chosen: semua means that no status filter is in force.
        u->setProperty("dipilih", m.saring == s && s != SaringBangun::semua);
        ubin.append(u);
    }
    auto *rata =
        new UbinAngka(QStringLiteral("Rata-rata Progres"), persen(m.set.rataProgres), QStringLiteral("insights"),
                      &Tok::diAtasAksen, true, QStringLiteral("%1 unit").arg(m.set.bebasStatus.size()));
    rata->setObjectName(QStringLiteral("ringkasan.rata"));
    ubin.append(rata);
    auto *baris = new BarisUbin(ubin, 200);
    baris->setObjectName(QStringLiteral("ringkasan"));
    baris->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    return baris;
}

QWidget *ringkasanFasilitas(const Masukan &m)
{
    // Held as a shared pointer for the length of the call, so the map stays alive even if the
    // service replaces its state meanwhile.
    const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
    // Tiles need both the loaded map and the counts made from it. An error is looked at only when
    // one of them is absent, so a known state stays on screen even while an error is set.
    if (!peta || !m.set.fasilitas) {
        if (const std::optional<QString> galat = FasilitasProyek::galat.value())
            return barisGagal(*galat, m.muatFasilitas);
        return barisMuat();
    }
    QList<UbinAngka *> ubin;
    for (JenisFasilitas j : fasilitas::semua()) {
        // The enum value is the index into the counts, so the values of JenisFasilitas must stay
        // in step with that array.
        const HitungFasilitas n = (*m.set.fasilitas)[std::size_t(j)];
        const SaringFasilitas s = saring::belum(j);
        const SaringFasilitas kini = m.saringFasilitas;
        const std::function<void(SaringFasilitas)> set = m.setSaringFasilitas;
        const WarnaTema warna = n.selesai == n.total ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksenTeks);
        // The figure is done over total, for example 7/12. A tap toggles the filter
        // saring::belum(j) in the same way as the status tiles do theirs.
        auto *u = new UbinAngka(fasilitas::label(j), ribuan(n.selesai) + u'/' + ribuan(n.total), ikonFasilitas(j),
                                warna, false, subFasilitas(n), [set, s, kini] {
                                    if (set)
                                        set(kini == s ? SaringFasilitas::semua : s);
                                });
        u->setObjectName(QStringLiteral("ringkasan.fasilitas.") + fasilitas::kode(j));
        ubin.append(u);
    }
    auto *baris = new BarisUbin(ubin, 200);
    baris->setObjectName(QStringLiteral("ringkasan.fasilitas"));
    return baris;
}

QWidget *ringkasanLebar(const Masukan &m)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ringkasan.lebar"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    v->addWidget(ringkasanStatus(m));
    v->addWidget(ringkasanFasilitas(m));
    return w;
}

// ---------------------------------------------------------------------------------------------
// Narrow cards

KartuProgresHp::KartuProgresHp(const Masukan &m, QWidget *parent)
    : QWidget(parent)
    , _rata(m.set.rataProgres)
    , _teksRata(persen(_rata))
    , _teksJumlah(ribuan(m.set.bebasStatus.size()) + QStringLiteral(" unit"))
{
    setObjectName(QStringLiteral("ringkasan.progresHp"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(this);
    // The top margin leaves room for what paintEvent draws: the bar ends at y 107 and the pills
    // start at 124. With the 34 px pill row and the 18 px bottom margin this makes 176, the
    // minimum height that ringkasanHp sets.
    v->setContentsMargins(20, 124, 20, 18);
    auto *gulir = new QScrollArea;
    gulir->setFrameShape(QFrame::NoFrame);
    // The row still scrolls sideways when the pills are wider than the card, but a scroll bar
    // would take up part of the 34 px, and the pills need 32.
    gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gulir->setWidgetResizable(true);
    gulir->viewport()->setAutoFillBackground(false);
    gulir->setStyleSheet(QStringLiteral("background: transparent"));
    gulir->setFixedHeight(34);
    auto *deret = new QWidget;
    deret->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(deret);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const std::pair<SaringBangun, const char16_t *> pil[] = {
        {SaringBangun::proses, u"Proses"},
        {SaringBangun::mandek, u"Belum update ≥30 hr"},
        {SaringBangun::selesai, u"Selesai 100%"},
        {SaringBangun::belum, u"Belum mulai"},
    };
    for (const auto &[s, teks] : pil) {
        const SaringBangun kini = m.saring;
        const std::function<void(SaringBangun)> set = m.setSaring;
        // The capture is written s = s because s is a structured binding, which C++17 does not let
        // a lambda capture by its plain name.
        auto *b = new PilStatus(QString::fromUtf16(teks) + QStringLiteral("  ") + ribuan(jumlahCocok(m.set, s)),
                                m.saring == s, [set, s = s, kini] {
                                    if (set)
                                        set(kini == s ? SaringBangun::semua : s);
                                });
        b->setObjectName(QStringLiteral("ringkasan.pil.%1").arg(int(s)));
        h->addWidget(b);
    }
    h->addStretch(1);
    gulir->setWidget(deret);
    v->addWidget(gulir);
}

void KartuProgresHp::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, t.aksen);
    g.setColorAt(1, campur(t.aksen, QColor(0x6D, 0x5D, 0xF6), 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 24, 24);

    const QColor di = t.diAtasAksen;
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(alfa(di, 0.8));
    // The caption and the unit count share one rectangle, aligned left and right. The offsets here
    // are absolute and end where the layout margin of the constructor begins, so change the two
    // together.
    const QRectF atas(20, 18, r.width() - 40, 20);
    p.drawText(atas, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Rata-rata progres"));
    p.drawText(atas, Qt::AlignRight | Qt::AlignVCenter, _teksJumlah);

    QFont besar = font();
    besar.setPixelSize(38);
    besar.setWeight(QFont::Bold);
    p.setFont(besar);
    p.setPen(di);
    p.drawText(QRectF(20, 42, r.width() - 40, 48), Qt::AlignLeft | Qt::AlignVCenter, _teksRata);

    const QRectF jalur(20, 100, r.width() - 40, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(di, 0.2));
    p.drawRoundedRect(jalur, 3.5, 3.5);
    // The average is a percentage. On a 400 px card the track is 360 px: 25 fills 90 px, and 130
    // is held at the full 360. A NaN or infinite average counts as 0 and draws no fill.
    const qreal nilai = std::isfinite(_rata) ? std::clamp(_rata / 100.0, 0.0, 1.0) : 0.0;
    if (nilai > 0) {
        p.setBrush(di);
        p.drawRoundedRect(QRectF(jalur.left(), jalur.top(), jalur.width() * nilai, jalur.height()), 3.5, 3.5);
    }
}

KolomFasilitasHp::KolomFasilitasHp(JenisFasilitas jenis, std::optional<HitungFasilitas> hitung, bool tandai,
                                   std::function<void()> onTap, QWidget *parent)
    : KontrolKlik(parent)
    , _jenis(jenis)
    , _hitung(hitung)
    , _tandai(tandai)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("ringkasan.kolom.") + fasilitas::kode(jenis));
    // Tests the member, as the parameter has been moved from. An empty callback leaves the column
    // without the hand cursor, and bolehTekan() then reports that it cannot be pressed.
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
}

QString KolomFasilitasHp::teksNilai() const
{
    // No counts means the state is not known yet, which must look different from a real 0/0.
    if (!_hitung)
        return QStringLiteral("…");
    return QString::number(_hitung->selesai) + u'/' + QString::number(_hitung->total);
}

QColor KolomFasilitasHp::warna(const Tok &t) const
{
    // The total must be above zero, so a project without units does not look finished: 8/8 gives
    // the success colour, while 0/0, 7/8 and unknown counts give the accent text colour.
    if (_hitung && _hitung->total > 0 && _hitung->selesai == _hitung->total)
        return t.sukses;
    return t.aksenTeks;
}

void KolomFasilitasHp::klik()
{
    if (_onTap)
        _onTap();
}

void KolomFasilitasHp::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_tandai || hover()) {
        p.setPen(Qt::NoPen);
        p.setBrush(_tandai ? t.aksenLembut : alfa(t.teks, 0.04));
        p.drawRoundedRect(r, 14, 14);
    }
    const QColor w = warna(t);
    // Everything below hangs from this circle. With the 1 px inset it spans y 9 to 45, the figure
    // 51 to 73, the label 73 to 91 and the bar 97 to 101, within the 118 px of sizeHint.
    const QRectF bulat(r.center().x() - 18, r.top() + 8, 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(w, 0.14));
    p.drawEllipse(bulat);
    lukisIkon(p, bulat, ikonFasilitas(_jenis), w, 19);

    QFont fn = font();
    fn.setPixelSize(15);
    fn.setWeight(QFont::ExtraBold);
    p.setFont(fn);
    p.setPen(t.teks);
    p.drawText(QRectF(r.left(), bulat.bottom() + 6, r.width(), 22), Qt::AlignCenter, teksNilai());
    QFont fl = font();
    fl.setPixelSize(12);
    fl.setWeight(QFont::Medium);
    p.setFont(fl);
    p.setPen(_tandai ? t.aksenTeks : t.teksSekunder);
    const QString label = _jenis == JenisFasilitas::kwh ? QStringLiteral("KWH") : fasilitas::label(_jenis);
    p.drawText(QRectF(r.left(), bulat.bottom() + 28, r.width(), 18), Qt::AlignCenter, label);
    const QRectF jalur(r.left() + 12, bulat.bottom() + 52, r.width() - 24, 4);
    p.setBrush(t.isian);
    p.drawRoundedRect(jalur, 2, 2);
    // The check on the total also avoids a division by zero. 6 of 8 fills 0.75 of the track.
    const qreal nilai = _hitung && _hitung->total > 0 ? double(_hitung->selesai) / double(_hitung->total) : 0.0;
    if (nilai > 0) {
        p.setBrush(w);
        p.drawRoundedRect(QRectF(jalur.left(), jalur.top(), jalur.width() * nilai, jalur.height()), 2, 2);
    }
}

QWidget *ringkasanHp(const Masukan &m)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ringkasan.hp"));
    tandaiPanduan(w, QStringLiteral("ringkasan"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    // The card below keeps space for its shadow above its visible edge, so that space is taken off
    // the 12 px gap. A shadow reach of 8 leaves a spacing of 4, and one of 12 or more leaves 0.
    v->setSpacing(std::max(0, 12 - Bayangan::kartu().jangkauan().top()));
    auto *progres = new KartuProgresHp(m);
    progres->setMinimumHeight(176);
    // Level with the card below, whose widget leaves room for its shadow.
    auto *tepi = new QHBoxLayout;
    const QMargins bayang = Bayangan::kartu().jangkauan();
    tepi->setContentsMargins(bayang.left(), 0, bayang.right(), 0);
    tepi->addWidget(progres);
    v->addLayout(tepi);

    GayaKartu gk;
    gk.radius = 24;
    auto *kartu = new Kartu(nullptr, gk);
    kartu->setObjectName(QStringLiteral("ringkasan.fasilitasHp"));
    auto *kv = new QVBoxLayout(kartu);
    kv->setContentsMargins(16, 14, 16, 12);
    kv->setSpacing(10);
    auto *kepala = new QHBoxLayout;
    kepala->addWidget(new TeksTema(QStringLiteral("Fasilitas selesai"), GayaTeksTema::dengan(14, 700, &Tok::teks)), 1);
    const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
    // Decides the whole card: with a state come the hint, the figures and the taps; without one
    // the head shows a retry button or a spinner and the columns show "…".
    const bool ada = peta != nullptr && m.set.fasilitas.has_value();
    if (ada) {
        kepala->addWidget(
            new TeksTema(QStringLiteral("ketuk untuk yang belum"), GayaTeksTema::dengan(12, 400, &Tok::teksRedup)));
    } else if (FasilitasProyek::galat.value()) {
        auto *b = new Tombol(QStringLiteral("Gagal · coba lagi"), m.muatFasilitas, nullptr, GayaTombol::teksSaja());
        b->setObjectName(QStringLiteral("ringkasan.fasilitas.coba"));
        kepala->addWidget(b);
    } else {
        kepala->addWidget(new IndikatorPutar(16, 2));
    }
    kv->addLayout(kepala);
    auto *kolom = new QHBoxLayout;
    kolom->setSpacing(6);
    for (JenisFasilitas j : fasilitas::semua()) {
        std::optional<HitungFasilitas> n;
        if (ada)
            n = (*m.set.fasilitas)[std::size_t(j)];
        const SaringFasilitas s = saring::belum(j);
        const SaringFasilitas kini = m.saringFasilitas;
        const std::function<void(SaringFasilitas)> set = m.setSaringFasilitas;
        // Stays empty until the state is there, so a column without figures cannot set a filter.
        // The mark for the filter in force is drawn either way.
        std::function<void()> tap;
        if (ada)
            tap = [set, s, kini] {
                if (set)
                    set(kini == s ? SaringFasilitas::semua : s);
            };
        kolom->addWidget(new KolomFasilitasHp(j, n, kini == s, tap), 1);
    }
    kv->addLayout(kolom);
    v->addWidget(kartu);
    return w;
}

// ---------------------------------------------------------------------------------------------
// Recap

QList<QList<SelTabel>> selRekap(const QList<RekapPekerjaan> &rekap)
{
    // Each row gives its cells in the order of the columns in KartuRekap: name, average, done, not
    // done. A change to one list must be made in the other.
    QList<QList<SelTabel>> baris;
    baris.reserve(rekap.size());
    for (const RekapPekerjaan &r : rekap) {
        const double rata = r.rata();
        SelTabel nama;
        nama.teks = r.nama;
        SelTabel rataSel;
        rataSel.teks = persen(rata);
        rataSel.nilai = rata;
        // The colour follows the raw average, not the formatted text: 100 gives success, 0.4 the
        // accent text and 0 the faint text.
        rataSel.warna = rata >= 100 ? WarnaTema(&Tok::sukses)
                        : rata > 0  ? WarnaTema(&Tok::aksenTeks)
                                    : WarnaTema(&Tok::teksRedup);
        baris.append({nama, rataSel, SelTabel::angka(r.selesai(), {}, WarnaTema(&Tok::sukses)),
                      SelTabel::angka(r.belumSelesai(), {}, WarnaTema(&Tok::peringatan))});
    }
    return baris;
}

// Starts at the final position, _t 1 or 0, without animation, so a card rebuilt after a filter
// change comes back just as it was left.
KartuRekap::KartuRekap(const Masukan &m, QWidget *parent)
    : QWidget(parent)
    , _buka(m.rekapBuka)
    , _onBuka(m.setRekapBuka)
    , _t(m.rekapBuka ? 1 : 0)
{
    setObjectName(QStringLiteral("teknik.rekap"));
    setProperty("titikPanduan", QStringLiteral("teknik.rekap"));
    setAttribute(Qt::WA_TranslucentBackground);
    _judul = new TeksTema(QStringLiteral("Rekap per Pekerjaan"), GayaTeksTema::dengan(15, 700, &Tok::teks), this);
    _ket = new TeksTema(
        QStringLiteral("Rata-rata progres tiap item pekerjaan dari %1 unit yang tampil").arg(m.set.bebasStatus.size()),
        GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), this);
    _ket->setObjectName(QStringLiteral("teknik.rekap.ket"));
    static const QList<KolomTabel> kKolom{{QStringLiteral("Pekerjaan"), 4, false},
                                          {QStringLiteral("Rata-rata"), 4, false},
                                          {QStringLiteral("Selesai"), 2, true},
                                          {QStringLiteral("Belum selesai"), 2, true}};
    // The lotwise:: prefix names the function that makes the recap rows, not the one in this
    // namespace that builds the card.
    _tabel = new TabelLaporan(kKolom, selRekap(lotwise::rekapPekerjaan(m.set.bebasStatus)), std::nullopt, this);
    _tabel->setObjectName(QStringLiteral("teknik.rekap.tabel"));
    _tabel->setVisible(_buka);
    _anim.setDuration(300);
    _anim.setEasingCurve(QEasingCurve::OutCubic);
    // _t comes first because all that follows reads it. The table is hidden only at exactly 0, so
    // it remains visible while closing; updateGeometry() asks the parent layout for the new
    // height, and update() turns the arrow.
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        _tabel->setVisible(_t > 0);
        updateGeometry();
        _tata();
        update();
    });
    setCursor(Qt::PointingHandCursor);
}

void KartuRekap::setBuka(bool buka)
{
    if (buka == _buka)
        return;
    // _buka is the target and changes at once, while _t follows over the animation. A call with
    // the state already aimed at has returned above, without restarting or reporting anything.
    _buka = buka;
    _anim.stop();
    // Starting from the present _t avoids a jump when the card is tapped midway: closed again at
    // 0.4, it runs from 0.4 back to 0.
    _anim.setStartValue(_t);
    _anim.setEndValue(buka ? 1.0 : 0.0);
    _anim.start();
    if (_onBuka)
        _onBuka(buka);
}

int KartuRekap::_tinggiKepala(int lebar) const
{
    // 40 is the 20 px margin on both sides and 48 keeps the text clear of the arrow, so a width of
    // 400 leaves 312 for text. The floor of 100 covers a card not laid out yet. _tata() must use
    // the same sum, or the text wraps differently from the height measured here.
    const int w = std::max(100, lebar - 40 - 48);
    return 18 + _judul->sizeHint().height() + 4 + _ket->heightForWidth(w) + 16;
}

int KartuRekap::_tinggiTabel(int lebar) const
{
    return _tabel->heightForWidth(std::max(100, lebar - 32)) + 16;
}

int KartuRekap::heightForWidth(int w) const
{
    // Only the table's share is scaled. With a head of 75 and a table part of 216, half open gives
    // 75 + 108 = 183.
    return _tinggiKepala(w) + int(std::round(_tinggiTabel(w) * _t));
}

QSize KartuRekap::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {400, heightForWidth(w)};
}

void KartuRekap::_tata()
{
    const int w = std::max(100, width() - 40 - 48);
    _judul->setGeometry(20, 18, w, _judul->sizeHint().height());
    _ket->setGeometry(20, 18 + _judul->sizeHint().height() + 4, w, _ket->heightForWidth(w));
    // The table gets its full height even while the card is partly open. Qt clips a child to its
    // parent, so the growing card uncovers the table instead of squeezing its rows.
    _tabel->setGeometry(16, _tinggiKepala(width()), std::max(100, width() - 32), _tinggiTabel(width()) - 16);
}

void KartuRekap::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void KartuRekap::mouseReleaseEvent(QMouseEvent *e)
{
    // Only the head toggles; a release over the table leaves the card as it is.
    if (e->button() == Qt::LeftButton && e->position().y() < _tinggiKepala(width()))
        setBuka(!_buka);
    QWidget::mouseReleaseEvent(e);
}

void KartuRekap::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    lukisKartu(p, rect(), t, 20, t.permukaan, Bayangan::tanpa());
    const QRectF panah(width() - 20 - 28, (_tinggiKepala(width()) - 28) / 2.0, 28, 28);
    p.save();
    // Moving the origin to the arrow's centre makes it turn in place: pointing down when closed,
    // up when open, 90 degrees at half way.
    p.translate(panah.center());
    p.rotate(180 * _t);
    lukisIkon(p, QRectF(-14, -14, 28, 28), QStringLiteral("expand_more"), t.teksSekunder, 24);
    p.restore();
}

QWidget *rekapPekerjaan(const Masukan &m)
{
    return new KartuRekap(m);
}

} // namespace lotwise::teknik
