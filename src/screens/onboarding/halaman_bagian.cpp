// The section page of the onboarding dialog: the section's heading, question, explanation and
// progress, the action bar (select-all, search, the answer for every ticked item) and the items,
// as a table on wide windows and as cards on narrow ones.
//
// A session can hold a few thousand items, so the rows are built as they scroll: a row is made
// when it comes within a margin below the viewport, and once made it is kept for the life of
// the page and reused when a search shows it again. A change of the state updates the rows that
// are placed, in place; a change of the search only hides, places and shows rows.

#include "screens/onboarding/jawab_onboarding.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProperty>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "ikon.h"
#include "services/keadaan_onboarding.h"
#include "services/langkah_tugas.h"
#include "services/tindak_lanjut.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// The column of the page grows no wider than this; resizeEvent() centres it in a wider page.
constexpr int kLebarMaks = 1080;
// These column measures are used through tataKolom() by both the header and the rows, which is
// what keeps the two aligned.
constexpr int kKolomCentang = 48;
constexpr int kKolomIsi = 76;
constexpr int kJarakKolom = 16;
constexpr int kTepiKanan = 12;
constexpr int kPadBaris = 14;
constexpr int kTinggiBarisMin = 64;
constexpr int kJarakKartu = 10;
// Only the first rows of a list make an entrance; the rest are shown at once.
constexpr int kMunculTabel = 12;
constexpr int kMunculKartu = 8;
// How far below the viewport rows are built ahead of the scroll.
constexpr int kRuangDepan = 600;
// The viewport height assumed before the list has one (not yet shown).
constexpr int kTinggiAwal = 800;

QString judulItem(const LangkahTugas &l)
{
    // An item without a title is shown under its question.
    return l.judul.isEmpty() ? l.pertanyaan : l.judul;
}

// The first two info lines, empty ones left out, joined by " · ".
QString barisInfo(const LangkahTugas &l)
{
    QStringList s;
    // Only the first two entries are looked at, and an empty one is not replaced by the third:
    // "A", "", "B" gives just "A".
    for (int k = 0; k < std::min<qsizetype>(2, l.rincian.size()); ++k)
        if (!l.rincian.at(k).teks.isEmpty())
            s << l.rincian.at(k).teks;
    return s.join(QStringLiteral(" · "));
}

int tinggiUntuk(const QWidget *w, int lebar)
{
    // A widget whose height does not depend on its width is taken at its hinted height, so the
    // list can place both kinds.
    return w->hasHeightForWidth() ? w->heightForWidth(lebar) : w->sizeHint().height();
}

// Runs a recording of the state and swallows its failure: a failure while recording is not
// shown in the dialog (the item keeps its earlier state and its busy mark is cleared).
QCoro::Task<void> jawabAman(QPointer<KeadaanOnboarding> k, QList<int> indeks, QString teks)
{
    // Nothing is recorded for a state that is gone or closed, or for no items. Callers can
    // therefore pass on a selection that has become empty in the meantime.
    if (!k || k->tertutup() || indeks.isEmpty())
        co_return;
    // Both the call and the wait are inside the try, so an exception thrown at once and one thrown
    // later end up in the same log line. The callers in menus drop the task and would not see
    // either.
    try {
        QCoro::Task<void> t = k->jawabSemua(std::move(indeks), std::move(teks));
        co_await std::move(t);
    } catch (const std::exception &e) {
        qWarning("Jawaban tugas tidak tercatat: %s", e.what());
    } catch (...) {
        qWarning("Jawaban tugas tidak tercatat");
    }
}

QCoro::Task<void> isiAman(QPointer<QWidget> konteks, QPointer<KeadaanOnboarding> k, int i)
{
    // The same guard and the same catching as in jawabAman(), for the direct fill. The page starts
    // this task and drops it, so a failure has to end here.
    if (!konteks || !k || k->tertutup())
        co_return;
    try {
        QCoro::Task<void> t = isiLangsung(konteks, k, i);
        co_await std::move(t);
    } catch (const std::exception &e) {
        qWarning("Isi langsung gagal: %s", e.what());
    } catch (...) {
        qWarning("Isi langsung gagal");
    }
}

// "Alasan lain…": asks for the free reason, then answers the items `ambil` gives at that moment
// (the ticked items are taken when the choice is made).
QCoro::Task<void> lainLaluJawab(QPointer<QWidget> konteks, QPointer<KeadaanOnboarding> k, QString prompt,
                                std::function<QList<int>()> ambil)
{
    if (!konteks || !k)
        co_return;
    QCoro::Task<std::optional<QString>> t = alasanLain(konteks, std::move(prompt));
    const std::optional<QString> teks = co_await std::move(t);
    // No value or an empty text means there is no reason to record. The state is tested again
    // because it may have gone or been closed during the wait; `konteks` is no longer needed from
    // here on.
    if (!teks || teks->isEmpty() || !k || k->tertutup())
        co_return;
    // `ambil` is called only now, after the wait, so ticks changed while the prompt was open are
    // respected. It has to be callable even if the page has gone.
    QCoro::Task<void> j = jawabAman(k, ambil(), *teks);
    co_await std::move(j);
}

// The reason sheet, then the answer or the free-reason steps.
QCoro::Task<void> lembarLaluJawab(QPointer<QWidget> konteks, QPointer<KeadaanOnboarding> k, QString judul,
                                  QStringList alasan, std::optional<QString> terpilih, QString prompt,
                                  std::function<QList<int>()> ambil)
{
    if (!konteks || !k)
        co_return;
    QCoro::Task<std::optional<QString>> t = pilihAlasanLembar(konteks, std::move(judul), std::move(alasan), terpilih);
    const std::optional<QString> pilihan = co_await std::move(t);
    // `konteks` is tested again as well, because the free-reason prompt may still have to be
    // opened on it.
    if (!pilihan || !konteks || !k || k->tertutup())
        co_return;
    // The marker stands for a choice, not for an answer, so it must be sorted out before
    // jawabAman(); otherwise it would be recorded as the reason itself.
    if (*pilihan == KeadaanOnboarding::penandaLain()) {
        QCoro::Task<void> l = lainLaluJawab(konteks, k, std::move(prompt), std::move(ambil));
        co_await std::move(l);
        co_return;
    }
    QCoro::Task<void> j = jawabAman(k, ambil(), *pilihan);
    co_await std::move(j);
}

// The entries of a reason menu: every reason (48 high), a divider, "Alasan lain…".
QList<EntriMenu> entriAlasan(const QStringList &alasan, const std::optional<QString> &terpilih)
{
    QList<EntriMenu> e;
    for (const QString &r : alasan) {
        // The reason serves as both the value and the label, so the text the menu hands back can
        // be recorded as it is.
        EntriMenu m = EntriMenu::item(r, r);
        m.tinggi = 48;
        // With no current reason, as in the bulk menu, no entry is marked.
        m.pilih = terpilih && *terpilih == r;
        e << m;
    }
    // The divider needs something above it: an empty list gives "Alasan lain…" alone.
    if (!alasan.isEmpty())
        e << EntriMenu::garis();
    e << EntriMenu::item(KeadaanOnboarding::penandaLain(), QStringLiteral("Alasan lain…"), QStringLiteral("edit_note"));
    return e;
}

// ---------------------------------------------------------------------------------------------
// The reason control: the answer (or "Pilih alasan") with its icon and an expand arrow, on a
// light tint of the success colour once answered. A tap (or Space, Enter) runs its action.

