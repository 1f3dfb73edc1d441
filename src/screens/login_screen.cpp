/*
 * Builds the sign-in screen and runs the sign-in itself. A single form card is shared by two
 * pages, a wide one with a brand panel beside the form and a narrow one with a header card above
 * it; showing or resizing the screen picks the page and moves the card there, along with the
 * keyboard focus. The helper widgets paint themselves from the current theme tokens. Submitting
 * checks the fields, locks the form, awaits the login service, and then either emits the session
 * or unlocks the form, with the reason shown if the service refused. The screen may be destroyed
 * during that wait, so its members are touched afterwards only behind a guard.
 */
#include "screens/login_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QValidator>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

#include "build_config.h"
#include "ikon.h"
#include "services/log_aktivitas.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/motion.h"

// The images are linked from a static library: their registration has to be asked for.
static void daftarkanGambar()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands in front of the
    // namespace and logoMerek() calls it from within.
    Q_INIT_RESOURCE(gambar);
}

namespace lotwise {

namespace {

const QString kJudulMerek = QStringLiteral("Lotwise.");
// The wide panel breaks the line at a fixed place; the narrow header uses the one-line text below
// and lets it wrap to whatever width it gets.
const QString kTaglineDuaBaris = QStringLiteral("Catat penjualan harian dengan cepat,\nlangsung tersimpan ke Kavera.");
const QString kTaglineSatuBaris = QStringLiteral("Catat penjualan harian dengan cepat, langsung tersimpan ke Kavera.");

constexpr int kLebarKartuMaks = 460;
// Height of the drag strip, and also the top margin that keeps the content of both wide halves
// clear of it.
constexpr int kTinggiStrip = 64;
// Height of the painted box of a field. Painting, mouse handling, the reserved layout space and
// the placing of the line edit all use it, so they stay in step.
constexpr int kTinggiKotak = 56;

QPixmap logoMerek()
{
    // Loaded once, on the first call, since a QPixmap needs the running application and could not
    // be a global. The registration has to come before the load. A failed load is kept too: later
    // calls get the same null pixmap, which Logo paints as a white tile.
    static const QPixmap gambar = [] {
        daftarkanGambar();
        return QPixmap(QStringLiteral(":/images/logo-marvane.png"));
    }();
    return gambar;
}

// A label whose font follows the theme and whose colour is read from the tokens when it paints.
class LabelTema : public QLabel {
public:
    using Font = std::function<QFont()>;

    LabelTema(const QString &teks, Font font, WarnaTema warna, QWidget *parent = nullptr)
        : QLabel(parent)
        , _font(std::move(font))
        , _warna(warna)
    {
        // Plain text, so that a message holding markup is measured as the same literal characters
        // that paintEvent draws.
        setTextFormat(Qt::PlainText);
        setText(teks);
        setFont(_font());
        // The font is set anew on a theme change because it affects the label's size and so the
        // layout around it. With this as context, the connection ends with the label.
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { setFont(_font()); });
    }
    void setWarna(WarnaTema warna)
    {
        _warna = warna;
        update();
    }

protected:
    // Replaces QLabel's own painting entirely: just the text is drawn, in the token colour. A
    // disabled label keeps its colour at 0.6 of its alpha, so 0.86 becomes about 0.52.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        QColor c = _warna.warna();
        if (!isEnabled())
            c = alfa(c, c.alphaF() * 0.6);
        p.setPen(c);
        // QLabel reserves height for wrapped lines when wordWrap is on; without the same flag here
        // the text would run out of the label on one line.
        const int bungkus = wordWrap() ? int(Qt::TextWordWrap) : 0;
        p.drawText(contentsRect(), int(alignment()) | bungkus, text());
    }

private:
    Font _font;
    WarnaTema _warna;
};

LabelTema::Font fontPx(qreal px, int bobot = 400, qreal jarak = 0)
{
    // Returns a function and not a font, so that LabelTema can ask the theme again after each
    // change. The arguments are captured by value because they are gone by then.
    return [=] { return Tema::aktif().fontPx(px, bobot, jarak); };
}
LabelTema::Font fontGaya(Teks teks)
{
    return [=] { return Tema::aktif().font(teks); };
}

// The company code is shown and kept in upper case while it is typed.
class HurufBesar final : public QValidator {
public:
    using QValidator::QValidator;
    // Accepts every input and just rewrites it. Upper case can be longer than what was typed: "aß"
    // with the cursor at 2 becomes "ASS", so the cursor moves by the difference, to 3, and is
    // clamped to the new text.
    State validate(QString &input, int &pos) const override
    {
        const QString besar = input.toUpper();
        if (besar != input) {
            pos = std::clamp(pos + int(besar.size() - input.size()), 0, int(besar.size()));
            input = besar;
        }
        return Acceptable;
    }
    void fixup(QString &input) const override { input = input.toUpper(); }
};

