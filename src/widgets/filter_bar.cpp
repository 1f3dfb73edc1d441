/*
 * Shows a page's filters as a bar with controls, a button with a count and removable chips, and
 * opens a bottom sheet holding the full choices. The page owns the filter state: a chip, a section
 * or a reset only calls back, and the page then hands the new state to BarFilter::perbarui, which
 * rebuilds the chips at once and the open sheet a turn later. Widgets that may be handling the
 * click behind such a rebuild are hidden and deleted later, not on the spot. The sheet is a child
 * of the window, so it can outlive the bar.
 */
#include "widgets/filter_bar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "ikon.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Period filter

QString labelPeriode(Periode p)
{
    switch (p) {
    case Periode::hari7:
        return QStringLiteral("7 Hari");
    case Periode::hari30:
        return QStringLiteral("30 Hari");
    case Periode::bulanIni:
        return QStringLiteral("Bulan Ini");
    case Periode::tahunIni:
        return QStringLiteral("Tahun Ini");
    case Periode::semua:
        return QStringLiteral("Semua");
    case Periode::kustom:
        return QStringLiteral("Pilih Tanggal");
    }
    return {};
}

const QList<Periode> &semuaPeriode()
{
    // The order here is the order of the chips in the period section.
    static const QList<Periode> s{Periode::hari7,    Periode::hari30, Periode::bulanIni,
                                  Periode::tahunIni, Periode::semua,  Periode::kustom};
    return s;
}

std::optional<RentangTanggal> rentangPeriode(Periode p, const QDate &hariIni,
                                             const std::optional<RentangTanggal> &kustom)
{
    switch (p) {
    case Periode::hari7:
        // Both ends count, so seven days reach back six: on 10 March the range is 4 to 10 March.
        return RentangTanggal{hariIni.addDays(-6), hariIni};
    case Periode::hari30:
        return RentangTanggal{hariIni.addDays(-29), hariIni};
    case Periode::bulanIni:
        // Ends today, not at the end of the month; the year below works the same way.
        return RentangTanggal{QDate(hariIni.year(), hariIni.month(), 1), hariIni};
    case Periode::tahunIni:
        return RentangTanggal{QDate(hariIni.year(), 1, 1), hariIni};
    case Periode::semua:
        // No range means no limit on dates. A custom period with no range chosen yet gives the
        // same result.
        return std::nullopt;
    case Periode::kustom:
        return kustom;
    }
    return std::nullopt;
}

QString teksRentang(const RentangTanggal &r)
{
    return dmy(r.awal) + QStringLiteral(" – ") + dmy(r.akhir);
}

QString teksPeriode(Periode p, const std::optional<RentangTanggal> &kustom)
{
    // A custom period without a range falls back to its label, "Pilih Tanggal".
    if (p == Periode::kustom && kustom)
        return teksRentang(*kustom);
    return labelPeriode(p);
}

PilihanRentang pilihanRentang(const QDateTime &sekarang, const std::optional<RentangTanggal> &sebelumnya)
{
    const QDate hari = sekarang.date();
    PilihanRentang h;
    h.pertama = QDate(2018, 1, 1);
    // The last date on offer is 1 January of next year: on any day of 2025 it is 01/01/2026.
    h.terakhir = QDate(hari.year() + 1, 1, 1);
    // An earlier choice is offered again as it was. Otherwise the range starts 2592000 seconds, 30
    // days of 86400, before now: on 31 May it runs from 1 May to 31 May.
    h.awal = sebelumnya ? *sebelumnya : RentangTanggal{sekarang.addSecs(-2592000).date(), hari};
    return h;
}

