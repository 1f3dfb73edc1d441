/*
 * Builds and refreshes the scrolled form of one sale: title row, send-result banner, booking
 * header, step bar, problem box and the view of the current step. Data goes down through segarkan,
 * which hands a FormCtx to the parts; they compare it with what they show and change or rebuild
 * what differs. Control goes back up through the callbacks in that context, such as pilihProyek,
 * pilihTanggal, ambilNomor and pilihTab. The texts, colours and badges are worked out by free
 * functions that read the sale and touch no widget. The booking number has a second path: its
 * field listens to the sale's bookNo directly, so the sale has to outlive the view. Spacing
 * depends on whether the window is narrow and on the shadow room of the cards, and _tataUkuran
 * sets it.
 */
#include "screens/penjualan/penjualan_form_view.h"

#include "ikon.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lotwise::penjualan {

namespace {

constexpr int kTinggiField = kTinggiKotakField;
constexpr int kMulaiTeks = kMulaiTeksKotakField;
// The limit for the column without its side padding: with 32 on each side, a content area 1400
// wide gives min(1120, 1336) = 1120, and one 900 wide gives 836.
constexpr int kLebarMaks = 1120;

QFont fontPx(qreal px, int bobot = 400, qreal jarak = 0)
{
    return Tema::aktif().fontPx(px, bobot, jarak);
}

// Takes a part out of the form and deletes it once the event being handled is done: the part may
// be the very control whose tap made the screen refresh the form.
void buang(QWidget *w)
{
    // Null is accepted, so kosongkan can pass the widget of a spacer item and _segarkanTanggal a
    // date field that was never built.
    if (!w)
        return;
    w->hide();
    // Leaving the parent takes the part out of its layout and out of child lookups at once, while
    // the object itself lives until control is back in the event loop. From here on the old parent
    // no longer deletes it, so it can outlive that parent for a moment.
    w->setParent(nullptr);
    w->deleteLater();
}

// Takes every item out of a layout; their widgets go with buang.
void kosongkan(QLayout *lapis)
{
    // takeAt hands over the item, so it is deleted here; the widget is read from it first because
    // the item does not own it. Widgets inside a nested layout would not be reached, so the
    // layouts passed in hold widgets and spacers directly.
    while (QLayoutItem *it = lapis->takeAt(0)) {
        buang(it->widget());
        delete it;
    }
}

// Sets a text only when it differs (a new text lays the form out again).
void gantiTeks(TeksTema *t, const QString &teks)
{
    if (t->teks() != teks)
        t->setTeks(teks);
}

// Sets a text and its colour only when they differ; `warna` keeps the colour now shown.
void gantiTeks(TeksTema *t, const QString &teks, QColor Tok::*baru, QColor Tok::*&warna)
{
    // `warna` is the caller's own record of the shown colour and is updated through the reference.
    // The new style starts from the present one, so size and weight survive the change of colour.
    if (baru != warna) {
        warna = baru;
        GayaTeksTema g = t->gaya();
        g.warna = baru;
        t->setGaya(g);
    }
    gantiTeks(t, teks);
}

// A box tinted with a share of one colour: an icon of 19 and, 10 to its right, the text in 13 in
// that colour. The send-result banner and the problem box.
class KotakPesan final : public QWidget {
public:
    KotakPesan(qreal tint, QWidget *parent)
        : QWidget(parent)
        , _tint(tint)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(14, 14, 14, 14);
        h->setSpacing(10);
        // _warna already has its default here, so icon, text and tint start in the same colour,
        // and the comparison in setIsi starts from what is really shown.
        _ikon = new IkonLabel(QStringLiteral("error"), 19, _warna, this);
        h->addWidget(_ikon, 0, Qt::AlignTop);
        _teks = new TeksTema({}, GayaTeksTema::dengan(13, 400, _warna, 0), this);
        _teks->setObjectName(QStringLiteral("teksPesan"));
        _teks->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        h->addWidget(_teks, 1);
    }

    void setIsi(const QString &teks, QColor Tok::*warna, const QString &ikon)
    {
        // segarkan of the form calls this on each refresh while the box is wanted; leaving early
        // when text, colour and icon are all the same avoids a new layout each time.
        if (teks == _teks->teks() && warna == _warna && ikon == _ikon->nama())
            return;
        _warna = warna;
        _ikon->setNama(ikon);
        _ikon->setWarna(warna);
        GayaTeksTema g = _teks->gaya();
        g.warna = warna;
        _teks->setGaya(g);
        _teks->setTeks(teks);
        // The icon and the text recolour themselves, but the tint is painted by this widget from
        // _warna and needs its own repaint.
        update();
    }
    QString teks() const { return _teks->teks(); }
    QColor Tok::*warna() const { return _warna; }
    QString ikon() const { return _ikon->nama(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        lukisPermukaan(p, QRectF(rect()), alfa(Tok::aktif().*_warna, _tint), 12);
    }

private:
    qreal _tint;
    // A pointer to a member of Tok, not a colour: paintEvent looks it up in the active tokens each
    // time, so a theme change shows without anything being set again.
    QColor Tok::*_warna = &Tok::bahaya;
    IkonLabel *_ikon;
    TeksTema *_teks;
};

// ---------------------------------------------------------------------------------------------
// The title row: "Penjualan <nomor>", the line under it and the state pill.
class BarisJudulPenjualan final : public QWidget {
public:
    explicit BarisJudulPenjualan(QWidget *parent)
        : QWidget(parent)
    {
        _h = new QHBoxLayout(this);
        _h->setContentsMargins(0, 0, 0, 0);
        _h->setSpacing(12);
        auto *v = new QVBoxLayout;
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        // The style given here is a placeholder. The first segarkan sets the real one, because
        // _sempit is still empty then and differs from both true and false.
        _judul = new TeksTema({}, GayaTeksTema::bawaan(), this);
        _judul->setObjectName(QStringLiteral("judulPenjualan"));
        _sub = new TeksTema({}, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder), this);
        _sub->setObjectName(QStringLiteral("subjudulPenjualan"));
        v->addWidget(_judul);
        v->addWidget(_sub);
        _h->addLayout(v, 1);
    }

    void segarkan(const FormCtx &ctx, bool sempit)
    {
        if (_sempit != sempit) {
            _sempit = sempit;
            const GayaTeks &gt = GayaTeks::dari(sempit ? Teks::TitleLarge : Teks::HeadlineSmall);
            GayaTeksTema g = GayaTeksTema::dengan(gt.ukuran, gt.bobot, &Tok::teks);
            g.jarak = gt.jarak;
            _judul->setGaya(g);
        }
        gantiTeks(_judul, QStringLiteral("Penjualan %1").arg(ctx.nomor));
        gantiTeks(_sub, subjudulPenjualan(*ctx.item, ctx.jumlah));
        const TeksWarna pil = pilStatus(*ctx.item);
        // The pill is built anew when its text or colour changes. Deleting the old one removes it
        // from the row, and the new one is added last, so it stays at the right end after the
        // stretching text column.
        if (!_pil || _pil->teks() != pil.teks || _warnaPil != pil.warna) {
            delete _pil;
            _pil = new Pill(pil.teks, WarnaTema(pil.warna), this);
            _pil->setObjectName(QStringLiteral("pilStatus"));
            _warnaPil = pil.warna;
            _h->addWidget(_pil, 0, Qt::AlignBottom);
        }
    }

private:
    QHBoxLayout *_h;
    TeksTema *_judul;
    TeksTema *_sub;
    // A QPointer, so the first refresh finds null and builds the pill, and deleting it then does
    // nothing.
    QPointer<Pill> _pil;
    QColor Tok::*_warnaPil = nullptr;
    std::optional<bool> _sempit;
};

