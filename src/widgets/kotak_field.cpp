/*
 * Draws the filled input box of the program and fits plain QLineEdits into it, with a search field
 * built from both. The box is painted by the surrounding widget, and the editor lies on top
 * without frame or background. An event filter takes over the painting of an unfocused editor
 * whose text is too long for it. KolomCari joins these parts: it recolours its editor at each
 * paint, repaints when the editor's focus changes and hands text changes to a callback.
 */
#include "widgets/kotak_field.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include "theme.h"
#include "widgets/kontrol.h"

namespace lotwise {

// Uses `w` for its width alone; the box starts at the painter's origin and is kTinggiKotakField
// high whatever the height of the widget.
void lukisKotakField(QPainter &p, const QWidget *w, const QString &ikon, const QString &label, bool aktif, bool hover,
                     bool fokus, bool galat, std::optional<QColor> isi)
{
    const Tok &t = Tok::aktif();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(0, 0, w->width(), kTinggiKotakField).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor latar = isi.value_or(t.isian);
    // A fill given by the caller wins over the hover tint, and so does the focus.
    if (!isi && aktif && hover && !fokus)
        latar = campur(t.isian, t.isianKuat, 0.5);
    p.setBrush(latar);
    // The error decides the colour and the focus the width: a focused field with an error gets a
    // ring of 2 in bahaya, an unfocused one 1.2.
    if (fokus || galat)
        p.setPen(QPen(galat ? t.bahaya : t.aksen, fokus ? 2 : 1.2));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, 12, 12);
    lukisIkonMaterial(p, QRectF(14, kTinggiKotakField / 2.0 - 10, 20, 20), ikon, galat ? t.bahaya : t.teksRedup, 19);
    const QFont fl = Tema::aktif().fontPx(11.5, 500);
    const qreal lebar = w->width() - kMulaiTeksKotakField - 14;
    p.setFont(fl);
    p.setPen(galat ? t.bahaya : (fokus ? t.aksenTeks : t.teksRedup));
    p.drawText(QRectF(kMulaiTeksKotakField, 7, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fl).elidedText(label, Qt::ElideRight, lebar));
}

namespace {

// Paints an editor's text whole while the editor has no focus (see tampilkanUtuh).
class PenampilUtuh final : public QObject {
public:
    // The editor is also the parent, so the filter is deleted with it and `_e` needs no guard.
    explicit PenampilUtuh(QLineEdit *e)
        : QObject(e)
        , _e(e)
    {
        e->installEventFilter(this);
    }

