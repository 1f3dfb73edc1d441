/*
 * Shows one project's team follow-up report as count tiles, division and status filters, a grid of
 * section cards and an activity block, plus a dialog listing the items of one section. A load
 * first waits, for a limited time, for the notes to refresh, then fetches the sections into the
 * page's members and redraws from them. Each redraw reads the sections anew and either updates the
 * widgets in place or builds new content. A change of TindakLanjutStore::revisi redraws both the
 * page and an open dialog. Callbacks hold QPointers, because the page can go while a coroutine or
 * handler is pending.
 */
#include "screens/laporan/laporan_tim_screen.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "ikon.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/beranda_data.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "services/tindak_lanjut.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "utils/platform.h"
#include "widgets/aktivitas_tim.h"
#include "widgets/bilah_progres.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"

namespace lotwise {

namespace {

const QString kSemua = QStringLiteral("Semua");
const QString kStrip = QStringLiteral("\u2013");
constexpr int kJarakGrid = 14;

// Runs `tugas` to its end and then fires `timer` at once (it may already be gone).
QCoro::Task<void> jalankanLalu(QCoro::Task<void> tugas, QPointer<QTimer> timer)
{
    // If the task throws, the restart below is skipped and the waiter simply runs on to its time
    // limit.
    co_await std::move(tugas);
    // The timer lives in the frame of tungguPaling, which is gone once the limit has passed, so a
    // late task finds a null pointer here.
    if (timer)
        timer->start(0);
}

// Waits for `tugas`, at most `batasMs`; the task goes on by itself when the time is up.
QCoro::Task<void> tungguPaling(QCoro::Task<void> tugas, int batasMs)
{
    QTimer timer;
    timer.setSingleShot(true);
    // Started before the task runs: a task that finishes without suspending calls start(0) at
    // once, and that must replace this interval, not be replaced by it. With a limit of 10000 and
    // a finished task, the wait ends on the next turn of the event loop. A negative limit counts
    // as 0.
    timer.start(std::max(0, batasMs));
    // The returned task is dropped on purpose. A QCoro coroutine runs on without its Task object,
    // so the timeout ends only the waiting, not the work.
    jalankanLalu(std::move(tugas), QPointer<QTimer>(&timer));
    co_await timer;
}

WarnaTema warnaKeadaan(const BagianTerbaca &b)
{
    // Tested first, so an info-only section stays in the muted colour whatever beres() gives.
    if (b.hanyaInfo())
        return &Tok::teksSekunder;
    return b.beres() ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen);
}

QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

void buang(QWidget *w)
{
    if (!w)
        return;
    // Hidden at once, deleted only from the event loop: the widget may be the one whose click
    // handler is running now, as when a chip of the tab bar leads to that bar being replaced.
    w->hide();
    w->deleteLater();
}

// The cards of the report in rows of equal cells: 3 per row from 900 px of grid width, else 2
// (1 in a narrow window); the cards of a row take the tallest one's height, rows and cards 14
// apart between the card edges. Cards keep their shadow room outside those edges.
class GridBagian final : public QWidget {
public:
    explicit GridBagian(QList<KartuBagianTim *> kartu, bool sempit, QWidget *parent = nullptr)
        : QWidget(parent)
        , _kartu(std::move(kartu))
        , _sempit(sempit)
    {
        setObjectName(QStringLiteral("laporanTim.rincian"));
        setAttribute(Qt::WA_TranslucentBackground);
        // From here on the grid owns the cards and deletes them with itself.
        for (KartuBagianTim *k : _kartu)
            k->setParent(this);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Lets the parent layout ask for the height at the width it gives. The number of columns
        // depends on that width, so no single size hint would fit.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }

    const QList<KartuBagianTim *> &kartu() const { return _kartu; }

    static int kolom(int lebarTepi, bool sempit) { return lebarTepi >= 900 ? 3 : (sempit ? 1 : 2); }

    bool hasHeightForWidth() const override { return true; }
    // The cast keeps its promise: with false, _tata only measures and moves no card.
    int heightForWidth(int w) const override { return const_cast<GridBagian *>(this)->_tata(w, false); }
    QSize sizeHint() const override { return {900, heightForWidth(900)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        _tata(e->size().width(), true);
        QWidget::resizeEvent(e);
    }
    bool event(QEvent *e) override
    {
        // The grid has no QLayout, so Qt sends it this event when a visible card calls
        // updateGeometry(), as KartuBagianTim::atur does. The grid passes the new height on to its
        // parent and places the cards again, since its own size may stay the same and bring no
        // resizeEvent.
        if (e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            _tata(width(), true);
        }
        return QWidget::event(e);
    }

private:
    // Gives the total height for width w and, with terapkan, also places the cards. Measuring and
    // placing share this one pass so that the height promised to the parent always matches the
    // rows that are drawn.
    int _tata(int w, bool terapkan)
    {
        if (_kartu.isEmpty())
            return 0;
        const QMargins m = Bayangan::kartu().jangkauan();
        // All column sums use the width between the outer card edges; the shadow room on both
        // sides is taken off first and added back in setGeometry.
        const int lebarTepi = std::max(1, w - m.left() - m.right());
        const int n = kolom(lebarTepi, _sempit);
        // The cell width stays fractional. An edge width of 1001 with 3 columns gives (1001 - 28)
        // / 3 = 324.33.
        const qreal sel = std::max<qreal>(1, (lebarTepi - kJarakGrid * (n - 1)) / qreal(n));
        int y = m.top();
        for (qsizetype awal = 0; awal < _kartu.size(); awal += n) {
            const qsizetype akhir = std::min<qsizetype>(awal + n, _kartu.size());
            int h = 0;
            // Measured at the cell width rounded down, and cards are never placed narrower than
            // that, so their text cannot need more lines than were measured. The shadow margins
            // are added for the question and taken off the answer, which leaves h as the height
            // between card edges.
            for (qsizetype i = awal; i < akhir; ++i)
                h = std::max(h, _kartu[i]->heightForWidth(int(sel) + m.left() + m.right()) - m.top() - m.bottom());
            if (terapkan) {
                for (qsizetype i = awal; i < akhir; ++i) {
                    const auto k = static_cast<qreal>(i - awal);
                    // Both edges are rounded from the exact position, so errors do not add up. At
                    // width 1001 the cards span 0 to 324, 338 to 663 and 677 to 1001: the gaps
                    // stay 14 and the last card ends on the grid's edge.
                    const int x0 = m.left() + int(std::lround(k * (sel + kJarakGrid)));
                    const int x1 = m.left() + int(std::lround(k * (sel + kJarakGrid) + sel));
                    // The widget is larger than the visible card by its shadow room, so the shadow
                    // areas of neighbours may overlap in the gap.
                    _kartu[i]->setGeometry(x0 - m.left(), y - m.top(), x1 - x0 + m.left() + m.right(),
                                           h + m.top() + m.bottom());
                }
            }
            y += h + kJarakGrid;
        }
        // Takes off the gap added after the last row: rows of 150 and 160 give 150 + 14 + 160 plus
        // the margins. With no cards no gap was added, hence the early return of 0 above.
        return y - kJarakGrid + m.bottom();
    }

    QList<KartuBagianTim *> _kartu;
    bool _sempit;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// KartuBagianTim

// The round badge tinted with the state colour, holding the section's icon.
class KartuBagianTim::Lencana final : public QWidget {
public:
    explicit Lencana(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(40, 40);
    }
    void atur(const QString &ikon, WarnaTema warna)
    {
        _ikon = ikon;
        _warna = std::move(warna);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor w = _warna.warna();
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(w, 0.14));
        p.drawEllipse(QRectF(rect()));
        lukisIkon(p, QRectF(rect()), _ikon, w, 21);
    }

private:
    QString _ikon;
    WarnaTema _warna = &Tok::aksen;
};

// The big figure: the main part large and bold, an optional tail (" / N") smaller and muted,
// on one baseline, figures of equal width.
class KartuBagianTim::Angka final : public QWidget {
public:
    explicit Angka(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    void atur(const QString &utama, const QString &ekor, WarnaTema warna)
    {
        _utama = utama;
        _ekor = ekor;
        _warna = std::move(warna);
        updateGeometry();
        update();
    }
    QString teks() const { return _utama + _ekor; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(_fontUtama());
        // The height comes from the main font alone; the smaller tail is placed within it.
        return {int(std::ceil(lebarTeksAngkaTetap(_fontUtama(), _utama) + lebarTeksAngkaTetap(_fontEkor(), _ekor))),
                int(std::ceil(fm.height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        const QFont fu = _fontUtama();
        const QFont fe = _fontEkor();
        const QFontMetricsF mu(fu);
        // Each text fills a rectangle of exactly its own font height, so its baseline lies one
        // ascent below the top. Moving the tail down by the difference of the ascents puts both on
        // one line: with ascents of 25 and 14, the tail starts 11 lower.
        const qreal garisDasar = mu.ascent();
        const qreal lu = lebarTeksAngkaTetap(fu, _utama);
        // The colour is kept as a reference into Tok and looked up in the active theme at each
        // paint, so a repaint is enough after a theme change.
        p.setPen(_warna.warna(t));
        p.setFont(fu);
        lukisTeksAngkaTetap(p, QRectF(0, 0, lu + 1, mu.height()), Qt::AlignLeft | Qt::AlignVCenter, _utama);
        if (_ekor.isEmpty())
            return;
        const QFontMetricsF me(fe);
        p.setPen(t.teksRedup);
        p.setFont(fe);
        const qreal atas = garisDasar - me.ascent();
        lukisTeksAngkaTetap(p, QRectF(lu, atas, std::max<qreal>(1, width() - lu), me.height()),
                            Qt::AlignLeft | Qt::AlignVCenter, _ekor);
    }

private:
    static QFont _fontUtama() { return fontPx(26, 700); }
    static QFont _fontEkor() { return fontPx(15, 600); }
    QString _utama;
    QString _ekor;
    WarnaTema _warna = &Tok::teks;
};

KartuBagianTim::KartuBagianTim(const BagianTerbaca &bagian, std::function<void()> onTap, QWidget *parent)
    : Kartu(parent)
    , _onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *v = new QVBoxLayout(this);
    // Reads the margins Kartu has set on the widget and moves them into the layout, together with
    // the inner padding. This must come before the widget's own margins are cleared on the next
    // line; left in place, they would count twice.
    v->setContentsMargins(contentsMargins() + QMargins(18, 16, 18, 18));
    setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);

    auto *kepala = new QHBoxLayout;
    kepala->setContentsMargins(0, 0, 0, 0);
    kepala->setSpacing(12);
    _lencana = new Lencana(this);
    kepala->addWidget(_lencana, 0, Qt::AlignVCenter);
    auto *judul = new QVBoxLayout;
    judul->setContentsMargins(0, 0, 0, 0);
    judul->setSpacing(1);
    _judul = new TeksTema({}, GayaTeksTema::dengan(15, 700, &Tok::teks), this);
    _judul->setObjectName(QStringLiteral("judul"));
    _divisi = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), this);
    _divisi->setObjectName(QStringLiteral("divisi"));
    judul->addWidget(_judul);
    judul->addWidget(_divisi);
    kepala->addLayout(judul, 1);
    kepala->addWidget(new PanahBaris(this), 0, Qt::AlignVCenter);
    v->addLayout(kepala);

    _detail = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), this);
    _detail->setObjectName(QStringLiteral("detail"));
    v->addWidget(_detail);
    _angka = new Angka(this);
    _angka->setObjectName(QStringLiteral("angka"));
    v->addWidget(_angka);
    _status = new TeksTema({}, GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder), this);
    _status->setObjectName(QStringLiteral("status"));
    v->addWidget(_status);
    _bilah = new BilahProgres(this);
    _bilah->setObjectName(QStringLiteral("bilah"));
    v->addWidget(_bilah);
    // The grid gives the cards of a row the height of the tallest one; the stretch takes the
    // surplus at the bottom, so the contents stay at the top.
    v->addStretch(1);
    // Last, because atur writes into every child created above.
    atur(bagian);
}

