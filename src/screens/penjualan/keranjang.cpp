/*
 * Draws the sales cart in two forms: a side panel that can collapse to a narrow strip, and a
 * sheet. Both take a DataKeranjang through segarkan, keep it in _data, and rebuild through
 * _isiUlang, which counts the batch once with hitung and hands the result to the head, the list
 * rows and the summary or strip. DengarBatch listens to text fields of the sales and calls
 * _isiUlang when they change. Taps and send clicks travel back through the callbacks stored in the
 * data. Rows and labels compare new values with the old ones, so a refresh can run often with
 * little repainting.
 */
#include "screens/penjualan/keranjang.h"

#include "ikon.h"
#include "shell/halaman.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace lotwise::penjualan {

namespace {

// Shared by the panel's width animation, the turn of its toggle arrow and the selection and pill
// animations of a row, so that these finish together.
constexpr int kDurasiMs = 300;
constexpr int kRadiusKartu = 24;
// ItemKeranjang paints its lines and places its pill at fixed y positions made for this height (9,
// 30, 56 and a status centre of 68); a new height needs those moved too.
constexpr int kTinggiItem = 90;
constexpr int kJarakItem = 8;

QFont fontPx(qreal px, int bobot = 400)
{
    return Tema::aktif().fontPx(px, bobot);
}

QEasingCurve linear()
{
    return QEasingCurve(QEasingCurve::Linear);
}

// Runs a copy of the action: the action may refresh the cart, which replaces the stored one.
void jalankan(const std::function<void()> &aksi)
{
    // An empty action is skipped, so callers can pass on callbacks that were not set.
    if (const auto salinan = aksi)
        salinan();
}

// The number badge, 40 (large) or 32 across, centred in `r`.
void lukisBulatan(QPainter &p, const QRectF &r, int nomor, const GayaBulatanItem &g, bool besar)
{
    const Tok &t = Tok::aktif();
    const qreal d = besar ? 40 : 32;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    // save and restore keep the caller's pen, brush, font and render hints as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(g.isi.warna(t));
    p.drawEllipse(c);
    if (g.cincin) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(*g.cincin, 2));
        // The 2 px pen is centred on its path, so pulling the path in by 1 makes the ring's outer
        // edge meet the edge of the filled circle instead of spilling past it.
        p.drawEllipse(c.adjusted(1, 1, -1, -1));
    }
    if (g.centang) {
        lukisIkonMaterial(p, c, QStringLiteral("check"), Qt::white, besar ? 20 : 17);
    } else {
        p.setFont(fontPx(besar ? 14 : 12.5, 700));
        p.setPen(g.warnaNomor.warna(t));
        p.drawText(c, Qt::AlignCenter, QString::number(nomor));
    }
    p.restore();
}

// A circle of 40 in aksenLembut with the shopping bag in aksenTeks.
UbinIkon *ikonKeranjang(QWidget *parent)
{
    auto *ikon = new UbinIkon(QStringLiteral("shopping_bag"), parent);
    ikon->setFixedSize(40, 40);
    return ikon;
}

// The list of rows in a scroll area: a column with these margins and spacing, its rows above a
// stretch. `daftar` is the column rows are put in.
QScrollArea *buatDaftar(QVBoxLayout *&daftar, const QMargins &tepi, int jarak, QWidget *parent)
{
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // and deletes it.
    auto *isi = new QWidget;
    daftar = new QVBoxLayout(isi);
    daftar->setContentsMargins(tepi);
    daftar->setSpacing(jarak);
    // This stretch must stay the last entry of the column: sesuaikan inserts rows in front of it,
    // and it takes up the free height so that a few rows stay at the top.
    daftar->addStretch(1);
    auto *g = new QScrollArea(parent);
    g->setFrameShape(QFrame::NoFrame);
    g->setWidgetResizable(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->viewport()->setAutoFillBackground(false);
    g->setAutoFillBackground(false);
    g->setWidget(isi);
    isi->setAutoFillBackground(false); // setWidget turns it on
    return g;
}

// The progress bar of the batch: `tinggi` px, the fill moving over 420 ms.
GayaBilahProgres gayaProgres(int tinggi)
{
    GayaBilahProgres g;
    g.tinggi = tinggi;
    return g;
}

// Builds the head in `atas` with these margins. `sisip` adds the panel's own parts, to the title
// row and under it, before the status line is made; `tepiKananStatus` is the status line's right
// margin.
KepalaKeranjang bangunKepala(QWidget *atas, const QMargins &tepi, int tepiKananStatus,
                             const std::function<void(QHBoxLayout *judul, QVBoxLayout *isi)> &sisip = {})
{
    // The struct carries plain pointers; the widgets behind them are children of `atas` and live
    // as long as it does.
    KepalaKeranjang k;
    auto *va = new QVBoxLayout(atas);
    va->setContentsMargins(tepi);
    va->setSpacing(12);
    auto *kepala = new QHBoxLayout;
    kepala->setSpacing(12);
    kepala->addWidget(ikonKeranjang(atas), 0, Qt::AlignVCenter);
    auto *judul = new QVBoxLayout;
    judul->setSpacing(1);
    judul->addWidget(new TeksTema(QStringLiteral("Keranjang"), GayaTeksTema::dengan(17, 700, &Tok::teks), atas));
    // The count and the long date wrap in a narrow cart rather than losing the date's end.
    k.subjudul = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 2), atas);
    judul->addWidget(k.subjudul);
    kepala->addLayout(judul, 1);
    va->addLayout(kepala);
    // Runs right here, so whatever `sisip` creates exists when this function returns, and what it
    // adds to `va` lands between the title row and the status line.
    if (sisip)
        sisip(kepala, va);

    auto *status = new QVBoxLayout;
    if (tepiKananStatus)
        status->setContentsMargins(0, 0, tepiKananStatus, 0);
    status->setSpacing(7);
    auto *garisStatus = new QHBoxLayout;
    garisStatus->setSpacing(8);
    k.status = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::teksSekunder), atas);
    GayaTeksTema gk = GayaTeksTema::dengan(13, 700, &Tok::sukses);
    gk.align = Qt::AlignRight | Qt::AlignVCenter;
    k.kanan = new TeksTema(QString(), gk, atas);
    garisStatus->addWidget(k.status, 1);
    garisStatus->addWidget(k.kanan);
    status->addLayout(garisStatus);
    k.progres = new BilahProgres(atas, gayaProgres(5));
    status->addWidget(k.progres);
    va->addLayout(status);
    return k;
}

// True when `w` or a widget above it is drawn through a graphics effect (Qt does not draw
// effects nested inside one another).
bool dalamEfek(const QWidget *w)
{
    // Starts at `w` itself and climbs to the top-level window; a null `w` gives false.
    for (; w; w = w->parentWidget())
        if (w->graphicsEffect())
            return true;
    return false;
}

// Makes the list hold `n` rows: rows are reused, only the missing ones made and the extra ones
// deleted.
template <typename Baris> void sesuaikan(QList<Baris *> &baris, int n, QVBoxLayout *tata, QWidget *induk)
{
    // Rows leave from the end, so the first n keep their widgets and with them any running
    // animation.
    while (baris.size() > n)
        delete baris.takeLast();
    while (baris.size() < n) {
        auto *b = new Baris(induk);
        // The index equals the number of rows so far, which is the place just before the trailing
        // stretch. With 3 rows and n = 5 the new ones go in at 3 and then 4. This holds as long as
        // the layout contains nothing but the rows and that stretch.
        tata->insertWidget(int(baris.size()), b);
        b->show(); // at once, not when the layout gets to it: the size hints count it now
        baris.append(b);
    }
}