    // The room of the text inside the editor: its contents less the text margins and the
    // editor's own 2 on each side.
    static QRectF ruang(const QLineEdit *e)
    {
        return QRectF(e->contentsRect().marginsRemoved(e->textMargins())).adjusted(2, 0, -2, 0);
    }
    // An empty editor is left to Qt, which then paints the placeholder. Measuring displayText()
    // rather than text() keeps a masked echo mode masked.
    static bool perlu(const QLineEdit *e)
    {
        const QString s = e->displayText();
        return !e->hasFocus() && !s.isEmpty() && QFontMetricsF(e->font()).horizontalAdvance(s) > ruang(e).width();
    }

protected:
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (o != _e || ev->type() != QEvent::Paint || !perlu(_e))
            return QObject::eventFilter(o, ev);
        QPainter p(_e);
        p.setPen(_e->palette().color(_e->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        const Qt::Alignment h = _e->alignment() & Qt::AlignHorizontal_Mask;
        lukisTeksMuat(p, ruang(_e), h | Qt::AlignVCenter, _e->displayText(), _e->font());
        // Returning true stops the paint event here; otherwise QLineEdit would paint its own
        // cut-off text over this one.
        return true;
    }

private:
    QLineEdit *_e;
};

} // namespace

void tampilkanUtuh(QLineEdit *e)
{
    // A property on the editor records that the filter is there, so repeated calls do not stack a
    // second one.
    static const char *const kTerpasang = "lotwise.tampilUtuh";
    if (!e || e->property(kTerpasang).toBool())
        return;
    e->setProperty(kTerpasang, true);
    new PenampilUtuh(e);
}

// Expects a real editor: unlike tampilkanUtuh, it does not check for null.
void bersihkanEditor(QLineEdit *e)
{
    e->setFrame(false);
    e->setAutoFillBackground(false);
    e->setAttribute(Qt::WA_MacShowFocusRect, false);
    tampilkanUtuh(e);
}

void warnaiEditor(QLineEdit *e, const QColor &teks)
{
    const Tok &t = Tema::aktif().data().tok;
    QPalette pal = e->palette();
    // Every group gets the same colour, so the text does not turn grey when the window is inactive
    // or the editor disabled. PenampilUtuh reads its colour from this palette too.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(g, QPalette::Text, teks);
    pal.setColor(QPalette::PlaceholderText, t.teksRedup);
    // Lets the box painted by the parent show through the editor.
    pal.setColor(QPalette::Base, Qt::transparent);
    e->setPalette(pal);
}

// ---------------------------------------------------------------------------------------------
// KolomCari

const GayaKolomCari &GayaKolomCari::ringkas()
{
    static const GayaKolomCari s = [] {
        GayaKolomCari g;
        g.tinggi = 40;
        g.label = false;
        return g;
    }();
    return s;
}

KolomCari::KolomCari(const QString &nama, const QString &placeholder, std::function<void(const QString &)> onChanged,
                     QWidget *parent, const GayaKolomCari &st)
    : QWidget(parent)
    , _st(st)
{
    setObjectName(nama);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    _edit = new QLineEdit(this);
    _edit->setObjectName(nama + QStringLiteral(".edit"));
    // Focus given to the field, by code or by Tab, lands in the editor.
    setFocusProxy(_edit);
    _edit->setPlaceholderText(placeholder);
    bersihkanEditor(_edit);
    // Its own font does not follow the application's: the text and the placeholder follow the
    // text size here.
    _edit->setFont(Tema::aktif().fontPx(14.5));
    connect(&Tema::aktif(), &Tema::berubah, _edit, [e = _edit] { e->setFont(Tema::aktif().fontPx(14.5)); });
    // Qt runs the filter installed last first, so this one sees events before PenampilUtuh, which
    // bersihkanEditor installed above. It must pass paint events on for that one to work.
    _edit->installEventFilter(this);
    // textChanged also fires when the text is set by code, so the callback is not limited to
    // typing.
    connect(_edit, &QLineEdit::textChanged, this, [f = std::move(onChanged)](const QString &t) {
        if (f)
            f(t);
    });
}

QSize KolomCari::sizeHint() const
{
    return {280, _st.tinggi};
}

QSize KolomCari::minimumSizeHint() const
{
    return {120, _st.tinggi};
}

void KolomCari::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // With a label the editor starts at 24, just under the label's strip from 7 to 23. Without one
    // it is centred: at height 40, (40 - 26) / 2 = 7.
    const int y = _st.label ? 24 : (_st.tinggi - 26) / 2;
    _edit->setGeometry(kMulaiTeksKotakField, y, std::max(0, width() - kMulaiTeksKotakField - 14), 26);
}

void KolomCari::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    warnaiEditor(_edit, t.teks);
    QPainter p(this);
    // lukisKotakField draws at one fixed height, so it serves only a field of exactly that height.
    if (_st.label && _st.tinggi == kTinggiKotakField) {
        lukisKotakField(p, this, QStringLiteral("search"), QStringLiteral("Cari"), true, underMouse(),
                        _edit->hasFocus(), false);
        return;
    }
    // The box of lukisKotakField at this height, without the label.
    p.setRenderHint(QPainter::Antialiasing);
    const bool fokus = _edit->hasFocus();
    const QRectF r = QRectF(0, 0, width(), _st.tinggi).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(underMouse() && !fokus ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
    p.setPen(fokus ? QPen(t.aksen, 2) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, 12, 12);
    lukisIkonMaterial(p, QRectF(14, _st.tinggi / 2.0 - 10, 20, 20), QStringLiteral("search"), t.teksRedup, 19);
}

// Presses on the icon or the margin miss the editor and arrive here; they put the cursor into it
// all the same.
void KolomCari::mousePressEvent(QMouseEvent *e)
{
    _edit->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

bool KolomCari::eventFilter(QObject *obj, QEvent *e)
{
    // The focus ring belongs to this widget, and a focus change in the editor does not repaint it
    // by itself.
    if (obj == _edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(obj, e);
}

} // namespace lotwise