// Fills the card from a reading without making widgets, so the page can call it again on the same
// card whenever the notes change.
void KartuBagianTim::atur(const BagianTerbaca &b)
{
    _b = b;
    const BagianLaporan &s = b.bagian;
    // Check mark and success figure need both: an info-only section has nothing to follow up, so
    // it keeps its own icon even if beres() holds.
    const bool centang = b.beres() && !b.hanyaInfo();
    _lencana->atur(centang ? QStringLiteral("check") : KartuLaporanTim::namaIkon(s.ikon), warnaKeadaan(b));
    _judul->setTeks(s.judul);
    _divisi->setTeks(s.divisi);
    const QString detail = tampil_tim::detailKartu(b);
    _detail->setTeks(detail);
    // Hidden when empty, so the layout leaves no blank line and no spacing for it. teksDetail()
    // relies on this flag.
    _detail->setVisible(!detail.isEmpty());

    const WarnaTema warnaAngka = centang ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks);
    // Three forms of the figure: an info-only section of 5 items shows "5  unit", a section with 3
    // of 8 items followed up shows "3 / 8", and one without items shows its own text for the empty
    // case.
    if (b.hanyaInfo())
        _angka->atur(QString::number(b.jumlah()) + QStringLiteral("  unit"), {}, warnaAngka);
    else if (b.jumlah() > 0)
        _angka->atur(QString::number(b.sudah.size()), QStringLiteral(" / ") + QString::number(b.jumlah()), warnaAngka);
    else
        _angka->atur(s.kosong, {}, warnaAngka);

    _status->setTeks(tampil_tim::statusKartu(b));
    GayaTeksTema g = _status->gaya();
    // The warning colour is for sections that have items and are not yet done; empty, finished and
    // info-only ones keep the muted text.
    g.warna =
        !b.hanyaInfo() && b.jumlah() > 0 && !b.beres() ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksSekunder);
    _status->setGaya(g);

    _bilah->setWarna(b.beres() ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen));
    _bilah->setNilai(tampil_tim::progresKartu(b));
    // Other texts may wrap to another height; this makes the grid measure its rows again.
    updateGeometry();
}

