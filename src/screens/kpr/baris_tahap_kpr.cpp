/*
 * Draws the steps of a mortgage file in two ways: as full rows with a marker, texts and a button,
 * and as a small strip of dots. BarisTahapKpr::untukProses turns a file into rows, and each row
 * takes its texts and colour roles from kpr::barisTahap once, in its constructor. When a resize or
 * a new parent moves a row between narrow and wide, _tataSempit deletes and rebuilds its head and
 * button from the kept values. TitikTahap copies what it needs of each step and paints and
 * hit-tests with the same geometry and scale.
 */
#include "screens/kpr/baris_tahap_kpr.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

// Gives back a pointer to a Tok member and not a finished colour, so the colour is looked up in
// the theme in use when a widget paints. A value outside the enumerators ends at the plain text
// colour after the switch.
WarnaTema warnaPeran(PeranWarna peran)
{
    switch (peran) {
    case PeranWarna::teks:
        return &Tok::teks;
    case PeranWarna::sekunder:
        return &Tok::teksSekunder;
    case PeranWarna::redup:
        return &Tok::teksRedup;
    case PeranWarna::aksenTeks:
        return &Tok::aksenTeks;
    case PeranWarna::sukses:
        return &Tok::sukses;
    case PeranWarna::peringatan:
        return &Tok::peringatan;
    case PeranWarna::bahaya:
        return &Tok::bahaya;
    }
    return &Tok::teks;
}

