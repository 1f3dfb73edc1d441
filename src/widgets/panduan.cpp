/*
 * Runs a guided tour over a window: a dimmed layer with a hole around the current step's target
 * and a card that explains it. Panduan::mulai starts a tour on request. Panduan::otomatis waits
 * until the page is at rest, starts the tour and then records its key in the user's seen list.
 * Both go through mulaiTur, which creates a LapisanPanduan as a child of the window. Each step
 * runs in a fixed order: fill the card, scroll the target into view, measure it, then move hole
 * and card together. The state in st() is shared by the whole process: one tour at a time, and one
 * waiting attempt per key.
 */
#include "widgets/panduan.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "services/isi_panduan.h"
#include "services/penjaga_alarm.h"
#include "services/preferensi.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"

namespace lotwise {

namespace {

constexpr int kDurasiGerakMs = 420;  // the hole and the card move to the next step
constexpr int kDurasiSilangMs = 180; // the card's content cross-fades; the dots move
constexpr int kDurasiMasukMs = 300;  // the overlay fades in
constexpr int kDurasiGulirMs = 300;  // the anchor scrolls into view
constexpr qreal kAlignGulir = 0.25;  // where the anchor comes to rest in its scroll area
constexpr qreal kRedup = 0.55;       // the dimmed layer's black
constexpr qreal kRadiusLubang = 16;
constexpr qreal kGarisLubang = 2.5;
constexpr qreal kBagianTinggi = 0.55; // the most of the window's height a hole takes

// The dynamic property that tandaiPanduan writes and idTitik reads to name a widget as a tour
// target.
const char *const kPropTitik = "titikPanduan";

class LapisanPanduan;

// `aktif` holds for the process, not per window, so a tour in one window makes mulaiTur refuse a
// second one elsewhere. `dijadwalkan` holds the keys whose automatic attempt is still waiting, so
// that a page shown twice in a row does not queue its tour twice.
struct Keadaan {
    bool aktif = false;
    QSet<QString> dijadwalkan;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

// The tour mark wins over the object name, even when the mark is an empty text. A widget without a
// mark can still be a target through its object name.
QString idTitik(const QWidget *w)
{
    const QVariant v = w->property(kPropTitik);
    if (v.isValid())
        return v.toString();
    return w->objectName();
}

// A value within lo … hi; where the window is too small for that range, as far towards lo as
// the window allows (never below 0).
int apit(int v, int lo, int hi)
{
    // Example: a 240 px card in a 260 px window asks for the range 16 … 4, which is empty; the
    // result is 4, so the card gives up margin before it leaves the window.
    if (hi < lo)
        return std::max(0, hi);
    return std::clamp(v, lo, hi);
}

// Looks at direct children only: RuteMotion hangs on the page itself, and a deeper search would
// also take any container of pages for a page.
bool ruteHalaman(const QWidget *w)
{
    const auto *r = w->findChild<RuteMotion *>(QString(), Qt::FindDirectChildrenOnly);
    return r && r->halaman();
}

// A page on its way out (its closing animation runs) is no longer the top page.
bool sedangDitutup(const QWidget *w)
{
    const auto *r = w->findChild<RuteMotion *>(QString(), Qt::FindDirectChildrenOnly);
    return r && r->penutupan() > 0;
}

// `w` lies on no page of a page stack, or on the top one (the visible page stacked highest that
// is not closing).
bool diHalamanAtas(const QWidget *w)
{
    // Every page on the way up to the window is checked, so a widget on the top page of an inner
    // stack still fails when the outer page around it is covered.
    for (const QWidget *a = w; a && !a->isWindow(); a = a->parentWidget()) {
        if (!ruteHalaman(a))
            continue;
        if (sedangDitutup(a))
            return false;
        const QWidget *induk = a->parentWidget();
        if (!induk)
            continue;
        const QObjectList &anak = induk->children();
        // Qt keeps sibling widgets in stacking order with the topmost last, so the first page met
        // from the back that is visible and not closing is the one the user sees. If that is not
        // `a`, then `w` lies under another page.
        for (auto it = anak.crbegin(); it != anak.crend(); ++it) {
            const auto *s = qobject_cast<const QWidget *>(*it);
            if (!s || !s->isVisible() || !ruteHalaman(s) || sedangDitutup(s))
                continue;
            if (s != a)
                return false;
            break;
        }
    }
    return true;
}

// The dialog layer open over `jendela` on top of any other, or null.
DialogMotion *dialogAtas(const QWidget *jendela)
{
    if (!jendela)
        return nullptr;
    DialogMotion *atas = nullptr;
    // The loop runs to the end without stopping, so the last match wins, which is the dialog
    // stacked highest. A dialog that is already closing does not count.
    for (QObject *o : jendela->children())
        if (auto *d = qobject_cast<DialogMotion *>(o); d && d->isVisible() && !d->menutup())
            atas = d;
    return atas;
}

// Something the user deals with first: a load, the task loader, a dialog or an alarm window.
bool sibuk(const QWidget *konteks)
{
    if (LapisanMuat::aktif.value() > 0)
        return true;
    if (PemuatTugas::status.value().has_value())
        return true;
    if (PenjagaAlarm::tampil.value())
        return true;
    return konteks && dialogAtas(konteks->window());
}

// Waits `ms` scaled by Panduan::skalaTundaUji. With a scale of 0.1 a wait of 1200 becomes 120 ms;
// a negative scale counts as 0.
QCoro::Task<void> tunda(int ms)
{
    const double skala = std::max(0.0, Panduan::skalaTundaUji());
    QCoro::Task<> t = QCoro::sleepFor(std::chrono::milliseconds(std::llround(ms * skala)));
    co_await std::move(t);
}

// The seen list of the user; none when the store cannot be read.
std::optional<QStringList> bacaDilihat(const QString &kunci)
{
    // An empty list and no list mean different things to the caller: empty says the user has seen
    // nothing yet, while nullopt says the store failed, and then otomatis neither shows nor
    // records a tour.
    const QSettings &pref = preferensi();
    const QVariant v = pref.value(kunci);
    if (pref.status() != QSettings::NoError)
        return std::nullopt;
    QStringList mentah;
    // Accepts a real list as well as one comma-separated text; a value of another type leaves the
    // list empty. From "a, b,a" the trimming and the duplicate check below keep a and b, as long
    // as both are guide keys.
    if (v.typeId() == QMetaType::QStringList)
        mentah = v.toStringList();
    else if (v.typeId() == QMetaType::QString)
        mentah = v.toString().split(u',', Qt::SkipEmptyParts);
    // Only guide keys count, each once: what else the store holds is dropped.
    QStringList hasil;
    for (const QString &m : std::as_const(mentah)) {
        const QString k = m.trimmed();
        if (isi_panduan::kunci().contains(k) && !hasil.contains(k))
            hasil.append(k);
    }
    return hasil;
}

// The sync writes the change out at once, so that the status read afterwards covers the writing
// too and not just the value held in memory.
bool tulisDilihat(const QString &kunci, const QStringList &dilihat)
{
    QSettings &pref = preferensi();
    pref.setValue(kunci, dilihat);
    pref.sync();
    return pref.status() == QSettings::NoError;
}

// ---------------------------------------------------------------------------------------------
// The card's parts

// "PANDUAN · i / n" on the accent tint.
class PilLangkah final : public QWidget {
public:
    explicit PilLangkah(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("panduan.pil"));
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setTeks(const QString &teks)
    {
        _teks = teks;
        // The painted text is mirrored in a property, because a widget that draws its own text
        // offers no other way to read it from outside.
        setProperty("teks", teks);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        // Leaves 10 px at each side and 4 px above and below the text. It has to measure with the
        // same _font() that paintEvent draws with, or the text would not fit the pill.
        const QFontMetricsF fm(_font());
        return {int(std::ceil(fm.horizontalAdvance(_teks))) + 20, int(std::ceil(fm.height())) + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.aksenLembut);
        const QRectF r = QRectF(rect());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(t.aksenTeks);
        p.setFont(_font());
        p.drawText(r, Qt::AlignCenter, _teks);
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        QWidget::changeEvent(e);
    }

private:
    // Asked from the theme at each use instead of being stored, so a changed theme shows at the
    // next paint.
    static QFont _font() { return Tema::aktif().fontPx(10.5, 700, 0.8); }

