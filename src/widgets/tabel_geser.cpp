/*
 * Builds a table whose columns scroll sideways, with an optional pinned block at the left, and a
 * separate pager. TabelGeser decides by width whether the left columns are pinned, then fills one
 * or two BlokGeser, which draw the row backgrounds and lines and hold a SelGeser per cell. A
 * redraw runs from setIsi through _aturBlok to BlokGeser::atur and SelGeser::atur, reusing widgets
 * where it can; _bangun replaces the blocks when the pinning changes. The highlighted row is kept
 * in TabelGeser, so both blocks show it together. NomorHalaman reports page choices through its
 * callback.
 */
#include "widgets/tabel_geser.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "theme.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// One page button: its number in figures of equal width; the current page filled with the
// accent and inert.
class TombolHalaman : public KontrolKlik {
public:
    TombolHalaman(int halaman, bool kini, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _halaman(halaman)
        , _kini(kini)
        , _aksi(std::move(aksi))
    {
        setObjectName(QStringLiteral("tombolHalaman"));
        setProperty("halaman", halaman);
        setProperty("kini", kini);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (!kini)
            setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        // Pages count from 0 inside and from 1 on the button, so page 9 is measured and drawn as
        // 10.
        const qreal w = lebarTeksAngkaTetap(_font(), QString::number(_halaman + 1)) + 16;
        return {std::max(32, qCeil(w)), 32};
    }

protected:
    bool bolehTekan() const override { return !_kini; }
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
        const QRectF r = QRectF(rect());
        if (_kini || hover()) {
            p.setPen(Qt::NoPen);
            p.setBrush(_kini ? t.aksen : t.isian);
            p.drawRoundedRect(r, 10, 10);
        }
        p.setFont(_font());
        p.setPen(_kini ? t.diAtasAksen : t.teks);
        lukisTeksAngkaTetap(p, r, Qt::AlignCenter, QString::number(_halaman + 1));
    }

private:
    QFont _font() const { return Tema::aktif().fontPx(13, _kini ? 700 : 500); }
    int _halaman;
    bool _kini;
    std::function<void()> _aksi;
};

constexpr int kRadiusTabel = 18;
constexpr int kPadSel = 12;

int lebarKolom(const QList<KolomGeser> &kolom)
{
    int w = 0;
    for (const KolomGeser &k : kolom)
        w += k.lebar;
    return w;
}

