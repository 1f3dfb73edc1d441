/*
 * Shows who did what in the app over a chosen range: a grid of project cards, or one opened
 * project with its entries grouped by day. The job title is read first, and until it allows the
 * page a gate covers it; after that the project list and the log are read side by side. Every
 * change of a filter, sort or read ends in _perbarui, which filters the loaded entries into _hasil
 * and redraws title, tiles, filter bar and content from it. A new range starts a new read, while
 * user, category, search and project work on the entries already held. Coroutines and callbacks
 * hold the page through a QPointer, since it can be destroyed while they wait. Entry details and
 * the PDF export run as dialogs on top.
 */
#include "screens/laporan/log_aktivitas_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>

#include "ikon.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/galat.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "utils/warna.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/log_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tata_kartu.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace log_layar {

// Builds the day sections in batches, so a long log does not create all its row widgets at once.
// The three functions make a section's heading, the column header and a row; `lama` is an earlier
// list that may lend finished rows.
DaftarHari::DaftarHari(const QList<BagianHari> &bagian, BuatKepala kepala, std::function<QWidget *()> kepalaKolom,
                       BuatBaris baris, QScrollArea *gulir, DaftarHari *lama, QWidget *parent)
    : QWidget(parent)
    , _kepala(std::move(kepala))
    , _kepalaKolom(std::move(kepalaKolom))
    , _baris(std::move(baris))
    , _gulir(gulir)
    , _lama(lama)
{
    setObjectName(QStringLiteral("log.hari"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(0);
    // Flattens the sections into one sequence that batches can cut anywhere; an index of -1 marks
    // a heading. Sections with entries [4, 7] and [9] become heading 0, row 4, row 7 (last),
    // heading 1, row 9 (last), and _jumlahBaris ends at 3.
    for (int b = 0; b < bagian.size(); ++b) {
        _item.append({b, -1, false});
        const QList<int> &ix = bagian.at(b).indeks;
        for (int k = 0; k < ix.size(); ++k)
            _item.append({b, ix.at(k), k == ix.size() - 1});
        _jumlahBaris += int(ix.size());
    }
    // The first batch is built here, so the list has content and a height before any scroll signal
    // arrives.
    tambah();
    // Scrolling and a changed scroll range both lead to another check; the range also changes when
    // a batch makes the page taller. Without a scroll area, further batches come from calls to
    // tambah or bangunSemua.
    if (_gulir) {
        QScrollBar *bar = _gulir->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this] { _periksa(); });
        connect(bar, &QScrollBar::rangeChanged, this, [this] { _periksa(); });
    }
}

// Builds the next kPerBatch items, headings counted as well as rows, and returns false once
// nothing was left to build. _dibangun is the position reached, so repeated calls continue where
// the last one stopped.
bool DaftarHari::tambah()
{
    if (_dibangun >= _item.size())
        return false;
    const int sampai = std::min<int>(int(_item.size()), _dibangun + kPerBatch);
    for (; _dibangun < sampai; ++_dibangun) {
        const Item &it = _item.at(_dibangun);
        if (it.indeks < 0) {
            // The heading stands above the card, directly in the list's own layout.
            _lapis->addWidget(_kepala(it.bagian));
            // The header and rows of a section stand on one card.
            auto *kartu = new Kartu;
            kartu->setObjectName(QStringLiteral("log.kartuBagian"));
            // _kartu is a member because a batch may end in the middle of a section: the next call
            // then goes on filling the same card.
            _kartu = new QVBoxLayout(kartu);
            _kartu->setContentsMargins(0, 0, 0, 0);
            _kartu->setSpacing(0);
            _kartu->addWidget(_kepalaKolom());
            _lapis->addWidget(kartu);
            continue;
        }
        // A row lent by the earlier list saves building it again. It is taken when that list still
        // has it under the same index and with the same last-row flag.
        QWidget *b = _lama ? _lama->ambilBaris(it.indeks, it.terakhir) : nullptr;
        if (b)
            ++_barisDiambil;
        else
            b = _baris(it.indeks, it.terakhir, _barisDibangun);
        // Recorded by index so that this list can lend the row in its turn. The QPointer turns
        // null if the row widget is deleted in the meantime.
        _dibuat.insert(it.indeks, {QPointer<QWidget>(b), it.terakhir});
        // Counts borrowed and new rows alike, so the number handed to the row builder is the row's
        // position in the whole list, starting at 0.
        ++_barisDibangun;
        if (_kartu)
            _kartu->addWidget(b);
    }
    return true;
}

// Hands a finished row over to another list, or returns null when it was not built here, is gone,
// or was built with the other last-row flag. The caller takes the widget into its own layout.
QWidget *DaftarHari::ambilBaris(int indeks, bool terakhir)
{
    const auto it = _dibuat.constFind(indeks);
    if (it == _dibuat.constEnd() || !it->first || it->second != terakhir)
        return nullptr;
    QWidget *b = it->first;
    // Forgetting the row means it can be lent once; a second request for the same index gets null
    // and the asker builds its own.
    _dibuat.erase(it);
    return b;
}

// Builds everything that is left, without waiting for scrolling.
void DaftarHari::bangunSemua()
{
    while (tambah()) {
    }
}

// Builds one more batch when the end of the list comes within a viewport height of the visible
// area. It does nothing while hidden, finished, or with a check already queued.
void DaftarHari::_periksa()
{
    if (!_gulir || !isVisible() || _dibangun >= _item.size() || _menunggu)
        return;
    QWidget *isi = _gulir->widget();
    // mapTo below needs an ancestor, so a list that is not (or no longer) inside the scrolled page
    // stops here.
    if (!isi || !isi->isAncestorOf(this))
        return;
    // Both values are in the coordinates of the scrolled page. With the list's bottom at 1900, a
    // scroll value of 400 and a viewport 800 high, 1900 - 1200 leaves 700, less than 800, so a
    // batch is built.
    const int bawah = mapTo(isi, QPoint(0, height())).y();
    const int lihat = _gulir->verticalScrollBar()->value() + _gulir->viewport()->height();
    if (bawah - lihat < _gulir->viewport()->height()) {
        // One batch per turn of the event loop, the page's layout settling in between.
        _menunggu = true;
        tambah();
        // _menunggu holds back the checks that the batch's own range changes trigger. The timer is
        // bound to this list and is dropped with it.
        QTimer::singleShot(0, this, [this] {
            _menunggu = false;
            _periksa();
        });
    }
}

} // namespace log_layar

