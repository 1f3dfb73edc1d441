/*
 * Two choosers shown in a dialog: one over records known by their index, narrowed by a search and
 * group chips, and one over the units of a project, narrowed by a search and four filters. Each
 * starts its loading coroutine at the end of its constructor and rebuilds its rows in _saring()
 * when the load state, the text or a filter changes. A tap emits dipilih, which the opening
 * coroutine turns into its result; tutup ends the dialog without one. A load may end late, so
 * round numbers, QPointers and lepasSumber() keep out results nobody waits for.
 */
#include "widgets/pickers.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "ikon.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace pickers {

// Every word of the query must occur somewhere in the text, in any order and regardless of case:
// "12 maw" finds "Mawar A12". A query without words matches everything, since all_of over an empty
// list is true.
bool cocok(const QString &teks, const QString &query)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    const QString t = teks.toLower();
    const QStringList kata = query.toLower().split(spasi, Qt::SkipEmptyParts);
    return std::all_of(kata.begin(), kata.end(), [&](const QString &k) { return t.contains(k); });
}

// The side margin of a picker's content. Both pickers read it once, in their constructors, so it
// does not follow a later resize.
int tepi(const QWidget *w)
{
    return Layar::sempit(w) ? 16 : 26;
}

} // namespace pickers

// The head of a picker: title, subtitle and the close button "Tutup".
class KepalaPicker : public QWidget {
public:
    KepalaPicker(const QString &judul, const QString &subjudul, bool sempit, std::function<void()> tutup,
                 QWidget *parent)
        : QWidget(parent)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        GayaTeksTema gj;
        gj.ukuran = sempit ? 18 : 21;
        gj.bobot = 700;
        auto *j = new TeksTema(judul, gj, this);
        j->setObjectName(QStringLiteral("judulPicker"));
        v->addWidget(j);
        GayaTeksTema gs;
        gs.ukuran = 12.5;
        gs.warna = &Tok::teksSekunder;
        _sub = new TeksTema(subjudul, gs, this);
        _sub->setObjectName(QStringLiteral("subjudulPicker"));
        v->addWidget(_sub);
        h->addLayout(v, 1);
        auto *b = new IkonBulat(QStringLiteral("close"), QStringLiteral("Tutup"), std::move(tutup), false, this);
        b->setObjectName(QStringLiteral("tutupPicker"));
        h->addWidget(b, 0, Qt::AlignTop);
    }
    void setSubjudul(const QString &s) { _sub->setTeks(s); }
    QString subjudul() const { return _sub->teks(); }

private:
    // Kept because the unit picker rewrites the subtitle once it knows how many units there are.
    TeksTema *_sub;
};

namespace {

QLineEdit *buatKolomCari(const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("kolomCari"));
    e->setPlaceholderText(hint);
    e->addAction(ikon(QStringLiteral("search"), &Tok::teksRedup), QLineEdit::LeadingPosition);
    e->setMinimumHeight(44);
    // Clearing through this button changes the text like typing does, so the list is filtered
    // again by the same textChanged handler.
    e->setClearButtonEnabled(true);
    return e;
}

// A 1 px line in garis, indented.
class GarisPemisah : public QWidget {
public:
    GarisPemisah(int kiri, int kanan, QWidget *parent)
        : QWidget(parent)
        , _kiri(kiri)
        , _kanan(kanan)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The insets shorten the line but not the widget: at a width of 600 with insets 62 and 16
        // the line is 522 px long.
        p.fillRect(QRect(_kiri, 0, width() - _kiri - _kanan, 1), Tok::aktif().garis);
    }

private:
    int _kiri, _kanan;
};