// A round icon button: the settings button, the eye button of the password.
class TombolIkon final : public QAbstractButton {
public:
    TombolIkon(const QString &ikon, WarnaTema warna, int ukuran, qreal ukuranIkon, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , _ikon(ikon)
        , _warna(warna)
        , _ukuran(ukuran)
        , _ukuranIkon(ukuranIkon)
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint when the mouse enters or leaves, which paintEvent needs because it
        // reads underMouse().
        setAttribute(Qt::WA_Hover);
        setFixedSize(ukuran, ukuran);
    }
    void setIkon(const QString &ikon)
    {
        _ikon = ikon;
        update();
    }
    const QString &ikon() const { return _ikon; }
    QSize sizeHint() const override { return {_ukuran, _ukuran}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor warna = isEnabled() ? _warna.warna(t) : t.teksRedup;
        // A circle of the button's size, centred in whatever height the row gives it.
        const QRectF bulat(QPointF(width() / 2.0 - _ukuran / 2.0, height() / 2.0 - _ukuran / 2.0),
                           QSizeF(_ukuran, _ukuran));
        // The wide settings button is 40 wide but set 44 high, so its circle starts 2 px below the
        // top and stays round instead of stretching to an oval.
        if (isEnabled() && (underMouse() || isDown())) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(warna, isDown() ? 0.18 : 0.12));
            p.drawEllipse(bulat.adjusted(1, 1, -1, -1));
        }
        // The ring is inset so that its 1.5 px pen, which straddles the path, stays inside the
        // widget and is not cut off at the edge.
        if (hasFocus()) {
            p.setPen(QPen(alfa(warna, 0.5), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(bulat.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        lukisIkon(p, rect(), _ikon, warna, _ukuranIkon);
    }

private:
    QString _ikon;
    WarnaTema _warna;
    int _ukuran;
    qreal _ukuranIkon;
};

// The logo image with rounded corners.
class Logo final : public QWidget {
public:
    Logo(int ukuran, qreal radius, QWidget *parent = nullptr)
        : QWidget(parent)
        , _radius(radius)
    {
        setFixedSize(ukuran, ukuran);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath bentuk;
        bentuk.addRoundedRect(QRectF(rect()), _radius, _radius);
        // The clip has to be set before anything is drawn; it leaves the corners unpainted, so the
        // panel behind shows through them, also for the white stand-by tile.
        p.setClipPath(bentuk);
        const QPixmap gambar = logoMerek();
        if (gambar.isNull())
            p.fillRect(rect(), Qt::white);
        else
            p.drawPixmap(rect(), gambar);
    }

private:
    qreal _radius;
};

// The accent gradient: the whole brand panel, or the rounded header card of the narrow layout.
class PanelMerek final : public QWidget {
public:
    // As a card it keeps the side room of a card's shadow free, so it lines up with the cards
    // of the column, and paints no shadow of its own.
    explicit PanelMerek(bool kartu, QWidget *parent = nullptr)
        : QWidget(parent)
        , _kartu(kartu)
    {
    }
    // Side room only; top and bottom are 0. The narrow page reads it as well, to measure the
    // header's content from the painted card and not from the wider widget.
    static QMargins ruang()
    {
        const QMargins b = Bayangan::kartu().jangkauan();
        return {b.left(), 0, b.right(), 0};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        const std::array<QColor, 3> warna = LoginScreen::warnaMerek(t.aksen);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = _kartu ? QRectF(rect().marginsRemoved(ruang())) : QRectF(rect());
        // The gradient is given in widget coordinates, so it runs over the painted rectangle r;
        // taken over the whole widget, a card would lose the ends of the colour range in its side
        // room.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, warna[0]);
        g.setColorAt(0.5, warna[1]);
        g.setColorAt(1, warna[2]);
        if (_kartu) {
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(r, 20, 20);
        } else {
            p.fillRect(r, g);
        }
    }

private:
    bool _kartu;
};

} // namespace

namespace login {

// One input field: a filled box with its icon, the floating label, the text and an optional
// button at its end; the validation text below it.
class Isian final : public QWidget {
public:
    Isian(const QString &label, const QString &ikon, QWidget *parent = nullptr)
        : QWidget(parent)
        , _label(label)
        , _ikon(ikon)
    {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::IBeamCursor);
        _edit = new QLineEdit(this);
        _edit->setFrame(false);
        _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
        QPalette pal = _edit->palette();
        // The line edit lies on top of the box that this widget paints; with an opaque base it
        // would cover the fill and its hover tint.
        pal.setColor(QPalette::Base, Qt::transparent);
        _edit->setPalette(pal);
        _edit->setFont(Tema::aktif().font(Teks::BodyLarge));
        // Focus goes to the inner line edit and not to this widget, so its focus events have to be
        // watched from outside to move the label.
        _edit->installEventFilter(this);
        setFocusProxy(_edit);

        auto *tata = new QVBoxLayout(this);
        tata->setContentsMargins(0, 0, 0, 0);
        tata->setSpacing(6);
        // The box is painted, not laid out, so its height is reserved here and the validation text
        // comes below it. The line edit is in no layout; _aturGeometri places it.
        tata->addSpacing(kTinggiKotak);
        _teksGalat = new LabelTema({}, fontPx(12), &Tok::bahaya, this);
        _teksGalat->setWordWrap(true);
        _teksGalat->setContentsMargins(14, 0, 14, 0);
        _teksGalat->hide();
        tata->addWidget(_teksGalat);

        _anim.setDuration(motion::kDurasiKecilMs);
        _anim.setEasingCurve(motion::kurva());
        // _apung is the position of the label: 0 at rest in the middle of the box, 1 floated to
        // the top. paintEvent derives the label's height and font size from it.
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _apung = v.toReal();
            update();
        });
        // Runs for typing and for setText alike, so a field filled by code also lifts its label.
        connect(_edit, &QLineEdit::textChanged, this, [this] {
            // The text under the field spoke of what it held before: it goes with the change.
            if (!_galat.isEmpty())
                setGalat({});
            _ikutiKeadaan();
        });
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _edit->setFont(Tema::aktif().font(Teks::BodyLarge)); });
        _apung = _harusApung() ? 1 : 0;
    }

    QLineEdit *edit() const { return _edit; }
    const QString &galat() const { return _galat; }
    // An empty text means the field is valid: the label below is hidden and gives its space back.
    // The box reads _galat too when it paints, for the colour of its border, icon and label, hence
    // the update.
    void setGalat(const QString &galat)
    {
        _galat = galat;
        _teksGalat->setText(galat);
        _teksGalat->setVisible(!galat.isEmpty());
        update();
    }
    // Takes the widget over as a child. setParent hides a widget, so it has to be shown again. Its
    // size must be settled before the call, because _aturGeometri works out the room for the text
    // from it.
    void setAkhiran(QWidget *w)
    {
        _akhiran = w;
        w->setParent(this);
        w->show();
        _aturGeometri();
    }