// ---------------------------------------------------------------------------------------------
// The project drop-down: a painted field showing the chosen entry; a tap opens the menu.
class FieldProyek final : public KontrolKlik {
public:
    FieldProyek(std::function<void()> buka, QWidget *parent)
        : KontrolKlik(parent)
        , _buka(std::move(buka))
    {
        // The frame, label, value and arrow are all painted by hand; the fixed height equals that
        // of the number field so that the two line up in one row.
        setObjectName(QStringLiteral("isianProyek"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(kTinggiField);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    void setNilai(const QString &nilai)
    {
        if (nilai != _nilai) {
            _nilai = nilai;
            _catatTampil();
            // The minimum width is measured from the name, so a new name has to ask the layout for
            // room again, besides a repaint.
            updateGeometry();
            update();
        }
    }
    const QString &nilai() const { return _nilai; }
    void setGalat(bool galat)
    {
        if (galat != _galat) {
            _galat = galat;
            update();
        }
    }
    QSize sizeHint() const override { return {240, kTinggiField}; }
    // Room for the whole name, up to a bound: a longer one is cut rather than widening the form.
    QSize minimumSizeHint() const override
    {
        // The 42 is 2 more than the 40 that _lebarTeks takes off, so at this width the name is
        // shown uncut. A name of 500 px would pass the upper bound: the hint stays at 360 and
        // _teksTampil cuts the name with an ellipsis. An empty name still gets at least 120.
        const int perlu = int(std::ceil(QFontMetricsF(fontPx(14.5, 500)).horizontalAdvance(_nilai))) + kMulaiTeks + 42;
        return {std::clamp(perlu, 120, 360), kTinggiField};
    }

protected:
    void diklik() override
    {
        if (_buka)
            _buka();
    }
    void changeEvent(QEvent *e) override
    {
        // The cursor is set by hand because the field stays visible while the project list loads
        // or the sale is locked, and a pointing hand would promise a menu that does not open.
        if (e->type() == QEvent::EnabledChange)
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        KontrolKlik::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Space and both Enter keys do what a tap does. Accepting the event keeps it from
        // travelling on to the parent widgets.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            diklik();
            e->accept();
            return;
        }
        KontrolKlik::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        // The focus ring is part of the hand-painted frame, which reads hasFocus, so gaining or
        // losing focus needs a repaint.
        update();
        KontrolKlik::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        update();
        KontrolKlik::focusOutEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        lukisKotakField(p, this, QStringLiteral("apartment"), QStringLiteral("Proyek *"), isEnabled(), hover(),
                        hasFocus(), _galat);
        const QFont fn = fontPx(14.5, 500);
        p.setFont(fn);
        p.setPen(isEnabled() ? t.teks : t.teksSekunder);
        p.drawText(QRectF(kMulaiTeks, 25, _lebarTeks(), 24), Qt::AlignLeft | Qt::AlignVCenter, _teksTampil());
        lukisIkonMaterial(p, QRectF(width() - 36, kTinggiField / 2.0 - 12, 24, 24), QStringLiteral("arrow_drop_down"),
                          isEnabled() ? t.teksSekunder : t.teksRedup, 24);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        // The cut text depends on the width, so the recorded property is worked out again on a
        // resize, even though the value itself is the same.
        _catatTampil();
        KontrolKlik::resizeEvent(e);
    }

private:
    // The arrow is drawn from width - 36 to width - 12; ending the text at width - 40 leaves 4 px
    // before it.
    qreal _lebarTeks() const { return width() - kMulaiTeks - 40; }
    QString _teksTampil() const
    {
        return QFontMetricsF(fontPx(14.5, 500)).elidedText(_nilai, Qt::ElideRight, _lebarTeks());
    }
    // What the field shows and holds, for the guide and the tests.
    void _catatTampil()
    {
        setProperty("nilai", _nilai);
        setProperty("teksTampil", _teksTampil());
    }

    std::function<void()> _buka;
    QString _nilai;
    bool _galat = false;
};

// A small spinning arc.
class Pemutar final : public QWidget {
public:
    explicit Pemutar(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pemutarNomor"));
        setFixedSize(16, 16);
        // The angle runs from 0 to 360 and starts over without end; both ends are the same
        // position, so the loop shows no jump.
        _anim.setStartValue(0.0);
        _anim.setEndValue(360.0);
        _anim.setDuration(900);
        _anim.setLoopCount(-1);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _sudut = v.toReal();
            update();
        });
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        // The animation runs while the spinner is shown and stops when it is hidden, so a hidden
        // spinner causes no repaints.
        _anim.start();
        QWidget::showEvent(e);
    }
    void hideEvent(QHideEvent *e) override
    {
        _anim.stop();
        QWidget::hideEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Tok::aktif().aksenTeks, 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // minus sign turns the arc clockwise: at _sudut = 90 the start is -1440, which is six
        // o'clock. The length 270 * 16 is three quarters of a circle. The rectangle is inset by 1,
        // half the pen width, so the stroke stays inside the 16 px widget.
        p.drawArc(QRectF(1, 1, 14, 14), int(-_sudut * 16), 270 * 16);
    }

private:
    QVariantAnimation _anim;
    qreal _sudut = 0;
};

// ---------------------------------------------------------------------------------------------
// The booking number: a field on bookNo in aksenTeks, bold; typing only in manual entry or after a
// failed automatic number; the line under it tells where the number comes from; at its end the
// spinner or the number buttons.
class FieldNomor final : public QWidget {
public:
    explicit FieldNomor(const FormCtx &ctx, QWidget *parent)
        : QWidget(parent)
        , _ctx(ctx)
        , _sumber(&ctx.item->bookNo)
    {
        // _sumber was bound to this sale's bookNo just above and is not bound again: segarkan
        // replaces _ctx but not the listener. The field therefore serves one sale for its whole
        // life, and that sale must still exist when the field is destroyed.
        setObjectName(QStringLiteral("fieldNomor"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        _kotak = new Kotak(this);
        _kotak->setFixedHeight(kTinggiField);
        v->addWidget(_kotak);

        _edit = new QLineEdit(_kotak);
        _edit->setObjectName(QStringLiteral("nomorBooking"));
        bersihkanEditor(_edit);
        // textEdited comes from typing, not from setText, so text put in by the listener below
        // does not come back here. _menulis marks the field's own write, so the listener leaves
        // the editor alone while the user types. An error is checked while typing once problems
        // are being shown or one is already up.
        connect(_edit, &QLineEdit::textEdited, this, [this](const QString &teks) {
            _menulis = true;
            _sumber->setTeks(teks);
            _menulis = false;
            if (_validasiOtomatis || _galat)
                validasi();
        });
        // The frame belongs to _kotak but the focus to _edit, so the frame has to be told to
        // repaint when the editor gains or loses it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
            if (lama == _edit || baru == _edit)
                _kotak->update();
        });
        // The end is a plain child of the box and not part of a layout there; _tataKotak places it
        // and the editor by hand.
        _ekor = new QWidget(_kotak);
        auto *h = new QHBoxLayout(_ekor);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);

        _baris = new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), this);
        _baris->setObjectName(QStringLiteral("barisNomor"));
        _baris->setContentsMargins(14, 0, 14, 0);
        v->addWidget(_baris);
        _teksGalat = new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::bahaya, 2), this);
        _teksGalat->setObjectName(QStringLiteral("galatNomor"));
        _teksGalat->setContentsMargins(14, 0, 14, 0);
        // A hidden label takes no room in the layout, so the field is lower until there is an
        // error to show.
        _teksGalat->hide();
        v->addWidget(_teksGalat);

        _edit->setText(_sumber->teks());
        // Runs when the sale's number changes from anywhere, for instance after a fetch. The
        // comparison avoids setting the same text, which would move the cursor. The returned key
        // is kept for the destructor, which must take the listener off since it captures this
        // object.
        _kunci = _sumber->dengar([this] {
            if (!_menulis && _edit->text() != _sumber->teks())
                _edit->setText(_sumber->teks());
            // The row gives the field the room its number needs.
            updateGeometry();
            if (_galat)
                validasi();
        });
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
        _gaya();
        segarkan(ctx);
    }
    ~FieldNomor() override { _sumber->berhentiDengar(_kunci); }

    // Room for the whole number (a usual one while it is empty) and the buttons at its end.
    QSize minimumSizeHint() const override
    {
        const QString teks = _edit->text().isEmpty() ? QStringLiteral("BK/GAR/0000/0000") : _edit->text();
        const int lebarEkor = _ekor->sizeHint().width();
        // An end 66 wide reserves 82 on the right: the 10 that _tataKotak keeps to the edge, plus
        // a gap of 6 before the editor. Without an end, 14 is kept. This sum must match the one in
        // _tataKotak, or the number would not fit at the minimum width.
        const int kanan = lebarEkor > 0 ? lebarEkor + 16 : 14;
        return {kMulaiTeks + _edit->fontMetrics().horizontalAdvance(teks) + 10 + kanan,
                QWidget::minimumSizeHint().height()};
    }

    void segarkan(const FormCtx &ctx)
    {
        _ctx = ctx;
        const PenjualanInput &item = *ctx.item;
        // Two separate states: whether typing is open comes from the sale (nomorBisaDiketik) and
        // sets read-only, while the lock comes from the context and disables the editor. The
        // editor takes focus, and shows the text cursor, when typing is open and the sale is not
        // locked.
        _bisaKetik = nomorBisaDiketik(item);
        const bool kunci = ctx.locked();
        _edit->setReadOnly(!_bisaKetik);
        _edit->setEnabled(!kunci);
        _edit->setFocusPolicy(_bisaKetik && !kunci ? Qt::StrongFocus : Qt::NoFocus);
        _kotak->setCursor(_bisaKetik && !kunci ? Qt::IBeamCursor : Qt::ArrowCursor);

        const TeksWarna baris = barisNomor(item);
        gantiTeks(_baris, baris.teks, baris.warna, _warnaBaris);

        // The end of the field: the spinner, or the number buttons.
        enum Ekor { kosong, putar, tombol };
        // Fetching wins over the rest, so the spinner shows even on a locked sale. The buttons
        // need a project, an unlocked sale and an empty bookId; a sale that already has a booking
        // gets an empty end.
        const Ekor ekor = item.memuatNomor ? putar : (item.proyek && !kunci && item.bookId.isEmpty()) ? tombol : kosong;
        // Packs what the end looks like into one number: the two low bits hold the flags and the
        // kind sits above them. Buttons in manual entry give 2 * 4 + 2 + 1 = 11, a spinner on an
        // automatic number gives 4. The end is rebuilt when the number changes, not on each
        // refresh.
        const int tandaEkor = ekor * 4 + (_bisaKetik ? 2 : 0) + (item.nomorManual ? 1 : 0);
        if (tandaEkor != _tandaEkor) {
            _tandaEkor = tandaEkor;
            auto *h = static_cast<QHBoxLayout *>(_ekor->layout());
            // The button that was just tapped may be among these parts, so they go through
            // kosongkan, which defers their deletion, rather than being deleted on the spot.
            kosongkan(h);
            if (ekor == putar) {
                h->addWidget(new Pemutar(_ekor));
                h->addSpacing(8);
            } else if (ekor == tombol) {
                GayaIkonBulat gi;
                gi.ukuran = 32;
                gi.ukuranIkon = 18;
                // A button taken out by buang has no parent and lives a little longer, possibly
                // longer than this field, so its callback checks that the field is still there.
                QPointer<FieldNomor> hidup(this);
                // Manual entry is offered when typing is still closed. After a failed automatic
                // number the field can already be typed in, so the fetch button stands alone.
                if (!_bisaKetik) {
                    auto *manual = new IkonBulat(
                        QStringLiteral("edit"), QStringLiteral("Isi nomor manual"),
                        [hidup] {
                            if (hidup && hidup->_ctx.isiManual)
                                hidup->_ctx.isiManual();
                        },
                        false, _ekor, gi);
                    manual->setObjectName(QStringLiteral("tombolNomorManual"));
                    h->addWidget(manual);
                }
                // One button with two faces: in manual entry it reads as going back to the
                // automatic number, otherwise as fetching again. Both call ambilNomor of the
                // latest context, because _ctx is read at the tap.
                auto *ambil = new IkonBulat(
                    item.nomorManual ? QStringLiteral("auto_mode") : QStringLiteral("refresh"),
                    item.nomorManual ? QStringLiteral("Kembali ke nomor otomatis")
                                     : QStringLiteral("Ambil ulang nomor"),
                    [hidup] {
                        if (hidup && hidup->_ctx.ambilNomor)
                            hidup->_ctx.ambilNomor();
                    },
                    false, _ekor, gi);
                ambil->setObjectName(QStringLiteral("tombolAmbilNomor"));
                h->addWidget(ambil);
            }
            // Shown at once, not when the layout gets round to it: the end is sized from the
            // hint of its layout, which leaves out parts not yet shown.
            for (int i = 0; i < h->count(); ++i)
                if (QWidget *w = h->itemAt(i)->widget())
                    w->show();
            // The width of the end has changed, so the editor is resized at once and the row is
            // told about the new minimum width.
            _tataKotak();
            updateGeometry();
        }
        // A fresh sale shows no error for its empty number. Checking starts when the context asks
        // for problems, and goes on while an error is up so that it can clear again.
        _validasiOtomatis = ctx.tampilMasalah;
        if (_validasiOtomatis || _galat)
            validasi();
        _kotak->update();
    }

    bool validasi()
    {
        const std::optional<QString> g = wajib(_sumber->teks());
        // Text and visibility are touched when the message changes, which keeps repeated checks
        // while typing from laying the form out again. The result is true when the number passes,
        // whether or not anything changed on screen.
        if (g != _galat) {
            _galat = g;
            _teksGalat->setTeks(g.value_or(QString()));
            _teksGalat->setVisible(g.has_value());
            _kotak->update();
        }
        return !g;
    }