// Shows the batch in the list `baris` (in `tata`), one row per sale; a tap on a row calls
// `pilih` with its index.
template <typename Baris, typename Pilih>
void isiDaftar(QList<Baris *> &baris, QVBoxLayout *tata, const DataKeranjang &data, const QList<bool> &lengkap,
               const Pilih &pilih)
{
    const int n = int(data.batch.size());
    sesuaikan(baris, n, tata, tata->parentWidget());
    // Rows are numbered from 1 for display, while `pilih` gets the index from 0. `lengkap` must
    // have one entry per sale in the order of the batch. The lambda copies both `pilih` and `i`,
    // because it is called long after this loop has ended.
    for (int i = 0; i < n; ++i)
        baris[i]->setItem(i + 1, *data.batch[i], lengkap[i], i == data.indeks, [pilih, i] { pilih(i); });
}

// The counts, with the completeness of every sale for the rows.
HitungKeranjang hitung(const QList<PenjualanInput *> &batch, QList<bool> *lengkap)
{
    // Makes one pass over the batch and asks each sale for its completeness once, using that
    // answer for the list, the count and siapDikirim alike. The rows and the totals can therefore
    // not disagree within one refresh.
    HitungKeranjang h;
    h.n = int(batch.size());
    if (lengkap) {
        lengkap->clear();
        lengkap->reserve(batch.size());
    }
    for (const PenjualanInput *item : batch) {
        const bool l = item->lengkap();
        if (lengkap)
            lengkap->append(l);
        if (l)
            ++h.lengkap;
        if (siapDikirim(item->status, l))
            ++h.siap;
        if (item->status == KirimStatus::success)
            ++h.terkirim;
        // A single sale that has a bookId puts the whole cart into edit mode, which changes the
        // wording of the button and the panel's status line.
        if (!item->bookId.isEmpty())
            h.modeUbah = true;
    }
    // Sales that failed or are still being sent count as remaining: 5 sales with 2 sent give 3.
    h.sisa = h.n - h.terkirim;
    // The share that is ready, not the share that is sent: 3 ready out of 4 gives 0.75. An empty
    // batch gets 0 to avoid dividing by zero.
    h.fraksi = h.n == 0 ? 0.0 : double(h.siap) / double(h.n);
    return h;
}