Qt::Alignment rataH(Qt::Alignment a)
{
    // Reduces an alignment with vertical or other flags to one of three horizontal values, so that
    // callers can compare it with ==; anything else counts as left.
    if (a & Qt::AlignRight)
        return Qt::AlignRight;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Places `w` in `r` less the cell padding, aligned by `rata` and vertically centred.
void tempatkan(QWidget *w, const QRect &r, Qt::Alignment rata)
{
    const QRect d = r.adjusted(kPadSel, 0, -kPadSel, 0);
    const bool penuh = w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    // A column narrower than the 24 pixels of padding would give a negative width; it is held at
    // 0. A 100-wide column leaves 76 for the control.
    const int lw = std::max(0, penuh ? d.width() : std::min(d.width(), w->sizeHint().width()));
    const int h = std::min(d.height(), w->hasHeightForWidth() ? w->heightForWidth(lw) : w->sizeHint().height());
    int x = d.left();
    const Qt::Alignment a = rataH(rata);
    if (a == Qt::AlignRight)
        x = d.right() + 1 - lw;
    if (a == Qt::AlignHCenter)
        x = d.left() + (d.width() - lw) / 2;
    w->setGeometry(x, d.top() + (d.height() - h) / 2, lw, h);
}

// Takes a control out of the table: at once out of sight and out of the tree, deleted once its
// events are done (it may be the cell or header whose click caused the redraw).
void buang(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// One body cell: its content, a tint under the pointer when it can be tapped, a tooltip after
// 500 ms of rest. Entering it makes its row the highlighted one. A redraw gives it another row
// (atur); the content stays when the column can refresh it.
class SelGeser : public QWidget {
public:
    SelGeser(TabelGeser *tabel, QWidget *parent)
        : QWidget(parent)
        , _tabel(tabel)
    {
        setObjectName(QStringLiteral("selGeser"));
        _tunda.setSingleShot(true);
        _tunda.setInterval(500);
        _tunda.callOnTimeout(this, [this] {
            // Runs when the pointer has rested. The row and the text function are read now, so
            // after a redraw during the wait the text is that of the cell's new row.
            if (!_tooltip || !_hover)
                return;
            // Texts of the server or a colleague: shown as written, never as markup.
            if (const auto t = _tooltip(_baris); t && !t->isEmpty())
                QToolTip::showText(QCursor::pos(), teksTooltipPolos(*t), this);
        });
    }

    // Shows row `baris` of `kolom`.
    void atur(const KolomGeser &kolom, int baris)
    {
        // The callbacks are taken over on each redraw, also for the same row, because they may
        // refer to data that has been replaced.
        _onTap = kolom.onTapSel;
        _tooltip = kolom.tooltipSel;
        _rata = kolom.rata;
        if (baris != _baris) {
            _baris = baris;
            setProperty("baris", baris);
        }
        if (kolom.kunci != _kunci) {
            _kunci = kolom.kunci;
            setProperty("kunci", _kunci);
        }
        const bool bisaTap = bool(_onTap);
        if (bisaTap != _bisaTap) {
            _bisaTap = bisaTap;
            if (bisaTap)
                setCursor(Qt::PointingHandCursor);
            else
                unsetCursor();
        }
        // The existing content stays when ubahSel reports that it could refresh it for this row.
        // Otherwise it is discarded and isiSel makes new content; without isiSel, or when it
        // returns null, the cell is blank.
        const bool segar = _isi && kolom.ubahSel && kolom.ubahSel(_isi, baris);
        if (!segar) {
            buang(_isi);
            _isi = kolom.isiSel ? kolom.isiSel(baris) : nullptr;
            if (_isi) {
                _isi->setParent(this);
                _isi->show();
            }
        }
        // Refreshed content may have another size hint while the cell keeps its size, so no resize
        // event would place it again.
        if (_isi)
            tempatkan(_isi, rect(), _rata);
        if (_hover)
            update();
    }

    QWidget *isi() const { return _isi; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (_isi)
            tempatkan(_isi, rect(), _rata);
    }
    void enterEvent(QEnterEvent *) override
    {
        _hover = true;
        if (_tabel)
            _tabel->setSorot(_baris);
        if (_tooltip)
            _tunda.start();
        update();
    }
    void leaveEvent(QEvent *) override
    {
        _hover = false;
        _tunda.stop();
        // The highlight is removed just when it still stands on this cell's row, so one already
        // moved to another row is kept.
        if (_tabel && _tabel->sorot() == _baris)
            _tabel->setSorot(std::nullopt);
        update();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (_onTap && e->button() == Qt::LeftButton) {
            _tekan = true;
            e->accept();
            return;
        }
        QWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (_tekan && e->button() == Qt::LeftButton) {
            _tekan = false;
            if (rect().contains(e->position().toPoint()) && _onTap) {
                // The action may redraw the table and give this cell another row.
                const auto tap = _onTap;
                tap(_baris);
            }
            e->accept();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!_onTap || !_hover)
            return;
        QPainter p(this);
        p.fillRect(rect(), Tok::aktif().aksenLembut);
    }

private:
    // Guarded because a cell taken out by buang has no parent any more and can outlast the table
    // until its deletion comes round.
    QPointer<TabelGeser> _tabel;
    std::function<void(int)> _onTap;
    std::function<std::optional<QString>(int)> _tooltip;
    Qt::Alignment _rata = Qt::AlignLeft;
    int _baris = -1;
    QString _kunci;
    bool _bisaTap = false;
    QWidget *_isi = nullptr;
    bool _hover = false;
    bool _tekan = false;
    QTimer _tunda;
};

// One block of columns: a 44-high header on isian at 60%, a divider, then one row per item.
// It paints the row backgrounds and lines across its whole width, so a filler past the last
// column carries them to the right edge. A redraw (atur) keeps the headers and cells of the
// columns that stay (by key) and of the rows that stay (by position).
class BlokGeser : public QWidget {
public:
    BlokGeser(TabelGeser *tabel, QWidget *parent)
        : QWidget(parent)
        , _tabel(tabel)
    {
    }

    // Brings the block to a new set of columns and rows while keeping the widgets that still fit.
    // The order matters: row controls are added before the cells that sit on them, columns are
    // matched and their cells trimmed or added, unmatched columns are discarded, and surplus row
    // controls go last.
    void atur(const QList<KolomGeser> &kolom, int jumlah, int tinggiBaris,
              std::function<std::optional<QColor>(int)> warnaBaris, const std::optional<QString> &urutKunci,
              bool urutTurun, const std::function<void(const QString &)> &onUrut)
    {
        _jumlah = jumlah;
        _tinggi = tinggiBaris;
        _warnaBaris = std::move(warnaBaris);
        QHash<QString, qsizetype> lama;
        // Going backwards lets the first of several columns with the same key win, since insert
        // overwrites: for keys a, b, a the entry for a ends at 0. A second a in the new list then
        // finds that column used and is built anew.
        for (qsizetype i = _kolom.size() - 1; i >= 0; --i)
            lama.insert(_kolom.at(i).kunci, i);
        QList<bool> dipakai(_kolom.size(), false);
        // The cells of a row sit on a row control: a few dozen siblings per parent instead of
        // every cell of the block, which Qt's painting walks for each one.
        while (_baris.size() < jumlah) {
            auto *b = new QWidget(this);
            b->setObjectName(QStringLiteral("barisGeser"));
            b->show();
            _baris.append(b);
        }
        QList<Kolom> baru;
        baru.reserve(kolom.size());
        int x = 0;
        for (const KolomGeser &k : kolom) {
            Kolom b;
            if (const auto it = lama.constFind(k.kunci); it != lama.constEnd() && !dipakai.at(*it)) {
                dipakai[*it] = true;
                // `kepala` is a raw pointer, so after the move the old entry still names a header
                // that now belongs to the new one; dipakai keeps the clean-up below from
                // discarding it.
                b = std::move(_kolom[*it]);
            }
            const bool bisaUrut = k.bisaUrut && bool(onUrut);
            const bool aktif = urutKunci && *urutKunci == k.kunci;
            // A header is reused when it is a plain title with the same text, alignment and
            // sortability. Excluding special headers is also what makes the cast to JudulUrut
            // valid.
            const bool kepalaSama = b.kepala && !b.khusus && !k.kepalaKhusus && b.judul == k.judul &&
                                    b.rata == rataH(k.rata) && b.bisaUrut == bisaUrut;
            if (kepalaSama) {
                // A reused title keeps the callback it was created with. That stays right because
                // _onUrut is set in the TabelGeser constructor and setIsi leaves it alone.
                static_cast<JudulUrut *>(b.kepala)->setKeadaan(aktif, urutTurun);
            } else {
                buang(b.kepala);
                // A kepalaKhusus that returns null falls back to an ordinary title, and `khusus`
                // records which kind was made.
                b.kepala = k.kepalaKhusus ? k.kepalaKhusus() : nullptr;
                b.khusus = b.kepala != nullptr;
                if (!b.kepala)
                    b.kepala = judul(k, aktif, urutTurun, bisaUrut ? onUrut : std::function<void(const QString &)>{});
                b.kepala->setParent(this);
                b.kepala->show();
            }
            b.kunci = k.kunci;
            b.judul = k.judul;
            b.rata = rataH(k.rata);
            b.bisaUrut = bisaUrut;
            b.lebar = k.lebar;
            b.garisKiri = k.garisKiri;
            tempatkan(b.kepala, QRect(x, 0, k.lebar, TabelGeser::kTinggiKepala), k.rata);

            while (b.sel.size() > jumlah)
                buang(b.sel.takeLast());
            for (int r = 0; r < jumlah; ++r) {
                if (r == b.sel.size()) {
                    b.sel.append(new SelGeser(_tabel, _baris.at(r)));
                    b.sel.last()->show();
                }
                SelGeser *s = b.sel.at(r);
                // The y is 0 because the position is relative to the row control, which carries
                // the row's offset; moving a row moves its cells.
                s->setGeometry(x, 0, k.lebar, _tinggi);
                s->atur(k, r);
            }
            x += k.lebar;
            baru.append(std::move(b));
        }
        for (qsizetype i = 0; i < _kolom.size(); ++i) {
            if (dipakai.at(i))
                continue;
            buang(_kolom.at(i).kepala);
            for (SelGeser *s : std::as_const(_kolom.at(i).sel))
                buang(s);
        }
        _kolom = std::move(baru);
        // Surplus rows go after their cells have been taken out, since deleting a row control
        // would also delete cells still parented to it while `sel` refers to them.
        while (_baris.size() > jumlah)
            buang(_baris.takeLast());
        // The row controls start below the 44-high header and its 1-pixel divider: with rows of
        // 40, row 2 sits at 45 + 80 = 125. paintEvent computes the same positions for the
        // backgrounds.
        for (int r = 0; r < jumlah; ++r)
            _baris.at(r)->setGeometry(0, TabelGeser::kTinggiKepala + 1 + r * _tinggi, x, _tinggi);
        _lebar = x;
        setFixedHeight(TabelGeser::kTinggiKepala + 1 + _jumlah * _tinggi);
        setMinimumWidth(_lebar);
        update();
    }
    int lebarKolom() const { return _lebar; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), TabelGeser::kTinggiKepala), alfa(t.isian, 0.6));
        p.fillRect(QRect(0, TabelGeser::kTinggiKepala, width(), 1), t.garis);
        const std::optional<int> sorot = _tabel ? _tabel->sorot() : std::nullopt;
        for (int r = 0; r < _jumlah; ++r) {
            const QRect baris(0, TabelGeser::kTinggiKepala + 1 + r * _tinggi, width(), _tinggi);
            if (sorot == r)
                p.fillRect(baris, alfa(t.aksenLembut, 0.55));
            else if (_warnaBaris) {
                if (const auto w = _warnaBaris(r))
                    p.fillRect(baris, *w);
            }
            // The line takes the row's last pixel, so it adds nothing to the height; the last row
            // has none.
            if (r < _jumlah - 1)
                p.fillRect(QRect(0, baris.bottom(), width(), 1), t.garis);
        }
        int x = 0;
        for (const Kolom &k : std::as_const(_kolom)) {
            if (k.garisKiri)
                p.fillRect(QRect(x, 0, 2, height()), t.garis);
            x += k.lebar;
        }
    }