class KontrolAlasan final : public KontrolKlik {
public:
    // The action receives this control, so that a menu can be anchored to it.
    KontrolAlasan(int tinggiMin, std::function<void(QWidget *)> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _tinggiMin(tinggiMin)
        , _aksi(std::move(aksi))
    {
        setObjectName(QStringLiteral("alasan"));
        setAttribute(Qt::WA_Hover);
        // Without focus the control would get no key events, and keyPressEvent() could not run the
        // action.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Pilih alasan"));
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }

    void setJawaban(const std::optional<QString> &jawaban, bool diisi)
    {
        // Rows call this at each refresh of what they show, so an unchanged answer returns early
        // and causes no new layout or repaint.
        if (_jawaban == jawaban && _diisi == diisi)
            return;
        _jawaban = jawaban;
        _diisi = diisi;
        // A new answer can wrap to a second line, and its font is heavier than that of the
        // placeholder, so the height may change.
        updateGeometry();
        update();
    }
    QString teks() const { return _jawaban.value_or(QStringLiteral("Pilih alasan")); }
    QString ikon() const
    {
        // Without an answer `_diisi` plays no part. With one it chooses between the pen, for a
        // filled item, and the tick.
        if (!_jawaban)
            return QStringLiteral("help_outline");
        return _diisi ? QStringLiteral("edit_note") : QStringLiteral("check_circle");
    }
    void klik()
    {
        if (_aksi)
            _aksi(this);
    }

    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    QSize minimumSizeHint() const override { return {80, _tinggiMin}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // At most two lines count, with 9 above and below. For a minimum of 40, a text of 17.2
        // gives 18 + 18 = 36 and so 40, while one of 34.4 gives 35 + 18 = 53.
        const qreal h = tinggiTeksBungkus(teks(), _font(), _lebarTeks(w), 2);
        return std::max(_tinggiMin, int(std::ceil(h)) + 2 * 9);
    }

protected:
    void diklik() override { klik(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        // These keys are used up here; the others go to the base class, so moving the focus and
        // closing the dialog by key still work.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            klik();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor latar = _jawaban ? diAtas(t.sukses, 0.10, t.permukaan) : t.isian;
        // Hovering mixes in 0.6 of the stronger tint and pressing mixes in all of it, starting
        // from the answered or the unanswered background.
        if (hover() || tekan())
            latar = campur(latar, _jawaban ? diAtas(t.sukses, 0.18, t.permukaan) : t.isianKuat, tekan() ? 1.0 : 0.6);
        p.setPen(hasFocus() ? QPen(t.aksen, 1.5) : QPen(Qt::NoPen));
        p.setBrush(latar);
        p.drawRoundedRect(r, 10, 10);
        const QColor warnaIkon = _jawaban ? t.sukses : t.teksRedup;
        lukisIkonMaterial(p, QRectF(10, (height() - 18) / 2.0, 18, 18), ikon(), warnaIkon, 18);
        const qreal lebar = _lebarTeks(width());
        const QFont f = _font();
        const qreal h = tinggiTeksBungkus(teks(), f, lebar, 2);
        lukisTeksBungkus(p, QRectF(36, (height() - h) / 2.0, lebar, h + 1), teks(), f,
                         _jawaban ? t.teks : t.teksSekunder, 2);
        lukisIkonMaterial(p, QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), QStringLiteral("expand_more"),
                          t.teksRedup, 18);
    }

private:
    QFont _font() const { return Tema::aktif().fontPx(13, _jawaban ? 500 : 400); }
    // 36 on the left holds the icon and its gaps, 32 on the right the arrow: a control 200 wide
    // leaves 132 for text. The floor of 10 keeps the wrapping width positive in a very narrow
    // control.
    static qreal _lebarTeks(int w) { return std::max(10, w - 36 - 32); }

    int _tinggiMin;
    std::function<void(QWidget *)> _aksi;
    std::optional<QString> _jawaban;
    bool _diisi = false;
};

// ---------------------------------------------------------------------------------------------
// Rows

// What every row needs from its page: the state and the actions.
struct KonteksBaris {
    // Rows keep a plain pointer to this struct, so it has to outlive them and stay at one address.
    // It lives in HalamanBagian::Isi, and the page's destructor deletes the rows first.
    QPointer<KeadaanOnboarding> keadaan;
    std::function<void(int, bool)> centang;
    std::function<void(int, QWidget *)> alasan; // the reason menu (table) or sheet (cards)
    std::function<void(int)> isi;
    bool kolomIsi = false;     // the table keeps the fill column
    bool centangKartu = false; // the cards show their tick box (two or more visible)
};

// One row of the list (a table row or a card) for item `indeks`.
class BarisDasar : public QWidget {
public:
    // The first segarkan() is left to the derived constructors: it calls virtual functions that
    // are pure here, and it needs the child widgets to exist.
    BarisDasar(int indeks, const KonteksBaris *k, QWidget *parent)
        : QWidget(parent)
        , _indeks(indeks)
        , _k(k)
    {
    }
    int indeks() const { return _indeks; }
    // Reads the item's state again and shows it; false when nothing it shows had changed.
    bool segarkan()
    {
        // Takes a snapshot of all that the row shows and compares it with the last one. On the
        // first call there is none yet, so the row is always filled in.
        Jejak j = _jejakSekarang();
        if (_jejak && *_jejak == j)
            return false;
        // The result tells DaftarBaris whether the rows have to be placed anew, since changed
        // contents can change the height.
        _jejak = std::move(j);
        _tampilkan();
        return true;
    }

protected:
    // Shows the item's state (after a change of it).
    virtual void _tampilkan() = 0;
    // The "Terakhir" line's form: with the bracket (table) or without (card).
    virtual bool _bentukKurung() const = 0;

    // The index is used unchecked, so it has to be a valid position in the session's list of
    // items.
    const LangkahTugas &item() const { return _k->keadaan->sesi().langkah.at(_indeks); }
    bool dijawab() const { return _k->keadaan->jawaban().contains(_indeks); }
    std::optional<QString> jawaban() const
    {
        const auto it = _k->keadaan->jawaban().constFind(_indeks);
        return it == _k->keadaan->jawaban().cend() ? std::nullopt : std::optional<QString>(*it);
    }
    // The "Terakhir" text of the item's latest note while it has no answer here, else "".
    QString terakhir(bool kurung)
    {
        // An answer given here replaces the hint about the last note, so the line is empty from
        // then on.
        if (dijawab())
            return {};
        const int rev = TindakLanjutStore::revisi.value();
        // The text is looked up again only when the store's revision or the wanted form differs
        // from the cached one. Ticking items refreshes many rows but leaves the revision alone, so
        // it costs no lookup in the store.
        if (_revTerakhir != rev || _kurung != kurung) {
            _revTerakhir = rev;
            _kurung = kurung;
            const LangkahTugas &l = item();
            const std::optional<CatatanTL> c = TindakLanjutStore::terakhir(l.kunci, l.grup);
            _terakhir = c ? KeadaanOnboarding::teksTerakhir(*c, kurung) : QString();
        }
        return _terakhir;
    }

    // A row belongs to one item for its whole life; the list keeps rows by this index and does not
    // hand them to other items.
    const int _indeks;
    const KonteksBaris *_k;

private:
    // What a row shows of the state: it is redrawn only when this changes.
    struct Jejak {
        // A value that _tampilkan() shows and that can change must have a field here, or a change
        // of it would not reach the screen.
        bool pilih;
        bool sibuk;
        bool diisi;
        bool centangKartu;
        std::optional<QString> jawaban;
        QString terakhir;
        bool operator==(const Jejak &) const = default;
    };
    Jejak _jejakSekarang()
    {
        const KeadaanOnboarding *k = _k->keadaan;
        // The values must stand in the order of the fields. The first four are all bool, so two of
        // them swapped would still compile.
        return {k->dipilih().contains(_indeks),
                k->sibuk().contains(_indeks),
                k->diisi().contains(_indeks),
                _k->centangKartu,
                jawaban(),
                terakhir(_bentukKurung())};
    }

