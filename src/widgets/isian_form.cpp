/*
 * Builds the shared form field: an editor inside a painted box, with a note line and an error line
 * below it, bound to a TeksIsian. Typing enters at diketik, which filters the text, stores it in
 * the TeksIsian, validates where that is due and then runs the callbacks. A text set elsewhere
 * arrives through the listener registered in the constructor and reaches the editor by
 * tulisKeEditor. The flag _menulis is raised during both kinds of write, so that neither direction
 * sets off the other. The form passes its lock and its wish to show problems through segarkan, and
 * the three makers at the end only fill in an Opsi.
 */
#include "widgets/isian_form.h"

#include "ikon.h"
#include "models/penjualan.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/ribuan_formatter.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lotwise {

namespace {

constexpr int kTinggiSatuBaris = 56;
constexpr int kMulaiTanpaIkon = 14;
// The icon is painted from x 14 to 34, so text beside it starts 10 pixels further on.
constexpr int kMulaiDenganIkon = 44;

QFont fontPx(qreal px, int bobot = 400)
{
    return Tema::aktif().fontPx(px, bobot);
}

// Drops every character the field does not take (typing and pasting alike).
QString saring(const QString &teks, IsianForm::Jenis jenis)
{
    // Only the ASCII digits pass, so a pasted "1.250 m" becomes "1250" and digits of other scripts
    // are dropped.
    if (jenis == IsianForm::Jenis::angka) {
        QString hasil;
        hasil.reserve(teks.size());
        for (QChar c : teks)
            if (c >= u'0' && c <= u'9')
                hasil += c;
        return hasil;
    }
    // Characters are filtered here, not their order or number: "12,5 %" becomes "12,5", while the
    // separators stay exactly as typed.
    if (jenis == IsianForm::Jenis::persen) {
        QString hasil;
        hasil.reserve(teks.size());
        for (QChar c : teks)
            if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',')
                hasil += c;
        return hasil;
    }
    // Money passes unchanged like plain text, because its editor has a RibuanFormatter installed
    // by the IsianForm constructor.
    return teks;
}

// The painted box behind the editor: fill, error ring, icon, label and prefix/suffix.
class KotakIsian final : public QWidget {
public:
    KotakIsian(IsianForm *pemilik, const IsianForm::Opsi &opsi)
        : QWidget(pemilik)
        , _pemilik(pemilik)
        , _opsi(opsi)
    {
        // With WA_Hover Qt repaints the box when the mouse enters or leaves; the underMouse() fill
        // in paintEvent relies on that.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::IBeamCursor);
    }

    // The constructor makes the editor without a parent; this call gives it to the box, which from
    // then on owns and places it. No layout manages it, so aturGeometri must run here and on every
    // resize.
    void setEditor(QWidget *editor)
    {
        _editor = editor;
        editor->setParent(this);
        aturGeometri();
    }
    // The constructor fixes the box at this height. Several lines need 30 pixels above for the
    // label and 10 below: three lines with a line spacing of 18 give 30 + 54 + 10 = 94.
    int tinggi() const
    {
        if (_opsi.maxLines <= 1)
            return kTinggiSatuBaris;
        const QFontMetrics fm(fontPx(14.5));
        return 30 + fm.lineSpacing() * _opsi.maxLines + 10;
    }
    // Painting and aturGeometri both start from this value, which keeps the label, the prefix and
    // the editor on one left edge. A dot reserves the same room as an icon.
    int mulaiTeks() const { return _opsi.ikon.isEmpty() && !_opsi.titik ? kMulaiTanpaIkon : kMulaiDenganIkon; }