// Turns to the success colour once siap reaches n; before that it is the accent. An empty batch
// also satisfies the comparison (0 == 0), with a fraction of 0.
WarnaTema warnaProgres(const HitungKeranjang &h)
{
    return h.siap == h.n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rules

StatusKeranjang statusKeranjang(KirimStatus status, bool lengkap)
{
    // The send status decides first; completeness matters for drafts alone. A complete sale that
    // failed therefore reads "Gagal" and not "Siap".
    switch (status) {
    case KirimStatus::failed:
        return {QStringLiteral("Gagal"), &Tok::bahaya};
    case KirimStatus::success:
        return {QStringLiteral("Terkirim"), &Tok::sukses};
    case KirimStatus::sending:
        return {QStringLiteral("Mengirim"), &Tok::aksenTeks};
    case KirimStatus::draft:
        break;
    }
    if (lengkap)
        return {QStringLiteral("Siap"), &Tok::aksenTeks};
    return {QStringLiteral("Draft"), &Tok::teksRedup};
}

// Checks takPasti before anything else, so an uncertain outcome hides the ordinary status label.
// The number badge does not go through here: gayaBulatan works from the plain send status.
StatusKeranjang statusKeranjang(const PenjualanInput &item, bool lengkap)
{
    if (item.takPasti())
        return {QStringLiteral("Belum pasti"), &Tok::peringatan};
    return statusKeranjang(item.status, lengkap);
}

HitungKeranjang hitungKeranjang(const QList<PenjualanInput *> &batch)
{
    // Without a list to fill, hitung returns the counts alone.
    return hitung(batch, nullptr);
}

// Sets the whole status line in one go. An empty right-hand text hides its label, which gives the
// space to the text on the left and is what teksKanan() later looks at.
void KepalaKeranjang::isiStatus(const QString &teks, const QString &teksKanan, const HitungKeranjang &h)
{
    status->setTeks(teks);
    kanan->setTeks(teksKanan);
    kanan->setVisible(!teksKanan.isEmpty());
    progres->setWarna(warnaProgres(h));
    progres->setNilai(h.fraksi);
}

QString KepalaKeranjang::teksKanan() const
{
    // isHidden tells whether the label itself was hidden, and so gives the right answer even when
    // the cart around it is not on screen; isVisible would be false then.
    return kanan->isHidden() ? QString() : kanan->teks();
}

// The order of the tests matters: sending wins over edit mode, and edit mode over the count. With
// 3 sales left the result is "Kirim Semua (3)", in edit mode "Simpan Perubahan", and while sending
// "Mengirim…" or "Menyimpan…". A count of 0 covers an empty batch as well.
QString labelKirim(bool mengirim, bool modeUbah, int sisa)
{
    if (mengirim)
        return modeUbah ? QStringLiteral("Menyimpan…") : QStringLiteral("Mengirim…");
    if (modeUbah)
        return sisa == 0 ? QStringLiteral("Tersimpan") : QStringLiteral("Simpan Perubahan");
    if (sisa == 0)
        return QStringLiteral("Semua terkirim");
    return QStringLiteral("Kirim Semua (%1)").arg(sisa);
}

QString teksStatusPanel(const HitungKeranjang &h)
{
    // Edit mode looks at `lengkap` and not at `siap`, and one complete sale is enough for the text
    // that the changes can be saved.
    if (h.modeUbah)
        return h.lengkap == 0 ? QStringLiteral("Lengkapi data dulu") : QStringLiteral("Perubahan siap disimpan");
    return QStringLiteral("%1 dari %2 siap dikirim").arg(h.siap).arg(h.n);
}

QString teksTerkirim(const HitungKeranjang &h)
{
    // The empty result makes isiStatus hide the label on the right.
    if (h.terkirim < 1)
        return {};
    if (h.modeUbah)
        return QStringLiteral("tersimpan");
    return QStringLiteral("%1 terkirim").arg(h.terkirim);
}

QString labelPerusahaan(const QString &nama, const QString &kode)
{
    if (nama.isEmpty())
        return kode;
    return nama + QStringLiteral(" · ") + kode;
}

QString judulItem(const PenjualanInput &item, int nomor)
{
    // Trimmed first, so a name made of blanks counts as missing and the row falls back to its
    // number, such as "Penjualan 2".
    const QString nama = item.nama.teks().trimmed();
    if (nama.isEmpty())
        return QStringLiteral("Penjualan %1").arg(nomor);
    return nama;
}

QString unitItem(const PenjualanInput &item)
{
    // `unit` may be unset while the sale is being filled in; it is dereferenced below this test
    // and not before.
    if (!item.unit)
        return QStringLiteral("Belum pilih unit");
    return item.unit->blok + QStringLiteral(" · ") + judulKapital(item.unit->cluster);
}

// Chooses the look of a number badge. The fill follows a fixed priority: sent, then selected, then
// neutral. A sent sale therefore stays in the success colour with a check mark even when it is the
// selected one.
GayaBulatanItem gayaBulatan(KirimStatus status, bool lengkap, bool dipilih, const Tok &t)
{
    GayaBulatanItem g;
    const bool sukses = status == KirimStatus::success;
    if (sukses)
        g.isi = &Tok::sukses;
    else if (dipilih)
        g.isi = &Tok::aksen;
    else
        g.isi = &Tok::isian;
    // The ring marks a complete sale whose fill says nothing yet, in the colour of its status: a
    // complete failed sale gets the danger colour. It is resolved to a fixed colour from `t` here,
    // whereas the fill and number colours stay theme references that are looked up when painting.
    if (!sukses && !dipilih && lengkap)
        g.cincin = alfa(statusKeranjang(status, lengkap).warna.warna(t), 0.9);
    g.centang = sukses;
    g.warnaNomor = dipilih ? WarnaTema(&Tok::diAtasAksen) : WarnaTema(&Tok::teksSekunder);
    return g;
}

// ---------------------------------------------------------------------------------------------
// TombolKirim

TombolKirim::TombolKirim(bool bulat, std::function<void()> aksi, QWidget *parent)
    : KontrolKlik(parent)
    , _bulat(bulat)
    , _aksi(std::move(aksi))
    , _putar(new IndikatorPutar(18, 2, this))
{
    // The sizes used here come back elsewhere: 46 and 48 in sizeHint, and the spinner's 18 in
    // _tata and paintEvent. Change them together.
    setObjectName(bulat ? QStringLiteral("keranjang_kirim_ciut") : QStringLiteral("keranjang_kirim"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (bulat)
        setFixedSize(46, 46);
    else {
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    _putar->hide();
}

void TombolKirim::setKeadaan(const QString &label, bool sibuk, bool aktif)
{
    // Refreshes arrive with every edit of a field; this leaves the button alone when nothing
    // visible differs. The enabled state is read from the widget instead of being stored a second
    // time.
    if (label == _label && sibuk == _sibuk && aktif == isEnabled())
        return;
    _label = label;
    _sibuk = sibuk;
    setEnabled(aktif);
    _putar->setVisible(sibuk);
    // Has to follow the assignment of _label, since the spinner's place depends on the width of
    // the text.
    _tata();
    update();
}

void TombolKirim::klik()
{
    // Qt keeps input events from a disabled widget, but a direct call of klik() would still get
    // through, so the state is checked here.
    if (isEnabled())
        jalankan(_aksi);
}

QSize TombolKirim::sizeHint() const
{
    if (_bulat)
        return {46, 46};
    // 26 is the 18 px icon plus a gap of 8, and 32 is the free space at the sides: a label 100
    // wide asks for 158.
    return {QFontMetrics(fontPx(14.5, 600)).horizontalAdvance(_label) + 26 + 32, 48};
}

void TombolKirim::resizeEvent(QResizeEvent *)
{
    _tata();
}

// Puts the spinner exactly where paintEvent draws the arrow, so that one replaces the other in
// place. In a button 300 wide with a label of 124 both start at (300 - 124 - 26) / 2 = 75. The
// formula and the font must stay the same in both methods.
void TombolKirim::_tata()
{
    if (_bulat) {
        _putar->move((width() - 18) / 2, (height() - 18) / 2);
        return;
    }
    const QFontMetrics fm(fontPx(14.5, 600));
    const int w = fm.horizontalAdvance(_label) + 26;
    _putar->move((width() - w) / 2, (height() - 18) / 2);
}

void TombolKirim::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool aktif = isEnabled();
    // Half a pixel in on each side, so that the antialiased edge is not cut off by the widget's
    // bounds.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius turns the square button into a circle.
    const qreal rad = _bulat ? r.height() / 2 : 14;
    p.setBrush(aktif ? t.aksen : t.isianKuat);
    p.drawRoundedRect(r, rad, rad);
    if (aktif && (hover() || tekan())) {
        // Hover and press are white veils over the fill rather than colours of their own, the
        // press being the stronger one.
        p.setBrush(alfa(Qt::white, tekan() ? 0.18 : 0.10));
        p.drawRoundedRect(r, rad, rad);
    }
    if (hasFocus() && aktif) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(alfa(t.diAtasAksen, 0.7), 1.5));
        // The focus ring lies 2 px inside the button; its radius shrinks by the same 2 so that its
        // corners run parallel to the outer ones.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), rad - 2, rad - 2);
        p.setPen(Qt::NoPen);
    }
    const QColor isi = aktif ? t.diAtasAksen : t.teksRedup;
    if (_bulat) {
        if (!_sibuk)
            lukisIkonMaterial(p, QRectF(rect()), QStringLiteral("arrow_upward"), isi, 22);
        return;
    }
    const QFont f = fontPx(14.5, 600);
    const qreal wTeks = QFontMetricsF(f).horizontalAdvance(_label);
    qreal x = (width() - wTeks - 26) / 2;
    if (!_sibuk)
        lukisIkonMaterial(p, QRectF(x, (height() - 18) / 2.0, 18, 18), QStringLiteral("arrow_upward"), isi, 18);
    // Added while busy too, though no arrow is drawn then: the spinner sits in that space and the
    // label does not jump when sending starts or ends.
    x += 26;
    p.setFont(f);
    p.setPen(isi);
    p.drawText(QRectF(x, 0, wTeks + 2, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

void TombolKirim::keyPressEvent(QKeyEvent *e)
{
    // Handled keys return without reaching the base class, so one press gives one click.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        klik();
        return;
    }
    KontrolKlik::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// RingkasanKeranjang

// A label at the left and an amount at the right, bold with figures of equal width, its size
// shrunk until it fits.
class RingkasanKeranjang::BarisJumlah final : public QWidget {
public:
    BarisJumlah(QString label, WarnaTema warna, QWidget *parent)
        : QWidget(parent)
        , _label(std::move(label))
        , _warna(warna)
    {
        // Matches the height in sizeHint; paintEvent centres both texts on it.
        setFixedHeight(24);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setTeks(const QString &teks)
    {
        if (teks == _teks)
            return;
        _teks = teks;
        update();
    }
    const QString &label() const { return _label; }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override { return {200, 24}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        const QFont fl = fontPx(13);
        p.setFont(fl);
        p.setPen(t.teksSekunder);
        const qreal wLabel = QFontMetricsF(fl).horizontalAdvance(_label);
        p.drawText(QRectF(0, 0, wLabel + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
        // What is left for the amount after the label and a gap of 12.
        const qreal ruang = width() - wLabel - 12;
        qreal px = 13.5;
        QFont fa = fontPx(px, 700);
        // Tries 13.5, 13, 12.5 and so on until the amount fits or 8 is reached; at 8 the text is
        // drawn even if it is still too wide. Measuring uses the fixed-width-figure function that
        // matches the drawing one below, since an ordinary text width could differ.
        while (px > 8 && lebarTeksAngkaTetap(fa, _teks) > ruang) {
            px -= 0.5;
            fa = fontPx(px, 700);
        }
        p.setFont(fa);
        p.setPen(_warna.warna(t));
        lukisTeksAngkaTetap(p, QRectF(width() - ruang, 0, ruang, height()), Qt::AlignRight | Qt::AlignVCenter, _teks);
    }

private:
    QString _label;
    WarnaTema _warna;
    QString _teks;
};

// Builds the parts once, without amounts; segarkan fills them in and hides the rows that do not
// apply. `sudutBawah` rounds the lower corners to follow a card, as the side panel needs.
RingkasanKeranjang::RingkasanKeranjang(bool sudutBawah, QWidget *parent)
    : QWidget(parent)
    , _sudutBawah(sudutBawah)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 18);
    v->setSpacing(4);
    GayaTeksTema judul = GayaTeksTema::dengan(11, 700, &Tok::teksRedup);
    judul.jarak = 1.2;
    v->addWidget(new TeksTema(QStringLiteral("RINGKASAN"), judul, this));
    v->addSpacing(2);
    _harga = new BarisJumlah(QStringLiteral("Harga unit"), &Tok::teks, this);
    _diskon = new BarisJumlah(QStringLiteral("Diskon"), &Tok::sukses, this);
    _ppn = new BarisJumlah(QStringLiteral("PPN"), &Tok::teks, this);
    _biayaLain = new BarisJumlah(QStringLiteral("Biaya lain"), &Tok::teks, this);
    for (auto *b : {_harga, _diskon, _ppn, _biayaLain})
        v->addWidget(b);
    v->addSpacing(6);
    v->addWidget(new GarisTipis(this));
    v->addSpacing(6);
    auto *baris = new QHBoxLayout;
    baris->setSpacing(12);
    baris->addWidget(new TeksTema(QStringLiteral("Total"), GayaTeksTema::dengan(14, 600, &Tok::teks), this), 0,
                     Qt::AlignVCenter);
    baris->addStretch(1);
    GayaAngka ga;
    ga.teks = Teks::TitleLarge;
    ga.ukuran = 21;
    ga.bobot = 700;
    ga.warna = &Tok::aksenTeks;
    ga.align = Qt::AlignRight | Qt::AlignVCenter;
    _total = new AngkaAnimasi(
        0, [](qint64 n) { return rupiah(n); }, this, ga);
    _total->setObjectName(QStringLiteral("keranjang_total"));
    baris->addWidget(_total, 0, Qt::AlignVCenter);
    v->addLayout(baris);
    GayaTeksTema gum = GayaTeksTema::dengan(12, 400, &Tok::teksRedup);
    gum.align = Qt::AlignRight | Qt::AlignVCenter;
    _uangMuka = new TeksTema(QString(), gum, this);
    v->addWidget(_uangMuka);
    v->addSpacing(10);
    // The click looks up _kirim when it happens, so segarkan can swap the action without touching
    // the button.
    _tombol = new TombolKirim(
        false, [this] { jalankan(_kirim); }, this);
    v->addWidget(_tombol);
}

void RingkasanKeranjang::segarkan(const DataKeranjang &isi, const HitungKeranjang &h)
{
    qint64 harga = 0, diskon = 0, ppn = 0, biayaLain = 0, total = 0, um = 0;
    bool memuat = false;
    for (const PenjualanInput *item : isi.batch) {
        memuat = memuat || item->memuatHarga;
        // Additional amounts are folded into the unit price line; they have no line of their own.
        harga += item->harga() + item->nomTambahan();
        diskon += item->nomDiskon();
        ppn += item->nomPpn();
        biayaLain += item->nomBiayaLain();
        // Taken from each sale's own total and not worked out from the lines above.
        total += item->total();
        um += item->totalUm();
    }
    _harga->setTeks(rupiah(harga));
    _diskon->setTeks(QStringLiteral("− ") + rupiah(diskon));
    // The price line stays visible in every case, while discount, tax and other costs disappear
    // when they come to nothing.
    _diskon->setVisible(diskon >= 1);
    _ppn->setTeks(rupiah(ppn));
    _ppn->setVisible(ppn > 0);
    _biayaLain->setTeks(rupiah(biayaLain));
    _biayaLain->setVisible(biayaLain > 0);
    // One sale that is still loading its prices is enough to show the waiting text for the whole
    // cart. The sum is passed on below regardless.
    _total->setTeksTunggu(memuat ? QStringLiteral("Rp …") : QString());
    _total->setNilai(total);
    _uangMuka->setVisible(um > 0);
    // The old text stays in the label while it is hidden; teksUangMuka returns an empty string
    // then.
    if (um > 0)
        _uangMuka->setTeks(QStringLiteral("Uang muka ") + rupiah(um));
    // Kept as a copy because `isi` may be a temporary of the caller, as in LembarKeranjang, which
    // passes a changed copy of its data.
    _kirim = isi.kirimSemua;
    _tombol->setKeadaan(labelKirim(isi.mengirim, h.modeUbah, h.sisa), isi.mengirim, h.bolehKirim(isi.mengirim));
}

QStringList RingkasanKeranjang::baris() const
{
    QStringList hasil;
    // Gives the visible lines in display order as label=amount, for example "PPN=" followed by the
    // formatted tax. isHidden makes the result independent of whether the cart is on screen.
    for (const BarisJumlah *b : {_harga, _diskon, _ppn, _biayaLain})
        if (!b->isHidden())
            hasil << b->label() + QLatin1Char('=') + b->teks();
    return hasil;
}

qint64 RingkasanKeranjang::total() const
{
    return _total->nilai();
}

QString RingkasanKeranjang::teksUangMuka() const
{
    return _uangMuka->isHidden() ? QString() : _uangMuka->teks();
}

void RingkasanKeranjang::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath jalur;
    if (_sudutBawah) {
        // The same radius as the card that KeranjangPanel paints underneath. Square corners here
        // would cover the card's rounded ones.
        const qreal rad = kRadiusKartu;
        jalur.moveTo(r.topLeft());
        jalur.lineTo(r.topRight());
        jalur.lineTo(r.right(), r.bottom() - rad);
        // Qt measures arc angles counter-clockwise from three o'clock, so 0 with a sweep of -90
        // runs clockwise from the right edge down to the bottom; the second arc goes on from 270
        // to the left edge.
        jalur.arcTo(QRectF(r.right() - 2 * rad, r.bottom() - 2 * rad, 2 * rad, 2 * rad), 0, -90);
        jalur.lineTo(r.left() + rad, r.bottom());
        jalur.arcTo(QRectF(r.left(), r.bottom() - 2 * rad, 2 * rad, 2 * rad), 270, -90);
        jalur.closeSubpath();
    } else {
        jalur.addRect(r);
    }
    // Half transparent, so the surface below still shows through the tint.
    p.fillPath(jalur, alfa(t.isian, 0.5));
    p.fillRect(QRectF(0, 0, width(), 1), t.garis);
}

// ---------------------------------------------------------------------------------------------
// DengarBatch

DengarBatch::DengarBatch(std::function<void()> berubah)
    : _berubah(std::move(berubah))
{
    // A zero-interval single-shot timer gathers changes: if one handler alters three fields,
    // start() is called three times, but the callback runs once, when control is back in the event
    // loop.
    _nanti.setSingleShot(true);
    _nanti.setInterval(0);
    QObject::connect(&_nanti, &QTimer::timeout, &_nanti, [this] { jalankan(_berubah); });
}

DengarBatch::~DengarBatch()
{
    // The registered listeners capture `this`, so they must be gone before the object is.
    _lepas();
}

void DengarBatch::ikuti(const QList<PenjualanInput *> &batch)
{
    // Compares the pointers and their order. The same sales with new contents need no new
    // registration, because their fields are already being listened to.
    if (batch == _batch)
        return;
    // Goes through the fields of the previous sales, so these must still exist when a different
    // batch is handed in, and likewise when this object is destroyed.
    _lepas();
    _batch = batch;
    for (PenjualanInput *item : batch) {
        // Fields outside this list do not start the timer; other changes to a sale show up when
        // the owner calls segarkan.
        QList<TeksIsian *> semua{&item->bookNo, &item->keterangan};
        semua << item->teksKonsumen() << item->teksHarga();
        for (TeksIsian *t : semua)
            _kunci.append({t, t->dengar([this] { _nanti.start(); })});
    }
}

void DengarBatch::_lepas()
{
    for (const auto &[teks, kunci] : std::as_const(_kunci))
        teks->berhentiDengar(kunci);
    _kunci.clear();
    // Emptied along with the keys, so that a later ikuti does not take the old list for one still
    // being followed.
    _batch.clear();
}

// ---------------------------------------------------------------------------------------------
// BarisKetuk

BarisKetuk::BarisKetuk(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void BarisKetuk::klik()
{
    jalankan(_aksi);
}

void BarisKetuk::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // Remembers that the press began on this row; without it a release that follows no left press
    // here would count as a tap.
    _tekan = true;
    e->accept();
}

void BarisKetuk::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !_tekan) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    _tekan = false;
    e->accept();
    // Dragging off the row before letting go cancels the tap. klik comes last because the action
    // may lead to a refresh that deletes rows, so no member is used after it.
    if (rect().contains(e->position().toPoint()))
        klik();
}

// ---------------------------------------------------------------------------------------------
// ItemKeranjang

struct ItemKeranjang::Gerak {
    // Holds the motion of one row: `pilih` blends between the normal look (0) and the selected one
    // (1), and `pill` drives the entrance of a new status pill from 0 to 1.
    explicit Gerak(QWidget *w)
        : pilih(w, kDurasiMs)
    {
        pill.setDuration(kDurasiMs);
        pill.setStartValue(0.0);
        pill.setEndValue(1.0);
    }
    NilaiBergerak pilih;
    QVariantAnimation pill;
    // The pill owns this effect, and it vanishes when the effect is cleared or the pill deleted.
    // The QPointer turns null then, which the animation's handler tests.
    QPointer<EfekGerak> efek;
};

ItemKeranjang::ItemKeranjang(QWidget *parent)
    : BarisKetuk(parent)
    , _gerak(std::make_unique<Gerak>(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kTinggiItem);
    // Shares the lower right spot with the pill; setItem shows one or the other.
    _putar = new IndikatorPutar(16, 2, this);
    _putar->hide();
    connect(&_gerak->pill, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (!_gerak->efek)
            return;
        const qreal t = v.toReal();
        _gerak->efek->setOpasitas(t);
        // Opacity follows the time evenly while the size follows the curve, from 0.85 to full: a
        // curve value of 0.5 gives 0.925.
        _gerak->efek->setSkala(0.85 + 0.15 * motion::kurva().valueForProgress(t));
    });
    connect(&_gerak->pill, &QVariantAnimation::finished, this, [this] {
        // Removing the effect at the end lets the pill paint directly again.
        if (_pill)
            _pill->setGraphicsEffect(nullptr);
    });
}

// Defined here because the unique_ptr needs the complete Gerak type, which this file provides, in
// order to delete it.
ItemKeranjang::~ItemKeranjang() = default;

// Fills the row or updates it. The comparisons with the stored values have to come before those
// are overwritten, since they decide whether to repaint, to animate the selection and to replace
// the pill.
void ItemKeranjang::setItem(int nomor, const PenjualanInput &item, bool lengkap, bool dipilih,
                            std::function<void()> aksi)
{
    setAksi(std::move(aksi));
    // Numbers start at 1, so 0 means that this row has not been filled yet; it then takes its
    // state without any animation.
    const bool pertama = _nomor == 0;
    QString judul = judulItem(item, nomor);
    QString unit = unitItem(item);
    // A sale whose price list is loading has no total yet: it shows as one without ("—").
    const qint64 total = item.memuatHarga ? 0 : item.total();
    const StatusKeranjang st = statusKeranjang(item, lengkap);
    const GayaBulatanItem bul = gayaBulatan(item.status, lengkap, dipilih);
    bool ubah = pertama || nomor != _nomor || judul != _judul || unit != _unit || total != _total ||
                dipilih != _dipilih || item.status != _kirim || lengkap != _lengkap;
    // The pill is replaced only if its wording changes or sending begins or ends; otherwise the
    // existing one stays and no entrance is replayed.
    const bool labelBaru = pertama || st.label != _status.label ||
                           (item.status == KirimStatus::sending) != (_kirim == KirimStatus::sending);
    _nomor = nomor;
    _judul = std::move(judul);
    _unit = std::move(unit);
    _total = total;
    _lengkap = lengkap;
    _bulatan = bul;
    _status = st;
    if (dipilih != _dipilih || pertama) {
        _dipilih = dipilih;
        // A row that is new or out of sight jumps to its state; a visible one glides from the
        // value it has at the moment.
        if (pertama || !isVisible())
            _gerak->pilih.setel(dipilih ? 1 : 0);
        else
            _gerak->pilih.ke(dipilih ? 1 : 0);
    }
    _kirim = item.status;
    if (labelBaru) {
        // Deleting the pill also deletes its effect, so a tick of the old animation finds nothing
        // to change.
        delete _pill;
        _pill = nullptr;
        _gerak->pill.stop();
        if (item.status == KirimStatus::sending) {
            _putar->show();
        } else {
            _putar->hide();
            auto *pill = new Pill(st.label, st.warna, this);
            _pill = pill;
            // The entrance needs an effect on the pill, which Qt would not draw inside another
            // one. While the panel fades its contents the pill therefore simply appears.
            if (!pertama && isVisible() && !dalamEfek(this)) {
                auto *efek = new EfekGerak(pill);
                efek->setOpasitas(0);
                efek->setSkala(0.85);
                pill->setGraphicsEffect(efek);
                _gerak->efek = efek;
                _gerak->pill.start();
            }
            // A child created after its parent is shown stays hidden until show() is called.
            pill->show();
        }
        // A new pill has no position of its own yet, and its width depends on the label.
        _tataStatus();
    }
    if (ubah)
        update();
}

void ItemKeranjang::selesaikanAnimasi()
{
    // stop() does not emit finished, so the effect has to be removed by hand. The panel calls this
    // before it puts an effect on the whole content, since the two would be nested.
    _gerak->pill.stop();
    if (_pill)
        _pill->setGraphicsEffect(nullptr);
}

QString ItemKeranjang::teksTotal() const
{
    // The same threshold as in paintEvent: below 1 there is no amount to show.
    return _total < 1 ? QStringLiteral("—") : rupiah(_total);
}

QSize ItemKeranjang::sizeHint() const
{
    return {300, kTinggiItem};
}

QSize ItemKeranjang::minimumSizeHint() const
{
    return {160, kTinggiItem};
}

void ItemKeranjang::_tataStatus()
{
    // The middle of the total's line, which paintEvent draws from y = 56 with a height of 24.
    const int yTengah = 68;
    if (_pill) {
        const QSize s = _pill->sizeHint();
        // Aligned to the right margin of 12: in a row 300 wide, a pill of 60 by 22 lands at x =
        // 228, y = 57.
        _pill->setGeometry(width() - 12 - s.width(), yTengah - s.height() / 2, s.width(), s.height());
    }
    _putar->move(width() - 12 - _putar->width(), yTengah - _putar->height() / 2);
}

void ItemKeranjang::resizeEvent(QResizeEvent *)
{
    _tataStatus();
}

void ItemKeranjang::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fill and border are blended by this value, so a change of selection fades instead of
    // switching.
    const qreal k = _gerak->pilih.nilai();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(campur(t.permukaan, t.aksenLembut, k));
    p.setPen(QPen(campur(t.garis, alfa(t.aksen, 0.45), k), 1));
    p.drawRoundedRect(r, 12, 12);

    lukisBulatan(p, QRectF(12, 12, 32, 32), _nomor, _bulatan, false);

    // The badge ends at 12 + 32 = 44, and 12 more leave the gap before the text.
    const qreal x = 56;
    const qreal lebar = width() - x - 12;
    const QFont fj = fontPx(14, 700);
    p.setFont(fj);
    p.setPen(t.teks);
    p.drawText(QRectF(x, 9, lebar, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fj).elidedText(_judul, Qt::ElideRight, lebar));
    lukisIkonMaterial(p, QRectF(x, 32, 15, 15), QStringLiteral("home"), t.teksRedup, 15);
    const QFont fu = fontPx(12.5);
    p.setFont(fu);
    p.setPen(t.teksSekunder);
    p.drawText(QRectF(x + 19, 30, lebar - 19, 19), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fu).elidedText(_unit, Qt::ElideRight, lebar - 19));

    const qreal kananStatus = _pill ? _pill->width() : _putar->width();
    // Keeps the amount clear of the status: in a row 300 wide the text column is 232, and a pill
    // of 60 with a gap of 8 leaves 164. The lower bound of 0 covers very narrow rows.
    const QRectF rTotal(x, 56, std::max<qreal>(0, lebar - kananStatus - 8), 24);
    if (_total < 1) {
        p.setFont(fontPx(14, 600));
        p.setPen(t.teksRedup);
        p.drawText(rTotal, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("—"));
    } else {
        p.setFont(fontPx(14, 700));
        p.setPen(t.teks);
        lukisTeksAngkaTetap(p, rTotal, Qt::AlignLeft | Qt::AlignVCenter, rupiah(_total));
    }
}