namespace {

using log_layar::DaftarHari;

// The wide table's columns. barisLog fills its cells in this same order, so a column added or
// moved here needs the same change there.
const QList<KolomDaftar> &kolomLebar()
{
    static const QList<KolomDaftar> k{
        {QStringLiteral("Jam"), 2, 64, false},
        {QStringLiteral("Pengguna"), 3, std::nullopt, false},
        {QStringLiteral("Aktivitas"), 7, std::nullopt, false},
        {QStringLiteral("Versi"), 2, 64, true},
    };
    return k;
}

// The narrow table has a single column: barisLog stacks the whole entry into one cell.
const QList<KolomDaftar> &kolomSempit()
{
    static const QList<KolomDaftar> k{{QStringLiteral("Aktivitas"), 1, std::nullopt, false}};
    return k;
}

// Trims before taking the letter: "  budi" gives "B", and a blank name gives "?".
QString hurufAwal(const QString &nama)
{
    const QString t = nama.trimmed();
    return t.isEmpty() ? QStringLiteral("?") : t.left(1).toUpper();
}

// Returns the widget it was given, so that creating and marking it fit in one expression.
QWidget *transparan(QWidget *w)
{
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

TeksTema *teks(const QString &s, qreal ukuran, int bobot, WarnaTema warna, int baris = 1)
{
    return new TeksTema(s, GayaTeksTema::dengan(ukuran, bobot, warna, baris));
}

// A round initials badge with the display name as a plain tooltip.
QWidget *inisial(const QString &nama, int radius, bool tooltip)
{
    // The badge is given twice the radius: 15 becomes 30.
    auto *a = new Avatar(hurufAwal(nama), 2 * radius);
    a->setObjectName(QStringLiteral("log.inisial"));
    if (tooltip)
        setTooltipPolos(a, nama);
    return a;
}

// The second line of a row's user cell: the job title and the user name.
QString barisJabatan(const EntriLog &e)
{
    // Empty parts are left out, so the separator appears when both title and user name are there;
    // with one of them the line is just that one.
    QStringList b;
    if (!e.jabatan.isEmpty())
        b.append(labelJabatan(e.jabatan));
    if (!e.user.isEmpty())
        b.append(e.user);
    return b.join(QStringLiteral(" · "));
}

// The icon of an action in its category's colour and its label on a pill of that colour.
QWidget *aksiPill(const EntriSiap &s)
{
    auto *w = transparan(new QWidget);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    const WarnaTema warna = warnaTemaKategori(s.info.kategori);
    h->addWidget(new IkonLabel(s.info.ikon, 16, warna), 0, Qt::AlignVCenter);
    auto *p = new Pill(s.info.label, warna);
    p->setObjectName(QStringLiteral("log.aksi"));
    h->addWidget(p, 0, Qt::AlignVCenter);
    // The stretch takes up the spare width, which keeps the icon and pill together at the left.
    h->addStretch(1);
    return w;
}

// One row of the day sections.
QWidget *barisLog(const EntriSiap &s, bool sempit, bool terakhir, std::function<void()> buka)
{
    const EntriLog &e = s.entri;
    // An entry without a time keeps its place in the row and shows a dash.
    const QString jamTeks = e.waktu ? jam(*e.waktu) : QStringLiteral("–");
    // The wide form: one cell per column of kolomLebar. It returns from inside the branch, so the
    // narrow form below is reached when `sempit` is set.
    if (!sempit) {
        auto *selJam = teks(jamTeks, 13, 600, &Tok::teksSekunder);
        selJam->setObjectName(QStringLiteral("log.jam"));

        auto *selOrang = transparan(new QWidget);
        selOrang->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *ho = new QHBoxLayout(selOrang);
        ho->setContentsMargins(0, 0, 0, 0);
        ho->setSpacing(10);
        ho->addWidget(inisial(s.nama, 15, false), 0, Qt::AlignVCenter);
        auto *nama = teksDua(s.nama, barisJabatan(e));
        nama->setObjectName(QStringLiteral("log.nama"));
        ho->addWidget(nama, 1);

        auto *selAksi = transparan(new QWidget);
        selAksi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *va = new QVBoxLayout(selAksi);
        va->setContentsMargins(0, 0, 0, 0);
        va->setSpacing(4);
        va->addWidget(aksiPill(s));
        // Without a detail no text widget is added, so the cell holds just the pill and no empty
        // line with its spacing.
        if (!e.detail.isEmpty()) {
            auto *d = teks(e.detail, 13, 400, &Tok::teks);
            d->setObjectName(QStringLiteral("log.detail"));
            va->addWidget(d);
        }

        // The version cell is created even for an entry without a version, because the row must
        // have four cells for its four columns.
        auto *selVersi = teks(e.versi.isEmpty() ? QString() : QStringLiteral("v") + e.versi, 11, 400, &Tok::teksRedup);
        GayaTeksTema gv = selVersi->gaya();
        gv.align = Qt::AlignRight | Qt::AlignVCenter;
        selVersi->setGaya(gv);
        selVersi->setObjectName(QStringLiteral("log.versi"));
        // The cells go in the order of kolomLebar. `buka` is moved into the row, which is its last
        // use in this branch.
        auto *b =
            new BarisDaftar(kolomLebar(), {selJam, selOrang, selAksi, selVersi}, terakhir, false, std::move(buka));
        b->setObjectName(QStringLiteral("log.baris"));
        return b;
    }

    auto *sel = transparan(new QWidget);
    sel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *v = new QVBoxLayout(sel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    // The narrow form puts person and time side by side on a first line, with the action and the
    // detail below at full width.
    auto *atas = new QHBoxLayout;
    atas->setSpacing(10);
    atas->addWidget(inisial(s.nama, 14, false), 0, Qt::AlignVCenter);
    auto *nama = teksDua(s.nama, barisJabatan(e));
    nama->setObjectName(QStringLiteral("log.nama"));
    atas->addWidget(nama, 1);
    // Time and version share one two-line text here; without a version the second line is left out
    // altogether.
    auto *kanan =
        new TeksDua(jamTeks, e.versi.isEmpty() ? std::nullopt : std::optional(QStringLiteral("v") + e.versi), true);
    kanan->setObjectName(QStringLiteral("log.jam"));
    atas->addWidget(kanan, 0, Qt::AlignVCenter);
    v->addLayout(atas);
    v->addWidget(aksiPill(s));
    if (!e.detail.isEmpty()) {
        // Asks for up to 4 lines, where the wide row uses the default of 1.
        auto *d = teks(e.detail, 13, 400, &Tok::teks, 4);
        d->setObjectName(QStringLiteral("log.detail"));
        v->addWidget(d);
    }
    auto *b = new BarisDaftar(kolomSempit(), {sel}, terakhir, false, std::move(buka));
    b->setObjectName(QStringLiteral("log.baris"));
    return b;
}

// Overlapping initials circles, each shifted 8 px left over the one before, each with its name as
// a plain tooltip.
class DeretInisial : public QWidget {
public:
    explicit DeretInisial(QStringList nama, QWidget *parent = nullptr)
        : QWidget(parent)
        , _nama(std::move(nama))
    {
        setObjectName(QStringLiteral("log.kartuProyek.orang"));
        setAttribute(Qt::WA_TranslucentBackground);
        // The names are also kept as a property, readable without knowing this local class.
        setProperty("nama", _nama);
    }
    const QStringList &nama() const { return _nama; }
    // The name under a point ("" for none): the circle drawn on top wins.
    QString namaDi(QPoint p) const
    {
        // Goes from the last circle to the first because later ones are painted over earlier ones.
        // At x = 22 both circle 0 (0 to 27) and circle 1 (20 to 47) match, and circle 1 is the one
        // seen there.
        for (qsizetype i = _nama.size() - 1; i >= 0; --i)
            if (_kotak(int(i)).contains(p))
                return _nama.at(i);
        return {};
    }
    // One full circle plus 20 px for each further one: five names need 28 + 4 × 20 = 108 px. No
    // names means no width.
    QSize sizeHint() const override { return {_nama.isEmpty() ? 0 : kD + int(_nama.size() - 1) * (kD - 8), kD}; }

protected:
    bool event(QEvent *e) override
    {
        // The tooltip is handled here since one widget carries many names; between circles or
        // beside them an open tooltip is hidden. Returning true keeps the default tooltip handling
        // out.
        if (e->type() == QEvent::ToolTip) {
            auto *h = static_cast<QHelpEvent *>(e);
            const QString n = namaDi(h->pos());
            if (n.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(h->globalPos(), teksTooltipPolos(n), this);
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < _nama.size(); ++i) {
            // Inset by 1 px so that the 2 px outline stays within the 28 px square. The outline
            // has the card's surface colour, which separates overlapping circles.
            const QRectF r = QRectF(_kotak(i)).adjusted(1, 1, -1, -1);
            p.setPen(QPen(t.permukaan, 2));
            // The soft accent is blended onto the surface colour, so that a circle covers the one
            // beneath it.
            p.setBrush(diAtas(t.aksenLembut, 1, t.permukaan));
            p.drawEllipse(r);
            p.setPen(t.aksenTeks);
            p.setFont(Tema::aktif().fontPx(11.5, 700));
            p.drawText(r, Qt::AlignCenter, hurufAwal(_nama.at(i)));
        }
    }

private:
    static constexpr int kD = 28;
    // Circle i starts at i × 20: 28 px wide less the 8 px overlap. Painting, hit test and size
    // hint share this geometry.
    QRect _kotak(int i) const { return {i * (kD - 8), 0, kD, kD}; }
    QStringList _nama;
};

// A project card of the grid: the group's name, its three counts, its people and its latest
// entry; a click opens the project.
class KartuProyek : public Kartu {
public:
    // `umum` marks the group of entries without a project. The numbers in g.indeks are positions
    // in `entri`; both are read here during construction and not kept.
    KartuProyek(const QString &nama, bool umum, const GrupProyek &g, const QList<EntriSiap> &entri,
                std::function<void()> buka, QWidget *parent = nullptr)
        : Kartu(parent)
        , _buka(std::move(buka))
    {
        setObjectName(QStringLiteral("log.kartuProyek"));
        setProperty("kunci", g.kunci);
        setCursor(Qt::PointingHandCursor);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(18, 16, 18, 14);
        v->setSpacing(14);

        auto *kepala = new QHBoxLayout;
        kepala->setSpacing(12);
        auto *kotak = new KotakIkon(umum ? QStringLiteral("public") : QStringLiteral("apartment"));
        kepala->addWidget(kotak, 0, Qt::AlignTop);
        auto *judul = new QVBoxLayout;
        judul->setSpacing(2);
        auto *n = teks(nama, 15.5, 700, &Tok::teks);
        n->setObjectName(QStringLiteral("log.kartuProyek.nama"));
        judul->addWidget(n);
        if (umum)
            judul->addWidget(
                teks(QStringLiteral("Masuk/keluar, alarm & aktivitas tanpa proyek"), 12, 400, &Tok::teksRedup));
        kepala->addLayout(judul, 1);
        kepala->addWidget(new IkonLabel(QStringLiteral("chevron_right"), 20, &Tok::teksRedup), 0, Qt::AlignVCenter);
        v->addLayout(kepala);

        auto *angka = new QHBoxLayout;
        angka->setSpacing(18);
        const auto tambahAngka = [angka](qint64 jumlah, const QString &cap, WarnaTema w, const QString &namaObjek) {
            auto *kol = new QVBoxLayout;
            kol->setSpacing(0);
            auto *a = teks(ribuan(jumlah), 20, 700, w);
            a->setObjectName(namaObjek);
            kol->addWidget(a);
            kol->addWidget(teks(cap, 12, 400, &Tok::teksSekunder));
            angka->addLayout(kol);
        };
        tambahAngka(g.indeks.size(), QStringLiteral("aktivitas"), &Tok::teks, QStringLiteral("log.kartuProyek.jumlah"));
        tambahAngka(g.input, QStringLiteral("input data"), &Tok::aksenTeks, QStringLiteral("log.kartuProyek.input"));
        tambahAngka(g.tindakLanjut, QStringLiteral("tindak lanjut"), &Tok::sukses,
                    QStringLiteral("log.kartuProyek.tl"));
        angka->addStretch(1);
        v->addLayout(angka);

        auto *orang = new QHBoxLayout;
        orang->setSpacing(10);
        orang->addWidget(new DeretInisial(g.orang), 0, Qt::AlignVCenter);
        // The number is g.jumlahOrang and not the length of g.orang, the list the circles are
        // drawn from.
        auto *jp = teks(QString::number(g.jumlahOrang) + QStringLiteral(" pengguna"), 12.5, 500, &Tok::teksSekunder);
        jp->setObjectName(QStringLiteral("log.kartuProyek.pengguna"));
        orang->addWidget(jp, 0, Qt::AlignVCenter);
        orang->addStretch(1);
        v->addLayout(orang);

        v->addWidget(new GarisTipis);
        QStringList akhir;
        // The first index is taken as the latest entry, so a group's indices must start with the
        // newest. Time and name are skipped when missing, and a group without entries leaves the
        // line blank.
        if (!g.indeks.isEmpty()) {
            const EntriSiap &p = entri.at(g.indeks.first());
            if (p.entri.waktu)
                akhir.append(QStringLiteral("Terakhir ") + jam(*p.entri.waktu));
            akhir.append(p.info.label);
            if (!p.nama.isEmpty())
                akhir.append(p.nama);
        }
        auto *t = teks(akhir.join(QStringLiteral(" · ")), 12, 400, &Tok::teksRedup);
        t->setObjectName(QStringLiteral("log.kartuProyek.terakhir"));
        v->addWidget(t);
    }

    // Opens the project as a click does, without needing a mouse event; an empty function does
    // nothing.
    void klik()
    {
        if (_buka)
            _buka();
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Remembers whether the press was a left one and accepts it, so that it does not travel on
        // to the parent.
        _tekan = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Counts as a click when the left button went down and came up on this card; dragging off
        // the card before letting go cancels it.
        const bool klikDi = _tekan && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        _tekan = false;
        if (klikDi) {
            // The page replaces this card while it opens the project.
            QTimer::singleShot(0, this, [this] { klik(); });
        }
    }
    void enterEvent(QEnterEvent *e) override
    {
        Kartu::enterEvent(e);
        _hover = true;
        update();
    }
    void leaveEvent(QEvent *e) override
    {
        Kartu::leaveEvent(e);
        _hover = false;
        update();
    }
    void paintEvent(QPaintEvent *e) override
    {
        // The card itself is painted first and the hover tint over it. Child widgets are painted
        // after their parent, so texts and icons stay above the tint.
        Kartu::paintEvent(e);
        if (!_hover)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(Tok::aktif().teks, 0.035));
        p.drawRoundedRect(rectKartu(), gaya().radius, gaya().radius);
    }

private:
    // The icon in a small box tinted with the accent.
    class KotakIkon : public QWidget {
    public:
        explicit KotakIkon(const QString &ikon)
            : _ikon(ikon)
        {
            setFixedSize(38, 38);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            // Colours are fetched at each paint, so a repaint after a theme change uses the new
            // ones.
            const Tok &t = Tok::aktif();
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(t.aksenLembut);
            p.drawRoundedRect(QRectF(rect()), 11, 11);
            lukisIkon(p, QRectF(rect()), _ikon, t.aksenTeks, 20);
        }

    private:
        QString _ikon;
    };

    std::function<void()> _buka;
    bool _tekan = false;
    bool _hover = false;
};

// The cards in 3 columns above 1100 px, 2 above 680, else 1, 14 px apart both ways between the
// card edges; the cards of a row as high as its highest, a short last row keeping the others' widths.
class GridProyek : public QWidget {
public:
    // Starts with one column, as the width is not known yet; resizeEvent lays the cards out anew
    // once it calls for more.
    explicit GridProyek(QList<QWidget *> kartu, QWidget *parent = nullptr)
        : QWidget(parent)
        , _kartu(std::move(kartu))
    {
        setObjectName(QStringLiteral("log.grid"));
        setAttribute(Qt::WA_TranslucentBackground);
        _tata(1);
    }
    // The limits belong to the smaller count: 1100 gives 2 columns and 1101 gives 3, 680 gives 1
    // and 681 gives 2.
    static int kolomUntuk(int w) { return w > 1100 ? 3 : w > 680 ? 2 : 1; }
    int kolom() const { return _kolom; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const int k = kolomUntuk(e->size().width());
        // The layout is rebuilt when the column count changes, not on every pixel of a resize.
        if (k != _kolom)
            _tata(k);
    }

private:
    // Lays the same cards out in `kolom` columns. `kolom` must be at least 1, since the loop
    // advances by it.
    void _tata(int kolom)
    {
        // A widget holds one layout at a time, so the old one goes before the new one is made.
        // Deleting it leaves the cards alive; the fillers of the previous arrangement are deleted
        // separately.
        delete layout();
        qDeleteAll(_isian);
        _isian.clear();
        auto *t = new TataKartu(this, 14);
        t->setSempit(false);
        t->setTinggiSama(true);
        for (int i = 0; i < _kartu.size(); i += kolom) {
            QList<QWidget *> baris = _kartu.mid(i, kolom);
            // Empty fillers complete a short last row, so its cards do not stretch. Seven cards in
            // 3 columns give rows of 3, 3 and 1, the last with two fillers.
            while (baris.size() < kolom) {
                auto *kosong = new QWidget(this);
                kosong->setAttribute(Qt::WA_TranslucentBackground);
                _isian.append(kosong);
                baris.append(kosong);
            }
            t->tambahBaris(baris);
        }
        _kolom = kolom;
    }

    QList<QWidget *> _kartu;
    QList<QWidget *> _isian;
    int _kolom = 0;
};

// A centred column with the padlock, spinner or panel of the gate.
class Gerbang : public QWidget {
public:
    explicit Gerbang(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("log.gerbang"));
        setAttribute(Qt::WA_TranslucentBackground);
        _lapis = new QVBoxLayout(this);
        _lapis->setContentsMargins(32, 28, 32, 28);
        _putar = new IndikatorPutar(44, 3, this);
        _putar->setObjectName(QStringLiteral("log.memuatJabatan"));
        // The spinner sits between two stretches, at layout position 1, which is where khususIt
        // puts its panel.
        _lapis->addStretch(1);
        _lapis->addWidget(_putar, 0, Qt::AlignCenter);
        _lapis->addStretch(1);
    }
    // Replaces the spinner with the refusal panel. Deleting the spinner also takes it out of the
    // layout, which leaves the two stretches, so inserting at 1 lands between them.
    void khususIt()
    {
        delete _putar;
        _putar = nullptr;
        auto *p = new PesanLaporan(QStringLiteral("lock"), QStringLiteral("Khusus IT"),
                                   QStringLiteral("Log aktivitas hanya bisa dibuka karyawan berjabatan IT."));
        p->setObjectName(QStringLiteral("log.khususIt"));
        _lapis->insertWidget(1, p);
    }

private:
    QVBoxLayout *_lapis;
    IndikatorPutar *_putar;
};

// The export question: the count, the range and the scope, a warning when the detail would be
// cut, and three buttons. Gives 0 for the summary, 1 for the full report, nothing for "Batal".
QCoro::Task<std::optional<bool>> tanyaEkspor(QWidget *konteks, QString teksTanya, bool potong)
{
    // The builder captures its values by copy, as it is handed over to tampilDialog and does not
    // depend on this function's arguments.
    std::function<QWidget *(DialogMotion &)> bangun = [teksTanya, potong](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *k = new KerangkaDialog(QStringLiteral("Ekspor laporan PDF"), QString(), nullptr, dp, &d);
        k->setObjectName(QStringLiteral("log.dialogEkspor"));
        k->setLebarMaks(520);
        auto *isi = transparan(new QWidget);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        auto *t = teks(teksTanya, 14, 400, &Tok::teks, 0);
        t->setObjectName(QStringLiteral("log.dialogEkspor.teks"));
        v->addWidget(t);
        // The warning concerns the day-by-day detail alone; the summary counts every entry in
        // either form.
        if (potong) {
            auto *w =
                teks(QStringLiteral("Rincian harian \"Lengkap + rincian\" hanya memuat ") + ribuan(kBatasRincianLog) +
                         QStringLiteral(" aktivitas pertama; ringkasan tetap menghitung semuanya."),
                     13, 500, &Tok::peringatan, 0);
            w->setObjectName(QStringLiteral("log.dialogEkspor.batas"));
            v->addWidget(w);
        }
        k->setIsi(isi);
        // Each button carries its result: none for "Batal", false for the summary and true for the
        // full report. The check after the dialog relies on these values.
        k->setKaki(buatKakiDialog(
            dp,
            {{QStringLiteral("Batal"), std::nullopt, GayaTombol::teksSaja(), {}, QStringLiteral("log.ekspor.batal")},
             {QStringLiteral("Ringkasan saja"),
              QVariant(false),
              GayaTombol::garis(),
              {},
              QStringLiteral("log.ekspor.ringkas")},
             {QStringLiteral("Lengkap + rincian"),
              QVariant(true),
              GayaTombol::bawaan(),
              {},
              QStringLiteral("log.ekspor.lengkap")}},
            8));
        return k;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(t);
    // No value means there is nothing to export. This must stay apart from a false value, which
    // stands for the summary.
    if (!hasil)
        co_return std::nullopt;
    co_return hasil->toBool();
}

} // namespace

// ---------------------------------------------------------------------------------------------

LogAktivitasScreen::BacaJabatan &LogAktivitasScreen::bacaJabatan()
{
    // Returned by reference so that the function can be replaced. A replacement has to be in place
    // before a page is created, because the constructor already starts this read.
    static BacaJabatan f = [](UserSession s) { return InfoAkun::jabatan(std::move(s)); };
    return f;
}

LogAktivitasScreen::BacaProyek &LogAktivitasScreen::bacaProyek()
{
    // Called once per page, after the job title has allowed it.
    static BacaProyek f = [](UserSession s) { return InfoAkun::akses(std::move(s)); };
    return f;
}

LogAktivitasScreen::BacaLog &LogAktivitasScreen::bacaLog()
{
    // Looked up anew for every read, so a replaced function takes effect with the next refresh.
    // Both dates come from hariRentang in segarkan.
    static BacaLog f = [](UserSession s, QDate dari, QDate sampai) {
        return LogAktivitas::ambil(std::move(s), dari, sampai);
    };
    return f;
}

LogAktivitasScreen::BuatPdf &LogAktivitasScreen::buatPdf()
{
    // Turns the prepared report into PDF bytes; an exception it throws is shown by eksporPdf as a
    // message.
    static BuatPdf f = [](LaporanLog l) { return buatLaporanLogPdf(std::move(l)); };
    return f;
}

LogAktivitasScreen::Pratinjau &LogAktivitasScreen::pratinjau()
{
    // Shows the finished PDF under the given title, with the file name that eksporPdf has worked
    // out.
    static Pratinjau f = [](QWidget *w, QByteArray pdf, QString judul, QString nama) {
        return pratinjau_pdf::pratinjauPdf(w, std::move(pdf), std::move(judul), std::move(nama));
    };
    return f;
}

std::function<QDate()> &LogAktivitasScreen::hariIni()
{
    // The page's notion of today: it decides the dates read, the period text and the date in the
    // file name. The update time and the report's timestamp come from the system clock instead.
    static std::function<QDate()> f = [] { return QDate::currentDate(); };
    return f;
}

KontenShell *LogAktivitasScreen::halaman(const UserSession &session)
{
    return new KontenShell(Hal::log, new LogAktivitasScreen(session));
}

LogAktivitasScreen::LogAktivitasScreen(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
{
    setObjectName(QStringLiteral("logAktivitasScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The gate must exist before _mulai is called. A QCoro task starts running at once, and if the
    // read finishes without waiting, _mulai already replaces the gate within this constructor.
    _gerbang = new Gerbang(this);
    _mulai();
}

LogAktivitasScreen::~LogAktivitasScreen() = default;

bool LogAktivitasScreen::bolehBuka() const
{
    // False until the title has been read, which also keeps segarkan from reading the log too
    // early.
    return _jabatan && peran::bolehAturPeran(*_jabatan);
}

QList<EntriLog> LogAktivitasScreen::tampil() const
{
    // Gives the entries in view as of the last _perbarui, by turning the stored positions back
    // into entries.
    return _log.ambil(_hasil.tampilLog);
}

QString LogAktivitasScreen::periode() const
{
    return teksPeriodeLog(_rentang, hariIni()());
}

QList<PilihanPengguna> LogAktivitasScreen::pilihanPengguna() const
{
    // Passes the chosen user and the remembered name along, unlike the lookup in pilihPengguna,
    // which asks for the plain list.
    return _log.pilihanPengguna(_pengguna, _namaPengguna);
}

QString LogAktivitasScreen::teksSubjudul() const
{
    // Empty while the gate is still up, as the page frame does not exist yet.
    return _h ? _h->teksSubjudul() : QString();
}

// ---- start and reads

QCoro::Task<void> LogAktivitasScreen::_mulai()
{
    // The page may be destroyed during a wait; the QPointer then reads null and no member is
    // touched afterwards.
    QPointer<LogAktivitasScreen> hidup(this);
    QString jabatan;
    try {
        QCoro::Task<QString> t = bacaJabatan()(_session);
        jabatan = co_await std::move(t);
    } catch (...) {
        // A failed read counts as no title.
        jabatan.clear();
    }
    if (!hidup)
        co_return;
    // Set before the question is asked, because bolehBuka decides by this very field.
    _jabatan = jabatan;
    if (!bolehBuka()) {
        static_cast<Gerbang *>(_gerbang)->khususIt();
        co_return;
    }
    // The pointer is cleared together with the widget: resizeEvent tests it to know whether a gate
    // still needs sizing.
    delete _gerbang;
    _gerbang = nullptr;
    // The frame comes first, since segarkan refuses to work without it. The two reads then run
    // independently and may finish in either order.
    _bangun();
    _muatProyek();
    segarkan();
}

QCoro::Task<void> LogAktivitasScreen::_muatProyek()
{
    QPointer<LogAktivitasScreen> hidup(this);
    QList<Proyek> daftar;
    try {
        QCoro::Task<QList<Proyek>> t = bacaProyek()(_session);
        daftar = co_await std::move(t);
    } catch (...) {
        co_return; // the list stays empty, without a message
    }
    if (!hidup)
        co_return;
    // Kept in the page for reads still to come, and given to the log for the entries it already
    // holds. That way it does not matter whether the log or the project list arrives first.
    _daftarProyek = daftar;
    _log.setProyek(_daftarProyek);
    _perbarui();
}

// Performs one read of the log and shows its outcome. `generasi` is the number segarkan gave this
// read, compared with the newest one after the wait.
QCoro::Task<void> LogAktivitasScreen::_jalankan(int generasi, QDate dari, QDate sampai)
{
    QPointer<LogAktivitasScreen> hidup(this);
    // After the try block either `entri` or `galat` is set; an empty list of entries is still a
    // success.
    std::optional<QList<EntriLog>> entri;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<EntriLog>> t = bacaLog()(_session, dari, sampai);
        entri = co_await std::move(t);
    } catch (const ApiException &e) {
        // An API error brings its own message. Other standard exceptions give their what() text,
        // and anything else a fixed sentence.
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    } catch (...) {
        galat = QStringLiteral("Gagal memuat log.");
    }
    // Only the newest read is followed: an older one that completes later changes nothing, not
    // even the update time.
    if (!hidup || generasi != _generasi)
        co_return;
    // Reached by the newest read alone. If read 1 is still running when a new range starts read 2,
    // read 1 returns above on 1 ≠ 2 and the page stays busy until read 2 is done.
    _memuat = false;
    ++_jumlahBaca;
    if (entri) {
        _log.muat(*entri, _daftarProyek);
        _adaMuatan = true;
        _galat.reset();
        _dimuat = QDateTime::currentDateTime();
    } else {
        // A failed read drops the previous entries, so those of another range are not left
        // standing under the newly chosen one.
        _log.kosongkan();
        _adaMuatan = false;
        _galat = galat;
        _dimuat.reset();
    }
    // The time is handed over before the redraw, which also refreshes the title area.
    _h->setDimuat(_dimuat);
    _perbarui();
    // Sent last, so a listener finds the new state already drawn.
    emit selesaiMuat();
}

// Starts a read for the chosen range. A read still running is not stopped but outdated by the
// higher number, so this may be called at any time.
void LogAktivitasScreen::segarkan()
{
    if (!bolehBuka() || !_h)
        return;
    ++_generasi;
    // The busy state is set and drawn before the read starts. A read that finishes without waiting
    // clears it inside the call below, so setting it afterwards would leave the page busy.
    _memuat = true;
    const HariRentang r = hariRentang(_rentang, hariIni()());
    _perbarui();
    _jalankan(_generasi, r.dari, r.sampai);
}

// The one filter that needs new data. Choosing the current range again does nothing; a reload of
// the same range goes through segarkan.
void LogAktivitasScreen::pilihRentang(RentangLog r)
{
    if (r == _rentang)
        return;
    _rentang = r;
    segarkan();
}

// Filters the entries already held, so no read is needed.
void LogAktivitasScreen::pilihKategori(KategoriLog k)
{
    if (k == _kategori)
        return;
    _kategori = k;
    _perbarui();
}

// An empty user name stands for all users.
void LogAktivitasScreen::pilihPengguna(const QString &user)
{
    if (user == _pengguna)
        return;
    _pengguna = user;
    // The display name is remembered so that the filter label still has it when a later read
    // brings no entry of this user. If it is not found now, the label falls back to the user name.
    _namaPengguna.clear();
    for (const PilihanPengguna &p : _log.pilihanPengguna())
        if (p.user == user)
            _namaPengguna = p.nama;
    _perbarui();
}

void LogAktivitasScreen::setCari(const QString &teks)
{
    // Compared after trimming, so a space typed behind "blok" causes no redraw.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _perbarui();
}

// An empty key is valid: it is the group of entries without a project. That is why "no project
// open" is an unset optional and not an empty string.
void LogAktivitasScreen::bukaProyek(const QString &kunci)
{
    _proyek = kunci;
    // Every opening starts from the default sort, whatever was chosen in the project before.
    _urut = UrutTabel();
    _perbarui();
}

void LogAktivitasScreen::tutupProyek()
{
    if (!_proyek)
        return;
    _proyek.reset();
    _perbarui();
}

void LogAktivitasScreen::klikKolom(int i)
{
    // The current sort works out the next one from the clicked column; the redraw then sorts the
    // held entries by it.
    _urut = _urut.klik(i);
    _perbarui();
}

void LogAktivitasScreen::_reset()
{
    // Resets category and range. The user, the search text and an open project stay as they are.
    _kategori = KategoriLog::semua;
    if (_rentang != RentangLog::hariIni) {
        _rentang = RentangLog::hariIni;
        // A changed range needs a read, and segarkan redraws by itself, hence the return before
        // the plain redraw.
        segarkan();
        return;
    }
    _perbarui();
}

// ---- filters

QList<FilterAktif> LogAktivitasScreen::_aktif()
{
    // Collects the filters named in the bar. The search text and the open project are not among
    // them.
    QPointer<LogAktivitasScreen> hidup(this);
    QList<FilterAktif> aktif;
    FilterAktif r{QStringLiteral("Rentang: ") + labelRentang(_rentang), {}};
    // The range is listed even at its default, but can be removed just when it differs from today;
    // removing it means going back to today.
    if (_rentang != RentangLog::hariIni)
        r.onHapus = [hidup] {
            if (hidup)
                hidup->pilihRentang(RentangLog::hariIni);
        };
    aktif.append(r);
    if (!_pengguna.isEmpty()) {
        // Shows the user name when no display name was remembered.
        const QString nama = _namaPengguna.isEmpty() ? _pengguna : _namaPengguna;
        aktif.append({QStringLiteral("Pengguna: ") + nama, [hidup] {
                          if (hidup)
                              hidup->pilihPengguna(QString());
                      }});
    }
    if (_kategori != KategoriLog::semua)
        aktif.append({labelKategori(_kategori), [hidup] {
                          if (hidup)
                              hidup->pilihKategori(KategoriLog::semua);
                      }});
    return aktif;
}

QList<BagianFilter> LogAktivitasScreen::_bagian()
{
    // The two sections are handed over as functions, so the chips are made when the bar asks for
    // them and show the choice of that moment. If the page is gone by then, they give an empty
    // row.
    QPointer<LogAktivitasScreen> hidup(this);
    BagianFilter rentang{QStringLiteral("Rentang"), [hidup]() -> QWidget * {
                             auto *d = new DeretChip;
                             d->setObjectName(QStringLiteral("log.rentang"));
                             if (!hidup)
                                 return d;
                             for (RentangLog r : daftarRentangLog()) {
                                 auto *c = new ChipPil(labelRentang(r), r == hidup->_rentang, [hidup, r] {
                                     if (hidup)
                                         hidup->pilihRentang(r);
                                 });
                                 c->setObjectName(QStringLiteral("log.rentang.") + labelRentang(r));
                                 d->tambah(c);
                             }
                             return d;
                         }};
    BagianFilter kategori{QStringLiteral("Kategori"), [hidup]() -> QWidget * {
                              auto *d = new DeretChip;
                              d->setObjectName(QStringLiteral("log.kategori"));
                              if (!hidup)
                                  return d;
                              for (KategoriLog k : daftarKategoriLog()) {
                                  // The count on a chip comes from the last filtering in _hasil,
                                  // so it is as current as the last _perbarui.
                                  auto *c = new ChipPil(
                                      labelKategori(k), k == hidup->_kategori,
                                      [hidup, k] {
                                          if (hidup)
                                              hidup->pilihKategori(k);
                                      },
                                      ribuan(hidup->_hasil.jumlahKategori(k)));
                                  c->setObjectName(QStringLiteral("log.kategori.") + labelKategori(k));
                                  d->tambah(c);
                              }
                              return d;
                          }};
    return {rentang, kategori};
}

// ---- building

void LogAktivitasScreen::_bangun()
{
    // Creates the parts that live as long as the page. _perbarui later changes their values, while
    // the content below is replaced.
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("log");
    opsi.pesanMuat = QStringLiteral("Memuat log aktivitas");
    opsi.awalSubjudul = QStringLiteral("Siapa melakukan apa di aplikasi ini");
    opsi.tegakSelalu = true;
    opsi.atasSempit = 28;
    // The side margin is 16 px below 720 and 32 up to 1360; beyond that the content stays 1296 px
    // wide and is centred. At 1500 the margin is (1500 - 1296) / 2 = 102, and at 1360 both rules
    // give 32, so nothing jumps.
    opsi.tepi = [](int w) { return w < 720 ? 16 : w > 1360 ? (w - 1296) / 2 : 32; };
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<LogAktivitasScreen> hidup(this);
    // The frame asks for this state when it needs it. Reloading is possible while no read is
    // running.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        k.bisaMuatUlang = !hidup->_memuat;
        return k;
    });
    // One function serves both export buttons, the one with text and the icon; _perbarui shows one
    // of them according to the width.
    const auto ekspor = [hidup] {
        if (hidup)
            hidup->eksporPdf();
    };
    _ekspor = new Tombol(QStringLiteral("Ekspor PDF"), ekspor, nullptr, GayaTombol::garis(),
                         QStringLiteral("picture_as_pdf"));
    _ekspor->setObjectName(QStringLiteral("log.ekspor"));
    _eksporIkon = new IkonBulat(QStringLiteral("picture_as_pdf"), QStringLiteral("Ekspor PDF"), ekspor);
    _eksporIkon->setObjectName(QStringLiteral("log.eksporIkon"));
    _h->pasangJudul(
        QStringLiteral("Log Aktivitas"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{_ekspor, mu.tombol, _eksporIkon, mu.ikon};
        });

    _fieldPengguna =
        new PickerField(QStringLiteral("Pengguna"), QStringLiteral("Semua pengguna"), QStringLiteral("Semua pengguna"),
                        QStringLiteral("person_outline"), [hidup]() -> QCoro::Task<void> {
                            if (!hidup)
                                co_return;
                            // The menu entries are built at each opening, so they reflect the log
                            // as loaded then. The first one carries an empty user name, which
                            // pilihPengguna takes as all users.
                            QList<EntriMenu> entri;
                            EntriMenu semua = EntriMenu::item(QString(), QStringLiteral("Semua pengguna"));
                            semua.pilih = hidup->_pengguna.isEmpty();
                            entri.append(semua);
                            for (const PilihanPengguna &p : hidup->pilihanPengguna()) {
                                EntriMenu e = EntriMenu::item(p.user, p.nama);
                                e.subjudul = p.user;
                                e.pilih = p.user == hidup->_pengguna;
                                entri.append(e);
                            }
                            if (MenuPil *m = MenuPil::buka(hidup->_fieldPengguna, entri, [hidup](const QString &u) {
                                    if (hidup)
                                        hidup->pilihPengguna(u);
                                }))
                                m->setObjectName(QStringLiteral("log.menuPengguna"));
                            co_return;
                        });
    _fieldPengguna->setObjectName(QStringLiteral("log.pengguna"));
    auto *cari = new KolomCari(QStringLiteral("log.cari"), QStringLiteral("Nama, jabatan, konsumen, blok, nomor…"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    _bar = new BarFilter(
        {_fieldPengguna, cari}, {2, 3}, [hidup] { return hidup ? hidup->_bagian() : QList<BagianFilter>(); }, _aktif(),
        [hidup] {
            if (hidup)
                hidup->_reset();
        });
    _bar->setObjectName(QStringLiteral("log.filter"));
    _h->tambah(_bar, 1, QStringLiteral("log.filter"), 16);

    _ringkasan = _bangunRingkasan();
    _h->tambah(_ringkasan, 2, QStringLiteral("log.ringkasan"), 22);
    // The place whose content _gantiKonten exchanges; it is used there as an ArahSwitcher.
    _tempatKonten = _h->pasangKonten(3);
}

QWidget *LogAktivitasScreen::_bangunRingkasan()
{
    struct Def {
        const char16_t *label;
        const char16_t *ikon;
        WarnaTema warna;
        bool sorot;
    };
    // The tiles are filled by position, so this order must match the list of values in _perbarui:
    // total, users, follow-ups, input.
    const Def def[] = {
        {u"Total Aktivitas", u"timeline", &Tok::aksenTeks, false},
        {u"Pengguna Aktif", u"groups", &Tok::aksenTeks, false},
        {u"Tindak Lanjut", u"checklist", &Tok::sukses, false},
        {u"Input Data", u"edit_note", &Tok::aksenTeks, true},
    };
    QList<QWidget *> ubin;
    // The tiles start at "0" and get their numbers with the first _perbarui, without being built
    // again.
    for (const Def &d : def) {
        auto *u = new UbinAngka(QString::fromUtf16(d.label), QStringLiteral("0"), QString::fromUtf16(d.ikon), d.warna,
                                d.sorot);
        u->setObjectName(QStringLiteral("log.ubin.") + QString::fromUtf16(d.label));
        ubin.append(u);
    }
    auto *deret = new DeretUbin(ubin, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    return deret;
}

// Redraws the page from its current state and may be called after any change. Before _bangun there
// is nothing to draw.
void LogAktivitasScreen::_perbarui()
{
    if (!_h)
        return;
    // Comes first: the chip counts, the tiles and the content below all read _hasil.
    _hasil = _log.saring({_pengguna, _cari, _kategori, _proyek}, _urut);
    _h->perbaruiJudul();
    // No export during a read, when the entries are about to change, nor while another export is
    // being made.
    const bool bisaEkspor = !_memuat && !_mengekspor;
    _ekspor->setEnabled(bisaEkspor);
    _eksporIkon->setEnabled(bisaEkspor);
    _ekspor->setSibuk(_mengekspor);
    const bool sempit = _h->sempit();
    _ekspor->setVisible(!sempit);
    _eksporIkon->setVisible(sempit);
    QPointer<LogAktivitasScreen> hidup(this);
    _bar->perbarui(_aktif(), [hidup] {
        if (hidup)
            hidup->_reset();
    });
    _perbaruiPengguna();
    if (auto *d = qobject_cast<DeretUbin *>(_ringkasan)) {
        // Same order as the tiles in _bangunRingkasan. The loop stops at the shorter of the two
        // lists.
        const QList<int> nilai{_hasil.ubin.total, _hasil.ubin.pengguna, _hasil.ubin.tindakLanjut, _hasil.ubin.input};
        for (int i = 0; i < d->ubin().size() && i < nilai.size(); ++i)
            static_cast<UbinAngka *>(d->ubin().at(i))->setNilai(ribuan(nilai.at(i)));
    }
    _perbaruiKonten();
    _h->lapisan()->setSibuk(_memuat);
}

void LogAktivitasScreen::_perbaruiPengguna()
{
    // Shown as well when the chosen user is not in the list of choices.
    QString tampil = QStringLiteral("Semua pengguna");
    if (!_pengguna.isEmpty())
        for (const PilihanPengguna &p : pilihanPengguna())
            if (p.user == _pengguna)
                tampil = p.nama;
    // Sets the field when its text really changes, as this runs with every redraw.
    if (_fieldPengguna->nilai() != tampil)
        _fieldPengguna->setNilai(tampil);
}

void LogAktivitasScreen::_gantiKonten(QWidget *isi)
{
    auto *s = static_cast<ArahSwitcher *>(_tempatKonten);
    // The object name serves as the switcher's key, so each content widget has to be named before
    // it gets here. The last argument is 1 with a project open and 0 without.
    const QString kunci = isi->objectName();
    s->setAnak(isi, kunci, _proyek ? 1 : 0);
    _konten = isi;
    _h->tata();
}

void LogAktivitasScreen::_perbaruiKonten()
{
    QPointer<LogAktivitasScreen> hidup(this);
    // An open project whose days hold the same entries in the same order, at the same width,
    // keeps its rows (a keystroke that changes nothing of it, a redraw after the project list).
    QStringList tandaBaru;
    if (_proyek && _hasil.grupBuka && !(_galat && !_adaMuatan) && !(_memuat && !_adaMuatan)) {
        tandaBaru.append(*_proyek + (_h->sempit() ? u"|s" : u"|l") + _namaProyek(*_proyek));
        for (const BagianHari &b : std::as_const(_hasil.bagian)) {
            QString t = b.judul + u':';
            for (int i : b.indeks)
                t += QString::number(i) + u',';
            tandaBaru.append(t);
        }
        if (_daftar && _konten && tandaBaru == _tandaProyek)
            return;
    }
    _tandaProyek = tandaBaru;
    // The list shown now lends its rows to the one that replaces it (same project and width).
    const QPointer<DaftarHari> lama = _daftar && _konten && _konten->objectName() == QStringLiteral("log.bukaProyek") &&
                                              tandaBaru.size() > 0 && _tandaSebelum == tandaBaru.front()
                                          ? _daftar
                                          : nullptr;
    _tandaSebelum = tandaBaru.isEmpty() ? QString() : tandaBaru.front();
    _lamaDaftar = lama;
    // Cleared because the content is about to be replaced; _bangunProyek sets it again if a day
    // list is built.
    _daftar = nullptr;
    QWidget *isi = nullptr;
    const auto coba = [hidup] {
        if (hidup)
            hidup->segarkan();
    };
    // While a retry runs, _galat is still set and nothing is loaded, so the failure panel stays up
    // until the retry ends. Its button starts the same refresh as the title's.
    if (_galat && !_adaMuatan) {
        isi = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat log"), *_galat, coba);
        isi->setObjectName(QStringLiteral("log.gagal"));
    } else if (_memuat && !_adaMuatan) {
        // The very first read has nothing to show yet: an almost empty widget holds the place
        // under the busy layer. A later read leaves the earlier content visible instead.
        isi = transparan(new QWidget);
        isi->setMinimumHeight(1);
        isi->setObjectName(QStringLiteral("log.memuat"));
    } else if (!_hasil.tampil.isEmpty() && !_proyek) {
        isi = _bangunGrid();
    } else if (!_hasil.tampil.isEmpty() && _proyek) {
        isi = _bangunProyek();
    } else if (!_log.adaEntri()) {
        // Tells two empty cases apart: here the range holds no entries at all, while in the branch
        // below there are some but the filters let none through.
        isi = new PesanLaporan(QStringLiteral("search_off"), QStringLiteral("Belum ada aktivitas"),
                               QStringLiteral("Belum ada aktivitas tercatat di rentang ini."));
        isi->setObjectName(QStringLiteral("log.kosong"));
    } else {
        isi = new PesanLaporan(QStringLiteral("search_off"), QStringLiteral("Tidak ada yang cocok"),
                               QStringLiteral("Ubah kata kunci, pengguna, atau kategori."));
        isi->setObjectName(QStringLiteral("log.tidakCocok"));
    }
    _gantiKonten(isi);
}

QWidget *LogAktivitasScreen::_bangunGrid()
{
    auto *w = transparan(new QWidget);
    w->setObjectName(QStringLiteral("log.proyek"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto *cap = new TeksTema;
    GayaTeksTema g = GayaTeksTema::dengan(11.5, 700, &Tok::teksRedup);
    g.jarak = 1.2;
    cap->setGaya(g);
    cap->setBagian({{QStringLiteral("PER PROYEK"), &Tok::teksRedup, std::nullopt},
                    {QStringLiteral("   ·   klik kartu untuk melihat detail aktivitasnya"), &Tok::teksRedup, 400}});
    cap->setObjectName(QStringLiteral("log.gridJudul"));
    v->addWidget(HalamanDaftar::rataKartu(cap));
    QPointer<LogAktivitasScreen> hidup(this);
    QList<QWidget *> kartu;
    // Cards are numbered from 3, continuing after the filter bar (1) and the tiles (2).
    int urutan = 3;
    // urutanGrid holds positions in _hasil.grup, so the cards' order is settled by the filtering
    // and not here.
    for (int gi : std::as_const(_hasil.urutanGrid)) {
        const GrupProyek &grup = _hasil.grup.at(gi);
        // Copied for the click handler, since the next filtering replaces _hasil and the group
        // with it.
        const QString kunci = grup.kunci;
        auto *k = new KartuProyek(_namaProyek(kunci), kunci.isEmpty(), grup, _log.entri(), [hidup, kunci] {
            if (hidup)
                hidup->bukaProyek(kunci);
        });
        kartu.append(new Muncul(k, urutan++, nullptr, QStringLiteral("log.kartu.") + kunci));
    }
    v->addWidget(new GridProyek(kartu));
    v->addStretch(1);
    return w;
}

// Builds the view of the opened project; _proyek must be set, as it is read without a check.
QWidget *LogAktivitasScreen::_bangunProyek()
{
    // A copy, because the back button built below resets _proyek.
    const QString kunci = *_proyek;
    auto *w = transparan(new QWidget);
    w->setObjectName(QStringLiteral("log.bukaProyek"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<LogAktivitasScreen> hidup(this);

    auto *kepala = transparan(new QWidget);
    kepala->setObjectName(QStringLiteral("log.kepalaProyek"));
    auto *h = new QHBoxLayout(kepala);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto *kembali = new Tombol(
        QStringLiteral("Semua proyek"),
        [hidup] {
            if (hidup)
                hidup->tutupProyek();
        },
        nullptr, GayaTombol::garis(), QStringLiteral("arrow_back"));
    kembali->setObjectName(QStringLiteral("log.semuaProyek"));
    h->addWidget(kembali, 0, Qt::AlignVCenter);
    h->addWidget(
        new IkonLabel(kunci.isEmpty() ? QStringLiteral("public") : QStringLiteral("apartment"), 24, &Tok::aksenTeks), 0,
        Qt::AlignVCenter);
    auto *judul = new TeksTema(_namaProyek(kunci), GayaTeksTema::dengan(20, 700, &Tok::teks));
    judul->setObjectName(QStringLiteral("log.namaProyek"));
    h->addWidget(judul, 1, Qt::AlignVCenter);
    auto *pill = new Pill(ribuan(_hasil.tampilLog.size()) + QStringLiteral(" aktivitas"));
    pill->setObjectName(QStringLiteral("log.jumlahProyek"));
    h->addWidget(pill, 0, Qt::AlignVCenter);
    v->addWidget(HalamanDaftar::rataKartu(kepala));
    v->addSpacing(18);

    // The caller found entries that pass the filters, but none of them belongs to this project.
    // The header with the back button is already in place, so the grid stays reachable.
    if (!_hasil.grupBuka) {
        auto *p = new PesanLaporan(QStringLiteral("search_off"), QStringLiteral("Tidak ada aktivitas"),
                                   QStringLiteral("Tidak ada aktivitas proyek ini yang cocok dengan saringan."));
        p->setObjectName(QStringLiteral("log.proyekKosong"));
        v->addWidget(p);
        return w;
    }

    const bool sempit = _h->sempit();
    // A copy of the sections: the heading function is called again for later batches, when _hasil
    // may already have been replaced.
    const QList<BagianHari> bagian = _hasil.bagian;
    const UrutTabel urut = _urut;
    const QList<EntriSiap> *entri = &_log.entri();
    auto *daftar = new DaftarHari(
        bagian,
        [bagian](int b) -> QWidget * {
            auto *kep = transparan(new QWidget);
            auto *vk = new QVBoxLayout(kep);
            // The first heading starts at the top; later ones keep 22 px to the card above.
            vk->setContentsMargins(0, b == 0 ? 0 : 22, 0, 8);
            vk->setSpacing(8);
            GayaTeksTema g = GayaTeksTema::dengan(11.5, 700, &Tok::teksRedup);
            g.jarak = 1.2;
            auto *t = new TeksTema(bagian.at(b).judul.toUpper(), g);
            t->setObjectName(QStringLiteral("log.judulHari"));
            vk->addWidget(HalamanDaftar::rataKartu(t));
            return kep;
        },
        [sempit, urut, hidup]() -> QWidget * {
            // Every section's header shows the one sort of the page.
            auto *kep = new KepalaDaftar(sempit ? kolomSempit() : kolomLebar(), {}, false, urut, [hidup](int i) {
                // Sorting rebuilds the content, including the header that is still handling this
                // click, so it waits for the next turn of the event loop. The page is checked
                // again there because it may be gone by then.
                if (hidup)
                    QTimer::singleShot(0, hidup, [hidup, i] {
                        if (hidup)
                            hidup->klikKolom(i);
                    });
            });
            kep->setObjectName(QStringLiteral("tabel"));
            kep->setProperty("titikPanduan", QStringLiteral("tabel"));
            return kep;
        },
        [entri, sempit, hidup](int i, bool terakhir, int urutan) -> QWidget * {
            const EntriSiap &s = entri->at(i);
            // The click handler keeps its own copy of the entry, so the dialog shows the row that
            // was clicked even if the log has been read again since.
            const EntriLog e = s.entri;
            QWidget *b = barisLog(s, sempit, terakhir, [hidup, e] {
                if (hidup)
                    hidup->rincian(e);
            });
            // A row shown again (a keystroke, a sort) does not replay its entrance.
            return new Muncul(b, urutan + 3, nullptr, QStringLiteral("log.baris.") + QString::number(i), urutan < 14);
        },
        _h->gulir(), _lamaDaftar);
    // The new list has taken over the reference; the page's own is needed just for this handover.
    _lamaDaftar = nullptr;
    // Remembered so that the next redraw can keep this list or borrow rows from it.
    _daftar = daftar;
    v->addWidget(daftar);
    return w;
}

// ---- dialogs

QCoro::Task<void> LogAktivitasScreen::rincian(EntriLog e)
{
    QPointer<LogAktivitasScreen> hidup(this);
    // Label, name and project are worked out now, so the builder below needs nothing from the
    // page.
    const InfoAksi info = infoAksi(e.aksi);
    const QString nama = namaEntri(e);
    const QString proyek = _namaProyek(proyekLog(e, _daftarProyek));
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *k = new KerangkaDialog(info.label, QString(), nullptr, dp, &d);
        k->setObjectName(QStringLiteral("log.rincian"));
        k->setLebarMaks(540);
        const KategoriLog kat = info.kategori;
        k->setDepanKepala(new IkonLabel(info.ikon, 24, warnaTemaKategori(kat)));
        auto *isi = transparan(new QWidget);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        // Adds a line of label and value and leaves out blank values: an entry without time, title
        // or version simply lacks that line.
        const auto baris = [v](const QString &label, const QString &nilai) {
            if (nilai.trimmed().isEmpty())
                return;
            auto *b = new QHBoxLayout;
            b->setSpacing(12);
            auto *l =
                new TeksTema(label, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 1, Qt::AlignLeft | Qt::AlignTop));
            l->setFixedWidth(110);
            b->addWidget(l, 0, Qt::AlignTop);
            auto *n = new TeksTema(nilai, GayaTeksTema::dengan(13.5, 400, &Tok::teks, 0, Qt::AlignLeft | Qt::AlignTop));
            // Lets the user select and copy the value, such as a number within the detail.
            n->setBisaDipilih(true);
            n->setObjectName(QStringLiteral("log.rincian.") + label);
            b->addWidget(n, 1);
            v->addLayout(b);
        };
        baris(QStringLiteral("Waktu"),
              e.waktu ? tanggalPanjang(e.waktu->date()) + QStringLiteral(", ") + jam(*e.waktu) : QString());
        baris(QStringLiteral("Pengguna"), e.user.isEmpty() ? nama : nama + QStringLiteral(" (") + e.user + u')');
        baris(QStringLiteral("Jabatan"), e.jabatan.isEmpty() ? QString() : labelJabatan(e.jabatan));
        baris(QStringLiteral("Proyek"), proyek);
        baris(QStringLiteral("Kategori"), labelKategori(info.kategori));
        // The dash is not blank, so this line stays even for an entry without a detail.
        baris(QStringLiteral("Detail"), e.detail.isEmpty() ? QStringLiteral("-") : e.detail);
        baris(QStringLiteral("Versi aplikasi"), e.versi.isEmpty() ? QString() : QStringLiteral("v") + e.versi);
        v->addStretch(1);
        k->setIsi(isi);
        auto *kaki = transparan(new QWidget);
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        auto *tutup = new Tombol(QStringLiteral("Tutup"), [dp] {
            if (dp)
                dp->tutup();
        });
        tutup->setObjectName(QStringLiteral("log.rincian.tutup"));
        h->addWidget(tutup);
        k->setKaki(kaki);
        // Closes the dialog when the page is destroyed under it. The connection is bound to the
        // dialog's frame and ends with it.
        if (hidup)
            QObject::connect(hidup, &QObject::destroyed, k, [dp] {
                if (dp)
                    dp->tutup();
            });
        return k;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    // The dialog gives no result that matters here, and nothing of the page is used after the
    // wait.
    co_await std::move(t);
}

// Asks for the form of the report, makes the PDF and opens the preview. As long as the page lives,
// an export that passed the first check ends with selesaiEkspor, whether cancelled, failed or
// previewed.
QCoro::Task<void> LogAktivitasScreen::eksporPdf()
{
    QPointer<LogAktivitasScreen> hidup(this);
    // The buttons are disabled in these cases, but the check also covers a direct call.
    if (_memuat || _mengekspor || !_h)
        co_return;
    // What is in view now is what goes out, whatever changes while the question is open.
    const QList<EntriLog> entri = tampil();
    // Filters, period, projects and date are captured with the entries, so the report's heading
    // describes exactly the entries it contains.
    const SaringanLog saringan{_pengguna, _cari, _kategori, _proyek};
    const std::optional<QString> namaBuka = _proyek ? std::optional(_namaProyek(*_proyek)) : std::nullopt;
    const QString periodeTeks = periode();
    const QList<Proyek> proyek = _daftarProyek;
    // Taken before the question, so a dialog left open past midnight does not change the date in
    // the file name.
    const QDate hari = hariIni()();

    // The warning needs more entries than the limit: exactly kBatasRincianLog entries still fit
    // and give none.
    QCoro::Task<std::optional<bool>> tanya =
        tanyaEkspor(this, tanyaEksporLog(entri.size(), periodeTeks, namaBuka), entri.size() > kBatasRincianLog);
    const std::optional<bool> rincian = co_await std::move(tanya);
    if (!hidup)
        co_return;
    if (!rincian) {
        emit selesaiEkspor();
        co_return;
    }
    // Set after the answer, so cancelling the question leaves the buttons untouched. The redraw
    // disables both and shows the one with text as busy.
    _mengekspor = true;
    _perbarui();
    // Stays unset when making the PDF throws; that, and not the text in `galat`, decides on the
    // failure message below.
    std::optional<QByteArray> pdf;
    QString galat;
    try {
        IsiLaporanLog isi;
        isi.entri = entri;
        isi.proyek = proyek;
        isi.session = _session;
        isi.saringan = saringan;
        isi.periode = periodeTeks;
        isi.namaProyekBuka = namaBuka;
        isi.sekarang = QDateTime::currentDateTime();
        isi.rincian = *rincian;
        QCoro::Task<QByteArray> t = buatPdf()(laporanLog(std::move(isi)));
        pdf = co_await std::move(t);
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    } catch (...) {
        galat = QStringLiteral("kesalahan tak dikenal");
    }
    if (!hidup)
        co_return;
    // Cleared ahead of both outcomes, so the buttons work again after a failure as well as behind
    // an open preview.
    _mengekspor = false;
    _perbarui();
    if (!pdf) {
        snack::tampil(this, QStringLiteral("Gagal membuat PDF: ") + galat, snack::Jenis::galat);
        emit selesaiEkspor();
        co_return;
    }
    const QString nama = pratinjau_pdf::namaBerkasAman(namaBerkasLog(namaBuka, hari), QStringLiteral("pdf"));
    // A QCoro task runs as soon as it is called, so the preview has been started when the signal
    // goes out. The signal does not wait for the preview to end; the co_await does.
    QCoro::Task<void> p = pratinjau()(this, *pdf, QStringLiteral("Laporan Aktivitas Pengguna"), nama);
    emit selesaiEkspor();
    co_await std::move(p);
}

void LogAktivitasScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The gate is in no layout, so it is sized by hand to cover the page.
    if (_gerbang)
        _gerbang->setGeometry(rect());
    if (!_h)
        return;
    // When the frame reports a relevant change of size, the page is redrawn, because the buttons
    // and rows differ between narrow and wide. The positions are updated on every resize.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