protected:
    // Only observes: the event goes on to the line edit unchanged.
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == _edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
            _ikutiKeadaan();
        return QWidget::eventFilter(obj, e);
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange)
            update();
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent *) override { _aturGeometri(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // The whole box, icon and label included, acts as part of the field. A click on the
        // validation text below it does not set the focus.
        if (isEnabled() && e->position().y() < kTinggiKotak)
            _edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        const Tema &tema = Tema::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kotak(0, 0, width(), kTinggiKotak);
        const bool fokus = _edit->hasFocus();
        const bool galat = !_galat.isEmpty();

        QColor isi = t.isian;
        if (isEnabled() && underMouse() && !fokus)
            isi = campur(t.isian, t.isianKuat, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(isi);
        p.drawRoundedRect(kotak, 12, 12);
        if (fokus || galat) {
            // A pen is centred on its path, so path and radius shrink by half its width to keep
            // the line inside the box: with focus 2 px wide, inset 1 and radius 11; an error
            // without focus 1 px wide, inset 0.5 and radius 11.5. An error keeps its own colour
            // when focused.
            const qreal tebal = fokus ? 2 : 1;
            const QColor garis = galat ? (fokus ? t.bahaya : alfa(t.bahaya, 0.6)) : t.aksen;
            p.setPen(QPen(garis, tebal));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kotak.adjusted(tebal / 2, tebal / 2, -tebal / 2, -tebal / 2), 12 - tebal / 2,
                              12 - tebal / 2);
        }
        // Set after the box is drawn, so a disabled field keeps its full fill and just the icon
        // and the label fade.
        if (!isEnabled())
            p.setOpacity(0.6);

        lukisIkon(p, QRectF(14, 0, 20, kTinggiKotak), _ikon, galat ? t.bahaya : t.teksRedup, 20);

        // The label rests in the middle of the box and floats to its top while the field has
        // the focus or a text.
        const qreal x = kMulaiTeks;
        const QFont kecil = tema.fontPx(12, 500);
        const QFont besar = tema.fontPx(14);
        QColor warnaLabel = t.teksSekunder;
        if (galat)
            warnaLabel = t.bahaya;
        else if (fokus)
            warnaLabel = t.aksenTeks;
        const qreal yIstirahat = kTinggiKotak / 2.0;
        const qreal yApung = 16;
        // Rest is at 28 and the top at 16, so halfway through the animation the label is centred
        // at 22 and its size is 13.
        const qreal y = yIstirahat + (yApung - yIstirahat) * _apung;
        // The weight cannot be blended, so it switches at the halfway point while size and place
        // move on steadily.
        QFont f = _apung > 0.5 ? kecil : besar;
        const qreal ukuran = 14 + (12 - 14) * _apung;
        // Set in points because a QFont takes whole pixels only, which would make the shrinking
        // label jump. At scale 1, 14 px gives 14 * 72 / 96 = 10.5 points.
        f.setPointSizeF(ukuran * tema.data().skala * 72.0 / 96.0);
        p.setFont(f);
        p.setPen(warnaLabel);
        // The label stops short of the button at the end. In a field 396 wide with the 36 px eye
        // button that leaves 396 - 46 - 48 = 302; a field too narrow for it gives 0, not a
        // negative width.
        const qreal lebar = width() - x - (_akhiran ? _akhiran->width() + 12 : 14);
        p.drawText(QRectF(x, y - 12, std::max<qreal>(0, lebar), 24), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

private:
    static constexpr int kMulaiTeks = 46;

    bool _harusApung() const { return _edit->hasFocus() || !_edit->text().isEmpty(); }
    // Brings the label to where focus and text want it. It is called on every keystroke, so an
    // animation already running to the same goal is left alone; restarting it each time would hold
    // the label back.
    void _ikutiKeadaan()
    {
        const qreal tujuan = _harusApung() ? 1 : 0;
        if (_anim.endValue().isValid() && _anim.endValue().toReal() == tujuan &&
            _anim.state() == QAbstractAnimation::Running)
            return;
        _anim.stop();
        // Nobody sees the move while the field is hidden, so the label goes straight to its goal.
        // The text put in while the card is being built lands this way.
        if (!isVisible()) {
            _apung = tujuan;
            update();
            return;
        }
        // Starts from the current position, so a focus that is lost halfway turns the label round
        // without a jump.
        _anim.setStartValue(_apung);
        _anim.setEndValue(tujuan);
        _anim.start();
    }
    // Places the button and gives the line edit what remains. In a field 396 wide with a 36 px
    // button, the button is at x 350 and y 10, and the edit runs from 46 to 350. The edit starts
    // at y 24, which leaves the top of the box to the floated label.
    void _aturGeometri()
    {
        const int kanan = _akhiran ? _akhiran->width() + 10 : 14;
        if (_akhiran)
            _akhiran->move(width() - _akhiran->width() - 10, (kTinggiKotak - _akhiran->height()) / 2);
        _edit->setGeometry(kMulaiTeks, 24, std::max(0, width() - kMulaiTeks - kanan), 26);
    }

    QString _label;
    QString _ikon;
    QString _galat;
    QLineEdit *_edit = nullptr;
    QWidget *_akhiran = nullptr;
    LabelTema *_teksGalat = nullptr;
    qreal _apung = 0;
    QVariantAnimation _anim;
};

// The error box: an error icon and the text in the error colour on a light tint of it.
class KotakGalat final : public QWidget {
public:
    explicit KotakGalat(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *tata = new QHBoxLayout(this);
        tata->setContentsMargins(14, 12, 14, 12);
        tata->setSpacing(10);
        auto *ikon = new IkonLabel(QStringLiteral("error_outline"), 20, &Tok::bahaya, this);
        // Aligned to the top, so the icon stays beside the first line when the message wraps.
        tata->addWidget(ikon, 0, Qt::AlignTop);
        _teks = new LabelTema({}, fontPx(13.5, 500), &Tok::bahaya, this);
        _teks->setWordWrap(true);
        _teks->setObjectName(QStringLiteral("login.galat.teks"));
        tata->addWidget(_teks, 1);
    }
    void setTeks(const QString &teks) { _teks->setText(teks); }
    // The text stays readable while the box is hidden; LoginScreen::pesanGalat checks for that
    // first.
    QString teks() const { return _teks->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.bahaya, 0.09));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    LabelTema *_teks;
};

// "Masuk": a filled pill across the card, 48 px high; a turning ring in place of its label
// while busy.
class TombolMasuk final : public QAbstractButton {
public:
    explicit TombolMasuk(const QString &label, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setText(label);
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // One turn a second without end, since the length of the wait is unknown; only
        // setSibuk(false) stops it.
        _putar.setStartValue(0.0);
        _putar.setEndValue(1.0);
        _putar.setDuration(1000);
        _putar.setLoopCount(-1);
        connect(&_putar, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _fase = v.toReal();
            update();
        });
    }
    bool sibuk() const { return _sibuk; }
    // Changes the look alone. Blocking clicks is up to the caller, which disables the button as
    // well; that also gives the ring the pale disabled fill to stand on. The animation has to be
    // stopped, or it would go on repainting a button that shows its label.
    void setSibuk(bool sibuk)
    {
        _sibuk = sibuk;
        if (sibuk)
            _putar.start();
        else
            _putar.stop();
        update();
    }
    QSize sizeHint() const override { return {200, 48}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QColor latar = isEnabled() ? t.aksen : t.isian;
        // Pressed comes before hovered, because a pressed button normally has the mouse over it
        // too and would otherwise show the lighter hover colour.
        if (isEnabled() && isDown())
            latar = campur(t.aksen, Qt::black, 0.12);
        else if (isEnabled() && underMouse())
            latar = campur(t.aksen, Qt::white, 0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        if (hasFocus() && isEnabled()) {
            p.setPen(QPen(alfa(t.diAtasAksen, 0.7), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), r.height() / 2 - 3, r.height() / 2 - 3);
        }
        if (_sibuk) {
            const qreal d = 20;
            const QRectF cincin(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
            p.setPen(QPen(t.isianKuat, 2.4));
            p.drawEllipse(cincin);
            p.setPen(QPen(t.aksen, 2.4, Qt::SolidLine, Qt::RoundCap));
            // drawArc counts in sixteenths of a degree, counter-clockwise, from three o'clock. The
            // minus sign makes the ring turn clockwise: at phase 0 the arc starts at twelve, at
            // 0.25 mulai is -1440 and it starts at 1440 - 1440 = 0, three o'clock. The arc covers
            // 100 degrees.
            const int mulai = int(-_fase * 360 * 16);
            p.drawArc(cincin, 90 * 16 + mulai, -100 * 16);
            return;
        }
        p.setFont(Tema::aktif().fontPx(14, 600, -0.1));
        p.setPen(isEnabled() ? t.diAtasAksen : t.teksRedup);
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    bool _sibuk = false;
    qreal _fase = 0;
    QVariantAnimation _putar;
};

} // namespace login

// ---------------------------------------------------------------------------------------------

std::array<QColor, 3> LoginScreen::warnaMerek(const QColor &aksen)
{
    // Only the lightness changes; hue and saturation stay those of the accent. A grey accent
    // reports hue -1, which fromHslF takes back as it is.
    float h = 0, s = 0, l = 0, a = 1;
    aksen.toHsl().getHslF(&h, &s, &l, &a);
    const auto dengan = [&](float lightness) { return QColor::fromHslF(h, s, lightness, a).toRgb(); };
    // Lighter start, the accent itself, darker end. A lightness of 0.5 gives 0.62 (0.66 cut to the
    // limit), 0.5 and 0.44. The cap limits how pale the panel gets behind its white text; the
    // floor keeps a very dark accent from ending in black: 0.1 gives 0.08, not 0.04.
    return {dengan(std::clamp(l + 0.16f, 0.0f, 0.62f)), aksen.toRgb(), dengan(std::clamp(l - 0.06f, 0.08f, 1.0f))};
}

LoginScreen::LoginScreen(const QString &pesan, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("login"));
    // Card and pages have to exist before the calls at the end: _setPesan writes to the card's
    // error box, and _aturTata puts the card into one of the pages. Both casts are valid because
    // the functions return exactly these types.
    _kartuForm = static_cast<Kartu *>(_buatKartuForm());
    _halamanLebar = _buatHalamanLebar();
    _halamanSempit = static_cast<QScrollArea *>(_buatHalamanSempit());

    _tumpuk = new QStackedLayout(this);
    _tumpuk->setContentsMargins(0, 0, 0, 0);
    _tumpuk->addWidget(_halamanLebar);
    _tumpuk->addWidget(_halamanSempit);

    _setPesan(pesan);
    // Puts the card into the wide page for now, so it has a place from the start; the first show
    // or resize chooses by the real size.
    _aturTata(false);
}

LoginScreen::~LoginScreen() = default;

QWidget *LoginScreen::_buatKartuForm()
{
    auto *kartu = new Kartu(this);
    kartu->setObjectName(QStringLiteral("login.kartu"));
    // At most 460 wide as it is seen; the room for its shadow comes on top.
    const QMargins bayangan = kartu->contentsMargins();
    kartu->setMaximumWidth(kLebarKartuMaks + bayangan.left() + bayangan.right());
    kartu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *luar = new QVBoxLayout(kartu);
    // Kept because _aturTata changes the padding with the layout.
    _tataKartu = luar;
    luar->setContentsMargins(32, 32, 32, 32);
    luar->setSpacing(0);

    auto *judul = new LabelTema(QStringLiteral("Masuk"), fontGaya(Teks::HeadlineSmall), &Tok::teks, kartu);
    luar->addWidget(judul);
    luar->addSpacing(6);
    auto *sub = new LabelTema(QStringLiteral("Gunakan akun Kavera Anda."), fontGaya(Teks::BodyMedium),
                              &Tok::teksSekunder, kartu);
    sub->setWordWrap(true);
    luar->addWidget(sub);
    luar->addSpacing(24);

    _perusahaan = new login::Isian(QStringLiteral("Kode Perusahaan"), QStringLiteral("apartment"), kartu);
    _perusahaan->edit()->setObjectName(QStringLiteral("login.perusahaan"));
    // Installed before the text is set, so the first value goes through it as well. The line edit
    // owns it.
    _perusahaan->edit()->setValidator(new HurufBesar(_perusahaan->edit()));
    // Since this field starts filled, showEvent gives the first focus to the username.
    _perusahaan->edit()->setText(QStringLiteral("KRS"));
    _username = new login::Isian(QStringLiteral("Username"), QStringLiteral("person_outline"), kartu);
    _username->edit()->setObjectName(QStringLiteral("login.username"));
    _password = new login::Isian(QStringLiteral("Password"), QStringLiteral("lock_outline"), kartu);
    _password->edit()->setObjectName(QStringLiteral("login.password"));
    _password->edit()->setEchoMode(QLineEdit::Password);
    // Made without a parent; setAkhiran below makes it a child of the password field.
    auto *mata = new TombolIkon(QStringLiteral("visibility"), &Tok::teksRedup, 36, 20);
    mata->setObjectName(QStringLiteral("login.mata"));
    // A click must not take the focus from the password being typed, and Tab passes the button by.
    mata->setFocusPolicy(Qt::NoFocus);
    _password->setAkhiran(mata);
    connect(mata, &QAbstractButton::clicked, this, [this, mata] {
        QLineEdit *e = _password->edit();
        const bool tersembunyi = e->echoMode() == QLineEdit::Password;
        e->setEchoMode(tersembunyi ? QLineEdit::Normal : QLineEdit::Password);
        // An open eye while the text is hidden, a crossed-out eye while it is shown.
        mata->setIkon(tersembunyi ? QStringLiteral("visibility_off") : QStringLiteral("visibility"));
    });

    luar->addWidget(_perusahaan);
    luar->addSpacing(14);
    luar->addWidget(_username);
    luar->addSpacing(14);
    luar->addWidget(_password);

    _galat = new login::KotakGalat(kartu);
    _galat->setObjectName(QStringLiteral("login.galat"));
    // This gap and the one after the box stay when the box is hidden, so without a message there
    // are 16 + 20 = 36 px between the password field and the button.
    luar->addSpacing(16);
    luar->addWidget(_galat);
    luar->addSpacing(20);

    _tombol = new login::TombolMasuk(QStringLiteral("Masuk"), kartu);
    _tombol->setObjectName(QStringLiteral("login.masuk"));
    luar->addWidget(_tombol);

    // Enter moves to the next field; in the password field it submits.
    connect(_perusahaan->edit(), &QLineEdit::returnPressed, this, [this] { _username->edit()->setFocus(); });
    connect(_username->edit(), &QLineEdit::returnPressed, this, [this] { _password->edit()->setFocus(); });
    connect(_password->edit(), &QLineEdit::returnPressed, this, &LoginScreen::submit);
    connect(_tombol, &QAbstractButton::clicked, this, &LoginScreen::submit);
    // A refused sign-in spoke of what the fields held then: it goes when one of them changes.
    for (login::Isian *isian : {_perusahaan, _username, _password})
        connect(isian->edit(), &QLineEdit::textChanged, this, [this] {
            // Only a refusal goes away by typing. Any other message stays until a sign-in passes
            // the field check, where _submit clears it.
            if (_pesanGagal)
                _setPesan({});
        });
    // The order is set on the inner line edits, which hold the real focus, and ends at the button.
    setTabOrder(_perusahaan->edit(), _username->edit());
    setTabOrder(_username->edit(), _password->edit());
    setTabOrder(_password->edit(), _tombol);
    return kartu;
}

QWidget *LoginScreen::_buatHalamanLebar()
{
    auto *halaman = new QWidget(this);
    auto *baris = new QHBoxLayout(halaman);
    baris->setContentsMargins(0, 0, 0, 0);
    baris->setSpacing(0);

    // The brand panel.
    auto *merek = new PanelMerek(false, halaman);
    merek->setObjectName(QStringLiteral("login.merek"));
    // With the width hints of both halves ignored, the stretch factors 5 and 6 alone divide the
    // window: 1100 px gives 500 for the brand and 600 for the form, however long the texts are.
    merek->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *kolom = new QVBoxLayout(merek);
    kolom->setContentsMargins(56, kTinggiStrip + 8, 56, 40);
    kolom->setSpacing(0);
    kolom->addStretch(1);
    kolom->addWidget(new Logo(84, 22, merek));
    kolom->addSpacing(28);
    auto *judul = new LabelTema(kJudulMerek, fontPx(52, 700, -1.6), QColor(Qt::white), merek);
    kolom->addWidget(judul);
    kolom->addSpacing(14);
    auto *tagline = new LabelTema(kTaglineDuaBaris, fontPx(18, 400, -0.2), alfa(Qt::white, 0.86), merek);
    tagline->setObjectName(QStringLiteral("login.tagline"));
    kolom->addWidget(tagline);
    kolom->addStretch(1);
    auto *pengembang =
        new LabelTema(QString::fromUtf8(bangun::namaPengembang), fontPx(13, 500), alfa(Qt::white, 0.72), merek);
    pengembang->setObjectName(QStringLiteral("login.pengembang"));
    kolom->addWidget(pengembang);
    baris->addWidget(merek, 5);

    // The form side: the card centred and scrollable.
    auto *gulir = new QScrollArea(halaman);
    gulir->setFrameShape(QFrame::NoFrame);
    gulir->setWidgetResizable(true);
    gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No bar is shown, but the wheel still scrolls when the window is too low for the card.
    gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gulir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *isi = new QWidget(gulir);
    isi->setAutoFillBackground(false);
    gulir->viewport()->setAutoFillBackground(false);
    auto *tengah = new QVBoxLayout(isi);
    tengah->setContentsMargins(32, kTinggiStrip, 32, 32);
    tengah->setSpacing(0);
    tengah->addStretch(1);
    // An empty place for the form card; _aturTata fills and empties it.
    _tempatLebar = new QVBoxLayout;
    _tempatLebar->setContentsMargins(0, 0, 0, 0);
    auto *tengahMendatar = new QHBoxLayout;
    tengahMendatar->addStretch(1);
    // 100 against 1 on each side gives the card nearly the whole width until it reaches its
    // maximum; from there on the rest is shared equally by the two sides and centres it.
    tengahMendatar->addLayout(_tempatLebar, 100);
    tengahMendatar->addStretch(1);
    tengah->addLayout(tengahMendatar);
    tengah->addStretch(1);
    gulir->setWidget(isi);
    baris->addWidget(gulir, 6);

    // The drag strip over the top of both halves.
    auto *isiStrip = new QWidget;
    auto *barisStrip = new QHBoxLayout(isiStrip);
    barisStrip->setContentsMargins(0, 0, 0, 0);
    barisStrip->setSpacing(4);
    barisStrip->addStretch(1);
    _pengaturanLebar = new TombolIkon(QStringLiteral("tune"), &Tok::teksSekunder, 40, 20, isiStrip);
    _pengaturanLebar->setObjectName(QStringLiteral("login.pengaturan"));
    _pengaturanLebar->setToolTip(QStringLiteral("Pengaturan"));
    // Keeps the focus in the field being filled in when the settings are opened.
    _pengaturanLebar->setFocusPolicy(Qt::NoFocus);
    _pengaturanLebar->setFixedHeight(44); // the height of the caption buttons beside it
    barisStrip->addWidget(_pengaturanLebar, 0, Qt::AlignTop);
    barisStrip->addSpacing(4);
    _tombolJendela = new WindowButtons(&Tok::teksSekunder, 44, true, isiStrip);
    barisStrip->addWidget(_tombolJendela, 0, Qt::AlignTop);
    // A child of the wide page, so it disappears together with that page. It is in no layout
    // because it overlaps both halves; resizeEvent gives it its geometry.
    _strip = new WindowDragArea(isiStrip, halaman);
    _strip->setObjectName(QStringLiteral("login.strip"));
    connect(_pengaturanLebar, &QAbstractButton::clicked, this, &LoginScreen::pengaturanDiminta);
    return halaman;
}

QWidget *LoginScreen::_buatHalamanSempit()
{
    auto *gulir = new QScrollArea(this);
    gulir->setFrameShape(QFrame::NoFrame);
    gulir->setWidgetResizable(true);
    gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gulir->viewport()->setAutoFillBackground(false);
    auto *isi = new QWidget(gulir);
    auto *mendatar = new QHBoxLayout(isi);
    // The cards' shadow room makes the side margins.
    const QMargins bayanganKartu = Bayangan::kartu().jangkauan();
    mendatar->setContentsMargins(0, 16, 0, 16);
    mendatar->addStretch(1);
    auto *kolom = new QWidget(isi);
    // The same maximum as the form card with its shadow room, so the header card and the form card
    // end at the same edges.
    kolom->setMaximumWidth(kLebarKartuMaks + bayanganKartu.left() + bayanganKartu.right());
    kolom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mendatar->addWidget(kolom, 100);
    mendatar->addStretch(1);

    _tempatSempit = new QVBoxLayout(kolom);
    _tempatSempit->setContentsMargins(0, 0, 0, 0);
    _tempatSempit->setSpacing(0);

    // The header card.
    auto *kepala = new PanelMerek(true, kolom);
    kepala->setObjectName(QStringLiteral("login.merekSempit"));
    auto *isiKepala = new QVBoxLayout(kepala);
    const QMargins ruang = PanelMerek::ruang();
    // The side margins start from the painted edge of the card: its shadow room first, then 24 on
    // the left and 16 on the right.
    isiKepala->setContentsMargins(ruang.left() + 24, 18, ruang.right() + 16, 20);
    isiKepala->setSpacing(0);
    auto *atas = new QHBoxLayout;
    atas->setContentsMargins(0, 0, 0, 0);
    atas->addWidget(new Logo(52, 14, kepala));
    atas->addStretch(1);
    _pengaturanSempit = new TombolIkon(QStringLiteral("tune"), QColor(Qt::white), 40, 22, kepala);
    _pengaturanSempit->setObjectName(QStringLiteral("login.pengaturanSempit"));
    _pengaturanSempit->setToolTip(QStringLiteral("Pengaturan"));
    _pengaturanSempit->setFocusPolicy(Qt::NoFocus);
    atas->addWidget(_pengaturanSempit, 0, Qt::AlignTop);
    isiKepala->addLayout(atas);
    isiKepala->addSpacing(16);
    isiKepala->addWidget(new LabelTema(kJudulMerek, fontPx(30, 700, -0.9), QColor(Qt::white), kepala));
    isiKepala->addSpacing(6);
    auto *tagline = new LabelTema(kTaglineSatuBaris, fontPx(13.5, 400), alfa(Qt::white, 0.86), kepala);
    tagline->setObjectName(QStringLiteral("login.taglineSempit"));
    tagline->setWordWrap(true);
    isiKepala->addWidget(tagline);
    _tempatSempit->addWidget(kepala);
    // The form card goes in at index 1 when this layout is shown.
    auto *pengembang =
        new LabelTema(QString::fromUtf8(bangun::namaPengembang), fontGaya(Teks::BodySmall), &Tok::teksRedup, kolom);
    pengembang->setAlignment(Qt::AlignHCenter);
    pengembang->setContentsMargins(24, 0, 24, 0);
    _tempatSempit->addWidget(pengembang);
    // Takes the spare height, so in a tall window the column stays at the top.
    _tempatSempit->addStretch(1);

    gulir->setWidget(isi);
    connect(_pengaturanSempit, &QAbstractButton::clicked, this, &LoginScreen::pengaturanDiminta);
    return gulir;
}

void LoginScreen::_aturTata(bool sempit)
{
    QVBoxLayout *tempat = sempit ? _tempatSempit : _tempatLebar;
    // Runs on every resize, so it leaves early when nothing changes. The flag alone is not enough:
    // on the first call from the constructor the card is in neither layout yet and still has to be
    // placed.
    if (sempit == _tataSempit && tempat->indexOf(_kartuForm) >= 0)
        return;
    _tataSempit = sempit;
    // The form card moves to the other layout; the field being typed in keeps the focus.
    QWidget *fokus = window()->focusWidget();
    (sempit ? _tempatLebar : _tempatSempit)->removeWidget(_kartuForm);
    // Index 0 is the header card and the developer's name follows, so the form goes between them.
    // The wide place holds nothing else.
    if (sempit)
        _tempatSempit->insertWidget(1, _kartuForm);
    else
        _tempatLebar->addWidget(_kartuForm);
    // Moving to the other page gives the card a new parent, which hides it, so it is shown again
    // here.
    _kartuForm->show();
    const int pad = sempit ? 24 : 32;
    _tataKartu->setContentsMargins(pad, pad, pad, pad);
    _tumpuk->setCurrentWidget(sempit ? static_cast<QWidget *>(_halamanSempit) : _halamanLebar);
    // The move takes the focus away from the fields. It is given back only if it was inside the
    // card; a focus elsewhere is left where it is.
    if (fokus && _kartuForm->isAncestorOf(fokus))
        fokus->setFocus();
}

void LoginScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _strip->setGeometry(0, 0, width(), kTinggiStrip);
    // The strip covers the same area as the brand panel and the scroll area; it has to lie above
    // them to receive the mouse.
    _strip->raise();
    _aturTata(Layar::sempit(this));
}

void LoginScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _aturTata(Layar::sempit(this));
    // Only the first show sets the focus; later ones leave the user's place alone. In the narrow
    // layout no field is focused at the start.
    if (!_sudahTampil) {
        _sudahTampil = true;
        if (!_tataSempit)
            _username->edit()->setFocus(Qt::OtherFocusReason);
    }
}

void LoginScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Tok::aktif().latarHalaman);
}

QString LoginScreen::pesanGalat() const
{
    // isHidden looks at the box's own flag, set by _setPesan. The message is therefore reported
    // even while the whole screen is not on display, where isVisible would say false.
    return _galat->isHidden() ? QString() : _galat->teks();
}

QString LoginScreen::teksValidasi(Kolom kolom) const
{
    switch (kolom) {
    case Kolom::Perusahaan:
        return _perusahaan->galat();
    case Kolom::Username:
        return _username->galat();
    case Kolom::Password:
        return _password->galat();
    }
    return {};
}

QLineEdit *LoginScreen::isian(Kolom kolom) const
{
    switch (kolom) {
    case Kolom::Perusahaan:
        return _perusahaan->edit();
    case Kolom::Username:
        return _username->edit();
    case Kolom::Password:
        return _password->edit();
    }
    return nullptr;
}

QAbstractButton *LoginScreen::tombolMasuk() const
{
    return _tombol;
}
QAbstractButton *LoginScreen::tombolMata() const
{
    // No member holds the eye button, so it is looked up by the object name given in
    // _buatKartuForm; the two have to match.
    return findChild<QAbstractButton *>(QStringLiteral("login.mata"));
}
QAbstractButton *LoginScreen::tombolPengaturan() const
{
    // Each page has its own settings button; this returns the one on the page in use.
    return _tataSempit ? _pengaturanSempit : _pengaturanLebar;
}