QString KartuBagianTim::teksDetail() const
{
    // isHidden() tells whether the label itself was hidden, so the answer also holds while the
    // page is not on screen, where isVisible() would be false for every label.
    return _detail->isHidden() ? QString() : _detail->teks();
}

QString KartuBagianTim::teksAngka() const
{
    return _angka->teks();
}

QString KartuBagianTim::teksStatus() const
{
    return _status->teks();
}

void KartuBagianTim::klik()
{
    if (_onTap)
        _onTap();
}

// The width w includes the shadow room, since the layout's margins carry it. GridBagian asks with
// the same kind of width and takes the margins off the result.
int KartuBagianTim::heightForWidth(int w) const
{
    // Without a shown text that wraps, the layout has no height for a width: its size hint holds.
    const int h = layout()->totalHeightForWidth(w);
    return h >= 0 ? h : layout()->totalSizeHint().height();
}

QSize KartuBagianTim::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void KartuBagianTim::enterEvent(QEnterEvent *e)
{
    _hover = true;
    update();
    Kartu::enterEvent(e);
}

void KartuBagianTim::leaveEvent(QEvent *e)
{
    _hover = false;
    // Ends the press as well, so a release that comes after the pointer has left does not count as
    // a click.
    _tekan = false;
    update();
    Kartu::leaveEvent(e);
}

void KartuBagianTim::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        _tekan = true;
        update();
        // Accepting the press keeps it from the parent, so the matching release arrives at this
        // card.
        e->accept();
        return;
    }
    Kartu::mousePressEvent(e);
}

void KartuBagianTim::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !_tekan) {
        Kartu::mouseReleaseEvent(e);
        return;
    }
    // The pressed state is cleared and the repaint asked for before klik(), because the callback
    // may take this card away; nothing may touch the card after that call.
    _tekan = false;
    update();
    // Only a release between the card edges counts. Letting go over the shadow room or outside the
    // card cancels the click.
    if (rectKartu().contains(e->position()))
        klik(); // may close the page
}

void KartuBagianTim::paintEvent(QPaintEvent *e)
{
    Kartu::paintEvent(e);
    // The tint lies over the card's own background but under the labels, since Qt paints child
    // widgets after their parent.
    if (!_hover && !_tekan)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alfa(Tok::aktif().teks, _tekan ? 0.07 : 0.035));
    p.drawRoundedRect(rectKartu(), gaya().radius, gaya().radius);
}

// ---------------------------------------------------------------------------------------------
// DialogBagianTim