    std::optional<Jejak> _jejak;
    int _revTerakhir = -1;
    bool _kurung = false;
    QString _terakhir;
};

// The horizontal places of the table's columns in a row of width `lebar`.
struct TataKolom {
    // These carry the horizontal place only; rows and header work out the vertical place
    // themselves.
    QRect centang, konsumen, keterangan, alasan, isi;
};
TataKolom tataKolom(int lebar, bool kolomIsi)
{
    // Example for a width of 1000 with the fill column: the text columns end at 1000 - 12 - 92 =
    // 896 and each gets (896 - 48 - 32) / 3 = 272. They start at 48, 336 and 624.
    TataKolom t;
    t.centang = QRect(0, 0, kKolomCentang, 0);
    int x = kKolomCentang;
    const int ujung = lebar - kTepiKanan - (kolomIsi ? kKolomIsi + kJarakKolom : 0);
    // The lower limit of 30 keeps the widths positive in a very narrow row, at the price of
    // columns that run past its end.
    const int w = std::max(30, (ujung - x - 2 * kJarakKolom) / 3);
    t.konsumen = QRect(x, 0, w, 0);
    x += w + kJarakKolom;
    t.keterangan = QRect(x, 0, w, 0);
    x += w + kJarakKolom;
    // The last text column takes what the division leaves over: at a width of 1001 it is 273 wide
    // and the others 272.
    t.alasan = QRect(x, 0, std::max(30, ujung - x), 0);
    if (kolomIsi)
        t.isi = QRect(ujung + kJarakKolom, 0, kKolomIsi, 0);
    return t;
}

// The column header: a blank over the tick boxes, KONSUMEN, KETERANGAN, ALASAN, and the blank of
// the fill column.
class KepalaTabel final : public QWidget {
public:
    KepalaTabel(bool kolomIsi, QWidget *parent)
        : QWidget(parent)
        , _kolomIsi(kolomIsi)
    {
        setObjectName(QStringLiteral("bagian.kepalaTabel"));
        setFixedHeight(42);
    }
    bool kolomIsi() const { return _kolomIsi; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        // The rows below lie beside a scroll bar that always keeps its room.
        const TataKolom k = tataKolom(width() - BilahGulir::kTebal, _kolomIsi);
        p.setFont(Tema::aktif().fontPx(11.5, 700, 1.0));
        p.setPen(t.teksRedup);
        const std::pair<QRect, QString> judul[] = {{k.konsumen, QStringLiteral("KONSUMEN")},
                                                   {k.keterangan, QStringLiteral("KETERANGAN")},
                                                   {k.alasan, QStringLiteral("ALASAN")}};
        // The titles are elided to their column, so a narrow table does not let one run into the
        // next.
        for (const auto &[r, s] : judul)
            p.drawText(QRect(r.x(), 0, r.width(), height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(s, Qt::ElideRight, r.width()));
    }

private:
    bool _kolomIsi;
};

// A row of the table.
class BarisTabel final : public BarisDasar {
public:
    BarisTabel(int indeks, const KonteksBaris *k, QWidget *parent)
        : BarisDasar(indeks, k, parent)
        , _tint(this, motion::kDurasiKecilMs)
    {
        setObjectName(QStringLiteral("baris-%1").arg(indeks));
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        const LangkahTugas &l = item();
        // The box only reports the wish to the state through `konteks.centang`. What it shows
        // afterwards comes back by way of segarkan() and _tampilkan().
        _centang = new KotakCentang(
            [k, indeks](bool mau) {
                if (k->centang)
                    k->centang(indeks, mau);
            },
            this, GayaCentang::pilihan());
        _centang->setObjectName(QStringLiteral("centang"));
        // This row has no layout object; _tata() places each child by hand, so sizes have to be
        // set explicitly.
        _centang->resize(_centang->sizeHint());
        _judul = new TeksTema(judulItem(l), GayaTeksTema::dengan(14.5, 600), this);
        _judul->setObjectName(QStringLiteral("judul"));
        _info = new TeksTema(barisInfo(l), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), this);
        _info->setObjectName(QStringLiteral("info"));
        // Hiding an empty line also takes it out of the height, since _tinggiKonsumen() skips
        // hidden labels.
        _info->setVisible(!_info->teks().isEmpty());
        _ket = new TeksTema(l.keterangan, GayaTeksTema::dengan(13.5, 400, &Tok::peringatan, 2), this);
        _ket->setObjectName(QStringLiteral("keterangan"));
        GayaTeksTema gt = GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 2);
        gt.miring = true;
        _terakhir = new TeksTema({}, gt, this);
        _terakhir->setObjectName(QStringLiteral("terakhir"));
        _alasan = new KontrolAlasan(
            40,
            [k, indeks](QWidget *jangkar) {
                if (k->alasan)
                    k->alasan(indeks, jangkar);
            },
            this);
        _putar = new IndikatorPutar(20, 2.5, this);
        _putar->setObjectName(QStringLiteral("putar"));
        _putar->hide();
        // The button exists only for items that allow the direct fill; for the others `_isi` stays
        // null, and each use tests it.
        if (l.bolehIsi()) {
            GayaTombol g = GayaTombol::teksSaja();
            g.tinggi = 34;
            g.ukuranTeks = 13;
            g.padding = 10;
            _isi = new Tombol(
                QStringLiteral("Isi"),
                [k, indeks] {
                    if (k->isi)
                        k->isi(indeks);
                },
                this, g, QStringLiteral("edit"));
            _isi->setObjectName(QStringLiteral("isi"));
            _isi->setToolTip(l.petunjukIsi);
        }
        // Must come last: it runs _tampilkan(), which touches every child made above.
        segarkan();
    }

protected:
    bool _bentukKurung() const override { return true; }
    void _tampilkan() override
    {
        KeadaanOnboarding *k = _k->keadaan;
        const bool pilih = k->dipilih().contains(_indeks);
        const bool sibuk = k->sibuk().contains(_indeks);
        const std::optional<QString> j = jawaban();
        // Changes are animated only in a row on screen. One being built or brought back takes its
        // final look at once.
        _centang->setDicentang(pilih, isVisible());
        if (isVisible())
            _tint.ke(pilih ? 1 : 0);
        else
            _tint.setel(pilih ? 1 : 0);
        GayaTeksTema gk = _ket->gaya();
        // The explanation stands in the warning colour until the item is answered, then in the
        // quiet secondary one.
        gk.warna = j ? WarnaTema(&Tok::teksSekunder) : WarnaTema(&Tok::peringatan);
        _ket->setGaya(gk);
        const QString akhir = terakhir(true);
        if (_terakhir->teks() != akhir)
            _terakhir->setTeks(akhir);
        _terakhir->setVisible(!akhir.isEmpty());
        _alasan->setJawaban(j, k->diisi().contains(_indeks));
        // While the item is being recorded, the spinner takes the place of the reason control, so
        // no second choice can be started from it.
        _alasan->setVisible(!sibuk);
        _putar->setVisible(sibuk);
        if (_isi)
            _isi->setEnabled(!sibuk);
        // The cached height has to go before the layout is told of a change, or the list would be
        // given the height of the old texts.
        _tinggiCache = -1;
        updateGeometry();
        // Called directly because the row may keep its size, in which case no resize event would
        // come to place the children.
        _tata();
        update();
    }

public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // One width is remembered, which spares measuring the texts again in _tata() passes and
        // repeated questions from the list. _tampilkan() clears the value when the contents
        // change.
        if (w == _lebarCache && _tinggiCache >= 0)
            return _tinggiCache;
        // A row with a button of its own reserves the fill column even where the table as a whole
        // has none.
        const TataKolom c = tataKolom(w, _k->kolomIsi || _isi);
        const int h1 = _tinggiKonsumen();
        const int h2 = _tinggiKeterangan(c.keterangan.width());
        const int h3 = _alasan->heightForWidth(c.alasan.width());
        _lebarCache = w;
        // The tallest column decides. Heights of 38, 58 and 40 give 66, 86 and 64 with their
        // padding, so the row is 86; short texts stop at the minimum of 64.
        _tinggiCache = std::max({kTinggiBarisMin, h1 + 2 * kPadBaris, h2 + 2 * kPadBaris, h3 + 2 * 12});
        return _tinggiCache;
    }
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }

protected:
    void resizeEvent(QResizeEvent *) override { _tata(); }
    void paintEvent(QPaintEvent *) override
    {
        // An unticked row paints nothing, and the panel behind it shows through.
        if (_tint.nilai() <= 0)
            return;
        QPainter p(this);
        p.setOpacity(std::clamp(_tint.nilai(), 0.0, 1.0));
        p.fillRect(rect(), Tok::aktif().aksenLembut);
    }