// Sets all three texts before it judges, so every missing field is marked at once. A valid field
// gets an empty text, which clears its old mark. Company and username are trimmed first: "  "
// counts as empty.
bool LoginScreen::_validasi()
{
    _perusahaan->setGalat(
        _perusahaan->edit()->text().trimmed().isEmpty() ? QStringLiteral("Kode perusahaan wajib diisi") : QString());
    _username->setGalat(_username->edit()->text().trimmed().isEmpty() ? QStringLiteral("Username wajib diisi")
                                                                      : QString());
    // A password of spaces is a password.
    _password->setGalat(_password->edit()->text().isEmpty() ? QStringLiteral("Password wajib diisi") : QString());
    return _perusahaan->galat().isEmpty() && _username->galat().isEmpty() && _password->galat().isEmpty();
}

void LoginScreen::_setSibuk(bool sibuk)
{
    // Has to be noted before the fields are disabled, since a disabled widget loses the focus.
    if (sibuk)
        _fokusSebelum = window()->focusWidget();
    _sibuk = sibuk;
    _perusahaan->setEnabled(!sibuk);
    _username->setEnabled(!sibuk);
    _password->setEnabled(!sibuk);
    _tombol->setEnabled(!sibuk);
    _tombol->setSibuk(sibuk);
    // Comes after the fields are enabled again, because a disabled widget cannot take the focus. A
    // widget that is not inside this screen is left alone.
    if (!sibuk && _fokusSebelum && isAncestorOf(_fokusSebelum))
        _fokusSebelum->setFocus();
}