// ---------------------------------------------------------------------------------------------
// ItemRingkas

ItemRingkas::ItemRingkas(QWidget *parent)
    : BarisKetuk(parent)
{
    setFixedSize(KeranjangPanel::kLebarCiut, 46);
}

void ItemRingkas::setItem(int nomor, const PenjualanInput &item, bool lengkap, bool dipilih, std::function<void()> aksi)
{
    setAksi(std::move(aksi));
    const GayaBulatanItem g = gayaBulatan(item.status, lengkap, dipilih);
    // Completeness is not stored, as it affects the drawing through the ring alone. The ring's
    // presence is compared first, so that both colours exist when they are read.
    const bool ubah = nomor != _nomor || item.status != _kirim || dipilih != _dipilih ||
                      g.cincin.has_value() != _bulatan.cincin.has_value() ||
                      (g.cincin && *g.cincin != *_bulatan.cincin);
    _nomor = nomor;
    _kirim = item.status;
    _dipilih = dipilih;
    _bulatan = g;
    // Uses the label that knows the uncertain state, which the badge itself does not show.
    const QString tip = judulItem(item, nomor) + QStringLiteral(" · ") + statusKeranjang(item, lengkap).label;
    if (tip != toolTip())
        setToolTip(tip);
    if (ubah)
        update();
}

