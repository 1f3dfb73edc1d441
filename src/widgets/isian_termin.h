/*
 * The total field is a box that paints its own background, icon, caption and "Rp " prefix, with a
 * line edit and a button placed on top by hand and a hint line under it. Typed text is regrouped
 * by the formatter, then the hint is reset and the form's callback gets the grouped text. Text the
 * form writes through setTeks does not raise that callback, so a form can write a computed total
 * without a loop. Focus, theme and enabled changes lead to a repaint of the box, which reads its
 * state from the edit.
 */
#pragma once

// The controls of the forms that pay listed terms: the tick box of a term row (kotak_centang) and
// the total field that spreads one amount over the ticked terms. Header-only: each form builds them in
// its own file.

#include "models/penjualan.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/ribuan_formatter.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace lotwise {

// The total field "Nominal Dibayar": a payments icon, "Rp " and the amount in bold 17 px figures
// (digits only, grouped in thousands, at most kMaksDigitNominal digits), the fill button
// `labelLunasi` at its end and the hint under it. Named "<awalan>.total", its edit
// "<awalan>.total.edit" and the button "<awalan>.lunasi".
class FieldTotal final : public QWidget {
public:
    FieldTotal(const QString &awalan, const QString &labelLunasi, std::function<void(const QString &)> diubah,
               std::function<void()> lunasi, QWidget *parent)
        : QWidget(parent)
        , _diubah(std::move(diubah))
    {
        setObjectName(awalan + QStringLiteral(".total"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        _kotak = new Kotak(this);
        v->addWidget(_kotak);
        edit = new QLineEdit(_kotak);
        edit->setObjectName(awalan + QStringLiteral(".total.edit"));
        bersihkanEditor(edit);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setPlaceholderText(QStringLiteral("0"));
        // The box uses this pointer and `tombol` below without a null check when it is resized
        // and, for the edit, painted, so both must be set before it is first laid out or shown.
        _kotak->edit = edit;
        setFocusProxy(edit);
        // Installed before the textEdited connection below: Qt runs slots in connection order, and
        // that handler relies on finding the text already regrouped.
        RibuanFormatter *f = RibuanFormatter::pasang(edit, kMaksDigitNominal);
        connect(f, &RibuanFormatter::terlaluPanjang, this, [this] {
            _catatan->setTeks(kPesanNominalPanjang);
            _catatan->setGaya(GayaTeksTema::dengan(12, 400, &Tok::bahaya, 2));
        });
        // The formatter has rewritten the edit by now: the field is read.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // Puts the ordinary hint back in place of a too-long message, before the form hears of
            // the edit.
            _catatan->setTeks(kCatatan);
            _catatan->setGaya(GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2));
            // textEdited comes from user input only, not from setText. An empty std::function
            // would throw when called, hence the test.
            if (_diubah)
                _diubah(edit->text());
        });
        // The focus border and caption colour are painted by the box, but the focus belongs to its
        // child edit, so the box gets no focus event of its own. The application-wide signal tells
        // it when to repaint.
        _pantauFokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
            if (lama == edit || baru == edit)
                _kotak->update();
        });
        GayaTombol g = GayaTombol::tonal();
        g.tinggi = 34;
        g.ukuranTeks = 13;
        g.padding = 12;
        g.radius = 10;
        tombol = new Tombol(labelLunasi, std::move(lunasi), _kotak, g);
        tombol->setObjectName(awalan + QStringLiteral(".lunasi"));
        // A click on the button leaves the focus, and so the cursor, in the edit.
        tombol->setFocusPolicy(Qt::NoFocus);
        _kotak->tombol = tombol;
        _catatan = new TeksTema(kCatatan, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), this);
        _catatan->setContentsMargins(14, 0, 14, 0);
        v->addWidget(_catatan);
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
        _gaya();
    }
    // The children are deleted in the QWidget destructor, before QObject drops the connections
    // made with `this` as context. A focused edit can raise focusChanged as it goes, and the
    // lambda would then touch a deleted box.
    ~FieldTotal() override { disconnect(_pantauFokus); }

    void setTeks(const QString &teks)
    {
        // setText moves the cursor to the end and clears the selection and undo history, so
        // writing back an equal text must not disturb someone who is typing.
        if (edit->text() != teks)
            edit->setText(teks);
    }
    void setAktif(bool aktif)
    {
        edit->setEnabled(aktif);
        tombol->setEnabled(aktif);
        // Must follow the setEnabled calls, because the text colour is chosen from the edit's
        // enabled state.
        _gaya();
    }

    QLineEdit *edit = nullptr;
    Tombol *tombol = nullptr;