void LoginScreen::_setPesan(const QString &pesan, bool gagal)
{
    // An empty message is never a refusal, so clearing the box also resets the flag that makes
    // typing clear it.
    _pesanGagal = gagal && !pesan.isEmpty();
    _galat->setTeks(pesan);
    _galat->setVisible(!pesan.isEmpty());
}

void LoginScreen::submit()
{
    // Enter in the password field and the button both end here; a second press during a running
    // sign-in does nothing.
    if (_sibuk)
        return;
    // The returned task is dropped: the coroutine has already started and carries on by itself,
    // and handles its failures inside.
    _submit();
}

QCoro::Task<void> LoginScreen::_submit()
{
    // An incomplete form ends here, before the form is locked or a request is sent.
    if (_sibuk || !_validasi())
        co_return;
    _setSibuk(true);
    _setPesan({});

    // Becomes null when the screen is destroyed during the wait. The coroutine goes on even then,
    // so each use of a member after the co_await tests it first.
    QPointer<LoginScreen> hidup(this);
    // Taken as copies before the wait, so they live in the coroutine and do not depend on the
    // fields. " krs " is sent as "KRS"; the password goes exactly as typed, in line with
    // _validasi.
    const QString company = _perusahaan->edit()->text().trimmed().toUpper();
    const QString password = _password->edit()->text();
    const QString username = _username->edit()->text().trimmed();
    try {
        QCoro::Task<UserSession> masukTask = AuthService::login(company, password, username);
        const UserSession session = co_await std::move(masukTask);
        // Placed before the check of hidup and using nothing of the screen, so a successful
        // sign-in is recorded even if the screen has gone.
        LogAktivitas::catat(session, QStringLiteral("login"), QStringLiteral("Masuk ke aplikasi")); // not awaited
        if (!hidup)
            co_return;
        // The form is unlocked before the signal, because a receiver may well remove this screen;
        // after the emit no member is touched.
        _setSibuk(false);
        Q_EMIT masuk(session);
        co_return;
    } catch (const AuthException &e) {
        // Marked as a refusal, so the next change in a field takes the message away.
        if (hidup)
            _setPesan(e.message, true);
    } catch (const std::exception &e) {
        qWarning("Sign-in failed: %s", e.what()); // the form stays as it was
    }
    // Both failure paths come together here, success having returned above. The fields are usable
    // again with their contents, and the focus goes back to where it was.
    if (hidup)
        _setSibuk(false);
}

} // namespace lotwise