    QString _teks;
};

// The step's text: plain text, 13.5 px, line height 1.45, wrapped at word boundaries.
class TeksLangkah final : public QWidget {
public:
    explicit TeksLangkah(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("panduan.isi"));
        setAttribute(Qt::WA_TranslucentBackground);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag, layouts ignore heightForWidth and would give a long text the height
        // it needs at 300 px, whatever the width of the card.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    void setTeks(const QString &teks)
    {
        _teks = teks;
        setProperty("teks", teks);
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // The number of wrapped lines times the fixed line height, rounded up: 3 lines of 17.4 px make
    // 52.2 and so 53 px. Rounding down would cut the last line.
    int heightForWidth(int w) const override { return int(std::ceil(qreal(_baris(w).size()) * _tinggiBaris())); }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    QSize minimumSizeHint() const override { return {100, heightForWidth(100)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Tok::aktif().teksSekunder);
        // Font, wrap mode and width must match those in _baris. If they differed, the text could
        // break into more lines here than heightForWidth counted, and the last ones would fall
        // outside the widget.
        QTextLayout tata(_teks, _font());
        QTextOption opsi;
        opsi.setWrapMode(QTextOption::WordWrap);
        tata.setTextOption(opsi);
        const qreal tinggi = _tinggiBaris();
        tata.beginLayout();
        qreal y = 0;
        for (QTextLine l = tata.createLine(); l.isValid(); l = tata.createLine()) {
            l.setLineWidth(width());
            // Centres each line's own height within the fixed line height, so the extra space is
            // shared evenly above and below it.
            l.setPosition(QPointF(0, y + (tinggi - l.height()) / 2));
            y += tinggi;
        }
        tata.endLayout();
        tata.draw(&p, QPointF(0, 0));
    }

private:
    static QFont _font() { return Tema::aktif().fontPx(13.5); }
    // Points times 96/72 gives pixels at 96 dpi, then 1.45 is the line height: a font of 9 points
    // is 12 px and gets lines of 17.4 px.
    static qreal _tinggiBaris() { return _font().pointSizeF() * 96.0 / 72.0 * 1.45; }
    // Lays the text out for width `w` and returns the start position of each line; heightForWidth
    // needs just the number of them. A width of 0 or less counts as 1, so the layout still gets a
    // usable line width.
    QList<int> _baris(int w) const
    {
        QList<int> awal;
        QTextLayout tata(_teks, _font());
        QTextOption opsi;
        opsi.setWrapMode(QTextOption::WordWrap);
        tata.setTextOption(opsi);
        tata.beginLayout();
        for (QTextLine l = tata.createLine(); l.isValid(); l = tata.createLine()) {
            l.setLineWidth(std::max(1, w));
            awal.append(l.textStart());
        }
        tata.endLayout();
        return awal;
    }

    QString _teks;
};

// One dot per step: 6 px high, the current one 16 px wide in the accent colour, the others 6 px.
class TitikLangkah final : public QWidget {
public:
    explicit TitikLangkah(QWidget *parent)
        : QWidget(parent)
        , _posisi(this, kDurasiSilangMs)
    {
        setObjectName(QStringLiteral("panduan.titik"));
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The marker glides only when the number of steps stays the same. With a new count the row
    // itself changes, and a glide would start from a place that belongs to the old row.
    void setLangkah(int i, int n, bool animasi)
    {
        const bool jumlahBerubah = n != _n;
        _n = n;
        if (animasi && !jumlahBerubah)
            _posisi.ke(i);
        else
            _posisi.setel(i);
        updateGeometry();
        update();
    }
    // Five steps take 4 × (6 + 5) + 16 = 60 px. This holds during the glide too, since the two
    // dots that share the highlight together stay 22 px wide.
    QSize sizeHint() const override { return {std::max(0, (_n - 1) * (6 + kJarak)) + 16, 6}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        qreal x = 0;
        const qreal y = (height() - 6) / 2.0;
        for (int i = 0; i < _n; ++i) {
            // The share of the highlight this dot has: 1 at the marker, falling to 0 one step
            // away. With the marker at 1.25, dot 1 has 0.75 and is 13.5 px wide, dot 2 has 0.25
            // and is 8.5 px wide, and the others stay at 6.
            const qreal f = std::max<qreal>(0, 1 - std::abs(i - _posisi.nilai()));
            const qreal w = 6 + 10 * f;
            const QColor &c = t.garis;
            const QColor &a = t.aksen;
            // Mixes one colour channel by the same share: from 200 towards 100 at 0.25 gives 175.
            const auto campur = [f](int u, int v) { return u + int(std::lround((v - u) * f)); };
            p.setBrush(QColor(campur(c.red(), a.red()), campur(c.green(), a.green()), campur(c.blue(), a.blue()),
                              campur(c.alpha(), a.alpha())));
            p.drawRoundedRect(QRectF(x, y, w, 6), 3, 3);
            x += w + kJarak;
        }
    }

private:
    static constexpr int kJarak = 5;
    int _n = 0;
    NilaiBergerak _posisi;
};

// The last look of the card's content, fading out over the new one.
class BekasIsi final : public QWidget {
public:
    explicit BekasIsi(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        _anim.setDuration(kDurasiSilangMs);
        _anim.setStartValue(1.0);
        _anim.setEndValue(0.0);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _opasitas = v.toReal();
            update();
        });
        connect(&_anim, &QVariantAnimation::finished, this, [this] { hide(); });
        hide();
    }
    // `di` is in the parent's coordinates and should be the rectangle the picture was taken from,
    // or the old text would jump as the fade begins.
    void mulai(const QPixmap &gambar, const QRect &di)
    {
        _gambar = gambar;
        setGeometry(di);
        _opasitas = 1;
        show();
        raise();
        // Starting an animation that is already running does nothing, so a quick second step has
        // to stop it first to get a full fade of its own.
        _anim.stop();
        _anim.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(_opasitas);
        // The fill in the card's surface colour hides the new text at the start of the fade; the
        // picture alone would let both texts show through each other.
        p.fillRect(rect(), Tok::aktif().permukaan);
        p.drawPixmap(0, 0, _gambar);
    }

private:
    QPixmap _gambar;
    qreal _opasitas = 0;
    QVariantAnimation _anim;
};

// ---------------------------------------------------------------------------------------------
// The overlay

class LapisanPanduan final : public QWidget {
public:
    LapisanPanduan(QWidget *jendela, QWidget *konteks, QList<LangkahPanduan> langkah)
        : QWidget(jendela)
        , _konteks(konteks)
        , _langkah(std::move(langkah))
        , _fokusLama(QApplication::focusWidget())
    {
        st().aktif = true;
        setObjectName(QStringLiteral("panduan.lapisan"));
        setAttribute(Qt::WA_NoMousePropagation);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(jendela->rect());
        _bangunKartu();

        _gerak.setDuration(kDurasiGerakMs);
        _gerak.setEasingCurve(motion::kurva());
        _gerak.setStartValue(0.0);
        _gerak.setEndValue(1.0);
        connect(&_gerak, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _bingkai(v.toReal()); });
        _masuk.setDuration(kDurasiMasukMs);
        _masuk.setEasingCurve(motion::easeOut());
        _masuk.setStartValue(0.0);
        _masuk.setEndValue(1.0);
        connect(&_masuk, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _nilaiMasuk = v.toReal();
            _efekKartu->setOpasitas(_nilaiMasuk);
            update();
        });
        _gulir.setDuration(kDurasiGulirMs);
        _gulir.setEasingCurve(motion::kurva());
        _gulir.setStartValue(0.0);
        _gulir.setEndValue(1.0);
        // The start and end values of each bar were fixed when the step was planned, so this only
        // places them in between. The bars are held by QPointer because the page may delete a
        // scroll area while it is moving.
        connect(&_gulir, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            const qreal t = v.toReal();
            for (const Gulir &g : std::as_const(_gulirAktif))
                if (g.bar)
                    g.bar->setValue(int(std::lround(g.dari + (g.ke - g.dari) * t)));
        });
        // Reached when the scroll runs to its end; stopping it from _ke does not emit `finished`.
        // So a step left in mid-scroll is not measured.
        connect(&_gulir, &QVariantAnimation::finished, this, [this] {
            if (_gulirUntuk == _indeks)
                _ukur(true);
        });