private:
    inline static const QString kCatatan =
        QStringLiteral("Otomatis dibagi ke termin berurutan: termin pertama dilunasi dulu, kelebihannya masuk ke "
                       "termin berikutnya.");

    class Kotak final : public QWidget {
    public:
        explicit Kotak(QWidget *parent)
            : QWidget(parent)
        {
            // Makes Qt repaint the box when the mouse enters or leaves; the fill in paintEvent
            // depends on underMouse().
            setAttribute(Qt::WA_Hover);
            setFixedHeight(kTinggiKotakField + 6);
            setCursor(Qt::IBeamCursor);
        }
        QLineEdit *edit = nullptr;
        Tombol *tombol = nullptr;

        // Shared by the edit, the painted prefix and the measurement of the prefix, so that the
        // figures line up with "Rp ".
        static QFont fontAngka() { return Tema::aktif().fontPx(17, 700); }

    protected:
        void resizeEvent(QResizeEvent *) override
        {
            const QSize s = tombol->sizeHint();
            // The button keeps 10 px to the right edge. In a box 400 px wide, a button of 90 px
            // spans 300 to 390 and the edit ends at 290, which leaves a gap of 10 px.
            tombol->setGeometry(width() - s.width() - 10, (height() - s.height()) / 2, s.width(), s.height());
            const int x =
                kMulaiTeksKotakField + int(QFontMetricsF(fontAngka()).horizontalAdvance(QStringLiteral("Rp ")));
            // The top of 25 and height of 28 match the rectangle of the painted "Rp ", which keeps
            // both on one line. A box too narrow for the edit gives it width 0, not a negative
            // one.
            edit->setGeometry(x, 25, std::max(0, width() - x - s.width() - 20), 28);
        }
        void mousePressEvent(QMouseEvent *e) override
        {
            // A press on the icon, caption or prefix lands on the box and is passed on as focus
            // for the edit.
            if (edit->isEnabled())
                edit->setFocus(Qt::MouseFocusReason);
            QWidget::mousePressEvent(e);
        }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            const bool aktif = edit->isEnabled();
            const bool fokus = edit->hasFocus();
            const Tok &t = Tok::aktif();
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            // The hover fill, halfway between the two field colours, shows only while the field is
            // enabled and not focused.
            p.setBrush(aktif && underMouse() && !fokus ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
            p.setPen(fokus ? QPen(t.aksen, 2) : QPen(Qt::NoPen));
            p.drawRoundedRect(r, 12, 12);
            lukisIkonMaterial(p, QRectF(14, height() / 2.0 - 10, 20, 20), QStringLiteral("payments"), t.teksRedup, 19);
            const QFont fl = Tema::aktif().fontPx(11.5, 500);
            p.setFont(fl);
            p.setPen(fokus ? t.aksenTeks : t.teksRedup);
            p.drawText(QRectF(kMulaiTeksKotakField, 7, width() - kMulaiTeksKotakField - 14, 16),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Nominal Dibayar"));
            p.setFont(fontAngka());
            p.setPen(aktif ? t.teksSekunder : t.teksRedup);
            p.drawText(QRectF(kMulaiTeksKotakField, 25, 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Rp "));
        }
    };

    void _gaya()
    {
        edit->setFont(Kotak::fontAngka());
        const Tok &t = Tema::aktif().data().tok;
        warnaiEditor(edit, edit->isEnabled() ? t.teks : t.teksRedup);
        _kotak->update();
    }

    std::function<void(const QString &)> _diubah;
    Kotak *_kotak = nullptr;
    TeksTema *_catatan = nullptr;
    QMetaObject::Connection _pantauFokus;
};

} // namespace lotwise