    // Written by IsianForm::validasi, which also asks for the repaint; setting it alone changes
    // nothing on screen.
    bool galat = false;

protected:
    QSize sizeHint() const override { return {220, tinggi()}; }
    QSize minimumSizeHint() const override { return {120, tinggi()}; }
    void resizeEvent(QResizeEvent *) override { aturGeometri(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // A click on the label, the icon or the padding hits the box and not the editor, so the
        // focus is handed on, except while the field is locked or disabled.
        if (_editor && _pemilik->isEnabled() && !_pemilik->terkunci())
            _editor->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool aktif = !_pemilik->terkunci() && _pemilik->isEnabled();
        const bool fokus = _editor && _editor->hasFocus();
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor isi = t.isian;
        if (aktif && underMouse() && !fokus)
            isi = campur(t.isian, t.isianKuat, 0.5);
        p.setBrush(isi);
        // The error decides the colour and the focus decides the width: a focused field with an
        // error gets a 2 pixel ring in the error colour, an unfocused one 1.2 pixels, and a field
        // with neither gets no ring.
        if (fokus || galat) {
            const QColor garis = galat ? t.bahaya : t.aksen;
            p.setPen(QPen(garis, fokus ? 2 : 1.2));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawRoundedRect(r, 12, 12);

        // A tall box keeps its icon at 28, half of the one-line height of 56, so that it stands
        // beside the first lines instead of sinking to the middle.
        const qreal yPusat = _opsi.maxLines <= 1 ? height() / 2.0 : 28;
        if (!_opsi.ikon.isEmpty())
            lukisIkonMaterial(p, QRectF(14, yPusat - 10, 20, 20), _opsi.ikon, galat ? t.bahaya : t.teksRedup, 19);
        else if (_opsi.titik) {
            p.setPen(Qt::NoPen);
            p.setBrush(_opsi.titik(_pemilik->teks()).value_or(t.garis));
            p.drawEllipse(QRectF(17, yPusat - 7, 14, 14));
        }

        const qreal x = mulaiTeks();
        const qreal lebar = width() - x - 14;
        const QFont fl = fontPx(11.5, 500);
        p.setFont(fl);
        QColor warnaLabel = t.teksRedup;
        if (galat)
            warnaLabel = t.bahaya;
        else if (fokus)
            warnaLabel = t.aksenTeks;
        p.setPen(warnaLabel);
        p.drawText(QRectF(x, 7, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fl).elidedText(_opsi.label, Qt::ElideRight, lebar));

        const QFont fe = fontPx(14.5, _opsi.tebal ? 600 : 400);
        p.setFont(fe);
        p.setPen(aktif ? t.teksSekunder : t.teksRedup);
        // The same top and height as aturGeometri gives the one-line editor, so that prefix and
        // suffix stand level with the typed text.
        const QRectF barisEditor(x, 25, lebar, 24);
        if (!_opsi.prefix.isEmpty())
            p.drawText(barisEditor, Qt::AlignLeft | Qt::AlignVCenter, _opsi.prefix);
        if (!_opsi.suffix.isEmpty())
            p.drawText(barisEditor, Qt::AlignRight | Qt::AlignVCenter, _opsi.suffix);
    }

private:
    // Leaves the editor the room between prefix and suffix. In a box 200 wide without icon or
    // suffix, a prefix 20 wide gives x = 14 + 20 = 34 and w = 200 - 34 - 14 = 152. The font must
    // match the one paintEvent uses for the prefix, or the typed text would overlap it or stand
    // off from it.
    void aturGeometri()
    {
        if (!_editor)
            return;
        const QFontMetrics fm(fontPx(14.5, _opsi.tebal ? 600 : 400));
        int x = mulaiTeks();
        if (!_opsi.prefix.isEmpty())
            x += fm.horizontalAdvance(_opsi.prefix);
        int kanan = 14;
        if (!_opsi.suffix.isEmpty())
            kanan += fm.horizontalAdvance(_opsi.suffix) + 4;
        // A box narrower than its prefix and suffix would otherwise give a negative width.
        const int w = std::max(0, width() - x - kanan);
        // QPlainTextEdit insets its text by a document margin, 4 pixels by default. Moving it 4 to
        // the left and widening it by 4 lines its text up with the label and keeps the right edge
        // in place.
        if (_opsi.maxLines <= 1)
            _editor->setGeometry(x, 25, w, 24);
        else
            _editor->setGeometry(x - 4, 24, w + 4, height() - 28);
    }

    IsianForm *_pemilik;
    IsianForm::Opsi _opsi;
    QWidget *_editor = nullptr;
};

// The editor must be see-through, since the box behind it paints the fill and the focus ring; the
// ring macOS adds would be a second one.
void bersihkanLatar(QWidget *editor)
{
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(pal);
    editor->setAutoFillBackground(false);
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
}

} // namespace

std::optional<QString> isian::wajib(const QString &teks)
{
    // Blanks alone count as empty, but the trimming serves this check only: the stored text keeps
    // its spaces.
    if (teks.trimmed().isEmpty())
        return QStringLiteral("Wajib diisi");
    return std::nullopt;
}

IsianForm::IsianForm(const KeadaanIsian &ctx, TeksIsian &teks, Opsi opsi, QWidget *parent)
    : QWidget(parent)
    , _sumber(&teks)
    , _opsi(std::move(opsi))
    , _berubah(ctx.berubah)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(4);