bool ItemRingkas::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // Above the badge rather than under the pointer.
        const QFontMetrics fm(QToolTip::font());
        // Centres the text on the badge by taking half its width, plus 8 for the tip's own margin,
        // away from the middle, and lifts it by two text lines.
        const QPoint atas =
            mapToGlobal(QPoint(width() / 2 - fm.horizontalAdvance(toolTip()) / 2 - 8, 3 - 2 * fm.height()));
        QToolTip::showText(atas, toolTip(), this);
        // Marks the event as handled, so the default tooltip at the pointer does not appear as
        // well.
        return true;
    }
    return QWidget::event(e);
}

void ItemRingkas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    lukisBulatan(p, QRectF(rect()), _nomor, _bulatan, true);
}

// ---------------------------------------------------------------------------------------------
// KeranjangPanel

// The toggle: the double arrow, pointing right while open and turning half a turn when
// collapsed.
class KeranjangPanel::Tombol final : public KontrolKlik {
public:
    Tombol(std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _aksi(std::move(aksi))
        , _putar(this, kDurasiMs)
    {
        setObjectName(QStringLiteral("keranjang_toggle"));
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }
    void setCiut(bool ciut, bool animasi)
    {
        setToolTip(ciut ? QStringLiteral("Buka keranjang") : QStringLiteral("Ciutkan keranjang"));
        // Values are in turns: 0.5 becomes 180 degrees in paintEvent and points the arrow left.
        if (animasi)
            _putar.ke(ciut ? 0.5 : 0);
        else
            _putar.setel(ciut ? 0.5 : 0);
        update();
    }
    qreal putaran() const { return _putar.nilai(); }

protected:
    void diklik() override { jalankan(_aksi); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hover() || tekan()) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(t.teks, tekan() ? 0.10 : 0.06));
            p.drawEllipse(QRectF(rect()));
        }
        // Moves the origin to the middle first, so the icon, drawn around (0, 0), turns on the
        // spot.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(360 * _putar.nilai());
        lukisIkonMaterial(p, QRectF(-12, -12, 24, 24), QStringLiteral("keyboard_double_arrow_right"), t.teksSekunder,
                          22);
    }