namespace {

const QList<KolomTabel> &kolomDialog()
{
    static const QList<KolomTabel> k{
        {QStringLiteral("Item"), 4, false},
        {QStringLiteral("Tindak lanjut"), 4, false},
        {QStringLiteral("Oleh"), 2, false},
    };
    return k;
}

// Builds one table row. The index i goes into both the items and the notes, so the two lists must
// run in parallel; an item without follow-up has an empty optional in its place.
QList<SelTabel> barisItem(const BagianTerbaca &b, int i)
{
    const ItemLaporan &item = b.bagian.item.at(i);
    const std::optional<CatatanTL> &c = b.catatan.at(i);
    SelTabel judul;
    judul.teks = item.judul;
    if (!item.sub.isEmpty()) {
        judul.sub = item.sub;
        judul.tooltip = item.sub;
    }
    SelTabel tindak;
    SelTabel oleh;
    if (c) {
        tindak.teks = c->alasan;
        tindak.sub = QStringLiteral("Sudah ditindaklanjuti");
        if (!c->alasan.isEmpty())
            tindak.tooltip = c->alasan;
        // When the note has no oleh, its user takes that place, so the cell still says who acted.
        oleh.teks = judulNama(c->oleh.isEmpty() ? c->user : c->oleh);
        oleh.sub = jam(c->waktu.toLocalTime());
    } else {
        // A missing note is a warning only where follow-up is expected; for an info-only section
        // it is plain muted text.
        if (b.hanyaInfo()) {
            tindak.teks = QStringLiteral("Belum memakai tindak lanjut");
            tindak.warna = WarnaTema(&Tok::teksRedup);
        } else {
            tindak.teks = QStringLiteral("Belum ditindaklanjuti");
            tindak.warna = WarnaTema(&Tok::peringatan);
        }
        oleh.teks = kStrip;
    }
    // The cells must stand in the order of the columns in kolomDialog().
    return {judul, tindak, oleh};
}

} // namespace

// The base class is built before the members, so it reads the title while bagian is still whole;
// only afterwards is bagian moved into _bagian.
DialogBagianTim::DialogBagianTim(BagianLaporan bagian, QString status, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(bagian.judul, QString(), nullptr, std::move(dialog), parent)
    , _bagian(std::move(bagian))
    , _status(std::move(status))
{
    setObjectName(QStringLiteral("laporanTim.dialog"));
    setLebarMaks(920);
    setTinggiIkutJendela(360, 900, true);
    tombolTutup()->setToolTip(QStringLiteral("Tutup"));
    _isi = new QWidget(bungkusIsi());
    _isi->setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(_isi);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(14);
    _barisSegmen = new QWidget(_isi);
    _barisSegmen->setAttribute(Qt::WA_TranslucentBackground);
    auto *hs = new QHBoxLayout(_barisSegmen);
    hs->setContentsMargins(0, 0, 0, 0);
    // gambarUlang inserts the segments at index 0, ahead of this stretch, which keeps them at the
    // left.
    hs->addStretch(1);
    _lapis->addWidget(_barisSegmen);
    _alasan = new DeretChip({}, _isi);
    _alasan->setObjectName(QStringLiteral("laporanTim.alasan"));
    _lapis->addWidget(_alasan);
    _kosong = new TeksTema({}, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0, Qt::AlignCenter), _isi);
    _kosong->setObjectName(QStringLiteral("laporanTim.tanpaItem"));
    _kosong->setMinimumHeight(80);
    _lapis->addWidget(_kosong);
    _tabel = new TabelLaporan(kolomDialog(), {}, std::nullopt, _isi);
    _tabel->setObjectName(QStringLiteral("laporanTim.tabelItem"));
    _lapis->addWidget(_tabel);
    _lapis->addStretch(1);
    setIsi(_isi);

    QPointer<DialogBagianTim> hidup(this);
    // The subscription lasts as long as _pantau holds the notifier. Notes that change while the
    // dialog is open redraw it through here, with the section copied at opening and the chosen
    // status kept.
    _pantau = TindakLanjutStore::revisi.addNotifier([hidup] {
        if (hidup)
            hidup->gambarUlang();
    });
    // The first drawing needs every widget above, since gambarUlang changes them without checking
    // for null, except for the segments, which it creates itself.
    gambarUlang();
}

DialogBagianTim::~DialogBagianTim() = default;

void DialogBagianTim::pilihStatus(const QString &label)
{
    // Only the first word is kept as the choice. The rest of the label holds a count that may
    // change with the next redraw, and the choice must survive that.
    const QString kata = tampil_tim::kataPertama(label);
    if (kata == _status)
        return;
    _status = kata;
    gambarUlang();
}

QStringList DialogBagianTim::teksAlasan() const
{
    return _teksAlasan;
}

QString DialogBagianTim::teksKosong() const
{
    return _kosong->isHidden() ? QString() : _kosong->teks();
}

void DialogBagianTim::gambarUlang()
{
    ++_jumlahGambar;
    // Read anew on every redraw, as _bagian stays fixed while the notes belonging to it may
    // change. The rows, counts and reasons below all come from this one reading, so they agree
    // with each other.
    _b = tampil_tim::baca(_bagian);
    setSubjudul(tampil_tim::subjudulDialog(_b));

    // The segments carry their counts in their labels: made anew when a count changes.
    auto *hs = static_cast<QHBoxLayout *>(_barisSegmen->layout());
    const bool adaSegmen = tampil_tim::adaSegmenDialog(_b);
    const QStringList label = tampil_tim::labelStatus({_b.jumlah(), int(_b.belum.size()), int(_b.sudah.size())});
    // Starts from the first label, which stays selected when no label begins with the word in
    // _status.
    QString pilih = label.first();
    for (const QString &l : label)
        if (tampil_tim::kataPertama(l) == _status)
            pilih = l;
    // Three cases: no segments wanted, so the old ones go; none yet or other labels, so new ones
    // are made; same labels but another choice, so only the selection moves. In the last case the
    // segments survive the click that is being handled.
    if (!adaSegmen) {
        buang(_segmen);
        // Cleared by hand, as buang deletes later and a plain pointer would go on pointing at the
        // old widget.
        _segmen = nullptr;
    } else if (!_segmen || _segmen->pilihan() != label) {
        buang(_segmen);
        QPointer<DialogBagianTim> hidup(this);
        _segmen = new SegmenPil(label, pilih, [hidup](const QString &l) {
            if (hidup)
                hidup->pilihStatus(l);
        });
        _segmen->setObjectName(QStringLiteral("laporanTim.segmenDialog"));
        hs->insertWidget(0, _segmen);
    } else if (_segmen->nilai() != pilih) {
        _segmen->setNilai(pilih);
    }
    _barisSegmen->setVisible(adaSegmen);

    QStringList alasan;
    for (const auto &[teks, n] : std::as_const(_b.alasan))
        alasan.append(teks + QStringLiteral(" · ") + QString::number(n));
    if (alasan != _teksAlasan) {
        _teksAlasan = alasan;
        // A fresh row: the old pills leave with their holder.
        auto *baru = new DeretChip({}, _isi);
        baru->setObjectName(QStringLiteral("laporanTim.alasan"));
        for (const QString &a : std::as_const(alasan))
            baru->tambah(new Pill(a, WarnaTema(&Tok::aksenTeks)));
        // replaceWidget hands back the layout item of the old row, which the caller must delete.
        // The widget itself is not deleted with it and goes through buang.
        delete _lapis->replaceWidget(_alasan, baru);
        buang(_alasan);
        _alasan = baru;
    }
    _alasan->setVisible(!alasan.isEmpty());

    _bangunBaris();
    tataUlang();
}