        jendela->installEventFilter(this);
        // Installed on the application because key events go to whichever widget has the focus,
        // and a filter on the window alone would not see those.
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *baru) { _fokusPindah(baru); });
        // The tour explains the page behind `konteks`; when that goes, its targets go too.
        if (konteks)
            connect(konteks, &QObject::destroyed, this, [this] { tutup(); });
        // The task loader coming up takes the window over: the tour gives way to it.
        _pantauPemuat = PemuatTugas::status.addNotifier([this] {
            if (PemuatTugas::status.value())
                tutup();
        });
        // A new font or text size changes the card's height.
        connect(&Tema::aktif(), &Tema::berubah, this, [this] {
            // After the controls have taken the new theme's sizes.
            QTimer::singleShot(0, this, [this] {
                if (!_tutup)
                    _tata(false);
            });
        });

        show();
        raise();
        // The first step is laid out without a move, since there is no earlier hole or card to
        // come from. The card's effect is still at opacity 0 here, so nothing of it shows before
        // _masuk starts.
        _ke(0, false);
        // After the first frame: fade in and take the keyboard focus.
        QTimer::singleShot(0, this, [this] {
            if (_tutup)
                return;
            _masuk.start();
            _fokusAwal();
        });
    }

    // Covers the case where the window deletes the layer without tutup. After tutup the flag must
    // be left alone: a new tour may have set it again before this deferred deletion runs.
    ~LapisanPanduan() override
    {
        if (!_tutup)
            st().aktif = false;
    }

    // Closes the tour; the focus goes back where it was.
    void tutup()
    {
        if (_tutup)
            return;
        // Set before anything else, because hiding and moving the focus below trigger handlers of
        // this object, and they all check the flag. It also makes a second call do nothing.
        _tutup = true;
        st().aktif = false;
        qApp->removeEventFilter(this);
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        hide();
        // Comes after hide(), and only for a widget that still exists, is visible and enabled, and
        // belongs to this window. Otherwise the focus stays where Qt puts it.
        if (_fokusLama && _fokusLama->isVisible() && _fokusLama->isEnabled() && _fokusLama->window() == window())
            _fokusLama->setFocus(Qt::OtherFocusReason);
        // Deferred because tutup is often called from a click on one of the card's own buttons or
        // from the loader's notifier, a member of this object; deleting here would destroy them
        // while they are still running.
        deleteLater();
    }

    // Also ends the tour: on the last step the same button reads "Selesai" and there is no further
    // step to go to.
    void lanjut()
    {
        if (_indeks + 1 >= _langkah.size())
            tutup();
        else
            _ke(_indeks + 1, true);
    }
    void kembali()
    {
        if (_indeks > 0)
            _ke(_indeks - 1, true);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (_tutup)
            return false;
        // Returns false at the end so that the window still handles its own resize; the layer just
        // follows its size and stays on top.
        if (o == parentWidget() && e->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
            // Measured again once the page has laid itself out for the new size.
            QTimer::singleShot(0, this, [this] {
                if (!_tutup)
                    _ukur(false);
            });
            return false;
        }
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
        }
        // Keys are delivered to the native window object first, which is not a widget and passes
        // through here; the filter takes them when they come on to a widget. Keys for other
        // windows are left alone.
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w->window() != window())
            return false;
        // While the tour is shown every key of the window is the tour's: no shortcut of the
        // dimmed page runs, no key reaches it.
        if (e->type() == QEvent::ShortcutOverride) {
            // Once accepted, Qt does not run a shortcut but sends the same key again as an
            // ordinary KeyPress, which then reaches _tombol.
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress)
            _tombol(static_cast<QKeyEvent *>(e));
        return true;
    }

    // The hole is only painted, not cut out of the widget: clicks and wheel turns inside it end
    // here as well, so the page cannot be used through it.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->accept(); }

    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath luar;
        luar.addRect(QRectF(rect()));
        // A step without a target has a hole of size 0 at the centre. Below 2 px neither the cut
        // nor the outline is drawn, or a stray dot would remain there.
        const bool adaLubang = _lubangKini.width() >= 2 && _lubangKini.height() >= 2;
        QPainterPath lubang;
        if (adaLubang)
            lubang.addRoundedRect(_lubangKini, kRadiusLubang, kRadiusLubang);
        QColor hitam(Qt::black);
        // Shade and outline follow the entrance value: halfway in, the black is at 0.55 × 0.5 =
        // 0.275. The card fades through its own effect instead.
        hitam.setAlphaF(float(kRedup * _nilaiMasuk));
        p.fillPath(adaLubang ? luar.subtracted(lubang) : luar, hitam);
        if (adaLubang) {
            QColor aksen = t.aksen;
            aksen.setAlphaF(float(aksen.alphaF() * _nilaiMasuk));
            p.setPen(QPen(aksen, kGarisLubang));
            p.setBrush(Qt::NoBrush);
            p.drawPath(lubang);
        }
    }

