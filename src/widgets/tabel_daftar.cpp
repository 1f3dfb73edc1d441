/*
 * Lays out a list table whose header and rows compute their columns separately but with the same
 * arithmetic, so they line up without knowing each other. KolomDaftar::tata turns a width into
 * column rectangles and KolomDaftar::sel fits a widget into one of them; the header and the wide
 * row both go through these two. Header and row keep their own narrow flag, compare it with
 * Layar::sempit on resize and on show, and remake their inner controls when it changes. Sort and
 * row callbacks may redraw the screen, so they are copied before they are called.
 */
#include "widgets/tabel_daftar.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ikon.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"

namespace lotwise {

namespace {

constexpr int kRadius = 20;
constexpr int kPad = 20; // side padding of a wide row
constexpr int kPadSempit = 16;
constexpr int kPanahJudul = 15; // the sort arrow beside a column title

int tinggiSel(QWidget *w, int lebar)
{
    if (w->hasHeightForWidth())
        return w->heightForWidth(lebar);
    return w->sizeHint().height();
}

// The sort button of the narrow header: an icon and a word in the accent text colour.
class TombolUrut : public KontrolKlik {
public:
    TombolUrut(QString teks, bool aktif, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _teks(std::move(teks))
        , _aktif(aktif)
        , _aksi(std::move(aksi))
    {
        setObjectName(QStringLiteral("tombolUrut"));
        setToolTip(QStringLiteral("Urutkan"));
        setCursor(Qt::PointingHandCursor);
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override
    {
        // The text starts at x 10 and keeps 10 pixels to its right, hence 20; without an active
        // sort the 18-pixel icon and a 4-pixel gap come first, hence 42. paintEvent uses the same
        // figures, so they change together.
        return {qCeil(QFontMetricsF(_font()).horizontalAdvance(_teks)) + (_aktif ? 20 : 42), 32};
    }

protected:
    void diklik() override
    {
        if (_aksi)
            _aksi();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hover()) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.aksenLembut);
            p.drawRoundedRect(QRectF(rect()), 10, 10);
        }
        qreal x = 10;
        if (!_aktif) {
            lukisIkon(p, QRectF(x, 0, 18, height()), QStringLiteral("sort"), t.aksenTeks, 18);
            x += 22;
        }
        p.setFont(_font());
        p.setPen(t.aksenTeks);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _teks);
    }

private:
    static QFont _font() { return Tema::aktif().fontPx(12, 600, 0.6); }
    QString _teks;
    bool _aktif;
    std::function<void()> _aksi;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// KolomDaftar

int KolomDaftar::lebarMinUntuk(const QString &judul, const GayaJudul &gaya, bool uang, int bobotUang)
{
    if (judul.isEmpty() && !uang)
        return 0;
    const QFontMetricsF fm(Tema::aktif().fontPx(gaya.ukuran, gaya.bobot, gaya.jarak));
    qreal min = 0;
    for (const QString &kata : judul.toUpper().split(u' ', Qt::SkipEmptyParts))
        min = std::max(min, fm.horizontalAdvance(kata));
    if (!judul.isEmpty())
        min += kPanahJudul;
    if (uang)
        min = std::max(min, lebarTeksAngkaTetap(Tema::aktif().fontPx(13.5, bobotUang), rupiah(9'999'999'999)));
    return int(std::ceil(min)) + 2;
}

QList<QRect> KolomDaftar::tata(const QList<KolomDaftar> &kolom, const QRect &dalam, int jarak)
{
    const int n = static_cast<int>(kolom.size());
    int tetap = 0;
    for (const KolomDaftar &k : kolom)
        if (k.lebar)
            tetap += *k.lebar;
    // With 600 pixels inside, four columns 16 apart and two of them fixed at 28 and 100, 600 - 128
    // - 48 leaves 424 for the flex columns. Fixed widths that exceed the space leave 0, not a
    // negative width.
    const int bebas = std::max(0, dalam.width() - tetap - jarak * std::max(0, n - 1));
    // The flex columns held at their minimum; the others share what those leave.
    QList<bool> diMin(n, false);
    // Shares out `bebas` for a given set of held columns: those keep lebarMin, which is taken off
    // first, and the others divide the remainder by flex. A flex below 1 counts as 1, so totalFlex
    // is 0 only when no column is left to share.
    const auto bagi = [&](const QList<bool> &tahan) {
        QList<int> w(n, 0);
        int sisa = bebas, totalFlex = 0;
        for (int i = 0; i < n; ++i) {
            if (kolom[i].lebar)
                w[i] = *kolom[i].lebar;
            else if (tahan[i])
                sisa -= (w[i] = kolom[i].lebarMin);
            else
                totalFlex += std::max(1, kolom[i].flex);
        }
        // Rounding goes to the running total, so the shares add up to the free width.
        int dipakai = 0, flexDipakai = 0;
        for (int i = 0; i < n; ++i) {
            if (kolom[i].lebar || tahan[i])
                continue;
            flexDipakai += std::max(1, kolom[i].flex);
            // Three columns of flex 1 sharing 100 end at 33, 66 and 100, so they are 33, 33 and 34
            // wide and no pixel is lost.
            const int sampai = totalFlex > 0 ? std::max(0, sisa) * flexDipakai / totalFlex : 0;
            w[i] = sampai - dipakai;
            dipakai = sampai;
        }
        return w;
    };
    QList<int> w = bagi(diMin);
    int jumlahMin = 0;
    for (const KolomDaftar &k : kolom)
        if (!k.lebar)
            jumlahMin += k.lebarMin;
    if (jumlahMin > 0 && jumlahMin <= bebas) {
        // Holding one column shrinks the others, which can put another under its minimum, so the
        // split is repeated until nothing changes. For 300 pixels, equal flex and minimums of 150,
        // 90 and 0, the shares go from 100, 100, 100 to 150, 75, 75 and then 150, 90, 60. A held
        // column stays held, so there are at most as many repeats as columns.
        for (bool berubah = true; berubah;) {
            berubah = false;
            for (int i = 0; i < n; ++i)
                if (!kolom[i].lebar && !diMin[i] && w[i] < kolom[i].lebarMin)
                    diMin[i] = berubah = true;
            if (berubah)
                w = bagi(diMin);
        }
    }
    QList<QRect> h;
    int x = dalam.left();
    for (int i = 0; i < n; ++i) {
        h.append(QRect(x, dalam.top(), w[i], dalam.height()));
        x += w[i] + jarak;
    }
    return h;
}

void KolomDaftar::sel(QWidget *w, const QRect &r) const
{
    if (!w)
        return;
    // Widgets with an expanding policy take the full column, which lets selDuaBaris align its text
    // inside; others keep their hinted width unless the column is narrower.
    const bool penuh = w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    const int lw = penuh ? r.width() : std::min(r.width(), w->sizeHint().width());
    const int h = std::min(r.height(), tinggiSel(w, lw));
    // QRect::right() is left + width - 1, so 1 is added to reach the true edge.
    const int x = kanan ? r.right() + 1 - lw : r.left();
    w->setGeometry(x, r.top() + (r.height() - h) / 2, lw, h);
}

QWidget *selDuaBaris(const QString &utama, const QString &kedua, bool kanan)
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    const Qt::Alignment rata = (kanan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const auto baris = [&](const QString &teks, GayaTeksTema gaya, int ke) {
        gaya.kataUtuh = true;
        auto *t = new TeksTema(teks, gaya, w);
        t->setProperty("baris", ke);
        // With the Ignored policy the text's own width does not count towards the cell's least
        // width, so a long line follows the column instead of widening the cell.
        t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        v->addWidget(t);
    };
    baris(utama, GayaTeksTema::dengan(13.5, 600, &Tok::teks, 0, rata), 1);
    if (!kedua.isEmpty())
        baris(kedua, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0, rata), 2);
    return w;
}

// ---------------------------------------------------------------------------------------------
// KepalaDaftar

KepalaDaftar::KepalaDaftar(QList<KolomDaftar> kolom, QMap<int, QWidget *> khusus, bool datar, UrutTabel urut,
                           std::function<void(int)> onUrut, QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _datar(datar)
    , _urut(std::move(urut))
    , _onUrut(std::move(onUrut))
{
    // The header becomes the parent of the special controls, so they are deleted with it. They
    // survive a switch between the narrow and wide layouts, because _bangun discards just what it
    // made itself.
    for (auto it = khusus.cbegin(); it != khusus.cend(); ++it) {
        it.value()->setParent(this);
        _khusus.insert(it.key(), it.value());
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _sempit = Layar::sempit(this);
    _bangun();
}

QList<int> KepalaDaftar::kolomUrut() const
{
    QList<int> h;
    for (int i = 0; i < _kolom.size(); ++i)
        if (!_kolom.at(i).label.isEmpty() && !_khusus.contains(i))
            h.append(i);
    return h;
}

QString KepalaDaftar::teksTombolUrut() const
{
    for (int i : kolomUrut())
        if (_urut.aktif(i))
            return _kolom.at(i).label.toUpper() + QLatin1Char(' ') +
                   (_urut.turun ? QStringLiteral("↓") : QStringLiteral("↑"));
    return QStringLiteral("URUTKAN");
}

// Replaces the header's own controls for the current layout. Titles and the sort button are made
// afresh, while the special controls are shown again and reused; then everything is placed.
// _sempit must be up to date before the call, since the layout is chosen by it.
void KepalaDaftar::_bangun()
{
    for (const QPointer<QWidget> &w : std::as_const(_milik))
        if (w) {
            // Deletion waits for the event loop because a rebuild can be set off while one of
            // these controls is still handling an event; hiding it keeps it out of sight until
            // then.
            w->hide();
            w->deleteLater();
        }
    _milik.clear();
    _judul.clear();
    _tombolUrut = nullptr;
    // The guide points at the wide header only.
    setObjectName(_sempit ? QStringLiteral("kepalaDaftar") : QStringLiteral("tabel"));
    if (!_sempit) {
        for (int i = 0; i < _kolom.size(); ++i) {
            // The pointer is null when the column has no special control or that control has been
            // deleted; both cases get an ordinary title, so _judul keeps one entry per column.
            if (QWidget *k = _khusus.value(i)) {
                k->show();
                _judul.append(k);
                continue;
            }
            const KolomDaftar &kol = _kolom.at(i);
            std::function<void()> tap;
            if (_onUrut)
                tap = [this, i] {
                    // The callback may delete this header along with _onUrut; the local copy stays
                    // alive until the call returns.
                    const auto f = _onUrut;
                    f(i);
                };
            GayaJudul gj;
            gj.ukuran = 11;
            gj.bobot = 600;
            gj.jarak = 0.8;
            auto *j = new JudulUrut(kol.label, _urut.aktif(i), _urut.turun, std::move(tap),
                                    kol.kanan ? Qt::AlignRight : Qt::AlignLeft, gj, 1, this);
            j->setObjectName(QStringLiteral("judulKolom"));
            j->show();
            _judul.append(j);
            _milik.append(j);
        }
    } else {
        for (const QPointer<QWidget> &k : std::as_const(_khusus))
            if (k)
                k->show();
        if (_onUrut && !kolomUrut().isEmpty()) {
            bool aktif = false;
            for (int i : kolomUrut())
                aktif = aktif || _urut.aktif(i);
            _tombolUrut = new TombolUrut(
                teksTombolUrut(), aktif, [this] { bukaMenuUrut(); }, this);
            _tombolUrut->show();
            _milik.append(_tombolUrut);
        }
    }
    _dibangun = true;
    updateGeometry();
    _tata();
    update();
}

void KepalaDaftar::bukaMenuUrut()
{
    if (!_tombolUrut || !_onUrut)
        return;
    QList<EntriMenu> entri;
    for (int i : kolomUrut()) {
        QString ikonEntri;
        if (_urut.aktif(i))
            ikonEntri = _urut.turun ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward");
        EntriMenu e = EntriMenu::item(QString::number(i), _kolom.at(i).label, ikonEntri);
        e.pilih = _urut.aktif(i);
        entri.append(e);
    }
    // The handler runs later, when the header may be gone, so it holds a guarded pointer instead
    // of `this`.
    QPointer<KepalaDaftar> hidup(this);
    MenuPil::Opsi opsi;
    opsi.kanan = true;
    MenuPil::buka(
        _tombolUrut, entri,
        [hidup](const QString &nilai) {
            if (!hidup || !hidup->_onUrut)
                return;
            const auto f = hidup->_onUrut;
            f(nilai.toInt());
        },
        opsi);
}

void KepalaDaftar::_tata()
{
    const int pad = _sempit ? kPadSempit : kPad;
    const QRect dalam = rect().adjusted(pad, 0, -pad, -1);
    if (!_sempit) {
        const QList<QRect> r = KolomDaftar::tata(_kolom, dalam);
        for (int i = 0; i < _judul.size() && i < r.size(); ++i)
            _kolom.at(i).sel(_judul.at(i), r.at(i));
        return;
    }
    int x = dalam.left();
    for (const QPointer<QWidget> &k : std::as_const(_khusus)) {
        if (!k)
            continue;
        const QSize s = k->sizeHint();
        k->setGeometry(x, dalam.top() + (dalam.height() - s.height()) / 2, s.width(), s.height());
        x += s.width() + 8;
    }
    if (_tombolUrut) {
        const QSize s = _tombolUrut->sizeHint();
        _tombolUrut->setGeometry(dalam.right() + 1 - s.width(), dalam.top() + (dalam.height() - s.height()) / 2,
                                 s.width(), s.height());
    }
}

QSize KepalaDaftar::sizeHint() const
{
    return {400, _datar ? 40 : 48};
}

void KepalaDaftar::resizeEvent(QResizeEvent *)
{
    const bool s = Layar::sempit(this);
    if (s != _sempit) {
        _sempit = s;
        _bangun();
        return;
    }
    _tata();
}

void KepalaDaftar::showEvent(QShowEvent *)
{
    // Whether the layout is narrow may have changed since construction without a resize reaching
    // the header, so it is compared once more on show.
    const bool s = Layar::sempit(this);
    if (s != _sempit) {
        _sempit = s;
        _bangun();
    }
}

void KepalaDaftar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_datar) {
        QPainterPath jalur;
        const QRectF r = QRectF(rect());
        jalur.addRoundedRect(r.adjusted(0, 0, 0, kRadius), kRadius, kRadius); // top corners only
        // The shape reaches 20 pixels below the widget; clipping cuts off its lower arcs and
        // leaves a straight bottom edge that meets the first row.
        p.setClipRect(r);
        p.fillPath(jalur, t.permukaan);
        p.setClipping(false);
    }
    p.fillRect(QRectF(0, height() - 1, width(), 1), t.garis);
}

// ---------------------------------------------------------------------------------------------
// BarisDaftar

BarisDaftar::BarisDaftar(QList<KolomDaftar> kolom, QList<QWidget *> isi, bool terakhir, bool datar,
                         std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _terakhir(terakhir)
    , _datar(datar)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("barisDaftar"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAttribute(Qt::WA_Hover);
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
    for (QWidget *w : isi) {
        if (w)
            w->setParent(this);
        // A null cell is kept in the list too, since a cell finds its column by position.
        _isi.append(w);
    }
    _sempit = Layar::sempit(this);
    _setelLabel();
}

QList<QWidget *> BarisDaftar::isi() const
{
    QList<QWidget *> h;
    for (const QPointer<QWidget> &w : _isi)
        h.append(w);
    return h;
}

void BarisDaftar::perbarui(bool terakhir, std::function<void()> onTap)
{
    _terakhir = terakhir;
    _onTap = std::move(onTap);
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    updateGeometry();
    // New content can need other heights at the same width, in which case no resize event would
    // place the cells again.
    _tata(width(), true);
    update();
}

BarisDaftar::BagianKartu BarisDaftar::bagiKartu(const QList<KolomDaftar> &kolom)
{
    BagianKartu h;
    for (int i = 0; i < kolom.size(); ++i) {
        const KolomDaftar &k = kolom.at(i);
        // For an unlabelled 24-wide column, "Kode", "Nilai" and an unlabelled 28-wide column the
        // result is depan {0}, badan {1, 2}, belakang {3}. Columns outside badan thus have a fixed
        // width, which _tata relies on when it dereferences `lebar`.
        const bool badan = !k.label.isEmpty() || !k.lebar;
        if (badan)
            h.badan.append(i);
        else if (h.badan.isEmpty())
            h.depan.append(i);
        else
            h.belakang.append(i);
    }
    return h;
}

QStringList BarisDaftar::labelKartu() const
{
    QStringList h;
    for (QWidget *w : _label)
        h << static_cast<TeksTema *>(w)->teks();
    return h;
}

void BarisDaftar::_setelLabel()
{
    qDeleteAll(_label);
    _label.clear();
    if (!_sempit)
        return;
    const BagianKartu b = bagiKartu(_kolom);
    GayaTeksTema gt;
    gt.ukuran = 10.5;
    gt.bobot = 600;
    gt.jarak = 0.6;
    gt.warna = &Tok::teksRedup;
    // The first body column heads the card without a label, so _label[k - 1] belongs to badan[k];
    // _tata uses the same offset.
    for (int i = 1; i < b.badan.size(); ++i) {
        auto *l = new TeksTema(_kolom.at(b.badan.at(i)).label.toUpper(), gt, this);
        l->setObjectName(QStringLiteral("labelKartu"));
        l->show();
        _label.append(l);
    }
}

// Computes the row's height for a width and, when `terapkan` is set, also moves the cells.
// Measuring and placing share the code so that the height given to the layout matches the
// arrangement; with `terapkan` false no geometry changes, which heightForWidth depends on.
int BarisDaftar::_tata(int lebar, bool terapkan)
{
    auto isi = [this](int i) -> QWidget * { return i < _isi.size() ? _isi.at(i).data() : nullptr; };
    if (!_sempit) {
        const int padV = 12;
        int tinggi = 32;
        // Cell widths are needed before heights can be asked for, so this first pass uses a dummy
        // height of 1 and the columns are laid out again once the height is known.
        QList<QRect> r = KolomDaftar::tata(_kolom, QRect(kPad, 0, lebar - 2 * kPad, 1));
        for (int i = 0; i < r.size(); ++i)
            if (QWidget *w = isi(i))
                tinggi = std::max(tinggi, tinggiSel(w, r.at(i).width()));
        // A tallest cell of 40 gives 40 + 24 = 64; cells up to 32 tall give the minimum of 56.
        const int h = std::max(56, tinggi + 2 * padV);
        if (terapkan) {
            r = KolomDaftar::tata(_kolom, QRect(kPad, 0, lebar - 2 * kPad, h));
            for (int i = 0; i < r.size(); ++i)
                _kolom.at(i).sel(isi(i), r.at(i));
        }
        return h;
    }
    const BagianKartu b = bagiKartu(_kolom);
    const int pad = kPadSempit, jarak = 12, padV = 14;
    // For a width of 360 with a 24-wide leading and a 28-wide trailing column, kiri becomes 16 +
    // 24 + 12 = 52, kanan 344 - 40 = 304, and the body is 252 wide.
    int kiri = pad, kanan = lebar - pad;
    for (int i : b.depan)
        kiri += *_kolom.at(i).lebar + jarak;
    for (int i : b.belakang)
        kanan -= *_kolom.at(i).lebar + jarak;
    const int lebarBadan = std::max(0, kanan - kiri);
    int y = padV;
    if (!b.badan.isEmpty()) {
        if (QWidget *w = isi(b.badan.first())) {
            const bool penuh = w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
            const int lw = penuh ? lebarBadan : std::min(lebarBadan, w->sizeHint().width());
            const int h = tinggiSel(w, lw);
            if (terapkan)
                w->setGeometry(kiri, y, lw, h);
            y += h;
        }
        // Half of 252 less 6 is 120; the right cell starts 252 - 120 = 132 further on, which
        // leaves a gap of 12 between the two.
        const int setengah = std::max(0, lebarBadan / 2 - 6);
        for (int j = 1; j < b.badan.size(); j += 2) {
            y += 10;
            int tinggiBaris = 0;
            for (int k = j; k < std::min<qsizetype>(j + 2, b.badan.size()); ++k) {
                const int x = kiri + (k - j) * (lebarBadan - setengah);
                QWidget *label = k - 1 < _label.size() ? _label.at(k - 1) : nullptr;
                int yy = y;
                if (label) {
                    if (terapkan)
                        label->setGeometry(x, yy, setengah, 14);
                    yy += 16;
                }
                if (QWidget *w = isi(b.badan.at(k))) {
                    const bool penuh = w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
                    const int lw = penuh ? setengah : std::min(setengah, w->sizeHint().width());
                    const int h = tinggiSel(w, lw);
                    if (terapkan)
                        w->setGeometry(x, yy, lw, h);
                    yy += h;
                }
                tinggiBaris = std::max(tinggiBaris, yy - y);
            }
            y += tinggiBaris;
        }
    }
    const int h = std::max(56, y + padV);
    if (terapkan) {
        int x = pad;
        for (int i : b.depan) {
            const int lw = *_kolom.at(i).lebar;
            if (QWidget *w = isi(i)) {
                const int hh = std::min(h, tinggiSel(w, lw));
                w->setGeometry(x, (h - hh) / 2, lw, hh);
            }
            x += lw + jarak;
        }
        // The trailing columns took their widths and gaps off kanan, so the first one starts a gap
        // after it: 304 + 12 = 316 in the example above, ending at 344.
        x = kanan + jarak;
        for (int i : b.belakang) {
            const int lw = *_kolom.at(i).lebar;
            if (QWidget *w = isi(i)) {
                const int hh = std::min(h, tinggiSel(w, lw));
                w->setGeometry(x, (h - hh) / 2, lw, hh);
            }
            x += lw + jarak;
        }
    }
    return h;
}

QSize BarisDaftar::sizeHint() const
{
    return {400, heightForWidth(400)};
}

int BarisDaftar::heightForWidth(int w) const
{
    return const_cast<BarisDaftar *>(this)->_tata(w, false);
}

bool BarisDaftar::_ikutiSempit()
{
    const bool s = Layar::sempit(this);
    if (s == _sempit)
        return false;
    _sempit = s;
    _setelLabel();
    updateGeometry();
    return true;
}

void BarisDaftar::resizeEvent(QResizeEvent *)
{
    _ikutiSempit();
    _tata(width(), true);
}

void BarisDaftar::showEvent(QShowEvent *)
{
    if (_ikutiSempit())
        _tata(width(), true);
}

void BarisDaftar::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void BarisDaftar::leaveEvent(QEvent *)
{
    _hover = false;
    _tekan = false;
    update();
}

void BarisDaftar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && _onTap) {
        _tekan = true;
        // An accepted press stays with the row; without a tap action the base class ignores it and
        // it goes on to the parent.
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void BarisDaftar::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && _tekan) {
        _tekan = false;
        // Releasing outside the row cancels the tap. No member is read after tap(), because the
        // callback may have deleted the row.
        if (rect().contains(e->position().toPoint()) && _onTap) {
            const auto tap = _onTap; // the screen may rebuild its rows
            tap();
        }
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void BarisDaftar::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath jalur;
    if (_terakhir && !_datar)
        jalur.addRoundedRect(r.adjusted(0, -kRadius, 0, 0), kRadius, kRadius); // bottom corners only
    else
        jalur.addRect(r);
    // The header's trick turned upwards: the rounded shape starts 20 pixels above the row and
    // clipping removes its upper arcs.
    p.setClipRect(r);
    if (!_datar)
        p.fillPath(jalur, t.permukaan);
    if (_hover)
        p.fillPath(jalur, t.aksenLembut);
    p.setClipping(false);
    if (!_terakhir)
        p.fillRect(QRectF(0, height() - 1, width(), 1), t.garis);
}

} // namespace lotwise