void DialogBagianTim::_bangunBaris()
{
    const QList<int> indeks = tampil_tim::itemDialog(_b, _status);
    QList<QList<SelTabel>> baris;
    baris.reserve(indeks.size());
    for (int i : indeks)
        baris.append(barisItem(_b, i));
    // Taken before the move below, after which the contents of baris can no longer be relied on.
    const bool kosong = baris.isEmpty();
    _tabel->setBaris(std::move(baris));
    _tabel->setVisible(!kosong);
    _kosong->setTeks(kosong ? tampil_tim::teksTanpaItem(_b) : QString());
    _kosong->setVisible(kosong);
}

// ---------------------------------------------------------------------------------------------
// Hooks

LaporanTimScreen::Muat &LaporanTimScreen::pemuat()
{
    // The hook is returned by reference, so another function can be put in its place, for every
    // screen at once. Both parameters are values: the coroutine's frame then keeps the KaveraApi
    // alive for LaporanTim::muat, which gets it by reference, even when the page is closed during
    // the load.
    static Muat f = [](std::shared_ptr<KaveraApi> api, QString proyekId) -> QCoro::Task<QList<BagianLaporan>> {
        QCoro::Task<QList<BagianLaporan>> t = LaporanTim::muat(*api, std::move(proyekId));
        QList<BagianLaporan> hasil = co_await std::move(t);
        co_return hasil;
    };
    return f;
}

LaporanTimScreen::BacaProyek &LaporanTimScreen::pembacaProyek()
{
    static BacaProyek f = [](UserSession s) { return InfoAkun::akses(s); };
    return f;
}

LaporanTimScreen::Catatan &LaporanTimScreen::pemuatCatatan()
{
    static Catatan f = [](UserSession s) { return TindakLanjutStore::muat(std::move(s)); };
    return f;
}

LaporanTimScreen::Catatan &LaporanTimScreen::penyegarCatatan()
{
    static Catatan f = [](UserSession s) { return TindakLanjutStore::segarkan(std::move(s)); };
    return f;
}

int &LaporanTimScreen::batasSegarMs()
{
    // The longest wait for the notes before the report is fetched, here ten seconds. Each load
    // reads it afresh, so a change counts from the next load on.
    static int ms = 10'000;
    return ms;
}

LaporanTimScreen::BacaLog &LaporanTimScreen::pembacaLog()
{
    static BacaLog f = [](UserSession s, QDate dari, QDate sampai) {
        return LogAktivitas::ambil(std::move(s), dari, sampai);
    };
    return f;
}

// ---------------------------------------------------------------------------------------------
// LaporanTimScreen

KontenShell *LaporanTimScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::laporan, new LaporanTimScreen(session, std::move(proyekId)));
}