private:
    struct Kolom {
        QString kunci;
        QString judul;
        Qt::Alignment rata;
        bool bisaUrut = false;
        bool khusus = false; // the column's own header (kepalaKhusus), made anew on each redraw
        int lebar = 0;
        bool garisKiri = false;
        QWidget *kepala = nullptr;
        QList<SelGeser *> sel; // by row
    };

    static QWidget *judul(const KolomGeser &k, bool aktif, bool turun,
                          const std::function<void(const QString &)> &onUrut)
    {
        std::function<void()> tap;
        if (onUrut) {
            // Key and callback are captured by value, as `k` refers to a column list that is
            // replaced on the next redraw.
            const QString kunci = k.kunci;
            auto f = onUrut;
            tap = [f, kunci] { f(kunci); };
        }
        GayaJudul gj;
        gj.ukuran = 10.5;
        gj.bobot = 700;
        gj.jarak = 0.8;
        // A title breaks at its spaces only: "PROG%" never as "PRO G%".
        gj.bungkusKata = true;
        auto *kepala = new JudulUrut(k.judul, aktif, turun, std::move(tap), rataH(k.rata), gj, 2);
        kepala->setObjectName(QStringLiteral("judulGeser"));
        // The whole cell width, so a short title keeps its sort icon on its line.
        kepala->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        kepala->setProperty("kunci", k.kunci);
        return kepala;
    }

    QPointer<TabelGeser> _tabel;
    QList<Kolom> _kolom;
    QList<QWidget *> _baris; // the row controls, holding the rows' cells
    int _jumlah = 0;
    int _tinggi = 0;
    std::function<std::optional<QColor>(int)> _warnaBaris;
    int _lebar = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TabelGeser