private:
    class Kotak final : public QWidget {
    public:
        explicit Kotak(FieldNomor *f)
            : QWidget(f)
            , _f(f)
        {
            // paintEvent reads underMouse, and with this attribute Qt repaints the box when the
            // mouse enters or leaves it.
            setAttribute(Qt::WA_Hover);
        }

    protected:
        void resizeEvent(QResizeEvent *) override { _f->_tataKotak(); }
        void mousePressEvent(QMouseEvent *e) override
        {
            // The editor covers just the text line, so a press on the label, icon or edge of the
            // box is passed on to it, unless the number cannot be typed now.
            if (_f->_edit->focusPolicy() != Qt::NoFocus)
                _f->_edit->setFocus(Qt::MouseFocusReason);
            QWidget::mousePressEvent(e);
        }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            const bool aktif = _f->_edit->isEnabled();
            // A number that cannot be typed gets a tinted background; an empty optional leaves the
            // choice of fill to lukisKotakField.
            std::optional<QColor> isi;
            if (!_f->_bisaKetik)
                isi = Tok::aktif().aksenLembut;
            lukisKotakField(p, this, QStringLiteral("confirmation_number"), QStringLiteral("Nomor Booking *"), aktif,
                            underMouse(), _f->_edit->hasFocus(), _f->_galat.has_value(), isi);
        }

    private:
        FieldNomor *_f;
    };

    void _tataKotak()
    {
        const QSize ukuranEkor = _ekor->sizeHint();
        const int lebarEkor = ukuranEkor.width();
        // For a box 300 wide with an end of 66 by 32, the end covers 224 to 290 and the editor
        // stops at 300 - 82 = 218, leaving 6 between them. The max below keeps the editor's width
        // from turning negative in a very narrow box.
        _ekor->setGeometry(_kotak->width() - 10 - lebarEkor, (kTinggiField - ukuranEkor.height()) / 2, lebarEkor,
                           ukuranEkor.height());
        const int kanan = lebarEkor > 0 ? lebarEkor + 16 : 14;
        _edit->setGeometry(kMulaiTeks, 25, std::max(0, _kotak->width() - kMulaiTeks - kanan), 24);
    }

    void _gaya()
    {
        QFont f = fontPx(14.5, 700);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        // The width of the number depends on this font, which is why the method ends with
        // updateGeometry: minimumSizeHint measures with the editor's font metrics.
        _edit->setFont(f);
        // The theme's own tokens, not the blend shown while a theme change animates.
        warnaiEditor(_edit, Tema::aktif().data().tok.aksenTeks);
        _kotak->update();
        updateGeometry();
    }

    FormCtx _ctx;
    TeksIsian *_sumber;
    int _kunci = 0;
    bool _menulis = false;
    bool _bisaKetik = false;
    bool _validasiOtomatis = false;
    // No packed value is negative, so the first refresh always differs and builds the end.
    int _tandaEkor = -1;
    QColor Tok::*_warnaBaris = &Tok::teksRedup;
    std::optional<QString> _galat;
    Kotak *_kotak;
    QLineEdit *_edit;
    QWidget *_ekor;
    TeksTema *_baris;
    TeksTema *_teksGalat;
};