namespace {

QFont fontLabel(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// The filter button: sliders icon, "Filter" and, with a count, a badge.
class TombolFilter : public KontrolKlik {
public:
    TombolFilter(int jumlah, std::function<void()> onTap, QWidget *parent)
        : KontrolKlik(parent)
        , _jumlah(jumlah)
        , _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("tombolFilter"));
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Filter"));
    }
    void setJumlah(int n)
    {
        // The badge appears, goes or widens with the count, so the layout has to ask for the size
        // again.
        _jumlah = n;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(fontLabel(14, 600));
        // These are the same steps paintEvent takes along x, so change both together. With the
        // text 40 wide this is 94; a one-digit badge adds 8 + 20 and makes it 122.
        qreal w = 14 + 18 + 8 + fm.horizontalAdvance(QStringLiteral("Filter")) + 14;
        if (_jumlah > 0)
            w += 8 + _lebarLencana();
        return {qCeil(w), 40};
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
        const bool ada = _jumlah > 0;
        QColor latar = ada ? t.aksenLembut : t.isian;
        // With filters in force the button keeps its accent fill, and hovering changes nothing.
        if (hover() && !ada)
            latar = t.isianKuat;
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        qreal x = 14;
        lukisIkon(p, QRectF(x, 0, 18, height()), QStringLiteral("tune"), ada ? t.aksenTeks : t.teksSekunder, 18);
        x += 18 + 8;
        const QFont f = fontLabel(14, 600);
        p.setFont(f);
        p.setPen(ada ? t.aksenTeks : t.teks);
        const qreal wt = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Filter"));
        // The 2 extra pixels keep rounding from cutting the last letter.
        p.drawText(QRectF(x, 0, wt + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Filter"));
        x += wt + 8;
        if (ada) {
            const qreal wl = _lebarLencana();
            const QRectF r(x, (height() - 20) / 2.0, wl, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(t.aksen);
            p.drawRoundedRect(r, 10, 10);
            p.setFont(fontLabel(12, 700));
            p.setPen(t.diAtasAksen);
            p.drawText(r, Qt::AlignCenter, QString::number(_jumlah));
        }
    }

private:
    qreal _lebarLencana() const
    {
        const QFontMetricsF fm(fontLabel(12, 700));
        // Never narrower than its height of 20, so a single digit sits in a circle and longer
        // numbers stretch it into a pill.
        return std::max<qreal>(20, fm.horizontalAdvance(QString::number(_jumlah)) + 12);
    }
    int _jumlah;
    std::function<void()> _onTap;
};

// One filter in force as a pill; the cross removes it, the rest of the chip opens the sheet.
class ChipAktif : public KontrolKlik {
public:
    ChipAktif(FilterAktif f, std::function<void()> onTap, QWidget *parent)
        : KontrolKlik(parent)
        , _f(std::move(f))
        , _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("chipAktif"));
        // The hand shows only when a click has something to do.
        if (_f.onHapus || _onTap)
            setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(fontLabel(13, 500));
        // A label 100 wide gives 124, or 138 with a cross. paintEvent then leaves it 100 or 102,
        // so it is not elided below the cap of 360.
        qreal w = 12 + fm.horizontalAdvance(_f.label) + 12;
        if (_f.onHapus)
            w += 18 - 4;
        return {qCeil(std::min<qreal>(w, 360)), 32};
    }
    // Shared by painting and hit testing, so the drawn cross and the area that reacts move
    // together.
    QRectF rectSilang() const { return QRectF(width() - 8 - 18, (height() - 18) / 2.0, 18, 18); }
    const FilterAktif &filter() const { return _f; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // diklik receives no event, so the position is kept for it before the base class handles
        // the release.
        _posLepas = e->position();
        KontrolKlik::mouseReleaseEvent(e);
    }
    void diklik() override
    {
        // The area that removes is larger than the cross: 18 by 18 grows to 28 by 30, which is
        // easier to hit.
        if (_f.onHapus && rectSilang().adjusted(-4, -6, 6, 6).contains(_posLepas)) {
            const auto hapus = _f.onHapus; // the screen may replace this chip meanwhile
            hapus();
            return;
        }
        if (_onTap) {
            // Copied for the same reason as the removal above: the call may lead to this chip
            // being replaced.
            const auto tap = _onTap;
            tap();
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hapus = static_cast<bool>(_f.onHapus);
        p.setPen(Qt::NoPen);
        QColor latar = hapus ? t.aksenLembut : t.isian;
        // Only a chip that reacts to a click is tinted under the mouse.
        if (hover() && (hapus || _onTap))
            latar = campur(latar, t.aksen, 0.06);
        p.setBrush(latar);
        const QRectF r = QRectF(rect());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const QFont f = fontLabel(13, 500);
        p.setFont(f);
        p.setPen(hapus ? t.aksenTeks : t.teksSekunder);
        const qreal kanan = hapus ? rectSilang().left() + 2 : width() - 12;
        const QRectF rt(12, 0, kanan - 12, height());
        p.drawText(rt, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f).elidedText(_f.label, Qt::ElideRight, rt.width()));
        if (hapus)
            lukisIkon(p, rectSilang(), QStringLiteral("close"), t.aksenTeks, 16);
    }

private:
    FilterAktif _f;
    std::function<void()> _onTap;
    QPointF _posLepas;
};

// The small upper-case title of a sheet section.
class JudulBagian : public QWidget {
public:
    // The text is stored in upper case, so teks() returns it that way and sizeHint measures what
    // is drawn.
    JudulBagian(const QString &teks, QWidget *parent)
        : QWidget(parent)
        , _teks(teks.toUpper())
    {
        setObjectName(QStringLiteral("judulBagian"));
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override { return {qCeil(QFontMetricsF(_font()).horizontalAdvance(_teks)) + 2, 18}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(_font());
        p.setPen(Tok::aktif().teksRedup);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, _teks);
    }

private:
    static QFont _font() { return Tema::aktif().fontPx(11, 700, 1.2); }
    QString _teks;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Period section and chip

BagianFilter bagianPeriode(Periode kini, const std::optional<RentangTanggal> &kustom,
                           std::function<void(Periode)> pilih)
{
    BagianFilter b;
    b.judul = QStringLiteral("Periode");
    // A builder rather than a widget, because the sheet makes its body anew at each rebuild. It
    // captures copies, so its chips show the period given here; a new choice needs a new section.
    b.isi = [kini, kustom, pilih]() -> QWidget * {
        auto *deret = new DeretChip;
        deret->setObjectName(QStringLiteral("chipPeriode"));
        for (Periode p : semuaPeriode()) {
            const bool kustomP = p == Periode::kustom;
            // The chosen range replaces the label only while the custom period is in force; a
            // range remembered from earlier stays hidden behind "Pilih Tanggal".
            const QString label = kustomP && kini == Periode::kustom ? teksPeriode(p, kustom) : labelPeriode(p);
            deret->tambah(new ChipPil(
                label, p == kini,
                [pilih, p] {
                    if (pilih)
                        pilih(p);
                },
                std::nullopt, kustomP ? QStringLiteral("date_range") : QString()));
        }
        return deret;
    };
    return b;
}

FilterAktif filterPeriode(Periode kini, const std::optional<RentangTanggal> &kustom, std::function<void(Periode)> pilih)
{
    FilterAktif f;
    f.label = QStringLiteral("Periode: ") + teksPeriode(kini, kustom);
    // Showing everything is the state without a period filter, so that chip gets no cross and
    // hitungAktif leaves it out. Removing another period means going back to it.
    if (kini != Periode::semua)
        f.onHapus = [pilih] {
            if (pilih)
                pilih(Periode::semua);
        };
    return f;
}

// ---------------------------------------------------------------------------------------------
// DeretChip

DeretChip::DeretChip(const QList<QWidget *> &anak, QWidget *parent, int jarak)
    : QWidget(parent)
    , _tata(new TataBungkus(this, jarak))
{
    // Chips wrap, so the height depends on the width; layouts ask for it only when the policy says
    // so.
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    for (QWidget *w : anak)
        tambah(w);
}

void DeretChip::tambah(QWidget *w)
{
    _tata->addWidget(w);
    // A child added to a parent already on screen stays hidden until it is shown.
    w->show();
    _anak.append(w);
    _tata->activate();
}

void DeretChip::tataUlang()
{
    // Activating a layout that counts as up to date does nothing, so it is marked stale first.
    _tata->invalidate();
    _tata->activate();
}

// ---------------------------------------------------------------------------------------------
// BarFilter

BarFilter::BarFilter(QList<QWidget *> kontrol, QList<int> flex, std::function<QList<BagianFilter>()> bagianFilter,
                     QList<FilterAktif> aktif, std::function<void()> onReset, QWidget *parent)
    : QWidget(parent)
    , _flex(std::move(flex))
    , _bagianFilter(std::move(bagianFilter))
    , _aktif(std::move(aktif))
    , _onReset(std::move(onReset))
{
    setObjectName(QStringLiteral("filter")); // the guide's target, also when a page renames the bar
    setProperty("titikPanduan", QStringLiteral("filter"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    for (QWidget *w : kontrol) {
        // The bar becomes the owner of the controls. setParent hides a widget, hence the show
        // after it.
        w->setParent(this);
        w->show();
        _kontrol.append(w);
    }
    if (adaBagian()) {
        _tombol = new TombolFilter(
            jumlah(), [this] { buka(); }, this);
    }
    _bangunChip();
}

BarFilter::~BarFilter()
{
    // An open sheet outlives the bar: it then shows no sections. Later, since the window may be
    // taking its children down right now.
    if (_lembar) {
        QPointer<LembarFilter> lembar = _lembar;
        // The action captures the sheet and not the bar, which is gone by then. Rebuilding with
        // nothing also drops the section and reset callbacks that came through the bar.
        QTimer::singleShot(0, lembar, [lembar] {
            if (lembar)
                lembar->bangunUlang({}, {}, 0);
        });
    }
}

int BarFilter::hitungAktif(const QList<FilterAktif> &aktif)
{
    // A filter without a removal action is shown as a chip but not counted: "Periode: Semua" adds
    // 0.
    return static_cast<int>(
        std::count_if(aktif.begin(), aktif.end(), [](const FilterAktif &f) { return static_cast<bool>(f.onHapus); }));
}

int BarFilter::jumlah() const
{
    return hitungAktif(_aktif);
}

bool BarFilter::adaBagian() const
{
    // Asks for the sections on each call to see whether there are some. Their `isi` builders are
    // not run, so the check itself creates no section widgets.
    return _bagianFilter && !_bagianFilter().isEmpty();
}

void BarFilter::perbarui(QList<FilterAktif> aktif, std::function<void()> onReset)
{
    // Stored first, because the button's count, the chips and the sheet below are all made from
    // these members.
    _aktif = std::move(aktif);
    _onReset = std::move(onReset);
    const bool ada = adaBagian();
    if (ada && !_tombol) {
        _tombol = new TombolFilter(
            jumlah(), [this] { buka(); }, this);
        _tombol->show();
    } else if (!ada && _tombol) {
        _tombol->hide();
        // Deleted a turn later, as a click on it may still be running. The pointer is cleared now
        // so that _tata leaves it no room.
        _tombol->deleteLater();
        _tombol = nullptr;
    }
    if (_tombol)
        static_cast<TombolFilter *>(_tombol)->setJumlah(jumlah());
    // Before _tata, whose height includes the row of chips.
    _bangunChip();
    _tata(width(), true);
    updateGeometry();
    update();
    // After the frame: the open sheet follows the new state.
    QTimer::singleShot(0, this, [this] {
        ++_revisi;
        // Reads the members when it runs, so after several updates in one turn the sheet shows the
        // last state. With the bar as the timer's context, nothing runs once the bar is destroyed.
        _segarkanLembar();
    });
}

void BarFilter::_bangunChip()
{
    // The old chips may be handling the click that led here: they go after it.
    if (_deret) {
        _deret->hide();
        _deret->deleteLater();
        _deret = nullptr;
    }
    // _deret stays null here, and _tata then adds neither a row nor its gap.
    if (_aktif.isEmpty())
        return;
    _deret = new DeretChip({}, this);
    _deret->setObjectName(QStringLiteral("deretAktif"));
    const bool ada = adaBagian();
    for (const FilterAktif &f : std::as_const(_aktif)) {
        std::function<void()> tap;
        // Without sections there is no sheet to open, so the chip's body gets no action.
        if (ada)
            tap = [this] { buka(); };
        _deret->tambah(new ChipAktif(f, std::move(tap), _deret));
    }
    // A single removable filter has its own cross, so this button comes only from two on.
    if (jumlah() > 1 && _onReset) {
        GayaTombol st = GayaTombol::teksSaja();
        st.tinggi = 32;
        st.ukuranTeks = 13;
        st.padding = 8;
        // The button keeps its own copy, so an update that replaces _onReset during the click does
        // not touch the function being run.
        auto reset = _onReset;
        auto *hapus = new Tombol(
            QStringLiteral("Hapus semua"), [reset] { reset(); }, _deret, st);
        hapus->setObjectName(QStringLiteral("hapusSemua"));
        _deret->tambah(hapus);
    }
    _deret->show();
}

LembarFilter *BarFilter::buka()
{
    // At most one sheet per bar: asking again returns the open one.
    if (_lembar)
        return _lembar;
    QList<BagianFilter> bagian = _bagianFilter ? _bagianFilter() : QList<BagianFilter>{};
    // Given the window as parent, the sheet covers the whole window and not just the bar.
    _lembar = new LembarFilter(window(), std::move(bagian), _onReset, jumlah());
    connect(_lembar, &LembarFilter::ditutup, this, &BarFilter::lembarDitutup);
    return _lembar;
}

void BarFilter::_segarkanLembar()
{
    if (!_lembar)
        return;
    _lembar->bangunUlang(_bagianFilter ? _bagianFilter() : QList<BagianFilter>{}, _onReset, jumlah());
}

// Works out the layout for a width and returns the full height with padding; it moves the widgets
// only when `terapkan` is true. Measuring and placing share one calculation, so heightForWidth and
// the real layout agree. Wide windows put the controls in one row with the button at its right
// end, narrow ones stack them.
int BarFilter::_tata(int lebar, bool terapkan)
{
    const bool sempit = Layar::sempit(this);
    const int pad = sempit ? 12 : 16;
    const int jarak = sempit ? 8 : 12;
    const int dalam = std::max(0, lebar - 2 * pad);
    QList<QWidget *> kontrol;
    for (const QPointer<QWidget> &w : std::as_const(_kontrol))
        if (w)
            kontrol.append(w);
    int y = pad;
    const int tinggiTombol = _tombol ? _tombol->sizeHint().height() : 0;
    const int lebarTombol = _tombol ? _tombol->sizeHint().width() : 0;
    // No control is laid out lower than 40, the height of the filter button, so a row of them
    // lines up.
    auto tinggiKontrol = [](QWidget *w) { return std::max(w->sizeHint().height(), 40); };
    if (!sempit) {
        int tinggi = tinggiTombol;
        for (QWidget *w : kontrol)
            tinggi = std::max(tinggi, tinggiKontrol(w));
        // What is left for the controls after the button and the gaps. At a width of 800 with a
        // button of 94 and two controls: 768 - 106 - 12 = 650.
        int sisa = dalam - (_tombol ? lebarTombol + jarak : 0) -
                   jarak * std::max<int>(0, static_cast<int>(kontrol.size()) - 1);
        sisa = std::max(0, sisa);
        int totalFlex = 0;
        for (int i = 0; i < kontrol.size(); ++i)
            totalFlex += i < _flex.size() ? std::max(1, _flex.at(i)) : 1;
        int x = pad;
        int dipakai = 0;
        for (int i = 0; i < kontrol.size(); ++i) {
            // A missing share, or one below 1, counts as 1, just as in the total above, so the
            // shares add up.
            const int f = i < _flex.size() ? std::max(1, _flex.at(i)) : 1;
            int w = totalFlex > 0 ? sisa * f / totalFlex : 0;
            // The last control takes the rest, so pixels lost to integer division leave no gap.
            // 650 split 2 to 1 gives 433 and then 217.
            if (i == kontrol.size() - 1)
                w = sisa - dipakai;
            dipakai += w;
            if (terapkan)
                kontrol.at(i)->setGeometry(x, y + (tinggi - tinggiKontrol(kontrol.at(i))) / 2, w,
                                           tinggiKontrol(kontrol.at(i)));
            x += w + jarak;
        }
        if (_tombol && terapkan)
            _tombol->setGeometry(pad + dalam - lebarTombol, y + (tinggi - tinggiTombol) / 2, lebarTombol, tinggiTombol);
        y += tinggi;
    } else {
        for (int i = 0; i < kontrol.size(); ++i) {
            QWidget *w = kontrol.at(i);
            const bool terakhir = i == kontrol.size() - 1;
            const int h = tinggiKontrol(w);
            // Stacked controls fill a row each, except that the last one shares its row with the
            // button. At a width of 360 with a button of 94 it gets 336 - 94 - 8 = 234.
            if (terakhir && _tombol) {
                const int tinggi = std::max(h, tinggiTombol);
                const int lw = std::max(0, dalam - lebarTombol - jarak);
                if (terapkan) {
                    w->setGeometry(pad, y + (tinggi - h) / 2, lw, h);
                    _tombol->setGeometry(pad + lw + jarak, y + (tinggi - tinggiTombol) / 2, lebarTombol, tinggiTombol);
                }
                y += tinggi;
            } else {
                if (terapkan)
                    w->setGeometry(pad, y, dalam, h);
                y += h;
            }
            if (!terakhir)
                y += jarak;
        }
        // With no control to share a row with, the button stands alone at the right.
        if (kontrol.isEmpty() && _tombol) {
            if (terapkan)
                _tombol->setGeometry(pad + dalam - lebarTombol, y, lebarTombol, tinggiTombol);
            y += tinggiTombol;
        }
    }
    if (_deret) {
        y += jarak;
        // Asked at the inner width, so chips that wrap onto more rows make the bar higher.
        const int h = _deret->heightForWidth(dalam);
        if (terapkan)
            _deret->setGeometry(pad, y, dalam, h);
        y += h;
    }
    return y + pad;
}

QSize BarFilter::sizeHint() const
{
    return {600, heightForWidth(600)};
}

QSize BarFilter::minimumSizeHint() const
{
    return {200, heightForWidth(200)};
}

int BarFilter::heightForWidth(int w) const
{
    // The cast is sound because _tata moves no widget when its second argument is false.
    return const_cast<BarFilter *>(this)->_tata(w, false);
}

void BarFilter::resizeEvent(QResizeEvent *)
{
    _tata(width(), true);
    // The narrow layout is decided by the window: a change of it may change the height.
    updateGeometry();
}

void BarFilter::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the outline, 1 wide, fills whole pixels and is not cut at the
    // edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.garis, 1));
    p.setBrush(t.permukaan);
    const qreal rad = Layar::sempit(this) ? 16 : 20;
    p.drawRoundedRect(r, rad, rad);
}

// ---------------------------------------------------------------------------------------------
// LembarFilter

LembarFilter::LembarFilter(QWidget *jendela, QList<BagianFilter> bagian, std::function<void()> onReset, int jumlah)
    : QWidget(jendela)
{
    setObjectName(QStringLiteral("lembarFilter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    _isiPanel = new QWidget(this);
    _isiPanel->setObjectName(QStringLiteral("panelLembar"));
    auto *tata = new QVBoxLayout(_isiPanel);
    tata->setContentsMargins(0, 22, 0, 0);
    tata->setSpacing(0);
    _kepala = new QWidget(_isiPanel);
    tata->addWidget(_kepala);
    _gulir = new QScrollArea(_isiPanel);
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir, 1);
    auto *garis = new QFrame(_isiPanel);
    garis->setFixedHeight(1);
    garis->setObjectName(QStringLiteral("garisKaki"));
    tata->addWidget(garis);
    auto *kaki = new QWidget(_isiPanel);
    auto *tk = new QHBoxLayout(kaki);
    tk->setContentsMargins(20, 12, 20, 16);
    auto *tampil = new Tombol(
        QStringLiteral("Tampilkan Hasil"), [this] { tutup(); }, kaki);
    tampil->setObjectName(QStringLiteral("tampilkanHasil"));
    tk->addWidget(tampil);
    tata->addWidget(kaki);
    // The filter draws the line above the foot in the current theme's colour.
    garis->installEventFilter(this);
    // The sheet is no part of a window layout, so it watches the window to follow its size.
    jendela->installEventFilter(this);
    // Needs _kepala and _gulir, which is why the frame is built first.
    bangunUlang(std::move(bagian), std::move(onReset), jumlah);
    setGeometry(jendela->rect());
    _tata();
    raise();
    show();
    setFocus();
    // Slides up from below the edge.
    _geser = _panel.height();
    // The earlier _tata gave the panel its height; this one applies the offset of that whole
    // height, so the slide starts outside the window.
    _tata();
    _masuk.setDuration(300);
    _masuk.setEasingCurve(kurvaShell());
    _masuk.setStartValue(1.0);
    _masuk.setEndValue(0.0);
    // The animation carries a share of the height, not pixels, so a panel whose height changes on
    // the way still lands right: 0.5 of 400 is an offset of 200. While a drag is under way the
    // offset belongs to the mouse.
    connect(&_masuk, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (_tarikDari)
            return;
        _geser = qRound(v.toReal() * _panel.height());
        _tata();
    });
    _masuk.start();
}

void LembarFilter::bangunUlang(QList<BagianFilter> bagian, std::function<void()> onReset, int jumlah)
{
    // Replaces the head and the body while the sheet stays open, keeping the frame, the foot and
    // the scroll position.
    _jumlah = jumlah;
    // Head: title, count, reset.
    delete _kepala->layout();
    // Deleting a layout leaves its widgets behind, and "Reset" may be the one being clicked, so
    // they go later. Hiding them also sets the attribute that keeps the show loop below from
    // bringing them back.
    for (QWidget *w : _kepala->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
    }
    auto *tk = new QHBoxLayout(_kepala);
    tk->setContentsMargins(20, 0, 12, 8);
    tk->setSpacing(10);
    GayaTeksTema gj;
    gj.ukuran = 20;
    gj.bobot = 700;
    auto *judul = new TeksTema(QStringLiteral("Filter"), gj, _kepala);
    judul->setObjectName(QStringLiteral("judulLembar"));
    tk->addWidget(judul);
    if (jumlah > 0) {
        GayaTeksTema ga;
        ga.ukuran = 13;
        ga.warna = &Tok::teksRedup;
        auto *n = new TeksTema(QString::number(jumlah) + QStringLiteral(" aktif"), ga, _kepala);
        n->setObjectName(QStringLiteral("jumlahAktif"));
        tk->addWidget(n);
    }
    tk->addStretch(1);
    if (onReset) {
        GayaTombol st = GayaTombol::teksSaja();
        st.tinggi = 36;
        st.padding = 10;
        auto reset = onReset;
        auto *tombol = new Tombol(
            QStringLiteral("Reset"), [reset] { reset(); }, _kepala, st, QStringLiteral("restart_alt"));
        tombol->setObjectName(QStringLiteral("resetLembar"));
        // With nothing in force the button stays visible but disabled.
        tombol->setEnabled(jumlah > 0);
        tk->addWidget(tombol);
    }
    // Shown now, not a turn later, so that the sheet measured below counts the head whole.
    for (QWidget *w : _kepala->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    // Body: the sections in order.
    auto *badan = new QWidget;
    badan->setAutoFillBackground(false);
    auto *tb = new QVBoxLayout(badan);
    tb->setContentsMargins(20, 8, 20, 16);
    tb->setSpacing(8);
    for (int i = 0; i < bagian.size(); ++i) {
        const BagianFilter &b = bagian.at(i);
        if (i > 0)
            tb->addSpacing(12);
        tb->addWidget(new JudulBagian(b.judul, badan));
        if (b.isi) {
            // A builder may return null; the section then shows only its title.
            if (QWidget *isi = b.isi())
                tb->addWidget(isi);
        }
    }
    // Takes up spare height, so a few sections stay at the top and are not spread out.
    tb->addStretch(1);
    // Read before the body is taken out, since swapping it resets the scroll range.
    const int posisi = _gulir->verticalScrollBar() ? _gulir->verticalScrollBar()->value() : 0;
    // Taken out first, because setWidget would delete the old body at once.
    if (QWidget *lama = _gulir->takeWidget()) {
        lama->hide();
        lama->deleteLater(); // it may hold the chip whose tap led here
    }
    _gulir->setWidget(badan);
    badan->setAutoFillBackground(false); // setWidget turns it on; the sheet paints the surface
    _badan = badan;
    // The body needs its size before the position is put back: a scroll bar clamps a value to its
    // range.
    badan->adjustSize();
    _gulir->verticalScrollBar()->setValue(posisi);
    _tata();
}

void LembarFilter::tutup()
{
    // Closing can be asked for more than once before the deferred deletion; the signal goes out
    // only the first time.
    if (_tertutup)
        return;
    _tertutup = true;
    Q_EMIT ditutup();
    hide();
    // Deferred because the call can come from the click of a button inside this sheet.
    deleteLater();
}

void LembarFilter::_tata()
{
    QWidget *j = parentWidget();
    if (!j)
        return;
    if (geometry() != j->rect())
        setGeometry(j->rect());
    const int lebar = std::min(760, width());
    // In a window of 1000 by 800 the sheet is 760 wide, at most 656 high and starts at x = 120.
    const int tinggiMaks = qRound(height() * 0.82);
    _isiPanel->setMaximumHeight(tinggiMaks);
    // The 22 and the 1 repeat the panel layout's top margin and the line above the foot; 72 is the
    // room kept for the foot. Change them together with the constructor.
    int isiTinggi = 22 + _kepala->sizeHint().height() + 1 + 72;
    // At the sheet's width: rows of chips that wrap there count with every row.
    if (_badan)
        isiTinggi += _badan->hasHeightForWidth() ? _badan->heightForWidth(lebar) : _badan->sizeHint().height();
    // Content beyond the limit is reached by scrolling the body.
    const int tinggi = std::min(tinggiMaks, isiTinggi);
    // Rests on the window's bottom edge, moved down by _geser: at a window height of 800, a panel
    // 300 high starts at 500, or at 600 with an offset of 100.
    _panel = QRect((width() - lebar) / 2, height() - tinggi + _geser, lebar, tinggi);
    _isiPanel->setGeometry(_panel);
    // The surface and the handle are painted by this widget at _panel, so moving the child alone
    // would leave them behind.
    update();
}

bool LembarFilter::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parentWidget() && e->type() == QEvent::Resize)
        _tata();
    if (e->type() == QEvent::Paint && obj->objectName() == QLatin1String("garisKaki")) {
        auto *w = static_cast<QWidget *>(obj);
        QPainter p(w);
        p.fillRect(w->rect(), Tok::aktif().garis);
        // Stops the frame from painting itself over the line.
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

void LembarFilter::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dims the whole window first; the sheet's surface goes over it.
    p.fillRect(rect(), Tok::scrim(Tok::kScrim));
    QPainterPath jalur;
    const QRectF r = QRectF(_panel).adjusted(0, 0, 0, 28); // bottom corners below the edge
    jalur.addRoundedRect(r, 24, 24);
    p.fillPath(jalur, t.permukaan);
    // The drag handle.
    p.setPen(Qt::NoPen);
    p.setBrush(t.isianKuat);
    p.drawRoundedRect(QRectF(_panel.center().x() - 20, _panel.top() + 9, 40, 4), 2, 2);
}

void LembarFilter::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!_panel.contains(pos)) {
        // Only remembered here; the sheet closes if the release is outside as well.
        _tekanBarrier = true;
    } else if (_masuk.state() == QAbstractAnimation::Running) {
        // A press on the sheet while it slides in: it arrives at once.
        _masuk.stop();
        _geser = 0;
        _tata();
    } else if (pos.y() < _panel.top() + 22 + _kepala->height()) {
        // A drag starts only from the handle or the head, down to the top of the scrolling body.
        _tarikDari = pos.y();
    }
    // Accepted so that a press does not pass through to the window underneath.
    e->accept();
}

void LembarFilter::mouseMoveEvent(QMouseEvent *e)
{
    if (!_tarikDari)
        return;
    // Never below 0: the sheet follows the mouse down but does not rise above its resting place.
    _geser = std::max(0, qRound(e->position().y()) - *_tarikDari);
    _tata();
}

void LembarFilter::mouseReleaseEvent(QMouseEvent *e)
{
    if (_tekanBarrier && !_panel.contains(e->position().toPoint())) {
        _tekanBarrier = false;
        tutup();
        return;
    }
    _tekanBarrier = false;
    if (_tarikDari) {
        // Ends the drag before the decision below, so later moves no longer shift the sheet.
        _tarikDari.reset();
        // Closes after a quarter of the height, 120 at most: past 100 for a panel 400 high, past
        // 120 for one of 600. A shorter drag puts it back.
        if (_geser > std::min(120, _panel.height() / 4)) {
            tutup();
            return;
        }
        _geser = 0;
        _tata();
    }
}

void LembarFilter::keyPressEvent(QKeyEvent *e)
{
    // Reaches the sheet because the constructor gives it the focus; keys that a focused child
    // leaves unhandled arrive here too.
    if (e->key() == Qt::Key_Escape) {
        tutup();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace lotwise