    auto *kotak = new KotakIsian(this, _opsi);
    _kotak = kotak;
    kotak->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    kotak->setFixedHeight(kotak->tinggi());
    tata->addWidget(kotak);

    const QFont fe = fontPx(14.5, _opsi.tebal ? 600 : 400);
    if (_opsi.maxLines <= 1) {
        _baris = new QLineEdit;
        _baris->setFrame(false);
        _baris->setFont(fe);
        if (_opsi.hint)
            _baris->setPlaceholderText(*_opsi.hint);
        if (_opsi.jenis == Jenis::uang) {
            RibuanFormatter *f = RibuanFormatter::pasang(_baris, kMaksDigitNominal);
            // The field learns of a refused digit only through this signal. The reason is kept in
            // _tolak, which validasi shows ahead of the validator's own message.
            connect(f, &RibuanFormatter::terlaluPanjang, this, [this] {
                _tolak = kPesanNominalPanjang;
                validasi();
            });
        }
        // These hints only suggest a keyboard to input methods and do not filter; saring and the
        // formatter do that. A percentage needs its separator, hence the wider hint.
        if (_opsi.jenis == Jenis::angka || _opsi.jenis == Jenis::uang || _opsi.jenis == Jenis::persen)
            _baris->setInputMethodHints(_opsi.jenis == Jenis::persen ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
        bersihkanLatar(_baris);
        tampilkanUtuh(_baris);
        kotak->setEditor(_baris);
        setFocusProxy(_baris);
        // Only the user's edits write into the sale; the field itself is read, since the
        // thousands formatter may have rewritten the edit's raw text already.
        connect(_baris, &QLineEdit::textEdited, this, [this] { diketik(_baris->text()); });
    } else {
        _area = new QPlainTextEdit;
        _area->setFrameShape(QFrame::NoFrame);
        _area->setFont(fe);
        // Tab moves on to the next field instead of inserting a tab character.
        _area->setTabChangesFocus(true);
        _area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (_opsi.hint)
            _area->setPlaceholderText(*_opsi.hint);
        if (_opsi.jenis == Jenis::angka)
            _area->setInputMethodHints(Qt::ImhDigitsOnly);
        bersihkanLatar(_area);
        _area->viewport()->setAutoFillBackground(false);
        kotak->setEditor(_area);
        setFocusProxy(_area);
        // QPlainTextEdit has no signal for user edits alone. This one fires for setPlainText too,
        // which is why diketik returns at once while _menulis is set.
        connect(_area, &QPlainTextEdit::textChanged, this, [this] { diketik(_area->toPlainText()); });
    }
    // Repaint the box when the editor gains or loses the focus.
    _pantauFokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
        // One of the two editors is null, so a focus change from or to no widget matches as well;
        // that costs a repaint and nothing else.
        if (lama == _baris || baru == _baris || lama == _area || baru == _area)
            _kotak->update();
    });

    _catatan = new TeksTema({}, GayaTeksTema{12, 400, &Tok::teksRedup, 2});
    _catatan->setContentsMargins(14, 0, 14, 0);
    tata->addWidget(_catatan);
    setCatatan(_opsi.catatan);

    _teksGalat = new TeksTema({}, GayaTeksTema{12, 400, &Tok::bahaya, 2});
    _teksGalat->setContentsMargins(14, 0, 14, 0);
    _teksGalat->hide();
    tata->addWidget(_teksGalat);

    // A multi-line editor is already connected here, so the first text must go through
    // tulisKeEditor, whose flag keeps it from counting as typing.
    tulisKeEditor(teks.teks());
    _kunciDengar = teks.dengar([this] {
        // The change comes from diketik, so the editor already holds this text.
        if (_menulis)
            return;
        tulisKeEditor(_sumber->teks());
        if (_opsi.titik)
            _kotak->update();
        // A text the sale wrote shows from its start unless the user is typing here.
        if (_baris && !_baris->hasFocus())
            _baris->setCursorPosition(0);
    });
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { terapkanGaya(); });
    // Must come after the error line exists, because it may validate at once: a field built while
    // the form shows its problems starts with its message visible.
    segarkan(ctx);
}