// ---------------------------------------------------------------------------------------------
// The booking header: project, booking date and booking number side by side (4 : 2 : 3), stacked
// on a narrow window.
class HeaderBooking final : public Kartu {
public:
    HeaderBooking(const FormCtx &ctx, QWidget *parent)
        : Kartu(parent)
        , _ctx(ctx)
    {
        setObjectName(QStringLiteral("headerBooking"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 20, 20, 16);
        // The project and date slots are empty holders that segarkan fills. Their contents can be
        // replaced later without touching the row, which keeps the 4 : 2 : 3 arrangement.
        _slotProyek = new QWidget;
        _lapisProyek = new QVBoxLayout(_slotProyek);
        _lapisProyek->setContentsMargins(0, 0, 0, 0);
        _lapisProyek->setSpacing(4);
        _slotTanggal = new QWidget;
        auto *lt = new QVBoxLayout(_slotTanggal);
        lt->setContentsMargins(0, 0, 0, 0);
        lt->setSpacing(0);
        _nomor = new FieldNomor(ctx, nullptr);
        v->addWidget(new BarisForm({_slotProyek, _slotTanggal, _nomor}, {4, 2, 3}, this));
        // Has to come last: it fills both slots and calls _nomor, so these must exist by now.
        segarkan(ctx);
    }

    void segarkan(const FormCtx &ctx)
    {
        _ctx = ctx;
        _segarkanProyek();
        _segarkanTanggal();
        _nomor->segarkan(ctx);
    }

    bool validasi()
    {
        // Stays set from here on, so a missing project keeps its error in later refreshes, even
        // when the context does not ask for problems.
        _cekProyek = true;
        _segarkanProyek();
        // Checked before the results are combined, so the number shows its error even when the
        // project already fails.
        const bool nomorOk = _nomor->validasi();
        return _ctx.item->proyek.has_value() && !galatAksesProyek(*_ctx.semuaProyek, _ctx.item->proyek) && nomorOk;
    }

private:
    static const DaftarProyek &kosong()
    {
        // Lets _daftar return a reference when the context carries no project list; being static,
        // it outlives the callers.
        static const DaftarProyek d;
        return d;
    }
    const DaftarProyek &_daftar() const { return _ctx.semuaProyek ? *_ctx.semuaProyek : kosong(); }

    void _kosongkanProyek()
    {
        // The three pointers are cleared together with the widgets they name. The retry button
        // needs no pointer because it goes with the layout.
        kosongkan(_lapisProyek);
        _field = nullptr;
        _barisProyek = nullptr;
        _galatProyek = nullptr;
    }

    void _segarkanProyek()
    {
        const DaftarProyek &daftar = _daftar();
        const PenjualanInput &item = *_ctx.item;
        const QString idDipilih = item.proyek ? item.proyek->id : QString();
        // Built anew when the kind of field, the chosen project or the number of listed
        // projects changes, so that the shown value always follows the sale.
        const QString tanda = QStringLiteral("%1|%2|%3|%4")
                                  .arg(daftar.galat ? 1 : 0)
                                  .arg(daftar.memuat ? 1 : 0)
                                  .arg(daftar.isi.size())
                                  .arg(idDipilih);
        if (tanda != _tandaProyek) {
            _tandaProyek = tanda;
            _kosongkanProyek();
            QPointer<HeaderBooking> hidup(this);
            _field = new FieldProyek(
                [hidup] {
                    if (hidup)
                        hidup->_bukaMenu();
                },
                _slotProyek);
            _lapisProyek->addWidget(_field);
            _galatProyek =
                new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::bahaya, daftar.galat ? 3 : 2), _slotProyek);
            _galatProyek->setObjectName(QStringLiteral("galatProyek"));
            _galatProyek->setContentsMargins(14, 0, 14, 0);
            _lapisProyek->addWidget(_galatProyek);
            // The slot ends either in a retry button, after a failed load, or in the status line.
            // _barisProyek stays null in the first case, and the end of this method checks for
            // that.
            if (daftar.galat) {
                auto *coba = new Tombol(
                    QStringLiteral("Coba lagi"),
                    [hidup] {
                        if (hidup && hidup->_ctx.muatUlangProyek)
                            hidup->_ctx.muatUlangProyek();
                    },
                    _slotProyek,
                    [] {
                        GayaTombol g = GayaTombol::teksSaja();
                        g.tinggi = 32;
                        g.ukuranTeks = 13;
                        g.padding = 12;
                        return g;
                    }(),
                    QStringLiteral("refresh"));
                coba->setObjectName(QStringLiteral("cobaLagiProyek"));
                _lapisProyek->addWidget(coba, 0, Qt::AlignLeft);
            } else {
                _barisProyek = new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), _slotProyek);
                _barisProyek->setObjectName(QStringLiteral("barisProyek"));
                _barisProyek->setContentsMargins(14, 0, 14, 0);
                _lapisProyek->addWidget(_barisProyek);
            }
        }

        const bool adaDaftar = !daftar.memuat && !daftar.galat;
        // The project can be changed once the list has loaded without error, and not on a locked
        // sale or one with a bookId.
        _field->setEnabled(adaDaftar && !_ctx.locked() && item.bookId.isEmpty());
        QString nilai;
        // The label is taken from the menu entries, so field and menu read the same, unit count
        // included. entriProyek also lists a chosen project that the account cannot reach, so its
        // name still appears. While the list loads or after a failure the field stays blank.
        if (adaDaftar && item.proyek) {
            for (const EntriProyek &e : entriProyek(daftar, item.proyek))
                if (e.id == idDipilih) {
                    nilai = e.label;
                    break;
                }
        }
        _field->setNilai(nilai);

        // One message at a time, the most basic first: a list that failed to load, then a chosen
        // project without access, then no choice at all. The last waits until a check was asked
        // for, so a new sale does not open with an error.
        std::optional<QString> galat;
        if (daftar.galat)
            galat = QStringLiteral("Gagal memuat proyek: ") + *daftar.galat;
        else if (auto akses = galatAksesProyek(daftar, item.proyek))
            galat = akses;
        else if ((_cekProyek || _ctx.tampilMasalah) && !item.proyek)
            galat = QStringLiteral("Pilih proyek");
        _field->setGalat(galat.has_value());
        gantiTeks(_galatProyek, galat.value_or(QString()));
        _galatProyek->setVisible(galat.has_value());
        if (_barisProyek) {
            const std::optional<QString> baris = barisProyek(daftar);
            gantiTeks(_barisProyek, baris.value_or(QString()));
            _barisProyek->setVisible(baris.has_value());
        }
    }

    void _segarkanTanggal()
    {
        const bool aktif = !_ctx.locked();
        // The enabled state is given to DateField when it is built, so a change of lock builds a
        // new one. Otherwise the field is kept, and its date is set when it differs from the
        // sale's.
        if (!_tanggal || aktif != _tanggalAktif) {
            // Goes through buang because a date picked in this very field can lead to the refresh
            // that replaces it; on the first call it is null.
            buang(_tanggal);
            _tanggalAktif = aktif;
            QPointer<HeaderBooking> hidup(this);
            _tanggal = new DateField(
                QStringLiteral("Tanggal Booking *"), _ctx.item->tanggal, aktif,
                [hidup](const QDate &d) {
                    if (hidup && hidup->_ctx.pilihTanggal)
                        hidup->_ctx.pilihTanggal(d);
                },
                std::nullopt, std::nullopt, _slotTanggal);
            _tanggal->setObjectName(QStringLiteral("tanggalBooking"));
            _slotTanggal->layout()->addWidget(_tanggal);
        } else if (_tanggal->nilai() != _ctx.item->tanggal) {
            _tanggal->setNilai(_ctx.item->tanggal);
        }
    }

    void _bukaMenu()
    {
        const DaftarProyek &daftar = _daftar();
        const QList<EntriProyek> entri = entriProyek(daftar, _ctx.item->proyek);
        // The list is empty while projects load, after a failure, and for an account without
        // projects; no menu opens then.
        if (entri.isEmpty() || !_field)
            return;
        const QString idDipilih = _ctx.item->proyek ? _ctx.item->proyek->id : QString();
        QList<EntriMenu> menu;
        for (const EntriProyek &e : entri) {
            if (e.bisaDipilih) {
                EntriMenu m = EntriMenu::item(e.id, e.label);
                m.pilih = e.id == idDipilih;
                menu.append(m);
            } else {
                // Shown, but it cannot be chosen.
                EntriMenu m = EntriMenu::judul(e.label);
                m.tinggi = 42;
                menu.append(m);
            }
        }
        MenuPil::Opsi opsi;
        opsi.jarak = 6;
        // The menu is at least as wide as the field and may grow to 420: a field of 300 gives 300
        // to 420, a field of 500 gives exactly 500.
        opsi.lebarMin = _field->width();
        opsi.lebarMaks = std::max(_field->width(), 420);
        QPointer<HeaderBooking> hidup(this);
        MenuPil *m = MenuPil::buka(
            _field, menu,
            [hidup](const QString &id) {
                if (hidup)
                    hidup->_pilih(id);
            },
            opsi);
        if (m)
            m->setObjectName(QStringLiteral("menuProyek"));
    }

    void _pilih(const QString &id)
    {
        // Picking the project already chosen does nothing, so pilihProyek is not called without a
        // change.
        if (!_ctx.item || (_ctx.item->proyek && _ctx.item->proyek->id == id))
            return;
        // The menu hands back an id, which is looked up in the list as it is now; if the list
        // changed while the menu was open and the id is gone, the tap has no effect. The method
        // returns right after the callback and does not go on over a list the callback may have
        // changed.
        for (const Proyek &p : _daftar().isi)
            if (p.id == id) {
                if (_ctx.pilihProyek)
                    _ctx.pilihProyek(p);
                return;
            }
    }

    FormCtx _ctx;
    bool _cekProyek = false;
    QWidget *_slotProyek;
    QVBoxLayout *_lapisProyek;
    QString _tandaProyek;
    FieldProyek *_field = nullptr;
    TeksTema *_barisProyek = nullptr;
    TeksTema *_galatProyek = nullptr;
    QWidget *_slotTanggal;
    QPointer<DateField> _tanggal;
    bool _tanggalAktif = true;
    FieldNomor *_nomor;
};

// ---------------------------------------------------------------------------------------------
// Assistive technology sees a step as a button, selected when it is the current step.
class AksesSegmen final : public QAccessibleWidget {
public:
    explicit AksesSegmen(SegmenLangkah *w)
        : QAccessibleWidget(w, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The name is read from the segment on each request, so it follows the present label and
        // state text.
        if (t == QAccessible::Name)
            return segmen()->namaAkses();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = segmen()->isi().aktif;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &aksi) override
    {
        // Uses the same klik as the keyboard, so assistive technology takes the same path to the
        // step change.
        if (aksi == pressAction())
            segmen()->klik();
    }

private:
    // The cast holds because pabrikAkses builds this interface for a SegmenLangkah and nothing
    // else.
    SegmenLangkah *segmen() const { return static_cast<SegmenLangkah *>(widget()); }
};

QAccessibleInterface *pabrikAkses(const QString &, QObject *obj)
{
    // Returning null for other objects lets Qt go on to its other factories, so the rest of the
    // application keeps its normal interfaces.
    if (auto *s = qobject_cast<SegmenLangkah *>(obj))
        return new AksesSegmen(s);
    return nullptr;
}

// The scrolled content's layout: one column, centred, at most `maks` wide between the side
// padding, with `ruang` more on each side so that it may reach past the padding (even past the
// edges of a narrow window) by the room its cards keep for their shadows.
class LapisKolom final : public QLayout {
public:
    explicit LapisKolom(QWidget *parent)
        : QLayout(parent)
    {
        // The padding is kept in _sisi, _atas and _bawah instead of the layout's own margins,
        // because the column must be able to reach past the side padding.
        setContentsMargins(0, 0, 0, 0);
    }
    ~LapisKolom() override { delete _item; }