LaporanTimScreen::LaporanTimScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("laporanTimScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The widgets must exist before the first _perbarui, which uses them, and before the callbacks
    // registered below can fire.
    _bangun();
    _perbarui();
    // The notes load by themselves; the report waits only for their refresh.
    pemuatCatatan()(_session);
    QPointer<LaporanTimScreen> hidup(this);
    // The session is captured by value, so this function needs nothing from the page when it is
    // called.
    _h->muatProyek([sesi = _session] { return pembacaProyek()(sesi); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
    // Only the content depends on the notes, so the title, the project field and the busy layer
    // are left alone.
    _pantau = TindakLanjutStore::revisi.addNotifier([hidup] {
        if (hidup)
            hidup->_perbaruiKonten();
    });
}

LaporanTimScreen::~LaporanTimScreen()
{
    // Takes an open section dialog down together with the page. _dialog empties by itself when the
    // dialog has already been deleted.
    if (_dialog && _dialog->dialog())
        _dialog->dialog()->tutup();
}

LapisanMuat *LaporanTimScreen::lapisan() const
{
    return _h->lapisan();
}

Tombol *LaporanTimScreen::tombolMuatUlang() const
{
    return _h->tombolMuatUlang();
}

IkonBulat *LaporanTimScreen::ikonMuatUlang() const
{
    return _h->ikonMuatUlang();
}

PickerField *LaporanTimScreen::fieldProyek() const
{
    return _h->fieldProyek();
}

QString LaporanTimScreen::teksSubjudul() const
{
    return _h->teksSubjudul();
}

QWidget *LaporanTimScreen::konten() const
{
    return _switcher ? _switcher->anak() : nullptr;
}

QList<UbinAngka *> LaporanTimScreen::ubin() const
{
    // Searched in the live content on each call, so the list is valid only until the next redraw
    // builds new content.
    QWidget *k = konten();
    return k ? k->findChildren<UbinAngka *>() : QList<UbinAngka *>();
}

QList<ChipPil *> LaporanTimScreen::chipDivisi() const
{
    QWidget *k = konten();
    // The "Semua" chip has the same object name as the division chips, so it is part of this list.
    return k ? k->findChildren<ChipPil *>(QStringLiteral("laporanTim.divisi")) : QList<ChipPil *>();
}

SegmenPil *LaporanTimScreen::segmenStatus() const
{
    QWidget *k = konten();
    return k ? k->findChild<SegmenPil *>(QStringLiteral("laporanTim.status")) : nullptr;
}

QList<KartuBagianTim *> LaporanTimScreen::kartuBagian() const
{
    QWidget *k = konten();
    if (!k)
        return {};
    auto *grid = k->findChild<QWidget *>(QStringLiteral("laporanTim.rincian"));
    // The static cast rests on the object name: only GridBagian may use "laporanTim.rincian"
    // within the content. The class has no Q_OBJECT, so qobject_cast could not check it.
    return grid ? static_cast<GridBagian *>(grid)->kartu() : QList<KartuBagianTim *>();
}

PesanLaporan *LaporanTimScreen::pesan() const
{
    QWidget *k = konten();
    // The failure panel is the content itself, while the panel for an empty filter result sits
    // inside the content; both are covered.
    if (auto *p = qobject_cast<PesanLaporan *>(k))
        return p;
    return k ? k->findChild<PesanLaporan *>() : nullptr;
}

DialogBagianTim *LaporanTimScreen::dialogBagian() const
{
    return _dialog && _dialog->isVisible() ? _dialog.data() : nullptr;
}

// ---- actions

void LaporanTimScreen::pilihProyek(const QString &id)
{
    _h->pilihId(id);
    _proyekId = id;
    // Makes every load still running outdated: it will see another number when it ends and drop
    // its result. The old report stays in _bagian until the new load ends, so the page is not
    // blank meanwhile.
    ++_generasi;
    _memuat = true;
    _muat(_generasi, id, false);
    _perbarui();
}

void LaporanTimScreen::segarkan()
{
    // With no project chosen there is no report to load, and only the activity block below is
    // reloaded.
    if (_proyekId) {
        ++_generasi;
        _memuat = true;
        _muat(_generasi, *_proyekId, true);
    }
    _aktivitas->muat();
    _perbarui();
}

void LaporanTimScreen::pilihDivisi(std::optional<QString> divisi)
{
    // An empty value stands for all divisions. Filtering works on the sections already loaded, so
    // no request is made.
    _divisi = std::move(divisi);
    _perbaruiKonten();
}

void LaporanTimScreen::pilihTab(const QString &label)
{
    _tab = tampil_tim::kataPertama(label);
    _perbaruiKonten();
}

QCoro::Task<void> LaporanTimScreen::bukaBagian(int indeks)
{
    // The index counts sections in _bagian, not cards on screen. A failed load empties _bagian, so
    // an index from an older card has to be checked.
    if (!_bagian || indeks < 0 || indeks >= _bagian->size())
        co_return;
    QPointer<LaporanTimScreen> hidup(this);
    // Section and status are copied, because a refresh may replace _bagian while the dialog is
    // open. The dialog starts with the page's status filter, but changing it there does not change
    // the page.
    const BagianLaporan bagian = _bagian->at(indeks);
    const QString status = _tab;
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, bagian, status](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogBagianTim(bagian, status, dp, &d);
        // Remembered so that dialogBagian() can find the dialog and the destructor can close it;
        // the page may be gone by the time this function runs.
        if (hidup)
            hidup->_dialog = w;
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    co_await std::move(t);
}

// ---- load

QCoro::Task<void> LaporanTimScreen::_muat(int generasi, QString proyekId, bool paksa)
{
    // A coroutine outlives the call that started it, so hidup is checked after each co_await
    // before a member is touched.
    QPointer<LaporanTimScreen> hidup(this);
    // Its own share of the API object, which stays valid if the page is destroyed during the load.
    const std::shared_ptr<KaveraApi> api = _api;
    // Done before the fetch and only on a forced load; choosing a project passes false.
    if (paksa)
        BerandaData::lupakan(*api, proyekId);
    {
        // The notes come first, so that the cards are drawn with current counts. When the time
        // limit passes, the report goes ahead with the notes at hand, and later notes redraw the
        // page through the revisi notifier.
        QCoro::Task<void> t = tungguPaling(penyegarCatatan()(_session), batasSegarMs());
        co_await std::move(t);
    }
    if (!hidup)
        co_return;
    std::optional<QList<BagianLaporan>> bagian;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<BagianLaporan>> t = pemuat()(api, proyekId);
        // If this throws, bagian stays empty, which is how the code below tells failure from a
        // report with no sections.
        bagian = co_await std::move(t);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    // A newer load replaced this one: its outcome, and its time, are not shown.
    if (!hidup || generasi != _generasi)
        co_return;
    // Reached only by the newest load. If project A starts as number 1 and B as number 2, the end
    // of A returns above, and the page stays busy until B has ended.
    _memuat = false;
    if (bagian) {
        _bagian = std::move(bagian);
        _galat.reset();
        _diperbarui = jam::sekarang();
    } else {
        // A failure also drops the former report, so _bagian and _galat are never both set.
        // _diperbarui keeps the time of the last success.
        _bagian.reset();
        _galat = galat.value_or(QStringLiteral("Gagal memuat laporan."));
    }
    ++_jumlahSelesai;
    _perbarui();
    // Last, so that receivers see the finished state, and nothing here uses the page after a
    // receiver has run.
    emit selesaiMuat();
}

// ---- building

void LaporanTimScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("laporanTim");
    opsi.pesanMuat = QStringLiteral("Memuat laporan tim");
    opsi.tegakSelalu = true;
    // Side margins by window width: 16 below 720, 32 up to 1360, and beyond that whatever keeps
    // the content 1296 wide. At 1500 that is (1500 - 1296) / 2 = 102; at 1361 it is 32, so the
    // change is not a jump.
    opsi.tepi = [](int w) { return w < 720 ? 16 : w > 1360 ? (w - 1296) / 2 : 32; };
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<LaporanTimScreen> hidup(this);
    // Asked for the state whenever the frame needs it; once the page is gone, it gets the default
    // state.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        k.bisaMuatUlang = !hidup->_memuat;
        return k;
    });
    _h->pasangJudul(QStringLiteral("Laporan Tim"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    auto *bar = new BarFilter({proyek}, {1}, {}, {});
    bar->setObjectName(QStringLiteral("laporanTim.filter"));
    tandaiPanduan(bar, QStringLiteral("filter"));
    _h->tambah(bar, 1, QStringLiteral("laporanTim.filter"), 16);

    _switcher = new ArahSwitcher;
    _switcher->setObjectName(QStringLiteral("laporanTim.konten"));
    _h->tambah(_switcher, 2, QStringLiteral("laporanTim.konten"), 8, false);

    // The hook is looked up on each call, not once here, so a replaced reader also serves a block
    // that already exists.
    _aktivitas =
        new BlokAktivitasTim([sesi = _session](QDate dari, QDate sampai) { return pembacaLog()(sesi, dari, sampai); });
    _h->tambah(_aktivitas, 3, QStringLiteral("laporanTim.blokAktivitas"), 0, false);
    _h->lapis()->addStretch(1);
}

// The full redraw, for changes of the load state, the project list or the window width class.
// Filters and notes change only the content and call _perbaruiKonten directly.
void LaporanTimScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    _h->lapisan()->setSibuk(_memuat);
    _perbaruiKonten();
}

