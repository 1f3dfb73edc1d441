/*
 * Binds a line edit to a shared text and hangs a filtered list of suggestions under it. Typing and
 * choosing both write to the TeksIsian first, then refresh or close the list, and run the callback
 * last; changes made elsewhere arrive through the listener and leave the callback alone.
 * _perbaruiDaftar is the one place that opens, refills or closes the list according to lock, focus
 * and matches. The card is a child of the window, not of the field, so the field has to position
 * it, follow its ancestors and delete it itself.
 */
#include "widgets/saran_field.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "models/penjualan.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"

namespace lotwise {

namespace {

QFont fontPx(qreal px, int bobot = 400, qreal jarak = 0)
{
    return Tema::aktif().fontPx(px, bobot, jarak);
}

// One suggestion of the list.
class BarisSaran final : public KontrolKlik {
public:
    BarisSaran(const QString &teks, std::function<void()> pilih, QWidget *parent)
        : KontrolKlik(parent)
        , _teks(teks)
        , _pilih(std::move(pilih))
    {
        // A press on a row must leave the focus in the editor: losing it would close the list
        // before the tap is complete. The card and its scroll area refuse the focus for the same
        // reason.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(tinggi());
    }
    // The 20 is the 10 px inset above and below the text in paintEvent; change both together.
    static int tinggi() { return 20 + QFontMetrics(fontPx(14)).height(); }
    const QString &teks() const { return _teks; }

protected:
    void diklik() override
    {
        if (_pilih)
            _pilih();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        if (hover() || tekan())
            p.fillRect(rect(), tekan() ? t.isianKuat : t.isian);
        const QFont f = fontPx(14);
        p.setFont(f);
        p.setPen(t.teks);
        const QRectF r = QRectF(rect()).adjusted(16, 10, -16, -10);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_teks, Qt::ElideRight, r.width()));
    }

private:
    QString _teks;
    std::function<void()> _pilih;
};

// The raised card of the suggestions, hanging in the window below its field.
class DaftarSaran final : public Kartu {
public:
    explicit DaftarSaran(QWidget *jendela)
        : Kartu(jendela, [] {
            GayaKartu g;
            g.radius = 12;
            g.bayangan = Bayangan::daftarGantung();
            return g;
        }())
    {
        setObjectName(QStringLiteral("daftarSaran"));
        setFocusPolicy(Qt::NoFocus);
        auto *v = new QVBoxLayout(this);
        // The card's margins move to the layout and are then cleared on the widget. Left on both,
        // they would inset the list twice, and cleared first, they would be lost.
        v->setContentsMargins(contentsMargins());
        setContentsMargins(0, 0, 0, 0);
        _gulir = new QScrollArea(this);
        _gulir->setFrameShape(QFrame::NoFrame);
        _gulir->setFocusPolicy(Qt::NoFocus);
        _gulir->setWidgetResizable(true);
        _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _gulir->viewport()->setAutoFillBackground(false);
        _gulir->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
        v->addWidget(_gulir);
    }

    void setIsi(const QStringList &saran, const std::function<void(const QString &)> &pilih)
    {
        auto *isi = new QWidget;
        isi->setAutoFillBackground(false);
        auto *v = new QVBoxLayout(isi);
        // These 6 px above and below are the 12 that tinggiKartu adds. With rows of 37 px, three
        // give a card of 123, while eight would need 308 and are held at 280 and scroll.
        v->setContentsMargins(0, 6, 0, 6);
        v->setSpacing(0);
        for (const QString &s : saran)
            v->addWidget(new BarisSaran(
                s, [pilih, s] { pilih(s); }, isi));
        v->addStretch(1);
        // The scroll area deletes its previous widget here, and the old rows with it, so setIsi
        // must not run while a row is still handling its click. It also turns on the new widget's
        // background fill, which is why that is switched off again below.
        _gulir->setWidget(isi);
        isi->setAutoFillBackground(false); // the card shows through
        _gulir->viewport()->setAutoFillBackground(false);
        _jumlah = int(saran.size());
    }
    QStringList saran() const
    {
        QStringList l;
        if (_gulir->widget())
            for (auto *b : _gulir->widget()->findChildren<BarisSaran *>())
                l.append(b->teks());
        return l;
    }
    // The card's height for its rows: at most 280.
    int tinggiKartu() const { return std::min(280, _jumlah * BarisSaran::tinggi() + 12); }

private:
    QScrollArea *_gulir;
    int _jumlah = 0;
};