    void atur(int sisi, int atas, int bawah, int ruang)
    {
        _sisi = sisi;
        _atas = atas;
        _bawah = bawah;
        _ruang = ruang;
        invalidate();
    }
    // With sides of 16 and a shadow room of 20, a width of 360 gives 328 + 40 = 368. setGeometry
    // then places the column at x = (360 - 368) / 2 = -4, so it passes both edges by 4 while its
    // cards still start 16 from the edge.
    int lebarKolom(int lebar) const { return std::max(0, std::min(kLebarMaks, lebar - 2 * _sisi)) + 2 * _ruang; }

    void addItem(QLayoutItem *item) override
    {
        // The layout owns a single item; adding another deletes the first.
        delete _item;
        _item = item;
    }
    int count() const override { return _item ? 1 : 0; }
    QLayoutItem *itemAt(int i) const override { return i == 0 ? _item : nullptr; }
    QLayoutItem *takeAt(int i) override
    {
        if (i != 0 || !_item)
            return nullptr;
        // Ownership passes to the caller, so the pointer is cleared and the destructor will not
        // delete the item a second time.
        QLayoutItem *it = _item;
        _item = nullptr;
        return it;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The height depends on the width because texts wrap. The width is first turned into that of
    // the column, so the answer fits what setGeometry really gives it.
    int heightForWidth(int lebar) const override { return _tinggiIsi(lebarKolom(lebar)) + _atas + _bawah; }
    QSize sizeHint() const override
    {
        const QSize s = _item ? _item->sizeHint() : QSize();
        // The column's own hint already includes the shadow room on both sides, so just the rest
        // of the side padding is added.
        return {s.width() + 2 * (_sisi - _ruang), s.height() + _atas + _bawah};
    }
    // A minimum width of 0 lets the window get as narrow as it likes; the form has no horizontal
    // scroll bar to make up for a wider one.
    QSize minimumSize() const override { return {0, _atas + _bawah}; }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        if (!_item || !_item->widget())
            return;
        // The column gets at least the height its contents need at this width, and all the
        // remaining height when the window is taller; the stretch at the column's end takes up the
        // surplus.
        const int lebar = lebarKolom(r.width());
        // Straight to the widget: its item would keep it inside this layout's rectangle.
        _item->widget()->setGeometry(r.x() + (r.width() - lebar) / 2, r.y() + _atas, lebar,
                                     std::max(_tinggiIsi(lebar), r.height() - _atas - _bawah));
    }

private:
    int _tinggiIsi(int lebar) const
    {
        if (!_item)
            return 0;
        return _item->hasHeightForWidth() ? _item->heightForWidth(lebar) : _item->sizeHint().height();
    }

    QLayoutItem *_item = nullptr;
    int _sisi = 32;
    int _atas = 28;
    int _bawah = 32;
    int _ruang = 0;
};

} // namespace

// =============================================================================================
// What the parts show

TeksWarna pilStatus(const PenjualanInput &item)
{
    // Two states split further: a draft by whether it is complete, and a failed send by whether
    // its outcome is uncertain, which gets a warning colour instead of the error colour. The
    // return after the switch covers a value outside the enum.
    switch (item.status) {
    case KirimStatus::draft:
        return item.lengkap() ? TeksWarna{QStringLiteral("Siap dikirim"), &Tok::aksenTeks}
                              : TeksWarna{QStringLiteral("Draft"), &Tok::teksRedup};
    case KirimStatus::sending:
        return {QStringLiteral("Mengirim…"), &Tok::aksenTeks};
    case KirimStatus::success:
        return {QStringLiteral("Terkirim"), &Tok::sukses};
    case KirimStatus::failed:
        if (item.takPasti())
            return {QStringLiteral("Belum pasti"), &Tok::peringatan};
        return {QStringLiteral("Gagal"), &Tok::bahaya};
    }
    return {QStringLiteral("Draft"), &Tok::teksRedup};
}

QString subjudulPenjualan(const PenjualanInput &item, int jumlah)
{
    // The two separators differ on purpose: block and cluster are joined with single spaces around
    // the dot and read as one part, while the parts themselves stand further apart.
    QStringList bagian{QStringLiteral("dari %1").arg(jumlah)};
    if (item.unit)
        bagian.append(gabungIsi({item.unit->blok, item.unit->cluster}, QStringLiteral(" · ")));
    bagian.append(item.nama.teks().trimmed());
    return gabungIsi(bagian, QStringLiteral("  ·  "));
}

std::optional<IsiBanner> isiBanner(const PenjualanInput &item)
{
    // The message in `gagal` decides whether there is a banner, not the status alone. A sent sale
    // can carry one too; it then gets the success colour, and its booking number comes before the
    // message. Success is tested first, so such a sale never reaches the failure texts.
    if (!item.gagal)
        return std::nullopt;
    if (item.status == KirimStatus::success)
        return IsiBanner{QStringLiteral("Terkirim sebagai ") + item.bookNo.teks() + QStringLiteral(" — ") + *item.gagal,
                         &Tok::sukses, QStringLiteral("check_circle")};
    // Its text says the outcome is unknown and what the next send does about it.
    if (item.takPasti())
        return IsiBanner{*item.gagal, &Tok::peringatan, QStringLiteral("help_outline")};
    return IsiBanner{QStringLiteral("Gagal dikirim: ") + *item.gagal, &Tok::bahaya, QStringLiteral("error")};
}

bool nomorBisaDiketik(const PenjualanInput &item)
{
    // catatanNomor is the note left in place of an automatic number, so typing opens up without
    // the user choosing manual entry. FieldNomor uses this for read-only, focus, background and
    // the choice of buttons.
    return item.nomorManual || item.catatanNomor.has_value();
}

TeksWarna barisNomor(const PenjualanInput &item)
{
    // Colour and text are chosen separately. A manual sale that is fetching shows the fetching
    // text but keeps the warning colour until the state itself changes.
    QColor Tok::*warna = &Tok::teksRedup;
    if (item.nomorManual)
        warna = &Tok::peringatan;
    else if (item.catatanNomor)
        warna = &Tok::bahaya;
    if (item.memuatNomor)
        return {QStringLiteral("Mengambil nomor dari server…"), warna};
    if (item.nomorManual)
        return {QStringLiteral("Diisi manual — dicek belum dipakai booking lain saat dikirim"), warna};
    if (item.catatanNomor)
        return {*item.catatanNomor, warna};
    if (!item.proyek)
        return {QStringLiteral("Otomatis setelah proyek dipilih"), warna};
    return {QStringLiteral("Otomatis dari Kavera"), warna};
}

QList<EntriProyek> entriProyek(const DaftarProyek &daftar, const std::optional<Proyek> &dipilih)
{
    QList<EntriProyek> hasil;
    // An empty result means that nothing can be said yet; the header then shows no name and opens
    // no menu.
    if (daftar.memuat || daftar.galat)
        return hasil;
    // A chosen project missing from the list is put first and cannot be picked. An access error is
    // returned only when a project is chosen, so `dipilih` may be read here.
    if (galatAksesProyek(daftar, dipilih))
        hasil.append({dipilih->id, dipilih->nama + QStringLiteral("  ·  tanpa akses"), false});
    for (const Proyek &p : daftar.isi) {
        // A project without free units stays visible with the reason, but cannot be picked;
        // _bukaMenu turns such entries into headings.
        if (p.unit > 0)
            hasil.append({p.id, p.nama + QStringLiteral("  ·  %1 unit").arg(p.unit), true});
        else
            hasil.append({p.id, p.nama + QStringLiteral("  ·  tidak ada unit tersedia"), false});
    }
    return hasil;
}

std::optional<QString> barisProyek(const DaftarProyek &daftar)
{
    // A failed load has its own error line in the header, so this line stays empty and the message
    // is not shown twice.
    if (daftar.galat)
        return std::nullopt;
    if (daftar.memuat)
        return QStringLiteral("Memuat daftar proyek…");
    if (daftar.isi.isEmpty())
        return QStringLiteral("Akun Anda belum punya akses ke proyek mana pun");
    return std::nullopt;
}

std::optional<QString> galatAksesProyek(const DaftarProyek &daftar, const std::optional<Proyek> &dipilih)
{
    // Until the list has loaded, a missing project proves nothing, so no access error is given
    // then.
    if (!dipilih || daftar.memuat || daftar.galat)
        return std::nullopt;
    for (const Proyek &p : daftar.isi)
        if (p.id == dipilih->id)
            return std::nullopt;
    return QStringLiteral("Akun Anda tidak punya akses ke proyek ini");
}

QString labelLangkah(TabForm tab, bool sempit)
{
    // The label is also part of the accessible name, so a change of width class changes what
    // assistive technology reads as well.
    switch (tab) {
    case TabForm::konsumen:
        return sempit ? QStringLiteral("Konsumen") : QStringLiteral("Data Konsumen");
    case TabForm::penjualan:
        return QStringLiteral("Penjualan");
    case TabForm::jadwal:
        return sempit ? QStringLiteral("Jadwal") : QStringLiteral("Jadwal Bayar");
    }
    return {};
}