private:
    struct Gulir {
        QPointer<QScrollBar> bar;
        int dari;
        int ke;
    };

    void _bangunKartu()
    {
        GayaKartu g;
        g.radius = 20;
        g.bayangan = Bayangan::dialog();
        _kartu = new Kartu(this, g);
        _kartu->setObjectName(QStringLiteral("panduan.kartu"));
        _efekKartu = new EfekGerak(_kartu);
        _efekKartu->setOpasitas(0);
        _kartu->setGraphicsEffect(_efekKartu);

        auto *tata = new QVBoxLayout(_kartu);
        tata->setContentsMargins(20, 16, 16, 18);
        tata->setSpacing(0);

        // Holds just the parts that cross-fade: the pill, the title and the text. _ke grabs this
        // widget as one picture, so the buttons and dots stay sharp during the change.
        _isi = new QWidget(_kartu);
        _isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *tataIsi = new QVBoxLayout(_isi);
        tataIsi->setContentsMargins(0, 0, 0, 0);
        tataIsi->setSpacing(0);

        auto *kepala = new QHBoxLayout;
        kepala->setContentsMargins(0, 0, 0, 0);
        kepala->setSpacing(8);
        _pil = new PilLangkah(_isi);
        kepala->addWidget(_pil, 0, Qt::AlignVCenter);
        kepala->addStretch(1);
        tataIsi->addLayout(kepala);
        tataIsi->addSpacing(12);

        GayaTeksTema gJudul;
        gJudul.ukuran = 17;
        gJudul.bobot = 700;
        gJudul.barisMaks = 0;
        gJudul.kataUtuh = true;
        _judul = new TeksTema(QString(), gJudul, _isi);
        _judul->setObjectName(QStringLiteral("panduan.judul"));
        tataIsi->addWidget(_judul);
        tataIsi->addSpacing(6);
        _teks = new TeksLangkah(_isi);
        tataIsi->addWidget(_teks);
        tata->addWidget(_isi);
        tata->addSpacing(16);

        auto *kaki = new QHBoxLayout;
        kaki->setContentsMargins(0, 0, 0, 0);
        kaki->setSpacing(8);
        _titik = new TitikLangkah(_kartu);
        kaki->addWidget(_titik, 0, Qt::AlignVCenter);
        kaki->addStretch(1);
        // The buttons' callbacks go through this guarded pointer, so a late call finds null
        // instead of a deleted layer.
        QPointer<LapisanPanduan> hidup(this);
        GayaTombol gKembali = GayaTombol::teksSaja();
        gKembali.tinggi = 36;
        _tombolKembali = new Tombol(
            QStringLiteral("Kembali"),
            [hidup] {
                if (hidup)
                    hidup->kembali();
            },
            _kartu, gKembali);
        _tombolKembali->setObjectName(QStringLiteral("panduan.kembali"));
        kaki->addWidget(_tombolKembali);
        GayaTombol gLanjut;
        gLanjut.tinggi = 36;
        _tombolLanjut = new Tombol(
            QStringLiteral("Lanjut"),
            [hidup] {
                if (hidup)
                    hidup->lanjut();
            },
            _kartu, gLanjut);
        _tombolLanjut->setObjectName(QStringLiteral("panduan.lanjut"));
        kaki->addWidget(_tombolLanjut);
        tata->addLayout(kaki);

        // The close button sits in the pill's row, outside the cross-fading content.
        GayaIkonBulat gTutup;
        gTutup.ukuran = 32;
        gTutup.ukuranIkon = 18;
        _tombolTutup = new IkonBulat(
            QStringLiteral("close_rounded"), QStringLiteral("Tutup panduan"),
            [hidup] {
                if (hidup)
                    hidup->tutup();
            },
            false, _kartu, gTutup);
        _tombolTutup->setObjectName(QStringLiteral("panduan.tutup"));
        _tombolTutup->setFocusPolicy(Qt::StrongFocus);

        _bekas = new BekasIsi(_kartu);
    }

    // The card's buttons in their Tab order.
    QList<QWidget *> _urutanFokus() const
    {
        // The first step hides "Kembali", so it drops out of the list and Tab goes straight from
        // the close button to "Lanjut".
        QList<QWidget *> hasil;
        for (QWidget *w : {static_cast<QWidget *>(_tombolTutup), static_cast<QWidget *>(_tombolKembali),
                           static_cast<QWidget *>(_tombolLanjut)})
            if (w && !w->isHidden() && w->isEnabled())
                hasil.append(w);
        return hasil;
    }

    void _fokusAwal()
    {
        if (_tombolLanjut)
            _tombolLanjut->setFocus(Qt::OtherFocusReason);
    }

    // The focus stays on the card: a widget of the dimmed page that takes it hands it back.
    void _fokusPindah(QWidget *baru)
    {
        // A focus that goes to another window, or to nothing, is left alone, as the user may have
        // switched windows.
        if (_tutup || !baru || baru->window() != window() || _kartu->isAncestorOf(baru))
            return;
        // Waits until the current focus change is finished, then checks again, since the focus may
        // have come back to the card by itself in the meantime.
        QTimer::singleShot(0, this, [this] {
            if (!_tutup && !_kartu->isAncestorOf(QApplication::focusWidget()))
                _fokusAwal();
        });
    }

    void _tombol(QKeyEvent *e)
    {
        // A held key counts once; otherwise holding Enter would run through all steps and close
        // the tour.
        if (e->isAutoRepeat())
            return;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            // Enter goes forward whichever button has the focus; Space is the key that presses the
            // focused button.
            lanjut();
            return;
        case Qt::Key_Left:
            kembali();
            return;
        case Qt::Key_Escape:
            tutup();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool mundur = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            const QList<QWidget *> urutan = _urutanFokus();
            if (urutan.isEmpty())
                return;
            const qsizetype i = urutan.indexOf(QApplication::focusWidget());
            const qsizetype n = urutan.size();
            // Moves round the ring of buttons. With three buttons, back from index 0 gives (0 + 2)
            // % 3 = 2 and forward from 2 gives 3 % 3 = 0. If the focus is on none of them, forward
            // starts at the first and back at the last.
            const qsizetype j = i < 0 ? (mundur ? n - 1 : 0) : (i + (mundur ? n - 1 : 1)) % n;
            urutan[j]->setFocus(mundur ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
        case Qt::Key_Space:
            // The event filter swallows every key before a button sees it, so the press that Space
            // normally causes has to be carried out here.
            if (QApplication::focusWidget() == _tombolTutup)
                tutup();
            else if (QApplication::focusWidget() == _tombolKembali)
                kembali();
            else if (QApplication::focusWidget() == _tombolLanjut)
                lanjut();
            return;
        default:
            return;
        }
    }

    // Shows step `i`; an index outside the steps is ignored. `animasi` governs the cross-fade, the
    // dots and the move, but a needed scroll runs either way.
    void _ke(int i, bool animasi)
    {
        if (_tutup || i < 0 || i >= _langkah.size())
            return;
        // Must come before the new texts are set below, as the picture has to show the old step.
        if (animasi && _isi->isVisible() && _isi->width() > 0)
            _bekas->mulai(_isi->grab(), _isi->geometry());
        _indeks = i;
        setProperty("langkah", i);
        // Stays at -1 until _ukur writes the step's index, so a reader of the property can tell
        // whether the hole belongs to the step now shown.
        setProperty("diukur", -1);
        setProperty("jumlahLangkah", int(_langkah.size()));
        const LangkahPanduan &l = _langkah.at(i);
        setProperty("sasaran", l.sasaran.value_or(QString()));
        _pil->setTeks(QStringLiteral("PANDUAN · %1 / %2").arg(i + 1).arg(_langkah.size()));
        _judul->setTeks(l.judul);
        _teks->setTeks(l.isi);
        _titik->setLangkah(i, int(_langkah.size()), animasi);
        _tombolKembali->setVisible(i > 0);
        _tombolLanjut->setLabel(i + 1 >= _langkah.size() ? QStringLiteral("Selesai") : QStringLiteral("Lanjut"));
        if (QApplication::focusWidget() == _tombolKembali && i == 0)
            _fokusAwal();

        // The anchor comes into view first; the hole is measured where it came to rest.
        _gulir.stop();
        _gulirAktif.clear();
        _gulirUntuk = i;
        if (QWidget *titik = _cariTitik())
            _gulirAktif = _rencanaGulir(titik);
        // With nothing to scroll, the target is already at its resting place and is measured now.
        // Otherwise the end of _gulir triggers the measuring, since a hole placed earlier would
        // miss the moving target.
        if (_gulirAktif.isEmpty())
            _ukur(animasi);
        else
            _gulir.start();
    }

    // Searches anew at each call and keeps no pointer, because the page may have rebuilt its
    // widgets since the last step. Null when the step names no target or none is on show.
    QWidget *_cariTitik() const
    {
        if (_indeks < 0 || _indeks >= _langkah.size())
            return nullptr;
        const std::optional<QString> &id = _langkah.at(_indeks).sasaran;
        if (!id)
            return nullptr;
        return Panduan::cari(parentWidget(), *id);
    }

    // Every enclosing scroll area moves so that the anchor rests at a quarter of its view.
    static QList<Gulir> _rencanaGulir(QWidget *titik)
    {
        QList<Gulir> hasil;
        for (QWidget *a = titik->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(a);
            if (!area || !area->viewport())
                continue;
            QScrollBar *bar = area->verticalScrollBar();
            if (!bar || bar->maximum() <= bar->minimum())
                continue;
            const QWidget *vp = area->viewport();
            // The position is relative to the visible part, so it says how far the bar has to move
            // from its present value.
            const QRect r(titik->mapTo(vp, QPoint(0, 0)), titik->size());
            // A target taller than the view rests with its top at the view's top: aligned by the
            // quarter rule its top would leave the view, and with it the whole hole.
            const int geser = int(std::lround(r.top() - std::max(0, vp->height() - r.height()) * kAlignGulir));
            const int ke = std::clamp(bar->value() + geser, bar->minimum(), bar->maximum());
            // A bar already in place, or held by its limit, is left out; if that empties the plan,
            // _ke measures at once.
            if (ke != bar->value())
                hasil.append({bar, bar->value(), ke});
        }
        return hasil;
    }

    // Measures the target in the layer's own coordinates and stores it for _tata, which can then
    // lay out again, after a theme change for instance, without a new search. No target, or one
    // outside the window, leaves _lubang empty.
    void _ukur(bool animasi)
    {
        std::optional<QRect> baru;
        if (QWidget *titik = _cariTitik())
            baru =
                panduan::lubang(QRect(mapFrom(window(), titik->mapTo(window(), QPoint(0, 0))), titik->size()), size());
        _lubang = baru;
        setProperty("lubang", baru.value_or(QRect()));
        setProperty("diukur", _indeks);
        _tata(animasi);
    }

    // Where the hole and the card go for the measured hole.
    void _tata(bool animasi)
    {
        const QSize ukuran = size();
        std::optional<QRect> r;
        // The card is placed against the grown hole, so its distance counts from the drawn outline
        // and not from the target's edge.
        if (_lubang)
            r = _lubang->marginsAdded(QMargins(panduan::kTumbuh, panduan::kTumbuh, panduan::kTumbuh, panduan::kTumbuh));
        const int lebar = panduan::lebarKartu(ukuran.width());
        const int tinggi = _tinggiKartu(lebar);
        const QPoint letak = panduan::letakKartu(ukuran, r, lebar, tinggi);
        // Without a target the hole shrinks to a point in the centre, which gives the animation a
        // rectangle to move to and, on the next step, to grow from.
        _lubangKe = r ? QRectF(*r) : QRectF(QPointF(ukuran.width() / 2.0, ukuran.height() / 2.0), QSizeF(0, 0));
        _kartuKe = QRectF(QPointF(letak), QSizeF(lebar, tinggi));
        setProperty("kartu", _kartuKe.toRect());
        _gerak.stop();
        // The very first placement jumps even when a move is asked for, as happens when the first
        // step had to scroll: there is no earlier frame to start from.
        if (!animasi || !_adaBingkai) {
            _adaBingkai = true;
            _bingkai(1);
            return;
        }
        // Starts from what is drawn now, not from the last target, so that a step change in
        // mid-move goes on without a jump.
        _lubangDari = _lubangKini;
        _kartuDari = _kartuKini;
        _gerak.start();
    }

    int _tinggiKartu(int lebar) const
    {
        // The content's own layout still holds the last step's heights until its pending layout
        // request runs: measured afresh, so the card fits the new text.
        _isi->layout()->invalidate();
        _isi->updateGeometry();
        QLayout *l = _kartu->layout();
        l->invalidate();
        l->activate();
        const QMargins m = Bayangan::dialog().jangkauan();
        // The card widget is larger than the visible card by the reach of its shadow, and its
        // layout counts with that full width. So the margins are added before the height is asked
        // for and taken off the result.
        const int luar = lebar + m.left() + m.right();
        const int h = l->hasHeightForWidth() ? l->totalHeightForWidth(luar) : l->totalSizeHint().height();
        return std::max(0, h - m.top() - m.bottom());
    }

    // Moves position and size separately in a straight line; the easing is already in `t`.
    static QRectF _antara(const QRectF &a, const QRectF &b, qreal t)
    {
        return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
                a.height() + (b.height() - a.height()) * t};
    }

    // Applies one frame to the hole and the card together. From t = 1 on it takes the targets as
    // they are, so _tata can jump with _bingkai(1) without setting the start values.
    void _bingkai(qreal t)
    {
        _lubangKini = t >= 1 ? _lubangKe : _antara(_lubangDari, _lubangKe, t);
        _kartuKini = t >= 1 ? _kartuKe : _antara(_kartuDari, _kartuKe, t);
        const QMargins m = Bayangan::dialog().jangkauan();
        _kartu->setGeometry(_kartuKini.toRect().marginsAdded(m));
        _letakTutup();
        update();
    }

    void _letakTutup()
    {
        const QMargins m = Bayangan::dialog().jangkauan();
        const QSize s = _tombolTutup->size();
        // 10 px in from the top and right edges of the visible card, with the shadow's margin
        // skipped. The button is in no layout, so each frame that may change the card's width has
        // to place it again.
        _tombolTutup->move(_kartu->width() - m.right() - 10 - s.width(), m.top() + 10);
        // The fading picture raises itself at each step and covers the pill's row, so the button
        // has to be brought back above it.
        _tombolTutup->raise();
    }

    QPointer<QWidget> _konteks;
    // Keeps the subscription to the loader's status alive; it ends when this member is destroyed.
    QPropertyNotifier _pantauPemuat;
    QList<LangkahPanduan> _langkah;
    QPointer<QWidget> _fokusLama;
    int _indeks = 0;
    // Stays true from the first tutup until the deferred deletion; callbacks that still arrive in
    // between check it and do nothing.
    bool _tutup = false;
    bool _adaBingkai = false;

    Kartu *_kartu = nullptr;
    EfekGerak *_efekKartu = nullptr;
    QWidget *_isi = nullptr;
    PilLangkah *_pil = nullptr;
    TeksTema *_judul = nullptr;
    TeksLangkah *_teks = nullptr;
    TitikLangkah *_titik = nullptr;
    Tombol *_tombolKembali = nullptr;
    Tombol *_tombolLanjut = nullptr;
    IkonBulat *_tombolTutup = nullptr;
    BekasIsi *_bekas = nullptr;

    std::optional<QRect> _lubang;
    QRectF _lubangDari, _lubangKe, _lubangKini;
    QRectF _kartuDari, _kartuKe, _kartuKini;
    qreal _nilaiMasuk = 0;
    QVariantAnimation _gerak;
    QVariantAnimation _masuk;
    QVariantAnimation _gulir;
    QList<Gulir> _gulirAktif;
    int _gulirUntuk = -1;
};