// The painted box of the suggestion field.
class KotakSaran final : public QWidget {
public:
    KotakSaran(QString label, QWidget *parent)
        : QWidget(parent)
        , _label(std::move(label))
    {
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kTinggiKotakField);
        setCursor(Qt::IBeamCursor);
    }
    // Set by SaranField after construction, because the editor is created as a child of this box;
    // until then the handlers must cope with null.
    QLineEdit *edit = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The 44 px kept free on the right hold the arrow, which starts 38 px from the edge. The
        // lower bound of 0 avoids a negative width in a very narrow box.
        if (edit)
            edit->setGeometry(kMulaiTeksKotakField, 25, std::max(0, width() - kMulaiTeksKotakField - 44), 24);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Presses on the icon, label or arrow land on the box, so they are passed on as focus, and
        // the editor's FocusIn then opens the list.
        if (edit && edit->isEnabled())
            edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool aktif = edit && edit->isEnabled();
        lukisKotakField(p, this, QStringLiteral("work"), _label, aktif, underMouse(), edit && edit->hasFocus(), false);
        lukisIkonMaterial(p, QRectF(width() - 38, kTinggiKotakField / 2.0 - 12, 24, 24),
                          QStringLiteral("arrow_drop_down"), Tok::aktif().teksRedup, 24);
    }

private:
    QString _label;
};

} // namespace

QStringList saranCocok(const QStringList &saran, const QString &teks, int maks)
{
    const QString kueri = teks.trimmed().toLower();
    QStringList hasil;
    for (const QString &s : saran) {
        if (hasil.size() >= maks)
            break;
        // A match may start anywhere: " WASTA " becomes "wasta" and finds "Wiraswasta". Duplicates
        // in the list are kept and count towards `maks`.
        if (kueri.isEmpty() || s.toLower().contains(kueri))
            hasil.append(s);
    }
    return hasil;
}

// ---------------------------------------------------------------------------------------------
// SaranField

SaranField::SaranField(TeksIsian &teks, const QString &label, QStringList saran, QWidget *parent)
    : QWidget(parent)
    , _sumber(&teks)
    , _saran(std::move(saran))
{
    setObjectName(QStringLiteral("saranField"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *kotak = new KotakSaran(label, this);
    _kotak = kotak;
    v->addWidget(kotak);
    _edit = new QLineEdit(kotak);
    kotak->edit = _edit;
    bersihkanEditor(_edit);
    setFocusProxy(_edit);
    _edit->installEventFilter(this);
    _edit->setText(teks.teks());
    // textEdited fires for the user's edits but not for setText, so the setText calls in this
    // class neither come back through _diketik nor run the callback.
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString &t) { _diketik(t); });
    // The box paints itself according to the editor's focus but gets no focus event of its own, so
    // it is repainted whenever the editor gains or loses it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
        if (lama == _edit || baru == _edit)
            _kotak->update();
    });
    _kunciDengar = teks.dengar([this] {
        if (_menulis)
            return;
        // Setting an equal text would still move the caret to the end, so only a real difference
        // is written.
        if (_edit->text() != _sumber->teks())
            _edit->setText(_sumber->teks());
        if (daftarTerbuka())
            _perbaruiDaftar();
    });
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { _terapkanGaya(); });
    _terapkanGaya();
}

SaranField::~SaranField()
{
    // The listener captures this field, so it has to go while the TeksIsian is still there. The
    // card belongs to the window and would outlive the field; if the window has already deleted
    // it, the QPointer is null and the delete does nothing.
    _sumber->berhentiDengar(_kunciDengar);
    delete _daftar.data();
}

void SaranField::setBerubah(std::function<void()> berubah)
{
    _berubah = std::move(berubah);
}

void SaranField::setTerkunci(bool kunci)
{
    if (kunci != _terkunci) {
        _terkunci = kunci;
        _edit->setEnabled(!kunci);
        _kotak->setCursor(kunci ? Qt::ArrowCursor : Qt::IBeamCursor);
        if (kunci)
            _tutupDaftar();
        _kotak->update();
    }
}

QStringList SaranField::saranTampil() const
{
    return saranCocok(_saran, _sumber->teks());
}

void SaranField::setSaran(const QStringList &saran)
{
    _saran = saran;
    if (daftarTerbuka())
        _perbaruiDaftar();
}

bool SaranField::daftarTerbuka() const
{
    // Closing only hides the card and keeps it for reuse, so its existence alone does not mean
    // that the list is open.
    return _daftar && _daftar->isVisible();
}

QWidget *SaranField::daftar() const
{
    return _daftar;
}