TampilanLangkah tampilanLangkah(int nomor, bool aktif, bool lengkap, int masalah, bool tampilMasalah, bool sempit)
{
    // Step 2 with 3 problems, incomplete: when problems are shown, the badge is marked and reads
    // 3, with "3 belum diisi" in the error colour. When they are not, the badge reads 2 and the
    // same text is muted. Completeness wins over both, and a marked step stays marked even when it
    // is the current one.
    const bool ditandai = tampilMasalah && masalah > 0 && !lengkap;
    TampilanLangkah t;
    if (lengkap)
        t.lencana = Lencana::lengkap;
    else if (ditandai)
        t.lencana = Lencana::ditandai;
    else if (aktif)
        t.lencana = Lencana::aktif;
    else
        t.lencana = Lencana::biasa;
    // A complete step leaves this empty, because paintEvent draws a check mark instead of text.
    if (!lengkap)
        t.isiLencana = QString::number(ditandai ? masalah : nomor);

    if (lengkap)
        t.keadaan = QStringLiteral("Lengkap");
    else if (masalah == 0)
        t.keadaan = sempit ? QStringLiteral("Menunggu") : QStringLiteral("Menunggu data penjualan");
    else
        t.keadaan = sempit ? QStringLiteral("%1 kosong").arg(masalah) : QStringLiteral("%1 belum diisi").arg(masalah);
    t.warnaKeadaan = lengkap ? &Tok::sukses : ditandai ? &Tok::bahaya : &Tok::teksRedup;
    return t;
}

// =============================================================================================
// SegmenLangkah

SegmenLangkah::SegmenLangkah(std::function<void()> onTap, QWidget *parent)
    : KontrolKlik(parent)
    , _onTap(std::move(onTap))
    , _hover(this, motion::kDurasiKecilMs)
    , _tekan(this, motion::kDurasiKecilMs)
    , _aktif(this, motion::kDurasiSwitchMs)
    , _ganti(this, motion::kDurasiSwitchMs, 1)
    , _ukuran(this, motion::kDurasiSwitchMs, 26)
    , _baris(this, motion::kDurasiKecilMs, 1)
{
    // The static initialiser runs once, with the first segment built, so the factory is installed
    // once for all segments.
    static const bool terpasang = [] {
        QAccessible::installFactory(pabrikAkses);
        return true;
    }();
    Q_UNUSED(terpasang);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The bar sets the width, a third for each step, so the horizontal hint is ignored by layouts.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void SegmenLangkah::setIsi(const Isi &isi, bool sempit)
{
    const TampilanLangkah baru =
        tampilanLangkah(isi.nomor, isi.aktif, isi.lengkap, isi.masalah, isi.tampilMasalah, sempit);
    const qreal ukuran = sempit ? 22 : 26;
    // The first contents appear at once. Later ones animate from what is shown, which is why the
    // comparisons below must run before _tampil is overwritten.
    if (!_pernah) {
        _pernah = true;
        _aktif.setel(isi.aktif ? 1 : 0);
        _ukuran.setel(ukuran);
        _tampilLama = baru;
    } else {
        if (baru.lencana != _tampil.lencana || baru.isiLencana != _tampil.isiLencana) {
            // The old look is kept so that paintEvent can fade from it to the new one while _ganti
            // runs from 0 to 1.
            _tampilLama = _tampil;
            _ganti.setel(0);
            _ganti.ke(1);
        }
        // The state line has no old copy: the new text simply fades in from nothing.
        if (baru.keadaan != _tampil.keadaan || baru.warnaKeadaan != _tampil.warnaKeadaan) {
            _baris.setel(0);
            _baris.ke(1);
        }
        _aktif.ke(isi.aktif ? 1 : 0);
        _ukuran.ke(ukuran);
    }
    // Worked out before _isi and _sempit are replaced, since it compares them with the new values.
    const bool ukuranBerubah = sempit != _sempit || isi.label != _isi.label;
    _isi = isi;
    _sempit = sempit;
    _tampil = baru;
    // Has to follow the assignments above, because namaAkses reads _isi and _tampil.
    setAccessibleName(namaAkses());
    if (ukuranBerubah)
        updateGeometry();
    // Whether the step is current affects the hover tint, so it is worked out again here; the call
    // also asks for the repaint.
    keadaanBerubah();
}

QString SegmenLangkah::namaAkses() const
{
    // Reads, for example, "Langkah 1: Data Konsumen, 2 belum diisi". Label and state go in with
    // one call, so a percent sign in the label is not taken for a placeholder.
    return QStringLiteral("Langkah %1: %2, %3").arg(_isi.nomor).arg(_isi.label, _tampil.keadaan);
}

void SegmenLangkah::klik()
{
    if (_onTap)
        _onTap();
}

void SegmenLangkah::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        klik();
        e->accept();
        return;
    }
    KontrolKlik::keyPressEvent(e);
}

void SegmenLangkah::keadaanBerubah()
{
    // The current step gets no hover tint, since the bar already draws its marker beneath it.
    _hover.ke(hover() && !_isi.aktif ? 1 : 0);
    _tekan.ke(tekan() ? 1 : 0);
    update();
}

QColor SegmenLangkah::_isiLencana(Lencana l, const Tok &t) const
{
    switch (l) {
    case Lencana::lengkap:
        return t.sukses;
    case Lencana::ditandai:
        return t.bahaya;
    case Lencana::aktif:
        return t.aksen;
    case Lencana::biasa:
        return t.permukaan;
    }
    return t.permukaan;
}

QColor SegmenLangkah::warnaLencana() const
{
    // Gives the colour the badge is heading for, not the mixed one painted during a fade.
    return _isiLencana(_tampil.lencana, Tok::aktif());
}

QSize SegmenLangkah::sizeHint() const
{
    const QFontMetrics fl(fontPx(_sempit ? 13 : 14, 600));
    const QFontMetrics fk(fontPx(_sempit ? 10.5 : 11.5));
    const int pad = _sempit ? 6 : 14;
    // The final badge size is used rather than the animated _ukuran, so the hint does not change
    // while the badge grows or shrinks. On a wide window the width is 28 + 26 + 10 = 64 plus the
    // longer of the two texts.
    const int d = _sempit ? 22 : 26;
    const int teks = std::max(fl.horizontalAdvance(_isi.label), fk.horizontalAdvance(_tampil.keadaan));
    const int h = std::max(d, fl.height() + fk.height() + 1);
    return {2 * pad + d + (_sempit ? 6 : 10) + teks, 18 + h};
}

QSize SegmenLangkah::minimumSizeHint() const
{
    const QSize s = sizeHint();
    // Room for the padding and the badge alone: 28 + 26 = 54, or 12 + 22 = 34 when narrow. The
    // texts are cut with an ellipsis below their full width.
    return {(_sempit ? 12 : 28) + (_sempit ? 22 : 26), s.height()};
}