IsianForm::~IsianForm()
{
    // The editor may lose the focus while the children go, after this part is gone.
    disconnect(_pantauFokus);
    // The TeksIsian outlives the field and would otherwise go on calling a listener that points to
    // a deleted object.
    if (_sumber)
        _sumber->berhentiDengar(_kunciDengar);
}

void IsianForm::terapkanGaya()
{
    const QFont fe = fontPx(14.5, _opsi.tebal ? 600 : 400);
    // The theme's own tokens, not the blend shown while a theme change animates.
    const Tok &t = Tema::aktif().data().tok;
    // Exactly one of the two exists, depending on maxLines; the casts give the list one common
    // type.
    for (QWidget *w : {static_cast<QWidget *>(_baris), static_cast<QWidget *>(_area)}) {
        if (!w)
            continue;
        w->setFont(fe);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Text, _terkunci ? t.teksRedup : t.teks);
        pal.setColor(QPalette::PlaceholderText, t.teksRedup);
        pal.setColor(QPalette::Base, Qt::transparent);
        w->setPalette(pal);
    }
    update();
    _kotak->update();
}

void IsianForm::tulisKeEditor(const QString &teks)
{
    _menulis = true;
    if (_baris) {
        // QLineEdit::setText moves the caret to the end and clears the selection and the undo
        // history, so an equal text is not written again.
        if (_baris->text() != teks) {
            _baris->setText(teks);
        }
    } else if (_area && _area->toPlainText() != teks) {
        _area->setPlainText(teks);
    }
    _menulis = false;
}

// The steps depend on their order: the text is filtered first, then stored, then validated,
// because validasi reads it back from the TeksIsian and not from the editor.
void IsianForm::diketik(const QString &mentah)
{
    if (_menulis)
        return;
    QString teks = saring(mentah, _opsi.jenis);
    // The dropped characters stood before the caret, so it moves back by their number. Typing "a"
    // after "12" in "123" gives "12a3" with the caret at 3; one character goes, and the caret
    // lands at 2 in "123".
    if (teks != mentah) {
        // A refused character: put back the filtered text, the caret where the typing was.
        const int caret = _baris ? _baris->cursorPosition() - int(mentah.size() - teks.size()) : 0;
        tulisKeEditor(teks);
        if (_baris)
            _baris->setCursorPosition(qBound(0, caret, int(teks.size())));
    }
    // A refused keystroke comes here too, with the text it left unchanged: its message stays.
    if (teks != _sumber->teks())
        _tolak.reset();
    // Raised anew, because tulisKeEditor lowers the flag when it returns.
    _menulis = true;
    _sumber->setTeks(teks);
    _menulis = false;
    if (_opsi.titik)
        _kotak->update();
    // A message already showing is checked again on each edit, so it goes away once the text is
    // right, even if the form does not show its checks yet.
    if (_validasiOtomatis || _opsi.cekLangsung || _galat)
        validasi();
    // Copies: the refresh hands this field a new context (and may replace these).
    const auto onChanged = _opsi.onChanged;
    const auto berubah = _berubah;
    if (onChanged)
        onChanged(teks);
    // Runs after onChanged so that the refresh sees whatever that callback has set.
    if (_opsi.segarkanForm && berubah)
        berubah();
}

void IsianForm::segarkan(const KeadaanIsian &ctx)
{
    _berubah = ctx.berubah;
    const bool kunci = ctx.terkunci;
    // Locking makes the editor read-only and takes it out of the tab order but leaves it enabled.
    // The new state is stored before terapkanGaya runs, since that picks the text colour from it.
    if (kunci != _terkunci) {
        _terkunci = kunci;
        if (_baris)
            _baris->setReadOnly(kunci);
        if (_area)
            _area->setReadOnly(kunci);
        if (_baris)
            _baris->setFocusPolicy(kunci ? Qt::NoFocus : Qt::StrongFocus);
        if (_area)
            _area->setFocusPolicy(kunci ? Qt::NoFocus : Qt::StrongFocus);
        _kotak->setCursor(kunci ? Qt::ArrowCursor : Qt::IBeamCursor);
        terapkanGaya();
    }
    _validasiOtomatis = ctx.tampilMasalah;
    // When none of these holds, a message already shown is left as it is until the next edit.
    if (_validasiOtomatis || _opsi.cekLangsung || _tolak)
        validasi();
}