private:
    std::function<void()> _aksi;
    NilaiBergerak _putar;
};

// The shopping bag with the number of sales on a badge in aksen.
class KeranjangPanel::Lencana final : public QWidget {
public:
    explicit Lencana(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(KeranjangPanel::kLebarCiut, 40);
    }
    void setJumlah(int n)
    {
        if (n == _n)
            return;
        _n = n;
        update();
    }
    int jumlah() const { return _n; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ikon(width() / 2.0 - 14, 8, 28, 28);
        lukisIkonMaterial(p, ikon, QStringLiteral("shopping_bag"), t.teksSekunder, 26);
        const QString teks = QString::number(_n);
        const QFont f = fontPx(10.5, 700);
        // At least as wide as its height of 18, so a single digit sits in a circle; text 16 wide
        // stretches it to 26.
        const qreal w = std::max<qreal>(18, QFontMetricsF(f).horizontalAdvance(teks) + 10);
        // Places the badge's middle 1 px left of the icon's right edge, whatever its width, so
        // that it grows to both sides.
        const QRectF lencana(ikon.right() - w / 2 - 1, 1, w, 18);
        // An outline in the card's colour separates the badge from the bag it overlaps.
        p.setPen(QPen(t.permukaan, 2));
        p.setBrush(t.aksen);
        p.drawRoundedRect(lencana, 9, 9);
        p.setFont(f);
        p.setPen(t.diAtasAksen);
        p.drawText(lencana, Qt::AlignCenter, teks);
    }

private:
    // Not a possible count, so the first setJumlah, even with 0, registers as a change.
    int _n = -1;
};