// A tappable row around a built view: rounded 12, hover tint; drawn at 45% when inert.
class BarisPilihan : public KontrolKlik {
public:
    // An empty `ketuk` makes the row inert: disabled, dimmed, without the hand cursor or hover
    // tint. The row becomes the parent of `isi` and is deleted together with it.
    BarisPilihan(QWidget *isi, QMargins margin, std::function<void()> ketuk, QWidget *parent)
        : KontrolKlik(parent)
        , _ketuk(std::move(ketuk))
    {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(margin);
        isi->setParent(this);
        // Without this the labels inside `isi` would receive the pointer events, and the row would
        // miss clicks and hover over its own text.
        isi->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(isi);
        if (_ketuk)
            setCursor(Qt::PointingHandCursor);
        else {
            setEnabled(false);
            auto *ef = new QGraphicsOpacityEffect(this);
            ef->setOpacity(0.45);
            setGraphicsEffect(ef);
        }
    }

protected:
    void diklik() override
    {
        if (_ketuk)
            _ketuk();
    }
    bool bolehTekan() const override { return static_cast<bool>(_ketuk); }
    void paintEvent(QPaintEvent *) override
    {
        if (!_ketuk || !(hover() || tekan()))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tekan() ? Tok::aktif().isianKuat : Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    std::function<void()> _ketuk;
};

// The empty view: a search-off icon over the message, centred.
QWidget *kosong(const QString &pesan, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("kosong"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 40, 16, 40);
    v->setSpacing(10);
    v->addWidget(new IkonLabel(QStringLiteral("search_off"), 40, &Tok::teksRedup, w), 0, Qt::AlignHCenter);
    GayaTeksTema g;
    g.warna = &Tok::teksSekunder;
    g.align = Qt::AlignCenter;
    g.barisMaks = 0;
    v->addWidget(new TeksTema(pesan, g, w));
    return w;
}

// While loading: a progress circle over "Memuat data…"; after a failure the failure's text and
// "Coba lagi".
QWidget *muatAtauGalat(const std::optional<QString> &galat, std::function<void()> cobaLagi, QWidget *parent)
{
    // The presence of `galat` decides between the two views, so an empty error text still shows
    // the failure with its button. `cobaLagi` is used only by the failure view.
    auto *w = new QWidget(parent);
    w->setObjectName(galat ? QStringLiteral("galatMuat") : QStringLiteral("memuat"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 40, 16, 40);
    v->setSpacing(12);
    GayaTeksTema g;
    g.warna = &Tok::teksSekunder;
    g.align = Qt::AlignCenter;
    g.barisMaks = 0;
    if (!galat) {
        v->addWidget(new IndikatorPutar(36, 3, w), 0, Qt::AlignHCenter);
        v->addWidget(new TeksTema(QStringLiteral("Memuat data…"), g, w));
        return w;
    }
    v->addWidget(new IkonLabel(QStringLiteral("cloud_off"), 40, &Tok::teksRedup, w), 0, Qt::AlignHCenter);
    v->addWidget(new TeksTema(*galat, g, w));
    auto *b =
        new Tombol(QStringLiteral("Coba lagi"), std::move(cobaLagi), w, GayaTombol::garis(), QStringLiteral("refresh"));
    b->setObjectName(QStringLiteral("cobaLagi"));
    v->addWidget(b, 0, Qt::AlignHCenter);
    return w;
}

// Empties a layout whose items are widgets or stretches. takeAt() hands the item over to the
// caller, so it is deleted here, while its widget has to be removed separately.
void kosongkan(QVBoxLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        // The rebuild may be started by a click on a widget in this very layout, such as "Coba
        // lagi", whose handler is still running; deleteLater() lets it return first. Hiding at
        // once keeps the old widgets from showing together with the new ones.
        if (QWidget *w = it->widget())
            w->deleteLater(), w->hide();
        delete it;
    }
}

// A scroll area of the content `isi`. A vertical one with `selaluAda` keeps its scroll bar on (it
// shows nothing while nothing scrolls), so that its rows keep one width.
QScrollArea *gulir(QWidget *isi, QWidget *parent, bool horizontal, bool selaluAda = false)
{
    auto *s = new QScrollArea(parent);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setWidget(isi);
    s->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which turns the background filling of the content on;
    // otherwise the content would cover the surface of the card behind it.
    isi->setAutoFillBackground(false);
    if (horizontal) {
        s->setHorizontalScrollBar(new BilahGulir(Qt::Horizontal));
        s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        s->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        s->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
        s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (selaluAda)
            s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Search picker

PickerCari::PickerCari(SumberPickerCari sumber, QWidget *parent)
    : QWidget(parent)
    , _s(std::move(sumber))
{
    setObjectName(QStringLiteral("pickerCari"));
    // The parent is asked because it already lies in the window; this widget has no place or size
    // of its own yet.
    const bool sempit = Layar::sempit(parent ? parent : this);
    const int t = pickers::tepi(parent ? parent : this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 22, 0, 8);
    v->setSpacing(12);
    auto *atas = new QVBoxLayout;
    atas->setContentsMargins(t, 0, t, 0);
    atas->setSpacing(12);
    atas->addWidget(new KepalaPicker(
        _s.judul, _s.subjudul, sempit, [this] { Q_EMIT tutup(); }, this));
    _cari = buatKolomCari(_s.hint, this);
    atas->addWidget(_cari);
    // In a wide window the field takes the focus at the first show; in a narrow one it waits for a
    // tap.
    _fokusAwal = !sempit;
    if (sempit)
        _cari->setFocusPolicy(Qt::ClickFocus); // no focus on opening in a narrow window
    connect(_cari, &QLineEdit::textChanged, this, [this](const QString &s) {
        // Surrounding spaces are dropped, so a field holding only spaces counts as no search.
        _query = s.trimmed();
        _saring();
    });
    // Enter takes the only record the search leaves.
    connect(_cari, &QLineEdit::returnPressed, this, [this] {
        if (_tampil.size() == 1)
            Q_EMIT dipilih(_tampil.first());
    });
    // Made without a parent: gulir() passes it to the scroll area, which owns it from then on.
    _isiChip = new QWidget;
    _lapisChip = new QHBoxLayout(_isiChip);
    _lapisChip->setContentsMargins(0, 0, 0, 0);
    _lapisChip->setSpacing(6);
    _gulirChip = gulir(_isiChip, this, true);
    _gulirChip->setFixedHeight(46);
    // Hidden until _bangunChip() finds at least one group, so records without groups leave no
    // empty strip.
    _gulirChip->hide();
    atas->addWidget(_gulirChip);
    GayaTeksTema gj;
    gj.ukuran = 12;
    gj.warna = &Tok::teksRedup;
    _teksJumlah = new TeksTema({}, gj, this);
    _teksJumlah->setObjectName(QStringLiteral("jumlahData"));
    atas->addWidget(_teksJumlah);
    v->addLayout(atas);
    v->addWidget(new GarisPemisah(0, 0, this));
    _isiDaftar = new QWidget;
    _lapisDaftar = new QVBoxLayout(_isiDaftar);
    // The rows add their own side margin to this one. In a wide window 26 - 16 = 10 plus the row's
    // 16 gives 26 again, in line with the head; in a narrow one it is 0 plus 12.
    _lapisDaftar->setContentsMargins(qMax(0, t - 16), 4, qMax(0, t - 16), 4);
    _lapisDaftar->setSpacing(0);
    v->addWidget(gulir(_isiDaftar, this, false), 1);
    // Has to come last: the coroutine runs at once up to its first suspension, and on that way
    // _saring() already uses the list, the chips and the count made above.
    _muat();
}

PickerCari::~PickerCari() = default;

void PickerCari::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (_fokusAwal) {
        _fokusAwal = false;
        // The zero timer lets the show finish before the focus moves. With the field as its
        // context the call is dropped if the field is deleted first.
        QTimer::singleShot(0, _cari, [c = _cari] { c->setFocus(); });
    }
}

// Loads the number of records, showing the loading view meanwhile and the failure view when the
// loader throws. Each call starts a new round and makes the results of earlier ones void.
QCoro::Task<void> PickerCari::_muat()
{
    if (_lepas)
        co_return;
    // If a retry starts round 2 while round 1 still waits, round 1 later finds 2 in _putaran and
    // drops its result, whichever of them ends first.
    const int putaran = ++_putaran;
    _jumlah.reset();
    _galat.reset();
    _saring();
    QPointer<PickerCari> hidup(this);
    // The copy lives in the coroutine's frame. A loader that is a coroutine lambda reads its
    // captures from the function object, which must therefore outlive the wait even if the picker
    // is deleted or lepasSumber() empties _s.
    std::function<QCoro::Task<int>()> muat = _s.muat;
    std::optional<int> n;
    std::optional<QString> galat;
    try {
        QCoro::Task<int> tugas = muat();
        n = co_await std::move(tugas);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // After the wait `this` may be gone, so from here on members are reached only through the
    // QPointer, tested before its first use.
    if (!hidup || hidup->_putaran != putaran)
        co_return;
    hidup->_jumlah = n;
    hidup->_galat = galat;
    hidup->_saring();
}

// Fetches the preferred order of the groups. Without a loader nothing is awaited, and _groups
// becomes an empty list at once, which leaves the chips in the order of the records. _saring()
// starts this at most once per picker, so it needs no round number.
QCoro::Task<void> PickerCari::_muatGrup()
{
    QPointer<PickerCari> hidup(this);
    std::function<QCoro::Task<QStringList>()> muat = _s.loadGroups;
    QStringList g;
    if (muat) {
        try {
            QCoro::Task<QStringList> tugas = muat();
            g = co_await std::move(tugas);
        } catch (...) {
            g.clear(); // a failure reads as no groups
        }
    }
    if (!hidup || hidup->_lepas)
        co_return;
    hidup->_groups = g;
    // Only the chips are built again; the order of the groups has no effect on which rows are
    // shown.
    hidup->_bangunChip();
}

void PickerCari::cobaLagi()
{
    _muat();
}

// Cuts the picker off from the page that supplied the callbacks. _lepas stops new loads and
// rebuilds, the raised round makes a running load drop its result, and emptying the functions
// releases whatever they captured.
void PickerCari::lepasSumber()
{
    _lepas = true;
    ++_putaran;
    _s.muat = {};
    _s.teksCari = {};
    _s.bangunBaris = {};
    _s.loadGroups = {};
    _s.groupOf = {};
}

// Shows the records of one group, or of all when `grup` has no value. "Semua grup" carries an
// empty "grup" text, so the "semua" property is compared as well to mark the right chip. The
// stretch at the end of the layout has no widget and is passed over.
void PickerCari::pilihGrup(std::optional<QString> grup)
{
    _grupDipilih = std::move(grup);
    // The chips stay (a tap comes from one of them); only their selection changes.
    for (int i = 0; i < _lapisChip->count(); ++i)
        if (auto *c = qobject_cast<ChipPil *>(_lapisChip->itemAt(i)->widget()))
            c->setDipilih(c->property("grup").toString() == _grupDipilih.value_or(QString()) &&
                          c->property("semua").toBool() == !_grupDipilih.has_value());
    _saring();
}

QString PickerCari::teksJumlah() const
{
    return _teksJumlah->teks();
}

namespace {
// The tappable rows of a picker's list, in their order.
QList<QWidget *> barisKetukDi(const QLayout *lapis)
{
    // Separators and the empty, loading or failure view are skipped by the cast. It is a
    // dynamic_cast because BarisPilihan has no Q_OBJECT, which qobject_cast would need.
    QList<QWidget *> l;
    for (int i = 0; i < lapis->count(); ++i)
        if (auto *b = dynamic_cast<BarisPilihan *>(lapis->itemAt(i)->widget()))
            l.append(b);
    return l;
}
} // namespace

QList<QWidget *> PickerCari::baris() const
{
    return barisKetukDi(_lapisDaftar);
}

// Works out which groups get a chip and in what order, then replaces the chips. With records in
// groups C, A, B and a preferred order A, D, B the chips are A, B, C: D has no record and is left
// out, C is unknown to the order and goes last.
void PickerCari::_bangunChip()
{
    _chip.clear();
    if (_jumlah && _s.groupOf) {
        // The groups that occur in the records, each once, in order of first appearance; records
        // with an empty group add none.
        QStringList kumpul;
        for (int i = 0; i < *_jumlah; ++i) {
            const QString g = _s.groupOf(i);
            if (!g.isEmpty() && !kumpul.contains(g))
                kumpul.append(g);
        }
        // The preferred order has not arrived yet, so the order of the records serves until
        // _muatGrup() calls this again.
        if (!_groups) {
            _chip = kumpul;
        } else {
            for (const QString &g : std::as_const(*_groups))
                if (kumpul.contains(g) && !_chip.contains(g))
                    _chip.append(g);
            for (const QString &g : std::as_const(kumpul))
                if (!_groups->contains(g))
                    _chip.append(g);
        }
    }
    while (QLayoutItem *it = _lapisChip->takeAt(0)) {
        // Deleted later rather than now, for a chip may be the sender of the signal being handled.
        if (QWidget *w = it->widget())
            w->hide(), w->deleteLater();
        delete it;
    }
    _gulirChip->setVisible(!_chip.isEmpty());
    if (_chip.isEmpty())
        return;
    auto tambah = [this](const QString &label, std::optional<QString> grup) {
        // The present choice is read here, so a chip chosen before the preferred order arrived is
        // still marked after the rebuild.
        auto *c = new ChipPil(
            label, _grupDipilih == grup, [this, grup] { pilihGrup(grup); }, std::nullopt, {}, false, _isiChip,
            GayaChipPil::grup());
        c->setObjectName(QStringLiteral("chipGrup"));
        c->setProperty("grup", grup.value_or(QString()));
        c->setProperty("semua", !grup.has_value());
        _lapisChip->addWidget(c, 0, Qt::AlignVCenter);
    };
    tambah(QStringLiteral("Semua grup"), std::nullopt);
    for (const QString &g : std::as_const(_chip))
        tambah(g, g);
    _lapisChip->addStretch(1);
}

// Rebuilds the whole list from the load state, the chosen group and the query. While no number of
// records is known it shows the loading or failure view and hides the chips and the count.
void PickerCari::_saring()
{
    // After lepasSumber() the callbacks are empty and calling one would throw
    // std::bad_function_call, so the rows stay as they are.
    if (_lepas)
        return;
    kosongkan(_lapisDaftar);
    _tampil.clear();
    if (!_jumlah) {
        _teksJumlah->setTeks({});
        _gulirChip->hide();
        _lapisDaftar->addWidget(muatAtauGalat(
            _galat, [this] { cobaLagi(); }, _isiDaftar));
        _lapisDaftar->addStretch(1);
        return;
    }
    if (_s.groupOf && !_grupDiminta) {
        // The flag is set once and stays set, so the groups are not asked for again on each
        // keystroke or after a retry. The chips are built first from the records alone, to be
        // there while the preferred order is loading.
        _grupDiminta = true;
        _bangunChip();
        _muatGrup();
    } else if (_s.groupOf && _chip.isEmpty() && _gulirChip->isHidden()) {
        _bangunChip();
    }
    for (int i = 0; i < *_jumlah; ++i) {
        if (_grupDipilih && (!_s.groupOf || _s.groupOf(i) != *_grupDipilih))
            continue;
        // The search text of a record is asked for only when there is a query, and only for
        // records that passed the group.
        if (!_query.isEmpty() && !pickers::cocok(_s.teksCari(i), _query))
            continue;
        // _tampil holds record indexes, not row positions. If records 1 and 4 of five remain it is
        // [1, 4], and a tap on the second row emits 4.
        _tampil.append(i);
    }
    _teksJumlah->setTeks(QString::number(_tampil.size()) % QStringLiteral(" data"));
    if (_tampil.isEmpty()) {
        _lapisDaftar->addWidget(kosong(QStringLiteral("Tidak ada data yang cocok"), _isiDaftar));
        _lapisDaftar->addStretch(1);
        return;
    }
    const bool sempit = Layar::sempit(this);
    for (int k = 0; k < _tampil.size(); ++k) {
        if (k > 0)
            _lapisDaftar->addWidget(new GarisPemisah(62, 16, _isiDaftar));
        const int i = _tampil[k];
        QWidget *isi = _s.bangunBaris(i);
        _lapisDaftar->addWidget(new BarisPilihan(
            isi, QMargins(sempit ? 12 : 16, 10, sempit ? 12 : 16, 10), [this, i] { Q_EMIT dipilih(i); }, _isiDaftar));
    }
    _lapisDaftar->addStretch(1);
}

namespace {

// The dialog surface of a picker on its layer `lapis`, at most `ukuran`, kept inside the window.
// It lies in the window from the start, so that the content made on it reads the window's width
// (narrow or wide) and not the surface's own.
Kartu *permukaanDialog(QWidget *konteks, QSize ukuran, QWidget *lapis)
{
    GayaKartu g;
    g.radius = 24;
    auto *k = new Kartu(lapis, g);
    const QWidget *j = konteks ? konteks->window() : nullptr;
    // Leaves 16 px free on each side of the window, when the surface is centred.
    const QSize muat = j ? j->size() - QSize(32, 32) : ukuran;
    // The limits are applied in this order, so the minimum wins. For 640 × 620 a window of 500 ×
    // 900 gives 468 × 620, while one of 300 × 250 would allow 268 × 218 and gets 280 × 300. The
    // size is fixed at opening.
    k->setFixedSize(ukuran.boundedTo(muat).expandedTo(QSize(280, 300)));
    return k;
}

// Opens the content `buat` makes (a PickerCari or a PickerUnit, on the surface it is given) in a
// dialog of at most `ukuran` on the window of `konteks`. The content's tutup() closes the dialog
// without a value; `buat` connects its choice. The content holds the loaders and builders of the
// page of `konteks`: when that goes first, the content forgets them and the dialog closes without
// a value, so nothing calls back into the page.
template <typename P>
QCoro::Task<std::optional<QVariant>> bukaDialogPicker(QWidget *konteks, QSize ukuran,
                                                      std::function<P *(QWidget *, QPointer<DialogMotion>)> buat)
{
    // The content type P has to offer a tutup signal and lepasSumber(). The dialog is held through
    // a QPointer in the handlers, because they can run after it is gone.
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, ukuran, buat](DialogMotion &d) -> QWidget * {
        Kartu *k = permukaanDialog(konteks, ukuran, &d);
        auto *l = new QVBoxLayout(k);
        // The card's margins are handed to the layout and then cleared on the card. Read after the
        // clearing they would be lost; left in both places they would count twice.
        l->setContentsMargins(k->contentsMargins());
        k->setContentsMargins(0, 0, 0, 0);
        QPointer<DialogMotion> dp(&d);
        P *p = buat(k, dp);
        l->addWidget(p);
        QObject::connect(p, &P::tutup, k, [dp] {
            if (dp)
                dp->tutup();
        });
        // When `konteks` is an ancestor of the dialog, Qt deletes the dialog along with it and no
        // handler is needed.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, p, [p, dp] {
                // The callbacks go first, so that nothing done while the dialog closes can still
                // reach the page.
                p->lepasSumber();
                if (dp)
                    dp->tutup();
            });
        return k;
    };
    return tampilDialog(konteks, std::move(bangun), true);
}

} // namespace