void LaporanTimScreen::_perbaruiJudul()
{
    // Today's date of now: a page left open overnight names the new day with its next load.
    _h->setAwalSubjudul(QStringLiteral("Tindak lanjut tugas tim · ") + tanggalPanjang(jam::hariIni()));
    _h->setDimuat(_diperbarui);
    _h->perbaruiJudul();
}

void LaporanTimScreen::_perbaruiKonten()
{
    if (!_switcher)
        return;
    QWidget *isi = nullptr;
    QString kunci;
    QPointer<LaporanTimScreen> hidup(this);
    // Failure goes first, then the missing report, then the data. With neither an error nor a
    // report, no load has ended yet, and the loading panel is shown.
    if (_galat) {
        auto *p =
            new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat laporan"), *_galat, [hidup] {
                if (hidup)
                    hidup->segarkan();
            });
        p->setObjectName(QStringLiteral("laporanTim.gagal"));
        isi = p;
        kunci = QStringLiteral("gagal");
    } else if (!_bagian) {
        isi = _h->panelMemuat();
        kunci = QStringLiteral("memuat");
    } else {
        const QList<BagianTerbaca> bacaan = tampil_tim::bacaLaporan(*_bagian);
        // The filter actually applied may differ from the one chosen, so the matching, the key and
        // the chips all use this value instead of _divisi.
        const std::optional<QString> efektif = tampil_tim::divisiEfektif(bacaan, _divisi);
        QList<int> tampil;
        for (int i = 0; i < bacaan.size(); ++i)
            if ((!efektif || bacaan.at(i).bagian.divisi == *efektif) && tampil_tim::lolosTab(bacaan.at(i), _tab))
                tampil.append(i);
        // The key names everything that decides which widgets exist: division, tab, narrow layout
        // and the section indices. With all divisions, tab "Belum", a wide window and sections 0
        // and 2 it is "|Belum||0|2". Counts are left out, so new notes that keep the same cards
        // keep the key.
        QStringList tanda{efektif.value_or(QString()), _tab, _h->sempit() ? QStringLiteral("s") : QString()};
        for (int i : std::as_const(tampil))
            tanda.append(QString::number(i));
        const QString tandaIsi = tanda.join(u'|');
        // The same cards under the same filters: the tiles, the bar and the cards take the new
        // counts in place (so the cards' bars slide to their new value).
        if (tandaIsi == _tandaIsi && _switcher->kunci() == u"isi" && _switcher->anak() && _tempatTab &&
            _kartuAktif.size() == tampil.size()) {
            // The checks above make sure that the data content is still the one shown and that its
            // cards pair up one to one with tampil.
            _aturIsi(bacaan, tampil);
            return;
        }
        _tandaIsi = tandaIsi;
        isi = _bangunIsi(bacaan, tampil);
        kunci = QStringLiteral("isi");
    }
    // The data content is being replaced, so its key must go too; otherwise a later return to the
    // same filters could try to update widgets that no longer exist.
    if (kunci != u"isi")
        _tandaIsi.clear();
    _switcher->setAnak(isi, kunci, 0);
    _h->tata();
}