TabelGeser::TabelGeser(QList<KolomGeser> kiri, QList<KolomGeser> kolom, int jumlahBaris,
                       std::optional<QString> urutKunci, bool urutTurun, std::function<void(const QString &)> onUrut,
                       int tinggiBaris, std::function<std::optional<QColor>(int)> warnaBaris, QWidget *parent)
    : QWidget(parent)
    , _kiri(std::move(kiri))
    , _kolom(std::move(kolom))
    , _jumlah(std::max(0, jumlahBaris))
    , _urutKunci(std::move(urutKunci))
    , _urutTurun(urutTurun)
    , _onUrut(std::move(onUrut))
    , _tinggiBaris(tinggiBaris)
    , _warnaBaris(std::move(warnaBaris))
{
    setObjectName(QStringLiteral("tabel")); // the guide's target, also when a page renames the table
    setProperty("titikPanduan", QStringLiteral("tabel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // _isi lies between the table and its blocks so that the corner mask can cut the blocks
    // without cutting the background the table paints itself.
    _isi = new QWidget(this);
    _area = new QScrollArea(_isi);
    _area->setFrameShape(QFrame::NoFrame);
    _area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _area->setWidgetResizable(false);
    _area->viewport()->setAutoFillBackground(false);
    // No width has been assigned yet, so 800 is assumed; resizeEvent rebuilds when the real width
    // leads to another answer from kiriTetap.
    _bangun(kiriTetap(lebarKolom(_kiri), 800));
}

void TabelGeser::setIsi(QList<KolomGeser> kiri, QList<KolomGeser> kolom, int jumlahBaris,
                        std::optional<QString> urutKunci, bool urutTurun,
                        std::function<std::optional<QColor>(int)> warnaBaris)
{
    _kiri = std::move(kiri);
    _kolom = std::move(kolom);
    _jumlah = std::max(0, jumlahBaris);
    _urutKunci = std::move(urutKunci);
    _urutTurun = urutTurun;
    _warnaBaris = std::move(warnaBaris);
    if (_sorot && *_sorot >= _jumlah)
        setSorot(std::nullopt);
    // Before the first resize width() is merely Qt's default, so the constructor's 800 is used
    // again.
    const bool tetap = kiriTetap(lebarKolom(_kiri), testAttribute(Qt::WA_Resized) ? width() : 800);
    // New blocks are needed when the pinning changes, and also when the left columns become empty
    // or stop being empty while pinning stays on.
    if (tetap != _tetap || (tetap && !_kiri.isEmpty()) != (_blokTetap != nullptr)) {
        _bangun(tetap);
        return;
    }
    const int posisi = gulir();
    _aturBlok();
    _tata();
    setGulir(posisi);
    updateGeometry();
}

void TabelGeser::_aturBlok()
{
    if (_blokTetap)
        static_cast<BlokGeser *>(_blokTetap)
            ->atur(_kiri, _jumlah, _tinggiBaris, _warnaBaris, _urutKunci, _urutTurun, _onUrut);
    // Without a pinned block the left columns lead the scrolling one.
    static_cast<BlokGeser *>(_blokGulir)
        ->atur(_blokTetap ? _kolom : _kiri + _kolom, _jumlah, _tinggiBaris, _warnaBaris, _urutKunci, _urutTurun,
               _onUrut);
}

void TabelGeser::_bangun(bool tetap)
{
    const int posisi = gulir();
    _tetap = tetap;
    buang(_blokTetap);
    _blokTetap = nullptr;
    if (tetap && !_kiri.isEmpty())
        _blokTetap = new BlokGeser(this, _isi);
    // setWidget deletes the previous widget at once, which would pull a cell away while it may
    // still be handling the click behind this redraw; taking the block out first leaves the
    // deletion to the event loop.
    if (QWidget *lama = _area->takeWidget())
        buang(lama);
    _blokGulir = new BlokGeser(this, nullptr);
    _aturBlok();
    _area->setWidget(_blokGulir);
    // setWidget turns the automatic background on, so it is turned off after that call, not
    // before; otherwise it would cover the rounded surface painted by the table.
    _blokGulir->setAutoFillBackground(false);
    if (_blokTetap)
        _blokTetap->show();
    _tata();
    // The position is restored after _tata, because the scroll bar accepts values only within the
    // range that the layout gives it.
    setGulir(posisi);
    updateGeometry();
}

void TabelGeser::_tata()
{
    _isi->setGeometry(rect());
    const int lebarKiri = _blokTetap ? lebarKolom(_kiri) : 0;
    const int tinggiBlok = kTinggiKepala + 1 + _jumlah * _tinggiBaris;
    if (_blokTetap)
        _blokTetap->setGeometry(0, 0, lebarKiri, tinggiBlok);
    // One pixel after the pinned block is left for the divider drawn in paintEvent. With 200
    // pinned and a table 900 wide, the scrolling part starts at 201 and has 699; columns of 650
    // are widened to fill it, while columns of 800 scroll and add the bar's height.
    const int x = _blokTetap ? lebarKiri + 1 : 0;
    const int ruang = std::max(0, width() - x);
    auto *blok = static_cast<BlokGeser *>(_blokGulir);
    // Narrower columns than the space: the block is widened (the filler).
    blok->resize(std::max(blok->lebarKolom(), ruang), tinggiBlok);
    const bool lebih = blok->lebarKolom() > ruang;
    const int bilah = lebih ? _area->horizontalScrollBar()->sizeHint().height() : 0;
    _area->setGeometry(x, 0, ruang, tinggiBlok + bilah);
    // Changing the height can lead back here through resizeEvent; at the same width the second
    // pass arrives at the same height, so it ends there.
    setFixedHeight(tinggiBlok + bilah);
    // The rounded corners clip the blocks; the mask is made again only for another size.
    if (_ukuranTopeng != size()) {
        _ukuranTopeng = size();
        QPainterPath jalur;
        jalur.addRoundedRect(QRectF(rect()), kRadiusTabel, kRadiusTabel);
        _isi->setMask(QRegion(jalur.toFillPolygon().toPolygon()));
    }
    update();
}

void TabelGeser::setSorot(std::optional<int> baris)
{
    if (_sorot == baris)
        return;
    _sorot = baris;
    if (_blokTetap)
        _blokTetap->update();
    if (_blokGulir)
        _blokGulir->update();
}

int TabelGeser::gulir() const
{
    return _area ? _area->horizontalScrollBar()->value() : 0;
}

void TabelGeser::setGulir(int x)
{
    // Qt limits the value to the scroll bar's range, so an old position beyond the new end lands
    // at the end.
    _area->horizontalScrollBar()->setValue(x);
}

QSize TabelGeser::sizeHint() const
{
    return {lebarKolom(_kiri) + lebarKolom(_kolom), kTinggiKepala + 1 + _jumlah * _tinggiBaris};
}

void TabelGeser::resizeEvent(QResizeEvent *)
{
    const bool tetap = kiriTetap(lebarKolom(_kiri), width());
    if (tetap != _tetap)
        _bangun(tetap);
    else
        _tata();
}

void TabelGeser::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.permukaan);
    p.drawRoundedRect(QRectF(rect()), kRadiusTabel, kRadiusTabel);
    if (_blokTetap)
        p.fillRect(QRect(lebarKolom(_kiri), 0, 1, height()), t.garis);
}