namespace detail {

QCoro::Task<std::optional<int>> bukaPickerCari(QWidget *konteks, SumberPickerCari sumber)
{
    // std::function demands a copyable callable, so the source sits behind a shared pointer and is
    // moved from there into the picker. `buat` can therefore serve one call only: a second would
    // find the source moved away.
    auto s = std::make_shared<SumberPickerCari>(std::move(sumber));
    std::function<PickerCari *(QWidget *, QPointer<DialogMotion>)> buat = [s](QWidget *k, QPointer<DialogMotion> dp) {
        auto *p = new PickerCari(std::move(*s), k);
        QObject::connect(p, &PickerCari::dipilih, k, [dp](int i) {
            if (dp)
                dp->tutup(QVariant(i));
        });
        return p;
    };
    QCoro::Task<std::optional<QVariant>> tugas = bukaDialogPicker(konteks, QSize(640, 620), std::move(buat));
    const std::optional<QVariant> hasil = co_await std::move(tugas);
    // No value means the dialog was closed without a choice. This is kept apart from index 0,
    // which is a valid record.
    if (!hasil)
        co_return std::nullopt;
    co_return hasil->toInt();
}

} // namespace detail

// ---------------------------------------------------------------------------------------------
// Unit picker

namespace {

// The columns of the wide table, shared by the header band and the rows so that every title
// stands over its column: the weights, the spacing between columns and the room at both ends.
constexpr int kFlex[7] = {3, 4, 4, 2, 2, 2, 3};
constexpr int kJarakKolom = 10;
constexpr int kTepiKolom = 16;

TeksTema *teks(const QString &s, qreal ukuran, int bobot, WarnaTema warna, QWidget *parent,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    GayaTeksTema g;
    g.ukuran = ukuran;
    g.bobot = bobot;
    g.warna = warna;
    g.align = align;
    auto *t = new TeksTema(s, g, parent);
    // With Ignored the width of the text has no say in the layout, and the stretch weights alone
    // set the columns. Otherwise a long cluster name would widen its column in one row and push it
    // out of line with the header.
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return t;
}

QString teksDipilih(int n)
{
    return QStringLiteral("Dipilih di Penjualan ") % QString::number(n);
}

// The header band of the wide table.
class KepalaKolom : public QWidget {
public:
    explicit KepalaKolom(QWidget *parent)
        : QWidget(parent)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(kTepiKolom, 9, kTepiKolom, 9);
        h->setSpacing(kJarakKolom);
        const QString judul[7] = {QStringLiteral("BLOK"),  QStringLiteral("CLUSTER"),  QStringLiteral("TIPE"),
                                  QStringLiteral("LB/LT"), QStringLiteral("KATEGORI"), QStringLiteral("LOT"),
                                  QStringLiteral("HARGA")};
        for (int i = 0; i < 7; ++i) {
            GayaTeksTema g;
            g.ukuran = 11;
            g.bobot = 600;
            g.jarak = 0.4;
            g.warna = &Tok::teksRedup;
            // Only the price is aligned to the right, as it is in the rows of _bangunBaris().
            g.align = (i == 6 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            auto *t = new TeksTema(judul[i], g, this);
            t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // The weights add up to 20. A band 992 px wide keeps 900 after two ends of 16 and six
            // gaps of 10, so weight 2 gets 90 px, weight 3 gets 135 and weight 4 gets 180.
            h->addWidget(t, kFlex[i]);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// The subcategory pill and the tag chips, wrapping.
QWidget *deretLabel(const Unit &u, QWidget *parent)
{
    // Used by the narrow row, which calls this only when the unit has a subcategory or a tag. The
    // subcategory comes before the tags.
    QList<QWidget *> chip;
    if (!u.subkategori.isEmpty())
        chip.append(new Pill(u.subkategori));
    for (const UnitTag &t : u.tags)
        chip.append(new TagChip(t));
    auto *w = new DeretChip(chip, parent, 4);
    return w;
}

} // namespace

PickerUnit::PickerUnit(const Proyek &proyek, QHash<QString, int> dipakai, MuatUnit muatUnit, MuatTag muatTag,
                       QWidget *parent)
    : QWidget(parent)
    , _proyek(proyek)
    , _dipakai(std::move(dipakai))
    , _muatUnit(std::move(muatUnit))
    , _muatTag(std::move(muatTag))
{
    setObjectName(QStringLiteral("pickerUnit"));
    // Fixed for the life of the picker: the filter bar is built for one of the two layouts here,
    // and the rows must keep to the same one.
    _sempit = Layar::sempit(parent ? parent : this);
    const int t = pickers::tepi(parent ? parent : this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 22, 0, 12);
    v->setSpacing(12);
    auto *atas = new QVBoxLayout;
    atas->setContentsMargins(t, 0, t, 0);
    atas->setSpacing(12);
    _kepala = new KepalaPicker(
        QStringLiteral("Pilih Unit"), _proyek.nama, _sempit, [this] { Q_EMIT tutup(); }, this);
    atas->addWidget(_kepala);

    _barFilter = new QWidget(this);
    _cari = buatKolomCari(QStringLiteral("Cari blok, cluster, atau tipe…"), _barFilter);
    connect(_cari, &QLineEdit::textChanged, this, [this](const QString &s) {
        _query = s.trimmed();
        _saring();
    });
    const QString label[4] = {QStringLiteral("Cluster"), QStringLiteral("Tipe"), QStringLiteral("Kategori"),
                              QStringLiteral("LOT")};
    QWidget *kotak[4];
    for (int i = 0; i < 4; ++i) {
        // The four boxes are made the same way for both layouts and placed by the branch below
        // that fits the window.
        kotak[i] = new QWidget;
        auto *kv = new QVBoxLayout(kotak[i]);
        kv->setContentsMargins(0, 0, 0, 0);
        kv->setSpacing(3);
        kv->addWidget(teks(label[i], 11.5, 500, &Tok::teksRedup, kotak[i]));
        _filter[i] = new KomboTema(kotak[i]);
        _filter[i]->setObjectName(QStringLiteral("filter") % label[i]);
        _filter[i]->setMinimumHeight(36);
        kv->addWidget(_filter[i]);
        // A change by the user filters the list; _isiFilter() blocks this signal while it fills
        // the boxes itself.
        connect(_filter[i], &QComboBox::currentIndexChanged, this, [this] { _saring(); });
    }
    if (!_sempit) {
        auto *h = new QHBoxLayout(_barFilter);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        // Ignoring the natural widths lets the weights 3, 2, 2, 2, 2 divide the bar: of 590 px the
        // four gaps of 10 leave 550, giving 150 to the search and 100 to each filter.
        _cari->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        h->addWidget(_cari, 3, Qt::AlignBottom);
        for (QWidget *k : kotak) {
            k->setParent(_barFilter);
            k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            h->addWidget(k, 2);
        }
    } else {
        auto *bv = new QVBoxLayout(_barFilter);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->setSpacing(8);
        bv->addWidget(_cari);
        auto *isi = new QWidget;
        auto *h = new QHBoxLayout(isi);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        for (QWidget *k : kotak) {
            // Four boxes of 140 with three gaps of 8 need 584 px, more than a narrow bar may have,
            // so they scroll sideways.
            k->setFixedWidth(140);
            h->addWidget(k);
        }
        h->addStretch(1);
        QScrollArea *s = gulir(isi, _barFilter, true);
        s->setFixedHeight(78);
        bv->addWidget(s);
    }
    // Shown by _saring() once the units are loaded; before that there is nothing to filter.
    _barFilter->hide();
    atas->addWidget(_barFilter);
    _kepalaKolom = new KepalaKolom(this);
    _kepalaKolom->setVisible(!_sempit);
    atas->addWidget(_kepalaKolom);
    v->addLayout(atas);

    _isiDaftar = new QWidget;
    _lapisDaftar = new QVBoxLayout(_isiDaftar);
    // The scroll bar, always on, stands in the right margin: the rows end where the header band
    // ends, whether the list scrolls or not.
    _lapisDaftar->setContentsMargins(t, 0, std::max(0, t - BilahGulir::kTebal), 0);
    _lapisDaftar->setSpacing(0);
    v->addWidget(gulir(_isiDaftar, this, false, true), 1);
    GayaTeksTema gk;
    gk.ukuran = 12;
    gk.warna = &Tok::teksSekunder;
    _kaki = new TeksTema({}, gk, this);
    _kaki->setObjectName(QStringLiteral("kakiUnit"));
    _kaki->setContentsMargins(t, 0, t, 0);
    _kaki->hide();
    v->addWidget(_kaki);
    _fokusAwal = !_sempit;
    if (_sempit)
        _cari->setFocusPolicy(Qt::ClickFocus); // no focus on opening in a narrow window
    // Starts after all the parts exist, since the first call of _saring() inside it already sets
    // the head, the filter bar, the list and the foot.
    _muat();
}

PickerUnit::~PickerUnit() = default;

void PickerUnit::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Before the units are loaded the field lies in the hidden filter bar, so the focus waits.
    // Whichever comes last, this show or the end of _muat(), gives the focus and clears the flag.
    if (_fokusAwal && _termuat) {
        _fokusAwal = false;
        QTimer::singleShot(0, _cari, [c = _cari] { c->setFocus(); });
    }
}

// Keeps the units of one project and sorts them by cluster, then block. The sort is stable, so
// units with the same cluster and block stay in the order the loader gave.
QList<Unit> PickerUnit::urutkan(QList<Unit> unit, const QString &proyekId)
{
    unit.removeIf([&](const Unit &u) { return u.proyekId != proyekId; });
    std::stable_sort(unit.begin(), unit.end(), [](const Unit &a, const Unit &b) {
        // Plain string comparison by character code: "A10" comes before "A2", and capitals before
        // small letters.
        return (a.cluster % u' ' % a.blok) < QString(b.cluster % u' ' % b.blok);
    });
    return unit;
}

// Loads the units by the same scheme of rounds as the search picker. On failure _termuat stays
// false, so _saring() shows the error with its retry button.
QCoro::Task<void> PickerUnit::_muat()
{
    if (_lepas)
        co_return;
    const int putaran = ++_putaran;
    _termuat = false;
    _galat.reset();
    _saring();
    QPointer<PickerUnit> hidup(this);
    // The loader is copied into the coroutine's frame, because the member may be emptied or
    // destroyed during the wait.
    MuatUnit muat = _muatUnit;
    const QString id = _proyek.id;
    QList<Unit> unit;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<Unit>> tugas = muat();
        unit = co_await std::move(tugas);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup || hidup->_putaran != putaran)
        co_return;
    if (galat) {
        hidup->_galat = galat;
        hidup->_saring();
        co_return;
    }
    // The order matters: _isiFilter() collects its choices from _unit, and _saring() needs both
    // _termuat and the filled filters.
    hidup->_unit = urutkan(std::move(unit), id);
    hidup->_termuat = true;
    hidup->_isiFilter();
    hidup->_saring();
    // The tags are requested after the first successful load and not again after later ones.
    if (!hidup->_tagDiminta) {
        hidup->_tagDiminta = true;
        hidup->_ambilTag();
    }
    // A picker not yet visible keeps the flag, and showEvent() gives the focus instead.
    if (hidup->_fokusAwal && hidup->isVisible()) {
        hidup->_fokusAwal = false;
        hidup->_cari->setFocus();
    }
}

// Fetches the tags for their order in the LOT filter. The units are already on screen by then, and
// a failure leaves them usable with the tags in order of appearance.
QCoro::Task<void> PickerUnit::_ambilTag()
{
    QPointer<PickerUnit> hidup(this);
    MuatTag muat = _muatTag;
    QList<UnitTag> tags;
    if (muat) {
        try {
            QCoro::Task<QList<UnitTag>> tugas = muat();
            tags = co_await std::move(tugas);
        } catch (...) {
            tags.clear(); // a failure reads as no tags
        }
    }
    if (!hidup)
        co_return;
    hidup->_tags = tags;
    hidup->_isiFilter();
    // Filling the filters sends no signal, so the list is brought in line with their present
    // choices here.
    hidup->_saring();
}

void PickerUnit::cobaLagi()
{
    _muat();
}

// Stops further loading and makes a running load of units drop its result. Unlike in the search
// picker, _saring() needs no guard: it works on the units the picker holds itself.
void PickerUnit::lepasSumber()
{
    _lepas = true;
    ++_putaran;
    _muatUnit = {};
    _muatTag = {};
}

// Refills the four filters from the values found in the units, keeping the present choices.
// Cluster, type and subcategory are sorted as text. Tags are told apart by id, and the first title
// met for an id is the one shown.
void PickerUnit::_isiFilter()
{
    QStringList nilai[3];
    QStringList tagId;
    QHash<QString, QString> tagJudul;
    for (const Unit &u : std::as_const(_unit)) {
        const QString v[3] = {u.cluster, u.tipe, u.subkategori};
        for (int i = 0; i < 3; ++i)
            if (!v[i].isEmpty() && !nilai[i].contains(v[i]))
                nilai[i].append(v[i]);
        for (const UnitTag &t : u.tags)
            if (!tagId.contains(t.id)) {
                tagId.append(t.id);
                tagJudul.insert(t.id, t.judul);
            }
    }
    QStringList urutTag;
    // Tags carried by some unit come in the order of _tags, and the rest follow. If the units
    // carry t3, t1 and x and _tags is t1, t2, t3, the result is t1, t3, x.
    if (_tags) {
        for (const UnitTag &t : std::as_const(*_tags))
            if (tagId.contains(t.id) && !urutTag.contains(t.id))
                urutTag.append(t.id);
    }
    for (const QString &id : std::as_const(tagId))
        if (!urutTag.contains(id))
            urutTag.append(id);
    for (int i = 0; i < 4; ++i) {
        QComboBox *c = _filter[i];
        const QVariant lama = c->currentData();
        // Clearing and adding items move the current index. Unblocked, each move would run
        // _saring() with filters half filled.
        const QSignalBlocker blok(c);
        c->clear();
        // An invalid value stands for no restriction, which _saring() tests with isValid().
        c->addItem(QStringLiteral("Semua"), QVariant());
        if (i < 3) {
            std::sort(nilai[i].begin(), nilai[i].end());
            for (const QString &s : std::as_const(nilai[i]))
                c->addItem(s, s);
        } else {
            for (const QString &id : std::as_const(urutTag))
                c->addItem(tagJudul.value(id), id);
        }
        // findData() gives -1 when the earlier choice no longer occurs in the units, and the
        // filter then falls back to "Semua".
        const int k = lama.isValid() ? c->findData(lama) : 0;
        c->setCurrentIndex(k < 0 ? 0 : k);
    }
}

QString PickerUnit::subjudul() const
{
    return _kepala->subjudul();
}

QString PickerUnit::teksKaki() const
{
    return _kaki->teks();
}

QList<QWidget *> PickerUnit::baris() const
{
    return barisKetukDi(_lapisDaftar);
}

// Rebuilds the rows from the units, the four filters and the query. A unit has to pass all of
// them. Until the units are loaded the filters and the foot are hidden and the list holds the
// loading or failure view.
void PickerUnit::_saring()
{
    kosongkan(_lapisDaftar);
    _tampil.clear();
    _barFilter->setVisible(_termuat);
    _kaki->setVisible(_termuat);
    if (!_termuat) {
        _kepala->setSubjudul(_proyek.nama);
        _lapisDaftar->addWidget(muatAtauGalat(
            _galat, [this] { cobaLagi(); }, _isiDaftar));
        _lapisDaftar->addStretch(1);
        return;
    }
    _kepala->setSubjudul(_proyek.nama % QStringLiteral(" · ") % QString::number(_unit.size()) %
                         QStringLiteral(" unit tersedia"));
    const QVariant pilih[4] = {_filter[0]->currentData(), _filter[1]->currentData(), _filter[2]->currentData(),
                               _filter[3]->currentData()};
    for (const Unit &u : std::as_const(_unit)) {
        if (pilih[0].isValid() && u.cluster != pilih[0].toString())
            continue;
        if (pilih[1].isValid() && u.tipe != pilih[1].toString())
            continue;
        if (pilih[2].isValid() && u.subkategori != pilih[2].toString())
            continue;
        // One matching tag is enough. A unit without tags fails as soon as a tag is chosen, since
        // none_of over an empty list is true.
        if (pilih[3].isValid() &&
            std::none_of(u.tags.begin(), u.tags.end(), [&](const UnitTag &t) { return t.id == pilih[3].toString(); }))
            continue;
        // The fields are joined with spaces, so the words of a query may be spread over them:
        // "mawar 36" can match the cluster by one word and the type by the other.
        if (!_query.isEmpty() && !pickers::cocok(u.blok % u' ' % u.cluster % u' ' % u.tipe % u' ' % u.luas(), _query))
            continue;
        _tampil.append(u);
    }
    _kaki->setTeks(QStringLiteral("Menampilkan ") % QString::number(_tampil.size()) % QStringLiteral(" dari ") %
                   QString::number(_unit.size()) % QStringLiteral(" unit"));
    if (_tampil.isEmpty()) {
        _lapisDaftar->addWidget(kosong(QStringLiteral("Tidak ada unit yang cocok dengan filter"), _isiDaftar));
        _lapisDaftar->addStretch(1);
        return;
    }
    for (int k = 0; k < _tampil.size(); ++k) {
        if (k > 0)
            _lapisDaftar->addWidget(new GarisPemisah(16, 16, _isiDaftar));
        const Unit &u = _tampil[k];
        const bool dipakai = _dipakai.contains(u.id);
        // A unit already held by a sale stays in the list but gets no handler, which makes its row
        // inert. For the others the handler copies the unit, because _tampil is emptied at the
        // next filtering while the clicked row may still be at work.
        std::function<void()> ketuk;
        if (!dipakai)
            ketuk = [this, u] { Q_EMIT dipilih(u); };
        auto *b = new BarisPilihan(_bangunBaris(u, _sempit),
                                   _sempit ? QMargins(12, 10, 12, 10) : QMargins(kTepiKolom, 12, kTepiKolom, 12),
                                   std::move(ketuk), _isiDaftar);
        b->setObjectName(QStringLiteral("barisUnit"));
        _lapisDaftar->addWidget(b);
    }
    _lapisDaftar->addStretch(1);
}

// Builds the inner view of one unit: seven columns in a wide window, otherwise up to four stacked
// lines of which only the first is certain. It handles no taps; BarisPilihan around it does.
QWidget *PickerUnit::_bangunBaris(const Unit &u, bool sempit)
{
    auto *w = new QWidget;
    // The position of the sale holding the unit, 0 when none does (positions start at 1).
    const int n = _dipakai.value(u.id, 0);
    if (!sempit) {
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(kJarakKolom);
        auto *blok = new QWidget(w);
        auto *bv = new QVBoxLayout(blok);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->setSpacing(2);
        bv->addWidget(teks(u.blok, 14, 700, &Tok::aksenTeks, blok));
        if (n)
            bv->addWidget(teks(teksDipilih(n), 11, 400, &Tok::bahaya, blok));
        // As with the texts, the width comes from the column's weight, so the notice under the
        // block cannot widen the first column.
        blok->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(blok, kFlex[0]);
        h->addWidget(teks(u.cluster, 13, 400, &Tok::teks, w), kFlex[1]);
        h->addWidget(teks(u.tipe, 13, 400, &Tok::teks, w), kFlex[2]);
        h->addWidget(teks(u.luas(), 13, 400, &Tok::teksSekunder, w), kFlex[3]);
        QWidget *kat;
        if (u.subkategori.isEmpty())
            kat = teks(QStringLiteral("–"), 13, 400, &Tok::teksRedup, w);
        else {
            // The box takes the column's width and the stretch inside it takes up the spare room,
            // so the pill keeps its own width at the left.
            kat = new QWidget(w);
            auto *kh = new QHBoxLayout(kat);
            kh->setContentsMargins(0, 0, 0, 0);
            kh->addWidget(new Pill(u.subkategori, std::nullopt, kat));
            kh->addStretch(1);
            kat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        h->addWidget(kat, kFlex[4]);
        QList<QWidget *> tag;
        for (const UnitTag &t : u.tags)
            tag.append(new TagChip(t));
        auto *lot = new DeretChip(tag, w, 4);
        lot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(lot, kFlex[5]);
        h->addWidget(teks(rupiah(u.hargaStandar), 13.5, 600, &Tok::teks, w, Qt::AlignRight | Qt::AlignVCenter),
                     kFlex[6]);
        return w;
    }
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *h = new QHBoxLayout;
    h->setSpacing(10);
    h->addWidget(teks(u.blok, 14.5, 700, &Tok::aksenTeks, w), 1);
    auto *harga = teks(rupiah(u.hargaStandar), 13.5, 600, &Tok::teks, w, Qt::AlignRight | Qt::AlignVCenter);
    // Undoes the Ignored width set by teks(): the price takes the room it needs and the block name
    // gets the rest of the line.
    harga->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    h->addWidget(harga, 0);
    v->addLayout(h);
    QStringList bagian;
    // Empty parts and an area that is just "/" are left out, so no separator stands alone:
    // "Mawar", an empty type and "36/72" give "Mawar  ·  36/72".
    for (const QString &s : {u.cluster, u.tipe, u.luas()})
        if (!s.isEmpty() && s != QStringLiteral("/"))
            bagian.append(s);
    if (!bagian.isEmpty())
        v->addWidget(teks(bagian.join(QStringLiteral("  ·  ")), 12.5, 400, &Tok::teksSekunder, w));
    if (n)
        v->addWidget(teks(teksDipilih(n), 11.5, 400, &Tok::bahaya, w));
    if (!u.subkategori.isEmpty() || !u.tags.isEmpty())
        v->addWidget(deretLabel(u, w));
    return w;
}

QCoro::Task<std::optional<Unit>> showUnitPicker(QWidget *konteks, QHash<QString, int> dipakai,
                                                PickerUnit::MuatUnit muatUnit, PickerUnit::MuatTag muatTag,
                                                Proyek proyek)
{
    // The unit itself travels through this shared slot; the value of the dialog only tells that a
    // choice was made. The slot is shared because the handler and this coroutine both need it,
    // whichever ends last.
    auto hasilUnit = std::make_shared<std::optional<Unit>>();
    std::function<PickerUnit *(QWidget *, QPointer<DialogMotion>)> buat = [=](QWidget *k, QPointer<DialogMotion> dp) {
        auto *p = new PickerUnit(proyek, dipakai, muatUnit, muatTag, k);
        QObject::connect(p, &PickerUnit::dipilih, k, [dp, hasilUnit](const Unit &u) {
            *hasilUnit = u;
            // The slot is filled before the dialog closes, as the coroutine below reads it once
            // the dialog's value arrives.
            if (dp)
                dp->tutup(QVariant(true));
        });
        return p;
    };
    QCoro::Task<std::optional<QVariant>> tugas = bukaDialogPicker(konteks, QSize(1020, 680), std::move(buat));
    const std::optional<QVariant> hasil = co_await std::move(tugas);
    // Closed without a value, for instance by "Tutup" or because the page of `konteks` went away.
    if (!hasil)
        co_return std::nullopt;
    co_return *hasilUnit;
}

} // namespace lotwise