private:
    // The customer column's two single lines.
    int _tinggiKonsumen() const
    {
        int h = _judul->sizeHint().height();
        // isHidden() is used rather than isVisible(): the list measures a row before showing it,
        // when every child still counts as not visible and the line would be left out of the
        // height.
        if (!_info->isHidden())
            h += 2 + _info->sizeHint().height();
        return h;
    }
    int _tinggiKeterangan(int w) const
    {
        int h = _ket->heightForWidth(w);
        // The last note adds its gap of 4 only when it is shown, in step with the placing in
        // _tata().
        if (!_terakhir->isHidden())
            h += 4 + _terakhir->heightForWidth(w);
        return h;
    }
    void _tata()
    {
        // Each column is centred on the row's height as a block of its own, so a long explanation
        // does not pull the title to the top. The heights must be measured as in heightForWidth(),
        // or blocks would stick out of the row.
        const int h = height();
        const TataKolom c = tataKolom(width(), _k->kolomIsi || _isi);
        const QSize sc = _centang->sizeHint();
        _centang->setGeometry((kKolomCentang - sc.width()) / 2 + 4, (h - sc.height()) / 2, sc.width(), sc.height());
        // Customer column, centred as a block.
        const int hk = _tinggiKonsumen();
        int y = (h - hk) / 2;
        const int hj = _judul->sizeHint().height();
        _judul->setGeometry(c.konsumen.x(), y, c.konsumen.width(), hj);
        y += hj + 2;
        _info->setGeometry(c.konsumen.x(), y, c.konsumen.width(), _info->sizeHint().height());
        // Explanation column.
        const int w2 = c.keterangan.width();
        const int hket = _tinggiKeterangan(w2);
        y = (h - hket) / 2;
        const int h21 = _ket->heightForWidth(w2);
        _ket->setGeometry(c.keterangan.x(), y, w2, h21);
        y += h21 + 4;
        if (!_terakhir->isHidden())
            _terakhir->setGeometry(c.keterangan.x(), y, w2, _terakhir->heightForWidth(w2));
        // Reason column.
        const int ha = _alasan->heightForWidth(c.alasan.width());
        _alasan->setGeometry(c.alasan.x(), (h - ha) / 2, c.alasan.width(), ha);
        // The spinner sits at the left of the reason column, where the hidden control has its
        // icon.
        _putar->setGeometry(c.alasan.x() + 8, (h - 20) / 2, 20, 20);
        if (_isi) {
            const QRect r = c.isi.isValid() ? c.isi : QRect(c.alasan.right() + 1, 0, kKolomIsi, 0);
            const int wi = std::min(r.width(), _isi->sizeHint().width());
            _isi->setGeometry(r.x() + (r.width() - wi) / 2, (h - _isi->height()) / 2, wi, _isi->height());
        }
    }

    KotakCentang *_centang;
    TeksTema *_judul;
    TeksTema *_info;
    TeksTema *_ket;
    TeksTema *_terakhir;
    KontrolAlasan *_alasan;
    IndikatorPutar *_putar;
    Tombol *_isi = nullptr;
    NilaiBergerak _tint;
    // Mutable because heightForWidth() is const and fills the cache. A height of -1 means that
    // nothing valid is stored.
    mutable int _lebarCache = -1;
    mutable int _tinggiCache = -1;
};

// The tinted box of a card's last note: a history icon and the text.
class KotakTerakhir final : public QWidget {
public:
    explicit KotakTerakhir(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("terakhir"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *tata = new QHBoxLayout(this);
        tata->setContentsMargins(10, 8, 10, 8);
        tata->setSpacing(8);
        auto *ikon = new IkonLabel(QStringLiteral("history"), 16, &Tok::teksRedup, this);
        // Aligned to the top, so the icon stays beside the first line when the note wraps.
        tata->addWidget(ikon, 0, Qt::AlignTop);
        _teks = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), this);
        tata->addWidget(_teks, 1);
    }
    // The card writes the note through this and hides the whole box when the text is empty.
    TeksTema *teks() const { return _teks; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    TeksTema *_teks;
};

// A card of the narrow list.
class KartuBagian final : public BarisDasar {
public:
    KartuBagian(int indeks, const KonteksBaris *k, QWidget *parent)
        : BarisDasar(indeks, k, parent)
        , _pilih(this, motion::kDurasiKecilMs)
        , _jawab(this, motion::kDurasiKecilMs)
    {
        setObjectName(QStringLiteral("kartu-%1").arg(indeks));
        setAttribute(Qt::WA_TranslucentBackground);
        const LangkahTugas &l = item();
        // Unlike the table row, the card leaves its height and the places of its children to
        // layouts, so there is nothing to measure or cache by hand.
        auto *tata = new QVBoxLayout(this);
        tata->setContentsMargins(14, 12, 14, 12);
        tata->setSpacing(8);

        auto *atas = new QHBoxLayout;
        atas->setSpacing(8);
        auto *kiri = new QVBoxLayout;
        kiri->setSpacing(2);
        _judul = new TeksTema(judulItem(l), GayaTeksTema::dengan(15, 600, &Tok::teks, 2), this);
        _judul->setObjectName(QStringLiteral("judul"));
        kiri->addWidget(_judul);
        const QString info = barisInfo(l);
        // The info comes from the item and is not refreshed, so an empty one needs no label at
        // all.
        if (!info.isEmpty()) {
            auto *ti = new TeksTema(info, GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 2), this);
            ti->setObjectName(QStringLiteral("info"));
            kiri->addWidget(ti);
        }
        atas->addLayout(kiri, 1);
        _centang = new KotakCentang(
            [k, indeks](bool mau) {
                if (k->centang)
                    k->centang(indeks, mau);
            },
            this, GayaCentang::pilihan());
        _centang->setObjectName(QStringLiteral("centang"));
        atas->addWidget(_centang, 0, Qt::AlignTop);
        tata->addLayout(atas);

        _ket = new TeksTema(l.keterangan, GayaTeksTema::dengan(13.5, 400, &Tok::peringatan, 3), this);
        _ket->setObjectName(QStringLiteral("keterangan"));
        _ket->setVisible(!l.keterangan.isEmpty());
        tata->addWidget(_ket);
        _terakhir = new KotakTerakhir(this);
        tata->addWidget(_terakhir);

        auto *bawah = new QHBoxLayout;
        bawah->setSpacing(8);
        _alasan = new KontrolAlasan(
            44,
            [k, indeks](QWidget *jangkar) {
                if (k->alasan)
                    k->alasan(indeks, jangkar);
            },
            this);
        // This control and the spinner have the same stretch, and _tampilkan() shows exactly one
        // of them, so the fill button keeps its place at the right while the item is busy.
        bawah->addWidget(_alasan, 1);
        _putar = new IndikatorPutar(22, 2.5, this);
        _putar->setObjectName(QStringLiteral("putar"));
        bawah->addWidget(_putar, 1, Qt::AlignLeft | Qt::AlignVCenter);
        if (l.bolehIsi()) {
            GayaTombol g = GayaTombol::tonal();
            g.tinggi = 44;
            g.padding = 14;
            _isi = new Tombol(
                QStringLiteral("Isi"),
                [k, indeks] {
                    if (k->isi)
                        k->isi(indeks);
                },
                this, g, QStringLiteral("edit"));
            _isi->setObjectName(QStringLiteral("isi"));
            _isi->setToolTip(l.petunjukIsi);
            bawah->addWidget(_isi, 0, Qt::AlignVCenter);
        }
        tata->addLayout(bawah);
        segarkan();
    }