NomorHalaman::NomorHalaman(int halaman, qint64 total, std::function<void(int)> onHalaman, QWidget *parent)
    : QWidget(parent)
    , _halaman(halaman)
    , _total(total)
    , _onHalaman(std::move(onHalaman))
{
    setObjectName(QStringLiteral("nomorHalaman"));
    auto *tata = new QHBoxLayout(this);
    tata->setContentsMargins(4, 10, 4, 10);
    tata->setSpacing(4);
    GayaTeksTema gt;
    gt.ukuran = 13;
    gt.warna = &Tok::teksSekunder;
    auto *label = new TeksTema(teks(halaman, total), gt, this);
    label->setObjectName(QStringLiteral("teksHalaman"));
    tata->addWidget(label);
    tata->addStretch(1);
    const int jumlah = jumlahHalaman(total);
    if (jumlah <= 1)
        return;

    // Makes the click handler for a target page. It can capture `this` because the buttons are
    // children of this widget and are deleted with it.
    auto pergi = [this](int h) {
        return [this, h] {
            if (_onHalaman)
                _onHalaman(h);
        };
    };
    GayaIkonBulat gi;
    gi.ukuran = 32;
    gi.ukuranIkon = 18;
    const bool bisaMundur = halaman > 0;
    auto *mundur = new IkonBulat(QStringLiteral("chevron_left"), QStringLiteral("Sebelumnya"),
                                 bisaMundur ? std::function<void()>(pergi(halaman - 1)) : std::function<void()>{},
                                 false, this, gi);
    mundur->setObjectName(QStringLiteral("sebelumnya"));
    mundur->setEnabled(bisaMundur);
    if (!bisaMundur)
        mundur->setWarnaIkon(WarnaTema(&Tok::teksRedup));
    tata->addWidget(mundur);

    const QList<int> halamanTombol = halamanBertombol(halaman, jumlah);
    for (int i = 0; i < halamanTombol.size(); ++i) {
        const int h = halamanTombol.at(i);
        // For page 10 of 20 the buttons are 0, 8 to 12 and 19, so dots go before 8 and before 19.
        // A gap of a single page is marked as well: 2 straight after 0 also gets them.
        if (i > 0 && h - halamanTombol.at(i - 1) > 1) {
            GayaTeksTema ge;
            ge.ukuran = 13;
            ge.warna = &Tok::teksRedup;
            ge.align = Qt::AlignCenter;
            auto *elipsis = new TeksTema(QStringLiteral("…"), ge, this);
            elipsis->setObjectName(QStringLiteral("elipsis"));
            elipsis->setFixedWidth(20);
            tata->addWidget(elipsis);
        }
        const bool kini = h == halaman;
        tata->addWidget(new TombolHalaman(h, kini, kini ? std::function<void()>{} : pergi(h), this));
    }

    const bool bisaMaju = halaman < jumlah - 1;
    auto *maju =
        new IkonBulat(QStringLiteral("chevron_right"), QStringLiteral("Berikutnya"),
                      bisaMaju ? std::function<void()>(pergi(halaman + 1)) : std::function<void()>{}, false, this, gi);
    maju->setObjectName(QStringLiteral("berikutnya"));
    maju->setEnabled(bisaMaju);
    if (!bisaMaju)
        maju->setWarnaIkon(WarnaTema(&Tok::teksRedup));
    tata->addWidget(maju);
}