namespace {

// The marker column: 12 of space, the 22 circle, and unless last the line down to the row's end.
class KolomPenanda : public QWidget {
public:
    KolomPenanda(const kpr::BarisTahap &b, bool selesai, bool terakhir, QWidget *parent)
        : QWidget(parent)
        , _warna(warnaPeran(b.warna))
        , _ikon(b.ikon)
        , _selesai(selesai)
        , _terakhir(terakhir)
    {
        // The width 30 is the 22 circle with 4 on either side. The height 34 is the 12 above the
        // circle plus the circle, the least that shows it whole. The vertical policy expands so
        // that the connecting line can reach the end of a taller row.
        setFixedWidth(30);
        setMinimumHeight(34);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = tok();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor warna = _warna.warna(t);
        const QRectF lingkar(4, 12, 22, 22);
        // The line is 2 wide from x 14, centred on the circle's middle at 4 + 11 = 15. It starts
        // at the circle's bottom, 34, so a row 60 high gets a line of 26. It is green when this
        // step is done, whatever the circle's own colour.
        if (!_terakhir) {
            p.fillRect(QRectF(14, lingkar.bottom(), 2, height() - lingkar.bottom()),
                       _selesai ? alfa(t.sukses, 0.35) : t.garis);
        }
        if (_selesai) {
            p.setPen(Qt::NoPen);
            p.setBrush(warna);
            p.drawEllipse(lingkar);
        } else {
            // An open step is a ring. A pen of 2 paints 1 to each side of its path, so the ellipse
            // is pulled in by 1 to keep the same outer size as the filled circle.
            p.setPen(QPen(warna, 2));
            p.setBrush(t.permukaan);
            p.drawEllipse(lingkar.adjusted(1, 1, -1, -1));
        }
        using Ikon = kpr::BarisTahap::Ikon;
        // The check and the cross are white; the calendar takes the circle's own colour. Other
        // icon values draw nothing.
        if (_ikon == Ikon::centang || _ikon == Ikon::silang)
            lukisIkonMaterial(p, lingkar, _ikon == Ikon::centang ? QStringLiteral("check") : QStringLiteral("close"),
                              Qt::white, 14);
        else if (_ikon == Ikon::kalender)
            lukisIkonMaterial(p, lingkar, QStringLiteral("event"), warna, 12);
    }

private:
    WarnaTema _warna;
    kpr::BarisTahap::Ikon _ikon;
    bool _selesai;
    bool _terakhir;
};

// A note in italics between curly quotation marks, wrapped to the width.
class TeksCatatan : public QWidget {
public:
    TeksCatatan(const QString &teks, QWidget *parent)
        : QWidget(parent)
        , _teks(u'\u201C' + teks + u'\u201D')
    {
        // Without this flag on the policy the layout would not ask for heightForWidth, and a long
        // note would not get the height its wrapped lines need.
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    const QString &teks() const { return _teks; }
    bool hasHeightForWidth() const override { return true; }
    // Rounded up, since a fraction lost here would cut into the last line. It must measure with
    // the same font and text that paintEvent draws.
    int heightForWidth(int w) const override { return qCeil(tinggiTeksBungkus(_teks, _font(), w, 0)); }
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    // Uses the present width but at least 40, so a note not yet laid out does not ask for the
    // height of text wrapped to almost nothing.
    QSize minimumSizeHint() const override { return {40, heightForWidth(std::max(width(), 40))}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        lukisTeksBungkus(p, QRectF(rect()), _teks, _font(), tok().teksRedup, 0);
    }

private:
    QFont _font() const
    {
        QFont f = Tema::aktif().fontPx(12.5);
        f.setItalic(true);
        return f;
    }
    QString _teks;
};

GayaTombol gayaUpdate(bool sempit)
{
    GayaTombol g = GayaTombol::teksSaja();
    if (sempit) {
        g.padding = 8;
        g.tinggi = 40;
    }
    return g;
}

} // namespace

BarisTahapKpr::BarisTahapKpr(const TahapKpr &tahap, bool berikut, bool terakhir, std::function<void()> onUpdate,
                             const std::optional<TahapKpr> &tahapExpired, bool sudahAkad, QWidget *parent)
    : QWidget(parent)
    , _tampil(kpr::barisTahap(tahap, berikut, tahapExpired, sudahAkad))
    , _berikut(berikut)
    , _terakhir(terakhir)
{
    setObjectName(QStringLiteral("kpr.barisTahap"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The first guess is taken from the parent if there is one. A row made without a parent is
    // checked again when it gets one, through changeEvent.
    _sempit = Layar::sempit(parent ? parent : this);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(_sempit ? 10 : 12);
    _kolom = new KolomPenanda(_tampil, tahap.selesai(), terakhir, this);
    h->addWidget(_kolom);

    auto *blok = new QWidget(this);
    auto *v = new QVBoxLayout(blok);
    v->setContentsMargins(0, 10, 0, 10);
    v->setSpacing(0);
    // _bangunKepala finds its parent and its place through _blok, so this must be set before the
    // call below.
    _blok = v;
    _bangunKepala();
    v->addSpacing(2);
    _detail = new TeksTema(_tampil.detail, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 0), blok);
    _detail->setObjectName(QStringLiteral("kpr.tahap.detail"));
    // The line keeps its height even when empty.
    _detail->setMinimumHeight(QFontMetrics(_detail->fontTeks()).height());
    v->addWidget(_detail);
    // An empty note adds neither the widget nor the gap of 3 above it.
    if (!_tampil.catatan.isEmpty()) {
        v->addSpacing(3);
        auto *c = new TeksCatatan(_tampil.catatan, blok);
        c->setObjectName(QStringLiteral("kpr.tahap.catatan"));
        v->addWidget(c);
    }
    h->addWidget(blok, 1);

    // Stored before _buatTombol, which reads it to run the button and to decide whether it is
    // enabled. It is kept as a member because the button can be made again later.
    _onUpdate = std::move(onUpdate);
    _buatTombol();
}

void BarisTahapKpr::_bangunKepala()
{
    // Wide: the name (one line) and the badges side by side, 8 apart. Narrow: the name wrapping
    // over the whole width, the badges under it, wrapping too, 8 apart and 4 between lines.
    delete _kepala;
    // Deleting the old head also deleted the name and badges inside it. Pointers taken earlier
    // from teksNama, lencanaStatus or lencanaExpired end with it and must be fetched again after a
    // layout switch.
    _kepala = new QWidget(_blok->parentWidget());
    _kepala->setAttribute(Qt::WA_TranslucentBackground);
    // The next step's name is bolder, 700 against 600. The last argument limits the name to one
    // line when wide and lets it wrap when narrow.
    const GayaTeksTema gaya = GayaTeksTema::dengan(14, _berikut ? 700 : 600, &Tok::teks, _sempit ? 0 : 1);
    _nama = new TeksTema(_tampil.nama, gaya, _kepala);
    _nama->setObjectName(QStringLiteral("kpr.tahap.nama"));
    TataBungkus *bungkus = nullptr;
    if (_sempit) {
        auto *v = new QVBoxLayout(_kepala);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(_nama);
        // With no badges the narrow head gets no badge box, so no spacing of 4 is left under the
        // name. `bungkus` then stays null, which holds because the two blocks that use it below
        // run under the same two conditions.
        if (_tampil.status || _tampil.expired) {
            auto *lencana = new QWidget(_kepala);
            bungkus = new TataBungkus(lencana, 8, 4);
            v->addWidget(lencana);
        }
    } else {
        auto *h = new QHBoxLayout(_kepala);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(_nama, 0);
        auto *lencana = new QWidget(_kepala);
        bungkus = new TataBungkus(lencana, 8, 4);
        h->addWidget(lencana, 1);
        _nama->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QWidget *induk = bungkus ? bungkus->parentWidget() : _kepala;
    // Reset first, since a step may have neither badge and the old pointers refer to deleted
    // widgets.
    _status = nullptr;
    _expired = nullptr;
    if (_tampil.status) {
        _status = new Pill(_tampil.status->teks, warnaPeran(_tampil.status->warna), induk);
        _status->setObjectName(QStringLiteral("kpr.tahap.status"));
        bungkus->addWidget(_status);
    }
    if (_tampil.expired) {
        _expired = new Pill(_tampil.expired->teks, warnaPeran(_tampil.expired->warna), induk);
        _expired->setObjectName(QStringLiteral("kpr.tahap.expired"));
        bungkus->addWidget(_expired);
    }
    // Position 0 puts a rebuilt head back above the gap, the detail line and the note, which stay
    // in place.
    _blok->insertWidget(0, _kepala);
}

void BarisTahapKpr::_buatTombol()
{
    // The button is made anew because its style is given at construction. Deleting the old one
    // takes it out of the layout, so adding at the end keeps the order marker, texts, button.
    delete _update;
    _update = new Tombol(QStringLiteral("Update"), _onUpdate, this, gayaUpdate(_sempit), QStringLiteral("edit"));
    _update->setObjectName(QStringLiteral("kpr.tahap.update"));
    // An empty std::function converts to false, so a row without a callback shows a disabled
    // button.
    _update->setEnabled(static_cast<bool>(_onUpdate));
    static_cast<QHBoxLayout *>(layout())->addWidget(_update, 0, Qt::AlignVCenter);
}

QList<BarisTahapKpr *> BarisTahapKpr::untukProses(const ProsesKpr &proses,
                                                  std::function<void(const TahapKpr &)> onUpdate, QWidget *parent)
{
    QList<BarisTahapKpr *> baris;
    const QList<TahapKpr> tampil = proses.tahapTampil();
    const std::optional<TahapKpr> berikut = proses.tahapBerikut();
    const std::optional<TahapKpr> expired = proses.sp3kExpired();
    const bool akad = proses.status() == StatusKpr::akad;
    for (qsizetype i = 0; i < tampil.size(); ++i) {
        const TahapKpr &t = tampil.at(i);
        std::function<void()> aksi;
        // Each action holds its own copy of the step and the callback, because `tampil` is gone
        // once this function returns. Without `onUpdate` the action stays empty, which disables
        // the button.
        if (onUpdate)
            aksi = [onUpdate, t] { onUpdate(t); };
        // The next step is the same record: its place among the steps and its id.
        const bool iniBerikut = berikut && berikut->id() == t.id() && berikut->urut() == t.urut();
        // The expired SP3K step is passed on to rows whose step is sp3k(), and the others get
        // none. With five steps the row at index 4 is the last and draws no line down; an empty
        // timeline gives an empty list.
        baris << new BarisTahapKpr(t, iniBerikut, i == tampil.size() - 1, std::move(aksi),
                                   t.sp3k() ? expired : std::nullopt, akad, parent);
    }
    return baris;
}

void BarisTahapKpr::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ParentChange)
        _tataSempit();
}

void BarisTahapKpr::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataSempit();
}