protected:
    bool _bentukKurung() const override { return false; }
    void _tampilkan() override
    {
        KeadaanOnboarding *k = _k->keadaan;
        const bool pilih = k->dipilih().contains(_indeks);
        const bool sibuk = k->sibuk().contains(_indeks);
        const std::optional<QString> j = jawaban();
        const bool animasi = isVisible();
        // The tick box depends on the number of visible items and not on this one. That is why the
        // flag is part of the snapshot in BarisDasar: a search that changes it refreshes the
        // cards.
        _centang->setVisible(_k->centangKartu);
        _centang->setDicentang(pilih, animasi);
        // Both border animations run only on a card that is on screen; otherwise the values are
        // set straight to their end.
        if (animasi) {
            _pilih.ke(pilih ? 1 : 0);
            _jawab.ke(j ? 1 : 0);
        } else {
            _pilih.setel(pilih ? 1 : 0);
            _jawab.setel(j ? 1 : 0);
        }
        GayaTeksTema gk = _ket->gaya();
        gk.warna = j ? WarnaTema(&Tok::teksSekunder) : WarnaTema(&Tok::peringatan);
        _ket->setGaya(gk);
        const QString akhir = terakhir(false);
        if (_terakhir->teks()->teks() != akhir)
            _terakhir->teks()->setTeks(akhir);
        _terakhir->setVisible(!akhir.isEmpty());
        _alasan->setJawaban(j, k->diisi().contains(_indeks));
        _alasan->setVisible(!sibuk);
        _putar->setVisible(sibuk);
        if (_isi)
            _isi->setEnabled(!sibuk);
        updateGeometry();
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal vp = std::clamp(_pilih.nilai(), 0.0, 1.0);
        const qreal vj = std::clamp(_jawab.nilai(), 0.0, 1.0);
        // The accent is mixed in last, so on a card that is both answered and ticked the tick's
        // colour wins. Partial values blend during the animation.
        const QColor tepi = campur(campur(t.garis, t.sukses, vj), t.aksen, vp);
        p.setPen(QPen(tepi, vp > 0 || vj > 0 ? 1.5 : 1));
        p.setBrush(campur(t.permukaan, t.aksenLembut, vp));
        // The inset is half of the thicker 1.5 pen, so the border is not cut off at the edge of
        // the card.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
    }

private:
    TeksTema *_judul;
    KotakCentang *_centang;
    TeksTema *_ket;
    KotakTerakhir *_terakhir;
    KontrolAlasan *_alasan;
    IndikatorPutar *_putar;
    Tombol *_isi = nullptr;
    NilaiBergerak _pilih;
    NilaiBergerak _jawab;
};

// ---------------------------------------------------------------------------------------------
// The list: the content of a scroll area that places the rows of the visible items one under
// the other, building each as it comes within kRuangDepan below the viewport.

class DaftarBaris final : public QWidget {
public:
    using Buat = std::function<BarisDasar *(int indeks, QWidget *parent)>;

    DaftarBaris(QScrollArea *gulir, Buat buat, bool kartu, QWidget *parent)
        : QWidget(parent)
        , _gulir(gulir)
        , _buat(std::move(buat))
        , _kartu(kartu)
    {
        setObjectName(kartu ? QStringLiteral("bagian.daftarKartu") : QStringLiteral("bagian.daftarTabel"));
        setAutoFillBackground(false);
        // Scrolling is one trigger for building rows; the others are the viewport's show and
        // resize events, caught by the filter below.
        connect(gulir->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _pastikan(); });
        gulir->viewport()->installEventFilter(this);
    }

    // The visible items, in order. Rows of items no longer visible are hidden (and kept).
    void setUrutan(const QList<int> &urutan)
    {
        // Nothing is done for the same order, not even a refresh. The caller uses segarkan() in
        // that case.
        if (urutan == _urutan)
            return;
        // The state may have changed along with the search, so every kept row counts as out of
        // date and reads its item again when _ambil() next takes it.
        ++_versi;
        QSet<int> baru(urutan.cbegin(), urutan.cend());
        for (int k = 0; k < _ditempatkan; ++k) {
            const int i = _urutan.at(k);
            if (!baru.contains(i))
                _baris.value(i).bungkus->hide();
        }
        _urutan = urutan;
        // The count and the tops are cleared together before the scroll bar moves: moving it can
        // call _pastikan() at once, which must not find old places. The call below covers a bar
        // that already stood at 0.
        _ditempatkan = 0;
        _atas.clear();
        _gulir->verticalScrollBar()->setValue(0);
        _pastikan();
        update();
    }
    const QList<int> &urutan() const { return _urutan; }

    // The state changed: the placed rows read it again and are placed anew.
    void segarkan()
    {
        // Only placed rows are refreshed here. Kept rows outside the placed range stay at their
        // older version and catch up in _ambil().
        ++_versi;
        bool berubah = false;
        for (int k = 0; k < _ditempatkan; ++k) {
            Baris &b = _baris[_urutan.at(k)];
            // The row's call stands on the left on purpose: with `berubah` first, the || would
            // skip every row after the first changed one.
            berubah = b.isi->segarkan() || berubah;
            b.versi = _versi;
        }
        if (berubah)
            _tataUlang();
    }

    // Counts the rows ever built, including hidden ones kept for later; ditempatkan() counts those
    // of the current order that have a place.
    int dibangun() const { return int(_baris.size()); }
    int ditempatkan() const { return _ditempatkan; }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // _pastikan() does nothing while the scroll area is invisible, so the first rows are made
        // when the viewport is shown.
        if (obj == _gulir->viewport() && e->type() == QEvent::Show)
            _pastikan();
        if (obj == _gulir->viewport() && e->type() == QEvent::Resize) {
            // A new width changes the wrapping, and so every height, and calls for placing all
            // rows again. A new height can only make room for more rows.
            if (_gulir->viewport()->width() != width())
                _tataUlang();
            else
                _pastikan();
        }
        return QWidget::eventFilter(obj, e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        if (_urutan.isEmpty()) {
            p.setFont(Tema::aktif().fontPx(14));
            p.setPen(t.teksRedup);
            // The height of 120 matches the size that _pastikan() and _tataUlang() give an empty
            // list.
            p.drawText(QRect(16, 0, width() - 32, 120), Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("Tidak ada item yang cocok dengan pencarian."));
            return;
        }
        if (_kartu)
            return;
        // The dividers between table rows.
        p.setPen(Qt::NoPen);
        p.setBrush(t.garis);
        // The line fills the 1 high gap that _jarak() leaves above each table row except the
        // first, so the rows do not cover it.
        for (int k = 1; k < _ditempatkan; ++k)
            p.drawRect(QRect(0, _atas.at(k) - 1, width(), 1));
    }

private:
    struct Baris {
        Muncul *bungkus = nullptr;
        BarisDasar *isi = nullptr;
        int versi = 0;
    };

    int _lebar() const { return std::max(1, _gulir->viewport()->width()); }
    int _jarak() const { return _kartu ? kJarakKartu : 1; }
    int _tinggiPandang() const
    {
        const int h = _gulir->viewport()->height();
        return _gulir->isVisible() && h > 0 ? h : kTinggiAwal;
    }

    // The row of the k-th visible item, built or taken from the kept rows, shown.
    Baris &_ambil(int k)
    {
        // The returned reference points into the hash, and a later insertion may move the entries,
        // so it is good only until the next call.
        const int i = _urutan.at(k);
        auto it = _baris.find(i);
        if (it == _baris.end()) {
            Baris b;
            b.isi = _buat(i, nullptr);
            const int batas = _kartu ? kMunculKartu : kMunculTabel;
            const QString kunci = (_kartu ? QStringLiteral("kartu-%1") : QStringLiteral("baris-%1")).arg(i);
            // Numbers 0 to 4 belong to the heading, title, explanation, progress and action bar,
            // so the first row follows with 5. The last argument limits the entrance to the first
            // 12 table rows or 8 cards.
            b.bungkus = new Muncul(b.isi, k + 5, this, kunci, k < batas);
            b.versi = _versi;
            it = _baris.insert(i, b);
        } else if (it->versi != _versi) {
            // A row kept from earlier may have missed changes while it was not placed, so it reads
            // its item before it is shown again.
            it->isi->segarkan();
            it->versi = _versi;
        }
        return *it;
    }

    // Places rows while the last placed one ends less than kRuangDepan below the viewport.
    void _pastikan()
    {
        // Nothing is built before the list is on screen (the layout is not known yet).
        if (!_gulir->isVisible())
            return;
        // With the bar at 0 and a viewport 700 high, rows are placed until one ends at or beyond 0
        // + 700 + 600 = 1300.
        const int bawah = _gulir->verticalScrollBar()->value() + _tinggiPandang() + kRuangDepan;
        const int lebar = _lebar();
        // Placing resumes below the last placed row, so a scroll step adds rows without touching
        // those above.
        int y = _ditempatkan == 0 ? 0 : _atas.last() + _baris.value(_urutan.at(_ditempatkan - 1)).bungkus->height();
        bool tambah = false;
        // The first row is placed in any case. Table rows 80 high with a gap of 1 end at 1295
        // after the sixteenth, still short of 1300, so a seventeenth is added.
        while (_ditempatkan < _urutan.size() && (_ditempatkan == 0 || y < bawah)) {
            if (_ditempatkan > 0)
                y += _jarak();
            Baris &b = _ambil(_ditempatkan);
            const int h = tinggiUntuk(b.bungkus, lebar);
            b.bungkus->setGeometry(0, y, lebar, h);
            b.bungkus->show();
            _atas << y;
            y += h;
            ++_ditempatkan;
            tambah = true;
        }
        // The list covers only the rows placed so far, so its height, and with it the scroll
        // range, grows as the user scrolls. The floor of 1 avoids an empty size.
        if (tambah || width() != lebar || height() != std::max(y, 1))
            resize(lebar, std::max(_urutan.isEmpty() ? 120 : y, 1));
    }

    // Every placed row at the current width (after a change of width or of the rows' contents).
    void _tataUlang()
    {
        // Heights are measured again for all placed rows, since the wrapping or the contents may
        // have changed; each top follows from the row before.
        const int lebar = _lebar();
        int y = 0;
        for (int k = 0; k < _ditempatkan; ++k) {
            if (k > 0)
                y += _jarak();
            Muncul *m = _baris.value(_urutan.at(k)).bungkus;
            const int h = tinggiUntuk(m, lebar);
            m->setGeometry(0, y, lebar, h);
            _atas[k] = y;
            y += h;
        }
        resize(lebar, std::max(_urutan.isEmpty() ? 120 : y, 1));
        // Rows that have become lower may leave free room in the margin below, which is filled
        // here.
        _pastikan();
        update();
    }

    QScrollArea *_gulir;
    Buat _buat;
    bool _kartu;
    // Keyed by item index and not by position, so a row is found again under any search.
    QHash<int, Baris> _baris;
    QList<int> _urutan;
    int _ditempatkan = 0;
    // Holds exactly `_ditempatkan` entries; _pastikan() appends to both in the same step and
    // _tataUlang() writes by position.
    QList<int> _atas; // top of each placed row
    int _versi = 0;
};