bool IsianForm::validasi()
{
    // A refusal comes before the validator, which is then not run. The result stays false until an
    // edit that changes the text clears _tolak.
    std::optional<QString> g = _tolak;
    if (!g && _opsi.validator)
        g = _opsi.validator(teks());
    if (g != _galat) {
        _galat = g;
        _teksGalat->setTeks(g.value_or(QString()));
        _teksGalat->setVisible(g.has_value());
        // The header knows the box only as a QWidget, since its class is local to this file; the
        // constructor puts nothing but a KotakIsian there, so the cast holds.
        static_cast<KotakIsian *>(_kotak)->galat = g.has_value();
        _kotak->update();
    }
    return !g.has_value();
}

void IsianForm::setCatatan(const std::optional<QString> &catatan)
{
    _catatan->setTeks(catatan.value_or(QString()));
    // An absent and an empty note both hide the line, which then takes no room in the layout.
    _catatan->setVisible(catatan.has_value() && !catatan->isEmpty());
}

QSize IsianForm::sizeHint() const
{
    // The height is fixed, but a wrapping note or error needs the height of the current width.
    QSize s = QWidget::sizeHint();
    if (layout()->hasHeightForWidth() && width() > 0)
        s.setHeight(layout()->totalHeightForWidth(width()));
    return s;
}

void IsianForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A narrower field may wrap its note from one line to two. updateGeometry makes the
    // surrounding layout ask sizeHint again, and once the height matches, the comparison stops
    // further requests.
    if (layout()->hasHeightForWidth() && layout()->totalHeightForWidth(width()) != height())
        updateGeometry();
}

QString IsianForm::teks() const
{
    return _sumber->teks();
}

void IsianForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange)
        _kotak->update();
    QWidget::changeEvent(e);
}

// segarkanForm stays false here: an edit runs onChanged but does not refresh the form, unlike in
// the money and percent fields.
IsianForm *isian::teks(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label, const QString &ikon,
                       OpsiTeks opsi, QWidget *parent)
{
    IsianForm::Opsi o;
    o.jenis = opsi.angka ? IsianForm::Jenis::angka : IsianForm::Jenis::teks;
    o.label = opsi.wajibIsi ? label + QStringLiteral(" *") : label;
    o.ikon = ikon;
    o.hint = opsi.hint;
    // Zero or a negative count becomes 1 and gives the one-line editor.
    o.maxLines = std::max(1, opsi.maxLines);
    o.onChanged = std::move(opsi.onChanged);
    if (opsi.wajibIsi)
        o.validator = [](const QString &t) { return wajib(t); };
    return new IsianForm(ctx, teks, std::move(o), parent);
}

IsianForm *isian::uang(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label, OpsiUang opsi, QWidget *parent)
{
    IsianForm::Opsi o;
    o.jenis = IsianForm::Jenis::uang;
    // The star is no check: an empty amount passes unless opsi.validator refuses it.
    o.label = opsi.wajibIsi ? label + QStringLiteral(" *") : label;
    o.hint = QStringLiteral("0");
    o.catatan = opsi.catatan;
    o.prefix = QStringLiteral("Rp ");
    o.tebal = true;
    o.validator = std::move(opsi.validator);
    o.cekLangsung = opsi.cekLangsung;
    o.onChanged = std::move(opsi.onChanged);
    o.segarkanForm = true;
    return new IsianForm(ctx, teks, std::move(o), parent);
}

// There is no validator and no formatter, so validasi has nothing to report: a typed "250" is
// stored and passed to onChanged like any other value.
IsianForm *isian::persen(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label,
                         std::function<void(const QString &)> onChanged, QWidget *parent)
{
    IsianForm::Opsi o;
    o.jenis = IsianForm::Jenis::persen;
    o.label = label;
    o.hint = QStringLiteral("0");
    o.suffix = QStringLiteral("%");
    o.onChanged = std::move(onChanged);
    o.segarkanForm = true;
    return new IsianForm(ctx, teks, std::move(o), parent);
}

} // namespace lotwise