void BarisTahapKpr::_tataSempit()
{
    // Runs on each resize, so it returns at once unless the layout really changes. _sempit is
    // updated before the rebuild because both builders read it; setting it first also stops a
    // resize caused by the rebuild from starting another one.
    const bool sempit = Layar::sempit(this);
    if (sempit == _sempit)
        return;
    _sempit = sempit;
    if (auto *h = qobject_cast<QHBoxLayout *>(layout()))
        h->setSpacing(sempit ? 10 : 12);
    // The compact button replaces the full one (and back), the head wraps or not.
    _buatTombol();
    _bangunKepala();
}

// ---------------------------------------------------------------------------------------------

TitikTahap::TitikTahap(const ProsesKpr &proses, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kpr.titikTahap"));
    setAttribute(Qt::WA_TranslucentBackground);
    const std::optional<TahapKpr> berikut = proses.tahapBerikut();
    // Goes over langkah(), the counted steps, whereas the rows use tahapTampil(). _titik and
    // _tooltip grow together, so one index serves both.
    for (const TahapKpr &t : proses.langkah()) {
        const bool iniBerikut = berikut && berikut->id() == t.id() && berikut->urut() == t.urut();
        _titik << Titik{t.selesai(), t.ditolak(), t.telat(), iniBerikut};
        _tooltip << t.nama() + (t.selesai() ? QStringLiteral(" · selesai") : QString());
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TitikTahap::sizeHint() const
{
    const int n = int(_titik.size());
    // Five steps give 5 * 12 + 4 * 8 = 92. With none the width is 0, which also keeps the n - 1
    // from going negative.
    return {n > 0 ? n * 12 + (n - 1) * 8 : 0, 12};
}

qreal TitikTahap::_skala() const
{
    const int w = sizeHint().width();
    // Shrinks but does not enlarge: a strip of 92 in a width of 46 is drawn at 0.5, in a width of
    // 200 at 1. The test on `w` avoids dividing by zero when there are no dots.
    return w > width() && w > 0 ? qreal(width()) / w : 1.0;
}

bool TitikTahap::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const qreal s = _skala();
        // Turns the mouse position back into unscaled units, where a dot starts every 20 (12 plus
        // a connector of 8). At 45 the index is 2 and the rest 5, a hit; at 35 the index is 1 and
        // the rest 15, which is in the gap.
        const qreal x = he->pos().x() / s;
        const int i = int(x / 20);
        if (i >= 0 && i < _titik.size() && x - i * 20 <= 12) {
            // The name as Kavera stores it: shown as plain text.
            QToolTip::showText(he->globalPos(), _tooltip.at(i).toHtmlEscaped(), this);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

void TitikTahap::paintEvent(QPaintEvent *)
{
    const Tok &t = tok();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = _skala();
    // Centres the strip by its scaled height: at 0.5 in a height of 12 the dots are 6 high and
    // start 3 down. The shift comes before the scale, so it is in widget pixels.
    p.translate(0, (height() - 12 * s) / 2);
    p.scale(s, s);
    qreal x = 0;
    for (qsizetype i = 0; i < _titik.size(); ++i) {
        const Titik &d = _titik.at(i);
        if (i > 0) {
            // A connector belongs to the dot on its right and is tinted when that dot is done.
            p.fillRect(QRectF(x, 5, 8, 2), d.selesai ? alfa(t.aksen, 0.5) : t.garis);
            x += 8;
        }
        // A done step is filled with the accent, or with the danger colour if it was rejected. An
        // open one has the surface colour if it is next, else the neutral fill.
        QColor isi = d.selesai ? (d.ditolak ? t.bahaya : t.aksen) : (d.berikut ? t.permukaan : t.isian);
        std::optional<std::pair<QColor, qreal>> cincin;
        // The next step has a ring whether late or not, with lateness changing its colour. A done
        // step has one if it was late, and a later open step has none even when late.
        if (d.berikut)
            cincin = std::pair{d.telat ? t.peringatan : t.aksen, 2.4};
        else if (d.selesai && d.telat)
            cincin = std::pair{t.peringatan, 2.0};
        const QRectF r(x, 0, 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(isi);
        if (cincin) {
            const qreal k = cincin->second;
            p.drawEllipse(r);
            p.setPen(QPen(cincin->first, k));
            p.setBrush(Qt::NoBrush);
            // The ring is pulled in by half its pen, 1.2 for a pen of 2.4, so that it stays within
            // the 12 square and does not run into the connectors.
            p.drawEllipse(r.adjusted(k / 2, k / 2, -k / 2, -k / 2));
        } else {
            p.drawEllipse(r);
        }
        x += 12;
    }
}

} // namespace lotwise