void SaranField::pilih(const QString &saran)
{
    if (_terkunci)
        return;
    // While this is set the listener returns at once. Otherwise it could refill the open list and
    // delete the row whose click is still running this method. Since the listener is skipped, the
    // editor is updated by hand below.
    _menulis = true;
    _sumber->setTeks(saran);
    _menulis = false;
    if (_edit->text() != saran)
        _edit->setText(saran);
    _sembunyi = true;
    _tutupDaftar();
    // Runs last, when text, editor and list are settled, and also when the chosen suggestion
    // equals the text already there.
    if (_berubah)
        _berubah();
}

void SaranField::_diketik(const QString &teks)
{
    _menulis = true;
    // The source must have the new text before _perbaruiDaftar, because saranTampil filters by the
    // source and not by the editor.
    _sumber->setTeks(teks);
    _menulis = false;
    _sembunyi = false;
    _perbaruiDaftar();
    if (_berubah)
        _berubah();
}

void SaranField::_perbaruiDaftar()
{
    const QStringList cocok = saranTampil();
    if (_terkunci || _sembunyi || !_edit->hasFocus() || cocok.isEmpty()) {
        _tutupDaftar();
        return;
    }
    QWidget *jendela = window();
    // The field may have moved to another window since the card was built; a card left in the old
    // one could not be placed under the field, so a new one is made.
    if (!_daftar || _daftar->parentWidget() != jendela) {
        delete _daftar.data();
        _daftar = new DaftarSaran(jendela);
    }
    auto *d = static_cast<DaftarSaran *>(_daftar.data());
    // The rows live in the window's card, so their callback holds a guarded pointer and does
    // nothing once the field is gone.
    QPointer<SaranField> hidup(this);
    d->setIsi(cocok, [hidup](const QString &s) {
        if (hidup)
            hidup->pilih(s);
    });
    _ikutiLeluhur();
    _letakkanDaftar();
    d->show();
    d->raise();
}

void SaranField::_tutupDaftar()
{
    if (_daftar)
        _daftar->hide();
}

void SaranField::_letakkanDaftar()
{
    if (!_daftar)
        return;
    auto *d = static_cast<DaftarSaran *>(_daftar.data());
    QWidget *jendela = window();
    // The card's geometry includes the room for its shadow, so the margins are added around the
    // visible rectangle, which keeps its left edge in line with the box and its top 4 px below it.
    // A field 600 wide gets a visible card of 420, one 300 wide gets 300.
    const QMargins ruang = d->gaya().bayangan.jangkauan();
    const QPoint kiriBawah = _kotak->mapTo(jendela, QPoint(0, _kotak->height() + 4));
    const int lebar = std::min(width(), 420);
    const QRect kartu(kiriBawah, QSize(lebar, d->tinggiKartu()));
    d->setGeometry(kartu.marginsAdded(ruang));
}

void SaranField::_ikutiLeluhur()
{
    // The chain is rebuilt at every refresh, as the field may have new ancestors. Old ones are
    // released first, and the guarded pointers skip those already destroyed.
    for (const QPointer<QObject> &o : std::as_const(_leluhur))
        if (o)
            o->removeEventFilter(this);
    _leluhur.clear();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        _leluhur.append(w);
        if (w->isWindow())
            break;
    }
}

void SaranField::_terapkanGaya()
{
    _edit->setFont(fontPx(14.5));
    warnaiEditor(_edit, Tema::aktif().data().tok.teks);
    _kotak->update();
}

bool SaranField::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == _edit) {
        switch (e->type()) {
        case QEvent::FocusIn:
            // Returning to the field lifts the suppression left by a choice or by Escape, so the
            // list opens again without an edit.
            _sembunyi = false;
            _perbaruiDaftar();
            break;
        case QEvent::FocusOut:
            _tutupDaftar();
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape && daftarTerbuka()) {
                _sembunyi = true;
                _tutupDaftar();
                // The key is consumed, so the first Escape closes only the list; the next one
                // finds it closed and goes on to the editor as usual.
                return true;
            }
            break;
        default:
            break;
        }
    } else if (daftarTerbuka() && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
        // The card is placed in window coordinates, so when an ancestor moves or changes size, as
        // scrolled content does, it would otherwise stay behind.
        _letakkanDaftar();
    }
    return QWidget::eventFilter(obj, e);
}

void SaranField::changeEvent(QEvent *e)
{
    // After the field itself is reparented, the card may hang in the wrong window. It is hidden
    // here, and the next refresh replaces it if the window differs.
    if (e->type() == QEvent::ParentChange)
        _tutupDaftar();
    QWidget::changeEvent(e);
}

} // namespace lotwise
