/*
 * Draws the payment schedule and the deposit rows of one sale, and turns clicks on them into
 * changes of the sale. Data comes down through segarkan with a fresh FormCtx; changes go the other
 * way: a callback checks the lock, edits the PenjualanInput that the context points to, then calls
 * the context's segarkan so that the new state comes back down. Since that refresh can replace the
 * stored context and retire the very widget whose handler is running, handlers work on copies,
 * guard themselves with QPointer and leave deletion to deleteLater. Rows are matched to data by
 * position, so widget lists and data lists must have the same order.
 */
#include "screens/penjualan/jadwal_tabel.h"

#include "ikon.h"
#include "services/galat.h"
#include "services/master_data.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lotwise::penjualan {

namespace {

// The pixel sizes shared by header, rows and total. The row heights are also used by
// TabelJadwal::_terapkan to work out the end height of its animation, so a row's sizeHint and that
// sum must keep using the same constants.
constexpr int kPad = 14;
constexpr int kTinggiBaris = 50;
constexpr int kTinggiBlok = 64;
constexpr int kTinggiKepala = 36;
constexpr int kTinggiTotal = 54;
constexpr int kLebarNomorSempit = 28;

QFont hurufPx(qreal px, int bobot = 400, qreal jarak = 0)
{
    return Tema::aktif().fontPx(px, bobot, jarak);
}

QString teksPersen(double p)
{
    return QString::number(p, 'f', 2) + QLatin1Char('%');
}

// The subtitle line of a panel's head (the second text of the head), if it has one.
TeksTema *subjudulDari(Panel *panel)
{
    if (!panel || !panel->kepala())
        return nullptr;
    // Relies on the order in which the panel's head holds its direct children: title first,
    // subtitle second. With fewer than two texts the result is null, and callers have to test for
    // that.
    const QList<TeksTema *> teks = panel->kepala()->findChildren<TeksTema *>(Qt::FindDirectChildrenOnly);
    return teks.size() >= 2 ? teks[1] : nullptr;
}

} // namespace

QFont hurufKepalaJadwal()
{
    return hurufPx(11, 600, 0.5);
}

// Splits the width into the seven columns used by header, rows and total alike, which is what
// keeps them aligned. The weights after the first add up to 16. Example: lebar 828 leaves 800
// between the paddings; if the caption needs 64, the other 736 give 46 per weight, so columns of
// 138 (weight 3) and 92 (weight 2).
QList<QRectF> kolomJadwal(qreal lebar, qreal y, qreal tinggi)
{
    static constexpr int bobot[] = {1, 3, 3, 2, 3, 2, 3};
    // Held at zero for a widget narrower than its two paddings, so no column gets a negative
    // width. The min below likewise keeps the first column from taking more than there is.
    const qreal isi = std::max<qreal>(0, lebar - 2 * kPad);
    // The first column is never narrower than its caption; the others share the rest.
    const qreal termin = std::min(
        isi, std::max(isi / 17.0, QFontMetricsF(hurufKepalaJadwal()).horizontalAdvance(QStringLiteral("TERMIN")) + 8));
    QList<QRectF> hasil;
    qreal x = kPad;
    for (int i = 0; i < 7; ++i) {
        const qreal w = i == 0 ? termin : (isi - termin) * bobot[i] / 16.0;
        hasil.append(QRectF(x, y, w, tinggi));
        x += w;
    }
    return hasil;
}