QScrollArea *areaGulir(QWidget *parent)
{
    auto *gulir = new QScrollArea(parent);
    gulir->setFrameShape(QFrame::NoFrame);
    // DaftarBaris sets its own size from the placed rows, so the scroll area must not stretch it.
    gulir->setWidgetResizable(false);
    gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width constant as the list grows.
    // KepalaTabel counts on that when it subtracts the bar's width, and the rows need no second
    // layout.
    gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This has to happen before DaftarBaris is made, as it connects to the bar in place at that
    // time, and replacing a bar deletes the former one.
    gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, gulir));
    gulir->setAutoFillBackground(false);
    gulir->viewport()->setAutoFillBackground(false);
    return gulir;
}

// The rounded, bordered panel of the table.
class PanelTabel final : public QWidget {
public:
    explicit PanelTabel(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("bagian.tabel"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.garis, 1));
        p.setBrush(t.permukaan);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The action bar's background: the accent tint with an accent border while something is ticked.
class LatarAksi final : public QWidget {
public:
    explicit LatarAksi(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("bagian.aksi"));
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setAktif(bool aktif)
    {
        // perbarui() calls this at every change of the state, so a repaint is asked for only when
        // the value differs.
        if (_aktif != aktif) {
            _aktif = aktif;
            update();
        }
    }
    bool aktif() const { return _aktif; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(_aktif ? t.aksen : t.garis, 1));
        p.setBrush(_aktif ? t.aksenLembut : t.permukaan);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    bool _aktif = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------

struct HalamanBagian::Isi {
    HalamanBagian *q;
    QPointer<KeadaanOnboarding> keadaan;
    // The page number at creation. perbarui() compares it with the state's and leaves the page
    // alone once the dialog has moved on.
    int halaman = 0;
    QString label;
    QList<int> baris; // every row of the section
    // The layout built last, not the one the window asks for now; a difference between the two is
    // what triggers a rebuild.
    bool sempit = false;
    bool dibangun = false;
    // True while an update waits in the event loop, so that further changes do not queue another.
    bool tertunda = false;
    // The rows hold its address. Isi sits on the heap behind a unique_ptr, so the address does not
    // change.
    KonteksBaris konteks;
    // Must be kept: the notification ends when this object is destroyed.
    QPropertyNotifier pantau;

    QWidget *kolom = nullptr;
    QVBoxLayout *tata = nullptr;
    TeksTema *kepala = nullptr;
    TeksTema *judul = nullptr;
    TeksTema *penjelasan = nullptr;
    BilahProgres *bilah = nullptr;
    Muncul *munculAksi = nullptr;
    LatarAksi *aksi = nullptr;
    QWidget *isiDaftar = nullptr; // the table panel or the cards' scroll area

    // Parts of the action bar (those of the shown layout).
    KotakCentang *pilihSemua = nullptr;
    TeksTema *labelPilih = nullptr;
    TeksTema *labelDipilih = nullptr;
    Tombol *beriAlasan = nullptr;
    KolomCari *cari = nullptr;
    QWidget *batal = nullptr;
    DaftarBaris *daftar = nullptr;

    // On a narrow page with a single item there is nothing to select in bulk or to search, so the
    // bar is left out.
    bool adaBarAksi() const { return !sempit || baris.size() >= 2; }

    // ---- the parts that stay

    void bangunTetap()
    {
        // Runs once. These widgets survive a change between wide and narrow; bangunTata() only
        // restyles them and replaces the contents of the bar and the list.
        kolom = new QWidget(q);
        kolom->setObjectName(QStringLiteral("bagian.kolom"));
        tata = new QVBoxLayout(kolom);
        tata->setSpacing(0);

        kepala = new TeksTema(keadaan->kepalaBagian(), GayaTeksTema::dengan(12, 700, &Tok::aksenTeks), kolom);
        {
            GayaTeksTema g = kepala->gaya();
            g.jarak = 1.2;
            kepala->setGaya(g);
        }
        kepala->setObjectName(QStringLiteral("bagian.kepala"));
        // A section without a question of its own falls back to its label.
        judul = new TeksTema(keadaan->sesi().tanya(label).value_or(label), GayaTeksTema::dengan(28, 700, &Tok::teks, 0),
                             kolom);
        judul->setObjectName(QStringLiteral("bagian.judul"));
        penjelasan = new TeksTema({}, GayaTeksTema::dengan(14.5, 400, &Tok::teksSekunder, 0), kolom);
        penjelasan->setObjectName(QStringLiteral("bagian.penjelasan"));
        bilah = new BilahProgres(kolom);
        bilah->setObjectName(QStringLiteral("bagian.progres"));
        aksi = new LatarAksi(kolom);
        // One height whether the search field or the ticked items' controls are in it.
        aksi->setFixedHeight(56);

        tata->addWidget(new Muncul(kepala, 0, kolom));
        tata->addSpacing(8);
        tata->addWidget(new Muncul(judul, 1, kolom));
        tata->addSpacing(8);
        tata->addWidget(new Muncul(penjelasan, 2, kolom));
        tata->addSpacing(16);
        tata->addWidget(new Muncul(bilah, 3, kolom));
        tata->addSpacing(16);
        // The wrapper is kept as a member because hiding the bar means hiding the wrapper that
        // lies in the layout.
        munculAksi = new Muncul(aksi, 4, kolom);
        tata->addWidget(munculAksi);
        tata->addSpacing(12);
    }

    // ---- the parts of a layout (wide or narrow)