QWidget *LaporanTimScreen::_bangunIsi(const QList<BagianTerbaca> &bacaan, const QList<int> &tampil)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("laporanTim.isi"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    struct Def {
        const char16_t *label;
        const char16_t *ikon;
        WarnaTema warna;
        bool sorot;
    };
    const Def def[] = {
        {u"Perlu Tindak Lanjut", u"assignment", &Tok::aksenTeks, false},
        {u"Sudah Ditindaklanjuti", u"check_circle", &Tok::sukses, false},
        {u"Belum", u"pending_actions", &Tok::peringatan, false},
        {u"Selesai", u"insights", &Tok::aksenTeks, true},
    };
    QList<QWidget *> ubin;
    // The list must hold only the tiles of the new content, in the order of def; _aturIsi assigns
    // the values by position.
    _ubinAktif.clear();
    for (const Def &d : def) {
        auto *u = new UbinAngka(QString::fromUtf16(d.label), QString(), QString::fromUtf16(d.ikon), d.warna, d.sorot);
        u->setObjectName(QStringLiteral("laporanTim.ubin"));
        ubin.append(u);
        _ubinAktif.append(u);
    }
    auto *deret = new DeretUbin(ubin, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    tandaiPanduan(deret, QStringLiteral("ringkasan"));
    v->addWidget(HalamanDaftar::rataKartu(deret));

    // An empty holder that stays in place, while _aturIsi exchanges the tab bar inside it.
    _tempatTab = new QWidget;
    _tempatTab->setAttribute(Qt::WA_TranslucentBackground);
    auto *vt = new QVBoxLayout(_tempatTab);
    vt->setContentsMargins(0, 0, 0, 0);
    v->addWidget(HalamanDaftar::rataKartu(_tempatTab));

    _kartuAktif.clear();
    if (tampil.isEmpty()) {
        auto *p = new PesanLaporan(QStringLiteral("task_alt"), tampil_tim::judulTanpaBagian(_tab),
                                   tampil_tim::pesanTanpaBagian(_tab));
        p->setObjectName(QStringLiteral("laporanTim.kosong"));
        v->addWidget(p);
    } else {
        QPointer<LaporanTimScreen> hidup(this);
        QList<KartuBagianTim *> kartu;
        for (qsizetype i = 0; i < tampil.size(); ++i) {
            // The two numbers differ: i is the place in the grid, indeks the section in _bagian.
            // With tampil {2, 5}, the second card is named "laporanTim.bagian.1" and opens section
            // 5.
            const int indeks = tampil.at(i);
            auto *k = new KartuBagianTim(bacaan.at(indeks), [hidup, indeks] {
                if (hidup)
                    hidup->bukaBagian(indeks);
            });
            const QString id = i == 0 ? QStringLiteral("laporanTim.bagian")
                                      : QStringLiteral("laporanTim.bagian.") + QString::number(i);
            k->setObjectName(id);
            tandaiPanduan(k, id);
            kartu.append(k);
            _kartuAktif.append(k);
        }
        v->addWidget(new GridBagian(std::move(kartu), _h->sempit()));
    }
    // Tile values and the tab bar are filled only here, by the same method that later updates them
    // in place, so both ways show the same thing.
    _aturIsi(bacaan, tampil);
    return w;
}

void LaporanTimScreen::_aturIsi(const QList<BagianTerbaca> &bacaan, const QList<int> &tampil)
{
    const auto [f, t] = tampil_tim::hitung(bacaan);
    // In the order of the tiles: with f = 30 and t = 40 they show 40, 30, 10 and then the share
    // done. The counts cover the whole report, whatever filter is set.
    const QStringList nilai{ribuan(t), ribuan(f), ribuan(t - f), QString::number(persenSelesai(f, t)) + u'%'};
    for (int i = 0; i < _ubinAktif.size() && i < nilai.size(); ++i)
        if (_ubinAktif.at(i))
            _ubinAktif.at(i)->setNilai(nilai.at(i));

    // The chips and segments carry counts in their labels: made anew.
    if (QLayout *l = _tempatTab->layout()) {
        while (QLayoutItem *it = l->takeAt(0)) {
            // takeAt passes on the layout item, which is deleted at once, but not its widget. That
            // goes through buang, because choosing the same division again ends here inside the
            // click handler of a chip in this very bar.
            buang(it->widget());
            delete it;
        }
        l->addWidget(_bangunTabBar(bacaan));
    }

    // Card i shows section tampil[i], the pairing made in _bangunIsi; the pointers are checked in
    // case a card has gone.
    for (int i = 0; i < _kartuAktif.size() && i < tampil.size(); ++i)
        if (_kartuAktif.at(i))
            _kartuAktif.at(i)->atur(bacaan.at(tampil.at(i)));
}

QWidget *LaporanTimScreen::_bangunTabBar(const QList<BagianTerbaca> &bacaan)
{
    QPointer<LaporanTimScreen> hidup(this);
    const std::optional<QString> efektif = tampil_tim::divisiEfektif(bacaan, _divisi);
    auto *chip = new DeretChip;
    chip->setObjectName(QStringLiteral("laporanTim.chip"));
    auto *semua = new ChipPil(
        kSemua, !efektif,
        [hidup] {
            if (hidup)
                hidup->pilihDivisi(std::nullopt);
        },
        QString::number(tampil_tim::jumlahItem(bacaan)), QStringLiteral("list"));
    semua->setObjectName(QStringLiteral("laporanTim.divisi"));
    chip->tambah(semua);
    for (const tampil_tim::ChipDivisi &c : tampil_tim::chipDivisi(bacaan)) {
        auto *d = new ChipPil(
            c.divisi, efektif == c.divisi,
            [hidup, divisi = c.divisi] {
                if (hidup)
                    hidup->pilihDivisi(divisi);
            },
            QString::number(c.jumlah), c.beres ? QStringLiteral("check_circle") : KartuLaporanTim::namaIkon(c.ikon));
        d->setObjectName(QStringLiteral("laporanTim.divisi"));
        chip->tambah(d);
    }

    // The status labels count only the sections of the chosen division, while the chips above
    // count over the whole report.
    const QList<BagianTerbaca> tampil = tampil_tim::bagianDivisi(bacaan, efektif);
    const QStringList label = tampil_tim::labelStatus(tampil_tim::hitungStatus(tampil));
    // The first label stays selected when none begins with the word in _tab.
    QString pilih = label.first();
    for (const QString &l : label)
        if (tampil_tim::kataPertama(l) == _tab)
            pilih = l;
    auto *segmen = new SegmenPil(label, pilih, [hidup](const QString &l) {
        if (hidup)
            hidup->pilihTab(l);
    });
    segmen->setObjectName(QStringLiteral("laporanTim.status"));

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("laporanTim.tabBar"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    // Fixed when the bar is built. A change between narrow and wide alters the content key, which
    // leads to new content and a new bar.
    if (_h->sempit()) {
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        v->addWidget(chip);
        v->addWidget(segmen, 0, Qt::AlignLeft);
    } else {
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(16);
        h->addWidget(chip, 1);
        h->addWidget(segmen, 0, Qt::AlignTop | Qt::AlignRight);
    }
    return w;
}

void LaporanTimScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // True calls for a full redraw, which rebuilds the content when the narrow mark in its key has
    // changed. The arrangement below runs on every resize, since the margins follow the width
    // continuously.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