namespace {

// A cell text in `r`, cut with an ellipsis where it is too wide. Figures and dates are made
// smaller to fit first, and are cut only at their end, never shown by their last digits alone.
void lukisTeks(QPainter &p, const QRectF &r, const QString &teks, const QFont &f, const QColor &warna,
               Qt::Alignment align, bool angka = false)
{
    p.setFont(f);
    p.setPen(warna);
    // Two pixels of air on both sides. Code that places something next to a cell text has to count
    // this inset too.
    const QRectF isi = r.adjusted(2, 0, -2, 0);
    if (angka) {
        lukisTeksMuat(p, isi, align | Qt::AlignVCenter, teks, f);
        return;
    }
    p.drawText(isi, align | Qt::AlignVCenter, QFontMetricsF(f).elidedText(teks, Qt::ElideRight, isi.width()));
}

// A total of `px` in `r`, made smaller (down to 60 %) to fit, right-aligned.
void lukisTotal(QPainter &p, const QRectF &r, const QString &teks, qreal px, const QColor &warna)
{
    p.setPen(warna);
    lukisTeksMuat(p, r, Qt::AlignRight | Qt::AlignVCenter, teks, hurufPx(px, 700), false, 0.6);
}

// Maps the code of a payment kind to its pill colour: booking fee to the warning colour, down
// payment and SBUM to the accent. Every other code, an empty or unknown one included, gets the
// success colour, so the result is never empty.
std::optional<WarnaTema> warnaJenis(const QString &kode)
{
    if (kode == kodeBiaya::bookingFee)
        return WarnaTema(&Tok::peringatan);
    if (kode == kodeBiaya::uangMuka || kode == kodeBiaya::sbum)
        return WarnaTema(&Tok::aksenTeks);
    return WarnaTema(&Tok::sukses);
}

// A task that is finished as soon as it is made, for callbacks that must return a task although
// their work goes on through plain callbacks.
QCoro::Task<void> selesai()
{
    co_return;
}

// The header line of a table: small upper-case captions in the faint colour on the soft
// surface with rounded corners.
class KepalaTabel : public QWidget {
public:
    explicit KepalaTabel(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // Set from outside by the owning table, which must call update() afterwards; nothing here
    // repaints by itself. BarisTotal works the same way.
    bool sempit = false;
    QSize sizeHint() const override { return {300, kTinggiKepala}; }
    QSize minimumSizeHint() const override { return {100, kTinggiKepala}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        lukisPermukaan(p, QRectF(rect()), t.permukaanLembut, 10);
        const QFont f = hurufKepalaJadwal();
        const QColor c = t.teksRedup;
        if (sempit) {
            lukisTeks(p, QRectF(kPad, 0, kLebarNomorSempit, height()), QStringLiteral("#"), f, c, Qt::AlignLeft);
            const qreal x = kPad + kLebarNomorSempit;
            // The narrow header shares the space right of the number column 60 to 40. At a width
            // of 400, x is 42 and w is 344, so the captions get 206.4 and 137.6 pixels.
            const qreal w = width() - x - kPad;
            lukisTeks(p, QRectF(x, 0, w * 0.6, height()), QStringLiteral("JENIS · JATUH TEMPO"), f, c, Qt::AlignLeft);
            lukisTeks(p, QRectF(x + w * 0.6, 0, w * 0.4, height()), QStringLiteral("JUMLAH"), f, c, Qt::AlignRight);
            return;
        }
        static const char *judul[] = {"TERMIN", "JENIS", "JATUH TEMPO", "PERSEN", "NOMINAL", "PPN", "JUMLAH"};
        const QList<QRectF> sel = kolomJadwal(width(), 0, height());
        for (int i = 0; i < 7; ++i)
            lukisTeks(p, sel[i], QString::fromLatin1(judul[i]), f, c, i >= 3 ? Qt::AlignRight : Qt::AlignLeft);
    }
};

// The TOTAL line of the schedule table.
class BarisTotal : public QWidget {
public:
    explicit BarisTotal(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    bool sempit = false;
    QString persen, nominal, ppn, jumlah;
    QSize sizeHint() const override { return {300, kTinggiTotal}; }
    QSize minimumSizeHint() const override { return {100, kTinggiTotal}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setPen(QPen(t.garis, 1));
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
        const QFont fb = hurufPx(13, 700);
        // The narrow line has room for three parts only: caption, percentage and grand total, at
        // 22, 22 and 56 % of the inner width. The amount before tax and the tax are left out.
        if (sempit) {
            const qreal x = kPad;
            const qreal w = width() - 2 * kPad;
            lukisTeks(p, QRectF(x, 0, w * 0.22, height()), QStringLiteral("TOTAL"), fb, t.teks, Qt::AlignLeft);
            lukisTeks(p, QRectF(x + w * 0.22, 0, w * 0.22, height()), persen, hurufPx(12.5, 600), t.teksSekunder,
                      Qt::AlignLeft, true);
            const QRectF rj(x + w * 0.44, 0, w * 0.56, height());
            lukisTotal(p, rj, jumlah, 16, t.aksenTeks);
            return;
        }
        const QList<QRectF> sel = kolomJadwal(width(), 0, height());
        // The caption spans the first two columns, because the first one is sized for the header's
        // small type and the total has no kind to show beside it.
        lukisTeks(p, sel[0].united(sel[1]), QStringLiteral("TOTAL"), fb, t.teks, Qt::AlignLeft);
        lukisTeks(p, sel[3], persen, fb, t.teks, Qt::AlignRight, true);
        lukisTeks(p, sel[4], nominal, fb, t.teks, Qt::AlignRight, true);
        lukisTeks(p, sel[5], ppn, fb, t.teks, Qt::AlignRight, true);
        // lukisTotal has no inset of its own, unlike lukisTeks, so the two pixels are taken off
        // here to end the figure on the same edge as the amounts in the rows above.
        lukisTotal(p, sel[6].adjusted(2, 0, -2, 0), jumlah, 16, t.aksenTeks);
    }
};

// An icon over a message, centred.
class PesanJadwalKosong : public QWidget {
public:
    PesanJadwalKosong(QString ikon, QString teks, QWidget *parent = nullptr)
        : QWidget(parent)
        , _ikon(std::move(ikon))
        , _teks(std::move(teks))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override { return {300, 120}; }
    QSize minimumSizeHint() const override { return {100, 120}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        lukisIkon(p, QRectF(width() / 2.0 - 20, 24, 40, 40), _ikon, t.teksRedup, 40);
        lukisTeksBungkus(p, QRectF(16, 74, width() - 32, 40), _teks, hurufPx(13.5), t.teksSekunder, 2,
                         Qt::AlignHCenter);
    }

private:
    QString _ikon;
    QString _teks;
};

// The status line of RingkasManual: an icon and a text on a box tinted with its colour.
class KotakStatus : public QWidget {
public:
    explicit KotakStatus(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *h = new QHBoxLayout(this);
        // The left margin leaves room for the icon that paintEvent draws: 12 pixels of edge, 18 of
        // icon and 8 of gap make 38. Change both places together.
        h->setContentsMargins(38, 9, 12, 9);
        GayaTeksTema g;
        g.ukuran = 13;
        g.bobot = 600;
        g.barisMaks = 0;
        teks = new TeksTema({}, g, this);
        h->addWidget(teks);
    }
    void setStatus(const QString &isi, const QString &ikon, WarnaTema warna)
    {
        _ikon = ikon;
        _warna = warna;
        // Starts from the style in use and replaces the colour alone, so size and weight from the
        // constructor survive.
        GayaTeksTema g = teks->gaya();
        g.warna = warna;
        teks->setGaya(g);
        teks->setTeks(isi);
        update();
    }
    TeksTema *teks;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = _warna.warna();
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(c, 0.08));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        lukisIkon(p, QRectF(12, height() / 2.0 - 9, 18, 18), _ikon, c, 18);
    }

private:
    QString _ikon = QStringLiteral("check_circle");
    WarnaTema _warna = &Tok::sukses;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Operations of the step

void ubahTermin(const FormCtx &ctx, qsizetype posisi, const JenisBayar &jenis, std::optional<qint64> jumlah,
                std::optional<QDate> tempo)
{
    const FormCtx salinan = ctx; // the refresh may replace the caller's context
    PenjualanInput *p = salinan.item;
    if (!p)
        return;
    const bool jadiManual = !p->manualAktif;
    if (jadiManual)
        p->ubahManual();
    // Tested only after the switch to manual, because the list may be filled by that switch. If
    // the position is out of range but the mode has just changed, the form is still refreshed so
    // that it shows the new mode; without a mode change nothing happened and no refresh is needed.
    if (posisi < 0 || posisi >= p->manual.size()) {
        if (jadiManual)
            salinan.segarkan();
        return;
    }
    // A reference into the list, so it is used only up to the refresh, which may run code that
    // changes the list.
    TerminManual &m = p->manual[posisi];
    m.jenis = jenis.first;
    m.jenisId = jenis.second;
    if (tempo)
        m.tempo = *tempo;
    if (jumlah)
        m.nominal.setTeks(bentukNominal(*jumlah));
    salinan.segarkan();
}

// Applies the answer of the row dialog. Changing a row is left to ubahTermin, which refreshes by
// itself, hence the return; only deletion is handled here.
void terapkanHasilTermin(const FormCtx &ctx, qsizetype posisi, const HasilTermin &hasil)
{
    const FormCtx salinan = ctx;
    PenjualanInput *p = salinan.item;
    if (!p)
        return;
    if (!hasil.hapus) {
        ubahTermin(salinan, posisi, hasil.jenis, hasil.jumlah, hasil.tempo);
        return;
    }
    // Deleting also needs the manual list, so an automatic schedule is converted first. The range
    // check comes after this for the same reason as in ubahTermin, and the refresh runs even when
    // no row was removed.
    if (!p->manualAktif)
        p->ubahManual();
    if (posisi >= 0 && posisi < p->manual.size())
        p->hapusTermin(posisi);
    salinan.segarkan();
}

// ---------------------------------------------------------------------------------------------
// SelJenis

SelJenis::SelJenis(Pilih pilih, QWidget *parent)
    : QWidget(parent)
    , _pilih(std::move(pilih))
{
    setObjectName(QStringLiteral("selJenis"));
}

// Rebuilds the pill only when its label or code differs, since those two decide its text and
// colour. A change of bisaUbah alone keeps the pill and just alters cursor, tooltip and size. The
// first call gets past the early return because there is no pill yet.
void SelJenis::setIsi(const QString &label, const QString &kode, bool bisaUbah)
{
    if (_pill && label == _label && kode == _kode && bisaUbah == _bisaUbah)
        return;
    if (!_pill || label != _label || kode != _kode) {
        delete _pill;
        _pill = new Pill(label, warnaJenis(kode), this);
        // Lets mouse events fall through to this widget, whose handlers open the menu; otherwise
        // the pill would sit on top of most of the clickable area.
        _pill->setAttribute(Qt::WA_TransparentForMouseEvents);
        _pill->move(0, 0);
        _pill->resize(_pill->sizeHint());
        // A child added to a parent that is already visible stays hidden until it is shown, and no
        // layout does that here.
        _pill->show();
    }
    _label = label;
    _kode = kode;
    _bisaUbah = bisaUbah;
    setCursor(bisaUbah ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(bisaUbah ? QStringLiteral("Ganti jenis pembayaran") : QString());
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize SelJenis::sizeHint() const
{
    const QSize ps = _pill ? _pill->sizeHint() : QSize(40, 24);
    // The extra 20 pixels hold the arrow painted beside the pill: a pill 80 wide gives 100, with
    // the arrow from 81 to 99. A locked cell has no arrow and takes the pill's width alone.
    return {ps.width() + (_bisaUbah ? 20 : 0), ps.height()};
}

// Offers the payment kinds with the current one marked. The code is the entry's key and the name
// its text, so the choice comes back as a code and is looked up again in the list; a code not
// found there changes nothing.
void SelJenis::bukaMenu()
{
    if (!_bisaUbah)
        return;
    QList<EntriMenu> entri;
    for (const JenisBayar &j : jenisPembayaran()) {
        EntriMenu e = EntriMenu::item(j.second, j.first);
        e.pilih = j.second == _kode;
        e.tinggi = 48;
        entri.append(e);
    }
    // The row may be gone by the time an entry is chosen, for instance after a refresh with fewer
    // rows, so the callback holds a guarded pointer instead of this.
    QPointer<SelJenis> hidup(this);
    MenuPil::buka(this, entri, [hidup](const QString &kode) {
        if (!hidup)
            return;
        for (const JenisBayar &j : jenisPembayaran())
            if (j.second == kode) {
                const Pilih pilih = hidup->_pilih; // the choice may rebuild the row
                if (pilih)
                    pilih(j);
                return;
            }
    });
}

void SelJenis::paintEvent(QPaintEvent *)
{
    if (!_bisaUbah || !_pill)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    lukisIkon(p, QRectF(_pill->width() + 1, height() / 2.0 - 9, 18, 18), QStringLiteral("arrow_drop_down"),
              Tok::aktif().teksSekunder, 18);
}

void SelJenis::mousePressEvent(QMouseEvent *e)
{
    // Accepting the press keeps it from travelling on to the row below. In the narrow layout the
    // whole row is a click area, so a press passed on would also arm the row's dialog. A locked
    // cell lets the press through to the base class.
    if (_bisaUbah && e->button() == Qt::LeftButton) {
        _tekan = true;
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void SelJenis::mouseReleaseEvent(QMouseEvent *e)
{
    // The menu opens on release, and only if the pointer is still inside; dragging off the cell
    // before letting go cancels the click.
    if (_tekan && e->button() == Qt::LeftButton) {
        _tekan = false;
        if (rect().contains(e->position().toPoint()))
            bukaMenu();
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------------------------
// BarisJadwal

BarisJadwal::BarisJadwal(Klik klik, PilihJenis pilihJenis, QWidget *parent)
    : QWidget(parent)
    , _klik(std::move(klik))
    , _pilihJenis(std::move(pilihJenis))
{
    // The position is read when a kind is chosen, not when the row is made, because the same
    // widget can be given another position by a later setIsi.
    _jenis = new SelJenis(
        [this](const JenisBayar &j) {
            const PilihJenis pilih = _pilihJenis; // the choice may rebuild the table
            if (pilih)
                pilih(_posisi, j);
        },
        this);
    setObjectName(QStringLiteral("barisJadwal"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    // The row fills itself with the card's colour, so a changed row repaints without the card
    // (and its shadow) behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Takes over one row's data and returns at once when nothing differs, so a refresh of the table
// repaints only the rows that changed. The pill is updated before _tataJenis, which places it by
// its new size hint.
void BarisJadwal::setIsi(int posisi, const TerminRow &baris, bool bisaUbah, bool sempit, bool garisAtas)
{
    const bool ukuranBeda = sempit != _sempit;
    if (posisi == _posisi && baris == _baris && bisaUbah == _bisaUbah && !ukuranBeda && garisAtas == _garisAtas)
        return;
    _posisi = posisi;
    _baris = baris;
    _bisaUbah = bisaUbah;
    _sempit = sempit;
    _garisAtas = garisAtas;
    _jenis->setIsi(baris.label, baris.kode, bisaUbah);
    _tataJenis();
    // A row that becomes locked under the pointer would otherwise keep the pointing hand set by
    // the last mouse move.
    if (!bisaUbah)
        unsetCursor();
    // The height depends on the layout mode alone, so the parent layout is only bothered when that
    // mode flips.
    if (ukuranBeda)
        updateGeometry();
    update();
}

// The texts of the row except the kind, which the pill shows. Therefore the indices are not column
// numbers: text 1, the date, belongs in column 2. nominal includes the tax, so a row of 111,000
// with a ppn of 11,000 gives 100,000, 11,000 and 111,000 as its last three texts.
QStringList BarisJadwal::teksSel() const
{
    return {QString::number(_baris.nomor),       dmy(_baris.tanggal), teksPersen(_baris.persen),
            ribuan(_baris.nominal - _baris.ppn), ribuan(_baris.ppn),  ribuan(_baris.nominal)};
}

QList<QRectF> BarisJadwal::_sel() const
{
    return kolomJadwal(width(), 0, height());
}

// The places that open the row's dialog: due date, amount before tax and total in the wide layout,
// the whole row in the narrow one. Hover, cursor and clicks all go by this list, so the empty list
// of a locked row turns them all off.
QList<QRect> BarisJadwal::areaKlik() const
{
    if (!_bisaUbah)
        return {};
    if (_sempit)
        return {rect()};
    const QList<QRectF> sel = _sel();
    return {sel[2].toAlignedRect(), sel[4].toAlignedRect(), sel[6].toAlignedRect()};
}

void BarisJadwal::klik()
{
    if (!_bisaUbah || !_klik)
        return;
    // The call runs on a copy, so the callable stays alive even if what it does brings down this
    // row.
    const Klik k = _klik;
    k(_posisi);
}

QSize BarisJadwal::sizeHint() const
{
    return {300, _sempit ? kTinggiBlok : kTinggiBaris};
}

QSize BarisJadwal::minimumSizeHint() const
{
    return {100, _sempit ? kTinggiBlok : kTinggiBaris};
}

void BarisJadwal::_tataJenis()
{
    const QSize s = _jenis->sizeHint();
    if (_sempit) {
        const qreal x = kPad + kLebarNomorSempit;
        // In the narrow layout the pill starts after the number column, at 42, and may take up to
        // 55 % of the row, with at least 10 pixels. At a width of 360 the limit is 198, and a
        // wider pill is cut there.
        _jenis->setGeometry(int(x), 10, std::min(s.width(), std::max(10, int(width() * 0.55))), s.height());
        return;
    }
    const QRectF sel = _sel()[1];
    // Inset by two pixels on each side, like the cell texts, and centred in the height of the row.
    _jenis->setGeometry(int(sel.x()) + 2, int((height() - s.height()) / 2), std::min(s.width(), int(sel.width()) - 4),
                        s.height());
}

void BarisJadwal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataJenis();
}

// Paints one text from a cache and returns its drawn width, by which paintEvent places the edit
// icon. i names the cache slot, not the column, and must stay within _teksSel. A row should use a
// slot for a single text per paint, because two texts in one slot would be laid out anew every
// time.
qreal BarisJadwal::_lukisSel(QPainter &p, int i, const QString &teks, const QFont &f, const QRectF &r,
                             Qt::Alignment align, const QColor &warna)
{
    TeksSel &s = _teksSel[size_t(i)];
    // The layout is redone on first use or when text or font differ. The colour is not part of the
    // test, as it comes from the painter's pen at drawing time.
    if (!s.siap || s.statis.text() != teks || !(s.font == f)) {
        s.statis.setTextFormat(Qt::PlainText);
        s.statis.setText(teks);
        s.statis.prepare(QTransform(), f);
        s.font = f;
        s.siap = true;
    }
    const QSizeF ukuran = s.statis.size();
    const QRectF isi = r.adjusted(2, 0, -2, 0);
    if (ukuran.width() > isi.width()) {
        // Too wide for its cell: smaller, or cut at its end, never clipped to its last digits.
        p.setPen(warna);
        return lukisTeksMuat(p, isi, align | Qt::AlignVCenter, teks, f);
    }
    qreal x = isi.left();
    if (align & Qt::AlignRight)
        x = isi.right() - ukuran.width();
    p.setFont(f);
    p.setPen(warna);
    // Saved after font and pen are set, so that restore takes back the clip and nothing else.
    p.save();
    p.setClipRect(isi, Qt::IntersectClip);
    p.drawStaticText(QPointF(x, r.center().y() - ukuran.height() / 2), s.statis);
    p.restore();
    return ukuran.width();
}

void BarisJadwal::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    // Has to cover the whole rectangle: with WA_OpaquePaintEvent Qt does not clear the background,
    // and any spot left out would keep old pixels.
    p.fillRect(rect(), t.permukaan);
    if (_garisAtas)
        p.fillRect(QRectF(0, 0, width(), 1), t.garis);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList teks = teksSel();
    if (_hover && _bisaUbah) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.isian, 0.7));
        if (_sempit) {
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 3, -2, -2), 10, 10);
        } else {
            // _hover only says that the pointer is over some click area. Which one it is gets
            // worked out here from the present cursor position, so only that cell is highlighted.
            for (const QRect &r : areaKlik())
                if (r.contains(mapFromGlobal(QCursor::pos())))
                    p.drawRoundedRect(QRectF(r).adjusted(0, 7, 0, -7), 8, 8);
        }
    }
    if (_sempit) {
        const qreal x = kPad + kLebarNomorSempit;
        _lukisSel(p, 0, teks[0], hurufPx(13, 600), QRectF(kPad, 8, kLebarNomorSempit, 28), Qt::AlignLeft,
                  t.teksSekunder);
        const qreal wKiri = width() * 0.55;
        // Date and percentage share slot 1 as one joined text. The wide layout puts the plain date
        // there, so a switch of layout changes the text and renews the cached entry.
        _lukisSel(p, 1, teks[1] + QStringLiteral("  ·  ") + teks[2], hurufPx(11.5), QRectF(x, 38, wKiri - x + kPad, 18),
                  Qt::AlignLeft, t.teksRedup);
        const qreal kanan = width() - kPad;
        // The extra two pixels undo the right inset of _lukisSel, which makes the figure end
        // exactly at kanan.
        const QRectF rj(wKiri, 8, kanan - wKiri + 2, 26);
        const qreal wj = _lukisSel(p, 5, teks[5], hurufPx(14, 700), rj, Qt::AlignRight, t.teks);
        // Placed by the width just drawn: the icon takes 14 of the 20 pixels, leaving a gap of 6
        // before the figure. Its top of 14 centres it on the amount's line, which runs from 8 to
        // 34.
        if (_bisaUbah)
            lukisIkon(p, QRectF(kanan - wj - 20, 8 + 6, 14, 14), QStringLiteral("edit"), t.teksRedup, 14);
        // The tax line appears only for rows that carry tax.
        if (_baris.ppn > 0)
            _lukisSel(p, 4, QStringLiteral("PPN ") + teks[4], hurufPx(11.5), QRectF(wKiri, 38, kanan - wKiri + 2, 18),
                      Qt::AlignRight, t.teksRedup);
        return;
    }
    const QList<QRectF> sel = _sel();
    const QFont f = hurufPx(13.5);
    _lukisSel(p, 0, teks[0], hurufPx(13.5, 600), sel[0], Qt::AlignLeft, t.teksSekunder);
    _lukisSel(p, 1, teks[1], f, sel[2], Qt::AlignLeft, t.teks);
    _lukisSel(p, 2, teks[2], f, sel[3], Qt::AlignRight, t.teksSekunder);
    _lukisSel(p, 3, teks[3], f, sel[4], Qt::AlignRight, t.teks);
    _lukisSel(p, 4, teks[4], f, sel[5], Qt::AlignRight, t.teksSekunder);
    const qreal wj = _lukisSel(p, 5, teks[5], hurufPx(13.5, 700), sel[6], Qt::AlignRight, t.teks);
    if (_bisaUbah) {
        // Goes left of the figure with a gap of 4, and is dropped where it would leave the cell.
        // In a cell 138 wide, a figure of 100 puts the icon 18 pixels in, while one of 120 gives
        // -2 and no icon.
        const qreal x = sel[6].right() - 2 - wj - 18;
        if (x > sel[6].left())
            lukisIkon(p, QRectF(x, height() / 2.0 - 7, 14, 14), QStringLiteral("edit"), t.teksRedup, 14);
    }
}

// Remembers which click area was pressed, with -1 for none. A press outside the areas goes on to
// the base class.
void BarisJadwal::mousePressEvent(QMouseEvent *e)
{
    _tekan = -1;
    if (e->button() == Qt::LeftButton) {
        const QList<QRect> area = areaKlik();
        for (int i = 0; i < area.size(); ++i)
            if (area[i].contains(e->position().toPoint()))
                _tekan = i;
    }
    if (_tekan >= 0)
        e->accept();
    else
        QWidget::mousePressEvent(e);
}

void BarisJadwal::mouseReleaseEvent(QMouseEvent *e)
{
    const int tekan = _tekan;
    _tekan = -1;
    if (tekan >= 0 && e->button() == Qt::LeftButton) {
        const QList<QRect> area = areaKlik();
        // A click counts only if it ends in the area where it began. The size test is needed since
        // a refresh between press and release can lock the row or switch its layout, which takes
        // the number of areas from three to none or one.
        if (tekan < area.size() && area[tekan].contains(e->position().toPoint()))
            klik();
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void BarisJadwal::mouseMoveEvent(QMouseEvent *e)
{
    bool diAtas = false;
    for (const QRect &r : areaKlik())
        diAtas = diAtas || r.contains(e->position().toPoint());
    setCursor(diAtas ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!_hover || diAtas != _hover) {
        _hover = diAtas;
    }
    // Repaints on every move, because _hover can stay true while the pointer jumps from one cell
    // to another and the highlight still has to follow.
    update();
    QWidget::mouseMoveEvent(e);
}

void BarisJadwal::leaveEvent(QEvent *e)
{
    // No more move events come once the pointer is outside, so the highlight has to be ended here.
    _hover = false;
    update();
    QWidget::leaveEvent(e);
}

// ---------------------------------------------------------------------------------------------
// RingkasManual

RingkasManual::RingkasManual(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ringkasManual"));
    _lapis = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(8);
    auto *kotak = new KotakStatus(this);
    _kotak = kotak;
    _teks = kotak->teks;
    _lapis->addWidget(_kotak);

    _tombol = new QWidget(this);
    auto *h = new QHBoxLayout(_tombol);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // Changes the sale's schedule, unless the sale is locked, and refreshes the form.
    const auto ubahJadwal = [this](void (PenjualanInput::*ubah)()) {
        // Makes the click handler for a button from a member function of the sale. The handler
        // reads _ctx when clicked and so acts on the current sale. It works on a copy, because the
        // refresh at its end leads back to segarkan, which overwrites _ctx.
        return [this, ubah] {
            const FormCtx c = _ctx;
            if (!c.item || c.locked())
                return;
            (c.item->*ubah)();
            c.segarkan();
        };
    };
    _tambah = new Tombol(QStringLiteral("Tambah Termin"), ubahJadwal(&PenjualanInput::tambahTermin), _tombol,
                         GayaTombol::teksSaja(), QStringLiteral("add"));
    _tambah->setObjectName(QStringLiteral("tambahTermin"));
    _otomatis = new Tombol(QStringLiteral("Kembalikan Otomatis"), ubahJadwal(&PenjualanInput::kembaliOtomatis), _tombol,
                           GayaTombol::teksSaja(), QStringLiteral("autorenew"));
    _otomatis->setObjectName(QStringLiteral("kembalikanOtomatis"));
    h->addWidget(_tambah);
    h->addWidget(_otomatis);
    h->addStretch(1);
    _lapis->addWidget(_tombol);
    _lapis->addStretch(1);
}

QString RingkasManual::teksStatus() const
{
    return _teks->teks();
}

// Compares the manual schedule with what the sale requires and shows one of four results. The
// whole total is checked before the down payment share, so a wrong total hides a wrong share.
// Without a sale the earlier text stays.
void RingkasManual::segarkan(const FormCtx &ctx)
{
    _ctx = ctx;
    const PenjualanInput *p = ctx.item;
    if (!p)
        return;
    const qint64 target = p->targetJadwal();
    const qint64 total = p->totalManual();
    const qint64 um = p->umManual();
    const qint64 umTarget = p->totalUm();
    QString teks;
    if (total == target && um == umTarget) {
        _status = Status::pas;
        teks = QStringLiteral("Total jadwal sudah pas");
    } else if (total == target) {
        // The sum is right but divided wrongly. Example: target 500 and total 500, with um 90
        // against an umTarget of 100, shows both down payment figures instead of a difference.
        _status = Status::umBeda;
        teks = QStringLiteral("Booking Fee + Uang Muka + SBUM ") + rupiah(um) + QStringLiteral(", seharusnya ") +
               rupiah(umTarget) + QStringLiteral(" (uang muka di tab Penjualan)");
    } else {
        _status = total > target ? Status::lebih : Status::kurang;
        // Kept positive, as the words for too much or too little carry the sign: a total of 95
        // against a target of 100 gives kurang with 5.
        const qint64 selisih = total > target ? total - target : target - total;
        teks = (total > target ? QStringLiteral("Lebih ") : QStringLiteral("Kurang ")) + rupiah(selisih) +
               QStringLiteral(" dari yang harus dibayar (") + rupiah(target) + QLatin1Char(')');
    }
    const bool pas = _status == Status::pas;
    static_cast<KotakStatus *>(_kotak)->setStatus(
        teks, pas ? QStringLiteral("check_circle") : QStringLiteral("error_outline"),
        pas ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::bahaya));
    // A locked sale keeps the status visible but loses the buttons that would change the schedule.
    _tombol->setVisible(!ctx.locked());
    _tata();
}

void RingkasManual::_tata()
{
    const bool sempit = Layar::sempit(this);
    // The flag alone is not enough: at the start it may already agree while the layout has yet to
    // be turned. Returning when both agree also avoids a new layout pass on every resize.
    if (sempit == _sempit && _lapis->direction() == (sempit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight))
        return;
    _sempit = sempit;
    _lapis->setDirection(sempit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void RingkasManual::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

// ---------------------------------------------------------------------------------------------
// TabelJadwal

TabelJadwal::TabelJadwal(const FormCtx &ctx, const QList<TerminRow> &baris, qint64 nomPpn, QWidget *parent)
    : QWidget(parent)
    , _ctx(ctx)
{
    setObjectName(QStringLiteral("tabelJadwal"));
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);

    // Header, rows, total, empty message and manual summary are all made once and stacked here.
    // _terapkan then shows or hides them, so a refresh never has to rebuild this frame.
    _isi = new QWidget;
    auto *v = new QVBoxLayout(_isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _kepala = new KepalaTabel(_isi);
    v->addWidget(_kepala);
    _wadahBaris = new QWidget(_isi);
    _lapisBaris = new QVBoxLayout(_wadahBaris);
    _lapisBaris->setContentsMargins(0, 0, 0, 0);
    _lapisBaris->setSpacing(0);
    v->addWidget(_wadahBaris);
    _total = new BarisTotal(_isi);
    v->addWidget(_total);
    _kosong = new PesanJadwalKosong(QStringLiteral("event_busy"),
                                    QStringLiteral("Isi harga di tab Penjualan untuk membuat jadwal"), _isi);
    _kosong->setObjectName(QStringLiteral("jadwalKosong"));
    v->addWidget(_kosong);
    _ringkas = new RingkasManual(_isi);
    _ringkas->setContentsMargins(0, 14, 0, 0);
    v->addWidget(_ringkas);

    IsiPanel isi;
    isi.judul = QStringLiteral("Jadwal Pembayaran");
    // Only a starting text; _terapkan replaces it at the end of this constructor, provided that
    // subjudulDari finds the subtitle.
    isi.subjudul = QStringLiteral("0 termin");
    isi.ikon = QStringLiteral("event_note");
    isi.anak = {_isi};
    _panel = new Panel(isi, this);
    _subjudul = subjudulDari(_panel);
    luar->addWidget(_panel);

    _tinggi.setDuration(300);
    _tinggi.setEasingCurve(motion::kurva());
    connect(&_tinggi, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &nilai) { _wadahBaris->setFixedHeight(nilai.toInt()); });
    // Lifts the fixed height left by the last animation step. Otherwise the rows would be held to
    // it and could not grow when a resize switches them to the taller narrow layout.
    connect(&_tinggi, &QVariantAnimation::finished, this, [this] {
        _wadahBaris->setMinimumHeight(0);
        _wadahBaris->setMaximumHeight(QWIDGETSIZE_MAX);
    });

    _baris = baris;
    _nomPpn = nomPpn;
    _terapkan();
}

void TabelJadwal::segarkan(const FormCtx &ctx, const QList<TerminRow> &baris, qint64 nomPpn)
{
    _ctx = ctx;
    _baris = baris;
    _nomPpn = nomPpn;
    _terapkan();
}

QString TabelJadwal::subjudul() const
{
    QString s = QString::number(_baris.size()) + QStringLiteral(" termin");
    if (_ctx.item && _ctx.item->manualAktif)
        s += QStringLiteral(" · diubah manual");
    return s;
}

// Empty without rows, since _terapkan does not touch the total line then and it would still hold
// the figures of the earlier schedule.
QStringList TabelJadwal::teksTotal() const
{
    if (_baris.isEmpty())
        return {};
    const auto *t = static_cast<const BarisTotal *>(_total);
    return {t->persen, t->nominal, t->ppn, t->jumlah};
}

// Brings all parts in line with _ctx, _baris and _nomPpn, which must be set beforehand. It serves
// construction, refreshes and changes of the layout mode.
void TabelJadwal::_terapkan()
{
    _sempit = Layar::sempit(this);
    const bool bisaUbah = !_ctx.locked();
    if (_subjudul)
        _subjudul->setTeks(subjudul());
    const bool kosong = _baris.isEmpty();
    _kepala->setVisible(!kosong);
    _total->setVisible(!kosong);
    _kosong->setVisible(kosong);
    static_cast<KepalaTabel *>(_kepala)->sempit = _sempit;
    _kepala->update();

    const qsizetype n = _baris.size();
    const qsizetype lama = _widgetBaris.size();
    // Read before rows are added or removed, as it is the starting height of the animation. If an
    // earlier one is still running, this is its current height, so the new one continues from
    // there without a jump.
    const int tinggiLama = _wadahBaris->height();
    if (n != lama) {
        // The row callbacks hold a guarded pointer to the table, and look up its context when they
        // run instead of keeping the one from now.
        QPointer<TabelJadwal> hidup(this);
        while (_widgetBaris.size() < n) {
            auto *b = new BarisJadwal(
                [hidup](int posisi) {
                    if (hidup)
                        hidup->dialogTermin(posisi);
                },
                [hidup](int posisi, const JenisBayar &jenis) {
                    if (!hidup || hidup->_ctx.locked())
                        return;
                    const FormCtx ctx = hidup->_ctx;
                    ubahTermin(ctx, posisi, jenis);
                },
                _wadahBaris);
            _lapisBaris->addWidget(b);
            _widgetBaris.append(b);
        }
        // Surplus widgets are taken off the end whichever row was deleted, and the loop below
        // gives the rest their new content. Going from rows A, B, C to A, C drops the third widget
        // and fills the second with C.
        while (_widgetBaris.size() > n) {
            BarisJadwal *b = _widgetBaris.takeLast();
            _lapisBaris->removeWidget(b);
            b->hide();
            // Not deleted at once, because the refresh may have been started from this row's own
            // callback, which has yet to return.
            b->deleteLater();
        }
    }
    for (qsizetype i = 0; i < n; ++i)
        _widgetBaris[i]->setIsi(int(i), _baris[i], bisaUbah, _sempit, i > 0);

    if (!kosong) {
        double persen = 0;
        qint64 jumlah = 0;
        for (const TerminRow &r : std::as_const(_baris)) {
            persen += r.persen;
            jumlah += r.nominal;
        }
        auto *t = static_cast<BarisTotal *>(_total);
        t->sempit = _sempit;
        t->persen = teksPersen(persen);
        // Row amounts include tax, so the tax is taken off their sum: 111,000,000 with a _nomPpn
        // of 11,000,000 leaves 100,000,000. The tax shown is the value handed in by the caller,
        // not a sum over the rows.
        t->nominal = ribuan(jumlah - _nomPpn);
        t->ppn = ribuan(_nomPpn);
        t->jumlah = rupiah(jumlah);
        t->update();
    }

    const bool manual = _ctx.item && _ctx.item->manualAktif;
    _ringkas->setVisible(manual);
    if (manual)
        _ringkas->segarkan(_ctx);

    // Only a change in the number of rows is animated, and only on a visible table that had some
    // height before. Content changes and the first filling take effect directly.
    if (n != lama && isVisible() && tinggiLama > 0) {
        // Computed rather than measured, because the layout has not yet placed the new rows. In
        // the wide layout a fourth row moves the height from 150 to 200.
        const int tinggiBaru = int(n) * (_sempit ? kTinggiBlok : kTinggiBaris);
        _tinggi.stop();
        _tinggi.setStartValue(tinggiLama);
        _tinggi.setEndValue(tinggiBaru);
        // Holds the old height until the first step, so the container does not show its full new
        // size for a moment.
        _wadahBaris->setFixedHeight(tinggiLama);
        _tinggi.start();
    }
}

void TabelJadwal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Widths are handled by the child widgets themselves; only crossing between narrow and wide
    // needs the whole table updated.
    if (Layar::sempit(this) != _sempit)
        _terapkan();
}

// Opens the dialog for one row and applies its answer. While it waits, the form goes on living:
// the sale may be refreshed or locked, or this widget deleted, so everything used afterwards is
// read or checked again.
QCoro::Task<void> TabelJadwal::dialogTermin(int posisi)
{
    if (_dialogTerbuka || _ctx.locked() || !_ctx.item || posisi < 0 || posisi >= _baris.size())
        co_return;
    _dialogTerbuka = true;
    QPointer<TabelJadwal> hidup(this);
    // Copied, because a refresh during the wait replaces _baris.
    const TerminRow baris = _baris[posisi];
    const QDate awal = _ctx.item->tanggal;
    // The last remaining row cannot be deleted through the dialog.
    const bool bolehHapus = _baris.size() > 1;
    QCoro::Task<std::optional<HasilTermin>> tugas = bukaDialogTermin(this, baris, awal, bolehHapus);
    const std::optional<HasilTermin> hasil = co_await std::move(tugas);
    // Must come before any member is touched, as the table may have been destroyed during the
    // wait.
    if (!hidup)
        co_return;
    _dialogTerbuka = false;
    // The lock is tested a second time, since sending may have begun while the dialog was open. An
    // empty result means there is nothing to apply.
    if (!hasil || _ctx.locked())
        co_return;
    // Takes the context as it is now, not the one from before the wait. The position needs no new
    // check here, because terapkanHasilTermin and ubahTermin test it against the list they change.
    const FormCtx ctx = _ctx;
    terapkanHasilTermin(ctx, posisi, *hasil);
}

// ---------------------------------------------------------------------------------------------
// TabelTitipan

namespace {
constexpr int kTinggiKepalaTitipan = 34;
constexpr int kTinggiBarisTitipan = 42;
constexpr int kTinggiTotalTitipan = 50;

// A fixed 44 pixels for the number, then the rest shared 3 : 2 : 2. A width of 422 leaves 350, so
// the columns are 44, 150, 100 and 100 wide and end at 408, one padding before the edge. Widths
// too small for this give empty columns, not negative ones.
QList<QRectF> kolomTitipan(qreal lebar, qreal y, qreal tinggi)
{
    const qreal x0 = kPad;
    const qreal sisa = std::max<qreal>(0, lebar - 2 * kPad - 44);
    return {QRectF(x0, y, 44, tinggi), QRectF(x0 + 44, y, sisa * 3 / 7, tinggi),
            QRectF(x0 + 44 + sisa * 3 / 7, y, sisa * 2 / 7, tinggi),
            QRectF(x0 + 44 + sisa * 5 / 7, y, sisa * 2 / 7, tinggi)};
}
} // namespace

TabelTitipan::TabelTitipan(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabelTitipan"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TabelTitipan::setBaris(const QList<BarisTitipan> &baris)
{
    if (baris == _baris)
        return;
    // The height depends on the number of rows alone, so new values in the same number of rows
    // need only a repaint.
    const bool ukuran = baris.size() != _baris.size();
    _baris = baris;
    if (ukuran)
        updateGeometry();
    update();
}

qint64 TabelTitipan::total() const
{
    qint64 s = 0;
    for (const BarisTitipan &b : _baris)
        s += b.nominal;
    return s;
}

QString TabelTitipan::teksTotal() const
{
    return rupiah(total());
}

QSize TabelTitipan::sizeHint() const
{
    // Header, rows and total must add up to what paintEvent draws: three rows give 34 + 126 + 50 =
    // 210.
    return {300, kTinggiKepalaTitipan + int(_baris.size()) * kTinggiBarisTitipan + kTinggiTotalTitipan};
}

QSize TabelTitipan::minimumSizeHint() const
{
    return {100, sizeHint().height()};
}

void TabelTitipan::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisPermukaan(p, QRectF(0, 0, width(), kTinggiKepalaTitipan), t.permukaanLembut, 10);
    const QFont fk = hurufPx(11, 600, 0.5);
    const QList<QRectF> kk = kolomTitipan(width(), 0, kTinggiKepalaTitipan);
    // The caption of the narrow number column may reach into the next one.
    p.setFont(fk);
    p.setPen(t.teksRedup);
    p.drawText(kk[0].adjusted(2, 0, 40, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TERMIN"));
    lukisTeks(p, kk[1], QStringLiteral("JENIS"), fk, t.teksRedup, Qt::AlignLeft);
    lukisTeks(p, kk[2], QStringLiteral("JATUH TEMPO"), fk, t.teksRedup, Qt::AlignLeft);
    lukisTeks(p, kk[3], QStringLiteral("NOMINAL"), fk, t.teksRedup, Qt::AlignRight);

    qreal y = kTinggiKepalaTitipan;
    const QFont fp = hurufPx(12, 600);
    for (int i = 0; i < _baris.size(); ++i) {
        const BarisTitipan &b = _baris[i];
        // The first row has no line above it, as the header's surface already sets it apart.
        if (i > 0) {
            p.setPen(QPen(t.garis, 1));
            p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
        }
        const QList<QRectF> k = kolomTitipan(width(), y, kTinggiBarisTitipan);
        lukisTeks(p, k[0], QString::number(b.nomor), hurufPx(13, 600), t.teksSekunder, Qt::AlignLeft);
        // The kind in an accent pill.
        const QFontMetricsF fm(fp);
        // The name is cut before the pill is measured, so the pill stays inside its column. In a
        // column of 150 the name gets at most 122 and the pill 142, placed from 2 to 144. Very
        // narrow columns still grant the name 20 pixels.
        const QString nama = fm.elidedText(b.jenis.nama, Qt::ElideRight, std::max<qreal>(20, k[1].width() - 28));
        const qreal wp = fm.horizontalAdvance(nama) + 20;
        const QRectF rp(k[1].left() + 2, k[1].center().y() - 12, wp, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.aksenTeks, 0.12));
        p.drawRoundedRect(rp, 12, 12);
        p.setFont(fp);
        p.setPen(t.aksenTeks);
        p.drawText(rp, Qt::AlignCenter, nama);
        lukisTeks(p, k[2], dmy(b.tanggal), hurufPx(13.5), t.teks, Qt::AlignLeft, true);
        lukisTeks(p, k[3], ribuan(b.nominal), hurufPx(13.5, 600), t.teks, Qt::AlignRight, true);
        y += kTinggiBarisTitipan;
    }
    p.setPen(QPen(t.garis, 1));
    p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
    const QRectF rt(kPad, y, width() - 2 * kPad, kTinggiTotalTitipan);
    lukisTeks(p, QRectF(rt.left(), y, rt.width() * 0.5, rt.height()), QStringLiteral("TOTAL TITIPAN"),
              hurufPx(12.5, 700, 0.4), t.teks, Qt::AlignLeft);
    const QString total = teksTotal();
    // The caption may use the left 50 % and the figure the right 60 %. They are aligned to
    // opposite edges, so the shared tenth gives a long figure more room before it has to shrink.
    const QRectF rj(rt.left() + rt.width() * 0.4, y, rt.width() * 0.6, rt.height());
    lukisTotal(p, rj, total, 16, t.aksenTeks);
}

// ---------------------------------------------------------------------------------------------
// BarisInputTitipan

BarisInputTitipan::BarisInputTitipan(PanelTitipan *panel, const FormCtx &ctx, int indeks, QWidget *parent)
    : QWidget(parent)
    , _panel(panel)
    , _ctx(ctx)
    , _indeks(indeks)
    , _nominal(std::make_unique<TeksIsian>())
{
    setObjectName(QStringLiteral("barisTitipan"));
    // The field edits a text owned by this row rather than the one in the sale, because items of a
    // list can move or vanish when deposits are added or removed. onChanged below copies typing
    // into the item, and segarkan copies changes of the item back.
    if (ItemTitipan *it = _item())
        _nominal->setTeks(it->nominal.teks());
    _terkunci = ctx.locked();

    QPointer<BarisInputTitipan> hidup(this);
    _fieldJenis = new PickerField(
        QStringLiteral("Jenis Titipan *"), std::nullopt, QStringLiteral("Pilih jenis titipan"),
        QStringLiteral("category"),
        [hidup]() -> QCoro::Task<void> {
            if (hidup)
                hidup->bukaMenuJenis();
            return selesai();
        },
        [hidup]() -> std::optional<QString> {
            if (!hidup)
                return std::nullopt;
            // Complains only about an item that exists and has no kind. A row whose item is
            // already gone reports no problem.
            const ItemTitipan *it = hidup->_item();
            if (it && !it->jenis)
                return QStringLiteral("Pilih jenis");
            return std::nullopt;
        });
    _fieldJenis->setObjectName(QStringLiteral("jenisTitipan"));

    OpsiUang ou;
    ou.wajibIsi = true;
    ou.validator = [](const QString &t) -> std::optional<QString> {
        // Requires more than a filled field: an amount of 0 is turned down as well.
        if (parseRibuan(t) <= 0)
            return QStringLiteral("Isi nominal");
        return std::nullopt;
    };
    ou.onChanged = [hidup](const QString &t) {
        if (!hidup)
            return;
        if (ItemTitipan *it = hidup->_item())
            it->nominal.setTeks(t);
    };
    _isianNominal = uang(ctx, *_nominal, QStringLiteral("Total Nominal"), std::move(ou));
    _isianNominal->setObjectName(QStringLiteral("nominalTitipan"));

    GayaIkonBulat gi;
    gi.ukuran = 40;
    _hapus = new IkonBulat(
        QStringLiteral("delete_outline"), QStringLiteral("Hapus titipan ini"),
        [hidup] {
            if (hidup && hidup->_panel && !hidup->_ctx.locked())
                hidup->_panel->hapus(hidup);
        },
        false, nullptr, gi);
    _hapus->setWarnaIkon(WarnaTema(&Tok::bahaya));
    _hapus->setObjectName(QStringLiteral("hapusTitipan"));

    // The two containers keep the places of the stepper and the date field, which get replaced by
    // new widgets when their lock or start date changes.
    _wadahTermin = new QWidget;
    (new QVBoxLayout(_wadahTermin))->setContentsMargins(0, 0, 0, 0);
    _wadahMulai = new QWidget;
    (new QVBoxLayout(_wadahMulai))->setContentsMargins(0, 0, 0, 0);

    auto *kolom = new QVBoxLayout;
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(12);
    kolom->addWidget(new BarisForm({_fieldJenis, _isianNominal}));
    kolom->addWidget(new BarisForm({_wadahTermin, _wadahMulai}));

    _lapis = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _lapis->setContentsMargins(0, 14, 0, 14);
    _lapis->setSpacing(12);
    _lapis->addLayout(kolom, 1);
    _lapis->addWidget(_hapus, 0, Qt::AlignTop);

    // Comes last, as it needs all the fields above and makes the stepper and the date field for
    // the first time.
    segarkan(ctx, indeks, false);
}

BarisInputTitipan::~BarisInputTitipan()
{
    // The amount field listens to the row's own text: it goes first, after giving up the focus
    // (the field follows focus changes until its QObject part is gone).
    if (_isianNominal->isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    // Left to QWidget's destructor, the field would be deleted only after the members of this
    // class, _nominal among them, and would for a while refer to a text that is gone.
    delete _isianNominal;
    _nominal->lepas();
}

// Looks the item up by index on every use. The pointer is good only until the list changes, so it
// must not be kept across a refresh. Null means that there is no sale or that the index has run
// past the list.
ItemTitipan *BarisInputTitipan::_item() const
{
    PenjualanInput *p = _ctx.item;
    if (!p || _indeks < 0 || _indeks >= p->titipan.size())
        return nullptr;
    return &p->titipan[_indeks];
}

// The kinds loaded by the panel, plus the item's own kind if the list lacks it. So a sale with
// kind X still offers X while the list is loading, after it failed, or when X is no longer in it.
// Kinds are compared by id, which prevents a double entry.
QList<JenisTitipan> BarisInputTitipan::pilihanJenis() const
{
    QList<JenisTitipan> hasil = _panel ? _panel->jenis() : QList<JenisTitipan>{};
    const ItemTitipan *it = _item();
    if (it && it->jenis) {
        const QString id = it->jenis->id;
        if (std::none_of(hasil.begin(), hasil.end(), [&](const JenisTitipan &j) { return j.id == id; }))
            hasil.append(*it->jenis);
    }
    return hasil;
}

// Checks the lock again although bukaMenuJenis did so, because the sale can be locked while the
// menu is open. An id that is not among the present choices is ignored.
void BarisInputTitipan::pilihJenis(const QString &id)
{
    if (_ctx.locked())
        return;
    const QList<JenisTitipan> pilihan = pilihanJenis();
    auto j = std::find_if(pilihan.begin(), pilihan.end(), [&](const JenisTitipan &k) { return k.id == id; });
    ItemTitipan *it = _item();
    if (j == pilihan.end() || !it)
        return;
    it->jenis = *j;
    const FormCtx c = _ctx;
    c.segarkan();
}

void BarisInputTitipan::bukaMenuJenis()
{
    if (_ctx.locked())
        return;
    const ItemTitipan *it = _item();
    QList<EntriMenu> entri;
    for (const JenisTitipan &j : pilihanJenis()) {
        EntriMenu e = EntriMenu::item(j.id, j.nama);
        e.pilih = it && it->jenis && it->jenis->id == j.id;
        entri.append(e);
    }
    if (entri.isEmpty())
        return;
    QPointer<BarisInputTitipan> hidup(this);
    MenuPil::Opsi o;
    // Both limits come out equal, so the menu is exactly as wide as the field but at least 200: a
    // field of 150 gives 200, one of 320 gives 320.
    o.lebarMin = std::max(200, _fieldJenis->width());
    o.lebarMaks = std::max(o.lebarMin, _fieldJenis->width());
    MenuPil::buka(
        _fieldJenis, entri,
        [hidup](const QString &id) {
            if (hidup)
                hidup->pilihJenis(id);
        },
        o);
}

// Keeps the stepper and only sets its value while its enabled state still fits. That state is
// given at construction, so a change of the lock needs a new stepper.
void BarisInputTitipan::_bangunTermin()
{
    const ItemTitipan *it = _item();
    const int nilai = it ? it->termin : 1;
    if (_termin && _termin->aktif() == !_terkunci) {
        _termin->setNilai(nilai);
        return;
    }
    if (_termin) {
        _termin->hide();
        // The refresh that leads here can come from this stepper's own callback, so deletion has
        // to wait. Hiding it first takes it out of the layout until then.
        _termin->deleteLater();
    }
    QPointer<BarisInputTitipan> hidup(this);
    _termin = new Stepper2(QStringLiteral("Dicicil (bulan)"), nilai, 1, 60, !_terkunci, [hidup](int n) {
        if (!hidup)
            return;
        ItemTitipan *item = hidup->_item();
        if (!item || hidup->_ctx.locked())
            return;
        // Held to the same 1 to 60 as the stepper, so the item stays in range whatever number the
        // callback delivers.
        item->termin = std::clamp(n, 1, 60);
        const FormCtx c = hidup->_ctx;
        c.segarkan();
    });
    _termin->setObjectName(QStringLiteral("terminTitipan"));
    _wadahTermin->layout()->addWidget(_termin);
}

void BarisInputTitipan::_bangunMulai()
{
    const ItemTitipan *it = _item();
    const QDate nilai = it ? it->mulai : QDate();
    const QDate awal = _ctx.item ? _ctx.item->tanggal : QDate();
    // Besides the lock, the sale's date decides whether the field can stay: it is handed over only
    // at construction, so a new date calls for a new field. _awalMulai keeps the date the current
    // field was made with.
    if (_mulai && _mulai->isEnabled() == !_terkunci && awal == _awalMulai) {
        _mulai->setNilai(nilai);
        return;
    }
    if (_mulai) {
        _mulai->hide();
        _mulai->deleteLater();
    }
    _awalMulai = awal;
    QPointer<BarisInputTitipan> hidup(this);
    _mulai = new DateField(
        QStringLiteral("Jatuh Tempo Pertama"), nilai, !_terkunci,
        [hidup](const QDate &d) {
            if (!hidup)
                return;
            ItemTitipan *item = hidup->_item();
            if (!item || hidup->_ctx.locked())
                return;
            item->mulai = d;
            const FormCtx c = hidup->_ctx;
            c.segarkan();
        },
        awal.isValid() ? std::optional<QDate>(awal) : std::nullopt);
    _mulai->setObjectName(QStringLiteral("mulaiTitipan"));
    _wadahMulai->layout()->addWidget(_mulai);
}

void BarisInputTitipan::segarkan(const FormCtx &ctx, int indeks, bool garisAtas)
{
    // Context and index are stored first because _item(), used further down, depends on both;
    // _terkunci likewise has to be set before the two _bangun methods read it.
    _ctx = ctx;
    _indeks = indeks;
    if (garisAtas != _garisAtas) {
        _garisAtas = garisAtas;
        update();
    }
    _terkunci = ctx.locked();
    const ItemTitipan *it = _item();
    // Written only when different, so the refresh that follows typing does not reset the text
    // being typed.
    if (it && it->nominal.teks() != _nominal->teks())
        _nominal->setTeks(it->nominal.teks());
    _isianNominal->segarkan(ctx);
    _fieldJenis->setNilai(it && it->jenis ? std::optional<QString>(it->jenis->nama) : std::nullopt);
    _fieldJenis->setEnabled(!_terkunci);
    _hapus->setEnabled(!_terkunci);
    _bangunTermin();
    _bangunMulai();
    if (ctx.tampilMasalah)
        _fieldJenis->validasi();
    _tata();
}

bool BarisInputTitipan::validasi()
{
    // Both fields are validated before the results are combined. Joined directly with &&, a
    // missing kind would keep the amount from showing its own message.
    const bool a = _fieldJenis->validasi();
    const bool b = _isianNominal->validasi();
    return a && b;
}

void BarisInputTitipan::_tata()
{
    const bool sempit = Layar::sempit(this);
    if (sempit == _sempit && _lapis->direction() == (sempit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight))
        return;
    _sempit = sempit;
    _lapis->setDirection(sempit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Beside the fields the delete button sits at the top; once the layout is stacked it comes
    // below them and moves to the right edge.
    _lapis->setAlignment(_hapus, sempit ? Qt::AlignRight : Qt::AlignTop);
}

void BarisInputTitipan::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tata();
}

void BarisInputTitipan::paintEvent(QPaintEvent *)
{
    if (!_garisAtas)
        return;
    QPainter p(this);
    p.setPen(QPen(Tok::aktif().garis, 1));
    p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

// ---------------------------------------------------------------------------------------------
// PanelTitipan

PanelTitipan::PanelTitipan(const FormCtx &ctx, QWidget *parent)
    : QWidget(parent)
    , _ctx(ctx)
{
    setObjectName(QStringLiteral("panelTitipan"));
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);

    GayaTeksTema gg;
    gg.ukuran = 13;
    gg.warna = &Tok::bahaya;
    gg.barisMaks = 0;
    _galat = new TeksTema({}, gg);
    _galat->setObjectName(QStringLiteral("galatJenisTitipan"));
    GayaTeksTema gk;
    gk.ukuran = 13;
    gk.warna = &Tok::teksSekunder;
    gk.barisMaks = 0;
    _kosong =
        new TeksTema(QStringLiteral("Belum ada uang titipan. Tambahkan bila konsumen dikenai biaya titipan."), gk);
    _kosong->setObjectName(QStringLiteral("titipanKosong"));

    _wadahBaris = new QWidget;
    _lapisBaris = new QVBoxLayout(_wadahBaris);
    _lapisBaris->setContentsMargins(0, 0, 0, 0);
    _lapisBaris->setSpacing(0);

    auto *wadahTambah = new QWidget;
    auto *h = new QHBoxLayout(wadahTambah);
    h->setContentsMargins(0, 0, 0, 0);
    _tambah = new Tombol(
        QStringLiteral("Tambah Uang Titipan"), [this] { tambah(); }, wadahTambah, GayaTombol::teksSaja(),
        QStringLiteral("add"));
    _tambah->setObjectName(QStringLiteral("tambahTitipan"));
    h->addWidget(_tambah);
    h->addStretch(1);

    _tabel = new TabelTitipan;

    IsiPanel isi;
    isi.judul = QStringLiteral("Uang Titipan");
    isi.subjudul = QStringLiteral("Biaya titipan konsumen di luar harga jual, mis. ROW, biaya pinggir, administrasi");
    isi.ikon = QStringLiteral("savings");
    isi.anak = {_galat, _kosong, _wadahBaris, wadahTambah, _tabel};
    _panel = new Panel(isi, this);
    luar->addWidget(_panel);

    // Started only when all widgets exist, since the coroutine runs at once up to its first wait
    // and, if there is none, calls segarkan before returning. Without master data the list of
    // kinds stays empty.
    if (ctx.master)
        _muatJenis();
    segarkan(ctx);
}

// Loads the deposit kinds and then refreshes the panel. A failure becomes a message in _galatJenis
// instead of an exception leaving the task, and the rows stay usable with the kinds they already
// have.
QCoro::Task<void> PanelTitipan::_muatJenis()
{
    QPointer<PanelTitipan> hidup(this);
    MasterData *md = _ctx.master;
    _memuat = true;
    _galatJenis.reset();
    std::optional<QList<JenisTitipan>> hasil;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<JenisTitipan>> tugas = md->jenisTitipan();
        hasil = co_await std::move(tugas);
    } catch (...) {
        galat = lotwise::pesanGalat(std::current_exception());
    }
    // The panel may have been closed during the wait, so no member is used before this test.
    if (!hidup)
        co_return;
    _memuat = false;
    // After a failure the previous list is left as it was.
    if (hasil)
        _jenis = *hasil;
    _galatJenis = galat;
    const FormCtx c = _ctx;
    segarkan(c);
}

// Brings the number of input rows in line with the sale: surplus rows go from the end, the
// remaining ones are refreshed in place and keep their focus, and missing ones are added. The row
// at index i always edits deposit i. Without a sale there are no rows.
void PanelTitipan::segarkan(const FormCtx &ctx)
{
    _ctx = ctx;
    const PenjualanInput *p = ctx.item;
    const qsizetype n = p ? p->titipan.size() : 0;
    _galat->setVisible(_galatJenis.has_value());
    if (_galatJenis)
        _galat->setTeks(QStringLiteral("Daftar jenis titipan gagal dimuat: ") + *_galatJenis);
    _kosong->setVisible(n == 0);
    _wadahBaris->setVisible(n > 0);
    while (_widgetBaris.size() > n) {
        BarisInputTitipan *b = _widgetBaris.takeLast();
        _lapisBaris->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    for (qsizetype i = 0; i < _widgetBaris.size(); ++i)
        _widgetBaris[i]->segarkan(ctx, int(i), i > 0);
    while (_widgetBaris.size() < n) {
        const int i = int(_widgetBaris.size());
        auto *b = new BarisInputTitipan(this, ctx, i, _wadahBaris);
        // The constructor has already refreshed the row, but without a dividing line; this call
        // adds it for all but the first row.
        b->segarkan(ctx, i, i > 0);
        _lapisBaris->addWidget(b);
        _widgetBaris.append(b);
    }
    _tambah->setEnabled(!ctx.locked());
    // The table below the inputs is derived from the sale anew each time, and hidden while the
    // deposits give no schedule.
    const QList<BarisTitipan> jadwal = p ? p->jadwalTitipan() : QList<BarisTitipan>{};
    _tabel->setBaris(jadwal);
    _tabel->setVisible(!jadwal.isEmpty());
}

bool PanelTitipan::validasi()
{
    bool semua = true;
    // The row is validated before semua is looked at, so a failed row does not stop the later ones
    // from showing their problems.
    for (BarisInputTitipan *b : std::as_const(_widgetBaris))
        semua = b->validasi() && semua;
    return semua;
}

// Removes the deposit shown by the given row. Its index is taken from the widget list, which works
// because both lists share one order; a row already removed is not found and nothing happens.
void PanelTitipan::hapus(BarisInputTitipan *baris)
{
    const FormCtx c = _ctx;
    if (!c.item || c.locked())
        return;
    const qsizetype i = _widgetBaris.indexOf(baris);
    if (i < 0)
        return;
    // The row goes with its item, so the rows after it keep their input state.
    _widgetBaris.removeAt(i);
    _lapisBaris->removeWidget(baris);
    baris->hide();
    baris->deleteLater();
    // Widget and item are both gone before the refresh, so segarkan finds equal counts. If only
    // the item were removed, segarkan would drop the last widget instead: deleting B from A, B, C
    // would reuse B's widget for C.
    c.item->hapusTitipan(i);
    c.segarkan();
}

void PanelTitipan::tambah()
{
    const FormCtx c = _ctx;
    if (!c.item || c.locked())
        return;
    // Only the sale is changed here. The new input row appears when the refresh comes back to
    // segarkan and finds one deposit more than it has rows.
    c.item->tambahTitipan();
    c.segarkan();
}

} // namespace lotwise::penjualan