KeranjangPanel::KeranjangPanel(const DataKeranjang &isi, QWidget *parent)
    : QWidget(parent)
    , _data(isi)
    , _dengar([this] { _isiUlang(); })
    , _lebar(isi.ciut ? kLebarCiut : kLebarBuka)
    , _klip(new QWidget(this))
{
    setObjectName(QStringLiteral("keranjang_panel"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(lebarWidget(_lebar));
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setDuration(kDurasiMs);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _bingkai(v.toReal()); });
    // Settles the end state: exact width, effects removed and the outgoing content hidden. Running
    // it again after a last tick at 1 changes nothing.
    connect(&_anim, &QVariantAnimation::finished, this, [this] { _bingkai(1); });

    // Both contents are built up front and kept, with one of them hidden. This has to come before
    // the lines below, which use the widgets it creates.
    _bangunBuka();
    _bangunCiut();
    _toggleBuka->setCiut(_data.ciut, false);
    _toggleCiut->setCiut(_data.ciut, false);
    _buka->setVisible(!_data.ciut);
    _ciutIsi->setVisible(_data.ciut);
    _dengar.ikuti(_data.batch);
    _isiUlang();
}

KeranjangPanel::~KeranjangPanel() = default;

// The widget is wider than its card: the shadow's reach is added at the left and kTepi at the
// right. _rectKartu takes the same margins off again, so the two must agree.
int KeranjangPanel::lebarWidget(qreal lebarKartu)
{
    return Bayangan::kartu().jangkauan().left() + int(std::lround(lebarKartu)) + kTepi;
}

QRect KeranjangPanel::_rectKartu() const
{
    const int kiri = Bayangan::kartu().jangkauan().left();
    return {kiri, kTepi, int(std::lround(_lebar)), std::max(0, height() - 2 * kTepi)};
}

void KeranjangPanel::_bangunBuka()
{
    _buka = new QWidget(_klip);
    // A fixed width keeps the text from wrapping anew on each frame while the card narrows; _klip
    // cuts off what does not fit.
    _buka->setFixedWidth(kLebarBuka);
    auto *v = new QVBoxLayout(_buka);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *atas = new QWidget(_buka);
    // The callback sets _toggleBuka and _perusahaan during this call, so both are ready for the
    // constructor's next steps.
    _kepala = bangunKepala(atas, {18, 18, 12, 12}, 6, [this, atas](QHBoxLayout *judul, QVBoxLayout *isi) {
        _toggleBuka = new Tombol([this] { toggle(); }, atas);
        judul->addWidget(_toggleBuka, 0, Qt::AlignTop);
        auto *akun = new QHBoxLayout;
        akun->setContentsMargins(0, 0, 6, 0);
        akun->setSpacing(8);
        akun->addWidget(new IkonLabel(QStringLiteral("apartment"), 16, &Tok::teksRedup, atas), 0, Qt::AlignTop);
        _perusahaan = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::teksSekunder, 2), atas);
        akun->addWidget(_perusahaan, 1);
        isi->addLayout(akun);
    });
    v->addWidget(atas);
    v->addWidget(buatDaftar(_daftar, {18, 4, 18, 14}, kJarakItem, _buka), 1);

    _ringkasan = new RingkasanKeranjang(true, _buka);
    v->addWidget(_ringkasan);
}

void KeranjangPanel::_bangunCiut()
{
    _ciutIsi = new QWidget(_klip);
    _ciutIsi->setFixedWidth(kLebarCiut);
    auto *v = new QVBoxLayout(_ciutIsi);
    v->setContentsMargins(0, 16, 0, 16);
    v->setSpacing(10);
    _toggleCiut = new Tombol([this] { toggle(); }, _ciutIsi);
    v->addWidget(_toggleCiut, 0, Qt::AlignHCenter);
    _lencana = new Lencana(_ciutIsi);
    v->addWidget(_lencana, 0, Qt::AlignHCenter);
    _progresCiut = new BilahProgres(_ciutIsi, gayaProgres(4));
    _progresCiut->setFixedWidth(44);
    v->addWidget(_progresCiut, 0, Qt::AlignHCenter);
    v->addSpacing(2);

    auto *gulir = buatDaftar(_daftarCiut, {0, 4, 0, 4}, 6, _ciutIsi);
    // The strip has no room for a scroll bar; the list can still be scrolled with the wheel.
    gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(gulir, 1);

    _kirimCiut = new TombolKirim(
        true, [this] { jalankan(_data.kirimSemua); }, _ciutIsi);
    v->addWidget(_kirimCiut, 0, Qt::AlignHCenter);
}

void KeranjangPanel::segarkan(const DataKeranjang &isi)
{
    // Has to be read before _data is replaced.
    const bool ciutBerubah = isi.ciut != _data.ciut;
    _data = isi;
    _dengar.ikuti(_data.batch);
    if (ciutBerubah) {
        _toggleBuka->setCiut(_data.ciut, isVisible());
        _toggleCiut->setCiut(_data.ciut, isVisible());
        // Starts from the width of this moment and not from an end value, so a toggle in
        // mid-animation turns back without a jump.
        _lebarDari = _lebar;
        _lebarKe = _data.ciut ? kLebarCiut : kLebarBuka;
        _anim.stop();
        if (isVisible()) {
            for (ItemKeranjang *r : std::as_const(_item))
                r->selesaikanAnimasi();
            for (QWidget *w : {_buka, _ciutIsi}) {
                w->show();
                // An effect left over from an interrupted transition is kept and reused.
                if (!qobject_cast<EfekGerak *>(w->graphicsEffect()))
                    w->setGraphicsEffect(new EfekGerak(w));
            }
            _anim.start();
            // Applies the starting width and opacities at once instead of waiting for the
            // animation's first tick.
            _bingkai(0);
        } else {
            // Nobody can see the movement, so the panel goes straight to its end state.
            _bingkai(1);
        }
    }
    // Must follow the switch above: _isiUlang fills whatever is not hidden, and the incoming
    // content, skipped while it was hidden, has just been shown.
    _isiUlang();
}

void KeranjangPanel::toggle()
{
    jalankan(_data.toggleCiut);
}

void KeranjangPanel::_bingkai(qreal t)
{
    const qreal k = motion::kurva().valueForProgress(t);
    // The end value is taken directly, so no rounding in the curve can leave the card slightly off
    // its width. Between 300 and 100, a curve value of 0.5 gives 200.
    _lebar = t >= 1 ? _lebarKe : _lebarDari + (_lebarKe - _lebarDari) * k;
    setFixedWidth(lebarWidget(_lebar));
    // _data already holds the new state here, so it tells which content is coming in.
    QWidget *masuk = _data.ciut ? _ciutIsi : _buka;
    QWidget *keluar = _data.ciut ? _buka : _ciutIsi;
    if (t >= 1) {
        // Without these effects the rows can animate their pills again, which dalamEfek prevents
        // during the transition.
        masuk->setGraphicsEffect(nullptr);
        keluar->setGraphicsEffect(nullptr);
        masuk->show();
        keluar->hide();
    } else {
        // The fades do not overlap: of the 300 ms the outgoing content uses the first 90, and the
        // incoming one starts at 120 and lasts until the end.
        if (auto *e = qobject_cast<EfekGerak *>(keluar->graphicsEffect()))
            e->setOpasitas(1 - motion::interval(0, 0.3, t, linear()));
        if (auto *e = qobject_cast<EfekGerak *>(masuk->graphicsEffect()))
            e->setOpasitas(motion::interval(0.4, 1, t, motion::easeOut()));
    }
    _tata();
    update();
}

void KeranjangPanel::resizeEvent(QResizeEvent *)
{
    _tata();
}