    void bangunTata()
    {
        // Can run again whenever the width class changes, so all that it makes must first be
        // removed.
        dibangun = true;
        tata->setContentsMargins(sempit ? 16 : 32, sempit ? 12 : 24, sempit ? 16 : 32, sempit ? 12 : 20);
        GayaTeksTema gj = judul->gaya();
        gj.ukuran = sempit ? 21 : 28;
        judul->setGaya(gj);

        // The action bar.
        delete aksi->layout();
        // The old layout is deleted first because a widget accepts no second one. findChildren()
        // returns a list of its own, so deleting the children during the loop does not disturb it.
        for (QWidget *w : aksi->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        // Not every part is made again: a narrow page with few items gets no search field, and the
        // old pointer would otherwise point to a deleted widget.
        pilihSemua = nullptr;
        labelPilih = labelDipilih = nullptr;
        beriAlasan = nullptr;
        cari = nullptr;
        batal = nullptr;
        bangunAksi();
        munculAksi->setVisible(adaBarAksi());

        // The rows.
        delete isiDaftar;
        // The list went with its container, and all kept rows with it, since table rows and cards
        // cannot stand in for each other.
        isiDaftar = nullptr;
        daftar = nullptr;
        // Decided from the section's first item, and before the header and the rows are made: the
        // header copies the flag and the rows read it while measuring.
        konteks.kolomIsi = !baris.isEmpty() && keadaan->bolehIsi(baris.first());
        QScrollArea *gulir = nullptr;
        if (sempit) {
            gulir = areaGulir(kolom);
            gulir->setObjectName(QStringLiteral("bagian.gulir"));
            isiDaftar = gulir;
        } else {
            auto *panel = new PanelTabel(kolom);
            auto *tp = new QVBoxLayout(panel);
            tp->setContentsMargins(1, 1, 1, 8);
            tp->setSpacing(0);
            // The header and the line below it stand outside the scroll area, so they stay in view
            // while the rows move.
            tp->addWidget(new KepalaTabel(konteks.kolomIsi, panel));
            tp->addWidget(new GarisTipis(panel));
            gulir = areaGulir(panel);
            gulir->setObjectName(QStringLiteral("bagian.gulir"));
            tp->addWidget(gulir, 1);
            isiDaftar = panel;
        }
        const KonteksBaris *k = &konteks;
        DaftarBaris::Buat buat;
        if (sempit)
            buat = [k](int i, QWidget *parent) -> BarisDasar * { return new KartuBagian(i, k, parent); };
        else
            buat = [k](int i, QWidget *parent) -> BarisDasar * { return new BarisTabel(i, k, parent); };
        // Made without a parent because setWidget() takes ownership. The rows are not built yet;
        // that waits until the scroll area is visible and the order is set.
        daftar = new DaftarBaris(gulir, std::move(buat), sempit, nullptr);
        gulir->setWidget(daftar);
        // setWidget turns the content's background on; the panel or the page shows through.
        daftar->setAutoFillBackground(false);
        tata->addWidget(isiDaftar, 1);
        // A child added to a page that is already on screen stays hidden until it is shown
        // explicitly.
        isiDaftar->show();
    }

    void bangunAksi()
    {
        auto *h = new QHBoxLayout(aksi);
        h->setContentsMargins(sempit ? 10 : 14, 8, sempit ? 8 : 10, 8);
        h->setSpacing(10);
        pilihSemua = new KotakCentang(
            [this](bool) {
                if (keadaan)
                    keadaan->pilihSemua();
            },
            aksi, GayaCentang::pilihan());
        pilihSemua->setObjectName(QStringLiteral("bagian.pilihSemua"));
        if (sempit)
            pilihSemua->setToolTip(QStringLiteral("Pilih semua"));
        h->addWidget(pilihSemua);
        labelPilih =
            new TeksTema(QStringLiteral("Pilih semua"), GayaTeksTema::dengan(14, 500, &Tok::teksSekunder), aksi);
        labelPilih->setObjectName(QStringLiteral("bagian.labelPilih"));
        h->addWidget(labelPilih);
        labelDipilih = new TeksTema({}, GayaTeksTema::dengan(14, 700, &Tok::teks), aksi);
        labelDipilih->setObjectName(QStringLiteral("bagian.dipilih"));
        h->addWidget(labelDipilih);

        GayaTombol g = GayaTombol::bawaan();
        g.tinggi = 36;
        g.ukuranTeks = 13.5;
        g.padding = 14;
        if (!sempit)
            g.ikonAkhir = QStringLiteral("expand_more");
        beriAlasan = new Tombol(
            QStringLiteral("Beri alasan"), [this] { sempit ? lembarSekaligus() : menuSekaligus(); }, aksi, g,
            QStringLiteral("checklist"));
        beriAlasan->setObjectName(QStringLiteral("bagian.beriAlasan"));
        if (!sempit)
            beriAlasan->setToolTip(QStringLiteral("Beri alasan untuk yang dipilih"));
        h->addWidget(beriAlasan);
        h->addStretch(1);

        // Wide pages always have the field, narrow ones only from 6 items on. With 4 items on a
        // narrow page the bar shows the label "Pilih semua" instead.
        const bool adaCari = !sempit || baris.size() > 5;
        if (adaCari) {
            cari = new KolomCari(
                QStringLiteral("bagian.cari"),
                sempit ? QStringLiteral("Cari konsumen, blok…") : QStringLiteral("Cari konsumen, blok, bank…"),
                [this](const QString &teks) {
                    if (keadaan)
                        keadaan->setCari(teks);
                },
                aksi, GayaKolomCari::ringkas());
            // The search text survives a change of layout.
            if (!keadaan->cari().isEmpty()) {
                // Signals are blocked so that filling the field does not send the same text back
                // to the state as a new search.
                QSignalBlocker blok(cari->edit());
                cari->edit()->setText(keadaan->cari());
            }
            if (sempit) {
                // Nothing ticked: the field takes the rest of the bar.
                h->insertWidget(h->indexOf(labelDipilih), cari, 1);
            } else {
                cari->setFixedWidth(300);
                h->addWidget(cari);
            }
        }
        if (sempit) {
            // Both forms do the same; the narrow bar has room only for the round icon.
            batal = new IkonBulat(
                QStringLiteral("close"), QStringLiteral("Batal"),
                [this] {
                    if (keadaan)
                        keadaan->batalPilih();
                },
                false, aksi);
        } else {
            batal = new Tombol(
                QStringLiteral("Batal"),
                [this] {
                    if (keadaan)
                        keadaan->batalPilih();
                },
                aksi,
                [] {
                    GayaTombol b = GayaTombol::teksSaja();
                    b.tinggi = 36;
                    return b;
                }());
        }
        batal->setObjectName(QStringLiteral("bagian.batal"));
        h->addWidget(batal);
    }

    // ---- updates from the state

    void jadwalkan()
    {
        // Several changes in one go lead to a single update, which runs from the event loop and
        // not inside the signal that reported them.
        if (tertunda)
            return;
        tertunda = true;
        // The page is the timer's context, so a pending update is dropped if the page is destroyed
        // first.
        QTimer::singleShot(0, q, [this] {
            // Cleared before the update, so that a change made during it can schedule the next
            // one.
            tertunda = false;
            perbarui();
        });
    }

    void perbarui()
    {
        if (!keadaan || keadaan->halaman() != halaman)
            return; // the dialog has moved on: this page is leaving as it was
        const bool s = Layar::sempit(q);
        // The layout is settled first, because everything below writes to widgets that
        // bangunTata() may have just replaced.
        if (!dibangun || s != sempit) {
            sempit = s;
            bangunTata();
        }
        const int n = int(baris.size());
        const int a = n - keadaan->belumDijawab();
        penjelasan->setTeks(keadaan->penjelasan(sempit));
        // With 12 rows and 3 unanswered this is 9 / 12 = 0.75. A section without rows counts as
        // full, which also avoids dividing by zero, but it keeps the accent colour.
        bilah->setNilai(n == 0 ? 1.0 : double(a) / n);
        bilah->setWarna(n > 0 && a == n ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen));

        const QList<int> tampil = keadaan->barisTampil();
        const int k = int(keadaan->dipilih().size());
        aksi->setAktif(k > 0);
        pilihSemua->setEnabled(!tampil.isEmpty());
        // The animation is left out while the page is not visible, as in the rows.
        pilihSemua->setKeadaan(keadaan->semuaDipilih()      ? Qt::Checked
                               : keadaan->sebagianDipilih() ? Qt::PartiallyChecked
                                                            : Qt::Unchecked,
                               q->isVisible());
        labelDipilih->setTeks(QStringLiteral("%1 dipilih").arg(k));
        // While something is ticked, the count, the reason button and the cancel button take the
        // place of the search field in the bar.
        labelDipilih->setVisible(k > 0);
        beriAlasan->setVisible(k > 0);
        batal->setVisible(k > 0);
        if (cari) {
            // A search field that goes while it has the focus hands it to the select-all box,
            // not to whatever follows it in the bar ("Batal" would untick all on Space).
            if (k > 0 && cari->edit()->hasFocus())
                pilihSemua->setFocus(Qt::OtherFocusReason);
            cari->setVisible(k == 0);
            // The field is trimmed for the comparison, so a space typed at its end is not taken
            // for a difference and the text is not rewritten while the user types.
            if (cari->edit()->text().trimmed() != keadaan->cari()) {
                // The state cleared the search (a page move): the field follows.
                QSignalBlocker blok(cari->edit());
                cari->edit()->setText(keadaan->cari());
            }
        }
        // On a narrow page the label is shown only if there is no search field, as the two would
        // compete for the same room.
        labelPilih->setVisible(k == 0 && (!sempit || !cari));

        // Set before the rows are refreshed below, since their snapshot reads it. A single visible
        // card has no tick box.
        konteks.centangKartu = tampil.size() >= 2;
        // One of the two calls is always needed: setUrutan() ignores an unchanged order, and
        // segarkan() alone would not follow a new one.
        if (daftar->urutan() != tampil)
            daftar->setUrutan(tampil);
        else
            daftar->segarkan();
    }