void SegmenLangkah::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF pusat = QRectF(rect()).center();
    // A full press shrinks the whole segment to 0.98 of its size. The two translations keep its
    // centre in place; without them it would shrink towards the top left corner.
    const qreal skala = 1 - 0.02 * _tekan.nilai();
    p.translate(pusat);
    p.scale(skala, skala);
    p.translate(-pusat);

    if (_hover.nilai() > 0) {
        p.setOpacity(0.7 * _hover.nilai());
        p.setPen(Qt::NoPen);
        p.setBrush(t.isianKuat);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        p.setOpacity(1);
    }
    if (hasFocus()) {
        p.setPen(QPen(t.aksen, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }

    const qreal pad = _sempit ? 6 : 14;
    const qreal d = _ukuran.nilai();
    const QRectF lencana(pad, (height() - d) / 2.0, d, d);
    const qreal g = _ganti.nilai();
    p.setPen(Qt::NoPen);
    p.setBrush(campur(_isiLencana(_tampilLama.lencana, t), _isiLencana(_tampil.lencana, t), g));
    p.drawEllipse(lencana);
    // A plain badge is filled with the surface colour and needs a ring to be seen. From current to
    // plain the ring fades in with g; from plain to plain, as when only the number changes, g + (1
    // - g) = 1 keeps it fully drawn.
    const qreal cincin =
        (_tampil.lencana == Lencana::biasa ? g : 0) + (_tampilLama.lencana == Lencana::biasa ? 1 - g : 0);
    if (cincin > 0) {
        p.setOpacity(std::min<qreal>(1, cincin));
        p.setPen(QPen(t.garis, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(lencana.adjusted(0.6, 0.6, -0.6, -0.6));
        p.setOpacity(1);
    }
    auto lukisIsi = [&](const TampilanLangkah &tl, qreal k) {
        // Skips a symbol that is scaled down to almost nothing, which also avoids painting with a
        // transform that collapses to a point.
        if (k <= 0.001)
            return;
        p.save();
        p.translate(lencana.center());
        p.scale(k, k);
        p.translate(-lencana.center());
        if (tl.lencana == Lencana::lengkap) {
            lukisIkonMaterial(p, lencana, QStringLiteral("check"), Qt::white, d * 0.62);
        } else {
            p.setFont(fontPx(12.5, 700));
            p.setPen(tl.lencana == Lencana::ditandai ? QColor(Qt::white)
                     : tl.lencana == Lencana::aktif  ? t.diAtasAksen
                                                     : t.teksSekunder);
            p.drawText(lencana, Qt::AlignCenter, tl.isiLencana);
        }
        p.restore();
    };
    // During a change the old symbol shrinks while the new one grows. At rest g is 1 and just the
    // current one is drawn.
    if (g < 1)
        lukisIsi(_tampilLama, 1 - g);
    lukisIsi(_tampil, g);

    const qreal x = lencana.right() + (_sempit ? 6 : 10);
    // In a wide segment of 200 the badge ends at 14 + 26 = 40, the text starts at 50 and gets 200
    // - 50 - 14 = 136. When nothing is left the width becomes 0 rather than negative.
    const qreal lebar = std::max<qreal>(0, width() - x - pad);
    const QFont fl = fontPx(_sempit ? 13 : 14, 600);
    const QFont fk = fontPx(_sempit ? 10.5 : 11.5);
    const QFontMetricsF ml(fl), mk(fk);
    const qreal total = ml.height() + 1 + mk.height();
    const qreal y = (height() - total) / 2.0;
    p.setFont(fl);
    p.setPen(campur(t.teksSekunder, t.teks, _aktif.nilai()));
    p.drawText(QRectF(x, y, lebar, ml.height()), Qt::AlignLeft | Qt::AlignVCenter,
               ml.elidedText(_isi.label, Qt::ElideRight, lebar));
    p.setFont(fk);
    // The fade belongs to the state line alone, so it is set after the label is drawn. Anything
    // painted after this would fade as well unless the opacity is set back.
    p.setOpacity(_baris.nilai());
    p.setPen(t.*_tampil.warnaKeadaan);
    p.drawText(QRectF(x, y + ml.height() + 1, lebar, mk.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mk.elidedText(_tampil.keadaan, Qt::ElideRight, lebar));
}

// =============================================================================================
// BilahLangkah

BilahLangkah::BilahLangkah(QWidget *parent)
    : QWidget(parent)
    , _posisi(this, motion::kDurasiSwitchMs)
{
    setObjectName(QStringLiteral("bilahLangkah"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < 3; ++i) {
        // Segment i stands for the TabForm with value i, so the order of that enum and the order
        // of the steps must stay the same. The callback reads _pilihTab at the tap and so uses the
        // one from the latest refresh.
        _segmen[i] = new SegmenLangkah(
            [this, i] {
                if (_pilihTab)
                    _pilihTab(TabForm(i));
            },
            this);
        _segmen[i]->setObjectName(QStringLiteral("langkah%1").arg(i + 1));
    }
}

void BilahLangkah::segarkan(const FormCtx &ctx, bool sempit)
{
    _pilihTab = ctx.pilihTab;
    const PenjualanInput &item = *ctx.item;
    const QMap<TabForm, QStringList> masalah = item.masalah();
    for (int i = 0; i < 3; ++i) {
        const TabForm tab = TabForm(i);
        SegmenLangkah::Isi isi;
        isi.nomor = i + 1;
        isi.label = labelLangkah(tab, sempit);
        isi.aktif = item.tab == tab;
        isi.lengkap = item.tabLengkap(tab);
        // A step missing from the map yields an empty list, hence 0 problems.
        isi.masalah = int(masalah.value(tab).size());
        isi.tampilMasalah = ctx.tampilMasalah;
        _segmen[i]->setIsi(isi, sempit);
    }
    _indeks = int(item.tab);
    // On the first refresh the marker is set straight to its place; later it slides there from
    // wherever it is.
    if (!_pernah) {
        _pernah = true;
        _posisi.setel(_indeks);
    } else {
        _posisi.ke(_indeks);
    }
    if (sempit != _sempit) {
        _sempit = sempit;
        updateGeometry();
    }
    _tata();
    update();
}

QRectF BilahLangkah::rectKotak() const
{
    // The place where the marker comes to rest, while paintEvent uses the animated position. In a
    // bar 310 wide each step is 100 wide, so index 1 starts at 105.
    const qreal w3 = (width() - 10) / 3.0;
    return {5 + _indeks * w3, 5, w3, qreal(height() - 10)};
}

QSize BilahLangkah::sizeHint() const
{
    int w = 10, h = 0;
    for (auto *s : _segmen) {
        const QSize sh = s->sizeHint();
        w += sh.width();
        h = std::max(h, sh.height());
    }
    return {w, h + 10};
}

QSize BilahLangkah::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void BilahLangkah::resizeEvent(QResizeEvent *e)
{
    _tata();
    QWidget::resizeEvent(e);
}

void BilahLangkah::_tata()
{
    const qreal w3 = (width() - 10) / 3.0;
    for (int i = 0; i < 3; ++i) {
        // Both edges are rounded from the same formula, so neighbours share an edge and no gap or
        // overlap appears. A bar 311 wide has edges 5, 105, 206 and 306, giving widths of 100, 101
        // and 100.
        const int x0 = int(std::lround(5 + i * w3));
        const int x1 = int(std::lround(5 + (i + 1) * w3));
        _segmen[i]->setGeometry(x0, 5, x1 - x0, height() - 10);
    }
}

void BilahLangkah::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    lukisPermukaan(p, QRectF(rect()), t.isian, 16);

    const qreal w3 = (width() - 10) / 3.0;
    // Painted by the bar itself, so the marker lies under the segments, which are its children and
    // paint over it.
    const QRectF kotak(5 + _posisi.nilai() * w3, 5, w3, height() - 10);
    // lukisKartu takes one shadow, so the card is drawn twice to lay two of them over each other.
    lukisKartu(p, kotak, t, 12, t.permukaan, Bayangan::penanda());
    lukisKartu(p, kotak, t, 12, t.permukaan, Bayangan::penandaRapat());
    p.setPen(QPen(t.garis, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kotak.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// =============================================================================================
// The suggestion field

void segarkanSaran(SaranField &field, const FormCtx &ctx)
{
    // A field kept over several refreshes gets the callback and the lock of the present context,
    // instead of keeping those it was given earlier.
    field.setBerubah(ctx.berubah);
    field.setTerkunci(ctx.locked());
}

// =============================================================================================
// PenjualanFormView

namespace {

// A message box tinted with `tint` in a holder with these margins, shown and hidden through a
// MunculAnak in `induk`. `lapis` is the holder's layout.
MunculAnak *kotakMuncul(qreal tint, const QMargins &tepi, const QString &nama, QWidget *induk, KotakPesan *&kotak,
                        QVBoxLayout *&lapis)
{
    // Built without a parent because MunculAnak receives the holder right away. Box and layout are
    // handed back through the references: the form needs the box for its text and the layout to
    // change the margins with the width class.
    auto *wadah = new QWidget;
    lapis = new QVBoxLayout(wadah);
    lapis->setContentsMargins(tepi);
    kotak = new KotakPesan(tint, wadah);
    kotak->setObjectName(nama);
    lapis->addWidget(kotak);
    return new MunculAnak(wadah, induk);
}

} // namespace

// The parts of the form and the state of its last refresh. The widgets belong to their Qt parents,
// so nothing here deletes them.
struct PenjualanFormView::Bagian {
    QScrollArea *gulir = nullptr;
    QWidget *isi = nullptr;
    LapisKolom *lapisIsi = nullptr;
    QWidget *kolomW = nullptr;
    QVBoxLayout *kolom = nullptr;
    BarisJudulPenjualan *judul = nullptr;
    QVBoxLayout *lapisBanner = nullptr;
    QVBoxLayout *lapisBilah = nullptr;
    QVBoxLayout *lapisMasalah = nullptr;
    MunculAnak *munculBanner = nullptr;
    KotakPesan *banner = nullptr;
    QSpacerItem *jarakHeader = nullptr;
    HeaderBooking *header = nullptr;
    QSpacerItem *jarakBilah = nullptr;
    BilahLangkah *bilah = nullptr;
    QSpacerItem *jarakMasalah = nullptr;
    MunculAnak *munculMasalah = nullptr;
    KotakPesan *masalah = nullptr;
    ArahSwitcher *switcher = nullptr;
    // Becomes null when the step view is destroyed, and the next segarkan then builds a new one.
    QPointer<QWidget> langkah;
    std::optional<TabForm> tab;
    bool sempit = false;
    std::optional<bool> sempitTertata; // the layout's spacing was set for this width class
    bool pernah = false;
};

PenjualanFormView::PenjualanFormView(const FormCtx &ctx, PembuatLangkah pembuat, QWidget *parent)
    : QWidget(parent)
    , _ctx(ctx)
    , _pembuat(std::move(pembuat))
    , _b(std::make_unique<Bagian>())
{
    Q_ASSERT(ctx.item);
    setObjectName(QStringLiteral("penjualanFormView"));
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);
    _b->gulir = new QScrollArea(this);
    _b->gulir->setObjectName(QStringLiteral("gulirForm"));
    _b->gulir->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, and its height comes from LapisKolom for that
    // width, so the form scrolls vertically only.
    _b->gulir->setWidgetResizable(true);
    _b->gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _b->gulir->viewport()->setAutoFillBackground(false);
    _b->gulir->setAutoFillBackground(false);
    luar->addWidget(_b->gulir);

    _b->isi = new QWidget;
    _b->isi->setAutoFillBackground(false);
    _b->isi->installEventFilter(this);
    _b->lapisIsi = new LapisKolom(_b->isi);
    auto *kolomW = new QWidget(_b->isi);
    _b->kolomW = kolomW;
    kolomW->setObjectName(QStringLiteral("kolomForm"));
    kolomW->setAutoFillBackground(false);
    // Adding it here puts the column in as the single item of LapisKolom; the later parts go into
    // the column's own layout.
    _b->lapisIsi->addWidget(kolomW);
    _b->kolom = new QVBoxLayout(kolomW);
    _b->kolom->setContentsMargins(0, 0, 0, 0);
    _b->kolom->setSpacing(0);

    _b->judul = new BarisJudulPenjualan(kolomW);
    _b->kolom->addWidget(_b->judul);

    _b->munculBanner =
        kotakMuncul(0.10, {0, 16, 0, 0}, QStringLiteral("bannerStatus"), kolomW, _b->banner, _b->lapisBanner);
    _b->kolom->addWidget(_b->munculBanner);

    _b->jarakHeader = new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _b->kolom->addItem(_b->jarakHeader);
    _b->header = new HeaderBooking(ctx, kolomW);
    _b->kolom->addWidget(_b->header);
    _b->jarakBilah = new QSpacerItem(0, 22, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _b->kolom->addItem(_b->jarakBilah);
    auto *wadahBilah = new QWidget(kolomW);
    _b->lapisBilah = new QVBoxLayout(wadahBilah);
    _b->lapisBilah->setContentsMargins(0, 0, 0, 0);
    _b->bilah = new BilahLangkah(wadahBilah);
    _b->lapisBilah->addWidget(_b->bilah);
    _b->kolom->addWidget(wadahBilah);
    _b->jarakMasalah = new QSpacerItem(0, 18, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _b->kolom->addItem(_b->jarakMasalah);

    _b->munculMasalah =
        kotakMuncul(0.08, {0, 0, 0, 14}, QStringLiteral("daftarMasalah"), kolomW, _b->masalah, _b->lapisMasalah);
    _b->kolom->addWidget(_b->munculMasalah);

    _b->switcher = new ArahSwitcher(kolomW);
    _b->switcher->setObjectName(QStringLiteral("switcherLangkah"));
    // A step view that grows or shrinks tells its switcher; the column follows.
    _b->switcher->installEventFilter(this);
    _b->kolom->addWidget(_b->switcher);
    // Takes the surplus when the window is taller than the form, so the parts stay together at the
    // top.
    _b->kolom->addStretch(1);

    // Put in after all the parts are built, because a resize of the content runs _tataUkuran,
    // which works on them.
    _b->gulir->setWidget(_b->isi);
    segarkan(ctx);
}

// Defined here, where Bagian is a complete type, because the unique_ptr must be able to delete it.
PenjualanFormView::~PenjualanFormView() = default;

LangkahForm *PenjualanFormView::langkah() const
{
    return qobject_cast<LangkahForm *>(_b->langkah.data());
}

BilahLangkah *PenjualanFormView::bilahLangkah() const
{
    return _b->bilah;
}

void PenjualanFormView::segarkan(const FormCtx &ctx)
{
    Q_ASSERT(ctx.item);
    _ctx = ctx;
    const PenjualanInput &item = *ctx.item;
    // Boxes appear and go without animation on the first refresh and while the page is not
    // visible.
    const bool animasi = _b->pernah && isVisible();
    _b->sempit = Layar::sempit(this);

    _b->judul->segarkan(ctx, _b->sempit);
    if (const std::optional<IsiBanner> banner = isiBanner(item)) {
        // The box gets its new contents before it is shown. When it goes, its last text is left in
        // place, so it does not turn empty while it is still visible.
        _b->banner->setIsi(banner->teks, banner->warna, banner->ikon);
        _b->munculBanner->perbarui();
        _b->munculBanner->setTampil(true, animasi);
    } else {
        _b->munculBanner->setTampil(false, animasi);
    }
    _b->header->segarkan(ctx);
    _b->bilah->segarkan(ctx, _b->sempit);

    // The box lists the problems of the open step; those of the other steps show as counts in the
    // step bar.
    const QStringList masalah = item.masalah().value(item.tab);
    if (ctx.tampilMasalah && !masalah.isEmpty()) {
        _b->masalah->setIsi(masalah.join(QStringLiteral(" · ")), &Tok::bahaya, QStringLiteral("error"));
        _b->munculMasalah->perbarui();
        _b->munculMasalah->setTampil(true, animasi);
    } else {
        _b->munculMasalah->setTampil(false, animasi);
    }

    // A new step view is built when the step changes or the old view is gone. It gets the context
    // from the maker, so the refresh of an existing view is the other branch. Otherwise the view
    // is kept, and with it whatever the user has in its fields.
    if (_b->tab != item.tab || !_b->langkah) {
        _b->tab = item.tab;
        QWidget *baru = _pembuat ? _pembuat(ctx, item.tab, _b->switcher) : nullptr;
        // Without a maker, or when it returns nothing, an empty widget keeps the switcher and
        // _b->langkah filled, so the next refresh does not build again.
        if (!baru)
            baru = new QWidget(_b->switcher);
        _b->langkah = baru;
        _b->switcher->setAnak(baru, QString::number(int(item.tab)), int(item.tab));
    } else if (LangkahForm *l = langkah()) {
        l->segarkan(ctx);
    }
    _b->pernah = true;
    _tataUkuran();
}

bool PenjualanFormView::validasi()
{
    // Header and step are both checked before the results are combined, so the errors of both
    // appear at once. A step that is not a LangkahForm counts as passed, and the steps not open
    // are not checked here.
    const bool header = _b->header->validasi();
    LangkahForm *l = langkah();
    const bool langkahOk = !l || l->validasi();
    return header && langkahOk;
}

void PenjualanFormView::_tataUkuran()
{
    const bool sempit = Layar::sempit(this);
    // A resize can change the width class without a refresh from the screen, so the title and the
    // bar are redone with the stored context. After segarkan the two already agree and this is
    // skipped.
    if (sempit != _b->sempit) {
        _b->sempit = sempit;
        _b->judul->segarkan(_ctx, sempit);
        _b->bilah->segarkan(_ctx, sempit);
    }
    // The spacing depends on the width class and not on the exact width, so most resizes end here.
    // The empty optional differs from both values, so the first call always goes on.
    if (_b->sempitTertata == sempit)
        return;
    _b->sempitTertata = sempit;
    // The cards (the booking header, the panels of the steps) keep room for their shadow inside
    // their widgets; the column is widened by that room so that card edges line up with the title,
    // the banners and the step bar, which are inset by it instead.
    const QMargins ruang = Bayangan::kartu().jangkauan();
    const int sisi = sempit ? 16 : 32;
    const int dalam = ruang.left();
    _b->lapisIsi->atur(sisi, sempit ? 20 : 28, sempit ? 20 : 32, dalam);
    _b->judul->setContentsMargins(dalam, 0, dalam, 0);
    _b->lapisBanner->setContentsMargins(dalam, 16, dalam, 0);
    _b->lapisBilah->setContentsMargins(dalam, 0, dalam, 0);
    // The step's first card brings its shadow room above it: the gaps before the step give it up.
    const int jarakMasalah = sempit ? 14 : 18;
    // With a shadow room of 10 above the cards on a wide window, the spacer is 18 - 10 = 8 and
    // these margins are 10 and 4. With the box shown there is 8 + 10 = 18 above it and 4 + 10 = 14
    // below it. With the box hidden the step's card sits 8 + 10 = 18 under the bar.
    _b->lapisMasalah->setContentsMargins(dalam, std::min(int(ruang.top()), jarakMasalah), dalam,
                                         std::max(0, 14 - ruang.top()));
    _b->jarakHeader->changeSize(0, std::max(0, (sempit ? 16 : 20) - ruang.top()), QSizePolicy::Minimum,
                                QSizePolicy::Fixed);
    // The gap under the header gives up the shadow room below the card, as the gap above it gives
    // up the room on top. The max keeps a spacer at 0 when the shadow needs more than the whole
    // gap.
    _b->jarakBilah->changeSize(0, std::max(0, (sempit ? 16 : 22) - ruang.bottom()), QSizePolicy::Minimum,
                               QSizePolicy::Fixed);
    _b->jarakMasalah->changeSize(0, std::max(0, jarakMasalah - ruang.top()), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer's new size takes effect once its layout is invalidated.
    _b->kolom->invalidate();
    // The margins inside both holders have changed, so the two boxes are brought up to date as
    // after a change of text.
    _b->munculBanner->perbarui();
    _b->munculMasalah->perbarui();
}

bool PenjualanFormView::eventFilter(QObject *obj, QEvent *e)
{
    // Both events are only observed: the base class answers, and the widgets still handle them as
    // usual.
    if (obj == _b->isi && e->type() == QEvent::Resize) {
        _tataUkuran();
    } else if (obj == _b->switcher && e->type() == QEvent::LayoutRequest) {
        _b->switcher->updateGeometry();
    }
    return QWidget::eventFilter(obj, e);
}

void PenjualanFormView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataUkuran();
}

} // namespace lotwise::penjualan