void KeranjangPanel::_tata()
{
    const QRect r = _rectKartu();
    _klip->setGeometry(r);
    // Both contents hang on the card's right edge. With a card 100 wide and a content of 300 this
    // gives x = -200, so the left part is clipped and the right edge stays put.
    _buka->setGeometry(r.width() - kLebarBuka, 0, kLebarBuka, r.height());
    _ciutIsi->setGeometry(r.width() - kLebarCiut, 0, kLebarCiut, r.height());
}

void KeranjangPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    lukisKartu(p, _rectKartu(), Tok::aktif(), kRadiusKartu);
}

void KeranjangPanel::_isiUlang()
{
    _dengar.sudahSegar();
    QList<bool> lengkap;
    // Counted even for the content that is hidden, since one pass serves both forms and fills
    // `lengkap` for their rows.
    const HitungKeranjang h = hitung(_data.batch, &lengkap);
    // A content that is not shown is refreshed when it comes back.
    _bukaKotor = _buka->isHidden();
    _ciutKotor = _ciutIsi->isHidden();
    const auto pilih = [this](int i) { _pilih(i); };
    // During a transition neither content is hidden, so both are brought up to date.
    if (!_bukaKotor) {
        _segarkanBuka(h);
        isiDaftar(_item, _daftar, _data, lengkap, pilih);
    }
    if (!_ciutKotor) {
        _segarkanCiut(h);
        isiDaftar(_ringkas, _daftarCiut, _data, lengkap, pilih);
    }
}

void KeranjangPanel::_pilih(int i)
{
    // Takes a copy before calling, because the handler may call segarkan and replace _data while
    // it is still running.
    if (const auto pilih = _data.pilih)
        pilih(i);
}

void KeranjangPanel::_segarkanBuka(const HitungKeranjang &h)
{
    // The date is the one at the time of the refresh.
    _kepala.subjudul->setTeks(QStringLiteral("%1 penjualan · %2").arg(h.n).arg(tanggalPanjang(QDate::currentDate())));
    _perusahaan->setTeks(_data.labelAkun);
    _kepala.isiStatus(teksStatusPanel(h), teksTerkirim(h), h);
    _ringkasan->segarkan(_data, h);
}

void KeranjangPanel::_segarkanCiut(const HitungKeranjang &h)
{
    _lencana->setJumlah(h.n);
    _progresCiut->setWarna(warnaProgres(h));
    _progresCiut->setNilai(h.fraksi);
    // Summed here because the summary with its total belongs to the open content and is not
    // refreshed while the panel is collapsed.
    qint64 total = 0;
    for (const PenjualanInput *item : std::as_const(_data.batch))
        total += item->total();
    const QString tip = QStringLiteral("Kirim semua · ") + rupiah(total);
    if (tip != _kirimCiut->toolTip())
        _kirimCiut->setToolTip(tip);
    // The label is empty because the round button draws none; the tooltip carries the wording and
    // the total instead.
    _kirimCiut->setKeadaan(QString(), _data.mengirim, h.bolehKirim(_data.mengirim));
}

// Like the other text getters of the panel, returns what the last refresh of the open content
// wrote; while the panel is collapsed this text is not updated.
QString KeranjangPanel::subjudul() const
{
    return _kepala.subjudul->teks();
}

QString KeranjangPanel::teksPerusahaan() const
{
    return _perusahaan->teks();
}

QString KeranjangPanel::teksStatus() const
{
    return _kepala.status->teks();
}

QString KeranjangPanel::teksKanan() const
{
    return _kepala.teksKanan();
}

int KeranjangPanel::lencana() const
{
    // Updated when the strip is refreshed, so it stays at -1 in a panel that has not been
    // collapsed yet.
    return _lencana->jumlah();
}

// ---------------------------------------------------------------------------------------------
// LembarKeranjang

LembarKeranjang::LembarKeranjang(const DataKeranjang &isi, QWidget *parent)
    : QWidget(parent)
    , _data(isi)
    , _dengar([this] { _isiUlang(); })
{
    setObjectName(QStringLiteral("keranjang_lembar"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *atas = new QWidget(this);
    _kepala = bangunKepala(atas, {20, 16, 20, 12}, 0);
    v->addWidget(atas);
    _gulir = buatDaftar(_daftar, {20, 4, 20, 14}, kJarakItem, this);
    v->addWidget(_gulir, 1);

    _ringkasan = new RingkasanKeranjang(false, this);
    v->addWidget(_ringkasan);

    // Comes after the widgets are built, since _isiUlang writes into the head, the list and the
    // summary.
    _dengar.ikuti(_data.batch);
    _isiUlang();
}

LembarKeranjang::~LembarKeranjang() = default;

void LembarKeranjang::segarkan(const DataKeranjang &isi)
{
    _data = isi;
    _dengar.ikuti(_data.batch);
    _isiUlang();
}

void LembarKeranjang::_isiUlang()
{
    _dengar.sudahSegar();
    QList<bool> lengkap;
    const HitungKeranjang h = hitung(_data.batch, &lengkap);
    _kepala.subjudul->setTeks(QStringLiteral("%1 penjualan · %2").arg(h.n).arg(_data.labelAkun));
    // The sheet has no edit wording in its status line.
    _kepala.isiStatus(QStringLiteral("%1 dari %2 siap dikirim").arg(h.siap).arg(h.n),
                      h.terkirim >= 1 ? QStringLiteral("%1 terkirim").arg(h.terkirim) : QString(), h);
    // Taken before isiDaftar adds or removes rows.
    const int sebelum = int(_item.size());
    isiDaftar(_item, _daftar, _data, lengkap, [this](int i) { _pilih(i); });
    // The summary gets a copy whose send action is _kirim, so its button closes the sheet first.
    // _data keeps the original action, which _kirim then calls.
    DataKeranjang kirim = _data;
    kirim.kirimSemua = [this] { _kirim(); };
    _ringkasan->segarkan(kirim, h);
    // sizeHint includes the height of the list, so the surrounding layout is told when the number
    // of rows has changed.
    if (sebelum != h.n)
        updateGeometry();
}

void LembarKeranjang::_pilih(int i)
{
    // Closing the sheet may delete it: take the actions first.
    const auto tutup = _data.tutupLembar;
    const auto pilih = _data.pilih;
    if (tutup)
        tutup();
    if (pilih)
        pilih(i);
}

void LembarKeranjang::_kirim()
{
    // Both actions are copied out first, as in _pilih: after tutup() this object may be gone, and
    // nothing below reads a member.
    const auto tutup = _data.tutupLembar;
    const auto kirim = _data.kirimSemua;
    if (tutup)
        tutup();
    if (kirim)
        kirim();
}

QSize LembarKeranjang::sizeHint() const
{
    // The head widget is not stored; it is found as the parent that bangunKepala gave to the
    // subtitle.
    const QWidget *atas = _kepala.subjudul->parentWidget();
    // Counts the list at its full height, so the sheet asks for enough room to show every row
    // without scrolling; given less, the list scrolls.
    const int tinggi =
        atas->sizeHint().height() + _gulir->widget()->sizeHint().height() + _ringkasan->sizeHint().height();
    return {420, tinggi};
}

QString LembarKeranjang::subjudul() const
{
    return _kepala.subjudul->teks();
}

QString LembarKeranjang::teksStatus() const
{
    return _kepala.status->teks();
}

QString LembarKeranjang::teksKanan() const
{
    return _kepala.teksKanan();
}

} // namespace lotwise::penjualan