int NomorHalaman::jumlahHalaman(qint64 total)
{
    if (total <= 0)
        return 0;
    // Rounds up: exactly two full pages of entries give 2, one entry more gives 3.
    return static_cast<int>((total + kPerHalaman - 1) / kPerHalaman);
}

QString NomorHalaman::teks(int halaman, qint64 total)
{
    // Widened to 64 bits before the multiplication, so a high page number cannot overflow int. The
    // last page's end is held to `total`.
    const qint64 pertama = qint64(halaman) * kPerHalaman + 1;
    const qint64 terakhir = std::min<qint64>(qint64(halaman) * kPerHalaman + kPerHalaman, total);
    return QStringLiteral("Menampilkan ") + ribuan(pertama) + QStringLiteral("–") + ribuan(terakhir) +
           QStringLiteral(" dari ") + ribuan(total) + QStringLiteral(" unit");
}

QList<int> NomorHalaman::halamanBertombol(int halaman, int jumlah)
{
    QList<int> h;
    if (jumlah <= 0)
        return h;
    auto tambah = [&h, jumlah](int n) {
        // Drops repeats and pages outside the range, so the window around the current page needs
        // no special cases at the ends: page 0 of 3 adds 0, 1 and 2, and the final call for 2
        // changes nothing.
        if (n >= 0 && n < jumlah && !h.contains(n))
            h.append(n);
    };
    tambah(0);
    for (int n = halaman - 2; n <= halaman + 2; ++n)
        tambah(n);
    tambah(jumlah - 1);
    // The constructor finds gaps by comparing neighbours, which needs ascending order.
    std::sort(h.begin(), h.end());
    return h;
}

} // namespace lotwise