// `tanpaLangkah` is kept apart from `ditolak` because otomatis treats them differently: it records
// the first as seen, while the second leaves the tour to be offered again.
enum class HasilMulai { dimulai, tanpaLangkah, ditolak };

HasilMulai mulaiTur(QWidget *konteks, const QString &kunci)
{
    QWidget *jendela = konteks ? konteks->window() : nullptr;
    if (!jendela)
        return HasilMulai::ditolak;
    // The steps are chosen for the window's width at the start; a later resize moves the hole and
    // card but does not change the list.
    const bool sempit = jendela->width() < panduan::kLebarSempit;
    QList<LangkahPanduan> langkah = isi_panduan::langkahTampil(kunci, sempit);
    if (langkah.isEmpty())
        return HasilMulai::tanpaLangkah;
    if (st().aktif)
        return HasilMulai::ditolak;
    // No pointer is kept: the window owns the layer, and the layer removes itself in tutup.
    new LapisanPanduan(jendela, konteks, std::move(langkah));
    return HasilMulai::dimulai;
}

// Takes the key out of the waiting set when the attempt ends, however it ends.
struct LepasJadwal {
    QString kunci;
    ~LepasJadwal() { st().dijadwalkan.remove(kunci); }
};

} // namespace

// ---------------------------------------------------------------------------------------------