    // ---- actions

    QList<int> dipilihUrut() const
    {
        if (!keadaan)
            return {};
        QList<int> d(keadaan->dipilih().cbegin(), keadaan->dipilih().cend());
        // The set has no order of its own; sorting passes the items on by rising index.
        std::sort(d.begin(), d.end());
        return d;
    }
    // Reads the state without a test, so callers must have made sure that it still exists.
    QString promptSekaligus() const { return QStringLiteral("Alasan untuk %1 item").arg(keadaan->dipilih().size()); }

    void menuSekaligus()
    {
        if (!keadaan || keadaan->dipilih().isEmpty())
            return;
        // The menu stays open after this function returns, so its callback may not rely on `this`;
        // it reaches the page's data only through the guarded pointer.
        QPointer<HalamanBagian> hidup(q);
        QPointer<KeadaanOnboarding> k = keadaan;
        MenuPil::buka(beriAlasan, entriAlasan(keadaan->alasanSekaligus(), std::nullopt),
                      [hidup, k](const QString &pilihan) {
                          if (!hidup || !k)
                              return;
                          // Taken from the living page after the test above, and used later only
                          // behind another test of `hidup`.
                          Isi *d = hidup->_d.get();
                          if (pilihan == KeadaanOnboarding::penandaLain())
                              lainLaluJawab(QPointer<QWidget>(hidup.data()), k, d->promptSekaligus(),
                                            [d, hidup] { return hidup ? d->dipilihUrut() : QList<int>(); });
                          else
                              jawabAman(k, d->dipilihUrut(), pilihan);
                      });
    }

    void lembarSekaligus()
    {
        if (!keadaan || keadaan->dipilih().isEmpty())
            return;
        QPointer<HalamanBagian> hidup(q);
        // Here the count in the prompt is fixed when the sheet opens, as the text serves both as
        // the sheet's title and as the prompt for a free reason. The items themselves are still
        // read later.
        const QString prompt = promptSekaligus();
        // The function captures a plain pointer to the page's data along with the guard, and an
        // empty list comes back once the page is gone; jawabAman() then records nothing.
        lembarLaluJawab(q, keadaan, prompt, keadaan->alasanSekaligus(), std::nullopt, prompt,
                        [d = this, hidup] { return hidup ? d->dipilihUrut() : QList<int>(); });
    }

    void alasanSatu(int i, QWidget *jangkar)
    {
        // An item that is still being recorded accepts no new reason until that is done.
        if (!keadaan || keadaan->sibuk().contains(i))
            return;
        const LangkahTugas &l = keadaan->sesi().langkah.at(i);
        // Copied, because the text is used in the callback after this function has returned.
        const QString judulL = judulItem(l);
        std::optional<QString> sekarang;
        // The present answer is marked in the menu or the sheet; without one nothing is marked.
        if (keadaan->jawaban().contains(i))
            sekarang = keadaan->jawaban().value(i);
        QPointer<KeadaanOnboarding> k = keadaan;
        if (sempit) {
            // The item is captured by its index alone, so this function needs no guard. The sheet
            // does not use the anchor.
            lembarLaluJawab(q, k, judulL, l.pilihanAlasan, sekarang, judulL, [i] { return QList<int>{i}; });
            return;
        }
        QPointer<HalamanBagian> hidup(q);
        MenuPil::buka(jangkar, entriAlasan(l.pilihanAlasan, sekarang), [hidup, k, i, judulL](const QString &pilihan) {
            if (!hidup || !k)
                return;
            if (pilihan == KeadaanOnboarding::penandaLain())
                lainLaluJawab(QPointer<QWidget>(hidup.data()), k, judulL, [i] { return QList<int>{i}; });
            else
                jawabAman(k, {i}, pilihan);
        });
    }
};

HalamanBagian::HalamanBagian(KeadaanOnboarding *keadaan, QWidget *parent)
    : QWidget(parent)
    , _d(std::make_unique<Isi>())
{
    setObjectName(QStringLiteral("halamanBagian"));
    Isi &d = *_d;
    d.q = this;
    d.keadaan = keadaan;
    // The page number, the label and the rows are fixed here; a page stays with its section even
    // when the state moves to another.
    d.halaman = keadaan->halaman();
    d.label = keadaan->b();
    d.baris = keadaan->barisBagian(d.label);
    // The context must be complete before bangunTata() passes its address on to the rows.
    d.konteks.keadaan = keadaan;
    d.konteks.centang = [this](int i, bool mau) {
        if (_d->keadaan)
            _d->keadaan->centang(i, mau);
    };
    d.konteks.alasan = [this](int i, QWidget *jangkar) { _d->alasanSatu(i, jangkar); };
    d.konteks.isi = [this](int i) {
        // A fill is started only for an item that is not busy, so a second click during the first
        // does not start another.
        if (_d->keadaan && !_d->keadaan->sibuk().contains(i))
            isiAman(this, _d->keadaan, i);
    };
    // The page has no real size yet, so the parent's is used where there is one. showEvent()
    // corrects a wrong guess.
    d.sempit = Layar::sempit(parent ? parent : this);
    // The order matters: bangunTata() restyles widgets from bangunTetap(), and perbarui() writes
    // into the parts of both.
    d.bangunTetap();
    d.bangunTata();
    d.perbarui();
    connect(keadaan, &KeadaanOnboarding::diubah, this, [this] { _d->jadwalkan(); });
    // A colleague's note, or one written here, changes the "Terakhir" lines.
    d.pantau = TindakLanjutStore::revisi.addNotifier([this] { _d->jadwalkan(); });
}

// Left to the base class, the child widgets would be deleted only after the member `_d`, and the
// rows would be left with a pointer to a context that no longer exists.
HalamanBagian::~HalamanBagian()
{
    // The rows hold the actions of _d: they go first.
    delete _d->kolom;
}

QWidget *HalamanBagian::kolomCari() const
{
    KolomCari *c = _d->cari;
    // The field is handed out only while it is offered to the user. isHidden() looks at explicit
    // hiding, so the answer is the same before the page itself is shown.
    return c && !c->isHidden() && !_d->munculAksi->isHidden() ? c : nullptr;
}

int HalamanBagian::barisDibangun() const
{
    return _d->daftar ? _d->daftar->dibangun() : 0;
}

int HalamanBagian::barisDitempatkan() const
{
    return _d->daftar ? _d->daftar->ditempatkan() : 0;
}

void HalamanBagian::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A page 1400 wide gets a column of 1080 starting at 160; below the limit the column fills the
    // page.
    const int w = std::min(width(), kLebarMaks);
    _d->kolom->setGeometry((width() - w) / 2, 0, w, height());
    // Only crossing between narrow and wide leads to an update; within one layout the child
    // layouts and the list's event filter adapt by themselves.
    if (Layar::sempit(this) != _d->sempit)
        _d->perbarui();
}

void HalamanBagian::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The layout chosen in the constructor was judged by the parent, so it is compared again now
    // that the page is being shown.
    if (Layar::sempit(this) != _d->sempit)
        _d->perbarui();
}

QSize HalamanBagian::sizeHint() const
{
    return {kLebarMaks, 720};
}

} // namespace lotwise