void tandaiPanduan(QWidget *w, const QString &id)
{
    if (w)
        w->setProperty(kPropTitik, id);
}

namespace panduan {

// Caps the height first, keeping the top edge, then cuts to the window. In a window 1000 high the
// cap is 550: a target 900 high that begins at -200 becomes -200 … 350 and ends as a hole 350
// high. Nothing is returned when no part lies inside.
std::optional<QRect> lubang(const QRect &sasaran, const QSize &ukuran)
{
    QRect r = sasaran;
    const int batas = int(std::floor(ukuran.height() * kBagianTinggi));
    if (r.height() > batas)
        r.setHeight(batas);
    r = r.intersected(QRect(QPoint(0, 0), ukuran));
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

int lebarKartu(int lebarJendela)
{
    // Leaves 16 px at each side within 240 … 380, but never wider than the window: 1000 gives 380,
    // 360 gives 328, 250 gives 240 and 200 gives 200.
    return std::min(std::clamp(lebarJendela - 32, 240, 380), std::max(0, lebarJendela));
}

// Tries below the hole, then above it, then beside it. For a window 800 high and a card of 200, a
// hole from 100 to 160 puts the card at 174; one from 600 to 660 leaves just 140 below, so the
// card goes above at 600 - 14 - 200 = 386.
QPoint letakKartu(const QSize &ukuran, const std::optional<QRect> &r, int lebar, int tinggi)
{
    const int W = ukuran.width();
    const int H = ukuran.height();
    if (!r)
        return {std::max(0, (W - lebar) / 2), std::max(0, (H - (tinggi + 10)) / 2)};
    const int kiri = r->x();
    const int atas = r->y();
    // Worked out from x and width because QRect::right() and bottom() lie one pixel inside the
    // edge.
    const int kanan = r->x() + r->width();
    const int bawah = r->y() + r->height();
    const int x = apit(kiri, 16, W - lebar - 16);
    if (H - bawah > tinggi + 16)
        return {x, bawah + 14};
    if (atas > tinggi + 16)
        return {x, atas - 14 - tinggi};
    // Neither side has the height, so the card stands next to the hole, on the right if it fits
    // and else on the left. In a narrow window it may then cover part of the hole, but it is kept
    // from leaving the left edge.
    const int y = apit(atas, 16, H - tinggi - 16);
    int left = kanan + 14;
    if (left + lebar >= W)
        left = apit(kiri - lebar - 14, 16, W);
    return {left, y};
}

} // namespace panduan

// Started on request, this leaves the seen list alone, and a refused start passes without a sign.
void Panduan::mulai(QWidget *konteks, const QString &kunci)
{
    mulaiTur(konteks, kunci);
}

QCoro::Task<void> Panduan::otomatis(QWidget *konteks, QString kunci, UserSession session)
{
    // The steps are checked here without regard to the width; mulaiTur picks those for the real
    // width later. This test and the insert below run without a wait between them, so two calls
    // for one key cannot both pass.
    if (!otomatisAktif() || isi_panduan::langkah(kunci).isEmpty() || st().dijadwalkan.contains(kunci))
        co_return;
    st().dijadwalkan.insert(kunci);
    const LepasJadwal lepas{kunci};
    // The page may be destroyed during the waits, so after this point it is reached through the
    // guarded pointer. The key and the session are taken by value and live in the coroutine's
    // frame.
    QPointer<QWidget> hidup(konteks);
    const QString kunciPref = _kunciPref(session);
    try {
        // Read before the waits so that a tour already seen costs no more than this.
        const std::optional<QStringList> dilihat = bacaDilihat(kunciPref);
        if (!dilihat || dilihat->contains(kunci))
            co_return;
        QCoro::Task<void> awal = tunda(1200);
        co_await std::move(awal);
        // Looks again every 300 ms, at most 200 times, which makes about a minute. If the window
        // is still busy after that, the check further down ends the attempt.
        for (int i = 0; i < 200 && hidup && sibuk(hidup); ++i) {
            QCoro::Task<void> t = tunda(300);
            co_await std::move(t);
        }
        QCoro::Task<void> akhir = tunda(400);
        co_await std::move(akhir);
        // Only over the page still shown on top, with nothing else in front of it; a tour that
        // could not start is offered again next time.
        if (!hidup || !hidup->isVisible() || !diHalamanAtas(hidup) || st().aktif || sibuk(hidup))
            co_return;
        if (mulaiTur(hidup, kunci) == HasilMulai::ditolak)
            co_return;
        // Read again because another tour may have been recorded during the waits; writing back
        // the earlier list would lose that entry. The key is stored once the tour has started, so
        // closing it early still counts as seen.
        std::optional<QStringList> sekarang = bacaDilihat(kunciPref);
        if (!sekarang || sekarang->contains(kunci))
            co_return;
        sekarang->append(kunci);
        tulisDilihat(kunciPref, *sekarang);
    } catch (...) {
        // A failing store ends the attempt: nothing shown, nothing recorded.
    }
}

// Drops the whole list of this user, so each automatic tour is offered again the next time its
// page asks for it. There is no wait inside.
QCoro::Task<void> Panduan::ulangSemua(UserSession session)
{
    QSettings &pref = preferensi();
    pref.remove(_kunciPref(session));
    pref.sync();
    co_return;
}

bool Panduan::aktif()
{
    return st().aktif;
}

// Finds the widget on show that carries `id`, searching the whole window of `konteks`. Several
// pages may hold the same id, so the filters below decide which one the user can really see.
QWidget *Panduan::cari(QWidget *konteks, const QString &id)
{
    QWidget *jendela = konteks ? konteks->window() : nullptr;
    if (!jendela || id.isEmpty())
        return nullptr;
    const QWidget *dialog = dialogAtas(jendela);
    const QList<QWidget *> semua = jendela->findChildren<QWidget *>();
    // Runs from the last widget found to the first, so that of several matches the later one in
    // the tree, which among siblings is the one stacked higher, wins.
    for (auto it = semua.crbegin(); it != semua.crend(); ++it) {
        QWidget *w = *it;
        if (idTitik(w) != id)
            continue;
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        // With a dialog open, targets on the page behind it do not count.
        if (dialog && !dialog->isAncestorOf(w))
            continue;
        bool diLapisan = false;
        // The tour's own card has object names too, and those must not be taken for targets.
        for (const QWidget *a = w; a; a = a->parentWidget())
            if (dynamic_cast<const LapisanPanduan *>(a)) {
                diLapisan = true;
                break;
            }
        if (diLapisan || !diHalamanAtas(w))
            continue;
        return w;
    }
    return nullptr;
}

QString Panduan::_kunciPref(const UserSession &session)
{
    // One list per company and user name, so that several users of one machine each get their own
    // tours. bacaDilihat, tulisDilihat and ulangSemua must all be given this same key.
    return QStringLiteral("panduan_dilihat_") + session.company + u'_' + session.username;
}

// Returned by reference so that a caller can set it; it applies to each wait that begins
// afterwards.
double &Panduan::skalaTundaUji()
{
    static double skala = 1;
    return skala;
}

bool &Panduan::otomatisAktif()
{
    // The test runner sets this variable: no automatic tour under it unless a test asks.
    static bool aktif = !qEnvironmentVariableIsSet("QT_QTESTLIB_RUNNING");
    return aktif;
}

} // namespace lotwise
